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
  TEcranOscillo& ecranEnrI() override { return ecranEnrI_; }
  TEcranOscillo& ecranImpAp() override { return ecranImpAp_; }
  TEtatFenetreMesures& etat() override { return etat_; }

  // The window's table, headers and legends.
  void MAJEntetesX(int numV1) override;
  void MAJLongEntetes() override;
  void PreparePosLegendesX() override;
  void MAJTableau(bool avecRedim) override;
  void MAJidxVoies() override;
  void PrepareExploitation() override;
  // Seams of the drawing presets and uncertainties: they do nothing until those parts exist.
  void setModeGeneral(int mg1, int oCurseurs) override;
  void prepareIncertitudesX() override {}
  void preparePDOIni(int, int, bool) override {}
  void preparePDOExpX(int, int, bool) override {}
  void preparePDOEnrC(int, int, int, int, bool) override {}
  void preparePDOImpCAp(int, int, int, int, int, bool) override {}
  void preparePDOEnrM(int, int) override {}
  void preparePDOEnrNG(int, int) override {}
  // No printer is reached: the print button stays disabled.
  void LectureParametresImprimante() override {}
  int statutImprimante() override { return kAucuneImprimante; }
  void activeSBImprimer(bool /*actif*/) override {}
  void elargitDUnPixel() override;
  int montreModal() override;
  bool visible() override { return f_.isVisible(); }
  void fermeAvecResultat(int resultat) override;

  static constexpr int kAucuneImprimante = 1;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  TFicheOscillo_QL7_GestionMesures& f_;
  TEcranOscillo ecranEnrI_, ecranImpAp_;
  TEtatFenetreMesures etat_;
  class QEventLoop* boucle_ = nullptr;
  int resultat_ = 0;
};
