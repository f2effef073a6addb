#pragma once
// The bounded history of a window's settings (the scope's, each generator window's): the
// newest entry at index 0, at most nbReglagesOSCMax entries. Memorising after the settings-history buttons stepped back k >= 2
// entries drops the k - 1 newer ones; the applied entry then sits right behind the new one.
#include <algorithm>
#include <vector>

template <class TReglages>
class THistoriqueReglages {
 public:
  explicit THistoriqueReglages(int nbMax = 20)
      : nbReglagesOSCMax(std::clamp(nbMax, 1, 100)), reglagesO(static_cast<std::size_t>(nbReglagesOSCMax)) {}

  int nbReglagesOSCMax;          // capacity
  std::vector<TReglages> reglagesO;
  int nbReglagesMemorisesO = 0;  // entries held
  int idxReglagesCourantsO = 0;  // entry applied; 0 = newest
  bool reglagePrecedentActif = false;  // the "previous settings" button
  bool reglageSuivantActif = false;    // the "next settings" button

  // A new capacity: the newest entries are kept as far as it allows (all of them when it
  // grows), and the entry applied stays among them.
  void Redimensionne(int nbMax) {
    nbReglagesOSCMax = std::clamp(nbMax, 1, 100);
    nbReglagesMemorisesO = std::min(nbReglagesMemorisesO, nbReglagesOSCMax);
    idxReglagesCourantsO = std::clamp(idxReglagesCourantsO, 0, std::max(0, nbReglagesMemorisesO - 1));
    reglagesO.resize(static_cast<std::size_t>(nbReglagesOSCMax));
  }

  // Pushes the current settings.
  void MemoriserReglages(const TReglages& courants) {
    const int k = idxReglagesCourantsO;
    if (k <= 0) {
      const int n = std::min(nbReglagesOSCMax, nbReglagesMemorisesO + 1);
      nbReglagesMemorisesO = n;
      for (int i = n - 1; i >= 1; --i) at(i) = at(i - 1);  // the oldest falls off when full
    } else if (k >= 2 && k < nbReglagesMemorisesO + 1) {
      for (int i = 1; i <= nbReglagesMemorisesO - k; ++i) at(i) = at(k - 1 + i);
      nbReglagesMemorisesO -= k - 1;
    }
    // k = 1: entry 0 is overwritten.
    if (nbReglagesMemorisesO == 0) nbReglagesMemorisesO = 1;
    at(0) = courants;
    idxReglagesCourantsO = 0;
    reglagePrecedentActif = nbReglagesMemorisesO > 1;
    reglageSuivantActif = false;
  }

 private:
  TReglages& at(int i) { return reglagesO[static_cast<std::size_t>(i)]; }
};
