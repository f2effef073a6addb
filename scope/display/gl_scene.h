#pragma once
// The OpenGL scene of the scope screen: the rendering context and its orthographic view, the
// light, the materials of curves, cursors, panels and texts, the six bitmap fonts, the display
// lists of curves and marks, and the place and size of the two cursor read-out panels.
//
// Scene coordinates: one unit per division, origin at the centre of the grid, y horizontal and
// growing to the LEFT, z vertical and growing upward, x the depth (the eye stands at
// x = -dOeilX looking toward +x; a smaller x is nearer the viewer). The projection is
// orthographic: x only decides which of two overlapping objects is in front.
//
// Every list is compiled (GL_COMPILE), never compiled and executed; while one is open
// prepareGLL is set and no frame is rendered. Every curve vertex carries the normal (-1, 0, 0)
// and takes its colour from a lit material.
//
// The scene reads the window's record, screen model and display state (TAffichageOscillo) and
// the channel scales of the window core through the converters; the window refreshes the plain
// fields below (unit state, Bode and impedance flags, read-out texts) before it asks for a frame.
#include <QString>
#include <QWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "scope/acquisition/acquisition_host.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/cursors/gl_converters.h"
#include "scope/display/scope_display.h"
#include "scope/screen/gl_font.h"
#include "scope/screen/gl_manager.h"
#include "scope/screen/gl_records.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/scope_window_state.h"

// Depths of the curves of the active channels, in their order: the first lies deepest.
inline constexpr std::array<float, 4> ProfondeursCourbesGL{2.0f, 1.8f, 1.6f, 1.4f};
inline constexpr int kNbListesCourbesGL = 5000;

// Pure red (DC component drawn negative) and the light green of the cursors.
inline constexpr platform::TColor kClRougePurGL = 0x000000FF;
inline constexpr platform::TColor kClVertClairGL = 0x026CFFAD;

class TSceneGLOscillo {
 public:
  // compteurListes: the window's own count of curve lists in use (GLLCFin), shared so that the
  // window and the scene never disagree on it; the scene keeps its own without one.
  TSceneGLOscillo(TEcranOscillo& ecranO, TDonnees& dm1, TAffichageOscillo& affichage,
                  const TEtatCanauxOscillo& canaux, int* compteurListes = nullptr);
  ~TSceneGLOscillo();
  TSceneGLOscillo(const TSceneGLOscillo&) = delete;
  TSceneGLOscillo& operator=(const TSceneGLOscillo&) = delete;

  // ---- set-up (gl_scene.cpp)
  // Complete set-up on the host window: context and view, materials, fonts, view sized for
  // lar1 x hau1 pixels, state and light, list identifiers, screen-model lists, panels, cursor
  // times and, with a unit installed, the marks. Throws std::runtime_error when no rendering
  // context can be made (the caller falls back to GDI).
  void prepareOpenGL(QWindow* hote, int lar1, int hau1);
  // The OpenGL state of every frame in the current context.
  void parametreVueOGLEcran();
  // After a change of general mode: the Bode or impedance grid of the new mode compiled (their
  // geometry first), the zero lines and panels of the mode.
  void MAJListesMode();
  // Sizes the view for a host area of lar1 x hau1 pixels.
  void redimGL(int lar1, int hau1);
  // The spectrum's layout for the present divisions and the screen model's lists compiled
  // again: frame, backgrounds and grids of every mode (those of the analyser in use).
  void prepareListesEcran();
  // The screen view's context made current (nothing before the set-up).
  void activeVueEcran();
  bool disponible() const { return TXqOpenGL1 != nullptr && oglEcranCree; }
  // The converters at the present scale.
  TConvertisseursGL Convertisseurs() const;

  // ---- marks and panel backgrounds (gl_marks.cpp)
  void MAJCentragesGL();
  void MAJPanneauX();
  void MAJPanneauY();
  void MAJCurseurGL(int Cur1);
  void MAJPretrigX();
  void MAJSeuilGL();
  void MAJFront();
  void MAJFront(float yFr);
  void MAJSpotsBode();
  void MAJSpotsZ();

  // ---- curve lists (gl_curve_lists.cpp, gl_spectrum_lists.cpp)
  void MAJCourbesGL();
  void PrepareGLLspectreS();
  void PrepareGLLspectreC();

  // ---- the drawing steps of the frame routines (gl_frame_drawing.cpp)
  // The end of a fast sweep or fast XY frame: the view sized for lar1 x hau1 pixels and lit;
  // unless the unit still waits for its trigger, the one curve list of the frame compiled and a
  // frame rendered and shown.
  void DessinFinalRapideGL(int lar1, int hau1, bool enAttente);
  // A slow frame starts: its pieces start again at point 0 (the pieces of the frame before stay
  // shown beyond the front until the new ones replace them).
  void DebutPiecesLentesGL();
  // After a read of a slow sweep (xy false) or slow XY frame: the piece being filled compiled
  // again up to the last point converted, with the pieces that the read completes, then (sweep)
  // the front moved, and a frame rendered and shown.
  void PiecesLentesGL(const TLectureLente& lecture, bool xy);
  // The end of a complete spectrum frame: spectrum and signal lists, the centres of the scales,
  // the centring marks of several channels, a frame rendered and shown.
  void DessinSpectreGL();

  // ---- frames (gl_frame.cpp)
  void dessineGL();
  void callDessin(int mg1);
  void EffaceEcranGL(int mg1);
  void Translation(int mg1, int mg2);
  // Steps before the lists of a frame: buffers cleared, blending, normalisation and depth test
  // on, the eye and the light placed, depth writes on.
  void regardeEcran();

  // ---- what the scene reads
  TEcranOscillo& EcranO;
  TDonnees& DM1;
  TAffichageOscillo& aff;
  const TEtatCanauxOscillo& canaux;
  std::array<platform::TColor, 7> clsBode{};
  float dOeilX = 20;         // 20 x coDiv
  float coDimH = 1, coDimV = 1;
  bool modePE = false;       // full screen
  bool centraleInstallee = false;
  bool synchroDisponible = true;     // the unit has a trigger
  bool acqPeriodiqueEnCours = false; // the unit acquires
  bool attenteDeclenchement = false; // the unit waits for its trigger
  bool EffetPassageOGL = false;
  bool DessinerCourbesModeSpectre = true;
  int nbVoiesSignaux = 4;
  std::function<QString(int canal)> intituleVoie;  // the unit's short channel title
  bool frontBodeZ_ = false, GLLsBodeDisponibles = false, GLLsZDisponibles = false;
  bool AcquisitionBodeEnCours = false, AcquisitionZEnCours = false;
  int nbVoiesActivesBODE = 0, nbVoiesActivesZ = 0, numFrequenceBodeZ = 0;
  QString sInfoAcqBodeZ;
  float yInfoAcqBodeZGL = 0, zInfoAcqBodeZGL = 0;
  // Observer of the mode-change animation: called after each of its images (number 1..50).
  std::function<void(int image)> apresImageTranslation;
  std::function<void()> captureEcran;  // the finished back buffer kept (Bode, impedance)
  std::function<void()> apresTranslation;  // curves of the new mode updated (after the slide)
  // The host window put out of sight at the end of the set-up; whoever lays the screen out
  // shows it again.
  std::function<void()> masqueHote;

  // ---- the scene's own state
  std::unique_ptr<TTXqOpenGL1> TXqOpenGL1;
  int vueOGL_Ecran = 0;
  bool oglCree = false, oglEcranCree = false;
  float angleVueVert = 0, angleVueHor = 0;
  float echAAA = 1;
  float hi = 0;
  float coPEGL = 0;
  float larPanneauGL = 0, hauPanneauGL = 0;
  float xPX = -3, yPX = 0, zPX = 0, xPY = -2, yPY = 0, zPY = 0;
  // The user has dragged a panel since the layout of the screen last changed: the frames no
  // longer place the panels.
  bool panneauXPlaceParUtilisateur = false, panneauYPlaceParUtilisateur = false;
  float zBabaX = 0, zDeba = 0;
  bool prepareGLL = false;
  bool translationEnCours = false;

  std::vector<unsigned> gllCourbes;
  int GLLCFinPropre = -1;
  int& GLLCFin;  // the last curve list the frame calls, -1 for none
  int GLLC_ = 0, ptGLLC1 = 0, nbPtsGLLC = 1000;
  unsigned GLLCentrages = 0, GLLPanneauX = 0, GLLPanneauY = 0, GLLCurVMin = 0, GLLCurVmax = 0,
           GLLCurHMin = 0, GLLCurHMax = 0, GLLPretrigX = 0, GLLSeuil = 0, GLLFront = 0,
           GLLBodeGain = 0, GLLBodePhase = 0, GLLBodeNyquist = 0, GLLBodeBlack = 0,
           GLLSpotNyquist = 0, GLLSpotBlack = 0, GLLZZ = 0, GLLZRe = 0, GLLZIm = 0,
           GLLZPhiZ = 0, GLLZNyq = 0, GLLSpotNyquistZ = 0;

  std::array<TMateriau, 4> matCourbes{}, matSpectre{};
  std::array<TMateriau, 7> matBodeZ{};
  TMateriau matOmbre, matPanneau, matCCNegative, matCURSEURS, matCurseurActif, matFrontAv,
      matFrontAr, MatContour;
  std::unique_ptr<TPoliceGL> policePanneauxGL, policeSpectreGL, policeTechniqueGL, policeBodeGL,
      policeSymbolGL, policeSymbolGL1;

  std::array<TParametresRectGL, 4> panneauX{}, panneauY{}, frontBalX{};
  std::array<TParametresRectGL, 12> spotNyquist{}, SpotBlack{}, spotNyquistZ{};
  float yGLSpotNyquist = 0, zGLSpotNyquist = 0;
  int modeDessinVMXYO = 0;

 private:
  void creeVue(QWindow* hote);
  void prepareMateriaux();
  void prepareListes();
  void libereRessources();
  void preparePolices(int lar1, int hau1);
  // Materials and texts of the frame (gl_frame.cpp).
  void panneaux();
  void textesPanneaux(int mg1);
  void curseurs();
  void EcritPanneauXTemps();
  void EcritPanneauYTension(int mg1);
  void EcritPanneauXTensionXY();
  void EcritPanneauXFrequence();
  void EcritLignesPanneau(bool panneauX1, const std::vector<QString>& lignes);
  void EcritLegendePleinEcran(int mg1);
  void EcritEchelleTempsSpectre();
  void EcritInfoAcqBodeZ();
  void EcranVide(int mg1, bool lisse);
  // The read-out panels of XY, the spectrum and the analysers placed on the frame being drawn,
  // inside the diagram they read, before they are drawn: the view as the screen's background and
  // quadrants left it (avantCourbes),
  // then as the curves and a run's information text left it (apresCourbes, with the texts the
  // frame itself wrote and a run's front, which the panels may cover). Where the panels stand
  // still has no text and no trace under it, they stay; else the next frame reads the whole view
  // and puts them where PlacesPanneaux says (their lists compiled again), and that frame is drawn
  // at once after this one. Nothing while the cursors are hidden or since the user dragged a
  // panel (until the layout, or the diagram holding the cursors, changes).
  void avantCourbes();
  void apresCourbes(const std::vector<TTexteEcritGL>& textesCadre, std::optional<float> yFront);
  // The frame places the panels: the cursors are shown and the user has dragged neither panel.
  bool placeLesPanneaux() const;
  // The pixel of the view that shows a point of the scene, and the pixels a panel covers.
  QPoint pixelVue(float y, float z) const;
  QRect rectPanneau(float yP, float zP) const;
  float yFrontGL_ = 0;  // where the front was last compiled
  bool placementComplet_ = true;  // the next frame reads the whole view to place the panels
  int dispositionPlacee_ = -1;    // the layout the panels were placed for (dispositionPanneaux)
  // The mode, the diagrams and the diagram the panels read that their places depend on, as one
  // number.
  int dispositionPanneaux() const;
  bool redessine_ = false;        // the frame is drawn again at once, its panels placed
  bool placeCadre_ = false;       // the frame being drawn places the panels
  int vueW_ = 0, vueH_ = 0;       // the view's size in pixels
  QImage fondVue_;                // the whole view before the curves
  std::array<QImage, 2> fondPanneaux_;  // the view under each panel before the curves
  std::array<QRect, 2> rectsPanneaux_;  // the panels' pixels then
  // A line that starts with a Greek capital delta (after "1/" when unSur): each piece starts
  // where the previous one's glyphs end, and no nearer than the panel's usual spacing.
  void EcritDelta(float x, float y, float z, float ech, const QString& reste, bool unSur);
  float ApresTexte(const TPoliceGL& police, float y, const QString& texte, float ecart) const;
  // Curve lists of each mode (gl_curve_lists.cpp).
  // rapide: the one list of a fast frame; otherwise the pieces of a slow one, all rebuilt.
  void courbesBalayage(bool rapide);
  void courbesXY(bool rapide);
  void courbesBode();
  void courbesZ();
  void DessineBarresSpectre(int c);
  // The part of a linear frequency axis beyond half the sampling frequency: the background and
  // the text that says where the sampling ends.
  void AuDelaDeLEchantillonnageGL();
  static constexpr float kProfondeurMasque = 2.5f;       // between the grid (3) and the bars (2)
  static constexpr float kProfondeurTexteMasque = 2.2f;  // in front of the cover
  void DessineCourbesSpectre();
  void DessineRaiesFourier(int c);
  std::vector<unsigned> listesACompiler_;  // identifiers made by this scene in its context
};

// The one rule of the brightness of an envelope column: the percentage toward white of a column
// |zmax - zmin| units high on a screen of nbDivVO divisions.
int ClarteColonneGL(float hauteur, int nbDivVO);
// The view's size for a host area: larTglE, hauTglE (2-pixel margin, ratio larTGL : hauTGL kept,
// halves to even) and its offsets.
struct TTailleVueGL {
  int larTglE = 0, hauTglE = 0, xglVue = 0, yglVue = 0;
};
TTailleVueGL TailleVueGL(int lar1, int hau1, float larTGL, float hauTGL);
// The dash walk of the impedance Re Z and Im Z curves along consecutive points (y, z) of one run
// of valid points, pen and remaining length carried across: each emitted segment is appended
// (y1, z1, y2, z2). L the dash length, P the period; with L <= 0 or P <= L the line is solid.
struct TPlumePointilles {
  bool baissee = true;
  float reste = 0;
};
void PointillesGL(float yA, float zA, float yB, float zB, float L, float P, TPlumePointilles& plume,
                  std::vector<std::array<float, 4>>& segments);
