#pragma once
// A sound-card unit over simulated microphones, made the active unit, on the fake clock; and
// buffers made by the test and handed straight to the unit's buffer procedure.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "devices/audio/soundcard_unit.h"
#include "devices/unit/active_unit.h"
#include "platform/media/audio_grabber_block.h"
#include "platform/media/graph.h"
#include "platform/media/microphone_block.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/simulated_microphones_guard.h"

namespace testing_support {

class UniteCarteSon : public testing::Test {
 protected:
  void SetUp() override { qtApp(); }
  void TearDown() override {
    PublieReferenceCentraleActive(nullptr);
    if (unite != nullptr) unite->free(true);
    unite = nullptr;
    micros.reset();
  }

  // Makes the unit over these microphones and makes it the active unit.
  void Cree(std::vector<media::MicrophoneSimule> m) {
    micros = std::make_unique<MicrophonesSimulesGuard>(std::move(m));
    unite = new TPmAUDIO(QString(), 0);
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
  }

  // Hands the unit a buffer of microphone `micro` (stereo, 16-bit): samples `debut` ..
  // `debut` + nbEch - 1 of signal f on the left channel and g on the right one (f when g is
  // not given), as its grabber would: a buffer that starts after the end of the microphone's
  // previous one comes after lost buffers.
  void Donne(int micro, std::int64_t debut, int nbEch, const std::function<int(std::int64_t)>& f,
             const std::function<int(std::int64_t)>& g = nullptr) {
    TFlux* flux = unite->pFLUXAudio.get();
    ASSERT_NE(flux, nullptr);
    TWaveFormatEx wfe;
    wfe.wFormatTag = 1;
    wfe.nChannels = 2;
    wfe.nSamplesPerSec = 44100;
    wfe.wBitsPerSample = 16;
    TDonneesAudio dea;
    dea.nbEch = nbEch;
    dea.numeroVoiePourOSCILLO = {2 * micro, 2 * micro + 1};
    dea.D16b.assign(2, std::vector<std::int16_t>(static_cast<std::size_t>(nbEch)));
    for (int k = 0; k < nbEch; ++k) {
      dea.D16b[0][static_cast<std::size_t>(k)] = static_cast<std::int16_t>(f(debut + k));
      dea.D16b[1][static_cast<std::size_t>(k)] = static_cast<std::int16_t>(g ? g(debut + k) : f(debut + k));
    }
    auto& suivant = suivants_[micro];
    dea.suiteRompue = suivant.has_value() && debut > *suivant;
    suivant = debut + nbEch;
    positionFlux_ = std::max(positionFlux_, static_cast<long double>(debut + nbEch) / 44100);
    dea.tDebut = positionFlux_;
    TPmAUDIO::RappelEchantillonsAudio(flux, TTypeMedia{QStringLiteral("audio/x-raw"), QStringLiteral("S16LE")},
                                      wfe, dea);
  }

  // Hands over `lots` batches of 2205 samples of f on microphone 0, from stream sample 0.
  void DonneLots(int lots, const std::function<int(std::int64_t)>& f) {
    for (int l = 0; l < lots; ++l) Donne(0, std::int64_t{l} * 2205, 2205, f);
  }

  // The sample that stands for value u (full scale 1) in the unit's scale.
  static int Echantillon(double u) { return static_cast<int>(std::lround(u * 32768)); }

  FakeTimeGuard temps;  // before the unit: its stopwatch reads this clock
  std::unique_ptr<MicrophonesSimulesGuard> micros;
  TPmAUDIO* unite = nullptr;
  TCentrale* champCentrale = nullptr;

 private:
  long double positionFlux_ = 0;
  std::map<int, std::optional<std::int64_t>> suivants_;  // by microphone: its next sample
};

}  // namespace testing_support
