#pragma once
// Line helpers of the GDI screen drawing: one-pixel lines, bands of one-pixel lines (a thick
// grid line), and the thickness rule of the grids.
#include <QString>
#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"

namespace ecran_detail {

// A one-pixel line from (x1, y1) to (x2, y2), the end point left out.
inline void Ligne(platform::TCanvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// Thickness of a grid line: pw one-pixel lines at offsets -s .. r - 1 around the nominal
// position, the shadow one line at +r.
struct Epaisseur {
  int pw = 1;
  int r = 1;
  int s = 0;
  explicit Epaisseur(float largeur) {
    pw = std::max(ArrondiMax(largeur, 1), 1);
    r = pw / 2 + 1;
    s = pw - r;
  }
};

// A vertical band of pw lines at x, from y1 to y2 (end left out).
inline void BandeVerticale(platform::TCanvas& c, const Epaisseur& e, int x, int y1, int y2) {
  for (int o = -e.s; o <= e.r - 1; ++o) Ligne(c, x + o, y1, x + o, y2);
}
// A horizontal band of pw lines at y, from x1 to x2 (end left out).
inline void BandeHorizontale(platform::TCanvas& c, const Epaisseur& e, int y, int x1, int x2) {
  for (int o = -e.s; o <= e.r - 1; ++o) Ligne(c, x1, y + o, x2, y + o);
}

// Loops over graduations stop at this many steps, whatever the ranges say.
inline constexpr int kGraduationsMax = 100000;

// The label of j times a decade of 10^e hertz: "20 Hz", "500 Hz", "3 kHz", "50 kHz". Decades
// below 1 Hz are written as the frequency itself ("0.2 Hz").
inline QString TexteDecade(int j, int e) {
  if (e < 0) return FormeGenerale(j * PuissanceDixEntiere(e), 6, 0) + QStringLiteral(" Hz");
  if (e <= 2) return QString::number(j) + QString(e, QLatin1Char('0')) + QStringLiteral(" Hz");
  return QString::number(j) + QString(e - 3, QLatin1Char('0')) + QStringLiteral(" kHz");
}

// The exponent of a decade value (10, 100, ...).
inline int ExposantDecade(double decade) {
  return decade > 0 ? platform::Round32(std::log10(static_cast<long double>(decade))) : 0;
}

}  // namespace ecran_detail
