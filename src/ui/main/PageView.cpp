/*
 * Implements the paint box and the scroll area that holds it. TPageBox owns the surface image and
 * the overlay: its paint event copies the surface through OnPaint, which TPageView points at
 * Paint, and then XORs the overlay over the result on screen only. TPageView decides when the
 * surface is repainted from the document through stale_. ShowDocument, RepaintPage, a surface
 * resize, and marks left outside the last refresh area set it; Paint clears it unless the view is
 * frozen. PageLayout computes the box size, and ApplyLayout applies it on every resize and page
 * change.
 */
#include "ui/main/PageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include "model/LightPresentation.h"
#include "model/ObjectDrawing.h"
#include "model/PageReach.h"
#include "ui/qt/ColorConvert.h"
#include "ui/qt/PagePainter.h"
#include "util/SystemColor.h"

namespace lumaplot {

// The surface starts at 1x1; resizeEvent brings it to the widget's size.
TPageBox::TPageBox(QWidget* parent) : QWidget(parent), surface_(QSize(1, 1)) {
  setObjectName("ScrBox");
  // Every pixel comes from the surface; nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPageBox::ShowDrawn() {
  // TakeDirtyRect also clears the surface's record, so each drawn area is shown once.
  const QRect drawn = surface_.TakeDirtyRect();
  if (!drawn.isEmpty()) update(drawn);
}

void TPageBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (OnPaint) OnPaint(painter, event->rect());
  // The overlay is drawn with the same painter after the surface copy, so the surface never holds
  // it.
  if (HasOverlay()) PaintOverlay(painter);
}

void TPageBox::SetOverlayBand(const QRect& band) {
  TOverlay overlay;
  overlay.What = TOverlay::Band;
  overlay.Rect = band;
  ChangeOverlay(overlay);
}

void TPageBox::SetOverlayLine(QPoint from, QPoint to) {
  TOverlay overlay;
  overlay.What = TOverlay::Line;
  overlay.From = from;
  overlay.To = to;
  ChangeOverlay(overlay);
}

void TPageBox::ClearOverlay() { ChangeOverlay({}); }

void TPageBox::ChangeOverlay(const TOverlay& overlay) {
  // The union of the old and new areas repaints the old figure's pixels without it and the new
  // figure's pixels with it.
  const QRegion area = OverlayArea(overlay_) | OverlayArea(overlay);
  overlay_ = overlay;
  if (!area.isEmpty()) update(area);
}

namespace {

// The band's outline as four strips that never overlap, so that inverting them
// inverts every pixel of the outline exactly once.
QList<QRect> BandStrips(const QRect& band) {
  // The band may be given reversed, so min and max order it. Right and bottom are exclusive: a
  // band from (10, 10) to (13, 12) covers columns 10 to 12 and rows 10 to 11, which gives a top
  // strip and a bottom strip and no side strips.
  const int left = std::min(band.left(), band.right());
  const int right = std::max(band.left(), band.right()) - 1;  // last column
  const int top = std::min(band.top(), band.bottom());
  const int bottom = std::max(band.top(), band.bottom()) - 1;  // last row
  QList<QRect> strips;
  // A band with zero width or height has no outline and no overlay.
  if (right < left || bottom < top) return strips;
  strips << QRect(QPoint(left, top), QPoint(right, top));
  if (bottom > top) strips << QRect(QPoint(left, bottom), QPoint(right, bottom));
  // Side strips exist only when rows lie between the top and bottom rows. A one-column band gets
  // one side strip, because XORing a pixel twice would cancel it.
  if (bottom - top > 1) {
    strips << QRect(QPoint(left, top + 1), QPoint(left, bottom - 1));
    if (right > left) strips << QRect(QPoint(right, top + 1), QPoint(right, bottom - 1));
  }
  return strips;
}

}  // namespace

QRegion TPageBox::OverlayArea(const TOverlay& overlay) const {
  QRegion area;
  if (overlay.What == TOverlay::Band) {
    for (const QRect& strip : BandStrips(overlay.Rect)) area += strip;
  } else if (overlay.What == TOverlay::Line) {
    // The line's bounding box is widened by one pixel on every side to cover the pixels at the
    // line's ends.
    area += QRect(overlay.From, overlay.To).normalized().adjusted(-1, -1, 1, 1);
  }
  return area;
}

void TPageBox::PaintOverlay(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing, false);
  // XOR with white inverts each pixel, and inverting twice restores it; this is why the strips
  // must not overlap.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  if (overlay_.What == TOverlay::Band) {
    for (const QRect& strip : BandStrips(overlay_.Rect)) painter.fillRect(strip, Qt::white);
  } else {
    // Width 0 gives a one-pixel cosmetic pen.
    painter.setPen(QPen(Qt::white, 0));
    painter.drawLine(overlay_.From, overlay_.To);
  }
}

void TPageBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (surface_.Size() == size()) return;
  // expandedTo keeps the surface at least 1x1 for a zero-size widget.
  surface_.Resize(size().expandedTo(QSize(1, 1)));
  // A new surface has nothing worth showing, so its dirty area is dropped; OnSurfaceResized marks
  // the page stale so the next paint redraws it.
  surface_.TakeDirtyRect();
  if (OnSurfaceResized) OnSurfaceResized();
}

TPageLayout PageLayout(QSize page, QSize viewport, int scrollBarExtent) {
  // Only a page strictly smaller in both directions is centred. One of equal width takes the
  // scrolling path.
  if (page.width() < viewport.width() && page.height() < viewport.height()) {
    return {page, true};
  }
  // A scroll bar in one direction narrows the view in the other, which may need a
  // scroll bar in turn.
  bool horizontal = page.width() > viewport.width();
  bool vertical = page.height() > viewport.height();
  // Two passes let each bar switch the other on. For a 500x400 viewport, an extent of 16 and a
  // 490x420 page: vertical is on, and then 490 > 484 switches horizontal on. The view becomes
  // 484x384 and the box 490x420.
  for (int i = 0; i < 2; ++i) {
    if (horizontal) vertical = vertical || page.height() > viewport.height() - scrollBarExtent;
    if (vertical) horizontal = horizontal || page.width() > viewport.width() - scrollBarExtent;
  }
  const QSize view(viewport.width() - (vertical ? scrollBarExtent : 0),
                   viewport.height() - (horizontal ? scrollBarExtent : 0));
  // expandedTo makes the box fill the view in any direction where the page is smaller, so page (0,
  // 0) stays the box's top-left corner.
  return {page.expandedTo(view), false};
}

TPageView::TPageView(QWidget* parent) : QScrollArea(parent), box_(new TPageBox) {
  setObjectName("ScrollBox");
  setFrameShape(QFrame::NoFrame);
  // The box keeps the size that ApplyLayout gives it; AlignCenter moves it only while it is
  // smaller than the view.
  setWidgetResizable(false);
  setAlignment(Qt::AlignCenter);
  setWidget(box_);
  horizontalScrollBar()->setSingleStep(kScrollStep);
  verticalScrollBar()->setSingleStep(kScrollStep);
  horizontalScrollBar()->setTracking(true);
  verticalScrollBar()->setTracking(true);
  box_->OnPaint = [this](QPainter& painter, const QRect& area) { Paint(painter, area); };
  box_->OnSurfaceResized = [this] { stale_ = true; };
  ApplyLayout();
}

void TPageView::ShowDocument(TStageData* doc) {
  doc_ = doc;
  QSize page;
  if (doc) {
    // Objects beyond the page (a page made smaller under them) stay within reach.
    const TPoint reach = ObjectsReach(*doc, PresentationSettings());
    // Each side is clamped to the range 1 to kMaxSurfaceSide.
    page = QSize(std::clamp(std::max(doc->ScrWidth, reach.X), 1, kMaxSurfaceSide),
                 std::clamp(std::max(doc->ScrHeight, reach.Y), 1, kMaxSurfaceSide));
  }
  SetPageSize(page);
  stale_ = true;
  ApplyViewColour(doc ? ToQColor(ColorToRgb(doc->BgColor)) : QColor(Qt::black));
  box_->update();
}

void TPageView::ApplyViewColour(const QColor& colour) {
  QWidget* area = viewport();
  // An unchanged colour is left alone, so the palette is not reset.
  if (area->palette().color(QPalette::Window) == colour) return;
  QPalette palette = area->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Base, colour);
  area->setPalette(palette);
  area->setAutoFillBackground(true);
}

void TPageView::Paint(QPainter& painter, const QRect& area) {
  if (!doc_) {
    // Without a document the box shows the system work-space colour.
    painter.fillRect(area, ToQColor(ColorToRgb(kSystemColorFlag | kSysColorAppWorkspace)));
    return;
  }
  QtCanvas& surface = box_->Surface();
  // If marked lights were left undrawn and this paint reaches outside the area last refreshed, the
  // whole page is repainted so those lights appear.
  if (marksWaiting_ && !drawnArea_.contains(area)) stale_ = true;
  // While frozen, the surface is shown as it is and stale_ stays set, so the repaint happens at
  // the first paint after unfreezing.
  if (stale_ && !frozen_) {
    PaintPage(*doc_, surface, PresentationSettings());
    // The full repaint is copied to the screen here, so its dirty area is dropped to keep
    // ShowDrawn from requesting it again.
    surface.TakeDirtyRect();
    stale_ = false;
    marksWaiting_ = false;
    ++pagePaints_;
  }
  painter.drawImage(area.topLeft(), surface.Image(), area);
}

void TPageView::DrawMarkedInView() {
  // At rest nothing was marked since every object was drawn.
  if (!doc_ || doc_->DrawnAtMarks == DrawMarks()) return;
  const QRect shown = box_->visibleRegion().boundingRect();
  // Skips the work when the visible area is unchanged and no marks came since the last refresh,
  // because the result would be the same.
  if (marksWaiting_ && shown == drawnArea_ && DrawMarks() == drawnAtMarks_) return;
  // TRect's right and bottom are one past the last pixel: a view 300 pixels wide starting at 0
  // gives right 300.
  const TRect area{shown.left(), shown.top(), shown.left() + shown.width(),
                   shown.top() + shown.height()};
  // DrawMarkedWithin reports whether marked lights outside the area were left undrawn; Paint
  // checks this later.
  marksWaiting_ = DrawMarkedWithin(*doc_, area, PresentationSettings());
  drawnArea_ = shown;
  drawnAtMarks_ = DrawMarks();
  box_->ShowDrawn();
}

void TPageView::RepaintPage() {
  stale_ = true;
  box_->update();
}

void TPageView::SetPageSize(QSize page) {
  page_ = page;
  ApplyLayout();
}

void TPageView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  ApplyLayout();
}

void TPageView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  QScrollBar* bar = verticalScrollBar();
  if (delta != 0 && bar->isVisible()) {
    // Any nonzero delta moves exactly one step, however far the wheel turned.
    bar->setValue(bar->value() + (delta > 0 ? -kScrollStep : kScrollStep));
  }
  // Accepted even when nothing scrolled, and the base handler is not called, so a horizontal wheel
  // does nothing.
  event->accept();
}

void TPageView::ApplyLayout() {
  // maximumViewportSize is the viewport without scroll bars, which is what PageLayout expects.
  const QSize viewport = maximumViewportSize();
  // With no page, the box simply fills the view.
  if (page_.isEmpty()) {
    box_->resize(viewport);
    return;
  }
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  box_->resize(PageLayout(page_, viewport, extent).BoxSize);
}

}  // namespace lumaplot
