#pragma once
// The scope screen's menu in the real program, read off the screen: a right click on the screen
// opens it under the pointer with its five commands, and Escape closes it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <optional>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"

namespace testing_support {

// Right-clicks at p (a point of the scope screen, screen coordinates) and checks what the user
// sees: the menu opens with its corner under the pointer, its five commands one below the other
// with their texts (the cursor command saying whether it shows or hides the cursors), and its
// pixels over the screen; Escape closes it and the screen shows again what lay under it.
inline void VerifieMenuEcran(TSessionProgramme& session, QPoint p, bool curseursVisibles, const QString& capture,
                             int maxMs) {
  const QStringList noms = {QStringLiteral("MICPanneauControle"), QStringLiteral("MICModePleinEcran"),
                            QStringLiteral("MICCurseurs"), QStringLiteral("MICOptionsEcran"),
                            QStringLiteral("MICAide")};
  // The commands' texts in the program's own French and in the English of its language file:
  // the program shows one of the two.
  const auto textesMenu = [&] {
    return QStringList{TextesUI[646], TextesUI[33], TextesUI[curseursVisibles ? 144 : 145], TextesUI[645],
                       TextesUI[280]};
  };
  InitialiseTextesUI();
  const QStringList francais = textesMenu();
  QStringList anglais;
  const int lu = ChargeFichierLangue(QStringLiteral("ENG"), DossierDuProgramme() + QStringLiteral("/pelmorax"));
  if (lu == LangueChargee || lu == FichierLangueIncomplet) anglais = textesMenu();
  InitialiseTextesUI();
  const QImage avant = session.Ecran();
  session.X().Clique(p, 3);
  const std::optional<TInventaire> ouvert = session.AttendsInventaire(
      [&](const TInventaire& i) {
        if (i.Visible(QStringLiteral("PPPMEcran")) == nullptr) return false;
        for (const QString& n : noms)
          if (i.Visible(n) == nullptr) return false;
        return true;
      },
      maxMs);
  session.Capture(capture);
  ASSERT_TRUE(ouvert.has_value()) << "no screen menu after the right click";
  const TWidgetProgramme& menu = *ouvert->Visible(QStringLiteral("PPPMEcran"));
  EXPECT_LE((menu.rect.topLeft() - p).manhattanLength(), 2) << "the menu is not under the pointer";
  const QStringList& textes =
      !anglais.isEmpty() && ouvert->Visible(noms[0])->texte == anglais[0] ? anglais : francais;
  int bas = menu.rect.top();
  for (qsizetype k = 0; k < noms.size(); ++k) {
    const TWidgetProgramme& item = *ouvert->Visible(noms[k]);
    EXPECT_EQ(item.parent, QStringLiteral("PPPMEcran"));
    EXPECT_EQ(item.texte, textes[k]) << noms[k].toStdString();
    EXPECT_TRUE(menu.rect.contains(item.rect)) << noms[k].toStdString();
    EXPECT_GE(item.rect.top(), bas) << noms[k].toStdString();  // one below the other, in order
    bas = item.rect.bottom();
  }
  // On the screen: the menu's pixels over what was there.
  QImage vu;
  EXPECT_TRUE(AttendsEnTempsReel(
      [&] {
        vu = session.Zone(menu.rect);
        return PixelsDifferents(vu, avant.copy(menu.rect)) > menu.rect.width() * menu.rect.height() / 4;
      },
      maxMs))
      << "the menu does not show on the screen";
  session.X().Touche(QStringLiteral("Escape"));
  const std::optional<TInventaire> ferme = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PPPMEcran")) == nullptr; }, maxMs);
  EXPECT_TRUE(ferme.has_value()) << "Escape did not close the menu";
  EXPECT_TRUE(AttendsEnTempsReel(
      [&] {
        return PixelsDifferents(session.Zone(menu.rect), vu) > menu.rect.width() * menu.rect.height() / 4;
      },
      maxMs))
      << "the menu stays on the screen after Escape";
}

}  // namespace testing_support
