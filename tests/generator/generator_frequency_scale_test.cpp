// The frequency scale of the generator window on a unit with a frequency factor (the K4's
// 0.025): the four frequency groups (periodic signal, bursts, carrier, pulses) read the same
// frequency off their bars as the one they placed there, their multiplier buttons scale what the
// bars show, and the bars never give more than 5 % above the unit's highest frequency, which on
// the K4 comes down with each input it reads.
#include <QSlider>
#include <functional>
#include <string>
#include <vector>

#include "devices/waveforms/frequency_multipliers.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/generator_host_base.h"

namespace echelle_frequences {

using generator_testing::LienDeTest;

// One frequency group of window 1: how a frequency is placed on its controls and read back, its
// multiplier buttons and table, its two bars.
struct TGroupeFrequence {
  const char* nom;
  std::function<void(TCentrale&, double)> ecrit;      // the frequency into the waveform
  std::function<void(TFicheGBF_QL7&)> prepare;        // the controls from the waveform
  std::function<double(TCentrale&)> lit;              // the waveform's frequency
  std::function<int(TCentrale&)> indice;              // its multiplier's index
  std::function<std::vector<TSpeedButtonWidget*>&(TFicheGBF_QL7&)> boutons;
  std::function<QSlider*(TFicheGBF_QL7&)> gros, fin;
  bool salves = false;  // on the burst multipliers' table
};

std::vector<TGroupeFrequence> Groupes() {
  return {
      {"periodic", [](TCentrale& u, double f) { u.uPer[1]->freq = f; },
       [](TFicheGBF_QL7& w) { w.prepareParametresFreq(); },
       [](TCentrale& u) { return static_cast<double>(u.uPer[1]->freq); },
       [](TCentrale& u) { return u.uPer[1]->idxCoFreq; },
       [](TFicheGBF_QL7& w) -> std::vector<TSpeedButtonWidget*>& { return w.SBMultFreq; },
       [](TFicheGBF_QL7& w) -> QSlider* { return w.TBFreqGros; }, [](TFicheGBF_QL7& w) -> QSlider* { return w.TBFreqFin; }},
      {"bursts", [](TCentrale& u, double f) { u.uSalve[1]->freq = f; },
       [](TFicheGBF_QL7& w) { w.prepareParametresFreqSalve(w.QL7); },
       [](TCentrale& u) { return u.uSalve[1]->freq; }, [](TCentrale& u) { return u.uSalve[1]->idxCoFreq; },
       [](TFicheGBF_QL7& w) -> std::vector<TSpeedButtonWidget*>& { return w.SBMultFreqSalve; },
       [](TFicheGBF_QL7& w) -> QSlider* { return w.TBFreqSalveGros; },
       [](TFicheGBF_QL7& w) -> QSlider* { return w.TBFreqSalveFin; }, true},
      {"carrier", [](TCentrale& u, double f) { u.uPorteuse[1]->freq = f; },
       [](TFicheGBF_QL7& w) { w.prepareParametresFreqPor(); },
       [](TCentrale& u) { return static_cast<double>(u.uPorteuse[1]->freq); },
       [](TCentrale& u) { return u.uPorteuse[1]->idxCoFreq; },
       [](TFicheGBF_QL7& w) -> std::vector<TSpeedButtonWidget*>& { return w.SBMultFreqPor; },
       [](TFicheGBF_QL7& w) -> QSlider* { return w.TBFreqPorGros; },
       [](TFicheGBF_QL7& w) -> QSlider* { return w.TBFreqPorFin; }},
      {"pulses", [](TCentrale& u, double f) { u.uImp[1]->freq = f; },
       [](TFicheGBF_QL7& w) { w.prepareParametresFreqImpulsions(); },
       [](TCentrale& u) { return static_cast<double>(u.uImp[1]->freq); },
       [](TCentrale& u) { return u.uImp[1]->idxCoFreq; },
       [](TFicheGBF_QL7& w) -> std::vector<TSpeedButtonWidget*>& { return w.SBMultFreqImpulsions; },
       [](TFicheGBF_QL7& w) -> QSlider* { return w.TBFreqImpulsionsGros; },
       [](TFicheGBF_QL7& w) -> QSlider* { return w.TBFreqImpulsionsFin; }},
  };
}

// The frequency that a group's bars show with its multiplier of index idx.
double FrequenceDesPositions(const TGroupeFrequence& g, TFicheGBF_QL7& w, int idx, double coFreqC) {
  const double v = 220 - 5.0 * g.gros(w)->value() - g.fin(w)->value() / 10.0;
  const double m = g.salves ? TableMultFreqSalve[static_cast<std::size_t>(idx)] : TableMultFreq[static_cast<std::size_t>(idx)];
  return v * coFreqC * m;
}

class EchelleFrequencesGBF : public generator_testing::FenetreGBFTest {
 protected:
  std::unique_ptr<TFicheGBF_QL7> Fenetre(float freqMax, double coFreqC) {
    unite.freqMaxReglee = freqMax;
    unite.coFreqC = coFreqC;
    TLienFenetreGBF l = LienDeTest(store.get());
    l.hote = &hote;
    auto f = Cree(1, std::move(l));
    // The output on: its buttons enabled, no acquisition.
    f->SBtMarcheArret->setDown(true);
    f->SBtMarcheArretClick(f->SBtMarcheArret);
    return f;
  }
  testing_support::HoteGBFVide hote;
};

// A frequency placed on a group's controls is the one its bars then show; the multiplier button
// already down keeps it, and a step of the fine bar moves it by a tenth of a step of the scale.
TEST_F(EchelleFrequencesGBF, EachGroupReadsOffItsBarsTheFrequencyItPlacedThere) {
  struct Cas {
    const char* unite;
    float freqMax;
    double coFreqC;
    double freq;
  };
  for (const Cas& c : {Cas{"K4", 10000.0f / 3, 0.025, 200}, Cas{"K4", 5000, 0.025, 2000}, Cas{"K4", 2500, 0.025, 7.5},
                       Cas{"QL7", 200000, 1.0, 1500}}) {
    auto f = Fenetre(c.freqMax, c.coFreqC);
    for (const TGroupeFrequence& g : Groupes()) {
      const std::string quoi = std::string(c.unite) + " " + g.nom + " " + std::to_string(c.freq) + " Hz";
      g.ecrit(unite, c.freq);
      g.prepare(*f);
      const int idx = g.indice(unite);
      ASSERT_GE(idx, 0) << quoi;
      ASSERT_LT(idx, static_cast<int>(g.boutons(*f).size())) << quoi;
      EXPECT_NEAR(g.lit(unite), c.freq, c.freq * 1e-6) << quoi;
      EXPECT_NEAR(FrequenceDesPositions(g, *f, idx, c.coFreqC), c.freq, c.freq * 1e-3) << quoi << ": the bars";
      f->Changements(g.boutons(*f)[static_cast<std::size_t>(idx)]);
      EXPECT_NEAR(g.lit(unite), c.freq, c.freq * 1e-3) << quoi << ": its multiplier button again";
      QSlider* fin = g.fin(*f);
      fin->setValue(fin->value() > fin->minimum() ? fin->value() - 1 : fin->value() + 1);
      EXPECT_NEAR(g.lit(unite), FrequenceDesPositions(g, *f, idx, c.coFreqC), c.freq * 1e-6) << quoi << ": a fine step";
      EXPECT_NEAR(g.lit(unite), c.freq, c.freq * 0.01) << quoi << ": a fine step";
    }
  }
}

// The top of each group's top range: 5 % above the unit's highest frequency at most, from the
// bars and from the multiplier button alike, as the QL7's 210 kHz; the K4's bars, which reach
// 5.25 kHz, stop there when its inputs bring its highest frequency below 5 kHz.
TEST_F(EchelleFrequencesGBF, TheBarsGiveAtMostFivePercentAboveTheUnitsHighestFrequency) {
  struct Cas {
    const char* unite;
    float freqMax;
    double coFreqC;
    double haut;  // what the top range's bars give at their top
  };
  for (const Cas& c : {Cas{"QL7", 200000, 1.0, 210000}, Cas{"K4 one input", 5000, 0.025, 5250},
                       Cas{"K4 two inputs", 10000.0f / 3, 0.025, 3500}, Cas{"K4 three inputs", 2500, 0.025, 2625}}) {
    auto f = Fenetre(c.freqMax, c.coFreqC);
    for (const TGroupeFrequence& g : Groupes()) {
      const std::string quoi = std::string(c.unite) + " " + g.nom;
      std::vector<TSpeedButtonWidget*>& boutons = g.boutons(*f);
      f->Changements(boutons.back());
      g.gros(*f)->setValue(g.gros(*f)->minimum());
      g.fin(*f)->setValue(g.fin(*f)->minimum());
      EXPECT_NEAR(g.lit(unite), c.haut, c.haut * 1e-5) << quoi << ": the bars at their top";
      // The button again, the bars where they are.
      f->Changements(boutons.front());
      f->Changements(boutons.back());
      EXPECT_NEAR(g.lit(unite), c.haut, c.haut * 1e-5) << quoi << ": the top range's button";
    }
  }
}

}  // namespace echelle_frequences
