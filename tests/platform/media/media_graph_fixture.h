#pragma once
// A graph manager and one graph over simulated microphones, with the capture chains
// microphone -> audio grabber -> null renderer built the way the sound card builds them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/media/audio_grabber_block.h"
#include "platform/media/graph.h"
#include "platform/media/graph_manager.h"
#include "platform/media/microphone_block.h"
#include "platform/media/null_renderer_block.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/simulated_microphones_guard.h"

namespace testing_support {

class GrapheMedia : public testing::Test {
 protected:
  void SetUp() override { qtApp(); }
  void TearDown() override {
    flux.reset();
    gestion.reset();
    micros.reset();
  }

  // Configures the microphones, then makes the manager and one graph.
  void Cree(std::vector<media::MicrophoneSimule> m) {
    micros = std::make_unique<MicrophonesSimulesGuard>(std::move(m));
    gestion = std::make_unique<TGestionGraph>();
    gestion->InitialiseFlux(flux, QStringLiteral("Flux de test"));
    ASSERT_TRUE(flux);
  }

  // The chain of microphone m (blocks numbered m), with the given user procedure.
  void Chaine(int m, TFlux::TProcUtilisationExtraitAUDIO proc = nullptr) {
    ASSERT_EQ(flux->ActiveMicrophone(m, m), S_OK);
    flux->SetDureeTamponMicrophone(m, 0.05);
    flux->SetParametresMicrophoneParVal(m, 2, 44100, 16);
    ASSERT_EQ(flux->InitialiseExtracteurAUDIO(m, QStringLiteral("Extracteur Audio%1").arg(m),
                                              std::move(proc), nullptr),
              S_OK);
    ASSERT_EQ(flux->InitialiseNullRenderer(m, QStringLiteral("Null Renderer%1").arg(m)), S_OK);
    ASSERT_EQ(flux->ConnexionSortieMicrophone(m, flux->ExtracteursAudio[m]), S_OK);
    ASSERT_EQ(flux->ConnecteSortieExtracteursAUDIO(m, flux->NullRenderers[m]), S_OK);
    flux->MicrophonesActifs[m]->TransmetNumVoieAUDIO_1(0);
  }

  TExtracteurAudio& extracteur(int m) { return *flux->ExtracteursAudio[m]; }

  std::unique_ptr<MicrophonesSimulesGuard> micros;
  std::unique_ptr<TGestionGraph> gestion;
  std::unique_ptr<TFlux> flux;
};

}  // namespace testing_support
