// The title window: its fade-in on the time seam, its close buttons during and after the
// start-up, its texts.
#include "shell/title_window.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QMouseEvent>
#include <QSet>
#include <QUrl>
#include <vector>

#include "foundation/language_file.h"
#include "foundation/text_template.h"
#include "shell/startup_log_window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_printers.h"

namespace {

// Exercises the title window and the start-up log window directly, without running a start-up.
// Time comes from the fake clock: a test advances it, then calls Verifie so that the fade timer
// catches up. The windows share the fade direction and the titles in Programme() and the texts in
// TextesUI, which the guard restores after each test. Mouse events are sent straight to the
// widgets, and opened addresses go to a recording object instead of a browser.
class TitleWindowTest : public ::testing::Test {
 protected:
  shell_testing::EtatShellGuard etat;
  testing_support::FakeTimeGuard temps;
};

TEST_F(TitleWindowTest, FadesInBy25Every10Milliseconds) {
  TFicheOscillo_QL7_Titre titre;
  titre.DemarreFondu(0);
  EXPECT_EQ(Programme().SensFondu, 1);
  EXPECT_TRUE(titre.AlphaBlend);
  const struct {
    int avanceMs;
    int alpha;
  } pas[] = {{9, 0}, {1, 25}, {10, 50}, {25, 100}, {4, 100}, {1, 125}};
  // The steps add up: at 9 ms nothing, at 10 ms 25, at 20 ms 50, at 45 ms 100, at 49 ms still 100,
  // at 50 ms 125. A late check makes up all the whole periods gone by, and the 5 ms left over at
  // 45 count towards the next one.
  for (const auto& p : pas) {
    temps.clock.advanceMs(p.avanceMs);
    titre.TimerAB->Verifie();
    EXPECT_EQ(titre.AlphaBlendValue, p.alpha) << p.avanceMs;
  }
  EXPECT_EQ(Programme().SensFondu, 1);
  // Six more periods would give 125 + 150 = 275, which is held at 255. Reaching it also stops the
  // timer, ends the blending and sets the direction back to 0.
  temps.clock.advanceMs(60);  // 255 reached, never passed
  titre.TimerAB->Verifie();
  EXPECT_EQ(titre.AlphaBlendValue, 255);
  EXPECT_FALSE(titre.TimerAB->Actif());
  EXPECT_FALSE(titre.AlphaBlend);
  EXPECT_EQ(Programme().SensFondu, 0);
  // With the timer stopped, more time changes nothing.
  temps.clock.advanceMs(100);
  titre.TimerAB->Verifie();
  EXPECT_EQ(titre.AlphaBlendValue, 255);
}

TEST_F(TitleWindowTest, ClosingDuringTheStartUpOnlyHidesItForTheRestOfTheStartUp) {
  TFicheOscillo_QL7_Titre titre;
  titre.show();
  titre.BFermerTitreClick();
  EXPECT_FALSE(titre.isVisible());
  EXPECT_FALSE(titre.FTInitialisation);
  // The start-up may ask for the window again at a later step; once FTInitialisation is false the
  // request has no effect.
  titre.MontreSiDemarrage();
  EXPECT_FALSE(titre.isVisible());
  // Later, as the about window: each close hides it.
  titre.show();
  titre.SBFermerTitre->click();
  EXPECT_FALSE(titre.isVisible());
}

TEST_F(TitleWindowTest, ProgressStepsAddADotThenTheirText) {
  TFicheOscillo_QL7_Titre titre;
  titre.EtapeProgression(TextesUI[4]);
  titre.EtapeProgression(TextesUI[2]);
  // One dot for each of the two steps and three added here make the five expected. The step text
  // is replaced and not added to, so only the second remains.
  titre.AjoutePoints(QStringLiteral("..."));
  EXPECT_EQ(titre.LChargement->text(), QStringLiteral("....."));
  EXPECT_EQ(titre.LPreparations->text(), QStringLiteral("Initialisation panneau de contrôle"));
}

TEST_F(TitleWindowTest, TextsComeFromTheCatalogueWithLineBreaks) {
  // Set before the window is built, because its constructor takes the titles and the texts.
  Programme().TitreLogiciel = QStringLiteral("Pelmorax");
  Programme().TitreVersion = QStringLiteral("Pelmorax - Version 1.2.3.4");
  TFicheOscillo_QL7_Titre francais;
  EXPECT_EQ(francais.size(), QSize(616, 598));
  EXPECT_EQ(francais.PanelTitreTitre->text(), QStringLiteral("Pelmorax - Version 1.2.3.4"));
  EXPECT_EQ(francais.LLeLogicielQuiTransformeX->text(),
            FormateTexte(TextesUI[147], {QStringLiteral("\n")}));
  // The placeholder for the line break must not be left in the text shown.
  EXPECT_FALSE(francais.LLeLogicielQuiTransformeX->text().contains(QStringLiteral("%0:s")));
  EXPECT_EQ(francais.BFermerTitre->text(), QStringLiteral("Fermer"));
  EXPECT_EQ(francais.PCAPropos->tabText(1), TextesUI[271]);

  // Replaces the texts of the whole program. A window already built keeps its own, which lets the
  // French and the English one be compared below.
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")),
            LangueChargee);
  TFicheOscillo_QL7_Titre anglais;
  EXPECT_EQ(anglais.LCommercialise->text(), TextesUI[148]);
  EXPECT_NE(anglais.LCommercialise->text(), francais.LCommercialise->text());
  EXPECT_EQ(anglais.BFermerTitre->text(), TextesUI[281]);
  // "®" right after the program's name.
  EXPECT_EQ(anglais.LR->text(), QStringLiteral("®"));
  EXPECT_EQ(anglais.LR->x(), anglais.LTitreGeneral->x() + anglais.LTitreGeneral->width());
}

// Where the desktop would open the addresses that the program asks it to open.
class Navigateur : public QObject {
  Q_OBJECT
 public:
  // In the order of the clicks, which the checks by index rely on.
  QStringList ouvertes;
 public slots:
  // Called by its name through setUrlHandler, so it has to be a slot of a class with Q_OBJECT, and
  // the moc file is included at the end.
  void ouvre(const QUrl& adresse) { ouvertes << adresse.toString(); }
};

// Sends a press and a release directly, so both are handled before it returns. The release names
// the left button as its cause but no button as still held.
void Clique(QWidget* w, QPoint ou) {
  QMouseEvent appui(QEvent::MouseButtonPress, ou, w->mapToGlobal(ou), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &appui);
  QMouseEvent relache(QEvent::MouseButtonRelease, ou, w->mapToGlobal(ou), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &relache);
}

// The page of links: the link under the pointer underlined in navy, the others plain in the
// window's text colour; a click on a link or on the maker's logo opens its address.
TEST_F(TitleWindowTest, TheLinkUnderThePointerIsUnderlinedInNavyAndAClickOpensItsAddress) {
  TFicheOscillo_QL7_Titre titre;
  titre.PCAPropos->setCurrentWidget(titre.TSLiens);
  titre.show();
  const QColor texte = titre.palette().color(QPalette::WindowText);
  const std::vector<QLabel*> liens = {titre.LDovantrix, titre.LOpenOffice, titre.LLibreOffice, titre.LOmbrevaux};
  for (QLabel* survole : liens) {
    SCOPED_TRACE(survole->objectName().toStdString());
    // The pointer moves on the page, over the link.
    const QPoint ou = survole->geometry().center();
    QMouseEvent bouge(QEvent::MouseMove, ou, titre.TSLiens->mapToGlobal(ou), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent to the page and not to the label, so the page has to find the link from the position;
    // the label's geometry is already in the page's coordinates.
    QCoreApplication::sendEvent(titre.TSLiens, &bouge);
    for (QLabel* l : liens) {
      EXPECT_EQ(l->font().underline(), l == survole) << l->objectName().toStdString();
      EXPECT_EQ(l->palette().color(QPalette::WindowText), l == survole ? QColor(0, 0, 0x80) : texte)
          << l->objectName().toStdString();
    }
  }
  // Away from the links: none stays underlined.
  const QPoint vide(titre.TSLiens->width() - 5, titre.TSLiens->height() - 5);
  // Makes sure that the point near the corner really is empty, otherwise the move would test a
  // link again.
  ASSERT_EQ(titre.TSLiens->childAt(vide), nullptr);
  QMouseEvent bouge(QEvent::MouseMove, vide, titre.TSLiens->mapToGlobal(vide), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(titre.TSLiens, &bouge);
  for (QLabel* l : liens) EXPECT_FALSE(l->font().underline()) << l->objectName().toStdString();

  Navigateur navigateur;
  // Takes the place of the desktop's browser for the whole process. It is removed after the
  // clicks, as navigateur is a local object that the handler must not outlive.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &navigateur, "ouvre");
  for (QWidget* w : {static_cast<QWidget*>(titre.iLogoDovantrix), static_cast<QWidget*>(titre.LDovantrix),
                     static_cast<QWidget*>(titre.LOpenOffice), static_cast<QWidget*>(titre.LLibreOffice),
                     static_cast<QWidget*>(titre.LOmbrevaux)})
    Clique(w, w->rect().center());
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  ASSERT_EQ(navigateur.ouvertes.size(), 5) << navigateur.ouvertes.join(QLatin1Char(' ')).toStdString();
  // The logo and the maker's link lead to the same site; the four links to four addresses.
  EXPECT_EQ(navigateur.ouvertes[0], navigateur.ouvertes[1]);
  // Five addresses with one repeated give four different ones.
  EXPECT_EQ(QSet<QString>(navigateur.ouvertes.begin(), navigateur.ouvertes.end()).size(), 4);
  EXPECT_TRUE(navigateur.ouvertes[2].contains(QStringLiteral("openoffice")));
  EXPECT_TRUE(navigateur.ouvertes[3].contains(QStringLiteral("libreoffice")));
}

TEST(StartupLogWindowTest, RecordsLinesAndOnlyHides) {
  // This test has no fixture, so it makes its own guard, declared before the window so that the
  // window is gone when the state is restored.
  shell_testing::EtatShellGuard etat;
  TFicheInfoDem log;
  EXPECT_EQ(log.windowTitle(), QStringLiteral("Suivi de démarrage"));
  EXPECT_EQ(log.geometry().size(), QSize(700, 300));
  EXPECT_EQ(log.x(), 0);
  EXPECT_FALSE(log.BFermer->isEnabled());
  EXPECT_FALSE(log.isVisible());
  log.Ajoute(QStringLiteral("un"));
  log.Ajoute(QStringLiteral("deux"));
  EXPECT_EQ(log.Lignes(), (QStringList{"un", "deux"}));
  log.show();
  // A click on a disabled button does nothing, so the button is enabled first, as the end of the
  // start-up does.
  log.BFermer->setEnabled(true);
  log.BFermer->click();
  EXPECT_FALSE(log.isVisible());
  log.Efface();
  EXPECT_TRUE(log.Lignes().isEmpty());
}

}  // namespace

#include "title_window_test.moc"
