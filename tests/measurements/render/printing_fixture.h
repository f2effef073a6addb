#pragma once
// What the printing tests share: a printer provider whose printers and page the test sets, a
// printer that draws its pages into images at a chosen resolution and records the job's calls, a
// host that records what the job shows, metrics of a chosen page, and a stored sweep of two sines.
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/catalogue.h"
#include "measurements/render/printer_metrics.h"
#include "measurements/render/printing.h"
#include "tests/support/printing_base.h"

namespace printing_test {

// A provider whose printers and page the test sets; no page means the printer cannot be asked.
class FournisseurEssai final : public TFournisseurImprimante {
 public:
  QStringList noms;
  std::optional<TCapacitesImprimante> page;
  QString courante;
  bool dansUnFichier = false;  // the current printer writes a PDF file the user names
  QStringList imprimantes() override { return noms; }
  QString imprimanteCourante() override { return courante; }
  void choisitImprimante(const QString& nom) override { courante = nom; }
  bool imprimeDansUnFichier() override { return dansUnFichier; }
  TCapacitesImprimante capacites() override {
    if (!page) throw std::runtime_error("no device context");
    return *page;
  }
};

// Pages drawn on images of the printable area, `ppp` pixels per inch.
class ImprimanteImage final : public TImprimanteTravail {
 public:
  ImprimanteImage(QSize portrait, int ppp) : portrait_(portrait), ppp_(ppp) {}
  void setOrientation(int o) override {
    if (o == 1 && refusePaysage) throw std::runtime_error("landscape refused");
    orientations.push_back(o);
  }
  bool refusePaysage = false;
  void setTitre(const QString& t) override { titre = t; }
  QPainter& BeginDoc() override {
    ++debuts;
    nouvellePage();
    return peintre_;
  }
  void NewPage() override {
    peintre_.end();
    pages.push_back(courante_);
    nouvellePage();
  }
  void EndDoc() override {
    peintre_.end();
    pages.push_back(courante_);
    ++fins;
  }
  void Abort() override {
    peintre_.end();
    pages.clear();
    ++abandons;
  }
  bool Printing() const override { return peintre_.isActive(); }
  int resolution() const override { return ppp_; }

  std::vector<QImage> pages;
  std::vector<int> orientations;
  QString titre;
  int debuts = 0, fins = 0, abandons = 0;

 private:
  void nouvellePage() {
    const bool paysage = !orientations.empty() && orientations.back() == 1;
    courante_ = QImage(paysage ? portrait_.transposed() : portrait_, QImage::Format_RGB32);
    courante_.fill(Qt::white);
    const int dpm = static_cast<int>(std::lround(ppp_ / 0.0254));
    courante_.setDotsPerMeterX(dpm);
    courante_.setDotsPerMeterY(dpm);
    peintre_.begin(&courante_);
  }
  QSize portrait_;
  int ppp_;
  QImage courante_;
  QPainter peintre_;
};

// Another printer lent to a job that owns its printer.
class ImprimanteEmpruntee final : public TImprimanteTravail {
 public:
  explicit ImprimanteEmpruntee(TImprimanteTravail& i) : i_(i) {}
  void setOrientation(int o) override { i_.setOrientation(o); }
  void setTitre(const QString& t) override { i_.setTitre(t); }
  QPainter& BeginDoc() override { return i_.BeginDoc(); }
  void NewPage() override { i_.NewPage(); }
  void EndDoc() override { i_.EndDoc(); }
  void Abort() override { i_.Abort(); }
  bool Printing() const override { return i_.Printing(); }
  int resolution() const override { return i_.resolution(); }

 private:
  TImprimanteTravail& i_;
};

// Records the job's progress and the state it leaves in the print windows.
class HoteEssai final : public testing_support::HoteImpressionVide {
 public:
  int copies = 1;
  std::vector<QString> statuts;
  std::vector<bool> imprimer;  // every enabling of the Imprimer button
  int copiesRemises = 0, finsSuivi = 0;
  QString caption, message;
  int nbCopies() const override { return copies; }
  QString nomImprimante() const override { return QStringLiteral("Bureau"); }
  void activeImprimer(bool actif) override { imprimer.push_back(actif); }
  void copiesAUn() override {
    copies = 1;
    ++copiesRemises;
  }
  void montreSuivi(const QString& c, const QString&, int, const QString&, const QString& s) override {
    caption = c;
    statuts.push_back(s);
  }
  void statutSuivi(const QString& s) override { statuts.push_back(s); }
  void finSuivi() override { ++finsSuivi; }
  void erreur(const QString& m) override { message = m; }
};

// Metrics of a page of `mmL` × `mmH` millimetres at `pxParMm` pixels per millimetre both ways, with
// unprintable offsets in pixels.
inline TParametresImprimante Metriques(int mmL, int mmH, float pxParMmH, float pxParMmV, int ox = 0, int oy = 0) {
  TParametresImprimante p;
  p.impHORZSIZE = mmL;
  p.impVERTSIZE = mmH;
  p.impHORZRES = static_cast<int>(std::lround(mmL * static_cast<double>(pxParMmH)));
  p.impVERTRES = static_cast<int>(std::lround(mmH * static_cast<double>(pxParMmV)));
  p.impPixParMmH = pxParMmH;
  p.impPixParMmV = pxParMmV;
  p.impPHYSICALOFFSETX = ox;
  p.impPHYSICALOFFSETY = oy;
  p.impBITSPIXEL = 24;
  return p;
}

// A stored sweep of two sines (1 kHz, 1 V and 0.5 V, 1 ms per division), both drawn.
inline void DeuxSinus(TDonnees& dm) {
  constexpr int kPoints = 1000;
  dm.modeGeneral = 0;
  dm.balayageDo = 1e-3;
  dm.idxBalayageDo = 9;
  dm.dtDo = 10e-3 / kPoints;
  dm.dureeTotaleDo = 10e-3;
  dm.nbPtsDo[0] = kPoints;
  dm.nbPtsTrame1[0] = kPoints;
  dm.VM.resize(2);
  dm.nbVM = 2;
  dm.VD = {0, 1};
  dm.nbVD = 2;
  for (int c = 0; c < 2; ++c) {
    TVoieMesuree& v = dm.VM[static_cast<std::size_t>(c)];
    v.sEnteteVMX = QStringLiteral("EA%1//U%1").arg(c);
    v.clVMO = c == 0 ? platform::clRed : platform::clBlue;
    v.sensVM = 0.5f;
    v.posVD = c;
    v.tvA[0].resize(kPoints);
    for (int i = 0; i < kPoints; ++i)
      v.tvA[0][static_cast<std::size_t>(i)] =
          static_cast<float>((c == 0 ? 1.0 : 0.5) * std::sin(2 * std::numbers::pi * 1000 * i * dm.dtDo));
  }
}


// A word of a PDF page as pdftotext places it, in points from the page's top-left corner.
struct MotImprime {
  QString texte;
  QRectF boite;
};

// The words of a PDF file (every page) read with `pdftotext -bbox`.
inline std::vector<MotImprime> MotsImprimes(const QString& fichier) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fichier, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression mot(QStringLiteral(
      "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
  std::vector<MotImprime> mots;
  for (auto it = mot.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    mots.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return mots;
}

}  // namespace printing_test
