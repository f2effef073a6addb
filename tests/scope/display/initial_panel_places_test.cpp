// Where the cursors' two read-out panels first show on the Bode screen: inside the gain diagram's
// plotting area, clear of its title and axis numbers, and never one over the other, whatever the
// screen's width.
#include <gtest/gtest.h>

#include <QRect>

#include "scope/acquisition/measurement_record.h"
#include "scope/display/floating_panels.h"
#include "scope/screen/scope_screen.h"
#include "tests/support/qt_printers.h"

#include <sstream>
#include <string>

namespace {

std::string TexteRect(const QRect& r) {
  std::ostringstream os;
  os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return os.str();
}

struct CasPlacesPanneaux {
  const char* nom;
  int largeurEcran;  // pixels
  bool phase, nyquist, black;
};

void PrintTo(const CasPlacesPanneaux& c, std::ostream* os) { *os << c.nom; }

class PlacesInitialesPanneaux : public ::testing::TestWithParam<CasPlacesPanneaux> {};

// Panels of the read-out size at 100 % (240 x 95 pixels), on gain diagrams wider than two of them
// side by side and narrower (where the first one goes below the second rather than to its left,
// over the axis numbers).
TEST_P(PlacesInitialesPanneaux, TheTwoPanelsNeverOnOneAnother) {
  const CasPlacesPanneaux& c = GetParam();
  constexpr int kLargeur = 240, kHauteur = 95;
  TEcranOscillo e;
  e.nbDivHO = 10;
  e.codivE = 1;
  e.setModeGeneralE(mgBode);
  e.modeGainE = true;
  e.modePhaseE = c.phase;
  e.modeNyquistE = c.nyquist;
  e.modeBlackE = c.black;
  e.redimensionnementOBode(c.largeurEcran);
  TDonnees dm;
  dm.modeGeneral = mgBode;
  const QRect ecran(e.posXO, e.posYO, e.larTO, e.hauTO);
  // The gain diagram's plotting area, inside its margins: its title and axis numbers lie outside.
  const QRect trace(QPoint(e.posXO + e.xeBodeGainPhaseZ1 + e.mGauBodeGain, e.posYO + e.yeBodeGain1 + e.mSupBodeGain),
                    QPoint(e.posXO + e.xeBodeGainPhaseZ2 - e.mDroBodeGain, e.posYO + e.yeBodeGain2 - e.mInfBodeGain));
  const QRect premier(PositionInitialePanneau(e, dm, 0, kLargeur, kHauteur), QSize(kLargeur, kHauteur));
  const QRect second(PositionInitialePanneau(e, dm, 1, kLargeur, kHauteur), QSize(kLargeur, kHauteur));
  EXPECT_FALSE(premier.intersects(second)) << TexteRect(premier) << " and " << TexteRect(second);
  for (const QRect& p : {premier, second}) {
    EXPECT_TRUE(ecran.contains(p)) << TexteRect(p) << " out of " << TexteRect(ecran);
    EXPECT_TRUE(trace.contains(p)) << TexteRect(p) << " over the texts beside " << TexteRect(trace);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bode, PlacesInitialesPanneaux,
    ::testing::Values(CasPlacesPanneaux{"GainAlone900", 900, false, false, false},
                      CasPlacesPanneaux{"GainAlone560", 560, false, false, false},
                      CasPlacesPanneaux{"GainAndPhase560", 560, true, false, false},
                      CasPlacesPanneaux{"GainNyquistBlack900", 900, false, true, true},
                      CasPlacesPanneaux{"GainNyquistBlack700", 700, false, true, true}),
    [](const ::testing::TestParamInfo<CasPlacesPanneaux>& info) { return std::string(info.param.nom); });

// Panels too large for any corner of the diagrams to hold both: the first at the top left of the
// screen's plotting area, the second at its top right, never on the first.
TEST(PlacesInitialesPanneauxTropGrands, TheSecondGoesToTheOtherCorner) {
  TEcranOscillo e;
  e.nbDivHO = 10;
  e.codivE = 1;
  e.setModeGeneralE(mgBode);
  e.modeGainE = true;
  e.redimensionnementOBode(560);
  const int largeur = e.larGO * 3 / 5, hauteur = e.hauGO * 3 / 5;
  TDonnees dm;
  dm.modeGeneral = mgBode;
  const QRect premier(PositionInitialePanneau(e, dm, 0, largeur, hauteur), QSize(largeur, hauteur));
  const QRect second(PositionInitialePanneau(e, dm, 1, largeur, hauteur), QSize(largeur, hauteur));
  EXPECT_NE(premier.topLeft(), second.topLeft()) << TexteRect(premier);
  EXPECT_EQ(premier.left(), e.posXO + e.mGauO) << TexteRect(premier);
  EXPECT_EQ(second.right() + 1, e.posXO + e.mGauO + e.larGO - 2) << TexteRect(second);
  EXPECT_LT(second.top(), premier.top()) << TexteRect(premier) << " and " << TexteRect(second);
}

}  // namespace
