// docs/architecture.md's tables of interfaces read against the code: every abstract class whose
// name begins with THote has its row, every class the tables name is declared in the file they
// give and derives from its row's interface (the program's class, the test base in
// tests/support/, the recording host), and the test bases are named after their interface.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "tests/docs/source_texts.h"

namespace {

using docs_tests::ClassesDeclarees;
using docs_tests::NomsEtFichiers;
using docs_tests::TClasseDeclaree;
using docs_tests::TexteSource;

const QString kPageInterfaces = QStringLiteral("docs/architecture.md");

// The classes of the program and of its tests, read once.
const std::vector<TClasseDeclaree>& Classes() {
  static const std::vector<TClasseDeclaree> classes = [] {
    QStringList dossiers = docs_tests::DossiersDuProgramme();
    dossiers << QStringLiteral("tests");
    return ClassesDeclarees(dossiers);
  }();
  return classes;
}

const TClasseDeclaree* ClasseDans(const QString& nom, const QString& fichier) {
  for (const TClasseDeclaree& c : Classes())
    if (c.nom == nom && c.fichier == fichier) return &c;
  return nullptr;
}

// Whether the class `nom` that `fichier` declares derives from `base`, directly or through the
// classes its bases name.
bool DeriveDe(const QString& nom, const QString& fichier, const QString& base) {
  const TClasseDeclaree* c = ClasseDans(nom, fichier);
  if (c == nullptr) return false;
  for (const QString& b : c->bases)
    if (b == base || docs_tests::DeriveDe(Classes(), b, base)) return true;
  return false;
}

docs_tests::TTableauMarkdown Tableau(const QString& titre) {
  return docs_tests::TableauApres(TexteSource(kPageInterfaces), titre);
}

// A test base's name: its interface's without the leading T, then Vide.
QString NomDeLaBase(const QString& interface) { return interface.mid(1) + QStringLiteral("Vide"); }

const QStringList kTitres = {QStringLiteral("## Host interfaces"), QStringLiteral("## Other interfaces")};
const QStringList kColonnes = {QStringLiteral("interface"), QStringLiteral("asked by"),
                               QStringLiteral("program's class"),
                               QStringLiteral("test base (do-nothing)"),
                               QStringLiteral("recording host")};

TEST(InterfaceTable, ListsEveryAbstractClassWhoseNameBeginsWithTHote) {
  QSet<QString> listees;
  const docs_tests::TTableauMarkdown t = Tableau(kTitres[0]);
  for (const QStringList& cellules : t.cellules)
    for (const auto& [nom, fichier] : NomsEtFichiers(cellules.value(0))) listees.insert(nom);
  int abstraites = 0;
  for (const TClasseDeclaree& c : Classes()) {
    if (!c.nom.startsWith(QStringLiteral("THote")) || !c.abstraite || c.fichier.startsWith(QStringLiteral("tests/")))
      continue;
    ++abstraites;
    EXPECT_TRUE(listees.contains(c.nom)) << c.nom.toStdString() << " (" << c.fichier.toStdString()
                                         << ") is missing from " << kPageInterfaces.toStdString();
  }
  EXPECT_GE(abstraites, 20) << "the scan of the sources found too few host interfaces";
}

TEST(InterfaceTable, EveryRowNamesItsInterfaceAndClassesThatDeriveFromIt) {
  for (const QString& titre : kTitres) {
    const docs_tests::TTableauMarkdown t = Tableau(titre);
    ASSERT_GE(t.lignes.size(), 5) << titre.toStdString();
    EXPECT_EQ(docs_tests::CellulesDeLigne(t.entete), kColonnes) << titre.toStdString();
    EXPECT_EQ(docs_tests::CellulesDeLigne(t.delimiteur).size(), kColonnes.size()) << titre.toStdString();
    for (std::size_t i = 0; i < t.cellules.size(); ++i) {
      const QStringList& cellules = t.cellules[i];
      const std::string ligne = t.lignes[static_cast<qsizetype>(i)].left(100).toStdString();
      ASSERT_EQ(cellules.size(), kColonnes.size()) << ligne;
      const auto interfaces = NomsEtFichiers(cellules[0]);
      ASSERT_EQ(interfaces.size(), 1u) << ligne;
      const auto& [interface, entete] = interfaces.front();
      const TClasseDeclaree* declaree = ClasseDans(interface, entete);
      ASSERT_NE(declaree, nullptr) << interface.toStdString() << " is not declared in " << entete.toStdString();
      EXPECT_TRUE(declaree->abstraite) << interface.toStdString();
      EXPECT_FALSE(NomsEtFichiers(cellules[2]).empty()) << "no program's class: " << ligne;
      for (int colonne : {2, 3, 4}) {
        for (const auto& [nom, fichier] : NomsEtFichiers(cellules[colonne])) {
          EXPECT_TRUE(DeriveDe(nom, fichier, interface))
              << nom.toStdString() << " (" << fichier.toStdString() << ") does not derive from "
              << interface.toStdString();
          if (colonne == 3) {
            EXPECT_TRUE(fichier.startsWith(QStringLiteral("tests/support/")) && fichier.endsWith(QStringLiteral("_base.h")))
                << fichier.toStdString();
            EXPECT_EQ(nom, NomDeLaBase(interface));
          }
          if (colonne > 2) EXPECT_TRUE(fichier.startsWith(QStringLiteral("tests/"))) << fichier.toStdString();
          else EXPECT_FALSE(fichier.startsWith(QStringLiteral("tests/"))) << fichier.toStdString();
        }
        // A cell names its classes, or says there is none.
        if (NomsEtFichiers(cellules[colonne]).empty()) EXPECT_EQ(cellules[colonne], QStringLiteral("—")) << ligne;
      }
    }
  }
}

// Every do-nothing base in tests/support/ (a class of a *_base.h file that derives from an
// abstract class of the program) is one of the tables' test bases, named after its interface.
TEST(InterfaceTable, EveryTestBaseInTestsSupportHasItsRow) {
  QSet<QString> bases, interfaces;
  for (const QString& titre : kTitres)
    for (const QStringList& cellules : Tableau(titre).cellules)
      for (const auto& [nom, fichier] : NomsEtFichiers(cellules.value(3))) bases.insert(nom);
  for (const TClasseDeclaree& c : Classes())
    if (c.abstraite && !c.fichier.startsWith(QStringLiteral("tests/"))) interfaces.insert(c.nom);
  int trouvees = 0;
  for (const TClasseDeclaree& c : Classes()) {
    if (!c.fichier.startsWith(QStringLiteral("tests/support/")) || !c.fichier.endsWith(QStringLiteral("_base.h")))
      continue;
    for (const QString& interface : c.bases) {
      if (!interfaces.contains(interface)) continue;
      ++trouvees;
      EXPECT_EQ(c.nom, NomDeLaBase(interface)) << c.fichier.toStdString();
      EXPECT_TRUE(bases.contains(c.nom)) << c.nom.toStdString() << " (" << c.fichier.toStdString()
                                         << ") is missing from " << kPageInterfaces.toStdString();
    }
  }
  EXPECT_GE(trouvees, 20);
}

// The body of class `nom` as `texte` defines it, comments kept (empty when it is not there).
QString CorpsDeClasse(const QString& texte, const QString& nom) {
  const QRegularExpression debut(QStringLiteral(R"(\bclass\s+%1\b[^;{]*\{)").arg(nom));
  const QRegularExpressionMatch m = debut.match(texte);
  if (!m.hasMatch()) return {};
  qsizetype i = m.capturedEnd();
  for (int profondeur = 1; i < texte.size() && profondeur > 0; ++i) {
    if (texte[i] == QLatin1Char('{')) ++profondeur;
    else if (texte[i] == QLatin1Char('}')) --profondeur;
  }
  return texte.mid(m.capturedEnd(), i - m.capturedEnd());
}

// `code` with its comments and literals blanked out, every other character in its place.
QString SansCommentairesEnPlace(const QString& code) {
  static const QRegularExpression bruit(QStringLiteral(R"re(//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*")re"),
                                        QRegularExpression::DotMatchesEverythingOption);
  QString s = code;
  for (auto m = bruit.globalMatch(code); m.hasNext();) {
    const QRegularExpressionMatch b = m.next();
    s.replace(b.capturedStart(), b.capturedLength(), QString(b.capturedLength(), QLatin1Char(' ')));
  }
  return s;
}

// Every interface that has a test base declares its hooks in two groups, each opened by its
// line: first the requests, which a test base may leave empty, then the answers (every hook that
// returns something), which the program must give and a test base answers as the idle window.
TEST(InterfaceTable, EveryInterfaceWithATestBaseGroupsItsRequestsApartFromItsAnswers) {
  const QString requetes = QStringLiteral("// ==== requests:");
  const QString reponses = QStringLiteral("// ==== answers:");
  static const QRegularExpression crochet(
      QStringLiteral(R"(\bvirtual\s+([^;{}()]*?)\s*\b(\w+)\s*\([^;]*\)\s*(?:const\s*)?=\s*0\s*;)"));
  int interfaces = 0;
  for (const QString& titre : kTitres) {
    for (const QStringList& cellules : Tableau(titre).cellules) {
      if (NomsEtFichiers(cellules.value(3)).empty()) continue;
      const auto [interface, entete] = NomsEtFichiers(cellules.value(0)).front();
      SCOPED_TRACE(interface.toStdString() + " (" + entete.toStdString() + ")");
      ++interfaces;
      const QString corps = CorpsDeClasse(TexteSource(entete), interface);
      ASSERT_FALSE(corps.isEmpty());
      const qsizetype debutRequetes = corps.indexOf(requetes);
      const qsizetype debutReponses = corps.indexOf(reponses);
      EXPECT_EQ(corps.count(requetes), 1);
      EXPECT_LE(corps.count(reponses), 1);
      int crochets = 0;
      for (auto c = crochet.globalMatch(SansCommentairesEnPlace(corps)); c.hasNext();) {
        const QRegularExpressionMatch m = c.next();
        ++crochets;
        const qsizetype ici = m.capturedStart();
        const bool reponse = m.captured(1) != QStringLiteral("void");
        EXPECT_GT(ici, debutRequetes) << m.captured(2).toStdString() << " comes before the requests' line";
        if (reponse)
          EXPECT_TRUE(debutReponses >= 0 && ici > debutReponses)
              << m.captured(2).toStdString() << " returns something: it belongs with the answers";
        else
          EXPECT_TRUE(debutReponses < 0 || ici < debutReponses)
              << m.captured(2).toStdString() << " returns nothing: it belongs with the requests";
      }
      EXPECT_GT(crochets, 0);
    }
  }
  EXPECT_GE(interfaces, 20);
}

}  // namespace
