// The scope window's front panel as the window system reaches it: the right press on the
// screen opens the screen's menu at the screen position of the pointer, the menu's items, the
// control bar's configuration blocks the front panel, and the program's quit reaches the
// acquisition.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "foundation/catalogue.h"
#include "scope/acquisition/window_screen_refresh.h"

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
    return f;
  }
  static void BoutonDroit(QWidget* controle, QEvent::Type type, const QPoint& client) {
    QMouseEvent ev(type, QPointF(client), controle->mapToGlobal(QPointF(client)), Qt::RightButton,
                   type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(controle, &ev);
  }
  static void AppuieDroit(QWidget* controle, const QPoint& client) {
    BoutonDroit(controle, QEvent::MouseButtonPress, client);
  }
  bool configuration = false;
};

TEST_F(RequetesFenetre, LeBoutonDroitOuvreLeMenuALaPositionEcranDuPointeur) {
  TFicheOscillo_QL7_001& f = Prepare();
  ASSERT_NE(f.PPPMEcran, nullptr);
  QMenu& menu = *f.PPPMEcran;
  const QPoint client(12, 9);
  // The release alone opens nothing: the press does.
  for (QWidget* controle : {static_cast<QWidget*>(f.iEcran), static_cast<QWidget*>(f.ficheEcran)}) {
    SCOPED_TRACE(controle->objectName().toStdString());
    controle->show();
    const QPoint ecran = controle->mapToGlobal(client);
    ASSERT_NE(ecran, client) << "the screen must not sit at the screen's origin";
    BoutonDroit(controle, QEvent::MouseButtonRelease, client);
    EXPECT_FALSE(menu.isVisible());
    AppuieDroit(controle, client);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), ecran);
    EXPECT_EQ(PositionMenuEcran(controle, client), ecran);
    // The release that follows the press leaves it open.
    BoutonDroit(controle, QEvent::MouseButtonRelease, client);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
  }
  f.ficheEcran->hide();
  const QPoint ecran = f.iEcran->mapToGlobal(client);
  // Asked for during a frame: the loop opens it after leaving, at the same screen position.
  f.acquisitionX->moteur.protocole.MPPopupX = client.x();
  f.acquisitionX->moteur.protocole.MPPopupY = client.y();
  f.acquisitionX->appliqueCode(TCodeSortie::MenuEcran, TBoucle::BalayagePermanent);
  ASSERT_TRUE(menu.isVisible());
  EXPECT_EQ(menu.pos(), ecran);
}

TEST_F(RequetesFenetre, PendantUneConfigurationDeLaBarreLeTableauAvantNeFaitRien) {
  TFicheOscillo_QL7_001& f = Prepare();
  QMenu& menu = *f.PPPMEcran;
  configuration = true;
  AppuieDroit(f.iEcran, QPoint(5, 5));
  EXPECT_FALSE(menu.isVisible());
  const int mode = f.DM1.modeGeneral;
  f.SBXY->setDown(true);
  f.Changements(f.SBXY);
  EXPECT_EQ(f.DM1.modeGeneral, mode);
  configuration = false;
  f.Changements(f.SBXY);
  EXPECT_EQ(f.DM1.modeGeneral, 1);
  AppuieDroit(f.iEcran, QPoint(5, 5));
  EXPECT_TRUE(menu.isVisible());
  menu.hide();
  // Nor do the menu's commands.
  configuration = true;
  const bool visibles = f.curseursVisibles;
  f.MICCurseurs->trigger();
  EXPECT_EQ(f.curseursVisibles, visibles);
}

// The screen's menu holds its five commands in their order, named after their fields; the
// cursor command acts as the cursor button (its own text following), the control-panel command
// brings the bar forward, help opens its topic, the full-screen command acts as the bar's
// full-screen button; the display-options command opens the bar's options on their display
// page, the full-screen command's text set back to "Mode plein écran" first. Neither changes
// the scope's settings.
TEST_F(RequetesFenetre, LeMenuDeLEcranEtSesCommandes) {
  InitialiseTextesUI();
  int barreMontree = 0, bascules = 0, optionsAffichage = 0;
  QString textePleinEcranAuxOptions;
  std::vector<int> sujets;
  TLienBarreOscillo l = Lien();
  l.montreBarre = [&] { ++barreMontree; };
  l.basculePleinEcran = [&] { ++bascules; };
  l.FichierAideCHM = QStringLiteral("aide.chm");
  l.ouvreAide = [&](const QString&, int sujet) { sujets.push_back(sujet); };
  if (unite == nullptr) CreeQL7();
  fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, l);
  TFicheOscillo_QL7_001& f = *fenetre;
  f.ModePermanent = false;
  f.SBModePermanent->setDown(false);
  ASSERT_NE(f.PPPMEcran, nullptr);
  EXPECT_EQ(f.PPPMEcran->objectName(), QStringLiteral("PPPMEcran"));
  const std::vector<std::pair<QString, QString>> attendus = {
      {QStringLiteral("MICPanneauControle"), TextesUI[646]},
      {QStringLiteral("MICModePleinEcran"), TextesUI[33]},
      {QStringLiteral("MICCurseurs"), TextesUI[f.curseursVisibles ? 144 : 145]},
      {QStringLiteral("MICOptionsEcran"), TextesUI[645]},
      {QStringLiteral("MICAide"), TextesUI[280]}};
  const QList<QAction*> items = f.PPPMEcran->actions();
  ASSERT_EQ(static_cast<std::size_t>(items.size()), attendus.size());
  for (std::size_t i = 0; i < attendus.size(); ++i) {
    EXPECT_EQ(items[static_cast<qsizetype>(i)]->objectName(), attendus[i].first);
    EXPECT_EQ(items[static_cast<qsizetype>(i)]->text(), attendus[i].second);
    EXPECT_FALSE(attendus[i].second.isEmpty());
  }
  EXPECT_EQ(TextesUI[646], QStringLiteral("Panneau de contrôle"));
  EXPECT_EQ(TextesUI[145], QStringLiteral("Activer les curseurs de mesure"));
  // The cursor command, twice: shown, then hidden again, as the button says.
  const bool avant = f.curseursVisibles;
  for (const bool attendu : {!avant, avant}) {
    f.MICCurseurs->trigger();
    EXPECT_EQ(f.curseursVisibles, attendu);
    EXPECT_EQ(f.SBCurseurs->Down(), attendu);
    EXPECT_EQ(f.MICCurseurs->text(), TextesUI[attendu ? 144 : 145]);
  }
  l.optionsAffichage = nullptr;
  f.lien.optionsAffichage = [&] {
    ++optionsAffichage;
    textePleinEcranAuxOptions = f.MICModePleinEcran->text();
  };
  f.MICPanneauControle->trigger();
  EXPECT_EQ(barreMontree, 1);
  f.MICAide->setEnabled(true);
  f.MICAide->trigger();
  EXPECT_EQ(sujets, std::vector<int>{36});
  TReglagesO reglages;
  f.memoriseUnReglageO(reglages);
  for (QAction* a : {f.MICModePleinEcran, f.MICOptionsEcran}) {
    EXPECT_TRUE(a->isEnabled());
    // In full screen the full-screen command reads "leave the full screen".
    f.MICModePleinEcran->setText(TextesUI[32]);
    a->trigger();
  }
  TReglagesO apres;
  f.memoriseUnReglageO(apres);
  EXPECT_EQ(apres, reglages);
  EXPECT_EQ(barreMontree, 1);
  EXPECT_EQ(sujets.size(), 1u);
  EXPECT_EQ(bascules, 1);
  EXPECT_EQ(optionsAffichage, 1);
  EXPECT_EQ(textePleinEcranAuxOptions, TextesUI[33]);
}

// The front panel knows the control bar's OpenGL option: with it, the trigger channel's buttons
// show the marks again on the OpenGL screen before erasing it, as the OpenGL frame needs; with
// GDI the erase redraw alone shows them.
TEST_F(RequetesFenetre, LesEtapesOpenGLDuTableauAvantSuiventLOptionDeLaBarre) {
  struct Cas {
    bool modeGL;
    std::vector<std::string> rendus;
  };
  for (const Cas& c : {Cas{true, {"dessineGL", "EffaceEcranGL"}}, Cas{false, {}}}) {
    SCOPED_TRACE(c.modeGL);
    barre.registre.modeGL = c.modeGL;
    TFicheOscillo_QL7_001& f = Prepare();
    ASSERT_NE(f.rafraichissementO, nullptr);
    EXPECT_EQ(f.acquisitionX->modeGL(), c.modeGL);
    std::vector<std::string> rendus;
    f.rafraichissementO->ecranGDI.gl.dessineGL = [&] { rendus.emplace_back("dessineGL"); };
    f.rafraichissementO->ecranGDI.gl.EffaceEcranGL = [&](int) { rendus.emplace_back("EffaceEcranGL"); };
    f.DM1.modeGeneral = mgBalayage;
    ASSERT_NE(f.SBVoiesSynchro[1], nullptr);
    f.SBVoiesSynchro[1]->setDown(true);
    f.Changements(f.SBVoiesSynchro[1]);
    EXPECT_EQ(rendus, c.rendus);
    fenetre.reset();
  }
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
