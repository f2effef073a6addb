/*
 * Finds the cursor under the pointer, limits where a drag may take it, and repaints a moved cursor
 * on the GDI screen. The hit test and the drag bounds read the position arrays at the current
 * mode's index and only return a result; storing it is left to the caller. One set of rectangles
 * serves both as press zones and as the areas wiped in a drag, so changing it affects both.
 * Outside the Bode and impedance modes these rectangles use the line extents held in
 * TEtatCurseurs, which the cursor update must have set first.
 */
#include "scope/cursors/gdi_pointer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/cursors/bode_z_cursors.h"

namespace {

// Positions may be fractional: a cursor at 100.4 is taken at pointer 105 (4.6 away) but not at 95
// (5.4 away).
bool PresDuCurseur(float position, int pointeur) { return std::fabs(pointeur - position) <= kToleranceCurseurGDI; }

}  // namespace

int CurseurSousPointeurGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int X, int Y) {
  if (m < 0 || m > 2) return 0;
  const auto i = static_cast<std::size_t>(m);
  // The Y tests are strict: with mSupO 30 and eBordO 4 the band starts at Y 6, and it stops just
  // before mSupO + hauGO.
  const bool bandeVerticale = e.mGauO - 3 <= X && X <= e.mGauO + e.larGO + 3 &&
                              e.mSupO - e.eBordO - 21 < Y && Y < e.mSupO + e.hauGO;
  // With both vertical cursors in reach the left one is taken, even if the right one is nearer.
  if (bandeVerticale && PresDuCurseur(c.xCurVMin[i], X)) return kCurseurVMin;
  if (bandeVerticale && PresDuCurseur(c.xCurVMax[i], X)) return kCurseurVMax;
  // This band starts at X 1 and crosses the left margin, so that the triangle marks drawn there
  // can be grabbed too.
  const bool bandeHorizontale = e.mSupO - 3 < Y && Y < e.mSupO + e.hauGO + 3 && 0 < X && X < e.mGauO + e.larGO + 1;
  if (bandeHorizontale && PresDuCurseur(c.yCurHMax[i], Y)) return kCurseurHMax;
  if (bandeHorizontale && PresDuCurseur(c.yCurHMin[i], Y)) return kCurseurHMin;
  return 0;
}

float BorneGlissementGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int modeSpectre, int code, float p) {
  if (m < 0 || m > 2) return p;
  const auto i = static_cast<std::size_t>(m);
  const float d = kEcartGlissementGDI;
  // These helpers narrow the captured p in place, so the order of the calls in a case decides
  // which bound wins.
  auto auPlusPx = [&p](float b) { p = static_cast<float>(ArrondiMin(p, b)); };
  auto auMoinsPx = [&p](float b) { p = static_cast<float>(ArrondiMax(p, b)); };
  auto auPlus = [&p](float b) { p = static_cast<float>(MinReel(p, b)); };
  auto auMoins = [&p](float b) { p = static_cast<float>(MaxReel(p, b)); };
  const bool spectre = m == 2;
  const float gauche = static_cast<float>(spectre ? e.mGauO + e.mGauSpecSpecLIN : e.mGauO);
  const float droite = static_cast<float>(spectre ? e.mGauO + e.larGO - e.mDroSpecSpecLIN : e.mGauO + e.larGO);
  // The horizontal cursors' top and bottom: the grid, or the spectrum's own diagram.
  const float S = static_cast<float>(modeSpectre == 1 ? e.y1eO_SpecSpec + e.hauGSpecc + e.mInfSpec
                                                      : e.y1eO_SpecSpecSC + 1);
  const float haut = static_cast<float>(spectre ? S : e.mSupO);
  const float bas = static_cast<float>(spectre ? e.yOriSpecS : e.mSupO + e.hauGO);
  switch (code) {
    case kCurseurVMin:
      // The edge comes last and beats the gap: with gauche 50 and the right cursor at 55, p = 60
      // becomes 47, then 50, only 5 pixels from its partner.
      auPlusPx(c.xCurVMax[i] - d);
      auMoinsPx(gauche);
      break;
    case kCurseurVMax:
      auMoinsPx(c.xCurVMin[i] + d);
      auPlusPx(droite);
      break;
    case kCurseurHMin:
      // The lower cursor has the larger y, so the gap is a minimum here and a maximum for the
      // upper cursor.
      auMoins(c.yCurHMax[i] + d);
      auMoins(haut);
      auPlus(bas);
      break;
    case kCurseurHMax:
      auPlus(c.yCurHMin[i] - d);
      auMoins(spectre && modeSpectre == 1 ? haut - 1 : haut);
      if (spectre) auPlus(bas);
      else auPlusPx(bas);
      break;
    default:
      break;
  }
  return p;
}

std::array<QRect, 2> RectanglesCurseurGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int code, float pos) {
  const int p = platform::Round32(pos);
  if (code == kCurseurVMin || code == kCurseurVMax) {
    const int haut = std::min(e.mSupO, c.yCVHaut);
    const int bas = std::max(e.mSupO + e.hauGO, c.yCVbas + 1);
    // A QRect built from two points includes both corners, hence bas - 1. At p = 100 the line
    // takes columns 99 to 101 and the mark 96 to 103.
    return {QRect(QPoint(p - 1, haut), QPoint(p + 1, bas - 1)),
            QRect(QPoint(p - 4, c.yCVHaut), QPoint(p + 3, c.yCVHaut + 5))};
  }
  const int gauche = std::min(e.mGauO, c.xCHMin);
  const int droite = std::max(e.mGauO + e.larGO, c.xCHMax);
  return {QRect(QPoint(gauche, p - 1), QPoint(droite - 1, p + 1)),
          QRect(QPoint(0, p - 4), QPoint(std::max(e.mGauO + 5, c.xCHMin + 5) - 1, p + 3))};
}

std::vector<QRect> RectanglesCurseurModeGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int d, int code, float pos) {
  if (m == mgBode || m == mgZ) return RectanglesCurseurBodeZGDI(e, m, d, code, pos);
  const std::array<QRect, 2> r = RectanglesCurseurGDI(c, e, code, pos);
  return {r.begin(), r.end()};
}

std::vector<QRect> ZonesDesCurseursGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int d) {
  if (m < 0 || m > 4) return {};
  const auto i = static_cast<std::size_t>(m);
  const std::pair<int, float> curseurs[] = {
      {kCurseurVMin, c.xCurVMin[i]}, {kCurseurVMax, c.xCurVMax[i]}, {kCurseurHMin, c.yCurHMin[i]}, {kCurseurHMax, c.yCurHMax[i]}};
  constexpr int p = kToleranceCurseurGDI;
  std::vector<QRect> zones;
  // Empty rectangles are dropped before widening, since 5 pixels on each side could turn one into
  // a live press zone.
  for (const auto& [code, position] : curseurs)
    for (const QRect& r : RectanglesCurseurModeGDI(c, e, m, d, code, position))
      if (!r.isEmpty()) zones.push_back(r.adjusted(-p, -p, p, p));
  return zones;
}

bool RepeintGlissementCalque(TEcranGDI& g, TAffichageOscillo& a, int code, float ancienne) {
  // Two null images have equal sizes, so the size test alone would let them through.
  if (g.modeGL || g.bmEcranX.isNull() || g.bmEcran1.size() != g.bmEcranX.size()) return false;
  const int m = a.DM1.modeGeneral;
  const bool vertical = code == kCurseurVMin || code == kCurseurVMax;
  const bool analyse = m == mgBode || m == mgZ;
  // Kept as a lambda because the point at which the read-out is written depends on the mode.
  auto ecrit = [&] {
    if (analyse && vertical) a.EcritMesureBodeZAbs();
    else if (analyse) a.EcritMesureBodeZOrd();
    else if (!vertical) a.EcritMesureUOY();
    else if (m == mgBalayage) a.EcritMesureTO();
    else if (m == mgXY) a.EcritMesureUOX();
    else a.EcritMesureFreqO();
  };
  {
    // The block ends this painter before the canvas opens on the same layer, as Qt allows one
    // active painter per device.
    QPainter efface(&g.bmEcran1);
    // Source mode replaces pixels outright; blending would leave the old cursor showing through
    // transparent parts of the curve layer.
    efface.setCompositionMode(QPainter::CompositionMode_Source);
    const int d = m == mgBode ? a.DM1.modeSourisBode : a.DM1.modeSourisZ;
    for (const QRect& r : RectanglesCurseurModeGDI(a.curseurs, a.EcranO, m, d, code, ancienne)) efface.drawImage(r.topLeft(), g.bmEcranX, r);
  }
  // The spectrum's read-out is written before its cursors are drawn.
  if (m == mgSpectre) ecrit();
  {
    // All four are redrawn because the wiped rectangles may have cut through the other cursors.
    platform::TCanvas calque(&g.bmEcran1);
    a.DessineCurseurMesure(calque, kTousLesCurseurs);
  }
  if (m != mgSpectre) ecrit();
  return true;
}
