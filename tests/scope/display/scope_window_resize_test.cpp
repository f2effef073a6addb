// The end of the scope window's layout (floating read-out panels, read-outs written again, time
// base applied again, changes unblocked) and its resize handling (the parameter column widened,
// the channel boxes spaced again, the screen sized docked and full screen). One window over the
// simulated QL7 serves each suite; every test puts back what it changes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <memory>

#include "devices/ql7/ql7_driver.h"
#include "devices/unit/active_unit.h"
#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "platform/canvas/canvas.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/display/scope_display.h"
#include "platform/settings_store.h"
#include "scope/display/floating_panels.h"
#include "scope/display/resize_handling.h"
#include "scope/display/scope_window_look.h"
#include "scope/window/scope_window.h"
#include "scope/window/time_base.h"
#include "tests/scope/window/shared_window_fixture.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"
#include "scope/window/read_out_panel.h"

namespace {

using disposition::r;
using disposition::t;

using FenetreRedim = testing_support::FenetreQL7Simulee;

// A window laid out at the full size, GDI screen, sweep mode.
class FenetreRedimBase {
 public:
  static void Cree() {
    testing_support::qtApp();
    InitialiseTextesUI();
    p_ = new FenetreRedim(false);
    p_->fenetre->barre().registre.style = 1;
    Dispose(100);
  }
  static void Detruit() {
    delete p_;
    p_ = nullptr;
  }
  static TFicheOscillo_QL7_001& f() { return *p_->fenetre; }
  // The layout at a size option, from a title panel of 26 pixels.
  static void Dispose(int option) {
    f().reglages.optionTailleOscilloscopeXX = option;
    f().PanelTitreOscilloX->resize(f().PanelTitreOscilloX->width(), 26);
    f().DimensionnementGeneral(true);
  }
  static void Mode(int mode) {
    f().setModeGeneral(mode, true);
    Dispose(100);
  }
  static FenetreRedim* p_;
};
FenetreRedim* FenetreRedimBase::p_ = nullptr;

// ---- End of the layout ----------------------------------------------------------------------

// One window for the suite (a layout costs): each test puts back the mode and size it changes.
class FenetreDisposee : public testing::Test, public FenetreRedimBase {
 protected:
  static void SetUpTestSuite() { Cree(); }
  static void TearDownTestSuite() { Detruit(); }
  void TearDown() override {
    f().coChTaille = 1;
    f().QL7->CentraleInstallee = true;
    f().QL7->nbCanauxUt = 4;
  }
};

TEST_F(FenetreDisposee, PanelsKeepTheirScaledOffsetAndTakeTheReadoutSize) {
  QWidget* px = f().FichePanneauX;
  QWidget* py = f().FichePanneauY;
  const TEcranOscillo& e = *f().EcranO;
  // 40 and 30 pixels from the corner of the drawing area; the other panel at its far right.
  px->move(e.x1eO_ + 40, e.y1eO_ + 30);
  py->move(e.x2eO_ - 1, e.y1eO_ + 10);
  // The size option halves the window width: the offsets are halved.
  f().coChTaille = 0.5f;
  Dispose(0);
  const int lar = r(240 * f().coDimH), hau = r(95 * f().coDimV);
  EXPECT_EQ(px->pos(), QPoint(e.x1eO_ + 20, e.y1eO_ + 15));
  EXPECT_EQ(px->size(), QSize(lar, hau));
  EXPECT_EQ(f().larPannUt, lar);
  EXPECT_EQ(f().hauPannUt, hau);
  // Kept inside the drawing area.
  EXPECT_EQ(py->x(), e.x2eO_ - lar);
  EXPECT_EQ(py->y(), e.y1eO_ + 5);
  // The picture each panel shows has the panel's size.
  for (QWidget* p : {px, py}) {
    TImagePm* image = ImagePanneauLecture(p);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), QRect(0, 0, lar, hau));
    EXPECT_EQ(image->Picture.size(), QSize(lar, hau));
  }
  f().coChTaille = 1;
  Dispose(100);
}

TEST_F(FenetreDisposee, ReadoutsWrittenAgainFromThePresentCursorValues) {
  TImagePm* image = ImagePanneauLecture(f().FichePanneauX);
  ASSERT_NE(f().rafraichissementO, nullptr);
  // The window's cursor texts, which the display's copy follows.
  TEtatCurseurs& c = f();
  const QString avant = c.st0O;
  image->Picture = QImage();
  c.st0O = QStringLiteral("1 ms");
  Dispose(100);
  const QImage premier = image->Picture;
  ASSERT_EQ(premier.size(), QSize(f().larPannUt, f().hauPannUt));
  // A read-out, not a blank picture: the frame's shadow edge differs from the middle.
  EXPECT_NE(premier.pixel(premier.width() - 1, premier.height() / 2), premier.pixel(1, 1));
  c.st0O = QStringLiteral("888.8 s");
  EcritPanneauxLecture(f());
  EXPECT_NE(image->Picture, premier) << "the first time read-out was not written again";
  EXPECT_EQ(ImagePanneauLecture(f().FichePanneauY)->Picture.size(), premier.size());
  c.st0O = avant;
}

// The time base (sweep, XY) or the spectrum resolution is set again at the end of the layout,
// not in the Bode and impedance modes. Setting it clears the frame's converted points.
TEST_F(FenetreDisposee, TimeBaseSetAgainAtTheEndOfTheLayoutByMode) {
  struct Cas {
    int mode;
    bool applique;
  };
  const TEcranOscillo& e = *f().EcranO;
  for (const Cas c : {Cas{0, true}, Cas{1, true}, Cas{2, true}, Cas{3, false}, Cas{4, false}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    f().setModeGeneral(c.mode, true);
    f().DM1.nbPtsTrame1 = {7, 7};
    f().DM1.idxBalayageDo = 9;
    f().DM1.balayageDo = 0.123;
    EXPECT_TRUE(FinDispositionPanneaux(f(), e.x1eO_, e.y1eO_));
    EXPECT_EQ(f().DM1.nbPtsTrame1[0], c.applique ? 0 : 7);
    EXPECT_EQ(f().DM1.balayageDo, c.mode <= 1 ? TableBalayages[9] : 0.123);
  }
  // The whole layout ends that way.
  f().setModeGeneral(0, true);
  f().DM1.idxBalayageDo = 7;
  f().DM1.balayageDo = 0.123;
  f().bloqueChange = true;
  Dispose(100);
  EXPECT_EQ(f().DM1.balayageDo, TableBalayages[7]);
  EXPECT_FALSE(f().bloqueChange);
}

TEST_F(FenetreDisposee, WithoutPanelsNoTimeBaseButChangesUnblocked) {
  TFichePanneau* const px = f().FichePanneauX;
  f().FichePanneauX = nullptr;
  f().bloqueChange = true;
  f().DM1.nbPtsTrame1 = {7, 7};
  Dispose(100);
  EXPECT_EQ(f().DM1.nbPtsTrame1[0], 7);
  EXPECT_FALSE(f().bloqueChange);
  f().FichePanneauX = px;
}

// ---- Resize handling ------------------------------------------------------------------------

// Sizes worked by hand from a 1920 x 1080 screen, a bar of 60 and a title of 26 pixels.
struct CasColonne {
  int option;
  int canaux;
  int larfiche;
  int colonneDisposition;  // t(195H)
  int colonneRedim;        // r(210H)
  int largeurBoite;        // r(200H)
  int ecartDisposition;    // r(max(r((W - n·r(200H)) / (n + 1)), 2))
  int ecartRedim;          // r(max((W' - n·w) div (n + 1), 10))
};

TEST_F(FenetreDisposee, LayoutThenResizeWidenTheColumnAndSpaceTheBoxes) {
  const CasColonne cas[] = {CasColonne{0, 4, 576, 110, 119, 113, 3, 10},
                            CasColonne{100, 4, 1872, 357, 385, 367, 9, 10},
                            CasColonne{100, 2, 1872, 357, 385, 367, 260, 251},
                            CasColonne{50, 1, 1246, 238, 257, 244, 382, 372}};
  for (const CasColonne& c : cas) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << ", " << c.canaux << " channels");
    f().QL7->nbCanauxUt = c.canaux;
    Dispose(c.option);
    ASSERT_EQ(f().width(), c.larfiche);
    const int marge = t(2 * f().coDimH);  // the column's panels from the column's left
    const auto verifie = [&](int colonne, int ecart, const char* quand) {
      SCOPED_TRACE(quand);
      const int ecranLar = c.larfiche - colonne;
      EXPECT_EQ(f().PanelMode->x(), ecranLar + marge);
      EXPECT_EQ(f().PanelDeclenchement->x(), ecranLar + marge);
      EXPECT_EQ(f().PanelGestionMesures->x(), ecranLar + marge);
      EXPECT_EQ(f().pEcran2->width(), ecranLar);
      EXPECT_EQ(f().PanelSensibilites->width(), ecranLar);
      EXPECT_EQ(f().iEcran->size(), f().pEcran2->size());
      for (int i = 0; i < c.canaux; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(f().gbVoies[k]->width(), c.largeurBoite) << i;
        EXPECT_EQ(f().gbVoies[k]->x(), ecart + i * (c.largeurBoite + ecart)) << i;
      }
    };
    verifie(c.colonneDisposition, c.ecartDisposition, "layout");
    PEcranXResize(f());
    verifie(c.colonneRedim, c.ecartRedim, "resize");
    // Again: the column is at its width, nothing moves.
    redimensionnement(f());
    verifie(c.colonneRedim, c.ecartRedim, "second resize");
  }
  // The next layout gives the column its narrower width again.
  f().QL7->nbCanauxUt = 4;
  Dispose(100);
  EXPECT_EQ(f().pEcran2->width(), 1872 - 357);
}

// The window given a size from outside (the user, the window system) keeps that size and its
// place, and the whole layout follows it: nothing of the front panel is left outside.
TEST_F(FenetreDisposee, AWindowGivenAnotherSizeIsLaidOutAgainAtThatSize) {
  const QSize tailles[] = {{1000, 700}, {1600, 1152}, {760, 560}};
  const QPoint place = f().pos();
  for (const QSize& taille : tailles) {
    SCOPED_TRACE(testing::Message() << taille.width() << " x " << taille.height());
    const QSize avant = f().size();
    f().resize(taille);
    QResizeEvent evenement(taille, avant);
    QCoreApplication::sendEvent(&f(), &evenement);
    QCoreApplication::processEvents();  // the layout comes once the pending events are handled
    EXPECT_EQ(f().size(), taille);
    EXPECT_EQ(f().pos(), place);
    EXPECT_FLOAT_EQ(f().coDimH, static_cast<float>(taille.width()) / 1020.0f);
    EXPECT_FLOAT_EQ(f().coDimV, static_cast<float>(taille.height()) / 708.0f);
    const QRect fenetre = f().rect();
    // Whole in the window, but for the column's few pixels past the window's right edge (its
    // panels are as wide as the column and start a little inside it).
    const auto dedans = [&](const QWidget* w) {
      const QRect r(w->mapTo(&f(), QPoint(0, 0)), w->size());
      const QRect vu = fenetre.intersected(r);
      return r.top() >= 0 && r.left() >= 0 && r.bottom() <= fenetre.bottom() &&
             r.right() <= fenetre.right() + t(2 * f().coDimH) && vu.width() > 0;
    };
    for (const QWidget* w : {static_cast<QWidget*>(f().PanelMode), static_cast<QWidget*>(f().PanelTemps_),
                             static_cast<QWidget*>(f().PanelDeclenchement),
                             static_cast<QWidget*>(f().PanelGestionMesures),
                             static_cast<QWidget*>(f().SBMemoriser), static_cast<QWidget*>(f().SBCurseurs),
                             static_cast<QWidget*>(f().PanelSensibilites), static_cast<QWidget*>(f().pEcran2)})
      EXPECT_TRUE(dedans(w)) << w->objectName().toStdString();
    for (const TGroupBoxPm* gb : f().gbVoies) EXPECT_TRUE(dedans(gb)) << gb->objectName().toStdString();
    // The column at the right edge, the screen and the channels beside it, the screen model
    // at the screen panel's size.
    EXPECT_EQ(f().pEcran2->width() + t(195 * f().coDimH), taille.width());
    EXPECT_EQ(f().PanelSensibilites->y() + f().PanelSensibilites->height(), taille.height());
    EXPECT_EQ(f().iEcran->size(), f().pEcran2->size());
  }
  Dispose(100);
}

// The window at a size, as a window manager gives it.
void DonneTaille(TFicheOscillo_QL7_001& f, const QSize& taille) {
  const QSize avant = f.size();
  f.resize(taille);
  QResizeEvent evenement(taille, avant);
  QCoreApplication::sendEvent(&f, &evenement);
  QCoreApplication::processEvents();
}

// The acquisition timing lines at the layout's base size and smaller: written in seconds with
// their prefix ("200 µs", not "200 mms"), and within the grid, clear of the bezel, where two
// divisions are narrower than the lines.
TEST_F(FenetreDisposee, TheTimingLinesStayInTheGridAtTheBaseSizeAndBelow) {
  class UniteTemps : public TCentrale {
   public:
    UniteTemps() : TCentrale(0) {}
  } u;
  u.tAcqAttDecl = u.tAcqAttDecl1 = 0.2;
  u.tAcqRecup = u.tAcqRecup1 = 123.4;
  u.tAcqTotal = u.tAcqTotal1 = 1234.5;
  if (f().rafraichissementO == nullptr) f().preparePDessinO();
  ASSERT_NE(f().rafraichissementO, nullptr);
  TAffichageOscillo& a = f().rafraichissementO->affichage;
  for (const QSize taille : {QSize(1020, 708), QSize(900, 650), QSize(760, 560)}) {
    SCOPED_TRACE(testing::Message() << taille.width() << " x " << taille.height());
    DonneTaille(f(), taille);
    const TEcranOscillo& e = *f().EcranO;
    QImage image(e.larTO, e.hauTO, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      platform::TCanvas c(&image);
      a.ecritParametresTechniques(c, u);
    }
    const QRect grille(e.posXO + e.mGauO, e.posYO + e.mSupO, e.larGO, e.hauGO);
    QRect encre;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != 0) encre |= QRect(x, y, 1, 1);
    ASSERT_GT(encre.width(), 20) << "no lines written";
    EXPECT_TRUE(grille.contains(encre)) << "ink " << encre.x() << "," << encre.y() << " " << encre.width() << "x"
                                        << encre.height() << " beyond the grid " << grille.x() << "," << grille.y()
                                        << " " << grille.width() << "x" << grille.height();
  }
  DonneTaille(f(), QSize(1020, 708));
  Dispose(100);
  const QString s = SeparateurDecimal;
  const std::array<QString, 3> attendues = {QStringLiteral("tAcqAttDecl = 200 µs"), QStringLiteral("tAcqRecup   = 123 ms"),
                                            QStringLiteral("tAcqTotal   = 1") + s + QStringLiteral("23 s")};
  EXPECT_EQ(TAffichageOscillo::LignesParametresTechniques(u), attendues);
}

// The ink of a box's picture inside its frame: what stands out from the box's face (its commonest
// grey there), the text enabled or not.
QRect EncreDeBoite(const QImage& image) {
  std::map<int, int> gris;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x) ++gris[qGray(image.pixel(x, y))];
  if (gris.empty()) return {};
  const int fond = std::max_element(gris.begin(), gris.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  QRect r;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x)
      if (std::abs(qGray(image.pixel(x, y)) - fond) > 25) r |= QRect(x, y, 1, 1);
  return r;
}

// From the layout's base size up (and a little below it), every value box of the window shows
// its whole text, its longest ones among them: the ink drawn in the box is as wide as the same
// text in a box wide enough for it (a box scrolled to its text's end shows only the end: "950 mV"
// of "-950 mV").
TEST_F(FenetreDisposee, EveryValueBoxShowsItsWholeTextFromTheBaseSizeUp) {
  struct Boite {
    TEditPm* edit;
    QString texte;
  };
  const QString s = SeparateurDecimal;
  const std::vector<Boite> boites = {
      {f().EditUSeuilDecl, QStringLiteral("  -950 mV")}, {f().EditUSeuilDecl, QStringLiteral("  -9") + s + QStringLiteral("50 V")},
      {f().EditPreTrig, QStringLiteral("  100 %")},     {f().EditBodeFreqMin, QStringLiteral("100") + s + QStringLiteral("0 Hz")},
      {f().EditBodeFreqmax, QStringLiteral("500") + s + QStringLiteral("0 kHz")}, {f().EditZResA, QStringLiteral("50 k")}, {f().EditZResA, QStringLiteral("100")},
      {f().EditFe, QStringLiteral("250 kHz")},          {f().EditTe, QStringLiteral("4") + s + QStringLiteral("00 µs")}};
  for (const QSize taille : {QSize(1020, 708), QSize(900, 650), QSize(1600, 1152)}) {
    SCOPED_TRACE(testing::Message() << taille.width() << " x " << taille.height());
    DonneTaille(f(), taille);
    for (const Boite& b : boites) {
      ASSERT_NE(b.edit, nullptr);
      SCOPED_TRACE(b.edit->objectName().toStdString() + " \"" + b.texte.toStdString() + "\"");
      const QString avant = b.edit->text();
      b.edit->setText(b.texte);
      const QRect encre = EncreDeBoite(b.edit->grab().toImage());
      // The same text in a box of the same look that is wide enough for it.
      QLineEdit temoin;
      temoin.setFont(b.edit->font());
      temoin.setPalette(b.edit->palette());
      temoin.setEnabled(b.edit->isEnabled());
      temoin.resize(400, b.edit->height());
      temoin.setText(b.texte);
      const QRect entier = EncreDeBoite(temoin.grab().toImage());
      ASSERT_GT(entier.width(), 5);
      EXPECT_EQ(encre.width(), entier.width()) << "shows " << encre.width() << " of " << entier.width() << " pixels in a box "
                                               << b.edit->width() << " wide";
      EXPECT_GE(b.edit->font().pixelSize(), 7) << "too small a font to read";
      b.edit->setText(avant);
    }
  }
  DonneTaille(f(), QSize(1020, 708));
  Dispose(100);
}

TEST_F(FenetreDisposee, TheLayoutsOwnSizeStartsNoOtherLayout) {
  const QPoint ici = f().PanelMode->pos();
  f().PanelMode->move(0, 0);  // a mark that a new layout would take away
  QResizeEvent evenement(f().size(), f().size());
  QCoreApplication::sendEvent(&f(), &evenement);
  QCoreApplication::processEvents();
  EXPECT_EQ(f().PanelMode->pos(), QPoint(0, 0));
  f().PanelMode->move(ici);
}

// The resolution buttons get their size in the layout, so that their faces are painted for it
// and show their captions whole.
TEST_F(FenetreDisposee, ResolutionButtonsSizedByTheLayoutShowTheirCaptions) {
  Dispose(100);
  f().dessineTousSB();
  ASSERT_FALSE(f().SBResSpec.empty());
  for (std::size_t j = 0; j < f().SBResSpec.size(); ++j) {
    SCOPED_TRACE(j);
    const TSpeedButtonWidget* b = f().SBResSpec[j];
    const TPlace& p = f().look.spectre.SBResSpec[j];
    EXPECT_EQ(b->geometry(), QRect(p.Left, p.Top, p.Width, p.Height));
    EXPECT_FALSE(b->Caption.isEmpty());
    // The caption's ink on the up face: present, and clear of the button's edges.
    const QImage face = b->ImageDeFace(0);
    int encre = 0, gauche = face.width(), droite = -1;
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x)
        if (face.pixelColor(x, y).lightness() < 90) {
          ++encre;
          gauche = std::min(gauche, x);
          droite = std::max(droite, x);
        }
    EXPECT_GT(encre, 10);
    EXPECT_GT(gauche, 1);
    EXPECT_LT(droite, face.width() - 2);
    EXPECT_GT(droite - gauche, face.width() / 5);
  }
}

TEST_F(FenetreDisposee, FullScreenSizesTheImageAndLeavesTheScreenModelAlone) {
  TFicheOscillo_QL7_001& w = f();
  w.ficheEcran->setGeometry(0, 0, 640, 360);
  const int larTO = w.EcranO->larTO, hauTO = w.EcranO->hauTO, divV = w.EcranO->nbDivVO;
  ASSERT_NE(QSize(larTO, hauTO), QSize(640, 360));
  w.hiN_ = 0;
  redimensionnementEcran(w, true);
  EXPECT_EQ(w.iEcran->size(), QSize(640, 360));
  EXPECT_EQ(w.EcranO->larTO, larTO);
  EXPECT_EQ(w.EcranO->hauTO, hauTO);
  EXPECT_EQ(w.EcranO->nbDivVO, divV);
  EXPECT_EQ(w.bmEcran0X.size(), QSize(larTO, hauTO));
  EXPECT_EQ(w.bmEcran1.size(), QSize(larTO, hauTO));
  EXPECT_EQ(w.hiN_, hauTO);
  // Docked again: the image over the screen panel, the model at its size; the docked height
  // taken once is kept.
  w.hiN_ = 123;
  redimensionnementEcran(w, false);
  EXPECT_EQ(w.iEcran->size(), w.pEcran2->size());
  EXPECT_EQ(w.EcranO->larTO, w.pEcran2->width());
  EXPECT_EQ(w.hiN_, 123);
  w.ficheEcran->hide();
}

TEST_F(FenetreDisposee, ImpedanceGridNotTheBodeOne) {
  f().setModeGeneral(3, true);
  PEcranXResize(f());
  const QImage bode = f().iEcran->Picture;
  f().setModeGeneral(4, true);
  PEcranXResize(f());
  const QImage z = f().iEcran->Picture;
  ASSERT_EQ(bode.size(), z.size());
  EXPECT_NE(bode, z);
  // The grid drawn straight onto the screen is the background of the present mode.
  EXPECT_EQ(z.convertToFormat(QImage::Format_RGB32),
            f().bmEcran0X.convertToFormat(QImage::Format_RGB32));
  Mode(0);
}

// The impedance wiring panel's buttons at 1872 x 1040 (H = 1.83529, V = 1.46893), worked by
// hand with the wiring image at X = t(40H) = 73 (no input limitation) and t(105H) = 192 wide:
// input buttons r(24H) = 44 by r(15V) = 22; outputs left of the image; the resistor choices
// right of X.
TEST_F(FenetreDisposee, WiringPanelButtonsAroundTheWiringImage) {
  TFicheOscillo_QL7_001& w = f();
  ASSERT_EQ(w.optionLimitationUe, 0);
  ASSERT_EQ(w.width(), 1872);
  const auto place = [](const QWidget* x) { return QRect(x->x(), x->y(), x->width(), x->height()); };
  EXPECT_EQ(w.iMontageZ->geometry(), QRect(73, t(18 * w.coDimV + 2 * w.coDimV * 15), 192, 192));
  const int gaucheZ[4] = {62, 107, 62, 107}, hautZ[4] = {24, 24, 47, 47};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(place(w.SBZEAiZ[i]), QRect(gaucheZ[i], hautZ[i], 44, 22)) << i;
    EXPECT_EQ(place(w.SBZEAiR[i]), QRect(268, 26 + 23 * static_cast<int>(i), 44, 22)) << i;
    EXPECT_EQ(place(w.SBZChxResMult[i]), QRect(262, 157 + 20 * static_cast<int>(i), 47, 19)) << i;
  }
  EXPECT_EQ(place(w.SBZSAi[0]), QRect(26, 83, 44, 22));
  EXPECT_EQ(place(w.SBZSAi[1]), QRect(26, 106, 44, 22));
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(place(w.SBZChxResA[i]), QRect(229, 168 + 18 * static_cast<int>(i), 29, 17)) << i;
  EXPECT_EQ(w.EditZResA->x(), 216);
  EXPECT_EQ(w.EditZResA->y(), 121);
  EXPECT_EQ(w.EditZResA->width(), 45);
  // The measures of the frequency-range image follow its size.
  const TPlace& image = w.look.bodeZ.IPosFreqBode;
  EXPECT_EQ(w.IPosFreqBode->width(), image.Width);
  EXPECT_EQ(w.look.iiBZ.iiBZx02, image.Width - image.Width / 15 + 1);
  EXPECT_EQ(w.look.iiBZ.iiBZy03, image.Height / 2 + t(4 * w.coDimV) + 1);
}

// Fonts of the channels' panel and of the small buttons at option 0 (H = 0.56471), where r()
// and t() of 12H differ: r(13H) = 7, t(6H) = 3, r(12H) = 7, t(12H) = 6.
TEST_F(FenetreDisposee, FontsOfTheChannelPanelAndTheSmallButtons) {
  Dispose(0);
  TFicheOscillo_QL7_001& w = f();
  EXPECT_EQ(w.PanelSensibilites->Font.Height, -7);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(w.bbPosCentrage[i]->Font.Height, -7) << i;
    EXPECT_EQ(w.bbPos02DH[i]->Font.Height, -7) << i;
    EXPECT_EQ(w.bbPos02DB[i]->Font.Height, -6) << i;
  }
  EXPECT_EQ(w.bbSeuil01DMoins->Font.Height, -7);
  EXPECT_EQ(w.LModeX->x(), 14);  // r(24H) = r(13.55)
  Dispose(100);
}

// Without the sampling fields shown, a layout leaves them where they were.
TEST_F(FenetreDisposee, HiddenSamplingFieldsKeepTheirPlaces) {
  TFicheOscillo_QL7_001& w = f();
  w.optionAffichageTeFe = 0;
  w.LFe->move(1, 2);
  w.EditTe->move(5, 6);
  Dispose(0);
  EXPECT_EQ(w.LFe->pos(), QPoint(1, 2));
  EXPECT_EQ(w.EditTe->pos(), QPoint(5, 6));
  EXPECT_FALSE(w.LFe->isVisibleTo(&w));
  Dispose(100);
}

// The impedance diagram buttons follow the impedance scale: linear captions at -t(9H),
// logarithmic ones at -t(7H); the full repaint ends the same way.
TEST_F(FenetreDisposee, ImpedanceButtonsFollowTheImpedanceScale) {
  TFicheOscillo_QL7_001& w = f();
  const int avant = w.DM1.typeEchZZ;
  w.DM1.typeEchZZ = 1;
  dessineSBZModZ(w);
  EXPECT_EQ(w.SBZModZ->Caption, QStringLiteral("Log|Z|"));
  EXPECT_EQ(w.SBZReZ->Caption, QStringLiteral("Log|Re[[Z]]|"));
  EXPECT_EQ(w.SBZImZ->Caption, QStringLiteral("Log|Im[[Z]]|"));
  EXPECT_EQ(w.SBZReZ->Font.Height, -t(7 * w.coDimH));
  const QImage logarithmique = w.SBZModZ->Glyph;
  w.DM1.typeEchZZ = 0;
  dessineSBZModZ(w);
  EXPECT_EQ(w.SBZModZ->Caption, QStringLiteral("|Z|"));
  EXPECT_EQ(w.SBZImZ->Caption, QStringLiteral("Im[[Z]]"));
  EXPECT_EQ(w.SBZImZ->Font.Height, -t(9 * w.coDimH));
  EXPECT_NE(w.SBZModZ->Glyph, logarithmique);
  w.DM1.typeEchZZ = 1;
  w.dessineTousSB();
  EXPECT_EQ(w.SBZReZ->Caption, QStringLiteral("Log|Re[[Z]]|"));
  w.DM1.typeEchZZ = avant;
  dessineSBZModZ(w);
}

// Sensor buttons get the unit's sensor names, only from a unit that handles sensors; the
// abscissa buttons the name of the input or sensor each channel shows, while the full repaint
// gives them the channels' plain names.
TEST_F(FenetreDisposee, SensorAndAbscissaButtonsCaptionedFromTheUnit) {
  TFicheOscillo_QL7_001& w = f();
  TCentrale& u = *w.QL7;
  const auto noms = u.IntitulesVoiesCapteurs;
  const auto voies = u.VoiesDesCanaux;
  const bool capteurs = u.LaCentraleGereDesCapteurs;
  u.IntitulesVoiesCapteurs.assign(4, {});
  for (int i = 0; i < 4; ++i)
    u.IntitulesVoiesCapteurs[static_cast<std::size_t>(i)] = {QStringLiteral("EA%1").arg(i),
                                                             QStringLiteral("Capt%1").arg(i)};
  u.VoiesDesCanaux.assign(4, 0);
  u.VoiesDesCanaux[2] = 1;
  ASSERT_NE(u.getIntituleVoieTresSimplifie(2), QStringLiteral("Capt2"));
  u.LaCentraleGereDesCapteurs = false;
  w.SB_CAP_1[1]->Caption = QStringLiteral("avant");
  dessineSBVoiesDesCapteurs(w);
  EXPECT_EQ(w.SB_CAP_1[1]->Caption, QStringLiteral("avant"));
  u.LaCentraleGereDesCapteurs = true;
  dessineSBVoiesDesCapteurs(w);
  EXPECT_EQ(w.SB_CAP_1[1]->Caption, QStringLiteral("EA1"));
  EXPECT_EQ(w.SB_CAP_2[3]->Caption, QStringLiteral("Capt3"));
  dessineSBVoiesAbscisse_(w, -1);
  EXPECT_EQ(w.SBVoiesAbs_[2]->Caption, QStringLiteral("Capt2"));
  EXPECT_EQ(w.SBVoiesAbs_[3]->Caption, QStringLiteral("EA3"));
  w.dessineTousSB();
  EXPECT_EQ(w.SBVoiesAbs_[2]->Caption, u.getIntituleVoieTresSimplifie(2));
  dessineSBVoiesAbscisse_(w, 2);
  EXPECT_EQ(w.SBVoiesAbs_[2]->Caption, QStringLiteral("Capt2"));
  EXPECT_EQ(w.SBVoiesAbs_[1]->Caption, u.getIntituleVoieTresSimplifie(1));
  u.IntitulesVoiesCapteurs = noms;
  u.VoiesDesCanaux = voies;
  u.LaCentraleGereDesCapteurs = capteurs;
}

// The mode panel's repaint gives its own buttons their faces again and leaves the others.
TEST_F(FenetreDisposee, ModePanelRepaintCoversTheModePanelButtonsOnly) {
  TFicheOscillo_QL7_001& w = f();
  const std::vector<TSpeedButtonWidget*> mode{w.SBBalayage, w.SBVoiesAbs_[1], w.SBBodeBlack,
                                              w.SBZNyquist, w.SBMonocoup, w.SBEnvoiSpectreGBF};
  for (TSpeedButtonWidget* b : mode) b->Glyph = QImage();
  const QImage bals = w.SBBals1[0]->Glyph, memoriser = w.SBMemoriser->Glyph;
  w.SBBals1[0]->Glyph = QImage();
  w.SBMemoriser->Glyph = QImage();
  dessineTousSBPanelMode_(w);
  for (TSpeedButtonWidget* b : mode)
    EXPECT_EQ(b->Glyph.size(), QSize(4 * b->Width + 16, b->Height + 4)) << b->Tag;
  EXPECT_TRUE(w.SBBals1[0]->Glyph.isNull());
  EXPECT_TRUE(w.SBMemoriser->Glyph.isNull());
  w.SBBals1[0]->Glyph = bals;
  w.SBMemoriser->Glyph = memoriser;
}

TEST_F(FenetreDisposee, TimeBaseSetAgainOnResizeOnlyWithTheUnitInstalled) {
  for (const bool installee : {true, false}) {
    SCOPED_TRACE(installee ? "installed" : "absent");
    f().QL7->CentraleInstallee = installee;
    f().DM1.idxBalayageDo = 8;
    f().DM1.balayageDo = 0.123;
    PEcranXResize(f());
    EXPECT_EQ(f().DM1.balayageDo, installee ? TableBalayages[8] : 0.123);
  }
}

}  // namespace

namespace {

// A record spanning the screen's width with `points` points: many points per pixel give
// envelopes (0), few give traces (1), whichever was chosen before the resize.
TEST_F(FenetreDisposee, TracesOrEnvelopesChosenAgainForTheNewWidth) {
  ASSERT_GT(f().pEcran2->width(), 1000);  // 20001 points: more than 3 per pixel; 101: fewer
  ASSERT_NE(f().rafraichissementO, nullptr);
  TAffichageOscillo& a = f().rafraichissementO->affichage;
  const TDonnees avant = f().DM1;
  struct Cas {
    int points;
    int modeDessin;
  };
  for (const Cas c : {Cas{20001, 0}, Cas{101, 1}}) {
    SCOPED_TRACE(testing::Message() << c.points << " points");
    TDonnees& d = f().DM1;
    d.VM.resize(1);
    d.nbVM = 1;
    const double duree = d.balayageDo * f().EcranO->nbDivHO;
    d.nbPtsDo = {c.points, c.points};
    d.dtDo = duree / (c.points - 1);
    d.dureeTotaleDo = duree;
    a.modeDessinVMO = 1 - c.modeDessin;
    redimensionnementEcran(f(), false);
    EXPECT_EQ(a.modeDessinVMO, c.modeDessin);
  }
  f().DM1 = avant;
}

}  // namespace

namespace {

// Thumb lengths that the layout gives the track bars, worked by hand for two sizes: the painter
// places and sizes the thumbs from them.
TEST_F(FenetreDisposee, ThumbLengthsFromTheLayoutAndTheThumbPictures) {
  struct Cas {
    int option;
    int t13V, t10V, r15V, r12V, r10V;
  };
  for (const Cas c : {Cas{0, 7, 5, 9, 7, 6}, Cas{100, 19, 14, 22, 18, 15}}) {
    SCOPED_TRACE(testing::Message() << "option " << c.option);
    Dispose(c.option);
    TFicheOscillo_QL7_001& w = f();
    const std::pair<TTrackBarWidget*, int> barres[] = {
        {w.TBPosition[0], c.t13V}, {w.TBPosition[3], c.t13V}, {w.TBdecal[1], c.t10V},
        {w.TBDecalBAL, c.t10V},    {w.TBUSeuilX, c.r15V},     {w.TBPretrig, c.r12V},
        {w.TBPosFreqSPEC, c.r10V}, {w.TBPosTSpec, c.r10V},    {w.TBLimitationUe, c.r12V},
        {w.TBLimitationUeZ, c.r10V}};
    for (const auto& [tb, longueur] : barres) {
      ASSERT_NE(tb, nullptr);
      EXPECT_EQ(tb->ThumbLength, longueur) << tb->Tag;
    }
    // The thumb pictures: a vertical bar's cells TL wide and 2 (TL div 4) high, side by side;
    // a horizontal bar's 2 max(2, TL div 4) wide and TL high.
    w.dessineTousSB();
    EXPECT_EQ(w.bmCursTBPosition[0].size(), QSize(2 * std::max(2, c.t13V), 2 * (c.t13V / 4)));
    EXPECT_EQ(w.bmCursTBPretrig.size(), QSize(4 * std::max(2, c.r12V / 4), c.r12V));
    // The sensitivity vernier shows its ticks on its top-left side only.
    EXPECT_EQ(w.TBdecal[2]->tickPosition(), QSlider::TicksLeft);
  }
}

// The decade labels of the Bode range's slider (10¹ to 10⁵) under their ticks: at the base size
// and smaller, the labels written stand apart ("10¹10²" ran together at 900 x 650), read off the
// slider's picture: its dark columns under the ticks, joined where less than 4 columns apart
// (the glyphs of one label are 2 apart), make groups as wide as one label each, at least three.
TEST_F(FenetreDisposee, TheRangeSlidersDecadeLabelsStandApart) {
  f().setModeGeneral(3, true);
  for (const QSize taille : {QSize(1020, 708), QSize(900, 650), QSize(760, 560)}) {
    SCOPED_TRACE(testing::Message() << taille.width() << " x " << taille.height());
    DonneTaille(f(), taille);
    ASSERT_NE(f().analyseBodeZ, nullptr);
    f().analyseBodeZ->MAJBode();
    const QImage image = f().IPosFreqBode->Picture;
    ASSERT_FALSE(image.isNull());
    const int haut = f().look.iiBZ.iiBZy03;
    std::vector<std::pair<int, int>> groupes;
    for (int x = 0; x < image.width(); ++x) {
      bool sombre = false;
      for (int y = haut; y < image.height() - 2 && !sombre; ++y) sombre = qGray(image.pixel(x, y)) < 60;
      if (!sombre) continue;
      if (!groupes.empty() && groupes.back().second >= x - 4) groupes.back().second = x;
      else groupes.push_back({x, x});
    }
    ASSERT_GE(groupes.size(), 3u) << "too few labels";
    const auto largeur = [](const std::pair<int, int>& g) { return g.second - g.first + 1; };
    const int etroite = largeur(*std::min_element(groupes.begin(), groupes.end(),
                                                  [&](const auto& a, const auto& b) { return largeur(a) < largeur(b); }));
    for (const auto& g : groupes)
      EXPECT_LE(largeur(g) * 2, etroite * 3) << "labels run together over columns " << g.first << " to " << g.second;
  }
  Mode(0);
}

}  // namespace

namespace {

// A simulated QL7 whose channel names fail on demand.
class TQL7NomsEnErreur : public TQL7 {
 public:
  using TQL7::TQL7;
  bool enErreur = false;
  QString getIntituleVoieTresSimplifie(int numV) override {
    if (enErreur) throw std::runtime_error("channel name unavailable");
    return TQL7::getIntituleVoieTresSimplifie(numV);
  }
};

QStringList* journal = nullptr;
void Journalise(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (journal != nullptr) journal->append(message);
}

TEST(FacesEnErreur, ErrorLoggedAndTheWindowCaptionLeftAlone) {
  testing_support::qtApp();
  testing_support::FakeTimeGuard temps;
  InitialiseTextesUI();
  QTemporaryDir dossier;
  platform::SettingsStore store(dossier.filePath(QStringLiteral("reglages.ini")));
  auto* unite = new TQL7NomsEnErreur(testing_support::CheminSimulateurQL7Fenetre(), 0);
  TCentrale* champ = unite;
  PublieReferenceCentraleActive(&champ);
  TReglagesBarre barre = ReglagesBarreSansBarre();
  barre.registre.modeGL = false;
  TLienBarreOscillo lien;
  lien.reglages = &store;
  lien.barre = &barre;
  {
    TFicheOscillo_QL7_001 w(unite, lien);
    w.setWindowTitle(QStringLiteral("Oscilloscope"));
    QStringList messages;
    journal = &messages;
    const QtMessageHandler avant = qInstallMessageHandler(Journalise);
    unite->enErreur = true;
    w.dessineTousSB();
    unite->enErreur = false;
    qInstallMessageHandler(avant);
    journal = nullptr;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Oscilloscope"));
    EXPECT_EQ(messages.filter(QStringLiteral("channel name unavailable")).size(), 1)
        << messages.join(u'\n').toStdString();
  }
  PublieReferenceCentraleActive(nullptr);
  unite->free(true);
}

}  // namespace
