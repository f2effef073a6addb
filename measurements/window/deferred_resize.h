#pragma once
// The measurement window's resize, immediate and deferred: a resize only sizes the containers,
// hides the tool-bar panels and (re)starts a 150 ms one-shot timer; when the user stops
// resizing, the timer lays out the graph, draws it once and shows the panels again, also when
// the drawing throws.
#include <functional>
#include <memory>

#include "measurements/render/preview_flags.h"
#include "shell/seam_timer.h"

struct TPanneauxMesures;

// What the deferred resize asks of the window.
class THoteRedimensionnement {
 public:
  virtual ~THoteRedimensionnement() = default;
  // The graph's re-layout for the sub-mode (screen geometry, cursors, graduations).
  virtual void Redisposition(int modeExpGeneral) = 0;
  // On the graph laid out again (table and measures sub-modes): the cursors read at their new
  // pixels (option 2), the Bode graduation ends, and the read-outs of the floating window.
  virtual void MAJCurseursExp(int option) = 0;
  virtual void MAJExtremitesGradBode() = 0;
  virtual void afficheMesures() = 0;
  virtual void Dessine() = 0;
  // The tool bar's glyphs for the new button size (after a window resize).
  virtual void PrepareOutils() {}
  // The mode panel of the stored general mode and the information panel after it.
  virtual void placePanneauInfo() {}
  // The panels' visibility changed (after a resize and after each step of the deferred part).
  virtual void AffichePanneaux(const TPanneauxMesures& /*panneaux*/) {}
};

// The panels that a resize hides and the deferred part shows again.
struct TPanneauxMesures {
  bool PBGeneraux = true, PBMode = true, PBInfo = true, PBoutons = true, PanelEcranTab = true, iGrapheE = true;
  bool tousVisibles() const { return PBGeneraux && PBMode && PBInfo && PBoutons && PanelEcranTab && iGrapheE; }
};

class TRedimensionnementDiffere {
 public:
  static constexpr int kDelaiMs = 150;

  TRedimensionnementDiffere(THoteRedimensionnement& hote, TDrapeauxApercu& drapeaux = DrapeauxApercu());

  // The window was resized.
  void FormResize();
  // The graph panel was resized (by the splitter).
  void PEcranResize();
  // The timer's tick (one shot). Rethrows what the drawing threw, the panels shown again.
  void TimerRedimGMTimer();

  TMinuterieSeam& minuterie() { return *timer_; }

  bool initialisationGM = true;
  int ModeRedimGM = 0;
  bool bloqueTimerRedimGM = false;
  bool redimGMEnCours = false;
  bool bloqueRedimPEcran = false;
  int modeExpGeneral = 0;
  TPanneauxMesures panneaux;

 private:
  void MontrePanneaux();

  THoteRedimensionnement& hote_;
  TDrapeauxApercu& drapeaux_;
  // The preview's stop that is pending was set by the last resize (and not yet by anything else).
  bool abandonDuRedim_ = false;
  std::unique_ptr<TMinuterieSeam> timer_;
};
