#pragma once
// What a screen drawing is given: the drawing preset (pen widths and colour lists) and the
// font records. The same preset serves the screen colours and the monochrome and grey-level
// presets of printing and images; it is passed by value.
#include <QString>
#include <cstddef>
#include <vector>

#include "platform/canvas/colour.h"

// Fixed roles of the entries of TParamDessinOsc::clsDB.
enum IndexCouleurDessin : int {
  kClDBClair = 2,      // light bezel colour
  kClDBMoyen = 3,      // medium bezel colour
  kClDBFonce = 4,      // dark bezel colour
  kClDBEcran = 5,      // screen background
  kClDBQuad = 6,       // grid, graduations and frames
  kClDBOmbre = 7,      // shadow (relief) of the grid lines
  kClDBTexte = 8,      // labels and titles
  kClDBEntourage = 9,  // background around the screen
  kNbCouleursDB = 11,
};

struct TParamDessinOsc {
  int epCourbes = 1;  // curve width in pixels at zoom 1
  int epQuad = 1;     // grid line width in pixels at zoom 1
  int nbClCadre = 0;  // bezel colour list, filled by TEcranOscillo::prepareCouleursCadre
  std::vector<platform::TColor> clsCadre;
  std::vector<platform::TColor> clsDB;  // colours by role (IndexCouleurDessin)
  // The series colours and the preset's name, filled by the scope display's preparation and
  // by the measurement window's presets.
  QString nom;             // name of the preset (empty on the scope screen)
  int epBatonsX = 1;       // width of a spectrum bar drawn as a line
  int nbClBXY = 0;         // entries of clsDBXY
  int nbClSpec = 0;        // entries of clsDSpec
  int nbClBode = 0;        // entries of clsDBode
  int nbClZ = 0;           // entries of clsDZ
  std::vector<platform::TColor> clsDBXY;   // one per sweep/XY series (VM)
  std::vector<platform::TColor> clsDSpec;  // one per spectrum series (VMS)
  std::vector<platform::TColor> clsDBode;  // one per Bode series (CMB)
  std::vector<platform::TColor> clsDZ;     // one per impedance series (CMZ)

  // The colour of a role; black when the list is shorter.
  platform::TColor couleur(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < clsDB.size()
               ? clsDB[static_cast<std::size_t>(index)]
               : platform::clBlack;
  }
};

// A font description: face name and height.
struct TPolice {
  QString nom;
  int height = 0;
};
