#pragma once
// The scope window's screen refresh: the GDI drawing of its record and screen model, and the
// three-layer screen that shows it.
#include "scope/display/scope_display.h"
#include "scope/display/screen_refresh.h"
#include "scope/display/slow_sweep_painter.h"

#include <QString>

class TFicheOscillo_QL7_001;

struct TRafraichissementOscillo {
  TRafraichissementOscillo(TEcranOscillo& ecran, TDonnees& dm)
      : affichage(ecran, dm), ecranGDI(affichage), dessinLent(affichage, ecranGDI) {}
  TRafraichissementOscillo(const TRafraichissementOscillo&) = delete;
  TRafraichissementOscillo& operator=(const TRafraichissementOscillo&) = delete;

  TAffichageOscillo affichage;
  TEcranGDI ecranGDI;
  TDessinLent dessinLent;  // the slow frames, read by read
};


// What the screen's marks read of the window: the channel colours, the trigger channel and its
// series, the pretrigger time, the unit's trigger level and a level waiting for the end of the
// frame, the sweep speed and the division factor.
void EtatMarquesEcran(TFicheOscillo_QL7_001& f, TEtatOscillo& etat);

// Before a fast frame triggers: the curve layer of the coming frame made ready, with the
// acquisition timing of the last frame written on it (its curves are drawn on it at the frame's
// end).
void PrepareCalqueCourbes(TFicheOscillo_QL7_001& f);

// The spectrum curves are drawn (not while they wait for the spectrum of channels just switched
// on or off).
bool DessinerCourbesSpectre(const TFicheOscillo_QL7_001& f);

// The window's screen is drawn through OpenGL: the bar's choice, once the window has an OpenGL
// frame to render. Until then the GDI screen shows it, so that the screen is never left blank.
bool EcranEnOpenGL(TFicheOscillo_QL7_001& f);

// Traces or envelopes for the frame being filled, by the rule of the screen that draws it (the
// OpenGL curve lists read the choice, they do not make it): after a change of time base, of
// general mode or of the screen's size.
void ChoisitDessinVMO(TFicheOscillo_QL7_001& f);
