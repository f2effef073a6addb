// The scope window's front panel as the window system reaches it: the right button on the
// screen opens the screen's menu at the screen position of the pointer, the control bar's
// configuration blocks the front panel, and the program's quit reaches the acquisition.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_event_watch.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

class RequetesFenetre : public testing_support::FenetreOscilloTest {
 protected:
  TFicheOscillo_QL7_001& Prepare() {
    TLienBarreOscillo l = Lien();
    l.configurationEnCours = [this] { return configuration; };
    if (unite == nullptr) CreeQL7();
    fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, l);
    TFicheOscillo_QL7_001& f = *fenetre;
    f.move(40, 30);
    // Stopped: the front panel acts at once (the window starts in continuous mode).
    f.ModePermanent = false;
    f.SBModePermanent->setDown(false);
    menuEcran = std::make_unique<QMenu>();
    menuEcran->addAction(QStringLiteral("Curseurs"));
    f.acquisitionX->PPPMEcran = menuEcran.get();
    return f;
  }
  static void RelacheDroit(QWidget* controle, const QPoint& client) {
    QMouseEvent ev(QEvent::MouseButtonRelease, QPointF(client), controle->mapToGlobal(QPointF(client)),
                   Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(controle, &ev);
  }
  void TearDown() override {
    if (fenetre) fenetre->acquisitionX->PPPMEcran = nullptr;
    menuEcran.reset();
    FenetreOscilloTest::TearDown();
  }
  bool configuration = false;
  std::unique_ptr<QMenu> menuEcran;
};

TEST_F(RequetesFenetre, LeBoutonDroitOuvreLeMenuALaPositionEcranDuPointeur) {
  TFicheOscillo_QL7_001& f = Prepare();
  QMenu& menu = *menuEcran;
  const QPoint client(12, 9);
  const QPoint ecran = f.iEcran->mapToGlobal(client);
  ASSERT_NE(ecran, client) << "the screen image must not sit at the screen's origin";
  RelacheDroit(f.iEcran, client);
  ASSERT_TRUE(menu.isVisible());
  EXPECT_EQ(menu.pos(), ecran);
  EXPECT_EQ(PositionMenuEcran(f.iEcran, client), ecran);
  menu.hide();
  // Asked for during a frame: the loop opens it after leaving, at the same screen position.
  f.acquisitionX->moteur.protocole.MPPopupX = client.x();
  f.acquisitionX->moteur.protocole.MPPopupY = client.y();
  f.acquisitionX->appliqueCode(40, TBoucle::BalayagePermanent);
  ASSERT_TRUE(menu.isVisible());
  EXPECT_EQ(menu.pos(), ecran);
}

TEST_F(RequetesFenetre, PendantUneConfigurationDeLaBarreLeTableauAvantNeFaitRien) {
  TFicheOscillo_QL7_001& f = Prepare();
  QMenu& menu = *menuEcran;
  configuration = true;
  RelacheDroit(f.iEcran, QPoint(5, 5));
  EXPECT_FALSE(menu.isVisible());
  const int mode = f.DM1.modeGeneral;
  f.SBXY->setDown(true);
  f.Changements(f.SBXY);
  EXPECT_EQ(f.DM1.modeGeneral, mode);
  configuration = false;
  f.Changements(f.SBXY);
  EXPECT_EQ(f.DM1.modeGeneral, 1);
  RelacheDroit(f.iEcran, QPoint(5, 5));
  EXPECT_TRUE(menu.isVisible());
}

// The impedance panel's reference resistor and the Bode panel's erase choice go through the
// front panel's handler when idle; during a sweep they wait.
TEST_F(RequetesFenetre, LesPanneauxDAnalyseSontServisParLaFenetre) {
  TFicheOscillo_QL7_001& f = Prepare();
  ASSERT_NE(f.SBZChxResA[2], nullptr);
  f.SBZChxResA[2]->setDown(true);
  f.Changements(f.SBZChxResA[2]);
  EXPECT_FLOAT_EQ(f.RModeZ, 50.0f * 10.0f);
  EXPECT_EQ(f.EditZResA->text(), f.sRModeZ);
  EXPECT_EQ(f.LZResUnite->x(), f.EditZResA->x() + f.EditZResA->width());
  f.SBBodeEffToutesAcq->setDown(true);
  f.Changements(f.SBBodeEffToutesAcq);
  EXPECT_EQ(f.EffacementAcqsBode, 0);
  // An acquisition under way: continuous mode on and its loop entered.
  f.ModePermanent = f.acquisitionX->moteur.ModePermanent = true;
  f.acquisitionX->moteur.aec = f.aec = true;
  f.SBZChxResMult[3]->setDown(true);
  f.Changements(f.SBZChxResMult[3]);
  EXPECT_FLOAT_EQ(f.RModeZ, 500.0f);
  f.acquisitionX->moteur.aec = f.aec = false;
  f.ModePermanent = f.acquisitionX->moteur.ModePermanent = false;
}

// The watch reports the application's quit, and nothing else.
TEST(VeilleFermetureProgramme, SignaleLeQuitDeLApplicationSeulement) {
  testing_support::qtApp();
  int fermetures = 0;
  TVeilleFermetureProgramme veille([&] { ++fermetures; });
  QEvent quit(QEvent::Quit);
  QEvent autre(QEvent::Timer);
  QObject objet;
  veille.eventFilter(QCoreApplication::instance(), &autre);
  veille.eventFilter(&objet, &quit);
  EXPECT_EQ(fermetures, 0);
  veille.eventFilter(QCoreApplication::instance(), &quit);
  EXPECT_EQ(fermetures, 1);
}

}  // namespace
