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
  kClDBClair = 2,       // light bezel colour
  kClDBMoyen = 3,       // medium bezel colour
  kClDBFonce = 4,       // dark bezel colour
  kClDBEcran = 5,       // screen background
  kClDBQuad = 6,        // grid, graduations and frames
  kClDBOmbre = 7,       // shadow (relief) of the grid lines
  kClDBTexte = 8,       // labels and titles
  kClDBEntourage = 9,   // background around the screen
  kNbCouleursDB = 11,
};

struct TParamDessinOsc {
  int epCourbes = 1;  // curve width in pixels at zoom 1
  int epQuad = 1;     // grid line width in pixels at zoom 1
  int nbClCadre = 0;  // bezel colour list, filled by TEcranOscillo::prepareCouleursCadre
  std::vector<platform::TColor> clsCadre;
  std::vector<platform::TColor> clsDB;  // colours by role (IndexCouleurDessin)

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
