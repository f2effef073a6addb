#pragma once
// What the page previews and the image-saving window reach of the measurement window: its graph
// image, the page layout and drawing, the screens of the image and of the printed page, the
// lists of the drawn series, its status line and the sub-mode switch. The window owns one.
#include <QImage>
#include <optional>

#include "measurements/render/page_previews.h"
#include "measurements/window/image_saving_window.h"

class TFicheOscillo_QL7_GestionMesures;

// The page's screen takes the graph screen's division counts and spectrum scales; with Bode or
// impedance series stored, also the graph's frequency range, its ranges and the record's diagram
// choice and scale types (the gain and phase quadrants of Bode in equal heights).
void EcranPageCommeGraphe(TEcranOscillo& page, const TEcranOscillo& graphe, const TDonnees& dm);

class THoteImageFenetre final : public THoteApercus, public THoteEnregistrementImage {
 public:
  explicit THoteImageFenetre(TFicheOscillo_QL7_GestionMesures& fenetre) : f_(fenetre) {}

  // The options of the image-saving window (its creation values without one).
  TOptionsImage options() const;
  // The image at full size in its file format, with its legends; the preview picture drawn
  // again afterwards.
  QImage imageComplete();
  void restaureApercu();
  // The quick refresh of the image preview after a legend moved or was ticked.
  void MAJIGrapheEEnrOscImage(int legende);

  // THoteApercus.
  QImage& iGrapheE() override;
  void rafraichitGraphe() override;
  void message(const QString& texte) override;
  bool bloqueDessineApercuEnrOsc() const override;
  bool bloqueDessineApercuImpOsc() const override;
  int modeGeneral() const override;
  void PrepareDessinBMEIEnrOsc() override;
  void champsTailleImage(int echelle, int larEnrOsc, int hauEnrOsc) override;
  void DessineBMEIEnrOsc(int mode1) override;
  void dessineLegEnrOscX(QImage& sur) override;
  void DessineBMLegOsc() override;
  void PrepareApercuEnrOsc() override;
  void dessineApercuEnrLegOscX(QImage& sur) override;
  void dessineApercuImpLegOscX(QImage& sur) override;
  // The printed page: laid out from the print-options window's options and the lent composition
  // panel (a fitted scale shown back in that window), its read-only fields filled, drawn.
  void PrepareDessinBMEIImpOsc() override;
  void champsImpression(const TChampsImpression& champs) override;
  int TBImpBodeTaille() const override;
  float EpCourbes() const override;
  void DessineBMEIImpOsc() override;
  void MAJRectLegImp(int legende) override;

  // THoteEnregistrementImage.
  int sousMode() const override;
  int modeGeneralImage() const override;
  int optionCLImage() const override;
  void dessineApercuEnrGlobal() override;
  void fenetreMontree() override;
  void dessineApercuImpGlobal() override;
  void titreApercuEnr() override;
  void titreApercuImp() override;
  TTailleImage PrepareTaille() override;
  void setOptionCL(int sousMode, int optionCL) override;
  platform::TFont* fontEnrOscX() override;
  int* fzEnrOsc() override;
  std::optional<platform::TFont> dialoguePolice(const platform::TFont& depart) override;
  TListesEnr* listes() override;
  void MAJLD() override;
  int premiereLegende() const override;
  void MAJIGrapheEEnrOsc(int legende) override { MAJIGrapheEEnrOscImage(legende); }
  void MAJIGrapheEImpOsc(int legende) override;
  void repeintMesures() override;
  void EnregistrerImage() override;
  void CopiePressePapiers() override;
  void information(const QString& texte) override;
  void aide(int sujet) override;
  void prendFocus() override;
  void normaliseFenetresDessus() override;
  void restaureFenetresDessus() override;
  void fenetreCachee() override;
  bool impressionEnCours() const override;

 private:
  // Draws the legends of the page with `dessine` on a canvas of `sur`.
  template <typename F>
  void legendes(QImage& sur, F dessine);
  void gardeEchec();
  // The part of the graph image that the image-saving window covers, in the graph image's
  // pixels; empty while the window is hidden.
  QRect CouvertParFenetreImage() const;

  TFicheOscillo_QL7_GestionMesures& f_;
};
