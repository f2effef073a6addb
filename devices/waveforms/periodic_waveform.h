#pragma once
// What a generator output emits in its periodic modes: a sine, a triangle or sawtooth, a square,
// or a sum of harmonics (the "composed" shape). The same class describes the carrier of a
// modulated output and the sine of Bode and impedance analysis.
//
// The generator window edits the fields directly; the output-table builders read them, call
// the value functions at the sample instants of a table, and write the table's timing back
// (`nbPtsG`, `dureeG`, and for a square `nbdtPer`, `nbdtPhase`, `nbdtRC`).
// Times are in seconds, frequencies in hertz, voltages in volts, phases in radians.
#include <cstdint>
#include <vector>

class TuPer {
 public:
  // Periodic shapes (`forme`).
  static constexpr int kSinus = 0;
  static constexpr int kTriangle = 1;  // a sawtooth when RC is below 0.005 or above 0.995
  static constexpr int kCreneau = 2;
  static constexpr int kComposee = 3;
  // Bounds of the harmonic count of the composed shape.
  static constexpr int kNbHarmoniquesMin = 2;
  static constexpr int kNbHarmoniquesMax = 50;

  // A 500 Hz sine of amplitude 2 V without offset; RC 0.5; multiplier 10 at position 50;
  // ten harmonics, the fundamental alone at amplitude 1.
  TuPer();

  int forme = kSinus;
  long double freq = 500.0L;
  long double per = 1.0L / 500.0L;  // every operation that changes freq or per sets the other
  long double Ampl = 2.0L;          // peak, measured from CC
  long double phi = 0.0L;
  long double CC = 0.0L;
  long double RC = 0.5L;  // square: high fraction of the period; triangle: rise fraction
  long double coFreq = 10.0L;
  long double valF200 = 50.0L;  // freq / (coFreq × the unit's coFreqC)
  int idxCoFreq = 0;
  int idxCoAmpl = 0;
  int IdxCoCC = 0;
  int nbH = 10;
  std::vector<float> A;     // relative amplitude of harmonic k+1
  std::vector<float> phiH;  // phase of harmonic k+1
  float maxA = 0.0f;  // peak magnitude of the harmonic sum, set by detMaxMin
  float MinA = 0.0f;
  float ExcursionMFX = 0.0f;  // hertz per volt of modulating signal, as an FM carrier
  std::int64_t nbPtsG = 0;
  double dureeG = 0.0;
  std::int64_t nbdtPhase = 0;
  std::int64_t nbdtPer = 0;
  std::int64_t nbdtRC = 0;
  int nbMultFreq = 0;  // leading entries of TableMultFreq offered; set by the generator window

  // Puts the period on the grid of the output's base step: per := tskip1 × round(per / tskip1),
  // freq := 1 / per. The period keeps at least one step (a shorter one would become 0 and the
  // frequency infinite); a step that is not a positive number leaves the period as it is.
  void ajustePerSurtSkip(double tskip1);

  // nbH := nbH1 brought into 2..50; A and phiH resized to nbH entries, existing entries kept,
  // new ones 0.
  void setNbHarmoniques(int nbH1);

  // Extremes of the harmonic sum over one period, at the sample spacing of a table of nbPtsG1
  // samples spanning dureeG1 (accumulated in single precision): MinA the smallest, maxA the
  // largest magnitude.
  void detMaxMin(float dureeG1, std::int64_t nbPtsG1);

  // Brings freq into [0.1, freqMAxGBF1], puts a square's period on the tSkipSA1 grid and
  // chooses the multiplier (idxCoFreq, coFreq) and the scale position valF200.
  void prepareCoFreq(float freqMAxGBF1, float tSkipSA1, float CoFreqC1);

  // Value functions: the shape's value at time t, offset CC included.
  long double uSinus(long double t) const;
  long double uCosinus(long double t) const;  // cosine; no table of the program uses it
  long double uSinus(long double t, long double phi1) const;  // phi1 in place of phi
  double uScie(double t) const;      // triangle, rise fraction RC
  double uScieDBr(double t) const;   // rising sawtooth, abrupt fall
  double uScieMBr(double t) const;   // falling sawtooth, abrupt rise
  double uCreneau(double t) const;   // square, high part shortened by the factor 0.995
  // Square delayed by dt2, without that factor; no table of the program uses it.
  double uCreneau(double t, double dt2) const;
  double uComposee(double t) const;  // harmonic sum scaled so that it peaks at Ampl

 private:
  // t / per; 0 when the period is 0 or not a number (the shape then stays at its value of the
  // period's start instead of dividing by zero).
  long double enPeriodes(long double t) const;
  // Harmonics that have both an amplitude and a phase entry, at most nbH.
  std::size_t nbHarmoniquesUtilisables() const;
};
