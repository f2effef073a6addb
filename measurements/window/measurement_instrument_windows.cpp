#include "measurements/window/measurement_instrument_windows.h"

TFenetresMesures::TFenetresMesures(platform::SettingsStore& reglages, QString dossierDocuments,
                                   QString cheminProgramme)
    : TFenetresOscillo(reglages),
      reglages_(reglages),
      dossierDocuments_(std::move(dossierDocuments)),
      cheminProgramme_(std::move(cheminProgramme)) {}

TFenetresMesures::~TFenetresMesures() {
  if (FenetreMesures() == lien_.get()) LieFenetreMesures(nullptr);
}

void TFenetresMesures::CreeFenetresSecondaires() {
  TFenetresOscillo::CreeFenetresSecondaires();
  if (!mesures_) {
    mesures_ = std::make_unique<TFicheOscillo_QL7_GestionMesures>(reglages_, dossierDocuments_, cheminProgramme_);
    lien_ = std::make_unique<TLienOscilloMesures>(*mesures_);
    LieFenetreMesures(lien_.get());
  }
}

void TFenetresMesures::LibereFenetresSecondaires() {
  if (FenetreMesures() == lien_.get()) LieFenetreMesures(nullptr);
  lien_.reset();
  mesures_.reset();
  TFenetresOscillo::LibereFenetresSecondaires();
}
