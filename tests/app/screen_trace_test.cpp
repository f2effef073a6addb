// Reading a scope screen off a picture: a screen drawn here as the scope draws it (flat
// background, grid lines with their shadow, a bezel, one-pixel curves) is read back with the
// grid's divisions and the trace's height, middle and period in pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "tests/support/case_printers.h"
#include "tests/support/screen_trace.h"

namespace lecture_ecran {

using testing_support::LitGrille;
using testing_support::MesureTrace;

constexpr QRgb kFond = qRgb(59, 88, 110);
constexpr QRgb kGrille = qRgb(128, 128, 128);
constexpr QRgb kOmbre = qRgb(41, 62, 77);
constexpr QRgb kTrace = qRgb(255, 195, 133);
constexpr QRgb kAutre = qRgb(128, 255, 128);

struct CasEcran {
  const char* nom;
  int divH, divV;       // divisions across and up
  double pas;           // pixels of a division
  double amplitude;     // pixels
  double decalage;      // pixels above the middle
  double periode;       // pixels
  double couverture;    // share of the width drawn
  bool marque;          // a level mark of the trace's colour across the screen
  int autre = 7;        // the other channel's flat line, pixels below the middle line
  bool regle = false;   // a mark over the grid's first upright line (the pretrigger ruler)
};

void PrintTo(const CasEcran& c, std::ostream* os) { *os << c.nom; }

// The screen of a case, with its grid's first line at (40, 30).
QImage DessineEcran(const CasEcran& c) {
  const int x0 = 40, y0 = 30;
  const int largeur = static_cast<int>(std::lround(c.divH * c.pas));
  const int hauteur = static_cast<int>(std::lround(c.divV * c.pas));
  QImage image(x0 + largeur + 40, y0 + hauteur + 30, QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 0));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(20, 12, largeur + 40, hauteur + 36, QColor(kFond));
  for (int k = 0; k < 6; ++k) {  // the bezel, shaded
    p.setPen(QColor(150 + 15 * k, 150 + 15 * k, 150 + 15 * k));
    p.drawRect(14 + k, 6 + k, largeur + 52 - 2 * k, hauteur + 48 - 2 * k);
  }
  for (int i = 0; i <= c.divH; ++i) {
    const int x = x0 + static_cast<int>(std::lround(i * c.pas));
    p.setPen(QColor(kGrille));
    p.drawLine(x, y0, x, y0 + hauteur);
    p.setPen(QColor(kOmbre));
    p.drawLine(x + 1, y0, x + 1, y0 + hauteur);
  }
  for (int j = 0; j <= c.divV; ++j) {
    const int y = y0 + static_cast<int>(std::lround(j * c.pas));
    p.setPen(QColor(kGrille));
    p.drawLine(x0, y, x0 + largeur, y);
    p.setPen(QColor(kOmbre));
    p.drawLine(x0, y + 1, x0 + largeur, y + 1);
  }
  if (c.regle) {  // an upright stroke over the first line, with a flag along each level line
    p.fillRect(x0, y0, 2, hauteur + 1, QColor(83, 83, 57));
    for (int j = 0; j <= c.divV; ++j)
      p.fillRect(x0, y0 + static_cast<int>(std::lround(j * c.pas)), 9, 1, QColor(83, 83, 57));
  }
  const double milieu = y0 + hauteur / 2.0;
  // Another channel's flat line, then the trace over it.
  p.setPen(QColor(kAutre));
  const int yAutre = y0 + static_cast<int>(std::lround(c.divV / 2 * c.pas)) + c.autre;
  p.drawLine(x0, yAutre, x0 + largeur, yAutre);
  if (c.marque) {
    p.setPen(QColor(kTrace));
    p.drawLine(x0, static_cast<int>(milieu) - 3, x0 + largeur, static_cast<int>(milieu) - 3);
  }
  p.setPen(QColor(kTrace));
  const int fin = x0 + static_cast<int>(largeur * c.couverture);
  QPoint avant;
  for (int x = x0; x <= fin; ++x) {
    const double y = milieu - c.decalage -
                     c.amplitude * std::sin(2 * std::numbers::pi * (x - x0) / c.periode + 0.3);
    const QPoint point(x, static_cast<int>(std::lround(y)));
    if (x > x0) p.drawLine(avant, point);
    avant = point;
  }
  return image;
}

class ScreenTraceTest : public ::testing::TestWithParam<CasEcran> {};

TEST_P(ScreenTraceTest, ReadsTheGridAndTheTraceAgainstIt) {
  const CasEcran& c = GetParam();
  const QImage ecran = DessineEcran(c);
  const auto grille = LitGrille(ecran);
  ASSERT_TRUE(grille.valide);
  EXPECT_EQ(grille.colonnes.size(), static_cast<std::size_t>(c.divH + 1));
  EXPECT_EQ(grille.lignes.size(), static_cast<std::size_t>(c.divV + 1));
  EXPECT_NEAR(grille.pxParDivH, c.pas, 0.5);
  EXPECT_NEAR(grille.pxParDivV, c.pas, 0.5);
  EXPECT_NEAR(grille.ligneMilieu, 30 + c.divV * c.pas / 2, 1.0);

  const auto trace = MesureTrace(ecran, grille, kTrace);
  EXPECT_EQ(trace.complete(), c.couverture >= 1.0);
  EXPECT_NEAR(trace.crete, 2 * c.amplitude, 2.0);
  EXPECT_NEAR(trace.milieu, grille.ligneMilieu - c.decalage, 1.5);
  const int montees = static_cast<int>(std::floor(c.divH * c.pas * c.couverture / c.periode));
  EXPECT_GE(trace.montees, montees - 1);
  if (trace.montees >= 2) {
    EXPECT_NEAR(trace.periode, c.periode, 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ecrans, ScreenTraceTest,
    ::testing::Values(CasEcran{"FiveDivisionPeriod", 16, 10, 74.8, 150, 0, 374, 1.0, false},
                      CasEcran{"ShiftedAndSmall", 10, 8, 60, 35, 40, 151, 1.0, false},
                      CasEcran{"LevelMarkOfTheSameColour", 16, 10, 50, 120, 0, 200, 1.0, true},
                      CasEcran{"HalfDrawnFrame", 16, 10, 50, 100, 0, 160, 0.5, false},
                      CasEcran{"AnotherChannelOverTheMiddleLine", 16, 10, 50, 100, 0, 160, 1.0,
                               false, 0},
                      CasEcran{"RulerOverTheFirstLine", 16, 10, 50, 100, 0, 160, 1.0, false, 7, true}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(ScreenTrace, AScreenWithoutTheColourHasNoTrace) {
  const QImage ecran = DessineEcran(CasEcran{"", 12, 8, 50, 100, 0, 160, 1.0, false});
  const auto grille = LitGrille(ecran);
  ASSERT_TRUE(grille.valide);
  const auto trace = MesureTrace(ecran, grille, qRgb(255, 255, 170));
  EXPECT_EQ(trace.colonnes, 0);
  EXPECT_FALSE(trace.complete());
  EXPECT_EQ(testing_support::PixelsDeCouleur(ecran, grille, qRgb(255, 255, 170)), 0);
  EXPECT_GT(testing_support::PixelsDeCouleur(ecran, grille, kTrace), 0);
}

}  // namespace lecture_ecran
