/*
 * Forwards the preview pointer's requests to the parts of the measurement window that do the
 * drawing, and keeps the margin texts itself. Drawing into the graph image shows only after a
 * repaint.
 */
#include "measurements/window/preview_pointer_host.h"

#include "measurements/window/measurement_window.h"
#include "measurements/window/print_windows.h"

void THoteApercuFenetre::fenetreOptionsAuPremierPlan(int sousMode) {
  if (f_.outils == nullptr) return;
  // A sub-mode may have no side window, hence the null test.
  if (TFenetreLaterale* fenetre = f_.outils->sousModes.fenetre(sousMode)) fenetre->auPremierPlan();
}

void THoteApercuFenetre::MAJIGrapheEEnrOsc(int legende1) { f_.hoteImage.MAJIGrapheEEnrOscImage(legende1); }

void THoteApercuFenetre::MAJIGrapheEImpOsc(int legende1) { f_.apercus.MAJIGrapheEImpOsc(legende1); }

void THoteApercuFenetre::PrepareDessinBMEIImpOsc() { f_.hoteImage.PrepareDessinBMEIImpOsc(); }

void THoteApercuFenetre::dessineApercuImpGlobalOsc1() { f_.Dessine(); }

// Points at the widget's own bitmap, not a copy.
QImage* THoteApercuFenetre::imageGraphe() { return &f_.c.iGrapheE->Bitmap(); }

void THoteApercuFenetre::rafraichitImageGraphe() { f_.c.iGrapheE->repaint(); }

void THoteApercuFenetre::margesImpression(const QString& gauche, const QString& haut) {
  // Stored first, so the texts are kept even without a print-options window.
  EditImpMargeGau = gauche;
  EditImpMargeSup = haut;
  if (TFicheOscillo_QL7_ImprimerX* fenetre = f_.ImprimerX()) {
    fenetre->EditImpMargeGau->setText(gauche);
    fenetre->EditImpMargeSup->setText(haut);
  }
}
