#include "scope/acquisition/exit_protocol.h"

#include <gtest/gtest.h>

#include "tests/scope/acquisition/scripted_unit.h"

namespace {

using testing_support::TBancAcquisition;

TEST(ProtocoleSortie, UnDeuxiemeCodeAttendDerriereLePremier) {
  TProtocoleSortie p;
  p.PosteCode(9);
  p.PosteCode(3);
  p.PosteCode(9);  // the same request twice is one request
  EXPECT_EQ(p.typeSortieMP, 9);
  EXPECT_TRUE(p.sortieBoucleX);
  EXPECT_EQ(p.CodesEnAttente(), 1u);
  EXPECT_TRUE(p.PasseAuCodeSuivant());
  EXPECT_EQ(p.typeSortieMP, 3);
  EXPECT_FALSE(p.PasseAuCodeSuivant());
  EXPECT_EQ(p.typeSortieMP, 0);
}

TEST(ProtocoleSortie, UnReportNEffacePasLeCodeDUnAutreControle) {
  TProtocoleSortie p;
  p.PosteCode(14);
  p.LeveDrapeau(TDrapeauEFDT::changeSeuil);
  EXPECT_EQ(p.typeSortieMP, 14);
  EXPECT_TRUE(p.sortieBoucleX);
  EXPECT_TRUE(p.Drapeau(TDrapeauEFDT::changeSeuil));
  TProtocoleSortie q;
  q.LeveDrapeau(TDrapeauEFDT::changeSeuil);
  EXPECT_FALSE(q.sortieBoucleX);
  q.sortieBoucleX = true;
  q.LeveDrapeauMemorise();
  EXPECT_TRUE(q.sortieBoucleX);
}

// The matrix of served codes: every code × every loop, through the loop's own serving.
struct CasMatrice {
  int code;
  std::array<bool, kNbBoucles> servi;
};

class MatriceCodes : public ::testing::TestWithParam<CasMatrice> {};

TEST_P(MatriceCodes, ChaqueBoucleServitSesCodes) {
  const CasMatrice& c = GetParam();
  for (std::size_t b = 0; b < kNbBoucles; ++b) {
    const auto boucle = static_cast<TBoucle>(b);
    TBancAcquisition banc;
    banc.hote.quitterConfirme = false;
    bool servi = false;
    banc.hote.surCode = [&](int code, TBoucle) { servi = servi || code == c.code; };
    banc.moteur.protocole.MPModeGeneral = 1;
    banc.moteur.protocole.PosteCode(c.code);
    const auto avant = banc.hote.journal.size();
    banc.moteur.ServirCodes(boucle);
    // Codes the engine serves itself leave their own traces in the host's journal.
    const bool trace = banc.hote.journal.size() > avant + 2 || servi;
    EXPECT_EQ(trace, c.servi[b]) << "code " << c.code << " in " << NomBoucle(boucle);
    EXPECT_EQ(CodeServiDansBoucle(c.code, boucle), c.servi[b]);
    EXPECT_EQ(banc.hote.journal.back(), "barre=1") << "the bar is enabled again";
  }
}

constexpr std::array<bool, 6> kTous{true, true, true, true, true, true};
INSTANTIATE_TEST_SUITE_P(
    Table, MatriceCodes,
    ::testing::Values(CasMatrice{1, kTous}, CasMatrice{3, kTous}, CasMatrice{7, kTous},
                      CasMatrice{15, kTous}, CasMatrice{16, kTous}, CasMatrice{21, kTous},
                      CasMatrice{29, kTous}, CasMatrice{70, kTous}, CasMatrice{82, kTous},
                      CasMatrice{2, {true, true, true, true, false, false}},
                      CasMatrice{14, {true, true, true, true, false, false}},
                      CasMatrice{17, {false, true, true, true, false, false}},
                      CasMatrice{24, {false, false, false, false, true, true}},
                      CasMatrice{51, {false, false, false, false, true, true}},
                      CasMatrice{33, {true, true, true, false, true, false}},
                      CasMatrice{34, {true, true, true, false, true, false}},
                      CasMatrice{43, {true, true, true, false, false, false}},
                      CasMatrice{44, {true, true, true, false, false, false}},
                      CasMatrice{48, {false, true, false, false, false, false}},
                      CasMatrice{99, {false, false, false, false, false, false}}),
    [](const auto& info) { return "Code" + std::to_string(info.param.code); });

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
    ASSERT_NE(gbf, b.hote.journal.end());
    ASSERT_NE(arret, b.hote.journal.end());
    EXPECT_EQ(gbf < arret, boucle == TBoucle::BalayagePermanent) << NomBoucle(boucle);
    EXPECT_FALSE(b.moteur.ModePermanent);
  }
}

TEST(ServiceDrapeaux, UnDrapeauNonServiDansLaBoucleEstAbandonne) {
  TBancAcquisition b;
  b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::ChangeSensibilite);
  b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::changePE);
  b.moteur.ServirDrapeaux(TBoucle::SpectrePermanent);
  EXPECT_EQ(b.hote.journal, std::vector<std::string>{"changePEEFDT"});
}

}  // namespace
