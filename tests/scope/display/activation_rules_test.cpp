#include "scope/display/activation_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ReglesActivation, TimeBasesTheUnitCanServe) {
  EXPECT_EQ(NbBalsActifs(1e-6), 17);    // 1 s .. 5 µs: 5 µs > 4.8 µs, 2 µs is not
  EXPECT_EQ(NbBalsActifs(1e-9), 21);    // the count stops at the end of the table
  EXPECT_EQ(NbBalsActifs(1.0), 0);      // even 1 s is not above 4.8 s
  EXPECT_EQ(NbBalsActifs(2e-5), 13);    // 100 µs > 96 µs, 50 µs is not
}

TEST(ReglesActivation, SpectrumTimeScaleWindow) {
  // D = 10, 0.1 s FFT window, 1 µs step: m = 5 (10 ms), q = 15 then min(14, 15).
  const TPlageEchellesTemps p = PlageEchellesTempsSpectre(10, 0.1, 1e-6);
  EXPECT_EQ(p.m, 5);
  EXPECT_EQ(p.q, 14);
  EXPECT_EQ(IndexDansPlage(2, p), 5);
  EXPECT_EQ(IndexDansPlage(15, p), 14);
  EXPECT_EQ(IndexDansPlage(8, p), 8);
  // A slow unit: the first scale at or below 4.8 x 0.1 ms = 0.48 ms is 200 µs (index 10),
  // then one more: 11.
  const TPlageEchellesTemps lent = PlageEchellesTempsSpectre(10, 0.1, 1e-4);
  EXPECT_EQ(lent.m, 5);
  EXPECT_EQ(lent.q, 11);
  // Nothing fits: m = 15 > q, so no scale is offered and the index becomes q.
  const TPlageEchellesTemps aucun = PlageEchellesTempsSpectre(10, 1e-6, 1e-4);
  EXPECT_EQ(aucun.m, 15);
  EXPECT_EQ(aucun.q, 11);
  EXPECT_EQ(IndexDansPlage(3, aucun), 11);
}

TEST(ReglesActivation, FrequencyScalesBelowNyquist) {
  // fN = 5 kHz over 10 divisions: 50 .. 500 Hz offered, 1 kHz (10 x 500 Hz = fN) not.
  const bool attendu[] = {true, true, true, true, false, false, false, false, false, false};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(EchelleFreqLinOfferte(i, 5000, 10), attendu[i]) << i;
  // fN at or below D x 50 Hz: only the first.
  EXPECT_TRUE(EchelleFreqLinOfferte(0, 500, 10));
  EXPECT_FALSE(EchelleFreqLinOfferte(1, 500, 10));
  // Decades: 1 to 3 decades under 5 kHz.
  EXPECT_TRUE(EchelleFreqLogOfferte(0, 5000));
  EXPECT_TRUE(EchelleFreqLogOfferte(2, 5000));
  EXPECT_FALSE(EchelleFreqLogOfferte(3, 5000));
  EXPECT_EQ(TagEchelleFreqSpectre(3), 202010403);
}

}  // namespace
