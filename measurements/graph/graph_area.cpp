/*
 * Places the curves, diagrams and cursors of the graph on the screen as the zoom, the scroll bars
 * and the window size change. The pixel origins live in the shared TEcranOscillo, and two
 * conversions tie them to the scroll bars: the Origines methods go from position to origin, while
 * OscilloSetZoom picks an origin, clamps it and derives the position back. Scroll events enter
 * through SBHorChange, the wheel through FormMouseWheel and a new size through
 * redimensionnementEcran. DecalagesZoom runs before the Bode and Z diagrams are placed. The flag
 * bloqueSB keeps SBHorChange from reacting while a zoom is being applied.
 */
#include "measurements/graph/graph_area.h"

#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"

namespace {

using platform::Round32;
using platform::Trunc32;

// A quotient that stays 0 when the divisor is 0 or the result is not finite (an empty record
// or a screen not laid out yet), so that no origin becomes a non-finite pixel.
double Quotient(double a, double b) {
  if (b == 0) return 0;
  const double q = a / b;
  // Catches what the zero test lets through, such as 1e300 / 1e-10, which overflows to infinity.
  return std::isfinite(q) ? q : 0;
}

// When lo exceeds hi the result is lo, whereas std::clamp is undefined for such bounds.
int Borne(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

// The channel a zoom anchors on; a neutral one when the record has no such channel.
const TVoieMesuree& Voie(const TDonnees& dm, int index) {
  // The neutral channel is static, so the returned reference stays valid after the call.
  static const TVoieMesuree neutre;
  return index >= 0 && index < static_cast<int>(dm.VM.size()) ? dm.VM[static_cast<std::size_t>(index)] : neutre;
}

const TVoieMesureeSpectre& VoieSpectre(const TDonnees& dm, int index) {
  static const TVoieMesureeSpectre neutre;
  return index >= 0 && index < static_cast<int>(dm.VMS.size()) ? dm.VMS[static_cast<std::size_t>(index)] : neutre;
}

}  // namespace

TBandeZoom DispositionBandeZoom(int largeurClient) {
  constexpr int kBouton = 15, kPiste = 153, kLabel = 29;
  TBandeZoom b;
  // The controls are placed from right to left, each from the left edge of the one before. For a
  // width of 400 the left edges are 385, 229, 211 and 177, and the bar gets the remaining 171
  // pixels from x = 3.
  b.BitBtnZoomHplus = QRect(largeurClient - kBouton, 2, kBouton, kBouton);
  b.TBZoomExp = QRect(b.BitBtnZoomHplus.left() - kPiste - 3, 1, kPiste, TZoneGraphe::kHauteurPanelSBH - 1);
  b.BitBtnZoomHMoins = QRect(b.TBZoomExp.left() - kBouton - 3, 2, kBouton, kBouton);
  b.LZOOM = QRect(b.BitBtnZoomHMoins.left() - kLabel - 5, 2, kLabel, kBouton);
  // A strip narrower than the zoom controls leaves the bar a zero or negative width.
  b.SBHor = QRect(3, 4, b.LZOOM.left() - 6, 10);
  return b;
}

TZoneGraphe::TZoneGraphe(TEcranOscillo& ecran, TDonnees& dm, THoteZoneGraphe& hote)
    : ecran_(ecran), dm_(dm), hote_(hote) {}

// ---- Origins from the scroll positions ------------------------------------------------------

void TZoneGraphe::OriginesHorizontales(int PH, bool toutes) {
  TEcranOscillo& e = ecran_;
  // PH runs from 0 to 1000, so ph is the scrolled fraction. With larGO 600, z 2 and PH 500, xOriO
  // moves 300 pixels left of the graph edge, while xOriXYO, which marks the middle of its graph,
  // lands 300 pixels right of mGauO.
  const double z = Z(), ph = PH / 1000.0;
  e.xOriO = e.posXO + e.mGauO + Trunc32(e.larGO * (1 - z) * ph);
  e.xOriXYO = e.mGauO + Round32((ph * (1 - z) + z / 2) * e.larGO);
  // With toutes false, only the origins of the results that are available are recomputed.
  if (toutes || dm_.spectreDispoDo) {
    e.xOriSpecSpecLIN = e.posXO + e.mGauO + Round32(e.mGauSpecSpecLIN * z + (1 - z) * e.larGO * ph);
    e.xOriSpecCourbeX = e.xOriSpecSpecLIN + Round32((e.mGauSpecCourbes - e.mGauSpecSpecLIN) * z);
  }
  if (toutes || dm_.BodeDispoDo || dm_.ZDispoDo) {
    const int h = Round32(e.larGO * (1 - z) * ph);
    e.xOriBodeZ = e.posXO + e.mGauO + h;
    // Stores which fraction of the diagram's width lies at the centre, so that ZoomBodeZ can keep
    // that point in place at another zoom. With h -300, mGauBodeZ 50, larGBodeZ 500 and z 2 this
    // gives (0.5 + 0.7) / 2 = 0.6.
    prXCentreBode = static_cast<float>(Quotient(0.5 - Quotient(h - e.mGauBodeZ, e.larGBodeZ), z));
  }
}

void TZoneGraphe::OriginesVerticales(int PV, bool toutes) {
  TEcranOscillo& e = ecran_;
  // PV runs from -1000 to 1000, with 0 in the middle. For hauGO 400 and z 2, yOriO is 400 pixels
  // below mSupO at -1000, 200 at 0 and level with it at 1000.
  const double z = Z(), pv = PV / 1000.0;
  e.yOriO = e.mSupO + Round32(e.hauGO / 2.0 * ((1 - z) * pv + 1));
  if (toutes || dm_.spectreDispoDo) OriginesVerticalesSpectre(PV);
  if (toutes || dm_.BodeDispoDo || dm_.ZDispoDo) {
    const int v = Round32(((PV - 1000) / 2000.0 * (1 - z) + 1) * e.hauGO);
    e.yOriBodeZ = e.posYO + e.mSupO + v;
    // The same idea as prXCentreBode, but counted upwards from the bottom, hence the subtraction
    // from 1.
    prYCentreBode = static_cast<float>(1 - Quotient(Quotient(v - e.mSupBodeZ, e.hauGBodeZ) - 0.5, z));
  }
}

void TZoneGraphe::OriginesVerticalesSpectre(int PV) {
  TEcranOscillo& e = ecran_;
  const double z = Z();
  // At PV -1000 the top of the zoomed spectrum meets the top of the graph; at 1000 its lower
  // margin meets the bottom. These are the limits that OscilloSetZoom clamps to.
  e.yOriSpecX = e.yOriSpecS =
      e.mSupO + Round32(e.hauGSpec * z + (e.hauGO - z * (e.hauGSpec + e.mInfSpec)) * (PV + 1000) / 2000.0);
  // Steps up from the spectrum's base line, over its height and the margin above it, to the middle
  // of the signal's curve zone.
  e.yOriSpecC = e.yOriSpecS - Round32((e.hauGSpecc / 2.0 + e.hauGSpecs + e.mInfSpecC) * z);
}

void TZoneGraphe::DecalagesZoom() {
  // Turns both bar positions into a shift in pixels, so it must run after the positions are set.
  // Both shifts are 0 at z 1; with hauGO 400, z 2 and the vertical bar at 0, dyZ is -200.
  const double z = Z();
  ecran_.dxZ = static_cast<float>(ecran_.larGO * (1 - z) * SBHor.Position / 1000.0);
  ecran_.dyZ = static_cast<float>(ecran_.hauGO * (1 - z) / 2 * (SBVert.Position / 1000.0 + 1));
}

void TZoneGraphe::OriginesDiagrammesZoomeesX() {
  TEcranOscillo& e = ecran_;
  if (e.modeGeneralE == mgBode || dm_.modeGeneral == mgBode) {
    e.xOriBodeDbTrZ = e.xOriBodePhase = e.fzmbX(static_cast<float>(e.xeBodeGainPhaseZ1 + e.mGauBodeGain));
    // Moves from the left edge of the plot to where the value zero falls. With the edge at 50, a
    // scale of 100 pixels per unit and a left bound of -1, zero is at 150 before the zoom is
    // applied.
    e.xOriBodeNyq = e.fzmbX(static_cast<float>(e.xeBodeNyq1 + e.mGauBodeNyq - e.echBodeNyqReel * e.ReNyqG1Ut));
    e.xOriBodeBlack = e.fzmbX(static_cast<float>(e.xeBodeBlack1 + e.mGauBodeBlack - e.echBodeBlackPhase * e.phaseG1));
    e.MAJExtremitesGradBode();
  } else {
    e.xOriBodeDbTrZ = e.xOriZZ = e.xOriZPhi = e.fzmbX(static_cast<float>(e.xeBodeGainPhaseZ1 + e.mGauZZ));
    e.xOriZNyq = e.fzmbX(static_cast<float>(e.xeZNyq1 + e.mGauZNyq - e.echZNyqRe * e.ReZ1));
    e.MAJExtremitesGradZ();
  }
}

void TZoneGraphe::OriginesDiagrammesZoomeesY() {
  TEcranOscillo& e = ecran_;
  if (e.modeGeneralE == mgBode || dm_.modeGeneral == mgBode) {
    // Vertical pixels grow downwards, so the zero line lies below the top edge by the upper bound
    // times the scale: edge 20, echBodedB 3 and gg2 40 give 140 before the zoom.
    e.yOriBodeGaindb = e.fzmbY(static_cast<float>(e.yeBodeGain1 + e.mSupBodeGain + e.gg2 * e.echBodedB));
    e.yOriBodeGainTr = e.fzmbY(static_cast<float>(e.yeBodeGain1 + e.mSupBodeGain + e.echBodeTr * e.Trg2));
    e.yOriBodePhase = e.fzmbY(static_cast<float>(e.yeBodePhase1 + e.mSupBodePhase + e.echBodePhase * e.phaseG2));
    e.yOriBodeNyq = e.fzmbY(static_cast<float>(e.yeBodeNyq1 + e.mSupBodeNyq + e.echBodeNyqImag * e.ImagNyqG2Ut));
    e.yOriBodeBlack = e.fzmbY(static_cast<float>(e.yeBodeBlack1 + e.mSupBodeBlack + e.echBodeBlackDB * e.gg2));
    e.MAJExtremitesGradBode();
  } else {
    e.yOriZZLin = e.fzmbY(static_cast<float>(e.yeZZ1 + e.mSupZZ + e.Z2Ut * e.echZZLin));
    e.yOriZZLog = e.fzmbY(static_cast<float>(e.yeZZ1 + e.mSupZZ + e.LogZ2Ut * e.echZZLog));
    e.yOriZPhi = e.fzmbY(static_cast<float>(e.yeZPhi1 + e.mSupZPhi + e.echZPhi * e.PhiZ2));
    e.yOriZNyq = e.fzmbY(static_cast<float>(e.yeZNyq1 + e.mSupZNyq + e.echZNyqIm * e.ImZ2));
    e.MAJExtremitesGradZ();
  }
}

// ---- Re-layout ------------------------------------------------------------------------------

QSize TZoneGraphe::redimensionnementEcran(QSize tailleEcran) {
  TEcranOscillo& e = ecran_;
  QSize image = tailleEcran;
  // These two modes show the scroll bars and the zoom strip, whose thickness is taken off the
  // image. The next step keeps the image at 1 by 1 at least.
  if (modeExpGeneral <= 1) image -= QSize(kLargeurPanelSBV, kHauteurPanelSBH);
  image = image.expandedTo(QSize(1, 1));
  if (modeExpGeneral == 0 && dm_.modeGeneral == mgBalayage) {
    // A band above the graph for the labels of the time cursors.
    e.posYO = 40;
    e.redimensionnementO(image.width(), image.height() - 40);
  } else {
    e.posYO = 0;
    e.redimensionnementO(image.width(), image.height());
  }
  const bool bodeOuZ = dm_.BodeDispoDo || dm_.ZDispoDo;
  // The new size changes every length the origins depend on, so they are recomputed from the
  // unchanged bar positions before the zoom is applied again.
  OriginesVerticales(SBVert.Position, false);
  DecalagesZoom();
  if (bodeOuZ) OriginesDiagrammesZoomeesY();
  OriginesHorizontales(SBHor.Position, false);
  // Rounds the curve's offset once, where OriginesHorizontales adds two rounded parts and can
  // differ by a pixel.
  if (dm_.spectreDispoDo)
    e.xOriSpecCourbeX = e.posXO + e.mGauO +
                        Round32(e.mGauSpecCourbes * Z() + (1 - Z()) * e.larGO * SBHor.Position / 1000.0);
  DecalagesZoom();
  if (bodeOuZ) OriginesDiagrammesZoomeesX();
  // Applies the current index again with the centre as anchor, which clamps the origins to the new
  // size and sets the bars to match.
  OscilloSetZoom(e.ZoomIndexO, 0);
  ReplaceCurseurs();
  hote_.prepareIncertitudesX();
  ActiverZooms();
  return image;
}

void TZoneGraphe::ReplaceCurseurs() {
  // The cursors are kept as fractions of the graph, which survive a zoom or a resize; their pixel
  // positions are derived again here once the origins are final.
  const TEcranOscillo& e = ecran_;
  const float z = Z();
  // The offset tells where the origin lies: 0.5 for one at mid-height, 0 for one at the bottom.
  // With origin 200, height 400, z 1, a fraction of 0.75 and offset 0.5 the cursor is at 100.
  auto y = [&](float origine, float pr, float hauteur, float decalage) { return origine - (pr - decalage) * hauteur * z; };
  switch (dm_.modeGeneral) {
    case mgBalayage:
    case mgXY: {
      // The XY origin is in the middle of the graph, so half the zoomed width is taken off to
      // reach the left edge.
      const float x0 = dm_.modeGeneral == mgBalayage ? e.xOriO : e.xOriXYO - 0.5f * e.larGO * z;
      xCurVMinExp = x0 + prCVMin * e.larGO * z;
      xCurVMaxExp = x0 + prCVMax * e.larGO * z;
      yCurHMinExp = y(e.yOriO, prCHMin, e.hauGO, 0.5f);
      yCurHMaxExp = y(e.yOriO, prCHMax, e.hauGO, 0.5f);
      break;
    }
    case mgSpectre:
      xCurVMinExp = e.xOriSpecSpecLIN + prCVMin * e.larGSpec * z;
      xCurVMaxExp = e.xOriSpecSpecLIN + prCVMax * e.larGSpec * z;
      yCurHMinExp = y(e.yOriSpecS, prCHMin, e.hauGSpec, 0);
      yCurHMaxExp = y(e.yOriSpecS, prCHMax, e.hauGSpec, 0);
      break;
    default: {
      // The diagram being measured: left edge, width, margins, bottom edge, height.
      struct Diagramme {
        int x1, lar, mGau, mDro, y2, hau, mSup, mInf;
      };
      Diagramme d{};
      const int choix = dm_.modeGeneral == mgBode ? modeSourisBodeEXP : modeSourisZEXP;
      if (dm_.modeGeneral == mgBode && choix == 0)
        d = {e.xeBodeGainPhaseZ1, e.larBodeGainPhaseZ, e.mGauBodeGain, e.mDroBodeGain, e.yeBodeGain2, e.hauBodeGain, e.mSupBodeGain, e.mInfBodeGain};
      else if (dm_.modeGeneral == mgBode && choix == 1)
        d = {e.xeBodeGainPhaseZ1, e.larBodeGainPhaseZ, e.mGauBodePhase, e.mDroBodePhase, e.yeBodePhase2, e.hauBodePhase, e.mSupBodePhase, e.mInfBodePhase};
      else if (dm_.modeGeneral == mgBode && choix == 2)
        d = {e.xeBodeNyq1, e.larBodeNyq, e.mGauBodeNyq, e.mDroBodeNyq, e.yeBodeNyq2, e.hauBodeNyq, e.mSupBodeNyq, e.mInfBodeNyq};
      else if (dm_.modeGeneral == mgBode && choix == 3)
        d = {e.xeBodeBlack1, e.larBodeBlack, e.mGauBodeBlack, e.mDroBodeBlack, e.yeBodeBlack2, e.hauBodeBlack, e.mSupBodeBlack, e.mInfBodeBlack};
      else if (dm_.modeGeneral == mgZ && choix == 0)
        d = {e.xeBodeGainPhaseZ1, e.larBodeGainPhaseZ, e.mGauZZ, e.mDroZZ, e.yeZZ2, e.hauZZ, e.mSupZZ, e.mInfZZ};
      else if (dm_.modeGeneral == mgZ && choix == 3)
        d = {e.xeBodeGainPhaseZ1, e.larBodeGainPhaseZ, e.mGauZPhi, e.mDroZPhi, e.yeZPhi2, e.hauZPhi, e.mSupZPhi, e.mInfZPhi};
      else if (dm_.modeGeneral == mgZ && choix == 4)
        d = {e.xeZNyq1, e.larZNyq, e.mGauZNyq, e.mDroZNyq, e.yeZNyq2, e.hauZNyq, e.mSupZNyq, e.mInfZNyq};
      else
        return;
      // Only the corner goes through the zoom mapping; the lengths are scaled by z on their own.
      // The vertical fractions count upwards from the bottom, so they are subtracted. A choice
      // that matches no diagram has already returned, leaving the cursors as they were.
      const float gx = static_cast<float>(e.fzmbX(static_cast<float>(d.x1 + d.mGau)));
      const float gy = static_cast<float>(e.fzmbY(static_cast<float>(d.y2 - d.mInf)));
      const float lx = static_cast<float>(d.lar - d.mGau - d.mDro) * z;
      const float ly = static_cast<float>(d.hau - d.mSup - d.mInf) * z;
      xCurVMinExp = gx + lx * prCVMin;
      xCurVMaxExp = gx + lx * prCVMax;
      yCurHMinExp = gy - ly * prCHMin;
      yCurHMaxExp = gy - ly * prCHMax;
    }
  }
}

// ---- Zoom -----------------------------------------------------------------------------------

bool TZoneGraphe::PointeurDansCourbes() const {
  // Reads the pointer stored by FormMouseWheel, so that has to be set before the test. Points on
  // the edges count as inside.
  const TEcranOscillo& e = ecran_;
  const QPoint p = SourisMolette;
  return p.x() >= e.posXO + e.mGauO && p.x() <= e.posXO + e.mGauO + e.larGO && p.y() >= e.posYO + e.mSupO &&
         p.y() <= e.posYO + e.mSupO + e.hauGO;
}

bool TZoneGraphe::PointeurDansSpectre() const {
  // Unlike the curve test, this one accepts a margin of eBordOi pixels on each side.
  const TEcranOscillo& e = ecran_;
  const QPoint p = SourisMolette;
  return p.x() >= e.mGauO - e.eBordOi && p.x() <= e.mGauO + e.larGO + e.eBordOi && p.y() >= e.mSupO - e.eBordOi &&
         p.y() <= e.mSupO + e.hauGO + e.eBordOi;
}

void TZoneGraphe::ClampeBalayageEtXY() {
  TEcranOscillo& e = ecran_;
  const double z = Z();
  // The limits keep the zoomed trace covering the whole height: with mSupO 0 and hauGO 400 they
  // are 0 and 400 at z 2, and -200 and 600 at z 3.
  e.yOriMinO = e.mSupO + Trunc32(e.hauGO / 2.0 * (2 - z));
  e.yOriMaxO = e.mSupO + Trunc32(e.hauGO * z / 2);
  e.yOriO = ArrondiMax(static_cast<float>(e.yOriMinO),
                       static_cast<float>(ArrondiMin(static_cast<float>(e.yOriMaxO), static_cast<float>(e.yOriO))));
  // Inverts the yOriO formula of OriginesVerticales. With mSupO 0, hauGO 400 and z 2, an origin of
  // 100 gives (0.5 - 1) * -1000 = 500.
  SBVert.Position =
      Borne(Trunc32((Quotient(2.0 * e.yOriO - 2.0 * e.mSupO, e.hauGO) - 1) * Quotient(1000, 1 - z)), -1000, 1000);
  DecalagesZoom();
  // The spectrum shares the vertical bar, so its origins follow the position just derived.
  OriginesVerticalesSpectre(SBVert.Position);
}

void TZoneGraphe::OriginesHorizontalesSpectre(int PH) {
  TEcranOscillo& e = ecran_;
  const double z = Z();
  e.xOriSpecSpecLIN = e.mGauO + Round32(e.mGauSpecSpecLIN * z + (1 - z) * e.larGO * PH / 1000.0);
  e.xOriSpecCourbeX = e.xOriSpecSpecLIN + Round32((e.mGauSpecCourbes - e.mGauSpecSpecLIN) * z);
}

void TZoneGraphe::ZoomBalayage(int option, float tc, float uc, float tm, float um, bool ancreSouris, bool A, bool B) {
  TEcranOscillo& e = ecran_;
  const double z = Z();
  const TVoieMesuree& v = Voie(dm_, dm_.voieQuadrilleeBal);
  if (option == 1 && ancreSouris) {
    const QPoint p = SourisMolette;
    // Puts the voltage um back under the pointer: its distance from the origin at the new zoom is
    // added to the pointer's height.
    e.yOriO = Round32((um * v.decalVM / v.sensVM + v.posVertVM) * e.ppdOv * z - e.posYO + p.y());
    e.xOriO = Round32((p.x() - e.posXO) - z * e.ppdOh * dm_.decalBalDo * tm / dm_.balayageDo);
  } else {
    // Keeps the voltage at mid-height in place. An origin 50 pixels below the centre at z 1 ends
    // up 100 pixels below it at z 2.
    e.yOriO = Round32(uc / v.sensVM * e.ppdOv * z + e.mSupO + e.nbDivVO / 2.0 * e.ppdOv);
    if (modeExpGeneral == 1) {
      e.xOriO = e.mGauO + Round32(e.larGO / 2.0 - Quotient(tc, dm_.balayageDo) * z * e.ppdOh);
    } else {
      const double k = Quotient(z * e.ppdOh, dm_.balayageDo);
      // The record's width in pixels at the new zoom. A record that fits is centred; a wider one
      // is held by its start or its end, 3 pixels inside the edge, if that end was visible before
      // the zoom. With neither visible, xOriO keeps its value until the caller clamps it.
      const double w = k * (tFin - t0);
      if (w < e.larGO)
        e.xOriO = (e.mGauO + e.larGO / 2) - Round32(k * tc);
      else if (A)
        e.xOriO = (e.mGauO + 3) - Round32(k * t0);
      else if (B)
        e.xOriO = (e.mGauO + e.larGO - 3) - Round32(k * MinReel(tFin, dm_.balayageDo * e.ppdOh));
    }
  }
}

void TZoneGraphe::ZoomBodeZ() {
  TEcranOscillo& e = ecran_;
  const double z = Z();
  if (modeExpGeneral <= 1) {
    int PH = 0, PV = 0;
    // At 100 the diagram has one fixed place, so the stored centre returns to the middle and there
    // is nothing to scroll.
    if (e.ZoomIndexO == 100) {
      e.xOriBodeZ = e.posXO + e.mGauO + e.mGauBodeZ;
      e.yOriBodeZ = e.posYO + e.mSupO + e.mSupBodeZ + e.hauGBodeZ;
      prXCentreBode = prYCentreBode = 0.5f;
      SBHor.Enabled = SBVert.Enabled = false;
    } else {
      // Inverts the prXCentreBode formula: 0.6 with z 2, larGBodeZ 500 and mGauBodeZ 50 gives back
      // an offset of -300, and for larGO 600 the next line turns it into PH 500.
      e.xOriBodeZ = e.posXO + e.mGauO + e.mGauBodeZ + Round32((0.5 - prXCentreBode * z) * e.larGBodeZ);
      PH = Borne(Round32(Quotient((e.xOriBodeZ - e.posXO - e.mGauO) * 1000.0, e.larGO * (1 - z))), 0, 1000);
      e.yOriBodeZ = e.posYO + e.mSupO + e.mSupBodeZ + Round32(((1 - prYCentreBode) * z + 0.5) * e.hauGBodeZ);
      // Inverts the vertical offset of OriginesVerticales: at z 2, an origin 1.5 times hauGO below
      // the top gives -2000 * 0.5 + 1000 = 0.
      PV = Borne(Round32(Quotient(2000, 1 - z) * (Quotient(e.yOriBodeZ - e.posYO - e.mSupO, e.hauGO) - 1)) + 1000, -1000, 1000);
      SBHor.Enabled = SBVert.Enabled = true;
    }
    // The positions must be stored first, because DecalagesZoom reads them.
    SBHor.Position = PH;
    SBVert.Position = PV;
    DecalagesZoom();
    OriginesDiagrammesZoomeesX();
    OriginesDiagrammesZoomeesY();
  }
}

bool TZoneGraphe::OscilloSetZoom(int ZoomIndexO1_, int option) {
  TEcranOscillo& e = ecran_;
  const int ancien = e.ZoomIndexO;
  // The track bar and the zoom stay in step: the index applied is the track bar's.
  TBZoomExp.Position = TBZoomExp.borne(ZoomIndexO1_);
  // Records whether the start and end cursors are on screen before anything moves; ZoomBalayage
  // uses this to choose which end of the record to hold.
  const bool A = xeCurT0 >= e.mGauO && xeCurT0 <= e.mGauO + e.larGO;
  const bool B = xeCurTFin >= e.mGauO && xeCurTFin <= e.mGauO + e.larGO;
  // Stays set until FinZoom, so a change of a bar's position in between does not start another
  // scroll.
  bloqueSB = true;
  const int mg = dm_.modeGeneral;
  // The values at the centre and under the pointer are read with this old factor. Reading them
  // after zoomO changes would anchor the zoom on the wrong point.
  const float z0 = Z();

  // Anchors with the old zoom.
  const bool ancreSouris = option == 1 && (mg == mgSpectre ? PointeurDansSpectre() : PointeurDansCourbes());
  const QPoint p = SourisMolette;
  float tc = 0, uc = 0, tm = 0, um = 0, xc = 0, xm = 0, fc = 0, fm = 0;
  int origineSpectre = 0;  // 0 yOriSpecX, 1 yOriSpecS, 2 the vertical centre kept
  const TVoieMesuree& vb = Voie(dm_, mg == mgXY ? dm_.voieQuadrilleeXY : dm_.voieQuadrilleeBal);
  const TVoieMesuree& va = Voie(dm_, dm_.VoieAbsDo);
  const TVoieMesureeSpectre& vs = VoieSpectre(dm_, option == 1 ? dm_.voieQuadrilleeSpectre_X : 0);
  const double largeurSpectre = e.mGauSpecSpecLIN + e.mDroSpecSpecLIN + e.larGSpec;
  const double F = dm_.FreqParDivSPEC_LIN_Do;
  if (mg == mgBalayage || mg == mgXY) {
    uc = static_cast<float>(Quotient(((e.yOriO - e.mSupO) - e.hauGO / 2.0) * vb.sensVM, e.ppdOv * z0));
    // In mode 1 the time at the middle of the graph is the anchor; otherwise it is the middle of
    // the record.
    if (modeExpGeneral == 1)
      tc = static_cast<float>(Quotient((e.larGO / 2.0 + e.mGauO - e.xOriO) * dm_.balayageDo, z0 * e.ppdOh));
    else
      tc = static_cast<float>((tFin + t0) / 2);
    xc = static_cast<float>(Quotient((e.larGO / 2.0 + e.mGauO - e.xOriXYO) * va.sensVM, z0 * e.ppdOh));
    if (ancreSouris) {
      tm = trOsc(static_cast<float>(p.x()), e, dm_);
      um = U1rOsc(static_cast<float>(p.y()), vb, e);
      xm = U1rOscXY(static_cast<float>(p.x()), va, e);
    }
  } else if (mg == mgSpectre) {
    fc = static_cast<float>(Quotient(largeurSpectre / 2 + e.mGauO - e.xOriSpecSpecLIN, e.ppdSPEC_HoriSPEC * z0) * F);
    uc = static_cast<float>(Quotient(e.yOriSpecX - ((e.hauGSpec + e.mInfSpec) / 2.0 + e.mSupO), e.ppdSPEC_VertSansC * z0) *
                            Quotient(vs.sensVMS, vs.zoomOSpecVMS));
    if (ancreSouris) {
      fm = frSpecLIN(static_cast<float>(p.x()), e, dm_);
      // With a split spectrum the pointer's height decides the anchor: below the signal's curve
      // zone the spectrum's amplitude is held, above that limit only the frequency is.
      if (dm_.ModeSpectre == 0) {
        um = UrSpec(static_cast<float>(p.y()), e, vs, dm_);
      } else if (p.y() >= e.posYO + e.yOriSpecC + Round32((e.hauGSpecc / 2.0 + e.mInfSpecC) * z0) + 1) {
        um = UrSpecS(static_cast<float>(p.y()), e, vs, dm_);
        origineSpectre = 1;
      } else {
        // Over the signal's curve zone: the frequency stays under the pointer, the amplitude
        // scale keeps its centre.
        origineSpectre = 2;
      }
    }
  }

  // From here on the new zoom applies.
  e.ZoomIndexO = TBZoomExp.Position;
  e.zoomO = static_cast<float>(e.ZoomIndexO / 100.0);
  const double z = Z();
  // A page step is half the visible part of the range: a Max of 1000 gives 250 at z 2. It is kept
  // at 1 or more so that a page click still moves the bar.
  SBHor.LargeChange = Borne(Round32(SBHor.Max / (2 * z)), 1, 32767);
  SBVert.LargeChange = Borne(Round32(SBVert.Max / (2 * z)), 1, 32767);

  if (mg <= mgSpectre) {
    // At 100 the image fits exactly, so the origins take their fixed places. This also keeps 1 - z
    // from being 0 in the branches below.
    if (e.ZoomIndexO == 100) {
      e.xOriO = e.mGauO;
      e.xOriXYO = e.mGauO + e.larGO / 2;
      e.xOriSpecSpecLIN = e.posXO + e.mGauO + e.mGauSpecSpecLIN;
      e.xOriSpecCourbeX = e.posXO + e.mGauO + e.mGauSpecCourbes;
      e.yOriO = e.mSupO + e.hauGO / 2;
      e.yOriSpecX = e.yOriSpecS = e.mSupO + e.hauGSpec;
      e.yOriSpecC = e.yOriSpecS - (e.hauGSpecs + e.mInfSpecC) - e.hauGSpecc / 2;
      SBHor.Position = SBVert.Position = 0;
      SBHor.Enabled = SBVert.Enabled = false;
    } else if (mg == mgBalayage) {
      ZoomBalayage(option, tc, uc, tm, um, ancreSouris, A, B);
      ClampeBalayageEtXY();
      // The curves may not leave a gap at either side: with larGO 600 and z 2.5 the origin stays
      // between 900 pixels left of mGauO and mGauO itself.
      e.xOriMaxO = e.mGauO;
      e.xOriMinO = e.mGauO - Trunc32(e.larGO * (z - 1));
      e.xOriO = ArrondiMin(static_cast<float>(e.xOriMaxO), static_cast<float>(ArrondiMax(static_cast<float>(e.xOriMinO), static_cast<float>(e.xOriO))));
      SBHor.Position = Borne(Trunc32(Quotient(1000.0 * e.xOriO - 1000.0 * e.mGauO, e.larGO * (1 - z))), 0, 1000);
      // The other modes share the bars, so their origins are brought to the same position for when
      // they are shown.
      e.xOriXYO = e.mGauO + Round32((SBHor.Position / 1000.0 * (1 - z) + z / 2) * e.larGO);
      OriginesHorizontalesSpectre(SBHor.Position);
      SBHor.Enabled = SBVert.Enabled = true;
    } else if (mg == mgXY) {
      if (option == 1 && ancreSouris) {
        e.yOriO = Round32((um * vb.decalVM / vb.sensVM + vb.posVertVM) * e.ppdOv * z - e.posYO + p.y());
        e.xOriXYO = Round32((p.x() - e.posXO) - (xm * va.decalVM / va.sensVM + va.posVertVM) * e.ppdOh * z);
      } else {
        e.yOriO = Round32(uc / vb.sensVM * e.ppdOv * z + e.mSupO + e.nbDivVO / 2.0 * e.ppdOv);
        e.xOriXYO = e.mGauO + Round32(e.larGO / 2.0 - xc / va.sensVM * z * e.ppdOh);
      }
      ClampeBalayageEtXY();
      // The XY origin is a centre, so its limits lie around the middle: with larGO 600 and z 2
      // they are 0 and 600 pixels from mGauO.
      e.xOriMinO = e.mGauO + Trunc32(-e.larGO / 2.0 * (z - 1) + e.larGO / 2.0);
      e.xOriMaxO = e.mGauO + Trunc32(e.larGO / 2.0 * (z - 1) + e.larGO / 2.0);
      e.xOriXYO = ArrondiMax(static_cast<float>(e.xOriMinO), static_cast<float>(ArrondiMin(static_cast<float>(e.xOriMaxO), static_cast<float>(e.xOriXYO))));
      // Inverts the xOriXYO formula of OriginesHorizontales: 300 pixels out of 600 at z 2 gives
      // (0.5 - 1) * -1000 = 500.
      SBHor.Position = Borne(Trunc32((Quotient(e.xOriXYO - e.mGauO, e.larGO) - z / 2) * Quotient(1000, 1 - z)), 0, 1000);
      e.xOriO = e.posXO + e.mGauO + Trunc32(e.larGO * (1 - z) * SBHor.Position / 1000.0);
      OriginesHorizontalesSpectre(SBHor.Position);
      SBHor.Enabled = SBVert.Enabled = true;
    } else {
      // Spectrum.
      int& origine = origineSpectre == 1 ? e.yOriSpecS : e.yOriSpecX;
      if (ancreSouris && origineSpectre == 0)
        e.yOriSpecX = p.y() - e.posYO +
                      Round32((Quotient(um, vs.sensVMS) * vs.zoomOSpecVMS + vs.posVertVMS) * e.ppdSPEC_VertSansC * z);
      else if (ancreSouris && origineSpectre == 1)
        e.yOriSpecS = p.y() - e.posYO +
                      Round32(e.ppdSPEC_VertSPEC * z * (um * Quotient(vs.zoomOSpecVMS, vs.sensVMS) + vs.posVertVMS));
      else
        e.yOriSpecX = e.mSupO + Round32((e.hauGSpec + e.mInfSpec) / 2.0 +
                                        uc * Quotient(vs.zoomOSpecVMS, vs.sensVMS) * e.ppdSPEC_VertSansC * z);
      // The frequency follows the pointer whichever vertical anchor was chosen.
      if (ancreSouris)
        e.xOriSpecSpecLIN = (p.x() - e.posXO) - Round32((Quotient(fm, F) - dm_.posDivFreqSPEC_LIN_Do) * e.ppdSPEC_HoriSPEC * z);
      else
        e.xOriSpecSpecLIN = e.mGauO + Round32(largeurSpectre / 2 - Quotient(fc, F) * e.ppdSPEC_HoriSPEC * z);
      e.yOriMinO = (e.mSupO + e.hauGO) - Round32(e.mInfSpec * z);
      e.yOriMaxO = e.mSupO + Round32(e.hauGSpec * z);
      origine = ArrondiMax(static_cast<float>(e.yOriMinO), static_cast<float>(ArrondiMin(static_cast<float>(e.yOriMaxO), static_cast<float>(origine))));
      e.yOriSpecX = e.yOriSpecS = origine;
      e.yOriSpecC = e.yOriSpecS - Round32((e.hauGSpecc / 2.0 + e.hauGSpecs + e.mInfSpecC) * z);
      // Inverts OriginesVerticalesSpectre. With mSupO 0, hauGSpec 300, mInfSpec 100, hauGO 400 and
      // z 2, an origin of 400 gives -200 * 2000 / -400 - 1000 = 0.
      SBVert.Position = Borne(Round32(Quotient((e.yOriSpecX - e.hauGSpec * z - e.mSupO) * 2000, e.hauGO - (e.mInfSpec + e.hauGSpec) * z)) - 1000, -1000, 1000);
      e.yOriO = e.mSupO + Round32(e.hauGO / 2.0 * ((1 - z) * SBVert.Position / 1000.0 + 1));
      // The limits keep the zoomed spectrum over the full width: with mGauO 0, larGO 600,
      // mGauSpecSpecLIN 50 and z 2 they are -500 and 100, which map to positions 1000 and 0.
      e.xOriMinO = e.mGauO + e.larGO + Trunc32((e.mGauSpecSpecLIN - e.larGO) * z);
      e.xOriMaxO = e.mGauO + Round32(e.mGauSpecSpecLIN * z);
      e.xOriSpecSpecLIN = ArrondiMax(static_cast<float>(e.xOriMinO), static_cast<float>(ArrondiMin(static_cast<float>(e.xOriMaxO), static_cast<float>(e.xOriSpecSpecLIN))));
      SBHor.Position = Borne(Round32(Quotient(1000, e.larGO * (1 - z)) * ((e.xOriSpecSpecLIN - e.mGauO) - e.mGauSpecSpecLIN * z)), 0, 1000);
      e.xOriSpecCourbeX = e.xOriSpecSpecLIN + Round32((e.mGauSpecCourbes - e.mGauSpecSpecLIN) * z);
      const double ph = SBHor.Position / 1000.0;
      e.xOriO = e.posXO + e.mGauO + Trunc32(e.larGO * (1 - z) * ph);
      e.xOriXYO = e.mGauO + Round32((ph * (1 - z) + z / 2) * e.larGO);
      SBHor.Enabled = SBVert.Enabled = true;
    }
  } else {
    ZoomBodeZ();
  }
  FinZoom();
  return e.ZoomIndexO != ancien;
}

void TZoneGraphe::FinZoom() {
  // Ends the block started by OscilloSetZoom, so the bars answer the user again.
  bloqueSB = false;
  DecalagesZoom();
  const int index = ecran_.ZoomIndexO;
  LZOOM = QString::number(index) + QStringLiteral(" %");
  // The index runs from 100 to 500, so a button is disabled once its limit is reached.
  actionZoomHMoins = index > 100;
  actionZoomHPlus = index < 500;
  hote_.prepareIncertitudesX();
  hote_.afficheMesures();
}

void TZoneGraphe::ActiverZooms() {
  const int index = ecran_.ZoomIndexO;
  actionZoomHPlus = actionZoomVPlus = index < 500;
  actionZoomHMoins = actionZoomVMoins = index > 100;
  // At 100 the whole image is visible, so the bars have nothing to scroll.
  SBHor.Enabled = SBVert.Enabled = index > 100;
}

void TZoneGraphe::DesactiverZooms() {
  actionZoomHPlus = actionZoomVPlus = actionZoomHMoins = actionZoomVMoins = false;
}

// ---- Handlers -------------------------------------------------------------------------------

void TZoneGraphe::SBHorChange(TSourceDefilement source) {
  // Ignores the changes that the zoom code itself makes to the bars.
  if (bloqueSB) return;
  const bool bodeZ = ecran_.modeGeneralE == mgBode || ecran_.modeGeneralE == mgZ;
  switch (source) {
    case TSourceDefilement::Zoom:
      // The track bar and its buttons zoom about the centre; only the wheel follows the pointer.
      OscilloSetZoom(TBZoomExp.Position, 0);
      ecran_.MAJExtremitesGradBode();
      break;
    case TSourceDefilement::Verticale:
      // All origins are recomputed, even for results not available, so the modes stay on the same
      // scroll position.
      OriginesVerticales(SBVert.Position, true);
      DecalagesZoom();
      if (bodeZ) OriginesDiagrammesZoomeesY();
      break;
    case TSourceDefilement::Horizontale:
      OriginesHorizontales(SBHor.Position, true);
      DecalagesZoom();
      if (bodeZ) OriginesDiagrammesZoomeesX();
      break;
  }
  // The cursors depend on the origins, so they are updated before the drawing.
  hote_.MAJCurseursExp(1);
  hote_.Dessine();
}

void TZoneGraphe::DeplaceBarre(TSourceDefilement source, int position) {
  TBarreDefilement& barre = source == TSourceDefilement::Zoom ? TBZoomExp
                            : source == TSourceDefilement::Horizontale ? SBHor
                                                                        : SBVert;
  const int p = barre.borne(position);
  // A bar already at its limit stops here, without a useless redraw.
  if (p == barre.Position) return;
  // SBHorChange reads the position from the bar, so it has to be stored before the call.
  barre.Position = p;
  SBHorChange(source);
}

void TZoneGraphe::FormMouseWheel(int WheelDelta, QPoint pointeur, bool surImage) {
  const int mg = dm_.modeGeneral;
  if (!surImage || mg > mgSpectre || modeExpGeneral > 1) return;
  // Stored before the test below, which reads it, and used again by OscilloSetZoom as the anchor.
  SourisMolette = pointeur;
  // Outside the curves the turn does nothing: the track bar stays where the zoom is.
  if (!(mg == mgSpectre ? PointeurDansSpectre() : PointeurDansCourbes())) {
    bloqueSB = false;
    return;
  }
  bloqueSB = true;
  // A usual wheel notch of 120 changes the index by 6. The division drops the remainder, so a turn
  // of less than 20 leaves the zoom unchanged.
  TBZoomExp.Position = TBZoomExp.borne(TBZoomExp.Position + WheelDelta / 20);
  bloqueSB = false;
  // Option 1 selects the pointer as the anchor instead of the centre.
  OscilloSetZoom(TBZoomExp.Position, 1);
  hote_.MAJCurseursExp(1);
  ecran_.MAJExtremitesGradBode();
  hote_.Dessine();
}

void TZoneGraphe::AZoomHPlusExecute(TActionZoom action) {
  // The buttons go through DeplaceBarre and SBHorChange, so they share the track bar's path and
  // zoom about the centre, 20 per click.
  if (action == AZoomHPlus) DeplaceBarre(TSourceDefilement::Zoom, TBZoomExp.Position + 20);
  if (action == AZoomHMoins) DeplaceBarre(TSourceDefilement::Zoom, TBZoomExp.Position - 20);
  ActiverZooms();
}
