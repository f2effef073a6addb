#pragma once
// The sensor law of the trigger channel's input, read where a trigger level is turned from the
// channel's own unit into volts. A trigger channel of -1 (none), one beyond the unit's channels,
// or an input the unit does not have gives no law, and the level is then left alone.
#include <cstddef>

#include "devices/unit/acquisition_unit.h"

inline const TCapteur* CapteurDuCanalSynchro(const TCentrale& u, int canal) {
  if (canal < 0 || static_cast<std::size_t>(canal) >= u.VoiesRDesCanaux.size()) return nullptr;
  const int voieR = u.VoiesRDesCanaux[static_cast<std::size_t>(canal)];
  if (voieR < 0 || static_cast<std::size_t>(voieR) >= u.VoiesX.size()) return nullptr;
  const TCapteur& cap = u.VoiesX[static_cast<std::size_t>(voieR)].cap;
  if (cap.a[0] == 0) return nullptr;
  return &cap;
}
