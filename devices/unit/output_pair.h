#pragma once
// Per-output values of a unit with two generator outputs, indexed 1 and 2 as the outputs are
// numbered everywhere in the program.
#include <array>
#include <cstddef>

template <typename T>
class TPaire {
 public:
  // Entry of output n (1 or 2). Any other index is a caller's mistake and throws
  // std::out_of_range instead of reaching outside the pair.
  T& operator[](int n) { return valeurs_.at(position(n)); }
  const T& operator[](int n) const { return valeurs_.at(position(n)); }

 private:
  static std::size_t position(int n) {
    return n >= 1 ? static_cast<std::size_t>(n - 1) : static_cast<std::size_t>(2);
  }
  std::array<T, 2> valeurs_{};
};
