#pragma once
// The measurement window as the scope reaches it (TLienFenetreMesures): its record and screens,
// the fields memorising writes, and its modal showing, which ends when the window is hidden
// (closed by the user, or from the scope with a result).
#include <QObject>

#include "measurements/window/measurement_window.h"
#include "scope/acquisition/measurement_window_link.h"

class TLienOscilloMesures final : public QObject, public TLienFenetreMesures {
 public:
  explicit TLienOscilloMesures(TFicheOscillo_QL7_GestionMesures& fenetre);
  ~TLienOscilloMesures() override;
  TLienOscilloMesures(const TLienOscilloMesures&) = delete;
  TLienOscilloMesures& operator=(const TLienOscilloMesures&) = delete;

  TDonnees& DM2() override { return f_.DM2; }
  void RAZDM(int mg1) override;
  std::array<int, 3> optionsTransfert() override;
  void setOptionsTransfert(const std::array<int, 3>& options) override;
  TEcranOscillo& ecranOExp() override { return f_.ecranOExp; }
  TEcranOscillo& ecranEnrI() override { return f_.ecranEnrI; }
  TEcranOscillo& ecranImpAp() override { return f_.ecranImpAp; }
  TEtatFenetreMesures& etat() override { return f_.etat; }

  // The window's table, headers and legends.
  void MAJEntetesX(int numV1) override;
  void MAJLongEntetes() override;
  void PreparePosLegendesX() override;
  void MAJTableau(bool avecRedim) override;
  void MAJidxVoies() override;
  void PrepareExploitation() override;
  void setModeGeneral(int mg1, int oCurseurs) override;
  // The uncertainties of the time or frequency read-outs, from the stored record.
  void prepareIncertitudesX() override { f_.curseurs.prepareIncertitudesX(); }
  // The window's drawing presets.
  void preparePDOIni(int mode1, int ncl1, bool base1) override { f_.presets.preparePDOIni(mode1, ncl1, base1); }
  void preparePDOExpX(int mode1, int ncl1, bool base1) override { f_.presets.preparePDOExpX(mode1, ncl1, base1); }
  void preparePDOEnrC(int ep1, int epQ1, int mode1, int ncl1, bool base1) override {
    f_.presets.preparePDOEnrC(ep1, epQ1, mode1, ncl1, base1);
  }
  void preparePDOImpCAp(int ep1, int epQ1, int epB1, int mode1, int ncl1, bool base1) override {
    f_.presets.preparePDOImpCAp(ep1, epQ1, epB1, mode1, ncl1, base1);
  }
  void preparePDOEnrM(int ep1, int epQ1) override { f_.presets.preparePDOEnrM(ep1, epQ1); }
  void preparePDOEnrNG(int ep1, int epQ1) override { f_.presets.preparePDOEnrNG(ep1, epQ1); }
  // The printer's metrics read again (render/printer_metrics.h); the status then allows or
  // refuses the print sub-mode, and enables the print button.
  void LectureParametresImprimante() override;
  int statutImprimante() override;
  void activeSBImprimer(bool actif) override;
  void elargitDUnPixel() override;
  void RAZArretApercus() override;
  int montreModal() override;
  bool visible() override { return f_.isVisible(); }
  void fermeAvecResultat(int resultat) override;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  TFicheOscillo_QL7_GestionMesures& f_;
  class QEventLoop* boucle_ = nullptr;
  int resultat_ = 0;
};
