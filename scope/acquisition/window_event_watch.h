#pragma once
// Events of the window system that the scope's acquisition watches from outside the widgets:
// the end of the program, which may come while the acquisition loop pumps events, and the
// right button pressed on the screen, which opens the screen's menu.
#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

// Calls its handler when the application is asked to quit (its main window closed, or a
// termination request): the loop then leaves before the program's event loop ends.
class TVeilleFermetureProgramme final : public QObject {
  Q_OBJECT

 public:
  explicit TVeilleFermetureProgramme(std::function<void()> surFermeture);
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  std::function<void()> surFermeture_;
};

// Reports the right button pressed on the watched controls, with the pointer's position in
// the client coordinates of the control (the press, not the release, opens the menu).
class TBoutonDroitEcran final : public QObject {
  Q_OBJECT

 public:
  explicit TBoutonDroitEcran(std::function<void(QObject* controle, const QPoint& client)> surAppui);
  void surveille(QWidget* controle);
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  std::function<void(QObject*, const QPoint&)> surAppui_;
};

// The screen position of a point given in the client coordinates of a control: the menu's
// popup takes screen coordinates.
QPoint PositionMenuEcran(const QWidget* controle, const QPoint& client);
