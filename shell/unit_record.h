#pragma once
// One entry of the control bar's table of installed units.
#include <QString>

class TCentrale;

struct TCentraleInsPre {
  TCentrale* Centrale1 = nullptr;  // the driver object; only the active unit's entry holds one
  QString nom;
  QString nomPetit;
  bool installee = false;
  bool presente = false;
  int typecentrale = 0;
  QString numeroSerie;  // at most 30 characters
  QString cheminDLL;
  int h1 = 0;  // row height and text width in the choice panel of the message window
  int w1 = 0;
};
