// The areas of the non-sweep modes inside the grid rectangle: the spectrum graph with its
// graduation band and curves strip, the Bode diagrams and the impedance diagrams, with their
// scales, graduation steps and graduation-carrying lines.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/numerics.h"
#include "scope/screen/layout_helpers.h"
#include "scope/screen/scope_screen.h"
#include "scope/screen/step_table.h"

using ecran_detail::EchelleOuPrecedente;
using ecran_detail::FacteurUtilisable;
using platform::Round32;
using platform::Trunc32;

// Turns the grid rectangle and the displayed value ranges into pixel areas, scales, origins and
// graduation steps, all kept in TEcranOscillo fields. The spectrum layout first works in division
// units, then converts to pixels. The Bode and impedance layouts go from frame and margins to
// areas, scales with origins, steps and graduation lines, and a later stage reads what earlier
// ones stored. The file-local helpers write through references to those fields, so both modes
// share the same geometry rules. PasGraduationAxe picks the steps for both by walking up a table
// until a step is coarse enough.
double PasGraduationAxe(double span, double echelle, double codiv, double k, double ppd,
                        double guess) {
  // The walk only moves to later entries, so it relies on the table ascending; the last entry is
  // the fallback.
  int i = kIndexPas5em4;
  const auto last = static_cast<int>(TablePas125.size()) - 1;
  while (i < last) {
    const double pas = TablePas125[static_cast<std::size_t>(i)];
    // At 6.5 intervals or fewer the step is kept whatever its pixel size. A span of 10 stops at a
    // step of 2, which gives 5 intervals, while a step of 1 gives 10 and goes on to the next test.
    // A zero, negative or NaN span stops at the starting entry.
    if (!(span / pas > 6.5)) break;
    // A step is accepted once it reaches guess and covers at least k * ppd pixels. With 5 pixels
    // per unit, codiv 1, k 0.9 and ppd 50 the floor is 45 pixels, so over a span of 40 a step of 5
    // covers 25 pixels and is passed over.
    if (!(pas < guess || echelle / codiv * pas < k * ppd)) break;
    ++i;
  }
  return TablePas125[static_cast<std::size_t>(i)];
}

namespace {

// Where a diagram carries the graduations of the other axis, for a range low..high.
enum class PositionLigne { Zero, Bas, Haut, Aucune };
// Which value of the range the line goes through: zero when the range straddles it, else the
// end nearest zero.
PositionLigne LigneGraduation(double bas, double haut) {
  if (bas * haut < 0) return PositionLigne::Zero;
  if (std::fabs(bas) < 1e-6) return PositionLigne::Bas;
  if (std::fabs(haut) < 1e-6) return PositionLigne::Haut;
  // Both ends now have the same sign, so the sign of the upper one tells which end is nearer zero:
  // 10..40 gives the low end, -40..-10 the high end.
  if (haut > 0) return PositionLigne::Bas;
  if (haut < 0) return PositionLigne::Haut;
  // Reached only when haut is NaN, since a haut of 0 was caught above; LigneValeur then leaves its
  // field unchanged.
  return PositionLigne::Aucune;
}

// The y of the line of a vertical value axis: origin - v * zoom * scale.
void LigneValeur(int& champ, int origine, double bas, double haut, double zoom, double echelle) {
  // Rows grow downward, so a positive value is subtracted from the origin row. With origin 300, a
  // range of 20..60, zoom 1 and scale 2, the line goes to 300 - 40 = 260.
  switch (LigneGraduation(bas, haut)) {
    case PositionLigne::Zero:
      champ = origine;
      break;
    case PositionLigne::Bas:
      champ = origine - Round32(bas * zoom * echelle);
      break;
    case PositionLigne::Haut:
      champ = origine - Round32(haut * zoom * echelle);
      break;
    case PositionLigne::Aucune:
      break;
  }
}

// The x of the column that carries the graduations of the vertical axis of a Nyquist-like
// diagram, from the horizontal range: the origin column, or an inner edge.
void ColonneNyquist(int& champ, double bas, double haut, int origine, int gauche, int droite) {
  // A low end at zero counts as the origin column here, whereas RangeeNyquist sends that case to
  // the lower edge. A range wholly on one side leaves the origin outside the plot, so the nearer
  // inner edge is used.
  if (bas * haut < 0 || std::fabs(bas) < 1e-6)
    champ = origine;
  else if (std::fabs(haut) < 1e-6)
    champ = droite;
  else if (haut > 0)
    champ = gauche;
  else if (haut < 0)
    champ = droite;
}

// The y of the row that carries the graduations of the horizontal axis, from the vertical
// range: the origin row, or an inner edge.
void RangeeNyquist(int& champ, double bas, double haut, int origine, int dessous, int dessus) {
  // With the whole range above zero the origin lies below the plot, hence the lower edge for a
  // positive haut and the upper one for a negative haut.
  if (bas * haut < 0)
    champ = origine;
  else if (std::fabs(bas) < 1e-6)
    champ = dessous;
  else if (std::fabs(haut) < 1e-6)
    champ = dessus;
  else if (haut > 0)
    champ = dessous;
  else if (haut < 0)
    champ = dessus;
}

// A Nyquist diagram's scales, origin and used ranges.
struct Nyquist {
  // Both callers fill this struct by position, and swapped int members would still compile, so
  // keep the order in step with their initialiser lists.
  int xe1, xe2, ye1, ye2, mGau, mDro, mSup, mInf, lar, hau;
  float re1, re2, im1, im2;  // requested ranges
  bool ortho;
};
// The scales are in-out: each incoming value is handed to EchelleOuPrecedente as the previous
// scale. The used ranges equal the requested ones unless the orthonormal case recomputes them.
void EchellesNyquist(const Nyquist& n, float& echIm, float& echRe, int& xOri, int& yOri,
                     float& re1Ut, float& re2Ut, float& im1Ut, float& im2Ut) {
  echIm = EchelleOuPrecedente(n.hau - n.mSup - n.mInf - 1, double(n.im2) - n.im1, echIm);
  echRe = EchelleOuPrecedente(n.lar - n.mGau - n.mDro - 1, double(n.re2) - n.re1, echRe);
  // The origin is the pixel of the value 0, found by stepping back from the left inner edge, where
  // re1 sits. It falls outside the area when the range does not contain 0.
  xOri = n.xe1 + n.mGau - Round32(static_cast<long double>(n.re1) * echRe);
  yOri = Round32(static_cast<long double>(echIm) * n.im2) + n.ye1 + n.mSup;
  if (n.ortho) {
    const float e = std::min(echIm, echRe);
    echIm = echRe = e;
    // The origin keeps its pixel, so the ranges are read back from the inner edges. With xe1 0,
    // mGau 10, re1 -1 and a first echRe of 100, xOri is 110; a common scale of 50 makes re1Ut (0 -
    // 110 + 10) / 50 = -2. A scale of 0 skips the division and reports the requested ranges.
    if (e > 0) {
      re1Ut = static_cast<float>(double(n.xe1 - xOri + n.mGau) / e);
      re2Ut = static_cast<float>(double(n.xe2 - xOri - n.mDro) / e);
      im2Ut = static_cast<float>(double(yOri - n.ye1 - n.mSup) / e);
      im1Ut = static_cast<float>(double(yOri - n.ye2 + n.mInf) / e);
      return;
    }
  }
  re1Ut = n.re1;
  re2Ut = n.re2;
  im1Ut = n.im1;
  im2Ut = n.im2;
}

// The division pitches of the grid and the gaps between the Bode or impedance diagrams, in
// pixels.
struct PasGrille {
  double dh, dv;
  int gH, gV;
};
PasGrille PasDe(const TEcranOscillo& e) {
  // The counts are floored at 1 to avoid a division by zero. The gaps use ppdOh and ppdOv instead:
  // an espaDiag of 0.04 at 50 pixels per division gives 2 pixels.
  return {double(e.larGO) / std::max(e.nbDivHO, 1), double(e.hauGO) / std::max(e.nbDivVO, 1),
          Round32(static_cast<long double>(e.espaDiag) * e.ppdOh),
          Round32(static_cast<long double>(e.espaDiag) * e.ppdOv)};
}

// The margins of a diagram inside its area: `gauche` of a division on the left, 0.1 on the
// right, 0.3 on top and 0.4 below, times the graduation factor c.
void Marges(int& g, int& d, int& s, int& i, double gauche, const PasGrille& p, double c) {
  // The outputs come in the order left, right, top, bottom. Divisions of 50 by 50 pixels with c 1
  // and gauche 0.7 give 35, 5, 15 and 20.
  g = Round32(gauche * p.dh * c);
  d = Round32(0.1 * p.dh * c);
  s = Round32(0.3 * p.dv * c);
  i = Round32(0.4 * p.dv * c);
}

// The fields of a diagram's area: width, height, columns and rows of its edges.
struct Zone {
  // The members are references bound by position, so filling a Zone writes straight into the
  // screen's fields, even through a const Zone.
  int& lar;
  int& hau;
  int& x1;
  int& x2;
  int& y1;
  int& y2;
};
// The area over the whole height of the quadrants, `lar` wide from column x1.
void PleineHauteur(const TEcranOscillo& e, const Zone& z, int x1, int lar) {
  // Needs the frame set by cadreBodeZ, whose yOriBodeZ is the bottom row. x2 and y2 are one past
  // the last pixel of the area.
  z.lar = lar;
  z.x1 = x1;
  z.x2 = x1 + lar;
  z.hau = e.hauGBodeZ;
  z.y1 = e.yOriBodeZ - e.hauGBodeZ;
  z.y2 = e.yOriBodeZ;
}
// The area beside the frequency diagrams: against the right side, over the whole height and
// two thirds of it wide. Its width.
int ADroite(const TEcranOscillo& e, const Zone& z) {
  const int lar = Round32(2.0L * e.hauGBodeZ / 3);
  PleineHauteur(e, z, e.xOriBodeZ + e.larGBodeZ - lar, lar);
  return lar;
}

// The rows of a diagram: height, top and bottom.
struct Rangees {
  int& hau;
  int& y1;
  int& y2;
};
// The frequency diagrams in their column: the upper one over the lower one when both are
// shown, each with half the height less the gap; one alone takes the whole height.
void Empile(const TEcranOscillo& e, int gV, bool dessus, bool dessous, const Rangees& h,
            const Rangees& b) {
  const int haut = e.yOriBodeZ - e.hauGBodeZ;
  if (dessus && dessous) {
    // The upper height is truncated and the lower one takes the rest, so both and the gap add up
    // to hauGBodeZ. For 301 pixels and a gap of 2, the upper gets 149 and the lower 301 - 2 - 149
    // = 150.
    h.hau = Trunc32((e.hauGBodeZ - static_cast<long double>(e.espaDiag) * e.ppdOv) / 2);
    h.y1 = haut;
    h.y2 = h.y1 + h.hau;
    b.hau = e.hauGBodeZ - gV - h.hau;
    b.y2 = e.yOriBodeZ;
    b.y1 = b.y2 - b.hau;
  } else if (dessus) {
    h.hau = e.hauGBodeZ;
    h.y1 = haut;
    h.y2 = e.yOriBodeZ;
  } else {
    // This branch would also run with both flags false, but the two callers come here only with at
    // least one diagram shown.
    b.hau = e.hauGBodeZ;
    b.y1 = haut;
    b.y2 = e.yOriBodeZ;
  }
}

// The frequency scales, logarithmic and linear, over the width left between the margins.
void EchellesFrequence(TEcranOscillo& e, double largeur) {
  e.echBodeZFreqLog = EchelleOuPrecedente(largeur, e.nbDecadesBodeZ, e.echBodeZFreqLog);
  e.echBodeZFreqLin =
      EchelleOuPrecedente(largeur, double(e.fg2BodeZ) - e.fg1BodeZ, e.echBodeZFreqLin);
}

}  // namespace

// ---- Spectrum -----------------------------------------------------------------------------

void TEcranOscillo::dimensionnementSpectreGL(float /*codiv1*/) {
  const float v = static_cast<float>(std::max(nbDivVO, 1));
  const float h = static_cast<float>(std::max(nbDivHO, 1));
  // These two margins must be 0 while dvSpecSpecGLLin is computed; their real values are set after
  // it. Without the reset, the margins of the last call would enter the new factor.
  mGauSpecSpecGLLin = 0;
  mDroSpecSpecGLLin = 0;
  mGauSpecSpecGLLog = 0.4f;
  mDroSpecSpecGLLog = 0;
  mGradSpecGL = 0.4f * v / 10;
  mGauSpecCourbeGL = 0;
  mDroSpecCourbeGL = 0;
  mInfSpecGL = mGradSpecGL;

  dvSpecCourbeGL = (h - mGauSpecCourbeGL - mDroSpecCourbeGL) / h;
  // The factor shrinks a division equally both ways to free the graduation band. With 8 by 10
  // divisions the band is 0.4 * 8 / 10 = 0.32, the factor min(1, 7.68 / 8) = 0.96, and the side
  // margins below (10 - 9.6) / 2 = 0.2.
  dvSpecSpecGLLin = std::min((h - mGauSpecSpecGLLin - mDroSpecSpecGLLin) / h, (v - mInfSpecGL) / v);
  dvSpecSpecGLLog = (v - mInfSpecGL) / v;

  mGauSpecSpecGLLin = mDroSpecSpecGLLin = (h - h * dvSpecSpecGLLin) / 2;
  hauSpecGL = dvSpecSpecGLLin * nbDivSpec_v;
  hauSpecSGL = dvSpecSpecGLLin * nbDivSpec_vS;
  mInfSpecCGL = mGradSpecGL;
  // The curves strip takes what the spectrum and two graduation bands leave, so the heights sum to
  // v. With v 8 and nbDivSpec_vS 5 that is 8 - 0.32 - 0.32 - 4.8 = 2.56.
  hauSpecCGL = v - mInfSpecCGL - mInfSpecGL - hauSpecSGL;

  yOriSpecSpecGLLin = h / 2 - mGauSpecSpecGLLin;
  yOriSpecSpecGLLog = h / 2 - mGauSpecSpecGLLog;
  yOriSpecCourbeGL = h / 2 - mGauSpecCourbeGL;
  ySPECFreq1GL = yOriSpecSpecGLLog - (h - mGauSpecSpecGLLog - mDroSpecSpecGLLog);
  ySPECFreq2GL = yOriSpecSpecGLLog;
  zOriSpecSpecGL = -v / 2 + mInfSpecGL;
  zOriSpecCourbeGL = zOriSpecSpecGL + hauSpecSGL + mInfSpecCGL + hauSpecCGL / 2;
  dvsCGL = hauSpecCGL / 2;
  zSousGradFreqSpecV = zOriSpecSpecGL;
}

// Works inside a grid already sized, so larGO, hauGO and the outer margins must be final.
// dimensionnementSpectreGL runs first because its margins in divisions are converted to pixels
// here.
void TEcranOscillo::dimensionnementSpectre() {
  dimensionnementSpectreGL(codivE);
  const int h = std::max(nbDivHO, 1);
  // Two pixels are held back and the rest is shared by divisions and margins: 502 pixels, 10
  // divisions and margins of 0.2 each give 500 / 10.4, about 48.1 pixels per division.
  ppdSPEC_HoriSPEC =
      static_cast<float>((larGO - 2.0) / (h + mGauSpecSpecGLLin + mDroSpecSpecGLLin));
  ppdSPEC_HoriCOURBE =
      static_cast<float>((larGO - 2.0) / (h + mGauSpecCourbeGL + mDroSpecCourbeGL));
  ppdSPEC_VertSansC = ppdSPEC_VertSPEC = ppdSPEC_HoriSPEC;

  mGradSpec = Round32(static_cast<long double>(mGradSpecGL) * ppdSPEC_VertSPEC);
  mGauSpecSpecLIN = Round32(static_cast<long double>(mGauSpecSpecGLLin) * ppdSPEC_HoriSPEC);
  mDroSpecSpecLIN = Round32(static_cast<long double>(mDroSpecSpecGLLin) * ppdSPEC_HoriSPEC);
  mGauSpecSpecLOG = Round32(static_cast<long double>(mGauSpecSpecGLLog) * ppdSPEC_HoriSPEC);
  mDroSpecSpecLOG = Round32(static_cast<long double>(mDroSpecSpecGLLog) * ppdSPEC_HoriSPEC);
  mGauSpecCourbes = Round32(static_cast<long double>(mGauSpecCourbeGL) * ppdSPEC_HoriCOURBE);
  mDroSpecCourbes = Round32(static_cast<long double>(mDroSpecCourbeGL) * ppdSPEC_HoriCOURBE);

  mInfSpec = mInfSpecC = mGradSpec;
  hauGSpec = hauGO - mInfSpec;
  hauGSpecs = Round32(static_cast<long double>(nbDivSpec_vS) * ppdSPEC_VertSPEC);
  hauGSpecc = hauGSpec - hauGSpecs - mInfSpecC;
  larGSpec = Round32(static_cast<long double>(nbDivSpec_h) * ppdSPEC_HoriSPEC);
  larGSpecC = Round32(static_cast<long double>(nbDivSpec_h) * ppdSPEC_HoriCOURBE);

  xOriSpecSpecLIN = mGauO + mGauSpecSpecLIN + 1;
  xOriSpecSpecLOG = mGauO + mGauSpecSpecLOG;
  xOriSpecCourbeX = mGauO + mGauSpecCourbes + 1;
  yOriSpecX = yOriSpecS = mSupO + hauGSpec;
  yOriSpecC = mSupO + hauGSpecc / 2;
  ppdSPEC_VertCourbe = static_cast<float>(double(hauGSpecc) / std::max(nbDivSpec_vC, 1));

  x1eO_SpecSpecSC = mGauO + mGauSpecSpecLIN;
  y1eO_SpecSpecSC = mSupO;
  x2eO_SpecSpecSC = std::min(x1eO_SpecSpecSC + larGSpec, x1eO_SpecSpecSC + larGO);
  y2eO_SpecSpecSC = mSupO + hauGSpec;
  x1eO_SpecSpec = x1eO_SpecSpecSC;
  x2eO_SpecSpec = x2eO_SpecSpecSC;
  y1eO_SpecSpec = yOriSpecX - hauGSpecs;
  y2eO_SpecSpec = yOriSpecX;
  x1eO_SpecCourbe = mGauO + mGauSpecCourbes;
  y1eO_SpecCourbe = mSupO;
  x2eO_SpecCourbe = std::min(x1eO_SpecCourbe + larGSpecC - 1, x1eO_SpecCourbe + larGO);
  y2eO_SpecCourbe = mSupO + hauGSpecc;
}

// The reverse of dimensionnementSpectre: counts and pitches are given and the grid size is
// derived. The margins in divisions are read as the last dimensionnementSpectreGL left them. The
// border comes from the hauTO held before the call, since the new one is known only later.
void TEcranOscillo::dimensionnementSpectreOX(int nbDivV1, int nbDivH1, float ppd1v, float ppd1h) {
  dimensionnementBordures();
  mGauO = mSupO = mDroO = mInfO = eBordO;
  ppdOv = ecran_detail::PpdUtilisable(ppd1v);
  ppdOh = ecran_detail::PpdUtilisable(ppd1h);
  nbDivVO = std::max(nbDivV1, 1);
  nbDivHO = std::max(nbDivH1, 1);
  nbDivSpec_h = nbDivHO;
  nbDivSpec_v = nbDivVO;
  nbDivSpec_vS = Round32(5.0L * nbDivVO / 8);
  nbDivSpec_vC = 2;

  // The margins are fitted into the width of nbDivHO divisions, so the pitch drops: 10 divisions
  // of 52 pixels with margins of 0.2 each give 520 / 10.4 = 50.
  ppdSPEC_HoriSPEC = static_cast<float>(static_cast<long double>(nbDivHO) * ppdOh /
                                        (nbDivHO + mGauSpecSpecGLLin + mDroSpecSpecGLLin));
  ppdSPEC_HoriCOURBE = static_cast<float>(static_cast<long double>(nbDivHO) * ppdOh /
                                          (nbDivHO + mGauSpecCourbeGL + mDroSpecCourbeGL));
  ppdSPEC_VertSansC = ppdSPEC_VertSPEC = ppdSPEC_HoriSPEC;
  mGradSpec = Round32(static_cast<long double>(mGradSpecGL) * ppdSPEC_VertSPEC);
  mGauSpecSpecLIN = Round32(static_cast<long double>(mGauSpecSpecGLLin) * ppdSPEC_HoriSPEC);
  mDroSpecSpecLIN = Round32(static_cast<long double>(mDroSpecSpecGLLin) * ppdSPEC_HoriSPEC);
  mGauSpecSpecLOG = Round32(static_cast<long double>(mGauSpecSpecGLLog) * ppdSPEC_HoriSPEC);
  mDroSpecSpecLOG = Round32(static_cast<long double>(mDroSpecSpecGLLog) * ppdSPEC_HoriSPEC);
  mGauSpecCourbes = Round32(static_cast<long double>(mGauSpecCourbeGL) * ppdSPEC_HoriCOURBE);
  mDroSpecCourbes = Round32(static_cast<long double>(mDroSpecCourbeGL) * ppdSPEC_HoriCOURBE);

  mInfSpec = mInfSpecC = mGradSpec;
  hauGSpecs = Round32(static_cast<long double>(nbDivSpec_vS) * ppdSPEC_VertSPEC);
  hauGSpec = Round32(static_cast<long double>(nbDivSpec_v) * ppdSPEC_VertSansC);
  larGSpec = Round32(static_cast<long double>(nbDivSpec_h) * ppdSPEC_HoriSPEC);
  larGSpecC = Round32(static_cast<long double>(nbDivSpec_h) * ppdSPEC_HoriCOURBE);
  larGO = Round32((nbDivHO + static_cast<long double>(mGauSpecSpecGLLin) + mDroSpecSpecGLLin) *
                  ppdSPEC_HoriSPEC);
  // The graduation band is added below the graph, so the grid grows instead of the graph
  // shrinking.
  hauGO = hauGSpec + mInfSpec;
  hauTO = hauGO + 2 * eBordO;
  larTO = larGO + 2 * eBordO;

  queueCommune();
  xOriXYO = mGauO + Trunc32((nbDivHO / 2) * static_cast<long double>(ppdOh));

  mInfSpec = mInfSpecC = hauGO - hauGSpec;
  // Taking the margins from the rounded widths makes them and larGSpec add up to larGO; an odd
  // leftover pixel goes to the right.
  mGauSpecSpecLIN = (larGO - larGSpec) / 2;
  mDroSpecSpecLIN = larGO - larGSpec - mGauSpecSpecLIN;
  xOriSpecSpecLIN = mGauO + mGauSpecSpecLIN;
  xOriSpecSpecLOG = mGauO + mGauSpecSpecLOG;
  xOriSpecCourbeX = mGauO + mGauSpecCourbes;
  yOriSpecX = yOriSpecS = mSupO + hauGSpec;
  hauGSpecc = hauGSpec - hauGSpecs - mInfSpecC;
  yOriSpecC = mSupO + hauGSpecc / 2;
  ppdSPEC_VertCourbe = static_cast<float>(double(hauGSpecc) / nbDivSpec_vC);

  x1eO_SpecSpecSC = mGauO + mGauSpecSpecLIN;
  y1eO_SpecSpecSC = mSupO;
  x2eO_SpecSpecSC = std::min(x1eO_SpecSpecSC + larGSpec, x1eO_SpecSpecSC + larGO);
  y2eO_SpecSpecSC = mSupO + hauGSpec;
  x1eO_SpecSpec = x1eO_SpecSpecSC;
  x2eO_SpecSpec = x2eO_SpecSpecSC;
  y1eO_SpecSpec = yOriSpecX - hauGSpecs;
  y2eO_SpecSpec = yOriSpecX;
  x1eO_SpecCourbe = mGauO + mGauSpecCourbes;
  y1eO_SpecCourbe = mSupO;
  x2eO_SpecCourbe = std::min(x1eO_SpecCourbe + larGSpecC, x1eO_SpecCourbe + larGO);
  y2eO_SpecCourbe = mSupO + hauGSpecc;
}

// ---- Bode ---------------------------------------------------------------------------------

void TEcranOscillo::dimensionnementBode() {
  dimensionnementBode(modeGainE, modePhaseE, modeNyquistE, modeBlackE, typeEchBodeGainE,
                      typeEchBodeFreqE);
}

// Sets the frame shared by the Bode and impedance modes. With divisions of 100 pixels it loses 3
// pixels a side. yOriBodeZ is its bottom row, from which the areas are measured upward.
void TEcranOscillo::cadreBodeZ(double dh, double dv) {
  mGauBodeZ = mDroBodeZ = Round32(0.03 * dh);
  mSupBodeZ = mInfBodeZ = Round32(0.03 * dv);
  larGBodeZ = larGO - mGauBodeZ - mDroBodeZ;
  hauGBodeZ = hauGO - mSupBodeZ - mInfBodeZ;
  xOriBodeZ = mGauO + mGauBodeZ;
  yOriBodeZ = mSupO + mSupBodeZ + hauGBodeZ;
}

// The selection is stored first, so the overload without arguments can apply it again after a
// resize. The order of the stages matters: one moved up would read the scales, origins or used
// ranges of the previous layout.
void TEcranOscillo::dimensionnementBode(bool modeGain1, bool modePhase1, bool modeNyquist1,
                                        bool modeBlack1, int typeEchBodeGain1,
                                        int typeEchBodeFreq1) {
  modeGainE = modeGain1;
  modePhaseE = modePhase1;
  modeNyquistE = modeNyquist1;
  modeBlackE = modeBlack1;
  typeEchBodeGainE = typeEchBodeGain1;
  typeEchBodeFreqE = typeEchBodeFreq1;

  const double c = codivE;
  const PasGrille p = PasDe(*this);
  const int gH = p.gH, gV = p.gV;
  cadreBodeZ(p.dh, p.dv);

  Marges(mGauBodeGain, mDroBodeGain, mSupBodeGain, mInfBodeGain, 0.7, p, c);
  mGauBodePhase = mGauBodeGain;
  mDroBodePhase = mDroBodeGain;
  mSupBodePhase = mSupBodeGain;
  mInfBodePhase = mInfBodeGain;
  mGauBodeNyq = Round32(0.7 * p.dh * c);
  mDroBodeNyq = mDroBodeGain;
  mSupBodeNyq = mSupBodeGain;
  mInfBodeNyq = mInfBodeGain;
  mGauBodeBlack = mGauBodeNyq;
  mDroBodeBlack = mDroBodeNyq;
  mSupBodeBlack = mSupBodeNyq;
  mInfBodeBlack = mInfBodeNyq;

  const bool F = modeGainE || modePhaseE;
  const bool N = modeNyquistE;
  const bool B = modeBlackE;
  const int haut = yOriBodeZ - hauGBodeZ;  // top of the quadrant area
  const int droite = xOriBodeZ + larGBodeZ;
  const Zone nyquist{larBodeNyq, hauBodeNyq, xeBodeNyq1, xeBodeNyq2, yeBodeNyq1, yeBodeNyq2};
  const Zone black{larBodeBlack, hauBodeBlack, xeBodeBlack1, xeBodeBlack2, yeBodeBlack1, yeBodeBlack2};
  // The branches cover the seven selections with at least one diagram. With none, the areas keep
  // their last values and the blocks below are skipped as well.
  if (F && !N && !B) {
    larBodeGainPhaseZ = larGBodeZ;
    xeBodeGainPhaseZ2 = droite;
  } else if (!F && N && !B) {
    PleineHauteur(*this, nyquist, xOriBodeZ, larGBodeZ);
  } else if (!F && !N && B) {
    PleineHauteur(*this, black, xOriBodeZ, larGBodeZ);
  } else if (!F && N && B) {
    // The Nyquist area gets half the width less the gap and the Black area takes the rest, so
    // rounding does not move the right edge.
    PleineHauteur(*this, nyquist, xOriBodeZ,
                  Round32((larGBodeZ - static_cast<long double>(espaDiag) * ppdOh) / 2));
    PleineHauteur(*this, black, xeBodeNyq2 + gH, larGBodeZ - larBodeNyq - gH);
  } else if (F && N && !B) {
    ADroite(*this, nyquist);
    xeBodeGainPhaseZ2 = xeBodeNyq1 - gH;
    larBodeGainPhaseZ = larGBodeZ - larBodeNyq - gH;
  } else if (F && !N && B) {
    ADroite(*this, black);
    xeBodeGainPhaseZ2 = xeBodeBlack1 - gH;
    larBodeGainPhaseZ = larGBodeZ - larBodeBlack - gH;
  } else if (F && N && B) {
    // A square Nyquist area goes to the top right, with the Black area under it, equally wide and
    // taking the remaining height. For a height of 401 and a gap of 2, the square is 199 and the
    // Black height 401 - 2 - 199 = 200.
    hauBodeNyq = larBodeNyq = Trunc32((hauGBodeZ - static_cast<long double>(espaDiag) * ppdOv) / 2);
    xeBodeNyq2 = droite;
    xeBodeNyq1 = droite - larBodeNyq;
    yeBodeNyq1 = haut;
    yeBodeNyq2 = haut + hauBodeNyq;
    larBodeBlack = larBodeNyq;
    hauBodeBlack = hauGBodeZ - gV - hauBodeNyq;
    xeBodeBlack2 = droite;
    xeBodeBlack1 = droite - larBodeBlack;
    yeBodeBlack2 = yOriBodeZ;
    yeBodeBlack1 = yOriBodeZ - hauBodeBlack;
    xeBodeGainPhaseZ2 = xeBodeNyq1 - gH;
    larBodeGainPhaseZ = larGBodeZ - larBodeNyq - gH;
  }

  if (F) {
    xeBodeGainPhaseZ1 = xOriBodeZ;
    xOriBodeDbTrZ = xOriBodePhase = xOriBodeZ + mGauBodeGain;
    EchellesFrequence(*this, larBodeGainPhaseZ - mGauBodeGain - mDroBodeGain);
    Empile(*this, gV, modeGainE, modePhaseE, {hauBodeGain, yeBodeGain1, yeBodeGain2},
           {hauBodePhase, yeBodePhase1, yeBodePhase2});
  }

  if (modeGainE) {
    // Both gain scales are computed whatever typeEchBodeGainE says, because pasBode chooses a step
    // for each.
    const double utile = hauBodeGain - mSupBodeGain - mInfBodeGain - 1;
    echBodedB = EchelleOuPrecedente(utile, double(gg2) - gg1, echBodedB);
    echBodeTr = EchelleOuPrecedente(utile, double(Trg2) - Trg1, echBodeTr);
    // Row of gain 0, counted down from the upper inner edge where gg2 sits: a gg2 of 20 at 5
    // pixels per unit puts it 100 rows lower.
    yOriBodeGaindb =
        Round32(static_cast<long double>(gg2) * echBodedB) + yeBodeGain1 + mSupBodeGain;
    yOriBodeGainTr =
        Round32(static_cast<long double>(echBodeTr) * Trg2) + yeBodeGain1 + mSupBodeGain;
  }
  if (modePhaseE) {
    const double utile = hauBodePhase - mSupBodePhase - mInfBodePhase - 1;
    echBodePhase = EchelleOuPrecedente(utile, double(phaseG2) - phaseG1, echBodePhase);
    yOriBodePhase =
        Round32(static_cast<long double>(echBodePhase) * phaseG2) + yeBodePhase1 + mSupBodePhase;
  }
  if (modeNyquistE) {
    const Nyquist n{xeBodeNyq1,  xeBodeNyq2,  yeBodeNyq1,  yeBodeNyq2, mGauBodeNyq,
                    mDroBodeNyq, mSupBodeNyq, mInfBodeNyq, larBodeNyq, hauBodeNyq,
                    ReNyqG1,     ReNyqG2,     ImagNyqG1,   ImagNyqG2,  NyquistOrtho};
    EchellesNyquist(n, echBodeNyqImag, echBodeNyqReel, xOriBodeNyq, yOriBodeNyq, ReNyqG1Ut,
                    ReNyqG2Ut, ImagNyqG1Ut, ImagNyqG2Ut);
  }
  if (modeBlackE) {
    echBodeBlackDB = EchelleOuPrecedente(hauBodeBlack - mSupBodeBlack - mInfBodeBlack - 1,
                                         double(gg2) - gg1, echBodeBlackDB);
    echBodeBlackPhase = EchelleOuPrecedente(larBodeBlack - mGauBodeBlack - mDroBodeBlack - 1,
                                            double(phaseG2) - phaseG1, echBodeBlackPhase);
    // Phase runs across and gain up, on the same ranges as the Bode diagrams. With phaseG1 at -180
    // and 1 pixel per unit, phase 0 is 180 columns right of the inner left edge.
    xOriBodeBlack = xeBodeBlack1 + mGauBodeBlack -
                    Round32(static_cast<long double>(phaseG1) * echBodeBlackPhase);
    yOriBodeBlack =
        Round32(static_cast<long double>(echBodeBlackDB) * gg2) + yeBodeBlack1 + mSupBodeBlack;
  }
  pasBode();
  MAJExtremitesGradBode();
}

void TEcranOscillo::pasBode() {
  const double co = FacteurUtilisable(codivE);
  const double coPh = FacteurUtilisable(coPhaseE);
  if (modeGainE) {
    dgg = gg2 - gg1;
    // These graduations ask for 0.9 of a division between them, the echBodeTr ones only 0.4. A
    // guess of a twentieth of the span limits an axis to about 20 intervals.
    dggDiv_ = static_cast<float>(PasGraduationAxe(dgg, echBodedB, co, 0.9, ppdOv, dgg / 20.0));
    dtr = Trg2 - Trg1;
    dtrDiv = static_cast<float>(PasGraduationAxe(dtr, echBodeTr, co, 0.4, ppdOv, dtr / 20.0));
  }
  if (modePhaseE) {
    dPhase = static_cast<float>((double(phaseG2) - phaseG1) * coPhaseE);
    // The step is chosen for the span multiplied by coPhaseE, then divided by the factor to return
    // to the unit of phaseG1: with a factor of 2, a chosen step of 50 is stored as 25.
    dPhaseDiv = static_cast<float>(
        PasGraduationAxe(dPhase, echBodePhase, co, 0.4, ppdOv, dPhase / 20.0 * coPh) / coPh);
  }
  if (modeNyquistE) {
    // The used range is taken, not the requested one, because the orthonormal case can change it.
    dImagNyq = ImagNyqG2Ut - ImagNyqG1Ut;
    dImagNyqDiv = static_cast<float>(
        PasGraduationAxe(dImagNyq, echBodeNyqImag, co, 0.6, ppdOv, dImagNyq / 20.0));
    dReNyq = ReNyqG2Ut - ReNyqG1Ut;
    dReNyqDiv =
        static_cast<float>(PasGraduationAxe(dReNyq, echBodeNyqReel, co, 0.6, ppdOh, dReNyq / 20.0));
  }
  if (modeBlackE) {
    dgBlack = gg2 - gg1;
    dgBlackDiv = static_cast<float>(
        PasGraduationAxe(dgBlack, echBodeBlackDB, co, 0.9, ppdOv, dgBlack / 20.0));
    dPhaseBlack = static_cast<float>((double(phaseG2) - phaseG1) * coPhaseE);
    dPhaseBlackDiv = static_cast<float>(PasGraduationAxe(dPhaseBlack, echBodeBlackPhase, co, 0.8,
                                                         ppdOh, dPhaseBlack / 20.0 * coPh) /
                                        coPh);
  }
}

void TEcranOscillo::MAJExtremitesGradBode() {
  if (modeGainE) {
    // Only the echBodedB scale has its line moved to an end of the range; the other type keeps it
    // on its origin row.
    if (typeEchBodeGainE == 1)
      LigneValeur(ySousGradGainV, yOriBodeGaindb, gg1, gg2, zoomO, echBodedB);
    else
      ySousGradGainV = yOriBodeGainTr;
  }
  if (modePhaseE)
    LigneValeur(ySousGradPhaseV, yOriBodePhase, phaseG1, phaseG2, zoomO, echBodePhase);
  if (modeNyquistE) {
    ColonneNyquist(xSousGradNyqIm, ReNyqG1Ut, ReNyqG2Ut, xOriBodeNyq, xeBodeNyq1 + mGauBodeNyq,
                   xeBodeNyq2 - mDroBodeNyq);
    RangeeNyquist(ySousGradNyqRe, ImagNyqG1Ut, ImagNyqG2Ut, yOriBodeNyq, yeBodeNyq2 - mInfBodeNyq,
                  yeBodeNyq1 + mSupBodeNyq);
  }
  if (modeBlackE) {
    ColonneNyquist(xSousGradBlackdB, phaseG1, phaseG2, xOriBodeBlack, xeBodeBlack1 + mGauBodeBlack,
                   xeBodeBlack2 - mDroBodeBlack);
    // The phase graduations sit on a row of the diagram, so their line is placed by gain.
    LigneValeur(ySousGradBlackPhase, yOriBodeBlack, gg1, gg2, zoomO, echBodeBlackDB);
  }
}

// ---- Impedance ----------------------------------------------------------------------------

void TEcranOscillo::dimensionnementZ() {
  dimensionnementZ(modeZReZE, modeZImZE, modeZModZE, modeZPhiZE, modeZNyquistE, typeEchZFreqE,
                   typeEchZZE);
}

// Runs the same stages as the Bode layout. modeZReZE, modeZImZE and modeZModZE share one value
// diagram: setting one or several of them gives the same area, scales and origin.
void TEcranOscillo::dimensionnementZ(bool modeReZ1, bool modeImZ1, bool modeModZ1, bool modePhiZ1,
                                     bool modeNyqZ1, int typeEchZFreqZ1, int typeEchZZ1) {
  modeZReZE = modeReZ1;
  modeZImZE = modeImZ1;
  modeZModZE = modeModZ1;
  modeZPhiZE = modePhiZ1;
  modeZNyquistE = modeNyqZ1;
  typeEchZFreqE = typeEchZFreqZ1;
  typeEchZZE = typeEchZZ1;

  const double c = codivE;
  const PasGrille p = PasDe(*this);
  const int gH = p.gH, gV = p.gV;
  cadreBodeZ(p.dh, p.dv);

  Marges(mGauZZ, mDroZZ, mSupZZ, mInfZZ, 0.73, p, c);
  // The Bode gain margins are overwritten as well, so going back to Bode needs
  // dimensionnementBode, which computes them anew.
  mGauBodeGain = mGauZZ;
  mDroBodeGain = mDroZZ;
  mSupBodeGain = mSupZZ;
  mInfBodeGain = mInfZZ;
  mGauZPhi = mGauZZ;
  mDroZPhi = mDroZZ;
  mSupZPhi = mSupZZ;
  mInfZPhi = mInfZZ;
  mGauZNyq = Round32(0.8 * p.dh * c);
  mDroZNyq = mDroZZ;
  mSupZNyq = mSupZZ;
  mInfZNyq = mInfZZ;

  const bool valeur = modeZReZE || modeZImZE || modeZModZE;
  const Zone nyquist{larZNyq, hauZNyq, xeZNyq1, xeZNyq2, yeZNyq1, yeZNyq2};
  // With no frequency diagram the Nyquist area takes the whole frame, whether or not modeZNyquistE
  // is set.
  if (!valeur && !modeZPhiZE) {
    PleineHauteur(*this, nyquist, xOriBodeZ, larGBodeZ);
  } else {
    // ADroite both fills the Nyquist area and returns its width, so this call is more than a
    // computation.
    if (modeZNyquistE)
      larBodeGainPhaseZ = larGBodeZ - ADroite(*this, nyquist) - gH;
    else
      larBodeGainPhaseZ = larGBodeZ - gH;
    xeBodeGainPhaseZ1 = xOriBodeZ;
    xeBodeGainPhaseZ2 = xOriBodeZ + larBodeGainPhaseZ;
    xOriBodeDbTrZ = xOriZZ = xOriZPhi = xOriBodeZ + mGauZZ;
    EchellesFrequence(*this, larBodeGainPhaseZ - mGauZZ - mDroZZ);
    Empile(*this, gV, valeur, modeZPhiZE, {hauZZ, yeZZ1, yeZZ2}, {hauZPhi, yeZPhi1, yeZPhi2});
  }

  if (valeur) {
    const double utile = hauZZ - mSupZZ - mInfZZ - 1;
    echZZLog = EchelleOuPrecedente(utile, double(LogZ2Ut) - LogZ1Ut, echZZLog);
    echZZLin = EchelleOuPrecedente(utile, double(Z2Ut) - Z1Ut, echZZLin);
    yOriZZLog = Round32(static_cast<long double>(LogZ2Ut) * echZZLog) + yeZZ1 + mSupZZ;
    yOriZZLin = Round32(static_cast<long double>(echZZLin) * Z2Ut) + yeZZ1 + mSupZZ;
  }
  if (modeZPhiZE) {
    echZPhi =
        EchelleOuPrecedente(hauZPhi - mSupZPhi - mInfZPhi - 1, double(PhiZ2) - PhiZ1, echZPhi);
    yOriZPhi = Round32(static_cast<long double>(echZPhi) * PhiZ2) + yeZPhi1 + mSupZPhi;
  }
  if (modeZNyquistE) {
    const Nyquist n{xeZNyq1, xeZNyq2, yeZNyq1, yeZNyq2, mGauZNyq, mDroZNyq, mSupZNyq,     mInfZNyq,
                    larZNyq, hauZNyq, ReZ1,    ReZ2,    ImZ1,     ImZ2,     NyquistZOrtho};
    EchellesNyquist(n, echZNyqIm, echZNyqRe, xOriZNyq, yOriZNyq, ReNyqZ1Ut, ReNyqZ2Ut, ImNyqZ1Ut,
                    ImNyqZ2Ut);
  }
  pasZ();
  MAJExtremitesGradZ();
  // These sizes follow the frame width: 600 pixels give ppReZe 5 and ppImZe 12.
  ppReZe = larGBodeZ / 120.0f;
  lpReZe = ppReZe * fraclpReZ;
  ppImZe = larGBodeZ / 50.0f;
  lpImZe = ppImZe * fraclpImZ;
}

void TEcranOscillo::pasZ() {
  const double co = FacteurUtilisable(codivE);
  const double coPh = FacteurUtilisable(coPhaseE);
  if (modeZReZE || modeZImZE || modeZModZE) {
    dZUt = Z2Ut - Z1Ut;
    dZUtDiv = static_cast<float>(PasGraduationAxe(dZUt, echZZLin, co, 0.9, ppdOv, dZUt / 20.0));
    dLogZUt = LogZ2Ut - LogZ1Ut;
    dLogZUtDiv =
        static_cast<float>(PasGraduationAxe(dLogZUt, echZZLog, co, 0.4, ppdOv, dLogZUt / 20.0));
  }
  if (modeZPhiZE) {
    dZPhi = static_cast<float>((double(PhiZ2) - PhiZ1) * coPhaseE);
    dZPhiDiv = static_cast<float>(
        PasGraduationAxe(dZPhi, echZPhi, co, 0.4, ppdOv, dZPhi / 20.0 * coPh) / coPh);
  }
  if (modeZNyquistE) {
    dZImNyq = ImNyqZ2Ut - ImNyqZ1Ut;
    // The guess is a tenth of the span, not a twentieth as on the other axes, so these graduations
    // stay at about 10 intervals or fewer.
    dZImNyqDiv =
        static_cast<float>(PasGraduationAxe(dZImNyq, echZNyqIm, co, 0.6, ppdOv, dZImNyq / 10.0));
    dZReNyq = ReNyqZ2Ut - ReNyqZ1Ut;
    dZReNyqDiv =
        static_cast<float>(PasGraduationAxe(dZReNyq, echZNyqRe, co, 0.6, ppdOh, dZReNyq / 10.0));
  }
}

void TEcranOscillo::MAJExtremitesGradZ() {
  if (modeZReZE || modeZImZE || modeZModZE) {
    if (typeEchZZE == 1)
      LigneValeur(ySousGradZZV, yOriZZLog, LogZ1Ut, LogZ2Ut, zoomO, echZZLog);
    else
      ySousGradZZV = yOriZZLin;
  }
  if (modeZPhiZE) LigneValeur(ySousGradZPhiV, yOriZPhi, PhiZ1, PhiZ2, zoomO, echZPhi);
  if (modeZNyquistE) {
    ColonneNyquist(xSousGradZNyqIm, ReNyqZ1Ut, ReNyqZ2Ut, xOriZNyq, xeZNyq1 + mGauZNyq,
                   xeZNyq2 - mDroZNyq);
    RangeeNyquist(ySousGradZNyqRe, ImNyqZ1Ut, ImNyqZ2Ut, yOriZNyq, yeZNyq2 - mInfZNyq,
                  yeZNyq1 + mSupZNyq);
  }
}
