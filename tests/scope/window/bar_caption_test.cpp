// The scope window that the shell builds writes its information line into the control bar's
// caption.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "devices/ql7/ql7_driver.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/control_bar.h"
#include "shell/message_window.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::FenetreOscilloTest;

class LegendeBarre : public FenetreOscilloTest {
 protected:
  // Declared first, so it is destroyed last, after the factory, the windows and the message that
  // the test uses.
  shell_testing::EtatShellGuard etat;
  shell_testing::FabriqueFactice fabrique;
  shell_testing::FenetresEnregistrees fenetresBarre;
  TFicheMessageNonConnexion message;
};

TEST_F(LegendeBarre, TheInformationLineBecomesTheBarsCaption) {
  Programme().DossierProgramme = dossier.path();
  Programme().FicheMessageNonConnexion = &message;
  fabrique.Declare(1, false);
  TPelmorax barre(TContexteBarre{*store, fabrique,
                                 {dossier.filePath(QStringLiteral("a")), dossier.filePath(QStringLiteral("b"))},
                                 fenetresBarre, QString(), nullptr});
  // The scope windows below are given only the store, so this program-wide pointer is the link the
  // test relies on to reach the bar.
  ASSERT_EQ(Programme().BarrePelmorax, &barre);
  // A known caption beforehand, so that the checks below can't pass on text left by the bar's
  // construction.
  barre.setWindowTitle(QStringLiteral("avant"));

  CreeQL7();
  TFenetresOscillo fenetres(*store);
  ASSERT_TRUE(fenetres.CreeOscilloscope(unite));
  TFicheOscillo_QL7_001& f = *fenetres.Oscilloscope();
  f.DM1.modeGeneral = 1;
  f.DM1.trame = 0;
  // Both entries hold 500, so the caption ends in " - 500pts" whichever of them is read.
  f.DM1.nbPtsDo = {500, 500};
  f.afficheInfoX();
  // Only the two ends are compared; the duration between them is left free.
  EXPECT_TRUE(barre.windowTitle().startsWith(QStringLiteral("XY durée totale: "))) << barre.windowTitle().toStdString();
  EXPECT_TRUE(barre.windowTitle().endsWith(QStringLiteral(" - 500pts"))) << barre.windowTitle().toStdString();
  fenetres.LibereOscilloscope();
}

}  // namespace
