#pragma once
// The windows that the shell creates for the active unit (the scope window, one generator
// window per generator output) and the windows created after the control bar (dialogs,
// measurement window, print windows, floating measurements, image saving). Their own work
// fills this interface in; until then TFenetresInstrument creates nothing, so that no empty
// stand-in window is ever shown.
#include <QString>

class TCentrale;

class TFenetresInstrument {
 public:
  virtual ~TFenetresInstrument() = default;

  // The scope window of the unit; false when this build has none.
  virtual bool CreeOscilloscope(TCentrale* /*unite*/) { return false; }
  // Generator window n (1, 2) of the unit; false when this build has none.
  virtual bool CreeGBF(int /*n*/, TCentrale* /*unite*/) { return false; }
  virtual bool OscilloscopeExiste() const { return false; }
  virtual bool GBFExiste(int /*n*/) const { return false; }
  // Apply a start-up settings text; raise std::exception when the text cannot be applied.
  virtual void AppliqueReglageOscillo(const QString& /*texte*/) {}
  virtual void AppliqueReglageGBF(int /*n*/, const QString& /*texte*/) {}
  // The scope after an empty start-up text: reset, and that state memorised.
  virtual void RAZOscillo() {}
  // The scope once its start-up text is applied: settings-history buttons off, the time sweep,
  // its texts.
  virtual void InitialiseOscilloscope() {}
  virtual void MontreOscilloscope() {}
  virtual void MontreGBF(int /*n*/) {}
  // Enables or disables the instrument windows (inactive program: false); enabling also makes
  // the scope's general modes available, the analysers as far as the unit offers them.
  virtual void ActiveFenetres(bool /*actives*/) {}
  // Frees generator window n, then the scope window; each writes its settings first.
  virtual void LibereGBF(int /*n*/) {}
  virtual void LibereOscilloscope() {}

  // The windows created after the control bar, in their order, and their freeing in the
  // reverse order (each writes its settings).
  virtual void CreeFenetresSecondaires() {}
  virtual void LibereFenetresSecondaires() {}
  // The end of the start-up: sensors, acquisition timer (not when the program is inactive).
  virtual void FinDemarrage(bool /*renonce*/) {}
  // The scope's acquisition timer on, as the end of a unit change leaves it: the continuous
  // acquisition that the settings chose starts when it fires.
  virtual void ActiveTimerAcquisition() {}
};
