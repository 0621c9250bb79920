#pragma once
// Finding lights in a document by type and channel, and stepping the document's
// `Primary` through the selection (the next and previous light). Both leave the
// object to show in `Primary`; the caller scrolls the view to it and repaints.
// GUI thread only.
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/StageData.h"

namespace lumaplot {

// Selects, in list order, every light whose type is named `typeName` exactly (any
// type when none is given) and, unless `channel` is -1, whose channels cover
// `channel` (StartCh <= channel < StartCh + Channels; a light that is not patched
// covers no channel). Everything else is
// deselected first and the primary's hand mark erased. `Primary` becomes the first
// light found, or none. Returns the number of lights found.
int FindLights(TStageData& doc, std::optional<std::string_view> typeName, int32_t channel);

// Moves `Primary` one object on (or back) in `Selection`; without a primary (or one
// that is not selected) it becomes the first (or last) selected object. At the end
// of the selection it stays. The old primary is erased (its hand mark goes) and both
// are marked. Returns whether `Primary` is set afterwards.
bool StepPrimary(TStageData& doc, bool forward);

// Whether stepping `forward` (or back) would move `Primary` on: false at the last
// (or first) selected object, true without a primary and a non-empty selection.
bool CanStepPrimary(const TStageData& doc, bool forward);

}  // namespace lumaplot
