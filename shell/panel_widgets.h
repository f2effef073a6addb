#pragma once
// The widgets of the dialogs window's panels: each made with its object name (what the tests
// and the help find it by) and its place in its parent.
#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

// A new `T` in `parent`, named `nom` and set at `place`; `arguments` go before the parent in
// `T`'s constructor (a slider's orientation).
template <typename T, typename... A>
T* CreeWidget(QWidget* parent, const char* nom, QRect place, A&&... arguments) {
  T* w = new T(std::forward<A>(arguments)..., parent);
  w->setObjectName(QString::fromLatin1(nom));
  w->setGeometry(place);
  return w;
}
