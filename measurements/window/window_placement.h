#pragma once
// The measurement window's size and place at creation: four fifths of the screen, at least the
// 1020 x 750 of its base layout, centred in the work area, then kept inside the work area (a
// smaller screen, or a work area that does not start at the screen's corner).
#include <QRect>
#include <QSize>

struct TPlacementFenetreMesures {
  QRect fenetre;
  float codimH = 1;  // layout scale factors against the base layout
  float codimV = 1;
};

inline constexpr int kLargeurBaseMesures = 1020;
inline constexpr int kHauteurBaseMesures = 750;

TPlacementFenetreMesures PlacementFenetreMesures(QSize ecran, const QRect& zoneTravail);

class QWidget;
// A window's size on the screen with the frame a window manager draws around it (its title bar
// and borders), which is what a place on the screen must hold: its own frame once the manager has
// framed it, else the frame of the window `modele` belongs to (a window of the program the manager
// has framed already, with the same decorations), else its bare size (no window manager).
QSize TailleAvecCadre(const QWidget& fenetre, const QWidget* modele);
