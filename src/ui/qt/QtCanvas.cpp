#include "ui/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QStaticText>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ui/qt/ColorConvert.h"
#include "ui/qt/FontConvert.h"
#include "ui/qt/QtPictureLoader.h"

// Resources of a static library are registered by hand, outside any namespace.
static void InitLumaplotResources() { Q_INIT_RESOURCE(resources); }

namespace lumaplot {
namespace {

constexpr double kScreenDpi = 96.0;

const QImage& HandMarkImage() {
  static const QImage image = [] {
    InitLumaplotResources();
    QImage loaded(":/cursors/hand_mark.png");
    return loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }();
  return image;
}

QRect BoundsOf(const QVarLengthArray<QPoint, 16>& points) {
  if (points.isEmpty()) return {};
  int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
  for (const QPoint& p : points) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

int PixelsOfPoints(int32_t points) {
  return std::max(1, static_cast<int>(std::lround(points * kScreenDpi / 72.0)));
}

QFont MakeFont(const FontSpec& fontSpec, int32_t pixels, int32_t style) {
  QFont font = FaceOf(fontSpec, style);
  if (pixels > 0) {
    // A height in pixels is the whole cell, ascent and descent together.
    font.setPixelSize(pixels);
    const int cell = QFontMetrics(font).height();
    if (cell > pixels) font.setPixelSize(std::max(1, pixels * pixels / cell));
  } else {
    font.setPixelSize(PixelsOfPoints(fontSpec.Size));
  }
  return font;
}

// A text of at most 7 bytes as one number: its length and its bytes.
constexpr size_t kShortText = 7;
uint64_t ShortKey(std::string_view text) {
  uint64_t key = text.size();
  std::memcpy(reinterpret_cast<char*>(&key) + 1, text.data(), text.size());
  return key;
}

// Looks texts up by their UTF-8 bytes without making a string of them first.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Figures larger than this are drawn each time; the kept ones are what a refresh
// draws over and over (light bodies).
constexpr int kMaxKeptFigureSide = 96;
constexpr size_t kFiguresKept = 4096;

// Figure keys are kept short (a light's circle fits a string's own buffer):
// coordinates of a figure no larger than kMaxKeptFigureSide fit 16 bits.
void AppendBytes(std::string& key, uint16_t value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}
void AppendColor(std::string& key, QRgb color) {
  const char rgb[] = {static_cast<char>(qRed(color)), static_cast<char>(qGreen(color)),
                      static_cast<char>(qBlue(color))};
  key.append(rgb, sizeof rgb);
}

}  // namespace

// A text laid out once in one font: its glyphs ready to draw and its width. The
// same short texts (levels, channel names) come back on every refresh, and laying
// them out costs far more than drawing them.
struct QtCanvas::TextRun {
  QStaticText Static;
  int Width = 0;
  // The text drawn once on an opaque background, with the colours it was drawn in:
  // a level or channel text keeps its colours from one refresh to the next, and
  // copying its pixels is many times cheaper than drawing the glyphs again.
  QImage Opaque;
  QRgb OpaqueText = 0;
  QRgb OpaqueBack = 0;
};

// Fonts are built once and kept: the level and channel fonts take turns for every
// light, and building a font and its metrics costs more than drawing the text.
struct QtCanvas::FontEntry {
  FontEntry(const FontSpec& fontSpec, int32_t pixels, int32_t style)
      : Description(fontSpec),
        Pixels(pixels),
        Style(style),
        Font(MakeFont(fontSpec, pixels, style)),
        Metrics(Font),
        Height(Metrics.height()) {}

  bool Matches(const FontSpec& fontSpec, int32_t pixels, int32_t style) const {
    return Pixels == pixels && Style == style && Description == fontSpec;
  }

  FontSpec Description;
  int32_t Pixels;
  int32_t Style;
  QFont Font;
  QFontMetrics Metrics;
  int Height;  // asked for every text; the metrics would look the font engine up each time
  // Level and channel texts are a few bytes: those are found by a number made of
  // their bytes, the rest by their text.
  std::unordered_map<uint64_t, TextRun> ShortRuns;
  std::unordered_map<std::string, TextRun, TextHash, std::equal_to<>> Runs;

  size_t RunCount() const { return ShortRuns.size() + Runs.size(); }
};

QtCanvas::QtCanvas(QSize size, int32_t fillColor) { Resize(size, fillColor); }

QtCanvas::~QtCanvas() = default;

void QtCanvas::Resize(QSize size, int32_t fillColor) {
  painter_.reset();
  image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  BeginPainting(fillColor);
}

void QtCanvas::BeginPainting(int32_t fillColor) {
  image_.fill(RgbOf(fillColor));
  painter_ = std::make_unique<QPainter>(&image_);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  penStale_ = brushStale_ = fontStale_ = true;
  font_ = nullptr;  // the new painter has no font of ours yet
  dirty_ = image_.rect();
}

QRect QtCanvas::TakeDirtyRect() {
  const QRect taken = dirty_.intersected(image_.rect());
  dirty_ = QRect();
  return taken;
}

void QtCanvas::MarkDirty(const QRect& rect) { dirty_ |= rect; }

void QtCanvas::MarkDirtyStroke(const QRect& bounds) {
  const int margin = penWidth_ / 2 + 2;
  MarkDirty(bounds.adjusted(-margin, -margin, margin, margin));
}

void QtCanvas::ApplyPen() {
  if (!penStale_) return;
  penStale_ = false;
  painter_->setCompositionMode(penMode_ == TPenMode::Invert ? QPainter::RasterOp_NotDestination
                                                            : QPainter::CompositionMode_SourceOver);
  painter_->setPen(Pen());
}

void QtCanvas::ApplyBrush() {
  if (!brushStale_) return;
  brushStale_ = false;
  painter_->setBrush(Brush());
}

void QtCanvas::StrokeOnly() {
  painter_->setBrush(Qt::NoBrush);
  brushStale_ = true;
}

QtCanvas::FontEntry& QtCanvas::CurrentFont() {
  if (!fontStale_) return *font_;
  fontStale_ = false;
  // The level and channel fonts take turns: the one in use is most often asked again.
  FontEntry* found = font_ && font_->Matches(fontSpec_, fontPixels_, fontStyle_) ? font_ : nullptr;
  for (const auto& entry : fonts_) {
    if (found) break;
    if (entry->Matches(fontSpec_, fontPixels_, fontStyle_)) found = entry.get();
  }
  if (found == nullptr) {
    constexpr size_t kFontsKept = 16;
    if (fonts_.size() >= kFontsKept) {
      if (lastRunFont_ == fonts_.front().get()) lastRun_ = nullptr;
      fonts_.erase(fonts_.begin());
    }
    fonts_.push_back(std::make_unique<FontEntry>(fontSpec_, fontPixels_, fontStyle_));
    found = fonts_.back().get();
  }
  if (found != font_) {
    font_ = found;
    painter_->setFont(font_->Font);
  }
  return *font_;
}

QtCanvas::TextRun& QtCanvas::Run(std::string_view text) {
  FontEntry& font = CurrentFont();
  if (lastRun_ != nullptr && lastRunFont_ == &font && lastRunText_ == text) return *lastRun_;
  TextRun* run = nullptr;
  const bool isShort = text.size() <= kShortText;
  if (isShort) {
    const auto found = font.ShortRuns.find(ShortKey(text));
    if (found != font.ShortRuns.end()) run = &found->second;
  } else {
    const auto found = font.Runs.find(text);
    if (found != font.Runs.end()) run = &found->second;
  }
  if (run == nullptr) {
    // Far more texts than a plot shows at once means they are not coming back.
    constexpr size_t kRunsKept = 8192;
    if (font.RunCount() >= kRunsKept) {
      font.ShortRuns.clear();
      font.Runs.clear();
    }
    run = isShort ? &font.ShortRuns[ShortKey(text)] : &font.Runs[std::string(text)];
    const QString key = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    run->Static = QStaticText(key);
    run->Width = font.Metrics.horizontalAdvance(key);
    run->Static.setTextFormat(Qt::PlainText);
    run->Static.prepare(QTransform(), font.Font);
  }
  lastRunFont_ = &font;
  lastRunText_.assign(text);
  lastRun_ = run;
  return *run;
}

void QtCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int x = std::min(left, right);
  const int y = std::min(top, bottom);
  const int width = std::max(left, right) - x;
  const int height = std::max(top, bottom) - y;
  if (width < 1 || height < 1) return;
  // The integer rectangle of drawEllipse reaches one pixel past its width, so the
  // outline ends on the last pixel before the right and bottom edges.
  const QRect inner(x, y, width - 1, height - 1);
  std::string key = "E";
  AppendBytes(key, static_cast<uint16_t>(width));
  AppendBytes(key, static_cast<uint16_t>(height));
  const QRect bounds = inner.adjusted(-2, -2, 2, 2);
  const QRect shape(2, 2, width - 1, height - 1);
  if (!DrawKeptFigure(key, bounds, [&shape](QPainter& p) { p.drawEllipse(shape); })) {
    ApplyPen();
    ApplyBrush();
    painter_->drawEllipse(inner);
  }
  MarkDirtyStroke(inner);
}

void QtCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  const auto q = ToQPoints(points);
  const QRect bounds = BoundsOf(q).adjusted(-2, -2, 2, 2);
  std::string key = "P";
  QVarLengthArray<QPoint, 16> shape;
  for (const QPoint& p : q) {
    shape.append(p - bounds.topLeft());
    AppendBytes(key, static_cast<uint16_t>(shape.back().x()));
    AppendBytes(key, static_cast<uint16_t>(shape.back().y()));
  }
  const auto draw = [&shape](QPainter& p) {
    p.drawPolygon(shape.constData(), static_cast<int>(shape.size()), Qt::WindingFill);
  };
  if (!DrawKeptFigure(key, bounds, draw)) {
    ApplyPen();
    ApplyBrush();
    painter_->drawPolygon(q.constData(), static_cast<int>(q.size()), Qt::WindingFill);
  }
  MarkDirtyStroke(BoundsOf(q));
}

bool QtCanvas::KeepsFigures() const {
  return penMode_ == TPenMode::Copy && penWidth_ <= 1 &&
         (penStyle_ == TPenStyle::Solid || penStyle_ == TPenStyle::Clear);
}

// The figure is drawn once into a transparent image by the same painter calls
// (without antialiasing every pixel is either set or not); what is kept are its set
// pixels as runs along the rows, copied whole. `key` holds the figure's shape; the pen
// and brush are added here.
bool QtCanvas::DrawKeptFigure(std::string& key, const QRect& bounds,
                              const std::function<void(QPainter&)>& draw) {
  // A figure that reaches past the surface is drawn by the painter, whose clipping
  // sets the pixels at the edge a little differently.
  if (!KeepsFigures() || bounds.width() > kMaxKeptFigureSide ||
      bounds.height() > kMaxKeptFigureSide || !image_.rect().contains(bounds)) {
    return false;
  }
  key += static_cast<char>((penStyle_ == TPenStyle::Clear ? 1 : 0) |
                           (brushStyle_ == TBrushStyle::Clear ? 2 : 0));
  AppendColor(key, penColor_);
  AppendColor(key, brushColor_);
  auto found = figures_.find(key);
  if (found == figures_.end()) {
    if (figures_.size() >= kFiguresKept) figures_.clear();
    ApplyPen();
    ApplyBrush();
    QImage pixels(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    {
      QPainter painter(&pixels);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setPen(painter_->pen());
      painter.setBrush(painter_->brush());
      draw(painter);
    }
    found = figures_.emplace(std::move(key), KeptFigureOf(pixels)).first;
  }
  CopyFigure(found->second, bounds.topLeft());
  return true;
}

QtCanvas::KeptFigure QtCanvas::KeptFigureOf(const QImage& pixels) {
  KeptFigure figure;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width();) {
      if (qAlpha(row[x]) == 0) {
        ++x;
        continue;
      }
      KeptRun run{static_cast<int16_t>(x), static_cast<int16_t>(y), 0,
                  static_cast<uint32_t>(figure.Pixels.size())};
      for (; x < pixels.width() && qAlpha(row[x]) != 0; ++x) {
        figure.Pixels.push_back(row[x] | 0xFF000000u);
        ++run.Length;
      }
      figure.Runs.push_back(run);
    }
  }
  return figure;
}

// The figure lies inside the surface (DrawKeptFigure sees to that).
void QtCanvas::CopyFigure(const KeptFigure& figure, QPoint at) {
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (const KeptRun& run : figure.Runs) {
    std::memcpy(reinterpret_cast<QRgb*>(bits + (at.y() + run.Y) * stride) + at.x() + run.X,
                figure.Pixels.data() + run.First, static_cast<size_t>(run.Length) * sizeof(QRgb));
  }
}

void QtCanvas::CopyOpaque(const QImage& pixels, QPoint at) {
  const QRect target = QRect(at, pixels.size()).intersected(image_.rect());
  if (target.isEmpty()) return;
  const size_t bytes = static_cast<size_t>(target.width()) * sizeof(QRgb);
  uchar* to = image_.bits() + static_cast<qsizetype>(target.top()) * image_.bytesPerLine() +
              static_cast<qsizetype>(target.left()) * sizeof(QRgb);
  const uchar* from = pixels.constBits() +
                      static_cast<qsizetype>(target.top() - at.y()) * pixels.bytesPerLine() +
                      static_cast<qsizetype>(target.left() - at.x()) * sizeof(QRgb);
  const qsizetype toStride = image_.bytesPerLine();
  const qsizetype fromStride = pixels.bytesPerLine();
  for (int y = target.top(); y <= target.bottom(); ++y) {
    std::memcpy(to, from, bytes);
    to += toStride;
    from += fromStride;
  }
}

void QtCanvas::Polyline(std::span<const TPoint> points) {
  if (points.empty()) return;
  ApplyPen();
  const auto q = ToQPoints(points);
  painter_->drawPolyline(q.constData(), static_cast<int>(q.size()));
  MarkDirtyStroke(BoundsOf(q));
}

void QtCanvas::MoveTo(int32_t x, int32_t y) { position_ = {x, y}; }

void QtCanvas::LineTo(int32_t x, int32_t y) {
  ApplyPen();
  const QPoint from(position_.X, position_.Y);
  const QPoint to(x, y);
  painter_->drawLine(from, to);
  MarkDirtyStroke(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                        QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))));
  position_ = {x, y};
}

void QtCanvas::FillRect(const TRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  const QRect area(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
  if (penMode_ == TPenMode::Invert) {
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    penStale_ = true;
  }
  painter_->fillRect(area, QColor::fromRgb(brushColor_));
  MarkDirty(area);
}

void QtCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
  if (text.empty()) return;
  TextRun& run = Run(text);
  const QRect cell(x, y, run.Width, font_->Height);
  // Upright text on a solid background stays inside its cell, so its pixels can be
  // drawn once and copied; italic glyphs lean out of the cell and are drawn each time.
  if (brushStyle_ == TBrushStyle::Solid && (fontStyle_ & kFontItalic) == 0) {
    // Erasing writes the text in the background's own colour: that is the cell
    // filled, and the text's kept pixels stay those of its drawing.
    if (fontColor_ == brushColor_) {
      FillCell(cell, brushColor_);
      return;
    }
    if (run.Opaque.isNull() || run.OpaqueText != fontColor_ || run.OpaqueBack != brushColor_) {
      run.Opaque = RenderOpaque(run, cell.size());
      run.OpaqueText = fontColor_;
      run.OpaqueBack = brushColor_;
    }
    CopyOpaque(run.Opaque, cell.topLeft());
    MarkDirty(cell);
    return;
  }
  penStale_ = true;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (brushStyle_ == TBrushStyle::Solid) painter_->fillRect(cell, QColor::fromRgb(brushColor_));
  painter_->setPen(QColor::fromRgb(fontColor_));
  painter_->drawStaticText(x, y, run.Static);
  // Italic and overhanging glyphs can reach a little past the measured cell.
  MarkDirty(cell.adjusted(-2, 0, cell.height() / 2, 0));
}

void QtCanvas::FillCell(const QRect& cell, QRgb color) {
  const QRect target = cell.intersected(image_.rect());
  for (int y = target.top(); y <= target.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(row + target.left(), row + target.right() + 1, color);
  }
  MarkDirty(cell);
}

QImage QtCanvas::RenderOpaque(const TextRun& run, QSize size) const {
  QImage pixels(size.expandedTo(QSize(1, 1)), image_.format());
  pixels.fill(QColor::fromRgb(brushColor_));
  QPainter painter(&pixels);
  painter.setFont(font_->Font);
  painter.setPen(QColor::fromRgb(fontColor_));
  painter.drawStaticText(0, 0, run.Static);
  return pixels;
}

int32_t QtCanvas::TextWidth(std::string_view text) { return Run(text).Width; }

int32_t QtCanvas::TextHeight(std::string_view) { return CurrentFont().Height; }

void QtCanvas::SetPixel(int32_t x, int32_t y, int32_t color) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = RgbOf(color);
  MarkDirty(QRect(x, y, 1, 1));
}

void QtCanvas::DrawHandMark(int32_t x, int32_t y) {
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  penStale_ = true;
  painter_->drawImage(QRect(x, y, kHandMarkSize, kHandMarkSize), HandMarkImage());
  MarkDirty(QRect(x, y, kHandMarkSize, kHandMarkSize));
}

void QtCanvas::DrawPicture(int32_t x, int32_t y, const Picture& picture) {
  const auto* qt = dynamic_cast<const QtPicture*>(&picture);
  if (qt == nullptr || qt->Image().isNull()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  penStale_ = true;
  painter_->drawImage(QPoint(x, y), qt->Image());
  MarkDirty(QRect(QPoint(x, y), qt->Image().size()));
}

}  // namespace lumaplot
