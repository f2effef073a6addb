#pragma once
// The linear law of the input that a display channel reads (value = a × volts + b), read
// safely: the trigger channel may be unset (−1), and a channel's input may be missing or be
// one the unit does not describe.
#include <cstddef>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/input_law.h"

// The input read by display channel `canal` (0..3), or −1 when there is none.
inline int EntreeDuCanal(const TCentrale& u, int canal) {
  if (canal < 0 || canal >= 4 || static_cast<std::size_t>(canal) >= u.VoiesRDesCanaux.size()) return -1;
  const int entree = u.VoiesRDesCanaux[static_cast<std::size_t>(canal)];
  if (entree < 0 || static_cast<std::size_t>(entree) >= u.VoiesX.size()) return -1;
  return entree;
}

// The law of that input; without one, the plain voltage law (a = 1, b = 0).
inline TLoiEntree LoiEntreeDuCanal(const TCentrale& u, int canal) {
  const int entree = EntreeDuCanal(u, canal);
  if (entree < 0) return {};
  const TCapteur& cap = u.VoiesX[static_cast<std::size_t>(entree)].cap;
  if (cap.a[0] == 0) return {};  // a flat law cannot be turned back into volts
  return {cap.a[0], cap.b[0]};
}

