#include "scope/window/scope_generator_link.h"

#include <QToolButton>

#include "devices/unit/acquisition_unit.h"
#include "generator/generator_window.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_window.h"
#include "shell/control_bar.h"
#include "shell/program_state.h"

TFicheGBF_QL7* FicheGBF(int n) {
  if (n == 1) return FicheGBF_QL7;
  if (n == 2) return FicheGBF_QL7_2;
  return nullptr;
}

// ---- The scope window's services ---------------------------------------------------------------

void TFicheOscillo_QL7_001::changeUGBF() {
  if (acquisitionX == nullptr) return;
  TFicheGBF_QL7* g = FicheGBF(acquisitionX->moteur.protocole.MPGBF);
  MAJEmission(10);
  if (g != nullptr) g->MemoriserReglagesGBF();
  if (QL7 != nullptr && QL7->RisqueAliasing()) setBalayageX();
}

void TFicheOscillo_QL7_001::changeModeGBF() {
  if (acquisitionX == nullptr) return;
  const TProtocoleSortie& p = acquisitionX->moteur.protocole;
  if (TFicheGBF_QL7* g = FicheGBF(p.MPGBF)) g->setModeEmission(p.MPModeGBF, true);
  MAJEmission(11);
  if (QL7 != nullptr && QL7->RisqueAliasing()) setBalayageX();
}

// ---- What the generator windows read and ask -------------------------------------------------

bool THoteGBFOscillo::aec() const {
  return f_.acquisitionX != nullptr && f_.acquisitionX->moteur.aec;
}

bool THoteGBFOscillo::ModePermanent() const {
  return f_.acquisitionX != nullptr && f_.acquisitionX->moteur.ModePermanent;
}

int THoteGBFOscillo::modeBalayage() const {
  return f_.acquisitionX != nullptr ? f_.acquisitionX->moteur.modeBalayage : 0;
}

int THoteGBFOscillo::modeGeneral() const { return f_.DM1.modeGeneral; }

bool THoteGBFOscillo::MAJEmissionEnCours() const { return f_.MAJEmissionEnCours; }

bool THoteGBFOscillo::configurationEnCours() const {
  return f_.lien.configurationEnCours && f_.lien.configurationEnCours();
}

void THoteGBFOscillo::demandeSortie(int code, int n, int mode) {
  if (f_.acquisitionX == nullptr) return;
  TProtocoleSortie& p = f_.acquisitionX->moteur.protocole;
  p.MPGBF = n;
  p.MPModeGBF = mode;
  p.PosteCode(code);
}

void THoteGBFOscillo::demandeFinDeTrame(bool miseEnRoute, int n) {
  if (f_.acquisitionX == nullptr) return;
  TProtocoleSortie& p = f_.acquisitionX->moteur.protocole;
  p.MPGBF = n;
  p.LeveDrapeau(miseEnRoute ? TDrapeauEFDT::MiseEnRouteGBF : TDrapeauEFDT::ArretGBF);
}

void THoteGBFOscillo::inverseTrame() {
  if (f_.acquisitionX != nullptr) f_.acquisitionX->moteur.DM1.trame = 1 - f_.acquisitionX->moteur.DM1.trame;
}

void THoteGBFOscillo::changeUGBF(int n) {
  if (f_.acquisitionX != nullptr) f_.acquisitionX->moteur.protocole.MPGBF = n;
  f_.changeUGBF();
}

void THoteGBFOscillo::changeModeGBF(int n, int mode) {
  if (f_.acquisitionX != nullptr) {
    f_.acquisitionX->moteur.protocole.MPGBF = n;
    f_.acquisitionX->moteur.protocole.MPModeGBF = mode;
  }
  f_.changeModeGBF();
}

void THoteGBFOscillo::MAJEmission(int contexte) { f_.MAJEmission(contexte); }

void THoteGBFOscillo::setBalayageX() { f_.setBalayageX(); }

void THoteGBFOscillo::PrepareSBEnvoiSpectreGBF() { f_.PrepareSBEnvoiSpectreGBF(); }

void THoteGBFOscillo::dessinEffacementEcran() { f_.dessinEffacementEcran(); }

void THoteGBFOscillo::activeSynchro() {
  f_.synchroActivee = f_.QL7 != nullptr && f_.QL7->synchroDisponible();
  f_.ActiveComposantsSynchro(f_.synchroActivee);
}

void THoteGBFOscillo::montreBoutonGBF(int n) {
  TPelmorax* barre = Programme().BarrePelmorax;
  if (barre == nullptr) return;
  if (QToolButton* b = n == 1 ? barre->SBVoirGBF1 : barre->SBVoirGBF2) b->setDown(true);
}
