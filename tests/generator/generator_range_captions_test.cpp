// The captions of the generator window's range buttons on each unit of the family: every caption
// whole on its button's faces at the window's sizes and in its styles.
#include <QImage>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/numbers.h"
#include "generator/generator_ranges.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/face_caption.h"

namespace {

using generator_testing::LienDeTest;
using generator_testing::UniteGBF;

// A unit as the window meets it: its highest generator frequency and its frequency factor (the
// K4's 0.025 with one, two and three inputs on), and the top of its periodic ranges as their bars
// cover them, which names them: the K4's 5 kHz whichever inputs are on.
struct CasLegendesUnite {
  const char* nom;
  float freqMax;
  double coFreqC;
  double hautDesBarres;
};
void PrintTo(const CasLegendesUnite& c, std::ostream* os) { *os << c.nom; }

class LegendesGammes : public ::testing::TestWithParam<CasLegendesUnite> {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    InitialiseTextesUI();
    ASSERT_TRUE(dossier.isValid());
    store = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("r.ini")));
  }
  QTemporaryDir dossier;
  std::unique_ptr<platform::SettingsStore> store;
};

// Face `k` of a button's glyph as the button shows it: the glyph's faces are 4 pixels wider and
// higher than the button, which shows the middle of each.
QImage FaceMontree(const TSpeedButtonWidget& b, int k) {
  return b.Glyph.copy(k * (b.Width + 4) + 2, 2, b.Width, b.Height);
}

TEST_P(LegendesGammes, EveryRangeCaptionIsWholeOnItsFacesAtEachSizeAndStyle) {
  UniteGBF unite(GetParam().freqMax);
  unite.coFreqC = GetParam().coFreqC;
  for (int taille : {60, 100}) {
    for (int style : {0, 2}) {
      SCOPED_TRACE("size " + std::to_string(taille) + ", style " + std::to_string(style));
      ASSERT_TRUE(store->openKey(CleGBF(unite.nomCentrale, 1), true));
      store->writeInteger(NomValeurTailleGBF(1), taille);
      store->closeKey();
      TLienFenetreGBF lien = LienDeTest(store.get());
      lien.style = style;
      TFicheGBF_QL7 f(&unite, 1, std::move(lien));
      const TTextesGammes textes = TextesGammes(GetParam().hautDesBarres, static_cast<int>(f.SBMultFreq.size()));
      ASSERT_EQ(f.SBMultFreq.size(), textes.sMult.size());
      for (std::size_t k = 0; k < f.SBMultFreq.size(); ++k) EXPECT_EQ(f.SBMultFreq[k]->Caption, textes.sMult[k]);
      int lus = 0;
      for (const std::vector<TSpeedButtonWidget*>* groupe :
           {&f.SBMultFreq, &f.SBMultFreqSalve, &f.SBMultFreqPor, &f.SBMultFreqImpulsions})
        for (const TSpeedButtonWidget* b : *groupe)
          for (int k : {0, 3}) {
            ++lus;
            EXPECT_TRUE(testing_support::LegendeEntiereSurLaFace(FaceMontree(*b, k)))
                << b->objectName().toStdString() << " \"" << b->Caption.toStdString() << "\" face " << k << ", "
                << b->Width << " px wide";
          }
      for (const auto* groupe : {&f.SBMultAmpl, &f.SBMultCC, &f.SBMultAmplSalve, &f.SBMultAmplPor,
                                 &f.SBMultUContinue, &f.SBMultNiveauImpulsions})
        for (const TSpeedButtonWidget* b : *groupe) {
          ++lus;
          EXPECT_TRUE(testing_support::LegendeEntiereSurLaFace(FaceMontree(*b, 0)))
              << b->objectName().toStdString() << " \"" << b->Caption.toStdString() << "\"";
        }
      EXPECT_GT(lus, 30);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Unites, LegendesGammes,
                         ::testing::Values(CasLegendesUnite{"QL7_Telmar", 200000.0f, 1.0, 200000.0},
                                           CasLegendesUnite{"K4_one_input", 5000.0f, 0.025, 5000.0},
                                           CasLegendesUnite{"K4_two_inputs", 10000.0f / 3.0f, 0.025, 5000.0},
                                           CasLegendesUnite{"K4_three_inputs", 2500.0f, 0.025, 5000.0}),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
