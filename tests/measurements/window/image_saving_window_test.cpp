// The image-saving window against a host that records what the window asks: which preview it
// redraws and when, the live size update, the colour choices, the font dialog, the check lists,
// the buttons, and the panels lent to the print-options window.
#include "measurements/window/image_saving_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "foundation/catalogue.h"
#include "measurements/render/bitmap_resampling.h"
#include "measurements/render/page_previews.h"
#include "measurements/window/check_list_items.h"
#include "measurements/window/series_legends.h"
#include "tests/support/fake_time.h"
#include "tests/support/image_saving_base.h"
#include "tests/support/page_previews_base.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace {

class HoteImageFactice : public testing_support::HoteEnregistrementImageVide {
 public:
  int mode = meImage;
  // Whole redraws and title-only refreshes are counted apart, and separately for the saved image
  // and the printed page, so a light refresh that sets off a full redraw shows up as a wrong
  // count.
  int globalEnr = 0, globalImp = 0, titresEnr = 0, titresImp = 0, tailles = 0, enregistrements = 0, copies = 0;
  int caches = 0, majLD = 0;
  std::vector<std::pair<int, int>> optionsCL;
  std::vector<int> legendesEnr;
  QString messageVu;
  TTailleImage taille{2000, 1500, 1000, 2.0f};
  platform::TFont police;
  // The stored font height, which the window reads and writes through the pointer from fzEnrOsc().
  int fz = -15;
  // Left empty, it plays a cancelled font dialog; holding a font, it plays an accepted one.
  std::optional<platform::TFont> reponsePolice;
  TListesEnr l;
  // Runs inside the image redraw, after it has been counted, so a test can nest a real preview
  // loop in the window's own call.
  std::function<void()> pendantApercu;

  bool bloqueEnr = false, bloqueImp = false;  // the previews' blocks, as the sub-mode sets them
  int sousMode() const override { return mode; }
  bool bloqueDessineApercuEnrOsc() const override { return bloqueEnr; }
  bool bloqueDessineApercuImpOsc() const override { return bloqueImp; }
  void dessineApercuEnrGlobal() override {
    ++globalEnr;
    if (pendantApercu) pendantApercu();
  }
  void dessineApercuImpGlobal() override { ++globalImp; }
  void titreApercuEnr() override { ++titresEnr; }
  void titreApercuImp() override { ++titresImp; }
  TTailleImage PrepareTaille() override {
    ++tailles;
    return taille;
  }
  void message(const QString& t) override { messageVu = t; }
  void setOptionCL(int s, int o) override { optionsCL.emplace_back(s, o); }
  platform::TFont* fontEnrOscX() override { return &police; }
  int* fzEnrOsc() override { return &fz; }
  std::optional<platform::TFont> dialoguePolice(const platform::TFont&) override { return reponsePolice; }
  // Hands out the address of the bench's own lists, so a tick written by the window can be read
  // back in hote.l.
  TListesEnr* listes() override { return &l; }
  void MAJLD() override { ++majLD; }
  int premiereLegende() const override { return 1; }
  void MAJIGrapheEEnrOsc(int legende) override { legendesEnr.push_back(legende); }
  void EnregistrerImage() override { ++enregistrements; }
  void CopiePressePapiers() override { ++copies; }
  void fenetreCachee() override { ++caches; }
  // Counts whole redraws only. Title refreshes are left out, so zero means that neither preview
  // was redrawn in full.
  int redessins() const { return globalEnr + globalImp; }
};

// Builds a shown window on a fresh host for each test. The window is constructed on a reference to
// hote, so hote is declared first and outlives it.
struct BancFenetreImage {
  HoteImageFactice hote;
  std::unique_ptr<TFicheOscillo_QL7_enregistrerI> f;
  BancFenetreImage() {
    // Qt needs its application object before the first widget is created.
    testing_support::qtApp();
    InitialiseTextesUI();
    // The preview flags are shared by the whole program, not held by the window, so they are
    // cleared here and again in the destructor to keep one test from leaking into the next.
    DrapeauxApercu() = {};
    // Each entry gives the name, the tick, whether the item is enabled, and an index. EA1 is
    // unticked and disabled here, but unticked and enabled among the legends below. The lists are
    // filled before prepare(), which builds the list widgets from them.
    hote.l.CLBEnrSensBalX = {{QString(), true, true, -1}, {QStringLiteral("EA0/ EA0 (V)"), true, true, 0},
                             {QStringLiteral("EA1/ EA1 (V)"), false, false, 1}};
    hote.l.CLBEnrLegendes = {{QStringLiteral("EA0/ EA0 (V)"), true, true, 0}, {QStringLiteral("EA1/ EA1 (V)"), false, true, 1}};
    f = std::make_unique<TFicheOscillo_QL7_enregistrerI>(hote);
    f->prepare();
    f->show();
  }
  ~BancFenetreImage() {
    f->bloqueHide = true;
    // The window is destroyed before the flags are cleared, so whatever closing it does to them is
    // wiped as well.
    f.reset();
    DrapeauxApercu() = {};
  }
  // Sends only the release, without a press before it. sendEvent delivers it at once, so the
  // caller can check the result on the next line.
  void relache(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), b, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
};

}  // namespace

// The lists that the image window shows for the stored general mode, as the program prepares
// the window (prepareImage, the lists' contents rebuilt from the stored record first): the
// sensitivities and legends of the sweep and XY; the spectrum's sensitivities, and its legends
// only in the multi-spectrum of the FFT; the Bode and the impedance legends; centring where a
// time or frequency scale exists.
TEST(FenetreImage, ItsListsFollowTheStoredGeneralMode) {
  // One window serves all the cases in turn, so each case also checks that the lists shown for the
  // previous mode are hidden again.
  BancFenetreImage banc;
  TFicheOscillo_QL7_enregistrerI& f = *banc.f;
  // The first three fields are the stored settings; the flags after them say which lists must then
  // be visible.
  struct Cas {
    int mg, typeSpectre, modeSpectre2;
    bool balayage, spectre, legendesSpectre, bode, z;
  };
  // The spectrum legends need mode 2, type 0 and multi 1 together: {2, 0, 1} shows them, while {2,
  // 1, 1} and {2, 0, 0} each miss one condition. {1, 0, 1} has the multi setting on, yet shows the
  // sweep lists only.
  for (const Cas c : {Cas{0, 0, 0, true, false, false, false, false}, Cas{1, 0, 1, true, false, false, false, false},
                      Cas{2, 0, 1, false, true, true, false, false}, Cas{2, 1, 1, false, true, false, false, false},
                      Cas{2, 0, 0, false, true, false, false, false}, Cas{3, 0, 0, false, false, false, true, false},
                      Cas{4, 0, 0, false, false, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mg << ", spectrum type " << c.typeSpectre << ", multi "
                                    << c.modeSpectre2);
    TDonnees dm;
    dm.modeGeneral = c.mg;
    dm.TypeSpectre = c.typeSpectre;
    dm.modeSpectre2 = c.modeSpectre2;
    PrepareCLBDesLegendes(dm, banc.hote.l);
    f.prepareImage(c.mg, 0);
    // isHidden() reads the widget's own state, so the answer does not depend on whether its
    // parents are on screen.
    EXPECT_EQ(!f.CLBEnrSensBalX->isHidden(), c.balayage);
    EXPECT_EQ(!f.CLBEnrLegendes->isHidden(), c.balayage);
    EXPECT_EQ(!f.CLBEnrSensSpectreX->isHidden(), c.spectre);
    EXPECT_EQ(!f.CLBEnrLegendesSpectre->isHidden(), c.legendesSpectre);
    EXPECT_EQ(!f.CLBEnrLegendesBode->isHidden(), c.bode);
    EXPECT_EQ(!f.CLBEnrLegendesZ->isHidden(), c.z);
    // Modes 0, 1 and 2 allow centring; 3 and 4 (Bode and impedance) must disable it.
    EXPECT_EQ(f.CBEnrCentrage->isEnabled(), c.mg <= 2);
  }
}

TEST(FenetreImage, TitleTypingAndAlignmentRefreshOnlyTheTitle) {
  for (const int sousMode : {meImage, meImpression}) {
    BancFenetreImage b;
    b.hote.mode = sousMode;
    b.f->EditEnrTitreX->setText(QStringLiteral("Filtre passe-bas"));
    b.f->alignement->button(1)->click();
    // One refresh for the text and one for the alignment make 2, counted on the preview that
    // belongs to the current sub-mode.
    EXPECT_EQ(sousMode == meImage ? b.hote.titresEnr : b.hote.titresImp, 2);
    EXPECT_EQ(b.hote.redessins(), 0);
    EXPECT_EQ(b.f->Options().EditEnrTitreX, QStringLiteral("Filtre passe-bas"));
    EXPECT_EQ(b.f->Options().RGEnrAlignementTitre, 1);
  }
}

TEST(FenetreImage, ScaleTrackBarUpdatesWhileDraggedAndRedrawsOnceOnRelease) {
  struct Cas {
    TTailleImage taille;
    QString message;
  };
  // A ratio of 2.0 is announced as 100 / 2 = 50 %; a ratio of 1.0 gets the full-size message
  // instead of a percentage.
  for (const Cas& c : {Cas{{2000, 1500, 1000, 2.0f}, QStringLiteral("Aperçu réduit à  50 %")},
                       Cas{{400, 300, 400, 1.0f}, QStringLiteral("Taille réelle")}}) {
    BancFenetreImage b;
    b.hote.taille = c.taille;
    // A slider signals only real changes of value, so three different values give exactly three
    // size calculations.
    for (int v : {60, 90, 200}) b.f->TBEnrEchelle->setValue(v);
    EXPECT_EQ(b.hote.tailles, 3);
    EXPECT_EQ(b.f->EditEchelle->text(), QStringLiteral("200"));
    EXPECT_EQ(b.f->EditEnrLar->text(), QStringLiteral("  ") + QString::number(c.taille.larEnrOsc));
    EXPECT_EQ(b.f->EditEnrHau->text(), QStringLiteral("  ") + QString::number(c.taille.hauEnrOsc));
    EXPECT_EQ(b.hote.messageVu, c.message);
    // Dragging has updated the size fields and the message but no preview; the redraw waits for
    // the release below.
    EXPECT_EQ(b.hote.redessins(), 0);
    b.relache(b.f->TBEnrEchelle);
    EXPECT_EQ(b.hote.globalEnr, 1);
    EXPECT_EQ(b.f->Options().TBEnrEchelle, 200);
  }
  // Moved with the keyboard: redrawn on the key's release.
  BancFenetreImage b;
  b.f->TBTailleOscBode->setValue(700);
  QKeyEvent touche(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(b.f->TBTailleOscBode, &touche);
  EXPECT_EQ(b.hote.globalEnr, 1);
  EXPECT_EQ(b.f->Options().TBTailleOscBode, 700);
}

TEST(FenetreImage, ChangesDuringAPreviewOnlyAskItToStartOver) {
  BancFenetreImage b;
  // Set by hand to play a preview that is still running, without needing a real one.
  DrapeauxApercu().apercuEnCours = true;
  b.f->TBEnrEchelle->setValue(80);
  EXPECT_EQ(b.hote.tailles, 0);
  b.f->CBEnrAffCadre->click();
  EXPECT_TRUE(DrapeauxApercu().redessinerApercu);
  // Cleared so that the next check proves the mouse release raises the request by itself, not that
  // the click's request was still standing.
  DrapeauxApercu().redessinerApercu = false;
  b.relache(b.f->TBEnrEchelle);
  EXPECT_TRUE(DrapeauxApercu().redessinerApercu);
  // The size calculation skipped when the value changed has been made once by the time the release
  // is handled, although no redraw was started.
  EXPECT_EQ(b.hote.tailles, 1);
  EXPECT_EQ(b.hote.redessins(), 0);
}

TEST(FenetreImage, DisplayOptionsRedrawTheWholePreview) {
  BancFenetreImage b;
  // Plays an abandon request left over from earlier. The next user change must clear it, or the
  // new preview would be given up as well.
  DrapeauxApercu().abandonApercu = true;
  b.f->CBEnrAffCadre->click();
  EXPECT_FALSE(DrapeauxApercu().abandonApercu);
  b.f->CBEnrCentrage->click();
  b.f->CBEnrAffTitre->click();
  b.f->epaisseur->button(3)->click();
  // One redraw each for the frame, the centring, the title and the line thickness.
  EXPECT_EQ(b.hote.globalEnr, 4);
  const TOptionsImage o = b.f->Options();
  // A click toggles, so these results also fix the starting state: frame and title ticked,
  // centring not.
  EXPECT_FALSE(o.CBEnrAffCadre);
  EXPECT_TRUE(o.CBEnrCentrage);
  EXPECT_FALSE(o.CBEnrAffTitre);
  EXPECT_EQ(o.RGEnrEpaisseur, 3);
}

TEST(FenetreImage, CancelledFontDialogChangesNothing) {
  BancFenetreImage b;
  b.hote.police.Name = QStringLiteral("Arial");
  // Deliberately different from the stored -15. Opening the dialog copies the stored height into
  // the font before any answer comes, so -30 gives way to -15 even on a cancel.
  b.hote.police.Height = -30;
  const QFont titre = b.f->EditEnrTitreX->font();
  b.f->BPolice->click();
  EXPECT_EQ(b.hote.police.Name, QStringLiteral("Arial"));
  EXPECT_EQ(b.hote.police.Height, -15);  // started from the stored height
  EXPECT_EQ(b.hote.fz, -15);
  EXPECT_EQ(b.f->EditEnrTitreX->font(), titre);
  EXPECT_EQ(b.hote.redessins(), 0);
  // Accepted: the font, its stored height and the title's typeface, then a redraw.
  platform::TFont choisie;
  choisie.Name = QStringLiteral("DejaVu Serif");
  choisie.Height = -24;
  choisie.Style.Bold = true;
  b.hote.reponsePolice = choisie;
  b.f->BPolice->click();
  EXPECT_EQ(b.hote.police.Name, QStringLiteral("DejaVu Serif"));
  // An accepted font writes its height back to the stored value, from which the next dialog will
  // start.
  EXPECT_EQ(b.hote.fz, -24);
  EXPECT_EQ(b.hote.police.Height, -24);
  EXPECT_TRUE(b.f->EditEnrTitreX->font().bold());
  EXPECT_EQ(b.hote.globalEnr, 1);
}

TEST(FenetreImage, ColourChoicesOfEachSubMode) {
  BancFenetreImage b;
  b.f->RBEnrNiveauxGris->click();
  b.f->RBEnrMonochrome->click();
  b.f->RBEnrCouleur->click();
  using P = std::pair<int, int>;
  // The option numbers do not follow the order of the clicks: grey levels are 1, monochrome 0 and
  // colour 2.
  EXPECT_EQ(b.hote.optionsCL, (std::vector<P>{{meImage, 1}, {meImage, 0}, {meImage, 2}}));
  EXPECT_TRUE(b.f->BEnrChangerCouleurs->isEnabled());
  EXPECT_EQ(b.hote.globalEnr, 3);

  // The print sub-mode borrows the panels: only grey levels and colours are offered. It keeps
  // the image preview blocked, and the choice still goes to the printed page.
  QWidget impression;
  b.hote.mode = meImpression;
  b.hote.bloqueEnr = true;
  // Emptied so that the next comparison sees the print choices only.
  b.hote.optionsCL.clear();
  b.f->pretePanneaux(&impression, {0, 0}, {0, 420});
  // The borrowing widget is never shown, so isVisible() would be false for every button;
  // isVisibleTo() asks whether each would appear if it were.
  EXPECT_FALSE(b.f->RBEnrMonochrome->isVisibleTo(&impression));
  EXPECT_TRUE(b.f->RBEnrNiveauxGris->isVisibleTo(&impression));
  EXPECT_TRUE(b.f->RBEnrCouleur->isVisibleTo(&impression));
  b.f->RBEnrNiveauxGris->click();
  EXPECT_FALSE(b.f->BEnrChangerCouleurs->isEnabled());
  b.f->RBEnrCouleur->click();
  EXPECT_EQ(b.hote.optionsCL, (std::vector<P>{{meImpression, 1}, {meImpression, 2}}));
  EXPECT_EQ(b.hote.globalImp, 2);
  EXPECT_TRUE(b.f->BEnrChangerCouleurs->isEnabled());
  // While the printed page's preview is blocked, a choice does nothing.
  b.hote.bloqueImp = true;
  b.f->RBEnrNiveauxGris->click();
  // The radio button itself moves, but the count stays at 2 because the blocked choice never
  // reaches the host.
  EXPECT_EQ(b.hote.optionsCL.size(), 2u);
  EXPECT_EQ(b.hote.globalImp, 2);
  // The panels must go back before the test ends: impression is destroyed before the bench, and a
  // Qt parent deletes its children, which the window still uses.
  b.f->reprendPanneaux();
}

TEST(FenetreImage, PanelsAreLentMovedNotCopied) {
  BancFenetreImage b;
  QWidget* composition = b.f->PanelEnrComposition();
  QWidget* couleurs = b.f->PanelEnrCouleurs();
  const QPoint place = composition->pos();
  QWidget impression;
  // Counted before the loan, to show afterwards that no check box was left behind.
  const int enfantsAvant = static_cast<int>(impression.findChildren<QCheckBox*>().size());
  b.f->pretePanneaux(&impression, {7, 9}, {7, 430});
  EXPECT_TRUE(b.f->panneauxPretes());
  EXPECT_EQ(composition->parentWidget(), &impression);
  EXPECT_EQ(couleurs->parentWidget(), &impression);
  EXPECT_EQ(composition->pos(), QPoint(7, 9));
  EXPECT_EQ(impression.findChild<QCheckBox*>(QStringLiteral("CBEnrAffTitre")), b.f->CBEnrAffTitre);
  // findChild() searches descendants only, so a moved panel vanishes from the window while a
  // copied one would still be found there.
  EXPECT_EQ(b.f->findChild<QCheckBox*>(QStringLiteral("CBEnrAffTitre")), nullptr);
  // The help context follows the panel's current use and is switched back on its return.
  EXPECT_EQ(b.f->PanelEnrComposition_->property("contexteAide").toInt(), kAideImpressionComposition);
  b.f->reprendPanneaux();
  EXPECT_FALSE(b.f->panneauxPretes());
  EXPECT_EQ(composition->parentWidget(), b.f.get());
  EXPECT_EQ(composition->pos(), place);
  EXPECT_EQ(static_cast<int>(impression.findChildren<QCheckBox*>().size()), enfantsAvant);
  EXPECT_EQ(b.f->PanelEnrComposition_->property("contexteAide").toInt(), kAideImageComposition);
}


// The ink of an image: the columns darker than the background.
int LargeurEncre(const QImage& image) {
  // Starts as an empty range, so the first dark pixel sets both ends.
  int gauche = image.width(), droite = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        gauche = std::min(gauche, x);
        droite = std::max(droite, x);
      }
  // Both end columns count: ink from column 3 to column 10 gives 10 - 3 + 1 = 8. An image without
  // ink leaves droite at -1 and gives 0.
  return droite >= gauche ? droite - gauche + 1 : 0;
}

// The check lists write their items as the legends do: the markup of a name (an index, a Greek
// letter of the symbol font) is drawn, not shown as characters; the tick box stays the platform's.
TEST(FenetreImage, CheckListItemsAreDrawnWithTheScientificMarkup) {
  BancFenetreImage b;
  const QString nom = QStringLiteral("U[eff]//2w//1");
  // The part up to "/ " is a prefix that the item does not show; the double slashes of the name
  // are markup and stay in the item's text.
  b.hote.l.CLBEnrLegendes = {{QStringLiteral("NM/ ") + nom, true, true, 0}};
  b.f->prepare();
  QListWidget* l = b.f->CLBEnrLegendes;
  ASSERT_EQ(l->count(), 1);
  EXPECT_EQ(l->item(0)->text(), nom);
  l->resize(270, 60);
  const QRect item = l->visualItemRect(l->item(0));
  ASSERT_FALSE(item.isEmpty());
  QStyleOptionViewItem o;
  o.initFrom(l->viewport());
  o.rect = item;
  // The style must know there is a tick box, or the text rectangle would take it in and its
  // outline would count as ink.
  o.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  o.text = nom;
  const QRect texte = l->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, l);
  const QImage dessin = l->viewport()->grab().toImage().copy(texte);
  // Kept for looking at by eye; no check depends on it.
  l->grab().save(QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("image_window_check_list.png")));
  // The same name written as plain text with the list's font.
  QImage clair(texte.size(), QImage::Format_RGB32);
  clair.fill(Qt::white);
  {
    QPainter p(&clair);
    p.setFont(l->font());
    p.setPen(Qt::black);
    p.drawText(QPoint(2, QFontMetrics(l->font()).ascent()), nom);
  }
  const int scientifique = LargeurEncre(dessin), brut = LargeurEncre(clair);
  // Without this, a blank item of width 0 would pass the comparison below.
  ASSERT_GT(scientifique, 0) << "no text drawn";
  // The drawn name must take less than 60 % of the plain one: if the plain text is 100 pixels
  // wide, at most 59.
  EXPECT_LT(scientifique, brut * 6 / 10) << "the markup is shown as characters";
  // The tick box is still drawn and still ticks.
  EXPECT_EQ(l->item(0)->checkState(), Qt::Checked);
  EXPECT_NE(dynamic_cast<TDelegueListeCochee*>(l->itemDelegate()), nullptr);
}

TEST(FenetreImage, ClickingADisabledSensitivityItemChangesOnlyTheSelection) {
  BancFenetreImage b;
  QListWidget* l = b.f->CLBEnrSensBalX;
  ASSERT_EQ(l->count(), 3);
  EXPECT_EQ(l->item(1)->text(), QStringLiteral("EA0 (V)"));
  QListWidgetItem* inactif = l->item(2);
  l->setCurrentItem(inactif);
  inactif->setCheckState(Qt::Checked);  // the tick of a click
  // Qt changes the tick before it signals the click, so the test does the same in that order; the
  // window has to undo the tick afterwards.
  emit l->itemClicked(inactif);
  EXPECT_EQ(inactif->checkState(), Qt::Unchecked);
  EXPECT_FALSE(b.hote.l.CLBEnrSensBalX[2].coche);
  EXPECT_TRUE(l->selectedItems().isEmpty());
  EXPECT_EQ(b.hote.redessins(), 0);
  // An enabled item: the list follows the tick and the preview is redrawn once.
  l->item(1)->setCheckState(Qt::Unchecked);
  emit l->itemClicked(l->item(1));
  EXPECT_FALSE(b.hote.l.CLBEnrSensBalX[1].coche);
  // The tick and the click are two signals, yet together they cost a single redraw.
  EXPECT_EQ(b.hote.globalEnr, 1);
  EXPECT_EQ(b.f->Options().CLBEnrSensBalX[1].coche, false);
  // A plain click on an enabled item redraws too.
  emit l->itemClicked(l->item(0));
  EXPECT_EQ(b.hote.globalEnr, 2);
}

TEST(FenetreImage, LegendTicksRebuildTheListAndRefreshOnlyTheLegends) {
  BancFenetreImage b;
  QListWidget* l = b.f->CLBEnrLegendes;
  // Setting the state signals a changed item without a click, and that alone must refresh the
  // legends.
  l->item(1)->setCheckState(Qt::Checked);
  l->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(b.hote.majLD, 2);
  // Ticking passes 1 to the host and unticking passes -1, in the order of the two changes.
  EXPECT_EQ(b.hote.legendesEnr, (std::vector<int>{1, -1}));
  EXPECT_TRUE(b.hote.l.CLBEnrLegendes[1].coche);
  EXPECT_FALSE(b.hote.l.CLBEnrLegendes[0].coche);
  EXPECT_EQ(b.hote.redessins(), 0);
}

TEST(FenetreImage, ButtonsCloseOrKeepTheWindow) {
  struct Cas {
    const char* bouton;
    bool resteOuverte;
    int enregistrements, copies;
  };
  for (const Cas& c : {Cas{"BEnrPressePapiers", true, 0, 1}, Cas{"BEnrEnregistrer", false, 1, 0},
                       Cas{"BEnrFermer", false, 0, 0}}) {
    BancFenetreImage b;
    // Raised beforehand so that the last check shows each of the three buttons clearing it,
    // including the one that keeps the window open.
    b.f->bloqueHide = true;
    b.f->findChild<QPushButton*>(QString::fromLatin1(c.bouton))->click();
    EXPECT_EQ(b.f->isVisible(), c.resteOuverte) << c.bouton;
    EXPECT_EQ(b.hote.caches, c.resteOuverte ? 0 : 1) << c.bouton;  // back to the table
    EXPECT_EQ(b.hote.enregistrements, c.enregistrements);
    EXPECT_EQ(b.hote.copies, c.copies);
    EXPECT_FALSE(b.f->bloqueHide);
  }
}

TEST(FenetreImage, ClosingDuringAPreviewStopsItWithoutACrash) {
  BancFenetreImage b;
  testing_support::FakeTimeGuard temps;
  // A real preview loop whose reduction lets the Fermer click through.
  struct HoteApercu : testing_support::HoteApercusVide {
    QImage graphe{300, 200, QImage::Format_RGB888};
    // Filled in after construction, because TApercusPage needs this host before it can exist
    // itself.
    TMiseEnPage* page = nullptr;
    TApercusPage* apercus = nullptr;
    QImage& iGrapheE() override { return graphe; }
    void PrepareDessinBMEIEnrOsc() override {
      // The sizes agree with each other: 1200 / 4 = 300 and 800 / 4 = 200, the size of the target
      // picture.
      page->coRedEnrOsc = 4;
      page->larEnrOsc = 1200, page->hauEnrOsc = 800, page->larDApEnr = 300;
      page->rectDApercu = {0, 0, 299, 199};
    }
    void DessineBMEIEnrOsc(int) override {
      apercus->bitmaps.bmEI = QImage(1200, 800, QImage::Format_RGB888);
      // A solid colour makes every computed row red, so a row that was never reached can be told
      // apart at the end.
      apercus->bitmaps.bmEI.fill(Qt::red);
    }
    void PrepareApercuEnrOsc() override {
      reduitBitmapProgressif(apercus->bitmaps.bmEI, apercus->bitmaps.bmApercu0, graphe, QRect(0, 0, 300, 200), 4);
    }
  } hoteApercu;
  TMiseEnPage page;
  TApercusPage apercus(hoteApercu, page);
  hoteApercu.page = &page;
  hoteApercu.apercus = &apercus;
  b.hote.pendantApercu = [&] { apercus.dessineApercuEnrGlobalOsc1(); };
  // Queued before the preview starts, so the click on Fermer falls due inside the reduction that
  // the next line sets off.
  temps.clock.after(0, [&] { b.f->BEnrFermer->click(); });
  b.f->CBEnrAffCadre->click();
  // A single pass shows that closing ended the loop and did not make it start over.
  EXPECT_EQ(apercus.passes, 1);
  EXPECT_FALSE(b.f->isVisible());
  EXPECT_EQ(b.hote.caches, 1);
  EXPECT_FALSE(DrapeauxApercu().apercuEnCours);
  EXPECT_FALSE(DrapeauxApercu().abandonApercu);
  // The reduction stopped early: its last rows were never computed.
  EXPECT_EQ(apercus.bitmaps.bmApercu0.pixelColor(0, 199), QColor(Qt::black));
}

TEST(FenetreImage, HiddenByItsUserDuringAPreviewAbandonsIt) {
  BancFenetreImage b;
  DrapeauxApercu().apercuEnCours = true;
  b.f->close();
  // Closing only raises the request; the running preview is what has to notice it and stop.
  EXPECT_TRUE(DrapeauxApercu().abandonApercu);
  EXPECT_EQ(b.hote.caches, 1);
}

TEST(FenetreImage, TextsFromTheCatalogue) {
  BancFenetreImage b;
  EXPECT_EQ(b.f->BEnrEnregistrer->text(), TextesUI[284]);
  EXPECT_EQ(b.f->BEnrPressePapiers->text(), TextesUI[609]);
  EXPECT_EQ(b.f->BEnrFermer->text(), TextesUI[281]);
  EXPECT_EQ(b.f->RBEnrNiveauxGris->text(), TextesUI[604]);
  EXPECT_EQ(b.f->windowTitle(), TextesUI[471]);
  EXPECT_EQ(b.f->RBEnrTypeBitmap->text(), QStringLiteral("Bitmap (*.bmp)"));
  // The first entry has an empty name, and the window shows a catalogue text in its place.
  EXPECT_EQ(b.f->CLBEnrSensBalX->item(0)->text(), TextesUI[663]);
  EXPECT_EQ(TexteElementListe(QStringLiteral("EA2/ EA2 (V)")), QStringLiteral("EA2 (V)"));
  // A name without "/ " has no prefix to drop and comes back whole.
  EXPECT_EQ(TexteElementListe(QStringLiteral("Sans barre")), QStringLiteral("Sans barre"));
}
