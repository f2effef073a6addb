#pragma once
// Bursts of a sine carrier: every `periode`, `nbPerPor` whole carrier periods starting at phase
// 0, then 0 V until the next burst. The generator window edits the fields directly.
#include <cstdint>

class TuSalve {
 public:
  // The shortest carrier frequency accepted, as for every generator frequency.
  static constexpr double kFreqMin = 0.1;

  // A carrier of freqInitiale (at least kFreqMin) and 2 V, repeated every 10 ms (or the longest
  // period allowed by the default memory share, if shorter) with a quarter of it in the burst.
  explicit TuSalve(float freqInitiale);

  double freq = 0.0;
  double perPor = 0.0;  // 1 / freq
  double duree = 0.0;
  double periode = 0.0;
  double Ampl = 0.0;
  double coFreq = 0.0;  // an entry of TableMultFreqSalve
  double dSurp = 0.0;   // duree / periode
  double ValF200 = 0.0;
  float diviPer = 0.0f;  // power of ten that brings periodeMax to at least 10
  float periodeMin = 0.0f;
  float periodeMax = 0.0f;
  int idxCoFreq = 0;
  int idxCoAmpl = 0;
  int nbPerPor = 0;  // at least 1
  int nbMultFreqPor = 0;

  // Bounds of the repetition period for an output memory share of maxRAM samples and a sample
  // budget coefficient co1 (the unit's coCalculSalve).
  void setPeriodeMaxMinSalve(std::int32_t maxRAM, std::int32_t co1);

  // Brings the carrier into [0.1, 1.05 × freqMAxGBF1] and chooses its multiplier and scale
  // position. tSkipSA1 is not used.
  void prepareCoFreq(float freqMAxGBF1, float tSkipSA1, float CoFreqC1);
};
