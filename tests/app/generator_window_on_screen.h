#pragma once
// Generator window 1 of the real program, as the tests reach its controls: a mode button in the
// scroller of the mode buttons, and a bar on its mode's panel and its page of the periodic signal.
#include <gtest/gtest.h>

#include "tests/support/program_session.h"

namespace testing_support {

// A mode button of window 1, in the scroller of the mode buttons: the scroller is turned with
// the wheel until most of the button shows, and the button clicked where it shows.
inline void CliqueBoutonDeMode(TSessionProgramme& s, const QString& bouton) {
  const auto partieVisible = [&bouton](const TInventaire& i) {
    const TWidgetProgramme* b = i.Visible(bouton);
    const TWidgetProgramme* zone = i.Visible(QStringLiteral("PSCFonctionGBF"));
    if (b == nullptr || zone == nullptr) return QRect();
    const QRect r = b->rect.intersected(zone->rect);
    return r.height() * 4 >= b->rect.height() * 3 ? r : QRect();
  };
  for (int crans : {0, -3, 3, -6}) {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* zone = i.Visible(QStringLiteral("PSCFonctionGBF"));
    ASSERT_NE(zone, nullptr);
    if (crans != 0) s.X().Molette(zone->rect.center(), crans);
    const auto vu = s.AttendsInventaire([&](const TInventaire& j) { return !partieVisible(j).isNull(); }, 3000);
    if (vu.has_value()) {
      s.X().Clique(partieVisible(*vu).center());
      return;
    }
  }
  FAIL() << bouton.toStdString() << " never shows in its scroller";
}

// A bar of generator window 1 with the box that shows its value, on the panel of a mode and,
// for the periodic signal, on one of its pages.
struct TBarreGBF {
  const char* barre;
  const char* edit;
  const char* mode;  // the window's button of the emission mode
  bool page;         // on a page of the periodic signal (the pages' tabs clicked to it)
};

// Window 1 in the bar's mode, on the bar's page; false when the bar does not show there (a unit
// whose generator has no such bar).
inline bool MontreLaBarre(TSessionProgramme& s, const TBarreGBF& b, int maxMs) {
  const auto montree = [&b](const TInventaire& i) {
    return i.Visible(QString::fromLatin1(b.barre)) != nullptr && i.Visible(QString::fromLatin1(b.edit)) != nullptr;
  };
  // The tab bar of the periodic signal's pages, when shown.
  const auto onglets = [](const TInventaire& i) -> const TWidgetProgramme* {
    for (const TWidgetProgramme& w : i.Widgets())
      if (w.visible && w.parent == QStringLiteral("PCUper") && w.classe == QStringLiteral("QTabBar")) return &w;
    return nullptr;
  };
  if (montree(s.Inventaire())) return true;
  // The mode's button, unless the periodic signal's pages show already.
  if (!b.page || onglets(s.Inventaire()) == nullptr) {
    CliqueBoutonDeMode(s, QString::fromLatin1(b.mode));
    if (testing::Test::HasFatalFailure()) return false;
    s.AttendsInventaire([&](const TInventaire& i) { return montree(i) || (b.page && onglets(i) != nullptr); }, maxMs);
  }
  if (b.page && !montree(s.Inventaire())) {
    // The page's tab: clicks along the tab bar, from its first tab on, until the page shows.
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* barre = onglets(i);
    if (barre == nullptr) return false;
    const QRect r = barre->rect;
    for (int x = r.left() + 10; x < r.right() && !montree(s.Inventaire()); x += 20) {
      s.X().Clique(QPoint(x, r.center().y()));
      s.AttendsInventaire(montree, 500);
    }
  }
  return s.AttendsInventaire(montree, 3000).has_value();
}

}  // namespace testing_support
