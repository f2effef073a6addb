#pragma once
// TFicheEcran: the borderless host of the OpenGL scope screen, a child of the scope window's
// screen panel that it fills. It paints the scene while the OpenGL display is on, hands its
// pointer to the scope window (cursors and read-out panels), steps the cursor last taken one
// pixel per arrow-key release, and forgets that cursor when it loses the focus or its window
// loses activation. The OpenGL view inside it is a window of its own: its pointer and keys are
// passed on to this host as if they were the host's.
#include <QWidget>

class QWindow;
class TFicheOscillo_QL7_001;

class TFicheEcran final : public QWidget {
  Q_OBJECT

 public:
  TFicheEcran(TFicheOscillo_QL7_001& fenetre, QWidget* parent);

  // The handlers, callable as the window system calls them.
  void FormPaint();
  void FormActivate() {}
  void FormDeactivate();
  void FormKeyUp(int Key);
  void FormMouseDown(Qt::MouseButton Button, int X, int Y);
  void FormMouseMove(int X, int Y);
  void FormMouseUp(Qt::MouseButton Button, int X, int Y);

  // The OpenGL view shown inside: its pointer, keys and focus come to this host.
  void surveilleVue(QWindow* vue);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  // The focus is still on this host, on a widget inside it or on its OpenGL view.
  bool gardeLeFocus() const;
  TFicheOscillo_QL7_001& f_;
  QWindow* vue_ = nullptr;
};
