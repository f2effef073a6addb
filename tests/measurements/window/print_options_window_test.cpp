// The print-options window: its handlers on the scale, fit and thickness, the redraws of the
// preview, the printer list and its metrics, help on a right click, and the printing-progress
// window's timer.
#include "measurements/window/print_options_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "measurements/window/print_progress_window.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/print_options_base.h"
#include "tests/support/qt_test_app.h"

namespace essais_fenetre_imprimer {

// Printers by name, each with its page or none (its metrics cannot be read).
class FournisseurEssai final : public TFournisseurImprimante {
 public:
  std::vector<std::pair<QString, std::optional<TCapacitesImprimante>>> pages;
  // The selected printer's name, the key that `capacites` looks up in `pages`. The window's choice
  // arrives here through `choisitImprimante`, so a test can read it back.
  QString courante;
  QStringList imprimantes() override {
    QStringList noms;
    for (const auto& p : pages) noms << p.first;
    return noms;
  }
  QString imprimanteCourante() override { return courante; }
  void choisitImprimante(const QString& nom) override { courante = nom; }
  // Finds the page of the current printer. A printer listed without a page and a name that is not
  // listed both fall through to the exception, which stands for a device that cannot be read.
  TCapacitesImprimante capacites() override {
    for (const auto& p : pages)
      if (p.first == courante && p.second) return *p.second;
    throw std::runtime_error("no device context");
  }
};

// Stands in for the measurement window: it counts what the options window asks of it and lends
// `page` and `ep` by reference, so that a test sees the handlers' writes directly. The flags
// `enCours`, `imprime`, `aideExiste` and `refuse` choose the situation a handler meets.
class HoteEssai final : public testing_support::HoteImprimerXVide {
 public:
  explicit HoteEssai(const TParametresImprimante& p) : parametres(p) {}
  int mg = 0;  // the stored general mode
  int modeGeneral() const override { return mg; }
  TMiseEnPage page;
  float ep = 0.2f;
  int redessins = 0;
  std::vector<int> largeursAuRedessin;  // the printer's page width (mm) at each redraw
  bool enCours = false, aideExiste = true, imprime = false;
  int redemandes = 0, impressions = 0, caches = 0;
  std::vector<int> sujets;
  // A reference, not a copy: `dessineApercuImpGlobalOsc1` must see the metrics as they stand at
  // the moment of the redraw.
  const TParametresImprimante& parametres;
  TMiseEnPage& pageImpression() override { return page; }
  float& EpCourbes() override { return ep; }
  bool apercuEnCours() const override { return enCours; }
  void redessinerApercu() override { ++redemandes; }
  void dessineApercuImpGlobalOsc1() override {
    ++redessins;
    largeursAuRedessin.push_back(parametres.impHORZSIZE);
  }
  void ImprimeOsc() override {
    // Counted before the exception, so a refused job still shows that printing was attempted.
    ++impressions;
    if (refuse) throw std::runtime_error("orientation refused");
  }
  void erreurImpression(const QString& m) override { erreurs << m; }
  bool refuse = false;
  QStringList erreurs;
  bool impressionEnCours() const override { return imprime; }
  void fenetreCachee() override { ++caches; }
  bool fichierAide() const override { return aideExiste; }
  void aide(int sujet) override { sujets.push_back(sujet); }
};

// Delivers a lone button release straight to the widget, with no press before it. `sendEvent`
// returns after the handlers have run, so the counters can be checked on the next line. The
// pressed-buttons argument is `NoButton` because Qt leaves the released button out of it.
void Relache(QWidget* w, Qt::MouseButton bouton) {
  QMouseEvent e(QEvent::MouseButtonRelease, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), bouton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// The window under test with its collaborators. The order of the members matters: `hote` is built
// on `parametres`, and `f` on all three, so the window is created last and destroyed first.
struct Fenetre {
  QLocale avant;  // the default locale before the test
  FournisseurEssai fournisseur;
  TParametresImprimante parametres;
  HoteEssai hote{parametres};
  std::unique_ptr<TFicheOscillo_QL7_ImprimerX> f;
  Fenetre() {
    testing_support::qtApp();
    // The order gives the combo box indexes that the tests use: 0 for A4, 1 for A3, 2 for the
    // printer whose metrics fail. A3 is the current one, so that choosing index 0 is a real
    // change.
    fournisseur.pages = {{QStringLiteral("A4"), TCapacitesImprimante{210, 4960, 297, 7015, 99, 100, 24}},
                         {QStringLiteral("A3"), TCapacitesImprimante{297, 7015, 420, 9920, 99, 100, 24}},
                         {QStringLiteral("Panne"), std::nullopt}};
    fournisseur.courante = QStringLiteral("A3");
    // Read before the window exists, as at a normal start: the tests begin with the A3 width of
    // 297 mm and a readable printer.
    LectureParametresImprimante(parametres, fournisseur);
    // The fields follow the locale's decimal separator: a French one here.
    QLocale::setDefault(QLocale(QLocale::French));
    f = std::make_unique<TFicheOscillo_QL7_ImprimerX>(hote, fournisseur, parametres);
  }
  // The default locale belongs to the whole process; left French, it would change how later tests
  // write their numbers.
  ~Fenetre() { QLocale::setDefault(avant); }
};

TEST(FenetreImprimer, CreatedWithThePrintersTheMeasurementWindowsScaleAndThickness) {
  Fenetre w;
  TFicheOscillo_QL7_ImprimerX& f = *w.f;
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.size(), QSize(433, 540));
  EXPECT_TRUE(f.RBImpPortrait->isChecked());
  ASSERT_EQ(f.CBImpImprimantes->count(), 3);
  EXPECT_EQ(f.CBImpImprimantes->itemText(0), QStringLiteral("A4"));
  EXPECT_EQ(f.CBImpImprimantes->currentText(), QStringLiteral("A3"));
  // The bar counts tenths of a millimetre: the host's 0.2 mm gives position 2.
  EXPECT_EQ(f.TBEpCourbes->value(), 2);
  EXPECT_EQ(f.EditEpCourbes->text(), QStringLiteral("0,2 mm"));
  // The scale bar moves in half millimetres per division, so 10 mm/div stands at 20. The Bode size
  // bar below counts tenths of a percent, 1000 for 100%.
  EXPECT_EQ(f.TBEchImp->value(), 20);
  EXPECT_EQ(f.EditEchImp->text(), QStringLiteral("10 mm/div"));
  EXPECT_EQ(f.TBImpBodeTaille->value(), 1000);
  EXPECT_EQ(f.EditTailleImpBode->text(), QStringLiteral("100%"));
  EXPECT_EQ(f.nbCopies(), 1);
  EXPECT_EQ(f.windowTitle(), TextesUI[642]);
  EXPECT_EQ(f.BImpFermer->text(), TextesUI[281]);
  // Filling the controls at creation must not set off their redraw handlers.
  EXPECT_EQ(w.hote.redessins, 0);
}

// The Bode diagram's size group speaks the language the program runs in, switched both ways.
TEST(FenetreImprimer, TheBodeSizeGroupFollowsTheLanguage) {
  Fenetre w;
  TFicheOscillo_QL7_ImprimerX& f = *w.f;
  InitialiseTextesUI();
  f.MAJTextes();
  const QString francais = f.GBImpDimBode->title();
  EXPECT_EQ(francais, QStringLiteral("Dimensions (% de la page)"));
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")), LangueChargee);
  f.MAJTextes();
  EXPECT_EQ(f.GBImpDimBode->title(), QStringLiteral("Size (% of the page)"));
  // The text table is shared by the whole process: the French texts are put back for the tests
  // that follow as well as for the last check.
  InitialiseTextesUI();
  f.MAJTextes();
  EXPECT_EQ(f.GBImpDimBode->title(), francais);
}

// The oscillogram's scale group where the stored record has a time or frequency scale (sweep,
// XY, spectrum), the page-size group for the Bode and impedance diagrams, as the program
// prepares the window before showing it.
TEST(FenetreImprimer, ItsScaleGroupFollowsTheStoredGeneralMode) {
  Fenetre w;
  TFicheOscillo_QL7_ImprimerX& f = *w.f;
  for (int mg = 0; mg <= 4; ++mg) {
    w.hote.mg = mg;
    f.prepare();
    // `isHidden` rather than `isVisible`: the window is never shown here, and Qt reports every
    // child of a hidden window as not visible.
    EXPECT_EQ(!f.GBImpEchOsc->isHidden(), mg <= 2) << mg;
    EXPECT_EQ(!f.GBImpDimBode->isHidden(), mg >= 3) << mg;
  }
}

TEST(FenetreImprimer, AScaleButtonAfterAFitTurnsFittingOffAndSetsItsScale) {
  struct Cas {
    // Pointers to members, because the cases are listed before any window exists and each one gets
    // a fresh window.
    QPushButton* TFicheOscillo_QL7_ImprimerX::*bouton;
    float echelle;
    int position;
    const char* texte;
  };
  for (const Cas& c : {Cas{&TFicheOscillo_QL7_ImprimerX::BEch5mmpDiv, 5, 10, "5 mm/div"},
                       Cas{&TFicheOscillo_QL7_ImprimerX::BEch10mmpDiv, 10, 20, "10 mm/div"},
                       Cas{&TFicheOscillo_QL7_ImprimerX::BEch20mmpDiv, 20, 40, "20 mm/div"}}) {
    Fenetre w;
    SCOPED_TRACE(c.texte);
    // A fit gave 12.3 mm per division while the track bar stayed at 20.
    w.hote.page.ajustePage = true;
    w.hote.page.echImmPD = 12.3f;
    ((*w.f).*c.bouton)->click();
    EXPECT_FALSE(w.hote.page.ajustePage);
    EXPECT_EQ(w.hote.page.echImmPD, c.echelle);
    // In the 10 mm/div case the bar already stands at 20, and Qt emits no `valueChanged` for an
    // unchanged value. The button therefore cannot rely on the bar's handler to set the scale and
    // end the fit.
    EXPECT_EQ(w.f->TBEchImp->value(), c.position);
    EXPECT_EQ(w.f->EditEchImp->text(), QString::fromUtf8(c.texte));
    // Exactly one redraw, although in the other two cases the click also moves the bar.
    EXPECT_EQ(w.hote.redessins, 1);
  }
}

TEST(FenetreImprimer, AFitIsTurnedOffByTheScaleTrackBarWhichRedrawsOnlyOnRelease) {
  Fenetre w;
  TFicheOscillo_QL7_ImprimerX& f = *w.f;
  f.BEchImpAdPage->click();
  EXPECT_TRUE(w.hote.page.ajustePage);
  EXPECT_EQ(w.hote.redessins, 1);
  // Moved (by the keyboard, or during a drag): the field follows, the preview waits.
  f.TBEchImp->setValue(25);
  f.TBEchImp->setValue(31);
  EXPECT_FALSE(w.hote.page.ajustePage);
  // 31 half millimetres make 15.5, which a float holds exactly.
  EXPECT_EQ(w.hote.page.echImmPD, 15.5f);
  EXPECT_EQ(f.EditEchImp->text(), QStringLiteral("15,5 mm/div"));
  // Still the single redraw made by the fit.
  EXPECT_EQ(w.hote.redessins, 1);
  Relache(f.TBEchImp, Qt::LeftButton);
  EXPECT_EQ(w.hote.redessins, 2);
}

TEST(FenetreImprimer, TrackBarsRedrawOnceOnTheLeftButtonsRelease) {
  struct Cas {
    QSlider* TFicheOscillo_QL7_ImprimerX::*barre;
    int position;
    QLineEdit* TFicheOscillo_QL7_ImprimerX::*champ;
    const char* texte;
  };
  for (const Cas& c :
       {Cas{&TFicheOscillo_QL7_ImprimerX::TBEpCourbes, 15, &TFicheOscillo_QL7_ImprimerX::EditEpCourbes, "1,5 mm"},
        Cas{&TFicheOscillo_QL7_ImprimerX::TBImpBodeTaille, 650, &TFicheOscillo_QL7_ImprimerX::EditTailleImpBode, "65%"},
        Cas{&TFicheOscillo_QL7_ImprimerX::TBEchImp, 45, &TFicheOscillo_QL7_ImprimerX::EditEchImp, "22,5 mm/div"}}) {
    Fenetre w;
    SCOPED_TRACE(c.texte);
    QSlider* barre = (*w.f).*c.barre;
    // Imitates a drag in a few moves. The step is at least 1, so the loop ends, but it may pass
    // over the target: from 1 to 15 the step would be 14 / 5 + 1 = 3, giving 1, 4, 7, 10, 13. The
    // next line then sets the exact position.
    for (int p = barre->minimum(); p <= c.position; p += (c.position - barre->minimum()) / 5 + 1) barre->setValue(p);
    barre->setValue(c.position);
    EXPECT_EQ(((*w.f).*c.champ)->text(), QString::fromUtf8(c.texte));
    EXPECT_EQ(w.hote.redessins, 0);
    // The right button belongs to the help, so its release must leave the preview alone.
    Relache(barre, Qt::RightButton);
    EXPECT_EQ(w.hote.redessins, 0);
    Relache(barre, Qt::LeftButton);
    EXPECT_EQ(w.hote.redessins, 1);
  }
  Fenetre w;
  w.f->TBEpCourbes->setValue(7);
  // An exact comparison: position 7 must convert to the same float as the literal 0.7f.
  EXPECT_EQ(w.hote.ep, 0.7f);
}

TEST(FenetreImprimer, ARedrawDuringAPreviewAsksItToStartOver) {
  Fenetre w;
  w.hote.enCours = true;
  w.f->CBImpCentrer->setChecked(true);
  EXPECT_EQ(w.hote.redemandes, 1);
  EXPECT_EQ(w.hote.redessins, 0);
  // The option is recorded at once even though the drawing is left to the preview already running.
  EXPECT_TRUE(w.f->options.CBImpCentrer);
}

TEST(FenetreImprimer, ChangesAreIgnoredWhileAJobPrints) {
  Fenetre w;
  w.hote.imprime = true;
  w.f->BEch20mmpDiv->click();
  w.f->TBEpCourbes->setValue(9);
  // The page's initial 10 mm/div and the host's 0.2 mm thickness: the handlers must give up before
  // writing either.
  EXPECT_EQ(w.hote.page.echImmPD, 10.0f);
  EXPECT_EQ(w.hote.ep, 0.2f);
  EXPECT_EQ(w.hote.redessins, 0);
}

TEST(FenetreImprimer, ChoosingAPrinterReadsItsMetricsBeforeTheRedraw) {
  Fenetre w;
  EXPECT_EQ(w.parametres.impHORZSIZE, 297);
  w.f->CBImpImprimantes->setCurrentIndex(0);
  EXPECT_EQ(w.fournisseur.courante, QStringLiteral("A4"));
  // One element checks the single redraw, and its value the order: 297 here would mean that the
  // preview was drawn with the former printer's page.
  EXPECT_EQ(w.hote.largeursAuRedessin, (std::vector<int>{210}));
  EXPECT_TRUE(w.f->BImpImprimer->isEnabled());
}

TEST(FenetreImprimer, APrinterThatCannotBeReadTurnsPrintingAndThePreviewOffUntilAReadingSucceeds) {
  Fenetre w;
  TFicheOscillo_QL7_ImprimerX& f = *w.f;
  f.CBImpImprimantes->setCurrentIndex(2);
  EXPECT_EQ(w.parametres.etatImprimante, kImprimanteEnErreur);
  EXPECT_FALSE(f.BImpImprimer->isEnabled());
  EXPECT_EQ(w.hote.redessins, 0);
  f.BEch20mmpDiv->click();
  EXPECT_EQ(w.hote.redessins, 0);
  // The handler is called directly because Qt ignores `click()` on a disabled button; this checks
  // that the handler itself refuses to print.
  f.BImpImprimerClick(f.BImpImprimer);
  EXPECT_EQ(w.hote.impressions, 0);
  f.CBImpImprimantes->setCurrentIndex(0);
  EXPECT_EQ(w.parametres.etatImprimante, kImprimanteLue);
  EXPECT_TRUE(f.BImpImprimer->isEnabled());
  // The only redraw of the test, made by the successful reading; neither the failed choice nor the
  // scale button drew anything.
  EXPECT_EQ(w.hote.redessins, 1);
}

TEST(FenetreImprimer, ARightClickOpensTheControlsHelpTopicWhenThereIsAHelpFile) {
  using F = TFicheOscillo_QL7_ImprimerX;
  struct Cas {
    const char* nom;
    // A function returning `QWidget*`, since the controls are of different types and belong to a
    // window created later.
    std::function<QWidget*(F&)> controle;
    int sujet;
  };
  const Cas cas[] = {
      {"label of Tag 12320000", [](F& f) -> QWidget* { return f.LImpImprimante; }, 1232},
      {"scale button", [](F& f) -> QWidget* { return f.BEch5mmpDiv; }, 1207},
      {"print button", [](F& f) -> QWidget* { return f.BImpImprimer; }, 1233},
      {"Bode size bar", [](F& f) -> QWidget* { return f.TBImpBodeTaille; }, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Fenetre w;
    Relache(c.controle(*w.f), Qt::RightButton);
    // A subject of 0 marks a control without a topic: the right click must then make no help call
    // at all, not a call with 0.
    EXPECT_EQ(w.hote.sujets, c.sujet > 0 ? std::vector<int>{c.sujet} : std::vector<int>{});
    w.hote.aideExiste = false;
    w.hote.sujets.clear();
    Relache(c.controle(*w.f), Qt::RightButton);
    EXPECT_TRUE(w.hote.sujets.empty());
  }
}

TEST(FenetreImprimer, ImprimerPrintsThenHidesAndFermerHidesBackToTheTable) {
  Fenetre w;
  TFicheOscillo_QL7_ImprimerX& f = *w.f;
  f.show();
  f.BImpImprimer->click();
  EXPECT_EQ(w.hote.impressions, 1);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(w.hote.caches, 1);
  f.show();
  f.BImpFermer->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(w.hote.caches, 2);
  f.show();
  // With `bloqueHide` set, `cacher` must not tell the host that the window was hidden, so the
  // count stays at 2.
  f.bloqueHide = true;
  f.cacher();
  EXPECT_EQ(w.hote.caches, 2);
}

TEST(FenetreImprimer, AnErrorOfThePrinterBeforeTheJobKeepsTheWindowOpenAndIsShown) {
  Fenetre w;
  TFicheOscillo_QL7_ImprimerX& f = *w.f;
  w.hote.refuse = true;
  f.show();
  f.BImpImprimer->click();
  EXPECT_EQ(w.hote.impressions, 1);
  // The exception thrown by `ImprimeOsc` is caught by the button's handler and its message handed
  // to the host; the window stays open and no hiding is reported.
  EXPECT_EQ(w.hote.erreurs, QStringList{QStringLiteral("orientation refused")});
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(w.hote.caches, 0);
}

// ---- The printing-progress window
// -----------------------------------------------------------------

TEST(FenetreSuiviImpression, HidesFiveSecondsAfterTheJobAndThenStopsItsTimer) {
  testing_support::qtApp();
  testing_support::FakeTimeGuard temps;
  testing_support::FakeTimeSource& horloge = temps.clock;
  TFicheOscillo_QL7_MessageImpression m;
  EXPECT_EQ(m.LNbCopies->text(), TextesUI[641]);
  // Neither creating the window nor `montre` starts the countdown; that takes `demarreMinuterie`.
  EXPECT_FALSE(m.Timer1->Actif());
  m.montre(TextesUI[485], QStringLiteral("Oscillogramme n°1"), 2, QStringLiteral("Bureau"), TextesUI[486]);
  EXPECT_TRUE(m.isVisible());
  EXPECT_EQ(m.windowTitle(), TextesUI[485]);
  EXPECT_EQ(m.EditSuiviImpNbCopies->text(), QStringLiteral("2"));
  EXPECT_EQ(m.EditSuiviImpImprimante->text(), QStringLiteral("Bureau"));
  m.demarreMinuterie();
  // The clock is moved by hand and `Verifie` called to let the timer act on it. 4999 ms is just
  // short of the delay, and one more millisecond reaches 5000.
  horloge.advanceMs(4999);
  m.Timer1->Verifie();
  EXPECT_TRUE(m.isVisible());
  horloge.advanceMs(1);
  m.Timer1->Verifie();
  EXPECT_FALSE(m.isVisible());
  EXPECT_FALSE(m.Timer1->Actif());
  // The next job's window stays while it is prepared, however long that takes.
  m.montre(TextesUI[485], QString(), 1, QString(), TextesUI[486]);
  // More than twice the delay, yet `Verifie` must do nothing: the timer stopped when the window
  // hid, and `demarreMinuterie` was not called for this job.
  horloge.advanceMs(12000);
  m.Timer1->Verifie();
  EXPECT_TRUE(m.isVisible());
  m.BSuiviImpFermer->click();
  EXPECT_FALSE(m.isVisible());
}

}  // namespace essais_fenetre_imprimer
