#include "model/PositionHistory.h"

#include <algorithm>

namespace lumaplot {

// The flags follow the objects' counts, so an empty document never offers a step
// that would do nothing.
void RefreshUndoFlags(TStageData& doc) {
  doc.CanUndo = std::any_of(doc.Objects.begin(), doc.Objects.end(),
                            [](const TLightCell* cell) { return cell->UndoCount > 0; });
  doc.CanRedo = std::any_of(doc.Objects.begin(), doc.Objects.end(),
                            [](const TLightCell* cell) { return cell->RedoCount > 0; });
}

void PushPositions(TStageData& doc) {
  for (TLightCell* cell : doc.Objects) cell->PushPosition();
  RefreshUndoFlags(doc);
}

bool UndoPositions(TStageData& doc) {
  for (TLightCell* cell : doc.Objects) cell->UndoPosition();
  RefreshUndoFlags(doc);
  return doc.CanUndo;
}

bool RedoPositions(TStageData& doc) {
  for (TLightCell* cell : doc.Objects) cell->RedoPosition();
  RefreshUndoFlags(doc);
  return doc.CanRedo;
}

}  // namespace lumaplot
