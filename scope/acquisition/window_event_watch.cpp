/*
 * Two Qt event filters hand chosen events to callbacks before the receiver sees them, and a helper
 * turns the reported point into screen coordinates.
 */
#include "scope/acquisition/window_event_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

TVeilleFermetureProgramme::TVeilleFermetureProgramme(std::function<void()> surFermeture)
    : surFermeture_(std::move(surFermeture)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool TVeilleFermetureProgramme::eventFilter(QObject* objet, QEvent* evenement) {
  // Installed on the application, the filter sees other objects' events too, hence the receiver
  // test.
  if (evenement->type() == QEvent::Quit && objet == QCoreApplication::instance() && surFermeture_)
    surFermeture_();
  // The quit still reaches the application; the handler cannot cancel it.
  return false;
}

TBoutonDroitEcran::TBoutonDroitEcran(std::function<void(QObject*, const QPoint&)> surAppui)
    : surAppui_(std::move(surAppui)) {}

void TBoutonDroitEcran::surveille(QWidget* controle) {
  if (controle != nullptr) controle->installEventFilter(this);
}

bool TBoutonDroitEcran::eventFilter(QObject* objet, QEvent* evenement) {
  if (evenement->type() == QEvent::MouseButtonPress) {
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    // With no handler set, the press goes on to the control instead of being consumed.
    if (souris->button() == Qt::RightButton && surAppui_) {
      surAppui_(objet, souris->position().toPoint());
      return true;
    }
  }
  return false;
}

// Without a control, the point comes back unchanged.
QPoint PositionMenuEcran(const QWidget* controle, const QPoint& client) {
  return controle != nullptr ? controle->mapToGlobal(client) : client;
}
