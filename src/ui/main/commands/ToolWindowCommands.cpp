/*
 * Commands for the light list and recorder tool windows. LightListWindow returns the one list
 * window and, on its first use, wires the list's callbacks back into the main window through the
 * command context. Through these the list can ask whether the main window is busy, centre the
 * page, repaint it and open properties. ShowPrimary scrolls the page to centre the primary object
 * and mirrors it in a showing list.
 */
#include "ui/main/commands/ToolWindowCommands.h"

#include <QScrollBar>

#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/HdrToolFrm.h"
#include "ui/dialogs/LtListForm.h"
#include "ui/main/PageView.h"
#include "ui/main/commands/CommandContext.h"
#include "ui/main/commands/PropertyCommands.h"

namespace lumaplot {

TLtListForm& LightListWindow(TCommandContext& context) {
  TLtListForm& list = context.Dialogs.Get<TLtListForm>();
  // MainBusy is empty only until this block has run, so the callbacks are installed once.
  if (!list.MainBusy) {
    // The context lives as long as the main window, which owns the list window.
    TCommandContext* main = &context;
    list.MainBusy = [main] { return main->Host.Busy(); };
    list.CentreOnLight = [main](TLightCell&) { ShowPrimary(*main); };
    list.RepaintMain = [main] { main->Host.FullRefresh(); };
    // The list has made the light its row names the primary and only selected object.
    list.ShowLightProperties = [main] {
      const TStageData* doc = main->Doc();
      if (!doc || !doc->Primary) return false;
      return ShowObjectProperties(*main, KindLight, doc->Primary->X1, doc->Primary->Y1);
    };
    list.SetListAction(main->Host.Action(TActionId::FileList));
  }
  return list;
}

void ShowListItemClick(TCommandContext& context) {
  TLtListForm& list = LightListWindow(context);
  // Acts as a toggle: closing the list also repaints the page, showing it does not.
  if (list.isVisible()) {
    list.close();
    context.Host.FullRefresh();
    return;
  }
  list.show();
}

bool LightListShown(const TCommandContext& context) {
  const TLtListForm* list = context.Dialogs.Find<TLtListForm>();
  return list != nullptr && list->isVisible();
}

void ToolHdrActionExecute(TCommandContext& context) {
  THdrToolFrm& recorder = context.Dialogs.Get<THdrToolFrm>();
  recorder.show();
  recorder.raise();
  recorder.activateWindow();
}

void ShowPrimary(TCommandContext& context) {
  TStageData* doc = context.Doc();
  if (!doc || !doc->Primary) return;
  const TLightCell& primary = *doc->Primary;
  const QWidget* area = context.View.viewport();
  // The scroll values put the primary's X1, Y1 at the viewport centre: for an 800 pixel wide
  // viewport and X1 = 1000 the horizontal value is 600.
  context.View.horizontalScrollBar()->setValue(primary.X1 - area->width() / 2);
  context.View.verticalScrollBar()->setValue(primary.Y1 - area->height() / 2);
  context.Host.FullRefresh();
  if (TLtListForm* list = context.Dialogs.Find<TLtListForm>(); list && list->isVisible()) {
    list->SelectLight(doc->Primary);
  }
}

}  // namespace lumaplot
