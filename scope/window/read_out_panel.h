#pragma once
// A floating read-out panel of the scope window (FichePanneauX, FichePanneauY): a borderless
// picture over the scope screen. It is half see-through, and its black pixels are not drawn at
// all, so the cursor lines and the curves under it stay visible. The window creates the X
// panel first (number 0) and the Y panel second (number 1); on its first show each panel goes
// to its own corner of the grid, since the screen may have changed since its creation. The
// user drags a panel with the mouse (any button); it stays inside the screen image.
#include <QImage>
#include <QRect>
#include <functional>

#include "platform/canvas/colour.h"
#include "scope/controls/front_panel_widgets.h"

// The panel's opacity, of 255.
inline constexpr int kOpacitePanneau = 200;
// The panel's size before the window gives it the read-out size.
inline constexpr int kLargeurPanneauDessin = 180;
inline constexpr int kHauteurPanneauDessin = 119;

// The picture as the panel shows it over what lies under it: black pixels fully transparent,
// every other pixel at the panel's opacity.
QImage ImageVisiblePanneau(const QImage& picture);
// The same into `cible`, in its own pixels when it already holds a shown picture of that size
// alone (no new allocation then); a null picture makes `cible` null.
void ImageVisiblePanneauDans(const QImage& picture, QImage& cible);

// The picture of a panel: drawn as ImageVisiblePanneau says; its pointer events are the
// panel's (it fills the panel from its corner, so the positions are the same). The shown
// picture is made again only when Picture has changed since the last paint (another picture,
// or the same one drawn on), not at each paint.
class TImagePanneau : public TImagePm {
  Q_OBJECT

 public:
  explicit TImagePanneau(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage visible_;           // Picture as shown, as it was at the last paint
  qint64 cleVisible_ = 0;    // Picture's cache key then
};

class TFichePanneau : public QWidget {
  Q_OBJECT

 public:
  // compteCreations: the panels its scope window has created so far, less one (-1 before the
  // first); the new panel takes the next number.
  TFichePanneau(QWidget* parent, int& compteCreations);
  const int numPanneau;     // 0: the X read-out, 1: the Y read-out
  bool premierShow = true;  // until the panel has been shown once
  int modeSouris = 0;       // 1 while the panel is dragged
  int x0Souris = 0, y0Souris = 0;  // the grab point, in the panel
  int left0 = 0, top0 = 0;         // the panel's place at the grab and after each step
  int disposition = -1;            // the screen layout its place was last chosen for; -1: none yet
  bool placeParUtilisateur = false;  // dragged by the user since that layout was chosen
  TImagePanneau* iPanneau;  // the picture shown, filling the panel
  platform::TColor Color = 0;  // the window's colour (its picture covers it)
  // Where the panel goes on its first show: the window's grid corner for its number, at the
  // read-out size (which the window may only know once laid out).
  std::function<QRect(int numPanneau)> PlaceInitiale;
  // The furthest a drag may take the panel's left and top: the screen image's size less the
  // read-out size in use (negative when the image is the smaller).
  std::function<QPoint()> PlaceMaximale;

  // The panel and its picture at a new size; the picture in the screen colour with a
  // one-pixel black outline (not drawn, being black).
  void Dimensionne(int largeur, int hauteur, platform::TColor couleurEcran);

  // The pointer on the panel or its picture, at (X, Y) in the panel.
  void FormMouseDown(int X, int Y);
  // A drag step: the panel follows the pointer within 0 and PlaceMaximale; pending events are
  // processed, whether it moved or not.
  void FormMouseMove(int X, int Y);
  void FormMouseUp();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
