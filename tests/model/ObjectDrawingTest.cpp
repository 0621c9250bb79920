/*
 * Checks how lights, shapes, lines and texts are drawn and erased by replaying each drawing call
 * on a recording canvas and comparing its text descriptions. DrawObject, DrawAll and
 * DrawMarkedWithin draw objects; LightOutline and BarParts give the geometry those drawings
 * follow. Each drawing clears the object's mark, and only marked objects are drawn. A light's
 * level and channel texts keep a remembered value rectangle between draws, so several tests depend
 * on the order of their calls. Erasing is the same call with real set to false, which paints in
 * the background colour.
 */
#include "model/ObjectDrawing.h"

#include <algorithm>
#include <functional>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/LightOutline.h"
#include "support/RecordingCanvas.h"
#include "support/StageBuilder.h"

namespace lumaplot {
namespace {

using test::AddCell;
using test::AddLight;
using test::MakeType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Font metric of the recording canvas: the 9-point level and channel fonts are 12
// pixels high and 6 pixels wide per character.
class DrawingTest : public ::testing::Test {
 protected:
  // Every document colour gets its own value so an expected string shows which one was used:
  // 0x101010 background, 0x202020 value background, 0x303030 value text, 0x505050 full level,
  // 0x606060 channel text.
  DrawingTest() {
    doc.Canvas = &canvas;
    doc.BgColor = 0x101010;
    doc.ValBgColor = 0x202020;
    doc.ValColor = 0x303030;
    doc.ValZeroColor = 0x404040;
    doc.ValFullColor = 0x505050;
    doc.ChColor = 0x606060;
    // The default font is italic on purpose: the text test checks that this style does not reach
    // text objects.
    settings.DefaultFont = {"Sans", 12, kFontItalic};
  }

  // Marks the cell first, because an unmarked light draws nothing (see the hand mark test); real
  // false erases instead of drawing.
  std::vector<std::string> Draw(TLightCell* cell, bool real = true) {
    // The recording is cleared so the result holds only this draw's calls.
    canvas.Clear();
    cell->SetNeedsDraw();
    DrawObject(doc, cell, real, settings);
    return canvas.Descriptions();
  }

  test::RecordingCanvas canvas;
  TStageData doc;
  TPresentationSettings settings;
};

// With the default 20 x 20 size the corner cut is floor(20 * 0.29289) = 5, so the first point is
// (100 + 5, 50).
TEST_F(DrawingTest, OctagonPoints) {
  TLibItem type = MakeType({RoleRed}, Octagon);
  type.FrmColor = 0x00C0C0;
  TLightCell* light = AddLight(doc, type, 100, 50);
  light->Color = 0x0000FF;
  // 0x00C0C0 is the type's frame colour; the fill is the light's own colour.
  EXPECT_THAT(Draw(light), ElementsAre("Polygon (105,50) (115,50) (120,55) (120,65) (115,70) "
                                       "(105,70) (100,65) (100,55) pen=0x00c0c0/1 brush=0x0000ff"));
  // Drawing clears the mark that Draw set.
  EXPECT_FALSE(light->NeedsDraw());
}

// A plot file may put a light at the very end of the coordinate range.
TEST_F(DrawingTest, OutlineAtTheEndOfTheCoordinateRangeIsHeldThere) {
  // A 20 x 20 body at kMax - 5 would have its centre at kMax + 5; the outline clamps the centre
  // and the frame's right edge to kMax, and drawing must still produce calls.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  TLightCell* light = AddLight(doc, MakeType({RoleDimmer}, Rectangle, 20, 20), kMax - 5, kMax - 5);
  light->Angle = 30;
  const TLightOutline outline = LightOutline(*light);
  EXPECT_EQ(outline.Center, (TPoint{kMax, kMax}));
  EXPECT_EQ(outline.Frame.Right, kMax);
  EXPECT_FALSE(Draw(light).empty());
}

TEST_F(DrawingTest, OctagonCutFollowsTheSmallerSide) {
  // A 40 x 21 body: the cut is taken from the 21-pixel side, not the 40-pixel one.
  const TLightOutline outline = LightOutline(*AddLight(doc, MakeType({}, Octagon, 40, 21), 0, 0));
  EXPECT_EQ(outline.Points[0], (TPoint{6, 0}));  // floor(21 * 0.29289) = 6
  // An octagon fills all 8 outline points.
  EXPECT_EQ(outline.Count, 8);
}

TEST_F(DrawingTest, RotationTurnsClockwiseAboutTheCentre) {
  // 40 x 20 at (100, 100), so the centre is (120, 110).
  TLightCell* light = AddLight(doc, MakeType({}, Rectangle, 40, 20), 100, 100);
  light->Angle = 90;
  const TLightOutline outline = LightOutline(*light);
  EXPECT_EQ(outline.Center, (TPoint{120, 110}));
  // Clockwise in screen coordinates: the corner (100, 100), offset (-20, -10), goes to (120 + 10,
  // 110 - 20) = (130, 90). A rectangle uses only the first four points, and the rest stay zero.
  EXPECT_THAT(outline.Points, ::testing::ElementsAreArray(
                                  {TPoint{130, 90}, TPoint{130, 130}, TPoint{110, 130},
                                   TPoint{110, 90}, TPoint{}, TPoint{}, TPoint{}, TPoint{}}));
  EXPECT_EQ(outline.Box, (TRect{110, 90, 130, 130}));

  // Whole turns land on the same pixels, not a pixel beside them.
  light->Angle = 360;
  // 360 degrees must give back the unturned corner exactly, so whole turns cannot be left to
  // floating-point rounding.
  EXPECT_EQ(LightOutline(*light).Points[0], (TPoint{100, 100}));
  // -270 is the same turn as +90 and must give the same box.
  light->Angle = -270;
  EXPECT_EQ(LightOutline(*light).Box, (TRect{110, 90, 130, 130}));

  light->Angle = 45;
  const TLightOutline turned = LightOutline(*light);
  // (100, 100) is 20 left and 10 up of the centre: x' = 120 + (-20 + 10) * 0.7071,
  // y' = 110 + (-20 - 10) * 0.7071, both taken down to the whole pixel.
  EXPECT_EQ(turned.Points[0], (TPoint{112, 88}));
  // The other corners land at (141, 117), (127, 131) and (98, 102), so the box runs from the
  // smallest to the largest x and y: (98, 88) to (141, 131).
  EXPECT_EQ(turned.Box, (TRect{98, 88, 141, 131}));
}

TEST_F(DrawingTest, CircleIsNeverTurned) {
  // A 30 x 20 circle at (5, 6) keeps its box (5, 6)-(35, 26) whatever its angle.
  TLightCell* light = AddLight(doc, MakeType({}, Circle, 30, 20), 5, 6);
  light->Angle = 30;
  light->Color = 0x00FF00;
  // 0xc0c0c0 is the frame colour when the type sets none.
  EXPECT_THAT(Draw(light), ElementsAre("Ellipse (5,6) (35,26) pen=0xc0c0c0/1 brush=0x00ff00"));
}

TEST_F(DrawingTest, BodyColours) {
  TLibItem type = MakeType({}, Rectangle, 10, 10);
  type.FrmColor = 0x0A0B0C;
  TLightCell* light = AddLight(doc, type, 0, 0);
  light->Color = 0x00FF00;
  const char* points = "Polygon (0,0) (10,0) (10,10) (0,10)";
  // Each case redraws the same square and checks only the pen and brush.
  auto expect = [&](const char* tools) {
    EXPECT_THAT(Draw(light), ElementsAre(std::string(points) + tools));
  };
  expect(" pen=0x0a0b0c/1 brush=0x00ff00");
  light->Selected = true;
  // Selection paints the edge 0x0000ff and leaves the fill alone.
  expect(" pen=0x0000ff/1 brush=0x00ff00");
  light->Selected = false;
  light->SetMoving();
  // A moving light is filled black while the edge keeps the frame colour.
  expect(" pen=0x0a0b0c/1 brush=0x000000");
  light->SetMoving(false);
  light->FilterColor = 0x445566;
  expect(" pen=0x0a0b0c/1 brush=0x00ff00");  // the filter outlines only when asked
  light->Flags = kFlagOutlineFilter;
  // With the outline flag the filter colour replaces the frame colour as the pen.
  expect(" pen=0x445566/1 brush=0x00ff00");
  light->Flags = 0;
  light->Fixture.FrmColor = kNoColor;
  expect(" pen=0x00ff00/1 brush=0x00ff00");  // no outline: edged in the fill
  // Erasing paints edge and fill in the background colour, whatever the light's colours are.
  EXPECT_THAT(Draw(light, false),
              ElementsAre(std::string(points) + " pen=0x101010/1 brush=0x101010"));
}

TEST_F(DrawingTest, BarGraphParts) {
  // 20 x 40 at level 0.25: the lower 10 pixels (y 30-40) are the filled part, the upper 30 the
  // empty one.
  TLightCell* bar = AddLight(doc, MakeType({RoleDimmer}, BarGraph, 20, 40), 0, 0);
  bar->BarLevel = 0.25;
  // Order: filled part, empty part, a black line along the boundary drawn right to left, then the
  // closed outline over everything.
  EXPECT_THAT(Draw(bar),
              ElementsAre("Polygon (0,30) (20,30) (20,40) (0,40) pen=0xc0c0c0/1 brush=0xffffff",
                          "Polygon (0,0) (20,0) (20,30) (0,30) pen=0xc0c0c0/1 brush=0x000000",
                          "Line (20,30) (0,30) pen=0x000000/1",
                          "Polyline (0,0) (20,0) (20,40) (0,40) (0,0) pen=0xc0c0c0/1"));

  bar->BarLevel = 1.0;
  bar->FilterColor = 0x0000FF;
  bar->Selected = true;
  // At full level only one part is drawn and there is no boundary line; the filled brush takes the
  // filter colour here, where it was white before.
  EXPECT_THAT(Draw(bar),
              ElementsAre("Polygon (0,0) (20,0) (20,40) (0,40) pen=0x0000ff/1 brush=0x0000ff",
                          "Polyline (0,0) (20,0) (20,40) (0,40) (0,0) pen=0x0000ff/1"));

  bar->BarLevel = 0.0;
  bar->Selected = false;
  // At zero the empty part covers the body, and the boundary line lies on the bottom edge at y =
  // 40.
  EXPECT_THAT(Draw(bar),
              ElementsAre("Polygon (0,0) (20,0) (20,40) (0,40) pen=0xc0c0c0/1 brush=0x000000",
                          "Line (20,40) (0,40) pen=0x000000/1",
                          "Polyline (0,0) (20,0) (20,40) (0,40) (0,0) pen=0xc0c0c0/1"));

  bar->SetMoving();
  // A moving bar is one closed polygon in black with no parts, and erasing it draws the same
  // polygon in the background colour.
  EXPECT_THAT(Draw(bar), ElementsAre("Polygon (0,0) (20,0) (20,40) (0,40) (0,0) "
                                     "pen=0xc0c0c0/1 brush=0x000000"));
  EXPECT_THAT(Draw(bar, false), ElementsAre("Polygon (0,0) (20,0) (20,40) (0,40) (0,0) "
                                            "pen=0x101010/1 brush=0x101010"));
}

TEST_F(DrawingTest, BarGraphPartsTurnWithTheBody) {
  TLightCell* bar = AddLight(doc, MakeType({RoleDimmer}, BarGraph, 20, 40), 0, 0);
  bar->BarLevel = 0.5;
  bar->Angle = 90;  // centre (10, 20)
  // At level 0.5 the filled part is the lower half (0, 20)-(20, 40); turned 90 degrees about (10,
  // 20), its corner (0, 20) goes to (10, 10).
  const TBarParts parts = BarParts(*bar);
  EXPECT_THAT(parts.Filled.Points,
              ElementsAre(TPoint{10, 10}, TPoint{10, 30}, TPoint{-10, 30}, TPoint{-10, 10}));
  EXPECT_THAT(parts.Empty.Points,
              ElementsAre(TPoint{30, 10}, TPoint{30, 30}, TPoint{10, 30}, TPoint{10, 10}));
}

TEST_F(DrawingTest, BarGraphWithoutOutlineShowsNone) {
  TLibItem type = MakeType({RoleDimmer}, BarGraph, 10, 10);
  type.FrmColor = kNoColor;
  TLightCell* bar = AddLight(doc, type, 0, 0);
  bar->BarLevel = 0.5;
  // With no frame colour each part is edged in its own fill and the closing outline is left out.
  EXPECT_THAT(Draw(bar),
              ElementsAre("Polygon (0,5) (10,5) (10,10) (0,10) pen=0xffffff/1 brush=0xffffff",
                          "Polygon (0,0) (10,0) (10,5) (0,5) pen=0x000000/1 brush=0x000000",
                          "Line (10,5) (0,5) pen=0x000000/1"));
}

TEST_F(DrawingTest, LevelAndChannelTextsStandBesideTheTurnedBox) {
  // 128 is written as "50" in the default level mode, about 128 / 255 of 100.
  TLightCell* light = AddLight(doc, MakeType({RoleDimmer}, Rectangle, 40, 20), 100, 100, 0);
  light->Angle = 90;  // box (110, 90) - (130, 130)
  light->Level = 128;
  light->Flags = kFlagShowLevel | kFlagShowChannel;
  // "50" is 12 x 12: x = 110 + (20 - 12) / 2 + 1 = 115; "A001" is 24 wide: x = 109.
  EXPECT_THAT(Draw(light), ElementsAre(::testing::StartsWith("Polygon"),
                                       "TextOut (115,132) \"50\" brush=0x202020 font=0x303030",
                                       "TextOut (109,77) \"A001\" brush=0x101010 font=0x606060"));
  // The value rectangle is 2 pixels wider than the text on each side: 115 - 2 to 115 + 12 + 2.
  EXPECT_EQ(light->ValueRect, (TRect{113, 132, 129, 144}));

  settings.ExchangeValCh = true;
  // After the exchange the texts change sides; the remembered rectangle below the box no longer
  // matches, so it is cleared first.
  EXPECT_THAT(Draw(light), ElementsAre(::testing::StartsWith("Polygon"),
                                       "FillRect (113,132) (129,144) brush=0x101010",
                                       "TextOut (115,77) \"50\" brush=0x202020 font=0x303030",
                                       "TextOut (109,132) \"A001\" brush=0x101010 font=0x606060"));
  EXPECT_EQ(light->ValueRect, (TRect{113, 77, 129, 89}));
}

TEST_F(DrawingTest, LevelTextIsErasedOnlyWhenItsRectangleChanges) {
  // In mode 1 level 7 is written with three digits, 18 pixels wide: x = 0 + (20 - 18) / 2 + 1 = 2,
  // y = 20 + 2.
  TLightCell* light = AddLight(doc, MakeType({RoleDimmer}, Circle, 20, 20), 0, 0, 0);
  light->Flags = kFlagShowLevel;
  settings.DimValMode = 1;
  light->Level = 7;
  EXPECT_THAT(Draw(light), ElementsAre(::testing::StartsWith("Ellipse"),
                                       "TextOut (2,22) \"007\" brush=0x202020 font=0x303030"));
  const TRect first = light->ValueRect;
  // 0 to 22 is the text's 2 to 20 widened by 2 pixels on each side.
  EXPECT_EQ(first, (TRect{0, 22, 22, 34}));

  light->Level = 255;  // same size: drawn over without erasing
  // A full level writes in the full colour 0x505050 instead of the value colour.
  EXPECT_THAT(Draw(light), ElementsAre(::testing::StartsWith("Ellipse"),
                                       "TextOut (2,22) \"255\" brush=0x202020 font=0x505050"));

  settings.DimValMode = 2;  // narrower text: the old rectangle goes first
  // Mode 2 writes 255 as "FF", 12 pixels wide: x = (20 - 12) / 2 + 1 = 5, and the new rectangle is
  // (3, 22)-(19, 34).
  EXPECT_THAT(Draw(light), ElementsAre(::testing::StartsWith("Ellipse"),
                                       "FillRect (0,22) (22,34) brush=0x101010",
                                       "TextOut (5,22) \"FF\" brush=0x202020 font=0x505050"));
  const TRect second = light->ValueRect;

  // Erasing clears the remembered rectangle's area and keeps the rectangle.
  EXPECT_THAT(Draw(light, false), ElementsAre(::testing::StartsWith("Ellipse"),
                                              "FillRect (3,22) (19,34) brush=0x101010"));
  EXPECT_EQ(light->ValueRect, second);

  // Nothing drawn yet: erasing has nothing to clear.
  TLightCell* fresh = AddLight(doc, MakeType({RoleDimmer}, Circle, 20, 20), 50, 0, 0);
  fresh->Flags = kFlagShowLevel;
  EXPECT_THAT(Draw(fresh, false), ElementsAre(::testing::StartsWith("Ellipse")));
  EXPECT_TRUE(fresh->ValueRect.IsEmpty());
}

// A whole page is drawn on a fresh or erased surface, the figures first: clearing
// the old place of a level text would cut a hole into the stage area beneath.
TEST_F(DrawingTest, DrawingAllDoesNotClearWhereLevelTextsStoodBefore) {
  // A 200 x 200 stage area lies beneath the light, first in the list.
  AddCell(doc, KindShape, 0, 0, 200, 200);
  TLightCell* light = AddLight(doc, MakeType({RoleDimmer}, Circle, 20, 20), 40, 40, 0);
  light->Flags = kFlagShowLevel;
  // Drawing once leaves a value rectangle at the light's old place.
  Draw(light);
  light->Y1 += 50;  // taken back to another place by a position undo
  canvas.Clear();
  // The whole page is drawn with no FillRect at all, so the stage area is not cut where the old
  // rectangle was.
  DrawAll(doc, true, true, false, settings);
  const std::vector<std::string> calls = canvas.Descriptions();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& call) { return call.starts_with("FillRect"); }),
            0);
  // The light now spans y 90-110, so its new text rectangle starts at 110 + 2 = 112.
  EXPECT_EQ(light->ValueRect.Top, 112);
}

// The refresh of a view showing part of the page: lights that reach into it, texts
// included, are drawn; the others stay marked. A marked figure may reach anywhere.
TEST_F(DrawingTest, DrawingWithinAnAreaLeavesTheLightsOutsideItMarked) {
  const TLibItem type = MakeType({RoleDimmer}, Circle, 20, 20);
  TLightCell* inside = AddLight(doc, type, 100, 100, 0);
  // The body at y 212 lies below the area, but its channel text starts at 212 - 12 - 1 = 199,
  // inside it.
  TLightCell* textInside = AddLight(doc, type, 100, 212, 1);  // its channel text above
  textInside->Flags = kFlagShowChannel;
  TLightCell* outside = AddLight(doc, type, 100, 900, 2);
  const TRect area{0, 0, 400, 200};
  for (TLightCell* light : {inside, textInside, outside}) light->SetNeedsDraw();
  // The result is true while some mark is left undrawn, as each call here shows.
  EXPECT_TRUE(DrawMarkedWithin(doc, area, settings));
  EXPECT_FALSE(inside->NeedsDraw());
  EXPECT_FALSE(textInside->NeedsDraw());
  EXPECT_TRUE(outside->NeedsDraw());
  // An empty area draws nothing and leaves the remaining mark.
  EXPECT_TRUE(DrawMarkedWithin(doc, {}, settings)) << "nothing in view";
  EXPECT_TRUE(outside->NeedsDraw());

  // A marked stage area lets every marked object be drawn, including the one outside, and the
  // result becomes false.
  TLightCell* stage = AddCell(doc, KindShape, 0, 0, 800, 1000);
  stage->SetNeedsDraw();
  EXPECT_FALSE(DrawMarkedWithin(doc, area, settings));
  EXPECT_FALSE(outside->NeedsDraw());
  EXPECT_FALSE(stage->NeedsDraw());
  canvas.Clear();
  // With no marks left, the call draws nothing.
  EXPECT_FALSE(DrawMarkedWithin(doc, area, settings));
  EXPECT_TRUE(canvas.Calls.empty()) << "at rest";
}

TEST_F(DrawingTest, ChannelTextIsErasedByWritingItInTheBackground) {
  // The "1" text is 6 pixels wide over a 20-pixel body at y 30: x = (20 - 6) / 2 + 1 = 8, y = 30 -
  // 12 - 1 = 17.
  TLightCell* light = AddLight(doc, MakeType({RoleDimmer}, Circle, 20, 20), 0, 30, 0);
  light->Flags = kFlagShowChannel;
  settings.DmxChMode = 1;
  EXPECT_THAT(Draw(light, false), ElementsAre(::testing::StartsWith("Ellipse"),
                                              "TextOut (8,17) \"1\" brush=0x101010 font=0x101010"));
}

// The refresh redraws a light whose levels changed; its channel text is written
// again only when something it depends on changed or something may have cut into it.
TEST_F(DrawingTest, ChannelTextIsWrittenAgainOnlyWhenItCouldLookDifferent) {
  TLightCell* light = AddLight(doc, MakeType({RoleDimmer}, Circle, 20, 20), 40, 40, 0);
  light->Flags = kFlagShowChannel;  // the only text
  // A second surface used by the case that moves the page onto another canvas.
  test::RecordingCanvas other;
  // Channel texts written in their colour (erasing writes them in the background's)
  // by the change and the refresh that follows it.
  const auto redraw = [&](const std::function<void()>& change) {
    canvas.Clear();
    other.Clear();
    change();
    light->SetNeedsDraw();
    DrawObject(doc, light, true, settings);
    // Reads the page's current canvas, which the surface cases switch between the two recorders.
    const std::vector<std::string> calls =
        static_cast<test::RecordingCanvas*>(doc.Canvas)->Descriptions();
    return std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.starts_with("TextOut") && !call.ends_with("font=0x101010");
    });
  };
  // A stage area beneath the light, drawn or erased by two of the cases.
  TLightCell* stage = AddCell(doc, KindShape, 0, 0, 200, 200);
  const auto drawFigure = [&](bool real) {
    stage->SetNeedsDraw();
    DrawObject(doc, stage, real, settings);
  };
  struct Case {
    const char* What;
    std::function<void()> Change;
    long Written;
  };
  const std::vector<Case> cases = {
      {"the first time", [] {}, 1},
      {"a new level alone", [&] { light->Level = 200; }, 0},
      {"another channel", [&] { light->StartCh = 5; }, 1},
      {"moved", [&] { light->X1 += 1; }, 1},
      {"the other side", [&] { settings.ExchangeValCh = true; }, 1},
      {"the other channel form", [&] { settings.DmxChMode = 1; }, 1},
      {"every ModChN-th channel coloured", [&] { doc.ModChN = 6; }, 1},
      {"after erasing",
       [&] {
         light->SetNeedsDraw();
         DrawObject(doc, light, false, settings);
       },
       1},
      {"after the primary's hand mark was taken off",
       [&] {
         doc.Primary = light;
         DrawObject(doc, light, false, settings);
         doc.Primary = nullptr;
       },
       1},
      {"after the whole page", [&] { DrawAll(doc, true, true, false, settings); }, 1},
      // A stage area or a line redrawn beneath (a deselect marks every object) covers
      // what the lights above it wrote.
      {"after a figure beneath was drawn", [&] { drawFigure(true); }, 1},
      {"after a figure beneath was erased", [&] { drawFigure(false); }, 1},
      {"on another surface", [&] { doc.Canvas = &other; }, 1},
      {"back on the page", [&] { doc.Canvas = &canvas; }, 1},
  };
  // Each change is followed by a refresh with no change, which must write nothing, so each case
  // also proves that the first refresh recorded what it needed.
  for (const Case& c : cases) {
    EXPECT_EQ(redraw(c.Change), c.Written) << c.What;
    EXPECT_EQ(redraw([] {}), 0) << c.What << ", then nothing changed";
  }
}

TEST_F(DrawingTest, HandMarkOfThePrimaryLight) {
  // A 21 x 21 circle at (10, 10): the hand mark sits at (10 + 21 / 2, 10 + 21 / 2) = (20, 20).
  TLightCell* light = AddLight(doc, MakeType({}, Circle, 21, 21), 10, 10);
  doc.Primary = light;
  EXPECT_THAT(Draw(light), ElementsAre(::testing::StartsWith("Ellipse"), "HandMark (20,20)"));
  // Erasing clears a 32 x 32 square from the mark's point before the body is erased.
  EXPECT_THAT(Draw(light, false), ElementsAre("FillRect (20,20) (52,52) brush=0x101010",
                                              ::testing::StartsWith("Ellipse")));

  // Unmarked: nothing is drawn, but erasing still removes the hand mark.
  canvas.Clear();
  // No SetNeedsDraw: an unmarked light draws nothing.
  DrawObject(doc, light, true, settings);
  EXPECT_THAT(canvas.Calls, IsEmpty());
  // The erase of an unmarked primary light still clears the hand mark's square, but not the body.
  DrawObject(doc, light, false, settings);
  EXPECT_THAT(canvas.Descriptions(), ElementsAre("FillRect (20,20) (52,52) brush=0x101010"));
}

TEST_F(DrawingTest, Shapes) {
  TLightCell* shape = AddCell(doc, KindShape, 10, 20, 30, 40);
  // Size is the pen width, Color2 the edge colour and Color the fill.
  shape->Size = 3;
  shape->Color = 0x00AA00;
  shape->Color2 = 0x0000BB;
  EXPECT_THAT(Draw(shape), ElementsAre("Polygon (10,20) (30,20) (30,40) (10,40) pen=0x0000bb/3 "
                                       "brush=0x00aa00"));
  shape->ShapeType = kShapeEllipse;
  shape->Selected = true;
  EXPECT_THAT(Draw(shape), ElementsAre("Ellipse (10,20) (30,40) pen=0x0000ff/3 brush=0x00aa00"));
  EXPECT_THAT(Draw(shape, false),
              ElementsAre("Ellipse (10,20) (30,40) pen=0x101010/3 brush=0x101010"));
  // Type 2 draws nothing, yet its mark is still cleared.
  shape->ShapeType = 2;
  EXPECT_THAT(Draw(shape), IsEmpty());
  EXPECT_FALSE(shape->NeedsDraw());
}

TEST_F(DrawingTest, Lines) {
  TLightCell* line = AddCell(doc, KindLine, 1, 2, 300, 4);
  line->Size = 2;
  line->Color = 0x00CC00;
  // A line is drawn in Color with Size as its width.
  EXPECT_THAT(Draw(line), ElementsAre("Line (1,2) (300,4) pen=0x00cc00/2"));
  line->Selected = true;
  EXPECT_THAT(Draw(line), ElementsAre("Line (1,2) (300,4) pen=0x0000ff/2"));
  EXPECT_THAT(Draw(line, false), ElementsAre("Line (1,2) (300,4) pen=0x101010/2"));
}

TEST_F(DrawingTest, TextsUseTheDefaultFaceAtTheirOwnHeightAndStyle) {
  TLightCell* text = AddCell(doc, KindText, 7, 8, 0, 0);
  text->Text = "ab";
  text->Size = 20;
  text->Color = 0x00DD00;
  text->Flags = kFontBold;
  // A text is written with a clear brush in its Color.
  EXPECT_THAT(Draw(text), ElementsAre("TextOut (7,8) \"ab\" brush=clear font=0x00dd00"));
  const test::RecordedCall& call = canvas.Calls[0];
  EXPECT_EQ(call.Font.Name, "Sans");
  EXPECT_EQ(call.FontHeight, 20);
  EXPECT_EQ(call.FontStyle, kFontBold);  // the default font's italic does not carry over

  // Erasing covers the bold text whole: 2 characters of 10 + 1 pixels.
  EXPECT_THAT(Draw(text, false), ElementsAre("FillRect (7,8) (29,28) brush=0x101010"));
  text->Selected = true;
  text->Flags = 0;
  EXPECT_THAT(Draw(text), ElementsAre("TextOut (7,8) \"ab\" brush=clear font=0x0000ff"));
  // Without flags the style is plain, again not the default font's italic.
  EXPECT_EQ(canvas.Calls[0].FontStyle, 0);
}

TEST_F(DrawingTest, EveryDrawStartsFromACopyPenAndSolidBrush) {
  TLightCell* line = AddCell(doc, KindLine, 0, 0, 5, 5);
  // The canvas is left in an inverting, dotted, clear state on purpose.
  canvas.SetPenMode(TPenMode::Invert);
  canvas.SetPenStyle(TPenStyle::Dot);
  canvas.SetBrushStyle(TBrushStyle::Clear);
  Draw(line);
  EXPECT_EQ(canvas.Calls[0].PenMode, TPenMode::Copy);
  EXPECT_EQ(canvas.Calls[0].PenStyle, TPenStyle::Solid);
  // The draw resets these to Copy, Solid and Solid before its first call.
  EXPECT_EQ(canvas.State().BrushStyle, TBrushStyle::Solid);
}

// The refresh passes over the objects only when something was marked since it last
// drew them all; whatever marks an object, or adds one, is seen.
TEST_F(DrawingTest, DrawAllAtRestSeesEveryNewMark) {
  const TLibItem type = MakeType({}, Circle);
  TLightCell* light = AddLight(doc, type, 0, 0);
  TStageData other;
  other.Canvas = &canvas;
  TLightCell* elsewhere = AddLight(other, type, 0, 0);
  // Only marked objects are drawn in this mode, so the count of calls shows whether the pass ran.
  const auto refresh = [&](TStageData& page) {
    canvas.Clear();
    DrawAll(page, true, false, false, settings);
    return canvas.Calls.size();
  };
  // The new light was marked when it was added, so the first refresh draws it and the second finds
  // nothing.
  EXPECT_EQ(refresh(doc), 1u);
  EXPECT_EQ(refresh(doc), 0u);

  light->SetNeedsDraw();
  EXPECT_EQ(refresh(doc), 1u);
  // Adding an object counts as a mark without any other call.
  TLightCell* added = AddLight(doc, type, 50, 0);
  EXPECT_EQ(refresh(doc), 1u);
  EXPECT_FALSE(added->NeedsDraw());
  // A mark on another page's object does not hide this page's own.
  EXPECT_EQ(refresh(other), 1u);
  light->SetNeedsDraw();
  elsewhere->SetNeedsDraw();
  // Refreshing the other page first must not clear this page's pending mark.
  EXPECT_EQ(refresh(other), 1u);
  EXPECT_EQ(refresh(doc), 1u);

  // Marks left while the page had no surface are drawn once it has one.
  doc.Canvas = nullptr;
  light->SetNeedsDraw();
  // With no canvas the mark survives, so the next refresh with one still draws it.
  DrawAll(doc, true, false, false, settings);
  doc.Canvas = &canvas;
  EXPECT_EQ(refresh(doc), 1u);
  EXPECT_EQ(refresh(doc), 0u);
}

TEST_F(DrawingTest, DrawAllMarksDrawsInListOrderAndClearsMoving) {
  TLightCell* light = AddLight(doc, MakeType({}, Circle), 0, 0);
  TLightCell* line = AddCell(doc, KindLine, 0, 0, 5, 5);
  // All marks are cleared, so only the later marks decide what is drawn.
  for (TLightCell* c : doc.Objects) c->SetNeedsDraw(false);
  light->SetMoving();

  // A moving light with no mark is not drawn by this mode.
  DrawAll(doc, true, false, false, settings);
  EXPECT_THAT(canvas.Calls, IsEmpty());

  line->SetNeedsDraw();
  DrawAll(doc, true, false, false, settings);
  EXPECT_THAT(canvas.Descriptions(), ElementsAre(::testing::StartsWith("Line")));
  EXPECT_TRUE(light->Moving());

  canvas.Clear();
  // This call draws every object in list order, the line before the light, then clears the light's
  // moving state and mark.
  DrawAll(doc, true, true, true, settings);
  EXPECT_THAT(canvas.Descriptions(),
              ElementsAre(::testing::StartsWith("Line"),
                          "Ellipse (0,0) (20,20) pen=0xc0c0c0/1 brush=0x000000"));
  EXPECT_FALSE(light->Moving());
  EXPECT_FALSE(light->NeedsDraw());
}

TEST_F(DrawingTest, WithoutACanvasNothingHappens) {
  TLightCell* line = AddCell(doc, KindLine, 0, 0, 5, 5);
  doc.Canvas = nullptr;
  // With no canvas neither a cell nor a null cell draws anything, and the mark stays.
  DrawObject(doc, line, true, settings);
  DrawObject(doc, nullptr, true, settings);
  EXPECT_TRUE(line->NeedsDraw());
  EXPECT_THAT(canvas.Calls, IsEmpty());
}

TEST_F(DrawingTest, ProgramWideSettingsServeTheShortCalls) {
  TLightCell* light = AddLight(doc, MakeType({RoleDimmer}, Circle, 20, 20), 0, 0, 0);
  light->Flags = kFlagShowLevel;
  light->Level = 7;
  // The settings are program-wide, so they are copied and put back before the check, so later
  // tests see them unchanged.
  const TPresentationSettings saved = PresentationSettings();
  PresentationSettings().DimValMode = 1;
  canvas.Clear();
  // The call without settings uses the program-wide ones, so mode 1 writes "007".
  DrawObject(doc, light, true);
  PresentationSettings() = saved;
  EXPECT_EQ(canvas.Calls.back().Text, "007");
}

}  // namespace
}  // namespace lumaplot
