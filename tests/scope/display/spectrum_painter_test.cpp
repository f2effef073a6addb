// The spectrum branch of the curve painter, on a small spectrum screen: 220 x 170 pixels, the
// frequency axis from x 10 at 20 pixels a division (10 divisions), the zero line at y 150 and
// 14 pixels a division up to y 10.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <set>

#include "foundation/catalogue_annex.h"
#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/scope_display.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/recording_canvas.h"

namespace {

constexpr platform::TColor kFondSpectre = 0x00101010;
constexpr platform::TColor kBleuSpectre = 0x00FF8000;
constexpr platform::TColor kVertSpectre = 0x0000C000;
constexpr platform::TColor kClair = 0x00C0C0C0, kMoyen = 0x00808080, kFonce = 0x00404040;

class PeintreSpectre : public testing::Test {
 protected:
  PeintreSpectre() : affichage(ecran, dm), image(220, 170, QImage::Format_RGB32) {
    testing_support::qtApp();
    ecran.zoomO = 1;
    ecran.xOriSpecSpecLIN = 10;
    ecran.ppdSPEC_HoriSPEC = 20;
    ecran.nbDivSpec_h = 10;
    ecran.yOriSpecX = ecran.yOriSpecS = 150;
    ecran.ppdSPEC_VertSansC = 14;
    ecran.nbDivSpec_v = 10;
    ecran.ppdSPEC_VertSPEC = 14;
    ecran.nbDivSpec_vS = 10;
    ecran.x1eO_SpecSpecSC = ecran.x1eO_SpecSpec = 0;
    ecran.x2eO_SpecSpecSC = ecran.x2eO_SpecSpec = 219;
    ecran.y1eO_SpecSpecSC = ecran.y1eO_SpecSpec = 0;
    ecran.y2eO_SpecSpecSC = ecran.y2eO_SpecSpec = 169;
    ecran.rgnEcran = platform::CreateRectRgn(0, 0, 220, 170);
    ecran.optionCL = 2;
    image.fill(platform::ToQColor(kFondSpectre));
  }

  // A record of nbSeries spectra of the given amplitudes (bins 0 .. n - 1), bins every pasF Hz
  // on a 100 Hz a division axis, shown from 0 to affiche2 Hz.
  void remplit(double pasF, int nbEch, const std::vector<std::vector<double>>& amplitudes, double affiche2) {
    dm = TDonnees{};
    dm.modeGeneral = mgSpectre;
    dm.FreqParDivSPEC_LIN_Do = 100;
    dm.pasFDo = pasF;
    dm.nbEchDo = nbEch;
    dm.freqSPEC_LIN_Aff1_Do = 0;
    dm.freqSPEC_LIN_Aff2_Do = static_cast<float>(affiche2);
    dm.VMS.resize(amplitudes.size());
    for (std::size_t k = 0; k < amplitudes.size(); ++k) {
      dm.VMS[k].SPAmpl = amplitudes[k];
      dm.VMS[k].signeCC = 1;
      dm.VMS[k].clVMO = k == 0 ? kBleuSpectre : kVertSpectre;
      dm.CDS.push_back(static_cast<std::int32_t>(k));
    }
    dm.nbVMS = dm.nbCDS = static_cast<int>(amplitudes.size());
    affichage.preparePDessinO();
    affichage.pdOX.clsDB[kClDBClair] = kClair;
    affichage.pdOX.clsDB[kClDBMoyen] = kMoyen;
    affichage.pdOX.clsDB[kClDBFonce] = kFonce;
  }

  void dessine(platform::TCanvas& canvas) { affichage.DessineCourbesO(0, canvas, ecran, dm, affichage.pdOX, 1); }
  void dessine() {
    platform::TCanvas canvas(&image);
    dessine(canvas);
  }
  platform::TColor pixel(int x, int y) const { return platform::FromQColor(image.pixelColor(x, y)); }
  int xBin(int i) const { return xeSpecLIN(static_cast<float>(i * dm.pasFDo), ecran, dm); }
  int y(double a) const { return std::max(yeSpec(static_cast<float>(a), ecran, dm.VMS[0]), 10); }
  int compte(platform::TColor c) const {
    int n = 0;
    for (int yy = 0; yy < image.height(); ++yy)
      for (int xx = 0; xx < image.width(); ++xx) n += pixel(xx, yy) == c;
    return n;
  }

  TEcranOscillo ecran;
  TDonnees dm;
  TAffichageOscillo affichage;
  QImage image;
};

std::vector<double> Constantes(int n, double a) { return std::vector<double>(static_cast<std::size_t>(n), a); }

// The last bin drawn stays below half the samples and within the first spectrum.
TEST_F(PeintreSpectre, LeDernierBinResteDansLeSpectre) {
  struct Cas {
    const char* nom;
    int nbEch;
    int taille;
    double affiche2;
    int kF2;
  };
  for (const Cas& c : {Cas{"ParLaPlageAffichee", 64, 64, 500, 11}, Cas{"ParLaMoitieDesEchantillons", 64, 64, 5000, 31},
                       Cas{"ParLePremierSpectre", 64, 20, 5000, 19}}) {
    SCOPED_TRACE(c.nom);
    remplit(50, c.nbEch, {Constantes(c.taille, 1.0)}, c.affiche2);
    dessine();
    EXPECT_EQ(dm.kF1Spec, 0);
    EXPECT_EQ(dm.kF2Spec, c.kF2);
    EXPECT_LE(dm.kF2Spec, std::min(c.nbEch / 2 - 1, c.taille - 1));
  }
}

// Bars closer than 4 pixels are lines of epBatonsX pixels, from the zero line to the value.
TEST_F(PeintreSpectre, BarresEnLignesSousQuatrePixels) {
  remplit(10, 64, {Constantes(64, 2.0)}, 200);  // 2 pixels between bins
  affichage.pdOX.epBatonsX = 3;
  dessine();
  for (int i : {3, 10}) {
    const int x = xBin(i);
    for (int dx : {-1, 0, 1}) {
      EXPECT_EQ(pixel(x + dx, 149), kBleuSpectre) << i << " " << dx;
      EXPECT_EQ(pixel(x + dx, y(2.0) + 1), kBleuSpectre) << i << " " << dx;
      EXPECT_EQ(pixel(x + dx, y(2.0) - 1), kFondSpectre) << i << " " << dx;
    }
  }
}

// From 4 pixels on, bars are blocks from A to C, the next one starting at C + 1; with their
// relief (from 5 pixels) they touch.
TEST_F(PeintreSpectre, BlocsDesQuatrePixels) {
  for (double pasF : {20.0, 30.0}) {  // 4 pixels between bins (blocks of 3 or 4), then 6
    SCOPED_TRACE(pasF);
    image.fill(platform::ToQColor(kFondSpectre));
    remplit(pasF, 64, {Constantes(64, 2.0)}, 200);
    dessine();
    int A = (xBin(-1) + xBin(0)) / 2;
    EXPECT_EQ(pixel(A - 1, 148), kFondSpectre);
    for (int i = 0; i <= dm.kF2Spec; ++i) {
      const int C = (xBin(i) + xBin(i + 1)) / 2;
      for (int x = A; x < C; ++x) EXPECT_NE(pixel(x, 148), kFondSpectre) << x;
      if (C - A >= 5) {
        EXPECT_NE(pixel(C, 148), kFondSpectre) << C;
      }
      A = C + 1;
    }
  }
}

// Relief: only from blocks of 5 pixels; one line on each edge with a relief depth of 1, two from
// blocks of 16; a bar lower than its relief depth is not drawn at all.
TEST_F(PeintreSpectre, ReliefDesBlocs) {
  struct Cas {
    const char* nom;
    double pasF;
    bool relief;
  };
  for (const Cas& c : {Cas{"QuatrePixels", 20, false}, Cas{"SixPixels", 30, true}, Cas{"VingtPixels", 100, true}}) {
    SCOPED_TRACE(c.nom);
    image.fill(platform::ToQColor(kFondSpectre));
    remplit(c.pasF, 64, {Constantes(64, 3.0)}, 300);
    dessine();
    // Block of bin 1: from A to C.
    const int A = (xBin(0) + xBin(1)) / 2 + 1;
    const int C = (xBin(1) + xBin(2)) / 2;
    const int J = C - A;
    const int D = std::max(J / 8, 1);
    const int yMilieu = (150 + y(3.0)) / 2;
    if (c.relief) {
      // The edges run from the first colour to the second over D lines; one line takes the
      // second colour.
      EXPECT_EQ(pixel(A, yMilieu), D == 1 ? kClair : kMoyen);
      EXPECT_EQ(pixel(A + D - 1, yMilieu), kClair);
      EXPECT_EQ(pixel(C, yMilieu), D == 1 ? kMoyen : kFonce);
      EXPECT_EQ(pixel(C - D + 1, yMilieu), kMoyen);
      EXPECT_EQ(pixel((A + C) / 2, yMilieu), kBleuSpectre);
    } else {
      EXPECT_EQ(pixel(A, yMilieu), kBleuSpectre);
      EXPECT_EQ(compte(kClair) + compte(kMoyen) + compte(kFonce), 0);
    }
  }
  // A bar lower than its relief depth: nothing.
  image.fill(platform::ToQColor(kFondSpectre));
  remplit(100, 64, {Constantes(64, 0.01)}, 300);
  dessine();
  EXPECT_EQ(compte(kBleuSpectre), 0);
}

// The three bar styles: colour, grey (the palette's grey), and monochrome (white with black).
TEST_F(PeintreSpectre, LesTroisStylesDeBlocs) {
  struct Cas {
    const char* nom;
    int optionCL;
    platform::TColor corps;
    platform::TColor bordGauche;
  };
  for (const Cas& c : {Cas{"Couleur", 2, kBleuSpectre, kMoyen}, Cas{"Gris", 1, 0x00707070, kMoyen},
                       Cas{"Monochrome", 0, platform::clWhite, platform::clBlack}}) {
    SCOPED_TRACE(c.nom);
    image.fill(platform::ToQColor(kFondSpectre));
    ecran.optionCL = c.optionCL;
    remplit(100, 64, {Constantes(64, 3.0)}, 300);
    dessine();
    const int A = (xBin(0) + xBin(1)) / 2 + 1;
    const int C = (xBin(1) + xBin(2)) / 2;
    const int yMilieu = (150 + y(3.0)) / 2;
    EXPECT_EQ(pixel((A + C) / 2, yMilieu), c.corps);
    EXPECT_EQ(pixel(A, yMilieu), c.bordGauche);
  }
}

// The DC bin: red when its sign is negative, in bars and lines; a sign of 0 is red in the lines
// only.
TEST_F(PeintreSpectre, CouleurDeLaComposanteContinue) {
  struct Cas {
    const char* nom;
    int signe;
    int modeDessin;
    bool rouge;
  };
  for (const Cas& c : {Cas{"NegativeBarres", -1, 0, true}, Cas{"NegativeLignes", -1, 1, true},
                       Cas{"NulleBarres", 0, 0, false}, Cas{"NulleLignes", 0, 1, true},
                       Cas{"PositiveBarres", 1, 0, false}, Cas{"PositiveLignes", 1, 1, false}}) {
    SCOPED_TRACE(c.nom);
    image.fill(platform::ToQColor(kFondSpectre));
    remplit(50, 64, {Constantes(64, 2.0)}, 300);  // lines: 2.5 bins a pixel at most, straight lines
    dm.VMS[0].signeCC = c.signe;
    dm.ModeDessinSpectre = c.modeDessin;
    dessine();
    // The DC line or bar stands on bin 0's column, halfway up (its value is halved).
    const platform::TColor vue = pixel(xBin(0), (150 + y(1.0)) / 2);
    EXPECT_EQ(vue, c.rouge ? kClCCNegative : kBleuSpectre);
  }
}

// The drawing of lines by the density e of bins per pixel of the screen drawn.
TEST_F(PeintreSpectre, LignesSelonLaDensite) {
  struct Cas {
    const char* nom;
    double pasF;
    int nbEch;
    double affiche2;
  };
  for (const Cas& c : {Cas{"Colonnes", 1, 4096, 1000}, Cas{"Droites", 5, 1024, 1000},
                       Cas{"Interpolee", 50, 64, 1000}}) {
    SCOPED_TRACE(c.nom);
    std::vector<double> a(static_cast<std::size_t>(c.nbEch));
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = 2.0 + std::sin(static_cast<double>(i) * 0.7);
    remplit(c.pasF, c.nbEch, {a}, c.affiche2);
    dm.ModeDessinSpectre = 1;
    testing_support::RecordingCanvas canvas(220, 170);
    dessine(canvas);
    const double e = (dm.kF2Spec - dm.kF1Spec) / 200.0;
    const auto lignes = canvas.OfKind(testing_support::CanvasCall::kLineTo);
    std::set<std::pair<int, int>> points;
    for (const auto& l : lignes) points.insert({l.x1, l.y1});
    const auto yS = [&](double v) { return std::max(yeSpecS(static_cast<float>(v), ecran, dm.VMS[0]), 10); };
    if (e > 2.999) {
      // One vertical line (or pixel) per column: every LineTo stays in its column.
      for (std::size_t k = 1; k < canvas.calls.size(); ++k)
        if (canvas.calls[k].kind == testing_support::CanvasCall::kLineTo &&
            canvas.calls[k - 1].kind == testing_support::CanvasCall::kMoveTo) {
          EXPECT_EQ(canvas.calls[k].x1, canvas.calls[k - 1].x1);
        }
      EXPECT_LT(lignes.size(), static_cast<std::size_t>(dm.kF2Spec - dm.kF1Spec) / 2);
    } else if (e > 0.5) {
      // One LineTo per bin, through each bin.
      EXPECT_EQ(lignes.size(), static_cast<std::size_t>(dm.kF2Spec - dm.kF1Spec) + 1);  // DC line too
      for (int k = 1; k <= dm.kF2Spec; ++k) EXPECT_TRUE(points.count({xBin(k), yS(a[static_cast<std::size_t>(k)])})) << k;
    } else {
      // n sub-steps per bin, through every bin up to kF2 - 2, and not beyond bin kF2 - 1.
      const int n = std::max(2, platform::Round32(1.0 / e));
      const int nb = dm.kF2Spec - 2 - dm.kF1Spec;
      EXPECT_EQ(lignes.size(), static_cast<std::size_t>(1 + n + nb * n));
      for (int k = 1; k <= dm.kF2Spec - 2; ++k)
        EXPECT_TRUE(points.count({xBin(k), yS(std::max(a[static_cast<std::size_t>(k)], 0.0))})) << k;
      for (const auto& l : lignes) EXPECT_LT(l.x1, xBin(dm.kF2Spec - 1));
    }
  }
}

// A zoomed screen spreads the bins: the density is taken at the zoom, so that a spectrum of 3.3
// bins a pixel unzoomed (1.5 pixels a bin at zoom 5) is still a curve over every column of the
// screen, and so is a spectrum of 20 bins a pixel unzoomed.
TEST_F(PeintreSpectre, LignesContinuesSurUnEcranZoome) {
  struct Cas {
    double pasF;
    float zoom;
  };
  for (const Cas& c : {Cas{1.5, 5.0f}, Cas{1.5, 2.0f}, Cas{0.25, 5.0f}}) {
    SCOPED_TRACE(testing::Message() << c.pasF << " Hz, zoom " << c.zoom);
    image.fill(platform::ToQColor(kFondSpectre));
    std::vector<double> a(8192);
    // Low enough to stay on the screen at zoom 5 (14 x 5 pixels a unit).
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = 0.5 + 0.3 * std::sin(static_cast<double>(i) * 0.05);
    remplit(c.pasF, 8192, {a}, 1000);
    dm.ModeDessinSpectre = 1;
    ecran.zoomO = c.zoom;
    ecran.ZoomIndexO = platform::Round32(c.zoom * 100);
    dessine();
    // From the column after the DC line to the right edge of the clip.
    int vides = 0;
    for (int x = xBin(0) + 2; x < image.width(); ++x) {
      bool touchee = false;
      for (int yy = 0; yy < image.height() && !touchee; ++yy) touchee = pixel(x, yy) == kBleuSpectre;
      vides += !touchee;
    }
    EXPECT_EQ(vides, 0);
  }
}

// The interpolated curve passes through every bin and is never below 0.
TEST(ParabolesSpectre, PassentParLesBins) {
  const double a[] = {1.0, 3.0, -2.0, 5.0, 0.5};
  for (int k = 1; k <= 2; ++k) {
    EXPECT_DOUBLE_EQ(ParaboleMoins(a, k, 0), a[k]);
    EXPECT_DOUBLE_EQ(ParaboleMoins(a, k, 1), a[k + 1]);
    EXPECT_DOUBLE_EQ(ParaboleMoins(a, k, -1), a[k - 1]);
    EXPECT_DOUBLE_EQ(ParabolePlus(a, k, 0), a[k]);
    EXPECT_DOUBLE_EQ(ParabolePlus(a, k, 1), a[k + 1]);
    EXPECT_DOUBLE_EQ(ParabolePlus(a, k, 2), a[k + 2]);
  }
}

// Fewer than three bins shown: no interpolated curve (its parabolas would read past the range).
TEST_F(PeintreSpectre, PasDeCourbeInterpoleeSurMoinsDeTroisBins) {
  remplit(50, 64, {Constantes(64, 2.0)}, 1000);
  dm.ModeDessinSpectre = 1;
  dm.freqSPEC_LIN_Aff1_Do = 500;  // kF1 = 10
  dm.freqSPEC_LIN_Aff2_Do = 520;  // kF2 = 11
  testing_support::RecordingCanvas canvas(220, 170);
  dessine(canvas);
  ASSERT_EQ(dm.kF2Spec, dm.kF1Spec + 1);
  EXPECT_TRUE(canvas.OfKind(testing_support::CanvasCall::kLineTo).empty());
}

// A record with the signal strip: the strip 40 pixels down, 10 pixels a unit of the norm,
// 20 pixels a time division of 1 ms starting at division posDiv.
void PrepareBande(TDonnees& dm, TEcranOscillo& ecran, int nbEch, int posDiv) {
  dm.ModeSpectre = 1;
  dm.SSD_.assign(dm.VMS.size(), true);
  dm.dtDoS = 1e-4;
  dm.tParDivSpecDo = 1e-3;
  dm.posDivtSpecDo = posDiv;
  dm.tDebSpecDo = 0;
  dm.tFinSpecDo = static_cast<float>(nbEch * 1e-4);  // beyond the last sample
  dm.nbEchDo = nbEch;
  for (TVoieMesureeSpectre& v : dm.VMS) {
    v.tvA[0].assign(static_cast<std::size_t>(nbEch + 1), 0.5f);
    v.normeC = 1;
  }
  dm.normeCComDo = 1;
  ecran.yOriSpecC = 40;
  ecran.ppdSPEC_VertCourbe = 10;
  ecran.ppdSPEC_HoriCOURBE = 20;
  ecran.xOriSpecCourbeX = 10;
  ecran.larGSpec = 200;
  ecran.mInfSpecC = 12;
  ecran.hauGSpecc = 40;
  ecran.x1eO_SpecCourbe = ecran.y1eO_SpecCourbe = 0;
  ecran.x2eO_SpecCourbe = 219;
  ecran.y2eO_SpecCourbe = 169;
}

// On the logarithmic scale no spectrum is drawn, but the signal strip and the centre time are.
TEST_F(PeintreSpectre, EchelleLogarithmiqueSansSpectreAvecBande) {
  remplit(10, 64, {Constantes(64, 2.0)}, 500);
  PrepareBande(dm, ecran, 64, 3);
  affichage.spectre.TypeEchFreqSPEC = 1;
  affichage.spectre.tCentralSpec = -1;
  dessine();
  const int yBande = yeSpecC(0.5f, ecran, dm);
  ASSERT_EQ(yBande, 35);
  int surLaBande = 0;
  for (int yy = 0; yy < image.height(); ++yy)
    for (int xx = 0; xx < image.width(); ++xx) {
      if (pixel(xx, yy) != kBleuSpectre) continue;
      EXPECT_EQ(yy, yBande) << xx;
      ++surLaBande;
    }
  EXPECT_GT(surLaBande, 0);
  EXPECT_FLOAT_EQ(affichage.spectre.tCentralSpec, static_cast<float>((3 + 10 / 2) * 1e-3));
  // The linear scale draws the spectrum too, and sets the centre frequency.
  affichage.spectre.TypeEchFreqSPEC = 0;
  dm.posDivFreqSPEC_LIN_Do = 2;
  image.fill(platform::ToQColor(kFondSpectre));
  dessine();
  EXPECT_EQ(pixel(xBin(25), 140), kBleuSpectre);
  EXPECT_FLOAT_EQ(affichage.spectre.freqCentraleSpecLIN, (2 + 10 / 2) * 100.0f);
}

// The strip's time labels: every 5 divisions from 20 divisions on, every division below 9,
// otherwise every 2.
TEST_F(PeintreSpectre, PasDesEtiquettesDeLaBande) {
  struct Cas {
    int nbDiv;
    int pas;
  };
  for (const Cas& c : {Cas{8, 1}, Cas{9, 2}, Cas{10, 2}, Cas{19, 2}, Cas{20, 5}, Cas{24, 5}}) {
    SCOPED_TRACE(c.nbDiv);
    remplit(10, 64, {Constantes(64, 2.0)}, 500);
    PrepareBande(dm, ecran, 64, 1);
    ecran.nbDivSpec_h = c.nbDiv;
    testing_support::RecordingCanvas canvas(220, 170);
    dessine(canvas);
    const auto textes = canvas.TextOuts();
    ASSERT_EQ(textes.size(), static_cast<std::size_t>(c.nbDiv / c.pas + 1));
    for (std::size_t e = 0; e < textes.size(); ++e)
      EXPECT_EQ(textes[e].text,
                FormateNombre(4, 5, static_cast<double>(1 + static_cast<int>(e) * c.pas) * dm.tParDivSpecDo) +
                    QStringLiteral("s"));
  }
}

// The time labels sit in the margin under the strip: the strip's own rectangle, which keeps
// the signals in, does not cut them away.
TEST_F(PeintreSpectre, EtiquettesDeLaBandeSousSonRectangle) {
  remplit(10, 64, {Constantes(64, 2.0)}, 500);
  PrepareBande(dm, ecran, 64, 0);
  ecran.y2eO_SpecCourbe = 60;  // the strip ends above the labels' row
  const int yTexte = platform::Round32(ecran.hauGSpecc / 2.0 * ecran.zoomO) + ecran.posYO + ecran.yOriSpecC + 4;
  ASSERT_GT(yTexte, ecran.y2eO_SpecCourbe);
  // A signal far below the strip is clipped at its bottom edge.
  for (TVoieMesureeSpectre& v : dm.VMS) std::fill(v.tvA[0].begin(), v.tvA[0].end(), -100.0f);
  affichage.pdOX.clsDB[kClDBTexte] = kClair;
  affichage.spectre.TypeEchFreqSPEC = 1;  // no spectrum: what lies under the strip is text
  dessine();
  int etiquettes = 0, signalHors = 0;
  for (int yy = 0; yy < image.height(); ++yy)
    for (int xx = 0; xx < image.width(); ++xx) {
      if (yy > ecran.y2eO_SpecCourbe && pixel(xx, yy) != kFondSpectre && pixel(xx, yy) != kBleuSpectre) ++etiquettes;
      if (yy > ecran.y2eO_SpecCourbe && pixel(xx, yy) == kBleuSpectre) ++signalHors;
    }
  EXPECT_GT(etiquettes, 0);
  EXPECT_EQ(signalHors, 0);
}

// The strip's signals are one polyline through every sample at every density.
TEST_F(PeintreSpectre, LaBandeEstUnePolyligneATouteDensite) {
  for (int nbEch : {32, 128}) {  // 200 / 32 >= 3 pixels a sample, 200 / 128 < 3
    SCOPED_TRACE(nbEch);
    remplit(10, nbEch, {Constantes(nbEch, 2.0), Constantes(nbEch, 1.0)}, 500);
    PrepareBande(dm, ecran, nbEch, 0);
    dm.SSD_ = {false, true};
    testing_support::RecordingCanvas canvas(220, 170);
    dessine(canvas);
    EXPECT_EQ(affichage.spectre.modeDessinCourbeSpec, nbEch == 128 ? 1 : 0);
    const auto polylignes = canvas.OfKind(testing_support::CanvasCall::kPolyline);
    ASSERT_EQ(polylignes.size(), 1u);
    EXPECT_EQ(polylignes[0].penColor, kVertSpectre);
    EXPECT_EQ(polylignes[0].points.size(), static_cast<std::size_t>(nbEch));
  }
}

// Several spectra are always drawn as lines, even when bars are chosen; one spectrum in the
// several-spectra mode is drawn as bars.
TEST_F(PeintreSpectre, PlusieursSpectresToujoursEnLignes) {
  for (int nb : {1, 2}) {
    SCOPED_TRACE(nb);
    std::vector<std::vector<double>> a(static_cast<std::size_t>(nb), Constantes(64, 2.0));
    remplit(100, 64, a, 500);
    dm.modeSpectre2 = 1;
    dm.ModeDessinSpectre = 0;
    testing_support::RecordingCanvas canvas(220, 170);
    dessine(canvas);
    const bool barres = !canvas.OfKind(testing_support::CanvasCall::kRectangle).empty();
    EXPECT_EQ(barres, nb == 1);
    if (nb == 2) {
      std::set<platform::TColor> couleurs;
      for (const auto& l : canvas.OfKind(testing_support::CanvasCall::kLineTo)) couleurs.insert(l.penColor);
      EXPECT_TRUE(couleurs.count(kBleuSpectre) && couleurs.count(kVertSpectre));
    }
  }
}

// Amplitudes without a number, or infinite, are drawn clamped, never read as wild pixels.
TEST_F(PeintreSpectre, AmplitudesNonFiniesBornees) {
  for (int mode : {0, 1}) {
    std::vector<double> a = Constantes(64, 1.0);
    a[2] = std::nan("");
    a[3] = INFINITY;
    a[4] = -INFINITY;
    remplit(50, 64, {a}, 1000);
    dm.ModeDessinSpectre = mode;
    image.fill(platform::ToQColor(kFondSpectre));
    dessine();
    for (int xx = 0; xx < image.width(); ++xx) EXPECT_NE(pixel(xx, 5), kBleuSpectre) << xx;  // never above yTop
    EXPECT_GT(compte(kBleuSpectre), 0);
  }
}

}  // namespace

namespace {

// An axis drawn past half the sampling frequency (10 divisions of 100 Hz, sampled at 640 Hz):
// the part beyond 320 Hz is the screen's background, with no bar, and holds the text that says
// where the sampling ends; an axis within it gets no such text.
TEST_F(PeintreSpectre, RienAuDelaDeLaMoitieDeLEchantillonnage) {
  struct Cas {
    double freqEch;
    bool texte;
  };
  for (const Cas& c : {Cas{640.0, true}, Cas{2000.0, false}}) {
    SCOPED_TRACE(c.freqEch);
    remplit(10, 64, {Constantes(64, 2.0)}, 1000);
    dm.freqEchDo = static_cast<float>(c.freqEch);
    affichage.pdOX.clsDB[kClDBEcran] = kFondSpectre;
    testing_support::RecordingCanvas canvas(220, 170);
    dessine(canvas);
    std::vector<QString> textes;
    for (const testing_support::CanvasCall& t : canvas.TextOuts()) textes.push_back(t.text);
    const QString attendu =
        FormateTexte(TexteAnnexe(TAnnexe::NonEchantillonne), {FormateNombre(4, 4, c.freqEch / 2.0) + QStringLiteral("Hz")});
    if (!c.texte) {
      EXPECT_TRUE(textes.empty());
      continue;
    }
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0], attendu);
    const int xN = xeSpecLIN(320.0f, ecran, dm);
    const auto fill = canvas.OfKind(testing_support::CanvasCall::kFillRect);
    ASSERT_FALSE(fill.empty());
    EXPECT_EQ(fill.back().x1, xN + 1);
    EXPECT_EQ(fill.back().brushColor, kFondSpectre);
    // No bar beyond it: the last bin drawn lies below 320 Hz.
    EXPECT_LT(dm.kF2Spec * dm.pasFDo, 320.0);
  }
  // In French the frequency takes the decimal comma, as every number of the screen does
  // (0.2 Hz of resolution: 4096 samples at 819.2 Hz).
  const QChar separateur = SeparateurDecimal;
  SeparateurDecimal = QLatin1Char(',');
  remplit(10, 64, {Constantes(64, 2.0)}, 1000);
  dm.freqEchDo = 819.2f;
  testing_support::RecordingCanvas canvas(220, 170);
  dessine(canvas);
  SeparateurDecimal = separateur;
  const auto textes = canvas.TextOuts();
  ASSERT_EQ(textes.size(), 1u);
  EXPECT_EQ(textes[0].text, QString::fromUtf8("Non \u00E9chantillonn\u00E9 au-del\u00E0 de 409,6 Hz"));
}

}  // namespace
