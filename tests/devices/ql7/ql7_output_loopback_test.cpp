// Every emission mode of output 1, played by the simulated QL7 and acquired back on input EA0
// (wired to output 1): the frequency, amplitude and offset of the acquired signal agree with the
// programmed waveform within 1 %, and the high time of squares and pulses within one sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devices/ql7/ql7_driver.h"
#include "platform/time_seam.h"
#include "tests/devices/ql7/ql7_unit_fixture.h"
#include "tests/support/fake_time.h"

namespace {

using testing_support::UniteQL7Test;

struct CasBouclage {
  const char* nom;
  std::function<void(TQL7&)> programme;  // output 1's mode and waveform
  double duree;                          // acquisition window, seconds (5000 points)
  double frequence;                      // expected; 0 for none
  double amplitude;
  double decalage;
  double tempsHaut;         // expected high time per period (squares, pulses); 0 for none
  double fenetreFrequence;  // crossings counted only within this time from the first (bursts)
};

void PrintTo(const CasBouclage& c, std::ostream* os) { *os << c.nom; }

class BouclageQL7 : public UniteQL7Test, public ::testing::WithParamInterface<CasBouclage> {
 protected:
  // One frame of EA0 in volts, acquired as the program does, without trigger.
  std::vector<double> Acquiert(double duree, int nbPts) {
    Entrees({0});
    unite->setCal(0, 0, false);  // ±10 V
    unite->setModeDeclenchement(0, false);
    unite->setDurees(duree, nbPts, false);
    unite->prepareTousPRX(false);
    unite->prepareInterfacePourAcq(false);
    unite->TailleTransfertFifo(unite->NbPtsFifo);
    unite->ViderFifo();
    unite->declencheAcq();
    std::vector<std::uint16_t> valeurs;
    TFifoQL7 fifo{};
    for (int sondages = 0; static_cast<int>(valeurs.size()) < unite->nbValTVx &&
                           unite->acqPeriodiqueEnCours && sondages < 100000;
         ++sondages) {
      const int n = unite->LireFifo(&fifo);
      if (n > 0) {
        valeurs.insert(valeurs.end(), fifo.begin(), fifo.begin() + n);
      } else if (n == 0) {
        platform::Sleep(unite->tSleepFifo);
      } else {
        break;
      }
    }
    unite->arreteAcq();
    std::vector<double> volts;
    for (std::int64_t i = 0; i < unite->nbPts0X && i < static_cast<std::int64_t>(valeurs.size());
         ++i) {
      volts.push_back(unite->Ux(0, valeurs[static_cast<std::size_t>(i)] >> 4));
    }
    return volts;
  }

  testing_support::FakeTimeGuard temps;
};

// Instants where the signal rises through `niveau` (linear interpolation), with a hysteresis.
std::vector<double> MonteesPar(const std::vector<double>& v, double dt, double niveau, double h) {
  std::vector<double> instants;
  bool arme = false;
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i - 1] < niveau - h) arme = true;
    if (arme && v[i - 1] < niveau && v[i] >= niveau) {
      const double f = (niveau - v[i - 1]) / (v[i] - v[i - 1]);
      instants.push_back((static_cast<double>(i - 1) + f) * dt);
      arme = false;
    }
  }
  return instants;
}

TEST_P(BouclageQL7, InputZeroShowsTheProgrammedWaveform) {
  const CasBouclage c = GetParam();
  c.programme(*unite);
  unite->MAJEmissionQL7(0, 0, 1);
  ASSERT_TRUE(unite->SAactive[1]);
  const int nbPts = 5000;
  const std::vector<double> v = Acquiert(c.duree, nbPts);
  ASSERT_EQ(static_cast<std::int64_t>(v.size()), unite->nbPts0X);
  ASSERT_GE(unite->nbPts0X, 4000);
  const double dt = unite->dt0X;
  const auto [mini, maxi] = std::minmax_element(v.begin(), v.end());
  const double amplitude = (*maxi - *mini) / 2.0;
  const double decalage = (*maxi + *mini) / 2.0;
  // 1 % of the programmed value; for a value of 0, 1 % of the signal's other scale.
  const double echelle = std::max(std::fabs(c.amplitude), std::fabs(c.decalage));
  EXPECT_NEAR(amplitude, c.amplitude, std::max(0.01 * std::fabs(c.amplitude), 0.01 * echelle));
  EXPECT_NEAR(decalage, c.decalage, std::max(0.01 * std::fabs(c.decalage), 0.01 * echelle));
  if (c.frequence > 0.0) {
    std::vector<double> montees = MonteesPar(v, dt, decalage, 0.1 * amplitude);
    if (c.fenetreFrequence > 0.0 && !montees.empty()) {
      const double fin = montees.front() + c.fenetreFrequence;
      montees.erase(
          std::remove_if(montees.begin(), montees.end(), [fin](double t) { return t > fin; }),
          montees.end());
    }
    ASSERT_GE(montees.size(), 3u);
    const double f = static_cast<double>(montees.size() - 1) / (montees.back() - montees.front());
    EXPECT_NEAR(f, c.frequence, 0.01 * c.frequence);
  }
  if (c.tempsHaut > 0.0) {
    // The high samples of whole periods, from the first rise to the last.
    const std::vector<double> montees = MonteesPar(v, dt, decalage, 0.1 * amplitude);
    ASSERT_GE(montees.size(), 3u);
    const auto debut = static_cast<std::size_t>(std::ceil(montees.front() / dt));
    const auto fin = static_cast<std::size_t>(std::ceil(montees.back() / dt));
    const auto hauts = std::count_if(v.begin() + static_cast<std::ptrdiff_t>(debut),
                                     v.begin() + static_cast<std::ptrdiff_t>(fin),
                                     [&](double u) { return u > decalage; });
    const double parPeriode =
        static_cast<double>(hauts) * dt / static_cast<double>(montees.size() - 1);
    EXPECT_NEAR(parPeriode, c.tempsHaut, dt);
  }
}

void Periodique(TQL7& u, int forme, long double f, long double ampl, long double cc,
                long double rc = 0.5L) {
  u.modeEmissionPm[1] = TCentrale::kEmissionPeriodique;
  TuPer& p = *u.uPer[1];
  p.forme = forme;
  p.freq = f;
  p.per = 1.0L / f;
  p.Ampl = ampl;
  p.CC = cc;
  p.RC = rc;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BouclageQL7,
    ::testing::Values(
        CasBouclage{"Continu",
                    [](TQL7& u) {
                      u.modeEmissionPm[1] = TCentrale::kEmissionContinu;
                      u.uContinue[1] = 3.2f;
                    },
                    0.01, 0.0, 0.0, 3.2, 0.0, 0.0},
        CasBouclage{"Sinus", [](TQL7& u) { Periodique(u, TuPer::kSinus, 1000.0L, 2.0L, 1.0L); },
                    0.01, 1000.0, 2.0, 1.0, 0.0, 0.0},
        CasBouclage{"Triangle",
                    [](TQL7& u) { Periodique(u, TuPer::kTriangle, 500.0L, 3.0L, -1.0L); }, 0.02,
                    500.0, 3.0, -1.0, 0.0, 0.0},
        // 2500 samples of 0.2 µs per period, high for round(2500 × 0.3) + 1 of them.
        CasBouclage{"Creneau",
                    [](TQL7& u) { Periodique(u, TuPer::kCreneau, 2000.0L, 2.5L, 0.5L, 0.3L); },
                    0.01, 2000.0, 2.5, 0.5, 751 * 2e-7, 0.0},
        // 5000 samples per period, high for round(0.2 × 5000) + 1 of them.
        CasBouclage{"Impulsions",
                    [](TQL7& u) {
                      u.modeEmissionPm[1] = TCentrale::kEmissionImpulsions;
                      TuImpulsion& p = *u.uImp[1];
                      p.per = 1e-3L;
                      p.freq = 1000.0L;
                      p.Duree = 2e-4L;
                      p.Niveau = 3.0L;
                    },
                    0.01, 1000.0, 1.5, 1.5, 1001 * 2e-7, 0.0},
        // The carrier's frequency, within the first burst.
        CasBouclage{"Salves",
                    [](TQL7& u) {
                      u.modeEmissionPm[1] = TCentrale::kEmissionSalves;
                      TuSalve& s = *u.uSalve[1];
                      s.freq = 10000.0;
                      s.perPor = 1e-4;
                      s.periode = 0.01;
                      s.dSurp = 0.25;
                      s.Ampl = 2.0;
                    },
                    0.01, 10000.0, 2.0, 0.0, 0.0, 2e-3},
        // A carrier of 3 V swung between 0.9 and 1.1 times by a 1 V sine around 10 V.
        CasBouclage{"ModulationAmplitude",
                    [](TQL7& u) {
                      u.modeEmissionPm[1] = TCentrale::kEmissionModAmpl;
                      Periodique(u, TuPer::kSinus, 100.0L, 1.0L, 10.0L);
                      u.modeEmissionPm[1] = TCentrale::kEmissionModAmpl;
                      TuPer& p = *u.uPorteuse[1];
                      p.freq = 10000.0L;
                      p.per = 1e-4L;
                      p.Ampl = 3.0L;
                    },
                    0.01, 10000.0, 3.3, 0.0, 0.0, 0.0},
        // 6 kHz and 4 kHz for half a modulating period each: 5 kHz on average.
        CasBouclage{"ModulationFrequence",
                    [](TQL7& u) {
                      Periodique(u, TuPer::kCreneau, 100.0L, 1.0L, 0.0L);
                      u.modeEmissionPm[1] = TCentrale::kEmissionModFreq;
                      TuPer& p = *u.uPorteuse[1];
                      p.freq = 5000.0L;
                      p.per = 2e-4L;
                      p.Ampl = 2.0L;
                      p.ExcursionMFX = 1000.0f;
                    },
                    0.02, 5000.0, 2.0, 0.0, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
