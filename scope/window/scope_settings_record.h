#pragma once
// A complete set of scope settings, as the window captures it (memoriseUnReglageO), applies it
// back (reglageOscillo) and keeps it in its settings history. It is a plain value: a history
// entry is a copy, and applying one never changes it. Only its text form (scope_settings_text.h)
// is stored outside the window.
//
// The per-channel fields are arrays indexed by channel 0..3. The fields are declared in the
// order of the text form, except that RFiltre comes after RDecalSensActif and RIntMinFreq
// before RZoomEchFIBZ.
#include <array>
#include <cstdint>

struct TReglagesO {
  template <class T>
  using ParCanal = std::array<T, 4>;

  // General mode (0 sweep, 1 XY, 2 spectrum, 3 Bode, 4 impedance) and continuous mode.
  std::int32_t RModeGeneral = 0;
  bool RModePermanent = false;
  // Channels of the sweep and XY modes.
  ParCanal<bool> RVAOscX{};
  ParCanal<float> RPosVertX{};
  ParCanal<std::int32_t> RIdxSensVAOsc{};
  ParCanal<std::int32_t> RInversion{1, 1, 1, 1};  // 1 normal, -1 inverted
  ParCanal<bool> RCanauxDiff{};                    // differential input
  ParCanal<float> RDecalSens{1, 1, 1, 1};          // vertical expansion
  ParCanal<bool> RDecalSensActif{};
  ParCanal<std::int32_t> RFiltre{};
  // XY abscissa, time base and trigger.
  std::int32_t RVoieAbsPhys = 0;
  std::int32_t RIdxBalayageDo = 0;
  float RDecalBal = 1;  // horizontal expansion
  bool RDecalBalActif = false;
  std::int32_t RSensDecl = 0;
  std::int32_t RTypeDecl = 0;
  float RUseuilDEcl = 0;  // trigger level, volts at the unit's input
  std::int32_t RCanalSynchro = 0;
  float RTauxPretrig = 0;  // percent
  bool RCurseursVisibles = false;
  std::int32_t RVoieQuadrilleeBALPhys = 0;
  std::int32_t RVoieQuadrilleeXYPhys = 0;
  // Spectrum.
  std::int32_t RModeSpectre = 0;
  std::int32_t RModeSpectre2 = 0;
  std::int32_t RTypeSpectre = 0;
  std::int32_t RModeDessinSpectre = 0;
  std::int32_t RModeNormeCourbe = 0;
  std::int32_t RVASPectreMono = 0;
  std::int32_t RPosDivFreqDoLIN = 0;
  std::int32_t RPosDivtSpecDo = 0;
  std::int32_t RVoieQuadrilleeSpectrePhys = 0;
  std::int32_t RIdxEchFreqSpecDoLIN = 0;
  std::int32_t RIdxResSpectreDo = 0;
  std::int32_t RIdxEchtSpectreDo = 0;
  std::int32_t RNbSSD = 0;
  ParCanal<std::int32_t> RIdxSensibVASpec{};
  ParCanal<float> RZoomOSpec{1, 1, 1, 1};
  ParCanal<float> RPosVertSpec{};
  ParCanal<bool> RVASpectre{};
  ParCanal<bool> RSignauxAffSpec{};
  // Bode analyser.
  bool RModeGain = true, RModePhase = false, RModeNyquist = false, RModeBlack = false;
  bool RAcquisitionBodeEnCours = false;  // captured, never applied
  std::int32_t RTypeEchBodeGain = 0;
  std::int32_t RTypeEchBodeFreq = 0;
  bool RVoirPointCritique = false;
  std::int32_t RUnitePhase = 0;
  float RfBMin = 0, RfBMax = 0;  // Hz
  std::int32_t RVoieEntreeBode_Phys = 0;
  ParCanal<bool> RVABode{};
  std::int32_t REffacementAcqsBode = 0;
  std::int32_t RModeSourisBode = 0;
  bool RNyquistOrtho = false;
  // Impedance analyser.
  bool RModeZReZ = false, RModeZImZ = false, RModeZModZ = true, RModeZPhiZ = false,
       RModeZNyquist = false;
  std::int32_t RTypeEchZZ = 0;
  float RRModeZ = 0;  // reference resistance, ohms
  std::int32_t RIdxZResA = 0;
  std::int32_t RIdxZResMult = 0;
  std::int32_t RVoieZZR = 0;
  std::int32_t RVoieZR = 0;
  std::int32_t RVoieZSA = 0;
  std::int32_t REffacementAcqsZ = 0;
  std::int32_t RModeSourisZ = 0;
  bool RZNyquistOrtho = false;
  std::int32_t ROptionLimitationUe = 0;
  float RUeMaxBodeZ = 0;  // volts
  std::int32_t ROptionDecades = 0;
  float RIntMinFreq = 0;
  float RZoomEchFIBZ = 1;
  std::int32_t RPosFIBZ = 0;
  // Logarithmic frequency scale of the spectrum.
  std::int32_t RPosDivFreqDoLOG = 0;
  std::int32_t RIdxEchFreqSpecDoLOG = 0;

  bool operator==(const TReglagesO&) const = default;
};
