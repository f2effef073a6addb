/*
 * Turns the current printer's page into the numbers the printed page is laid out from. A provider
 * names the current printer and reports its portrait capabilities; LectureParametresImprimante
 * checks them, derives the pixels per millimetre and stores the result with a status. Both the
 * metrics and the Qt provider are single objects shared by the whole program. The chosen printer
 * lives in the provider, so choosing another one changes the metrics only at the next reading.
 */
#include "measurements/render/printer_metrics.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

#include "platform/numerics.h"

namespace {

// The platform's printers through QPrinterInfo; the page of the current printer through a
// QPrinter at its own resolution.
class TFournisseurImprimanteQt final : public TFournisseurImprimante {
 public:
  QStringList imprimantes() override {
    const QStringList installees = QPrinterInfo::availablePrinterNames();
    return installees.isEmpty() ? QStringList{kImprimantePdf} : installees;
  }
  // The default is looked up on the first call and then kept, so a later change of the system
  // default is not seen. Without a default, the first name of imprimantes() is used, which is the
  // PDF name when nothing is installed.
  QString imprimanteCourante() override {
    if (courante_.isEmpty()) courante_ = QPrinterInfo::defaultPrinterName();
    if (courante_.isEmpty() && !imprimantes().isEmpty()) courante_ = imprimantes().first();
    return courante_;
  }
  void choisitImprimante(const QString& nom) override { courante_ = nom; }
  bool imprimeDansUnFichier() override { return ImprimantePdf(imprimanteCourante()); }
  TCapacitesImprimante capacites() override {
    if (ImprimantePdf(imprimanteCourante())) {
      const std::unique_ptr<QPrinter> pdf = NouvelleImprimantePdf();
      return CapacitesPage(pdf->pageLayout(), pdf->resolution(), 24);
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(imprimanteCourante());
    if (info.isNull()) throw std::runtime_error("printer not found");
    QPrinter imprimante(info, QPrinter::HighResolution);
    if (!imprimante.isValid()) throw std::runtime_error("printer not valid");
    const bool couleur = info.supportedColorModes().contains(QPrinter::Color);
    return CapacitesPage(imprimante.pageLayout(), imprimante.resolution(), couleur ? 24 : 1);
  }

 private:
  QString courante_;
};

// Not owned: whoever sets a provider must keep it alive until nullptr is set again.
TFournisseurImprimante* fournisseurDefini = nullptr;

}  // namespace

// The name alone is not enough, because an installed printer may also be called "PDF"; that one is
// handled as a real printer.
bool ImprimantePdf(const QString& nom) { return nom == kImprimantePdf && QPrinterInfo::printerInfo(nom).isNull(); }

std::unique_ptr<QPrinter> NouvelleImprimantePdf() {
  auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pdf->setOutputFormat(QPrinter::PdfFormat);
  return pdf;
}

// The layout is taken by value, so turning it to portrait leaves the caller's page as it was.
// Millimetres are rounded to whole numbers: a printable width of 203.4 mm gives HORZSIZE 203.
TCapacitesImprimante CapacitesPage(QPageLayout page, int resolution, int bitsParPixel) {
  page.setOrientation(QPageLayout::Portrait);
  const QRectF mm = page.paintRect(QPageLayout::Millimeter);
  const QRect pixels = page.paintRectPixels(resolution);
  TCapacitesImprimante c;
  c.HORZSIZE = platform::Round32(mm.width());
  c.VERTSIZE = platform::Round32(mm.height());
  c.HORZRES = pixels.width();
  c.VERTRES = pixels.height();
  c.PHYSICALOFFSETX = pixels.left();
  c.PHYSICALOFFSETY = pixels.top();
  c.BITSPIXEL = bitsParPixel;
  return c;
}

TParametresImprimante& ParametresImprimante() {
  static TParametresImprimante parametres;
  return parametres;
}

TFournisseurImprimante& FournisseurImprimante() {
  static TFournisseurImprimanteQt plateforme;
  return fournisseurDefini != nullptr ? *fournisseurDefini : plateforme;
}

void DefinitFournisseurImprimante(TFournisseurImprimante* fournisseur) { fournisseurDefini = fournisseur; }

void LectureParametresImprimante(TParametresImprimante& p, TFournisseurImprimante& fournisseur) {
  if (fournisseur.imprimantes().isEmpty()) {
    p.etatImprimante = kImprimanteAbsente;
    return;
  }
  TCapacitesImprimante c;
  try {
    c = fournisseur.capacites();
  } catch (const std::exception&) {
    p.etatImprimante = kImprimanteEnErreur;
    return;
  }
  // A page without size would divide by zero here and in every layout of the printed page.
  if (c.HORZSIZE <= 0 || c.VERTSIZE <= 0 || c.HORZRES <= 0 || c.VERTRES <= 0) {
    p.etatImprimante = kImprimanteEnErreur;
    return;
  }
  p.impHORZSIZE = c.HORZSIZE;
  p.impHORZRES = c.HORZRES;
  p.impVERTSIZE = c.VERTSIZE;
  p.impVERTRES = c.VERTRES;
  p.impPHYSICALOFFSETX = c.PHYSICALOFFSETX;
  p.impPHYSICALOFFSETY = c.PHYSICALOFFSETY;
  // The two axes are kept apart because a printer may have different resolutions across and down:
  // 4800 pixels over 200 mm give 24 pixels per millimetre.
  p.impPixParMmH = static_cast<float>(c.HORZRES) / static_cast<float>(c.HORZSIZE);
  p.impPixParMmV = static_cast<float>(c.VERTRES) / static_cast<float>(c.VERTSIZE);
  p.impBITSPIXEL = c.BITSPIXEL;
  p.etatImprimante = kImprimanteLue;
}

void LectureParametresImprimante() { LectureParametresImprimante(ParametresImprimante(), FournisseurImprimante()); }
