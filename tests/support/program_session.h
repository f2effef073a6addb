#pragma once
// The real pelmorax, driven as a user drives it, on an X server of the test's own: the tests
// click and type with real input events and read the result from the screen. Where a control
// is, the program says itself: started with PELMORAX_INVENTORY_DIR, it lists its widgets on
// request (name, class, place on the screen, text) and writes the pictures of the faces of its
// buttons, so that the test reads a button's state off the screen by the face it shows.
//
// Each session runs the program and the libraries it loads beside it (linked or copied) in a folder
// of its own (the options file is written beside the program), with its own config and runtime
// folders, so that the tests never touch the user's settings.
#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "tests/support/private_x_server.h"
#include "tests/support/test_times.h"

namespace platform {
class SettingsStore;
}

namespace testing_support {

// One widget of the program's inventory.
struct TWidgetProgramme {
  QString nom;     // object name (the field's name for the scope window's controls)
  QString classe;  // Qt class name
  QString parent;  // the parent's object name
  bool visible = false;
  bool actif = false;
  QRect rect;  // on the screen
  QString texte;
  QString fenetre;  // the object name of the window that holds it
  bool focus = false;          // the widget that has the keyboard focus
  bool fenetreActive = false;  // the active window
};

class TInventaire {
 public:
  explicit TInventaire(std::vector<TWidgetProgramme> widgets = {}) : widgets_(std::move(widgets)) {}
  const std::vector<TWidgetProgramme>& Widgets() const { return widgets_; }
  // The visible widget of that name (the last listed when several are), or nullptr.
  const TWidgetProgramme* Visible(const QString& nom) const;
  // The widget of that name, visible or not, or nullptr.
  const TWidgetProgramme* Trouve(const QString& nom) const;
  // The visible widgets whose name starts with the prefix.
  std::vector<const TWidgetProgramme*> VisiblesCommencantPar(const QString& prefixe) const;
  // The visible widget of a class whose text is the given one (simplified), or nullptr.
  const TWidgetProgramme* VisibleDeTexte(const QString& texte) const;
  // The visible widget of a family (name prefix) whose text is the caption (simplified), or
  // nullptr: a button of the time bases, of a channel's sensitivities, of the units.
  const TWidgetProgramme* VisibleDeTexte(const QString& prefixe, const QString& legende) const;
  // The widget that has the keyboard focus, and the active window (nullptr when none).
  const TWidgetProgramme* Focus() const;
  const TWidgetProgramme* FenetreActive() const;

 private:
  std::vector<TWidgetProgramme> widgets_;
};

// The faces of a speed button, as it paints them.
enum class TFace { Inconnue = -1, Haut = 0, Desactive = 1, Clique = 2, Bas = 3 };
const char* NomFace(TFace f);

struct TOptionsSession {
  bool unitesSimulees = true;  // the simulated K4 and Telmar beside the simulated QL7
  QString microphones = QStringLiteral("none");  // PELMORAX_SIMULATED_MICROPHONES
  QSize ecran{1600, 1200};
  // Writes the user's settings store of the session before the program starts (the settings
  // that no window of the program sets yet).
  std::function<void(platform::SettingsStore&)> reglages;
  // The simulated QL7 in simulated time: a frame comes as soon as the program reads it, so
  // that a session which does not check the pace of real time (a sweep over many frequencies)
  // does not wait for it. Else the samples come on the wall clock, as a real unit's do.
  bool tempsSimule = false;
  // More variables of the program's environment (for instance the simulator's wired circuit,
  // PELMORAX_QL7SIM_CIRCUIT).
  std::vector<std::pair<QString, QString>> environnement;
  // The advice page of a first start stays open (else AttendsLOscilloscope closes it).
  bool garderConseils = false;
  // The generator windows that the end of the start-up or of a unit change brings up (those of
  // the outputs switched on) stay up; else AttendsLOscilloscope and ChangeDUniteSurLaBarre hide
  // them with the bar's hide buttons, as a user who wants the whole scope in sight does.
  bool garderGenerateurs = false;
  // A window manager on the session's screen (the program's windows get frames, and another
  // program's window clicked comes in front of them); else the program's windows are the
  // screen's own.
  bool gestionnaireFenetres = false;
  // An installed program, run where it is (else a copy of the build's program and libraries
  // in the session's folder).
  QString programme;
  // A screen without OpenGL: the session's X server offers no GLX.
  bool sansOpenGL = false;
};

class TSessionProgramme {
 public:
  explicit TSessionProgramme(TOptionsSession options = {});
  ~TSessionProgramme();

  // Starts the X server and the program; fails the calling test (fatally) when either does
  // not start.
  void Demarre();
  // Whether the program has ended. Asked between the test's own waits, where no event loop runs
  // to tell the process object that its program died: it looks for itself.
  bool Fini() {
    if (programme_.state() != QProcess::NotRunning) programme_.waitForFinished(0);
    return programme_.state() == QProcess::NotRunning;
  }
  QProcess& Processus() { return programme_; }
  const TServeurXPrive& X() const { return x_; }
  QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }
  // Everything the program wrote on its error output so far.
  QString Erreurs();

  // The program's widgets now; faces: the names of the buttons whose faces are wanted.
  TInventaire Inventaire(const QStringList& faces = {});
  // Waits until the inventory satisfies the condition (real time, the program runs beside the
  // test); the last inventory read.
  std::optional<TInventaire> AttendsInventaire(const std::function<bool(const TInventaire&)>& condition,
                                               int maxMs);

  QImage Ecran() const { return x_.Capture(); }
  // The screen's pixels of a widget, or of a part of the screen.
  QImage Zone(const TWidgetProgramme& w) const { return x_.Capture(w.rect); }
  QImage Zone(const QRect& zone) const { return x_.Capture(zone); }
  // The screen's pixels of the visible widget of that name; an empty image when none shows.
  QImage Zone(const QString& nom);

  // The face a speed button shows on the screen now (Inconnue when none matches).
  TFace FaceAffichee(const QString& nom);
  bool AttendsFace(const QString& nom, TFace face, int maxMs);

  // A left click in the middle of the visible widget of that name; fails the test when there
  // is none.
  void Clique(const QString& nom);
  // A left click in the middle of the visible widget showing that text (simplified).
  void CliqueSurTexte(const QString& texte);
  // Clicks and waits for the face.
  void CliqueEtAttendsFace(const QString& nom, TFace face, int maxMs);

  // The keyboard's way to a widget. Keys go to the window that holds the X input focus, and
  // without a window manager the program itself moves that focus when it handles a click or shows
  // a window: keys sent at once after a click may reach the window that held it before. These wait
  // (at most maxMs) for the widget of that name to hold the program's keyboard focus in its
  // active window, or for the window that shows the visible widget of that name to be the active
  // one, with the X input focus on that window in both; false when it does not come in time.
  bool AttendsClavier(const QString& focus, int maxMs);
  bool AttendsClavierDansLaFenetreDe(const QString& nom, int maxMs);
  // A left click at a point (into a field), then AttendsClavier(focus).
  bool CliqueEtAttendsClavier(QPoint p, const QString& focus, int maxMs);
  // A left click on a combo box at a point, then the wait for its list to show (the list takes
  // the keys while it is open); false when it does not in time.
  bool CliqueEtAttendsLaListe(QPoint p, int maxMs);

  // Whether the program's window of that name stands in front of the other one (above it in the
  // X stack); false when either is not shown.
  bool DevantDe(const QString& fenetre, const QString& autre);

  // Saves a screenshot into the tests' output folder (build/ci/test-output/).
  void Capture(const QString& fichier) const;

  // Start-up: waits for the choice of the unit (several units) and picks the one whose button
  // shows this caption; then waits for the end of the start-up (the scope window).
  void ChoisitLUniteAuDemarrage(const QString& legende, int maxMs);
  // Waits for the scope window and the control bar after a start or a unit change, up to the bar's
  // tools offered (the end of the start-up).
  TInventaire AttendsLOscilloscope(int maxMs);
  // Hides the generator windows that are up with the bar's hide buttons and waits until they are
  // gone; the inventory then.
  TInventaire CacheLesGenerateurs(int maxMs);

  // Closes the program through a termination request; the exit code (or -1 when it did not end).
  int Termine(int maxMs);

  // The face that a picture of a speed button shows, among the faces the program wrote at the
  // last inventory that asked for them (FaceAffichee); no request is made, so that a test can
  // watch a button closely in screenshots.
  TFace FaceDansImage(const QString& nom, const QImage& vue) const;

  // A unit change as a user makes it: a click on the control bar's button of that caption, the
  // confirmation window answered with its OK button, then the new unit's scope window, which the
  // condition tells from the old one (the old window may be listed for a moment). The inventory
  // of the new window; fails the test when a step does not come.
  TInventaire ChangeDUniteSurLaBarre(const QString& legende,
                                     const std::function<bool(const TInventaire&)>& nouvelleFenetre,
                                     int maxMs);

  // Starts the program again on the same X server, in the same folders (its settings and
  // files as the previous run left them), once the previous run has ended.
  void Redemarre();

 private:
  TInventaire DemandeLInventaire(const QStringList& faces);
  // The build's program and the libraries it loads, copied into the session's folder.
  void CopieLeProgramme();
  // Notes, as the session ends, where its time went (test_times.h).
  void NoteLesTemps();

  // Where the session's time goes: its start (Demarre), the starts of its program (up to the
  // scope window ready, AttendsLOscilloscope), the inventories' round trips, the screenshots
  // saved, the ends of its program (Termine: its shutdown and the sanitizers' leak check),
  // and the CPU time of the test's process and of the ended children before the session.
  struct TTempsSession {
    double debut = -1.0;
    double debutDemarrage = -1.0;
    double demarrages = 0.0;
    double inventaires = 0.0;
    double images = 0.0;
    double fins = 0.0;
    double capturesAuDebut = 0.0;
    TTempsCPU test;
    TTempsCPU enfants;
  };
  mutable TTempsSession temps_;  // (the pictures saved by Capture, a const step, too)

  TOptionsSession options_;
  TServeurXPrive x_;
  QTemporaryDir dossier_;
  QProcess programme_;
  QString erreurs_;
  int numeroDemande_ = 0;
  // The face pictures read from the files the program wrote, with the files' dates: the program
  // writes a face again only when it changed, so a picture is read again only when its date did.
  struct TFacesLues {
    std::array<QImage, 4> images;
    std::array<QDateTime, 4> dates;
  };
  std::array<QDateTime, 4> DatesDesFaces(const QString& nom) const;
  mutable std::map<QString, TFacesLues> faces_;
};

// Where the tests write their screenshots.
QString DossierSortiesTests();

// A file of the build put into a session's folder: a hard link where both lie on one file
// system (nothing writes the program's files, and the sessions' processes then share the pages
// of one file), else a copy; false when neither could be made.
bool LieOuCopie(const QString& source, const QString& cible);

// The control bar's screen choice stored before the program starts: the OpenGL screen (with or
// without the animated change of mode) or the screen drawn by the window itself; the first
// start's style tried already either way, so that no first-start choice overrides it.
void ChoixDEcran(platform::SettingsStore& s, bool openGL, bool effets = false);

// The scope's four value rows (RMS, mean, phase, frequency) shown in the legends of `unite`.
void ValeursAffichees(platform::SettingsStore& s, const QString& unite = QStringLiteral("SIMULATION QL7"));

// Settings for a session that reads the scope screen's pixels and types into the edits: the screen
// drawn by the window itself (not OpenGL, the first start's style tried already) and values typed.
void EcranClassiqueEtValeursTapees(platform::SettingsStore& s);

}  // namespace testing_support
