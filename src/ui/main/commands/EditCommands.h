#pragma once
// The commands of the Edit menu ("編集(&E)") that change what the current document
// holds or ask the user: the program's clipboard of stage objects (cut, copy,
// paste, paste at the pointer), delete, the stretch dialog, position undo and redo,
// the channel shift, the properties of the selection, select all and the batch add.
// The arranging commands are in ArrangeCommands.h, finding lights in
// FindCommands.h. GUI thread only.
namespace lumaplot {

struct TCommandContext;

// Cut: the selected objects move into the clipboard (what it held is freed).
void EditCutItemClick(TCommandContext& context);
// Copy: the clipboard takes copies of the selected objects; the selection empties.
// Works in a read-only plot too.
void EditCopyItemClick(TCommandContext& context);
// Paste: copies of the clipboard objects a grid step (at most 16 pixels) down and
// right of them, selected along with what was selected.
void EditPasteItemClick(TCommandContext& context);
// Paste at the last pointer position on the page (snapped to the grid when the
// settings snap); only the pasted copies are selected.
void PopPastePItemClick(TCommandContext& context);
// Delete, after the question "削除してもいいですか".
void EditDelItemClick(TCommandContext& context);
// The stretch dialog over the selection; anything but OK puts every object back.
void EditStretchItemClick(TCommandContext& context);
// Position undo and redo.
void PosUndoItemClick(TCommandContext& context);
void PosRedoItemClick(TCommandContext& context);
// Moves the start channels of the selected lights by an amount the user types.
void ChShiftItemClick(TCommandContext& context);
// The property dialog of the selection (of the light list's row when the light list
// is the active window).
void EditLtProp(TCommandContext& context);
// Selects every object.
void SelAllItemClick(TCommandContext& context);
// The batch-add dialog; after OK its block of lights starts at the last pointer
// position.
void MulLayLtActionExecute(TCommandContext& context);

}  // namespace lumaplot
