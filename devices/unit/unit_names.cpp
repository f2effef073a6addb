/*
 * Turns a unit type code into its display name; codes start at 1, so after the range test code 4
 * reads kNoms[3].
 */
#include "devices/unit/unit_names.h"

#include <array>

QString NomCentraleDuType(int typeCentrale) {
  static const std::array<const char*, 5> kNoms = {"TORVA QL7", "TORVA K4", "TORVA TELMAR",
                                                   "SIMULATION QL7", "AUDIO"};
  if (typeCentrale < kTypeCentraleQL7 || typeCentrale > kTypeCentraleAudio) return QString();
  return QString::fromLatin1(kNoms[static_cast<std::size_t>(typeCentrale - 1)]);
}
