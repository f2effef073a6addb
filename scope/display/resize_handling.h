#pragma once
// The scope window's answers to size changes outside the full layout: the screen panel
// resized (PEcranXResize), the control bar re-tiling the windows (MAJMosaique1), the track bars
// pushed to repaint after their thumbs were drawn again, and the wait of the OpenGL frame
// routines for the end of the window's fade-in (apparition).
#include <QRect>
#include <functional>
#include <vector>

class QImage;
namespace platform {
class TCanvas;
}
class TFicheOscillo_QL7_001;

// The resize handler of the screen panel: nothing while the layout runs (bloqueResizeX);
// otherwise the channel boxes and the screen are sized again, the time base of the present mode
// is set again when the unit is installed (BaseDeTempsPourLaTaille), and the grid of the present
// mode is drawn straight onto the screen.
void PEcranXResize(TFicheOscillo_QL7_001& f);
// The time base of the present mode set again for the screen's size (the sweep and XY modes'
// time base, the spectrum's duration; nothing in the Bode and impedance modes): between two
// frames when the acquisition runs (BaseDeTempsPourLaTaille of the window's acquisition), at
// once otherwise.
void BaseDeTempsPourLaTaille(TFicheOscillo_QL7_001& f);
// Watches the screen panel's size and calls PEcranXResize when it changes (installed once).
void SurveilleTailleEcran(TFicheOscillo_QL7_001& f);
// Watches the window's own size (installed once): when the window is given another size than
// its layout made (by the user, or the window system), the window is laid out again for that
// size, as after a re-tiling, once the pending events are handled.
void SurveilleTailleFenetre(TFicheOscillo_QL7_001& f);
// The full layout and redraw for the size the window has now, keeping its place.
void RedispositionTailleFenetre(TFicheOscillo_QL7_001& f);
// Gives the parameter column on the right of the window a new width: its panels move with its
// left edge (they keep their widths), and the screen and the channels' panel give up the room.
// Nothing before the first layout.
void LargeurColonneParametres(TFicheOscillo_QL7_001& f, int largeur);
// Full layout and redraw after the control bar re-tiled the windows.
void MAJMosaique1(TFicheOscillo_QL7_001& f);
// Sets the bounds of every track bar again with one dimension changed by epsTB (twice for the
// vernier bars of the channels), then changes the sign of epsTB: every other call brings the
// bars back to their size.
void RafraichitTrackBars(TFicheOscillo_QL7_001& f);
// Returns once no window fade runs (at once when fades are off), pumping events meanwhile.
void apparition();
// The grid of the present general mode, with its outline, on an image of the screen's size; with
// `textes`, the boxes of the texts it writes there are added to it. On the analysers' screens,
// `sousLesQuadrants` draws on the empty screen before the quadrants, under their lines and texts.
void DessineGrilleMode(TFicheOscillo_QL7_001& f, QImage& image, std::vector<QRect>* textes = nullptr,
                       const std::function<void(platform::TCanvas&)>& sousLesQuadrants = {});
