/*
 * Keeps the scope window's screen, controls and time base in step with size changes. Two event
 * filters compare the size seen with the one last handled: the screen panel's filter calls
 * PEcranXResize at once, the window's filter queues one RedispositionTailleFenetre, which passes
 * the new size to DimensionnementGeneral through look.tailleImposee and MAJMosaique1. The flag
 * bloqueResizeX, raised while the full layout places the widgets, makes both paths do nothing, so
 * that a layout does not start another.
 */
#include "scope/display/resize_handling.h"

#include <QEvent>
#include <algorithm>
#include <QImage>
#include <QObject>

#include "devices/unit/acquisition_unit.h"
#include "platform/time_seam.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/display/window_gl_screen.h"
#include "shell/seam_timer.h"
#include "scope/window/scope_window.h"
#include "shell/program_state.h"

namespace {

// Calls the resize handler when the screen panel takes a size other than the one last handled.
class TFiltreTailleEcran : public QObject {
 public:
  TFiltreTailleEcran(TFicheOscillo_QL7_001& f, QObject* parent) : QObject(parent), f_(f) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == f_.pEcran2 &&
        f_.pEcran2->size() != f_.look.tailleEcranTraitee) {
      // Stored before the call: the handler can narrow the panel through LargeurColonneParametres,
      // and the nested resize event must be compared with this size.
      f_.look.tailleEcranTraitee = f_.pEcran2->size();
      PEcranXResize(f_);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TFicheOscillo_QL7_001& f_;
};

// Asks for a new layout when the window takes a size other than the one its layout gave it.
// The layout runs from the event loop, once: several resizes in a row make one layout.
class TFiltreTailleFenetre : public QObject {
 public:
  TFiltreTailleFenetre(TFicheOscillo_QL7_001& f, QObject* parent) : QObject(parent), f_(f) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == &f_ && !f_.bloqueResizeX &&
        f_.size() != QSize(f_.look.taille.larfiche, f_.look.taille.haufiche) &&
        !f_.look.redispositionAttendue) {
      // Lowered by RedispositionTailleFenetre; while it is up, further resizes queue nothing.
      f_.look.redispositionAttendue = true;
      TFicheOscillo_QL7_001* fiche = &f_;
      // The window is the context object of the call, so Qt drops the call if the window is
      // destroyed before it runs.
      QMetaObject::invokeMethod(
          fiche, [fiche] { RedispositionTailleFenetre(*fiche); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TFicheOscillo_QL7_001& f_;
};

void ChangeBornes(QWidget* w, int dl, int dh) {
  if (w == nullptr) return;
  w->setGeometry(w->x(), w->y(), std::max(w->width() + dl, 1), std::max(w->height() + dh, 1));
}

}  // namespace

void PEcranXResize(TFicheOscillo_QL7_001& f) {
  if (f.bloqueResizeX) return;
  // The boxes and the column first: this step may still change the screen panel's width, and the
  // screen model has to take the final one.
  redimensionnement(f);
  redimensionnementEcran(f, false);
  if (f.QL7 != nullptr && f.QL7->CentraleInstallee) BaseDeTempsPourLaTaille(f);
  if (!f.iEcran->Picture.isNull()) DessineGrilleMode(f, f.iEcran->Picture);
  f.iEcran->update();
}

void BaseDeTempsPourLaTaille(TFicheOscillo_QL7_001& f) {
  if (f.acquisitionX != nullptr) {
    f.acquisitionX->baseDeTempsPourLaTaille();
    return;
  }
  const int m = f.DM1.modeGeneral;
  if (m == 0 || m == 1) f.setBalayageX(f.DM1.idxBalayageDo);
  else if (m == 2) f.setBalayageX(f.DM1.idxResSpectreDo);
}

void LargeurColonneParametres(TFicheOscillo_QL7_001& f, int largeur) {
  TLookOscillo& l = f.look;
  // Positive when the column widens: the panels then move left by dx and the screen loses dx of
  // its width.
  const int dx = largeur - l.largeurColonne;
  if (l.largeurColonne <= 0 || dx == 0) return;
  // Taken first: the screen panel's resize below may come back here through the size watch.
  l.largeurColonne = largeur;
  for (QWidget* p : {static_cast<QWidget*>(f.PanelMode), static_cast<QWidget*>(f.PanelTemps_),
                     static_cast<QWidget*>(f.PanelSpectre_),
                     static_cast<QWidget*>(f.PanelDeclenchement),
                     static_cast<QWidget*>(f.PanelBode), static_cast<QWidget*>(f.PanelZ),
                     static_cast<QWidget*>(f.PanelGestionMesures)})
    if (p != nullptr) p->move(p->x() - dx, p->y());
  for (QWidget* w : {static_cast<QWidget*>(f.PanelSensibilites), static_cast<QWidget*>(f.SBVoies),
                     static_cast<QWidget*>(f.pEcran2)})
    if (w != nullptr) w->resize(std::max(w->width() - dx, 1), w->height());
}

void SurveilleTailleEcran(TFicheOscillo_QL7_001& f) {
  if (f.look.filtreTailleEcran != nullptr || f.pEcran2 == nullptr) return;
  auto* filtre = new TFiltreTailleEcran(f, &f);
  // Set here, tested above: a second call installs nothing, so one resize is not handled twice.
  f.look.filtreTailleEcran = filtre;
  f.pEcran2->installEventFilter(filtre);
}

void SurveilleTailleFenetre(TFicheOscillo_QL7_001& f) {
  if (f.look.filtreTailleFenetre != nullptr) return;
  auto* filtre = new TFiltreTailleFenetre(f, &f);
  f.look.filtreTailleFenetre = filtre;
  f.installEventFilter(filtre);
}

void RedispositionTailleFenetre(TFicheOscillo_QL7_001& f) {
  // Lowered before the size test, so that the next resize can ask for a layout even when this call
  // has nothing to do.
  f.look.redispositionAttendue = false;
  // The window may have come back to its laid-out size while the call was waiting.
  if (f.size() == QSize(f.look.taille.larfiche, f.look.taille.haufiche)) return;
  f.look.tailleImposee = f.size();
  MAJMosaique1(f);
}

void MAJMosaique1(TFicheOscillo_QL7_001& f) {
  // The layout comes first: dessineTousSB paints the faces for the button sizes set here.
  f.DimensionnementGeneral(true);
  f.dessineTousSB();
  f.DESSINBoutonsChoixCanalAudio();
  const auto& m = f.DM1.ModesBode;
  f.EcranO->dimensionnementBode(m[0], m[1], m[2], m[3], f.DM1.typeEchBodeGain,
                                f.DM1.typeEchBodeZFreq);
  if (f.analyseBodeZ != nullptr) {
    f.analyseBodeZ->MAJBode();
    f.analyseBodeZ->MAJZ();
  }
  f.MAJCurseurs(1);
  // Drawn with GDI also while the OpenGL option has no OpenGL screen to draw on.
  if (!EcranEnOpenGL(f)) {
    f.dessinNormalEcran(true);
    return;
  }
  RedimensionneSceneGL(f);
}

void RafraichitTrackBars(TFicheOscillo_QL7_001& f) {
  // A step of 0 counts as 1. From 0, a first call adds 1 px and leaves -1; the second takes the
  // pixel off and leaves 1.
  const int e = f.epsTB != 0 ? f.epsTB : 1;
  for (std::size_t i = 0; i < 4; ++i) ChangeBornes(f.TBPosition[i], 0, e);
  ChangeBornes(f.TBUSeuilX, 0, e);
  ChangeBornes(f.TBLimitationUeZ, 0, e);
  for (QWidget* w : {static_cast<QWidget*>(f.TBDecalBAL), static_cast<QWidget*>(f.TBPretrig),
                     static_cast<QWidget*>(f.TBPosTSpec), static_cast<QWidget*>(f.TBPosFreqSPEC),
                     static_cast<QWidget*>(f.TBLimitationUe)})
    ChangeBornes(w, e, 0);
  for (std::size_t i = 0; i < 4; ++i) {
    ChangeBornes(f.TBdecal[i], e, 0);
    ChangeBornes(f.TBdecal[i], e, 0);
  }
  f.epsTB = -e;
}

void apparition() {
  const TEtatProgramme& p = Programme();
  if (!p.EffetsFenetres) return;
  // Read through the reference at each turn, since the events and timers handled in the loop are
  // what bring it to 0.
  while (p.SensFondu != 0) {
    platform::ProcessMessages();
    platform::Sleep(20);
    // Every running window timer is checked at each turn: the wait ends on what the fades do.
    TMinuterieSeam::VerifieActives();
  }
}
