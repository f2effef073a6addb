#pragma once
// Helpers for tests that drive media graphs over simulated microphones without any sound
// hardware: a guard that installs a configuration of simulated microphones for one test, and a
// step-by-step driver that pushes one scripted buffer and serves it through its grabber on the
// test's thread (no event loop, no real-time pacing).
#include <QString>
#include <vector>

#include "platform/media/audio_grabber_block.h"
#include "platform/media/simulated_microphones.h"

namespace testing_support {

// Simulated microphones for the lifetime of the guard; then back to the environment's choice.
class MicrophonesSimulesGuard {
 public:
  explicit MicrophonesSimulesGuard(std::vector<media::MicrophoneSimule> micros) {
    media::ConfigureMicrophonesSimules(std::move(micros));
  }
  ~MicrophonesSimulesGuard() { media::RetireMicrophonesSimules(); }
  MicrophonesSimulesGuard(const MicrophonesSimulesGuard&) = delete;
  MicrophonesSimulesGuard& operator=(const MicrophonesSimulesGuard&) = delete;
};

// n scripted stereo microphones playing sines of 100, 200, ... Hz at amplitude 0.5.
inline std::vector<media::MicrophoneSimule> MicrophonesScriptes(int n) {
  std::vector<media::MicrophoneSimule> micros;
  for (int i = 0; i < n; ++i) {
    media::MicrophoneSimule m;
    m.frequence = 100.0 * (i + 1);
    m.rythme = media::RythmeSimule::Script;
    micros.push_back(m);
  }
  return micros;
}

// Pushes one buffer of nbEch samples on scripted microphone `micro` and serves it through the
// grabber of its chain; false when it did not arrive within a few seconds.
inline bool LivreTampon(TExtracteurAudio& extracteur, int micro, int nbEch = 2205) {
  if (!media::PousseTamponSimule(media::IdMicrophoneSimule(micro), nbEch)) return false;
  if (!extracteur.AttendTampon(10000)) return false;
  return extracteur.ServeTamponEnAttente();
}

}  // namespace testing_support
