#pragma once
// The measured channels of a record: TVoieMesuree (sweep and XY), TVoieMesureeSpectre
// (spectrum) and the spectrum peak TPic. Each channel holds its samples for the two frames,
// its display settings, its legend and the results of the measurements with their texts.
#include <QString>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/canvas/colour.h"
#include "scope/acquisition/legend_records.h"
#include "scope/acquisition/record_types.h"

// One spectrum peak.
struct TPic {
  double FrPic = 0;  // frequency, Hz: bin index x pasFDo
  double aPic = 0;   // amplitude, V
};

// The period text holds at most 8 characters: a longer text is cut to its first 8.
QString TexteCourt8(const QString& texte);

// Seeds of the running extremes of a frame. Any finite sentinel would cut off the values of a
// sensor channel beyond it, so the running maximum starts at -infinity and the minimum at
// +infinity: the first sample replaces both.
inline constexpr float kDepartMax = -std::numeric_limits<float>::infinity();
inline constexpr float kDepartMin = std::numeric_limits<float>::infinity();

// One measured channel of the sweep and XY modes.
struct TVoieMesuree {
  std::array<TArrayOfSingle, 2> tvA;  // samples of frames 0 and 1, volts
  float echVM = 0;
  float multVM = 1;  // volts to the shown unit: 1 "V", 1000 "mV", 1000000 "µV"
  float max = kDepartMax;  // largest sample of the frame
  float min = kDepartMin;  // smallest sample of the frame
  float sensVM = 1;  // volts per division
  float calVM = 0;   // input range, volts
  float incertEchVM = 0;
  float incertExpVM = 0;
  float incertPixVM = 0;
  TArrayOfDouble SPAmpl;
  TArrayOfDouble SPPhiX;
  float SPAmplMax = 0;
  std::vector<TPic> Pics;
  std::int32_t nbPics = 0;
  std::int32_t idxSensibVM = 0;
  std::int32_t axeVM = 0;
  QString sSensVM;
  QString sEnteteVMX;   // header of the series
  QString sEnteteBase;  // header given when memorised
  QString sEntete0;
  QString sUniteVM = QStringLiteral("V");
  platform::TColor clVMO = 0;  // curve colour
  platform::TColor clVMG = 0;  // the same darkened by 25 %
  std::int32_t idxClVM = 0;
  float UMaxSegVM0 = 0;
  float UMinSegVM0 = 0;
  float UMaxSegVM1 = 0;
  float UMinSegVM1 = 0;
  float posVertVM = 0;  // divisions from the centre line
  float decalVM = 1;    // sensitivity vernier factor (1 when off)
  std::int32_t inversionVM = 1;  // 1, or -1 when inverted
  bool dessinee = true;
  TLegende legende;
  std::int32_t posVD = 0;     // position in TDonnees::VD
  std::int32_t ErreurRP = 0;  // 0 period found, 10 search failed
  std::int32_t nbPerEntieresVM = 0;
  float perR = 0;  // period, s
  float perP = 0;  // period in samples
  float UMoyPer = 0;
  float Ueff = 0;
  float phaseAbs = 0;
  float phaseRel = 0;
  bool PerEgaleRef = false;
  QString sPerR;  // at most 8 characters (TexteCourt8)
  bool periodique = false;
  std::array<QString, 4> sVCA;  // RMS, mean, relative phase, frequency
  bool phaseAbsConnue = false;
  bool phaseRelConnue = false;
};

// One measured channel of the spectrum mode.
struct TVoieMesureeSpectre {
  std::array<TArrayOfSingle, 2> tvA;  // samples of frames 0 and 1, volts
  float normeC = 1;  // amplitude norm of the time curve
  float VMS1Max = kDepartMax;  // running extremes during the frame
  float VMS1Min = kDepartMin;
  float multVMS = 1;
  float max = 0;  // extremes of the last complete frame
  float min = 0;
  QString sUniteVMS = QStringLiteral("V");
  float calVMS = 0;
  float incertEchVMS = 0;
  float incertExpVMS = 0;
  float incertPixVMS = 0;
  TArrayOfDouble SPAmpl;    // amplitude of every FFT bin, V
  TArrayOfDouble SPAmpldB;  // the same in dB relative to SPAmplMax
  TArrayOfDouble SPPhiX;    // phase of every bin, rad
  float SPAmplMax = 0;
  std::vector<TPic> Pics;   // in increasing frequency
  std::int32_t nbPics = 0;
  std::int32_t signeCC = 0;  // sign of the mean of the FFT window
  float freqM = 0;
  std::int32_t idxSensibVMS = 0;
  float sensVMS = 1;  // volts per division
  QString sSensVMS;
  float posVertVMS = 0;
  float zoomOSpecVMS = 1;
  std::int32_t inversionVMS = 1;
  platform::TColor clVMO = 0;
  platform::TColor clVMG = 0;
  std::int32_t idxClVMS = 0;
  float UMaxSegVM0 = 0;
  float UMinSegVM0 = 0;
  float UMaxSegVM1 = 0;
  float UMinSegVM1 = 0;
  float spAmplMaxSeg = 0;
  float spAmplMinSeg = 0;
  QString sEnteteBase;
  QString sEnteteVMS;
  bool dessinee = true;
  TLegende legende;
  std::int32_t posVD = 0;  // position in TDonnees::CDS
  std::int32_t ErreurRP = 0;
  std::int32_t nbPerEntieresVMS = -1;
  float perR = -1;
  float perP = -1;
  float UMoyPer = 0;
  float Ueff = 0;
  float phaseAbs = 0;
  float phaseRel = 0;
  bool PerEgaleRef = false;
  QString sPerR;
  bool periodique = false;
  std::array<QString, 4> sVCA;
  bool phaseAbsConnue = false;
  bool PhaseRelConnue = false;
};

// The frame set-up of a channel: both frames sized to nbPts1 + 1 zeros (frame 0) and
// nbPts2 + 1 zeros (frame 1), the running extremes seeded, the series drawn.
void PrepareTrames(TVoieMesuree& voie, std::int64_t nbPtsTrame0, std::int64_t nbPtsTrame1);
// Both frames sized to nbEchDo + 1 zeros, running extremes seeded.
void PrepareTrames(TVoieMesureeSpectre& voie, std::int64_t nbEchDo);
// The running extremes of a new frame.
void InitialiseExtremes(TVoieMesuree& voie);
void InitialiseExtremes(TVoieMesureeSpectre& voie);
// Raises the running extremes with one sample (NaN samples leave them unchanged).
void MAJExtremes(TVoieMesuree& voie, float u);
void MAJExtremes(TVoieMesureeSpectre& voie, float u);
