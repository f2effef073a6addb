#pragma once
// What the tool bar's sub-modes, general modes and commands reach of the measurement window:
// its graph area, drawing, deferred layout, table and screen. The window owns one and hands it
// to its tool bar.
#include "measurements/window/general_modes.h"
#include "measurements/window/sub_modes.h"
#include "measurements/window/tool_bar_commands.h"

class TFicheOscillo_QL7_GestionMesures;

class THotesOutilsFenetre final : public THoteSousModes, public THoteModesGeneraux, public THoteCommandes {
 public:
  explicit THotesOutilsFenetre(TFicheOscillo_QL7_GestionMesures& fenetre) : f_(fenetre) {}

  // Sub-modes.
  void redimensionnementEcran() override;
  void OscilloSetZoomCourant() override;
  void ActiverZooms() override;
  void Dessine() override;
  void prendFocus() override;
  QRect rectangleTableau() const override;
  int largeurEcran() const override;
  QRect zoneTravail() const override;
  void prepareIncertitudesX() override;
  void afficheMesures() override;
  void afficheMesuresT() override;

  // General modes.
  void setModeGeneralEcrans(int mg) override;
  void debutPassageModeGeneral() override;
  void prepareComposantsGenerauxExp() override;
  void repeint() override;
  void MAJExtremitesGradBode() override;
  void MAJExtremitesGradZ() override;
  void centreDiagrammes() override;
  void montreBoutons(const TEtatBoutonsModes& e) override;
  // The measurement cursors and the floating measurements window.
  void MAJCurseursExp(int option) override;
  void afficheMesuresUY() override;
  void afficheMesuresUX() override;
  void afficheMesuresF() override;
  void afficheMesuresBODE() override;
  void afficheMesuresZ() override;
  void setModeFenetreMesures(int mg) override;
  bool fenetreMesuresVisible() const override;

  // Commands.
  float t0() const override;
  void finModale(int resultat) override;

 private:
  TFicheOscillo_QL7_GestionMesures& f_;
};
