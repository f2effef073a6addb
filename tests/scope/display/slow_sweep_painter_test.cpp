// The slow sweep's envelope form, drawn read by read: one column per pixel the trace enters,
// lighter the longer it is, a single pixel when flat.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/slow_sweep_painter.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

constexpr platform::TColor kRougeEnveloppe = 0x000000FF;

class EnveloppeLente : public testing::Test {
 protected:
  EnveloppeLente() : affichage(ecran, dm), gdi(affichage), dessin(affichage, gdi) {
    testing_support::qtApp();
    ecran.nbDivHO = 10;
    ecran.nbDivVO = 8;
    ecran.clEcranO = 0x00201810;
    ecran.redimensionnementO(240, 200);
  }

  // One channel of n points filling the 10 divisions, sample i = f(i), at sens volts a division.
  void remplit(int n, float sens, const std::function<float(int)>& f) {
    dm = TDonnees{};
    dm.modeGeneral = mgBalayage;
    dm.dtDo = 1e-3 / n;
    dm.balayageDo = 1e-4;
    dm.nbPtsDo = {n, n};
    dm.nbPtsTrame1 = {n, n};
    dm.dureeTotaleDo = 1e-3;
    dm.VM.resize(1);
    PrepareTrames(dm.VM[0], n, n);
    for (int i = 0; i < n; ++i) dm.VM[0].tvA[0][static_cast<std::size_t>(i)] = f(i);
    dm.VM[0].sensVM = sens;
    dm.VM[0].clVMO = kRougeEnveloppe;
    dm.nbVM = 1;
    affichage.etat.CnxActifsBalXY = {0};
    affichage.etat.clsV = {kRougeEnveloppe, 0, 0, 0};
    affichage.preparePDessinO();
    affichage.pdOX.clsDBXY = {0x00808080};  // the centring line apart from the curve's colour
    gdi.dessinEffacementEcran();
    dessin.debutTrame();
    affichage.modeDessinVMO = 0;
  }
  int xPoint(int j) const { return xeOsc(static_cast<float>(j * dm.dtDo), ecran, dm); }
  platform::TColor pixel(int x, int y) const { return platform::FromQColor(gdi.iEcran.pixelColor(x, y)); }
  int compteColonne(int x, platform::TColor c) const {
    int n = 0;
    for (int y = 0; y < gdi.iEcran.height(); ++y) n += pixel(x, y) == c;
    return n;
  }

  TEcranOscillo ecran;
  TDonnees dm;
  TAffichageOscillo affichage;
  TEcranGDI gdi;
  TDessinLent dessin;
};

// A column spans the extremes of its points; its colour is lightened by
// min(80, 40 / zoomO / (hauGO / 2 - 1) x its length) per cent; a flat column is one pixel.
TEST_F(EnveloppeLente, ColonnesEclairciesSelonLeurLongueur) {
  struct Cas {
    const char* nom;
    float amplitude;
    float sens;
  };
  for (const Cas& c : {Cas{"Plate", 0.0f, 1.0f}, Cas{"Courte", 0.5f, 1.0f}, Cas{"Longue", 2.0f, 1.0f},
                       Cas{"AuPlafond", 3.0f, 0.5f}}) {
    SCOPED_TRACE(c.nom);
    remplit(2000, c.sens, [&](int i) { return i % 2 ? c.amplitude : -c.amplitude; });
    dessin.dessineLecture(TLectureLente{1, 1999, true, false});
    const TVoieMesuree& v = dm.VM[0];
    const int y1 = yeOsc(c.amplitude, v, ecran), y2 = yeOsc(-c.amplitude, v, ecran);
    const float K = static_cast<float>(
        ArrondiMin(80.0f, 40.0f / ecran.zoomO / (ecran.hauGO / 2.0f - 1.0f) * static_cast<float>(std::abs(y2 - y1))));
    const platform::TColor cl = EclaircitCouleur(kRougeEnveloppe, K);
    if (c.nom == std::string("AuPlafond")) {
      // Beyond the screen: the column is clipped to the grid, at the brightest lightening.
      EXPECT_EQ(K, 80.0f);
      EXPECT_EQ(pixel(xPoint(1000), yeOsc(0.0f, v, ecran)), cl);
      continue;
    }
    for (int x : {xPoint(400), xPoint(1000), xPoint(1600)}) {
      const int attendu = y1 == y2 ? 1 : std::abs(y2 - y1);
      EXPECT_EQ(compteColonne(x, cl), attendu) << x;
      EXPECT_EQ(pixel(x, std::min(y1, y2) + (y1 == y2 ? 0 : 1)), cl) << x;
    }
  }
}

// A column is drawn only when the trace enters the next pixel column: points two pixels apart
// close none.
TEST_F(EnveloppeLente, UneColonneSeulementQuandXAvanceDUnPixel) {
  for (int n : {2000, 90}) {  // ten points a pixel, then one point every two pixels
    SCOPED_TRACE(n);
    remplit(n, 1.0f, [](int i) { return i % 2 ? 1.0f : -1.0f; });
    dessin.dessineLecture(TLectureLente{1, n - 1, true, false});
    int colonnes = 0;
    for (int x = xPoint(0); x < xPoint(n - 1); ++x) {
      int n1 = 0;
      for (int y = 0; y < gdi.iEcran.height(); ++y) {
        const platform::TColor c = pixel(x, y);
        // The red of the curve, lightened: full red, equal green and blue, not white.
        n1 += (c & 0xFF) == 0xFF && ((c >> 8) & 0xFF) == ((c >> 16) & 0xFF) && ((c >> 8) & 0xFF) < 0xF0;
      }
      colonnes += n1 > 0;
    }
    if (n == 2000)
      EXPECT_GT(colonnes, xPoint(n - 1) - xPoint(0) - 2);
    else
      EXPECT_EQ(colonnes, 0);
  }
}

// Reads whose points stay in one pixel column draw no curve until the trace enters the next; the
// extremes of the column carry over from read to read.
TEST_F(EnveloppeLente, LesExtremesDUneColonneTraversentLesLectures) {
  remplit(2000, 1.0f, [](int i) { return i == 3 ? 2.0f : 0.0f; });
  const int x0 = xPoint(0);
  int j = 1;
  while (xPoint(j) == x0) ++j;  // the first point of the next column
  ASSERT_GT(j, 4);
  dessin.dessineLecture(TLectureLente{1, 2, true, false});
  dessin.dessineLecture(TLectureLente{3, j - 1, false, false});
  EXPECT_EQ(compteColonne(x0, kRougeEnveloppe) + compteColonne(x0, EclaircitCouleur(kRougeEnveloppe, 0)), 0);
  dessin.dessineLecture(TLectureLente{j, j + 1, false, false});
  const TVoieMesuree& v = dm.VM[0];
  const int y1 = yeOsc(2.0f, v, ecran), y2 = yeOsc(0.0f, v, ecran);
  const float K = static_cast<float>(
      ArrondiMin(80.0f, 40.0f / ecran.zoomO / (ecran.hauGO / 2.0f - 1.0f) * static_cast<float>(y2 - y1)));
  EXPECT_EQ(compteColonne(x0, EclaircitCouleur(kRougeEnveloppe, K)), y2 - y1);
}


// A frame left before its end (a setting changed, the sweep started again) leaves its front
// line in the middle of the screen; the next frame takes it away at its start, and the front of
// a frame whose layers were redrawn meanwhile is not erased a second time over the new picture.
TEST_F(EnveloppeLente, LeFrontDUneTrameLaisseeEnRouteDisparaitAuDebutDeLaSuivante) {
  const auto pixelsDuFront = [&](int R) {
    int n = 0;
    for (int x = R - 4; x <= R; ++x)
      for (int k = 0; k <= 4; ++k)
        n += compteColonne(x, AssombritCouleur(affichage.clFront, static_cast<float>(k * 10)));
    return n;
  };
  remplit(2000, 1.0f, [](int) { return 0.0f; });
  dessin.dessineLecture(TLectureLente{1, 999, true, false});
  const int R = xPoint(999) + 5;
  ASSERT_LT(R, xPoint(1999));
  ASSERT_GT(pixelsDuFront(R), ecran.hauGO);  // the front, half-way across the screen
  dessin.debutTrame();
  EXPECT_EQ(pixelsDuFront(R), 0);
  for (int x = R - 4; x <= R; ++x)
    for (int y = 0; y < gdi.iEcran.height(); ++y)
      ASSERT_EQ(gdi.iEcran.pixel(x, y), gdi.bmEcranX.pixel(x, y)) << x << ", " << y;

  // Drawn again half-way; the layers redrawn whole (the curve now runs through the front's place):
  // the next frame's start leaves that picture alone.
  dessin.dessineLecture(TLectureLente{1, 999, true, false});
  dm.trameADess = dm.trame;
  gdi.dessinNormalEcran(false);
  const QImage redessine = gdi.iEcran.copy();
  dessin.debutTrame();
  for (int x = R - 4; x <= R; ++x)
    for (int y = 0; y < gdi.iEcran.height(); ++y)
      ASSERT_EQ(gdi.iEcran.pixel(x, y), redessine.pixel(x, y)) << x << ", " << y;
}

}  // namespace
