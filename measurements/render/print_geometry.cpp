/*
 * Lays out the printed page in the pixels of its bitmap. One pass goes through sheet and margins,
 * preview rectangle, font, scale, block size, block position, text anchors and legends, each step
 * reading what earlier ones stored in the shared page and screen model. Modes 0 to 2 take a chosen
 * or a fitted scale, modes 3 and 4 a size in thousandths of the space available. The free
 * functions hold the separate rules for keeping a block on the sheet, for the grid pen and for the
 * scale's text.
 */
#include "measurements/render/print_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "measurements/render/image_geometry.h"
#include "measurements/render/legend_layout.h"
#include "platform/numerics.h"

namespace {

int ArrondiImp(double x) { return platform::Round32(static_cast<long double>(x)); }

// A search stops after this many scales in one pass even if the screen never outgrows the sheet
// (a screen model without divisions).
constexpr int kEssaisParPassage = 100000;

// Works on references: the results land straight in the caller's page, screen model and print
// options.
class TGeometrieImpression {
 public:
  TGeometrieImpression(TEntreesImpression& e, TMiseEnPage& p) : in_(e), p_(p), e_(e.ecranImpAp) {}

  void prepare() {
    const TParametresImprimante& imp = in_.imprimante;
    const float pxH = imp.impPixParMmH, pxV = imp.impPixParMmV;
    // The negated comparisons also reject NaN. Returning here, before the first write, leaves the
    // page as it was.
    if (imp.impHORZSIZE <= 0 || imp.impVERTSIZE <= 0 || !(pxH > 0) || !(pxV > 0) || !std::isfinite(pxH) ||
        !std::isfinite(pxV))
      return;
    pxH_ = pxH;
    pxV_ = pxV;
    const int mode = in_.dm.modeGeneral;
    p_.a = 5.7f;
    const float a = p_.a;
    if (in_.impression.RBImpPaysage)
      p_.paysage = true;
    else if (in_.impression.RBImpPortrait)
      p_.paysage = false;

    // Margins are whole millimetres: an offset of 100 pixels at 23.6 pixels per millimetre is
    // 4.24, kept as 4. Landscape exchanges the two margins along with the sides of the sheet.
    const float margeX = static_cast<float>(ArrondiImp(imp.impPHYSICALOFFSETX / static_cast<double>(pxH)));
    const float margeY = static_cast<float>(ArrondiImp(imp.impPHYSICALOFFSETY / static_cast<double>(pxV)));
    const int Wmm = p_.paysage ? imp.impVERTSIZE : imp.impHORZSIZE;
    const int Hmm = p_.paysage ? imp.impHORZSIZE : imp.impVERTSIZE;
    // An A4 sheet of 210 × 297 mm becomes 1197 × 1693 pixels.
    p_.larImpBmEIX = ArrondiImp(Wmm * static_cast<double>(a));
    p_.hauImpBmEIX = ArrondiImp(Hmm * static_cast<double>(a));
    p_.mGauImm = p_.mDroImm = p_.paysage ? margeY : margeX;
    p_.mSupImm = p_.mInfImm = p_.paysage ? margeX : margeY;

    const int W = in_.iGrapheE.width(), H = in_.iGrapheE.height();
    // The width is tried first, with 10 pixels free on each side, and the height takes over if the
    // sheet comes out too tall. An A4 portrait sheet in an 800 × 600 image starts at 780 × 1103
    // and ends at 410 × 580, with its corner at (195, 10).
    p_.larP = W - 20;
    p_.hauP = ArrondiImp(static_cast<double>(p_.larP) * Hmm / Wmm);
    if (H - 20 < p_.hauP) {
      p_.hauP = H - 20;
      p_.larP = ArrondiImp(static_cast<double>(p_.hauP) * Wmm / Hmm);
    }
    const int gauche = (W - p_.larP) / 2, haut = (H - p_.hauP) / 2;
    p_.rectDApercu = {gauche, haut, gauche + p_.larP, haut + p_.hauP};

    p_.hMargeX = ArrondiImp(2 * static_cast<double>(a));
    p_.sTitreOsc = in_.image.EditEnrTitreX;
    e_.bd = in_.image.CBEnrAffCadre ? 1 : 0;
    titre_ = in_.image.CBEnrAffTitre && !p_.sTitreOsc.isEmpty();

    // The measuring object needs its font height before the title is measured; at this point it
    // still follows the size the screen had on entry.
    if (mode >= 0 && mode <= 4) police();
    // Taken before the screen is resized; bodeZ uses it as the height of the title.
    th_ = in_.mesures.hauteur(p_.sTitreOsc);

    if (mode == 0 || mode == 1)
      p_.nbCoches = NombreCoches(in_.image.CLBEnrSensBalX);
    else if (mode == 2)
      p_.nbCoches = NombreCoches(in_.image.CLBEnrSensSpectreX);
    else if (mode == 3 || mode == 4)
      p_.hSensibs = p_.lCentragesX = 0;

    if (mode >= 0 && mode <= 2) {
      if (p_.ajustePage)
        ajuste();
      else
        echelleChoisie();
    } else if (mode == 3 || mode == 4) {
      bodeZ();
    }
    // Needs the final block size, and settles x1PosI and y1PosI, from which the anchors below are
    // computed.
    place();
    const int X = ArrondiImp((p_.mGauImm + p_.x1PosI) * static_cast<double>(a));
    const int Y = ArrondiImp((p_.mSupImm + p_.y1PosI) * static_cast<double>(a));
    if (titre_) {
      const int tw = in_.mesures.largeur(p_.sTitreOsc);
      switch (in_.image.RGEnrAlignementTitre) {
        case 1: p_.xtitre = X + (p_.larImpOscBmEI - p_.lCentragesX - tw) / 2; break;
        case 2: p_.xtitre = X + p_.larImpOscBmEI - tw - p_.lCentragesX; break;
        default: p_.xtitre = X; break;
      }
      p_.yTitre = Y + ArrondiImp(a) - 1;
    }
    // Equals posYO + hauTO, the bottom edge of the screen.
    p_.y0leg = Y + p_.hMargeX + p_.hTitre + ArrondiImp(a) + e_.hauTO;
    p_.x0leg = X + p_.larImpOscBmEI / 20;
    if ((mode == 0 || mode == 1) && in_.image.CBEnrCentrage) {
      p_.xtC1 = X + e_.larTO + 2 * ArrondiImp(2 * static_cast<double>(a));
      p_.xtC0 = X + e_.x2eO_ + ArrondiImp(0.5 * static_cast<double>(a)) + 2;
    }
    p_.bmEI = QSize(p_.larImpBmEIX, p_.hauImpBmEIX);
    // A graph image too small for a preview sheet leaves one pixel to divide by.
    p_.coRedEnrOsc = static_cast<float>(static_cast<double>(p_.larImpBmEIX) / std::max(p_.larP, 1));
    p_.bmApercuInterX = QSize(std::max(p_.larP - 1, 0), std::max(p_.hauP, 0));
    // The scale may have changed since the first call, so the font is set again before the legends
    // are laid out.
    police();
    DisposeLegendes(in_.dm, e_, p_, in_.mesures, TPageLegendes::Impression);
    p_.bmEITitre = QSize(p_.larImpOscBmEI, p_.hTitre + 10);
  }

 private:
  // The font height is a share of a division: ppdOv = 57 and fzEnrOsc = -11 give 13.93, so police
  // sets 14 pixels.
  double F() const { return std::abs(static_cast<double>(e_.ppdOv) / 3 * in_.fzEnrOsc / 15); }
  void police() {
    p_.hauteurPolice = ArrondiImp(F());
    in_.mesures.hauteurPolice(p_.hauteurPolice);
  }
  int hauteurLigne() const { return ArrondiImp(F() * static_cast<double>(coFontX)); }
  // Two sensitivities share a line, so 3 ticked ones need 2 lines, plus 10 pixels; with none
  // ticked the band takes no room.
  int bandeSensibs() const { return p_.nbCoches >= 1 ? hauteurLigne() * ((p_.nbCoches + 1) / 2) + 10 : 0; }
  float disponibleL() const { return static_cast<float>(p_.larImpBmEIX - ArrondiImp((p_.mGauImm + p_.mDroImm) * static_cast<double>(p_.a))); }
  float disponibleH() const { return static_cast<float>(p_.hauImpBmEIX - ArrondiImp((p_.mSupImm + p_.mInfImm) * static_cast<double>(p_.a))); }

  // The screen model takes the vertical size before the horizontal one, the reverse of this
  // method's own parameters.
  void dimensionne(float ppdh, float ppdv) {
    if (in_.dm.modeGeneral == 2)
      e_.dimensionnementSpectreOX(in_.ecranOExp.nbDivVO, in_.ecranOExp.nbDivHO, ppdv, ppdh);
    else
      e_.dimensionnementOX(in_.ecranOExp.nbDivVO, in_.ecranOExp.nbDivHO, ppdv, ppdh);
  }
  // The widest header plus three gaps of 2 mm, 11 pixels each. The header's width depends on the
  // font height last set.
  int colonneCentrage() const {
    return in_.dm.modeGeneral <= 1 && in_.image.CBEnrCentrage
               ? in_.mesures.largeurScientifique(in_.sMaxEntete) + 3 * ArrondiImp(2 * static_cast<double>(p_.a))
               : 0;
  }

  // The largest scale from 2 mm per division up, digit by digit to 0.001 mm, whose screen still
  // fits; `depasse` tells that the scale just tried is too large.
  template <typename FT, typename FD>
  void cherche(FT essaie, FD depasse) {
    // If 12.345 is the largest scale that fits, the passes stop at 13, 12.4, 12.35 and 12.346 and
    // step back to 12, 12.3, 12.34 and 12.345, apart from float rounding. The first scale tried is
    // 3, and 2 is the floor even where nothing fits.
    p_.echImmPD = 2.0f;
    float pas = 1.0f;
    for (int passage = 0; passage < 4; ++passage) {
      for (int essai = 0; essai < kEssaisParPassage; ++essai) {
        p_.echImmPD += pas;
        p_.echIppdAp = p_.echImmPD * p_.a;
        essaie();
        if (depasse()) break;
      }
      p_.echImmPD -= pas;
      p_.echIppdAp = p_.echImmPD * p_.a;
      pas /= 10;
    }
  }

  // Fits the width first, and searches again on the height only if the resulting block is not
  // lower than the space available.
  void ajuste() {
    const float avW = disponibleL(), avH = disponibleH();
    const int ra = ArrondiImp(p_.a);
    cherche(
        [&] {
          // echIppdAp is the horizontal division here and the vertical one in the height search;
          // the other axis follows from the ratio of the printer's resolutions.
          dimensionne(p_.echIppdAp, p_.echIppdAp * pxV_ / pxH_);
          police();
          p_.lCentragesX = colonneCentrage();
        },
        [&] { return avW < static_cast<float>(e_.larTO + p_.lCentragesX); });
    p_.larImpOscBmEI = e_.larTO + p_.lCentragesX;
    p_.hTitre = titre_ ? hauteurLigne() : 0;
    p_.hSensibs = bandeSensibs();
    p_.hauImpOscBmEI = p_.hMargeX + p_.hTitre + ra + e_.hauTO + p_.hSensibs;
    if (static_cast<float>(p_.hauImpOscBmEI) < avH) {
      // Positions are millimetres from the margin: a page of 1197 pixels and a block of 969 leave
      // 228 / 11.4 = 20 mm on each side, less a margin of 4, so 16.
      p_.x1PosI = static_cast<float>(p_.larImpBmEIX - p_.larImpOscBmEI) / (2 * p_.a) - p_.mGauImm;
    } else {
      cherche(
          [&] {
            dimensionne(p_.echIppdAp * pxH_ / pxV_, p_.echIppdAp);
            police();
            p_.hTitre = titre_ ? in_.mesures.hauteur(p_.sTitreOsc) : 0;
            p_.hSensibs = bandeSensibs();
          },
          [&] { return avH < static_cast<float>(e_.hauTO + p_.hMargeX + p_.hTitre) + p_.a + static_cast<float>(p_.hSensibs); });
      p_.lCentragesX = colonneCentrage();
      p_.larImpOscBmEI = e_.larTO + p_.lCentragesX;
      p_.hauImpOscBmEI = p_.hMargeX + p_.hTitre + ra + e_.hauTO + p_.hSensibs;
      p_.y1PosI = static_cast<float>(p_.hauImpBmEIX - p_.hauImpOscBmEI) / (2 * p_.a) - p_.mSupImm;
    }
    TOptionsImpression& o = in_.impression;
    // The flag is up only while the two values are written, so that code testing it can tell the
    // fit's writing from a user's change. TBEchImp counts half millimetres: 12.345 gives 25.
    o.bloqueChange = true;
    o.TBEchImp = ArrondiImp(2 * static_cast<double>(p_.echImmPD));
    o.EditEchImp = TexteEchelleImpression(p_.echImmPD, in_.locale);
    o.bloqueChange = false;
  }

  void echelleChoisie() {
    p_.yTitre = 0;
    if (!titre_) p_.hTitre = 0;
    p_.lCentragesX = colonneCentrage();
    p_.echIppd = p_.echImmPD * pxH_;
    p_.echIppdAp = p_.echImmPD * p_.a;
    dimensionne(p_.echIppdAp, p_.echIppdAp * pxV_ / pxH_);
    // The title line and the sensitivity band follow the division size, so they are computed after
    // the sizing.
    p_.hTitre = titre_ ? hauteurLigne() : 0;
    p_.hSensibs = bandeSensibs();
    p_.hauImpOscBmEI = p_.hMargeX + p_.hTitre + ArrondiImp(p_.a) + e_.hauTO + p_.hSensibs;
    p_.larImpOscBmEI = e_.larTO + p_.lCentragesX + 3 * ArrondiImp(2 * static_cast<double>(p_.a));
  }

  void bodeZ() {
    const float avW = disponibleL(), avH = disponibleH();
    p_.lCentragesX = 0;
    p_.hTitre = titre_ ? th_ : 0;
    p_.yTitre = 0;
    p_.hSensibs = 0;
    // The size is in thousandths: 800 in a space 1100 pixels wide gives a width of 880.
    const int taille = in_.impression.TBImpBodeTaille;
    int largeur = ArrondiImp(static_cast<double>(avW) * taille / 1000);
    // Before any sweep, XY or spectrum page there is no scale to size the intermediate screen
    // with: the width then decides.
    if (p_.echIppdAp > 0 && std::isfinite(p_.echIppdAp)) {
      // Compares the proportions the screen had on entry, so it must stay ahead of the call that
      // resizes it.
      const bool hauteurDecide = e_.larTO > 0 && avW > 0 &&
                                 static_cast<double>(e_.hauTO) / e_.larTO >= static_cast<double>(avH) / avW;
      e_.dimensionnementOX(in_.ecranOExp.nbDivVO, in_.ecranOExp.nbDivHO, p_.echIppdAp * pxV_ / pxH_, p_.echIppdAp);
      if (hauteurDecide && e_.hauTO > 0)
        largeur = ArrondiImp(static_cast<double>(taille) * avH / 1000 / e_.hauTO * e_.larTO);
    }
    if (in_.dm.modeGeneral == 3)
      e_.redimensionnementOBode(largeur);
    else
      e_.redimensionnementOZ(largeur);
    p_.hauImpOscBmEI = p_.hMargeX + p_.hTitre + ArrondiImp(p_.a) + e_.hauTO;
    p_.larImpOscBmEI = e_.larTO;
  }

  void place() {
    const float a = p_.a;
    // Both lambdas read the position afresh, so a call made after it has been corrected gives the
    // new place.
    auto X = [&] { return ArrondiImp((p_.mGauImm + p_.x1PosI) * static_cast<double>(a)); };
    auto Y = [&] { return ArrondiImp((p_.mSupImm + p_.y1PosI) * static_cast<double>(a)); };
    if (in_.impression.CBImpCentrer) {
      p_.y1PosI = static_cast<float>(p_.hauImpBmEIX - p_.hauImpOscBmEI) / (2 * a) - p_.mSupImm;
      p_.x1PosI = static_cast<float>(p_.larImpBmEIX - p_.larImpOscBmEI) / (2 * a) - p_.mGauImm;
      p_.contourImpApY = {X(), Y(), X() + p_.larImpOscBmEI, Y() + p_.hauImpOscBmEI};
    } else {
      TRect& c = p_.contourImpApY;
      c = {X(), Y(), X() + p_.larImpOscBmEI, Y() + p_.hauImpOscBmEI};
      RetientBlocSurFeuille(p_, c);
      // The corrected corner goes back to millimetres from the margin, the form in which the
      // position is kept.
      p_.x1PosI = static_cast<float>(c.Left) / a - p_.mGauImm;
      p_.y1PosI = static_cast<float>(c.Top) / a - p_.mSupImm;
    }
    e_.posXO = ArrondiImp(a * static_cast<double>(p_.mGauImm + p_.x1PosI));
    e_.posYO = Y() + p_.hMargeX + p_.hTitre + ArrondiImp(a);
  }

  TEntreesImpression& in_;
  TMiseEnPage& p_;
  TEcranOscillo& e_;
  float pxH_ = 1, pxV_ = 1;
  bool titre_ = false;
  int th_ = 0;
};

}  // namespace

void RetientBlocSurFeuille(const TMiseEnPage& p, TRect& c) {
  const double a = p.a;
  // With a sheet 1197 wide, a block 1000 wide and a margin of 4 mm, mx is min(399, 250) = 250, and
  // the left edge may go no further than 1197 - 273 = 924.
  const double mx = std::min(p.larImpBmEIX / 3.0, p.larImpOscBmEI / 4.0);
  const double my = std::min(p.hauImpBmEIX / 3.0, p.hauImpOscBmEI / 4.0);
  const int droite = p.larImpBmEIX - ArrondiImp(a * static_cast<double>(p.mDroImm) + mx);
  if (c.Left > droite) {
    c.Left = droite;
    c.Right = c.Left + p.larImpOscBmEI;
  }
  const int bas = p.hauImpBmEIX - ArrondiImp(a * static_cast<double>(p.mInfImm) + my);
  if (c.Top > bas) {
    c.Top = bas;
    c.Bottom = c.Top + p.hauImpOscBmEI;
  }
  const int gauche = ArrondiImp(a * static_cast<double>(p.mGauImm) + mx) + p.lCentragesX;
  if (c.Right < gauche) {
    c.Right = gauche;
    c.Left = c.Right - p.larImpOscBmEI;
  }
  const int haut = ArrondiImp(a * static_cast<double>(p.mSupImm) + my);
  if (c.Bottom < haut) {
    c.Bottom = haut;
    c.Top = c.Bottom - p.hauImpOscBmEI;
  }
}

int EpaisseurGrilleImprimee(int epCourbes, double pixelsParMm) {
  // The floor of 1 keeps the bounds in order, as std::clamp requires: 2 pixels per millimetre
  // would round to 0. At 12 pixels per millimetre the cap is 2, so a curve pen of 10 gives 2 and
  // not 5.
  const int plafond = std::max(platform::Round32(static_cast<long double>(0.2 * pixelsParMm)), 1);
  return std::clamp(platform::Round32(static_cast<long double>(epCourbes) / 2), 1, plafond);
}

QString TexteEchelleImpression(float echImmPD, const QLocale& locale) {
  // A fitted 12.345 reads 12.3 mm/div, while the stored scale keeps its digits.
  return locale.toString(static_cast<double>(echImmPD), 'g', 3) + QStringLiteral(" mm/div");
}

void PrepareDessinBMEIImpOsc(TEntreesImpression& entrees, TMiseEnPage& page, bool bloqueDessineApercuImpOsc) {
  if (bloqueDessineApercuImpOsc) return;
  TGeometrieImpression(entrees, page).prepare();
}
