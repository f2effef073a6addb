#pragma once
// One pair of measuring cursors on one axis of one screen, and the common update rule: the
// positions from the values when the values are authoritative, the positions kept inside the
// grid or diagram and apart, then the values from the positions.
//
// A pair has a reference cursor, the one whose place decides which cursor gives way: the left
// vertical cursor and the upper horizontal one. On the GDI screen the reference cursor lies at
// the smaller coordinate (x grows to the right, y downwards); in the OpenGL scene at the larger
// one (y grows to the left, z upwards).
#include <functional>
#include <limits>

// The gap rule: when the reference cursor lies in the far half (at or beyond the middle, seen
// from its own side), it gives way and keeps at least `ecart` from the other; otherwise the
// other cursor gives way. sens is +1 for the GDI screen, −1 for the OpenGL scene. Only one
// cursor moves; nothing is clamped again afterwards.
void Ecarte(float& ref, float& autre, float milieu, float ecart, int sens);

// How a pair lives on its axis during one update.
struct TAxePaire {
  std::function<float(long double)> position;  // value → position
  std::function<long double(float)> valeur;    // position → value
  // Keeps the two positions inside the grid or diagram (may round them to whole pixels).
  std::function<void(float& ref, float& autre)> borne;
  float milieu = 0, ecart = 12;
  int sens = +1;
  // Limits of each cursor's value (a time never below 0 nor beyond the record).
  long double minRef = -std::numeric_limits<long double>::infinity();
  long double maxRef = std::numeric_limits<long double>::infinity();
  long double minAutre = -std::numeric_limits<long double>::infinity();
  long double maxAutre = std::numeric_limits<long double>::infinity();
};

// The positions and values of a pair, the reference cursor first.
struct TPaireCurseurs {
  float& pRef;
  float& pAutre;
  long double& vRef;
  long double& vAutre;
};

// The common update rule on one pair. A value or position that is not finite is never taken:
// the cursor keeps its previous position (from a value) or value (from a position).
void MetAJourPaire(TPaireCurseurs p, const TAxePaire& axe, int priorite);

// Clamps: both positions within [a, b]; with whole pixels, rounded halves to even.
std::function<void(float&, float&)> BornesCommunes(float a, float b);
std::function<void(float&, float&)> BornesCommunesPixels(float a, float b);
// The GDI sweep and XY vertical cursors: the left one only kept right of the left edge, the
// right one left of the right edge, both rounded.
std::function<void(float&, float&)> BornesExterieuresPixels(float gauche, float droite);
