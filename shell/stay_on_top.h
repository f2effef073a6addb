#pragma once
// The program's stay-on-top windows (the control bar, the floating measurements window, the
// image-saving and print-options windows...) while another program is in front. When the
// application is deactivated they lose their stay-on-top state, so that the window manager puts
// the other program's window above them; they stay where they are among the program's own
// windows, above them. When the application is activated again they get it back and come to the
// front.
//
// Only the window system's state changes: each widget keeps its stay-on-top flag, so that the
// windows shown or made again meanwhile keep it.
#include <QList>
#include <QPointer>
#include <QWidget>

class TFenetresDessus {
 public:
  // Every shown top-level window that stays on top (not the hint bubbles nor the menus) loses
  // that state; the windows lowered are remembered.
  void Abaisse();
  // The windows lowered get their stay-on-top state back and come to the front.
  void Restaure();
  // Between Abaisse and Restaure.
  bool Abaissees() const { return abaissees_; }

 private:
  QList<QPointer<QWidget>> fenetres_;
  bool abaissees_ = false;
};
