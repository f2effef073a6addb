#pragma once
// What a generator window asks of the scope window and of its acquisition loop. The window
// never drives the unit itself: it edits the waveform objects of its output and then asks the
// scope to send the outputs again at once, or, while an acquisition runs, hands the request to
// the loop (an exit code, or an end-of-frame flag in the fast sweep). The scope window
// implements this (THoteGBFOscillo) and hands it to each generator window it has created;
// without a scope every request is dropped (THoteGBFSansOscillo). The scope reaches the windows in turn through
// TFenetreGBFOscillo (scope/window/generator_window_link.h).
#include "shell/loop_exit_codes.h"
#include "platform/canvas/colour.h"

class THoteGBF {
 public:
  virtual ~THoteGBF() = default;

  // ==== requests: the program acts on them; a test base may leave them empty
  // ---- requests to the loop
  // typeSortieMP := code, MPGBF := n, MPModeGBF := mode, sortieBoucleX := true.
  virtual void demandeSortie(TCodeSortie code, int n, int mode) = 0;
  // The start (MiseEnRouteGBFEFDT) or stop (ArretGBFEFDT) of output n once the frame is
  // complete; the frame goes on.
  virtual void demandeFinDeTrame(bool miseEnRoute, int n) = 0;
  // DM1.trame := 1 - DM1.trame (a request while the unit waits for its trigger).
  virtual void inverseTrame() = 0;

  // ---- the scope's services
  // For window n: its harmonic labels, the outputs sent again (context 10), its settings
  // memorised, the time base again on a risk of aliasing.
  virtual void changeUGBF(int n) = 0;
  // Window n's mode set again to the requested one, the outputs sent (context 11).
  virtual void changeModeGBF(int n, int mode) = 0;
  virtual void MAJEmission(int contexte) = 0;
  virtual void setBalayageX() = 0;
  virtual void PrepareSBEnvoiSpectreGBF() = 0;
  virtual void dessinEffacementEcran() = 0;
  // synchroActivee := the unit's synchroDisponible, the trigger controls enabled accordingly.
  virtual void activeSynchro() = 0;
  // The bar's button that shows window n put in its pressed state, without a click.
  virtual void montreBoutonGBF(int n) = 0;
  // The bar tiles the windows again when the mode of a window changed.
  virtual void retuile() = 0;
  // The scope screen's background and its first curve colour as the scope draws them now, which
  // the window's signal icons show; left as they are without a scope.
  virtual void couleursEcranOscillo(platform::TColor& clEcranO, platform::TColor& clCourbe0) const = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // ---- the scope's state
  virtual bool aec() const = 0;  // an acquisition is under way
  virtual bool ModePermanent() const = 0;
  virtual int modeBalayage() const = 0;  // 0 slow sweep, 1 fast sweep
  virtual int modeGeneral() const = 0;   // 0 sweep, 1 XY, 2 spectrum, 3 Bode, 4 impedance
  virtual bool MAJEmissionEnCours() const = 0;
  virtual bool configurationEnCours() const = 0;  // the bar applies a configuration
};

// The scope of a generator window that has none (not linked yet, or detached when the scope
// window was freed): every request is dropped and the scope answers as idle.
class THoteGBFSansOscillo final : public THoteGBF {
 public:
  bool aec() const override { return false; }
  bool ModePermanent() const override { return false; }
  int modeBalayage() const override { return 0; }
  int modeGeneral() const override { return 0; }
  bool MAJEmissionEnCours() const override { return false; }
  bool configurationEnCours() const override { return false; }
  void couleursEcranOscillo(platform::TColor& /*clEcranO*/, platform::TColor& /*clCourbe0*/) const override {}
  void demandeSortie(TCodeSortie /*code*/, int /*n*/, int /*mode*/) override {}
  void demandeFinDeTrame(bool /*miseEnRoute*/, int /*n*/) override {}
  void inverseTrame() override {}
  void changeUGBF(int /*n*/) override {}
  void changeModeGBF(int /*n*/, int /*mode*/) override {}
  void MAJEmission(int /*contexte*/) override {}
  void setBalayageX() override {}
  void PrepareSBEnvoiSpectreGBF() override {}
  void dessinEffacementEcran() override {}
  void activeSynchro() override {}
  void montreBoutonGBF(int /*n*/) override {}
  void retuile() override {}
};
