#pragma once
// The printed page laid out again at the printer's resolution: the paper and its margins from the
// printer metrics and the orientation, the screen model at the chosen scale or fitted to the
// printable area, the block (title, screen, sensitivity band, centring column) and its place, the
// centring labels and the legends of the current general mode. Everything is in printer pixels from
// the corner of the printable area.
//
// Across and down the paper the printer pixels per millimetre are those of the paper's own axes: a
// landscape page runs across the printer's vertical axis. Fitting uses the same axes and the same
// margins as the page (the preview's sheet does the same).
#include <QString>
#include <vector>

#include "measurements/render/page_drawing.h"
#include "measurements/render/page_layout.h"
#include "measurements/render/printer_metrics.h"
#include "measurements/render/text_metrics.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// The options and state a printed page is laid out from.
struct TEntreesPageImprimee {
  TDonnees& dm;
  TEcranOscillo& ecranImpAp;
  const TEcranOscillo& ecranOExp;  // its division counts
  const TParametresImprimante& imprimante;
  const TOptionsImage& image;            // the composition panel
  const TOptionsImpression& impression;  // the print window
  TMiseEnPage& page;                     // in: hMargeX, nbCoches, sTitreOsc, echImmPD, ajustePage,
                                         // x1PosI, y1PosI
  QString sMaxEntete;                    // the widest channel header
  int fzEnrOsc = 15;
  float EpCourbes = 0.2f;  // curve thickness, mm
};

// What the layout leaves for the drawing, in printer pixels.
struct TPageImprimee {
  bool paysage = false;  // orientationImp
  float Ph = 0,
        Pv = 0;      // printer pixels per millimetre across and down the paper
  int W = 0, H = 0;  // the printable page
  int G2 = 0;        // a 2 mm gap
  int hL = 0;        // font height while the block is sized
  int hT = 0;        // font height of the page texts
  float coFontX = 1.4f;
  int T = 0;           // title height
  int th = 0;          // height of a line of page text
  int L = 0, Y = 0;    // the block's left and top edges
  int hx = 0, hy = 0;  // half sizes of a legend's foot disc
  bool titre = false;  // a title is printed
  std::vector<TPosCentrage> centrages;
  int xCentrages = 0, xConnecteurs = 0;  // label column, start of the connectors
};

// Lays the page out. `mesures` measures on the printer's canvas; it is given the layout height
// while the block is sized and the page-text height for the texts, both in printer pixels and in
// the same proportion to the page as on the preview's sheet. Throws std::exception when the
// metrics describe no page.
TPageImprimee DisposePageImprimee(TEntreesPageImprimee& e, TMesuresTexte& mesures);
