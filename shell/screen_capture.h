#pragma once
// The screen capture of the instrument windows: the picture of the whole scope window, of the
// scope's screen alone or of a generator window, put on the clipboard, saved as a BMP file or
// handed to the desktop's image editor. The user chooses the window and the destination in the
// dialogs window (its capture page); the control bar then calls captureEcran1.
//
// The shell knows the scope and generator windows only through TFenetresCapture, which the
// instrument windows fill in (TFenetresInstrument::FenetresCapture).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

// The windows that can be captured (the items of the dialogs window's first group) and the
// destinations (its second group).
namespace capture {
inline constexpr int kFenetreOscillo = 0;
inline constexpr int kEcranOscillo = 1;
inline constexpr int kGBF1 = 2;
inline constexpr int kGBF2 = 3;
inline constexpr int kPressePapiers = 0;
inline constexpr int kFichierBMP = 1;
inline constexpr int kEditeur = 2;
}  // namespace capture

// A floating cursor read-out of the scope screen: its picture and its place on the screen.
struct TPanneauCapture {
  QPoint position;
  QImage image;
};

// What the capture reads of the instrument windows. Pictures come back 24 bits a pixel or in
// any format (the capture converts them); a null picture means "nothing to read".
class TFenetresCapture {
 public:
  virtual ~TFenetresCapture() = default;

  virtual bool OscilloscopeExiste() const = 0;
  // The scope screen over the whole computer screen.
  virtual bool ModePE() const = 0;
  // The screen is drawn by OpenGL (the bar's choice, when the OpenGL screen could be made).
  virtual bool EcranOpenGL() const = 0;
  // The copy of the last finished screen, and whether it is up to date (the acquisition clears
  // it while a frame is being drawn, so that a capture never takes a half-drawn screen).
  virtual bool CaptureDispo() const = 0;
  virtual QImage bmCapEcran() const = 0;
  // The OpenGL screen view read back, and the whole OpenGL screen host as the display shows it
  // (the view with the clear colour around it, the size of the screen's place in the window).
  virtual QImage VueDansBMP() = 0;
  virtual QImage HoteVueDansBMP() = 0;
  // The scope window's own picture, that of the full-screen window, and the GDI screen picture.
  virtual QImage ImageFenetreOscillo() = 0;
  virtual QImage ImageFicheEcran() = 0;
  virtual QImage ImageEcran() = 0;
  // Where the screen's top-left corner is in the scope window, and where the OpenGL screen
  // view's top-left corner is on the screen.
  virtual QPoint OrigineEcran() const = 0;
  virtual QPoint PositionVueEcran() const = 0;
  // The cursor read-outs shown on the GDI screen (none while the cursors are hidden).
  virtual bool CurseursVisibles() const = 0;
  virtual std::vector<TPanneauCapture> PanneauxCurseurs() = 0;
  // The picture of generator window n (1, 2); null when the window does not exist.
  virtual QImage ImageGBF(int n) = 0;
};

// The program of a desktop entry (its file name, "editor.desktop"), found among the user's and
// the system's applications: the first word of its Exec line, as a path or on the PATH; empty
// when the entry or its program is not there.
QString ProgrammeDeLEntree(const QString& entree);

// The picture of the chosen window (capture::kFenetreOscillo .. kGBF2), 24 bits a pixel; null
// when that window does not exist.
QImage ImageCapture(TFenetresCapture& fenetres, int appareil);

class TCaptureEcran {
 public:
  // What the capture asks of the desktop; tests replace each.
  struct TServices {
    // The picture put on the clipboard.
    std::function<void(const QImage&)> pressePapiers;
    // The desktop's opener started on a file, with its working folder; false when it could not
    // be started.
    std::function<bool(const QString& fichier, const QString& dossierTravail)> ouvre;
    // Pending window events processed (after the editor is started).
    std::function<void()> traiteEvenements;
    // Whether the desktop has an application registered for BMP pictures, and installed: its
    // entry's program is there to run.
    std::function<bool()> editeurEnregistre;
    // A message shown to the user.
    std::function<void(const QString&)> information;
  };

  explicit TCaptureEcran(TServices services = {});
  // The file handed to the image editor goes when the program ends: the editor may still be
  // reading it until then.
  ~TCaptureEcran();
  TCaptureEcran(const TCaptureEcran&) = delete;
  TCaptureEcran& operator=(const TCaptureEcran&) = delete;

  // Takes the picture of `appareil` and sends it to `destination`: the clipboard, the BMP file
  // nomFichier (nothing without a name; a file not written is reported), or the image editor on
  // TextesUI[36] + ".bmp" in the
  // documents folder. Without an editor registered and installed on the desktop, or when it
  // cannot be started, the picture goes on the clipboard and the user is told where it is: on
  // the clipboard and in that file, which then stays when the program ends (on the clipboard
  // alone when the file could not be written). A window that does not exist captures nothing.
  void captureEcran1(TFenetresCapture* fenetres, int appareil, int destination, const QString& nomFichier,
                     const QString& dossierDocuments);

  QImage bmCapFiche;  // the last picture taken
  QString nfpaint;    // the file handed to the image editor

 private:
  TServices services_;
};
