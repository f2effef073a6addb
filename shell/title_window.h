#pragma once
// The title window: the splash screen of the start-up (progress dots and current step) and
// later the "about" window, with links to outside web pages. It fades in by steps of 25 of its
// alpha value every 10 ms.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include "shell/seam_timer.h"

class TFicheOscillo_QL7_Titre : public QWidget {
 public:
  explicit TFicheOscillo_QL7_Titre(QWidget* parent = nullptr);

  void MAJTextes();
  // One step of the fade-in.
  void TimerABTimer();
  // Starts the fade-in from the given alpha value.
  void DemarreFondu(int alpha);
  // Both close buttons: during the start-up only hides (and the start-up no longer shows it).
  void BFermerTitreClick();
  // Shows the window again while the start-up still wants it.
  void MontreSiDemarrage();
  // One progress step: a dot more, then the step's text.
  void EtapeProgression(const QString& texte);
  void AjoutePoints(const QString& points);

  int AlphaBlendValue = 255;
  bool AlphaBlend = false;
  bool FTInitialisation = true;
  bool FTV_ = true;

  QTabWidget* PCAPropos;
  QWidget* TSApropos;
  QWidget* TSLiens;
  QLabel* LTitreGeneral;
  QLabel* LR;
  QLabel* LVersion;
  QLabel* PanelTitreTitre;
  QToolButton* SBFermerTitre;
  QLabel* LLeLogicielQuiTransformeX;
  QLabel* LCommercialise;
  QLabel* LChargement;
  QLabel* LPreparations;
  QPushButton* BFermerTitre;
  QLabel* LDovantrix;
  QLabel* iLogoDovantrix;  // the maker's logo, a link to its site too
  QLabel* LOpenOffice;
  QLabel* LLibreOffice;
  QLabel* LOmbrevaux;
  TMinuterieSeam* TimerAB;

 protected:
  // The page of links: the link under the pointer underlined in navy; a click opens its address.
  bool eventFilter(QObject* objet, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void SurvoleLien(const QLabel* survole);
};
