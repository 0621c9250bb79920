/*
 * Finds lights and steps through the current document's selection. Finding hands the find bar's
 * type and channel to FindLights; stepping moves the primary with StepPrimary. Both then centre
 * the view on the primary with ShowPrimary.
 */
#include "ui/main/commands/FindCommands.h"

#include <QComboBox>

#include <optional>
#include <string>

#include "model/LightSearch.h"
#include "model/StageData.h"
#include "ui/main/MainBars.h"
#include "ui/main/commands/CommandContext.h"
#include "ui/main/commands/ToolWindowCommands.h"
#include "util/ChannelText.h"

namespace lumaplot {
namespace {

void Step(TCommandContext& context, bool forward) {
  TStageData* doc = context.Doc();
  if (!doc) return;
  // forward true moves to the next selected light, false to the previous one.
  StepPrimary(*doc, forward);
  ShowPrimary(context);
}

}  // namespace

void FindBtnClick(TCommandContext& context) {
  TStageData* doc = context.Doc();
  if (!doc) return;
  // "All" heads the type list; any other entry is a type name, even one spelled "All".
  const QComboBox* types = context.Bars.FindMaskCombo();
  std::optional<std::string> type;
  // Index 0 leaves the type empty, which FindLights receives as no type filter.
  if (types->currentIndex() > 0) type = types->currentText().toStdString();
  const int channel =
      ParseChannelName(context.Bars.FindChCombo()->currentText().toStdString(), kStageChannels);
  const int found = FindLights(*doc, type, channel);
  // With nothing found, only the status text changes; the view stays where it is.
  if (found == 0) {
    context.Bars.SetStatusText(3, "見つかりません");
    return;
  }
  ShowPrimary(context);
  context.Bars.SetStatusText(3, QString("%1個の灯体が見つかりました").arg(found));
}

void NxtSelBtnClick(TCommandContext& context) { Step(context, true); }
void PrvSelBtnClick(TCommandContext& context) { Step(context, false); }

}  // namespace lumaplot
