/*
 * Measures texts on a canvas it only borrows: setting a height changes that canvas's own font, and
 * later measurements depend on it.
 */
#include "measurements/render/text_metrics.h"

#include "foundation/scientific_labels.h"
#include "platform/canvas/canvas.h"

void TMesuresCanvas::hauteurPolice(int h) {
  canvas_.Font.Height = h;
}

int TMesuresCanvas::hauteur(const QString& texte) { return canvas_.TextHeight(texte); }

int TMesuresCanvas::largeur(const QString& texte) { return canvas_.TextWidth(texte); }

int TMesuresCanvas::largeurScientifique(const QString& texte) { return LargeurTexteScientifique(canvas_, texte); }
