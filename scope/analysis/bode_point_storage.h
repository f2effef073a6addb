#pragma once
// An accepted Bode point written into the series of the run: transmittance and gain with their
// uncertainties, the phase unwrapped from point to point and set to its absolute value once the
// gain shows a clean asymptote, the Nyquist coordinates, and the running extremes of the
// measurement. Where two neighbouring points lie too far apart, frequencies are laid into the
// list and the sweep steps back to measure them.
//
// The run calls, for each frequency n of the list:
//   DebutFrequence (after restoring the saved amplitude and ranges when frequencies were
//   inserted, TRepriseBodeZ), then StockePointBode for an accepted point, or
//   MarqueFrequenceNonMesureeBode for a frequency given up (100) or not measured (2); then the
//   display ranges (bode_ranges.h); then, unless frequencies were inserted, TRepriseBodeZ::Sauve.
#include <vector>

#include "scope/acquisition/measurement_record.h"
#include "scope/analysis/extremes_rules.h"
#include "scope/analysis/frequency_lists.h"
#include "scope/analysis/frequency_point.h"

namespace analyse_bodez {

// The series of the run and the channels they measure.
struct TSeriesRunBode {
  int numPremCMB = 0;
  int numDernCMB = -1;
  std::vector<int> voiesActivesBodeSE;  // output channel of series numPremCMB + i
  int voieEntree = 0;                   // the input channel, reference of gain and phase
};

// The run's state kept from frequency to frequency, and the marks of the current frequency.
struct TEtatStockageBode {
  float decalagePhase = 0;     // offset added to the unwrapped phase, shared by the run's series
  int sensLacune = 0;          // −1 / +1: a gap below the minimum / above the maximum began
  float phaseAvantLacune = 0;  // raw phase of the last valid point before that gap
  // Marks of the current frequency.
  bool pointValide = false;         // a valid point was stored
  bool decalageChange = false;      // the phase offset was set
  bool frequencesInserees = false;  // the list grew: the sweep steps back
  void DebutFrequence() { pointValide = decalageChange = frequencesInserees = false; }
};

// The generator amplitude and the input ranges saved after each frequency, and restored before
// the next one when frequencies were inserted.
struct TRepriseBodeZ {
  long double X = 0.9L;
  int niveau = 0;
  ParVoie<int> cal{};
  ParVoie<float> quantum{};
  void Sauve(const TEtatPoint& e);
  void Restaure(TEtatPoint& e) const;
};

// Stores the accepted point of list entry n (`numFrequenceBodeZ`) in every series of the run
// from the fits of `mesure` (A, phi, u, quantum, e per channel, X), then refines the list when
// the curve jumps (AffinageFrequencesBode).
void StockePointBode(TDonnees& DM, const TSeriesRunBode& run,
                     std::vector<TEFreqBodeZAcq>& frequences, int& numFrequenceBodeZ,
                     int& ancNumFrequenceBodeZ, const TEtatPoint& mesure,
                     const TLimitesGain& limites, float intMinFreq, TEtatStockageBode& etat);

// A frequency given up (100) or without an accepted attempt (2): every series of the run gets
// the state at index n, and its count of successive valid points restarts.
void MarqueFrequenceNonMesureeBode(TDonnees& DM, const TSeriesRunBode& run, int n, int err);

// The frequencies laid between entries n − 1 and n when two valid neighbouring points of a
// series lie too far apart (Nyquist step, or phase step once the phase curve is drawn). True
// when the list grew; the indexes then step back by one.
bool AffinageFrequencesBode(TDonnees& DM, const TSeriesRunBode& run,
                            std::vector<TEFreqBodeZAcq>& frequences, int& numFrequenceBodeZ,
                            int& ancNumFrequenceBodeZ, float intMinFreq, float dBMinAbs,
                            TEtatStockageBode& etat);

}  // namespace analyse_bodez
