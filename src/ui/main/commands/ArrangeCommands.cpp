#include "ui/main/commands/ArrangeCommands.h"

#include <vector>

#include "model/Arrange.h"
#include "model/MouseEdit.h"
#include "model/PositionHistory.h"
#include "ui/main/PageView.h"
#include "ui/main/commands/CommandContext.h"
#include "ui/main/tools/ToolManager.h"

namespace lumaplot {
namespace {

TStageData* EditableDocument(const TCommandContext& context) {
  TStageData* doc = context.Doc();
  return doc && !doc->EditInhibit ? doc : nullptr;
}

// Moves by one step are drawn at once, without the full refresh; the page is
// painted anew, since erasing took pieces of the grid and the picture along.
void Nudge(TCommandContext& context, TNudge nudge) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  PushPositions(*doc);
  NudgeSelection(*doc, nudge);
  context.View.RepaintPage();
  context.View.ScrBox()->ShowDrawn();
}

void Flip(TCommandContext& context, TMirrorDirection direction) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  PushPositions(*doc);
  Mirror(*doc, direction);
  doc->Modified = true;
  context.Host.FullRefresh();
}

// Aligning is pushed to the position history like every other move, so that a
// block laid out, aligned and spaced can be taken back step by step. The page is
// painted anew, so the objects are not erased and drawn one by one on the way.
void AlignBy(TCommandContext& context, TAlignMode mode) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  PushPositions(*doc);
  AlignSelection(*doc, mode);
  context.View.RepaintPage();
  context.View.ScrBox()->ShowDrawn();
}

void Order(TCommandContext& context, void (*reorder)(TStageData&)) {
  TStageData* doc = context.Doc();
  if (!doc || doc->Selection.empty()) return;
  reorder(*doc);
  doc->Modified = true;
  context.Host.ObjectsChanged();
  context.Host.FullRefresh();
}

}  // namespace

void EditRotateItemClick(TCommandContext& context) {
  if (!EditableDocument(context)) return;
  // Only the normal mode turns the selection with the pointer.
  if (context.Tools.ActiveMode() != TToolMode::Normal) context.Tools.Activate(TToolMode::Normal);
  TEditState& edit = context.Edit;
  edit.Rotating = true;
  edit.BandSuppress = false;
  edit.MoveSuppress = false;
}

void AdjIncXExecute(TCommandContext& context) { Nudge(context, NudgeRight); }
void AdjDecXExecute(TCommandContext& context) { Nudge(context, NudgeLeft); }
void AdjIncYExecute(TCommandContext& context) { Nudge(context, NudgeDown); }
void AdjDecYExecute(TCommandContext& context) { Nudge(context, NudgeUp); }
void AdjIncAExecute(TCommandContext& context) { Nudge(context, NudgeClockwise); }
void AdjDecAExecute(TCommandContext& context) { Nudge(context, NudgeAnticlock); }

void EditInvVExecute(TCommandContext& context) { Flip(context, MirrorTopBottom); }
void EditInvHExecute(TCommandContext& context) { Flip(context, MirrorLeftRight); }

void EditGridPosItemClick(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  PushPositions(*doc);
  // As a release of the mouse snaps, whether or not the settings snap.
  const std::vector<TPoint> positions =
      GridPositions(*doc, context.Core.Env().GridSize, PresentationSettings());
  PlaceSelection(*doc, positions, PresentationSettings());
  doc->Modified = true;
  context.Host.FullRefresh();
}

void EditLinPosExecute(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  PushPositions(*doc);
  SnapToLines(*doc);
  doc->Modified = true;
  context.Host.FullRefresh();
}

void EditToTopExecute(TCommandContext& context) { Order(context, BringToFront); }
void EditToBackExecute(TCommandContext& context) { Order(context, SendToBack); }

void AlignLeftActionExecute(TCommandContext& context) { AlignBy(context, AlignLeft); }
void AlignRightActionExecute(TCommandContext& context) { AlignBy(context, AlignRight); }
void AlignTopActionExecute(TCommandContext& context) { AlignBy(context, AlignTop); }
void AlignBottomActionExecute(TCommandContext& context) { AlignBy(context, AlignBottom); }
void AlignHzrEqActionExecute(TCommandContext& context) { AlignBy(context, SpaceHorizontal); }
void AlignVrtEqActionExecute(TCommandContext& context) { AlignBy(context, SpaceVertical); }

}  // namespace lumaplot
