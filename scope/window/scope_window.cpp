// The scope window's life: creation for the unit, destruction, reset, the quit and measurement
// actions, and the timers' standby.
#include "scope/window/scope_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <cmath>
#include <numbers>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/window_colours.h"
#include "scope/display/floating_panels.h"
#include "scope/display/window_legends.h"
#include "scope/window/bode_z_window_analysis.h"
#include "scope/window/general_mode_rules.h"
#include "scope/window/read_out_panel.h"
#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "platform/settings_store.h"
#include "shell/control_bar.h"
#include "shell/options_file.h"
#include "shell/program_state.h"

// Builds, resets and tears down the oscilloscope window of one unit, and routes its menu, help and
// timer standby requests. The constructor makes the bare widgets first, then FormCreate fills in
// settings, screen model, sizes, controls and bitmaps in a fixed order, because later steps read
// what earlier ones set. DM1, EcranO and reglages carry the state shared by these steps; links to
// the control bar go through the callbacks and values in lien. RAZ puts a built window back to a
// two-channel sweep. FormDestroy runs from the destructor, stops the timers and stores the
// settings before it frees the screen model and the child windows.
TFicheOscillo_QL7_001* FicheOscillo_QL7_001 = nullptr;

namespace {

// Tables of the creation.
constexpr std::array<float, 4> kIntervallesMinFreq{2.0f, 1.0f, 0.5f, 0.1f};
// Base resistances, multiplied by an entry of kMultiplicateursZ: the starting indices 0 and 1 give
// 10 x 10 = 100 in RModeZ. The two indices must stay inside these tables.
constexpr std::array<float, 3> kResistancesZ{10, 20, 50};
constexpr std::array<float, 4> kMultiplicateursZ{1, 10, 100, 1000};
// Indexed by physical channel number: RAZ takes clsV[c] for channel c, not for the rank of the
// channel among the active ones.
constexpr std::array<platform::TColor, 4> kClsV{0x02AAFFFF, 0x0280FF80, 0x0285C3FF, 0x02FFFFFF};
constexpr std::array<platform::TColor, 7> kClsBode{0x0226FBF9, 0x0285C3FF, 0x0222FF3A, 0x02FFFF00,
                                                   0x02FF7C00, 0x0200AA00, 0x02D1D1D1};

// Sizes are raised to at least 1 x 1, since a QImage of zero or negative size is null and could be
// neither filled nor drawn on. Callers may therefore pass the size of a widget that has not been
// laid out yet.
QImage Bitmap24(int largeur, int hauteur) {
  QImage image(std::max(1, largeur), std::max(1, hauteur), QImage::Format_RGB888);
  image.fill(Qt::white);
  return image;
}

// The parent given here owns the widget under Qt's parent and child rule, so the plain member
// pointers filled with the result are not deleted one by one.
template <class T>
T* Nouveau(QWidget* parent) {
  return new T(parent);
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------------

TFicheOscillo_QL7_001::TFicheOscillo_QL7_001(TCentrale* unite, QWidget* parent)
    : TFicheOscillo_QL7_001(unite, TLienBarreOscillo{}, parent) {}

// The order matters: FormCreate works on widgets and actions that CreeElementsDeConception
// allocates, and the acquisition helper, the mouse set-up and the naming of components come once
// the window's state is filled in. The shorter constructor delegates here with a default link, in
// which case the settings come from defaults if that link has no store.
TFicheOscillo_QL7_001::TFicheOscillo_QL7_001(TCentrale* unite, TLienBarreOscillo lienBarre,
                                             QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), QL7(unite), lien(std::move(lienBarre)) {
  setWindowTitle(TitreFenetreMode(mgBalayage));
  // FormCreate pumps the event queue several times, so a running timer could fire into a
  // half-built window. They are stopped before anything else is made.
  for (TMinuterieSeam* t : {&TimerAcquisitionX, &TimerPresenceQL7X, &TimerCapteurs, &TimerAB})
    t->Arrete();
  analyseBodeZ = std::make_unique<TAnalyseBodeZFenetre>(*this);
  CreeElementsDeConception();
  FormCreate();
  acquisitionX = std::make_unique<TAcquisitionFenetre>(*this);
  PrepareSourisFenetre();
  NommeComposants();
}

// FormDestroy runs in the destructor body because the members and child widgets it uses still
// exist there. The global pointer is cleared only when it designates this very window, so
// destroying another instance leaves it alone.
TFicheOscillo_QL7_001::~TFicheOscillo_QL7_001() {
  FormDestroy();
  if (FicheOscillo_QL7_001 == this) FicheOscillo_QL7_001 = nullptr;
}

// Allocates the actions, the menu and the fixed widgets, without texts or final layout. It must
// run once, before FormCreate, which uses these pointers mostly without testing them. The parent
// chosen here decides which panel a widget is hidden and moved with.
void TFicheOscillo_QL7_001::CreeElementsDeConception() {
  aQuitter = new QAction(this);
  AGererMesures = new QAction(this);
  ANouveau = new QAction(this);
  MICAide = new QAction(this);
  // The three actions share one handler and pass their own pointer, by which aQuitterExecute tells
  // them apart.
  connect(aQuitter, &QAction::triggered, this, [this] { aQuitterExecute(aQuitter); });
  connect(AGererMesures, &QAction::triggered, this, [this] { aQuitterExecute(AGererMesures); });
  connect(ANouveau, &QAction::triggered, this, [this] { aQuitterExecute(ANouveau); });
  // The screen's menu, in its order; its texts come with the window's texts.
  PPPMEcran = new QMenu(this);
  MICPanneauControle = new QAction(this);
  MICModePleinEcran = new QAction(this);
  MICCurseurs = new QAction(this);
  MICOptionsEcran = new QAction(this);
  // The order of this list is the order of the menu. The lambda captures the action pointer by
  // value, since the loop variable is gone when the action fires.
  for (QAction* a : {MICPanneauControle, MICModePleinEcran, MICCurseurs, MICOptionsEcran, MICAide}) {
    PPPMEcran->addAction(a);
    connect(a, &QAction::triggered, this, [this, a] { MICModePleinEcranClick(a); });
  }

  PanelTitreOscilloX = Nouveau<TPanelPm>(this);
  PanelTitreOscilloX->resize(100, 30);
  pEcran2 = Nouveau<TPanelPm>(this);
  iEcran = Nouveau<TImagePm>(pEcran2);
  SBVoies = Nouveau<TPanelPm>(this);
  // The loop runs over the addresses of the members, so that each new widget is stored in the
  // member itself and not in a temporary copy of the pointer. The button loops below work the same
  // way.
  for (TPanelPm** p : {&PanelSensibilites, &PanelMode, &PanelTemps_, &PanelDeclenchement,
                       &PanelGestionMesures, &PanelSpectre_, &PanelBode, &PanelZ}) {
    *p = Nouveau<TPanelPm>(this);
  }
  // Nested in PanelZ, so hiding PanelZ also hides the resistance box, its unit label and the
  // circuit image placed on this panel.
  PanelMontageZ = Nouveau<TPanelPm>(PanelZ);
  const auto label = [](QWidget* parent) { return Nouveau<TLabelPm>(parent); };
  LREGLAGES = label(PanelGestionMesures);
  LTitreTempsX_ = label(PanelTemps_);
  LSpectreEchelleTemps = label(PanelSpectre_);
  LModeX = label(PanelMode);
  LAbscisse = label(PanelMode);
  LSynchro = label(PanelDeclenchement);
  LTypeSynchro = label(PanelDeclenchement);
  LSens = label(PanelDeclenchement);
  LVoieSynchro = label(PanelDeclenchement);
  LPreAcq = label(PanelDeclenchement);
  LTrig = label(PanelDeclenchement);
  LDECALBalX1 = label(PanelTemps_);
  LDECALBalX25 = label(PanelTemps_);
  LFe = label(PanelTemps_);
  LTe = label(PanelTemps_);
  LTitreSpectre = label(PanelSpectre_);
  LPositiontSpecX = label(PanelSpectre_);
  LEchelleFrequenceSpectre = label(PanelSpectre_);
  LPositionFrequence = label(PanelSpectre_);
  LResolutionSpectreX = label(PanelSpectre_);
  LAffichageSpectre = label(PanelSpectre_);
  LEchelleVerticaleSpec = label(PanelSpectre_);
  LSeuil = label(PanelDeclenchement);
  LMesures = label(PanelGestionMesures);
  LFreqBode = label(PanelBode);
  LBodeEchelleFreq = label(PanelBode);
  LBodeEtendueFreq = label(PanelBode);
  LZoomFreq = label(PanelBode);
  LZResUnite = label(PanelMontageZ);
  ILedTrig = Nouveau<TImagePm>(PanelDeclenchement);
  EditFe = Nouveau<TEditPm>(PanelTemps_);
  EditTe = Nouveau<TEditPm>(PanelTemps_);
  EditUSeuilDecl = Nouveau<TEditPm>(PanelDeclenchement);
  EditPreTrig = Nouveau<TEditPm>(PanelDeclenchement);
  EditBodeFreqMin = Nouveau<TEditPm>(PanelBode);
  EditBodeFreqmax = Nouveau<TEditPm>(PanelBode);
  EditZResA = Nouveau<TEditPm>(PanelMontageZ);
  PBAcqSpectre = new QProgressBar(PanelSpectre_);
  IPosFreqBode = Nouveau<TImagePm>(PanelBode);
  iMontageZ = Nouveau<TImagePm>(PanelMontageZ);
  TBDecalBAL = Nouveau<TTrackBarWidget>(PanelTemps_);
  TBDecalBAL->setOrientation(Qt::Horizontal);
  TBDecalBAL->setMin(100);
  TBDecalBAL->setMax(250);
  TBUSeuilX = Nouveau<TTrackBarWidget>(PanelDeclenchement);
  TBUSeuilX->setOrientation(Qt::Vertical);
  TBPretrig = Nouveau<TTrackBarWidget>(PanelDeclenchement);
  TBPretrig->setOrientation(Qt::Horizontal);
  TBPretrig->setMax(100);
  TBPosFreqSPEC = Nouveau<TTrackBarWidget>(PanelSpectre_);
  TBPosFreqSPEC->setOrientation(Qt::Horizontal);
  TBPosTSpec = Nouveau<TTrackBarWidget>(PanelSpectre_);
  TBPosTSpec->setOrientation(Qt::Horizontal);
  TBLimitationUe = Nouveau<TTrackBarWidget>(PanelBode);
  TBLimitationUe->setOrientation(Qt::Horizontal);
  TBLimitationUeZ = Nouveau<TTrackBarWidget>(PanelZ);
  TBLimitationUeZ->setOrientation(Qt::Horizontal);
  // The generator amplitude limits: 2 V to 10 V in tenths of a volt.
  for (TTrackBarWidget* tb : {TBLimitationUe, TBLimitationUeZ}) {
    tb->setMin(20);
    tb->setMax(100);
  }

  // The design-time speed buttons; their panels are set when they are configured.
  for (TSpeedButtonWidget** b :
       {&SBDecalBal, &SBSpecEchFreqLin, &SBSpecEchFreqLog, &SBSensSpecEchdB, &SBSensSpecEchVolt,
        &SBReglageSuivant, &SBReglagePrecedent, &SBSynchroAuto, &SBSynchroSeuil, &SBSynchroExt,
        &SBMontant, &SBDescendant, &SBBalayage, &SBXY, &SBSpectre, &SBBode, &SBZ,
        &SBModePermanent, &SBMonocoup, &SBRecherchePeriode, &SBEnvoiSpectreGBF,
        &SBSpectreMonoVoieCourbe, &SBSpectreMonoVoieBarres, &SBNormeCOM, &SBSpecEtCourbeX}) {
    *b = Nouveau<TSpeedButtonWidget>(PanelMode);
    (*b)->resize(20, 20);
  }
  // The loop above gave every button PanelMode as parent; these three belong elsewhere and are
  // moved at once.
  SBDecalBal->setParent(PanelTemps_);
  SBReglageSuivant->setParent(PanelGestionMesures);
  SBReglagePrecedent->setParent(PanelGestionMesures);
  for (TSpeedButtonWidget** b : {&SBBodeGain, &SBBodePhase, &SBBodeNyquist, &SBBodeBlack,
                                 &SBBodeEchFreqLog, &SBBodeEchFreqLin, &SBZoomFreqBodeZPlus,
                                 &SBZoomFreqBodeZMoins, &SBBodeGaindB}) {
    *b = Nouveau<TSpeedButtonWidget>(PanelBode);
    (*b)->resize(20, 20);
  }
  for (TSpeedButtonWidget** b : {&SBBodeGainT, &SBBodePhaseRadian, &SBBodePhaseDegre,
                                 &SBBodeNyquistPtCritique, &SBBodeNyquistOrtho, &SBBodeEffDernAcq,
                                 &SBBodeEffToutesAcq, &SBBodeBranchements, &SBZPhaseRadian,
                                 &SBZPhaseDegre, &SBZNyquistOrtho, &SBZEffDernAcq,
                                 &SBZEffToutesAcq, &SBZBranchements}) {
    *b = Nouveau<TSpeedButtonWidget>(PanelMode);
    (*b)->resize(20, 20);
  }
  for (TSpeedButtonWidget** b : {&SBZReZ, &SBZImZ, &SBZModZ, &SBZPhiZ, &SBZNyquist, &SBZZLog, &SBZZLin}) {
    *b = Nouveau<TSpeedButtonWidget>(PanelZ);
    (*b)->resize(20, 20);
  }
  for (TSpeedButtonWidget** b : {&SBMemoriser, &SBAjouterCourbes_, &SBCurseurs, &SBGererMesures}) {
    *b = Nouveau<TSpeedButtonWidget>(PanelGestionMesures);
    (*b)->resize(20, 20);
  }
}

// ---- Settings -------------------------------------------------------------------------------

TCentralePourReglages TFicheOscillo_QL7_001::CentralePourReglages() const {
  // Copies out the few unit values that the settings code needs, so that settings can be read and
  // bounded even with no unit. A null QL7 yields the default structure.
  TCentralePourReglages c;
  if (QL7 == nullptr) return c;
  c.typeCentrale = QL7->typeCentrale;
  c.nomCentrale = QL7->nomCentrale;
  c.idxEchantillonSpectreMAX = QL7->idxEchantillonSpectreMAX;
  // A zero or negative default from the unit is replaced by 2, so the settings always start from a
  // positive value.
  c.nComproBalXYParDefaut = QL7->nComproBalXYParDefaut > 0 ? QL7->nComproBalXYParDefaut : 2;
  c.VersionPmMax = QL7->VersionPmMax;
  return c;
}

// Fills reglages from the store if the link has one, otherwise from defaults adapted to the unit.
// FormCreate calls it early because the sizes, colours and number of divisions used later come
// from reglages.
void TFicheOscillo_QL7_001::LitReglages() {
  const TCentralePourReglages unite = CentralePourReglages();
  if (lien.reglages != nullptr) {
    reglages = LitReglagesOscillo(*lien.reglages, unite, barre());
  } else {
    reglages = TReglagesOscillo{};
    reglages.nComproBalXY = unite.nComproBalXYParDefaut;
    // Done after the unit's own default has been put in, so that this value goes through the same
    // bounds as the rest.
    BorneReglagesOscillo(reglages, unite);
  }
  // The window keeps its own copies of these two values; a later change made in reglages alone
  // does not reach them.
  idxEchantillonSpectre = reglages.idxEchantillonSpectre;
  coEchantillonSpectre = reglages.coEchantillonSpectre;
}

// Turns the size option, a percentage, into pixels: 0 gives 576 x 403 and 100 gives nearly the
// full width and all the height under the bar. On a 1920 x 1080 screen with a bar of 100 at 100 %,
// W is 1916 and H is 980; the ratio limit then brings W down to 1764.
QSize TFicheOscillo_QL7_001::TailleFenetre(int larScr, int hauScr, int hauteurBarre, int tailleXX) {
  const long double t = tailleXX;
  int W = platform::Round32((larScr - 580) / 100.0L * t + 576);
  int H = platform::Round32((hauScr - hauteurBarre - 403) / 100.0L * t + 403);
  // Keeps the width between 1.25 and 1.8 times the height by shrinking the side that is too long.
  // Neither branch enlarges anything, so the result still fits where the first computation did.
  if (W > 1.8L * H) {
    W = platform::Round32(1.8L * H);
  } else if (H > W / 1.25L) {
    H = platform::Round32(W / 1.25L);
  }
  return {W, H};
}

// Sets the window's geometry and derives the scale factors and pixel sizes that the rest of the
// creation uses. It needs reglages to be read already, and must come before anything that uses
// coDimH, coDimV, wiLed or larPann_.
void TFicheOscillo_QL7_001::DimensionneFenetre() {
  const QSize taille = TailleFenetre(lien.larScr, lien.hauScr, lien.hauteurBarre,
                                     reglages.optionTailleOscilloscopeXX);
  // Below the control bar, title and all: the bar stays on top and would hide what it covers.
  setGeometry(lien.RectWorkArea.left() + 2, lien.RectWorkArea.top() + lien.hauteurBarre, taille.width(),
              taille.height());
  // The factors are relative to a reference window of 1020 x 708. A window of 1764 x 980 gives
  // about 1.73 across and 1.38 down, so horizontal and vertical sizes must each use their own
  // factor.
  coDimH = static_cast<float>(taille.width()) / 1020.0f;
  coDimV = static_cast<float>(taille.height()) / 708.0f;
  codimMax = std::max(coDimH, coDimV);
  // These three grow with the width but stop at 7: at a factor of 1.73 they are 5, 6 and 7, the
  // last one cut down from 8.
  rlfB3 = std::min(platform::Trunc32(coDimH * 3.0L), 7);
  rlfB4 = std::min(platform::Trunc32(coDimH * 4.0L), 7);
  rlfB5 = std::min(platform::Trunc32(coDimH * 5.0L), 7);
  coChTaille = 1.0f;
  wiLed = platform::Trunc32(coDimH * 14.0L);
  larPann_ = platform::Round32(coDimH * 240.0L);
  hauPann_ = platform::Round32(coDimV * 95.0L);
  larPannPE = larPannUt = larPann_;
  hauPannPE = hauPannUt = hauPann_;
  CoPE = 1.0f;
}

// ---- Creation -------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::EtatInitialBode() {
  // Puts the Bode state at its starting values. EcranO must already exist, and this must run
  // before EtatInitialZ, which reads fbMinAbs. FormCreate later narrows DM1.fBMin and DM1.fBMax,
  // but the display copies made at the end of this method keep the values given here.
  TCentrale* u = QL7;
  optionLimitationUe = 0;
  UeMaxBodeZ = 9.8f;
  fbMinAbs = 10;
  // The highest Bode frequency leaves 20 sampling periods per signal period: an FeAcq of
  // 20,000,000 gives 1,000,000.
  u->fbMaxAbs = static_cast<float>(u->FeAcq / 20);
  DM1.UnitePhase = 0;
  DM1.voirPointCritiqueX = true;
  EcranO->voirPointCritiqueE = true;
  optionIntMinFreq = 1;
  intMinFreq = kIntervallesMinFreq[1];
  PremierCalibrageNyqFait = false;
  DM1.fBMin = fbMinAbs;
  DM1.fBMax = 500000;
  DM1.trMin = u->trMinAbs;
  DM1.trMax = u->trMaxAbs;
  // Converts a transfer ratio to decibels, 0.01 becoming -40 dB. A ratio of zero or less has no
  // logarithm, so minus infinity stands in and the maximum taken next falls back on the unit's own
  // floor dBMinAbs.
  const float dbTrMin = DM1.trMin > 0 ? static_cast<float>(20 * std::log10(double(DM1.trMin)))
                                      : -std::numeric_limits<float>::infinity();
  DM1.dbMin = std::max(u->dBMinAbs, dbTrMin);
  DM1.dbMax = DM1.trMax > 0 ? static_cast<float>(20 * std::log10(double(DM1.trMax))) : u->dBMaxAbs;
  DM1.phaseMax = 3.5f;
  DM1.phaseMin = -3.5f;
  DM1.ImagNyqMax = 1;
  DM1.ImagNyqMin = -1;
  DM1.ReNyqMax = 1;
  // The critical point of a Nyquist plot lies at -1 on the real axis. When it is shown, the range
  // starts at -1.1 so that the point does not sit on the edge; the flag must therefore be set
  // before this line.
  DM1.ReNyqMin = DM1.voirPointCritiqueX ? -1.1f : -1.0f;
  DM1.ModesBode = {true, false, false, false};
  DM1.typeEchBodeZFreq = 1;
  DM1.typeEchBodeGain = 1;
  voieEntreeBode_Phys = 0;
  CanalQuadrilleeBODEPhys = 1;
  DM1.voieQuadrilleeBODE_X = 1;
  nbCourbesBodeAcquises = 0;
  numAcquisitionBodeZ = 0;
  // The number of true entries must agree with nbVoiesActivesBODE, set to 2 just below; VAZ and
  // nbVoiesActivesZ follow the same rule.
  VABode = {true, true, false, false};
  nbVoiesActivesBODE = 2;
  frontBodeZ_ = GLLsBodeDisponibles = AcquisitionFequenceBodeEnCours = false;
  EffacementAcqsBode = 2;
  numPremCMB = numDernCMB = 0;
  DM1.NyquistOrtho = false;
  zoomEchFIBZ = 1;
  // From here on the display limits are copied from the DM1 ranges, so those ranges must all be
  // final by this point.
  fMinBodeOGain = DM1.fBMin;
  fMaxBodeOGain = DM1.fBMax;
  trMinBodeOGain = DM1.trMin;
  TrMaxBodeOGain = DM1.trMax;
  dBMinBodeOGain = DM1.dbMin;
  dBMaxBodeOGain = DM1.dbMax;
  PhaseMinBodeOPhase = DM1.phaseMin;
  phaseMaxBodeOPhase = DM1.phaseMax;
  ReMinBodeO = DM1.ReNyqMin;
  ReMaxBodeO = DM1.ReNyqMax;
  ImMinBodeO = DM1.ImagNyqMin;
  ImMaxBodeO = DM1.ImagNyqMax;
  optionDecades = 0;
}

// Puts the impedance state at its starting values: full ranges in DM1, the extremes of two curves,
// and the limits of the current view. It depends on EtatInitialBode for fbMinAbs and on EcranO
// being there.
void TFicheOscillo_QL7_001::EtatInitialZ() {
  constexpr float pi = std::numbers::pi_v<float>;
  DM1.ModesZ = {true, true, true, true, true};
  EcranO->fraclpReZ = 0.4f;
  EcranO->fraclpImZ = 0.65f;
  zoomEchFIBZ = 1;
  margeIBZ = 0;
  posFIBZ = 0;
  DM1.fZMin = fbMinAbs;
  DM1.fZMax = 500000;
  DM1.ZReMin = -1;
  DM1.ZReMax = 1;
  DM1.ZImMin = -1;
  DM1.ZImMax = 1;
  DM1.ZModMin = 0;
  DM1.ZModMax = 1;
  DM1.ZUtMin = -1;
  DM1.ZUtMax = 1;
  DM1.LogZUtMin = 0;
  DM1.LogZUtMax = 1;
  // A narrow starting range of 9 degrees on each side of zero. The current phase view set further
  // down is much wider, 1.05 times pi or 189 degrees on each side.
  DM1.PhiZMin = -pi / 20;
  DM1.PhiZMax = pi / 20;
  ZZMax1 = ZZMin1 = ReZMax1 = 1;
  ReZMin1 = -1;
  ImZMax1 = 1;
  ImZMin1 = -1;
  ZZMax2 = ZZMin2 = ReZMax2 = 1;
  ReZMin2 = -1;
  ImZMax2 = 1;
  ImZMin2 = -1;
  // The common range covers the real part, the imaginary part and the modulus together. With the
  // values above this gives max(1, 1, 1) = 1 and min(-1, -1, 1) = -1, the same as DM1.ZUtMax and
  // DM1.ZUtMin.
  ZZUtMax1 = std::max({ImZMax1, ReZMax1, ZZMax1});
  ZZUtMin1 = std::min({ImZMin1, ReZMin1, ZZMin1});
  ZZUtMax2 = std::max({ImZMax2, ReZMax2, ZZMax2});
  ZZUtMin2 = std::min({ImZMin2, ReZMin2, ZZMin2});
  LogZMax1 = LogAbsReZMax1 = LogAbsImZMax1 = LogZUtMax1 = 1;
  LogZMin1 = LogAbsReZMin1 = LogAbsImZMin1 = LogZUtMin1 = 0;
  LogZMax2 = LogAbsReZMax2 = LogAbsImZMax2 = LogZUtMax2 = 1;
  LogZMin2 = LogAbsReZMin2 = LogAbsImZMin2 = LogZUtMin2 = 0;
  PhiZMax1 = PhiZMax2 = pi / 20;
  PhiZMin1 = PhiZMin2 = -pi / 20;
  fMinZZCur = DM1.fZMin;
  fMaxZZCur = DM1.fZMax;
  ZZMinZZCur = DM1.ZUtMin;
  ZZMaxZZCur = DM1.ZUtMax;
  LogZMinZZCur = DM1.LogZUtMin;
  LogZMaxZZCur = DM1.LogZUtMax;
  PhaseMinZPhiCur = -1.05f * pi;
  phaseMaxZPhiCur = 1.05f * pi;
  // Provisional limits: FormCreate replaces these four with the DM1 ranges when it builds the
  // impedance quadrants.
  ReMinZCur = 0;
  ReMaxZCur = 1;
  ImMinZCur = -1;
  ImMaxZCur = 1;
  VoieZZR = 0;
  VoieZR = 1;
  VoieZSA_ = 1;
  EffacementAcqsZ = 2;
  VAZ = {true, true, false, false};
  nbVoiesActivesZ = 2;
  DM1.typeEchZZ = 1;
  DM1.ZNyquistOrtho = false;
  idxZResA = 0;
  idxZResMult = 1;
  RModeZ = kResistancesZ[static_cast<std::size_t>(idxZResA)] *
           kMultiplicateursZ[static_cast<std::size_t>(idxZResMult)];
  redimensionnemetPourZ = false;
  numPremCMZ = -1;
  SignauxBodeZVisibles = false;
}

// Brings the window from bare widgets to a usable state. The numbered steps are not
// interchangeable: settings come before sizes, sizes before fonts and bitmaps, controls before the
// track bar limits, and the divisions before the quadrants. Changes are held back by bloqueChange
// until step 33, and etatCreationTerminee is set only at the very end.
void TFicheOscillo_QL7_001::FormCreate() {
  TCentrale* u = QL7;
  const bool niveau2 = NiveauFonctions() == 2;
  // 1. Drawing flags.
  oglCree = oglEcranCree = oglBoutonsCree = passagePEEncours = false;
  optionAffichageTeFe = 0;
  optionAffAmplSpec = 1;
  // 2. Preferences.
  LitReglages();
  // 3.
  ROTATION = prepareGLL = aec = sauvegarde = false;
  apd = true;
  iEcran->hide();
  // 4. Screen model; resize and change events wait for the window to be built.
  EcranO = std::make_unique<TEcranOscillo>(true);
  EcranO->optionCL = 2;
  // Set before the child windows and controls are made, because creating and filling them raises
  // change and resize events that would otherwise act on unfinished state. bloqueChange is lifted
  // in step 33.
  bloqueRedimX = bloqueChange = true;
  // 5. Child windows.
  comptePanneaux = -1;
  FichePanneauX = new TFichePanneau(pEcran2, comptePanneaux);
  FichePanneauY = new TFichePanneau(pEcran2, comptePanneaux);
  for (TFichePanneau* p : {FichePanneauX, FichePanneauY}) {
    p->hide();
    p->Color = EcranO->clEcranO;
    // This function and PlaceMaximale read the panel size when they are called, not now. They
    // therefore follow the sizes that DimensionneFenetre sets later, in step 18.
    p->PlaceInitiale = [this](int numPanneau) {
      return QRect(PositionInitialePanneau(*EcranO, DM1, numPanneau, larPannUt, hauPannUt),
                   QSize(larPannUt, hauPannUt));
    };
    p->PlaceMaximale = [this] { return QPoint(iEcran->width() - larPannUt, iEcran->height() - hauPannUt); };
    p->Dimensionne(larPannUt, hauPannUt, EcranO->clEcranO);
    p->move(p->PlaceInitiale(p->numPanneau).topLeft());
  }
  // The screen host is a window of its own: hidden until the OpenGL screen or the full screen
  // shows it (it would cover the GDI screen).
  ficheEcran = new TFicheEcran(*this, pEcran2);
  ficheEcran->hide();
  PrepareSourisEcran();
  // The trigger lamp and the spectrum panel's captions keep their click bindings.
  if (ILedTrig != nullptr) ILedTrig->OnClick = [this](QObject* s) { ILedTrigClick(s); };
  for (TLabelPm* l : {LFe, LResolutionSpectreX, LEchelleVerticaleSpec})
    if (l != nullptr) l->OnClick = [this](QObject* s) { LResolutionSpectreXClick(s); };
  {
    // A TColor holds red in its lowest byte, then green, then blue, the reverse of the usual RGB
    // notation. For example 0x0285C3FF becomes red 255, green 195, blue 133; the top byte is
    // dropped.
    const platform::TColor c = EcranO->clEcranO;
    QPalette fond = ficheEcran->palette();
    fond.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    ficheEcran->setPalette(fond);
    ficheEcran->setAutoFillBackground(true);
  }
  // 6. Unit and counts.
  if (u != nullptr) {
    u->SABodeUtilisee = reglages.SortiePourBode;
    synchroActivee = u->synchroDisponible();
    u->prepareTMemoCalibrage(MemoCalibrageQL7BodeZ);
    u->prepareTMemoCalibrage(MemoCalibrageQL7DFT);
    u->MemoriseCalibrage(MemoCalibrageQL7DFT);
    u->MemoriseCalibrage(MemoCalibrageQL7BodeZ);
    // Clamped so that a negative count from the unit becomes zero sweeps.
    nbBals = std::max(0, u->nbMAxDeBals);
  }
  nbResSpec = 12;
  nbSBEchellesFreqSpecLin = 10;
  nbSBEchellesFreqSpecLog = 7;
  idxBtnEchellestSpecMin = 0;
  idxBtnEchellestSpecMax = 15;
  // 8. Multi-spectrum at level 2.
  DM1.modeSpectre2 = niveau2 ? barre().options.optionModeSpectre2 : 0;
  // 9. The windows of a new unit are not tiled.
  barre().mosaique.modeMosaique = false;
  look.lignesVCA = determine_NBVCA(reglages.optionAffichageV_Eff, reglages.optionAffichageV_Moy,
                                   reglages.optionAffichagePhase, reglages.optionAffichageFrequence);
  PanelBode->hide();
  PanelZ->hide();
  // 10. Screen fonts.
  policeSpectre = {QStringLiteral("Arial"), 8};
  policeSymbol = {QStringLiteral("Symbol"), 8};
  policeSymbol1 = {QStringLiteral("Symbol"), 8};
  policeBode = {QStringLiteral("Arial"), 8};
  // 11. Sensors.
  if (u != nullptr && u->LaCentraleGereDesCapteurs) {
    u->ACapteurs.assign(4, 0);
    u->capteurs.assign(4, 0);
  }
  // 12. General state.
  modePE = false;
  DM1.BalXYDispoDo = DM1.spectreDispoDo = DM1.fourierDispoDo = DM1.BodeDispoDo = DM1.ZDispoDo = false;
  DM1.ancModeGeneral = -1;
  // 13. Channels.
  for (std::size_t i = 0; i < 4; ++i) {
    // Each channel starts on sensitivity index 0, and sensX takes the first value of the unit's
    // table so that index and value agree. With no unit, or an empty table for the channel, the
    // value stays 0. The shift factors start at 1, which leaves a product unchanged.
    idxSensCAOsc[i] = 0;
    sensX[i] = 0;
    if (u != nullptr && i < u->SensibsUt.size() && !u->SensibsUt[i].empty()) sensX[i] = u->SensibsUt[i][0];
    decalSens_[i] = 1;
    decalSensActif[i] = false;
    coDecalSens[i] = 1;
  }
  DecalBalActif = false;
  decalBal = 1;
  DM1.decalBalDo = 1;
  // 14. Spectrum.
  DM1.idxZoomOSpecUtDo = 0;
  DM1.ModeNormeCourbe = 0;
  DM1.SSD_.assign(4, true);
  DM1.CDS = {0, 1, 2, 3};
  SignauxAffSpec = {true, true, true, true};
  // One channel is on, which must match nbCnxActifsSpec = 1 and the single-channel choice
  // CASpectreMono = 0 set next.
  CASpectre = {true, false, false, false};
  nbCnxActifsSpec = 1;
  DM1.ModeSpectre = 0;
  DM1.CASpectreMono = 0;
  CanalQuadrilleeSpectrePhys = 0;
  zoomOSpec = {1, 1, 1, 1};
  idxZoomOSpec = {0, 0, 0, 0};
  numAcqSpectreMemorisee = 0;
  idxNouvResSpectre = -1;
  TypeEchFreqSPEC = 0;
  TypeEchVertSPEC = 0;
  // Half the sampling rate is the highest frequency that sampling can represent: 10,000,000
  // samples per second give 5,000,000 Hz. Without a unit the limit is 0.
  FeMaxSpectreDeLaCentrale = u != nullptr ? u->FeAcq / 2 : 0;
  // 15. Bode and impedance at level 2.
  if (niveau2) {
    // The Bode state goes first, since EtatInitialZ takes its lowest frequency from fbMinAbs.
    EtatInitialBode();
    EtatInitialZ();
  }
  // 16.
  AjouterLesCourbesBALXY = AjouterLesCourbesSpec_ = AjouterLesCourbesBode = AjouterLesCourbesZ = false;
  // 17. Colours.
  bloqueResizeX = true;
  look.couleurs.prepareJeuCl(reglages.idxJeuCl);
  RePrepareCouleurs(*this);
  clPretrig = 0x02EEEEEE;
  clOmbrePretrig = AssombritCouleur(clPretrig, 40);
  PanelTitreOscilloX->Color = 0x897B6B;
  PanelTitreOscilloX->Font.Color = 0xE6E6E6;
  clsV = kClsV;
  clsBode = kClsBode;
  // 18. Size and scale; the bar's own font follows the vertical scale.
  DimensionneFenetre();
  if (TPelmorax* barre = Programme().BarrePelmorax) barre->AppliqueEchelleVerticale(coDimV);
  // 19. Front-panel fonts.
  {
    QFont f = font();
    // The link's font height may be negative, hence the absolute value: -12 at a factor of 1.5
    // gives 18 pixels. Qt accepts only pixel sizes above zero, hence the floor of 1.
    f.setPixelSize(std::max(1, platform::Round32(std::abs(lien.hauteurPolicePE) * coDimH)));
    f.setBold(false);
    f.setItalic(false);
    setFont(f);
    // Only the family is changed on the panels and labels. Starting from each widget's present
    // font keeps the size just set on the window where the widget inherits it.
    for (QWidget* w : findChildren<TPanelPm*>()) {
      QFont pf = w->font();
      pf.setFamily(QStringLiteral("arial"));
      w->setFont(pf);
    }
    for (TLabelPm* l : findChildren<TLabelPm*>()) {
      QFont lf = l->font();
      lf.setFamily(QStringLiteral("arial"));
      l->setFont(lf);
    }
    // Lets the pending font and layout events run before label positions are read to place the
    // trigger lamp.
    QApplication::processEvents();
    for (TLabelPm* l : {LFreqBode, LBodeEchelleFreq, LBodeEtendueFreq, LZoomFreq}) {
      QFont lf = l->font();
      // The Bode captions follow the height of the window and not its width: at a factor of 1.38
      // they are 15 pixels high.
      lf.setPixelSize(std::max(1, platform::Round32(coDimV * 11)));
      l->setFont(lf);
    }
  }
  // 20. Trigger LED.
  ILedTrig->setGeometry(LTrig->x() + (LTrig->width() - wiLed) / 2,
                        LTrig->geometry().bottom() + 1 + platform::Trunc32(coDimV * 2.0L), wiLed, wiLed);
  // A strip six lamps wide and one lamp high: with wiLed at 24 it measures 144 x 24, while the
  // widget itself shows an area of 24 x 24.
  ILedTrig->Picture = Bitmap24(6 * wiLed, wiLed);
  bloqueResizeX = false;
  // 21.
  SBVoies->move(SBVoies->x(), 0);
  epsTB = 1;
  inversion = {1, 1, 1, 1};
  // 22. Front-panel controls.
  CreeControles();
  ConnecteSaisies();
  // Every value box shows its whole text at every size of the window.
  for (TEditPm* e : findChildren<TEditPm*>()) e->AjusteTexte(true);
  // 23. Bode frequency range.
  if (niveau2) {
    // The starting range covers two decades from 100 Hz: 10 to the power (2 + 2) gives 10,000 Hz,
    // cut to fbMaxAbs if the unit stops lower. With fbMaxAbs at 5,000 the range ends at 5,000.
    // This replaces the wider range put in by EtatInitialBode.
    deltaLogFB_ = 2;
    DM1.fBMin = 100;
    DM1.fBMax = std::min(static_cast<float>(std::pow(10.0, std::log10(double(DM1.fBMin)) + 2)),
                         u->fbMaxAbs);
    EditBodeFreqMin->setText(QStringLiteral("   ") +
                             FormateNombre(3, 4, platform::Round(DM1.fBMin)) + QStringLiteral("Hz"));
    EditBodeFreqmax->setText(QStringLiteral("   ") +
                             FormateNombre(3, 4, platform::Round(DM1.fBMax)) + QStringLiteral("Hz"));
    // Impedance and Bode start on the same frequency range, so these copies have to follow the cut
    // to fbMaxAbs.
    DM1.fZMin = DM1.fBMin;
    DM1.fZMax = DM1.fBMax;
    IPosFreqBode->NouvelleImage();
  }
  // 24. Measurement panel.
  AGererMesures->setEnabled(false);
  SBAjouterCourbes_->setEnabled(false);
  LEchelleFrequenceSpectre->hide();
  LResolutionSpectreX->hide();
  LEchelleVerticaleSpec->hide();
  TBPosFreqSPEC->hide();
  curseursVisibles = false;
  // 25. Bitmaps.
  bmFond = Bitmap24(1, 1);
  bm1Boutons = Bitmap24(1, 1);
  bm2Boutons = Bitmap24(1, 1);
  // These layers share the size of iEcran so that they can be copied over one another point for
  // point. Bitmap24 covers the case of a size still at zero.
  iEcran->Picture = Bitmap24(iEcran->width(), iEcran->height());
  bmEcranX = Bitmap24(iEcran->width(), iEcran->height());
  bmEcran1 = Bitmap24(iEcran->width(), iEcran->height());
  bmEcran0X = Bitmap24(iEcran->width(), iEcran->height());
  bmCachePanneau = Bitmap24(larPann_, hauPann_);
  // 26. LED background in the trigger panel's colour.
  {
    // Read after the colours have been prepared, otherwise the lamp would stand on a background
    // that differs from its panel.
    const platform::TColor c = PanelDeclenchement->Color;
    ILedTrig->Picture.fill(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  }
  // 27. Screen geometry.
  preparePDessinO();
  EcranO->dimensionnementOX(pEcran2->width(), pEcran2->height(), reglages.idxNbDivEcran,
                            reglages.idxNbDivEcran);
  EcranO->setNbDivVert_BalXY(reglages.idxNbDivEcran);
  EcranO->setNbDivVert_Spec(reglages.idxNbDivEcran);
  // Positions count in tenths of a division: with 8 vertical divisions the range is -80 to 80 and
  // a mark every 10 falls on each division. nbDivVO must be settled first, which is why the
  // divisions are set above.
  for (TTrackBarWidget* tb : TBPosition) {
    tb->setMin(-10 * EcranO->nbDivVO);
    tb->setMax(10 * EcranO->nbDivVO);
    tb->setFrequency(10);
  }
  EcranO->redimensionnementO(pEcran2->width(), pEcran2->height());
  // 28. Bode and impedance quadrants, each range low to high as the screen model takes it.
  if (niveau2) {
    // Uses the frequency range as narrowed in step 23, so this block cannot move ahead of it.
    EcranO->PrepareQuadBodeZV(DM1.fBMin, DM1.fBMax);
    EcranO->PrepareQuadBodeHTrGain(DM1.trMin, DM1.trMax, DM1.phaseMin, DM1.phaseMax, 0.5f,
                                   DM1.typeEchBodeGain);
    EcranO->prepareQuadBodeNyquist(DM1.ReNyqMin, DM1.ReNyqMax, DM1.ImagNyqMin, DM1.ImagNyqMax);
    EcranO->dimensionnementBode(DM1.ModesBode[0], DM1.ModesBode[1], DM1.ModesBode[2],
                                DM1.ModesBode[3], DM1.typeEchBodeGain, DM1.typeEchBodeZFreq);
    EcranO->dimensionnementBodeGL(DM1.ModesBode[0], DM1.ModesBode[1], DM1.ModesBode[2],
                                  DM1.ModesBode[3], DM1.typeEchBodeGain, DM1.typeEchBodeZFreq,
                                  reglages.coDiv);
    // EcranO has a single orthonormal flag here, and it takes the impedance setting before the
    // impedance quadrants are prepared.
    EcranO->NyquistOrtho = DM1.ZNyquistOrtho;
    EcranO->PrepareQuadZHorZ(DM1.ZUtMin, DM1.ZUtMax, DM1.LogZUtMin, DM1.LogZUtMax, DM1.PhiZMin,
                             DM1.PhiZMax, 0.5f, DM1.typeEchZZ);
    EcranO->ReZ1 = DM1.ZReMin;
    EcranO->ReZ2 = DM1.ZReMax;
    EcranO->ImZ1 = DM1.ZImMin;
    EcranO->ImZ2 = DM1.ZImMax;
    // The current view is brought into line with the full ranges: the real part, provisionally 0
    // to 1, becomes -1 to 1, the same limits as those handed to the screen model.
    ReMinZCur = DM1.ZReMin;
    ReMaxZCur = DM1.ZReMax;
    ImMinZCur = DM1.ZImMin;
    ImMaxZCur = DM1.ZImMax;
    EcranO->prepareQuadZNyq(DM1.ZReMin, DM1.ZReMax, DM1.ZImMin, DM1.ZImMax);
    EcranO->dimensionnementZ();
  }
  // 29.
  SetUnitePhase(DM1.UnitePhase);
  DM1.nbVD = 4;
  DM1.VD = {0, 1, 2, 3};
  if (niveau2) {
    DM1.nbCDB = 3;
    DM1.CDB = {0, 1, 2};
  }
  // 30.
  update();
  // A distance in proportion to the number of divisions: index 0 gives 20, and a setting with
  // twice as many divisions would give 40.
  dOeilX = 20.0f / static_cast<float>(kNbDivEcran[0]) *
           static_cast<float>(kNbDivEcran[static_cast<std::size_t>(reglages.idxNbDivEcran)]);
  rc1 = {0.03183099f, 0.03183099f, 0.03183099f, 0.03183099f};
  // 31. Cursors of the custom-drawn track bars.
  CreeCurseursTrackBars();
  // 32. Unit installed or not.
  if (u != nullptr && u->CentraleInstallee) {
    // With an installed unit the channel headers are prepared and continuous acquisition is marked
    // as wanted. Otherwise the controls are switched off and both the presence and acquisition
    // timers stay stopped, so the window can be shown but does not acquire.
    prepareEntetesVoies();
    AModepermanent = ModePermanent = aecAuDeb_ = true;
    prepareCBAjouterCourbes();
    SBMemoriser->setEnabled(true);
  } else {
    ActiveTousComposants(false, true);
    TimerPresenceQL7X.Arrete();
    TimerAcquisitionX.Arrete();
    SBMemoriser->setEnabled(false);
  }
  // 33.
  QApplication::processEvents();
  // Lifted only after the event queue has been emptied, so that change events queued during the
  // construction are still ignored.
  bloqueChange = false;
  // 34. GDI screen shown with its background layer (OpenGL draws elsewhere).
  if (EcranEnOpenGL(*this)) {
    iEcran->hide();
  } else {
    iEcran->show();
    // Both upper layers start as the background (sharing its pixels until drawn on).
    bmEcranX = bmEcran1 = bmEcran0X;
  }
  // 35.
  hiN_ = iEcran->height();
  QApplication::processEvents();
  // 36. Settings history.
  nbReglagesMemorisesO = 1;
  // The history holds one entry, and the current index designates it; the index must stay below
  // nbReglagesMemorisesO.
  idxReglagesCourantsO = 0;
  // 37. Layout and faces.
  bmCapEcran = Bitmap24(1, 1);
  // Second call: the first one, in step 17, came before CreeControles had run. Texts and layout
  // follow, and the faces are drawn only after that, since they depend on both the colours and the
  // sizes.
  RePrepareCouleurs(*this);
  MAJTextes(*this);
  DimensionnementGeneral(false);
  PositionnementInitialCurseurs();
  dessineTousSB();
  prepareBoutonsChoixCanalAudio_();
  DESSINBoutonsChoixCanalAudio();
  dessineLegendesO(*this);
  // 38.
  LModeX->move(platform::Round32(coDimH * 24.0L), LModeX->y());
  QApplication::processEvents();
  // 39.
  MAJEmissionEnCours = false;
  MICAide->setEnabled(!lien.FichierAideCHM.isEmpty());
  // The wiring buttons open their topics of the help file: without one they are off from the start.
  for (TSpeedButtonWidget* b : {SBBodeBranchements, SBZBranchements}) b->setEnabled(!lien.FichierAideCHM.isEmpty());
  activationEdits(barre().registre.optionSaisieManuelle);
  MAJNbBalsActifs(*this);
  premierCalcul = true;
  visibiliteComposantsDispoSuivantCentrale();
  // Must remain the last statement, as it announces that every step above is complete.
  etatCreationTerminee = true;
}

// ---- Destruction ----------------------------------------------------------------------------

void TFicheOscillo_QL7_001::FormDestroy() {
  // Undoes FormCreate in an order that matters: timers stopped, settings stored, unit reset, then
  // the screen model, the images and the child windows freed.
  for (QImage* bm : {&bmCentre, &bm1DH, &bm1DB_, &bm02DH, &bm02DB, &bmCapEcran, &bmFond,
                     &bm1Boutons, &bm2Boutons}) {
    *bm = QImage();
  }
  // Stops the four timers before the objects their handlers could use go away. No matching release
  // follows, so the standby level stays raised until the window is gone.
  StandByTimers(true);
  // Settings are stored only when a unit is installed and the link has a store, so a window opened
  // without its unit does not overwrite what was saved. This comes before the unit's Reset because
  // SABodeUtilisee is read from the unit.
  if (QL7 != nullptr && QL7->CentraleInstallee && lien.reglages != nullptr) {
    EcritReglagesOscillo(*lien.reglages, CentralePourReglages(), reglages, barre(),
                         QL7->SABodeUtilisee, Programme().CodeLangue);
  }
  if (QL7 != nullptr) QL7->Reset();
  EcranO.reset();
  for (QImage* bm : {&bmEcran0X, &bmEcranX, &bmEcran1, &bmCachePanneau, &bmTB}) *bm = QImage();
  // The list and its count are emptied together, so that nothing walks over channels that are
  // gone.
  DM1.VM.clear();
  DM1.nbVM = 0;
  // The child windows: the field is cleared before the window goes.
  for (TFichePanneau** f : {&FichePanneauX, &FichePanneauY}) {
    QWidget* w = *f;
    *f = nullptr;
    // Deleting a null pointer does nothing, so this also holds if a panel was never made. Deleting
    // the child here also takes it off its Qt parent, which will not delete it a second time.
    delete w;
  }
  QWidget* const hote = ficheEcran;
  ficheEcran = nullptr;
  // Closed in full screen: the screen image goes back to its panel, not with the host.
  if (iEcran != nullptr && hote != nullptr && iEcran->parentWidget() == hote) iEcran->setParent(pEcran2);
  delete hote;
}

// Closing merely hides the window here. Stopping the timers and storing the settings wait for the
// destructor.
void TFicheOscillo_QL7_001::closeEvent(QCloseEvent* event) {
  event->accept();
  hide();
}

// ---- Reset ----------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::RAZ() {
  // Returns a built window to its starting measurement: sweep mode, channels 0 and 1 on,
  // continuous acquisition, no filter, threshold trigger at 0. State and buttons are set side by
  // side, because setting a button down here stands for the display and the matching variable or
  // call carries the effect. It needs the controls made by FormCreate.
  TCentrale* u = QL7;
  // Bounds the channel count to the four entries of the per-channel arrays; without a unit it is 0
  // and the channel loops do nothing.
  const int n = u != nullptr ? std::clamp(u->nbCanauxUt, 0, 4) : 0;
  // 1.
  AGererMesures->setEnabled(false);
  if (lien.activeBoutonGererMesuresBarre) lien.activeBoutonGererMesuresBarre(false);
  if (u != nullptr) u->nbVoiesActivesX = 0;
  // 2. Two empty measured channels.
  DM1.nbVM = 2;
  DM1.VM.assign(2, TVoieMesuree{});
  DM1.spectreDispoDo = DM1.fourierDispoDo = false;
  // 3. Spectrum scales.
  DM1.idxResSpectreDo = 3;
  DM1.idxEchFreqSPEC_LIN_Do = 2;
  DM1.FreqParDivSPEC_LIN_Do = 200;
  DM1.idxEchFreqSPEC_LOG_Do = 3;
  DM1.nbDecadesFreqSPEC_ACC_Do_ = 4;
  // 4. Channels of the sweep and XY.
  CAOsc[0] = true;
  if (n >= 2) CAOsc[1] = true;
  if (n >= 3) CAOsc[2] = false;
  if (n >= 4) CAOsc[3] = false;
  // The last step loops over this count after the channels have been switched on again; if it were
  // still 0 there, no measured channel would be prepared.
  nbCnxActifsBalXY = 0;
  CanalQuadrilleeSpectrePhys = 0;
  SBBalayage->setDown(true);
  // 5. Sensitivity index 1 on every channel.
  for (int c = 0; c < n; ++c) idxSensCASpectre[static_cast<std::size_t>(c)] = 1;
  for (int c = 0; c < n; ++c) {
    setSensibilite(c, 1);
    idxSensCAOsc[static_cast<std::size_t>(c)] = 1;
    // A unit may offer a single sensitivity, in which case there is no button at index 1 to press.
    if (sbSens[c].size() > 1) sbSens[c][1]->setDown(true);
    // Together with the test after the loop, this clears the pretrigger rate exactly once whatever
    // the count: here when there are two channels or more, below when there are none or one.
    if (c == 1) tauxPretrigApp = 0;
  }
  if (n < 2) tauxPretrigApp = 0;
  // 6. No filter.
  for (int c = 0; c < n; ++c) {
    filtre[static_cast<std::size_t>(c)] = 0;
    SBFiltre[c][0]->setDown(true);
  }
  // 7. XY abscissa.
  CanalAbsPhys = 0;
  DM1.VoieAbsDo = 0;
  SBVoiesAbs_[0]->setDown(true);
  // 8. Trigger: threshold, rising edge, level 0, channel 0, no pretrigger.
  changeTypeDecl(1);
  SBSynchroSeuil->setDown(true);
  if (u != nullptr) {
    u->USeuilDecl = 0;
    u->vSeuilDecl = 0;
    // The guard surrounds setText so that the box's change handler does not take this text for a
    // value typed by the user. It must be released straight afterwards, or later typing would be
    // ignored.
    bloqueChangeEdit = true;
    EditUSeuilDecl->setText(QStringLiteral("  ") + FormateNombre(3, 4, u->vSeuilDecl) + u->unitevSeuil);
    bloqueChangeEdit = false;
    u->setSensDeclSeuil(0, false);
  }
  SBMontant->setDown(true);
  if (u != nullptr) {
    u->setVoieSynchro(0, false);
    u->setPretrig(0, false);
  }
  // Shows the rate cleared in step 5, so the box reads 0 %; this line has to come after that step.
  EditPreTrig->setText(QStringLiteral("  ") + QString::number(platform::Round(tauxPretrigApp)) +
                       QStringLiteral(" %"));
  // 9.
  DM1.BodeDispoDo = DM1.ZDispoDo = false;
  // 10. Continuous acquisition.
  ModePermanent = true;
  // Single-shot is unavailable while acquisition is continuous, so its button follows the opposite
  // of ModePermanent.
  SBMonocoup->setEnabled(!ModePermanent);
  SBModePermanent->setDown(true);
  if (u != nullptr) u->acquisitionUtilisateur = true;
  // 11. Channels 0 and 1 on, the others off.
  SBVoiesActives[0]->setDown(true);
  SBVoiesActives[1]->setDown(true);
  activationCanalX(0, true);
  activationCanalX(1, true);
  for (int c = 2; c < n; ++c) activationCanalX(c, false);
  // 12. Time base.
  DM1.idxBalayageDo = IndexBalayageOffert(7, nbBals);
  MAJActivationVoie();
  for (int c = 0; c < n; ++c) TBPosition[c]->setPosition(0);
  // 13. Sweep mode.
  setModeGeneral(0, false);
  // The two button rows can differ in length, so the index is tested against each; an index beyond
  // a row leaves that row as it is.
  const auto idxBal = static_cast<std::size_t>(DM1.idxBalayageDo);
  if (idxBal < SBBals1.size()) SBBals1[idxBal]->setDown(true);
  if (idxBal < SBDureesXY.size()) SBDureesXY[idxBal]->setDown(true);
  // 14.
  prepareComposantsDeclenchement();
  PositionnementInitialCurseurs();
  MAJCurseurs(0);
  // 15. The measured channels of the sweep and XY.
  for (int l = 0; l < nbCnxActifsBalXY; ++l) {
    const int c = CnxActifsBalXY[static_cast<std::size_t>(l)];
    if (c < 0 || c >= 4) continue;
    if (DM1.VM.size() <= static_cast<std::size_t>(c)) DM1.VM.resize(static_cast<std::size_t>(c) + 1);
    TVoieMesuree& vm = DM1.VM[static_cast<std::size_t>(c)];
    vm.dessinee = true;
    // Relies on the sensitivities having been reset in step 5, since sensX is copied as it stands
    // at this moment.
    vm.sensVM = sensX[static_cast<std::size_t>(c)];
    vm.clVMO = clsV[static_cast<std::size_t>(c)];
    vm.clVMG = AssombritCouleur(clsV[static_cast<std::size_t>(c)], 25);
    vm.idxClVM = l;
  }
}

// ---- Actions --------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::aQuitterExecute(QObject* Sender) {
  // The quit action ends here without effect; leaving the window goes through quitter() and the
  // link's callback.
  if (Sender == aQuitter) return;
  if (Sender == AGererMesures) {
    SBGererMesuresClick(AGererMesures);
    return;
  }
  if (Sender == ANouveau) RAZ();
}

// Leaves the closing to the owner of the link. With no callback installed, the request is ignored.
void TFicheOscillo_QL7_001::quitter() {
  if (lien.quitter) lien.quitter();
}

// Suspends or resumes the four timers, with nesting. Two suspensions need two releases: the level
// goes 1, 2, then 1 with everything still stopped, and the timers come back only at 0. Each call
// with true therefore needs its own call with false.
void TFicheOscillo_QL7_001::StandByTimers(bool EnStandby1) {
  std::array<std::pair<TMinuterieSeam*, bool*>, 4> timers{{
      {&TimerAcquisitionX, &TimerAcquisitionXEnabled},
      {&TimerCapteurs, &TimerCapteursEnabled},
      {&TimerAB, &TimerABEnabled},
      {&TimerPresenceQL7X, &TimerPresenceQL7Xenabled},
  }};
  if (EnStandby1) {
    TimersEnStandBy = true;
    // Only the outermost suspension keeps the states: an inner one would keep "off".
    if (niveauStandBy++ > 0) return;
    // The states go into window members, so changing one of them during the standby changes what
    // will run at the release.
    for (auto& [t, etat] : timers) {
      *etat = t->Actif();
      t->Arrete();
    }
    return;
  }
  // An extra release is ignored, which keeps the level from going negative and upsetting the next
  // suspension.
  if (niveauStandBy == 0) return;  // nothing suspended
  if (--niveauStandBy > 0) return;
  TimersEnStandBy = false;
  // A timer that already runs is left alone, as starting it again could restart its interval. One
  // that was off before the standby is stopped, even if something started it in the meantime.
  for (auto& [t, etat] : timers) {
    if (*etat) {
      if (!t->Actif()) t->Demarre();
    } else {
      t->Arrete();
    }
  }
}

// ---- Front panel ----------------------------------------------------------------------------

TIdentiteControle TFicheOscillo_QL7_001::IdentifieControle(QObject* Sender) const {
  // Tells a handler which control sent an event: code and help topic from the tag, family and
  // indices from the arrays that hold the control. A null sender gives the default identity, and a
  // type not listed below counts as tag 0.
  TIdentiteControle id;
  if (Sender == nullptr) return id;
  int tag = 0;
  if (auto* b = dynamic_cast<TSpeedButtonWidget*>(Sender)) tag = b->Tag;
  else if (auto* t = dynamic_cast<TTrackBarWidget*>(Sender)) tag = t->Tag;
  else if (auto* l = dynamic_cast<TLabelPm*>(Sender)) tag = l->Tag;
  else if (auto* im = dynamic_cast<TImagePm*>(Sender)) tag = im->Tag;
  else if (auto* g = dynamic_cast<TGroupBoxPm*>(Sender)) tag = g->Tag;
  else if (auto* e = dynamic_cast<TEditPm*>(Sender)) tag = e->Tag;
  // A tag packs two numbers as topic x 10000 + code: 360012 gives code 12 and topic 36. Codes must
  // therefore stay below 10000, or they would spill into the topic.
  id.code = tag % 10000;
  id.sujet = tag / 10000;
  // Compares addresses as QObject pointers, because the arrays hold different widget types. Sender
  // is not null here, so an empty slot cannot match. On success only the family and i are set; k
  // keeps its default.
  const auto cherche = [&](TFamilleControle famille, const auto& tableau) {
    for (std::size_t i = 0; i < tableau.size(); ++i) {
      if (static_cast<const QObject*>(tableau[i]) == Sender) {
        id.famille = famille;
        id.i = static_cast<int>(i);
        return true;
      }
    }
    return false;
  };
  using F = TFamilleControle;
  // The chain stops at the first array that contains the sender. A new array of controls has to be
  // added here with its own family, otherwise its members come out as Unique.
  if (cherche(F::gbVoies, gbVoies) || cherche(F::iTitreGBVoies, iTitreGBVoies) ||
      cherche(F::SBChangerSourceAudio, SBChangerSourceAudio) || cherche(F::SBModeDiff, SBModeDiff) ||
      cherche(F::SBDecal, SBDecal) || cherche(F::SBVoiesActives, SBVoiesActives) ||
      cherche(F::SBInversion, SBInversion) || cherche(F::SB_CAP_1, SB_CAP_1) ||
      cherche(F::SB_CAP_2, SB_CAP_2) || cherche(F::TBdecal, TBdecal) ||
      cherche(F::TBPosition, TBPosition) || cherche(F::bbPosCentrage, bbPosCentrage) ||
      cherche(F::bbPos1DH, bbPos1DH) || cherche(F::bbPos1DB, bbPos1DB) ||
      cherche(F::bbPos02DH, bbPos02DH) || cherche(F::bbPos02DB, bbPos02DB) ||
      cherche(F::iLegendes, iLegendes) || cherche(F::SBSpectreSignaux, SBSpectreSignaux) ||
      cherche(F::SBVoiesSynchro, SBVoiesSynchro) || cherche(F::SBVoiesAbs_, SBVoiesAbs_) ||
      cherche(F::SBBals1, SBBals1) || cherche(F::SBDureesXY, SBDureesXY) ||
      cherche(F::SBEchtSpec, SBEchtSpec) || cherche(F::SBEchFreqSpecLin, SBEchFreqSpecLin) ||
      cherche(F::SBEchFreqSpecLog, SBEchFreqSpecLog) || cherche(F::SBResSpec, SBResSpec) ||
      cherche(F::SBBodeVoiesEn, SBBodeVoiesEn) || cherche(F::SBZEAiZ, SBZEAiZ) ||
      cherche(F::SBZEAiR, SBZEAiR) || cherche(F::SBZSAi, SBZSAi) ||
      cherche(F::SBZChxResA, SBZChxResA) || cherche(F::SBZChxResMult, SBZChxResMult) ||
      cherche(F::SBChoixEntreesAudio, SBChoixEntreesAudio)) {
    return id;
  }
  // Filters and sensitivities are held per channel, so i is the channel and k the position in its
  // row. The sensitivity rows vary in length, hence the test on each row's size.
  for (std::size_t i = 0; i < 4; ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      if (SBFiltre[i][k] == Sender) {
        id.famille = F::SBFiltre;
        id.i = static_cast<int>(i);
        id.k = static_cast<int>(k);
        return id;
      }
    }
    for (std::size_t k = 0; k < sbSens[i].size(); ++k) {
      if (sbSens[i][k] == Sender) {
        id.famille = F::sbSens;
        id.i = static_cast<int>(i);
        id.k = static_cast<int>(k);
        return id;
      }
    }
  }
  // Reached by any control outside the arrays; the caller then has the code, or the pointer
  // itself, to tell it by.
  id.famille = F::Unique;
  return id;
}

// Common handler of the screen menu, which recognises its entries by pointer. Nothing happens
// while a configuration is in progress, and each callback of the link is tested, since any of them
// may be absent.
void TFicheOscillo_QL7_001::MICModePleinEcranClick(QObject* Sender) {
  if (lien.configurationEnCours && lien.configurationEnCours()) return;
  if (Sender == MICPanneauControle) {
    if (lien.montreBarre) lien.montreBarre();
  } else if (Sender == MICCurseurs) {
    // As the cursor button itself.
    if (SBCurseurs == nullptr) return;
    // The button's state is flipped before Changements is called, so that the handler sees the new
    // state as it would after a click.
    SBCurseurs->setDown(!SBCurseurs->Down());
    Changements(SBCurseurs);
  } else if (Sender == MICAide) {
    if (!lien.FichierAideCHM.isEmpty() && lien.ouvreAide) lien.ouvreAide(lien.FichierAideCHM, 36);
  } else if (Sender == MICModePleinEcran) {
    // As the bar's full-screen button itself.
    if (lien.basculePleinEcran) lien.basculePleinEcran();
  } else if (Sender == MICOptionsEcran) {
    // The bar's options, opened on their display page.
    if (MICModePleinEcran != nullptr) MICModePleinEcran->setText(TextesUI[33]);
    if (lien.optionsAffichage) lien.optionsAffichage();
  }
}

// Opens the help topic of a control. Track bars and edit boxes carry it in HelpContext, whatever
// their tag says; other controls have it in the upper part of their tag, so a tag of 360012 opens
// topic 36. A topic of 0 means none, and nothing opens.
void TFicheOscillo_QL7_001::Aide(QObject* Sender) {
  if (lien.FichierAideCHM.isEmpty() || !lien.ouvreAide) return;
  int sujet = 0;
  if (auto* t = dynamic_cast<TTrackBarWidget*>(Sender)) {
    sujet = t->HelpContext;
  } else if (auto* e = dynamic_cast<TEditPm*>(Sender)) {
    sujet = e->HelpContext;
  } else {
    sujet = IdentifieControle(Sender).sujet;
  }
  if (sujet != 0) lien.ouvreAide(lien.FichierAideCHM, sujet);
}
