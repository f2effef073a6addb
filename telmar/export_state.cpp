/*
 * Holds the exports' shared state in one object, created on first use, and compares the board's
 * sensor list with the references kept there.
 */
#include "telmar/export_state.h"

#include "telmar/telmar_board.h"
#include "telmar/wire_format.h"

namespace telmar {

EtatExports& EtatDesExports() {
  static EtatExports etat;
  return etat;
}

int DetecteChangementReferences() {
  EtatExports& etat = EtatDesExports();
  const std::string liste = TCarteTelmar::DonneListeCapteur();
  if (liste.empty()) {
    etat.referencesCapteurs.fill(0);
    return -4;
  }
  int changements = 0;
  for (std::size_t i = 0; i < etat.referencesCapteurs.size(); ++i) {
    // Each reference is two hex digits, so index 2 reads characters 4 and 5. A missing or
    // unreadable pair becomes -1.
    const int reference = liste.size() >= 2 * i + 2
                              ? LitHexa(std::string_view(liste).substr(2 * i, 2)).value_or(-1)
                              : -1;
    if (reference != etat.referencesCapteurs[i]) ++changements;
    etat.referencesCapteurs[i] = reference;
  }
  return changements;
}

void ReinitialiseEtatExports() { EtatDesExports() = EtatExports{}; }

}  // namespace telmar
