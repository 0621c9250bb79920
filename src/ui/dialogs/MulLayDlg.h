#pragma once
// TMulLayDlg ("灯体の一括追加"): the parameters of a rectangular block of lights of
// one type added at once: columns and rows, their spacings, the two fill directions,
// the type and the start channel of the first light. The main window's batch-add
// command lays the block out (model/BatchAdd.h) after OK.
//
// The caller passes the main window's type list and start channel to ShowModal; the
// dialog copies the list and refills its own channel list only when the channel form
// changed. OK is enabled while a type and a start channel are chosen, the directions
// cross and every number field holds a number within its range. OK stores the
// results in the public fields.
//
// Created once and reused: every other field keeps what the last showing left in
// it. GUI thread only.
#include <QDialog>
#include <QStringList>

#include <array>

#include "model/BatchAdd.h"
#include "ui/dialogs/DialogContext.h"

class QAction;
class QComboBox;
class QPushButton;

namespace lumaplot {

class NumberEdit;

class TMulLayDlg : public QDialog {
  Q_OBJECT

 public:
  TMulLayDlg(const TDialogContext& context, QWidget* parent);

  // Fills the type list with `typeNames` (selecting `typeIndex`), selects `channel`
  // in the start channel list and runs the dialog modally.
  int ShowModal(const QStringList& typeNames, int typeIndex, int channel);

  // --- The results of the last OK ---
  int TypeIndex = -1;  // into the type list given to ShowModal
  int ChIndex = -1;    // start channel of the first light, 0-based
  int ColCnt = 4;
  int RowCnt = 4;
  int ColInt = 100;
  int RowInt = 100;
  int Dir1 = FillLeftToRight;
  int Dir2 = FillTopToBottom;
  TBatchLayout Layout() const { return {ColCnt, RowCnt, ColInt, RowInt, Dir1, Dir2}; }

  // Whether OK may be pressed now (the OK action follows it).
  bool OkActionUpdate();
  // Stores the results; then the dialog ends with OK.
  void OkActionExecute();

  QComboBox* LightCombo() const { return LightCombo_; }
  QComboBox* ChCombo() const { return ChCombo_; }
  NumberEdit* ColCntEdit() const { return ColCntEdit_; }
  NumberEdit* RowCntEdit() const { return RowCntEdit_; }
  NumberEdit* ColIntEdit() const { return ColIntEdit_; }
  NumberEdit* RowIntEdit() const { return RowIntEdit_; }
  QComboBox* DirComboBox1() const { return DirComboBox1_; }
  QComboBox* DirComboBox2() const { return DirComboBox2_; }
  QAction* OkAction() const { return OkAction_; }
  QPushButton* OKBtn() const { return OKBtn_; }
  QPushButton* CancelBtn() const { return CancelBtn_; }

 private:
  void FormShow(const QStringList& typeNames, int typeIndex, int channel);
  NumberEdit* NewNumberEdit(const char* name, int minimum, int maximum, int digits);
  // The start channel the list shows: a channel typed in, else the chosen entry.
  int ChosenChannel() const;

  const TDialogContext& context_;
  QComboBox* LightCombo_;
  QComboBox* ChCombo_;
  NumberEdit* ColCntEdit_;
  NumberEdit* RowCntEdit_;
  NumberEdit* ColIntEdit_;
  NumberEdit* RowIntEdit_;
  QComboBox* DirComboBox1_;
  QComboBox* DirComboBox2_;
  QAction* OkAction_;
  QPushButton* OKBtn_;
  QPushButton* CancelBtn_;
};

}  // namespace lumaplot
