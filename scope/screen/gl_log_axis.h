#pragma once
// The logarithmic frequency axis of the OpenGL grids (spectrum, Bode, impedance): main lines at
// every graduation of every decade, ticks at fifths, and labels placed so that none overlaps the
// one before it.
#include <QString>
#include <functional>

#include "scope/screen/gl_font.h"

namespace gl_axe_log {

struct Axe {
  std::function<float(double)> y;  // scene y of a frequency
  double fg1 = 0, fg2 = 0;         // ends of the axis
  double f1DecEnt = 0;             // first whole decade
  int nbDecades = 0;               // whole decades
  int nbGradParDecade = 0;         // graduations per decade
  float zS = 0, zBas = 0, zHaut = 0;
};

// Lines and ticks (inside the list being compiled; vertices at depth 3, normal (-1, 0, 0)).
void Lignes(const Axe& axe);

struct Etiquettes {
  std::function<QString(double)> texte;  // label of a graduation value
  QString texteGardeB;                   // the label whose half width guards the first whole decade
  float yDroite = 0;                     // right end of the axis (labels never pass it)
  float yGauche = 0;                     // left end
  int dernierPartiel = 0;                // last candidate of the first partial decade
  QString texteFinDecade;                // label of the end when the axis ends on a decade
  float x = 2, z = 0;
};

// The labels, each centred on its graduation and written left-justified.
void Ecrit(const Axe& axe, const Etiquettes& et, const TPoliceGL& police, float ech1);

}  // namespace gl_axe_log
