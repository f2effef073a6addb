#include "measurements/window/scope_link.h"

#include <QEvent>
#include <QEventLoop>

#include "measurements/window/general_modes.h"
#include "measurements/window/window_options.h"

TLienOscilloMesures::TLienOscilloMesures(TFicheOscillo_QL7_GestionMesures& fenetre) : f_(fenetre) {
  // Closing the window ends its modal showing, never the program (the others are hidden then).
  f_.setAttribute(Qt::WA_QuitOnClose, false);
}

TLienOscilloMesures::~TLienOscilloMesures() {
  if (boucle_ != nullptr) boucle_->quit();
}

void TLienOscilloMesures::setModeGeneral(int mg1, int /*oCurseurs*/) {
  f_.ecranOExp.setModeGeneralE(mg1);
  f_.zone.modeExpGeneral = mg1;
}

void TLienOscilloMesures::MAJidxVoies() { ::MAJidxVoies(f_.DM2); }

void TLienOscilloMesures::elargitDUnPixel() { f_.resize(f_.width() + 1, f_.height()); }

int TLienOscilloMesures::montreModal() {
  resultat_ = 0;
  f_.setWindowOpacity(1.0);
  f_.setWindowModality(Qt::ApplicationModal);
  f_.installEventFilter(this);
  QEventLoop boucle;
  boucle_ = &boucle;
  f_.show();
  f_.raise();
  f_.activateWindow();
  if (f_.isVisible()) boucle.exec();
  boucle_ = nullptr;
  f_.removeEventFilter(this);
  f_.setWindowModality(Qt::NonModal);
  return resultat_ != 0 ? resultat_ : ResultatFermeture(f_.DM2);
}

void TLienOscilloMesures::fermeAvecResultat(int resultat) {
  resultat_ = resultat;
  f_.hide();
}

bool TLienOscilloMesures::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == &f_ && evenement->type() == QEvent::Hide && boucle_ != nullptr) boucle_->quit();
  return QObject::eventFilter(objet, evenement);
}
