// The value displays of the scope's options: which measured values the channel legends show.
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/scope_window_look.h"
#include "scope/display/window_legends.h"
#include "scope/window/scope_window.h"

void TFicheOscillo_QL7_001::appliqueOptionsValeurs(bool efficaces, bool moyennes, bool phases,
                                                   bool frequences) {
  reglages.optionAffichageV_Eff = efficaces;
  reglages.optionAffichageV_Moy = moyennes;
  reglages.optionAffichagePhase = phases;
  reglages.optionAffichageFrequence = frequences;
  // A running loop reads them after its next frame.
  if (acquisitionX != nullptr) acquisitionX->optionsVersMoteur();
  MAJTagsLegendes();
  dessinNormalEcran(false);
  // The rows counted again, the filter buttons in one or two columns and the legends sized for
  // them; then the legends' hints and pictures.
  DispositionLegendesVoies(*this);
  MAJHints(*this);
  dessineLegendesO(*this);
}
