/*
 * Checks the hint texts built for a channel and a display mode, first in French, then after an
 * English language file has been loaded. The texts follow the global table TextesUI and the global
 * SeparateurDecimal, which outlive a test, so the fixture sets them up before each test and puts
 * them back afterwards. The hint functions are called again after each change of argument,
 * separator or language, and the results compared.
 */
#include "scope/display/window_texts.h"

#include <gtest/gtest.h>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "foundation/text_template.h"
#include "foundation/numbers.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

class TextesFenetre : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    InitialiseTextesUI();
    // Saved after InitialiseTextesUI, so TearDown puts back the separator in force once the texts
    // are set up.
    separateur_ = SeparateurDecimal;
  }
  void TearDown() override {
    SeparateurDecimal = separateur_;
    // The English test changes the shared texts; without this call they could leak into later
    // tests of the same process.
    InitialiseTextesUI();
  }
  QChar separateur_;
};

TEST_F(TextesFenetre, ChannelHintsNumberFromZeroWithArgumentsInTheirOrder) {
  const THintsVoie h = HintsVoie(0, 0, 0, false);
  EXPECT_EQ(h.SBVoiesActives, QStringLiteral("Appuyez pour activer la voie n° 0"));
  // (i, LB) for the differential mode, (LB, i) for the inversion.
  EXPECT_EQ(HintsVoie(2, 0, 0, false).SBModeDiff,
            QStringLiteral("Appuyez si l'entrée 2 \r\n doit être utilisée en mode différentiel"));
  EXPECT_EQ(HintsVoie(3, 0, 0, false).SBInversion,
            QStringLiteral("Appuyez pour inverser \r\n le signe de la voie n° 3"));
  EXPECT_EQ(HintsVoie(1, 0, 0, false).SBFiltre[0],
            QStringLiteral("Appuyez si vous voulez conserver \r\nla composante continue de la "
                           "\r\ntension visualisée sur la voie n° 1"));
  EXPECT_FALSE(h.SBFiltre[3].contains(u'%'));
  EXPECT_EQ(HintsVoie(1, 0, 0, false).SBVoiesAbs_,
            QStringLiteral("Voie en abscisse: EA 1 \r\n(Mode XY uniquement)"));
  EXPECT_EQ(HintsVoie(1, 0, 0, false).SBVoiesSynchro,
            QStringLiteral("Choix de la voie fournissant le signal \r\nde synchronisation, ici: "
                           "EA1"));
}

TEST_F(TextesFenetre, HintsChangeWithTheMode) {
  // Fixed before HintsVoie is called, because the expected offset is spelled "0,2" with a comma.
  SeparateurDecimal = u',';
  const THintsVoie balayage = HintsVoie(1, 0, 0, false);
  EXPECT_EQ(balayage.bbPos02DH,
            QStringLiteral("Décalage de 0,2 division vers le haut de la voie 1 (Y1)"));
  EXPECT_EQ(balayage.SBDecal, QStringLiteral("Appuyez pour activer le décalibrage\r\nde la "
                                             "sensibilité de la voie n°1"));
  const THintsVoie spectre = HintsVoie(1, 2, 0, true);
  EXPECT_NE(spectre.SBDecal, balayage.SBDecal);
  EXPECT_TRUE(spectre.iLegendes.endsWith(QStringLiteral("EA1")));
  // XY with channel 2 as abscissa: the horizontal texts for it, the vertical ones for the rest.
  EXPECT_EQ(HintsVoie(2, 1, 2, false).TBPosition,
            QStringLiteral("Position horizontale de la courbe de la voie n° 2 (X)"));
  // Same abscissa channel 2, but channel 0 is not it, so its text turns vertical and names Y0.
  EXPECT_EQ(HintsVoie(0, 1, 2, false).TBPosition,
            QStringLiteral("Position verticale de la courbe de la voie n° 0 (Y0)"));
  // Bode and impedance: the position and vernier hints are left as they are.
  EXPECT_TRUE(HintsVoie(0, 3, 0, false).TBPosition.isEmpty());
  EXPECT_TRUE(HintsVoie(0, 4, 0, false).SBDecal.isEmpty());
  EXPECT_EQ(HintsMode(3, 0).SBMonocoup, 678);
  EXPECT_EQ(HintsMode(2, 0).SBAjouterCourbes_, -1);
  EXPECT_EQ(HintsMode(2, 1).SBAjouterCourbes_, 728);
  EXPECT_EQ(HintsMode(4, 0).SBMemoriser, 0);
  EXPECT_EQ(TexteAvecSauts(116).count(QStringLiteral("\r\n")), 1);
}

TEST_F(TextesFenetre, EnglishFileChangesTheTexts) {
  const QString francais = HintsVoie(0, 0, 0, false).SBVoiesActives;
  const QString label = LabelVCA(3);
  // An assertion that stops the test: without the loaded file, the comparisons below would prove
  // nothing.
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"),
                                testing_support::CheminConstruction("/bin/pelmorax")),
            LangueChargee);
  EXPECT_NE(HintsVoie(0, 0, 0, false).SBVoiesActives, francais);
  // The expected text is built from the loaded table, so the check holds whatever the English
  // wording of entry 44.
  EXPECT_EQ(HintsVoie(0, 0, 0, false).SBVoiesActives, FormateTexte(TextesUI[44], {0}));
  EXPECT_EQ(LabelVCA(3), TextesUI[807]);
  // The label was taken before loading, so it must still be the French one.
  EXPECT_EQ(label, QStringLiteral("Fréq."));
}

}  // namespace
