#pragma once
// The measurement window TFicheOscillo_QL7_GestionMesures: created hidden at start-up, it keeps
// the stored record DM2 and its graph screen, and is freed at shutdown after writing its
// options. Its state lives in the plain models it holds (graph area, deferred resize, temporary
// files); the widget only delegates to them.
#include <QWidget>
#include <memory>

#include "measurements/graph/graph_area.h"
#include "measurements/window/deferred_resize.h"
#include "measurements/window/temporary_files.h"
#include "platform/settings_store.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

class TFicheOscillo_QL7_GestionMesures : public QWidget, private THoteZoneGraphe, private THoteRedimensionnement {
 public:
  // Reads the options from `reglages` and registers the program with Regressi; `dossierDocuments`
  // holds the list of temporary files.
  TFicheOscillo_QL7_GestionMesures(platform::SettingsStore& reglages, const QString& dossierDocuments,
                                   const QString& cheminProgramme, QWidget* parent = nullptr);
  // Writes the options and deletes the temporary files that are unchanged.
  ~TFicheOscillo_QL7_GestionMesures() override;

  TDonnees DM2;
  TEcranOscillo ecranOExp;
  TZoneGraphe zone{ecranOExp, DM2, *this};
  TRedimensionnementDiffere redim{*this};
  TFichiersTemporairesRegressi fichiersTemporaires;

  float codimH = 1, codimV = 1;
  int nbUtilisations = 0;
  int optionTransfertREGRESSI = 0, optionTransfertEXCEL = 0, optionTransfertOOoX = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Redisposition(int modeExpGeneral) override;
  void Dessine() override {}

  platform::SettingsStore& reglages_;
};
