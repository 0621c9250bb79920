/*
 * Parses the shift amount and applies it to the selection in two passes: every patched light is
 * checked in 64 bits first, then changed, so a failure leaves everything as it was.
 */
#include "model/ChannelShift.h"

#include "util/NumberText.h"

namespace lumaplot {
namespace {

bool Shifts(const TLightCell* cell) { return cell->Kind == KindLight && cell->StartCh >= 0; }

}  // namespace

int32_t ParseChannelShift(std::string_view text) {
  return ReadNumber(TrimControls(text), kNoChannelShift);
}

bool ShiftStartChannels(TStageData& doc, int32_t delta, int32_t channelLimit) {
  for (const TLightCell* cell : doc.Selection) {
    if (!Shifts(cell)) continue;
    const int64_t start = int64_t{cell->StartCh} + delta;
    if (start < 0 || start + cell->Fixture.Channels > channelLimit) return false;
  }
  for (TLightCell* cell : doc.Selection) {
    if (!Shifts(cell)) continue;
    cell->StartCh += delta;
    cell->SetNeedsDraw();
  }
  return true;
}

}  // namespace lumaplot
