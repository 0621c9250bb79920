/*
 * Works out what each patched light shows from its document's level buffer, and the texts drawn
 * beside it. UpdateLights passes each patched light to UpdateLight. UpdateLight gets each
 * channel's level through ChannelLevel, folds the levels into a TMix through ApplyRole, optionally
 * scales a filter colour for dimmer mode, adds white, and stores Color, Level and BarLevel.
 * LevelText reads those stored values later through Percent and LevelByte, so it shows whatever
 * the last UpdateLights left.
 */
#include "model/LightPresentation.h"

#include <algorithm>
#include <cmath>

#include "util/ChannelText.h"
#include "util/EnvData.h"
#include "util/NumberText.h"
#include "util/SystemColor.h"

namespace lumaplot {
namespace {

// Per-light scratch result. ApplyRole assigns rather than adds, so when two channels share a role
// the later one wins, and DimmerMode follows whichever comes last: a dimmer channel or a colour or
// white channel.
struct TMix {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  int White = 0;
  int Level = 0;
  bool DimmerMode = false;
};

// Roles numerically from RoleRed to RoleCyan share the colour-invert bit, and brightness has its
// own bit. Dimmer and any other role are never inverted.
bool IsInverted(int32_t role, int32_t exAtr) {
  if (role >= RoleRed && role <= RoleCyan) return (exAtr & kExAtrColorInvert) != 0;
  if (role == RoleBrightness) return (exAtr & kExAtrBrightnessInvert) != 0;
  return false;
}

bool IsPatched(int32_t startCh) { return startCh >= 0 && startCh < kStageChannels; }

// Channel `i` of a patched light. Only the value used is inverted: the buffer keeps
// what the input wrote, so a level that stays the same looks the same on every tick,
// and lights sharing the channel see the same level. A channel past the last level
// reads 0.
int ChannelLevel(const TLevelBuffer& levels, const TLightCell& light, int i) {
  // Done in 64 bits so StartCh + i cannot overflow. For example, StartCh 4094 with i = 3 gives
  // 4097, which is past the buffer, so the level read is 0.
  const int64_t channel = int64_t{light.StartCh} + i;
  const int v = channel < kStageChannels ? levels[static_cast<size_t>(channel)] : 0;
  return IsInverted(light.Fixture.ChAtr[static_cast<size_t>(i)], light.Fixture.ExAtr) ? 255 - v : v;
}

// Yellow, magenta and cyan work subtractively: yellow at 200 leaves blue at 55. Brightness sets
// Level but leaves DimmerMode as it was. Unknown roles change nothing.
void ApplyRole(TMix& mix, int32_t role, int v) {
  switch (role) {
    case RoleRed:
      mix.Red = v;
      mix.DimmerMode = false;
      break;
    case RoleGreen:
      mix.Green = v;
      mix.DimmerMode = false;
      break;
    case RoleBlue:
      mix.Blue = v;
      mix.DimmerMode = false;
      break;
    case RoleYellow:
      mix.Blue = 255 - v;
      mix.DimmerMode = false;
      break;
    case RoleMagenta:
      mix.Green = 255 - v;
      mix.DimmerMode = false;
      break;
    case RoleCyan:
      mix.Red = 255 - v;
      mix.DimmerMode = false;
      break;
    case RoleWhite:
      mix.White = v;
      mix.DimmerMode = false;
      break;
    case RoleDimmer:
      mix.Level = v;
      mix.DimmerMode = true;
      break;
    case RoleBrightness:
      mix.Level = v;
      break;
    default:
      break;
  }
}

TMix MixChannels(const TLevelBuffer& levels, const TLightCell& light) {
  TMix mix;
  const TLibItem& type = light.Fixture;
  const int count = type.UsedChannels();
  for (int i = 0; i < count; ++i) {
    ApplyRole(mix, type.ChAtr[static_cast<size_t>(i)], ChannelLevel(levels, light, i));
  }
  return mix;
}

// In dimmer mode the body shows its filter colour (white without one) at the
// dimmer's level; the colour channels do not count.
void ApplyDimmer(TMix& mix, int32_t filterColor, double fraction) {
  const int32_t base = filterColor == kNoColor ? 0xFFFFFF : ColorToRgb(filterColor);
  const int baseRed = base & 0xFF;
  const int baseGreen = (base >> 8) & 0xFF;
  const int baseBlue = (base >> 16) & 0xFF;
  // A full dimmer (level 255, fraction 1.0) takes the base colour unscaled. Lower levels truncate
  // each component toward zero, so level 0 gives black.
  if (fraction < 1.0) {
    mix.Red = static_cast<int>(baseRed * fraction);
    mix.Green = static_cast<int>(baseGreen * fraction);
    mix.Blue = static_cast<int>(baseBlue * fraction);
  } else {
    mix.Red = baseRed;
    mix.Green = baseGreen;
    mix.Blue = baseBlue;
  }
}

void UpdateLight(const TLevelBuffer& levels, TLightCell& light) {
  TMix mix = MixChannels(levels, light);
  double fraction = 1.0;
  if (mix.DimmerMode) {
    fraction = mix.Level / 255.0;
    ApplyDimmer(mix, light.FilterColor, fraction);
  }
  // White is added in either mode and each component is capped: red 200 plus white 100 gives 255.
  if (mix.White > 0) {
    mix.Red = std::min(mix.Red + mix.White, 255);
    mix.Green = std::min(mix.Green + mix.White, 255);
    mix.Blue = std::min(mix.Blue + mix.White, 255);
  }
  // Packed as 0x00BBGGRR: red 255, green 128, blue 0 gives 0x0080FF.
  const int32_t color = mix.Red + 256 * mix.Green + 65536 * mix.Blue;
  if (color != light.Color) {
    light.Color = color;
    // A moving light is not marked here; only a changed colour marks it.
    if (!light.Moving()) light.SetNeedsDraw();
  }
  light.Level = mix.Level;
  // Only a bar graph in dimmer mode takes a new fill. Without a dimmer channel it keeps its last
  // fill.
  if (light.Fixture.Shape != BarGraph) {
    light.BarLevel = 0.0;
  } else if (mix.DimmerMode && fraction != light.BarLevel) {
    light.BarLevel = fraction;
    if (!light.Moving()) light.SetNeedsDraw();
  }
}

// Percent rounded half up; a bar graph shows its fill, other lights their level.
unsigned Percent(const TLightCell& light) {
  const double exact =
      light.Fixture.Shape == BarGraph ? light.BarLevel * 100.0 : light.Level * 100.0 / 255.0;
  // For example, Level 128 gives 50.196, which rounds to 50. A NaN or negative value fails the > 0
  // test and gives 0.
  const double rounded = std::floor(exact + 0.5);
  return rounded > 0.0 ? static_cast<unsigned>(std::min(rounded, 100.0)) : 0u;
}

unsigned LevelByte(const TLightCell& light) {
  return static_cast<unsigned>(std::clamp(light.Level, 0, 255));
}

}  // namespace

TPresentationSettings PresentationSettingsOf(const TEnvData& env) {
  return {env.DimValMode, env.DmxChMode, env.ExchangeValCh, env.DefaultFont};
}

// A function-local static, created on first use and shared by every caller.
TPresentationSettings& PresentationSettings() {
  static TPresentationSettings settings;
  return settings;
}

int PresentedLevel(const TLevelBuffer& levels, const TLightCell& light, int index) {
  // The index is checked against UsedChannels before ChannelLevel reads ChAtr at that index.
  if (!IsPatched(light.StartCh) || index < 0 || index >= light.Fixture.UsedChannels()) return 0;
  return ChannelLevel(levels, light, index);
}

void UpdateLights(TStageData& doc) {
  for (TLightCell* cell : doc.Objects) {
    if (cell == nullptr || cell->Kind != KindLight || !IsPatched(cell->StartCh)) continue;
    UpdateLight(doc.ShownLevels, *cell);
  }
}

TLightText LevelText(const TStageData& doc, const TLightCell& light, int32_t dimValMode) {
  switch (dimValMode) {
    // Percent mode: 100 shows "FF" in the full colour, 0 uses the zero colour, and anything else
    // is two digits. The byte modes pick colours by 0 and 255 instead.
    case 0: {
      const unsigned p = Percent(light);
      if (p >= 100) return {"FF", doc.ValFullColor};
      return {ZeroPadded(p, 2), p == 0 ? doc.ValZeroColor : doc.ValColor};
    }
    case 1:
    case 2: {
      const unsigned level = LevelByte(light);
      const int32_t color = level == 0     ? doc.ValZeroColor
                            : level == 255 ? doc.ValFullColor
                                           : doc.ValColor;
      return {dimValMode == 1 ? ZeroPadded(level, 3) : ZeroPadded(level, 2, 16), color};
    }
    default:
      return {"", doc.ValColor};
  }
}

int32_t ChannelTextColor(const TStageData& doc, const TLightCell& light) {
  if (!IsPatched(light.StartCh)) return doc.ChColor;
  // Channels are counted from 1. With ModChN 10, StartCh 9 (channel 10) gets ModColor. A ModChN
  // below 1 never marks.
  const bool marked = doc.ModChN >= 1 && (light.StartCh + 1) % doc.ModChN == 0;
  return marked ? doc.ModColor : doc.ChColor;
}

TLightText ChannelText(const TStageData& doc, const TLightCell& light, int32_t dmxChMode) {
  if (!IsPatched(light.StartCh)) return {"", doc.ChColor};
  return {ChannelName(light.StartCh, dmxChMode == 0), ChannelTextColor(doc, light)};
}

TPoint TextBelow(const TRect& box, int32_t width) {
  // Integer centring: a box from 10 to 50 with width 20 gives x = 10 + 10 + 1 = 21. The text
  // starts 2 pixels below the box bottom.
  return {box.Left + (box.Right - box.Left - width) / 2 + 1, box.Bottom + 2};
}

TPoint TextAbove(const TRect& box, int32_t width, int32_t height) {
  // The text's top sits height + 1 pixels above the box top.
  return {box.Left + (box.Right - box.Left - width) / 2 + 1, box.Top - height - 1};
}

}  // namespace lumaplot
