// The simulated microphone's signal through the whole chain: the media graph, the grabber's
// hand-over, the unit's rings and its FIFO, read back in volts.
#include <cmath>
#include <numbers>

#include "platform/media/audio_grabber_block.h"
#include "tests/devices/audio/soundcard_fixture.h"

namespace {

using testing_support::LivreTampon;
using testing_support::UniteCarteSon;

using FluxCarteSon = UniteCarteSon;

constexpr double kFrequence = 440.0;
constexpr double kAmplitude = 0.5;

media::MicrophoneSimule SinusScripte() {
  media::MicrophoneSimule m;
  m.frequence = kFrequence;
  m.amplitude = kAmplitude;
  m.rythme = media::RythmeSimule::Script;
  return m;
}

double Sinus(double t) { return kAmplitude * std::sin(2 * std::numbers::pi * kFrequence * t); }

// Polls the FIFO as the acquisition loop does, the fake clock moving 1 ms between polls.
int LitBloc(TPmAUDIO& unite, TFifoQL7& fifo, testing_support::FakeTimeSource& horloge) {
  for (int i = 0; i < 2000; ++i) {
    const int n = unite.LireFifo(&fifo);
    if (n != 0) return n;
    horloge.advanceMs(1);
  }
  return 0;
}

TEST_F(FluxCarteSon, LeSinusDuMicrophoneRevientEnVoltsParLaFifo) {
  Cree({SinusScripte()});
  unite->setDurees(0.01, 101, false);  // 100 µs between points
  unite->declencheAcq();
  TExtracteurAudio& extracteur = *unite->pFLUXAudio->ExtracteursAudio[0];
  for (int b = 0; b < 2; ++b) ASSERT_TRUE(LivreTampon(extracteur, 0));
  TFifoQL7 fifo{};
  ASSERT_EQ(LitBloc(*unite, fifo, temps.clock), 256);
  for (int k = 0; k < 256; ++k)
    ASSERT_NEAR(unite->Ux(0, fifo[k] >> 4), Sinus(k * 1e-4), 0.002) << k;
  // The next block continues the sine.
  ASSERT_EQ(LitBloc(*unite, fifo, temps.clock), 256);
  for (int k = 0; k < 256; ++k)
    ASSERT_NEAR(unite->Ux(0, fifo[k] >> 4), Sinus((256 + k) * 1e-4), 0.002) << k;
  unite->arreteAcq();
}

TEST_F(FluxCarteSon, LeDeclenchementSurSeuilCaleLeSinus) {
  Cree({SinusScripte()});
  unite->setModeDeclenchement(1, false);
  unite->setDurees(0.01, 101, false);
  unite->setSensDeclSeuil(0, false);
  unite->setSeuilDecl(0.25f);
  unite->setPretrig(1, false);
  const int pretrig = unite->nbPtsPretrig;
  unite->declencheAcq();
  unite->attenteDeclenchement = true;
  TExtracteurAudio& extracteur = *unite->pFLUXAudio->ExtracteursAudio[0];
  for (int b = 0; b < 2; ++b) ASSERT_TRUE(LivreTampon(extracteur, 0));
  TFifoQL7 fifo{};
  ASSERT_EQ(LitBloc(*unite, fifo, temps.clock), 256);
  EXPECT_FALSE(unite->attenteDeclenchement);
  // The sine rises through 0.25 V at the crossing, which comes after the pretrigger's points
  // (pretrig - 2 of them, fewer when the crossing came early in the stream).
  const int premier = unite->idxExp - 256;
  const int franchissement = unite->idxAcq2Seuil - 1 - premier;
  ASSERT_GE(franchissement, 1);
  EXPECT_LE(franchissement, pretrig - 2);
  EXPECT_LT(unite->Ux(0, fifo[franchissement - 1] >> 4), 0.25);
  EXPECT_GE(unite->Ux(0, fifo[franchissement] >> 4), 0.25);
  // And it is the microphone's sine, from the first point handed out.
  for (int k = 0; k < 256; ++k)
    ASSERT_NEAR(unite->Ux(0, fifo[k] >> 4), Sinus((premier + k) * 1e-4), 0.002) << k;
  unite->getDTPretrig();
  EXPECT_GE(unite->dtPretrig, 0.0);
  EXPECT_LE(unite->dtPretrig, unite->dt0X);
}

TEST_F(FluxCarteSon, UnTamponCourtDuMicrophoneInterromptLAcquisition) {
  Cree({SinusScripte()});
  unite->declencheAcq();
  TExtracteurAudio& extracteur = *unite->pFLUXAudio->ExtracteursAudio[0];
  ASSERT_TRUE(LivreTampon(extracteur, 0));
  ASSERT_TRUE(LivreTampon(extracteur, 0, 2204));
  TFifoQL7 fifo{};
  EXPECT_EQ(unite->LireFifo(&fifo), TCentrale::kFifoFluxInterrompu);
  unite->arreteAcq();
  unite->declencheAcq();
  EXPECT_NE(unite->LireFifo(&fifo), TCentrale::kFifoFluxInterrompu);
}

}  // namespace
