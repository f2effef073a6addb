#pragma once
// The picture sheet of the measurement window's tool bar: 35 rows of four 64 x 64 cells, one row
// per button picture, the four cells of a row being the faces up, disabled, clicked and down.
// The program reads the sheet that ships with it (pictures/tool_bar_faces.png, compiled in as a
// resource); DessineFeuilleFaces draws the same sheet from our own shapes. The tests compare the
// two and write the drawing into the build tree, to be copied over the shipped file when the
// icons change.
#include <QImage>

inline constexpr int kCoteCellule = 64;
inline constexpr int kLignesFeuille = 35;
inline constexpr int kLargeurFeuille = 4 * kCoteCellule;
inline constexpr int kHauteurFeuille = kLignesFeuille * kCoteCellule;

// The faces of a button, in the order of the sheet's columns.
enum TFaceBouton { faceHaut = 0, faceInactive = 1, faceCliquee = 2, faceEnfoncee = 3 };

// The sheet drawn from scratch, 24-bit.
QImage DessineFeuilleFaces();

// The shipped sheet, 24-bit (null when the resource is missing).
QImage FeuilleFacesLivree();
