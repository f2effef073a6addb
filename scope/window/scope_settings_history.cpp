// The scope window's settings history: every change the user applies pushes the present
// settings (MemoriserReglages); the previous and next buttons walk back and forth through the
// history and apply the entry they reach, at once when no acquisition runs, or as the loop's
// exit codes ReglagePrecedent and ReglageSuivant while one runs.
#include <algorithm>

#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_settings_text.h"
#include "scope/window/scope_window.h"

void TFicheOscillo_QL7_001::MemoriserReglages() {
  // The capacity is the preference read at the window's creation.
  if (historiqueO.nbReglagesMemorisesO == 0 && historiqueO.nbReglagesOSCMax != reglages.nbReglagesOSCMax)
    historiqueO = THistoriqueReglages<TReglagesO>(reglages.nbReglagesOSCMax);
  // The fields that a unit type does not capture keep those of the newest entry.
  TReglagesO r = historiqueO.nbReglagesMemorisesO > 0 ? historiqueO.reglagesO[0] : TReglagesO{};
  memoriseUnReglageO(r);
  historiqueO.MemoriserReglages(r);
  MAJBoutonsHistorique();
}

void TFicheOscillo_QL7_001::reglageHistorique(int index) {
  if (index < 0 || index >= historiqueO.nbReglagesMemorisesO) {
    MAJBoutonsHistorique();
    return;
  }
  historiqueO.idxReglagesCourantsO = index;
  MAJBoutonsHistorique();
  const TReglagesO entree = historiqueO.reglagesO[static_cast<std::size_t>(index)];
  reglageOscillo(entree);
}

void TFicheOscillo_QL7_001::MAJBoutonsHistorique() {
  THistoriqueReglages<TReglagesO>& h = historiqueO;
  h.reglagePrecedentActif = h.idxReglagesCourantsO < h.nbReglagesMemorisesO - 1;
  h.reglageSuivantActif = h.idxReglagesCourantsO > 0;
  nbReglagesMemorisesO = h.nbReglagesMemorisesO;
  idxReglagesCourantsO = h.idxReglagesCourantsO;
  if (SBReglagePrecedent != nullptr) SBReglagePrecedent->setEnabled(h.reglagePrecedentActif);
  if (SBReglageSuivant != nullptr) SBReglageSuivant->setEnabled(h.reglageSuivantActif);
  // The front-panel requests step from the same place.
  if (acquisitionX != nullptr) {
    acquisitionX->dispatcheur.nbReglagesMemorisesO = h.nbReglagesMemorisesO;
    acquisitionX->dispatcheur.idxReglagesCourantsO = h.idxReglagesCourantsO;
  }
}

// ---- The acquisition's side --------------------------------------------------------------------

void TAcquisitionFenetre::MemoriserReglages() {
  // The entry keeps whether the scope acquires continuously as the engine has it now: the
  // front panel's requests switch it there before the window's copy follows.
  f_.ModePermanent = moteur.ModePermanent;
  f_.MemoriserReglages();
}

void TAcquisitionFenetre::reglageHistorique(int index) {
  f_.reglageHistorique(index);
  // The applied entry may switch the continuous mode or other channels on.
  versMoteur();
}

void TAcquisitionFenetre::boutonsHistorique(bool suivant, bool precedent) {
  if (f_.SBReglageSuivant != nullptr) f_.SBReglageSuivant->setEnabled(suivant);
  if (f_.SBReglagePrecedent != nullptr) f_.SBReglagePrecedent->setEnabled(precedent);
}

void TAcquisitionFenetre::ServirHistorique(bool precedent, TBoucle boucle) {
  const THistoriqueReglages<TReglagesO>& h = f_.historiqueO;
  const int i = h.idxReglagesCourantsO;
  const int index = precedent ? ArrondiMin(static_cast<float>(i + 1), static_cast<float>(h.nbReglagesMemorisesO - 1))
                              : ArrondiMax(static_cast<float>(i - 1), 0.0f);
  f_.reglageHistorique(index);
  // The loop goes on with the applied settings: its channels, trigger and continuous mode.
  versMoteur();
  moteur.ModePermanent = f_.ModePermanent;
  moteur.AModepermanent = f_.AModepermanent;
  if (boucle == TBoucle::BalayagePermanent || boucle == TBoucle::XYPermanent) dessinNormalEcran(false);
}

void TAcquisitionFenetre::afficheInfoX() { f_.afficheInfoX(); }
