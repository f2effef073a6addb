#pragma once
// What the measurement cursors, the pointer on the graph and the floating measurements window
// reach of the measurement window: the read-out push (afficheMesures and its groups), the
// redraws, the table, help and the floating window's channel list and hide. The window owns one.
#include <QStringList>

#include "measurements/graph/graph_pointer.h"
#include "measurements/window/measures_window.h"

class TFicheOscillo_QL7_GestionMesures;

// The items of the floating window's channel list for the record's general mode: the drawn
// channels' headers (sweep), without the abscissa channel (XY), the drawn spectra (spectrum).
QStringList ListeVoiesMesurees(const TDonnees& dm);

class TCurseursFenetre final : public THotePointeurGraphe, public THoteFenetreMesuresEcran {
 public:
  explicit TCurseursFenetre(TFicheOscillo_QL7_GestionMesures& fenetre) : f_(fenetre) {}

  // Every read-out of the general mode into the floating window.
  void afficheMesures();
  // The floating window laid out for the general mode and live diagram, its channel list filled.
  void setModeFenetreMesures() override;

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

 private:
  TFicheOscillo_QL7_GestionMesures& f_;
};
