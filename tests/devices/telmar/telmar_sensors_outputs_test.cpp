// Sensor connectors and generator outputs of the Telmar driver.
#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "tests/devices/telmar/telmar_driver_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"

namespace telmar_driver_testing {
namespace {

// Fixture for four channels with nine sensitivities each. The vectors stand for the caller's
// display state: the driver writes the sensor buttons, sensitivities and their texts into them,
// and the tests read them back.
class TelmarCapteurs : public TelmarDriverTest {
 protected:
  void SetUp() override {
    TelmarDriverTest::SetUp();
    brancheCarte();
    construit();
    boutons1.assign(4, TBoutonCapteur{});
    boutons2.assign(4, TBoutonCapteur{});
    // Starting from zero shows which entries an update writes: one that still reads 0 afterwards
    // was left alone.
    sensibs.assign(4, std::vector<float>(9, 0.0f));
    sSensibs.assign(4, std::vector<QString>(9));
  }

  // Reads the connectors with the change test on, then refreshes the display vectors from what was
  // found. The result is kept first, so it tells of the detection and not of the refresh.
  bool detecte() {
    const bool change = unite->detectionCapteursBAse(true);
    unite->MAJChangementCapteur(boutons1, boutons2, sensibs, sSensibs);
    return change;
  }

  std::vector<TBoutonCapteur> boutons1, boutons2;
  std::vector<std::vector<float>> sensibs;
  std::vector<std::vector<QString>> sSensibs;
};

// The sound sensor's hints in the English file's texts.
TEST_F(TelmarCapteurs, SoundSensorHintsFollowTheEnglishFile) {
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminSources("/lang/pelmorax")),
            LangueChargee);
  carte->setListeCapteurs(0x00004500);  // reference 69 on connector 2
  EXPECT_TRUE(detecte());
  EXPECT_EQ(boutons1[2].Hint, QStringLiteral("Use of the analogue input V[3]"));
  EXPECT_EQ(boutons2[2].Hint, QStringLiteral("Use of the sensor Dovantrix - SON"));
  // The next test expects the French hints, so the English texts must not outlive this one.
  InitialiseTextesUI();
}

// The sensor word holds one byte per connector, the highest byte for connector 0. In 0x00004500
// the byte 0x45, that is 69, is the third from the top and so belongs to connector 2.
TEST_F(TelmarCapteurs, SoundSensorOnConnector2) {
  carte->setListeCapteurs(0x00004500);  // reference 69 on connector 2
  EXPECT_TRUE(detecte());
  TTORVATELMAR& u = *unite;
  EXPECT_EQ(u.capteurs[2], 69);
  EXPECT_EQ(u.IntitulesVoiesCapteurs[2], (std::vector<QString>{"V3", "u[SON]"}));
  EXPECT_TRUE(boutons1[2].Visible);
  EXPECT_TRUE(boutons1[2].Down);
  EXPECT_EQ(boutons1[2].Hint, QStringLiteral("Utilisation de l'entrée analogiqueV[3]"));
  EXPECT_TRUE(boutons2[2].Visible);
  EXPECT_EQ(boutons2[2].Hint, QStringLiteral("Utilisation du capteur Dovantrix - SON"));
  // Both codes carry the reference in their low byte: 837 = 3 × 256 + 69 and 1093 = 4 × 256 + 69.
  EXPECT_EQ(u.VoiesX[2].CalsVoie[4], 837);
  EXPECT_EQ(u.VoiesX[2].CalsVoie[7], 1093);
  EXPECT_FLOAT_EQ(u.VoiesX[2].calsVoieR[5], 2.5f);
  EXPECT_FLOAT_EQ(u.VoiesX[2].cap.ValMaxCapteur, 2.5f);
  EXPECT_FLOAT_EQ(sensibs[2][0], 10.0f);
  EXPECT_FLOAT_EQ(sensibs[2][8], 0.0f);  // the last entry is left
  EXPECT_FALSE(boutons1[1].Visible);

  // Unplugging counts as a change too. Both titles fall back to V3, the buttons are hidden, and
  // the ninth sensitivity, untouched while the sensor was there, is now filled in.
  carte->setListeCapteurs(0);
  EXPECT_TRUE(detecte());
  EXPECT_EQ(u.IntitulesVoiesCapteurs[2], (std::vector<QString>{"V3", "V3"}));
  EXPECT_FALSE(boutons1[2].Visible);
  EXPECT_FALSE(boutons2[2].Visible);
  EXPECT_FLOAT_EQ(sensibs[2][8], 0.02f);
  EXPECT_EQ(sSensibs[2][8], QStringLiteral("20 mV"));
  EXPECT_EQ(u.VoiesX[2].cap.sDesignation.texte(), QStringLiteral("Aucun capteur"));
  EXPECT_FLOAT_EQ(u.VoiesX[2].cap.ValMinCapteur, -30.0f);
  EXPECT_FLOAT_EQ(u.VoiesX[2].cap.ValMaxCapteur, 30.0f);
}

// With false the connectors are still read into capteurs, but the result stays false even though a
// sensor has appeared on connector 0.
TEST_F(TelmarCapteurs, DetectionWithoutTestReportsNoChange) {
  carte->setListeCapteurs(0x45000000);
  EXPECT_FALSE(unite->detectionCapteursBAse(false));
  EXPECT_EQ(unite->capteurs[0], 69);
}

TEST_F(TelmarCapteurs, ShownSensorSelectsItsModesAsCalibres) {
  carte->setListeCapteurs(0x00004500);
  detecte();
  // The sensor's way of the channel has to be shown first: index 5 then picks a sensor mode, whose
  // code 1093 becomes the calibre.
  unite->setVoieCanal(2, 1, false);
  unite->setCal(2, 5, false);
  EXPECT_EQ(unite->VoiesX[2].idxCalibreCap, 5);
  EXPECT_FLOAT_EQ(unite->VoiesX[2].calibreR, 1093.0f);
}

struct CasSortie {
  const char* nom;
  double duree;
  std::int64_t points;
  double periode;
  int index;
  std::int64_t echantillons;
};

class TelmarDureesSortie : public TelmarDriverTest,
                           public ::testing::WithParamInterface<CasSortie> {};

TEST_P(TelmarDureesSortie, ChoosesThePeriodAndTheSamples) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  double duree = GetParam().duree;
  std::int64_t points = GetParam().points;
  u.setDureesSA(1, duree, points, false);
  EXPECT_NEAR(u.dtSA[1], GetParam().periode, GetParam().periode * 1e-9);
  EXPECT_EQ(u.idxCodeTemporisationSA[1], GetParam().index);
  EXPECT_EQ(u.nbPtsSA[1], GetParam().echantillons);
  // The total follows from the samples and the period retained, not from the duration asked: the
  // one-hour case ends at 2000 × 1 s = 2000 s.
  EXPECT_NEAR(u.dureeTotaleSA[1], GetParam().echantillons * GetParam().periode, 1e-12);
}

// 2.56 s over 256 points gives 10 ms directly. For 5000 points in 100 µs the quotient would be 20
// ns, but the period stays at 50 ns and the count drops to 100 µs / 50 ns = 2000. One hour over 10
// points would need 360 s, so the period stops at 1 s.
INSTANTIATE_TEST_SUITE_P(
    Cas, TelmarDureesSortie,
    ::testing::Values(CasSortie{"s2_56_256", 2.56, 256, 0.01, 11, 256},
                      CasSortie{"us100_2000", 1e-4, 2000, 5e-8, 0, 2000},
                      CasSortie{"us100_5000", 1e-4, 5000, 5e-8, 0, 2000},
                      // The longest period cannot hold an hour in the list: it is shortened.
                      CasSortie{"h1_10", 3600.0, 10, 1.0, 15, 2000}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(TelmarCapteurs, OutputCodesAfterCalibration) {
  // The codes depend on the calibration, so it is fetched first. 0 V falls midway between 0 and
  // 4095, at 2047.5, and gives 2048.
  unite->RecupereCalibration();
  EXPECT_EQ(unite->ValUxSA(1, 10.0f), 4095);
  EXPECT_EQ(unite->ValUxSA(1, -10.0f), 0);
  EXPECT_EQ(unite->ValUxSA(2, 0.0f), 2048);
}

TEST_F(TelmarCapteurs, OutputTransportCallsTheLibrary) {
  TTORVATELMAR& u = *unite;
  double duree = 2.56;
  std::int64_t points = 256;
  u.setDureesSA(2, duree, points, true);
  // Selects the output whose list is filled. The order matters: timing, selection, preparation,
  // samples, then the end of filling, which has the whole list to send.
  u.SA_RemplissageRAM = 2;
  u.PrepRemplissageRAM(0, 0);
  for (int i = 0; i < 150; ++i) u.RAM_SAi[2].push_back(0.0);
  u.FinRemplissageRAM();
  u.declencheSA(2);
  u.arreteSA(3);
  const auto& q = carte->questions();
  // Counts by prefix, so the test does not depend on the arguments that follow the two letters.
  const auto compte = [&q](const std::string& debut) {
    return std::count_if(q.begin(), q.end(), [&](const std::string& x) { return x.starts_with(debut); });
  };
  EXPECT_EQ(compte("dT"), 1);
  EXPECT_EQ(compte("dF"), 1);
  EXPECT_EQ(compte("dS"), 2);  // 100 codes per command
  EXPECT_EQ(compte("dG"), 1);
  EXPECT_GE(compte("dR"), 1);
}

}  // namespace
}  // namespace telmar_driver_testing
