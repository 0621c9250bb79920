#pragma once
// The commands of the Edit menu that move, turn and order the selection of the
// current document: rotate with the pointer, nudge by one pixel or degree, mirror,
// snap to the grid or onto lines, align and space, and bring to the front or send
// to the back. Every move can be taken back with the position undo. GUI thread only.
namespace lumaplot {

struct TCommandContext;

// The selection turns towards the pointer until the next mouse release (normal mode).
void EditRotateItemClick(TCommandContext& context);
// One pixel right, left, down, up; one degree clockwise or back.
void AdjIncXExecute(TCommandContext& context);
void AdjDecXExecute(TCommandContext& context);
void AdjIncYExecute(TCommandContext& context);
void AdjDecYExecute(TCommandContext& context);
void AdjIncAExecute(TCommandContext& context);
void AdjDecAExecute(TCommandContext& context);
// Mirrors the selection top to bottom ("上下反転") or left to right ("左右反転").
void EditInvVExecute(TCommandContext& context);
void EditInvHExecute(TCommandContext& context);
// Snaps the selection to the placement grid of the settings.
void EditGridPosItemClick(TCommandContext& context);
// Moves the selected lights onto nearby lines.
void EditLinPosExecute(TCommandContext& context);
// The selected shape above (or below) every other object.
void EditToTopExecute(TCommandContext& context);
void EditToBackExecute(TCommandContext& context);
// Aligns the selection, or spaces it evenly.
void AlignLeftActionExecute(TCommandContext& context);
void AlignRightActionExecute(TCommandContext& context);
void AlignTopActionExecute(TCommandContext& context);
void AlignBottomActionExecute(TCommandContext& context);
void AlignHzrEqActionExecute(TCommandContext& context);
void AlignVrtEqActionExecute(TCommandContext& context);

}  // namespace lumaplot
