#include "measurements/window/preview_pointer_host.h"

#include "measurements/render/legend_placement.h"
#include "measurements/window/measurement_window.h"

void THoteApercuFenetre::fenetreOptionsAuPremierPlan(int sousMode) {
  if (f_.outils == nullptr) return;
  if (TFenetreLaterale* fenetre = f_.outils->sousModes.fenetre(sousMode)) fenetre->auPremierPlan();
}

void THoteApercuFenetre::MAJIGrapheEEnrOsc(int legende1) {
  if (legende1 >= 0) TPlacementLegendes(f_.DM2, f_.ecranEnrI, f_.ecranImpAp, f_.page).MAJRectLegEnr(legende1);
  rafraichitImageGraphe();
}

void THoteApercuFenetre::MAJIGrapheEImpOsc(int legende1) {
  if (legende1 >= 0) TPlacementLegendes(f_.DM2, f_.ecranEnrI, f_.ecranImpAp, f_.page).MAJRectLegImp(legende1);
  rafraichitImageGraphe();
}

void THoteApercuFenetre::dessineApercuImpGlobalOsc1() { f_.Dessine(); }

QImage* THoteApercuFenetre::imageGraphe() { return &f_.c.iGrapheE->Bitmap(); }

void THoteApercuFenetre::rafraichitImageGraphe() { f_.c.iGrapheE->repaint(); }

void THoteApercuFenetre::margesImpression(const QString& gauche, const QString& haut) {
  EditImpMargeGau = gauche;
  EditImpMargeSup = haut;
}
