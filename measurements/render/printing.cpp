/*
 * Prints the oscilloscope page, in one to five copies, on a printer and a host window reached
 * through interfaces. ImprimeOsc opens the document, lays the page out on the printer's own
 * canvas, then draws the same layout once per copy and closes or abandons the job. The drawing
 * goes from back to front: grid, curves, sensitivity lines, title, centring labels, legends.
 * Layout and drawing share one canvas and therefore one font, so the drawing sets its font again
 * instead of relying on what the measuring left. The QPrinter wrapper throws on refusals, which is
 * how a failed step reaches the abort path.
 */
#include "measurements/render/printing.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/scientific_labels.h"
#include "foundation/scientific_text.h"
#include "foundation/text_template.h"
#include "measurements/render/print_geometry.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"
#include "scope/display/scope_display.h"
#include "scope/display/window_texts.h"
#include "scope/screen/label_texts.h"

using platform::TCanvas;

namespace {

int ArrondiTravail(double x) { return platform::Round32(static_cast<long double>(x)); }

// Bounds a recorded count by the array it describes, so loops can index without a further check:
// -1 gives 0, and 5 for an array of 3 gives 3.
std::size_t NombreTravail(int n, std::size_t taille) {
  return std::min(static_cast<std::size_t>(std::max(n, 0)), taille);
}

// The time base has 20 captions; a record's index 20 (the fastest sweep) and beyond are written
// from the record's own time per division.
constexpr int kLegendesBaseTemps = 20;

// Takes its own copy because SupprimeJusquaBarre changes its argument in place.
QString NomImprime(QString entete) {
  SupprimeJusquaBarre(entete);
  return entete;
}

// An index outside the list counts as unticked. With `actif` the item must also be active, so a
// tick left on an inactive item prints nothing.
bool CocheImprime(const std::vector<TElementCoche>& liste, int i, bool actif) {
  if (i < 0 || static_cast<std::size_t>(i) >= liste.size()) return false;
  const TElementCoche& e = liste[static_cast<std::size_t>(i)];
  return e.coche && (!actif || e.actif);
}

// A vernier factor as the transforms divide by it: 1 when off, and for a value they could not use.
double FacteurVernier(double decal) { return std::isfinite(decal) && decal > 0 ? decal : 1.0; }

// The sensitivity a channel's curve was drawn at: its recorded sensitivity over its vernier. The
// unit's standard text names it only while the vernier is off and the unit's standard sensitivity
// at the recorded index is the recorded one (a file recorded with another unit has other
// standards); else the text recorded with the curve, and with a vernier the value itself.
QString SensibiliteImprimee(const TEntreesImprimeOsc& e, const TVoieMesuree& v) {
  const double decal = FacteurVernier(v.decalVM);
  if (decal == 1.0) {
    const auto idx = static_cast<std::size_t>(v.idxSensibVM);
    // The index must fit both lists, whose lengths are not tied together here. The match is
    // relative: a recorded 0.5 V accepts a standard within 0.00005 V of it.
    if (v.idxSensibVM >= 0 && idx < e.sSensibsNorm.size() && idx < e.SensibsNorm.size() &&
        std::abs(e.SensibsNorm[idx] - v.sensVM) <= 1e-4f * std::abs(v.sensVM))
      return e.sSensibsNorm[idx];
    if (!v.sSensVM.isEmpty()) return v.sSensVM;
  }
  // Reached with a vernier, or when no recorded text exists: 0.5 V with a vernier of 2 is written
  // as 0.25 V.
  return FormateNombre(4, 7, static_cast<long double>(v.sensVM) / decal) + QStringLiteral("V");
}

// The time per division the sweep was drawn at: the time base's caption while its vernier is off,
// else the time base over the vernier.
QString BaseTempsImprimee(const TDonnees& dm) {
  const double decal = FacteurVernier(dm.decalBalDo);
  if (decal != 1.0) return FormateNombre(4, 7, static_cast<long double>(dm.balayageDo / decal)) + QStringLiteral("s");
  if (dm.idxBalayageDo >= 0 && dm.idxBalayageDo < kLegendesBaseTemps) return LegendeBaseTemps(dm.idxBalayageDo);
  return FormateNombre(3, 4, static_cast<long double>(dm.balayageDo)) + QStringLiteral("s");
}

QString LigneVoieImprimee(const TEntreesImprimeOsc& e, const TVoieMesuree& v) {
  return NomImprime(v.sEnteteVMX) + QStringLiteral(" :  ") + SensibiliteImprimee(e, v) + QStringLiteral(".div(-1)");
}

// Draws one copy of a page that is already laid out. It holds references only, so the entries, the
// canvas and the layout must outlive it.
class TTravailPage {
 public:
  TTravailPage(TEntreesImprimeOsc& e, TCanvas& c, const TPageImprimee& r) : e_(e), in_(e.page), c_(c), r_(r) {}

  // `epContours`: the pen of the label frames and centring connectors.
  void page(TParamDessinOsc& P, int epContours) {
    TEcranOscillo& ecran = in_.ecranImpAp;
    TDonnees& dm = in_.dm;
    if (ecran.bd == 1) ecran.dessineContourO(c_, P);
    switch (dm.modeGeneral) {
      case 0: ecran.dessineBaseBal(c_, P, false); break;
      case 1: ecran.dessineBaseXY(c_, P, false); break;
      case 2: ecran.dessineBaseSpecX(c_, P, dm.ModeSpectre, false); break;
      case 3:
      case 4:
        ecran.dessineFondCadreBodeZ(c_, P, false);
        ecran.DessineQuadBodeZ(c_, P, dm.modeGeneral, e_.policeBode, e_.policeSymbol1, e_.policeBode);
        break;
      default: break;
    }
    peintre_.DessineCourbesO(0, c_, ecran, dm, P, 0);
    if (in_.image.CBEnrCentrage) peintre_.DessineCentragesO(c_, ecran, dm, P);
    policeTexte();
    // The texts and legends that follow may lie outside the screen, so a clip region left by the
    // curves must not cut them.
    c_.SelectClipRgn(std::nullopt);
    sensibilites();
    // Set a second time so that the title does not depend on the font state left by the
    // sensitivity labels.
    policeTexte();
    titre();
    centrages(epContours);
    legendes(epContours);
  }

 private:
  // Copying the font also copies its PixelsPerInch, so the canvas's value, set from the printer's
  // resolution, is saved and put back. The height then comes directly in printer pixels from the
  // layout.
  void policeTexte() {
    const int ppp = c_.Font.PixelsPerInch;
    c_.Font = e_.fontEnrOscX;
    c_.Font.PixelsPerInch = ppp;
    c_.Font.Height = r_.hT;
  }

  void sensibilites() {
    const TMiseEnPage& p = in_.page;
    if (p.nbCoches <= 0 || in_.dm.modeGeneral > 2) return;
    const std::vector<QString> lignes = LignesSensibilitesImprimees(e_);
    const int pas = ArrondiTravail(r_.th * static_cast<double>(r_.coFontX));
    // The lines fill two columns, left to right and then down. With x0leg 0, larImpOscBmEI 2000
    // and th 40, the step is 56, so line k = 3 goes to x 1000 and y0leg + 5 + 56.
    for (std::size_t k = 0; k < lignes.size(); ++k) {
      const int i = static_cast<int>(k);
      EcritEtiquette(c_, (i % 2) * (p.larImpOscBmEI / 2) + p.x0leg, p.y0leg + 5 + (i / 2) * pas, 0, 0, 0, 0,
                     platform::clBlack, platform::clWhite, platform::clBlack, lignes[k]);
    }
  }

  void titre() {
    if (!r_.titre) return;
    c_.Brush.SetStyle(platform::bsSolid);
    c_.Brush.SetColor(platform::clWhite);
    c_.Font.Color = platform::clBlack;
    c_.TextOut(in_.page.xtitre, in_.page.yTitre, in_.page.sTitreOsc);
  }

  void centrages(int epQuad) {
    if (in_.dm.modeGeneral > 1 || !in_.image.CBEnrCentrage) return;
    for (const TPosCentrage& t : r_.centrages) {
      EcritEtiquette(c_, r_.xCentrages, t.ytC, 0, 0, 0, 0, platform::clBlack, platform::clWhite, platform::clBlack,
                     t.s);
      // The pen is set for each label, after EcritEtiquette, so the connector does not depend on
      // the pen that call leaves. The line ends at half a text line below the label's top, its
      // vertical middle.
      c_.Pen.Style = platform::psSolid;
      c_.Pen.Color = platform::clBlack;
      c_.Pen.Width = epQuad;
      c_.MoveTo(r_.xConnecteurs, t.ytr1);
      c_.LineTo(r_.xCentrages, t.ytC + r_.th / 2);
    }
  }

  // ---- Legends: three passes (connectors, foot discs, label boxes with their texts).
  template <typename Leg>
  void passe(int n, const Leg& l) {
    switch (n) {
      case 0:
        c_.MoveTo(l.xCeOsc, l.yCeOsc);
        c_.LineTo(l.xFeOsc, l.yFeOsc);
        break;
      case 1:
        c_.Brush.SetStyle(platform::bsSolid);
        c_.Brush.SetColor(platform::clWhite);
        c_.Ellipse(l.rectImpF.Left, l.rectImpF.Top, l.rectImpF.Right, l.rectImpF.Bottom);
        break;
      default: {
        const TRect& b = l.rectImp;
        const int rayon = ArrondiMax(static_cast<float>(ArrondiTravail((b.Bottom - b.Top + 1) / 4.0)), 6.0f);
        QPainter* p = c_.Painter();
        if (p != nullptr) {
          // The box is drawn straight on the QPainter, so save and restore keep its pen, brush and
          // hint away from later canvas drawing.
          p->save();
          p->setRenderHint(QPainter::Antialiasing, false);
          p->setPen(QPen(Qt::black, std::max(epQuad_, 1)));
          p->setBrush(Qt::white);
          // Qt strokes an outline one pixel beyond the given width. With Left 10, Right 50 and a
          // one-pixel pen, the width 39 covers pixels 10 to 49, so Right and Bottom stay
          // exclusive.
          p->drawRoundedRect(QRect(b.Left, b.Top, b.Right - b.Left - 1, b.Bottom - b.Top - 1), rayon / 2.0,
                             rayon / 2.0);
          p->restore();
        }
        // Centres the text, then shifts it by fractions of its height. For Left 100, Right 300,
        // twLX 120 and thL 40, x is 140 - 10 = 130; for Top 50 and Bottom 110, y is 80 - 30 = 50.
        EcritEtiquette(c_, (b.Left + b.Right - l.twLX) / 2 - l.thL / 4, (b.Top + b.Bottom) / 2 - l.thL * 3 / 4, 0, 0, 0,
                       0, platform::clBlack, -1002, -1002, l.s1L);
        break;
      }
    }
  }
  void stylo() {
    c_.Pen.Style = platform::psSolid;
    c_.Pen.Color = platform::clBlack;
    c_.Pen.Width = epQuad_;
    c_.Brush.SetStyle(platform::bsSolid);
  }

  // The thickness is stored first because stylo() and passe() read it from the member. Each mode
  // builds its list of legends through two levels of indices and checks both, so a bad entry is
  // skipped rather than read.
  void legendes(int epQuad) {
    epQuad_ = epQuad;
    TDonnees& dm = in_.dm;
    const std::size_t nbVD = NombreTravail(dm.nbVD, dm.VD.size());
    switch (dm.modeGeneral) {
      case 0:
      case 1: {
        if ((dm.modeGeneral == 0 && (dm.nbVD < 1 || dm.nbLDX < 1)) ||
            (dm.modeGeneral == 1 && (dm.nbVD < 2 || dm.nbLDX <= 0)))
          return;
        std::vector<const TLegende*> liste;
        // Walked backwards so that the first entry is painted last and ends on top. With LDX {1,
        // 0} and VD {2, 5}, channel 2 is drawn first, then channel 5.
        for (std::size_t i = NombreTravail(dm.nbLDX, dm.LDX.size()); i-- > 0;) {
          const int pos = dm.LDX[i];
          if (pos < 0 || static_cast<std::size_t>(pos) >= nbVD) continue;
          const int c = dm.VD[static_cast<std::size_t>(pos)];
          if (c < 0 || static_cast<std::size_t>(c) >= dm.VM.size()) continue;
          // In XY mode this channel supplies the abscissa, so it has no curve of its own to label.
          if (dm.modeGeneral == 1 && c == dm.VoieAbsDo) continue;
          liste.push_back(&dm.VM[static_cast<std::size_t>(c)].legende);
        }
        passes(liste);
        break;
      }
      case 2: {
        if (dm.TypeSpectre != 0 || dm.nbCDS <= 0 || dm.nbLDS <= 0) return;
        std::vector<const TLegende*> liste;
        const std::size_t nbCDS = NombreTravail(dm.nbCDS, dm.CDS.size());
        for (std::size_t i = NombreTravail(dm.nbLDS, dm.LDS.size()); i-- > 0;) {
          const int pos = dm.LDS[i];
          if (pos < 0 || static_cast<std::size_t>(pos) >= nbCDS) continue;
          const int c = dm.CDS[static_cast<std::size_t>(pos)];
          if (c < 0 || static_cast<std::size_t>(c) >= dm.VMS.size()) continue;
          liste.push_back(&dm.VMS[static_cast<std::size_t>(c)].legende);
        }
        passes(liste);
        break;
      }
      case 3: {
        if (dm.nbCourbesBode <= 0 || dm.nbLDB <= 0) return;
        // Each diagram gets its three passes before the next one starts. Diagrams 0 and 1 are
        // labelled only for a series with kMinB below kMaxB; 2 and 3 do not need that range.
        for (int d = 0; d < 4; ++d) {
          if (!dm.ModesBode[static_cast<std::size_t>(d)]) continue;
          std::vector<const TLegendeB*> liste;
          for (const TSerieBode* s : series(dm.LDB, dm.nbLDB, dm.CDB, dm.nbCDB, dm.CMB))
            if (d >= 2 || s->kMinB < s->kMaxB) liste.push_back(&s->legendes[static_cast<std::size_t>(d)]);
          passes(liste);
        }
        break;
      }
      case 4: {
        if (dm.nbCourbesZ <= 0 || dm.nbLDZ <= 0) return;
        const std::vector<const TSerieZ*> liste = series(dm.LDZ, dm.nbLDZ, dm.CDZ, dm.nbCDZ, dm.CMZ);
        // Unlike mode 3, the passes enclose all the diagrams: no connector or disc of one diagram
        // can be drawn over a label box of another.
        for (int n = 0; n < 3; ++n) {
          stylo();
          for (const TSerieZ* s : liste)
            for (int d = 0; d < 5; ++d)
              if (dm.ModesZ[static_cast<std::size_t>(d)] && (d >= 2 || s->kMinB < s->kMaxB_))
                passe(n, s->legendes[static_cast<std::size_t>(d)]);
        }
        break;
      }
      default: break;
    }
  }

  // Resolves a drawing order into series, last entry first as for the channels. The pointers refer
  // to elements of CM, which must not be resized while the list is in use.
  template <typename S>
  static std::vector<const S*> series(const TArrayOfInteger& LD, int nbLD, const TArrayOfInteger& CD, int nbCD,
                                      const std::vector<S>& CM) {
    std::vector<const S*> liste;
    const std::size_t nbC = NombreTravail(nbCD, CD.size());
    for (std::size_t i = NombreTravail(nbLD, LD.size()); i-- > 0;) {
      const int pos = LD[i];
      if (pos < 0 || static_cast<std::size_t>(pos) >= nbC) continue;
      const int c = CD[static_cast<std::size_t>(pos)];
      if (c >= 0 && static_cast<std::size_t>(c) < CM.size()) liste.push_back(&CM[static_cast<std::size_t>(c)]);
    }
    return liste;
  }

  // Finishing one layer for all legends before the next lets the discs cover the connector ends
  // and keeps every box above every connector. The pen and brush are reset per pass because
  // drawing a layer can change them.
  template <typename Leg>
  void passes(const std::vector<const Leg*>& liste) {
    for (int n = 0; n < 3; ++n) {
      stylo();
      for (const Leg* l : liste) passe(n, *l);
    }
  }

  TEntreesImprimeOsc& e_;
  TEntreesPageImprimee& in_;
  TCanvas& c_;
  const TPageImprimee& r_;
  int epQuad_ = 1;
  // Members are initialised in declaration order, and peintre_ is built from ecranPeintre_ and
  // in_, so it must stay after both.
  TEcranOscillo ecranPeintre_;
  TAffichageOscillo peintre_{ecranPeintre_, in_.dm};
};

// Measures on the printer's canvas.
class TMesuresImprimante final : public TMesuresTexte {
 public:
  explicit TMesuresImprimante(TCanvas& c) : c_(c) {}
  // This changes the font of the canvas that is also drawn on; the last height measured with stays
  // there until policeTexte() sets the page's.
  void hauteurPolice(int hauteur) override { c_.Font.Height = hauteur; }
  int hauteur(const QString& texte) override { return c_.TextHeight(texte); }
  int largeur(const QString& texte) override { return c_.TextWidth(texte); }
  int largeurScientifique(const QString& texte) override { return LargeurTexteScientifique(c_, texte); }

 private:
  TCanvas& c_;
};

}  // namespace

// ---- The printer
// ---------------------------------------------------------------------------------

TImprimanteQt::TImprimanteQt(QPrinter& imprimante) : imprimante_(imprimante) {}
// The QPrinter is only referenced and must outlive this object: a painter still active has to end
// while its device exists.
TImprimanteQt::~TImprimanteQt() {
  if (peintre_ && peintre_->isActive()) peintre_->end();
}

void TImprimanteQt::setOrientation(int orientationImp) {
  if (!imprimante_.setPageOrientation(orientationImp == 1 ? QPageLayout::Landscape : QPageLayout::Portrait))
    throw std::runtime_error("printer orientation refused");
}

void TImprimanteQt::setTitre(const QString& titre) { imprimante_.setDocName(titre); }

// On a refusal the painter is dropped before throwing, so Printing() stays false and the caller
// does not abort a job that never began.
QPainter& TImprimanteQt::BeginDoc() {
  peintre_ = std::make_unique<QPainter>();
  if (!peintre_->begin(&imprimante_)) {
    peintre_.reset();
    throw std::runtime_error("print job refused");
  }
  return *peintre_;
}

void TImprimanteQt::NewPage() {
  if (!imprimante_.newPage()) throw std::runtime_error("new page refused");
}

void TImprimanteQt::EndDoc() {
  if (peintre_ && peintre_->isActive() && !peintre_->end()) throw std::runtime_error("print job not ended");
  peintre_.reset();
}

// The order matters: abort() is asked while the job is still open, since ending the painter first
// would complete it. A PDF file is removed last, once end() has finished with it.
void TImprimanteQt::Abort() {
  const bool abandonne = imprimante_.abort();
  if (peintre_ && peintre_->isActive()) peintre_->end();
  peintre_.reset();
  // A PDF file cannot be abandoned by the engine: the part written is removed instead.
  if (!abandonne && imprimante_.outputFormat() == QPrinter::PdfFormat && !imprimante_.outputFileName().isEmpty())
    QFile::remove(imprimante_.outputFileName());
}

bool TImprimanteQt::Printing() const { return peintre_ != nullptr && peintre_->isActive(); }

int TImprimanteQt::resolution() const { return imprimante_.resolution(); }

// ---- The job
// -------------------------------------------------------------------------------------

std::vector<QString> LignesSensibilitesImprimees(const TEntreesImprimeOsc& e) {
  // The tick list for modes 0 and 1 keeps item 0 for the time base, so the channel at VD[i - 1]
  // answers to item i: with VD {3, 0}, item 1 governs channel 3 and item 2 channel 0. Modes 3 and
  // 4 give no lines.
  const TDonnees& dm = e.page.dm;
  const TOptionsImage& o = e.page.image;
  std::vector<QString> lignes;
  const std::size_t nbVD = NombreTravail(dm.nbVD, dm.VD.size());
  auto voie = [&](int c) -> const TVoieMesuree* {
    return c >= 0 && static_cast<std::size_t>(c) < dm.VM.size() ? &dm.VM[static_cast<std::size_t>(c)] : nullptr;
  };
  if (dm.modeGeneral == 0) {
    if (CocheImprime(o.CLBEnrSensBalX, 0, true)) {
      lignes.push_back(TextesUI[105] + QStringLiteral(" : ") + BaseTempsImprimee(dm) + QStringLiteral(".div(-1)"));
    }
    for (std::size_t i = 1; i <= nbVD; ++i) {
      const TVoieMesuree* v = voie(dm.VD[i - 1]);
      if (v != nullptr && CocheImprime(o.CLBEnrSensBalX, static_cast<int>(i), true) && v->dessinee)
        lignes.push_back(LigneVoieImprimee(e, *v));
    }
  } else if (dm.modeGeneral == 1) {
    const TVoieMesuree* abscisse = voie(dm.VoieAbsDo);
    // The abscissa comes first, whatever its place in VD, and needs no drawn curve; posVD + 1 is
    // the same shift past item 0. The loop below leaves it out so that it is not listed twice.
    if (abscisse != nullptr && abscisse->posVD >= 0 && CocheImprime(o.CLBEnrSensBalX, abscisse->posVD + 1, false))
      lignes.push_back(TextesUI[480] + QStringLiteral(" : ") + LigneVoieImprimee(e, *abscisse));
    for (std::size_t i = 1; i <= nbVD; ++i) {
      const int c = dm.VD[i - 1];
      const TVoieMesuree* v = voie(c);
      if (v == nullptr || c == dm.VoieAbsDo || v->posVD < 0 ||
          !CocheImprime(o.CLBEnrSensBalX, static_cast<int>(i), false))
        continue;
      if (v->dessinee) lignes.push_back(LigneVoieImprimee(e, *v));
    }
  } else if (dm.modeGeneral == 2) {
    // The spectrum's tick list has no time base item, so position i is used without a shift.
    for (std::size_t i = 0; i < NombreTravail(dm.nbCDS, dm.CDS.size()); ++i) {
      const int c = dm.CDS[i];
      if (c < 0 || static_cast<std::size_t>(c) >= dm.VMS.size() ||
          !CocheImprime(o.CLBEnrSensSpectreX, static_cast<int>(i), true))
        continue;
      const TVoieMesureeSpectre& v = dm.VMS[static_cast<std::size_t>(c)];
      if (!v.dessinee) continue;
      // The spectrum's own sensitivity, which its curve was drawn at.
      lignes.push_back(NomImprime(v.sEnteteVMS) + QStringLiteral(" :  ") +
                       FormateNombre(4, 4, static_cast<long double>(v.sensVMS) / v.zoomOSpecVMS) + QStringLiteral("V") +
                       QStringLiteral(".div(-1)"));
    }
  }
  return lignes;
}

// Returns the layout used, or an empty one (W and H at 0) after a failure inside the job, which
// the host has then been told of.
TPageImprimee ImprimeOsc(TEntreesImprimeOsc& e, TImprimanteTravail& imprimante, THoteImpression& hote) {
  TEntreesPageImprimee& in = e.page;
  // The number asked for is brought into 1 to 5: 0 prints one copy, 9 prints five.
  const int copies = std::clamp(hote.nbCopies(), 1, 5);
  hote.activeImprimer(false);
  hote.montreSuivi(TextesUI[485], in.image.EditEnrTitreX, copies, hote.nomImprimante(), TextesUI[486]);
  // The end of the job, whatever happens.
  struct TFin {
    THoteImpression& hote;
    TImprimanteTravail& imprimante;
    // Runs on every way out, including an exception, so the print command is always enabled again.
    // The orientation error is caught here because an exception leaving a destructor would end the
    // program.
    ~TFin() {
      hote.statutSuivi(TextesUI[490]);
      hote.finSuivi();
      hote.activeImprimer(true);
      hote.copiesAUn();
      try {
        imprimante.setOrientation(0);
      } catch (const std::exception&) {
        // The printer refused portrait; the next job sets its orientation again.
      }
    }
  } fin{hote, imprimante};

  const int orientationImp = in.impression.RBImpPaysage ? 1 : 0;
  // Set before BeginDoc so that the document opens in the chosen orientation. A refusal here is
  // outside the try, so it goes on to the caller after `fin` has run.
  imprimante.setOrientation(orientationImp);
  imprimante.setTitre(FormateTexte(TextesUI[487], {in.page.sTitreOsc}));

  TPageImprimee r;
  try {
    QPainter& peintre = imprimante.BeginDoc();
    {
      // The canvas draws through the job's painter, so this inner block destroys it before EndDoc
      // or Abort ends that painter.
      TCanvas c(&peintre);
      c.Font = e.fontEnrOscX;
      c.Font.PixelsPerInch = imprimante.resolution();
      TMesuresImprimante mesures(c);
      r = DisposePageImprimee(in, mesures);
      if (e.fauteDisposition) e.fauteDisposition();
      // Thicknesses go from millimetres to whole printer pixels: at 24 pixels per millimetre, 0.2
      // mm is 4.8, hence 5.
      const int epC = ArrondiTravail(r.Pv * static_cast<double>(in.EpCourbes));
      // The grid lighter than the curves; the label frames and connectors at 0.2 mm.
      const int epQ = EpaisseurGrilleImprimee(epC, r.Pv);
      const int epContours = ArrondiTravail(r.Pv * 0.2);
      TPresetsDessin& presets = e.presets;
      // The presets outlive the job and are prepared only while empty. Their thicknesses are
      // written again for each copy, as values from an earlier job could belong to another
      // printer's resolution.
      if (presets.pdOImpCAp.clsDB.empty()) presets.preparePDOImpCAp(epC, epQ, epC, -1, 0, true);
      if (presets.pdOImpNGAp.clsDB.empty()) presets.preparePDOImpMAp(epC, epQ, epC);
      for (int k = 0; k < copies; ++k) {
        hote.statutSuivi(FormateTexte(TextesUI[488], {QString::number(k + 1)}));
        presets.pdOImpCAp.epCourbes = epC;
        presets.pdOImpCAp.epQuad = epQ;
        presets.pdOImpNGAp.epCourbes = epC;
        presets.pdOImpNGAp.epQuad = epQ;
        presets.pdOImpNGAp.epBatonsX = epC;
        TParamDessinOsc& P = in.ecranImpAp.optionCL == 2 ? presets.pdOImpCAp : presets.pdOImpNGAp;
        TTravailPage(e, c, r).page(P, epContours);
        // Only between copies: three copies ask for two new pages, and no blank sheet follows the
        // last.
        if (k < copies - 1) imprimante.NewPage();
      }
    }
    imprimante.EndDoc();
  } catch (const std::exception&) {
    // Without an active painter there is no open job to abandon, as when BeginDoc itself was
    // refused.
    if (imprimante.Printing()) imprimante.Abort();
    hote.erreur(TextesUI[489]);
    return {};
  }
  return r;
}
