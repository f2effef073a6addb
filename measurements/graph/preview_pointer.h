#pragma once
// The pointer on the image-saving preview (sub-mode 2) and on the print preview (sub-mode 3) of
// the measurement window's graph image. A press grabs, whatever the button, the legend box or
// the arrow tip of a stored series (a box before a tip; of overlapping ones the legend drawn on
// top, the first of the legend order) and brings that series' legend to the front of the order;
// on the print preview a press beside every legend grabs the printed graph. A move drags what was
// grabbed: a box stays inside the image or the printable area of the sheet and its place is
// stored again in the series' physical units; a tip lands on the nearest point of the curve
// inside the plotting area; the printed graph moves on the sheet under a rubber-band frame. The
// release ends the drag and, after a graph move, lays the page out and draws the preview again.
//
// Positions: the image preview's hit rectangles are in graph-image pixels, the print preview's
// in pixels of the preview (graph-image pixels less the preview's corner); one preview pixel
// stands for coRedEnrOsc pixels of the page, where the legends' places and all limits are.
#include <QImage>
#include <QString>

#include "measurements/render/page_layout.h"
#include "measurements/render/preview_flags.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// What the pointer on the previews asks of the window.
class THotePointeurApercu {
 public:
  virtual ~THotePointeurApercu() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  // The options window of the sub-mode (image saving, print options) brought to the front and
  // repainted at once.
  virtual void fenetreOptionsAuPremierPlan(int sousMode) = 0;
  // The legend layer of the image preview (of the print preview) drawn again over the preview
  // already there, after the rectangles of series legende1's legends are recomputed (-1: none).
  virtual void MAJIGrapheEEnrOsc(int legende1) = 0;
  virtual void MAJIGrapheEImpOsc(int legende1) = 0;
  // The printed page laid out again for the graph's place, and the whole print preview redrawn.
  virtual void PrepareDessinBMEIImpOsc() = 0;
  virtual void dessineApercuImpGlobalOsc1() = 0;
  virtual void rafraichitImageGraphe() = 0;
  // The print-options window's read-only boxes of the graph's place on the sheet, in centimetres.
  virtual void margesImpression(const QString& EditImpMargeGau, const QString& EditImpMargeSup) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // The graph image, on which the rubber band of a graph move is drawn (null: none), and its
  // repaint on the screen.
  virtual QImage* imageGraphe() = 0;
};

// What a press leaves for the moves and the release: the code of the element held and the
// pointer's place at the press. One state for the graph and the previews.
struct TSourisEXP {
  int modeSourisEXP = 0;
  int x0SourisEXP = 0, y0SourisEXP = 0;
};

// Element codes of the previews: the printed graph, then a legend box and its arrow tip in the
// sweep, XY, spectrum, Bode and impedance modes (legend 2 + 2 × mode, arrow one more).
inline constexpr int kSourisGrapheImprime = 1;
inline constexpr int kSourisLegendeBal = 2;
inline constexpr int kSourisFlecheBal = 3;
inline constexpr int kSourisLegendeXY = 4;
inline constexpr int kSourisFlecheXY = 5;
inline constexpr int kSourisLegendeSpectre = 6;
inline constexpr int kSourisFlecheSpectre = 7;
inline constexpr int kSourisLegendeBode = 8;
inline constexpr int kSourisFlecheBode = 9;
inline constexpr int kSourisLegendeZ = 10;
inline constexpr int kSourisFlecheZ = 11;

// The rubber band of a graph move: its colour and pen width.
inline constexpr unsigned kCouleurCadreGraphe = 0x808080;
inline constexpr int kEpaisseurCadreGraphe = 3;

class TPointeurApercu {
 public:
  TPointeurApercu(TSourisEXP& souris, TDonnees& dm, TEcranOscillo& ecranEnrI, TEcranOscillo& ecranImpAp,
                  TMiseEnPage& page, THotePointeurApercu& hote, TDrapeauxApercu& drapeaux = DrapeauxApercu());

  // sousMode: 2 the image preview, 3 the print preview (others do nothing); X, Y: graph-image
  // pixels. The buttons play no part.
  void iGrapheEMouseDown(int sousMode, int X, int Y);
  void iGrapheEMouseMove(int sousMode, int X, int Y);
  void iGrapheEMouseUp(int sousMode, int X, int Y);

  // The legend and the arrow grabbed last in each general mode: position in the mode's legend
  // order (LD) and index of the series record (VM, CM).
  int legendeSelBalLD = 0, legendeSelBalVM = 0, legendeSelXYLD = 0, legendeSelXYVM = 0;
  int legendeSelSpectreLD = 0, legendeSelSpectreVM = 0, legendeSelBodeLD = 0, legendeSelBodeCM = 0;
  int legendeSelZLD = 0, legendeSelZCM = 0;
  int flecheSelBalLD = 0, flecheSelBalVM = 0, flecheSelXYLD = 0, flecheSelXYVM = 0;
  int flecheSelSpectreLD = 0, flecheSelSpectreVM = 0, flecheSelBodeLD = 0, flecheSelBodeCM = 0;
  int flecheSelZLD = 0, flecheSelZCM = 0;
  // Diagram of the Bode or impedance legend or arrow grabbed.
  int diagLegende = 0;
  // The box centre or arrow tip grabbed, and the printed graph's corner, at the press (page
  // pixels).
  int xCeOsc0 = 0, yCeOsc0 = 0, xFeOsc0 = 0, yFeOsc0 = 0;
  int xCont0 = 0, yCont0 = 0;
  // The graph image as it was at the press of a graph move: the rubber band is drawn over it.
  QImage bmEcranFond;

 private:
  struct TSelection {
    int& LD;
    int& VM;
  };
  TSelection selection(int mode, bool fleche);
  // The series record shown at position i of the mode's legend order, -1 when the lists do
  // not name one.
  int serieALaPosition(int mode, int i) const;
  int nbPositions(int mode) const;
  int nbSeries(int mode) const;
  // Calls f with the legend of record r in diagram d (sweep, XY and spectrum: their one legend);
  // false when the record does not exist.
  template <typename F>
  bool avecLegende(int mode, int r, int d, F&& f);
  // The legend of Bode or impedance record r in diagram d, null when there is none.
  TLegendeB* legendeB(int mode, int r, int d);

  bool prend(int mode, int X, int Y, bool fleche);
  void saisit(int mode, int i, int r, int d, bool fleche, int X, int Y);
  void auPremierPlan(int mode, int i, int d);
  void prendGraphe(int X, int Y);

  // Page pixels of a pointer displacement of (dX, dY) preview pixels.
  QPoint deplacement(int sousMode, int mode, int dX, int dY) const;
  void glisseLegende(int sousMode, int mode, int dX, int dY);
  void ancreLegende(int mode, int r, const TEcranOscillo& e);
  void glisseFleche(int sousMode, int mode, int dX, int dY);
  void deplaceGraphe(int dX, int dY);
  void dessineCadre();
  void rafraichit(int sousMode, int r);

  TSourisEXP& souris_;
  TDonnees& dm_;
  TEcranOscillo& ecranEnrI_;
  TEcranOscillo& ecranImpAp_;
  TMiseEnPage& page_;
  THotePointeurApercu& hote_;
  TDrapeauxApercu& drapeaux_;
};
