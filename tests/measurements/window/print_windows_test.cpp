// The print windows of the measurement window: created only after a printer was read, the
// print-options window then being the print sub-mode's side window; and the print job started from
// its Imprimer button on the chosen printer.
#include "measurements/window/print_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QSplitter>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "measurements/files/measurement_file.h"
#include "measurements/render/legend_axes.h"
#include "measurements/render/page_previews.h"
#include "measurements/render/print_geometry.h"
#include "platform/numerics.h"
#include "measurements/window/measurement_instrument_windows.h"
#include "measurements/window/measurement_window_widgets.h"
#include "measurements/window/window_tool_hosts.h"
#include "measurements/window/window_tools.h"
#include "platform/settings_store.h"
#include "tests/measurements/render/printing_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_test_app.h"

namespace essais_fenetres_impression {

using printing_test::FournisseurEssai;

struct Programme {
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("reglages.ini"))};
  FournisseurEssai fournisseur;
  std::optional<TFenetresMesures> fenetres;
  QString documents = dossier.path();  // the user's Documents folder
  const QChar separateurAvant = SeparateurDecimal;
  Programme() {
    testing_support::qtApp();
    DefinitFournisseurImprimante(&fournisseur);
    // The program takes its decimal separator from the locale at start-up, as the windows'
    // locale-written fields do; left as another test set it, the two would disagree.
    InitialiseSeparateurDecimal();
  }
  ~Programme() {
    if (fenetres) fenetres->LibereFenetresSecondaires();
    DefinitFournisseurImprimante(nullptr);
    SeparateurDecimal = separateurAvant;
  }
  // The start-up: the measurement window, the printer read, the print windows when it was.
  int Demarre() {
    fenetres.emplace(reglages, documents, QStringLiteral("/opt/pelmorax/pelmorax"));
    fenetres->CreeFenetresSecondaires();
    const int etat = fenetres->LectureParametresImprimante();
    if (etat == kImprimanteLue) fenetres->CreeFenetresImpression();
    fenetres->CreeFenetresMesuresEtImage();
    return etat;
  }
  // A record of two sines in the measurement window, which the print job draws into images that
  // the test keeps.
  void ImprimeDans(printing_test::ImprimanteImage& imprimante) {
    printing_test::DeuxSinus(fenetres->Mesures()->DM2);
    fenetres->Impression()->imprimanteTravail = [&imprimante]() -> std::unique_ptr<TImprimanteTravail> {
      return std::make_unique<printing_test::ImprimanteEmpruntee>(imprimante);
    };
  }
};

TEST(FenetresImpression, BothPrintWindowsExistOnlyWhenThePrinterWasRead) {
  struct Cas {
    const char* nom;
    QStringList imprimantes;
    std::optional<TCapacitesImprimante> page;
    int etat;
  };
  const TCapacitesImprimante a4{210, 4960, 297, 7015, 99, 100, 24};
  for (const Cas& c :
       {Cas{"read", {QStringLiteral("Bureau")}, a4, kImprimanteLue}, Cas{"no printer", {}, a4, kImprimanteAbsente},
        Cas{"metrics fail", {QStringLiteral("Bureau")}, std::nullopt, kImprimanteEnErreur}}) {
    SCOPED_TRACE(c.nom);
    Programme p;
    p.fournisseur.noms = c.imprimantes;
    p.fournisseur.page = c.page;
    p.fournisseur.courante = c.imprimantes.value(0);
    EXPECT_EQ(p.Demarre(), c.etat);
    TFenetresImpression* impression = p.fenetres->Impression();
    TSousModes& sousModes = p.fenetres->Mesures()->outils->sousModes;
    const bool lue = c.etat == kImprimanteLue;
    ASSERT_EQ(impression != nullptr, lue);
    if (lue) {
      EXPECT_NE(impression->ImprimerX(), nullptr);
      EXPECT_NE(impression->MessageImpression(), nullptr);
      EXPECT_EQ(sousModes.fenetre(meImpression), impression->ImprimerX());
    } else {
      EXPECT_EQ(sousModes.fenetre(meImpression), nullptr);
    }
    // The print sub-mode opens only with the print windows.
    sousModes.setModeExp(meImpression);
    EXPECT_EQ(sousModes.modeExpGeneral, lue ? meImpression : meTableau);
    if (lue) EXPECT_TRUE(impression->ImprimerX()->isVisible());
    // The language switch reaches them when they exist.
    p.fenetres->MAJTextesFenetres();
    sousModes.setModeExp(meTableau);
    if (lue) EXPECT_FALSE(impression->ImprimerX()->isVisible());
  }
}

TEST(FenetresImpression, ImprimerPrintsTheMeasurementWindowsRecordAndReturnsToTheTable) {
  Programme p;
  p.fournisseur.noms = {QStringLiteral("Bureau")};
  p.fournisseur.page = TCapacitesImprimante{100, 600, 140, 840, 0, 0, 24};
  p.fournisseur.courante = QStringLiteral("Bureau");
  ASSERT_EQ(p.Demarre(), kImprimanteLue);
  TFenetresImpression& impression = *p.fenetres->Impression();
  printing_test::ImprimanteImage imprimante(QSize(600, 840), 152);
  p.ImprimeDans(imprimante);
  TSousModes& sousModes = p.fenetres->Mesures()->outils->sousModes;
  sousModes.setModeExp(meImpression);
  TFicheOscillo_QL7_ImprimerX& f = *impression.ImprimerX();
  f.UDImpNbCopies->setValue(2);
  f.BImpImprimer->click();
  EXPECT_EQ(imprimante.pages.size(), 2u);
  EXPECT_EQ(f.nbCopies(), 1);
  EXPECT_TRUE(f.BImpImprimer->isEnabled());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(sousModes.modeExpGeneral, meTableau);
  EXPECT_TRUE(impression.MessageImpression()->isVisible());
  EXPECT_EQ(impression.MessageImpression()->LabelPagePreparee->text(), TextesUI[490]);
}

// The PDF printer's file dialog, the first time, on an account without a Documents folder: it
// opens in that folder, made for it, or in the home folder when it cannot be made; not in the
// program's working folder.
TEST(FenetresImpression, ThePdfFileDialogOpensInTheDocumentsFolderMadeOrElseInTheHomeFolder) {
  struct Cas {
    const char* nom;
    const char* documents;  // within the test's folder, which holds a file named "fichier"
    bool fait;
  };
  for (const Cas& c : {Cas{"no Documents folder yet", "Documents", true},
                       Cas{"a Documents folder that cannot be made", "fichier/Documents", false}}) {
    SCOPED_TRACE(c.nom);
    Programme p;
    {
      QFile f(p.dossier.filePath(QStringLiteral("fichier")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    p.documents = p.dossier.filePath(QString::fromLatin1(c.documents));
    p.fournisseur.noms = {QStringLiteral("PDF")};
    p.fournisseur.page = TCapacitesImprimante{210, 1197, 297, 1693, 0, 0, 24};
    p.fournisseur.courante = QStringLiteral("PDF");
    p.fournisseur.dansUnFichier = true;
    ASSERT_EQ(p.Demarre(), kImprimanteLue);
    TFenetresImpression& impression = *p.fenetres->Impression();
    printing_test::ImprimanteImage imprimante(QSize(600, 840), 152);
    p.ImprimeDans(imprimante);
    p.fenetres->Mesures()->outils->sousModes.setModeExp(meImpression);
    QString dossierDialogue = QStringLiteral("<no dialog>");
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) return;
      dossierDialogue = d->directory().absolutePath();
      d->reject();
    });
    impression.ImprimerX()->BImpImprimer->click();
    EXPECT_EQ(dossierDialogue, c.fait ? p.documents : QDir::homePath());
    EXPECT_EQ(QFileInfo(p.documents).isDir(), c.fait);
    EXPECT_TRUE(imprimante.pages.empty()) << "printed although the dialog was cancelled";
  }
}

// The print windows with a record in the measurement window, shown, in the print sub-mode.
struct ProgrammeImprime : Programme {
  printing_test::ImprimanteImage imprimante{QSize(600, 840), 152};
  TFicheOscillo_QL7_GestionMesures* mesures = nullptr;
  TFenetresImpression* impression = nullptr;
  TFicheOscillo_QL7_ImprimerX* options = nullptr;
  ProgrammeImprime() {
    fournisseur.noms = {QStringLiteral("Bureau")};
    fournisseur.page = TCapacitesImprimante{210, 1197, 297, 1693, 0, 0, 24};
    fournisseur.courante = QStringLiteral("Bureau");
    if (Demarre() != kImprimanteLue) return;
    mesures = fenetres->Mesures();
    impression = fenetres->Impression();
    options = impression->ImprimerX();
    ImprimeDans(imprimante);
    mesures->resize(1000, 700);
    mesures->show();
    QCoreApplication::processEvents();
  }
  void entreImpression() { mesures->outils->sousModes.setModeExp(meImpression); }
};

TEST(FenetresImpression, ThePrintWindowsLayOutTheMeasurementWindowsOnePage) {
  ProgrammeImprime p;
  ASSERT_NE(p.impression, nullptr);
  EXPECT_EQ(&p.impression->page, &p.mesures->page);
  EXPECT_EQ(&p.impression->pageImpression(), &p.mesures->page);
  EXPECT_EQ(p.mesures->Impression(), p.impression);
  EXPECT_EQ(p.mesures->ImprimerX(), p.options);
}

TEST(FenetresImpression, PrintPreviewShowsThePageLaidOutFromThePrintOptions) {
  ProgrammeImprime p;
  ASSERT_NE(p.impression, nullptr);
  p.entreImpression();
  TMiseEnPage& page = p.mesures->page;
  struct Cas {
    QPushButton* bouton;
    float echelle;
  };
  double largeurPrecedente = 0;
  for (const Cas c : {Cas{p.options->BEch5mmpDiv, 5}, Cas{p.options->BEch10mmpDiv, 10}, Cas{p.options->BEch20mmpDiv, 20}}) {
    SCOPED_TRACE(c.echelle);
    c.bouton->click();
    EXPECT_FLOAT_EQ(page.echImmPD, c.echelle);
    ASSERT_GT(page.larImpOscBmEI, 0) << "the preview laid the page out";
    // The read-only fields show the block laid out at this scale.
    const TChampsImpression attendus = ChampsImpression(page, 0, 1000, p.impression->EpCourbesMm);
    EXPECT_EQ(p.options->EditImpLargeur->text(), attendus.EditImpLargeur);
    EXPECT_EQ(p.options->EditImpHauteur->text(), attendus.EditImpHauteur);
    EXPECT_EQ(p.options->EditImpMargeGau->text(), attendus.EditImpMargeGau);
    const double largeur = QString(p.options->EditImpLargeur->text()).replace(SeparateurDecimal, '.').toDouble();
    EXPECT_GT(largeur, largeurPrecedente) << "a larger scale, a wider block";
    largeurPrecedente = largeur;
    // The sheet is drawn white in the graph image, inside its preview rectangle.
    const TRect& r = page.rectDApercu;
    ASSERT_GT(r.Right - r.Left, 10);
    EXPECT_EQ(p.mesures->c.iGrapheE->Bitmap().pixel(r.Left + 2, r.Bottom - 3), qRgb(255, 255, 255));
  }
  // Landscape turns the preview's sheet.
  const int portraitL = page.rectDApercu.Right - page.rectDApercu.Left;
  const int portraitH = page.rectDApercu.Bottom - page.rectDApercu.Top;
  EXPECT_LT(portraitL, portraitH);
  p.options->RBImpPaysage->click();
  EXPECT_GT(page.rectDApercu.Right - page.rectDApercu.Left, page.rectDApercu.Bottom - page.rectDApercu.Top);
  // A fit shows its scale in the print-options window.
  p.options->BEchImpAdPage->click();
  EXPECT_NE(page.echImmPD, 20.0f);
  EXPECT_EQ(p.options->TBEchImp->value(), platform::Round32(static_cast<long double>(page.echImmPD) * 2));
  EXPECT_EQ(p.options->EditEchImp->text(), TexteEchelleImpression(page.echImmPD, p.options->locale));
}

TEST(FenetresImpression, PrintSubModeBorrowsTheImageWindowsPanelsAndTheImageSubModeTakesThemBack) {
  ProgrammeImprime p;
  ASSERT_NE(p.impression, nullptr);
  TFicheOscillo_QL7_enregistrerI& image = *p.mesures->fenetreImage;
  TSousModes& sousModes = p.mesures->outils->sousModes;
  for (int tour = 0; tour < 2; ++tour) {
    SCOPED_TRACE(tour);
    sousModes.setModeExp(meImpression);
    EXPECT_EQ(image.PanelEnrComposition()->parentWidget(), p.options);
    EXPECT_EQ(image.PanelEnrCouleurs()->parentWidget(), p.options);
    EXPECT_TRUE(image.panneauxPretes());
    EXPECT_TRUE(image.PanelEnrComposition()->isVisible());
    EXPECT_FALSE(image.RBEnrMonochrome->isVisible());
    // The panels sit inside the print window, clear of its own controls.
    const QRect dedans(QPoint(0, 0), p.options->size());
    EXPECT_TRUE(dedans.contains(image.PanelEnrComposition()->geometry()));
    EXPECT_TRUE(dedans.contains(image.PanelEnrCouleurs()->geometry()));
    EXPECT_FALSE(image.PanelEnrComposition()->geometry().intersects(p.options->BImpImprimer->geometry()));
    sousModes.setModeExp(meImage);
    EXPECT_EQ(image.PanelEnrComposition()->parentWidget(), &image);
    EXPECT_EQ(image.PanelEnrCouleurs()->parentWidget(), &image);
    EXPECT_FALSE(image.panneauxPretes());
    EXPECT_TRUE(image.RBEnrMonochrome->isVisible());
  }
}

TEST(FenetresImpression, PrintingReadsTheLentCompositionPanel) {
  ProgrammeImprime p;
  ASSERT_NE(p.impression, nullptr);
  p.entreImpression();
  TFicheOscillo_QL7_enregistrerI& image = *p.mesures->fenetreImage;
  ASSERT_EQ(image.PanelEnrComposition()->parentWidget(), p.options);
  // The frame box of the lent panel decides the printed frame: the pages differ.
  std::vector<QImage> pages;
  for (const bool cadre : {true, false}) {
    image.CBEnrAffTitre->setChecked(true);
    image.EditEnrTitreX->setText(cadre ? QStringLiteral("Avec cadre") : QStringLiteral("Sans cadre"));
    image.CBEnrAffCadre->setChecked(cadre);
    p.imprimante.pages.clear();
    p.entreImpression();
    p.options->BImpImprimer->click();
    ASSERT_EQ(p.imprimante.pages.size(), 1u);
    EXPECT_EQ(p.mesures->page.sTitreOsc, image.EditEnrTitreX->text());
    pages.push_back(p.imprimante.pages[0]);
  }
  EXPECT_NE(pages[0], pages[1]);
}

// The print preview shows the printed page on its sheet and, outside the sheet and its shadow,
// the waiting background: nothing that the image preview left in the graph image or in the
// bitmaps the two previews use, after entering the print sub-mode from the image sub-mode, after
// the title is typed in the lent composition panel, after a legend refresh. Also with a graph
// image large enough for a sheet larger than the page itself (no reduction).
TEST(FenetresImpression, PrintPreviewShowsThePageOnItsSheetAndOnlyTheWaitingBackgroundBesideIt) {
  struct Cas {
    const char* nom;
    QSize fenetre;
    bool paysage;
    bool reduite;  // the page is larger than its preview sheet
  };
  for (const Cas& c : {Cas{"portrait", QSize(1000, 700), false, true},
                       Cas{"landscape, sheet larger than the page", QSize(2300, 1700), true, false}}) {
    SCOPED_TRACE(c.nom);
    ProgrammeImprime p;
    ASSERT_NE(p.impression, nullptr);
    p.mesures->resize(c.fenetre);
    QCoreApplication::processEvents();
    // The window's deferred redraw after its resize, now rather than in the middle of a preview.
    p.mesures->redim.TimerRedimGMTimer();
    TDonnees& dm = p.mesures->DM2;
    dm.LDX = {0};
    dm.nbLDX = 1;
    TSousModes& sousModes = p.mesures->outils->sousModes;
    TFicheOscillo_QL7_enregistrerI& image = *p.mesures->fenetreImage;
    TImageGraphe* graphe = p.mesures->c.iGrapheE;
    const TRect& r = p.mesures->page.rectDApercu;
    // Pixels of the graph image outside the sheet and its 5-pixel shadow that differ from the
    // waiting background painted on a blank image of the same size.
    auto horsFeuille = [&]() {
      const QImage& vu = graphe->Bitmap();
      QImage attendu(vu.size(), vu.format());
      attendu.fill(Qt::black);
      PeintAttente(attendu);
      const QRect feuille(QPoint(r.Left, r.Top), QPoint(r.Right + 5, r.Bottom + 5));
      int differents = 0;
      for (int y = 0; y < vu.height(); ++y)
        for (int x = 0; x < vu.width(); ++x)
          if (!feuille.contains(x, y) && vu.pixel(x, y) != attendu.pixel(x, y)) ++differents;
      return differents;
    };
    // Pixels of the sheet that are not white: the page's screen, grid and curves.
    auto dessinesSurFeuille = [&]() {
      const QImage& vu = graphe->Bitmap();
      int n = 0;
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) n += vu.pixel(x, y) != qRgb(255, 255, 255);
      return n;
    };
    struct Etape {
      const char* nom;
      std::function<void()> action;
    };
    const std::vector<Etape> etapes{
        {"entering the print sub-mode after the image preview",
         [&] {
           image.CBEnrAffTitre->setChecked(true);
           image.EditEnrTitreX->setText(QStringLiteral("Image"));
           sousModes.setModeExp(meImage);
           p.mesures->Dessine();
           p.entreImpression();
           if (c.paysage) p.options->RBImpPaysage->click();
           p.mesures->Dessine();
         }},
        {"typing the title", [&] { image.EditEnrTitreX->setText(QStringLiteral("Page imprimée")); }},
        {"a legend refresh", [&] { p.mesures->hoteImage.MAJIGrapheEImpOsc(0); }},
    };
    for (const Etape& e : etapes) {
      SCOPED_TRACE(e.nom);
      e.action();
      ASSERT_EQ(sousModes.modeExpGeneral, meImpression);
      ASSERT_GT(r.Right - r.Left, 10);
      ASSERT_EQ(p.mesures->page.coRedEnrOsc > 1.0001f, c.reduite);
      EXPECT_EQ(horsFeuille(), 0);
      EXPECT_GT(dessinesSurFeuille(), (r.Right - r.Left) * (r.Bottom - r.Top) / 100) << "no page on the sheet";
    }
  }
}

// A legend box dragged with the mouse on either preview is drawn again at its new place from the
// legend sprite (the image preview through its legend refresh, the print preview through
// MAJIGrapheEImpOsc): the preview changes where the box goes and where it was.
TEST(FenetresImpression, LegendDraggedOnAPreviewIsRedrawnAtItsNewPlace) {
  for (const int sousMode : {meImage, meImpression}) {
    SCOPED_TRACE(sousMode);
    ProgrammeImprime p;
    ASSERT_NE(p.impression, nullptr);
    TDonnees& dm = p.mesures->DM2;
    dm.LDX = {0};
    dm.nbLDX = 1;
    p.mesures->outils->sousModes.setModeExp(sousMode);
    p.mesures->Dessine();
    const TLegende& l = dm.VM[0].legende;
    const TRect& r = l.rectBMAp0;
    ASSERT_GT(r.Right - r.Left, 8) << "no legend on the preview";
    // Print preview rectangles are relative to the sheet's corner.
    const QPoint coin = sousMode == meImpression
                            ? QPoint(p.mesures->page.rectDApercu.Left, p.mesures->page.rectDApercu.Top)
                            : QPoint(0, 0);
    const QRect boite = QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)).translated(coin).adjusted(3, 3, -3, -3);
    TImageGraphe* image = p.mesures->c.iGrapheE;
    const QImage avant = image->Bitmap().copy();
    const int yCe = l.yCeOsc, haut = r.Top;
    const QPoint appui = boite.center(), decalage(0, boite.height() + 12);
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, appui);
    ASSERT_NE(p.mesures->pointeur.modeSourisEXP, 0) << "the legend was not taken";
    QTest::mouseMove(image, appui + decalage);
    QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, appui + decalage);
    const QImage apres = image->Bitmap();
    // The record and the preview rectangles follow the mouse; the preview is drawn again there.
    EXPECT_GT(l.yCeOsc, yCe);
    EXPECT_GT(r.Top, haut);
    EXPECT_NE(apres.copy(boite.translated(decalage)), avant.copy(boite.translated(decalage))) << "no box at its new place";
    EXPECT_NE(apres.copy(boite), avant.copy(boite)) << "the box left its old place";
  }
}

// One channel legend, the window laid out, the sub-mode entered and the image at its largest
// scale, larger than the preview area: a preview that reduces its page row by row.
void PrepareGrandApercu(TFicheOscillo_QL7_GestionMesures& m, int sousMode) {
  m.DM2.LDX = {0};
  m.DM2.nbLDX = 1;
  m.redim.TimerRedimGMTimer();
  m.outils->sousModes.setModeExp(sousMode);
  m.fenetreImage->TBEnrEchelle->setValue(200);
}

// The window's deferred resize may fire while a preview reduces its page (the reduction lets
// events through between rows). The preview then starts over at the new layout and ends drawn
// whole, exactly as a redraw at that size draws it, in one more pass; the preview flags are clear
// afterwards. Moved splitter (only the graph panel resized) and resized window (the resize also
// stops the preview, and its timer fires within the same wait), in both previews.
TEST(FenetresImpression, ResizeDuringAPreviewReductionDrawsThePreviewWholeAtTheNewSize) {
  struct Cas {
    const char* nom;
    int sousMode;
    bool fenetre;  // the window resized, else the splitter moved
  };
  for (const Cas& c : {Cas{"image, splitter", meImage, false}, Cas{"image, window", meImage, true},
                       Cas{"print, splitter", meImpression, false}, Cas{"print, window", meImpression, true}}) {
    SCOPED_TRACE(c.nom);
    testing_support::FakeTimeGuard temps;
    ProgrammeImprime p;
    ASSERT_NE(p.impression, nullptr);
    TFicheOscillo_QL7_GestionMesures& m = *p.mesures;
    PrepareGrandApercu(m, c.sousMode);
    TDrapeauxApercu& drapeaux = DrapeauxApercu();
    const QSize avant = m.c.iGrapheE->Bitmap().size();
    bool enCours = false;
    temps.clock.after(5, [&] {
      enCours = drapeaux.apercuEnCours;
      if (c.fenetre) {
        m.resize(m.width() + 160, m.height() + 60);
      } else {
        const QList<int> tailles = m.c.Splitter1X->sizes();
        m.c.Splitter1X->setSizes({tailles[0] - 150, tailles[1] + 150});
        emit m.c.Splitter1X->splitterMoved(tailles[0] - 150, 1);
      }
      temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs);
      m.redim.minuterie().Verifie();
    });
    m.Dessine();
    ASSERT_TRUE(enCours) << "the resize came outside the preview";
    ASSERT_GT(m.page.coRedEnrOsc, 1.0001f) << "no reduction to interrupt";
    const QImage vu = m.c.iGrapheE->Bitmap().copy();
    ASSERT_NE(vu.size(), avant);
    EXPECT_EQ(m.apercus.passes, 2);
    EXPECT_FALSE(drapeaux.apercuEnCours);
    EXPECT_FALSE(drapeaux.abandonApercu);
    // The same preview drawn at the new size without interruption.
    m.Dessine();
    ASSERT_EQ(m.apercus.passes, 1);
    const QImage attendu = m.c.iGrapheE->Bitmap();
    ASSERT_EQ(vu.size(), attendu.size());
    int differents = 0;
    for (int y = 0; y < vu.height(); ++y)
      for (int x = 0; x < vu.width(); ++x) differents += vu.pixel(x, y) != attendu.pixel(x, y);
    EXPECT_EQ(differents, 0) << "the preview is left half drawn";
  }
}

// A preview abandoned for good while the deferred resize fires (the window closed, the sub-mode
// left, each letting events through once it has asked the preview to stop) is not drawn again:
// the running redraw ends after its one pass and the graph image stays as the command left it.
TEST(FenetresImpression, PreviewAbandonedWhileTheResizeFiresIsNotDrawnAgain) {
  struct Cas {
    const char* nom;
    int sousMode;
    TBoutonOutil bouton;
  };
  for (const Cas& c : {Cas{"image, closing", meImage, SBFermerGestion},
                       Cas{"image, leaving the sub-mode", meImage, SBenregistrerImage},
                       Cas{"print, closing", meImpression, SBFermerGestion},
                       Cas{"print, leaving the sub-mode", meImpression, SBImprimer}}) {
    SCOPED_TRACE(c.nom);
    testing_support::FakeTimeGuard temps;
    ProgrammeImprime p;
    ASSERT_NE(p.impression, nullptr);
    TFicheOscillo_QL7_GestionMesures& m = *p.mesures;
    PrepareGrandApercu(m, c.sousMode);
    TDrapeauxApercu& drapeaux = DrapeauxApercu();
    bool enCours = false, tire = false;
    QImage apresCommande;
    temps.clock.after(5, [&] {
      enCours = drapeaux.apercuEnCours;
      // The splitter was moved a moment ago: the resize timer falls due in the command's wait.
      const QList<int> tailles = m.c.Splitter1X->sizes();
      m.c.Splitter1X->setSizes({tailles[0] - 150, tailles[1] + 150});
      emit m.c.Splitter1X->splitterMoved(tailles[0] - 150, 1);
      temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs);
      temps.clock.after(0, [&] {
        tire = m.redim.minuterie().Actif();
        m.redim.minuterie().Verifie();
        tire = tire && !m.redim.minuterie().Actif();
      });
      m.outils->commandes.SBEnregistrerRW3Click(c.bouton);
      apresCommande = m.c.iGrapheE->Bitmap().copy();
    });
    m.Dessine();
    ASSERT_TRUE(enCours) << "the command came outside the preview";
    ASSERT_TRUE(tire) << "the resize did not fire in the command's wait";
    EXPECT_EQ(m.outils->sousModes.modeExpGeneral, meTableau);
    EXPECT_EQ(m.apercus.passes, 1);
    EXPECT_FALSE(drapeaux.apercuEnCours);
    EXPECT_FALSE(drapeaux.abandonApercu);
    EXPECT_EQ(m.c.iGrapheE->Bitmap(), apresCommande) << "the abandoned preview was drawn again";
  }
}


// ---- The printed page read back from a PDF file
// ---------------------------------------------------------

// A measurement file opened in the window and printed from the print sub-mode on a PDF printer of
// A4 at 1200 pixels per inch (the resolution of Qt's PDF printer): the page's words with pdftotext,
// and the screen's frame on the page, in points.
struct PageImprimeeEnPdf {
  std::vector<printing_test::MotImprime> mots;
  QRectF cadre;
  QString raison;  // why nothing was printed
  // Bode and impedance: the label box of every legend printed, with its series, its diagram and
  // the inside of that diagram (within its margins).
  struct TLegendePage {
    int serie = 0, diagramme = 0;
    QRectF boite, interieur;
  };
  std::vector<TLegendePage> legendes;
};

PageImprimeeEnPdf ImprimeFichierEnPdf(const QString& fichierPm) {
  PageImprimeeEnPdf r;
  QTemporaryDir sortie;
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(sortie.filePath(QStringLiteral("page.pdf")));
  pdf.setPageSize(QPageSize(QPageSize::A4));
  Programme p;
  p.fournisseur.noms = {QStringLiteral("PDF")};
  p.fournisseur.page = CapacitesPage(pdf.pageLayout(), pdf.resolution(), 24);
  p.fournisseur.courante = QStringLiteral("PDF");
  if (p.Demarre() != kImprimanteLue) {
    r.raison = QStringLiteral("the printer was not read");
    return r;
  }
  TFicheOscillo_QL7_GestionMesures& mesures = *p.fenetres->Mesures();
  TFenetresImpression& impression = *p.fenetres->Impression();
  impression.imprimanteTravail = [&]() -> std::unique_ptr<TImprimanteTravail> {
    return std::make_unique<TImprimanteQt>(pdf);
  };
  mesures.resize(1000, 700);
  mesures.show();
  QCoreApplication::processEvents();
  static_cast<THoteCommandes&>(mesures.hotesOutils).LectureFichierPm(fichierPm);
  mesures.outils->commandes.SBEnregistrerRW3Click(SBImprimer);
  impression.ImprimerX()->BImpImprimer->click();
  if (!QFile::exists(pdf.outputFileName())) {
    r.raison = QStringLiteral("no PDF file");
    return r;
  }
  r.mots = printing_test::MotsImprimes(pdf.outputFileName());
  const TEcranOscillo& e = mesures.ecranImpAp;
  const double point = 72.0 / pdf.resolution();
  const QPointF coin = pdf.pageLayout().paintRectPixels(pdf.resolution()).topLeft();
  r.cadre = QRectF((coin.x() + e.posXO) * point, (coin.y() + e.posYO) * point, e.larTO * point, e.hauTO * point);
  auto enPoints = [&](const QRectF& q) {
    return QRectF((coin.x() + q.left()) * point, (coin.y() + q.top()) * point, q.width() * point, q.height() * point);
  };
  const TDonnees& dm = mesures.DM2;
  auto legendes = [&](const auto& series, const auto& montrees, int nbMontrees, const auto& diagrammes, auto interieur) {
    for (int i = 0; i < nbMontrees; ++i) {
      const int k = montrees[static_cast<std::size_t>(i)];
      for (int d = 0; d < static_cast<int>(diagrammes.size()); ++d) {
        if (!diagrammes[static_cast<std::size_t>(d)]) continue;
        const TRect& b = series[static_cast<std::size_t>(k)].legendes[static_cast<std::size_t>(d)].rectImp;
        const QRect q = interieur(e, d);
        r.legendes.push_back({k, d, enPoints(QRectF(QPointF(b.Left, b.Top), QPointF(b.Right, b.Bottom))),
                              enPoints(QRectF(QPointF(q.left(), q.top()), QPointF(q.right(), q.bottom())))});
      }
    }
  };
  if (dm.modeGeneral == 3) legendes(dm.CMB, dm.CDB, dm.nbCDB, dm.ModesBode, InterieurDiagrammeBode);
  if (dm.modeGeneral == 4) legendes(dm.CMZ, dm.CDZ, dm.nbCDZ, dm.ModesZ, InterieurDiagrammeZ);
  return r;
}

// The channel page and the Bode page of a measurement file: every text can be read (6 points or
// more, as the preview shows it relative to the page whatever the printer's resolution) and every
// legend stands inside the screen's frame.
TEST(FenetresImpression, ThePrintedPagesTextsAreReadableAndItsLegendsStayInTheFrame) {
  testing_support::qtApp();
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "poppler-utils (pdftotext) is not installed: scripts/deps.sh installs it";
  struct Cas {
    const char* fichier;
    QStringList legendes;
    int textesAuMoins;  // the scale texts of the page at least
  };
  // The sweep file's series are headed "EA2" and "Tension (V)", the word "Tension" printed alone.
  for (const Cas& c : {Cas{"sweep.PMR", {QStringLiteral("EA2"), QStringLiteral("Tension")}, 4}, Cas{"bode.PMR", {QStringLiteral("H1")}, 20}}) {
    SCOPED_TRACE(c.fichier);
    const PageImprimeeEnPdf page =
        ImprimeFichierEnPdf(testing_support::CheminSources("/tests/measurements/files/goldens/") + c.fichier);
    ASSERT_TRUE(page.raison.isEmpty()) << page.raison.toStdString();
    ASSERT_GE(static_cast<int>(page.mots.size()), c.textesAuMoins);
    int legendes = 0;
    for (std::size_t i = 0; i < page.mots.size(); ++i) {
      const printing_test::MotImprime& m = page.mots[i];
      EXPECT_GE(m.boite.height(), 6.0) << m.texte.toStdString() << " is " << m.boite.height() << " pt tall";
      // A series' label followed by " : " begins its sensitivity line, below the screen.
      const bool ligneSensibilite = i + 1 < page.mots.size() && page.mots[i + 1].texte == QStringLiteral(":");
      if (!c.legendes.contains(m.texte) || ligneSensibilite) continue;
      ++legendes;
      EXPECT_TRUE(page.cadre.contains(m.boite))
          << "legend " << m.texte.toStdString() << " at (" << m.boite.left() << ", " << m.boite.top() << ", "
          << m.boite.right() << ", " << m.boite.bottom() << ") outside the frame (" << page.cadre.left() << ", "
          << page.cadre.top() << ", " << page.cadre.right() << ", " << page.cadre.bottom() << ")";
    }
    EXPECT_GE(legendes, 1) << "no legend printed";
  }
}

// ---- The legends of the Bode and impedance pages
// ---------------------------------------------------------

// Two series "Acq1" and "Acq2" of one circuit measured twice: a low-pass RC filter (Bode, gain and
// phase shown) or a resistor in series with a capacitor (impedance, real part, imaginary part,
// modulus and phase shown), 100 Hz to 100 kHz, the ranges fitted to the curves as memorising does,
// written as a measurement file.
QString FichierDeuxAcquisitions(const QTemporaryDir& dossier, int mode) {
  TDonnees d;
  d.heureAcq = 45292.5;
  d.nomCentraleDo = QStringLiteral("SIMULATION QL7");
  d.modeGeneral = mode;
  d.typeEchBodeZFreq = 1;
  d.UnitePhase = 1;
  TEcranFichierPm e;
  e.fg1BodeZ = 100, e.fg2BodeZ = 100000;
  constexpr int kPoints = 31;
  const double pi = std::numbers::pi;
  for (int k = 0; k < 2; ++k) {
    const QString nom = QStringLiteral("Acq%1").arg(k + 1);
    const double R = 100.0 * (k + 1), C = 1e-6 * (k + 1), fc = 1000.0 * (1 + 0.1 * k);
    if (mode == 3) {
      TSerieBode s;
      s.sEnteteCMB = s.sEnteteBase = nom;
      s.nbVBode = kPoints, s.nbVBodeCorrX = kPoints;
      for (int i = 0; i < kPoints; ++i) {
        TEBode p;
        p.fr2 = static_cast<float>(100 * std::pow(10.0, i / 10.0));
        p.tr = static_cast<float>(1 / std::hypot(1.0, p.fr2 / fc));
        p.phi = static_cast<float>(-std::atan(p.fr2 / fc));
        s.VBode.push_back(p);
      }
      s.frMinVM = 100, s.frMaxVM = 100000, s.trMinVM = s.VBode.back().tr, s.trMaxVM = s.VBode.front().tr;
      s.dbMinVM = 20 * std::log10(s.trMinVM), s.dbMaxVM = 20 * std::log10(s.trMaxVM);
      s.phiMinVM = s.VBode.back().phi, s.phiMaxVM = s.VBode.front().phi;
      s.clCMBO = k == 0 ? 255 : 32768, s.dessinee = true;
      d.CMB.push_back(s);
      d.CDB.push_back(k);
    } else {
      TSerieZ s;
      s.sEnteteCMZ = s.sEnteteBase = nom;
      s.nbVZ = kPoints, s.nbVZCorrX = kPoints;
      for (int i = 0; i < kPoints; ++i) {
        TEZ p;
        p.fr2 = static_cast<float>(100 * std::pow(10.0, i / 10.0));
        const double im = -1 / (2 * pi * p.fr2 * C);
        p.ZZ = static_cast<float>(std::hypot(R, im));
        p.PhiZ = static_cast<float>(std::atan2(im, R));
        s.VZ.push_back(p);
      }
      s.frMinVM = 100, s.frMaxVM = 100000, s.ZZMinVM = s.VZ.back().ZZ, s.ZZMaxVM = s.VZ.front().ZZ;
      s.ReZMinVM = s.ReZMaxVM = static_cast<float>(R);
      s.ImZMinVM = -s.VZ.front().ZZ, s.ImZMaxVM = 0;
      s.PhiZMinVM = s.VZ.front().PhiZ, s.PhiZMaxVM = s.VZ.back().PhiZ;
      s.clCMZO = k == 0 ? 255 : 32768, s.dessinee = true;
      d.CMZ.push_back(s);
      d.CDZ.push_back(k);
    }
  }
  if (mode == 3) {
    d.nbCourbesBode = d.nbCDB = 2;
    d.ModesBode = {true, true, false, false};
    d.fBMin = 100, d.fBMax = 100000, d.trMin = 0, d.trMax = 1, d.dbMin = -45, d.dbMax = 0, d.phaseMin = -1.6f, d.phaseMax = 0;
    d.ImagNyqMin = -1, d.ImagNyqMax = 0, d.ReNyqMin = 0, d.ReNyqMax = 1;
    d.typeEchBodeGain = 1, d.typeEchBodeGlobal = 0, d.nbFreqBodeDo = kPoints, d.NyquistOrtho = true;
    e.gg1 = -45, e.gg2 = 0, e.Trg1 = 0, e.Trg2 = 1, e.phaseG1 = -1.6f, e.phaseG2 = 0;
    e.ReNyqG1 = 0, e.ReNyqG2 = 1, e.ImagNyqG1 = -1, e.ImagNyqG2 = 0;
  } else {
    d.nbCourbesZ = d.nbCDZ = 2;
    d.ModesZ = {true, true, true, true, false};
    d.fZMin = 100, d.fZMax = 100000, d.ZReMin = 100, d.ZReMax = 200, d.ZImMin = -1600, d.ZImMax = 0;
    d.ZModMin = 100, d.ZModMax = 1600, d.ZUtMin = -1700, d.ZUtMax = 1700, d.LogZUtMin = 0, d.LogZUtMax = 4;
    d.PhiZMin = -1.6f, d.PhiZMax = 0;
    d.typeEchZZ = 0, d.typeEchZGlobal = 0, d.nbFreqZDo = kPoints, d.ZNyquistOrtho = true;
    e.ReZ1 = 0, e.ReZ2 = 300, e.ImZ1 = -1700, e.ImZ2 = 0, e.ModZ1 = 0, e.ModZ2 = 1700;
    e.Z1Ut = -1700, e.Z2Ut = 1700, e.LogZ1Ut = 0, e.LogZ2Ut = 4, e.PhiZ1 = -1.6f, e.PhiZ2 = 0;
    e.ReNyqZ1Ut = 0, e.ReNyqZ2Ut = 300, e.ImNyqZ1Ut = -1700, e.ImNyqZ2Ut = 0;
  }
  const QString chemin = dossier.filePath(QStringLiteral("deux.PMR"));
  const QString erreur = EnregistrerFichierPm(chemin, d, e);
  if (!erreur.isEmpty()) throw std::runtime_error(erreur.toStdString());
  return chemin;
}

// Two acquisitions of one circuit printed on a Bode page (gain and phase) and on an impedance page
// (the value diagram of Re Z, Im Z and |Z|, and the phase): every label box stands inside its own
// diagram, off every diagram's title and off every other box, and the real-part, imaginary-part
// and modulus boxes of one series are not stacked in one column.
TEST(FenetresImpression, TheBodeAndImpedancePagesLabelsStayInTheirDiagramsOffTheTitlesAndApart) {
  testing_support::qtApp();
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "poppler-utils (pdftotext) is not installed: scripts/deps.sh installs it";
  struct Cas {
    int mode;
    QStringList titres;  // the diagrams' titles as pdftotext reads their words
    int legendes;        // label boxes printed: series x diagrams shown
  };
  const QString phase = QStringLiteral("Phase");
  QTemporaryDir dossier;
  for (const Cas& c : {Cas{3, {QStringLiteral("Gain(dB)"), phase}, 4},
                       Cas{4, {QStringLiteral("|Z|(\u03a9)"), QStringLiteral("Re[Z](\u03a9)"), QStringLiteral("Im[Z](\u03a9)"), phase}, 8}}) {
    SCOPED_TRACE(c.mode == 3 ? "Bode page" : "impedance page");
    const PageImprimeeEnPdf page = ImprimeFichierEnPdf(FichierDeuxAcquisitions(dossier, c.mode));
    ASSERT_TRUE(page.raison.isEmpty()) << page.raison.toStdString();
    std::vector<QRectF> titres;
    for (const printing_test::MotImprime& m : page.mots)
      if (c.titres.contains(m.texte)) titres.push_back(m.boite);
    ASSERT_EQ(static_cast<int>(titres.size()), c.titres.size()) << "a diagram's title was not printed";
    ASSERT_EQ(static_cast<int>(page.legendes.size()), c.legendes);
    auto texte = [](const QRectF& r) {
      return testing::PrintToString(std::vector<double>{r.left(), r.top(), r.right(), r.bottom()});
    };
    for (std::size_t i = 0; i < page.legendes.size(); ++i) {
      const auto& l = page.legendes[i];
      SCOPED_TRACE(testing::Message() << "series " << l.serie << ", diagram " << l.diagramme << ", box " << texte(l.boite));
      ASSERT_FALSE(l.interieur.isEmpty());
      EXPECT_TRUE(l.interieur.contains(l.boite)) << "outside its diagram " << texte(l.interieur);
      for (const QRectF& t : titres) EXPECT_FALSE(l.boite.intersects(t)) << "on the title " << texte(t);
      for (std::size_t j = i + 1; j < page.legendes.size(); ++j)
        EXPECT_FALSE(l.boite.intersects(page.legendes[j].boite)) << "on the box " << texte(page.legendes[j].boite);
    }
    if (c.mode != 4) continue;
    // The value diagram's three boxes of a series share no column.
    for (int serie = 0; serie < 2; ++serie) {
      double gauche = -1e9, droite = 1e9;
      for (const auto& l : page.legendes) {
        if (l.serie != serie || l.diagramme > 2) continue;
        gauche = std::max(gauche, l.boite.left());
        droite = std::min(droite, l.boite.right());
      }
      EXPECT_GT(gauche, droite) << "the three boxes of series " << serie << " share the column " << droite << ".." << gauche;
    }
  }
}

}  // namespace essais_fenetres_impression
