// The texts of the classic impedance screen while a sweep runs: its legend stays on one row above
// the value diagram, and the sweep's front passes under the legend without wiping a stroke of it.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "scope/display/resize_handling.h"
#include "scope/window/bode_z_window_analysis.h"
#include "scope/window/scope_window.h"
#include "tests/scope/window/shared_window_fixture.h"
#include "tests/support/qt_test_app.h"

namespace textes_ecran_impedance {

class TextesEcranImpedance : public ::testing::Test {
 protected:
  void SetUp() override {
    f().reglages.optionTailleOscilloscopeXX = 100;
    f().DimensionnementGeneral(true);
    f().show();
    f().setModeGeneral(mgZ, false);
    analyse_ = dynamic_cast<TAnalyseBodeZFenetre*>(f().analyseBodeZ.get());
    ASSERT_NE(analyse_, nullptr);
    analyse_->setModesZ(true, true, true, true, true);
  }
  void TearDown() override {
    if (analyse_ != nullptr) analyse_->hote.balayage.AcquisitionZEnCours = false;
    f().frontBodeZ_ = false;
  }
  TFicheOscillo_QL7_001& f() { return *w_.fenetre; }

  // The boxes of the legend's texts: right of the value labels, in the top rows of the value
  // diagram.
  std::vector<QRect> BoitesLegende() {
    QImage image(f().iEcran->size(), QImage::Format_RGB32);
    std::vector<QRect> textes;
    DessineGrilleMode(f(), image, &textes);
    const TEcranOscillo& e = *f().EcranO;
    const int gauche = e.posXO + e.fzmbX(static_cast<float>(e.xeBodeGainPhaseZ1 + e.mGauZZ));
    const int droite = e.posXO + e.fzmbX(static_cast<float>(e.xeBodeGainPhaseZ2));
    const int haut = e.posYO + e.fzmbY(static_cast<float>(e.yeZZ1));
    const int bas = e.posYO + e.fzmbY(static_cast<float>(e.yeZZ1 + (e.yeZZ2 - e.yeZZ1) / 4));
    std::vector<QRect> legende;
    for (const QRect& t : textes)
      if (t.left() >= gauche && t.right() <= droite && t.top() >= haut - 2 && t.top() < bas) legende.push_back(t);
    return legende;
  }

  TAnalyseBodeZFenetre* analyse_ = nullptr;
  testing_support::FenetreQL7Simulee w_{false};
};

// The legend's items (|Z|, Re[Z], Im[Z] with their ohm signs on the linear scale) stand on one
// row at the window's sizes from the smallest to the screen's: none goes down into the diagram
// where the sweep writes its frequency.
TEST_F(TextesEcranImpedance, TheLegendStandsOnOneRow) {
  struct Cas {
    int largeur, hauteur;
    int typeEchZZ;
    std::size_t textes;
  };
  for (const Cas& c : {Cas{900, 650, 0, 6}, Cas{1100, 790, 0, 6}, Cas{1300, 930, 0, 6}, Cas{1596, 1131, 0, 6},
                       Cas{1596, 1131, 1, 3}}) {
    SCOPED_TRACE(testing::Message() << c.largeur << "x" << c.hauteur << " scale " << c.typeEchZZ);
    f().look.tailleImposee = QSize(c.largeur, c.hauteur);
    f().DimensionnementGeneral(true);
    analyse_->setZTypeEch(1, c.typeEchZZ);
    const std::vector<QRect> legende = BoitesLegende();
    ASSERT_EQ(legende.size(), c.textes) << "the legend's names and ohm signs";
    for (const QRect& b : legende) EXPECT_EQ(b.top(), legende.front().top()) << "a text at " << b.x() << "," << b.y();
  }
}

// With the front of a sweep across each text of the legend in turn, every pixel of the text's
// colour in the screen drawn without the sweep is still there: the front lies under the texts.
TEST_F(TextesEcranImpedance, TheFrontOfASweepPassesUnderTheLegend) {
  const std::vector<QRect> legende = BoitesLegende();
  ASSERT_FALSE(legende.empty());
  analyse_->DessineZ();
  const QImage sans = f().iEcran->Picture.copy();
  ASSERT_FALSE(sans.isNull());
  // The texts' colour: the brightest one in the legend's boxes.
  QRgb couleurTexte = 0;
  for (const QRect& b : legende)
    for (int y = b.top(); y <= b.bottom(); ++y)
      for (int x = b.left(); x <= b.right(); ++x)
        if (qGray(sans.pixel(x, y)) > qGray(couleurTexte)) couleurTexte = sans.pixel(x, y);
  analyse_->hote.balayage.AcquisitionZEnCours = true;
  f().frontBodeZ_ = true;
  for (const QRect& b : legende) {
    // The sweep's frequency whose front crosses the middle of the text.
    const TEcranOscillo& e = *f().EcranO;
    const double F1 = e.fg1BodeZ, F2 = e.fg2BodeZ;
    bool place = false;
    for (int i = 0; i <= 2000 && !place; ++i) {
      analyse_->hoteBalayage.placeFront(static_cast<float>(F1 * std::pow(F2 / F1, i / 2000.0)));
      place = std::abs(analyse_->hote.info.xeFrontAcqBodeZ - b.center().x()) <= 1;
    }
    ASSERT_TRUE(place) << "no frequency puts the front at " << b.center().x();
    analyse_->DessineZ();
    const QImage avec = f().iEcran->Picture.copy();
    ASSERT_EQ(avec.size(), sans.size());
    int effaces = 0, texte = 0;
    for (int y = b.top(); y <= b.bottom(); ++y)
      for (int x = b.left(); x <= b.right(); ++x) {
        if (sans.pixel(x, y) != couleurTexte) continue;
        ++texte;
        effaces += avec.pixel(x, y) != couleurTexte ? 1 : 0;
      }
    EXPECT_GT(texte, 0);
    EXPECT_EQ(effaces, 0) << "the front at " << analyse_->hote.info.xeFrontAcqBodeZ << " wipes " << effaces << " of the "
                          << texte << " pixels of the text at " << b.x() << "," << b.y();
  }
}

}  // namespace textes_ecran_impedance
