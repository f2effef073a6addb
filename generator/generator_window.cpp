#include "generator/design_units.h"
#include "generator/generator_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "generator/generator_ranges.h"
#include "platform/canvas/font_mapping.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"
#include "shell/program_state.h"
#include "shell/seam_timer.h"

TFicheGBF_QL7* FicheGBF_QL7 = nullptr;
TFicheGBF_QL7* FicheGBF_QL7_2 = nullptr;

using gbf::Couleur;
using gbf::r;
using gbf::t;

namespace {

}  // namespace

TFicheGBF_QL7::TFicheGBF_QL7(TCentrale* unite, int numero, TLienFenetreGBF lienBarre,
                             QWidget* parent)
    : QWidget(parent), QL7(unite), lien(std::move(lienBarre)) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  QFont police(QStringLiteral("Arial"));
  police.setPixelSize(15);
  setFont(police);
  if (lien.sRGBF1_DEM == nullptr) lien.sRGBF1_DEM = &sRGBF1_propre_;
  if (lien.sRGBF2_DEM == nullptr) lien.sRGBF2_DEM = &sRGBF2_propre_;
  TimerAB = std::make_unique<TMinuterieSeam>(10, this);
  TimerAB->setHandler([this] { TimerABTimer(); });

  // 1. Guards and the output number.
  bloqueReglages = true;
  BloqueMR = false;
  epsTB = 1;
  numGBF = numero == 2 ? 2 : 1;
  CreeComposants();
  NommeComposants();

  // 2 to 4. The window's values in the settings store, and the start-up texts of the outputs.
  if (lien.reglages != nullptr) {
    reglagesFenetre = LitReglagesGBF(*lien.reglages, ContexteReglages(), *lien.sRGBF1_DEM, *lien.sRGBF2_DEM);
  }

  // 5. Colours.
  PanelPeriodiqueX->setEnabled(false);
  prepareJeuCl(idxJeuClGBF);
  RePrepareCouleurs();

  // 6. Scale and preliminary sizes, which only serve the placement.
  codimH = static_cast<float>(optionTailleGBF / 100.0 * 0.8);
  codimV = codimH;
  rlfB3 = std::min(7, t(3 * codimH));
  rlfB4 = std::min(7, t(4 * codimH));
  wiLed = t(14 * codimH);
  SBModSurGBFBis->hide();
  PanelTitreGBF->setGeometry(0, 0, width(), 33);
  PanelModeEmission->setGeometry(0, PanelTitreGBF->height(), t(195 * codimH), t(462 * codimV));
  const int gauche = PanelModeEmission->geometry().right() + 1 + 2;
  const int haut = PanelTitreGBF->height() + 2;
  PanelPeriodiqueX->setGeometry(gauche, haut, t(368 * codimH), t(462 * codimV));
  PanelUContinue->setGeometry(gauche, haut, t(182 * codimH), t(390 * codimV));
  PanelSalves->setGeometry(gauche, haut, t(408 * codimH), t(475 * codimV));
  PanelPorteuseMA->setGeometry(gauche, haut, t(219 * codimH), t(475 * codimV));
  PanelImpulsions->setGeometry(gauche, haut, t(466 * codimH), t(382 * codimV));

  // 7. The client area on the periodic panel, and the window's place beside the bar.
  const int W = PanelPeriodiqueX->x() + PanelPeriodiqueX->width() + 2;
  const int H = PanelPeriodiqueX->y() + PanelPeriodiqueX->height();
  AjusteTailleClient(W, H);
  const QRect& zone = lien.RectWorkArea;
  const double gaucheFenetre = std::min<double>(zone.x() + zone.width() - W - 20,
                                                static_cast<double>(lien.larScr - W) * (numGBF - 1));
  const double hautFenetre = std::min<double>(zone.y() + zone.height() - H,
                                              lien.topBarre + lien.hauteurBarre + 10 * numGBF);
  move(platform::Round32(gaucheFenetre), platform::Round32(hautFenetre));
  PanelHarmo->setFixedHeight(t(520 * codimH));
  const bool compose = QL7 != nullptr && QL7->uPer[numGBF] && QL7->uPer[numGBF]->forme == 3;
  PCUper->setTabVisible(PCUper->indexOf(TSFormes), compose);

  // 9. Ranges: as many as the unit's highest generator frequency needs.
  int N = 6;
  if (QL7 != nullptr) {
    QL7->determine_tSkipEmission();
    QL7->MAJFreqMaxGBF();
    N = NombreGammesFrequence(QL7->FreqMaxGBF, QL7->coFreqC);
  }
  const int nbSalves = NombreGammesSalves(N);
  if (QL7 != nullptr) {
    if (QL7->uPer[numGBF]) QL7->uPer[numGBF]->nbMultFreq = N;
    if (QL7->uSalve[numGBF]) QL7->uSalve[numGBF]->nbMultFreqPor = nbSalves;
    if (QL7->uImp[numGBF]) QL7->uImp[numGBF]->nbMultFreq = N;
    if (QL7->uPorteuse[numGBF]) QL7->uPorteuse[numGBF]->nbMultFreq = N;
    if (QL7->UBodeZ) QL7->UBodeZ->nbMultFreq = N;
  }
  // 10. Their texts, named from the bars' own scale (generator_ranges.h): on the QL7 and the
  // Telmar the unit's highest frequency, on the K4 what its bars cover whichever inputs are on.
  const double coFreqC = QL7 != nullptr ? QL7->coFreqC : 1.0;
  const TTextesGammes periodiques = TextesGammes(HautDesGammes(TableMultFreq, N, coFreqC), N);
  sMultFreq = periodiques.sMult;
  sMultFreqMin = periodiques.sMin;
  sMultFreqMax = periodiques.sMax;
  const TTextesGammes salves = TextesGammes(HautDesGammes(TableMultFreqSalve, nbSalves, coFreqC), nbSalves);
  sMultFreqSalves = salves.sMult;
  sMultFreqSalvesMin = salves.sMin;
  sMultFreqSalvesMax = salves.sMax;

  // 11. The output starts off, periodic preselected.
  if (QL7 != nullptr) {
    QL7->modeEmissionPm[numGBF] = TCentrale::kEmissionArret;
    QL7->modeEmissionPmAvantArret[numGBF] = TCentrale::kEmissionPeriodique;
  }

  // 12 to 14. Buttons, control values and the output's start values.
  PrepareBoutons();
  ValeursInitiales();

  // 15 to 17.
  bloqueReglages = false;
  for (TEditPm* e : {EditFreq, EditAmpl, EditCC, EditRappCycl, EditNbHarmo, EditFreqImpulsions,
                     EditNiveauImpulsions, EditDureeImpulsions, EditPerSalveX, EditFreqSalve,
                     EditAmplSalve, EditFreqPor, EditAmplPor, EditExcMFX, EditUContinue}) {
    QFont f = e->font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setBold(true);
    e->setFont(f);
  }
  {
    platform::TFont symbole;
    symbole.Name = QStringLiteral("Symbol");
    QFont f = EditPhase->font();
    f.setFamily(platform::ResolveFont(symbole).family());
    f.setBold(true);
    EditPhase->setFont(f);
  }
  PCUper->setCurrentWidget(TSAmpl);
  SBoxHarmo->ensureVisible(0, 0);
  LMode_GENERAL->setAlignment(Qt::AlignCenter);
  SBtMarcheArret->setEnabled(QL7 != nullptr && QL7->CentraleInstallee);
  nbReglagesMemorisesGBF = 0;
  idxReglagesCourantsGBF = -1;
  premiereMiseEnMarche = true;

  // 18 and 19.
  PrepareTrackBarsGBF();
  RelieGestionnaires();
  RelieGestionnairesHarmoniquesSalves();
  PrepareAide();
  MAJTextes();
  dimensionnementGeneral();
  dessineTousSB(false);
  activationEdits(lien.optionSaisieManuelle);
}

TContexteReglagesGBF TFicheGBF_QL7::ContexteReglages() const {
  TContexteReglagesGBF c;
  c.nomCentrale = QL7 != nullptr ? QL7->nomCentrale : QString();
  c.numGBF = numGBF;
  c.typeCentraleActive = lien.typeCentraleActive;
  c.versionsIdentiques = lien.versionsIdentiques;
  // Read from the bar when used: the preferences may have changed it since the window was made.
  c.optionControleOptions = lien.optionsBarre != nullptr ? lien.optionsBarre->optionControleOptions : 0;
  return c;
}

TFicheGBF_QL7::~TFicheGBF_QL7() {
  if (lien.reglages != nullptr && QL7 != nullptr) {
    TContexteReglagesGBF c = ContexteReglages();
    c.CentraleInstallee = QL7->CentraleInstallee;
    if (lien.mosaique != nullptr && lien.mosaique->modeMosaique) {
      c.modeMosaique = true;
      c.AoptionTailleGBF = lien.mosaique->etats[static_cast<std::size_t>(numGBF)].AoptionTaille;
    }
    EcritReglagesGBF(*lien.reglages, c, reglagesFenetre,
                     numGBF == 2 ? *lien.sRGBF2_DEM : *lien.sRGBF1_DEM);
  }
  for (TTrackBarGBF& b : trackBars) b.bmCurs = QImage();
  // A window freed while it fades ends its fade: the program would otherwise wait for it
  // forever (no sensor poll, no resize handled).
  if (sensFondu != 0 && Programme().SensFondu == sensFondu) Programme().SensFondu = 0;
  if (FicheGBF_QL7 == this) FicheGBF_QL7 = nullptr;
  if (FicheGBF_QL7_2 == this) FicheGBF_QL7_2 = nullptr;
}

void TFicheGBF_QL7::ValeursInitiales() {
  // The bars' ranges first: the controls below are placed within them.
  TBCCX->setRange(0, 200);
  TBRappCycl->setRange(0, 1000);
  TBPhase->setRange(0, 20000);
  TBFreqGros->setRange(0, 40);
  TBFreqFin->setRange(0, 100);
  TBAmplX->setRange(0, 200);
  TBPerSalveGrosX->setRange(0, 100);
  TBPerSalveFin->setRange(0, 100);
  TBFreqSalveGros->setRange(0, 40);
  TBFreqSalveFin->setRange(0, 100);
  TBAmplSalve->setRange(0, 200);
  TBExcMFX->setRange(0, 1000);
  TBFreqPorGros->setRange(0, 40);
  TBFreqPorFin->setRange(0, 100);
  TBAmplPor->setRange(0, 200);
  TBUContinue->setRange(0, 500);
  TBFreqImpulsionsGros->setRange(0, 40);
  TBFreqImpulsionsFin->setRange(0, 100);
  TBDureeImpulsions->setRange(0, 100);
  TBNiveauImpulsionsX->setRange(0, 200);

  // The periodic signal: offset, frequency, amplitude, duty cycle, phase, harmonics.
  TuPer* uPer = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  const int idxCC = uPer != nullptr ? std::clamp(uPer->IdxCoCC, 0, 2) : 0;
  const double f = idxCC == 0 ? 1.0 : (idxCC == 1 ? 0.1 : 0.01);
  const long double CC = uPer != nullptr ? uPer->CC : 0.0L;
  TBCCX->setValue(platform::Round32(static_cast<double>((1 - CC / (10 * f)) * 100)));
  EditCC->setText(FormateNombre(3, 4, CC) + QStringLiteral("V"));
  prepareParametresFreq();
  prepareParametresAmpl();
  TBRappCycl->setValue(500);
  EditRappCycl->setText(QString::number(
      platform::Round32(static_cast<double>(uPer != nullptr ? uPer->RC * 100 : 50))));
  const long double phi = uPer != nullptr ? uPer->phi : 0.0L;
  EditPhase->setText(platform::SymbolToUnicode(FormateNombre(3, 4, phi / M_PIl) + QStringLiteral("p")));
  TBPhase->setValue(20000);
  bloqueChangeNbH = true;
  UDNbHarmoniques->setRange(2, 50);
  UDNbHarmoniques->setValue(10);
  EditNbHarmo->setText(QStringLiteral("10"));
  if (uPer != nullptr) uPer->setNbHarmoniques(10);
  bloqueChangeNbH = false;

  // The bursts: the period's limits and bars, then their frequency and amplitude.
  SetPeriodeMaxMinSalves();
  TBPerSalveFin->setValue(0);
  if (QL7 != nullptr && QL7->uSalve[numGBF]) {
    TuSalve& s = *QL7->uSalve[numGBF];
    TBPerSalveGrosX->setValue(platform::Round32(s.periode * s.diviPer));
    AfficheValSalve();
  }
  prepareParametresFreqSalve();
  prepareParametresAmplSalve();
  TBExcMFX->setValue(100);

  // The carrier and the pulses start from the periodic signal; their controls show them.
  if (QL7 != nullptr && uPer != nullptr) {
    if (TuPer* p = QL7->uPorteuse[numGBF].get()) {
      p->freq = 20 * uPer->freq;
      p->per = 1 / p->freq;
      p->Ampl = 2 * uPer->Ampl;
    }
    if (TuImpulsion* i = QL7->uImp[numGBF].get()) {
      i->Niveau = 10;
      i->Duree = 1E-6L;
      i->freq = 100;
      i->per = 1.0L / 100;
    }
  }
  prepareParametresFreqPor();
  prepareParametresAmplPor();
  prepareParametresFreqImpulsions();
  prepareParametresNiveauImpulsions();
}

// ---- Life of the window ------------------------------------------------------------------------

void TFicheGBF_QL7::FormActivate() {
  setWindowTitle(FormateTexte(TexteAnnexe(TAnnexe::TitreGenerateur), {numGBF}));
  SBtMarcheArret->setEnabled(QL7 != nullptr && QL7->CentraleInstallee);
  if (lien.restaureFenetresDessus) lien.restaureFenetresDessus();
}

void TFicheGBF_QL7::FormDeactivate() {
  if (lien.restaureFenetresDessus) lien.restaureFenetresDessus();
}

void TFicheGBF_QL7::FormClose() {
  setWindowTitle(QStringLiteral("GBF - SA%1").arg(numGBF));
  showMinimized();
  if (lien.restaureFenetresDessus) lien.restaureFenetresDessus();
}

void TFicheGBF_QL7::closeEvent(QCloseEvent* event) {
  // The system's close command (the user's) minimises: the window and its settings stay. A
  // close that the program asks for itself, as when the application quits, closes.
  if (!event->spontaneous()) {
    event->accept();
    return;
  }
  event->ignore();
  FormClose();
}

void TFicheGBF_QL7::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      FormActivate();
    else
      FormDeactivate();
  }
}

void TFicheGBF_QL7::MontreAvecFondu() {
  TEtatProgramme& p = Programme();
  if (p.EffetsFenetres) {
    AlphaBlendValue = 0;
    setWindowOpacity(0.0);
    p.SensFondu = sensFondu = 1;
    AlphaBlend = true;
    TimerAB->Demarre();
  }
  show();
}

void TFicheGBF_QL7::CacheAvecFondu() {
  TEtatProgramme& p = Programme();
  if (!p.EffetsFenetres) {
    hide();
    return;
  }
  AlphaBlendValue = 255;
  p.SensFondu = sensFondu = -1;
  AlphaBlend = true;
  TimerAB->Demarre();
}

void TFicheGBF_QL7::VerifieFondu() { TimerAB->Verifie(); }

void TFicheGBF_QL7::TimerABTimer() {
  TEtatProgramme& p = Programme();
  if (!p.EffetsFenetres) {
    TimerAB->Arrete();
    return;
  }
  // Each window follows its own direction: two windows fading together would otherwise stop
  // each other half way when the first one ends.
  if (sensFondu == 1) {
    AlphaBlendValue = std::min(255, AlphaBlendValue + 25);
    setWindowOpacity(AlphaBlendValue / 255.0);
    const QPointer<TFicheGBF_QL7> vivante(this);
    platform::ProcessMessages();
    // A unit change handled while the messages ran has freed the window: nothing of it is left.
    if (vivante.isNull()) return;
    // A hide asked while the messages ran has turned the fade round: the next ticks carry it.
    if (sensFondu != 1) return;
    if (AlphaBlendValue >= 255) {
      TimerAB->Arrete();
      AlphaBlend = false;
      setWindowOpacity(1.0);
      p.SensFondu = sensFondu = 0;
    }
  } else if (sensFondu == -1) {
    AlphaBlendValue = std::max(0, AlphaBlendValue - 25);
    setWindowOpacity(AlphaBlendValue / 255.0);
    const QPointer<TFicheGBF_QL7> vivante(this);
    platform::ProcessMessages();
    if (vivante.isNull()) return;
    // Likewise a show asked during the fade-out.
    if (sensFondu != -1) return;
    if (AlphaBlendValue <= 0) {
      TimerAB->Arrete();
      hide();
      p.SensFondu = sensFondu = 0;
    }
  }
}

// ---- Dragging by the background ----------------------------------------------------------------

void TFicheGBF_QL7::FormMouseDown(int bouton, QPoint position) {
  if (bouton != 1) return;
  modeSouris = 2;
  x0Souris = position.x();
  y0Souris = position.y();
  top0 = y();
  left0 = x();
}

void TFicheGBF_QL7::FormMouseMove(QPoint position) {
  if (modeSouris != 2 || (position.x() == x0Souris && position.y() == y0Souris)) return;
  const int gauche = position.x() + left0 - x0Souris;
  const int haut = position.y() + top0 - y0Souris;
  move(gauche, haut);
  left0 = gauche;
  top0 = haut;
  // Screen coordinates do not follow the window as a control's own would: the pointer's place
  // becomes the new reference.
  x0Souris = position.x();
  y0Souris = position.y();
}

void TFicheGBF_QL7::FormMouseUp(int bouton) {
  modeSouris = 0;
  if (bouton == 2 && !lien.FichierAideCHM.isEmpty() && lien.ouvreAide)
    lien.ouvreAide(lien.FichierAideCHM, 500);
}

namespace {

int NumeroBouton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 3;
    default: return 0;
  }
}

}  // namespace

// The pointer is followed in screen coordinates: the window moves under the control that
// received the press, and the display server confirms the moves later than they are asked for.
// An event that a drag area passes on to its parent (a label to its panel) is seen once.
void TFicheGBF_QL7::TraiteSouris(QMouseEvent* m) {
  const QPoint global = m->globalPosition().toPoint();
  const auto cle = std::make_tuple(static_cast<const void*>(m), static_cast<int>(m->type()),
                                   global.x(), global.y(), m->timestamp());
  if (cle == derniereSouris_) return;
  derniereSouris_ = cle;
  switch (m->type()) {
    case QEvent::MouseButtonPress: FormMouseDown(NumeroBouton(m->button()), global); break;
    case QEvent::MouseMove: FormMouseMove(global); break;
    case QEvent::MouseButtonRelease: FormMouseUp(NumeroBouton(m->button())); break;
    default: break;
  }
}

bool TFicheGBF_QL7::eventFilter(QObject* objet, QEvent* event) {
  const QEvent::Type type = event->type();
  if (objet == IReglageSalve) {
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(event);
      if (type == QEvent::MouseButtonPress) IReglageSalveMouseDown(NumeroBouton(m->button()), m->position().toPoint());
      if (type == QEvent::MouseMove) IReglageSalveMouseMove(m->position().toPoint());
      if (type == QEvent::MouseButtonRelease) IReglageSalveMouseUp(NumeroBouton(m->button()));
    }
    return QWidget::eventFilter(objet, event);
  }
  if (objet == UDNbHarmoniques) {
    if (type == QEvent::MouseButtonRelease)
      Aide(objet, NumeroBouton(static_cast<QMouseEvent*>(event)->button()));
    return QWidget::eventFilter(objet, event);
  }
  // A double click on the periodic panel itself does what the window's activation does.
  if (objet == PanelPeriodiqueX && type == QEvent::MouseButtonDblClick) {
    if (PanelPeriodiqueX->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr)
      FormActivate();
    return QWidget::eventFilter(objet, event);
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return QWidget::eventFilter(objet, event);
  auto* m = static_cast<QMouseEvent*>(event);
  // A press or release that a control of its own passed on to the area (a group box, an edit)
  // is that control's, not the background's; a drag under way follows the pointer anywhere.
  const bool glissement = modeSouris == 2 && type != QEvent::MouseButtonPress;
  if (glissement || SurLeFond(static_cast<QWidget*>(objet), m->position().toPoint()))
    TraiteSouris(m);
  return QWidget::eventFilter(objet, event);
}

bool TFicheGBF_QL7::SurLeFond(QWidget* zone, QPoint position) const {
  const QWidget* dessous = zone->childAt(position);
  if (dessous == nullptr) return true;
  const auto zones = ZonesDeGlissement();
  return std::find(zones.begin(), zones.end(), dessous) != zones.end();
}

// The form itself, where no control covers it.
void TFicheGBF_QL7::mousePressEvent(QMouseEvent* event) {
  if (childAt(event->position().toPoint()) == nullptr) TraiteSouris(event);
}

void TFicheGBF_QL7::mouseMoveEvent(QMouseEvent* event) {
  if (childAt(event->position().toPoint()) == nullptr || modeSouris == 2) TraiteSouris(event);
}

void TFicheGBF_QL7::mouseReleaseEvent(QMouseEvent* event) {
  if (childAt(event->position().toPoint()) == nullptr || modeSouris == 2) TraiteSouris(event);
}

void TFicheGBF_QL7::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Couleur(Color));
}

// ---- Texts of the title ------------------------------------------------------------------------
