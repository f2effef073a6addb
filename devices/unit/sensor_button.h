#pragma once
// A sensor button of the scope window as the unit sees it. After a sensor change the unit sets
// what each of a channel's two sensor buttons shows (its hint, whether it is shown, whether it
// is pressed); the window copies these states onto its own buttons. The unit never touches a
// widget, so it can be driven and checked without any window.
#include <QString>

struct TBoutonCapteur {
  QString Hint;          // the hint text shown when the pointer rests on the button
  bool Visible = false;  // the button is shown
  bool Down = false;     // the button is pressed down
};
