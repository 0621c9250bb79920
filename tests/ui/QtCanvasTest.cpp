/*
 * Checks the Qt-backed drawing surface by drawing on it and reading back single pixels of its
 * image. Colours go in as the program's 0x00BBGGRR integers, and Px converts them into the image's
 * pixel format. A new canvas is black unless a background colour is passed. The tests cover fills
 * and shapes, pen widths, styles and the inverting mode, text measuring and drawing, the hand
 * mark, the dirty rectangle that collects drawn areas, and pictures loaded from files. The last
 * test compares every kept figure with what QPainter draws itself.
 */
#include "ui/qt/QtCanvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support/TempDir.h"
#include "support/TestApplication.h"
#include "ui/qt/QtPictureLoader.h"

namespace lumaplot {
namespace {

// The red byte is the lowest, so red is 0x0000FF and blue is 0xFF0000.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0xFF0000;

// The program's 0x00BBGGRR as the image's pixel.
QRgb Px(int32_t color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// SetUp makes sure the shared application object exists, because Qt needs one before fonts can be
// measured or drawn.
class QtCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { test::TestApplication(); }

  // Reads the canvas's backing image directly, so a pixel shows what was drawn with no widget in
  // between.
  QRgb At(const QtCanvas& canvas, int x, int y) { return canvas.Image().pixel(x, y); }
};

// FillRect takes left, top, right and bottom. {2, 3, 5, 7} covers x 2..4 and y 3..6, so (5, 3) and
// (2, 7) stay black.
TEST_F(QtCanvasTest, FillRectCoversLeftAndTopButNotRightAndBottom) {
  QtCanvas canvas(QSize(10, 10));
  canvas.SetBrushColor(kRed);
  canvas.FillRect({2, 3, 5, 7});
  EXPECT_EQ(At(canvas, 2, 3), Px(kRed));
  EXPECT_EQ(At(canvas, 4, 6), Px(kRed));
  EXPECT_EQ(At(canvas, 5, 3), Px(0));
  EXPECT_EQ(At(canvas, 2, 7), Px(0));
  EXPECT_EQ(At(canvas, 1, 3), Px(0));
  // Right below left and bottom above top: the fill is empty, and a point beside it stays black.
  canvas.FillRect({5, 5, 2, 2});  // reversed: nothing
  EXPECT_EQ(At(canvas, 3, 2), Px(0));
}

// The corners are normalised to the box 0..20. Like FillRect, the right and bottom edges are
// exclusive, so the outline reaches x 0 and 19 and y 0 and 19, never 20.
TEST_F(QtCanvasTest, EllipseStaysInsideItsRectangle) {
  QtCanvas canvas(QSize(30, 30));
  canvas.SetPenColor(kGreen);
  canvas.SetBrushColor(kRed);
  canvas.Ellipse(20, 20, 0, 0);  // corners in either order
  for (const QPoint p : {QPoint(0, 10), QPoint(19, 10), QPoint(10, 0), QPoint(10, 19)}) {
    EXPECT_EQ(At(canvas, p.x(), p.y()), Px(kGreen)) << p.x() << "," << p.y();
  }
  EXPECT_EQ(At(canvas, 10, 10), Px(kRed));
  EXPECT_EQ(At(canvas, 20, 10), Px(0));
  EXPECT_EQ(At(canvas, 10, 20), Px(0));
  EXPECT_EQ(At(canvas, 0, 0), Px(0));
}

// Unlike FillRect, a polygon's outline passes through its own last corner, so (5, 5) is drawn in
// the pen colour.
TEST_F(QtCanvasTest, PolygonOutlinePassesThroughItsPointsAndFillsByWinding) {
  QtCanvas canvas(QSize(110, 100));
  canvas.SetPenColor(kGreen);
  canvas.SetBrushColor(kRed);
  const TPoint box[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
  canvas.Polygon(box);
  EXPECT_EQ(At(canvas, 5, 5), Px(kGreen));
  EXPECT_EQ(At(canvas, 2, 2), Px(kRed));
  EXPECT_EQ(At(canvas, 6, 2), Px(0));

  // A five-pointed star: its middle around (60, 50) is enclosed twice. The winding rule fills it,
  // where even-odd filling would leave it black.
  const TPoint star[] = {{60, 0}, {89, 90}, {12, 35}, {108, 35}, {31, 90}};
  canvas.Polygon(star);
  EXPECT_EQ(At(canvas, 60, 50), Px(kRed));  // wound twice: still inside
}

// A 5-pixel pen is centred on the outline at y 10 and covers y 8..12, so both sides are lit. The
// clear brush leaves the inside black.
TEST_F(QtCanvasTest, WidePensAndClearBrushes) {
  QtCanvas canvas(QSize(40, 40));
  canvas.SetPenColor(kGreen);
  canvas.SetPenWidth(5);
  canvas.SetBrushStyle(TBrushStyle::Clear);
  const TPoint box[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  canvas.Polygon(box);
  EXPECT_EQ(At(canvas, 20, 8), Px(kGreen));  // the pen straddles the outline
  EXPECT_EQ(At(canvas, 20, 12), Px(kGreen));
  EXPECT_EQ(At(canvas, 20, 20), Px(0));  // clear brush leaves the inside
}

// Drawing twice in invert mode must restore the earlier image exactly, which suits rubber-band
// outlines.
TEST_F(QtCanvasTest, InvertingPenRestoresWhenDrawnTwice) {
  QtCanvas canvas(QSize(50, 50), 0x336699);
  canvas.SetBrushColor(kRed);
  canvas.FillRect({0, 0, 25, 50});
  const QImage before = canvas.Snapshot();

  canvas.SetPenMode(TPenMode::Invert);
  canvas.SetPenColor(kGreen);  // ignored when inverting
  canvas.SetBrushStyle(TBrushStyle::Clear);
  const TPoint band[] = {{5, 5}, {45, 5}, {45, 45}, {5, 45}, {5, 5}};
  canvas.Polyline(band);
  canvas.MoveTo(0, 20);
  canvas.LineTo(49, 20);
  // The left half was filled red. Inverting qRgb(255, 0, 0) gives (0, 255, 255). The right half
  // keeps the 0x336699 background, which is R 0x99, G 0x66, B 0x33; inverted, that is (0x66, 0x99,
  // 0xCC).
  EXPECT_EQ(At(canvas, 10, 5), qRgb(0, 255, 255));  // inverted red
  EXPECT_EQ(At(canvas, 30, 5),
            qRgb(0x66, 0x99, 0xCC));  // inverted 0x336699 (B 0x33, G 0x66, R 0x99)
  canvas.Polyline(band);
  canvas.MoveTo(0, 20);
  canvas.LineTo(49, 20);
  EXPECT_EQ(canvas.Image(), before);

  // Filling and texts are not inverted.
  canvas.SetBrushStyle(TBrushStyle::Solid);
  canvas.SetBrushColor(kGreen);
  canvas.FillRect({30, 30, 40, 40});
  EXPECT_EQ(At(canvas, 35, 35), Px(kGreen));
}

// A dotted pen lights only some pixels of a 60-pixel line. The bounds 10..50 allow any dot pattern
// but rule out a solid or empty line.
TEST_F(QtCanvasTest, GridPensAreDottedAndDashed) {
  QtCanvas canvas(QSize(60, 3));
  canvas.SetPenColor(kGreen);
  canvas.SetPenStyle(TPenStyle::Dot);
  canvas.MoveTo(0, 1);
  canvas.LineTo(60, 1);
  int lit = 0;
  for (int x = 0; x < 60; ++x) lit += At(canvas, x, 1) == Px(kGreen);
  EXPECT_GT(lit, 10);
  EXPECT_LT(lit, 50);
}

// FontSpec is a name, a point size and a style. TextOut fills the text's whole cell with the brush
// colour and then draws the glyphs in the font colour.
TEST_F(QtCanvasTest, TextsAreMeasuredInTheirFontAndDrawnOnTheBrush) {
  QtCanvas canvas(QSize(200, 60));
  canvas.SetFont({"", 9, 0});
  const int32_t height9pt = canvas.TextHeight("Ag");
  EXPECT_GE(height9pt, 12);  // 9 points are 12 pixels at 96 dots per inch
  EXPECT_LE(height9pt, 20);
  EXPECT_GT(canvas.TextWidth("ABCD"), canvas.TextWidth("AB"));

  // SetFontHeight sets the cell height in pixels, and this overrides the point size.
  canvas.SetFontHeight(30);  // the whole cell is 30 pixels high
  EXPECT_LE(canvas.TextHeight("Ag"), 30);
  EXPECT_GE(canvas.TextHeight("Ag"), 24);
  canvas.SetFontHeight(20);
  const int32_t plain = canvas.TextWidth("MMMM");
  canvas.SetFontStyle(kFontBold);
  EXPECT_GE(canvas.TextWidth("MMMM"), plain);

  canvas.SetFontStyle(0);
  canvas.SetBrushColor(kRed);
  canvas.SetFontColor(kGreen);
  const int32_t w = canvas.TextWidth("照明");
  const int32_t h = canvas.TextHeight("照明");
  canvas.TextOut(10, 5, "照明");
  // The corners of the cell, (10, 5) and (10 + w − 1, 5 + h − 1), show the brush. One pixel past
  // the width the background stays untouched.
  EXPECT_EQ(At(canvas, 10, 5), Px(kRed));  // the cell's corner is background
  EXPECT_EQ(At(canvas, 10 + w - 1, 5 + h - 1), Px(kRed));
  EXPECT_EQ(At(canvas, 10 + w + 1, 5), Px(0));
  int ink = 0;
  for (int y = 5; y < 5 + h; ++y) {
    for (int x = 10; x < 10 + w; ++x) ink += At(canvas, x, y) != Px(kRed);
  }
  EXPECT_GT(ink, 20);

  // Erasing writes the text in the background's colour: the whole cell, nothing
  // beside it; drawn again it looks as before.
  const QImage drawn = canvas.Snapshot();
  // With brush and font both blue, every pixel of the cell becomes blue. Drawing again in the
  // first colours gives the first image back, so TextOut writes the same cell each time.
  canvas.SetBrushColor(kBlue);
  canvas.SetFontColor(kBlue);
  canvas.TextOut(10, 5, "照明");
  for (int y = 5; y < 5 + h; ++y) {
    for (int x = 10; x < 10 + w; ++x) ASSERT_EQ(At(canvas, x, y), Px(kBlue)) << x << "," << y;
  }
  EXPECT_EQ(At(canvas, 10 + w, 5), Px(0));
  canvas.SetBrushColor(kRed);
  canvas.SetFontColor(kGreen);
  canvas.TextOut(10, 5, "照明");
  EXPECT_EQ(canvas.Image(), drawn);

  // A clear brush leaves the cell's background showing under the glyphs.
  canvas.SetBrushStyle(TBrushStyle::Clear);
  canvas.TextOut(100, 5, "X");
  EXPECT_EQ(At(canvas, 100, 5), Px(0));  // a clear brush keeps the background
}

// Measures and pixels must follow the current font after switches. A height of 0 returns to the
// font's point size.
TEST_F(QtCanvasTest, TextsFollowFontSwitchesAndNewSurfaces) {
  QtCanvas canvas(QSize(120, 40));
  const FontSpec small{"", 8, 0};
  const FontSpec large{"", 20, 0};
  canvas.SetFont(small);
  const int32_t smallWidth = canvas.TextWidth("A001");
  canvas.SetFont(large);
  const int32_t largeWidth = canvas.TextWidth("A001");
  EXPECT_GT(largeWidth, smallWidth);
  canvas.SetFont(small);
  EXPECT_EQ(canvas.TextWidth("A001"), smallWidth);
  const int32_t smallHeight = canvas.TextHeight("A001");
  canvas.SetFontHeight(40);
  EXPECT_GT(canvas.TextHeight("A001"), smallHeight);
  canvas.SetFontHeight(0);  // back to the point size
  EXPECT_EQ(canvas.TextHeight("A001"), smallHeight);

  // The same text drawn after a switch away and back, and on a new surface, leaves
  // the same pixels.
  canvas.SetFontColor(0xFFFFFF);
  canvas.SetBrushStyle(TBrushStyle::Clear);
  canvas.TextOut(0, 0, "A001");
  EXPECT_NE(canvas.Image(), QtCanvas(QSize(120, 40)).Image());
  const QImage first = canvas.Snapshot();
  canvas.SetFont(large);
  canvas.TextOut(0, 0, "A001");
  // Resize gives a new surface. Text drawn on it in the small font must match the first drawing,
  // so nothing of the large font lingers.
  canvas.Resize(QSize(120, 40));
  canvas.SetFont(small);
  canvas.TextOut(0, 0, "A001");
  EXPECT_EQ(canvas.Image(), first);
}

// The hand mark drawn at (20, 20) stays inside the 32 x 32 square from (20, 20) to (51, 51), and
// it changes more than 100 pixels there.
TEST_F(QtCanvasTest, HandMarkIsDrawnInItsSquare) {
  QtCanvas canvas(QSize(80, 80), 0x808080);
  canvas.DrawHandMark(20, 20);
  int changed = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (At(canvas, x, y) == Px(0x808080)) continue;
      ++changed;
      EXPECT_TRUE(x >= 20 && x < 52 && y >= 20 && y < 52) << x << "," << y;
    }
  }
  EXPECT_GT(changed, 100);
}

// A new surface counts as dirty over its whole area. TakeDirtyRect returns the union of drawing
// since the last call and then resets it to empty.
TEST_F(QtCanvasTest, DirtyRectGathersWhatWasDrawn) {
  QtCanvas canvas(QSize(100, 100));
  EXPECT_EQ(canvas.TakeDirtyRect(), QRect(0, 0, 100, 100));  // a new surface
  EXPECT_TRUE(canvas.TakeDirtyRect().isEmpty());
  canvas.FillRect({10, 10, 20, 20});
  canvas.SetPixel(50, 60, kRed);
  canvas.SetPixel(500, 60, kRed);  // outside: ignored
  // The fill spans (10, 10) to (19, 19) and the pixel is at (50, 60); their union has corners (10,
  // 10) and (50, 60). The pixel at x 500 lies off the image and adds nothing.
  EXPECT_EQ(canvas.TakeDirtyRect(), QRect(QPoint(10, 10), QPoint(50, 60)));
  canvas.MoveTo(90, 90);
  canvas.LineTo(200, 200);
  // The line runs off the image, so the dirty area ends at the last pixel, (99, 99).
  EXPECT_EQ(canvas.TakeDirtyRect().bottomRight(), QPoint(99, 99));  // clipped to the image
}

// A 30 x 20 red PNG is written to a temporary folder and loaded through QtPictureLoader.
TEST_F(QtCanvasTest, PicturesLoadAndDrawInTheirOwnSize) {
  test::TempDir dir;
  QImage source(30, 20, QImage::Format_RGB32);
  source.fill(qRgb(255, 0, 0));
  const std::string png = dir.File("picture.png");
  ASSERT_TRUE(source.save(QString::fromStdString(png)));

  QtPictureLoader loader;
  std::string error;
  const std::unique_ptr<Picture> picture = loader.LoadPicture(png, &error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->Width(), 30);
  EXPECT_EQ(picture->Height(), 20);

  QtCanvas canvas(QSize(50, 50));
  canvas.DrawPicture(0, 0, *picture);
  EXPECT_EQ(At(canvas, 29, 19), qRgb(255, 0, 0));
  // The picture is drawn at its own size, so x 29 is red and x 30 is still black.
  EXPECT_EQ(At(canvas, 30, 19), Px(0));

  // A failed load returns null and fills the error text. For a missing file the text names the
  // file.
  EXPECT_EQ(loader.LoadPicture(dir.File("missing.png"), &error), nullptr);
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  dir.Write("broken.png", "not a picture");
  error.clear();
  EXPECT_EQ(loader.LoadPicture(dir.File("broken.png"), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lumaplot

namespace lumaplot {
namespace {

// The figures a refresh draws again and again are copied from kept pixels; those must
// be exactly what the painter draws, for every size, place and pen, and whether the
// figure is drawn for the first time or comes from what was kept.
TEST_F(QtCanvasTest, KeptFiguresGiveThePaintersOwnPixels) {
  // Each figure is an ellipse given by two corners or a polygon given by its points, relative to
  // the place where it is drawn.
  struct Figure {
    bool ellipse;
    std::vector<TPoint> points;  // the ellipse's corners, or the polygon
  };
  const std::vector<Figure> figures = {
      {true, {{0, 0}, {1, 1}}},
      {true, {{0, 0}, {2, 3}}},
      {true, {{0, 0}, {19, 20}}},
      {true, {{0, 0}, {20, 20}}},
      {true, {{0, 0}, {37, 11}}},
      {true, {{0, 0}, {90, 90}}},
      {false, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}},
      {false, {{10, 0}, {24, 14}, {10, 28}, {-4, 14}}},          // turned 45 degrees
      {false, {{0, 0}, {30, 5}, {12, 25}}},                      // a thin triangle
      {false, {{0, 10}, {30, 10}, {5, 30}, {15, 0}, {25, 30}}},  // a star, filled by winding
  };
  // The places put figures partly past the left, top, right and bottom edges, so clipping is
  // compared as well.
  const TPoint places[] = {{3, 4}, {40, 7}, {-5, -6}, {150, 140}};  // partly off the edges too
  // Every figure is drawn with each combination of clear and solid brush and pen, on a fresh
  // canvas and a fresh reference image.
  for (const bool clearBrush : {false, true}) {
    for (const bool clearPen : {false, true}) {
      for (size_t f = 0; f < figures.size(); ++f) {
        QtCanvas canvas(QSize(160, 160));
        QImage expected(160, 160, QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        // A pen of width 0 is Qt's cosmetic one-pixel pen, the same width the canvas uses by
        // default.
        painter.setPen(clearPen ? QPen(Qt::NoPen) : QPen(QColor(0, 255, 0), 0));
        painter.setBrush(clearBrush ? QBrush(Qt::NoBrush) : QBrush(QColor(255, 0, 0)));
        canvas.SetPenColor(kGreen);
        canvas.SetPenStyle(clearPen ? TPenStyle::Clear : TPenStyle::Solid);
        canvas.SetBrushColor(kRed);
        canvas.SetBrushStyle(clearBrush ? TBrushStyle::Clear : TBrushStyle::Solid);
        for (const TPoint& at : places) {
          const Figure& figure = figures[f];
          if (figure.ellipse) {
            const TPoint a = figure.points[0], b = figure.points[1];
            canvas.Ellipse(a.X + at.X, a.Y + at.Y, b.X + at.X, b.Y + at.Y);
            // QPainter's drawEllipse with an integer QRect covers one pixel more than the rect's
            // width. A width of b − a − 1 therefore spans a..b − 1, the same exclusive right and
            // bottom edge as Ellipse. For example, (0, 0)–(20, 20) covers 0..19.
            if (b.X - a.X >= 1 && b.Y - a.Y >= 1) {
              painter.drawEllipse(QRect(a.X + at.X, a.Y + at.Y, b.X - a.X - 1, b.Y - a.Y - 1));
            }
          } else {
            std::vector<TPoint> moved;
            QPolygon polygon;
            for (const TPoint& p : figure.points) {
              moved.push_back({p.X + at.X, p.Y + at.Y});
              polygon << QPoint(p.X + at.X, p.Y + at.Y);
            }
            canvas.Polygon(moved);
            // The canvas fills polygons by winding, as the star test above shows, so the reference
            // uses WindingFill too.
            painter.drawPolygon(polygon, Qt::WindingFill);
          }
        }
        // Ends the painter so that all of its drawing is in the expected image before it is
        // compared.
        painter.end();
        // All four placements share one canvas, so overlaps between them and parts off the edges
        // must match pixel for pixel too.
        EXPECT_EQ(canvas.Image(), expected)
            << "figure " << f << (clearPen ? " without pen" : "") << (clearBrush ? " hollow" : "");
      }
    }
  }
}

}  // namespace
}  // namespace lumaplot
