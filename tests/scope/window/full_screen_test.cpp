// The scope screen spread over the whole computer screen on the classic (GDI) screen, and back:
// the screen host becomes a window of the screen's size holding the screen image, the read-out
// panels take the scaled size and keep their place relative to the drawing area, the control
// bar's button offers the way back; a request made while a frame is recorded waits for the
// loop.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/cursors/screen_host.h"
#include "scope/window/bode_z_window_analysis.h"
#include "scope/window/full_screen.h"
#include "scope/window/read_out_panel.h"
#include "scope/window/scope_window.h"
#include "tests/scope/window/shared_window_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace plein_ecran {

// A window laid out small enough for the test screen to be larger than its screen area, shown,
// with the cursors and their panels shown; the bar's hints recorded.
class PleinEcranGDI : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiseTextesUI();
    f().reglages.optionTailleOscilloscopeXX = 60;
    f().PanelTitreOscilloX->resize(f().PanelTitreOscilloX->width(), 26);
    f().DimensionnementGeneral(true);
    f().show();
    f().setCurseursVisibles(true, false);
    f().lien.hintPleinEcran = [this](const QString& h) { hints.push_back(h); };
  }
  TFicheOscillo_QL7_001& f() { return *w_.fenetre; }
  static QString Hint(int numero) {
    QString t = TextesUI[numero];
    return t.replace(QStringLiteral("%0:s"), QStringLiteral("\r\n"));
  }
  testing_support::FenetreQL7Simulee w_{false};
  std::vector<QString> hints;
};

// Where a panel goes, by the stated rule: its offset from the drawing area's old corner scaled
// by co (truncated), from the new corner, at least the new corner, at most where it fits.
int Place(int ancienne, int ancienDebut, double co, int debut, int fin, int taille) {
  const int p = static_cast<int>(std::trunc((ancienne - ancienDebut) * co)) + debut;
  return std::min(fin - taille, std::max(p, debut));
}

TEST_F(PleinEcranGDI, TheScreenCoversTheComputerScreenWithThePanelsScaledInPlaceAndComesBack) {
  TEcranOscillo& e = *f().EcranO;
  TFichePanneau& px = *f().FichePanneauX;
  TFichePanneau& py = *f().FichePanneauY;
  const QRect ecranOrdinateur = f().screen()->geometry();
  const QRect docke = f().iEcran->geometry();
  const int hiN = f().hiN_;
  const int larDocke = f().larPannUt, hauDocke = f().hauPannUt;
  ASSERT_GT(hiN, 0);
  ASSERT_LT(docke.height(), ecranOrdinateur.height()) << "the test wants a screen larger than the docked one";
  // X panel inside the grid; Y panel against the right edge of the drawing area.
  const int x1 = e.x1eO_, y1 = e.y1eO_;
  px.move(x1 + 30, y1 + 20);
  py.move(e.x2eO_ - f().larPannUt - 1, y1 + 40);
  const QPoint avantX = px.pos(), avantY = py.pos();

  f().changeModePE(true);
  EXPECT_TRUE(f().modePE);
  EXPECT_FALSE(f().passagePEEncours);
  TFicheEcran& hote = *f().ficheEcran;
  EXPECT_TRUE(hote.isWindow());
  EXPECT_TRUE(hote.isVisible());
  EXPECT_FALSE(f().isVisible());
  EXPECT_EQ(hote.geometry(), ecranOrdinateur);
  EXPECT_EQ(f().iEcran->parentWidget(), &hote);
  EXPECT_EQ(f().iEcran->geometry(), hote.rect());
  EXPECT_EQ(e.larTO, hote.width());
  EXPECT_EQ(e.hauTO, hote.height());
  // The scale is the screen image's height to the docked one's; the panels measure
  // trunc(scale x factor x 240) by trunc(scale x factor x 95).
  const float co = static_cast<float>(f().iEcran->height()) / static_cast<float>(hiN);
  EXPECT_FLOAT_EQ(f().CoPE, co);
  EXPECT_GT(f().CoPE, 1);
  const int lar = static_cast<int>(std::trunc(co * f().coDimH * 240));
  const int hau = static_cast<int>(std::trunc(co * f().coDimV * 95));
  EXPECT_EQ(f().larPannUt, lar);
  EXPECT_EQ(f().hauPannUt, hau);
  EXPECT_EQ(f().larPannPE, lar);
  EXPECT_EQ(f().hauPannPE, hau);
  EXPECT_EQ(f().bmCachePanneau.size(), QSize(lar, hau));
  for (TFichePanneau* p : {&px, &py}) {
    SCOPED_TRACE(p->numPanneau);
    EXPECT_EQ(p->parentWidget(), &hote);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->size(), QSize(lar, hau));
    EXPECT_EQ(p->iPanneau->Picture.size(), QSize(lar, hau));
    EXPECT_LE(p->x() + p->width(), e.x2eO_);
    EXPECT_TRUE(f().iEcran->geometry().contains(p->geometry()));
  }
  EXPECT_EQ(px.pos(), QPoint(Place(avantX.x(), x1, co, e.x1eO_, e.x2eO_, lar),
                             Place(avantX.y(), y1, co, e.y1eO_, e.y2eO_, hau)));
  EXPECT_EQ(py.pos(), QPoint(Place(avantY.x(), x1, co, e.x1eO_, e.x2eO_, lar),
                             Place(avantY.y(), y1, co, e.y1eO_, e.y2eO_, hau)));
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints.back(), Hint(19));
  // In full screen a drag stops at the edge of the full-screen image.
  const QPoint pleinX = px.pos(), pleinY = py.pos();
  px.FormMouseDown(5, 5);
  px.FormMouseMove(5 + 5000, 5);
  px.FormMouseUp();
  EXPECT_EQ(px.x(), f().iEcran->width() - lar);
  px.move(pleinX);

  const int px1 = e.x1eO_, py1 = e.y1eO_;
  f().changeModePE(false);
  EXPECT_FALSE(f().modePE);
  EXPECT_FALSE(f().passagePEEncours);
  EXPECT_FLOAT_EQ(f().CoPE, 1);
  EXPECT_FALSE(hote.isWindow());
  EXPECT_EQ(hote.parentWidget(), f().pEcran2);
  EXPECT_FALSE(hote.isVisible());
  EXPECT_TRUE(f().isVisible());
  EXPECT_EQ(f().iEcran->parentWidget(), f().pEcran2);
  EXPECT_EQ(f().iEcran->geometry(), docke);
  EXPECT_TRUE(f().iEcran->isVisible());
  // 240 x 95 layout units, as the layout sized them before.
  EXPECT_EQ(f().larPannUt, larDocke);
  EXPECT_EQ(f().hauPannUt, hauDocke);
  EXPECT_NEAR(f().larPannUt, f().coDimH * 240, 1);
  EXPECT_NEAR(f().hauPannUt, f().coDimV * 95, 1);
  for (TFichePanneau* p : {&px, &py}) {
    EXPECT_EQ(p->parentWidget(), f().pEcran2);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->size(), QSize(f().larPannUt, f().hauPannUt));
  }
  // Back by the inverse scale: where they were, less what truncation takes.
  const double inverse = 1.0 / co;
  EXPECT_EQ(px.pos(), QPoint(Place(pleinX.x(), px1, inverse, e.x1eO_, e.x2eO_, f().larPannUt),
                             Place(pleinX.y(), py1, inverse, e.y1eO_, e.y2eO_, f().hauPannUt)));
  EXPECT_LE(std::abs(px.x() - avantX.x()) + std::abs(px.y() - avantX.y()), 2);
  EXPECT_EQ(py.pos(), QPoint(Place(pleinY.x(), px1, inverse, e.x1eO_, e.x2eO_, f().larPannUt),
                             Place(pleinY.y(), py1, inverse, e.y1eO_, e.y2eO_, f().hauPannUt)));
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints.back(), Hint(18));
}

// In the Bode mode the information text of a sweep is placed again for the screen's new
// layout, to full screen and back: beside its front, under the top of the upper diagram.
TEST_F(PleinEcranGDI, TheSweepInformationFollowsTheScreenToFullScreenAndBack) {
  f().setModeGeneral(mgBode, false);
  auto* analyse = dynamic_cast<TAnalyseBodeZFenetre*>(f().analyseBodeZ.get());
  ASSERT_NE(analyse, nullptr);
  analyse->setModesBode(true, true, false, false);
  analyse_bodez::TInfoAcqBodeZ& info = analyse->hote.info;
  info.sInfoAcqBodeZ = QStringLiteral("3 / 40");
  info.bascule = false;
  for (bool pleinEcran : {true, false}) {
    info.xeFrontAcqBodeZ = f().EcranO->xeBodeGainPhaseZ1 + 10;
    info.xeInfoAcqBodeZ = info.yeInfoAcqBodeZ = -1;
    f().changeModePE(pleinEcran);
    const TEcranOscillo& e = *f().EcranO;
    EXPECT_EQ(info.xeInfoAcqBodeZ, info.xeFrontAcqBodeZ + 20) << pleinEcran;
    EXPECT_EQ(info.yeInfoAcqBodeZ, e.yeBodeGain1 + e.mSupBodeGain + 3) << pleinEcran;
  }
  f().setModeGeneral(mgBalayage, false);
}

// The full-screen window's title, which the window lists show, in the language in use: the
// French one at start, the English one once the English file is read.
TEST_F(PleinEcranGDI, TheFullScreenWindowIsTitledInTheLanguageInUse) {
  struct Cas {
    const char* langue;
    QString titre;
  };
  for (const Cas& c : {Cas{"FRA", QStringLiteral("Ecran")}, Cas{"ENG", QStringLiteral("Screen")}}) {
    SCOPED_TRACE(c.langue);
    if (QString::fromLatin1(c.langue) == QStringLiteral("ENG"))
      ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")), LangueChargee);
    f().changeModePE(true);
    EXPECT_TRUE(f().ficheEcran->isWindow());
    EXPECT_EQ(f().ficheEcran->windowTitle(), c.titre);
    f().changeModePE(false);
  }
  InitialiseTextesUI();
}

TEST_F(PleinEcranGDI, TheSwitchInProgressFlagIsResetEvenWhenTheSwitchFails) {
  bool pendant = false;
  f().lien.hintPleinEcran = [&](const QString&) {
    pendant = f().passagePEEncours;
    throw std::runtime_error("bar gone");
  };
  EXPECT_THROW(f().changeModePE(true), std::runtime_error);
  EXPECT_TRUE(pendant);
  EXPECT_FALSE(f().passagePEEncours);
  // Closed while in full screen: the teardown takes the screen image back first.
}

// The bar's button: at once when no frame is being recorded; during a fast sweep's frame the
// request waits for the end of the frame (its flag), and the loop then switches; in the
// spectrum, leaving full screen while it acquires goes through the loop's exit code.
TEST_F(PleinEcranGDI, TheBarsButtonSwitchesAtOnceOrThroughTheLoop) {
  ASSERT_NE(f().acquisitionX, nullptr);
  TMoteurAcquisition& m = f().acquisitionX->moteur;
  TProtocoleSortie& p = m.protocole;
  // The bar's buttons around the switch: the mosaic out of reach in full screen, the scope's
  // show button pressed, its hide button disabled while a request waits for the loop; the
  // screen menu's item offers the way back.
  bool mosaique = true, cacher = true;
  int voirEnfonce = 0;
  f().lien.activeMosaique = [&](bool a) { mosaique = a; };
  f().lien.activeCacherOscillo = [&](bool a) { cacher = a; };
  f().lien.enfonceVoirOscillo = [&] { ++voirEnfonce; };
  f().SBpleinEcranClick(true);
  EXPECT_TRUE(f().modePE);
  EXPECT_FALSE(mosaique);
  EXPECT_TRUE(cacher);
  EXPECT_EQ(voirEnfonce, 1);
  EXPECT_EQ(f().MICModePleinEcran->text(), TextesUI[32]);
  f().SBpleinEcranClick(false);
  EXPECT_FALSE(f().modePE);
  EXPECT_TRUE(mosaique);
  EXPECT_EQ(f().MICModePleinEcran->text(), TextesUI[33]);

  f().DM1.modeGeneral = mgBalayage;
  m.aec = true;
  m.modeBalayage = 1;
  f().QL7->attenteDeclenchement = false;
  f().SBpleinEcranClick(true);
  EXPECT_FALSE(f().modePE);
  EXPECT_FALSE(cacher);
  EXPECT_FALSE(mosaique);
  EXPECT_EQ(voirEnfonce, 2);
  EXPECT_TRUE(p.Drapeau(TDrapeauEFDT::changePE));
  EXPECT_TRUE(p.MPpe);
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::Aucun);
  f().acquisitionX->appliqueDrapeau(TDrapeauEFDT::changePE, TBoucle::BalayagePermanent);
  EXPECT_TRUE(f().modePE);
  EXPECT_TRUE(m.modePE);
  p.RAZDrapeauxEFDT();

  // The spectrum acquiring: the way back is the loop's exit code PleinEcran.
  f().DM1.modeGeneral = mgSpectre;
  m.ModePermanent = true;
  f().SBpleinEcranClick(false);
  EXPECT_TRUE(f().modePE);
  EXPECT_TRUE(cacher);
  EXPECT_TRUE(mosaique);
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::PleinEcran);
  EXPECT_TRUE(p.sortieBoucleX);
  EXPECT_FALSE(p.MPpe);
  f().DM1.modeGeneral = mgBalayage;  // the loop serves the code in whatever mode
  f().acquisitionX->appliqueCode(TCodeSortie::PleinEcran, TBoucle::SpectrePermanent);
  EXPECT_FALSE(f().modePE);
  p.EffaceCodes();
  p.sortieBoucleX = false;
  m.ModePermanent = false;
  m.aec = false;
}

}  // namespace plein_ecran
