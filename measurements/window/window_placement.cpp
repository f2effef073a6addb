/*
 * Computes the measurement window's starting rectangle and scale factors, and the size a window
 * takes up with its frame.
 */
#include "measurements/window/window_placement.h"

#include <QWidget>
#include <algorithm>

TPlacementFenetreMesures PlacementFenetreMesures(QSize ecran, const QRect& zoneTravail) {
  int largeur = std::max(4 * ecran.width() / 5, kLargeurBaseMesures);
  int hauteur = std::max(4 * ecran.height() / 5, kHauteurBaseMesures);
  int gauche = (zoneTravail.width() - largeur) / 2;
  int haut = (zoneTravail.height() - hauteur) / 2;
  // Kept inside the work area: no larger, and no edge outside it.
  if (zoneTravail.width() > 0 && zoneTravail.height() > 0) {
    // On an 800 x 600 screen and work area, 1020 x 750 at left -110 becomes 800 x 600 at left 0.
    // The sizes shrink first, since std::clamp needs an upper bound no lower than its lower one.
    largeur = std::min(largeur, zoneTravail.width());
    hauteur = std::min(hauteur, zoneTravail.height());
    gauche = std::clamp(gauche, zoneTravail.left(), zoneTravail.left() + zoneTravail.width() - largeur);
    haut = std::clamp(haut, zoneTravail.top(), zoneTravail.top() + zoneTravail.height() - hauteur);
  }
  TPlacementFenetreMesures p;
  p.fenetre = QRect(gauche, haut, largeur, hauteur);
  p.codimH = static_cast<float>(largeur) / kLargeurBaseMesures;
  p.codimV = static_cast<float>(hauteur) / kHauteurBaseMesures;
  return p;
}

QSize TailleAvecCadre(const QWidget& fenetre, const QWidget* modele) {
  const auto cadre = [](const QWidget& w) { return w.frameGeometry().size() - w.geometry().size(); };
  QSize marges = cadre(fenetre);
  if (marges.width() <= 0 && marges.height() <= 0 && modele != nullptr) marges = cadre(*modele->window());
  // A negative margin counts as zero, so the result is never smaller than the window itself.
  return fenetre.size() + marges.expandedTo(QSize(0, 0));
}
