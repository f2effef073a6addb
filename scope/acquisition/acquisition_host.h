#pragma once
// What the acquisition engine asks of the scope window: drawing, enabling controls, the
// window core's setters, messages and the other windows. The scope window implements every
// operation (TAcquisitionFenetre); the tests derive their recording hosts from a do-nothing one.
#include <QString>
#include <cstdint>

#include "scope/acquisition/exit_protocol.h"
#include "scope/acquisition/scope_window_host.h"

struct TContexteMesures;

// One read of a slow sweep frame, as the drawing needs it: the points premier .. dernier of the
// frame being filled were converted (none when dernier < premier); premiereLecture on the
// frame's first read with samples; seuil in the threshold form, whose value of point j is
// stored at index j - 1.
struct TLectureLente {
  std::int64_t premier = 0;
  std::int64_t dernier = -1;
  bool premiereLecture = false;
  bool seuil = false;
};

// The scope window's four timers.
enum class TMinuterie { AcquisitionX, PresenceQL7X, Capteurs, AB };
inline constexpr std::size_t kNbMinuteries = 4;

// The hooks it shares with the front-panel dispatcher are THoteFenetreOscillo's.
class THoteAcquisition : public virtual THoteFenetreOscillo {
 public:
  virtual ~THoteAcquisition() = default;

  // ==== requests: the program acts on them; a test base may leave them empty
  // After every event pump of the loop (requests posted by window code, timers due).
  virtual void apresPompe() = 0;

  // ---- screen (GDI layers)
  // Prepares the curve layer before a fast frame: background, centring marks, technical
  // parameters (scales in full screen), clipped to the screen.
  virtual void prepareCalqueCourbes() = 0;
  virtual void dessineEchellesPleinEcran() = 0;
  virtual void captureEcran() = 0;
  virtual void afficheInfoX() = 0;
  virtual void dessineLegendesO() = 0;
  // A generator output switched on or off erased the screen: the legends' value rows, which
  // were that frame's, go blank until a frame gives new ones.
  virtual void effaceValeursAffichees() = 0;
  // Repaints the screen image now (the loop does not return to the message loop).
  virtual void repeintEcran() = 0;
  // Shows LED state etat now (the strip square etat + 1 copied onto square 0).
  virtual void dessineLED(int etat) = 0;
  virtual void setModeDessinVMO() = 0;
  // The slow frames draw read by read. Before the first read of a slow sweep or slow XY frame:
  // the marks that stay put while the trace grows (scales in full screen, centring marks,
  // cursors) on the layers shown.
  virtual void debutTrameLente() = 0;
  // After each read of a slow sweep frame: the strip of the points converted by that read
  // (lecture.premier .. lecture.dernier of frame DM1.trame), behind the front line.
  virtual void dessineLectureLente(const TLectureLente& lecture) = 0;
  // After each read of a slow XY frame: the whole figure of points 0 .. dernier of the frame
  // drawn (DM1.trameADess).
  virtual void dessineLectureLenteXY(std::int64_t dernier) = 0;
  // ---- the OpenGL screen (the OpenGL twins of the frame routines draw through these)
  // Returns once the window's fade-in is over, letting the window system run meanwhile.
  virtual void apparition() = 0;
  // Before a fast frame triggers: the scene shows its first curve list only.
  virtual void debutTrameRapideGL() = 0;
  // The end of a fast sweep or fast XY frame: the view sized for its host and lit; unless the
  // unit still waits for its trigger (enAttente), the curve list compiled from the frame filled
  // (DM1.trame) and one frame rendered and shown at once.
  virtual void dessinFinalRapideGL(bool enAttente) = 0;
  // Before a slow frame triggers: the curve pieces start again at point 0.
  virtual void debutTrameLenteGL() = 0;
  // After each read of a slow sweep (xy false) or slow XY frame: the piece being filled compiled
  // again up to lecture.dernier (and the pieces it completes), one frame rendered at once.
  virtual void dessineLectureLenteGL(const TLectureLente& lecture, bool xy) = 0;
  // One frame rendered as the scene stands (a slow frame that ends while the unit waits).
  virtual void rendGL() = 0;
  // The end of a complete spectrum frame: the spectrum and signal lists compiled, the
  // marks of several channels, one frame rendered at once.
  virtual void dessinSpectreGL() = 0;
  // The progress bar of a spectrum frame (per cent of the frame received), repainted at once.
  virtual void progressionSpectre(int pourcent) = 0;

  // ---- controls
  virtual void relacheBoutonsAcquisition() = 0;  // SBModePermanent and SBMonocoup up
  virtual void relacheSBMonocoup() = 0;
  // Before a spectrum loop: its spectra will be appended to the stored ones only when they have
  // the stored resolution (and SBAjouterCourbes_ is down).
  virtual void prepareAjoutCourbesSpectre() = 0;
  // The control bar and the generator windows, while a request is served.
  virtual void activeBarreEtGenerateurs(bool actif) = 0;
  // Every control of the scope, the control bar and the generator windows; quit apart.
  virtual void ActiveLogiciel(bool actif, bool quitter) = 0;
  // After the continuous stop: SBMonocoup enabled, SBSynchroAuto disabled, an automatic trigger
  // type becomes threshold, SBMonocoup repainted.
  virtual void apresArretPermanent() = 0;
  virtual void minuterieActivee(TMinuterie minuterie, bool active) = 0;
  // The acquisition call has ended and continuous mode is off: the continuous and single-shot
  // buttons show it.
  virtual void finAcquisition() = 0;

  // ---- window core
  // The record sized for the unit's frame and the active channels, before a sweep loop.
  virtual void prepareEnregistrement() = 0;
  virtual void setBalayageX() = 0;
  // The same time base sent to the unit again between two frames (after an automatic level):
  // the record keeps the frame just taken, the screen what it shows.
  virtual void renvoieBaseDeTemps() = 0;
  virtual void corrigeAliasing() = 0;
  virtual void prepareEntetesVoies() = 0;
  virtual void MAJEmission(int contexte) = 0;
  virtual void effaceFrontGL() = 0;
  // The measurements that are on display (periods, means, RMS values, phases), then the legends.
  virtual void calculeMesures(bool spectre) = 0;
  // The window's choices that the spectrum calculation reads (spectrum type, read-outs shown,
  // phase references), read into ctx as they stand at the end of each complete spectrum frame.
  virtual void litContexteMesures(TContexteMesures& ctx) = 0;
  // Serves a code or a flag that belongs to the window core, the display or the other windows.
  virtual void appliqueCode(TCodeSortie code, TBoucle boucle) = 0;
  virtual void appliqueDrapeau(TDrapeauEFDT drapeau, TBoucle boucle) = 0;
  // One Bode or impedance run (general modes 3 and 4), with its set-up and its tail.
  virtual void runBodeZ(int mode) = 0;
  // A run ended by a general mode chosen during it: the window enters that mode, its screen
  // drawn for it and its records sized for the mode's channels.
  virtual void entreModeApresRun(int mode) = 0;

  // ---- the generator windows (output n = 1 or 2), while the loop starts or stops an output
  // Output n started: its window's controls enabled and its emission mode set again to `mode`
  // (memorised when the window starts its output for the first time).
  virtual void miseEnRouteGenerateur(int n, int mode) = 0;
  // Output n stopped: its window's controls disabled, its emission off.
  virtual void arretGenerateur(int n) = 0;
  // The button that modulates output n by the other output (continuous sweep).
  virtual void activeModSurGBFBis(int n, bool actif) = 0;
  // The button that sends the spectrum to a generator.
  virtual void PrepareSBEnvoiSpectreGBF() = 0;

  // ---- other windows and the program
  virtual void afficheMessage(int numero, const QString& texte) = 0;
  virtual void fermeMessage() = 0;
  virtual void eteindre() = 0;
  // The loop has left for a unit change (ChangementCentrale): the control bar's change timer
  // performs it.
  virtual void demarreChangementCentrale() = 0;
  // The audio stream was interrupted: continuous mode and the four channels switched off
  // through the front-panel dispatcher.
  virtual void fluxAudioInterrompu() = 0;
  // Fade of the window: opacity 0..255, and hiding it at the end of a fade out.
  virtual void appliqueOpacite(int valeur, bool alphaBlend) = 0;
  virtual void cacheFenetre() = 0;
  virtual void montreEcranGL() = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // The screen is drawn through OpenGL: the loop runs the OpenGL twins of the frames.
  virtual bool ecranOpenGL() = 0;
  // The screen is being moved to or from full screen: the slow OpenGL sweep reads nothing
  // meanwhile (its scene is being set up again).
  virtual bool passagePEEncours() = 0;
  virtual bool detectionCapteurs(bool testModif) = 0;
  virtual bool uniteAbandonnee() = 0;  // the user gave up the unit
  virtual bool demarrageEnCours() = 0;
  // Quit confirmation (modal); true when confirmed.
  virtual bool confirmeQuitter() = 0;
};
