// The measured Fourier series and the generator outputs, in the scope window over the simulated
// QL7 with both generator windows, on the fake clock: the period search button makes the
// spectrum frames compute the Fourier series of the single channel (at once when the scope is
// stopped, at the next frame while it runs), and the button that sends the series to a
// generator follows "a Fourier series is there and an output is free" after every frame, every
// output switched on or off (stopped or running), every channel switched and every mode change.
#include <gtest/gtest.h>

#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "generator/generator_window.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "tests/scope/window/instrument_windows_fixture.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

constexpr double kFrequenceEA2 = 200.0;
constexpr double kAmplitudeEA2 = 1.0;

class SpectreVersGBF : public testing_support::FenetresInstrumentTest<> {
 protected:
  // The spectrum of EA2 alone (a 1 V, 200 Hz sine), the scope stopped, output 2 stopped.
  TFicheOscillo_QL7_001& Prepare() {
    EXPECT_TRUE(sim.Charge()) << sim.erreur;
    TFicheOscillo_QL7_001& f = CreeLesFenetres(true);
    sim.QL7Sim_FixeSignal(2, QL7SIM_SINUS, kAmplitudeEA2, kFrequenceEA2, 0.0, 0.0);
    f.acquisitionX->ActiveLogiciel(true, false);
    Clic(f, f.SBModePermanent, false);
    f.SBSpectre->Click();
    EXPECT_EQ(f.DM1.modeGeneral, mgSpectre);
    if (!f.CASpectre[2]) f.SBVoiesActives[2]->Click();
    for (const int c : {0, 1, 3})
      if (f.CASpectre[static_cast<std::size_t>(c)]) f.SBVoiesActives[static_cast<std::size_t>(c)]->Click();
    EXPECT_EQ(f.nbCnxActifsSpec, 1);
    Sortie(2, false);
    return f;
  }
  static void Clic(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* b, bool enfonce) {
    b->setDown(enfonce);
    f.Changements(b);
  }
  // Output n switched on or off with its window's button, as a user clicks it.
  void Sortie(int n, bool marche) {
    TFicheGBF_QL7& g = *fenetres_->GBF(n);
    g.SBtMarcheArret->setDown(marche);
    g.SBtMarcheArretClick(g.SBtMarcheArret);
  }
  // Ends a loop that a failed expectation would leave running.
  void Secours(TFicheOscillo_QL7_001& f, int ms) {
    temps.clock.after(ms, [&f] {
      if (!f.aec) return;
      f.acquisitionX->moteur.ModePermanent = false;
      f.acquisitionX->moteur.protocole.PosteCode(TCodeSortie::ArretPermanent);
    });
  }
  static bool EnvoiPossible(const TFicheOscillo_QL7_001& f) { return f.SBEnvoiSpectreGBF->isEnabled(); }
  testing_support::SimulateurQL7 sim;
};

// Stopped: the spectrum stays an FFT until the period search button is pressed; the next frame
// then gives the Fourier series of EA2 (a 200 Hz fundamental, its 1 V amplitude, the harmonics
// up to half the sampling frequency) and the send button is offered; released, the button goes
// at once and the next frame is an FFT again.
TEST_F(SpectreVersGBF, ThePeriodSearchButtonMakesTheFramesComputeTheFourierSeries) {
  TFicheOscillo_QL7_001& f = Prepare();
  f.acquisition();
  ASSERT_TRUE(f.DM1.spectreDispoDo);
  EXPECT_EQ(f.DM1.TypeSpectre, 0);
  EXPECT_FALSE(f.DM1.fourierDispoDo);
  EXPECT_FALSE(EnvoiPossible(f));

  ASSERT_TRUE(f.SBRecherchePeriode->isEnabled());
  Clic(f, f.SBRecherchePeriode, true);
  f.acquisition();
  ASSERT_EQ(f.DM1.TypeSpectre, 1);
  EXPECT_TRUE(f.DM1.fourierDispoDo);
  EXPECT_NEAR(f.DM1.FreqFond, kFrequenceEA2, kFrequenceEA2 * 1e-3);
  EXPECT_EQ(f.DM1.nbF, static_cast<int>(f.DM1.freqEchDo / 2.0 / f.DM1.FreqFond));
  ASSERT_GE(f.DM1.amplF.size(), 3u);
  EXPECT_NEAR(f.DM1.amplF[1], kAmplitudeEA2, 0.02);
  EXPECT_LT(f.DM1.amplF[2], 0.02);
  EXPECT_TRUE(EnvoiPossible(f));

  Clic(f, f.SBRecherchePeriode, false);
  EXPECT_FALSE(EnvoiPossible(f));
  f.acquisition();
  EXPECT_EQ(f.DM1.TypeSpectre, 0);
  EXPECT_FALSE(f.DM1.fourierDispoDo);
  EXPECT_FALSE(EnvoiPossible(f));
}

// Running: the button pressed during the continuous spectrum gives the Fourier series from the
// next frames on; with both outputs on the series cannot be sent; output 2 switched off through
// the loop offers it, switched on again withdraws it; a switch to the sweep and back withdraws
// it until a frame brings a series again.
TEST_F(SpectreVersGBF, TheSendButtonFollowsTheSeriesAndTheOutputsWhileTheSpectrumRuns) {
  TFicheOscillo_QL7_001& f = Prepare();
  struct Vu {
    int typeSpectre = -1;
    bool envoi = false;
    bool enMarche = false;
  };
  Vu avantRecherche, serieSortie2Libre, deuxSortiesOccupees, sortie2Liberee;
  const auto vu = [&f] { return Vu{f.DM1.TypeSpectre, EnvoiPossible(f), f.aec}; };
  temps.clock.after(800, [&] {
    avantRecherche = vu();
    Clic(f, f.SBRecherchePeriode, true);
  });
  temps.clock.after(2000, [&] {
    serieSortie2Libre = vu();
    Sortie(2, true);
  });
  temps.clock.after(3200, [&] {
    deuxSortiesOccupees = vu();
    Sortie(2, false);
  });
  temps.clock.after(4400, [&] {
    sortie2Liberee = vu();
    Clic(f, f.SBModePermanent, false);
  });
  Secours(f, 9000);
  Sortie(1, true);
  Clic(f, f.SBModePermanent, true);

  EXPECT_TRUE(avantRecherche.enMarche);
  EXPECT_EQ(avantRecherche.typeSpectre, 0);
  EXPECT_FALSE(avantRecherche.envoi);
  EXPECT_TRUE(serieSortie2Libre.enMarche);
  EXPECT_EQ(serieSortie2Libre.typeSpectre, 1);
  EXPECT_TRUE(serieSortie2Libre.envoi);
  EXPECT_TRUE(deuxSortiesOccupees.enMarche);
  EXPECT_EQ(unite->modeEmissionPm[1] != TCentrale::kEmissionArret, true);
  EXPECT_FALSE(deuxSortiesOccupees.envoi) << "both outputs run: no output is free";
  EXPECT_TRUE(sortie2Liberee.enMarche);
  EXPECT_TRUE(sortie2Liberee.envoi) << "output 2 switched off by the loop frees it";
  EXPECT_FALSE(f.aec);

  // Stopped, the outputs switched by their windows' buttons.
  Sortie(2, true);
  EXPECT_FALSE(EnvoiPossible(f));
  Sortie(2, false);
  EXPECT_TRUE(EnvoiPossible(f));
  // The whole front panel enabled again (after a unit was lost, say) keeps the rule.
  f.ActiveTousComposants(false, false);
  f.ActiveTousComposants(true, false);
  EXPECT_TRUE(EnvoiPossible(f));
  Sortie(2, true);
  f.ActiveTousComposants(true, false);
  EXPECT_FALSE(EnvoiPossible(f));
  Sortie(2, false);
  // A mode change: no series until a frame of the spectrum brings one.
  f.SBBalayage->Click();
  f.SBSpectre->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  EXPECT_FALSE(EnvoiPossible(f));
  f.acquisition();
  EXPECT_EQ(f.DM1.TypeSpectre, 1);
  EXPECT_TRUE(EnvoiPossible(f));
}

// A second channel switched on after a single shot gave EA2's Fourier series: the series of a
// single channel can no longer be sent (the period search is off with two channels), and the
// send button goes at once, not after the next frame; EA2 alone again offers the series it has.
TEST_F(SpectreVersGBF, TheSendButtonGoesWithASecondChannel) {
  TFicheOscillo_QL7_001& f = Prepare();
  ASSERT_EQ(f.DM1.modeSpectre2, 1) << "the spectrum of several channels";
  Clic(f, f.SBRecherchePeriode, true);
  f.acquisition();
  ASSERT_TRUE(f.DM1.fourierDispoDo);
  ASSERT_TRUE(EnvoiPossible(f));

  f.SBVoiesActives[0]->Click();
  ASSERT_EQ(f.nbCnxActifsSpec, 2);
  EXPECT_FALSE(f.SBRecherchePeriode->isEnabled());
  EXPECT_FALSE(EnvoiPossible(f));

  f.SBVoiesActives[0]->Click();
  ASSERT_EQ(f.nbCnxActifsSpec, 1);
  EXPECT_TRUE(EnvoiPossible(f));
}

}  // namespace
