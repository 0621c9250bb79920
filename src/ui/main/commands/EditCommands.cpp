/*
 * Runs the Edit menu commands on the current document. Most commands take the document only when
 * it is editable, and end with ObjectsChanged when the list of objects changed and with a
 * FullRefresh. A command that asks the user first, through a question, a text input or a modal
 * dialog, checks afterwards that the same document is still current before it changes anything.
 * Cut and delete run inside a busy bracket, so the refresh timer does not repaint the page while
 * objects are being removed.
 */
#include "ui/main/commands/EditCommands.h"

#include <QApplication>
#include <QComboBox>

#include "dmx/ArtnetPackets.h"
#include "model/BatchAdd.h"
#include "model/CellMove.h"
#include "model/ChannelShift.h"
#include "model/ClipboardEdit.h"
#include "model/ObjectDrawing.h"
#include "model/PositionHistory.h"
#include "model/Selection.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/LtListForm.h"
#include "ui/dialogs/MulLayDlg.h"
#include "ui/dialogs/StretchDlg.h"
#include "ui/main/MainBars.h"
#include "ui/main/PageView.h"
#include "ui/main/commands/CommandContext.h"
#include "ui/main/commands/CommandRules.h"
#include "ui/main/commands/PropertyCommands.h"
#include "ui/main/commands/ToolWindowCommands.h"
#include "ui/qt/Prompts.h"
#include "util/ChannelText.h"

namespace lumaplot {
namespace {

constexpr const char* kChannelOverflow = "チャンネル範囲がオーバーします";

TStageData* EditableDocument(const TCommandContext& context) {
  TStageData* doc = context.Doc();
  return doc && !doc->EditInhibit ? doc : nullptr;
}

// The channels of the engine's input ports.
int ChannelLimit(const TCommandContext& context) {
  // Worked case: with two input ports the limit is twice kDmxChannels.
  return kDmxChannels * context.Core.Engine().InCount();
}

// The start channel the add-light list shows: one typed in, else the chosen entry.
int ChosenStartChannel(const TCommandContext& context) {
  const QComboBox* channels = context.Bars.ChCombo();
  const int typed = ParseChannelName(channels->currentText().toStdString(), kStageChannels);
  // A negative parse result means the typed text is no channel name; the index of the chosen entry
  // is then used as the channel.
  return typed >= 0 ? typed : channels->currentIndex();
}

}  // namespace

void EditCutItemClick(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  {
    TBusyBracket busy(context.Host);
    CutSelection(*doc, context.Core.Clipboard());
  }
  context.Host.ObjectsChanged();
  context.Host.FullRefresh();
}

void EditCopyItemClick(TCommandContext& context) {
  // Uses Doc() rather than EditableDocument, so copying also works in a read-only plot.
  TStageData* doc = context.Doc();
  if (!doc) return;
  // The deselected objects are drawn by the next refresh tick.
  CopySelection(*doc, context.Core.Clipboard());
}

void EditPasteItemClick(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  const int pasted =
      PasteClipboard(*doc, context.Core.Clipboard(), PasteOffset(context.Core.Env().GridSize));
  // The object list is rebuilt only when something was pasted; the refresh runs either way.
  if (pasted > 0) context.Host.ObjectsChanged();
  context.Host.FullRefresh();
}

void PopPastePItemClick(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  // An empty clipboard returns at once, without any refresh.
  if (!doc || context.Core.Clipboard().IsEmpty()) return;
  const TEnvData& env = context.Core.Env();
  PasteClipboardAt(*doc, context.Core.Clipboard(), context.Edit.LastMouseX, context.Edit.LastMouseY,
                   env.SnapGrid ? env.GridSize : 0);
  context.Host.ObjectsChanged();
  context.Host.FullRefresh();
}

void EditDelItemClick(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  if (!context.Prompts.YesNo("削除してもいいですか", {})) return;
  {
    TBusyBracket busy(context.Host);
    // The question may have let the document go; only a current one is changed.
    if (context.Doc() != doc) return;
    DeleteSelection(*doc);
  }
  context.Host.ObjectsChanged();
  context.Host.FullRefresh();
}

void EditStretchItemClick(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  // Kept so that a cancelled stretch leaves the modified flag as it was.
  const bool modifiedBefore = doc->Modified;
  PushPositions(*doc);
  // Every object records its start position in BaseX and BaseY; the loop after the dialog compares
  // against these to find moved objects and to put them back.
  for (TLightCell* cell : doc->Objects) {
    cell->BaseX = cell->X1;
    cell->BaseY = cell->Y1;
  }
  TStretchDlg& dialog = context.Dialogs.Get<TStretchDlg>();
  // The callback repaints the page while the dialog stretches; it holds the context by reference,
  // so it is cleared as soon as the modal dialog returns.
  dialog.OnStretched = [&context] {
    context.View.RepaintPage();
    context.View.ScrBox()->ShowDrawn();
  };
  // A dialog accepted after another document became current counts as cancelled.
  const bool accepted = dialog.ShowModal(*doc) == QDialog::Accepted && context.Doc() == doc;
  dialog.OnStretched = nullptr;
  bool moved = false;
  for (TLightCell* cell : doc->Objects) {
    if (cell->X1 == cell->BaseX && cell->Y1 == cell->BaseY) continue;
    moved = true;
    if (accepted) continue;
    // On cancel, each moved cell is drawn with false at its stretched place, then MoveCellTo
    // returns it to its base position.
    cell->SetNeedsDraw();
    DrawObject(*doc, cell, false);
    MoveCellTo(*cell, cell->BaseX, cell->BaseY);
  }
  // Positions that stay are a change of the plot; a cancelled stretch is none.
  doc->Modified = accepted && moved ? true : modifiedBefore;
  context.Host.FullRefresh();
}

void PosUndoItemClick(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  // Erasing takes the primary's hand mark along.
  DrawAll(*doc, false, true, false);
  UndoPositions(*doc);
  context.Host.FullRefresh();
}

void PosRedoItemClick(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  DrawAll(*doc, false, true, false);
  RedoPositions(*doc);
  context.Host.FullRefresh();
}

void ChShiftItemClick(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  // With no input prompt set up, the command does nothing.
  if (!doc || !context.Prompts.InputText) return;
  QString text = "0";
  if (!context.Prompts.InputText("先頭チャンネルのシフト", "シフトする値を入力してください",
                                 text)) {
    return;
  }
  const int32_t delta = ParseChannelShift(text.toStdString());
  // kNoChannelShift marks text that is not a shift; nothing changes then.
  if (delta == kNoChannelShift || context.Doc() != doc) return;
  // Every light is checked before any moves: a refused shift leaves the patch whole.
  if (!ShiftStartChannels(*doc, delta, ChannelLimit(context))) {
    context.Prompts.Warning(kChannelOverflow, {});
    return;
  }
  doc->Modified = true;
  context.Host.ObjectsChanged();
  context.Host.FullRefresh();
}

void EditLtProp(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  TLtListForm* list = context.Dialogs.Find<TLtListForm>();
  // The light list is served only when it is both visible and the active window.
  if (list && list->isVisible() && QApplication::activeWindow() == list) {
    LightListWindow(context).PopPropItemClick();
    return;
  }
  const int kind = PropertiesKind(context);
  // Kind 0 means no property dialog fits the selection.
  if (kind == 0) return;
  ShowObjectProperties(context, kind, context.Edit.LastMouseX, context.Edit.LastMouseY);
  context.Host.FullRefresh();
}

void SelAllItemClick(TCommandContext& context) {
  TStageData* doc = context.Doc();
  if (!doc) return;
  // Uses Doc(), so selecting all also works in a read-only plot.
  SelectAll(*doc, true);
  context.Host.FullRefresh();
}

void MulLayLtActionExecute(TCommandContext& context) {
  TStageData* doc = EditableDocument(context);
  if (!doc) return;
  const QComboBox* types = context.Bars.LightCombo();
  QStringList names;
  // The dialog gets the type names as the add-light list shows them, in the same order, so its
  // TypeIndex indexes this list.
  for (int i = 0; i < types->count(); ++i) names << types->itemText(i);
  TMulLayDlg& dialog = context.Dialogs.Get<TMulLayDlg>();
  if (dialog.ShowModal(names, types->currentIndex(), ChosenStartChannel(context)) !=
          QDialog::Accepted ||
      context.Doc() != doc) {
    return;
  }
  // The type starts as the default item; the library is asked only for an index inside the names
  // list.
  TLibItem type = DefaultLibItem();
  if (dialog.TypeIndex >= 0 && dialog.TypeIndex < names.size()) {
    context.Core.Library().IndexOfName(names[dialog.TypeIndex].toStdString(), &type);
  }
  const TBatchResult result =
      BatchAddLights(*doc, type, dialog.ChIndex, dialog.Layout(), context.Edit.LastMouseX,
                     context.Edit.LastMouseY, ChannelLimit(context));
  switch (result.Outcome) {
    case TBatchResult::Added:
      // The new lights are drawn by the next refresh tick.
      context.Host.ObjectsChanged();
      break;
    case TBatchResult::ChannelOverflow:
      context.Prompts.Warning(kChannelOverflow, {});
      break;
    case TBatchResult::OffPage:
      context.Prompts.Warning("ページからはみ出す灯体があります", {});
      break;
    // An invalid batch ends silently, without a message or a refresh.
    case TBatchResult::Invalid:
      break;
  }
}

}  // namespace lumaplot
