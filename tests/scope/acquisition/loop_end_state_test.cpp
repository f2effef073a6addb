// What the loop leaves behind when an acquisition call ends: the unit no longer armed, the
// trigger light out, the acquisition buttons released when continuous mode is off; and the unit
// change that the control bar hands to a running loop (its exit code), in every frame loop of
// the sweep and at every moment of a frame.
#include <gtest/gtest.h>

#include "tests/scope/acquisition/scripted_unit.h"

namespace {

using testing_support::TBancAcquisition;

std::size_t PositionJournal(const std::vector<std::string>& j, const std::string& e) {
  return static_cast<std::size_t>(std::find(j.begin(), j.end(), e) - j.begin());
}

struct CasChangement {
  const char* nom;
  bool permanent;  // continuous sweep, else a single shot
  bool enAttente;  // the request comes while the frame waits for its trigger
};

class ChangementDeCentraleDansLaBoucle : public ::testing::TestWithParam<CasChangement> {};

TEST_P(ChangementDeCentraleDansLaBoucle, LaBoucleSeTermineEtPasseLaMainALaBarre) {
  const CasChangement& c = GetParam();
  TBancAcquisition b(2, 1000);
  b.moteur.ModePermanent = c.permanent;
  b.moteur.TypeDecl = 1;
  b.unite.modeDecl = 1;
  const int trame = c.permanent ? 1 : 0;
  if (c.enAttente) b.unite.scripts[trame] = std::vector<int>(50, 0);
  bool attendait = !c.enAttente;
  bool demande = false;
  int lumiere = -1;
  b.horloge.aLecture(trame, c.enAttente ? 3 : 1, [&] {
    demande = true;
    attendait = b.unite.attenteDeclenchement;
    lumiere = b.moteur.clLEDTrig;
    b.moteur.protocole.PosteCode(TCodeSortie::ChangementCentrale);
  });
  // A loop that would not leave is stopped a few frames later, so that the test ends.
  b.horloge.aLecture(trame + 3, 1, [&] {
    b.moteur.ModePermanent = false;
    b.moteur.protocole.PosteCode(TCodeSortie::ArretPermanent);
  });
  b.moteur.acquisition();

  ASSERT_TRUE(demande);
  EXPECT_EQ(attendait, c.enAttente);
  EXPECT_EQ(lumiere, c.enAttente ? 2 : 1);
  // No frame starts after the request, and the call ends instead of restarting.
  EXPECT_EQ(b.unite.Compte("declencheAcq"), static_cast<std::size_t>(trame + 1));
  EXPECT_FALSE(b.moteur.aec);
  EXPECT_FALSE(b.moteur.ModePermanent);
  // Continuous mode is kept aside for a change that the user abandons.
  EXPECT_EQ(b.moteur.AModepermanent, c.permanent);
  EXPECT_EQ(b.hote.changementsCentrale, 1);
  EXPECT_LT(PositionJournal(b.hote.journal, "dessinEffacementEcran"), b.hote.journal.size());
  // Nothing stays armed or lit while the change is confirmed.
  EXPECT_FALSE(b.unite.attenteDeclenchement);
  EXPECT_FALSE(b.unite.acqPeriodiqueEnCours);
  ASSERT_FALSE(b.hote.leds.empty());
  EXPECT_EQ(b.hote.leds.back(), 0);
  EXPECT_EQ(b.hote.finsAcquisition, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangementDeCentraleDansLaBoucle,
    ::testing::Values(CasChangement{"ContinuousWaitingForTrigger", true, true},
                      CasChangement{"ContinuousRecording", true, false},
                      CasChangement{"SingleShotWaitingForTrigger", false, true},
                      CasChangement{"SingleShotRecording", false, false}),
    [](const ::testing::TestParamInfo<CasChangement>& i) { return std::string(i.param.nom); });

// A Bode or impedance run that a unit change ends hands the change to the bar as a frame
// loop does; a run that ends another way does not.
struct CasRunAnalyse {
  const char* nom;
  int mode;
  TCodeSortie code;  // posted during the run
  int changements;
};

class ChangementDeCentralePendantUnRun : public ::testing::TestWithParam<CasRunAnalyse> {};

TEST_P(ChangementDeCentralePendantUnRun, LaBarreNeRecoitQueLeChangement) {
  const CasRunAnalyse& c = GetParam();
  TBancAcquisition b(2, 1000);
  b.DM1.modeGeneral = c.mode;
  int runs = 0;
  b.hote.pendantRunBodeZ = [&](int mode) {
    ++runs;
    EXPECT_EQ(mode, c.mode);
    // The run's own serving of the code ends it and leaves the code pending.
    b.moteur.protocole.PosteCode(c.code);
  };
  b.moteur.acquisition();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(b.moteur.aec);
  EXPECT_EQ(b.hote.changementsCentrale, c.changements);
  EXPECT_EQ(b.hote.Compte("dessinEffacementEcran"), static_cast<std::size_t>(c.changements));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangementDeCentralePendantUnRun,
    ::testing::Values(CasRunAnalyse{"BodeUnitChange", 3, TCodeSortie::ChangementCentrale, 1},
                      CasRunAnalyse{"ImpedanceUnitChange", 4, TCodeSortie::ChangementCentrale, 1},
                      CasRunAnalyse{"BodeRunToItsEnd", 3, TCodeSortie::Aucun, 0},
                      CasRunAnalyse{"ImpedanceModeChange", 4, TCodeSortie::ModeGeneral, 0}),
    [](const ::testing::TestParamInfo<CasRunAnalyse>& i) { return std::string(i.param.nom); });

// How a continuous sweep ends, and what the light and the buttons show afterwards.
enum class TFin { ArretDuBouton, ReglageSansPermanent, UniteDisparue };

struct CasFin {
  const char* nom;
  TFin fin;
  bool permanentApres;
};

class FinDeLAppel : public ::testing::TestWithParam<CasFin> {};

TEST_P(FinDeLAppel, LaLumiereSEteintEtLesBoutonsSuiventLeModePermanent) {
  const CasFin& c = GetParam();
  TBancAcquisition b(2, 1000);
  b.moteur.ModePermanent = true;
  b.moteur.TypeDecl = 1;
  b.unite.modeDecl = 1;
  switch (c.fin) {
    case TFin::ArretDuBouton:
      // The continuous button released while a frame is recorded (fast sweep).
      b.horloge.aLecture(1, 2, [&] {
        b.moteur.ModePermanent = false;
        b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::sortieNormaleMP);
      });
      break;
    case TFin::ReglageSansPermanent:
      // The previous settings, stored with continuous mode off, applied by the loop: the
      // window's handler of the code switches continuous mode off.
      b.hote.surCode = [&](TCodeSortie code, TBoucle) {
        if (code == TCodeSortie::ReglagePrecedent) b.moteur.ModePermanent = false;
      };
      b.horloge.aLecture(1, 2, [&] { b.moteur.protocole.PosteCode(TCodeSortie::ReglagePrecedent); });
      break;
    case TFin::UniteDisparue:
      b.unite.scripts[1] = std::vector<int>(200, 0);
      b.unite.presenceParDefaut = false;
      break;
  }
  b.moteur.acquisition();
  EXPECT_FALSE(b.moteur.aec);
  EXPECT_EQ(b.moteur.ModePermanent, c.permanentApres);
  // The frames lit it; the end put it out.
  ASSERT_FALSE(b.hote.leds.empty());
  EXPECT_NE(std::find(b.hote.leds.begin(), b.hote.leds.end(), 1), b.hote.leds.end());
  EXPECT_EQ(b.hote.leds.back(), 0);
  EXPECT_EQ(b.moteur.clLEDTrig, 0);
  EXPECT_FALSE(b.unite.attenteDeclenchement);
  // The buttons are released when the call ends without continuous mode (a lost unit keeps it
  // for the watchdog, which restarts the sweep).
  EXPECT_EQ(b.hote.finsAcquisition, c.permanentApres ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FinDeLAppel,
    ::testing::Values(CasFin{"StoppedByTheButton", TFin::ArretDuBouton, false},
                      CasFin{"StoredSettingsWithoutContinuousMode", TFin::ReglageSansPermanent, false},
                      CasFin{"UnitGone", TFin::UniteDisparue, true}),
    [](const ::testing::TestParamInfo<CasFin>& i) { return std::string(i.param.nom); });

TEST(FinDeLAppelMonocoup, LaLumiereSEteintApresLaTrame) {
  TBancAcquisition b(2, 1000);
  b.moteur.TypeDecl = 1;
  b.unite.modeDecl = 1;
  b.unite.scripts[0] = {0, 0, 0};  // it waits a little, then the frame comes
  b.moteur.acquisition();
  EXPECT_EQ(b.hote.leds, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(b.hote.finsAcquisition, 1);
  EXPECT_GE(b.hote.Compte("relacheSBMonocoup"), 1u);
}

}  // namespace
