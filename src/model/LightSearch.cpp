/*
 * Changes a document's selection and its Primary for finding and stepping through lights.
 * FindLights replaces the selection with the matching lights, keeping each Selected flag and the
 * Selection list in step. StepPrimary moves Primary along Selection. Both first erase the current
 * primary through ErasePrimary. CanStepPrimary gives the same answer StepPrimary would about
 * moving, without changing anything.
 */
#include "model/LightSearch.h"

#include <algorithm>

#include "model/ObjectDrawing.h"
#include "model/Selection.h"

namespace lumaplot {
namespace {

void ErasePrimary(TStageData& doc) {
  if (!doc.Primary) return;
  doc.Primary->SetNeedsDraw();
  DrawObject(doc, doc.Primary, false);
  // Erased whole, it is drawn back (without the hand) by the next refresh tick,
  // selected or not.
  doc.Primary->SetNeedsDraw();
}

bool Matches(const TLightCell& cell, std::optional<std::string_view> typeName, int32_t channel) {
  if (cell.Kind != KindLight) return false;
  // Type names are compared exactly, with letter case counting.
  if (typeName && cell.Fixture.Name != *typeName) return false;
  // A light without a channel covers none, whatever its type's channel count.
  return channel == -1 || (cell.StartCh >= 0 && cell.StartCh <= channel &&
                           channel < int64_t{cell.StartCh} + cell.Fixture.Channels);
}

}  // namespace

// The matching lights are appended in Objects order, so the first light found is Selection's
// front.
int FindLights(TStageData& doc, std::optional<std::string_view> typeName, int32_t channel) {
  ErasePrimary(doc);
  doc.Primary = nullptr;
  SelectAll(doc, false);
  for (TLightCell* cell : doc.Objects) {
    if (!Matches(*cell, typeName, channel)) continue;
    cell->Selected = true;
    doc.Selection.push_back(cell);
  }
  if (!doc.Selection.empty()) doc.Primary = doc.Selection.front();
  return static_cast<int>(doc.Selection.size());
}

bool StepPrimary(TStageData& doc, bool forward) {
  ErasePrimary(doc);
  const TLightList& selection = doc.Selection;
  // With nothing selected nothing moves. The result only reports whether a primary is still set,
  // even though it has been erased.
  if (selection.empty()) return doc.Primary != nullptr;
  const auto at = std::find(selection.begin(), selection.end(), doc.Primary);
  TLightCell* next = nullptr;
  // A primary that is not in the selection counts as none.
  if (at == selection.end()) {
    next = forward ? selection.front() : selection.back();
  } else if (forward) {
    // At the end, next is the primary itself; it is still marked and true is returned.
    next = at + 1 == selection.end() ? *at : *(at + 1);
  } else {
    next = at == selection.begin() ? *at : *(at - 1);
  }
  if (doc.Primary) doc.Primary->SetNeedsDraw();
  doc.Primary = next;
  next->SetNeedsDraw();
  return true;
}

bool CanStepPrimary(const TStageData& doc, bool forward) {
  const TLightList& selection = doc.Selection;
  if (selection.empty()) return false;
  if (!doc.Primary) return true;
  // A set primary outside the selection never equals an end element, so this gives true, matching
  // StepPrimary's jump to the first or last object.
  return forward ? selection.back() != doc.Primary : selection.front() != doc.Primary;
}

}  // namespace lumaplot
