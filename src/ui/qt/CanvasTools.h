#pragma once
// CanvasTools: the pen, brush and font of the two Qt canvases (QtCanvas for the page
// surface, PainterCanvas for a printed page), as the drawing code sets them one
// property at a time. A canvas hands them to its painter only when it draws: the
// stale flags say what changed since, and the canvas clears a flag when it has
// applied that tool (or sets it again when it lent its painter another pen).
//
// Pens one pixel wide are cosmetic hairlines with flat ends; wider pens have round
// ends and joins. Colours are the program's 0x00BBGGRR values; the high byte is
// ignored. GUI thread only.
#include <QPen>
#include <QPoint>
#include <QVarLengthArray>

#include <span>

#include "model/Canvas.h"

namespace lumaplot {

QVarLengthArray<QPoint, 16> ToQPoints(std::span<const TPoint> points);

class CanvasTools : public Canvas {
 public:
  void SetPenColor(int32_t color) final;
  void SetPenWidth(int32_t width) final;
  void SetPenStyle(TPenStyle style) final;
  void SetPenMode(TPenMode mode) final;
  void SetBrushColor(int32_t color) final;
  void SetBrushStyle(TBrushStyle style) final;
  void SetFont(const FontSpec& font) final;
  void SetFontHeight(int32_t pixels) final;
  void SetFontStyle(int32_t style) final;
  void SetFontColor(int32_t color) final;

 protected:
  // The pen as set; Qt::NoPen for the clear style.
  QPen Pen() const;
  // The brush as set; Qt::NoBrush for the clear style.
  QBrush Brush() const;

  QRgb penColor_ = 0;
  int32_t penWidth_ = 1;
  TPenStyle penStyle_ = TPenStyle::Solid;
  TPenMode penMode_ = TPenMode::Copy;
  QRgb brushColor_ = 0xFFFFFFFF;
  TBrushStyle brushStyle_ = TBrushStyle::Solid;
  bool penStale_ = true;
  bool brushStale_ = true;

  FontSpec fontSpec_;
  int32_t fontPixels_ = 0;  // cell height in pixels; 0: by the point size
  int32_t fontStyle_ = 0;
  QRgb fontColor_ = 0xFF000000;
  bool fontStale_ = true;
};

}  // namespace lumaplot
