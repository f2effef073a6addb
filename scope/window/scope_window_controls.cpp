// The front-panel controls of the scope window: created and wired with their Tags (help topic ×
// 10000 + command code), radio groups, may-release flags and initial states. The layout places
// them afterwards and the display code paints their faces.
#include <QMouseEvent>
#include <QApplication>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "platform/canvas/font_mapping.h"
#include "platform/numerics.h"
#include "scope/display/window_legends.h"
#include "foundation/button_faces.h"
#include "scope/window/scope_window.h"

namespace {

// A missing unit counts as not level 2, so a true result also proves the pointer usable: callers
// go on to read members such as QL7->BodeZPossible without a second null test.
inline bool NiveauDeux(const TCentrale* u) { return u != nullptr && u->VersionPmMax == 2; }

}  // namespace

// Without a unit the answer is 1, the lowest level the controls are built for, so the window can
// still be created with nothing connected.
int TFicheOscillo_QL7_001::NiveauFonctions() const { return QL7 != nullptr ? QL7->VersionPmMax : 1; }

// Serves both the buttons NouveauSB has just made and those the window already owns. A null parent
// means "leave it where it is". The click handler set here is the common one, so a button that
// needs its own must have it assigned after this call, as SBMonocoup does.
void TFicheOscillo_QL7_001::ConfigureSB(TSpeedButtonWidget* b, QWidget* parent, int tag,
                                        int groupe, bool mayRelease) {
  // Qt hides a widget that moves to another parent, so a button that really changes panel here
  // needs showing again before it can be seen.
  if (parent != nullptr && b->parentWidget() != parent) b->setParent(parent);
  b->Font.Name = QStringLiteral("arial");
  b->Caption.clear();
  b->Tag = tag;
  b->OnClick = [this](QObject* s) { Changements(s); };
  b->OnRightRelease = [this](QObject* s) { Aide(s); };
  b->ShowHint = true;
  PrepareSB4Etats(*b, groupe);
  // Set after PrepareSB4Etats so that mayRelease has the last word on whether the pressed button
  // of a group may be let up again.
  b->AllowAllUp = mayRelease;
}

// The parent given to the constructor owns the button, and ConfigureSB then finds it already in
// place and does not move it. The 20 by 20 size only holds until the layout runs. Example of a
// Tag: 30200 + 2 gives 30202, that is help topic 3 and command code 202.
TSpeedButtonWidget* TFicheOscillo_QL7_001::NouveauSB(QWidget* parent, int tag, int groupe,
                                                     bool mayRelease) {
  auto* b = new TSpeedButtonWidget(parent);
  b->resize(20, 20);
  ConfigureSB(b, parent, tag, groupe, mayRelease);
  return b;
}

// The handlers are attached at once, so the caller sets range and position on a bar whose OnChange
// is already live.
TTrackBarWidget* TFicheOscillo_QL7_001::NouvelleTB(QWidget* parent, int tag, int helpContext) {
  auto* tb = new TTrackBarWidget(parent);
  tb->Tag = tag;
  tb->HelpContext = helpContext;
  tb->OnChange = [this](QObject* s) { Changements(s); };
  tb->OnMouseUp = [this](QObject* s) { TrackBarMouseUp(s); };
  tb->OnKeyUp = [this](QObject* s) { FormKeyUp(s); };
  return tb;
}

// The channel controls must come first: they create the arrow and centring glyphs that the trigger
// and Bode buttons use later. Pending events are handled between the groups, so a handler can run
// while the later groups are still unwired, and must allow for controls that do not exist yet.
void TFicheOscillo_QL7_001::CreeControles() {
  CreeControlesVoies();
  QApplication::processEvents();
  CreeControlesTemps();
  QApplication::processEvents();
  CreeControlesDeclenchementEtModes();
  QApplication::processEvents();
  CreeControlesBodeZ();
  CreeControlesMesures();
}

// Works in several passes over the four channels rather than one, because some steps between them,
// such as the headers and the tab order, need the group boxes of all four channels to exist.
void TFicheOscillo_QL7_001::CreeControlesVoies() {
  TCentrale* u = QL7;
  const bool choixAudio = u != nullptr && u->ChoixCanalAUDIOPossible;
  const int nbSensibs = u != nullptr ? std::max(0, u->nbMaxDeSensibs) : 0;
  for (int i = 0; i < 4; ++i) {
    auto* gb = new TGroupBoxPm(SBVoies);
    gb->Tag = 0;
    gb->OnClick = [this](QObject* s) { Changements(s); };
    gbVoies[i] = gb;
    auto* titre = new TImagePm(gb);
    titre->Tag = 151600 + i;
    titre->NouvelleImage();
    titre->OnClick = [this](QObject* s) { Changements(s); };
    titre->OnRightRelease = [this](QObject* s) { Aide(s); };
    iTitreGBVoies[i] = titre;
    // Made only when the unit offers a choice of audio channel; otherwise the array entry is not
    // touched here, so code using it must check it. Each channel has its own group number, 1324 +
    // i.
    if (choixAudio) SBChangerSourceAudio[i] = NouveauSB(gb, 477000 + i, 1324 + i, true);
    SBModeDiff[i] = NouveauSB(gb, 20100 + i, 27, true);
    SBDecal[i] = NouveauSB(gb, 422200 + i, 1922, true);
    SBDecal[i]->setDown(decalSensActif[i]);
  }
  prepareEntetesVoies();
  QWidget::setTabOrder(gbVoies[0], gbVoies[1]);
  QWidget::setTabOrder(gbVoies[1], gbVoies[2]);
  QWidget::setTabOrder(gbVoies[2], gbVoies[3]);
  for (int i = 0; i < 4; ++i) {
    TGroupBoxPm* gb = gbVoies[i];
    SBVoiesActives[i] = NouveauSB(gb, 30200 + i, 26, true);
    SBInversion[i] = NouveauSB(gb, 41500 + i, 28, true);
    SB_CAP_1[i] = NouveauSB(gb, 432320 + i, 467, false);
    SB_CAP_1[i]->hide();
    SB_CAP_2[i] = NouveauSB(gb, 442340 + i, 467, false);
    SB_CAP_2[i]->hide();
    for (int j = 0; j < 4; ++j) {
      // The fourth filter differs in help topic only, and its command code follows on from the
      // others. For i = 2, button j = 1 gets 52021 (topic 5, code 2021) and j = 3 gets 402023
      // (topic 40, code 2023).
      const int tag = j < 3 ? 52000 + 10 * i + j : 402000 + 10 * i + 3;
      TSpeedButtonWidget* b = NouveauSB(gb, tag, 7401, false);
      if (j == 0) b->Font.Style.StrikeOut = true;  // no filter
      SBFiltre[i][static_cast<std::size_t>(j)] = b;
    }
    SBFiltre[i][0]->setDown(true);
  }
  // The unit's channel titles.
  if (u != nullptr) {
    for (int j = 0; j < u->nbCanauxUt; ++j) {
      const auto idx = static_cast<std::size_t>(j);
      // The tables are only ever lengthened here, so entries beyond the channels in use are kept.
      // Each title entry needs two slots before they are written below.
      if (u->IntitulesVoiesCapteurs.size() <= idx) u->IntitulesVoiesCapteurs.resize(idx + 1);
      if (u->IntitulesVoiesCapteurs[idx].size() < 2) u->IntitulesVoiesCapteurs[idx].resize(2);
      // Slot 0 takes the title of channel j and slot 1 that of channel j + 4, so channel 1 is
      // paired with channel 5.
      u->IntitulesVoiesCapteurs[idx][0] = u->getIntituleVoieSimplifie(j);
      u->IntitulesVoiesCapteurs[idx][1] = u->getIntituleVoieSimplifie(j + 4);
      if (u->VoiesDesCanaux.size() <= idx) u->VoiesDesCanaux.resize(idx + 1);
      if (u->VoiesRDesCanaux.size() <= idx) u->VoiesRDesCanaux.resize(idx + 1);
      // Starting assignment: 0 in the first table for each channel, and the channel's own number
      // in the second.
      u->VoiesDesCanaux[idx] = 0;
      u->VoiesRDesCanaux[idx] = j;
    }
  }
  idxTRemanence = 16;
  for (int i = 0; i < 4; ++i) {
    TGroupBoxPm* gb = gbVoies[i];
    auto* l = new TLabelPm(gb);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setText(TextesUI[52]);
    l->ShowHint = true;
    l->adjustSize();
    LbSens[i] = l;
    sbSens[i].clear();
    for (int k = 0; k < nbSensibs; ++k) {
      // The step between channels is the unit's own sensitivity count, so code that splits the Tag
      // must divide by the same count. With 12 sensitivities, channel 2 and range 3 give 60300 +
      // 24 + 3 = 60327.
      sbSens[i].push_back(NouveauSB(gb, 60300 + i * nbSensibs + k, 33, false));
    }
    // With no unit, or one that reports no sensitivities, the list is empty and there is no first
    // button to press.
    if (!sbSens[i].empty()) sbSens[i][0]->setDown(true);
  }
  // Glyphs of the position buttons (their faces are painted by the display code).
  for (QImage* bm : {&bmCentre, &bm1DH, &bm1DB_, &bm02DH, &bm02DB}) {
    *bm = QImage(96, 24, QImage::Format_RGB888);
    // A new QImage has undefined pixels, so it is cleared before use. The 96 pixel width holds
    // four faces of 24 pixels, which matches the NumGlyphs of 4 given to the buttons.
    bm->fill(Qt::white);
  }
  for (int i = 0; i < 4; ++i) {
    TGroupBoxPm* gb = gbVoies[i];
    TTrackBarWidget* d = NouvelleTB(gb, 2300 + i, 42);
    d->setOrientation(Qt::Vertical);
    d->TicksBoth = true;
    d->setTickPosition(QSlider::TicksBothSides);
    d->setMin(100);
    d->setMax(250);
    d->setFrequency(25);
    d->setPageSize(25);
    d->setLineSize(5);
    // The bar runs against the factor: position = (3.5 - factor) × 100. A factor of 1.0 gives 250,
    // the maximum, and 2.5 gives 100, the minimum, so the range covers exactly the X 1.0 to X 2.5
    // shown by the labels. Code reading the bar has to apply the inverse.
    d->setPosition(platform::Round32((3.5f - decalSens_[i]) * 100));
    d->setEnabled(decalSensActif[i]);
    TBdecal[i] = d;
    TTrackBarWidget* p = NouvelleTB(gb, 800 + i, 8);
    p->setOrientation(Qt::Vertical);
    p->TicksBoth = true;
    p->setTickPosition(QSlider::TicksBothSides);
    p->setFrequency(10);
    const int nbDiv = EcranO != nullptr ? EcranO->nbDivVO : 10;
    // The range follows the vertical divisions of the screen, or 10 of them when there is no
    // screen object yet, which gives -200 to 200.
    p->setMin(-20 * nbDiv);
    p->setMax(20 * nbDiv);
    TBPosition[i] = p;
    // Position buttons have group 0 because they are plain push buttons with no lasting pressed
    // state. Their Tags share help topic 8 and differ in code: 81100 + 3 is topic 8, code 1103.
    const auto bouton = [&](int tag, const QImage& glyphe) {
      TSpeedButtonWidget* b = NouveauSB(gb, tag, 0, false);
      b->Glyph = glyphe;
      b->NumGlyphs = 4;
      return b;
    };
    bbPosCentrage[i] = bouton(80900 + i, bmCentre);
    bbPos1DH[i] = bouton(81000 + i, bm1DH);
    bbPos1DB[i] = bouton(81100 + i, bm1DB_);
    bbPos02DH[i] = bouton(81200 + i, bm02DH);
    bbPos02DB[i] = bouton(81300 + i, bm02DB);
    auto* lp = new TLabelPm(gb);
    lp->setFont(LModeX->font());
    LPosVert[i] = lp;
    auto* leg = new TImagePm(gb);
    leg->setFont(gb->font());
    leg->NouvelleImage();
    leg->OnClick = [this](QObject* s) { Changements(s); };
    leg->OnRightRelease = [this](QObject* s) { Aide(s); };
    iLegendes[i] = leg;
  }
  dessineLegendesO(*this);
  // The legends were created without a Tag, so this call gives them their first one; it has to
  // follow the loop that creates them.
  MAJTagsLegendes();
  for (int i = 0; i < 4; ++i) {
    auto* l1 = new TLabelPm(gbVoies[i]);
    l1->setFont(LModeX->font());
    l1->setText(QStringLiteral("X 1.0"));
    l1->adjustSize();
    LDecalSensX1[i] = l1;
    auto* l25 = new TLabelPm(gbVoies[i]);
    l25->setFont(LModeX->font());
    l25->setText(QStringLiteral("X 2.5"));
    l25->adjustSize();
    LdecalSensX25[i] = l25;
    // Made for level 2 units and for unit type 5 only. For other units the entry is not set here,
    // so later code must test it before showing the button.
    if (NiveauDeux(QL7) || (QL7 != nullptr && QL7->typeCentrale == 5)) {
      SBSpectreSignaux[i] = NouveauSB(gbVoies[i], 202212400 + i, 5223 + i, true);
      SBSpectreSignaux[i]->hide();
    }
  }
}

// Gives the legends a command only while they have a reading to show, and 0 otherwise. Phase
// counts at level 2 or in general modes below 2: with phase as the only option on, in mode 2, a
// level 1 unit gets Tag 0 and a level 2 unit 203003200 + i. From mode 3 up the Tag is 0 whatever
// the options.
void TFicheOscillo_QL7_001::MAJTagsLegendes() {
  const bool lecture = reglages.optionAffichageV_Moy || reglages.optionAffichageV_Eff ||
                       reglages.optionAffichageFrequence ||
                       (reglages.optionAffichagePhase && (NiveauFonctions() == 2 || DM1.modeGeneral < 2));
  for (int i = 0; i < 4; ++i) {
    // The legends may not have been created yet when this is called.
    if (iLegendes[i] == nullptr) continue;
    iLegendes[i]->Tag = DM1.modeGeneral < 3 && lecture ? 203003200 + i : 0;
  }
}

void TFicheOscillo_QL7_001::CreeControlesTemps() {
  for (int k = 0; k < 4; ++k) SBVoiesSynchro[k] = NouveauSB(PanelDeclenchement, 90600 + k, 11, false);
  for (int k = 0; k < 4; ++k) {
    SBVoiesAbs_[k] = NouveauSB(PanelMode, 100500 + k, 9002, false);
    SBVoiesAbs_[k]->hide();
  }
  // Emptying these lists only forgets the pointers; the buttons themselves belong to their panel.
  SBBals1.clear();
  SBDureesXY.clear();
  for (int k = 0; k < nbBals; ++k) SBBals1.push_back(NouveauSB(PanelTemps_, 110400 + k, 1, false));
  // These buttons repeat the Tags, panel and group of the sweep buttons: k = 5 is 110405 in both
  // lists. JeuRadio is what keeps the two sets from releasing each other.
  for (int k = 0; k < nbBals; ++k) {
    SBDureesXY.push_back(NouveauSB(PanelTemps_, 110400 + k, 1, false));
    SBDureesXY.back()->JeuRadio = 1;  // pressing one leaves the sweep buttons alone
  }
  // Horizontal expansion.
  ConfigureSB(SBDecalBal, PanelTemps_, 410000, 7710, true);
  SBDecalBal->setEnabled(false);
  SBDecalBal->setDown(DecalBalActif);
  TBDecalBAL->HelpContext = 41;
  TBDecalBAL->ShowHint = true;
  // Unlike the other bars, this one has no change handler, so setting its position below raises no
  // command and a drag is reported when the mouse or key is released.
  TBDecalBAL->OnChange = nullptr;
  TBDecalBAL->OnKeyUp = [this](QObject* s) { FormKeyUp(s); };
  TBDecalBAL->OnMouseUp = [this](QObject* s) { TrackBarMouseUp(s); };
  // The bar holds hundredths of the expansion value: 1.5 becomes 150.
  TBDecalBAL->setPosition(platform::Round32(decalBal * 100));
  TBDecalBAL->setEnabled(DecalBalActif);
  // The casts give the list a single element type, since edits and labels are different classes.
  for (QWidget* w : {static_cast<QWidget*>(EditFe), static_cast<QWidget*>(EditTe),
                     static_cast<QWidget*>(LFe), static_cast<QWidget*>(LTe)}) {
    w->setVisible(optionAffichageTeFe == 1);
  }
  // Spectrum scales.
  SBEchtSpec.clear();
  SBEchFreqSpecLin.clear();
  SBEchFreqSpecLog.clear();
  SBResSpec.clear();
  for (int m = 0; m < 16; ++m) SBEchtSpec.push_back(NouveauSB(PanelSpectre_, 202021900 + m, 18375601, false));
  for (int m = 0; m < nbSBEchellesFreqSpecLin; ++m)
    SBEchFreqSpecLin.push_back(NouveauSB(PanelSpectre_, 110400 + m, 18375600, false));
  for (int m = 0; m < nbSBEchellesFreqSpecLog; ++m)
    SBEchFreqSpecLog.push_back(NouveauSB(PanelSpectre_, 110400 + m, 1, false));
  for (int m = 0; m < nbResSpec; ++m) {
    SBResSpec.push_back(NouveauSB(PanelSpectre_, 131800 + m, 201, false));
    SBResSpec.back()->hide();
  }
  ConfigureSB(SBSpecEchFreqLin, PanelSpectre_, 140000, 32899899, false);
  ConfigureSB(SBSpecEchFreqLog, PanelSpectre_, 150000, 32899899, false);
  ConfigureSB(SBSensSpecEchdB, PanelSpectre_, 150000, 698444, false);
  ConfigureSB(SBSensSpecEchVolt, PanelSpectre_, 150000, 698444, false);
  for (TSpeedButtonWidget* b : {SBSpecEchFreqLin, SBSpecEchFreqLog, SBSensSpecEchdB, SBSensSpecEchVolt})
    b->hide();  // development buttons
  ConfigureSB(SBReglageSuivant, nullptr, 160000, 0, false);
  ConfigureSB(SBReglagePrecedent, nullptr, 160000, 0, false);
  SBReglageSuivant->setEnabled(false);
  SBReglagePrecedent->setEnabled(false);
  bloqueRedimX = false;
  LPositionFrequence->Tag = 202160000;
  LPositionFrequence->OnClick = [this](QObject* s) { Changements(s); };
  LPositionFrequence->OnRightRelease = [this](QObject* s) { Aide(s); };
}

void TFicheOscillo_QL7_001::CreeControlesDeclenchementEtModes() {
  // The three trigger sources share group 1 and may all be up at once, whereas of the two slopes
  // in group 10 one stays pressed once chosen.
  ConfigureSB(SBSynchroAuto, PanelDeclenchement, 180000, 1, true);
  ConfigureSB(SBSynchroSeuil, PanelDeclenchement, 190000, 1, true);
  ConfigureSB(SBSynchroExt, PanelDeclenchement, 200000, 1, true);
  ConfigureSB(SBMontant, PanelDeclenchement, 210000, 10, false);
  ConfigureSB(SBDescendant, PanelDeclenchement, 210000, 10, false);
  for (TSpeedButtonWidget* b : {SBSynchroAuto, SBSynchroSeuil, SBSynchroExt, SBMontant, SBDescendant})
    b->setEnabled(false);
  EditUSeuilDecl->HelpContext = 22;
  EditUSeuilDecl->OnRightRelease = [this](QObject* s) { Aide(s); };
  {
    QFont f = EditPreTrig->font();
    // Twelve pixels scaled to the window, so a factor of 1.5 gives 18. The floor of 1 is there
    // because Qt rejects a pixel size of zero.
    f.setPixelSize(std::max(1, platform::Round32(coDimV * 12)));
    EditPreTrig->setFont(f);
  }
  TBUSeuilX->HelpContext = 22;
  TBUSeuilX->setMin(-360);
  TBUSeuilX->setMax(360);
  TBUSeuilX->OnChange = [this](QObject* s) { Changements(s); };
  TBUSeuilX->OnMouseUp = [this](QObject* s) { TrackBarMouseUp(s); };
  // Reuses the glyphs of the channel position buttons, so CreeControlesVoies must have run before
  // this point or the images would be empty.
  const auto seuil = [&](int tag, const QImage& glyphe) {
    TSpeedButtonWidget* b = NouveauSB(PanelDeclenchement, tag, 0, false);
    b->Glyph = glyphe;
    b->NumGlyphs = 4;
    return b;
  };
  bbSeuilCentre = seuil(221400, bmCentre);
  bbSeuil10DPlus = seuil(221401, bm1DH);
  bbSeuil10DMoins = seuil(221402, bm1DB_);
  bbSeuil01DPlus = seuil(221403, bm02DH);
  bbSeuil01DMoins = seuil(221404, bm02DB);
  TBPretrig->HelpContext = 37;
  TBPretrig->OnChange = [this](QObject* s) { Changements(s); };
  TBPretrig->OnKeyUp = [this](QObject* s) { FormKeyUp(s); };
  TBPretrig->OnMouseUp = [this](QObject* s) { TrackBarMouseUp(s); };
  // General modes.
  ConfigureSB(SBBalayage, PanelMode, 230000, 13, false);
  ConfigureSB(SBXY, PanelMode, 240000, 13, false);
  ConfigureSB(SBSpectre, PanelMode, 250000, 13, false);
  for (TSpeedButtonWidget* b : {SBBalayage, SBXY, SBSpectre}) b->setEnabled(false);
  const bool niveau2 = NiveauDeux(QL7);
  const bool carteSon = QL7 != nullptr && QL7->typeCentrale == 5;
  if (niveau2) {
    ConfigureSB(SBBode, PanelMode, 200010000, 13, false);
    ConfigureSB(SBZ, PanelMode, 205000000, 13, false);
  }
  SBBode->setEnabled(false);
  SBZ->setEnabled(false);
  SBBode->setVisible(niveau2 && !carteSon);
  SBZ->setVisible(niveau2 && !carteSon);
  // The level test comes first in the condition, which keeps QL7 from being read when it is null.
  // Level 2 alone is not enough: the unit must also report that Bode and impedance are possible.
  SBBode->setEnabled(niveau2 && QL7->BodeZPossible);
  SBZ->setEnabled(niveau2 && QL7->BodeZPossible);
  // Spectrum position and limitation track bars.
  const std::pair<TTrackBarWidget*, int> barres[] = {
      {TBPosFreqSPEC, 20210}, {TBPosTSpec, 27}, {TBLimitationUe, 20120}, {TBLimitationUeZ, 20120}};
  for (const auto& [tb, aide] : barres) {
    tb->HelpContext = aide;
    tb->OnChange = [this](QObject* s) { Changements(s); };
    tb->OnMouseUp = [this](QObject* s) { TrackBarMouseUp(s); };
  }
  ConfigureSB(SBModePermanent, PanelMode, 280000, 3, true);
  SBModePermanent->setEnabled(false);
  ConfigureSB(SBMonocoup, nullptr, 290000, 2444, true);
  // Replaces the common handler that ConfigureSB has just set, so the two lines cannot be swapped.
  SBMonocoup->OnClick = [this](QObject* s) { SBMonocoupClick(s); };
  SBMonocoup->setEnabled(false);
  // Spectrum options.
  PBAcqSpectre->hide();
  LAffichageSpectre->hide();
  ConfigureSB(SBRecherchePeriode, PanelMode, 350000, 18, true);
  SBRecherchePeriode->hide();
  ConfigureSB(SBEnvoiSpectreGBF, PanelMode, 430000, 0, true);
  SBEnvoiSpectreGBF->hide();
  // The level changes the help page only: 202410000 is topic 20241 and 202400000 is topic 20240,
  // both with command code 0.
  ConfigureSB(SBSpectreMonoVoieCourbe, nullptr, niveau2 ? 202410000 : 202400000, 1879, false);
  SBSpectreMonoVoieCourbe->hide();
  ConfigureSB(SBSpectreMonoVoieBarres, nullptr, niveau2 ? 202310000 : 202300000, 1879, false);
  SBSpectreMonoVoieBarres->hide();
  // Wired for level 2 or a type 5 unit, while SBSpecEtCourbeX below is wired only under level 2.
  // Both are hidden in every case, so showing one later must respect the same conditions.
  if (niveau2 || carteSon) ConfigureSB(SBNormeCOM, PanelMode, 202600000, 17, false);
  SBNormeCOM->hide();
  if (!niveau2) ConfigureSB(SBSpecEtCourbeX, PanelMode, 202200000, 7865, false);
  SBSpecEtCourbeX->hide();
  // Comes last so that the trigger controls are wired before the stored state is applied.
  ActiveComposantsSynchro(synchroActivee);
}

void TFicheOscillo_QL7_001::CreeControlesBodeZ() {
  const bool niveau2 = NiveauDeux(QL7);
  if (!niveau2) {
    // Level 1: no Bode, impedance or multi-spectrum wiring; those buttons stay hidden.
    for (TSpeedButtonWidget* b : {SBBodeGain, SBBodePhase, SBBodeNyquist, SBBodeBlack,
                                  SBSpecEtCourbeX, SBNormeCOM, SBSpectreMonoVoieBarres,
                                  SBSpectreMonoVoieCourbe, SBRecherchePeriode, SBZReZ, SBZImZ,
                                  SBZModZ, SBZPhiZ, SBZNyquist}) {
      b->hide();
    }
    // Leaving here means the channel, resistor and multiplier buttons below are never created and
    // CreeLabelsBodeZ is not called, so code that uses them must first know the unit is level 2.
    return;
  }
  for (int k = 0; k < 4; ++k) SBBodeVoiesEn[k] = NouveauSB(PanelBode, 201093100 + k, 1441, false);
  SBBodeVoiesEn[0]->setDown(true);
  const std::array<TSpeedButtonWidget*, 4> bodeModes{SBBodeGain, SBBodePhase, SBBodeNyquist, SBBodeBlack};
  for (int m = 0; m < 4; ++m) {
    // Each mode has a group of its own, so several curves can be on together. For m = 2 the Tag is
    // 200040000 (topic 20004) and the group 4444.
    ConfigureSB(bodeModes[m], nullptr, 200020000 + 10000 * m, 4442 + m, true);
    bodeModes[m]->setDown(DM1.ModesBode[static_cast<std::size_t>(m)]);
    bodeModes[m]->hide();
  }
  ConfigureSB(SBBodeEchFreqLog, nullptr, 201040000, 4458, false);
  ConfigureSB(SBBodeEchFreqLin, nullptr, 201050000, 4458, false);
  // Both buttons are set from the one stored value, so exactly one is down for 0 or 1. Any other
  // value would leave both up.
  SBBodeEchFreqLog->setDown(DM1.typeEchBodeZFreq == 1);
  SBBodeEchFreqLin->setDown(DM1.typeEchBodeZFreq == 0);
  ConfigureSB(SBZoomFreqBodeZPlus, nullptr, 0, 0, false);
  ConfigureSB(SBZoomFreqBodeZMoins, nullptr, 0, 0, false);
  SBZoomFreqBodeZPlus->Glyph = bm1DH;
  SBZoomFreqBodeZMoins->Glyph = bm1DB_;
  // The 0.05 margins at 1 and 5 absorb float rounding: a zoom of 4.97 already counts as the upper
  // limit and turns the plus button off.
  SBZoomFreqBodeZPlus->setEnabled(zoomEchFIBZ < 4.95f);
  SBZoomFreqBodeZMoins->setEnabled(zoomEchFIBZ > 1.05f);
  IPosFreqBode->Tag = 201060000;
  IPosFreqBode->NouvelleImage();
  // The frequency-range slider: drags of its ends and of the range, scroll presses beside it.
  IPosFreqBode->OnMouseDown = [this](QMouseEvent* e) {
    // The slider is wired before anything here ensures that the analysis object exists, so each
    // mouse handler tests it and ignores the event when it is null.
    if (analyseBodeZ != nullptr) analyseBodeZ->IPosFreqBodeMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
  };
  IPosFreqBode->OnMouseMove = [this](QMouseEvent* e) {
    if (analyseBodeZ != nullptr) analyseBodeZ->IPosFreqBodeMouseMove(e->position().toPoint().x());
  };
  IPosFreqBode->OnRightRelease = [this](QObject* s) { Aide(s); };
  IPosFreqBode->OnMouseUp = [this](QMouseEvent* e) {
    // The release is passed on for any button, with a flag telling whether it was the left one.
    if (analyseBodeZ != nullptr) analyseBodeZ->IPosFreqBodeMouseUp(e->button() == Qt::LeftButton);
  };
  ConfigureSB(SBBodeGaindB, nullptr, 201100000, 4498, false);
  ConfigureSB(SBBodeGainT, PanelMode, 201110000, 4498, false);
  SBBodeGaindB->setDown(DM1.typeEchBodeGain == 1);
  SBBodeGainT->setDown(DM1.typeEchBodeGain == 0);
  ConfigureSB(SBBodePhaseRadian, PanelMode, 201120000, 4618, false);
  ConfigureSB(SBBodePhaseDegre, PanelMode, 201130000, 4618, false);
  SBBodePhaseRadian->setDown(DM1.UnitePhase == 0);
  SBBodePhaseDegre->setDown(DM1.UnitePhase == 1);
  ConfigureSB(SBBodeNyquistPtCritique, PanelMode, 201140000, 7766, true);
  ConfigureSB(SBBodeNyquistOrtho, PanelMode, 201180000, 7766, true);
  SBBodeNyquistPtCritique->setDown(DM1.voirPointCritiqueX);
  SBBodeNyquistOrtho->setDown(DM1.NyquistOrtho);
  ConfigureSB(SBBodeEffDernAcq, PanelMode, 201150000, 967, true);
  ConfigureSB(SBBodeEffToutesAcq, PanelMode, 201160000, 967, true);
  // A value of 1 presses the last-acquisition button and 0 the all-acquisitions one. The group may
  // be released, so having neither down is a valid state.
  SBBodeEffDernAcq->setDown(EffacementAcqsBode == 1);
  SBBodeEffToutesAcq->setDown(EffacementAcqsBode == 0);
  SBBodeEffDernAcq->setEnabled(false);
  SBBodeEffToutesAcq->setEnabled(false);
  ConfigureSB(SBBodeBranchements, PanelMode, 201170000, 0, true);
  // Impedance.
  const std::array<TSpeedButtonWidget*, 5> zModes{SBZReZ, SBZImZ, SBZModZ, SBZPhiZ, SBZNyquist};
  for (int m = 0; m < 5; ++m) {
    ConfigureSB(zModes[m], nullptr, 205010000 + 10000 * m, 4880 + m, true);
    zModes[m]->setDown(DM1.ModesZ[static_cast<std::size_t>(m)]);
    zModes[m]->hide();
  }
  ConfigureSB(SBZZLog, nullptr, 206200000, 1907, false);
  ConfigureSB(SBZZLin, nullptr, 206210000, 1907, false);
  SBZZLog->setDown(DM1.typeEchZZ == 1);
  SBZZLin->setDown(DM1.typeEchZZ == 0);
  ConfigureSB(SBZPhaseRadian, PanelMode, 211120000, 4619, false);
  ConfigureSB(SBZPhaseDegre, PanelMode, 211130000, 4619, false);
  // The phase unit is one setting shared with the Bode buttons, but the two pairs are in different
  // groups, so a change has to be shown on both.
  SBZPhaseRadian->setDown(DM1.UnitePhase == 0);
  SBZPhaseDegre->setDown(DM1.UnitePhase == 1);
  ConfigureSB(SBZNyquistOrtho, PanelMode, 211140000, 461349, true);
  SBZNyquistOrtho->setDown(DM1.ZNyquistOrtho);
  iMontageZ->Tag = 212000000;
  iMontageZ->NouvelleImage();
  for (int k = 0; k < 4; ++k) {
    SBZEAiZ[k] = NouveauSB(PanelMontageZ, 205103300 + k, 1979, true);
    SBZEAiR[k] = NouveauSB(PanelMontageZ, 205113400 + k, 1980, true);
  }
  // VoieZZR and VoieZR are used directly as indexes and must lie between 0 and 3 by now.
  SBZEAiZ[static_cast<std::size_t>(VoieZZR)]->setDown(true);
  SBZEAiR[static_cast<std::size_t>(VoieZR)]->setDown(true);
  for (int k = 0; k < 2; ++k) SBZSAi[k] = NouveauSB(PanelMontageZ, 205123500 + k, 1981, true);
  // VoieZSA_ counts from 1, unlike the indexes above: 1 gives button 0 and 2 gives button 1. The
  // clamp sends 0 to the first button and anything above 2 to the second.
  SBZSAi[static_cast<std::size_t>(std::clamp(VoieZSA_ - 1, 0, 1))]->setDown(true);
  for (int k = 0; k < 3; ++k) SBZChxResA[k] = NouveauSB(PanelMontageZ, 205703600 + k, 3009, false);
  // idxZResA must be 0 to 2, and idxZResMult below 0 to 3, to match the buttons just created.
  SBZChxResA[static_cast<std::size_t>(idxZResA)]->setDown(true);
  for (int k = 0; k < 4; ++k) SBZChxResMult[k] = NouveauSB(PanelMontageZ, 205803700 + k, 3010, false);
  SBZChxResMult[static_cast<std::size_t>(idxZResMult)]->setDown(true);
  EditZResA->Tag = 212010000;
  {
    QFont f = EditZResA->font();
    f.setFamily(QStringLiteral("Arial"));
    EditZResA->setFont(f);
  }
  sRModeZ = FormateNombre(1, 6, RModeZ);
  EditZResA->setText(sRModeZ);
  EditZResA->ShowHint = true;
  EditZResA->setMaxLength(7);
  EditZResA->resize(std::max(1, platform::Trunc32(coDimH * 25)), EditZResA->height());
  // Must follow the resize, as it reads the new right edge. Qt counts that edge as left + width -
  // 1, so an edit at 100 that is 32 wide ends at 131 and the unit goes to 132.
  LZResUnite->move(EditZResA->geometry().right() + 1, LZResUnite->y());
  // The ohm sign: "W" of the symbol face, shown as its Greek letter.
  {
    platform::TFont symbole;
    symbole.Name = QStringLiteral("Symbol");
    // A negative height asks for a character height in pixels. Qt reports -1 when a font was sized
    // in points, and the default height is then kept.
    if (LZResUnite->font().pixelSize() > 0) symbole.Height = -LZResUnite->font().pixelSize();
    LZResUnite->setFont(platform::ResolveFont(symbole));
  }
  LZResUnite->setText(platform::SymbolToUnicode(QStringLiteral("W")));
  ConfigureSB(SBZEffDernAcq, PanelMode, 206000000, 3977, true);
  ConfigureSB(SBZEffToutesAcq, PanelMode, 206010000, 3977, true);
  SBZEffDernAcq->setDown(EffacementAcqsZ == 1);
  SBZEffToutesAcq->setDown(EffacementAcqsZ == 0);
  SBZEffDernAcq->setEnabled(false);
  SBZEffToutesAcq->setEnabled(false);
  ConfigureSB(SBZBranchements, PanelMode, 206020000, 0, true);
  SBZBranchements->setEnabled(true);
  CreeLabelsBodeZ(*this);
}

void TFicheOscillo_QL7_001::CreeControlesMesures() {
  ConfigureSB(SBMemoriser, PanelGestionMesures, 300000, 0, true);
  ConfigureSB(SBAjouterCourbes_, PanelGestionMesures, 320000, 15, true);
  ConfigureSB(SBCurseurs, PanelGestionMesures, 330000, 16, true);
  // Wired by hand because it has its own click handler and needs none of the caption, font or
  // group settings ConfigureSB would impose.
  SBGererMesures->Tag = 310000;
  SBGererMesures->OnClick = [this](QObject* s) { SBGererMesuresClick(s); };
  SBGererMesures->OnRightRelease = [this](QObject* s) { Aide(s); };
  SBGererMesures->ShowHint = true;
}

// Allocates the white bitmaps for the track bars' cursors at the present size of each bar. It is
// not part of CreeControles: the bars must exist and have their final size first, and a bar
// resized later needs a new bitmap.
void TFicheOscillo_QL7_001::CreeCurseursTrackBars() {
  bmTB = QImage(32, 32, QImage::Format_RGB888);
  bmTB.fill(Qt::white);
  const auto curseur = [](QImage& bm, const TTrackBarWidget* tb) {
    // At least one pixel each way, because a QImage with a zero side is null and cannot be painted
    // on.
    bm = QImage(std::max(1, tb->width()), std::max(1, tb->height()), QImage::Format_RGB888);
    bm.fill(Qt::white);
  };
  curseur(bmCursTBUSeuilX, TBUSeuilX);
  curseur(bmCursTBPretrig, TBPretrig);
  for (int i = 0; i < 4; ++i) {
    curseur(bmCursTBPosition[static_cast<std::size_t>(i)], TBPosition[i]);
    curseur(bmCursTBdecal[static_cast<std::size_t>(i)], TBdecal[i]);
  }
  curseur(bmCursTBDecalBal, TBDecalBAL);
  curseur(bmCursTBPosTSpec, TBPosTSpec);
  curseur(bmCursTBPosFreq, TBPosFreqSPEC);
  // The two limitation bars get bitmaps at level 2 only; otherwise theirs are not touched here.
  if (NiveauDeux(QL7)) {
    curseur(bmCursTBLimitationUe, TBLimitationUe);
    curseur(bmCursTBLimitationUeZ, TBLimitationUeZ);
  }
}
