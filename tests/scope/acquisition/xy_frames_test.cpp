// The XY frames: the fast one draws once through the screen refresh at every end of the frame,
// after the filter correction; the slow one draws its whole figure as pixels after each read and
// filters in sub-steps.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "scope/cursors/coordinate_transforms.h"
#include "tests/scope/acquisition/slow_frame_host.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::TBancAcquisition;
using testing_support::TBancLent;
using testing_support::TCentraleScriptee;

// The fast XY frame draws once, at the end, from a curve whose filter-1 track has been taken
// off: a constant input through the high-pass filter comes out flat.
TEST(TrameRapideXY, DessineUneFoisALaFinApresLaCorrectionDuFiltre) {
  struct Hote : testing_support::THoteEnregistreur {
    TDonnees* dm = nullptr;
    std::vector<float> vuAuDessin;
    void dessinNormalEcran(bool avecBase) override {
      THoteEnregistreur::dessinNormalEcran(avecBase);
      vuAuDessin = dm->VM[1].tvA[static_cast<std::size_t>(dm->trameADess)];
    }
  };
  testing_support::TCentraleScriptee u(2, 200, 1e-3);
  testing_support::THorlogeScriptee horloge(u);
  TDonnees dm;
  testing_support::PrepareEnregistrementBalayage(dm, 2, 200, 1e-3);
  dm.modeGeneral = 1;
  Hote hote;
  hote.dm = &dm;
  TMoteurAcquisition m(dm, hote);
  m.unite = &u;
  m.CnxActifsBalXY = {0, 1};
  u.sources[0] = testing_support::Sinus(1.0, 50.0);
  u.sources[1] = testing_support::Continu(2.0);
  m.filtre[1] = 1;
  m.rc1[1] = 0.05f;
  u.bloc = 64;
  m.monocoupRapideXY();
  EXPECT_EQ(hote.dessins, 1);
  ASSERT_EQ(hote.vuAuDessin.size(), dm.VM[1].tvA[static_cast<std::size_t>(dm.trameADess)].size());
  // Without the correction the output decays along the frame (e^-t/rc: to 2 V x e^-4 at the end).
  for (std::size_t k = 1; k < 200; ++k) EXPECT_NEAR(hote.vuAuDessin[k], hote.vuAuDessin[0], 1e-4) << k;
  EXPECT_EQ(dm.ptFront, 199);
}

// Every end of the fast GDI frame shows what it stored; before the first samples nothing is
// drawn (the full-screen scales apart).
TEST(TrameRapideXY, DessineCeQuIlAStockeASaSortie) {
  struct Cas {
    const char* nom;
    std::vector<int> script;
    bool actionSortie;
    int dessins;
  };
  for (const Cas& c : {Cas{"Complete", {}, false, 1}, Cas{"ErreurUnite", {64, 64, -12}, false, 1},
                       Cas{"PlusDEchantillons", {64, 64, -51}, false, 1}, Cas{"SortieDemandee", {}, true, 1},
                       Cas{"FluxInterrompu", {64, -50}, false, 1}, Cas{"AvantLeDeclenchement", {-12}, false, 0}}) {
    SCOPED_TRACE(c.nom);
    TBancAcquisition b(2, 200, 1e-4);
    b.DM1.modeGeneral = 1;
    b.unite.bloc = 64;
    if (!c.script.empty()) b.unite.scripts[0] = c.script;
    if (c.actionSortie) b.horloge.aLecture(0, 2, [&] { b.moteur.protocole.sortieBoucleX = true; });
    b.moteur.monocoupRapideXY();
    EXPECT_EQ(b.hote.dessins, c.dessins);
    if (c.dessins > 0) {
      EXPECT_EQ(b.DM1.ptFront, 199);
    }
  }
}

// The slow XY frame draws every point received so far as a pixel, after each read.
TEST(TrameLenteXY, RedessineChaquePointCommeUnPixelApresChaqueLecture) {
  TBancLent b(2, 120, 1e-4);
  b.DM1.modeGeneral = 1;
  b.DM1.VoieAbsDo = 0;
  b.unite.sources[0] = testing_support::Sinus(2.0, 1000.0);
  b.unite.sources[1] = [](double t) { return 2.0 * std::cos(2 * M_PI * 1000.0 * t); };
  b.unite.bloc = 60;
  // The centring lines in grey, apart from the curve's colour.
  b.hote.affichage.pdOX.clsDBXY = {0x00808080, 0x00808080};
  b.moteur.monocoupLentXY();
  ASSERT_EQ(b.hote.derniersXY.size(), 4u);
  const TVoieMesuree& a = b.DM1.VM[0];
  const TVoieMesuree& v = b.DM1.VM[1];
  const auto t = static_cast<std::size_t>(b.DM1.trameADess);
  for (std::size_t k = 0; k < b.hote.derniersXY.size(); ++k) {
    SCOPED_TRACE(k);
    const std::int64_t dernier = b.hote.derniersXY[k];
    EXPECT_EQ(dernier, static_cast<std::int64_t>(30 * (k + 1) - 1));
    std::set<std::pair<int, int>> attendus;
    for (std::int64_t i = 0; i <= dernier; ++i)
      attendus.insert({xeOscXY(a.tvA[t][static_cast<std::size_t>(i)], a, b.hote.ecran),
                       yeOsc(v.tvA[t][static_cast<std::size_t>(i)], v, b.hote.ecran)});
    const QImage& im = b.hote.images[k];
    std::set<std::pair<int, int>> vus;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x)
        if (platform::FromQColor(im.pixelColor(x, y)) == 0x0000FF00) vus.insert({x, y});
    EXPECT_EQ(vus, attendus);
  }
}

// With only the abscissa channel active the slow XY frame draws no curve.
TEST(TrameLenteXY, AvecLaSeuleVoieAbscisseAucuneCourbe) {
  TBancLent b(1, 60, 1e-4);
  b.DM1.modeGeneral = 1;
  b.DM1.VoieAbsDo = 0;
  b.unite.sources[0] = testing_support::Sinus(2.0, 1000.0);
  b.moteur.monocoupLentXY();
  ASSERT_FALSE(b.hote.images.empty());
  const QImage& im = b.hote.images.back();
  int rouges = 0;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) rouges += platform::FromQColor(im.pixelColor(x, y)) == 0x000000FF;
  EXPECT_EQ(rouges, 0);
  EXPECT_TRUE(b.moteur.trameComplete);
}

// Filter steps per sample: each step stays within a twentieth of the time constant.
TEST(FiltreXY, PasParEchantillon) {
  struct Cas {
    const char* nom;
    double dt;
    float rc1;
    int pas;
  };
  for (const Cas& c : {Cas{"CinqCentsHertzAUneMilliseconde", 1e-3, 0.00031830987f, 63},
                       Cas{"PeriodeEgaleAuVingtieme", 0.05 / 20, 0.05f, 1},
                       Cas{"PeriodePlusCourte", 1e-5, 0.03183099f, 1},
                       Cas{"DoubleDuVingtieme", 2 * 0.03183099 / 20, 0.03183099f, 3},
                       Cas{"SansConstanteDeTemps", 1e-3, 0.0f, 1}}) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(NbPasFiltre(c.dt, c.rc1), c.pas);
    if (c.rc1 > 0 && c.pas > 1) {
      EXPECT_LE(c.dt / c.pas, c.rc1 / 20.0);
      EXPECT_GT(c.dt / (c.pas - 1), c.rc1 / 20.0);
    }
  }
}

// The slow XY frame's filter follows the continuous high-pass filter: after a step of 1 V spread
// over one sample period dt the output is rc/dt (1 - e^-dt/rc), then it decays by e^-dt/rc per
// sample. One step per sample would give 1 V.
TEST(FiltreXY, LesSousPasSuiventLeFiltreContinu) {
  TBancLent b(2, 8, 1e-3);
  b.DM1.modeGeneral = 1;
  b.DM1.VoieAbsDo = 0;
  b.unite.sources[1] = [](double t) { return t > 0.5e-3 ? 1.0 : 0.0; };
  b.moteur.filtre[1] = 2;
  b.moteur.rc1[1] = 0.00031830987f;
  b.moteur.monocoupLentXY();
  const auto& tv = b.DM1.VM[1].tvA[static_cast<std::size_t>(b.DM1.trame)];
  const double rc = 0.00031830987, dt = 1e-3;
  const double entree = TCentraleScriptee::VoltsDe(TCentraleScriptee::CodeDe(1.0));
  const double y1 = entree * rc / dt * (1 - std::exp(-dt / rc));
  const double y2 = y1 * std::exp(-dt / rc);
  EXPECT_NEAR(tv[0], 0.0, 1e-6);
  EXPECT_NEAR(tv[1], y1, 0.02 * y1);
  EXPECT_NEAR(tv[2], y2, 0.1 * y2);
}

}  // namespace
