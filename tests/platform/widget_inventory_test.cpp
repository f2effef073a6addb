// The widget inventory that the program writes for the sessions that drive it from outside:
// one line per widget with its escaped texts, served again on every request.
#include "platform/widget_inventory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "tests/support/qt_test_app.h"

namespace widget_inventory_test {

class Inventaire : public ::testing::Test {
 protected:
  void SetUp() override {
    app = &testing_support::qtApp();
    ASSERT_TRUE(dossier.isValid());
    fenetre = std::make_unique<QWidget>();
    fenetre->setObjectName(QStringLiteral("FenetreInventaire"));
    fenetre->setWindowTitle(QStringLiteral("Fenêtre"));
    fenetre->setGeometry(40, 30, 300, 200);
    bouton = new QPushButton(QStringLiteral("Données\tpar\n\\canal"), fenetre.get());
    bouton->setObjectName(QStringLiteral("BoutonInventaire"));
    bouton->setGeometry(12, 15, 120, 31);
    bouton->setFocusPolicy(Qt::NoFocus);  // its line ends without a focus mark
    etiquette = new QLabel(QStringLiteral("é"), fenetre.get());
    etiquette->setObjectName(QStringLiteral("EtiquetteInventaire"));
    etiquette->setEnabled(false);
    fenetre->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    fenetre.reset();
    qunsetenv("PELMORAX_INVENTORY_DIR");
  }

  // The line of the named widget in an inventory; empty when it has none.
  static QString LigneDe(const QString& inventaire, const QString& nom) {
    for (const QString& ligne : inventaire.split(QLatin1Char('\n')))
      if (ligne.startsWith(nom + QLatin1Char('\t'))) return ligne;
    return {};
  }

  // Asks the served inventory (as the sessions do) and waits for it.
  QByteArray Demande() {
    const QString requete = QDir(dossier.path()).filePath(QStringLiteral("request"));
    const QString fichier = QDir(dossier.path()).filePath(QStringLiteral("inventory.tsv"));
    QFile::remove(fichier);
    {
      QFile f(requete);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QDeadlineTimer limite(10000);
    while (QFile::exists(requete) && !limite.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    QFile f(fichier);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "no inventory served";
    return f.readAll();
  }

  QApplication* app = nullptr;
  QTemporaryDir dossier;
  std::unique_ptr<QWidget> fenetre;
  QPushButton* bouton = nullptr;
  QLabel* etiquette = nullptr;
};

TEST_F(Inventaire, AWidgetsLineHoldsItsPlaceStatesAndEscapedText) {
  const QString inventaire = platform::InventaireWidgets();
  const QPoint coin = bouton->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(LigneDe(inventaire, QStringLiteral("BoutonInventaire")),
            QStringLiteral("BoutonInventaire\tQPushButton\tFenetreInventaire\t1\t1\t%1\t%2\t120\t31\t"
                           "Données\\tpar\\n\\\\canal\tFenetreInventaire\t")
                .arg(coin.x())
                .arg(coin.y()));
  const QPoint coinEtiquette = etiquette->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(LigneDe(inventaire, QStringLiteral("EtiquetteInventaire")),
            QStringLiteral("EtiquetteInventaire\tQLabel\tFenetreInventaire\t1\t0\t%1\t%2\t%3\t%4\té\tFenetreInventaire\t")
                .arg(coinEtiquette.x())
                .arg(coinEtiquette.y())
                .arg(etiquette->width())
                .arg(etiquette->height()));
  EXPECT_TRUE(LigneDe(inventaire, QStringLiteral("FenetreInventaire")).contains(QStringLiteral("\tFenêtre\t")));
}

// A later inventory that is shorter than the one before ends where it ends: nothing of the
// earlier one stays behind it in the file.
TEST_F(Inventaire, EachRequestIsServedTheInventoryOfThatMomentInUtf8) {
  qputenv("PELMORAX_INVENTORY_DIR", QFile::encodeName(dossier.path()));
  const QList<QTimer*> avant = app->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
  platform::InstalleInventaireSurDemande(*app);

  const QByteArray premier = Demande();
  EXPECT_EQ(premier, platform::InventaireWidgets().toUtf8());
  EXPECT_FALSE(LigneDe(QString::fromUtf8(premier), QStringLiteral("EtiquetteInventaire")).isEmpty());

  delete etiquette;
  bouton->setText(QStringLiteral("B"));
  const QByteArray second = Demande();
  EXPECT_EQ(second, platform::InventaireWidgets().toUtf8());
  EXPECT_LT(second.size(), premier.size());
  EXPECT_TRUE(LigneDe(QString::fromUtf8(second), QStringLiteral("EtiquetteInventaire")).isEmpty());

  // The inventory stops being served with the test.
  for (QTimer* t : app->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
    if (!avant.contains(t)) delete t;
}


// A table's text is the cells its viewport shows: one line per row, the cells separated by tabs
// (escaped in the line); rows and columns scrolled out of sight are not listed.
TEST_F(Inventaire, ATablesTextIsTheCellsItShows) {
  QStandardItemModel modele(50, 6);
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 6; ++c) modele.setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
  auto* table = new QTableView(fenetre.get());
  table->setObjectName(QStringLiteral("TableInventaire"));
  table->setModel(&modele);
  table->setGeometry(0, 50, 280, 140);
  table->show();
  table->scrollTo(modele.index(20, 0), QAbstractItemView::PositionAtTop);
  QApplication::processEvents();
  const QRect vue = table->viewport()->rect();
  const int premiere = table->rowAt(vue.top()), derniere = table->rowAt(vue.bottom());
  const int droite = table->columnAt(vue.right());
  ASSERT_GE(premiere, 1);
  ASSERT_GT(derniere, premiere);
  ASSERT_GE(droite, 0);
  QStringList attendues;
  for (int r = premiere; r <= derniere; ++r) {
    QStringList cellules;
    for (int c = table->columnAt(vue.left()); c <= droite; ++c) cellules << QStringLiteral("%1,%2").arg(r).arg(c);
    attendues << cellules.join(QStringLiteral("\\t"));
  }
  const QString ligne = LigneDe(platform::InventaireWidgets(), QStringLiteral("TableInventaire"));
  EXPECT_TRUE(ligne.contains(QStringLiteral("\t") + attendues.join(QStringLiteral("\\n")) + QStringLiteral("\t")))
      << ligne.toStdString();
  EXPECT_FALSE(ligne.contains(QStringLiteral("%1,0").arg(premiere - 1))) << "a row above the viewport";
  delete table;
}

}  // namespace widget_inventory_test
