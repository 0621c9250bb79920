/*
 * Selects the given cell in the light list window, but only when that window already exists and is
 * showing.
 */
#include "ui/main/commands/LightListLink.h"

#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/LtListForm.h"
#include "ui/main/commands/CommandContext.h"

namespace lumaplot {

void ShowInLightList(TCommandContext& context, TLightCell* cell) {
  TLtListForm* list = context.Dialogs.Find<TLtListForm>();
  if (list && list->isVisible()) list->SelectLight(cell);
}

}  // namespace lumaplot
