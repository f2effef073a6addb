#pragma once
// The program needs a display. Without one, the window system's start aborts the program with a
// message about reinstalling it; instead the program says in one line that no display was found
// and how to run it (set DISPLAY, or run it under xvfb-run), and ends with exit code 1. The
// options of the command line that need no window (--version, --help) are answered before.
#include <QString>
#include <optional>

// What decides where the windows go: the platform asked for ("-platform" on the command line,
// else QT_QPA_PLATFORM) and the displays that the environment names.
struct TEnvironnementAffichage {
  QString plateforme;
  QString display;
  QString waylandDisplay;
};
TEnvironnementAffichage EnvironnementAffichage(int argc, char* argv[]);

// The line to print when the environment names no display for the platform, empty when it may
// have one: a platform that needs none (offscreen, for one) or a display named.
QString MessageSansAffichage(const TEnvironnementAffichage& e);

// The line when the display named cannot be opened.
QString MessageAffichageInaccessible(const QString& display);

// Prints the line and returns 1 when no display is found; nothing otherwise.
std::optional<int> VerifieAffichage(int argc, char* argv[]);

// Held around the creation of the application object: when the display named cannot be opened,
// the window system's start fails fatally, and the program prints its one line and ends with 1
// instead. The window system's own messages during the creation are held back, and passed on
// when it succeeds.
class TGardeOuvertureAffichage {
 public:
  explicit TGardeOuvertureAffichage(const QString& display);
  ~TGardeOuvertureAffichage();
  TGardeOuvertureAffichage(const TGardeOuvertureAffichage&) = delete;
  TGardeOuvertureAffichage& operator=(const TGardeOuvertureAffichage&) = delete;
};
