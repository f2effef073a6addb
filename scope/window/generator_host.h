#pragma once
// What a generator window asks of the scope window and of its acquisition loop. The window
// never drives the unit itself: it edits the waveform objects of its output and then asks the
// scope to send the outputs again at once, or, while an acquisition runs, hands the request to
// the loop (an exit code, or an end-of-frame flag in the fast sweep). The scope window
// implements this (THoteGBFOscillo) and hands it to each generator window it has created;
// without a scope every request is dropped. The scope reaches the windows in turn through
// TFenetreGBFOscillo (scope/window/generator_window_link.h).
class THoteGBF {
 public:
  virtual ~THoteGBF() = default;

  // ---- the scope's state
  virtual bool aec() const { return false; }  // an acquisition is under way
  virtual bool ModePermanent() const { return false; }
  virtual int modeBalayage() const { return 0; }  // 0 slow sweep, 1 fast sweep
  virtual int modeGeneral() const { return 0; }   // 0 sweep, 1 XY, 2 spectrum, 3 Bode, 4 impedance
  virtual bool MAJEmissionEnCours() const { return false; }
  virtual bool configurationEnCours() const { return false; }  // the bar applies a configuration

  // ---- requests to the loop
  // typeSortieMP := code, MPGBF := n, MPModeGBF := mode, sortieBoucleX := true.
  virtual void demandeSortie(int /*code*/, int /*n*/, int /*mode*/) {}
  // The start (MiseEnRouteGBFEFDT) or stop (ArretGBFEFDT) of output n once the frame is
  // complete; the frame goes on.
  virtual void demandeFinDeTrame(bool /*miseEnRoute*/, int /*n*/) {}
  // DM1.trame := 1 - DM1.trame (a request while the unit waits for its trigger).
  virtual void inverseTrame() {}

  // ---- the scope's services
  // For window n: its harmonic labels, the outputs sent again (context 10), its settings
  // memorised, the time base again on a risk of aliasing.
  virtual void changeUGBF(int /*n*/) {}
  // Window n's mode set again to the requested one, the outputs sent (context 11).
  virtual void changeModeGBF(int /*n*/, int /*mode*/) {}
  virtual void MAJEmission(int /*contexte*/) {}
  virtual void setBalayageX() {}
  virtual void PrepareSBEnvoiSpectreGBF() {}
  virtual void dessinEffacementEcran() {}
  // synchroActivee := the unit's synchroDisponible, the trigger controls enabled accordingly.
  virtual void activeSynchro() {}
  // The bar's button that shows window n put in its pressed state, without a click.
  virtual void montreBoutonGBF(int /*n*/) {}
  // The bar tiles the windows again when the mode of a window changed.
  virtual void retuile() {}
};
