#pragma once
// The texts of a legend, measured, and the places of its box centre and arrow foot: the same on
// the laid-out page and on the printed page.
#include <QPoint>
#include <QString>

#include "measurements/render/text_metrics.h"
#include "scope/screen/label_texts.h"

// The label is the heading after its bar; it is shown with its exponent brackets (`s1L`) and
// measured without them (`s0L`) for its height.
template <typename L>
void PoseLegende(L& l, const QString& entete, TMesuresTexte& m, QPoint boite, QPoint fleche) {
  l.s1L = entete;
  SupprimeJusquaBarre(l.s1L);
  l.s0L = l.s1L;
  SupprimeCrochets(l.s0L);
  l.twLX = m.largeurScientifique(l.s1L);
  l.thL = m.hauteur(l.s0L) + 1;
  l.xCeOsc = boite.x();
  l.yCeOsc = boite.y();
  l.xFeOsc = fleche.x();
  l.yFeOsc = fleche.y();
}
