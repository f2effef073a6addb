#pragma once
// The GDI screen of the scope in three layers: the background (frame, grid, scales) in
// bmEcran0X; the background with the centring lines, curves, scale labels and trigger marks in
// bmEcranX; that with the measuring cursors in bmEcran1. The screen shown, iEcran, receives
// bmEcran1 when the cursors are shown, else bmEcranX.
#include <QImage>
#include <QString>

#include "platform/canvas/canvas.h"
#include "scope/display/scope_display.h"

class TEcranGDI {
 public:
  explicit TEcranGDI(TAffichageOscillo& affichage);

  // All layers at the screen model's size (larTO x hauTO).
  void dimensionneCalques();
  // Redraws the screen; with avecBase the background layer first.
  void dessinNormalEcran(bool avecBase);
  // Redraws with a new background and without the sweep and XY curves.
  void dessinEffacementEcran();
  // Keeps a copy of the finished screen for the screen capture (not during a transition).
  void captureEcran();
  // The information line of the acquisition (mode, frame duration and points). It is logged;
  // nothing replaces a window caption with it.
  QString afficheInfoX() const;

  QImage bmEcran0X, bmEcranX, bmEcran1;
  QImage iEcran;      // the screen shown
  QImage bmCapEcran;  // the last finished screen
  bool captureDispo = false;
  bool translationEnCours = false;  // the window is being moved by a transition
  bool panneauxVisibles = false;    // the two read-out panels are shown
  bool DessinerCourbesModeSpectre = true;
  int nbCnxActifsSpec = 0;

 private:
  void dessine(bool avecBase, bool avecCourbes);
  TAffichageOscillo& aff_;
};
