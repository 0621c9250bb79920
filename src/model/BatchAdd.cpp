/*
 * Computes where every light of a batch block goes and adds the block to a document only when all
 * of it fits. BatchPositions walks the block line by line in 64-bit coordinates. BatchAddLights
 * first checks the channel span and every light's box against the page, and only then creates,
 * appends, selects and sorts the lights.
 */
#include "model/BatchAdd.h"

#include "model/CellMove.h"
#include "model/Selection.h"

namespace lumaplot {
namespace {

bool IsDirection(int32_t dir) { return dir >= FillLeftToRight && dir <= FillBottomToTop; }

}  // namespace

bool DirectionsCross(int32_t dir1, int32_t dir2) {
  // Directions 0 and 1 share dir / 2 = 0 (across), and 2 and 3 share 1 (down); crossing means
  // different halves, so 0 with 2 is accepted and 0 with 1 is not.
  return IsDirection(dir1) && IsDirection(dir2) && dir1 / 2 != dir2 / 2;
}

bool LayoutValid(const TBatchLayout& layout) {
  return layout.ColCnt >= 1 && layout.RowCnt >= 1 && layout.ColInt >= 0 && layout.RowInt >= 0 &&
         DirectionsCross(layout.Dir1, layout.Dir2);
}

std::vector<TPoint> BatchPositions(const TBatchLayout& layout, int32_t x0, int32_t y0) {
  std::vector<TPoint> positions;
  if (!LayoutValid(layout)) return positions;
  // inner counts the lights along one line and outer counts the lines. Example: 3 columns and 2
  // rows, spacings 100 and 50, filled right to left then top to bottom from (500, 0), give (500,
  // 0), (400, 0), (300, 0), (500, 50), (400, 50), (300, 50).
  const bool linesAcross = layout.Dir1 == FillLeftToRight || layout.Dir1 == FillRightToLeft;
  const int32_t inner = linesAcross ? layout.ColCnt : layout.RowCnt;
  const int32_t outer = linesAcross ? layout.RowCnt : layout.ColCnt;
  positions.reserve(static_cast<size_t>(inner) * static_cast<size_t>(outer));
  // Stepping in 64 bits: a block far off the page is refused, not wrapped round.
  const auto step = [&layout](int32_t dir, int64_t& x, int64_t& y) {
    switch (dir) {
      case FillLeftToRight:
        x += layout.ColInt;
        break;
      case FillRightToLeft:
        x -= layout.ColInt;
        break;
      case FillTopToBottom:
        y += layout.RowInt;
        break;
      // Only FillBottomToTop reaches this case, because the layout was checked as valid.
      default:
        y -= layout.RowInt;
        break;
    }
  };
  int64_t x = x0;
  int64_t y = y0;
  for (int32_t line = 0; line < outer; ++line) {
    for (int32_t i = 0; i < inner; ++i) {
      positions.push_back({ClampToInt32(x), ClampToInt32(y)});
      step(layout.Dir1, x, y);
    }
    // The next line starts level with the first one.
    step(layout.Dir2, x, y);
    if (linesAcross) {
      x = x0;
    } else {
      y = y0;
    }
  }
  return positions;
}

TBatchResult BatchAddLights(TStageData& doc, const TLibItem& type, int32_t startCh,
                            const TBatchLayout& layout, int32_t x0, int32_t y0,
                            int32_t channelLimit) {
  TBatchResult result;
  const std::vector<TPoint> positions = BatchPositions(layout, x0, y0);
  if (positions.empty() || startCh < 0) return result;
  // Example: start 1, a type with 4 channels and 16 lights give end 65, which is refused when
  // above channelLimit. Since end fits, the running channel below cannot overflow.
  const int64_t end = int64_t{startCh} + int64_t{type.Channels} * std::ssize(positions);
  if (end > channelLimit) {
    result.Outcome = TBatchResult::ChannelOverflow;
    return result;
  }
  for (const TPoint& at : positions) {
    const int64_t right = int64_t{at.X} + type.Width;
    const int64_t bottom = int64_t{at.Y} + type.Height;
    if (at.X < 0 || at.Y < 0 || right > doc.ScrWidth || bottom > doc.ScrHeight) {
      result.Outcome = TBatchResult::OffPage;
      return result;
    }
  }

  SelectAll(doc, false);
  doc.Objects.reserve(doc.Objects.size() + positions.size());
  doc.Selection.reserve(positions.size());
  int32_t channel = startCh;
  for (const TPoint& at : positions) {
    TLightCell* light = NewCell();
    light->Fixture = type;
    light->Kind = KindLight;
    light->StartCh = channel;
    light->Width = type.Width;
    light->Height = type.Height;
    light->X1 = at.X;
    light->Y1 = at.Y;
    light->Angle = 0;
    light->FilterColor = kNoColor;
    light->Selected = true;
    light->SetNeedsDraw();
    doc.AppendObject(light);
    doc.Selection.push_back(light);
    channel += type.Channels;
  }
  doc.SortObjects();
  doc.Modified = true;
  result.Outcome = TBatchResult::Added;
  result.Count = static_cast<int>(positions.size());
  return result;
}

}  // namespace lumaplot
