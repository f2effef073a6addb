#pragma once
// The rounded hint bubble that the whole program uses as its hint window: a gradient from white
// to light grey, a white outline, the text centred right of an icon area, and corners rounded
// 23 x 23. Installed once on the application, it takes the place of the platform's tool tips.
#include <QObject>
#include <QPointer>
#include <functional>
#include <QRect>
#include <QWidget>

// The bubble's place for a hint rectangle: widened by the width of "ABCD" in the bubble's font
// plus 36, at least 36 + 5 pixels high (5 more than the rectangle otherwise), then moved left or
// up by what passes the screen's right or bottom edge.
QRect RectangleBulle(const QRect& rect, int largeurABCD, const QRect& ecran);
inline constexpr int kCoinBulle = 23;  // the rounded corners' size
inline constexpr int kZoneIcone = 36;  // the icon area at the left

class TInfoBulle : public QWidget {
 public:
  explicit TInfoBulle(QWidget* parent = nullptr);
  // Shows the hint in the given hint rectangle (screen coordinates); nothing when not `actif`.
  void ActivateHint(const QRect& rect, const QString& hint);
  QString texte() const { return texte_; }
  bool actif = true;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString texte_;
};

// Serves every tool-tip request of the application with the bubble (hides it when the pointer
// leaves, on a click or a key).
class TServiceBulles : public QObject {
 public:
  explicit TServiceBulles(QObject* parent = nullptr);
  ~TServiceBulles() override;
  TInfoBulle* Bulle() const { return bulle_; }
  // Shows the hint of a widget for a pointer at `global`; false when it has none.
  bool MontrePour(QWidget* w, const QPoint& global);
  // Whether hints are shown (the preferences' advice option); always without it.
  std::function<bool()> conseilsActifs;

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  QPointer<TInfoBulle> bulle_;
};
