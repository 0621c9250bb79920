/*
 * Lays out the text field, colour panel, size edit and the bold and italic boxes on top of
 * TObjectPrpDlg's dialog. FormShow fills these from the one target text; for a multiple selection
 * it fills them from doc_->Template, with the text field grayed and the style boxes tristate. In
 * multi mode, edits set changed_ flags, and OKBtnClick writes only the flagged colour and size to
 * each selected text. In single mode OKBtnClick writes every field, and for a newly added text it
 * also stores size, colour and style in the settings.
 */
#include "ui/dialogs/TextPrpDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/AppCore.h"
#include "ui/qt/NumberEdit.h"
#include "ui/qt/Prompts.h"

namespace lumaplot {
namespace {

constexpr const char kNewCaption[] = "テキストの新規追加";
// Shown in the disabled field for a multiple selection; being non-empty, it keeps OK enabled
// through TextEditChange.
constexpr const char kMultiText[] = " *******";

// A partially checked box changes neither branch, so the bit keeps each text's own value.
void ApplyBit(uint32_t& flags, const QCheckBox* box, uint32_t bit) {
  if (box->checkState() == Qt::Checked) flags |= bit;
  if (box->checkState() == Qt::Unchecked) flags &= ~bit;
}

}  // namespace

TTextPrpDlg::TTextPrpDlg(const TDialogContext& context, QWidget* parent)
    : TObjectPrpDlg(context, parent, "TextPrpDlg", "TextPrpDlg", KindText),
      TextEdit_(new QLineEdit),
      FgColPanel_(new TColorPanel("FgColPanel", "RefColBtn")),
      SizeEdit_(NewNumberEdit("SizeEdit", 5, 100)),
      BoldCheckBox_(new QCheckBox("太字(&B)")),
      ItlcCheckBox_(new QCheckBox("斜体(&I)")) {
  setWindowTitle("テキストのプロパティ");
  TextEdit_->setObjectName("TextEdit");
  TextEdit_->setMinimumWidth(260);
  // 16 is the size shown until FormShow loads a real one.
  SizeEdit_->SetUpDownValue(16);
  SizeEdit_->setFixedWidth(70);
  BoldCheckBox_->setObjectName("BoldCheckBox");
  ItlcCheckBox_->setObjectName("ItlcCheckBox");

  connect(TextEdit_, &QLineEdit::textChanged, this, [this] { TextEditChange(); });
  connect(SizeEdit_->Edit(), &QLineEdit::textChanged, this, [this] { SizeEditChange(); });
  connect(FgColPanel_->Button(), &QToolButton::clicked, this, [this] { RefColBtnClick(); });

  auto* textLabel = new QLabel("テキスト(&T)");
  textLabel->setBuddy(TextEdit_);
  auto* fields = new QGridLayout;
  fields->addWidget(textLabel, 0, 0);
  fields->addWidget(TextEdit_, 0, 1, 1, 2);
  fields->addWidget(new QLabel("文字色"), 1, 0);
  fields->addWidget(FgColPanel_, 1, 1, 1, 2);
  fields->addWidget(new QLabel("サイズ"), 2, 0);
  fields->addWidget(SizeEdit_, 2, 1, Qt::AlignLeft);
  auto* styles = new QHBoxLayout;
  styles->addWidget(BoldCheckBox_);
  styles->addWidget(ItlcCheckBox_);
  styles->addStretch(1);
  fields->addLayout(styles, 3, 1, 1, 2);

  LayOut(fields);
}

bool TTextPrpDlg::FormShow() {
  setWindowTitle("テキストのプロパティ");
  // Flags are cleared on each show, so edits from an earlier opening never carry over.
  changed_ = {};
  if (choice_.CreateNew) {
    setWindowTitle(kNewCaption);
    AdoptNewObject(AddNewText(*doc_, X, Y, context_.Core.Env()));
  }
  // Nothing to edit: not a multiple selection and no target, so FormShow reports failure.
  if (!Multi() && !Target()) return false;
  if (!Multi()) {
    const TLightCell& text = *Target();
    TextEdit_->setEnabled(true);
    // Resets the gray palette a previous multi showing may have left.
    TextEdit_->setPalette(QPalette());
    TextEdit_->setText(QString::fromStdString(text.Text));
    FgColPanel_->SetColor(text.Color);
    SizeEdit_->SetUpDownValue(text.Size);
    // A single text has a definite style, so the third box state is switched off.
    BoldCheckBox_->setTristate(false);
    ItlcCheckBox_->setTristate(false);
    BoldCheckBox_->setChecked((text.Flags & kFlagBold) != 0);
    ItlcCheckBox_->setChecked((text.Flags & kFlagItalic) != 0);
    TextEdit_->setFocus();
  } else {
    const TLightCell& common = doc_->Template;
    TextEdit_->setEnabled(false);
    QPalette gray = TextEdit_->palette();
    gray.setColor(QPalette::Text, QPalette().color(QPalette::Disabled, QPalette::Text));
    TextEdit_->setPalette(gray);
    TextEdit_->setText(kMultiText);
    FgColPanel_->SetColor(common.Color);
    SizeEdit_->SetUpDownValue(common.Size);  // "differs" (0) shows the smallest size
    for (QCheckBox* box : {BoldCheckBox_, ItlcCheckBox_}) {
      box->setTristate(true);
      box->setCheckState(Qt::PartiallyChecked);
    }
  }
  SetFieldBackground(SizeEdit_, ButtonFace(), Multi());
  // Sets OK's state from the text just loaded.
  TextEditChange();
  return true;
}

void TTextPrpDlg::TextEditChange() { OKBtn_->setEnabled(!TextEdit_->text().isEmpty()); }

void TTextPrpDlg::SizeEditChange() {
  // Changes made while the fields are being filled are not the user's. In single mode, OK writes
  // every field anyway, so no flag is kept.
  if (filling_ || !Multi()) return;
  changed_.Size = true;
  SetWindowBackground(SizeEdit_);
}

void TTextPrpDlg::RefColBtnClick() {
  int32_t color = FgColPanel_->Color();
  // With no colour chooser, or a cancelled one, the colour stays as it was.
  if (!context_.Prompts.ChooseColor || !context_.Prompts.ChooseColor(color)) return;
  FgColPanel_->SetColor(color);
  if (Multi()) changed_.Color = true;
}

bool TTextPrpDlg::OKBtnClick() {
  if (TextEdit_->text().isEmpty()) return false;
  // An invalid size gives -1, which the size > 0 checks below then skip, keeping the old size; for
  // example, "abc" leaves every size unchanged.
  const int32_t size = SizeEdit_->UpDownTextValid() ? SizeEdit_->Text().trimmed().toInt() : -1;
  const int32_t color = FgColPanel_->Color();
  if (Multi()) {
    for (TLightCell* text : doc_->Selection) {
      // Only text objects in the selection are touched; other selected kinds are skipped.
      if (text->Kind != KindText) continue;
      if (changed_.Color) text->Color = color;
      if (size > 0 && changed_.Size) text->Size = size;
      ApplyBit(text->Flags, BoldCheckBox_, kFlagBold);
      ApplyBit(text->Flags, ItlcCheckBox_, kFlagItalic);
      Redraw(text);
    }
  } else {
    TLightCell& text = *Target();
    text.Text = TextEdit_->text().toStdString();
    text.Color = color;
    if (size > 0) text.Size = size;
    // Flags is replaced outright, so after OK only the bold and italic bits can be set.
    const uint32_t style = (BoldCheckBox_->isChecked() ? kFlagBold : 0u) |
                           (ItlcCheckBox_->isChecked() ? kFlagItalic : 0u);
    text.Flags = style;
    // The caption set in FormShow marks a newly added text; its values become the defaults for the
    // next new text.
    if (windowTitle() == kNewCaption) {
      TEnvData& env = context_.Core.Env();
      if (size > 0) env.TextSize = size;
      env.TextColor = color;
      env.TextStyle = static_cast<int32_t>(style);
    }
    Redraw(&text);
  }
  // Any accepted OK marks the document modified, even when no value differs.
  doc_->Modified = true;
  return true;
}

}  // namespace lumaplot
