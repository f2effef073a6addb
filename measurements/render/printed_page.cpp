/*
 * Computes where the block, title, centring labels and legends go on the printed page, in printer
 * pixels. The pass runs from paper and margins to scale, block size, position and labels, changing
 * the page, the screen model and the legends inside the measurement record on the way. The title,
 * the sensitivity count and the top margin are read from the page, as are the scale and position
 * unless a fit or centring replaces them, so they must be set beforehand. Text is measured at the
 * font height last given to the measuring object, which ties each measurement to the sizing before
 * it.
 */
#include "measurements/render/printed_page.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "foundation/numbers.h"
#include "measurements/render/legend_texts.h"
#include "platform/canvas/font.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/screen/label_texts.h"

namespace {

int ArrondiPageImp(double x) { return platform::Round32(static_cast<long double>(x)); }

// A search stops after this many scales in one pass even if the screen never outgrows the page (a
// screen model without divisions).
constexpr int kEssaisRechercheImp = 100000;

// A negative count gives 0 and one beyond the array gives its size: 12 for 8 entries loops 8
// times.
std::size_t NombrePageImp(int n, std::size_t taille) {
  return std::min(static_cast<std::size_t>(std::max(n, 0)), taille);
}

// Builds the result in r_ while writing through references to the inputs. The converters it makes
// capture this, so they must not outlive the object.
class TDispositionImprimee {
 public:
  TDispositionImprimee(TEntreesPageImprimee& e, TMesuresTexte& m) : in_(e), p_(e.page), e_(e.ecranImpAp), m_(m) {}

  TPageImprimee dispose() {
    const TParametresImprimante& imp = in_.imprimante;
    // Where the preview just returns, metrics that describe no page raise an error here, before
    // anything is written. The negated tests also catch NaN.
    if (imp.impHORZRES <= 0 || imp.impVERTRES <= 0 || !(imp.impPixParMmH > 0) || !(imp.impPixParMmV > 0) ||
        !std::isfinite(imp.impPixParMmH) || !std::isfinite(imp.impPixParMmV))
      throw std::runtime_error("printer metrics describe no page");
    const int mode = in_.dm.modeGeneral;
    r_.coFontX = 1.4f;
    // With neither button set, the page keeps the orientation it had.
    r_.paysage = in_.impression.RBImpPaysage ? true : in_.impression.RBImpPortrait ? false : p_.paysage;
    p_.paysage = r_.paysage;
    const float Ph = imp.impPixParMmH, Pv = imp.impPixParMmV;
    const int ox = imp.impPHYSICALOFFSETX, oy = imp.impPHYSICALOFFSETY;
    // The page.
    if (r_.paysage) {
      // Landscape exchanges sides, resolutions and offsets together, so W and Ph run across the
      // turned page from here on. oxA_ and oyA_ keep the exact pixel offsets for the fit, while
      // the margins are rounded to whole millimetres.
      r_.W = imp.impVERTRES;
      r_.H = imp.impHORZRES;
      r_.Ph = Pv;
      r_.Pv = Ph;
      p_.mGauImm = p_.mDroImm = static_cast<float>(ArrondiPageImp(oy / static_cast<double>(Pv)));
      p_.mSupImm = p_.mInfImm = static_cast<float>(ArrondiPageImp(ox / static_cast<double>(Ph)));
      oxA_ = oy;
      oyA_ = ox;
    } else {
      r_.W = imp.impHORZRES;
      r_.H = imp.impVERTRES;
      r_.Ph = Ph;
      r_.Pv = Pv;
      p_.mGauImm = p_.mDroImm = static_cast<float>(ArrondiPageImp(ox / static_cast<double>(Ph)));
      p_.mSupImm = p_.mInfImm = static_cast<float>(ArrondiPageImp(oy / static_cast<double>(Pv)));
      oxA_ = ox;
      oyA_ = oy;
    }
    r_.G2 = ArrondiPageImp(2 * static_cast<double>(r_.Pv));
    r_.titre = in_.image.CBEnrAffTitre && !p_.sTitreOsc.isEmpty();

    if (mode >= 0 && mode <= 2) {
      if (p_.ajustePage)
        ajuste();
      else
        echelleFixe();
    } else if (mode == 3 || mode == 4) {
      bodeZ();
    }
    // The order matters: place needs the block size, and the labels and legends are converted
    // through the screen model, which must have its final size and position.
    place();
    if ((mode == 0 || mode == 1) && in_.image.CBEnrCentrage) centrages();
    legendes();
    return r_;
  }

 private:
  // The texts take the height the preview gives them on its sheet, in pixels of the page: the
  // same part of a division whatever the printer's resolution.
  double q() const { return std::abs(static_cast<double>(e_.ppdOv) / 3 * in_.fzEnrOsc / 15); }
  void policeDisposition() {
    r_.hL = ArrondiPageImp(q());
    m_.hauteurPolice(r_.hL);
  }
  void policeTexte() {
    r_.hT = ArrondiPageImp(q());
    m_.hauteurPolice(r_.hT);
  }
  int ligne() const { return ArrondiPageImp(q() * static_cast<double>(r_.coFontX)); }
  int titre() const { return r_.titre ? ligne() : 0; }
  // Two sensitivities per line: with a line of 81 pixels, 3 of them take 2 × 81 + 10 = 172.
  int sensibs() const { return p_.nbCoches > 0 ? ligne() * ((p_.nbCoches + 1) / 2) + 10 : 0; }
  // Measured at the font height last set, so a sizing has to come first.
  int colonne() {
    return in_.dm.modeGeneral <= 1 && in_.image.CBEnrCentrage
               ? m_.largeurScientifique(in_.sMaxEntete) + 3 * ArrondiPageImp(2 * static_cast<double>(r_.Ph))
               : 0;
  }
  // One scale in millimetres serves both axes through their own resolutions, so a division is as
  // wide as it is high on paper even where these differ. The font is set at once because the
  // measurements that follow depend on it.
  void dimensionne(float s) {
    const float ppdv = s * r_.Pv, ppdh = s * r_.Ph;
    if (in_.dm.modeGeneral == 2)
      e_.dimensionnementSpectreOX(in_.ecranOExp.nbDivVO, in_.ecranOExp.nbDivHO, ppdv, ppdh);
    else
      e_.dimensionnementOX(in_.ecranOExp.nbDivVO, in_.ecranOExp.nbDivHO, ppdv, ppdh);
    policeDisposition();
  }

  // The largest scale from 2 mm per division up, digit by digit to 0.001 mm, that still fits; the
  // screen model is then sized for the scale found, so that what is printed fits and has the scale
  // reported. The scale is counted in thousandths of a millimetre, so that the digits found are
  // exact and never drift below 2.
  template <typename FD>
  float cherche(FD depasse) {
    // The steps are 1000, 100, 10 and 1; a fifth pass would step by 0. For a limit of 12.345 the
    // count stops at 13000, 12400, 12350 and 12346, and steps back after each.
    int milliemes = 2000, pas = 1000;
    for (int passage = 0; passage < 4; ++passage) {
      for (int essai = 0; essai < kEssaisRechercheImp; ++essai) {
        milliemes += pas;
        dimensionne(static_cast<float>(milliemes) / 1000);
        // The test runs after the sizing, so it sees the screen and the texts at the scale being
        // tried.
        if (depasse()) break;
      }
      milliemes -= pas;
      pas /= 10;
    }
    const float s = static_cast<float>(milliemes) / 1000;
    // The search normally ends on a scale that was too large, so the model is sized again before
    // its dimensions are used.
    dimensionne(s);
    return s;
  }

  void echelleFixe() {
    // Sizing comes first: the column, title and band below depend on the font or the division it
    // sets.
    dimensionne(p_.echImmPD);
    p_.echIppd = p_.echImmPD * r_.Ph;
    p_.lCentragesX = colonne();
    r_.T = titre();
    p_.hSensibs = sensibs();
    p_.hauImpOscBmEI = p_.hMargeX + r_.T + ArrondiPageImp(r_.Pv) + e_.hauTO + p_.hSensibs;
    p_.larImpOscBmEI = e_.larTO + p_.lCentragesX + 3 * ArrondiPageImp(2 * static_cast<double>(r_.Ph));
  }

  void ajuste() {
    const int Wa = r_.W - 2 * oxA_, Ha = r_.H - 2 * oyA_;
    p_.echImmPD = cherche([&] {
      p_.lCentragesX = colonne();
      return e_.larTO + p_.lCentragesX > Wa;
    });
    // The test last ran on a refused scale, so the column is measured again for the scale kept.
    p_.lCentragesX = colonne();
    p_.larImpOscBmEI = e_.larTO + p_.lCentragesX;
    r_.T = titre();
    p_.hSensibs = sensibs();
    p_.hauImpOscBmEI = p_.hMargeX + r_.T + ArrondiPageImp(r_.Pv) + e_.hauTO + p_.hSensibs;
    // A block too tall for the page starts a second search, again from 2 mm, ruled by the height
    // alone. Its scale replaces the first one, and the block's sizes are then all taken again.
    if (p_.hauImpOscBmEI >= Ha) {
      p_.echImmPD = cherche([&] {
        r_.T = r_.titre ? m_.hauteur(p_.sTitreOsc) : 0;
        p_.hSensibs = sensibs();
        return static_cast<double>(Ha) < e_.hauTO + p_.hMargeX + r_.T + static_cast<double>(r_.Pv) + p_.hSensibs;
      });
      r_.T = r_.titre ? m_.hauteur(p_.sTitreOsc) : 0;
      p_.hSensibs = sensibs();
      p_.lCentragesX = colonne();
      p_.larImpOscBmEI = e_.larTO + p_.lCentragesX;
      p_.hauImpOscBmEI = p_.hMargeX + r_.T + ArrondiPageImp(r_.Pv) + e_.hauTO + p_.hSensibs;
    }
    p_.echIppd = p_.echImmPD * r_.Ph;
    // A fitted block is always centred.
    centre();
  }

  void bodeZ() {
    const double Ha = r_.H - ArrondiPageImp((p_.mSupImm + p_.mInfImm) * static_cast<double>(r_.Pv));
    const double Wa = r_.W - ArrondiPageImp((p_.mGauImm + p_.mDroImm) * static_cast<double>(r_.Ph));
    const int P = in_.impression.TBImpBodeTaille;
    p_.lCentragesX = 0;
    p_.hSensibs = 0;
    // Worked out from P and not from the screen, which is resized only later: P = 1000 gives 3.911
    // mm, which at 23.6 pixels per millimetre and a factor of 1.4 makes 129 pixels.
    r_.T = r_.titre ? ArrondiPageImp(std::abs(P * 16.0 / 1000 / 3 * (-11) / 15) * r_.Pv * r_.coFontX) : 0;
    int largeur = ArrondiPageImp(P * Wa / 1000);
    // The height decides when the screen is proportionally taller than the space. A 600 × 900
    // screen in 4700 × 6600 with P = 800 gets a width of 3520, so a height of 5280, 800
    // thousandths of 6600; the width rule would give 3760 and a height of 5640.
    if (e_.larTO > 0 && e_.hauTO > 0 && Wa > 0 && static_cast<double>(e_.hauTO) / e_.larTO >= Ha / Wa)
      largeur = ArrondiPageImp(P * Ha / 1000 / e_.hauTO * e_.larTO);
    if (in_.dm.modeGeneral == 3)
      e_.redimensionnementOBode(largeur);
    else
      e_.redimensionnementOZ(largeur);
    policeDisposition();
    p_.hauImpOscBmEI = ArrondiPageImp(r_.Ph) + r_.T + e_.hauTO;
    p_.larImpOscBmEI = e_.larTO;
  }

  void centre() {
    // Converted to millimetres from the margin: for a page 4960 wide, a block of 4016 and 23.6
    // pixels per millimetre, x is 944 / 47.2 = 20 mm, less a margin of 4, so 16.
    p_.y1PosI = static_cast<float>(r_.H - p_.hauImpOscBmEI) / (2 * r_.Pv) - p_.mSupImm;
    p_.x1PosI = static_cast<float>(r_.W - p_.larImpOscBmEI) / (2 * r_.Ph) - p_.mGauImm;
  }

  void place() {
    const float Ep = in_.EpCourbes;
    // Half sizes of the foot disc, one for each resolution so that it stays round on paper;
    // EpCourbes = 1 at 23.6 pixels per millimetre gives 24.
    r_.hx = ArrondiPageImp((Ep / 2.0 + 0.5) * r_.Ph);
    r_.hy = ArrondiPageImp((Ep / 2.0 + 0.5) * r_.Pv);
    // After a fit this repeats the same result; otherwise it overrides the stored position.
    if (in_.impression.CBImpCentrer) centre();
    r_.L = ArrondiPageImp((p_.mGauImm + p_.x1PosI) * static_cast<double>(r_.Ph));
    r_.Y = ArrondiPageImp((p_.mSupImm + p_.y1PosI) * static_cast<double>(r_.Pv));
    // The block height of modes 3 and 4 counts no top margin, so the screen's position leaves it
    // out too.
    const bool bodeZ = in_.dm.modeGeneral >= 3;
    e_.posXO = r_.L;
    e_.posYO = r_.Y + (bodeZ ? 0 : p_.hMargeX) + r_.T + ArrondiPageImp(r_.Pv);
    // Sets the font height that the title, the centring labels and the legends are measured with
    // from here on.
    policeTexte();
    if (r_.titre) {
      const int tw = m_.largeur(p_.sTitreOsc);
      switch (in_.image.RGEnrAlignementTitre) {
        case 1: p_.xtitre = r_.L + (p_.larImpOscBmEI - p_.lCentragesX - tw) / 2; break;
        case 2: p_.xtitre = r_.L + p_.larImpOscBmEI - tw - p_.lCentragesX; break;
        default: p_.xtitre = r_.L; break;
      }
      p_.yTitre = r_.Y;
    }
    p_.y0leg = r_.Y + r_.G2 + r_.T + e_.hauTO;
    p_.x0leg = r_.L + p_.larImpOscBmEI / 20;
    r_.th = m_.hauteur(QStringLiteral("Tp"));
  }

  void centrages() {
    r_.xCentrages = r_.L + e_.larTO + 2 * ArrondiPageImp(2 * static_cast<double>(r_.Ph));
    r_.xConnecteurs = r_.L + e_.x2eO_ + ArrondiPageImp(0.5 * static_cast<double>(r_.Ph)) + 2;
    const TDonnees& dm = in_.dm;
    for (std::size_t j = 0; j < NombrePageImp(dm.nbVD, dm.VD.size()); ++j) {
      const int v = dm.VD[j];
      // An index outside the record is passed over and not treated as an error.
      if (v < 0 || static_cast<std::size_t>(v) >= dm.VM.size()) continue;
      if (dm.modeGeneral == 1 && v == dm.VoieAbsDo) continue;
      TPosCentrage t;
      // Converts the channel's zero level; the label's top lies half a text height above it, which
      // centres the label on that level.
      t.ytr1 = yeOsc(0, dm.VM[static_cast<std::size_t>(v)], e_);
      t.ytC = t.ytr1 - r_.th / 2;
      t.th = r_.th;
      t.s = dm.VM[static_cast<std::size_t>(v)].sEnteteVMX;
      SupprimeJusquaBarre(t.s);
      InsereCentrage(r_.centrages, t);
    }
    EspaceCentrages(r_.centrages, ArrondiPageImp(r_.th * static_cast<double>(r_.coFontX)));
  }

  // ---- Legends: texts measured, anchor and foot converted, label box and foot disc.
  template <typename Leg>
  void legende(Leg& l, const QString& entete, QPoint ancre, QPoint pied) {
    // The boxes use the values PoseLegende leaves in the legend, so it comes first. With twLX =
    // 200 and thL = 60, the label box reaches 130 pixels to each side of xCeOsc, 36 above yCeOsc
    // and 60 below.
    PoseLegende(l, entete, m_, ancre, pied);
    l.rectImp = {l.xCeOsc - (l.twLX + l.thL) / 2, l.yCeOsc - l.thL * 3 / 5, l.xCeOsc + (l.twLX + l.thL) / 2,
                 l.yCeOsc + l.thL};
    l.rectImpF = {l.xFeOsc - r_.hx, l.yFeOsc - r_.hy, l.xFeOsc + r_.hx, l.yFeOsc + r_.hy};
  }

  using TVersPixel = std::function<int(float)>;
  TVersPixel frequence() const {
    if (in_.dm.typeEchBodeZFreq == 0) return [this](float f) { return xeBodeZLin(f, e_, in_.dm); };
    return [this](float f) { return xeBodeZLog(f, e_, in_.dm); };
  }
  // k selects the anchor and foot that the legend keeps for this kind of axes, so it must always
  // go with the matching converters.
  struct TAxesB {
    int k = 0;
    TVersPixel x, y;
  };
  TAxesB axesBode(int d) const {
    const TDonnees& dm = in_.dm;
    // For the gain, k is f + 2g: 0 with both scales linear, 1 with only the frequency logarithmic,
    // 2 with only the gain in decibels, 3 with both.
    const int f = dm.typeEchBodeZFreq == 0 ? 0 : 1, g = dm.typeEchBodeGain == 0 ? 0 : 1;
    switch (d) {
      case 0:
        if (g == 0) return {f, frequence(), [this](float v) { return yeBodeLin(v, 0, e_, in_.dm); }};
        return {f + 2, frequence(), [this](float v) { return yeBodeDB(v, 0, e_, in_.dm); }};
      case 1: return {f, frequence(), [this](float v) { return yeBodePhase(v, 0, e_, in_.dm); }};
      case 2:
        return {0, [this](float v) { return xeBodeNyqRe(v, e_, in_.dm); },
                [this](float v) { return yeBodeNyqIm(v, 0, e_, in_.dm); }};
      default:
        return {0, [this](float v) { return xeBodeBlackPhase(v, e_, in_.dm); },
                [this](float v) { return yeBodeBlackdB(v, 0, e_, in_.dm); }};
    }
  }
  TAxesB axesZ(int d) const {
    const TDonnees& dm = in_.dm;
    const int f = dm.typeEchBodeZFreq == 0 ? 0 : 1, z = dm.typeEchZZ == 0 ? 0 : 1;
    switch (d) {
      // Diagrams 0 to 2 share their axes but not their legends, since the caller passes a separate
      // one for each d.
      case 0:
      case 1:
      case 2:
        if (z == 0) return {f, frequence(), [this](float v) { return yeZLinZ(v, e_); }};
        return {f + 2, frequence(), [this](float v) { return yeZLogZ(v, e_); }};
      case 3: return {f, frequence(), [this](float v) { return yeZPhiZ(v, e_); }};
      default: return {0, [this](float v) { return xeZNyqRe(v, e_); }, [this](float v) { return yeZNyqIm(v, e_); }};
    }
  }
  void legendeB(TLegendeB& l, const QString& entete, const TAxesB& a) {
    const auto k = static_cast<std::size_t>(a.k);
    legende(l, entete, {a.x(l.xCL[k]), a.y(l.yCL[k])},
            {a.x(static_cast<float>(l.xFL[k])), a.y(static_cast<float>(l.yFL[k]))});
  }

  // Turns anchors and feet held in measured units into page pixels, and stores them in the legends
  // of the record itself. Each mode walks its own list of displayed indices.
  void legendes() {
    TDonnees& dm = in_.dm;
    switch (dm.modeGeneral) {
      case 0:
      case 1:
        for (std::size_t j = 0; j < NombrePageImp(dm.nbVD, dm.VD.size()); ++j) {
          const int c = dm.VD[j];
          if (c < 0 || static_cast<std::size_t>(c) >= dm.VM.size()) continue;
          TVoieMesuree& v = dm.VM[static_cast<std::size_t>(c)];
          TLegende& l = v.legende;
          if (dm.modeGeneral == 0)
            legende(l, v.sEnteteVMX, {xeOsc(static_cast<float>(l.tCL), e_, dm), yeOsc(l.UCL, v, e_)},
                    {xeOsc(static_cast<float>(l.tFL), e_, dm), yeOsc(l.UFL, v, e_)});
          else
            legende(l, v.sEnteteVMX, {xeOscXY(l.UCLXYx, dm, e_), yeOsc(l.UCLXYy, v, e_)},
                    {xeOscXY(l.UFLXYx, dm, e_), yeOsc(l.UFLXYy, v, e_)});
        }
        break;
      case 2:
        for (std::size_t j = 0; j < NombrePageImp(dm.nbCDS, dm.CDS.size()); ++j) {
          const int c = dm.CDS[j];
          if (c < 0 || static_cast<std::size_t>(c) >= dm.VMS.size()) continue;
          TVoieMesureeSpectre& v = dm.VMS[static_cast<std::size_t>(c)];
          TLegende& l = v.legende;
          legende(l, v.sEnteteVMS, {xeSpecLIN(static_cast<float>(l.tCL), e_, dm), yeSpec(l.UCL, e_, v, dm)},
                  {xeSpecLIN(static_cast<float>(l.tFL), e_, dm), yeSpec(l.UFL, e_, v, dm)});
        }
        break;
      case 3:
        for (std::size_t j = 0; j < NombrePageImp(dm.nbCDB, dm.CDB.size()); ++j) {
          const int c = dm.CDB[j];
          if (c < 0 || static_cast<std::size_t>(c) >= dm.CMB.size()) continue;
          TSerieBode& s = dm.CMB[static_cast<std::size_t>(c)];
          // The four diagrams of a series each have their own legend, so one series name is placed
          // four times.
          for (int d = 0; d < 4; ++d) legendeB(s.legendes[static_cast<std::size_t>(d)], s.sEnteteCMB, axesBode(d));
        }
        break;
      case 4:
        for (std::size_t j = 0; j < NombrePageImp(dm.nbCDZ, dm.CDZ.size()); ++j) {
          const int c = dm.CDZ[j];
          if (c < 0 || static_cast<std::size_t>(c) >= dm.CMZ.size()) continue;
          TSerieZ& s = dm.CMZ[static_cast<std::size_t>(c)];
          for (int d = 0; d < 5; ++d) legendeB(s.legendes[static_cast<std::size_t>(d)], s.sEnteteCMZ, axesZ(d));
        }
        break;
      default: break;
    }
  }

  TEntreesPageImprimee& in_;
  TMiseEnPage& p_;
  TEcranOscillo& e_;
  TMesuresTexte& m_;
  // Swapped in landscape, like the sides of the page.
  int oxA_ = 0, oyA_ = 0;  // unprintable offsets across and down the paper
  TPageImprimee r_;
};

}  // namespace

TPageImprimee DisposePageImprimee(TEntreesPageImprimee& e, TMesuresTexte& mesures) {
  return TDispositionImprimee(e, mesures).dispose();
}
