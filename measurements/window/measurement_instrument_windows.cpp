#include "measurements/window/measurement_instrument_windows.h"

#include <QDesktopServices>
#include <QUrl>

#include "devices/unit/acquisition_unit.h"
#include "measurements/render/printer_metrics.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_window.h"
#include "shell/control_bar.h"
#include "shell/program_state.h"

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
  TPelmorax* barrePelmorax = Programme().BarrePelmorax;
  mesures_ = std::make_unique<TFicheOscillo_QL7_GestionMesures>(
      reglages_, dossierDocuments_, cheminProgramme_, nullptr, DetecteLogicielsInstalles(),
      barrePelmorax != nullptr ? &barrePelmorax->reglagesBarre : nullptr);
  // The graph takes the scope screen's divisions.
  if (const TFicheOscillo_QL7_001* o = Oscilloscope(); o != nullptr && o->EcranO != nullptr)
    mesures_->DimensionneEcranGraphe(o->reglages.idxNbDivEcran, o->EcranO->nbDivHO, o->EcranO->nbDivSpec_h);
  // A measurement file loaded: the next memorising replaces the loaded series.
  mesures_->hotesOutils.fichierCharge = [this](int modeGeneral) {
    TFicheOscillo_QL7_001* o = Oscilloscope();
    if (o == nullptr) return;
    if (o->acquisitionX != nullptr) {
      o->acquisitionX->setAjouterLesCourbes(modeGeneral, false);
      return;
    }
    bool* ajouter[] = {&o->AjouterLesCourbesBALXY, &o->AjouterLesCourbesBALXY, &o->AjouterLesCourbesSpec_,
                       &o->AjouterLesCourbesBode, &o->AjouterLesCourbesZ};
    if (modeGeneral >= 0 && modeGeneral <= 4) *ajouter[modeGeneral] = false;
  };
  // The last sweep series deleted: the active unit's recorded points are gone with it.
  mesures_->hotesOutils.effaceNbPointsUnite = [this] {
    if (TFicheOscillo_QL7_001* o = Oscilloscope(); o != nullptr && o->QL7 != nullptr) o->QL7->nbPtsAX = 0;
  };
  lien_ = std::make_unique<TLienOscilloMesures>(*mesures_);
  LieFenetreMesures(lien_.get());
  // Without a help file the window's help button would open nothing.
  const TPelmorax* barre = Programme().BarrePelmorax;
  mesures_->ActiveAide(barre != nullptr && !barre->FichierAideCHM.isEmpty());
  // Its own instance on the programs' bus, beside the bar's.
  QString bus = dossierBus;
  if (bus.isEmpty() && barre != nullptr && barre->BroadCast1 != nullptr) bus = barre->BroadCast1->Point().Dossier();
  if (!bus.isEmpty()) mesures_->RejoindBus(bus);
}

void TFenetresMesures::ContextePreferences(TContextePreferences& contexte) const {
  TFenetresOscillo::ContextePreferences(contexte);
  contexte.officeLibreUtilise = mesures_ != nullptr && mesures_->logiciels.officeLibreUtilise == 1;
}

void TFenetresMesures::LibereFenetresSecondaires() {
  impression_.reset();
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

int TFenetresMesures::LectureParametresImprimante() {
  if (!lien_) return kImprimanteAbsente;
  lien_->LectureParametresImprimante();
  const int etat = lien_->statutImprimante();
  lien_->activeSBImprimer(etat == kImprimanteLue);
  return etat;
}

void TFenetresMesures::ImprimanteAbsente(const QString& hint) {
  if (!mesures_ || mesures_->outils == nullptr) return;
  mesures_->outils->sousModes.hintSBImprimer = hint;
  mesures_->outils->MontreEtat();
}

void TFenetresMesures::CreeFenetresMesuresEtImage() {
  if (!mesures_ || mesures_->fenetreImage != nullptr) return;
  // The floating measurements window, owned by the measurement window so that its modal showing
  // leaves it usable.
  mesures_->AttacheFenetreMesures(new TFicheOscillo_QL7_MesuresEcran(mesures_.get()));
  // Then the image-saving window, owned by the measurement window in the same way.
  mesures_->AttacheFenetreImage(new TFicheOscillo_QL7_enregistrerI(mesures_->hoteImage, mesures_.get()));
}

void TFenetresMesures::CreeFenetresImpression() {
  if (!mesures_ || impression_) return;
  impression_ = std::make_unique<TFenetresImpression>(*mesures_, FournisseurImprimante(), ParametresImprimante());
  if (const TPelmorax* barre = Programme().BarrePelmorax) impression_->FichierAideCHM = barre->FichierAideCHM;
  impression_->ouvreAide = [](const QString& fichier, int /*sujet*/) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(fichier));
  };
  impression_->sensibilitesUnite = [this](std::vector<QString>& textes, std::vector<float>& volts) {
    const TFicheOscillo_QL7_001* o = Oscilloscope();
    if (o == nullptr || o->QL7 == nullptr) return;
    textes = o->QL7->sSensibsNorm;
    volts = o->QL7->SensibsNorm;
  };
}

void TFenetresMesures::MAJTextesFenetres() {
  TFenetresOscillo::MAJTextesFenetres();
  // The measurement window and its side windows, hidden now, show the new language when opened.
  if (mesures_) {
    mesures_->MAJTextes();
    if (TFicheOscillo_QL7_MesuresEcran* m = mesures_->FenetreMesuresEcran()) m->MAJTextes();
  }
  if (impression_) impression_->MAJTextes();
}
