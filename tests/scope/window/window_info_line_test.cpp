// The information line of the acquisition written into the control bar's caption, per mode.
// One window serves every case: each sets all that the line is written from, and the line is
// written again from the texts loaded at that moment.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "foundation/numbers.h"
#include "tests/scope/window/shared_window_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"

namespace {


// A case fills both durations and all three point counts, though its line uses only one of each.
// The unused ones carry values found in no expected text, such as 7 s and 64 points in the sweep
// cases, so a line written from the wrong field fails.
struct CasLigneInfo {
  const char* nom;
  int modeGeneral;
  int modeBalayage;  // 0 slow, 1 fast sweep
  int trame;
  double dureeTotaleDo, dureeTotaleDoSX;
  std::int64_t nbPts0, nbPts1, nbPtsDoS;
  const char* attendu;
  bool anglais = false;  // the English file loaded first
};

void PrintTo(const CasLigneInfo& c, std::ostream* os) { *os << c.nom; }

// The window and the captions it gave the bar.
struct BancLigneInfo {
  // Declared before the window, so the vector exists before the window is built and is destroyed
  // after it: a caption written at either moment still has somewhere to go.
  std::vector<QString> captions;
  // The hook keeps the address of this object, so the bench must stay where it was created; the
  // fixture holds it by pointer.
  testing_support::FenetreQL7Simulee w{false, [this](TLienBarreOscillo& l) {
                                         l.captionBarre = [this](const QString& s) { captions.push_back(s); };
                                       }};
};

class LigneInfoFenetre : public ::testing::TestWithParam<CasLigneInfo> {
 public:
  // The window is built once for the suite, so whatever a case leaves in it is seen by the next
  // one.
  static void SetUpTestSuite() { banc_ = new BancLigneInfo; }
  static void TearDownTestSuite() {
    delete banc_;
    banc_ = nullptr;
  }

 protected:
  // The decimal separator is global. The expected texts are written with a comma, so it is fixed
  // here and the previous one is kept for TearDown.
  void SetUp() override {
    ASSERT_NE(banc_, nullptr);
    separateurAvant = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char(',');
  }
  // Cases without the English flag load no file and count on the French texts, so these are put
  // back after every case, whatever the order of the run.
  void TearDown() override {
    InitialiseTextesUI();
    SeparateurDecimal = separateurAvant;
  }
  QChar separateurAvant;
  inline static BancLigneInfo* banc_ = nullptr;
};

TEST_P(LigneInfoFenetre, IsWrittenIntoTheBarsCaption) {
  const CasLigneInfo& c = GetParam();
  if (c.anglais)
    ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminSources("/lang/pelmorax")),
              LangueChargee);
  TFicheOscillo_QL7_001& f = *banc_->w.fenetre;
  std::vector<QString>& captions = banc_->captions;
  TDonnees& dm = f.DM1;
  dm.modeGeneral = c.modeGeneral;
  dm.trame = c.trame;
  dm.dureeTotaleDo = c.dureeTotaleDo;
  dm.dureeTotaleDoSX = c.dureeTotaleDoSX;
  // trame chooses between these two counts: in FastSweepSecondFrame frame 1 gives 2500 points, not
  // 1000.
  dm.nbPtsDo = {c.nbPts0, c.nbPts1};
  dm.nbPtsDoS = c.nbPtsDoS;
  f.baseTemps.modeBalayage = c.modeBalayage;  // the sweep speed the line reports
  // Cleared after the set-up, so that the single caption expected below can only come from
  // afficheInfoX.
  captions.clear();
  f.afficheInfoX();
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], QString::fromUtf8(c.attendu));
}

// Durations keep five significant digits (0.123456 becomes 0,12346) and small ones take a
// three-digit exponent (1E-005). The English cases keep the comma, as the language file does not
// change the separator. Bode and impedance still write a caption, an empty one.
INSTANTIATE_TEST_SUITE_P(
    ParMode, LigneInfoFenetre,
    ::testing::Values(
        CasLigneInfo{"SlowSweep", mgBalayage, 0, 0, 0.01, 7, 1000, 500, 64,
                     "Balayage lent - durée totale: 0,01 - 1000pts"},
        CasLigneInfo{"FastSweepSecondFrame", mgBalayage, 1, 1, 0.123456, 7, 1000, 2500, 64,
                     "Balayage rapide - durée totale: 0,12346 - 2500pts"},
        CasLigneInfo{"FastSweepShortFrame", mgBalayage, 1, 0, 1e-5, 7, 20, 20, 64,
                     "Balayage rapide - durée totale: 1E-005 - 20pts"},
        CasLigneInfo{"XY", mgXY, 0, 0, 2.5, 7, 4000, 10, 64, "XY durée totale: 2,5 - 4000pts"},
        CasLigneInfo{"Spectrum", mgSpectre, 1, 0, 1, 0.2048, 100, 100, 8192,
                     "Spectre durée totale: 0,2048 - 8192pts"},
        CasLigneInfo{"SlowSweepInEnglish", mgBalayage, 0, 0, 0.01, 7, 1000, 500, 64,
                     "Slow sweep - total duration: 0,01 - 1000pts", true},
        CasLigneInfo{"FastSweepInEnglish", mgBalayage, 1, 1, 0.123456, 7, 1000, 2500, 64,
                     "Fast sweep - total duration: 0,12346 - 2500pts", true},
        CasLigneInfo{"SpectrumInEnglish", mgSpectre, 1, 0, 1, 0.2048, 100, 100, 8192,
                     "Spectrum total duration: 0,2048 - 8192pts", true},
        CasLigneInfo{"Bode", mgBode, 1, 0, 0.01, 7, 1000, 1000, 64, ""},
        CasLigneInfo{"Impedance", mgZ, 1, 0, 0.01, 7, 1000, 1000, 64, ""}),
    [](const ::testing::TestParamInfo<CasLigneInfo>& i) { return std::string(i.param.nom); });

}  // namespace
