#pragma once
// One Bode series and one impedance series with their points, as the measurement record holds
// them. The Bode and impedance sweeps fill them; the painters write the screen positions of
// the points back into them.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas/colour.h"
#include "scope/acquisition/legend_records.h"

// One point of a Bode series.
struct TEBode {
  float fr2 = 0;   // frequency, Hz
  float tr = 0;    // transmittance
  float db = 0;    // gain, dB
  float phi = 0;   // phase, rad
  float TrRe = 0;  // real part of the transmittance
  float TrIm = 0;  // imaginary part
  std::int32_t err = 0;  // 0: a valid point
};

// One Bode series: its points, the index ranges of its valid points, its extremes, colour and
// the legends of its four diagrams (gain, phase, Nyquist, Black).
struct TSerieBode {
  std::vector<TEBode> VBode;
  std::int32_t nbVBode = 0;
  std::int32_t nbVBodeCorrX = 0;
  std::int32_t kMinB = 0;
  std::int32_t kMaxB = 0;
  std::int32_t kMinR = 0;
  std::int32_t kMaxR = 0;
  float frMaxVM = 0;
  float frMinVM = 0;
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
  bool CourbePhaseDessinee = false;
  platform::TColor clCMBO = 0;
  bool memorisee = false;  // stored in the measurement window
  QString sEnteteBase;
  QString sEnteteCMB;
  bool dessinee = true;
  std::int32_t posCDB = 0;
  std::int32_t idxVoieAcq = 0;
  // Written by the GDI painter: the spot of the last point in the Nyquist and Black diagrams.
  std::int32_t xeSpotNyq = 0;
  std::int32_t yeSpotNyq = 0;
  std::int32_t xeSpotBlack = 0;
  std::int32_t yeSpotBlack = 0;
  std::array<TLegendeB, 4> legendes{};
};

// One point of an impedance series.
struct TEZ {
  float fr2 = 0;
  float ZZ = 0;  // modulus, ohms
  float LogZZ = 0;
  float ReZ = 0;
  float ImZ = 0;
  float LogAbsReZ = 0;
  float LogAbsImZ = 0;
  float PhiZ = 0;
  std::int32_t err = 0;
  // Positions on the last drawn screen, written by the painters (real pixels, before rounding).
  float fr2E = 0;
  float ReZE = 0;
  float ImZE = 0;
  float LogReZE = 0;
  float LogImZE = 0;
};

// One impedance series, with the legends of its five diagrams (real part, imaginary part,
// modulus, phase, Nyquist).
struct TSerieZ {
  std::vector<TEZ> VZ;
  std::int32_t nbVZ = 0;
  std::int32_t nbVZCorrX = 0;
  std::int32_t kMinB = 0;
  std::int32_t kMaxB_ = 0;
  std::int32_t kMinR = 0;
  std::int32_t kMaxR = 0;
  float frMaxVM = 0;
  float frMinVM = 0;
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
  platform::TColor clCMZO = 0;
  bool memorisee = false;
  QString sEnteteBase;
  QString sEnteteCMZ;
  bool dessinee = true;
  std::int32_t posCDZ = 0;
  std::int32_t idxVoieAcqZ = 0;
  std::array<TLegendeB, 5> legendes{};
};
