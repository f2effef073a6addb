// The generator window's texts come from the catalogue (French built in, English from its
// file), and a right click opens the help topic of the control.
#include <QApplication>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabWidget>

#include "foundation/language_file.h"
#include "foundation/text_template.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/build_folders.h"

namespace {

using generator_testing::FenetreGBFTest;
using generator_testing::LienDeTest;

// The title of output 1 is compared whole, spacing included: two blanks lead, four separate the
// version from "SA", and two follow the dash. The title of output 2 is pinned by its start and its
// end, so a change in the wording between them would pass here.
TEST_F(FenetreGBFTest, TitlesOfBothOutputsWithTheFrenchTexts) {
  auto un = Cree(1);
  auto deux = Cree(2);
  const QString T = QStringLiteral("Pelmorax - Version 1.2.3.4");
  EXPECT_EQ(un->titreGBF1, QStringLiteral("  ") + T + QStringLiteral("    SA 1 -  Générateur basse fréquence (GBF 1)"));
  // The title is held both as a string and as the panel's text, and the two must agree.
  EXPECT_EQ(un->PanelTitreGBF->text(), un->titreGBF1);
  EXPECT_TRUE(deux->titreGBF2_.endsWith(QStringLiteral("SA 2  -  GBF 2")));
  EXPECT_TRUE(deux->titreGBF2_.startsWith(QStringLiteral("  ") + T + QStringLiteral("    SA")));
}

TEST_F(FenetreGBFTest, RangeHintsShowTheLimitsOnTwoLines) {
  auto f = Cree(1);
  // The hint is one string with a CR LF inside, so splitting on exactly that pair also proves
  // which line break is used. The size is asserted before the parts are read because indexing a
  // shorter list would be out of range.
  const QStringList lignes = f->SBMultFreq[5]->toolTip().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lignes.size(), 2);
  EXPECT_EQ(lignes[0], QStringLiteral("Appuyez pour utiliser la gamme de"));
  EXPECT_EQ(lignes[1], QStringLiteral("fréquences de 10 kHz  à 210 kHz"));
  EXPECT_EQ(f->SBMultFreq[5]->Hint, f->SBMultFreq[5]->toolTip());
  // The burst ranges are numbered apart from the periodic ones: burst range 3 names the same
  // limits as periodic range 5, 10 kHz to 210 kHz.
  EXPECT_EQ(f->SBMultFreqSalve[3]->toolTip(), f->SBMultFreq[5]->toolTip());
  EXPECT_TRUE(f->TBDureeImpulsions->toolTip().isEmpty());
  // The comma is spelt out, so this line holds while SeparateurDecimal is a comma. The next test
  // changes that shared value.
  EXPECT_EQ(f->SBMultCC[2]->toolTip(), FormateTexte(TextesUI[205], {QStringLiteral("\r\n"), QStringLiteral("0,1 V")}));
  // A catalogue text can itself be the argument of another: text 195 is inserted into template
  // 199.
  EXPECT_EQ(f->SBSignalCreneaux->toolTip(), FormateTexte(TextesUI[199], {TextesUI[195]}));
}

// The amplitude, offset and level ranges name their full scale with the program's decimal
// separator: "0.1 V" where the locale writes a point (in English), "0,1 V" with a comma.
TEST_F(FenetreGBFTest, RangeCaptionsAndHintsWriteTheProgramsDecimalSeparator) {
  const QChar avant = SeparateurDecimal;
  for (const QChar separateur : {QLatin1Char('.'), QLatin1Char(',')}) {
    SCOPED_TRACE(QString(separateur).toStdString());
    // The separator is set before the window is created because the captions and hints checked
    // below are read without any later refresh. That is also why both passes build a new window.
    SeparateurDecimal = separateur;
    auto f = Cree(1);
    const QString dixieme = QStringLiteral("0") + separateur + QStringLiteral("1 V");
    for (const auto* boutons : {&f->SBMultAmpl, &f->SBMultCC, &f->SBMultAmplSalve, &f->SBMultAmplPor,
                                &f->SBMultUContinue, &f->SBMultNiveauImpulsions}) {
      ASSERT_EQ(boutons->size(), 3u);
      // "10 V" and "1 V" have no decimals, so they stay the same in both passes; the third range
      // is the one that follows the separator.
      EXPECT_EQ((*boutons)[0]->Caption, QStringLiteral("10 V"));
      EXPECT_EQ((*boutons)[1]->Caption, QStringLiteral("1 V"));
      EXPECT_EQ((*boutons)[2]->Caption, dixieme) << (*boutons)[2]->objectName().toStdString();
    }
    EXPECT_EQ(f->SBMultCC[2]->toolTip(), FormateTexte(TextesUI[205], {QStringLiteral("\r\n"), dixieme}));
    EXPECT_EQ(f->SBMultAmpl[2]->toolTip(), FormateTexte(TextesUI[203], {QStringLiteral("\r\n"), dixieme}));
  }
  SeparateurDecimal = avant;
}

// Every caption, title and hint of the window, with the catalogue position it comes from.
struct TexteControle {
  // The label printed when the row fails.
  const char* quoi;
  std::function<QString(TFicheGBF_QL7&)> lit;
  // Reads the catalogue at the moment of the call; a stored string would keep the French text
  // after the English file is loaded.
  std::function<QString()> attendu;
};

std::vector<TexteControle> Textes() {
  // Captures the position, not the text, so the lookup is delayed until the row is evaluated.
  const auto cat = [](int n) { return [n] { return TextesUI[n]; }; };
  // The same delayed lookup for hints whose template takes the line break as its single argument.
  const auto saut = [](int n) { return [n] { return FormateTexte(TextesUI[n], {QStringLiteral("\r\n")}); }; };
  // The rows suit the window of output 1: the title is built with 1, and the SBModSurGBFBis
  // caption names output 2. The on/off caption is text 212 followed by five blanks, which belong
  // to the expected value.
  return {
      {"LMode_GENERAL", [](TFicheGBF_QL7& f) { return f.LMode_GENERAL->text(); }, cat(234)},
      {"LSignal", [](TFicheGBF_QL7& f) { return f.LSignal->text(); }, cat(235)},
      {"LTitreUper", [](TFicheGBF_QL7& f) { return f.LTitreUper->text(); }, cat(236)},
      {"TSAmpl", [](TFicheGBF_QL7& f) { return f.PCUper->tabText(0); }, cat(237)},
      {"TSCC", [](TFicheGBF_QL7& f) { return f.PCUper->tabText(1); }, cat(238)},
      {"TSFormes", [](TFicheGBF_QL7& f) { return f.PCUper->tabText(2); }, cat(239)},
      {"LFreqPor", [](TFicheGBF_QL7& f) { return f.LFreqPor->text(); }, cat(240)},
      {"LGammeNiveauImpulsions", [](TFicheGBF_QL7& f) { return f.LGammeNiveauImpulsions->text(); }, cat(241)},
      {"LAmplSalve", [](TFicheGBF_QL7& f) { return f.LAmplSalve->text(); }, cat(242)},
      {"GBCompCont", [](TFicheGBF_QL7& f) { return f.GBCompCont->title(); }, cat(243)},
      {"GBrappCycl", [](TFicheGBF_QL7& f) { return f.GBrappCycl->title(); }, cat(244)},
      {"LNbHarmo", [](TFicheGBF_QL7& f) { return f.LNbHarmo->text(); }, cat(246)},
      {"LTitreUContinue", [](TFicheGBF_QL7& f) { return f.LTitreUContinue->text(); }, cat(249)},
      {"LDureeImp", [](TFicheGBF_QL7& f) { return f.LDureeImp->text(); }, cat(777)},
      {"LTitreSalves", [](TFicheGBF_QL7& f) { return f.LTitreSalves->text(); }, cat(253)},
      {"LPeriodeSalves", [](TFicheGBF_QL7& f) { return f.LPeriodeSalves->text(); }, cat(254)},
      {"LTitrePorteuseMA", [](TFicheGBF_QL7& f) { return f.LTitrePorteuseMA->text(); }, cat(255)},
      {"SBtMarcheArret", [](TFicheGBF_QL7& f) { return f.SBtMarcheArret->Caption; },
       [] { return TextesUI[212] + QStringLiteral("     "); }},
      {"SBSignalSinus", [](TFicheGBF_QL7& f) { return f.SBSignalSinus->Caption; }, cat(184)},
      {"SBModAmp", [](TFicheGBF_QL7& f) { return f.SBModAmp->Caption; }, cat(216)},
      {"SBModSurGBFBis", [](TFicheGBF_QL7& f) { return f.SBModSurGBFBis->Caption; },
       [] { return FormateTexte(TextesUI[211], {2}); }},
      {"TBFreqGros", [](TFicheGBF_QL7& f) { return f.TBFreqGros->toolTip(); }, cat(201)},
      {"TBAmplPor", [](TFicheGBF_QL7& f) { return f.TBAmplPor->toolTip(); }, cat(204)},
      {"TBPhase", [](TFicheGBF_QL7& f) { return f.TBPhase->toolTip(); }, saut(228)},
      {"UDNbHarmoniques", [](TFicheGBF_QL7& f) { return f.UDNbHarmoniques->toolTip(); }, saut(230)},
      {"EditNbHarmo", [](TFicheGBF_QL7& f) { return f.EditNbHarmo->toolTip(); }, saut(230)},
      {"TBExcMFX", [](TFicheGBF_QL7& f) { return f.TBExcMFX->toolTip(); }, saut(232)},
      {"LabelMaxPerSalve", [](TFicheGBF_QL7& f) { return f.LabelMaxPerSalve->toolTip(); }, saut(209)},
      {"SBReglagePrecedentGBF", [](TFicheGBF_QL7& f) { return f.SBReglagePrecedentGBF->toolTip(); }, saut(81)},
      {"SBRC50", [](TFicheGBF_QL7& f) { return f.SBRC50->toolTip(); }, saut(227)},
      {"titre", [](TFicheGBF_QL7& f) { return f.PanelTitreGBF->text(); },
       [] { return QStringLiteral("  Pelmorax - Version 1.2.3.4    ") + FormateTexte(TextesUI[197], {1}); }},
  };
}

TEST_F(FenetreGBFTest, EveryTextComesFromTheCatalogueAndTheEnglishFileChangesThem) {
  auto f = Cree(1);
  // Holds the French readings in table order. The second loop walks them with its own index, so
  // Textes() must return its rows in the same order at every call.
  std::vector<QString> francais;
  for (const TexteControle& t : Textes()) {
    EXPECT_EQ(t.lit(*f), t.attendu()) << t.quoi;
    francais.push_back(t.lit(*f));
  }
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")),
            LangueChargee);
  // Loading replaces the catalogue, while the window was filled from the old one; this call makes
  // the open window take the new texts.
  f->MAJTextes();
  std::size_t i = 0;
  int changes = 0;
  for (const TexteControle& t : Textes()) {
    EXPECT_EQ(t.lit(*f), t.attendu()) << t.quoi;
    // The equality above would also hold if the load had left the catalogue French. Counting the
    // differences shows that the language really changed.
    if (t.lit(*f) != francais[i]) ++changes;
    ++i;
  }
  // The few captions spelt alike in both languages ("SIGNAL", "AMPLITUDE", "VARIATION") stay.
  EXPECT_GE(changes, static_cast<int>(Textes().size()) - 3);
  // Template 200 takes three arguments: the line break, then the lower and upper limits, which the
  // window keeps as strings.
  EXPECT_EQ(f->SBMultFreq[5]->toolTip(), FormateTexte(TextesUI[200], {QStringLiteral("\r\n"),
                                                                      f->sMultFreqMin[5], f->sMultFreqMax[5]}));
  // Puts the built-in French back, since the catalogue is shared and other tests compare French
  // literals.
  InitialiseTextesUI();
}

// Sends a full right click at a point just inside the widget. sendEvent delivers at once, so the
// handlers have finished on return and the caller can check their effect directly. The release
// carries NoButton because the button is no longer held by then.
void ClicDroit(QWidget* w) {
  const QPointF p(2, 2);
  QMouseEvent appui(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &appui);
  QMouseEvent relache(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &relache);
}

TEST_F(FenetreGBFTest, ARightClickOpensTheControlsHelpTopic) {
  // Filled by the callback through a reference, so it is declared before the window and outlives
  // it.
  std::vector<int> sujets;
  TLienFenetreGBF l = LienDeTest(store.get());
  // The path is just compared in the callback; no such file needs to exist.
  l.FichierAideCHM = QStringLiteral("/opt/aide.chm");
  l.ouvreAide = [&sujets](const QString& fichier, int s) {
    EXPECT_EQ(fichier, QStringLiteral("/opt/aide.chm"));
    sujets.push_back(s);
  };
  auto f = Cree(1, l);
  f->show();
  // A button's topic is its tag divided by 10000: 5089999 gives 508 for SBtMarcheArret, and
  // 5240301 gives 524 for SBMultAmpl[1], so the buttons of a range family share a topic. Entry
  // fields can share one too, such as 526 for frequency and amplitude.
  const std::vector<std::pair<QWidget*, int>> table = {
      {f->SBtMarcheArret, 508},   {f->SBUPer, 501},          {f->SBSalves, 502},
      {f->SBModAmp, 503},         {f->SBModFreq, 504},       {f->SBUContinue, 505},
      {f->SBImpulsions, 506},     {f->SBSignalSinus, 511},   {f->SBSignalCreneaux, 512},
      {f->SBSignalDents, 513},    {f->SBSIGNALCompose, 514}, {f->SBMultFreq[0], 521},
      {f->SBMultAmpl[1], 524},    {f->SBMultCC[2], 533},     {f->SBCCZero, 534},
      {f->SBRC50, 536},           {f->SBphases[4], 538},     {f->SBMultFreqSalve[0], 551},
      {f->SBMultAmplSalve[0], 552}, {f->SBMultFreqPor[5], 571}, {f->SBMultAmplPor[0], 572},
      {f->SBModSurGBFBis, 573},   {f->SBMultUContinue[1], 581}, {f->SBMultFreqImpulsions[2], 681},
      {f->SBMultNiveauImpulsions[0], 682}, {f->SBReglagePrecedentGBF, 701},
      {f->SBReglageSuivantGBF, 702}, {f->EditFreq, 526},     {f->EditAmpl, 526},
      {f->EditCC, 531},           {f->EditRappCycl, 531},    {f->EditPhase, 531},
      {f->EditNbHarmo, 541},      {f->UDNbHarmoniques, 541}, {f->EditPerSalveX, 550},
      {f->EditFreqSalve, 550},    {f->EditAmplSalve, 550}};
  // The controls that the output's mode enables later, enabled here.
  f->PanelPeriodiqueX->setEnabled(true);
  for (const auto& [w, sujet] : table) {
    // A disabled widget does not handle mouse events, so the click would open nothing.
    w->setEnabled(true);
    sujets.clear();
    ClicDroit(w);
    // Comparing the whole list also proves that press and release together open the topic once,
    // not twice.
    EXPECT_EQ(sujets, std::vector<int>{sujet}) << w->objectName().toStdString();
  }
  // Controls without a topic, group boxes and labels open nothing.
  for (QWidget* w : std::initializer_list<QWidget*>{f->EditFreqPor, f->EditAmplPor, f->EditFreqImpulsions,
                                                    f->EditNiveauImpulsions, f->EditExcMFX, f->GBCompCont,
                                                    f->LabelMinPerSalveX}) {
    sujets.clear();
    ClicDroit(w);
    EXPECT_TRUE(sujets.empty()) << w->objectName().toStdString();
  }
  // The track bars carry their topic as help context.
  EXPECT_EQ(f->TBFreqGros->HelpContext, 522);
  EXPECT_EQ(f->TBDureeImpulsions->HelpContext, 686);
  EXPECT_EQ(f->TBNiveauImpulsionsX->HelpContext, 685);
  // Without a help file, nothing opens.
  f->lien.FichierAideCHM.clear();
  sujets.clear();
  ClicDroit(f->SBtMarcheArret);
  ClicDroit(f->EditFreq);
  EXPECT_TRUE(sujets.empty());
}

}  // namespace
