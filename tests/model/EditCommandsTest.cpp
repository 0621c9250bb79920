// The document side of the edit menu: the object clipboard (cut, copy, paste,
// paste at a point, delete), the channel shift, the batch add of a block of lights,
// finding lights and stepping the primary, nudging, and the drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "model/Arrange.h"
#include "model/BatchAdd.h"
#include "model/ChannelShift.h"
#include "model/ClipboardEdit.h"
#include "model/LightSearch.h"
#include "model/PositionHistory.h"
#include "model/Selection.h"
#include "model/StageData.h"
#include "support/RecordingCanvas.h"
#include "support/StageBuilder.h"

namespace lumaplot {
namespace {

using test::AddCell;
using test::AddText;
using test::LibraryType;

// These are a 3-channel circle, a 4-channel rectangle and a type with no channels. Their channel
// counts and sizes decide the results of the shift, search and batch tests below.
const TLibItem kPar = LibraryType("PAR", Circle, 20, 20, {RoleRed, RoleGreen, RoleBlue});
const TLibItem kWash =
    LibraryType("Wash", Rectangle, 30, 20, {RoleDimmer, RoleRed, RoleGreen, RoleBlue});
const TLibItem kDark = LibraryType("Dark", Rectangle, 40, 10, {});

// Wraps the support helper so that the start channel defaults to unpatched.
TLightCell* AddLight(TStageData& doc, const TLibItem& type, int32_t x, int32_t y,
                     int32_t startCh = kNotPatched) {
  return test::AddLight(doc, type, x, y, startCh);
}

// Cells are selected in the order given, and Selection keeps that order; several tests rely on it.
void SelectEach(TStageData& doc, const TLightList& cells) {
  for (TLightCell* cell : cells) SetSelected(doc, cell, true);
}

// A plain point, so positions can be compared with EXPECT_EQ; operator<< lets gtest print a
// mismatch.
struct TXY {
  int32_t X, Y;
  friend bool operator==(const TXY&, const TXY&) = default;
};
std::ostream& operator<<(std::ostream& out, const TXY& p) {
  return out << "(" << p.X << "," << p.Y << ")";
}

// Only the first corner (X1, Y1) is collected.
std::vector<TXY> PlacesOf(const TLightList& cells) {
  std::vector<TXY> places;
  for (const TLightCell* cell : cells) places.push_back({cell->X1, cell->Y1});
  return places;
}

std::vector<int32_t> ChannelsOf(const TLightList& cells) {
  std::vector<int32_t> channels;
  for (const TLightCell* cell : cells) channels.push_back(cell->StartCh);
  return channels;
}

bool Holds(const TLightList& list, const TLightCell* cell) {
  return std::find(list.begin(), list.end(), cell) != list.end();
}

// Every listed object is selected, and no other object is; the primary is an object.
void ExpectConsistent(const TStageData& doc) {
  // Both directions are checked: each object's flag matches its membership in Selection, and
  // Selection holds nothing outside Objects.
  for (const TLightCell* cell : doc.Objects) EXPECT_EQ(cell->Selected, Holds(doc.Selection, cell));
  for (const TLightCell* cell : doc.Selection) EXPECT_TRUE(Holds(doc.Objects, cell));
  if (doc.Primary) {
    EXPECT_TRUE(Holds(doc.Objects, doc.Primary));
  }
}

// --- The clipboard ---

TEST(ClipboardEditTest, CopyTakesSelectedObjectsInListOrderAndDeselects) {
  TStageData doc;
  TLightCell* a = AddLight(doc, kPar, 10, 10, 0);
  TLightCell* b = AddLight(doc, kPar, 40, 10, 3);
  TLightCell* text = AddText(doc, 5, 5, "stage left");
  SelectEach(doc, {text, b});  // selected in another order than the list's
  TCellClipboard clipboard;
  clipboard.AppendCopy(*a);  // what was there before goes

  // Returns the number copied. The clipboard gets new objects, not the document's own.
  EXPECT_EQ(CopySelection(doc, clipboard), 2);

  ASSERT_EQ(clipboard.Count(), 2);
  // In list order: texts are drawn below lights, so the text comes first.
  EXPECT_EQ(clipboard.Cells()[0]->Text, "stage left");
  EXPECT_EQ(clipboard.Cells()[1]->StartCh, 3);
  for (const TLightCell* copy : clipboard.Cells()) {
    EXPECT_FALSE(copy->Selected);
    EXPECT_FALSE(Holds(doc.Objects, copy));
  }
  EXPECT_EQ(doc.Objects.size(), 3u);
  EXPECT_TRUE(doc.Selection.empty());
  // Copying does not change the document, so Modified stays false.
  EXPECT_FALSE(doc.Modified);
  ExpectConsistent(doc);
}

TEST(ClipboardEditTest, CutMovesObjectsAndLeavesNoReferenceBehind) {
  TStageData doc;
  TLightCell* a = AddLight(doc, kPar, 10, 10, 0);
  TLightCell* b = AddLight(doc, kPar, 40, 10, 3);
  TLightCell* c = AddLight(doc, kPar, 70, 10, 6);
  SelectEach(doc, {c, a});
  doc.Primary = c;
  TCellClipboard clipboard;
  clipboard.Append(NewCell());  // freed by the cut

  // The cut hands over the objects themselves. It clears the primary because c is no longer in the
  // document.
  EXPECT_EQ(CutSelection(doc, clipboard), 2);

  EXPECT_EQ(doc.Objects, (TLightList{b}));
  EXPECT_TRUE(doc.Selection.empty());
  EXPECT_EQ(doc.Primary, nullptr);
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(clipboard.Cells(), (TLightList{a, c}));  // list order, the objects themselves
  EXPECT_FALSE(a->Selected);
  EXPECT_FALSE(c->Selected);
  ExpectConsistent(doc);
}

TEST(ClipboardEditTest, DeleteFreesTheSelectionAndKeepsAnUnselectedPrimary) {
  TStageData doc;
  TLightCell* a = AddLight(doc, kPar, 10, 10);
  TLightCell* b = AddLight(doc, kPar, 40, 10);
  TLightCell* text = AddText(doc, 5, 5, "gone");
  SetSelected(doc, text, true);
  SetSelected(doc, a, true);
  doc.Primary = b;

  // The two selected objects are the text and a; the unselected primary b survives.
  EXPECT_EQ(DeleteSelection(doc), 2);
  EXPECT_EQ(doc.Objects, (TLightList{b}));
  EXPECT_EQ(doc.Primary, b);
  EXPECT_TRUE(doc.Modified);
  ExpectConsistent(doc);

  // The primary itself deleted: nothing refers to it afterwards (ASan would see a
  // later read of it).
  SetSelected(doc, b, true);
  EXPECT_EQ(DeleteSelection(doc), 1);
  EXPECT_EQ(doc.Primary, nullptr);
  EXPECT_TRUE(doc.Objects.empty());

  doc.Modified = false;
  // With nothing selected, the delete returns 0 and leaves Modified as it was.
  EXPECT_EQ(DeleteSelection(doc), 0);
  EXPECT_FALSE(doc.Modified);
}

TEST(ClipboardEditTest, CutAndDeleteLeaveTheUndoFlagsToWhatIsLeft) {
  TStageData doc;
  TLightCell* a = AddLight(doc, kPar, 10, 10);
  // One history step exists after this. Cutting the only object leaves nothing for that step to
  // restore.
  PushPositions(doc);
  ASSERT_TRUE(doc.CanUndo);
  SetSelected(doc, a, true);
  TCellClipboard clipboard;
  CutSelection(doc, clipboard);
  EXPECT_FALSE(doc.CanUndo);  // nothing left to take back
}

TEST(ClipboardEditTest, PasteOffsetIsTheGridButAtMost16) {
  const struct {
    int32_t grid, offset;
  } cases[] = {{20, 16}, {17, 16}, {16, 16}, {8, 8}, {1, 1}, {0, 0}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(PasteOffset(c.grid), c.offset) << "grid " << c.grid;
}

TEST(ClipboardEditTest, PasteAddsSelectedCopiesAndKeepsTheSelection) {
  TStageData source;
  TLightCell* shape = AddCell(source, KindShape, 100, 50, 160, 90);
  // Order 7 must survive both the copy and the paste.
  shape->Order = 7;
  TLightCell* light = AddLight(source, kPar, 200, 60, 9);
  light->Comment = "FOH 1";
  SelectEach(source, {light, shape});
  TCellClipboard clipboard;
  CopySelection(source, clipboard);

  TStageData doc;
  TLightCell* kept = AddLight(doc, kPar, 0, 0);
  TLightCell* text = AddText(doc, 300, 300, "t");
  SetSelected(doc, kept, true);

  // PasteOffset(20) is 16, so each copy moves 16 right and 16 down: the shape (100, 50)-(160, 90)
  // lands at (116, 66)-(176, 106).
  EXPECT_EQ(PasteClipboard(doc, clipboard, PasteOffset(20)), 2);

  ASSERT_EQ(doc.Objects.size(), 4u);
  // Drawing order: the shape first, then the text, then the lights.
  EXPECT_EQ(doc.Objects[0]->Kind, KindShape);
  EXPECT_EQ(doc.Objects[1], text);
  TLightCell* pastedShape = doc.Objects[0];
  EXPECT_EQ(PlacesOf({pastedShape}), (std::vector<TXY>{{116, 66}}));
  EXPECT_EQ(pastedShape->X2, 176);
  EXPECT_EQ(pastedShape->Y2, 106);
  EXPECT_EQ(pastedShape->Order, 7);
  EXPECT_EQ(doc.Selection.size(), 3u);
  // The earlier selection comes first and the pasted copies are appended after it, with the light
  // last.
  EXPECT_EQ(doc.Selection.front(), kept);
  TLightCell* pastedLight = doc.Selection[2];
  EXPECT_EQ(pastedLight->Comment, "FOH 1");
  EXPECT_EQ(pastedLight->StartCh, 9);
  // The light at (200, 60) plus 16 on each axis gives (216, 76).
  EXPECT_EQ(PlacesOf({doc.Selection[2]}), (std::vector<TXY>{{216, 76}}));
  EXPECT_TRUE(pastedLight->NeedsDraw());
  EXPECT_TRUE(doc.Modified);
  ExpectConsistent(doc);
  // The clipboard keeps its objects for the next paste.
  EXPECT_EQ(clipboard.Count(), 2);
  // The document received copies, not the clipboard's own objects.
  EXPECT_FALSE(Holds(doc.Objects, clipboard.Cells()[0]));
}

TEST(ClipboardEditTest, PasteAtPointPutsTheClipboardsCornerThere) {
  struct TCase {
    const char* what;
    int32_t snap;
    TXY pointer;
    std::vector<TXY> expected;
  };
  // The clipboard's corner is the first light's (100, 50), and the second light keeps its (40, 40)
  // offset from it. With grid 20, (305, 311) snaps to (300, 320). In the halves case, 310 / 20 =
  // 15.5 rounds up to 16, giving 320, and 290 / 20 = 14.5 rounds up to 15, giving 300.
  const TCase cases[] = {
      {"no snap", 0, {300, 300}, {{300, 300}, {340, 340}}},
      {"grid 20", 20, {305, 311}, {{300, 320}, {340, 360}}},
      {"grid 20, halves go up", 20, {310, 290}, {{320, 300}, {360, 340}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TStageData source;
    SelectEach(source, {AddLight(source, kPar, 100, 50), AddLight(source, kPar, 140, 90)});
    TCellClipboard clipboard;
    CopySelection(source, clipboard);
    TStageData doc;
    TLightCell* before = AddLight(doc, kPar, 0, 0);
    SetSelected(doc, before, true);

    EXPECT_EQ(PasteClipboardAt(doc, clipboard, c.pointer.X, c.pointer.Y, c.snap), 2);

    // Only the pasted copies are selected, and they come after what was there.
    EXPECT_FALSE(before->Selected);
    ASSERT_EQ(doc.Objects.size(), 3u);
    EXPECT_EQ(doc.Selection, (TLightList{doc.Objects[1], doc.Objects[2]}));
    EXPECT_EQ(PlacesOf(doc.Selection), c.expected);
    EXPECT_TRUE(doc.Modified);
    ExpectConsistent(doc);
  }
}

TEST(ClipboardEditTest, PasteAtPointKeepsListOrderAndMovesSecondPoints) {
  TStageData source;
  TLightCell* line = AddCell(source, KindLine, 10, 20, 60, 20);
  TLightCell* shape = AddCell(source, KindShape, 30, 5, 50, 25);
  shape->Order = 3;
  SelectEach(source, {line, shape});
  TCellClipboard clipboard;
  CopySelection(source, clipboard);  // shape (kind 10) before line (kind 20)

  TStageData doc;
  TLightCell* light = AddLight(doc, kPar, 0, 0);
  PasteClipboardAt(doc, clipboard, 100, 100, 0);
  ASSERT_EQ(doc.Objects.size(), 3u);
  EXPECT_EQ(doc.Objects[0], light);  // not sorted: the light stays first
  TLightCell* pastedShape = doc.Objects[1];
  TLightCell* pastedLine = doc.Objects[2];
  // The corner is the smallest first point over both objects, (10, 5). Pasting it at (100, 100)
  // moves everything by (90, 95): the shape goes from (30, 5) to (120, 100) and the line from (10,
  // 20) to (100, 115).
  EXPECT_EQ(PlacesOf({pastedShape, pastedLine}), (std::vector<TXY>{{120, 100}, {100, 115}}));
  EXPECT_EQ(pastedShape->X2, 140);
  EXPECT_EQ(pastedLine->X2, 150);
  EXPECT_EQ(pastedLine->Y2, 115);

  TCellClipboard empty;
  doc.Modified = false;
  EXPECT_EQ(PasteClipboardAt(doc, empty, 0, 0, 0), 0);
  // The two earlier selected objects are still the pasted pair.
  EXPECT_EQ(doc.Selection.size(), 2u);  // an empty clipboard does not even deselect
  EXPECT_FALSE(doc.Modified);
}

// A pasted object has no past here: undo takes back the objects of this document
// only, and never carries a pasted one to where its original once was elsewhere.
TEST(ClipboardEditTest, PasteAndUndoKeepThePositionHistoryConsistent) {
  TStageData source;
  TLightCell* travelled = AddLight(source, kPar, 10, 10);
  // The source gives travelled two history steps, which must not follow its copy.
  PushPositions(source);
  travelled->X1 = 500;
  PushPositions(source);
  travelled->X1 = 600;
  SetSelected(source, travelled, true);
  TCellClipboard clipboard;
  CopySelection(source, clipboard);

  TStageData doc;
  TLightCell* here = AddLight(doc, kPar, 100, 100);
  PushPositions(doc);
  here->X1 = 150;
  // With offset 16, the copy of travelled at X 600 lands at 616.
  PasteClipboard(doc, clipboard, 16);
  TLightCell* pasted = doc.Selection.front();
  EXPECT_TRUE(doc.CanUndo);
  EXPECT_FALSE(doc.CanRedo);

  // The document's single step restores here to 100 and leaves the pasted copy in place; a second
  // undo changes nothing.
  EXPECT_FALSE(UndoPositions(doc));
  EXPECT_EQ(here->X1, 100);
  EXPECT_EQ(pasted->X1, 616);  // stays where it was pasted
  EXPECT_FALSE(UndoPositions(doc));
  EXPECT_EQ(pasted->X1, 616);
  // Redo brings here back to 150, again without moving the copy.
  RedoPositions(doc);
  EXPECT_EQ(here->X1, 150);
  EXPECT_EQ(pasted->X1, 616);

  // From now on the pasted object takes part like any other.
  PushPositions(doc);
  pasted->X1 = 0;
  UndoPositions(doc);
  EXPECT_EQ(pasted->X1, 616);
}

// --- The channel shift ---

TEST(ChannelShiftTest, BoundsAreCheckedForEveryLightBeforeAnyMoves) {
  struct TCase {
    const char* what;
    std::vector<int32_t> starts;  // 3-channel lights
    int32_t delta;
    int32_t limit;
    bool shifted;
    std::vector<int32_t> expected;
  };
  // Each kPar light takes 3 channels. A shift is allowed when every new start is at least 0 and
  // every start + 3 is at most the limit. For example, 3 + 4090 = 4093 ends at 4096 and passes, 3
  // + 4091 ends at 4097 and is refused, and 509 + 3 = 512 fits one port.
  const TCase cases[] = {
      {"end 0 is refused", {3}, -6, 4096, false, {3}},
      {"start below 0 is refused", {3}, -4, 4096, false, {3}},
      {"down to channel 0", {3}, -3, 4096, true, {0}},
      {"end 4096 with 8 ports", {3}, 4090, 4096, true, {4093}},
      {"end 4097 is refused", {3}, 4091, 4096, false, {3}},
      {"one port", {3}, 506, 512, true, {509}},
      {"one port, one too far", {3}, 507, 512, false, {3}},
      {"the second light refuses, the first stays", {0, 4000}, 94, 4096, false, {0, 4000}},
      {"the second light refuses going down", {10, 2}, -5, 4096, false, {10, 2}},
      {"both move", {10, 20}, -10, 4096, true, {0, 10}},
      {"zero", {10, 20}, 0, 4096, true, {10, 20}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TStageData doc;
    TLightList lights;
    for (int32_t start : c.starts) lights.push_back(AddLight(doc, kPar, 0, 0, start));
    SelectEach(doc, lights);
    // The shift is all or nothing: when any light fails, no light moves.
    EXPECT_EQ(ShiftStartChannels(doc, c.delta, c.limit), c.shifted);
    EXPECT_EQ(ChannelsOf(lights), c.expected);
  }
}

TEST(ChannelShiftTest, OnlyPatchedSelectedLightsMove) {
  TStageData doc;
  TLightCell* patched = AddLight(doc, kPar, 0, 0, 5);
  TLightCell* unpatched = AddLight(doc, kPar, 30, 0);
  TLightCell* text = AddText(doc, 60, 0, "label");
  TLightCell* other = AddLight(doc, kPar, 90, 0, 20);
  SelectEach(doc, {patched, unpatched, text});

  // The unpatched light and the text (-1 each) would fall below 0, but have no
  // channels to move: the shift goes ahead without them.
  EXPECT_TRUE(ShiftStartChannels(doc, -5, 4096));
  EXPECT_EQ(ChannelsOf({patched, unpatched, text, other}),
            (std::vector<int32_t>{0, kNotPatched, kNotPatched, 20}));
  EXPECT_TRUE(ShiftStartChannels(doc, 7, 4096));
  EXPECT_EQ(ChannelsOf({patched, unpatched, text}),
            (std::vector<int32_t>{7, kNotPatched, kNotPatched}));
}

TEST(ChannelShiftTest, TypedAmounts) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"0", 0},       {"12", 12},    {"-6", -6},
               {" 4 ", 4},     {"$10", 16},   {"", 99999},
               {"abc", 99999}, {"3x", 99999}, {"99999999999", 99999}};
  for (const auto& c : cases) EXPECT_EQ(ParseChannelShift(c.text), c.value) << c.text;
}

// --- The batch add ---

TEST(BatchAddTest, ChannelsRunOnInFillOrderAcrossLineEnds) {
  TStageData doc;
  TLibItem fourChannels =
      LibraryType("Quad", Circle, 20, 20, {RoleRed, RoleGreen, RoleBlue, RoleWhite});
  TBatchLayout layout;
  layout.ColCnt = 3;
  layout.RowCnt = 2;
  // Only the columns and rows are set, and the expected places show lights landing 100 apart both
  // ways. The 4-channel type makes the channels run 0, 4, ... 20, continuing from the end of one
  // row into the next.
  const TBatchResult result = BatchAddLights(doc, fourChannels, 0, layout, 10, 10, 4096);
  EXPECT_EQ(result.Outcome, TBatchResult::Added);
  EXPECT_EQ(result.Count, 6);
  EXPECT_EQ(ChannelsOf(doc.Selection), (std::vector<int32_t>{0, 4, 8, 12, 16, 20}));
  EXPECT_EQ(PlacesOf(doc.Selection),
            (std::vector<TXY>{{10, 10}, {110, 10}, {210, 10}, {10, 110}, {110, 110}, {210, 110}}));
  for (const TLightCell* light : doc.Selection) {
    EXPECT_EQ(light->Kind, KindLight);
    EXPECT_EQ(light->Fixture.Name, "Quad");
    // Each new light takes its size from the type and starts with no filter color, angle 0 and
    // order 0.
    EXPECT_EQ(light->Width, 20);
    EXPECT_EQ(light->FilterColor, kNoColor);
    EXPECT_EQ(light->Angle, 0);
    EXPECT_EQ(light->Order, 0);
    EXPECT_TRUE(light->NeedsDraw());
  }
  EXPECT_TRUE(doc.Modified);
  ExpectConsistent(doc);
}

// Every pair of directions, for 3 columns x 2 rows at spacings 10 (across) and 20
// (down) from (100, 100): lights in fill order; pairs on one axis add nothing.
TEST(BatchAddTest, EveryDirectionPair) {
  struct TCase {
    int32_t dir1, dir2;
    std::vector<TXY> expected;
  };
  // Judged by the places, directions 0 to 3 are right, left, down and up. Columns always lie
  // across at spacing 10 and rows down at 20; dir1 only decides which of them fills first, as in
  // {2, 0}, where y alternates 100 and 120 before x steps.
  const TCase cases[] = {
      {0, 2, {{100, 100}, {110, 100}, {120, 100}, {100, 120}, {110, 120}, {120, 120}}},
      {0, 3, {{100, 100}, {110, 100}, {120, 100}, {100, 80}, {110, 80}, {120, 80}}},
      {1, 2, {{100, 100}, {90, 100}, {80, 100}, {100, 120}, {90, 120}, {80, 120}}},
      {1, 3, {{100, 100}, {90, 100}, {80, 100}, {100, 80}, {90, 80}, {80, 80}}},
      {2, 0, {{100, 100}, {100, 120}, {110, 100}, {110, 120}, {120, 100}, {120, 120}}},
      {2, 1, {{100, 100}, {100, 120}, {90, 100}, {90, 120}, {80, 100}, {80, 120}}},
      {3, 0, {{100, 100}, {100, 80}, {110, 100}, {110, 80}, {120, 100}, {120, 80}}},
      {3, 1, {{100, 100}, {100, 80}, {90, 100}, {90, 80}, {80, 100}, {80, 80}}},
      {0, 0, {}},
      {0, 1, {}},
      {1, 0, {}},
      {1, 1, {}},
      {2, 2, {}},
      {2, 3, {}},
      {3, 2, {}},
      {3, 3, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "directions " << c.dir1 << ", " << c.dir2);
    // Only a horizontal direction paired with a vertical one crosses. Every other pair makes the
    // batch Invalid and adds nothing.
    EXPECT_EQ(DirectionsCross(c.dir1, c.dir2), !c.expected.empty());
    TStageData doc;
    const TBatchLayout layout{3, 2, 10, 20, c.dir1, c.dir2};
    const TBatchResult result = BatchAddLights(doc, kPar, 0, layout, 100, 100, 4096);
    EXPECT_EQ(result.Outcome, c.expected.empty() ? TBatchResult::Invalid : TBatchResult::Added);
    EXPECT_EQ(PlacesOf(doc.Selection), c.expected);
    EXPECT_EQ(ChannelsOf(doc.Selection).size(), c.expected.size());
  }
}

TEST(BatchAddTest, LayoutCases) {
  struct TCase {
    const char* what;
    TLibItem type;
    TBatchLayout layout;
    int32_t startCh;
    std::vector<TXY> places;
    std::vector<int32_t> channels;
  };
  // The cases show that filling down first completes the column at x 100 before x 150. A type
  // without channels gives every light the same start 7, and spacing 0 stacks all lights on one
  // point. In the last case the second light starts at 4093 and uses 4093 to 4095, the last
  // channels under 4096.
  const TCase cases[] = {
      {"down first, 2 columns x 3 rows at 50 / 40",
       kPar,
       {2, 3, 50, 40, FillTopToBottom, FillLeftToRight},
       0,
       {{100, 100}, {100, 140}, {100, 180}, {150, 100}, {150, 140}, {150, 180}},
       {0, 3, 6, 9, 12, 15}},
      {"a type without channels: one start channel for all",
       kDark,
       {2, 1, 50, 0, FillLeftToRight, FillTopToBottom},
       7,
       {{100, 100}, {150, 100}},
       {7, 7}},
      {"spacing 0: a line at one point",
       kPar,
       {3, 1, 0, 0, FillLeftToRight, FillTopToBottom},
       10,
       {{100, 100}, {100, 100}, {100, 100}},
       {10, 13, 16}},
      {"the last light ends at the last channel",
       kPar,
       {2, 1, 30, 0, FillLeftToRight, FillTopToBottom},
       4090,
       {{100, 100}, {130, 100}},
       {4090, 4093}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TStageData doc;
    EXPECT_EQ(BatchAddLights(doc, c.type, c.startCh, c.layout, 100, 100, 4096).Outcome,
              TBatchResult::Added);
    EXPECT_EQ(PlacesOf(doc.Selection), c.places);
    EXPECT_EQ(ChannelsOf(doc.Selection), c.channels);
  }
}

TEST(BatchAddTest, RefusedBlocksAddNothing) {
  struct TCase {
    const char* what;
    TBatchLayout layout;
    int32_t startCh;
    int32_t limit;
    TXY start;
    TBatchResult::TOutcome outcome;
  };
  // The second light would start at 4094 and end at 4097, past 4096, and 100 x 2 lights x 3
  // channels = 600 exceeds 512. From x 60 leftward at spacing 50, the third light would sit at
  // -40, and the bottom-up case likewise. With the 20-wide light, 20 + 770 + 20 = 810 passes 800
  // and 581 + 20 = 601 passes 600.
  const TCase cases[] = {
      {"channels past 4096",
       {2, 1, 30, 0, 0, 2},
       4091,
       4096,
       {100, 100},
       TBatchResult::ChannelOverflow},
      {"channels past one port",
       {100, 2, 0, 0, 0, 2},
       0,
       512,
       {100, 100},
       TBatchResult::ChannelOverflow},
      {"right to left off the page",
       {3, 1, 50, 0, 1, 2},
       0,
       4096,
       {60, 100},
       TBatchResult::OffPage},
      {"bottom up off the page", {1, 3, 0, 50, 3, 0}, 0, 4096, {100, 60}, TBatchResult::OffPage},
      {"past the right edge", {2, 1, 770, 0, 0, 2}, 0, 4096, {20, 100}, TBatchResult::OffPage},
      {"past the bottom edge", {1, 1, 0, 0, 0, 2}, 0, 4096, {100, 581}, TBatchResult::OffPage},
      {"no columns", {0, 1, 10, 10, 0, 2}, 0, 4096, {100, 100}, TBatchResult::Invalid},
      {"negative spacing", {2, 1, -10, 10, 0, 2}, 0, 4096, {100, 100}, TBatchResult::Invalid},
      {"no start channel", {2, 1, 10, 10, 0, 2}, -1, 4096, {100, 100}, TBatchResult::Invalid},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TStageData doc;  // 800 x 600
    TLightCell* before = AddLight(doc, kPar, 0, 0);
    SetSelected(doc, before, true);
    const TBatchResult result =
        BatchAddLights(doc, kPar, c.startCh, c.layout, c.start.X, c.start.Y, c.limit);
    // A refused batch changes nothing: no light is added, the old selection stays and Modified
    // remains false.
    EXPECT_EQ(result.Outcome, c.outcome);
    EXPECT_EQ(result.Count, 0);
    EXPECT_EQ(doc.Objects.size(), 1u);
    EXPECT_TRUE(before->Selected);
    EXPECT_FALSE(doc.Modified);
  }
}

TEST(BatchAddTest, EndsOnThePageEdgesAndDeselectsWhatWasSelected) {
  TStageData doc;
  TLightCell* before = AddLight(doc, kWash, 0, 0);
  SetSelected(doc, before, true);
  // 30 x 20 lights touching the right and bottom edges of an 800 x 600 page.
  const TBatchLayout layout{2, 2, 740, 560, FillLeftToRight, FillTopToBottom};
  ASSERT_EQ(BatchAddLights(doc, kWash, 0, layout, 30, 20, 4096).Outcome, TBatchResult::Added);
  EXPECT_FALSE(before->Selected);
  EXPECT_EQ(PlacesOf(doc.Selection),
            (std::vector<TXY>{{30, 20}, {770, 20}, {30, 580}, {770, 580}}));
  ExpectConsistent(doc);
}

// --- Finding lights and stepping the primary ---

TEST(LightSearchTest, FindByTypeAndChannel) {
  struct TCase {
    const char* what;
    std::optional<std::string_view> type;
    int32_t channel;
    std::vector<int> found;  // indexes into the plot's lights
  };
  // The lights are a PAR at 0 (channels 0-2), a Wash at 3 (3-6), a PAR at 10 (10-12) and an
  // unpatched Wash; nullopt and -1 match any type and any channel. Channel 5 and channel 4 both
  // fall inside the Wash, so PAR with 4 finds nothing.
  const TCase cases[] = {
      {"All / All", std::nullopt, -1, {0, 1, 2, 3}},
      {"a type", "PAR", -1, {0, 2}},
      {"a type is matched exactly", "par", -1, {}},
      {"a channel inside a light", std::nullopt, 5, {1}},
      {"the first channel", std::nullopt, 0, {0}},
      {"the last channel of a light", std::nullopt, 2, {0}},
      {"type and channel", "PAR", 12, {2}},
      {"type and a channel of another type", "PAR", 4, {}},
      {"no light there", std::nullopt, 100, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TStageData doc;
    AddText(doc, 0, 0, "PAR");  // never found: not a light
    const TLightList lights{AddLight(doc, kPar, 10, 10, 0), AddLight(doc, kWash, 40, 10, 3),
                            AddLight(doc, kPar, 70, 10, 10), AddLight(doc, kWash, 100, 10)};
    // The text is first in Objects, so before each find it is both selected and primary, and every
    // find must replace both.
    SetSelected(doc, doc.Objects.front(), true);
    doc.Primary = doc.Objects.front();

    EXPECT_EQ(FindLights(doc, c.type, c.channel), static_cast<int>(c.found.size()));

    TLightList expected;
    for (int index : c.found) expected.push_back(lights[static_cast<size_t>(index)]);
    EXPECT_EQ(doc.Selection, expected);
    // The primary becomes the first light found, or nothing.
    EXPECT_EQ(doc.Primary, expected.empty() ? nullptr : expected.front());
    ExpectConsistent(doc);
  }
}

// Dropping the primary erases it whole when it is marked; whether it was selected
// or not, it must stay marked so that the next refresh tick draws it back.
TEST(LightSearchTest, TheOldPrimaryIsDrawnAgainAfterAFind) {
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected primary" : "unselected primary");
    test::RecordingCanvas canvas;
    TStageData doc;
    doc.Canvas = &canvas;
    TLightCell* old = AddLight(doc, kPar, 10, 10, 0);
    AddLight(doc, kWash, 40, 10, 3);
    if (selected) SetSelected(doc, old, true);
    doc.Primary = old;
    // The flag is cleared so the test can see the find set it again.
    old->SetNeedsDraw(false);
    EXPECT_EQ(FindLights(doc, "Wash", -1), 1);
    EXPECT_FALSE(canvas.Calls.empty()) << "the hand mark was erased";
    EXPECT_TRUE(old->NeedsDraw());
  }
}

TEST(LightSearchTest, StepPrimaryThroughTheSelection) {
  TStageData doc;
  TLightCell* a = AddLight(doc, kPar, 10, 10);
  TLightCell* b = AddLight(doc, kPar, 40, 10);
  TLightCell* c = AddLight(doc, kPar, 70, 10);
  // With nothing selected, no step is possible in either direction.
  EXPECT_FALSE(CanStepPrimary(doc, true));
  EXPECT_FALSE(StepPrimary(doc, true));  // nothing selected

  SelectEach(doc, {c, a, b});  // selection order c, a, b
  EXPECT_TRUE(CanStepPrimary(doc, true));
  EXPECT_TRUE(CanStepPrimary(doc, false));
  // Stepping forward without a primary picks the first in selection order, c; from c there is no
  // previous.
  StepPrimary(doc, true);
  EXPECT_EQ(doc.Primary, c);
  EXPECT_FALSE(CanStepPrimary(doc, false));
  StepPrimary(doc, true);
  EXPECT_EQ(doc.Primary, a);
  StepPrimary(doc, true);
  EXPECT_EQ(doc.Primary, b);
  EXPECT_FALSE(CanStepPrimary(doc, true));
  StepPrimary(doc, true);
  EXPECT_EQ(doc.Primary, b);  // stays at the end
  StepPrimary(doc, false);
  EXPECT_EQ(doc.Primary, a);

  doc.Primary = nullptr;
  StepPrimary(doc, false);
  EXPECT_EQ(doc.Primary, b);  // previous without a primary: the last selected

  SetSelected(doc, b, false);  // a primary no longer selected starts over
  StepPrimary(doc, true);
  EXPECT_EQ(doc.Primary, c);
}

// --- Nudging and the drawing order ---

TEST(NudgeTest, StepsBoundsAndAngleWrap) {
  struct TCase {
    const char* what;
    TNudge nudge;
    int32_t x, y, angle;
    int32_t toX, toY, toAngle;
  };
  // Each nudge moves by one unit or one degree. A position at 0 stays at 0 rather than going
  // negative, and the angle wraps within 0..359.
  const TCase cases[] = {
      {"X+1", NudgeRight, 10, 10, 0, 11, 10, 0},
      {"X-1", NudgeLeft, 10, 10, 0, 9, 10, 0},
      {"X-1 at 0 stays", NudgeLeft, 0, 10, 0, 0, 10, 0},
      {"Y+1", NudgeDown, 10, 10, 0, 10, 11, 0},
      {"Y-1", NudgeUp, 10, 10, 0, 10, 9, 0},
      {"Y-1 at 0 stays", NudgeUp, 10, 0, 0, 10, 0, 0},
      {"angle+1", NudgeClockwise, 10, 10, 90, 10, 10, 91},
      {"angle+1 at 359 gives 0", NudgeClockwise, 10, 10, 359, 10, 10, 0},
      {"angle-1", NudgeAnticlock, 10, 10, 90, 10, 10, 89},
      {"angle-1 at 0 gives 359", NudgeAnticlock, 10, 10, 0, 10, 10, 359},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TStageData doc;
    TLightCell* line = AddCell(doc, KindLine, c.x, c.y, c.x + 50, c.y + 5);
    line->Angle = c.angle;
    TLightCell* untouched = AddLight(doc, kPar, 10, 10);
    SetSelected(doc, line, true);
    NudgeSelection(doc, c.nudge);
    EXPECT_EQ(line->X1, c.toX);
    EXPECT_EQ(line->Y1, c.toY);
    // Both corners move together, so the line keeps its 50 x 5 extent.
    EXPECT_EQ(line->X2, c.toX + 50);
    EXPECT_EQ(line->Y2, c.toY + 5);
    EXPECT_EQ(line->Angle, c.toAngle);
    EXPECT_FALSE(line->Moving());
    EXPECT_EQ(PlacesOf({untouched}), (std::vector<TXY>{{10, 10}}));
    EXPECT_TRUE(doc.Modified);
  }
  // Nudging with nothing selected leaves the document unmodified.
  TStageData empty;
  NudgeSelection(empty, NudgeRight);
  EXPECT_FALSE(empty.Modified);
}

TEST(DrawingOrderTest, ToFrontAndToBack) {
  TStageData doc;
  TLightCell* light = AddLight(doc, kPar, 0, 0);
  TLightCell* shapeA = AddCell(doc, KindShape, 0, 0, 10, 10);
  TLightCell* shapeB = AddCell(doc, KindShape, 0, 0, 10, 10);
  shapeB->Order = 1;
  TLightCell* shape = AddCell(doc, KindShape, 0, 0, 10, 10);
  shape->Order = 2;
  // Before sorting, the orders are shapeA 0, shapeB 1, shape 2 and light 0.
  doc.SortObjects();
  SetSelected(doc, shape, true);

  // Sending shape back gives it order 0 and raises every other object by one, the light included;
  // shapeA and shapeB go to 1 and 2.
  SendToBack(doc);
  EXPECT_EQ(shape->Order, 0);
  EXPECT_EQ(shapeA->Order, 1);
  EXPECT_EQ(shapeB->Order, 2);
  EXPECT_EQ(light->Order, 1);  // every kind moves up
  EXPECT_EQ(doc.Objects, (TLightList{shape, shapeA, shapeB, light}));

  // The front order is the largest order plus one. The largest is shapeB's 2, so shape gets 3.
  BringToFront(doc);
  EXPECT_EQ(shape->Order, 3);
  // The light stays last even with order 1, below shape's 3: the list keeps shapes before lights
  // whatever their orders.
  EXPECT_EQ(doc.Objects, (TLightList{shapeA, shapeB, shape, light}));

  TStageData single;
  TLightCell* only = AddCell(single, KindShape, 0, 0, 10, 10);
  SetSelected(single, only, true);
  BringToFront(single);
  EXPECT_EQ(only->Order, 1);  // it counts in the largest itself
}

}  // namespace
}  // namespace lumaplot
