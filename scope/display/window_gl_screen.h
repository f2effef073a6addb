#pragma once
// The scope window's OpenGL screen: the scene rendered into the screen host ficheEcran while
// the control bar's OpenGL option is on. The set-up hands the screen refresh its OpenGL frame
// (so that the refresh renders OpenGL instead of the GDI layers) and gives the cursor code the
// scene to rebuild its marks in.
#include <QImage>
#include <QPoint>

class TFicheOscillo_QL7_001;
class TSceneGLOscillo;
struct TLectureLente;

// Complete set-up of the OpenGL screen on ficheEcran (context, view, fonts, lists, marks). When
// no rendering context can be made, text 146 is shown, the option goes back to GDI and false is
// returned. Nothing (false) while the option is off or before the screen model exists.
bool PrepareOpenGLFenetre(TFicheOscillo_QL7_001& f);
// The host shown again once the screen is laid out (the set-up leaves it hidden), with a frame
// rendered at once: a stopped acquisition sends none. Nothing without the scene.
void MontreEcranGL(TFicheOscillo_QL7_001& f);
// The screen back to the classic drawing: the OpenGL scene released, its host hidden, the
// classic image shown.
void QuitteOpenGL(TFicheOscillo_QL7_001& f);
// The scene once set up, else nullptr.
TSceneGLOscillo* SceneGLFenetre(TFicheOscillo_QL7_001& f);
// The window's present state handed to the scene (trigger, cursors, unit, Bode and impedance).
void MAJEtatSceneGL(TFicheOscillo_QL7_001& f);
// After the number of vertical divisions changed from ancNbDivHO x ancNbDivVO: the view sized
// again, the screen's frame, backgrounds and grids compiled again, the OpenGL cursors and the
// read-out panels placed at the same share of the grid. Nothing without the scene.
void DivisionsEcranGL(TFicheOscillo_QL7_001& f, int ancNbDivHO, int ancNbDivVO);
// After a re-tiling or a layout in OpenGL display: the view sized for the host again, the
// cursors, curves and marks rebuilt.
void RedimensionneSceneGL(TFicheOscillo_QL7_001& f);
// The drawing steps of the frame routines in OpenGL display (nothing without the scene):
// before a fast frame, the first curve list alone shown;
void DebutTrameRapideGL(TFicheOscillo_QL7_001& f);
// the end of a fast sweep or fast XY frame: the view sized for ficheEcran and lit, and unless the
// unit still waits, the frame's curve list compiled and rendered;
void DessinFinalRapideGL(TFicheOscillo_QL7_001& f, bool enAttente);
// before a slow frame, its pieces from point 0 (the slow sweep always draws its trace);
void DebutTrameLenteGL(TFicheOscillo_QL7_001& f, bool xy);
// after a read of a slow sweep (xy false) or slow XY frame: the piece being filled compiled
// again, the front moved, one frame rendered;
void DessineLectureLenteGL(TFicheOscillo_QL7_001& f, const TLectureLente& lecture, bool xy);
// one frame rendered as the scene stands;
void RendGL(TFicheOscillo_QL7_001& f);
// The spectrum's curve list compiled again from the record (nothing without the scene).
void PrepareSpectreCourbesGL(TFicheOscillo_QL7_001& f);
// The screen as the OpenGL view shows it now, for the screen capture: one frame rendered into
// the back buffer (not shown) and read back. Null without the scene.
QImage ImageEcranGL(TFicheOscillo_QL7_001& f);
// The whole OpenGL screen host as the display shows it, for the screen capture of the scope
// window: one frame rendered into the back buffer (not shown) and the whole buffer read back, the
// view with the clear colour around it. Null without the scene.
QImage ImageHoteGL(TFicheOscillo_QL7_001& f);
// The top-left corner of the screen view in its host window (OpenGL counts the view's place
// from the bottom); (0, 0) without the scene.
QPoint PositionVueGL(TFicheOscillo_QL7_001& f);
// the end of a complete spectrum frame: its lists compiled, one frame rendered.
void DessinSpectreGL(TFicheOscillo_QL7_001& f);
// The Bode or impedance quadrants of the present mode laid out again with their display lists
// (after their ranges changed).
void QuadrantsBodeZGL(TFicheOscillo_QL7_001& f);
// After a change of general mode in OpenGL display: the lists of the new mode, and with the
// animation asked for and the control bar's option on, the new screen slid in.
void ChangementModeGL(TFicheOscillo_QL7_001& f, bool avecTranslation);
