#pragma once
// A canvas that records its drawing calls, each with the pen, brush and font it was made
// with, and still draws them on its own white image, so that a test can check both the calls
// and the pixels. Header-only: include it from any test that links the platform library.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "platform/canvas/canvas.h"

namespace testing_support {

struct CanvasCall {
  enum Kind { kMoveTo, kLineTo, kPolyline, kRectangle, kFillRect, kEllipse, kTextOut };
  Kind kind = kMoveTo;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the point, or the corners
  QString text;
  std::vector<QPoint> points;
  QString fontName;
  int fontHeight = 0;
  platform::TColor fontColor = 0;
  platform::TFontStyles fontStyle;
  platform::TBrushStyle brushStyle = platform::bsSolid;
  platform::TColor brushColor = 0;
  platform::TPenStyle penStyle = platform::psSolid;
  platform::TColor penColor = 0;
  int penWidth = 0;
};

namespace detail {
struct WhiteImage {
  WhiteImage(int width, int height) : image(width, height, QImage::Format_RGB32) {
    image.fill(Qt::white);
  }
  QImage image;
};
}  // namespace detail

class RecordingCanvas : private detail::WhiteImage, public platform::TCanvas {
 public:
  explicit RecordingCanvas(int width = 400, int height = 200)
      : detail::WhiteImage(width, height), platform::TCanvas(&image) {}

  std::vector<CanvasCall> calls;

  std::vector<CanvasCall> TextOuts() const { return OfKind(CanvasCall::kTextOut); }
  std::vector<CanvasCall> OfKind(CanvasCall::Kind kind) const {
    std::vector<CanvasCall> found;
    for (const CanvasCall& call : calls)
      if (call.kind == kind) found.push_back(call);
    return found;
  }

  // Ends the drawing and gives the image; the canvas draws no more afterwards.
  const QImage& Finish() {
    if (Painter() != nullptr && Painter()->isActive()) Painter()->end();
    return image;
  }

  // Every drawing goes through the recorded calls, never straight into the pixels.
  std::optional<platform::TDirectPixels> DirectPixels() override { return std::nullopt; }

  void MoveTo(int x, int y) override {
    Record(CanvasCall::kMoveTo, x, y);
    TCanvas::MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    Record(CanvasCall::kLineTo, x, y);
    TCanvas::LineTo(x, y);
  }
  void Polyline(std::span<const QPoint> points) override {
    Record(CanvasCall::kPolyline).points.assign(points.begin(), points.end());
    TCanvas::Polyline(points);
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    Record(CanvasCall::kRectangle, x1, y1, x2, y2);
    TCanvas::Rectangle(x1, y1, x2, y2);
  }
  void FillRect(int x1, int y1, int x2, int y2) override {
    Record(CanvasCall::kFillRect, x1, y1, x2, y2);
    TCanvas::FillRect(x1, y1, x2, y2);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    Record(CanvasCall::kEllipse, x1, y1, x2, y2);
    TCanvas::Ellipse(x1, y1, x2, y2);
  }
  void TextOut(int x, int y, const QString& text) override {
    Record(CanvasCall::kTextOut, x, y).text = text;
    TCanvas::TextOut(x, y, text);
  }

 private:
  CanvasCall& Record(CanvasCall::Kind kind, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0) {
    CanvasCall call;
    call.kind = kind;
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.fontName = Font.Name;
    call.fontHeight = Font.Height;
    call.fontColor = Font.Color;
    call.fontStyle = Font.Style;
    call.brushStyle = Brush.Style();
    call.brushColor = Brush.Color();
    call.penStyle = Pen.Style;
    call.penColor = Pen.Color;
    call.penWidth = Pen.Width;
    calls.push_back(call);
    return calls.back();
  }
};

}  // namespace testing_support
