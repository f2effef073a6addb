#pragma once
// The pictures of the control bar's tool buttons, drawn as vector shapes in one colour so that
// each of a button's four faces shows its icon in that face's text colour.
#include <QColor>
#include <QRectF>
#include <array>

class QPainter;
struct TSpeedButton;

enum class TIconeOutil {
  Mosaique,        // four tiles: the windows laid side by side
  Nouveau,         // a turning arrow: back to the default settings
  Mesures,         // a graph with a curve: the measurement window
  Options,         // a cog wheel: the preferences
  Configurations,  // a diskette: the stored configurations
  Info,            // an "i" in a circle: about the program
  Aide,            // an open book: the help
  Capture,         // a camera: the screen capture
};

// Draws the icon centred in the zone (a square of the zone's smaller side).
void DessineIconeOutil(QPainter& p, const QRectF& zone, TIconeOutil icone, const QColor& couleur);

// Draws the icon on each face of a button's glyph strip (NumGlyphs faces side by side), in the
// face's colour: up, disabled, clicked, down.
void PoseIconeSurFaces(TSpeedButton& bouton, TIconeOutil icone, const std::array<QColor, 4>& couleurs);
