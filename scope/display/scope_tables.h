#pragma once
// The time bases of the scope.
#include <array>

// The 21 time bases, 1 s down to 0.2 µs per division in the 1-2-5 sequence.
inline constexpr std::array<double, 21> kTempsParDivision = {
    1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 5e-3, 2e-3, 1e-3, 5e-4,
    2e-4, 1e-4, 5e-5, 2e-5, 1e-5, 5e-6, 2e-6, 1e-6, 5e-7, 2e-7};
// Entry idx, clamped to the table.
inline double TempsParDivision(int idx) {
  return kTempsParDivision[static_cast<std::size_t>(idx < 0 ? 0 : (idx > 20 ? 20 : idx))];
}

