// What a generator window does with its output: the settings history and the applying of a
// record or a text, the emission modes and their panels, switching on and off in every state
// of the acquisition, the copy of the modulating signal onto the other output, the shared
// click handler, and the rules of the periodic panel.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <cmath>
#include <functional>
#include <string>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "shell/options_file.h"
#include "platform/canvas/font_mapping.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/exit_code_journal.h"
#include "tests/support/generator_host_base.h"

namespace {

using generator_testing::LienDeTest;
using generator_testing::UniteGBF;

// How the host below writes an exit code the window asks for, with its output and mode.
std::string Sortie(TCodeSortie code, int n, int mode) {
  return "sortie " + testing_support::JournalCode(code) + " " + std::to_string(n) + " " +
         std::to_string(mode);
}

// A scope that records what the window asks of it, in a state the test sets.
class HoteTemoin : public testing_support::HoteGBFVide {
 public:
  // The defaults describe an idle scope: no acquisition, no re-send under way, no configuration.
  // Tests change these fields directly, and the window sees the change at its next query.
  bool aec_ = false, permanent_ = false, majEnCours_ = false, configuration_ = false;
  int balayage_ = 0, modeGeneral_ = 0;
  // Requests in the order received. Tests compare the whole list when order and absence matter,
  // and use A() when the presence of one request is enough.
  std::vector<std::string> appels;

  bool aec() const override { return aec_; }
  bool ModePermanent() const override { return permanent_; }
  int modeBalayage() const override { return balayage_; }
  int modeGeneral() const override { return modeGeneral_; }
  bool MAJEmissionEnCours() const override { return majEnCours_; }
  bool configurationEnCours() const override { return configuration_; }
  void demandeSortie(TCodeSortie code, int n, int mode) override {
    appels.push_back(Sortie(code, n, mode));
  }
  void demandeFinDeTrame(bool miseEnRoute, int n) override {
    appels.push_back(std::string(miseEnRoute ? "EFDT marche " : "EFDT arret ") + std::to_string(n));
  }
  void inverseTrame() override { appels.push_back("trame"); }
  void changeUGBF(int n) override { appels.push_back("changeUGBF " + std::to_string(n)); }
  void changeModeGBF(int n, int m) override {
    appels.push_back("changeModeGBF " + std::to_string(n) + " " + std::to_string(m));
  }
  void MAJEmission(int c) override { appels.push_back("MAJEmission " + std::to_string(c)); }
  void setBalayageX() override { appels.push_back("setBalayageX"); }
  void PrepareSBEnvoiSpectreGBF() override { appels.push_back("envoiSpectre"); }
  void dessinEffacementEcran() override { appels.push_back("efface"); }
  void activeSynchro() override { appels.push_back("synchro"); }
  void montreBoutonGBF(int n) override { appels.push_back("bouton " + std::to_string(n)); }
  bool A(const std::string& a) const { return std::find(appels.begin(), appels.end(), a) != appels.end(); }
};

class EmissionGBF : public generator_testing::FenetreGBFTest {
 protected:
  std::unique_ptr<TFicheGBF_QL7> CreeAvecHote(int numero) {
    TLienFenetreGBF l = LienDeTest(store.get());
    l.hote = &hote;
    auto f = Cree(numero, std::move(l));
    return f;
  }
  // Both windows of the unit, each knowing the other.
  void CreeLesDeux() {
    // Both windows must exist before either pointer is set. Each holds the other's bare address,
    // without ownership, which stays with f1 and f2.
    f1 = CreeAvecHote(1);
    f2 = CreeAvecHote(2);
    f1->autreFiche = f2.get();
    f2->autreFiche = f1.get();
  }
  // Switches window f on (no acquisition) and empties the record.
  void Allume(TFicheGBF_QL7& f) {
    // The button state is set first and the handler called on it afterwards. Switching on makes
    // requests of its own (those of kImmediat when the scope is idle), so the record is emptied to
    // leave the test with what it causes itself.
    f.SBtMarcheArret->setDown(true);
    f.SBtMarcheArretClick(f.SBtMarcheArret);
    hote.appels.clear();
  }
  TuPer& Per(int n = 1) { return *unite.uPer[n]; }
  // The windows reach this object through a plain pointer. It is declared before f1 and f2, so it
  // is destroyed after them and their pointer stays valid.
  HoteTemoin hote;
  std::unique_ptr<TFicheGBF_QL7> f1, f2;
};

// ---- History ---------------------------------------------------------------------------------

// Pushes k states whose frequencies are 1, 2, ... k: entry 0 is the newest.
void Pousse(TFicheGBF_QL7& f, TuPer& p, int k, int premier = 1) {
  // Each push leaves the index at 0, so the next one moves the list down instead of replacing an
  // entry. With premier 1000 and k 3, the list reads 1002, 1001, 1000 from entry 0.
  for (int i = 0; i < k; ++i) {
    p.freq = premier + i;
    f.MemoriserReglagesGBF();
  }
}

std::vector<float> Frequences(const TFicheGBF_QL7& f) {
  std::vector<float> v;
  for (int i = 0; i < f.nbReglagesMemorisesGBF; ++i) v.push_back(f.reglagesGBF[static_cast<std::size_t>(i)].R_Freq);
  return v;
}

// The index tells which entry is shown: 0 is the newest, larger numbers are older, and -1 means
// nothing is stored yet.
struct CasPoussee {
  const char* nom;
  int avant;    // entries pushed first (frequencies 1 .. avant)
  int indice;   // index of the entry shown when the new one (frequency 100) is pushed
};

class PousseeHistorique : public EmissionGBF, public ::testing::WithParamInterface<CasPoussee> {};

TEST_P(PousseeHistorique, KeepsTheEntriesTheIndexLeaves) {
  const CasPoussee c = GetParam();
  auto f = CreeAvecHote(1);
  ASSERT_EQ(f->idxReglagesCourantsGBF, -1);
  Pousse(*f, Per(), c.avant);
  if (c.avant > 0) f->idxReglagesCourantsGBF = c.indice;
  const std::vector<float> avant = Frequences(*f);
  Per().freq = 100;
  f->MemoriserReglagesGBF();
  // The rule: at -1 a first entry; at 0 everything moves down (the oldest out when full); at 1
  // entry 0 is replaced; at i >= 2 the entries newer than i go.
  std::vector<float> attendu{100};
  const int N = static_cast<int>(avant.size());
  if (c.avant == 0) {
  } else if (c.indice == 0) {
    // At most 19 old entries fit behind the new one: with 20 stored, frequencies 20 down to 2 stay
    // and 1 drops out.
    for (int k = 0; k < std::min(N, 20 - 1); ++k) attendu.push_back(avant[static_cast<std::size_t>(k)]);
  } else if (c.indice == 1) {
    // From 5, 4, 3, 2, 1 with 4 shown, the result is 100, 4, 3, 2, 1: the entry shown survives and
    // the count does not grow.
    for (int k = 1; k < N; ++k) attendu.push_back(avant[static_cast<std::size_t>(k)]);
  } else {
    // From 6, 5, 4, 3, 2, 1 with index 4, the entry shown is 2, so the result is 100, 2, 1.
    for (int k = c.indice; k < N; ++k) attendu.push_back(avant[static_cast<std::size_t>(k)]);
  }
  EXPECT_EQ(Frequences(*f), attendu);
  EXPECT_EQ(f->idxReglagesCourantsGBF, 0);
  EXPECT_FALSE(f->SBReglageSuivantGBF->isEnabled());
  EXPECT_EQ(f->SBReglagePrecedentGBF->isEnabled(), attendu.size() > 1);
}

INSTANTIATE_TEST_SUITE_P(Indices, PousseeHistorique,
                         ::testing::Values(CasPoussee{"First", 0, -1}, CasPoussee{"Newest", 5, 0},
                                           CasPoussee{"FullDropsTheOldest", 20, 0},
                                           CasPoussee{"OneBackOverwrites", 5, 1},
                                           CasPoussee{"TwoBackOfTwenty", 20, 2},
                                           CasPoussee{"FourBack", 6, 4}),
                         [](const auto& i) { return std::string(i.param.nom); });

TEST_F(EmissionGBF, NavigationEnablesTheButtonsAppliesAndResendsWithoutMemorising) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  const int N0 = f->nbReglagesMemorisesGBF;
  Pousse(*f, Per(), 3, 1000);  // 1000, 1001, 1002 (newest)
  const int N = f->nbReglagesMemorisesGBF;
  ASSERT_EQ(N, N0 + 3);
  EXPECT_FALSE(f->SBReglageSuivantGBF->isEnabled());
  EXPECT_TRUE(f->SBReglagePrecedentGBF->isEnabled());
  hote.appels.clear();
  f->Changements(f->SBReglagePrecedentGBF);
  EXPECT_EQ(f->idxReglagesCourantsGBF, 1);
  EXPECT_EQ(static_cast<double>(Per().freq), 1001.0);
  EXPECT_EQ(f->nbReglagesMemorisesGBF, N);
  EXPECT_TRUE(hote.A("MAJEmission 16"));
  EXPECT_TRUE(f->SBReglageSuivantGBF->isEnabled());
  // Two clicks more than the list has entries, to show that the index stops at N - 1; the loop
  // after it does the same towards 0.
  for (int k = 0; k < N + 2; ++k) f->Changements(f->SBReglagePrecedentGBF);
  EXPECT_EQ(f->idxReglagesCourantsGBF, N - 1);
  EXPECT_FALSE(f->SBReglagePrecedentGBF->isEnabled());
  EXPECT_TRUE(f->SBReglageSuivantGBF->isEnabled());
  for (int k = 0; k < N + 2; ++k) f->Changements(f->SBReglageSuivantGBF);
  EXPECT_EQ(f->idxReglagesCourantsGBF, 0);
  EXPECT_FALSE(f->SBReglageSuivantGBF->isEnabled());
  EXPECT_EQ(f->nbReglagesMemorisesGBF, N);
}

TEST_F(EmissionGBF, WithOneEntryBothHistoryButtonsAreDisabled) {
  auto f = CreeAvecHote(1);
  f->MemoriserReglagesGBF();
  // Passing true does not force the buttons on: each still needs an entry on its side of the
  // index.
  f->ActiveBoutonsHistorique(true);
  EXPECT_FALSE(f->SBReglagePrecedentGBF->isEnabled());
  EXPECT_FALSE(f->SBReglageSuivantGBF->isEnabled());
}

TEST_F(EmissionGBF, AnEntryWithAnotherHarmonicCountBecomesTheNewest) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  Per().setNbHarmoniques(5);
  Per().freq = 700;
  f->MemoriserReglagesGBF();
  // The count control is brought into step with the wave by hand, so that going back later is a
  // real change from 12 to 5 and sets off the memorising.
  f->UDNbHarmoniques->setValue(5);
  Per().setNbHarmoniques(12);
  Per().freq = 800;
  f->MemoriserReglagesGBF();
  f->UDNbHarmoniques->setValue(12);
  const int N = f->nbReglagesMemorisesGBF;
  // Entries 0 and 1 hold 800 and 700 Hz before the click. Going back applies 700, and the count
  // change then memorises it from index 1, where entry 0 is replaced: both entries end at 700, the
  // 800 is lost and N does not change.
  f->Changements(f->SBReglagePrecedentGBF);  // the 5-harmonic entry
  EXPECT_EQ(Per().nbH, 5);
  // Memorised from index 1: entry 0 takes the applied settings, the index goes back to 0.
  EXPECT_EQ(f->idxReglagesCourantsGBF, 0);
  EXPECT_EQ(f->nbReglagesMemorisesGBF, N);
  EXPECT_EQ(f->reglagesGBF[0].R_nbH, 5);
  EXPECT_EQ(f->reglagesGBF[0].R_Freq, 700.0f);
  EXPECT_EQ(f->reglagesGBF[1].R_Freq, 700.0f);
  EXPECT_FALSE(f->SBReglageSuivantGBF->isEnabled());
}

// ---- Applying a record and a text -----------------------------------------------------------

TEST_F(EmissionGBF, ApplyingARecordSetsTheOutputAndEndsPeriodicToResume) {
  auto f = CreeAvecHote(1);
  TReglagesGBF r;
  // A complete record is read from the default text and then altered, so the fields the test does
  // not name keep their defaults. SVersTR returns 0 on success.
  ASSERT_EQ(SVersTR(TexteGBF1Defaut(4), r), 0);
  r.R_ModeEmission = 2;
  r.R_Freq = 1234.5f;
  r.R_DureeSalve = 0.002f;
  r.R_PeriodeSalve = 0.008f;
  // A value planted to be overwritten: finding 1 afterwards proves that applying the record wrote
  // it, rather than leaving an earlier 1 in place.
  unite.modeEmissionPmAvantArret[1] = 5;
  hote.appels.clear();
  f->reglageGBF(r);
  EXPECT_TRUE(f->SBtMarcheArret->Down());
  EXPECT_TRUE(unite.SAactive[1]);
  EXPECT_EQ(unite.modeEmissionPm[1], 2);
  EXPECT_EQ(unite.modeEmissionPmAvantArret[1], 1);
  EXPECT_FLOAT_EQ(static_cast<float>(Per().freq), 1234.5f);
  EXPECT_NEAR(static_cast<double>(Per().per), 1 / 1234.5, 1e-9);
  // The burst's share of the period is kept with its length.
  EXPECT_NEAR(unite.uSalve[1]->dSurp, 0.002 / 0.008, 1e-6);
  EXPECT_TRUE(f->SBSalves->Down());
  EXPECT_FALSE(f->PanelSalves->isHidden());
  EXPECT_TRUE(f->SBUPer->isEnabled());
  // Nothing sent, nothing memorised (the harmonic count did not change).
  EXPECT_FALSE(hote.A("MAJEmission 16"));
}

// A scope that, at each request, notes what the window being applied shows at that moment.
struct Instantane {
  std::string quoi;
  bool marche, saActive, formeDents, modSurBis, panneauImpulsions;
  float freqPer, freqImp, uContinue;
  int avantArret, nbHControle, nbH0;
  float freq0;
};

class HoteEnregistreur : public HoteTemoin {
 public:
  // Has to be set before the window asks for MAJEmission, because calling an empty std::function
  // throws. The other requests still go to the inherited record.
  std::function<void(const std::string&)> note;
  void MAJEmission(int c) override { note("MAJEmission " + std::to_string(c)); }
};

TEST_F(EmissionGBF, ApplyingARecordRunsItsStepsInOrder) {
  HoteEnregistreur enregistreur;
  TLienFenetreGBF l = LienDeTest(store.get());
  l.hote = &enregistreur;
  auto f = Cree(1, std::move(l));
  std::vector<Instantane> etapes;
  enregistreur.note = [&](const std::string& quoi) {
    const TReglagesGBF& e0 = f->reglagesGBF[0];
    etapes.push_back({quoi, f->SBtMarcheArret->Down(), unite.SAactive[1], f->SBSignalDents->Down(),
                      f->SBModSurGBFBis->Down(), !f->PanelImpulsions->isHidden(), static_cast<float>(Per().freq),
                      static_cast<float>(unite.uImp[1]->freq), unite.uContinue[1],
                      unite.modeEmissionPmAvantArret[1], f->UDNbHarmoniques->value(),
                      f->nbReglagesMemorisesGBF > 0 ? e0.R_nbH : -1,
                      f->nbReglagesMemorisesGBF > 0 ? e0.R_Freq : -1.0f});
  };
  // The two control signals and the host request feed one list, which makes their relative order
  // visible.
  QObject::connect(f->EditFreq, &QLineEdit::textChanged, [&] { enregistreur.note("edit frequence"); });
  QObject::connect(f->UDNbHarmoniques, &QSpinBox::valueChanged, [&] { enregistreur.note("harmoniques"); });

  TReglagesGBF r;
  ASSERT_EQ(SVersTR(TexteGBF1Defaut(4), r), 0);
  // Adding 7 to the current value guarantees a changed harmonic count; with an equal count the
  // spin box would emit no signal and that step would be missing from the list.
  const int nbHAvant = f->UDNbHarmoniques->value();
  r.R_Marche = true;
  r.R_ModeEmission = 5;
  r.R_Forme = 1;
  r.R_Freq = 1234.5f;
  r.R_nbH = nbHAvant + 7;
  r.R_A.assign(static_cast<std::size_t>(r.R_nbH), 0.25f);
  r.R_phiH.assign(static_cast<std::size_t>(r.R_nbH), 0.0f);
  r.R_FreqImp = 250.0f;
  r.R_uContinue = 1.5f;
  r.R_ModSurGBFBis = true;
  // A marker: it must still be 3 during the edit and the re-send, and become 1 once the apply is
  // over, which places that write at the end.
  unite.modeEmissionPmAvantArret[1] = 3;
  f->reglageGBF(r);

  std::vector<std::string> ordre;
  for (const Instantane& i : etapes) ordre.push_back(i.quoi);
  // The frequency edit, the harmonic count (re-sent because it changed, then memorised), and
  // the mode's panel last.
  const std::vector<std::string> attendu = {"edit frequence", "harmoniques", "MAJEmission 16"};
  ASSERT_EQ(ordre, attendu);
  // The controls are rebuilt once every object holds the record, the shape first.
  const Instantane& edit = etapes[0];
  EXPECT_TRUE(edit.marche);
  EXPECT_TRUE(edit.saActive);
  EXPECT_TRUE(edit.formeDents);
  EXPECT_TRUE(edit.modSurBis);
  EXPECT_EQ(edit.freqPer, r.R_Freq);
  EXPECT_EQ(edit.freqImp, r.R_FreqImp);
  EXPECT_EQ(edit.uContinue, r.R_uContinue);
  EXPECT_EQ(edit.avantArret, 3);
  // The re-send follows the up-down control; the settings being applied are memorised after it.
  EXPECT_EQ(etapes[2].nbHControle, r.R_nbH);
  // Entry 0 was read while the request was being made, so a count other than R_nbH shows that the
  // memorising had not happened yet.
  EXPECT_NE(etapes[2].nbH0, r.R_nbH);
  EXPECT_EQ(etapes[2].avantArret, 3);
  EXPECT_FALSE(etapes[2].panneauImpulsions);
  EXPECT_EQ(f->reglagesGBF[0].R_nbH, r.R_nbH);
  EXPECT_EQ(f->reglagesGBF[0].R_Freq, r.R_Freq);
  // Then the mode that switching on resumes, and the buttons by the on/off button.
  EXPECT_EQ(unite.modeEmissionPm[1], 5);
  EXPECT_EQ(unite.modeEmissionPmAvantArret[1], 1);
  EXPECT_TRUE(f->SBUPer->isEnabled());
  EXPECT_FALSE(f->PanelImpulsions->isHidden());
}

TEST_F(EmissionGBF, AStoredFrequencyThatIsNotPositiveIsLimitedFirst) {
  auto f = CreeAvecHote(1);
  // Zero, a negative and NaN all fail a test for greater than zero. Without the limit the period,
  // 1 / freq, would be infinite, negative or NaN; the expected floor is 0.1 Hz, less a rounding
  // margin.
  for (float freq : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    TReglagesGBF r;
    ASSERT_EQ(SVersTR(TexteGBF1Defaut(4), r), 0);
    r.R_Freq = freq;
    r.R_Forme = 2;
    f->reglageGBF(r);
    EXPECT_TRUE(std::isfinite(static_cast<double>(Per().per))) << freq;
    EXPECT_GE(static_cast<double>(Per().freq), 0.1 - 1e-9) << freq;
  }
}

TEST_F(EmissionGBF, HarmonicCountsAreBroughtIntoTwoToFifty) {
  auto f = CreeAvecHote(1);
  // 60 is cut to 50 and 1 is raised to 2, and the amplitude list must follow: for 1, the record
  // carries one amplitude and the wave ends with two.
  for (const auto& [lu, attendu] : {std::pair{60, 50}, {1, 2}, {7, 7}}) {
    TReglagesGBF r;
    ASSERT_EQ(SVersTR(TexteGBF1Defaut(4), r), 0);
    r.R_nbH = lu;
    r.R_A.assign(static_cast<std::size_t>(lu), 0.5f);
    r.R_phiH.assign(static_cast<std::size_t>(lu), 0.0f);
    QString s;
    ASSERT_EQ(TRVersS(r, s), 0);
    f->reglageGBF(s);
    EXPECT_EQ(Per().nbH, attendu) << lu;
    EXPECT_EQ(f->UDNbHarmoniques->value(), attendu) << lu;
    EXPECT_EQ(Per().A.size(), static_cast<std::size_t>(attendu));
  }
}

TEST_F(EmissionGBF, EmptyAndBarredNothingStoredSwitchOffAndKeepTheRest) {
  for (const char* texte : {"", "RNM|"}) {
    auto f = CreeAvecHote(1);
    f->reglageGBF(TexteGBF1Defaut(4));
    Per().freq = 321;
    f->MemoriserReglagesGBF();
    f->reglageGBF(QString::fromLatin1(texte));
    EXPECT_FALSE(f->SBtMarcheArret->Down()) << texte;
    EXPECT_FALSE(unite.SAactive[1]) << texte;
    EXPECT_FLOAT_EQ(static_cast<float>(Per().freq), 321.0f) << texte;
    EXPECT_FALSE(f->SBUPer->isEnabled()) << texte;
  }
}

TEST_F(EmissionGBF, NothingStoredShowsTheDCPanelWithTheOutputOff) {
  auto f = CreeAvecHote(1);
  f->reglageGBF(TexteGBF1Defaut(4));
  f->reglageGBF(QStringLiteral("RNM"));
  EXPECT_EQ(unite.modeEmissionPm[1], 0);
  EXPECT_FALSE(f->PanelUContinue->isHidden());
  EXPECT_TRUE(f->PanelPeriodiqueX->isHidden());
  EXPECT_FALSE(f->SBtMarcheArret->Down());
  EXPECT_FALSE(unite.SAactive[1]);
  EXPECT_FALSE(f->SBUContinue->isEnabled());
}

TEST_F(EmissionGBF, AStartUpTextThatSwitchesOnPressesTheBarButton) {
  auto f = CreeAvecHote(2);
  // A widget starts hidden, so it is shown first; the isHidden check then proves that applying the
  // text hid it. The window turns to the scope's button for its number instead.
  f->show();
  f->reglageGBF(TexteGBF1Defaut(4));
  EXPECT_TRUE(f->isHidden());
  EXPECT_TRUE(hote.A("bouton 2"));
  EXPECT_EQ(unite.modeEmissionPm[2], 1);
}

// ---- Modes and panels -----------------------------------------------------------------------

TEST_F(EmissionGBF, EachModeShowsItsPanelsAndTitle) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  // Both arrays are indexed by emission mode: 0 DC, 1 periodic, 2 bursts, 3 AM, 4 FM, 5 pulses. AM
  // and FM share the carrier panel. A new mode needs an entry in each array and a longer loop.
  const QWidget* panneaux[] = {f->PanelUContinue, f->PanelPeriodiqueX, f->PanelSalves,
                               f->PanelPorteuseMA, f->PanelPorteuseMA, f->PanelImpulsions};
  TSpeedButtonWidget* boutons[] = {f->SBUContinue, f->SBUPer, f->SBSalves, f->SBModAmp, f->SBModFreq, f->SBImpulsions};
  for (int m = 0; m <= 5; ++m) {
    f->setModeEmission(m, false);
    EXPECT_EQ(unite.modeEmissionPm[1], m);
    EXPECT_FALSE(panneaux[m]->isHidden()) << m;
    EXPECT_EQ(f->PanelPeriodiqueX->isHidden(), !(m == 1 || m == 3 || m == 4)) << m;
    EXPECT_EQ(f->PanelPorteuseMA->isHidden(), !(m == 3 || m == 4)) << m;
    EXPECT_EQ(f->PanelExcMF->isHidden(), m != 4) << m;
    EXPECT_TRUE(boutons[m]->Down()) << m;
    EXPECT_EQ(f->PanelTitreGBF->text(), m == 0 ? f->titreGBF2_ : f->titreGBF1) << m;
    if (m == 1) EXPECT_EQ(f->LTitreUper->text(), TextesUI[236]);
    if (m == 3 || m == 4) EXPECT_EQ(f->LTitreUper->text(), TextesUI[219]);
    // The window fits the panel shown.
    const QWidget* droit = (m == 3 || m == 4) ? f->PanelPorteuseMA : panneaux[m];
    EXPECT_EQ(f->width(), droit->x() + droit->width() + 2) << m;
  }
}

TEST_F(EmissionGBF, TheCopyButtonExistsOnTwoOutputUnitsOnly) {
  for (int sorties : {2, 1}) {
    unite.nbSA = sorties;
    auto f = CreeAvecHote(1);
    Allume(*f);
    for (int m : {3, 4}) {
      f->setModeEmission(m, false);
      EXPECT_EQ(f->SBModSurGBFBis->isHidden(), sorties == 1) << sorties << " " << m;
    }
    f->setModeEmission(1, false);
    EXPECT_TRUE(f->SBModSurGBFBis->isHidden());
  }
}

TEST_F(EmissionGBF, ModeButtonsDoNothingWhileTheOutputsAreResent) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  // The same click is made twice: ignored while the scope re-sends, without a mode change or a
  // request, then accepted once the flag falls. The window therefore has to query the flag at each
  // click.
  hote.majEnCours_ = true;
  f->SBSalves->Click();
  EXPECT_EQ(unite.modeEmissionPm[1], 1);
  EXPECT_TRUE(hote.appels.empty());
  hote.majEnCours_ = false;
  f->SBSalves->Click();
  EXPECT_EQ(unite.modeEmissionPm[1], 2);
  EXPECT_TRUE(hote.A("changeModeGBF 1 2"));
}

TEST_F(EmissionGBF, OffThenOnResumesTheModeBefore) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  f->SBSalves->Click();
  f->SBtMarcheArret->Click();  // off
  // -1 marks an output that is off. The burst mode is not lost: it is kept apart in
  // modeEmissionPmAvantArret, from which switching on resumes.
  EXPECT_EQ(unite.modeEmissionPm[1], -1);
  EXPECT_FALSE(unite.SAactive[1]);
  EXPECT_FALSE(f->SBSalves->isEnabled());
  f->SBtMarcheArret->Click();  // on
  EXPECT_EQ(unite.modeEmissionPm[1], 2);
  EXPECT_TRUE(unite.SAactive[1]);
  EXPECT_TRUE(f->SBSalves->isEnabled());
}

// On and off by the state of the acquisition.
struct CasMarche {
  const char* nom;
  bool aec, permanent, attente;
  int modeGeneral, balayage;
  std::vector<std::string> marche, arret;  // what the scope is asked, in order
};

class MarcheArret : public EmissionGBF, public ::testing::WithParamInterface<CasMarche> {};

TEST_P(MarcheArret, RequestsFollowTheAcquisition) {
  const CasMarche& c = GetParam();
  auto f = CreeAvecHote(1);
  hote.aec_ = c.aec;
  hote.permanent_ = c.permanent;
  hote.modeGeneral_ = c.modeGeneral;
  hote.balayage_ = c.balayage;
  unite.attenteDeclenchement = c.attente;
  f->SBtMarcheArret->Click();
  EXPECT_TRUE(unite.SAactive[1]);
  EXPECT_TRUE(unite.emissionUtilisateur[1]);
  std::vector<std::string> marche = hote.appels;
  // Memorising does not reach the scope; the list holds the requests only.
  EXPECT_EQ(marche, c.marche);
  hote.appels.clear();
  f->SBtMarcheArret->Click();
  EXPECT_FALSE(unite.SAactive[1]);
  EXPECT_EQ(hote.appels, c.arret);
}

// With no acquisition under way nothing has to wait for a loop, and the same five requests, in
// this order, serve both on and off.
const std::vector<std::string> kImmediat = {"setBalayageX", "MAJEmission 17", "envoiSpectre",
                                            "efface", "synchro"};

// Waiting for the trigger wins over the sweep and adds a frame request before the exit code.
// Otherwise mode 0 uses an exit code when the sweep is slow and an end-of-frame request when it is
// fast, as mode 1 does in its fast case. Mode 2 uses an exit code at either sweep, and modes 3 and
// 4 ask for nothing beyond the synchro.
INSTANTIATE_TEST_SUITE_P(
    Etats, MarcheArret,
    ::testing::Values(
        CasMarche{"Idle", false, false, false, 0, 0, kImmediat, kImmediat},
        CasMarche{"WaitingForTheTrigger", true, true, true, 0, 1,
                  {"trame", Sortie(TCodeSortie::MiseEnRouteGBF, 1, 0), "synchro"},
                  {"trame", Sortie(TCodeSortie::ArretGBF, 1, 0), "synchro"}},
        CasMarche{"SlowSweep", true, true, false, 0, 0,
                  {Sortie(TCodeSortie::MiseEnRouteGBF, 1, 0), "synchro"},
                  {Sortie(TCodeSortie::ArretGBF, 1, 0), "synchro"}},
        CasMarche{"FastSweep", true, true, false, 0, 1, {"EFDT marche 1", "synchro"},
                  {"EFDT arret 1", "synchro"}},
        CasMarche{"FastXY", true, true, false, 1, 1, {"EFDT marche 1", "synchro"},
                  {"EFDT arret 1", "synchro"}},
        CasMarche{"SpectrumSlow", true, true, false, 2, 0,
                  {Sortie(TCodeSortie::MiseEnRouteGBF, 1, 0), "synchro"},
                  {Sortie(TCodeSortie::ArretGBF, 1, 0), "synchro"}},
        // The stop leaves the loop as the start does: the output must not run on unseen.
        CasMarche{"SpectrumFast", true, true, false, 2, 1,
                  {Sortie(TCodeSortie::MiseEnRouteGBF, 1, 0), "synchro"},
                  {Sortie(TCodeSortie::ArretGBF, 1, 0), "synchro"}},
        CasMarche{"Bode", true, true, false, 3, 0, {"synchro"}, {"synchro"}},
        CasMarche{"Impedance", true, true, false, 4, 1, {"synchro"}, {"synchro"}},
        // An acquisition under way that is neither periodic nor continuous: nothing requested.
        CasMarche{"SingleShot", true, false, false, 0, 0, {"synchro"}, {"synchro"}}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(EmissionGBF, AmDuringAContinuousAcquisitionWaitsForTheLoop) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  // Set after the window is switched on, so that step was immediate. From here a mode change is a
  // request: the click leaves mode 1 in place and passes 3 with the exit code, and setModeEmission
  // makes the change when the loop serves it.
  hote.permanent_ = true;
  hote.aec_ = true;
  f->SBModAmp->Click();
  EXPECT_EQ(unite.modeEmissionPm[1], 1);
  EXPECT_EQ(hote.appels, std::vector<std::string>{Sortie(TCodeSortie::ModeGBF, 1, 3)});
  // What the loop does when it serves the code.
  f->setModeEmission(3, true);
  EXPECT_EQ(unite.modeEmissionPm[1], 3);
}

// ---- Copy onto the other output -------------------------------------------------------------

// The copy button pressed or released and its handler run (switching an output on disables the
// other window's copy button, so the state is set as the scope's spectrum sending sets it).
void Copie(TFicheGBF_QL7& f, bool bas) {
  // The state must be set before the call: the handler receives the same argument for both
  // directions and can tell them apart by the button alone.
  f.SBModSurGBFBis->setDown(bas);
  f.Changements(f.SBModSurGBFBis);
}

TEST_F(EmissionGBF, TheCopyButtonTakesTheOtherOutputAndGivesItBackInItsMode) {
  CreeLesDeux();
  Allume(*f1);
  Allume(*f2);
  // Bursts, not the periodic mode 1 that switching on gives, so the release can be seen to restore
  // mode 2 rather than a default.
  f2->SBSalves->Click();
  f1->SBModAmp->Click();
  Copie(*f1, true);
  EXPECT_TRUE(unite.ModSurGBFBis_[1]);
  // Holds whether output 2 was on when it was taken. The release switches that output on again if
  // it was; the next test covers the false case.
  EXPECT_TRUE(f1->MarcheGBFBis);
  EXPECT_EQ(unite.modeEmissionPm[2], -1);
  EXPECT_FALSE(f2->SBtMarcheArret->Down());
  Copie(*f1, false);
  EXPECT_FALSE(unite.ModSurGBFBis_[1]);
  EXPECT_TRUE(f2->SBtMarcheArret->Down());
  EXPECT_EQ(unite.modeEmissionPm[2], 2);
}

TEST_F(EmissionGBF, TheCopyOfAnOutputThatWasOffLeavesItOff) {
  CreeLesDeux();
  Allume(*f1);
  f1->SBModAmp->Click();
  Copie(*f1, true);
  EXPECT_FALSE(f1->MarcheGBFBis);
  Copie(*f1, false);
  EXPECT_FALSE(f2->SBtMarcheArret->Down());
  EXPECT_EQ(unite.modeEmissionPm[2], -1);
}

TEST_F(EmissionGBF, LeavingAModulationWithTheCopyDownGivesTheOtherOutputBack) {
  for (TSpeedButtonWidget* TFicheGBF_QL7::*modulation : {&TFicheGBF_QL7::SBModAmp, &TFicheGBF_QL7::SBModFreq}) {
    CreeLesDeux();
    Allume(*f1);
    Allume(*f2);
    f2->SBSalves->Click();
    ((*f1).*modulation)->Click();
    Copie(*f1, true);
    ASSERT_EQ(unite.modeEmissionPm[2], -1);
    f1->SBUPer->Click();
    EXPECT_EQ(unite.modeEmissionPm[2], 2);
    EXPECT_TRUE(f2->SBtMarcheArret->Down());
    // The button stays down although the other output is back, so its state alone does not tell
    // whether that output is taken.
    EXPECT_TRUE(f1->SBModSurGBFBis->Down());
  }
}

TEST_F(EmissionGBF, FmWithTheCopyUpMarksTheCopyAndLeavesTheOtherWindow) {
  CreeLesDeux();
  Allume(*f1);
  Allume(*f2);
  f1->SBModFreq->Click();
  // The unit's flag is set here with the button up and output 2 still running in mode 1, so it
  // does not mean that the other output was taken. Going to AM clears it.
  EXPECT_TRUE(unite.ModSurGBFBis_[1]);
  EXPECT_EQ(unite.modeEmissionPm[2], 1);
  EXPECT_TRUE(f2->SBtMarcheArret->Down());
  f1->SBModAmp->Click();
  EXPECT_FALSE(unite.ModSurGBFBis_[1]);
}

// ---- The shared click handler ---------------------------------------------------------------

TEST_F(EmissionGBF, EveryTagCodeReachesItsActionAndApplies) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  struct Cas {
    TSpeedButtonWidget* bouton;
    std::function<int()> lu;  // what the action sets
    int attendu;
  };
  TCentrale& u = unite;
  // The sine comes after two other shapes, so its expected 0 is a change and not the starting
  // value.
  std::vector<Cas> cas = {
      {f->SBSignalDents, [&] { return Per().forme; }, 1},
      {f->SBSIGNALCompose, [&] { return Per().forme; }, 3},
      {f->SBSignalSinus, [&] { return Per().forme; }, 0},
      {f->SBMultFreq[4], [&] { return Per().idxCoFreq; }, 4},
      {f->SBMultAmpl[1], [&] { return Per().idxCoAmpl; }, 1},
      {f->SBMultCC[2], [&] { return Per().IdxCoCC; }, 2},
      {f->SBphases[2], [&] { return f->TBPhase->value(); }, 10000},
      {f->SBMultFreqSalve[3], [&] { return u.uSalve[1]->idxCoFreq; }, 3},
      {f->SBMultAmplSalve[2], [&] { return u.uSalve[1]->idxCoAmpl; }, 2},
      {f->SBMultFreqPor[5], [&] { return u.uPorteuse[1]->idxCoFreq; }, 5},
      {f->SBMultAmplPor[1], [&] { return u.uPorteuse[1]->idxCoAmpl; }, 1},
      {f->SBMultUContinue[2], [&] { return u.IdxUContinue[1]; }, 2},
      {f->SBMultFreqImpulsions[2], [&] { return u.uImp[1]->idxCoFreq; }, 2},
      {f->SBMultNiveauImpulsions[1], [&] { return u.uImp[1]->idxCoAmpl; }, 1},
  };
  for (const Cas& c : cas) {
    hote.appels.clear();
    c.bouton->Click();
    EXPECT_EQ(c.lu(), c.attendu) << c.bouton->objectName().toStdString();
    // Exactly one request per click, so a handler that applies twice fails as surely as one that
    // applies nothing.
    EXPECT_EQ(hote.appels, std::vector<std::string>{"changeUGBF 1"}) << c.bouton->objectName().toStdString();
  }
  // Zero offset and 50 %.
  Per().CC = 3;
  f->SBCCZero->Click();
  EXPECT_EQ(f->TBCCX->value(), 100);
  EXPECT_EQ(static_cast<double>(Per().CC), 0.0);
  f->SBSignalDents->Click();  // the duty cycle serves the triangle and the square
  f->TBRappCycl->setValue(100);
  f->SBRC50->Click();
  EXPECT_EQ(static_cast<double>(Per().RC), 0.5);
}

TEST_F(EmissionGBF, TheClickHandlerIsDeafWhileBlockedOrConfiguring) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  // The two locks are raised one at a time, so each has to stop the clicks by itself.
  hote.configuration_ = true;
  f->SBMultFreq[1]->Click();
  f->SBSignalCreneaux->Click();
  EXPECT_NE(Per().idxCoFreq, 1);
  EXPECT_EQ(Per().forme, 0);
  hote.configuration_ = false;
  f->bloqueReglages = true;
  f->SBSignalCreneaux->Click();
  EXPECT_EQ(Per().forme, 0);
  f->bloqueReglages = false;
  EXPECT_TRUE(hote.appels.empty());
}

// ---- Periodic panel ---------------------------------------------------------------------------

TEST_F(EmissionGBF, CoarseAndFineBarsAndTheMultiplierMakeTheFrequency) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  f->SBMultFreq[3]->Click();  // ×10
  f->TBFreqGros->setValue(9);
  f->TBFreqFin->setValue(9);
  // The bars run downwards: 220 - 5·9 - 9/10 = 174.1, which the ×10 button makes 1741 Hz. The ×100
  // button below leaves the bars where they are and gives 17410 Hz.
  EXPECT_NEAR(static_cast<double>(Per().valF200), 220 - 5 * 9 - 0.9, 1e-9);
  EXPECT_NEAR(static_cast<double>(Per().freq), (220 - 45 - 0.9) * 10, 1e-6);
  f->SBMultFreq[4]->Click();  // ×100
  EXPECT_NEAR(static_cast<double>(Per().freq), (220 - 45 - 0.9) * 100, 1e-5);
  EXPECT_EQ(f->TBFreqGros->value(), 9);
  EXPECT_EQ(f->TBFreqFin->value(), 9);
  EXPECT_EQ(f->EditFreq->text(), FormateNombre(4, 4, Per().freq) + QStringLiteral("Hz"));
}

TEST_F(EmissionGBF, AFrequencyIsSplitIntoMultiplierAndBars) {
  auto f = CreeAvecHote(1);
  Per().freq = 1;
  f->prepareParametresFreq();
  EXPECT_EQ(Per().idxCoFreq, 0);
  EXPECT_NEAR(static_cast<double>(Per().valF200), 100, 1e-4);  // 1 / the single 0.01
  // 1 Hz at multiplier 0.01 needs the value 100, and 220 - 5·24 = 100 leaves nothing for the fine
  // bar.
  EXPECT_EQ(f->TBFreqGros->value(), 24);
  EXPECT_EQ(f->TBFreqFin->value(), 0);
  EXPECT_TRUE(f->SBMultFreq[0]->Down());
  // At the top of the unit: the last multiplier offered.
  Per().freq = unite.freqMaxReglee - 0.0005;
  f->prepareParametresFreq();
  EXPECT_EQ(static_cast<double>(Per().freq), static_cast<double>(unite.freqMaxReglee));
  EXPECT_EQ(Per().idxCoFreq, Per().nbMultFreq - 1);
  // Every bar position gives back the frequency it shows.
  for (int G : {4, 17, 40})
    for (int F : {-100, 0, 55, 100}) {
      // The fine bar covers ±10 while a coarse step is 5, so several pairs of positions can give
      // the same value. The check therefore rebuilds the value from the bars, within 0.05, half a
      // fine step, instead of comparing positions.
      const double v = 220 - 5.0 * G - F / 10.0;
      Per().freq = v * 10;
      f->prepareParametresFreq();
      EXPECT_NEAR(220 - 5.0 * f->TBFreqGros->value() - f->TBFreqFin->value() / 10.0,
                  static_cast<double>(Per().valF200), 0.05 + 1e-9)
          << G << " " << F;
    }
}

TEST_F(EmissionGBF, AmplitudeAndOffsetTakeTheSmallestRangeThatHoldsThem) {
  auto f = CreeAvecHote(1);
  struct Cas {
    double volts;
    int gamme, position;
  };
  // Ranges 0, 1 and 2 reach 10 V, 1 V and 0.1 V, and the bar stands at 200 - 200·V/range: 2 V
  // gives 160. The tiny excess over 1 V still fits range 1, and 12 V stops at the top of range 0.
  for (const Cas& c : {Cas{0.05, 2, 100}, Cas{1.0000005, 1, 0}, Cas{2, 0, 160}, Cas{12, 0, 0}}) {
    Per().Ampl = c.volts;
    f->prepareParametresAmpl();
    EXPECT_EQ(Per().idxCoAmpl, c.gamme) << c.volts;
    EXPECT_EQ(f->TBAmplX->value(), c.position) << c.volts;
    EXPECT_TRUE(f->SBMultAmpl[static_cast<std::size_t>(c.gamme)]->Down());
  }
  // The offset is signed, so zero sits at 100 and the position is 100 - 100·V/range: -0.5 V in the
  // 1 V range gives 150, 7 V in the 10 V range gives 30.
  for (const Cas& c : {Cas{-0.5, 1, 150}, Cas{0.05, 2, 50}, Cas{-10, 0, 200}, Cas{7, 0, 30}}) {
    Per().CC = c.volts;
    f->prepareParametresCC();
    EXPECT_EQ(Per().IdxCoCC, c.gamme) << c.volts;
    EXPECT_EQ(f->TBCCX->value(), c.position) << c.volts;
  }
}

TEST_F(EmissionGBF, AFiveVoltUnitNeverGetsMoreThanFiveVolts) {
  unite.maxUSA = 5;
  auto f = CreeAvecHote(1);
  Allume(*f);
  f->SBMultAmpl[0]->Click();
  f->TBAmplX->setValue(0);  // the top of the 10 V range
  EXPECT_EQ(static_cast<double>(Per().Ampl), 5.0);
  f->SBMultAmpl[1]->Click();
  f->SBMultAmpl[0]->Click();  // the range button recomputes from the bar
  EXPECT_EQ(static_cast<double>(Per().Ampl), 5.0);
}

TEST_F(EmissionGBF, PhasesFoldShowTheirNameAndSetTheBar) {
  auto f = CreeAvecHote(1);
  struct Cas {
    double phi;
    int position;
    const char* texte;
  };
  const double pi = M_PI;
  // The position is 20000 - 20000·φ/2π after folding: -π/2 becomes 3π/2 and gives 5000. 2π is kept
  // as it is, at position 0, and not folded to 0. The letter p is π in the Symbol font, and a
  // phase without a name of its own is written as a number followed by p.
  for (const Cas& c : {Cas{-pi / 2, 5000, "3p/2"}, Cas{pi, 10000, "p"}, Cas{0, 20000, "0"},
                       Cas{2 * pi, 0, "2p"}, Cas{pi / 3, 20000 - 3333, "p/3"},
                       Cas{0.3 * pi, 17000, nullptr}}) {
    Per().phi = c.phi;
    f->prepareParametresPhi();
    EXPECT_EQ(f->TBPhase->value(), c.position) << c.phi;
    const QString attendu = c.texte != nullptr ? QString::fromLatin1(c.texte)
                                               : FormeGenerale(0.3L, 3, 0) + QStringLiteral("p");
    EXPECT_EQ(f->EditPhase->text(), platform::SymbolToUnicode(attendu)) << c.phi;
  }
  // Huge and non-finite phases end in 0 .. 2π at once.
  for (double phi : {1e30, -1e30, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    // At 1e30, subtracting 2π changes nothing in floating point, so a loop of subtractions would
    // not end; NaN fails every ordered comparison and needs its own way into the range.
    Per().phi = phi;
    f->prepareParametresPhi();
    EXPECT_GE(static_cast<double>(Per().phi), 0.0) << phi;
    EXPECT_LE(static_cast<double>(Per().phi), 2 * pi) << phi;
  }
  // The phase buttons.
  Allume(*f);
  for (int c = 0; c < 5; ++c) {
    f->SBphases[static_cast<std::size_t>(c)]->Click();
    // For c from 0 to 4 this gives 20000, 15000, 10000, 5000 and 0, the phases 0, π/2, π, 3π/2 and
    // 2π.
    EXPECT_EQ(f->TBPhase->value(), 2520000 - 5000 * (500 + c));
    EXPECT_NEAR(static_cast<double>(Per().phi), (20000 - f->TBPhase->value()) * 2 * pi / 20000, 1e-9);
  }
}

TEST_F(EmissionGBF, ASquareKeepsAWholeNumberOfOutputSteps) {
  unite.tSkipSA = 1e-6;
  auto f = CreeAvecHote(1);
  Allume(*f);
  // With a step of 1 µs, 5000 Hz is 200 steps exactly. 7000 Hz would need 142.86 steps, so the
  // period becomes 143 and the frequency about 6993.007 Hz.
  for (const auto& [hz, pas] : {std::pair{5000.0, 200.0}, {7000.0, 143.0}}) {
    Per().forme = 0;
    Per().freq = hz;
    f->SBSignalCreneaux->Click();
    EXPECT_NEAR(static_cast<double>(Per().freq), 1 / (pas * 1e-6), 1e-6) << hz;
    EXPECT_EQ(f->EditFreq->text(), FormateNombre(4, 4, Per().freq) + QStringLiteral("Hz"));
  }
}

TEST_F(EmissionGBF, MovingABarChangesTheWaveOnlyAndTheReleaseApplies) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  f->SBMultAmpl[0]->Click();
  hote.appels.clear();
  f->TBAmplX->setValue(50);
  EXPECT_NEAR(static_cast<double>(Per().Ampl), 150 / 200.0 * 10, 1e-9);
  EXPECT_EQ(f->EditAmpl->text(), FormateNombre(3, 4, Per().Ampl) + QStringLiteral("V"));
  // Moving the bar alters the wave and its text without reaching the scope; the request comes with
  // the release, so one drag makes one request.
  EXPECT_TRUE(hote.appels.empty());
  f->TBOnMouseUp(f->TBAmplX, Qt::LeftButton);
  EXPECT_EQ(hote.appels, std::vector<std::string>{"changeUGBF 1"});
  hote.appels.clear();
  // During a continuous acquisition the same release goes out as an exit code instead of
  // changeUGBF, and with a re-send under way, further down, it asks for nothing.
  hote.permanent_ = true;
  hote.aec_ = true;
  f->TBOnMouseUp(f->TBAmplX, Qt::LeftButton);
  EXPECT_EQ(hote.appels, std::vector<std::string>{Sortie(TCodeSortie::ParametreGBF, 1, 0)});
  hote.appels.clear();
  hote.majEnCours_ = true;
  f->TBOnMouseUp(f->TBAmplX, Qt::LeftButton);
  EXPECT_TRUE(hote.appels.empty());
}

TEST_F(EmissionGBF, PageAndArrowKeysResendTheNewValueAndMemorise) {
  auto f = CreeAvecHote(1);
  Allume(*f);
  f->SBMultAmpl[0]->Click();
  f->TBAmplX->setValue(100);
  const int N = f->nbReglagesMemorisesGBF;
  hote.appels.clear();
  QKeyEvent touche(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
  QCoreApplication::sendEvent(f->TBAmplX, &touche);
  const int P = f->TBAmplX->value();
  EXPECT_NE(P, 100);
  EXPECT_NEAR(static_cast<double>(Per().Ampl), (200 - P) / 200.0 * 10, 1e-9);
  // Unlike a mouse release, which asks for changeUGBF, a key re-sends with MAJEmission 16 and
  // stores one history entry.
  EXPECT_EQ(hote.appels, std::vector<std::string>{"MAJEmission 16"});
  EXPECT_EQ(f->nbReglagesMemorisesGBF, N + 1);
  EXPECT_FLOAT_EQ(f->reglagesGBF[0].R_Ampl, static_cast<float>(Per().Ampl));
}

}  // namespace
