/*
 * Draws the program's figures, texts and pictures through a borrowed QPainter. Pen and brush reach
 * the painter only just before a figure that uses them, and only when their stale flag is set.
 * Fonts are built for each new face, height and style combination and kept in a short list, so
 * alternating fonts are not rebuilt for every text.
 */
#include "ui/qt/PainterCanvas.h"

#include <QImage>

#include <algorithm>
#include <cmath>

#include "ui/qt/ColorConvert.h"
#include "ui/qt/FontConvert.h"
#include "ui/qt/QtPictureLoader.h"
#include "ui/qt/Resources.h"

namespace lumaplot {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

PainterCanvas::~PainterCanvas() = default;

void PainterCanvas::ApplyPen() {
  if (!penStale_) return;
  penStale_ = false;
  painter_.setPen(Pen());
}

void PainterCanvas::ApplyBrush() {
  if (!brushStale_) return;
  brushStale_ = false;
  painter_.setBrush(Brush());
}

// The font is found or made when it is used: the drawing code sets face, height and
// style one after the other, and only the last combination counts.
const PainterCanvas::Font& PainterCanvas::CurrentFont() {
  if (!fontStale_) return *font_;
  fontStale_ = false;
  Font* found = nullptr;
  for (const auto& entry : fonts_) {
    if (entry->Pixels == fontPixels_ && entry->Style == fontStyle_ &&
        entry->Description == fontSpec_) {
      found = entry.get();
    }
  }
  if (found == nullptr) {
    constexpr size_t kFontsKept = 16;
    // At sixteen fonts the oldest is dropped first; font_ may then point at the erased entry, but
    // found is the new entry, so font_ is always replaced below.
    if (fonts_.size() >= kFontsKept) fonts_.erase(fonts_.begin());
    fonts_.push_back(std::make_unique<Font>(MakeFont()));
    found = fonts_.back().get();
  }
  if (found != font_) {
    font_ = found;
    painter_.setFont(font_->Face);
  }
  return *font_;
}

PainterCanvas::Font PainterCanvas::MakeFont() const {
  QPaintDevice* device = painter_.device();
  QFont face = FaceOf(fontSpec_, fontStyle_);
  if (fontPixels_ > 0) {
    // A height in pixels is the whole cell, ascent and descent together.
    face.setPixelSize(fontPixels_);
    const double cell = QFontMetricsF(face, device).height();
    // If the cell comes out taller than asked, the pixel size shrinks by the ratio: asking 20
    // pixels and getting a 25 pixel cell gives 20 * 20 / 25 = 16 pixels.
    if (cell > fontPixels_) {
      face.setPixelSize(std::max(1, static_cast<int>(fontPixels_ * fontPixels_ / cell)));
    }
  } else {
    // Sizes below one point are raised to one; the metrics are taken against the painter's device,
    // at its resolution.
    face.setPointSizeF(std::max(1, fontSpec_.Size));
  }
  return Font{fontSpec_, fontPixels_, fontStyle_, face, QFontMetricsF(face, device)};
}

void PainterCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int x = std::min(left, right);
  const int y = std::min(top, bottom);
  const int width = std::max(left, right) - x;
  const int height = std::max(top, bottom) - y;
  // Corners may come in either order; an ellipse of zero width or height draws nothing.
  if (width < 1 || height < 1) return;
  ApplyPen();
  ApplyBrush();
  // As on the screen: the outline ends on the last pixel before the right and
  // bottom edges.
  painter_.drawEllipse(QRect(x, y, width - 1, height - 1));
}

void PainterCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  ApplyPen();
  ApplyBrush();
  const auto q = ToQPoints(points);
  painter_.drawPolygon(q.constData(), static_cast<int>(q.size()), Qt::WindingFill);
}

void PainterCanvas::Polyline(std::span<const TPoint> points) {
  if (points.empty()) return;
  ApplyPen();
  const auto q = ToQPoints(points);
  painter_.drawPolyline(q.constData(), static_cast<int>(q.size()));
}

void PainterCanvas::MoveTo(int32_t x, int32_t y) { position_ = {x, y}; }

void PainterCanvas::LineTo(int32_t x, int32_t y) {
  ApplyPen();
  painter_.drawLine(QPoint(position_.X, position_.Y), QPoint(x, y));
  position_ = {x, y};
}

void PainterCanvas::FillRect(const TRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  // Fills with the brush colour directly, whatever the brush style, and leaves the pen alone; the
  // right and bottom edges are excluded, so (0, 0, 10, 5) covers 10 by 5 pixels.
  painter_.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                    QColor::fromRgb(brushColor_));
}

void PainterCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
  if (text.empty()) return;
  const Font& font = CurrentFont();
  const QString string = ToQString(text);
  // A solid brush paints an opaque box behind the text, as wide as its advance and as tall as the
  // font's cell.
  if (brushStyle_ == TBrushStyle::Solid) {
    painter_.fillRect(QRectF(x, y, font.Metrics.horizontalAdvance(string), font.Metrics.height()),
                      QColor::fromRgb(brushColor_));
  }
  painter_.setPen(QColor::fromRgb(fontColor_));
  // The painter's pen now holds the text colour, so the next figure must hand it the canvas pen
  // again.
  penStale_ = true;
  // The text position is the top of the cell, while drawText takes the baseline, hence the ascent.
  painter_.drawText(QPointF(x, y + font.Metrics.ascent()), string);
}

int32_t PainterCanvas::TextWidth(std::string_view text) {
  return static_cast<int32_t>(
      std::lround(CurrentFont().Metrics.horizontalAdvance(ToQString(text))));
}

int32_t PainterCanvas::TextHeight(std::string_view) {
  return static_cast<int32_t>(std::lround(CurrentFont().Metrics.height()));
}

void PainterCanvas::SetPixel(int32_t x, int32_t y, int32_t color) {
  painter_.fillRect(QRect(x, y, 1, 1), QColor::fromRgb(RgbOf(color)));
}

void PainterCanvas::DrawHandMark(int32_t x, int32_t y) {
  // The mark image is loaded once, on first use, after the resources are registered, and shared by
  // every canvas.
  static const QImage image = [] {
    InitResources();
    return QImage(":/cursors/hand_mark.png");
  }();
  painter_.drawImage(QRect(x, y, kHandMarkSize, kHandMarkSize), image);
}

void PainterCanvas::DrawPicture(const TRect& rect, const Picture& picture) {
  const auto* qt = dynamic_cast<const QtPicture*>(&picture);
  if (qt == nullptr || qt->Image().isNull() || rect.IsEmpty()) return;
  painter_.drawImage(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top),
                     qt->Image());
}

}  // namespace lumaplot
