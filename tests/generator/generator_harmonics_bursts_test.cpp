// The composed signal's harmonic columns and the burst panel with its sketch: columns built and
// freed with the count, their enabling by frequency, the phase and amplitude labels, their
// layout; the burst frequency, amplitude and period on their bars and the burst length dragged
// on the sketch, read back from the sketch's pixels.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/font_mapping.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/generator_host_base.h"

namespace {

using generator_testing::FenetreGBFTest;
using generator_testing::LienDeTest;

// Truncates toward zero and does not round, so a product just under a whole number loses a pixel:
// 50 × 0.48 lands at 24, but a scale a hair below 0.48 gives 23. The expected sizes therefore use
// the scales read from the window, not recomputed ones.
int TH(double x) { return static_cast<int>(std::trunc(x)); }
// One past the last pixel column, where a neighbour placed flush would start; QRect::right() would
// give one less.
int DroiteH(const QWidget* w) { return w->x() + w->width(); }

// Host that logs two of the window's calls, with their argument, in the order they come. Comparing
// the whole log with a one-entry list therefore also proves that neither call came a second time.
// The calls it does not override go to the base and leave no trace in the log.
class HoteHarmoniques : public testing_support::HoteGBFVide {
 public:
  std::vector<std::string> appels;
  void changeUGBF(int n) override { appels.push_back("changeUGBF " + std::to_string(n)); }
  void MAJEmission(int c) override { appels.push_back("MAJEmission " + std::to_string(c)); }
};

class HarmoniquesSalves : public FenetreGBFTest {
 protected:
  // Makes the window of output 1 with the logging host. A size other than 100 has to be in the
  // store before the window is built; 100 writes nothing, so that window starts from an empty
  // store. The host is a member of the fixture and so outlives the window that each test holds
  // locally.
  std::unique_ptr<TFicheGBF_QL7> CreeAvecHote(int taille = 100) {
    if (taille != 100) {
      // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
      // returns void.
      EXPECT_TRUE(store->openKey(CleGBF(unite.nomCentrale, 1), true));
      store->writeInteger(NomValeurTailleGBF(1), taille);
      store->closeKey();
    }
    TLienFenetreGBF l = LienDeTest(store.get());
    l.hote = &hote;
    return Cree(1, std::move(l));
  }
  // Both give the unit's own waveform for output 1, not a copy. Writing to it does not by itself
  // move the window's controls, so the tests call one of the prepare methods afterwards.
  TuPer& Per() { return *unite.uPer[1]; }
  TuSalve& Salve() { return *unite.uSalve[1]; }
  HoteHarmoniques hote;
};

// ---- Harmonic columns ------------------------------------------------------------------------

TEST_F(HarmoniquesSalves, NewColumnsStartAtZeroAndTheOthersStayAsTheyWere) {
  auto f = CreeAvecHote();
  // Fatal checks, since the loops below index ten columns without testing the vectors' size.
  ASSERT_EQ(f->nbTBH_, 10);
  ASSERT_EQ(f->GBH.size(), 10u);
  // Columns 1 to 10 moved by the user.
  for (int i = 0; i < 10; ++i) {
    // Different positions per column, so that values swapped between columns would show. Both bars
    // run downwards from 1000: the amplitude is 1 - value / 1000 and the phase the same share of a
    // turn. Column 10 thus gets 1 - 900 / 1000 = 0.1 and 0.45 of a turn.
    f->TBAX[static_cast<std::size_t>(i)]->setValue(100 * i);
    f->TBPhi[static_cast<std::size_t>(i)]->setValue(1000 - 50 * i);
  }
  // Pointers, places and values are copied before the count changes, because the change resizes
  // the window's and the waveform's own vectors. Equal pointers later show that the first ten
  // columns were kept, not rebuilt with the same look. These pointers must not be followed once
  // the count has come down to 3.
  const std::vector<TGroupBoxPm*> avant = f->GBH;
  std::vector<QRect> places;
  for (TGroupBoxPm* g : avant) places.push_back(g->geometry());
  const std::vector<float> A = Per().A, phi = Per().phiH;

  f->UDNbHarmoniques->setValue(12);
  ASSERT_EQ(f->nbTBH_, 12);
  ASSERT_EQ(Per().nbH, 12);
  for (int i = 0; i < 10; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(f->GBH[k], avant[k]) << i;
    EXPECT_EQ(f->GBH[k]->geometry(), places[k]) << i;
    EXPECT_EQ(f->TBAX[k]->value(), 100 * i) << i;
    EXPECT_EQ(f->TBPhi[k]->value(), 1000 - 50 * i) << i;
    EXPECT_EQ(Per().A[k], A[k]) << i;
    EXPECT_EQ(Per().phiH[k], phi[k]) << i;
  }
  // 1000 is the zero end of both bars. Titles count from 1 and tags from 0: the eleventh column is
  // titled 11 and has tags 110 and 210. With at most 50 columns the tags stay within 100 to 149
  // and 200 to 249, so the two kinds of bar never share one.
  for (std::size_t k : {10u, 11u}) {
    EXPECT_EQ(f->TBAX[k]->value(), 1000) << k;
    EXPECT_EQ(f->TBPhi[k]->value(), 1000) << k;
    EXPECT_EQ(Per().A[k], 0.0f) << k;
    EXPECT_EQ(Per().phiH[k], 0.0f) << k;
    EXPECT_EQ(f->GBH[k]->title(), QStringLiteral(" %1 ").arg(k + 1));
    EXPECT_EQ(f->TBAX[k]->Tag, 100 + static_cast<int>(k));
    EXPECT_EQ(f->TBPhi[k]->Tag, 200 + static_cast<int>(k));
  }
  // Back to 3: the columns from 4 on are freed, the first three values kept.
  f->UDNbHarmoniques->setValue(3);
  EXPECT_EQ(f->nbTBH_, 3);
  // Counts the widgets still under the panel, not the entries of GBH, so a column dropped from the
  // vector but left alive, or only scheduled for deletion, would fail here.
  EXPECT_EQ(f->PanelHarmo->findChildren<TGroupBoxPm*>().size(), 3);
  ASSERT_EQ(Per().A.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(Per().A[k], A[k]);
    EXPECT_EQ(Per().phiH[k], phi[k]);
  }
  // The up-down control stays in 2 .. 50.
  f->UDNbHarmoniques->setValue(1);
  EXPECT_EQ(f->UDNbHarmoniques->value(), 2);
  EXPECT_EQ(f->nbTBH_, 2);
  f->UDNbHarmoniques->setValue(60);
  EXPECT_EQ(f->UDNbHarmoniques->value(), 50);
  EXPECT_EQ(f->nbTBH_, 50);
  EXPECT_EQ(f->EditNbHarmo->text(), QStringLiteral("50"));
}

TEST_F(HarmoniquesSalves, ANewCountSendsWithContextSixteenAndMemorises) {
  auto f = CreeAvecHote();
  const int avant = f->nbReglagesMemorisesGBF;
  // Building the window may already have called the host; clearing the log leaves only what the
  // new count causes.
  hote.appels.clear();
  f->UDNbHarmoniques->setValue(7);
  EXPECT_EQ(hote.appels, std::vector<std::string>{"MAJEmission 16"});
  EXPECT_EQ(f->nbReglagesMemorisesGBF, avant + 1);
  EXPECT_EQ(f->reglagesGBF[0].R_nbH, 7);
  // The same count again changes nothing the output emits.
  hote.appels.clear();
  // The trailing blank makes the text differ from the one shown, so the edit has a change to
  // report, while the number in it is still 7.
  f->EditNbHarmo->setText(QStringLiteral("7 "));
  EXPECT_TRUE(hote.appels.empty());
}

TEST_F(HarmoniquesSalves, HarmonicsAtOrAboveAMegahertzAreDisabledAndGrey) {
  auto f = CreeAvecHote();
  Per().freq = 200000;
  f->MAJComposantsHarmoX();
  for (int i = 0; i < f->nbTBH_; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The limit sits 100 Hz above the megahertz, so a harmonic at exactly 1 MHz stays enabled: 5 ×
    // 200 kHz = 1000000 passes and 6 × 200 kHz = 1200000 does not.
    const bool actif = (i + 1) * 200000.0 < 1000100.0;
    // isEnabledTo looks only at the widgets below the panel, so the answer does not depend on
    // whether the panel or the window is itself enabled.
    EXPECT_EQ(f->GBH[k]->isEnabledTo(f->PanelHarmo), actif) << i + 1;
    EXPECT_EQ(f->GBH[k]->palette().color(QPalette::Window),
              actif ? QColor(255, 255, 255) : QColor(0xDD, 0xDD, 0xDD))
        << i + 1;
    EXPECT_EQ(f->lbFreq[k]->text(), FormateNombre(4, 4, (i + 1) * 200000.0L) + QStringLiteral("Hz"));
  }
  EXPECT_TRUE(f->GBH[4]->isEnabledTo(f->PanelHarmo));
  EXPECT_FALSE(f->GBH[5]->isEnabledTo(f->PanelHarmo));
}

TEST_F(HarmoniquesSalves, PhaseLabelsNameTheNotableMultiplesInRedBold) {
  auto f = CreeAvecHote();
  TLabelPm* l = f->lbPhi[0];
  struct Cas {
    double multiple;
    QString texte;
    bool nommee;
  };
  // Multiples of π, with the texts written in the Symbol font's letters, where p stands for π. The
  // bounds differ from one name to another: 1.996 is 0.004 away from 2 and still takes its name,
  // whereas 0.003 is not taken for zero and is written out as a number.
  const Cas cas[] = {{0.5, QStringLiteral("p/2"), true},
                     {0.0004, QStringLiteral("0"), false},
                     {0.003, FormeGenerale(static_cast<float>(0.003), 3, 0) + QStringLiteral("p"), false},
                     {1.0, QStringLiteral("p"), true},
                     {1.996, QStringLiteral("2p"), true}};
  for (const Cas& c : cas) {
    // The same label serves all the cases, so a plain case after a named one also checks that the
    // red and the bold are taken off again.
    f->PrepareEditPhi(l, static_cast<float>(c.multiple * M_PI));
    EXPECT_EQ(l->text(), platform::SymbolToUnicode(c.texte)) << c.multiple;
    EXPECT_EQ(l->font().bold(), c.nommee) << c.multiple;
    EXPECT_EQ(l->palette().color(QPalette::WindowText), c.nommee ? QColor(Qt::red) : QColor(Qt::black))
        << c.multiple;
  }
  EXPECT_EQ(platform::SymbolToUnicode(QStringLiteral("p/2")), QStringLiteral("π/2"));
}

TEST_F(HarmoniquesSalves, AmplitudeLabelsWhileDraggingAndAfterTheRelease) {
  auto f = CreeAvecHote();
  TTrackBarWidget* tb = f->TBAX[2];
  tb->setValue(300);
  EXPECT_FLOAT_EQ(Per().A[2], 1 - 300 / 1000.0f);
  EXPECT_EQ(f->lbA[2]->text(), QStringLiteral("70 %"));
  hote.appels.clear();
  // setValue moves the bar but releases no mouse button, so the release handler is called
  // directly. Until then the label has a blank before the percent sign; the release rewrites it
  // without one and tells the host once.
  f->TBOnMouseUp(tb, Qt::LeftButton);
  EXPECT_EQ(f->lbA[2]->text(), QStringLiteral("70%"));
  EXPECT_EQ(hote.appels, std::vector<std::string>{"changeUGBF 1"});
  // The phase bar: a quarter from the top is three quarters of a turn.
  f->TBPhi[1]->setValue(250);
  EXPECT_NEAR(Per().phiH[1], 0.75 * 2 * M_PI, 1e-5);
  EXPECT_EQ(f->lbPhi[1]->text(), platform::SymbolToUnicode(QStringLiteral("3p/2")));
}

// The parameter is the window size in percent, as given to CreeAvecHote.
class DispositionHarmoniques : public HarmoniquesSalves, public ::testing::WithParamInterface<int> {};

TEST_P(DispositionHarmoniques, ColumnsAndPanelWidthFollowTheScale) {
  auto f = CreeAvecHote(GetParam());
  const double v = f->codimV, h = f->codimH;
  ASSERT_FLOAT_EQ(f->codimH, static_cast<float>(GetParam() / 100.0 * 0.8));
  const int largeur = TH(50 * h);
  for (int i = 0; i < f->nbTBH_; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Columns follow each other at their width plus 2 pixels, starting 5 pixels right of the
    // label. At size 100 the width is 40, so the third column (i = 2) begins 2 × 42 + 5 = 89
    // pixels after the label's right edge.
    EXPECT_EQ(f->GBH[k]->geometry(),
              QRect(DroiteH(f->LabelAR) + i * (largeur + 2) + 5, TH(5 * v), largeur, TH(510 * v)))
        << i;
    EXPECT_EQ(f->TBAX[k]->size(), QSize(TH(25 * h), TH(219 * v)));
    // Down the column each control is placed from the bottom of the one above it: frequency label,
    // amplitude bar, amplitude label, phase bar. The expected places use the labels' real heights,
    // which depend on the font. The amplitude label starts 2 pixels inside the end of its bar.
    EXPECT_EQ(f->TBAX[k]->y(), f->lbFreq[k]->y() + f->lbFreq[k]->height() + 1);
    EXPECT_EQ(f->lbFreq[k]->y(), TH(15 * v));
    EXPECT_EQ(f->TBPhi[k]->y(), f->lbA[k]->y() + f->lbA[k]->height() + 6);
    EXPECT_EQ(f->lbA[k]->y(), f->TBAX[k]->y() + f->TBAX[k]->height() - 2);
  }
  for (int n : {10, 24}) {
    f->UDNbHarmoniques->setValue(n);
    // The panel is as wide as its columns need, but never narrower than the visible part of the
    // scroll area. At size 100 the need is the label's right edge plus 20 + 42 × n: 440 pixels
    // more for 10 columns, 1028 for 24.
    const int attendu = static_cast<int>(std::lround(
        std::max<double>(DroiteH(f->LabelAR) + TH(25 * h) + (largeur + 2) * n, f->SBoxHarmo->viewport()->width())));
    EXPECT_EQ(f->PanelHarmo->width(), attendu) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Tailles, DispositionHarmoniques, ::testing::Values(60, 100));

// ---- Bursts ------------------------------------------------------------------------------------

class Salves : public HarmoniquesSalves {
 protected:
  void SetUp() override {
    // The base comes first, as it creates the Qt application and the store. The memory and the
    // calculation factor are set here so that they are in place before a test builds its window;
    // index 1 is the output that the window drives.
    HarmoniquesSalves::SetUp();
    unite.taRAMEmiMaxSA[1] = 131072;
    unite.coCalculSalve = 40;
  }
};

TEST_F(Salves, FrequencySplitsIntoMultiplierAndBars) {
  auto f = CreeAvecHote();
  Salve().freq = 40000;
  f->prepareParametresFreqSalve(&unite);
  // The bars show 220 - 5 × coarse - fine / 10, 210 at most. With the multiplier 100 they would
  // stop at 21 kHz, so 40 kHz takes the next one, 1000, and the scale value 40 puts the coarse bar
  // at (220 - 40) / 5 = 36.
  EXPECT_EQ(Salve().idxCoFreq, 3);
  EXPECT_DOUBLE_EQ(Salve().ValF200, 40.0);
  EXPECT_EQ(f->TBFreqSalveGros->value(), 36);
  EXPECT_EQ(f->TBFreqSalveFin->value(), 0);
  EXPECT_TRUE(f->SBMultFreqSalve[3]->Down());
  // Above 1.05 × the highest frequency: 210 kHz, fourth multiplier.
  Salve().freq = 300000;
  f->prepareParametresFreqSalve(&unite);
  EXPECT_DOUBLE_EQ(Salve().freq, 210000.0);
  EXPECT_EQ(Salve().idxCoFreq, 3);
  EXPECT_EQ(f->EditFreqSalve->text(), FormateNombre(4, 4, 210000.0L) + QStringLiteral("Hz"));
  // With fewer multipliers offered the top one is the last offered.
  Salve().nbMultFreqPor = 2;
  // Below the 210 kHz limit, so the frequency is kept. With only the multiplier 10 left the scale
  // value becomes 20500, far outside what the bars can show, hence the checks on the waveform and
  // the button alone.
  Salve().freq = 205000;
  f->prepareParametresFreqSalve(&unite);
  EXPECT_EQ(Salve().idxCoFreq, 1);
  EXPECT_DOUBLE_EQ(Salve().coFreq, 10.0);
  EXPECT_NEAR(Salve().ValF200, 205000.0 / 10.0, 1e-6);
  EXPECT_TRUE(f->SBMultFreqSalve[1]->Down());
}

TEST_F(Salves, FrequencyBarsAndMultiplierButtonsKeepTheBurstShare) {
  auto f = CreeAvecHote();
  const double part = Salve().dSurp;
  f->TBFreqSalveGros->setValue(20);  // 220 - 100 = 120 × multiplier
  const double mult = TableMultFreqSalve[static_cast<std::size_t>(Salve().idxCoFreq)];
  // The fine bar stays where the window's creation put it, so its tenths are taken off the 120 as
  // well.
  EXPECT_NEAR(Salve().freq, 120 * mult - f->TBFreqSalveFin->value() / 10.0 * mult, 1e-9);
  EXPECT_DOUBLE_EQ(Salve().perPor, 1 / Salve().freq);
  EXPECT_DOUBLE_EQ(Salve().dSurp, part);
  EXPECT_DOUBLE_EQ(Salve().duree, Salve().periode * part);
  hote.appels.clear();
  f->Changements(f->SBMultFreqSalve[0]);
  EXPECT_EQ(Salve().idxCoFreq, 0);
  // A multiplier button keeps the value on the scale and changes only its factor, here 1, so the
  // frequency changes with the button while the bars' reading stays.
  EXPECT_DOUBLE_EQ(Salve().freq, Salve().ValF200 * 1.0);
  EXPECT_EQ(hote.appels, std::vector<std::string>{"changeUGBF 1"});
  // Amplitude: the bar over the range's full scale.
  f->TBAmplSalve->setValue(50);
  // The bar runs downwards over 200 steps: at 50 it gives 150 / 200 × 10 = 7.5 on the first range.
  // The button of the second range leaves the bar alone and brings that to 0.75.
  EXPECT_DOUBLE_EQ(Salve().Ampl, 150 / 200.0 * 10 * std::pow(0.1, Salve().idxCoAmpl));
  f->Changements(f->SBMultAmplSalve[1]);
  EXPECT_DOUBLE_EQ(Salve().Ampl, 150 / 200.0 * 10 * 0.1);
}

TEST_F(Salves, AmplitudeTakesTheSmallestRangeThatHoldsIt) {
  auto f = CreeAvecHote();
  struct Cas {
    double ampl, attendue;
    int idx;
  };
  // The full scales are 10, 1 and 0.1 for the indices 0, 1 and 2. An amplitude of 2 needs the
  // first, with the bar at (1 - 0.2) × 200 = 160; 0.05 fits the last, with the bar at 100. 12 is
  // cut to 10, and -1 is raised to 0, which takes the smallest range.
  for (const Cas c : {Cas{0.05, 0.05, 2}, Cas{0.5, 0.5, 1}, Cas{2.0, 2.0, 0}, Cas{12.0, 10.0, 0}, Cas{-1, 0, 2}}) {
    Salve().Ampl = c.ampl;
    f->prepareParametresAmplSalve();
    EXPECT_DOUBLE_EQ(Salve().Ampl, c.attendue) << c.ampl;
    EXPECT_EQ(Salve().idxCoAmpl, c.idx) << c.ampl;
    const double facteur = std::pow(10.0, -c.idx);
    EXPECT_EQ(f->TBAmplSalve->value(), static_cast<int>(std::lround((1 - c.attendue / (10 * facteur)) * 200))) << c.ampl;
    EXPECT_TRUE(f->SBMultAmplSalve[static_cast<std::size_t>(c.idx)]->Down()) << c.ampl;
  }
}

TEST_F(Salves, PeriodLimitsAndTheCoarseBarFollowTheOutputMemory) {
  auto f = CreeAvecHote();
  // A separate burst whose limits are computed directly from the values that SetUp gives the unit.
  // The constructor takes a float, so the frequency and the carrier period are then copied in full
  // precision to make the exact comparisons below possible.
  TuSalve temoin(static_cast<float>(Salve().freq));
  temoin.freq = Salve().freq;
  temoin.perPor = Salve().perPor;
  temoin.setPeriodeMaxMinSalve(131072, 40);
  f->SetPeriodeMaxMinSalves();
  EXPECT_EQ(Salve().periodeMax, temoin.periodeMax);
  EXPECT_EQ(Salve().periodeMin, temoin.periodeMin);
  // The smallest power of ten that brings the longest period to 10 or more, so that the
  // whole-number coarse bar has enough steps. A longest period of 0.355 s gives 100 and a bar
  // ending at 35. This needs a period above zero; without output memory the window keeps the
  // factor 1.
  float divi = 1;
  while (temoin.periodeMax * divi < 10) divi *= 10;
  EXPECT_EQ(Salve().diviPer, divi);
  EXPECT_EQ(f->TBPerSalveGrosX->maximum(), TH(temoin.periodeMax * static_cast<double>(divi)));
  // The first whole step not below the shortest period. The factor just under 1 matters when the
  // product is already whole: 3 becomes 2.99…, truncated to 2, plus 1 gives 3 and not 4.
  EXPECT_EQ(f->TBPerSalveGrosX->minimum(), TH(temoin.periodeMin * 0.9999999999 * divi) + 1);
  EXPECT_EQ(f->LabelMaxPerSalve->text(), FormateNombre(4, 4, temoin.periodeMax) + QStringLiteral("s"));
  EXPECT_EQ(f->LabelMinPerSalveX->text(), FormateNombre(4, 4, temoin.periodeMin) + QStringLiteral("s"));
  // The period to the bars: below the coarse minimum, above the maximum, between.
  const int mini = f->TBPerSalveGrosX->minimum(), maxi = f->TBPerSalveGrosX->maximum();
  for (const double periode : {0.5 * mini / divi, (maxi + 0.4) / divi, (mini + maxi) / 2 / static_cast<double>(divi)}) {
    Salve().periode = periode;
    f->PrepareParametresPeriodeSalve();
    // Read back from the waveform, since preparing the bars may have brought the period within its
    // limits. The fine bar counts hundredths of a coarse step from the end where the coarse bar
    // stops: 0.4 with a minimum of 1 gives coarse 1 and fine -60.
    const double pd = Salve().periode * divi;
    const int v = static_cast<int>(std::nearbyint(pd));
    if (v < mini) {
      EXPECT_EQ(f->TBPerSalveGrosX->value(), mini) << periode;
      EXPECT_EQ(f->TBPerSalveFin->value(), static_cast<int>(std::nearbyint((pd - mini) * 100))) << periode;
    } else if (v > maxi) {
      EXPECT_EQ(f->TBPerSalveGrosX->value(), maxi) << periode;
      EXPECT_EQ(f->TBPerSalveFin->value(), static_cast<int>(std::nearbyint((pd - maxi) * 100))) << periode;
    } else {
      EXPECT_EQ(f->TBPerSalveGrosX->value(), v) << periode;
      EXPECT_EQ(f->TBPerSalveFin->value(), 0) << periode;
    }
    EXPECT_EQ(f->EditPerSalveX->text(), FormateNombre(4, 4, Salve().periode) + QStringLiteral("s"));
  }
}

TEST_F(Salves, WithoutOutputMemoryThePeriodStaysAtItsShortest) {
  unite.taRAMEmiMaxSA[1] = 0;
  auto f = CreeAvecHote();
  Salve().periode = 0.05;
  f->PrepareParametresPeriodeSalve();
  EXPECT_EQ(Salve().periodeMax, 0.0f);
  EXPECT_EQ(Salve().diviPer, 1.0f);
  // With the longest period at zero no period can satisfy both limits, and the shortest one wins
  // over the 0.05 written above.
  EXPECT_DOUBLE_EQ(Salve().periode, static_cast<double>(Salve().periodeMin));
  f->TBFreqSalveGros->setValue(30);  // a new frequency: the limits again, the period kept short
  EXPECT_DOUBLE_EQ(Salve().periode, static_cast<double>(Salve().periodeMin));
  EXPECT_TRUE(std::isfinite(Salve().duree));
}

// The sketch shows the burst length of the period that the new frequency leaves: a period at the
// longest that the output memory allows, then a higher frequency from the coarse bar, a multiplier
// button or a typed value brings the longest period down; the sketch shown is the one drawn afresh
// for the new length, the words above the burst changed.
TEST_F(Salves, AFrequencyThatBringsThePeriodDownRedrawsTheSketchWithTheNewLength) {
  auto f = CreeAvecHote();
  f->activationEdits(true);
  f->setModeEmission(TCentrale::kEmissionSalves, false);
  // Keeps only the rows above the burst arrow's heads, so that a difference between two crops
  // comes from the words and not from an arrow or the handle.
  const auto mots = [](const QImage& esquisse) { return esquisse.copy(0, 0, esquisse.width(), esquisse.height() / 3 - 3); };
  // Each change starts again from 15 kHz. Ten coarse steps add 50 to the scale's 150 and give 20
  // kHz; the fourth multiplier turns 150 into 150 kHz; the typed value gives the same through the
  // edit's enter, text and Return key, in that order.
  const std::vector<std::pair<const char*, std::function<void()>>> changements = {
      {"coarse bar", [&] { f->TBFreqSalveGros->setValue(f->TBFreqSalveGros->value() - 10); }},
      {"multiplier", [&] { f->Changements(f->SBMultFreqSalve[3]); }},
      {"typed", [&] {
         f->EditFreqEnter(f->EditFreqSalve);
         f->EditFreqSalve->setText(QStringLiteral("150k"));
         f->EditFreqKeyUp(f->EditFreqSalve, Qt::Key_Return);
       }},
  };
  for (const auto& [comment, change] : changements) {
    SCOPED_TRACE(comment);
    Salve().freq = 15000;  // the third multiplier, 150 on the bars' scale
    Salve().perPor = 1 / Salve().freq;
    f->prepareParametresFreqSalve();
    f->PrepareParametresPeriodeSalve();
    // The longest period depends on the frequency, so it can be read only after the calls above
    // have set the limits for 15 kHz. The call below then brings the bars and the sketch to it,
    // which makes the picture saved next a true starting point.
    Salve().periode = Salve().periodeMax;
    f->PrepareParametresPeriodeSalve();
    const double periode = Salve().periode, part = Salve().dSurp;
    const QImage avant = f->IReglageSalve->Picture.copy();
    change();
    ASSERT_LT(Salve().periode, periode * 0.999) << "the longest period did not come down";
    EXPECT_DOUBLE_EQ(Salve().duree, Salve().periode * part);
    EXPECT_EQ(f->EditPerSalveX->text(), FormateNombre(4, 4, Salve().periode) + QStringLiteral("s"));
    const QImage montree = f->IReglageSalve->Picture.copy();
    EXPECT_NE(mots(montree), mots(avant)) << "the sketch still reads the length of the former period";
    // Drawing again from the present values must change nothing; a difference would mean that the
    // change left an outdated sketch on screen.
    f->RedessineReglageSalve();
    EXPECT_EQ(montree, f->IReglageSalve->Picture) << "the sketch shown is not the one drawn for the new length";
  }
}

TEST_F(Salves, HalvingThePeriodHalvesTheBurstAndLeavesTheHandle) {
  auto f = CreeAvecHote();
  f->TBPerSalveFin->setValue(0);
  // 8 fits on the coarse bar because its divisor brings the longest period to at least 10 steps.
  // The fine bar was put to 0 first, so the period is the coarse value alone.
  f->TBPerSalveGrosX->setValue(8);
  const double d8 = Salve().duree;
  const int poignee = f->xFin;
  EXPECT_DOUBLE_EQ(Salve().periode, 8 / static_cast<double>(Salve().diviPer));
  f->TBPerSalveGrosX->setValue(4);
  EXPECT_DOUBLE_EQ(Salve().periode, 4 / static_cast<double>(Salve().diviPer));
  EXPECT_NEAR(Salve().duree, d8 / 2, 1e-12);
  // The handle marks the burst's share of the period, and that share is unchanged when both are
  // halved.
  EXPECT_EQ(f->xFin, poignee);
}

// Sends a mouse event straight to the widget, handled before the call returns. On a release the
// set of buttons still held is empty, as Qt reports the state after the event.
void Souris(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b) {
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), b,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : b, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST_F(Salves, TheHandleDragsBetweenTheSketchEdges) {
  auto f = CreeAvecHote();
  f->setModeEmission(TCentrale::kEmissionSalves, false);
  TImagePm* im = f->IReglageSalve;
  const int largeur = im->width();
  ASSERT_GT(largeur, 50);
  EXPECT_EQ(f->xFin, static_cast<int>(std::lround(Salve().duree / Salve().periode * largeur)));
  // A press outside the handle starts nothing.
  const int x0 = f->xFin;
  Souris(im, QEvent::MouseButtonPress, QPoint(f->cursDS.right() + 10, f->cursDS.center().y()), Qt::LeftButton);
  EXPECT_EQ(f->modeSouris, 0);
  // The move carries the left button as a real drag would, so only the press refused before it
  // keeps the handle still.
  Souris(im, QEvent::MouseMove, QPoint(f->cursDS.right() + 40, f->cursDS.center().y()), Qt::LeftButton);
  EXPECT_EQ(f->xFin, x0);
  Souris(im, QEvent::MouseButtonRelease, QPoint(f->cursDS.right() + 40, f->cursDS.center().y()), Qt::LeftButton);
  // Beyond the right edge: the whole period; the edges of the handle count.
  QPoint depart(f->cursDS.right(), f->cursDS.bottom());
  Souris(im, QEvent::MouseButtonPress, depart, Qt::LeftButton);
  EXPECT_EQ(f->modeSouris, 1);
  Souris(im, QEvent::MouseMove, depart + QPoint(largeur * 2, 0), Qt::LeftButton);
  EXPECT_EQ(f->xFin, largeur);
  EXPECT_DOUBLE_EQ(Salve().duree, Salve().periode);
  hote.appels.clear();
  const int memorises = f->nbReglagesMemorisesGBF;
  Souris(im, QEvent::MouseButtonRelease, depart + QPoint(largeur * 2, 0), Qt::LeftButton);
  EXPECT_EQ(f->modeSouris, 0);
  EXPECT_EQ(hote.appels, std::vector<std::string>{"MAJEmission 16"});
  EXPECT_EQ(f->nbReglagesMemorisesGBF, memorises + 1);
  EXPECT_EQ(Salve().nbPerPor, static_cast<int>(std::lround(Salve().duree / Salve().perPor)));
  // To the left edge: no burst, still one carrier period once released.
  depart = f->cursDS.topLeft();
  // The starting point has been read again from cursDS, because the first drag left the handle at
  // the right edge.
  Souris(im, QEvent::MouseButtonPress, depart, Qt::LeftButton);
  Souris(im, QEvent::MouseMove, depart - QPoint(largeur * 2, 0), Qt::LeftButton);
  EXPECT_EQ(f->xFin, 0);
  EXPECT_EQ(Salve().duree, 0.0);
  EXPECT_EQ(Salve().dSurp, 0.0);
  Souris(im, QEvent::MouseButtonRelease, depart - QPoint(largeur * 2, 0), Qt::LeftButton);
  EXPECT_EQ(Salve().nbPerPor, 1);
}

// ---- The sketch, pixel by pixel ------------------------------------------------------------------

constexpr QRgb kGris = qRgb(0x80, 0x80, 0x80);

// Draws the sketch into an image of the given size with the handle at xFin. The red ground shows
// through wherever the drawing leaves a pixel uncovered and makes the comparisons fail. The
// window's xFin keeps the value given here, and cursDS is afterwards the handle of this drawing.
QImage Esquisse(TFicheGBF_QL7& f, int xFin, int lar, int hau) {
  QImage im(lar, hau, QImage::Format_RGB32);
  im.fill(Qt::red);
  f.xFin = xFin;
  platform::TCanvas c(&im);
  f.dessineReglageSalve(c, lar, hau);
  return im;
}

// Both ends of the ranges are included and cut to the image; the alpha byte is ignored. An empty
// range counts 0.
int CompteCouleur(const QImage& im, QRgb c, int x1, int x2, int y1, int y2) {
  int n = 0;
  for (int y = std::max(0, y1); y <= std::min(im.height() - 1, y2); ++y)
    for (int x = std::max(0, x1); x <= std::min(im.width() - 1, x2); ++x)
      if ((im.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF)) ++n;
  return n;
}

TEST_F(Salves, SketchShowsAxisArrowsTextAndHandle) {
  auto f = CreeAvecHote();
  const int lar = 320, hau = 57, xFin = 160;
  Salve().periode = 0.01;
  Salve().duree = 0.005;
  const QImage im = Esquisse(*f, xFin, lar, hau);
  // For a height of 57 the axis is at row 38, the period arrow at 47 and the burst arrow at 22.
  // The handle at 160 of 320 agrees with a burst of half the period.
  const int ax = 2 * hau / 3, g = 5 * hau / 6, yS = hau / 3 + 3;
  // The axis, black across except where the handle's outline or the zig-zag cross it.
  EXPECT_GE(CompteCouleur(im, qRgb(0, 0, 0), 0, lar - 1, ax, ax), lar - 3 * xFin / 8);
  // The period arrow across, the burst arrow up to the handle, both grey.
  EXPECT_EQ(CompteCouleur(im, kGris, 2, lar - 3, g, g), lar - 4);
  EXPECT_EQ(CompteCouleur(im, kGris, 2, xFin - 3, yS, yS), xFin - 4);
  EXPECT_EQ(CompteCouleur(im, kGris, xFin + 5, lar - 1, yS, yS), 0);
  // Their heads: lines 5 pixels in and 5 up and down, their end points left out (the burst's
  // towards hau/3 - 2 and hau/3 + 8).
  for (const QPoint p : {QPoint(6, g - 4), QPoint(6, g + 4), QPoint(lar - 6, g - 4), QPoint(lar - 6, g + 4),
                         QPoint(6, hau / 3 - 1), QPoint(6, hau / 3 + 7), QPoint(xFin - 6, hau / 3 - 1)})
    EXPECT_EQ(im.pixel(p) & 0xFFFFFF, kGris & 0xFFFFFF) << p.x() << "," << p.y();
  // The zig-zag from the left edge to the handle.
  const int a = hau / 10;
  // The zig-zag starts at its top, 5 rows above the axis, and reaches its bottom 4 columns later,
  // so a full swing takes 8 columns.
  EXPECT_EQ(im.pixel(0, ax - a) & 0xFFFFFF, kGris & 0xFFFFFF);
  EXPECT_EQ(im.pixel(4, ax + a) & 0xFFFFFF, kGris & 0xFFFFFF);
  // (the period arrow's heads reach up to row g - 4, below the zig-zag's rows checked here)
  EXPECT_EQ(CompteCouleur(im, kGris, xFin + 8, lar - 1, ax - a, ax + a - 1), 0);
  // The handle outlined in black around the axis.
  const QRect r = f->cursDS;
  const double h = f->codimH, v = f->codimV;
  // The corner-to-corner QRect includes its last column and row, hence the + 1 here and the loop
  // that stops before right() and bottom(). At a scale of 0.8 it spans columns 158 to 163, with
  // the outline on 158 to 162, centred on 160.
  EXPECT_EQ(r, QRect(QPoint(xFin - TH(3 * h), ax - TH(6 * v)), QPoint(xFin + TH(3 * h) + 1, ax + TH(6 * v) + 1)));
  for (int x = r.left(); x < r.right(); ++x) {
    EXPECT_EQ(im.pixel(x, r.top()) & 0xFFFFFF, 0u) << x;
    EXPECT_EQ(im.pixel(x, r.bottom() - 1) & 0xFFFFFF, 0u) << x;
  }
  // The text, as the same canvas writes the sentence at its place: the unit joined to the
  // length's prefix, or one blank after a length without one.
  const QString sep(SeparateurDecimal);
  // Three figures in each length, with the prefix chosen by size. The handle is passed separately
  // and stays at 160, so even 2 s, far beyond the 10 ms period, changes only the words.
  const struct {
    double duree;
    QString longueur;
  } longueurs[] = {{0.005, QStringLiteral("5") + sep + QStringLiteral("00 ms")},
                   {575e-6, QStringLiteral("575 µs")},
                   {2.0, QStringLiteral("2") + sep + QStringLiteral("00 s")}};
  const int basTexte = hau / 3 - 3;
  for (const auto& l : longueurs) {
    const QString phrase = QStringLiteral("Durée des salves  ") + l.longueur + QStringLiteral(" (") +
                           FormeGenerale(l.duree / 0.01 * 100, 3, 0) + QStringLiteral("% de Ts)");
    SCOPED_TRACE(phrase.toStdString());
    Salve().duree = l.duree;
    const QImage avec = Esquisse(*f, xFin, lar, hau);
    QImage texte(lar, hau, QImage::Format_RGB32);
    texte.fill(Qt::white);
    {
      platform::TCanvas c(&texte);
      c.Font.Height = TH(12 * v);
      // The start is centred with the width of TextesUI[221], not of the whole sentence, so it
      // does not shift with the length, and it is never left of column 1. The font height has to
      // be set before the width is measured.
      c.TextOut(std::max(1, (xFin - c.TextWidth(TextesUI[221])) / 2), 1, phrase);
    }
    EXPECT_EQ(avec.copy(0, 0, lar, basTexte), texte.copy(0, 0, lar, basTexte));
    // Two blank strips would also be equal, so some black pixels are required.
    EXPECT_GT(CompteCouleur(avec, qRgb(0, 0, 0), 0, lar - 1, 0, basTexte - 1), 20);
  }
}

TEST_F(Salves, NoZigZagWithTheHandleNearTheLeftEdge) {
  auto f = CreeAvecHote();
  const int lar = 200, hau = 57, ax = 2 * hau / 3, a = hau / 10;
  // A swing takes 8 columns, so up to 7 none is drawn, and at 8 the first one appears. The two
  // bands skip the axis row itself and stop above the heads of the period arrow, which are grey
  // too.
  for (const int xFin : {0, 3, 7}) {
    const QImage im = Esquisse(*f, xFin, lar, hau);
    EXPECT_EQ(CompteCouleur(im, kGris, 0, lar - 1, ax - a, ax - 1), 0) << xFin;
    EXPECT_EQ(CompteCouleur(im, kGris, 0, lar - 1, ax + 1, ax + a - 1), 0) << xFin;
  }
  const QImage avec = Esquisse(*f, 8, lar, hau);
  EXPECT_GT(CompteCouleur(avec, kGris, 0, 8, ax - a, ax + a), 0);
}

}  // namespace
