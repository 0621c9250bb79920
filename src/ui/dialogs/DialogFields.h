#pragma once
// The controls every dialog builds alike. Each carries an object name: tests and the
// shortcut editor find controls by name. GUI thread only.
#include <QString>

#include <initializer_list>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace lumaplot {

class NumberEdit;
struct TPrompts;

// A number field `name` (its line edit `name` + "Field") for minimum … maximum.
// Leaving it out of range warns through `prompts` under `caption`. `digits` > 0 also
// limits the text's length.
NumberEdit* NewNumberField(const char* name, int minimum, int maximum, int digits,
                           TPrompts& prompts, const QString& caption, QWidget* parent = nullptr);

// Lets `edit` take digits only.
void TakeDigitsOnly(QLineEdit* edit);

QGroupBox* NewGroup(const char* name, const QString& caption, QWidget* parent);

// The buttons at the foot of a dialog, in a row at its right.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace lumaplot
