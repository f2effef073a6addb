// The image sub-mode in the measurement window itself: the image-saving window created at
// start-up, the tool bar's image button showing it with the page's preview, and the image put
// on the clipboard equal to the one saved in a file.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <cmath>

#include "foundation/catalogue.h"
#include "measurements/render/bitmap_file.h"
#include "measurements/window/image_preview_hosts.h"
#include "measurements/window/scope_link.h"
#include "measurements/window/measurement_instrument_windows.h"
#include "measurements/window/series_legends.h"
#include "platform/canvas/colour.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/window/measurement_window_opening.h"
#include "measurements/window/series_table_cells.h"
#include "measurements/window/series_table_widget.h"
#include "tests/measurements/window/stored_series_records.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_test_app.h"

namespace {

struct FenetreEnImage {
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("reglages.ini"))};
  TFenetresMesures fenetres{reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax")};
  TFicheOscillo_QL7_GestionMesures* f = nullptr;

  FenetreEnImage() {
    testing_support::qtApp();
    InitialiseTextesUI();
    DrapeauxApercu() = {};
    fenetres.CreeFenetresSecondaires();
    fenetres.CreeFenetresMesuresEtImage();
    f = fenetres.Mesures();
  }
  ~FenetreEnImage() {
    DrapeauxApercu() = {};
    fenetres.LibereFenetresSecondaires();
  }
  // Two sweep series of a sine, in colours of their own.
  void Memorise() {
    f->DM2 = series_test::Balayage(2, 400, 0.02);
    for (int k = 0; k < 2; ++k) {
      TVoieMesuree& v = f->DM2.VM[static_cast<std::size_t>(k)];
      for (std::size_t i = 0; i < v.tvA[0].size(); ++i)
        v.tvA[0][i] = static_cast<float>((k + 1) * std::sin(0.05 * static_cast<double>(i)));
      v.clVMO = k == 0 ? 0x0000FF : 0x00C000;
      v.sensVM = 1;
      v.decalVM = 1;
      v.dessinee = true;
    }
    f->DM2.VoieAbsDo = -1;
    f->presets.preparePDOExpX(-1, 0, true);
    f->presets.preparePDOEnrC(1, 1, -1, 0, true);
    f->presets.preparePDOEnrNG(1, 1);
    f->presets.preparePDOEnrM(1, 1);
    PrepareCLBDesLegendes(f->DM2, f->series->listes);
    f->show();
    Attends(1000);
  }
  // Lets the window take its size and serve its deferred resize (which redraws the graph).
  static void Attends(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
};

bool MemesPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return false;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i)
      if ((x.pixel(i, j) & 0xFFFFFF) != (y.pixel(i, j) & 0xFFFFFF)) return false;
  return true;
}

}  // namespace

TEST(SousModeImage, StartUpCreatesTheImageSavingWindowHiddenAfterTheFloatingOne) {
  FenetreEnImage e;
  ASSERT_NE(e.f->fenetreImage, nullptr);
  EXPECT_FALSE(e.f->fenetreImage->isVisible());
  EXPECT_EQ(e.f->fenetreImage->objectName(), QStringLiteral("FicheOscillo_QL7_enregistrerI"));
  EXPECT_EQ(e.f->outils->sousModes.fenetre(meImage), e.f->fenetreImage);
  const QObjectList enfants = e.f->children();
  const qsizetype flottante = enfants.indexOf(e.f->FenetreMesuresEcran());
  const qsizetype image = enfants.indexOf(e.f->fenetreImage);
  ASSERT_GE(flottante, 0);
  EXPECT_GT(image, flottante);
}

TEST(SousModeImage, ImageButtonShowsTheWindowAndThePreview) {
  FenetreEnImage e;
  e.Memorise();
  QImage& graphe = e.f->c.iGrapheE->Bitmap();
  graphe.fill(Qt::black);
  e.f->outils->commandes.SBEnregistrerRW3Click(SBenregistrerImage);
  EXPECT_EQ(e.f->modeExpGeneral(), meImage);
  EXPECT_TRUE(e.f->fenetreImage->isVisible());
  EXPECT_EQ(e.f->fenetreImage->windowTitle(), TextesUI[471]);
  EXPECT_FALSE(DrapeauxApercu().apercuEnCours);
  // The status line and the size fields of the page laid out.
  const TMiseEnPage& p = e.f->page;
  EXPECT_EQ(e.f->c.EditMessageA->text(), MessageApercuEnr(p.coRedEnrOsc, p.larDApEnr, p.larEnrOsc));
  EXPECT_EQ(e.f->fenetreImage->EditEnrLar->text(), QString::number(p.larEnrOsc));
  EXPECT_EQ(e.f->fenetreImage->EditEnrHau->text(), QString::number(p.hauEnrOsc));
  // The preview rectangle holds the page, reduced: its white paper and the screen's colour in
  // place of the black of before.
  int ecran = 0, blancs = 0, noirs = 0;
  const QColor couleurEcran = platform::ToQColor(e.f->ecranOExp.clEcranO);
  const TRect& r = p.rectDApercu;
  for (int y = std::max(0, r.Top); y <= std::min(r.Bottom, graphe.height() - 1); ++y)
    for (int x = std::max(0, r.Left); x <= std::min(r.Right, graphe.width() - 1); ++x) {
      const QColor c = graphe.pixelColor(x, y);
      ecran += c == couleurEcran;
      blancs += c == QColor(Qt::white);
      noirs += c == QColor(Qt::black);
    }
  const int aire = (r.Right - r.Left + 1) * (r.Bottom - r.Top + 1);
  EXPECT_GT(ecran, aire / 3);
  EXPECT_GT(blancs, aire / 50);
  EXPECT_LT(noirs, aire / 20);
  // Leaving the sub-mode: the window hides and the table comes back.
  e.f->outils->commandes.SBEnregistrerRW3Click(SBenregistrerImage);
  EXPECT_EQ(e.f->modeExpGeneral(), meTableau);
  EXPECT_FALSE(e.f->fenetreImage->isVisible());
}

// The image-saving window, wider than the room beside the table, covers part of the graph image
// wherever it goes: the preview is drawn in the part that the window leaves in sight, the page's
// screen inside it and none of it under the window.
TEST(SousModeImage, ThePreviewLiesClearOfTheImageWindow) {
  FenetreEnImage e;
  e.Memorise();
  QImage& graphe = e.f->c.iGrapheE->Bitmap();
  e.f->outils->commandes.SBEnregistrerRW3Click(SBenregistrerImage);
  ASSERT_TRUE(e.f->fenetreImage->isVisible());
  const QRect couvert =
      e.f->fenetreImage->frameGeometry().translated(-e.f->c.iGrapheE->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(couvert.intersects(graphe.rect())) << "the window leaves the whole graph image in sight";
  const TRect& r = e.f->page.rectDApercu;
  const QRect apercu(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
  EXPECT_FALSE(apercu.intersects(couvert)) << "the preview " << apercu.x() << "," << apercu.y() << " "
                                           << apercu.width() << "x" << apercu.height() << " under the window at "
                                           << couvert.x() << "," << couvert.y();
  int ecran = 0;
  const QColor couleurEcran = platform::ToQColor(e.f->ecranOExp.clEcranO);
  for (int y = std::max(0, r.Top); y <= std::min(r.Bottom, graphe.height() - 1); ++y)
    for (int x = std::max(0, r.Left); x <= std::min(r.Right, graphe.width() - 1); ++x)
      ecran += graphe.pixelColor(x, y) == couleurEcran;
  EXPECT_GT(ecran, apercu.width() * apercu.height() / 3) << "the page drawn where it is laid out";
  e.f->outils->commandes.SBEnregistrerRW3Click(SBenregistrerImage);
}

TEST(SousModeImage, ClipboardHoldsTheImageThatIsSaved) {
  FenetreEnImage e;
  e.Memorise();
  e.f->outils->commandes.SBEnregistrerRW3Click(SBenregistrerImage);
  for (QRadioButton* choix : {e.f->fenetreImage->RBEnrCouleur, e.f->fenetreImage->RBEnrMonochrome}) {
    choix->click();
    const QString chemin = e.dossier.filePath(QStringLiteral("o%1.bmp").arg(e.f->ecranEnrI.optionCL));
    ASSERT_TRUE(EcritImage(e.f->hotesOutils.DessineBMEIEnrOsc(), chemin, TFormatImage::Bitmap, 50, false).isEmpty());
    e.f->hotesOutils.restaureApercuEnr();
    QGuiApplication::clipboard()->clear();
    e.f->fenetreImage->BEnrPressePapiers->click();
    EXPECT_TRUE(e.f->fenetreImage->isVisible());
    const QImage copiee = QGuiApplication::clipboard()->image();
    const QImage enregistree(chemin);
    ASSERT_FALSE(enregistree.isNull());
    EXPECT_TRUE(MemesPixels(copiee, enregistree)) << e.f->ecranEnrI.optionCL;
    // The preview picture is back in 24 bits after the full-size drawing.
    EXPECT_EQ(e.f->apercus.bitmaps.bmEI.format(), QImage::Format_RGB888);
  }
  EXPECT_EQ(e.f->ecranEnrI.optionCL, 0);
}

// The splitter dragged over the image sub-mode's preview: while it is dragged only its place
// moves, the preview stays whole; let go, the graph panel takes its new width with the preview
// kept until the deferred layout draws it again at that width. Back over the table the graph
// follows the splitter as it is dragged.
TEST(SousModeImage, DraggingTheSplitterKeepsThePreviewUntilItIsLaidOutAgain) {
  FenetreEnImage e;
  e.Memorise();
  e.f->outils->commandes.SBEnregistrerRW3Click(SBenregistrerImage);
  ASSERT_EQ(e.f->modeExpGeneral(), meImage);
  FenetreEnImage::Attends(300);
  testing_support::FakeTimeGuard temps;
  TControlesFenetreMesures& c = e.f->c;
  QSplitterHandle* poignee = c.Splitter1X->handle(1);
  ASSERT_NE(poignee, nullptr);
  const QImage avant = c.iGrapheE->Bitmap().copy();
  const int largeurAvant = c.PEcran->width();
  const TRect apercuAvant = e.f->page.rectDApercu;
  ASSERT_GT(apercuAvant.Right - apercuAvant.Left, 100);
  const auto souris = [&](QEvent::Type type, QPoint global, Qt::MouseButtons boutons) {
    QMouseEvent m(type, QPointF(poignee->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, boutons,
                  Qt::NoModifier);
    QApplication::sendEvent(poignee, &m);
  };
  const QPoint depart = poignee->mapToGlobal(poignee->rect().center());
  const QPoint arrivee = depart - QPoint(120, 0);
  souris(QEvent::MouseButtonPress, depart, Qt::LeftButton);
  souris(QEvent::MouseMove, depart - QPoint(60, 0), Qt::LeftButton);
  souris(QEvent::MouseMove, arrivee, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(c.PEcran->width(), largeurAvant) << "the graph panel followed the drag";
  EXPECT_TRUE(MemesPixels(c.iGrapheE->Bitmap(), avant)) << "the preview changed during the drag";
  souris(QEvent::MouseButtonRelease, arrivee, Qt::NoButton);
  QCoreApplication::processEvents();
  const int largeurApres = c.PEcran->width();
  EXPECT_NEAR(largeurApres, largeurAvant - 120, 2);
  const QImage relachee = c.iGrapheE->Bitmap();
  ASSERT_EQ(relachee.width(), largeurApres);
  const QRect commun(0, 0, std::min(relachee.width(), avant.width()), std::min(relachee.height(), avant.height()));
  EXPECT_TRUE(MemesPixels(relachee.copy(commun), avant.copy(commun))) << "the preview was blanked when let go";
  // The deferred layout: the page's preview drawn again inside the narrower panel.
  temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs + 10);
  e.f->redim.minuterie().Verifie();
  const TRect apercuApres = e.f->page.rectDApercu;
  // No wider, and moved with the panel's right edge; the band that the image-saving window leaves
  // above it may keep its width.
  EXPECT_LT(apercuApres.Right, largeurApres);
  EXPECT_LT(apercuApres.Right, apercuAvant.Right);
  EXPECT_LE(apercuApres.Right - apercuApres.Left, apercuAvant.Right - apercuAvant.Left);
  // Over the table, the graph follows the splitter during the drag.
  e.f->outils->commandes.SBEnregistrerRW3Click(SBenregistrerImage);
  ASSERT_EQ(e.f->modeExpGeneral(), meTableau);
  const QPoint depart2 = poignee->mapToGlobal(poignee->rect().center());
  souris(QEvent::MouseButtonPress, depart2, Qt::LeftButton);
  souris(QEvent::MouseMove, depart2 + QPoint(80, 0), Qt::LeftButton);
  EXPECT_NEAR(c.PEcran->width(), largeurApres + 80, 2) << "over the table the graph waits for the release";
  souris(QEvent::MouseButtonRelease, depart2 + QPoint(80, 0), Qt::NoButton);
}

// Gestion's host for a window opened alone: no bar, scope or generator window around it.
class HoteGestionSeule : public THoteGestionMesures {
 public:
  void activeTimerCapteurs(bool) override {}
  void barreEnHautAGauche() override {}
  int nbSA() override { return 0; }
  bool generateurVisible(int) override { return false; }
  void montreGenerateur(int, bool) override {}
  void cacheBarreEtOscillo(bool) override {}
  void premierPlan() override {}
  void activeSBGererMesures(bool) override {}
  void mesuresVidees() override {}
  void prepareCBAjouterCourbes() override {}
  void MAJEmission(int) override {}
  bool restaureModePermanent() override { return false; }
};

// Two series stored in XY and the window opened from the scope: the time base is not offered
// for the image ("Balayage" greyed) and the abscissa series has no legend. The sweep mode button
// offers both on the image window, the saved image and the printed page; the XY button takes
// them back; also while the image window shows.
TEST(SousModeImage, TheModeButtonsGiveTheImageListsOfSweepAndOfXY) {
  FenetreEnImage e;
  e.Memorise();
  e.f->hide();
  TDonnees& d = e.f->DM2;
  d.modeGeneral = mgXY;
  d.VoieAbsDo = 0;
  MarqueSeriesListees(d);
  d.dernVDMAJ = d.dernVMSMAJ = -1;
  TLienOscilloMesures lien(*e.f);
  HoteGestionSeule hote;
  TDonnees DM1;
  TEcranOscillo EcranO;
  TDrapeauxMemorisation drapeaux;
  bool transfertFenraFait = false;
  TFicheOscillo_QL7_enregistrerI* image = e.f->fenetreImage;
  // What the user sees in the image window's lists and what the page draws from them.
  const auto grise = [](QListWidget* l, int i) { return l->item(i)->foreground().color() == QColor(Qt::gray); };
  struct TVu {
    bool balayageOffert = false, balayageImprime = false;
    int legendesGrisees = 0, legendesMontrees = 0;
  };
  const auto vu = [&] {
    TVu v;
    EXPECT_GT(image->CLBEnrSensBalX->count(), 0);
    if (image->CLBEnrSensBalX->count() == 0) return v;
    v.balayageOffert = !grise(image->CLBEnrSensBalX, 0);
    const std::vector<TElementCoche> coches = image->Options().CLBEnrSensBalX;
    v.balayageImprime = !coches.empty() && coches[0].actif && coches[0].coche;
    for (int i = 0; i < image->CLBEnrLegendes->count(); ++i) v.legendesGrisees += grise(image->CLBEnrLegendes, i);
    v.legendesMontrees = d.nbLDX;
    return v;
  };
  std::vector<std::pair<QString, TVu>> etapes;
  const auto mode = [&](TBoutonOutil b, const QString& nom) {
    e.f->outils->barre->bouton(b)->click();
    e.f->outils->barre->bouton(SBenregistrerImage)->click();
    EXPECT_TRUE(image->isVisible()) << nom.toStdString();
    etapes.emplace_back(nom, vu());
    e.f->outils->barre->bouton(SBenregistrerImage)->click();
  };
  QMetaObject::invokeMethod(
      e.f,
      [&] {
        e.f->outils->barre->bouton(SBenregistrerImage)->click();
        etapes.emplace_back(QStringLiteral("opened in XY"), vu());
        e.f->outils->barre->bouton(SBenregistrerImage)->click();
        mode(SBModeBalayage, QStringLiteral("sweep"));
        mode(SBModeXY, QStringLiteral("XY again"));
        // The mode buttons pressed while the image window shows.
        e.f->outils->barre->bouton(SBenregistrerImage)->click();
        for (const auto& [b, nom] : {std::pair{SBModeBalayage, QStringLiteral("sweep over the image")},
                                     std::pair{SBModeXY, QStringLiteral("XY over the image")}}) {
          e.f->outils->barre->bouton(b)->click();
          EXPECT_TRUE(image->isVisible()) << nom.toStdString();
          etapes.emplace_back(nom, vu());
        }
        e.f->close();
      },
      Qt::QueuedConnection);
  Gestion(lien, hote, {DM1, EcranO, drapeaux, transfertFenraFait});
  ASSERT_EQ(etapes.size(), 5u);
  for (const auto& [nom, v] : etapes) {
    SCOPED_TRACE(nom.toStdString());
    const bool balayage = nom.startsWith(QStringLiteral("sweep"));
    EXPECT_EQ(v.balayageOffert, balayage) << "the time base item";
    EXPECT_EQ(v.balayageImprime, balayage) << "the time base on the page";
    EXPECT_EQ(v.legendesGrisees, balayage ? 0 : 1) << "the abscissa series' legend item";
    EXPECT_EQ(v.legendesMontrees, balayage ? 2 : 1) << "the legends drawn";
  }
}

// The pixels of an image in exactly a colour.
int PixelsEnCouleur(const QImage& image, platform::TColor couleur) {
  const QImage x = image.convertToFormat(QImage::Format_RGB32);
  const QRgb c = platform::ToQColor(couleur).rgb() & 0xFFFFFF;
  int n = 0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i) n += (x.pixel(i, j) & 0xFFFFFF) == c;
  return n;
}

// Three sweep series in three colours, the second deleted from the table (its delete mark
// released, the confirmation answered Yes): the saved colour image draws the two left in their
// own colours, as the graph does, and none in the deleted series' colour; the printed page's
// colours follow them too.
TEST(SousModeImage, AfterADeletionTheImageDrawsEachSeriesInItsOwnColour) {
  FenetreEnImage e;
  e.Memorise();
  const platform::TColor couleurs[3] = {0x0000FF, 0x00C000, 0xFF0000};
  TDonnees& d = e.f->DM2;
  d = series_test::Balayage(3, 400, 0.02);
  d.balayageDo = 0.002;
  d.idxBalayageDo = 8;
  d.nbPtsTrame1 = {400, 0};
  for (std::size_t k = 0; k < 3; ++k) {
    TVoieMesuree& v = d.VM[k];
    for (std::size_t i = 0; i < v.tvA[0].size(); ++i)
      v.tvA[0][i] = static_cast<float>(static_cast<double>(k + 1) * 0.6 * std::sin(0.05 * static_cast<double>(i)));
    v.clVMO = v.clVMG = couleurs[k];
    v.sensVM = 1;
    v.decalVM = 1;
    v.dessinee = true;
  }
  e.f->presets.preparePDOExpX(-1, 0, true);
  e.f->presets.preparePDOEnrC(1, 1, -1, 0, true);
  e.f->presets.preparePDOImpCAp(1, 1, 1, -1, 0, true);
  e.f->outils->modesGeneraux.setModeGeneral(0, 0);
  e.f->outils->modesGeneraux.PrepareExploitation();
  FenetreEnImage::Attends(300);

  TSeriesFenetre& s = *e.f->series;
  const QRect cellule(0, 0, 90, 20);
  const QRect marque = TGeometrieCellules(TImagesTableau::Standard()).Suppression(d, 3, 2, cellule);
  QTimer::singleShot(0, [] {
    if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      boite->button(QMessageBox::Yes)->click();
  });
  s.actions.SGExpMouseDown(meTableau, s.Largeurs());
  s.actions.SGExpMouseUp(false, 3, 2, cellule, marque.center(), meTableau, s.Largeurs());
  ASSERT_EQ(d.nbVM, 2) << "the second series was not deleted";
  ASSERT_EQ(d.VM[1].clVMO, couleurs[2]);

  e.f->outils->commandes.SBEnregistrerRW3Click(SBenregistrerImage);
  ASSERT_EQ(e.f->ecranEnrI.optionCL, 2) << "the image in colour";
  const QImage image = e.f->hotesOutils.DessineBMEIEnrOsc();
  e.f->hotesOutils.restaureApercuEnr();
  EXPECT_GT(PixelsEnCouleur(image, couleurs[0]), 100);
  EXPECT_GT(PixelsEnCouleur(image, couleurs[2]), 100) << "the third series lost its colour";
  EXPECT_EQ(PixelsEnCouleur(image, couleurs[1]), 0) << "a series is drawn in the deleted one's colour";
  const std::vector<platform::TColor> attendues = {couleurs[0], couleurs[2]};
  EXPECT_EQ(e.f->presets.pdOImpCAp.clsDBXY, attendues) << "the printed page's colours";
  EXPECT_EQ(e.f->presets.pdOImpCAp.nbClBXY, 2);
}

// Each opening gives the image the default title of the next oscillogram: the catalogue's text
// with the count of images saved, in the language loaded; the save dialog proposes it as the
// file's name. A title the user typed is kept until the next opening.
TEST(SousModeImage, EachOpeningTitlesTheImageWithTheNextOscillogramsNumber) {
  FenetreEnImage e;
  e.Memorise();
  EXPECT_EQ(e.f->fenetreImage->EditEnrTitreX->text(), QStringLiteral("Oscillogramme n°1"));
  e.f->outils->commandes.numOscillogrammeDefaut = 3;
  e.f->outils->modesGeneraux.PrepareExploitation();
  EXPECT_EQ(e.f->fenetreImage->EditEnrTitreX->text(), QStringLiteral("Oscillogramme n°3"));
  EXPECT_EQ(e.f->hotesOutils.titreImage(), QStringLiteral("Oscillogramme n°3"));
  e.f->fenetreImage->EditEnrTitreX->setText(QStringLiteral("Filtre RC"));
  EXPECT_EQ(e.f->hotesOutils.titreImage(), QStringLiteral("Filtre RC"));
  // Another language: the next opening titles the image in it.
  catalogue_detail::AffecteTexteUI(475, QStringLiteral("Oscillogram no. %0:s"));
  e.f->outils->commandes.numOscillogrammeDefaut = 4;
  e.f->outils->modesGeneraux.PrepareExploitation();
  EXPECT_EQ(e.f->fenetreImage->EditEnrTitreX->text(), QStringLiteral("Oscillogram no. 4"));
  InitialiseTextesUI();
}

// A Bode or impedance record stored from the scope reaches the image and print screens with no
// scales of their own: they take the graph's frequency range, ranges, diagrams and scale types,
// so that the page's frequency axis spans its diagrams' width and the gain keeps its dB scale.
TEST(SousModeImage, ThePageScreenTakesTheGraphsFrequencyRangeAndScalesOfBodeAndImpedance) {
  struct Cas {
    const char* nom;
    int mode;
    int typeGainOuZ;
  };
  for (const Cas& c : {Cas{"Bode in dB", mgBode, 1}, Cas{"Bode linear", mgBode, 0}, Cas{"impedance log", mgZ, 1}}) {
    SCOPED_TRACE(c.nom);
    TDonnees dm;
    dm.modeGeneral = c.mode;
    dm.typeEchBodeZFreq = 1;
    TEcranOscillo graphe;
    graphe.setNbDiv_Spec(graphe.indexNbDivV_Spec, 10);
    if (c.mode == mgBode) {
      dm.nbCourbesBode = 1;
      dm.ModesBode = {true, true, false, false};
      dm.typeEchBodeGain = c.typeGainOuZ;
      graphe.redimensionnementOBode(900);
      graphe.PrepareQuadBodeZV(100, 10000);
      graphe.PrepareQuadBodeHTrGain(0.01f, 1.0f, -1.6f, 0.0f, 0.5f, dm.typeEchBodeGain);
      graphe.prepareQuadBodeNyquist(-0.2f, 1.0f, -0.6f, 0.1f);
      graphe.dimensionnementBode(true, true, false, false, dm.typeEchBodeGain, dm.typeEchBodeZFreq);
    } else {
      dm.nbCourbesZ = 1;
      dm.ModesZ = {false, false, true, true, false};
      dm.typeEchZZ = c.typeGainOuZ;
      graphe.redimensionnementOZ(900);
      graphe.PrepareQuadBodeZV(100, 10000);
      graphe.PrepareQuadZHorZ(10, 2000, 1, 3.3f, -1.6f, 0, 0.5f, dm.typeEchZZ);
      graphe.prepareQuadZNyq(0, 1000, -1000, 0);
      graphe.dimensionnementZ(false, false, true, true, false, dm.typeEchBodeZFreq, dm.typeEchZZ);
    }
    TEcranOscillo page;
    EcranPageCommeGraphe(page, graphe, dm);
    // Laid out at the image's width, as the page geometry does.
    if (c.mode == mgBode) page.redimensionnementOBode(700);
    else page.redimensionnementOZ(700);
    EXPECT_FLOAT_EQ(page.fg1BodeZ, 100);
    EXPECT_FLOAT_EQ(page.fg2BodeZ, 10000);
    const int largeur = c.mode == mgBode ? page.larBodeGainPhaseZ - page.mGauBodeGain - page.mDroBodeGain
                                         : page.larBodeGainPhaseZ - page.mGauZZ - page.mDroZZ;
    ASSERT_GT(largeur, 300);
    EXPECT_NEAR(xeBodeZLog(10000, page, dm) - xeBodeZLog(100, page, dm), largeur, 2);
    if (c.mode == mgBode) {
      EXPECT_EQ(page.typeEchBodeGainE, dm.typeEchBodeGain);
      EXPECT_EQ(page.typeEchBodeFreqE, 1);
      EXPECT_TRUE(page.modeGainE && page.modePhaseE && !page.modeNyquistE && !page.modeBlackE);
      EXPECT_FLOAT_EQ(page.gg1, graphe.gg1);
      EXPECT_FLOAT_EQ(page.gg2, graphe.gg2);
      EXPECT_FLOAT_EQ(page.phaseG1, graphe.phaseG1);
      EXPECT_FLOAT_EQ(page.propGainPhase, 0.5f);
    } else {
      EXPECT_EQ(page.typeEchZZE, dm.typeEchZZ);
      EXPECT_FLOAT_EQ(page.Z2Ut, graphe.Z2Ut);
      EXPECT_FLOAT_EQ(page.LogZ2Ut, graphe.LogZ2Ut);
      EXPECT_FLOAT_EQ(page.PhiZ1, graphe.PhiZ1);
    }
  }
}
