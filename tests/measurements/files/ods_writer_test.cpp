// The sheet file's content.xml: every row of a data sheet covers as many columns as the sheet
// declares, up to the last column that a cell, a merge or a formatting reaches.
#include "measurements/files/ods_writer.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <vector>

namespace ods_writer_test {

const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");

// What content.xml says of one table: its declared columns and, per row, the columns its cells
// cover (repeats and spans counted) and the style of each of them.
struct TTableLue {
  int colonnes = 0;
  std::vector<int> largeurs;
  std::vector<std::vector<QString>> styles;
};

std::vector<TTableLue> Tables(const QByteArray& xml) {
  std::vector<TTableLue> tables;
  QXmlStreamReader x(xml);
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement || x.namespaceUri() != kTable) continue;
    const auto entier = [&](const char* nom, int defaut) {
      const QStringView v = x.attributes().value(kTable, QLatin1StringView(nom));
      return v.isEmpty() ? defaut : v.toInt();
    };
    const QStringView nom = x.name();
    if (nom == QLatin1StringView("table")) {
      tables.emplace_back();
    } else if (nom == QLatin1StringView("table-column")) {
      tables.back().colonnes += entier("number-columns-repeated", 1);
    } else if (nom == QLatin1StringView("table-row")) {
      tables.back().largeurs.push_back(0);
      tables.back().styles.emplace_back();
    } else if (nom == QLatin1StringView("table-cell") || nom == QLatin1StringView("covered-table-cell")) {
      const int n = entier("number-columns-repeated", 1);
      tables.back().largeurs.back() += n;
      const QString style = x.attributes().value(kTable, QLatin1StringView("style-name")).toString();
      for (int i = 0; i < n; ++i) tables.back().styles.back().push_back(style);
    }
  }
  EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
  return tables;
}

TEST(ContenuOds, EveryRowReachesTheLastColumnThatACellAMergeOrAFormattingUses) {
  struct TCas {
    const char* nom;
    TZoneCellules fusion;
    TZoneCellules zoneFormat;
    int colonnes;
    int lignes;
  };
  // A cell at (1, 2) in every case; the merge or the formatting may reach further.
  const TCas cas[] = {
      {"the cell", {0, 0, 0, 1}, {2, 0, 2, 0}, 3, 3},
      {"the merge", {0, 0, 0, 5}, {2, 0, 2, 0}, 6, 3},
      {"the formatting", {0, 0, 0, 1}, {3, 1, 4, 7}, 8, 5},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    TClasseur classeur;
    TFeuille donnees;
    donnees.nom = QStringLiteral("Données");
    donnees.texte(0, 0, QStringLiteral("titre"));
    donnees.nombre(1, 2, 1.5);
    donnees.fusions.push_back(c.fusion);
    TMiseEnForme fond;
    fond.zone = c.zoneFormat;
    fond.fond = 0xFFEE00;
    donnees.formats.push_back(fond);
    classeur.feuilles.push_back(donnees);
    TFeuille graphique;
    graphique.nom = QStringLiteral("Courbes");
    graphique.graphique = TGraphique{};
    classeur.feuilles.push_back(graphique);

    const std::vector<TTableLue> tables = Tables(ContenuOds(classeur));
    ASSERT_EQ(tables.size(), 1U) << "a chart sheet has no table";
    const TTableLue& t = tables[0];
    EXPECT_EQ(t.colonnes, c.colonnes);
    ASSERT_EQ(static_cast<int>(t.largeurs.size()), c.lignes);
    for (std::size_t l = 0; l < t.largeurs.size(); ++l) {
      EXPECT_EQ(t.largeurs[l], c.colonnes) << "row " << l;
      // The formatted cells, and only they, carry a style.
      for (int col = 0; col < static_cast<int>(t.styles[l].size()); ++col)
        EXPECT_EQ(!t.styles[l][static_cast<std::size_t>(col)].isEmpty(),
                  c.zoneFormat.contient(static_cast<int>(l), col))
            << "row " << l << " column " << col;
    }
  }
}

}  // namespace ods_writer_test
