// Screenshots of the scope window in each general mode at two sizes, with the 3-D faces of
// style 3 rendered by Mesa, written to build/ci/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSet>
#include <cstdlib>

#include "foundation/catalogue.h"
#include "scope/controls/button_faces_3d.h"
#include "scope/controls/bitmap_operations.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/build_folders.h"

namespace {

using testing_support::FenetreOscilloTest;

struct CasCapture {
  const char* nom;
  int option;
  int style;
};
void PrintTo(const CasCapture& c, std::ostream* os) { *os << c.nom; }

class CapturesOscillo : public FenetreOscilloTest, public testing::WithParamInterface<CasCapture> {
 protected:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    FenetreOscilloTest::SetUp();
    InitialiseTextesUI();
  }
};

TEST_P(CapturesOscillo, EveryGeneralModeLooksLikeTheInstrument) {
  const CasCapture& c = GetParam();
  barre.registre.modeGL = false;  // the GDI screen shows its grid
  TFicheOscillo_QL7_001& f = Cree();
  f.lien.larScr = 1600;
  f.lien.hauScr = 1200;
  f.lien.RectWorkArea = QRect(0, 0, 1600, 1200);
  f.reglages.optionTailleOscilloscopeXX = c.option;
  f.barre().registre.style = c.style;
  f.reglages.optionAffichageV_Eff = true;
  f.reglages.optionAffichageV_Moy = true;
  const QString dossier = testing_support::CheminConstruction("/screenshots");
  QDir().mkpath(dossier);
  static const char* const kModes[] = {"sweep", "xy", "spectrum", "bode", "impedance"};
  for (int mode = 0; mode < 5; ++mode) {
    SCOPED_TRACE(kModes[mode]);
    f.setModeGeneral(mode, true);
    // The spectrum is shown with the signals of its channels (the time scales offered).
    f.DM1.ModeSpectre = mode == 2 ? 1 : 0;
    f.DM1.freqEchDo = 10000;
    f.DM1.dureeSpecDo_ = 0.1f;
    MAJTextes(f);
    f.DimensionnementGeneral(true);
    f.dessineTousSB();
    f.ActiveTousComposants(true, false);  // as with a unit present
    // As the mode switch leaves them: continuous and single shot offered while idle.
    if (mode < 3) {
      f.SBModePermanent->setEnabled(true);
      f.SBMonocoup->setEnabled(true);
    }
    f.show();
    QApplication::processEvents();
    const QImage image = f.grab().toImage();
    ASSERT_EQ(image.size(), f.size());
    image.save(dossier + QStringLiteral("/scope_window_%1_%2.png").arg(kModes[mode]).arg(c.nom));
    // The mode button of the column is painted in the colour set, not left blank.
    const QPoint centre = f.SBBalayage->mapTo(&f, QPoint(5, f.SBBalayage->height() / 2));
    EXPECT_NE(image.pixel(centre), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(centre), qRgb(0, 0, 0));
    // The screen shows its grid: more than one colour across the screen image.
    const QPoint coin = f.iEcran->mapTo(&f, QPoint(0, 0));
    QSet<QRgb> couleurs;
    for (int y = 0; y < f.iEcran->height(); y += 3)
      for (int x = 0; x < f.iEcran->width(); x += 3) couleurs.insert(image.pixel(coin + QPoint(x, y)));
    EXPECT_GT(couleurs.size(), 2);
  }
  if (c.style == 3) {
    // Every 3-D strip cell carries the yellow marker in its bottom-left pixel.
    const QImage& bande = f.bmFond;
    ASSERT_FALSE(bande.isNull());
    const int pas = bande.width() / 4;
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(CouleurPixel(bande, k * pas, bande.height() - 1), kMarqueurFace3D) << k;
  }
  f.hide();
}

INSTANTIATE_TEST_SUITE_P(Tailles, CapturesOscillo,
                         testing::Values(CasCapture{"small_style3", 0, 3},
                                         CasCapture{"large_style3", 100, 3},
                                         CasCapture{"large_style1", 100, 1}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
