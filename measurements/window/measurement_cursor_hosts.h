#pragma once
// What the measurement cursors, the pointer on the graph and the floating measurements window
// reach of the measurement window: the read-out push (afficheMesures and its groups), the
// redraws, the table, help and the floating window's graduated-axis list and hide. The window
// owns one.
#include "measurements/graph/graph_pointer.h"
#include "measurements/window/diagram_settings.h"
#include "measurements/window/measures_window.h"

class TFicheOscillo_QL7_GestionMesures;

class TCurseursFenetre final : public THotePointeurGraphe, public THoteFenetreMesuresEcran {
 public:
  explicit TCurseursFenetre(TFicheOscillo_QL7_GestionMesures& fenetre) : f_(fenetre) {}

  // Every read-out of the general mode into the floating window.
  void afficheMesures();
  // The floating window laid out for the general mode and live diagram (its list stays).
  void setModeFenetreMesures() override;
  // The graduated-axis list CBAxes made again from the record: the drawn channels with their
  // sensitivity per division (none in Bode and impedance); in XY the graduated channel follows.
  void MAJCbAxes();
  // The cursors' values made again from their pixels, then the gridded channel of the general
  // mode selected in CBAxes (Bode and impedance: unchanged).
  void OscilloMAJVoieQuadrillee();

  void afficheMesuresT() override;
  void afficheMesuresUX() override;
  void afficheMesuresUY() override;
  void afficheMesuresF() override;
  void afficheMesuresBODE() override;
  void afficheMesuresZ() override;
  void fenetreMesuresAuPremierPlan() override;
  void aide(int sujet) override;
  void MAJTableau() override;
  void dessineCurseurs() override;
  void dessineGraphe() override;
  void barresDeplacees() override;

  // The floating window.
  void voieChoisie(int item) override;
  void fenetreCachee() override;

  TFicheOscillo_QL7_MesuresEcran* fenetre = nullptr;
  TListeCombo axes;  // the items of CBAxes and the channel each names

 private:
  // The item of channel `voie` in CBAxes, -1 when it has none.
  int ItemAxe(int voie) const;

  TFicheOscillo_QL7_GestionMesures& f_;
};
