// The control bar among other programs, on a desktop with a window manager (openbox, a
// stacking manager that keeps the windows in the "above" state in a layer of their own): the bar
// starts above every window; another program's window clicked comes in front of the bar, which
// stays in front of the program's own windows; the program's scope window clicked, the bar comes
// back above everything. The stacking is read from the window manager's own list of its windows
// (_NET_CLIENT_LIST_STACKING, with each window's _NET_WM_STATE), and the screen shows it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace barre_dessus {

using testing_support::TInventaire;
using testing_support::TServeurXPrive;
using testing_support::TSessionProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// The rank in the window manager's stack (0 at the bottom) of the window at that place or of
// that id; -1 when it is not there.
int Rang(const std::vector<TServeurXPrive::TFenetreGeree>& pile, const QRect& place, unsigned long id = 0) {
  for (std::size_t k = 0; k < pile.size(); ++k)
    if ((id != 0 && pile[k].id == id) || (id == 0 && pile[k].place == place)) return static_cast<int>(k);
  return -1;
}

// The share of the pixels of a picture that are white.
double PartBlanche(const QImage& image) {
  if (image.isNull()) return 0.0;
  int blancs = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) blancs += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
  return static_cast<double>(blancs) / (image.width() * image.height());
}

TEST(BarreDessus, AnotherProgramClickedComesAboveTheBarWhichStaysAboveTheProgramsWindows) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.gestionnaireFenetres = true;
  TSessionProgramme s(options);
  s.Demarre();
  ASSERT_FALSE(HasFatalFailure());
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  const TInventaire i = s.Inventaire();
  const QRect barre = i.Visible(QStringLiteral("Pelmorax")) != nullptr ? i.Visible(QStringLiteral("Pelmorax"))->rect : QRect();
  const auto* scope = i.Visible(QStringLiteral("FicheOscillo_QL7_001"));
  const auto* titreScope = i.Visible(QStringLiteral("PanelTitreOscilloX"));
  ASSERT_FALSE(barre.isEmpty());
  ASSERT_NE(scope, nullptr);
  ASSERT_NE(titreScope, nullptr);

  std::string pourquoi;
  std::vector<TServeurXPrive::TFenetreGeree> pile;
  const auto attends = [&](const std::function<bool()>& condition) {
    return s.AttendsInventaire(
                [&](const TInventaire&) {
                  pile = s.X().PileDuGestionnaire();
                  return condition();
                },
                kAttenteMs)
        .has_value();
  };
  // The bar above everything: in the "above" state, on top of the window manager's stack.
  const auto barreAuDessus = [&] {
    const int b = Rang(pile, barre);
    if (b < 0) return (pourquoi = "the bar is not among the managed windows"), false;
    if (!pile[static_cast<std::size_t>(b)].dessus) return (pourquoi = "the bar is not in the above state"), false;
    if (b != static_cast<int>(pile.size()) - 1) return (pourquoi = "a window is above the bar"), false;
    return true;
  };
  ASSERT_TRUE(attends(barreAuDessus)) << "at the start: " << pourquoi;

  // Another program's window over the right part of the bar and the scope's top, clicked where
  // the bar does not cover it, as a user clicks a browser beside the program.
  const unsigned long autre = s.X().OuvreFenetreEtrangere(QRect(barre.center().x(), 10, 500, 300),
                                                          QStringLiteral("Another program"));
  ASSERT_NE(autre, 0u);
  QRect placeAutre;
  ASSERT_TRUE(attends([&] {
    const int a = Rang(pile, QRect(), autre);
    if (a >= 0) placeAutre = pile[static_cast<std::size_t>(a)].place;
    return a >= 0 && placeAutre.bottom() > barre.bottom() + 40;
  })) << "the other program's window was not managed below the bar";
  s.X().Clique(QPoint(placeAutre.center().x(), (barre.bottom() + placeAutre.bottom()) / 2));
  const QRect commun = placeAutre.intersected(barre);
  ASSERT_FALSE(commun.isEmpty());
  const bool autreDevant = attends([&] {
    const int a = Rang(pile, QRect(), autre), b = Rang(pile, barre), o = Rang(pile, scope->rect);
    if (a < 0 || b < 0 || o < 0) return (pourquoi = "a window is not managed"), false;
    if (!(a > b)) return (pourquoi = "the bar is above the other program's window"), false;
    if (!(b > o)) return (pourquoi = "the scope window is above the bar"), false;
    if (pile[static_cast<std::size_t>(b)].dessus) return (pourquoi = "the bar is still in the above state"), false;
    // And on the screen: where both lie, the other program's white window.
    if (PartBlanche(s.Zone(commun)) < 0.95) return (pourquoi = "the bar shows over the other program's window"), false;
    return true;
  });
  s.Capture(QStringLiteral("stay_on_top_other_program_in_front.png"));
  EXPECT_TRUE(autreDevant) << "the other program clicked: " << pourquoi;

  // The program's scope window clicked (its title): the bar above everything again, and over the
  // other program's window on the screen.
  s.X().Clique(QPoint(titreScope->rect.left() + 10, titreScope->rect.center().y()));
  const bool barreDevant = attends([&] {
    if (!barreAuDessus()) return false;
    if (PartBlanche(s.Zone(commun)) > 0.5) return (pourquoi = "the other program's window shows over the bar"), false;
    return true;
  });
  s.Capture(QStringLiteral("stay_on_top_program_in_front.png"));
  EXPECT_TRUE(barreDevant) << "the program clicked again: " << pourquoi;
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace barre_dessus
