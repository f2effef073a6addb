// The marks of the OpenGL scope screen: zero lines, read-out panel backgrounds, measuring
// cursors, pretrigger and trigger level, the front band and the spots of the point measured.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/numerics.h"
#include "scope/display/gl_draw_helpers.h"
#include "scope/display/gl_scene.h"

using namespace gl_scene;

namespace {

// Dashes of step s along y (horizontal = true) or z, for j = j1 .. j2, each 60 % of its step.
void Tirets(float x, float fixe, float s, int j1, int j2, bool horizontal) {
  // Both ends of the range are drawn, so j1 = -2, j2 = 2 gives five dashes. With s = 0.5, dash j =
  // -2 runs from -1.0 to -0.7, and the last one ends 0.6 step beyond j2 * s.
  glBegin(GL_LINES);
  for (int j = j1; j <= j2; ++j) {
    const float a = static_cast<float>(j) * s, b = (static_cast<float>(j) + 0.6f) * s;
    if (horizontal) {
      Sommet(x, a, fixe);
      Sommet(x, b, fixe);
    } else {
      Sommet(x, fixe, a);
      Sommet(x, fixe, b);
    }
  }
  glEnd();
}

// Number of steps on each side of the centre, not over the whole width: callers draw from -n
// upwards. Ten divisions with coDiv = 1 give 80 / 3 = 26.67, hence 27. Callers divide by the
// result, so they test it for > 0 first.
int NbTirets(float divisions, float coDiv) {
  return platform::Round32(static_cast<long double>(divisions) * 8 / (coDiv * 3));
}

// The panel's quad, outline and separator, from its four corners.
void Panneau(const std::array<TParametresRectGL, 4>& coins, const TMateriau& fond, const TMateriau& contour,
             bool separateur, float zSeparateur) {
  // AppliqueMateriau is used here only between SuiviCouleur(false) and SuiviCouleur(true), while
  // Materiau is called outside such a pair. Keep the pair balanced on every path, early returns
  // included.
  SuiviCouleur(false);
  glLineWidth(1);
  AppliqueMateriau(fond);
  glBegin(GL_QUADS);
  for (const auto& c : coins) Sommet(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z));
  glEnd();
  AppliqueMateriau(contour);
  glBegin(GL_LINE_LOOP);
  for (const auto& c : coins) Sommet(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z));
  glEnd();
  // Corners 0 and 1 are the ends of the lower edge; the separator reuses their y and only replaces
  // z.
  if (separateur) {
    glBegin(GL_LINES);
    Sommet(static_cast<float>(coins[0].x), static_cast<float>(coins[0].y), zSeparateur);
    Sommet(static_cast<float>(coins[1].x), static_cast<float>(coins[1].y), zSeparateur);
    glEnd();
  }
  SuiviCouleur(true);
}

// The corners go round the rectangle in order, as both GL_QUADS and GL_LINE_LOOP in Panneau need;
// swapping two of them would cross the outline.
void CoinsPanneau(std::array<TParametresRectGL, 4>& coins, float x, float y, float z, float lar, float hau) {
  InitParametresRectGL(coins[0], x, y + lar, z, 0, -1, 0, 0);
  InitParametresRectGL(coins[1], x, y, z, 0, -1, 0, 0);
  InitParametresRectGL(coins[2], x, y, z + hau, 0, -1, 0, 0);
  InitParametresRectGL(coins[3], x, y + lar, z + hau, 0, -1, 0, 0);
}

// A filled disc of twelve corners.
void Spot(std::array<TParametresRectGL, 12>& coins, float y, float z, float rayon) {
  glBegin(GL_TRIANGLE_FAN);
  // Thirteen vertices from twelve corners: k = 12 wraps to corner 0 and closes the rim. The fan
  // has no centre vertex; it opens from corner 0, which is enough for a convex shape. The caller's
  // array is overwritten by each disc, so it ends up holding the last one drawn.
  for (int k = 0; k <= 12; ++k) {
    const int i = k % 12;
    const double a = std::numbers::pi / 6 * i;
    InitParametresRectGL(coins[static_cast<std::size_t>(i)], 1, y + rayon * static_cast<float>(std::cos(a)),
                         z + rayon * static_cast<float>(std::sin(a)), 0, -1, 0, 0);
    const auto& c = coins[static_cast<std::size_t>(i)];
    Sommet(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z));
  }
  glEnd();
}

// At most this many dashes in a cursor: a degenerate scale cannot make the walk endless.
constexpr int kTiretsCurseurMax = 100000;

}  // namespace

// Zero lines are rebuilt for modes 0 and 1, and for mode 2 from two channels up. In the other
// cases no list is opened, so the former contents stay as they were.
void TSceneGLOscillo::MAJCentragesGL() {
  if (GLLCentrages == 0) return;
  const TConvertisseursGL cv = Convertisseurs();
  const float coDiv = aff.etat.coDiv;
  const int m = DM1.modeGeneral;
  if (m == 0 || m == 1) {
    ListeCompilee liste(GLLCentrages, prepareGLL);
    glLineWidth(1);
    const int a = NbTirets(static_cast<float>(EcranO.nbDivHO), coDiv);
    const int b = NbTirets(static_cast<float>(EcranO.nbDivVO), coDiv);
    for (int k = 0; k < std::min(canaux.nbCnxActifsBalXY, 4); ++k) {
      const int c = canaux.CnxActifsBalXY[static_cast<std::size_t>(k)];
      if (c < 0 || c > 3) continue;
      // The slot k gives the depth, the same as that of the slot's curve, while the channel c
      // gives the colour and the scale.
      const float d = ProfondeursCourbesGL[static_cast<std::size_t>(k)];
      Materiau(matCourbes[static_cast<std::size_t>(c)]);
      // In XY mode the abscissa channel's zero is a position along y, so its line is vertical; the
      // other channels get a horizontal one.
      if (m == 1 && c == canaux.CanalAbsPhys) {
        const float y = cv.yGLXY(0);
        // Dividing by 2.05 instead of 2 makes room for the last dash, which runs 0.6 step past b.
        // With 10 divisions and b = 27 the step is 0.1807 and the line goes from -4.88 to 4.99,
        // inside the half-height of 5.
        if (b > 0 && EstFini(y)) Tirets(d, y, static_cast<float>(EcranO.nbDivVO) / 2.05f / static_cast<float>(b), -b, b, false);
      } else {
        const float z = cv.zGL(0, c);
        if (a > 0 && EstFini(z)) Tirets(d, z, static_cast<float>(EcranO.nbDivHO) / 2.05f / static_cast<float>(a), -a, a, true);
      }
    }
  } else if (m == 2 && canaux.nbCnxActifsSpec > 1) {
    ListeCompilee liste(GLLCentrages, prepareGLL);
    glLineWidth(1);
    const int a = NbTirets(static_cast<float>(EcranO.nbDivSpec_h), coDiv);
    for (int k = 0; k < std::min(canaux.nbCnxActifsSpec, 4); ++k) {
      const int c = canaux.CnxActifsSpectre[static_cast<std::size_t>(k)];
      if (c < 0 || c > 3) continue;
      Materiau(matCourbes[static_cast<std::size_t>(c)]);
      const float z = cv.zGLSpec(0, c);
      // The step here is exactly the half-width over a, so dash a would start on the right-hand
      // limit; the walk stops at a - 1, whose dash ends 0.4 step before it.
      if (a > 0 && EstFini(z))
        Tirets(ProfondeursCourbesGL[static_cast<std::size_t>(k)], z,
               EcranO.dvSpecSpecGLLin * static_cast<float>(EcranO.nbDivSpec_h) / 2 / static_cast<float>(a), -a, a - 1,
               true);
    }
  }
}

void TSceneGLOscillo::MAJPanneauX() {
  if (GLLPanneauX == 0) return;
  // The corners are kept in the member array as well as drawn, so they follow the panel's position
  // each time the list is rebuilt.
  CoinsPanneau(panneauX, xPX, yPX, zPX, larPanneauGL, hauPanneauGL);
  ListeCompilee liste(GLLPanneauX, prepareGLL);
  const TMateriau blanc = policePanneauxGL != nullptr ? policePanneauxGL->materiauP : MatContour;
  // The separator lies 29 % of the height below the top edge: for a height of 1, at 0.71 above the
  // bottom. This panel has it in mode 1 only.
  Panneau(panneauX, matPanneau, blanc, DM1.modeGeneral == 1, zPX + hauPanneauGL - 0.29f * hauPanneauGL);
}

void TSceneGLOscillo::MAJPanneauY() {
  if (GLLPanneauY == 0) return;
  CoinsPanneau(panneauY, xPY, yPY, zPY, larPanneauGL, hauPanneauGL);
  ListeCompilee liste(GLLPanneauY, prepareGLL);
  const TMateriau blanc = policePanneauxGL != nullptr ? policePanneauxGL->materiauP : MatContour;
  Panneau(panneauY, matPanneau, blanc, DM1.modeGeneral >= 0 && DM1.modeGeneral <= 2,
          zPY + hauPanneauGL - 0.29f * hauPanneauGL);
}

// Codes 15 and 16 are the two vertical cursors, 17 and 18 the two horizontal ones. 19 stands for
// both horizontals, 20 for both verticals and 21 for all four; these call the method again for
// each cursor. Other codes are ignored.
void TSceneGLOscillo::MAJCurseurGL(int Cur1) {
  if (Cur1 == 19) {
    MAJCurseurGL(17);
    MAJCurseurGL(18);
    return;
  }
  if (Cur1 == 20) {
    MAJCurseurGL(15);
    MAJCurseurGL(16);
    return;
  }
  if (Cur1 == 21) {
    for (int c = 15; c <= 18; ++c) MAJCurseurGL(c);
    return;
  }
  if (Cur1 < 15 || Cur1 > 18) return;
  const unsigned liste = Cur1 == 15 ? GLLCurVMin : Cur1 == 16 ? GLLCurVmax : Cur1 == 17 ? GLLCurHMin : GLLCurHMax;
  if (liste == 0) return;
  // Cursor positions are stored per general mode, so the mode is clamped before it serves as an
  // index.
  const std::size_t m = static_cast<std::size_t>(std::clamp(DM1.modeGeneral, 0, 4));
  const TEtatCurseurs& cu = aff.curseurs;
  const float coDiv = aff.etat.coDiv, px = 1 / echAAA, x = -1;
  const TMateriau& mat = cu.curseurActif == Cur1 ? matCurseurActif : matCURSEURS;
  // A zero scale makes px infinite, and a dash step must be positive for the walks below to
  // advance. When this is false the dashes are left out but the triangle is still drawn.
  const bool pixelSain = std::isfinite(px) && px > 0;
  ListeCompilee l(liste, prepareGLL);
  glLineWidth(1);
  if (Cur1 <= 16) {
    const float y = Cur1 == 15 ? cu.yCurVMinGL[m] : cu.yCurVMaxGL[m];
    auto tirets = [&](float yT) {
      if (!pixelSain || !Finis(yT, cu.zCVbasGL)) return;
      glBegin(GL_LINES);
      int n = 0;
      // Dashes of 3 px every 5 px, stopping where the tip of the triangle begins, 0.15 coDiv below
      // the top. The counter also ends the walk when 5 * px is too small to change z in float
      // arithmetic.
      for (float z = cu.zCVbasGL; z < cu.zCVHautGL - 0.15f * coDiv && n < kTiretsCurseurMax; z += 5 * px, ++n) {
        Sommet(x, yT, z);
        Sommet(x, yT, z + 3 * px);
      }
      glEnd();
    };
    Materiau(mat);
    tirets(y);
    SuiviCouleur(false);
    AppliqueMateriau(mat);
    glBegin(GL_TRIANGLES);
    Sommet(x, y + 0.08f * coDiv, cu.zCVHautGL - 0.01f * coDiv);
    Sommet(x, y - 0.08f * coDiv, cu.zCVHautGL - 0.01f * coDiv);
    Sommet(x, y, cu.zCVHautGL - 0.15f * coDiv);
    glEnd();
    SuiviCouleur(true);
    Materiau(matOmbre);
    // The shadow is the same dashed line moved by one px, so it runs beside the cursor instead of
    // covering it.
    tirets(y - px);
  } else {
    const float z = Cur1 == 17 ? cu.zCurHMinGL[m] : cu.zCurHMaxGL[m];
    auto tirets = [&](float zT) {
      if (!pixelSain || !Finis(zT, cu.yCHGauGL)) return;
      glBegin(GL_LINES);
      int n = 0;
      // The walk goes from the larger y down to the smaller, while each dash extends back towards
      // the larger; the first one therefore overlaps the triangle's tip.
      for (float y = cu.yCHGauGL - 0.15f * coDiv; y >= cu.yCHDroGL + 2 * px && n < kTiretsCurseurMax;
           y -= 5 * px, ++n) {
        Sommet(x, y, zT);
        Sommet(x, y + 3 * px, zT);
      }
      glEnd();
    };
    Materiau(mat);
    tirets(z);
    SuiviCouleur(false);
    AppliqueMateriau(mat);
    glBegin(GL_TRIANGLES);
    Sommet(x, cu.yCHGauGL - 0.01f * coDiv, z + 0.08f * coDiv);
    Sommet(x, cu.yCHGauGL - 0.01f * coDiv, z - 0.08f * coDiv);
    Sommet(x, cu.yCHGauGL - 0.15f * coDiv, z);
    glEnd();
    SuiviCouleur(true);
    Materiau(matOmbre);
    tirets(z - px);
  }
}

void TSceneGLOscillo::MAJPretrigX() {
  if (GLLPretrigX == 0) return;
  const TConvertisseursGL cv = Convertisseurs();
  const int c = std::max(0, aff.etat.canalSynchro);
  const float sens = canaux.sensX[static_cast<std::size_t>(std::min(c, 3))];
  const float y = cv.yGL(aff.etat.tPretrigApp);
  const float h = static_cast<float>(EcranO.nbDivVO) / 2;
  ListeCompilee liste(GLLPretrigX, prepareGLL);
  glLineWidth(1);
  Materiau(matCourbes[static_cast<std::size_t>(std::min(c, 3))]);
  // The list is already open at this point, so a position that is not finite leaves it empty and
  // the old mark disappears.
  if (!EstFini(y)) return;
  glBegin(GL_LINES);
  Sommet(0, y, -h);
  Sommet(0, y, h);
  // The bottom and top of the screen are converted back to channel values and counted in fifths of
  // sens. With sens = 2 and values from -8 to 8, k runs from -20 to 20, one tick every 0.4. A zero
  // sens gives a result that is not finite, and the ticks are skipped.
  const long double e0 = 5.0L * cv.uGL(-h, c) / sens, f0 = 5.0L * cv.uGL(h, c) / sens;
  if (std::isfinite(static_cast<double>(e0)) && std::isfinite(static_cast<double>(f0))) {
    int e = platform::Round32(e0), f = platform::Round32(f0);
    // If the channel's value falls as z rises, the bottom gives the larger bound; without the swap
    // no tick would be drawn.
    if (f < e) std::swap(e, f);
    for (int k = e; k <= f; ++k) {
      const float z = cv.zGL(static_cast<float>(k) / 5 * sens, c);
      if (!EstFini(z)) continue;
      Sommet(0, y, z);
      Sommet(0, y - 0.11f, z);
    }
  }
  glEnd();
}

void TSceneGLOscillo::MAJSeuilGL() {
  if (GLLSeuil == 0) return;
  const TConvertisseursGL cv = Convertisseurs();
  const int c = std::min(std::max(0, aff.etat.canalSynchro), 3);
  const float y = cv.yGL(aff.etat.tPretrigApp);
  ListeCompilee liste(GLLSeuil, prepareGLL);
  glLineWidth(1);
  auto marque = [&](float u) {
    const float z = cv.zGL(u, c);
    if (!Finis(y, z)) return;
    glBegin(GL_LINES);
    Sommet(0, y, z);
    Sommet(0, y - 0.75f, z);
    glEnd();
  };
  // While a changed level is pending in this mode, two marks are shown: vSeuilDecl in the front's
  // material and NouvVSeuil in the channel's. Otherwise vSeuilDecl alone takes the channel's
  // material.
  if (aff.etat.modeBalayage == 0 && aff.etat.TypeDecl == 1 && aff.etat.SeuilChange) {
    Materiau(matFrontAv);
    marque(aff.etat.vSeuilDecl);
    Materiau(matCourbes[static_cast<std::size_t>(c)]);
    marque(aff.etat.NouvVSeuil);
  } else {
    Materiau(matCourbes[static_cast<std::size_t>(c)]);
    marque(aff.etat.vSeuilDecl);
  }
}

void TSceneGLOscillo::MAJFront() {
  // Point index times dtDo is the same conversion PiecesLentesGL applies to its sweep vertices,
  // which keeps the band aligned with the trace.
  MAJFront(Convertisseurs().yGL(static_cast<float>(DM1.ptFront1 * DM1.dtDo)));
}

void TSceneGLOscillo::MAJFront(float yFr) {
  // The position is recorded before any test, so it is updated even when there is no list to
  // compile or the value is not finite.
  yFrontGL_ = yFr;
  if (GLLFront == 0) return;
  const float coDiv = aff.etat.coDiv, h = static_cast<float>(EcranO.nbDivVO) / 2;
  InitParametresRectGL(frontBalX[0], 1, yFr - 0.1f * coDiv, h, 0, -1, 0, 0);
  InitParametresRectGL(frontBalX[1], 1, yFr - 0.1f * coDiv, -h, 0, -1, 0, 0);
  InitParametresRectGL(frontBalX[2], 1, yFr + 0.1f * coDiv, -h, 0, -1, 0, 0);
  InitParametresRectGL(frontBalX[3], 1, yFr + 0.1f * coDiv, h, 0, -1, 0, 0);
  ListeCompilee liste(GLLFront, prepareGLL);
  if (!EstFini(yFr)) return;
  SuiviCouleur(false);
  AppliqueMateriau(matFrontAv);
  glBegin(GL_QUADS);
  // This order still follows the rectangle's edge but in the opposite direction to the storage
  // order, which sets the winding of the quad.
  for (int i : {1, 0, 3, 2}) {
    const auto& c = frontBalX[static_cast<std::size_t>(i)];
    Sommet(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z));
  }
  glEnd();
  SuiviCouleur(true);
}

void TSceneGLOscillo::MAJSpotsBode() {
  const TConvertisseursGL cv = Convertisseurs();
  const float r = 0.03f * aff.etat.coDiv;
  auto spots = [&](unsigned liste, std::array<TParametresRectGL, 12>& coins, bool nyquist) {
    if (liste == 0) return;
    ListeCompilee l(liste, prepareGLL);
    SuiviCouleur(false);
    const int premier = aff.etat.numPremCMB;
    // One series fewer than the active channels: with numPremCMB = 0 and three channels, i takes 0
    // and 1. Indices outside CMB are skipped, not clamped.
    for (int i = premier; i <= premier + nbVoiesActivesBODE - 2; ++i) {
      if (i < 0 || i >= static_cast<int>(DM1.CMB.size())) continue;
      const TSerieBode& s = DM1.CMB[static_cast<std::size_t>(i)];
      // A frequency number outside the series draws nothing; as the list is being recompiled, this
      // also removes the previous spots.
      if (numFrequenceBodeZ < 0 || numFrequenceBodeZ >= static_cast<int>(s.VBode.size())) continue;
      const TEBode& p = s.VBode[static_cast<std::size_t>(numFrequenceBodeZ)];
      if (p.err != 0) continue;
      const float y = nyquist ? cv.yGLBodeNyq(p.TrRe) : cv.yGLBodeBlack(p.phi);
      const float z = nyquist ? cv.zGLBodeNyq(p.TrIm) : cv.zGLBodeBlack(p.db);
      if (!Finis(y, z)) continue;
      AppliqueMateriau(matCourbes[static_cast<std::size_t>(std::clamp(s.idxVoieAcq, 0, 3))]);
      Spot(coins, y, z, r);
    }
    SuiviCouleur(true);
  };
  // Each diagram's list is rebuilt only if its mode is on; otherwise it keeps its last contents.
  if (DM1.ModesBode[2]) spots(GLLSpotNyquist, spotNyquist, true);
  if (DM1.ModesBode[3]) spots(GLLSpotBlack, SpotBlack, false);
}

void TSceneGLOscillo::MAJSpotsZ() {
  if (!DM1.ModesZ[4] || GLLSpotNyquistZ == 0) return;
  const TConvertisseursGL cv = Convertisseurs();
  ListeCompilee l(GLLSpotNyquistZ, prepareGLL);
  SuiviCouleur(false);
  const int premier = aff.etat.numPremCMZ;
  // Same count as for the Bode spots: the active channels less one, starting from numPremCMZ.
  for (int i = premier; i <= premier + nbVoiesActivesZ - 2; ++i) {
    if (i < 0 || i >= static_cast<int>(DM1.CMZ.size())) continue;
    const TSerieZ& s = DM1.CMZ[static_cast<std::size_t>(i)];
    if (numFrequenceBodeZ < 0 || numFrequenceBodeZ >= static_cast<int>(s.VZ.size())) continue;
    const TEZ& p = s.VZ[static_cast<std::size_t>(numFrequenceBodeZ)];
    // Points with a non-zero error code get no spot, and the other series are still drawn.
    if (p.err != 0) continue;
    const float y = cv.yGLZNyq(p.ReZ), z = cv.zGLZNyq(p.ImZ);
    if (!Finis(y, z)) continue;
    AppliqueMateriau(matCourbes[static_cast<std::size_t>(std::clamp(s.idxVoieAcqZ, 0, 3))]);
    Spot(spotNyquistZ, y, z, 0.04f * aff.etat.coDiv);
  }
  SuiviCouleur(true);
}
