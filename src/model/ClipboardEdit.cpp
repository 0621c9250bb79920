/*
 * Moves objects between a document and a TCellClipboard. Cut and delete share one pass that
 * rebuilds Objects from the unselected cells and hands each selected cell to the clipboard or
 * frees it. Copy keeps the cells and fills the clipboard with copies. The two pastes append copies
 * made through NewCellLike, so each copy starts with no position history.
 */
#include "model/ClipboardEdit.h"

#include <algorithm>
#include <limits>

#include "model/CellMove.h"
#include "model/MouseEdit.h"
#include "model/ObjectDrawing.h"
#include "model/PositionHistory.h"
#include "model/Selection.h"

namespace lumaplot {
namespace {

// Takes the selected objects out of `doc` in list order, each erased first, and
// hands each to `take`. One pass over the objects, however many are selected.
template <class Take>
int TakeSelection(TStageData& doc, Take take) {
  if (doc.Selection.empty()) return 0;
  // The hand mark goes while the primary is still known to the document.
  if (doc.Primary && doc.Primary->Selected) {
    doc.Primary->SetNeedsDraw();
    DrawObject(doc, doc.Primary, false);
    doc.Primary = nullptr;
  }
  TLightList kept;
  // The reserve is only an estimate: std::min stops the subtraction from wrapping, and which cells
  // are taken is decided by each cell's Selected flag, not by the Selection list.
  kept.reserve(doc.Objects.size() - std::min(doc.Objects.size(), doc.Selection.size()));
  int taken = 0;
  for (TLightCell* cell : doc.Objects) {
    if (!cell->Selected) {
      kept.push_back(cell);
      continue;
    }
    cell->SetNeedsDraw();
    DrawObject(doc, cell, false);
    cell->Selected = false;
    take(cell);
    ++taken;
  }
  doc.Objects = std::move(kept);
  doc.Selection.clear();
  doc.Modified = true;
  // Runs after Objects has shrunk, so the flags reflect only the objects that remain.
  RefreshUndoFlags(doc);
  return taken;
}

// A copy of a clipboard object for `doc`: selected, marked, with no past.
TLightCell* PastedCopy(const TLightCell& source) {
  TLightCell* copy = NewCellLike(source);
  copy->Selected = true;
  return copy;
}

void Shift(TLightCell& cell, int64_t dx, int64_t dy) {
  cell.X1 = ClampToInt32(cell.X1 + dx);
  cell.Y1 = ClampToInt32(cell.Y1 + dy);
  cell.X2 = ClampToInt32(cell.X2 + dx);
  cell.Y2 = ClampToInt32(cell.Y2 + dy);
}

}  // namespace

int CopySelection(TStageData& doc, TCellClipboard& clipboard) {
  clipboard.Clear();
  int copied = 0;
  for (const TLightCell* cell : doc.Objects) {
    if (!cell->Selected) continue;
    clipboard.AppendCopy(*cell);
    ++copied;
  }
  SelectAll(doc, false);
  return copied;
}

int CutSelection(TStageData& doc, TCellClipboard& clipboard) {
  clipboard.Clear();
  return TakeSelection(doc, [&clipboard](TLightCell* cell) { clipboard.Append(cell); });
}

int DeleteSelection(TStageData& doc) {
  return TakeSelection(doc, [](TLightCell* cell) { FreeCell(cell); });
}

// Example: a grid of 20 gives 16, and a negative grid gives 0.
int32_t PasteOffset(int32_t gridSize) { return std::clamp(gridSize, 0, 16); }

int PasteClipboard(TStageData& doc, const TCellClipboard& clipboard, int32_t offset) {
  if (clipboard.IsEmpty()) return 0;
  for (const TLightCell* source : clipboard.Cells()) {
    TLightCell* copy = PastedCopy(*source);
    Shift(*copy, offset, offset);
    doc.AppendObject(copy);
    doc.Selection.push_back(copy);
  }
  doc.SortObjects();
  doc.Modified = true;
  return clipboard.Count();
}

int PasteClipboardAt(TStageData& doc, const TCellClipboard& clipboard, int32_t x, int32_t y,
                     int32_t snapGrid) {
  if (clipboard.IsEmpty()) return 0;
  // Starting at the largest int32 lets any X1 or Y1 replace it. Example: X1 of 30 and 50 and Y1 of
  // 10 and 40, pasted at (100, 200), move every copy by (70, 190).
  int64_t left = std::numeric_limits<int32_t>::max();
  int64_t top = std::numeric_limits<int32_t>::max();
  for (const TLightCell* source : clipboard.Cells()) {
    left = std::min<int64_t>(left, source->X1);
    top = std::min<int64_t>(top, source->Y1);
  }
  SelectAll(doc, false);
  for (const TLightCell* source : clipboard.Cells()) {
    TLightCell* copy = PastedCopy(*source);
    Shift(*copy, int64_t{x} - left, int64_t{y} - top);
    // Snapping comes after the shift, so the grid point is chosen from the pasted place.
    if (snapGrid >= 1)
      MoveCellTo(*copy, SnapToGrid(copy->X1, snapGrid), SnapToGrid(copy->Y1, snapGrid));
    doc.AppendObject(copy);
    doc.Selection.push_back(copy);
  }
  doc.Modified = true;
  return clipboard.Count();
}

}  // namespace lumaplot
