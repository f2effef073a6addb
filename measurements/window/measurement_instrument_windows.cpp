#include "measurements/window/measurement_instrument_windows.h"

TFenetresMesures::TFenetresMesures(platform::SettingsStore& reglages, QString dossierDocuments,
                                   QString cheminProgramme)
    : TFenetresOscillo(reglages),
      reglages_(reglages),
      dossierDocuments_(std::move(dossierDocuments)),
      cheminProgramme_(std::move(cheminProgramme)) {}

TFenetresMesures::~TFenetresMesures() = default;

void TFenetresMesures::CreeFenetresSecondaires() {
  TFenetresOscillo::CreeFenetresSecondaires();
  if (!mesures_)
    mesures_ = std::make_unique<TFicheOscillo_QL7_GestionMesures>(reglages_, dossierDocuments_, cheminProgramme_);
}

void TFenetresMesures::LibereFenetresSecondaires() {
  mesures_.reset();
  TFenetresOscillo::LibereFenetresSecondaires();
}
