#pragma once
// The arithmetic of the scope window's layout. The layout is drawn for a 1020 x 708 window; a
// length of that base layout is multiplied by the horizontal factor H (window width / 1020) or
// the vertical factor V (window height / 708) and turned into whole pixels with r() (nearest,
// ties to even) or t() (toward zero). Every place and size of the window's controls is worked
// out with these, so other code can read the positions back.
#include <QString>
#include <functional>

namespace disposition {
// Nearest integer, ties to even (guarded conversion).
int r(double x);
// Toward zero (guarded conversion).
int t(double x);
}  // namespace disposition

// What the window's size depends on: the screen, the control bar and the user's size option.
struct TEntreeTailleFenetre {
  int larScr = 0;                     // screen width
  int hauScr = 0;                     // screen height
  int hauteurBarre = 0;               // height B of the control bar
  int optionTaille = 100;             // size option, percent (0 .. 100)
  int zoneTravailLeft = 0;            // left of the screen's work area
  int zoneTravailTop = 0;             // top of the screen's work area
};

// The window's size and place and the factors derived from them.
struct TTailleFenetre {
  int larfiche = 0, haufiche = 0;
  int Left = 0, Top = 0;
  float coDimH = 1, coDimV = 1, codimMax = 1;
  int rlfB3 = 0, rlfB4 = 0, rlfB5 = 0;  // bevel widths of the drawn buttons, at most 7
  int espHorBtn = 1;                    // gap between input buttons of a channel box, at least 1
  int wiLed = 0;                        // side of the trigger LED
  int larPann = 0, hauPann = 0;         // size of the floating read-out panels
};

// Size from the screen and the option, then the aspect limits (never wider than 1.8 times the
// height, never narrower than 1.25 times), the place (the top four fifths of the title panel lie
// under the control bar) and the factors.
TTailleFenetre CalculeTailleFenetre(const TEntreeTailleFenetre& e);

// The factors and the sizes derived from them for a window of larfiche x haufiche.
void CalculeFacteurs(TTailleFenetre& f);

// The caption of the title panel: two blanks and the application title, then blanks one at a
// time (at least one) until the text followed by the first half of `mot` is at least half the
// panel wide, then `mot`: the word is centred on the panel. `largeur` measures a text in the
// panel's font.
QString TitreCentre(const QString& titreApplication, const QString& mot, int largeurPanel,
                    const std::function<int(const QString&)>& largeur);

// Offset of a floating panel kept from the corner of the screen's drawing area, scaled by the
// ratio of the new to the old window width and kept inside the drawing area: t((pos - ancien) x
// co) + debut, at least debut, then at most fin - taille.
int PositionPanneauFlottant(int pos, int ancienDebut, float co, int debut, int fin, int taille);
