#pragma once
// The bytes of the QL7 unit's multi-byte registers: a value split into its shadow bytes, and
// shadow bytes sent to the unit. Bytes are given least significant first (lowest address).
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "devices/ql7/ql7_driver.h"

namespace ql7 {

// Byte `rang` of a value, 0 being the least significant.
inline std::uint8_t Octet(std::int64_t valeur, int rang) {
  return static_cast<std::uint8_t>((static_cast<std::uint64_t>(valeur) >> (8 * rang)) & 0xFF);
}

// Splits a value into the shadow bytes of a register: the first receives byte 0, the next
// byte 1, and so on.
template <typename... Octets>
void DecoupeEnOctets(std::int64_t valeur, Octets&... octets) {
  int rang = 0;
  ((octets = Octet(valeur, rang++)), ...);
}

// Writes the bytes of the register at `adresse`, from the highest address down to `adresse`.
inline void EcritOctets(TQL7& unite, std::uint8_t adresse,
                        std::initializer_list<std::uint8_t> octets) {
  for (std::size_t k = octets.size(); k-- > 0;) {
    unite.SetRegistre(static_cast<std::uint8_t>(adresse + k), octets.begin()[k]);
  }
}

}  // namespace ql7
