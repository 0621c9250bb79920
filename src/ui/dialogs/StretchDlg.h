#pragma once
// TStretchDlg ("灯体位置の伸縮"): spreads, narrows or turns the selection of the
// current document live while the user drags its bar (-200 … +200, the factor in
// hundredths; a quarter turn per 100 when turning). Five buttons set the bar to
// -2, -1, 0, 1, 2; the mode ("方向") is radial, diagonal, horizontal, vertical or
// rotation. A position the stretch refuses (an object would leave the page) puts
// the bar back at the last position it accepted.
//
// The caller remembers every object's position in `BaseX`, `BaseY` first, since
// every position of the bar is computed from those (model/Stretch.h), and decides
// after the dialog whether the result stays. The mode and the dialog's place are
// kept in the settings when it closes.
//
// Created once and reused. GUI thread only.
#include <QDialog>

#include <array>
#include <functional>

#include "model/StageData.h"
#include "model/Stretch.h"
#include "ui/dialogs/DialogContext.h"

class QPushButton;
class QRadioButton;
class QSlider;

namespace lumaplot {

class TStretchDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kModeCount = 5;
  static constexpr int kPresetCount = 5;

  TStretchDlg(const TDialogContext& context, QWidget* parent);

  // FormShow (the mode from the settings, the bar at its neutral position for that
  // mode), then the dialog runs modally over `doc`, which must stay open meanwhile.
  // The bar changes nothing while `doc` is not the current document.
  int ShowModal(TStageData& doc);
  void done(int result) override;

  // The bar moved (by the user or the code): the selection is stretched to it.
  void TrackBar1Change();
  // A preset button (tag 0 … 4): the bar to -200, -100, 0, 100 or 200.
  void SetBtnXClick(int tag);
  // Another mode: the bar to its neutral position (0 for rotation, else 100).
  void RadioGroup1Click(int mode);

  // Runs after every change of the positions, so the owner can paint the page
  // anew: erasing the objects at their old places takes the grid, the picture and
  // whatever lay below them along.
  std::function<void()> OnStretched;

  int Mode() const { return mode_; }
  // The last bar position the stretch accepted, and its factor.
  int LastPosition() const { return lastPosition_; }
  double LastFactor() const { return lastFactor_; }

  QSlider* TrackBar1() const { return TrackBar1_; }
  QPushButton* SetBtn(int tag) const { return SetBtns_.at(static_cast<size_t>(tag)); }
  QRadioButton* ModeButton(int mode) const { return modeButtons_.at(static_cast<size_t>(mode)); }
  QPushButton* OKBtn() const { return OKBtn_; }
  QPushButton* CancelBtn() const { return CancelBtn_; }

 private:
  void FormShow();
  void FormClose();
  void ShowMode(int mode);
  static int NeutralPosition(int mode) { return mode == StretchRotate ? 0 : 100; }

  const TDialogContext& context_;
  TStageData* doc_ = nullptr;
  int mode_ = StretchRadial;
  int lastPosition_ = 100;
  double lastFactor_ = 1.0;
  QSlider* TrackBar1_;
  std::array<QPushButton*, kPresetCount> SetBtns_{};
  std::array<QRadioButton*, kModeCount> modeButtons_{};
  QPushButton* OKBtn_;
  QPushButton* CancelBtn_;
};

}  // namespace lumaplot
