/*
 * Checks how requests made during an acquisition reach the loops. A posted code asks the loop to
 * leave and is served by ServirCodes, one after another; a raised flag waits for the end of the
 * frame and is served by ServirDrapeaux without asking for an exit. Both depend on the loop: a
 * table says which codes each one serves, and each has its own order for the flags. A scripted
 * host writes its calls into a journal, and the tests read from it what was served and in what
 * order.
 */
#include "scope/acquisition/exit_protocol.h"

#include <gtest/gtest.h>

#include "tests/scope/acquisition/scripted_unit.h"

namespace {

using testing_support::TBancAcquisition;

// The first code becomes the current one and the second waits; the repeated SensDecl adds nothing,
// hence one waiting code. Moving on returns true while a code takes over, then false with the
// current code back to Aucun.
TEST(ProtocoleSortie, UnDeuxiemeCodeAttendDerriereLePremier) {
  TProtocoleSortie p;
  p.PosteCode(TCodeSortie::SensDecl);
  p.PosteCode(TCodeSortie::Sensibilite);
  p.PosteCode(TCodeSortie::SensDecl);  // the same request twice is one request
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::SensDecl);
  EXPECT_TRUE(p.sortieBoucleX);
  EXPECT_EQ(p.CodesEnAttente(), 1u);
  EXPECT_TRUE(p.PasseAuCodeSuivant());
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::Sensibilite);
  EXPECT_FALSE(p.PasseAuCodeSuivant());
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::Aucun);
}

// Codes and flags are kept apart: raising a flag changes neither the posted code nor the exit
// request that came with it. On its own, a flag does not make the loop leave.
TEST(ProtocoleSortie, UnReportNEffacePasLeCodeDUnAutreControle) {
  TProtocoleSortie p;
  p.PosteCode(TCodeSortie::BaseDeTemps);
  p.LeveDrapeau(TDrapeauEFDT::changeSeuil);
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::BaseDeTemps);
  EXPECT_TRUE(p.sortieBoucleX);
  EXPECT_TRUE(p.Drapeau(TDrapeauEFDT::changeSeuil));
  TProtocoleSortie q;
  q.LeveDrapeau(TDrapeauEFDT::changeSeuil);
  EXPECT_FALSE(q.sortieBoucleX);
  // An exit asked for earlier must survive the memorise flag too.
  q.sortieBoucleX = true;
  q.LeveDrapeauMemorise();
  EXPECT_TRUE(q.sortieBoucleX);
}

// The matrix of served codes: every code × every loop, through the loop's own serving.
struct CasMatrice {
  TCodeSortie code;
  // Indexed by the numeric value of TBoucle, so the columns of the table follow the order of that
  // enumeration.
  std::array<bool, kNbBoucles> servi;
};

class MatriceCodes : public ::testing::TestWithParam<CasMatrice> {};

TEST_P(MatriceCodes, ChaqueBoucleServitSesCodes) {
  const CasMatrice& c = GetParam();
  for (std::size_t b = 0; b < kNbBoucles; ++b) {
    const auto boucle = static_cast<TBoucle>(b);
    // A new bench for every loop keeps the journal and the queue of one from showing up in the
    // next.
    TBancAcquisition banc;
    // The host declines to quit, so the Quitter rows are served without confirming an exit.
    banc.hote.quitterConfirme = false;
    bool servi = false;
    banc.hote.surCode = [&](TCodeSortie code, TBoucle) { servi = servi || code == c.code; };
    // Some codes read a parameter beside the code itself. The generator output has to be a real
    // one: with MPGBF at 0 a generator request changes nothing, as the last test shows.
    banc.moteur.protocole.MPModeGeneral = 1;
    banc.moteur.protocole.MPGBF = 1;
    banc.moteur.protocole.PosteCode(c.code);
    const auto avant = banc.hote.journal.size();
    banc.moteur.ServirCodes(boucle);
    // A frame the unit did not deliver is no request: the bar and the generator windows are
    // left alone; any other code disables them while it is served.
    const bool presence = CodeDePresence(c.code);
    // Codes the engine serves itself leave their own traces in the host's journal.
    const bool trace = banc.hote.journal.size() > avant + (presence ? 0 : 2) || servi;
    EXPECT_EQ(trace, c.servi[b]) << "code " << static_cast<int>(c.code) << " in " << NomBoucle(boucle);
    // The predicate is held to the same table as the real serving, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(CodeServiDansBoucle(c.code, boucle), c.servi[b]);
    if (presence)
      EXPECT_EQ(banc.hote.Compte("barre=0"), 0u) << "code " << static_cast<int>(c.code) << " in " << NomBoucle(boucle);
    else
      EXPECT_EQ(banc.hote.journal.back(), "barre=1") << "the bar is enabled again";
  }
}

// The size must equal kNbBoucles, or the rows using it do not compile. A braced row that is too
// short does compile, and its missing loops read as false.
constexpr std::array<bool, 6> kTous{true, true, true, true, true, true};
// The test names come from the code's number, and GoogleTest wants them unique, so a code may
// appear in one row only.
INSTANTIATE_TEST_SUITE_P(
    Table, MatriceCodes,
    ::testing::Values(CasMatrice{TCodeSortie::ArretPermanent, kTous},
                      CasMatrice{TCodeSortie::Sensibilite, kTous},
                      CasMatrice{TCodeSortie::TypeDecl, kTous},
                      CasMatrice{TCodeSortie::Quitter, kTous},
                      CasMatrice{TCodeSortie::ModeGeneral, kTous},
                      CasMatrice{TCodeSortie::Memoriser, kTous},
                      CasMatrice{TCodeSortie::SynchroAutoSansDeclenchement, kTous},
                      CasMatrice{TCodeSortie::PasDeDeclenchement, kTous},
                      CasMatrice{TCodeSortie::FluxAudioInterrompu, kTous},
                      CasMatrice{TCodeSortie::ActivationVoie, {true, true, true, true, false, false}},
                      CasMatrice{TCodeSortie::BaseDeTemps, {true, true, true, true, false, false}},
                      CasMatrice{TCodeSortie::VoieAbs, {false, true, true, true, false, false}},
                      CasMatrice{TCodeSortie::ActivationVoieSpectre, {false, false, false, false, true, true}},
                      CasMatrice{TCodeSortie::EnvoiSpectreGBF, {false, false, false, false, true, true}},
                      CasMatrice{TCodeSortie::ReglagePrecedent, kTous},
                      CasMatrice{TCodeSortie::ReglageSuivant, kTous},
                      CasMatrice{TCodeSortie::ActivationDecalBal, {true, true, true, false, false, false}},
                      CasMatrice{TCodeSortie::DecalBal, {true, true, true, false, false, false}},
                      CasMatrice{TCodeSortie::ArretMonocoup, {false, true, false, false, false, false}},
                      // The rest of the codes that every loop serves, and of the spectrum's.
                      CasMatrice{TCodeSortie::ModeDiff, kTous},
                      CasMatrice{TCodeSortie::SeuilSaisi, kTous},
                      CasMatrice{TCodeSortie::SensDecl, kTous},
                      CasMatrice{TCodeSortie::CanalSynchro, kTous},
                      CasMatrice{TCodeSortie::Pretrig, kTous},
                      CasMatrice{TCodeSortie::GestionMesures, kTous},
                      CasMatrice{TCodeSortie::ParametreGBF, kTous},
                      CasMatrice{TCodeSortie::Filtre, kTous},
                      CasMatrice{TCodeSortie::Options, kTous},
                      CasMatrice{TCodeSortie::Configurations, kTous},
                      CasMatrice{TCodeSortie::SeuilVolts, kTous},
                      CasMatrice{TCodeSortie::PleinEcran, kTous},
                      CasMatrice{TCodeSortie::MenuEcran, kTous},
                      CasMatrice{TCodeSortie::ModeGBF, kTous},
                      CasMatrice{TCodeSortie::Mosaique, kTous},
                      CasMatrice{TCodeSortie::ReglagesDemarrage, kTous},
                      CasMatrice{TCodeSortie::MiseEnRouteGBF, kTous},
                      CasMatrice{TCodeSortie::ArretGBF, kTous},
                      CasMatrice{TCodeSortie::VoieCapteur, kTous},
                      CasMatrice{TCodeSortie::ChangementCentrale, kTous},
                      CasMatrice{TCodeSortie::PasDEchantillons, kTous},
                      CasMatrice{TCodeSortie::SourceAudio, kTous},
                      CasMatrice{TCodeSortie::DureeSpectre, {false, false, false, false, true, true}},
                      CasMatrice{TCodeSortie::SpectreAvecSignaux, {false, false, false, false, true, true}},
                      CasMatrice{TCodeSortie::TypeSpectre, {false, false, false, false, true, true}},
                      // A number that names no code.
                      CasMatrice{static_cast<TCodeSortie>(99), {false, false, false, false, false, false}}),
    [](const auto& info) { return "Code" + std::to_string(static_cast<int>(info.param.code)); });

// The flags are raised as pretrigger, threshold, memorise but served as threshold, pretrigger,
// memorise: the chain decides, not the order of the requests. The whole journal is compared, so
// serving flags must not touch the bar as codes do.
TEST(ServiceDrapeaux, ToutDrapeauLeveEstServiDansLOrdreDeLaChaine) {
  TBancAcquisition b;
  b.moteur.memoriserReglageO = true;
  b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::changePretrig);
  b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::changeSeuil);
  b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::memorise);
  EXPECT_TRUE(b.moteur.ServirDrapeaux(TBoucle::BalayagePermanent));
  const std::vector<std::string> attendu{"changeSeuilEFDT", "changePretrigEFDT", "memoriseEFDT"};
  EXPECT_EQ(b.hote.journal, attendu);
  EXPECT_FALSE(b.moteur.protocole.UnDrapeauLeve());
}

TEST(ServiceDrapeaux, LesBouclesPermanentesXYServentLesGenerateursApresLArret) {
  for (TBoucle boucle : {TBoucle::BalayagePermanent, TBoucle::XYPermanent}) {
    TBancAcquisition b;
    b.moteur.ModePermanent = true;
    b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::ArretGBF);
    b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::sortieNormaleMP);
    b.moteur.ServirDrapeaux(boucle);
    const auto gbf = std::find(b.hote.journal.begin(), b.hote.journal.end(), "ArretGBFEFDT");
    const auto arret = std::find(b.hote.journal.begin(), b.hote.journal.end(), "apresArretPermanent");
    // Both entries must exist before their places are compared, since a failed search returns the
    // end and would pass for a late position.
    ASSERT_NE(gbf, b.hote.journal.end());
    ASSERT_NE(arret, b.hote.journal.end());
    // One comparison covers both loops: the generator comes before the stop in the continuous
    // sweep and after it in continuous XY.
    EXPECT_EQ(gbf < arret, boucle == TBoucle::BalayagePermanent) << NomBoucle(boucle);
    EXPECT_FALSE(b.moteur.ModePermanent);
  }
}

// The spectrum loop has no step for the sensitivity flag, so only changePE leaves a trace. The
// request is dropped, not kept for another loop; the chain test below also finds no flag raised
// afterwards.
TEST(ServiceDrapeaux, UnDrapeauNonServiDansLaBoucleEstAbandonne) {
  TBancAcquisition b;
  b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::ChangeSensibilite);
  b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::changePE);
  b.moteur.ServirDrapeaux(TBoucle::SpectrePermanent);
  EXPECT_EQ(b.hote.journal, std::vector<std::string>{"changePEEFDT"});
}


// Every flag raised in one frame is served once, in the chain order of the loop; a flag that
// the loop does not serve has no effect there.
struct CasChaine {
  TBoucle boucle;
  std::vector<std::string> ordre;
};

class ChaineDrapeauxParBoucle : public ::testing::TestWithParam<CasChaine> {};

TEST_P(ChaineDrapeauxParBoucle, ServitTousLesDrapeauxDansSonOrdre) {
  const CasChaine& c = GetParam();
  TBancAcquisition b;
  b.moteur.ModePermanent = BouclePermanente(c.boucle);
  // The flags are raised by their numeric value, so the expected order can only come from the
  // loop's chain.
  for (std::size_t f = 0; f < kNbDrapeauxEFDT; ++f) b.moteur.protocole.LeveDrapeau(static_cast<TDrapeauEFDT>(f));
  b.moteur.ServirDrapeaux(c.boucle);
  // The engine serves the stop and the quit itself: their traces stand for them.
  std::vector<std::string> servis;
  for (const std::string& e : b.hote.journal) {
    // The length test comes first because size() is unsigned: with a shorter entry the subtraction
    // would wrap and compare would throw.
    if (e.size() > 4 && e.compare(e.size() - 4, 4, "EFDT") == 0) servis.push_back(e);
    else if (e == "apresArretPermanent") servis.emplace_back("sortieNormaleMPEFDT");
    else if (e == "confirmeQuitter") servis.emplace_back("QuitterEFDT");
  }
  // An exact comparison also catches a flag served twice or in a loop that should ignore it. The
  // single-shot lists hold no sortieNormaleMPEFDT, so the stop must leave no trace there.
  EXPECT_EQ(servis, c.ordre);
  EXPECT_FALSE(b.moteur.protocole.UnDrapeauLeve());
}

// These groups are joined into the expected chains. They must stay above the lists built from
// them, because objects of one source file are initialised in the order of their definitions.
const std::vector<std::string> kDebut{"ChangeChoixVoieAudioEFDT", "ChangeVoieCapEFDT"};
// Left out of both spectrum chains, continuous and single-shot.
const std::vector<std::string> kVoies{"ChangeSensibiliteEFDT", "changeInversionEFDT",
                                      "changeActiveDecalSensEFDT", "changeDecalSensEFDT"};
// The order for the continuous loops, where quit closes this group and so comes before the
// generators. In the single shots quit follows the generators, and the pretrigger comes after the
// trigger type and direction.
const std::vector<std::string> kDeclenchement{"CaptureEFDT",        "changeSeuilEFDT",
                                              "changePretrigEFDT",  "changeTypeDeclEFDT",
                                              "changeSensDeclEFDT", "changeCanalSynchroEFDT",
                                              "changePositionVertEFDT", "QuitterEFDT"};
const std::vector<std::string> kGenerateurs{"MiseEnRouteGBFEFDT", "ArretGBFEFDT"};
const std::vector<std::string> kFin{"changePEEFDT", "memoriseEFDT"};

// Joins the groups in the order given, so the order of the arguments is the order the test
// expects.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parties) {
  std::vector<std::string> r;
  for (const auto& p : parties) r.insert(r.end(), p.begin(), p.end());
  return r;
}

// The single shots serve the requests deferred to the end of their frame as the continuous loops
// do (the channel settings in the sweep and XY modes, the positions, quit), in their own order of
// the trigger's flags.
const std::vector<std::string> kDeclenchementMonocoup{
    "CaptureEFDT",        "changeSeuilEFDT",        "changeTypeDeclEFDT",     "changeSensDeclEFDT",
    "changePretrigEFDT",  "changeCanalSynchroEFDT", "changePositionVertEFDT"};
const std::vector<std::string> kMonocoupBalXY =
    Concat({kDebut, kVoies, kDeclenchementMonocoup, kGenerateurs, {"QuitterEFDT"}, kFin});
const std::vector<std::string> kMonocoupSpectre =
    Concat({kDebut, kDeclenchementMonocoup, kGenerateurs, {"QuitterEFDT"}, kFin});

// The sweep and XY rows differ only in where the stop stands relative to the generators. Both
// single shots with time signals share one list.
INSTANTIATE_TEST_SUITE_P(
    Table, ChaineDrapeauxParBoucle,
    ::testing::Values(
        CasChaine{TBoucle::BalayagePermanent,
                  Concat({kDebut, kVoies, kDeclenchement, kGenerateurs, {"sortieNormaleMPEFDT"}, kFin})},
        CasChaine{TBoucle::XYPermanent,
                  Concat({kDebut, kVoies, kDeclenchement, {"sortieNormaleMPEFDT"}, kGenerateurs, kFin})},
        CasChaine{TBoucle::SpectrePermanent,
                  Concat({kDebut, kDeclenchement, {"sortieNormaleMPEFDT"}, kGenerateurs, kFin})},
        CasChaine{TBoucle::BalayageMonocoup, kMonocoupBalXY}, CasChaine{TBoucle::XYMonocoup, kMonocoupBalXY},
        CasChaine{TBoucle::SpectreMonocoup, kMonocoupSpectre}),
    [](const auto& info) { return std::string(NomBoucle(info.param.boucle)); });


// Starting or stopping one generator output changes that output's bit of SAx alone, whether it
// comes as a code or as an end-of-frame flag, then applies the time base and the emission again.
struct CasGenerateur {
  const char* nom;
  // Bit 0 stands for output 1 and bit 1 for output 2, so 3 means that both run.
  int SAx;
  int sortie;
  bool miseEnRoute;
  bool parDrapeau;
  TBoucle boucle;
  int SAxApres;
};

class GenerateurServi : public ::testing::TestWithParam<CasGenerateur> {};

// Follows one request from the protocol to the unit and the host. With SAx at 3, stopping output 2
// must leave 1; with SAx at 1, starting output 2 must give 3.
TEST_P(GenerateurServi, SeuleLaSortieDemandeeChange) {
  const CasGenerateur& c = GetParam();
  // Replaces three host calls with versions that write their arguments to the journal, so the test
  // can tell which output was addressed and in which mode.
  struct Hote : testing_support::THoteEnregistreur {
    void miseEnRouteGenerateur(int n, int mode) override {
      journal.push_back("marche " + std::to_string(n) + " mode " + std::to_string(mode));
    }
    void arretGenerateur(int n) override { journal.push_back("arret " + std::to_string(n)); }
    void activeModSurGBFBis(int n, bool actif) override {
      journal.push_back("ModSurGBFBis " + std::to_string(n) + (actif ? "=1" : "=0"));
    }
  };
  testing_support::TCentraleScriptee u;
  testing_support::THorlogeScriptee horloge(u);
  TDonnees dm;
  testing_support::PrepareEnregistrementBalayage(dm, 2, 100, 1e-4);
  Hote hote;
  TMoteurAcquisition m(dm, hote);
  // The engine gets the address of a local unit, which must outlive it: declared earlier, the unit
  // is destroyed later.
  m.unite = &u;
  m.CnxActifsBalXY = {0, 1};
  u.SAx = c.SAx;
  // The two outputs have different modes, so restarting one with the mode of the other fails:
  // output 1 must start in mode 4 and output 2 in mode 6.
  u.modeEmissionPmAvantArret[1] = 4;
  u.modeEmissionPmAvantArret[2] = 6;
  u.ModSurGBFBis_[1] = u.ModSurGBFBis_[2] = true;
  // The output number travels in the same field whether the request comes as a code or as a flag.
  m.protocole.MPGBF = c.sortie;
  if (c.parDrapeau) {
    m.protocole.LeveDrapeau(c.miseEnRoute ? TDrapeauEFDT::MiseEnRouteGBF : TDrapeauEFDT::ArretGBF);
    m.ServirDrapeaux(c.boucle);
  } else {
    m.protocole.PosteCode(c.miseEnRoute ? TCodeSortie::MiseEnRouteGBF : TCodeSortie::ArretGBF);
    m.ServirCodes(c.boucle);
  }
  EXPECT_EQ(u.SAx, c.SAxApres);
  // The outputs are numbered 1 and 2, so 3 minus one gives the other.
  const int autre = 3 - c.sortie;
  const std::string action = c.miseEnRoute
                                 ? "marche " + std::to_string(c.sortie) + " mode " + std::to_string(c.sortie == 1 ? 4 : 6)
                                 : "arret " + std::to_string(c.sortie);
  EXPECT_EQ(hote.Compte(action), 1u);
  if (c.miseEnRoute) {
    // Starting an output clears this setting on the other one, while the requested output keeps
    // its own in every case.
    EXPECT_FALSE(u.ModSurGBFBis_[autre]);
  }
  EXPECT_TRUE(u.ModSurGBFBis_[c.sortie]);
  const std::string mod = "ModSurGBFBis " + std::to_string(autre) + (c.miseEnRoute ? "=0" : "=1");
  // Only the continuous sweep passes the change on to the host, with 0 for a start and 1 for a
  // stop; the other loops must not call it at all.
  EXPECT_EQ(hote.Compte(mod), c.boucle == TBoucle::BalayagePermanent ? 1u : 0u);
  const auto& j = hote.journal;
  // Gives the place of the first such entry, or the journal's size when there is none.
  const auto pos = [&j](const std::string& e) { return std::find(j.begin(), j.end(), e) - j.begin(); };
  EXPECT_LT(pos(action), pos("setBalayageX"));
  EXPECT_LT(pos("setBalayageX"), pos("MAJEmission(17)"));
  // A missing emission entry would sit at the journal's size and fail here. Through the two
  // comparisons above, this also proves that the action and the time base were logged.
  EXPECT_LT(pos("MAJEmission(17)"), static_cast<long>(j.size()));
  // The screen is cleared once in the continuous loops of the table and not at all in the
  // single-shot sweep.
  EXPECT_EQ(hote.Compte("dessinEffacementEcran"), c.boucle == TBoucle::BalayageMonocoup ? 0u : 1u);
}

// The last row stops an output that is already stopped: SAx must stay at 1, whereas toggling the
// bit would start output 2 and give 3.
INSTANTIATE_TEST_SUITE_P(
    Table, GenerateurServi,
    ::testing::Values(
        CasGenerateur{"ArretDeLaSortie2GardeLa1", 3, 2, false, false, TBoucle::BalayagePermanent, 1},
        CasGenerateur{"ArretDeLaSortie1GardeLa2", 3, 1, false, false, TBoucle::BalayagePermanent, 2},
        CasGenerateur{"MarcheDeLaSortie2", 1, 2, true, false, TBoucle::XYPermanent, 3},
        CasGenerateur{"MarcheDeLaSortie1SeuleParDrapeau", 0, 1, true, true, TBoucle::BalayagePermanent, 1},
        CasGenerateur{"ArretParDrapeauEnMonocoup", 2, 2, false, true, TBoucle::BalayageMonocoup, 0},
        CasGenerateur{"ArretDUneSortieArreteeResteArretee", 1, 2, false, false, TBoucle::SpectrePermanent, 1}),
    [](const auto& info) { return std::string(info.param.nom); });

// A request for an output that does not exist changes nothing.
TEST(GenerateurServiSansSortie, UneSortieInexistanteNeChangeRien) {
  // Output 0 has no bit in SAx. The code is accepted, but both outputs keep running and the
  // emission is not applied again.
  TBancAcquisition b;
  b.unite.SAx = 3;
  b.moteur.protocole.MPGBF = 0;
  b.moteur.protocole.PosteCode(TCodeSortie::ArretGBF);
  b.moteur.ServirCodes(TBoucle::BalayagePermanent);
  EXPECT_EQ(b.unite.SAx, 3);
  EXPECT_EQ(b.hote.Compte("MAJEmission(17)"), 0u);
}

}  // namespace
