#pragma once
// A floating read-out panel of the scope window (FichePanneauX, FichePanneauY): a borderless
// picture over the scope screen. It is half see-through, and its black pixels are not drawn at
// all, so the cursor lines and the curves under it stay visible. The window creates the X
// panel first (number 0) and the Y panel second (number 1); on its first show each panel goes
// to its own corner of the grid, since the screen may have changed since its creation.
#include <QImage>
#include <QRect>
#include <functional>

#include "platform/canvas/colour.h"
#include "scope/controls/front_panel_widgets.h"

// The panel's opacity, of 255.
inline constexpr int kOpacitePanneau = 200;

// The picture as the panel shows it over what lies under it: black pixels fully transparent,
// every other pixel at the panel's opacity.
QImage ImageVisiblePanneau(const QImage& picture);

// The picture of a panel: drawn as ImageVisiblePanneau says.
class TImagePanneau : public TImagePm {
  Q_OBJECT

 public:
  explicit TImagePanneau(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TFichePanneau : public QWidget {
  Q_OBJECT

 public:
  TFichePanneau(QWidget* parent, int numPanneau);
  const int numPanneau;     // 0: the X read-out, 1: the Y read-out
  bool premierShow = true;  // until the panel has been shown once
  TImagePanneau* iPanneau;  // the picture shown, filling the panel
  platform::TColor Color = 0;  // the window's colour (its picture covers it)
  // Where the panel goes on its first show: the window's grid corner for its number, at the
  // read-out size (which the window may only know once laid out).
  std::function<QRect(int numPanneau)> PlaceInitiale;

  // The panel and its picture at a new size; the picture in the screen colour with a
  // one-pixel black outline (not drawn, being black).
  void Dimensionne(int largeur, int hauteur, platform::TColor couleurEcran);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
