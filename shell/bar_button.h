#pragma once
// A button of the control bar: a tool button that shows one face of its four-face glyph strip
// (up, disabled, clicked, down; see foundation/button_faces.h), chosen by its state. Until the
// bar has painted its glyph it draws as a plain tool button.
#include <QImage>
#include <QToolButton>

#include "foundation/speed_button.h"

class TBoutonBarre : public QToolButton, public TSpeedButton {
  Q_OBJECT

 public:
  explicit TBoutonBarre(QWidget* parent = nullptr);

  // The face shown now: 0 up, 1 disabled, 2 clicked (mouse held), 3 down (checked).
  int FaceCourante() const;
  // The picture of the button showing a face, as it paints it.
  Q_INVOKABLE QImage ImageDeFace(int face) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DessineFace(QPainter& p, int face) const;
};
