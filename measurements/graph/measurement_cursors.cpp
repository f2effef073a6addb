/*
 * Places the two vertical and two horizontal measurement cursors on the sweep, XY, spectrum, Bode
 * or impedance graph and turns their pixel positions into values with units and uncertainties.
 * MAJCurseursExp picks the routine of the current mode, which sets or keeps the positions, bounds
 * them, holds each pair apart, stores their shares of the zoomed graph and reads them back.
 * Positions and shares live in zone_, the extents of the drawn lines in dessin_, the readings in l
 * and bz. The sweep, XY and spectrum readings use the uncertainties last stored by
 * prepareIncertitudesX, so it has to run first whenever a scale or the zoom changes.
 */
#include "measurements/graph/measurement_cursors.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"

using platform::Round32;

namespace {

float F(int v) { return static_cast<float>(v); }

// The uncertainty is rounded in the by-value copy, so the caller's figure stays unrounded and only
// the result carries the rounding.
float Arrondie(float u) {
  ArrondiIncertitude(u);
  return u;
}

// The pair's gap: with `milieu`, cursor 1 at or past it is pulled towards the start, else cursor
// 2 is pushed away from cursor 1. For horizontal cursors (y down) the caller passes the
// positions mirrored so that the same rule serves.
void EcartVertical(float& x1, float& x2, float milieu) {
  // The min and max leave a pair that is already far enough apart untouched. With milieu 500, x1 =
  // 700 and x2 = 705, x1 moves back to 705 less the gap; with x1 = 300 and x2 = 305, x2 moves on
  // to 300 plus the gap. Moving towards the roomier side keeps the pair off the nearer edge.
  if (x1 >= milieu) x1 = std::min(x1, x2 - kEcartCurseursMesure);
  else x2 = std::max(x2, x1 + kEcartCurseursMesure);
}
// Horizontal cursors: cursor 1 (lower, larger y) at or below the threshold pulls cursor 2 up,
// otherwise cursor 1 is pushed down.
void EcartHorizontal(float& y1, float& y2, float seuil) {
  // Since y grows downwards, a large y1 means cursor 1 is low and there is room above it for
  // cursor 2. Cursor 2 therefore ends with the smaller y, which gives the larger value on an axis
  // that rises upwards.
  if (y1 >= seuil) y2 = std::min(y2, y1 - kEcartCurseursMesure);
  else y1 = std::max(y1, y2 + kEcartCurseursMesure);
}

// The index is checked against both the channel count and the vector's real size, because the two
// are separate data and either may be the smaller. A negative index, used for no channel, is
// refused too.
bool VoieValide(const TDonnees& dm, int c) { return c >= 0 && c < dm.nbVM && c < static_cast<int>(dm.VM.size()); }
bool VoieSpectreValide(const TDonnees& dm, int s) {
  return s >= 0 && s < dm.nbVMS && s < static_cast<int>(dm.VMS.size());
}

// One axis of the live Bode or impedance diagram: its quantity, transforms, ends and scale.
struct TAxeDiagramme {
  // Stays Aucune when the diagram has no such axis; g can also name a frequency while lisible is
  // false, and BodeZ treats that case apart.
  TGrandeurBodeZ g = TGrandeurBodeZ::Aucune;
  bool lisible = false;  // a scale to read it on
  bool logarithmique = false;
  float a1 = 0, a2 = 0, echelle = 1;
  // Value to pixel and pixel to value. Both are empty until lisible is true, and calling an empty
  // std::function throws, so test lisible first.
  std::function<float(float)> position, valeur;
};

// Builds the axis in two stages: GrandeurBodeZ names the quantity, then the switch binds that
// quantity's ends, scale and pair of transforms. The transforms keep references to e and dm, not
// copies, so they follow later changes of zoom or scale and the axis must not outlive either
// object.
TAxeDiagramme AxeDiagramme(const TEcranOscillo& e, const TDonnees& dm, int mg, int d, bool vertical) {
  TAxeDiagramme a;
  a.g = GrandeurBodeZ(mg, d, vertical, dm.typeEchBodeGain, dm.typeEchZZ);
  // One place fills the whole axis and sets lisible last, so a quantity is readable only with both
  // transforms present. The casts bring the transforms' various return types down to the float of
  // the two fields.
  auto regle = [&a](float a1, float a2, float echelle, auto pos, auto val) {
    a.a1 = a1, a.a2 = a2, a.echelle = echelle;
    a.position = [pos](float v) { return static_cast<float>(pos(v)); };
    a.valeur = [val](float p) { return static_cast<float>(val(p)); };
    a.lisible = true;
  };
  using G = TGrandeurBodeZ;
  switch (a.g) {
    case G::FrequenceBode:
    case G::FrequenceZ:
      // Only scale types 0 (linear) and 1 (logarithmic) give a readable axis. Any other type
      // leaves lisible false with g still a frequency, and BodeZ then works from the stored
      // frequencies instead of the pixels.
      if (dm.typeEchBodeZFreq == 0) {
        regle(e.fg1BodeZ, e.fg2BodeZ, e.echBodeZFreqLin, [&](float f) { return xeBodeZLin(f, e, dm); },
              [&](float x) { return frBodeZLin(x, e, dm); });
      } else if (dm.typeEchBodeZFreq == 1) {
        regle(e.fg1BodeZ, e.fg2BodeZ, e.echBodeZFreqLog, [&](float f) { return xeBodeZLog(f, e, dm); },
              [&](float x) { return frBodeZLog(x, e, dm); });
        // Tells ComposantePixel that a pixel is not worth the same everywhere: on a logarithmic
        // axis its value depends on the frequency v at the cursor.
        a.logarithmique = true;
      }
      break;
    case G::Transmittance:
      regle(e.Trg1, e.Trg2, e.echBodeTr, [&](float v) { return yeBodeLin(v, 0, e, dm); },
            [&](float y) { return trBodeLin(y, 0, e, dm); });
      break;
    case G::Decibels:
      // Diagram 3 draws decibels with its own vertical scale, so the same quantity needs other
      // transforms there than in the gain diagram, though the ends gg1 and gg2 are shared.
      if (d == 3)
        regle(e.gg1, e.gg2, e.echBodeBlackDB, [&](float v) { return yeBodeBlackdB(v, 0, e, dm); },
              [&](float y) { return ggBodeBlackdB(y, 0, e, dm); });
      else
        regle(e.gg1, e.gg2, e.echBodedB, [&](float v) { return yeBodeDB(v, 0, e, dm); },
              [&](float y) { return ggBodeDB(y, 0, e, dm); });
      break;
    case G::PhaseBode:
      // In diagram 3 the phase runs horizontally, hence an x transform; elsewhere it is a vertical
      // axis with a y transform.
      if (d == 3)
        regle(e.phaseG1, e.phaseG2, e.echBodeBlackPhase, [&](float v) { return xeBodeBlackPhase(v, e, dm); },
              [&](float x) { return phiBodeBlackPhase(x, e, dm); });
      else
        regle(e.phaseG1, e.phaseG2, e.echBodePhase, [&](float v) { return yeBodePhase(v, 0, e, dm); },
              [&](float y) { return phiBodePhase(y, 0, e, dm); });
      break;
    case G::ReelBode:
      regle(e.ReNyqG1, e.ReNyqG2, e.echBodeNyqReel, [&](float v) { return xeBodeNyqRe(v, e, dm); },
            [&](float x) { return trBodeNyqRe(x, e, dm); });
      break;
    case G::ImagBode:
      regle(e.ImagNyqG1, e.ImagNyqG2, e.echBodeNyqImag, [&](float v) { return yeBodeNyqIm(v, 0, e, dm); },
            [&](float y) { return trBodeNyqIm(y, 0, e, dm); });
      break;
    case G::ModuleZ:
      regle(e.Z1Ut, e.Z2Ut, e.echZZLin, [&](float v) { return yeZLinZ(v, e); }, [&](float y) { return ZZLinZ(y, e); });
      break;
    case G::LogModuleZ:
      regle(e.LogZ1Ut, e.LogZ2Ut, e.echZZLog, [&](float v) { return yeZLogZ(v, e); },
            [&](float y) { return ZZLogZ(y, e); });
      break;
    case G::PhaseZ:
      regle(e.PhiZ1, e.PhiZ2, e.echZPhi, [&](float v) { return yeZPhiZ(v, e); }, [&](float y) { return phiZZ(y, e); });
      break;
    case G::ReelZ:
      regle(e.ReNyqZ1Ut, e.ReNyqZ2Ut, e.echZNyqRe, [&](float v) { return xeZNyqRe(v, e); },
            [&](float x) { return ReZNyq(x, e); });
      break;
    case G::ImagZ:
      regle(e.ImNyqZ1Ut, e.ImNyqZ2Ut, e.echZNyqIm, [&](float v) { return yeZNyqIm(v, e); },
            [&](float y) { return ImZNyq(y, e); });
      break;
    case G::Aucune: break;
  }
  return a;
}

// The value one pixel stands for at value v of the axis, at zoom z.
float ComposantePixel(const TAxeDiagramme& a, long double v, float z) {
  // The scale is multiplied by the zoom because a zoomed graph spreads the same range over more
  // pixels, so each pixel stands for less.
  return PixelFrequence(a.logarithmique, v, a.echelle * z);
}

bool EstFrequence(TGrandeurBodeZ g) { return g == TGrandeurBodeZ::FrequenceBode || g == TGrandeurBodeZ::FrequenceZ; }

}  // namespace

// Gathers a diagram's unzoomed outer rectangle and its four margins, so that callers can treat all
// diagrams alike. The plotting area is the rectangle less the margins. An unknown mode or diagram
// number returns the quadrant with its initial values.
TQuadrant QuadrantDiagramme(const TEcranOscillo& e, int mg, int d) {
  TQuadrant q;
  auto colonne = [&](int x1, int x2, int W) { q.x1 = x1, q.x2 = x2, q.W = W; };
  auto ligne = [&](int y1, int y2, int H) { q.y1 = y1, q.y2 = y2, q.H = H; };
  auto marges = [&](int g, int dr, int s, int i) { q.mG = g, q.mD = dr, q.mS = s, q.mI = i; };
  // These columns serve both Bode diagrams 0 and 1 and impedance diagrams 0 and 3, which are
  // stacked and share their frequency axis; the Nyquist and Black diagrams have columns of their
  // own.
  const int X1 = e.xeBodeGainPhaseZ1, X2 = e.xeBodeGainPhaseZ2, LW = e.larBodeGainPhaseZ;
  if (mg == mgBode) {
    switch (d) {
      case 0:
        colonne(X1, X2, LW), ligne(e.yeBodeGain1, e.yeBodeGain2, e.hauBodeGain);
        marges(e.mGauBodeGain, e.mDroBodeGain, e.mSupBodeGain, e.mInfBodeGain);
        break;
      case 1:
        colonne(X1, X2, LW), ligne(e.yeBodePhase1, e.yeBodePhase2, e.hauBodePhase);
        marges(e.mGauBodePhase, e.mDroBodePhase, e.mSupBodePhase, e.mInfBodePhase);
        break;
      case 2:
        colonne(e.xeBodeNyq1, e.xeBodeNyq2, e.larBodeNyq), ligne(e.yeBodeNyq1, e.yeBodeNyq2, e.hauBodeNyq);
        marges(e.mGauBodeNyq, e.mDroBodeNyq, e.mSupBodeNyq, e.mInfBodeNyq);
        break;
      case 3:
        colonne(e.xeBodeBlack1, e.xeBodeBlack2, e.larBodeBlack), ligne(e.yeBodeBlack1, e.yeBodeBlack2, e.hauBodeBlack);
        marges(e.mGauBodeBlack, e.mDroBodeBlack, e.mSupBodeBlack, e.mInfBodeBlack);
        break;
      default: break;
    }
  } else if (mg == mgZ) {
    switch (d) {
      case 0:
        colonne(X1, X2, LW), ligne(e.yeZZ1, e.yeZZ2, e.hauZZ);
        marges(e.mGauZZ, e.mDroZZ, e.mSupZZ, e.mInfZZ);
        break;
      case 3:
        colonne(X1, X2, LW), ligne(e.yeZPhi1, e.yeZPhi2, e.hauZPhi);
        marges(e.mGauZPhi, e.mDroZPhi, e.mSupZPhi, e.mInfZPhi);
        break;
      case 4:
        colonne(e.xeZNyq1, e.xeZNyq2, e.larZNyq), ligne(e.yeZNyq1, e.yeZNyq2, e.hauZNyq);
        marges(e.mGauZNyq, e.mDroZNyq, e.mSupZNyq, e.mInfZNyq);
        break;
      default: break;
    }
  }
  return q;
}

// The lowest-numbered displayed diagram wins. When none is displayed the current number comes back
// unchanged, so the result is not proof that the diagram is shown.
int ChoisitModeSourisBode(const TDonnees& dm, int actuel) {
  for (int k = 0; k < 4; ++k)
    if (dm.ModesBode[static_cast<std::size_t>(k)]) return k;
  return actuel;
}

// Tries 0, 3, then 4, the only impedance diagram numbers in use; 1 and 2 are curves inside diagram
// 0. With nothing displayed the current number is kept.
int ChoisitModeSourisZ(const TDonnees& dm, int actuel) {
  if (DiagrammeZAffiche(dm, 0)) return 0;
  if (DiagrammeZAffiche(dm, 3)) return 3;
  if (DiagrammeZAffiche(dm, 4)) return 4;
  return actuel;
}

// Diagram 0 holds three curves, so it is displayed as soon as one of ModesZ 0 to 2 is on. Numbers
// 1 and 2 are never diagrams of their own and give false.
bool DiagrammeZAffiche(const TDonnees& dm, int d) {
  switch (d) {
    case 0: return dm.ModesZ[0] || dm.ModesZ[1] || dm.ModesZ[2];
    case 3: return dm.ModesZ[3];
    case 4: return dm.ModesZ[4];
    default: return false;
  }
}

// Turns a channel index into a position in a list that leaves out the abscissa channel a: channels
// past a shift down by one. With a = 1, channel 0 stays 0 and channel 2 becomes 1; a negative c
// gives -1, no selection.
int ItemVoieXY(int c, int a) {
  if (c < 0) return -1;
  return c > a ? c - 1 : c;
}

// The four objects are held by reference and written to as well as read, so they must outlive the
// cursors.
TCurseursMesure::TCurseursMesure(TEcranOscillo& ecran, TDonnees& dm, TZoneGraphe& zone, TDessinGraphe& dessin)
    : e_(ecran), dm_(dm), zone_(zone), dessin_(dessin) {}

TRegleLecture TCurseursMesure::Regle() const {
  // Rebuilt at each reading, so a change of phase unit takes effect at the next one without any
  // notice.
  TRegleLecture r;
  // The degree uncertainty from the unrounded radian one; the log |Z| difference twice cursor 1's.
  r.origine = TOrigineLecture::GlissementGDI;
  r.unitePhase = dm_.UnitePhase;
  r.sUPhase = dm_.sUPhase;
  return r;
}

// Option 0 puts the cursors at their default places, 1 puts them back at the values last read
// (after a change of scale, for instance), and any other option keeps the pixel positions. In each
// case the mode's routine then applies its bounds and reads the values again.
void TCurseursMesure::MAJCurseursExp(int option) {
  switch (dm_.modeGeneral) {
    case mgBalayage: Balayage(option); break;
    case mgXY: XY(option); break;
    case mgSpectre: Spectre(option); break;
    case mgBode:
    case mgZ: BodeZ(option); break;
    default: break;
  }
}

// ---- Sweep ------------------------------------------------------------------------------------

void TCurseursMesure::Balayage(int option) {
  if (dm_.nbVM == 0) return;
  const TEcranOscillo& e = e_;
  const float z = e.zoomO;
  // References into zone_: each assignment below moves the cursor itself, and
  // LitCurseurBalXYSpectre takes the positions from there, so the reading calls must come after
  // the last adjustment.
  float& x1 = zone_.xCurVMinExp;
  float& x2 = zone_.xCurVMaxExp;
  dessin_.yCurVbasExp = e.mSupO + e.hauGO;
  dessin_.yCurVHauExp = e.mSupO;
  if (option == 0) {
    // By default the cursors stand half a division inside the sweep. With 10 divisions of 1 ms and
    // decalBalDo = 1, cursor 2 goes to 9.5 ms and cursor 1 to 0.5 ms. The 10 pixel limits keep
    // cursor 2 from leaving by the left edge and cursor 1 by the right one.
    x2 = F(ArrondiMax(F(e.mGauO + 10),
                      F(xeOsc(static_cast<float>((e.nbDivHO - 0.5) * dm_.balayageDo / dm_.decalBalDo), e, dm_))));
    x1 = F(ArrondiMin(F(e.mGauO + e.larGO - 10), F(xeOsc(static_cast<float>(0.5 * dm_.balayageDo), e, dm_))));
  } else if (option == 1) {
    // The stored times are used here before the reading calls below overwrite them with what the
    // final pixels give.
    x1 = F(xeOsc(static_cast<float>(l.t0Exp), e, dm_));
    x2 = F(xeOsc(static_cast<float>(l.tFinExp), e, dm_));
  }
  x1 = F(ArrondiMax(x1, F(e.xOriO)));
  // The bounds are those of the whole zoomed graph, from xOriO over larGO * z pixels, and not of
  // the window, so a cursor may lie out of sight.
  x2 = F(ArrondiMin(x2, e.xOriO + e.larGO * z));
  EcartVertical(x1, x2, e.mGauO + e.larGO / 2.0f);
  // Shares of the zoomed width, 0 at the left end and 1 at the right, which do not depend on zoom
  // or pan. Here they are taken after the gap has been applied.
  zone_.prCVMin = (x1 - e.xOriO) / (e.larGO * z);
  zone_.prCVMax = (x2 - e.xOriO) / (e.larGO * z);
  // Each call also recomputes the difference from both stored ends. The first one still sees the
  // old value of cursor 2; the second leaves the difference right, so both are needed.
  LitCurseurBalXYSpectre(true, true);
  LitCurseurBalXYSpectre(true, false);

  dessin_.xCurHGauExp = e.mGauO + 1;
  dessin_.xCurHDroExp = e.mGauO + e.larGO - 1;
  const int c = dm_.voieQuadrilleeBal;
  // Without a valid graduated channel there is no voltage scale: the horizontal cursors keep their
  // positions and readings, while the vertical ones are already up to date.
  if (!VoieValide(dm_, c)) return;
  const TVoieMesuree& vm = dm_.VM[static_cast<std::size_t>(c)];
  float& y1 = zone_.yCurHMinExp;
  float& y2 = zone_.yCurHMaxExp;
  if (option == 0) {
    // Half the height less half a division: 8 divisions give 3.5, so the default cursors stand 3.5
    // divisions either side of zero. As y grows downwards, taking the larger y for cursor 2 and
    // the smaller for cursor 1 stops a shifted channel from carrying them beyond half a division
    // of the graph's edges.
    const double k = e.nbDivVO / 2.0 - 0.5;
    const float S = vm.sensVM;
    y2 = F(ArrondiMax(F(yeOsc(static_cast<float>(k * S), vm, e)),
                      F(e.posYO + e.yOriO - Round32(k * e.ppdOv * z))));
    y1 = F(ArrondiMin(F(yeOsc(static_cast<float>(-k * S), vm, e)),
                      F(e.posYO + e.yOriO + Round32(k * e.ppdOv * z))));
  } else if (option == 1) {
    y1 = F(yeOsc(static_cast<float>(l.UMinYExp), vm, e));
    y2 = F(yeOsc(static_cast<float>(l.UMaxYExp), vm, e));
  }
  const float h = e.hauGO / 2.0f * z;
  // Cursor 2 stops one pixel short of the top edge, whereas cursor 1 may reach it.
  y2 = std::min(e.yOriO + h, std::max(e.yOriO - h + 1, y2));
  y1 = std::min(e.yOriO + h, std::max(e.yOriO - h, y1));
  EcartHorizontal(y1, y2, F(e.yOriO));
  // The origin is the middle of the graph, hence the 0.5: a cursor at the bottom edge gives 0, at
  // the centre 0.5, at the top 1. With hauGO = 400 and no zoom, a cursor 100 pixels above the
  // centre gives 0.75.
  zone_.prCHMin = (e.yOriO - y1) / (e.hauGO * z) + 0.5f;
  zone_.prCHMax = (e.yOriO - y2) / (e.hauGO * z) + 0.5f;
  LitCurseurBalXYSpectre(false, true);
  LitCurseurBalXYSpectre(false, false);
}

// ---- XY ---------------------------------------------------------------------------------------

void TCurseursMesure::XY(int option) {
  // The XY graph needs two channels, one for each axis.
  if (dm_.nbVM < 2) return;
  const TEcranOscillo& e = e_;
  const float z = e.zoomO;
  const int a = dm_.VoieAbsDo, c = dm_.voieQuadrilleeXY;
  dessin_.yCurVbasExp = e.mSupO + e.hauGO;
  dessin_.yCurVHauExp = e.mSupO;
  if (VoieValide(dm_, a)) {
    const TVoieMesuree& va = dm_.VM[static_cast<std::size_t>(a)];
    float& x1 = zone_.xCurVMinExp;
    float& x2 = zone_.xCurVMaxExp;
    const int n = e.nbDivHO / 2;
    if (option == 0) {
      // The defaults lie at 9/20 of the full scale either side of zero: with 10 divisions of 1 V,
      // at +4.5 V and -4.5 V. The 10 pixel limits keep a shifted channel's cursors inside the far
      // edges.
      x2 = F(ArrondiMin(F(e.posXO + e.mGauO + e.larGO - 10),
                        F(xeOscXY(static_cast<float>(e.nbDivHO * va.sensVM * 9.0 / 20), va, e))));
      x1 = F(ArrondiMax(F(e.posXO + e.mGauO + 10),
                        F(xeOscXY(static_cast<float>(-va.sensVM * e.nbDivHO * 9.0 / 20), va, e))));
    } else if (option == 1) {
      x1 = F(xeOscXY(static_cast<float>(l.UMinXExp), va, e));
      x2 = F(xeOscXY(static_cast<float>(l.UmaxXExp), va, e));
    }
    // xOriXYO is the centre of the zoomed graph, so the bounds run n divisions to each side of it.
    x1 = F(ArrondiMax(x1, e.xOriXYO - z * e.ppdOh * n));
    x2 = F(ArrondiMin(x2, e.xOriXYO + z * e.ppdOh * n));
    // The relative positions are those before the gap.
    zone_.prCVMin = (x1 - e.xOriXYO) / (e.larGO * z) + 0.5f;
    zone_.prCVMax = (x2 - e.xOriXYO) / (e.larGO * z) + 0.5f;
    EcartVertical(x1, x2, e.mGauO + e.larGO / 2.0f);
    LitCurseurBalXYSpectre(true, true);
    LitCurseurBalXYSpectre(true, false);
  }
  dessin_.xCurHGauExp = e.mGauO + 1;
  dessin_.xCurHDroExp = e.mGauO + e.larGO - 1;
  // Set before the channel is checked, so that the list shows no selection (-1) when no ordinate
  // channel is chosen.
  itemCBAxes = ItemVoieXY(c, a);
  if (!VoieValide(dm_, c)) return;
  const TVoieMesuree& vc = dm_.VM[static_cast<std::size_t>(c)];
  float& y1 = zone_.yCurHMinExp;
  float& y2 = zone_.yCurHMaxExp;
  if (option == 0) {
    y2 = F(ArrondiMax(F(e.posYO + e.mSupO + 10),
                      F(yeOsc(static_cast<float>(e.nbDivVO * vc.sensVM * 9.0 / 20), vc, e))));
    y1 = F(ArrondiMin(F(e.posYO + e.mSupO + e.hauGO - 10),
                      F(yeOsc(static_cast<float>(-vc.sensVM * e.nbDivVO * 9.0 / 20), vc, e))));
  } else if (option == 1) {
    y1 = F(yeOsc(static_cast<float>(l.UMinYExp), vc, e));
    y2 = F(yeOsc(static_cast<float>(l.UMaxYExp), vc, e));
  }
  const float h = e.hauGO / 2.0f * z;
  // The bounds are applied one after the other with a rounding each time, so the XY cursors end on
  // whole pixels before the gap is applied.
  y2 = F(Round32(std::max(y2, e.yOriO - h)));
  y2 = F(Round32(std::min(y2, e.yOriO + h)));
  y1 = F(Round32(std::max(y1, e.yOriO - h)));
  y1 = F(Round32(std::min(y1, e.yOriO + h)));
  EcartHorizontal(y1, y2, F(e.mSupO + e.hauGO / 2));
  zone_.prCHMin = (e.yOriO - y1) / (e.hauGO * z) + 0.5f;
  zone_.prCHMax = (e.yOriO - y2) / (e.hauGO * z) + 0.5f;
  LitCurseurBalXYSpectre(false, true);
  LitCurseurBalXYSpectre(false, false);
}

// ---- Spectrum ---------------------------------------------------------------------------------

void TCurseursMesure::Spectre(int option) {
  if (dm_.nbVMS == 0) return;
  const TEcranOscillo& e = e_;
  const float z = e.zoomO;
  const int m = dm_.ModeSpectre;
  // An arrangement other than 0 or 1 still gets its frequency cursors, but neither line extents
  // nor horizontal cursors, so H is used only when it is meaningful.
  const bool modeConnu = m == 0 || m == 1;
  const int H = m == 0 ? e.hauGSpec : e.hauGSpecs;
  if (modeConnu) {
    // The vertical cursors span the part of the spectrum that is in view: the zoomed plot from its
    // zero line up to its height H, cut to the window.
    dessin_.yCurVbasExp = ArrondiMin(F(e.yOriSpecS), F(e.mSupO + e.hauGO));
    dessin_.yCurVHauExp = ArrondiMax(F(e.yOriSpecS - Round32(H * z)), F(e.mSupO));
  }
  float& x1 = zone_.xCurVMinExp;
  float& x2 = zone_.xCurVMaxExp;
  if (option == 0) {
    x1 = F(e.mGauO + e.mGauSpecSpecLIN);
    x2 = F(e.mGauO + e.mGauSpecSpecLIN + e.larGSpec);
  } else if (option == 1) {
    x1 = F(xeSpecLIN(static_cast<float>(l.fMinExp), e, dm_));
    x2 = F(xeSpecLIN(static_cast<float>(l.fMaxExp), e, dm_));
  }
  x1 = F(ArrondiMax(x1, F(e.xOriSpecSpecLIN)));
  x2 = F(ArrondiMin(x2, e.xOriSpecSpecLIN + e.larGSpec * z));
  EcartVertical(x1, x2, e.mGauO + e.larGSpec / 2.0f);
  zone_.prCVMin = (x1 - e.xOriSpecSpecLIN) / (e.larGSpec * z);
  zone_.prCVMax = (x2 - e.xOriSpecSpecLIN) / (e.larGSpec * z);
  LitCurseurBalXYSpectre(true, true);
  LitCurseurBalXYSpectre(true, false);

  dessin_.xCurHGauExp = e.mGauO + 1;
  dessin_.xCurHDroExp = e.mGauO + e.larGO - 1;
  // The frequencies have been read by now; only the amplitude cursors need a known arrangement and
  // a valid channel.
  if (!modeConnu || !VoieSpectreValide(dm_, dm_.voieQuadrilleeSpectre_X)) return;
  float& y1 = zone_.yCurHMinExp;
  float& y2 = zone_.yCurHMaxExp;
  if (option == 0) {
    // The zero line and half a division below the top, as they are.
    y1 = F(e.mSupO + e.hauGSpec);
    y2 = m == 0 ? e.mSupO + e.ppdSPEC_VertSansC / 2 : e.mSupO + e.hauGSpec - e.hauGSpecs + e.ppdSPEC_VertSPEC / 2;
  } else {
    if (option == 1) {
      const TVoieMesureeSpectre& vs = dm_.VMS[static_cast<std::size_t>(dm_.voieQuadrilleeSpectre_X)];
      y1 = F(yeSpecS(static_cast<float>(l.UMinYExp), e, vs, dm_));
      y2 = F(yeSpecS(static_cast<float>(l.UMaxYExp), e, vs, dm_));
    }
    // The amplitude cursors stay between the zero line yOriSpecS and the top of the zoomed plot, H
    // * z pixels above it. The defaults of option 0 skip both this and the gap.
    y2 = F(Round32(std::max(y2, e.yOriSpecS - H * z)));
    y2 = F(Round32(std::min(y2, F(e.yOriSpecS))));
    y1 = F(Round32(std::max(y1, e.yOriSpecS - H * z)));
    y1 = F(Round32(std::min(y1, F(e.yOriSpecS))));
    EcartHorizontal(y1, y2, F(m == 0 ? e.mSupO + e.hauGSpec / 2 : e.mSupO + e.hauGSpec - e.hauGSpecs / 2));
  }
  zone_.prCHMin = (e.yOriSpecS - y1) / (e.hauGSpec * z);
  zone_.prCHMax = (e.yOriSpecS - y2) / (e.hauGSpec * z);
  LitCurseurBalXYSpectre(false, true);
  LitCurseurBalXYSpectre(false, false);
}

// ---- One cursor's reading (sweep, XY, spectrum) -----------------------------------------------

void TCurseursMesure::LitCurseurBalXYSpectre(bool vertical, bool inferieur, bool glissement) {
  // Reads one cursor from its pixel in zone_, stores value and text in l, then refreshes the
  // pair's difference, which is signed: cursor 2 less cursor 1. An invalid channel leaves the
  // previous readings as they were. No position is changed here.
  const TEcranOscillo& e = e_;
  const int mg = dm_.modeGeneral;
  const float x = inferieur ? zone_.xCurVMinExp : zone_.xCurVMaxExp;
  const float y = inferieur ? zone_.yCurHMinExp : zone_.yCurHMaxExp;
  if (vertical && mg == mgBalayage) {
    const float u = dm_.incertTExp;
    if (inferieur) {
      l.t0Exp = trOsc(x, e, dm_);
      l.st0Exp = FormateValeurIncertitude(QStringLiteral("s"), l.t0Exp, u);
    } else {
      // A dragged end cursor reads no time past the record.
      const double t = trOsc(x, e, dm_);
      l.tFinExp = glissement ? MinReel(dm_.dureeTotaleDo, t) : t;
      l.stFinExp = FormateValeurIncertitude(QStringLiteral("s"), l.tFinExp, u);
    }
    l.deltatExp = l.tFinExp - l.t0Exp;
    // Each cursor can be off by u, so the difference carries 2 * u.
    l.sDeltaTExp_ = FormateValeurIncertitude(QStringLiteral("s"), l.deltatExp, 2 * u);
    // Cursors at the same time have no inverse: the text says undefined, and the number and its
    // uncertainty keep their last values, so test deltatExp before using them.
    if (l.deltatExp != 0 && std::isfinite(static_cast<double>(l.deltatExp))) {
      l.unSurDeltaTExp = 1 / l.deltatExp;
      // The error on 1/dt is that on dt divided by dt squared. With u = 0.01 ms and dt = 2 ms, the
      // inverse is 500 Hz and its uncertainty 0.02 ms / (2 ms)² = 5 Hz, before rounding.
      l.incert1SurDeltaTExp = Arrondie(static_cast<float>(2 * u / (l.deltatExp * l.deltatExp)));
      l.sUnSurDeltaTExp_ = FormateValeurIncertitude(QStringLiteral("Hz"), l.unSurDeltaTExp, l.incert1SurDeltaTExp);
    } else {
      l.sUnSurDeltaTExp_ = TexteAnnexe(TAnnexe::NonDefini);
    }
    return;
  }
  if (vertical && mg == mgXY) {
    if (!VoieValide(dm_, dm_.VoieAbsDo)) return;
    const TVoieMesuree& va = dm_.VM[static_cast<std::size_t>(dm_.VoieAbsDo)];
    const float u = va.incertExpVM;
    if (inferieur) {
      l.UMinXExp = U1rOscXY(x, va, e);
      l.sUMinXExp = FormateValeurIncertitude(va.sUniteVM, l.UMinXExp, u);
    } else {
      l.UmaxXExp = U1rOscXY(x, va, e);
      l.sUmaxXExp = FormateValeurIncertitude(va.sUniteVM, l.UmaxXExp, u);
    }
    l.deltaUXExp = l.UmaxXExp - l.UMinXExp;
    l.sDeltaUXExp = FormateValeurIncertitude(va.sUniteVM, l.deltaUXExp, 2 * u);
    return;
  }
  if (vertical && mg == mgSpectre) {
    const float u = dm_.incertFreqSpecExp;
    if (inferieur) {
      l.fMinExp = frSpecLIN(x, e, dm_);
      l.sfMinExp = FormateValeurIncertitude(QStringLiteral("Hz"), l.fMinExp, u);
    } else {
      l.fMaxExp = frSpecLIN(x, e, dm_);
      l.sfMaxExp = FormateValeurIncertitude(QStringLiteral("Hz"), l.fMaxExp, u);
    }
    l.deltafExp = l.fMaxExp - l.fMinExp;
    l.sDeltafExp = FormateValeurIncertitude(QStringLiteral("Hz"), l.deltafExp, 2 * u);
    return;
  }
  // A vertical cursor in another mode, Bode or impedance, has no reading here; LitCurseurBodeZ
  // handles those.
  if (vertical) return;
  // The horizontal cursors: a channel's voltage, or a spectrum channel's amplitude.
  float u = 0;
  QString unite;
  long double v = 0;
  if (mg == mgBalayage || mg == mgXY) {
    const int c = mg == mgBalayage ? dm_.voieQuadrilleeBal : dm_.voieQuadrilleeXY;
    if (!VoieValide(dm_, c)) return;
    const TVoieMesuree& vc = dm_.VM[static_cast<std::size_t>(c)];
    u = vc.incertExpVM;
    unite = vc.sUniteVM;
    v = U1rOsc(y, vc, e);
  } else if (mg == mgSpectre) {
    const int s = dm_.voieQuadrilleeSpectre_X;
    if (!VoieSpectreValide(dm_, s)) return;
    const TVoieMesureeSpectre& vs = dm_.VMS[static_cast<std::size_t>(s)];
    u = vs.incertExpVMS;
    unite = vs.sUniteVMS;
    // Another spectrum arrangement keeps the value.
    v = inferieur ? l.UMinYExp : l.UMaxYExp;
    if (dm_.ModeSpectre == 0) v = UrSpec(y, e, vs, dm_);
    else if (dm_.ModeSpectre == 1) v = UrSpecS(y, e, vs, dm_);
  } else {
    return;
  }
  if (inferieur) {
    l.UMinYExp = v;
    l.sUMinYExp = FormateValeurIncertitude(unite, v, u);
  } else {
    l.UMaxYExp = v;
    l.sUMaxYExp = FormateValeurIncertitude(unite, v, u);
  }
  l.deltaUYExp = l.UMaxYExp - l.UMinYExp;
  l.sDeltaUYExp = FormateValeurIncertitude(unite, l.deltaUYExp, 2 * u);
}

// ---- Bode and impedance -----------------------------------------------------------------------

int TCurseursMesure::DiagrammeActif() const {
  // Any mode other than Bode gets the impedance diagram's number, so the callers have to check the
  // mode themselves.
  return dm_.modeGeneral == mgBode ? zone_.modeSourisBodeEXP : zone_.modeSourisZEXP;
}

TQuadrant TCurseursMesure::QuadrantActif() const { return QuadrantDiagramme(e_, dm_.modeGeneral, DiagrammeActif()); }

// Works on the live diagram alone. Both axes follow the same path: place, bound, keep apart, read
// through TAxeDiagramme, then store shares and difference.
void TCurseursMesure::BodeZ(int option) {
  const int mg = dm_.modeGeneral;
  if (mg == mgBode) {
    if (dm_.nbCourbesBode == 0) return;
    const int d = zone_.modeSourisBodeEXP;
    // The range test comes first because the number indexes ModesBode. A live diagram that is no
    // longer displayed gives way to the first one that is.
    if (d < 0 || d > 3 || !dm_.ModesBode[static_cast<std::size_t>(d)])
      zone_.modeSourisBodeEXP = ChoisitModeSourisBode(dm_, zone_.modeSourisBodeEXP);
  } else {
    if (dm_.nbCourbesZ == 0) return;
    if (!DiagrammeZAffiche(dm_, zone_.modeSourisZEXP)) zone_.modeSourisZEXP = ChoisitModeSourisZ(dm_, zone_.modeSourisZEXP);
  }
  const int d = DiagrammeActif();
  const TEcranOscillo& e = e_;
  const float z = e.zoomO;
  const TQuadrant q = QuadrantDiagramme(e, mg, d);
  const TRegleLecture r = Regle();

  // Vertical cursors.
  dessin_.yCurVHauExp = ArrondiMax(F(e.fzmbY(F(q.y1 + q.mS))), F(e.mSupO));
  // The extents are the zoomed plotting area cut to the window, so a cursor line does not run over
  // the neighbouring margins.
  dessin_.yCurVbasExp = ArrondiMin(F(e.fzmbY(F(q.y2 - q.mI))), F(e.mSupO + e.hauGO));
  const TAxeDiagramme ax = AxeDiagramme(e, dm_, mg, d, true);
  float& x1 = zone_.xCurVMinExp;
  float& x2 = zone_.xCurVMaxExp;
  if (ax.lisible) {
    // The defaults are the two ends of the axis, a1 and a2; the gap and bounds below still apply.
    if (option == 0) {
      x1 = ax.position(ax.a1);
      x2 = ax.position(ax.a2);
    } else if (option == 1) {
      x1 = ax.position(static_cast<float>(ValeurCurseurBodeZ(bz, ax.g, true)));
      x2 = ax.position(static_cast<float>(ValeurCurseurBodeZ(bz, ax.g, false)));
    }
  }
  const float gauche = F(e.fzmbX(F(q.x1 + q.mG))), droite = F(e.fzmbX(F(q.x2 - q.mD)));
  // Bounds apply even when the axis has no readable scale, since the cursors are drawn and dragged
  // all the same.
  x1 = std::max(gauche, std::min(x1, droite));
  x2 = std::max(gauche, std::min(x2, droite));
  EcartVertical(x1, x2, (q.x1 + q.x2) / 2.0f);
  if (ax.lisible) {
    // The value is taken back from the final pixel, so after option 1 the reading is that of the
    // bounded position and may differ slightly from the stored one. The worth of one pixel there
    // goes along as the basis of the uncertainty.
    const long double v1 = ax.valeur(x1), v2 = ax.valeur(x2);
    LectureCurseurBodeZ(bz, ax.g, true, v1, ComposantePixel(ax, v1, z), r);
    LectureCurseurBodeZ(bz, ax.g, false, v2, ComposantePixel(ax, v2, z), r);
  } else if (EstFrequence(ax.g)) {
    // Without a frequency scale the pixels mean nothing, so the stored frequencies are read again
    // under the current rule.
    RelectureFrequence(bz, ax.g, true, r);
    RelectureFrequence(bz, ax.g, false, r);
  }
  const float largeur = (q.W - q.mG - q.mD) * z;
  zone_.prCVMin = (x1 - gauche) / largeur;
  zone_.prCVMax = (x2 - gauche) / largeur;
  // Comes after both cursors have been read, as the difference depends on the two of them.
  if (ax.g != TGrandeurBodeZ::Aucune) DifferenceBodeZ(bz, ax.g, r);

  // Horizontal cursors.
  dessin_.xCurHGauExp = ArrondiMax(gauche, F(e.mGauO));
  // The horizontal lines are cut to the window in the same way, reusing the left and right edges
  // computed for the vertical cursors.
  dessin_.xCurHDroExp = ArrondiMin(droite, F(e.mGauO + e.larGO));
  const TAxeDiagramme ay = AxeDiagramme(e, dm_, mg, d, false);
  float& y1 = zone_.yCurHMinExp;
  float& y2 = zone_.yCurHMaxExp;
  if (ay.lisible) {
    if (option == 0) {
      y1 = ay.position(ay.a1);
      y2 = ay.position(ay.a2);
    } else if (option == 1) {
      y1 = ay.position(static_cast<float>(ValeurCurseurBodeZ(bz, ay.g, true)));
      y2 = ay.position(static_cast<float>(ValeurCurseurBodeZ(bz, ay.g, false)));
    }
  }
  const float haut = F(e.fzmbY(F(q.y1 + q.mS))), bas = F(e.fzmbY(F(q.y2 - q.mI)));
  y1 = std::min(bas, std::max(y1, haut));
  y2 = std::min(bas, std::max(y2, haut));
  // Cursor 2 in the lower half is pulled above cursor 1, else cursor 1 is pushed below cursor 2.
  if (y2 >= (q.y1 + q.y2) / 2.0f) y2 = std::min(y2, y1 - kEcartCurseursMesure);
  else y1 = std::max(y1, y2 + kEcartCurseursMesure);
  // With no readable vertical scale the horizontal shares and readings keep their earlier values,
  // unlike the vertical cursors, whose shares are always renewed.
  if (ay.lisible) {
    const long double v1 = ay.valeur(y1), v2 = ay.valeur(y2);
    LectureCurseurBodeZ(bz, ay.g, true, v1, ComposantePixel(ay, v1, z), r);
    LectureCurseurBodeZ(bz, ay.g, false, v2, ComposantePixel(ay, v2, z), r);
    const float hauteur = (q.H - q.mS - q.mI) * z;
    zone_.prCHMin = (bas - y1) / hauteur;
    zone_.prCHMax = (bas - y2) / hauteur;
    DifferenceBodeZ(bz, ay.g, r);
  }
}

// Refreshes a single cursor and the pair's difference from the position already in zone_. It
// neither bounds the position nor updates the share, so the caller must have done so. Without a
// readable axis nothing changes.
void TCurseursMesure::LitCurseurBodeZ(bool vertical, bool inferieur) {
  const int mg = dm_.modeGeneral;
  if (mg != mgBode && mg != mgZ) return;
  const TAxeDiagramme a = AxeDiagramme(e_, dm_, mg, DiagrammeActif(), vertical);
  if (!a.lisible) return;
  const float p = vertical ? (inferieur ? zone_.xCurVMinExp : zone_.xCurVMaxExp)
                           : (inferieur ? zone_.yCurHMinExp : zone_.yCurHMaxExp);
  const long double v = a.valeur(p);
  const TRegleLecture r = Regle();
  LectureCurseurBodeZ(bz, a.g, inferieur, v, ComposantePixel(a, v, e_.zoomO), r);
  DifferenceBodeZ(bz, a.g, r);
}

// ---- Uncertainties ----------------------------------------------------------------------------

void TCurseursMesure::prepareIncertitudesX() {
  const TEcranOscillo& e = e_;
  const float z = e.zoomO;
  // One pixel is worth the sensitivity over the zoomed pixels per division: 1 V per division at 50
  // pixels and zoom 2 gives 0.01 V. The larger of this and the sampling uncertainty is kept, so
  // zooming in sharpens a reading only until the sampling sets the limit.
  auto voie = [&](int c, float ppd) {
    if (!VoieValide(dm_, c)) return;
    TVoieMesuree& vm = dm_.VM[static_cast<std::size_t>(c)];
    vm.incertPixVM = vm.sensVM / (ppd * z);
    vm.incertExpVM = Arrondie(static_cast<float>(MaxReel(vm.incertPixVM, vm.incertEchVM)));
  };
  switch (dm_.modeGeneral) {
    case mgBalayage: {
      if (dm_.nbVM == 0) return;
      dm_.incertTPix = static_cast<float>(dm_.balayageDo / (z * e.ppdOh));
      dm_.incertTExp = Arrondie(static_cast<float>(MaxReel(dm_.incertTEch, dm_.incertTPix)));
      int c = dm_.voieQuadrilleeBal;
      // With no graduated channel chosen, the first entry of VD is used so that its uncertainty is
      // still prepared; if there is none, voie refuses the negative index.
      if (c < 0 && dm_.nbVD > 0 && !dm_.VD.empty()) c = dm_.VD[0];
      voie(c, e.ppdOv);
      break;
    }
    case mgXY:
      if (dm_.nbVM == 0) return;
      voie(dm_.voieQuadrilleeXY, e.ppdOv);
      // The abscissa channel is read across the screen, so its pixel is worth a horizontal
      // division's share.
      voie(dm_.VoieAbsDo, e.ppdOh);
      break;
    case mgSpectre:
      if (dm_.nbVMS == 0) return;
      dm_.incertFreqSpecPix = dm_.FreqParDivSPEC_LIN_Do / (z * e.ppdSPEC_HoriSPEC);
      dm_.incertFreqSpecExp = Arrondie(static_cast<float>(MaxReel(dm_.incertFreqSpecPix, dm_.incertFreqSpecEch)));
      // Every spectrum channel is prepared, not just the graduated one, so choosing another
      // channel needs no new pass. The loop stops at the shorter of the count and the vector.
      for (int s = 0; s < dm_.nbVMS && s < static_cast<int>(dm_.VMS.size()); ++s) {
        TVoieMesureeSpectre& vs = dm_.VMS[static_cast<std::size_t>(s)];
        vs.incertPixVMS = vs.sensVMS / (e.ppdSPEC_VertSPEC * z);
        vs.incertExpVMS = Arrondie(static_cast<float>(MaxReel(vs.incertPixVMS, vs.incertEchVMS)));
      }
      break;
    default: break;
  }
}
