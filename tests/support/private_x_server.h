#pragma once
// An X server of the test's own (Xvfb), for the tests that drive the real program: each test
// gets a screen that no other test draws on, so that such tests run side by side. The test
// reads the server's screen with Xlib and acts with real input events through its XTest
// extension (x_input.h).
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "tests/support/x_input.h"

namespace testing_support {

// The wall time that this process's captures of a screen (Capture) have taken so far, in seconds.
double SecondesDeCapture();

class TServeurXPrive {
 public:
  TServeurXPrive() = default;
  ~TServeurXPrive();
  TServeurXPrive(const TServeurXPrive&) = delete;
  TServeurXPrive& operator=(const TServeurXPrive&) = delete;

  // Starts a server with one screen of that size (24-bit) and the further arguments of Xvfb (for
  // instance "-extension GLX": a display without OpenGL); false with the reason when none could
  // be started.
  bool Demarre(QSize taille, QString* erreur, const QStringList& arguments = {});
  // Takes a server that runs already (the test run's own, ":n"), which Arrete leaves running;
  // false with the reason when it cannot be reached.
  bool Rejoint(const QString& affichage, QString* erreur);
  void Arrete();

  // ":n", for the DISPLAY of the programs that are to draw on it.
  QString Affichage() const { return affichage_; }
  QSize Taille() const { return taille_; }

  // The whole screen as the server shows it now (RGB32).
  QImage Capture() const;
  // A part of it (faster than the whole screen). The server writes the pixels into memory it
  // shares with the test, and the pictures' buffers are used again once no picture holds them:
  // a session captures its zones many times a second, and each fresh buffer of a screen's size
  // would cost a mapping and its page faults (under the sanitizers every large allocation is
  // one).
  QImage Capture(const QRect& zone) const;

  // xdotool on this server; what it printed (for the searches of a window by its process and
  // the keys sent to one window that the tests of the shell make).
  QString Xdotool(const QStringList& arguments) const;
  // Real input events: the pointer moved to a point; clicks of a mouse button (1 left, 3 right)
  // at a point, `fois` of them `intervalleMs` apart; a key combination (xdotool's names:
  // "Return", "Escape", "Up", "ctrl+a"); a text typed, `delaiMs` a character; a drag with the
  // left button held; wheel notches (positive up) over a point; a button held down or let go.
  void Deplace(QPoint p) const { entrees_.Deplace(p); }
  void Clique(QPoint p, int bouton = 1, int fois = 1, int intervalleMs = 100) const {
    entrees_.Clique(p, bouton, fois, intervalleMs);
  }
  void Touche(const QString& touche) const { entrees_.Touche(touche); }
  void Tape(const QString& texte, int delaiMs = 12) const { entrees_.Tape(texte, delaiMs); }
  void Glisse(QPoint depart, QPoint arrivee, int etapes = 8) const;
  // A mouse button (1 left) pressed or let go where the pointer is (Deplace first).
  void Bouton(int bouton, bool enfonce) const { entrees_.Bouton(bouton, enfonce); }
  void Molette(QPoint p, int crans) const;
  // The shown top-level window whose title is that text (0 when none is), and a size given to
  // a window as a window manager gives it.
  unsigned long FenetreDeTitre(const QString& titre) const;
  void Redimensionne(unsigned long fenetre, QSize taille) const;
  // The shown top-level windows of a process (by the process id its toolkit gives them), each
  // with its X id and its place.
  std::vector<std::pair<unsigned long, QRect>> FenetresDuProcessus(qint64 pid) const;
  // The system's close command on the top-level window at a point, as a window manager sends
  // it (WM_DELETE_WINDOW); false when no window is there.
  bool DemandeFermeture(QPoint p) const;
  // The top-level windows shown on the screen, from the bottom of the stack to its top, each by
  // its place (without a window manager a program's windows are the root's own children).
  std::vector<QRect> FenetresEmpilees() const;
  // What a window manager does for a click on a window: the shown top-level window at that place
  // raised above the others and, when asked, given the input focus; false when none is there.
  bool MetDevant(const QRect& fenetre, bool focus) const;
  // A window manager on this server (Debian's openbox, a stacking manager that keeps the
  // "above" windows in a layer of their own); false with the reason when it does not come up.
  // It ends with the server.
  bool DemarreGestionnaire(QString* erreur);
  // A window of another program (the test's own client), white, with that title, where it is
  // asked to be; its X id.
  unsigned long OuvreFenetreEtrangere(const QRect& place, const QString& titre) const;
  // The windows the window manager manages, from the bottom of its stack to its top: each
  // client window with its title, its place on the screen (without the frame) and whether it
  // is in the "above" state (_NET_WM_STATE_ABOVE), and its place with the frame the manager drew
  // around it (its title bar and borders, _NET_FRAME_EXTENTS).
  struct TFenetreGeree {
    unsigned long id = 0;
    QString titre;
    QRect place;
    bool dessus = false;
    QRect cadre;
  };
  std::vector<TFenetreGeree> PileDuGestionnaire() const;
  // The work area the window manager gives the windows (_NET_WORKAREA; the whole screen when
  // it names none).
  QRect ZoneDeTravail() const;
  // The place of the top-level window that holds the input focus (empty when none does).
  QRect FenetreDuFocus() const;
  // The place on the screen of the window that holds the input focus itself (a program's native
  // child window, such as an OpenGL view, may hold it); empty when none does.
  QRect ZoneDuFocus() const;

 private:
  QProcess xvfb_;
  QProcess gestionnaire_;
  TEntreesX entrees_;
  QString affichage_;
  QSize taille_;
  void* display_ = nullptr;  // the test's own connection (Display*), for the captures
  // The shared memory the captures go through (XShmSegmentInfo*), when the server takes it;
  // else the pixels come in the replies of the connection.
  void* partage_ = nullptr;
  bool Connecte(const QString& nom);
  QImage LitLEcran(const QRect& zone) const;
  bool PartageLaMemoire();
  void LibereLaMemoirePartagee();
};

}  // namespace testing_support
