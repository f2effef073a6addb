// The generator window's texts, all from the catalogue: titles, captions and hints; and the
// help topics that a right click on a control opens.
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "generator/generator_ranges.h"
#include "generator/generator_window.h"

namespace {

// Passed as an argument to the catalogue templates, which place the line break themselves.
const QString kSaut = QStringLiteral("\r\n");

QString Texte(int n) { return TextesUI[n]; }
QString AvecSaut(int n) { return FormateTexte(TextesUI[n], {kSaut}); }

// Speed buttons hold the text twice, as the Qt tooltip and in their own Hint, so hints should be
// set through here to keep the two equal. A null widget is skipped.
void Bulle(QWidget* w, const QString& texte) {
  if (w == nullptr) return;
  w->setToolTip(texte);
  if (auto* b = qobject_cast<TSpeedButtonWidget*>(w)) b->Hint = texte;
}

}  // namespace

// Writes every text in place, so a further call simply replaces the earlier ones. The labels,
// edits and tabs must already exist, since they are used without a test; only the redrawing at the
// end checks that there is something to redraw.
void TFicheGBF_QL7::MAJTextes() {
  // 1. Titles.
  const QString n = QString::number(numGBF);
  titreGBF1 = QStringLiteral("  ") + lien.titreProgramme + QStringLiteral("    ") +
              FormateTexte(TextesUI[197], {n});
  // Both titles are built from the same output number, but only the first is shown here; the
  // second is just kept ready.
  titreGBF2_ = QStringLiteral("  ") + lien.titreProgramme + QStringLiteral("    ") +
               FormateTexte(TextesUI[198], {n});
  PanelTitreGBF->setText(titreGBF1);

  // 2. Captions.
  LMode_GENERAL->setText(Texte(234));
  LSignal->setText(Texte(235));
  LTitreUper->setText(Texte(236));
  PCUper->setTabText(PCUper->indexOf(TSAmpl), Texte(237));
  PCUper->setTabText(PCUper->indexOf(TSCC), Texte(238));
  PCUper->setTabText(PCUper->indexOf(TSFormes), Texte(239));
  for (TLabelPm* l : {LFrequence, LFreqImp, LFreqSalve, LFreqPor}) l->setText(Texte(240));
  for (TLabelPm* l : {LGamme, LGammeCC, LGammeUContinue, LGammeFreqImpulsions,
                      LGammeNiveauImpulsions, LGammeFreqSalve, LGammeAmplSalve, LGammePorMA,
                      LGammeAmplPor})
    l->setText(Texte(241));
  LGammeA->setText(Texte(241));
  for (TLabelPm* l : {LAmplitude, LAmplSalve, LAmplPor}) l->setText(Texte(242));
  GBCompCont->setTitle(Texte(243));
  GBrappCycl->setTitle(Texte(244));
  GBPhase->setTitle(Texte(245));
  LNbHarmo->setText(Texte(246));
  LabelAR->setText(Texte(247));
  LPhases->setText(FormateTexte(TextesUI[248], {QStringLiteral("\n")}));
  LTitreUContinue->setText(Texte(249));
  LValUcont->setText(Texte(250));
  LTitreImpulsions->setText(Texte(251));
  LNiveauImp->setText(Texte(252));
  // This caption depends on a flag as well as on the catalogue, so it has its own routine.
  MAJLegendeDureeImpulsions();
  LTitreSalves->setText(Texte(253));
  LPeriodeSalves->setText(Texte(254));
  // The caption of another language may have a longer word: its row is placed around it again.
  PlaceLignePeriodeSalves();
  LTitrePorteuseMA->setText(Texte(255));
  LVariationFreq->setText(Texte(256));
  LMaxCC->setText(QStringLiteral("+"));
  LMinCC->setText(QStringLiteral("-"));
  LRC100->setText(QStringLiteral("100"));
  LRC0->setText(QStringLiteral("0"));
  LUnitePhase->setText(QStringLiteral("rad"));

  // 3. Hints.
  const std::array<std::pair<TSpeedButtonWidget*, int>, 4> formes = {
      std::pair{SBSignalSinus, 193}, {SBSignalDents, 194}, {SBSignalCreneaux, 195},
      {SBSIGNALCompose, 196}};
  // One sentence, text 199, serves the four shape buttons and takes the shape's name as its
  // argument: the SBSignalSinus button gets text 199 filled with text 193.
  for (const auto& [b, n2] : formes) Bulle(b, FormateTexte(TextesUI[199], {TextesUI[n2]}));
  const auto gammes = [](const std::vector<TSpeedButtonWidget*>& boutons,
                         const std::vector<QString>& min, const std::vector<QString>& max) {
    // Stops at the shortest of the three lists, so a button without both bounds keeps the hint it
    // had.
    for (std::size_t i = 0; i < boutons.size() && i < min.size() && i < max.size(); ++i)
      Bulle(boutons[i], FormateTexte(TextesUI[200], {kSaut, min[i], max[i]}));
  };
  gammes(SBMultFreq, sMultFreqMin, sMultFreqMax);
  gammes(SBMultFreqPor, sMultFreqMin, sMultFreqMax);
  gammes(SBMultFreqImpulsions, sMultFreqMin, sMultFreqMax);
  // Bursts have their own bounds; the three other frequency rows share one pair of lists.
  gammes(SBMultFreqSalve, sMultFreqSalvesMin, sMultFreqSalvesMax);
  // Each voltage range j has a button at the same index in six rows, so every one of those rows
  // needs at least three buttons. SBMultCC is handled apart because its sentence is text 205
  // instead of 203.
  for (std::size_t j = 0; j < 3; ++j) {
    const QString niveau = TexteGamme(static_cast<int>(j));
    for (const auto* t3 : {&SBMultAmpl, &SBMultAmplSalve, &SBMultAmplPor, &SBMultUContinue,
                           &SBMultNiveauImpulsions})
      Bulle((*t3)[j], FormateTexte(TextesUI[203], {kSaut, niveau}));
    Bulle(SBMultCC[j], FormateTexte(TextesUI[205], {kSaut, niveau}));
  }
  for (TTrackBarWidget* tb : {TBFreqGros, TBFreqSalveGros, TBFreqPorGros, TBFreqImpulsionsGros})
    Bulle(tb, Texte(201));
  for (TTrackBarWidget* tb : {TBFreqFin, TBFreqSalveFin, TBFreqPorFin, TBFreqImpulsionsFin})
    Bulle(tb, Texte(202));
  for (TTrackBarWidget* tb : {TBAmplX, TBAmplSalve, TBAmplPor}) Bulle(tb, Texte(204));
  Bulle(TBCCX, Texte(223));
  Bulle(SBCCZero, Texte(224));
  Bulle(TBRappCycl, Texte(225));
  Bulle(SBRC50, AvecSaut(227));
  Bulle(TBPhase, AvecSaut(228));
  for (TSpeedButtonWidget* b : SBphases) Bulle(b, Texte(229));
  Bulle(UDNbHarmoniques, AvecSaut(230));
  Bulle(EditNbHarmo, AvecSaut(230));
  Bulle(TBPerSalveGrosX, AvecSaut(206));
  Bulle(TBPerSalveFin, AvecSaut(207));
  Bulle(LabelMinPerSalveX, AvecSaut(208));
  Bulle(LabelMaxPerSalve, AvecSaut(209));
  Bulle(SBModSurGBFBis, AvecSaut(210));
  Bulle(TBExcMFX, AvecSaut(232));
  Bulle(TBUContinue, AvecSaut(231));
  Bulle(TBNiveauImpulsionsX, AvecSaut(233));
  Bulle(SBReglagePrecedentGBF, AvecSaut(81));
  Bulle(SBReglageSuivantGBF, AvecSaut(80));
  // The button captions drawn into the faces come from the catalogue as well.
  if (SBtMarcheArret->Width > 0) dessineTousSB(false);
  // So does the burst length written on the sketch, a kept picture: drawn again once it exists.
  if (IReglageSalve != nullptr && !IReglageSalve->Picture.isNull()) RedessineReglageSalve();
}

// ---- Help --------------------------------------------------------------------------------------

void TFicheGBF_QL7::PrepareAide() {
  // The array size must equal the number of rows: a spare slot would hold a null widget, which the
  // loop dereferences.
  const std::array<std::pair<QWidget*, int>, 33> contextes = {
      std::pair<QWidget*, int>{TBFreqGros, 522}, {TBFreqFin, 523}, {TBAmplX, 525},
      {TBCCX, 532}, {TBRappCycl, 535}, {TBPhase, 537}, {TBPerSalveGrosX, 553},
      {TBPerSalveFin, 554}, {TBFreqSalveGros, 555}, {TBFreqSalveFin, 556}, {TBAmplSalve, 557},
      {TBFreqPorGros, 574}, {TBFreqPorFin, 575}, {TBAmplPor, 576}, {TBExcMFX, 577},
      {TBUContinue, 582}, {TBFreqImpulsionsGros, 683}, {TBFreqImpulsionsFin, 684},
      {TBDureeImpulsions, 686}, {TBNiveauImpulsionsX, 685}, {TSAmpl, 526}, {GBCompCont, 531},
      {GBrappCycl, 531}, {PanelHarmo, 501}, {EditFreq, 526}, {EditAmpl, 526}, {EditCC, 531},
      {EditRappCycl, 531}, {EditPhase, 531}, {EditNbHarmo, 541}, {UDNbHarmoniques, 541},
      {EditPerSalveX, 550}, {EditFreqSalve, 550}};
  for (const auto& [w, sujet] : contextes) {
    // The topic is stored as a dynamic property on every widget, and also in the HelpContext
    // member of track bars and edits. SujetAide reads edits from the member and plain widgets from
    // the property, so both have to be set.
    w->setProperty("HelpContext", sujet);
    if (auto* tb = qobject_cast<TTrackBarWidget*>(w)) tb->HelpContext = sujet;
    if (auto* e = qobject_cast<TEditPm*>(w)) e->HelpContext = sujet;
  }
  // This edit is not in the table, so both places are filled by hand.
  EditAmplSalve->HelpContext = 550;
  EditAmplSalve->setProperty("HelpContext", 550);
  // Topic 0 opens nothing, because Aide asks for a positive number.
  for (TEditPm* e : {EditFreqPor, EditAmplPor, EditFreqImpulsions, EditNiveauImpulsions, EditExcMFX})
    e->HelpContext = 0;
  // The up-down control and the tab sheet tell their topic on a right click too.
  UDNbHarmoniques->installEventFilter(this);
}

// Finds the topic by the kind of control and gives 0 when there is none: a null control fails both
// casts and ends at the last line, and a property that was never set converts to 0.
int TFicheGBF_QL7::SujetAide(QObject* controle) const {
  // A button's Tag carries the topic above its last four digits: a Tag of 5260003 gives 526, and
  // one below 10000 gives 0.
  if (auto* b = qobject_cast<TSpeedButtonWidget*>(controle)) return b->Tag / 10000;
  if (auto* e = qobject_cast<TEditPm*>(controle)) return e->HelpContext;
  if (controle == UDNbHarmoniques || controle == TSAmpl || controle == TSCC || controle == TSFormes)
    return controle->property("HelpContext").toInt();
  // The harmonic columns built at run time carry their topic.
  return controle != nullptr ? controle->property("HelpContext").toInt() : 0;
}

// Button 2 is the right button; any other click is ignored, as is every click while no help file
// is set. The opener is a callback of the host and is tested before the call because it may be
// empty.
void TFicheGBF_QL7::Aide(QObject* sender, int bouton) {
  if (lien.FichierAideCHM.isEmpty() || bouton != 2) return;
  const int sujet = SujetAide(sender);
  if (sujet > 0 && lien.ouvreAide) lien.ouvreAide(lien.FichierAideCHM, sujet);
}

// Can be called on its own when only the flag has changed; until the label exists it does nothing.
void TFicheGBF_QL7::MAJLegendeDureeImpulsions() {
  if (LDureeImp == nullptr) return;
  LDureeImp->setText(Texte(777) + (dureeImpulsionsAuMaximum ? QStringLiteral(" (max.)") : QString()));
  // The suffix changes the text's width, so the label is fitted again to avoid cutting it off.
  LDureeImp->adjustSize();
}
