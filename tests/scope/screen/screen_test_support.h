#pragma once
// Helpers of the scope screen drawing tests: a laid-out 800 x 600 screen, the segments a
// recording canvas drew, pixel colours, and the screenshot folder of the build tree.
#include <QDir>
#include <QImage>
#include <QString>
#include <vector>

#include "platform/canvas/colour.h"
#include "scope/screen/scope_screen.h"
#include "tests/support/build_folders.h"
#include "tests/support/recording_canvas.h"

namespace ecran_test {

// One line drawn by MoveTo/LineTo (or a LineTo continuing from the pen position).
struct Segment {
  int x1, y1, x2, y2;
  platform::TColor couleur;
  platform::TPenStyle style;
};

inline std::vector<Segment> Segments(const testing_support::RecordingCanvas& c) {
  std::vector<Segment> s;
  int x = 0, y = 0;
  for (const auto& call : c.calls) {
    if (call.kind == testing_support::CanvasCall::kMoveTo) {
      x = call.x1;
      y = call.y1;
    } else if (call.kind == testing_support::CanvasCall::kLineTo) {
      s.push_back({x, y, call.x1, call.y1, call.penColor, call.penStyle});
      x = call.x1;
      y = call.y1;
    }
  }
  return s;
}

// The colour painted at a pixel, as a colour value (flags dropped).
inline platform::TColor Pixel(const QImage& image, int x, int y) {
  return platform::FromQColor(QColor(image.pixel(x, y)));
}
// A colour value as it paints (flags dropped).
inline platform::TColor Peinte(platform::TColor c) {
  return platform::FromQColor(platform::ToQColor(c));
}

// build/ci/screenshots, created on demand.
inline QString DossierCaptures() {
  const QString dossier = testing_support::CheminConstruction("/screenshots");
  QDir().mkpath(dossier);
  return dossier;
}

}  // namespace ecran_test
