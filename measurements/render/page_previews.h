#pragma once
// The previews of the image and of the printed page in the measurement window's graph image.
// A whole redraw is a loop of passes on the user-interface thread: each pass lays the page out
// from the current options, draws it at full size, reduces it into the preview (letting events
// through) and puts the reduced legends on it. A newer request (`redessinerApercu`) ends the
// pass and starts another; an abandon ends the loop. No worker thread: the flags are plain
// Booleans read after each reduced row.
#include <QImage>
#include <QRect>
#include <QString>

#include "measurements/render/page_layout.h"
#include "measurements/render/preview_flags.h"

// The page bitmaps shared by the previews and the page drawing.
struct TBitmapsApercu {
  QImage bmEI;            // the page at full size (image or printed page)
  QImage bmApercu0;       // the page reduced to preview size
  QImage bmApercuInterX;  // the work bitmap in which a preview is composed
};

// The read-only fields of the print-options window that the printed-page preview fills.
struct TChampsImpression {
  QString EditImpHauteur, EditImpLargeur, EditImpMargeGau, EditImpMargeSup;
  QString EditEchImp;         // sweep, XY and spectrum
  QString EditTailleImpBode;  // Bode and impedance
  QString EditEpCourbes;
};

// What a redraw asks of the window: the layout, the drawings of the page and of its legends
// (which draw into the bitmaps above) and the fields it fills.
class THoteApercus {
 public:
  virtual ~THoteApercus() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  // The graph image's refresh on the screen.
  virtual void rafraichitGraphe() = 0;
  // The window's status line.
  virtual void message(const QString&) = 0;

  // The saved image.
  virtual void PrepareDessinBMEIEnrOsc() = 0;
  // The image-saving window's scale and size fields.
  virtual void champsTailleImage(int echelle, int larEnrOsc, int hauEnrOsc) = 0;
  virtual void DessineBMEIEnrOsc(int mode1) = 0;
  virtual void dessineLegEnrOscX(QImage& sur) = 0;
  virtual void DessineBMLegOsc() = 0;
  virtual void PrepareApercuEnrOsc() = 0;
  virtual void dessineApercuEnrLegOscX(QImage& sur) = 0;

  // The printed page.
  virtual void PrepareDessinBMEIImpOsc() = 0;
  virtual void champsImpression(const TChampsImpression&) = 0;
  virtual void DessineBMEIImpOsc() = 0;
  virtual void MAJRectLegImp(int legende) = 0;
  virtual void dessineApercuImpLegOscX(QImage& sur) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // The graph image that shows the previews.
  virtual QImage& iGrapheE() = 0;
  // Set while the window switches sub-modes: no preview is drawn.
  virtual bool bloqueDessineApercuEnrOsc() const = 0;
  virtual bool bloqueDessineApercuImpOsc() const = 0;
  virtual int modeGeneral() const = 0;
  virtual int TBImpBodeTaille() const = 0;
  virtual float EpCourbes() const = 0;
};

// The status line of the image preview: "Réduction à  " + " " + the preview's width in per cent
// of the image's + " %" when the page is reduced by more than 0.1 %, else "Taille réelle".
QString MessageApercuEnr(float coRedEnrOsc, int larDApEnr, int larEnrOsc);
// The reduction message while a size track bar moves: "Aperçu réduit à  " + per cent + " %",
// or "Taille réelle".
QString MessageApercuReduit(float coRedEnrOsc, int larDApEnr, int larEnrOsc);

// The lightening in per cent of the waiting background's column x in a graph image W wide:
// (sin(2π / (W / 2 − x / 3) × x) + 1) × 15; a column where the divisor vanishes takes 15.
double TeinteAttente(int x, int W);
// Paints the waiting background: one vertical line per column in the window's background colour
// lightened by the column's tint.
void PeintAttente(QImage& image);

// The print-options fields for the printed page's layout.
TChampsImpression ChampsImpression(const TMiseEnPage& page, int modeGeneral, int TBImpBodeTaille, float EpCourbes);

class TApercusPage {
 public:
  TApercusPage(THoteApercus& hote, TMiseEnPage& page, TDrapeauxApercu& drapeaux = DrapeauxApercu());

  // Whole redraws of the image preview and of the printed-page preview.
  void dessineApercuEnrGlobalOsc1();
  void dessineApercuImpGlobalOsc1();
  // The preview picture at the top-left corner of the preview rectangle: the reduced page when
  // the page is reduced, else the page itself.
  void dessineApercuEnrOsc(QImage& sur);
  // The printed-page preview recomposed from the reduced page and the legends, after the
  // rectangles of legend `legende1` are updated (-1: none).
  void MAJIGrapheEImpOsc(int legende1);

  TBitmapsApercu bitmaps;
  // The passes run by the last whole redraw.
  int passes = 0;

 private:
  void passeEnr();
  void passeImp();
  void copieApercu(const QImage& source, QPoint destination);
  // The print preview recomposed: the reduced page and its legends on a blank sheet, copied to
  // the sheet's place in the graph image.
  void composeFeuille();

  THoteApercus& hote_;
  TMiseEnPage& page_;
  TDrapeauxApercu& drapeaux_;
};
