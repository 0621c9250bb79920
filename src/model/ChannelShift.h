#pragma once
// Moving the start channels of the selected lights by one amount (re-patching a
// block of fixtures). All or nothing: every light is checked first, and when any
// of them would start below channel 0 or end past the last channel, none moves.
// Lights that are not patched, and objects other than lights, have no channels to
// move and are left as they are. GUI thread only.
#include <cstdint>
#include <string_view>

#include "model/StageData.h"

namespace lumaplot {

// What the input box's text means when it is not a number: no shift at all.
inline constexpr int32_t kNoChannelShift = 99999;

// The amount typed by the user: a whole number (decimal, or hexadecimal as the
// files write them), blanks around it ignored; kNoChannelShift for anything else.
int32_t ParseChannelShift(std::string_view text);

// Adds `delta` to the `StartCh` of every selected, patched light when each of them
// then starts at 0 or later and ends (start + channels) at `channelLimit` or before.
// Returns false, with nothing changed, when any would not.
bool ShiftStartChannels(TStageData& doc, int32_t delta, int32_t channelLimit);

}  // namespace lumaplot
