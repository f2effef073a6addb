#pragma once
// The generator window TFicheGBF_QL7: the front panel of one generator output of the active
// unit, a borderless window moved by dragging its background. Each window knows its output by
// numGBF (1 or 2) and edits the output's waveform descriptions in the unit object.
//
// The window lays out its controls from design lengths times one scale (60 to 100 %, see
// generator_layout.cpp), paints its own button faces and track bars in one of thirteen colour
// sets and the control bar's style (generator_look.cpp) and takes every text from the
// catalogue (generator_texts.cpp).
//
// The scope window reaches the window through TFenetreGBFOscillo (its side in
// generator_window_link.cpp), the window reaches the scope through THoteGBF; the program
// creates the windows with TFabriqueGBF (generator_window_factory.h).
#include <QImage>
#include <QRect>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "foundation/generator_colour_sets.h"
#include "foundation/settings_history.h"
#include "generator/generator_settings_store.h"
#include "generator/generator_settings_text.h"
#include "platform/canvas/colour.h"
#include "platform/canvas/font.h"
#include "shell/mosaic_layout.h"
#include "shell/options_file.h"
#include "scope/controls/front_panel_widgets.h"
#include "scope/window/generator_host.h"
#include "scope/window/generator_window_link.h"

class QScrollArea;
class QSpinBox;
class TCentrale;
class TMinuterieSeam;
class TTXqOpenGL1;
class TVueBoutons3D;

namespace platform {
class SettingsStore;
class TCanvas;
}

// What a generator window needs of the control bar and the scope window.
struct TLienFenetreGBF {
  platform::SettingsStore* reglages = nullptr;  // nothing read or written without a store
  bool versionsIdentiques = true;
  // The bar's options file, read where the bar keeps it: whether every user controls the options
  // (the outputs' start-up texts then kept in the settings store). None: the options are not.
  const TOptionsControlees* optionsBarre = nullptr;
  int typeCentraleActive = 4;
  // The bar's start-up texts of the outputs; the window's own copies when not given.
  QString* sRGBF1_DEM = nullptr;
  QString* sRGBF2_DEM = nullptr;
  // The bar's mosaic: whether the windows are tiled, and each window's size from before the
  // tiling (none: never tiled).
  const TEtatMosaique* mosaique = nullptr;
  // Screen, work area and the bar's place.
  int larScr = 1920;
  QRect RectWorkArea{0, 0, 1920, 1080};
  int topBarre = 0, hauteurBarre = 60;
  bool optionSaisieManuelle = false;
  QString FichierAideCHM;  // empty: no help
  std::function<void(const QString& fichier, int sujet)> ouvreAide;
  int style = 1;             // the bar's look of the self-drawn controls, 0 .. 3
  int nbReglagesGBFMax = 20; // the scope window's history length for the generators
  // The icons' screen background and curve colour while the window has no scope (with one, the
  // scope's colours of the moment).
  platform::TColor clEcranO = 0x00000000;
  platform::TColor clCourbe0 = 0x0000FFFF;
  QString titreProgramme;
  // Keeps the bar above the instrument windows.
  std::function<void()> restaureFenetresDessus;
  // The 3-D face renderer of style 3 (the scope window's), and its view manager.
  TVueBoutons3D* vue3D = nullptr;
  std::unique_ptr<TTXqOpenGL1>* glBoutons = nullptr;
  // The scope window and its loop (none: requests are dropped).
  THoteGBF* hote = nullptr;
};

// One of the window's 20 self-painted track bars.
struct TTrackBarGBF {
  TTrackBarWidget* tb = nullptr;
  QImage bmCurs;  // the thumb's two cells (enabled, disabled)
  bool horizontal = false;
};

class TFicheGBF_QL7;

// The tabs of the periodic panel, painted by the window: the active tab in the pressed-button
// colour and bold, the others in the base colour; captions in the labels' colour on a dark tab,
// black on a light one. A caption wider than its tab is broken between words onto a second
// line: the bar is two lines tall.
class TOngletsGBF : public QTabBar {
 public:
  explicit TOngletsGBF(TFicheGBF_QL7& fiche);

 protected:
  QSize tabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  TFicheGBF_QL7& fiche_;
};

class TPageControlGBF : public QTabWidget {
 public:
  TPageControlGBF(TFicheGBF_QL7& fiche, QWidget* parent);
};

class TFicheGBF_QL7 : public QWidget, public TFenetreGBFOscillo {
  Q_OBJECT

 public:
  // Creates the window of output `numero` for the unit (the creator counts the windows it
  // creates for a unit: the first is output 1, the second output 2).
  TFicheGBF_QL7(TCentrale* unite, int numero, TLienFenetreGBF lien, QWidget* parent = nullptr);
  ~TFicheGBF_QL7() override;

  // ---- identity and settings
  TCentrale* QL7 = nullptr;
  TLienFenetreGBF lien;
  int numGBF = 1;
  TReglagesFenetreGBF reglagesFenetre;  // colour set and size, as stored
  int& idxJeuClGBF = reglagesFenetre.idxJeuClGBF;
  int& optionTailleGBF = reglagesFenetre.optionTailleGBF;
  float codimH = 0.8f, codimV = 0.8f;
  int rlfB3 = 2, rlfB4 = 3, wiLed = 11;
  int AGbfLeft = 0, AGbfTop = 0;
  bool AVisible = false;
  bool bloqueReglages = true, bloqueChangeNbH = false, BloqueMR = false;
  bool bloqueChangeEdit = false;  // the edits' own change filter is off while a routine writes
  int epsTB = 1;
  // The settings history: entry 0 the newest, idxReglagesCourantsGBF the one shown (-1 before
  // the first push).
  THistoriqueReglages<TReglagesGBF> historique{lien.nbReglagesGBFMax};
  std::vector<TReglagesGBF>& reglagesGBF = historique.reglagesO;
  int& nbReglagesMemorisesGBF = historique.nbReglagesMemorisesO;
  int& idxReglagesCourantsGBF = historique.idxReglagesCourantsO;
  bool MarcheGBFBis = false;  // the other output ran when this one took it over
  // The window of the other output (a unit with two outputs), set by the creator.
  TFicheGBF_QL7* autreFiche = nullptr;
  bool premiereMiseEnMarche = true;
  std::vector<QString> sMultFreq, sMultFreqMin, sMultFreqMax;
  std::vector<QString> sMultFreqSalves, sMultFreqSalvesMin, sMultFreqSalvesMax;
  int modeSouris = 0, x0Souris = 0, y0Souris = 0, top0 = 0, left0 = 0;
  QString titreGBF1, titreGBF2_;
  int AlphaBlendValue = 255;
  bool AlphaBlend = false;
  int sensFondu = 0;  // this window's fade: 1 in, -1 out, 0 none

  // ---- colours (generator_look.cpp)
  TJeuCouleursGBF JeuClGBF{};
  platform::TColor clFd2X = 0, clFdBtn = 0, clBoutonDown = 0, clBoutonDesactive = 0, clRG = 0;
  platform::TColor Color = 0;  // the form's background

  // ---- controls
  TLabelPm* PanelTitreGBF = nullptr;
  TPanelPm* PanelModeEmission = nullptr;
  TLabelPm* LMode_GENERAL = nullptr;
  TPanelPm* PanelMA = nullptr;
  TSpeedButtonWidget* SBtMarcheArret = nullptr;
  TSpeedButtonWidget* SBReglagePrecedentGBF = nullptr;
  TSpeedButtonWidget* SBReglageSuivantGBF = nullptr;
  QScrollArea* PSCFonctionGBF = nullptr;
  TPanelPm* PanelBoutonsFc = nullptr;
  TSpeedButtonWidget *SBUContinue = nullptr, *SBUPer = nullptr, *SBSalves = nullptr,
                     *SBModAmp = nullptr, *SBModFreq = nullptr, *SBImpulsions = nullptr;

  // DC
  TPanelPm* PanelUContinue = nullptr;
  TLabelPm *LTitreUContinue = nullptr, *LValUcont = nullptr, *LGammeUContinue = nullptr;
  TEditPm* EditUContinue = nullptr;
  std::array<TSpeedButtonWidget*, 3> SBMultUContinue{};
  TTrackBarWidget* TBUContinue = nullptr;

  // Periodic
  TPanelPm* PanelPeriodiqueX = nullptr;
  TLabelPm *LTitreUper = nullptr, *LSignal = nullptr;
  TSpeedButtonWidget *SBSignalSinus = nullptr, *SBSignalDents = nullptr,
                     *SBSignalCreneaux = nullptr, *SBSIGNALCompose = nullptr,
                     *SBModSurGBFBis = nullptr;
  QTabWidget* PCUper = nullptr;
  QWidget *TSAmpl = nullptr, *TSCC = nullptr, *TSFormes = nullptr;
  TPanelPm* PanelFrequenceAmplitude = nullptr;
  TLabelPm *LFrequence = nullptr, *LGamme = nullptr, *LAmplitude = nullptr, *LGammeA = nullptr;
  TEditPm *EditFreq = nullptr, *EditAmpl = nullptr;
  std::vector<TSpeedButtonWidget*> SBMultFreq;
  std::array<TSpeedButtonWidget*, 3> SBMultAmpl{};
  TTrackBarWidget *TBFreqGros = nullptr, *TBFreqFin = nullptr, *TBAmplX = nullptr;
  TGroupBoxPm *GBCompCont = nullptr, *GBrappCycl = nullptr, *GBPhase = nullptr;
  TEditPm *EditCC = nullptr, *EditRappCycl = nullptr, *EditPhase = nullptr;
  TLabelPm *LGammeCC = nullptr, *LMaxCC = nullptr, *LMinCC = nullptr, *LRC100 = nullptr,
           *LRC0 = nullptr, *LUnitePhase = nullptr;
  std::array<TSpeedButtonWidget*, 3> SBMultCC{};
  TSpeedButtonWidget *SBCCZero = nullptr, *SBRC50 = nullptr;
  std::array<TSpeedButtonWidget*, 5> SBphases{};
  TTrackBarWidget *TBCCX = nullptr, *TBRappCycl = nullptr, *TBPhase = nullptr;
  TPanelPm* PanelParamHarmoniques = nullptr;
  TLabelPm *LNbHarmo = nullptr, *LabelAR = nullptr, *LPhases = nullptr;
  TEditPm* EditNbHarmo = nullptr;
  QSpinBox* UDNbHarmoniques = nullptr;
  QScrollArea* SBoxHarmo = nullptr;
  TPanelPm* PanelHarmo = nullptr;

  // Bursts
  TPanelPm* PanelSalves = nullptr;
  TLabelPm* LTitreSalves = nullptr;
  TPanelPm* PanelSalvesProp = nullptr;
  TImagePm* IReglageSalve = nullptr;
  TLabelPm *LPeriodeSalves = nullptr, *LabelMinPerSalveX = nullptr, *LabelMaxPerSalve = nullptr;
  TEditPm* EditPerSalveX = nullptr;
  TTrackBarWidget *TBPerSalveGrosX = nullptr, *TBPerSalveFin = nullptr;
  TLabelPm *LFreqSalve = nullptr, *LGammeFreqSalve = nullptr, *LAmplSalve = nullptr,
           *LGammeAmplSalve = nullptr;
  TEditPm *EditFreqSalve = nullptr, *EditAmplSalve = nullptr;
  std::vector<TSpeedButtonWidget*> SBMultFreqSalve;
  std::array<TSpeedButtonWidget*, 3> SBMultAmplSalve{};
  TTrackBarWidget *TBFreqSalveGros = nullptr, *TBFreqSalveFin = nullptr, *TBAmplSalve = nullptr;

  // Carrier (AM, FM)
  TPanelPm* PanelPorteuseMA = nullptr;
  TLabelPm *LTitrePorteuseMA = nullptr, *LFreqPor = nullptr, *LGammePorMA = nullptr,
           *LAmplPor = nullptr, *LGammeAmplPor = nullptr;
  TEditPm *EditFreqPor = nullptr, *EditAmplPor = nullptr;
  std::vector<TSpeedButtonWidget*> SBMultFreqPor;
  std::array<TSpeedButtonWidget*, 3> SBMultAmplPor{};
  TTrackBarWidget *TBFreqPorGros = nullptr, *TBFreqPorFin = nullptr, *TBAmplPor = nullptr;
  TPanelPm* PanelExcMF = nullptr;
  TLabelPm *LVariationFreq = nullptr, *LHzParVolt = nullptr;
  TEditPm* EditExcMFX = nullptr;
  TTrackBarWidget* TBExcMFX = nullptr;

  // Pulses
  TPanelPm* PanelImpulsions = nullptr;
  TLabelPm *LTitreImpulsions = nullptr, *LFreqImp = nullptr, *LGammeFreqImpulsions = nullptr,
           *LDureeImp = nullptr, *LNiveauImp = nullptr, *LGammeNiveauImpulsions = nullptr;
  TEditPm *EditFreqImpulsions = nullptr, *EditDureeImpulsions = nullptr,
          *EditNiveauImpulsions = nullptr;
  std::vector<TSpeedButtonWidget*> SBMultFreqImpulsions;
  std::array<TSpeedButtonWidget*, 3> SBMultNiveauImpulsions{};
  TTrackBarWidget *TBFreqImpulsionsGros = nullptr, *TBFreqImpulsionsFin = nullptr,
                  *TBDureeImpulsions = nullptr, *TBNiveauImpulsionsX = nullptr;
  // The duration stands at its limit (5 % of the period, at most 200 µs): its caption says so.
  bool dureeImpulsionsAuMaximum = false;

  // The 20 track bars in their fixed order, with their thumbs.
  std::array<TTrackBarGBF, 20> trackBars{};
  std::unique_ptr<TMinuterieSeam> TimerAB;

  // ---- the window as the scope reaches it (generator_window_link.cpp)
  QWidget& Fenetre() override { return *this; }
  const QWidget& Fenetre() const override { return *this; }
  void setAutreFenetre(TFenetreGBFOscillo* autre) override;
  void DetacheHote() override { lien.hote = nullptr; }
  int JeuCouleurs() const override { return idxJeuClGBF; }
  void ChangeJeuCouleurs(int idx) override;
  int OptionTaille() const override { return optionTailleGBF; }
  void setOptionTaille(int pourcentage) override { optionTailleGBF = pourcentage; }
  void setNbReglagesMax(int nb) override;
  void setStyle(int style) override { lien.style = style; }
  void ActiveLogiciel(bool actif) override;
  std::optional<QString> TexteReglagesCourants() const override;
  QString TexteDernierReglage() const override;
  void activeModSurGBFBis(bool actif) override;
  // (generator_measured_series.cpp)
  bool EmetSerieFourier(const TSerieFourierMesuree& serie) override;

  // ---- lifecycle (generator_window.cpp)
  void FormActivate();
  void FormDeactivate();
  // The system's close command: the window is minimised, never freed.
  void FormClose();
  void TimerABTimer();
  // The bar shows or hides the window with a fade when the program's window effects are on.
  void MontreAvecFondu() override;
  void CacheAvecFondu() override;
  void VerifieFondu() override;
  // Window dragging by its background (button: 1 left, 2 right); positions in the coordinates
  // of the control that received the event.
  void FormMouseDown(int bouton, QPoint position);
  void FormMouseMove(QPoint position);
  void FormMouseUp(int bouton);
  // The controls whose background drags the window (the form excepted).
  std::vector<QWidget*> ZonesDeGlissement() const;

  // ---- layout (generator_layout.cpp)
  void dimensionnementGeneral() override;
  void prepareTaillePanelPeriodique();
  void AjusteTailleClient(int largeur, int hauteur);
  // The emission mode that decides the panel shown: the output's, or the mode to resume while
  // it is off.
  int ModeAffiche() const;
  // Shows the panels of a mode and fits the client area to them.
  void AjusteClientAuMode();
  // The burst period's row: its caption, its edit, its limits and its two bars.
  void PlaceLignePeriodeSalves();

  // ---- look (generator_look.cpp)
  void prepareJeuCl(int idx1);
  void RePrepareCouleurs();
  void dessineTousSB(bool SignauxSeuls) override;
  // The caption colour of a tab on a background: the labels' colour on a dark background.
  platform::TColor CouleurTexteOnglet(platform::TColor fond) const;

  // ---- texts and help (generator_texts.cpp)
  void MAJTextes() override;
  // A right-button release over a control: its help topic when the bar names a help file.
  void Aide(QObject* sender, int bouton);
  // The help topic of a control (0: none).
  int SujetAide(QObject* controle) const;

  // ---- settings record and history (generator_settings.cpp)
  void memoriseUnReglageGBF(TReglagesGBF& reglages1) const;
  void MemoriserReglagesGBF() override;
  // Applies a record to the output and the window; sends nothing, memorises nothing.
  void reglageGBF(const TReglagesGBF& reglages1);
  // Memorises the current state, then applies a settings text ("RNM": nothing stored).
  void reglageGBF(const QString& s1) override;
  // The history buttons: towards older entries (previous) or newer ones.
  void NavigueReglages(bool precedent);
  // The history buttons enabled as the index allows (and only while the controls are).
  void ActiveBoutonsHistorique(bool actifs);

  // ---- emission modes and switching (generator_emission.cpp)
  void setModeEmission(int modeEmission1, bool AMemoriser) override;
  void activeSB(bool active1);
  void activeSBSurGBF(bool active1) override;
  void SBtMarcheArretClick(QObject* sender);
  void Changements(QObject* sender);
  // The apply step of every parameter control.
  void Applique();
  // The services the loop asks for when it serves MiseEnRouteGBF and ArretGBF.
  void MiseEnRouteParBoucle(int mode) override;
  void ArretParBoucle() override;
  THoteGBF& Hote();
  // The buttons' and the periodic bars' handlers, and the bars' ranges.
  void RelieGestionnaires();

  // ---- periodic signal (generator_periodic.cpp)
  // The highest frequency that the frequency bars and multiplier buttons give now: 5 % above the
  // unit's highest generator frequency, taken again (on the K4 it follows the inputs read).
  long double PlafondBarres();
  void prepareForme();
  void prepareParametresFreq();
  void prepareParametresAmpl();
  void prepareParametresCC();
  void prepareParametresRC();
  void prepareParametresPhi();
  void PrepareEditPhi(TEditPm* edit1, float phi1);
  void TBFreqGrosChange(QObject* sender);
  void TBOnMouseUp(QObject* sender, int bouton);
  // Page Up, Page Down, Up and Down on a track bar.
  void TBAmplXKeyDown(QObject* sender, int touche);
  void EcritEditFreq();
  void EcritEditAmpl();
  void EcritEditCC();
  void EcritEditRC(int chiffres);

  // ---- carrier of AM and FM, and the FM deviation (generator_modulation.cpp)
  void prepareParametresFreqPor();
  void prepareParametresAmplPor();
  void prepareparametresExcMFX();
  void afficheExcMF();
  // The deviation from its bar: 0 .. a tenth of the carrier frequency per volt.
  void ExcursionDeLaBarre();
  void TBFreqPorGrosChange(QObject* sender);
  void TBPorteuseOnMouseUp(QObject* sender, int bouton);
  void TBExcMFXChange(QObject* sender);
  void TBExcMFOnMouseUp(QObject* sender, int bouton);
  void EcritEditFreqPor();
  void EcritEditAmplPor();

  // ---- DC level and pulses (generator_pulses.cpp)
  void prepareParametresUCont();
  void TBUContinueChange(QObject* sender);
  void TBUContinueOnMouseUp(QObject* sender, int bouton);
  void prepareParametresFreqImpulsions();
  void prepareParametresDureeImpulsions();
  void prepareParametresNiveauImpulsions();
  void TBFreqImpulsionsGrosChange(QObject* sender);
  void TBImpulsionsOnMouseUp(QObject* sender, int bouton);
  void EcritEditUContinue(int chiffres);
  void EcritEditFreqImpulsions();
  void EcritEditDureeImpulsions();
  // The duration's caption, with its mark while the duration stands at its limit.
  void MAJLegendeDureeImpulsions();
  void EcritEditNiveauImpulsions(int chiffres);
  // The handlers and ranges of the carrier, deviation, DC and pulse bars.
  void RelieGestionnairesValeurs();

  // ---- typed values (generator_typed_entry.cpp)
  // The value edits accept typing (true) or are read-only; the harmonic count always is.
  void activationEdits(bool active1) override;
  void EditFreqEnter(QObject* sender);
  void EditFreqChange(QObject* sender);
  void EditFreqKeyUp(QObject* sender, int touche);
  void EditFreqExit(QObject* sender);
  // The edits' events (focus, change, keys, context menu) sent to the handlers above.
  void RelieSaisie();
  QString AncEditText;  // the edit's text when it took the focus
  QObject* editAncEditText = nullptr;  // the edit AncEditText belongs to

  // Every button of the window (for the faces and the tests).
  std::vector<TSpeedButtonWidget*> TousLesBoutons() const;

  // ---- harmonic columns of the composed signal (generator_harmonics.cpp)
  // One column per harmonic, built and freed at run time: index i is harmonic i + 1.
  std::vector<TGroupBoxPm*> GBH;
  std::vector<TLabelPm*> lbFreq, lbA, lbPhi;
  std::vector<TTrackBarWidget*> TBAX, TBPhi;
  int nbTBH_ = 0;  // columns built
  void prepareTBHarmoniques(int nbH1);
  void redimensionnementHarmoniques();
  void MAJComposantsHarmoX() override;
  void PrepareEditPhi(TLabelPm* label1, float phi1);
  void PCUperChange();
  // A harmonic bar moved (relache: its release); false when the sender is no harmonic bar.
  bool TBHarmoniqueChange(QObject* sender, bool relache);
  // The count of the up-down control taken (the edit's change).
  void EditNbHarmoChange();
  // Every column's bars and labels from the output's amplitudes and phases.
  void prepareColonnesHarmoniques();

  // ---- bursts (generator_bursts.cpp, sketch in generator_burst_sketch.cpp)
  int xFin = 0;   // the sketch's handle, 0 .. sketch width
  QRect cursDS;   // the handle's rectangle
  int xFin0 = 0;  // the handle when its drag began (x0Souris: the pointer)
  void prepareParametresFreqSalve(TCentrale* centrale1);
  void prepareParametresFreqSalve() { prepareParametresFreqSalve(QL7); }  // with the window's unit
  // A typed burst frequency: its bars, then the period brought into the limits that the new
  // frequency gives, the burst length from its share and the sketch, as after the bars.
  void prepareParametresFreqSalveTapee();
  void prepareParametresAmplSalve();
  void SetPeriodeMaxMinSalves();
  void PrepareParametresPeriodeSalve();
  void AfficheValSalve();
  void dessineReglageSalve(platform::TCanvas& canvas1, int lar, int hau);
  void TBFreqSalveGrosChange(QObject* sender);
  void TBSalveOnMouseUp(QObject* sender, int bouton);
  void IReglageSalveMouseDown(int bouton, QPoint position);
  void IReglageSalveMouseMove(QPoint position);
  void IReglageSalveMouseUp(int bouton);
  // A burst multiplier (600..603) or range (700..702) button; false for any other code.
  bool ActionSalves(int code);
  // The burst panel entered: the handle from the burst's share of the period, the sketch.
  void EntreeSalves();
  // The sketch drawn again into its image.
  void RedessineReglageSalve();
  void EcritEditFreqSalve();
  void EcritEditAmplSalve();
  // The bars, the sketch's mouse and the count's edit wired to their handlers.
  void RelieGestionnairesHarmoniquesSalves();

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the window's values are kept in the settings store, and whether the outputs' start-up
  // texts are kept there too (the bar's option of the moment).
  TContexteReglagesGBF ContexteReglages() const;
  void CreeComposants();
  void NommeComposants();
  void PrepareBoutons();
  void ValeursInitiales();
  void PrepareTrackBarsGBF();
  void PrepareAide();
  void DessineBoutonMarcheArret(const QImage& bandeLED);
  void DessineIconesSignaux();
  void DessineBoutonsGammes();
  void DessineBoutonsHistorique();
  void DessineCurseurs();
  void PousseTrackBars();
  void TraiteSouris(QMouseEvent* m);
  // The point of a drag area is its own background or another drag area's.
  bool SurLeFond(QWidget* zone, QPoint position) const;
  QString sRGBF1_propre_, sRGBF2_propre_;
  THoteGBFSansOscillo hoteNeutre_;
  std::unique_ptr<QObject> saisie_;  // watches the value edits (generator_typed_entry.cpp)
  std::tuple<const void*, int, int, int, quint64> derniereSouris_{};
};

// Sets the window's bloqueReglages and bloqueChangeEdit for the life of a routine that sets
// controls by program, and puts them back however the routine ends.
class TBlocageGBF {
 public:
  explicit TBlocageGBF(TFicheGBF_QL7& f)
      : f_(f), reglages_(f.bloqueReglages), edit_(f.bloqueChangeEdit) {
    f.bloqueReglages = true;
    f.bloqueChangeEdit = true;
  }
  ~TBlocageGBF() {
    f_.bloqueReglages = reglages_;
    f_.bloqueChangeEdit = edit_;
  }
  TBlocageGBF(const TBlocageGBF&) = delete;
  TBlocageGBF& operator=(const TBlocageGBF&) = delete;

 private:
  TFicheGBF_QL7& f_;
  bool reglages_, edit_;
};

// The windows of outputs 1 and 2 that the factory created, while they exist.
extern TFicheGBF_QL7* FicheGBF_QL7;
extern TFicheGBF_QL7* FicheGBF_QL7_2;

// Draws one waveform or mode icon of kind `sorte` (0 to 5: DC, sine, bursts, AM, FM, pulses;
// 100 to 103: sine, triangle, square, composed) into a work picture of W0 x H0 for face
// `face` (0 up, 1 disabled: the screen colour lightened by half): screen background, the grey
// middle grid, the trace in the curve colour and the white and black frame.
void DessineTravailIconeGBF(QImage& travail, int sorte, int face, platform::TColor clEcran,
                            platform::TColor clCourbe);

// The LED picture of the on/off button, wiLed × wiLed, from picture `k` of the 135 × 135 strip.
QImage ImageLEDGBF(int k, int wiLed);

// The font of a button's caption: the button's own, a pixel smaller at a time while the caption
// is wider than `largeur` (down to 5 pixels), so that no face shows it cut at its edges.
platform::TFont PoliceDeLegendeGBF(const platform::TFont& police, const QString& legende, int largeur);
