// The measurement window's requests as the acquisition loop serves them: memorising the curves
// once a frame is complete (Memoriser, or the memorise flag of the fast sweep), and the window
// shown (GestionMesures), the loop going on once it closes.
#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/measurement_window_link.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_window.h"

void TAcquisitionFenetre::MEMORISESERIES() { f_.MEMORISESERIES(); }

void TAcquisitionFenetre::setAjouterLesCourbes(int mode, bool ajouter) {
  switch (mode) {
    case 0:
    case 1:
      moteur.AjouterLesCourbesBALXY = f_.AjouterLesCourbesBALXY = ajouter;
      break;
    case 2:
      f_.AjouterLesCourbesSpec_ = ajouter;
      break;
    case 3:
      f_.AjouterLesCourbesBode = ajouter;
      break;
    case 4:
      f_.AjouterLesCourbesZ = ajouter;
      break;
    default:
      break;
  }
}

void TAcquisitionFenetre::prepareAjoutCourbesSpectre() {
  // Stored spectra share one frequency step: a spectrum of another resolution replaces them.
  TLienFenetreMesures* fenetre = FenetreMesures();
  f_.AjouterLesCourbesSpec_ = fenetre != nullptr && ajouterCourbesEnfonce() &&
                              fenetre->DM2().idxResSpectreDo == f_.DM1.idxResSpectreDo;
}

void TAcquisitionFenetre::activeSBGererMesures() {
  if (f_.SBGererMesures != nullptr) f_.SBGererMesures->setEnabled(true);
}

void TAcquisitionFenetre::servirMemorisation(TBoucle boucle) {
  TCentrale* u = f_.QL7;
  if (u == nullptr) return;
  TDonnees& DM1 = f_.DM1;
  const bool spectre = DM1.modeGeneral == 2;
  if (!spectre) {
    DM1.ndtDo = u->ndt;
    if (TLienFenetreMesures* fenetre = FenetreMesures()) {
      fenetre->DM2().ndtDo = u->ndt;
      fenetre->DM2().nbPtsDo[0] = DM1.nbPtsDo[static_cast<std::size_t>(DM1.trame == 1 ? 1 : 0)];
    }
  }
  const auto ajout = [&] {
    setAjouterLesCourbes(DM1.modeGeneral, u->memesParametresTemporels() && ajouterCourbesEnfonce());
  };
  // The single-shot spectrum memorises first and chooses the appending for the next time.
  if (boucle != TBoucle::SpectreMonocoup) ajout();
  f_.MEMORISESERIES();
  if (boucle == TBoucle::SpectreMonocoup) ajout();
  u->memoriseParametresTemporels();
  f_.prepareCBAjouterCourbes();
}

void TAcquisitionFenetre::servirGestionMesures(TBoucle boucle) {
  TProtocoleSortie& p = moteur.protocole;
  const bool permanente = BouclePermanente(boucle);
  const bool spectre = boucle == TBoucle::SpectrePermanent || boucle == TBoucle::SpectreMonocoup;
  if (boucle != TBoucle::XYMonocoup) moteur.AModepermanent = moteur.ModePermanent;
  if (permanente) {
    p.sortieBoucleX = false;
    if (!spectre) dessinEffacementEcran();
  } else {
    moteur.SortieNormaleMPX();
  }
  versFenetre();
  f_.Gestion();
  if (permanente && spectre) dessinEffacementEcran();
  TCentrale* u = f_.QL7;
  const bool attente = u != nullptr && u->attenteDeclenchement;
  if (attente) f_.DM1.trame = 1 - f_.DM1.trame;
  if (boucle != TBoucle::XYMonocoup) {
    moteur.ModePermanent = moteur.AModepermanent;
    f_.ModePermanent = moteur.ModePermanent;
    if (!attente && modeGL()) effaceCourbesGL();
  }
  // A single shot ends once the window has closed.
  if (!permanente && boucle != TBoucle::XYMonocoup) p.sortieBoucleX = true;
}
