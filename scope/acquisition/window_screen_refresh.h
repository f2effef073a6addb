#pragma once
// The scope window's screen refresh: the GDI drawing of its record and screen model, and the
// three-layer screen that shows it.
#include "scope/display/scope_display.h"
#include "scope/display/screen_refresh.h"

#include <QString>

struct TRafraichissementOscillo {
  TRafraichissementOscillo(TEcranOscillo& ecran, TDonnees& dm) : affichage(ecran, dm), ecranGDI(affichage) {}
  TRafraichissementOscillo(const TRafraichissementOscillo&) = delete;
  TRafraichissementOscillo& operator=(const TRafraichissementOscillo&) = delete;

  TAffichageOscillo affichage;
  TEcranGDI ecranGDI;
};

