#pragma once
// The scope window TFicheOscillo_QL7_001: the scope screen on the left, the front panel on the
// right. It is created for the active unit, reads its preferences from the settings store,
// owns every front-panel control (with its Tag: help topic × 10000 + command code), and at its
// destruction writes its preferences and resets the unit.
//
// Its code is spread over the five folders of the library pelmorax_scope: window/ (creation,
// settings, controls, reset), acquisition/ (the loops and the shared click handler Changements),
// analysis/ (the Bode and impedance analysers and their screens), cursors/ (coordinate
// transforms, cursors and pointer) and display/ (layout, drawing, the custom controls).
#include <QAction>
#include <QProgressBar>
#include <QScrollArea>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "scope/acquisition/bode_z_analysis.h"
#include "scope/acquisition/measurement_record.h"
#include "foundation/settings_history.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/cursor_state.h"
#include "scope/cursors/gl_converters.h"
#include "scope/cursors/gl_cursor_scene.h"
#include "scope/cursors/pointer_state.h"
#include "scope/cursors/screen_host.h"
#include "scope/cursors/window_transforms.h"
#include "scope/display/bode_z_labels.h"
#include "scope/display/scope_window_look.h"
#include "scope/controls/front_panel_widgets.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/scope_settings_record.h"
#include "scope/window/scope_settings_state.h"
#include "scope/window/scope_settings_store.h"
#include "scope/window/mode_state.h"
#include "scope/window/scope_window_state.h"
#include "shell/seam_timer.h"

class TCentrale;
class TFichePanneau;
class QMenu;
class TAcquisitionFenetre;
struct TUniteTexteReglages;
struct TContexteCurseurs;
namespace platform {
class SettingsStore;
}

// What the window reaches of the control bar. The bar fills it in; tests make their own.
struct TLienBarreOscillo {
  platform::SettingsStore* reglages = nullptr;  // nothing read or written without a store
  // The control bar's settings, read and written where the bar keeps them; the window's own when
  // there is no bar.
  TReglagesBarre* barre = nullptr;
  // Screen and bar geometry.
  int larScr = 1920, hauScr = 1080;
  QRect RectWorkArea{0, 0, 1920, 1080};
  int hauteurBarre = 60;
  int hauteurPolicePE = 11;  // |height| of the bar's full-screen button font
  QString FichierAideCHM;    // empty: no help
  std::function<void(const QString& fichier, int sujet)> ouvreAide;
  std::function<void()> quitter;  // closes the control bar
  // The bar's measurement-window button (down state shown), when the bar has one.
  std::function<void(bool down)> boutonGererMesuresBarre;
  std::function<void(bool enabled)> activeBoutonGererMesuresBarre;
  // Sets the bar's caption and repaints the bar at once.
  std::function<void(const QString& caption)> captionBarre;
  // Whether generator window n (1, 2) exists; none without it.
  std::function<bool(int n)> GBFExiste;
  // The bar applies a configuration (or starts up): the front panel's changes do nothing.
  std::function<bool()> configurationEnCours;
  // The generator windows and the bar's buttons that show and hide them (n = 1, 2), hidden and
  // disabled while an analyser uses the outputs: the window shown or hidden, whether the bar's
  // show button is down, the bar's show and hide buttons enabled, the mosaic button enabled.
  std::function<void(int n, bool visible)> montreGBF;
  std::function<bool(int n)> voirGBFEnfonce;
  std::function<void(int n, bool actifs)> activeBoutonsGBF;
  std::function<void(bool actif)> activeMosaique;
  // With the mosaic on, the bar tiles the visible windows again (a generator window's size
  // changed with its emission mode).
  std::function<void()> retuile;
  // Starts the bar's unit-change timer (the loop has left for a unit change).
  std::function<void()> changementCentrale;
  // Brings the control bar to the front.
  std::function<void()> montreBarre;
  // The control bar's window (hidden and shown again around the measurement window).
  std::function<QWidget*()> fenetreBarre;
  // The hint of the bar's full-screen button.
  std::function<void(const QString& hint)> hintPleinEcran;
  // The bar's full-screen button toggled and its click run (the screen menu's item).
  std::function<void()> basculePleinEcran;
  // The preferences dialog opened on its display page through the bar's options button (the
  // screen menu's display-options item).
  std::function<void()> optionsAffichage;
  // The bar's scope buttons around the full screen: the show button pressed, the hide button
  // enabled or disabled.
  std::function<void()> enfonceVoirOscillo;
  std::function<void(bool actif)> activeCacherOscillo;
  // The bar's buttons enabled or disabled: the unit, window and tool buttons, the full-screen
  // button, the quit button.
  std::function<void(bool actifs, bool PEActif, bool quitterActif)> activeBoutonsBarre;
  // The bar's screen-capture button enabled or disabled.
  std::function<void(bool actif)> activeCaptureBarre;
  // Shows numbered message `numero` of the message window with its text and returns its modal
  // result; the program's message window without it.
  std::function<int(int numero, const QString& texte)> messageNumerote;
};

// The identity of a front-panel control: the family (array) it belongs to and its indexes.
// Several families share command codes (the sweep, XY-duration and spectrum frequency-scale
// buttons are all 400 + k): the dispatcher tells them apart by this.
enum class TFamilleControle {
  Aucune,
  gbVoies, iTitreGBVoies, SBChangerSourceAudio, SBModeDiff, SBDecal, SBVoiesActives,
  SBInversion, SB_CAP_1, SB_CAP_2, SBFiltre, sbSens, TBdecal, TBPosition, bbPosCentrage,
  bbPos1DH, bbPos1DB, bbPos02DH, bbPos02DB, iLegendes, SBSpectreSignaux,
  SBVoiesSynchro, SBVoiesAbs_, SBBals1, SBDureesXY, SBEchtSpec, SBEchFreqSpecLin,
  SBEchFreqSpecLog, SBResSpec, SBBodeVoiesEn, SBZEAiZ, SBZEAiR, SBZSAi, SBZChxResA,
  SBZChxResMult, SBChoixEntreesAudio,
  Unique  // a single control (named by its pointer)
};

struct TIdentiteControle {
  TFamilleControle famille = TFamilleControle::Aucune;
  int i = -1;  // channel or index in the family
  int k = -1;  // second index (sbSens[i][k], SBFiltre[i][k])
  int code = 0;  // Tag mod 10000
  int sujet = 0;  // Tag div 10000
};

class TFicheOscillo_QL7_001 : public QWidget,
                              public TEchellesFenetre,
                              public TEtatCanauxOscillo,
                              public TEtatSpectreOscillo,
                              public TEtatBodeOscillo,
                              public TEtatZOscillo,
                              public TEtatBoucleOscillo,
                              public TEtatDessinOscillo,
                              public TEtatReglagesOscillo,
                              public TEtatModesOscillo,
                              public TEtatCurseurs,
                              public TEtatPointeur {
 public:
  explicit TFicheOscillo_QL7_001(TCentrale* unite, QWidget* parent = nullptr);
  TFicheOscillo_QL7_001(TCentrale* unite, TLienBarreOscillo lien, QWidget* parent = nullptr);
  ~TFicheOscillo_QL7_001() override;
  TFicheOscillo_QL7_001(const TFicheOscillo_QL7_001&) = delete;
  TFicheOscillo_QL7_001& operator=(const TFicheOscillo_QL7_001&) = delete;

  // ---- Life ---------------------------------------------------------------------------------
  // Puts the scope back in its default working state.
  void RAZ();
  // Handler of the actions aQuitter, AGererMesures and ANouveau.
  void aQuitterExecute(QObject* Sender);
  void quitter();
  // Suspends (true) or restores (false) the four timers; suspensions nest, and the restoring
  // of the outermost one brings back the states kept when the first began.
  void StandByTimers(bool EnStandby1);

  // ---- Settings -----------------------------------------------------------------------------
  // The size rule: the window's width and height for the screen, bar and size option (the
  // window lies below the bar).
  static QSize TailleFenetre(int larScr, int hauScr, int hauteurBarre, int tailleXX);
  TCentralePourReglages CentralePourReglages() const;

  // ---- Front panel --------------------------------------------------------------------------
  // Which control sent a notification.
  TIdentiteControle IdentifieControle(QObject* Sender) const;
  // Help on right-button release: topic Tag div 10000 of the help file (nothing without one or
  // for topic 0); track bars and edits use their help context.
  void Aide(QObject* Sender);
  // Names every control after its field (window/control_names.cpp).
  void NommeComposants();

  // ---- Shared handlers and layout (their own files) ----------------------------------------
  // The click and change handler of every control (acquisition/front_panel_dispatch.cpp).
  void Changements(QObject* Sender);
  // The single-shot button: one frame when no acquisition runs, else the request to stop it.
  void SBMonocoupClick(QObject* Sender);
  // Layout, button faces and control activation (display/scope_window_look.cpp).
  void DimensionnementGeneral(bool pleinEcran);
  // Full screen (true) or the screen back in the window (false), in GDI or OpenGL.
  void changeModePE(bool modePE1);
  // The control bar's full-screen button, down or up after the click: at once, or at the end
  // of the frame being recorded.
  void SBpleinEcranClick(bool down);
  void dessineTousSB();
  void ActiveComposantsSynchro(bool actif);
  void ActiveTousComposants(bool actif, bool tout);
  // A track bar released: the right button opens its help topic; the left one applies the
  // level, the pretrigger or the time-base vernier (at once, or through the running loop) and
  // memorises the settings the other bars changed.
  void TrackBarMouseUp(QObject* Sender);
  void FormKeyUp(QObject* Sender);
  // ---- Typed values (window/value_entry.cpp): the handlers that the edit boxes share. The text
  // a box had when it got the focus comes back on Escape or when it is not a number; Enter, or
  // leaving the box, applies the value.
  void ConnecteSaisies();
  void EditUSeuilDeclEnter(QObject* Sender);
  void EditUSeuilDeclExit(QObject* Sender);
  void EditUSeuilDeclKeyUp(QObject* Sender, int Key);
  void EditUSeuilDeclChange(QObject* Sender);
  bool EditUSeuilDeclContextPopup(QObject* Sender);
  void appliqueResistanceZ(double v);
  void appliqueEtendueBodeZ(bool maximum, double v);
  // The time-base vernier's factor, applied with the time base (idle, or by the loop).
  void appliqueDecalBal(float facteur);
  QString ancEditText;
  // Screen refresh and form helpers (acquisition/window_screen_refresh.cpp).
  // The drawing preset of the screen (pens, colours, drawn Bode and impedance series).
  void preparePDessinO();
  void dessinNormalEcran(bool avecBase);
  void dessinEffacementEcran();
  // With the OpenGL screen and no acquisition under way (whose frames compile the lists
  // themselves): the curve lists of the present mode compiled again from the record, and with
  // marks the level and pretrigger marks of the sweep.
  void MAJCourbesGL(bool avecMarques = false);
  void captureEcran();
  void activationEdits(bool active1);
  // The diagnostic information line (mode, frame duration, points) into the bar's caption.
  void afficheInfoX();
  std::unique_ptr<TRafraichissementOscillo> rafraichissementO;  // made at the first refresh

  // ---- Operations of the neighbouring services used by creation and reset -----------------
  void setSensibilite(int canal, int idx);
  void changeTypeDecl(int type);
  void activationCanalX(int canal, bool actif);
  void MAJActivationVoie();
  void prepareComposantsDeclenchement();

  // ---- General modes (window/general_mode_switch.cpp) -------------------------------------
  // Moves the window to general mode mg1 (or applies the current one again): the record, what
  // the previous mode set up undone, every control of the new mode, the unit, the legends.
  void setModeGeneral(int mg1, bool avecTranslation);
  // The vertical divisions of the screen (index 0..3: 8, 10, 16, 20), then the mode again.
  void setNbDivEcran(int idxNbDivEcran0, int lar1, int hau1);
  // The limits of the trigger level and of its track bar for the trigger channel.
  void MAJTBUSeuil();
  void MAJTBPosition();
  // The frequency zoom of the Bode and impedance range image (1 to 5).
  void setZoomFreqBodeZ(float zoom1);
  // The analysers (TAnalyseBodeZFenetre; tests put a recording one in its place).
  std::unique_ptr<TAnalyseBodeZ> analyseBodeZ;

  // ---- Spectrum display (window/spectrum_display_settings.cpp) -----------------------------
  void setEchSpectreX(int idxEchSpectre1, bool MAJPosFreqCentrale, bool dessin);
  // The spectrum frequency read-outs' uncertainty (incertFreqSpec): a pixel's worth of the
  // linear axis (a scene unit's worth on the OpenGL screen), rounded up to one digit.
  void MAJIncertitudeFreqSpec();
  void SetTypeEchelleFreqSPEC(int typeEch1);
  void setPosFrequenceSPEC(int PositionFreq1);
  void centrageFrequenceSpectre();
  void setEchtSpectre(int IdxEchtSpectre1, bool MAJPostCentral);
  void changePostSpec(int PosDivTSpec1);
  void changeTypeSpectre(int TypeSpectre1);
  void setModeSpectreAvecSansSIGNAUX(bool dessin);

  // ---- XY abscissa and phases (window/xy_abscissa_phase.cpp) --------------------------------
  // The abscissa voiePhys1 when it is active, else the first active channel; then the grid
  // channel of the mode.
  void CorrigeCanalAbs(int voiePhys1);
  void setVoieAbs(int voiePhys1);
  void setcanalRefPhase(int numCanal1);
  void SetUnitePhase(int unitePhase1);

  // ---- Buttons and window handling (window/front_panel_buttons.cpp) ------------------------
  void SBGererMesuresClick(QObject* Sender);
  // The generator outputs prepared again by the unit, with the transition `contexte`.
  void MAJEmission(int contexte);
  void PrepareSBEnvoiSpectreGBF();
  // A parameter of generator output MPGBF changed: the outputs sent again (context 10), that
  // window's settings memorised, the time base again on a risk of aliasing.
  void changeUGBF();
  // The mode MPModeGBF of generator output MPGBF: set, the outputs sent again (context 11), the
  // time base again on a risk of aliasing.
  void changeModeGBF();
  void EnvoiSpectreSurGBF();
  void effaceFrontGL();
  // The mouse on the window's background: dragging the window, the strip of the channels
  // hidden behind a picture (Shift, Alt and Ctrl), help (right button), and the sampling
  // read-outs switched with Ctrl on the time or spectrum panel.
  void FormMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint globale);
  void FormMouseMove(QPoint globale);
  void FormMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
  TImagePm* iCache = nullptr;  // shown in place of the channels' strip
  void PrepareSourisFenetre();

  // ---- Time base, trigger, channels, buffers and positions (window/scope_settings_*.cpp) ---
  void setBalayageX();
  void setBalayageX(int index);
  // The mode's time base sent to the unit again between two frames (after an automatic level):
  // the record keeps the frame just taken and the screen what it shows.
  void renvoieBaseDeTemps();
  void changeUSeuil(int idxUSeuil1);
  void changeUSeuil(int idxUSeuil1, bool applique, bool MAJTB);
  void changeUSeuil(float ValSeuil1, bool MAJTB);
  void changeSensDecl(int sensDecl1);
  void changeCanalSynchro(int indexCanal1);
  void MAJTPretrigApp(int trame1, float tauxPretrigApp1);
  void MAJValeursPretrig(int trame1, float tauxPretrigApp1);
  void changePretrig(float tauxPretrigApp1, bool applique = true);
  void activeEntree(int canal1, int voieR1);
  void desactiveEntree(int canal1, int voieR1);
  void setCanalQuadrille(int canal1);
  void activationCanalX(int canal1, bool active1, bool MAJActivationVoies1);
  void ActDesactComposantsVoie(int voie2, bool active2, bool SBVoieActive2);
  void prepareIDXTraitt();
  void activationModeDiff(int voie1, bool actif1);
  void changeSensibiliteX(int canal1, int sensibilite1);
  void changeVoieCanal(int canal1, int VoieCanal1);
  void prepareTV1();
  void MAJTV1();
  void EffaceTrame(int trame1);
  void InverseValeursVoie(int voie1VM, int trame1);
  void prepareEntetesVoies();
  // The title images of channel voie1's box, or of every usable channel's for -1
  // (display/channel_headers.cpp).
  void DessineCaptionsGBVoies(int voie1);
  void prepareCBAjouterCourbes();
  // The channel boxes and the trigger-channel buttons of the unit's usable channels shown, the
  // others hidden (so are their abscissa buttons); the external trigger as the unit offers it.
  void visibiliteComposantsDispoSuivantCentrale();
  // ---- Sensors and the sound card's inputs (window/sensor_detection.cpp,
  // window/audio_input_choice.cpp)
  // The start-up check that no sensor is plugged in: true once none is (or without the unit's
  // driver), false when the user gives up (the sensor poll then stops).
  bool PresenceCapteursInitiale();
  // Asks the unit for its sensors (the sound card: its audio inputs) and, when they changed,
  // rebuilds the channel controls; true when the unit reported a change.
  bool detectionCapteurs(bool TestModif);
  // The differential-input buttons enabled where the channel is on and the unit allows it.
  void MAJActivationSBModeDiff();
  // Every command of the program enabled or disabled at once: the scope window, the control
  // bar's buttons (quit as quitter1 says) and the generator windows' buttons.
  void ActiveLogiciel_(bool active1, bool quitter1);
  // The sound card's input buttons: one per audio input inside PSChoixCanalAudio, and their faces.
  void prepareBoutonsChoixCanalAudio_();
  void DESSINBoutonsChoixCanalAudio();
  // The input panel opened in channel canal's box with the channel's input pressed, or closed.
  void montreChoixCanalAudio(int canal);
  void cacheChoixCanalAudio();
  QScrollArea* PSChoixCanalAudio = nullptr;
  std::vector<TSpeedButtonWidget*> SBChoixEntreesAudio;
  void changePositionVert(int canal1, int posVert1);
  void changeDecalBal(int voie1, int position1);
  // The time-base vernier switched on (its factor decalBal applied to the record's time base)
  // or off; the OpenGL screen shows the curves on the new time scale at once.
  void setDecalBal(bool actif);
  void changeZoomSpec(int voie1, int position1);
  // The rows of the per-channel controls in the shared handler: at once when idle, deferred,
  // applied at once or turned into an exit code during an acquisition. False for a control
  // that is not a per-channel control (acquisition/channel_controls.cpp).
  bool ChangementsVoie(const TIdentiteControle& id);
  // Whether a per-channel row ends by memorising the settings: every idle row but the track
  // bars'; during an acquisition the position buttons, and the vernier switch when it acts at
  // once.
  static bool MemoriseApresLigne(TFamilleControle famille, bool enAcquisition, bool immediat);
  bool LigneVoie(const TIdentiteControle& id);
  // The sound-card input button i: the input of the channel being chosen.
  bool ChoixEntreeAudio(int i);
  // The horizontal cursors of the grid channel (sweep, XY, spectrum) kept on the live screen,
  // with their values and texts, and their read-out rewritten (the OpenGL cursor lines and
  // panel compiled again). With suivent the cursors keep their values (the channel moved),
  // else their places (a new grid channel).
  void CurseursHorizontauxGrille(bool suivent = false);
  // XY: the vertical cursors keep their values on the moved abscissa channel's scale.
  void CurseursAbscisseXY();
  // Sweep: the time cursors read again where they stand on the new time base (kept within the
  // sweep), with the time uncertainty and their read-out.
  void LitCurseursTemps();
  // The generator outputs sent to the unit again after the sampling changed.
  void RenvoiGenerateurs();
  // The same control as the dispatcher names it (its Tag's code and channel).
  static TIdentiteControle IdentiteControleVoie(int code, int canal, int nbSensibilites);
  // Serves, after the loop left or at the end of the frame, a settings request that the
  // dispatcher or the per-channel rows posted: false when it is not one of them.
  bool ServirCodeReglages(TCodeSortie code, const TProtocoleSortie& p);
  bool ServirDrapeauReglages(TDrapeauEFDT drapeau, const TProtocoleSortie& p);
  // The pending values of the requests: the acquisition engine's one set.
  TValeursEnAttente& ValeursEnAttente();
  // What the screen gives the time base and the channels.
  TContexteBalayage ContexteBalayage() const;
  TGeometrieCanaux GeometrieCanaux() const;
  // ---- Memorised settings and their history (window/scope_settings_record.cpp,
  // window/scope_settings_history.cpp)
  // Captures the present settings; applies a record (or a settings text over the settings just
  // memorised); pushes the present settings onto the history; applies history entry `index`
  // (the previous and next buttons); the buttons' enabled states from the history.
  void memoriseUnReglageO(TReglagesO& reglages1) const;
  void reglageOscillo(const TReglagesO& reglages1);
  void reglageOscillo(const QString& s1);
  void MemoriserReglages();
  void reglageHistorique(int index);
  void MAJBoutonsHistorique();
  TUniteTexteReglages UniteTexteReglages() const;
  // An older (V1) settings text, as old configurations files hold it, turned into the present
  // text for the active unit; apply the result with reglageOscillo.
  QString conversionConfigV1V2(const QString& sR1) const;
  THistoriqueReglages<TReglagesO> historiqueO;

  // ---- The preferences' setters (window/scope_preferences.cpp).
  // The screen drawn by OpenGL or classically; OpenGL that cannot be prepared says so once and
  // keeps the classic drawing.
  void SetModeGL(bool modeGL1);
  // The Bode interval's option: "at least one decade" (0) widens a narrower interval.
  void setOptionDecades(int optionDecades2);
  // The output amplitudes' limitation in the Bode and impedance modes: its six controls shown
  // with it; without it the runs may use 10 V.
  void SetCompLimitationUe(int optionLimitationUe2);

  // The value displays of the options (RMS, mean, phase, frequency): the legends' rows and
  // hints follow them, the filter buttons and legends are laid out again and drawn, and the
  // loop measures what they show from its next frame on (window/value_display_options.cpp).
  void appliqueOptionsValeurs(bool efficaces, bool moyennes, bool phases, bool frequences);

  // ---- Measuring cursors (cursors/window_cursors.cpp) ---------------------------------------
  // Every cursor of every mode at its initial place.
  void PositionnementInitialCurseurs();
  // The cursors of the current mode brought up to date on the live screen: priorite 1 from
  // their values, any other from their positions (cursors/cursor_update.h); without argument
  // as with 0. The display's copy follows; nothing is repainted.
  void MAJCurseurs(int priorite);
  void MAJCurseurs();
  // The cursor button: the cursors and their read-out panels shown or hidden, at once or
  // while an acquisition runs.
  void setCurseursVisibles(bool visibles, bool enAcquisition);
  // The cursor state and the channels it reads handed to the display's copy.
  void CurseursVersAffichage();
  // The window's coordinate transforms and OpenGL converters (the screen model must exist).
  TTransformationsOscillo Transformations() const;
  TConvertisseursGL ConvertisseursGL() const;
  // ---- Pointer and keys on the scope screen (cursors/window_pointer.cpp) -------------------
  // The GDI image: a left press takes a cursor, a move drags it, any release lets it go.
  void iEcranMouseDown(Qt::MouseButton Button, int X, int Y);
  void iEcranMouseMove(int X, int Y);
  void iEcranMouseUp();
  // The OpenGL host window's pointer (a left press takes a panel or a cursor, or in the Bode and
  // impedance modes chooses the cursors' diagram) and its arrow keys (Qt key codes).
  void EcranGLMouseDown(Qt::MouseButton Button, int X, int Y);
  void EcranGLMouseMove(int X, int Y);
  void EcranGLMouseUp();
  void EcranGLKeyUp(int Key);
  // The trigger lamp and the spectrum panel's captions: a click does nothing.
  void ILedTrigClick(QObject* /*Sender*/) {}
  void LResolutionSpectreXClick(QObject* /*Sender*/) {}
  // The OpenGL scene of the screen as the cursors reach it; none until it exists.
  TSceneCurseursGL* sceneCurseursGL = nullptr;
  float echAAA = 1;  // window pixels per OpenGL scene unit

  // ---- The measurement window (window/measurement_window_services.cpp) ----------------------
  // The curves of the current acquisition stored in the measurement window, replacing or
  // appended behind what it holds; nothing without a measurement window.
  void MEMORISESERIES();
  // The measurement window shown modally, the other windows hidden until it closes.
  void Gestion();
  void acquisition();

  // ---- Fields -------------------------------------------------------------------------------
  TCentrale* QL7 = nullptr;  // the active unit
  TLienBarreOscillo lien;
  TReglagesBarre barrePropre = ReglagesBarreSansBarre();  // used when the bar gives none
  TReglagesBarre& barre() { return lien.barre != nullptr ? *lien.barre : barrePropre; }
  const TReglagesBarre& barre() const { return lien.barre != nullptr ? *lien.barre : barrePropre; }
  TReglagesOscillo reglages;  // the preferences of the settings store

  TDonnees DM1;  // the current measurement
  TLookOscillo look;  // layout, colours and faces (display/scope_window_look.cpp)
  std::unique_ptr<TEcranOscillo> EcranO;
  TMemoCalibrage MemoCalibrageQL7BodeZ, MemoCalibrageQL7DFT;

  bool bloqueRedimX = false, bloqueChange = false, bloqueResizeX = false, bloqueChangeEdit = false;
  bool synchroActivee = false;
  bool modePE = false;  // full screen
  bool DecalBalActif = false;
  float decalBal = 1;
  int nbBals = 0;
  int nbReglagesMemorisesO = 0, idxReglagesCourantsO = 0;
  TCodeSortie typeSortieMPAttendu = TCodeSortie::Aucun;
  bool AjouterLesCourbesBALXY = false, AjouterLesCourbesSpec_ = false, AjouterLesCourbesBode = false,
       AjouterLesCourbesZ = false;
  bool fenetreMesuresVisible = false;  // the measurement window is shown
  bool transfertFenraFait = false;
  bool etatCreationTerminee = false;

  // The acquisition loop, the front-panel requests and the screen (acquisition/).
  std::unique_ptr<TAcquisitionFenetre> acquisitionX;

  // Timers (all off at creation).
  TMinuterieSeam TimerAcquisitionX{200}, TimerPresenceQL7X{500}, TimerCapteurs{1000}, TimerAB{20};
  // Actions and the help menu item. No control or key of the program triggers aQuitter or
  // ANouveau (quitting goes through the bar; the bar's new button applies the start-up
  // settings); AGererMesures is the bar's measurement-window button.
  QAction* aQuitter = nullptr;
  QAction* AGererMesures = nullptr;
  QAction* ANouveau = nullptr;
  QAction* MICAide = nullptr;
  // The screen's menu: no automatic popup (the right press on the screen opens it, through the
  // front panel's handler), and its items.
  QMenu* PPPMEcran = nullptr;
  QAction *MICPanneauControle = nullptr, *MICModePleinEcran = nullptr, *MICCurseurs = nullptr,
          *MICOptionsEcran = nullptr;
  // The commands of the screen's menu (nothing while the control bar applies a configuration).
  void MICModePleinEcranClick(QObject* Sender);

  // Child windows: the two read-out panels and the screen host.
  TFichePanneau* FichePanneauX = nullptr;
  TFichePanneau* FichePanneauY = nullptr;
  int comptePanneaux = -1;  // read-out panels this window created, less one
  TFicheEcran* ficheEcran = nullptr;

  // Design-time panels and screen.
  TPanelPm* PanelTitreOscilloX = nullptr;
  TPanelPm* pEcran2 = nullptr;
  TImagePm* iEcran = nullptr;
  TPanelPm* SBVoies = nullptr;
  TPanelPm *PanelSensibilites = nullptr, *PanelMode = nullptr, *PanelTemps_ = nullptr,
           *PanelDeclenchement = nullptr, *PanelGestionMesures = nullptr,
           *PanelSpectre_ = nullptr, *PanelBode = nullptr, *PanelZ = nullptr,
           *PanelMontageZ = nullptr;
  TImagePm* ILedTrig = nullptr;
  // Labels.
  TLabelPm *LREGLAGES = nullptr, *LTitreTempsX_ = nullptr, *LSpectreEchelleTemps = nullptr,
           *LModeX = nullptr, *LAbscisse = nullptr, *LSynchro = nullptr, *LTypeSynchro = nullptr,
           *LSens = nullptr, *LVoieSynchro = nullptr, *LPreAcq = nullptr, *LTrig = nullptr,
           *LDECALBalX1 = nullptr, *LDECALBalX25 = nullptr, *LFe = nullptr, *LTe = nullptr,
           *LTitreSpectre = nullptr, *LPositiontSpecX = nullptr,
           *LEchelleFrequenceSpectre = nullptr, *LPositionFrequence = nullptr,
           *LResolutionSpectreX = nullptr, *LAffichageSpectre = nullptr,
           *LEchelleVerticaleSpec = nullptr, *LSeuil = nullptr, *LMesures = nullptr,
           *LFreqBode = nullptr, *LBodeEchelleFreq = nullptr, *LBodeEtendueFreq = nullptr,
           *LZoomFreq = nullptr, *LZResUnite = nullptr;
  // Edits.
  TEditPm *EditFe = nullptr, *EditTe = nullptr, *EditUSeuilDecl = nullptr, *EditPreTrig = nullptr,
          *EditBodeFreqMin = nullptr, *EditBodeFreqmax = nullptr, *EditZResA = nullptr;
  QProgressBar* PBAcqSpectre = nullptr;

  // Per-channel controls, always four channels.
  template <class T>
  using ParCanal = std::array<T, 4>;
  ParCanal<TGroupBoxPm*> gbVoies{};
  ParCanal<TImagePm*> iTitreGBVoies{};
  ParCanal<TSpeedButtonWidget*> SBChangerSourceAudio{};  // only with the audio-input choice
  ParCanal<TSpeedButtonWidget*> SBModeDiff{}, SBDecal{}, SBVoiesActives{}, SBInversion{},
      SB_CAP_1{}, SB_CAP_2{};
  ParCanal<std::array<TSpeedButtonWidget*, 4>> SBFiltre{};
  ParCanal<TLabelPm*> LbSens{};
  ParCanal<std::vector<TSpeedButtonWidget*>> sbSens{};
  ParCanal<TTrackBarWidget*> TBdecal{}, TBPosition{};
  ParCanal<TSpeedButtonWidget*> bbPosCentrage{}, bbPos1DH{}, bbPos1DB{}, bbPos02DH{}, bbPos02DB{};
  ParCanal<TLabelPm*> LPosVert{};
  ParCanal<TImagePm*> iLegendes{};
  ParCanal<TLabelPm*> LDecalSensX1{}, LdecalSensX25{};
  ParCanal<TSpeedButtonWidget*> SBSpectreSignaux{};  // level 2 or sound card

  // Other run-time controls.
  std::array<TSpeedButtonWidget*, 4> SBVoiesSynchro{}, SBVoiesAbs_{};
  std::vector<TSpeedButtonWidget*> SBBals1, SBDureesXY;
  std::vector<TSpeedButtonWidget*> SBEchtSpec, SBEchFreqSpecLin, SBEchFreqSpecLog, SBResSpec;
  TSpeedButtonWidget *bbSeuilCentre = nullptr, *bbSeuil10DPlus = nullptr,
                     *bbSeuil10DMoins = nullptr, *bbSeuil01DPlus = nullptr,
                     *bbSeuil01DMoins = nullptr;
  std::array<TSpeedButtonWidget*, 4> SBBodeVoiesEn{}, SBZEAiZ{}, SBZEAiR{};
  std::array<TSpeedButtonWidget*, 2> SBZSAi{};
  std::array<TSpeedButtonWidget*, 3> SBZChxResA{};
  std::array<TSpeedButtonWidget*, 4> SBZChxResMult{};

  // Design-time buttons and track bars.
  TSpeedButtonWidget *SBDecalBal = nullptr, *SBSpecEchFreqLin = nullptr,
                     *SBSpecEchFreqLog = nullptr, *SBSensSpecEchdB = nullptr,
                     *SBSensSpecEchVolt = nullptr, *SBReglageSuivant = nullptr,
                     *SBReglagePrecedent = nullptr, *SBSynchroAuto = nullptr,
                     *SBSynchroSeuil = nullptr, *SBSynchroExt = nullptr, *SBMontant = nullptr,
                     *SBDescendant = nullptr, *SBBalayage = nullptr, *SBXY = nullptr,
                     *SBSpectre = nullptr, *SBBode = nullptr, *SBZ = nullptr,
                     *SBModePermanent = nullptr, *SBMonocoup = nullptr,
                     *SBRecherchePeriode = nullptr, *SBEnvoiSpectreGBF = nullptr,
                     *SBSpectreMonoVoieCourbe = nullptr, *SBSpectreMonoVoieBarres = nullptr,
                     *SBNormeCOM = nullptr, *SBSpecEtCourbeX = nullptr;
  TSpeedButtonWidget *SBBodeGain = nullptr, *SBBodePhase = nullptr, *SBBodeNyquist = nullptr,
                     *SBBodeBlack = nullptr, *SBBodeEchFreqLog = nullptr,
                     *SBBodeEchFreqLin = nullptr, *SBZoomFreqBodeZPlus = nullptr,
                     *SBZoomFreqBodeZMoins = nullptr, *SBBodeGaindB = nullptr,
                     *SBBodeGainT = nullptr, *SBBodePhaseRadian = nullptr,
                     *SBBodePhaseDegre = nullptr, *SBBodeNyquistPtCritique = nullptr,
                     *SBBodeNyquistOrtho = nullptr, *SBBodeEffDernAcq = nullptr,
                     *SBBodeEffToutesAcq = nullptr, *SBBodeBranchements = nullptr;
  TSpeedButtonWidget *SBZReZ = nullptr, *SBZImZ = nullptr, *SBZModZ = nullptr, *SBZPhiZ = nullptr,
                     *SBZNyquist = nullptr, *SBZZLog = nullptr, *SBZZLin = nullptr,
                     *SBZPhaseRadian = nullptr, *SBZPhaseDegre = nullptr,
                     *SBZNyquistOrtho = nullptr, *SBZEffDernAcq = nullptr,
                     *SBZEffToutesAcq = nullptr, *SBZBranchements = nullptr;
  TSpeedButtonWidget *SBMemoriser = nullptr, *SBAjouterCourbes_ = nullptr,
                     *SBCurseurs = nullptr, *SBGererMesures = nullptr;
  TImagePm *IPosFreqBode = nullptr, *iMontageZ = nullptr;
  TLabelsBodeZ labelsBodeZ;  // section titles and limitation edits of the Bode and Z panels
  TTrackBarWidget *TBDecalBAL = nullptr, *TBUSeuilX = nullptr, *TBPretrig = nullptr,
                  *TBPosFreqSPEC = nullptr, *TBPosTSpec = nullptr, *TBLimitationUe = nullptr,
                  *TBLimitationUeZ = nullptr;

 protected:
  // Closing the window only hides it: it keeps its state and can be shown again.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  // The image's pointer events to its handlers.
  void PrepareSourisEcran();
  // A GDI drag step repainted: the moved cursor taken off at its former place, the cursors
  // drawn, the moved axis's read-out written, the image shown.
  void RepeintGlissementGDI(int code, float ancienne);
  // An OpenGL cursor taken by the pointer; moved to p (within its bounds) by a drag or a key.
  void PrendCurseurGL(int code, float y, float z);
  void DeplaceCurseurGL(int code, float p);
  // What the cursor code reads of the window: record, screen, channels and the live screen.
  TContexteCurseurs ContexteCurseurs();
  void FormDestroy();
  void CreeElementsDeConception();
  void LitReglages();
  void DimensionneFenetre();
  void EtatInitialBode();
  void EtatInitialZ();
  // Front-panel controls (scope_window_controls.cpp).
  void CreeControles();
  TSpeedButtonWidget* NouveauSB(QWidget* parent, int tag, int groupe, bool mayRelease);
  TTrackBarWidget* NouvelleTB(QWidget* parent, int tag, int helpContext);
  void ConfigureSB(TSpeedButtonWidget* b, QWidget* parent, int tag, int groupe, bool mayRelease);
  void CreeControlesVoies();
  void CreeControlesTemps();
  void CreeControlesDeclenchementEtModes();
  void CreeControlesBodeZ();
  void CreeControlesMesures();
  void CreeCurseursTrackBars();
 public:
  // Tags of the legend images: a command only while a per-channel read-out is shown.
  void MAJTagsLegendes();
 private:
  int NiveauFonctions() const;
  // The pieces of the general mode switch (window/general_mode_switch.cpp).
  void basculeMode(int mg1, bool avecTranslation);
  void quitteMode(int de, int vers);
  void entreeAnalyseur();
  void entreeBalayage();
  void entreeXY();
  void entreeSpectre();
  void entreeBode();
  void entreeZ();
  void blocDeclenchement();
  // The trigger channel chosen before a switch, given back once the channels are on again.
  void reprendCanalSynchro(int canal);
  void incertitudesTemps();
  // The XY abscissa kept on an active channel, with its buttons (CorrigeCanalAbs without the
  // grid channel).
  void corrigeAbscisse(int voiePhys1);
  void barresVoie(int k);
  void boutonsBaseTemps(bool xy);
  void boutonsSpectreCaches(int vers);
  void epilogueMode();
  // The spectrum's frequency windows (window/spectrum_display_settings.cpp): the linear window
  // over the axis already prepared, moved to its central frequency when asked, with its track
  // bar, its quadrant and the frequency cursors' read-outs; the logarithmic window over the
  // record's range, with its quadrant and track-bar range; the selected frequency scales
  // stepped down to an offered button.
  void fenetreFreqSpectreLin(bool recentre, bool surEcran);
  void fenetreFreqSpectreLog();
  void textesCurseursFreqSpectre();
  void reculeEchellesFreqSpectre();
  // The spectrum's frequency axis, windows and scales for a new record (after the time base).
  void axeFreqApresResolution();
};

// The window of the running program (nullptr when there is none).
extern TFicheOscillo_QL7_001* FicheOscillo_QL7_001;
