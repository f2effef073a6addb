#include "platform/canvas/canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "platform/canvas/font_mapping.h"

namespace platform {

namespace {

// Dash patterns of one-pixel pens, in pixels: on, off, on, off...
std::span<const int> DashPattern(TPenStyle style) {
  static constexpr std::array<int, 2> kDash = {18, 6};
  static constexpr std::array<int, 2> kDot = {3, 3};
  static constexpr std::array<int, 4> kDashDot = {9, 6, 3, 6};
  static constexpr std::array<int, 6> kDashDotDot = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case psDash:
      return kDash;
    case psDot:
      return kDot;
    case psDashDot:
      return kDashDot;
    case psDashDotDot:
      return kDashDotDot;
    default:
      return {};
  }
}

bool PatternIsOn(std::span<const int> pattern, long long position) {
  if (pattern.empty()) return true;
  long long total = 0;
  for (int length : pattern) total += length;
  long long at = position % total;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (at < pattern[k]) return k % 2 == 0;
    at -= pattern[k];
  }
  return true;
}

int Saturated(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Qt's raster engine hands a fill of more than about a hundred spans to its thread pool, and
// each pixel of drawPoints is a span of its own: a one-pixel line across a window would wake
// several pool threads for a few hundred pixels, which costs far more than drawing them. Batches
// of this many points are drawn on the calling thread; the pixels are the same.
constexpr qsizetype kPointsPerBatch = 64;

void DrawPointsInBatches(QPainter& painter, const QPolygon& points) {
  for (qsizetype first = 0; first < points.size(); first += kPointsPerBatch)
    painter.drawPoints(points.constData() + first,
                       static_cast<int>(std::min(kPointsPerBatch, points.size() - first)));
}

void PreparePainter(QPainter* painter) {
  if (painter == nullptr || !painter->isActive()) return;
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setRenderHint(QPainter::TextAntialiasing, true);
}

}  // namespace

struct TCanvas::Visible {
  long long left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
};

QRegion CreateRectRgn(int x1, int y1, int x2, int y2) {
  const long long width = static_cast<long long>(x2) - x1;
  const long long height = static_cast<long long>(y2) - y1;
  if (width <= 0 || height <= 0) return QRegion();
  return QRegion(x1, y1, Saturated(width), Saturated(height));
}

TCanvas::TCanvas(QPaintDevice* device) : ownPainter_(std::make_unique<QPainter>(device)) {
  painter_ = ownPainter_.get();
  PreparePainter(painter_);
  if (device != nullptr && device->logicalDpiY() > 0) Font.PixelsPerInch = device->logicalDpiY();
}

TCanvas::TCanvas(QPainter* painter) : painter_(painter) {
  PreparePainter(painter_);
  if (Device() != nullptr && Device()->logicalDpiY() > 0)
    Font.PixelsPerInch = Device()->logicalDpiY();
}

TCanvas::~TCanvas() {
  if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
}

QPaintDevice* TCanvas::Device() const { return painter_ != nullptr ? painter_->device() : nullptr; }

TCanvas::Visible TCanvas::visibleArea() const {
  Visible v;
  if (const QPaintDevice* device = Device()) {
    v.right = device->width();
    v.bottom = device->height();
  }
  if (clip_) {
    const QRect bounds = clip_->boundingRect();
    v.left = std::max<long long>(v.left, bounds.left());
    v.top = std::max<long long>(v.top, bounds.top());
    v.right = std::min<long long>(v.right, static_cast<long long>(bounds.left()) + bounds.width());
    v.bottom =
        std::min<long long>(v.bottom, static_cast<long long>(bounds.top()) + bounds.height());
  }
  return v;
}

QFont TCanvas::currentFont() const { return ResolveFont(Font); }

QString TCanvas::shownText(const QString& text) const {
  return IsSymbolFace(Font.Name) ? SymbolToUnicode(text) : text;
}

bool TCanvas::onePixelPen() const { return Pen.Width <= 1; }

void TCanvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
  const QPoint from = penPos_;
  penPos_ = QPoint(x, y);
  if (painter_ == nullptr || Pen.Style == psClear) return;
  if (onePixelPen() && DashPattern(Pen.Style).empty() &&
      (from.x() == penPos_.x() || from.y() == penPos_.y())) {
    // A solid level or upright line is one run of pixels: filled at once, end point left out.
    const long long x0 = from.x(), y0 = from.y(), x1 = penPos_.x(), y1 = penPos_.y();
    if (x0 == x1 && y0 == y1) return;
    if (y0 == y1)
      fillClamped(x1 > x0 ? x0 : x1 + 1, y0, x1 > x0 ? x1 : x0 + 1, y0 + 1, Pen.Color);
    else
      fillClamped(x0, y1 > y0 ? y0 : y1 + 1, x0 + 1, y1 > y0 ? y1 : y0 + 1, Pen.Color);
  } else if (onePixelPen()) {
    long long stylePos = 0;
    QPolygon on, gaps;
    rasterLine(from, penPos_, stylePos, on, gaps);
    drawRasterised(on, gaps);
  } else {
    setWidePen();
    painter_->drawLine(QLineF(from, penPos_));
  }
}

void TCanvas::Polyline(std::span<const QPoint> points) {
  if (painter_ == nullptr || Pen.Style == psClear || points.size() < 2) return;
  if (onePixelPen()) {
    long long stylePos = 0;
    QPolygon on, gaps;
    for (std::size_t k = 1; k < points.size(); ++k)
      rasterLine(points[k - 1], points[k], stylePos, on, gaps);
    drawRasterised(on, gaps);
  } else {
    setWidePen();
    painter_->setBrush(Qt::NoBrush);
    QPolygonF path;
    path.reserve(static_cast<qsizetype>(points.size()));
    for (const QPoint& p : points) path << QPointF(p);
    painter_->drawPolyline(path);
  }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (painter_ == nullptr) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  const bool filled = Brush.Style() != bsClear;
  if (Pen.Style == psClear) {
    if (filled)
      fillClamped(x1, y1, static_cast<long long>(x2) - 1, static_cast<long long>(y2) - 1,
                  Brush.Color());
    return;
  }
  if (filled) fillClamped(x1, y1, x2, y2, Brush.Color());
  const int right = x2 - 1;
  const int bottom = y2 - 1;
  if (onePixelPen()) {
    const std::array<QPoint, 5> outline = {QPoint(x1, y1), QPoint(right, y1), QPoint(right, bottom),
                                           QPoint(x1, bottom), QPoint(x1, y1)};
    long long stylePos = 0;
    QPolygon on, gaps;
    for (std::size_t k = 1; k < outline.size(); ++k)
      rasterLine(outline[k - 1], outline[k], stylePos, on, gaps);
    // The closed outline of a one-pixel box has no length: its pixel is drawn alone.
    if (right == x1 && bottom == y1) on << QPoint(x1, y1);
    drawRasterised(on, gaps);
  } else {
    setWidePen();
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(QRectF(QPointF(x1, y1), QPointF(right, bottom)));
  }
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
  if (painter_ == nullptr || Brush.Style() == bsClear || x2 <= x1 || y2 <= y1) return;
  fillClamped(x1, y1, x2, y2, Brush.Color());
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (painter_ == nullptr) return;
  fillClamped(x, y, static_cast<long long>(x) + 1, static_cast<long long>(y) + 1, color);
}

void TCanvas::Polygon(std::span<const QPoint> points) {
  if (painter_ == nullptr || points.empty()) return;
  if (Pen.Style == psClear) {
    painter_->setPen(Qt::NoPen);
  } else if (onePixelPen()) {
    painter_->setPen(QPen(ToQColor(Pen.Color), 0));
  } else {
    setWidePen();
  }
  painter_->setBrush(Brush.Style() == bsClear ? QBrush(Qt::NoBrush)
                                              : QBrush(ToQColor(Brush.Color())));
  painter_->drawPolygon(points.data(), static_cast<int>(points.size()));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (painter_ == nullptr) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  const QRectF box(QPointF(x1, y1),
                   QPointF(static_cast<double>(x2) - 1, static_cast<double>(y2) - 1));
  if (Pen.Style == psClear) {
    painter_->setPen(Qt::NoPen);
  } else if (onePixelPen()) {
    QPen pen(ToQColor(Pen.Color), 0);
    pen.setCapStyle(Qt::FlatCap);
    const std::span<const int> pattern = DashPattern(Pen.Style);
    if (!pattern.empty()) pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
    painter_->setPen(pen);
    painter_->setBackgroundMode(Brush.Style() == bsClear ? Qt::TransparentMode : Qt::OpaqueMode);
    painter_->setBackground(ToQColor(Brush.Color()));
  } else {
    setWidePen();
  }
  painter_->setBrush(Brush.Style() == bsClear ? QBrush(Qt::NoBrush)
                                              : QBrush(ToQColor(Brush.Color())));
  painter_->drawEllipse(box);
  painter_->setBackgroundMode(Qt::TransparentMode);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
  if (painter_ == nullptr) return;
  const QFont font = currentFont();
  const QFontMetrics metrics(font, Device());
  const QString shown = shownText(text);
  const int width = metrics.horizontalAdvance(shown);
  if (Brush.Style() != bsClear && width > 0)
    fillClamped(x, y, static_cast<long long>(x) + width,
                static_cast<long long>(y) + metrics.height(), Brush.Color());
  painter_->setFont(font);
  painter_->setPen(QPen(ToQColor(Font.Color)));
  painter_->drawText(QPointF(x, static_cast<double>(y) + metrics.ascent()), shown);
  penPos_ = QPoint(Saturated(static_cast<long long>(x) + width), y);
}

int TCanvas::TextWidth(const QString& text) const {
  return QFontMetrics(currentFont(), Device()).horizontalAdvance(shownText(text));
}

int TCanvas::TextHeight(const QString&) const {
  return QFontMetrics(currentFont(), Device()).height();
}

QSize TCanvas::TextExtent(const QString& text) const {
  return QSize(TextWidth(text), TextHeight(text));
}

void TCanvas::SelectClipRgn(const std::optional<QRegion>& region) {
  clip_ = region;
  if (painter_ == nullptr) return;
  if (clip_) {
    painter_->setClipRegion(*clip_);
  } else {
    painter_->setClipping(false);
  }
}

void TCanvas::rasterLine(QPoint a, QPoint b, long long& stylePos, QPolygon& on,
                         QPolygon& gaps) const {
  const long long x0 = a.x(), y0 = a.y(), x1 = b.x(), y1 = b.y();
  const long long dx = x1 >= x0 ? x1 - x0 : x0 - x1;
  const long long dy = y1 >= y0 ? y1 - y0 : y0 - y1;
  const bool xMajor = dx >= dy;
  const long long steps = xMajor ? dx : dy;  // pixels drawn: the end point is left out
  if (steps == 0) return;
  const long long major0 = xMajor ? x0 : y0;
  const long long minor0 = xMajor ? y0 : x0;
  const int majorStep = (xMajor ? x1 >= x0 : y1 >= y0) ? 1 : -1;
  const int minorStep = (xMajor ? y1 >= y0 : x1 >= x0) ? 1 : -1;
  const long long minorSpan = xMajor ? dy : dx;

  const Visible v = visibleArea();
  const long long majorLo = xMajor ? v.left : v.top, majorHi = xMajor ? v.right : v.bottom;
  const long long minorLo = xMajor ? v.top : v.left, minorHi = xMajor ? v.bottom : v.right;
  // Only the steps whose major coordinate lies on the visible part are walked.
  long long first, last;  // [first, last)
  if (majorStep > 0) {
    first = std::max<long long>(0, majorLo - major0);
    last = std::min<long long>(steps, majorHi - major0);
  } else {
    first = std::max<long long>(0, major0 - majorHi + 1);
    last = std::min<long long>(steps, major0 - majorLo + 1);
  }
  const std::span<const int> pattern = DashPattern(Pen.Style);
  // Where the ideal line passes exactly halfway between two pixels, the one with the smaller
  // coordinate is lit (the upper one beside a shallow line, the left one beside a steep line),
  // whichever way the line is drawn, so a line and its reverse light the same inner pixels.
  const int tieDown = minorStep > 0 ? 1 : 0;
  // Room for every pixel at once: growing the lists pixel by pixel reallocates them many times.
  if (last > first) {
    on.reserve(on.size() + static_cast<qsizetype>(last - first));
    if (!pattern.empty()) gaps.reserve(gaps.size() + static_cast<qsizetype>(last - first));
  }
  for (long long i = first; i < last; ++i) {
    // The minor coordinate nearest the ideal line.
    const auto offset =
        static_cast<long long>((static_cast<__int128>(2) * i * minorSpan + steps - tieDown) /
                               (static_cast<__int128>(2) * steps));
    const long long minor = minor0 + minorStep * offset;
    if (minor < minorLo || minor >= minorHi) continue;
    const long long major = major0 + majorStep * i;
    const QPoint pixel = xMajor ? QPoint(static_cast<int>(major), static_cast<int>(minor))
                                : QPoint(static_cast<int>(minor), static_cast<int>(major));
    (PatternIsOn(pattern, stylePos + i) ? on : gaps) << pixel;
  }
  stylePos += steps;
}

void TCanvas::drawRasterised(const QPolygon& on, const QPolygon& gaps) {
  painter_->setBrush(Qt::NoBrush);
  if (!gaps.isEmpty() && Brush.Style() != bsClear) {
    painter_->setPen(QPen(ToQColor(Brush.Color()), 0));
    DrawPointsInBatches(*painter_, gaps);
  }
  if (!on.isEmpty()) {
    painter_->setPen(QPen(ToQColor(Pen.Color), 0));
    DrawPointsInBatches(*painter_, on);
  }
}

void TCanvas::fillClamped(long long x1, long long y1, long long x2, long long y2, TColor color) {
  const Visible v = visibleArea();
  x1 = std::max(x1, v.left);
  y1 = std::max(y1, v.top);
  x2 = std::min(x2, v.right);
  y2 = std::min(y2, v.bottom);
  if (x2 <= x1 || y2 <= y1) return;
  painter_->fillRect(QRect(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                           static_cast<int>(y2 - y1)),
                     ToQColor(color));
}

void TCanvas::setWidePen() {
  QPen pen(ToQColor(Pen.Color), Pen.Width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_->setPen(pen);
  painter_->setBackgroundMode(Qt::TransparentMode);
}

}  // namespace platform
