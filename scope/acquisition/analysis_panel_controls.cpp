#include "scope/acquisition/analysis_panel_controls.h"

#include <algorithm>
#include <array>

#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_window.h"

TResistanceReferenceZ ResistanceReferenceZ(int idxZResA, int idxZResMult) {
  constexpr std::array<float, 3> mantisses{10, 20, 50};
  constexpr std::array<float, 4> multiplicateurs{1, 10, 100, 1000};
  TResistanceReferenceZ r;
  r.RModeZ = mantisses[static_cast<std::size_t>(std::clamp(idxZResA, 0, 2))] *
             multiplicateurs[static_cast<std::size_t>(std::clamp(idxZResMult, 0, 3))];
  r.sRModeZ = FormateNombre(1, 6, r.RModeZ);
  return r;
}

int EffacementAcqs(int actuel, bool dernierClique, bool dernierBas, bool toutesBas) {
  if (dernierClique) return dernierBas ? 1 : (!toutesBas ? 2 : actuel);
  return toutesBas ? 0 : (!dernierBas ? 2 : actuel);
}

float UeMaxBodeDepuisPosition(int position) { return static_cast<float>(position) / 10.0f; }

float UeMaxZDepuisPosition(int position) {
  return 10.0f - static_cast<float>(position - 20) / 80.0f * 8.0f;
}

// ---- The window's rows ------------------------------------------------------------------------

bool TAcquisitionFenetre::EstControleAnalyse(const QObject* sender) const {
  for (const QObject* c : {static_cast<const QObject*>(f_.SBBodeEffDernAcq), static_cast<const QObject*>(f_.SBBodeEffToutesAcq),
                           static_cast<const QObject*>(f_.SBZEffDernAcq), static_cast<const QObject*>(f_.SBZEffToutesAcq),
                           static_cast<const QObject*>(f_.TBLimitationUe), static_cast<const QObject*>(f_.TBLimitationUeZ),
                           static_cast<const QObject*>(f_.SBBodeBranchements), static_cast<const QObject*>(f_.SBZBranchements)}) {
    if (c != nullptr && c == sender) return true;
  }
  return false;
}

void TAcquisitionFenetre::controleAnalyse(const TDemandeControle& d, bool enAcquisition) {
  const auto bas = [](const TSpeedButtonWidget* b) { return b != nullptr && b->Down(); };
  const QObject* e = static_cast<const QObject*>(d.emetteur);
  // The wiring help of the Bode panel opens in both branches, the impedance panel's only when
  // idle (nothing is said of it during a sweep).
  if (e == f_.SBBodeBranchements || (e == f_.SBZBranchements && !enAcquisition)) {
    if (!f_.lien.FichierAideCHM.isEmpty() && f_.lien.ouvreAide)
      f_.lien.ouvreAide(f_.lien.FichierAideCHM, SujetDuTag(static_cast<const TSpeedButtonWidget*>(e)->Tag));
    return;
  }
  // The other rows act only when idle: their values are read when the next sweep starts.
  if (enAcquisition) return;
  const TIdentiteControle id = f_.IdentifieControle(const_cast<QObject*>(e));
  if (id.famille == TFamilleControle::SBZChxResA || id.famille == TFamilleControle::SBZChxResMult) {
    if (id.famille == TFamilleControle::SBZChxResA) f_.idxZResA = std::clamp(id.i, 0, 2);
    else f_.idxZResMult = std::clamp(id.i, 0, 3);
    const TResistanceReferenceZ r = ResistanceReferenceZ(f_.idxZResA, f_.idxZResMult);
    f_.RModeZ = r.RModeZ;
    f_.sRModeZ = r.sRModeZ;
    if (f_.EditZResA != nullptr) {
      f_.EditZResA->setText(f_.sRModeZ);
      if (f_.LZResUnite != nullptr)
        f_.LZResUnite->move(f_.EditZResA->x() + f_.EditZResA->width(), f_.LZResUnite->y());
    }
    MemoriserReglages();
  } else if (e == f_.SBBodeEffDernAcq || e == f_.SBBodeEffToutesAcq) {
    f_.EffacementAcqsBode = EffacementAcqs(f_.EffacementAcqsBode, e == f_.SBBodeEffDernAcq,
                                           bas(f_.SBBodeEffDernAcq), bas(f_.SBBodeEffToutesAcq));
    MemoriserReglages();
  } else if (e == f_.SBZEffDernAcq || e == f_.SBZEffToutesAcq) {
    f_.EffacementAcqsZ = EffacementAcqs(f_.EffacementAcqsZ, e == f_.SBZEffDernAcq,
                                        bas(f_.SBZEffDernAcq), bas(f_.SBZEffToutesAcq));
    MemoriserReglages();
  } else if (e == f_.TBLimitationUe) {
    f_.UeMaxBodeZ = UeMaxBodeDepuisPosition(d.position);
  } else if (e == f_.TBLimitationUeZ) {
    f_.UeMaxBodeZ = UeMaxZDepuisPosition(d.position);
  }
}
