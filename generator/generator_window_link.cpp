// The generator window as the scope window reaches it (TFenetreGBFOscillo): the pair of
// windows, the options that the preferences set, the settings texts and the loop's services.
#include "generator/generator_window.h"

void TFicheGBF_QL7::setAutreFenetre(TFenetreGBFOscillo* autre) {
  // The program's windows are all of this class.
  autreFiche = dynamic_cast<TFicheGBF_QL7*>(autre);
}

void TFicheGBF_QL7::ChangeJeuCouleurs(int idx) {
  prepareJeuCl(idx);
  RePrepareCouleurs();
}

void TFicheGBF_QL7::setNbReglagesMax(int nb) {
  lien.nbReglagesGBFMax = nb;
  historique.Redimensionne(nb);
}

void TFicheGBF_QL7::ActiveLogiciel(bool actif) {
  activeSB(actif);
  SBtMarcheArret->setEnabled(actif);
}

std::optional<QString> TFicheGBF_QL7::TexteReglagesCourants() const {
  TReglagesGBF r;
  memoriseUnReglageGBF(r);
  QString texte;
  if (TRVersS(r, texte) != 0) return std::nullopt;
  return texte;
}

QString TFicheGBF_QL7::TexteDernierReglage() const {
  if (nbReglagesMemorisesGBF <= 0) return {};
  QString texte;
  return TRVersS(reglagesGBF[0], texte) == 0 ? texte : QString();
}

void TFicheGBF_QL7::activeModSurGBFBis(bool actif) { SBModSurGBFBis->setEnabled(actif); }
