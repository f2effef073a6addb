#pragma once
// One Bode series and one impedance series with their points, as the measurement record holds
// them. The Bode and impedance sweeps fill them; the painters write the screen positions of
// the points back into them. The fields keep their declared order: the measurement files and
// the measurement window copy them as they stand.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas/colour.h"
#include "scope/acquisition/legend_records.h"

// One point of a Bode series (18 fields of 32 bits).
struct TEBode {
  float fr2 = 0;    // frequency of the list entry, Hz
  float per2 = 0;   // 1 / fr2, s
  float tr = 0;     // transmittance, clamped to the unit's limits
  float db = 0;     // gain, dB
  float phi = 0;    // displayed phase: phiATZ plus the series' offset, rad
  float phiBr = 0;  // raw phase difference output minus input, in [-π, π]
  float phiATZ = 0;  // unwrapped phase: phiBr + 2π·zone
  std::int32_t zonePhiATZ = 0;
  std::int32_t zonePhi = 0;
  float TrRe = 0;   // real part of the transmittance
  float TrIm = 0;   // imaginary part
  float UE = 0;     // generator amplitude of the measurement, V
  float ictr = 0;   // uncertainty of tr
  float icdb = 0;   // uncertainty of db, dB
  float icphi = 0;
  float icTrRe = 0;
  float icTrIm = 0;
  std::int32_t err = 0;  // 0 valid, -1 / 1 clamped low / high, 2 not measured, 100 given up
};

// One Bode series: its points, the index ranges of its valid points, its extremes, colour and
// the legends of its four diagrams (gain, phase, Nyquist, Black).
struct TSerieBode {
  std::vector<TEBode> VBode;
  std::int32_t nbVBode = 0;
  std::int32_t nbVBodeCorrX = 0;
  std::int32_t nbVBodeSuccCorr = 0;
  float frMaxVM = 0;
  float frMinVM = 0;
  std::int32_t kMaxB = 0;
  std::int32_t kMinB = 0;
  std::int32_t kMaxR = 0;
  std::int32_t kMinR = 0;
  float trMaxVM = 0;
  float trMinVM = 0;
  float dbMaxVM = 0;
  float dbMinVM = 0;
  float phiMaxVM = 0;
  float phiMinVM = 0;
  float TrReMinVM = 0;
  float TrReMaxVM = 0;
  float TrImMinVM = 0;
  float TrImMaxVM = 0;
  std::int32_t zonePhaseVM = 0;
  float phaseBrute = 0;
  bool PhaseIncertaine = false;
  bool CourbePhaseDessinee = false;
  platform::TColor clCMBO = 0;
  std::int32_t idxVoieAcq = 0;
  bool memorisee = false;  // stored in the measurement window
  QString sEnteteBase;
  QString sEnteteCMB;
  bool dessinee = true;
  std::int32_t posCDB = 0;
  std::array<TLegendeB, 4> legendes{};
  // Written by the GDI painter: the spot of the last point in the Nyquist and Black diagrams.
  std::int32_t xeSpotNyq = 0;
  std::int32_t yeSpotNyq = 0;
  std::int32_t xeSpotBlack = 0;
  std::int32_t yeSpotBlack = 0;
};

// One point of an impedance series: the fields of a Bode point (the transfer ratio u(R) over
// u(Z + R)), then the impedance.
struct TEZ : TEBode {
  float ReZ = 0;
  float ImZ = 0;
  float ZZ = 0;  // modulus, ohms
  float LogZZ = 0;
  float PhiZ = 0;
  float LogAbsReZ = 0;
  float LogAbsImZ = 0;
  // Positions on the last drawn screen, written by the painters (real pixels, before rounding).
  float fr2E = 0;
  float ReZE = 0;
  float ImZE = 0;
  float LogReZE = 0;
  float LogImZE = 0;
  std::int32_t fr2Ee = 0;
  std::int32_t ReZEe = 0;
  std::int32_t ImZEe = 0;
};

// One impedance series, with the legends of its five diagrams (real part, imaginary part,
// modulus, phase, Nyquist).
struct TSerieZ {
  std::vector<TEZ> VZ;
  std::int32_t nbVZ = 0;
  std::int32_t nbVZCorrX = 0;
  std::int32_t nbVZSuccCorr = 0;
  float frMaxVM = 0;
  float frMinVM = 0;
  std::int32_t kMaxB_ = 0;
  std::int32_t kMinB = 0;
  std::int32_t kMaxR = 0;
  std::int32_t kMinR = 0;
  float trMaxVM = 0;
  float trMinVM = 0;
  float dbMaxVM = 0;
  float dbMinVM = 0;
  float phiMaxVM = 0;
  float phiMinVM = 0;
  float TrReMinVM = 0;
  float TrReMaxVM = 0;
  float TrImMinVM = 0;
  float TrImMaxVM = 0;
  std::int32_t zonePhaseVM = 0;
  float phaseBrute = 0;
  bool PhaseIncertaine = false;
  bool CourbePhaseDessinee = false;
  platform::TColor clCMZO = 0;
  std::int32_t idxVoieAcqZ = 0;
  bool memorisee = false;
  QString sEnteteBase;
  QString sEnteteCMZ;
  bool dessinee = true;
  std::int32_t posCDZ = 0;
  std::array<TLegendeB, 5> legendes{};
  float ZZMaxVM = 0;
  float ZZMinVM = 0;
  float ReZMaxVM = 0;
  float ReZMinVM = 0;
  float ImZMaxVM = 0;
  float ImZMinVM = 0;
  float LogZMinVM = 0;
  float LogZMaxVM = 0;
  float LogAbsReZMinVM = 0;
  float LogAbsReZMaxVM = 0;
  float LogAbsImZMinVM = 0;
  float LogAbsImZMaxVM = 0;
  float PhiZMinVM = 0;
  float PhiZMaxVM = 0;
};
