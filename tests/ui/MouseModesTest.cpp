// Editing the plot with the mouse on the page of the main window: the six modes,
// their commands, cursors and lists, and the press, move and release rules, driven
// with mouse events and key modifiers on the page box.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "model/Selection.h"
#include "model/StageFile.h"
#include "support/EditingForm.h"
#include "ui/dialogs/ShapePrpDlg.h"
#include "ui/dialogs/TextPrpDlg.h"
#include "ui/main/MainBars.h"
#include "ui/main/tools/LineTool.h"
#include "ui/main/tools/ToolManager.h"
#include "ui/qt/NumberEdit.h"

namespace lumaplot {
namespace {

using test::AddLight;
using test::AddLine;
using test::AddText;

// Fixture on top of the editing form: it looks up fixture types by name, places lights on the open
// plot, and reaches the two lists on the bars that add mode reads from.
class MouseModesTest : public test::EditingForm {
 public:
  // Resolves a type name through the core library's index, so each light a test places shares the
  // library's item for that name.
  const TLibItem& Type(const char* name) {
    const TLightLib& library = core->Library();
    return library.Items[library.IndexOfName(name)];
  }
  // Places a light with its top-left corner at (x, y) and no channel unless one is given; the rig
  // and channel tests rely on that start channel.
  TLightCell* Light(const char* type, int x, int y, int startCh = kNotPatched) {
    return AddLight(Doc(), Type(type), x, y, startCh);
  }
  QComboBox* Channels() { return form->Bars().ChCombo(); }
  QComboBox* Types() { return form->Bars().LightCombo(); }
  // Keeps only the objects of kind light, in plot order, so the read-back channel check ignores
  // lines, texts and shapes.
  TLightList LightsOf(const TStageData& doc) {
    TLightList lights;
    for (TLightCell* cell : doc.Objects) {
      if (cell->Kind == KindLight) lights.push_back(cell);
    }
    return lights;
  }
};

// Pairs a corner into one value with a defaulted equality, so a position check prints both
// coordinates when it fails.
struct TPoint2 {
  int X, Y;
  friend bool operator==(const TPoint2&, const TPoint2&) = default;
};

// Every move and snap check reads the first corner (X1, Y1), which is the top-left for lights.
TPoint2 At(const TLightCell* cell) { return {cell->X1, cell->Y1}; }

// The press, move and release rules, one case a row: the mode, the settings, the
// plot, what the mouse does, and what the plot, the selection and the program's
// warnings are afterwards.
TEST_F(MouseModesTest, PressMoveAndReleaseRules) {
  using Objects = std::vector<TLightCell*>;
  // One row of the table: a label for the trace, the mode whose command is triggered, the settings
  // text the form starts with, a builder that returns the objects it made, the mouse gestures, and
  // the checks that receive those objects.
  struct TCase {
    const char* what;
    TActionId mode;
    const char* settings;
    std::function<Objects(MouseModesTest&)> plot;
    std::function<void(MouseModesTest&)> mouse;
    std::function<void(MouseModesTest&, const Objects&)> check;
  };
  const TCase cases[] = {
      {"two overlapping lights: the later one is hit", TActionId::ModeNormal, "",
       [](MouseModesTest& t) -> Objects {
         // The PAR, added second, lies over the Scan at (115, 115); the hit must pick the later
         // object, and a plain click only selects, so the plot stays unmodified.
         return {t.Light("Scan", 100, 100), t.Light("PAR", 110, 110)};
       },
       [](MouseModesTest& t) { t.Click(115, 115); },
       [](MouseModesTest& t, const Objects& o) {
         EXPECT_EQ(t.Doc().Selection, (TLightList{o[1]}));
         // Selecting in normal mode also copies the clicked light into the add template, and the
         // type list follows it.
         EXPECT_EQ(t.form->Edit().AddTemplate.Fixture.Name, "PAR");
         EXPECT_EQ(t.Types()->currentText(), "PAR");
         EXPECT_FALSE(t.Doc().Modified);
       }},
      {"Shift takes a selected object out", TActionId::ModeNormal, "",
       [](MouseModesTest& t) -> Objects {
         // Both lights start selected, so Shift on the first can only take it out, leaving the
         // second.
         Objects o{t.Light("PAR", 100, 100), t.Light("PAR", 200, 100)};
         for (TLightCell* cell : o) SetSelected(t.Doc(), cell, true);
         return o;
       },
       [](MouseModesTest& t) { t.Click(105, 105, Qt::ShiftModifier); },
       [](MouseModesTest& t, const Objects& o) {
         EXPECT_EQ(t.Doc().Selection, (TLightList{o[1]}));
       }},
      {"a click on one of several selected keeps them", TActionId::ModeNormal, "",
       [](MouseModesTest& t) -> Objects {
         // A plain click on an already selected object must not shrink a multiple selection to
         // that one object.
         Objects o{t.Light("PAR", 100, 100), t.Light("PAR", 200, 100)};
         for (TLightCell* cell : o) SetSelected(t.Doc(), cell, true);
         return o;
       },
       [](MouseModesTest& t) { t.Click(205, 105); },
       [](MouseModesTest& t, const Objects& o) {
         EXPECT_EQ(t.Doc().Selection, (TLightList{o[0], o[1]}));
       }},
      {"Shift on the empty page keeps the selection and bands", TActionId::ModeNormal, "",
       [](MouseModesTest& t) -> Objects {
         // Only o[0] is selected; the Shift band from (250, 250) to (350, 350) encloses o[1] and
         // adds it without dropping o[0], and the band flag is cleared on release.
         Objects o{t.Light("PAR", 100, 100), t.Light("PAR", 300, 300)};
         SetSelected(t.Doc(), o[0], true);
         return o;
       },
       [](MouseModesTest& t) { t.Drag(250, 250, 350, 350, Qt::ShiftModifier); },
       [](MouseModesTest& t, const Objects& o) {
         EXPECT_EQ(t.Doc().Selection, (TLightList{o[0], o[1]}));
         EXPECT_FALSE(t.form->Edit().RubberBand);
       }},
      {"a band alone selects only what it encloses", TActionId::ModeNormal, "",
       [](MouseModesTest& t) -> Objects {
         // The band is dragged from bottom-right (330, 330) to top-left (290, 290), so the
         // rectangle is normalised; o[1] at 300 fits inside, o[2] at 320 ends past 330, and the
         // earlier selection of o[0] is replaced.
         Objects o{t.Light("PAR", 100, 100), t.Light("PAR", 300, 300), t.Light("PAR", 320, 300)};
         SetSelected(t.Doc(), o[0], true);
         return o;
       },
       [](MouseModesTest& t) { t.Drag(330, 330, 290, 290); },
       [](MouseModesTest& t, const Objects& o) {
         EXPECT_EQ(t.Doc().Selection, (TLightList{o[1]}));  // o[2] reaches past the band
       }},
      {"Ctrl on a line takes the lights centred on it", TActionId::ModeNormal, "",
       [](MouseModesTest& t) -> Objects {
         // The line runs along y = 200; lights at y 190 are expected to have their centres on it
         // and are taken along with the line itself, while the PAR at y 300 is not.
         return {AddLine(t.Doc(), 0, 200, 600, 200), t.Light("PAR", 90, 190),
                 t.Light("PAR", 200, 300), t.Light("Scan", 285, 190), t.Light("PAR", 490, 190)};
       },
       [](MouseModesTest& t) { t.Click(50, 200, Qt::ControlModifier); },
       [](MouseModesTest& t, const Objects& o) {
         EXPECT_EQ(t.Doc().Selection, (TLightList{o[0], o[1], o[3], o[4]}));
       }},
      {"a drag moves the selection and can be taken back", TActionId::ModeNormal, "",
       [](MouseModesTest& t) -> Objects {
         // The press at (105, 105) falls on the selected o[0], so the whole selection moves by the
         // net offset (20, 10) while the unselected o[2] stays.
         Objects o{t.Light("PAR", 100, 100), t.Light("PAR", 200, 100), t.Light("PAR", 300, 100)};
         SetSelected(t.Doc(), o[0], true);
         SetSelected(t.Doc(), o[1], true);
         return o;
       },
       [](MouseModesTest& t) {
         t.Press(105, 105);
         t.Move(115, 110);
         t.Move(125, 115);
         t.Release(125, 115);
       },
       [](MouseModesTest& t, const Objects& o) {
         EXPECT_EQ(At(o[0]), (TPoint2{120, 110}));
         EXPECT_EQ(At(o[1]), (TPoint2{220, 110}));
         EXPECT_EQ(At(o[2]), (TPoint2{300, 100}));
         EXPECT_FALSE(o[0]->Moving());
         EXPECT_TRUE(t.Doc().Modified);
         // Several move events must still make a single undo step per object, and the armed-move
         // flag must be cleared by the release.
         EXPECT_EQ(o[0]->UndoCount, 1) << "one push for the whole drag";
         EXPECT_FALSE(t.form->Edit().MoveArmed);
       }},
      {"no move while moving is inhibited", TActionId::ModeNormal, "",
       [](MouseModesTest& t) -> Objects {
         // With moving inhibited, the drag still selects the light under the press but leaves it
         // where it was and the plot unmodified.
         t.Doc().InhibitMove = true;
         return {t.Light("PAR", 100, 100)};
       },
       [](MouseModesTest& t) { t.Drag(105, 105, 155, 155); },
       [](MouseModesTest& t, const Objects& o) {
         EXPECT_EQ(At(o[0]), (TPoint2{100, 100}));
         EXPECT_EQ(t.Doc().Selection, (TLightList{o[0]}));
         EXPECT_FALSE(t.Doc().Modified);
       }},
      {"the release snaps to the grid", TActionId::ModeNormal,
       "[General]\r\nSnapGrid=1\r\nGridSize=20\r\n",
       [](MouseModesTest& t) -> Objects { return {t.Light("PAR", 20, 20)}; },
       [](MouseModesTest& t) { t.Drag(25, 25, 36, 54); },  // to (31, 49)
       [](MouseModesTest&, const Objects& o) {
         // The drag offset is (11, 29), so the light would end at (31, 49); with a grid of 20 that
         // is expected to become (40, 40), 31 going up and 49 going down to the nearest line.
         EXPECT_EQ(At(o[0]), (TPoint2{40, 40}));
         EXPECT_EQ(o[0]->UndoCount, 1);
       }},
      {"a click alone snaps, and counts as a change", TActionId::ModeNormal,
       "[General]\r\nSnapGrid=1\r\nGridSize=20\r\n",
       [](MouseModesTest& t) -> Objects { return {t.Light("PAR", -7, 5)}; },
       [](MouseModesTest& t) { t.Click(5, 10); },
       [](MouseModesTest& t, const Objects& o) {
         // Even with no offset, the release snaps (-7, 5) to (0, 0), and that snap is recorded as
         // an undoable change.
         EXPECT_EQ(At(o[0]), (TPoint2{0, 0}));
         EXPECT_TRUE(t.Doc().Modified);
         EXPECT_TRUE(t.Doc().CanUndo);
       }},
      {"a light that would leave the page stays", TActionId::ModeNormal, "",
       [](MouseModesTest& t) -> Objects {
         // Both lights are selected; moving by (20, -10) would push the one at x 770 past the
         // right edge, so it is expected not to move at all while the other goes to (120, 90).
         Objects o{t.Light("PAR", 770, 100), t.Light("PAR", 100, 100)};
         for (TLightCell* cell : o) SetSelected(t.Doc(), cell, true);
         return o;
       },
       [](MouseModesTest& t) { t.Drag(105, 105, 125, 95); },
       [](MouseModesTest&, const Objects& o) {
         EXPECT_EQ(At(o[0]), (TPoint2{770, 100}));  // not even the upward part
         EXPECT_EQ(At(o[1]), (TPoint2{120, 90}));
       }},
      {"snapping never takes a light off the page", TActionId::ModeNormal,
       "[General]\r\nSnapGrid=1\r\nGridSize=20\r\n",
       [](MouseModesTest& t) -> Objects { return {t.Light("Scan", 750, 100)}; },
       // To 770: its right edge is on the page's; rounding up to 780 would pass it.
       [](MouseModesTest& t) { t.Drag(755, 105, 775, 105); },
       [](MouseModesTest&, const Objects& o) {
         // Per the row's comment, rounding 770 to the nearest grid line would give 780 and pass
         // the edge, so the light is expected on the grid line below, 760.
         EXPECT_EQ(At(o[0]), (TPoint2{760, 100}));
       }},
      {"adding steps the channel on", TActionId::ModeAdd, "",
       [](MouseModesTest& t) -> Objects {
         // The type and channel are set after the mode command, because switching to add mode
         // resets the type list from the template (see the add-mode test below).
         t.Types()->setCurrentIndex(t.Types()->findText("Scan"));
         t.Channels()->setCurrentIndex(10);
         return {};
       },
       [](MouseModesTest& t) { t.Click(100, 100); },
       [](MouseModesTest& t, const Objects&) {
         ASSERT_EQ(t.Doc().Objects.size(), 1u);
         const TLightCell& light = *t.Doc().Objects[0];
         EXPECT_EQ(light.Fixture.Name, "Scan");
         // The new light takes the channel shown in the list; the list then moves on from 10 to 16
         // for this Scan, and no warning is raised.
         EXPECT_EQ(light.StartCh, 10);
         EXPECT_EQ(At(&light), (TPoint2{100, 100}));
         // The Scan's size comes from the library type, 30 by 20; the snapping rows above use
         // these numbers.
         EXPECT_EQ((std::pair(light.Width, light.Height)), (std::pair(30, 20)));
         EXPECT_EQ(t.Channels()->currentIndex(), 16);
         EXPECT_TRUE(t.Doc().Modified);
         EXPECT_TRUE(t.warnings.isEmpty());
       }},
      {"the last channels are taken with a warning", TActionId::ModeAdd, "",
       [](MouseModesTest& t) -> Objects {
         t.Types()->setCurrentIndex(t.Types()->findText("PAR"));
         // A PAR started at 4093 is still accepted, but the list does not move on and a single
         // warning is raised instead.
         t.Channels()->setCurrentIndex(4093);
         return {};
       },
       [](MouseModesTest& t) { t.Click(100, 100); },
       [](MouseModesTest& t, const Objects&) {
         ASSERT_EQ(t.Doc().Objects.size(), 1u);
         EXPECT_EQ(t.Doc().Objects[0]->StartCh, 4093);
         EXPECT_EQ(t.Channels()->currentIndex(), 4093);
         EXPECT_EQ(t.warnings, QStringList({"最終チャンネルに達しました"}));
       }},
      {"a light past the last channel is refused", TActionId::ModeAdd, "",
       [](MouseModesTest& t) -> Objects {
         t.Types()->setCurrentIndex(t.Types()->findText("PAR"));
         // One channel later the PAR no longer fits: nothing is added, the plot stays unmodified,
         // and a different warning is raised.
         t.Channels()->setCurrentIndex(4094);
         return {};
       },
       [](MouseModesTest& t) { t.Click(100, 100); },
       [](MouseModesTest& t, const Objects&) {
         EXPECT_TRUE(t.Doc().Objects.empty());
         EXPECT_FALSE(t.Doc().Modified);
         EXPECT_EQ(t.warnings, QStringList({"チャンネル範囲がオーバーします"}));
       }},
      {"a channel typed into the list is the one taken", TActionId::ModeAdd, "",
       [](MouseModesTest& t) -> Objects {
         t.Types()->setCurrentIndex(t.Types()->findText("PAR"));
         t.Channels()->setCurrentIndex(0);
         // Text typed into the list overrides its selected index: the lowercase name is expected
         // to be read as channel 512, and afterwards the list shows the uppercase name three
         // channels on.
         t.Channels()->setEditText("b001");
         return {};
       },
       [](MouseModesTest& t) { t.Click(100, 100); },
       [](MouseModesTest& t, const Objects&) {
         ASSERT_EQ(t.Doc().Objects.size(), 1u);
         EXPECT_EQ(t.Doc().Objects[0]->StartCh, 512);
         EXPECT_EQ(t.Channels()->currentText(), "B004");
       }},
      {"a click on a light only picks its type", TActionId::ModeAdd, "",
       [](MouseModesTest& t) -> Objects {
         // The existing light is a Scan while the list shows PAR; clicking the light adds nothing
         // and switches the list to Scan.
         Objects o{t.Light("Scan", 100, 100)};
         t.Types()->setCurrentIndex(t.Types()->findText("PAR"));
         return o;
       },
       [](MouseModesTest& t) { t.Click(105, 105); },
       [](MouseModesTest& t, const Objects&) {
         EXPECT_EQ(t.Doc().Objects.size(), 1u);
         EXPECT_EQ(t.Types()->currentText(), "Scan");
       }},
      {"a light added on the grid snaps down", TActionId::ModeAdd,
       "[General]\r\nSnapGrid=1\r\nGridSize=20\r\n", [](MouseModesTest&) -> Objects { return {}; },
       [](MouseModesTest& t) { t.Click(33, 47); },
       [](MouseModesTest& t, const Objects&) {
         // Unlike a release in normal mode, which rounds to the nearest line, a light added at
         // (33, 47) is expected at (20, 40): both coordinates go down.
         ASSERT_EQ(t.Doc().Objects.size(), 1u);
         EXPECT_EQ(At(t.Doc().Objects[0]), (TPoint2{20, 40}));
       }},
      {"a line with Shift is horizontal", TActionId::ModeLine,
       "[Default]\r\nLineSize=3\r\nLineColor=255\r\n",
       [](MouseModesTest&) -> Objects { return {}; },
       [](MouseModesTest& t) {
         // The move to (40, 30) without Shift is free; the later move with Shift must flatten (50,
         // 20) to the press row, because its horizontal offset 40 exceeds the vertical 10.
         t.Press(10, 10);
         t.Move(40, 30);
         t.Move(50, 20, Qt::ShiftModifier);
         EXPECT_EQ(t.form->Edit().LastMouseX, 50);
         EXPECT_EQ(t.form->Edit().LastMouseY, 10);
         t.Release(50, 20, Qt::ShiftModifier);
       },
       [](MouseModesTest& t, const Objects&) {
         ASSERT_EQ(t.Doc().Objects.size(), 1u);
         const TLightCell& line = *t.Doc().Objects[0];
         EXPECT_EQ(line.Kind, KindLine);
         EXPECT_EQ((std::vector<int>{line.X1, line.Y1, line.X2, line.Y2}),
                   (std::vector<int>{10, 10, 50, 10}));
         // Width and colour come from the settings' Default section, not from the gesture.
         EXPECT_EQ(line.Size, 3);
         EXPECT_EQ(line.Color, 255);
         EXPECT_TRUE(t.Doc().Modified);
         // The drawing flag must be cleared on release, or the next press would continue this
         // line.
         EXPECT_FALSE(t.form->Edit().DrawingLine);
       }},
      {"a line without length is no line", TActionId::ModeLine, "",
       [](MouseModesTest&) -> Objects { return {}; },
       [](MouseModesTest& t) { t.Drag(30, 30, 30, 30); },
       [](MouseModesTest& t, const Objects&) {
         // A press and release at the same point makes no line and does not mark the plot
         // modified.
         EXPECT_TRUE(t.Doc().Objects.empty());
         EXPECT_FALSE(t.Doc().Modified);
       }},
      {"after a double-click no line starts until the mode is chosen", TActionId::ModeLine, "",
       [](MouseModesTest&) -> Objects { return {}; },
       [](MouseModesTest& t) {
         // After the double-click, a drag in line mode draws nothing; only triggering the line
         // command again lets the second drag create a line.
         t.DoubleClick(30, 30);
         t.Drag(30, 30, 80, 80);
         EXPECT_TRUE(t.Doc().Objects.empty());
         t.form->Action(TActionId::ModeLine)->trigger();
         t.Drag(30, 30, 80, 80);
       },
       [](MouseModesTest& t, const Objects&) { EXPECT_EQ(t.Doc().Objects.size(), 1u); }},
      {"delete mode deletes the topmost object with any button", TActionId::ModeDel, "",
       [](MouseModesTest& t) -> Objects {
         // As in the first row, the PAR added second lies on top at (115, 115), so the
         // right-button press removes it and keeps the Scan.
         return {t.Light("Scan", 100, 100), t.Light("PAR", 110, 110)};
       },
       [](MouseModesTest& t) {
         t.Press(115, 115, {}, Qt::RightButton);
         t.Release(115, 115, {}, Qt::RightButton);
       },
       [](MouseModesTest& t, const Objects& o) {
         EXPECT_EQ(t.Doc().Objects, (TLightList{o[0]}));
         EXPECT_TRUE(t.Doc().Modified);
       }},
  };
  // Each row runs on a new form: the old one is torn down, collected warnings are cleared, the
  // form starts with the row's settings, and the mode is chosen before the plot is built.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    warnings.clear();
    Start(c.settings);
    form->Action(c.mode)->trigger();
    const Objects objects = c.plot(*this);
    c.mouse(*this);
    c.check(*this, objects);
  }
}

// Checks that each of the six mode commands is a checkable, enabled, iconed action on the second
// toolbar, that exactly one is checked after each trigger, and that each mode sets the lists'
// enabled states and the page cursor.
TEST_F(MouseModesTest, ModeCommandsAreGroupedOnToolBar2WithTheirCursors) {
  TLumaplotForm& f = Start();
  const struct {
    TActionId id;
    const char* caption;
    const char* hint;
    bool lightList, channelList;
  } modes[] = {
      {TActionId::ModeNormal, "通常編集モード", "通常編集モード", false, false},
      {TActionId::ModeAdd, "新規追加モード", "灯体の新規追加モード", true, true},
      {TActionId::ModeText, "テキスト追加モード", "テキストの新規追加", false, false},
      {TActionId::ModeLine, "ライン追加モード", "ラインの新規追加(Shiftキーで水平・垂直)", false,
       false},
      {TActionId::ModeShape, "図形追加モード", "図形の新規追加", false, false},
      {TActionId::ModeDel, "削除モード", "削除モード", false, false},
  };
  // Toolbar index 1 is the second bar; each mode's action must be among its actions.
  const QList<QAction*> bar = f.Bars().ToolBar(1)->actions();
  for (const auto& mode : modes) {
    QAction* action = f.Action(mode.id);
    SCOPED_TRACE(action->objectName().toStdString());
    EXPECT_EQ(action->text(), mode.caption);
    EXPECT_EQ(action->toolTip(), mode.hint);
    EXPECT_TRUE(bar.contains(action));
    EXPECT_TRUE(action->isEnabled());
    EXPECT_FALSE(action->icon().isNull());
    action->trigger();
    EXPECT_TRUE(action->isChecked());
    // The count over all six actions must be 1, so choosing a mode unchecks whichever was checked
    // before.
    EXPECT_EQ(std::count_if(std::begin(modes), std::end(modes),
                            [&f](const auto& m) { return f.Action(m.id)->isChecked(); }),
              1);
    // Only add mode enables the type and channel lists.
    EXPECT_EQ(Types()->isEnabled(), mode.lightList);
    EXPECT_EQ(Channels()->isEnabled(), mode.channelList);
    // Normal mode keeps the standard arrow; every other mode uses a 32 by 32 pixmap whose hot spot
    // is at the top-left corner.
    const QCursor cursor = Page()->cursor();
    if (mode.id == TActionId::ModeNormal) {
      EXPECT_EQ(cursor.shape(), Qt::ArrowCursor);
    } else {
      // Drawn for the program, pointing with its tip.
      EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
      EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
      EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    }
  }
  // The arrow button beside the channel list is covered by the first-free-channel test below.
  EXPECT_EQ(f.Bars().LastChBtn()->text(), "↓");
  EXPECT_EQ(f.Bars().LastChBtn()->toolTip(), "最初の空きチャンネル");

  // Only the normal mode can be chosen without a plot or with a read-only one.
  Doc().EditInhibit = true;
  // With editing inhibited, refreshing the actions leaves normal mode enabled and disables add and
  // delete.
  f.UpdateActions();
  EXPECT_TRUE(f.Action(TActionId::ModeNormal)->isEnabled());
  EXPECT_FALSE(f.Action(TActionId::ModeAdd)->isEnabled());
  EXPECT_FALSE(f.Action(TActionId::ModeDel)->isEnabled());
  // A read-only plot keeps its objects even in a mode chosen before.
  TLightCell* light = Light("PAR", 100, 100);
  Click(105, 105);
  EXPECT_EQ(Doc().Objects, (TLightList{light}));
}

// A light clicked in normal mode becomes the add template; add mode then clears the selection,
// shows the template's type, and copies its flags but not its filter colour into new lights.
TEST_F(MouseModesTest, AddModeShowsTheTemplatesTypeAndTheCursorOverLights) {
  TLumaplotForm& f = Start();
  TLightCell* scan = Light("Scan", 100, 100);
  // Both values are set on the placed light so the copy into new lights can be checked for each:
  // the flag is kept, the colour is reset to kNoColor.
  scan->FilterColor = 0x00FF00;
  scan->Flags = kFlagShowLevel;
  Click(105, 105);  // normal mode: the clicked light is the template
  f.Action(TActionId::ModeAdd)->trigger();
  EXPECT_TRUE(Doc().Selection.empty());
  EXPECT_EQ(Types()->currentText(), "Scan");
  EXPECT_EQ(Types()->count(), 3);
  // Moving with no button pressed only updates the cursor: the arrow over a light, where a click
  // would pick its type, and the mode's own cursor over empty page.
  Move(105, 105, {}, false);
  EXPECT_EQ(Page()->cursor().shape(), Qt::ArrowCursor);
  Move(300, 300, {}, false);
  EXPECT_EQ(Page()->cursor().shape(), Qt::BitmapCursor);

  // The channel comes from the list, not from the template, so the new light starts at 20.
  Channels()->setCurrentIndex(20);
  Click(300, 300);
  const TLightCell* added = Doc().Objects.back();
  EXPECT_EQ(added->Fixture.Name, "Scan");
  EXPECT_EQ(added->Flags, static_cast<uint32_t>(kFlagShowLevel));
  EXPECT_EQ(added->FilterColor, kNoColor);
  EXPECT_EQ(added->StartCh, 20);
}

// The arrow button searches the plot for the lowest channel not held by any object, and warns and
// leaves the list alone when none is free.
TEST_F(MouseModesTest, TheArrowFindsTheFirstFreeChannel) {
  TLumaplotForm& f = Start();
  AddText(Doc(), 10, 10, "Stage");
  f.Bars().LastChBtn()->click();
  // Per the comment, the text occupies [-1, 2), so the first free channel is 2, which the list
  // shows as A003.
  EXPECT_EQ(Channels()->currentIndex(), 2);  // the text holds [-1, 2)
  EXPECT_EQ(Channels()->currentText(), "A003");
  // A PAR placed at 2 occupies 2, 3 and 4, so the next search gives 5.
  Light("PAR", 100, 100, 2);
  f.Bars().LastChBtn()->click();
  EXPECT_EQ(Channels()->currentIndex(), 5);
  // Appending a PAR every three channels up to kStageChannels fills every channel, so the search
  // finds nothing.
  for (int start = 0; start < kStageChannels; start += 3) {
    Doc().AppendObject(test::NewLight(Type("PAR"), 300, 300, start));
  }
  f.Bars().LastChBtn()->click();
  EXPECT_EQ(warnings, QStringList({"空チャンネルがありません"}));
  // On failure the list keeps its last index, 5.
  EXPECT_EQ(Channels()->currentIndex(), 5);
}

// After deletion no pointer to the deleted object may remain: the selection, the primary object
// and the add template must all stop referring to it before the timer tick and repaint read them.
TEST_F(MouseModesTest, DeletedObjectsAreReachableFromNowhere) {
  TLumaplotForm& f = Start();
  TLightCell* a = Light("PAR", 100, 100);
  TLightCell* b = Light("PAR", 200, 100);
  // Selecting all and making a primary before the click sets the state that deletion must clean
  // up.
  SelectAll(Doc(), true);
  Doc().Primary = a;
  Click(105, 105);  // normal mode: the template becomes a copy of a
  SelectAll(Doc(), true);
  Doc().Primary = a;
  // Everything is selected again with a as primary, so deleting a must drop it from the selection
  // and clear the primary.
  f.Action(TActionId::ModeDel)->trigger();
  Click(105, 105);
  EXPECT_EQ(Doc().Objects, (TLightList{b}));
  EXPECT_EQ(Doc().Selection, (TLightList{b}));
  EXPECT_EQ(Doc().Primary, nullptr);
  // The refresh tick reads the selection for the status bar; the page is painted anew.
  f.Timer1Timer();
  Page()->repaint();
  EXPECT_EQ(f.StatusText(2).left(3), "PAR");
  // The template kept the deleted light's position, so it holds data of its own rather than the
  // deleted light.
  EXPECT_EQ(f.Edit().AddTemplate.X1, 100);  // the template is a copy of its own
  // Deleting b as well leaves an empty plot and selection, and the tick's status must report zero
  // selected.
  Click(205, 105);
  EXPECT_TRUE(Doc().Objects.empty());
  EXPECT_TRUE(Doc().Selection.empty());
  f.Timer1Timer();
  EXPECT_EQ(f.StatusText(2), "0個の灯体を選択中");
}

// The rubber band and the line preview are drawn in an overlay over the page: the stored surface
// image stays equal to the snapshot, only the grabbed widget shows them.
TEST_F(MouseModesTest, BandAndLineAreDrawnOverThePageNotIntoIt) {
  TLumaplotForm& f = Start();
  Page()->repaint();
  const QImage before = Page()->Surface().Snapshot();
  // The band from (100, 100) to (200, 150) has its edges at rows 100 and 149 and columns 100 and
  // 199; its inside stays black.
  Press(100, 100);
  Move(200, 150);
  EXPECT_TRUE(f.Edit().RubberBand);
  EXPECT_EQ(Page()->Surface().Image(), before);
  QImage shown = Page()->grab().toImage();
  const QColor inverted = QColor(0xFF, 0xFF, 0xFF);  // black page, inverted
  EXPECT_EQ(shown.pixelColor(150, 100), inverted);
  EXPECT_EQ(shown.pixelColor(150, 149), inverted);
  EXPECT_EQ(shown.pixelColor(100, 120), inverted);
  EXPECT_EQ(shown.pixelColor(199, 120), inverted);
  EXPECT_EQ(shown.pixelColor(150, 120), QColor(Qt::black));
  // Shrinking to (120, 110) must erase the old bottom edge at row 149 and draw the new one at row
  // 109.
  Move(120, 110);  // the band shrinks: its old edges are gone
  shown = Page()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(150, 149), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(110, 109), inverted);
  // The release removes the overlay, so the point on the last band edge is black again.
  Release(120, 110);
  EXPECT_FALSE(Page()->HasOverlay());
  EXPECT_EQ(Page()->grab().toImage().pixelColor(110, 109), QColor(Qt::black));

  f.Action(TActionId::ModeLine)->trigger();
  Page()->repaint();
  Press(10, 10);
  // With Shift the end (50, 20) becomes (50, 10), and the status panel shows both ends and the
  // length 40.
  Move(50, 20, Qt::ShiftModifier);
  EXPECT_EQ(f.StatusText(2), "  直線 (  10,  10 -   50,  10)  L=  40");
  EXPECT_EQ(Page()->grab().toImage().pixelColor(30, 10), inverted);
  EXPECT_EQ(Page()->Surface().Image(), before);
  // The refresh tick must not overwrite the status while a line is being drawn.
  f.Timer1Timer();  // the tick leaves the line's panel alone
  EXPECT_EQ(f.StatusText(2), "  直線 (  10,  10 -   50,  10)  L=  40");
  Move(40, 40);
  // The offset (30, 30) gives a length of 42.43, shown as 42.
  EXPECT_EQ(f.StatusText(2), "  直線 (  10,  10 -   40,  40)  L=  42");
  Release(40, 40);
  EXPECT_FALSE(Page()->HasOverlay());
  // The offset (-1003, 1995) gives a length of about 2232.9, shown as 2232, so the length is
  // truncated, not rounded; the number fields widen to fit four digits.
  EXPECT_EQ(TLineTool::LineStatusText({1000, 2000}, {-3, 5}),
            "  直線 (1000,2000 -   -3,   5)  L=2232");
}

// While the rotating flag is set, moving the pointer turns every selected light to the angle of
// the pointer around the centre of the primary light; a press and release end it.
TEST_F(MouseModesTest, TheSelectionTurnsTowardsThePointerWhileRotating) {
  // The settings give a minimum angle of 5.
  TLumaplotForm& f = Start("[General]\r\nMinAngle=5\r\n");
  TLightCell* pivot = Light("Scan", 100, 100);  // centre (115, 110)
  TLightCell* other = Light("PAR", 200, 100);
  SelectAll(Doc(), true);
  f.Edit().Rotating = true;
  // The point (50, 110) lies on the centre's row, to its left, so the angle is 180, applied to
  // both selected lights.
  Move(50, 110, {}, false);  // left of the centre on its row
  EXPECT_EQ(pivot->Angle, 180);
  EXPECT_EQ(other->Angle, 180);
  EXPECT_EQ(Doc().Primary, pivot);
  // The offset from the centre to (165, 160) is (50, 50), so the angle is 45.
  Move(165, 160, Qt::ShiftModifier, false);
  EXPECT_EQ(pivot->Angle, 45);
  EXPECT_TRUE(pivot->Moving());
  // A press, even on the pivot, moves nothing; its release ends the rotation.
  Press(115, 110);
  EXPECT_FALSE(f.Edit().MoveArmed);
  Release(115, 110);
  EXPECT_FALSE(f.Edit().Rotating);
  EXPECT_FALSE(pivot->Moving());
  EXPECT_TRUE(Doc().Modified);
  EXPECT_EQ(pivot->UndoCount, 1);
  // After the rotation ends, further pointer movement leaves the angle at 45.
  Move(50, 110, {}, false);
  EXPECT_EQ(pivot->Angle, 45);
}

// A right-button press opens the page's context menu only when it holds some action and no band is
// being drawn.
TEST_F(MouseModesTest, RightClickOpensTheCanvasMenu) {
  Start();
  auto* popup = form->findChild<QMenu*>("PopupMenu1");
  ASSERT_NE(popup, nullptr);
  // An empty menu does not open; the edit commands fill it (EditMenuTest).
  popup->clear();
  Press(100, 100, {}, Qt::RightButton);
  EXPECT_FALSE(popup->isVisible()) << "nothing to offer yet";
  popup->addAction("probe");
  Press(100, 100, {}, Qt::RightButton);
  EXPECT_TRUE(popup->isVisible());
  popup->hide();
  // Not in the middle of a band.
  Press(100, 100);
  Move(150, 150);
  Press(150, 150, {}, Qt::RightButton);
  EXPECT_FALSE(popup->isVisible());
  Release(150, 150);
}

// A click in text or shape mode opens that kind's dialog, and accepting the dialog adds the object
// at the click.
TEST_F(MouseModesTest, TextAndShapeModesMakeObjectsThroughTheirDialogs) {
  TLumaplotForm& f = Start();
  f.Action(TActionId::ModeText)->trigger();
  // Recorded inside the dialog handler, so the check sees the form's busy state while the dialog
  // is open.
  bool busyInDialog = false;
  WhenShown<TTextPrpDlg>([&](TTextPrpDlg& dialog) {
    busyInDialog = f.Busy();
    EXPECT_EQ(dialog.windowTitle(), "テキストの新規追加");
    dialog.findChild<QLineEdit*>("TextEdit")->setText("Stage left");
    dialog.findChild<QPushButton*>("OKBtn")->click();
  });
  Click(40, 50);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(busyInDialog);
  ASSERT_EQ(Doc().Objects.size(), 1u);
  EXPECT_EQ(Doc().Objects[0]->Text, "Stage left");
  // The new text's corner is the click point (40, 50).
  EXPECT_EQ(At(Doc().Objects[0]), (TPoint2{40, 50}));
  EXPECT_TRUE(Doc().Modified);

  // A double-click on the text opens it; afterwards no click makes texts until the
  // mode is chosen again.
  WhenShown<TTextPrpDlg>([](TTextPrpDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "テキストのプロパティ");
    dialog.reject();
  });
  // The press that begins a double-click already opens the properties dialog, and the double-click
  // event opens it again, so the count must be 2.
  Press(45, 55);  // the first click of the double-click opens it too
  int opened = shown ? 1 : 0;
  Release(45, 55);
  WhenShown<TTextPrpDlg>([](TTextPrpDlg& dialog) { dialog.reject(); });
  QTest::mouseDClick(Page(), Qt::LeftButton, {}, QPoint(45, 55));
  opened += shown ? 1 : 0;
  Release(45, 55);
  EXPECT_EQ(opened, 2);
  WhenShown<TTextPrpDlg>([](TTextPrpDlg& dialog) { dialog.reject(); });
  // After the double-click, a click on empty page in text mode must open no dialog and add no text
  // until the mode is chosen again.
  Click(300, 300);
  EXPECT_FALSE(shown);
  // Pending events are processed so that a deferred object creation would show up in the count.
  QApplication::processEvents();
  EXPECT_EQ(Doc().Objects.size(), 1u);

  f.Action(TActionId::ModeShape)->trigger();
  WhenShown<TShapePrpDlg>([](TShapePrpDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "図形の新規追加");
    dialog.findChild<QPushButton*>("OKBtn")->click();
  });
  Click(200, 100);
  ASSERT_EQ(Doc().Objects.size(), 2u);
  // The new shape is expected at index 0, ahead of the existing text, spanning 100 by 100 from the
  // click (200, 100).
  const TLightCell& shape = *Doc().Objects[0];
  EXPECT_EQ(shape.Kind, KindShape);
  EXPECT_EQ((std::vector<int>{shape.X1, shape.Y1, shape.X2, shape.Y2}),
            (std::vector<int>{200, 100, 300, 200}));
}

// Cancelling the new-object dialog must leave both the object list and the modified flag as they
// were, whether the plot was modified before or not.
TEST_F(MouseModesTest, CancelledNewObjectsLeaveThePlotAsItWas) {
  TLumaplotForm& f = Start();
  TLightCell* light = Light("PAR", 500, 500);
  // All four combinations of prior modified state and mode run on the same form and plot; each
  // resets the flag and re-chooses the mode first.
  for (const bool modifiedBefore : {false, true}) {
    for (const TActionId mode : {TActionId::ModeText, TActionId::ModeShape}) {
      SCOPED_TRACE(std::string(modifiedBefore ? "modified" : "unmodified") +
                   (mode == TActionId::ModeText ? " text" : " shape"));
      Doc().Modified = modifiedBefore;
      f.Action(mode)->trigger();
      const auto cancel = [](QDialog& dialog) {
        dialog.findChild<QPushButton*>("CancelBtn")->click();
      };
      if (mode == TActionId::ModeText) {
        WhenShown<TTextPrpDlg>(cancel);
      } else {
        WhenShown<TShapePrpDlg>(cancel);
      }
      Click(100, 100);
      EXPECT_TRUE(shown);
      EXPECT_EQ(Doc().Objects, (TLightList{light}));
      EXPECT_EQ(Doc().Modified, modifiedBefore);
    }
  }
}

// Drawing three PAR lights and a line, saving, and loading the file with a separate context must
// reproduce the line and the channels assigned while drawing.
TEST_F(MouseModesTest, ADrawnRigIsSavedAndReadBack) {
  TLumaplotForm& f = Start();
  f.Action(TActionId::ModeAdd)->trigger();
  Types()->setCurrentIndex(Types()->findText("PAR"));
  Channels()->setCurrentIndex(0);
  // Each click takes the list's channel and moves the list on by three, giving PAR lights at 0, 3
  // and 6.
  for (int x : {100, 140, 180}) Click(x, 100);
  f.Action(TActionId::ModeLine)->trigger();
  // Shift flattens the drag end (220, 135) to the press row, so the line is stored as (90, 130) to
  // (220, 130).
  Drag(90, 130, 220, 135, Qt::ShiftModifier);
  saveAs = QString::fromStdString(dir.File("rig.dat"));
  FileSaveAsItemClick(f.Context());
  EXPECT_FALSE(Doc().Modified);

  TStageData read;
  TStageReadContext context;
  // The reader resolves fixture types through the same library the form used.
  context.Library = &core->Library();
  ASSERT_TRUE(LoadStage(read, saveAs.toStdString(), context));
  ASSERT_EQ(read.Objects.size(), 4u);
  // The line, drawn last, is expected as the first object read back, with the lights after it.
  EXPECT_EQ(read.Objects[0]->Kind, KindLine);
  EXPECT_EQ((std::vector<int>{read.Objects[0]->X1, read.Objects[0]->Y1, read.Objects[0]->X2,
                              read.Objects[0]->Y2}),
            (std::vector<int>{90, 130, 220, 130}));
  std::vector<int> channels;
  for (const TLightCell* light : LightsOf(read)) channels.push_back(light->StartCh);
  EXPECT_EQ(channels, (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(read.Objects[1]->Fixture.Name, "PAR");
}

}  // namespace
}  // namespace lumaplot
