/*
 * The property dialog for lights. FormShow fills the type list from the core's library, copies the
 * page's display colours and fonts into a private preview document, and loads the fields from the
 * target light or, in multi mode, from the document's Template with the three flag boxes grayed.
 * The combo, channel, angle and filter handlers update working_, filter_ and the changed_ marks,
 * and each change repaints the preview. LtPaintBoxPaint draws a copy of the target with those
 * values on an offscreen canvas kept between paints. OKBtnClick checks the channel text, then
 * writes each light through one lambda.
 */
#include "ui/dialogs/LightPrpDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "core/AppCore.h"
#include "model/LightLib.h"
#include "model/ObjectDrawing.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/qt/NumberEdit.h"
#include "ui/qt/Prompts.h"
#include "ui/qt/QtCanvas.h"
#include "util/ChannelText.h"

namespace lumaplot {
namespace {

// The preview's fixed size; the type list is kept at least this wide so both columns line up.
constexpr int kPreviewWidth = 180;
constexpr int kPreviewHeight = 120;

// The preview's paint box: what it shows is painted by the dialog.
class TPaintBox : public QWidget {
 public:
  using QWidget::QWidget;
  // Set by the constructor to LtPaintBoxPaint; while empty, a paint event draws nothing.
  std::function<void(QPainter&)> OnPaint;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (OnPaint) OnPaint(painter);
  }
};

// The wait cursor while the dialog fills its lists.
class TWaitCursor {
 public:
  // The override cursor is set when the object is made and restored when it goes out of scope, so
  // each return after it restores the cursor. Copying is deleted so each set is restored only
  // once.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

QCheckBox* NewCheckBox(const char* name, const char* caption) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  return box;
}

}  // namespace

TLightPrpDlg::TLightPrpDlg(const TDialogContext& context, QWidget* parent)
    : TObjectPrpDlg(context, parent, "LtPrpDlg", "LtPrpDlg", KindLight),
      LightCombo_(new QComboBox),
      LtPaintBox_(new TPaintBox),
      ChEdit_(new QLineEdit),
      AngleEdit_(NewNumberEdit("AngleEdit", 0, 360)),
      FilterPanel_(new TColorPanel("FilterPanel", "RefFilterBtn")),
      FrmFilChkBox_(NewCheckBox("FrmFilChkBox", "輪郭をフィルタ色に")),
      DimValChkBox_(NewCheckBox("DimValChkBox", "ディマー値を表示")),
      DmxChChkBox_(NewCheckBox("DmxChChkBox", "DMXチャンネルを表示")),
      preview_(std::make_unique<TStageData>()) {
  setWindowTitle("プロパティ");
  LightCombo_->setObjectName("LightCombo");
  LightCombo_->setMinimumWidth(kPreviewWidth);
  LtPaintBox_->setObjectName("LtPaintBox");
  LtPaintBox_->setFixedSize(kPreviewWidth, kPreviewHeight);
  // The cast holds because LtPaintBox_ is created as a TPaintBox but declared as a plain QWidget.
  static_cast<TPaintBox*>(LtPaintBox_)->OnPaint = [this](QPainter& painter) {
    LtPaintBoxPaint(painter);
  };
  ChEdit_->setObjectName("ChEdit");
  ChEdit_->setMaxLength(8);
  AngleEdit_->Edit()->setMaxLength(3);
  TakeDigitsOnly(AngleEdit_->Edit());

  // activated is emitted only for a choice made by the user, so FormShow's own setCurrentIndex
  // never marks the type as changed; FormShow calls LightComboChange(false) itself.
  connect(LightCombo_, &QComboBox::activated, this, [this] { LightComboChange(true); });
  connect(ChEdit_, &QLineEdit::textChanged, this, [this] { ChEditChange(); });
  connect(AngleEdit_->Edit(), &QLineEdit::textChanged, this, [this] { AngleEditChange(); });
  connect(FilterPanel_->Button(), &QToolButton::clicked, this, [this] { RefFilterBtnClick(); });
  // The flag boxes need no changed_ mark: their state is read when painting and on OK, and a
  // grayed box keeps each light's own bit.
  for (QCheckBox* box : {FrmFilChkBox_, DimValChkBox_, DmxChChkBox_}) {
    connect(box, &QCheckBox::stateChanged, LtPaintBox_, [this] { LtPaintBox_->update(); });
  }

  auto* typeGroup = new QGroupBox("灯体(&L)");
  auto* typeLayout = new QVBoxLayout(typeGroup);
  typeLayout->addWidget(LightCombo_);
  typeLayout->addWidget(LtPaintBox_, 0, Qt::AlignHCenter);

  auto* fields = new QGridLayout;
  auto* chLabel = new QLabel("先頭Ch(&T)");
  chLabel->setBuddy(ChEdit_);
  auto* angleLabel = new QLabel("角度(&A)");
  angleLabel->setBuddy(AngleEdit_->Edit());
  fields->addWidget(chLabel, 0, 0);
  fields->addWidget(ChEdit_, 0, 1);
  fields->addWidget(angleLabel, 1, 0);
  fields->addWidget(AngleEdit_, 1, 1);
  fields->addWidget(new QLabel("フィルタ"), 2, 0);
  fields->addWidget(FilterPanel_, 2, 1);
  fields->addWidget(FrmFilChkBox_, 3, 0, 1, 2);
  fields->addWidget(DimValChkBox_, 4, 0, 1, 2);
  fields->addWidget(DmxChChkBox_, 5, 0, 1, 2);
  // The stretch row keeps the fields at the top when the type group is taller.
  fields->setRowStretch(6, 1);

  auto* body = new QHBoxLayout;
  body->addWidget(typeGroup);
  body->addLayout(fields);

  LayOut(body);
  setTabOrder(LightCombo_, ChEdit_);
  setTabOrder(ChEdit_, AngleEdit_->Edit());
}

TLightPrpDlg::~TLightPrpDlg() = default;

QImage TLightPrpDlg::PreviewImage() const {
  // Empty before the first paint, because the canvas is created only then.
  return previewCanvas_ ? previewCanvas_->Snapshot() : QImage();
}

bool TLightPrpDlg::FormShow() {
  // Multi mode also needs a target, even though its values come from the Template.
  if (!choice_.Target) return false;
  const TWaitCursor wait;
  const TLightLib& library = context_.Core.Library();
  // Refilled at each showing so the list follows any change made to the library since the last
  // one.
  LightCombo_->clear();
  for (int i = 0; i < library.Items.Count(); ++i) {
    LightCombo_->addItem(QString::fromStdString(library.Items[i].Name));
  }
  setWindowTitle(QString("プロパティ [%1,%2]").arg(X).arg(Y));
  // The preview document takes the page's colours and fonts so the preview looks as the light will
  // on the page.
  preview_->BgColor = doc_->BgColor;
  preview_->ValColor = doc_->ValColor;
  preview_->ValFullColor = doc_->ValFullColor;
  preview_->ValZeroColor = doc_->ValZeroColor;
  preview_->ValBgColor = doc_->ValBgColor;
  preview_->ChColor = doc_->ChColor;
  preview_->ChFont = doc_->ChFont;
  preview_->ValFont = doc_->ValFont;
  changed_ = {};

  // DmxChMode 0 selects the letter form of channel names, any other value the other form.
  const bool letters = context_.Core.Env().DmxChMode == 0;
  // A type the library lacks stays the light's own, so that OK alone never
  // replaces it by the default type.
  const auto workingFrom = [this, &library](const TLibItem& own) {
    // A negative index means the name is not in the library; only then is the light's own copy
    // taken as working_.
    if (library.IndexOfName(own.Name, &working_) < 0) working_ = own;
  };
  const auto selectWorking = [this] {
    // When working_ is not in the list, findText gives -1 and nothing is selected;
    // LightComboChange then keeps working_ unchanged.
    LightCombo_->setCurrentIndex(
        LightCombo_->findText(QString::fromStdString(working_.Name), Qt::MatchExactly));
    LightComboChange(false);
  };
  if (!Multi()) {
    const TLightCell& light = *choice_.Target;
    workingFrom(light.Fixture);
    selectWorking();
    ChEdit_->setText(QString::fromStdString(ChannelName(light.StartCh, letters)));
    AngleEdit_->Edit()->setText(QString::number(light.Angle));
    filter_ = light.FilterColor;
    const std::pair<QCheckBox*, uint32_t> boxes[] = {{FrmFilChkBox_, kFlagOutlineFilter},
                                                     {DimValChkBox_, kFlagShowLevel},
                                                     {DmxChChkBox_, kFlagShowChannel}};
    for (const auto& [box, bit] : boxes) {
      box->setTristate(false);
      box->setChecked((light.Flags & bit) != 0);
    }
  } else {
    const TLightCell& common = doc_->Template;
    for (QCheckBox* box : {FrmFilChkBox_, DimValChkBox_, DmxChChkBox_}) {
      box->setTristate(true);
      box->setCheckState(Qt::PartiallyChecked);
    }
    // With an empty common name, working_ stays as it was: the default type on the first showing,
    // otherwise the type of the previous showing.
    if (!common.Fixture.Name.empty()) workingFrom(common.Fixture);
    selectWorking();
    // When the start channels differ the field is left as it is; OKBtnClick ignores that text
    // unless the field is edited.
    if (common.StartCh != kStartChDiffers) {
      ChEdit_->setText(QString::fromStdString(ChannelName(common.StartCh, letters)));
    }
    AngleEdit_->SetUpDownValue(common.Angle);
    filter_ = common.FilterColor;
  }
  ShowFilter();
  for (QWidget* field : std::initializer_list<QWidget*>{LightCombo_, ChEdit_, AngleEdit_}) {
    SetFieldBackground(field, Silver(), Multi());
  }
  ChEdit_->setFocus();
  LtPaintBox_->update();
  return true;
}

void TLightPrpDlg::LightComboChange(bool fromUser) {
  if (LightCombo_->currentIndex() >= 0) {
    context_.Core.Library().IndexOfName(LightCombo_->currentText().toStdString(), &working_);
  }
  // A type with no channels empties and disables the channel field, so no start channel can be
  // given to it.
  const bool hasChannels = working_.Channels > 0;
  if (!hasChannels) ChEdit_->clear();
  ChEdit_->setEnabled(hasChannels);
  if (fromUser && Multi()) {
    changed_.Type = true;
    SetWindowBackground(LightCombo_);
    // A type without channels unpatches every light it goes to.
    if (!hasChannels) {
      changed_.Channel = true;
      SetWindowBackground(ChEdit_);
    }
  }
  LtPaintBox_->update();
}

void TLightPrpDlg::ChEditChange() {
  if (filling_ || !Multi()) return;
  changed_.Channel = true;
  SetWindowBackground(ChEdit_);
}

void TLightPrpDlg::AngleEditChange() {
  // Invalid angle text leaves the angle unmarked; OKBtnClick also writes the angle only when the
  // text is valid.
  if (filling_ || !Multi() || !AngleEdit_->UpDownTextValid()) return;
  changed_.Angle = true;
  SetWindowBackground(AngleEdit_);
}

void TLightPrpDlg::RefFilterBtnClick() {
  int32_t color = filter_;
  // A missing color chooser or a cancelled choice leaves the filter unchanged.
  if (!context_.Prompts.ChooseColor || !context_.Prompts.ChooseColor(color)) return;
  filter_ = color == 0 ? kNoColor : color;  // black is no filter
  // In single mode the filter is always written on OK, so no mark is needed.
  if (Multi()) changed_.Filter = true;
  ShowFilter();
  LtPaintBox_->update();
}

void TLightPrpDlg::ShowFilter() { FilterPanel_->SetColor(filter_); }

uint32_t TLightPrpDlg::PreviewFlags(const TLightCell& light) const {
  // Starts from the light's own flags so a grayed box keeps its bit; for example a light with
  // kFlagShowLevel set and DimValChkBox_ grayed still shows its level.
  uint32_t flags = light.Flags;
  const std::pair<QCheckBox*, uint32_t> boxes[] = {{FrmFilChkBox_, kFlagOutlineFilter},
                                                   {DimValChkBox_, kFlagShowLevel},
                                                   {DmxChChkBox_, kFlagShowChannel}};
  for (const auto& [box, bit] : boxes) {
    if (box->checkState() == Qt::Checked) flags |= bit;
    if (box->checkState() == Qt::Unchecked) flags &= ~bit;
  }
  return flags;
}

void TLightPrpDlg::LtPaintBoxPaint(QPainter& painter) {
  const QSize size = LtPaintBox_->size();
  // The canvas is created at the first paint and resized when the box size changes; it is kept so
  // PreviewImage can return the last picture.
  if (!previewCanvas_) previewCanvas_ = std::make_unique<QtCanvas>(size);
  if (previewCanvas_->Size() != size) previewCanvas_->Resize(size);
  preview_->Canvas = previewCanvas_.get();
  QtCanvas& canvas = *previewCanvas_;
  canvas.SetPenMode(TPenMode::Copy);
  canvas.SetBrushStyle(TBrushStyle::Solid);
  canvas.SetBrushColor(preview_->BgColor);
  // Filling the background first wipes the previous picture.
  canvas.FillRect({0, 0, size.width(), size.height()});

  // A passing copy of the target, so it shows the colour and level it has now.
  TLightCell light = choice_.Target ? *choice_.Target : TLightCell{};
  light.Kind = KindLight;
  light.Fixture = working_;
  light.Width = working_.Width;
  light.Height = working_.Height;
  // The preview always shows the type upright.
  light.Angle = 0;
  // Centres the type in the box: a 40×30 type in the 180×120 box gets X1 = 70 and Y1 = 45.
  light.X1 = (size.width() - working_.Width) / 2;
  light.Y1 = (size.height() - working_.Height) / 2;
  light.FilterColor = filter_;
  light.Flags = PreviewFlags(light);
  // Shown as it looks, not in the selection colour.
  light.Selected = false;
  light.SetMoving(false);
  light.ValueRect = {};
  light.Canvas = &canvas;
  light.SetNeedsDraw();
  DrawObject(*preview_, &light, true);
  // The dirty area is taken and dropped because the whole image is copied below.
  canvas.TakeDirtyRect();
  painter.drawImage(0, 0, canvas.Image());
}

void TLightPrpDlg::ApplyFlag(TLightCell& light, QCheckBox* box, uint32_t bit) const {
  // A grayed box changes neither way, so each light keeps its own bit.
  if (box->checkState() == Qt::Checked) light.Flags |= bit;
  if (box->checkState() == Qt::Unchecked) light.Flags &= ~bit;
}

bool TLightPrpDlg::OKBtnClick() {
  const QString text = ChEdit_->text();
  // A negative result means the text names no channel within kStageChannels.
  const int channel = ParseChannelName(text.toStdString(), kStageChannels);
  // Lights of several channels keep them unless the field was edited; a text an
  // earlier showing left there is not theirs and must not hold the dialog open,
  // or the only way past it would be to give every light one channel.
  const bool channelWritten = !Multi() || changed_.Channel;
  // Empty text passes this check, and its parse result is written as the start channel.
  if (channelWritten && channel < 0 && !text.isEmpty()) {
    if (context_.Prompts.Warning) {
      context_.Prompts.Warning("入力したチャンネル[" + text + "]は範囲を超えています", "警告");
    }
    ChEdit_->setFocus();
    return false;
  }
  const bool angleValid = AngleEdit_->UpDownTextValid();
  // Read even when invalid, but used only when angleValid.
  const int angle = AngleEdit_->Text().trimmed().toInt();
  const auto write = [&](TLightCell& light, bool type, bool ch, bool ang, bool filter) {
    // The light is drawn with its old type, size and angle before they change, then marked again
    // so the new state is drawn.
    light.SetNeedsDraw();
    DrawObject(*doc_, &light, false);
    if (type) {
      // A new type also gives the light that type's width and height.
      light.Fixture = working_;
      light.Width = working_.Width;
      light.Height = working_.Height;
    }
    if (ang && angleValid) light.Angle = angle;
    if (filter) light.FilterColor = filter_;
    if (ch) light.StartCh = channel;
    ApplyFlag(light, FrmFilChkBox_, kFlagOutlineFilter);
    ApplyFlag(light, DimValChkBox_, kFlagShowLevel);
    ApplyFlag(light, DmxChChkBox_, kFlagShowChannel);
    light.SetNeedsDraw();
  };
  if (!Multi()) {
    write(*choice_.Target, true, true, true, true);
  } else {
    for (TLightCell* light : doc_->Selection) {
      // The selection may hold other kinds of objects; only lights are written.
      if (light->Kind != KindLight) continue;
      write(*light, changed_.Type, changed_.Channel, changed_.Angle, changed_.Filter);
    }
  }
  return true;
}

}  // namespace lumaplot
