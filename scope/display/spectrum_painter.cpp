// The spectrum branch of the curve painter.
#include "scope/display/spectrum_painter.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/catalogue_annex.h"
#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/scope_display.h"

double ParaboleMoins(const double* a, int k, double L) {
  return a[k - 1] * L * (L - 1) / 2 + a[k] * (1 - L * L) + a[k + 1] * L * (L + 1) / 2;
}

double ParabolePlus(const double* a, int k, double L) {
  return a[k] * (L - 1) * (L - 2) / 2 - a[k + 1] * L * (L - 2) + a[k + 2] * L * (L - 1) / 2;
}

namespace {

constexpr int kSousPasMax = 4096;
constexpr int kDebordMax = 1 << 20;

// The rows that bound every spectrum drawing: the zero line of the bars and the highest row.
struct TBandeSpectre {
  int yBase = 0;
  int yTop = 0;
};

platform::TColor CouleurSpectre(const TParamDessinOsc& p, std::int32_t v) {
  return v >= 0 && static_cast<std::size_t>(v) < p.clsDSpec.size() ? p.clsDSpec[static_cast<std::size_t>(v)]
                                                                    : platform::clWhite;
}

void LigneSpectre(platform::TCanvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// The region of a spectrum rectangle: the screen model's own when it has one, else its
// rectangle in canvas coordinates.
std::optional<QRegion> RegionSpectre(const std::optional<QRegion>& propre, const TEcranOscillo& e, int x1,
                                     int y1, int x2, int y2) {
  if (propre) return propre;
  if (x2 < x1 || y2 < y1) return e.rgnEcran;
  return platform::CreateRectRgn(e.posXO + x1, e.posYO + y1, e.posXO + x2 + 1, e.posYO + y2 + 1);
}

class TPeintreSpectre {
 public:
  TPeintreSpectre(TAffichageOscillo& a, platform::TCanvas& c, TEcranOscillo& e, TDonnees& dm,
                  const TParamDessinOsc& p)
      : a_(a), c_(c), e_(e), dm_(dm), p_(p) {}

  void dessine() {
    if (dm_.nbVMS == 0 || dm_.VMS.empty()) return;
    const float z = e_.zoomO;
    if (dm_.ModeSpectre == 1) {
      b_.yBase = e_.posYO + e_.yOriSpecS;
      b_.yTop = e_.posYO + e_.yOriSpecS - platform::Round32(e_.nbDivSpec_vS * e_.ppdSPEC_VertSPEC * z);
      c_.SelectClipRgn(RegionSpectre(e_.rgnEcranSpecSpec, e_, e_.x1eO_SpecSpec, e_.y1eO_SpecSpec,
                                     e_.x2eO_SpecSpec, e_.y2eO_SpecSpec));
    } else {
      b_.yBase = e_.posYO + e_.yOriSpecX;
      b_.yTop = e_.posYO + e_.yOriSpecS - platform::Round32(e_.nbDivSpec_v * e_.ppdSPEC_VertSansC * z);
      c_.SelectClipRgn(RegionSpectre(e_.rgnEcranSpecSpecSC, e_, e_.x1eO_SpecSpecSC, e_.y1eO_SpecSpecSC,
                                     e_.x2eO_SpecSpecSC, e_.y2eO_SpecSpecSC));
    }
    const TEtatSpectreEcran& etat = a_.spectre;
    if (etat.TypeEchFreqSPEC == 0) {
      if (dm_.TypeSpectre == 0)
        transformee();
      else if (dm_.TypeSpectre == 1)
        serieFourier();
    }
    if (etat.TypeEchFreqSPEC == 0) auDelaDeLEchantillonnage();
    if (dm_.ModeSpectre == 1) bandeSignaux();
    const int demi = e_.nbDivSpec_h / 2;
    if (etat.TypeEchFreqSPEC == 0)
      a_.spectre.freqCentraleSpecLIN = static_cast<float>((dm_.posDivFreqSPEC_LIN_Do + demi) * dm_.FreqParDivSPEC_LIN_Do);
    if (etat.TypeEchFreqSPEC == 0 || etat.TypeEchFreqSPEC == 1)
      a_.spectre.tCentralSpec = static_cast<float>((dm_.posDivtSpecDo + demi) * dm_.tParDivSpecDo);
  }

 private:
  int x(double f) const { return xeSpecLIN(static_cast<float>(f), e_, dm_); }
  int xBin(long long i) const { return x(static_cast<double>(i) * dm_.pasFDo); }
  int haut(int y) const { return std::max(y, b_.yTop); }

  // Beyond half the sampling frequency the transform holds no line of its own (its upper bins
  // mirror the lower ones): where the axis drawn goes past it, that part of the screen is left
  // empty, with the text that says where the sampling ends.
  void auDelaDeLEchantillonnage() {
    const double fN = dm_.freqEchDo / 2.0;
    if (!(fN > 0.0) || !(dm_.freqSPEC_LIN_Aff2_Do > fN)) return;
    const int xN = std::max(x(fN), x(dm_.freqSPEC_LIN_Aff1_Do));
    const int xFin = x(dm_.freqSPEC_LIN_Aff2_Do);
    if (xFin <= xN + 1) return;
    c_.Brush.SetStyle(platform::bsSolid);
    c_.Brush.SetColor(p_.couleur(kClDBEcran));
    c_.FillRect(xN + 1, b_.yTop, xFin + 1, b_.yBase + 1);
    const QString texte =
        FormateTexte(TexteAnnexe(TAnnexe::NonEchantillonne), {FormateNombre(4, 4, fN) + QStringLiteral("Hz")});
    c_.Font.Color = p_.couleur(kClDBTexte);
    c_.Brush.SetStyle(platform::bsClear);
    const int largeur = c_.TextWidth(texte);
    const int hauteur = c_.TextHeight(texte);
    // In the empty part when it is wide enough, else ending at the right edge.
    const int xTexte = largeur + 8 <= xFin - xN ? xN + (xFin - xN - largeur) / 2 : xFin - largeur - 4;
    c_.TextOut(xTexte, b_.yTop + (b_.yBase - b_.yTop - hauteur) / 2, texte);
  }

  // ---- Fourier transform
  void transformee() {
    const TVoieMesureeSpectre& v0 = dm_.VMS[0];
    if (!(dm_.pasFDo > 0)) return;
    kF1_ = platform::Round32(dm_.freqSPEC_LIN_Aff1_Do / dm_.pasFDo);
    kF2_ = std::min({platform::Trunc32(dm_.freqSPEC_LIN_Aff2_Do / dm_.pasFDo) + 1, dm_.nbEchDo / 2 - 1,
                     static_cast<int>(v0.SPAmpl.size()) - 1});
    kF1_ = std::max(kF1_, 0);
    dm_.kF1Spec = kF1_;
    dm_.kF2Spec = kF2_;
    if (kF2_ < kF1_) return;
    bool barres;
    if (dm_.modeSpectre2 != 0) {
      if (dm_.nbVMS == 1 && dm_.nbCDS == 1) {
        if (dm_.ModeDessinSpectre != 0 && dm_.ModeDessinSpectre != 1) return;
        barres = dm_.ModeDessinSpectre == 0;
      } else {
        barres = false;
      }
    } else {
      if (dm_.ModeDessinSpectre != 0 && dm_.ModeDessinSpectre != 1) return;
      barres = dm_.ModeDessinSpectre == 0;
    }
    if (barres)
      barresSpectre();
    else
      lignes();
  }

  // A bar drawn as epBatonsX one-pixel lines from the zero line up to the value.
  void barreLigne(int xc, int y, platform::TColor cl) {
    c_.Pen.Color = cl;
    const int ep = std::max(p_.epBatonsX, 1);
    for (int j = -((ep - 1) / 2); j <= ep / 2; ++j) LigneSpectre(c_, xc + j, b_.yBase, xc + j, haut(y));
  }

  void barresSpectre() {
    const TVoieMesureeSpectre& v0 = dm_.VMS[0];
    const platform::TColor clSerie = CouleurSpectre(p_, 0);
    c_.Pen.Style = platform::psSolid;
    c_.Pen.Width = 1;
    c_.Brush.SetStyle(platform::bsSolid);
    const int u = platform::Trunc32(dm_.pasFDo / dm_.FreqParDivSPEC_LIN_Do * e_.ppdSPEC_HoriSPEC);
    const auto valeur = [&](int i) {
      const double a = v0.SPAmpl[static_cast<std::size_t>(i)];
      return i == 0 ? a / 2 : a;
    };
    const auto couleur = [&](int i) { return i == 0 && v0.signeCC < 0 ? kClCCNegative : clSerie; };
    if (u < 4) {
      for (int i = kF1_; i <= kF2_; ++i)
        barreLigne(xBin(i), yeSpec(static_cast<float>(valeur(i)), e_, v0), couleur(i));
      return;
    }
    int A = (xBin(kF1_ - 1) + xBin(kF1_)) / 2;
    for (int i = kF1_; i <= kF2_; ++i) {
      const int C = (xBin(i) + xBin(i + 1)) / 2;
      bloc(A, C, yeSpec(static_cast<float>(valeur(i)), e_, v0), couleur(i));
      A = C + 1;
    }
  }

  // One block bar from column A to column C with its relief.
  void bloc(int A, int C, int yValeur, platform::TColor cl) {
    const int yBase = b_.yBase;
    const int yTop = b_.yTop;
    const int J = std::abs(C - A);
    const int D = std::max(J / 8, 1);
    // A value below the zero line (or beyond the canvas) is held where its edges cannot overflow.
    const int B = std::clamp(yValeur, yTop - D, yBase + kDebordMax);
    if (std::abs(B - yBase) < D) return;
    if (A == C) {
      c_.Pen.Color = cl;
      LigneSpectre(c_, A, yBase - 1, A, B);
      return;
    }
    const auto rectangle = [&](int x1, int x2) {
      c_.Rectangle(x1, std::min(yBase, B + D + 1), x2, std::max(yBase, B + D + 1));
    };
    // k x 100 / (D - 1) per cent; with one line per edge that line takes the second colour.
    const auto part = [D](double k) { return D == 1 ? 100.0f : static_cast<float>(k * 100.0 / (D - 1)); };
    const platform::TColor clair = p_.couleur(kClDBClair), moyen = p_.couleur(kClDBMoyen),
                           fonce = p_.couleur(kClDBFonce);
    const bool relief = J >= 5;
    if (e_.optionCL == 2 || e_.optionCL == 1) {
      const platform::TColor corps = e_.optionCL == 2 ? cl : static_cast<platform::TColor>(0x02707070);
      c_.Pen.Color = corps;
      c_.Brush.SetColor(corps);
      rectangle(A, std::max(A + 1, C));
      if (!relief) return;
      for (int k = 0; k <= D - 1; ++k) {
        c_.Pen.Color = MelangeCouleurs(fonce, moyen, part(k));
        LigneSpectre(c_, C - k, yBase - 1, C - k, haut(B + k));
      }
      for (int k = 0; k <= D - 1; ++k) {
        c_.Pen.Color = MelangeCouleurs(moyen, clair, part(k));
        LigneSpectre(c_, A + k, yBase - 1, A + k, haut(B + k));
      }
      for (int k = 0; k <= std::min(B + D - yTop - 1, D - 1); ++k) {
        c_.Pen.Color = MelangeCouleurs(moyen, clair, part(D - k - 1));
        LigneSpectre(c_, A + D - k, B + D - k, C + k - D + 1, B + D - k);
      }
    } else if (e_.optionCL == 0) {
      c_.Pen.Color = platform::clBlack;
      c_.Brush.SetColor(platform::clWhite);
      rectangle(A + D, std::max(A + 1, C - D + 1));
      if (!relief) return;
      c_.Pen.Color = platform::clBlack;
      for (int k = 0; k <= D - 1; ++k) LigneSpectre(c_, C - k, yBase - 1, C - k, haut(B + k));
      c_.Pen.Color = platform::clWhite;
      for (int k = 0; k <= D - 1; ++k) LigneSpectre(c_, A + k, yBase - 1, A + k, haut(B + k));
      for (int k = 0; k <= std::min(B + D - yTop - 1, D - 1); ++k)
        LigneSpectre(c_, A + D - k, B + D - k, C + k - D + 1, B + D - k);
      c_.Pen.Color = platform::clBlack;
      c_.MoveTo(A, yBase - 1);
      c_.LineTo(A, haut(B));
      if (yTop < B) c_.LineTo(C + 1, B);
    }
  }

  // ---- Lines: every drawn spectrum, by the density of bins per pixel of the screen drawn, at
  // its zoom (the measurement window's graph zooms, and its pages have screens of their own at
  // their own resolution): the column envelope never meets a bin more than a pixel from the last.
  void lignes() {
    const double largeur = static_cast<double>(e_.nbDivSpec_h) * e_.ppdSPEC_HoriSPEC * e_.zoomO;
    const double e = largeur > 0 ? (kF2_ - kF1_) / largeur : 0.0;
    for (std::int32_t k = 0; k < dm_.nbCDS && static_cast<std::size_t>(k) < dm_.CDS.size(); ++k) {
      const std::int32_t v = dm_.CDS[static_cast<std::size_t>(k)];
      if (v < 0 || static_cast<std::size_t>(v) >= dm_.VMS.size()) continue;
      TVoieMesureeSpectre& s = dm_.VMS[static_cast<std::size_t>(v)];
      if (static_cast<int>(s.SPAmpl.size()) <= kF2_) continue;
      const platform::TColor cl = CouleurSpectre(p_, v);
      if (e > 2.999)
        enveloppe(s, cl);
      else if (e > 0.5)
        droites(s, cl);
      else if (e > 0)
        // Never more sub-steps than a few per pixel of the widest screen.
        interpolee(s, cl, std::clamp(platform::Round32(1.0 / e), 2, kSousPasMax));
    }
  }

  int y(const TVoieMesureeSpectre& s, double a) const { return haut(yeSpecS(static_cast<float>(a), e_, s)); }

  // The DC bin's vertical line (when the range starts at 0); its colour, which the segment to
  // bin 1 keeps, is returned.
  platform::TColor ligneCC(const TVoieMesureeSpectre& s, platform::TColor cl) {
    const platform::TColor clCC = s.signeCC <= 0 ? kClCCNegative : cl;
    c_.Pen.Color = clCC;
    c_.MoveTo(xBin(0), y(s, 0));
    c_.LineTo(xBin(0), y(s, s.SPAmpl[0] / 2));
    return clCC;
  }

  void enveloppe(TVoieMesureeSpectre& s, platform::TColor cl) {
    c_.Pen.Width = 1;
    int xCur;
    double amax, amin;
    if (kF1_ == 0) {
      ligneCC(s, cl);
      xCur = xBin(0) + 1;
      amax = amin = kF2_ >= 1 ? s.SPAmpl[1] : s.SPAmpl[0];
    } else {
      xCur = xBin(kF1_);
      amax = amin = s.SPAmpl[static_cast<std::size_t>(kF1_)];
    }
    c_.Pen.Color = cl;
    for (int j = kF1_ + 1; j <= kF2_; ++j) {
      const double a = s.SPAmpl[static_cast<std::size_t>(j)];
      const int xj = xBin(j);
      amax = std::max(amax, a);
      amin = std::min(amin, a);
      if (xj != xCur + 1) continue;
      const int yHaut = y(s, amax), yBas = y(s, amin);
      if (yHaut + 1 < yBas)
        LigneSpectre(c_, xCur, yHaut, xCur, yBas);
      else
        c_.SetPixel(xCur, yHaut, cl);
      amax = amin = a;
      xCur = xj;
    }
    s.spAmplMaxSeg = static_cast<float>(amax);
    s.spAmplMinSeg = static_cast<float>(amin);
  }

  void droites(const TVoieMesureeSpectre& s, platform::TColor cl) {
    c_.Pen.Width = p_.epCourbes;
    if (kF1_ == 0) {
      ligneCC(s, cl);  // the pen is at the top of the DC line
      if (kF2_ >= 1) c_.LineTo(xBin(1), y(s, s.SPAmpl[1]));
      c_.Pen.Color = cl;
      for (int j = 2; j <= kF2_; ++j) c_.LineTo(xBin(j), y(s, s.SPAmpl[static_cast<std::size_t>(j)]));
      return;
    }
    c_.Pen.Color = cl;
    c_.MoveTo(xBin(kF1_), y(s, s.SPAmpl[static_cast<std::size_t>(kF1_)]));
    for (int j = kF1_ + 1; j <= kF2_; ++j) c_.LineTo(xBin(j), y(s, s.SPAmpl[static_cast<std::size_t>(j)]));
  }

  void interpolee(const TVoieMesureeSpectre& s, platform::TColor cl, int n) {
    c_.Pen.Width = p_.epCourbes;
    // The parabolas read two bins past the one they start from: a range of fewer than three
    // bins has no curve.
    if (kF2_ < kF1_ + 2) return;
    std::vector<double> a(s.SPAmpl.begin(), s.SPAmpl.begin() + kF2_ + 1);
    a[0] /= 2;
    const auto point = [&](int k, int sub, double val) {
      c_.LineTo(x((k + static_cast<double>(sub) / n) * dm_.pasFDo), y(s, std::max(val, 0.0)));
    };
    // First bin: the parabola through it and the next two.
    const int k0 = kF1_;
    if (k0 == 0) {
      ligneCC(s, cl);
    } else {
      c_.Pen.Color = cl;
      c_.MoveTo(xBin(k0), y(s, std::max(a[static_cast<std::size_t>(k0)], 0.0)));
    }
    for (int sub = 1; sub <= n; ++sub) point(k0, sub, ParabolePlus(a.data(), k0, static_cast<double>(sub) / n));
    c_.Pen.Color = cl;
    for (int k = kF1_ + 1; k <= kF2_ - 2; ++k) {
      const auto ak = [&](int d) { return a[static_cast<std::size_t>(k + d)]; };
      const bool monteeRaide = ak(1) > ak(0) && ak(2) > ak(1) && ak(2) - ak(1) > 5 * (ak(1) - ak(0));
      const bool descenteAplatie = ak(0) < ak(-1) && ak(1) < ak(0) && 5 * (ak(0) - ak(1)) < ak(-1) - ak(0);
      for (int sub = 0; sub <= n - 1; ++sub) {
        const double L = static_cast<double>(sub) / n;
        double val;
        if (monteeRaide)
          val = ParaboleMoins(a.data(), k, L);
        else if (descenteAplatie)
          val = ParabolePlus(a.data(), k, L);
        else
          val = ((n - 1 - sub) * ParaboleMoins(a.data(), k, L) + sub * ParabolePlus(a.data(), k, L)) / (n - 1);
        point(k, sub, val);
      }
    }
  }

  // ---- Fourier series: one line bar per harmonic.
  void serieFourier() {
    if (!(dm_.FreqFond > 0) || dm_.amplF.empty()) return;
    const TVoieMesureeSpectre& v0 = dm_.VMS[0];
    const double f1 = dm_.freqSPEC_LIN_Aff1_Do / dm_.FreqFond;
    const double f2 = dm_.freqSPEC_LIN_Aff2_Do / dm_.FreqFond;
    const int dernierOrdre = static_cast<int>(dm_.amplF.size()) - 1;
    int kPremier, kDernier;
    if (dm_.modeSpectre2 != 0) {
      kPremier = platform::Trunc32(f1 * 0.99999);
      kDernier = std::min(dernierOrdre, platform::Trunc32(f2));
    } else {
      kPremier = platform::Trunc32(f1);
      kDernier = std::min(dernierOrdre, platform::Trunc32(f2) + 1);
    }
    kPremier = std::max(kPremier, 0);
    c_.Pen.Style = platform::psSolid;
    c_.Pen.Width = 1;
    c_.Brush.SetStyle(platform::bsSolid);
    const platform::TColor cl = CouleurSpectre(p_, 0);
    if (kPremier == 0 && kDernier >= 0) {
      barreLigne(x(0), yeSpecS(static_cast<float>(dm_.amplF[0]), e_, v0), v0.signeCC < 0 ? kClCCNegative : cl);
      kPremier = 1;
    }
    for (int i = kPremier; i <= kDernier; ++i)
      barreLigne(x(static_cast<double>(i) * dm_.FreqFond),
                 yeSpecS(static_cast<float>(dm_.amplF[static_cast<std::size_t>(i)]), e_, v0), cl);
  }

  // ---- The signal strip under the spectrum.
  void bandeSignaux() {
    dm_.echTempsSpecDo = dm_.tParDivSpecDo != 0 ? e_.ppdSPEC_HoriCOURBE / dm_.tParDivSpecDo : 0.0f;
    c_.Pen.Style = platform::psSolid;
    // Time labels under the strip, in the margin below it: clipped to the screen only.
    c_.SelectClipRgn(e_.rgnEcran);
    c_.Font.Name = QStringLiteral("arial");
    c_.Font.Height = platform::Round32(e_.mInfSpecC * 0.7 * e_.zoomO);
    c_.Font.Color = p_.couleur(kClDBTexte);
    c_.Font.Style = platform::TFontStyles{};
    c_.Brush.SetStyle(platform::bsClear);
    const int nbDiv = e_.nbDivSpec_h;
    const int d = nbDiv >= 20 ? 5 : nbDiv < 9 ? 1 : 2;
    const int gauche = e_.posXO + e_.xOriSpecCourbeX;
    const int yTexte = platform::Round32(e_.hauGSpecc / 2.0 * e_.zoomO) + e_.posYO + e_.yOriSpecC + 4;
    for (int k = 0; k <= nbDiv / d; ++k) {
      const double t = static_cast<double>(dm_.posDivtSpecDo + k * d) * dm_.tParDivSpecDo;
      const QString texte = FormateNombre(4, 5, t) + QStringLiteral("s");
      const int w = c_.TextWidth(texte);
      int xt = xeSpecC(static_cast<float>(t), e_, dm_) - w / 2;
      // Kept within the strip's own width (the spectrum below is narrower: the last label held
      // to its edge would run into the one before it).
      if (e_.zoomO <= 1.01f)
        xt = std::max(gauche, std::min(xt, gauche + platform::Round32(e_.larGSpecC * e_.zoomO) - w));
      c_.TextOut(xt, yTexte, texte);
    }
    c_.Brush.SetStyle(platform::bsSolid);
    // The signals stay within the strip.
    c_.SelectClipRgn(RegionSpectre(e_.rgnEcranSpecCourbe, e_, e_.x1eO_SpecCourbe, e_.y1eO_SpecCourbe,
                                   e_.x2eO_SpecCourbe, e_.y2eO_SpecCourbe));
    a_.spectre.modeDessinCourbeSpec = dm_.nbEchDo > 0 && static_cast<double>(e_.larGSpec) / dm_.nbEchDo < 3 ? 1 : 0;
    if (!(dm_.dtDoS > 0) || dm_.trameADess < 0 || dm_.trameADess > 1) return;
    const std::size_t t = static_cast<std::size_t>(dm_.trameADess);
    const std::int64_t premier = std::max<std::int64_t>(0, platform::Round(dm_.tDebSpecDo / dm_.dtDoS));
    const std::int64_t dernier =
        std::min({platform::Trunc(dm_.tFinSpecDo / dm_.dtDoS), static_cast<std::int64_t>(dm_.nbEchDo) - 1,
                  static_cast<std::int64_t>(dm_.VMS[0].tvA[t].size()) - 1});
    c_.Pen.Width = p_.epCourbes;
    const bool parSerie = a_.DM1.ModeNormeCourbe != 0;
    // Every density draws the samples as one polyline: a column per pixel cannot close when
    // samples are sparser than pixels.
    for (std::int32_t v = 0; v < dm_.nbVMS && static_cast<std::size_t>(v) < dm_.VMS.size(); ++v) {
      if (static_cast<std::size_t>(v) >= dm_.SSD_.size() || !dm_.SSD_[static_cast<std::size_t>(v)]) continue;
      const auto& tv = dm_.VMS[static_cast<std::size_t>(v)].tvA[t];
      const std::int64_t fin = std::min<std::int64_t>(dernier, static_cast<std::int64_t>(tv.size()) - 1);
      if (fin < premier) continue;
      c_.Pen.Color = CouleurSpectre(p_, v);
      std::vector<QPoint> points;
      points.reserve(static_cast<std::size_t>(fin - premier + 1));
      for (std::int64_t i = premier; i <= fin; ++i) {
        const float u = tv[static_cast<std::size_t>(i)];
        const int yy = parSerie ? yeSpecC(u, v, e_, dm_) : yeSpecC(u, e_, dm_);
        points.emplace_back(xeSpecC(static_cast<float>(static_cast<double>(i) * dm_.dtDoS), e_, dm_), yy);
      }
      c_.Polyline(points);
    }
  }

  TAffichageOscillo& a_;
  platform::TCanvas& c_;
  TEcranOscillo& e_;
  TDonnees& dm_;
  const TParamDessinOsc& p_;
  TBandeSpectre b_;
  int kF1_ = 0, kF2_ = -1;
};

}  // namespace

void DessineSpectreO(TAffichageOscillo& affichage, platform::TCanvas& canvas1, TEcranOscillo& ecran,
                     TDonnees& DM, const TParamDessinOsc& pDessin) {
  TPeintreSpectre(affichage, canvas1, ecran, DM, pDessin).dessine();
}
