#pragma once
// Simulated time: a count of 12.5 ns periods (80 MHz), the finest step of the unit's timing.
#include <cstdint>

namespace ql7sim {

constexpr std::int64_t kTicksParSeconde = 80'000'000;
// One step of the sample-period count (100 ns) and of the output-period count (200 ns).
constexpr std::int64_t kTicksPasAcquisition = 8;
constexpr std::int64_t kTicksPasSortie = 16;
// Time never goes beyond this (about 457 years), so tick arithmetic cannot overflow.
constexpr std::int64_t kTicksMax = std::int64_t{1} << 60;
// Period counts are capped so that period × instants stays far below the 64-bit range
// (2^36 ticks is about 14 minutes per sample, far beyond any setting the driver makes).
constexpr std::int64_t kPeriodeTicksMax = std::int64_t{1} << 36;

inline double EnSecondes(std::int64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(kTicksParSeconde);
}

}  // namespace ql7sim
