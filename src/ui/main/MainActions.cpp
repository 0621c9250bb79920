/*
 * Holds the whole command set of the main window as constant tables, checked at compile time. One
 * action table gives each command its id, name, caption, group, shortcut, hint, icon, enabling
 * rule, check rule and handler. Menu entry lists then refer to those commands by id to lay out the
 * menu bar, the tab pop-up, the three tool bars and the canvas pop-up. The accessor functions at
 * the end hand out spans over these arrays. The arrays are static, so a span stays valid for the
 * whole run.
 */
#include "ui/main/MainActions.h"

#include "ui/main/commands/ArrangeCommands.h"
#include "ui/main/commands/CommandRules.h"
#include "ui/main/commands/EditCommands.h"
#include "ui/main/commands/FileCommands.h"
#include "ui/main/commands/FindCommands.h"
#include "ui/main/commands/HelpCommands.h"
#include "ui/main/commands/LibraryCommands.h"
#include "ui/main/commands/ModeCommands.h"
#include "ui/main/commands/OptionCommands.h"
#include "ui/main/commands/PrintCommands.h"
#include "ui/main/commands/ToolWindowCommands.h"
#include "ui/main/commands/SettingsCommands.h"
#include "ui/main/commands/ViewCommands.h"
#include "ui/main/commands/WindowCommands.h"

namespace lumaplot {
namespace {

using Id = TActionId;

// One handler per window-menu switch action, made from a single template. The document number is
// fixed at compile time, so the table can hold a plain function pointer without a capture.
template <int Tag>
void SwitchDocument(TCommandContext& context) {
  // Tag is zero-based: ChgActData1 passes 0 and ChgActData10 passes 9, as in the lines at the end
  // of the File-to-Window part of the table.
  ChgActDataExecute(context, Tag);
}

// Each line gives, in order: the id, the name, the menu caption, the group, the shortcut text, the
// hint, the icon resource, the enabling rule, the check rule and the handler. An empty string
// means no shortcut, hint or icon. A nullptr check rule means the action never shows a check mark.
// Only the six modes, ShowSttBar, ShowList, OptTestMode and OptInhMove carry one. ModeNormal is
// enabled Always, while the other modes need Editable. The normal mode therefore stays selectable
// without an editable document.
constexpr TActionSpec kActions[] = {
    // File menu.
    {Id::FileNew, "FileNew", "新規作成(&N)", "ファイル", "Ctrl+N", "", "", BelowDocumentLimit,
     nullptr, FileNewItemClick},
    {Id::FileOpen, "FileOpen", "開く(&O)", "ファイル", "Ctrl+O", "開く", ":/tools/open.svg",
     BelowDocumentLimit, nullptr, FileOpenItemClick},
    {Id::FileSave, "FileSave", "上書き保存(&S)", "ファイル", "Ctrl+S", "上書き保存",
     ":/tools/save.svg", Editable, nullptr, FileSaveItemClick},
    {Id::FileSaveAs, "FileSaveAs", "名前を付けて保存(&A)", "ファイル", "", "", "", Editable,
     nullptr, FileSaveAsItemClick},
    {Id::FileClose, "FileClose", "閉じる(&C)", "ファイル", "", "", "", HasDocument, nullptr,
     FileCloseExecute},
    // File menu: printing, the light list export and the fixture library.
    {Id::FilePrint, "FilePrint", "印刷(&P)", "ファイル", "Ctrl+P",
     "印刷 (プリンタがないときはPDFに出力)", "", PrinterReady, nullptr, FilePrintExecute},
    {Id::FilePdf, "FilePdf", "PDFに出力", "ファイル", "", "PDFに出力", "", HasDocument, nullptr,
     FilePdfExecute},
    {Id::FileList, "FileList", "灯体一覧を出力(&T)", "ファイル", "", "", "", Editable, nullptr,
     FileListItemClick},
    {Id::FileLibEdit, "FileLibEdit", "灯体ライブラリ編集(&L)", "ファイル", "", "", "", Always,
     nullptr, FileLibEditItemClick},
    {Id::FileLibMerge, "FileLibMerge", "灯体ライブラリのマージ(&M)", "ファイル", "", "", "", Always,
     nullptr, FileLibMergeItemClick},
    {Id::FileExit, "FileExit", "終了(&X)", "ファイル", "", "終了", ":/tools/exit.svg", Always,
     nullptr, FileExitItemClick},
    // Edit menu, find and arrange.
    {Id::EditCut, "EditCut", "切り取り(&T)", "編集", "Ctrl+X", "切り取り", ":/tools/cut.svg",
     EditableWithSelection, nullptr, EditCutItemClick},
    {Id::EditCopy, "EditCopy", "コピー(&C)", "編集", "Ctrl+C", "コピー", ":/tools/copy.svg",
     HasSelection, nullptr, EditCopyItemClick},
    {Id::EditPaste, "EditPaste", "貼り付け(&P)", "編集", "", "貼り付け", ":/tools/paste.svg",
     CanPaste, nullptr, EditPasteItemClick},
    {Id::EditPasteP, "EditPasteP", "マウス位置に貼り付け(&M)", "編集", "Ctrl+V", "", "", CanPaste,
     nullptr, PopPastePItemClick},
    {Id::EditDel, "EditDel", "削除(&D)", "編集", "", "", "", EditableWithSelection, nullptr,
     EditDelItemClick},
    {Id::EditRotate, "EditRotate", "回転(&R)", "編集", "", "", "", MovableLightsSelected, nullptr,
     EditRotateItemClick},
    {Id::EditStretch, "EditStretch", "伸縮(&S)", "編集", "", "灯体位置の伸縮",
     ":/tools/stretch.svg", MovableWithSelection, nullptr, EditStretchItemClick},
    {Id::AdjIncX, "AdjIncX", "X+1", "編集", "Ctrl+Right", "", "", MovableWithSelection, nullptr,
     AdjIncXExecute},
    {Id::AdjDecX, "AdjDecX", "X-1", "編集", "Ctrl+Left", "", "", MovableWithSelection, nullptr,
     AdjDecXExecute},
    {Id::AdjIncY, "AdjIncY", "Y+1", "編集", "Ctrl+Down", "", "", MovableWithSelection, nullptr,
     AdjIncYExecute},
    {Id::AdjDecY, "AdjDecY", "Y-1", "編集", "Ctrl+Up", "", "", MovableWithSelection, nullptr,
     AdjDecYExecute},
    {Id::AdjIncA, "AdjIncA", "角度+1", "編集", "", "", "", MovableWithSelection, nullptr,
     AdjIncAExecute},
    {Id::AdjDecA, "AdjDecA", "角度-1", "編集", "", "", "", MovableWithSelection, nullptr,
     AdjDecAExecute},
    {Id::EditInvV, "EditInvV", "上下反転", "編集", "", "", "", MovableWithSelection, nullptr,
     EditInvVExecute},
    {Id::EditInvH, "EditInvH", "左右反転", "編集", "", "", "", MovableWithSelection, nullptr,
     EditInvHExecute},
    {Id::EditGridPos, "EditGridPos", "グリッドに合わせる(&G)", "編集", "", "", "",
     MovableWithSelection, nullptr, EditGridPosItemClick},
    {Id::EditLinPos, "EditLinPos", "ラインに合わせる(&L)", "編集", "", "", "",
     FirstSelectedLightMovable, nullptr, EditLinPosExecute},
    {Id::EditToTop, "EditToTop", "図形を最前面へ(&F)", "編集", "", "", "", OneShapeSelected,
     nullptr, EditToTopExecute},
    {Id::EditToBack, "EditToBack", "図形を最後面へ(&Z)", "編集", "", "", "", OneShapeSelected,
     nullptr, EditToBackExecute},
    {Id::AlignLeftAction, "AlignLeftAction", "左に揃える", "編集", "", "", "", MovableWithSelection,
     nullptr, AlignLeftActionExecute},
    {Id::AlignRightAction, "AlignRightAction", "右に揃える", "編集", "", "", "",
     MovableWithSelection, nullptr, AlignRightActionExecute},
    {Id::AlignTopAction, "AlignTopAction", "上の揃える", "編集", "", "", "", MovableWithSelection,
     nullptr, AlignTopActionExecute},
    {Id::AlignBottomAction, "AlignBottomAction", "下に揃える", "編集", "", "", "",
     MovableWithSelection, nullptr, AlignBottomActionExecute},
    {Id::AlignHzrEqAction, "AlignHzrEqAction", "水平方向に等間隔", "編集", "", "", "",
     MovableWithSelection, nullptr, AlignHzrEqActionExecute},
    {Id::AlignVrtEqAction, "AlignVrtEqAction", "垂直方向に等間隔", "編集", "", "", "",
     MovableWithSelection, nullptr, AlignVrtEqActionExecute},
    {Id::PosUndo, "PosUndo", "位置アンドゥ(&U)", "編集", "", "灯体位置のアンドゥ",
     ":/tools/undo.svg", PositionUndoable, nullptr, PosUndoItemClick},
    {Id::PosRedo, "PosRedo", "位置リドゥ(&R)", "編集", "", "灯体位置のリドゥ", ":/tools/redo.svg",
     PositionRedoable, nullptr, PosRedoItemClick},
    {Id::NextLt, "NextLt", "次の灯体(&N)", "編集", "", "次の灯体", ":/tools/next.svg",
     NextLightAvailable, nullptr, NxtSelBtnClick},
    {Id::PrevLt, "PrevLt", "前の灯体(&B)", "編集", "", "前の灯体", ":/tools/prev.svg",
     PreviousLightAvailable, nullptr, PrvSelBtnClick},
    {Id::ChShift, "ChShift", "先頭チャンネルシフト(&H)", "編集", "", "", "",
     FirstSelectedLightEditable, nullptr, ChShiftItemClick},
    {Id::EditProp, "EditProp", "プロパティ(&I)", "編集", "", "", "", PropertiesAvailable, nullptr,
     EditLtProp},
    {Id::SelAll, "SelAll", "全て選択(&A)", "編集", "", "", "", Editable, nullptr, SelAllItemClick},
    {Id::MulLayLtAction, "MulLayLtAction", "灯体の一括追加", "編集", "", "", "", Editable, nullptr,
     MulLayLtActionExecute},
    {Id::FindBtn, "FindBtn", "灯体の検索", "検索", "", "灯体の検索", ":/tools/find.svg", Always,
     nullptr, FindBtnClick},
    // Mouse editing modes.
    {Id::ModeNormal, "ModeNormal", "通常編集モード", "モード", "", "通常編集モード",
     ":/tools/mode_normal.svg", Always, NormalModeActive, ModeNormalExecute},
    {Id::ModeAdd, "ModeAdd", "新規追加モード", "モード", "", "灯体の新規追加モード",
     ":/tools/mode_add.svg", Editable, AddModeActive, ModeAddExecute},
    {Id::ModeText, "ModeText", "テキスト追加モード", "モード", "", "テキストの新規追加",
     ":/tools/mode_text.svg", Editable, TextModeActive, ModeTextExecute},
    {Id::ModeLine, "ModeLine", "ライン追加モード", "モード", "",
     "ラインの新規追加(Shiftキーで水平・垂直)", ":/tools/mode_line.svg", Editable, LineModeActive,
     ModeLineExecute},
    {Id::ModeShape, "ModeShape", "図形追加モード", "モード", "", "図形の新規追加",
     ":/tools/mode_shape.svg", Editable, ShapeModeActive, ModeShapeExecute},
    {Id::ModeDel, "ModeDel", "削除モード", "モード", "", "削除モード", ":/tools/mode_del.svg",
     Editable, DelModeActive, ModeDelExecute},
    // View menu.
    {Id::ShowSttBar, "ShowSttBar", "ステータスバー(&S)", "表示", "", "", "", Always, StatusBarShown,
     ShowSttBarItemClick},
    {Id::ShowRepaint, "ShowRepaint", "再描画(&P)", "表示", "", "画面の再描画",
     ":/tools/repaint.svg", Always, nullptr, ShowRepaintItemClick},
    // View menu: tool windows.
    {Id::ShowList, "ShowList", "灯体一覧(&L)", "表示", "", "", "", Always, LightListShown,
     ShowListItemClick},
    // Option menu.
    {Id::OptTestMode, "OptTestMode", "テストモード", "オプション", "", "", "", HasDocument,
     InTestMode, OptTestModeExecute},
    {Id::OptInhMove, "OptInhMove", "位置移動禁止(&P)", "オプション", "", "", "", HasDocument,
     MoveInhibited, OptInhMoveExecute},
    // Option menu: the settings dialogs.
    {Id::OptSetup, "OptSetup", "オプション設定(&O)...", "オプション", "", "", "", Always, nullptr,
     OptSetupItemClick},
    {Id::OptScreen, "OptScreen", "画面設定(&S)...", "オプション", "", "", "", HasDocument, nullptr,
     OptScreenExecute},
    // Tools menu.
    {Id::ToolHdrAction, "ToolHdrAction", "HDレコーダ(&R)", "ツール", "", "", "", Always, nullptr,
     ToolHdrActionExecute},
    // Window menu.
    {Id::ChgActData1, "ChgActData1", "画面切り替え 1", "ウィンドウ", "", "", "", Always, nullptr,
     SwitchDocument<0>},
    {Id::ChgActData2, "ChgActData2", "画面切り替え 2", "ウィンドウ", "", "", "", Always, nullptr,
     SwitchDocument<1>},
    {Id::ChgActData3, "ChgActData3", "画面切り替え 3", "ウィンドウ", "", "", "", Always, nullptr,
     SwitchDocument<2>},
    {Id::ChgActData4, "ChgActData4", "画面切り替え 4", "ウィンドウ", "", "", "", Always, nullptr,
     SwitchDocument<3>},
    {Id::ChgActData5, "ChgActData5", "画面切り替え 5", "ウィンドウ", "", "", "", Always, nullptr,
     SwitchDocument<4>},
    {Id::ChgActData6, "ChgActData6", "画面切り替え 6", "ウィンドウ", "", "", "", Always, nullptr,
     SwitchDocument<5>},
    {Id::ChgActData7, "ChgActData7", "画面切り替え 7", "ウィンドウ", "", "", "", Always, nullptr,
     SwitchDocument<6>},
    {Id::ChgActData8, "ChgActData8", "画面切り替え 8", "ウィンドウ", "", "", "", Always, nullptr,
     SwitchDocument<7>},
    {Id::ChgActData9, "ChgActData9", "画面切り替え 9", "ウィンドウ", "", "", "", Always, nullptr,
     SwitchDocument<8>},
    {Id::ChgActData10, "ChgActData10", "画面切り替え 10", "ウィンドウ", "", "", "", Always, nullptr,
     SwitchDocument<9>},
    // Help menu.
    {Id::HelpContents, "HelpContents", "目次(&C)", "ヘルプ", "F1", "", "", Always, nullptr,
     HelpContentsExecute},
    {Id::HelpAbout, "HelpAbout", "バージョン情報(&A)", "ヘルプ", "", "", "", Always, nullptr,
     HelpAbautItemClick},
};
// Adding an id to TActionId without adding a line here, or the reverse, stops the build instead of
// shifting every later command.
static_assert(std::size(kActions) == kActionCount, "one line per action id");

// Runs at compile time. It checks that line i of the table belongs to the id whose ActionIndex is
// i. For example, FileNew must map to 0 and FileOpen to 1.
constexpr bool InIdOrder() {
  for (int i = 0; i < kActionCount; ++i) {
    // A single out-of-place line fails the check. A duplicated id also fails, because it takes the
    // slot of the id that should be there.
    if (ActionIndex(kActions[i].Id) != i) return false;
  }
  return true;
}
// This order is what lets ActionSpec, and the form's Action, index straight by ActionIndex without
// a search.
static_assert(InIdOrder(), "the table lists the actions in the order of their ids");

// A short maker for a menu entry that runs a table command, so the lists below stay readable.
constexpr TMenuEntry C(Id id) { return {TMenuEntry::Command, id}; }
// A separator carries no command id. Builders must check the kind before looking an entry up in
// the table.
constexpr TMenuEntry kSeparator{TMenuEntry::Separator};

// The File menu: the document commands, printing and export, the library commands, then Exit.
// Separators split them into groups.
constexpr TMenuEntry kFileMenu[] = {
    C(Id::FileNew),     C(Id::FileOpen),     C(Id::FileSave), C(Id::FileSaveAs), C(Id::FileClose),
    kSeparator,         C(Id::FilePrint),    C(Id::FilePdf),  C(Id::FileList),   kSeparator,
    C(Id::FileLibEdit), C(Id::FileLibMerge), kSeparator,      C(Id::FileExit)};
// The View menu. The ToolBarsMenu and TabsMenu entries carry no command id, so they are not
// actions of the table. They only mark a place in the menu.
constexpr TMenuEntry kShowMenu[] = {{TMenuEntry::ToolBarsMenu},
                                    C(Id::ShowSttBar),
                                    C(Id::ShowList),
                                    {TMenuEntry::TabsMenu},
                                    kSeparator,
                                    C(Id::ShowRepaint)};
// The Option menu: the two check commands come first, then a separator, then the two settings
// dialogs.
constexpr TMenuEntry kOptionMenu[] = {C(Id::OptTestMode), C(Id::OptInhMove), kSeparator,
                                      C(Id::OptSetup), C(Id::OptScreen)};
// The Edit menu and the canvas pop-up menu share the sub-menus of aligning and nudging.
constexpr TMenuEntry kAlignMenu[] = {C(Id::AlignLeftAction),
                                     C(Id::AlignRightAction),
                                     C(Id::AlignTopAction),
                                     C(Id::AlignBottomAction),
                                     kSeparator,
                                     C(Id::AlignHzrEqAction),
                                     C(Id::AlignVrtEqAction)};
// The nudge commands. In the table, Y+1 is bound to Ctrl+Down and Y-1 to Ctrl+Up.
constexpr TMenuEntry kAdjustMenu[] = {C(Id::AdjIncX), C(Id::AdjDecX), C(Id::AdjIncY),
                                      C(Id::AdjDecY), kSeparator,     C(Id::AdjIncA),
                                      C(Id::AdjDecA)};
// A sub-menu entry has no command of its own, so it uses Id::Count in place of an id. Its name,
// caption and entry list describe the sub-menu.
constexpr TMenuEntry kAlignSubMenu{TMenuEntry::SubMenu, Id::Count, "AlignMenu", "位置揃え",
                                   kAlignMenu};
// Like kAlignSubMenu. These same two constant objects appear in kEditMenu and in kCanvasPopup, so
// a change here shows in both menus.
constexpr TMenuEntry kAdjustSubMenu{TMenuEntry::SubMenu, Id::Count, "AdjustMenu", "微調整",
                                    kAdjustMenu};
// The Edit menu holds EditPaste, not EditPasteP. The table gives the Ctrl+V shortcut to
// EditPasteP, which only the canvas pop-up lists.
constexpr TMenuEntry kEditMenu[] = {
    C(Id::EditCut),     C(Id::EditCopy),   C(Id::EditPaste),   C(Id::EditDel),
    kSeparator,         C(Id::EditRotate), C(Id::EditStretch), kAlignSubMenu,
    kAdjustSubMenu,     kSeparator,        C(Id::EditInvH),    C(Id::EditInvV),
    C(Id::EditGridPos), C(Id::EditLinPos), C(Id::EditToTop),   C(Id::EditToBack),
    kSeparator,         C(Id::PosUndo),    C(Id::PosRedo),     kSeparator,
    C(Id::NextLt),      C(Id::PrevLt),     kSeparator,         C(Id::ChShift),
    C(Id::EditProp),    C(Id::SelAll),     kSeparator,         C(Id::MulLayLtAction)};
// The Tools menu holds a single command.
constexpr TMenuEntry kToolMenu[] = {C(Id::ToolHdrAction)};
// The Window menu has no fixed commands. Its one entry, of kind DocumentItems, has no id and
// stands for the per-document items.
constexpr TMenuEntry kWindowMenu[] = {{TMenuEntry::DocumentItems}};
constexpr TMenuEntry kHelpMenu[] = {C(Id::HelpContents), kSeparator, C(Id::HelpAbout)};

// The menu bar from left to right. Each line gives an object name, the caption with its
// accelerator, and the entry list.
constexpr TMenuSpec kMenus[] = {
    {"File1", "ファイル(&F)", kFileMenu},
    {"Edit1", "編集(&E)", kEditMenu},
    {"Show1", "表示(&V)", kShowMenu},
    {"Option1", "オプション(&O)", kOptionMenu},
    {"Tool1", "ツール(&T)", kToolMenu},
    {"Window1", "ウィンドウ(&W)", kWindowMenu},
    {"Help1", "ヘルプ(&H)", kHelpMenu},
};

// The tab pop-up menu: move inhibit, a separator, then close. Both commands use the HasDocument
// rule.
constexpr TMenuEntry kTabPopup[] = {C(Id::OptInhMove), kSeparator, C(Id::FileClose)};
// The standard tool bar. Only commands with an icon resource in the table are placed on tool bars
// here.
constexpr TMenuEntry kStandardTools[] = {
    C(Id::FileOpen),  C(Id::FileSave),    kSeparator,         C(Id::EditCut), C(Id::EditCopy),
    C(Id::EditPaste), kSeparator,         C(Id::EditStretch), C(Id::PosUndo), C(Id::PosRedo),
    kSeparator,       C(Id::ShowRepaint), kSeparator,         C(Id::FileExit)};
// The mode tool bar. It lists exactly the six mode actions, and each has a check rule for its
// active mode.
constexpr TMenuEntry kModeTools[] = {C(Id::ModeNormal), C(Id::ModeAdd),   C(Id::ModeText),
                                     C(Id::ModeLine),   C(Id::ModeShape), C(Id::ModeDel)};
// The find tool bar. It reuses the Edit menu's PrevLt and NextLt actions, so their enabling rules
// apply here too.
constexpr TMenuEntry kFindTools[] = {C(Id::FindBtn), C(Id::PrevLt), C(Id::NextLt)};
// The canvas pop-up menu of the normal mode: commands of the edit menu, at the pointer.
constexpr TMenuEntry kCanvasPopup[] = {
    C(Id::EditRotate), C(Id::EditStretch), kAlignSubMenu,        kAdjustSubMenu, C(Id::EditGridPos),
    C(Id::EditLinPos), C(Id::EditToTop),   C(Id::EditToBack),    C(Id::EditDel), kSeparator,
    C(Id::EditCopy),   C(Id::EditCut),     C(Id::EditPasteP),    kSeparator,     C(Id::ChShift),
    C(Id::EditProp),   kSeparator,         C(Id::MulLayLtAction)};

}  // namespace

// The full action table in id order. The form can build its actions array by walking this span,
// index by index.
std::span<const TActionSpec> MainActionTable() { return kActions; }

// No bounds check is made. The id must name a command of the table. Id::Count, which the sub-menu
// entries use instead of a command, has no line of its own.
const TActionSpec& ActionSpec(TActionId id) { return kActions[ActionIndex(id)]; }

// The menu bar specs in display order.
std::span<const TMenuSpec> CommandMenus() { return kMenus; }
// The entries of the tab pop-up menu.
std::span<const TMenuEntry> TabPopupItems() { return kTabPopup; }
// The entries of the standard tool bar.
std::span<const TMenuEntry> StandardToolItems() { return kStandardTools; }
// The entries of the mode tool bar.
std::span<const TMenuEntry> ModeToolItems() { return kModeTools; }
// The entries of the find tool bar.
std::span<const TMenuEntry> FindToolItems() { return kFindTools; }
// The canvas pop-up of the normal mode. It shares its sub-menu objects with the Edit menu.
std::span<const TMenuEntry> CanvasPopupItems() { return kCanvasPopup; }

}  // namespace lumaplot
