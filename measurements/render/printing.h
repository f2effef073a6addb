#pragma once
// The printing of the stored oscillogram (ImprimeOsc): one page per copy on the chosen printer,
// laid out again at the printer's resolution (printed_page.h) and drawn there: frame, screen base,
// curves and centring marks by the scope's painter, then the sensitivity lines, the title, the
// centring labels and the legends. The progress window follows the job. An error from the layout to
// the last page abandons the job, so that nothing of it is printed, and shows a message; whatever
// happens the print button comes back, the copies go back to one and the printer back to portrait.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "measurements/render/drawing_presets.h"
#include "measurements/render/printed_page.h"
#include "platform/canvas/font.h"
#include "scope/screen/drawing_preset.h"

class QPainter;
class QPrinter;

// The printer of a job.
class TImprimanteTravail {
 public:
  virtual ~TImprimanteTravail() = default;
  virtual void setOrientation(int orientationImp) = 0;  // 0 portrait, 1 landscape
  virtual void setTitre(const QString& titre) = 0;
  // Begins the job; the painter draws in printer pixels from the corner of the printable area.
  // Throws std::exception when the job cannot begin.
  virtual QPainter& BeginDoc() = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  // Drops the job: nothing of it reaches the paper.
  virtual void Abort() = 0;
  virtual bool Printing() const = 0;
  // Pixels per inch of the printer's canvas.
  virtual int resolution() const = 0;
};

// A job on a QPrinter (a print queue, or a PDF file).
class TImprimanteQt final : public TImprimanteTravail {
 public:
  explicit TImprimanteQt(QPrinter& imprimante);
  ~TImprimanteQt() override;
  void setOrientation(int orientationImp) override;
  void setTitre(const QString& titre) override;
  QPainter& BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;
  bool Printing() const override;
  int resolution() const override;

 private:
  QPrinter& imprimante_;
  std::unique_ptr<QPainter> peintre_;
};

// What the job shows and resets in the print windows.
class THoteImpression {
 public:
  virtual ~THoteImpression() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  virtual void activeImprimer(bool actif) = 0;
  // The copies control back to 1.
  virtual void copiesAUn() = 0;
  // The progress window: shown with its caption and fields, then its status line; at the end of the
  // job its timer starts so that it hides itself.
  virtual void montreSuivi(const QString& caption, const QString& titre, int copies,
                           const QString& imprimante, const QString& statut) = 0;
  virtual void statutSuivi(const QString& statut) = 0;
  virtual void finSuivi() = 0;
  // The error box (the top-most windows made normal around it).
  virtual void erreur(const QString& message) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  virtual int nbCopies() const = 0;
  virtual QString nomImprimante() const = 0;
};

// Everything a job reads besides the printer.
struct TEntreesImprimeOsc {
  TEntreesImprimeOsc(TEntreesPageImprimee p, TPresetsDessin& d) : page(p), presets(d) {}
  TEntreesPageImprimee page;
  TPresetsDessin& presets;
  platform::TFont fontEnrOscX;  // face, style and colour of the page texts
  TPolice policeBode{QStringLiteral("Arial"), 8};
  TPolice policeSymbol1{QStringLiteral("Symbol"), 8};
  // The active unit's standard sensitivities, as texts and in volts; a text names a channel's
  // sensitivity only where its volts are the recorded ones and no vernier is on.
  std::vector<QString> sSensibsNorm;
  std::vector<float> SensibsNorm;
  // An error injected into the layout (tests): thrown after the margins are computed.
  std::function<void()> fauteDisposition;
};

// The sensitivity lines of the printed page, in the order of their slots: each the scale its curve
// was drawn at (the recorded time base and sensitivities over their verniers).
std::vector<QString> LignesSensibilitesImprimees(const TEntreesImprimeOsc& e);

// Prints; returns the layout of the last page (empty after an error).
TPageImprimee ImprimeOsc(TEntreesImprimeOsc& e, TImprimanteTravail& imprimante, THoteImpression& hote);
