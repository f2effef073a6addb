#pragma once
// What the scope window keeps of its look: the colour set, the OpenGL view of the 3-D faces of
// the control bar's style, and the places that the last layout gave to its controls.
// The window holds one; the operations below are its layout, texts, faces and activation.
#include <QLabel>
#include <QPointer>
#include <array>
#include <memory>

#include "scope/display/activation_rules.h"
#include "scope/controls/button_faces_3d.h"
#include "scope/display/colour_sets.h"
#include "scope/display/frequency_range_image.h"
#include "scope/display/front_panel_layout.h"
#include "scope/display/layout_formulas.h"
#include "scope/display/spectrum_panel_layout.h"

class TFicheOscillo_QL7_001;
class TEcranGLFenetre;

struct TLookOscillo {
  TLookOscillo();
  ~TLookOscillo();
  TLookOscillo(const TLookOscillo&) = delete;
  TLookOscillo& operator=(const TLookOscillo&) = delete;

  // The 3-D faces of style 3 could not be set up (no OpenGL): style 2 stands in for it.
  bool faces3DIndisponibles = false;
  TCouleursOscillo couleurs;
  // Declared before the face renderer, which must go first.
  std::unique_ptr<TTXqOpenGL1> glBoutons;
  std::unique_ptr<TVueBoutons3D> vue3D;
  // The OpenGL screen of the scope (display/window_gl_screen.h); none until it is set up.
  std::shared_ptr<TEcranGLFenetre> ecranGL;
  TTailleFenetre taille;
  TDispositionColonne colonne;
  TDispositionBodeZ bodeZ;
  TMesuresIPosFreqBode iiBZ;  // measures of the frequency-range image, for its drawing
  std::array<TDispositionVoie, 4> voies;
  TLignesVCA lignesVCA;
  TRectVCA RectVCA[4];
  int nbBalsActifs = 21;
  TPlageEchellesTemps plageSpectre;
  TDispositionSpectre spectre;  // the spectrum panel's places for the present display
  int hauteurColonne = 0;       // client height of the parameter column
  int largeurColonne = 0;       // width of the parameter column (0 before the first layout)
  QPointer<QObject> filtreTailleEcran;  // watches the screen panel's size
  QSize tailleEcranTraitee;             // the screen panel's size last handled
  QPointer<QObject> filtreTailleFenetre;  // watches the window's own size
  // A size given to the window from outside (the user or the window system): the next layout
  // takes it instead of the size computed from the screen, and keeps the window's place.
  QSize tailleImposee;
  bool redispositionAttendue = false;  // a layout for a new window size is on its way
  QPointer<QLabel> titre;  // the caption of the title panel
  int hauteurTitre = 26;   // the title panel's height left by the last layout
};

// The style of the window's faces, track bars and legends: the control bar's (0 .. 3), read
// where the bar keeps it; style 2 in place of style 3 once its 3-D faces could not be set up.
int StyleFaces(const TFicheOscillo_QL7_001& f);

// Hints of the controls that depend on the general mode and the channel; captions of the
// labels and buttons from the catalogue.
void MAJTextes(TFicheOscillo_QL7_001& f);
void MAJHints(TFicheOscillo_QL7_001& f);
// Bold or normal section titles by colour set.
void StyleTousLabels(TFicheOscillo_QL7_001& f);
// The enabled time bases or the offered spectrum scales for the unit and the mode.
void MAJNbBalsActifs(TFicheOscillo_QL7_001& f);
// Shows and enables the panels and controls of the present general mode.
void MAJActivationParMode(TFicheOscillo_QL7_001& f);
// Caption, hint and face of the single-shot (start, stop) button.
void PrepareCaptionDemarrer(TFicheOscillo_QL7_001& f, int mg1, bool declencher);
// The same for the state of the moment: in the Bode and impedance modes the stop state while the
// mode's run is under way, else the start state; in the other modes the start state unless an
// acquisition is active.
void PrepareCaptionDemarrerActuel(TFicheOscillo_QL7_001& f);
// The impedance diagram buttons' captions and fonts for the present impedance scale (linear or
// logarithmic).
void dessineSBZModZ(TFicheOscillo_QL7_001& f);
// The sensor buttons of the four channels, captioned with the unit's sensor names (nothing for a
// unit without smart sensors).
void dessineSBVoiesDesCapteurs(TFicheOscillo_QL7_001& f);
// The XY abscissa buttons of channel voie1 (0 .. 3; -1: all four), captioned with the input or
// sensor that each channel shows.
void dessineSBVoiesAbscisse_(TFicheOscillo_QL7_001& f, int voie1);
// Repaints the buttons of the mode panel only (and the legends), as the full repaint does.
void dessineTousSBPanelMode_(TFicheOscillo_QL7_001& f);
// The channel boxes' filter buttons and legends laid out again for the value rows that the
// display options now choose (the rows counted again first).
void DispositionLegendesVoies(TFicheOscillo_QL7_001& f);
// The Bode and impedance panels laid out again for the input-voltage limitation option: the
// controls under the Bode input buttons and the wiring panel's sketch and buttons move with it.
// The range strip and the wiring sketch get new, blank pictures: the analyser's redraw
// (MAJBode, MAJZ) draws them again.
void RepositionneCompLimitationUe(TFicheOscillo_QL7_001& f);
// The parameter column width and the channel boxes' spacing after a resize of the screen area.
void redimensionnement(TFicheOscillo_QL7_001& f);
// The legend images of the four channels for the present mode and value rows: the rows beside
// the filter buttons in the sweep, XY and spectrum with a value option on, else small colour
// keys; and the rows' rectangles.
void DimensionnementLegendes(TFicheOscillo_QL7_001& f);
// Full-screen sizes: the screen image over the whole window's screen area.
void redimensionnementEcran(TFicheOscillo_QL7_001& f, bool passagePE);
