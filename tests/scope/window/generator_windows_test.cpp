// The scope window's side of the shell's instrument windows creates the generator windows of
// the simulated QL7: the first created since the bar reset its count is output 1, the second
// output 2; they are created disabled, take the scope screen's colours for their icons, and
// write their values when they are freed. The loop serves the windows' parameter and mode
// requests on the window of their output, and an output switched on or off asks the real scope
// what its acquisition state needs.
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "foundation/numbers.h"
#include "generator/generator_window.h"
#include "platform/canvas/font_mapping.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_generator_link.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/program_state.h"
#include "tests/scope/window/recording_ql7.h"
#include "tests/scope/window/instrument_windows_fixture.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace {

using testing_support::FenetreOscilloTest;

class FenetresGBF : public testing_support::FenetresInstrumentTest<> {
 protected:
  // A mark over the whole screen picture, which a redraw of the screen covers.
  static void MarqueEcran(TFicheOscillo_QL7_001& f) { f.iEcran->Picture.fill(kMarque); }
  static bool EcranRedessine(const TFicheOscillo_QL7_001& f) {
    const QImage& i = f.iEcran->Picture;
    return !i.isNull() && i.pixel(i.width() / 2, i.height() / 2) != kMarque;
  }
  static constexpr QRgb kMarque = 0xFFFF00FF;
};

TEST_F(FenetresGBF, TheBarsCountNumbersTheWindowsOfAUnit) {
  CreeQL7();
  testing_support::FenetresOscilloGBF fenetres(*store);
  ASSERT_TRUE(fenetres.CreeOscilloscope(unite));
  for (int tour = 0; tour < 2; ++tour) {  // a unit change builds them again
    Programme().NombreFichesGBF = 0;  // what the bar does before it creates them
    for (int n = 1; n <= 2; ++n) {
      ASSERT_TRUE(fenetres.CreeGBF(n, unite));
      ++Programme().NombreFichesGBF;
      ASSERT_TRUE(fenetres.GBFExiste(n));
      EXPECT_EQ(fenetres.GBF(n)->numGBF, n);
      EXPECT_FALSE(fenetres.GBF(n)->isEnabled());
      EXPECT_EQ(n == 1 ? FicheGBF_QL7 : FicheGBF_QL7_2, fenetres.GBF(n));
    }
    // The icons' colours are the scope screen's, asked of the scope.
    platform::TColor ecran = 1, courbe = 1;
    ASSERT_NE(fenetres.GBF(1)->lien.hote, nullptr);
    fenetres.GBF(1)->lien.hote->couleursEcranOscillo(ecran, courbe);
    EXPECT_EQ(ecran, fenetres.Oscilloscope()->look.couleurs.clEcranO);
    EXPECT_EQ(courbe, fenetres.Oscilloscope()->clsV[0]);
    fenetres.ActiveFenetres(true);
    EXPECT_TRUE(fenetres.GBF(1)->isEnabled());
    EXPECT_TRUE(fenetres.GBF(2)->isEnabled());
    fenetres.LibereGBF(1);
    fenetres.LibereGBF(2);
    EXPECT_FALSE(fenetres.GBFExiste(1));
    EXPECT_EQ(FicheGBF_QL7, nullptr);
    EXPECT_EQ(FicheGBF_QL7_2, nullptr);
  }
  // The unit is installed: each window wrote its values under its own key.
  EXPECT_TRUE(store->keyExists(CleGBF(unite->nomCentrale, 1)));
  EXPECT_TRUE(store->keyExists(CleGBF(unite->nomCentrale, 2)));
  Programme().NombreFichesGBF = 0;
}

// What the generator windows read of the scope and hand to its loop.
TEST_F(FenetresGBF, TheLinkReadsTheLoopAndHandsItTheRequests) {
  TFicheOscillo_QL7_001& f = Cree();
  ASSERT_NE(f.acquisitionX, nullptr);
  auto& moteur = f.acquisitionX->moteur;
  TProtocoleSortie& p = moteur.protocole;
  THoteGBFOscillo hote(f);
  struct Etat { bool aec, permanent; int balayage; };
  for (const Etat e : {Etat{false, false, 0}, Etat{true, true, 1}, Etat{true, false, 0}}) {
    moteur.aec = e.aec;
    moteur.ModePermanent = e.permanent;
    moteur.modeBalayage = e.balayage;
    EXPECT_EQ(hote.aec(), e.aec);
    EXPECT_EQ(hote.ModePermanent(), e.permanent);
    EXPECT_EQ(hote.modeBalayage(), e.balayage);
  }
  moteur.aec = false;
  moteur.ModePermanent = false;
  // An exit code: the output and its mode with it, and the loop leaves.
  for (const TCodeSortie code : {TCodeSortie::MiseEnRouteGBF, TCodeSortie::ArretGBF,
                                 TCodeSortie::ParametreGBF, TCodeSortie::ModeGBF}) {
    p.EffaceCodes();
    p.sortieBoucleX = false;
    hote.demandeSortie(code, 2, 3);
    EXPECT_EQ(p.typeSortieMP, code);
    EXPECT_TRUE(p.sortieBoucleX);
    EXPECT_EQ(p.MPGBF, 2);
    EXPECT_EQ(p.MPModeGBF, 3);
  }
  // The fast sweep's flags: the frame goes on.
  for (const bool marche : {true, false}) {
    p.EffaceCodes();
    p.RAZDrapeauxEFDT();
    p.sortieBoucleX = false;
    hote.demandeFinDeTrame(marche, 1);
    EXPECT_EQ(p.Drapeau(TDrapeauEFDT::MiseEnRouteGBF), marche);
    EXPECT_EQ(p.Drapeau(TDrapeauEFDT::ArretGBF), !marche);
    EXPECT_EQ(p.typeSortieMP, TCodeSortie::Aucun);
    EXPECT_FALSE(p.sortieBoucleX);
    EXPECT_EQ(p.MPGBF, 1);
  }
  p.RAZDrapeauxEFDT();
  // A request while the unit waits for its trigger flips the frame.
  const int trame = moteur.DM1.trame;
  hote.inverseTrame();
  EXPECT_EQ(moteur.DM1.trame, 1 - trame);
  hote.inverseTrame();
  EXPECT_EQ(moteur.DM1.trame, trame);
  // The trigger follows what the unit offers.
  f.synchroActivee = !unite->synchroDisponible();
  hote.activeSynchro();
  EXPECT_EQ(f.synchroActivee, unite->synchroDisponible());
}

// ---- The scope's side of a generator change, and a measured spectrum sent to an output ---------

// The recording QL7 that can report a risk of aliasing and counts the time bases asked of it.
class QL7Repliement : public scope_window_testing::QL7Enregistreuse {
 public:
  using QL7Enregistreuse::QL7Enregistreuse;
  bool RisqueAliasing() override { return repliement; }
  void setDurees(double dureeTotale1, std::int64_t nbPts1, bool applique) override {
    ++basesDeTemps;
    QL7Enregistreuse::setDurees(dureeTotale1, nbPts1, applique);
  }
  bool repliement = false;
  int basesDeTemps = 0;
  // The re-sendings of the outputs, by context.
  std::vector<std::string> Emissions() const {
    std::vector<std::string> e;
    for (const std::string& a : journal)
      if (a.rfind("MAJEmission", 0) == 0) e.push_back(a);
    return e;
  }
};

class LienGBF : public FenetreOscilloTest {
 protected:
  // The scope window and the generator windows of a unit with nbSA outputs, enabled.
  void Prepare(int nbSA) {
    ql7 = new QL7Repliement(testing_support::CheminSimulateurQL7Fenetre(), 0);
    unite = ql7;
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
    unite->nbSA = nbSA;
    fenetres = std::make_unique<testing_support::FenetresOscilloGBF>(*store);
    ASSERT_TRUE(fenetres->CreeOscilloscope(unite));
    Programme().NombreFichesGBF = 0;
    for (int n = 1; n <= nbSA; ++n) {
      ASSERT_TRUE(fenetres->CreeGBF(n, unite));
      ++Programme().NombreFichesGBF;
    }
    fenetres->ActiveFenetres(true);
    ql7->journal.clear();
  }
  void TearDown() override {
    if (fenetres != nullptr) {
      for (int n = 1; n <= 2; ++n)
        if (fenetres->GBFExiste(n)) fenetres->LibereGBF(n);
      fenetres.reset();
    }
    Programme().NombreFichesGBF = 0;
    FenetreOscilloTest::TearDown();
  }
  TFicheOscillo_QL7_001& F() { return *fenetres->Oscilloscope(); }
  TProtocoleSortie& P() { return F().acquisitionX->moteur.protocole; }
  // A measured Fourier series of four harmonics at 1 kHz around 0.5 V: the second at 1.9 % of
  // the largest, the third at 2 %, the fourth at half with a phase just short of a whole turn.
  void Serie() {
    TDonnees& d = F().DM1;
    d.fourierDispoDo = true;
    d.FreqFond = 1000;
    d.nbF = 4;
    d.amplF = {0.5, 2.0, 0.038, 0.04, 1.0};
    d.phiF = {0.0, 1.0, 0.7, 0.9, 6.26};
    d.amplFMax = 2.0f;
    d.dureeSpecDo_ = 0.01f;
    d.nbPtsDoS = 1000;
    d.VMS.resize(1);
    d.VMS[0].min = -1.2f;
    d.VMS[0].max = 2.9f;
  }
  std::unique_ptr<testing_support::FenetresOscilloGBF> fenetres;
  QL7Repliement* ql7 = nullptr;
};

TEST_F(LienGBF, AGeneratorChangeRefreshesSendsAndMemorises) {
  Prepare(2);
  TFicheGBF_QL7* g1 = fenetres->GBF(1);
  unite->uPer[1]->freq = 2000;
  const int memorises = g1->nbReglagesMemorisesGBF;
  P().MPGBF = 1;
  F().changeUGBF();
  EXPECT_EQ(ql7->Emissions(), std::vector<std::string>{"MAJEmission(10)"});
  EXPECT_EQ(g1->nbReglagesMemorisesGBF, memorises + 1);
  EXPECT_EQ(g1->lbFreq[1]->text(), FormateNombre(4, 4, 4000.0L) + QStringLiteral("Hz"));
  // No output named: nothing sent.
  ql7->journal.clear();
  P().MPGBF = 0;
  F().changeUGBF();
  EXPECT_TRUE(ql7->Emissions().empty());
  // A mode: the window takes it and the outputs go with context 11, also without an output.
  P().MPGBF = 2;
  P().MPModeGBF = TCentrale::kEmissionSalves;
  const int memorises2 = fenetres->GBF(2)->nbReglagesMemorisesGBF;
  F().changeModeGBF();
  EXPECT_EQ(unite->modeEmissionPm[2], TCentrale::kEmissionSalves);
  EXPECT_EQ(fenetres->GBF(2)->nbReglagesMemorisesGBF, memorises2 + 1);
  P().MPGBF = 0;
  F().changeModeGBF();
  EXPECT_EQ(ql7->Emissions(), (std::vector<std::string>{"MAJEmission(11)", "MAJEmission(11)"}));
}

TEST_F(LienGBF, TheTimeBaseIsAppliedAgainOnlyOnARiskOfAliasing) {
  Prepare(2);
  for (const bool risque : {false, true}) {
    for (const bool mode : {false, true}) {
      ql7->repliement = risque;
      ql7->basesDeTemps = 0;
      P().MPGBF = 1;
      P().MPModeGBF = TCentrale::kEmissionPeriodique;
      if (mode)
        F().changeModeGBF();
      else
        F().changeUGBF();
      EXPECT_EQ(ql7->basesDeTemps > 0, risque) << risque << " " << mode;
    }
  }
}

TEST_F(LienGBF, TheSpectrumGoesToAFreeOutputOrNowhere) {
  const int arret = TCentrale::kEmissionArret, marche = TCentrale::kEmissionPeriodique;
  struct Cas {
    const char* nom;
    int nbSA, m1, m2, sortie;
  };
  const Cas cas[] = {{"singleOutputRunning", 1, marche, arret, 1},
                     {"firstStopped", 2, arret, marche, 1},
                     {"secondStopped", 2, marche, arret, 2},
                     {"bothBusy", 2, marche, marche, 0}};
  for (const Cas& c : cas) {
    Prepare(c.nbSA);
    Serie();
    unite->modeEmissionPm[1] = c.m1;
    unite->modeEmissionPm[2] = c.m2;
    F().EnvoiSpectreSurGBF();
    for (int n = 1; n <= c.nbSA; ++n) {
      const bool choisie = n == c.sortie;
      const TuPer& p = *unite->uPer[n];
      EXPECT_EQ(p.nbH, choisie ? 4 : 10) << c.nom << " " << n;
      if (!choisie) continue;
      TFicheGBF_QL7& g = *fenetres->GBF(n);
      EXPECT_EQ(unite->modeEmissionPm[n], marche) << c.nom;
      EXPECT_EQ(p.forme, TuPer::kComposee) << c.nom;
      // A stopped output is switched on with it.
      if ((n == 1 ? c.m1 : c.m2) == arret) EXPECT_TRUE(g.SBtMarcheArret->Down()) << c.nom;
      EXPECT_TRUE(g.SBSIGNALCompose->Down()) << c.nom;
      EXPECT_TRUE(g.SBUPer->Down()) << c.nom;
      EXPECT_EQ(g.UDNbHarmoniques->value(), 4) << c.nom;
    }
    const std::vector<std::string> e = ql7->Emissions();
    if (c.sortie == 0) {
      EXPECT_TRUE(e.empty()) << c.nom;
    } else {
      ASSERT_FALSE(e.empty()) << c.nom;
      EXPECT_EQ(e.back(), "MAJEmission(12)") << c.nom;
    }
    TearDown();
    SetUp();
  }
}

TEST_F(LienGBF, SmallHarmonicsAndWholeTurnsAreSentAsZero) {
  Prepare(2);
  Serie();
  unite->modeEmissionPm[1] = TCentrale::kEmissionArret;
  F().EnvoiSpectreSurGBF();
  const TuPer& p = *unite->uPer[1];
  TFicheGBF_QL7& g = *fenetres->GBF(1);
  ASSERT_EQ(p.nbH, 4);
  const TDonnees& d = F().DM1;
  EXPECT_DOUBLE_EQ(static_cast<double>(p.freq), 1000.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(p.CC), 0.5);
  EXPECT_NEAR(static_cast<double>(p.Ampl), std::max(std::fabs(-1.2 - 0.5), std::fabs(2.9 - 0.5)), 1e-6);
  // 1.9 % dropped with its phase, 2 % kept with its phase, 6.26 rad sent as 0.
  const float A[] = {1.0f, 0.0f, static_cast<float>(0.04 / 2.0), 0.5f};
  const float phi[] = {1.0f, 0.0f, 0.9f, 0.0f};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(p.A[k], A[k]) << k;
    EXPECT_FLOAT_EQ(p.phiH[k], phi[k]) << k;
    const int max = g.TBAX[k]->maximum();
    EXPECT_EQ(g.TBAX[k]->value(), max - static_cast<int>(std::nearbyint(max * static_cast<double>(A[k])))) << k;
    EXPECT_EQ(g.TBPhi[k]->value(),
              max - static_cast<int>(std::nearbyint(max * static_cast<double>(phi[k]) / (2 * M_PI)))) << k;
    EXPECT_EQ(g.lbA[k]->text(), QString::number(static_cast<int>(std::nearbyint(A[k] * 100.0))) + QStringLiteral(" %")) << k;
    EXPECT_EQ(g.lbFreq[k]->text(), FormateNombre(4, 4, (k + 1) * 1000.0L) + QStringLiteral("Hz")) << k;
  }
  EXPECT_EQ(g.lbPhi[1]->text(), QStringLiteral("0"));
  EXPECT_EQ(g.lbPhi[0]->text(), platform::SymbolToUnicode(FormeGenerale(static_cast<float>(1.0 / M_PI), 3, 0) + QStringLiteral("p")));
  (void)d;
}

TEST_F(LienGBF, NothingIsSentWithoutAFourierResult) {
  struct Cas {
    const char* nom;
    std::function<void(TDonnees&)> change;
  };
  const Cas cas[] = {{"noResult", [](TDonnees& d) { d.fourierDispoDo = false; }},
                     {"noFundamental", [](TDonnees& d) { d.FreqFond = 0; }},
                     {"noLargestAmplitude", [](TDonnees& d) { d.amplFMax = 0; }}};
  for (const Cas& c : cas) {
    Prepare(2);
    Serie();
    c.change(F().DM1);
    unite->modeEmissionPm[1] = TCentrale::kEmissionArret;
    F().EnvoiSpectreSurGBF();
    EXPECT_EQ(unite->uPer[1]->nbH, 10) << c.nom;
    EXPECT_TRUE(ql7->Emissions().empty()) << c.nom;
    TearDown();
    SetUp();
  }
}

// ParametreGBF sends the outputs again and memorises the settings of window MPGBF; ModeGBF gives
// that window the requested mode; both clear the screen. The other window is left as it was.
TEST_F(FenetresGBF, TheLoopServesParameterAndModeRequestsOnTheWindowOfTheirOutput) {
  TFicheOscillo_QL7_001& f = CreeLesFenetres();
  TProtocoleSortie& p = f.acquisitionX->moteur.protocole;
  f.dessinNormalEcran(true);
  for (int n = 1; n <= 2; ++n) {
    TFicheGBF_QL7& g = *fenetres_->GBF(n);
    TFicheGBF_QL7& autre = *fenetres_->GBF(3 - n);
    const int avant = g.nbReglagesMemorisesGBF, avantAutre = autre.nbReglagesMemorisesGBF;
    const int modeAutre = unite->modeEmissionPm[3 - n];
    unite->uPer[n]->freq = 1234 * n;
    p.MPGBF = n;
    MarqueEcran(f);
    f.acquisitionX->appliqueCode(TCodeSortie::ParametreGBF, TBoucle::BalayagePermanent);
    EXPECT_EQ(g.nbReglagesMemorisesGBF, avant + 1) << n;
    EXPECT_FLOAT_EQ(g.reglagesGBF[0].R_Freq, 1234.0f * n);
    EXPECT_TRUE(EcranRedessine(f)) << n;
    p.MPModeGBF = TCentrale::kEmissionImpulsions;
    MarqueEcran(f);
    f.acquisitionX->appliqueCode(TCodeSortie::ModeGBF, TBoucle::BalayagePermanent);
    EXPECT_EQ(unite->modeEmissionPm[n], TCentrale::kEmissionImpulsions) << n;
    EXPECT_EQ(g.reglagesGBF[0].R_ModeEmission, TCentrale::kEmissionImpulsions) << n;
    EXPECT_TRUE(g.PanelImpulsions->isVisibleTo(&g)) << n;
    EXPECT_TRUE(EcranRedessine(f)) << n;
    EXPECT_EQ(autre.nbReglagesMemorisesGBF, avantAutre) << n;
    EXPECT_EQ(unite->modeEmissionPm[3 - n], modeAutre) << n;
  }
}

// Switching output 1 on and off on the real scope: at once when it is idle; otherwise the
// request that the acquisition state needs, the output's mode left to the loop.
TEST_F(FenetresGBF, SwitchingAnOutputAsksTheRealScopeWhatItsAcquisitionStateNeeds) {
  TFicheOscillo_QL7_001& f = CreeLesFenetres();
  TFicheGBF_QL7& g = *fenetres_->GBF(1);
  auto& moteur = f.acquisitionX->moteur;
  TProtocoleSortie& p = moteur.protocole;
  const auto bascule = [&g](bool marche) {
    g.SBtMarcheArret->setDown(marche);
    g.SBtMarcheArretClick(g.SBtMarcheArret);
  };
  // Idle: the output's mode at once, and the screen cleared.
  f.dessinNormalEcran(true);
  for (const bool marche : {true, false}) {
    p.EffaceCodes();
    MarqueEcran(f);
    bascule(marche);
    EXPECT_EQ(unite->modeEmissionPm[1], marche ? TCentrale::kEmissionPeriodique : TCentrale::kEmissionArret);
    EXPECT_EQ(unite->emissionUtilisateur[1], marche) << marche;
    EXPECT_EQ(p.typeSortieMP, TCodeSortie::Aucun);
    EXPECT_TRUE(EcranRedessine(f)) << marche;
  }
  struct EtatAcquisitionGBF {
    const char* nom;
    bool attente;
    int balayage, modeGeneral;
    bool sortie, finDeTrame, trame;  // what is asked: an exit code, an end-of-frame flag
  };
  const EtatAcquisitionGBF etats[] = {
      {"waiting for the trigger", true, 0, 0, true, false, true},
      {"slow sweep", false, 0, 0, true, false, false},
      {"fast sweep", false, 1, 0, false, true, false},
      {"slow XY", false, 0, 1, true, false, false},
      {"spectrum", false, 0, 2, true, false, false},
      {"fast spectrum", false, 1, 2, true, false, false},
      {"Bode", false, 0, 3, false, false, false},
      {"impedance", false, 1, 4, false, false, false},
  };
  for (const EtatAcquisitionGBF& e : etats) {
    for (const bool marche : {true, false}) {
      moteur.aec = true;
      moteur.ModePermanent = true;
      moteur.modeBalayage = e.balayage;
      unite->attenteDeclenchement = e.attente;
      f.DM1.modeGeneral = e.modeGeneral;
      p.EffaceCodes();
      p.RAZDrapeauxEFDT();
      p.sortieBoucleX = false;
      p.MPGBF = 0;
      const int trame = moteur.DM1.trame;
      const int mode = unite->modeEmissionPm[1];
      bascule(marche);
      const std::string cas = std::string(e.nom) + (marche ? " on" : " off");
      EXPECT_EQ(unite->SAactive[1], marche) << cas;
      EXPECT_EQ(unite->emissionUtilisateur[1], marche) << cas;
      const TCodeSortie code = marche ? TCodeSortie::MiseEnRouteGBF : TCodeSortie::ArretGBF;
      EXPECT_EQ(p.typeSortieMP, e.sortie ? code : TCodeSortie::Aucun) << cas;
      EXPECT_EQ(p.sortieBoucleX, e.sortie) << cas;
      EXPECT_EQ(p.Drapeau(TDrapeauEFDT::MiseEnRouteGBF), e.finDeTrame && marche) << cas;
      EXPECT_EQ(p.Drapeau(TDrapeauEFDT::ArretGBF), e.finDeTrame && !marche) << cas;
      EXPECT_EQ(p.MPGBF, e.sortie || e.finDeTrame ? 1 : 0) << cas;
      EXPECT_EQ(moteur.DM1.trame, e.trame ? 1 - trame : trame) << cas;
      EXPECT_EQ(unite->modeEmissionPm[1], mode) << cas;
    }
  }
  moteur.aec = false;
  moteur.ModePermanent = false;
  unite->attenteDeclenchement = false;
  f.DM1.modeGeneral = 0;
  p.EffaceCodes();
  p.RAZDrapeauxEFDT();
}

}  // namespace
