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
  if (mesures_) return;
  mesures_ = std::make_unique<TFicheOscillo_QL7_GestionMesures>(reglages_, dossierDocuments_, cheminProgramme_, nullptr,
                                                                DetecteLogicielsInstalles());
  // The graph takes the scope screen's divisions.
  if (const TFicheOscillo_QL7_001* o = Oscilloscope(); o != nullptr && o->EcranO != nullptr)
    mesures_->DimensionneEcranGraphe(o->reglages.idxNbDivEcran, o->EcranO->nbDivHO, o->EcranO->nbDivSpec_h);
  lien_ = std::make_unique<TLienOscilloMesures>(*mesures_);
  LieFenetreMesures(lien_.get());
}

void TFenetresMesures::LibereFenetresSecondaires() {
  if (FenetreMesures() == lien_.get()) LieFenetreMesures(nullptr);
  lien_.reset();
  mesures_.reset();
  TFenetresOscillo::LibereFenetresSecondaires();
}

void TFenetresMesures::MessageFenetreMesures(const QString& texte) {
  if (!mesures_) return;
  mesures_->c.EditMessageA->setText(texte);
  mesures_->c.EditMessageA->repaint();
}
