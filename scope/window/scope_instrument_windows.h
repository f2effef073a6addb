#pragma once
// The shell's instrument windows with the scope window: the control bar creates it for the
// active unit, applies the reset, shows it, enables it and frees it (the window writes its
// preferences first). The bar's values that the scope reads and writes with its preferences
// travel through the window's link to the bar.
#include <array>
#include <memory>

#include "generator/generator_window.h"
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
  // A start-up settings text over the window's settings, which start a new history; for a unit
  // type without a settings text, the reset.
  void AppliqueReglageOscillo(const QString& texte) override;
  void InitialiseOscilloscope() override;
  void MontreOscilloscope() override;
  void ActiveFenetres(bool actives) override;
  void LibereOscilloscope() override;
  bool ModePermanentOscillo() const override;
  int ModeGeneralOscillo() const override;
  bool BoucleAcquisitionOscillo() const override;
  bool DemandeChangementCentrale() override;
  void EffaceEcranOscillo() override;
  void SuspendMinuteriesOscillo(bool suspendues) override;
  void RestaureModePermanent() override;
  void DemarreAcquisitionOscillo() override;
  // The end of the start-up: the sensor check and a first poll, then the acquisition timer on,
  // which starts the continuous acquisition 200 ms later when the start-up settings chose it.
  void FinDemarrage(bool renonce) override;

  // Generator windows: the first created since the bar reset its count is output 1, the
  // second output 2. They are created disabled; ActiveFenetres enables them.
  bool CreeGBF(int n, TCentrale* unite) override;
  bool GBFExiste(int n) const override;
  void MontreGBF(int n) override;
  void PleinEcranOscillo(bool down) override;
  // A start-up settings text applied to generator window n.
  void AppliqueReglageGBF(int n, const QString& texte) override;
  void LibereGBF(int n) override;

  TFicheOscillo_QL7_001* Oscilloscope() const { return fenetre_.get(); }
  TFicheGBF_QL7* GBF(int n) const;

 private:
  // The bar's values into the window's copy, and back.
  void DepuisBarre(TPelmorax* barre);
  void VersBarre(TPelmorax* barre) const;

  platform::SettingsStore& reglages_;
  TReglagesBarreOscillo barre_;
  std::unique_ptr<TFicheOscillo_QL7_001> fenetre_;
  std::array<std::unique_ptr<TFicheGBF_QL7>, 2> gbf_;
  std::unique_ptr<THoteGBF> hoteGBF_;  // the scope as the generator windows see it
};
