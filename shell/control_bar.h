#pragma once
// The control bar: the application's main window, a strip along the top of the work area with
// the unit buttons and the tool buttons. While it is created it detects and chooses the unit,
// reads the options file and its values in the settings store; it owns the one unit object
// and builds the windows of the unit's type (and builds them again on a unit change). When it
// is destroyed it saves its options and frees the unit.
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/settings_store.h"
#include "shell/bar_registry_options.h"
#include "shell/broadcast.h"
#include "shell/fenra_coordination.h"
#include "shell/instrument_windows.h"
#include "shell/options_file.h"
#include "shell/unit_detection.h"

class TCentrale;

struct TContexteBarre {
  platform::SettingsStore& reglages;
  TFabriqueCentrales& fabrique;
  TDossiersPilotes dossiers;
  TFenetresInstrument& fenetres;
  // The messaging component's bus folder (the user's when empty) and the process queries of
  // the coordination with Fenra (the system's when null).
  QString dossierBus;
  TRequetesProcessus* requetesProcessus = nullptr;
};

class TPelmorax : public QWidget {
 public:
  explicit TPelmorax(TContexteBarre contexte, QWidget* parent = nullptr);
  ~TPelmorax() override;

  // The folder and the file of the active unit type's configurations.
  void determineDDA();
  // The help file beside the program, when it is there.
  void setFichierAide();
  // Makes the chosen unit the program's unit object.
  void initialiseCentrale();
  // Registry values and the options file.
  void sauvegardeOptions();
  // The windows of the active unit type, and their freeing.
  void prepareFichesPourCentrales();
  void LibFichesPourCentrales();
  // At the end of the program: the unit's windows in the reverse order of their creation.
  void LibereFichesFinProgramme();
  // Start-up texts: applied to the windows, replaced by the type's default when they fail.
  void AppliqueTexteDemarrageOscillo();
  void AppliqueTexteDemarrageGBF(int n);
  // Buttons: with `actifs` the unit buttons, the scope's show and hide buttons and the tools
  // (the generator and mosaic buttons outside the Bode and impedance modes), with `PEActif` the
  // full-screen button (while a scope window exists), with `quitterActif` the quit button.
  void ActiveBoutons(bool actifs, bool PEActif, bool quitterActif);
  // The caption panel: the program's title and version, then "CONTROL PANEL" and the active
  // unit's name (without the name when the choice was abandoned or no unit is installed).
  void MAJCaptionPanneauControle();
  void MAJTextes();
  // The bar as wide as its caption and its buttons need, so that it covers no more of the
  // scope window than the top of its title strip; with `initial` it goes to the top-left
  // corner of the work area, else it stays where it is.
  void DimensionnementGeneral(bool initial);
  static constexpr int kHauteurBarre = 72;
  // The unit change: a unit button's click, the one-shot timer and the change itself.
  void ChangementCentraleClick(QToolButton* sender);
  void TimerChangementCentraleTimer();
  bool gestionChoixCentrale(int TypeNouvelleCentrale);
  // The unit button of a type; nullptr when it has none.
  QToolButton* BoutonCentrale(int typeCentrale) const;
  // The bar joins the programs' bus, and asks a Fenra already running with the active unit's
  // driver to release the unit (called by the start-up before initialiseCentrale).
  void GestionFENRAauDemarrage();
  // Right after the message loop: Fenra may take back the QL7 unit it had.
  void FinBoucleMessages();

  // The messaging component ("Pelmorax") and the coordination with Fenra over it.
  std::unique_ptr<TBroadCast> BroadCast1;
  std::unique_ptr<TCoordinationFenra> fenra;

  TCentrale* QL7 = nullptr;  // the one unit object
  TDetectionCentrales detection;
  TOptionsControlees options;
  TOptionsRegistreBarre registre;
  int& typeCentraleActive;
  bool& renonce;
  bool configurationEnCours = true;
  bool accesAdminPm = false;
  bool modeMosaique = false;
  int MPTypeNouvelleCentrale = 0;
  QString DDA;
  QString NomfichierDDA_;
  bool dossierDDAExisteX = false;
  QString FichierAideCHM;
  int nbSBCentrales = 0;
  std::vector<QToolButton*> SBCentrales;
  QLabel* PanneauControle1;
  QWidget* PanneauOutils;
  QToolButton* SBpleinEcran = nullptr;  // the scope screen over the whole screen (down)
  QToolButton* SBVoirOscillo = nullptr;    // the scope window in front (down while shown)
  QToolButton* SBCacherOscillo = nullptr;  // the scope window hidden
  QToolButton* SBTMosaique = nullptr;      // the windows tiled (down in mosaic mode)
  QToolButton* SBVoirGBF1 = nullptr;  // bring up generator window 1, 2
  QToolButton* SBVoirGBF2 = nullptr;
  QToolButton* SBTAide;
  QToolButton* SBTInfo;
  QToolButton* SBTQuitter;
  QTimer TimerChangementCentrale;
  bool fenetreGBF1 = false;
  bool fenetreGBF2 = false;
  bool fenetreOscillo = false;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreeBoutonsCentrales();
  void Dispose();
  TContexteBarre contexte_;
  TRequetesProcessus requetesSysteme_;
};
