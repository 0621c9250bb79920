// Editing operations on a document: selection, property template, position
// undo/redo, align, stretch, mirror and snapping lights onto lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/Arrange.h"
#include "model/PositionHistory.h"
#include "model/Selection.h"
#include "model/StageData.h"
#include "model/Stretch.h"
#include "support/RecordingCanvas.h"
#include "support/StageBuilder.h"

namespace lumaplot {
namespace {

using test::AddLine;
using test::AddText;

// A light of the default type drawn `width` x `height`.
TLightCell* AddLight(TStageData& doc, int32_t x, int32_t y, int32_t width = 20,
                     int32_t height = 20) {
  // DefaultLibItem is copied and only its size is changed. Every light here therefore shares the
  // default type and differs only in its drawn box, which the checks below read as X1..X1+width by
  // Y1..Y1+height.
  TLibItem type = DefaultLibItem();
  type.Width = width;
  type.Height = height;
  return test::AddLight(doc, type, x, y);
}

// Cells are selected in list order, and that order matters: GatherTemplate takes the first
// selected light as its model, and the align cases give their points in selection order.
void SelectEach(TStageData& doc, const TLightList& cells) {
  for (TLightCell* cell : cells) SetSelected(doc, cell, true);
}

// X1 of each cell in the list's order, so a comparison also checks which cell ended where.
std::vector<int32_t> XsOf(const TLightList& cells) {
  std::vector<int32_t> xs;
  for (const TLightCell* cell : cells) xs.push_back(cell->X1);
  return xs;
}

// Both points and the angle go into each entry, so a comparison after Mirror catches a change to
// any of them.
std::vector<TPosEntry> PositionsOf(const TLightList& cells) {
  std::vector<TPosEntry> positions;
  for (const TLightCell* c : cells) positions.push_back({c->X1, c->Y1, c->X2, c->Y2, c->Angle});
  return positions;
}

// Operations mark the objects they touch for redrawing; clearing the flag first lets a check see
// exactly which ones were marked.
void ClearNeedsDraw(TStageData& doc) {
  for (TLightCell* cell : doc.Objects) cell->SetNeedsDraw(false);
}

// Every listed object is selected, and no other object is.
void ExpectSelectionConsistent(const TStageData& doc) {
  // Checked in both directions: a Selected flag with no list entry fails, and so does a listed
  // object whose flag is off.
  for (const TLightCell* cell : doc.Objects) {
    const bool listed =
        std::find(doc.Selection.begin(), doc.Selection.end(), cell) != doc.Selection.end();
    EXPECT_EQ(cell->Selected, listed) << "object at " << cell->X1 << "," << cell->Y1;
  }
}

// --- selection -------------------------------------------------------------

TEST(SelectionTest, SelectAllAndNoneMarkEveryObject) {
  TStageData doc;
  // A shape with negative coordinates is still an object, so SelectAll must list it with the
  // others.
  test::AddCell(doc, KindShape, -1, -1, -1, -1);
  AddLight(doc, 0, 0);
  AddText(doc, 5, 5, "x");
  ClearNeedsDraw(doc);

  SelectAll(doc, true);
  EXPECT_EQ(doc.Selection, doc.Objects);  // list order
  ExpectSelectionConsistent(doc);
  // Selecting all and deselecting all both mark every object for redraw.
  for (const TLightCell* cell : doc.Objects) EXPECT_TRUE(cell->NeedsDraw());

  ClearNeedsDraw(doc);
  SelectAll(doc, false);
  EXPECT_TRUE(doc.Selection.empty());
  ExpectSelectionConsistent(doc);
  for (const TLightCell* cell : doc.Objects) EXPECT_TRUE(cell->NeedsDraw());
}

TEST(SelectionTest, SetSelectedKeepsOrderOfSelectingAndIgnoresStrangers) {
  TStageData doc;
  TLightCell* a = AddLight(doc, 0, 0);
  TLightCell* b = AddLight(doc, 30, 0);
  TLightCell* c = AddLight(doc, 60, 0);
  ClearNeedsDraw(doc);

  // c is selected before a, and the list keeps that order rather than the order of doc.Objects.
  SetSelected(doc, c, true);
  SetSelected(doc, a, true);
  SetSelected(doc, c, true);  // already selected: not listed twice
  EXPECT_EQ(doc.Selection, (TLightList{c, a}));
  // Only the object whose state was changed is marked for redraw; b was never touched.
  EXPECT_TRUE(c->NeedsDraw());
  EXPECT_FALSE(b->NeedsDraw());

  SetSelected(doc, c, false);
  EXPECT_EQ(doc.Selection, (TLightList{a}));
  ExpectSelectionConsistent(doc);

  // A cell outside doc.Objects and a null pointer are both ignored: neither is listed, and the
  // stranger's flag stays off.
  TLightCell stranger;
  SetSelected(doc, &stranger, true);
  SetSelected(doc, nullptr, true);
  EXPECT_FALSE(stranger.Selected);
  EXPECT_EQ(doc.Selection, (TLightList{a}));
}

TEST(GatherTemplateTest, OtherKindsLeaveTheSelection) {
  TStageData doc;
  TLightCell* text = AddText(doc, 0, 0, "label");
  TLightCell* light = AddLight(doc, 40, 40);
  light->Comment = "front wash";
  SetSelected(doc, text, true);
  SetSelected(doc, light, true);
  ClearNeedsDraw(doc);

  // The call returns true because one selected object is a light. The text is deselected and
  // marked for redraw, while the light stays selected and is not redrawn. The template is then a
  // copy of the light, its position and comment included.
  ASSERT_TRUE(GatherTemplate(doc, KindLight));
  EXPECT_EQ(doc.Selection, (TLightList{light}));
  EXPECT_FALSE(text->Selected);
  EXPECT_TRUE(text->NeedsDraw());
  EXPECT_FALSE(light->NeedsDraw());
  EXPECT_EQ(doc.Template.Kind, KindLight);
  EXPECT_EQ(doc.Template.X1, 40);
  EXPECT_EQ(doc.Template.Comment, "front wash");
  ExpectSelectionConsistent(doc);
}

TEST(GatherTemplateTest, NothingOfTheKindSelectedLeavesTemplateAlone) {
  TStageData doc;
  TLightCell* light = AddLight(doc, 0, 0);
  doc.Template.Size = 77;
  // With nothing selected there is no object to copy, so the call returns false.
  EXPECT_FALSE(GatherTemplate(doc, KindLight));  // empty selection
  SetSelected(doc, light, true);
  // Asking for texts while only a light is selected returns false, yet the light is still dropped
  // from the selection; the template keeps its earlier Size of 77.
  EXPECT_FALSE(GatherTemplate(doc, KindText));
  EXPECT_TRUE(doc.Selection.empty());
  EXPECT_FALSE(light->Selected);
  EXPECT_EQ(doc.Template.Size, 77);
}

// One field differs between two selected lights; the template shows "differs" in
// that field and the first light's value in every other.
struct DifferenceCase {
  // Label for SCOPED_TRACE, and the name compared below to skip that field's common-value check.
  const char* field;
  // Applied to the third light only.
  void (*change)(TLightCell&);
  // Checks the gathered template's value for the differing field.
  void (*expect)(const TLightCell&);
};

TEST(GatherTemplateTest, EachDifferingFieldIsMarked) {
  // Each case changes one field of the third light. The expected "differs" values are an empty
  // name, kStartChDiffers for the start channel, 0 for both sizes and the angle, and kNoColor for
  // the three colours; Flags are not compared and keep the first light's 0.
  const DifferenceCase cases[] = {
      {"Name", [](TLightCell& c) { c.Fixture.Name = "par64"; },  // case matters
       [](const TLightCell& t) { EXPECT_EQ(t.Fixture.Name, ""); }},
      {"StartCh", [](TLightCell& c) { c.StartCh = 4; },
       [](const TLightCell& t) { EXPECT_EQ(t.StartCh, kStartChDiffers); }},
      {"Size", [](TLightCell& c) { c.Size = 3; },
       [](const TLightCell& t) { EXPECT_EQ(t.Size, 0); }},
      {"Size2", [](TLightCell& c) { c.Size2 = 8; },
       [](const TLightCell& t) { EXPECT_EQ(t.Size2, 0); }},
      {"Angle", [](TLightCell& c) { c.Angle = 45; },
       [](const TLightCell& t) { EXPECT_EQ(t.Angle, 0); }},
      {"Color", [](TLightCell& c) { c.Color = 0x123456; },
       [](const TLightCell& t) { EXPECT_EQ(t.Color, kNoColor); }},
      {"Color2", [](TLightCell& c) { c.Color2 = 0x00FF00; },
       [](const TLightCell& t) { EXPECT_EQ(t.Color2, kNoColor); }},
      {"FilterColor", [](TLightCell& c) { c.FilterColor = 0x0000FF; },
       [](const TLightCell& t) { EXPECT_EQ(t.FilterColor, kNoColor); }},
      // Fields that are not compared keep the first object's value.
      {"Flags", [](TLightCell& c) { c.Flags = kFlagShowLevel; },
       [](const TLightCell& t) { EXPECT_EQ(t.Flags, 0u); }},
  };
  for (const DifferenceCase& c : cases) {
    SCOPED_TRACE(c.field);
    TStageData doc;
    TLightCell* first = AddLight(doc, 0, 0);
    TLightCell* second = AddLight(doc, 50, 0);
    TLightCell* third = AddLight(doc, 100, 0);
    // All three lights start equal in every compared field, so only the changed field can differ.
    for (TLightCell* light : {first, second, third}) {
      light->Fixture.Name = "PAR64";
      light->StartCh = 0;
      light->Size = 16;
      light->Size2 = 0;
      light->Angle = 30;
      light->Color = 0x010203;
      light->Color2 = 0x040506;
      light->FilterColor = kNoColor;
      light->Flags = 0;
    }
    c.change(*third);  // a difference found after an equal object still counts
    SetSelected(doc, first, true);
    SetSelected(doc, second, true);
    SetSelected(doc, third, true);
    ASSERT_TRUE(GatherTemplate(doc, KindLight));
    c.expect(doc.Template);
    // For every field other than the changed one, the name, start channel and angle must keep the
    // values all three share.
    const std::string field = c.field;
    if (field != "Name") {
      EXPECT_EQ(doc.Template.Fixture.Name, "PAR64");
    }
    if (field != "StartCh") {
      EXPECT_EQ(doc.Template.StartCh, 0);
    }
    if (field != "Angle") {
      EXPECT_EQ(doc.Template.Angle, 30);
    }
  }
}

TEST(GatherTemplateTest, TwoLightsOnDifferentChannelsAndAngles) {
  TStageData doc;
  TLightCell* a = AddLight(doc, 0, 0);
  TLightCell* b = AddLight(doc, 40, 0);
  a->Fixture.Name = b->Fixture.Name = "LED";
  a->StartCh = 0;
  b->StartCh = 4;
  a->Angle = 10;
  b->Angle = 20;
  SetSelected(doc, b, true);  // b was selected first, so b is the model
  SetSelected(doc, a, true);
  // b is the model, so X1 comes from b as 40. Start channels 4 and 0 give kStartChDiffers and
  // angles 20 and 10 give 0, while the equal names stay "LED".
  ASSERT_TRUE(GatherTemplate(doc, KindLight));
  EXPECT_EQ(doc.Template.Fixture.Name, "LED");
  EXPECT_EQ(doc.Template.StartCh, kStartChDiffers);
  EXPECT_EQ(doc.Template.Angle, 0);
  EXPECT_EQ(doc.Template.X1, 40);
}

// --- position undo and redo --------------------------------------------------

TEST(PositionHistoryTest, PushUndoRedoFlags) {
  TStageData doc;
  TLightCell* light = AddLight(doc, 10, 10);
  // Pushing saves the current place of each object as one undo step; the first push turns undo on
  // and leaves redo off.
  PushPositions(doc);
  EXPECT_TRUE(doc.CanUndo);
  EXPECT_FALSE(doc.CanRedo);
  light->X1 = 50;
  light->Angle = 90;

  ClearNeedsDraw(doc);
  // Undo returns whether another undo step remains, and with one step there is none. The light
  // goes back to X1 10 and angle 0 and is marked for redraw; undo turns off and redo turns on.
  EXPECT_FALSE(UndoPositions(doc));
  EXPECT_FALSE(doc.CanUndo);
  EXPECT_TRUE(doc.CanRedo);
  EXPECT_EQ(light->X1, 10);
  EXPECT_EQ(light->Angle, 0);
  EXPECT_TRUE(light->NeedsDraw());

  // Redo brings back the places held before the undo, 50 and 90, and reports that no further redo
  // step remains.
  EXPECT_FALSE(RedoPositions(doc));
  EXPECT_FALSE(doc.CanRedo);
  EXPECT_TRUE(doc.CanUndo);
  EXPECT_EQ(light->X1, 50);
  EXPECT_EQ(light->Angle, 90);
  // Moving through the history does not mark the document modified.
  EXPECT_FALSE(doc.Modified);
}

TEST(PositionHistoryTest, MovesEveryObjectSelectedOrNot) {
  TStageData doc;
  TLightCell* line = AddLine(doc, 0, 0, 10, 10);
  TLightCell* light = AddLight(doc, 5, 5);
  // Only the light is selected, yet undo restores the line as well.
  SetSelected(doc, light, true);
  PushPositions(doc);
  line->X2 = 99;
  light->Y1 = 77;
  UndoPositions(doc);
  EXPECT_EQ(line->X2, 10);
  EXPECT_EQ(light->Y1, 5);
}

TEST(PositionHistoryTest, FiftyStepsAreKeptAndOlderOnesDropped) {
  TStageData doc;
  TLightCell* light = AddLight(doc, 0, 0);
  // Positions 0..59 are pushed, each followed by a move to the next one.
  for (int step = 0; step < 60; ++step) {
    PushPositions(doc);
    light->X1 = step + 1;
  }
  ASSERT_EQ(light->X1, 60);
  // Each undo steps back by one: the first to 59, the fiftieth to 10. The return value is true
  // until the fiftieth, which ends the history because only fifty steps are kept.
  for (int undo = 1; undo <= 50; ++undo) {
    const bool more = UndoPositions(doc);
    ASSERT_EQ(light->X1, 60 - undo);
    ASSERT_EQ(more, undo < 50);
  }
  EXPECT_EQ(light->X1, 10);  // the ten oldest positions are gone
  // An undo with no step left changes nothing.
  UndoPositions(doc);
  EXPECT_EQ(light->X1, 10);

  // Redo walks forward from 10: 11 after the first, 60 after the fiftieth, so the place held when
  // undoing began is kept as the last redo step.
  for (int redo = 1; redo <= 50; ++redo) {
    const bool more = RedoPositions(doc);
    ASSERT_EQ(light->X1, 10 + redo);
    ASSERT_EQ(more, redo < 50);
  }
  EXPECT_EQ(light->X1, 60);
  EXPECT_TRUE(doc.CanUndo);
  EXPECT_FALSE(doc.CanRedo);
}

TEST(PositionHistoryTest, PushAfterUndoDropsRedo) {
  TStageData doc;
  TLightCell* light = AddLight(doc, 0, 0);
  PushPositions(doc);
  light->X1 = 5;
  UndoPositions(doc);
  ASSERT_TRUE(doc.CanRedo);
  // A new push after an undo discards the redo steps, so X1 5 cannot come back.
  PushPositions(doc);
  EXPECT_FALSE(doc.CanRedo);
  EXPECT_FALSE(RedoPositions(doc));
  EXPECT_EQ(light->X1, 0);
}

TEST(PositionHistoryTest, LaterObjectStopsWhenItsStepsRunOut) {
  TStageData doc;
  TLightCell* old = AddLight(doc, 0, 0);
  // This push holds only the old light.
  PushPositions(doc);
  old->X1 = 1;
  // The added light exists only from the second push on.
  TLightCell* added = AddLight(doc, 100, 0);
  PushPositions(doc);
  old->X1 = 2;
  added->X1 = 101;

  // The first undo restores both lights to the second push, and true says another step remains.
  EXPECT_TRUE(UndoPositions(doc));
  EXPECT_EQ(old->X1, 1);
  EXPECT_EQ(added->X1, 100);
  // The second undo reaches the first push, which holds only the old light, so the added light
  // keeps its place.
  EXPECT_FALSE(UndoPositions(doc));
  EXPECT_EQ(old->X1, 0);
  EXPECT_EQ(added->X1, 100);  // no older step of its own
}

TEST(PositionHistoryTest, EmptyDocumentOffersNoSteps) {
  TStageData doc;
  // With no objects a push records nothing, so undo stays off and both calls return false.
  PushPositions(doc);
  EXPECT_FALSE(doc.CanUndo);
  EXPECT_FALSE(UndoPositions(doc));
  EXPECT_FALSE(doc.CanRedo);
  EXPECT_FALSE(RedoPositions(doc));
  EXPECT_FALSE(doc.CanUndo);
}

// --- align and equal spacing ---------------------------------------------------

struct AlignCase {
  const char* name;
  // One of AlignLeft..SpaceVertical, or a value outside them.
  int mode;
  std::vector<TPoint> start;     // reference points, selected in this order
  std::vector<TPoint> expected;  // the same objects afterwards
  bool acts;                     // the document is redrawn and marked modified
};

TEST(AlignTest, ModesOnTheReferencePoints) {
  // Alignment moves every reference point to the extreme value among them, such as the least X1,
  // 40, for left or the greatest Y1, 70, for bottom. Spacing sorts the points, keeps the first end
  // and steps by the whole-pixel share of the span. For 0, 10, 101 the step is 101 / 2 = 50, so
  // the far end moves from 101 to 100; for vertical 0, 20, 40, 90 it is 90 / 3 = 30.
  const AlignCase cases[] = {
      {"left", AlignLeft, {{100, 5}, {40, 9}}, {{40, 5}, {40, 9}}, true},
      {"right", AlignRight, {{100, 5}, {40, 9}}, {{100, 5}, {100, 9}}, true},
      {"top", AlignTop, {{1, 70}, {2, 30}, {3, 50}}, {{1, 30}, {2, 30}, {3, 30}}, true},
      {"bottom", AlignBottom, {{1, 70}, {2, 30}}, {{1, 70}, {2, 70}}, true},
      {"spacing", SpaceHorizontal, {{100, 0}, {0, 0}, {10, 0}}, {{100, 0}, {0, 0}, {50, 0}}, true},
      {"spacing keeps the ends",
       SpaceHorizontal,
       {{0, 0}, {33, 0}, {100, 0}},
       {{0, 0}, {50, 0}, {100, 0}},
       true},
      {"whole-pixel step",
       SpaceHorizontal,
       {{0, 0}, {10, 0}, {101, 0}},
       {{0, 0}, {50, 0}, {100, 0}},
       true},
      {"vertical spacing",
       SpaceVertical,
       {{0, 90}, {5, 0}, {9, 20}, {7, 40}},
       {{0, 90}, {5, 0}, {9, 30}, {7, 60}},
       true},
      {"vertical spacing of two", SpaceVertical, {{0, 9}, {0, 1}}, {{0, 9}, {0, 1}}, true},
      {"off the page to the left", AlignRight, {{-30, 0}, {-10, 0}}, {{-10, 0}, {-10, 0}}, true},
      {"far right", AlignLeft, {{150000, 0}, {120000, 0}}, {{120000, 0}, {120000, 0}}, true},
      {"one object", AlignLeft, {{100, 0}}, {{100, 0}}, false},
      {"spacing of two", SpaceHorizontal, {{0, 0}, {30, 0}}, {{0, 0}, {30, 0}}, false},
      {"unknown mode", 9, {{0, 0}, {30, 0}}, {{0, 0}, {30, 0}}, true},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.name);
    TStageData doc;
    test::RecordingCanvas canvas;
    doc.Canvas = &canvas;
    TLightList cells;
    // Points are added and selected in the case's order, and results are read back in that order.
    for (const TPoint& p : c.start) cells.push_back(AddLight(doc, p.X, p.Y));
    SelectEach(doc, cells);
    ClearNeedsDraw(doc);
    Align(doc, c.mode);
    std::vector<TPoint> got;
    for (const TLightCell* cell : cells) got.push_back({cell->X1, cell->Y1});
    EXPECT_EQ(got, c.expected);
    // Modified and drawing on the canvas go together: either the call does both or it does
    // neither.
    EXPECT_EQ(doc.Modified, c.acts);
    EXPECT_EQ(canvas.Calls.empty(), !c.acts);
    for (const TLightCell* cell : doc.Objects) {
      // Afterwards no object is still marked as moving, and each has been drawn, so none still
      // needs drawing.
      EXPECT_FALSE(cell->Moving());
      EXPECT_FALSE(cell->NeedsDraw());  // drawn
    }
    ExpectSelectionConsistent(doc);
  }
}

// The command paints the page anew after aligning: the same places, nothing drawn.
TEST(AlignTest, AlignSelectionMovesAsAlignDoesWithoutDrawing) {
  // Modes are walked as consecutive integers from AlignLeft to SpaceVertical.
  for (int mode = AlignLeft; mode <= SpaceVertical; ++mode) {
    SCOPED_TRACE(mode);
    TStageData drawn;
    TStageData quiet;
    test::RecordingCanvas canvas;
    drawn.Canvas = &canvas;
    // Both documents share one canvas, which is cleared after the drawn run so that only
    // AlignSelection's calls are counted.
    quiet.Canvas = &canvas;
    for (TStageData* doc : {&drawn, &quiet}) {
      // Both documents get the same three lights in the same order, so objects can be compared by
      // index.
      SelectEach(*doc, {AddLight(*doc, 90, 5), AddLight(*doc, 10, 70), AddLight(*doc, 40, 30)});
      ClearNeedsDraw(*doc);
    }
    Align(drawn, mode);
    canvas.Clear();
    // AlignSelection returns true and sets Modified but draws nothing, leaving every object marked
    // for the caller to redraw.
    EXPECT_TRUE(AlignSelection(quiet, mode));
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_TRUE(quiet.Modified);
    for (size_t i = 0; i < quiet.Objects.size(); ++i) {
      EXPECT_EQ(quiet.Objects[i]->X1, drawn.Objects[i]->X1);
      EXPECT_EQ(quiet.Objects[i]->Y1, drawn.Objects[i]->Y1);
      EXPECT_TRUE(quiet.Objects[i]->NeedsDraw());
    }
  }
  TStageData one;
  SelectEach(one, {AddLight(one, 90, 5)});
  // With one selected object there is nothing to align, so it returns false and leaves Modified
  // off.
  EXPECT_FALSE(AlignSelection(one, AlignLeft));
  EXPECT_FALSE(one.Modified);
}

TEST(AlignTest, SpacingSortsTheSelection) {
  TStageData doc;
  TLightCell* right = AddLight(doc, 100, 0);
  TLightCell* left = AddLight(doc, 0, 0);
  TLightCell* middle = AddLight(doc, 10, 0);
  SelectEach(doc, {right, left, middle});
  // Horizontal spacing reorders doc.Selection by X1, so the list ends up left to right.
  Align(doc, SpaceHorizontal);
  EXPECT_EQ(doc.Selection, (TLightList{left, middle, right}));
  EXPECT_EQ(XsOf(doc.Selection), (std::vector<int32_t>{0, 50, 100}));

  Align(doc, SpaceVertical);  // all at y 0: order by X1 kept
  EXPECT_EQ(doc.Selection, (TLightList{left, middle, right}));
}

TEST(AlignTest, SecondPointMovesAlongAndOthersStay) {
  TStageData doc;
  // The line's second point, (90, 40), lies 30 right of and 30 below its first.
  TLightCell* line = AddLine(doc, 60, 10, 90, 40);
  TLightCell* light = AddLight(doc, 20, 0);
  TLightCell* bystander = AddLight(doc, 500, 500);
  SelectEach(doc, {line, light});
  // The least X1 is the light's 20. The line's first point moves 40 left and its second point goes
  // with it to X2 50, while Y2 and the unselected light stay.
  Align(doc, AlignLeft);
  EXPECT_EQ(line->X1, 20);
  EXPECT_EQ(line->X2, 50);
  EXPECT_EQ(line->Y2, 40);
  EXPECT_EQ(bystander->X1, 500);
}

TEST(AlignTest, ErasesAtTheOldPlaceThenRedrawsEverything) {
  TStageData doc;
  test::RecordingCanvas canvas;
  doc.Canvas = &canvas;
  doc.BgColor = 0x102030;
  TLightCell* a = AddLight(doc, 100, 0);
  TLightCell* b = AddLight(doc, 40, 50);
  AddLight(doc, 300, 300);  // not selected, redrawn all the same
  SelectEach(doc, {a, b});
  ClearNeedsDraw(doc);
  Align(doc, AlignLeft);

  const std::vector<std::string> calls = canvas.Descriptions();
  ASSERT_FALSE(calls.empty());
  // The first call erases a at its old box, using the background colour as both pen and brush,
  // before anything is redrawn.
  EXPECT_EQ(calls.front(), "Ellipse (100,0) (120,20) pen=0x102030/1 brush=0x102030");
  // Counts ellipses drawn at a given top-left corner in a colour other than the background, which
  // leaves the erasing calls out.
  const auto drawnAt = [&](const std::string& corner) {
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
      // rfind from position 0 tests whether the description starts with the prefix.
      return call.rfind("Ellipse " + corner, 0) == 0 && call.find("0x102030") == std::string::npos;
    });
  };
  // a at its new place, b where it was and the unselected light each get one real draw, and
  // nothing is drawn at a's old place.
  EXPECT_EQ(drawnAt("(40,0)"), 1);
  EXPECT_EQ(drawnAt("(40,50)"), 1);
  EXPECT_EQ(drawnAt("(300,300)"), 1);
  EXPECT_EQ(drawnAt("(100,0)"), 0);
}

// --- mirror ------------------------------------------------------------------

TEST(MirrorTest, LeftRightReflectsWithinTheBoxAndTurnsAngles) {
  TStageData doc;
  TLightCell* a = AddLight(doc, 0, 10);
  TLightCell* b = AddLight(doc, 100, 20);
  a->Angle = b->Angle = 30;
  SelectEach(doc, {a, b});
  // The box spans X 0..120, from a's left to b's right edge. Each X1 becomes 0 + 120 - 20 - X1, so
  // a goes to 100 and b to 0, and each angle becomes 360 - 30.
  Mirror(doc, MirrorLeftRight);
  EXPECT_EQ(a->X1, 100);
  EXPECT_EQ(b->X1, 0);
  EXPECT_EQ(a->Y1, 10);
  EXPECT_EQ(a->Angle, 330);
  EXPECT_EQ(b->Angle, 330);
  EXPECT_FALSE(doc.Modified);  // the caller marks it
}

TEST(MirrorTest, TopBottomReflectsAndTurnsAngles) {
  TStageData doc;
  TLightCell* a = AddLight(doc, 5, 0, 20, 40);
  TLightCell* b = AddLight(doc, 5, 100, 20, 20);
  a->Angle = 30;
  b->Angle = 200;
  SelectEach(doc, {a, b});
  // Each Y1 becomes 0 + 120 - height - Y1, so a, which is 40 tall, goes to 80 and b goes to 0.
  // Angles become 180 - angle modulo 360: 30 gives 150, and 200 gives -20, that is 340.
  Mirror(doc, MirrorTopBottom);
  EXPECT_EQ(a->Y1, 80);  // box 0..120
  EXPECT_EQ(b->Y1, 0);
  EXPECT_EQ(a->X1, 5);
  EXPECT_EQ(a->Angle, 150);
  EXPECT_EQ(b->Angle, 340);
}

TEST(MirrorTest, TwiceIsIdentity) {
  struct Placed {
    int32_t kind;
    int32_t x, y, width, height, angle;
  };
  // The groups cover equal and odd box widths, non-square lights, angles from 0 to 359 and, in the
  // last group, a line, a text and a shape beside a light.
  const std::vector<std::vector<Placed>> groups = {
      {{KindLight, 0, 0, 20, 20, 30}, {KindLight, 100, 40, 20, 20, 0}},
      {{KindLight, 0, 0, 20, 20, 0}, {KindLight, 101, 7, 20, 20, 90}},  // odd box width
      {{KindLight, 3, 4, 21, 13, 45}, {KindLight, 101, 9, 20, 40, 359}},
      {{KindLight, 10, 10, 30, 10, 180},
       {KindLine, 50, 60, 20, 20, 0},
       {KindText, 75, 31, 20, 20, 0},
       {KindShape, 200, 1, 20, 20, 0}},
  };
  for (int direction : {MirrorLeftRight, MirrorTopBottom}) {
    for (size_t g = 0; g < groups.size(); ++g) {
      SCOPED_TRACE("direction " + std::to_string(direction) + " group " + std::to_string(g));
      TStageData doc;
      for (const Placed& p : groups[g]) {
        // Non-light kinds are built as lines with a second point 33 right and 17 below, then given
        // their own kind.
        TLightCell* cell = p.kind == KindLight ? AddLight(doc, p.x, p.y, p.width, p.height)
                                               : AddLine(doc, p.x, p.y, p.x + 33, p.y + 17);
        cell->Kind = p.kind;
        cell->Angle = p.angle;
      }
      SelectAll(doc, true);
      const std::vector<TPosEntry> before = PositionsOf(doc.Objects);
      Mirror(doc, direction);
      // The first mirror must change something, so the second one restoring the places is a real
      // check.
      EXPECT_NE(PositionsOf(doc.Objects), before);
      Mirror(doc, direction);
      EXPECT_EQ(PositionsOf(doc.Objects), before);
    }
  }
}

TEST(MirrorTest, LinesMoveWithoutTurningOverAndNothingGoesBelowZero) {
  TStageData doc;
  TLightCell* line = AddLine(doc, -10, -4, 30, 6);  // reference box -10..10
  TLightCell* light = AddLight(doc, 50, 0);         // box 50..70
  SelectEach(doc, {line, light});
  // The left-right box runs from the line's -10 to the light's 70, and both points of the line
  // shift by the same 60.
  Mirror(doc, MirrorLeftRight);
  EXPECT_EQ(line->X1, 50);  // -10 + 70 - 20 - (-10)
  EXPECT_EQ(line->X2, 90);  // the same shift: not turned over
  EXPECT_EQ(light->X1, 0);  // -10 + 70 - 20 - 50 = -10, held at 0
  EXPECT_EQ(line->Y1, 0);   // below zero even across the mirror direction
  // The line is lifted by 4 as a whole: Y1 from -4 to 0 and Y2 from 6 to 10.
  EXPECT_EQ(line->Y2, 10);
}

TEST(MirrorTest, OtherDirectionsAndEmptySelectionDoNothing) {
  TStageData doc;
  test::RecordingCanvas canvas;
  doc.Canvas = &canvas;
  TLightCell* a = AddLight(doc, 0, 0);
  TLightCell* b = AddLight(doc, 100, 0);
  a->Angle = 30;
  // With no selection the call does nothing.
  Mirror(doc, MirrorLeftRight);  // nothing selected
  SelectEach(doc, {a, b});
  ClearNeedsDraw(doc);
  // Directions other than the two named ones leave the selected lights and their angles untouched
  // and draw nothing.
  Mirror(doc, 2);
  Mirror(doc, -1);
  EXPECT_EQ(a->X1, 0);
  EXPECT_EQ(a->Angle, 30);
  EXPECT_TRUE(canvas.Calls.empty());
}

TEST(MirrorTest, ErasesBeforeAndDrawsAfter) {
  TStageData doc;
  test::RecordingCanvas canvas;
  doc.Canvas = &canvas;
  doc.BgColor = 0x000000;
  TLightCell* a = AddLight(doc, 0, 0);
  TLightCell* b = AddLight(doc, 100, 0);
  a->Color = b->Color = 0x00FF00;
  SelectEach(doc, {a, b});
  Mirror(doc, MirrorLeftRight);
  const std::vector<std::string> calls = canvas.Descriptions();
  ASSERT_EQ(calls.size(), 4u);
  // Both lights are first erased at their old boxes in the black background. Each is then drawn at
  // its new place in selection order: a at (100,0), then b at (0,0).
  EXPECT_EQ(calls[0], "Ellipse (0,0) (20,20) pen=0x000000/1 brush=0x000000");
  EXPECT_EQ(calls[1], "Ellipse (100,0) (120,20) pen=0x000000/1 brush=0x000000");
  EXPECT_EQ(calls[2], "Ellipse (100,0) (120,20) pen=0x0000ff/1 brush=0x00ff00");
  EXPECT_EQ(calls[3], "Ellipse (0,0) (20,20) pen=0x0000ff/1 brush=0x00ff00");
  EXPECT_FALSE(a->NeedsDraw());
}

// --- snap to lines -------------------------------------------------------------

struct SnapCase {
  const char* name;
  TPoint lineFrom, lineTo;
  TPoint light;  // top-left of a 20 x 20 light
  // The light's top-left corner after snapping.
  TPoint expected;
};

TEST(SnapToLinesTest, MovesLightsOntoNearLines) {
  // A light snaps when its centre is less than half its size, 10 here, from the line; its centre
  // is then put on the line, which counts beyond its ends. Lines flatter than 45 degrees move the
  // light vertically and all others move it horizontally. On y = 100 + x / 10 the centre (105,105)
  // goes to y 110.5, kept as 110. On the diagonal, (55,50) moves sideways to x 50, and a distance
  // of exactly 10 does not snap.
  const SnapCase cases[] = {
      {"horizontal, near", {0, 100}, {200, 100}, {50, 85}, {50, 90}},
      {"horizontal, from below", {0, 100}, {200, 100}, {50, 99}, {50, 90}},
      {"horizontal, too far", {0, 100}, {200, 100}, {50, 75}, {50, 75}},
      {"horizontal, exactly half away", {0, 100}, {200, 100}, {50, 80}, {50, 80}},
      {"horizontal, beyond its ends", {0, 100}, {20, 100}, {300, 95}, {300, 90}},
      {"vertical, near", {100, 0}, {100, 300}, {85, 50}, {90, 50}},
      {"vertical, reversed", {100, 300}, {100, 0}, {95, 50}, {90, 50}},
      {"vertical, too far", {100, 0}, {100, 300}, {70, 50}, {70, 50}},
      {"diagonal, moved sideways", {0, 0}, {200, 200}, {45, 40}, {40, 40}},
      {"diagonal, too far", {0, 0}, {200, 200}, {50, 40}, {50, 40}},
      {"rising diagonal", {0, 200}, {200, 0}, {80, 95}, {85, 95}},
      {"shallow slope", {0, 100}, {200, 120}, {95, 95}, {95, 100}},
      {"steep slope", {100, 0}, {120, 200}, {95, 95}, {100, 95}},
      {"a point is no line", {60, 60}, {60, 60}, {50, 50}, {50, 50}},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    TStageData doc;
    TLightCell* line = AddLine(doc, c.lineFrom.X, c.lineFrom.Y, c.lineTo.X, c.lineTo.Y);
    TLightCell* light = AddLight(doc, c.light.X, c.light.Y);
    // Values for the second point, which a light does not use; they must survive snapping.
    light->X2 = 7;
    light->Y2 = 8;
    // The line is selected as well, to show that a selected line is not moved onto anything.
    SelectEach(doc, {light, line});
    ClearNeedsDraw(doc);
    SnapToLines(doc);
    EXPECT_EQ((TPoint{light->X1, light->Y1}), c.expected);
    EXPECT_EQ(light->X2, 7);  // the unused second point stays
    EXPECT_EQ(light->Y2, 8);
    EXPECT_EQ(line->X1, c.lineFrom.X);  // selected lines never move
    EXPECT_FALSE(light->NeedsDraw());   // the caller repaints
    // Snapping neither draws nor marks the document modified.
    EXPECT_FALSE(doc.Modified);
  }
}

TEST(SnapToLinesTest, OnlySelectedLightsAndEveryLineInTurn) {
  TStageData doc;
  // A horizontal line at y 100 and a vertical one at x 200.
  AddLine(doc, 0, 100, 400, 100);
  AddLine(doc, 200, 0, 200, 400);
  // Its centre (195,103) is within 10 of both lines, so it snaps to each in turn: Y1 to 90, then
  // X1 to 190.
  TLightCell* corner = AddLight(doc, 185, 93);
  // The same place as a snapping light in the earlier cases, but not selected.
  TLightCell* unselected = AddLight(doc, 50, 85);
  // The text is selected but is not a light, so it stays.
  TLightCell* text = AddText(doc, 50, 85, "x");
  TLightCell* big = AddLight(doc, 300, 60, 40, 60);  // reach 30 from its taller side
  SelectEach(doc, {corner, text, big});
  SnapToLines(doc);
  EXPECT_EQ((TPoint{corner->X1, corner->Y1}), (TPoint{190, 90}));
  EXPECT_EQ(unselected->Y1, 85);
  EXPECT_EQ(text->Y1, 85);
  EXPECT_EQ(big->Y1, 70);  // centre 90 onto 100
}

// --- stretch -------------------------------------------------------------------

// Selects `cells` and remembers their positions as the stretch dialog does.
void StartStretch(TStageData& doc, const TLightList& cells) {
  SelectEach(doc, cells);
  // Every object gets BaseX and BaseY from its current first point; each Stretch call works from
  // these rather than from X1 and Y1.
  for (TLightCell* cell : doc.Objects) {
    cell->BaseX = cell->X1;
    cell->BaseY = cell->Y1;
  }
}

struct StretchCase {
  const char* name;
  int mode;
  // The spread for the scaling modes; for StretchRotate, the number of quarter turns clockwise.
  double factor;
  std::vector<TPoint> start;  // 20 x 20 lights
  // Stretch's return value: true when the result fits the page and has been applied.
  bool result;
  std::vector<TPoint> expected;
};

TEST(StretchTest, ModesAndFactors) {
  // Scaling works on light centres around the centre of the selection's box. Lights at 100 and 140
  // span 100..160 with centre 130, so their centres 110 and 150 go to 90 and 170 at factor 2, and
  // X1 becomes 80 and 160. At 0.5 with 100 and 141, the new X1 values 110.25 and 130.75 are
  // floored. The diagonal mode scales from the box's top-left corner instead.
  const StretchCase cases[] = {
      {"radial spread", StretchRadial, 2, {{100, 50}, {140, 50}}, true, {{80, 50}, {160, 50}}},
      {"radial to the centre",
       StretchRadial,
       0,
       {{100, 50}, {140, 90}, {120, 130}},
       true,
       {{120, 90}, {120, 90}, {120, 90}}},
      {"radial unchanged", StretchRadial, 1, {{100, 50}, {141, 77}}, true, {{100, 50}, {141, 77}}},
      {"radial narrowing floors",
       StretchRadial,
       0.5,
       {{100, 50}, {141, 50}},
       true,
       {{110, 50}, {130, 50}}},
      {"diagonal from the corner",
       StretchDiagonal,
       2,
       {{100, 100}, {140, 120}},
       true,
       {{100, 100}, {180, 140}}},
      {"horizontal only",
       StretchHorizontal,
       2,
       {{100, 50}, {140, 90}},
       true,
       {{80, 50}, {160, 90}}},
      {"vertical only", StretchVertical, 2, {{100, 50}, {140, 90}}, true, {{100, 30}, {140, 110}}},
      {"quarter turn clockwise",
       StretchRotate,
       1,
       {{100, 100}, {140, 100}},
       true,
       {{120, 80}, {120, 120}}},
      {"half turn", StretchRotate, 2, {{100, 100}, {140, 100}}, true, {{140, 100}, {100, 100}}},
      {"off the left edge", StretchRadial, 3, {{10, 50}, {50, 50}}, false, {{10, 50}, {50, 50}}},
      {"exactly at the left edge",
       StretchHorizontal,
       2,
       {{20, 50}, {60, 50}},
       true,
       {{0, 50}, {80, 50}}},
      {"one past the left edge",
       StretchHorizontal,
       2,
       {{19, 50}, {59, 50}},
       false,
       {{19, 50}, {59, 50}}},
      {"exactly at the right edge",
       StretchHorizontal,
       2,
       {{720, 0}, {760, 0}},
       true,
       {{700, 0}, {780, 0}}},
      {"one past the right edge",
       StretchHorizontal,
       2,
       {{721, 0}, {761, 0}},
       false,
       {{721, 0}, {761, 0}}},
      {"past the bottom", StretchVertical, 2, {{0, 560}, {0, 580}}, false, {{0, 560}, {0, 580}}},
      {"one object", StretchRadial, 2, {{100, 50}}, false, {{100, 50}}},
      {"unknown mode", 5, 2, {{100, 50}, {140, 50}}, false, {{100, 50}, {140, 50}}},
      {"not a number",
       StretchRadial,
       std::nan(""),
       {{100, 50}, {140, 50}},
       false,
       {{100, 50}, {140, 50}}},
      {"huge spread", StretchRadial, 1e300, {{100, 50}, {140, 50}}, false, {{100, 50}, {140, 50}}},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    TStageData doc;
    TLightList cells;
    // In the rotation cases the box 100..160 x 100..120 has centre (130,110). One quarter turn
    // moves the left light's centre offset (-20,0) to (0,-20), giving a top-left of (120,80).
    for (const TPoint& p : c.start) cells.push_back(AddLight(doc, p.X, p.Y));
    StartStretch(doc, cells);
    // At the edges, 20 and 60 at factor 2 put X1 on 0 and are accepted, while 19 and 59 would give
    // -1. Lights at 720 and 760 end at 800 and are accepted, but 721 and 761 end at 801 and are
    // refused, leaving the lights where they were.
    EXPECT_EQ(Stretch(doc, c.mode, c.factor), c.result);
    std::vector<TPoint> got;
    for (const TLightCell* cell : cells) got.push_back({cell->X1, cell->Y1});
    EXPECT_EQ(got, c.expected);
    // Stretch neither marks the document modified nor pushes an undo step.
    EXPECT_FALSE(doc.Modified);
    EXPECT_FALSE(doc.CanUndo);
  }
}

TEST(StretchTest, EveryCallStartsFromTheRememberedPositions) {
  TStageData doc;
  TLightCell* a = AddLight(doc, 100, 50);
  TLightCell* b = AddLight(doc, 140, 50);
  StartStretch(doc, {a, b});
  // Factor 3 scales the base offsets of 20 to 60, giving X1 60 and 180 whatever the factor-2
  // result before it was.
  ASSERT_TRUE(Stretch(doc, StretchRadial, 2));
  ASSERT_TRUE(Stretch(doc, StretchRadial, 3));
  EXPECT_EQ(XsOf({a, b}), (std::vector<int32_t>{60, 180}));
  ASSERT_FALSE(Stretch(doc, StretchRadial, 20));  // refused: the last result stays
  EXPECT_EQ(XsOf({a, b}), (std::vector<int32_t>{60, 180}));
  // Factor 1 restores the remembered places exactly.
  ASSERT_TRUE(Stretch(doc, StretchRadial, 1));
  EXPECT_EQ(XsOf({a, b}), (std::vector<int32_t>{100, 140}));
}

TEST(StretchTest, SecondPointsKeepTheirOffsetAndCountForThePage) {
  TStageData doc;
  TLightCell* line = AddLine(doc, 100, 100, 160, 130);
  TLightCell* light = AddLight(doc, 200, 100);
  StartStretch(doc, {line, light});
  // Boxes 100..220 x 100..120; centre (160, 110).
  ASSERT_TRUE(Stretch(doc, StretchHorizontal, 2));
  // The line's box centre, 110, is 50 left of 160; doubled, that is 100 left, so X1 goes to 50. X2
  // keeps its offset of 60 at 110 and Y2 is untouched, while the light's centre 210 goes to 260,
  // giving X1 250.
  EXPECT_EQ(line->X1, 50);
  EXPECT_EQ(line->X2, 110);
  EXPECT_EQ(line->Y2, 130);
  EXPECT_EQ(light->X1, 250);

  // The line's far end would cross the bottom of a smaller page.
  doc.ScrHeight = 129;
  // Factor 1 would put the line back at its base, but its second point's Y of 130 lies past the
  // page's 129, so the call is refused and the factor-2 places stay.
  EXPECT_FALSE(Stretch(doc, StretchHorizontal, 1));
  EXPECT_EQ(line->X1, 50);
  // Reversed line: its box, not its first point, must stay on the page.
  doc.ScrHeight = 600;
  // X2 becomes -60, 110 left of X1; at factor 1, X1 returns to 100 and X2 to -10, left of the
  // page.
  line->X2 = line->X1 - 110;
  EXPECT_FALSE(Stretch(doc, StretchHorizontal, 1));
}

TEST(StretchTest, TextsAreMeasuredAsDrawn) {
  TStageData doc;
  test::RecordingCanvas canvas;
  doc.Canvas = &canvas;
  doc.ScrWidth = 150;
  TLightCell* light = AddLight(doc, 60, 0);
  TLightCell* text = AddText(doc, 100, 0, "abcd");  // 4 x 8 = 32 wide at Size 16
  StartStretch(doc, {light, text});
  // Reference x = 60 + (120 - 60) / 2 = 90; the text's box centre goes to 90 + 20 f.
  EXPECT_TRUE(Stretch(doc, StretchHorizontal, 1.75));  // text at 115..147
  // X1 is the new centre minus half the 20 box, 125 - 10, while the page check uses the text's
  // measured width rather than 20.
  EXPECT_EQ(text->X1, 115);
  EXPECT_FALSE(Stretch(doc, StretchHorizontal, 2));  // text at 120..152: off the page
  EXPECT_EQ(text->X1, 115);

  // Without a canvas a text is Size pixels per character: 40 wide at Size 10 (the
  // canvas would measure 20).
  doc.Canvas = nullptr;
  // Each cell holds its own Canvas pointer, so the document's and both cells' pointers are cleared
  // for the text to be measured without a canvas.
  text->Canvas = nullptr;
  light->Canvas = nullptr;
  text->Size = 10;
  EXPECT_TRUE(Stretch(doc, StretchHorizontal, 1.5));  // text at 110..150
  EXPECT_EQ(text->X1, 110);
  EXPECT_FALSE(Stretch(doc, StretchHorizontal, 1.75));  // text at 115..155
  EXPECT_EQ(text->X1, 110);
}

TEST(StretchTest, RefusedStretchStillRedrawsInPlace) {
  TStageData doc;
  test::RecordingCanvas canvas;
  doc.Canvas = &canvas;
  TLightCell* a = AddLight(doc, 10, 50);
  TLightCell* b = AddLight(doc, 50, 50);
  StartStretch(doc, {a, b});
  ClearNeedsDraw(doc);
  // Factor 3 would put a's X1 at -30, so the call is refused.
  ASSERT_FALSE(Stretch(doc, StretchRadial, 3));
  const std::vector<std::string> calls = canvas.Descriptions();
  // The four drawing calls repaint both lights at their remembered places, a first and b last, and
  // leave a no longer needing a draw.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].substr(0, 27), "Ellipse (10,50) (30,70) pen");
  EXPECT_EQ(calls[3].substr(0, 27), "Ellipse (50,50) (70,70) pen");
  EXPECT_FALSE(a->NeedsDraw());
}

// Coordinates a damaged file may hold: every operation stays defined (the test build
// stops on any integer overflow) and keeps values within range.
TEST(EditOpsTest, ExtremeCoordinatesNeverOverflow) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  TStageData doc;
  // far is as wide and tall as int32_t allows and starts near the maximum, while near sits at the
  // minimum; their second points and angles hold extreme values too.
  TLightCell* far = AddLight(doc, kMax - 5, kMax, kMax, kMax);
  TLightCell* near = AddLight(doc, kMin, kMin + 3);
  far->X2 = kMax;
  near->X2 = kMin;
  far->Angle = kMin;
  near->Angle = kMax;
  // A line across nearly the whole range, and a short vertical line at the greatest X.
  AddLine(doc, kMin, kMin, kMax, kMax - 1);
  AddLine(doc, kMax, 0, kMax, 1);
  SelectAll(doc, true);
  // Bases are stored as in StartStretch, without selecting anything again.
  for (TLightCell* cell : doc.Objects) {
    cell->BaseX = cell->X1;
    cell->BaseY = cell->Y1;
  }
  // Each align mode runs in turn, then both mirrors and snapping, all on the same extreme objects.
  for (int mode = AlignLeft; mode <= SpaceVertical; ++mode) Align(doc, mode);
  Mirror(doc, MirrorLeftRight);
  Mirror(doc, MirrorTopBottom);
  SnapToLines(doc);
  for (int mode = StretchRadial; mode <= StretchRotate; ++mode) {
    // Every stretch mode is refused here.
    EXPECT_FALSE(Stretch(doc, mode, 1.5));
  }
  for (const TLightCell* cell : doc.Objects) {
    EXPECT_GE(cell->X1, 0);  // mirrored onto the page's side of 0
    EXPECT_GE(cell->Y1, 0);
  }
}

}  // namespace
}  // namespace lumaplot
