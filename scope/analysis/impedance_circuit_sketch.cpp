/*
 * Draws the measuring circuit in one pass, in a square scaled by a unit b of a twentieth of its
 * side. Later shapes cover earlier ones, so wires come first, then the filled components and
 * terminals, then the names.
 */
#include "scope/analysis/impedance_circuit_sketch.h"

#include <QString>

#include "foundation/colours.h"
#include "foundation/scientific_labels.h"
#include "platform/numerics.h"

namespace analyse_bodez {

namespace {

// Coordinates stay fractional until this last rounding to a pixel, so errors do not add up from
// one shape to the next.
int R(long double v) { return platform::Round32(v); }

}  // namespace

void DessineMontageZ(platform::TCanvas& c, int W, platform::TColor clFond1, platform::TColor clComp) {
  const float b = static_cast<float>(W) / 20.0f;
  // Arrow heads use the unit in whole pixels, which keeps their two strokes symmetrical.
  const int a = R(b);
  const bool clair = NiveauGris(clFond1) >= 127;
  const platform::TColor fond = clair ? platform::clWhite : platform::clBlack;
  const platform::TColor trait = clair ? platform::clBlack : platform::clWhite;
  const auto ligne = [&](long double x1, long double y1, long double x2, long double y2) {
    c.MoveTo(R(x1), R(y1));
    c.LineTo(R(x2), R(y2));
  };
  c.Brush.SetColor(fond);
  c.FillRect(0, 0, W, W);
  c.Pen.Style = platform::psSolid;
  c.Pen.Width = 1;
  c.Pen.Color = trait;
  // Wires and earth.
  ligne(1, 3 * b, 20 * b - 1, 3 * b);
  ligne(1, 17 * b, 20 * b - 1, 17 * b);
  ligne(12 * b, 3 * b, 12 * b, 18 * b);
  ligne(9.7L * b, 18 * b, 14 * b, 18 * b);
  // Seven slanted strokes for the earth, 2b / 3 apart. With W = 200, b is 10 and they start from x
  // = 100 to x = 140, each ending 5 pixels to the left and 10 lower.
  for (int i = -3; i <= 3; ++i) {
    const long double x = 12 * b + 2.0L * i * b / 3;
    ligne(x, 18 * b, x - b / 2.0L, 19 * b);
  }
  // Arrow heads and arrows.
  ligne(1, 3 * b, a + 1, 3 * b - a);
  ligne(1, 3 * b, a + 1, 3 * b + a);
  ligne(3 * b, 3 * b, 3 * b, 1);
  ligne(3 * b, 1, 3 * b - a, a + 1);
  ligne(3 * b, 1, 3 * b + a, a + 1);
  ligne(20 * b - 1, 3 * b, 19 * b - 1, 3 * b - a);
  ligne(20 * b - 1, 3 * b, 19 * b - 1, 3 * b + a);
  ligne(16 * b, 10 * b, 16 * b, 5 * b);
  ligne(16 * b, 5 * b, 16 * b - a, 5 * b + a);
  ligne(16 * b, 5 * b, 16 * b + a, 5 * b + a);
  // Z on the upper wire, R on the vertical one.
  c.Brush.SetColor(clComp);
  // The filled boxes hide the wire running through them, so they must follow the wires.
  c.Rectangle(R(5 * b), R(3 * b - 1.1L * b), R(5 * b + 5.5L * b), R(3 * b + 1.1L * b));
  c.Rectangle(R(12 * b - 1.1L * b), R(7 * b), R(12 * b + 1.1L * b), R(7 * b + 5.5L * b));
  // Terminals.
  c.Brush.SetColor(trait);
  for (const auto& [cx, cy] : {std::pair{3 * b, 3 * b}, std::pair{12 * b, 3 * b}, std::pair{12 * b, 17 * b}})
    c.Ellipse(R(cx - b / 3.0L), R(cy - b / 3.0L), R(cx + b / 3.0L + 1), R(cy + b / 3.0L + 1));
  // Component names.
  c.Font.Name = QStringLiteral("Arial Narrow");
  c.Font.Height = R(2 * b);
  c.Font.Color = trait;
  // A clear brush lets the names stand on the component colour without a box behind them.
  c.Brush.SetStyle(platform::bsClear);
  const QString z = QStringLiteral("Z"), r = QStringLiteral("R");
  c.TextOut(R((5.5L * b - c.TextWidth(z)) / 2 + 5 * b), R(3 * b - c.TextHeight(z) / 2.0L), z);
  c.TextOut(R(12 * b - c.TextWidth(r) / 2.0L), R((5.5L * b - c.TextHeight(r)) / 2 + 7 * b), r);
  // Voltage names, right-aligned, on the panel colour.
  EcritEtiquette(c, R(4 * b) + 2, R(8 * b), 0, 0, 2, 0, trait, clFond1, kSansCouleur - 2, QStringLiteral("u[Z+R]"));
  EcritEtiquette(c, R(16 * b) - 1, R(8 * b), 0, 0, 2, 0, trait, clFond1, kSansCouleur - 2, QStringLiteral("u[R]"));
  // Set again so that the last arrow does not depend on the pen the label calls leave behind.
  c.Pen.Style = platform::psSolid;
  c.Pen.Color = trait;
  ligne(4 * b, 16 * b, 4 * b, 4 * b);
  ligne(4 * b, 4 * b, 4 * b - a, 4 * b + a);
  ligne(4 * b, 4 * b, 4 * b + a, 4 * b + a);
}

}  // namespace analyse_bodez
