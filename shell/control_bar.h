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
#include <functional>
#include <memory>
#include <vector>

#include "platform/settings_store.h"
#include "shell/bar_look.h"
#include "shell/bar_registry_options.h"
#include "shell/bar_settings.h"
#include "shell/broadcast.h"
#include "shell/fenra_coordination.h"
#include "shell/mosaic_layout.h"
#include "shell/instrument_windows.h"
#include "shell/options_file.h"
#include "shell/screen_capture.h"
#include "shell/stay_on_top.h"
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
  // The mosaic's end when a scope window is built for a unit (the unit's windows come as they
  // were, not tiled): its button up, its hint the one that offers the tiling.
  void MosaiqueTerminee();
  // Lays the bar out: the caption panel, the scope's and the generators' visibility panels and
  // the tools; with `initial` it goes to the top-left corner of the work area, else it stays
  // where it is.
  void DimensionnementGeneral(bool initial);
  // The look: colour set idx (0 .. 12; others leave it), applied to the bar and its buttons.
  void prepareJeuCl(int idx1);
  void RePrepareCouleurs();
  void dessineTousSB();

  // ---- Commands.
  // The tool buttons' click handler.
  void SBTGererMesuresXClick(QToolButton* sender);
  // The visibility buttons' click handler.
  void SBVoirOscilloClick(QToolButton* sender);
  // A code of the bar that the scope's acquisition loop serves once it has left.
  void ServirCodeBarre(TCodeSortie code);
  // The mosaic on or off, and the windows tiled again with the given visibilities.
  void Mosaique();
  void MAJMosaique(bool OscVisible, bool GBF1Visible, bool GBF2Visible);
  // The quit confirmation: true on "Oui".
  bool ConfirmeQuitter();
  // Closes the bar, which ends the program.
  void eteindre();
  // The language of IdxLangue and CodeLangue (set by the options before): the texts of every
  // window; a missing language file changes nothing.
  void SwitchLanguage(int idxLangue);
  // Help on a topic when the help file is there.
  void Aide(int sujet);
  // The screen capture: the dialogs window's capture page shown modally, then on its OK the
  // capture of the window and to the destination chosen there.
  void gestionCaptureEcran();
  void captureEcran1(int appareil, int destination);
  // The unit's shared memory with Torva for the scope's general mode and impedance output.
  void PartageRAMTorva();
  // The unit change: a unit button's click, the one-shot timer and the change itself.
  void ChangementCentraleClick(QToolButton* sender);
  void TimerChangementCentraleTimer();
  bool gestionChoixCentrale(int TypeNouvelleCentrale);
  // The generator windows whose show button is down (an output that the start-up settings
  // switched on) shown and brought to the front: at the end of the start-up and of a unit change.
  void MontreGBFEnfonces();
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
  // The screen capture (its picture bmCapFiche and the image editor's file nfpaint).
  std::unique_ptr<TCaptureEcran> captureEcran = std::make_unique<TCaptureEcran>();

  TCentrale* QL7 = nullptr;  // the one unit object
  TDetectionCentrales detection;
  // The settings that the other windows read where the bar keeps them (bar_settings.h).
  TReglagesBarre reglagesBarre;
  TOptionsControlees& options = reglagesBarre.options;
  TOptionsRegistreBarre& registre = reglagesBarre.registre;
  bool& modeMosaique = reglagesBarre.mosaique.modeMosaique;
  int& typeCentraleActive;
  bool& renonce;
  bool configurationEnCours = true;
  bool accesAdminPm = false;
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
  QToolButton* SBCacherGBF1 = nullptr;  // hide generator window 1, 2
  QToolButton* SBCacherGBF2 = nullptr;
  QToolButton* SBTNouveau;        // back to the start-up settings
  QToolButton* SBTGererMesuresX;  // the measurement window
  QToolButton* SBTOptions;
  QToolButton* SBTConfig;
  QToolButton* SBTCaptureEcran;
  QLabel* ITitreBarre;
  QWidget* PVisibiliteOscilloscope;
  QWidget* PVisibiliteGBF1;
  QWidget* PVisibiliteGBF2;
  QLabel* LVoirOscillo;
  QLabel* LVoirGBF1;
  QLabel* LVoirGBF2;
  QTimer TimerChangementCentrale;
  QTimer Timer1;  // keeps the bar above the other windows (RestaureDessus every second)
  // Brings the bar above the other windows again, unless another program is in front; setting
  // its window flags again would hide the window and create it anew.
  void RestaureDessus();
  // The application activated: the stay-on-top windows on top again and the bar to the front
  // (unless a dialog of the program is open).
  // Deactivated (another program in front): the stay-on-top windows go below the other
  // programs' windows, above the program's own ones.
  void ApplicationActivee();
  void ApplicationDesactivee();
  TFenetresDessus fenetresDessus;
  // The program's modal dialogs in front of the stay-on-top windows (filters the application's
  // events from the bar's creation on).
  TDialoguesDevant dialoguesDevant{fenetresDessus};
  bool fenetreGBF1 = false;
  bool fenetreGBF2 = false;
  bool fenetreOscillo = false;

  TJeuCouleursBarre JeuClBarre;
  int idxJeuClBarre = 0;
  platform::TColor clFd2 = 0, clBoutonDown = 0, clBoutonDesactive = 0;
  // Dragging the bar: 1 while the left button is held; where the mouse and the bar were.
  int modeSourisBarre = 0;
  int x0SourisBarre = 0, y0SourisBarre = 0, left0Barre = 0, top0Barre = 0;
  // Help: opens the help file on a topic (tests record the topics).
  std::function<void(const QString& fichier, int sujet)> ouvreAide;
  // Loads a language file (by its code) into the catalogue: 1 when it is missing, else 0.
  std::function<int(const QString& code)> chargeFichierLangue;
  // The scope's full-screen button font height follows the scope's vertical scale.
  void AppliqueEchelleVerticale(double V);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void CreeBoutonsCentrales();
  void Dispose();
  void ServirOutil(QToolButton* b);
  void OutilAuRepos(TCodeSortie code);
  // The configurations panel shown; its result (1 a configuration applied).
  int OuvreConfigurations();
  void Quitter();
  void BasculeInfo();
  void Retuile(bool oscVisible);
  void MontreGBFCommande(int n);
  void CacheGBFCommande(int n);
  TMosaique* MosaiqueFenetres();
  bool Acquiert() const;
  TContexteBarre contexte_;
  TRequetesProcessus requetesSysteme_;
  std::unique_ptr<TMosaique> mosaique_;
  QFont policePleinEcran_;
};
