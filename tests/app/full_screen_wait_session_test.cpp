// A fast XY single shot in full screen, on the screen that the window draws itself, waiting for a
// trigger that never comes (the simulated QL7's EA1 carries nothing). Each time the wait runs
// out the frame ends without a figure, and the scale labels of the bottom division are written
// once more on the screen shown, over themselves: their smoothed edges build up. Stopped, the
// full screen shows the same labels as written once, and they stay so.
#include <gtest/gtest.h>

#include <QImage>
#include <QThread>
#include <optional>

#include "tests/app/run_state_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_ink.h"

namespace attente_plein_ecran {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TLumiereEcran;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr int kEtatMs = testing_support::kEtatAfficheMs;

// The scope screen's pixels now (empty when it is not shown).
QImage EcranOscillo(TSessionProgramme& s) {
  const TInventaire inventaire = s.Inventaire();
  const TWidgetProgramme* ecran = inventaire.Visible(QStringLiteral("iEcran"));
  return ecran != nullptr ? s.Zone(*ecran).convertToFormat(QImage::Format_RGB32) : QImage();
}

// Full screen entered or left with the bar's button: the screen image covers the display and
// the scope window is put away, or the window is back with its screen. The bar's place.
QRect BasculePleinEcran(TSessionProgramme& s, bool versPleinEcran) {
  const QRect affichage(QPoint(0, 0), testing_support::TOptionsSession().ecran);
  s.Clique(QStringLiteral("SBpleinEcran"));
  const auto vu = s.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
        const bool fenetre = i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr;
        return e != nullptr && (e->rect == affichage) == versPleinEcran && fenetre != versPleinEcran;
      },
      kEtatMs);
  EXPECT_TRUE(vu.has_value()) << (versPleinEcran ? "the screen did not cover the display" : "the scope window did not come back");
  if (!vu.has_value()) return {};
  const TWidgetProgramme* bouton = vu->Visible(QStringLiteral("SBpleinEcran"));
  const TWidgetProgramme* barre = bouton != nullptr ? vu->Visible(bouton->fenetre) : nullptr;
  return barre != nullptr ? barre->rect : QRect();
}

// The rows of the grid's bottom division, between its last two level lines: the drawing area is
// where the screen's background colour fills most of the rows and columns, and the line above
// its bottom edge is the first row up that the background does not fill for the most part.
struct TDivisionDuBas {
  int haut = 0, bas = 0;
};

std::optional<TDivisionDuBas> DivisionDuBas(const QImage& z) {
  const QRgb fond = testing_support::CouleurFond(z) & 0xFFFFFF;
  const auto part = [&](bool colonne, int i) {
    const int n = colonne ? z.height() : z.width();
    int compte = 0;
    for (int j = 0; j < n; ++j) compte += ((colonne ? z.pixel(i, j) : z.pixel(j, i)) & 0xFFFFFF) == fond;
    return static_cast<double>(compte) / n;
  };
  int g = 0, d = z.width() - 1, bas = z.height() - 1;
  while (g < d && part(true, g) < 0.5) ++g;
  while (d > g && part(true, d) < 0.5) --d;
  while (bas > 0 && part(false, bas) < 0.5) --bas;
  if (d - g < z.width() / 2 || bas < z.height() / 2) return std::nullopt;
  const auto remplie = [&](int y) {
    int compte = 0;
    for (int x = g; x <= d; ++x) compte += (z.pixel(x, y) & 0xFFFFFF) == fond;
    return 2 * compte > d - g + 1;
  };
  int haut = bas;
  while (haut > 0 && remplie(haut)) --haut;
  if (bas - haut < 10) return std::nullopt;
  return TDivisionDuBas{haut, bas + 1};
}

// Where two pictures of the screen differ: how many pixels, and the rows they span.
struct TEcart {
  int pixels = 0;
  int haut = -1, bas = -1;
};

// Outside the control bar, which stays above the full screen.
TEcart Ecart(const QImage& a, const QImage& b, const QRect& barre) {
  TEcart e;
  if (a.size() != b.size()) {
    e.pixels = -1;
    return e;
  }
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!barre.contains(x, y) && (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) {
        ++e.pixels;
        if (e.haut < 0) e.haut = y;
        e.bas = y;
      }
  return e;
}

TEST(ProgramFullScreenWait, TheScaleLabelsAreWrittenAgainEachTimeTheXYWaitRunsOut) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = testing_support::EcranClassiqueEtValeursTapees;
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());

  // Stopped, in XY with a sweep of 8 ms (a fast frame), triggered on a level of EA1.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kEtatMs);
  ASSERT_EQ(testing_support::AttendsEtat(session, testing_support::Arrete(), kEtatMs), testing_support::Arrete());
  session.CliqueEtAttendsFace(QStringLiteral("SBXY"), TFace::Bas, kEtatMs);
  QString base;
  const TInventaire xy = session.Inventaire();
  if (const TWidgetProgramme* b = xy.VisibleDeTexte(QStringLiteral("SBDureesXY["), QStringLiteral("8 ms")))
    base = b->nom;
  ASSERT_FALSE(base.isEmpty()) << "no sweep of 8 ms";
  session.CliqueEtAttendsFace(base, TFace::Bas, kEtatMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[1]"), TFace::Bas, kEtatMs);
  if (session.FaceAffichee(QStringLiteral("SBSynchroSeuil")) != TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBSynchroSeuil"), TFace::Bas, kEtatMs);

  // A single shot waits for its trigger and is stopped: the records and the scales are those of
  // these settings.
  const testing_support::TEtatMarche enAttente{TFace::Desactive, TFace::Bas, TLumiereEcran::Allumee};
  session.Clique(QStringLiteral("SBMonocoup"));
  ASSERT_EQ(testing_support::AttendsEtat(session, enAttente, kEtatMs), enAttente) << "the single shot does not wait";
  session.Clique(QStringLiteral("SBMonocoup"));
  ASSERT_EQ(testing_support::AttendsEtat(session, testing_support::Arrete(), kEtatMs), testing_support::Arrete());

  // Full screen while stopped: the labels as written once, and nothing writes them again.
  const QRect barre = BasculePleinEcran(session, true);
  ASSERT_FALSE(barre.isEmpty()) << "no control bar over the full screen";
  std::optional<QImage> arrete;
  testing_support::AttendsEnTempsReel(
      [&] {
        const QImage vue = EcranOscillo(session);
        if (vue.size() == testing_support::TOptionsSession().ecran && DivisionDuBas(vue).has_value()) arrete = vue;
        return arrete.has_value();
      },
      kEtatMs, 200);
  ASSERT_TRUE(arrete.has_value()) << "the full screen shows no grid";
  const std::optional<TDivisionDuBas> division = DivisionDuBas(*arrete);
  ASSERT_TRUE(division.has_value()) << "no grid on the full screen";
  QThread::msleep(2000);
  const QImage arreteEncore = EcranOscillo(session);
  session.Capture(QStringLiteral("full_screen_wait_stopped.png"));
  EXPECT_EQ(Ecart(*arrete, arreteEncore, barre).pixels, 0) << "the stopped full screen changed";

  // Docked again, the same single shot; full screen during its wait. The screen it shows differs
  // from the stopped one by the labels written again at the ends of the wait, and by nothing
  // else.
  ASSERT_FALSE(BasculePleinEcran(session, false).isEmpty());
  session.Clique(QStringLiteral("SBMonocoup"));
  ASSERT_EQ(testing_support::AttendsEtat(session, enAttente, kEtatMs), enAttente) << "the single shot does not wait";
  ASSERT_EQ(BasculePleinEcran(session, true), barre);
  TEcart ecart;
  QImage attente;
  testing_support::AttendsEnTempsReel(
      [&] {
        attente = EcranOscillo(session);
        ecart = Ecart(*arrete, attente, barre);
        return ecart.pixels > 0;
      },
      kEtatMs, 200);
  // A few more ends of the wait: the labels' edges have built up.
  QThread::msleep(2000);
  attente = EcranOscillo(session);
  ecart = Ecart(*arrete, attente, barre);
  session.Capture(QStringLiteral("full_screen_wait_waiting.png"));
  EXPECT_GT(ecart.pixels, 100) << "the labels were not written again during the wait";
  if (ecart.pixels > 0) {
    EXPECT_GT(ecart.haut, division->haut) << "the screen changed above the bottom division (rows " << ecart.haut << " to "
                                          << ecart.bas << ", the division from " << division->haut << " to " << division->bas << ")";
    EXPECT_LT(ecart.bas, division->bas) << "the screen changed below the bottom division (rows " << ecart.haut << " to "
                                        << ecart.bas << ", the division from " << division->haut << " to " << division->bas << ")";
  }

  // Docked, the single shot stopped.
  BasculePleinEcran(session, false);
  session.Clique(QStringLiteral("SBMonocoup"));
  EXPECT_EQ(testing_support::AttendsEtat(session, testing_support::Arrete(), kEtatMs), testing_support::Arrete());
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace attente_plein_ecran
