/*
 * Converts font heights to points and back through one rounding division, with a resolution of
 * zero or less counting as the default.
 */
#include "platform/canvas/font.h"

#include <limits>

namespace platform {

namespace {
int UsablePixelsPerInch(int ppi) { return ppi > 0 ? ppi : kDefaultPixelsPerInch; }
}  // namespace

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  // Widened before multiplying, so two 32-bit factors cannot overflow.
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const std::uint64_t magnitude =
      product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
  const std::uint64_t divisor = c < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(c))
                                      : static_cast<std::uint64_t>(c);
  // Working on magnitudes, half the divisor added before truncation rounds halves away from zero:
  // 8 × 96 / 72 gives (768 + 36) / 72 = 11.
  const std::uint64_t rounded = (magnitude + divisor / 2) / divisor;
  if (rounded > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return -1;
  const auto value = static_cast<std::int32_t>(rounded);
  return negative ? -value : value;
}

int TFont::Size() const { return -MulDiv(Height, 72, UsablePixelsPerInch(PixelsPerInch)); }

void TFont::SetSize(int points) {
  Height = -MulDiv(points, UsablePixelsPerInch(PixelsPerInch), 72);
}

}  // namespace platform
