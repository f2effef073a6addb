// The preferences dialog (its pending options, its controls and their rights) and what
// "Appliquer" decides from the pending options and the live ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QStyleOptionGroupBox>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/settings_history.h"
#include "shell/dialogs_window.h"
#include "shell/options_file.h"
#include "shell/preferences_application.h"
#include "shell/preferences_dialog.h"
#include "tests/shell/shell_fixture.h"

namespace preferences_test {

// Live options away from every default, so that a control left alone shows its own value.
TOptionsPreferences OptionsVivantes() {
  // The plan tests rely on these values too: they change one field of a copy and expect exactly
  // the effects of that field, so a value altered here can turn such a change into none.
  TOptionsPreferences o;
  o.nCompro1 = 3.5f;
  o.optionSynchroAuto = 2;
  o.idxEchantillonSpectre = 3;
  o.OptionModeSpectre2 = 1;
  o.nbInitialFrequencesBode = 2;
  o.SABodeUtilisee = 2;
  o.idxTemporisationBode = 40;
  o.optionIntMinFreq = 3;
  o.optionDecades = 1;
  o.optionLimitationUe = 1;
  o.optionTransfertREGRESSI = 3;
  o.optionTransfertEXCEL = 2;
  o.optionTransfertOOo = 1;
  o.cheminRegressi = QStringLiteral("/opt/regressi/REGRESSI.EXE");
  o.modeGL = true;
  o.EffetPassageOGL = true;
  o.idxNbDivEcran = 2;
  o.idxJeuCl = 5;
  // A percentage: the ratio tests below use it as 0.7.
  o.optionTailleOscilloscopeXX = 70;
  o.idxJeuClGBF = {4, 9};
  o.optionTailleGBF = {80, 90};
  o.style = 3;
  o.optionTips = false;
  o.optionConseils = false;
  o.optionConfigurations = 0;
  o.optionControleOptions = 1;
  // The plan tests give their context the same language index, 1, so that no difference of
  // language slips into the other cases.
  o.idxLangue = 1;
  o.nbReglagesOSCMax = 30;
  o.nbReglagesGBFMax = 40;
  o.optionAffichageV_Eff = true;
  o.optionAffichagePhase = true;
  o.optionSaisieManuelle = true;
  return o;
}

class PreferencesDialogTest : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before the dialog and destroyed after it.
  shell_testing::EtatShellGuard etat;
  TOptionsPreferences vivantes = OptionsVivantes();
  // The services read vivantes and contexte when they are called, not when they are set up, so a
  // test may change these members and see the effect at the next Montre.
  TContextePreferences contexte;
  QStringList informations;
  QList<int> sujets;
  std::unique_ptr<TFicheDialoguesX> d;
  TDialoguePreferences* p = nullptr;

  void SetUp() override {
    contexte.langues = {QStringLiteral("Français"), QStringLiteral("English")};
    TFicheDialoguesX::TServices s;
    s.ouvreAide = [this](int sujet) { sujets << sujet; };
    s.aideDisponible = [] { return true; };
    d = std::make_unique<TFicheDialoguesX>(s);
    TServicesPreferences sp;
    // The lambda returns a copy, so nothing the dialog does to what it receives can reach
    // vivantes.
    sp.options = [this] { return vivantes; };
    sp.contexte = [this] { return contexte; };
    sp.informe = [this](const QString& m) { informations << m; };
    // Stands in for the colour sets: indices up to 12 exist, later ones give no preview. numGBF is
    // 0 for the scope and 1 or 2 for a generator window.
    sp.jeuCouleurs = [](int idx, int numGBF) -> std::optional<TApercuJeuCouleurs> {
      if (idx > 12) return std::nullopt;
      // A set told apart by its background: the index in red, the window in blue.
      const QColor fond(idx * 19, 40, numGBF * 100);
      // Only the scope's set carries the last colour, dark blue; a generator's set gets an invalid
      // QColor there. The preview test looks for that blue to tell the two drawings apart.
      return TApercuJeuCouleurs{fond, Qt::gray, Qt::lightGray, Qt::darkGreen, Qt::black, Qt::white, Qt::blue,
                                numGBF == 0 ? QColor(Qt::darkBlue) : QColor()};
    };
    // Built on *d, so it is used only while d lives. It must be linked through d->preferences
    // before the first prepareDLG.
    p = new TDialoguePreferences(*d, sp);
    d->preferences = p;
  }
  void Montre() {
    // Preparing comes before showing because it reloads the pending options from the live ones. A
    // repeated call therefore discards pending changes and picks up a changed context.
    d->prepareDLG(7);
    d->show();
  }
};

TEST_F(PreferencesDialogTest, TheControlsShowTheLiveOptionsAndChangeOnlyThePendingOnes) {
  Montre();
  EXPECT_EQ(p->enAttente, vivantes);
  // The bar works in tenths: the live value 3.5 appears as 35.
  EXPECT_EQ(p->TBCompro1->value(), 35);
  // Button ids are a base plus the option's value: 20 for the synchronisation, 10 for the
  // divisions, 100 for the style. Hence 22, 12 and 103 for the live values 2, 2 and 3.
  EXPECT_TRUE(p->RGSynchroAuto->button(22)->isChecked());
  EXPECT_TRUE(p->RGNbDiv->button(12)->isChecked());
  EXPECT_TRUE(p->RGStyle->button(103)->isChecked());
  EXPECT_EQ(p->CBJeuClGBF[1]->currentIndex(), 9);
  EXPECT_EQ(p->EditTempBode->text(), TexteTemporisationBode(40));
  // Several controls changed: the Tags decode into their options.
  p->RGNbDiv->button(10)->click();
  // The way back subtracts the same bases: id 23 must give 3, id 10 gives 0 and id 101 gives 1.
  // The OpenGL group has no base, its ids are 0 and 1.
  p->RGSynchroAuto->button(23)->click();
  p->RGStyle->button(101)->click();
  p->RGModeGL->button(0)->click();
  p->CBJeuCl->setCurrentIndex(11);
  p->TBTailleOscilloscope->setValue(25);
  p->CBSaisieManuelle->setChecked(false);
  EXPECT_EQ(p->enAttente.idxNbDivEcran, 0);
  EXPECT_EQ(p->enAttente.optionSynchroAuto, 3);
  EXPECT_EQ(p->enAttente.style, 1);
  EXPECT_FALSE(p->enAttente.modeGL);
  EXPECT_EQ(p->enAttente.idxJeuCl, 11);
  EXPECT_EQ(p->enAttente.optionTailleOscilloscopeXX, 25);
  EXPECT_FALSE(p->enAttente.optionSaisieManuelle);
  EXPECT_EQ(p->chargees, vivantes);  // what the application compares with
  // "Annuler": the live options are untouched and the next showing shows them again.
  p->BAnnulerOptions->click();
  // The dialog's result tells the caller what was chosen: 2 for "Annuler", 1 for "Appliquer".
  EXPECT_EQ(d->result(), 2);
  // Compared with a freshly built set, since vivantes itself is the object that could have been
  // changed.
  EXPECT_EQ(vivantes, OptionsVivantes());
  Montre();
  EXPECT_EQ(p->enAttente, vivantes);
  EXPECT_TRUE(p->RGNbDiv->button(12)->isChecked());
  EXPECT_EQ(p->CBJeuCl->currentIndex(), 5);
  p->BAppliquerOptions->click();
  EXPECT_EQ(d->result(), 1);
}

TEST_F(PreferencesDialogTest, HistorySizesAreClampedAndLettersAreRefused) {
  Montre();
  const struct {
    bool gbf;
    const char* texte;
    // Accepted numbers are limited to 10..100, so 150 gives 100 and 3 gives 10. A decimal comma is
    // understood: "55,4" gives 55.
    int attendu;  // -1: refused, the previous number kept
  } cas[] = {{false, "150", 100}, {false, "3", 10}, {false, "55,4", 55}, {false, "abc", -1},
             {true, "150", 100}, {true, "3", 10}, {true, "dix", -1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    // Messages add up over the cases of one test, so the list is emptied to count those of this
    // case alone.
    informations.clear();
    QLineEdit* edit = c.gbf ? p->EditNBReglagesGBF : p->EditNBReglagesOSC;
    // A reference, not a copy: it must show what the exit handler stores in the pending options
    // below.
    int& champ = c.gbf ? p->enAttente.nbReglagesGBFMax : p->enAttente.nbReglagesOSCMax;
    // The value left by the case before, not the starting one: for "abc" it is 55, for "dix" it is
    // 10.
    const int avant = champ;
    edit->setText(QString::fromLatin1(c.texte));
    // Setting the text from code does not count as the user finishing an edit, so the handler is
    // called directly.
    p->EditNBReglagesExit(c.gbf);
    if (c.attendu < 0) {
      ASSERT_EQ(informations.size(), 1);
      EXPECT_EQ(informations[0], TextesUI[c.gbf ? 326 : 325]);
      EXPECT_EQ(champ, avant);
      // A refused text is replaced by the number still in force, so the edit never goes on showing
      // something the options do not hold.
      EXPECT_EQ(edit->text(), QString::number(avant));
    } else {
      EXPECT_TRUE(informations.isEmpty());
      EXPECT_EQ(champ, c.attendu);
      EXPECT_EQ((c.gbf ? p->UDReglagesGBF : p->UDReglagesOSC)->value(), c.attendu);
    }
  }
}

TEST_F(PreferencesDialogTest, TheUnitTheRightsAndTheBodeRunSetWhatCanBeChanged) {
  struct Cas {
    int nbSA;
    bool admin;
    int controle;
    bool bode;
  };
  // The three cases separate the two sources of rights: neither, administrator alone, control by
  // every user alone. The start-up configuration and the Regressi path need one of them, the other
  // two groups need the administrator.
  for (const Cas c : {Cas{1, false, 0, true}, Cas{2, true, 0, false}, Cas{2, false, 1, false}}) {
    // Packs the case into a number for the failure message: 100, 210 and 201 for the three cases.
    SCOPED_TRACE(c.nbSA * 100 + c.admin * 10 + c.controle);
    contexte.nbSA = c.nbSA;
    contexte.accesAdminPm = c.admin;
    contexte.optionControleOptions = c.controle;
    contexte.bodeEnCours = c.bode;
    Montre();
    // isHidden reports the state set on the group itself, while isVisible would also be false
    // merely because its page is not the one shown.
    EXPECT_EQ(!p->GBGBF[1]->isHidden(), c.nbSA >= 2);
    EXPECT_FALSE(p->GBGBF[0]->isHidden());
    // While a Bode run is going on, the choice of its generator output is locked, and released
    // again in the cases without a run.
    for (QAbstractButton* b : p->RGSABode->buttons()) EXPECT_EQ(b->isEnabled(), !c.bode);
    EXPECT_EQ(p->GBConfigurations->isEnabled(), c.admin);
    EXPECT_EQ(p->GBControleOptions->isEnabled(), c.admin);
    EXPECT_EQ(p->GBConfigurationDemarrage->isEnabled(), c.admin || c.controle == 1);
    EXPECT_EQ(p->PCheminRegressi->isEnabled(), c.admin || c.controle == 1);
    // This box is a one-time request and not a remembered option, so it has to come up unchecked
    // at each showing.
    EXPECT_FALSE(p->CBConfigurationDemarrage->isChecked());
    d->hide();
  }
}

TEST_F(PreferencesDialogTest, ThePassageEffectFollowsTheOpenGLChoice) {
  Montre();
  EXPECT_TRUE(p->CBEffetPassageOGL->isEnabled());
  p->RGModeGL->button(0)->click();
  EXPECT_FALSE(p->CBEffetPassageOGL->isEnabled());
  p->RGModeGL->button(1)->click();
  EXPECT_TRUE(p->CBEffetPassageOGL->isEnabled());
  EXPECT_TRUE(p->enAttente.modeGL);
}

TEST_F(PreferencesDialogTest, HelpFollowsThePageShown) {
  Montre();
  for (int page = 0; page < 8; ++page) {
    p->PCPreferences->setCurrentIndex(page);
    p->BAideOptions->click();
  }
  // The subjects do not follow the order of the pages: the second and third pages have 5007 and
  // 5008, and the fourth goes on with 5002. Moving a page means moving its subject as well.
  EXPECT_EQ(sujets, (QList<int>{5001, 5007, 5008, 5002, 5003, 5004, 5005, 5006}));
}

// ---- What "Appliquer" decides -------------------------------------------------------------------

TEST(PreferencesPlanTest, UnchangedOptionsChangeAndRedrawNothing) {
  // The same object is passed as new and old options, so any change found would come from the
  // context or from the plan itself.
  const TOptionsPreferences o = OptionsVivantes();
  const TPlanPreferences p = PlanPreferences(o, o, TContexteApplicationPreferences{.idxLangue = 1});
  EXPECT_FALSE(p.Marque());
  EXPECT_FALSE(p.changeModeGL || p.changeNbDiv || p.changeTailleOscillo || p.changeJeuCl || p.changeCompro ||
               p.changeResolutionSpectre || p.changeHistoriqueOSC || p.changeLangue || p.configurationDemarrage);
  // A factor of 1 means no change of size; 0 would not be neutral for a ratio.
  EXPECT_EQ(p.coChTaille, 1.0f);
}

TEST(PreferencesPlanTest, ANewScopeSizeTakesTheRatioOfTheWorkAreaAndMarksTheLayout) {
  TOptionsPreferences avant = OptionsVivantes(), apres = avant;
  apres.optionTailleOscilloscopeXX = 100;
  TContexteApplicationPreferences c;
  c.idxLangue = 1;
  c.larScr = 1600;
  // The new options come first and the old ones second. Exchanged, the ratio below would be
  // inverted.
  const TPlanPreferences p = PlanPreferences(apres, avant, c);
  // Only the part of the width above 576 scales with the percentage. From 70 to 100 on a width of
  // 1600 that is 1600 / 1292.8, about 1.24, and not 100 / 70.
  const float attendu = (1.0f * (1600 - 576) + 576) / (0.7f * (1600 - 576) + 576);
  EXPECT_FLOAT_EQ(p.coChTaille, attendu);
  EXPECT_TRUE(p.redimOscillo);
  EXPECT_TRUE(p.dessineBoutons);
  // In the mosaic the size chosen before tiling is the reference, and nothing is laid out.
  c.modeMosaique = true;
  // Here 50 replaces the old option's 70 as the reference: 1600 / 1088, about 1.47.
  c.AoptionTailleOscilloscope = 50;
  const TPlanPreferences m = PlanPreferences(apres, avant, c);
  EXPECT_FLOAT_EQ(m.coChTaille, (1.0f * 1024 + 576) / (0.5f * 1024 + 576));
  EXPECT_FALSE(m.redimOscillo);
}

TEST(PreferencesPlanTest, ColourSetsStyleAndLanguageMarkTheirRedraws) {
  const TOptionsPreferences a = OptionsVivantes();
  TContexteApplicationPreferences c;
  c.idxLangue = 1;
  TOptionsPreferences n = a;
  n.idxJeuCl = 0;
  TPlanPreferences p = PlanPreferences(n, a, c);
  // The scope's colours also concern how the generators' signals are drawn, hence signauxGBF, but
  // not the generator windows themselves.
  EXPECT_TRUE(p.changeJeuCl && p.dessineBoutons && p.signauxGBF);
  EXPECT_FALSE(p.dessineGBF[0] || p.dessineGBF[1]);
  n = a;
  n.idxJeuClGBF[1] = 0;
  p = PlanPreferences(n, a, c);
  EXPECT_TRUE(p.dessineGBF[1]);
  EXPECT_FALSE(p.dessineGBF[0] || p.dessineBoutons);
  c.nbSA = 1;  // a unit with one output has no second generator to change
  EXPECT_FALSE(PlanPreferences(n, a, c).Marque());
  c.nbSA = 2;
  // Both choices redraw the buttons and the two generator windows; only the language sets
  // changeLangue. The new value 0 differs from the live style 3 and the live language 1, so each
  // pass is a real change.
  for (const bool langue : {false, true}) {
    n = a;
    if (langue) n.idxLangue = 0;
    else n.style = 0;
    p = PlanPreferences(n, a, c);
    EXPECT_EQ(p.changeLangue, langue);
    EXPECT_TRUE(p.dessineBoutons && p.dessineGBF[0] && p.dessineGBF[1]);
  }
}

TEST(PreferencesPlanTest, TheStartUpConfigurationNeedsItsRights) {
  // n is copied before the loop and keeps optionControleOptions at 1 throughout, while a receives
  // each value in turn.
  TOptionsPreferences a = OptionsVivantes(), n = a;
  n.configurationDemarrage = true;
  for (const int controle : {0, 1})
    for (const bool admin : {false, true}) {
      a.optionControleOptions = controle;
      TContexteApplicationPreferences c;
      c.idxLangue = 1;
      c.accesAdminPm = admin;
      // With control 0 and no administrator the request must be refused although n asks for
      // control 1. The right is thus judged on the options in force, so a user cannot grant it to
      // himself in the same dialog.
      EXPECT_EQ(PlanPreferences(n, a, c).configurationDemarrage, controle == 1 || admin);
    }
}

TEST(PreferencesRulesTest, AtLeastOneDecadeWidensOnlyANarrowerInterval) {
  const struct {
    float fMin, fMax, attendu;
  } cas[] = {{100, 500, 1000}, {100, 2000, 2000}, {100, 1000, 1000}, {100, 1000.5f, 1000.5f}, {0, 300, 300}};
  for (const auto& c : cas) {
    float fMin = c.fMin, fMax = c.fMax;
    IntervalleAuMoinsUneDecade(fMin, fMax);
    EXPECT_EQ(fMin, c.fMin);
    EXPECT_FLOAT_EQ(fMax, c.attendu);
  }
}

TEST(PreferencesRulesTest, SpectrumSizeAndFrequencyStepFollowTheirOptions) {
  for (int idx = 1; idx <= 4; ++idx)
    for (int canaux = 1; canaux <= 4; ++canaux) {
      // The factor doubles with each index, starting from 1, and is multiplied by the channels:
      // index 3 with 2 channels gives 4096 * 4 * 2 = 32768.
      int co = 1;
      for (int i = 1; i < idx; ++i) co *= 2;
      EXPECT_EQ(TailleAcquisitionSpectre(4096, idx, canaux), 4096 * co * canaux);
    }
  const float pas[] = {2.0f, 1.0f, 0.5f, 0.1f};
  for (int o = 0; o < 4; ++o) EXPECT_FLOAT_EQ(IntervalleMinFrequences(o), pas[o]);
}

TEST(PreferencesRulesTest, AHistoryKeepsItsEntriesAsFarAsItsNewSizeAllows) {
  const struct {
    // courant is the position of the entry in use. When the history shrinks below it, it moves to
    // the last entry kept: 15 in a history cut to 10 becomes 9. In an empty history it stays 0.
    int nb, courant, nouveauMax, nbAttendu, courantAttendu;
  } cas[] = {{20, 5, 30, 20, 5}, {20, 5, 10, 10, 5}, {20, 15, 10, 10, 9}, {3, 0, 10, 3, 0}, {0, 0, 10, 0, 0}};
  for (const auto& c : cas) {
    THistoriqueReglages<int> h(20);
    // Each new entry goes to index 0 and pushes the others back, so after nb entries index i holds
    // nb - 1 - i. Shrinking therefore cuts off the oldest ones.
    for (int i = 0; i < c.nb; ++i) h.MemoriserReglages(i);
    h.idxReglagesCourantsO = c.courant;
    h.Redimensionne(c.nouveauMax);
    EXPECT_EQ(h.nbReglagesMemorisesO, std::min(c.nb, c.nouveauMax));
    EXPECT_EQ(h.nbReglagesMemorisesO, c.nbAttendu);
    EXPECT_EQ(h.idxReglagesCourantsO, c.courantAttendu);
    // The storage takes the new size even when it holds fewer entries, so the number memorised and
    // not the vector's size says how far it is filled.
    EXPECT_EQ(static_cast<int>(h.reglagesO.size()), c.nouveauMax);
    // The newest entries stay in their places.
    for (int i = 0; i < h.nbReglagesMemorisesO; ++i) EXPECT_EQ(h.reglagesO[static_cast<std::size_t>(i)], c.nb - 1 - i);
  }
}

TEST(PreferencesRulesTest, TheStartUpTextsGoIntoTheActiveTypesBlock) {
  TOptionsControlees o;
  o.SLOptionsControlees = {QStringLiteral("1"), QStringLiteral("*"), QStringLiteral("2"),
                           QStringLiteral("1"), QStringLiteral("o1"), QStringLiteral("a1"), QStringLiteral("b1"),
                           QStringLiteral("4"), QStringLiteral("o4"), QStringLiteral("a4"), QStringLiteral("b4"),
                           QStringLiteral("1"), QStringLiteral("/regressi")};
  const QStringList avant = o.SLOptionsControlees;
  ASSERT_TRUE(o.ConfigurationDemarrage(4, QStringLiteral("O"), QStringLiteral("G1"), QStringLiteral("RNM")));
  // Block i starts at entry 4 * i + 3 with its unit code, so type 4's texts are entries 8, 9 and
  // 10. The copy is changed at these places only, which shows that the other lines stay.
  const int i = 1;  // the block of type 4
  QStringList attendu = avant;
  attendu[4 * i + 4] = QStringLiteral("O");
  attendu[4 * i + 5] = QStringLiteral("G1");
  attendu[4 * i + 6] = QStringLiteral("RNM");
  EXPECT_EQ(o.SLOptionsControlees, attendu);
  EXPECT_EQ(o.optionsCtrleesCentrales[4].ocReglageOscillo, QStringLiteral("O"));
  // Type 3 has no block in this list. The call must then return false and leave the list alone,
  // not append a block as a reading would.
  EXPECT_FALSE(o.ConfigurationDemarrage(3, QStringLiteral("X"), QString(), QString()));
  EXPECT_EQ(o.SLOptionsControlees, attendu);
}

// Each colour combo shows the preview of the set chosen, drawn in that set's colours, for the
// scope and for each generator window.
TEST_F(PreferencesDialogTest, EachColourComboShowsThePreviewOfItsSet) {
  Montre();
  // The order matches the window numbers passed to jeuCouleurs: the scope at 0, the generators at
  // 1 and 2.
  const std::pair<QComboBox*, QLabel*> combos[] = {
      {p->CBJeuCl, p->IApercuJeuCl}, {p->CBJeuClGBF[0], p->IApercuJeuClGBF[0]}, {p->CBJeuClGBF[1], p->IApercuJeuClGBF[1]}};
  for (int numGBF = 0; numGBF < 3; ++numGBF) {
    const auto [combo, apercu] = combos[numGBF];
    // None of these indices is the live choice of a combo (5, 4 and 9), so each selection is a
    // real change; a combo sends no change signal when its current index is set again.
    for (int idx : {3, 7, 12}) {
      SCOPED_TRACE(testing::Message() << "window " << numGBF << ", set " << idx);
      combo->setCurrentIndex(idx);
      const QImage vue = apercu->pixmap().toImage();
      ASSERT_FALSE(vue.isNull());
      // The corner pixel is plain background, whose red gives the set and blue the window: set 7
      // of the first generator is (133, 40, 100). A preview taken from a wrong set or window fails
      // here.
      EXPECT_EQ(vue.pixelColor(0, 0), QColor(idx * 19, 40, numGBF * 100));
      // The scope's set shows its screen at the bottom left, a generator's set its panel there.
      EXPECT_EQ(vue.pixelColor(5, vue.height() - 6) == QColor(Qt::darkBlue), numGBF == 0);
    }
  }
}

// The Bode page's settling-time bar sits in a captioned group: its caption is drawn in full in
// the group's top edge, above the bar, the edit and the "20 s" label.
TEST_F(PreferencesDialogTest, TheSettlingTimeBarHasItsCaption) {
  Montre();
  auto* g = qobject_cast<QGroupBox*>(p->TBTemporisationBode->parentWidget());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->objectName(), QStringLiteral("GBTemporisationBode"));
  EXPECT_EQ(g->title(), TexteAnnexe(TAnnexe::TemporisationBode));
  ASSERT_FALSE(g->title().trimmed().isEmpty());
  QStyleOptionGroupBox option;
  // The style works out the caption's place from this option alone, so the text and the label and
  // frame parts must be filled in by hand; initFrom copies only the widget's general state, such
  // as its size, font metrics and palette.
  option.initFrom(g);
  option.text = g->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect titre = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
  EXPECT_GE(titre.width(), g->fontMetrics().horizontalAdvance(g->title()));
  EXPECT_GE(titre.left(), 0);
  // QRect::right() is the last column inside the rectangle, left + width - 1, hence the limit
  // width - 1.
  EXPECT_LE(titre.right(), g->width() - 1);
  // Only direct children are examined, because their geometry is in the group's own coordinates,
  // the same as the caption's rectangle. Deeper widgets would be measured from another origin.
  for (QWidget* w : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_FALSE(titre.intersects(w->geometry()));
  }
}

}  // namespace preferences_test
