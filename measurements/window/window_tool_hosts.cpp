#include "measurements/window/window_tool_hosts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTableView>

#include "measurements/window/measurement_window.h"
#include "measurements/window/series_table_widget.h"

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

void THotesOutilsFenetre::MAJTableau(bool avecRedim) {
  if (f_.series == nullptr) return;
  // A change of general mode lays the table out again.
  f_.series->tableau.MAJTableauFaite = false;
  f_.series->MAJTableau(avecRedim);
}

void THotesOutilsFenetre::MAJLD() {
  if (f_.series != nullptr) f_.series->MAJLD();
}

void THotesOutilsFenetre::MAJCbAxes() {
  if (f_.series != nullptr) f_.series->MAJCbAxes();
}

void THotesOutilsFenetre::MAJCBVoiesAbscisse() {
  if (f_.series != nullptr) f_.series->MAJCBVoiesAbscisse();
}

void THotesOutilsFenetre::setVoieAbscisse(int voie) {
  if (f_.series != nullptr) f_.series->diagrammes.setVoieAbscisse(voie, f_.series->listes);
}

void THotesOutilsFenetre::setModesBodeExp(const std::array<bool, 4>& modes) {
  if (f_.series != nullptr) f_.series->diagrammes.setModesBodeExp(modes);
}

void THotesOutilsFenetre::setBodeTypeEchExp(int freq, int gain) {
  if (f_.series != nullptr) f_.series->diagrammes.setBodeTypeEchExp(freq, gain);
}

void THotesOutilsFenetre::setModesZExp(const std::array<bool, 5>& modes) {
  if (f_.series != nullptr) f_.series->diagrammes.setModesZExp(modes);
}

void THotesOutilsFenetre::setZTypeEchExp(int freq, int zz) {
  if (f_.series != nullptr) f_.series->diagrammes.setZTypeEchExp(freq, zz);
}

void THotesOutilsFenetre::PrepareCLBDesLegendes() {
  if (f_.series != nullptr) f_.series->PrepareCLBDesLegendes();
}

void THotesOutilsFenetre::rechercheLimitesFreqDessinees() {
  if (f_.series != nullptr) f_.series->rechercheLimitesFreqDessinees();
}

void THotesOutilsFenetre::MAJLongEntetes() {
  if (f_.series != nullptr) f_.series->MAJLongEntetes();
}
