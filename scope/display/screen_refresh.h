#pragma once
// The GDI screen of the scope in three layers: the background (frame, grid, scales) in
// bmEcran0X; the background with the centring lines, curves, scale labels and trigger marks in
// bmEcranX; that with the measuring cursors in bmEcran1. The screen shown, iEcran, receives
// bmEcran1 when the cursors are shown, else bmEcranX. In OpenGL display the screen is one
// OpenGL frame instead, rendered by the OpenGL display that the window hands over.
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

#include "platform/canvas/canvas.h"
#include "scope/display/scope_display.h"

class TTXqOpenGL1;

// The OpenGL display of the screen as the refresh uses it.
// The diagnostic information line of the acquisition: the mode (with the sweep speed,
// modeBalayage 0 slow, 1 fast), the frame duration and the frame's number of points. Empty in
// the Bode and impedance modes.
QString TexteInfoX(const TDonnees& dm, int modeBalayage);

struct TEcranGLRafraichi {
  std::function<void()> dessineGL;              // renders one frame of the screen and shows it
  std::function<void(int mg1)> EffaceEcranGL;   // renders the empty screen of a general mode
  TTXqOpenGL1* XqOpenGL1 = nullptr;             // its views, read by the screen capture
  int idxVueEcran = 0;                          // the view of the screen
};

class TEcranGDI {
 public:
  explicit TEcranGDI(TAffichageOscillo& affichage);

  // All layers at the screen model's size (larTO x hauTO).
  void dimensionneCalques();
  // Redraws the screen; with avecBase the background layer first. In OpenGL display: one
  // OpenGL frame.
  void dessinNormalEcran(bool avecBase);
  // Redraws with a new background and without the sweep and XY curves. In OpenGL display: the
  // empty screen of the present mode.
  void dessinEffacementEcran();
  // Before a fast sweep or XY frame triggers: the curve layer of the coming frame made ready
  // from the background, with the centring marks, the technical parameters written by
  // parametresTechniques and, in full screen, the scale labels. It is made in the spare layer,
  // so that the layer shown stays whole while the unit waits; the next redraw of the curves
  // (the frame's end) draws them on it. A new background, a new size or an erase redraw sets it
  // aside. Nothing in OpenGL display, nor without a background of the screen's size.
  void prepareCalqueCourbes(const std::function<void(platform::TCanvas&)>& parametresTechniques);
  // Keeps a copy of the finished screen (24 bits a pixel) for the screen capture: the screen
  // shown, or the OpenGL view of the screen. Nothing during a transition, nor in OpenGL display
  // without a view to read.
  void captureEcran();
  // The information line of the acquisition (mode, frame duration and points). It is logged;
  // nothing replaces a window caption with it.
  QString afficheInfoX() const;

  QImage bmEcran0X, bmEcranX, bmEcran1;
  QImage iEcran;      // the screen shown
  // The boxes of the texts written on the background when it was last drawn, and on the curve
  // layer at the last redraw of the curves (the spectrum's time labels).
  std::vector<QRect> textesFond, textesCourbes;
  // Makes bmEcran0X a picture of its own before it is drawn on, its pixels kept: when another
  // image shares them (the window keeps the last background), they are copied into the spare
  // background picture when nothing else holds it, rather than into a new picture.
  void fondEnPropre();
  // Where the slow sweep's front line was last drawn on the layers; empty once a redraw of the
  // layers has taken it away.
  QRect frontLent;
  QImage bmCapEcran;  // the last finished screen
  bool captureDispo = false;
  bool translationEnCours = false;  // the window is being moved by a transition
  bool panneauxVisibles = false;    // the two read-out panels are shown
  bool DessinerCourbesModeSpectre = true;  // the spectrum's curves are drawn
  int nbCnxActifsSpec = 0;
  bool modeGL = false;  // the screen is shown through OpenGL (the control bar's choice)
  TEcranGLRafraichi gl;

 private:
  void dessine(bool avecBase, bool avecCourbes);
  // bmEcranX := a copy of bmEcran0X, without a new picture when the spare one is free.
  void copieFond();
  // bmCapEcran := the screen in 24 bits a pixel, in the picture it has when nothing else holds it.
  void copieCapture(const QImage& ecran);
  TAffichageOscillo& aff_;
  QImage reserveFond_;  // the background before the last one, drawn again by fondEnPropre
  QImage reserve_;          // the curve layer of the frame before
  bool calquePrepare_ = false;  // reserve_ holds the layer prepared for the coming frame
  QImage reserveMarques_;   // the marks layer of the frame before
};
