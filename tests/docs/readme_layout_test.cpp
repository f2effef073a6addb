// The README's Layout section: a table that renders (as many cells in every row as in its
// header), rows short enough to read, with the long descriptions in a README of their folder,
// and the folders of the scope window's library counted and named as the build makes them.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "tests/docs/source_texts.h"

namespace {

using docs_tests::CellulesDeLigne;
using docs_tests::SourceExiste;
using docs_tests::TableauApres;
using docs_tests::TexteSource;

// A row longer than this is a page of its own: it goes to a README in its folder.
constexpr qsizetype kLongueurMaxLigne = 600;

TEST(ReadmeLayout, EveryRowHasAsManyCellsAsTheHeader) {
  const docs_tests::TTableauMarkdown t = TableauApres(TexteSource(QStringLiteral("README.md")), QStringLiteral("## Layout"));
  ASSERT_FALSE(t.entete.isEmpty()) << "no table under the README's Layout heading";
  const QStringList entete = CellulesDeLigne(t.entete);
  ASSERT_EQ(entete, (QStringList{QStringLiteral("folder"), QStringLiteral("holds")}));
  const QStringList delimiteur = CellulesDeLigne(t.delimiteur);
  EXPECT_EQ(delimiteur.size(), entete.size()) << t.delimiteur.toStdString();
  static const QRegularExpression cellule(QStringLiteral("^:?-{3,}:?$"));
  for (const QString& c : delimiteur) EXPECT_TRUE(cellule.match(c).hasMatch()) << c.toStdString();
  ASSERT_GE(t.lignes.size(), 10);
  for (std::size_t i = 0; i < t.cellules.size(); ++i)
    EXPECT_EQ(t.cellules[i].size(), entete.size()) << t.lignes[static_cast<qsizetype>(i)].left(120).toStdString();
}

TEST(ReadmeLayout, LongDescriptionsLiveInTheirFoldersReadme) {
  const docs_tests::TTableauMarkdown t = TableauApres(TexteSource(QStringLiteral("README.md")), QStringLiteral("## Layout"));
  ASSERT_FALSE(t.lignes.isEmpty());
  static const QRegularExpression lien(QStringLiteral(R"(\]\(([^)#]+)\))"));
  int renvois = 0;
  for (std::size_t i = 0; i < t.cellules.size(); ++i) {
    const QString& ligne = t.lignes[static_cast<qsizetype>(i)];
    EXPECT_LE(ligne.size(), kLongueurMaxLigne) << ligne.left(120).toStdString();
    for (auto m = lien.globalMatch(ligne); m.hasNext();) {
      const QString cible = m.next().captured(1);
      EXPECT_TRUE(SourceExiste(cible)) << cible.toStdString();
      // A folder's README is linked from that folder's row.
      if (cible.endsWith(QStringLiteral("/README.md"))) {
        ++renvois;
        const QString dossier = cible.chopped(QStringLiteral("README.md").size());
        EXPECT_EQ(t.cellules[i].value(0), QStringLiteral("`%1`").arg(dossier)) << cible.toStdString();
      }
    }
  }
  EXPECT_GE(renvois, 1);
}

// The folders of scope/ that pelmorax_scope is built from: those that scope/CMakeLists.txt does
// not leave out as libraries of their own.
QStringList DossiersDePelmoraxScope() {
  const QString cmake = TexteSource(QStringLiteral("scope/CMakeLists.txt"));
  static const QRegularExpression bibliotheque(
      QStringLiteral(R"(pelmorax_subsystem_library\(pelmorax_scope EXCLUDE ([\w ]+?)\s+LINK)"));
  const QRegularExpressionMatch m = bibliotheque.match(cmake);
  if (!m.hasMatch()) return {};
  const QStringList exclus = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList dossiers;
  const QDir scope(testing_support::DossierSources() + QStringLiteral("/scope"));
  for (const QString& d : scope.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (!exclus.contains(d)) dossiers << d;
  return dossiers;
}

QString NombreEnLettres(qsizetype n) {
  static const char* const mots[] = {"zero", "one", "two", "three", "four", "five", "six",
                                     "seven", "eight", "nine", "ten"};
  return n >= 0 && n <= 10 ? QString::fromLatin1(mots[n]) : QString::number(n);
}

// The README's dependency note and the scope window's header say how many folders make up the
// scope window's library and name each of them.
TEST(ReadmeLayout, TheScopeLibrarysFoldersAreCountedAndNamed) {
  const QStringList dossiers = DossiersDePelmoraxScope();
  ASSERT_GE(dossiers.size(), 3) << "pelmorax_scope's EXCLUDE list not found in scope/CMakeLists.txt";
  const QString nombre = NombreEnLettres(dossiers.size());

  QString phrase;
  for (const QString& l : TexteSource(QStringLiteral("README.md")).split(QLatin1Char('\n')))
    if (l.contains(QStringLiteral("`pelmorax_scope`"))) phrase = l;
  ASSERT_FALSE(phrase.isEmpty()) << "the README does not name pelmorax_scope";
  EXPECT_TRUE(phrase.contains(QStringLiteral("The scope window's %1 folders").arg(nombre))) << nombre.toStdString();
  for (const QString& d : dossiers) EXPECT_TRUE(phrase.contains(QStringLiteral("`scope/%1/`").arg(d))) << d.toStdString();

  const QString entete = TexteSource(QStringLiteral("scope/window/scope_window.h"));
  const qsizetype debut = entete.indexOf(QStringLiteral("Its code is spread over the %1 folders").arg(nombre));
  ASSERT_GE(debut, 0) << "scope_window.h does not count " << nombre.toStdString() << " folders";
  const QString commentaire = entete.mid(debut, entete.indexOf(QStringLiteral("#include"), debut) - debut);
  for (const QString& d : dossiers) EXPECT_TRUE(commentaire.contains(QStringLiteral(" %1/ ").arg(d))) << d.toStdString();
}

}  // namespace
