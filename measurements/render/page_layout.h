#pragma once
// The layout of the page that the page geometry leaves for the drawing, the legends, the
// previews and the printing: the saved image's bands and preview, and the printed sheet, its
// margins, scale and block. Sizes in pixels of the page bitmap unless stated.
#include <QSize>
#include <QString>
#include <array>
#include <vector>

#include "foundation/geometry.h"

struct TMiseEnPage {
  // Both pages.
  int ep1X = 0;           // curve thickness of the image in pixels (set by the image's layout only)
  QString sTitreOsc;      // the title text
  int yTitre = 0, hTitre = 0, xtitre = 0;
  int nbCoches = 0;       // sensitivity texts to write
  int hSensibs = 0;       // height of the sensitivity band
  int lCentragesX = 0;    // width of the centring column
  int x0leg = 0, y0leg = 0;  // origin of the sensitivity texts
  int xtC0 = 0, xtC1 = 0;    // start of the centring leader lines, x of the centring labels
  float coRedEnrOsc = 0;     // page pixels per preview pixel (0 on a fresh window)
  TRect rectDApercu;         // the preview in the graph image
  // The order in which the legends of a Bode (impedance) series' diagrams are drawn, the last on
  // top: the diagram of a legend or arrow grabbed on a preview moves to the last slot.
  std::array<int, 4> DiDeB{3, 2, 1, 0};
  std::array<int, 5> DiDeZ{4, 3, 2, 1, 0};

  // The saved image.
  int larEnrOsc = 0, hauEnrOsc = 0;
  int larDApEnr = 0, hauDApEnr = 0;

  // The printed page.
  float a = 5.7f;              // page-bitmap pixels per millimetre
  bool paysage = false;        // orientationImp
  int larImpBmEIX = 0, hauImpBmEIX = 0;
  float mGauImm = 0, mDroImm = 0, mSupImm = 0, mInfImm = 0;  // unprintable margins, mm
  int larP = 0, hauP = 0;      // the preview sheet in graph-image pixels
  int hMargeX = 0;             // top margin of the block
  float echImmPD = 10;         // millimetres per division
  bool ajustePage = false;     // fit the scale to the sheet
  float echIppdAp = 0;         // page-bitmap pixels per division
  float echIppd = 0;           // printer pixels per division across
  int larImpOscBmEI = 0, hauImpOscBmEI = 0;  // the block
  float x1PosI = 0, y1PosI = 0;              // the block's place, mm from the printable area
  TRect contourImpApY;                       // the block on the page bitmap

  // The font height of the title and legends, and the sizes of the bitmaps: the page, the
  // title, the legend sprite, the reduced legend sprite and the preview work bitmap.
  int hauteurPolice = 0;
  QSize bmEI, bmEITitre, bmEILeg, bmApercuLeg0, bmApercuInterX;
};

// Graph-image coordinates of a point of the saved image's page bitmap, the image-saving preview
// being the page reduced by `coRedEnrOsc` and placed at `rectDApercu` (a page without a layout
// yet, ratio 0 or not finite, maps at full scale).
int xBmEI_IGrEO(const TMiseEnPage& page, int xBmEI1);
int yBmEI_IGrEO(const TMiseEnPage& page, int yBmEI1);
// The inverse mappings, graph image to page bitmap. Nothing calls them: the preview pointer
// moves legends and the printed graph by the pointer's travel scaled by `coRedEnrOsc`.
int xIGrE_BmEIO_(const TMiseEnPage& page, int xIgrE1);  // not called: see above
int yIGrE_BmEIO_(const TMiseEnPage& page, int yIgrE1);  // not called: see above

// One item of a check list: enabled and ticked.
struct TElementCoche {
  bool actif = true;
  bool coche = false;
};

// The items that count: enabled and ticked.
int NombreCoches(const std::vector<TElementCoche>& liste);

// The options of the image-saving window that the page reads, with their values at creation
// (in the print sub-mode its composition panel drives the printed page too).
struct TOptionsImage {
  int TBEnrEchelle = 50;        // pixels per division, 20..200
  int TBTailleOscBode = 640;    // width of a Bode or impedance image, 200..2000
  int RGEnrEpaisseur = 0;       // curve thickness in pixels, minus 1
  bool CBEnrAffCadre = true;
  bool CBEnrAffTitre = true;
  QString EditEnrTitreX = QStringLiteral("Oscillogramme n°1");
  int RGEnrAlignementTitre = 0;  // 0 left, 1 centred, 2 right
  bool CBEnrCentrage = false;
  std::vector<TElementCoche> CLBEnrSensBalX{{true, true}};  // item 0 the time base
  std::vector<TElementCoche> CLBEnrSensSpectreX;
  bool RBEnrCouleur = false;  // colour rendering ("Couleurs"); monochrome at creation
};

// The options of the print-options window that the printed page reads, at creation.
struct TOptionsImpression {
  bool RBImpPortrait = true, RBImpPaysage = false;
  bool CBImpCentrer = false;
  int TBImpBodeTaille = 1000;  // per mille of the available width
  int TBEchImp = 20;           // half millimetres per division, 10..100
  QString EditEchImp;
  bool bloqueChange = false;
};
