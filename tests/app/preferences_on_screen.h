#pragma once
// The preferences of the real program on the screen of a program session: opened with the bar's
// options button on one of their pages, and applied.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/program_session.h"

namespace testing_support {

// The preferences opened on the page that shows the widget `temoin`: the tabs are taken from the
// first one on with the keyboard until it shows. The inventory of that page; nothing (and a
// failure) when it did not come.
inline std::optional<TInventaire> OuvreLesPreferences(TSessionProgramme& s, const QString& temoin, int attenteMs) {
  s.Clique(QStringLiteral("SBTOptions"));
  const auto dialogue = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) != nullptr; }, attenteMs);
  EXPECT_TRUE(dialogue.has_value()) << "no preferences";
  if (!dialogue.has_value()) return std::nullopt;
  const TWidgetProgramme* onglets = dialogue->Visible(QStringLiteral("qt_tabwidget_tabbar"));
  EXPECT_NE(onglets, nullptr);
  if (onglets == nullptr) return std::nullopt;
  const bool pris = s.CliqueEtAttendsClavier(QPoint(onglets->rect.left() + 12, onglets->rect.center().y()),
                                             QStringLiteral("qt_tabwidget_tabbar"), attenteMs);
  EXPECT_TRUE(pris) << "the tab bar did not take the click";
  if (!pris) return std::nullopt;
  std::optional<TInventaire> page;
  for (int k = 0; k < 8 && !page; ++k) {
    if (k > 0) s.X().Touche(QStringLiteral("Right"));
    page = s.AttendsInventaire([&](const TInventaire& i) { return i.Visible(temoin) != nullptr; }, 3000);
  }
  EXPECT_TRUE(page.has_value()) << "no page shows " << temoin.toStdString();
  return page;
}

// "Apply": true once the preferences have gone.
inline bool AppliqueLesPreferences(TSessionProgramme& s, int attenteMs) {
  s.Clique(QStringLiteral("BAppliquerOptions"));
  return s
      .AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) == nullptr; },
                         attenteMs)
      .has_value();
}

}  // namespace testing_support
