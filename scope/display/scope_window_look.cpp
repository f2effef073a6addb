// The scope window's layout and look: where the front-panel controls sit (computed geometry,
// read back by other code), their texts, their faces and which of them are active.
#include "scope/display/scope_window_look.h"
#include "foundation/catalogue_annex.h"
#include "scope/display/window_gl_screen.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <exception>
#include <tuple>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/font_mapping.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/controls/bitmap_operations.h"
#include "scope/display/bode_z_labels.h"
#include "scope/display/floating_panels.h"
#include "scope/display/mode_panels.h"
#include "scope/display/resize_handling.h"
#include "scope/display/spectrum_panel_layout.h"
#include "scope/controls/button_icons.h"
#include "scope/display/scope_display.h"
#include "scope/display/scope_tables.h"
#include "scope/controls/track_bar_painter.h"
#include "scope/display/window_legends.h"
#include "scope/display/window_texts.h"
#include "scope/window/time_base.h"
#include "foundation/button_faces.h"
#include "scope/window/scope_window.h"

using disposition::r;
using disposition::t;
using platform::TColor;

// The 3-D view exists from the start, so the painting code can call it in style 3 without creating
// it; its OpenGL side is prepared later, by prepareOGL_VueBOUTONS.
TLookOscillo::TLookOscillo() : vue3D(std::make_unique<TVueBoutons3D>()) {}

// The style to paint with, which can differ from the registered one: once faces3DIndisponibles is
// up, style 3 is painted as style 2. The painting code goes through here rather than reading the
// register, so that buttons and track bars fall back together.
int StyleFaces(const TFicheOscillo_QL7_001& f) {
  const int style = f.barre().registre.style;
  return style == 3 && f.look.faces3DIndisponibles ? 2 : style;
}

// The view goes first, while the glBoutons it was prepared with still exists. The explicit resets
// fix this order whatever the order of the members in the class.
TLookOscillo::~TLookOscillo() {
  vue3D.reset();
  glBoutons.reset();
}

namespace {

// ---- Small helpers --------------------------------------------------------------------------

QColor Couleur(TColor c) { return platform::ToQColor(c); }

// A null control is skipped and a negative size becomes 0, so the layout code can pass controls
// the window did not create and places computed for a very small window.
void Pose(QWidget* w, const TPlace& p) {
  if (w == nullptr) return;
  w->setGeometry(p.Left, p.Top, std::max(p.Width, 0), std::max(p.Height, 0));
}

// Speed buttons also carry their size in Width and Height, which the painter compares with the
// size of its strip, so both must follow the geometry. The overload is chosen by the static type:
// a button passed as a plain QWidget would be moved without these fields being updated. The size
// is at least 1 so that a face can be made for it.
void Pose(TSpeedButtonWidget* b, const TPlace& p) {
  if (b == nullptr) return;
  b->setGeometry(p.Left, p.Top, std::max(p.Width, 1), std::max(p.Height, 1));
  b->Width = std::max(p.Width, 1);
  b->Height = std::max(p.Height, 1);
}

// A label in "arial" of the given font height (negative: character height), sized to its text.
QSize PoliceLabel(QLabel* l, int hauteur, bool gras) {
  // A missing label gives QSize(), whose width and height are -1, and not a zero size.
  if (l == nullptr) return {};
  platform::TFont police;
  police.Name = QStringLiteral("arial");
  police.Height = hauteur;
  police.Style.Bold = gras;
  l->setFont(platform::ResolveFont(police));
  // The size returned is the one the layout computes with, so the label must already hold its
  // final text when this is called.
  l->adjustSize();
  return l->size();
}

QSize TailleLabel(const QLabel* l) { return l != nullptr ? l->size() : QSize(); }

void LongueurCurseur(TTrackBarWidget* tb, int longueur) {
  if (tb != nullptr) tb->ThumbLength = longueur;
}

void PoliceSB(TSpeedButtonWidget* b, int hauteur) {
  if (b == nullptr) return;
  b->Font.Name = QStringLiteral("arial");
  b->Font.Height = hauteur;
}

bool TitresGras(const TFicheOscillo_QL7_001& f) { return !JeuTitresClairs(f.reglages.idxJeuCl); }

// The number of channel boxes in use, from 1 to 4, the size of the window's channel arrays.
// Without a unit all four count, so the front panel is laid out whole.
int NbCanaux(const TFicheOscillo_QL7_001& f) {
  return f.QL7 != nullptr ? std::clamp(f.QL7->nbCanauxUt, 1, 4) : 4;
}

// ---- Faces ----------------------------------------------------------------------------------

bool TailleBandeDe(const QImage& bm, const TSpeedButton& b) {
  // A strip holds four faces side by side with its margins: a button of 40 x 20 needs one of 176 x
  // 24.
  return bm.size() == QSize(4 * b.Width + 16, b.Height + 4);
}

struct TPeintre {
  // Paints button faces for one pass. The style and the colours are copied when the painter is
  // made, so the colour set must be prepared and the 3-D view tested before that. In style 3 the
  // strip is rendered into f.bmFond, which all painters of the window share, and each button then
  // takes its own copy.
  TFicheOscillo_QL7_001& f;
  TLookOscillo& l;
  const int style;
  TCouleursFaces cf;
  TColor coinCourant = 0;

  explicit TPeintre(TFicheOscillo_QL7_001& fiche) : f(fiche), l(fiche.look), style(StyleFaces(fiche)) {
    // The colours come from look as the last prepareJeuCl and RePrepareCouleurs left them.
    const TCouleursOscillo& c = l.couleurs;
    cf.clFd2 = c.clFd2;
    cf.clBoutonDesactive = c.clBoutonDesactive;
    cf.clBoutonDown = c.clBoutonDown;
    cf.texteActif = c.JeuCl.JCLTexteActif;
    cf.texteInactif = c.JeuCl.JCLTexteInactif;
    cf.texteDown = c.JeuCl.JCLTexteDown;
  }

  // The 3-D strip for buttons of w x h over `coin` (style 3).
  void bande(int w, int h, TColor coin, int fois = 1) {
    // Kept in the other styles too, since habille needs it to render a strip for a button whose
    // size differs from the group's.
    coinCourant = coin;
    if (style != 3 || !l.vue3D) return;
    for (int k = 0; k < fois; ++k)
      l.vue3D->prepareFondSB(w, h, 0.2f, f.bmFond, coin, cf.clFd2, cf.clBoutonDesactive,
                             cf.clBoutonDown, cf.clFd2);
  }

  // One button's faces and caption, over the strip already rendered in style 3.
  void habille(TSpeedButtonWidget* b, const QString& caption, int bevel, int dy = 0,
               const platform::TFont* police = nullptr) {
    if (b == nullptr) return;
    // A button of another size than the group's first gets a strip of its own size.
    if (style == 3 && !TailleBandeDe(f.bmFond, *b)) bande(b->Width, b->Height, coinCourant);
    // Tested again because the strip may still not fit, for instance without a 3-D view; the
    // button then gets a plain four-state glyph. The copy leaves the shared strip blank for the
    // next button of the group.
    if (style == 3 && TailleBandeDe(f.bmFond, *b))
      b->Glyph = f.bmFond.copy();
    else
      RedimensionneGlyphe4Etats(*b);
    b->Caption = caption;
    // Without a font of its own in the call, the caption is written in the button's Font, so
    // callers that change Font.Height must do so before painting.
    HabilleBouton(*b, cf.clFd2, cf.clBoutonDesactive, cf.clBoutonDown, cf.texteActif,
                  cf.texteInactif, cf.texteDown, dy, bevel, caption,
                  police != nullptr ? *police : b->Font, style);
    b->update();
  }

  // A group: one strip for the size of its first button, then each face.
  template <class Liste, class Legende>
  void groupe(const Liste& boutons, TColor coin, Legende legende, int bevel, int fois = 1,
              const platform::TFont* police = nullptr) {
    // The first button that exists gives the strip its size; a group without any button paints
    // nothing.
    TSpeedButtonWidget* premier = nullptr;
    for (TSpeedButtonWidget* b : boutons)
      if (b != nullptr) {
        premier = b;
        break;
      }
    if (premier == nullptr) return;
    bande(premier->Width, premier->Height, coin, fois);
    // The index also counts missing buttons, so that each caption stays with its position: if the
    // second of four is null, the third still gets legende(2).
    int k = 0;
    for (TSpeedButtonWidget* b : boutons) {
      if (b != nullptr) habille(b, legende(k), bevel, 0, police);
      ++k;
    }
  }

  void un(TSpeedButtonWidget* b, TColor coin, const QString& caption, int bevel, int fois = 1,
          const platform::TFont* police = nullptr) {
    if (b == nullptr) return;
    // A single button always gets a strip of its own size first, so nothing left in f.bmFond by an
    // earlier group matters here.
    bande(b->Width, b->Height, coin, fois);
    habille(b, caption, bevel, 0, police);
  }
};

platform::TFont PoliceDe(const TPanelPm* p) {
  return p != nullptr ? p->Font : platform::TFont{};
}

// The track bars of the window with the panel colour they are painted on.
struct TTrackBarPeinte {
  TTrackBarWidget* tb;
  // Points at an image held by the window. The paint hook receives this address, so the image has
  // to live as long as the bar is painted with it.
  QImage* curseur;
  // Null for the bars of the channel boxes, which are painted on the colour clRG instead.
  TPanelPm* panneau;
  QWidget* boite;  // a channel box instead of a panel
};

std::vector<TTrackBarPeinte> TrackBars(TFicheOscillo_QL7_001& f) {
  std::vector<TTrackBarPeinte> v{{f.TBUSeuilX, &f.bmCursTBUSeuilX, f.PanelDeclenchement, nullptr},
                                 {f.TBPretrig, &f.bmCursTBPretrig, f.PanelDeclenchement, nullptr},
                                 {f.TBDecalBAL, &f.bmCursTBDecalBal, f.PanelTemps_, nullptr},
                                 {f.TBPosTSpec, &f.bmCursTBPosTSpec, f.PanelSpectre_, nullptr},
                                 {f.TBPosFreqSPEC, &f.bmCursTBPosFreq, f.PanelSpectre_, nullptr},
                                 {f.TBLimitationUe, &f.bmCursTBLimitationUe, f.PanelBode, nullptr},
                                 {f.TBLimitationUeZ, &f.bmCursTBLimitationUeZ, f.PanelZ, nullptr}};
  // Two bars for each channel after the seven fixed ones, 15 entries in all. Bars that were not
  // created are listed with a null tb, which the caller must test.
  for (std::size_t i = 0; i < 4; ++i) {
    v.push_back({f.TBPosition[i], &f.bmCursTBPosition[i], nullptr, f.gbVoies[i]});
    v.push_back({f.TBdecal[i], &f.bmCursTBdecal[i], nullptr, f.gbVoies[i]});
  }
  return v;
}

// Thumb cells of every track bar, and the paint hook that draws the bars in styles 1 to 3.
void PrepareTrackBars(TFicheOscillo_QL7_001& f) {
  TLookOscillo& l = f.look;
  // Taken once for all bars, after the fallback to style 2, so that the thumbs match the button
  // faces.
  const int style = StyleFaces(f);
  const TCouleursOscillo& c = l.couleurs;
  for (const TTrackBarPeinte& p : TrackBars(f)) {
    if (p.tb == nullptr) continue;
    const TColor fond = p.panneau != nullptr ? p.panneau->Color : c.clRG;
    if (style == 0) {
      // Without a hook the platform draws the bar itself. Both pointers are cleared because an
      // earlier pass in another style may have set them.
      p.tb->PaintHook = nullptr;
      p.tb->ZonesCurseur = nullptr;
      // The platform's bar on its panel's colour, whole: a bar laid over another one's foot (the
      // pretrigger over the trigger level's) hides it, as the painted bars of the other styles do.
      QPalette palette = p.tb->palette();
      palette.setColor(QPalette::Window, platform::ToQColor(fond));
      p.tb->setPalette(palette);
      p.tb->setAutoFillBackground(true);
      p.tb->update();
      continue;
    }
    const bool horizontal = p.tb->orientation() == Qt::Horizontal;
    // The thumb length set by the layout counts first. Otherwise it is half the bar's thickness,
    // at least 6: a horizontal bar 30 px high gets 15, one 8 px high gets 6.
    const int TL = p.tb->ThumbLength > 0
                       ? p.tb->ThumbLength
                       : std::max(horizontal ? p.tb->height() / 2 : p.tb->width() / 2, 6);
    *p.curseur = QImage(TailleCurseurTB(horizontal, TL), QImage::Format_RGB888);
    if (style == 3 && l.vue3D)
      l.vue3D->prepareCurseur(*p.curseur, ReliefCurseurTB(horizontal), c.clBoutonDown,
                              c.clBoutonDesactive, fond);
    else
      PrepareBmCurseurTB(*p.curseur, c.clBoutonDown, c.clBoutonDesactive,
                         c.JeuCl.JCLTexteInactif, style);
    // Given the same length as the thumb image was made for, so that the painted thumb and the
    // bar's own geometry agree.
    InstallePeintureTB(*p.tb, p.curseur, fond, style, r(f.coDimH), TL);
  }
}

// ---- Layout pieces --------------------------------------------------------------------------

void DispositionVoies(TFicheOscillo_QL7_001& f, const TEchelles& e) {
  // Lays out the four channel boxes. The fonts are set and the labels measured first, then
  // DispositionVoie computes the places from these sizes, and they are applied. PanelSensibilites
  // must already have its geometry, since its width and height are what the boxes share.
  TLookOscillo& l = f.look;
  const double H = e.H;
  const bool gras = TitresGras(f);
  TEntreeVoies v;
  v.clientLargeurSensibilites = f.PanelSensibilites->width();
  v.hauteurSensibilites = f.PanelSensibilites->height();
  v.nbCanauxUt = NbCanaux(f);
  v.nbMaxDeSensibs = f.QL7 != nullptr ? f.QL7->nbMaxDeSensibs : 0;
  // The larger of the unit's count and the number of buttons created, so that places are worked
  // out for buttons left from a longer list as well.
  for (const auto& s : f.sbSens) v.nbMaxDeSensibs = std::max(v.nbMaxDeSensibs, static_cast<int>(s.size()));
  v.ChxModeDiff = f.QL7 != nullptr ? f.QL7->ChxModeDiff : 0;
  v.ChoixCanalAUDIOPossible = f.QL7 != nullptr && f.QL7->ChoixCanalAUDIOPossible;
  // A factor of 0 or less, or no unit, counts as 1.
  v.coTailleiTitre = f.QL7 != nullptr && f.QL7->coTailleiTitre > 0 ? f.QL7->coTailleiTitre : 1.0;
  // Kept in look because DimensionnementLegendes and MAJHints read it later: the value rows, the
  // legends and the hints have to agree on the number of values.
  l.lignesVCA = determine_NBVCA(f.reglages.optionAffichageV_Eff, f.reglages.optionAffichageV_Moy,
                                f.reglages.optionAffichagePhase,
                                f.reglages.optionAffichageFrequence);
  v.nbVCA = l.lignesVCA.nbVCA;
  // The value boxes are for the sweep, XY and spectrum modes; in the modes from 3 on, their room
  // goes to the rest of the box.
  v.valeursMontrees = f.DM1.modeGeneral < 3 && l.lignesVCA.nbVCA > 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Measured again in each turn: DispositionVoie receives the sizes of this channel's own
    // labels.
    v.LbSens = PoliceLabel(f.LbSens[i], -t(9 * H), gras);
    v.LPosVert = PoliceLabel(f.LPosVert[i], -t(9 * H), gras);
    v.LDecalSensX1 = PoliceLabel(f.LDecalSensX1[i], -t(9 * H), gras);
    v.LdecalSensX25 = PoliceLabel(f.LdecalSensX25[i], -t(9 * H), gras);
    const TDispositionVoie d = DispositionVoie(static_cast<int>(i), e, v);
    // Stored even when the box does not exist, as the legends and the position icons read l.voies
    // without testing the boxes.
    l.voies[i] = d;
    TGroupBoxPm* gb = f.gbVoies[i];
    if (gb == nullptr) continue;
    Pose(gb, d.gbVoies);
    Pose(f.iTitreGBVoies[i], d.iTitreGBVoies);
    // After Pose, since the image is made at the size the control has now.
    if (f.iTitreGBVoies[i] != nullptr) f.iTitreGBVoies[i]->NouvelleImage();
    Pose(f.SBChangerSourceAudio[i], d.SBChangerSourceAudio);
    Pose(f.SBVoiesActives[i], d.SBVoiesActives);
    Pose(f.SBInversion[i], d.SBInversion);
    Pose(f.SBModeDiff[i], d.SBModeDiff);
    // Shown when the unit's ChxModeDiff is 1; without a unit it counts as 0 and the button is
    // hidden.
    if (f.SBModeDiff[i] != nullptr) f.SBModeDiff[i]->setVisible(v.ChxModeDiff == 1);
    Pose(f.SB_CAP_1[i], d.SB_CAP_1);
    Pose(f.SB_CAP_2[i], d.SB_CAP_2);
    Pose(f.SBSpectreSignaux[i], d.SBSpectreSignaux);
    for (int k = 0; k < 4; ++k) Pose(f.SBFiltre[i][static_cast<std::size_t>(k)], d.SBFiltre[k]);
    Pose(f.LbSens[i], d.LbSens);
    // Bounded by both lists: a button beyond the computed places keeps the geometry it had.
    for (std::size_t k = 0; k < f.sbSens[i].size() && k < d.sbSens.size(); ++k)
      Pose(f.sbSens[i][k], d.sbSens[k]);
    Pose(f.TBPosition[i], d.TBPosition);
    Pose(f.bbPosCentrage[i], d.bbPosCentrage);
    Pose(f.bbPos1DH[i], d.bbPos1DH);
    Pose(f.bbPos1DB[i], d.bbPos1DB);
    Pose(f.bbPos02DH[i], d.bbPos02DH);
    Pose(f.bbPos02DB[i], d.bbPos02DB);
    Pose(f.LPosVert[i], d.LPosVert);
    Pose(f.TBdecal[i], d.TBdecal);
    // The thumb lengths belong to the layout: PrepareTrackBars reads them afterwards to make the
    // thumb images.
    LongueurCurseur(f.TBPosition[i], d.thumbPosition);
    LongueurCurseur(f.TBdecal[i], d.thumbDecal);
    // The vernier's ticks on its top-left side only.
    if (f.TBdecal[i] != nullptr) {
      f.TBdecal[i]->TicksBoth = false;
      f.TBdecal[i]->setTickPosition(QSlider::TicksLeft);
    }
    Pose(f.SBDecal[i], d.SBDecal);
    Pose(f.LDecalSensX1[i], d.LDecalSensX1);
    Pose(f.LdecalSensX25[i], d.LdecalSensX25);
    // The vernier's end labels are shown while the vernier is on.
    if (f.LDecalSensX1[i] != nullptr) f.LDecalSensX1[i]->setVisible(f.decalSensActif[i]);
    if (f.LdecalSensX25[i] != nullptr) f.LdecalSensX25[i]->setVisible(f.decalSensActif[i]);
    for (TSpeedButtonWidget* b : f.sbSens[i]) PoliceSB(b, -t(9 * H));
    PoliceSB(f.SBChangerSourceAudio[i], -t(6 * H));
    for (TSpeedButtonWidget* b : {f.bbPosCentrage[i], f.bbPos1DH[i], f.bbPos1DB[i], f.bbPos02DH[i]})
      PoliceSB(b, -r(12 * H));
    PoliceSB(f.bbPos02DB[i], -t(12 * H));
    for (TSpeedButtonWidget* b : {f.SBVoiesActives[i], f.SBInversion[i], f.SBModeDiff[i],
                                  f.SB_CAP_1[i], f.SB_CAP_2[i], f.SBSpectreSignaux[i], f.SBDecal[i]})
      PoliceSB(b, -t(9 * H));
  }
  f.DessineCaptionsGBVoies(-1);
  // Last, because the legends are placed from l.voies and l.lignesVCA, both filled above.
  DimensionnementLegendes(f);
}

void DispositionParametres(TFicheOscillo_QL7_001& f, const TEchelles& e, int x0, int y0,
                           int largeur, int hauteur) {
  // Lays out the parameter column in one pass: label fonts and sizes, then DispositionColonne,
  // then the places. The places of the panels are relative to the column and are shifted by x0 and
  // y0, since the panels are children of the window; those of the controls are relative to their
  // panel and are used as they are.
  TLookOscillo& l = f.look;
  const double H = e.H, V = e.V;
  const bool gras = TitresGras(f);
  TEntreeColonne c;
  c.clientLargeurColonne = largeur;
  c.clientHauteurColonne = hauteur;
  c.nbBals = static_cast<int>(f.SBBals1.size());
  c.optionAffichageTeFe = f.optionAffichageTeFe == 1;
  // Read before the bar is moved: DispositionColonne receives the top left by the previous layout,
  // or 0 when there is no bar.
  c.ancienTopPretrig = f.TBPretrig != nullptr ? f.TBPretrig->y() : 0;
  c.LTitreTempsX_ = PoliceLabel(f.LTitreTempsX_, -t(10 * H), gras);
  c.LDECALBalX1 = PoliceLabel(f.LDECALBalX1, -t(10 * H), gras);
  c.LDECALBalX25 = PoliceLabel(f.LDECALBalX25, -t(10 * H), gras);
  c.LFe = PoliceLabel(f.LFe, -t(9 * H), gras);
  c.LTe = PoliceLabel(f.LTe, -t(9 * H), gras);
  c.LSynchro = PoliceLabel(f.LSynchro, -t(10 * H), gras);
  c.LTypeSynchro = PoliceLabel(f.LTypeSynchro, -t(9 * H), gras);
  c.LSens = PoliceLabel(f.LSens, -t(9 * H), gras);
  c.LVoieSynchro = PoliceLabel(f.LVoieSynchro, -t(9 * H), gras);
  c.LPreAcq = PoliceLabel(f.LPreAcq, -t(9 * H), gras);
  c.LTrig = PoliceLabel(f.LTrig, -t(9 * H), gras);
  c.LAbscisse = PoliceLabel(f.LAbscisse, -t(10 * H), gras);
  c.LAffichageSpectre = PoliceLabel(f.LAffichageSpectre, -t(8 * H), gras);
  c.LREGLAGES = PoliceLabel(f.LREGLAGES, -t(9 * H), gras);
  // These labels are not part of the input of DispositionColonne. Their font is set here all the
  // same, because their size is read further down with TailleLabel.
  PoliceLabel(f.LModeX, -t(10 * H), gras);
  PoliceLabel(f.LSeuil, -t(9 * H), gras);
  PoliceLabel(f.LMesures, -r(9 * H), gras);
  PoliceLabel(f.LTitreSpectre, -t(10 * H), gras);
  const TDispositionColonne d = DispositionColonne(e, c);
  l.colonne = d;
  // Moves a place from the column's coordinates to the window's: with x0 = 805 and y0 = 25, a
  // panel at 0, 10 goes to 805, 35.
  const auto enFenetre = [&](TPlace p) {
    p.Left += x0;
    p.Top += y0;
    return p;
  };
  // Panels (children of the window: placed in the column).
  Pose(f.PanelMode, enFenetre(d.PanelMode));
  Pose(f.PanelTemps_, enFenetre(d.PanelTemps_));
  Pose(f.PanelSpectre_, enFenetre(d.PanelSpectre_));
  Pose(f.PanelDeclenchement, enFenetre(d.PanelDeclenchement));
  Pose(f.PanelBode, enFenetre(d.PanelBode));
  // The impedance panel takes the Bode panel's place on purpose: MAJActivationParMode shows one or
  // the other, according to the mode.
  Pose(f.PanelZ, enFenetre(d.PanelBode));
  Pose(f.PanelGestionMesures, enFenetre(d.PanelGestionMesures));
  f.PanelMode->Font.Height = -r(11 * H);
  for (TPanelPm* p : {f.PanelTemps_, f.PanelSpectre_, f.PanelBode, f.PanelZ, f.PanelGestionMesures})
    p->Font.Height = -t(11 * H);
  // The panel fonts are set before the buttons, which copy them further down.
  f.PanelDeclenchement->Font.Height = -t(10 * H);
  // Time panel.
  Pose(f.LTitreTempsX_, TPlace{(d.PanelTemps_.Width - c.LTitreTempsX_.width()) / 2, 1,
                               c.LTitreTempsX_.width(), c.LTitreTempsX_.height()});
  for (std::size_t j = 0; j < f.SBBals1.size() && j < d.SBBals1.size(); ++j) {
    Pose(f.SBBals1[j], d.SBBals1[j]);
    PoliceSB(f.SBBals1[j], -t(10 * H));
    if (j < f.SBDureesXY.size()) {
      // The XY duration buttons lie exactly over the time base buttons. MAJActivationParMode shows
      // one of the two sets, so a button of one set must not be shown with its twin.
      Pose(f.SBDureesXY[j], d.SBBals1[j]);
      PoliceSB(f.SBDureesXY[j], -t(10 * H));
    }
  }
  Pose(f.LDECALBalX1, d.LDECALBalX1);
  Pose(f.LDECALBalX25, d.LDECALBalX25);
  Pose(f.TBDecalBAL, d.TBDecalBAL);
  LongueurCurseur(f.TBDecalBAL, d.thumbDecalBal);
  Pose(f.SBDecalBal, d.SBDecalBal);
  PoliceSB(f.SBDecalBal, -t(9 * H));
  // Without the sampling fields the places in d are not applied, and the four controls keep their
  // geometry.
  if (d.champsEchantillonnage) {
    Pose(f.LFe, d.LFe);
    Pose(f.EditFe, d.EditFe);
    Pose(f.LTe, d.LTe);
    Pose(f.EditTe, d.EditTe);
  }
  for (QLineEdit* ed : {static_cast<QLineEdit*>(f.EditFe), static_cast<QLineEdit*>(f.EditTe),
                        static_cast<QLineEdit*>(f.EditPreTrig)}) {
    if (ed == nullptr) continue;
    QFont police = ed->font();
    // Qt refuses a pixel size of 0 or less, hence the floor of 1 at very small scales.
    police.setPixelSize(std::max(1, r(9 * H)));
    ed->setFont(police);
  }
  // Trigger panel.
  Pose(f.LSynchro, TPlace{(d.PanelDeclenchement.Width - c.LSynchro.width()) / 2, 0,
                          c.LSynchro.width(), c.LSynchro.height()});
  Pose(f.LTypeSynchro, d.LTypeSynchro);
  Pose(f.LTrig, d.LTrig);
  // Centred under its label: a label at 10, 30 px wide, with a 12 px LED puts the LED at 10 + (30
  // - 12) / 2 = 19.
  Pose(f.ILedTrig, TPlace{d.LTrig.Left + (d.LTrig.Width - f.wiLed) / 2,
                          d.LTrig.Bottom() + t(2 * V), f.wiLed, f.wiLed});
  if (f.ILedTrig != nullptr && f.wiLed > 0) {
    if (f.acquisitionX != nullptr) {
      // The strip at the new size, showing the state the loop has set.
      f.ILedTrig->Picture = BandeLED(f.wiLed);
      f.acquisitionX->dessineLED(f.acquisitionX->moteur.clLEDTrig);
    } else {
      // Before the acquisition exists there is no LED state to show, so the picture is a plain
      // strip in the panel's colour and the LED stays unseen.
      f.ILedTrig->Picture = QImage(6 * f.wiLed, f.wiLed, QImage::Format_RGB888);
      f.ILedTrig->Picture.fill(Couleur(f.PanelDeclenchement->Color));
    }
  }
  // The column gives the position; the size is the label's own, measured when its font was set
  // above.
  Pose(f.LSeuil, TPlace{d.LSeuil.Left, d.LSeuil.Top, TailleLabel(f.LSeuil).width(),
                        TailleLabel(f.LSeuil).height()});
  Pose(f.SBSynchroAuto, d.SBSynchroAuto);
  Pose(f.SBSynchroSeuil, d.SBSynchroSeuil);
  Pose(f.SBSynchroExt, d.SBSynchroExt);
  Pose(f.LSens, d.LSens);
  Pose(f.SBMontant, d.SBMontant);
  Pose(f.SBDescendant, d.SBDescendant);
  Pose(f.LVoieSynchro, d.LVoieSynchro);
  for (std::size_t v = 0; v < 4; ++v) {
    Pose(f.SBVoiesSynchro[v], d.SBVoiesSynchro[v]);
    PoliceSB(f.SBVoiesSynchro[v], -t(11 * H));
  }
  Pose(f.LPreAcq, d.LPreAcq);
  Pose(f.EditUSeuilDecl, d.EditUSeuilDecl);
  Pose(f.EditPreTrig, d.EditPreTrig);
  Pose(f.TBUSeuilX, d.TBUSeuilX);
  Pose(f.bbSeuilCentre, d.bbSeuilCentre);
  Pose(f.bbSeuil10DPlus, d.bbSeuil10DPlus);
  Pose(f.bbSeuil10DMoins, d.bbSeuil10DMoins);
  Pose(f.bbSeuil01DPlus, d.bbSeuil01DPlus);
  Pose(f.bbSeuil01DMoins, d.bbSeuil01DMoins);
  for (TSpeedButtonWidget* b : {f.bbSeuilCentre, f.bbSeuil10DPlus, f.bbSeuil10DMoins,
                                f.bbSeuil01DPlus, f.bbSeuil01DMoins})
    PoliceSB(b, -r(12 * H));
  Pose(f.TBPretrig, d.TBPretrig);
  LongueurCurseur(f.TBUSeuilX, d.thumbSeuil);
  LongueurCurseur(f.TBPretrig, d.thumbPretrig);
  // Copied after the panel's font height was set above; copying earlier would keep the height of
  // the previous layout.
  for (TSpeedButtonWidget* b : {f.SBSynchroAuto, f.SBSynchroSeuil, f.SBSynchroExt, f.SBMontant,
                                f.SBDescendant})
    if (b != nullptr) b->Font = f.PanelDeclenchement->Font;
  // Settings history (in the mode panel) and measurement buttons.
  for (QWidget* w : {static_cast<QWidget*>(f.SBReglageSuivant),
                     static_cast<QWidget*>(f.SBReglagePrecedent),
                     static_cast<QWidget*>(f.LREGLAGES)})
    if (w != nullptr && w->parentWidget() != f.PanelMode) w->setParent(f.PanelMode);
  Pose(f.SBReglageSuivant, d.SBReglageSuivant);
  Pose(f.SBReglagePrecedent, d.SBReglagePrecedent);
  Pose(f.LREGLAGES, d.LREGLAGES);
  Pose(f.LMesures, TPlace{(d.PanelGestionMesures.Width - TailleLabel(f.LMesures).width()) / 2, 1,
                          TailleLabel(f.LMesures).width(), TailleLabel(f.LMesures).height()});
  Pose(f.SBMemoriser, d.SBMemoriser);
  Pose(f.SBAjouterCourbes_, d.SBAjouterCourbes_);
  Pose(f.SBCurseurs, d.SBCurseurs);
  Pose(f.SBGererMesures, d.SBGererMesures);
  for (TSpeedButtonWidget* b : {f.SBMemoriser, f.SBAjouterCourbes_, f.SBCurseurs})
    if (b != nullptr) {
      b->Font = f.PanelGestionMesures->Font;
      b->Font.Height = t(11 * H);
    }
  // Mode panel.
  Pose(f.LModeX, TPlace{r(24 * H), 2, TailleLabel(f.LModeX).width(), TailleLabel(f.LModeX).height()});
  // The parent is changed before Pose, because the places of DispositionColonne for these buttons
  // are relative to the mode panel.
  for (TSpeedButtonWidget* b : {f.SBBalayage, f.SBSpectre, f.SBXY, f.SBZ, f.SBBode, f.SBModePermanent,
                                f.SBMonocoup})
    if (b != nullptr && b->parentWidget() != f.PanelMode) b->setParent(f.PanelMode);
  Pose(f.SBBalayage, d.SBBalayage);
  Pose(f.SBSpectre, d.SBSpectre);
  Pose(f.SBXY, d.SBXY);
  Pose(f.SBZ, d.SBZ);
  Pose(f.SBBode, d.SBBode);
  if (f.LAbscisse != nullptr && f.LAbscisse->parentWidget() != f.PanelMode) f.LAbscisse->setParent(f.PanelMode);
  Pose(f.LAbscisse, d.LAbscisse);
  for (std::size_t i = 0; i < 4; ++i) {
    Pose(f.SBVoiesAbs_[i], d.SBVoiesAbs_[i]);
    PoliceSB(f.SBVoiesAbs_[i], -r(10 * H));
  }
  Pose(f.SBModePermanent, d.SBModePermanent);
  Pose(f.SBMonocoup, d.SBMonocoup);
  for (QWidget* w : {static_cast<QWidget*>(f.LAffichageSpectre),
                     static_cast<QWidget*>(f.SBSpectreMonoVoieCourbe),
                     static_cast<QWidget*>(f.SBSpectreMonoVoieBarres),
                     static_cast<QWidget*>(f.SBRecherchePeriode),
                     static_cast<QWidget*>(f.SBNormeCOM),
                     static_cast<QWidget*>(f.SBEnvoiSpectreGBF),
                     static_cast<QWidget*>(f.SBBodeGain), static_cast<QWidget*>(f.SBBodePhase),
                     static_cast<QWidget*>(f.SBBodeNyquist), static_cast<QWidget*>(f.SBBodeBlack),
                     static_cast<QWidget*>(f.SBZReZ), static_cast<QWidget*>(f.SBZImZ),
                     static_cast<QWidget*>(f.SBZModZ), static_cast<QWidget*>(f.SBZPhiZ),
                     static_cast<QWidget*>(f.SBZNyquist)})
    if (w != nullptr && w->parentWidget() != f.PanelMode) w->setParent(f.PanelMode);
  Pose(f.LAffichageSpectre, d.LAffichageSpectre);
  Pose(f.SBSpectreMonoVoieCourbe, d.SBSpectreMonoVoieCourbe);
  Pose(f.SBSpectreMonoVoieBarres, d.SBSpectreMonoVoieBarres);
  Pose(f.SBRecherchePeriode, d.SBRecherchePeriode);
  Pose(f.SBNormeCOM, d.SBNormeCOM);
  Pose(f.SBEnvoiSpectreGBF, d.SBEnvoiSpectreGBF);
  Pose(f.SBBodeGain, d.SBBodeGain);
  Pose(f.SBBodePhase, d.SBBodePhase);
  Pose(f.SBBodeNyquist, d.SBBodeNyquist);
  Pose(f.SBBodeBlack, d.SBBodeBlack);
  Pose(f.SBZReZ, d.SBZReZ);
  Pose(f.SBZImZ, d.SBZImZ);
  Pose(f.SBZModZ, d.SBZModZ);
  Pose(f.SBZPhiZ, d.SBZPhiZ);
  Pose(f.SBZNyquist, d.SBZNyquist);
  // A copy of the font, so that the smaller height given to the diagram and spectrum buttons below
  // does not change the panel's own.
  const platform::TFont pm = PoliceDe(f.PanelMode);
  for (TSpeedButtonWidget* b : {f.SBBalayage, f.SBSpectre, f.SBXY, f.SBZ, f.SBBode,
                                f.SBModePermanent, f.SBMonocoup})
    if (b != nullptr) b->Font = pm;
  for (TSpeedButtonWidget* b : {f.SBSpectreMonoVoieCourbe, f.SBSpectreMonoVoieBarres,
                                f.SBRecherchePeriode, f.SBNormeCOM, f.SBEnvoiSpectreGBF,
                                f.SBBodeGain, f.SBBodePhase, f.SBBodeNyquist, f.SBBodeBlack,
                                f.SBZReZ, f.SBZImZ, f.SBZModZ, f.SBZPhiZ, f.SBZNyquist})
    if (b != nullptr) {
      b->Font = pm;
      b->Font.Height = -t(9 * H);
    }
  // Spectrum panel: fonts and sizes here; the places follow the spectrum display
  // (MAJPositionnementComposantsSpectre, when the mode is set).
  l.hauteurColonne = hauteur;
  for (QLabel* lb : {static_cast<QLabel*>(f.LSpectreEchelleTemps),
                     static_cast<QLabel*>(f.LPositiontSpecX),
                     static_cast<QLabel*>(f.LEchelleFrequenceSpectre),
                     static_cast<QLabel*>(f.LPositionFrequence),
                     static_cast<QLabel*>(f.LResolutionSpectreX),
                     static_cast<QLabel*>(f.LEchelleVerticaleSpec)})
    PoliceLabel(lb, -t(9 * H), gras);
  const int hs = r(19 * V), ws = r(35 * H);
  for (auto* famille : {&f.SBEchtSpec, &f.SBEchFreqSpecLin, &f.SBEchFreqSpecLog})
    for (TSpeedButtonWidget* b : *famille) {
      // The size changes here and the place is kept, so the faces can be painted at the right size
      // before the buttons are placed.
      Pose(b, TPlace{b->x(), b->y(), ws, hs});
      PoliceSB(b, -t(9 * H));
    }
  for (TSpeedButtonWidget* b : f.SBResSpec) PoliceSB(b, -t(9 * H));
  for (TSpeedButtonWidget* b : {f.SBSpecEchFreqLin, f.SBSpecEchFreqLog, f.SBSensSpecEchdB,
                                f.SBSensSpecEchVolt})
    PoliceSB(b, -t(8 * H));
  TEntreeSpectre es;
  es.clientLargeur = d.PanelSpectre_.Width;
  // The spectrum panel is worked out with the height of the time panel, not with its own.
  es.hauteurPanneau = d.PanelTemps_.Height;
  es.ModeSpectre = f.DM1.ModeSpectre;
  // The range of time scales found by the last MAJNbBalsActifs in spectrum mode; this layout does
  // not work it out again.
  es.idxMin = l.plageSpectre.m;
  es.idxMax = l.plageSpectre.q;
  es.nbResSpec = static_cast<int>(f.SBResSpec.size());
  es.LTitreSpectre = TailleLabel(f.LTitreSpectre);
  es.LSpectreEchelleTemps = TailleLabel(f.LSpectreEchelleTemps);
  es.LPositiontSpecX = TailleLabel(f.LPositiontSpecX);
  es.LEchelleFrequenceSpectre = TailleLabel(f.LEchelleFrequenceSpectre);
  es.LPositionFrequence = TailleLabel(f.LPositionFrequence);
  es.LResolutionSpectreX = TailleLabel(f.LResolutionSpectreX);
  es.LEchelleVerticaleSpec = TailleLabel(f.LEchelleVerticaleSpec);
  l.spectre = DispositionSpectre(e, es);
  // The resolution buttons take their size here, before their faces are painted for it.
  for (std::size_t j = 0; j < f.SBResSpec.size() && j < l.spectre.SBResSpec.size(); ++j)
    Pose(f.SBResSpec[j], l.spectre.SBResSpec[j]);
  // Both spectrum position bars take the same thumb length.
  LongueurCurseur(f.TBPosFreqSPEC, l.spectre.thumbPos);
  LongueurCurseur(f.TBPosTSpec, l.spectre.thumbPos);
  Pose(f.LTitreSpectre, l.spectre.LTitreSpectre);
}

// The frequency part (on the panel of the present mode), the Bode and the impedance panels.
void DispositionBodeZPanneaux(TFicheOscillo_QL7_001& f, const TEchelles& e) {
  // Places the Bode and impedance controls. It needs PanelBode at its final width and the font of
  // PanelMode at its final height, so DispositionParametres runs before it. It can also be run
  // alone, when the limitation option or the mode has changed, since it takes the rest from the
  // present factors.
  const double H = e.H, V = e.V;
  const bool gras = TitresGras(f);
  TEntreeBodeZ b;
  b.clientLargeur = f.PanelBode->width();
  b.LFreqBode = PoliceTitreBodeZ(f.LFreqBode, -t(10 * H), gras);
  b.LBodeEchelleFreq = PoliceTitreBodeZ(f.LBodeEchelleFreq, -t(9 * H), gras);
  b.LBodeEtendueFreq = PoliceTitreBodeZ(f.LBodeEtendueFreq, -t(9 * H), gras);
  b.LZoomFreq = PoliceTitreBodeZ(f.LZoomFreq, -t(9 * H), gras);
  b.hauteurLabel = b.LBodeEchelleFreq.height();
  b.optionLimitationUe = f.optionLimitationUe == 1;
  if (TEditPm* ez = f.labelsBodeZ.EditZoomFreq; ez != nullptr) {
    platform::TFont pm = PoliceDe(f.PanelMode);
    pm.Height = -t(10 * H);
    ez->setFont(platform::ResolveFont(pm));
    // The height comes from the edit's size hint in the new font, so the font has to be set first.
    b.hauteurEditZoom = ez->sizeHint().height();
  }
  // The range edits take the font of this size, as the zoom edit does.
  for (TEditPm* ef : {f.EditBodeFreqMin, f.EditBodeFreqmax}) {
    if (ef == nullptr) continue;
    platform::TFont pm = PoliceDe(f.PanelMode);
    pm.Height = -t(10 * H);
    ef->setFont(platform::ResolveFont(pm));
    // With both edits present the second one's height remains; they have the same font.
    b.hauteurEditFreq = ef->sizeHint().height();
  }
  TLabelsBodeZ& lz = f.labelsBodeZ;
  b.LBodeDiagrammeGain = PoliceTitreBodeZ(lz.LBodeDiagrammeGain, -t(9 * H), gras);
  b.LUnitePhase = PoliceTitreBodeZ(lz.LUnitePhase, -t(9 * H), gras);
  b.LNyquistPtCritique = PoliceTitreBodeZ(lz.LNyquistPtCritique, -t(9 * H), gras);
  b.LUe = PoliceTitreBodeZ(lz.LUe, -t(9 * H), gras);
  b.LLImitationUe = PoliceTitreBodeZ(lz.LLImitationUe, -t(9 * H), gras);
  b.LBodeAcqsPrecedentes = PoliceTitreBodeZ(lz.LBodeAcqsPrecedentes, -t(9 * H), gras);
  b.Lfg1 = PoliceTitreBodeZ(lz.Lfg1, -t(9 * H), gras);
  b.Lfg2 = PoliceTitreBodeZ(lz.Lfg2, -t(9 * H), gras);
  b.LZDiagrammeZ = PoliceTitreBodeZ(lz.LZDiagrammeZ, -t(9 * H), gras);
  b.LZUnitePhase = PoliceTitreBodeZ(lz.LZUnitePhase, -t(9 * H), gras);
  b.LZNyquistOrtho = PoliceTitreBodeZ(lz.LZNyquistOrtho, -t(9 * H), gras);
  b.LZAcqsPrecedentes = PoliceTitreBodeZ(lz.LZAcqsPrecedentes, -t(9 * H), gras);
  b.LBranchementsZ = PoliceTitreBodeZ(lz.LBranchementsZ, -t(9 * H), gras);
  b.LLimitationUeZ = PoliceTitreBodeZ(lz.LLimitationUeZ, -t(9 * H), gras);
  const TDispositionBodeZ d = DispositionBodeZ(e, b);
  f.look.bodeZ = d;
  // The inner measures of the frequency position image depend on its new place, so they are worked
  // out again with it.
  f.look.iiBZ = MesuresIPosFreqBode(d.IPosFreqBode, e);
  // The frequency controls exist once and serve both modes: they go to the impedance panel in mode
  // 4 and to the Bode panel in the others.
  QWidget* hote = f.DM1.modeGeneral == 4 ? static_cast<QWidget*>(f.PanelZ) : f.PanelBode;
  const std::pair<QWidget*, TPlace> freq[] = {
      {f.LFreqBode, d.LFreqBode}, {f.LBodeEchelleFreq, d.LBodeEchelleFreq},
      {f.SBBodeEchFreqLog, d.SBBodeEchFreqLog}, {f.SBBodeEchFreqLin, d.SBBodeEchFreqLin},
      {f.LBodeEtendueFreq, d.LBodeEtendueFreq}, {f.IPosFreqBode, d.IPosFreqBode},
      {f.LZoomFreq, d.LZoomFreq}, {lz.EditZoomFreq, d.EditZoomFreq},
      {f.SBZoomFreqBodeZPlus, d.SBZoomFreqBodeZPlus},
      {f.SBZoomFreqBodeZMoins, d.SBZoomFreqBodeZMoins}, {f.EditBodeFreqMin, d.EditBodeFreqMin},
      {f.EditBodeFreqmax, d.EditBodeFreqmax}, {lz.Lfg1, d.Lfg1}, {lz.Lfg2, d.Lfg2}};
  for (const auto& [w, p] : freq) {
    if (w == nullptr) continue;
    // Qt hides a widget when its parent changes, hence the show(). A control already on the right
    // panel is left alone and keeps its visibility.
    if (w->parentWidget() != hote) {
      w->setParent(hote);
      w->show();
    }
    // The table holds plain QWidget pointers, so the type is tested to reach the overload that
    // also updates Width and Height; without it the faces would be painted at the old size.
    if (auto* sb = dynamic_cast<TSpeedButtonWidget*>(w))
      Pose(sb, p);
    else
      Pose(w, p);
  }
  // After the loop above has placed it, so that the new image has the control's new size.
  if (f.IPosFreqBode != nullptr) f.IPosFreqBode->NouvelleImage();
  const std::pair<TSpeedButtonWidget*, TPlace> boutons[] = {
      {f.SBBodeGaindB, d.SBBodeGaindB}, {f.SBBodeGainT, d.SBBodeGainT},
      {f.SBBodePhaseRadian, d.SBBodePhaseRadian}, {f.SBBodePhaseDegre, d.SBBodePhaseDegre},
      {f.SBBodeNyquistPtCritique, d.SBBodeNyquistPtCritique},
      {f.SBBodeNyquistOrtho, d.SBBodeNyquistOrtho}, {f.SBBodeEffDernAcq, d.SBBodeEffDernAcq},
      {f.SBBodeEffToutesAcq, d.SBBodeEffToutesAcq}, {f.SBBodeBranchements, d.SBBodeBranchements},
      {f.SBZZLog, d.SBZZLog}, {f.SBZZLin, d.SBZZLin}, {f.SBZPhaseRadian, d.SBZPhaseRadian},
      {f.SBZPhaseDegre, d.SBZPhaseDegre}, {f.SBZNyquistOrtho, d.SBZNyquistOrtho},
      {f.SBZEffDernAcq, d.SBZEffDernAcq}, {f.SBZEffToutesAcq, d.SBZEffToutesAcq},
      {f.SBZBranchements, d.SBZBranchements}, {f.SBBodeEchFreqLog, d.SBBodeEchFreqLog},
      {f.SBBodeEchFreqLin, d.SBBodeEchFreqLin}};
  // Each button in its own panel: the frequency part's on the panel of the mode, the others
  // on the Bode panel or the impedance panel.
  const auto panneauDe = [&f](const TSpeedButtonWidget* sb) -> QWidget* {
    // Null means that the parent is left as it is: the loop above has already put these two on the
    // panel of the mode, and giving them a fixed panel here would undo it.
    if (sb == f.SBBodeEchFreqLog || sb == f.SBBodeEchFreqLin) return nullptr;
    for (const TSpeedButtonWidget* z : {f.SBZZLog, f.SBZZLin, f.SBZPhaseRadian, f.SBZPhaseDegre,
                                        f.SBZNyquistOrtho, f.SBZEffDernAcq, f.SBZEffToutesAcq,
                                        f.SBZBranchements})
      if (sb == z) return f.PanelZ;
    return f.PanelBode;
  };
  for (const auto& [sb, p] : boutons) {
    if (sb == nullptr) continue;
    QWidget* panneau = panneauDe(sb);
    // As above, show() follows the change of parent because Qt hides the widget.
    if (panneau != nullptr && sb->parentWidget() != panneau) {
      sb->setParent(panneau);
      sb->show();
    }
    Pose(sb, p);
    if (sb != nullptr) {
      // The impedance buttons take the Bode panel's font too, with a smaller height, so that the
      // two panels look alike.
      sb->Font = f.PanelBode->Font;
      sb->Font.Height = -t(9 * H);
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    Pose(f.SBBodeVoiesEn[i], d.SBBodeVoiesEn[i]);
    PoliceSB(f.SBBodeVoiesEn[i], -r(10 * H));
  }
  Pose(f.TBLimitationUe, d.TBLimitationUe);
  LongueurCurseur(f.TBLimitationUe, r(12 * V));
  LongueurCurseur(f.TBLimitationUeZ, r(10 * V));
  // The setting decides here for the Bode bar; the impedance bar follows the same option further
  // down, after it has been moved to its panel.
  if (f.TBLimitationUe != nullptr) f.TBLimitationUe->setVisible(f.optionLimitationUe == 1);
  // Section titles of the two panels, and the limitation controls shown with their option.
  const std::pair<QWidget*, TPlace> titres[] = {
      {lz.LBodeDiagrammeGain, d.LBodeDiagrammeGain}, {lz.LUnitePhase, d.LUnitePhase},
      {lz.LNyquistPtCritique, d.LNyquistPtCritique}, {lz.LUe, d.LUe},
      {lz.LLImitationUe, d.LLImitationUe}, {lz.EditLimitationUe, d.EditLimitationUe},
      {lz.LBodeAcqsPrecedentes, d.LBodeAcqsPrecedentes}, {lz.LZDiagrammeZ, d.LZDiagrammeZ},
      {lz.LZUnitePhase, d.LZUnitePhase}, {lz.LZNyquistOrtho, d.LZNyquistOrtho},
      {lz.LZAcqsPrecedentes, d.LZAcqsPrecedentes}, {lz.LBranchementsZ, d.LBranchementsZ},
      {lz.LLimitationUeZ, d.LLimitationUeZ}, {lz.EditLimitationUeZ, d.EditLimitationUeZ}};
  // None of these is a speed button, so the plain overload is the right one for all of them.
  for (const auto& [w, p] : titres) Pose(w, p);
  for (QWidget* w : {static_cast<QWidget*>(lz.LLImitationUe), static_cast<QWidget*>(lz.EditLimitationUe),
                     static_cast<QWidget*>(lz.LLimitationUeZ), static_cast<QWidget*>(lz.EditLimitationUeZ)})
    if (w != nullptr) w->setVisible(f.optionLimitationUe == 1);
  for (TEditPm* ed : {lz.EditLimitationUe, lz.EditLimitationUeZ})
    if (ed != nullptr) {
      QFont police = ed->font();
      police.setPixelSize(std::max(1, r(9 * H)));
      ed->setFont(police);
    }
  // The wiring panel and its buttons, from the place of the wiring image.
  Pose(f.PanelMontageZ, d.PanelMontageZ);
  Pose(f.iMontageZ, d.iMontageZ);
  if (f.iMontageZ != nullptr) {
    f.iMontageZ->NouvelleImage();
    f.iMontageZ->lower();  // the resistance edit and buttons sit over the wiring picture
  }
  // The left edge of the wiring picture is the origin across for all the buttons below, which have
  // to fall on the drawn inputs and resistors.
  const double X = d.iMontageZ.Left;
  const int wz = r(24 * H), hz = r(15 * V);
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Two columns and two rows: i % 2 gives the column, i / 2 the row. With H = V = 1 a button is
    // 24 x 15, so the last one (i = 3) stands 19 px right of X, with its top at 33.
    Pose(f.SBZEAiZ[k], TPlace{r(X - 6 * H) + (wz + 1) * (i % 2), t(17 * V + (hz + 1) * (i / 2)), wz, hz});
    // One column to the right of the picture: at H = V = 1 the tops are 18, 34, 50 and 66.
    Pose(f.SBZEAiR[k], TPlace{t(2 * H) + d.iMontageZ.Right(), t(18 * V + i * (hz + 1)), wz, hz});
    // The height is rounded before the spacing is added, so the gap between two buttons stays 1 px
    // at each scale: at V = 1 the tops are 107, 121, 135 and 149.
    Pose(f.SBZChxResMult[k], TPlace{t(X + 103 * H), t(107 * V + i * (t(13 * V) + 1)), t(26 * H), t(13 * V)});
  }
  for (int i = 0; i < 2; ++i)
    Pose(f.SBZSAi[static_cast<std::size_t>(i)],
         TPlace{static_cast<int>(X) - wz - t(2 * H), t(57 * V + i * (hz + 1)), wz, hz});
  for (int i = 0; i < 3; ++i)
    Pose(f.SBZChxResA[static_cast<std::size_t>(i)],
         TPlace{t(X + 85 * H), t(115 * V + i * (t(12 * V) + 1)), t(16 * H), t(12 * V)});
  if (f.TBLimitationUeZ != nullptr) {
    // The change of parent hides the bar; setVisible below then decides by the option, so no
    // show() is needed here.
    if (f.TBLimitationUeZ->parentWidget() != f.PanelMontageZ) f.TBLimitationUeZ->setParent(f.PanelMontageZ);
    Pose(f.TBLimitationUeZ, d.TBLimitationUeZ);
    f.TBLimitationUeZ->setVisible(f.optionLimitationUe == 1);
  }
  Pose(f.EditZResA, TPlace{t(X + 78 * H), t(83 * V), t(25 * H), r(20 * V)});
  // The unit follows the edit, which ends at t(X + 78 * H) + t(25 * H). The order in the braces
  // matters: C++ evaluates them from left to right, so PoliceLabel has set the font and resized
  // the label before TailleLabel reads its height.
  Pose(f.LZResUnite, TPlace{t(2 * H) + t(X + 78 * H) + t(25 * H), t(83 * V),
                            PoliceLabel(f.LZResUnite, -r(8 * H), gras).width(),
                            TailleLabel(f.LZResUnite).height()});
  // The multiplier buttons are in this list as well, but the last loop gives them the smaller font
  // they keep.
  for (auto* tab : {&f.SBZEAiZ, &f.SBZEAiR, &f.SBZChxResMult})
    for (TSpeedButtonWidget* sb : *tab) PoliceSB(sb, -r(9 * H));
  for (TSpeedButtonWidget* sb : f.SBZSAi) PoliceSB(sb, -r(9 * H));
  for (TSpeedButtonWidget* sb : f.SBZChxResA) PoliceSB(sb, -r(7 * H));
  for (TSpeedButtonWidget* sb : f.SBZChxResMult) PoliceSB(sb, -r(7 * H));
}

}  // namespace

// Runs the whole Bode and impedance layout again, since the limitation option changes both the
// places and the visibility of its controls. It uses the factors of the last full layout and also
// moves the frequency controls to the panel of the present mode.
void RepositionneCompLimitationUe(TFicheOscillo_QL7_001& f) {
  // Nothing to place before the window's first layout.
  if (f.PanelBode == nullptr || f.look.largeurColonne == 0) return;
  DispositionBodeZPanneaux(f, TEchelles{f.coDimH, f.coDimV, f.look.taille.espHorBtn});
}

// Lays the channel boxes out again at the present scale, for instance after a change of the values
// shown. DispositionVoies reads the value options and the mode anew and remakes the legend images,
// so the legends have to be drawn after this call.
void DispositionLegendesVoies(TFicheOscillo_QL7_001& f) {
  if (f.PanelSensibilites == nullptr) return;
  // Built from the factors of the last full layout, so the boxes keep the scale of the rest of the
  // window.
  DispositionVoies(f, TEchelles{f.coDimH, f.coDimV, f.look.taille.espHorBtn});
}

// ---- Layout ---------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::DimensionnementGeneral(bool /*redimOGL*/) {
  // The full layout, whose steps depend on each other: the texts, the window's size and factors,
  // the title, the panels, the controls, then the screen model, its bitmaps and the visibility by
  // mode. The size watches are installed at the end, so the first layout is not answered by them.
  // The boolean argument has no effect.
  TLookOscillo& l = look;
  try {
    // The labels size themselves to their texts: the texts come first.
    MAJTextes(*this);
    // Window size and place.
    TEntreeTailleFenetre entree;
    entree.larScr = lien.larScr;
    entree.hauScr = lien.hauScr;
    entree.hauteurBarre = lien.hauteurBarre;
    // These inputs serve CalculeTailleFenetre, and so count when no size was imposed on the
    // window.
    entree.optionTaille = reglages.optionTailleOscilloscopeXX;
    entree.zoneTravailLeft = lien.RectWorkArea.left();
    entree.zoneTravailTop = lien.RectWorkArea.top();
    // Valid after RedispositionTailleFenetre has stored the size the window was given; a default
    // QSize is not valid and leads to the size worked out from the screen and the option.
    if (l.tailleImposee.isValid()) {
      // The window keeps the size it was given and its place; the layout scales to it.
      l.taille = TTailleFenetre{};
      l.taille.larfiche = std::max(l.tailleImposee.width(), 1);
      l.taille.haufiche = std::max(l.tailleImposee.height(), 1);
      l.taille.Left = x();
      l.taille.Top = y();
      // The fields above were reset with the new TTailleFenetre, so the scale factors and what
      // depends on them are worked out here from the imposed size.
      CalculeFacteurs(l.taille);
      // Serves once: the next layout goes back to the size of the option unless a new resize sets
      // it again.
      l.tailleImposee = QSize();
    } else {
      l.taille = CalculeTailleFenetre(entree);
    }
    // Raised before the first setGeometry: the resize events of the half-placed window would
    // otherwise queue another layout or run the screen's resize handler on old factors.
    bloqueResizeX = true;
    setGeometry(l.taille.Left, l.taille.Top, l.taille.larfiche, l.taille.haufiche);
    // Copied to the window because the code that runs between two layouts, such as
    // redimensionnement and the face painting, reads the factors there.
    coDimH = l.taille.coDimH;
    coDimV = l.taille.coDimV;
    codimMax = l.taille.codimMax;
    rlfB3 = l.taille.rlfB3;
    rlfB4 = l.taille.rlfB4;
    rlfB5 = l.taille.rlfB5;
    wiLed = l.taille.wiLed;
    const TEchelles e{coDimH, coDimV, l.taille.espHorBtn};
    const double H = e.H, V = e.V;
    const int W = l.taille.larfiche, Hf = l.taille.haufiche;
    // Weight and colour come before the measures, since a bold label is wider.
    StyleTousLabels(*this);

    // Title panel and its centred caption.
    const int hTitre = t(25 * V);
    PanelTitreOscilloX->setGeometry(0, 0, W, hTitre);
    PanelTitreOscilloX->Font.Height = t(16 * V);
    l.hauteurTitre = hTitre;
    // Created once and kept by its parent panel. The mouse passes through it, so clicks and drags
    // on the caption reach the title panel.
    if (!l.titre) {
      l.titre = new QLabel(PanelTitreOscilloX);
      l.titre->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    {
      platform::TFont police = PanelTitreOscilloX->Font;
      police.Name = QStringLiteral("arial");
      const QFont qf = platform::ResolveFont(police);
      l.titre->setFont(qf);
      const QFontMetrics fm(qf);
      // The caption is arranged for the width W with the metrics of the label's own font, so the
      // font is resolved first. The centring is in the text itself, hence the left alignment
      // below.
      l.titre->setText(TitreCentre(QStringLiteral("Pelmorax"), TextesUI[38], W,
                                   [&fm](const QString& s) { return fm.horizontalAdvance(s); }));
      QPalette pal = l.titre->palette();
      pal.setColor(QPalette::WindowText, Couleur(PanelTitreOscilloX->Font.Color));
      l.titre->setPalette(pal);
      l.titre->setGeometry(0, 0, W, hTitre);
      l.titre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The parameter column on the right, the channels below the screen.
    const int larColonne = t(195 * H);
    // With H = V = 1 and a window of 1000 x 700 the column takes 195 px, so x0 = 805. The title
    // takes 25 and the channels 193 px of the height, which leaves a screen panel of 805 x 482.
    const int x0 = W - larColonne;
    l.largeurColonne = larColonne;
    const int hSens = r(193 * V);
    PanelSensibilites->Font.Height = -r(13 * H);
    PanelSensibilites->setGeometry(0, Hf - hSens, x0, hSens);
    // SBVoies covers the same rectangle as PanelSensibilites and is raised above it, so the two
    // geometries must stay equal.
    SBVoies->setGeometry(PanelSensibilites->geometry());
    SBVoies->raise();
    pEcran2->setGeometry(0, hTitre, x0, Hf - hTitre - hSens);
    // The drawing fills its panel, and the OpenGL host takes the same rectangle, so either can be
    // shown in the place of the other.
    iEcran->setGeometry(0, 0, pEcran2->width(), pEcran2->height());
    if (ficheEcran != nullptr) ficheEcran->setGeometry(iEcran->geometry());
    DispositionVoies(*this, e);
    // The legend images were made anew at their size: their keys and value rows go back in.
    dessineLegendesO(*this);
    // Before the Bode and impedance panels, whose layout reads the width of PanelBode given here.
    DispositionParametres(*this, e, x0, hTitre, larColonne, Hf - hTitre);
    DispositionBodeZPanneaux(*this, e);

    // Screen area and its bitmaps (the layers are made at the screen's size below).
    iEcran->NouvelleImage();
    larPann_ = l.taille.larPann;
    hauPann_ = l.taille.hauPann;
    // The full-screen and the normal read-out panels start from the same size, with a CoPE of 1.
    larPannPE = larPannUt = larPann_;
    hauPannPE = hauPannUt = hauPann_;
    CoPE = 1;
    bmCachePanneau = Bitmap24(larPannUt, hauPannUt, 0xFFFFFF);
    // The origin of the drawing area before the model is resized. The floating panels are moved by
    // comparing it with the new one, so it cannot be read later.
    const int x1 = EcranO->x1eO_, y1 = EcranO->y1eO_;
    bloqueResizeX = false;
    // The model takes the size of the panel before the layers are made. The division choices are
    // passed through their setters again, so that what they derive from the size is brought up to
    // date.
    EcranO->dimensionnementOX(pEcran2->width(), pEcran2->height(), EcranO->indexNbDivV_BalXY,
                              EcranO->indexNbDivV_Spec);
    EcranO->setNbDivVert_BalXY(EcranO->indexNbDivV_BalXY);
    EcranO->setNbDivVert_Spec(EcranO->indexNbDivV_Spec);
    EcranO->redimensionnementO(pEcran2->width(), pEcran2->height());
    // Makes redimensionnementEcran take the new drawing height as its reference; any other value
    // would be kept.
    hiN_ = 0;
    redimensionnementEcran(*this, false);
    // An OpenGL screen in use is set up again for the new size (its reference height with it).
    if (barre().registre.modeGL && SceneGLFenetre(*this) != nullptr) PrepareOpenGLFenetre(*this);
    bloqueChange = false;
    // One of the two screens shows at a time: the image is hidden behind a working OpenGL screen
    // and shown in the other case.
    if (EcranEnOpenGL(*this)) {
      iEcran->hide();
    } else {
      // GDI: the screen image is what shows; the OpenGL screen host stays out of the way
      // unless the screen is shown full screen.
      iEcran->show();
      if (ficheEcran != nullptr && !modePE) ficheEcran->hide();
    }
    // After all placing, since visibility depends on the mode and on the controls' parents, which
    // the steps above may have changed.
    MAJActivationParMode(*this);
    // Recorded before the filter is installed, so that the size made by this layout is not taken
    // for a new one.
    l.tailleEcranTraitee = pEcran2->size();
    SurveilleTailleEcran(*this);
    SurveilleTailleFenetre(*this);
    // The floating read-out panels keep their offset from the drawing area, scaled; their
    // read-outs are written again and the time base is set again for the new size. Not while
    // the window is being created: the panels are not shown yet and the creation sets the
    // time base's state itself.
    if (etatCreationTerminee) FinDispositionPanneaux(*this, x1, y1);
  } catch (const std::exception& ex) {
    // The caption is the window's; the error goes to the log.
    qWarning() << "scope window layout:" << ex.what();
  }
  // Outside the try block, so that an exception in the middle of the layout does not leave the
  // window deaf to later resizes and changes.
  bloqueResizeX = false;
  bloqueChange = false;
}

// Gives the legend images their places and sizes from the channel layout, which must be up to
// date. The images are made anew, so their contents have to be drawn again afterwards.
void DimensionnementLegendes(TFicheOscillo_QL7_001& f) {
  TLookOscillo& l = f.look;
  const TEchelles e{f.coDimH, f.coDimV, l.taille.espHorBtn};
  // The same condition as valeursMontrees in DispositionVoies; if the two differed, the legends
  // would be placed for rows that the boxes left no room for.
  const bool valeurs = f.DM1.modeGeneral < 3 && l.lignesVCA.nbVCA > 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Worked out for missing boxes too: the value rows below are taken from channel 0, whether its
    // box exists or not.
    l.voies[i].iLegendes = PlaceLegende(e, l.voies[i], valeurs);
    if (f.gbVoies[i] == nullptr || f.iLegendes[i] == nullptr) continue;
    Pose(f.iLegendes[i], l.voies[i].iLegendes);
    f.iLegendes[i]->NouvelleImage();
  }
  // The value rows, the same in every legend; left as they were with the colour keys.
  if (valeurs)
    RectanglesVCA(l.voies[0].iLegendes.Width, l.voies[0].iLegendes.Height, l.lignesVCA.nbVCA,
                  2 - r(12.5 * e.V), l.RectVCA);
}

// Adapts the column and the channel boxes when the screen panel changes size without a full
// layout: the scale factors stay as they are and only places and widths move.
void redimensionnement(TFicheOscillo_QL7_001& f) {
  if (f.bloqueRedimX) return;
  // The column is given 210 units here against 195 in the full layout: with coDimH = 1 the first
  // call after a layout takes 15 px from the screen, and later calls find the width already right
  // and change nothing.
  LargeurColonneParametres(f, r(210 * f.coDimH));
  const int n = NbCanaux(f);
  const int w = f.gbVoies[0] != nullptr ? f.gbVoies[0]->width() : 0;
  // The boxes keep their width and the free room is shared as equal gaps. With w = 100 and g = 10
  // the left edges are 10, 120 and 230; the tops do not move. The width is read from the first box
  // and holds for all of them.
  const int g = EcartBoitesVoiesRedim(f.PanelSensibilites->width(), n, w);
  for (int i = 0; i < n; ++i)
    if (f.gbVoies[static_cast<std::size_t>(i)] != nullptr)
      f.gbVoies[static_cast<std::size_t>(i)]->move(g + i * (w + g),
                                                   f.gbVoies[static_cast<std::size_t>(i)]->y());
}

// Gives the screen image, the screen model and the layers one common size. The normal path also
// resizes the model; with passagePE the model is left as the caller set it, and the image takes
// the size of the OpenGL host if there is one.
void redimensionnementEcran(TFicheOscillo_QL7_001& f, bool passagePE) {
  QWidget* hote = passagePE && f.ficheEcran != nullptr ? static_cast<QWidget*>(f.ficheEcran) : f.pEcran2;
  f.iEcran->setGeometry(0, 0, hote->width(), hote->height());
  // The screen model takes the new size before the bitmaps are made from its drawing size, so
  // that the layers are never left at the previous size.
  if (!passagePE) {
    f.EcranO->setNbDivVert_BalXY(f.EcranO->indexNbDivV_BalXY);
    f.EcranO->setNbDivVert_Spec(f.EcranO->indexNbDivV_Spec);
    f.EcranO->redimensionnementO(f.iEcran->width(), f.iEcran->height());
    // In the Bode and impedance modes the quadrants have dimensions of their own, worked out after
    // the general resize on which they rest.
    if (f.EcranO->modeGeneralE == 3) f.EcranO->dimensionnementBodeGL(f.reglages.coDiv);
    else if (f.EcranO->modeGeneralE == 4) f.EcranO->dimensionnementZGL(f.reglages.coDiv);
  }
  // A factor of 0, before any layout, leaves the points per pixel undivided.
  if (f.QL7 != nullptr)
    f.baseTemps.pppTotBaseX = f.coDimH > 0 ? f.QL7->coNbPPP / f.coDimH : f.QL7->coNbPPP;
  // At least 1 x 1, because a QImage of zero size is null and cannot be drawn on.
  const int w = std::max(f.EcranO->larTO, 1), h = std::max(f.EcranO->hauTO, 1);
  // The layers at the new size, black. The upper layers share the background's pixels until
  // one of them is drawn on (the image copies them then): most are replaced before that.
  f.bmEcran0X = Bitmap24(w, h, 0);
  // The reference height is set once after each full layout, which puts it back to 0; a resize
  // between two layouts keeps the earlier one.
  if (f.hiN_ == 0) f.hiN_ = f.EcranO->hauTO;
  // Traces or envelopes: the points per pixel change with the screen's width.
  if (f.rafraichissementO == nullptr) f.preparePDessinO();
  ChoisitDessinVMO(f);
  if (EcranEnOpenGL(f)) {
    // With an OpenGL screen the layers share one black image and no grid is drawn on it.
    f.bmEcranX = f.bmEcran1 = f.bmEcran0X;
    return;
  }
  // GDI: the background layer of the present mode, and the screen shown starts with it.
  DessineGrilleMode(f, f.bmEcran0X);
  // Assigned after the grid is drawn, so that all the layers start from it. QImage shares the
  // pixels until one of them is written to.
  f.bmEcranX = f.bmEcran1 = f.iEcran->Picture = f.bmEcran0X;
  f.iEcran->update();
}

// Draws with a temporary display object and leaves the record as it found it, so it can be called
// on other images than the screen's. The image must already exist at the size of the screen model.
void DessineGrilleMode(TFicheOscillo_QL7_001& f, QImage& image, std::vector<QRect>* textes,
                       const std::function<void(platform::TCanvas&)>& sousLesQuadrants) {
  // The colours are prepared first, since both the model and the drawing preset take theirs from
  // the present set.
  f.look.couleurs.prepareJeuCl(f.reglages.idxJeuCl);
  f.look.couleurs.RePrepareCouleurs(*f.EcranO);
  // Only the preset's colours are needed: the record's lists of drawn series stay as they are.
  const auto series = std::make_tuple(f.DM1.nbCDB, f.DM1.CDB, f.DM1.nbCDZ, f.DM1.CDZ);
  TAffichageOscillo affichage(*f.EcranO, f.DM1);
  affichage.preparePDessinO();
  std::tie(f.DM1.nbCDB, f.DM1.CDB, f.DM1.nbCDZ, f.DM1.CDZ) = series;
  // A copy of the preset: the frame colours set by prepareCouleursCadre on the next line stay in
  // it.
  TParamDessinOsc pd = affichage.pdOX;
  f.EcranO->prepareCouleursCadre(pd);
  platform::TCanvas canvas(&image);
  // A null list means that no text boxes are recorded; the quadrant case below takes the list away
  // for a moment and puts it back.
  canvas.BoitesTextes = textes;
  switch (f.DM1.modeGeneral) {
    case 0:
      f.EcranO->dessineBaseBal(canvas, pd, true);
      break;
    case 1:
      f.EcranO->dessineBaseXY(canvas, pd, true);
      break;
    case 2:
      f.EcranO->dessineBaseSpecX(canvas, pd, f.DM1.ModeSpectre, true);
      break;
    default:
      // Reached in the Bode and impedance modes. The background and the quadrants are two calls,
      // so that sousLesQuadrants can draw between them; the other modes ignore that argument.
      f.EcranO->dessineFondCadreBodeZ(canvas, pd, true);
      if (sousLesQuadrants) {
        // What goes under the quadrants records no text box of its own.
        canvas.BoitesTextes = nullptr;
        sousLesQuadrants(canvas);
        canvas.BoitesTextes = textes;
      }
      f.EcranO->DessineQuadBodeZ(canvas, pd, f.DM1.modeGeneral, f.policeBode, f.policeSymbol1,
                                 f.policeBode);
      break;
  }
  // The outline comes last, so that the grid does not cover it.
  f.EcranO->dessineContourO(canvas, pd);
}

// ---- Texts ----------------------------------------------------------------------------------

void StyleTousLabels(TFicheOscillo_QL7_001& f) {
  // Sets weight and colour and leaves the size alone, which belongs to the layout. Only labels of
  // type TLabelPm are found, so the plain QLabel of the title keeps its own look.
  const bool gras = TitresGras(f);
  for (TLabelPm* l : f.findChildren<TLabelPm*>()) {
    QFont police = l->font();
    police.setBold(gras);
    l->setFont(police);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Couleur(f.look.couleurs.JeuCl.JCLLAbels));
    l->setPalette(pal);
  }
}

// The tips that depend on the mode, the abscissa channel and the values shown. It has to run again
// when one of these changes, which is why both MAJTextes and MAJActivationParMode end with it.
void MAJHints(TFicheOscillo_QL7_001& f) {
  const bool valeurs = f.DM1.modeGeneral < 3 && f.look.lignesVCA.nbVCA > 0;
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<std::size_t>(i);
    const THintsVoie h = HintsVoie(i, f.DM1.modeGeneral, f.CanalAbsPhys, valeurs);
    // An empty text leaves the present tip in place; it does not erase it.
    const auto pose = [](QWidget* w, const QString& s) {
      if (w != nullptr && !s.isEmpty()) w->setToolTip(s);
    };
    pose(f.SBModeDiff[c], h.SBModeDiff);
    pose(f.SBVoiesActives[c], h.SBVoiesActives);
    pose(f.SBInversion[c], h.SBInversion);
    for (std::size_t k = 0; k < 4; ++k) pose(f.SBFiltre[c][k], h.SBFiltre[k]);
    pose(f.SBDecal[c], h.SBDecal);
    pose(f.TBdecal[c], h.TBdecal);
    pose(f.LbSens[c], h.LbSens);
    pose(f.TBPosition[c], h.TBPosition);
    pose(f.bbPosCentrage[c], h.bbPosCentrage);
    pose(f.bbPos1DH[c], h.bbPos1DH);
    pose(f.bbPos1DB[c], h.bbPos1DB);
    pose(f.bbPos02DH[c], h.bbPos02DH);
    pose(f.bbPos02DB[c], h.bbPos02DB);
    pose(f.iLegendes[c], h.iLegendes);
    pose(f.SBVoiesSynchro[c], h.SBVoiesSynchro);
    pose(f.SBVoiesAbs_[c], h.SBVoiesAbs_);
    pose(f.SBSpectreSignaux[c], h.SBSpectreSignaux);
    pose(f.SBBodeVoiesEn[c], h.SBBodeVoiesEn);
  }
  const THintsMode m = HintsMode(f.DM1.modeGeneral, f.DM1.modeSpectre2);
  // Three cases: 0 leaves the tip as it is, a negative number erases it, and a positive one is the
  // number of the text to show.
  const auto hintMode = [](QWidget* w, int n) {
    if (w == nullptr || n == 0) return;
    w->setToolTip(n < 0 ? QString() : TexteAvecSauts(n));
  };
  hintMode(f.SBMonocoup, m.SBMonocoup);
  hintMode(f.SBMemoriser, m.SBMemoriser);
  hintMode(f.SBAjouterCourbes_, m.SBAjouterCourbes_);
}

// Puts all texts and tips back from the text table, so it also serves after a change of language
// table or of state. In the layout it runs first, because the labels are measured with these
// texts. Controls that do not exist are skipped.
void MAJTextes(TFicheOscillo_QL7_001& f) {
  // The cursor entry depends on the state: text 144 while the cursors are visible, 145 while they
  // are not.
  const std::pair<QAction*, int> menu[] = {{f.MICPanneauControle, 646}, {f.MICModePleinEcran, 33},
                                           {f.MICCurseurs, f.curseursVisibles ? 144 : 145},
                                           {f.MICOptionsEcran, 645}, {f.MICAide, 280}};
  for (const auto& [item, n] : menu)
    if (item != nullptr) item->setText(TextesUI[n]);
  const std::pair<QLabel*, int> labels[] = {
      {f.LModeX, 257}, {f.LREGLAGES, 258}, {f.LAbscisse, 259}, {f.LTitreTempsX_, 260},
      {f.LTitreSpectre, 131}, {f.LSpectreEchelleTemps, 923}, {f.LSynchro, 263},
      {f.LTypeSynchro, 264}, {f.LSeuil, 265}, {f.LSens, 266}, {f.LVoieSynchro, 267},
      {f.LPreAcq, 268}, {f.LAffichageSpectre, 723}, {f.LPositiontSpecX, 74},
      {f.LPositionFrequence, 74}, {f.LEchelleFrequenceSpectre, 261},
      {f.LResolutionSpectreX, 262}, {f.LEchelleVerticaleSpec, 928}, {f.LMesures, 269},
      {f.LFreqBode, 692}, {f.LBodeEchelleFreq, 693}, {f.LBodeEtendueFreq, 694}};
  for (const auto& [label, n] : labels)
    if (label != nullptr) label->setText(TextesUI[n]);
  for (std::size_t i = 0; i < 4; ++i) {
    if (f.LbSens[i] != nullptr) f.LbSens[i]->setText(TextesUI[52]);
    if (f.LPosVert[i] != nullptr) f.LPosVert[i]->setText(TextesUI[801]);
  }
  const std::pair<QWidget*, int> hints[] = {
      {f.SBSynchroAuto, 84}, {f.SBSynchroSeuil, 86}, {f.SBSynchroExt, 88}, {f.SBMontant, 90},
      {f.SBDescendant, 92}, {f.EditUSeuilDecl, 93}, {f.TBUSeuilX, 94}, {f.bbSeuil10DPlus, 100},
      {f.bbSeuil10DMoins, 101}, {f.TBPretrig, 104}, {f.SBBalayage, 106}, {f.SBXY, 108},
      {f.SBSpectre, 110}, {f.SBDecalBal, 668}, {f.TBDecalBAL, 671}, {f.SBReglageSuivant, 80},
      {f.SBReglagePrecedent, 81}, {f.LPositionFrequence, 82}, {f.TBPosTSpec, 112},
      {f.SBModePermanent, 114}, {f.SBSpecEtCourbeX, 118}, {f.SBRecherchePeriode, 120},
      {f.SBEnvoiSpectreGBF, 789}, {f.SBSpectreMonoVoieCourbe, 733},
      {f.SBSpectreMonoVoieBarres, 734}, {f.SBCurseurs, 126}, {f.SBGererMesures, 128},
      {f.SBBode, 697}, {f.SBZ, 850}, {f.SBNormeCOM, 698}, {f.SBBodeGain, 699},
      {f.SBBodePhase, 700}, {f.SBBodeNyquist, 701}, {f.SBBodeBlack, 702}, {f.SBZReZ, 852},
      {f.SBZImZ, 853}, {f.SBZModZ, 854}, {f.SBZPhiZ, 855}, {f.SBZNyquist, 856},
      {f.TBLimitationUe, 864}, {f.TBLimitationUeZ, 865}};
  // Plain tips, one number for each control; those that need a value put into them are set one by
  // one below.
  for (const auto& [w, n] : hints)
    if (w != nullptr) w->setToolTip(TexteAvecSauts(n));
  if (f.TBPosFreqSPEC != nullptr) f.TBPosFreqSPEC->setToolTip(TextesUI[111]);
  // Time-base and XY-duration hints speak of the screen's divisions.
  const int nbDivH = f.EcranO != nullptr ? f.EcranO->nbDivHO : 10;
  // Without a screen model the tips are written for 10 divisions.
  for (std::size_t k = 0; k < f.SBBals1.size(); ++k)
    f.SBBals1[k]->setToolTip(HintBaseTemps(static_cast<int>(k), nbDivH));
  for (std::size_t k = 0; k < f.SBDureesXY.size(); ++k)
    f.SBDureesXY[k]->setToolTip(HintDureeXY(static_cast<int>(k), nbDivH));
  for (std::size_t m = 0; m < f.SBEchtSpec.size(); ++m)
    f.SBEchtSpec[m]->setToolTip(HintEchelleTempsSpectre(static_cast<int>(m)));
  for (std::size_t m = 0; m < f.SBEchFreqSpecLin.size(); ++m)
    f.SBEchFreqSpecLin[m]->setToolTip(HintEchelleFreqLin(static_cast<int>(m)));
  for (std::size_t m = 0; m < f.SBEchFreqSpecLog.size(); ++m)
    f.SBEchFreqSpecLog[m]->setToolTip(HintEchelleFreqLog(static_cast<int>(m)));
  // Bounded by the table as well as by the buttons, since the table is indexed directly.
  for (std::size_t m = 0; m < f.SBResSpec.size() && m < TableResolutionsSpectre.size(); ++m)
    f.SBResSpec[m]->setToolTip(HintResolutionSpectre(TableResolutionsSpectre[m]));
  MAJTextesBodeZ(f);
  // The arguments fill the text by position, and the order differs: text 95 takes the line break
  // first and the decimal separator second, while 102 and 103 take them the other way round.
  if (f.bbSeuilCentre != nullptr)
    f.bbSeuilCentre->setToolTip(FormateTexte(TextesUI[95], {kSautLigne, QString(SeparateurDecimal)}));
  if (f.bbSeuil01DPlus != nullptr)
    f.bbSeuil01DPlus->setToolTip(FormateTexte(TextesUI[102], {QString(SeparateurDecimal), kSautLigne}));
  if (f.bbSeuil01DMoins != nullptr)
    f.bbSeuil01DMoins->setToolTip(FormateTexte(TextesUI[103], {QString(SeparateurDecimal), kSautLigne}));
  MAJHints(f);
}

// ---- Faces ----------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::dessineTousSB() {
  // Repaints the whole front panel. The order counts: the colours, then the panel colours that the
  // faces use for their corners, the test of the 3-D view, and the painter that copies the result.
  // The track bars and the texts come last. The button sizes must come from the layout.
  TLookOscillo& l = look;
  try {
    // Before the painter is made, because it copies these colours.
    l.couleurs.prepareJeuCl(reglages.idxJeuCl);
    l.couleurs.RePrepareCouleurs(*EcranO);
    const TCouleursOscillo& c = l.couleurs;
    // Panel colours of the set.
    for (TPanelPm* p : {PanelMode, PanelTemps_, PanelDeclenchement, PanelGestionMesures,
                        PanelSpectre_, PanelBode, PanelZ})
      if (p != nullptr) p->Color = c.clFd2;
    // These two take the base colour of the set, not the colour of the control panels above.
    for (TPanelPm* p : {PanelSensibilites, SBVoies}) if (p != nullptr) p->Color = c.JeuCl.JCLBase;
    pEcran2->Color = c.clEcranO;
    if (PanelMontageZ != nullptr) PanelMontageZ->Color = c.clFd2;
    for (TGroupBoxPm* gb : gbVoies) {
      if (gb == nullptr) continue;
      // A group box does not fill its background by itself, so the palette colour set below would
      // not show without this.
      gb->setAutoFillBackground(true);
      QPalette pal = gb->palette();
      pal.setColor(QPalette::Window, Couleur(c.clRG));
      gb->setPalette(pal);
    }
    StyleTousLabels(*this);
    // Tried when style 3 is wanted. On failure the flag turns StyleFaces to 2 from then on, so
    // later passes do not try again and the warning is not repeated.
    if (StyleFaces(*this) == 3 && !l.vue3D->prepareOGL_VueBOUTONS(l.glBoutons)) {
      qWarning() << "button faces: no OpenGL, style 2 is used";
      l.faces3DIndisponibles = true;
    }
    // Made after the test above, since the painter reads the style once, when it is built.
    TPeintre p(*this);
    const TColor cVoies = c.clRG;
    const int b4 = rlfB4, b3 = rlfB3;
    // Channel buttons.
    p.groupe(SBDecal, cVoies, [](int) { return TextesUI[669]; }, b4, 2);
    p.groupe(SBModeDiff, cVoies, [](int) { return TextesUI[43]; }, b4);
    p.groupe(SBVoiesActives, cVoies, [](int) { return TextesUI[50]; }, b4);
    // Painted only for a unit that can choose its audio input; on the others the buttons keep
    // their faces.
    if (QL7 != nullptr && QL7->ChoixCanalAUDIOPossible)
      p.groupe(SBChangerSourceAudio, cVoies, [](int) { return TexteAnnexe(TAnnexe::ChangerEntreeAudio); }, b4);
    p.groupe(SBInversion, cVoies, [](int) { return TextesUI[46]; }, b4, 2);
    // Coupling buttons: "~" struck out, "~", "50 Hz", and the ground symbol.
    if (SBFiltre[0][0] != nullptr) {
      // One strip serves the 16 buttons. They are painted one by one, not with groupe, because the
      // font changes with the button.
      p.bande(SBFiltre[0][0]->Width, SBFiltre[0][0]->Height, cVoies);
      // The smaller factor, so that the caption fits when the window is stretched one way: with
      // factors 1 and 0.5 the "~" gets a height of 7 and not 14.
      const double m = std::min(coDimV, coDimH);
      for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t k = 0; k < 4; ++k) {
          TSpeedButtonWidget* b = SBFiltre[i][k];
          if (b == nullptr) continue;
          platform::TFont police;
          police.Name = QStringLiteral("arial");
          // The first two buttons carry "~", large, and struck out on the first; the other two use
          // the smaller font.
          police.Height = k < 2 ? -t(14 * m) : -t(10 * m);
          police.Style.StrikeOut = k == 0;
          const QString legende = k < 2 ? QStringLiteral("~") : (k == 2 ? QStringLiteral("50 Hz") : QString());
          p.habille(b, legende, b4, -1, &police);
          // The fourth button has an empty caption, and its symbol is drawn over the finished
          // face.
          if (k == 3) DessineSymboleMasse(b->Glyph, p.cf);
          b->setToolTip(HintFiltre(static_cast<int>(k), static_cast<int>(i)));
        }
    }
    // Sensitivity, trigger-channel and abscissa buttons.
    for (std::size_t i = 0; i < 4; ++i) {
      // An empty list stands in when there is no unit or no entry for this channel; the buttons
      // then get empty captions. The reference is bound to a temporary that lives until the end of
      // this turn, which covers the lambda below.
      const auto& textes = QL7 != nullptr && i < QL7->sSensibsUt.size() ? QL7->sSensibsUt[i]
                                                                       : std::vector<QString>{};
      p.groupe(sbSens[i], cVoies,
               [&textes](int k) {
                 return static_cast<std::size_t>(k) < textes.size() ? textes[static_cast<std::size_t>(k)]
                                                                   : QString();
               },
               b3);
    }
    // Without a unit the names are EA0 to EA3, from the index itself.
    const auto nomVoie = [this](int i) {
      return QL7 != nullptr ? QL7->getIntituleVoieTresSimplifie(i) : QStringLiteral("EA%1").arg(i);
    };
    p.groupe(SBVoiesSynchro, PanelDeclenchement->Color, nomVoie, b4, 1, &PanelDeclenchement->Font);
    p.groupe(SBVoiesAbs_, PanelMode->Color, nomVoie, b3);
    // Works with a painter of its own on the same f.bmFond. The next groupe renders its strip
    // again, so nothing here relies on the strip made before this call.
    dessineSBVoiesDesCapteurs(*this);
    p.groupe(SBSpectreSignaux, cVoies, [](int) { return TextesUI[721]; }, b4);
    // Position and threshold icons.
    {
      // The icons follow the side computed for channel 0, at least 4. For a side of 20 they are
      // made at 23, over a 3-D strip for 16 px.
      const int s = std::max(l.voies[0].s, 4);
      QImage fond;
      if (p.style == 3) {
        l.vue3D->prepareFondSB(std::max(s - 4, 1), std::max(s - 4, 1), 0.2f, fond, cVoies, c.clFd2,
                               c.clBoutonDesactive, c.clBoutonDown, c.clFd2);
      }
      const platform::TFont pm = PoliceDe(PanelMode);
      // Three pictures serve all the position, threshold and zoom buttons; the fine-step ones
      // reuse the arrows of the coarse ones.
      bmCentre = IconePosition(TSymbolePosition::Centre, s + 3, p.style, p.cf, b3, pm, fond);
      bm1DH = IconePosition(TSymbolePosition::FlecheHaut, s + 3, p.style, p.cf, b3, pm, fond);
      bm1DB_ = IconePosition(TSymbolePosition::FlecheBas, s + 3, p.style, p.cf, b3, pm, fond);
      bm02DH = bm1DH;
      bm02DB = bm1DB_;
      const auto pose = [](TSpeedButtonWidget* b, const QImage& icone) {
        if (b == nullptr) return;
        b->Glyph = icone;
        b->NumGlyphs = 4;
        // The icon replaces the caption, so any earlier text is cleared.
        b->Caption.clear();
        b->update();
      };
      for (std::size_t i = 0; i < 4; ++i) {
        pose(bbPosCentrage[i], bmCentre);
        pose(bbPos1DH[i], bm1DH);
        pose(bbPos1DB[i], bm1DB_);
        pose(bbPos02DH[i], bm02DH);
        pose(bbPos02DB[i], bm02DB);
      }
      pose(bbSeuilCentre, bmCentre);
      pose(bbSeuil10DPlus, bm1DH);
      pose(bbSeuil10DMoins, bm1DB_);
      pose(bbSeuil01DPlus, bm02DH);
      pose(bbSeuil01DMoins, bm02DB);
      pose(SBZoomFreqBodeZPlus, bm1DH);
      pose(SBZoomFreqBodeZMoins, bm1DB_);
    }
    // Time bases, XY durations and the spectrum scales.
    p.groupe(SBBals1, PanelTemps_->Color, LegendeBaseTemps, b4);
    // Copied for the lambda: the XY durations shown depend on the number of horizontal divisions.
    const int nbDivH = EcranO->nbDivHO;
    p.groupe(SBDureesXY, PanelTemps_->Color, [nbDivH](int k) { return CaptionDureeXY(k, nbDivH); },
             b4);
    // 13 captions, in the order of the buttons; a button beyond them gets an empty one.
    static const char* const kResolutions[] = {"0.20 Hz", "0.50 Hz", "1 Hz",   "2.0 Hz", "5.0 Hz",
                                               "10 Hz",   "20 Hz",   "50 Hz",  "100 Hz", "200 Hz",
                                               "500 Hz",  "1 kHz",   "2 kHz"};
    p.groupe(SBResSpec, PanelSpectre_->Color,
             [](int k) { return k < 13 ? QString::fromUtf8(kResolutions[k]) : QString(); }, b4);
    // A copy of the panel's font with a smaller height for the narrow frequency scale buttons; the
    // panel keeps its own.
    platform::TFont policeSpectre = PanelSpectre_->Font;
    policeSpectre.Height = -t(9 * coDimH);
    p.groupe(SBEchFreqSpecLin, PanelSpectre_->Color,
             LegendeEchelleFreqLin, b4, 1,
             &policeSpectre);
    p.groupe(SBEchFreqSpecLog, PanelSpectre_->Color, [](int k) { return QString::number(k + 1); },
             b4, 1, &policeSpectre);
    p.groupe(SBEchtSpec, PanelSpectre_->Color, LegendeEchelleTempsSpectre, b4);
    // Trigger, mode and measurement buttons.
    const TColor cDecl = PanelDeclenchement->Color, cMode = PanelMode->Color;
    const std::vector<TSpeedButtonWidget*> synchro{SBSynchroAuto, SBSynchroSeuil, SBSynchroExt};
    // Captions and tips alternate in the text table: k = 0, 1, 2 gives texts 83, 85 and 87, and
    // MAJTextes uses 84, 86 and 88 for the tips of the same buttons.
    p.groupe(synchro, cDecl, [](int k) { return TextesUI[83 + 2 * k]; }, b4, 1,
             &PanelDeclenchement->Font);
    const std::vector<TSpeedButtonWidget*> sens{SBMontant, SBDescendant};
    // The same pairing: captions 89 and 91, tips 90 and 92.
    p.groupe(sens, cDecl, [](int k) { return TextesUI[89 + 2 * k]; }, b4, 1,
             &PanelDeclenchement->Font);
    p.un(SBBalayage, cMode, TextesUI[105], b4, 1, &PanelMode->Font);
    p.un(SBXY, cMode, TextesUI[107], b4, 1, &PanelMode->Font);
    p.un(SBSpectre, cMode, TextesUI[109], b4, 1, &PanelMode->Font);
    p.un(SBDecalBal, PanelTemps_->Color, TextesUI[667], b4, 1, &PanelMode->Font);
    p.un(SBBode, cMode, QStringLiteral("Bode"), b4, 1, &PanelMode->Font);
    const std::vector<TSpeedButtonWidget*> bode{SBBodeGain, SBBodePhase, SBBodeNyquist, SBBodeBlack};
    static const char* const kBode[] = {"Gain", "Phase", "Nyquist", "Black"};
    p.groupe(bode, cMode, [](int k) { return QString::fromUtf8(kBode[k]); }, b4);
    p.un(SBZ, cMode, QStringLiteral("Z((f))"), b4, 1, &PanelMode->Font);
    const std::vector<TSpeedButtonWidget*> z{SBZReZ, SBZImZ, SBZModZ, SBZPhiZ, SBZNyquist};
    static const char* const kZ[] = {"Re[[Z]]", "Im[[Z]]", "|Z|", "Phi[[Z]]", "Nyquist"};
    p.groupe(z, cMode, [](int k) { return QString::fromUtf8(kZ[k]); }, b4);
    // After the group above, because it paints the first three captions again in their linear or
    // logarithmic form.
    dessineSBZModZ(*this);
    const TColor cBode = PanelBode->Color, cZ = PanelZ->Color;
    const std::vector<TSpeedButtonWidget*> echBode{SBBodeEchFreqLin, SBBodeEchFreqLog};
    p.groupe(echBode, cBode, [](int k) { return TextesUI[686 + k]; }, b4);
    p.un(SBBodeGaindB, cBode, QStringLiteral("dB"), b4);
    p.un(SBBodeGainT, cBode, QStringLiteral("| H((f)) |"), b4);
    const std::vector<TSpeedButtonWidget*> phase{SBBodePhaseRadian, SBBodePhaseDegre};
    // Counts down: the radian button gets text 683 and the degree button 682. The impedance panel
    // uses the same two texts through kZPhase.
    p.groupe(phase, cBode, [](int k) { return TextesUI[683 - k]; }, b4);
    const std::vector<TSpeedButtonWidget*> nyq{SBBodeNyquistPtCritique, SBBodeNyquistOrtho};
    p.groupe(nyq, cBode, [](int k) { return TextesUI[684 + k]; }, b4);
    p.groupe(SBBodeVoiesEn, cBode, nomVoie, b4);
    const std::vector<TSpeedButtonWidget*> effBode{SBBodeEffDernAcq, SBBodeEffToutesAcq,
                                                   SBBodeBranchements};
    // Texts 689, 690 and 691. The impedance buttons further down use the same three, the last one
    // through a call of its own.
    p.groupe(effBode, cBode, [](int k) { return TextesUI[689 + k]; }, b4);
    const std::vector<TSpeedButtonWidget*> zAxes{SBZZLog, SBZZLin};
    p.groupe(zAxes, cZ, [](int k) { return k == 0 ? QStringLiteral("Log((|Z|))") : QStringLiteral("Z"); }, b4);
    const std::vector<TSpeedButtonWidget*> zPhase{SBZPhaseRadian, SBZPhaseDegre, SBZNyquistOrtho};
    static constexpr int kZPhase[] = {683, 682, 685};
    p.groupe(zPhase, cZ, [](int k) { return TextesUI[kZPhase[k]]; }, b4);
    for (std::size_t i = 0; i < 4; ++i) {
      // The channel names are the same on both sides of the wiring picture, where each input can
      // be chosen for either role.
      p.un(SBZEAiZ[i], cZ, nomVoie(static_cast<int>(i)), b4);
      p.un(SBZEAiR[i], cZ, nomVoie(static_cast<int>(i)), b4);
      static const char* const kMult[] = {"x1", "x10", "x100", "x1000"};
      p.un(SBZChxResMult[i], cZ, QString::fromUtf8(kMult[i]), b4);
    }
    for (std::size_t i = 0; i < 2; ++i) p.un(SBZSAi[i], cZ, QStringLiteral("SA%1").arg(i + 1), b4);
    static const char* const kRes[] = {"10", "20", "50"};
    for (std::size_t i = 0; i < 3; ++i) p.un(SBZChxResA[i], cZ, QString::fromUtf8(kRes[i]), b4);
    const std::vector<TSpeedButtonWidget*> effZ{SBZEffDernAcq, SBZEffToutesAcq};
    p.groupe(effZ, cZ, [](int k) { return TextesUI[689 + k]; }, b4);
    p.un(SBZBranchements, cBode, TextesUI[691], b4);
    p.un(SBModePermanent, cMode, TextesUI[113], b4);
    // The start button's caption depends on the mode and on whether a run is going on, so it has
    // its own function.
    PrepareCaptionDemarrerActuel(*this);
    const TColor cMes = PanelGestionMesures->Color;
    const std::vector<TSpeedButtonWidget*> mesures{SBMemoriser, SBAjouterCourbes_, SBCurseurs};
    // Captions 121, 123 and 125, again one number apart from their tips.
    p.groupe(mesures, cMes, [](int k) { return TextesUI[121 + 2 * k]; }, b4, 1,
             &PanelGestionMesures->Font);
    p.un(SBNormeCOM, cMode, TextesUI[722], b4);
    p.un(SBRecherchePeriode, cMode, TextesUI[119], b4);
    p.un(SBEnvoiSpectreGBF, cMode, TextesUI[788], b4);
    p.un(SBSpectreMonoVoieCourbe, cMode, TextesUI[724], b4);
    p.un(SBSpectreMonoVoieBarres, cMode, TextesUI[725], b4);
    // Measurement management: caption moved right, and the table icon.
    if (SBGererMesures != nullptr) {
      TSpeedButtonWidget* b = SBGererMesures;
      // Painted by hand because habille has no parameter for a sideways shift of the caption; the
      // shift leaves room for the table icon.
      p.bande(b->Width, b->Height, cMes);
      if (p.style == 3 && TailleBandeDe(bmFond, *b))
        b->Glyph = bmFond.copy();
      else
        RedimensionneGlyphe4Etats(*b);
      DessineFacesBoutonStyle(b->Glyph, c.clFd2, c.clBoutonDesactive, c.clBoutonDown,
                              c.JeuCl.JCLTexteActif, c.JeuCl.JCLTexteInactif, c.JeuCl.JCLTexteDown,
                              0, 15, b4, TextesUI[127], PanelMode->Font, p.style);
      // Drawn after the face, which would otherwise cover it.
      DessineIconeTableau(b->Glyph, b->Width, b->Height, b4);
      b->NumGlyphs = 4;
      b->Spacing = 0;
      b->Margin = -1;
      b->update();
    }
    // Settings-history arrows.
    for (TSpeedButtonWidget* b : {SBReglagePrecedent, SBReglageSuivant}) {
      if (b == nullptr) continue;
      // Stays null outside style 3. In style 3 the strip is square, of the button's width, as the
      // arrow picture is made from the width alone.
      QImage fond;
      if (p.style == 3)
        l.vue3D->prepareFondSB(b->Width, b->Width, 0.2f, fond, cVoies, c.clFd2,
                               c.clBoutonDesactive, c.clBoutonDown, c.clFd2);
      b->Glyph = GlypheHistorique(b == SBReglageSuivant, b->Width, p.style, reglages.idxJeuCl,
                                  coDimH, b3, p.cf, PanelMode->Font, fond);
      b->NumGlyphs = 4;
      b->Spacing = 0;
      b->Margin = -1;
      b->update();
    }
    // After the faces, the Bode input channel's button is down: the one the runs measure against.
    for (std::size_t i = 0; i < 4; ++i)
      if (SBBodeVoiesEn[i] != nullptr) SBBodeVoiesEn[i]->setDown(static_cast<int>(i) == voieEntreeBode_Phys);
    // After the panel colours and the layout, since the thumbs are drawn on the panel colour and
    // at the lengths set there.
    PrepareTrackBars(*this);
    // Changes the bounds of the bars by a pixel, which makes them repaint with the new thumbs.
    RafraichitTrackBars(*this);
    MAJTextes(*this);
  } catch (const std::exception& ex) {
    // The faces painted before the failure stay and the window goes on working; the error goes to
    // the log.
    qWarning() << "button faces:" << ex.what();
  }
}

// Paints the three impedance captions according to the scale of the Z axis, linear when typeEchZZ
// is 0. Callers that paint these buttons with fixed captions must call it afterwards.
void dessineSBZModZ(TFicheOscillo_QL7_001& f) {
  TPeintre p(f);
  const bool lineaire = f.DM1.typeEchZZ == 0;
  // The longer logarithmic captions get a smaller font: a height of 7 instead of 9 when coDimH is
  // 1.
  const int hauteur = lineaire ? -t(9 * f.coDimH) : -t(7 * f.coDimH);
  const TColor coin = f.PanelZ->Color;
  p.un(f.SBZModZ, coin, lineaire ? QStringLiteral("|Z|") : QStringLiteral("Log|Z|"), f.rlfB4, 2);
  const std::pair<TSpeedButtonWidget*, QString> axes[] = {
      {f.SBZReZ, lineaire ? QStringLiteral("Re[[Z]]") : QStringLiteral("Log|Re[[Z]]|")},
      {f.SBZImZ, lineaire ? QStringLiteral("Im[[Z]]") : QStringLiteral("Log|Im[[Z]]|")}};
  for (const auto& [b, legende] : axes) {
    if (b == nullptr) continue;
    // Set before painting: un passes no font, so the caption is written with the button's own.
    b->Font.Height = hauteur;
    p.un(b, coin, legende, f.rlfB4);
  }
}

void dessineSBVoiesDesCapteurs(TFicheOscillo_QL7_001& f) {
  // Nothing to paint for a unit without sensors, or without a unit.
  if (f.QL7 == nullptr || !f.QL7->LaCentraleGereDesCapteurs) return;
  try {
    TPeintre p(f);
    const TColor coin = f.look.couleurs.clRG;
    const auto& noms = f.QL7->IntitulesVoiesCapteurs;
    // A name missing from the unit's lists gives an empty caption rather than an index out of
    // range.
    const auto nom = [&noms](std::size_t i, std::size_t k) {
      return i < noms.size() && k < noms[i].size() ? noms[i][k] : QString();
    };
    // The index is the channel; the first button shows its name 0 and the second one, below, its
    // name 1.
    p.groupe(f.SB_CAP_1, coin, [&nom](int i) { return nom(static_cast<std::size_t>(i), 0); },
             f.rlfB4, 2);
    p.groupe(f.SB_CAP_2, coin, [&nom](int i) { return nom(static_cast<std::size_t>(i), 1); },
             f.rlfB4, 2);
  } catch (const std::exception& ex) {
    qWarning() << "sensor button faces:" << ex.what();
  }
}

// Repaints the abscissa buttons with the name of the input or sensor that each channel shows at
// present: one button for a channel number, all four for a negative one.
void dessineSBVoiesAbscisse_(TFicheOscillo_QL7_001& f, int voie1) {
  TPeintre p(f);
  TSpeedButtonWidget* premier = f.SBVoiesAbs_[0];
  if (premier == nullptr) return;
  p.bande(premier->Width, premier->Height, f.PanelMode->Color);
  // Both bounds are derived from voie1: -1 gives 0 to 3, 2 gives 2 to 2, and a number above 3 is
  // brought down to 3.
  const int de = voie1 < 0 ? 0 : std::min(voie1, 3), a = voie1 < 0 ? 3 : std::min(voie1, 3);
  for (int c = de; c <= a; ++c) {
    const auto k = static_cast<std::size_t>(c);
    QString legende;
    if (f.QL7 != nullptr) {
      const auto& noms = f.QL7->IntitulesVoiesCapteurs;
      // A channel without an entry in the unit's list counts as showing its input 0.
      const int voie = k < f.QL7->VoiesDesCanaux.size() ? f.QL7->VoiesDesCanaux[k] : 0;
      // The input or sensor that the channel shows; its plain name when the unit names none.
      legende = k < noms.size() && voie >= 0 && static_cast<std::size_t>(voie) < noms[k].size()
                    ? noms[k][static_cast<std::size_t>(voie)]
                    : f.QL7->getIntituleVoieTresSimplifie(c);
    }
    p.habille(f.SBVoiesAbs_[k], legende, f.rlfB3);
  }
}

// Repaints the mode panel alone, without the cost of dessineTousSB. It prepares the colours and
// tests the 3-D view in the same way, so it does not rely on a full pass having run before it.
void dessineTousSBPanelMode_(TFicheOscillo_QL7_001& f) {
  TLookOscillo& l = f.look;
  try {
    l.couleurs.prepareJeuCl(f.reglages.idxJeuCl);
    l.couleurs.RePrepareCouleurs(*f.EcranO);
    // The same fallback as in dessineTousSB, and it too has to come before the painter is made.
    if (StyleFaces(f) == 3 && !l.vue3D->prepareOGL_VueBOUTONS(l.glBoutons)) {
      qWarning() << "button faces: no OpenGL, style 2 is used";
      l.faces3DIndisponibles = true;
    }
    TPeintre p(f);
    const TColor cMode = f.PanelMode->Color;
    const int b4 = f.rlfB4;
    const platform::TFont* pm = &f.PanelMode->Font;
    p.un(f.SBBalayage, cMode, TextesUI[105], b4, 1, pm);
    p.un(f.SBXY, cMode, TextesUI[107], b4, 1, pm);
    p.un(f.SBSpectre, cMode, TextesUI[109], b4, 1, pm);
    // A negative channel repaints all four abscissa buttons.
    dessineSBVoiesAbscisse_(f, -1);
    p.un(f.SBBode, cMode, QStringLiteral("Bode"), b4, 1, pm);
    const std::vector<TSpeedButtonWidget*> bode{f.SBBodeGain, f.SBBodePhase, f.SBBodeNyquist,
                                                f.SBBodeBlack};
    static const char* const kBode[] = {"Gain", "Phase", "Nyquist", "Black"};
    p.groupe(bode, cMode, [](int k) { return QString::fromUtf8(kBode[k]); }, b4);
    p.un(f.SBZ, cMode, QStringLiteral("Z((f))"), b4, 1, pm);
    p.un(f.SBZReZ, cMode, QStringLiteral("Re[[Z]]"), b4);
    p.un(f.SBZImZ, cMode, QStringLiteral("Im[[Z]]"), b4);
    // After the linear captions just above, which it replaces when the scale is logarithmic.
    dessineSBZModZ(f);
    p.un(f.SBZPhiZ, cMode, QStringLiteral("Phi[[Z]]"), b4);
    p.un(f.SBZNyquist, cMode, QStringLiteral("Nyquist"), b4);
    p.un(f.SBModePermanent, cMode, TextesUI[113], b4);
    PrepareCaptionDemarrerActuel(f);
    const std::pair<TSpeedButtonWidget*, int> colonne[] = {
        {f.SBNormeCOM, 722}, {f.SBRecherchePeriode, 119}, {f.SBEnvoiSpectreGBF, 788},
        {f.SBSpectreMonoVoieCourbe, 724}, {f.SBSpectreMonoVoieBarres, 725}};
    for (const auto& [b, texte] : colonne) p.un(b, cMode, TextesUI[texte], b4);
    // The legends are drawn again as well, so that they follow the same colours and mode as the
    // buttons.
    dessineLegendesO(f);
  } catch (const std::exception& ex) {
    qWarning() << "mode panel button faces:" << ex.what();
  }
}

// Chooses the state of the start button from what is running now and leaves the painting to
// PrepareCaptionDemarrer.
void PrepareCaptionDemarrerActuel(TFicheOscillo_QL7_001& f) {
  const int m = f.DM1.modeGeneral;
  if (m != mgBode && m != mgZ) {
    // Mode 0 stands for the sweep, XY and spectrum modes alike, since PrepareCaptionDemarrer
    // treats 0 to 2 in the same way.
    PrepareCaptionDemarrer(f, 0, !f.aec);
    return;
  }
  TAnalyseBodeZ* a = f.analyseBodeZ.get();
  // Without an analysis object no run can be going on, so the button offers to start one.
  const bool enCours = a != nullptr && (m == mgBode ? a->AcquisitionBodeEnCours() : a->AcquisitionZEnCours());
  PrepareCaptionDemarrer(f, m, !enCours);
}

// Paints the start button for the mode mg1. In modes 0 to 2 the caption is fixed and declencher
// has no effect; in modes 3 and 4 it chooses between the start and the stop caption, with their
// tips. Any other mode just redraws the button.
void PrepareCaptionDemarrer(TFicheOscillo_QL7_001& f, int mg1, bool declencher) {
  TSpeedButtonWidget* b = f.SBMonocoup;
  if (b == nullptr) return;
  TPeintre p(f);
  const TColor coin = f.PanelMode->Color;
  // The font of the neighbouring button, so that the two match; copied, because painting works on
  // the button itself.
  platform::TFont police = f.SBModePermanent != nullptr ? f.SBModePermanent->Font : b->Font;
  if (mg1 >= 0 && mg1 <= 2) {
    p.un(b, coin, TextesUI[115], f.rlfB4, 2, &police);
    return;
  }
  if (mg1 == 3 || mg1 == 4) {
    if (declencher) {
      // The tip differs between the two modes, 678 for mode 3 and 848 for mode 4, while the
      // caption is text 677 in both.
      b->setToolTip(TexteAvecSauts(mg1 == 3 ? 678 : 848));
      p.un(b, coin, TextesUI[677], f.rlfB4, 1, &police);
    } else {
      b->setToolTip(TexteAvecSauts(mg1 == 3 ? 680 : 849));
      // No font is passed, so the stop caption is written with the button's own.
      p.un(b, coin, TextesUI[679], f.rlfB4, 1, nullptr);
    }
  }
  b->update();
}

// ---- Activation -----------------------------------------------------------------------------

void MAJNbBalsActifs(TFicheOscillo_QL7_001& f) {
  TLookOscillo& l = f.look;
  // Without a unit there is no limit from the acquisition step, and 0 stands for it.
  const double tSkip = f.QL7 != nullptr ? f.QL7->tSkipAcq : 0.0;
  const int mode = f.DM1.modeGeneral;
  if (mode == 0 || mode == 1) {
    // Kept in look because ActiveTousComposants uses it to enable the same buttons again.
    l.nbBalsActifs = NbBalsActifs(tSkip);
    for (std::size_t j = 0; j < f.SBBals1.size(); ++j) {
      // The time bases are ordered from slow to fast, so the count cuts off the fastest ones: with
      // 18 of them, buttons 0 to 17 are enabled.
      const bool actif = static_cast<int>(j) < l.nbBalsActifs;
      f.SBBals1[j]->setEnabled(actif);
      if (j < f.SBDureesXY.size()) f.SBDureesXY[j]->setEnabled(actif);
    }
  } else if (mode == 2) {
    // Half the sampling frequency, the highest one a spectrum can show: sampling at 100 kHz gives
    // scales up to 50 kHz.
    const double fN = f.DM1.freqEchDo / 2.0;
    const int D = f.EcranO->nbDivSpec_h;
    for (std::size_t i = 0; i < f.SBEchFreqSpecLin.size(); ++i)
      f.SBEchFreqSpecLin[i]->setEnabled(EchelleFreqLinOfferte(static_cast<int>(i), fN, D));
    for (std::size_t j = 0; j < f.SBEchFreqSpecLog.size(); ++j)
      f.SBEchFreqSpecLog[j]->setEnabled(EchelleFreqLogOfferte(static_cast<int>(j), fN));
    l.plageSpectre = PlageEchellesTempsSpectre(D, f.DM1.dureeSpecDo_, tSkip);
    // This also changes the record: when the duration or the sampling step moves the offered
    // range, the index in use is fitted to it, and the time per division follows from the new
    // index.
    f.DM1.idxEchtSpectreDo = IndexDansPlage(f.DM1.idxEchtSpectreDo, l.plageSpectre);
    f.DM1.tParDivSpecDo = kTempsParDivSpectre[static_cast<std::size_t>(
        std::clamp(f.DM1.idxEchtSpectreDo, 0, 15))];
    // Both ends of the range are offered, m and q included.
    for (std::size_t k = 0; k < f.SBEchtSpec.size(); ++k)
      f.SBEchtSpec[k]->setEnabled(static_cast<int>(k) >= l.plageSpectre.m &&
                                  static_cast<int>(k) <= l.plageSpectre.q);
  }
}

// Shows the controls of the present general mode, then enables the ones its settings allow and
// refreshes the tips. The layout and the mode are taken as they are. It sets visibility directly,
// so it also repairs what a change of parent has hidden.
void MAJActivationParMode(TFicheOscillo_QL7_001& f) {
  const int mode = f.DM1.modeGeneral;
  const bool bodeZ = mode == 3 || mode == 4;
  // Three panels share the column: the time panel serves modes 0 and 1, the spectrum panel mode 2,
  // and the Bode or impedance panel modes 3 and 4, where the trigger panel is hidden.
  f.PanelTemps_->setVisible(mode == 0 || mode == 1);
  f.PanelSpectre_->setVisible(mode == 2);
  f.PanelDeclenchement->setVisible(!bodeZ);
  f.PanelBode->setVisible(mode == 3);
  f.PanelZ->setVisible(mode == 4);
  for (std::size_t j = 0; j < f.SBBals1.size(); ++j) {
    // The two sets lie over each other, so exactly one button of each pair is shown: the XY
    // durations in mode 1, the time bases in the others.
    f.SBBals1[j]->setVisible(mode != 1);
    if (j < f.SBDureesXY.size()) f.SBDureesXY[j]->setVisible(mode == 1);
  }
  // The row under the mode buttons: the abscissa channels in sweep (greyed, as the mode switch
  // leaves them) and XY, the display style in spectrum, the diagrams in Bode and impedance.
  const bool abscisse = mode == 0 || mode == 1;
  // Clamped from 0, unlike NbCanaux: a unit that reports no usable channel shows no abscissa
  // button.
  const int nbCanaux = f.QL7 != nullptr ? std::clamp(f.QL7->nbCanauxUt, 0, 4) : 4;
  for (int c = 0; c < 4; ++c)
    if (TSpeedButtonWidget* b = f.SBVoiesAbs_[static_cast<std::size_t>(c)]; b != nullptr)
      b->setVisible(abscisse && c < nbCanaux);
  if (f.LAbscisse != nullptr) f.LAbscisse->setVisible(abscisse);
  for (QWidget* w : {static_cast<QWidget*>(f.LAffichageSpectre),
                     static_cast<QWidget*>(f.SBSpectreMonoVoieCourbe),
                     static_cast<QWidget*>(f.SBSpectreMonoVoieBarres)})
    if (w != nullptr) w->setVisible(mode == 2);
  for (TSpeedButtonWidget* b : {f.SBBodeGain, f.SBBodePhase, f.SBBodeNyquist, f.SBBodeBlack})
    if (b != nullptr) b->setVisible(mode == 3);
  for (TSpeedButtonWidget* b : {f.SBZReZ, f.SBZImZ, f.SBZModZ, f.SBZPhiZ, f.SBZNyquist})
    if (b != nullptr) b->setVisible(mode == 4);
  // Spectrum scales of the frequency type in use.
  for (TSpeedButtonWidget* b : f.SBEchFreqSpecLin) b->setVisible(f.TypeEchFreqSPEC == 0);
  for (TSpeedButtonWidget* b : f.SBEchFreqSpecLog) b->setVisible(f.TypeEchFreqSPEC == 1);
  // The tags are given to the family in use alone; the hidden one keeps its old tags until it is
  // shown.
  for (std::size_t i = 0; i < f.SBEchFreqSpecLin.size(); ++i)
    if (f.TypeEchFreqSPEC == 0) f.SBEchFreqSpecLin[i]->Tag = TagEchelleFreqSpectre(static_cast<int>(i));
  for (std::size_t j = 0; j < f.SBEchFreqSpecLog.size(); ++j)
    if (f.TypeEchFreqSPEC == 1) f.SBEchFreqSpecLog[j]->Tag = TagEchelleFreqSpectre(static_cast<int>(j));
  // The signals shown beside the spectra: one button per channel in use on level 2 units, the
  // single signals-and-spectra button on the others.
  const int n = NbCanaux(f);
  for (std::size_t i = 0; i < 4; ++i)
    if (f.SBSpectreSignaux[i] != nullptr)
      f.SBSpectreSignaux[i]->setVisible(mode == 2 && static_cast<int>(i) < n);
  if (f.SBSpecEtCourbeX != nullptr)
    f.SBSpecEtCourbeX->setVisible(mode == 2 && f.SBSpectreSignaux[0] == nullptr);
  // Before the spectrum controls are placed: it works out the range of scales that the present
  // duration and sampling allow.
  MAJNbBalsActifs(f);
  if (mode == 2) {
    // The spectrum panel's controls for the present display, then the sampling fields.
    for (QWidget* w : {static_cast<QWidget*>(f.LEchelleVerticaleSpec),
                       static_cast<QWidget*>(f.SBSpecEchFreqLin),
                       static_cast<QWidget*>(f.SBSpecEchFreqLog),
                       static_cast<QWidget*>(f.SBSensSpecEchdB),
                       static_cast<QWidget*>(f.SBSensSpecEchVolt)})
      if (w != nullptr) w->setVisible(false);
    if (f.LTitreSpectre != nullptr) f.LTitreSpectre->setVisible(true);
    // Shown for long acquisitions alone: a duration of 0.2 shows it and 0.1 does not.
    if (f.PBAcqSpectre != nullptr) f.PBAcqSpectre->setVisible(f.DM1.dureeSpecDo_ > 0.15f);
    MAJPositionnementComposantsSpectre(f);
    MAJActivationComposantsSpectre(f);
  } else {
    PrepareAffParamEchantillonnage(f);
  }
  // The tips come last, since several of them depend on the mode.
  MAJHints(f);
}

// Greys or opens the trigger controls. Greying is the same for all of them, while opening lets the
// present trigger type decide which of them can be used.
void TFicheOscillo_QL7_001::ActiveComposantsSynchro(bool actif) {
  if (!actif) {
    // The buttons of channels that are not in use are left alone.
    const int n = NbCanaux(*this);
    for (std::size_t v = 0; v < 4; ++v)
      if (SBVoiesSynchro[v] != nullptr && static_cast<int>(v) < n) SBVoiesSynchro[v]->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(EditPreTrig), static_cast<QWidget*>(EditUSeuilDecl),
                       static_cast<QWidget*>(bbSeuil10DPlus), static_cast<QWidget*>(bbSeuil01DPlus),
                       static_cast<QWidget*>(bbSeuil10DMoins), static_cast<QWidget*>(bbSeuil01DMoins),
                       static_cast<QWidget*>(bbSeuilCentre), static_cast<QWidget*>(SBSynchroAuto),
                       static_cast<QWidget*>(SBSynchroSeuil), static_cast<QWidget*>(SBSynchroExt),
                       static_cast<QWidget*>(SBMontant), static_cast<QWidget*>(SBDescendant),
                       static_cast<QWidget*>(TBUSeuilX), static_cast<QWidget*>(TBPretrig)})
      if (w != nullptr) w->setEnabled(false);
  } else {
    // The controls that the present trigger type uses, then the trigger types.
    prepareComposantsDeclenchement();
    // The three types can be chosen whatever the present one is, so they are opened after the step
    // above; the external one needs a unit that has that input.
    if (SBSynchroAuto != nullptr) SBSynchroAuto->setEnabled(true);
    if (SBSynchroSeuil != nullptr) SBSynchroSeuil->setEnabled(true);
    if (SBSynchroExt != nullptr)
      SBSynchroExt->setEnabled(QL7 != nullptr && QL7->synchroExterneDispo);
  }
  // Remembers the last request, whichever controls were in fact opened.
  synchroActivee = actif;
}

// Greys or opens the whole front panel, as when the unit goes or comes back. Opening is not the
// reverse of greying: controls with a rule of their own are handed to the function that holds it.
void TFicheOscillo_QL7_001::ActiveTousComposants(bool actif, bool timersInclus) {
  // The timers are stopped here, but opening the panel again does not start them.
  if (!actif && timersInclus) {
    TimerPresenceQL7X.Arrete();
    TimerAcquisitionX.Arrete();
  }
  const auto active = [](QWidget* w, bool a) {
    if (w != nullptr) w->setEnabled(a);
  };
  // Without a unit the whole front panel is greyed, its labels too; with one, the panels are
  // open and each control follows its own rule below.
  for (TPanelPm* p : {PanelMode, PanelTemps_, PanelDeclenchement, PanelGestionMesures,
                      PanelSpectre_, PanelBode, PanelZ, SBVoies})
    active(p, actif);
  for (TSpeedButtonWidget* b : {SBBalayage, SBXY, SBSpectre, SBBode, SBZ}) active(b, actif);
  const int n = NbCanaux(*this);
  for (int i = 0; i < n; ++i) ActDesactComposantsVoie(i, actif, actif);
  active(SBDecalBal, actif);
  active(TBDecalBAL, actif);
  for (std::size_t j = 0; j < SBBals1.size(); ++j) {
    // The limit worked out by the last MAJNbBalsActifs in sweep or XY mode still holds when the
    // panel is opened again.
    const bool a = actif && static_cast<int>(j) < look.nbBalsActifs;
    active(SBBals1[j], a);
    if (j < SBDureesXY.size()) active(SBDureesXY[j], a);
  }
  for (int k = 0; k < n; ++k) active(SBVoiesAbs_[static_cast<std::size_t>(k)], actif);
  ActiveComposantsSynchro(actif);
  if (!actif) {
    active(SBModePermanent, false);
    // In modes 0 to 2, opening leaves this button and the permanent one as they are; in modes 3
    // and 4 a run is started by hand, so the permanent button stays greyed.
    active(SBMonocoup, false);
  } else if (DM1.modeGeneral == 3 || DM1.modeGeneral == 4) {
    active(SBMonocoup, true);
    active(SBModePermanent, false);
  }
  for (TSpeedButtonWidget* b : {SBCurseurs, SBGererMesures, SBMemoriser}) active(b, actif);
  if (actif)
    prepareCBAjouterCourbes();
  else
    active(SBAjouterCourbes_, false);
  for (TSpeedButtonWidget* b : {SBRecherchePeriode, SBNormeCOM}) active(b, actif);
  // The period search needs a single channel; the send button a Fourier series and a free
  // output.
  if (actif) active(SBRecherchePeriode, nbCnxActifsSpec == 1);
  // Greyed first in both cases; with a unit, PrepareSBEnvoiSpectreGBF then opens it if its
  // conditions are met.
  active(SBEnvoiSpectreGBF, false);
  if (actif) PrepareSBEnvoiSpectreGBF();
  // Every spectrum scale, whatever the offered range, until that range is worked out again.
  for (auto* famille : {&SBEchtSpec, &SBEchFreqSpecLin, &SBEchFreqSpecLog, &SBResSpec})
    for (TSpeedButtonWidget* b : *famille) active(b, actif);
  // The Bode and impedance controls follow their own rules, given in that function.
  ActiveComposantsBodeZ(*this, actif);
}
