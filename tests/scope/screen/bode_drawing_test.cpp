// GDI drawing of the Bode and impedance quadrants.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "tests/scope/screen/screen_test_support.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

using ecran_test::Peinte;
using ecran_test::Pixel;
using ecran_test::Segments;
using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

const TPolice kTexte{QStringLiteral("Arial"), 12};
const TPolice kSymbole{QStringLiteral("Symbol"), 12};

// The 800 x 600 screen in Bode mode, gain in dB over 100 Hz .. 10 kHz.
class BodeDessin : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    sauve_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char('.');
    e.nbDivHO = 10;
    e.codivE = 1;
    e.coPhaseE = 1;
    e.setModeGeneralE(mgBode);
    e.redimensionnementO(800, 600);
    e.PrepareQuadBodeZV(100, 10000);
    e.gg1 = -40;
    e.gg2 = 0;
    e.phaseG1 = -3.2f;
    e.phaseG2 = 0;
    p = PresetEcran(e);
  }
  void TearDown() override { SeparateurDecimal = sauve_; }

  void Dessine(RecordingCanvas& c, int mode = mgBode) {
    e.dessineFondCadreBodeZ(c, p, false);
    c.calls.clear();
    e.DessineQuadBodeZ(c, p, mode, kTexte, kSymbole, kTexte);
  }
  // Texts written with the label height.
  std::vector<QString> Etiquettes(const RecordingCanvas& c) const {
    std::vector<QString> t;
    for (const auto& call : c.TextOuts()) {
      const QChar premier = call.text.isEmpty() ? QChar() : call.text.front();
      const bool nombre = premier.isDigit() || premier == '+' || premier == '-';
      if (call.fontName == kTexte.nom && call.fontHeight == 14 && nombre) t.push_back(call.text);
    }
    return t;
  }

  TEcranOscillo e;
  TParamDessinOsc p;
  QChar sauve_;
};

TEST_F(BodeDessin, GainAxisFromMinusFortyToZero) {
  e.dimensionnementBode(true, false, false, false, 1, 1);
  e.dggDiv_ = 10;
  RecordingCanvas c(800, 600);
  Dessine(c);
  // Graduation lines at -40 .. 0 across the column from half the left margin.
  const int xa = e.fzmbX(static_cast<float>(e.xeBodeGainPhaseZ1 + e.mGauBodeGain / 2));
  const int xb = e.fzmbX(static_cast<float>(e.xeBodeGainPhaseZ2 - e.mDroBodeGain));
  std::vector<int> lignes;
  for (const auto& s : Segments(c))
    if (s.couleur == e.clQuadO && s.y1 == s.y2 && s.x1 == xa && s.x2 == xb) lignes.push_back(s.y1);
  std::vector<int> attendu;
  for (int g = -40; g <= 0; g += 10)
    attendu.push_back(e.yOriBodeGaindb -
                      platform::Round32(g * static_cast<long double>(e.echBodedB)));
  EXPECT_EQ(lignes, attendu);
  // Five labels, right-aligned left of the column's margin, each sitting on its line.
  std::vector<CanvasCall> labels;
  for (const auto& t : c.TextOuts())
    if (t.text == "-40" || t.text == "-30" || t.text == "-20" || t.text == "-10" || t.text == "0")
      labels.push_back(t);
  ASSERT_EQ(labels.size(), 5u);
  const int droite = e.fzmbX(static_cast<float>(e.xeBodeGainPhaseZ1 + e.mGauBodeGain - 2)) -
                     std::lround(10 * 0.1 * e.echBodedB);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(labels[i].x1 + c.TextWidth(labels[i].text), droite);
    EXPECT_EQ(labels[i].fontColor, platform::clWhite);
    EXPECT_EQ(labels[i].fontHeight, 14);  // round(562 * 0.25 / 10)
  }
  // The title.
  const auto titres = c.TextOuts();
  EXPECT_TRUE(std::any_of(titres.begin(), titres.end(),
                          [](const CanvasCall& t) { return t.text.startsWith("Gain"); }));
  EXPECT_FALSE(c.ClipRgn().has_value());
}

TEST_F(BodeDessin, OnePixelLinesWithTheirShadow) {
  e.dimensionnementBode(true, false, false, false, 1, 1);
  RecordingCanvas c(800, 600);
  Dessine(c);
  EXPECT_EQ(e.pw_, 1);
  EXPECT_EQ(e.pw1_, 1);
  EXPECT_EQ(e.pw2_, 0);
  const QImage& im = c.Finish();
  const int y = e.yOriBodeGaindb - std::lround(-20 * e.echBodedB);
  const int x = e.xOriBodeDbTrZ + 150;
  const platform::TColor ombre = Peinte(AssombritCouleur(e.clEcranO, 30));
  EXPECT_EQ(Pixel(im, x, y - 1), Peinte(e.clEcranO));
  EXPECT_EQ(Pixel(im, x, y), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im, x, y + 1), ombre);
  // The frame: left side, its shadow inside to the right.
  const int xf = e.fzmbX(static_cast<float>(e.xeBodeGainPhaseZ1));
  EXPECT_EQ(Pixel(im, xf, y + 10), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im, xf + 1, y + 10), ombre);
  // Thicker grid: pw 3 splits into 2 and 1.
  p.epQuad = 3;
  RecordingCanvas d(800, 600);
  Dessine(d);
  EXPECT_EQ(e.pw_, 3);
  EXPECT_EQ(e.pw1_, 2);
  EXPECT_EQ(e.pw2_, 1);
  const QImage& im3 = d.Finish();
  EXPECT_EQ(Pixel(im3, x, y - 1), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im3, x, y + 1), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im3, x, y + 2), ombre);
}

TEST_F(BodeDessin, LabelsShowTheSameDecimals) {
  // Transmittance 0 .. 1.5 with a step of 0.5: formatter texts 0, 0.5, 1, 1.5.
  e.Trg1 = 0;
  e.Trg2 = 1.5f;
  e.dimensionnementBode(true, false, false, false, 0, 1);
  e.dtrDiv = 0.5f;
  RecordingCanvas c(800, 600);
  Dessine(c);
  EXPECT_EQ(Etiquettes(c), (std::vector<QString>{"0", "+0.5", "+1.0", "+1.5"}));
  SeparateurDecimal = QLatin1Char(',');
  RecordingCanvas d(800, 600);
  Dessine(d);
  EXPECT_EQ(Etiquettes(d), (std::vector<QString>{"0", "+0,5", "+1,0", "+1,5"}));
}

TEST_F(BodeDessin, PhaseDottedLinesAtMultiplesOfHalfPi) {
  e.dimensionnementBode(false, true, false, false, 1, 1);
  RecordingCanvas c(800, 600);
  Dessine(c);
  std::vector<int> ombre, trait;
  for (const auto& s : Segments(c)) {
    if (s.style != platform::psDot) continue;
    (s.couleur == e.clQuadO ? trait : ombre).push_back(s.y1);
  }
  const int y1 = e.yOriBodePhase - std::lround(-std::numbers::pi / 2 * e.echBodePhase);
  const int y2 = e.yOriBodePhase - std::lround(-std::numbers::pi * e.echBodePhase);
  EXPECT_EQ(trait, (std::vector<int>{y2, y1}));
  EXPECT_EQ(ombre, (std::vector<int>{y2 + 1, y1 + 1}));
  // The title holds the unit.
  const auto t = c.TextOuts();
  EXPECT_TRUE(
      std::any_of(t.begin(), t.end(), [](const CanvasCall& x) { return x.text == "Phase "; }));
}

TEST_F(BodeDessin, NyquistFarFromZeroLabelsEveryGraduation) {
  // Real part 5 .. 10 with a step of 0.2: graduations 25 .. 50.
  e.NyquistOrtho = false;
  e.prepareQuadBodeNyquist(5, 10, -1, 1);
  e.dimensionnementBode(false, false, true, false, 1, 1);
  e.dReNyqDiv = 0.2f;
  RecordingCanvas c(800, 600);
  Dessine(c);
  std::vector<QString> attendu;
  // The longest text has 4 characters: "+10" is not padded, "+6" becomes "+6.0".
  for (int k = 25; k <= 50; ++k)
    attendu.push_back(k == 50 ? QStringLiteral("+10") : "+" + QString::number(k * 0.2, 'f', 1));
  std::vector<QString> reels;
  const int haut = e.fzmbY(static_cast<float>(e.yeBodeNyq2 - e.mInfBodeNyq));
  for (const auto& t : c.TextOuts())
    if (t.fontHeight == 14 && t.y1 > haut) reels.push_back(t.text);
  EXPECT_EQ(reels, attendu);
}

TEST_F(BodeDessin, CriticalPointOnTheNyquistDiagram) {
  e.voirPointCritiqueE = true;
  e.prepareQuadBodeNyquist(-2, 1, -1, 1);
  e.dimensionnementBode(false, false, true, false, 1, 1);
  RecordingCanvas c(800, 600);
  Dessine(c);
  const auto ellipses = c.OfKind(CanvasCall::kEllipse);
  ASSERT_EQ(ellipses.size(), 1u);
  const int x = e.xOriBodeNyq - std::lround(e.echBodeNyqReel);
  const int a = static_cast<int>(0.08 * e.ppdOh);
  EXPECT_EQ(ellipses[0].x1, x - a);
  EXPECT_EQ(ellipses[0].x2, x + a);
  EXPECT_EQ(ellipses[0].y1, e.yOriBodeNyq - a);
  EXPECT_EQ(ellipses[0].penColor, e.clQuadO);
  EXPECT_EQ(ellipses[0].brushStyle, platform::bsClear);
  const QImage& im = c.Finish();
  EXPECT_EQ(Pixel(im, x - a, e.yOriBodeNyq - 1), Peinte(e.clQuadO));       // the outline
  EXPECT_EQ(Pixel(im, x - a + 2, e.yOriBodeNyq - 1), Peinte(e.clEcranO));  // not filled

  e.voirPointCritiqueE = false;
  RecordingCanvas d(800, 600);
  Dessine(d);
  EXPECT_TRUE(d.OfKind(CanvasCall::kEllipse).empty());
  // Alone, with a solid brush, it is filled.
  RecordingCanvas f(800, 600);
  f.Brush.SetStyle(platform::bsSolid);
  e.dessinePointCritique(f, p);
  EXPECT_EQ(Pixel(f.Finish(), x, e.yOriBodeNyq), Peinte(e.clQuadO));
  e.modeNyquistE = false;
  RecordingCanvas g(800, 600);
  e.dessinePointCritique(g, p);
  EXPECT_TRUE(g.calls.empty());
}

TEST_F(BodeDessin, DecadeLabelsOfTheLogarithmicAxis) {
  e.PrepareQuadBodeZV(10, 100000);
  e.dimensionnementBode(true, false, false, false, 1, 1);
  RecordingCanvas c(800, 600);
  Dessine(c);
  std::vector<QString> t;
  for (const auto& call : c.TextOuts()) t.push_back(call.text);
  for (const char* debut : {"10 Hz", "100 Hz", "1 kHz", "10 kHz"})
    EXPECT_NE(std::find(t.begin(), t.end(), QString(debut)), t.end()) << debut;
  // Eight graduations per decade: the label of graduation 8 is never written.
  ASSERT_EQ(e.nbGradParDecadeBodeZ, 8);
  EXPECT_EQ(std::find(t.begin(), t.end(), QString("8 kHz")), t.end());
  EXPECT_EQ(std::find(t.begin(), t.end(), QString("800 Hz")), t.end());
}

// The frequency labels of a logarithmic axis on screens of every size and shape (the gain diagram
// alone or beside the Nyquist diagram, which narrows it; a page at a printer's resolution): none
// runs into the next, the first of each whole decade is written, and where a decade leaves room
// its next graduations too.
struct CasEtiquettesDecades {
  const char* nom;
  int largeur, hauteur;
  bool nyquist;
  double f1, f2;
  std::vector<QString> ecrites;  // labels that must be written
  bool page = false;              // laid out by its width as a printed page, without its frame
};
void PrintTo(const CasEtiquettesDecades& c, std::ostream* os) { *os << c.nom; }

class EtiquettesDecades : public ::testing::TestWithParam<CasEtiquettesDecades> {};

TEST_P(EtiquettesDecades, LabelsLeaveRoomBetweenThemAndKeepTheDecades) {
  const CasEtiquettesDecades& c = GetParam();
  testing_support::qtApp();
  const QChar sauve = SeparateurDecimal;
  SeparateurDecimal = QLatin1Char('.');
  TEcranOscillo e;
  e.nbDivHO = 10;
  e.codivE = 1;
  e.coPhaseE = 1;
  e.setModeGeneralE(mgBode);
  e.bd = c.page ? 0 : 1;
  if (c.page) e.redimensionnementOBode(c.largeur);
  else e.redimensionnementO(c.largeur, c.hauteur);
  e.PrepareQuadBodeZV(static_cast<float>(c.f1), static_cast<float>(c.f2));
  e.gg1 = -40;
  e.gg2 = 0;
  e.ReNyqG1 = e.ImagNyqG1 = -1;
  e.ReNyqG2 = e.ImagNyqG2 = 1;
  e.dimensionnementBode(true, false, c.nyquist, false, 1, 1);
  e.PrepareQuadBodeZV(static_cast<float>(c.f1), static_cast<float>(c.f2));
  const TParamDessinOsc p = PresetEcran(e);
  RecordingCanvas canvas(c.largeur, c.hauteur);
  e.dessineFondCadreBodeZ(canvas, p, false);
  canvas.calls.clear();
  e.DessineQuadBodeZ(canvas, p, mgBode, kTexte, kSymbole, kTexte);
  SeparateurDecimal = sauve;
  // The frequency labels, left to right, with their widths in their own font.
  struct Etiquette {
    QString texte;
    int gauche, droite;
  };
  std::vector<Etiquette> etiquettes;
  for (const CanvasCall& t : canvas.TextOuts()) {
    if (!t.text.endsWith(QStringLiteral("Hz"))) continue;
    canvas.Font.Name = t.fontName;
    canvas.Font.Height = t.fontHeight;
    etiquettes.push_back({t.text, t.x1, t.x1 + canvas.TextWidth(t.text)});
  }
  std::sort(etiquettes.begin(), etiquettes.end(), [](const Etiquette& a, const Etiquette& b) { return a.gauche < b.gauche; });
  ASSERT_FALSE(etiquettes.empty());
  std::vector<QString> textes;
  for (std::size_t i = 0; i < etiquettes.size(); ++i) {
    textes.push_back(etiquettes[i].texte);
    if (i > 0)
      EXPECT_LT(etiquettes[i - 1].droite, etiquettes[i].gauche)
          << etiquettes[i - 1].texte.toStdString() << " runs into " << etiquettes[i].texte.toStdString();
  }
  for (const QString& voulue : c.ecrites)
    EXPECT_NE(std::find(textes.begin(), textes.end(), voulue), textes.end()) << voulue.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ecrans, EtiquettesDecades,
    ::testing::Values(
        CasEtiquettesDecades{"800 x 600, two decades", 800, 600, false, 100, 10000,
                             {"100 Hz", "200 Hz", "300 Hz", "1 kHz", "2 kHz", "3 kHz", "10 kHz"}},
        CasEtiquettesDecades{"800 x 600 beside the Nyquist diagram, two decades", 800, 600, true, 100, 10000,
                             {"100 Hz", "1 kHz"}},
        CasEtiquettesDecades{"640 x 800 beside the Nyquist diagram, two decades", 640, 800, true, 100, 10000,
                             {"100 Hz", "1 kHz"}},
        // A printed page without its frame, at a printer's resolution: the first label stands less
        // than two of its widths right of the page's edge.
        CasEtiquettesDecades{"printed, two decades", 3000, 2250, false, 100, 10000,
                             {"100 Hz", "200 Hz", "300 Hz", "1 kHz", "2 kHz", "3 kHz", "10 kHz"}, true},
        CasEtiquettesDecades{"800 x 600, four decades", 800, 600, false, 10, 100000, {"10 Hz", "100 Hz", "1 kHz", "10 kHz"}},
        // Decades narrower than their labels: every other decade.
        CasEtiquettesDecades{"800 x 600 beside the Nyquist diagram, four decades", 800, 600, true, 10, 100000,
                             {"10 Hz", "1 kHz"}},
        CasEtiquettesDecades{"800 x 600, from 50 Hz to 5 kHz", 800, 600, false, 50, 5000, {"100 Hz", "200 Hz", "1 kHz"}},
        CasEtiquettesDecades{"800 x 600, from 150 Hz to 1.5 kHz", 800, 600, false, 150, 1500, {"1 kHz"}}));

TEST_F(BodeDessin, LinearFrequencyLabelsEverySecondGraduation) {
  e.PrepareQuadBodeZV(100, 10000);
  e.dimensionnementBode(true, false, false, false, 1, 0);
  RecordingCanvas c(800, 600);
  Dessine(c);
  std::vector<QString> t;
  for (const auto& call : c.TextOuts())
    if (call.text.endsWith("Hz")) t.push_back(call.text);
  EXPECT_EQ(t, (std::vector<QString>{"2 kHz", "4 kHz", "6 kHz", "8 kHz", "10 kHz"}));
}

TEST_F(BodeDessin, OtherModesOnlyReplaceTheClipping) {
  e.posXO = 5;
  RecordingCanvas c(800, 600);
  e.DessineQuadBodeZ(c, p, 5, kTexte, kSymbole, kTexte);
  EXPECT_TRUE(c.calls.empty());
  ASSERT_TRUE(e.rgnEcran.has_value());
  EXPECT_EQ(e.rgnEcran->boundingRect().left(), 5 + e.x1eO_);
}

class ZDessin : public BodeDessin {
 protected:
  void SetUp() override {
    BodeDessin::SetUp();
    e.setModeGeneralE(mgZ);
    e.fraclpReZ = 0.4f;
    e.fraclpImZ = 0.65f;
    e.PrepareQuadZHorZ(-200, 1500, 1, 3.2f, -1.6f, 1.6f, 0.5f, 0);
  }
  std::vector<QString> Textes(const RecordingCanvas& c) const {
    std::vector<QString> t;
    for (const auto& call : c.TextOuts()) t.push_back(call.text);
    return t;
  }
};

TEST_F(ZDessin, LegendOnTheLinearScale) {
  e.dimensionnementZ(true, true, true, false, false, 1, 0);
  RecordingCanvas c(800, 600);
  Dessine(c, mgZ);
  const auto t = Textes(c);
  const std::vector<QString> legende{"|Z|", "(W)", "Re[Z]", "(W)", "Im[Z]", "(W)"};
  auto debut = std::search(t.begin(), t.end(), legende.begin(), legende.end());
  ASSERT_NE(debut, t.end());
  // Texts follow each other; the ohm sign is written in the symbol font.
  const auto appels = c.TextOuts();
  const auto i = static_cast<std::size_t>(debut - t.begin());
  EXPECT_EQ(appels[i + 1].fontName, kSymbole.nom);
  EXPECT_EQ(appels[i].y1, e.fzmbY(static_cast<float>(e.yeZZ1)));
  EXPECT_EQ(appels[i].x1, e.fzmbX(static_cast<float>(e.xeBodeGainPhaseZ1 + e.mGauZZ + 6)));
  // The marks: one solid line for the modulus, six dashes for the real part, four for the
  // imaginary part, one pixel thick, in the label colour.
  const double u = e.larGBodeZ / 800.0;
  const int y = appels[i].y1 + static_cast<int>(std::lround(7 * u));
  int marques = 0;
  for (const auto& s : Segments(c))
    if (s.y1 == y && s.y2 == y && s.couleur == platform::clWhite) ++marques;
  EXPECT_EQ(marques, 1 + 6 + 4);
  // No title on the value diagram.
  EXPECT_EQ(
      std::count_if(t.begin(), t.end(), [](const QString& s) { return s.startsWith("Phase"); }), 0);
}

TEST_F(ZDessin, LegendOnTheLogarithmicScale) {
  e.PrepareQuadZHorZ(10, 1e5f, 1, 5, -1.6f, 1.6f, 0.5f, 1);
  e.dimensionnementZ(true, true, true, false, false, 1, 1);
  RecordingCanvas c(800, 600);
  Dessine(c, mgZ);
  const auto t = Textes(c);
  const std::vector<QString> legende{"Log|Z|", "Log|Re[Z]|", "Log|Im[Z]|"};
  EXPECT_NE(std::search(t.begin(), t.end(), legende.begin(), legende.end()), t.end());
  EXPECT_EQ(std::find(t.begin(), t.end(), QString("(W)")), t.end());
}

TEST_F(ZDessin, ModulusAloneHasNoMark) {
  e.dimensionnementZ(false, false, true, true, true, 1, 0);
  RecordingCanvas c(800, 600);
  Dessine(c, mgZ);
  const auto t = Textes(c);
  EXPECT_NE(std::find(t.begin(), t.end(), QString("|Z|")), t.end());
  EXPECT_EQ(std::find(t.begin(), t.end(), QString("Re[Z]")), t.end());
  // Phase title and the Nyquist titles of Z.
  EXPECT_NE(std::find(t.begin(), t.end(), QString("Phase ")), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), QString("Re[Z](")), t.end());
  EXPECT_TRUE(c.OfKind(CanvasCall::kEllipse).empty());
}

// The Nyquist diagram of Z titles each of its axes once: "Im[Z](Ω)" at the top of its vertical
// axis, "Re[Z](Ω)" at the end of its horizontal one. The legend of the value diagram beside it
// (|Z|, Re[Z] and Im[Z] with their marks) stays inside the value diagram, whatever its width:
// spaced for the whole screen it ran on into the Nyquist diagram and wrote a second
// "Im[Z](Ω)" over its title.
TEST_F(ZDessin, TheNyquistDiagramTitlesEachAxisOnceAndTheLegendStaysBesideIt) {
  for (const bool nyquist : {false, true}) {
    e.dimensionnementZ(true, true, true, true, nyquist, 1, 0);
    RecordingCanvas c(800, 600);
    Dessine(c, mgZ);
    const auto t = Textes(c);
    EXPECT_EQ(std::count(t.begin(), t.end(), QString("Im[Z](")), nyquist ? 1 : 0) << nyquist;
    EXPECT_EQ(std::count(t.begin(), t.end(), QString("Re[Z](")), nyquist ? 1 : 0) << nyquist;
    const auto appels = c.TextOuts();
    const auto legende = std::find_if(appels.begin(), appels.end(), [](const auto& a) { return a.text == "|Z|"; });
    ASSERT_NE(legende, appels.end());
    const int droite = e.fzmbX(static_cast<float>(e.xeBodeGainPhaseZ2 - e.mDroZZ));
    // Every legend text (the label colour, a row or two from the top of the diagram) starts
    // inside the value diagram, and so do its marks, in the label colour.
    const int basLegende = legende->y1 + 3 * legende->fontHeight;
    std::vector<QString> lus;
    for (const auto& a : appels)
      if (a.y1 >= legende->y1 && a.y1 < basLegende && a.x1 < 800 && a.fontHeight == legende->fontHeight &&
          (a.text == "|Z|" || a.text == "Re[Z]" || a.text == "Im[Z]" || a.text == "(W)")) {
        lus.push_back(a.text);
        EXPECT_LT(a.x1 + 8, droite) << a.text.toStdString() << (nyquist ? " beside the Nyquist diagram" : "");
      }
    EXPECT_EQ(std::count(lus.begin(), lus.end(), QString("Im[Z]")), 1);
    int marques = 0;
    for (const auto& sgt : Segments(c))
      if (sgt.y1 == sgt.y2 && sgt.y1 > legende->y1 && sgt.y1 < basLegende && sgt.couleur == platform::clWhite) {
        ++marques;
        EXPECT_LE(std::max(sgt.x1, sgt.x2), droite) << (nyquist ? "beside the Nyquist diagram" : "");
      }
    EXPECT_EQ(marques, 1 + 6 + 4);
  }
}

}  // namespace
