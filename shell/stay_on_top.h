#pragma once
// The program's stay-on-top windows (the control bar, the floating measurements window, the
// image-saving and print-options windows...) while another program is in front, and while one of
// the program's dialogs is open. When the application is deactivated they lose their stay-on-top
// state, so that the window manager puts the other program's window above them; they stay where
// they are among the program's own windows, above them. While a modal dialog is open (a file
// dialog, a message box) they lose it too, so that the dialog comes in front of them. Once
// neither holds any more they get it back and come to the front.
//
// Only the window system's state changes: each widget keeps its stay-on-top flag, so that the
// windows shown or made again meanwhile keep it.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class TFenetresDessus {
 public:
  // Why the windows are lowered; they stay so while one reason holds.
  enum class TRaison { ApplicationInactive = 1, DialogueOuvert = 2 };
  // Every shown top-level window that stays on top (not the hint bubbles nor the menus, nor
  // `sauf`) loses that state; the windows lowered are remembered.
  void Abaisse(TRaison raison = TRaison::ApplicationInactive, const QWidget* sauf = nullptr);
  // The reason ends; when none is left, the windows lowered get their stay-on-top state back
  // and come to the front.
  void Restaure(TRaison raison = TRaison::ApplicationInactive);
  // While a reason holds.
  bool Abaissees() const { return raisons_ != 0; }

 private:
  QList<QPointer<QWidget>> fenetres_;
  int raisons_ = 0;
};

// The application's modal dialogs in front of the stay-on-top windows: from the first one shown
// to the last one hidden, the windows are lowered for that reason. An event filter of the
// application.
class TDialoguesDevant : public QObject {
 public:
  explicit TDialoguesDevant(TFenetresDessus& dessus) : dessus_(dessus) {}
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  TFenetresDessus& dessus_;
  QList<QPointer<QWidget>> ouverts_;
};

// A shown top-level window in the stay-on-top state now (not a hint bubble, a menu or a splash,
// which the window system keeps on top by their type; not one lowered by TFenetresDessus).
bool ResteDessus(const QWidget* w);
// The windows in the stay-on-top state brought above the others again (but `sauf`), and put
// below the program's other windows: where no window manager keeps them in a layer of their own,
// raising them is what keeps them on top.
void RemonteFenetresDessus(const QWidget* sauf = nullptr);
void DescendFenetresDessus(const QWidget* sauf = nullptr);
