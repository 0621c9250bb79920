/*
 * The line property dialog. FormShow loads the colour, width and end points from the target line
 * or, in multi mode, the colour and width from the document's Template, with the end points
 * cleared and disabled. OKBtnClick writes the fields back (in multi mode only those changed_
 * marks), redraws each line, stores the colour and width in the environment and marks the document
 * modified.
 */
#include "ui/dialogs/LinePrpDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <optional>

#include "core/AppCore.h"
#include "ui/qt/NumberEdit.h"
#include "ui/qt/Prompts.h"

namespace lumaplot {
namespace {

// The integer a field holds, if it holds one.
std::optional<int32_t> IntegerIn(const QLineEdit* edit) {
  bool ok = false;
  // Surrounding spaces are allowed; empty or non-numeric text gives no value.
  const int value = edit->text().trimmed().toInt(&ok);
  return ok ? std::optional<int32_t>(value) : std::nullopt;
}

}  // namespace

TLinePrpDlg::TLinePrpDlg(const TDialogContext& context, QWidget* parent)
    : TObjectPrpDlg(context, parent, "LinePrpDlg", "LinePrpDlg", KindLine),
      SizeEdit_(NewNumberEdit("SizeEdit", 1, 100)),
      FgColPanel_(new TColorPanel("FgColPanel", "RefColBtn")),
      PosEdit_{NewDigitsEdit("PosEdit1"), NewDigitsEdit("PosEdit2"), NewDigitsEdit("PosEdit3"),
               NewDigitsEdit("PosEdit4")} {
  setWindowTitle("ラインのプロパティ");
  for (QLineEdit* edit : PosEdit_) edit->setFixedWidth(56);
  SizeEdit_->setFixedWidth(70);

  connect(SizeEdit_->Edit(), &QLineEdit::textChanged, this, [this] { SizeEditChange(); });
  connect(FgColPanel_->Button(), &QToolButton::clicked, this, [this] { RefColBtnClick(); });

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("太さ"), 0, 0);
  fields->addWidget(SizeEdit_, 0, 1, 1, 2);
  fields->addWidget(new QLabel("色"), 1, 0);
  fields->addWidget(FgColPanel_, 1, 1, 1, 4);
  auto* positions = new QHBoxLayout;
  positions->addWidget(PosEdit_[0]);
  positions->addWidget(new QLabel(","));
  positions->addWidget(PosEdit_[1]);
  positions->addWidget(new QLabel("-"));
  positions->addWidget(PosEdit_[2]);
  positions->addWidget(new QLabel(","));
  positions->addWidget(PosEdit_[3]);
  fields->addWidget(new QLabel("位置"), 2, 0);
  fields->addLayout(positions, 2, 1, 1, 4);

  LayOut(fields);
}

bool TLinePrpDlg::FormShow() {
  // Multi mode works on the selection and needs no target line.
  if (!Multi() && !Target()) return false;
  setWindowTitle("ラインのプロパティ");
  changed_ = {};
  if (Multi()) {
    const TLightCell& common = doc_->Template;
    for (QLineEdit* edit : PosEdit_) edit->clear();
    FgColPanel_->SetColor(common.Color);
    SizeEdit_->SetUpDownValue(common.Size);
    // A template width of 0 leaves the field empty instead of showing 0.
    if (common.Size == 0) SizeEdit_->Edit()->clear();
  } else {
    const TLightCell* line = Target();
    FgColPanel_->SetColor(line->Color);
    SizeEdit_->SetUpDownValue(line->Size);
    const int32_t ends[] = {line->X1, line->Y1, line->X2, line->Y2};
    for (int i = 0; i < 4; ++i) PosEdit_[i]->setText(QString::number(ends[i]));
  }
  for (QLineEdit* edit : PosEdit_) {
    // End points can be edited only for a single line.
    edit->setEnabled(!Multi());
    SetFieldBackground(edit, Silver(), Multi());
  }
  SetFieldBackground(SizeEdit_, Silver(), Multi());
  return true;
}

void TLinePrpDlg::RefColBtnClick() {
  int32_t color = FgColPanel_->Color();
  if (!context_.Prompts.ChooseColor || !context_.Prompts.ChooseColor(color)) return;
  FgColPanel_->SetColor(color);
  // In single mode the colour is always written, so no mark is needed.
  if (Multi()) changed_.Color = true;
}

void TLinePrpDlg::SizeEditChange() {
  if (filling_ || !Multi()) return;
  changed_.Size = true;
  SetWindowBackground(SizeEdit_);
}

bool TLinePrpDlg::OKBtnClick() {
  // Invalid width text becomes 0, which is never written, so each line keeps its width.
  const int32_t width = SizeEdit_->UpDownTextValid() ? SizeEdit_->Text().trimmed().toInt() : 0;
  const int32_t color = FgColPanel_->Color();
  if (Multi()) {
    for (TLightCell* line : doc_->Selection) {
      if (line->Kind != KindLine) continue;
      if (changed_.Color) line->Color = color;
      if (width > 0 && changed_.Size) line->Size = width;
      Redraw(line);
    }
  } else {
    TLightCell* line = Target();
    line->Color = color;
    if (width > 0) line->Size = width;
    int32_t* ends[] = {&line->X1, &line->Y1, &line->X2, &line->Y2};
    for (int i = 0; i < 4; ++i) {
      // Each end point is written on its own; a field that holds no integer, such as "12a", keeps
      // that coordinate.
      if (const std::optional<int32_t> value = IntegerIn(PosEdit_[i])) *ends[i] = *value;
    }
    Redraw(line);
  }
  // The next line drawn takes them; "the lines differ" is no colour to draw with.
  TEnvData& env = context_.Core.Env();
  if (color != kNoColor) env.LineColor = color;
  if (width > 0) env.LineSize = width;
  // Set even when nothing differs, because OK always counts as an edit.
  doc_->Modified = true;
  return true;
}

}  // namespace lumaplot
