#pragma once
// What the pointer on the image and print previews reaches of the measurement window: the
// options window of the sub-mode, the legend layer refreshed after a drag, the printed page
// redrawn after the graph was moved, the graph image for the rubber band, and the graph's place
// shown in the print-options window. The window owns one.
#include <QString>

#include "measurements/graph/preview_pointer.h"

class TFicheOscillo_QL7_GestionMesures;

class THoteApercuFenetre final : public THotePointeurApercu {
 public:
  explicit THoteApercuFenetre(TFicheOscillo_QL7_GestionMesures& fenetre) : f_(fenetre) {}

  void fenetreOptionsAuPremierPlan(int sousMode) override;
  // The rectangles of the dragged series' legends recomputed on the image (on the printed page),
  // and the legend layer drawn again on the preview from the reduced page and legend sprite.
  void MAJIGrapheEEnrOsc(int legende1) override;
  void MAJIGrapheEImpOsc(int legende1) override;
  // The printed page laid out again (after the graph was moved on it).
  void PrepareDessinBMEIImpOsc() override;
  // The graph drawn again for the print sub-mode: the whole print preview.
  void dessineApercuImpGlobalOsc1() override;
  QImage* imageGraphe() override;
  void rafraichitImageGraphe() override;
  void margesImpression(const QString& gauche, const QString& haut) override;

  // The graph's place from the sheet's edges in centimetres, as last written to the
  // print-options window's read-only boxes.
  QString EditImpMargeGau, EditImpMargeSup;

 private:
  TFicheOscillo_QL7_GestionMesures& f_;
};
