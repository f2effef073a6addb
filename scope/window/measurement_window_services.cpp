// The scope's side of the measurement window: memorising the current curves into it, and
// showing it modally. The window is reached through its link (FenetreMesures()).
#include <QDateTime>
#include <QMessageBox>
#include <QWidget>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/acquisition_date.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/series_memorising.h"
#include "scope/analysis/impedance_ranges.h"
#include "scope/window/measurement_window_opening.h"
#include "scope/window/scope_generator_link.h"
#include "foundation/catalogue_annex.h"
#include "scope/window/scope_window.h"

namespace {

// The appending choices and "memorised" flags where the scope keeps them: the loop's own
// (the engine's) for the sweep and XY, the window's for the others.
TDrapeauxMemorisation LitDrapeaux(const TFicheOscillo_QL7_001& f) {
  TDrapeauxMemorisation d;
  // While the loop exists its engine holds the current choice, and the window's own field is read
  // only without it.
  d.AjouterLesCourbesBALXY = f.acquisitionX ? f.acquisitionX->moteur.AjouterLesCourbesBALXY : f.AjouterLesCourbesBALXY;
  d.AjouterLesCourbesSpec_ = f.AjouterLesCourbesSpec_;
  d.AjouterLesCourbesBode = f.AjouterLesCourbesBode;
  d.AjouterLesCourbesZ = f.AjouterLesCourbesZ;
  // Without a loop these two flags keep the defaults of the structure.
  if (f.acquisitionX) {
    d.seriesBalXYMemorisees = f.acquisitionX->moteur.seriesBalXYMemorisees;
    d.seriesSpectreMemorisees = f.acquisitionX->moteur.seriesSpectreMemorisees;
  }
  d.seriesBodeMemorisees = f.seriesBodeMemorisees;
  d.seriesZMemorisees = f.seriesZMemorisees;
  d.numAcqSpectreMemorisee = f.numAcqSpectreMemorisee;
  return d;
}

// The reverse of LitDrapeaux. The sweep and XY choice goes to the window and, when there is a
// loop, to the engine as well, so both copies agree whichever one is read next. The two series
// flags that only the engine stores are dropped without a loop.
void EcritDrapeaux(TFicheOscillo_QL7_001& f, const TDrapeauxMemorisation& d) {
  f.AjouterLesCourbesBALXY = d.AjouterLesCourbesBALXY;
  f.AjouterLesCourbesSpec_ = d.AjouterLesCourbesSpec_;
  f.AjouterLesCourbesBode = d.AjouterLesCourbesBode;
  f.AjouterLesCourbesZ = d.AjouterLesCourbesZ;
  if (f.acquisitionX) {
    f.acquisitionX->moteur.AjouterLesCourbesBALXY = d.AjouterLesCourbesBALXY;
    f.acquisitionX->moteur.seriesBalXYMemorisees = d.seriesBalXYMemorisees;
    f.acquisitionX->moteur.seriesSpectreMemorisees = d.seriesSpectreMemorisees;
  }
  f.seriesBodeMemorisees = d.seriesBodeMemorisees;
  f.seriesZMemorisees = d.seriesZMemorisees;
  f.numAcqSpectreMemorisee = d.numAcqSpectreMemorisee;
}

// Gathers in one structure, filled once per memorising, what the series need from the window and
// the unit. Without a unit, the type, name, dtPretrig and calibres stay at their defaults while
// the window's own settings are still copied.
TSourceMemorisation SourceMemorisation(const TFicheOscillo_QL7_001& f) {
  TSourceMemorisation s;
  s.maintenant = DateSerie(QDateTime::currentDateTime());
  if (const TCentrale* u = f.QL7) {
    s.typeCentrale = u->typeCentrale;
    s.nomCentrale = u->nomCentrale;
    s.dtPretrig = u->dtPretrig;
    // Two limits apply: four channels at most, and no more than the unit has. A unit with two
    // channels fills calibre[0] and calibre[1] only.
    for (std::size_t c = 0; c < 4 && c < u->VoiesX.size(); ++c) {
      const int i = u->VoiesX[c].idxCalibreEA;
      // An index outside the list leaves the channel's calibre at its default: with 5 standard
      // calibres, -1 and 5 are both skipped. The sign is tested first because the cast would turn
      // -1 into a huge number.
      if (i >= 0 && static_cast<std::size_t>(i) < u->calibresEAStandard.size())
        s.calibre[c] = u->calibresEAStandard[static_cast<std::size_t>(i)];
    }
  }
  s.CnxActifsBalXY = f.CnxActifsBalXY;
  s.CnxDansVM = f.CnxDansVM;
  s.posVertX = f.posVertX;
  s.sensX = f.sensX;
  s.incertEch = f.incertEch;
  s.decalSens_ = f.decalSens_;
  s.idxSensibX = f.idxSensibX;
  s.sSens = f.sSens;
  s.decalSensActif = f.decalSensActif;
  s.CanalAbsPhys = f.CanalAbsPhys;
  s.canalQuadrilleeBalPhys = f.quadrillage.canalQuadrilleeBalPhys;
  s.canalQuadrilleeXYPhys = f.quadrillage.canalQuadrilleeXYPhys;
  s.CnxActifsSpectre = f.CnxActifsSpectre;
  s.idxSensCASpectre = f.idxSensCASpectre;
  s.sensSpec = f.sensSpec;
  s.incertUSpec_ = f.incertUSpec_;
  s.sSensSpec = f.sSensSpec;
  s.incertTEch = f.DM1.incertTEch;
  s.incertFreqSpecEchX = f.incertFreqSpecEchX;
  s.idxNbDivEcran = f.reglages.idxNbDivEcran;
  return s;
}

// Lets TMemorisationSeries act on the scope window without knowing it. It keeps a plain reference,
// so it must not outlive the window; MEMORISESERIES creates it on its stack for a single run.
class THoteMemorisationOscillo final : public THoteMemorisation {
 public:
  explicit THoteMemorisationOscillo(TFicheOscillo_QL7_001& f) : f_(f) {}
  void PrepareZZExtremes(TDonnees& dm, int niveau) override {
    analyse_bodez::PrepareZZExtremes(dm, niveau);
  }
  void MAJTousExtremesZ2(TDonnees& dm) override { analyse_bodez::MAJTousExtremesZ2(dm); }
  void courbesMemorisees() override {
    // Controls and bar callbacks may be absent, so each is tested before use. Once the curves are
    // stored they can be managed, and the memorise button is turned off.
    if (f_.AGererMesures != nullptr) f_.AGererMesures->setEnabled(true);
    if (f_.lien.activeBoutonGererMesuresBarre) f_.lien.activeBoutonGererMesuresBarre(true);
    if (f_.SBMemoriser != nullptr) f_.SBMemoriser->setEnabled(false);
  }
  // Said without stopping the acquisition loop: the message waits beside the running scope.
  void rienAMemoriser() override {
    // Allocated on the heap because open() returns at once and the box outlives this method. It
    // deletes itself when closed, and as a child of the scope window it is freed with that window
    // at the latest.
    auto* message = new QMessageBox(QMessageBox::Information, f_.windowTitle(), TexteAnnexe(TAnnexe::RienAMemoriser),
                                    QMessageBox::Ok, &f_);
    message->setObjectName(QStringLiteral("MessageRienAMemoriser"));
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
  }

 private:
  TFicheOscillo_QL7_001& f_;
};

// Carries out the requests of the free function Gestion on the scope window, the control bar and
// the generator windows. The bar and the generator windows are looked up again at each call and
// may be missing, in which case the request does nothing.
class THoteGestionOscillo final : public THoteGestionMesures {
 public:
  explicit THoteGestionOscillo(TFicheOscillo_QL7_001& f) : f_(f) {}
  void activeTimerCapteurs(bool actif) override {
    // With a loop the sensor timer is run by its engine; the window's own timer serves only when
    // there is none.
    if (f_.acquisitionX) {
      f_.acquisitionX->moteur.ActiveMinuterie(TMinuterie::Capteurs, actif);
    } else if (actif) {
      f_.TimerCapteurs.Demarre();
    } else {
      f_.TimerCapteurs.Arrete();
    }
  }
  void barreEnHautAGauche() override {
    if (QWidget* b = barre()) b->move(0, 0);
  }
  // Without a unit the count is 0, which makes Gestion leave out every generator step.
  int nbSA() override { return f_.QL7 != nullptr ? f_.QL7->nbSA : 0; }
  bool generateurVisible(int n) override {
    const TFenetreGBFOscillo* g = FenetreGBF(n);
    // A missing window counts as hidden.
    return g != nullptr && g->Fenetre().isVisible();
  }
  void montreGenerateur(int n, bool visible) override {
    if (TFenetreGBFOscillo* g = FenetreGBF(n)) g->Fenetre().setVisible(visible);
  }
  void cacheBarreEtOscillo(bool cache) override {
    // Kept in step with the hiding: the measurement window counts as visible exactly while the
    // others are hidden, and its button stays pressed for that time.
    f_.fenetreMesuresVisible = cache;
    if (QWidget* b = barre()) b->setVisible(!cache);
    f_.setVisible(!cache);
    if (f_.SBGererMesures != nullptr) f_.SBGererMesures->setDown(cache);
    if (f_.lien.boutonGererMesuresBarre) f_.lien.boutonGererMesuresBarre(cache);
  }
  void premierPlan() override {
    if (QWidget* b = barre()) {
      b->setEnabled(true);
      // Changing a window flag makes Qt hide the window, so show() has to follow before raise().
      b->setWindowFlag(Qt::WindowStaysOnTopHint, true);
      b->show();
      b->raise();
    }
    f_.setEnabled(true);
    // Activated after the bar is raised, so that the keyboard goes to the scope while the bar
    // stays on top.
    f_.activateWindow();
    f_.setFocus();
  }
  void activeSBGererMesures(bool actif) override {
    if (f_.SBGererMesures != nullptr) f_.SBGererMesures->setEnabled(actif);
  }
  void mesuresVidees() override {
    if (f_.AGererMesures != nullptr) f_.AGererMesures->setEnabled(false);
    if (f_.SBAjouterCourbes_ != nullptr) {
      f_.SBAjouterCourbes_->setDown(false);
      f_.SBAjouterCourbes_->setEnabled(false);
    }
  }
  void prepareCBAjouterCourbes() override { f_.prepareCBAjouterCourbes(); }
  void MAJEmission(int contexte) override { f_.MAJEmission(contexte); }
  bool restaureModePermanent() override {
    // The value put aside in AModepermanent is copied to the window and to the engine, so that
    // both run in the same mode.
    f_.ModePermanent = f_.AModepermanent;
    if (f_.acquisitionX) f_.acquisitionX->moteur.ModePermanent = f_.ModePermanent;
    return f_.ModePermanent;
  }

 private:
  // Gives nullptr both when no callback is installed and when the callback has no bar to return;
  // callers test the result.
  QWidget* barre() const { return f_.lien.fenetreBarre ? f_.lien.fenetreBarre() : nullptr; }
  TFicheOscillo_QL7_001& f_;
};

}  // namespace

// The flags travel as a local copy: read from the window and engine, changed by the memorising,
// then written back. Nothing happens without a measurement window or a screen.
void TFicheOscillo_QL7_001::MEMORISESERIES() {
  TLienFenetreMesures* fenetre = FenetreMesures();
  if (fenetre == nullptr || EcranO == nullptr) return;
  TDrapeauxMemorisation drapeaux = LitDrapeaux(*this);
  const TSourceMemorisation source = SourceMemorisation(*this);
  THoteMemorisationOscillo hote(*this);
  TMemorisationSeries(DM1, *EcranO, source, drapeaux, *fenetre, hote).MEMORISESERIES();
  EcritDrapeaux(*this, drapeaux);
}

void TFicheOscillo_QL7_001::Gestion() {
  TLienFenetreMesures* fenetre = FenetreMesures();
  if (fenetre == nullptr || EcranO == nullptr) return;
  TDrapeauxMemorisation drapeaux = LitDrapeaux(*this);
  THoteGestionOscillo hote(*this);
  // Writes the flags back from its destructor, so that changes made by the free function reach the
  // window and engine even when an exception passes. It is declared after drapeaux and is
  // therefore destroyed before it.
  struct TEcritureDrapeaux {
    TFicheOscillo_QL7_001& f;
    TDrapeauxMemorisation& d;
    ~TEcritureDrapeaux() { EcritDrapeaux(f, d); }
  } ecriture{*this, drapeaux};
  ::Gestion(*fenetre, hote, {DM1, *EcranO, drapeaux, transfertFenraFait});
}
