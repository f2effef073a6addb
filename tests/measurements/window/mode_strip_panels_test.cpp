// The strip of the measurement window's tool bar beside its buttons, on the real window: the
// spectrum's "show the signal" box, ticked as the record has it and drawing the time signal with
// the spectrum when the user ticks it, and the status line laid out in its panel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>

#include "foundation/catalogue.h"
#include "measurements/files/measurement_file.h"
#include "measurements/window/measurement_window.h"
#include "measurements/window/sub_modes.h"
#include "measurements/window/window_tools.h"
#include "platform/canvas/font_mapping.h"
#include "platform/settings_store.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_test_app.h"

namespace bandeau_modes_test {

// The golden spectrum file with 256 samples of a 62.5 Hz sine at 1 kHz in place of its four,
// its signal drawn with the spectrum or not.
QByteArray FichierSpectre(bool signal) {
  TLecturePm lu = LitFichierPm(testing_support::CheminSources("/tests/measurements/files/goldens/spectrum_fft.PMR"), TDonnees());
  if (!lu.reussie || lu.dm.VMS.size() != 1) return {};
  TDonnees& d = lu.dm;
  const int n = 256;
  d.nbEchDo = n;
  d.nbPtsDoS = n;
  d.dureeTotaleDoSX = n * d.dtDoS;
  d.dureeSpecDo_ = static_cast<float>(n * d.dtDoS);
  d.pasFDo = 1000.0 / n;
  d.tParDivSpecDo = static_cast<float>(d.dureeTotaleDoSX / 12);
  d.tFinSpecDo = static_cast<float>(d.dureeTotaleDoSX);
  d.ModeSpectre = signal ? 1 : 0;
  d.SSD_ = {signal, false};
  d.VMS[0].tvA[0].resize(n);
  for (int i = 0; i < n; ++i)
    d.VMS[0].tvA[0][static_cast<std::size_t>(i)] = static_cast<float>(0.8 * std::sin(2 * std::numbers::pi * 62.5 * i / 1000.0));
  return TexteFichierPm(d, lu.ecran);
}

class BandeauModes : public testing::Test {
 protected:
  void SetUp() override { InitialiseTextesUI(); }

  // The file written and read by the window, which then shows its graph.
  void Ouvre(const QByteArray& texte) {
    const QString chemin = dossier.filePath(QStringLiteral("spectre.PMR"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(texte), texte.size());
    f.close();
    fenetre.hotesOutils.LectureFichierPm(chemin);
    ASSERT_EQ(fenetre.DM2.modeGeneral, 2);
  }

  // The graph's rows that hold a pixel of the series' colour.
  int LignesDeLaSerie() {
    const QImage& g = fenetre.c.iGrapheE->Bitmap();
    const QRgb couleur = platform::ToQColor(fenetre.DM2.VMS[0].clVMO).rgb() & 0xFFFFFF;
    int lignes = 0;
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x)
        if ((g.pixel(x, y) & 0xFFFFFF) == couleur) {
          ++lignes;
          break;
        }
    return lignes;
  }

  QApplication& application = testing_support::qtApp();
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("reglages.ini"))};
  TFicheOscillo_QL7_GestionMesures fenetre{reglages, dossier.path(), QStringLiteral("/usr/bin/pelmorax")};
};

// The box shows the record's choice as the spectrum comes in (a file whose signal is drawn, then
// one whose signal is not); ticked by the user, the graph draws the signal in its strip with the
// spectrum and the record keeps the choice (a file saved then holds it); unticked, the strip
// goes.
TEST_F(BandeauModes, TheShowTheSignalBoxDrawsTheSignalWithTheSpectrum) {
  fenetre.show();
  Ouvre(FichierSpectre(true));
  QCheckBox* boite = fenetre.c.CBCourbeX;
  ASSERT_TRUE(boite->isVisible());
  EXPECT_TRUE(boite->isChecked()) << "the record draws the first spectrum's signal";
  Ouvre(FichierSpectre(false));
  ASSERT_TRUE(boite->isVisible());
  EXPECT_FALSE(boite->isChecked());
  fenetre.Dessine();
  const QImage seul = fenetre.c.iGrapheE->Bitmap().copy();
  const int lignesSeul = LignesDeLaSerie();

  QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(8, boite->height() / 2));
  ASSERT_TRUE(boite->isChecked());
  EXPECT_EQ(fenetre.DM2.ModeSpectre, 1);
  ASSERT_FALSE(fenetre.DM2.SSD_.empty());
  EXPECT_TRUE(fenetre.DM2.SSD_[0]);
  const QImage avecSignal = fenetre.c.iGrapheE->Bitmap().copy();
  EXPECT_NE(avecSignal, seul) << "the graph was not drawn again";
  // The sine of 16 periods in its strip: many more rows of the series' colour than the spectrum's
  // one line.
  EXPECT_GT(LignesDeLaSerie(), lignesSeul + 20) << lignesSeul << " rows without the signal";
  EXPECT_TRUE(TexteFichierPm(fenetre.DM2, EcranFichierPm(fenetre.ecranOExp, 2)).contains("\r\nSSD 1;0;\r\n"));

  QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(8, boite->height() / 2));
  EXPECT_FALSE(boite->isChecked());
  EXPECT_EQ(fenetre.DM2.ModeSpectre, 0);
  EXPECT_FALSE(fenetre.DM2.SSD_[0]);
  EXPECT_EQ(fenetre.c.iGrapheE->Bitmap(), seul) << "the signal's strip stays";
  fenetre.hide();
}

// The status line inside its panel: the panel's width less a spacing unit at each end, at most
// 18 pixels at the base size, centred in the panel's height, in Arial of two thirds of its
// height; the transfer gauge of the same font.
TEST_F(BandeauModes, TheStatusLineIsLaidOutInItsPanel) {
  for (const QSize taille : {QSize(1020, 750), QSize(1536, 864)}) {
    SCOPED_TRACE(taille.width());
    fenetre.show();
    fenetre.resize(taille);
    Ouvre(FichierSpectre(false));
    const QWidget* panneau = fenetre.c.PBInfo;
    const QLineEdit* ligne = fenetre.c.EditMessageA;
    const int E = fenetre.espaBtn;
    ASSERT_GT(E, 0);
    const TDispositionInfo d = DispositionPanneauInfo(panneau->size(), E, fenetre.codimH);
    EXPECT_EQ(ligne->geometry(), d.EditMessageA);
    EXPECT_EQ(ligne->geometry().left(), E);
    EXPECT_EQ(ligne->geometry().right(), panneau->width() - E - 1);
    EXPECT_LE(ligne->height(), platform::Trunc32(18 * fenetre.codimH));
    EXPECT_LE(std::abs(ligne->geometry().top() - (panneau->height() - ligne->geometry().bottom() - 1)), 1);
    platform::TFont attendue;
    attendue.Name = QStringLiteral("Arial");
    attendue.Height = d.hauteurPolice;
    const QFont police = platform::ResolveFont(attendue);
    EXPECT_EQ(ligne->font().pixelSize(), police.pixelSize());
    EXPECT_EQ(ligne->font().family(), police.family());
    EXPECT_EQ(fenetre.c.GTransfertA->font().pixelSize(), police.pixelSize());
  }
}

}  // namespace bandeau_modes_test
