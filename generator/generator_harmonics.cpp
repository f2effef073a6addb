// The harmonic columns of the composed signal: one column of an amplitude bar and a phase bar
// per harmonic, with its frequency, amplitude and phase labels, built and freed at run time as
// the harmonic count changes. Harmonic k (index k - 1) has the relative amplitude A[k - 1]
// (0 .. 1) and the phase phiH[k - 1] (0 .. 2π) of the output's periodic waveform.
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "generator/design_units.h"
#include "generator/generator_window.h"
#include "platform/canvas/font_mapping.h"
#include "platform/numerics.h"

using gbf::t;

namespace {

// A harmonic above this frequency is beyond what the outputs reproduce: its column is disabled.
constexpr long double kFreqHarmoniqueMax = 1000100.0L;
constexpr platform::TColor kFondColonneInactive = 0x02DDDDDD;
// Both bars of a column run over 0 .. 1000 and the position functions count down from this
// maximum, so position 0 is the full value and 1000 is zero.
constexpr int kMaxBarresHarmoniques = 1000;

// The notable multiples of π that a phase label names, from π/4 on (0 is told apart first).
struct TPhaseNommee {
  float multiple;
  // Written for the Symbol font, where the letter p is drawn as π; PrepareEditPhi passes it
  // through SymbolToUnicode before it is shown.
  const char* texte;
};
constexpr TPhaseNommee kPhasesNommees[] = {
    {0.25f, "p/4"},  {1.0f / 3, "p/3"}, {0.5f, "p/2"},      {2.0f / 3, "2p/3"}, {0.75f, "3p/4"},
    {1.0f, "p"},     {1.25f, "5p/4"},   {4.0f / 3, "4p/3"}, {1.5f, "3p/2"},     {5.0f / 3, "5p/3"},
    {1.75f, "7p/4"}, {2.0f, "2p"}};

int DroiteColonne(const QWidget* w) { return w->x() + w->width(); }
int BasColonne(const QWidget* w) { return w->y() + w->height(); }

void PoliceTaille(QWidget* w, int points) {
  QFont f = w->font();
  f.setPointSize(std::max(1, points));
  w->setFont(f);
}

// A label fitted to its text and centred over the horizontal middle `centre`.
void Centre(TLabelPm* l, int centre) {
  // The size must be settled first, because the left edge comes from the new width: a label 30
  // wide centred on 40 starts at 25. The height on the page is kept.
  l->adjustSize();
  l->move(centre - l->width() / 2, l->y());
}

// Gives a whole percentage: 0.256 reads "26 %", or "26%" without the space when relache is true.
QString TexteAmplitude(float a, bool relache) {
  return QString::number(platform::Round32(100.0 * a)) + (relache ? QStringLiteral("%") : QStringLiteral(" %"));
}

// Inverse of the conversion in TBHarmoniqueChange: an amplitude of 0.25 gives 1000 - 250 = 750,
// and reading 750 back gives 1 - 750 / 1000 = 0.25.
int PositionAmplitude(float a) { return kMaxBarresHarmoniques - platform::Round32(kMaxBarresHarmoniques * static_cast<double>(a)); }

// A phase of 0 gives 1000, π gives 500 and 2π gives 0, so one position is worth 0.002π.
int PositionPhase(float phi) {
  return kMaxBarresHarmoniques - platform::Round32(kMaxBarresHarmoniques * static_cast<double>(phi) / (2 * M_PI));
}

}  // namespace

// ---- Labels -----------------------------------------------------------------------------------

void TFicheGBF_QL7::PrepareEditPhi(TLabelPm* label1, float phi1) {
  if (label1 == nullptr) return;
  // The comparison is made in multiples of π: a phase of 1.5708 becomes 0.5, which the table names
  // "p/2".
  const float a = VersSimple(static_cast<long double>(phi1) / M_PIl);
  QString texte;
  bool nommee = false;
  // Zero gets its text here but leaves nommee false, so it stays black and in normal weight like
  // an ordinary value.
  if (a < 0.001f) {
    texte = QStringLiteral("0");
  } else {
    for (const TPhaseNommee& n : kPhasesNommees) {
      // One bar position is 0.002π, so about two positions on either side of a notable multiple
      // still take its name: 0.498 and 0.504 both read as π/2, 0.506 does not.
      if (std::fabs(a - n.multiple) < 0.005f) {
        texte = QString::fromLatin1(n.texte);
        nommee = true;
        break;
      }
    }
    if (!nommee) texte = FormeGenerale(a, 3, 0) + QStringLiteral("p");
  }
  QPalette pal = label1->palette();
  // Colour and weight are set in both cases, because the same label is rewritten as its bar moves
  // and must lose the red and the bold when the phase leaves a named value.
  pal.setColor(QPalette::WindowText, nommee ? Qt::red : Qt::black);
  label1->setPalette(pal);
  QFont f = label1->font();
  f.setBold(nommee);
  label1->setFont(f);
  label1->setText(platform::SymbolToUnicode(texte));
  label1->update();
}

// ---- Columns ----------------------------------------------------------------------------------

void TFicheGBF_QL7::prepareTBHarmoniques(int nbH1) {
  TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  p->setNbHarmoniques(nbH1);
  // The count is read back from the signal, so the columns follow what setNbHarmoniques kept and
  // not the number asked for.
  const int n = p->nbH;
  const int avant = static_cast<int>(GBH.size());
  platform::TFont symbole;
  symbole.Name = QStringLiteral("Symbol");
  const QString familleSymbole = platform::ResolveFont(symbole).family();
  // New columns for the new indexes; the columns already built are not touched.
  for (int i = avant; i < n; ++i) {
    // The box belongs to PanelHarmo, and its labels and bars are children of the box. The vectors
    // hold plain pointers and own nothing.
    auto* gb = new TGroupBoxPm(PanelHarmo);
    gb->setObjectName(QStringLiteral("GBH[%1]").arg(i));
    gb->setTitle(QStringLiteral(" %1 ").arg(i + 1));
    gb->setAutoFillBackground(true);
    gb->setProperty("HelpContext", 544);
    auto* freq = new TLabelPm(gb);
    freq->setObjectName(QStringLiteral("lbFreq[%1]").arg(i));
    QFont ff = freq->font();
    ff.setFamily(QStringLiteral("Arial"));
    freq->setFont(ff);
    freq->setProperty("HelpContext", 544);
    // Builds one bar of the column. It captures the loop's locals by reference and is called only
    // within the same pass, while the handlers it installs capture just `this` and so can outlive
    // it.
    const auto barre = [&](int tag, int ordre, int aide, int ligne, const QString& nom) {
      auto* tb = new TTrackBarWidget(gb);
      tb->setObjectName(nom);
      tb->setOrientation(Qt::Vertical);
      tb->TicksBoth = true;
      tb->setTickPosition(QSlider::NoTicks);
      tb->setRange(0, kMaxBarresHarmoniques);
      tb->setTickInterval(100);
      tb->setPageStep(100);
      tb->setSingleStep(ligne);
      // TBHarmoniqueChange finds the harmonic from this tag: 100 + i for an amplitude and 200 + i
      // for a phase, so harmonic 3 (index 2) has 102 and 202.
      tb->Tag = tag;
      tb->HelpContext = aide;
      tb->setProperty("HelpContext", aide);
      tb->ShowHint = true;
      tb->setProperty("ordreTabulation", ordre);
      tb->OnChange = [this](QObject* s) { TBFreqGrosChange(s); };
      tb->OnMouseUp = [this](QObject* s) { TBOnMouseUp(s, static_cast<TTrackBarWidget*>(s)->BoutonRelache); };
      tb->OnKeyDown = [this](QObject* s, int touche) { TBAmplXKeyDown(s, touche); };
      return tb;
    };
    // A single step of 10 positions is 1 % of amplitude, the unit its label shows; the phase bar
    // below steps by 1 position, 0.002π.
    auto* tbA = barre(100 + i, i, 542, 10, QStringLiteral("TBAX[%1]").arg(i));
    auto* la = new TLabelPm(gb);
    la->setObjectName(QStringLiteral("lbA[%1]").arg(i));
    la->setProperty("HelpContext", 544);
    la->OnRightRelease = [this](QObject* s) { Aide(s, 2); };
    auto* tbP = barre(200 + i, i + n, 543, 1, QStringLiteral("TBPhi[%1]").arg(i));
    auto* lp = new TLabelPm(gb);
    lp->setObjectName(QStringLiteral("lbPhi[%1]").arg(i));
    QFont fp = lp->font();
    fp.setFamily(familleSymbole);
    lp->setFont(fp);
    lp->setProperty("HelpContext", 544);
    lp->OnRightRelease = [this](QObject* s) { Aide(s, 2); };
    // A harmonic for which the signal holds no value yet starts at zero, instead of reading past
    // the end of the vector.
    const float a = static_cast<std::size_t>(i) < p->A.size() ? p->A[static_cast<std::size_t>(i)] : 0.0f;
    const float phi = static_cast<std::size_t>(i) < p->phiH.size() ? p->phiH[static_cast<std::size_t>(i)] : 0.0f;
    {
      // The bars already have their handlers, so the guard object is held while their positions
      // are set from the stored values. Its block ends before the labels are written.
      const TBlocageGBF b(*this);
      tbA->setValue(PositionAmplitude(a));
      tbP->setValue(PositionPhase(phi));
    }
    la->setText(TexteAmplitude(a, false));
    PrepareEditPhi(lp, phi);
    // The six vectors run in parallel: index i in each belongs to harmonic i + 1, so they must
    // grow and shrink together.
    GBH.push_back(gb);
    lbFreq.push_back(freq);
    TBAX.push_back(tbA);
    lbA.push_back(la);
    TBPhi.push_back(tbP);
    lbPhi.push_back(lp);
    // Qt leaves a child created after its parent became visible hidden until it is shown
    // explicitly.
    gb->show();
  }
  // Fewer: the columns from index n on are freed.
  for (int i = avant - 1; i >= n; --i) {
    delete GBH[static_cast<std::size_t>(i)];  // its labels and bars with it
    GBH.pop_back();
    lbFreq.pop_back();
    TBAX.pop_back();
    lbA.pop_back();
    TBPhi.pop_back();
    lbPhi.pop_back();
  }
  // Set before the layout call, which uses this count for its loop and for the panel's width.
  nbTBH_ = n;
  if (avant < n) {
    redimensionnementHarmoniques();
    MAJComposantsHarmoX();
  } else {
    // The panel's width follows the count.
    const int colonne = GBH.empty() ? 0 : GBH[0]->width() + 2;
    const double largeur = std::max<double>(DroiteColonne(LabelAR) + t(25 * codimH) + colonne * nbTBH_,
                                            SBoxHarmo->viewport()->width());
    PanelHarmo->resize(platform::Round32(largeur), PanelHarmo->height());
  }
}

// Places each column from top to bottom: frequency label, amplitude bar, its label, phase bar, its
// label. Each item starts from the bottom of the one before, so the order of the steps matters,
// and LabelAR must already be in place since the columns start at its right edge.
void TFicheGBF_QL7::redimensionnementHarmoniques() {
  const double v = codimV, h = codimH;
  for (int i = 0; i < nbTBH_ && i < static_cast<int>(GBH.size()); ++i) {
    const auto k = static_cast<std::size_t>(i);
    TGroupBoxPm* gb = GBH[k];
    PoliceTaille(gb, t(8 * v));
    const int largeur = t(50 * h);
    // Columns are spaced by their width plus 2: at a width of 40 their left edges are 42 pixels
    // apart.
    gb->setGeometry(DroiteColonne(LabelAR) + i * (largeur + 2) + 5, t(5 * v), largeur, t(510 * v));
    const int centre = gb->width() / 2;
    PoliceTaille(lbFreq[k], t(8 * v));
    lbFreq[k]->move(lbFreq[k]->x(), t(15 * v));
    Centre(lbFreq[k], centre);
    TTrackBarWidget* a = TBAX[k];
    const int lb = t(25 * h);
    a->setGeometry(centre - lb / 2, BasColonne(lbFreq[k]) + 1, lb, t(219 * v));
    a->ThumbLength = t(16 * v);
    PoliceTaille(lbA[k], t(8 * v));
    lbA[k]->move(lbA[k]->x(), BasColonne(a) - 2);
    Centre(lbA[k], a->x() + a->width() / 2);
    TTrackBarWidget* phi = TBPhi[k];
    phi->setGeometry(centre - lb / 2, BasColonne(lbA[k]) + 6, lb, t(219 * v));
    phi->ThumbLength = t(16 * v);
    PoliceTaille(lbPhi[k], t(8 * v));
    lbPhi[k]->move(lbPhi[k]->x(), BasColonne(phi) + 1);
    Centre(lbPhi[k], phi->x() + phi->width() / 2);
  }
  const int colonne = GBH.empty() ? 0 : GBH[0]->width() + 2;
  // The panel is never narrower than the visible area, so it fills the scroller when there are few
  // columns and scrolls when there are many.
  const double largeur = std::max<double>(DroiteColonne(LabelAR) + t(25 * h) + colonne * nbTBH_,
                                          SBoxHarmo->viewport()->width());
  PanelHarmo->resize(platform::Round32(largeur), PanelHarmo->height());
}

// Rewrites the frequency labels and the enabled state from the signal's present frequency, so it
// has to run again whenever that frequency or the set of columns changes.
void TFicheGBF_QL7::MAJComposantsHarmoX() {
  const TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  for (int i = 0; i < static_cast<int>(GBH.size()); ++i) {
    const auto k = static_cast<std::size_t>(i);
    const long double f = (i + 1) * p->freq;
    lbFreq[k]->setText(FormateNombre(4, 4, f) + QStringLiteral("Hz"));
    Centre(lbFreq[k], GBH[k]->width() / 2);
    // With a fundamental of 200 kHz, harmonic 5 at 1 MHz is still active and harmonic 6 at 1.2 MHz
    // is not. Disabling the box also disables the bars and labels inside it.
    const bool actif = f < kFreqHarmoniqueMax;
    GBH[k]->setEnabled(actif);
    QPalette pal = GBH[k]->palette();
    pal.setColor(QPalette::Window, gbf::Couleur(actif ? platform::TColor{0x00FFFFFF} : kFondColonneInactive));
    GBH[k]->setPalette(pal);
    GBH[k]->update();
  }
}

void TFicheGBF_QL7::PCUperChange() {
  if (PCUper->currentWidget() != TSFormes) return;
  MAJComposantsHarmoX();
  SBoxHarmo->horizontalScrollBar()->setValue(0);
  SBoxHarmo->verticalScrollBar()->setValue(0);
}

// Brings the whole page in line with the signal. Unlike prepareTBHarmoniques, which leaves the
// columns already built as they are, it also rewrites their positions and texts.
void TFicheGBF_QL7::prepareColonnesHarmoniques() {
  TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  prepareTBHarmoniques(p->nbH);
  redimensionnementHarmoniques();
  MAJComposantsHarmoX();
  const TBlocageGBF b(*this);
  for (int i = 0; i < nbTBH_; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float a = k < p->A.size() ? p->A[k] : 0.0f;
    const float phi = k < p->phiH.size() ? p->phiH[k] : 0.0f;
    TBAX[k]->setValue(PositionAmplitude(a));
    lbA[k]->setText(TexteAmplitude(a, false));
    Centre(lbA[k], TBAX[k]->x() + TBAX[k]->width() / 2);
    TBPhi[k]->setValue(PositionPhase(phi));
    PrepareEditPhi(lbPhi[k], phi);
    Centre(lbPhi[k], TBPhi[k]->x() + TBPhi[k]->width() / 2);
  }
}

// ---- Handlers ---------------------------------------------------------------------------------

bool TFicheGBF_QL7::TBHarmoniqueChange(QObject* sender, bool relache) {
  auto* tb = qobject_cast<TTrackBarWidget*>(sender);
  TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (tb == nullptr || p == nullptr) return false;
  const int tag = tb->Tag;
  // The smaller of the two counts, so an index accepted below is within the built columns even if
  // the signal's count differs for a moment.
  const int nb = std::min<int>(p->nbH, nbTBH_);
  const double max = tb->maximum() > 0 ? tb->maximum() : 1.0;
  // The tag alone does not decide: the bar must also be the very one stored at that index, which
  // keeps another bar with the same tag out.
  if (tag >= 100 && tag <= 99 + nb && TBAX[static_cast<std::size_t>(tag - 100)] == tb) {
    const auto i = static_cast<std::size_t>(tag - 100);
    if (i >= p->A.size()) return true;
    p->A[i] = static_cast<float>(1 - tb->value() / max);
    lbA[i]->setText(TexteAmplitude(p->A[i], relache));
    Centre(lbA[i], tb->x() + tb->width() / 2);
    return true;
  }
  if (tag >= 200 && tag <= 199 + nb && TBPhi[static_cast<std::size_t>(tag - 200)] == tb) {
    const auto i = static_cast<std::size_t>(tag - 200);
    if (i >= p->phiH.size()) return true;
    // Position 750 gives (1 - 0.75) × 2π = π/2, the value PositionPhase would turn back into 750.
    p->phiH[i] = static_cast<float>((1 - tb->value() / max) * 2 * M_PI);
    PrepareEditPhi(lbPhi[i], p->phiH[i]);
    if (!relache) Centre(lbPhi[i], tb->x() + tb->width() / 2);
    return true;
  }
  return false;
}

void TFicheGBF_QL7::EditNbHarmoChange() {
  if (bloqueChangeEdit || bloqueChangeNbH) return;
  TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  // The count is taken from the spin box, not from the edit's text. The spin box already holds its
  // new value when its signal writes that text.
  const int n = UDNbHarmoniques->value();
  // Must be read before prepareTBHarmoniques, which changes the signal's count; otherwise the
  // comparison below would find no change.
  const int avant = p->nbH;
  prepareTBHarmoniques(n);
  redimensionnementHarmoniques();
  update();
  // A count the output already has (set with it by a routine) changes nothing it emits.
  if (p->nbH == avant) return;
  Hote().MAJEmission(16);
  MemoriserReglagesGBF();
}

void TFicheGBF_QL7::RelieGestionnairesHarmoniquesSalves() {
  // A new spin box value goes through the edit: setText emits textChanged when the text differs,
  // and that runs EditNbHarmoChange.
  connect(UDNbHarmoniques, &QSpinBox::valueChanged, this, [this](int v) {
    EditNbHarmo->setText(QString::number(v));
  });
  connect(EditNbHarmo, &QLineEdit::textChanged, this, [this] { EditNbHarmoChange(); });
  connect(PCUper, &QTabWidget::currentChanged, this, [this] { PCUperChange(); });
  for (TTrackBarWidget* tb : {TBFreqSalveGros, TBFreqSalveFin, TBAmplSalve, TBPerSalveGrosX, TBPerSalveFin}) {
    tb->OnChange = [this](QObject* s) { TBFreqSalveGrosChange(s); };
    tb->OnMouseUp = [this](QObject* s) {
      TBSalveOnMouseUp(s, static_cast<TTrackBarWidget*>(s)->BoutonRelache);
    };
  }
  IReglageSalve->installEventFilter(this);
  {
    // Setting a range can move a bar's value into it and so fire the handlers attached just above,
    // hence the guard for the whole block.
    const TBlocageGBF b(*this);
    struct Barre {
      TTrackBarWidget* tb;
      int min, max, page, graduation;
    };
    // The figures are minimum, maximum, page step and tick interval. TBPerSalveGrosX is not in the
    // list, so its range is left as it was.
    for (const Barre& r : {Barre{TBFreqSalveGros, 4, 40, 4, 4}, Barre{TBFreqSalveFin, -100, 100, 10, 10},
                           Barre{TBAmplSalve, 0, 200, 10, 20}, Barre{TBPerSalveFin, -100, 100, 10, 0}}) {
      r.tb->setRange(r.min, r.max);
      r.tb->setPageStep(r.page);
      r.tb->setTickInterval(r.graduation);
    }
  }
  // The columns of the output's harmonics (the burst bars follow the applied settings).
  prepareColonnesHarmoniques();
}
