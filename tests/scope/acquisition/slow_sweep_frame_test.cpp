// The slow sweep frame: read by read conversion into the frame being filled and the strip drawn
// after each read, on a real screen model and the three GDI layers.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/colours.h"
#include "scope/cursors/coordinate_transforms.h"
#include "tests/scope/acquisition/slow_frame_host.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::TBancLent;
using testing_support::TCentraleScriptee;

constexpr double kQuantumLent = TCentraleScriptee::kVoltsParCode;
constexpr platform::TColor kRougeLent = 0x000000FF;

platform::TColor PixelLent(const QImage& im, int x, int y) { return platform::FromQColor(im.pixelColor(x, y)); }

int XLent(const TBancLent& b, std::int64_t j) {
  return xeOsc(static_cast<float>(static_cast<double>(j) * b.DM1.dtDo), b.hote.ecran, b.DM1);
}

// Input k delivers sample j as (k + 1) x j quanta: exact values to compare.
void SourcesIndexeesLent(TBancLent& b) {
  const double dt = b.unite.dt0X;
  for (int k = 0; k < 4; ++k)
    b.unite.sources[static_cast<std::size_t>(k)] = [dt, k](double t) { return (k + 1) * std::round(t / dt) * kQuantumLent; };
}

// Each read redraws only its strip: from one pixel past the previous point (two before it on
// the first read) to five pixels past its last point, plus the column where the new piece
// starts.
TEST(TrameLente, ChaqueLectureNeRedessineQueSaBande) {
  TBancLent b(1, 100);
  b.unite.sources[0] = testing_support::Sinus(2.0, 250.0);
  b.unite.bloc = 20;
  b.moteur.monocoupLent();
  ASSERT_EQ(b.hote.lectures.size(), 5u);
  QImage avant = b.hote.images[0];
  for (std::size_t k = 0; k < b.hote.lectures.size(); ++k) {
    SCOPED_TRACE(k);
    const TLectureLente& l = b.hote.lectures[k];
    EXPECT_EQ(l.premiereLecture, k == 0);
    const int L = XLent(b, l.premier - 1) + (k == 0 ? -2 : 1);
    const int R = XLent(b, l.dernier) + 5;
    EXPECT_EQ(b.hote.bandes[k], QRect(QPoint(L - 1, 0), QPoint(R, b.hote.gdi.iEcran.height() - 1))
                                    .intersected(b.hote.gdi.iEcran.rect()));
    if (k == 0) continue;
    const QImage& apres = b.hote.images[k];
    int changes = 0;
    for (int y = 0; y < apres.height(); ++y)
      for (int x = 0; x < apres.width(); ++x) {
        if (apres.pixel(x, y) == avant.pixel(x, y)) continue;
        ++changes;
        EXPECT_TRUE(x >= L - 1 && x <= R) << x << "," << y;
      }
    EXPECT_GT(changes, 0);
    avant = apres;
  }
}

// The front: five lines at R .. R - 4, darkened by 0, 10, 20, 30 and 40 %.
TEST(TrameLente, LeFrontEstFaitDeCinqLignesDeplusEnPlusSombres) {
  TBancLent b(1, 100);
  b.unite.sources[0] = testing_support::Continu(0.0);
  b.unite.bloc = 40;
  b.unite.scripts[0] = {40, -10};  // the frame ends after its first read
  b.moteur.monocoupLent();
  ASSERT_EQ(b.hote.lectures.size(), 1u);
  const QImage& im = b.hote.images[0];
  const int R = XLent(b, b.hote.lectures[0].dernier) + 5;
  const int y = b.hote.ecran.mSupO + 3;  // above the trace and the centring line
  for (int k = 0; k <= 4; ++k)
    EXPECT_EQ(PixelLent(im, R - k, y), AssombritCouleur(b.hote.affichage.clFront, 10.0f * k)) << k;
  EXPECT_NE(PixelLent(im, R + 1, y), b.hote.affichage.clFront);
}

// A read of fewer words than one group converts no point but moves the front on screen.
TEST(TrameLente, UneLectureCourteNeConvertitRienMaisRedessineLeFront) {
  TBancLent b(2, 100);
  SourcesIndexeesLent(b);
  b.unite.scripts[0] = {1, -10};
  b.moteur.monocoupLent();
  ASSERT_EQ(b.hote.lectures.size(), 1u);
  const TLectureLente& l = b.hote.lectures[0];
  EXPECT_LT(l.dernier, l.premier);
  EXPECT_FALSE(l.premiereLecture);
  EXPECT_EQ(b.DM1.nbPtsTrame1[static_cast<std::size_t>(b.DM1.trame)], 0);
  EXPECT_EQ(b.moteur.r, 1);
  const int R = XLent(b, l.premier - 1) + 5;
  EXPECT_EQ(PixelLent(b.hote.images[0], R, b.hote.ecran.mSupO + 3), b.hote.affichage.clFront);
}

// The record's frame length bounds the points, with no pretrigger offset: point j is stored at
// index j, and the unit's extra points are not read.
TEST(TrameLente, LeDernierPointVientDeNbPtsDoSansDecalage) {
  TBancLent b(2, 60);
  SourcesIndexeesLent(b);
  b.moteur.nbPtsPC = 5;
  b.unite.nbPts0X = 80;  // the unit delivers more than the record shows
  b.moteur.monocoupLent();
  const auto t = static_cast<std::size_t>(b.DM1.trame);
  for (int j = 0; j < 60; ++j) {
    EXPECT_FLOAT_EQ(b.DM1.VM[0].tvA[t][static_cast<std::size_t>(j)], static_cast<float>(j * kQuantumLent)) << j;
    EXPECT_FLOAT_EQ(b.DM1.VM[1].tvA[t][static_cast<std::size_t>(j)], static_cast<float>(2 * j * kQuantumLent)) << j;
  }
  EXPECT_EQ(b.hote.lectures.back().dernier, 59);
  EXPECT_EQ(b.DM1.nbPtsTrame1[t], 60);
  EXPECT_EQ(b.DM1.ptFront, 59);
}

// The threshold form stores sample j moved towards the trigger instant at index j - 1; the last
// index holds the last sample itself instead of the zero of a cleared frame.
TEST(TrameLente, LaFormeAuSeuilEcritAussiLeDernierIndex) {
  TBancLent b(1, 50);
  SourcesIndexeesLent(b);
  b.unite.modeDecl = 1;
  b.unite.dtPretrigScript = 0.25 * b.unite.dt0X;
  b.unite.bloc = 16;
  b.moteur.monocoupLent();
  const auto& tv = b.DM1.VM[0].tvA[static_cast<std::size_t>(b.DM1.trame)];
  for (int k = 0; k < 49; ++k) EXPECT_NEAR(tv[static_cast<std::size_t>(k)], (k + 0.25) * kQuantumLent, 1e-6) << k;
  EXPECT_NEAR(tv[49], 49 * kQuantumLent, 1e-6);
  EXPECT_NEAR(b.DM1.VM[0].max, 49 * kQuantumLent, 1e-6);
}

// Continuous mode stopped half-way through a frame: the new trace on the left, the old one on
// the right, and the frame to memorise is still the previous complete one.
TEST(TrameLente, UneTramePermanenteArreteeAMiCheminGardeLAncienneADroite) {
  TBancLent b(1, 100);
  double niveau = 1.0;
  b.unite.sources[0] = [&niveau](double) { return niveau; };
  b.unite.bloc = 25;
  b.moteur.ModePermanent = true;
  b.moteur.monocoupLent();
  ASSERT_TRUE(b.moteur.trameComplete);
  const int complete = b.DM1.trame;
  EXPECT_EQ(b.DM1.trameAMemo, complete);
  niveau = -1.0;
  b.horloge.aLecture(1, 2, [&] { b.moteur.protocole.sortieBoucleX = true; });
  b.moteur.monocoupLent();
  EXPECT_NE(b.DM1.trame, complete);
  EXPECT_EQ(b.DM1.trameAMemo, complete);
  EXPECT_EQ(b.DM1.nbPtsTrame1[static_cast<std::size_t>(b.DM1.trame)], 50);
  const QImage& im = b.hote.images.back();
  const TVoieMesuree& vm = b.DM1.VM[0];
  const int yNouveau = yeOsc(-1.0f, vm, b.hote.ecran);
  const int yAncien = yeOsc(1.0f, vm, b.hote.ecran);
  for (int j : {10, 30}) {
    EXPECT_EQ(PixelLent(im, XLent(b, j), yNouveau), kRougeLent) << j;
    EXPECT_NE(PixelLent(im, XLent(b, j), yAncien), kRougeLent) << j;
  }
  for (int j : {70, 90}) {
    EXPECT_EQ(PixelLent(im, XLent(b, j), yAncien), kRougeLent) << j;
    EXPECT_NE(PixelLent(im, XLent(b, j), yNouveau), kRougeLent) << j;
  }
}

// The polyline goes on across reads from the last point drawn: no column between the first and
// the last point is left without the trace.
TEST(TrameLente, LaPolyligneContinueDUneLectureALAutre) {
  TBancLent b(1, 100);
  b.unite.sources[0] = testing_support::Sinus(3.0, 200.0);
  b.unite.bloc = 7;
  b.moteur.monocoupLent();
  ASSERT_EQ(b.hote.affichage.modeDessinVMO, 1);
  ASSERT_GT(b.hote.lectures.size(), 10u);
  const QImage& im = b.hote.images.back();
  for (int x = XLent(b, 0); x < XLent(b, 99); ++x) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y) n += PixelLent(im, x, y) == kRougeLent;
    EXPECT_GT(n, 0) << x;
  }
  // The painter's last point is the frame's last point.
  EXPECT_EQ(b.hote.dessin.xeAnc[0], XLent(b, 99));
}

// The GDI slow frames sleep 5 ms after triggering; the fast ones do not.
TEST(TrameLente, LesTramesLentesDormentCinqMillisecondesApresLeDeclenchement) {
  struct Cas {
    const char* nom;
    void (TMoteurAcquisition::*routine)();
    std::int64_t sommeil;
  };
  for (const Cas& c : {Cas{"Lent", &TMoteurAcquisition::monocoupLent, 5},
                       Cas{"LentXY", &TMoteurAcquisition::monocoupLentXY, 5},
                       Cas{"Rapide", &TMoteurAcquisition::monocoupRapide, 0},
                       Cas{"RapideXY", &TMoteurAcquisition::monocoupRapideXY, 0}}) {
    SCOPED_TRACE(c.nom);
    TBancLent b(2, 40);
    (b.moteur.*c.routine)();
    EXPECT_TRUE(b.moteur.trameComplete);
    EXPECT_EQ(b.horloge.fake.sleptMs(), c.sommeil);
  }
}

// Events are pumped after every read with data, and a unit that stops acquiring ends the frame
// at the next check.
TEST(TrameLente, PompeApresChaqueLectureEtFinQuandLUniteSArrete) {
  struct Cas {
    const char* nom;
    void (TMoteurAcquisition::*routine)();
  };
  for (const Cas& c : {Cas{"Lent", &TMoteurAcquisition::monocoupLent},
                       Cas{"LentXY", &TMoteurAcquisition::monocoupLentXY},
                       Cas{"RapideXY", &TMoteurAcquisition::monocoupRapideXY}}) {
    SCOPED_TRACE(c.nom);
    TBancLent b(2, 200);
    b.unite.bloc = 40;
    (b.moteur.*c.routine)();
    EXPECT_EQ(b.unite.Compte("LireFifo=40"), 10u);
    EXPECT_EQ(b.hote.pompes, 10);

    TBancLent arret(2, 200);
    arret.unite.bloc = 40;
    arret.horloge.aLecture(0, 3, [&] { arret.unite.acqPeriodiqueEnCours = false; });
    (arret.moteur.*c.routine)();
    EXPECT_EQ(arret.unite.Compte("LireFifo=40"), 3u);
    EXPECT_FALSE(arret.moteur.trameComplete);
    EXPECT_EQ(arret.unite.Compte("arreteAcq"), 1u);
  }
}

// A frame that brings no sample leaves the frame shown and its points as they were.
TEST(TrameLente, UneTrameSansEchantillonLaisseLaTrameMontree) {
  TBancLent b(1, 50);
  SourcesIndexeesLent(b);
  b.moteur.monocoupLent();
  const int montree = b.DM1.trame;
  b.unite.scripts[1] = std::vector<int>(1000, 0);
  b.moteur.TypeDecl = 1;
  b.moteur.monocoupLent();
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::PasDeDeclenchement);
  EXPECT_EQ(b.DM1.trame, montree);
  EXPECT_EQ(b.DM1.trameADess, montree);
  EXPECT_EQ(b.DM1.nbPtsTrame1[static_cast<std::size_t>(montree)], 50);
}

}  // namespace
