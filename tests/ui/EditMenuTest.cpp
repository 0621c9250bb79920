// The Edit menu, the canvas pop-up menu, the find tool bar and the edit tool buttons
// of the main window: what they list and in which order, when each command is
// enabled (read from the actions themselves), and what the commands do to the plot,
// the selection, the program's clipboard and the position history.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/ObjectDrawing.h"
#include "model/PositionHistory.h"
#include "model/Selection.h"
#include "support/EditingForm.h"
#include "ui/dialogs/MulLayDlg.h"
#include "ui/dialogs/ShapePrpDlg.h"
#include "ui/dialogs/StretchDlg.h"
#include "ui/main/MainBars.h"
#include "ui/main/commands/EditCommands.h"
#include "ui/main/commands/FindCommands.h"
#include "ui/main/tools/ToolManager.h"
#include "ui/qt/NumberEdit.h"

// Texts in failure messages, readable.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace lumaplot {
namespace {

using test::AddCell;
using test::AddLight;
using Id = TActionId;

// Fixture for the Edit commands. Open starts a fresh window and routes its yes/no and text prompts
// through the fields below, so no dialog blocks a test. Tests that loop over cases call TearDown
// and then Open again, so each case starts from an empty plot with empty prompt records.
class EditMenuTest : public test::EditingForm {
 public:
  // Clears both prompt records before Start, so each case in a loop compares only its own prompts.
  // The hooks are installed after Start because they are reached through form.
  TLumaplotForm& Open(const std::string& settings = {}) {
    questions.clear();
    warnings.clear();
    Start(settings);
    TPrompts& prompts = form->Context().Prompts;
    // Records the question text and answers with answerYes. The delete test sets answerYes to
    // false to see that a "no" leaves the plot unchanged.
    prompts.YesNo = [this](const QString& text, const QString&) {
      questions << text;
      return answerYes;
    };
    // Records each text prompt as "title|prompt|initial text". When typed is empty, the hook
    // returns false, which the channel-shift cases use as a cancelled dialog. Otherwise it
    // replaces the text with typed and returns true.
    prompts.InputText = [this](const QString& title, const QString& prompt, QString& text) {
      questions << title + "|" + prompt + "|" + text;
      if (!typed) return false;
      text = *typed;
      return true;
    };
    return *form;
  }

  // Looks a fixture type up in the core's library by its name. Tests pass only PAR and Scan, so
  // the index is used without a check.
  const TLibItem& Type(const char* name) {
    const TLightLib& library = core->Library();
    return library.Items[library.IndexOfName(name)];
  }
  // With the default startCh, the light is added unpatched.
  TLightCell* Light(const char* type, int x, int y, int startCh = kNotPatched) {
    return AddLight(Doc(), Type(type), x, y, startCh);
  }
  // A shape cell 40 wide and 30 high from (x, y). A shape at 300,300 reaches only to 340,330, so
  // Pointer(600, 600) lies off it.
  TLightCell* Shape(int x, int y) { return AddCell(Doc(), KindShape, x, y, x + 40, y + 30); }
  // Marks each cell selected in the order given and never clears earlier ones, so calls add up.
  // Selection keeps this order, which the tests compare exactly.
  void Select(std::initializer_list<TLightCell*> cells) {
    for (TLightCell* cell : cells) SetSelected(Doc(), cell, true);
  }
  // Sets the last mouse position that paste at the mouse, properties, rotate and batch add read,
  // without sending any mouse event.
  void Pointer(int x, int y) {
    form->Edit().LastMouseX = x;
    form->Edit().LastMouseY = y;
  }
  // Runs a command as its menu item does: only when its rule enables it.
  void Run(Id id) {
    // Refreshes every action's enabled state from the current plot first, so the trigger sees the
    // state the test has just built.
    form->UpdateActions();
    form->Action(id)->trigger();
  }
  bool Enabled(Id id) {
    form->UpdateActions();
    return form->Action(id)->isEnabled();
  }
  // The fatal assertion returns only from this helper; the calling test then goes on. Tests that
  // send keys or check enabling call this first.
  void Activate() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // Every yes/no and text prompt shown since the last Open, in order.
  QStringList questions;
  bool answerYes = true;
  // The text the input prompt answers with; nullopt stands for pressing Cancel.
  std::optional<QString> typed;
};

// A position with equality and a stream operator, so a failing check prints the coordinates.
struct TXY {
  int X, Y;
  friend bool operator==(const TXY&, const TXY&) = default;
  friend std::ostream& operator<<(std::ostream& out, const TXY& p) {
    return out << "(" << p.X << ", " << p.Y << ")";
  }
};

// The cell's first corner (X1, Y1), which the tests treat as its place.
TXY At(const TLightCell* cell) { return {cell->X1, cell->Y1}; }

// Places of the cells, in list order.
std::vector<TXY> Places(const TLightList& cells) {
  std::vector<TXY> places;
  for (const TLightCell* cell : cells) places.push_back(At(cell));
  return places;
}

// A menu as names: the action's object name, "-" for a separator, "[name]" for a
// sub-menu followed by its own entries and "[/]".
QStringList Entries(const QMenu* menu) {
  // Recurses into sub-menus, so the Align and Adjust sub-menus appear inline between their bracket
  // markers.
  QStringList names;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      names << "-";
    } else if (const QMenu* sub = action->menu()) {
      names << "[" + sub->objectName() + "]" << Entries(sub) << "[/]";
    } else {
      names << action->objectName();
    }
  }
  return names;
}

QStringList Entries(const QToolBar* bar) {
  QStringList names;
  // Skips unnamed actions and names starting with a lower-case letter, which keeps the type and
  // channel lists of the find bar out of the result.
  for (const QAction* action : bar->actions()) {
    if (action->isSeparator()) {
      names << "-";
    } else if (!action->objectName().isEmpty() && action->objectName().front().isUpper()) {
      names << action->objectName();  // a command, not one of the bar's lists
    }
  }
  return names;
}

// --- What the menus and bars list ---

TEST_F(EditMenuTest, MenusPopUpAndToolBarsListTheCommandsInOrder) {
  // The align and adjust groups are shared: the same sub-menu entries are expected in the Edit
  // menu and in the pop-up.
  Open();
  const QStringList align = {"[AlignMenu]",      "AlignLeftAction",   "AlignRightAction",
                             "AlignTopAction",   "AlignBottomAction", "-",
                             "AlignHzrEqAction", "AlignVrtEqAction",  "[/]"};
  const QStringList adjust = {"[AdjustMenu]", "AdjIncX", "AdjDecX", "AdjIncY", "AdjDecY", "-",
                              "AdjIncA",      "AdjDecA", "[/]"};
  const QStringList edit =
      QStringList{"EditCut", "EditCopy", "EditPaste", "EditDel", "-", "EditRotate", "EditStretch"} +
      align + adjust + QStringList{"-",
                                   "EditInvH",
                                   "EditInvV",
                                   "EditGridPos",
                                   "EditLinPos",
                                   "EditToTop",
                                   "EditToBack",
                                   "-",
                                   "PosUndo",
                                   "PosRedo",
                                   "-",
                                   "NextLt",
                                   "PrevLt",
                                   "-",
                                   "ChShift",
                                   "EditProp",
                                   "SelAll",
                                   "-",
                                   "MulLayLtAction"};
  const auto* editMenu = form->findChild<QMenu*>("Edit1");
  ASSERT_NE(editMenu, nullptr);
  EXPECT_EQ(Entries(editMenu), edit);
  EXPECT_EQ(editMenu->title(), "編集(&E)");
  EXPECT_EQ(form->menuBar()->actions().at(1)->menu(), editMenu) << "second on the menu bar";
  EXPECT_EQ(editMenu->findChild<QMenu*>("AlignMenu")->title(), "位置揃え");
  EXPECT_EQ(editMenu->findChild<QMenu*>("AdjustMenu")->title(), "微調整");

  // The pop-up lists EditPasteP instead of EditPaste, and it has no undo, redo, next, previous or
  // select-all entries.
  const QStringList popup =
      QStringList{"EditRotate", "EditStretch"} + align + adjust +
      QStringList{"EditGridPos", "EditLinPos", "EditToTop", "EditToBack",    "EditDel",
                  "-",           "EditCopy",   "EditCut",   "EditPasteP",    "-",
                  "ChShift",     "EditProp",   "-",         "MulLayLtAction"};
  EXPECT_EQ(Entries(form->findChild<QMenu*>("PopupMenu1")), popup);

  // Only the seven entries from EditCut on are compared, so the file and other commands before
  // them on the standard bar do not affect this test.
  const QStringList standard = Entries(form->findChild<QToolBar*>("ToolBar1"));
  const qsizetype cut = standard.indexOf("EditCut");
  ASSERT_GE(cut, 0);
  EXPECT_EQ(standard.mid(cut, 7), (QStringList{"EditCut", "EditCopy", "EditPaste", "-",
                                               "EditStretch", "PosUndo", "PosRedo"}));
  const QStringList find = Entries(form->findChild<QToolBar*>("ToolBar3"));
  EXPECT_EQ(find, (QStringList{"FindBtn", "PrevLt", "NextLt"}));
}

// Plain paste has no shortcut, while Ctrl+V pastes at the mouse. Ctrl with the arrows nudges by
// one, with Up as Y-1 because Y grows downwards.
TEST_F(EditMenuTest, CaptionsShortcutsAndHints) {
  Open();
  struct TCase {
    Id id;
    const char* caption;
    const char* shortcut;
  };
  const TCase cases[] = {
      {Id::EditCut, "切り取り(&T)", "Ctrl+X"},
      {Id::EditCopy, "コピー(&C)", "Ctrl+C"},
      {Id::EditPaste, "貼り付け(&P)", ""},
      {Id::EditPasteP, "マウス位置に貼り付け(&M)", "Ctrl+V"},
      {Id::AdjIncX, "X+1", "Ctrl+Right"},
      {Id::AdjDecX, "X-1", "Ctrl+Left"},
      {Id::AdjIncY, "Y+1", "Ctrl+Down"},
      {Id::AdjDecY, "Y-1", "Ctrl+Up"},
      {Id::AlignTopAction, "上の揃える", ""},
      {Id::ChShift, "先頭チャンネルシフト(&H)", ""},
      {Id::MulLayLtAction, "灯体の一括追加", ""},
  };
  for (const TCase& c : cases) {
    // The shortcut is compared as its portable text, such as "Ctrl+X", and an empty string means
    // no shortcut.
    const QAction* action = form->Action(c.id);
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(action->shortcut().toString(), c.shortcut) << c.caption;
  }
  // Tool tips are checked with contains, so extra text around the hint does not fail the test.
  EXPECT_TRUE(form->Action(Id::EditStretch)->toolTip().contains("灯体位置の伸縮"));
  EXPECT_TRUE(form->Action(Id::PosUndo)->toolTip().contains("灯体位置のアンドゥ"));
  EXPECT_TRUE(form->Action(Id::FindBtn)->toolTip().contains("灯体の検索"));
}

// --- When the commands are enabled ---

// Each case builds a plot and names the commands that must be enabled; every other
// command of the list must be disabled.
TEST_F(EditMenuTest, EnablingRules) {
  // AdjIncX stands for the nudge commands and EditLinPos for the arranging commands. Any command
  // in this list but missing from a case's set must be disabled.
  const std::vector<Id> checked = {
      Id::EditCut,    Id::EditCopy,    Id::EditPaste, Id::EditPasteP,     Id::EditDel,
      Id::EditRotate, Id::EditStretch, Id::AdjIncX,   Id::EditLinPos,     Id::EditToTop,
      Id::EditToBack, Id::PosUndo,     Id::PosRedo,   Id::NextLt,         Id::PrevLt,
      Id::ChShift,    Id::EditProp,    Id::SelAll,    Id::MulLayLtAction, Id::FindBtn};
  // What a plain selection of lights enables, with no clipboard, no history and no further rule.
  // Cases add or remove Next and Prev depending on where the primary is.
  const std::set<Id> editWithLights = {
      Id::EditCut, Id::EditCopy,       Id::EditDel, Id::EditRotate, Id::EditStretch,
      Id::AdjIncX, Id::EditLinPos,     Id::NextLt,  Id::ChShift,    Id::EditProp,
      Id::SelAll,  Id::MulLayLtAction, Id::FindBtn};
  struct TCase {
    const char* what;
    std::function<void(EditMenuTest&)> plot;
    std::set<Id> enabled;
  };
  const TCase cases[] = {
      {"no plot open",
       [](EditMenuTest& t) {
         // Answers Yes to any yes/no/cancel question the close raises, so the plot closes without
         // a dialog waiting.
         t.form->Context().Prompts.YesNoCancel = [](const QString&, const QString&) {
           return QMessageBox::Yes;
         };
         t.Run(Id::FileClose);
         ASSERT_EQ(t.core->CurrentDoc(), nullptr);
       },
       {Id::FindBtn}},
      {"an empty plot", [](EditMenuTest&) {}, {Id::SelAll, Id::MulLayLtAction, Id::FindBtn}},
      {"two lights, no primary",
       [](EditMenuTest& t) {
         // With no primary, both Next and Prev are enabled; when the primary is the first or last
         // light, only the way that still leads on stays enabled.
         t.Select({t.Light("PAR", 100, 100), t.Light("PAR", 200, 100)});
       },
       [&] {
         auto ids = editWithLights;
         ids.insert(Id::PrevLt);
         return ids;
       }()},
      {"two lights, the first the primary",
       [](EditMenuTest& t) {
         TLightCell* first = t.Light("PAR", 100, 100);
         t.Select({first, t.Light("PAR", 200, 100)});
         t.Doc().Primary = first;
       },
       editWithLights},
      {"two lights, the last the primary",
       [](EditMenuTest& t) {
         TLightCell* last = t.Light("PAR", 200, 100);
         t.Select({t.Light("PAR", 100, 100), last});
         t.Doc().Primary = last;
       },
       [&] {
         auto ids = editWithLights;
         ids.erase(Id::NextLt);
         ids.insert(Id::PrevLt);
         return ids;
       }()},
      {"a light first, then a shape, the pointer on the light",
       [](EditMenuTest& t) {
         // A light and a shape together turn off Rotate and the front and back commands.
         // Properties stay on only while the pointer lies on a light of the selection.
         t.Select({t.Light("PAR", 100, 100), t.Shape(300, 300)});
         t.Pointer(105, 105);
       },
       {Id::EditCut, Id::EditCopy, Id::EditDel, Id::EditStretch, Id::AdjIncX, Id::EditLinPos,
        Id::ChShift, Id::EditProp, Id::SelAll, Id::MulLayLtAction, Id::FindBtn}},
      {"a light and a shape, the pointer off both",
       [](EditMenuTest& t) {
         t.Select({t.Light("PAR", 100, 100), t.Shape(300, 300)});
         t.Pointer(600, 600);
       },
       {Id::EditCut, Id::EditCopy, Id::EditDel, Id::EditStretch, Id::AdjIncX, Id::EditLinPos,
        Id::ChShift, Id::SelAll, Id::MulLayLtAction, Id::FindBtn}},
      {"one shape",
       [](EditMenuTest& t) {
         t.Select({t.Shape(300, 300)});
         t.Pointer(600, 600);
       },
       {Id::EditCut, Id::EditCopy, Id::EditDel, Id::EditStretch, Id::AdjIncX, Id::EditToTop,
        Id::EditToBack, Id::EditProp, Id::SelAll, Id::MulLayLtAction, Id::FindBtn}},
      {"a read-only plot with a light selected and a full clipboard",
       [](EditMenuTest& t) {
         // EditInhibit turns off everything that changes the plot, even Select all and Paste with
         // a full clipboard. Only Copy, Next, Prev and Find remain.
         TLightCell* light = t.Light("PAR", 100, 100);
         t.core->Clipboard().AppendCopy(*light);
         t.Select({light});
         t.Doc().EditInhibit = true;
       },
       {Id::EditCopy, Id::NextLt, Id::PrevLt, Id::FindBtn}},
      {"moving inhibited, a light selected, a full clipboard",
       [](EditMenuTest& t) {
         // InhibitMove turns off only the commands that move or turn objects (Rotate, Stretch,
         // nudges, arranging). Cut, paste, delete and channel shift stay on.
         TLightCell* light = t.Light("PAR", 100, 100);
         t.core->Clipboard().AppendCopy(*light);
         t.Select({light});
         t.Doc().InhibitMove = true;
       },
       {Id::EditCut, Id::EditCopy, Id::EditPaste, Id::EditPasteP, Id::EditDel, Id::NextLt,
        Id::PrevLt, Id::ChShift, Id::EditProp, Id::SelAll, Id::MulLayLtAction, Id::FindBtn}},
      {"a light nudged",
       [](EditMenuTest& t) {
         // The nudge is recorded, and deselecting afterwards leaves Undo as the only sign of it.
         t.Select({t.Light("PAR", 100, 100)});
         t.Run(Id::AdjIncX);
         SelectAll(t.Doc(), false);
       },
       {Id::PosUndo, Id::SelAll, Id::MulLayLtAction, Id::FindBtn}},
      {"a light nudged and taken back",
       [](EditMenuTest& t) {
         t.Select({t.Light("PAR", 100, 100)});
         t.Run(Id::AdjIncX);
         t.Run(Id::PosUndo);
         SelectAll(t.Doc(), false);
       },
       {Id::PosRedo, Id::SelAll, Id::MulLayLtAction, Id::FindBtn}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // TearDown and Open give each case a fresh window and plot, so one case's clipboard or history
    // cannot reach the next.
    TearDown();
    Open();
    Activate();
    c.plot(*this);
    for (Id id : checked) {
      // The failure message names the action, since several actions are checked in each case.
      EXPECT_EQ(Enabled(id), c.enabled.contains(id)) << ActionSpec(id).Name;
    }
  }
}

// --- The clipboard ---

TEST_F(EditMenuTest, ReadOnlyPlotCopiesButNeitherCutsPastesNorDeletes) {
  Open();
  TLightCell* light = Light("PAR", 100, 100);
  Select({light});
  Doc().EditInhibit = true;
  // Copying works on a read-only plot, and the copy holds the light at its place, 100,100.
  Run(Id::EditCopy);
  ASSERT_EQ(core->Clipboard().Count(), 1);
  EXPECT_EQ(At(core->Clipboard().Cells()[0]), (TXY{100, 100}));
  EXPECT_TRUE(Doc().Selection.empty()) << "copying deselects";

  // The light is selected again, because copying deselected it. The handlers are then called
  // directly, bypassing the disabled actions, to show they check the read-only flag themselves.
  Select({light});
  // Even when reached, the handlers leave a read-only plot alone.
  EditCutItemClick(form->Context());
  EditDelItemClick(form->Context());
  EditPasteItemClick(form->Context());
  PopPastePItemClick(form->Context());
  EXPECT_EQ(Doc().Objects, (TLightList{light}));
  EXPECT_EQ(Doc().Selection, (TLightList{light}));
  EXPECT_FALSE(Doc().Modified);
  EXPECT_TRUE(questions.isEmpty()) << "no delete question in a read-only plot";
}

// The offset is the grid size capped at 16. Grid 20 gives 16, so the copy of the light at 100,50
// lands at 116,66; grid 8 gives 8 and 108,58.
TEST_F(EditMenuTest, PasteIsOneGridStepAwayButAtMost16) {
  struct TCase {
    int grid;
    int step;
  };
  for (const TCase c : {TCase{20, 16}, TCase{17, 16}, TCase{16, 16}, TCase{8, 8}}) {
    SCOPED_TRACE(c.grid);
    TearDown();
    Open();
    core->Env().GridSize = c.grid;
    TLightCell* light = Light("PAR", 100, 50);
    Select({light});
    Run(Id::EditCopy);
    // Selected again because copying deselected it; the paste then adds the copy to this
    // selection.
    Select({light});
    Run(Id::EditPaste);
    ASSERT_EQ(Doc().Objects.size(), 2u);
    // The copy may sit before or after the original in Objects, so it is taken as whichever one is
    // not the light.
    TLightCell* copy = Doc().Objects[0] == light ? Doc().Objects[1] : Doc().Objects[0];
    EXPECT_EQ(At(copy), (TXY{100 + c.step, 50 + c.step}));
    EXPECT_EQ(Doc().Selection, (TLightList{light, copy})) << "the previous selection stays";
    EXPECT_TRUE(Doc().Modified);
  }
}

TEST_F(EditMenuTest, PasteAtTheMouseLandsTheClipboardsCornerOnThePointer) {
  struct TCase {
    const char* what;
    bool snap;
    TXY pointer;
    std::vector<TXY> expected;
  };
  const TCase cases[] = {
      {"no snap", false, {300, 300}, {{300, 300}, {340, 340}}},
      // 309 and 349 round down, 291 and 331 up, to the 20-pixel grid.
      {"snapped to the grid", true, {309, 291}, {{300, 300}, {340, 340}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    Open();
    core->Env().SnapGrid = c.snap;
    core->Env().GridSize = 20;
    // The two lights are 40 apart on each axis. Their group corner 100,50 is placed on the
    // pointer, and b keeps the 40,40 offset: pointer 300,300 gives 300,300 and 340,340.
    TLightCell* a = Light("PAR", 100, 50);
    TLightCell* b = Light("PAR", 140, 90);
    // The selected Scan shows that pasting at the mouse replaces the selection rather than adding
    // to it.
    TLightCell* other = Light("Scan", 500, 500);
    Select({a, b});
    Run(Id::EditCopy);
    Select({other});
    Pointer(c.pointer.X, c.pointer.Y);
    Run(Id::EditPasteP);
    // Five objects: the three placed here and two pasted copies.
    ASSERT_EQ(Doc().Objects.size(), 5u);
    EXPECT_EQ(Places(Doc().Selection), c.expected) << "only the pasted copies are selected";
    EXPECT_FALSE(other->Selected);
  }
}

TEST_F(EditMenuTest, CutAndPasteAtTheMouseIntoASecondPlot) {
  Open();
  // The corner of a and b is 100,100, so the pointer at 40,60 puts a at 40,60 and b at
  // 160-60=100,60. The patch start 3 of b travels with it.
  TLightCell* a = Light("PAR", 100, 100, 0);
  TLightCell* b = Light("Scan", 160, 100, 3);
  TLightCell* stays = Light("PAR", 400, 400, 20);
  Select({a, b});
  Doc().Primary = a;
  TStageData& first = Doc();
  Run(Id::EditCut);
  EXPECT_EQ(first.Objects, (TLightList{stays}));
  EXPECT_TRUE(first.Selection.empty());
  EXPECT_EQ(first.Primary, nullptr) << "the primary went into the clipboard";
  EXPECT_TRUE(first.Modified);
  EXPECT_EQ(core->Clipboard().Count(), 2);

  // FileNew makes a second plot current while the clipboard survives; the assertion checks that
  // Doc() now returns a different plot.
  Run(Id::FileNew);
  ASSERT_NE(&Doc(), &first);
  Pointer(40, 60);
  Run(Id::EditPasteP);
  ASSERT_EQ(Doc().Objects.size(), 2u);
  EXPECT_EQ(Places(Doc().Selection), (std::vector<TXY>{{40, 60}, {100, 60}}));
  EXPECT_EQ(Doc().Selection[1]->Fixture.Name, "Scan");
  EXPECT_EQ(Doc().Selection[1]->StartCh, 3);
  EXPECT_EQ(core->Clipboard().Count(), 2) << "the clipboard keeps its objects for more pastes";

  // Position undo in the second plot never moves the pasted lights elsewhere.
  Run(Id::AdjIncX);
  Run(Id::PosUndo);
  EXPECT_EQ(Places(Doc().Selection), (std::vector<TXY>{{40, 60}, {100, 60}}));
  EXPECT_FALSE(Enabled(Id::PosUndo));
}

TEST_F(EditMenuTest, DeleteAsksFirstAndLeavesNoPrimaryBehind) {
  Open();
  TLightCell* a = Light("PAR", 100, 100);
  TLightCell* stays = Light("PAR", 200, 100);
  Select({a});
  Doc().Primary = a;
  // With a No answer, the question is still asked once, but both lights stay and the plot is not
  // marked modified.
  answerYes = false;
  Run(Id::EditDel);
  EXPECT_EQ(questions, QStringList{"削除してもいいですか"});
  EXPECT_EQ(Doc().Objects.size(), 2u);
  EXPECT_FALSE(Doc().Modified);

  answerYes = true;
  Run(Id::EditDel);
  EXPECT_EQ(Doc().Objects, (TLightList{stays}));
  EXPECT_EQ(Doc().Primary, nullptr);
  EXPECT_TRUE(Doc().Selection.empty());
  EXPECT_TRUE(Doc().Modified);
}

// --- Arranging ---

TEST_F(EditMenuTest, NudgesByKeyStopAtTheEdgeAndTurnRound) {
  struct TCase {
    const char* what;
    std::function<void(EditMenuTest&)> act;
    TXY from;
    int angle;
    TXY to;
    int turned;
  };
  // Sends Ctrl plus an arrow to the window, so the action is reached through its shortcut; this is
  // why the window is activated first.
  const auto key = [](Qt::Key k) {
    return [k](EditMenuTest& t) { QTest::keyClick(t.form.get(), k, Qt::ControlModifier); };
  };
  const auto run = [](Id id) { return [id](EditMenuTest& t) { t.Run(id); }; };
  const TCase cases[] = {
      {"Ctrl+Right", key(Qt::Key_Right), {10, 10}, 0, {11, 10}, 0},
      {"Ctrl+Left", key(Qt::Key_Left), {10, 10}, 0, {9, 10}, 0},
      {"Ctrl+Left at x 0", key(Qt::Key_Left), {0, 10}, 0, {0, 10}, 0},
      {"Ctrl+Down", key(Qt::Key_Down), {10, 10}, 0, {10, 11}, 0},
      {"Ctrl+Up at y 0", key(Qt::Key_Up), {10, 0}, 0, {10, 0}, 0},
      {"angle -1 at 0", run(Id::AdjDecA), {10, 10}, 0, {10, 10}, 359},
      {"angle +1 at 359", run(Id::AdjIncA), {10, 10}, 359, {10, 10}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    Open();
    Activate();
    TLightCell* light = Light("PAR", c.from.X, c.from.Y);
    light->Angle = c.angle;
    Select({light});
    // Key presses do not go through Run, so the enabled states are refreshed here before the key
    // can reach an enabled action.
    form->UpdateActions();
    c.act(*this);
    EXPECT_EQ(At(light), c.to);
    EXPECT_EQ(light->Angle, c.turned);
    // Expected in every case, including the ones stopped at x 0 or y 0, where the place did not
    // change.
    EXPECT_TRUE(Doc().Modified);
  }
}

TEST_F(EditMenuTest, ArrangingCanBeTakenBackStepByStep) {
  Open();
  TLightCell* a = Light("PAR", 100, 100);
  TLightCell* b = Light("PAR", 180, 130);
  TLightCell* c = Light("PAR", 400, 160);
  Select({a, b, c});
  const std::vector<TXY> start = Places({a, b, c});
  // Align top moves every light to the smallest Y, the 100 of a.
  Run(Id::AlignTopAction);
  const std::vector<TXY> aligned = Places({a, b, c});
  EXPECT_EQ(aligned, (std::vector<TXY>{{100, 100}, {180, 100}, {400, 100}}));
  // Spacing evenly keeps the outer lights at 100 and 400 and puts b midway, at 250.
  Run(Id::AlignHzrEqAction);
  EXPECT_EQ(Places({a, b, c}), (std::vector<TXY>{{100, 100}, {250, 100}, {400, 100}}));
  // Mirroring maps x to 100+400-x within the selection's span: 100 becomes 400, 250 stays 250, and
  // 400 becomes 100.
  Run(Id::EditInvH);
  EXPECT_EQ(Places({a, b, c}), (std::vector<TXY>{{400, 100}, {250, 100}, {100, 100}}));

  // Each step is undone on its own: two undos take back the mirror and the spacing, and the third
  // takes back the alignment.
  Run(Id::PosUndo);
  Run(Id::PosUndo);
  EXPECT_EQ(Places({a, b, c}), aligned);
  Run(Id::PosUndo);
  EXPECT_EQ(Places({a, b, c}), start);
  Run(Id::PosRedo);
  EXPECT_EQ(Places({a, b, c}), aligned);
}

TEST_F(EditMenuTest, GridSnapRoundsToTheSettingsGridEvenWithoutSnapping) {
  Open();
  core->Env().SnapGrid = false;
  core->Env().GridSize = 20;
  // Snapping to the nearest multiple of 20 takes 109,91 to 100,100 and the line's first point
  // 31,49 to 40,40.
  TLightCell* light = Light("PAR", 109, 91);
  TLightCell* line = AddCell(Doc(), KindLine, 31, 49, 131, 49);
  Select({light, line});
  Run(Id::EditGridPos);
  EXPECT_EQ(At(light), (TXY{100, 100}));
  EXPECT_EQ(At(line), (TXY{40, 40}));
  // The line moves as a whole by the first point's offset (+9, -9): 131,49 becomes 140,40.
  EXPECT_EQ(line->X2, 140) << "the second point moves along";
  EXPECT_EQ(line->Y2, 40);
  EXPECT_TRUE(Doc().Modified);
}

TEST_F(EditMenuTest, ToFrontAndToBackReorderTheObjects) {
  Open();
  TLightCell* below = Shape(100, 100);
  TLightCell* above = Shape(120, 120);
  TLightCell* mover = Shape(140, 140);
  // Orders are set by hand. Sending mover to the back gives it 0 and raises each other shape by
  // one: below goes from 0 to 1 and above from 1 to 2.
  below->Order = 0;
  above->Order = 1;
  mover->Order = 0;
  Select({mover});
  Run(Id::EditToBack);
  EXPECT_EQ(below->Order, 1);
  EXPECT_EQ(above->Order, 2);
  EXPECT_EQ(mover->Order, 0);
  EXPECT_EQ(Doc().Objects.front(), mover) << "drawn first, so below the others";
  EXPECT_TRUE(Doc().Modified);

  TearDown();
  Open();
  // A lone shape brought to the top gets 1, above the light's 0.
  TLightCell* only = Shape(100, 100);
  TLightCell* light = Light("PAR", 300, 300);
  Select({only});
  Run(Id::EditToTop);
  EXPECT_EQ(only->Order, 1);
  EXPECT_EQ(light->Order, 0);
}

TEST_F(EditMenuTest, RotateTurnsWithThePointerInTheNormalMode) {
  Open();
  // The plot starts in the add mode with both suppress flags set, to show that Rotate resets all
  // three.
  Run(Id::ModeAdd);
  Select({Light("PAR", 100, 100)});
  form->Edit().BandSuppress = true;
  form->Edit().MoveSuppress = true;
  Run(Id::EditRotate);
  EXPECT_TRUE(form->Edit().Rotating);
  EXPECT_FALSE(form->Edit().BandSuppress);
  EXPECT_FALSE(form->Edit().MoveSuppress);
  EXPECT_EQ(form->Context().Tools.ActiveMode(), TToolMode::Normal);
}

// --- Stretch ---

TEST_F(EditMenuTest, StretchOkKeepsAndMarksCancelRestoresAndKeepsModified) {
  struct TCase {
    const char* what;
    bool ok;
    bool modifiedBefore;
    int preset;  // tag of the button pressed, -1 for none
    bool modifiedAfter;
  };
  const TCase cases[] = {
      {"OK after spreading", true, false, 4, true},
      {"OK without a change", true, false, -1, false},
      {"Cancel after spreading, unmodified", false, false, 4, false},
      {"Cancel after spreading, modified", false, true, 4, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    Open();
    // The horizontal mode stretches along X only, so Y stays 100. Preset 4 doubles the distances
    // from the pair's centre 150: 100 becomes 50 and 200 becomes 250.
    core->Env().StretchMode = StretchHorizontal;
    TLightCell* a = Light("PAR", 100, 100);
    TLightCell* b = Light("PAR", 200, 100);
    TLightCell* off = Light("PAR", 600, 600);
    Select({a, b});
    Doc().Modified = c.modifiedBefore;
    std::vector<TXY> during;
    // The callback runs while the dialog is open, so `during` records the places before OK or
    // Cancel decides whether they are kept.
    WhenShown<TStretchDlg>([&](TStretchDlg& dialog) {
      if (c.preset >= 0) dialog.SetBtn(c.preset)->click();
      during = Places({a, b});
      (c.ok ? dialog.OKBtn() : dialog.CancelBtn())->click();
    });
    Run(Id::EditStretch);
    ASSERT_TRUE(shown);
    if (c.preset >= 0) {
      EXPECT_EQ(during, (std::vector<TXY>{{50, 100}, {250, 100}})) << "twice as far apart";
    }
    const std::vector<TXY> kept = c.ok && c.preset >= 0 ? std::vector<TXY>{{50, 100}, {250, 100}}
                                                        : std::vector<TXY>{{100, 100}, {200, 100}};
    EXPECT_EQ(Places({a, b}), kept);
    // The unselected light never moves.
    EXPECT_EQ(At(off), (TXY{600, 600}));
    // Cancel restores the places and puts Modified back to its value from before the dialog,
    // whether that was true or false.
    EXPECT_EQ(Doc().Modified, c.modifiedAfter);
    EXPECT_TRUE(Enabled(Id::PosUndo)) << "the stretch can be taken back";
  }
}

// --- Find, next and previous ---

TEST_F(EditMenuTest, FindByTypeAndChannel) {
  struct TCase {
    const char* type;
    const char* channel;
    int found;  // index into the lights below of the first found, -1 for none
    std::vector<int> selected;
  };
  // PAR on channels 0-2 (A001-A003) and 10-12 (A011-A013), Scan on 3-8 (A004-A009),
  // an unpatched PAR; shapes besides.
  const TCase cases[] = {
      {"All", "All", 0, {0, 1, 2, 3}}, {"Scan", "All", 1, {1}}, {"All", "A004", 1, {1}},
      {"PAR", "A011", 2, {2}},         {"PAR", "A004", -1, {}}, {"Dark", "All", -1, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " / " + c.channel);
    TearDown();
    Open();
    const std::vector<TLightCell*> lights = {Light("PAR", 100, 100, 0), Light("Scan", 200, 100, 3),
                                             Light("PAR", 300, 100, 10), Light("PAR", 400, 100)};
    // Shapes are never found, and the selected shape `before` shows that a search replaces the old
    // selection and primary.
    Shape(50, 50);
    TLightCell* before = Shape(500, 500);
    Select({before});
    Doc().Primary = before;
    QComboBox* types = form->Bars().FindMaskCombo();
    QComboBox* channels = form->Bars().FindChCombo();
    // Both lists are chosen by their shown text; for the channel, the test first asserts that the
    // text exists.
    types->setCurrentIndex(types->findText(c.type));
    ASSERT_GE(channels->findText(c.channel), 0);
    channels->setCurrentIndex(channels->findText(c.channel));
    Run(Id::FindBtn);
    TLightList expected;
    for (int i : c.selected) expected.push_back(lights[static_cast<size_t>(i)]);
    EXPECT_EQ(Doc().Selection, expected);
    EXPECT_FALSE(before->Selected);
    // When nothing is found, the primary is cleared as well as the selection. Otherwise, the first
    // light found becomes the primary and the status field counts the lights found.
    if (c.found < 0) {
      EXPECT_EQ(Doc().Primary, nullptr);
      EXPECT_EQ(form->StatusText(3), "見つかりません");
    } else {
      EXPECT_EQ(Doc().Primary, lights[static_cast<size_t>(c.found)]);
      EXPECT_EQ(form->StatusText(3), QString("%1個の灯体が見つかりました").arg(c.selected.size()));
    }
  }
}

TEST_F(EditMenuTest, NextAndPreviousStepThePrimaryAndCentreIt) {
  Open();
  // A page larger than the viewport, applied by FullRefresh, so both scroll bars have room to
  // centre the lights.
  Doc().ScrWidth = 3000;
  Doc().ScrHeight = 2000;
  form->Context().Host.FullRefresh();
  TLightCell* a = Light("PAR", 1200, 900);
  TLightCell* b = Light("PAR", 1500, 1100);
  Select({a, b});
  const QWidget* viewport = form->ScrollBox()->viewport();
  // Centred means each bar's value is the light's corner minus half the viewport. For a light at x
  // 1200 in an 800-wide viewport, that is 800.
  const auto centred = [&](const TLightCell* cell) {
    EXPECT_EQ(form->ScrollBox()->horizontalScrollBar()->value(), cell->X1 - viewport->width() / 2);
    EXPECT_EQ(form->ScrollBox()->verticalScrollBar()->value(), cell->Y1 - viewport->height() / 2);
  };
  Run(Id::NextLt);
  EXPECT_EQ(Doc().Primary, a) << "without a primary, next starts at the first";
  centred(a);
  Run(Id::NextLt);
  EXPECT_EQ(Doc().Primary, b);
  centred(b);
  EXPECT_FALSE(Enabled(Id::NextLt)) << "at the end of the selection";
  // Called directly, bypassing the disabled action, to show the handler itself stops at the last
  // light.
  NxtSelBtnClick(form->Context());
  EXPECT_EQ(Doc().Primary, b) << "and it stays there";
  Run(Id::PrevLt);
  EXPECT_EQ(Doc().Primary, a);
  centred(a);
}

// A press on the empty page drops the primary the next command chose; erasing it
// there must not leave the light missing from the page until a full repaint.
TEST_F(EditMenuTest, TheLightLeftAsPrimaryIsDrawnAgainWhenAPressDropsIt) {
  Open();
  TLightCell* a = Light("PAR", 100, 100);
  TLightCell* b = Light("PAR", 200, 100);
  Select({a, b});
  Run(Id::NextLt);
  ASSERT_EQ(Doc().Primary, a);
  // Draws everything, as a refresh tick does, so `a` no longer needs drawing before the press.
  DrawAll(Doc(), true, false, false);  // the refresh tick
  ASSERT_FALSE(a->NeedsDraw());
  // 500,400 lies clear of both lights, at 100,100 and 200,100.
  Press(500, 400);
  EXPECT_EQ(Doc().Primary, nullptr);
  EXPECT_TRUE(a->NeedsDraw()) << "the next refresh tick draws it back";
  // Releases the press so it does not stay open after the test.
  Release(500, 400);
}

// --- Channel shift ---

TEST_F(EditMenuTest, ChannelShiftChecksEveryLightFirst) {
  struct TCase {
    const char* what;
    std::optional<QString> typed;
    // The PAR uses three channels from its start and the Scan six. A shift of +3990 puts the Scan
    // at 4090, using 4090 to 4095.
    std::vector<int> starts;  // of a PAR (3 channels) at 3 and a Scan (6) at 100
    bool warned;
  };
  const TCase cases[] = {
      {"+4 moves both", "4", {7, 104}, false},
      {"-6 would end the PAR at 0", "-6", {3, 100}, true},
      {"-3 starts the PAR at 0", "-3", {0, 97}, false},
      {"+3990 ends the Scan at 4096", "3990", {3993, 4090}, false},
      {"+3991 passes the end with the Scan only: neither moves", "3991", {3, 100}, true},
      {"not a number", "abc", {3, 100}, false},
      {"cancelled", std::nullopt, {3, 100}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    Open();
    TLightCell* par = Light("PAR", 100, 100, 3);
    TLightCell* scan = Light("Scan", 200, 100, 100);
    Select({par, scan});
    // The initial text is 0 in every case; "abc" and Cancel leave both lights unchanged without a
    // warning.
    typed = c.typed;
    Run(Id::ChShift);
    EXPECT_EQ(questions, QStringList{"先頭チャンネルのシフト|シフトする値を入力してください|0"});
    EXPECT_EQ((std::vector<int>{par->StartCh, scan->StartCh}), c.starts);
    EXPECT_EQ(warnings, c.warned ? QStringList{"チャンネル範囲がオーバーします"} : QStringList{});
    // The PAR's start tells whether the shift was applied, and Modified follows it.
    EXPECT_EQ(Doc().Modified, c.starts[0] != 3);
  }
}

TEST_F(EditMenuTest, ChannelShiftReachesTheLastChannelOfEightPorts) {
  Open();
  TLightCell* par = Light("PAR", 100, 100, 3);
  Select({par});
  // 3+4091 is 4094, and three channels from there pass the last channel, so the PAR stays at 3.
  // The next shift, 4090, starts it at 4093.
  typed = "4091";
  Run(Id::ChShift);
  EXPECT_EQ(par->StartCh, 3);
  EXPECT_EQ(warnings, QStringList{"チャンネル範囲がオーバーします"});
  typed = "4090";
  Run(Id::ChShift);
  EXPECT_EQ(par->StartCh, 4093) << "ends at 4096, the last channel of 8 ports";
}

// --- Properties ---

TEST_F(EditMenuTest, PropertiesOpenTheDialogOfTheSelectionsKind) {
  Open();
  Activate();
  TLightCell* shape = Shape(100, 100);
  Select({shape});
  Pointer(600, 600);
  // `shown` is reset for each expected dialog; here it must be the shape properties dialog.
  WhenShown<TShapePrpDlg>([](TShapePrpDlg&) {});
  Run(Id::EditProp);
  EXPECT_TRUE(shown);

  // Mixed kinds and the pointer on none of them: nothing to show.
  Select({Light("PAR", 300, 300)});
  WhenShown<TShapePrpDlg>([](TShapePrpDlg&) {});
  // The action is disabled in this state, so the handler is called directly to show it opens
  // nothing itself.
  EditLtProp(form->Context());
  EXPECT_FALSE(shown);
}

// --- Select all and batch add ---

TEST_F(EditMenuTest, SelectAllSelectsEveryObject) {
  Open();
  TLightCell* a = Light("PAR", 100, 100);
  TLightCell* s = Shape(200, 200);
  // Selects lights and shapes alike.
  Run(Id::SelAll);
  EXPECT_TRUE(a->Selected);
  EXPECT_TRUE(s->Selected);
  EXPECT_EQ(Doc().Selection.size(), 2u);
}

TEST_F(EditMenuTest, BatchAddLaysTheBlockOutFromThePointer) {
  Open();
  TLightCell* before = Light("PAR", 700, 700);
  Select({before});
  Pointer(100, 100);
  WhenShown<TMulLayDlg>([](TMulLayDlg& dialog) {
    dialog.LightCombo()->setCurrentIndex(dialog.LightCombo()->findText("Scan"));
    // The list index is used as the start channel, so index 10 starts the first Scan at 10.
    dialog.ChCombo()->setCurrentIndex(10);
    dialog.ColCntEdit()->Edit()->setText("2");
    dialog.RowCntEdit()->Edit()->setText("3");
    dialog.ColIntEdit()->Edit()->setText("50");
    dialog.RowIntEdit()->Edit()->setText("40");
    // The first direction fills each column from top to bottom before moving right. Two columns 50
    // apart and three rows 40 apart from 100,100 give the order checked below.
    dialog.DirComboBox1()->setCurrentIndex(FillTopToBottom);
    dialog.DirComboBox2()->setCurrentIndex(FillLeftToRight);
    dialog.OKBtn()->click();
  });
  Run(Id::MulLayLtAction);
  ASSERT_TRUE(shown);
  ASSERT_EQ(Doc().Selection.size(), 6u);
  EXPECT_FALSE(before->Selected);
  EXPECT_EQ(
      Places(Doc().Selection),
      (std::vector<TXY>{{100, 100}, {100, 140}, {100, 180}, {150, 100}, {150, 140}, {150, 180}}));
  std::vector<int> starts;
  for (const TLightCell* light : Doc().Selection) {
    EXPECT_EQ(light->Fixture.Name, "Scan");
    starts.push_back(light->StartCh);
  }
  // Each Scan follows the previous one by its six channels: 10, 16, and so on up to 40.
  EXPECT_EQ(starts, (std::vector<int>{10, 16, 22, 28, 34, 40}));
  EXPECT_TRUE(Doc().Modified);
}

TEST_F(EditMenuTest, BatchAddRefusesABlockThatDoesNotFit) {
  struct TCase {
    const char* what;
    int channel;
    TXY pointer;
    QString warning;
  };
  const TCase cases[] = {
      // The dialog's 4 x 4 Scans of 6 channels from 4000 end at 4096; from 4001 they
      // would not fit.
      {"past the last channel", 4001, {100, 100}, "チャンネル範囲がオーバーします"},
      {"off the page", 0, {-10, 100}, "ページからはみ出す灯体があります"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    Open();
    Pointer(c.pointer.X, c.pointer.Y);
    // Besides the light type and start channel, every value stays at the dialog's defaults.
    WhenShown<TMulLayDlg>([&](TMulLayDlg& dialog) {
      dialog.LightCombo()->setCurrentIndex(dialog.LightCombo()->findText("Scan"));
      dialog.ChCombo()->setCurrentIndex(c.channel);
      dialog.OKBtn()->click();
    });
    Run(Id::MulLayLtAction);
    ASSERT_TRUE(shown);
    // A refused block adds no light at all and leaves the plot unmodified.
    EXPECT_TRUE(Doc().Objects.empty());
    EXPECT_EQ(warnings, QStringList{c.warning});
    EXPECT_FALSE(Doc().Modified);
  }
  // The block that just fits.
  TearDown();
  Open();
  // Sixteen Scans of six channels from 4000 use 96 channels, up to 4095, so the block fits; the
  // pointer at 10,10 keeps it on the page.
  Pointer(10, 10);
  WhenShown<TMulLayDlg>([](TMulLayDlg& dialog) {
    dialog.LightCombo()->setCurrentIndex(dialog.LightCombo()->findText("Scan"));
    dialog.ChCombo()->setCurrentIndex(4000);
    dialog.OKBtn()->click();
  });
  Run(Id::MulLayLtAction);
  ASSERT_EQ(Doc().Objects.size(), 16u);
  EXPECT_TRUE(warnings.isEmpty());
}

}  // namespace
}  // namespace lumaplot
