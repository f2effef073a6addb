#pragma once
// A drawing surface with the rules the drawing code is written for, over QPainter.
//
// Coordinates are device pixels, x to the right and y down; drawing is aliased. The rules:
//   * MoveTo/LineTo: a one-pixel line leaves out its end point, so (0,0)-(5,0) paints x = 0..4,
//     and the next LineTo starts on that end point; LineTo moves the pen there. Each column of
//     a shallow line (each row of a steep one) lights the pixel nearest the ideal line; exactly
//     halfway, the upper (left) one, so a line and its reverse differ only at their ends.
//   * Polyline: the same through every point, the last point left out; the pen does not move.
//   * Rectangle(x1, y1, x2, y2): the right and bottom edges are x2 - 1 and y2 - 1; with a clear
//     pen only the inside (x1..x2 - 2, y1..y2 - 2) is filled, one pixel less each way.
//   * FillRect(x1, y1, x2, y2): x1..x2 - 1, y1..y2 - 1 in the brush, no pen; nothing when the
//     corners are reversed or the brush is clear.
//   * Ellipse(x1, y1, x2, y2): inside the same box as Rectangle.
//   * RoundRect(x1, y1, x2, y2, w, h): the same box, corners cut along an ellipse w by h.
//   * TextOut(x, y, s): the top-left of the text cell at (x, y), on a box of the brush colour
//     unless the brush is clear; the pen moves to (x + TextWidth(s), y).
//   * Dashed one-pixel lines fill their gaps with the brush colour unless the brush is clear.
// Pen, brush and font are plain members that take effect at the next drawing call. One-pixel
// lines are rasterised here (pixel by pixel, only over the visible part), so a wild coordinate
// costs no more than a line across the surface.
//
// The drawing calls are virtual so that a test canvas can record them (tests/support).
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/canvas/brush.h"
#include "platform/canvas/colour.h"
#include "platform/canvas/font.h"
#include "platform/canvas/pen.h"

class QFont;
class QImage;
class QPaintDevice;
class QPainter;

namespace platform {

// The region of the rectangle (x1, y1)-(x2, y2), right and bottom edges excluded.
QRegion CreateRectRgn(int x1, int y1, int x2, int y2);
// The same rectangle with its corners rounded by an ellipse `w` wide and `h` high: the outline
// runs through the centres of the outer pixels, and a pixel belongs to the region when its
// centre lies on or inside it (corners of 2 cut the corner pixel, of 3 three pixels).
QRegion CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h);

// Direct access to the pixels of an image that a canvas draws on, for code that writes whole
// runs of pixels itself: what it writes is what the canvas's own calls would paint.
struct TDirectPixels {
  uchar* bits = nullptr;
  qsizetype bytesPerLine = 0;
  QRect area;  // the pixels that drawing may change: the clip rectangle within the image

  // Sets the pixels (x, y1) .. (x, y2 - 1) that lie in the area to the colour.
  void FillColumn(long long x, long long y1, long long y2, TColor color) const;
  // Sets pixel (x, y) to the colour when it lies in the area.
  void SetPixel(long long x, long long y, TColor color) const;
};

class TCanvas {
 public:
  // A canvas with its own painter on the device (an image, a pixmap, a printer...). The
  // painter ends with the canvas; only one canvas may draw on a device at a time.
  explicit TCanvas(QPaintDevice* device);
  // A canvas over a painter that is already active (a widget's paint event, a print job).
  // The canvas sets the painter's pen, brush, font and clipping as it draws.
  explicit TCanvas(QPainter* painter);
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;  // PixelsPerInch is the device's
  // When set, each text that TextOut writes adds its cell's box (device pixels, before any
  // clipping): what a picture's texts cover, for whoever must keep clear of them.
  std::vector<QRect>* BoitesTextes = nullptr;

  QPoint PenPos() const { return penPos_; }

  virtual void MoveTo(int x, int y);
  virtual void LineTo(int x, int y);
  virtual void Polyline(std::span<const QPoint> points);
  virtual void Rectangle(int x1, int y1, int x2, int y2);
  virtual void FillRect(int x1, int y1, int x2, int y2);
  virtual void Ellipse(int x1, int y1, int x2, int y2);
  // The box of Rectangle with its corners rounded by an ellipse `w` by `h`: the pixels of
  // CreateRoundRectRgn, a one-pixel pen on those that touch the outside, the brush inside.
  virtual void RoundRect(int x1, int y1, int x2, int y2, int w, int h);
  // A closed polygon: filled with the brush (unless clear), outlined with the pen.
  virtual void Polygon(std::span<const QPoint> points);
  // One pixel in the given colour (the pen and brush are not used).
  virtual void SetPixel(int x, int y, TColor color);
  virtual void TextOut(int x, int y, const QString& text);
  // Copies the part `sourceRect` of an image into `dest`, stretched (nearest pixel) when the
  // sizes differ, within the clip region.
  virtual void CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect);

  // Width and cell height of a text in the current font (the cell height is the same for
  // every text, the empty one included).
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;
  QSize TextExtent(const QString& text) const;

  // The pixels themselves, when the canvas draws with its own painter on a 32-bit RGB image,
  // untransformed, opaque, clipped to one rectangle at most; nullopt otherwise. A canvas that
  // records its calls answers nullopt, so that every drawing goes through its calls.
  virtual std::optional<TDirectPixels> DirectPixels();

  // Limits drawing to a region; nullopt removes the limit.
  void SelectClipRgn(const std::optional<QRegion>& region);
  const std::optional<QRegion>& ClipRgn() const { return clip_; }

  QPaintDevice* Device() const;
  QPainter* Painter() const { return painter_; }

 private:
  struct Visible;
  Visible visibleArea() const;
  // The resolved font and its measures on the device, kept while the font's face, height,
  // style and quality stay as they were (measuring a text does not rebuild them).
  struct ResolvedFont;
  const ResolvedFont& resolvedFont() const;
  QString shownText(const QString& text) const;
  bool onePixelPen() const;
  // One-pixel line from a to b, b left out; stylePos counts pixels of the dash pattern.
  void rasterLine(QPoint a, QPoint b, long long& stylePos, QPolygon& on, QPolygon& gaps) const;
  void drawRasterised(const QPolygon& on, const QPolygon& gaps);
  // A solid one-pixel polyline written straight into the image's pixels.
  void polylineDirect(std::span<const QPoint> points, const TDirectPixels& pixels) const;
  void fillClamped(long long x1, long long y1, long long x2, long long y2, TColor color);
  void setWidePen();

  std::unique_ptr<QPainter> ownPainter_;
  QPainter* painter_ = nullptr;
  QPoint penPos_;
  std::optional<QRegion> clip_;
  mutable std::unique_ptr<ResolvedFont> resolvedFont_;
};

}  // namespace platform
