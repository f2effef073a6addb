// The control bar: its values in the settings store, its unit buttons and the change of unit.
#include "shell/control_bar.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/language_choice.h"
#include "foundation/language_file.h"
#include "platform/widget_inventory.h"
#include "shell/bar_button.h"
#include "shell/message_window.h"
#include "shell/title_window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_printers.h"

namespace {

using shell_testing::DesQuePossible;
using testing_support::JournalCodeQ;

class BarRegistryTest : public ::testing::Test {
 protected:
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("s.ini"))};
  void Ecrit(const QString& cle, const QString& nom, int valeur) {
    ASSERT_TRUE(reglages.openKey(cle, true));
    reglages.writeInteger(nom, valeur);
    reglages.closeKey();
  }
};

TEST_F(BarRegistryTest, MissingKeysGiveTheDefaults) {
  TOptionsRegistreBarre o;
  o.modeGL = true;
  o.LitVersion(reglages);
  o.Lecture(reglages);
  EXPECT_FALSE(o.versionsIdentiques);
  EXPECT_EQ(o.idxJeuClBarre, 0);
  EXPECT_FALSE(o.modeGL);
  EXPECT_TRUE(o.OptionConseils);
  EXPECT_TRUE(o.optionTips);
  EXPECT_EQ(o.style, 0);
  EXPECT_FALSE(o.StyleOGLteste);
  EXPECT_TRUE(o.OptionChoixDeCentrale);
  EXPECT_FALSE(reglages.keyExists(kCleProgramme));  // only opened, never created
}

TEST_F(BarRegistryTest, ValuesAreClampedAndTheFirstStartTurnsToOpenGL) {
  Ecrit(kCleOscilloscope, QStringLiteral("Jeu de couleurs"), 20);
  Ecrit(kCleProgramme, QStringLiteral("Style"), -2);
  TOptionsRegistreBarre o;
  o.Lecture(reglages);
  EXPECT_EQ(o.idxJeuClBarre, 12);
  // No "StyleOGLTeste" yet: the style 0 becomes 3 and OpenGL drawing is on.
  EXPECT_EQ(o.style, 3);
  EXPECT_TRUE(o.modeGL);
  EXPECT_TRUE(o.StyleOGLteste);

  ASSERT_TRUE(reglages.openKey(kCleProgramme, true));
  reglages.writeBool(QStringLiteral("styleogltESTE"), true);  // names compared without case
  reglages.writeInteger(QStringLiteral("Style"), 9);
  reglages.closeKey();
  TOptionsRegistreBarre encore;
  encore.Lecture(reglages);
  EXPECT_EQ(encore.style, 3);
  EXPECT_FALSE(encore.modeGL);
}

TEST_F(BarRegistryTest, WrittenValuesReadBackWithTheVersion) {
  TOptionsRegistreBarre o;
  o.style = 2;
  o.optionTips = false;
  o.optionSaisieManuelle = true;
  o.StyleOGLteste = true;
  o.modeGL = true;
  o.Ecriture(reglages);
  Ecrit(kCleOscilloscope, QStringLiteral("Jeu de couleurs"), 5);
  TOptionsRegistreBarre relu;
  relu.LitVersion(reglages);
  relu.Lecture(reglages);
  EXPECT_TRUE(relu.versionsIdentiques);
  EXPECT_EQ(relu.style, 2);
  EXPECT_FALSE(relu.optionTips);
  EXPECT_TRUE(relu.optionSaisieManuelle);
  EXPECT_TRUE(relu.modeGL);
  EXPECT_EQ(relu.idxJeuClBarre, 5);
}

class ControlBarTest : public ::testing::Test {
 protected:
  shell_testing::EtatShellGuard etat;
  testing_support::FakeTimeGuard temps;
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("s.ini"))};
  shell_testing::FabriqueFactice fabrique;
  shell_testing::FenetresEnregistrees fenetres;
  TFicheMessageNonConnexion message;

  void SetUp() override {
    Programme().DossierProgramme = dossier.path();
    Programme().TitreVersion = QStringLiteral("Pelmorax - Version 1");
    Programme().FicheMessageNonConnexion = &message;
  }
  std::unique_ptr<TPelmorax> Barre() {
    auto barre = std::make_unique<TPelmorax>(TContexteBarre{
        reglages, fabrique, {dossier.filePath(QStringLiteral("a")), dossier.filePath(QStringLiteral("b"))}, fenetres,
        QString(), nullptr});
    barre->initialiseCentrale();
    barre->prepareFichesPourCentrales();
    return barre;
  }
};

TEST_F(ControlBarTest, OneEntryGivesNoUnitButtons) {
  fabrique.Declare(1, false);
  auto barre = Barre();
  EXPECT_EQ(barre->nbSBCentrales, 0);
  EXPECT_TRUE(barre->SBCentrales.empty());
  EXPECT_EQ(barre->typeCentraleActive, 1);
  EXPECT_EQ(barre->QL7, fabrique.Vivante(1));
  EXPECT_TRUE(barre->PanneauControle1->text().endsWith(TextesUI[16]));
  EXPECT_TRUE(barre->PanneauControle1->text().startsWith(QStringLiteral("  Pelmorax - Version 1 ")));
}

TEST_F(ControlBarTest, TheAnsweringUnitIsTakenAndEveryEntryGetsAButton) {
  fabrique.Declare(1, false);
  fabrique.Declare(4, true);
  auto barre = Barre();
  EXPECT_EQ(barre->typeCentraleActive, 4);
  ASSERT_EQ(barre->nbSBCentrales, 2);
  EXPECT_EQ(barre->SBCentrales[0]->property("Tag").toInt(), 60006001);
  EXPECT_EQ(barre->SBCentrales[1]->property("Tag").toInt(), 60006004);
  EXPECT_FALSE(barre->SBCentrales[0]->isChecked());
  EXPECT_TRUE(barre->SBCentrales[1]->isChecked());
  // Until the start-up ends only the quit button is enabled.
  EXPECT_FALSE(barre->SBCentrales[0]->isEnabled());
  EXPECT_FALSE(barre->SBTInfo->isEnabled());
  EXPECT_TRUE(barre->SBTQuitter->isEnabled());
  EXPECT_EQ(fabrique.vivantes.size(), 1u);
}

// The caption panel: title and version, 23 blanks, "CONTROL PANEL" and, with a unit, "  -  "
// and the unit's name; the quit button's caption and the tool hints from the catalogue.
TEST_F(ControlBarTest, CaptionNamesTheActiveUnitAndToolTextsFollowTheCatalogue) {
  fabrique.Declare(2, false);
  fabrique.Declare(4, true);
  auto barre = Barre();
  barre->MAJTextes();
  const QString debut = QStringLiteral("  Pelmorax - Version 1") + QString(23, u' ') + TextesUI[16];
  EXPECT_EQ(barre->PanneauControle1->text(), debut + QStringLiteral("  -  SIMULATION QL7"));
  EXPECT_EQ(barre->SBTQuitter->text(), TextesUI[651]);
  EXPECT_EQ(barre->SBTQuitter->toolTip(), TextesUI[651]);
  EXPECT_EQ(barre->SBTInfo->toolTip(), TextesUI[28]);
  EXPECT_EQ(barre->SBTAide->toolTip(), TextesUI[29]);
  // The scope's buttons: show, hide, full screen; the mosaic's hint offers tiling.
  const auto hint = [](int n) { return QString(TextesUI[n]).replace(QStringLiteral("%0:s"), QStringLiteral("\r\n")); };
  EXPECT_EQ(barre->SBVoirOscillo->text(), TextesUI[20]);
  EXPECT_EQ(barre->SBVoirOscillo->toolTip(), hint(21));
  EXPECT_EQ(barre->SBCacherOscillo->text(), TextesUI[23]);
  EXPECT_EQ(barre->SBCacherOscillo->toolTip(), hint(24));
  EXPECT_EQ(barre->SBpleinEcran->text(), TextesUI[17]);
  EXPECT_EQ(barre->SBpleinEcran->toolTip(), hint(18));
  EXPECT_EQ(barre->SBTMosaique->toolTip(), hint(674));
  for (QToolButton* b : {barre->SBVoirOscillo, barre->SBCacherOscillo, barre->SBpleinEcran, barre->SBTMosaique})
    EXPECT_FALSE(b->objectName().isEmpty());
  // Without a chosen unit the name is left out.
  barre->renonce = true;
  barre->MAJCaptionPanneauControle();
  EXPECT_EQ(barre->PanneauControle1->text(), debut);
  barre->renonce = false;
  barre->typeCentraleActive = 3;  // a type without an entry: no unit installed
  barre->MAJCaptionPanneauControle();
  EXPECT_EQ(barre->PanneauControle1->text(), debut);
}

// The bar's buttons by their three switches: the unit, scope and tool buttons with the first,
// the full-screen button with the second while a scope window exists, the quit button with the
// third; the generator and mosaic buttons with the first, but never in the Bode and impedance
// modes, whose analysers use the generator outputs.
TEST_F(ControlBarTest, ActiveBoutonsFollowsItsSwitchesAndTheScopesMode) {
  fabrique.Declare(2, false);
  fabrique.Declare(4, true);
  auto barre = Barre();
  ASSERT_TRUE(barre->fenetreOscillo);
  ASSERT_TRUE(barre->fenetreGBF1 && barre->fenetreGBF2);
  struct Cas {
    bool actifs, PEActif, quitter;
    int mode;
  };
  const Cas cas[] = {{true, true, true, 0}, {false, false, true, 0}, {false, true, true, 2},
                     {true, false, false, 1}, {true, true, true, 3}, {true, true, false, 4}};
  for (const Cas& c : cas) for (const bool aide : {false, true}) {
    SCOPED_TRACE(testing::Message() << c.actifs << c.PEActif << c.quitter << " mode " << c.mode << " help " << aide);
    fenetres.modeGeneral = c.mode;
    barre->FichierAideCHM = aide ? QStringLiteral("Pelmorax_FRA_QL7.chm") : QString();
    // Every button the other way first: each must be set.
    for (QToolButton* b : barre->findChildren<QToolButton*>()) b->setEnabled(!b->isEnabled());
    barre->ActiveBoutons(c.actifs, c.PEActif, c.quitter);
    // The help only with a help file to open.
    EXPECT_EQ(barre->SBTAide->isEnabled(), c.actifs && aide);
    std::vector<QToolButton*> avecActifs = barre->SBCentrales;
    avecActifs.insert(avecActifs.end(), {barre->SBVoirOscillo, barre->SBCacherOscillo, barre->SBTInfo});
    for (QToolButton* b : avecActifs) EXPECT_EQ(b->isEnabled(), c.actifs) << b->objectName().toStdString();
    const bool analyseur = c.mode == 3 || c.mode == 4;
    for (QToolButton* b : {barre->SBVoirGBF1, barre->SBVoirGBF2, barre->SBTMosaique})
      EXPECT_EQ(b->isEnabled(), c.actifs && !analyseur) << b->objectName().toStdString();
    EXPECT_EQ(barre->SBpleinEcran->isEnabled(), c.PEActif);
    EXPECT_EQ(barre->SBTQuitter->isEnabled(), c.quitter);
  }
  // No scope window: no full screen.
  barre->fenetreOscillo = false;
  barre->ActiveBoutons(true, true, true);
  EXPECT_FALSE(barre->SBpleinEcran->isEnabled());
}

// The quit button's caption shows whole on its face, "Quitter" as "Quit": the caption's ink
// (what the face shows more than the same face without a caption) keeps clear of the face's
// edges, in the French built-in texts, in English and back in French as a live switch gives them.
TEST_F(ControlBarTest, TheQuitCaptionShowsWholeInEitherLanguage) {
  fabrique.Declare(2, false);
  fabrique.Declare(4, true);
  auto barre = Barre();
  auto* quitter = static_cast<TBoutonBarre*>(barre->SBTQuitter);
  const auto encre = [&](const QString& legende) {
    quitter->setText(QString());
    barre->dessineTousSB();
    const QImage sans = quitter->ImageDeFace(0);
    quitter->setText(legende);
    barre->dessineTousSB();
    const QImage avec = quitter->ImageDeFace(0);
    QRect r;
    for (int y = 0; y < avec.height(); ++y)
      for (int x = 0; x < avec.width(); ++x)
        if (avec.pixel(x, y) != sans.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
  };
  for (const char* langue : {"FRA", "ENG", "FRA"}) {
    SCOPED_TRACE(langue);
    if (std::string(langue) == "FRA") InitialiseTextesUI();
    else ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")), LangueChargee);
    barre->MAJTextes();
    const QString legende = quitter->text();
    EXPECT_EQ(legende, std::string(langue) == "FRA" ? QStringLiteral("Quitter") : QStringLiteral("Quit"));
    const QRect r = encre(legende);
    ASSERT_FALSE(r.isEmpty()) << "no caption drawn";
    EXPECT_GE(r.left(), 2) << legende.toStdString() << " cut on the left";
    EXPECT_LE(r.right(), quitter->width() - 3) << legende.toStdString() << " cut on the right";
    EXPECT_GT(r.width(), quitter->width() / 2) << legende.toStdString() << " drawn too small";
  }
  InitialiseTextesUI();
}

// The bar sits at the work area's top-left corner, no wider than its caption and buttons need:
// every button and the caption show their whole text, and the rest of the screen's width is
// left to the windows under it. A longer caption widens it where it stands.
TEST_F(ControlBarTest, TheBarIsAsWideAsItsCaptionAndButtonsAtTheWorkAreasCorner) {
  fabrique.Declare(2, false);
  fabrique.Declare(4, true);
  auto barre = Barre();
  barre->MAJTextes();
  barre->show();
  QApplication::processEvents();
  const QRect zone = barre->screen()->availableGeometry();
  EXPECT_EQ(barre->geometry().topLeft(), zone.topLeft());
  // As wide as its fixed layout: the tool panel and a margin of 5 (on this test's 800-pixel
  // screen the layout is wider than the work area).
  EXPECT_EQ(barre->width(), barre->PanneauOutils->geometry().right() + 1 + 5);
  std::vector<QToolButton*> boutons = barre->SBCentrales;
  boutons.insert(boutons.end(), {barre->SBTInfo, barre->SBTAide, barre->SBTQuitter});
  int droite = 0;
  for (QToolButton* b : boutons) {
    const QRect place(b->mapTo(barre.get(), QPoint(0, 0)), b->size());
    EXPECT_TRUE(barre->rect().contains(place)) << b->text().toStdString();
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
    droite = std::max(droite, place.right());
  }
  // Nothing but a margin beyond the last button.
  EXPECT_LE(barre->width() - 1 - droite, 12);
  const auto legendeEntiere = [&] {
    return barre->PanneauControle1->width() >=
           barre->PanneauControle1->fontMetrics().horizontalAdvance(barre->PanneauControle1->text());
  };
  EXPECT_TRUE(legendeEntiere());
  barre->move(zone.left() + 40, zone.top() + 30);
  Programme().TitreVersion = QStringLiteral("Pelmorax - Version 1") + QString(60, u'x');
  barre->MAJCaptionPanneauControle();
  QApplication::processEvents();
  EXPECT_TRUE(legendeEntiere());
  EXPECT_EQ(barre->pos(), QPoint(zone.left() + 40, zone.top() + 30));
}

// The bar's own font follows the scope's vertical factor: the full-screen button's character
// height times the factor, rounded halves to even.
TEST_F(ControlBarTest, TheBarsFontFollowsTheScopesVerticalFactor) {
  fabrique.Declare(1, false);
  std::unique_ptr<TPelmorax> barre = Barre();
  const int hauteur = std::abs(barre->SBpleinEcran->font().pixelSize());
  ASSERT_GT(hauteur, 0);
  for (const double V : {0.5, 0.75, 1.0, 1.3, 2.0}) {
    SCOPED_TRACE(V);
    barre->AppliqueEchelleVerticale(V);
    EXPECT_EQ(barre->font().pixelSize(), static_cast<int>(std::nearbyint(hauteur * V)));
    EXPECT_EQ(std::abs(barre->SBpleinEcran->font().pixelSize()), hauteur);
  }
}

class UnitChangeTest : public ControlBarTest {
 protected:
  std::unique_ptr<TPelmorax> barre;
  void SetUp() override {
    ControlBarTest::SetUp();
    fabrique.Declare(2, false);
    fabrique.Declare(4, true);
    barre = Barre();
    barre->ActiveBoutons(true, true, true);
    fenetres.evenements.clear();
    fabrique.creations.clear();
  }
};

TEST_F(UnitChangeTest, ClickingTheActiveUnitOrDuringAnAcquisitionStartsNothing) {
  barre->SBCentrales[1]->click();
  EXPECT_FALSE(barre->TimerChangementCentrale.isActive());
  barre->QL7->acqPeriodiqueEnCours = true;
  barre->SBCentrales[0]->click();
  EXPECT_FALSE(barre->TimerChangementCentrale.isActive());
  barre->QL7->acqPeriodiqueEnCours = false;
  barre->SBCentrales[0]->click();
  EXPECT_TRUE(barre->TimerChangementCentrale.isActive());
  EXPECT_EQ(barre->TimerChangementCentrale.interval(), 1000);
  EXPECT_EQ(barre->MPTypeNouvelleCentrale, 2);
}

TEST_F(UnitChangeTest, ConfirmedChangeExchangesTheUnitAndItsWindows) {
  barre->options.optionsCtrleesCentrales[2].ocReglageOscillo = QStringLiteral("K4TEXTE|");
  fenetres.modeGeneral = 3;
  barre->SBCentrales[0]->click();
  bool demande = false;
  DesQuePossible([&] {
    demande = message.optionEnCours == mncChangementCentrale;
    message.BOK->click();
  });
  barre->TimerChangementCentraleTimer();
  EXPECT_TRUE(demande);
  EXPECT_FALSE(barre->TimerChangementCentrale.isActive());
  EXPECT_EQ(barre->typeCentraleActive, 2);
  ASSERT_NE(barre->QL7, nullptr);
  EXPECT_EQ(barre->QL7->typeCentrale, 2);
  EXPECT_EQ(fabrique.vivantes.size(), 1u);  // the simulated QL7 is freed
  EXPECT_EQ(fabrique.Vivante(4), nullptr);
  EXPECT_EQ(CentraleActive(), barre->QL7);
  // The new unit shares its memory for the scope's mode and impedance output.
  ASSERT_NE(fabrique.Vivante(2), nullptr);
  EXPECT_EQ(fabrique.Vivante(2)->partagesRAM,
            (std::vector<std::pair<int, int>>{{3, fenetres.VoieZSAOscillo()}}));
  EXPECT_EQ(barre->options.srOscillo_DEM_, QStringLiteral("K4TEXTE|"));
  EXPECT_TRUE(barre->PanneauControle1->text().endsWith(TextesUI[16] + QStringLiteral("  -  TORVA K4")));
  EXPECT_EQ(fenetres.evenements.mid(0, 5),
            (QStringList{"LibereGBF 1", "LibereGBF 2", "LibereOscilloscope", "CreeOscilloscope 2",
                         "ReglageOscillo K4TEXTE|"}));
  EXPECT_TRUE(fenetres.evenements.contains(QStringLiteral("CreeGBF 1")));
  EXPECT_FALSE(fenetres.evenements.contains(QStringLiteral("CreeGBF 2")));
  EXPECT_TRUE(fenetres.evenements.contains(QStringLiteral("Actives")));
  // The options were saved before the exchange.
  EXPECT_TRUE(QFile::exists(QDir(dossier.path()).filePath(kNomFichierOptions)));
  EXPECT_TRUE(barre->SBTQuitter->isEnabled());
}

// The new unit's start-up settings wait on the unit while pumping the events: a unit chosen or
// the program left meanwhile would free the unit under them, so the bar's buttons come back only
// once the settings are applied.
TEST_F(UnitChangeTest, TheBarsButtonsStayOffWhileTheNewUnitsStartUpSettingsAreApplied) {
  barre->options.optionsCtrleesCentrales[2].ocReglageOscillo = QStringLiteral("K4TEXTE|");
  barre->options.optionsCtrleesCentrales[2].ocReglageGBF1 = QStringLiteral("K4GBF|");
  QStringList actifsPendant;
  fenetres.surEvenement = [&](const QString& e) {
    if (!e.startsWith(QStringLiteral("Reglage"))) return;
    for (QToolButton* b : {barre->SBCentrales[0], barre->SBCentrales[1], barre->SBTQuitter, barre->SBTOptions})
      if (b->isEnabled()) actifsPendant << e + QStringLiteral(": ") + b->objectName();
  };
  barre->SBCentrales[0]->click();
  DesQuePossible([&] { message.BOK->click(); });
  barre->TimerChangementCentraleTimer();
  fenetres.surEvenement = nullptr;
  ASSERT_EQ(barre->typeCentraleActive, 2);
  EXPECT_TRUE(fenetres.evenements.contains(QStringLiteral("ReglageOscillo K4TEXTE|")));
  EXPECT_TRUE(fenetres.evenements.contains(QStringLiteral("ReglageGBF 1 K4GBF|")));
  EXPECT_EQ(actifsPendant, QStringList{}) << "enabled while the start-up settings were applied";
  for (QToolButton* b : {barre->SBCentrales[0], barre->SBCentrales[1], barre->SBTQuitter, barre->SBTOptions})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString() << " off after the change";
}

TEST_F(UnitChangeTest, AbandonedChangeKeepsEverything) {
  TCentrale* avant = barre->QL7;
  barre->SBCentrales[0]->click();
  DesQuePossible([&] { message.BAbandonner->click(); });
  barre->TimerChangementCentraleTimer();
  EXPECT_EQ(barre->typeCentraleActive, 4);
  EXPECT_EQ(barre->QL7, avant);
  EXPECT_TRUE(barre->SBCentrales[1]->isChecked());
  EXPECT_TRUE(fabrique.creations.empty());
  EXPECT_TRUE(fenetres.evenements.isEmpty());
  EXPECT_TRUE(barre->SBCentrales[0]->isEnabled());
}

TEST_F(UnitChangeTest, RequestForATypeWithoutEntryIsIgnored) {
  QToolButton inconnu;
  inconnu.setProperty("Tag", 60006003);
  barre->ChangementCentraleClick(&inconnu);
  EXPECT_FALSE(barre->TimerChangementCentrale.isActive());
  EXPECT_FALSE(barre->gestionChoixCentrale(3));
  EXPECT_FALSE(barre->gestionChoixCentrale(4));  // the active type
  EXPECT_EQ(barre->typeCentraleActive, 4);
  EXPECT_FALSE(message.isVisible());
}

}  // namespace

namespace {

TEST_F(UnitChangeTest, ConfigurationsFileFollowsTheUnitTypeAndTheOption) {
  EXPECT_EQ(barre->NomfichierDDA_, QDir(dossier.path()).filePath(QStringLiteral("PelmoraxSIMQL7.cfg")));
  DesQuePossible([&] { message.BOK->click(); });
  ASSERT_TRUE(barre->gestionChoixCentrale(2));
  EXPECT_EQ(barre->NomfichierDDA_, QDir(dossier.path()).filePath(QStringLiteral("PelmoraxK4.cfg")));
  EXPECT_EQ(message.nomCentraleActive, QStringLiteral("TORVA K4"));
  // In the user's data folder, created when missing.
  qputenv("XDG_DATA_HOME", QFile::encodeName(dossier.filePath(QStringLiteral("donnees"))));
  barre->options.optionConfigurations_ = 0;
  barre->determineDDA();
  qunsetenv("XDG_DATA_HOME");
  EXPECT_EQ(barre->DDA, dossier.filePath(QStringLiteral("donnees/Pelmorax")));
  EXPECT_TRUE(barre->dossierDDAExisteX);
  EXPECT_TRUE(QDir(barre->DDA).exists());
  EXPECT_EQ(barre->NomfichierDDA_, dossier.filePath(QStringLiteral("donnees/Pelmorax/PelmoraxK4.cfg")));
}

}  // namespace

namespace {

// What a unit button's click asks of the scope, by what the scope is doing.
struct CasDemande {
  const char* nom;
  bool modePermanent;     // the scope's continuous mode
  bool boucle;            // its loop runs
  bool uniteEnAttente;    // the unit waits for its trigger
  QStringList attendu;    // the scope's part of the change
  bool minuterie;         // the bar's change timer started
};

class UnitChangeRequest : public UnitChangeTest, public ::testing::WithParamInterface<CasDemande> {};

TEST_P(UnitChangeRequest, TheClickGoesThroughARunningLoopElseThroughTheTimer) {
  const CasDemande& c = GetParam();
  fenetres.modePermanent = c.modePermanent;
  fenetres.boucle = c.boucle;
  barre->QL7->attenteDeclenchement = c.uniteEnAttente;
  fenetres.changement.clear();
  barre->SBCentrales[0]->click();
  EXPECT_EQ(barre->MPTypeNouvelleCentrale, 2);
  EXPECT_EQ(fenetres.changement, c.attendu);
  EXPECT_EQ(barre->TimerChangementCentrale.isActive(), c.minuterie);
  // Nothing is changed yet, and no window is touched.
  EXPECT_EQ(barre->typeCentraleActive, 4);
  EXPECT_TRUE(fenetres.evenements.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnitChangeRequest,
    ::testing::Values(
        CasDemande{"Idle", false, false, false, {"efface", "mis de cote"}, true},
        CasDemande{"ContinuousModeBeforeItsLoopStarts", true, false, false, {"mis de cote"}, true},
        CasDemande{"ContinuousSweep", true, true, false,
                   {JournalCodeQ(TCodeSortie::ChangementCentrale)}, false},
        CasDemande{"ContinuousSweepWaitingForItsTrigger", true, true, true,
                   {JournalCodeQ(TCodeSortie::ChangementCentrale)}, false},
        CasDemande{"SingleShotWaitingForItsTrigger", false, true, true,
                   {JournalCodeQ(TCodeSortie::ChangementCentrale)}, false}),
    [](const ::testing::TestParamInfo<CasDemande>& i) { return std::string(i.param.nom); });

TEST_F(UnitChangeTest, TheChangeTimerNeverRunsTheChangeInsideTheLoop) {
  fenetres.boucle = true;
  bool demande = false;
  DesQuePossible([&] {
    demande = message.isVisible();
    if (demande) message.BAbandonner->click();
  });
  barre->MPTypeNouvelleCentrale = 2;
  barre->TimerChangementCentraleTimer();
  QCoreApplication::processEvents();
  EXPECT_FALSE(demande) << "the confirmation must wait until the loop has left";
  EXPECT_EQ(fenetres.changement, QStringList{JournalCodeQ(TCodeSortie::ChangementCentrale)});
  EXPECT_EQ(barre->typeCentraleActive, 4);
  // The loop left: the timer it starts again runs the change.
  fenetres.boucle = false;
  fenetres.changement.clear();
  DesQuePossible([&] { message.BOK->click(); });
  barre->TimerChangementCentraleTimer();
  EXPECT_EQ(barre->typeCentraleActive, 2);
}

// The answers to the confirmation, with the mouse and the keyboard.
enum class TReponse { SourisOK, SourisAbandon, Entree, Echap };

struct CasReponse {
  const char* nom;
  TReponse reponse;
  bool change;
};

class UnitChangeAnswer : public UnitChangeTest, public ::testing::WithParamInterface<CasReponse> {};

TEST_P(UnitChangeAnswer, TheAcquisitionTimerRunsAgainWhateverTheAnswer) {
  const CasReponse& c = GetParam();
  DesQuePossible([&] {
    switch (c.reponse) {
      case TReponse::SourisOK: message.BOK->click(); break;
      case TReponse::SourisAbandon: message.BAbandonner->click(); break;
      case TReponse::Entree:
      case TReponse::Echap: {
        const int touche = c.reponse == TReponse::Entree ? Qt::Key_Return : Qt::Key_Escape;
        QWidget* cible = message.focusWidget() != nullptr ? message.focusWidget() : &message;
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier);
        QApplication::sendEvent(cible, &appui);
        break;
      }
    }
  });
  // The user's click, then the change timer's tick.
  barre->SBCentrales[0]->click();
  ASSERT_TRUE(barre->TimerChangementCentrale.isActive());
  fenetres.changement.clear();
  barre->TimerChangementCentraleTimer();
  EXPECT_FALSE(message.isVisible());
  EXPECT_EQ(barre->typeCentraleActive, c.change ? 2 : 4);
  EXPECT_EQ(barre->QL7->typeCentrale, c.change ? 2 : 4);
  const QStringList attendu =
      c.change ? QStringList{"minuteries suspendues", "minuterie d'acquisition"}
               : QStringList{"minuteries suspendues", "minuteries rendues", "mode permanent rendu",
                             "minuterie d'acquisition"};
  EXPECT_EQ(fenetres.changement, attendu);
  // The pressed unit button names the unit in use.
  EXPECT_EQ(barre->SBCentrales[0]->isChecked(), c.change);
  EXPECT_EQ(barre->SBCentrales[1]->isChecked(), !c.change);
  EXPECT_TRUE(barre->SBCentrales[0]->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Table, UnitChangeAnswer,
                         ::testing::Values(CasReponse{"MouseOk", TReponse::SourisOK, true},
                                           CasReponse{"MouseAbandon", TReponse::SourisAbandon, false},
                                           CasReponse{"Return", TReponse::Entree, true},
                                           CasReponse{"Escape", TReponse::Echap, false}),
                         [](const ::testing::TestParamInfo<CasReponse>& i) { return std::string(i.param.nom); });

TEST_F(UnitChangeTest, AConfirmationThatCannotBeShownKeepsTheUnit) {
  // The message window still takes a confirmation as open: it shows nothing and answers 0.
  message.optionEnCours = mncChangementCentrale;
  message.typeVisible = 1;
  EXPECT_FALSE(barre->gestionChoixCentrale(2));
  EXPECT_EQ(barre->typeCentraleActive, 4);
  EXPECT_TRUE(fabrique.creations.empty());
  EXPECT_TRUE(fenetres.evenements.isEmpty());
  message.typeVisible = -1;
}

}  // namespace

// The tools show pictures, not text: each tool's up face carries its own icon in the set's active
// text colour, its disabled face the same icon in the inactive colour.
TEST_F(ControlBarTest, EachToolShowsItsOwnPictureInTheColoursOfItsFaces) {
  fabrique.Declare(1, false);
  std::unique_ptr<TPelmorax> barre = Barre();
  barre->dessineTousSB();
  const QColor actif = platform::ToQColor(barre->JeuClBarre.JCLTexteActif);
  const QColor inactif = platform::ToQColor(barre->JeuClBarre.JCLTexteInactif);
  auto pixelsDeCouleur = [](const QImage& face, const QColor& c) {
    int n = 0;
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x) n += face.pixelColor(x, y).rgb() == c.rgb();
    return n;
  };
  std::vector<QImage> images;
  for (QToolButton* b : {barre->SBTMosaique, barre->SBTNouveau, barre->SBTGererMesuresX, barre->SBTOptions,
                         barre->SBTConfig, barre->SBTInfo, barre->SBTAide, barre->SBTCaptureEcran}) {
    SCOPED_TRACE(b->objectName().toStdString());
    auto* bouton = static_cast<TBoutonBarre*>(b);
    EXPECT_TRUE(b->text().isEmpty());
    const QImage haut = bouton->ImageDeFace(0);
    const QImage desactive = bouton->ImageDeFace(1);
    ASSERT_FALSE(haut.isNull());
    // A picture covers a good part of the face (a caption of one or two letters would not).
    EXPECT_GT(pixelsDeCouleur(haut, actif), haut.width() * haut.height() / 20);
    EXPECT_GT(pixelsDeCouleur(desactive, inactif), desactive.width() * desactive.height() / 20);
    for (const QImage& autre : images) EXPECT_NE(autre, haut) << "two tools show the same picture";
    images.push_back(haut);
  }
}

// The faces that the inventory writes for the sessions: a face file is written again only when
// its picture changed (its date tells a session to read it again), and the files of a name that
// no widget answers go.
TEST_F(ControlBarTest, TheInventoryWritesAFaceAgainOnlyWhenItChanged) {
  fabrique.Declare(1, false);
  std::unique_ptr<TPelmorax> barre = Barre();
  barre->dessineTousSB();
  QToolButton* bouton = barre->SBTMosaique;
  const QString nom = bouton->objectName();
  const QString faces = dossier.filePath(QStringLiteral("faces"));
  const auto fichier = [&](const QString& n, int k) {
    return QDir(faces).filePath(n + QLatin1Char('-') + QString::number(k) + QStringLiteral(".png"));
  };
  const QDateTime ancienne = QDateTime::currentDateTime().addDays(-1);
  const auto vieillit = [&] {
    for (int k = 0; k < 4; ++k) {
      QFile f(fichier(nom, k));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(ancienne, QFileDevice::FileModificationTime));
    }
  };
  const auto inchangees = [&] {
    int n = 0;
    for (int k = 0; k < 4; ++k) n += QFileInfo(fichier(nom, k)).lastModified() == ancienne;
    return n;
  };

  platform::EcritFacesWidgets({nom}, faces);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(QImage(fichier(nom, k)).convertToFormat(QImage::Format_RGB32),
              static_cast<TBoutonBarre*>(bouton)->ImageDeFace(k).convertToFormat(QImage::Format_RGB32))
        << k;
  ASSERT_NO_FATAL_FAILURE(vieillit());
  {
    QFile perime(fichier(QStringLiteral("Personne"), 0));
    ASSERT_TRUE(perime.open(QIODevice::WriteOnly));
  }
  platform::EcritFacesWidgets({nom, QStringLiteral("Personne")}, faces);
  EXPECT_EQ(inchangees(), 4) << "unchanged faces written again";
  EXPECT_FALSE(QFile::exists(fichier(QStringLiteral("Personne"), 0)));

  // Wider, the button paints other faces: all four are written again.
  bouton->resize(bouton->width() + 10, bouton->height());
  platform::EcritFacesWidgets({nom}, faces);
  EXPECT_EQ(inchangees(), 0);
  EXPECT_EQ(QImage(fichier(nom, 0)).size(), bouton->size());
  // A face file removed by someone is written again.
  ASSERT_TRUE(QFile::remove(fichier(nom, 2)));
  platform::EcritFacesWidgets({nom}, faces);
  EXPECT_TRUE(QFile::exists(fichier(nom, 2)));
}

// Another program in front: the application deactivated, the bar and every other window of the
// program that stays on top (a floating tool window here) lose that state in the window system,
// so that the window manager puts the other program's window above them; the bar's timer no
// longer raises it meanwhile. The application activated again: both stay on top again. A window
// that never stayed on top is left alone.
TEST_F(ControlBarTest, StayOnTopWindowsGoBelowAnotherProgramWhileTheApplicationIsInactive) {
  fabrique.Declare(1, false);
  std::unique_ptr<TPelmorax> barre = Barre();
  barre->show();
  QWidget flottante(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  flottante.show();
  QWidget ordinaire(nullptr, Qt::Window);
  ordinaire.show();
  ASSERT_NE(barre->windowHandle(), nullptr);
  const auto dessus = [](QWidget& w) { return w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
  ASSERT_TRUE(dessus(*barre));
  ASSERT_TRUE(dessus(flottante));

  emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_FALSE(dessus(*barre));
  EXPECT_FALSE(dessus(flottante));
  EXPECT_FALSE(dessus(ordinaire));
  EXPECT_TRUE(barre->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the widget keeps its own flag";
  EXPECT_TRUE(barre->fenetresDessus.Abaissees()) << "the bar's timer would raise it over the other program";

  emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_TRUE(dessus(*barre));
  EXPECT_TRUE(dessus(flottante));
  EXPECT_FALSE(dessus(ordinaire));
  EXPECT_FALSE(barre->fenetresDessus.Abaissees());
}

// A modal dialog of the program (a file dialog, a message box) comes in front of the windows that
// stay on top: from its show to its hide they lose that state in the window system, the bar's
// timer does not raise the bar over it, and another program coming and going meanwhile leaves
// them below it. Once it has gone they stay on top again. A window shown without being modal
// changes nothing.
TEST_F(ControlBarTest, AModalDialogComesInFrontOfTheStayOnTopWindowsUntilItHides) {
  fabrique.Declare(1, false);
  std::unique_ptr<TPelmorax> barre = Barre();
  barre->show();
  QWidget flottante(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  flottante.show();
  const auto dessus = [](QWidget& w) { return w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
  ASSERT_TRUE(dessus(*barre));
  ASSERT_TRUE(dessus(flottante));

  QDialog libre;
  libre.show();
  EXPECT_TRUE(dessus(*barre)) << "a dialog that is not modal";
  libre.hide();

  QDialog dialogue(&flottante);
  dialogue.setModal(true);
  dialogue.show();
  EXPECT_FALSE(dessus(*barre));
  EXPECT_FALSE(dessus(flottante));
  EXPECT_TRUE(barre->fenetresDessus.Abaissees()) << "the bar's timer would raise it over the dialog";
  // A message box over it, then gone: the first dialog still in front.
  {
    QMessageBox boite(QMessageBox::Information, QString(), QStringLiteral("?"), QMessageBox::Ok, &dialogue);
    boite.setModal(true);
    boite.show();
    boite.hide();
  }
  EXPECT_FALSE(dessus(*barre));
  emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_FALSE(dessus(*barre)) << "the application activated again while the dialog is open";
  EXPECT_FALSE(dessus(flottante));

  dialogue.hide();
  EXPECT_TRUE(dessus(*barre));
  EXPECT_TRUE(dessus(flottante));
  EXPECT_FALSE(barre->fenetresDessus.Abaissees());
  EXPECT_TRUE(barre->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the widget kept its own flag";

  // A dialog freed while it is shown: the windows stay on top again at the next dialog's end.
  auto* perdu = new QDialog;
  perdu->setModal(true);
  perdu->show();
  EXPECT_FALSE(dessus(*barre));
  delete perdu;
  QDialog suivant;
  suivant.setModal(true);
  suivant.show();
  suivant.hide();
  EXPECT_TRUE(dessus(*barre));
}
