// The controls of the generator window: their creation with their parents, their names (each
// named after its field, for the program's inventory), the buttons' tags and groups, and the
// track bars with their thumbs.
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

#include "generator/generator_window.h"
#include "devices/unit/acquisition_unit.h"
#include "foundation/button_faces.h"

namespace {

// Every control goes through here or a plain new. T needs a constructor that takes a QWidget
// parent; Qt then deletes the child together with that parent, so the window's fields are plain
// pointers and nothing here frees them. The parent pointer is read at the call, so a panel has to
// be created before its children.
template <class T>
T* Cree(QWidget* parent) {
  return new T(parent);
}

// A null object is skipped, so a field that holds no control simply goes unnamed. The pointer must
// still be null or valid, since it is dereferenced otherwise.
void Nomme(QObject* o, const QString& nom) {
  if (o != nullptr) o->setObjectName(nom);
}

// Names each element after its array and its index, so the third entry of SBMultCC becomes
// "SBMultCC[2]". It needs only size() and an index operator from the container.
template <class Tableau>
void NommeTableau(const Tableau& tableau, const QString& nom) {
  for (std::size_t i = 0; i < tableau.size(); ++i)
    Nomme(tableau[i], nom + QStringLiteral("[%1]").arg(i));
}

}  // namespace

// Has to run before the other methods of this file, which all use the pointers set here. Each
// block creates a panel first and then the controls that sit on it, so moving a line above the
// creation of its parent would pass an unset pointer. The frequency range buttons are not made
// here but in PrepareBoutons, because their number varies.
void TFicheGBF_QL7::CreeComposants() {
  PanelTitreGBF = Cree<TLabelPm>(this);
  PanelTitreGBF->setAutoFillBackground(true);
  PanelTitreGBF->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  PanelModeEmission = Cree<TPanelPm>(this);
  PanelMA = Cree<TPanelPm>(PanelModeEmission);
  LMode_GENERAL = Cree<TLabelPm>(PanelMA);
  LMode_GENERAL->setAutoFillBackground(true);
  SBtMarcheArret = Cree<TSpeedButtonWidget>(PanelMA);
  SBReglagePrecedentGBF = Cree<TSpeedButtonWidget>(PanelMA);
  SBReglageSuivantGBF = Cree<TSpeedButtonWidget>(PanelMA);
  PSCFonctionGBF = new QScrollArea(PanelModeEmission);
  PSCFonctionGBF->setFrameShape(QFrame::NoFrame);
  PSCFonctionGBF->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Created without a parent because setWidget, just below, reparents the panel to the scroll
  // area, which then owns it.
  PanelBoutonsFc = new TPanelPm;
  PSCFonctionGBF->setWidget(PanelBoutonsFc);
  // The scroll area leaves the panel at its own size, so the panel has to be sized elsewhere for
  // the buttons to show. With the horizontal bar switched off, only vertical scrolling is offered.
  PSCFonctionGBF->setWidgetResizable(false);
  // The list holds the addresses of the fields, not their values, so that each new button is
  // stored in the field itself.
  for (TSpeedButtonWidget** b : {&SBUContinue, &SBUPer, &SBSalves, &SBModAmp, &SBModFreq, &SBImpulsions})
    *b = Cree<TSpeedButtonWidget>(PanelBoutonsFc);

  // DC
  PanelUContinue = Cree<TPanelPm>(this);
  LTitreUContinue = Cree<TLabelPm>(PanelUContinue);
  LValUcont = Cree<TLabelPm>(PanelUContinue);
  EditUContinue = Cree<TEditPm>(PanelUContinue);
  LGammeUContinue = Cree<TLabelPm>(PanelUContinue);
  // The reference is essential: with a copy, the new button would be lost to the array and its
  // entry left unset. The other loops over SBMult arrays and SBphases rely on the same thing.
  for (auto& b : SBMultUContinue) b = Cree<TSpeedButtonWidget>(PanelUContinue);
  TBUContinue = Cree<TTrackBarWidget>(PanelUContinue);

  // Periodic
  PanelPeriodiqueX = Cree<TPanelPm>(this);
  LTitreUper = Cree<TLabelPm>(PanelPeriodiqueX);
  LSignal = Cree<TLabelPm>(PanelPeriodiqueX);
  SBSignalSinus = Cree<TSpeedButtonWidget>(PanelPeriodiqueX);
  SBSignalDents = Cree<TSpeedButtonWidget>(PanelPeriodiqueX);
  SBSignalCreneaux = Cree<TSpeedButtonWidget>(PanelPeriodiqueX);
  SBSIGNALCompose = Cree<TSpeedButtonWidget>(PanelPeriodiqueX);
  SBModSurGBFBis = Cree<TSpeedButtonWidget>(PanelPeriodiqueX);
  // Besides its parent widget, the page control receives a reference to this window, so the window
  // has to outlive it. As a descendant of the window it does.
  PCUper = new TPageControlGBF(*this, PanelPeriodiqueX);
  // The three pages start without a parent; addTab hands them over to the tab widget. The order of
  // the addTab calls fixes the page indexes: 0 for TSAmpl, 1 for TSCC, 2 for TSFormes. The tab
  // texts are left empty here.
  TSAmpl = new QWidget;
  TSCC = new QWidget;
  TSFormes = new QWidget;
  PCUper->addTab(TSAmpl, QString());
  PCUper->addTab(TSCC, QString());
  PCUper->addTab(TSFormes, QString());
  PanelFrequenceAmplitude = Cree<TPanelPm>(TSAmpl);
  LFrequence = Cree<TLabelPm>(PanelFrequenceAmplitude);
  EditFreq = Cree<TEditPm>(PanelFrequenceAmplitude);
  LGamme = Cree<TLabelPm>(PanelFrequenceAmplitude);
  TBFreqGros = Cree<TTrackBarWidget>(PanelFrequenceAmplitude);
  TBFreqFin = Cree<TTrackBarWidget>(PanelFrequenceAmplitude);
  LAmplitude = Cree<TLabelPm>(PanelFrequenceAmplitude);
  EditAmpl = Cree<TEditPm>(PanelFrequenceAmplitude);
  LGammeA = Cree<TLabelPm>(PanelFrequenceAmplitude);
  for (auto& b : SBMultAmpl) b = Cree<TSpeedButtonWidget>(PanelFrequenceAmplitude);
  TBAmplX = Cree<TTrackBarWidget>(PanelFrequenceAmplitude);
  GBCompCont = Cree<TGroupBoxPm>(TSCC);
  EditCC = Cree<TEditPm>(GBCompCont);
  LGammeCC = Cree<TLabelPm>(GBCompCont);
  for (auto& b : SBMultCC) b = Cree<TSpeedButtonWidget>(GBCompCont);
  TBCCX = Cree<TTrackBarWidget>(GBCompCont);
  LMaxCC = Cree<TLabelPm>(GBCompCont);
  LMinCC = Cree<TLabelPm>(GBCompCont);
  SBCCZero = Cree<TSpeedButtonWidget>(GBCompCont);
  GBrappCycl = Cree<TGroupBoxPm>(TSCC);
  TBRappCycl = Cree<TTrackBarWidget>(GBrappCycl);
  SBRC50 = Cree<TSpeedButtonWidget>(GBrappCycl);
  EditRappCycl = Cree<TEditPm>(GBrappCycl);
  LRC100 = Cree<TLabelPm>(GBrappCycl);
  LRC0 = Cree<TLabelPm>(GBrappCycl);
  GBPhase = Cree<TGroupBoxPm>(TSCC);
  EditPhase = Cree<TEditPm>(GBPhase);
  TBPhase = Cree<TTrackBarWidget>(GBPhase);
  LUnitePhase = Cree<TLabelPm>(GBPhase);
  for (auto& b : SBphases) b = Cree<TSpeedButtonWidget>(GBPhase);
  PanelParamHarmoniques = Cree<TPanelPm>(TSFormes);
  LNbHarmo = Cree<TLabelPm>(PanelParamHarmoniques);
  EditNbHarmo = Cree<TEditPm>(PanelParamHarmoniques);
  UDNbHarmoniques = new QSpinBox(PanelParamHarmoniques);
  UDNbHarmoniques->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  SBoxHarmo = new QScrollArea(TSFormes);
  SBoxHarmo->setFrameShape(QFrame::NoFrame);
  // Same handover as for PanelBoutonsFc: setWidget gives the panel to the scroll area. The labels
  // made afterwards are children of the panel and so scroll with it.
  PanelHarmo = new TPanelPm;
  SBoxHarmo->setWidget(PanelHarmo);
  LabelAR = Cree<TLabelPm>(PanelHarmo);
  LPhases = Cree<TLabelPm>(PanelHarmo);

  // Bursts
  PanelSalves = Cree<TPanelPm>(this);
  LTitreSalves = Cree<TLabelPm>(PanelSalves);
  // A panel inside the panel: moving, hiding or disabling it acts on the image, labels, edit and
  // two track bars created on it, and leaves the frequency and amplitude controls of PanelSalves
  // alone.
  PanelSalvesProp = Cree<TPanelPm>(PanelSalves);
  // Created first on its panel, so it lies at the bottom of the stacking order: where they
  // overlap, the labels, edit and track bars created after it are drawn over it.
  IReglageSalve = Cree<TImagePm>(PanelSalvesProp);
  LPeriodeSalves = Cree<TLabelPm>(PanelSalvesProp);
  LPeriodeSalves->setWordWrap(true);
  EditPerSalveX = Cree<TEditPm>(PanelSalvesProp);
  LabelMinPerSalveX = Cree<TLabelPm>(PanelSalvesProp);
  LabelMaxPerSalve = Cree<TLabelPm>(PanelSalvesProp);
  TBPerSalveGrosX = Cree<TTrackBarWidget>(PanelSalvesProp);
  TBPerSalveFin = Cree<TTrackBarWidget>(PanelSalvesProp);
  LFreqSalve = Cree<TLabelPm>(PanelSalves);
  EditFreqSalve = Cree<TEditPm>(PanelSalves);
  LGammeFreqSalve = Cree<TLabelPm>(PanelSalves);
  TBFreqSalveGros = Cree<TTrackBarWidget>(PanelSalves);
  TBFreqSalveFin = Cree<TTrackBarWidget>(PanelSalves);
  LAmplSalve = Cree<TLabelPm>(PanelSalves);
  EditAmplSalve = Cree<TEditPm>(PanelSalves);
  LGammeAmplSalve = Cree<TLabelPm>(PanelSalves);
  for (auto& b : SBMultAmplSalve) b = Cree<TSpeedButtonWidget>(PanelSalves);
  TBAmplSalve = Cree<TTrackBarWidget>(PanelSalves);

  // Carrier
  PanelPorteuseMA = Cree<TPanelPm>(this);
  LTitrePorteuseMA = Cree<TLabelPm>(PanelPorteuseMA);
  LFreqPor = Cree<TLabelPm>(PanelPorteuseMA);
  EditFreqPor = Cree<TEditPm>(PanelPorteuseMA);
  LGammePorMA = Cree<TLabelPm>(PanelPorteuseMA);
  TBFreqPorGros = Cree<TTrackBarWidget>(PanelPorteuseMA);
  TBFreqPorFin = Cree<TTrackBarWidget>(PanelPorteuseMA);
  LAmplPor = Cree<TLabelPm>(PanelPorteuseMA);
  EditAmplPor = Cree<TEditPm>(PanelPorteuseMA);
  LGammeAmplPor = Cree<TLabelPm>(PanelPorteuseMA);
  for (auto& b : SBMultAmplPor) b = Cree<TSpeedButtonWidget>(PanelPorteuseMA);
  TBAmplPor = Cree<TTrackBarWidget>(PanelPorteuseMA);
  // Nested in the carrier panel, so its label, edit and track bar can be shown or hidden as a
  // group without touching the carrier's own controls.
  PanelExcMF = Cree<TPanelPm>(PanelPorteuseMA);
  LVariationFreq = Cree<TLabelPm>(PanelExcMF);
  EditExcMFX = Cree<TEditPm>(PanelExcMF);
  TBExcMFX = Cree<TTrackBarWidget>(PanelExcMF);
  LHzParVolt = Cree<TLabelPm>(PanelExcMF);
  LHzParVolt->setText(QStringLiteral("Hz/V"));

  // Pulses
  PanelImpulsions = Cree<TPanelPm>(this);
  LTitreImpulsions = Cree<TLabelPm>(PanelImpulsions);
  LFreqImp = Cree<TLabelPm>(PanelImpulsions);
  EditFreqImpulsions = Cree<TEditPm>(PanelImpulsions);
  LGammeFreqImpulsions = Cree<TLabelPm>(PanelImpulsions);
  TBFreqImpulsionsGros = Cree<TTrackBarWidget>(PanelImpulsions);
  TBFreqImpulsionsFin = Cree<TTrackBarWidget>(PanelImpulsions);
  LDureeImp = Cree<TLabelPm>(PanelImpulsions);
  EditDureeImpulsions = Cree<TEditPm>(PanelImpulsions);
  TBDureeImpulsions = Cree<TTrackBarWidget>(PanelImpulsions);
  LNiveauImp = Cree<TLabelPm>(PanelImpulsions);
  EditNiveauImpulsions = Cree<TEditPm>(PanelImpulsions);
  LGammeNiveauImpulsions = Cree<TLabelPm>(PanelImpulsions);
  for (auto& b : SBMultNiveauImpulsions) b = Cree<TSpeedButtonWidget>(PanelImpulsions);
  TBNiveauImpulsionsX = Cree<TTrackBarWidget>(PanelImpulsions);

  // The track bars in their fixed order; three are horizontal.
  const std::array<TTrackBarWidget*, 20> barres = {
      TBFreqGros,      TBFreqFin,     TBAmplX,         TBCCX,           TBRappCycl,
      TBPhase,         TBUContinue,   TBPerSalveGrosX, TBPerSalveFin,   TBFreqSalveGros,
      TBFreqSalveFin,  TBAmplSalve,   TBFreqPorGros,   TBFreqPorFin,    TBAmplPor,
      TBExcMFX,        TBFreqImpulsionsGros, TBFreqImpulsionsFin, TBDureeImpulsions,
      TBNiveauImpulsionsX};
  // The position in barres becomes the index in trackBars, so inserting or swapping an entry
  // shifts the meaning of every index after it. For example, trackBars[0] is TBFreqGros, and the
  // horizontal bars land at 7, 8 and 15. trackBars needs room for all 20 entries.
  for (std::size_t i = 0; i < barres.size(); ++i) {
    trackBars[i].tb = barres[i];
    trackBars[i].horizontal = barres[i] == TBPerSalveGrosX || barres[i] == TBPerSalveFin ||
                              barres[i] == TBExcMFX;
    // Upright bars have their Min at the top, as the scope's: the highest value at the top.
    barres[i]->setOrientation(trackBars[i].horizontal ? Qt::Horizontal : Qt::Vertical);
  }

  // The background areas that drag the window.
  for (QWidget* w : ZonesDeGlissement()) w->installEventFilter(this);
}

// The vector is built from the fields at each call, so it is valid only once CreeComposants has
// filled them. A control added to this list gets the event filter without any other change.
std::vector<QWidget*> TFicheGBF_QL7::ZonesDeGlissement() const {
  return {PanelTitreGBF,   PanelModeEmission, LMode_GENERAL,    PanelPeriodiqueX,
          LTitreUper,      LSignal,           TSAmpl,           PanelUContinue,
          LTitreUContinue, LValUcont,         LGammeUContinue,  EditUContinue,
          PanelImpulsions, LTitreImpulsions,  LNiveauImp,       LGammeNiveauImpulsions,
          LDureeImp,       PanelPorteuseMA,   LTitrePorteuseMA, LFreqPor,
          LGammePorMA,     LAmplPor,          LGammeAmplPor,    PanelExcMF,
          LVariationFreq,  LHzParVolt};
}

// Runs after CreeComposants, since it names the objects the fields point to at that moment. The
// frequency range buttons are absent because PrepareBoutons names them as it creates them.
void TFicheGBF_QL7::NommeComposants() {
  // Generator 2 gets its own suffix, so that the two windows can be told apart by object name; any
  // other number gives the plain name.
  setObjectName(numGBF == 2 ? QStringLiteral("FicheGBF_QL7_2") : QStringLiteral("FicheGBF_QL7"));
// The # operator turns the argument into a string, so the field and its name come from a single
// spelling: NOMME(EditFreq) sets "EditFreq". Renaming a field therefore also renames the object,
// which matters to whatever looks it up by name.
#define NOMME(champ) Nomme(champ, QStringLiteral(#champ))
  NOMME(PanelTitreGBF); NOMME(PanelModeEmission); NOMME(LMode_GENERAL); NOMME(PanelMA);
  NOMME(SBtMarcheArret); NOMME(SBReglagePrecedentGBF); NOMME(SBReglageSuivantGBF);
  NOMME(PSCFonctionGBF); NOMME(PanelBoutonsFc); NOMME(SBUContinue); NOMME(SBUPer);
  NOMME(SBSalves); NOMME(SBModAmp); NOMME(SBModFreq); NOMME(SBImpulsions);
  NOMME(PanelUContinue); NOMME(LTitreUContinue); NOMME(LValUcont); NOMME(EditUContinue);
  NOMME(LGammeUContinue); NOMME(TBUContinue);
  NOMME(PanelPeriodiqueX); NOMME(LTitreUper); NOMME(LSignal); NOMME(SBSignalSinus);
  NOMME(SBSignalDents); NOMME(SBSignalCreneaux); NOMME(SBSIGNALCompose); NOMME(SBModSurGBFBis);
  NOMME(PCUper); NOMME(TSAmpl); NOMME(TSCC); NOMME(TSFormes); NOMME(PanelFrequenceAmplitude);
  NOMME(LFrequence); NOMME(EditFreq); NOMME(LGamme); NOMME(TBFreqGros); NOMME(TBFreqFin);
  NOMME(LAmplitude); NOMME(EditAmpl); NOMME(LGammeA); NOMME(TBAmplX); NOMME(GBCompCont);
  NOMME(EditCC); NOMME(LGammeCC); NOMME(TBCCX); NOMME(LMaxCC); NOMME(LMinCC); NOMME(SBCCZero);
  NOMME(GBrappCycl); NOMME(TBRappCycl); NOMME(SBRC50); NOMME(EditRappCycl); NOMME(LRC100);
  NOMME(LRC0); NOMME(GBPhase); NOMME(EditPhase); NOMME(TBPhase); NOMME(LUnitePhase);
  NOMME(PanelParamHarmoniques); NOMME(LNbHarmo); NOMME(EditNbHarmo); NOMME(UDNbHarmoniques);
  NOMME(SBoxHarmo); NOMME(PanelHarmo); NOMME(LabelAR); NOMME(LPhases);
  NOMME(PanelSalves); NOMME(LTitreSalves); NOMME(PanelSalvesProp); NOMME(IReglageSalve);
  NOMME(LPeriodeSalves); NOMME(EditPerSalveX); NOMME(LabelMinPerSalveX); NOMME(LabelMaxPerSalve);
  NOMME(TBPerSalveGrosX); NOMME(TBPerSalveFin); NOMME(LFreqSalve); NOMME(EditFreqSalve);
  NOMME(LGammeFreqSalve); NOMME(TBFreqSalveGros); NOMME(TBFreqSalveFin); NOMME(LAmplSalve);
  NOMME(EditAmplSalve); NOMME(LGammeAmplSalve); NOMME(TBAmplSalve);
  NOMME(PanelPorteuseMA); NOMME(LTitrePorteuseMA); NOMME(LFreqPor); NOMME(EditFreqPor);
  NOMME(LGammePorMA); NOMME(TBFreqPorGros); NOMME(TBFreqPorFin); NOMME(LAmplPor);
  NOMME(EditAmplPor); NOMME(LGammeAmplPor); NOMME(TBAmplPor); NOMME(PanelExcMF);
  NOMME(LVariationFreq); NOMME(EditExcMFX); NOMME(TBExcMFX); NOMME(LHzParVolt);
  NOMME(PanelImpulsions); NOMME(LTitreImpulsions); NOMME(LFreqImp); NOMME(EditFreqImpulsions);
  NOMME(LGammeFreqImpulsions); NOMME(TBFreqImpulsionsGros); NOMME(TBFreqImpulsionsFin);
  NOMME(LDureeImp); NOMME(EditDureeImpulsions); NOMME(TBDureeImpulsions); NOMME(LNiveauImp);
  NOMME(EditNiveauImpulsions); NOMME(LGammeNiveauImpulsions); NOMME(TBNiveauImpulsionsX);
#undef NOMME
  // Arrays need the helper because the macro can only spell the field, not add an index to it.
  NommeTableau(SBMultUContinue, QStringLiteral("SBMultUContinue"));
  NommeTableau(SBMultAmpl, QStringLiteral("SBMultAmpl"));
  NommeTableau(SBMultCC, QStringLiteral("SBMultCC"));
  NommeTableau(SBphases, QStringLiteral("SBphases"));
  NommeTableau(SBMultAmplSalve, QStringLiteral("SBMultAmplSalve"));
  NommeTableau(SBMultAmplPor, QStringLiteral("SBMultAmplPor"));
  NommeTableau(SBMultNiveauImpulsions, QStringLiteral("SBMultNiveauImpulsions"));
}

namespace {

// The settings of one button, filled by position in the order tag, group, allowAllUp, enabled,
// down. Trailing values may be left out: {5130101, 1} gives tag 5130101 in group 1, not
// allowAllUp, enabled and not down. Reordering the fields would silently change the meaning of
// every call.
struct TPreparation {
  int tag = 0, groupe = 0;
  bool allowAllUp = false, actif = true, bas = false;
};

// Applies the settings to an existing button, which must not be null.
void Prepare(TSpeedButtonWidget* b, const TPreparation& p) {
  b->Tag = p.tag;
  b->GroupIndex = p.groupe;
  b->AllowAllUp = p.allowAllUp;
  b->setEnabled(p.actif);
  PrepareGlyphe4Etats(*b);
  // The down state comes last, once the group and the enabled state are in place. When bas is
  // false nothing is called, so a button that is already down is not raised here.
  if (p.bas) b->setDown(true);
}

}  // namespace

// Creates the frequency range buttons, then gives every button its tag, group and starting state,
// and finally attaches the help handler. The order matters: the new buttons must exist before they
// are prepared, and TousLesBoutons must see the final pointers. Buttons prepared with actif false
// stay disabled until other code enables them.
void TFicheGBF_QL7::PrepareBoutons() {
  // Captures this, so the handlers that hold a copy must not be called after the window is gone.
  const auto aide = [this](QObject* sender) { Aide(sender, 2); };
  // The range buttons are created here, as many as the unit offers.
  const auto cree = [](std::vector<TSpeedButtonWidget*>& tableau, std::size_t n, QWidget* parent,
                       const QString& nom) {
    // Deleting the old buttons first lets the method run again when the number of ranges changes.
    // Each deleted button leaves its parent by itself, but pointers to it kept elsewhere become
    // invalid.
    for (TSpeedButtonWidget* b : tableau) delete b;
    tableau.assign(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
      tableau[i] = new TSpeedButtonWidget(parent);
      tableau[i]->setObjectName(nom + QStringLiteral("[%1]").arg(i));
      tableau[i]->ShowHint = true;
      // A child added to a parent that is already visible stays hidden until it is shown, which
      // would happen when this runs after the window has opened.
      tableau[i]->show();
    }
  };
  // Three of the four sets take their size from sMultFreq; the burst set alone follows
  // sMultFreqSalves. An empty list gives no buttons, and the loops below then do nothing.
  cree(SBMultFreq, sMultFreq.size(), PanelFrequenceAmplitude, QStringLiteral("SBMultFreq"));
  cree(SBMultFreqSalve, sMultFreqSalves.size(), PanelSalves, QStringLiteral("SBMultFreqSalve"));
  cree(SBMultFreqPor, sMultFreq.size(), PanelPorteuseMA, QStringLiteral("SBMultFreqPor"));
  cree(SBMultFreqImpulsions, sMultFreq.size(), PanelImpulsions,
       QStringLiteral("SBMultFreqImpulsions"));

  Prepare(SBtMarcheArret, {5089999, 1, true, true, false});
  // The periodic function is the one that starts down, although all six function buttons start
  // disabled. Group 1 also serves SBtMarcheArret and the signal shapes, which have other parents,
  // so the number alone does not identify a set of buttons.
  Prepare(SBUPer, {5010001, 1, false, false, true});
  Prepare(SBSalves, {5020002, 1, false, false, false});
  Prepare(SBModAmp, {5030003, 1, false, false, false});
  Prepare(SBModFreq, {5040004, 1, false, false, false});
  Prepare(SBUContinue, {5050000, 1, false, false, false});
  Prepare(SBImpulsions, {5060005, 1, false, false, false});
  Prepare(SBReglagePrecedentGBF, {7010000, 0, false, false, false});
  Prepare(SBReglageSuivantGBF, {7020000, 0, false, false, false});
  Prepare(SBSignalSinus, {5110100, 1, false, true, false});
  Prepare(SBSignalDents, {5130101, 1});
  Prepare(SBSignalCreneaux, {5120102, 1});
  Prepare(SBSIGNALCompose, {5140103, 1});
  Prepare(SBModSurGBFBis, {5730000, 1298, true});
  for (TSpeedButtonWidget* b : {SBSignalSinus, SBSignalDents, SBSignalCreneaux, SBSIGNALCompose}) {
    b->Font.Name = QStringLiteral("Arial");
    b->Font.Style.Bold = true;
  }
  // Sine is the starting shape. It is pressed only after all four shape buttons have received
  // their group.
  SBSignalSinus->setDown(true);
  for (std::size_t i = 0; i < SBMultFreq.size(); ++i) {
    // The tag is a base plus the index, so the third button gets 5210202. Code that reads tags can
    // recover the range from the difference, which requires the numbers to stay consecutive.
    Prepare(SBMultFreq[i], {5210200 + static_cast<int>(i), 2, false, false});
    SBMultFreq[i]->Font.Style.Bold = true;
  }
  // These six arrays share one loop and must each hold at least three buttons. Every array has its
  // own group, so that choosing a range in one does not concern the others; SBMultCC[2], for
  // instance, gets tag 5330402 in group 4. Unlike the frequency ranges, these buttons start
  // enabled.
  for (std::size_t j = 0; j < 3; ++j) {
    const int k = static_cast<int>(j);
    Prepare(SBMultAmpl[j], {5240300 + k, 3});
    Prepare(SBMultCC[j], {5330400 + k, 4});
    Prepare(SBMultAmplSalve[j], {5520700 + k, 7});
    Prepare(SBMultAmplPor[j], {5720900 + k, 9});
    Prepare(SBMultUContinue[j], {5811000 + k, 10});
    Prepare(SBMultNiveauImpulsions[j], {6821200 + k, 12});
  }
  // Group 0 with allowAllUp, here and for the phase buttons: unlike the range buttons, they are
  // not given a group of their own in which one is chosen.
  Prepare(SBCCZero, {5340000, 0, true});
  Prepare(SBRC50, {5360000, 0, true});
  for (std::size_t j = 0; j < SBphases.size(); ++j) {
    Prepare(SBphases[j], {5380500 + static_cast<int>(j), 0, true});
    // The Symbol font draws Latin letters as Greek ones, a p as the letter pi, so a caption on
    // these buttons has to be written with that in mind.
    SBphases[j]->Font.Name = QStringLiteral("Symbol");
    SBphases[j]->Font.Style.Bold = true;
  }
  for (std::size_t j = 0; j < SBMultFreqSalve.size(); ++j)
    Prepare(SBMultFreqSalve[j], {5510600 + static_cast<int>(j), 6, false, false});
  for (std::size_t k = 0; k < SBMultFreqPor.size(); ++k)
    Prepare(SBMultFreqPor[k], {5710800 + static_cast<int>(k), 8, false, false});
  for (std::size_t l = 0; l < SBMultFreqImpulsions.size(); ++l)
    Prepare(SBMultFreqImpulsions[l], {6811100 + static_cast<int>(l), 11, false, false});
  // The offset range of the output is the one down.
  const int idxCC = QL7 != nullptr && QL7->uPer[numGBF] ? QL7->uPer[numGBF]->IdxCoCC : 0;
  // The index is clamped before the cast: 5 becomes 2, and -1 becomes 0 instead of a huge unsigned
  // value. This comes after the loop that puts the SBMultCC buttons in their group.
  SBMultCC[static_cast<std::size_t>(std::clamp(idxCC, 0, 2))]->setDown(true);
  // Done after the creation above, so the new range buttons get the help handler and hints as
  // well.
  for (TSpeedButtonWidget* b : TousLesBoutons()) {
    b->OnRightRelease = aide;
    b->ShowHint = true;
  }
  for (TEditPm* e : {EditFreq, EditAmpl, EditCC, EditRappCycl, EditPhase, EditNbHarmo,
                     EditPerSalveX, EditFreqSalve, EditAmplSalve, EditFreqPor, EditAmplPor,
                     EditExcMFX, EditFreqImpulsions, EditNiveauImpulsions})
    e->OnRightRelease = aide;
  for (TLabelPm* l : {LabelMinPerSalveX, LabelMaxPerSalve}) {
    // Both labels carry the same tag, so a handler that goes by the tag treats the minimum and the
    // maximum alike.
    l->Tag = 558;
    l->OnRightRelease = aide;
  }
  IReglageSalve->Tag = 560;
}

// Gathers the single buttons, then the range buttons, then the phase buttons, in a fresh vector of
// plain pointers. A result kept across another run of PrepareBoutons would hold deleted buttons,
// so call this again instead of storing it. A new button field must be added here to receive the
// help handler.
std::vector<TSpeedButtonWidget*> TFicheGBF_QL7::TousLesBoutons() const {
  std::vector<TSpeedButtonWidget*> v = {
      SBtMarcheArret, SBUPer,        SBSalves,         SBModAmp,        SBModFreq,
      SBUContinue,    SBImpulsions,  SBReglagePrecedentGBF, SBReglageSuivantGBF,
      SBSignalSinus,  SBSignalDents, SBSignalCreneaux, SBSIGNALCompose, SBModSurGBFBis,
      SBCCZero,       SBRC50};
  // The sets come in separate loops because a braced list needs a single element type: these are
  // vectors whose size varies, the next ones are fixed arrays.
  for (const auto* t : {&SBMultFreq, &SBMultFreqSalve, &SBMultFreqPor, &SBMultFreqImpulsions})
    v.insert(v.end(), t->begin(), t->end());
  for (const auto* t : {&SBMultAmpl, &SBMultCC, &SBMultAmplSalve, &SBMultAmplPor, &SBMultUContinue,
                        &SBMultNiveauImpulsions})
    v.insert(v.end(), t->begin(), t->end());
  v.insert(v.end(), SBphases.begin(), SBphases.end());
  return v;
}

// Needs CreeComposants first, as tb is dereferenced in every entry of trackBars.
void TFicheGBF_QL7::PrepareTrackBarsGBF() {
  for (TTrackBarGBF& b : trackBars) {
    b.tb->ShowHint = true;
    // Gives the thumb a valid one-pixel image, so it is not a null QImage before a real one is
    // assigned. The pixel itself is uninitialised and must not be relied on.
    b.bmCurs = QImage(1, 1, QImage::Format_RGB888);
  }
}
