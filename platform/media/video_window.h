#pragma once
// The display controls of the video renderers. `TSurfaceVideo` paints the last frame it was
// handed into its destination rectangle (`rectRendu`, in its own pixels), the stream taking the
// normalised part `rectFraction` of that rectangle; the rest stays black. `TFicheEcranVideo`, the
// video window, is such a surface that the user drags with the left button.
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QWidget>

class TSurfaceVideo : public QWidget {
 public:
  explicit TSurfaceVideo(QWidget* parent = nullptr);

  // The frame to show from now on.
  void MontreImage(const QImage& image);
  const QImage& Image() const { return image_; }
  void SetRectRendu(const QRect& r);
  QRect RectRendu() const { return rectRendu_; }
  void SetRectFraction(const QRectF& r);
  QRectF RectFraction() const { return rectFraction_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage image_;
  QRect rectRendu_;
  QRectF rectFraction_{0, 0, 1, 1};
};

class TFicheEcranVideo : public TSurfaceVideo {
 public:
  explicit TFicheEcranVideo(QWidget* parent = nullptr);
  ~TFicheEcranVideo() override;

  int modeSouris = 0;  // 1 while a drag is in progress
  int x0Souris = 0;    // mouse position at the press, in the window's own coordinates
  int y0Souris = 0;
  int top0 = 0;  // the window's position at the press or after the last move
  int left0 = 0;

  void FormMouseDown(Qt::MouseButton bouton, int X, int Y);
  void FormMouseMove(int X, int Y);
  void FormMouseUp();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// The program's video window, when one exists (the DVD block takes its size from it).
extern TFicheEcranVideo* FicheEcranVideo;
