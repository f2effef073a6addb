#pragma once
// The measurement window TFicheOscillo_QL7_GestionMesures: created hidden at start-up, it keeps
// the stored record DM2 and its graph screen, is shown modally each time the scope opens it,
// and is freed at shutdown after writing its options. Its state lives in the plain models it
// holds (graph area, graph drawing, deferred resize, temporary files); the widgets only delegate
// to them. The scope opens it through its link (scope_link.h).
#include <QWidget>
#include <memory>

#include "measurements/files/data_processing_transfer.h"
#include "measurements/graph/graph_area.h"
#include "measurements/graph/graph_drawing.h"
#include "measurements/graph/graph_pointer.h"
#include "measurements/graph/measurement_cursors.h"
#include "measurements/render/drawing_presets.h"
#include "measurements/render/page_drawing.h"
#include "measurements/render/page_layout.h"
#include "measurements/render/page_previews.h"
#include "measurements/render/page_titles.h"
#include "measurements/render/printer_metrics.h"
#include "measurements/window/deferred_resize.h"
#include "measurements/window/image_preview_hosts.h"
#include "measurements/window/image_saving_window.h"
#include "measurements/window/installed_programs.h"
#include "measurements/window/measurement_cursor_hosts.h"
#include "measurements/window/measurement_window_widgets.h"
#include "measurements/window/measures_window.h"
#include "measurements/window/preview_pointer_host.h"
#include "measurements/window/office_transfer_host.h"
#include "measurements/window/temporary_files.h"
#include "measurements/window/window_tool_hosts.h"
#include "measurements/window/window_tools.h"
#include "platform/canvas/colour.h"
#include "platform/settings_store.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/acquisition/measurement_window_link.h"
#include "scope/screen/scope_screen.h"
#include "shell/bar_settings.h"
#include "shell/broadcast.h"

// Colours of the window: its background and that of the graph panel, and of the bar panels
// (palette-relative in the form, drawn as the plain colour).
inline constexpr platform::TColor kCouleurFenetreMesures = 0x00FFEEDD;
inline constexpr platform::TColor kCouleurPanneauxBarres = 0x00E8E6E0;

class TSeriesFenetre;
class TFenetresImpression;
class TFicheOscillo_QL7_ImprimerX;

class TFicheOscillo_QL7_GestionMesures : public QWidget, private THoteZoneGraphe, private THoteRedimensionnement {
 public:
  // Reads the options from `reglages` and registers the program with Regressi; `dossierDocuments`
  // holds the list of temporary files. `logiciels`: the programs found for the transfers.
  // `barre`: the control bar's settings, which the window reads and writes where the bar keeps
  // them (the window's own without a bar).
  TFicheOscillo_QL7_GestionMesures(platform::SettingsStore& reglages, const QString& dossierDocuments,
                                   const QString& cheminProgramme, QWidget* parent = nullptr,
                                   TLogicielsInstalles logiciels = {}, TReglagesBarre* barre = nullptr);
  // Writes the options and deletes the temporary files that are unchanged.
  ~TFicheOscillo_QL7_GestionMesures() override;

  // Places the tool bar at the left of the strip of buttons; its controls get their texts.
  void PlaceBarreOutils(QWidget* barre);
  // Captions and hints from the text catalogue (also after a language switch).
  void MAJTextes();
  // The help button of the tool bar: on only where a help file is there to open.
  void ActiveAide(bool aideDisponible);
  // The window's own instance of the programs' messaging component joins the bus of that folder,
  // under the executable's name: the programs of the desktop list it beside the control bar's.
  // It sends nothing (the curve transfers go through the bar's instance).
  void RejoindBus(const QString& dossierBus);
  std::unique_ptr<TBroadCast> BroadCast1;

  // The graph screen takes the scope screen's division counts (index of the vertical count,
  // horizontal divisions of sweep/XY and of spectra).
  void DimensionneEcranGraphe(int idxNbDivEcran, int nbDivHO, int nbDivSpec_h);
  // The result of the last closing: 1 while series remain, 20 when none.
  int ModalResult = 0;

  // Draws the graph image for the current sub-mode.
  void Dessine() override;
  // The sub-mode (0 table, 1 measures, 2 image, 3 print), switched by the tool bar.
  int modeExpGeneral() const { return outils != nullptr ? outils->sousModes.modeExpGeneral : zone.modeExpGeneral; }
  // The graph laid out again for the sub-mode and the graph panel's size.
  void Redispose();
  // The controls of the zoom strip and the bars from the graph area's model.
  void MAJControlesZoom();
  // The panel of the stored general mode after the tool bar, the information panel after it.
  void placePanneauInfo() override;

  TDonnees DM2;
  TEcranOscillo ecranOExp;
  // The screens of the saved image and of the print preview, which take the graph screen's
  // divisions and ranges.
  TEcranOscillo ecranEnrI, ecranImpAp;
  // The fields the scope's memorising and opening write, and the frequency ranges of the Bode
  // and impedance views.
  TEtatFenetreMesures etat;
  // The drawing presets of the graph, the image and the printed page, and the image's palette.
  TPresetsDessin presets{DM2, ecranOExp, ParametresImprimante().impBITSPIXEL};
  // The page of the saved image and of the printed page: its layout, drawing, title strip and
  // previews in the graph image.
  TMiseEnPage page;
  TDessinPage dessinPage{DM2, presets};
  TBandesTitre bandesTitre;
  THoteImageFenetre hoteImage{*this};
  TApercusPage apercus{hoteImage, page};
  // The image-saving window of the image sub-mode, created at start-up.
  void AttacheFenetreImage(TFicheOscillo_QL7_enregistrerI* fenetre);
  TFicheOscillo_QL7_enregistrerI* fenetreImage = nullptr;
  // The print windows, present while a printer was read (they attach themselves).
  TFenetresImpression* Impression() const { return impression_; }
  TFicheOscillo_QL7_ImprimerX* ImprimerX() const;
  void AttacheImpression(TFenetresImpression* impression) { impression_ = impression; }
  TZoneGraphe zone{ecranOExp, DM2, *this};
  TDessinGraphe dessin{ecranOExp, DM2, zone};
  TRedimensionnementDiffere redim{*this};
  TFichiersTemporairesRegressi fichiersTemporaires;
  TControlesFenetreMesures c{this};
  TLogicielsInstalles logiciels;
  THotesOutilsFenetre hotesOutils{*this};
  std::unique_ptr<TOutilsMesures> outils;  // the tool bar with its sub-modes, modes and commands
  TSeriesFenetre* series = nullptr;  // the series table, its lists, diagram settings and legends (owned by SGExp)
  TCurseursMesure curseurs{ecranOExp, DM2, zone, dessin};
  TCurseursFenetre hotesCurseurs{*this};
  TPointeurGraphe pointeur{ecranOExp, DM2, zone, curseurs, hotesCurseurs, &apercu};
  // The pointer on the previews of the saved image and of the printed page.
  THoteApercuFenetre hoteApercu{*this};
  TPointeurApercu apercu{pointeur, DM2, ecranEnrI, ecranImpAp, page, hoteApercu};
  // The floating measurements window of the measures sub-mode, created at start-up.
  // The side window of the current sub-mode (the floating measurements, image-saving or
  // print-options window) brought to the front and repainted; nothing in the table sub-mode.
  void fenetreSousModeAuPremierPlan();
  // The windows that stay on top (the control bar) above the others again.
  // The windows that stay on top lowered (while a dialog or message shows), and raised again.
  void normaliseFenetresDessus();
  void restaureFenetresDessus();
  // The label of the XY abscissa on the floating measurements window written again (after a
  // rename of a series).
  void prepareIntituleUx();

  void AttacheFenetreMesures(TFicheOscillo_QL7_MesuresEcran* fenetre);
  TFicheOscillo_QL7_MesuresEcran* FenetreMesuresEcran() const { return hotesCurseurs.fenetre; }

  // The cursors updated (in the Bode and impedance modes of the measures sub-mode, also shown).
  void MAJCurseursExp(int option) override;
  void prepareIncertitudesX() override;
  void afficheMesures() override;

  float codimH = 1, codimV = 1;
  int larBtn = 26, espaBtn = 3;
  bool bloqueRedim = false;
  platform::TColor clFd1 = 0;
  int nbUtilisations = 0;
  int optionTransfertREGRESSI = 0, optionTransfertEXCEL = 0, optionTransfertOOoX = 0;
  // The control bar's settings: the Regressi program of its options and its multi-spectrum
  // option (the spectrum mode button's help topic).
  TReglagesBarre barrePropre;
  TReglagesBarre* const barreReglages;
  // The transfers to Regressi: their state, and the paths of its executable (the bar's, kept in
  // the settings store when the user controls the options, empty while it holds the failure
  // marker).
  TEtatTransfertRegressi etatRegressi;
  TCheminsRegressi cheminsRegressi{barreReglages->options.cheminREGRESSI, {}, {}};
  platform::SettingsStore& reglages() { return reglages_; }
  THoteTransfertTableurFenetre hoteTableur{*this};
  TTransfertsTableur transfertsTableur;  // the workbook and sheet transfers, into the Documents folder

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // However the window closes (its close box, the tool bar's button, the last series deleted),
  // the side window of its sub-mode goes with it through its own hide handler: the window
  // opens again on its table.
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  // A press on the window's free area, or on its tool bar's, and the focus taken by the abscissa
  // list bring the side window of the sub-mode to the front; the activation keeps the windows
  // that stay on top above it.
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The pointer's events on the graph image.
  bool SourisGraphe(QEvent* evenement);
  // The help topic of a right click on one of the window's own controls, 0 when it has none.
  int SujetAideControle(const QObject* controle) const;
  void Redisposition(int modeExpGeneral) override;
  void MAJExtremitesGradBode() override;
  void PrepareOutils() override;
  void AffichePanneaux(const TPanneauxMesures& panneaux) override;
  // The graph area and the deferred resize follow the tool bar's sub-mode.
  void SuitSousMode();
  // The strip of buttons, the panel below it and the graph panel for the window's size.
  void DisposeFenetre();
  // Bars and image inside the graph panel, for its current size.
  void DisposePEcran(bool efface);
  void PEcranResize();
  void PanelSBHResize();
  void FormMouseWheel(QWheelEvent* evenement);
  void Couleurs();
  void ConnecteControles();
  void FiltreMolette(QWidget* racine);
  void ControlBar1MouseDown();

  platform::SettingsStore& reglages_;
  TFenetresImpression* impression_ = nullptr;
  QSize tailleEcranDisposee_;  // the graph panel's size at the last re-layout
};
