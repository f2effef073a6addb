#include "shell/stay_on_top.h"

#include <QApplication>
#include <QWindow>

namespace {

// A window that stays above the others by its own choice (not a hint bubble, a menu or a
// splash, which the window system keeps on top by their type).
bool ResteDessus(const QWidget* w) {
  if (!w->isWindow() || !w->isVisible() || w->windowHandle() == nullptr) return false;
  const Qt::WindowType type = w->windowType();
  if (type == Qt::ToolTip || type == Qt::Popup || type == Qt::SplashScreen) return false;
  return w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

void TFenetresDessus::Abaisse() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!ResteDessus(w)) continue;
    // The window system's window loses the state without being made again (the widget's own
    // flags would hide it and create it anew).
    w->windowHandle()->setFlags(w->windowHandle()->flags() & ~Qt::WindowStaysOnTopHint);
    if (!fenetres_.contains(w)) fenetres_.append(w);
  }
  abaissees_ = true;
}

void TFenetresDessus::Restaure() {
  for (const QPointer<QWidget>& w : fenetres_) {
    if (w.isNull() || w->windowHandle() == nullptr) continue;
    w->windowHandle()->setFlags(w->windowHandle()->flags() | Qt::WindowStaysOnTopHint);
    if (w->isVisible()) w->raise();
  }
  fenetres_.clear();
  abaissees_ = false;
}
