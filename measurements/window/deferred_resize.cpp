#include "measurements/window/deferred_resize.h"

#include <QtGlobal>
#include <exception>

TRedimensionnementDiffere::TRedimensionnementDiffere(THoteRedimensionnement& hote, TDrapeauxApercu& drapeaux)
    : hote_(hote), drapeaux_(drapeaux), timer_(std::make_unique<TMinuterieSeam>(kDelaiMs)) {
  timer_->setHandler([this] {
    try {
      TimerRedimGMTimer();
    } catch (const std::exception& e) {
      // A timer tick has no caller to hand the error to; the panels are back already.
      qWarning("Measurement window redraw failed: %s", e.what());
    }
  });
}

void TRedimensionnementDiffere::FormResize() {
  timer_->Arrete();
  ModeRedimGM = 1;
  drapeaux_.redessinerApercu = true;
  drapeaux_.abandonApercu = true;
  abandonDuRedim_ = true;
  panneaux.PBGeneraux = panneaux.PBMode = panneaux.PBInfo = panneaux.PanelEcranTab = false;
  // The graph panel is sized by the resize itself; its own handler must not start over.
  bloqueRedimPEcran = true;
  hote_.AffichePanneaux(panneaux);
  if (!initialisationGM) timer_->Demarre();
}

void TRedimensionnementDiffere::PEcranResize() {
  if (bloqueRedimPEcran) return;
  ModeRedimGM = 2;
  timer_->Arrete();
  timer_->Demarre();
}

void TRedimensionnementDiffere::MontrePanneaux() {
  panneaux.PBoutons = panneaux.PBGeneraux = panneaux.PBMode = true;
  hote_.placePanneauInfo();
  panneaux.PBInfo = panneaux.PanelEcranTab = panneaux.iGrapheE = true;
  hote_.AffichePanneaux(panneaux);
}

void TRedimensionnementDiffere::TimerRedimGMTimer() {
  timer_->Arrete();
  const bool abandonDuRedim = abandonDuRedim_;
  abandonDuRedim_ = false;
  if (initialisationGM) return;
  if (bloqueTimerRedimGM) {
    panneaux.PBInfo = panneaux.PBoutons = false;
    panneaux.PanelEcranTab = panneaux.PBGeneraux = panneaux.PBMode = true;
    hote_.placePanneauInfo();
    panneaux.PBInfo = panneaux.PBoutons = true;
    hote_.AffichePanneaux(panneaux);
    bloqueTimerRedimGM = false;
    return;
  }
  const bool reductionEnCours = drapeaux_.apercuEnCours;
  const int mode = ModeRedimGM;
  redimGMEnCours = false;
  struct Fin {
    TRedimensionnementDiffere& r;
    bool reduction;
    ~Fin() {
      r.MontrePanneaux();
      r.bloqueRedimPEcran = false;
      // A preview that was running when the timer fired starts over at the new layout once its
      // reduction stops after the current row. An abandon pending for it (the window closed, the
      // sub-mode left) still stops it for good.
      if (reduction) r.drapeaux_.redessinerApercu = true;
    }
  } fin{*this, reductionEnCours};
  if (mode == 1) {
    hote_.PrepareOutils();
    if (modeExpGeneral <= 1) panneaux.PBoutons = false;
    hote_.AffichePanneaux(panneaux);
  }
  bloqueRedimPEcran = false;
  // The resize's own stop is lifted so that the preview is drawn again; a running preview keeps
  // an abandon that came from elsewhere.
  if (modeExpGeneral >= 2 && (!reductionEnCours || abandonDuRedim)) drapeaux_.abandonApercu = false;
  hote_.Redisposition(modeExpGeneral);
  if (modeExpGeneral <= 1) {
    hote_.MAJCurseursExp(2);
    hote_.MAJExtremitesGradBode();
  }
  hote_.Dessine();
  // The floating window shows what the cursors read on the new graph.
  if (modeExpGeneral == 1) hote_.afficheMesures();
}
