#pragma once
// The control bar's look: its thirteen colour sets, the fixed layout of its panels and buttons,
// its bevelled frame and the font of its full-screen button.
#include <QFont>
#include <QRect>
#include <QString>
#include <array>

#include "platform/canvas/colour.h"

class QPainter;

// The bar's colour set (`JeuClBarre`).
struct TJeuCouleursBarre {
  platform::TColor JCLBase = 0;
  platform::TColor JCLFdBtn = 0;            // button background
  platform::TColor JCLBoutonDesactive = 0;  // disabled face
  platform::TColor JCLBoutonDown = 0;       // pressed face
  platform::TColor JCLRG = 0;               // panels
  platform::TColor JCLLabels = 0;
  platform::TColor JCLTexteActif = 0;
  platform::TColor JCLTexteInactif = 0;
  platform::TColor JCLTexteDown = 0;
};

inline constexpr int kNbJeuxCouleursBarre = 13;

// Fills `jeu` with colour set idx (0 .. 12); any other index leaves it unchanged (false).
bool prepareJeuCl(int idx, TJeuCouleursBarre& jeu);

// The labels under the show buttons are plain with colour set 3, bold with the others.
bool LabelsBarreEnGras(int idxJeuClBarre);
// The same labels after the buttons are painted follow the scope's colour set: plain with
// sets 3, 4, 7, 9, 10 and 11.
bool LabelsBarreEnGrasPourJeuOscillo(int idxJeuClOscillo);

// The places of the bar's panels and buttons (pixels; panels in the bar, buttons in POutils).
struct TDispositionBarre {
  QRect PVisibiliteOscilloscope;
  QRect PVisibiliteGBF1, PVisibiliteGBF2;  // empty when hidden
  QRect POutils;
  std::array<int, 8> SBCentralesLeft{};   // the unit buttons (110 x 34 at top 2)
  // Tool buttons at top 2, in this order: mosaic, start-up settings, measurement window,
  // options, configurations, information, help, capture, quit.
  std::array<int, 9> outilsLeft{};
  int largeurBarre = 0, hauteurBarre = 0;
  int largeurPanneauControle = 0;
};
inline constexpr int kLeftPanneauControle = 43;
inline constexpr int kLargeurSBCentrale = 110, kHauteurSBCentrale = 34;
// The layout for nbCentrales unit buttons and a unit with nbSorties generator outputs (no unit
// object: the generator panels are left as they are, given here as hidden).
TDispositionBarre DispositionBarre(int nbCentrales, int nbSorties);

// The bevelled frame of a bar of the given size.
void DessineCadreBarre(QPainter& p, int largeur, int hauteur);

// The full-screen button's font: "arial", plain, of the largest character height not above 75
// for which "w" + texte + "w" fits in the button's width minus 6 and texte in its height.
QFont PolicePleinEcran(const QString& texte, int largeurBouton, int hauteurBouton);
