/*
 * Finds what lies under the pointer on the OpenGL screen (panel, cursor or diagram) and limits
 * where a dragged cursor or panel may go. Nothing is remembered between calls: positions and
 * layout come in as arguments, and the caller stores the code or the bounded position it gets. The
 * cursor hit tests and the list of grab areas share the same two tolerances, so a change to one
 * tolerance moves both together. In the cursor functions, a mode outside the handled range gives
 * 0, an empty list or the position unchanged.
 */
#include "scope/cursors/gl_pointer.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/cursors/pointer_state.h"

namespace {

// A rectangle whose corners may come in either order.
bool DansRectQuelconque(float y, float z, float y1, float y2, float z1, float z2) {
  return PointDansRectReel(y, z, std::min(y1, y2), std::min(z1, z2), std::max(y1, y2), std::max(z1, z2));
}

// The reach grows with coDiv: at coDiv = 2 a vertical cursor is taken within 0.267 division and a
// horizontal one within 0.2.
float ToleranceCurseurV(float coDiv) { return 0.1333333f * coDiv; }
float ToleranceCurseurH(float coDiv) { return 0.1f * coDiv; }

}  // namespace

// Modes 0 to 2 share one Y panel code, so that code alone does not tell the mode.
int CodePanneauGL(int m, bool panneauX) {
  switch (m) {
    case 0: return panneauX ? kPanneauXBalayage : kPanneauYOscillo;
    case 1: return panneauX ? kPanneauXXY : kPanneauYOscillo;
    case 2: return panneauX ? kPanneauXSpectre : kPanneauYOscillo;
    case 3: return panneauX ? kPanneauXBode : kPanneauYBode;
    case 4: return panneauX ? kPanneauXZ : kPanneauYZ;
    default: return 0;
  }
}

int PanneauSousPointeurGL(const TPanneauxGL& p, int m, float y, float z, bool& panneauX) {
  auto touche = [&](bool x) {
    // The stored corner is the lower right one; since y grows to the left, adding the width leads
    // to the left edge.
    const float y0 = x ? p.yPX : p.yPY, z0 = x ? p.zPX : p.zPY;
    return PointDansRectReel(y, z, y0, z0, y0 + p.larPanneauGL, z0 + p.hauPanneauGL);
  };
  // The smaller depth is in front: -3 against -2 tries the X panel first, and equal depths do too.
  const bool xDevant = p.xPX <= p.xPY;
  for (bool x : {xDevant, !xDevant}) {
    if (touche(x)) {
      // Written on a hit only; after a result of 0 the caller's variable keeps its old value.
      panneauX = x;
      return CodePanneauGL(m, x);
    }
  }
  return 0;
}

int CurseurSousPointeurGL(const TEtatCurseurs& c, const TEcranOscillo& e, int m, float coDiv, float y, float z) {
  if (m < 0 || m > 2) return 0;
  const float H = e.nbDivHO / 2.0f + 0.2f, V = e.nbDivVO / 2.0f + 0.2f;
  // The margin lets a cursor lying on the grid's edge be taken from just outside: with 10
  // divisions across, y may reach ±5.2.
  if (!PointDansRectReel(y, z, -H, -V, H, V)) return 0;
  const auto i = static_cast<std::size_t>(m);
  // Where two reaches overlap, the first test that matches wins, so the order of these four lines
  // decides which cursor is taken.
  if (std::fabs(c.yCurVMinGL[i] - y) <= ToleranceCurseurV(coDiv)) return kCurseurVMin;
  if (std::fabs(c.yCurVMaxGL[i] - y) <= ToleranceCurseurV(coDiv)) return kCurseurVMax;
  if (std::fabs(c.zCurHMaxGL[i] - z) <= ToleranceCurseurH(coDiv)) return kCurseurHMax;
  if (std::fabs(c.zCurHMinGL[i] - z) <= ToleranceCurseurH(coDiv)) return kCurseurHMin;
  return 0;
}

// No area is tested here: the caller must already know that the point lies in the diagram holding
// the cursors.
int CurseurDiagrammeGL(const TEtatCurseurs& c, int m, float coDiv, float y, float z) {
  if (m < 0 || m > 4) return 0;
  const auto i = static_cast<std::size_t>(m);
  if (std::fabs(c.zCurHMinGL[i] - z) <= ToleranceCurseurH(coDiv)) return kCurseurHMin;
  if (std::fabs(c.zCurHMaxGL[i] - z) <= ToleranceCurseurH(coDiv)) return kCurseurHMax;
  if (std::fabs(c.yCurVMinGL[i] - y) <= ToleranceCurseurV(coDiv)) return kCurseurVMin;
  if (std::fabs(c.yCurVMaxGL[i] - y) <= ToleranceCurseurV(coDiv)) return kCurseurVMax;
  return 0;
}

std::vector<QRectF> ZonesDesCurseursGL(const TEtatCurseurs& c, int m, float coDiv) {
  if (m < 0 || m > 4) return {};
  const auto i = static_cast<std::size_t>(m);
  const float tv = ToleranceCurseurV(coDiv), th = ToleranceCurseurH(coDiv);
  const auto entre = [](float a1, float b1, float a2, float b2) {
    // The corners are sorted because a QRectF built from swapped ones would have a negative width
    // or height.
    return QRectF(QPointF(std::min(a1, b1), std::min(a2, b2)), QPointF(std::max(a1, b1), std::max(a2, b2)));
  };
  std::vector<QRectF> zones;
  for (const float y : {c.yCurVMinGL[i], c.yCurVMaxGL[i]}) zones.push_back(entre(y - tv, y + tv, c.zCVbasGL, c.zCVHautGL));
  for (const float z : {c.zCurHMinGL[i], c.zCurHMaxGL[i]}) zones.push_back(entre(c.yCHDroGL, c.yCHGauGL, z - th, z + th));
  return zones;
}

int DiagrammeSousPointeurGL(const TEcranOscillo& e, const TDonnees& dm, float y, float z) {
  if (dm.modeGeneral == mgZ) {
    // Impedance modes 0 to 2 share one drawing area, so a hit there gives 0 whichever of them is
    // shown.
    if ((dm.ModesZ[0] || dm.ModesZ[1] || dm.ModesZ[2]) &&
        DansRectQuelconque(y, z, e.yBodeZGLGainPhase1, e.yBodeZGLGainPhase2, e.zZGLZ1, e.zZGLZ2))
      return 0;
    if (dm.ModesZ[3] && DansRectQuelconque(y, z, e.yBodeZGLGainPhase1, e.yBodeZGLGainPhase2, e.zZGLPhi1, e.zZGLPhi2)) return 3;
    if (dm.ModesZ[4] && DansRectQuelconque(y, z, e.yZGLNyq1, e.yZGLNyq2, e.zZGLNyq1, e.zZGLNyq2)) return 4;
    return -1;
  }
  if (dm.modeGeneral == mgBode) {
    if (dm.ModesBode[0] && DansRectQuelconque(y, z, e.yBodeZGLGainPhase1, e.yBodeZGLGainPhase2, e.zBodeGLGain1, e.zBodeGLGain2))
      return 0;
    if (dm.ModesBode[1] &&
        DansRectQuelconque(y, z, e.yBodeZGLGainPhase1, e.yBodeZGLGainPhase2, e.zBodeGLPhase1, e.zBodeGLPhase2))
      return 1;
    if (dm.ModesBode[2] && DansRectQuelconque(y, z, e.yBodeGLNyq1, e.yBodeGLNyq2, e.zBodeGLNyq1, e.zBodeGLNyq2)) return 2;
    if (dm.ModesBode[3] && DansRectQuelconque(y, z, e.yBodeGLBlack1, e.yBodeGLBlack2, e.zBodeGLBlack1, e.zBodeGLBlack2))
      return 3;
  }
  // Diagram 0 is a valid answer, hence -1 for none.
  return -1;
}

float BornePositionGL(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int modeSpectre, int code, float p) {
  if (m < 0 || m > 2) return p;
  const auto i = static_cast<std::size_t>(m);
  const float d = kEcartGlissementGL;
  // auPlus sets a ceiling on p and auMoins a floor; the last one called has the final word.
  auto auPlus = [&p](float b) { p = std::min(p, b); };
  auto auMoins = [&p](float b) { p = std::max(p, b); };
  if (m <= 1) {
    const float H = e.nbDivHO / 2.0f, V = 0.499f * e.nbDivVO;
    switch (code) {
      // The edge comes last and may shrink the gap: with H = 5 and the right cursor at 4.9, p is
      // raised to 5.1, then cut to 5.
      case kCurseurVMin: auMoins(c.yCurVMaxGL[i] + d); auPlus(H); break;
      case kCurseurVMax: auPlus(c.yCurVMinGL[i] - d); auMoins(-H); break;
      case kCurseurHMin: auPlus(c.zCurHMaxGL[i] - d); auMoins(-V); break;
      case kCurseurHMax: auMoins(c.zCurHMinGL[i] + d); auPlus(V); break;
      default: break;
    }
    return p;
  }
  const float L = e.yOriSpecSpecGLLin;
  // R is the right edge, below L because y decreases to the right.
  const float R = L - e.nbDivHO * e.dvSpecSpecGLLin;
  const float B = e.zOriSpecSpecGL;
  const float T = B + (modeSpectre == 1 ? e.nbDivSpec_vS : e.nbDivSpec_v) * e.dvSpecSpecGLLin;
  switch (code) {
    // Here the gap to the right cursor comes after the edges and so wins over them, unlike in the
    // sweep and XY modes.
    case kCurseurVMin: auMoins(R + d); auPlus(L); auMoins(c.yCurVMaxGL[i] + d); break;
    case kCurseurVMax: auPlus(c.yCurVMinGL[i] - d); auPlus(L - d); auMoins(R); break;
    case kCurseurHMin: auPlus(T - d); auPlus(c.zCurHMaxGL[i] - d); auMoins(B); break;
    case kCurseurHMax: auMoins(c.zCurHMinGL[i] + d); auPlus(T); break;
    default: break;
  }
  return p;
}

void BornePanneauGL(float& y, float& z, float larPanneauGL, float hauPanneauGL, const TEcranOscillo& e) {
  // The right and lower edges are applied last: on a grid 10 wide, a panel of 3 stays within
  // -5..2, and one of 12 sits at -5.
  y = std::max(std::min(y, e.nbDivHO / 2.0f - larPanneauGL), -e.nbDivHO / 2.0f);
  z = std::max(std::min(z, e.nbDivVO / 2.0f - hauPanneauGL), -e.nbDivVO / 2.0f);
}
