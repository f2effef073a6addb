#pragma once
// The numbered message window: the one window through which the program tells the user about
// the unit and its connection (unit unplugged, sensors, output not wired, no unit installed,
// choice of the unit, confirmation of a unit change). A caller asks for a message kind; the
// window sets its caption, text, buttons and size for that kind and shows itself, modal or not.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <vector>

#include "shell/unit_record.h"

// The message kinds.
enum CodesMessageNonConnexion : int {
  mncInterfaceNonTrouvee = 0,
  mncCentraleDebranchee = 2,
  mncCapteurDetecte = 50,
  mncSortieNonBranchee = 203,
  mncSortieNonBrancheeBis = 204,
  mncChoixCentrale = 350,
  mncAucuneCentrale = 501,
  mncChangementCentrale = 600,
};

// Results.
inline constexpr int mrOK = 1;
inline constexpr int mrAbandon = 3;
inline constexpr int mrRetenter = 20967;

class TFicheMessageNonConnexion : public QDialog {
 public:
  explicit TFicheMessageNonConnexion(QWidget* parent = nullptr);

  void MAJTextes();
  // Prepares and shows the message of the kind; returns once a modal message is closed (with
  // its result), at once for a modeless one (0).
  int prepareX(int option, const QString& texte);
  int prepareX1(int option, const QString& texte1, const QString& texte2);
  // Fills and sizes the choice panel before the kind 350.
  void prepareChoixCentrale(std::vector<TCentraleInsPre>& centrales1, int typeCentraleActive1);
  // Shared click handler of the buttons and the unit buttons.
  void BOKClick(QAbstractButton* sender);
  // Closes the window from outside.
  void ferme();
  // Escape and closing the window.
  void reject() override;
  // A termination request while a modal message waits (the choice of the unit at the start):
  // answered as its give-up button answers it, so that the program can go on to its end.
  void abandonneQuestion();

  // The active unit's type and name, as the messages need them.
  int typeCentraleActive = 0;
  QString nomCentraleActive;

  int optionEnCours = -10;
  int typeVisible = -1;
  bool desactiverPm = false;
  int optionCentraleUt1 = 0;
  int ModalResult = 0;
  bool SurLeDessus = true;  // the window stays on top of the others

  QLabel* Label1;
  QLabel* Image1;
  QPushButton* BOK;
  QPushButton* BAbandonner;
  QPushButton* BRetenter;
  QWidget* pChoixCentrale;
  QLabel* LChoixCentrale;
  std::array<QToolButton*, 5> SBCentrales{};  // SBTorvaQL7, SBTorvaK4, SBTorvaTelmar, SBSIMQL7, SBPmAUDIO
  std::array<QLabel*, 5> LCentrales{};        // LCentrale0 .. LCentrale4

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Montre(bool modal);
  void ClientSize(int largeur, int hauteur);
  int Execute();
  bool enBoucleModale_ = false;
  class QButtonGroup* groupeCentrales_ = nullptr;
};
