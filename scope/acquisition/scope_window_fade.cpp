// The scope window's fade in and out: the control bar's show and hide buttons start it, the
// window's fade timer steps its opacity (TMoteurAcquisition::TimerABTimer) and ends it.
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/window_gl_screen.h"
#include "scope/window/scope_window.h"
#include "shell/program_state.h"

void TAcquisitionFenetre::montreAvecFondu() {
  TEtatProgramme& p = Programme();
  moteur.fondusActifs = p.EffetsFenetres;
  if (p.EffetsFenetres) {
    moteur.AlphaBlendValue = 0;
    moteur.AlphaBlend = true;
    p.SensFondu = moteur.sensFondu = 1;
    appliqueOpacite(moteur.AlphaBlendValue, moteur.AlphaBlend);
    moteur.ActiveMinuterie(TMinuterie::AB, true);
  }
  f_.show();
  f_.raise();
  // Without a fade the OpenGL screen's host is shown at once; a fade shows it at its end.
  if (!p.EffetsFenetres) montreEcranGL();
}

void TAcquisitionFenetre::cacheAvecFondu() {
  TEtatProgramme& p = Programme();
  moteur.fondusActifs = p.EffetsFenetres;
  if (!p.EffetsFenetres) {
    f_.hide();
    return;
  }
  moteur.AlphaBlendValue = 255;
  moteur.AlphaBlend = true;
  p.SensFondu = moteur.sensFondu = -1;
  moteur.ActiveMinuterie(TMinuterie::AB, true);
}

void TAcquisitionFenetre::appliqueOpacite(int valeur, bool alphaBlend) {
  f_.setWindowOpacity(alphaBlend ? valeur / 255.0 : 1.0);
  // The fade is over once the window is opaque again: the program stops waiting for it.
  if (!alphaBlend && Programme().SensFondu == 1) Programme().SensFondu = 0;
}

void TAcquisitionFenetre::cacheFenetre() {
  f_.hide();
  f_.setWindowOpacity(1.0);
  if (Programme().SensFondu == -1) Programme().SensFondu = 0;
}
