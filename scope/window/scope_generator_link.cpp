#include "scope/window/scope_generator_link.h"

#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "generator/generator_window.h"
#include "platform/numerics.h"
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
  const int n = acquisitionX->moteur.protocole.MPGBF;
  if (n == 1 || n == 2) {
    TFicheGBF_QL7* g = FicheGBF(n);
    if (g != nullptr) g->MAJComposantsHarmoX();
    MAJEmission(10);
    if (g != nullptr) g->MemoriserReglagesGBF();
  }
  if (QL7 != nullptr && QL7->RisqueAliasing()) setBalayageX();
}

void TFicheOscillo_QL7_001::changeModeGBF() {
  if (acquisitionX == nullptr) return;
  const TProtocoleSortie& p = acquisitionX->moteur.protocole;
  if (TFicheGBF_QL7* g = FicheGBF(p.MPGBF)) g->setModeEmission(p.MPModeGBF, true);
  MAJEmission(11);
  if (QL7 != nullptr && QL7->RisqueAliasing()) setBalayageX();
}

namespace {

// Harmonics below this share of the largest are left out of a sent spectrum.
constexpr float kPartHarmoniqueMin = 0.02f;
// A measured phase this close to a whole turn is sent as 0.
constexpr double kPhaseTourComplet = 6.2517693806;

}  // namespace

void TFicheOscillo_QL7_001::EnvoiSpectreSurGBF() {
  if (QL7 == nullptr) return;
  // The result may have changed since the button was enabled: nothing is sent without a
  // Fourier series to divide by.
  if (!DM1.fourierDispoDo || !(DM1.FreqFond > 0) || !(DM1.amplFMax > 0) || DM1.nbF < 1) return;
  // 1. The output: the only one, else the first stopped one.
  int n = 0;
  if (QL7->nbSA == 1 || (QL7->nbSA >= 1 && QL7->modeEmissionPm[1] == TCentrale::kEmissionArret))
    n = 1;
  else if (QL7->nbSA == 2 && QL7->modeEmissionPm[2] == TCentrale::kEmissionArret)
    n = 2;
  TFicheGBF_QL7* g = FicheGBF(n);
  TuPer* p = n > 0 ? QL7->uPer[n].get() : nullptr;
  if (g == nullptr || p == nullptr) return;
  if (QL7->modeEmissionPm[n] == TCentrale::kEmissionArret) {
    // A stopped output is switched on with the spectrum, as its window then shows.
    {
      const TBlocageGBF b(*g);
      g->SBtMarcheArret->setDown(true);
    }
    QL7->emissionUtilisateur[n] = true;
    QL7->SAactive[n] = true;
    g->activeSB(true);
  }
  // 2. The waveform.
  p->dureeG = DM1.dureeSpecDo_;
  p->nbPtsG = DM1.nbPtsDoS;
  p->freq = DM1.FreqFond;
  p->per = 1.0L / DM1.FreqFond;
  p->CC = DM1.amplF.empty() ? 0.0L : static_cast<long double>(DM1.amplF[0]);
  g->prepareTBHarmoniques(DM1.nbF);
  // 3. The harmonics relative to the largest; the small ones left out.
  for (int i = 0; i < p->nbH; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double ampl = k + 1 < DM1.amplF.size() ? DM1.amplF[k + 1] : 0.0;
    const double phi = k + 1 < DM1.phiF.size() ? DM1.phiF[k + 1] : 0.0;
    p->A[k] = static_cast<float>(ampl / DM1.amplFMax);
    if (p->A[k] >= kPartHarmoniqueMin) {
      p->phiH[k] = phi > kPhaseTourComplet ? 0.0f : static_cast<float>(phi);
    } else {
      p->A[k] = 0.0f;
      p->phiH[k] = 0.0f;
    }
  }
  // 4. The sum normalised; its amplitude from the measured extremes around the offset.
  p->detMaxMin(static_cast<float>(p->dureeG), p->nbPtsG);
  if (!DM1.VMS.empty()) {
    const long double cc = p->CC;
    p->Ampl = std::max(std::fabs(DM1.VMS[0].min - cc), std::fabs(DM1.VMS[0].max - cc));
  }
  // 5. The window's columns, with its own handlers quiet.
  {
    const TBlocageGBF b(*g);
    g->UDNbHarmoniques->setValue(p->nbH);
    for (int j = 0; j < g->nbTBH_; ++j) {
      const auto k = static_cast<std::size_t>(j);
      const bool emise = j < p->nbH;
      const float a = emise ? p->A[k] : 0.0f;
      const float phi = emise ? p->phiH[k] : 0.0f;
      g->lbFreq[k]->setText(FormateNombre(4, 4, (j + 1) * p->freq) + QStringLiteral("Hz"));
      TTrackBarWidget* tbA = g->TBAX[k];
      tbA->setValue(tbA->maximum() - platform::Round32(tbA->maximum() * static_cast<double>(a)));
      g->lbA[k]->setText(QString::number(platform::Round32(a * 100.0)) + QStringLiteral(" %"));
      TTrackBarWidget* tbP = g->TBPhi[k];
      tbP->setValue(tbP->maximum() - platform::Round32(tbP->maximum() * static_cast<double>(phi) / (2 * M_PI)));
      g->PrepareEditPhi(g->lbPhi[k], phi);
    }
  }
  // 6. The composed periodic signal.
  g->prepareTBHarmoniques(p->nbH);
  g->redimensionnementHarmoniques();
  g->bloqueReglages = false;
  g->setModeEmission(TCentrale::kEmissionPeriodique, true);
  {
    const TBlocageGBF b(*g);
    g->SBUPer->setDown(true);
    g->SBSIGNALCompose->setDown(true);
  }
  g->Changements(g->SBSIGNALCompose);
  g->prepareParametresFreq();
  g->prepareParametresAmpl();
  // 7.
  g->prepareParametresCC();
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
