// The generator window's layout: every control placed from its design length times the scale
// (codimH = codimV = size option / 100 × 0.8), one parameter panel beside the mode column, and
// the client area fitted to the panel of the emission mode.
#include <QFontMetrics>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "generator/design_units.h"
#include "generator/generator_window.h"
#include "platform/numerics.h"
#include "foundation/button_faces.h"

using gbf::Couleur;
using gbf::r;
using gbf::t;

namespace {

// The first row below the widget, one more than Qt's own QRect::bottom(), so a widget placed at
// this height touches the one above without covering it.
int Bas(const QWidget* w) { return w->y() + w->height(); }
int Droite(const QWidget* w) { return w->x() + w->width(); }

// Sizes computed as a remainder can go below zero in a small window, so they are held at 0. A
// speed button also keeps its own Width and Height, copied after setGeometry so that they match
// the size Qt really gave it.
void Place(QWidget* w, int gauche, int haut, int largeur, int hauteur) {
  w->setGeometry(gauche, haut, std::max(largeur, 0), std::max(hauteur, 0));
  if (auto* b = qobject_cast<TSpeedButtonWidget*>(w)) {
    b->Width = b->width();
    b->Height = b->height();
  }
}

// A font whose character height is k pixels at the scale.
void Police(QWidget* w, int hauteurPixels, bool gras = false) {
  QFont f = w->font();
  // Qt refuses a pixel size of 0 or less, which a small scale could otherwise produce.
  f.setPixelSize(std::max(hauteurPixels, 1));
  if (gras) f.setBold(true);
  w->setFont(f);
}

// A label in its design font, sized to its text, at (gauche, haut).
// The width an edit needs to show a text of that model whole in its font: the text, the
// edit's frame and its inner margins.
int LargeurPourTexte(const QWidget* e, const QString& modele) {
  // The 12 pixels are the same allowance PoliceQuiTient uses, so a box made this wide passes its
  // test without losing font size: a text 88 wide asks for a box of 100.
  return e->fontMetrics().horizontalAdvance(modele) + 12;
}

// The font of a box made smaller, a pixel at a time, until a text of that model fits the box
// whole: the box never shows its longest value cut on the left.
void PoliceQuiTient(QWidget* e, const QString& modele) {
  QFont f = e->font();
  // The loop stops at 6 pixels even if the text is still too wide. It only shrinks, and a font set
  // in points has a pixelSize of -1 and is left alone, so the font must first be set in pixels by
  // Police and the box must have its final width.
  while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(modele) + 12 > e->width()) {
    f.setPixelSize(f.pixelSize() - 1);
    e->setFont(f);
  }
}

// The label takes its size from its present font, and the layout reads its bottom and right edges
// straight afterwards, so the font must be set before this call.
void Etiquette(QLabel* l, int gauche, int haut) {
  l->adjustSize();
  l->move(gauche, haut);
}

// A track bar of the window: place and thumb length.
void Barre(TTrackBarWidget* tb, int gauche, int haut, int largeur, int hauteur, int pouce) {
  Place(tb, gauche, haut, largeur, hauteur);
  tb->ThumbLength = pouce;
}

}  // namespace

// A stopped output keeps showing the panel of the mode it had before the stop. Without a device
// the periodic panel is the default.
int TFicheGBF_QL7::ModeAffiche() const {
  if (QL7 == nullptr) return TCentrale::kEmissionPeriodique;
  const int m = QL7->modeEmissionPm[numGBF];
  return m == TCentrale::kEmissionArret ? QL7->modeEmissionPmAvantArret[numGBF] : m;
}

void TFicheGBF_QL7::AjusteTailleClient(int largeur, int hauteur) {
  // The previous call left the minimum and maximum equal to the old size, which would hold resize
  // to that size, so both limits are lifted first.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(largeur, hauteur);
  // The user cannot resize the window.
  setFixedSize(largeur, hauteur);
}

// Lays out the whole window in a fixed order: scale, fonts, positions, button glyphs, then the fit
// to the mode. Fonts come before positions because label sizes and the edits' sizeHint heights
// depend on them, and many controls are placed from the edges of the ones before.
void TFicheGBF_QL7::dimensionnementGeneral() {
  bloqueReglages = true;
  // 1. Scale.
  codimH = static_cast<float>(optionTailleGBF / 100.0 * 0.8);
  codimV = codimH;
  const float H = codimH, V = codimV;
  // These two lengths grow with the scale but stop at 7 pixels.
  rlfB3 = std::min(7, t(3 * H));
  rlfB4 = std::min(7, t(4 * H));
  wiLed = t(14 * H);
  // Tick marks are drawn from a scale of 0.7 up: a size option of 100 (0.8) has them, 80 (0.64)
  // does not.
  const bool graduations = codimH >= 0.7f;

  Police(PanelTitreGBF, t(15 * V));
  // The window still has its former size here, so this width and the column's height below are
  // provisional; both are set again at the end, after the fit to the mode.
  Place(PanelTitreGBF, 0, 0, width(), t(36 * V));
  const int haut = PanelTitreGBF->height();
  Place(PanelModeEmission, 0, haut, t(180 * H), height() - haut);
  Place(PanelMA, 0, 0, PanelModeEmission->width(), t(76 * V));
  const int gauche = Droite(PanelModeEmission) + 2;
  const int hautPanneaux = haut + 2;

  // 2. Fonts.
  SBtMarcheArret->Font.Height = -t(14 * V);
  for (QWidget* w : std::initializer_list<QWidget*>{PanelUContinue, LTitreUContinue, LValUcont,
                                                    LGammeUContinue})
    Police(w, t(12 * V));
  Police(EditUContinue, t(18 * V), true);
  for (QWidget* w : std::initializer_list<QWidget*>{
           PanelPeriodiqueX, LMode_GENERAL, LTitreUper, LSignal, PCUper, LFrequence, LGamme,
           LGammeA, LAmplitude, GBCompCont, GBrappCycl, GBPhase, LGammeCC, LNbHarmo, LabelAR,
           LPhases, PanelImpulsions, LTitreImpulsions, LFreqImp, LGammeFreqImpulsions,
           LNiveauImp, LGammeNiveauImpulsions, PanelSalves, LTitreSalves, LPeriodeSalves,
           LabelMinPerSalveX, LabelMaxPerSalve, LFreqSalve, LGammeFreqSalve, LAmplSalve,
           LGammeAmplSalve, PanelPorteuseMA, LTitrePorteuseMA, LFreqPor, LGammePorMA, LAmplPor,
           LGammeAmplPor, LVariationFreq, LHzParVolt})
    Police(w, t(13 * V));
  for (QWidget* w : std::initializer_list<QWidget*>{LMaxCC, LMinCC, LRC100, LRC0, LUnitePhase, LDureeImp})
    Police(w, t(12 * V));
  // The design size is set again on each layout. PoliceQuiTient can only reduce a font, so without
  // this a box shrunk at a small scale would stay small when the window is enlarged.
  for (TEditPm* e : {EditFreq, EditAmpl, EditFreqImpulsions, EditDureeImpulsions,
                     EditNiveauImpulsions, EditFreqSalve, EditAmplSalve})
    Police(e, t(22 * V));
  for (TEditPm* e : {EditCC, EditRappCycl, EditPhase}) Police(e, t(17 * V));
  Police(EditNbHarmo, t(13 * V));
  Police(EditPerSalveX, t(20 * V));
  for (TEditPm* e : {EditFreqPor, EditAmplPor}) Police(e, t(19 * V));
  Police(EditExcMFX, t(16 * V));
  for (TSpeedButtonWidget* b : {SBUContinue, SBUPer, SBSalves, SBModAmp, SBModFreq, SBImpulsions})
    b->Font.Height = -t(12 * H);
  // For speed buttons the size goes into their own Font member, in points, and not into the widget
  // font that Police sets in pixels.
  const auto taillePoints = [](TSpeedButtonWidget* b, int points, bool gras) {
    b->Font.SetSize(std::max(points, 1));
    b->Font.Style.Bold = gras;
  };
  for (const auto* tab : {&SBMultFreq, &SBMultFreqSalve, &SBMultFreqPor, &SBMultFreqImpulsions})
    for (TSpeedButtonWidget* b : *tab) taillePoints(b, t(10 * V), true);
  for (const auto* tab : {&SBMultAmpl, &SBMultAmplSalve, &SBMultAmplPor, &SBMultUContinue,
                          &SBMultNiveauImpulsions})
    for (TSpeedButtonWidget* b : *tab) taillePoints(b, t(10 * V), true);
  for (TSpeedButtonWidget* b : SBMultCC) taillePoints(b, t(10 * V), false);
  for (TSpeedButtonWidget* b : {SBSignalSinus, SBSignalDents, SBSignalCreneaux, SBSIGNALCompose})
    taillePoints(b, t(9 * V), true);
  for (TSpeedButtonWidget* b : SBphases) taillePoints(b, t(9 * V), true);
  for (TSpeedButtonWidget* b : {SBCCZero, SBRC50, SBModSurGBFBis}) taillePoints(b, t(9 * V), false);

  // Titles of the panels, full width at the top of their panel.
  const auto titre = [V](TLabelPm* l, QWidget* panneau) {
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    Place(l, 0, 0, panneau->width(), t(22 * V));
  };

  // PanelMA: history buttons, the on/off button, the general-mode title.
  const int cote = t(20 * H);
  Place(SBReglagePrecedentGBF, PanelMA->width() - cote - 4, 4, cote, cote);
  Place(SBReglageSuivantGBF, SBReglagePrecedentGBF->x(), Bas(SBReglagePrecedentGBF) + 4, cote, cote);
  LMode_GENERAL->setAlignment(Qt::AlignCenter);
  Place(LMode_GENERAL, 0, PanelMA->height() - t(22 * V), PanelMA->width(), t(22 * V));
  const int larMA = t(138 * H), hauMA = t(36 * V);
  // Centred in the room left of the history buttons and above the mode title, which must therefore
  // be placed first. At scale 1 that room is 156 by 54, and a button of 138 by 36 lands at (9, 9).
  Place(SBtMarcheArret, (SBReglagePrecedentGBF->x() - larMA) / 2, (LMode_GENERAL->y() - hauMA) / 2,
        larMA, hauMA);

  // The mode buttons in their scroller.
  Place(PSCFonctionGBF, 0, Bas(PanelMA), PanelModeEmission->width(),
        PanelModeEmission->height() - Bas(PanelMA));
  {
    const int l = t(164 * H), h = t(68 * V);
    // At scale 1 the six buttons start at 4, 76, 148 and so on to 364, one every 68 + 4 pixels.
    int y = 4;
    Place(SBUContinue, 6, y, l, h);
    for (TSpeedButtonWidget* b : {SBUPer, SBSalves, SBModAmp, SBModFreq, SBImpulsions}) {
      y += h + 4;
      Place(b, 6, y, l, h);
    }
    // The content's height follows the last button and not the scroller: at scale 1 it is 432 + 5
    // = 437, and a shorter scroller shows part of it. SBImpulsions has to stay last in the list
    // above for this to hold.
    PanelBoutonsFc->resize(PanelModeEmission->width() - t(12 * H), Bas(SBImpulsions) + 5);
  }

  // DC panel.
  Place(PanelUContinue, gauche, hautPanneaux, t(182 * H), t(390 * V));
  titre(LTitreUContinue, PanelUContinue);
  Etiquette(LValUcont, t(20 * H), t(30 * V));
  // The height comes from sizeHint, which follows the font set earlier, so the box is as tall as
  // its text needs at the present scale.
  Place(EditUContinue, LValUcont->x(), Bas(LValUcont) + 4, t(90 * H), EditUContinue->sizeHint().height());
  Etiquette(LGammeUContinue, LValUcont->x(), Bas(EditUContinue) + 10);
  for (int i = 0; i < 3; ++i)
    Place(SBMultUContinue[static_cast<std::size_t>(i)], LGammeUContinue->x(),
          Bas(LGammeUContinue) + 3 + i * (t(27 * V) + 2), t(65 * H), t(27 * V));
  Barre(TBUContinue, Droite(EditUContinue) + 10, EditUContinue->y(), t(45 * H), t(319 * V), t(16 * H));

  // Periodic panel, top part.
  Place(PanelPeriodiqueX, gauche, hautPanneaux, t(400 * H), t(462 * V));
  titre(LTitreUper, PanelPeriodiqueX);
  Etiquette(LSignal, t(3 * H), t(33 * V));
  {
    // The four waveform buttons form a grid of two by two; SBModSurGBFBis goes under it, its right
    // edge in line with the second column.
    const int l = t(160 * H), h = t(24 * V), x0 = t(60 * H);
    const int y0 = 5 + LTitreUper->height();
    Place(SBSignalSinus, x0, y0, l, h);
    Place(SBSignalDents, x0 + l + 2, y0, l, h);
    Place(SBSignalCreneaux, x0, y0 + h + 2, l, h);
    Place(SBSIGNALCompose, x0 + l + 2, y0 + h + 2, l, h);
    const int ls = t(100 * H), hs = t(26 * V);
    Place(SBModSurGBFBis, Droite(SBSIGNALCompose) - ls, Bas(SBSIGNALCompose) + 5, ls, hs);
  }
  Place(PCUper, 2, Bas(SBSIGNALCompose) + 2, PanelPeriodiqueX->width() - 4, t(372 * H));
  const int pageL = PCUper->width() - 4;
  // The page size is worked out from the tab widget less its tab bar and a 4 pixel border, then
  // used to lay out the contents of all the pages. It is held at 1 or more.
  const int pageH = std::max(PCUper->height() - PCUper->tabBar()->sizeHint().height() - 4, 1);

  // Frequency and amplitude page.
  Place(PanelFrequenceAmplitude, 0, 0, pageL, pageH);
  {
    const int hb = t(27 * V), lb = t(65 * H);
    Etiquette(LFrequence, t(4 * H), t(5 * V));
    Place(EditFreq, LFrequence->x(), Bas(LFrequence) + 4, t(125 * H), EditFreq->sizeHint().height());
    Etiquette(LGamme, LFrequence->x(), Bas(EditFreq) + 10);
    for (std::size_t i = 0; i < SBMultFreq.size(); ++i)
      Place(SBMultFreq[i], t(12 * H), Bas(LGamme) + 5 + static_cast<int>(i) * (hb + 2), lb, hb);
    // The bars run from the level of the captions to 5 pixels above the bottom of the page, and
    // the amplitude bar shares this height.
    const int hTB = pageH - LFrequence->y() - 5;
    Barre(TBFreqGros, t(130 * H), LFrequence->y(), t(45 * H), hTB, t(16 * H));
    Barre(TBFreqFin, t(160 * H), LFrequence->y(), t(45 * H), hTB, t(16 * H));
    Etiquette(LAmplitude, t(223 * H), LFrequence->y());
    Place(EditAmpl, LAmplitude->x(), EditFreq->y(), t(98 * H), EditAmpl->sizeHint().height());
    Etiquette(LGammeA, LAmplitude->x(), Bas(EditAmpl) + 10);
    for (std::size_t j = 0; j < 3; ++j)
      Place(SBMultAmpl[j], LGammeA->x(), Bas(LGammeA) + 5 + static_cast<int>(j) * (hb + 2), lb, hb);
    Barre(TBAmplX, t(320 * H), LFrequence->y(), t(45 * H), hTB, t(16 * H));
  }

  // Offset, duty cycle and phase page.
  {
    const int lCC = t(125 * H), lPh = t(152 * H);
    // The middle box takes what the other two leave, less the two gaps of 2: at scale 1, 392 - 125
    // - 152 - 4 = 111. It is kept to at least 100 design units.
    const int lRC = std::max(pageL - lCC - lPh - 4, t(100 * H));
    Place(GBCompCont, 0, 0, lCC, pageH);
    Place(GBrappCycl, Droite(GBCompCont) + 2, 0, lRC, pageH);
    Place(GBPhase, Droite(GBrappCycl) + 2, 0, lPh, pageH);
    // The three boxes have the same height, so this one bar height serves the offset, duty cycle
    // and phase bars alike.
    const int hTB = GBCompCont->height() - t(14 * V) - 10;
    Place(EditCC, t(6 * H), t(58 * V), t(80 * H), EditCC->sizeHint().height());
    Etiquette(LGammeCC, EditCC->x(), t(110 * V));
    for (int j = 0; j < 3; ++j)
      Place(SBMultCC[static_cast<std::size_t>(j)], LGammeCC->x(),
            Bas(LGammeCC) + 5 + j * (t(27 * V) + 3), t(48 * H), t(27 * V));
    Barre(TBCCX, t(85 * H), t(14 * V), t(30 * H), hTB, t(16 * H));
    LMaxCC->adjustSize();
    LMinCC->adjustSize();
    LMaxCC->move(TBCCX->x() - LMaxCC->width(), TBCCX->y() + LMaxCC->height() / 2);
    LMinCC->move(TBCCX->x() - LMinCC->width(), Bas(TBCCX) - LMinCC->height());
    // Set just left of the bar and level with its middle; SBRC50 below is placed beside its own
    // bar in the same way.
    Place(SBCCZero, TBCCX->x() - t(16 * H) - 2, TBCCX->y() + (TBCCX->height() - t(22 * V)) / 2,
          t(16 * H), t(22 * V));
    Barre(TBRappCycl, t(56 * H), TBCCX->y(), t(30 * H), hTB, t(16 * H));
    Place(SBRC50, TBRappCycl->x() - t(35 * H) - 2,
          TBRappCycl->y() + (TBRappCycl->height() - t(22 * V)) / 2, t(35 * H), t(22 * V));
    // Qt counts positions from the parent widget, so reusing EditCC's coordinates puts this edit
    // at the same place within its own box. EditPhase does the same.
    Place(EditRappCycl, EditCC->x(), EditCC->y(), t(52 * H), EditRappCycl->sizeHint().height());
    LRC100->adjustSize();
    LRC0->adjustSize();
    LRC100->move(TBRappCycl->x() - LRC100->width(), TBRappCycl->y() + LRC100->height() / 2);
    LRC0->move(TBRappCycl->x() - LRC0->width(), Bas(TBRappCycl) - LRC0->height());
    Place(EditPhase, EditCC->x(), EditCC->y(), t(70 * H), EditPhase->sizeHint().height());
    Barre(TBPhase, Droite(EditPhase) + 1, TBCCX->y(), t(30 * H), hTB, t(16 * H));
    Etiquette(LUnitePhase, EditPhase->x() + 3, Bas(EditPhase) + 3);
    const int hPh = t(23 * V);
    // The buttons are spread evenly along the bar with index 0 at the bottom. For a bar of 223 and
    // buttons of 23 the offsets are 200, 150, 100, 50 and 0, so the first and last line up with
    // the bar's ends.
    for (int j = 0; j < 5; ++j)
      Place(SBphases[static_cast<std::size_t>(j)], Droite(TBPhase) + 4,
            TBPhase->y() + platform::Round32((4 - j) * (TBPhase->height() - hPh) / 4.0), t(35 * H),
            hPh);
  }
  for (TTrackBarWidget* tb : {TBCCX, TBRappCycl, TBPhase, TBExcMFX})
    tb->setTickPosition(graduations ? QSlider::TicksBothSides : QSlider::NoTicks);

  // Harmonics page.
  Place(PanelParamHarmoniques, 0, 0, pageL, t(35 * V));
  LNbHarmo->adjustSize();
  LNbHarmo->move(4, (PanelParamHarmoniques->height() - LNbHarmo->height()) / 2);
  Place(EditNbHarmo, Droite(LNbHarmo) + 1, 3, t(33 * H), EditNbHarmo->sizeHint().height());
  // Starts exactly at the edit's right edge and takes its height, so the two look like one
  // control.
  Place(UDNbHarmoniques, Droite(EditNbHarmo), EditNbHarmo->y(), t(12 * H), EditNbHarmo->height());
  Place(SBoxHarmo, 0, Bas(PanelParamHarmoniques), pageL, pageH - Bas(PanelParamHarmoniques));
  // The width is provisional, since redimensionnementHarmoniques sets it from the number of
  // columns. The height stays, and its 520 design units hold a column of 510 placed 5 from the
  // top.
  PanelHarmo->resize(pageL - 20, t(520 * H));
  // The right edge of this label is where the harmonic columns begin, so it must be placed before
  // redimensionnementHarmoniques runs further down.
  Etiquette(LabelAR, 4, t(144 * V));
  Etiquette(LPhases, 4, t(408 * V));

  // Burst panel.
  Place(PanelSalves, gauche, hautPanneaux, t(408 * H), t(462 * V));
  titre(LTitreSalves, PanelSalves);
  {
    // The height given here is temporary: once the period line is placed, the panel is cut to end
    // 6 pixels below its fine bar.
    Place(PanelSalvesProp, 0, Bas(LTitreSalves), PanelSalves->width(), t(200 * V));
    const int l = PanelSalvesProp->width();
    Place(IReglageSalve, 0, 0, l, t(71 * V));
    // Needs the panel's width and the height of IReglageSalve, both set just above.
    PlaceLignePeriodeSalves();
    PanelSalvesProp->resize(l, Bas(TBPerSalveFin) + 6);
    const int hb = t(27 * V), lb = t(65 * H);
    Etiquette(LFreqSalve, t(10 * H), Bas(PanelSalvesProp) + 5);
    // As wide as the longest frequency it shows ("40.00 kHz"); the bars beside it, not over it.
    Place(EditFreqSalve, LFreqSalve->x(), Bas(LFreqSalve) + 4,
          std::max(t(96 * H), LargeurPourTexte(EditFreqSalve, QStringLiteral("000.00 kHz"))),
          EditFreqSalve->sizeHint().height());
    // The bar keeps its design position unless the box has been widened past it, in which case it
    // starts 4 pixels to the right of the box.
    const int gTBFreq = std::max(t(110 * H), Droite(EditFreqSalve) + 4);
    Etiquette(LGammeFreqSalve, LFreqSalve->x(), Bas(EditFreqSalve) + 10);
    for (std::size_t j = 0; j < SBMultFreqSalve.size(); ++j)
      Place(SBMultFreqSalve[j], LFreqSalve->x(), Bas(LGammeFreqSalve) + 5 + static_cast<int>(j) * (hb + 2),
            lb, hb);
    const int hTB = PanelSalves->height() - LFreqSalve->y() - 5;
    Barre(TBFreqSalveGros, gTBFreq, LFreqSalve->y(), t(45 * H), hTB, t(16 * H));
    Barre(TBFreqSalveFin, gTBFreq + t(36 * H), LFreqSalve->y(), t(45 * H), hTB, t(16 * H));
    Etiquette(LAmplSalve, t(253 * H), LFreqSalve->y());
    // As wide as the longest amplitude it shows ("50.0 mV"), its bar beside it, not over it; on a
    // panel too narrow for both, the box keeps the room left of the bar and a font that fits it.
    const QString amplLongue = QStringLiteral("00.0 mV");
    // At scale 1 the label is at 253 and the box needs 82, so the bar goes to max(325, 253 + 82 +
    // 4) = 339, under the limit of 408 - 45 = 363. If the text asked for 110, the bar would stop
    // at 363 and the box would get 106.
    const int gTBAmpl = std::min(
        std::max(t(325 * H), LAmplSalve->x() + std::max(t(82 * H), LargeurPourTexte(EditAmplSalve, amplLongue)) + 4),
        PanelSalves->width() - t(45 * H));
    Place(EditAmplSalve, LAmplSalve->x(), EditFreqSalve->y(), gTBAmpl - 4 - LAmplSalve->x(),
          EditAmplSalve->sizeHint().height());
    // Comes after the box has its final width, and has an effect only when the limit on the bar's
    // position left the box narrower than its longest text.
    PoliceQuiTient(EditAmplSalve, amplLongue);
    Etiquette(LGammeAmplSalve, LAmplSalve->x(), Bas(EditAmplSalve) + 10);
    for (std::size_t k = 0; k < 3; ++k)
      Place(SBMultAmplSalve[k], LAmplSalve->x(), Bas(LGammeAmplSalve) + 5 + static_cast<int>(k) * (hb + 2),
            lb, hb);
    Barre(TBAmplSalve, gTBAmpl, LFreqSalve->y(), t(45 * H), hTB, t(16 * H));
  }

  // Carrier panel (its left and height are set by the mode).
  Place(PanelPorteuseMA, gauche, hautPanneaux, t(219 * H), t(475 * V));
  titre(LTitrePorteuseMA, PanelPorteuseMA);
  {
    Etiquette(LFreqPor, t(4 * H), 5 + LTitrePorteuseMA->height());
    Place(EditFreqPor, LFreqPor->x(), Bas(LFreqPor) + 4, t(105 * H), EditFreqPor->sizeHint().height());
    Etiquette(LGammePorMA, LFreqPor->x(), Bas(EditFreqPor) + 10);
    const int hb = t(24 * V), lb = t(60 * H);
    for (std::size_t k = 0; k < SBMultFreqPor.size(); ++k) {
      const int ki = static_cast<int>(k);
      // The buttons fill columns of three from the top down: index 4 gives 4 / 3 = 1 and 4 % 3 =
      // 1, the second column and second row.
      Place(SBMultFreqPor[k], LGammePorMA->x() + (ki / 3) * (lb + 2),
            Bas(LGammePorMA) + 3 + (ki % 3) * (hb + 2), lb, hb);
    }
    // The bars start under the three rows of range buttons. Their height below is provisional, as
    // AjusteClientAuMode sets it again for the modulation modes.
    const int hautTB = Bas(LGammePorMA) + 3 + 3 * (hb + 2) + 1;
    const int hTB = PanelPorteuseMA->height() - hautTB - 5;
    Barre(TBFreqPorGros, t(10 * H), hautTB, t(45 * H), hTB, t(16 * H));
    Barre(TBFreqPorFin, Droite(TBFreqPorGros) + 10, hautTB, t(45 * H), hTB, t(16 * H));
    Etiquette(LAmplPor, t(135 * H), LFreqPor->y());
    Place(EditAmplPor, LAmplPor->x(), EditFreqPor->y(), t(74 * H), EditAmplPor->sizeHint().height());
    Etiquette(LGammeAmplPor, LAmplPor->x(), LGammePorMA->y());
    for (std::size_t l = 0; l < 3; ++l)
      Place(SBMultAmplPor[l], LGammeAmplPor->x(), Bas(LGammeAmplPor) + 3 + static_cast<int>(l) * (hb + 2),
            t(65 * H), hb);
    // Centred under the amplitude box: with a box of 74 and a bar of 45, the bar starts 14 pixels
    // in from the box's left edge.
    Barre(TBAmplPor, EditAmplPor->x() + (EditAmplPor->width() - t(45 * H)) / 2, hautTB, t(45 * H),
          hTB, t(16 * H));
    Place(PanelExcMF, 0, PanelPorteuseMA->height() - t(72 * V), PanelPorteuseMA->width(), t(72 * V));
    Etiquette(LVariationFreq, t(14 * H), t(9 * V));
    Place(EditExcMFX, Droite(LVariationFreq) + 4, 5, t(70 * H), EditExcMFX->sizeHint().height());
    // Leaves 5 pixels on each side of the bar.
    const int lExc = PanelExcMF->width() - 10;
    Barre(TBExcMFX, (PanelExcMF->width() - lExc) / 2, Bas(EditExcMFX), lExc, t(32 * V), t(16 * H));
    Etiquette(LHzParVolt, Droite(EditExcMFX) + 4, LVariationFreq->y());
  }

  // Pulse panel.
  Place(PanelImpulsions, gauche, hautPanneaux, t(506 * H), t(382 * H));
  titre(LTitreImpulsions, PanelImpulsions);
  {
    const int hb = t(27 * V);
    Etiquette(LFreqImp, t(4 * H), 5 + LTitreImpulsions->height());
    Place(EditFreqImpulsions, LFreqImp->x(), Bas(LFreqImp) + 4, t(95 * H),
          EditFreqImpulsions->sizeHint().height());
    Etiquette(LGammeFreqImpulsions, LFreqImp->x(), Bas(EditFreqImpulsions) + 10);
    for (std::size_t l = 0; l < SBMultFreqImpulsions.size(); ++l)
      Place(SBMultFreqImpulsions[l], 6, Bas(LGammeFreqImpulsions) + 5 + static_cast<int>(l) * (hb + 2),
            t(65 * H), hb);
    const int hTB = PanelImpulsions->height() - EditFreqImpulsions->y() - 5;
    // The bars start level with the edits here, not with the captions as on the frequency page,
    // and hTB above is measured from the same line.
    const int hautTB = EditFreqImpulsions->y();
    Barre(TBFreqImpulsionsGros, t(110 * H), hautTB, t(45 * H), hTB, t(16 * H));
    Barre(TBFreqImpulsionsFin, t(146 * H), hautTB, t(45 * H), hTB, t(16 * H));
    Etiquette(LDureeImp, t(203 * H), LFreqImp->y());
    Place(EditDureeImpulsions, LDureeImp->x(), EditFreqImpulsions->y(), t(82 * H),
          EditDureeImpulsions->sizeHint().height());
    Barre(TBDureeImpulsions, Droite(EditDureeImpulsions), hautTB, t(45 * H), hTB, t(16 * H));
    Etiquette(LNiveauImp, t(355 * H), LFreqImp->y());
    Place(EditNiveauImpulsions, LNiveauImp->x(), EditFreqImpulsions->y(), t(82 * H),
          EditNiveauImpulsions->sizeHint().height());
    Etiquette(LGammeNiveauImpulsions, LNiveauImp->x(), LGammeFreqImpulsions->y());
    for (int m = 0; m < 3; ++m)
      Place(SBMultNiveauImpulsions[static_cast<std::size_t>(m)], LNiveauImp->x(),
            Bas(LGammeNiveauImpulsions) + 5 + m * (hb + 3), t(55 * H), hb);
    Barre(TBNiveauImpulsionsX, Droite(EditNiveauImpulsions), hautTB, t(45 * H), hTB, t(16 * H));
  }

  // The value boxes whose longest text would not fit their width take a smaller font.
  for (const auto& [e, modele] : std::initializer_list<std::pair<TEditPm*, const char*>>{
           {EditFreq, "00.00 kHz"}, {EditAmpl, "00.00 mV"}, {EditCC, "-00.0 mV"},
           {EditUContinue, "-00.00 mV"}, {EditFreqPor, "00.00 kHz"}, {EditAmplPor, "00.0 mV"},
           {EditExcMFX, "00.00 k"}, {EditFreqImpulsions, "00.00 kHz"},
           {EditDureeImpulsions, "000 \u00B5s"}, {EditNiveauImpulsions, "-00.00 V"}})
    PoliceQuiTient(e, QString::fromUtf8(modele));

  // Every button's glyph to its new size, and its group again.
  for (TSpeedButtonWidget* b : TousLesBoutons()) {
    const int groupe = b->GroupIndex;
    PrepareSB4Etats(*b, groupe);
  }
  // Asked for after the control has received its new size, as the buttons' glyphs are.
  IReglageSalve->NouvelleImage();
  // Runs only now because it reads LabelAR's right edge and the width of the harmonics scroller,
  // both placed above.
  redimensionnementHarmoniques();
  EntreeSalves();
  bloqueReglages = false;

  // 3. The client area for the emission mode.
  AjusteClientAuMode();
  // The window has its final size only after the fit to the mode, so the title, the mode column
  // and its scroller are stretched to it here.
  Place(PanelTitreGBF, 0, 0, width(), t(36 * V));
  Place(PanelModeEmission, 0, haut, t(180 * H), height() - haut);
  Place(PSCFonctionGBF, 0, Bas(PanelMA), PanelModeEmission->width(),
        PanelModeEmission->height() - Bas(PanelMA));
}

// Places the caption, the period box, its limit labels and the two bars of the burst period. It
// works from the width of PanelSalvesProp and the height of IReglageSalve, so both must be set
// before it is called.
void TFicheGBF_QL7::PlaceLignePeriodeSalves() {
  const float H = codimH, V = codimV;
  const int l = PanelSalvesProp->width();
  // The caption broken between its words, each word whole: as wide as its longest word
  // ("PERIODICITE") when that is wider than the design's width, and as high as its lines.
  int mot = 0;
  for (const QString& m : LPeriodeSalves->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    mot = std::max(mot, LPeriodeSalves->fontMetrics().horizontalAdvance(m) + 2);
  const int lLabel = std::max(t(74 * H), mot);
  Place(LPeriodeSalves, 4, 4 + IReglageSalve->height(), lLabel,
        std::max(t(52 * V), LPeriodeSalves->heightForWidth(lLabel)));
  // As wide as the longest period it shows ("100.0 ms", "10.00 ms").
  const int lEdit = std::max(t(100 * H), LargeurPourTexte(EditPerSalveX, QStringLiteral("000.00 ms")));
  // Centred between the caption and the panel's right edge: with a panel of 408, a caption ending
  // at 78 and a box of 100, it starts at 78 + 230 / 2 = 193 and leaves 115 on each side.
  Place(EditPerSalveX, Droite(LPeriodeSalves) + (l - (Droite(LPeriodeSalves) + lEdit)) / 2,
        Bas(IReglageSalve) + 3, lEdit, EditPerSalveX->sizeHint().height());
  LabelMinPerSalveX->adjustSize();
  LabelMaxPerSalve->adjustSize();
  LabelMinPerSalveX->move(Droite(LPeriodeSalves) + 3, Bas(EditPerSalveX) + 3);
  LabelMaxPerSalve->move(l - 14 - LabelMaxPerSalve->width(), LabelMinPerSalveX->y());
  const int gTB = Droite(LabelMinPerSalveX);
  // The bars fit between the two limit labels. In a panel of 408, with the minimum label 40 wide
  // ending at 121 and the maximum label 50 wide, the bars get 408 - 121 - 40 - 50 = 197.
  const int lTB = l - gTB - LabelMinPerSalveX->width() - LabelMaxPerSalve->width();
  Barre(TBPerSalveGrosX, gTB, Bas(EditPerSalveX) + 3, lTB, t(27 * V), t(16 * H));
  // The fine bar lies directly under the coarse one with the same left edge and width, and its
  // bottom sets the height of PanelSalvesProp.
  Barre(TBPerSalveFin, gTB, Bas(TBPerSalveGrosX), lTB, t(27 * V), t(16 * H));
}

// Shows the panels of the displayed mode, then fits the window round them and stretches the title
// and the mode column to the new size. The panels must already have their scaled sizes.
void TFicheGBF_QL7::AjusteClientAuMode() {
  const int mode = ModeAffiche();
  PanelUContinue->setVisible(mode == TCentrale::kEmissionContinu);
  // The two modulation modes show this panel and the carrier panel side by side.
  PanelPeriodiqueX->setVisible(mode == TCentrale::kEmissionPeriodique ||
                               mode == TCentrale::kEmissionModAmpl ||
                               mode == TCentrale::kEmissionModFreq);
  PanelSalves->setVisible(mode == TCentrale::kEmissionSalves);
  PanelPorteuseMA->setVisible(mode == TCentrale::kEmissionModAmpl ||
                              mode == TCentrale::kEmissionModFreq);
  PanelExcMF->setVisible(mode == TCentrale::kEmissionModFreq);
  PanelImpulsions->setVisible(mode == TCentrale::kEmissionImpulsions);
  // The panel's position already includes the title bar and the mode column, so its far corner
  // plus 2 is the whole client size. At scale 1 the DC panel, at (182, 38) and 182 by 390, gives
  // 366 by 430.
  const auto ajuste = [this](const QWidget* p) {
    AjusteTailleClient(p->x() + p->width() + 2, p->y() + p->height() + 2);
  };
  switch (mode) {
    case TCentrale::kEmissionContinu:
      ajuste(PanelUContinue);
      break;
    case TCentrale::kEmissionPeriodique:
      // The panel's height depends on the waveform, so it is settled before the window is fitted
      // to it.
      prepareTaillePanelPeriodique();
      ajuste(PanelPeriodiqueX);
      break;
    case TCentrale::kEmissionSalves:
      ajuste(PanelSalves);
      break;
    case TCentrale::kEmissionModAmpl:
    case TCentrale::kEmissionModFreq: {
      prepareTaillePanelPeriodique();
      // The carrier panel stands to the right of the periodic one and takes its height, which is
      // why prepareTaillePanelPeriodique has to come first.
      Place(PanelPorteuseMA, PanelPeriodiqueX->x() + PanelPeriodiqueX->width() + 2,
            PanelPorteuseMA->y(), PanelPorteuseMA->width(), PanelPeriodiqueX->height());
      AjusteTailleClient(PanelPorteuseMA->x() + PanelPorteuseMA->width() + 2,
                         PanelPeriodiqueX->y() + PanelPeriodiqueX->height() + 2);
      // Keeps the strip against the bottom edge after the panel's height has changed. This is done
      // in both modulation modes, though the strip is visible only in frequency modulation.
      Place(PanelExcMF, 0, PanelPorteuseMA->height() - PanelExcMF->height(),
            PanelPorteuseMA->width(), PanelExcMF->height());
      const int haut = TBFreqPorGros->y();
      // In frequency modulation the bars must end above the strip. With a panel of 475, bars
      // starting at 200 and a strip of 72, they are 265 high in amplitude modulation and 193 in
      // frequency modulation.
      const int h = mode == TCentrale::kEmissionModAmpl
                        ? PanelPorteuseMA->height() - haut - 10
                        : PanelPorteuseMA->height() - PanelExcMF->height() - haut - 10;
      for (TTrackBarWidget* tb : {TBFreqPorGros, TBFreqPorFin, TBAmplPor})
        Place(tb, tb->x(), haut, tb->width(), h);
      break;
    }
    case TCentrale::kEmissionImpulsions:
      ajuste(PanelImpulsions);
      break;
    default:
      // For a mode with no panel of its own, the calls above have already hidden every panel, and
      // the window keeps its size.
      PanelTitreGBF->setText(titreGBF1);
      PanelUContinue->hide();
      break;
  }
  // The width has just changed with the mode, so the title is stretched again, and the column
  // under it takes the remaining height.
  Place(PanelTitreGBF, 0, 0, width(), PanelTitreGBF->height());
  Place(PanelModeEmission, 0, PanelTitreGBF->height(), PanelModeEmission->width(),
        height() - PanelTitreGBF->height());
  // The mode buttons' scroller within the column in every mode: in the DC mode's short window
  // too, its arrows and the last buttons stay where the user can click them.
  Place(PSCFonctionGBF, 0, Bas(PanelMA), PanelModeEmission->width(),
        PanelModeEmission->height() - Bas(PanelMA));
}

// Sets the height of the periodic panel and of its tabs from the displayed mode and the waveform.
// The window's height follows, while its width is left for the caller to set.
void TFicheGBF_QL7::prepareTaillePanelPeriodique() {
  const int mode = ModeAffiche();
  const bool modulation =
      mode == TCentrale::kEmissionModAmpl || mode == TCentrale::kEmissionModFreq;
  // The height is counted from the lowest button above the tabs: SBModSurGBFBis, which sits under
  // the waveform grid, in the modulation modes, and the grid's last row otherwise.
  const TSpeedButtonWidget* B = modulation ? SBModSurGBFBis : SBSIGNALCompose;
  int H = t(372 * codimH);
  // Waveform 3 gets taller tabs, by the height of one SBModSurGBFBis button.
  if (QL7 != nullptr && QL7->uPer[numGBF] && QL7->uPer[numGBF]->forme == 3)
    H += SBModSurGBFBis->height();
  // At scale 1 outside modulation, the grid ends at 77, so the panel is 77 + 2 + 372 + 2 = 453
  // high, or 479 with waveform 3. In modulation the reference button ends at 108, which gives 484.
  const int hautPanneau = B->y() + B->height() + 2 + H + t(2 * codimH);
  PanelPeriodiqueX->resize(PanelPeriodiqueX->width(), hautPanneau);
  AjusteTailleClient(width(), PanelPeriodiqueX->y() + PanelPeriodiqueX->height() + t(2 * codimH));
  PCUper->resize(PCUper->width(), H);
}
