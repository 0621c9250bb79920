/*
 * Edits the properties of shapes (type, width, height, line width, fill and outline colour) for
 * either one target shape or a multi-selection. FormShow fills the fields from the target or from
 * the document template and clears the changed_ flags. In multi mode, edits and colour picks set
 * changed_ flags so that OKBtnClick applies only the fields the user touched. In single mode
 * OKBtnClick writes every field. When the dialog was opened to create a shape, it also stores the
 * values as environment defaults.
 */
#include "ui/dialogs/ShapePrpDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cstdlib>

#include "core/AppCore.h"
#include "model/CellMove.h"
#include "ui/qt/NumberEdit.h"
#include "ui/qt/Prompts.h"

namespace lumaplot {
namespace {

constexpr const char kNewCaption[] = "図形の新規追加";

// Parses the trimmed text, returning fallback when it is not an integer, e.g. empty text or "12a".
int32_t IntegerOr(const QLineEdit* edit, int32_t fallback) {
  bool ok = false;
  const int value = edit->text().trimmed().toInt(&ok);
  return ok ? value : fallback;
}

}  // namespace

// The line-width edit is limited to 0..360.
TShapePrpDlg::TShapePrpDlg(const TDialogContext& context, QWidget* parent)
    : TObjectPrpDlg(context, parent, "ShapePrpDlg", "ShapePrpDlg", KindShape),
      ShpComboBox_(new QComboBox),
      WdEdit_(NewDigitsEdit("WdEdit")),
      HiEdit_(NewDigitsEdit("HiEdit")),
      LwEdit_(NewNumberEdit("LwEdit", 0, 360)),
      ColPanel1_(new TColorPanel("ColPanel1", "RefColBtn1")),
      ColPanel2_(new TColorPanel("ColPanel2", "RefColBtn2")) {
  setWindowTitle("図形のプロパティ");
  ShpComboBox_->setObjectName("ShpComboBox");
  ShpComboBox_->addItems({"長方形", "楕円"});
  WdEdit_->setFixedWidth(70);
  HiEdit_->setFixedWidth(70);
  LwEdit_->setFixedWidth(70);

  // textChanged also fires when fields are filled in code; FieldChange ignores it while filling_
  // is set.
  connect(WdEdit_, &QLineEdit::textChanged, this, [this] { FieldChange(changed_.Width, WdEdit_); });
  connect(HiEdit_, &QLineEdit::textChanged, this,
          [this] { FieldChange(changed_.Height, HiEdit_); });
  connect(LwEdit_->Edit(), &QLineEdit::textChanged, this,
          [this] { FieldChange(changed_.LineWidth, LwEdit_); });
  connect(ColPanel1_->Button(), &QToolButton::clicked, this, [this] { RefColBtnClick(0); });
  connect(ColPanel2_->Button(), &QToolButton::clicked, this, [this] { RefColBtnClick(1); });

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("タイプ"), 0, 0);
  fields->addWidget(ShpComboBox_, 0, 1);
  fields->addWidget(new QLabel("幅"), 1, 0);
  fields->addWidget(WdEdit_, 1, 1, Qt::AlignLeft);
  fields->addWidget(new QLabel("高さ"), 2, 0);
  fields->addWidget(HiEdit_, 2, 1, Qt::AlignLeft);
  fields->addWidget(new QLabel("線幅"), 3, 0);
  fields->addWidget(LwEdit_, 3, 1, Qt::AlignLeft);
  fields->addWidget(new QLabel("色"), 4, 0);
  fields->addWidget(ColPanel1_, 4, 1);
  fields->addWidget(new QLabel("輪郭"), 5, 0);
  fields->addWidget(ColPanel2_, 5, 1);

  LayOut(fields);
}

bool TShapePrpDlg::FormShow() {
  setWindowTitle("図形のプロパティ");
  // Clears flags so edits from an earlier showing are not reapplied.
  changed_ = {};
  // The new shape is created at X, Y and adopted before it is read back as the target.
  if (choice_.CreateNew) {
    setWindowTitle(kNewCaption);
    AdoptNewObject(AddNewShape(*doc_, X, Y, context_.Core.Env()));
  }
  // A single-target showing with no shape fails.
  if (!Multi() && !Target()) return false;
  if (!Multi()) {
    const TLightCell& shape = *Target();
    ShpComboBox_->setEnabled(true);
    // Unknown shape types show no selection (-1), and OKBtnClick then keeps the existing type.
    ShpComboBox_->setCurrentIndex(shape.ShapeType == kShapeEllipse     ? 1
                                  : shape.ShapeType == kShapeRectangle ? 0
                                                                       : -1);
    // Computed in 64 bits and shown unsigned, so X1=100, X2=40 shows 60 without int32 overflow.
    WdEdit_->setText(QString::number(std::llabs(int64_t{shape.X2} - shape.X1)));
    HiEdit_->setText(QString::number(std::llabs(int64_t{shape.Y2} - shape.Y1)));
    LwEdit_->SetUpDownValue(shape.Size);
    ColPanel1_->SetColor(shape.Color);
    ColPanel2_->SetColor(shape.Color2);
  } else {
    // Width and height fields are left as they were; the other fields show the document template.
    const TLightCell& common = doc_->Template;
    ShpComboBox_->setEnabled(false);
    ShpComboBox_->setCurrentIndex(-1);
    LwEdit_->SetUpDownValue(common.Size);
    ColPanel1_->SetColor(common.Color);
    ColPanel2_->SetColor(common.Color2);
  }
  for (QWidget* field : std::initializer_list<QWidget*>{WdEdit_, HiEdit_, LwEdit_}) {
    SetFieldBackground(field, ButtonFace(), Multi());
  }
  return true;
}

void TShapePrpDlg::FieldChange(bool& flag, QWidget* field) {
  // Flags matter only in multi mode, where untouched fields must not overwrite each shape's own
  // value.
  if (filling_ || !Multi()) return;
  flag = true;
  SetWindowBackground(field);
}

void TShapePrpDlg::RefColBtnClick(int tag) {
  TColorPanel* panel = tag == 0 ? ColPanel1_ : ColPanel2_;
  int32_t color = panel->Color();
  // With no chooser, or when the choice is cancelled, the colour stays unchanged.
  if (!context_.Prompts.ChooseColor || !context_.Prompts.ChooseColor(color)) return;
  panel->SetColor(color);
  if (Multi()) (tag == 0 ? changed_.Fill : changed_.Outline) = true;
}

bool TShapePrpDlg::OKBtnClick() {
  TEnvData& env = context_.Core.Env();
  // Unparseable sizes fall back to the environment defaults.
  const int32_t width = IntegerOr(WdEdit_, env.ShapeWidth);
  const int32_t height = IntegerOr(HiEdit_, env.ShapeHeight);
  // Invalid line-width text leaves Size untouched rather than writing 0.
  const bool lineWidthValid = LwEdit_->UpDownTextValid();
  const int32_t lineWidth = LwEdit_->Text().trimmed().toInt();
  if (Multi()) {
    for (TLightCell* shape : doc_->Selection) {
      // Non-shape objects in the selection are skipped.
      if (shape->Kind != KindShape) continue;
      // Size is applied from each shape's own X1 and clamped, so X1 near the int32 maximum does
      // not wrap.
      if (changed_.Width) shape->X2 = ClampToInt32(int64_t{shape->X1} + width);
      if (changed_.Height) shape->Y2 = ClampToInt32(int64_t{shape->Y1} + height);
      if (changed_.LineWidth && lineWidthValid) shape->Size = lineWidth;
      if (changed_.Fill) shape->Color = ColPanel1_->Color();
      if (changed_.Outline) shape->Color2 = ColPanel2_->Color();
      Redraw(shape);
    }
  } else {
    TLightCell& shape = *Target();
    if (ShpComboBox_->currentIndex() >= 0) shape.ShapeType = ShpComboBox_->currentIndex();
    // This rewrites X2 as X1 plus width, so a shape stored with X2 < X1 ends up extending
    // rightwards.
    shape.X2 = ClampToInt32(int64_t{shape.X1} + width);
    shape.Y2 = ClampToInt32(int64_t{shape.Y1} + height);
    if (lineWidthValid) shape.Size = lineWidth;
    shape.Color = ColPanel1_->Color();
    shape.Color2 = ColPanel2_->Color();
    doc_->Modified = true;
    // The title identifies creation mode; the values become the defaults for the next new shape.
    if (windowTitle() == kNewCaption) {
      env.ShapeType = shape.ShapeType;
      env.ShapeWidth = width;
      env.ShapeHeight = height;
      env.ShapeSize = shape.Size;
      env.ShapeColor = shape.Color;
      env.ShapeColor2 = shape.Color2;
    }
    Redraw(&shape);
  }
  return true;
}

}  // namespace lumaplot
