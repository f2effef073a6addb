#pragma once
// The scope window as the generator windows see it: its acquisition state, the requests handed
// to its loop (the exit codes ParametreGBF, ModeGBF, MiseEnRouteGBF and ArretGBF with the
// output in MPGBF, or the end-of-frame flags of the fast sweep) and its services (sending the
// outputs again, the time base, the screen).
#include "scope/window/generator_host.h"
#include "scope/window/generator_window_link.h"

class TFicheOscillo_QL7_001;

class THoteGBFOscillo final : public THoteGBF {
 public:
  explicit THoteGBFOscillo(TFicheOscillo_QL7_001& f) : f_(f) {}

  bool aec() const override;
  bool ModePermanent() const override;
  int modeBalayage() const override;
  int modeGeneral() const override;
  bool MAJEmissionEnCours() const override;
  bool configurationEnCours() const override;
  void couleursEcranOscillo(platform::TColor& clEcranO, platform::TColor& clCourbe0) const override;
  void demandeSortie(TCodeSortie code, int n, int mode) override;
  void demandeFinDeTrame(bool miseEnRoute, int n) override;
  void inverseTrame() override;
  void changeUGBF(int n) override;
  void changeModeGBF(int n, int mode) override;
  void MAJEmission(int contexte) override;
  void setBalayageX() override;
  void PrepareSBEnvoiSpectreGBF() override;
  void dessinEffacementEcran() override;
  void activeSynchro() override;
  void montreBoutonGBF(int n) override;
  void retuile() override;

 private:
  TFicheOscillo_QL7_001& f_;
};
