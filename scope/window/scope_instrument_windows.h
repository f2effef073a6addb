#pragma once
// The shell's instrument windows with the scope window: the control bar creates it for the
// active unit, applies the reset, shows it, enables it and frees it (the window writes its
// preferences first). The bar's values that the scope reads and writes with its preferences
// travel through the window's link to the bar.
#include <memory>

#include "platform/settings_store.h"
#include "scope/window/scope_window.h"
#include "shell/instrument_windows.h"

class TPelmorax;

class TFenetresOscillo : public TFenetresInstrument {
 public:
  explicit TFenetresOscillo(platform::SettingsStore& reglages) : reglages_(reglages) {}
  ~TFenetresOscillo() override;

  bool CreeOscilloscope(TCentrale* unite) override;
  bool OscilloscopeExiste() const override { return fenetre_ != nullptr; }
  void RAZOscillo() override;
  // A start-up settings text over the window's settings, which start a new history.
  void AppliqueReglageOscillo(const QString& texte) override;
  void InitialiseOscilloscope() override;
  void MontreOscilloscope() override;
  void ActiveFenetres(bool actives) override;
  void LibereOscilloscope() override;
  bool ModePermanentOscillo() const override;
  bool BoucleAcquisitionOscillo() const override;
  bool DemandeChangementCentrale() override;
  void EffaceEcranOscillo() override;
  void SuspendMinuteriesOscillo(bool suspendues) override;
  void RestaureModePermanent() override;
  void DemarreAcquisitionOscillo() override;
  // The end of the start-up: the acquisition timer on, which starts the continuous
  // acquisition 200 ms later when the start-up settings chose it.
  void FinDemarrage(bool renonce) override;

  TFicheOscillo_QL7_001* Oscilloscope() const { return fenetre_.get(); }

 private:
  // The bar's values into the window's copy, and back.
  void DepuisBarre(TPelmorax* barre);
  void VersBarre(TPelmorax* barre) const;

  platform::SettingsStore& reglages_;
  TReglagesBarreOscillo barre_;
  std::unique_ptr<TFicheOscillo_QL7_001> fenetre_;
};
