/*
 * Carries out the arranging operations on a document's selection, working from each object's
 * reference point (X1, Y1) and, for mirroring, its box. Align, Mirror and NudgeSelection erase the
 * affected objects before they move and redraw afterwards; AlignSelection, SnapToLines and the two
 * ordering functions change only the data. The range helpers need a non-empty list, and every
 * caller checks its count or emptiness first.
 */
#include "model/Arrange.h"

#include <algorithm>
#include <cmath>

#include "model/CellMove.h"
#include "model/LightList.h"
#include "model/ObjectDrawing.h"

namespace lumaplot {
namespace {

// The smallest and largest reference points of a non-empty list. The bounds come
// from the objects themselves, so objects left of or above the page (negative
// coordinates) and far right or below are measured as they are.
struct TPointRange {
  int64_t MinX = 0;
  int64_t MaxX = 0;
  int64_t MinY = 0;
  int64_t MaxY = 0;
};

// Starts from the first cell rather than from zero, so a list lying wholly at negative or very
// large coordinates still gets its true bounds.
TPointRange ReferenceRange(const TLightList& cells) {
  TPointRange range{cells.front()->X1, cells.front()->X1, cells.front()->Y1, cells.front()->Y1};
  for (const TLightCell* cell : cells) {
    range.MinX = std::min<int64_t>(range.MinX, cell->X1);
    range.MaxX = std::max<int64_t>(range.MaxX, cell->X1);
    range.MinY = std::min<int64_t>(range.MinY, cell->Y1);
    range.MaxY = std::max<int64_t>(range.MaxY, cell->Y1);
  }
  return range;
}

// The box that holds every object's reference box (X1, Y1) - (X1 + Width, Y1 + Height).
TPointRange ExtentRange(const TLightList& cells) {
  // Keeps the smallest reference corner as the top-left and restarts the maxima from it, so they
  // become the largest right and bottom edges. Example: X1 10 with width 20 and X1 50 with width
  // 10 give MinX 10 and MaxX 60.
  TPointRange range = ReferenceRange(cells);
  range.MaxX = range.MinX;
  range.MaxY = range.MinY;
  for (const TLightCell* cell : cells) {
    range.MaxX = std::max<int64_t>(range.MaxX, int64_t{cell->X1} + cell->Width);
    range.MaxY = std::max<int64_t>(range.MaxY, int64_t{cell->Y1} + cell->Height);
  }
  return range;
}

// Two objects are always evenly spaced across; one is always aligned.
bool EnoughToAlign(int64_t count, int mode) {
  // Spacing below divides by count - 1, so at least two objects are needed.
  return count >= 2 && !(mode == SpaceHorizontal && count == 2);
}

}  // namespace

bool AlignSelection(TStageData& doc, int mode) {
  TLightList& selection = doc.Selection;
  const auto count = static_cast<int64_t>(selection.size());
  if (!EnoughToAlign(count, mode)) return false;

  const TPointRange range = ReferenceRange(selection);
  if (mode == SpaceHorizontal) SortCells(selection, CompareX);
  if (mode == SpaceVertical) SortCells(selection, CompareY);
  // count is at least 2 here, so the divisor is at least 1. Example: X1 of 0, 10 and 25 give step
  // 12 and new X1 of 0, 12 and 24, so the last object moves in by one pixel.
  const int64_t stepX = (range.MaxX - range.MinX) / (count - 1);
  const int64_t stepY = (range.MaxY - range.MinY) / (count - 1);

  for (int64_t i = 0; i < count; ++i) {
    TLightCell& cell = *selection[static_cast<size_t>(i)];
    int64_t x = cell.X1;
    int64_t y = cell.Y1;
    switch (mode) {
      case AlignLeft:
        x = range.MinX;
        break;
      case AlignRight:
        x = range.MaxX;
        break;
      case AlignTop:
        y = range.MinY;
        break;
      case AlignBottom:
        y = range.MaxY;
        break;
      case SpaceHorizontal:
        x = range.MinX + i * stepX;
        break;
      case SpaceVertical:
        y = range.MinY + i * stepY;
        break;
      default:
        break;
    }
    MoveCellTo(cell, x, y);
    cell.SetNeedsDraw();
  }
  doc.Modified = true;
  return true;
}

void Align(TStageData& doc, int mode) {
  // The count is checked before the erase loop so that too small a selection leaves the canvas
  // untouched.
  if (!EnoughToAlign(static_cast<int64_t>(doc.Selection.size()), mode)) return;
  for (TLightCell* cell : doc.Selection) {
    cell->SetNeedsDraw();
    cell->SetMoving();
    DrawObject(doc, cell, false);
  }
  AlignSelection(doc, mode);
  DrawAll(doc, true, true, true);
}

void Mirror(TStageData& doc, int direction) {
  if (direction != MirrorLeftRight && direction != MirrorTopBottom) return;
  const TLightList& selection = doc.Selection;
  if (selection.empty()) return;

  MarkAndDrawCells(doc, selection, false);
  // Each box [X1, X1 + Width) is reflected about the middle of the selection's box,
  // exactly, so mirroring twice gives back every position.
  const TPointRange box = ExtentRange(selection);
  for (TLightCell* cell : selection) {
    int64_t x = cell->X1;
    int64_t y = cell->Y1;
    int64_t angle = cell->Angle;
    if (direction == MirrorLeftRight) {
      // Example: a box from 0 to 100 and a cell at X1 10 with width 20 give x = 70, so [10, 30)
      // becomes [70, 90); mirroring again gives 0 + 100 - 20 - 70 = 10.
      x = box.MinX + box.MaxX - cell->Width - cell->X1;
      angle = -angle;
    } else {
      y = box.MinY + box.MaxY - cell->Height - cell->Y1;
      // Left-right turns 30 into -30 and then 330, and 330 back into 30; top-bottom turns 200 into
      // -20 and then 340, and 340 into -160 and then 200.
      angle = 180 - angle;
    }
    if (angle < 0) angle += 360;
    MoveCellTo(*cell, std::max<int64_t>(x, 0), std::max<int64_t>(y, 0));
    cell->Angle = ClampToInt32(angle);
  }
  MarkAndDrawCells(doc, selection, true);
}

void SnapToLines(TStageData& doc) {
  for (const TLightCell* line : doc.Objects) {
    if (line->Kind != KindLine) continue;
    if (line->X1 == line->X2 && line->Y1 == line->Y2) continue;
    const double lineX = line->X1;
    const double lineY = line->Y1;
    const double run = static_cast<double>(line->X2) - lineX;
    const double rise = lineY - static_cast<double>(line->Y2);  // upward on the screen
    // k: the line's rise per pixel to the right; s: its run per pixel of rise (both
    // upward on the screen). The larger says whether it is nearer to horizontal.
    const double k = run == 0 ? 99999 : rise / run;
    const double s = rise == 0 ? 99999 : run / rise;
    const bool nearHorizontal = std::fabs(s) > std::fabs(k);

    for (TLightCell* light : doc.Selection) {
      if (light->Kind != KindLight) continue;
      const double cx = static_cast<double>(light->X1) + light->Width / 2;
      const double cy = static_cast<double>(light->Y1) + light->Height / 2;
      const double reach = std::max(light->Width / 2, light->Height / 2);
      // This is the signed gap from the centre to the line, taken along y (or x) and truncated
      // toward zero. Example: for a line from (0, 100) to (100, 50), k is 0.5; a centre at (40,
      // 90) lies 90 - (100 - 0.5 * 40) = 10 below it, so Y1 drops by 10.
      const double distance = nearHorizontal ? std::trunc(cy - (lineY - k * (cx - lineX)))
                                             : std::trunc(cx - (lineX + s * (lineY - cy)));
      if (!(std::fabs(distance) < reach)) continue;
      const auto d = static_cast<int64_t>(distance);
      if (nearHorizontal) {
        light->Y1 = ClampToInt32(light->Y1 - d);
      } else {
        light->X1 = ClampToInt32(light->X1 - d);
      }
    }
  }
}

void NudgeSelection(TStageData& doc, TNudge nudge) {
  if (doc.Selection.empty()) return;
  for (TLightCell* cell : doc.Selection) {
    cell->SetNeedsDraw();
    cell->SetMoving();
    DrawObject(doc, cell, false);
    const int64_t x = cell->X1;
    const int64_t y = cell->Y1;
    switch (nudge) {
      case NudgeRight:
        MoveCellTo(*cell, x + 1, y);
        break;
      case NudgeLeft:
        if (x > 0) MoveCellTo(*cell, x - 1, y);
        break;
      case NudgeDown:
        MoveCellTo(*cell, x, y + 1);
        break;
      case NudgeUp:
        if (y > 0) MoveCellTo(*cell, x, y - 1);
        break;
      case NudgeClockwise:
        cell->Angle = static_cast<int32_t>((int64_t{cell->Angle} + 1) % 360);
        break;
      case NudgeAnticlock:
        // An angle of 0 or less gets 359 added: 0 gives 359 and -5 gives 354.
        cell->Angle = cell->Angle > 0 ? cell->Angle - 1 : ClampToInt32(int64_t{cell->Angle} + 359);
        break;
    }
    cell->SetNeedsDraw();
    cell->SetMoving();
  }
  DrawAll(doc, true, true, true);
  doc.Modified = true;
}

void BringToFront(TStageData& doc) {
  if (doc.Selection.empty()) return;
  TLightCell* front = doc.Selection.front();
  // MaxOrder counts the object itself, so one more lies above it as well; the sum is made in 64
  // bits and held at the 32-bit end.
  front->Order = ClampToInt32(int64_t{doc.MaxOrder(front->Kind)} + 1);
  doc.SortObjects();
}

void SendToBack(TStageData& doc) {
  if (doc.Selection.empty()) return;
  // Raising every Order by one keeps the others' relative order and frees 0 below any object that
  // had it.
  for (TLightCell* cell : doc.Objects) cell->Order = ClampToInt32(int64_t{cell->Order} + 1);
  doc.Selection.front()->Order = 0;
  doc.SortObjects();
}

}  // namespace lumaplot
