/*
 * Holds a canvas's pen, brush and font settings and turns them into a QPen and QBrush; each setter
 * of a painter tool raises that tool's stale flag. ToQPoints copies the program's points into Qt
 * points, holding up to sixteen without a heap allocation.
 */
#include "ui/qt/CanvasTools.h"

#include <algorithm>

#include "ui/qt/ColorConvert.h"

namespace lumaplot {

QVarLengthArray<QPoint, 16> ToQPoints(std::span<const TPoint> points) {
  QVarLengthArray<QPoint, 16> out;
  out.reserve(static_cast<qsizetype>(points.size()));
  for (const TPoint& p : points) out.append(QPoint(p.X, p.Y));
  return out;
}

void CanvasTools::SetPenColor(int32_t color) {
  penColor_ = RgbOf(color);
  penStale_ = true;
}
void CanvasTools::SetPenWidth(int32_t width) {
  // Widths below one are raised to one, which Pen turns into a hairline.
  penWidth_ = std::max(1, width);
  penStale_ = true;
}
void CanvasTools::SetPenStyle(TPenStyle style) {
  penStyle_ = style;
  penStale_ = true;
}
void CanvasTools::SetPenMode(TPenMode mode) {
  penMode_ = mode;
  penStale_ = true;
}
void CanvasTools::SetBrushColor(int32_t color) {
  brushColor_ = RgbOf(color);
  brushStale_ = true;
}
void CanvasTools::SetBrushStyle(TBrushStyle style) {
  brushStyle_ = style;
  brushStale_ = true;
}

void CanvasTools::SetFont(const FontSpec& font) {
  fontSpec_ = font;
  // A new face resets the pixel height to zero, so it is sized by its points until SetFontHeight
  // is called again, and takes the face's own style bits.
  fontPixels_ = 0;
  fontStyle_ = font.Style;
  fontStale_ = true;
}
void CanvasTools::SetFontHeight(int32_t pixels) {
  fontPixels_ = std::max(0, pixels);
  fontStale_ = true;
}
void CanvasTools::SetFontStyle(int32_t style) {
  fontStyle_ = style;
  fontStale_ = true;
}
void CanvasTools::SetFontColor(int32_t color) { fontColor_ = RgbOf(color); }

QPen CanvasTools::Pen() const {
  if (penStyle_ == TPenStyle::Clear) return QPen(Qt::NoPen);
  const bool hairline = penWidth_ <= 1;
  // A width of 0 gives Qt's cosmetic pen, one device pixel wide at any scale.
  QPen pen(QColor::fromRgb(penColor_), hairline ? 0 : penWidth_);
  pen.setCapStyle(hairline ? Qt::FlatCap : Qt::RoundCap);
  pen.setJoinStyle(hairline ? Qt::MiterJoin : Qt::RoundJoin);
  if (penStyle_ == TPenStyle::Dot) pen.setStyle(Qt::DotLine);
  if (penStyle_ == TPenStyle::DashDot) pen.setStyle(Qt::DashDotLine);
  return pen;
}

QBrush CanvasTools::Brush() const {
  if (brushStyle_ == TBrushStyle::Clear) return QBrush(Qt::NoBrush);
  return QBrush(QColor::fromRgb(brushColor_));
}

}  // namespace lumaplot
