/*
 * Implements the base that the object property dialogs share, plus the colour swatch panel they
 * use. ShowModal takes the current document and lets ChoosePropertyTarget pick what to edit. It
 * then has the subclass's FormShow fill the controls with filling_ raised, and only then places
 * the window from the saved settings and runs exec. OK runs the subclass's OKBtnClick and accepts
 * only when that returns true. Every ending passes through done, which saves the window position.
 * Unless the dialog was accepted, done also deletes an object adopted through AdoptNewObject and
 * puts back the Modified flag that ShowModal recorded.
 */
#include "ui/dialogs/ObjectPrpDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/AppCore.h"
#include "model/ObjectDrawing.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/qt/ColorConvert.h"
#include "ui/qt/NumberEdit.h"
#include "ui/qt/Prompts.h"
#include "ui/qt/WindowState.h"

namespace lumaplot {

TColorPanel::TColorPanel(const char* panelName, const char* buttonName, QWidget* parent)
    : QFrame(parent), swatch_(new QFrame(this)), button_(new QToolButton(this)) {
  setObjectName(panelName);
  swatch_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  swatch_->setFixedSize(48, 22);
  swatch_->setAutoFillBackground(true);
  button_->setObjectName(buttonName);
  button_->setText("...");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(swatch_);
  layout->addWidget(button_);
  layout->addStretch(1);
  // Starts from colour 0 so the swatch is painted before any dialog calls SetColor.
  SetColor(0);
}

void TColorPanel::SetColor(int32_t color) {
  color_ = color;
  QPalette palette = swatch_->palette();
  // SwatchColor gets the default palette so that kNoColor can fall back to the default button
  // face.
  palette.setColor(QPalette::Window, SwatchColor(color, QPalette()));
  swatch_->setPalette(palette);
}

TObjectPrpDlg::TObjectPrpDlg(const TDialogContext& context, QWidget* parent, const char* name,
                             const char* positionPrefix, int32_t kind)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      OKBtn_(new QPushButton("OK")),
      CancelBtn_(new QPushButton("キャンセル")),
      positionPrefix_(positionPrefix),
      kind_(kind) {
  setObjectName(name);
  OKBtn_->setObjectName("OKBtn");
  OKBtn_->setDefault(true);
  CancelBtn_->setObjectName("CancelBtn");
  connect(OKBtn_, &QPushButton::clicked, this, [this] {
    // A false OKBtnClick leaves the dialog open with the user's entries.
    if (OKBtnClick()) accept();
  });
  connect(CancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TObjectPrpDlg::LayOut(QLayout* fields) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(ButtonRow({OKBtn_, CancelBtn_}));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TObjectPrpDlg::ShowModal() {
  doc_ = context_.Core.CurrentDoc();
  created_ = nullptr;
  // A missing or edit-inhibited document shows nothing and makes nothing; created_ was cleared
  // just before, so a pointer left from the last showing can never be deleted later.
  if (!doc_ || doc_->EditInhibit) return Rejected;
  // Recorded before FormShow, which may adopt a new object and set Modified, so that a cancelled
  // showing can restore the flag.
  modifiedBefore_ = doc_->Modified;
  choice_ = ChoosePropertyTarget(*doc_, kind_, X, Y, PresentationSettings());
  filling_ = true;
  const bool ready = FormShow();
  filling_ = false;
  if (!ready) {
    // Going through done deletes an object FormShow may have made and clears choice_; the window
    // is not visible yet, so its position is not saved.
    done(Rejected);
    return Rejected;
  }
  const QPoint owner = parentWidget() ? parentWidget()->pos() : QPoint();
  LoadFormPos(context_.Core.Ini(), positionPrefix_, this, owner.x() + 100, owner.y() + 100, 0, 0);
  return exec();
}

void TObjectPrpDlg::done(int result) {
  // Only a showing that reached the screen saves its place, so a showing refused before exec keeps
  // the stored position.
  if (isVisible()) SaveFormPos(context_.Core.Ini(), positionPrefix_, this);
  if (result != Accepted && created_ && doc_) {
    doc_->DeleteObject(created_);
    doc_->Modified = modifiedBefore_;
  }
  created_ = nullptr;
  // The objects may go away before the next showing.
  choice_ = {};
  QDialog::done(result);
}

void TObjectPrpDlg::AdoptNewObject(TLightCell* cell) {
  created_ = cell;
  // The new cell becomes the edit target, and CreateNew is cleared because the object now exists.
  choice_.Target = cell;
  choice_.CreateNew = false;
  // The document counts as changed while the dialog is open; done restores the earlier flag if the
  // dialog is not accepted.
  doc_->Modified = true;
}

void TObjectPrpDlg::Redraw(TLightCell* cell) {
  cell->SetNeedsDraw();
  DrawObject(*doc_, cell, true);
}

void TObjectPrpDlg::SetFieldBackground(QWidget* field, const QColor& multi, bool isMulti) {
  QPalette palette = field->palette();
  const QColor colour = isMulti ? multi : QPalette().color(QPalette::Base);
  palette.setColor(QPalette::Base, colour);
  palette.setColor(QPalette::Button, isMulti ? multi : QPalette().color(QPalette::Button));
  field->setPalette(palette);
  // A number field shows its line edit.
  for (QLineEdit* edit : field->findChildren<QLineEdit*>()) {
    QPalette inner = edit->palette();
    inner.setColor(QPalette::Base, colour);
    edit->setPalette(inner);
  }
}

void TObjectPrpDlg::SetWindowBackground(QWidget* field) { SetFieldBackground(field, {}, false); }

QColor TObjectPrpDlg::Silver() { return QColor(0xC0, 0xC0, 0xC0); }

QColor TObjectPrpDlg::ButtonFace() const { return QPalette().color(QPalette::Button); }

NumberEdit* TObjectPrpDlg::NewNumberEdit(const char* name, int minimum, int maximum) {
  return NewNumberField(name, minimum, maximum, 0, context_.Prompts, "警告", this);
}

QLineEdit* TObjectPrpDlg::NewDigitsEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  TakeDigitsOnly(edit);
  return edit;
}

}  // namespace lumaplot
