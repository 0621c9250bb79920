/*
 * Decides whether each main-window command is enabled, reading the current document through the
 * context. The base rules build on each other: a document exists, it is editable (EditInhibit
 * clear), its objects are movable (InhibitMove clear too), and it has a selection. The
 * command-specific rules add checks on the kinds in the selection and on the position history's
 * flags. PropertiesKind is also called by the properties command itself, so the menu state and
 * what the command opens come from the same rule.
 */
#include "ui/main/commands/CommandRules.h"

#include <QAction>
#include <QApplication>

#include <algorithm>

#include "model/HitTest.h"
#include "model/LightSearch.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/LtListForm.h"
#include "ui/main/commands/CommandContext.h"

namespace lumaplot {

bool Always(const TCommandContext&) { return true; }

bool HasDocument(const TCommandContext& context) { return context.Doc() != nullptr; }

bool BelowDocumentLimit(const TCommandContext& context) { return !context.Core.Documents().Full(); }

bool Editable(const TCommandContext& context) {
  return context.Doc() != nullptr && !context.Doc()->EditInhibit;
}

bool Movable(const TCommandContext& context) {
  // Editable is tested first, so Doc() is known to be non-null before InhibitMove is read.
  return Editable(context) && !context.Doc()->InhibitMove;
}

bool HasSelection(const TCommandContext& context) {
  return context.Doc() != nullptr && !context.Doc()->Selection.empty();
}

// --- The edit menu, find and arrange ---

namespace {

// An empty selection gives false, so no rule built on it enables a command on nothing.
bool AllLights(const TStageData& doc) {
  return !doc.Selection.empty() &&
         std::all_of(doc.Selection.begin(), doc.Selection.end(),
                     [](const TLightCell* cell) { return cell->Kind == KindLight; });
}

// Only the front of the selection is checked; the other selected objects may be of any kind.
bool FirstSelectedIsLight(const TStageData& doc) {
  return !doc.Selection.empty() && doc.Selection.front()->Kind == KindLight;
}

// The kind all selected objects share, 0 when they differ or none is selected.
int CommonKind(const TStageData& doc) {
  // Worked case: kinds {light, light} give the light kind; {light, shape} meet the mismatch at the
  // shape and give 0.
  if (doc.Selection.empty()) return 0;
  const int kind = doc.Selection.front()->Kind;
  for (const TLightCell* cell : doc.Selection) {
    if (cell->Kind != kind) return 0;
  }
  return kind;
}

}  // namespace

bool EditableWithSelection(const TCommandContext& context) {
  return Editable(context) && HasSelection(context);
}

bool MovableWithSelection(const TCommandContext& context) {
  return Movable(context) && HasSelection(context);
}

bool CanPaste(const TCommandContext& context) {
  return Editable(context) && !context.Core.Clipboard().IsEmpty();
}

// Movable runs first, so the dereference of Doc() only happens for a current document.
bool MovableLightsSelected(const TCommandContext& context) {
  return Movable(context) && AllLights(*context.Doc());
}

bool FirstSelectedLightMovable(const TCommandContext& context) {
  return Movable(context) && FirstSelectedIsLight(*context.Doc());
}

bool FirstSelectedLightEditable(const TCommandContext& context) {
  return Editable(context) && FirstSelectedIsLight(*context.Doc());
}

// No editable check here, so this rule also holds in a read-only plot.
bool OneShapeSelected(const TCommandContext& context) {
  const TStageData* doc = context.Doc();
  return doc && doc->Selection.size() == 1 && doc->Selection.front()->Kind == KindShape;
}

// The undo and redo flags live on the document, so each document keeps its own history state.
bool PositionUndoable(const TCommandContext& context) {
  return Editable(context) && context.Doc()->CanUndo;
}

bool PositionRedoable(const TCommandContext& context) {
  return Editable(context) && context.Doc()->CanRedo;
}

// Not tied to Editable: stepping through the selection changes no object, so it is offered in a
// read-only plot too.
bool NextLightAvailable(const TCommandContext& context) {
  const TStageData* doc = context.Doc();
  return doc && AllLights(*doc) && CanStepPrimary(*doc, true);
}

bool PreviousLightAvailable(const TCommandContext& context) {
  const TStageData* doc = context.Doc();
  return doc && AllLights(*doc) && CanStepPrimary(*doc, false);
}

int PropertiesKind(const TCommandContext& context) {
  TStageData* doc = context.Doc();
  if (!doc || doc->Selection.empty()) return 0;
  // Objects of one kind answer alike wherever the pointer is; only a mixed
  // selection needs the object under the pointer, so the rule stays cheap for the
  // refresh tick on a large plot.
  if (const int kind = CommonKind(*doc)) return kind;
  // A negative index means no object lies at the last pointer position, which gives 0.
  const int index = ObjectAt(*doc, context.Edit.LastMouseX, context.Edit.LastMouseY);
  if (index < 0) return 0;
  const TLightCell* under = doc->Objects[static_cast<size_t>(index)];
  // Worked case: with a light and a shape selected, a pointer over the selected shape gives the
  // shape kind; a pointer over an unselected light gives 0, and the command is off.
  return under->Selected ? under->Kind : 0;
}

bool PropertiesAvailable(const TCommandContext& context) {
  const QWidget* active = QApplication::activeWindow();
  QWidget* main = context.Host.Window();
  // Each branch is chosen by the active window; with none of the two active, the answer falls back
  // to the action's current enabled state.
  if (active && active == main) return Editable(context) && PropertiesKind(context) != 0;
  const TLtListForm* list = context.Dialogs.Find<TLtListForm>();
  if (active && active == list) return Editable(context) && list->HasSelectedRow();
  const QAction* action = context.Host.Action(TActionId::EditProp);
  // A missing action counts as disabled.
  return action && action->isEnabled();
}

}  // namespace lumaplot
