#pragma once
// The enabling rules of the main window's commands, one function per rule, shared
// by every command that follows it. GUI thread only.
namespace lumaplot {

struct TCommandContext;

bool Always(const TCommandContext& context);
// A document is current.
bool HasDocument(const TCommandContext& context);
// Another document may be opened or created.
bool BelowDocumentLimit(const TCommandContext& context);
// A current document that was not read from a read-only file.
bool Editable(const TCommandContext& context);
// Editable, and its objects are not held in place.
bool Movable(const TCommandContext& context);
// The current document has selected objects.
bool HasSelection(const TCommandContext& context);

// --- The edit menu, find and arrange ---
// Editable, with selected objects.
bool EditableWithSelection(const TCommandContext& context);
// Movable, with selected objects.
bool MovableWithSelection(const TCommandContext& context);
// Editable, and the program's clipboard holds objects.
bool CanPaste(const TCommandContext& context);
// Movable, and every selected object (at least one) is a light.
bool MovableLightsSelected(const TCommandContext& context);
// Movable, and the first selected object is a light.
bool FirstSelectedLightMovable(const TCommandContext& context);
// Editable, and the first selected object is a light.
bool FirstSelectedLightEditable(const TCommandContext& context);
// A document with exactly one object selected, a shape.
bool OneShapeSelected(const TCommandContext& context);
// Editable, and the position history can go back (or forward).
bool PositionUndoable(const TCommandContext& context);
bool PositionRedoable(const TCommandContext& context);
// Every selected object (at least one) is a light, and the primary is not the last
// (or first) of the selection.
bool NextLightAvailable(const TCommandContext& context);
bool PreviousLightAvailable(const TCommandContext& context);
// The properties command: with the main window active, editable and either the
// object under the last pointer position is selected or all selected objects are of
// one kind; with the light list active, editable and a row selected; with any other
// window active, as it was.
bool PropertiesAvailable(const TCommandContext& context);
// The kind whose property dialog the properties command opens on the main window:
// the kind of the selected object under the last pointer position, else the kind
// all selected objects share; 0 when there is none.
int PropertiesKind(const TCommandContext& context);

}  // namespace lumaplot
