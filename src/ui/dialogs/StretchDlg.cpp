/*
 * Builds the stretch dialog's bar, its five preset buttons and its mode group, and sends every
 * move of the bar to TrackBar1Change, which stretches the selection through Stretch and rolls the
 * bar back when Stretch refuses. ShowModal binds doc_ only while exec runs. Before that, FormShow
 * restores the dialog's place and mode from the settings and puts the bar at the neutral position
 * for that mode. On closing, done has FormClose store the place and mode. Preset and mode clicks
 * move the bar and then call TrackBar1Change themselves.
 */
#include "ui/dialogs/StretchDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/AppCore.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/qt/WindowState.h"

namespace lumaplot {
namespace {

constexpr const char* kPositionPrefix = "StretchDlg";
// Bar positions in hundredths: preset tag 1 gives -100, which TrackBar1Change turns into a factor
// of -1.0.
constexpr int kPresets[TStretchDlg::kPresetCount] = {-200, -100, 0, 100, 200};
// The captions give only the magnitude; the sign comes from the button's place in the row, left of
// the 0 button for negative values.
constexpr const char* kPresetCaptions[TStretchDlg::kPresetCount] = {"2", "1", "0", "1", "2"};
constexpr const char* kModeCaptions[TStretchDlg::kModeCount] = {"放射(&C)", "斜め(&L)", "左右(&H)",
                                                                "上下(&V)", "回転(&R)"};

}  // namespace

TStretchDlg::TStretchDlg(const TDialogContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      TrackBar1_(new QSlider(Qt::Horizontal)),
      OKBtn_(new QPushButton("OK")),
      CancelBtn_(new QPushButton("キャンセル")) {
  setObjectName("StretchDlg");
  setWindowTitle("灯体位置の伸縮");

  TrackBar1_->setObjectName("TrackBar1");
  // The range matches the outer presets, so the factor spans -2.0 … 2.0.
  TrackBar1_->setRange(-200, 200);
  TrackBar1_->setPageStep(25);
  TrackBar1_->setTickInterval(100);
  TrackBar1_->setTickPosition(QSlider::TicksBelow);
  TrackBar1_->setMinimumWidth(320);
  // Before the first FormShow, lastPosition_ is still its default of 100.
  TrackBar1_->setValue(lastPosition_);
  // valueChanged fires for drags and for setValue calls from the code alike, so code that moves
  // the bar also stretches, rolls back included.
  connect(TrackBar1_, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel("-"));
  bar->addWidget(TrackBar1_, 1);
  bar->addWidget(new QLabel("+"));

  auto* presets = new QHBoxLayout;
  for (int tag = 0; tag < kPresetCount; ++tag) {
    auto* button = new QPushButton(kPresetCaptions[tag]);
    button->setObjectName(QString("SetBtn%1").arg(tag + 1));
    button->setFixedWidth(40);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, tag] { SetBtnXClick(tag); });
    if (tag > 0) presets->addStretch(1);
    presets->addWidget(button);
    SetBtns_[static_cast<size_t>(tag)] = button;
  }

  auto* modes = new QGroupBox("方向");
  modes->setObjectName("RadioGroup1");
  auto* modeGrid = new QGridLayout(modes);
  auto* modeGroup = new QButtonGroup(this);
  for (int mode = 0; mode < kModeCount; ++mode) {
    auto* button = new QRadioButton(kModeCaptions[mode]);
    button->setObjectName(QString("ModeButton%1").arg(mode));
    modeGroup->addButton(button, mode);
    // Three columns: modes 0–2 fill the first row, and modes 3 and 4 fill the second.
    modeGrid->addWidget(button, mode / 3, mode % 3);
    modeButtons_[static_cast<size_t>(mode)] = button;
  }
  connect(modeGroup, &QButtonGroup::idClicked, this, [this](int mode) { RadioGroup1Click(mode); });

  OKBtn_->setObjectName("OKBtn");
  OKBtn_->setDefault(true);
  connect(OKBtn_, &QPushButton::clicked, this, &QDialog::accept);
  CancelBtn_->setObjectName("CancelBtn");
  CancelBtn_->setAutoDefault(false);
  connect(CancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = ButtonRow({OKBtn_, CancelBtn_});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addLayout(presets);
  layout->addWidget(modes);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ShowMode(mode_);
}

// doc_ is only non-null during exec, and TrackBar1Change ignores the bar whenever the current
// document differs from it.
int TStretchDlg::ShowModal(TStageData& doc) {
  doc_ = &doc;
  FormShow();
  const int result = exec();
  doc_ = nullptr;
  return result;
}

void TStretchDlg::FormShow() {
  const QPoint owner = parentWidget() ? parentWidget()->pos() : QPoint();
  // With no stored place, the dialog opens 100 pixels right of and below the owner's position.
  LoadFormPos(context_.Core.Ini(), kPositionPrefix, this, owner.x() + 100, owner.y() + 100, 0, 0);
  setWindowTitle("灯体位置の伸縮");
  OKBtn_->setEnabled(true);
  CancelBtn_->setEnabled(true);
  const int stored = context_.Core.Env().StretchMode;
  // A stored mode outside 0 … 4 falls back to radial; for example, 7 gives StretchRadial.
  mode_ = stored >= 0 && stored < kModeCount ? stored : StretchRadial;
  ShowMode(mode_);
  lastPosition_ = NeutralPosition(mode_);
  // The neutral position maps to factor 1.0 for the stretch modes and 0.0 for rotation.
  lastFactor_ = lastPosition_ / 100.0;
  // When this moves the bar, the stretch follows at once (to the remembered
  // positions themselves, as the neutral position changes nothing).
  TrackBar1_->setValue(lastPosition_);
}

// accept, reject and the close button all end up here; the isVisible check runs FormClose only
// while the dialog is still up.
void TStretchDlg::done(int result) {
  if (isVisible()) FormClose();
  QDialog::done(result);
}

void TStretchDlg::FormClose() {
  SaveFormPos(context_.Core.Ini(), kPositionPrefix, this);
  context_.Core.Env().StretchMode = mode_;
}

void TStretchDlg::ShowMode(int mode) {
  // at() throws for a mode outside 0 … 4; every caller has already range-checked it or reset it to
  // a valid mode.
  QRadioButton* button = modeButtons_.at(static_cast<size_t>(mode));
  const QSignalBlocker quiet(button);
  button->setChecked(true);
}

void TStretchDlg::TrackBar1Change() {
  // The remembered positions belong to the document the dialog was opened for.
  TStageData* doc = context_.Core.CurrentDoc();
  // This also covers the case where no document is open at all.
  if (!doc || doc != doc_) return;
  const int position = TrackBar1_->value();
  // For example, position -150 gives factor -1.5.
  const double factor = position / 100.0;
  // Only an accepted stretch updates lastPosition_ and lastFactor_, so they always name a position
  // the page can hold.
  if (Stretch(*doc, mode_, factor)) {
    lastPosition_ = position;
    lastFactor_ = factor;
    if (OnStretched) OnStretched();
    return;
  }
  // Back to where the stretch last held; that position is computed once more, so
  // the page shows it again.
  TrackBar1_->setValue(lastPosition_);
}

void TStretchDlg::SetBtnXClick(int tag) {
  // A tag outside 0 … 4 is ignored.
  if (tag < 0 || tag >= kPresetCount) return;
  TrackBar1_->setValue(kPresets[tag]);
  // setValue emits nothing when the bar is already at the preset, so this call makes sure the
  // stretch is still applied. For example, the "1" button pressed with the bar at 100 re-stretches
  // to factor 1.0.
  TrackBar1Change();
}

void TStretchDlg::RadioGroup1Click(int mode) {
  if (mode < 0 || mode >= kModeCount) return;
  mode_ = mode;
  ShowMode(mode);
  // Every mode switch starts over from neutral; for example, horizontal at 150 switched to
  // rotation puts the bar at 0.
  TrackBar1_->setValue(NeutralPosition(mode));
  TrackBar1Change();
}

}  // namespace lumaplot
