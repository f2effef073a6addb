#pragma once
// A train of rectangular pulses: a level `Niveau` for `Duree`, repeated every `per`, 0 V between
// pulses. The generator window edits the fields directly.

class TuImpulsion {
 public:
  // Every field 0.
  TuImpulsion() = default;

  long double freq = 0.0L;
  long double per = 0.0L;
  long double Niveau = 0.0L;
  long double Duree = 0.0L;
  long double coFreq = 0.0L;  // an entry of TableMultFreq
  long double valF200 = 0.0L;
  int idxCoFreq = 0;
  int idxCoAmpl = 0;
  int nbPtsG = 0;
  int nbMultFreq = 0;

  // Brings freq into [0.1, freqMAxGBF1] (per := 1 / freq) and chooses the multiplier and the
  // scale position. tSkipSA1 is not used.
  void prepareCoFreq(float freqMAxGBF1, float tSkipSA1, float CoFreqC1);
};
