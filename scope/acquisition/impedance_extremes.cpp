#include "scope/acquisition/impedance_extremes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPiSur20 = static_cast<float>(std::numbers::pi / 20);

float PlusPetit(float borne, float v) { return std::isnan(v) || !(v < borne) ? borne : v; }
float PlusGrand(float borne, float v) { return std::isnan(v) || !(v > borne) ? borne : v; }

}  // namespace

void ExtremesZ1DesSeries(TDonnees& dm) {
  dm.ZZMax1 = 0.0001f;
  dm.ZZMin1 = 2000000;
  dm.ReZMax1 = -2000000;
  dm.ReZMin1 = 2000000;
  dm.ImZMax1 = -2000000;
  dm.ImZMin1 = 2000000;
  dm.LogZMax1 = -2;
  dm.LogZMin1 = 6.3f;
  dm.LogAbsReZMax1 = -2;
  dm.LogAbsReZMin1 = 6.3f;
  dm.LogAbsImZMax1 = -2;
  dm.LogAbsImZMin1 = 6.3f;
  dm.PhiZMax1 = kPiSur20;
  dm.PhiZMin1 = -kPiSur20;
  const std::size_t n = std::min(dm.CMZ.size(), static_cast<std::size_t>(std::max(dm.nbCourbesZ, 0)));
  for (std::size_t i = 0; i < n; ++i) {
    const TSerieZ& z = dm.CMZ[i];
    dm.ZZMax1 = PlusGrand(dm.ZZMax1, z.ZZMaxVM);
    dm.ZZMin1 = PlusPetit(dm.ZZMin1, z.ZZMinVM);
    dm.ReZMax1 = PlusGrand(dm.ReZMax1, z.ReZMaxVM);
    dm.ReZMin1 = PlusPetit(dm.ReZMin1, z.ReZMinVM);
    dm.ImZMax1 = PlusGrand(dm.ImZMax1, z.ImZMaxVM);
    dm.ImZMin1 = PlusPetit(dm.ImZMin1, z.ImZMinVM);
    dm.LogZMax1 = PlusGrand(dm.LogZMax1, z.LogZMaxVM);
    dm.LogZMin1 = PlusPetit(dm.LogZMin1, z.LogZMinVM);
    dm.LogAbsReZMax1 = PlusGrand(dm.LogAbsReZMax1, z.LogAbsReZMaxVM);
    dm.LogAbsReZMin1 = PlusPetit(dm.LogAbsReZMin1, z.LogAbsReZMinVM);
    dm.LogAbsImZMax1 = PlusGrand(dm.LogAbsImZMax1, z.LogAbsImZMaxVM);
    dm.LogAbsImZMin1 = PlusPetit(dm.LogAbsImZMin1, z.LogAbsImZMinVM);
    dm.PhiZMax1 = PlusGrand(dm.PhiZMax1, z.PhiZMaxVM);
    dm.PhiZMin1 = PlusPetit(dm.PhiZMin1, z.PhiZMinVM);
  }
}

void CopieExtremesZ1VersZ2(TDonnees& dm) {
  dm.ZZMax2 = dm.ZZMax1;
  dm.ZZMin2 = dm.ZZMin1;
  dm.ReZMax2 = dm.ReZMax1;
  dm.ReZMin2 = dm.ReZMin1;
  dm.ImZMax2 = dm.ImZMax1;
  dm.ImZMin2 = dm.ImZMin1;
  dm.LogZMax2 = dm.LogZMax1;
  dm.LogZMin2 = dm.LogZMin1;
  dm.LogAbsReZMax2 = dm.LogAbsReZMax1;
  dm.LogAbsReZMin2 = dm.LogAbsReZMin1;
  dm.LogAbsImZMax2 = dm.LogAbsImZMax1;
  dm.LogAbsImZMin2 = dm.LogAbsImZMin1;
  dm.PhiZMax2 = dm.PhiZMax1;
  dm.PhiZMin2 = dm.PhiZMin1;
}
