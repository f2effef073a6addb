/*
 * Answers requests about the instrument windows with no window behind them: the two creation calls
 * that report a result say false, existence and visibility queries say no, and the commands have
 * empty bodies. No state is held, so no call changes what a later query answers. A test that needs
 * an oscilloscope to exist once created has to override both CreeOscilloscope and
 * OscilloscopeExiste.
 */
#pragma once
// Instrument windows that create nothing, show nothing and answer neutrally.
// A test derives its recording host from it and overrides only what it observes.
#include "shell/instrument_windows.h"

namespace testing_support {

class FenetresInstrumentVide : public TFenetresInstrument {
 public:
  bool CreeOscilloscope(TCentrale* /*unite*/) override { return false; }
  bool CreeGBF(int /*n*/, TCentrale* /*unite*/) override { return false; }
  bool OscilloscopeExiste() const override { return false; }
  bool GBFExiste(int /*n*/) const override { return false; }
  void AppliqueReglageOscillo(const QString& /*texte*/) override {}
  void AppliqueReglageGBF(int /*n*/, const QString& /*texte*/) override {}
  void RAZOscillo() override {}
  void InitialiseOscilloscope() override {}
  void MontreOscilloscope() override {}
  void MontreGBF(int /*n*/) override {}
  void PleinEcranOscillo(bool /*down*/) override {}
  std::optional<TApercuJeuCouleurs> JeuCouleursApercu(int /*idx*/, int /*numGBF*/) const override { return std::nullopt; }
  // Leaves bmFond as the caller passed it, so only the false result tells that no background was
  // drawn.
  bool PrepareFondSBOscillo(int /*lb*/, int /*hb*/, platform::TColor /*coins*/, platform::TColor /*fd2*/, platform::TColor /*desactive*/, platform::TColor /*down*/, QImage& /*bmFond*/) override { return false; }
  void ActiveFenetres(bool /*actives*/) override {}
  bool ModePermanentOscillo() const override { return false; }
  int ModeGeneralOscillo() const override { return 0; }
  bool BoucleAcquisitionOscillo() const override { return false; }
  // True, where the other yes/no answers are false except ConfigurationOscilloLisible: a test of a
  // refused change has to override it.
  bool DemandeChangementCentrale() override { return true; }
  void EffaceEcranOscillo() override {}
  void SuspendMinuteriesOscillo(bool /*suspendues*/) override {}
  void RestaureModePermanent() override {}
  void DemarreAcquisitionOscillo() override {}
  void LibereGBF(int /*n*/) override {}
  void LibereOscilloscope() override {}
  void CreeFenetresSecondaires() override {}
  void LibereFenetresSecondaires() override {}
  // The one integer answer here that is not 0.
  int LectureParametresImprimante() override { return 1; }
  void CreeFenetresImpression() override {}
  void CreeFenetresMesuresEtImage() override {}
  void ImprimanteAbsente(const QString& /*hint*/) override {}
  void FinDemarrage(bool /*renonce*/) override {}
  void MessageFenetreMesures(const QString& /*texte*/) override {}
  // Built afresh on each call, so a test that wants a changing acquisition state has to override
  // this and keep the state itself.
  TEtatAcquisitionOscillo EtatAcquisitionOscillo() const override { return {}; }
  void PosteCodeSortieOscillo(TCodeSortie /*code*/) override {}
  void QuitterEnFinDeTrame() override {}
  void CaptureEnFinDeTrame() override {}
  int VoieZSAOscillo() const override { return 0; }
  void LanceAcquisitionOscillo() override {}
  void GererMesuresOscillo() override {}
  void PrepareOptionsOscillo() override {}
  void OptionsOscillo() override {}
  bool OscilloVisible() const override { return false; }
  void MontreOscilloAvecFondu() override {}
  void CacheOscilloAvecFondu() override {}
  void AmeneOscilloDevant() override {}
  void AmeneEcranPleinEcranDevant() override {}
  void MontreFicheEcranOscillo(bool /*visible*/) override {}
  bool GBFVisible(int /*n*/) const override { return false; }
  void CacheGBFAvecFondu(int /*n*/) override {}
  void AmeneGBFDevant(int /*n*/) override {}
  // Null, as is FenetresCapture: a test whose code follows the pointer has to supply an object
  // that outlives its use.
  TFenetresMosaique* FenetresMosaique() override { return nullptr; }
  TFenetresCapture* FenetresCapture() override { return nullptr; }
  QString DossierDocuments() const override { return {}; }
  void MAJTextesFenetres() override {}
  QString TexteReglagesOscillo() const override { return {}; }
  QString TexteReglagesGBF(int /*n*/) const override { return {}; }
  void AppliqueConfigurationOscillo(const QString& /*texte*/) override {}
  void ReprepareCentraleConfiguration() override {}
  // Hands the text back unchanged, so a test that passes a configuration through here gets its own
  // text back.
  QString ConversionConfigV1V2(const QString& texte) const override { return texte; }
  bool ConfigurationOscilloLisible(const QString& /*texte*/) const override { return true; }
  // Writes nothing, so the options keep the values the caller gave them; ContextePreferences does
  // the same with its context.
  void OptionsPreferences(TOptionsPreferences& /*options*/) const override {}
  void ContextePreferences(TContextePreferences& /*contexte*/) const override {}
};

}  // namespace testing_support
