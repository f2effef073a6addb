// GDI drawing of the spectrum base: grid, graduation strip and frequency labels.
#include <gtest/gtest.h>

#include <map>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "tests/scope/screen/screen_test_support.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

using ecran_test::Peinte;
using ecran_test::Pixel;
using testing_support::RecordingCanvas;

class SpectreDessin : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    sauve_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char('.');
    e.nbDivHO = 10;
    e.codivE = 1;
    e.redimensionnementO(800, 600);
    e.setNbDiv_Spec(1, 10);
    e.setModeGeneralE(mgSpectre);
    p = PresetEcran(e);
  }
  void TearDown() override { SeparateurDecimal = sauve_; }

  std::vector<QString> Textes(const RecordingCanvas& c) const {
    std::vector<QString> t;
    for (const auto& call : c.TextOuts()) t.push_back(call.text);
    return t;
  }

  TEcranOscillo e;
  TParamDessinOsc p;
  QChar sauve_;
};

TEST_F(SpectreDessin, LinearLabelsEverySecondDivision) {
  e.PrepareQuadSPECV(0, 20000, 0);
  RecordingCanvas c(800, 600);
  e.dessineBaseSpecX(c, p, 0, false);
  EXPECT_EQ(Textes(c),
            (std::vector<QString>{"0 Hz", "4 kHz", "8 kHz", "12 kHz", "16 kHz", "20 kHz"}));
  for (const auto& t : c.TextOuts()) {
    EXPECT_EQ(t.y1, e.yOriSpecX);
    EXPECT_EQ(t.fontName, QStringLiteral("arial"));
    EXPECT_EQ(t.fontHeight, 15);  // round(0.7 * 22)
    EXPECT_EQ(t.fontColor, platform::clWhite);
    EXPECT_EQ(t.brushStyle, platform::bsClear);
    // At zoom 100 % a label never sticks out of the spectrum area.
    EXPECT_GE(t.x1, e.x1eO_SpecSpec);
    EXPECT_LE(t.x1 + c.TextWidth(t.text), e.x1eO_SpecSpec + e.larGSpec);
  }
  // "4 kHz" is centred on the second division.
  const auto t = c.TextOuts()[1];
  EXPECT_EQ(t.x1 + c.TextWidth(t.text) / 2,
            e.x1eO_SpecSpecSC + std::lround(2 * e.ppdSPEC_HoriSPEC));
  EXPECT_FALSE(c.ClipRgn().has_value());
  EXPECT_EQ(e.xeCentre, std::lround(5 * e.ppdSPEC_HoriSPEC) + e.mGauO + e.mGauSpecSpecLIN);
  EXPECT_EQ(e.yeCentre, e.mSupO + e.hauGSpec / 2);
}

struct EspacementCase {
  int nbDiv;
  size_t labels;
};
class SpectreEspacement : public SpectreDessin,
                          public ::testing::WithParamInterface<EspacementCase> {};

TEST_P(SpectreEspacement, DivisionsPerLabel) {
  e.setNbDiv_Spec(1, GetParam().nbDiv);
  e.PrepareQuadSPECV(0, 20000, 0);
  RecordingCanvas c(800, 600);
  e.dessineBaseSpecX(c, p, 0, false);
  EXPECT_EQ(c.TextOuts().size(), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(Divisions, SpectreEspacement,
                         ::testing::Values(EspacementCase{8, 9}, EspacementCase{10, 6},
                                           EspacementCase{20, 5}),
                         [](const auto& info) { return "div" + std::to_string(info.param.nbDiv); });

TEST_F(SpectreDessin, LinearRangeBelowOneHertzStartsAtZero) {
  e.PrepareQuadSPECV(0.5f, 1000.5f, 0);
  RecordingCanvas c(800, 600);
  e.dessineBaseSpecX(c, p, 0, false);
  ASSERT_FALSE(c.TextOuts().empty());
  EXPECT_EQ(c.TextOuts().front().text, QStringLiteral("0 Hz"));
  e.PrepareQuadSPECV(1000, 21000, 0);
  RecordingCanvas d(800, 600);
  e.dessineBaseSpecX(d, p, 0, false);
  EXPECT_EQ(d.TextOuts().front().text, QStringLiteral("4 kHz"));
}

TEST_F(SpectreDessin, ZoomedLabelsAreCentredWithoutClamping) {
  e.PrepareQuadSPECV(0, 20000, 0);
  e.ZoomIndexO = 200;
  e.zoomO = 2;
  RecordingCanvas c(800, 600);
  e.dessineBaseSpecX(c, p, 0, false);
  const auto t = c.TextOuts().front();  // 0 Hz, half of it left of the area
  EXPECT_EQ(t.x1, e.x1eO_SpecSpecSC - c.TextWidth(t.text) / 2);
}

TEST_F(SpectreDessin, GridAndStripPixels) {
  e.PrepareQuadSPECV(0, 20000, 0);
  RecordingCanvas c(800, 600);
  e.dessineBaseSpecX(c, p, 0, false);
  const QImage& im = c.Finish();
  const platform::TColor quad = Peinte(e.clQuadO);
  const platform::TColor ombre = Peinte(AssombritCouleur(e.clEcranO, 30));
  const platform::TColor fond = Peinte(e.clEcranO);
  // A vertical division line of the linear axis and its relief one pixel right.
  const int x = e.xOriSpecSpecLIN + std::lround(3 * e.ppdSPEC_HoriSPEC);
  const int y = e.yOriSpecX - 30;
  EXPECT_EQ(Pixel(im, x - 1, y), fond);
  EXPECT_EQ(Pixel(im, x, y), quad);
  EXPECT_EQ(Pixel(im, x + 1, y), ombre);
  // The zero line, its relief below, then the graduation strip in the relief colour.
  EXPECT_EQ(Pixel(im, x + 20, e.yOriSpecX), quad);
  EXPECT_EQ(Pixel(im, x + 20, e.yOriSpecX + 1), ombre);
  EXPECT_EQ(Pixel(im, x + 20, e.yOriSpecX + 8), ombre);
  // The side margins keep the screen colour.
  EXPECT_EQ(Pixel(im, e.x1eO_ + 5, e.yOriSpecX - 30), fond);
}

TEST_F(SpectreDessin, OtherModeDrawsOnlyTheBase) {
  e.PrepareQuadSPECV(0, 20000, 0);
  RecordingCanvas c(800, 600);
  e.dessineBaseSpecX(c, p, 7, false);
  EXPECT_TRUE(c.TextOuts().empty());
  const QImage& im = c.Finish();
  const int x = e.xOriSpecSpecLIN + std::lround(3 * e.ppdSPEC_HoriSPEC);
  EXPECT_EQ(Pixel(im, x, e.yOriSpecX - 30), Peinte(e.clEcranO));
  EXPECT_EQ(Pixel(im, x, e.yOriSpecX + 8), Peinte(AssombritCouleur(e.clEcranO, 30)));
}

// Logarithmic labels from 20 Hz to 20 kHz: partial decade 20..90 Hz, whole decades 100 Hz and
// 1 kHz, last decade 10..20 kHz.
TEST_F(SpectreDessin, LogarithmicLabelsFollowTheirSpacingRules) {
  e.typeEchSPECFreqE = 1;
  e.PrepareQuadSPECV(20, 20000, 1);
  ASSERT_EQ(e.nbGradParDecadeSPEC, 9);
  RecordingCanvas c(800, 600);
  e.dessineBaseSpecX(c, p, 0, false);
  std::map<QString, int> centre;
  std::vector<QString> ordre;
  for (const auto& t : c.TextOuts()) {
    centre[t.text] = t.x1 + c.TextWidth(t.text) / 2;
    ordre.push_back(t.text);
    EXPECT_EQ(t.y1, e.y2eO_SpecSpecSC + std::lround(0.08 * e.ppdOv));
    EXPECT_EQ(t.fontHeight, 14);  // round(562 * 0.25 / 10)
  }
  auto x = [&](double f) {
    return e.xOriSpecSpecLOG + std::lround(std::log10(f / 20) * e.echSPECFreqLog);
  };
  auto w = [&](const QString& s) { return c.TextWidth(s); };
  // Each whole decade starts with its first label.
  ASSERT_TRUE(centre.count("100 Hz"));
  ASSERT_TRUE(centre.count("1 kHz"));
  EXPECT_EQ(centre["1 kHz"], x(1000));
  auto ecrit = [&](const QString& s) { return centre.count(s) > 0; };
  for (const QString& unite : {QStringLiteral("00 Hz"), QStringLiteral(" kHz")}) {
    // Label j + 1 follows label j while j + 1 < 9 and label j lies 1.7 of its widths right of
    // label j - 1 (of -100 for j = 1); the first closer one is still written.
    const double D = unite == QStringLiteral(" kHz") ? 1000 : 100;
    int ecrits = 0;
    for (int j = 1; j <= 8 && ecrit(QString::number(j) + unite); ++j) {
      ++ecrits;
      const QString s = QString::number(j) + unite;
      const double precedent = j == 1 ? -100.0 : double(x((j - 1) * D));
      const bool suivant = j + 1 < 9 && x(j * D) >= precedent + 1.7 * w(s);
      EXPECT_EQ(ecrit(QString::number(j + 1) + unite), suivant) << s.toStdString();
    }
    EXPECT_GE(ecrits, 2);
    EXPECT_LE(ecrits, 8);
  }
  // The partial decade, from 90 Hz down: a label is written when it lies 1.1 of its widths
  // left of the candidate before it (100 Hz for 90 Hz).
  for (int j = 2; j <= 9; ++j) {
    const QString s = QString::number(j) + "0 Hz";
    EXPECT_EQ(ecrit(s), x(j * 10) < x((j + 1) * 10) - 1.1 * w(s)) << s.toStdString();
  }
  // End of the axis: 10 kHz, then 20 kHz only 1.6 widths right of it.
  ASSERT_TRUE(centre.count("10 kHz"));
  const bool vingt = centre.count("20 kHz") > 0;
  const int lim =
      e.fzmbX(static_cast<float>(e.x2eO_SpecSpec - e.mDroSpecSpecLOG / 8)) - w("20 kHz") / 2;
  EXPECT_EQ(vingt, std::min<long>(x(20000), lim) > centre["10 kHz"] + 1.6 * w("20 kHz"));
  EXPECT_EQ(ordre.back(), vingt ? QStringLiteral("20 kHz") : QStringLiteral("10 kHz"));
}

TEST_F(SpectreDessin, LogarithmicGridMainLinesAndTicks) {
  e.typeEchSPECFreqE = 1;
  e.PrepareQuadSPECV(20, 20000, 1);
  RecordingCanvas c(800, 600);
  e.dessineBaseSpecX(c, p, 0, false);
  const QImage& im = c.Finish();
  const int x1k = e.xOriSpecSpecLOG + std::lround(std::log10(50.0) * e.echSPECFreqLog);
  const int x1500 = e.xOriSpecSpecLOG + std::lround(std::log10(75.0) * e.echSPECFreqLog);
  const int y = e.yOriSpecX - 100;
  EXPECT_EQ(Pixel(im, x1k, y), Peinte(e.clQuadO));  // full line at 1 kHz
  EXPECT_EQ(Pixel(im, x1k + 1, y), Peinte(AssombritCouleur(e.clEcranO, 30)));
  EXPECT_EQ(Pixel(im, x1500, y), Peinte(e.clEcranO));  // no line between the graduations
  const int r8 = std::lround(0.08 * e.ppdOv);
  const int x1400 = e.xOriSpecSpecLOG + std::lround(std::log10(70.0) * e.echSPECFreqLog);
  EXPECT_EQ(Pixel(im, x1400, e.y2eO_SpecSpecSC - r8 + 1), Peinte(e.clQuadO));  // a fifth tick
  EXPECT_EQ(Pixel(im, x1400, e.y2eO_SpecSpecSC - r8 - 1), Peinte(e.clEcranO));
}

TEST_F(SpectreDessin, SpectrumUnderTheCurvesStrip) {
  e.PrepareQuadSPECV(0, 20000, 0);
  RecordingCanvas c(800, 600);
  e.dessineBaseSpecX(c, p, 1, false);
  EXPECT_EQ(c.TextOuts().size(), 6u);
  const QImage& im = c.Finish();
  const int h = std::lround(e.hauGSpecc / 2.0);
  const int xs = e.xOriSpecCourbeX + std::lround(e.ppdSPEC_HoriCOURBE) + 20;
  // The strip's centre, top and bottom lines.
  EXPECT_EQ(Pixel(im, xs, e.yOriSpecC), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im, xs, e.yOriSpecC - h), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im, xs, e.yOriSpecC + h + 1), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im, xs, e.yOriSpecC + 5), Peinte(e.clEcranO));
  // The spectrum's top line, nbDivSpec_vS divisions above its zero line.
  const int ySpec = e.yOriSpecS - std::lround(6 * e.ppdSPEC_VertSPEC);
  EXPECT_EQ(Pixel(im, xs, ySpec), Peinte(e.clQuadO));
}

}  // namespace
