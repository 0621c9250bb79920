/*
 * The dialog that adds a grid of lights at once. ShowModal fills the type list from the caller's
 * names and the channel list for the current channel form, preselects a type and channel, and runs
 * the dialog. Every field change reruns OkActionUpdate, which enables OK only for a complete,
 * valid combination. OkActionExecute checks again, copies the fields into the public results
 * (TypeIndex, ChIndex, counts, intervals and directions) and accepts.
 */
#include "ui/dialogs/MulLayDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppCore.h"
#include "model/StageData.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/qt/ChannelLists.h"
#include "ui/qt/NumberEdit.h"
#include "ui/qt/Prompts.h"
#include "util/ChannelText.h"

namespace lumaplot {
namespace {

// An entry's index in the list is the direction value that Dir1, Dir2 and DirectionsCross receive.
constexpr const char* kDirections = "左→右|右→左|上→下|下→上";

QComboBox* NewDirectionList(const char* name) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->addItems(QString::fromUtf8(kDirections).split('|'));
  return combo;
}

// An integer read from a field, 0 when it is not one.
int FieldValue(const NumberEdit* edit) {
  // Non-numeric or empty text gives 0; a count of 0 keeps OK disabled, while an interval of 0 is
  // allowed by its range.
  bool ok = false;
  const int value = edit->Text().trimmed().toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

TMulLayDlg::TMulLayDlg(const TDialogContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      LightCombo_(new QComboBox),
      ChCombo_(new QComboBox),
      ColCntEdit_(NewNumberEdit("ColCntEdit", 1, 100, 3)),
      RowCntEdit_(NewNumberEdit("RowCntEdit", 1, 100, 3)),
      ColIntEdit_(NewNumberEdit("ColIntEdit", 0, 1000, 4)),
      RowIntEdit_(NewNumberEdit("RowIntEdit", 0, 1000, 4)),
      DirComboBox1_(NewDirectionList("DirComboBox1")),
      DirComboBox2_(NewDirectionList("DirComboBox2")),
      OkAction_(new QAction("OK", this)),
      OKBtn_(new QPushButton("OK")),
      CancelBtn_(new QPushButton("キャンセル")) {
  setObjectName("MulLayDlg");
  setWindowTitle("灯体の一括追加");

  LightCombo_->setObjectName("LightCombo");
  LightCombo_->setToolTip("灯体の種類");
  LightCombo_->setStatusTip("追加する灯体の種類");
  LightCombo_->setMinimumWidth(180);
  ChCombo_->setObjectName("ChCombo");
  ChCombo_->setToolTip("トップチャンネル");
  ChCombo_->setEditable(true);
  ChCombo_->setInsertPolicy(QComboBox::NoInsert);
  ChCombo_->setMaxVisibleItems(16);

  // FormCreate's values; later showings keep what the user left.
  DirComboBox1_->setCurrentIndex(FillLeftToRight);
  DirComboBox2_->setCurrentIndex(FillTopToBottom);
  ColCntEdit_->SetUpDownValue(4);
  RowCntEdit_->SetUpDownValue(4);
  ColIntEdit_->SetUpDownValue(100);
  RowIntEdit_->SetUpDownValue(100);

  OkAction_->setObjectName("OkAction");
  connect(OkAction_, &QAction::triggered, this, [this] { OkActionExecute(); });
  // Keeps the button's enabled state in step with the action's, whichever of them changes it.
  connect(OkAction_, &QAction::changed, this,
          [this] { OKBtn_->setEnabled(OkAction_->isEnabled()); });
  OKBtn_->setObjectName("OKBtn");
  OKBtn_->setDefault(true);
  // The button goes through the action, so OK always passes through OkActionExecute, which checks
  // the fields again.
  connect(OKBtn_, &QPushButton::clicked, OkAction_, &QAction::trigger);
  CancelBtn_->setObjectName("CancelBtn");
  connect(CancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

  // Every change may change whether OK is allowed.
  const auto update = [this] { OkActionUpdate(); };
  for (QComboBox* combo : {LightCombo_, ChCombo_, DirComboBox1_, DirComboBox2_}) {
    connect(combo, &QComboBox::currentIndexChanged, this, update);
  }
  // Typing in the editable channel field changes only its text, not the selected row, so the text
  // needs its own connection.
  connect(ChCombo_, &QComboBox::editTextChanged, this, update);
  for (NumberEdit* edit : {ColCntEdit_, RowCntEdit_, ColIntEdit_, RowIntEdit_}) {
    connect(edit->Edit(), &QLineEdit::textChanged, this, update);
  }

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("灯体"), 0, 0);
  fields->addWidget(LightCombo_, 0, 1, 1, 3);
  fields->addWidget(new QLabel("先頭Ch."), 1, 0);
  fields->addWidget(ChCombo_, 1, 1);
  fields->addWidget(new QLabel("台数"), 2, 1, Qt::AlignCenter);
  fields->addWidget(new QLabel("間隔"), 2, 2, Qt::AlignCenter);
  fields->addWidget(new QLabel("横"), 3, 0);
  fields->addWidget(ColCntEdit_, 3, 1);
  fields->addWidget(ColIntEdit_, 3, 2);
  fields->addWidget(new QLabel("縦"), 4, 0);
  fields->addWidget(RowCntEdit_, 4, 1);
  fields->addWidget(RowIntEdit_, 4, 2);
  fields->addWidget(new QLabel("方向1"), 5, 0);
  fields->addWidget(DirComboBox1_, 5, 1);
  fields->addWidget(new QLabel("方向2"), 6, 0);
  fields->addWidget(DirComboBox2_, 6, 1);
  fields->setColumnStretch(3, 1);

  auto* buttons = ButtonRow({OKBtn_, CancelBtn_});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Sets OK's initial state before the lists are filled; FormShow updates it again.
  OkActionUpdate();
}

NumberEdit* TMulLayDlg::NewNumberEdit(const char* name, int minimum, int maximum, int digits) {
  auto* edit = NewNumberField(name, minimum, maximum, digits, context_.Prompts, "警告");
  TakeDigitsOnly(edit->Edit());
  return edit;
}

int TMulLayDlg::ShowModal(const QStringList& typeNames, int typeIndex, int channel) {
  FormShow(typeNames, typeIndex, channel);
  return exec();
}

void TMulLayDlg::FormShow(const QStringList& typeNames, int typeIndex, int channel) {
  // Restored by hand at the end, so this function must not return early.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LightCombo_->clear();
  LightCombo_->addItems(typeNames);
  // A type index beyond the names leaves no type selected, which keeps OK disabled.
  LightCombo_->setCurrentIndex(typeIndex < typeNames.size() ? typeIndex : -1);
  // 4096 names are only made again when the channel form changed.
  const bool letterForm = context_.Core.Env().DmxChMode == 0;
  const QString first = QString::fromStdString(ChannelName(0, letterForm));
  // The first name shows which channel form the list holds; only when it differs from the current
  // form is the list rebuilt.
  if (ChCombo_->count() == 0 || ChCombo_->itemText(0) != first) {
    ChCombo_->clear();
    ChCombo_->addItems(ChannelNames(letterForm));
  }
  // A channel outside the list leaves no row selected.
  ChCombo_->setCurrentIndex(channel >= 0 && channel < ChCombo_->count() ? channel : -1);
  OkActionUpdate();
  QApplication::restoreOverrideCursor();
}

int TMulLayDlg::ChosenChannel() const {
  const int typed = ParseChannelName(ChCombo_->currentText().toStdString(), kStageChannels);
  // Typed text that names a channel wins; otherwise the selected row is used, and -1 when none is
  // selected keeps OK disabled.
  return typed >= 0 ? typed : ChCombo_->currentIndex();
}

bool TMulLayDlg::OkActionUpdate() {
  const bool fieldsValid = ColCntEdit_->UpDownTextValid() && RowCntEdit_->UpDownTextValid() &&
                           ColIntEdit_->UpDownTextValid() && RowIntEdit_->UpDownTextValid();
  const bool enabled =
      LightCombo_->currentIndex() >= 0 && ChosenChannel() >= 0 &&
      DirectionsCross(DirComboBox1_->currentIndex(), DirComboBox2_->currentIndex()) &&
      fieldsValid && FieldValue(ColCntEdit_) * FieldValue(RowCntEdit_) != 0;
  OkAction_->setEnabled(enabled);
  OKBtn_->setEnabled(enabled);
  return enabled;
}

void TMulLayDlg::OkActionExecute() {
  // The same checks as the button's enabled state, so a trigger that bypasses the button cannot
  // accept bad fields.
  if (!OkActionUpdate()) return;
  TypeIndex = LightCombo_->currentIndex();
  ChIndex = ChosenChannel();
  ColCnt = FieldValue(ColCntEdit_);
  RowCnt = FieldValue(RowCntEdit_);
  ColInt = FieldValue(ColIntEdit_);
  RowInt = FieldValue(RowIntEdit_);
  Dir1 = DirComboBox1_->currentIndex();
  Dir2 = DirComboBox2_->currentIndex();
  accept();
}

}  // namespace lumaplot
