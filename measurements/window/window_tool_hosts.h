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

  // General modes.
  void setModeGeneralEcrans(int mg) override;
  void debutPassageModeGeneral() override;
  void prepareComposantsGenerauxExp() override;
  void repeint() override;
  void MAJExtremitesGradBode() override;
  void MAJExtremitesGradZ() override;
  void centreDiagrammes() override;
  void montreBoutons(const TEtatBoutonsModes& e) override;
  // The series table, its lists and the diagram settings.
  void MAJTableau(bool avecRedim) override;
  void MAJLD() override;
  void MAJCbAxes() override;
  void MAJCBVoiesAbscisse() override;
  void setVoieAbscisse(int voie) override;
  void setModesBodeExp(const std::array<bool, 4>& modes) override;
  void setBodeTypeEchExp(int freq, int gain) override;
  void setModesZExp(const std::array<bool, 5>& modes) override;
  void setZTypeEchExp(int freq, int zz) override;
  void PrepareCLBDesLegendes() override;
  void rechercheLimitesFreqDessinees() override;
  void MAJLongEntetes() override;

  // Commands.
  float t0() const override;
  void finModale(int resultat) override;

 private:
  TFicheOscillo_QL7_GestionMesures& f_;
};
