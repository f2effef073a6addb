// The per-channel controls during an acquisition: at once, at the end of the frame, or by an
// exit code; and the input filters.
#include "scope/acquisition/channel_panel.h"

#include <gtest/gtest.h>

#include "tests/support/case_printers.h"

namespace {

// One control operated in one acquisition state, with the expected treatment and exit code. In the
// table, the code differs from Aucun exactly when the treatment is Sortie; the other treatments
// need no exit from the loop.
struct CasDecision {
  const char* nom;
  TControleVoie controle;
  int mode;
  int balayage;
  bool attente;
  TTraitement traitement;
  TCodeSortie code;
};
// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const CasDecision& c, std::ostream* os) { *os << c.nom; }
class PanneauVoieDecision : public ::testing::TestWithParam<CasDecision> {};

// Both halves of the decision are compared, since a right treatment with a wrong code would make
// the loop leave for another request.
TEST_P(PanneauVoieDecision, FastRecordingDefersOthersActOrLeave) {
  const CasDecision& c = GetParam();
  const TDecisionControle d =
      DecisionPendantAcquisition(c.controle, TEtatAcquisition{c.mode, c.balayage, c.attente});
  EXPECT_EQ(d.traitement, c.traitement);
  EXPECT_EQ(d.codeSortie, c.code);
}

using TC = TControleVoie;
using TT = TTraitement;
// The three values after the control are the mode, the sweep kind and whether the acquisition is
// waiting. Fast recording means mode 0 or 1 with sweep 1 and no wait: there most settings are put
// off to the end of the frame. Sensitivity still needs an exit when slow or waiting, where
// position or inversion act at once. The abscissa goes the other way and exits during fast
// recording. Switching a channel on posts a different code in mode 2 than in mode 0.
INSTANTIATE_TEST_SUITE_P(
    Cas, PanneauVoieDecision,
    ::testing::Values(
        CasDecision{"SensitivityFastRecording", TC::Sensibilite, 0, 1, false, TT::FinDeTrame, TCodeSortie::Aucun},
        CasDecision{"SensitivityWaiting", TC::Sensibilite, 0, 1, true, TT::Sortie, TCodeSortie::Sensibilite},
        CasDecision{"SensitivitySlow", TC::Sensibilite, 0, 0, false, TT::Sortie, TCodeSortie::Sensibilite},
        CasDecision{"SensitivitySpectrum", TC::Sensibilite, 2, 1, false, TT::Sortie, TCodeSortie::Sensibilite},
        CasDecision{"SensitivityBode", TC::Sensibilite, 3, 1, false, TT::Aucun, TCodeSortie::Aucun},
        CasDecision{"PositionFastRecording", TC::Position, 0, 1, false, TT::FinDeTrame, TCodeSortie::Aucun},
        CasDecision{"PositionSlow", TC::Position, 0, 0, false, TT::Immediat, TCodeSortie::Aucun},
        CasDecision{"PositionSpectrum", TC::Position, 2, 1, false, TT::Immediat, TCodeSortie::Aucun},
        CasDecision{"InversionFastRecording", TC::Inversion, 1, 1, false, TT::FinDeTrame, TCodeSortie::Aucun},
        CasDecision{"InversionWaiting", TC::Inversion, 0, 1, true, TT::Immediat, TCodeSortie::Aucun},
        CasDecision{"InversionSlow", TC::Inversion, 0, 0, false, TT::Immediat, TCodeSortie::Aucun},
        CasDecision{"VernierFastRecording", TC::Decal, 0, 1, false, TT::FinDeTrame, TCodeSortie::Aucun},
        CasDecision{"VernierWaiting", TC::Decal, 0, 1, true, TT::Immediat, TCodeSortie::Aucun},
        CasDecision{"VernierValueSpectrum", TC::ValeurDecal, 2, 1, false, TT::Immediat, TCodeSortie::Aucun},
        CasDecision{"SensorFastRecording", TC::VoieCapteur, 0, 1, false, TT::FinDeTrame, TCodeSortie::Aucun},
        CasDecision{"SensorSlow", TC::VoieCapteur, 0, 0, false, TT::Sortie, TCodeSortie::VoieCapteur},
        CasDecision{"AudioInputSlow", TC::SourceAudio, 0, 0, false, TT::Sortie, TCodeSortie::SourceAudio},
        CasDecision{"ChannelOnSweep", TC::ActivationVoie, 0, 1, false, TT::Sortie, TCodeSortie::ActivationVoie},
        CasDecision{"ChannelOnSpectrum", TC::ActivationVoie, 2, 1, false, TT::Sortie, TCodeSortie::ActivationVoieSpectre},
        CasDecision{"ChannelOnImpedance", TC::ActivationVoie, 4, 1, false, TT::Aucun, TCodeSortie::Aucun},
        CasDecision{"Differential", TC::ModeDiff, 0, 1, false, TT::Sortie, TCodeSortie::ModeDiff},
        CasDecision{"Filter", TC::Filtre, 0, 1, false, TT::Sortie, TCodeSortie::Filtre},
        CasDecision{"AudioInputFastRecording", TC::SourceAudio, 1, 1, false, TT::FinDeTrame, TCodeSortie::Aucun},
        CasDecision{"AudioInputSpectrum", TC::SourceAudio, 2, 1, false, TT::Sortie, TCodeSortie::SourceAudio},
        CasDecision{"AbscissaSlow", TC::VoieAbs, 1, 0, false, TT::Immediat, TCodeSortie::Aucun},
        CasDecision{"AbscissaWaiting", TC::VoieAbs, 1, 1, true, TT::Immediat, TCodeSortie::Aucun},
        CasDecision{"AbscissaFastRecording", TC::VoieAbs, 1, 1, false, TT::Sortie, TCodeSortie::VoieAbs},
        CasDecision{"AbscissaSpectrum", TC::VoieAbs, 2, 0, false, TT::Sortie, TCodeSortie::VoieAbs}),
    [](const ::testing::TestParamInfo<CasDecision>& i) { return std::string(i.param.nom); });

TEST(PanneauVoieFiltre, TheSameFilterAgainDoesNothingInEitherBranch) {
  // The last argument tells that the choice did not change. Without it the "Filter" row of the
  // table gets an exit, so this flag alone turns the request into nothing.
  EXPECT_EQ(DecisionPendantAcquisition(TC::Filtre, TEtatAcquisition{}, false).traitement,
            TT::Aucun);
  TFiltreVoie f;
  f.filtre = 1;
  f.rc1 = kConstanteTempsFiltre1;
  f.dernCC = 0.4f;
  // Choosing filter 1 again returns false and leaves the running DC value at 0.4; a reset here
  // would disturb the filtered signal for no change of setting.
  EXPECT_FALSE(ChoisitFiltre(f, 1));
  EXPECT_FLOAT_EQ(f.dernCC, 0.4f);
}

TEST(PanneauVoieFiltre, ANewFilterTakesItsTimeConstantAndRestartsItsDCValue) {
  TFiltreVoie f;
  f.dernCC = 0.4f;
  // A real change returns true, loads the new time constant and zeroes the DC value, which was
  // reached with the former constant.
  EXPECT_TRUE(ChoisitFiltre(f, 2));
  EXPECT_FLOAT_EQ(f.rc1, 0.00031830987f);
  EXPECT_FLOAT_EQ(f.dernCC, 0.0f);
  // The DC value is made non-zero again, otherwise the second reset could not be told from the
  // first.
  f.dernCC = 1.0f;
  EXPECT_TRUE(ChoisitFiltre(f, 1));
  EXPECT_FLOAT_EQ(f.rc1, 0.03183099f);
  EXPECT_FLOAT_EQ(f.dernCC, 0.0f);
  // No filter and the zeroed channel keep the last time constant.
  EXPECT_TRUE(ChoisitFiltre(f, 3));
  // Filter 3 is a change, so the call returns true, yet rc1 keeps the value loaded for filter 1.
  EXPECT_FLOAT_EQ(f.rc1, 0.03183099f);
  EXPECT_EQ(f.filtre, 3);
}

}  // namespace
