#pragma once
// An accepted impedance point written into the series of the run: the transfer ratio
// H = u(R) / u(Z + R) with its gain and uncertainties, the phase tracked turn by turn and set to
// its absolute value once the gain shows a clean asymptote, the impedance Z = R × (1/H − 1),
// and the extremes of the series and of the record. Where two neighbouring points lie too far
// apart, frequencies are laid into the list and the sweep steps back.
//
// The run calls, for each frequency k: DebutFrequence, then StockePointZ for an accepted point
// or MarqueFrequenceNonMesureeZ, then the ranges (impedance_ranges.h: MAJPlagesApresFrequenceZ).
#include <vector>

#include "scope/acquisition/measurement_record.h"
#include "scope/analysis/extremes_rules.h"
#include "scope/analysis/frequency_lists.h"
#include "scope/analysis/frequency_point.h"

namespace analyse_bodez {

// The series of the run and its wiring.
struct TRunZ {
  int numPremCMZ = 0;
  int VoieZZR = 0;     // channel across Z + R, reference of gain and phase
  int VoieZR = 1;      // channel across R
  float RModeZ = 100;  // reference resistance, ohms
};

// The run's state kept from frequency to frequency, and the marks of the current frequency.
struct TEtatStockageZ {
  float decalagePhase = 0;     // Δφ
  int sensLacune = 0;          // g: −1 / +1 a gap below the minimum / above the maximum began
  float phaseAvantLacune = 0;  // ψ: raw phase of the last valid point before that gap
  bool pointValide = false;         // a valid point was stored at this frequency
  bool phaseCorrigee = false;       // the absolute phase was set: every extreme is rebuilt
  bool frequencesInserees = false;  // the list grew: the sweep steps back
  void DebutFrequence() { pointValide = phaseCorrigee = frequencesInserees = false; }
};

// Nyquist and impedance values of a point from its tr and phi (R the reference resistance),
// PhiZ carrying 2π × zonePhi.
void CalculeImpedance(TEZ& p, float R);

// Stores the accepted point of list entry k (`numFrequenceBodeZ`) from the fits of `mesure`,
// updates the record's level-1 extremes, then refines the list when the curve jumps
// (AffinageFrequencesZ).
void StockePointZ(TDonnees& DM, const TRunZ& run, std::vector<TEFreqBodeZAcq>& frequences,
                  int& numFrequenceBodeZ, const TEtatPoint& mesure, const TLimitesGain& limites,
                  float intMinFreq, TEtatStockageZ& etat);

// A frequency given up (100) or not measured (2): the point's state (with its frequency for
// 100), and the count of successive valid points restarts.
void MarqueFrequenceNonMesureeZ(TDonnees& DM, const TRunZ& run,
                                const std::vector<TEFreqBodeZAcq>& frequences, int k, int err);

// The frequencies laid between entries k − 1 and k after a valid point k. True when the list
// grew; numFrequenceBodeZ then steps back to k − 1.
bool AffinageFrequencesZ(TDonnees& DM, const TRunZ& run, std::vector<TEFreqBodeZAcq>& frequences,
                         int& numFrequenceBodeZ, float intMinFreq, float dBMinAbs,
                         TEtatStockageZ& etat);

}  // namespace analyse_bodez
