/*
 * Carries the scope's requests to the measurement window: mode changes, table updates, printer
 * status, transfer options and the modal showing. The window's tool bar and series table are
 * tested for null before use, so a call made without them still updates the record or does
 * nothing. The displayed time interval exists twice, in the shared state the scope writes and in
 * the zone the window works from; it is copied to the zone before a mode change, a table update or
 * a showing, and back to the state when the showing ends.
 */
#include "measurements/window/scope_link.h"

#include <QEvent>
#include <QEventLoop>

#include "measurements/render/preview_flags.h"
#include "measurements/render/printer_metrics.h"
#include "measurements/window/general_modes.h"
#include "measurements/window/series_table_widget.h"
#include "measurements/window/window_options.h"

TLienOscilloMesures::TLienOscilloMesures(TFicheOscillo_QL7_GestionMesures& fenetre) : f_(fenetre) {
  // Closing the window ends its modal showing, never the program (the others are hidden then).
  f_.setAttribute(Qt::WA_QuitOnClose, false);
}

TLienOscilloMesures::~TLienOscilloMesures() {
  if (boucle_ != nullptr) boucle_->quit();
}

void TLienOscilloMesures::setModeGeneral(int mg1, int oCurseurs) {
  // The time interval the scope set is drawn already by the switch.
  f_.zone.t0 = f_.etat.t0;
  f_.zone.tFin = static_cast<double>(f_.etat.tFin);
  // The window's own switch of general mode: record, graph, tool bar; the sub-mode stays.
  if (f_.outils != nullptr) f_.outils->modesGeneraux.setModeGeneral(mg1, oCurseurs);
  // Written here too, so that the record and the screen take the mode even when there is no tool
  // bar to run the switch.
  f_.DM2.modeGeneral = mg1;
  f_.ecranOExp.setModeGeneralE(mg1);
}

void TLienOscilloMesures::MAJidxVoies() { ::MAJidxVoies(f_.DM2); }

void TLienOscilloMesures::MAJEntetesX(int numV1) {
  if (f_.series != nullptr) f_.series->MAJEntetesX(numV1);
}

void TLienOscilloMesures::MAJLongEntetes() {
  if (f_.series != nullptr) f_.series->MAJLongEntetes();
}

void TLienOscilloMesures::PreparePosLegendesX() {
  if (f_.series != nullptr) f_.series->PreparePosLegendesX();
}

void TLienOscilloMesures::MAJTableau(bool avecRedim) {
  if (f_.series == nullptr) return;
  // Memorising outdates the table through the shared state.
  if (!f_.etat.MAJTableauFaite) f_.series->tableau.MAJTableauFaite = false;
  f_.zone.t0 = f_.etat.t0;
  f_.zone.tFin = static_cast<double>(f_.etat.tFin);
  f_.series->MAJTableau(avecRedim);
  // Handed back to the shared state; left at false there, it would mark the table outdated again
  // on the next call.
  f_.etat.MAJTableauFaite = f_.series->tableau.MAJTableauFaite;
}

void TLienOscilloMesures::PrepareExploitation() {
  if (f_.outils != nullptr) f_.outils->modesGeneraux.PrepareExploitation();
}

void TLienOscilloMesures::RAZArretApercus() {
  TDrapeauxApercu& d = DrapeauxApercu();
  d.redessinerApercu = false;
  d.abandonApercu = false;
}

void TLienOscilloMesures::LectureParametresImprimante() {
  ::LectureParametresImprimante();
  if (f_.outils != nullptr) f_.outils->sousModes.statutImprimante = ParametresImprimante().etatImprimante;
}

int TLienOscilloMesures::statutImprimante() { return ParametresImprimante().etatImprimante; }

void TLienOscilloMesures::activeSBImprimer(bool actif) {
  if (f_.outils != nullptr) f_.outils->barre->bouton(SBImprimer)->setEnabled(actif);
}

void TLienOscilloMesures::elargitDUnPixel() { f_.resize(f_.width() + 1, f_.height()); }

int TLienOscilloMesures::montreModal() {
  resultat_ = 0;
  f_.setWindowOpacity(1.0);
  f_.setWindowModality(Qt::ApplicationModal);
  f_.installEventFilter(this);
  // The table's time interval as the scope set it; the window keeps the user's changes.
  f_.zone.t0 = f_.etat.t0;
  f_.zone.tFin = static_cast<double>(f_.etat.tFin);
  QEventLoop boucle;
  boucle_ = &boucle;
  f_.show();
  f_.raise();
  f_.activateWindow();
  // A window already hidden again by now has had its Hide event, and a quit() before exec() has no
  // effect, so entering the loop would leave nothing to end it.
  if (f_.isVisible()) boucle.exec();
  boucle_ = nullptr;
  f_.etat.t0 = f_.zone.t0;
  f_.etat.tFin = f_.zone.tFin;
  f_.removeEventFilter(this);
  f_.setWindowModality(Qt::NonModal);
  // A result given through fermeAvecResultat wins; 0 means that none was given, and the record
  // then decides.
  return resultat_ != 0 ? resultat_ : ResultatFermeture(f_.DM2);
}

void TLienOscilloMesures::fermeAvecResultat(int resultat) {
  // Stored before hiding, because the Hide event ends the loop in montreModal, which then reads
  // it.
  resultat_ = resultat;
  f_.hide();
}

bool TLienOscilloMesures::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == &f_ && evenement->type() == QEvent::Hide && boucle_ != nullptr) boucle_->quit();
  return QObject::eventFilter(objet, evenement);
}

void TLienOscilloMesures::RAZDM(int mg1) {
  if (f_.series != nullptr) f_.series->tableau.RAZDM(mg1);
}

std::array<int, 3> TLienOscilloMesures::optionsTransfert() {
  return {f_.optionTransfertREGRESSI, f_.optionTransfertEXCEL, f_.optionTransfertOOoX};
}

void TLienOscilloMesures::setOptionsTransfert(const std::array<int, 3>& options) {
  f_.optionTransfertREGRESSI = options[0];
  f_.optionTransfertEXCEL = options[1];
  f_.optionTransfertOOoX = options[2];
}
