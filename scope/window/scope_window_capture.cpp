// The scope window and the generator windows as the control bar's screen capture reads them.
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/display/window_gl_screen.h"
#include "scope/window/read_out_panel.h"
#include "scope/window/scope_instrument_windows.h"

bool TFenetresOscillo::ModePE() const { return fenetre_ != nullptr && fenetre_->modePE; }

bool TFenetresOscillo::EcranOpenGL() const { return fenetre_ != nullptr && EcranEnOpenGL(*fenetre_); }

bool TFenetresOscillo::CaptureDispo() const {
  if (fenetre_ == nullptr || fenetre_->rafraichissementO == nullptr || fenetre_->acquisitionX == nullptr)
    return false;
  const TMoteurAcquisition& m = fenetre_->acquisitionX->moteur;
  return m.aec && m.captureDispo && fenetre_->rafraichissementO->ecranGDI.captureDispo;
}

QImage TFenetresOscillo::bmCapEcran() const { return fenetre_ != nullptr ? fenetre_->bmCapEcran : QImage(); }

QImage TFenetresOscillo::VueDansBMP() { return fenetre_ != nullptr ? ImageEcranGL(*fenetre_) : QImage(); }

QImage TFenetresOscillo::HoteVueDansBMP() { return fenetre_ != nullptr ? ImageHoteGL(*fenetre_) : QImage(); }

QImage TFenetresOscillo::ImageFenetreOscillo() {
  return fenetre_ != nullptr ? fenetre_->grab().toImage() : QImage();
}

QImage TFenetresOscillo::ImageFicheEcran() {
  return fenetre_ != nullptr && fenetre_->ficheEcran != nullptr ? fenetre_->ficheEcran->grab().toImage() : QImage();
}

QImage TFenetresOscillo::ImageEcran() {
  return fenetre_ != nullptr && fenetre_->iEcran != nullptr ? fenetre_->iEcran->Picture : QImage();
}

QPoint TFenetresOscillo::OrigineEcran() const {
  // The screen host of the OpenGL display lies over the GDI screen.
  // (In full screen the screen is in a window of its own.)
  if (fenetre_ == nullptr || fenetre_->iEcran == nullptr || fenetre_->iEcran->window() != fenetre_.get()) return {};
  return fenetre_->iEcran->mapTo(fenetre_.get(), QPoint(0, 0));
}

QPoint TFenetresOscillo::PositionVueEcran() const {
  return fenetre_ != nullptr ? PositionVueGL(*fenetre_) : QPoint();
}

bool TFenetresOscillo::CurseursVisibles() const { return fenetre_ != nullptr && fenetre_->curseursVisibles; }

std::vector<TPanneauCapture> TFenetresOscillo::PanneauxCurseurs() {
  std::vector<TPanneauCapture> panneaux;
  if (fenetre_ == nullptr || fenetre_->iEcran == nullptr) return panneaux;
  const QWidget* ecran = fenetre_->iEcran;
  for (TFichePanneau* p : {fenetre_->FichePanneauX, fenetre_->FichePanneauY}) {
    // Each read-out's picture as it shows it (no more than the panel's area), where it lies
    // over the screen.
    if (p == nullptr || p->isHidden() || p->iPanneau == nullptr || p->parentWidget() != ecran->parentWidget()) continue;
    const QRect image = p->iPanneau->geometry().intersected(p->rect()).intersected(
        QRect(p->iPanneau->pos(), p->iPanneau->Picture.size()));
    if (image.isEmpty()) continue;
    panneaux.push_back({p->pos() + image.topLeft() - ecran->pos(),
                        ImageVisiblePanneau(p->iPanneau->Picture.copy(image.translated(-p->iPanneau->pos())))});
  }
  return panneaux;
}

QImage TFenetresOscillo::ImageGBF(int n) {
  TFenetreGBFOscillo* g = GBF(n);
  return g != nullptr ? g->Fenetre().grab().toImage() : QImage();
}
