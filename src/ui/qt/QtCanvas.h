#pragma once
// QtCanvas: the Canvas of a page surface, painting into an image it keeps (the
// paint box's picture). Incremental drawing paints into the image and gathers the
// changed area; the widget repaints that area by copying from Image(). Full
// repaints redraw the whole image (PaintPage).
//
// The painter stays open on the image for the canvas's life, so drawing costs no
// set-up per call. Image() must therefore not be copied while the canvas draws;
// Snapshot() gives an independent copy. Drawing is not antialiased, except texts.
//
// A refresh draws the same few figures and texts thousands of times: a small filled
// figure drawn with a thin pen, and an upright text on a solid background, are each
// drawn once into a kept image and then copied pixel by pixel (the same pixels the
// painter would have set).
// The inverting pen mode inverts the image under the pen (drawing twice restores
// it). Fonts in points are taken at 96 dots per inch; a height in pixels is the
// height of the text's cell, as the model measures it.
//
// GUI thread only. Drawing outside the image is clipped; an empty size gives a
// 1 x 1 image.
#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/qt/CanvasTools.h"
#include "util/PictureLoader.h"

namespace lumaplot {

class QtCanvas : public CanvasTools {
 public:
  explicit QtCanvas(QSize size, int32_t fillColor = 0);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // A new surface of `size` in `fillColor`; the tools keep their settings.
  void Resize(QSize size, int32_t fillColor = 0);
  QSize Size() const { return image_.size(); }
  const QImage& Image() const { return image_; }
  QImage Snapshot() const { return image_.copy(); }

  // The area drawn since the last call, and forgets it.
  QRect TakeDirtyRect();

  // A picture made by QtPictureLoader, top-left corner at (x, y), in its own size.
  // Other pictures are ignored.
  void DrawPicture(int32_t x, int32_t y, const Picture& picture);

  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void Polygon(std::span<const TPoint> points) override;
  void Polyline(std::span<const TPoint> points) override;
  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void FillRect(const TRect& rect) override;
  void TextOut(int32_t x, int32_t y, std::string_view text) override;
  int32_t TextWidth(std::string_view text) override;
  int32_t TextHeight(std::string_view text) override;
  void SetPixel(int32_t x, int32_t y, int32_t color) override;
  void DrawHandMark(int32_t x, int32_t y) override;

 private:
  struct FontEntry;
  struct TextRun;

  void BeginPainting(int32_t fillColor);
  void ApplyPen();
  void ApplyBrush();
  FontEntry& CurrentFont();
  TextRun& Run(std::string_view text);
  QImage RenderOpaque(const TextRun& run, QSize size) const;
  // Draws a small filled figure from the kept images; false when it is not one.
  bool DrawKeptFigure(std::string& key, const QRect& bounds,
                      const std::function<void(QPainter&)>& draw);
  bool KeepsFigures() const;
  void CopyOpaque(const QImage& pixels, QPoint at);
  void FillCell(const QRect& cell, QRgb color);

  // A kept figure: its set pixels, row by row, as runs into one array.
  struct KeptRun {
    int16_t X;
    int16_t Y;
    int16_t Length;
    uint32_t First;  // index of the run's first pixel in Pixels
  };
  struct KeptFigure {
    std::vector<KeptRun> Runs;
    std::vector<QRgb> Pixels;
  };
  static KeptFigure KeptFigureOf(const QImage& pixels);
  void CopyFigure(const KeptFigure& figure, QPoint at);
  void MarkDirty(const QRect& rect);
  void MarkDirtyStroke(const QRect& bounds);
  void StrokeOnly();

  QImage image_;
  std::unique_ptr<QPainter> painter_;
  QRect dirty_;

  TPoint position_;

  std::vector<std::unique_ptr<FontEntry>> fonts_;  // the fonts used lately, newest last
  FontEntry* font_ = nullptr;
  // The last text looked up, which drawing it usually asks for again at once.
  FontEntry* lastRunFont_ = nullptr;
  std::string lastRunText_;
  TextRun* lastRun_ = nullptr;
  std::unordered_map<std::string, KeptFigure> figures_;  // by shape, size, pen and brush
};

}  // namespace lumaplot
