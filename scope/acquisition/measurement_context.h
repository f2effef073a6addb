#pragma once
// What the measurements of a frame read besides the record: the scope window's options and
// channel tables, the control bar's multi-spectrum option and the active unit's point count and
// sample interval. The scope window keeps one up to date and hands it to the calculations.
#include <array>
#include <cstdint>

struct TContexteMesures {
  // Scope window.
  std::int32_t optionTypeSpectre = 0;  // 1: the Fourier series is chosen, 0: the FFT alone
  std::int32_t nbCnxActifsSpec = 0;    // active channels of the spectrum mode
  bool optionAffichageV_Moy = false;   // read-outs shown: mean, RMS, phase, frequency
  bool optionAffichageV_Eff = false;
  bool optionAffichagePhase = false;
  bool optionAffichageFrequence = false;
  std::int32_t optionAffAmplSpec = 1;                  // 1: decibel values wanted
  std::array<std::int32_t, 4> CnxDansVM{0, 1, 2, 3};   // channel number -> index into VM
  std::array<std::int32_t, 4> CnxDansVMS{0, 1, 2, 3};  // channel number -> index into VMS
  std::int32_t canalRefPhaseBalXY = 0;    // reference channel of the phases, sweep and XY
  std::int32_t canalRefPhaseSpectre = 0;  // reference channel of the phases, spectrum
  // Control bar.
  std::int32_t optionModeSpectre2 = 0;  // 1 in the multi-spectrum mode
  // Active unit.
  std::int64_t nbPts0XMax = 0;  // largest number of samples per channel
  double dt0X = 0;              // sample interval, seconds

  bool uneLectureAffichee() const {
    return optionAffichageV_Moy || optionAffichageV_Eff || optionAffichagePhase ||
           optionAffichageFrequence;
  }
};
