#pragma once
// The metrics of the current printer and the printer status, read at start-up, when the
// measurement window is opened and when another printer is chosen. The page geometry and the
// printing read them; printing exists in a run only while the status is 0.
//
// The platform is reached through TFournisseurImprimante: the program uses the one over
// QPrinterInfo and QPageLayout, the tests give their own pages.
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

// The printer status.
inline constexpr int kImprimanteLue = 0;       // metrics read
inline constexpr int kImprimanteAbsente = 1;   // no printer installed
inline constexpr int kImprimanteEnErreur = 2;  // the metrics could not be read

// Device capabilities of a printer's page, as the platform reports them.
struct TCapacitesImprimante {
  int HORZSIZE = 0;  // printable width, mm
  int HORZRES = 0;   // printable width, printer pixels
  int VERTSIZE = 0;  // printable height, mm
  int VERTRES = 0;   // printable height, printer pixels
  int PHYSICALOFFSETX = 0;  // unprintable left margin, printer pixels
  int PHYSICALOFFSETY = 0;  // unprintable top margin, printer pixels
  int BITSPIXEL = 0;        // 1 for a monochrome printer
  friend bool operator==(const TCapacitesImprimante&, const TCapacitesImprimante&) = default;
};

struct TParametresImprimante {
  int etatImprimante = kImprimanteLue;  // 0 before the first reading
  int impHORZSIZE = 0, impHORZRES = 0, impVERTSIZE = 0, impVERTRES = 0;
  int impPHYSICALOFFSETX = 0, impPHYSICALOFFSETY = 0;
  float impPixParMmH = 0, impPixParMmV = 0;
  int impBITSPIXEL = 0;

  // Previews of the printed page and printing are allowed: the last reading succeeded.
  bool impressionPossible() const { return etatImprimante == kImprimanteLue; }
};

// Where no printer is installed the platform offers its PDF printer under this name: the page
// goes to a PDF file, laid out and drawn as on any printer.
inline const QString kImprimantePdf = QStringLiteral("PDF");
bool ImprimantePdf(const QString& nom);
// A PDF printer at the high resolution of the printers' pages.
std::unique_ptr<QPrinter> NouvelleImprimantePdf();

// The platform's printers.
class TFournisseurImprimante {
 public:
  virtual ~TFournisseurImprimante() = default;
  // The installed printers, in the platform's order (the platform's: its PDF printer alone when
  // none is installed).
  virtual QStringList imprimantes() = 0;
  // The current printer (the default one until another is chosen).
  virtual QString imprimanteCourante() = 0;
  virtual void choisitImprimante(const QString& nom) = 0;
  // The current printer writes its pages to a file that the user names (the PDF printer).
  virtual bool imprimeDansUnFichier() { return false; }
  // The capabilities of the current printer's page in portrait; throws std::exception when the
  // printer cannot be asked.
  virtual TCapacitesImprimante capacites() = 0;
};

// The capabilities of a page laid out at `resolution` dots per inch, always in portrait (a
// landscape layout is turned back), with `bitsParPixel` bits per pixel.
TCapacitesImprimante CapacitesPage(QPageLayout page, int resolution, int bitsParPixel);

// The program's metrics (one set per program).
TParametresImprimante& ParametresImprimante();

// The provider that LectureParametresImprimante() asks: the platform's unless a test set another
// (nullptr puts the platform's back).
TFournisseurImprimante& FournisseurImprimante();
void DefinitFournisseurImprimante(TFournisseurImprimante* fournisseur);

// Reads the metrics of the current printer into `parametres`. No printer: status 1, nothing
// else changes. A failure, or a page of no size, gives status 2 and keeps the metrics of the
// last successful reading (with status 2 nothing uses them). Otherwise the metrics and status 0.
void LectureParametresImprimante(TParametresImprimante& parametres, TFournisseurImprimante& fournisseur);
// The same on the program's metrics and provider.
void LectureParametresImprimante();
