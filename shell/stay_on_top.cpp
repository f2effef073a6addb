/*
 * Takes the stay-on-top state from the program's windows and gives it back, working on their
 * native windows. The event filter keeps the list of open modal dialogs and calls Abaisse when it
 * stops being empty, Restaure when it becomes empty again.
 */
#include "shell/stay_on_top.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

bool ResteDessus(const QWidget* w) {
  if (w == nullptr || !w->isWindow() || !w->isVisible() || w->windowHandle() == nullptr) return false;
  const Qt::WindowType type = w->windowType();
  if (type == Qt::ToolTip || type == Qt::Popup || type == Qt::SplashScreen) return false;
  return w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

void RemonteFenetresDessus(const QWidget* sauf) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != sauf && ResteDessus(w)) w->raise();
}

void DescendFenetresDessus(const QWidget* sauf) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != sauf && ResteDessus(w)) w->lower();
}

void TFenetresDessus::Abaisse(TRaison raison, const QWidget* sauf) {
  // Each reason has its own bit: with both set the value is 3, and ending DialogueOuvert leaves 1,
  // so the windows stay lowered.
  raisons_ |= static_cast<int>(raison);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == sauf || !ResteDessus(w)) continue;
    // The window system's window loses the state without being made again (the widget's own
    // flags would hide it and create it anew).
    w->windowHandle()->setFlags(w->windowHandle()->flags() & ~Qt::WindowStaysOnTopHint);
    if (!fenetres_.contains(w)) fenetres_.append(w);
  }
}

void TFenetresDessus::Restaure(TRaison raison) {
  raisons_ &= ~static_cast<int>(raison);
  if (raisons_ != 0) return;
  for (const QPointer<QWidget>& w : fenetres_) {
    // A window may have been freed meanwhile; its QPointer is then null and is skipped.
    if (w.isNull() || w->windowHandle() == nullptr) continue;
    w->windowHandle()->setFlags(w->windowHandle()->flags() | Qt::WindowStaysOnTopHint);
    if (w->isVisible()) w->raise();
  }
  fenetres_.clear();
}

bool TDialoguesDevant::eventFilter(QObject* objet, QEvent* evenement) {
  const QEvent::Type type = evenement->type();
  if ((type != QEvent::Show && type != QEvent::Hide) || !objet->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(objet);
  if (!w->isWindow() || qobject_cast<QDialog*>(w) == nullptr) return false;
  // A dialog freed while shown counts as gone.
  const bool etait = !ouverts_.isEmpty();
  // Done after etait is read, so that a list holding only freed dialogs still counts as a change
  // to empty and triggers Restaure.
  ouverts_.removeAll(nullptr);
  if (type == QEvent::Show && w->isModal() && !ouverts_.contains(w))
    ouverts_.append(w);
  else if (type == QEvent::Hide)
    ouverts_.removeAll(w);
  const bool est = !ouverts_.isEmpty();
  if (!etait && est)
    dessus_.Abaisse(TFenetresDessus::TRaison::DialogueOuvert, w);
  else if (etait && !est)
    dessus_.Restaure(TFenetresDessus::TRaison::DialogueOuvert);
  // The filter only watches: false lets the event reach its target.
  return false;
}
