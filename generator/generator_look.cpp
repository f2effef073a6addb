// The generator window's look: its colour set on the form, panels and labels; the four-face
// glyphs of its buttons (captions, waveform icons, the LED of the on/off button, the history
// arrows); its 20 self-painted track bars; the tabs of the periodic panel.
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QScrollArea>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "foundation/text_template.h"
#include "generator/design_units.h"
#include "generator/generator_ranges.h"
#include "generator/generator_window.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/font_mapping.h"
#include "platform/numerics.h"
#include "scope/controls/bitmap_operations.h"
#include "scope/controls/button_faces_3d.h"
#include "scope/controls/button_icons.h"
#include "scope/controls/track_bar_painter.h"
#include "foundation/button_faces.h"

using gbf::Couleur;
using gbf::r;
using gbf::t;

namespace {


// Starts from the widget's present palette and replaces one role, so colours set earlier, such as
// the background written by CouleurFond, survive.
void CouleurTexte(QWidget* w, platform::TColor texte) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, Couleur(texte));
  w->setPalette(p);
}

// Sets background and text together. Without autoFillBackground a child widget does not paint its
// Window colour and its parent shows through.
void CouleurFond(QWidget* w, platform::TColor fond, platform::TColor texte) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Couleur(fond));
  p.setColor(QPalette::WindowText, Couleur(texte));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

constexpr int kLargeurTrait = 4;  // line width r of the icons' work pictures
// The smallest caption height a face's caption is brought down to, in pixels.
constexpr int kHauteurLegendeMin = 5;

}  // namespace

// ---- Colour sets -------------------------------------------------------------------------------

void TFicheGBF_QL7::prepareJeuCl(int idx1) {
  // The index is stored apart from the colours because dessineTousSB passes it to JeuSombreGBF and
  // GlypheHistorique. If JeuCouleursGBF returns no set, JeuClGBF keeps the colours it already
  // held.
  idxJeuClGBF = idx1;
  if (const auto jeu = JeuCouleursGBF(idx1, numGBF)) JeuClGBF = *jeu;
}

// Copies the chosen set into the working colours, then spreads them over the widgets. It draws no
// button glyph: dessineTousSB does that from clFdBtn, clBoutonDown and the panels' Color, so it
// has to run after this method for the buttons to follow a new set.
void TFicheGBF_QL7::RePrepareCouleurs() {
  const TJeuCouleursGBF& j = JeuClGBF;
  Color = j.JCLBase;
  clFd2X = j.JCLFd2X;
  clFdBtn = j.JCLFdBtn;
  clBoutonDown = j.JCLBoutonDown;
  clBoutonDesactive = j.JCLBoutonDesactive;
  clRG = j.JCLRG;
  CouleurFond(PanelTitreGBF, kCouleurTitreGBF, kCouleurTexteTitreGBF);
  for (TPanelPm* p : {PanelMA, PanelModeEmission, PanelSalves, PanelPeriodiqueX,
                      PanelFrequenceAmplitude, PanelPorteuseMA, PanelUContinue, PanelImpulsions,
                      PanelBoutonsFc, PanelSalvesProp, PanelParamHarmoniques, PanelExcMF}) {
    p->Color = clRG;
    p->update();
  }
  PanelHarmo->Color = EclaircitCouleur(j.JCLBase, 50);
  for (QWidget* page : {TSAmpl, TSCC, TSFormes}) CouleurFond(page, clRG, j.JCLLabels);
  // A scroll area shows its background through its viewport, so the colour goes there and not on
  // the area itself.
  CouleurFond(PSCFonctionGBF->viewport(), clRG, j.JCLLabels);
  const platform::TColor fondTitres = EclaircitCouleur(clFd2X, 48);
  for (TLabelPm* l : {LMode_GENERAL, LTitreUper, LTitreSalves, LTitrePorteuseMA, LTitreImpulsions,
                      LTitreUContinue})
    CouleurFond(l, fondTitres, j.JCLLabels);
  // Qt hands the form's text colour down only to children that have not set this role themselves,
  // so the loop below also writes it into each listed widget directly.
  CouleurTexte(this, j.JCLLabels);
  for (QWidget* w : std::initializer_list<QWidget*>{
           LSignal, LFrequence, LGamme, LAmplitude, LGammeA, GBCompCont, LMaxCC, LMinCC,
           GBrappCycl, LRC100, LRC0, GBPhase, LGammeCC, LUnitePhase, LNbHarmo, LabelAR, LPhases,
           LGammePorMA, LFreqPor, LAmplPor, LGammeAmplPor, LVariationFreq, LHzParVolt, LValUcont,
           LGammeUContinue, LFreqImp, LGammeFreqImpulsions, LNiveauImp, LGammeNiveauImpulsions,
           LDureeImp, LPeriodeSalves, LabelMinPerSalveX, LabelMaxPerSalve, LFreqSalve,
           LGammeFreqSalve, LAmplSalve, LGammeAmplSalve})
    CouleurTexte(w, j.JCLLabels);
  // The tab bar reads its colours from the form while painting and stores none, so a repaint is
  // enough to bring in the new set.
  PCUper->tabBar()->update();
  update();
}

// Picks a readable text colour from the plain mean of the three channels, in integer division. A
// background of (200, 100, 60) has mean 120 and takes the set's label colour; (200, 100, 90) has
// mean 130 and takes black. A mean of exactly 127 still counts as dark.
platform::TColor TFicheGBF_QL7::CouleurTexteOnglet(platform::TColor fond) const {
  const int moyenne = (RougeDe(fond) + VertDe(fond) + BleuDe(fond)) / 3;
  return moyenne <= 127 ? JeuClGBF.JCLLabels : CouleurRVB(0, 0, 0);
}

// ---- Tabs --------------------------------------------------------------------------------------

TOngletsGBF::TOngletsGBF(TFicheGBF_QL7& fiche) : fiche_(fiche) {}

// Reserves room for two lines in bold, the widest state of a caption, so that the height does not
// change with the selection. With a bold line spacing of 15 pixels the tab is at least 2 * 15 + 4
// = 34 high; paintEvent takes one pixel off at the top and bottom.
QSize TOngletsGBF::tabSizeHint(int index) const {
  QSize s = QTabBar::tabSizeHint(index);
  QFont gras = font();
  gras.setBold(true);
  s.setHeight(std::max(s.height(), 2 * QFontMetrics(gras).lineSpacing() + 4));
  return s;
}

// Paints the tabs entirely by itself, without calling the base class, so states the base would
// show have to be drawn here too.
void TOngletsGBF::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // PCUper may still be null if a paint comes before the form has stored it; the bar then counts
  // as enabled. On a disabled control no tab is shown as current, whatever currentIndex() says.
  const bool actif = fiche_.PCUper == nullptr || fiche_.PCUper->isEnabled();
  for (int i = 0; i < count(); ++i) {
    if (!isTabVisible(i)) continue;
    const QRect rect = tabRect(i);
    const bool courant = actif && i == currentIndex();
    const platform::TColor fond = courant ? fiche_.clBoutonDown : fiche_.clFd2X;
    p.fillRect(rect, Couleur(fond));
    // The font is taken afresh from the widget for each tab, so the bold of the current one does
    // not carry over to the next.
    QFont f = font();
    f.setBold(courant);
    p.setFont(f);
    p.setPen(Couleur(fiche_.CouleurTexteOnglet(fond)));
    p.drawText(rect.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, tabText(i));
  }
}

TPageControlGBF::TPageControlGBF(TFicheGBF_QL7& fiche, QWidget* parent) : QTabWidget(parent) {
  // Qt requires the tab bar to be replaced before the first tab is added, and the tab widget then
  // owns it. The bar refers back to the form, which must therefore outlive it.
  setTabBar(new TOngletsGBF(fiche));
  // The three tabs share the panel's width; a caption too long for one line takes two.
  tabBar()->setUsesScrollButtons(false);
  tabBar()->setElideMode(Qt::ElideRight);
  tabBar()->setExpanding(true);
}

// ---- Icons -------------------------------------------------------------------------------------

namespace {

// The trace value of an icon kind at step t (upwards, before the baseline).
double ValeurIcone(int sorte, double t, int W0, int H0) {
  // In the cases below P is a period and A an amplitude, both in pixels of the work picture and
  // derived from its size, so the number of periods shown does not depend on that size. For a 200
  // x 87 picture, case 1 gives P = 74.07 and A = 29, which is 2.7 sine periods across.
  constexpr double pi = M_PI;
  switch (sorte) {
    case 1:
    case 100: {
      const double P = W0 / 2.7, A = H0 / 3.0;
      return A * std::sin(2 * pi * t / P);
    }
    // Triangle in two pieces, with x counted in periods and u the number of the nearest rising
    // flank. From x = 0 to 0.25 it climbs as 4Ax to A; from there to 0.75 it falls as 2A(1 - 2x)
    // to -A; then u becomes 1 and the next climb starts from -A.
    case 101: {
      const double P = W0 / 2.7, A = 2.0 * H0 / 5.0;
      const double x = t / P;
      const double u = std::trunc(x + 0.25);
      return std::abs(x - u) < 0.25 ? 4 * A * (x - u) : 2 * A * (2 * u + 1 - 2 * x);
    }
    case 102: {
      const double P = W0 / 2.7, A = H0 / 3.0;
      const double x = t / P;
      return x - std::floor(x) < 0.5 ? A : -A;
    }
    case 103: {
      const double P = W0 / 2.7, A = H0 / 4.0;
      return A * std::sin(2 * pi * t / P) + 0.8 * A * std::sin(4 * pi * t / P);
    }
    // g switches a sine on and off every two periods: 0 up to t = P, 1 from P to 3P, 0 from 3P to
    // 5P. The switches fall on whole periods, where the sine is zero, so the trace has no jump.
    case 2: {
      const double P = W0 / 9.7, A = H0 / 3.0;
      const int g = static_cast<int>(std::trunc((t + P) / (2 * P))) % 2;
      return A * std::sin(2 * pi * t / P) * g;
    }
    // A carrier of 21 periods under an envelope six carrier periods long. E runs between A/3 and
    // 5A/3; for H0 = 155, A is 31 and the peak about 51.7, which stays inside the half height of
    // 77.
    case 3: {
      const double P = W0 / 21.0, A = H0 / 5.0;
      const double E = A * (1 + 2.0 / 3.0 * std::cos(2 * pi * t / (6 * P) + pi / 6));
      return E * std::sin(2 * pi * t / P);
    }
    // The phase of a 16-period carrier swings by up to pi either way, over a cycle of seven
    // carrier periods, so the waves crowd together and spread apart at constant height.
    case 4: {
      const double P = W0 / 16.0, A = H0 / 5.0;
      return A * std::cos(pi * std::sin(2 * pi * t / (7 * P)) + 2 * pi * t / P);
    }
    default:
      return 0;
  }
}

int OrdonneeIcone(int sorte, int t, int W0, int H0) {
  const int R = kLargeurTrait;
  if (sorte == 0) return H0 / 5;
  if (sorte == 5) return H0 / 2 + R / 2;
  // Picture rows count downwards, hence the subtraction below. Kind 2 sits R / 2 lower because its
  // idle stretches are flat: for H0 = 155 they run at row 79, next to the grid band on rows 75 to
  // 78, and not along its middle.
  const int base = sorte == 2 ? H0 / 2 + R / 2 : H0 / 2;
  return base - r(ValeurIcone(sorte, t, W0, H0));
}

}  // namespace

void DessineTravailIconeGBF(QImage& travail, int sorte, int face, platform::TColor clEcran,
                            platform::TColor clCourbe) {
  const int W0 = travail.width(), H0 = travail.height(), R = kLargeurTrait;
  // Only face 1 differs between the four faces, by its lightened screen colour. The drawing order
  // matters from here on: grid over background, trace over grid, and the frame last so that it
  // covers the ends of both.
  travail.fill(Couleur(face == 1 ? EclaircitCouleur(clEcran, 50) : clEcran));
  QPainter p(&travail);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The grey middle grid.
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  // The band of R = 4 pixels is built from one-pixel lines, at offsets -2 to +1 around the middle.
  // The vertical lines run past the bottom edge, where the painter clips them.
  for (int k = 0; k < R; ++k) {
    p.drawLine(0, H0 / 2 - R / 2 + k, W0 - 1, H0 / 2 - R / 2 + k);
    p.drawLine(W0 / 2 - R / 2 + k, R / 2, W0 / 2 - R / 2 + k, H0 + R / 2);
  }
  // The trace.
  p.setPen(QPen(Couleur(clCourbe), R - 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  if (sorte == 0) {
    p.drawLine(R, H0 / 5, R + W0, H0 / 5);
  } else if (sorte == 5) {
    // Pulses are strokes rising from a baseline. With a 390 x 155 picture they stand every 78
    // pixels, from row 79 up to row 33; the fifth, at x = 390, lies on the right edge and
    // disappears under the frame.
    const int y0 = H0 / 2 + R / 2;
    p.drawLine(0, y0, W0, y0);
    for (int j = 1; j <= 5; ++j) p.drawLine(j * (W0 / 5), y0, j * (W0 / 5), H0 / 5 + R / 2);
  } else {
    // One point per pixel column, joined as a single line, so the jumps of a square wave come out
    // as steep flanks between neighbouring columns. The trace starts at x = R, clear of the left
    // frame.
    QPolygon trace;
    trace << QPoint(R, sorte == 2 ? H0 / 2 + R / 2 : OrdonneeIcone(sorte, 0, W0, H0));
    for (int pas = 1; pas <= W0 - R; ++pas) trace << QPoint(pas + R, OrdonneeIcone(sorte, pas, W0, H0));
    p.drawPolyline(trace);
  }
  // The frame: white along the bottom and the right, black along the top and the left.
  p.setPen(QPen(Qt::white, 1));
  for (int k = 0; k < R; ++k) {
    p.drawLine(0, H0 - 1 - k, W0 - 1, H0 - 1 - k);
    p.drawLine(W0 - 1 - k, 0, W0 - 1 - k, H0 - 1);
  }
  // Black comes after white and so takes the two corners where they meet, top right and bottom
  // left.
  p.setPen(QPen(Qt::black, 1));
  for (int k = 0; k < R; ++k) {
    p.drawLine(0, k, W0 - 1, k);
    p.drawLine(k, 0, k, H0 - 1);
  }
}

namespace {

// One icon into the four faces of a glyph.
void DessineIconeGBF(QImage& glyphe, int W0, int H0, int largeurBouton, int sorte, int haut,
                     int gauche, int hauteurIcone, int largeurIcone, platform::TColor clEcran,
                     platform::TColor clCourbe) {
  // At a very small window scale the computed icon size can reach 0, for which QImage gives a null
  // image that cannot be drawn on.
  if (hauteurIcone < 1 || largeurIcone < 1) return;
  // The work picture in 32 bits: drawn on and read without conversions (the same pixels as in
  // 24 bits).
  QImage travail(W0, H0, QImage::Format_RGB32);
  QImage icone(largeurIcone, hauteurIcone, QImage::Format_RGB888);
  QPainter p(&glyphe);
  // The faces lie side by side in the glyph with gaps of three pixels: for a button 100 wide they
  // start at 0, 103, 206 and 309. The icon goes over what the glyph already holds, so background
  // and caption must be drawn before it.
  for (int i = 0; i < 4; ++i) {
    DessineTravailIconeGBF(travail, sorte, i, clEcran, clCourbe);
    ReductionMoyenne(travail, icone);
    p.drawImage(gauche + i * (largeurBouton + 3), haut, icone);
  }
}

}  // namespace

// Lowers the font one pixel at a time until the caption fits, and never enlarges it. The sign of
// Height is kept, since it tells which kind of height is meant: -14 goes to -13, 14 to 13. At the
// minimum height the loop stops even if the text is still too wide.
platform::TFont PoliceDeLegendeGBF(const platform::TFont& police, const QString& legende, int largeur) {
  platform::TFont p = police;
  if (legende.isEmpty()) return p;
  // A one-pixel picture is enough, as the canvas serves for measuring text and nothing is drawn.
  QImage mesure(1, 1, QImage::Format_RGB32);
  platform::TCanvas c(&mesure);
  const auto hauteur = [&p] { return std::abs(p.Height); };
  c.Font = p;
  while (c.TextWidth(legende) > largeur && hauteur() > kHauteurLegendeMin) {
    p.Height = p.Height < 0 ? p.Height + 1 : p.Height - 1;
    c.Font = p;
  }
  return p;
}

QImage ImageLEDGBF(int k, int wiLed) {
  // The strip is built on the first call and kept for later ones. Picture k starts at 135 * k, so
  // k = 3 is cut from x = 405.
  static const QImage bande = BandeLED(135);
  const QImage source = bande.copy(135 * k, 0, 135, 135);
  QImage led(std::max(wiLed, 1), std::max(wiLed, 1), QImage::Format_RGB888);
  ReductionMoyenne(source, led);
  return led;
}

// ---- Faces -------------------------------------------------------------------------------------

void TFicheGBF_QL7::dessineTousSB(bool SignauxSeuls) {
  // Each button goes through the same order: fond sets up the glyph at the button's size, the
  // faces and caption are drawn into it, then the icon or LED on top. Swapping these steps would
  // wipe or cover the later ones.
  const int style = lien.style;
  // Stays false unless style 3 has both of its objects and the preparation succeeds; otherwise the
  // buttons get the plain resized glyph and the track bar thumbs are drawn by PrepareBmCurseurTB.
  bool vue3D = false;
  if (style == 3 && lien.vue3D != nullptr && lien.glBoutons != nullptr)
    vue3D = lien.vue3D->prepareOGL_VueBOUTONS(*lien.glBoutons);
  const platform::TColor texteActif = JeuClGBF.JCLTexteActif, texteInactif = JeuClGBF.JCLTexteInactif,
                         texteDown = JeuClGBF.JCLTexteDown;
  QImage bande;
  // The glyph of a button of this size: the 3-D strip over `coin` in style 3, else blank.
  const auto fond = [&](TSpeedButtonWidget* b, float marge, platform::TColor coin) {
    if (style == 3 && vue3D) {
      lien.vue3D->prepareFondSB(b->Width, b->Height, marge, bande, coin, clFdBtn,
                                clBoutonDesactive, clBoutonDown, clFdBtn);
      // bande is reused as the work strip for the next button, so each button takes its own deep
      // copy.
      b->Glyph = bande.copy();
    } else {
      RedimensionneGlyphe4Etats(*b);
    }
  };
  // The font that shows a caption whole between the bevels, two pixels clear of them, right of an
  // icon that moves it by dx.
  const auto policeQuiTient = [&](const TSpeedButtonWidget* b, const QString& caption, int dx) {
    // dx is taken off twice because shifting a centred caption by dx costs that much room on one
    // side, and the width must stay symmetric. With Width 100, rlfB4 3 and dx 20, 100 - 10 - 40 =
    // 50 pixels remain.
    return PoliceDeLegendeGBF(b->Font, caption, b->Width - 2 * (rlfB4 + 2) - 2 * std::abs(dx));
  };
  const auto facesEn = [&](TSpeedButtonWidget* b, const QString& caption, int dy, int dx,
                           const platform::TFont& police) {
    b->Caption = caption;
    DessineFacesBoutonStyle(b->Glyph, clFdBtn, clBoutonDesactive, clBoutonDown, texteActif,
                            texteInactif, texteDown, dy, dx, rlfB4, caption, police, style);
    // The glyph is a strip of four faces and already contains the caption. NumGlyphs makes the
    // button show one face at a time, and a Margin of -1 centres it.
    b->NumGlyphs = 4;
    b->Spacing = 0;
    b->Margin = -1;
  };
  const auto faces = [&](TSpeedButtonWidget* b, const QString& caption, int dy, int dx) {
    facesEn(b, caption, dy, dx, policeQuiTient(b, caption, dx));
  };

  // The on/off button and its LED.
  if (!SignauxSeuls) {
    TSpeedButtonWidget* b = SBtMarcheArret;
    fond(b, 0.2f, PanelMA->Color);
    faces(b, TextesUI[212] + QStringLiteral("     "), 0, 0);
    const int x = t(119 * codimH), y = t(12 * codimV);
    QPainter p(&b->Glyph);
    const auto led = [&](int k, int gauche) {
      const QImage image = ImageLEDGBF(k, wiLed);
      p.save();
      // The LED picture is square; the elliptical clip keeps its corners from covering the
      // button's face.
      p.setClipRegion(QRegion(QRect(gauche, y, wiLed, wiLed), QRegion::Ellipse));
      p.drawImage(gauche, y, image);
      p.restore();
    };
    led(5, x);
    // Three button widths plus three gaps of three pixels lead to face 3: with x = 119 and a width
    // of 150, the LED lands at 119 + 450 + 9 = 578. Faces 1 and 2 get no LED.
    led(3, x + 3 * b->Width + 9);
    // The painter must let go of the glyph before the button uses it again.
    p.end();
    b->update();
  }

  // The waveform buttons, and the mode buttons with their icons, in the scope screen's colours.
  platform::TColor clEcranO = lien.clEcranO, clCourbe0 = lien.clCourbe0;
  // lien's colours are the starting values and stay in force if the host leaves the two variables
  // alone.
  Hote().couleursEcranOscillo(clEcranO, clCourbe0);
  const std::array<std::pair<TSpeedButtonWidget*, int>, 4> signaux = {
      std::pair{SBSignalSinus, 184}, {SBSignalDents, 185}, {SBSignalCreneaux, 186},
      {SBSIGNALCompose, 187}};
  // Matched by position with the buttons in signaux, so both lists must be kept in the same order.
  const std::array<int, 4> sortesSignaux = {100, 101, 102, 103};
  for (std::size_t i = 0; i < signaux.size(); ++i) {
    TSpeedButtonWidget* b = signaux[i].first;
    fond(b, 0.2f, PanelPeriodiqueX->Color);
    faces(b, TextesUI[signaux[i].second], 0, t(25 * codimH));
    DessineIconeGBF(b->Glyph, 200, 87, b->Width, sortesSignaux[i], t(5 * codimV),
                    t(13 * codimH) + 1, t(17 * codimV), t(40 * codimH), clEcranO, clCourbe0);
    b->update();
  }
  // The position in this list is also the icon kind given to DessineIconeGBF: 0 a flat line, 1 a
  // sine, 2 bursts, 3 and 4 the modulated carriers, 5 pulses. Moving an entry changes its icon.
  const std::array<std::pair<TSpeedButtonWidget*, int>, 6> modes = {
      std::pair{SBUContinue, 214}, {SBUPer, 213}, {SBSalves, 215}, {SBModAmp, 216},
      {SBModFreq, 217}, {SBImpulsions, 218}};
  for (std::size_t i = 0; i < modes.size(); ++i) {
    TSpeedButtonWidget* b = modes[i].first;
    fond(b, 0.1f, PanelBoutonsFc->Color);
    faces(b, TextesUI[modes[i].second], -t(22 * codimV), 0);
    // The height 90 / 390 * 155, about 35.8 before scaling, keeps the proportions of the 390 x 155
    // work picture at a width of 90. The caption was moved up by a negative dy to leave this space
    // free.
    DessineIconeGBF(b->Glyph, 390, 155, b->Width, static_cast<int>(i), t(28 * codimV) - 1,
                    t(35 * codimH), t(90.0 / 390.0 * 155.0 * codimV), t(90 * codimH),
                    clEcranO, clCourbe0);
    b->update();
  }
  // What has been drawn so far includes the icons that use the scope screen's colours; nothing
  // below depends on those, so a change of screen colours can stop here.
  if (SignauxSeuls) return;

  // Range, special-value and other-output buttons, group by group; the captions of a group in
  // one font, the largest that shows each of them whole.
  const auto groupe = [&](const auto& boutons, const auto& caption) {
    // The first pass looks for the smallest fitted height, -1 meaning none found yet: fitted
    // heights of 14, 12 and 13 give 12 for the whole group. Null buttons are skipped in both
    // passes.
    int hauteur = -1;
    for (std::size_t k = 0; k < boutons.size(); ++k) {
      const TSpeedButtonWidget* b = boutons[k];
      if (b == nullptr) continue;
      const int h = std::abs(policeQuiTient(b, caption(k), 0).Height);
      if (hauteur < 0 || h < hauteur) hauteur = h;
    }
    bool premier = true;
    for (std::size_t k = 0; k < boutons.size(); ++k) {
      TSpeedButtonWidget* b = boutons[k];
      if (b == nullptr) continue;
      if (premier || style == 3) fond(b, 0.2f, PanelBoutonsFc->Color);
      else RedimensionneGlyphe4Etats(*b);
      premier = false;
      platform::TFont police = b->Font;
      // The height was compared without its sign, which is put back here from the button's own
      // font.
      police.Height = police.Height < 0 ? -hauteur : hauteur;
      facesEn(b, caption(k), 0, 0, police);
      b->update();
    }
  };
  // The returned function keeps a reference to the list, so it must be given one that outlives the
  // call, not a temporary. An index past the end gives an empty caption, which PoliceDeLegendeGBF
  // leaves at full size, so it does not shrink the group.
  const auto depuis = [](const std::vector<QString>& textes) {
    return [&textes](std::size_t k) { return k < textes.size() ? textes[k] : QString(); };
  };
  const auto niveaux = [](std::size_t k) { return TexteGamme(static_cast<int>(std::min<std::size_t>(k, 2))); };
  groupe(SBMultFreq, depuis(sMultFreq));
  groupe(SBMultFreqPor, depuis(sMultFreq));
  groupe(SBMultFreqImpulsions, depuis(sMultFreq));
  groupe(SBMultFreqSalve, depuis(sMultFreqSalves));
  for (const auto* t3 : {&SBMultAmpl, &SBMultCC, &SBMultAmplSalve, &SBMultAmplPor,
                         &SBMultUContinue, &SBMultNiveauImpulsions})
    groupe(*t3, niveaux);
  groupe(std::array<TSpeedButtonWidget*, 1>{SBCCZero}, [](std::size_t) { return QStringLiteral("0"); });
  groupe(std::array<TSpeedButtonWidget*, 1>{SBRC50}, [](std::size_t) { return QStringLiteral("50%"); });
  groupe(SBphases, [](std::size_t k) {
    static const char* const kPhases[] = {"0", "p/2", "p", "3p/2", "2p"};
    return QString::fromUtf8(kPhases[std::min<std::size_t>(k, 4)]);
  });
  // 3 - numGBF names the other of two generators: 1 gives 2, and 2 gives 1.
  groupe(std::array<TSpeedButtonWidget*, 1>{SBModSurGBFBis},
         [this](std::size_t) { return FormateTexte(TextesUI[211], {3 - numGBF}); });

  // The settings-history arrows.
  TCouleursFaces cf;
  cf.clFd2 = clFdBtn;
  cf.clBoutonDesactive = clBoutonDesactive;
  cf.clBoutonDown = clBoutonDown;
  // The arrows take white on a dark set and black on a light one, not the set's own text colours;
  // the inactive shade is the same colour moved 50 towards the opposite end.
  cf.texteActif = JeuSombreGBF(idxJeuClGBF) ? CouleurRVB(255, 255, 255) : CouleurRVB(0, 0, 0);
  cf.texteInactif = JeuSombreGBF(idxJeuClGBF) ? AssombritCouleur(CouleurRVB(255, 255, 255), 50)
                                             : EclaircitCouleur(CouleurRVB(0, 0, 0), 50);
  cf.texteDown = cf.texteActif;
  for (TSpeedButtonWidget* b : {SBReglagePrecedentGBF, SBReglageSuivantGBF}) {
    // Remains a null image unless the 3-D view is ready. The width is passed for both dimensions,
    // which makes the ground square.
    QImage fond3D;
    if (style == 3 && vue3D)
      lien.vue3D->prepareFondSB(b->Width, b->Width, 0.2f, fond3D, PanelMA->Color, clFdBtn,
                                clBoutonDesactive, clBoutonDown, clFdBtn);
    b->Glyph = GlypheHistorique(b == SBReglageSuivantGBF, b->Width, style, idxJeuClGBF, codimH,
                                rlfB3, cf, b->Font, fond3D);
    b->NumGlyphs = 4;
    b->Spacing = 0;
    b->Margin = -1;
    b->update();
  }

  // The thumbs of the track bars, and their painting (style 0 keeps the platform's sliders).
  const platform::TColor effacement = PanelPeriodiqueX->Color;
  for (TTrackBarGBF& barre : trackBars) {
    TTrackBarWidget* tb = barre.tb;
    // Clearing the hooks matters when the style changes back to 0, as a bar painted under another
    // style would otherwise go on using its own thumb.
    if (style == 0) {
      tb->PaintHook = nullptr;
      tb->ZonesCurseur = nullptr;
      tb->update();
      continue;
    }
    const int TL = tb->ThumbLength > 0 ? tb->ThumbLength : 16;
    barre.bmCurs = QImage(TailleCurseurTB(barre.horizontal, TL), QImage::Format_RGB888);
    if (style == 3 && vue3D)
      lien.vue3D->prepareCurseur(barre.bmCurs, ReliefCurseurTB(barre.horizontal), clBoutonDown,
                                 clBoutonDesactive, PanelPeriodiqueX->Color);
    else
      PrepareBmCurseurTB(barre.bmCurs, clBoutonDown, clBoutonDesactive, JeuClGBF.JCLTexteInactif,
                         style);
    // The painting receives the address of barre.bmCurs, not a copy, so the entry must stay where
    // it is in trackBars for as long as the bar is painted this way.
    InstallePeintureTB(*tb, &barre.bmCurs, effacement, style, r(codimH), TL);
  }
  PousseTrackBars();
}

// Each bar gets its bounds again, one pixel longer or shorter by turns, so that it is painted
// afresh; two redraws bring it back to its size.
void TFicheGBF_QL7::PousseTrackBars() {
  for (TTrackBarGBF& barre : trackBars) {
    TTrackBarWidget* tb = barre.tb;
    const QRect g = tb->geometry();
    if (barre.horizontal)
      tb->setGeometry(g.x(), g.y(), std::max(g.width() + epsTB, 0), g.height());
    else
      tb->setGeometry(g.x(), g.y(), g.width(), std::max(g.height() + epsTB, 0));
    tb->update();
  }
  // The sign turns once per pass, after the loop, so the bars move together: 200 becomes 201, then
  // 200 again on the next call. Turned inside the loop, an even number of bars would give each bar
  // the same sign on every pass, and its size would drift.
  epsTB = -epsTB;
}
