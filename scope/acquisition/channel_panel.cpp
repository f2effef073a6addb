#include "scope/acquisition/channel_panel.h"

bool RapideEtEnregistrement(const TEtatAcquisition& e) {
  return e.modeBalayage == 1 && !e.attenteDeclenchement;
}

TDecisionControle DecisionPendantAcquisition(TControleVoie controle, const TEtatAcquisition& e,
                                             bool changeFiltre) {
  const bool balXY = e.modeGeneral == 0 || e.modeGeneral == 1;
  const bool spectre = e.modeGeneral == 2;
  const bool rapide = RapideEtEnregistrement(e);
  const auto sortie = [](int code) { return TDecisionControle{TTraitement::Sortie, code}; };
  const TDecisionControle fin{TTraitement::FinDeTrame, 0};
  const TDecisionControle immediat{TTraitement::Immediat, 0};
  const TDecisionControle aucun{};
  switch (controle) {
    case TControleVoie::Sensibilite:
      if (balXY) return rapide ? fin : sortie(kSortieSensibilite);
      return spectre ? sortie(kSortieSensibilite) : aucun;
    case TControleVoie::Position:
      if (balXY) return rapide ? fin : immediat;
      return spectre ? immediat : aucun;
    case TControleVoie::Inversion:
      if (spectre || (balXY && e.modeBalayage == 0) || e.attenteDeclenchement) return immediat;
      return fin;
    case TControleVoie::Decal:
      return rapide ? fin : immediat;
    case TControleVoie::ValeurDecal:
      if (balXY) return rapide ? fin : immediat;
      return spectre ? immediat : aucun;
    case TControleVoie::VoieCapteur:
      if (balXY) return rapide ? fin : sortie(kSortieVoieCapteur);
      return spectre ? sortie(kSortieVoieCapteur) : aucun;
    case TControleVoie::SourceAudio:
      if (balXY) return rapide ? fin : sortie(kSortieSourceAudio);
      return spectre ? sortie(kSortieSourceAudio) : aucun;
    case TControleVoie::ActivationVoie:
      if (balXY) return sortie(kSortieActivationVoie);
      return spectre ? sortie(kSortieActivationVoieSpectre) : aucun;
    case TControleVoie::ModeDiff:
      return sortie(kSortieModeDiff);
    case TControleVoie::Filtre:
      return changeFiltre ? sortie(kSortieFiltre) : aucun;
    case TControleVoie::VoieAbs:
      if ((balXY && e.modeBalayage == 0) || e.attenteDeclenchement) return immediat;
      return sortie(kSortieVoieAbs);
  }
  return aucun;
}

bool ChoisitFiltre(TFiltreVoie& f, int j) {
  if (f.filtre == j) return false;
  f.filtre = j;
  if (j == 1) f.rc1 = kConstanteTempsFiltre1;
  else if (j == 2) f.rc1 = kConstanteTempsFiltre2;
  f.dernCC = 0.0f;
  return true;
}
