// The front-panel controls: Tags, groups, may-release flags, initial states, help and the
// telling apart of controls that share a command code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "foundation/button_faces.h"

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/scope/window/shared_window_fixture.h"

namespace {

using testing_support::FenetreOscilloTest;

// Builds the event on the stack and delivers it with sendEvent, which runs the handlers before it
// returns and does not take ownership, so a test can check the effect on the next line. A release
// reports no button as still held, as Qt does for a real one; the other event types report the
// button itself as held.
void Souris(QWidget* w, QEvent::Type type, Qt::MouseButton bouton, QPoint p) {
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), bouton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : bouton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
// Sends a release without a press before it. That is enough for the handlers tested here that act
// on the release alone, the help on the right button and OnMouseUp of the track bar.
void Relache(QWidget* w, Qt::MouseButton bouton, QPoint p) {
  Souris(w, QEvent::MouseButtonRelease, bouton, p);
}
// Goes through the widget's mouse events, unlike the button's own Click(), so Qt's rule that a
// disabled widget gets no mouse input applies to it.
void Clic(QWidget* w) {
  Souris(w, QEvent::MouseButtonPress, Qt::LeftButton, w->rect().center());
  Souris(w, QEvent::MouseButtonRelease, Qt::LeftButton, w->rect().center());
}

// Each test gets its own window here, because these tests alter the unit before the creation or
// change the state of the controls afterwards.
class ControlesOscillo : public FenetreOscilloTest {};
// Tests that only read the controls of a freshly created window share one.
class ControlesLus : public testing_support::FenetreOscilloPartagee {};

TEST_F(ControlesOscillo, SensitivityTagsFollowTheUnitsSensitivityCount) {
  CreeQL7();
  // Must be set between the creation of the unit and that of the window, which makes one
  // sensitivity button per step. With 11 steps the last button, k = 10, has Tag 60332.
  unite->nbMaxDeSensibs = 11;
  TFicheOscillo_QL7_001& f = Cree();
  // An assertion and not an expectation: the loop below indexes up to 10 and must not run on a
  // shorter array.
  ASSERT_EQ(f.sbSens[2].size(), 11u);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(f.sbSens[2][static_cast<std::size_t>(k)]->Tag, 60322 + k) << k;
    EXPECT_EQ(f.sbSens[2][static_cast<std::size_t>(k)]->GroupIndex, 33);
    EXPECT_FALSE(f.sbSens[2][static_cast<std::size_t>(k)]->AllowAllUp);
  }
  EXPECT_TRUE(f.sbSens[2][0]->Down());
  EXPECT_FALSE(f.sbSens[2][1]->Down());
}

// One row per control: its Tag, group, may-release flag and initial down state.
struct CasControle {
  const char* nom;
  // A pointer to member, so the static table can name a field before any window exists; the test
  // applies it to the shared window.
  TSpeedButtonWidget* TFicheOscillo_QL7_001::*champ;
  int tag;
  int groupe;
  bool relache;
  bool down;
};

// Takes the name and the member pointer from the same word, so the name shown for a test cannot
// drift from the field it checks.
#define CHAMP(n) #n, &TFicheOscillo_QL7_001::n
// A Tag holds the help topic times 10000 plus a command code: 221401 is topic 22 with code 1401,
// and 200010000 is topic 20001 with code 0. Tags need not be unique, since SBMontant and
// SBDescendant both have 210000. In the groups that may not be released, two buttons with the same
// group number exclude each other, as SBBodeEchFreqLog (down) and SBBodeEchFreqLin (up) in 4458.
const CasControle kControlesUniques[] = {
    {CHAMP(SBDecalBal), 410000, 7710, true, false},
    {CHAMP(SBSpecEchFreqLin), 140000, 32899899, false, false},
    {CHAMP(SBSensSpecEchdB), 150000, 698444, false, false},
    {CHAMP(SBReglageSuivant), 160000, 0, false, false},
    {CHAMP(SBSynchroAuto), 180000, 1, true, false},
    {CHAMP(SBSynchroSeuil), 190000, 1, true, false},
    {CHAMP(SBSynchroExt), 200000, 1, true, false},
    {CHAMP(SBMontant), 210000, 10, false, false},
    {CHAMP(SBDescendant), 210000, 10, false, false},
    {CHAMP(bbSeuilCentre), 221400, 0, false, false},
    {CHAMP(bbSeuil10DPlus), 221401, 0, false, false},
    {CHAMP(bbSeuil10DMoins), 221402, 0, false, false},
    {CHAMP(bbSeuil01DPlus), 221403, 0, false, false},
    {CHAMP(bbSeuil01DMoins), 221404, 0, false, false},
    {CHAMP(SBBalayage), 230000, 13, false, false},
    {CHAMP(SBXY), 240000, 13, false, false},
    {CHAMP(SBSpectre), 250000, 13, false, false},
    {CHAMP(SBBode), 200010000, 13, false, false},
    {CHAMP(SBZ), 205000000, 13, false, false},
    {CHAMP(SBModePermanent), 280000, 3, true, false},
    {CHAMP(SBMonocoup), 290000, 2444, true, false},
    {CHAMP(SBRecherchePeriode), 350000, 18, true, false},
    {CHAMP(SBEnvoiSpectreGBF), 430000, 0, true, false},
    {CHAMP(SBSpectreMonoVoieCourbe), 202410000, 1879, false, false},
    {CHAMP(SBSpectreMonoVoieBarres), 202310000, 1879, false, false},
    {CHAMP(SBNormeCOM), 202600000, 17, false, false},
    {CHAMP(SBBodeGain), 200020000, 4442, true, true},
    {CHAMP(SBBodePhase), 200030000, 4443, true, false},
    {CHAMP(SBBodeNyquist), 200040000, 4444, true, false},
    {CHAMP(SBBodeBlack), 200050000, 4445, true, false},
    {CHAMP(SBBodeEchFreqLog), 201040000, 4458, false, true},
    {CHAMP(SBBodeEchFreqLin), 201050000, 4458, false, false},
    {CHAMP(SBBodeGaindB), 201100000, 4498, false, true},
    {CHAMP(SBBodeGainT), 201110000, 4498, false, false},
    {CHAMP(SBBodePhaseRadian), 201120000, 4618, false, true},
    {CHAMP(SBBodePhaseDegre), 201130000, 4618, false, false},
    {CHAMP(SBBodeNyquistPtCritique), 201140000, 7766, true, true},
    {CHAMP(SBBodeNyquistOrtho), 201180000, 7766, true, false},
    {CHAMP(SBBodeEffDernAcq), 201150000, 967, true, false},
    {CHAMP(SBBodeEffToutesAcq), 201160000, 967, true, false},
    {CHAMP(SBBodeBranchements), 201170000, 0, true, false},
    {CHAMP(SBZReZ), 205010000, 4880, true, true},
    {CHAMP(SBZNyquist), 205050000, 4884, true, true},
    {CHAMP(SBZZLog), 206200000, 1907, false, true},
    {CHAMP(SBZZLin), 206210000, 1907, false, false},
    {CHAMP(SBZPhaseRadian), 211120000, 4619, false, true},
    {CHAMP(SBZNyquistOrtho), 211140000, 461349, true, false},
    {CHAMP(SBZEffDernAcq), 206000000, 3977, true, false},
    {CHAMP(SBZBranchements), 206020000, 0, true, false},
    {CHAMP(SBMemoriser), 300000, 0, true, false},
    {CHAMP(SBAjouterCourbes_), 320000, 15, true, false},
    {CHAMP(SBCurseurs), 330000, 16, true, false},
    {CHAMP(SBGererMesures), 310000, 0, false, false},
};
#undef CHAMP

// GoogleTest finds this by argument-dependent lookup and prints the control's name in a failure
// instead of the raw bytes of the row.
void PrintTo(const CasControle& c, std::ostream* os) { *os << c.nom; }

// Every row reads the same freshly created window.
class ControleUnique : public testing_support::FenetreOscilloPartagee,
                       public ::testing::WithParamInterface<CasControle> {};

// Runs once per row and only reads, which is what allows all the rows to share one window. The
// null check asserts, because the lines after it dereference the button.
TEST_P(ControleUnique, HasItsTagGroupReleaseAndInitialState) {
  const CasControle& c = GetParam();
  const TFicheOscillo_QL7_001& f = Fenetre();
  const TSpeedButtonWidget* b = f.*(c.champ);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Tag, c.tag);
  EXPECT_EQ(b->GroupIndex, c.groupe);
  EXPECT_EQ(b->AllowAllUp, c.relache);
  EXPECT_EQ(b->Down(), c.down);
  // Four faces lie side by side in the glyph, one for each state of the button.
  EXPECT_EQ(b->NumGlyphs, 4);
}

// The control's name becomes the suffix of the test's name, so it has to be unique in the table
// and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ControleUnique, ::testing::ValuesIn(kControlesUniques),
                         [](const ::testing::TestParamInfo<CasControle>& info) {
                           return std::string(info.param.nom);
                         });

// The per-channel Tags are a base plus the channel index, so the last digits give the channel:
// iTitreGBVoies[3] has 151603, topic 15 and code 1603. The loop runs to 4 whatever the unit's
// channel count, so a window that made controls only for the existing channels would fail here.
TEST_F(ControlesOscillo, PerChannelControlsOfEveryChannel) {
  CreeQL7();
  unite->nbCanauxUt = 2;  // four channels' controls all the same
  TFicheOscillo_QL7_001& f = Cree();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.iTitreGBVoies[i]->Tag, 151600 + i);
    EXPECT_EQ(f.SBModeDiff[i]->Tag, 20100 + i);
    EXPECT_EQ(f.SBModeDiff[i]->GroupIndex, 27);
    EXPECT_TRUE(f.SBModeDiff[i]->AllowAllUp);
    EXPECT_EQ(f.SBDecal[i]->Tag, 422200 + i);
    EXPECT_EQ(f.SBVoiesActives[i]->Tag, 30200 + i);
    EXPECT_EQ(f.SBInversion[i]->Tag, 41500 + i);
    EXPECT_EQ(f.SB_CAP_1[i]->Tag, 432320 + i);
    EXPECT_TRUE(f.SB_CAP_1[i]->isHidden());
    EXPECT_EQ(f.SB_CAP_2[i]->Tag, 442340 + i);
    EXPECT_EQ(f.TBdecal[i]->Tag, 2300 + i);
    EXPECT_EQ(f.TBdecal[i]->Position(), 250);
    EXPECT_EQ(f.TBdecal[i]->Min(), 100);
    EXPECT_EQ(f.TBdecal[i]->HelpContext, 42);
    EXPECT_FALSE(f.TBdecal[i]->isEnabled());
    EXPECT_EQ(f.TBPosition[i]->Tag, 800 + i);
    // The range is symmetric and follows the screen's vertical divisions, ten steps for each: with
    // 8 divisions the bar would run from -80 to 80.
    EXPECT_EQ(f.TBPosition[i]->Max(), 10 * f.EcranO->nbDivVO);
    EXPECT_EQ(f.TBPosition[i]->Min(), -10 * f.EcranO->nbDivVO);
    EXPECT_EQ(f.TBPosition[i]->Frequency(), 10);
    EXPECT_EQ(f.bbPosCentrage[i]->Tag, 80900 + i);
    EXPECT_EQ(f.bbPos1DH[i]->Tag, 81000 + i);
    EXPECT_EQ(f.bbPos1DB[i]->Tag, 81100 + i);
    EXPECT_EQ(f.bbPos02DH[i]->Tag, 81200 + i);
    EXPECT_EQ(f.bbPos02DB[i]->Tag, 81300 + i);
    EXPECT_EQ(f.LDecalSensX1[i]->text(), QStringLiteral("X 1.0"));
    EXPECT_EQ(f.LdecalSensX25[i]->text(), QStringLiteral("X 2.5"));
    EXPECT_EQ(f.SBSpectreSignaux[i]->Tag, 202212400 + i);
    EXPECT_EQ(f.SBVoiesSynchro[i]->Tag, 90600 + i);
    EXPECT_EQ(f.SBVoiesAbs_[i]->Tag, 100500 + i);
    EXPECT_EQ(f.SBBodeVoiesEn[i]->Tag, 201093100 + i);
    EXPECT_EQ(f.SBZEAiZ[i]->Tag, 205103300 + i);
    EXPECT_EQ(f.SBZEAiR[i]->Tag, 205113400 + i);
    EXPECT_EQ(f.SBZChxResMult[i]->Tag, 205803700 + i);
  }
  // Checked outside the loop because only certain channels start pressed. The two impedance input
  // families start on different channels, SBZEAiZ on index 0 and SBZEAiR on index 1.
  EXPECT_TRUE(f.SBBodeVoiesEn[0]->Down());
  EXPECT_TRUE(f.SBZEAiZ[0]->Down());
  EXPECT_TRUE(f.SBZEAiR[1]->Down());
  EXPECT_TRUE(f.SBZSAi[0]->Down());
  EXPECT_TRUE(f.SBZChxResA[0]->Down());
  EXPECT_TRUE(f.SBZChxResMult[1]->Down());
  // The expected text comes from the same formatter as the program's numbers, so the check does
  // not depend on a literal spelling of 100.
  EXPECT_EQ(f.EditZResA->text(), FormateNombre(1, 6, 100));
  // The ohm sign of the symbol face, shown as the Greek capital omega.
  EXPECT_EQ(f.LZResUnite->text(), QString(QChar(0x03A9)));
}

TEST_F(ControlesLus, FilterButtonsOfChannelThree) {
  const TFicheOscillo_QL7_001& f = Fenetre();
  // The fourth button breaks the row of topics but not that of codes: 52032 splits into topic 5
  // and code 2032, 402033 into topic 40 and code 2033.
  const int tags[] = {52030, 52031, 52032, 402033};
  for (std::size_t j = 0; j < 4; ++j) {
    TSpeedButtonWidget* b = f.SBFiltre[3][j];
    EXPECT_EQ(b->Tag, tags[j]);
    EXPECT_EQ(b->GroupIndex, 7401);
    // Splits the Tag into topic and code and also gives the array the control belongs to with its
    // indices, here channel 3 and filter k.
    const TIdentiteControle id = f.IdentifieControle(b);
    EXPECT_EQ(id.sujet, j < 3 ? 5 : 40);
    EXPECT_EQ(id.code, 2030 + static_cast<int>(j));
    EXPECT_EQ(id.famille, TFamilleControle::SBFiltre);
    EXPECT_EQ(id.i, 3);
    EXPECT_EQ(id.k, static_cast<int>(j));
  }
  EXPECT_TRUE(f.SBFiltre[3][0]->Down());
  EXPECT_TRUE(f.SBFiltre[3][0]->Font.Style.StrikeOut);
  EXPECT_FALSE(f.SBFiltre[3][1]->Font.Style.StrikeOut);
}

TEST_F(ControlesLus, TriggerLevelButtonsShareTheirHelpTopic) {
  const TFicheOscillo_QL7_001& f = Fenetre();
  int k = 0;
  for (TSpeedButtonWidget* b : {f.bbSeuilCentre, f.bbSeuil10DPlus, f.bbSeuil10DMoins,
                                f.bbSeuil01DPlus, f.bbSeuil01DMoins}) {
    const TIdentiteControle id = f.IdentifieControle(b);
    EXPECT_EQ(id.sujet, 22);
    // The counter advances with the list, so the order of the buttons above matters: the codes
    // must run from 1400 to 1404 in that order.
    EXPECT_EQ(id.code, 1400 + k++);
  }
}

TEST_F(ControlesLus, DispatchTellsApartControlsThatShareACode) {
  const TFicheOscillo_QL7_001& f = Fenetre();
  // The same index in all four arrays gives the same code, 403, so a dispatcher that looked at the
  // code alone would confuse a sweep, an XY duration and two frequency scales. Only the family
  // separates them.
  const std::size_t k = 3;
  const std::pair<TSpeedButtonWidget*, TFamilleControle> boutons[] = {
      {f.SBBals1[k], TFamilleControle::SBBals1},
      {f.SBDureesXY[k], TFamilleControle::SBDureesXY},
      {f.SBEchFreqSpecLin[k], TFamilleControle::SBEchFreqSpecLin},
      {f.SBEchFreqSpecLog[k], TFamilleControle::SBEchFreqSpecLog}};
  for (const auto& [b, famille] : boutons) {
    const TIdentiteControle id = f.IdentifieControle(b);
    EXPECT_EQ(id.code, 403);
    EXPECT_EQ(id.famille, famille);
    EXPECT_EQ(id.i, 3);
  }
  // A control that stands alone, outside the arrays, reports the family Unique.
  EXPECT_EQ(f.IdentifieControle(f.SBMontant).famille, TFamilleControle::Unique);
  EXPECT_EQ(f.IdentifieControle(f.sbSens[1][2]).famille, TFamilleControle::sbSens);
  EXPECT_EQ(f.IdentifieControle(f.TBPosition[2]).famille, TFamilleControle::TBPosition);
  // The Tag 802 is below 10000, so the whole of it is the code and no topic is left in it.
  EXPECT_EQ(f.IdentifieControle(f.TBPosition[2]).code, 802);
}

TEST_F(ControlesOscillo, SweepAndXYDurationButtonsDoNotReleaseEachOther) {
  TFicheOscillo_QL7_001& f = Cree();
  // Both arrays use the same codes, so this guards their group numbers: a press in one array must
  // release only buttons of that array.
  f.SBBals1[4]->Click();
  f.SBDureesXY[6]->Click();
  EXPECT_TRUE(f.SBBals1[4]->Down());
  EXPECT_TRUE(f.SBDureesXY[6]->Down());
  f.SBBals1[5]->Click();
  EXPECT_FALSE(f.SBBals1[4]->Down());
  EXPECT_TRUE(f.SBDureesXY[6]->Down());
}

TEST_F(ControlesOscillo, LegendImagesAnswerOnlyWhileAReadOutIsShown) {
  TFicheOscillo_QL7_001& f = Cree();
  EXPECT_EQ(f.iLegendes[2]->Tag, 0);  // no read-out by default
  // Changing an option or the mode directly on the fields is followed each time by
  // MAJTagsLegendes, which works the Tags out again from the current state. A legend that answers
  // has 203003200 plus its index, one that does not has 0.
  f.reglages.optionAffichageV_Moy = true;
  f.MAJTagsLegendes();
  EXPECT_EQ(f.iLegendes[2]->Tag, 203003202);
  f.DM1.modeGeneral = 3;  // Bode: no legend command
  f.MAJTagsLegendes();
  EXPECT_EQ(f.iLegendes[2]->Tag, 0);
  // The mean value is switched off first, so that the phase alone can account for the Tag expected
  // in mode 2.
  f.reglages.optionAffichageV_Moy = false;
  f.reglages.optionAffichagePhase = true;  // phase at level 2 in the spectrum
  f.DM1.modeGeneral = 2;
  f.MAJTagsLegendes();
  EXPECT_EQ(f.iLegendes[0]->Tag, 203003200);
}

TEST_F(ControlesLus, SpectrumAndTimeBaseButtonCounts) {
  const TFicheOscillo_QL7_001& f = Fenetre();
  const TCentrale* unite = &Unite();
  // These two counts follow the unit, whereas the spectrum arrays below have fixed sizes.
  EXPECT_EQ(f.SBBals1.size(), static_cast<std::size_t>(unite->nbMAxDeBals));
  EXPECT_EQ(f.SBDureesXY.size(), static_cast<std::size_t>(unite->nbMAxDeBals));
  ASSERT_EQ(f.SBEchtSpec.size(), 16u);
  EXPECT_EQ(f.SBEchtSpec[15]->Tag, 202021915);
  // This group number differs by one from that of the linear frequency scale, which keeps the two
  // sets of buttons from releasing each other.
  EXPECT_EQ(f.SBEchtSpec[0]->GroupIndex, 18375601);
  ASSERT_EQ(f.SBEchFreqSpecLin.size(), 10u);
  EXPECT_EQ(f.SBEchFreqSpecLin[0]->GroupIndex, 18375600);
  ASSERT_EQ(f.SBEchFreqSpecLog.size(), 7u);
  ASSERT_EQ(f.SBResSpec.size(), 12u);
  EXPECT_EQ(f.SBResSpec[11]->Tag, 131811);
  EXPECT_TRUE(f.SBResSpec[0]->isHidden());
}

// ---- Help ----------------------------------------------------------------------------------

class AideOscillo : public FenetreOscilloTest {
 protected:
  // Creates the window itself, because the link has to carry the help file and the callback at
  // construction. The callback records the file and topic in ouvertures, so no help viewer is
  // opened. CreeQL7 comes first since the constructor takes the unit.
  TFicheOscillo_QL7_001& CreeAvecAide(const QString& fichier) {
    CreeQL7();
    TLienBarreOscillo l = Lien();
    l.FichierAideCHM = fichier;
    l.ouvreAide = [this](const QString& f, int sujet) { ouvertures.emplace_back(f, sujet); };
    fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, l);
    return *fenetre;
  }
  static void ClicDroit(QWidget* w) {
    Relache(w, Qt::RightButton, w->rect().center());
  }
  std::vector<std::pair<QString, int>> ouvertures;
};

TEST_F(AideOscillo, RightButtonReleaseOpensTheTopicOfTheTag) {
  TFicheOscillo_QL7_001& f = CreeAvecAide(QStringLiteral("aide.chm"));
  EXPECT_TRUE(f.MICAide->isEnabled());
  EXPECT_TRUE(f.SBBodeBranchements->isEnabled());
  EXPECT_TRUE(f.SBZBranchements->isEnabled());
  ClicDroit(f.SBFiltre[3][3]);   // 402033: topic 40
  ClicDroit(f.SBBode);           // 200010000: topic 20001
  ClicDroit(f.iTitreGBVoies[1]); // 151601: topic 15
  // Called directly instead of by a mouse event. The bar's Tag, 800, holds no topic, so the 8
  // expected below comes from its HelpContext.
  f.Aide(f.TBPosition[0]);       // a track bar's own help context
  ClicDroit(f.SBBodeBranchements);
  // Asserts the count before the entries are indexed; the entries are in the order of the calls
  // above.
  ASSERT_EQ(ouvertures.size(), 5u);
  EXPECT_EQ(ouvertures[0], std::make_pair(QStringLiteral("aide.chm"), 40));
  EXPECT_EQ(ouvertures[1].second, 20001);
  EXPECT_EQ(ouvertures[2].second, 15);
  EXPECT_EQ(ouvertures[3].second, 8);
  EXPECT_EQ(ouvertures[4].second, 20117);
}

// The help file is given here, so the silence is due to the topic alone.
TEST_F(AideOscillo, TopicZeroOpensNothing) {
  TFicheOscillo_QL7_001& f = CreeAvecAide(QStringLiteral("aide.chm"));
  ClicDroit(f.SBZoomFreqBodeZPlus);  // Tag 0
  EXPECT_TRUE(ouvertures.empty());
}

TEST_F(AideOscillo, WithoutHelpFileARightClickDoesNothing) {
  TFicheOscillo_QL7_001& f = CreeAvecAide(QString());
  EXPECT_FALSE(f.MICAide->isEnabled());
  // The wiring buttons, which open the help file's topics, are off from the start too.
  EXPECT_FALSE(f.SBBodeBranchements->isEnabled());
  EXPECT_FALSE(f.SBZBranchements->isEnabled());
  // Both buttons have a topic in their Tags, 28 for SBModePermanent (280000), so nothing opens
  // because of the help file and not because of topic zero.
  ClicDroit(f.SBFiltre[0][1]);
  ClicDroit(f.SBModePermanent);
  EXPECT_TRUE(ouvertures.empty());
}

// ---- The speed button itself ---------------------------------------------------------------

class BoutonRapide : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::qtApp(); }
  // The button is a child of the fixture's parent widget, which deletes it. The size of 20 by 20
  // puts its centre at (10, 10), where the face test reads its pixel.
  TSpeedButtonWidget* Bouton(int groupe, bool relache) {
    auto* b = new TSpeedButtonWidget(&parent);
    b->GroupIndex = groupe;
    b->AllowAllUp = relache;
    b->resize(20, 20);
    return b;
  }
  // Members are constructed in the order of their declaration and before SetUp runs, so the call
  // in SetUp would come too late for the widget below, which needs an existing QApplication.
  QApplication& application = testing_support::qtApp();  // before the parent widget
  QWidget parent;
};

TEST_F(BoutonRapide, PressingOneButtonOfAGroupReleasesTheOthers) {
  TSpeedButtonWidget* a = Bouton(5, false);
  TSpeedButtonWidget* b = Bouton(5, false);
  TSpeedButtonWidget* autre = Bouton(6, false);
  // Pressed beforehand as a witness: it must still be down after the clicks in group 5.
  autre->setDown(true);
  a->Click();
  EXPECT_TRUE(a->Down());
  b->Click();
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(autre->Down());  // another group
  b->Click();                  // without may-release the pressed button stays down
  EXPECT_TRUE(b->Down());
}

TEST_F(BoutonRapide, MayReleaseMakesAToggle) {
  // The only member of its group, so nothing but its own second click can release it.
  TSpeedButtonWidget* t = Bouton(9, true);
  t->Click();
  EXPECT_TRUE(t->Down());
  t->Click();
  EXPECT_FALSE(t->Down());
}

TEST_F(BoutonRapide, PlainButtonNeverStaysDownAndNotifiesItsClick) {
  TSpeedButtonWidget* p = Bouton(0, false);
  int clics = 0;
  p->OnClick = [&](QObject* s) {
    EXPECT_EQ(s, p);
    ++clics;
  };
  Clic(p);
  EXPECT_EQ(clics, 1);
  EXPECT_FALSE(p->Down());
  // A disabled button must neither count a click nor change, so the counter stays at 1 after the
  // second Clic.
  p->setEnabled(false);
  Clic(p);
  EXPECT_EQ(clics, 1);
}

TEST_F(BoutonRapide, ShowsTheFaceOfItsState) {
  TSpeedButtonWidget* b = Bouton(3, true);
  // Prepares the four-face glyph, whose pictures are then replaced by plain colours so that one
  // pixel tells which face is drawn. Face k starts at k quarters of the width: in a glyph 80 wide,
  // face 3 covers x from 60 to 79.
  PrepareSB4Etats(*b, 3);
  const QColor faces[] = {Qt::red, Qt::gray, Qt::blue, Qt::green};
  for (int k = 0; k < 4; ++k) {
    for (int y = 0; y < b->Glyph.height(); ++y)
      for (int x = 0; x < b->Glyph.width() / 4; ++x) b->Glyph.setPixelColor(k * (b->Glyph.width() / 4) + x, y, faces[k]);
  }
  // Paints the button afresh at each call, so each check sees the state set just before it.
  const auto centre = [&] { return b->grab().toImage().pixelColor(10, 10); };
  EXPECT_EQ(centre(), QColor(Qt::red));
  b->setDown(true);
  EXPECT_EQ(centre(), QColor(Qt::green));
  // The button is still down here: the disabled face, index 1, takes precedence over the pressed
  // one, index 3.
  b->setEnabled(false);
  EXPECT_EQ(centre(), QColor(Qt::gray));
}

TEST(BarreDeSuivi, NotifiesChangeAndRelease) {
  testing_support::qtApp();
  TTrackBarWidget tb;
  tb.setOrientationState(Qt::Horizontal);
  tb.setMin(0);
  tb.setMax(100);
  tb.resize(200, 20);
  int changements = 0, relachements = 0, peint = 0;
  // Attached after the range is set, so only the change of position below can be counted.
  tb.OnChange = [&](QObject*) { ++changements; };
  tb.OnMouseUp = [&](QObject*) { ++relachements; };
  tb.setPosition(40);
  EXPECT_EQ(changements, 1);
  Relache(&tb, Qt::LeftButton, QPoint(50, 10));
  EXPECT_EQ(relachements, 1);
  tb.PaintHook = [&](TTrackBarWidget& t, QPainter&) {
    EXPECT_EQ(&t, &tb);
    ++peint;
  };
  // Grabbing renders the widget at once without showing it, which calls the hook exactly once.
  tb.grab();
  EXPECT_EQ(peint, 1);
}

}  // namespace
