#include "measurements/window/measurement_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "measurements/window/window_options.h"
#include "measurements/window/window_placement.h"

namespace {
const QString kCleOptionsMesures = QStringLiteral("Software\\Pelmorax");
const QString kUtilisations = QStringLiteral("Nombre d'utilisations");
const QString kOptionRegressi = QStringLiteral("Option transfert vers Regressi");
const QString kOptionExcel = QStringLiteral("Option transfert vers Excel");
const QString kOptionOOo = QStringLiteral("Option transfert vers OOo");
}  // namespace

TFicheOscillo_QL7_GestionMesures::TFicheOscillo_QL7_GestionMesures(platform::SettingsStore& reglages,
                                                                   const QString& dossierDocuments,
                                                                   const QString& cheminProgramme, QWidget* parent)
    : QWidget(parent), fichiersTemporaires(dossierDocuments), reglages_(reglages) {
  setObjectName(QStringLiteral("FicheOscillo_QL7_GestionMesures"));
  redim.initialisationGM = true;
  // Options of the program's key, which is not created here; the values are kept as read.
  if (reglages_.openKey(kCleOptionsMesures, false)) {
    nbUtilisations = reglages_.readInteger(kUtilisations).value_or(0);
    optionTransfertREGRESSI = reglages_.readInteger(kOptionRegressi).value_or(0);
    optionTransfertEXCEL = reglages_.readInteger(kOptionExcel).value_or(0);
    optionTransfertOOoX = reglages_.readInteger(kOptionOOo).value_or(0);
    reglages_.closeKey();
  }
  EnregistreDansRegressi(reglages_, cheminProgramme);
  fichiersTemporaires.LitListe();
  ++nbUtilisations;
  DM2.VoieAbsDo = -1;
  DM2.dernVDMAJ = -1;
  DM2.dernVMMAJ = -1;
  DM2.trame = 0;

  setMinimumSize(800, 600);
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    const TPlacementFenetreMesures p = PlacementFenetreMesures(ecran->geometry().size(), ecran->availableGeometry());
    setGeometry(p.fenetre);
    codimH = p.codimH;
    codimV = p.codimV;
  }
  zone.redimensionnementEcran(size());
  redim.initialisationGM = false;
}

TFicheOscillo_QL7_GestionMesures::~TFicheOscillo_QL7_GestionMesures() {
  if (reglages_.openKey(kCleOptionsMesures, true)) {
    reglages_.writeInteger(kUtilisations, nbUtilisations);
    reglages_.writeInteger(kOptionRegressi, optionTransfertREGRESSI);
    reglages_.writeInteger(kOptionExcel, optionTransfertEXCEL);
    reglages_.writeInteger(kOptionOOo, optionTransfertOOoX);
    reglages_.closeKey();
  }
  fichiersTemporaires.Nettoie();
}

void TFicheOscillo_QL7_GestionMesures::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  codimH = static_cast<float>(width()) / kLargeurBaseMesures;
  codimV = static_cast<float>(height()) / kHauteurBaseMesures;
  redim.FormResize();
}

void TFicheOscillo_QL7_GestionMesures::Redisposition(int modeExpGeneral) {
  zone.modeExpGeneral = modeExpGeneral;
  zone.redimensionnementEcran(size());
}
