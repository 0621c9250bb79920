/*
 * Edits the fixture type library in a dialog. EditItem is a working copy of the type shown in the
 * fields: selecting a name copies that library type into it, each field's change handler writes
 * back into it, and the preview paints it. 変更 writes it over the selected entry, 追加 appends it
 * under a new name, and 削除 removes the selected entry; these change only the library in memory and
 * set libChanged_. The library is written to its file when the dialog closes, and a failed write
 * leaves Unwritten set, so a later close or WritePending tries again. gridChannels_ records how
 * many grid rows stand for real channels; the role radios and the channel count handler rely on
 * it.
 */
#include "ui/dialogs/LibraryDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/AppCore.h"
#include "model/LightLib.h"
#include "model/ObjectDrawing.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/qt/ChannelLists.h"
#include "ui/qt/ColorConvert.h"
#include "ui/qt/NumberEdit.h"
#include "ui/qt/Prompts.h"
#include "ui/qt/QtCanvas.h"
#include "ui/qt/WindowState.h"
#include "util/IniFile.h"

namespace lumaplot {
namespace {

// Ini key prefix under which the window position is loaded and saved.
constexpr char kPosPrefix[] = "LibraryDlg";
// The default place passed to LoadFormPos is the parent's position plus this offset on both axes.
constexpr int kDefaultOffset = 100;  // from the main window's corner
constexpr int kListWidth = 170;
// Scaled in CreateControls by the screen's DPI.
constexpr int kChannelColumnWidth = 30;  // at 96 dots per inch
// RGB grey used for the preview light.
constexpr int kSilver = 0xC0C0C0;
constexpr int kNoneItem = 9;  // the radio item of role 0

// Uses the string_view's length, so the text need not end in a NUL.
QString Qt8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Radio item i (0..8) stands for role i + 1, item 9 for role 0.
int RoleItem(int role) { return role >= RoleRed && role <= RoleBrightness ? role - 1 : kNoneItem; }
// The inverse of RoleItem: item 3 gives role 4, and any item outside 0 to 8, including 9 and -1,
// gives RoleNone.
int ItemRole(int item) { return item >= 0 && item < kNoneItem ? item + 1 : RoleNone; }

// The width allows one digit more than the limit: 3 digits give 22 + 10 * 4 = 62 pixels. Range
// warnings are shown with no caption.
NumberEdit* MakeNumberEdit(const char* name, int minimum, int maximum, int digits,
                           TPrompts& prompts, QWidget* parent) {
  auto* edit = NewNumberField(name, minimum, maximum, digits, prompts, {}, parent);
  TakeDigitsOnly(edit->Edit());
  edit->setFixedWidth(22 + 10 * (digits + 1));
  return edit;
}

// Both the default and the auto-default flags are cleared, so no library button is pressed by
// Enter.
QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Enter in a field must not press a button that changes the library.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

// The preview paint box: what LtPaintBoxPaint draws.
class TLibraryDlg::TPreview : public QWidget {
 public:
  // The box is a fixed square, and each paint draws an image made at the box's size from the
  // corner, so it is marked opaque and Qt does not clear it first.
  TPreview(TLibraryDlg& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setObjectName("LtPaintBox");
    setFixedSize(kPreviewSize, kPreviewSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The dialog paints it, so the preview always shows the current EditItem.
    dialog_.LtPaintBoxPaint(painter, size());
  }

 private:
  TLibraryDlg& dialog_;
};

// The library, the ini file and the prompts are held by reference and must outlive the dialog.
TLibraryDlg::TLibraryDlg(TLightLib& library, IniFile& ini, TPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      EditItem(DefaultLibItem()),
      library_(library),
      ini_(ini),
      prompts_(prompts) {
  setObjectName("LibraryDlg");
  setWindowTitle("ライブラリ編集");
  // Until a type is selected the working type is the built-in default; its name is
  // not offered for a new type.
  EditItem.Name.clear();
  // The controls are built once here; their contents are filled on each show.
  CreateControls();
}

TLibraryDlg::TLibraryDlg(const TDialogContext& context, QWidget* parent)
    : TLibraryDlg(context.Core.Library(), context.Core.Ini(), context.Prompts, parent) {}

TLibraryDlg::~TLibraryDlg() = default;

void TLibraryDlg::CreateControls() {
  HeaderControl1_ = new QLabel("灯体名", this);
  HeaderControl1_->setObjectName("HeaderControl1");
  HeaderControl1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  HeaderControl1_->setContentsMargins(4, 1, 4, 1);
  LibListBox_ = new QListWidget(this);
  LibListBox_->setObjectName("LibListBox");
  LibListBox_->setFixedWidth(kListWidth);
  LibListBox_->setSelectionMode(QAbstractItemView::SingleSelection);
  // currentRowChanged covers keyboard and program changes, and itemClicked covers a click on the
  // row already current. That click reloads the type from the library, dropping edits not yet
  // stored with 変更.
  connect(LibListBox_, &QListWidget::currentRowChanged, this, [this] { LibListBoxClick(); });
  connect(LibListBox_, &QListWidget::itemClicked, this, [this] { LibListBoxClick(); });

  LtPaintBox_ = new TPreview(*this, this);

  NameEdit_ = new QLineEdit(this);
  NameEdit_->setObjectName("NameEdit");
  // Caps the name at the longest a type name may be.
  NameEdit_->setMaxLength(kMaxTypeNameLength);
  connect(NameEdit_, &QLineEdit::textChanged, this, [this] { NameEditChange(); });

  ShapeCombo_ = new QComboBox(this);
  ShapeCombo_->setObjectName("ShapeCombo");
  // The combo's index is stored directly as the shape, so the items must stay in the order of the
  // values Circle to BarGraph.
  ShapeCombo_->addItems(QString("円|四角形|八角形|バーグラフ").split('|'));
  connect(ShapeCombo_, &QComboBox::currentIndexChanged, this, [this] { ShapeComboChange(); });

  // Sizes take up to three digits and the channel count two; each is held to its range.
  SizeXEdit_ = MakeNumberEdit("SizeXEdit", kMinTypeSize, kMaxTypeSize, 3, prompts_, this);
  SizeYEdit_ = MakeNumberEdit("SizeYEdit", kMinTypeSize, kMaxTypeSize, 3, prompts_, this);
  ChnEdit_ = MakeNumberEdit("ChnEdit", 0, kMaxChannels, 2, prompts_, this);
  // Connected after the field's own handler, so the position is taken first.
  connect(SizeXEdit_->Edit(), &QLineEdit::textChanged, this, [this] { SizeXEditChange(); });
  connect(SizeYEdit_->Edit(), &QLineEdit::textChanged, this, [this] { SizeYEditChange(); });
  connect(ChnEdit_->Edit(), &QLineEdit::textChanged, this, [this] { ChnEditChange(); });

  FrmColCheckBox_ = new QCheckBox("輪郭色", this);
  FrmColCheckBox_->setObjectName("FrmColCheckBox");
  // clicked fires only on user action, not on setChecked, so ShowEditItem can set these boxes
  // without changing EditItem.
  connect(FrmColCheckBox_, &QCheckBox::clicked, this, [this] { FrmColCheckBoxClick(); });
  ColPanel_ = new QFrame(this);
  ColPanel_->setObjectName("ColPanel");
  ColPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ColPanel_->setAutoFillBackground(true);
  ColPanel_->setFixedSize(40, 22);
  RefColBtn_ = MakeButton("RefColBtn", "...", this);
  RefColBtn_->setFixedWidth(28);
  connect(RefColBtn_, &QPushButton::clicked, this, [this] { RefColBtnClick(); });

  CInvertCheckBox_ = new QCheckBox("カラー反転", this);
  CInvertCheckBox_->setObjectName("CInvertCheckBox");
  connect(CInvertCheckBox_, &QCheckBox::clicked, this, [this] { CInvertCheckBoxClick(); });
  BInvertCheckBox_ = new QCheckBox("ブライトネス反転", this);
  BInvertCheckBox_->setObjectName("BInvertCheckBox");
  connect(BInvertCheckBox_, &QCheckBox::clicked, this, [this] { BInvertCheckBoxClick(); });

  auto* roles = new QGroupBox("チャンネル属性", this);
  // Starts with one row; FillGrid sets the row count for each type.
  ChDefGrid_ = new QTableWidget(1, 2, roles);
  ChDefGrid_->setObjectName("ChDefGrid");
  ChDefGrid_->setHorizontalHeaderLabels({"Ch.", "属性"});
  ChDefGrid_->verticalHeader()->hide();
  ChDefGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ChDefGrid_->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
  ChDefGrid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  ChDefGrid_->horizontalHeader()->setStretchLastSection(true);
  // Without a screen, 96 DPI is assumed; at 120 DPI the channel column is 30 * 1.25 = 37 pixels.
  const double dpiScale = (screen() ? screen()->logicalDotsPerInchX() : 96.0) / 96.0;
  ChDefGrid_->setColumnWidth(0, static_cast<int>(kChannelColumnWidth * dpiScale));
  ChDefGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  ChDefGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are not edited; roles change only through the radio buttons.
  ChDefGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ChDefGrid_->setMinimumSize(140, 8 * kGridRowHeight);
  // This also fires when FillGrid moves the current cell, which shows that row's role.
  connect(ChDefGrid_, &QTableWidget::currentCellChanged, this, [this] { ChDefGridClick(); });

  ChAtrRadioGrp_ = new QWidget(roles);
  ChAtrRadioGrp_->setObjectName("ChAtrRadioGrp");
  ChAtrButtons_ = new QButtonGroup(ChAtrRadioGrp_);
  auto* radioLayout = new QVBoxLayout(ChAtrRadioGrp_);
  radioLayout->setContentsMargins(0, 0, 0, 0);
  radioLayout->setSpacing(2);
  // The index of each entry is its radio item: 0 to 8 map to roles 1 to 9, and 9 to None, as
  // ItemRole expects.
  const char* const kItems[] = {"Red",  "Green", "Blue",   "Yellow",     "Magenta",
                                "Cyan", "White", "Dimmer", "Brightness", "None"};
  for (int i = 0; i < static_cast<int>(std::size(kItems)); ++i) {
    auto* radio = new QRadioButton(kItems[i], ChAtrRadioGrp_);
    radio->setObjectName(QString("ChAtrRadio%1").arg(i));
    // The button's id is its item index, which idClicked passes on and RoleItem looks up.
    ChAtrButtons_->addButton(radio, i);
    radioLayout->addWidget(radio);
  }
  radioLayout->addStretch(1);
  // idClicked fires only on user clicks, so ShowRole's setChecked never writes a role.
  connect(ChAtrButtons_, &QButtonGroup::idClicked, this,
          [this](int item) { ChAtrRadioGrpClick(item); });
  auto* rolesLayout = new QHBoxLayout(roles);
  rolesLayout->addWidget(ChDefGrid_, 1);
  rolesLayout->addWidget(ChAtrRadioGrp_);

  UpdateBtn_ = MakeButton("UpdateBtn", "変更", this);
  AddBtn_ = MakeButton("AddBtn", "追加", this);
  DeleteBtn_ = MakeButton("DeleteBtn", "削除", this);
  CloseBtn_ = MakeButton("CloseBtn", "閉じる", this);
  connect(UpdateBtn_, &QPushButton::clicked, this, [this] { UpdateBtnClick(); });
  connect(AddBtn_, &QPushButton::clicked, this, [this] { AddBtnClick(); });
  connect(DeleteBtn_, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
  // Close rejects; done() then saves the position and writes the library when needed.
  connect(CloseBtn_, &QPushButton::clicked, this, &QDialog::reject);

  // Layout: the list on the left; the preview and the fields beside it; the roles
  // below them; the buttons at the bottom.
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(6);
  fields->setVerticalSpacing(6);
  int row = 0;
  fields->addWidget(new QLabel("名称", this), row, 0);
  fields->addWidget(NameEdit_, row++, 1);
  fields->addWidget(new QLabel("形状", this), row, 0);
  fields->addWidget(ShapeCombo_, row++, 1);
  auto* sizes = new QHBoxLayout;
  sizes->addWidget(SizeXEdit_);
  sizes->addWidget(new QLabel("×", this));
  sizes->addWidget(SizeYEdit_);
  sizes->addStretch(1);
  fields->addWidget(new QLabel("サイズ", this), row, 0);
  fields->addLayout(sizes, row++, 1);
  auto* colour = new QHBoxLayout;
  colour->addWidget(FrmColCheckBox_);
  colour->addWidget(ColPanel_);
  colour->addWidget(RefColBtn_);
  colour->addStretch(1);
  fields->addLayout(colour, row++, 0, 1, 2);
  auto* channels = new QHBoxLayout;
  channels->addWidget(ChnEdit_);
  channels->addStretch(1);
  fields->addWidget(new QLabel("ch.数", this), row, 0);
  fields->addLayout(channels, row++, 1);
  fields->addWidget(CInvertCheckBox_, row++, 0, 1, 2);
  fields->addWidget(BInvertCheckBox_, row++, 0, 1, 2);
  fields->setRowStretch(row, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(LtPaintBox_, 0, Qt::AlignTop);
  top->addLayout(fields, 1);

  auto* buttons = ButtonRow({UpdateBtn_, AddBtn_, DeleteBtn_, CloseBtn_});

  auto* right = new QVBoxLayout;
  right->addLayout(top);
  right->addWidget(roles, 1);
  right->addLayout(buttons);

  auto* left = new QVBoxLayout;
  left->setSpacing(0);
  left->addWidget(HeaderControl1_);
  left->addWidget(LibListBox_, 1);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right, 1);
}

void TLibraryDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window restored from the task bar is shown again by the system; what the user
  // edits must survive that.
  if (!event->spontaneous()) FormShow();
}

void TLibraryDlg::FormShow() {
  // Without a parent, the default place is 100 pixels from the screen's origin.
  const QPoint corner = parentWidget() ? parentWidget()->pos() : QPoint();
  LoadFormPos(ini_, kPosPrefix, this, corner.x() + kDefaultOffset, corner.y() + kDefaultOffset,
              width(), height());
  // The list is rebuilt from the library, sorted, on each show; when it has entries, its first
  // type is loaded into EditItem.
  LibListBox_->clear();
  LibListBox_->addItems(SortedTypeNames(library_));
  LibListBox_->setCurrentRow(LibListBox_->count() > 0 ? 0 : -1);
  // Only this flag is reset; Unwritten is kept, so a write that failed before is tried again on
  // this close.
  libChanged_ = false;
  if (LibListBox_->count() > 0) {
    LibListBoxClick();
  } else {
    // No type to select: the fields show the working type, which 追加 appends.
    ShowEditItem();
  }
  LibListBox_->setFocus();
}

// The position is saved first, and the library is written only after QDialog::done has hidden the
// dialog, so any error box appears without it.
void TLibraryDlg::done(int result) {
  SaveFormPos(ini_, kPosPrefix, this);
  QDialog::done(result);
  FormClose();
}

void TLibraryDlg::FormClose() {
  // Writes when this session changed the library or an earlier write failed.
  if (libChanged_ || library_.Unwritten) WriteLibrary(true);
}

// True when nothing is pending or the write succeeds; no retry hint is shown, since retryLater is
// false.
bool TLibraryDlg::WritePending() { return !library_.Unwritten || WriteLibrary(false); }

// Unwritten becomes the inverse of the save result. On failure the error names the file and the
// reason, and with retryLater it adds that closing again retries the save.
bool TLibraryDlg::WriteLibrary(bool retryLater) {
  std::string error;
  library_.Unwritten = !library_.SaveToFile(library_.FileName, &error);
  if (!library_.Unwritten) return true;
  // At the end of the program there is no later closing to point to; the caller
  // asks what to do instead.
  prompts_.Error("灯体ライブラリを保存できませんでした。\n" +
                     QString::fromStdString(library_.FileName) + "\n" +
                     QString::fromStdString(error) +
                     (retryLater ? QString("\n編集した内容は保存されるまで残ります。ライブラリ編集"
                                           "をもう一度閉じると保存し直します。")
                                 : QString()),
                 {});
  return false;
}

void TLibraryDlg::LibListBoxClick() {
  // Null when the list is empty or has no current row.
  const QListWidgetItem* selected = LibListBox_->currentItem();
  if (selected == nullptr) return;
  // When the name is not found, the fields are not refreshed and keep what they show.
  if (library_.IndexOfName(selected->text().toStdString(), &EditItem) < 0) return;
  ShowEditItem();
}

void TLibraryDlg::ShowEditItem() {
  // NameEditChange is called directly, so EditItem.Name and the 追加 button follow the new type
  // whether or not setText emits textChanged.
  NameEdit_->setText(Qt8(EditItem.Name));
  NameEditChange();
  // The shape is set before the sizes, because the size handlers copy width to height only when
  // EditItem.Shape is already Circle; an out-of-range shape leaves the combo as it was.
  if (EditItem.Shape >= Circle && EditItem.Shape <= BarGraph) {
    ShapeCombo_->setCurrentIndex(EditItem.Shape);
  }
  // As if typed: for a circle the height follows the width.
  SizeXEdit_->SetUpDownValue(EditItem.Width);
  SizeXEditChange();
  // For a circle stored as 20 by 30, SizeXEditChange has already made the height 20, so 20 is set
  // here too.
  SizeYEdit_->SetUpDownValue(EditItem.Height);
  SizeYEditChange();
  ShowFrameColor();
  // The box follows the colour: kNoColor means the type has no frame colour.
  FrmColCheckBox_->setChecked(EditItem.FrmColor != kNoColor);
  CInvertCheckBox_->setChecked((EditItem.ExAtr & kExAtrColorInvert) != 0);
  BInvertCheckBox_->setChecked((EditItem.ExAtr & kExAtrBrightnessInvert) != 0);
  // The grid is filled for this type below; no channel of it is taken away here.
  gridChannels_ = std::clamp(EditItem.Channels, 0, kMaxChannels);
  ChnEdit_->SetUpDownValue(EditItem.Channels);
  ChnEditChange();
  LtPaintBox_->update();
}

// Keeps at least one row: with zero channels the grid shows one blank row, gridChannels_ is 0 and
// the radios are disabled, so no role can be written.
void TLibraryDlg::FillGrid() {
  const int channels = std::clamp(EditItem.Channels, 0, kMaxChannels);
  gridChannels_ = channels;
  ChDefGrid_->setRowCount(std::max(channels, 1));
  for (int row = 1; row <= std::max(channels, 1); ++row) {
    const bool used = row <= channels;
    SetGridCell(row, 0, used ? QString::number(row) : QString());
    SetGridCell(row, 1,
                used ? Qt8(RoleWord(EditItem.ChAtr[static_cast<size_t>(row - 1)])) : QString());
  }
  ChAtrRadioGrp_->setEnabled(channels > 0);
  if (channels > 0) {
    // setCurrentCell emits only when the cell changes, so the first channel's role is shown
    // explicitly.
    ChDefGrid_->setCurrentCell(0, 0);
    ShowRole(EditItem.ChAtr[0]);
  }
}

void TLibraryDlg::SetGridCell(int row, int column, const QString& text) {
  // Rows are numbered from 1 here; items are created when missing, since setRowCount adds rows
  // without items.
  QTableWidgetItem* item = ChDefGrid_->item(row - 1, column);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    ChDefGrid_->setItem(row - 1, column, item);
  }
  item->setText(text);
}

// The 1-based channel of the current row, or 0 when no row is current or the row is the blank one
// shown for zero channels.
int TLibraryDlg::SelectedGridRow() const {
  const int row = ChDefGrid_->currentRow() + 1;
  return row >= 1 && row <= gridChannels_ ? row : 0;
}

void TLibraryDlg::ShowRole(int role) {
  // Any role outside Red to Brightness checks the None radio.
  if (QAbstractButton* button = ChAtrButtons_->button(RoleItem(role))) button->setChecked(true);
}

void TLibraryDlg::ShowFrameColor() {
  QPalette palette = ColPanel_->palette();
  // The panel's window colour shows the frame colour, so it needs autoFillBackground, which
  // CreateControls sets.
  palette.setColor(QPalette::Window, SwatchColor(EditItem.FrmColor, palette));
  ColPanel_->setPalette(palette);
  LtPaintBox_->update();
}

// Enabled only while the name is not in the library; an empty name is refused at the click
// instead.
void TLibraryDlg::UpdateAddBtn() { AddBtn_->setEnabled(library_.IndexOfName(EditItem.Name) < 0); }

void TLibraryDlg::NameEditChange() {
  // Stored as UTF-8 bytes, untrimmed.
  EditItem.Name = NameEdit_->text().toStdString();
  UpdateAddBtn();
}

void TLibraryDlg::ShapeComboChange() {
  const int index = ShapeCombo_->currentIndex();
  // -1, as when the combo is cleared, is ignored.
  if (index < Circle || index > BarGraph) return;
  EditItem.Shape = index;
  LtPaintBox_->update();
}

void TLibraryDlg::SizeXEditChange() {
  // When the text is not valid, EditItem keeps its last size.
  if (!SizeXEdit_->UpDownTextValid()) return;
  EditItem.Width = SizeXEdit_->Position();
  if (EditItem.Shape == Circle) {
    EditItem.Height = EditItem.Width;
    SizeYEdit_->SetUpDownValue(EditItem.Width);
  }
  LtPaintBox_->update();
}

void TLibraryDlg::SizeYEditChange() {
  if (!SizeYEdit_->UpDownTextValid()) return;
  EditItem.Height = SizeYEdit_->Position();
  if (EditItem.Shape == Circle) {
    EditItem.Width = EditItem.Height;
    SizeXEdit_->SetUpDownValue(EditItem.Height);
  }
  LtPaintBox_->update();
}

void TLibraryDlg::RefColBtnClick() {
  int32_t color = EditItem.FrmColor;
  // With no chooser set, or the choice cancelled, the colour stays as it was.
  if (!prompts_.ChooseColor || !prompts_.ChooseColor(color)) return;
  EditItem.FrmColor = color;
  FrmColCheckBox_->setChecked(EditItem.FrmColor != kNoColor);
  ShowFrameColor();
}

void TLibraryDlg::FrmColCheckBoxClick() {
  // Ticking keeps the colour held; a colour is chosen with the button.
  if (!FrmColCheckBox_->isChecked()) EditItem.FrmColor = kNoColor;
  ShowFrameColor();
}

void TLibraryDlg::CInvertCheckBoxClick() {
  // Only the colour invert bit changes; the other ExAtr bits are kept.
  EditItem.ExAtr = CInvertCheckBox_->isChecked() ? EditItem.ExAtr | kExAtrColorInvert
                                                 : EditItem.ExAtr & ~kExAtrColorInvert;
}

void TLibraryDlg::BInvertCheckBoxClick() {
  EditItem.ExAtr = BInvertCheckBox_->isChecked() ? EditItem.ExAtr | kExAtrBrightnessInvert
                                                 : EditItem.ExAtr & ~kExAtrBrightnessInvert;
}

void TLibraryDlg::ChnEditChange() {
  if (!ChnEdit_->UpDownTextValid()) return;
  const int channels = ChnEdit_->Position();
  // The rows that stood for channels before this change: if 6 were shown and the count drops to 4,
  // roles 5 and 6 become RoleNone.
  const int shown = gridChannels_;
  // The roles of the channels taken away are cleared, so a count raised again shows
  // them as None.
  for (int k = channels + 1; k <= shown; ++k) EditItem.ChAtr[static_cast<size_t>(k - 1)] = RoleNone;
  EditItem.Channels = channels;
  // The rows show what the type holds, so a row that comes back shows the role that
  // will be saved with it.
  FillGrid();
}

void TLibraryDlg::ChDefGridClick() {
  const int row = SelectedGridRow();
  // A row of 0 (no channel) leaves the radios as they are.
  if (row >= 1) ShowRole(EditItem.ChAtr[static_cast<size_t>(row - 1)]);
}

void TLibraryDlg::ChAtrRadioGrpClick(int item) {
  const int row = SelectedGridRow();
  if (row < 1) return;
  const int role = ItemRole(item);
  // Written to EditItem and to the grid cell, so the grid shows what 変更 or 追加 would store.
  EditItem.ChAtr[static_cast<size_t>(row - 1)] = role;
  SetGridCell(row, 1, Qt8(RoleWord(role)));
}

bool TLibraryDlg::RefuseEmptyName() {
  // A name of spaces only counts as empty.
  if (!NameEdit_->text().trimmed().isEmpty()) return false;
  prompts_.Warning("灯体名を入力してください", {});
  NameEdit_->setFocus();
  return true;
}

// Overwrites the selected entry, name included; the row is renamed in place and is not moved to
// its sorted place.
void TLibraryDlg::UpdateBtnClick() {
  QListWidgetItem* selected = LibListBox_->currentItem();
  if (selected == nullptr) return;
  const int index = library_.IndexOfName(selected->text().toStdString());
  if (index < 0 || RefuseEmptyName()) return;
  selected->setText(Qt8(EditItem.Name));
  // Changes the library in memory only; the file is written on close.
  library_.Items[index] = EditItem;
  libChanged_ = true;
  // The stored name now exists in the library, so 追加 turns off.
  UpdateAddBtn();
}

void TLibraryDlg::AddBtnClick() {
  // Refuses a name already in the library, or an empty one, before checking the count.
  if (library_.IndexOfName(EditItem.Name) >= 0 || RefuseEmptyName()) return;
  if (library_.Items.IsFull()) {
    prompts_.Warning(QString("灯体ライブラリに登録できるのは%1種類までです。\n"
                             "追加するには、使っていない灯体を削除してください。")
                         .arg(kMaxLibItems),
                     {});
    return;
  }
  // If Add returns null, the list is left untouched.
  if (library_.Items.Add(EditItem) == nullptr) return;
  // Into the list at its sorted place, after the names that sort equal.
  int row = 0;
  // Names already in the list are compared without case: adding "b" to "a", "B", "c" passes "a"
  // and "B" (equal counts as passed) and stops at "c", giving row 2.
  while (row < LibListBox_->count() &&
         CompareNamesNoCase(LibListBox_->item(row)->text().toStdString(), EditItem.Name) <= 0) {
    ++row;
  }
  LibListBox_->insertItem(row, Qt8(EditItem.Name));
  // The row change loads the new entry from the library, which equals EditItem.
  LibListBox_->setCurrentRow(row);
  libChanged_ = true;
  UpdateAddBtn();
}

void TLibraryDlg::DeleteBtnClick() {
  const QListWidgetItem* selected = LibListBox_->currentItem();
  if (selected == nullptr) return;
  const QString name = selected->text();
  const int index = library_.IndexOfName(name.toStdString());
  if (index < 0) return;
  // With no YesNo callback set, nothing is deleted.
  if (!prompts_.YesNo || !prompts_.YesNo(name + " 削除してもいいですか", "確認")) return;
  const int row = LibListBox_->currentRow();
  library_.Items.Delete(index);
  libChanged_ = true;
  {
    // The row goes; the entry taking its place is selected and shown below.
    const QSignalBlocker quiet(LibListBox_);
    delete LibListBox_->takeItem(row);
    // The same row, or the last when the last was deleted: from 5 rows, deleting row 4 selects row
    // 3. With an empty list this is -1, and the fields keep the deleted type.
    SelectListName(std::min(row, LibListBox_->count() - 1));
  }
  LibListBoxClick();
  UpdateAddBtn();
}

void TLibraryDlg::SelectListName(int row) { LibListBox_->setCurrentRow(row); }

void TLibraryDlg::LtPaintBoxPaint(QPainter& painter, QSize size) {
  // A fresh black canvas the size of the box on each paint.
  QtCanvas canvas(size, 0x000000);
  // A temporary light built from EditItem, drawn, then freed with FreeCell, so NewCell and
  // FreeCell must stay paired.
  TLightCell* light = NewCell();
  light->Kind = KindLight;
  light->Fixture = EditItem;
  light->Width = EditItem.Width;
  light->Height = EditItem.Height;
  light->Angle = 0;
  light->Color = kSilver;
  // Centred in the box: were the box 120 wide, a type 40 wide gets X1 = 40.
  light->X1 = (size.width() - EditItem.Width) / 2;
  light->Y1 = (size.height() - EditItem.Height) / 2;
  light->SetNeedsDraw();
  // The canvas is local, so preview_ points at it only for the DrawObject call and is cleared
  // before returning.
  preview_.Canvas = &canvas;
  DrawObject(preview_, light, true);
  preview_.Canvas = nullptr;
  FreeCell(light);
  painter.drawImage(0, 0, canvas.Image());
}

}  // namespace lumaplot
