#pragma once
// Generator window 1 of the real program, as the tests reach its controls: a mode button in the
// scroller of the mode buttons, and a bar on its mode's panel and its page of the periodic signal;
// and as a user reads it: the captions of its range buttons and of the burst period, whole or cut
// on the screen, and the mode buttons reached with the scroller's own arrow.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "tests/support/face_caption.h"
#include "tests/support/program_session.h"

namespace testing_support {

// A mode button of window 1, in the scroller of the mode buttons: the scroller is turned with
// the wheel until most of the button shows, and the button clicked where it shows.
inline void CliqueBoutonDeMode(TSessionProgramme& s, const QString& bouton) {
  // The part of the button inside the scroller and inside its window (which a mode change may
  // still be resizing when the inventory is taken).
  const auto partieVisible = [&bouton](const TInventaire& i) {
    const TWidgetProgramme* b = i.Visible(bouton);
    const TWidgetProgramme* zone = i.Visible(QStringLiteral("PSCFonctionGBF"));
    if (b == nullptr || zone == nullptr) return QRect();
    QRect r = b->rect.intersected(zone->rect);
    if (const TWidgetProgramme* fenetre = i.Visible(QStringLiteral("FicheGBF_QL7"))) r = r.intersected(fenetre->rect);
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

// ---- Captions read off the screen -------------------------------------------------------------

// The range buttons of generator window 1 shown now whose caption the screen shows cut, each as
// its name and caption; `vus` counts the buttons read.
inline std::vector<std::string> LegendesCoupeesGBF(TSessionProgramme& s, int* vus = nullptr) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* fenetre = i.Visible(QStringLiteral("FicheGBF_QL7"));
  std::vector<std::string> coupees;
  if (vus != nullptr) *vus = 0;
  if (fenetre == nullptr) return {"no generator window 1"};
  const QImage ecran = s.Ecran();
  for (const TWidgetProgramme& w : i.Widgets()) {
    if (!w.visible || w.fenetre != fenetre->nom || !w.nom.startsWith(QStringLiteral("SBMult")) ||
        !fenetre->rect.contains(w.rect))
      continue;
    if (vus != nullptr) ++*vus;
    if (!LegendeEntiereSurLaFace(ecran.copy(w.rect)))
      coupees.push_back(w.nom.toStdString() + " \"" + w.texte.toStdString() + "\"");
  }
  return coupees;
}

// A word-wrapped label of window 1 whose caption the screen shows whole: its ink stops two
// columns short of the label's right edge, where a word too long for the label is cut.
inline bool EtiquetteEntiereGBF(TSessionProgramme& s, const QString& nom) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* l = i.Visible(nom);
  if (l == nullptr) return false;
  const QImage vue = s.Zone(l->rect);
  const TColonnesEncre c = ColonnesEncre(vue, 0, vue.height());
  int droite = -1;
  for (int x = 0; x < vue.width(); ++x)
    if (c.encre[static_cast<std::size_t>(x)]) droite = x;
  return droite >= 0 && droite <= vue.width() - 3;
}

// A mode button of window 1 reached as a user without a wheel reaches it: the down arrow of the
// mode buttons' scroller clicked until most of the button shows, then the button clicked. Fails
// the test when the arrow lies outside the window (out of the user's reach) or the button never
// comes into sight.
inline void CliqueBoutonDeModeParLaFleche(TSessionProgramme& s, const QString& bouton) {
  const auto partieVisible = [&bouton](const TInventaire& i) {
    const TWidgetProgramme* b = i.Visible(bouton);
    const TWidgetProgramme* zone = i.Visible(QStringLiteral("PSCFonctionGBF"));
    const TWidgetProgramme* fenetre = i.Visible(QStringLiteral("FicheGBF_QL7"));
    if (b == nullptr || zone == nullptr || fenetre == nullptr) return QRect();
    const QRect r = b->rect.intersected(zone->rect).intersected(fenetre->rect);
    return r.height() * 4 >= b->rect.height() * 3 ? r : QRect();
  };
  for (int clic = 0; clic <= 30; ++clic) {
    const TInventaire i = s.Inventaire();
    const QRect vu = partieVisible(i);
    if (!vu.isNull()) {
      s.X().Clique(vu.center());
      return;
    }
    const TWidgetProgramme* zone = i.Visible(QStringLiteral("PSCFonctionGBF"));
    const TWidgetProgramme* fenetre = i.Visible(QStringLiteral("FicheGBF_QL7"));
    ASSERT_TRUE(zone != nullptr && fenetre != nullptr);
    const TWidgetProgramme* barre = nullptr;
    for (const TWidgetProgramme& w : i.Widgets())
      if (w.visible && w.classe == QStringLiteral("QScrollBar") && w.fenetre == fenetre->nom &&
          zone->rect.contains(w.rect.topLeft()))
        barre = &w;
    ASSERT_NE(barre, nullptr) << "the mode buttons' scroller shows no scroll bar";
    const QPoint fleche(barre->rect.center().x(), barre->rect.bottom() - barre->rect.width() / 2);
    ASSERT_TRUE(fenetre->rect.contains(fleche))
        << "the scroller's down arrow lies at y " << fleche.y() << ", below the window's bottom "
        << fenetre->rect.bottom() << " (scroller " << zone->rect.height() << " px high)";
    s.X().Clique(fleche);
    s.AttendsInventaire([&](const TInventaire& j) { return !partieVisible(j).isNull(); }, 600);
  }
  FAIL() << bouton.toStdString() << " never shows in its scroller";
}

}  // namespace testing_support
