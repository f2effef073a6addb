#pragma once
// The screen model as the scope display uses it.
//
// The full model (layouts of every mode, bezel, graduations, OpenGL lists) is built in
// scope/screen; until it is here, this header holds the part the display needs: the sweep and
// XY geometry with its clip region, the screen colours, the general modes and the drawing
// preset, with field names and meanings as in the full model. A sweep/XY layout and a plain
// background with its grid let the display be drawn and tested on its own.
#include <QRegion>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"

// General modes of the scope and of a record.
enum TModeGeneral : int { mgBalayage = 0, mgXY = 1, mgSpectre = 2, mgBode = 3, mgZ = 4 };

// Pen widths and colours of one rendering of a scope screen (screen, image, print).
struct TParamDessinOsc {
  QString nom;        // name of the preset (empty on the scope screen)
  int epCourbes = 1;  // curve pen; side of XY points; height of flat envelope marks
  int epQuad = 1;     // grid pen
  int epBatonsX = 1;  // width of a spectrum bar drawn as a line
  int nbClCadre = 0;  // colours in each half of clsCadre
  int nbClBXY = 0;
  int nbClSpec = 0;
  int nbClBode = 0;
  int nbClZ = 0;
  std::vector<platform::TColor> clsCadre;  // bezel gradient (image rendering)
  std::vector<platform::TColor> clsDB;     // the 11 base colours
  std::vector<platform::TColor> clsDBXY;   // one per VM series
  std::vector<platform::TColor> clsDSpec;  // one per VMS series
  std::vector<platform::TColor> clsDBode;  // one per CMB series
  std::vector<platform::TColor> clsDZ;     // one per CMZ series
};

class TEcranOscillo {
 public:
  // Lays a sweep/XY screen out in an area of larT1 x hauT1 pixels: square divisions, grid
  // centred, nbDivVO rows by nbDivHO columns.
  void redimensionnementO(int larT1, int hauT1);
  // The empty sweep (resp. XY) screen: background and grid.
  void dessineBaseBal(platform::TCanvas& canvas1, TParamDessinOsc pdessin, bool optionBordureExt);
  void dessineBaseXY(platform::TCanvas& canvas1, TParamDessinOsc pdessin, bool optionBordureExt);

  int modeGeneralE = mgBalayage;
  int posXO = 0, posYO = 0;
  int mGauO = 0, mSupO = 0;
  int larTO = 0, hauTO = 0;
  int larGO = 0, hauGO = 0;
  int nbDivVO = 8, nbDivHO = 10;
  int xOriO = 0, xOriXYO = 0, yOriO = 0;
  int x1eO_ = 0, y1eO_ = 0, x2eO_ = 0, y2eO_ = 0;  // grid rectangle
  float codivE = 1;
  float ppdOh = 0, ppdOv = 0;
  float nbPPPO = 0;
  float zoomO = 1.0f;
  int ZoomIndexO = 100;
  int mSupBodeZ = 0, hauGBodeZ = 0;
  platform::TColor clBordOClair = 0x00C8C8C8, clBordOmoyen = 0x00A0A0A0, clBordOFonce = 0x00606060;
  platform::TColor clEcranO = 0x006E583B, clEcranOGL = 0;
  platform::TColor clQuadO = 0x00A0A0A0;
  std::optional<QRegion> rgnEcran;  // grid rectangle, canvas coordinates
};
