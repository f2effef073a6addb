#pragma once
// Small questions about the QL7's inputs that the channel, timing and acquisition code all ask.
#include <algorithm>
#include <cstdint>

#include "devices/ql7/ql7_driver.h"
#include "platform/numerics.h"

namespace ql7 {

// The QL7's eight inputs: EA0 to EA7.
inline constexpr int kNbEntrees = 8;

// True when input entree (0..7) exists and is acquired.
inline bool EntreeActive(const TQL7& u, int entree) {
  return entree >= 0 && entree < static_cast<int>(u.VoiesX.size()) &&
         u.VoiesX[static_cast<std::size_t>(entree)].active;
}

// True when channel canal (0..3) exists and is measured differentially (input c+4 as its minus).
inline bool CanalDifferentiel(const TQL7& u, int canal) {
  return canal >= 0 && canal < static_cast<int>(u.canauxDiff.size()) &&
         u.canauxDiff[static_cast<std::size_t>(canal)];
}

// Pretrigger points of a percentage of the displayed sweep. The pretrigger holds at most the
// whole sweep: a percentage beyond 100 (or below 0) is limited to it.
inline std::int64_t PointsPretrig(long double taux, std::int64_t nbPtsAff) {
  const std::int64_t n = platform::Round(taux * (nbPtsAff - 1) / 100.0L);
  return std::clamp<std::int64_t>(n, 0, std::max<std::int64_t>(nbPtsAff - 1, 0));
}

}  // namespace ql7
