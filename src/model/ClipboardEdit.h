#pragma once
// Cut, copy, paste and delete of the selection of a document, through the program's
// own clipboard of stage objects (TCellClipboard), which outlives the document it
// was filled from, so objects travel from one plot to another.
//
// Objects leave a document whole: out of `Objects`, out of `Selection`, and no
// longer `Primary`. What leaves is erased from the document's canvas first; the
// caller repaints afterwards. The document's undo flags follow what is left.
//
// Pasted objects are full copies of the clipboard's, texts and `Order` included,
// but with no position history of their own: the history belongs to the document
// the original lived in, and an undo must never carry a pasted object to a place it
// never had here. GUI thread only.
#include <cstdint>

#include "model/LightList.h"
#include "model/StageData.h"

namespace lumaplot {

// The clipboard becomes copies of the selected objects (in list order, not selected)
// and the document's selection is emptied. The document itself is unchanged, so
// this works on a read-only plot too. Returns the number of objects copied.
int CopySelection(TStageData& doc, TCellClipboard& clipboard);

// The clipboard is emptied (its objects freed) and then takes the selected objects
// themselves, in list order, unselected. Sets `Modified` when anything was cut.
// Returns the number of objects cut.
int CutSelection(TStageData& doc, TCellClipboard& clipboard);

// Frees the selected objects. Sets `Modified` when anything was deleted. Returns the
// number of objects deleted.
int DeleteSelection(TStageData& doc);

// How far a paste puts its copies from the originals: the placement grid, but at
// most 16 pixels (and never a negative step).
int32_t PasteOffset(int32_t gridSize);

// Appends a selected copy of every clipboard object, each corner moved by `offset`
// in both directions, to the document and to its selection (what was selected
// stays so), then sorts the objects into drawing order and sets `Modified`. Returns
// the number of objects pasted.
int PasteClipboard(TStageData& doc, const TCellClipboard& clipboard, int32_t offset);

// Deselects everything, then appends selected copies of the clipboard objects moved
// so that the smallest X1 and the smallest Y1 among them land on (x, y). With a
// `snapGrid` of 1 or more each copy's (X1, Y1) then goes to the nearest grid point
// (SnapToGrid), its second point following. The objects keep their list order (no
// sort). Sets `Modified` when anything was pasted; returns the number pasted.
int PasteClipboardAt(TStageData& doc, const TCellClipboard& clipboard, int32_t x, int32_t y,
                     int32_t snapGrid);

}  // namespace lumaplot
