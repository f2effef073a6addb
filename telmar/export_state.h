#pragma once
// What the exported functions keep between calls besides the status byte: the type text of the
// last identification, the reply of the last stop, and the four sensor references seen at the
// last change detection.
#include <array>
#include <string>

namespace telmar {

struct EtatExports {
  std::string typeCentrale;  // "TELMAR", "TELMAR-B" or empty
  std::string reponseArret;
  std::array<int, 4> referencesCapteurs{};
};

EtatExports& EtatDesExports();

// Reads the four references ("J"): -4 when the board gives no list (the remembered references
// become 0); otherwise how many differ from the remembered ones, which they then replace.
int DetecteChangementReferences();

// Back to the state at load.
void ReinitialiseEtatExports();

}  // namespace telmar
