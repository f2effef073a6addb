// The values of the carrier of AM and FM with its deviation, of the DC level and of the pulse
// train, from their bars, buttons and stored records, and the typing of every value into its
// edit with the manual-entry option on.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "platform/canvas/font_mapping.h"
#include "platform/numerics.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/exit_code_journal.h"
#include "tests/support/generator_host_base.h"

namespace valeurs_signaux {

using generator_testing::LienDeTest;

// How the host below writes an exit code the window asks for, with its output.
std::string Sortie(TCodeSortie code, int n) {
  return "sortie " + testing_support::JournalCode(code) + " " + std::to_string(n);
}

// A scope that counts the window's apply requests, idle unless the test says it runs.
class HoteApplique : public testing_support::HoteGBFVide {
 public:
  bool permanent_ = false;
  std::vector<std::string> appels;
  bool ModePermanent() const override { return permanent_; }
  void demandeSortie(TCodeSortie code, int n, int) override {
    appels.push_back(Sortie(code, n));
  }
  void changeUGBF(int n) override { appels.push_back("changeUGBF " + std::to_string(n)); }
};

class ValeursSignauxGBF : public generator_testing::FenetreGBFTest {
 protected:
  // Typed numbers use "." here.
  void SetUp() override {
    FenetreGBFTest::SetUp();
    separateur_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char('.');
  }
  void TearDown() override { SeparateurDecimal = separateur_; }
  QChar separateur_;
  std::unique_ptr<TFicheGBF_QL7> Fenetre(bool saisieManuelle = false) {
    TLienFenetreGBF l = LienDeTest(store.get());
    l.hote = &hote;
    l.optionSaisieManuelle = saisieManuelle;
    return Cree(1, std::move(l));
  }
  // The output on (its buttons enabled), no acquisition; the requests forgotten.
  void Allume(TFicheGBF_QL7& f) {
    f.SBtMarcheArret->setDown(true);
    f.SBtMarcheArretClick(f.SBtMarcheArret);
    hote.appels.clear();
  }
  TuPer& Por() { return *unite.uPorteuse[1]; }
  TuImpulsion& Imp() { return *unite.uImp[1]; }
  TuPer& Per() { return *unite.uPer[1]; }
  TuSalve& Salve() { return *unite.uSalve[1]; }
  HoteApplique hote;
};

// The deviation that the bar's position gives: a share of a tenth of the carrier frequency.
double ExcursionDeLaPosition(int q, double freq) { return q / 200.0 * 0.1 * freq; }

// ---- Carrier and deviation ------------------------------------------------------------------

TEST_F(ValeursSignauxGBF, CarrierFrequencySplitsIntoMultiplierAndBarsAndMovesTheDeviation) {
  auto f = Fenetre();
  Por().freq = 10000;
  f->prepareParametresFreqPor();
  const int idx = Por().idxCoFreq;
  EXPECT_EQ(TableMultFreq[static_cast<std::size_t>(idx)], 100.0f);
  EXPECT_NEAR(static_cast<double>(Por().valF200), 100, 1e-6);
  EXPECT_EQ(f->TBFreqPorGros->value(), 24);
  EXPECT_EQ(f->TBFreqPorFin->value(), 0);
  EXPECT_TRUE(f->SBMultFreqPor[static_cast<std::size_t>(idx)]->Down());
  EXPECT_EQ(f->EditFreqPor->text(), FormateNombre(4, 4, 10000) + QStringLiteral("Hz"));
  f->TBExcMFX->setValue(80);
  EXPECT_FLOAT_EQ(Por().ExcursionMFX, ExcursionDeLaPosition(80, 10000));
  EXPECT_EQ(f->EditExcMFX->text(), FormateNombre(4, 4, Por().ExcursionMFX));
  // The coarse bar to 200 × 100 Hz: the deviation per volt doubles with the carrier.
  f->TBFreqPorGros->setValue(4);
  EXPECT_NEAR(static_cast<double>(Por().freq), 20000, 1e-6);
  EXPECT_FLOAT_EQ(Por().ExcursionMFX, 2 * ExcursionDeLaPosition(80, 10000));
  EXPECT_TRUE(hote.appels.empty());  // moving a bar sends nothing
  // The release applies.
  f->TBFreqPorGros->BoutonRelache = Qt::LeftButton;
  f->TBFreqPorGros->OnMouseUp(f->TBFreqPorGros);
  EXPECT_EQ(hote.appels, std::vector<std::string>{"changeUGBF 1"});
}

TEST_F(ValeursSignauxGBF, ADeviationIsLimitedToATenthOfTheCarrierAndRoundedToTheBar) {
  auto f = Fenetre();
  Por().freq = 10000;
  f->prepareParametresFreqPor();
  struct Cas {
    float tapee, attendue;
  };
  // Beyond a tenth: the tenth at the bar's end; negative: 0; between: the bar's nearest step.
  for (const Cas& c : {Cas{2000, 1000}, Cas{-5, 0}, Cas{123, 125}}) {
    f->TBExcMFX->setValue(100);
    Por().ExcursionMFX = c.tapee;
    f->prepareparametresExcMFX();
    const int q = f->TBExcMFX->value();
    EXPECT_EQ(q, platform::Round32(c.attendue * 2000.0 / 10000)) << c.tapee;
    EXPECT_FLOAT_EQ(Por().ExcursionMFX, c.attendue) << c.tapee;
    EXPECT_FLOAT_EQ(Por().ExcursionMFX, ExcursionDeLaPosition(q, 10000)) << c.tapee;
  }
}

TEST_F(ValeursSignauxGBF, TheDeviationFollowsTheModulatingAmplitudeAndTheEntryIntoFm) {
  auto f = Fenetre();
  Por().freq = 10000;
  f->prepareParametresFreqPor();
  f->TBExcMFX->setValue(60);
  const float duBarre = static_cast<float>(ExcursionDeLaPosition(60, 10000));
  Por().ExcursionMFX = 7;
  f->TBAmplX->setValue(f->TBAmplX->value() + 10);
  EXPECT_FLOAT_EQ(Por().ExcursionMFX, duBarre);
  Por().ExcursionMFX = 7;
  Per().Ampl = 1;
  f->prepareParametresAmpl();
  EXPECT_FLOAT_EQ(Por().ExcursionMFX, duBarre);
  Por().ExcursionMFX = 7;
  f->setModeEmission(TCentrale::kEmissionModFreq, false);
  EXPECT_FLOAT_EQ(Por().ExcursionMFX, duBarre);
  EXPECT_EQ(f->EditExcMFX->text(), FormateNombre(4, 4, duBarre));
}

TEST_F(ValeursSignauxGBF, CarrierAmplitudeTakesItsRangeAndNeverExceedsTheUnit) {
  struct Cas {
    float maxUSA;
    double volts, attendus;
    int gamme;
  };
  for (const Cas& c : {Cas{10, 0.05, 0.05, 2}, Cas{10, 3, 3, 0}, Cas{10, 12, 10, 0}, Cas{5, 10, 5, 0}}) {
    unite.maxUSA = c.maxUSA;
    auto f = Fenetre();
    Por().Ampl = c.volts;
    f->prepareParametresAmplPor();
    EXPECT_NEAR(static_cast<double>(Por().Ampl), c.attendus, 1e-9) << c.volts;
    EXPECT_EQ(Por().idxCoAmpl, c.gamme) << c.volts;
    const double pleineEchelle = c.gamme == 0 ? 10 : (c.gamme == 1 ? 1 : 0.1);
    EXPECT_EQ(f->TBAmplPor->value(), platform::Round32((1 - c.attendus / pleineEchelle) * 200)) << c.volts;
    EXPECT_TRUE(f->SBMultAmplPor[static_cast<std::size_t>(c.gamme)]->Down());
    // The bar's top and the 10 V range button: never more than the unit emits.
    const double plafond = std::min(10.0, static_cast<double>(c.maxUSA));
    f->TBAmplPor->setValue(0);
    EXPECT_NEAR(static_cast<double>(Por().Ampl), std::min(pleineEchelle, plafond), 1e-9) << c.volts;
    f->SBtMarcheArret->setDown(true);
    f->SBtMarcheArretClick(f->SBtMarcheArret);
    f->SBMultAmplPor[0]->Click();
    EXPECT_NEAR(static_cast<double>(Por().Ampl), plafond, 1e-9) << c.volts;
  }
}

TEST_F(ValeursSignauxGBF, CarrierMultiplierScalesTheFrequencyAndApplies) {
  auto f = Fenetre();
  Por().freq = 10000;
  f->prepareParametresFreqPor();
  f->TBExcMFX->setValue(80);
  Allume(*f);
  f->SBMultFreqPor[3]->Click();  // × 10
  EXPECT_NEAR(static_cast<double>(Por().freq), 1000, 1e-6);
  EXPECT_FLOAT_EQ(Por().ExcursionMFX, ExcursionDeLaPosition(80, 1000));
  EXPECT_EQ(f->EditFreqPor->text(), FormateNombre(4, 4, 1000) + QStringLiteral("Hz"));
  EXPECT_EQ(f->TBFreqPorGros->value(), 24);
  EXPECT_EQ(hote.appels, std::vector<std::string>{"changeUGBF 1"});
  // While the scope runs: the parameter code for output 1.
  hote.appels.clear();
  hote.permanent_ = true;
  f->SBMultAmplPor[1]->Click();
  EXPECT_EQ(hote.appels, std::vector<std::string>{Sortie(TCodeSortie::ParametreGBF, 1)});
}

// ---- DC level -------------------------------------------------------------------------------

TEST_F(ValeursSignauxGBF, DcLevelTakesItsRangeAndTheBarsStep) {
  auto f = Fenetre();
  struct Cas {
    float volts;
    int gamme;
    int depart = 3;  // the bar's position before: elsewhere, the new position re-derives the level
  };
  // Beyond ±10 V with the bar already at its end: only the level's own limit holds it.
  for (const Cas& c : {Cas{-2.5f, 0}, Cas{0.05f, 2}, Cas{0.123f, 1}, Cas{-10, 0}, Cas{25, 0},
                       Cas{25, 0, 0}, Cas{-12, 0, 400}}) {
    f->TBUContinue->setValue(c.depart);
    unite.uContinue[1] = c.volts;
    f->prepareParametresUCont();
    const double pleineEchelle = c.gamme == 0 ? 10 : (c.gamme == 1 ? 1 : 0.1);
    const double limite = std::clamp(static_cast<double>(c.volts), -10.0, 10.0);
    const int P = platform::Round32((1 - limite / pleineEchelle) * 200);
    EXPECT_EQ(unite.IdxUContinue[1], c.gamme) << c.volts;
    EXPECT_EQ(f->TBUContinue->value(), P) << c.volts;
    EXPECT_TRUE(f->SBMultUContinue[static_cast<std::size_t>(c.gamme)]->Down());
    EXPECT_FLOAT_EQ(unite.uContinue[1], static_cast<float>((200 - P) / 200.0 * pleineEchelle)) << c.volts;
    EXPECT_EQ(f->EditUContinue->text(), FormateNombre(4, 4, unite.uContinue[1]) + QStringLiteral("V"));
  }
  // -2.5 V at 250 and 0.05 V at 100, as a user reads them off the bar.
  unite.uContinue[1] = -2.5f;
  f->prepareParametresUCont();
  EXPECT_EQ(f->TBUContinue->value(), 250);
  unite.uContinue[1] = 0.123f;
  f->prepareParametresUCont();
  EXPECT_EQ(f->TBUContinue->value(), 175);
  EXPECT_FLOAT_EQ(unite.uContinue[1], 0.125f);
}

TEST_F(ValeursSignauxGBF, DcRangeButtonRecomputesTheLevelFromTheBarAndApplies) {
  auto f = Fenetre();
  f->SBtMarcheArret->setDown(true);
  f->SBtMarcheArretClick(f->SBtMarcheArret);
  f->TBUContinue->setValue(100);
  hote.appels.clear();
  f->SBMultUContinue[1]->Click();
  EXPECT_EQ(unite.IdxUContinue[1], 1);
  EXPECT_FLOAT_EQ(unite.uContinue[1], 0.5f);  // half of the 1 V range's top
  EXPECT_EQ(f->EditUContinue->text(), FormateNombre(3, 4, 0.5f) + QStringLiteral("V"));
  EXPECT_EQ(hote.appels, std::vector<std::string>{"changeUGBF 1"});
  // The bar's change event ignores the guard: a position set by program moves the level.
  f->bloqueReglages = true;
  f->TBUContinue->setValue(300);
  f->bloqueReglages = false;
  EXPECT_FLOAT_EQ(unite.uContinue[1], -0.5f);
}

// ---- Pulses -----------------------------------------------------------------------------------

// The longest pulse: 5 % of the period's whole microseconds, rounded half to even, 1 .. 200 µs.
int DureeMaxUs(double freq) {
  const double perUs = std::nearbyint(1e6 / freq);
  return static_cast<int>(std::clamp(std::nearbyint(perUs * 5 / 100), 1.0, 200.0));
}

TEST_F(ValeursSignauxGBF, PulseFrequencyAndTheLongestDurationFollowThePeriod) {
  auto f = Fenetre();
  struct Cas {
    double freq;
    float multiplicateur;
    double valF200, dureeAvant;
  };
  for (const Cas& c : {Cas{100, 1, 100, 1e-6}, Cas{1000, 10, 100, 50e-6}, Cas{10000, 100, 100, 8e-6},
                       Cas{20000, 1000, 20, 2e-6}, Cas{40000, 1000, 40, 1e-6}, Cas{250000, 1000, 200, 3e-6}}) {
    Imp().freq = c.freq;
    Imp().Duree = c.dureeAvant;
    f->prepareParametresFreqImpulsions();
    const double freq = std::min(c.freq, 200000.0);
    EXPECT_NEAR(static_cast<double>(Imp().freq), freq, 1e-6) << c.freq;
    EXPECT_EQ(TableMultFreq[static_cast<std::size_t>(Imp().idxCoFreq)], c.multiplicateur) << c.freq;
    EXPECT_NEAR(static_cast<double>(Imp().valF200), c.valF200, 1e-4) << c.freq;
    EXPECT_EQ(f->TBFreqImpulsionsGros->value(), platform::Round32(44 - c.valF200 / 5)) << c.freq;
    EXPECT_TRUE(f->SBMultFreqImpulsions[static_cast<std::size_t>(Imp().idxCoFreq)]->Down());
    const int c_us = DureeMaxUs(freq);
    const bool reglable = c_us >= 2;
    EXPECT_EQ(f->TBDureeImpulsions->isEnabled(), reglable) << c.freq;
    EXPECT_EQ(f->TBDureeImpulsions->minimum(), reglable ? -c_us : -2) << c.freq;
    const int graduation = !reglable ? 1 : (-c_us < -100 ? 20 : (-c_us < -20 ? 5 : 1));
    EXPECT_EQ(f->TBDureeImpulsions->tickInterval(), graduation) << c.freq;
    const int dureeUs = std::clamp(platform::Round32(c.dureeAvant * 1e6), 1, c_us);
    EXPECT_NEAR(static_cast<double>(Imp().Duree), dureeUs * 1e-6, 1e-10) << c.freq;
    EXPECT_EQ(f->TBDureeImpulsions->value(), -dureeUs) << c.freq;
    EXPECT_EQ(f->EditDureeImpulsions->text(), QString::number(dureeUs) + QStringLiteral(" µs"));
  }
  // The examples as a user reads them: 200 µs at 100 Hz, 5 µs at 10 kHz, 2 µs at 20 kHz.
  EXPECT_EQ(DureeMaxUs(100), 200);
  EXPECT_EQ(DureeMaxUs(10000), 5);
  EXPECT_EQ(DureeMaxUs(20000), 2);
  EXPECT_EQ(DureeMaxUs(40000), 1);
}

TEST_F(ValeursSignauxGBF, PulseMultiplierNeverGoesBeyondTheLastButtonOffered) {
  auto f = Fenetre();
  // Three multipliers offered (0.01, 0.1, 1): the top of the unit and every frequency above
  // 200 Hz take the last of them.
  Imp().nbMultFreq = 3;
  for (double freq : {200000.0, 199999.9995, 1000.0, 150.0, 1.0}) {
    Imp().freq = freq;
    f->prepareParametresFreqImpulsions();
    const int attendu = freq / 200 > 0.1 ? 2 : (freq / 200 > 0.01 ? 1 : 0);
    EXPECT_EQ(Imp().idxCoFreq, attendu) << freq;
    EXPECT_TRUE(f->SBMultFreqImpulsions[static_cast<std::size_t>(attendu)]->Down()) << freq;
    EXPECT_NEAR(static_cast<double>(Imp().valF200 * Imp().coFreq), static_cast<double>(Imp().freq), 1e-3);
  }
  // A unit that offers every multiplier takes the last at its top.
  Imp().nbMultFreq = 6;
  Imp().freq = 200000;
  f->prepareParametresFreqImpulsions();
  EXPECT_EQ(Imp().idxCoFreq, 5);
}

TEST_F(ValeursSignauxGBF, PulseLevelAndButtonsRecomputeFromTheBarsAndApply) {
  auto f = Fenetre();
  Imp().Niveau = -10;
  f->prepareParametresNiveauImpulsions();
  EXPECT_EQ(f->TBNiveauImpulsionsX->value(), 400);
  EXPECT_EQ(Imp().idxCoAmpl, 0);
  EXPECT_EQ(f->EditNiveauImpulsions->text(), FormateNombre(3, 4, -10) + QStringLiteral("V"));
  // A level beyond ±10 V is held at the limit, the bar at its end.
  for (const double niveau : {-12.0, 30.0}) {
    Imp().Niveau = niveau;
    f->prepareParametresNiveauImpulsions();
    const double limite = niveau < 0 ? -10 : 10;
    EXPECT_EQ(static_cast<double>(Imp().Niveau), limite);
    EXPECT_EQ(f->TBNiveauImpulsionsX->value(), niveau < 0 ? 400 : 0);
    EXPECT_EQ(f->EditNiveauImpulsions->text(), FormateNombre(3, 4, limite) + QStringLiteral("V"));
  }
  Imp().Niveau = -10;
  f->prepareParametresNiveauImpulsions();
  f->SBtMarcheArret->setDown(true);
  f->SBtMarcheArretClick(f->SBtMarcheArret);
  struct Cas {
    TSpeedButtonWidget* bouton;
    std::function<void()> avant;
    std::function<void()> verifie;
  };
  const std::vector<Cas> cas = {
      {f->SBMultNiveauImpulsions[2], [&] { f->TBNiveauImpulsionsX->setValue(0); },
       [&] { EXPECT_NEAR(static_cast<double>(Imp().Niveau), 0.1, 1e-9); }},
      {f->SBMultFreqImpulsions[3],
       [&] {
         Imp().freq = 100;
         Imp().Duree = 150e-6;
         f->prepareParametresFreqImpulsions();
       },
       [&] {
         EXPECT_NEAR(static_cast<double>(Imp().freq), 1000, 1e-6);  // 100 × 10
         EXPECT_EQ(f->TBDureeImpulsions->minimum(), -DureeMaxUs(1000));
         EXPECT_NEAR(static_cast<double>(Imp().Duree), DureeMaxUs(1000) * 1e-6, 1e-10);
       }},
  };
  for (const Cas& c : cas) {
    c.avant();
    hote.appels.clear();
    c.bouton->Click();
    c.verifie();
    EXPECT_EQ(hote.appels, std::vector<std::string>{"changeUGBF 1"}) << c.bouton->objectName().toStdString();
  }
  // The duration bar: whole microseconds, the top 1 µs.
  f->TBDureeImpulsions->setValue(-1);
  EXPECT_NEAR(static_cast<double>(Imp().Duree), 1e-6, 1e-10);
}

TEST_F(ValeursSignauxGBF, AStoredRecordReachesTheCarrierDcAndPulsePanels) {
  auto f = Fenetre();
  TReglagesGBF r;
  f->memoriseUnReglageGBF(r);
  r.R_FreqPor = 10000;
  r.R_AmplPor = 0.05f;
  r.R_ExcursionMFX = 300;
  r.R_uContinue = -2.5f;
  r.R_FreqImp = 10000;
  r.R_DureeImp = 8e-6f;
  r.R_NiveauImp = -10;
  f->TBExcMFX->setValue(10);
  f->reglageGBF(r);
  EXPECT_EQ(f->TBFreqPorGros->value(), 24);
  EXPECT_EQ(f->TBAmplPor->value(), 100);
  // The stored deviation is kept: its bar follows it.
  EXPECT_EQ(f->TBExcMFX->value(), 60);
  EXPECT_FLOAT_EQ(Por().ExcursionMFX, 300);
  EXPECT_EQ(f->TBUContinue->value(), 250);
  EXPECT_EQ(f->TBDureeImpulsions->minimum(), -5);
  EXPECT_NEAR(static_cast<double>(Imp().Duree), 5e-6, 1e-10);
  EXPECT_EQ(f->TBNiveauImpulsionsX->value(), 400);
}

// ---- Typed entry ----------------------------------------------------------------------------

// Types into an edit as a user does: the focus, the text, the key released.
void Tape(TEditPm* e, const QString& texte, int touche = Qt::Key_Return) {
  QFocusEvent entree(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(e, &entree);
  e->setText(texte);
  QKeyEvent cle(QEvent::KeyRelease, touche, Qt::NoModifier);
  QCoreApplication::sendEvent(e, &cle);
}

TEST_F(ValeursSignauxGBF, TypedValuesGoThroughTheirPrepareRoutineAndApply) {
  auto f = Fenetre(true);
  f->SBtMarcheArret->setDown(true);
  f->SBtMarcheArretClick(f->SBtMarcheArret);
  Imp().freq = 1000;
  f->prepareParametresFreqImpulsions();
  // An output memory, so that the burst period has a range.
  unite.taRAMEmiMaxSA[1] = 131072;
  unite.coCalculSalve = 40;
  struct Cas {
    TEditPm* edit;
    const char* texte;
    std::function<void()> verifie;
  };
  const long double pi = M_PIl;
  const std::vector<Cas> cas = {
      {f->EditFreq, "1.5k",
       [&] {
         EXPECT_NEAR(static_cast<double>(Per().freq), 1500, 1e-9);
         EXPECT_EQ(TableMultFreq[static_cast<std::size_t>(Per().idxCoFreq)], 10.0f);
         EXPECT_EQ(f->EditFreq->text(), FormateNombre(4, 4, 1500) + QStringLiteral("Hz"));
       }},
      {f->EditRappCycl, "50", [&] { EXPECT_NEAR(static_cast<double>(Per().RC), 0.5, 1e-12); }},
      {f->EditPhase, "0.5p", [&] { EXPECT_NEAR(static_cast<double>(Per().phi), static_cast<double>(pi / 2), 1e-12); }},
      {f->EditPhase, "0.25", [&] { EXPECT_NEAR(static_cast<double>(Per().phi), static_cast<double>(pi / 4), 1e-12); }},
      {f->EditPhase, "0.5\u03C0",
       [&] {
         EXPECT_NEAR(static_cast<double>(Per().phi), static_cast<double>(pi / 2), 1e-12);
         EXPECT_EQ(f->EditPhase->text(), platform::SymbolToUnicode(QStringLiteral("p/2")));
       }},
      {f->EditAmpl, "-3", [&] { EXPECT_NEAR(static_cast<double>(Per().Ampl), 3, 1e-12); }},
      {f->EditCC, "-0.5", [&] { EXPECT_NEAR(static_cast<double>(Per().CC), -0.5, 1e-12); }},
      {f->EditUContinue, "-2", [&] { EXPECT_FLOAT_EQ(unite.uContinue[1], -2); }},
      {f->EditNiveauImpulsions, "-3", [&] { EXPECT_NEAR(static_cast<double>(Imp().Niveau), -3, 1e-12); }},
      {f->EditDureeImpulsions, "20µ", [&] { EXPECT_NEAR(static_cast<double>(Imp().Duree), 20e-6, 1e-10); }},
      {f->EditFreqImpulsions, "2k", [&] { EXPECT_NEAR(static_cast<double>(Imp().freq), 2000, 1e-6); }},
      {f->EditFreqPor, "20k", [&] { EXPECT_NEAR(static_cast<double>(Por().freq), 20000, 1e-6); }},
      {f->EditAmplPor, "30m", [&] { EXPECT_NEAR(static_cast<double>(Por().Ampl), 0.03, 1e-9); }},
      {f->EditExcMFX, "1k", [&] { EXPECT_FLOAT_EQ(Por().ExcursionMFX, 1000); }},
      // The period within the limits that the carrier and the output memory give.
      {f->EditPerSalveX, "5m",
       [&] {
         const TuSalve& s = Salve();
         ASSERT_LT(s.periodeMin, s.periodeMax);
         const double attendue = std::clamp(5e-3, static_cast<double>(s.periodeMin), static_cast<double>(s.periodeMax));
         EXPECT_NEAR(s.periode, attendue, 1e-9);
         EXPECT_EQ(f->EditPerSalveX->text(), FormateNombre(4, 4, attendue) + QStringLiteral("s"));
       }},
      {f->EditFreqSalve, "40k",
       [&] {
         EXPECT_NEAR(Salve().freq, 40000, 1e-6);
         EXPECT_NEAR(Salve().perPor, 1 / 40000.0, 1e-12);
         EXPECT_EQ(f->EditFreqSalve->text(), FormateNombre(4, 4, 40000) + QStringLiteral("Hz"));
       }},
      {f->EditAmplSalve, "-3", [&] { EXPECT_NEAR(Salve().Ampl, 3, 1e-12); }},
  };
  for (const Cas& c : cas) {
    hote.appels.clear();
    Tape(c.edit, QString::fromUtf8(c.texte));
    c.verifie();
    EXPECT_EQ(hote.appels, std::vector<std::string>{"changeUGBF 1"}) << c.texte;
  }
}

// Types key by key as a user does, over what the edit has selected: every key pressed and
// released, then Enter.
void TapeTouches(TEditPm* e, const QString& texte) {
  QFocusEvent entree(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(e, &entree);
  e->selectAll();
  for (const QChar c : texte) {
    QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(e, &appui);
    QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(e, &relache);
  }
  QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(e, &appui);
  QKeyEvent cle(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(e, &cle);
}

// Values typed key by key over the edit's whole text: a signed value starting with its minus
// sign, and the micro prefix typed as "u" (the keyboards have no µ key).
TEST_F(ValeursSignauxGBF, KeysTypedOverTheSelectionGiveTheValueTyped) {
  auto f = Fenetre(true);
  Allume(*f);
  // 100 Hz: durations up to 200 µs.
  Imp().freq = 100;
  f->prepareParametresFreqImpulsions();
  struct Cas {
    TEditPm* edit;
    const char* texte;
    std::function<double()> valeur;
    double attendue;
  };
  const std::vector<Cas> cas = {
      {f->EditCC, "-1.5", [&] { return static_cast<double>(Per().CC); }, -1.5},
      {f->EditUContinue, "-1.5", [&] { return static_cast<double>(unite.uContinue[1]); }, -1.5},
      {f->EditNiveauImpulsions, "-1.5", [&] { return static_cast<double>(Imp().Niveau); }, -1.5},
      {f->EditDureeImpulsions, "100u", [&] { return static_cast<double>(Imp().Duree); }, 100e-6},
      {f->EditAmpl, "500m", [&] { return static_cast<double>(Per().Ampl); }, 0.5},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    TapeTouches(c.edit, QString::fromUtf8(c.texte));
    EXPECT_NEAR(c.valeur(), c.attendue, std::abs(c.attendue) * 1e-6) << c.edit->text().toStdString();
  }
}

// A pulse duration longer than its limit (5 % of the period, at most 200 µs) is held there, and
// the caption beside the value says it is the maximum; a shorter one takes the caption back.
TEST_F(ValeursSignauxGBF, ADurationHeldAtItsLimitIsMarkedBesideTheValue) {
  auto f = Fenetre(true);
  Allume(*f);
  Imp().freq = 1000;  // 50 µs at most
  f->prepareParametresFreqImpulsions();
  const QString legende = TextesUI[777];
  struct Cas {
    const char* texte;
    double duree;
    bool auMaximum;
  };
  for (const Cas& c : {Cas{"100u", 50e-6, true}, Cas{"20u", 20e-6, false}, Cas{"50u", 50e-6, true},
                       Cas{"1m", 50e-6, true}, Cas{"5u", 5e-6, false}}) {
    SCOPED_TRACE(c.texte);
    TapeTouches(f->EditDureeImpulsions, QString::fromUtf8(c.texte));
    EXPECT_NEAR(static_cast<double>(Imp().Duree), c.duree, 1e-10);
    EXPECT_EQ(f->LDureeImp->text(), c.auMaximum ? legende + QStringLiteral(" (max.)") : legende);
    EXPECT_GE(f->LDureeImp->width(), f->LDureeImp->sizeHint().width());
  }
  // A higher frequency shortens the limit below the duration: marked too.
  Imp().freq = 100;
  f->prepareParametresFreqImpulsions();
  TapeTouches(f->EditDureeImpulsions, QStringLiteral("150u"));
  EXPECT_EQ(f->LDureeImp->text(), legende);
  Imp().freq = 2000;
  f->prepareParametresFreqImpulsions();
  EXPECT_NEAR(static_cast<double>(Imp().Duree), 25e-6, 1e-10);
  EXPECT_EQ(f->LDureeImp->text(), legende + QStringLiteral(" (max.)"));
}

TEST_F(ValeursSignauxGBF, ATypedZeroFrequencyIsLimitedBeforeAnythingDividesByIt) {
  auto f = Fenetre(true);
  const std::vector<std::pair<TEditPm*, std::function<std::pair<double, double>()>>> cas = {
      {f->EditFreq, [&] { return std::make_pair(static_cast<double>(Per().freq), static_cast<double>(Per().per)); }},
      {f->EditFreqPor, [&] { return std::make_pair(static_cast<double>(Por().freq), static_cast<double>(Por().per)); }},
      {f->EditFreqImpulsions,
       [&] { return std::make_pair(static_cast<double>(Imp().freq), static_cast<double>(Imp().per)); }},
      {f->EditFreqSalve, [&] { return std::make_pair(Salve().freq, Salve().perPor); }},
  };
  for (const auto& [edit, lu] : cas) {
    Tape(edit, QStringLiteral("0"));
    const auto [freq, per] = lu();
    EXPECT_NEAR(freq, 0.1, 1e-6) << edit->objectName().toStdString();
    EXPECT_TRUE(std::isfinite(per) && per > 0) << edit->objectName().toStdString();
  }
  for (TTrackBarWidget* tb : {f->TBFreqGros, f->TBFreqFin, f->TBFreqPorGros, f->TBFreqPorFin,
                              f->TBFreqImpulsionsGros, f->TBFreqImpulsionsFin, f->TBDureeImpulsions,
                              f->TBFreqSalveGros, f->TBFreqSalveFin}) {
    EXPECT_GE(tb->value(), tb->minimum());
    EXPECT_LE(tb->value(), tb->maximum());
  }
  EXPECT_TRUE(std::isfinite(static_cast<double>(Imp().Duree)));
}

// A number beyond every range, "1e999" (which the reader takes: the extended range holds it), is
// taken as any other value beyond the range, as the scope's boxes take it: the value's range
// clamps it where "1E30" goes; it is not refused.
TEST_F(ValeursSignauxGBF, ANumberBeyondEveryRangeIsClampedByTheValuesRange) {
  auto f = Fenetre(true);
  struct Cas {
    TEditPm* edit;
    const char* signe;
    const char* ailleurs;  // a value inside the range
    std::function<double()> valeur;
  };
  const std::vector<Cas> cas = {
      {f->EditFreq, "", "100", [&] { return static_cast<double>(Per().freq); }},
      {f->EditAmpl, "", "1", [&] { return static_cast<double>(Per().Ampl); }},
      {f->EditCC, "-", "1", [&] { return static_cast<double>(Per().CC); }},
      {f->EditRappCycl, "", "50", [&] { return static_cast<double>(Per().RC); }},
      {f->EditUContinue, "", "1", [&] { return static_cast<double>(unite.uContinue[1]); }},
      {f->EditNiveauImpulsions, "-", "1", [&] { return static_cast<double>(Imp().Niveau); }},
      {f->EditDureeImpulsions, "", "1µ", [&] { return static_cast<double>(Imp().Duree); }},
      {f->EditFreqPor, "", "100", [&] { return static_cast<double>(Por().freq); }},
  };
  for (const Cas& c : cas) {
    const QString nom = c.edit->objectName();
    Tape(c.edit, QString::fromLatin1(c.signe) + QStringLiteral("1E30"));
    const double borne = c.valeur();
    const QString texte = c.edit->text();
    Tape(c.edit, QString::fromUtf8(c.ailleurs));
    ASSERT_NE(c.valeur(), borne) << nom.toStdString();
    hote.appels.clear();
    Tape(c.edit, QString::fromLatin1(c.signe) + QStringLiteral("1e999"));
    EXPECT_EQ(c.valeur(), borne) << nom.toStdString();
    EXPECT_EQ(c.edit->text(), texte) << nom.toStdString();
    EXPECT_EQ(hote.appels, std::vector<std::string>{"changeUGBF 1"}) << nom.toStdString();
  }
}

TEST_F(ValeursSignauxGBF, AMinusSignStaysOnlyWhereTheValueIsSigned) {
  auto f = Fenetre(true);
  for (TEditPm* e : {f->EditAmpl, f->EditFreq, f->EditRappCycl, f->EditAmplPor, f->EditDureeImpulsions}) {
    e->setText(QStringLiteral("-2"));
    EXPECT_FALSE(e->text().startsWith(QLatin1Char('-'))) << e->objectName().toStdString();
  }
  for (TEditPm* e : {f->EditCC, f->EditUContinue, f->EditNiveauImpulsions}) {
    e->setText(QStringLiteral("-2"));
    EXPECT_TRUE(e->text().startsWith(QLatin1Char('-'))) << e->objectName().toStdString();
  }
  // The phase names stand as they are; another text is cleaned.
  f->EditPhase->setText(QStringLiteral("3p/2"));
  EXPECT_EQ(f->EditPhase->text(), QStringLiteral("3p/2"));
  f->EditPhase->setText(QStringLiteral("0,x5"));
  EXPECT_NE(f->EditPhase->text(), QStringLiteral("0,x5"));
}

TEST_F(ValeursSignauxGBF, RefusedEscapedOrUnconfirmedTextsPutThePreviousTextBack) {
  auto f = Fenetre(true);
  f->prepareParametresFreq();
  f->prepareParametresPhi();
  const long double freq = Per().freq, phi = Per().phi;
  struct Cas {
    TEditPm* edit;
    const char* texte;
    int touche;  // 0: the edit is left without a key
  };
  for (const Cas& c : {Cas{f->EditFreq, "", Qt::Key_Return}, Cas{f->EditFreq, "E5", Qt::Key_Return},
                       Cas{f->EditCC, "-", Qt::Key_Return},
                       Cas{f->EditPhase, "p/2", Qt::Key_Return}, Cas{f->EditFreq, "2k", Qt::Key_Escape},
                       Cas{f->EditPhase, "0.3", Qt::Key_Escape}, Cas{f->EditFreq, "3k", 0}}) {
    const QString avant = c.edit->text();
    hote.appels.clear();
    if (c.touche != 0) {
      Tape(c.edit, QString::fromUtf8(c.texte), c.touche);
    } else {
      QFocusEvent entree(QEvent::FocusIn, Qt::MouseFocusReason);
      QCoreApplication::sendEvent(c.edit, &entree);
      c.edit->setText(QString::fromUtf8(c.texte));
      QFocusEvent sortie(QEvent::FocusOut, Qt::MouseFocusReason);
      QCoreApplication::sendEvent(c.edit, &sortie);
    }
    EXPECT_EQ(c.edit->text(), avant) << c.texte;
    EXPECT_EQ(static_cast<double>(Per().freq), static_cast<double>(freq)) << c.texte;
    EXPECT_EQ(static_cast<double>(Per().phi), static_cast<double>(phi)) << c.texte;
    EXPECT_TRUE(hote.appels.empty()) << c.texte;
  }
}

TEST_F(ValeursSignauxGBF, TheOptionDecidesWhichEditsTakeTypingAndNoneHasAContextMenu) {
  const std::vector<TEditPm* TFicheGBF_QL7::*> valeurs = {
      &TFicheGBF_QL7::EditUContinue,     &TFicheGBF_QL7::EditFreq,        &TFicheGBF_QL7::EditAmpl,
      &TFicheGBF_QL7::EditCC,            &TFicheGBF_QL7::EditRappCycl,    &TFicheGBF_QL7::EditPhase,
      &TFicheGBF_QL7::EditFreqPor,       &TFicheGBF_QL7::EditAmplPor,     &TFicheGBF_QL7::EditExcMFX,
      &TFicheGBF_QL7::EditFreqSalve,     &TFicheGBF_QL7::EditAmplSalve,   &TFicheGBF_QL7::EditPerSalveX,
      &TFicheGBF_QL7::EditFreqImpulsions, &TFicheGBF_QL7::EditDureeImpulsions,
      &TFicheGBF_QL7::EditNiveauImpulsions};
  for (bool option : {false, true}) {
    auto f = Fenetre(option);
    for (auto champ : valeurs) {
      EXPECT_EQ(((*f).*champ)->isReadOnly(), !option) << ((*f).*champ)->objectName().toStdString();
      EXPECT_EQ(((*f).*champ)->contextMenuPolicy(), Qt::NoContextMenu);
    }
    EXPECT_TRUE(f->EditNbHarmo->isReadOnly());
    // The scope's options switch it later.
    f->activationEdits(!option);
    for (auto champ : valeurs) EXPECT_EQ(((*f).*champ)->isReadOnly(), option);
    EXPECT_TRUE(f->EditNbHarmo->isReadOnly());
  }
  // Read-only: Enter reads nothing.
  auto f = Fenetre(false);
  const long double freq = Per().freq;
  Tape(f->EditFreq, QStringLiteral("3k"));
  EXPECT_EQ(static_cast<double>(Per().freq), static_cast<double>(freq));
  EXPECT_TRUE(hote.appels.empty());
}

// ---- Upright bars ---------------------------------------------------------------------------

// A left click at a point of a bar, pressed and released as the user's.
void CliqueBarre(TTrackBarWidget* tb, QPoint p) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPointF(p), tb->mapToGlobal(QPointF(p)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tb, &e);
  }
}

// Clicks near one end of an upright bar until its thumb no longer moves.
void ClicsAuBout(TTrackBarWidget* tb, bool haut) {
  const QPoint p(tb->width() / 2, haut ? 3 : tb->height() - 4);
  for (int clic = 0; clic < 400; ++clic) {
    const int avant = tb->value();
    CliqueBarre(tb, p);
    if (tb->value() == avant) return;
  }
}

// Every upright bar of the window, clicked at its top end, gives a higher value than at its
// bottom end: the full scale, +10 V, 2π, the longest pulse and the highest frequency are at the
// top, as the labels beside the bars say.
TEST_F(ValeursSignauxGBF, EveryUprightBarRisesTowardsItsTop) {
  auto f = Fenetre();
  Allume(*f);
  f->show();
  // The duty cycle's bar works for squares and triangles.
  f->SBSignalCreneaux->Click();
  struct Cas {
    TTrackBarWidget* barre;
    std::function<double()> valeur;
  };
  const std::vector<Cas> cas = {
      {f->TBFreqGros, [&] { return static_cast<double>(Per().freq); }},
      {f->TBFreqFin, [&] { return static_cast<double>(Per().freq); }},
      {f->TBAmplX, [&] { return static_cast<double>(Per().Ampl); }},
      {f->TBCCX, [&] { return static_cast<double>(Per().CC); }},
      {f->TBRappCycl, [&] { return static_cast<double>(Per().RC); }},
      {f->TBPhase, [&] { return static_cast<double>(Per().phi); }},
      {f->TBUContinue, [&] { return static_cast<double>(unite.uContinue[1]); }},
      {f->TBFreqSalveGros, [&] { return Salve().freq; }},
      {f->TBFreqSalveFin, [&] { return Salve().freq; }},
      {f->TBAmplSalve, [&] { return Salve().Ampl; }},
      {f->TBFreqPorGros, [&] { return static_cast<double>(Por().freq); }},
      {f->TBFreqPorFin, [&] { return static_cast<double>(Por().freq); }},
      {f->TBAmplPor, [&] { return static_cast<double>(Por().Ampl); }},
      {f->TBFreqImpulsionsGros, [&] { return static_cast<double>(Imp().freq); }},
      {f->TBFreqImpulsionsFin, [&] { return static_cast<double>(Imp().freq); }},
      {f->TBDureeImpulsions, [&] { return static_cast<double>(Imp().Duree); }},
      {f->TBNiveauImpulsionsX, [&] { return static_cast<double>(Imp().Niveau); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.barre->objectName().toStdString());
    ASSERT_EQ(c.barre->orientation(), Qt::Vertical);
    ASSERT_GT(c.barre->height(), 20);
    ClicsAuBout(c.barre, false);
    const double bas = c.valeur();
    ClicsAuBout(c.barre, true);
    const double haut = c.valeur();
    EXPECT_GT(haut, bas);
    // The thumb's Min is drawn at the top.
    EXPECT_TRUE(c.barre->invertedAppearance());
  }
}

// The numeric keypad's "." typed key by key is the decimal separator in either locale: a French
// user's "2.5k" is 2.5 kHz, not 25 kHz.
TEST_F(ValeursSignauxGBF, ADotTypedIsTheDecimalSeparatorInEitherLocale) {
  unite.taRAMEmiMaxSA[1] = 131072;
  unite.coCalculSalve = 40;
  struct Cas {
    TEditPm* TFicheGBF_QL7::*edit;
    const char* texte;
    std::function<double()> valeur;
    double attendue;
  };
  const std::vector<Cas> cas = {
      {&TFicheGBF_QL7::EditFreq, "2.5k", [&] { return static_cast<double>(Per().freq); }, 2500},
      {&TFicheGBF_QL7::EditAmpl, "1.5", [&] { return static_cast<double>(Per().Ampl); }, 1.5},
      {&TFicheGBF_QL7::EditCC, "-0.5", [&] { return static_cast<double>(Per().CC); }, -0.5},
      {&TFicheGBF_QL7::EditUContinue, "2.25", [&] { return static_cast<double>(unite.uContinue[1]); }, 2.25},
      {&TFicheGBF_QL7::EditFreqImpulsions, "2.5k", [&] { return static_cast<double>(Imp().freq); }, 2500},
      {&TFicheGBF_QL7::EditNiveauImpulsions, "2.5", [&] { return static_cast<double>(Imp().Niveau); }, 2.5},
      {&TFicheGBF_QL7::EditFreqPor, "12.5k", [&] { return static_cast<double>(Por().freq); }, 12500},
      {&TFicheGBF_QL7::EditPerSalveX, "2.5m", [&] { return Salve().periode; }, 2.5e-3},
  };
  for (const QChar separateur : {QLatin1Char('.'), QLatin1Char(',')}) {
    SeparateurDecimal = separateur;
    auto f = Fenetre(true);
    Allume(*f);
    for (const Cas& c : cas) {
      TEditPm* e = (*f).*(c.edit);
      SCOPED_TRACE(e->objectName().toStdString() + " with \"" + std::string(1, separateur.toLatin1()) + "\"");
      TapeTouches(e, QString::fromUtf8(c.texte));
      EXPECT_NEAR(c.valeur(), c.attendue, std::abs(c.attendue) * 1e-6) << e->text().toStdString();
    }
  }
}

// The forms a teacher types, key by key, in French and in English: either language's separator
// is the decimal one ("1,5" in English is 1.5 V, not 15 V held at 10 V), the ".10" of a power
// of ten after the decimals is read as the program writes it ("2,5.10-1" is 0.25 V, not
// 2.51 V), and a sixth digit of a frequency is kept, not dropped to give a tenth of it.
TEST_F(ValeursSignauxGBF, TheTypedFormsReadTheSameInEitherLanguage) {
  struct Cas {
    TEditPm* TFicheGBF_QL7::*edit;
    const char* texte;
    std::function<double()> valeur;
    std::function<double()> attendue;
  };
  const auto fixe = [](double v) { return [v] { return v; }; };
  const std::vector<Cas> cas = {
      {&TFicheGBF_QL7::EditFreq, "2.5k", [&] { return static_cast<double>(Per().freq); }, fixe(2500)},
      {&TFicheGBF_QL7::EditFreq, "2,5k", [&] { return static_cast<double>(Per().freq); }, fixe(2500)},
      {&TFicheGBF_QL7::EditAmpl, "2,5.10-1", [&] { return static_cast<double>(Per().Ampl); }, fixe(0.25)},
      {&TFicheGBF_QL7::EditAmpl, "2.5.10-1", [&] { return static_cast<double>(Per().Ampl); }, fixe(0.25)},
      {&TFicheGBF_QL7::EditAmpl, "2.5E-1", [&] { return static_cast<double>(Per().Ampl); }, fixe(0.25)},
      {&TFicheGBF_QL7::EditCC, "-1.5", [&] { return static_cast<double>(Per().CC); }, fixe(-1.5)},
      {&TFicheGBF_QL7::EditAmpl, "1,5", [&] { return static_cast<double>(Per().Ampl); }, fixe(1.5)},
      {&TFicheGBF_QL7::EditAmpl, "1.5", [&] { return static_cast<double>(Per().Ampl); }, fixe(1.5)},
      // 123456 Hz, or the highest frequency the output gives when that is lower.
      {&TFicheGBF_QL7::EditFreq, "123456", [&] { return static_cast<double>(Per().freq); },
       [&] { return std::min(123456.0, static_cast<double>(unite.FreqMaxGBF)); }},
  };
  for (const QChar separateur : {QLatin1Char(','), QLatin1Char('.')}) {
    SeparateurDecimal = separateur;
    auto f = Fenetre(true);
    Allume(*f);
    for (const Cas& c : cas) {
      TEditPm* e = (*f).*(c.edit);
      SCOPED_TRACE(std::string(c.texte) + " with \"" + std::string(1, separateur.toLatin1()) + "\"");
      TapeTouches(e, QString::fromUtf8(c.texte));
      const double attendue = c.attendue();
      EXPECT_NEAR(c.valeur(), attendue, std::abs(attendue) * 1e-6) << e->text().toStdString();
    }
  }
}

// The room a line edit gives its text: its contents inside the frame, less the edit's own
// margins on both sides.
int PlaceDuTexte(const QLineEdit& e) {
  QStyleOptionFrame opt;
  opt.initFrom(&e);
  opt.rect = e.rect();
  opt.lineWidth = e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e);
  const QRect r = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e).marginsRemoved(e.textMargins());
  return r.width() - 2 * 2;
}

// The longest values the pulse and carrier boxes show fit them whole (nothing cut on the left),
// in either locale.
TEST_F(ValeursSignauxGBF, TheLongestValuesFitTheirBoxesWhole) {
  struct Cas {
    TEditPm* TFicheGBF_QL7::*edit;
    std::function<void(TFicheGBF_QL7&)> regle;
  };
  const std::vector<Cas> cas = {
      {&TFicheGBF_QL7::EditFreqImpulsions, [&](TFicheGBF_QL7& f) { Imp().freq = 100; f.prepareParametresFreqImpulsions(); }},
      {&TFicheGBF_QL7::EditFreqImpulsions, [&](TFicheGBF_QL7& f) { Imp().freq = 2500; f.prepareParametresFreqImpulsions(); }},
      {&TFicheGBF_QL7::EditFreqImpulsions, [&](TFicheGBF_QL7& f) { Imp().freq = 19990; f.prepareParametresFreqImpulsions(); }},
      {&TFicheGBF_QL7::EditDureeImpulsions, [&](TFicheGBF_QL7& f) { Imp().freq = 100; Imp().Duree = 200e-6L; f.prepareParametresFreqImpulsions(); }},
      {&TFicheGBF_QL7::EditNiveauImpulsions, [&](TFicheGBF_QL7& f) { Imp().Niveau = -9.75L; f.prepareParametresNiveauImpulsions(); }},
      {&TFicheGBF_QL7::EditFreqPor, [&](TFicheGBF_QL7& f) { Por().freq = 10000; f.prepareParametresFreqPor(); }},
      {&TFicheGBF_QL7::EditFreqPor, [&](TFicheGBF_QL7& f) { Por().freq = 12340; f.prepareParametresFreqPor(); }},
      {&TFicheGBF_QL7::EditFreq, [&](TFicheGBF_QL7& f) { Per().freq = 12340; f.prepareParametresFreq(); }},
  };
  for (const QChar separateur : {QLatin1Char('.'), QLatin1Char(',')}) {
    SeparateurDecimal = separateur;
    auto f = Fenetre(true);
    Allume(*f);
    for (const Cas& c : cas) {
      c.regle(*f);
      const TEditPm* e = (*f).*(c.edit);
      SCOPED_TRACE(e->objectName().toStdString() + " \"" + e->text().toStdString() + "\"");
      ASSERT_FALSE(e->text().isEmpty());
      EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), PlaceDuTexte(*e));
    }
  }
}

}  // namespace valeurs_signaux
