/*
 * Carries requests between the scope window and the generator windows in both directions. The
 * generators call a host object that reads the scope's engine, or gives a neutral value when there
 * is none. Their changes either wait in the exit protocol, as a code or an end-of-frame flag, or
 * are carried out at once by the scope window; both ways pass the output number through MPGBF,
 * which has to be written first. The scope reaches the generators through a small table of window
 * pointers.
 */
#include "scope/window/scope_generator_link.h"

#include <QToolButton>
#include <array>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_measurements.h"
#include "scope/window/scope_window.h"
#include "shell/control_bar.h"
#include "shell/program_state.h"

namespace {

// These pointers do not own the windows: TFenetresOscillo does, and its LibereGBF clears the entry
// before it destroys the window. Keep that order, or FenetreGBF would return a dangling pointer.
std::array<TFenetreGBFOscillo*, 2> fenetresGBF{};

}  // namespace

// Output 1 is entry 0 and output 2 is entry 1. Any other number gives null, so callers may pass
// MPGBF or a "none found" 0 without testing it first.
TFenetreGBFOscillo* FenetreGBF(int n) {
  return n == 1 || n == 2 ? fenetresGBF[static_cast<std::size_t>(n - 1)] : nullptr;
}

void LieFenetreGBF(int n, TFenetreGBFOscillo* fenetre) {
  if (n == 1 || n == 2) fenetresGBF[static_cast<std::size_t>(n - 1)] = fenetre;
}

// ---- The scope window's services ---------------------------------------------------------------

void TFicheOscillo_QL7_001::changeUGBF() {
  if (acquisitionX == nullptr) return;
  const int n = acquisitionX->moteur.protocole.MPGBF;
  if (n == 1 || n == 2) {
    TFenetreGBFOscillo* g = FenetreGBF(n);
    if (g != nullptr) g->MAJComposantsHarmoX();
    MAJEmission(10);
    if (g != nullptr) g->MemoriserReglagesGBF();
  }
  // Tested after the emission update, and also when MPGBF names no output.
  if (QL7 != nullptr && QL7->RisqueAliasing()) setBalayageX();
}

void TFicheOscillo_QL7_001::changeModeGBF() {
  if (acquisitionX == nullptr) return;
  const TProtocoleSortie& p = acquisitionX->moteur.protocole;
  // The window is optional here: MAJEmission below runs even when the output has none, whereas
  // changeUGBF needs a valid output number.
  if (TFenetreGBFOscillo* g = FenetreGBF(p.MPGBF)) g->setModeEmission(p.MPModeGBF, true);
  MAJEmission(11);
  if (QL7 != nullptr && QL7->RisqueAliasing()) setBalayageX();
}

void TFicheOscillo_QL7_001::EnvoiSpectreSurGBF() {
  if (QL7 == nullptr) return;
  // The result may have changed since the button was enabled: nothing is sent without a
  // Fourier series to divide by.
  if (!DM1.fourierDispoDo || !(DM1.FreqFond > 0) || !(DM1.amplFMax > 0) || DM1.nbF < 1) return;
  // 1. The output: the only one, else the first stopped one.
  int n = 0;
  // A single output is taken even while it emits. With two, output 1 is taken if stopped, else
  // output 2 if stopped; when both emit, n stays 0, FenetreGBF returns null and nothing is sent.
  if (QL7->nbSA == 1 || (QL7->nbSA >= 1 && QL7->modeEmissionPm[1] == TCentrale::kEmissionArret))
    n = 1;
  else if (QL7->nbSA == 2 && QL7->modeEmissionPm[2] == TCentrale::kEmissionArret)
    n = 2;
  TFenetreGBFOscillo* g = FenetreGBF(n);
  if (g == nullptr) return;
  // 2 to 6. The series becomes the output's composed signal, in its window too.
  TSerieFourierMesuree serie;
  serie.dureeSpectre = DM1.dureeSpecDo_;
  serie.nbPts = DM1.nbPtsDoS;
  serie.FreqFond = DM1.FreqFond;
  serie.amplF = DM1.amplF;
  serie.phiF = DM1.phiF;
  serie.amplFMax = DM1.amplFMax;
  serie.nbF = DM1.nbF;
  if (!DM1.VMS.empty()) {
    serie.min = DM1.VMS[0].min;
    serie.max = DM1.VMS[0].max;
  }
  // On a refusal the outputs, the sweep and the send button are left as they were.
  if (!g->EmetSerieFourier(serie)) return;
  // 7.
  MAJEmission(12);
  setBalayageX(DM1.idxResSpectreDo);
  PrepareSBEnvoiSpectreGBF();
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
  // An empty std::function throws when called, so it is tested first. CreeOscilloscope fills this
  // one only when there is a bar; without it the answer is false.
  return f_.lien.configurationEnCours && f_.lien.configurationEnCours();
}

void THoteGBFOscillo::couleursEcranOscillo(platform::TColor& clEcranO, platform::TColor& clCourbe0) const {
  clEcranO = f_.look.couleurs.clEcranO;
  clCourbe0 = f_.clsV[0];
}

void THoteGBFOscillo::demandeSortie(TCodeSortie code, int n, int mode) {
  if (f_.acquisitionX == nullptr) return;
  TProtocoleSortie& p = f_.acquisitionX->moteur.protocole;
  // The output and mode are written before the code is posted, so that whoever finds the code also
  // finds its parameters.
  p.MPGBF = n;
  p.MPModeGBF = mode;
  p.PosteCode(code);
}

void THoteGBFOscillo::demandeFinDeTrame(bool miseEnRoute, int n) {
  if (f_.acquisitionX == nullptr) return;
  TProtocoleSortie& p = f_.acquisitionX->moteur.protocole;
  // Only the output goes with these flags; MPModeGBF keeps its earlier value.
  p.MPGBF = n;
  p.LeveDrapeau(miseEnRoute ? TDrapeauEFDT::MiseEnRouteGBF : TDrapeauEFDT::ArretGBF);
}

void THoteGBFOscillo::inverseTrame() {
  // Switches between 0 and 1, in the engine's own DM1 and not in the window's.
  if (f_.acquisitionX != nullptr) f_.acquisitionX->moteur.DM1.trame = 1 - f_.acquisitionX->moteur.DM1.trame;
}

void THoteGBFOscillo::changeUGBF(int n) {
  // The direct path: no code is posted, but the output still goes through MPGBF because the
  // scope's changeUGBF reads it from there. Without an acquisition object that method returns at
  // once.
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

void THoteGBFOscillo::dessinEffacementEcran() {
  f_.dessinEffacementEcran();
  // An output switched at rest: the values of the frame it erased go with it.
  EffaceValeursAffichees(f_);
}

void THoteGBFOscillo::activeSynchro() {
  // The result is stored and then used for the controls, so the two agree; without a unit the
  // trigger is off.
  f_.synchroActivee = f_.QL7 != nullptr && f_.QL7->synchroDisponible();
  f_.ActiveComposantsSynchro(f_.synchroActivee);
}

void THoteGBFOscillo::montreBoutonGBF(int n) {
  TPelmorax* barre = Programme().BarrePelmorax;
  if (barre == nullptr) return;
  // Pressed without a click: the end of the start-up shows the window of a pressed button.
  if (QToolButton* b = n == 1 ? barre->SBVoirGBF1 : barre->SBVoirGBF2) b->setChecked(true);
}

void THoteGBFOscillo::retuile() {
  // The callback set by CreeOscilloscope tiles again only while the bar is in mosaic mode.
  if (f_.lien.retuile) f_.lien.retuile();
}
