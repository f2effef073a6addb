#pragma once
// The shell's instrument windows with the scope window: the control bar creates it for the
// active unit, applies the reset, shows it, enables it and frees it (the window writes its
// preferences first). The scope reads and writes the bar's settings where the bar keeps them,
// through the window's link to the bar. The generator windows are made by the factory
// that the program installs, and reached through TFenetreGBFOscillo.
#include <array>
#include <memory>

#include "platform/settings_store.h"
#include "scope/window/generator_host.h"
#include "scope/window/generator_window_link.h"
#include "scope/window/scope_window.h"
#include "shell/instrument_windows.h"
#include "shell/mosaic_layout.h"
#include "shell/screen_capture.h"

class TPelmorax;

class TFenetresOscillo : public TFenetresInstrument, public TFenetresMosaique, public TFenetresCapture {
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
  // After a unit change: the sensors on the new unit's inputs.
  void PresenceCapteursInitialeOscillo() override;
  int JeuCouleursOscillo() const override;

  // Generator windows: the first created since the bar reset its count is output 1, the
  // second output 2. They are created disabled, by the factory installed (none: no generator
  // window); ActiveFenetres enables them.
  void InstalleFabriqueGBF(TFabriqueFenetresGBF* fabrique) { fabriqueGBF_ = fabrique; }
  bool CreeGBF(int n, TCentrale* unite) override;
  bool GBFExiste(int n) const override;
  void MontreGBF(int n) override;
  void PleinEcranOscillo(bool down) override;
  bool PrepareFondSBOscillo(int lb, int hb, platform::TColor coins, platform::TColor fd2,
                            platform::TColor desactive, platform::TColor down, QImage& bmFond) override;
  std::optional<TApercuJeuCouleurs> JeuCouleursApercu(int idx, int numGBF) const override;
  // A start-up settings text applied to generator window n.
  void AppliqueReglageGBF(int n, const QString& texte) override;
  void LibereGBF(int n) override;

  // The control bar's commands (scope_bar_commands.cpp).
  TEtatAcquisitionOscillo EtatAcquisitionOscillo() const override;
  void PosteCodeSortieOscillo(TCodeSortie code) override;
  void QuitterEnFinDeTrame() override;
  void CaptureEnFinDeTrame() override;
  int VoieZSAOscillo() const override;
  void LanceAcquisitionOscillo() override;
  void GererMesuresOscillo() override;
  void PrepareOptionsOscillo() override;
  void OptionsOscillo() override;
  bool OscilloVisible() const override;
  void MontreOscilloAvecFondu() override;
  void CacheOscilloAvecFondu() override;
  void AmeneOscilloDevant() override;
  void AmeneEcranPleinEcranDevant() override;
  void MontreFicheEcranOscillo(bool visible) override;
  bool GBFVisible(int n) const override;
  void CacheGBFAvecFondu(int n) override;
  void AmeneGBFDevant(int n) override;
  TFenetresMosaique* FenetresMosaique() override { return this; }
  void MAJTextesFenetres() override;
  // The windows as the mosaic tiles them: 0 the scope, 1 and 2 the generator windows.
  bool Existe(int w) const override;
  bool Visible(int w) const override;
  void SetVisible(int w, bool visible) override;
  QPoint Position(int w) const override;
  void Place(int w, QPoint position) override;
  QSize Taille(int w) const override;
  int OptionTaille(int w) const override;
  void SetOptionTaille(int w, int pourcentage) override;
  void DessineBoutonsGBF(int n) override;
  void RepeintGBF(int n) override;
  int NbSorties() const override;
  int ModeEmission(int n) const override;
  bool PleinEcran() const override;
  void ActiveEcranPleinEcran() override;
  void MontreFicheEcran(bool visible) override { MontreFicheEcranOscillo(visible); }

  // The windows as the screen capture reads them (scope_window_capture.cpp).
  TFenetresCapture* FenetresCapture() override { return this; }
  bool ModePE() const override;
  bool EcranOpenGL() const override;
  // The copy of the finished screen counts while the acquisition draws frames and has not
  // started another since; outside an acquisition the screen shown is read itself, as the
  // settings may have redrawn it since the copy.
  bool CaptureDispo() const override;
  QImage bmCapEcran() const override;
  QImage VueDansBMP() override;
  QImage HoteVueDansBMP() override;
  QImage ImageFenetreOscillo() override;
  QImage ImageFicheEcran() override;
  QImage ImageEcran() override;
  QPoint OrigineEcran() const override;
  QPoint PositionVueEcran() const override;
  bool CurseursVisibles() const override;
  std::vector<TPanneauCapture> PanneauxCurseurs() override;
  QImage ImageGBF(int n) override;
  // Configurations and preferences (scope_preferences_windows.cpp).
  QString TexteReglagesOscillo() const override;
  QString TexteReglagesGBF(int n) const override;
  void AppliqueConfigurationOscillo(const QString& texte) override;
  void ReprepareCentraleConfiguration() override;
  QString ConversionConfigV1V2(const QString& texte) const override;
  bool ConfigurationOscilloLisible(const QString& texte) const override;
  void OptionsPreferences(TOptionsPreferences& options) const override;
  // The scope's windows add nothing to the dialog's context (the measurement window adds its
  // office suite).
  void ContextePreferences(TContextePreferences& /*contexte*/) const override {}
  // The scope's windows have no secondary windows and no printing: the measurement library's
  // instrument windows (TFenetresMesures) add them over these.
  void CreeFenetresSecondaires() override {}
  void LibereFenetresSecondaires() override {}
  int LectureParametresImprimante() override { return 1; }  // no printer without a measurement window
  void CreeFenetresImpression() override {}
  void CreeFenetresMesuresEtImage() override {}
  void ImprimanteAbsente(const QString& /*hint*/) override {}
  void MessageFenetreMesures(const QString& /*texte*/) override {}
  QString DossierDocuments() const override { return {}; }

  TFicheOscillo_QL7_001* Oscilloscope() const { return fenetre_.get(); }
  TFenetreGBFOscillo* GBF(int n) const;

 private:
  QWidget* FenetreMosaique(int w) const;

  platform::SettingsStore& reglages_;
  std::unique_ptr<TFicheOscillo_QL7_001> fenetre_;
  TFabriqueFenetresGBF* fabriqueGBF_ = nullptr;
  std::array<std::unique_ptr<TFenetreGBFOscillo>, 2> gbf_;
  std::unique_ptr<THoteGBF> hoteGBF_;  // the scope as the generator windows see it
};
