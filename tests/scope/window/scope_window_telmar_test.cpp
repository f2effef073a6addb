// The scope window created over the Telmar unit (type 3) on the simulated Telmar board: the
// level-2 state with the Bode and impedance analysers, its sensors cleared, no sound-card input
// choice, its own start-up text, and the window shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include "devices/telmar/telmar_driver.h"
#include "devices/unit/unit_names.h"
#include "shell/options_file.h"
#include "shell/simulated_units_setup.h"
#include "shell/unit_factory.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::FenetreOscilloTest;

class CreationOscilloTelmar : public FenetreOscilloTest {
 protected:
  void SetUp() override {
    FenetreOscilloTest::SetUp();
    qputenv("PELMORAX_SIMULATED_UNITS", "1");
    branchees = BrancheUnitesSimulees(testing_support::CheminConstruction("/bin/libftd2xx-k4.so"));
    qunsetenv("PELMORAX_SIMULATED_UNITS");
    ASSERT_NE(branchees, nullptr);
    // As the shell makes it.
    TFabriqueCentralesPilotes fabrique;
    unite = fabrique.CreeCentrale(kTypeCentraleTelmar,
                                  testing_support::CheminConstruction("/bin/libtelmar.so"));
    ASSERT_NE(dynamic_cast<TTORVATELMAR*>(unite), nullptr);
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
  }
  void TearDown() override {
    FenetreOscilloTest::TearDown();
    branchees.reset();
  }
  std::unique_ptr<TUnitesSimulees> branchees;
};

TEST_F(CreationOscilloTelmar, LevelTwoWithAnalysersAndClearedSensors) {
  ASSERT_EQ(unite->typeCentrale, 3);
  ASSERT_EQ(unite->VersionPmMax, 2);
  ASSERT_TRUE(unite->CentraleInstallee);
  ASSERT_TRUE(unite->LaCentraleGereDesCapteurs);
  ASSERT_TRUE(unite->BodeZPossible);
  ASSERT_FALSE(unite->ChoixCanalAUDIOPossible);
  // Sensor states left over from an earlier use are cleared by the creation.
  std::fill(unite->capteurs.begin(), unite->capteurs.end(), 3);
  std::fill(unite->ACapteurs.begin(), unite->ACapteurs.end(), 3);
  barre.options.optionModeSpectre2 = 1;
  // Every user controls the options: without stored settings the start-up text is the unit
  // type's default one.
  barre.options.optionControleOptions = 1;
  TFicheOscillo_QL7_001& f = Cree();

  EXPECT_EQ(barre.options.srOscillo_DEM_, TexteOscilloDefaut(3));
  EXPECT_FALSE(barre.options.srOscillo_DEM_.isEmpty());
  for (std::size_t c = 0; c < 4; ++c) {
    EXPECT_EQ(unite->capteurs[c], 0);
    EXPECT_EQ(unite->ACapteurs[c], 0);
  }
  // Level 2: the spectrum option, the Bode defaults and the analyser buttons.
  EXPECT_EQ(f.DM1.modeSpectre2, 1);
  EXPECT_FLOAT_EQ(f.DM1.fBMin, 100);
  EXPECT_FLOAT_EQ(f.DM1.fBMax, std::min(10000.0f, unite->fbMaxAbs));
  EXPECT_EQ(f.DM1.nbCDB, 3);
  EXPECT_FALSE(f.SBBode->isHidden());
  EXPECT_FALSE(f.SBZ->isHidden());
  EXPECT_TRUE(f.SBBode->isEnabled());
  EXPECT_TRUE(f.SBZ->isEnabled());
  ASSERT_NE(f.SBBodeVoiesEn[0], nullptr);
  ASSERT_NE(f.SBZEAiZ[0], nullptr);
  // No sound-card input choice.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.SBChangerSourceAudio[i], nullptr);
  // The unit's counts and sensitivities.
  EXPECT_EQ(f.nbBals, 20);
  EXPECT_EQ(f.sbSens[0].size(), 9u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(f.sensX[i], 10.0f);
  // Installed: continuous acquisition and memorising.
  EXPECT_TRUE(f.ModePermanent);
  EXPECT_TRUE(f.SBMemoriser->isEnabled());
}

TEST_F(CreationOscilloTelmar, ShownOnTheScreenWithItsFrontPanel) {
  TLienBarreOscillo l = Lien();
  l.larScr = 1280;
  l.hauScr = 800;
  fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, l);
  TFicheOscillo_QL7_001& f = *fenetre;
  f.RAZ();
  f.show();
  QApplication::processEvents();
  ASSERT_TRUE(f.isVisible());
  const QImage image = f.grab().toImage();
  image.save(QDir(testing_support::DossierConstruction())
                 .filePath(QStringLiteral("scope_window_telmar_offscreen.png")));
  ASSERT_EQ(image.width(), f.width());
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0x6B, 0x7B, 0x89));  // the title strip
  TSpeedButtonWidget* bas = f.sbSens[0][1];
  TSpeedButtonWidget* haut = f.sbSens[0][2];
  EXPECT_NE(image.pixelColor(bas->mapTo(&f, bas->rect().center())),
            image.pixelColor(haut->mapTo(&f, haut->rect().center())));
  EXPECT_TRUE(f.SBBode->isVisibleTo(&f));
  EXPECT_TRUE(f.SBZ->isVisibleTo(&f));
}

}  // namespace
