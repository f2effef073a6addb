#include "measurements/window/window_tool_hosts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>

#include "measurements/window/measurement_window.h"

void THotesOutilsFenetre::redimensionnementEcran() { f_.Redispose(); }

void THotesOutilsFenetre::OscilloSetZoomCourant() {
  f_.zone.OscilloSetZoom(f_.ecranOExp.ZoomIndexO, 0);
  f_.MAJControlesZoom();
}

void THotesOutilsFenetre::ActiverZooms() {
  f_.zone.ActiverZooms();
  f_.MAJControlesZoom();
}

void THotesOutilsFenetre::Dessine() { f_.Dessine(); }

void THotesOutilsFenetre::prendFocus() { f_.c.SGExp->setFocus(); }

QRect THotesOutilsFenetre::rectangleTableau() const {
  const QWidget* t = f_.c.PTableau;
  return QRect(t->mapToGlobal(QPoint(0, 0)), t->size());
}

int THotesOutilsFenetre::largeurEcran() const {
  const QScreen* e = QGuiApplication::primaryScreen();
  return e != nullptr ? e->geometry().width() : 0;
}

QRect THotesOutilsFenetre::zoneTravail() const {
  const QScreen* e = QGuiApplication::primaryScreen();
  return e != nullptr ? e->availableGeometry() : QRect();
}

void THotesOutilsFenetre::setModeGeneralEcrans(int mg) { f_.ecranOExp.setModeGeneralE(mg); }

void THotesOutilsFenetre::debutPassageModeGeneral() {
  f_.redim.bloqueRedimPEcran = false;
  f_.redim.bloqueTimerRedimGM = true;
}

void THotesOutilsFenetre::prepareComposantsGenerauxExp() { f_.placePanneauInfo(); }

void THotesOutilsFenetre::repeint() { f_.repaint(); }

void THotesOutilsFenetre::MAJExtremitesGradBode() { f_.ecranOExp.MAJExtremitesGradBode(); }

void THotesOutilsFenetre::MAJExtremitesGradZ() { f_.ecranOExp.MAJExtremitesGradZ(); }

void THotesOutilsFenetre::centreDiagrammes() { f_.zone.prXCentreBode = f_.zone.prYCentreBode = 0.5f; }

void THotesOutilsFenetre::montreBoutons(const TEtatBoutonsModes& e) {
  if (f_.outils != nullptr) f_.outils->MontreBoutons(e);
}

float THotesOutilsFenetre::t0() const { return f_.zone.t0; }

void THotesOutilsFenetre::finModale(int /*resultat*/) {
  // Closing sets the result from the series left.
  f_.close();
}

void THotesOutilsFenetre::prepareIncertitudesX() { f_.prepareIncertitudesX(); }
void THotesOutilsFenetre::afficheMesures() { f_.hotesCurseurs.setModeFenetreMesures(); f_.afficheMesures(); }
void THotesOutilsFenetre::afficheMesuresT() { f_.hotesCurseurs.afficheMesuresT(); }
void THotesOutilsFenetre::MAJCurseursExp(int option) { f_.MAJCurseursExp(option); }
void THotesOutilsFenetre::afficheMesuresUY() { f_.hotesCurseurs.afficheMesuresUY(); }
void THotesOutilsFenetre::afficheMesuresUX() { f_.hotesCurseurs.afficheMesuresUX(); }
void THotesOutilsFenetre::afficheMesuresF() { f_.hotesCurseurs.afficheMesuresF(); }
void THotesOutilsFenetre::afficheMesuresBODE() { f_.hotesCurseurs.afficheMesuresBODE(); }
void THotesOutilsFenetre::afficheMesuresZ() { f_.hotesCurseurs.afficheMesuresZ(); }
void THotesOutilsFenetre::setModeFenetreMesures(int /*mg*/) { f_.hotesCurseurs.setModeFenetreMesures(); }
bool THotesOutilsFenetre::fenetreMesuresVisible() const {
  return f_.FenetreMesuresEcran() != nullptr && f_.FenetreMesuresEcran()->isVisible();
}
