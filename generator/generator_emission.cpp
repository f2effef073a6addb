// What the output emits and how it is switched: the emission mode and its panels, the on/off
// button, the mode buttons, the copy of the modulating signal onto the other output, the shared
// click handler of the tag-coded buttons and the one apply step of every parameter control (at
// once when no acquisition runs, through the loop's exit code when one does).
#include <QTabWidget>

#include "devices/unit/acquisition_unit.h"
#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/catalogue.h"
#include "generator/generator_window.h"

namespace {

constexpr int kModeGeneralSpectre = 2;
constexpr int kModeGeneralBode = 3;

}  // namespace

// Falls back on the window's own neutral host, so callers use the result without a null test.
THoteGBF& TFicheGBF_QL7::Hote() { return lien.hote != nullptr ? *lien.hote : hoteNeutre_; }

void TFicheGBF_QL7::Applique() {
  THoteGBF& h = Hote();
  if ((QL7 != nullptr && QL7->acqPeriodiqueEnCours) || h.ModePermanent()) {
    h.demandeSortie(TCodeSortie::ParametreGBF, numGBF, 0);
  } else {
    h.changeUGBF(numGBF);
  }
}

// Moves this output to mode m in a fixed order: the other output is given back while the old mode
// can still be read, the mode to resume is saved, the new mode is stored, then the panels follow.
// With AMemoriser the settings are stored and the mode buttons are left alone; without it the
// button of the new mode is pressed instead. Does nothing without a unit.
void TFicheGBF_QL7::setModeEmission(int m, bool AMemoriser) {
  if (QL7 == nullptr) return;
  const int n = numGBF;
  int& courant = QL7->modeEmissionPm[n];
  // 1 and the same for FM. Leaving a modulation with the copy on gives the other output back.
  if ((courant == TCentrale::kEmissionModAmpl || courant == TCentrale::kEmissionModFreq) &&
      m != courant && m != TCentrale::kEmissionModAmpl && m != TCentrale::kEmissionModFreq &&
      SBModSurGBFBis->Down() && MarcheGBFBis && autreFiche != nullptr) {
    // MarcheGBFBis tells that the other output was running when the copy took it over. Its on/off
    // button is set before the handler is called, because the handler reads the wanted state from
    // that button.
    TFicheGBF_QL7& autre = *autreFiche;
    const int modeAutre = QL7->modeEmissionPmAvantArret[autre.numGBF];
    if (modeAutre != TCentrale::kEmissionArret) {
      autre.SBtMarcheArret->setDown(true);
      autre.SBtMarcheArretClick(autre.SBtMarcheArret);
    }
  }
  // 2 and 3.
  if (m == TCentrale::kEmissionArret && courant != TCentrale::kEmissionArret)
    QL7->modeEmissionPmAvantArret[n] = courant;
  // courant is a reference into the unit, so the assignment below changes the unit's mode at once;
  // the later tests for a real change need this copy of the old one.
  const int precedent = courant;
  courant = m;
  // 4. The panels.
  TuPer* uPer = QL7->uPer[n].get();
  // Without a periodic signal the panels are set as for a sine: duty cycle off, phase on, no
  // shapes tab.
  const int forme = uPer != nullptr ? uPer->forme : TuPer::kSinus;
  const auto formesPeriodiques = [&] {
    GBrappCycl->setEnabled(forme == TuPer::kTriangle || forme == TuPer::kCreneau);
    GBPhase->setEnabled(forme != TuPer::kComposee);
    PCUper->setTabVisible(PCUper->indexOf(TSFormes), forme == TuPer::kComposee);
  };
  switch (m) {
    case TCentrale::kEmissionContinu:
      PanelTitreGBF->setText(titreGBF2_);
      AjusteClientAuMode();
      PanelUContinue->setEnabled(true);
      prepareParametresUCont();
      break;
    case TCentrale::kEmissionPeriodique:
      prepareParametresCC();
      PanelTitreGBF->setText(titreGBF1);
      SBModSurGBFBis->hide();
      formesPeriodiques();
      LTitreUper->setText(TextesUI[236]);
      AjusteClientAuMode();
      PanelPeriodiqueX->setEnabled(true);
      if (forme == TuPer::kComposee) PCUper->setCurrentWidget(TSFormes);
      break;
    case TCentrale::kEmissionSalves:
      PanelTitreGBF->setText(titreGBF1);
      SBModSurGBFBis->hide();
      AjusteClientAuMode();
      // The period's limits follow the carrier and the output's memory: the bars again.
      PrepareParametresPeriodeSalve();
      EntreeSalves();
      break;
    case TCentrale::kEmissionModAmpl:
    case TCentrale::kEmissionModFreq:
      PanelTitreGBF->setText(titreGBF1);
      SBModSurGBFBis->setVisible(QL7->nbSA >= 2);
      prepareParametresCC();
      formesPeriodiques();
      LTitreUper->setText(TextesUI[219]);
      AjusteClientAuMode();
      // 3. The copy onto the other output.
      if (SBModSurGBFBis->Down()) {
        QL7->ModSurGBFBis_[n] = true;
        // Going from one modulation to the other must not take this branch. The other output is
        // already stopped by then, so MarcheGBFBis would become false and the output would not be
        // restarted when the copy ends.
        if (autreFiche != nullptr && precedent != TCentrale::kEmissionModAmpl &&
            precedent != TCentrale::kEmissionModFreq) {
          TFicheGBF_QL7& autre = *autreFiche;
          const int modeAutre = QL7->modeEmissionPm[autre.numGBF];
          MarcheGBFBis = modeAutre != TCentrale::kEmissionArret;
          if (MarcheGBFBis) QL7->modeEmissionPmAvantArret[autre.numGBF] = modeAutre;
          autre.SBtMarcheArret->setDown(false);
          autre.SBtMarcheArretClick(autre.SBtMarcheArret);
        }
      } else {
        QL7->ModSurGBFBis_[n] = m == TCentrale::kEmissionModFreq;
      }
      PanelPeriodiqueX->setEnabled(true);
      if (m == TCentrale::kEmissionModFreq) ExcursionDeLaBarre();
      break;
    case TCentrale::kEmissionImpulsions:
      PanelTitreGBF->setText(titreGBF1);
      AjusteClientAuMode();
      PanelImpulsions->setEnabled(true);
      prepareParametresFreqImpulsions();
      prepareParametresNiveauImpulsions();
      break;
    // A stop has no case of its own and ends here, as does a mode number without a panel.
    default:
      QL7->emissionUtilisateur[n] = false;
      break;
  }
  // 5.
  if (m != precedent && lien.mosaique != nullptr && lien.mosaique->modeMosaique) Hote().retuile();
  // 6.
  if (AMemoriser) {
    MemoriserReglagesGBF();
    return;
  }
  // The array is indexed by the mode number, so its order must match the mode constants and the
  // same array in SBtMarcheArretClick.
  TSpeedButtonWidget* const boutons[] = {SBUContinue, SBUPer, SBSalves, SBModAmp, SBModFreq, SBImpulsions};
  if (m >= 0 && m <= 5) {
    // The former value is put back rather than false, so that a caller who had already blocked the
    // settings keeps them blocked.
    const bool ancien = bloqueReglages;
    bloqueReglages = true;
    boutons[m]->setDown(true);
    bloqueReglages = ancien;
  }
}

void TFicheGBF_QL7::activeSB(bool a) {
  for (TSpeedButtonWidget* b : {SBUContinue, SBUPer, SBSalves, SBModAmp, SBModFreq, SBImpulsions,
                                SBSignalSinus, SBSignalDents, SBSignalCreneaux, SBSIGNALCompose})
    b->setEnabled(a);
  PCUper->setEnabled(a);
  // Only the first nb buttons, those offered for the signal, are touched; the ones beyond keep
  // their state whether a is true or false. A missing signal counts as 0 and leaves its whole row
  // as it was.
  const auto multiplicateurs = [a](const std::vector<TSpeedButtonWidget*>& v, int nb) {
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
      if (i < nb) v[static_cast<std::size_t>(i)]->setEnabled(a);
  };
  if (QL7 != nullptr) {
    const int n = numGBF;
    multiplicateurs(SBMultFreq, QL7->uPer[n] ? QL7->uPer[n]->nbMultFreq : 0);
    multiplicateurs(SBMultFreqSalve, QL7->uSalve[n] ? QL7->uSalve[n]->nbMultFreqPor : 0);
    multiplicateurs(SBMultFreqPor, QL7->uPorteuse[n] ? QL7->uPorteuse[n]->nbMultFreq : 0);
    multiplicateurs(SBMultFreqImpulsions, QL7->uImp[n] ? QL7->uImp[n]->nbMultFreq : 0);
  }
  for (const auto* gamme : {&SBMultAmpl, &SBMultCC, &SBMultAmplSalve, &SBMultAmplPor,
                            &SBMultUContinue, &SBMultNiveauImpulsions})
    for (TSpeedButtonWidget* b : *gamme) b->setEnabled(a);
  for (TSpeedButtonWidget* b : SBphases) b->setEnabled(a);
  if (QWidget* page = PCUper->currentWidget()) page->update();
  ActiveBoutonsHistorique(a);
}

// Acts only when a is true. With two outputs, the other window's copy button is released with its
// settings blocked, then disabled; otherwise this window's own button is hidden.
void TFicheGBF_QL7::activeSBSurGBF(bool a) {
  if (!a) return;
  if (autreFiche != nullptr && QL7 != nullptr && QL7->nbSA >= 2) {
    const bool ancien = autreFiche->bloqueReglages;
    autreFiche->bloqueReglages = true;
    autreFiche->SBModSurGBFBis->setDown(false);
    autreFiche->bloqueReglages = ancien;
    autreFiche->SBModSurGBFBis->setEnabled(false);
  } else {
    SBModSurGBFBis->hide();
  }
}

// Also called directly by the on/off button when no loop has to be left. The other window's copy
// button is disabled because its copy would take over this output, which is now running.
void TFicheGBF_QL7::MiseEnRouteParBoucle(int mode) {
  activeSB(true);
  setModeEmission(mode, true);
  if (autreFiche != nullptr) autreFiche->SBModSurGBFBis->setEnabled(false);
}

// The stop goes through setModeEmission, which saves the running mode in modeEmissionPmAvantArret
// for the next start to resume.
void TFicheGBF_QL7::ArretParBoucle() {
  activeSB(false);
  setModeEmission(TCentrale::kEmissionArret, true);
  if (autreFiche != nullptr) autreFiche->SBModSurGBFBis->setEnabled(true);
}

// Serves the on/off button and the six mode buttons. For the first, the wanted state is read from
// the button itself, so code that calls this handler must set the button beforehand, as
// setModeEmission and Changements do.
void TFicheGBF_QL7::SBtMarcheArretClick(QObject* sender) {
  if (QL7 == nullptr) return;
  THoteGBF& h = Hote();
  const int n = numGBF;
  if (sender == SBtMarcheArret) {
    const bool marche = SBtMarcheArret->Down();
    QL7->emissionUtilisateur[n] = marche;
    QL7->SAactive[n] = marche;
    // When aec() is false the switch is carried out here. Otherwise it is at most requested from
    // the host, and the window's panels and buttons stay as they are for now; the two unit flags
    // above are already set in both cases.
    if (!h.aec()) {
      if (marche) {
        MiseEnRouteParBoucle(QL7->modeEmissionPmAvantArret[n]);
      } else {
        activeSB(false);
        if (autreFiche != nullptr) autreFiche->SBModSurGBFBis->setEnabled(true);
        setModeEmission(TCentrale::kEmissionArret, true);
      }
      h.setBalayageX();
      h.MAJEmission(17);
      h.PrepareSBEnvoiSpectreGBF();
      h.dessinEffacementEcran();
    } else if (QL7->acqPeriodiqueEnCours || h.ModePermanent()) {
      const TCodeSortie code = marche ? TCodeSortie::MiseEnRouteGBF : TCodeSortie::ArretGBF;
      const int mg = h.modeGeneral();
      // While a trigger is awaited the request is made at once, whatever the general mode, after
      // inverseTrame.
      if (QL7->attenteDeclenchement) {
        h.inverseTrame();
        h.demandeSortie(code, n, 0);
      } else if (mg < kModeGeneralSpectre) {
        // Below the spectrum mode, sweep mode 0 asks to leave at once; the other sweep modes pass
        // the wanted state to demandeFinDeTrame.
        if (h.modeBalayage() == 0)
          h.demandeSortie(code, n, 0);
        else
          h.demandeFinDeTrame(marche, n);
      } else if (mg == kModeGeneralSpectre) {
        // A stop leaves the loop as a start does, whatever the sweep speed: the output would
        // otherwise run on while its window shows it off.
        h.demandeSortie(code, n, 0);
      }
      // Bode and impedance: only the unit's flags of the output.
      (void)kModeGeneralBode;
    }
    h.activeSynchro();
    return;
  }
  // A mode button.
  if (h.MAJEmissionEnCours()) return;
  // The position of the sender in the array is the mode number; a sender that is not there leaves
  // -1 and nothing happens.
  int mode = -1;
  TSpeedButtonWidget* const boutons[] = {SBUContinue, SBUPer, SBSalves, SBModAmp, SBModFreq, SBImpulsions};
  for (int m = 0; m < 6; ++m)
    if (sender == boutons[m]) mode = m;
  if (mode < 0) return;
  if (QL7->acqPeriodiqueEnCours || h.ModePermanent()) {
    h.demandeSortie(TCodeSortie::ModeGBF, n, mode);
  } else if (!bloqueReglages) {
    // The unit and the window take the new mode first, so the host already finds it in place when
    // changeModeGBF is called.
    setModeEmission(mode, true);
    h.changeModeGBF(n, mode);
  }
}

namespace gbf_periodique {
// In these action functions a true result makes Changements call Applique; a false one passes the
// code on to the next function.
bool ActionPeriodique(TFicheGBF_QL7& f, int code);
}
namespace gbf_modulation {
bool ActionPorteuse(TFicheGBF_QL7& f, int code);
}
namespace gbf_impulsions {
bool ActionContinuImpulsions(TFicheGBF_QL7& f, int code);
}

namespace {

// The range and multiplier buttons of the bursts (600..702): their panel recomputes the rest.
bool ActionGammes(TFicheGBF_QL7& f, int code) {
  // ActionSalves answers true for its codes even when the output has no burst, so such a click
  // still reaches Applique.
  return f.QL7 != nullptr && f.ActionSalves(code);
}

}  // namespace

void TFicheGBF_QL7::Changements(QObject* sender) {
  if (bloqueReglages || Hote().configurationEnCours() || QL7 == nullptr) return;
  // The window's height may change while a panel is rebuilt.
  setMaximumHeight(QWIDGETSIZE_MAX);
  // The destructor fixes the maximum height at the height then reached, on every way out of the
  // method, including the early returns.
  struct Fin {
    TFicheGBF_QL7& f;
    ~Fin() { f.setMaximumHeight(f.height()); }
  } fin{*this};
  if (sender == SBReglagePrecedentGBF || sender == SBReglageSuivantGBF) {
    NavigueReglages(sender == SBReglagePrecedentGBF);
    return;
  }
  if (sender == SBCCZero) {
    // 100 is the middle of the bar's 0 to 200 range set in RelieGestionnaires, as 500 is for the
    // duty cycle's 0 to 1000; a new range needs a new value here.
    TBCCX->setValue(100);
    TBFreqGrosChange(TBCCX);
    Applique();
    return;
  }
  if (sender == SBRC50) {
    TBRappCycl->setValue(500);
    TBFreqGrosChange(TBRappCycl);
    Applique();
    return;
  }
  if (sender == SBModSurGBFBis) {
    // The outputs are numbered 1 and 2, so 3 - 1 gives 2 and 3 - 2 gives 1.
    const int autre = 3 - numGBF;
    TFicheGBF_QL7* fa = autreFiche;
    if (SBModSurGBFBis->Down()) {
      QL7->ModSurGBFBis_[numGBF] = true;
      // Must be read before the stop below, which overwrites the other output's mode.
      MarcheGBFBis = QL7->modeEmissionPm[autre] != TCentrale::kEmissionArret;
      if (MarcheGBFBis) QL7->modeEmissionPmAvantArret[autre] = QL7->modeEmissionPm[autre];
      if (fa != nullptr) {
        fa->SBtMarcheArret->setDown(false);
        fa->SBtMarcheArretClick(fa->SBtMarcheArret);
      }
    } else {
      QL7->ModSurGBFBis_[numGBF] = false;
      if (fa != nullptr) {
        fa->SBtMarcheArret->setDown(MarcheGBFBis);
        // The mode is written before the handler runs. If the other output was off,
        // setModeEmission then finds it already stopped and does not save a stop as the mode to
        // resume.
        QL7->modeEmissionPm[autre] = fa->SBtMarcheArret->Down() ? QL7->modeEmissionPmAvantArret[autre]
                                                               : TCentrale::kEmissionArret;
        fa->SBtMarcheArretClick(fa->SBtMarcheArret);
      }
    }
    MemoriserReglagesGBF();
    return;
  }
  // Only the last four digits of the Tag count: 10602 would give 602, which ActionSalves takes as
  // frequency multiplier 2. A sender that is no such button gives -1.
  const int code = (sender != nullptr && dynamic_cast<TSpeedButtonWidget*>(sender) != nullptr)
                       ? static_cast<TSpeedButtonWidget*>(sender)->Tag % 10000
                       : -1;
  // The first function that accepts the code ends the search, so a click is applied once.
  if (gbf_periodique::ActionPeriodique(*this, code) || ActionGammes(*this, code) ||
      gbf_modulation::ActionPorteuse(*this, code) || gbf_impulsions::ActionContinuImpulsions(*this, code))
    Applique();
}

void TFicheGBF_QL7::RelieGestionnaires() {
  SBtMarcheArret->OnClick = [this](QObject* s) { SBtMarcheArretClick(s); };
  for (TSpeedButtonWidget* b : {SBUContinue, SBUPer, SBSalves, SBModAmp, SBModFreq, SBImpulsions})
    b->OnClick = [this](QObject* s) { SBtMarcheArretClick(s); };
  // A button that already has a handler keeps it, which leaves out the mode buttons linked just
  // above; the rest share Changements.
  for (TSpeedButtonWidget* b : TousLesBoutons()) {
    if (b == SBtMarcheArret || b->OnClick) continue;
    b->OnClick = [this](QObject* s) { Changements(s); };
  }
  for (TTrackBarWidget* tb : {TBFreqGros, TBFreqFin, TBAmplX, TBCCX, TBRappCycl, TBPhase}) {
    tb->OnChange = [this](QObject* s) { TBFreqGrosChange(s); };
    tb->OnMouseUp = [this](QObject* s) {
      TBOnMouseUp(s, static_cast<TTrackBarWidget*>(s)->BoutonRelache);
    };
    tb->OnKeyDown = [this](QObject* s, int touche) { TBAmplXKeyDown(s, touche); };
  }
  // The six periodic bars: ranges and steps.
  struct Barre {
    TTrackBarWidget* tb;
    int min, max, ligne, page, graduation;
  };
  // Lives until the method returns, so it covers the range changes, which can move a bar's value,
  // and RelieGestionnairesValeurs as well.
  const TBlocageGBF b(*this);
  for (const Barre& r : {Barre{TBFreqGros, 4, 40, 1, 4, 4}, Barre{TBFreqFin, -100, 100, 1, 10, 10},
                         Barre{TBAmplX, 0, 200, 2, 20, 20}, Barre{TBCCX, 0, 200, 2, 20, 20},
                         Barre{TBRappCycl, 0, 1000, 10, 50, 50},
                         Barre{TBPhase, 0, 20000, 200, 1000, 1000}}) {
    r.tb->setRange(r.min, r.max);
    r.tb->setLineSize(r.ligne);
    r.tb->setPageSize(r.page);
    r.tb->setFrequency(r.graduation);
  }
  RelieGestionnairesValeurs();
}
