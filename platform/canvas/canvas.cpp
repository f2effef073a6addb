#include "platform/canvas/canvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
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

// The pixels of a one-pixel line from a to b, b left out, that lie within the bounds
// [left, right) x [top, bottom): pixel(i, x, y) for each, i counting the steps from a. Each
// step along the major axis lights the minor coordinate nearest the ideal line; where the line
// passes exactly halfway between two pixels, the one with the smaller coordinate (the upper one
// beside a shallow line, the left one beside a steep line), whichever way the line is drawn, so
// a line and its reverse light the same inner pixels. Only the steps whose major coordinate
// lies within the bounds are walked.
template <class Pixel>
void WalkLine(QPoint a, QPoint b, long long left, long long top, long long right, long long bottom,
              Pixel&& pixel) {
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
  const long long majorLo = xMajor ? left : top, majorHi = xMajor ? right : bottom;
  const long long minorLo = xMajor ? top : left, minorHi = xMajor ? bottom : right;
  long long first, last;  // [first, last)
  if (majorStep > 0) {
    first = std::max<long long>(0, majorLo - major0);
    last = std::min<long long>(steps, majorHi - major0);
  } else {
    first = std::max<long long>(0, major0 - majorHi + 1);
    last = std::min<long long>(steps, major0 - majorLo + 1);
  }
  if (last <= first) return;
  const int tieDown = minorStep > 0 ? 1 : 0;
  // The minor offset of step i is (2 i minorSpan + steps - tieDown) div (2 steps): computed once
  // for the first step, then carried from step to step (it grows by at most one a step).
  const long long denominator = 2 * steps;
  const __int128 start = static_cast<__int128>(2) * first * minorSpan + steps - tieDown;
  long long offset = static_cast<long long>(start / denominator);
  long long remainder = static_cast<long long>(start % denominator);
  for (long long i = first; i < last; ++i) {
    const long long minor = minor0 + minorStep * offset;
    if (minor >= minorLo && minor < minorHi) {
      const long long major = major0 + majorStep * i;
      if (xMajor)
        pixel(i, major, minor);
      else
        pixel(i, minor, major);
    }
    remainder += 2 * minorSpan;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
  }
}

QRgb PixelValue(TColor color) { return qRgb(RedOf(color), GreenOf(color), BlueOf(color)); }


// The pixels of each row of a rounded box, first row y1: [debut, fin) columns. The outline
// runs through the centres of the box's outer pixels; each corner is a quarter of an ellipse
// w by h (at most as large as the box) whose centre is rx = w / 2, ry = h / 2 inside them, and
// a pixel belongs to the box when its centre lies on or inside the outline.
struct TRangee {
  long long debut = 0;
  long long fin = 0;
  bool contient(long long x) const { return x >= debut && x < fin; }
};

std::vector<TRangee> RangeesArrondies(int x1, int y1, int x2, int y2, int w, int h) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  std::vector<TRangee> rangees;
  const long long largeur = static_cast<long long>(x2) - x1;
  const long long hauteur = static_cast<long long>(y2) - y1;
  if (largeur <= 0 || hauteur <= 0 || hauteur > (1LL << 24)) return rangees;
  const double rx = std::min(std::abs(static_cast<double>(w)) / 2, static_cast<double>(largeur - 1) / 2);
  const double ry = std::min(std::abs(static_cast<double>(h)) / 2, static_cast<double>(hauteur - 1) / 2);
  rangees.resize(static_cast<std::size_t>(hauteur));
  for (long long j = 0; j < hauteur; ++j) {
    const double y = static_cast<double>(j);
    const double dy = std::max({0.0, ry - y, y - (static_cast<double>(hauteur - 1) - ry)});
    double retrait = 0;
    if (dy > 0 && ry > 0) retrait = rx - rx * std::sqrt(std::max(0.0, 1 - (dy / ry) * (dy / ry)));
    const auto coupe = static_cast<long long>(std::ceil(retrait - 1e-9));
    TRangee& r = rangees[static_cast<std::size_t>(j)];
    r.debut = x1 + coupe;
    r.fin = std::max(r.debut, x2 - coupe);
  }
  return rangees;
}

}  // namespace

void TDirectPixels::FillColumn(long long x, long long y1, long long y2, TColor color) const {
  if (x < area.left() || x > area.right()) return;
  y1 = std::max<long long>(y1, area.top());
  y2 = std::min<long long>(y2, static_cast<long long>(area.bottom()) + 1);
  if (y2 <= y1) return;
  const QRgb value = PixelValue(color);
  uchar* p = bits + y1 * bytesPerLine + x * static_cast<long long>(sizeof(QRgb));
  for (long long y = y1; y < y2; ++y, p += bytesPerLine) *reinterpret_cast<QRgb*>(p) = value;
}

void TDirectPixels::SetPixel(long long x, long long y, TColor color) const {
  if (!area.contains(static_cast<int>(std::clamp<long long>(x, INT_MIN, INT_MAX)),
                     static_cast<int>(std::clamp<long long>(y, INT_MIN, INT_MAX))))
    return;
  reinterpret_cast<QRgb*>(bits + y * bytesPerLine)[x] = PixelValue(color);
}

struct TCanvas::Visible {
  long long left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
};

QRegion CreateRectRgn(int x1, int y1, int x2, int y2) {
  const long long width = static_cast<long long>(x2) - x1;
  const long long height = static_cast<long long>(y2) - y1;
  if (width <= 0 || height <= 0) return QRegion();
  return QRegion(x1, y1, Saturated(width), Saturated(height));
}

QRegion CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h) {
  const std::vector<TRangee> rangees = RangeesArrondies(x1, y1, x2, y2, w, h);
  const int haut = std::min(y1, y2);
  QRegion region;
  for (std::size_t j = 0; j < rangees.size(); ++j) {
    const TRangee& r = rangees[j];
    if (r.fin > r.debut)
      region += QRect(Saturated(r.debut), Saturated(haut + static_cast<long long>(j)), Saturated(r.fin - r.debut), 1);
  }
  return region;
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

namespace {

// The fonts resolved so far, each with its metrics and the widths of the texts measured in it,
// by what it was resolved from (the fields ResolveFont reads) and the resolution of the devices
// it is measured on, kept by the thread for the process's life. The program's windows draw their
// texts in few fonts, each drawing on a canvas of its own (every face of every button, the
// scope's screen at every frame): resolved again on each canvas, a font was looked up in the
// font database anew, and each measure shaped the text anew (under the sanitizers the shaping
// was a fifth of a running sweep's time). Each font keeps at most kTextesMesures widths; values
// that change at every frame fill it, and it starts again.
constexpr qsizetype kTextesMesures = 4096;

struct FontOnDevice {
  QFont font;
  QFontMetrics metrics;
  QHash<QString, int> widths;
};

FontOnDevice& FontResolvedOnDevice(const TFont& f, const QPaintDevice* device) {
  using Key = std::tuple<QString, int, int, int, int, int>;
  thread_local std::map<Key, std::unique_ptr<FontOnDevice>> fonts;
  const std::pair<int, int> resolution =
      device != nullptr ? std::pair{device->logicalDpiX(), device->logicalDpiY()} : std::pair{0, 0};
  const int style = (f.Style.Bold ? 1 : 0) | (f.Style.Italic ? 2 : 0) | (f.Style.Underline ? 4 : 0) |
                    (f.Style.StrikeOut ? 8 : 0);
  std::unique_ptr<FontOnDevice>& entry =
      fonts[Key{f.Name, f.Height, style, static_cast<int>(f.Quality), resolution.first, resolution.second}];
  if (!entry) {
    QFont font = ResolveFont(f);
    QFontMetrics metrics(font, device);
    entry = std::make_unique<FontOnDevice>(FontOnDevice{std::move(font), metrics, {}});
  }
  return *entry;
}

}  // namespace

struct TCanvas::ResolvedFont {
  // What the font was resolved from: the fields ResolveFont reads, and the device measured on.
  QString name;
  int height;
  TFontStyles style;
  TFontQuality quality;
  const QPaintDevice* device;
  const QFont& font;
  const QFontMetrics& metrics;
  QHash<QString, int>* largeurs;  // the widths measured in this font

  bool resolves(const TFont& f, const QPaintDevice* d) const {
    return height == f.Height && style == f.Style && quality == f.Quality && device == d &&
           name == f.Name;
  }

  // The text's width in this font, as QFontMetrics::horizontalAdvance gives it.
  int width(const QString& text) const {
    if (const auto it = largeurs->constFind(text); it != largeurs->constEnd()) return it.value();
    if (largeurs->size() >= kTextesMesures) largeurs->clear();
    const int w = metrics.horizontalAdvance(text);
    largeurs->insert(text, w);
    return w;
  }
};

const TCanvas::ResolvedFont& TCanvas::resolvedFont() const {
  QPaintDevice* const device = Device();
  if (!resolvedFont_ || !resolvedFont_->resolves(Font, device)) {
    FontOnDevice& resolved = FontResolvedOnDevice(Font, device);
    resolvedFont_ = std::make_unique<ResolvedFont>(ResolvedFont{Font.Name, Font.Height, Font.Style, Font.Quality,
                                                                device, resolved.font, resolved.metrics,
                                                                &resolved.widths});
  }
  return *resolvedFont_;
}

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
  if (onePixelPen() && DashPattern(Pen.Style).empty()) {
    if (const std::optional<TDirectPixels> pixels = DirectPixels()) {
      polylineDirect(points, *pixels);
      return;
    }
  }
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

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int w, int h) {
  if (painter_ == nullptr) return;
  if (!onePixelPen() && Pen.Style != psClear) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    setWidePen();
    painter_->setBrush(Brush.Style() == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Brush.Color())));
    painter_->drawRoundedRect(QRectF(QPointF(x1, y1), QPointF(x2 - 1, y2 - 1)), std::abs(w) / 2.0,
                              std::abs(h) / 2.0);
    return;
  }
  const std::vector<TRangee> rangees = RangeesArrondies(x1, y1, x2, y2, w, h);
  const long long haut = std::min(y1, y2);
  const long long n = static_cast<long long>(rangees.size());
  auto rangee = [&](long long j) { return j < 0 || j >= n ? TRangee{} : rangees[static_cast<std::size_t>(j)]; };
  QPolygon contour;
  for (long long j = 0; j < n; ++j) {
    const TRangee r = rangee(j);
    const TRangee dessus = rangee(j - 1);
    const TRangee dessous = rangee(j + 1);
    if (Brush.Style() != bsClear && r.fin - r.debut > 2)
      fillClamped(r.debut + 1, haut + j, r.fin - 1, haut + j + 1, Brush.Color());
    if (Pen.Style == psClear) continue;
    for (long long x = r.debut; x < r.fin; ++x) {
      const bool bord = x == r.debut || x == r.fin - 1 || !dessus.contient(x) || !dessous.contient(x);
      if (bord) contour << QPoint(Saturated(x), Saturated(haut + j));
    }
  }
  if (Pen.Style == psClear) return;
  // Only the visible pixels are written.
  const Visible v = visibleArea();
  QPolygon visibles;
  for (const QPoint& p : contour)
    if (p.x() >= v.left && p.x() < v.right && p.y() >= v.top && p.y() < v.bottom) visibles << p;
  drawRasterised(visibles, QPolygon());
}

void TCanvas::CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect) {
  if (painter_ == nullptr || dest.isEmpty() || sourceRect.isEmpty() || source.isNull()) return;
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_->drawImage(dest, source, sourceRect);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
  if (painter_ == nullptr) return;
  const ResolvedFont& resolved = resolvedFont();
  const QFont& font = resolved.font;
  const QFontMetrics& metrics = resolved.metrics;
  const QString shown = shownText(text);
  const int width = resolved.width(shown);
  if (Brush.Style() != bsClear && width > 0)
    fillClamped(x, y, static_cast<long long>(x) + width,
                static_cast<long long>(y) + metrics.height(), Brush.Color());
  painter_->setFont(font);
  painter_->setPen(QPen(ToQColor(Font.Color)));
  painter_->drawText(QPointF(x, static_cast<double>(y) + metrics.ascent()), shown);
  if (BoitesTextes != nullptr && width > 0) BoitesTextes->push_back(QRect(x, y, width, metrics.height()));
  penPos_ = QPoint(Saturated(static_cast<long long>(x) + width), y);
}

int TCanvas::TextWidth(const QString& text) const {
  return resolvedFont().width(shownText(text));
}

int TCanvas::TextHeight(const QString&) const {
  return resolvedFont().metrics.height();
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
  const Visible v = visibleArea();
  const std::span<const int> pattern = DashPattern(Pen.Style);
  // Room for every pixel at once: growing the lists pixel by pixel reallocates them many times.
  const long long longest = std::max(std::abs(static_cast<long long>(b.x()) - a.x()),
                                     std::abs(static_cast<long long>(b.y()) - a.y()));
  const long long room = std::min(longest, std::max(v.right - v.left, v.bottom - v.top));
  if (room > 0) {
    on.reserve(on.size() + static_cast<qsizetype>(room));
    if (!pattern.empty()) gaps.reserve(gaps.size() + static_cast<qsizetype>(room));
  }
  WalkLine(a, b, v.left, v.top, v.right, v.bottom, [&](long long i, long long x, long long y) {
    (PatternIsOn(pattern, stylePos + i) ? on : gaps) << QPoint(static_cast<int>(x), static_cast<int>(y));
  });
  stylePos += longest;
}

void TCanvas::polylineDirect(std::span<const QPoint> points, const TDirectPixels& pixels) const {
  const QRect& r = pixels.area;
  if (r.isEmpty()) return;
  const QRgb value = PixelValue(Pen.Color);
  for (std::size_t k = 1; k < points.size(); ++k) {
    WalkLine(points[k - 1], points[k], r.left(), r.top(), static_cast<long long>(r.right()) + 1,
             static_cast<long long>(r.bottom()) + 1, [&](long long, long long x, long long y) {
               reinterpret_cast<QRgb*>(pixels.bits + y * pixels.bytesPerLine)[x] = value;
             });
  }
}

std::optional<TDirectPixels> TCanvas::DirectPixels() {
  // Only a painter of the canvas's own: nobody else changes its clipping or transformation.
  if (!ownPainter_ || painter_ == nullptr || !painter_->isActive()) return std::nullopt;
  QPaintDevice* device = painter_->device();
  if (device == nullptr || device->devType() != QInternal::Image) return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return std::nullopt;
  // A shared image would be copied by the first write, away from the painter's pixels.
  if (image->devicePixelRatio() != 1.0 || !image->isDetached()) return std::nullopt;
  if (painter_->deviceTransform().type() != QTransform::TxNone ||
      painter_->compositionMode() != QPainter::CompositionMode_SourceOver || painter_->opacity() != 1.0)
    return std::nullopt;
  QRect area = image->rect();
  if (clip_) {
    if (clip_->rectCount() > 1) return std::nullopt;
    area &= clip_->boundingRect();
  }
  TDirectPixels pixels;
  pixels.bits = image->bits();
  pixels.bytesPerLine = image->bytesPerLine();
  pixels.area = area;
  return pixels;
}

void TCanvas::drawRasterised(const QPolygon& on, const QPolygon& gaps) {
  if (const std::optional<TDirectPixels> pixels = DirectPixels()) {
    // The points lie within the visible area already; the clip is that area.
    if (Brush.Style() != bsClear)
      for (const QPoint& p : gaps) pixels->SetPixel(p.x(), p.y(), Brush.Color());
    for (const QPoint& p : on) pixels->SetPixel(p.x(), p.y(), Pen.Color);
    return;
  }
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
