/*
 * Builders for the controls dialogs share: named number fields whose range warnings go through the
 * prompt callbacks, a digits-only validator, named group boxes and a right-aligned row of buttons.
 */
#include "ui/dialogs/DialogFields.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "ui/qt/NumberEdit.h"
#include "ui/qt/Prompts.h"

namespace lumaplot {

NumberEdit* NewNumberField(const char* name, int minimum, int maximum, int digits,
                           TPrompts& prompts, const QString& caption, QWidget* parent) {
  auto* edit = new NumberEdit(parent);
  edit->setObjectName(name);
  edit->Edit()->setObjectName(QString(name) + "Field");
  edit->SetRange(minimum, maximum);
  if (digits > 0) edit->Edit()->setMaxLength(digits);
  // `prompts` is captured by reference, so it must outlive the field; when no Warning callback is
  // set, nothing is shown.
  edit->SetWarningFunction([&prompts, caption](const QString& text) {
    if (prompts.Warning) prompts.Warning(NumberEdit::RangeWarningText(text), caption);
  });
  return edit;
}

void TakeDigitsOnly(QLineEdit* edit) {
  // The pattern also matches the empty text, so the field can still be cleared.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
}

QGroupBox* NewGroup(const char* name, const QString& caption, QWidget* parent) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(name);
  return group;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  // The stretch before the buttons pushes them to the right edge.
  row->addStretch(1);
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

}  // namespace lumaplot
