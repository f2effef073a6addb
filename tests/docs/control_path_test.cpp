// docs/control-to-unit.md read against the code: every step of its tables names a file that
// exists and a function that this file defines.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/docs/source_texts.h"

namespace {

using docs_tests::CellulesDeLigne;
using docs_tests::SansCommentaires;
using docs_tests::TexteSource;

const QString kPageChemin = QStringLiteral("docs/control-to-unit.md");

// A name in backticks: `TQL7::SetRegistre`, `AppliqueSeuil`.
QString SansGuillemets(const QString& cellule) {
  static const QRegularExpression code(QStringLiteral("^`([^`]+)`$"));
  const QRegularExpressionMatch m = code.match(cellule);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Whether `code` defines the function `nom` (a member as Class::function): at the start of a
// line, after its return type, its parameters and qualifiers, then its body.
bool Definit(const QString& code, const QString& nom) {
  const QRegularExpression definition(
      QStringLiteral(R"(^[\w:<>,&* ]*(?<![\w:])%1\s*\([^;]*?\)[^;{()]*\{)").arg(QRegularExpression::escape(nom)),
      QRegularExpression::MultilineOption);
  return definition.match(code).hasMatch();
}

TEST(ControlPathPage, EveryStepNamesAFunctionThatItsFileDefines) {
  const QString page = TexteSource(kPageChemin);
  ASSERT_FALSE(page.isEmpty()) << kPageChemin.toStdString();
  const QStringList entete = {QStringLiteral("step"), QStringLiteral("file"), QStringLiteral("function"),
                              QStringLiteral("what it does")};
  int tableaux = 0;
  int etapes = 0;
  bool dansTableau = false;
  for (const QString& ligne : page.split(QLatin1Char('\n'))) {
    if (!ligne.startsWith(QLatin1Char('|'))) {
      dansTableau = false;
      continue;
    }
    const QStringList cellules = CellulesDeLigne(ligne);
    if (!dansTableau) {
      EXPECT_EQ(cellules, entete) << ligne.toStdString();
      dansTableau = true;
      ++tableaux;
      continue;
    }
    if (cellules.value(0).startsWith(QStringLiteral("---"))) {
      EXPECT_EQ(cellules.size(), entete.size()) << ligne.toStdString();
      continue;
    }
    ASSERT_EQ(cellules.size(), entete.size()) << ligne.toStdString();
    ++etapes;
    const QString fichier = SansGuillemets(cellules[1]);
    const QString fonction = SansGuillemets(cellules[2]);
    ASSERT_FALSE(fichier.isEmpty() || fonction.isEmpty()) << ligne.toStdString();
    const QString code = SansCommentaires(TexteSource(fichier));
    ASSERT_FALSE(code.isEmpty()) << fichier.toStdString() << " does not exist";
    EXPECT_TRUE(Definit(code, fonction)) << fichier.toStdString() << " does not define " << fonction.toStdString();
  }
  // The typed value, the button, the track bar, the loop's serving and the unit's setters.
  EXPECT_EQ(tableaux, 5);
  EXPECT_GE(etapes, 40);
}

// The check above finds a definition, not a call or a declaration.
TEST(ControlPathPage, ADefinitionIsToldFromACallAndADeclaration) {
  const QString code = QStringLiteral(
      "void TQL7::SetRegistre(std::uint8_t a,\n    std::uint8_t v) {\n  Lie(f)(a, v);\n}\n"
      "  AppliqueSeuil(*QL7, v);\n"
      "  if (Appelee(x)) {\n"
      "void Declaree(int x);\n"
      "TTrackBarWidget::TTrackBarWidget(QWidget* p) : QSlider(p) {\n}\n"
      "bool TFiche::Constante() const override {\n}\n");
  EXPECT_TRUE(Definit(code, QStringLiteral("TQL7::SetRegistre")));
  EXPECT_TRUE(Definit(code, QStringLiteral("TTrackBarWidget::TTrackBarWidget")));
  EXPECT_TRUE(Definit(code, QStringLiteral("TFiche::Constante")));
  EXPECT_FALSE(Definit(code, QStringLiteral("AppliqueSeuil")));
  EXPECT_FALSE(Definit(code, QStringLiteral("Appelee")));
  EXPECT_FALSE(Definit(code, QStringLiteral("Declaree")));
  EXPECT_FALSE(Definit(code, QStringLiteral("SetRegistre")));
}

}  // namespace
