#pragma once
// A small scope screen (200 x 160 pixels, 10 x 8 divisions of 18 pixels: grid from x 10 to 190
// and y 8 to 152, centre row 80) with a record of the sweep mode, and pixel helpers.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>

#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"
#include "scope/acquisition/record_checks.h"
#include "scope/display/scope_display.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace display_test {

inline constexpr platform::TColor kFond = 0x00302010;
inline constexpr platform::TColor kRouge = 0x000000FF;
inline constexpr platform::TColor kVert = 0x0000FF00;
inline constexpr platform::TColor kBleu = 0x00FF0000;

class EcranFixture {
 public:
  EcranFixture() : affichage(ecran, dm), image(200, 160, QImage::Format_RGB32) {
    testing_support::qtApp();
    ecran.nbDivHO = 10;
    ecran.nbDivVO = 8;
    ecran.clEcranO = kFond;
    ecran.larTO = 200;
    ecran.hauTO = 160;
    ecran.mGauO = 10;
    ecran.mSupO = 8;
    ecran.larGO = 180;
    ecran.hauGO = 144;
    ecran.ppdOh = ecran.ppdOv = 18;
    ecran.xOriO = 10;
    ecran.xOriXYO = 100;
    ecran.yOriO = 80;
    ecran.x1eO_ = 10;
    ecran.x2eO_ = 190;
    ecran.y1eO_ = 8;
    ecran.y2eO_ = 152;
    ecran.rgnEcran = platform::CreateRectRgn(10, 8, 191, 153);
    dm.balayageDo = 1e-3;
    dm.decalBalDo = 1;
    efface();
  }

  void efface() { image.fill(platform::ToQColor(kFond)); }

  // A sweep record of one frame (frame 0) with the given series, all drawn, at 1 V/div.
  void remplit(int mode, double dt, const std::vector<std::function<float(int)>>& series, int nbPts,
               std::vector<platform::TColor> couleurs = {kRouge, kVert, kBleu}) {
    dm = TDonnees{};
    dm.balayageDo = 1e-3;
    dm.modeGeneral = mode;
    dm.dtDo = dt;
    dm.nbPtsDo = {nbPts, nbPts};
    dm.nbPtsTrame1 = {nbPts, nbPts};
    dm.dureeTotaleDo = dt * (nbPts - 1);
    dm.VM.resize(series.size());
    dm.nbVM = static_cast<int>(series.size());
    for (std::size_t k = 0; k < series.size(); ++k) {
      TVoieMesuree& v = dm.VM[k];
      PrepareTrames(v, nbPts - 1, nbPts - 1);
      for (int i = 0; i < nbPts; ++i) {
        v.tvA[0][static_cast<std::size_t>(i)] = series[k](i);
        MAJExtremes(v, series[k](i));
      }
      v.clVMO = couleurs[k % couleurs.size()];
      v.posVD = static_cast<int>(k);
      dm.VD.push_back(static_cast<int>(k));
    }
    dm.nbVD = dm.nbVM;
    affichage.preparePDessinO();
    EXPECT_EQ(VerifieListesIndex(dm), QString());
  }

  platform::TColor pixel(int x, int y) const { return platform::FromQColor(image.pixelColor(x, y)); }

  // Number of pixels of the colour in a column / row span.
  int compteColonne(int x, platform::TColor c) const {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += pixel(x, y) == c;
    return n;
  }

  TEcranOscillo ecran;
  TDonnees dm;
  TAffichageOscillo affichage;
  QImage image;
};

}  // namespace display_test
