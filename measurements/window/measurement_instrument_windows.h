#pragma once
// The instrument windows with the measurement window: the scope's windows, then the measurement
// window created hidden among the windows that follow the control bar, and freed before them.
// The scope reaches it through its link (FenetreMesures()) while it exists.
#include <QString>
#include <memory>

#include "measurements/window/measurement_window.h"
#include "measurements/window/print_windows.h"
#include "measurements/window/scope_link.h"
#include "scope/window/scope_instrument_windows.h"

class TFenetresMesures : public TFenetresOscillo {
 public:
  TFenetresMesures(platform::SettingsStore& reglages, QString dossierDocuments, QString cheminProgramme);
  ~TFenetresMesures() override;

  void CreeFenetresSecondaires() override;
  void LibereFenetresSecondaires() override;
  void MessageFenetreMesures(const QString& texte) override;
  // The printer's metrics read for the start-up; the status reaches the window's print button.
  int LectureParametresImprimante() override;
  void ImprimanteAbsente(const QString& hint) override;
  // A printer was read: the print-options window, then the printing-progress window.
  void CreeFenetresImpression() override;
  // The floating measurements window, then the image-saving window, both owned by the
  // measurement window.
  void CreeFenetresMesuresEtImage() override;
  void MAJTextesFenetres() override;
  QString DossierDocuments() const override { return dossierDocuments_; }
  // The preferences name the office suite that the window found (LibreOffice alone: its name).
  void ContextePreferences(TContextePreferences& contexte) const override;

  TFicheOscillo_QL7_GestionMesures* Mesures() const { return mesures_.get(); }
  // The programs' bus that the measurement window's own instance joins: the control bar's when
  // empty (and none without a bar).
  QString dossierBus;
  // The print windows; nullptr unless a printer was read at start-up.
  TFenetresImpression* Impression() const { return impression_.get(); }

 private:
  platform::SettingsStore& reglages_;
  QString dossierDocuments_, cheminProgramme_;
  std::unique_ptr<TFicheOscillo_QL7_GestionMesures> mesures_;
  std::unique_ptr<TLienOscilloMesures> lien_;
  std::unique_ptr<TFenetresImpression> impression_;  // linked for the scope while the window exists
};
