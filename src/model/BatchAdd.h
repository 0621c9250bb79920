#pragma once
// Laying out a rectangular block of lights of one type at once (the batch-add
// dialog): so many columns and rows at fixed spacings, filled line by line in the
// order two directions give, the start channels running on from one light to the
// next in that order, across line ends too.
//
// The block is refused whole, before anything is added, when it cannot be placed:
// its channels would run past the last channel, or a light would lie (partly) off
// the page. GUI thread only.
#include <cstdint>
#include <vector>

#include "model/Canvas.h"
#include "model/LibItem.h"
#include "model/StageData.h"

namespace lumaplot {

// The fill directions, as the dialog's lists give them.
enum TFillDirection : int32_t {
  FillLeftToRight = 0,  // "左→右"
  FillRightToLeft = 1,  // "右→左"
  FillTopToBottom = 2,  // "上→下"
  FillBottomToTop = 3,  // "下→上"
};

struct TBatchLayout {
  int32_t ColCnt = 4;              // columns, at least 1
  int32_t RowCnt = 4;              // rows, at least 1
  int32_t ColInt = 100;            // horizontal spacing in pixels, 0 or more
  int32_t RowInt = 100;            // vertical spacing in pixels, 0 or more
  int32_t Dir1 = FillLeftToRight;  // along a line
  int32_t Dir2 = FillTopToBottom;  // from one line to the next
};

// True when both are directions (0 … 3) and one runs across, the other down.
bool DirectionsCross(int32_t dir1, int32_t dir2);

// True when the layout can be filled: counts of 1 or more, spacings of 0 or more,
// crossing directions.
bool LayoutValid(const TBatchLayout& layout);

// The places of the lights in fill order, the first at (x0, y0). Empty for a layout
// that is not valid.
std::vector<TPoint> BatchPositions(const TBatchLayout& layout, int32_t x0, int32_t y0);

struct TBatchResult {
  enum TOutcome {
    Added,
    Invalid,          // the layout is not valid, or the start channel is below 0
    ChannelOverflow,  // the last light would end past the last channel
    OffPage,          // a light would lie off the page
  };
  TOutcome Outcome = Invalid;
  int Count = 0;  // lights added
};

// Adds the block of lights of `type` (a copy each) to `doc`, the first at (x0, y0)
// on channel `startCh`, each further one on the channel after the previous one's
// last (the same one for a type without channels). The lights are 50-kind objects
// with the type's size, angle 0, no filter colour, selected and marked; whatever
// was selected before is deselected. The objects are sorted into drawing order and
// `Modified` is set. Nothing is changed unless the outcome is Added.
TBatchResult BatchAddLights(TStageData& doc, const TLibItem& type, int32_t startCh,
                            const TBatchLayout& layout, int32_t x0, int32_t y0,
                            int32_t channelLimit);

}  // namespace lumaplot
