/*
 * Receives the window system's events for the OpenGL screen and passes them to the scope window,
 * which does the cursor and panel work. The protected event handlers unpack each event and call
 * the matching Form method inside ProtegeHote. Events of the embedded view arrive through
 * eventFilter, which sends copies to this widget so that both sources follow one path. The focus
 * handlers clear the active cursor only once neither the host, its children nor the view holds the
 * focus.
 */
#include "scope/cursors/screen_host.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <exception>

#include "foundation/catalogue_annex.h"
#include "scope/window/scope_window.h"

namespace {

// A handler runs also while the acquisition loop pumps events: whatever it throws stays here.
template <class F>
void ProtegeHote(const char* quoi, F f) {
  // Qt does not support exceptions leaving an event handler, so a failure becomes a warning and
  // the event loop goes on.
  try {
    f();
  } catch (const std::exception& e) {
    qWarning() << "screen host:" << quoi << "failed:" << e.what();
  } catch (...) {
    qWarning() << "screen host:" << quoi << "failed";
  }
}

}  // namespace

TFicheEcran::TFicheEcran(TFicheOscillo_QL7_001& fenetre, QWidget* parent) : QWidget(parent), f_(fenetre) {
  setObjectName(QStringLiteral("ficheEcran"));
  setWindowTitle(TexteAnnexe(TAnnexe::TitreEcran));
  setWindowFlag(Qt::FramelessWindowHint);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
}

void TFicheEcran::FormPaint() {
  // The scene pointer may be null, and with the OpenGL display off there is nothing to paint here.
  if (!f_.barre().registre.modeGL || f_.sceneCurseursGL == nullptr) return;
  f_.sceneCurseursGL->dessineGL();
}

// -1 stands for no active cursor.
void TFicheEcran::FormDeactivate() { f_.curseurActif = -1; }

void TFicheEcran::FormKeyUp(int Key) { f_.EcranGLKeyUp(Key); }

void TFicheEcran::FormMouseDown(Qt::MouseButton Button, int X, int Y) {
  // The left button brings the keys here; the right one leaves the focus where it is.
  if (Button == Qt::LeftButton) setFocus(Qt::MouseFocusReason);
  f_.EcranGLMouseDown(Button, X, Y);
}

void TFicheEcran::FormMouseMove(int X, int Y) { f_.EcranGLMouseMove(X, Y); }

void TFicheEcran::FormMouseUp(Qt::MouseButton /*Button*/, int /*X*/, int /*Y*/) { f_.EcranGLMouseUp(); }

void TFicheEcran::surveilleVue(QWindow* vue) {
  if (vue == vue_) return;
  // The filter leaves the old view before the new one is stored, so that one view at most feeds
  // this host; null just detaches.
  if (vue_ != nullptr) vue_->removeEventFilter(this);
  vue_ = vue;
  if (vue_ != nullptr) vue_->installEventFilter(this);
}

void TFicheEcran::paintEvent(QPaintEvent* /*event*/) {
  ProtegeHote("paint", [&] { FormPaint(); });
}

void TFicheEcran::keyReleaseEvent(QKeyEvent* event) {
  // One step per release: holding a key moves one pixel, whatever the auto-repeat sends.
  if (event->isAutoRepeat()) return;
  ProtegeHote("key", [&] { FormKeyUp(event->key()); });
}

void TFicheEcran::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  ProtegeHote("press", [&] { FormMouseDown(event->button(), p.x(), p.y()); });
}

void TFicheEcran::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  ProtegeHote("move", [&] { FormMouseMove(p.x(), p.y()); });
}

void TFicheEcran::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  ProtegeHote("release", [&] { FormMouseUp(event->button(), p.x(), p.y()); });
}

bool TFicheEcran::gardeLeFocus() const {
  // The view is a separate QWindow: when it takes the focus this widget loses its own, and without
  // this test the active cursor would be forgotten.
  if (vue_ != nullptr && QGuiApplication::focusWindow() == vue_) return true;
  const QWidget* w = QApplication::focusWidget();
  return w != nullptr && (w == this || isAncestorOf(w));
}

void TFicheEcran::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (!gardeLeFocus()) FormDeactivate();
}

void TFicheEcran::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // This window can become inactive merely because the view was activated, hence the second check.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !gardeLeFocus()) FormDeactivate();
}

bool TFicheEcran::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet != vue_ || vue_ == nullptr) return false;
  switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      // The view fills the host: its points are the host's.
      const auto* s = static_cast<QMouseEvent*>(evenement);
      // The copy lives on the stack, which is enough because sendEvent handles it before
      // returning.
      QMouseEvent copie(s->type(), s->position(), s->globalPosition(), s->button(), s->buttons(), s->modifiers());
      QCoreApplication::sendEvent(this, &copie);
      // True stops the event here, so the view does not handle it as well.
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* s = static_cast<QKeyEvent*>(evenement);
      // The auto-repeat flag must be copied, since keyReleaseEvent relies on it to ignore repeated
      // releases.
      QKeyEvent copie(s->type(), s->key(), s->modifiers(), s->text(), s->isAutoRepeat(), static_cast<quint16>(s->count()));
      QCoreApplication::sendEvent(this, &copie);
      return true;
    }
    case QEvent::Expose:
      // The view is the host's client area: shown (again) by the window system, it is painted.
      if (vue_->isExposed()) ProtegeHote("paint", [&] { FormPaint(); });
      // False lets the view still process its own exposure.
      return false;
    case QEvent::FocusOut:
      if (!gardeLeFocus()) FormDeactivate();
      return false;
    default:
      return false;
  }
}
