/*
 * Decides how a channel control takes effect while an acquisition runs, and switches the input
 * filter of a channel. The decision depends on the general mode, the sweep speed and whether the
 * trigger is awaited; it changes no state, so the caller must carry out the treatment it gets
 * back.
 */
#include "scope/acquisition/channel_panel.h"

bool RapideEtEnregistrement(const TEtatAcquisition& e) {
  return e.modeBalayage == 1 && !e.attenteDeclenchement;
}

TDecisionControle DecisionPendantAcquisition(TControleVoie controle, const TEtatAcquisition& e,
                                             bool changeFiltre) {
  const bool balXY = e.modeGeneral == 0 || e.modeGeneral == 1;
  const bool spectre = e.modeGeneral == 2;
  // Computed without looking at modeGeneral, so the cases below combine it with the mode tests
  // where the mode matters.
  const bool rapide = RapideEtEnregistrement(e);
  const auto sortie = [](TCodeSortie code) { return TDecisionControle{TTraitement::Sortie, code}; };
  const TDecisionControle fin{TTraitement::FinDeTrame, TCodeSortie::Aucun};
  const TDecisionControle immediat{TTraitement::Immediat, TCodeSortie::Aucun};
  const TDecisionControle aucun{};
  switch (controle) {
    case TControleVoie::Sensibilite:
      if (balXY) return rapide ? fin : sortie(TCodeSortie::Sensibilite);
      return spectre ? sortie(TCodeSortie::Sensibilite) : aucun;
    case TControleVoie::Position:
      if (balXY) return rapide ? fin : immediat;
      return spectre ? immediat : aucun;
    case TControleVoie::Inversion:
      // A fast sweep that still waits for its trigger is inverted at once, whereas one already
      // recording waits for the end of its frame.
      if (spectre || (balXY && e.modeBalayage == 0) || e.attenteDeclenchement) return immediat;
      return fin;
    case TControleVoie::Decal:
      return rapide ? fin : immediat;
    case TControleVoie::ValeurDecal:
      if (balXY) return rapide ? fin : immediat;
      return spectre ? immediat : aucun;
    case TControleVoie::VoieCapteur:
      if (balXY) return rapide ? fin : sortie(TCodeSortie::VoieCapteur);
      return spectre ? sortie(TCodeSortie::VoieCapteur) : aucun;
    case TControleVoie::SourceAudio:
      if (balXY) return rapide ? fin : sortie(TCodeSortie::SourceAudio);
      return spectre ? sortie(TCodeSortie::SourceAudio) : aucun;
    case TControleVoie::ActivationVoie:
      if (balXY) return sortie(TCodeSortie::ActivationVoie);
      return spectre ? sortie(TCodeSortie::ActivationVoieSpectre) : aucun;
    case TControleVoie::ModeDiff:
      return sortie(TCodeSortie::ModeDiff);
    case TControleVoie::Filtre:
      return changeFiltre ? sortie(TCodeSortie::Filtre) : aucun;
    case TControleVoie::VoieAbs:
      if ((balXY && e.modeBalayage == 0) || e.attenteDeclenchement) return immediat;
      return sortie(TCodeSortie::VoieAbs);
  }
  // Each listed control returns inside the switch, so only a value outside the enumeration gets
  // here.
  return aucun;
}

bool ChoisitFiltre(TFiltreVoie& f, int j) {
  if (f.filtre == j) return false;
  f.filtre = j;
  // Filters 0 and 3 leave rc1 as it was: going from 1 to 0 keeps 0.03183099, while going from 1 to
  // 2 sets 0.00031830987. dernCC restarts from 0 in each case.
  if (j == 1) f.rc1 = kConstanteTempsFiltre1;
  else if (j == 2) f.rc1 = kConstanteTempsFiltre2;
  f.dernCC = 0.0f;
  return true;
}
