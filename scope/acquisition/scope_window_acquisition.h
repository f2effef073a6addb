#pragma once
// The scope window's acquisition: the engine, the front-panel requests and the GDI screen, and
// the window's side of both (THoteAcquisition, THoteDispatcheur). The window owns one of
// these; its acquisition(), Changements() and timer handlers go through it.
//
// The engine keeps the loop's state; the window's copies of it (aec, ModePermanent, the exit
// code and flag ...) are brought in line after every event pump, and a request that window
// code posts on its own fields is handed to the engine there.
#include <array>
#include <QPoint>
#include <memory>

#include "scope/acquisition/acquisition_engine.h"
#include "scope/acquisition/front_panel_requests.h"
#include "scope/display/scope_display.h"
#include "scope/display/screen_refresh.h"

class TFicheOscillo_QL7_001;
class TFenetreGBFOscillo;
class QMenu;
class TVeilleFermetureProgramme;
class TBoutonDroitEcran;

class TAcquisitionFenetre final : public THoteAcquisition, public THoteDispatcheur {
 public:
  explicit TAcquisitionFenetre(TFicheOscillo_QL7_001& fenetre);
  ~TAcquisitionFenetre() override;
  TAcquisitionFenetre(const TAcquisitionFenetre&) = delete;
  TAcquisitionFenetre& operator=(const TAcquisitionFenetre&) = delete;

  TMoteurAcquisition moteur;
  TDispatcheurChangements dispatcheur;
  // The window's own screen drawing (one per window).
  TAffichageOscillo& affichage;
  TEcranGDI& ecranGDI;

  // Window → engine (channels, trigger type, continuous mode) and engine → window.
  void versMoteur();
  void versFenetre();
  // The display options that choose what the loop measures between frames, and the rule of
  // the automatic trigger level.
  void optionsVersMoteur();
  // The sweep record sized for the unit's frame and the active channels.
  void prepareEnregistrementBalayage();
  // Entry points from the window system (no exception leaves them).
  void lanceAcquisition();
  void Changements(QObject* sender);
  // A value typed into the level or pretrigger edit (its unit), and a track bar released
  // with the left button.
  void SaisieValeur(TControle edit, double valeur);
  void RelachementBarre(QObject* sender);
  void surMinuterie(TMinuterie minuterie);
  // The identity of a control as the requests know it.
  TDemandeControle Demande(QObject* sender) const;

  // ---- THoteAcquisition
  void apresPompe() override;
  void prepareCalqueCourbes() override;
  void prepareEnregistrement() override;
  // The slow frames drawn read by read, the spectrum's progress and the spectrum record
  // (scope_window_frames.cpp).
  void debutTrameLente() override;
  void dessineLectureLente(const TLectureLente& lecture) override;
  void dessineLectureLenteXY(std::int64_t dernier) override;
  bool ecranOpenGL() override;
  void apparition() override;
  bool passagePEEncours() override;
  // The fade-in is over: the OpenGL screen's host shown, rendered at once.
  void montreEcranGL() override;
  void debutTrameRapideGL() override;
  void dessinFinalRapideGL(bool enAttente) override;
  void debutTrameLenteGL() override;
  void dessineLectureLenteGL(const TLectureLente& lecture, bool xy) override;
  void rendGL() override;
  void dessinSpectreGL() override;
  void progressionSpectre(int pourcent) override;
  void setModeDessinVMO() override;
  // In full screen, while the unit still waits for its trigger: the scale labels written on the
  // screen shown (scope_window_frames.cpp).
  void dessineEchellesPleinEcran() override;
  // The unit's corrected sampling (after a trigger time-out) taken into the time base, the
  // pretrigger and the sampling edits (scope_window_settings_link.cpp).
  void corrigeAliasing() override;
  // The slow sweep's OpenGL front back at t = 0, shown at once.
  void effaceFrontGL() override;
  // The window's fade (scope_window_fade.cpp): its opacity, and hiding it at the end of a fade out.
  void appliqueOpacite(int valeur, bool alphaBlend) override;
  void cacheFenetre() override;
  // The control bar's show and hide buttons: the window faded in or out when the program's
  // window effects are on, else shown or hidden at once.
  void montreAvecFondu();
  void cacheAvecFondu();
  void prepareEnregistrementSpectre();
  // The spectrum settings and the channels of the spectrum and XY modes, window → engine.
  void versMoteurModes();
  void dessinNormalEcran(bool avecBase) override;
  void dessinEffacementEcran() override;
  void captureEcran() override;
  void repeintEcran() override;
  void dessineLED(int etat) override;
  void relacheBoutonsAcquisition() override;
  void relacheSBMonocoup() override;
  void activeSBMemoriser(bool actif) override;
  bool ajouterCourbesEnfonce() override;
  void prepareAjoutCourbesSpectre() override;
  void activeBarreEtGenerateurs(bool actif) override;
  void miseEnRouteGenerateur(int n, int mode) override;
  void arretGenerateur(int n) override;
  void activeModSurGBFBis(int n, bool actif) override;
  void PrepareSBEnvoiSpectreGBF() override;
  void ActiveLogiciel(bool actif, bool quitter) override;
  bool detectionCapteurs(bool testModif) override;
  void apresArretPermanent() override;
  // The sound card's stream was interrupted: the continuous button and the four channel
  // buttons released through the front panel's handler.
  void fluxAudioInterrompu() override;
  void minuterieActivee(TMinuterie minuterie, bool active) override;
  void setModeGeneral(int mode, bool avecTranslation) override;
  void changeTypeDecl(int type) override;
  // The program around the window (scope_window_program_link.cpp): the start-up in progress
  // and the numbered message window that tells about the unit.
  bool demarrageEnCours() override;
  void afficheMessage(int numero, const QString& texte) override;
  void fermeMessage() override;
  bool uniteAbandonnee() override;
  bool confirmeQuitter() override;
  void eteindre() override;
  void finAcquisition() override;
  void demarreChangementCentrale() override;
  // A unit button of the control bar: a running loop is asked to leave with the unit-change
  // code (a frame waiting for its trigger is stopped first) and starts the change itself
  // (true). With no loop running, continuous mode is put aside for the time of the change and
  // the bar starts the change itself (false).
  bool demandeChangementCentrale();
  // The time base (sweep, XY) or the spectrum's duration set again after the screen changed
  // size: a frame's points follow the screen's pixels. A running loop is asked to do it between
  // two frames with the screen-size exit code, as a time-base button asks it (a frame waiting
  // for its trigger is stopped first), so that no frame under way changes its length or its
  // unit's settings; idle, it is done at once. Nothing in the Bode and impedance modes.
  void baseDeTempsPourLaTaille();
  // The time base set again between two frames of a running loop, for a reason other than the
  // user's (the screen's size, a generator output started or stopped): the curves and the value
  // rows of the last frame stay shown until the next frame.
  void baseDeTempsEntreTrames(int index);
  // A generator output's signal changed while the loop runs: the frame on the screen is erased,
  // and its values in the legends' rows with it, until a new frame gives its own.
  void effaceTrameEtValeurs();
  // After an abandoned unit change: continuous mode as it was before the request, with its
  // buttons.
  void restaureModePermanent();
  void appliqueCode(TCodeSortie code, TBoucle boucle) override;
  void appliqueDrapeau(TDrapeauEFDT drapeau, TBoucle boucle) override;
  // The measurement window from the loop (measurement_window_requests.cpp): the curves
  // memorised (Memoriser and the memorise flag), the window shown (GestionMesures).
  void servirMemorisation(TBoucle boucle);
  void servirGestionMesures(TBoucle boucle);
  void MEMORISESERIES() override;
  void setAjouterLesCourbes(int mode, bool ajouter) override;
  void activeSBGererMesures() override;
  // A code that no setter of the window core served: the window keeps it.
  void appliqueReglageDuCoeur(TCodeSortie code);
  // The settings history (window/scope_settings_history.cpp): memorising, the previous and
  // next settings served idle and as ReglagePrecedent and ReglageSuivant, and the diagnostic
  // line.
  void MemoriserReglages() override;
  void reglageHistorique(int index) override;
  void boutonsHistorique(bool suivant, bool precedent) override;
  void ServirHistorique(bool precedent, TBoucle boucle);
  void afficheInfoX() override;
  // The measurements on display after a frame, then the legends (window_measurements.cpp).
  void calculeMesures(bool spectre) override;
  void litContexteMesures(TContexteMesures& ctx) override;
  void dessineLegendesO() override;
  void effaceValeursAffichees() override;
  // The screen again with the trigger marks where the pending level puts them.
  void redessineMarques(bool avecPretrig) override;
  void marquesCanalSynchroGL(int canal) override;
  // The generator outputs prepared again by the unit (not while the program starts).
  void MAJEmission(int contexte) override;

  // ---- THoteDispatcheur
  bool configurationEnCours() override;
  bool basculeEnCours() override;
  // The control bar's OpenGL display option.
  bool modeGL() override;
  void retireFocus() override;
  void recomposeEcran(int mode) override;
  void MAJCourbesGL() override;
  // The spectrum's curve list compiled again, and one frame of the OpenGL screen rendered.
  void PrepareGLLspectreC() override;
  void dessineGL() override;
  void effaceCourbesGL() override;
  void reinitialiseCalques() override;
  void etatBoutonsPermanent(bool permanent) override;
  void prepareComposantsDeclenchement() override;
  int typeDeclBoutons() override;
  void popupEcran(TControle source, const QPoint& client) override;
  void positionTBUSeuil(int position) override;
  void ecritEditSeuil(const QString& texte) override;
  void ecritEditPretrig(const QString& texte) override;

  // ---- The window core's settings handlers, reached from the loop and the dispatcher
  // (scope_window_settings_link.cpp).
  void setBalayageX() override;
  void renvoieBaseDeTemps() override;
  void setBalayageX(int index) override;
  void changeUSeuil(float volts, bool MAJTB) override;
  void changeUSeuilPosition(int position) override;
  void changeSensDecl(int sens) override;
  void changePretrig(float taux, bool applique) override;
  void MAJTPretrigApp(int trame, float taux) override;
  float tauxPretrigApp() override;
  void appliqueDecalBal(float facteur) override;
  void changeCanalSynchro(int canal) override;
  void prepareTV1() override;
  void prepareEntetesVoies() override;
  void prepareCBAjouterCourbes() override;
  // The cursor button (cursors/window_cursors.cpp).
  void setCurseursVisibles(bool visibles, bool enAcquisition) override;
  // The time-base vernier switch, idle (window core).
  void setDecalBal(bool actif) override;
  void controleFamille(const TDemandeControle& demande, bool enAcquisition) override;
  // The Bode and impedance panels' rows that the window serves itself
  // (analysis_panel_controls.cpp).
  void controleAnalyse(const TDemandeControle& demande, bool enAcquisition) override;
  // Which control of the spectrum, Bode and impedance panels the sender is (Aucun: none), and
  // its index in its family.
  TControleAnalyse ControleAnalyse(const QObject* sender, int& index) const;
  // The operations of those rows (analysis_panel_controls.cpp).
  void setIdxNouvResSpectre(int index) override;
  void setEchSpectreX(int index) override;
  void setEchtSpectre(int index, bool MAJPostCentral) override;
  void setSignauxAffSpec(int canal, bool affiche) override;
  void setModeSpectreAvecSansSIGNAUX(bool dessin) override;
  void typeEchelleFreqSpectre(int type) override;
  void SetTypeEchelleFreqSPEC(int type) override;
  void MAJActivationComposantsSpectre() override;
  void activeBoutonsDessinSpectre(bool actifs) override;
  void changeTypeSpectre(int type) override;
  void EnvoiSpectreSurGBF() override;
  void centrageFrequenceSpectre() override;
  void setPosFrequenceSPEC(int position) override;
  void changePostSpec(int position) override;
  void enfonceDiagramme(TControleAnalyse bouton) override;
  void setModesBode(bool gain, bool phase, bool nyquist, bool black) override;
  void setModesZ(bool re, bool im, bool mod, bool phi, bool nyquist) override;
  void setBodeTypeEch(int typeEchFreq, int typeEchGain) override;
  void setZTypeEch(int typeEchFreq, int typeEchZZ) override;
  void SetUnitePhase(int unite) override;
  void MAJBode() override;
  void MAJZ() override;
  void dessineBode() override;
  void DessineZ() override;
  void MAJCurseurs(bool priorite) override;
  void changePointCritique(bool voir) override;
  void redessineBode() override;
  void setNyquistOrthoEcran(bool impedance, bool ortho) override;
  float zoomEchFIBZ() override;
  void setZoomFreqBodeZ(float zoom) override;
  void changeVoieEntreeBode(int voie) override;
  void ChangeVoieZ(int vz, int vActivee) override;
  void activeVoiesZ() override;
  // One Bode or impedance run, through the window's analysers.
  void runBodeZ(int mode) override;
  void entreModeApresRun(int mode) override;
  // The engine's copies of the time base and trigger channel follow the window core's.
  void reglagesVersMoteur();
  // A new time base empties the record: idle, the value rows show it at once (a running loop
  // fills them again with its next frame).
  void valeursApresNouvelleBase();

  // The right button pressed on the screen (iEcran or ficheEcran), at a point in the
  // control's client coordinates: unless the control bar applies a configuration, the point
  // is kept for the menu and the click goes to the front panel's handler.
  void boutonDroitEcran(QObject* controle, const QPoint& client);
  // The program is closing: a running loop leaves.
  void fermetureProgramme();

 private:
  TFicheOscillo_QL7_001& f_;
  int niveauDesactivation_ = 0;
  std::array<TFenetreGBFOscillo*, 2> generateursDesactives_{};  // disabled while a request is served
  // The engine's exit code as last copied into the window: the window's field is a new request
  // only when window code wrote another value since.
  TCodeSortie typeSortieMPCopie_ = TCodeSortie::Aucun;
  std::unique_ptr<TVeilleFermetureProgramme> veilleFermeture_;
  std::unique_ptr<TBoutonDroitEcran> boutonDroit_;
};
