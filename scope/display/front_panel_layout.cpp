/*
 * Computes the rectangles of the front panel's controls from the scale factors H (widths) and V
 * (heights) and from the measured sizes of the captions; it touches no widget. Each control is
 * placed from the edges of those before it, so the order of the statements matters: a rectangle
 * must be complete before another one reads it. The gap and VCA helpers are independent of each
 * other, whereas DispositionVoie uses EcartBoitesVoies and ends with PlaceLegende, which reads
 * what it has filled in. Positions inside a panel count from that panel's own corner.
 */
#include "scope/display/front_panel_layout.h"

#include <algorithm>
#include <cstdlib>

#include "scope/display/layout_formulas.h"

using disposition::r;
using disposition::t;

namespace {

TPlace Place(int l, int tp, int w, int h) { return TPlace{l, tp, w, h}; }

// Top of a control of height h centred on another.
int CentreSur(const TPlace& p, int h) { return p.Top + (p.Height - h) / 2; }

}  // namespace

// Shares what n boxes leave free into n + 1 equal gaps, one at each end included: 1000 pixels, H =
// 1 and 4 boxes give (1000 - 800) / 5 = 40. The double division leaves the rounding to r, and a
// count below 1 is taken as 1, which keeps the divisor positive. Boxes too wide for the client
// area still get a gap of 2.
int EcartBoitesVoies(const TEchelles& e, int clientLargeur, int n) {
  n = std::max(n, 1);
  const int ecart = r((clientLargeur - n * r(200 * e.H)) / static_cast<double>(n + 1));
  return r(std::max(ecart, 2));
}

// The same sharing for boxes whose width is already known, with an integer division and a minimum
// of 10: 1000 pixels and 4 boxes of 230 give 80 / 5 = 16, while boxes of 240 give 8, raised to 10.
int EcartBoitesVoiesRedim(int clientLargeur, int n, int largeurBoite) {
  n = std::max(n, 1);
  return r(std::max((clientLargeur - n * largeurBoite) / (n + 1), 10));
}

// Packs the chosen kinds at the front of idxVCA in their fixed order: vEff and phase alone give
// nbVCA = 2 and the kinds 0 and 2.
TLignesVCA determine_NBVCA(bool vEff, bool vMoy, bool phase, bool frequence) {
  TLignesVCA l;
  const bool options[4] = {vEff, vMoy, phase, frequence};
  for (int kind = 0; kind < 4; ++kind)
    if (options[kind]) l.idxVCA[l.nbVCA++] = kind;
  return l;
}

// Stacks n rows, centred in the height. With n = 2, h = 120 and a font height of 10, the gap is
// 120 / 60 = 2, a row could take 58 but is held to 22, and the first starts at (118 - 44 - 2) / 2
// = 36; the rows run from 36 to 58 and from 60 to 82. With n at 0 or less, rects is left
// untouched.
void RectanglesVCA(int W, int h, int nbVCA, int hauteurPolice, TRectVCA rects[4]) {
  const int n = nbVCA;
  if (n <= 0) return;
  const double f = h / static_cast<double>(10 * n + 40);
  const double e = (h - 2 - (n - 1) * f) / n;
  // A font height can be negative by convention, so its size is what counts. Few rows are limited
  // by the text, many by the height available.
  const int o = t(std::min(std::abs(hauteurPolice) * 2.2, e));
  const int g = std::max(r(f), 1);
  const int y = t((h - 2 - n * o - (n - 1) * g) / 2.0);
  // rects holds four entries, hence the second bound; a larger n would still share the height
  // among all n rows.
  for (int k = 0; k < n && k < 4; ++k) {
    rects[k].Left = r(0.35 * W);
    rects[k].Top = r(static_cast<double>(k * (o + g) + y));
    rects[k].Right = W - 1;
    rects[k].Bottom = r(static_cast<double>(k * (o + g) + y + o));
  }
}

// Lays out the box of channel i. The title image, the box's size and the first button come first,
// since nearly everything else hangs from them; the legend comes last because it fills the space
// the others leave.
TDispositionVoie DispositionVoie(int i, const TEchelles& e, const TEntreeVoies& v) {
  const double H = e.H, V = e.V;
  TDispositionVoie d;
  d.iTitreGBVoies = Place(3, 2, t(75 * H * v.coTailleiTitre) + 8, r(23 * H) - 1);
  const TPlace& ti = d.iTitreGBVoies;
  if (v.ChoixCanalAUDIOPossible) {
    const int w = ti.Width / 4, h = ti.Height / 2;
    d.SBChangerSourceAudio = Place(ti.Right() - w - 2, ti.Bottom() - h - 2, w, h);
  }
  d.gbVoies.Height = v.hauteurSensibilites - t(8 * V);
  d.gbVoies.Width = r(200 * H);
  // A channel beyond those in use gets its size but no Left. For the others, a gap of 40 and a
  // width of 200 put box 2 at 40 + 2 * 240 = 520.
  if (i < v.nbCanauxUt) {
    const int g = EcartBoitesVoies(e, v.clientLargeurSensibilites, v.nbCanauxUt);
    d.gbVoies.Left = g + i * (g + d.gbVoies.Width);
  }
  const int clientH = d.gbVoies.Height - v.margeClientGB;
  const int hb = r(18 * V);
  d.SBVoiesActives = Place(r(6 * H), t(4 * V) + ti.Bottom(), r(32 * H) + 5, hb);
  const TPlace& va = d.SBVoiesActives;
  // Both branches must set limInfBtnBaseEntree to the bottom of their last row, since the filter
  // buttons start from it. With ChxModeDiff at 1 two buttons share that row; otherwise SBInversion
  // takes it alone.
  if (v.ChxModeDiff == 1) {
    d.SBModeDiff = Place(r(6 * H), t(2 * V) + va.Bottom(), va.Width, hb);
    d.SBInversion = Place(d.SBModeDiff.Right() + e.espHorBtn, d.SBModeDiff.Top, va.Width, hb);
    d.limInfBtnBaseEntree = d.SBModeDiff.Bottom();
  } else {
    d.SBInversion = Place(va.Left, t(2 * V) + va.Bottom(), va.Width, hb);
    d.SBModeDiff = d.SBInversion;  // hidden
    d.limInfBtnBaseEntree = d.SBInversion.Bottom();
  }
  // Two widths and two spaces to the right of the first button, which leaves the column between
  // them to SBSpectreSignaux.
  d.SB_CAP_1 = Place(va.Left + 2 * va.Width + 2 * e.espHorBtn, va.Top, va.Width, hb);
  d.SB_CAP_2 = Place(d.SB_CAP_1.Left, t(2 * V) + d.SB_CAP_1.Bottom(), va.Width, hb);
  d.SBSpectreSignaux = Place(va.Right() + e.espHorBtn, va.Top, va.Width, hb);
  for (int k = 0; k < 4; ++k) {
    // With fewer than two VCA the filters form one column, otherwise two columns of two, which
    // take half the height: button 3 then goes to column 3 % 2 = 1, row 3 / 2 = 1. In both shapes
    // SBFiltre[3] is in the lowest row, and PlaceLegende counts on that.
    if (v.nbVCA < 2)
      d.SBFiltre[k] =
          Place(r(6 * H), r(2 * V) + d.limInfBtnBaseEntree + k * (hb + 1) + 1, va.Width, hb);
    else
      d.SBFiltre[k] = Place(r(static_cast<double>(e.espHorBtn + va.Width)) * (k % 2) + r(6 * H),
                            t(1 * V) + d.limInfBtnBaseEntree + (hb + 1) * (k / 2) + 1, va.Width,
                            hb);
  }
  // Sensitivity label and the column of buttons centred under it.
  d.LbSens = Place(d.gbVoies.Width - v.LbSens.width() - r(4 * H), r(9 * V), v.LbSens.width(),
                   v.LbSens.height());
  int p = d.LbSens.Bottom();
  // Centres the column between the label and the bottom of the client area. With V = 1, a label
  // ending at 20, a client height of 300 and 8 buttons at 17 pixels each, it starts from 20 + (300
  // - 20 - 136) / 2 = 92.
  p = p + (clientH - p - v.nbMaxDeSensibs * t(16 * V + 1)) / 2;
  const int hs = t(16 * V), ws = r(40 * H);
  for (int k = 0; k < v.nbMaxDeSensibs; ++k)
    d.sbSens.push_back(
        Place(d.gbVoies.Width - ws - r(4 * H), t(1 * V) + p + (hs + 1) * k, ws, hs));
  // The fallback is the same left edge the buttons would have had, so the position bar and all
  // that hangs from it do not move when a channel has no sensitivity button.
  const int gaucheSens = d.sbSens.empty() ? d.gbVoies.Width - ws - r(4 * H) : d.sbSens[0].Left;
  // Vertical position.
  d.thumbPosition = t(13 * V);
  const int wp = r(std::max(t(d.thumbPosition * 2.4), 22));
  d.TBPosition = Place(gaucheSens - wp - t(3 * H), t(2 * V) + va.Bottom(), wp, r(125 * V));
  const TPlace& tp = d.TBPosition;
  const int s = r(14 * V);
  d.s = s;
  // The factor 0.41 sets this button a little above the middle of the bar. The four others are
  // placed from it, one pair beside the bar and one pair a column further left, so moving it moves
  // them all.
  d.bbPosCentrage = Place(tp.Left - s, tp.Top + t((tp.Height - s) * 0.41), s, s);
  d.bbPos1DH = Place(tp.Left - s, d.bbPosCentrage.Top - s - t(1 * V), s, s);
  d.bbPos1DB = Place(tp.Left - s, d.bbPosCentrage.Bottom() + t(1 * V), s, s);
  d.bbPos02DH = Place(tp.Left - 2 * s - t(1 * H), d.bbPos1DH.Top, s, s);
  d.bbPos02DB = Place(tp.Left - 2 * s - t(1 * H), d.bbPos1DB.Top, s, s);
  d.LPosVert = Place(gaucheSens - v.LPosVert.width() - r(5 * H), tp.Top - v.LPosVert.height(),
                     v.LPosVert.width(), v.LPosVert.height());
  // Sensitivity vernier.
  d.thumbDecal = t(10 * V);
  const int wd = r(std::max(t(d.thumbDecal * 1.9), 15));
  d.TBdecal.Left = tp.Left - wd - r(H);
  // The vernier starts where the outer lower button ends and takes the rest of the client height
  // less one pixel, so it must be placed after the position buttons.
  d.TBdecal.Top = d.bbPos02DB.Bottom();
  d.TBdecal.Width = wd;
  d.TBdecal.Height = clientH - d.TBdecal.Top - 1;
  const int hd = r(16 * V);
  d.SBDecal = Place(d.TBdecal.Left - (r(24 * H) + 5) - r(2 * H), CentreSur(d.TBdecal, hd),
                    r(24 * H) + 5, hd);
  // The two captions mark the ends of the vernier: this one is flush with its bottom, the next
  // with its top.
  d.LDecalSensX1 = Place(d.TBdecal.Left - v.LDecalSensX1.width(),
                         d.TBdecal.Bottom() - v.LDecalSensX1.height(), v.LDecalSensX1.width(),
                         v.LDecalSensX1.height());
  d.LdecalSensX25 = Place(d.TBdecal.Left - v.LdecalSensX25.width(), d.TBdecal.Top,
                          v.LdecalSensX25.width(), v.LdecalSensX25.height());
  // Must be stored before the call below, because PlaceLegende reads clientH from d, along with
  // SBFiltre[3] and SBDecal.
  d.clientH = clientH;
  d.iLegendes = PlaceLegende(e, d, v.valeursMontrees);
  return d;
}

// With the values shown, the legend fills the area under the filters, left of SBDecal and down to
// 2 pixels from the bottom; without them it shrinks to a small rectangle in the lower left corner,
// whose height no longer depends on the filters.
TPlace PlaceLegende(const TEchelles& e, const TDispositionVoie& d, bool valeursMontrees) {
  const double H = e.H, V = e.V;
  if (valeursMontrees) {
    const int y0 = t(3 * V) + d.SBFiltre[3].Bottom();
    return Place(r(H) + 1, y0, d.SBDecal.Left - r(3 * H), d.clientH - y0 - 2);
  }
  const int h = t(22 * V) - 2;
  return Place(4, d.clientH - h - t(5 * V), r(35 * H), h);
}

// Gives 6 for 7 buttons or more, 4 for 5 buttons and -1 for none; the caller must test for the
// negative value before using it as an index.
int IndexBoutonBasPremiereColonne(int nbBals) { return std::min(nbBals, 7) - 1; }

// Lays out the whole control column: the mode panel first, the time panel under it, then the
// trigger panel, and last the measurement panel, which takes the height that remains. A change in
// the height of one panel therefore shifts those below it.
TDispositionColonne DispositionColonne(const TEchelles& e, const TEntreeColonne& c) {
  const double H = e.H, V = e.V;
  TDispositionColonne d;
  const int cw = c.clientLargeurColonne;
  d.PanelMode = Place(t(2 * H), t(2 * H), cw, r(121 * V));
  const TPlace& pm = d.PanelMode;

  // Time panel.
  const int cwT = pm.Width;
  const int hb = t(24 * V);
  const int wb = (cwT - 6 * t(3 * H)) / 3;
  int m = 0;
  for (int j = 0; j < c.nbBals; ++j) {
    // The buttons fill columns of 7 from top to bottom: button 9 goes to column 9 / 7 = 1, row 9 %
    // 7 = 2. The three columns with their one-pixel gaps are centred in the panel.
    d.SBBals1.push_back(Place((cwT - 3 * (wb + 1)) / 2 + (j / 7) * (wb + 1),
                              t(3 * V) + c.LTitreTempsX_.height() + (j % 7) * (hb + 1), wb, hb));
    m = std::max(m, d.SBBals1.back().Top);
  }
  // The vernier row is as high as the taller of its caption and its bar, and the caption is
  // centred in it; the bar is later centred on the caption.
  const int R = std::max(c.LDECALBalX1.height(), std::max(t(t(10 * V) * 2.4), 22));
  // The vernier row goes under the lowest button of the first column (the seventh, or the last
  // one of a unit with fewer buttons).
  const int bas = IndexBoutonBasPremiereColonne(c.nbBals);
  const int basColonne = bas >= 0 ? d.SBBals1[static_cast<std::size_t>(bas)].Bottom()
                                  : c.LTitreTempsX_.height();
  const int topX1 = t(3 * V) + basColonne + (R - c.LDECALBalX1.height()) / 2;
  d.LDECALBalX1 = Place(3, topX1, c.LDECALBalX1.width(), c.LDECALBalX1.height());
  d.LDECALBalX25 = Place(cwT - c.LDECALBalX25.width() - t(6 * H), topX1, c.LDECALBalX25.width(),
                         c.LDECALBalX25.height());
  d.thumbDecalBal = t(10 * V);
  const int hTB = r(std::max(t(d.thumbDecalBal * 2.4), 22));
  d.TBDecalBAL = Place(d.LDECALBalX1.Right(), CentreSur(d.LDECALBalX1, hTB),
                       cwT - c.LDECALBalX1.width() - c.LDECALBalX25.width() - t(12 * H), hTB);
  const TPlace premier = d.SBBals1.empty() ? Place((cwT - 3 * (wb + 1)) / 2, 0, wb, hb)
                                           : d.SBBals1[0];
  const int wDecal = t(40 * H);
  // Centred in the third column, level with the lowest row of buttons, whose top is m. The final 2
  // stands for the one-pixel gaps after the first two columns.
  d.SBDecalBal = Place(premier.Left + 2 * premier.Width + (premier.Width - wDecal) / 2 + 2, m,
                       wDecal, t(22 * V));
  // Sampling fields under the vernier bar.
  d.champsEchantillonnage = c.optionAffichageTeFe;
  d.LFe = Place(t(2 * H), t(6 * V) + d.TBDecalBAL.Bottom(), c.LFe.width(), c.LFe.height());
  const int hEdit = r(20 * V);
  d.EditFe = Place(t(2 * H) + d.LFe.Right(), CentreSur(d.LFe, hEdit), r(44 * H), hEdit);
  d.LTe = Place(r(4 * H) + d.EditFe.Right(), d.LFe.Top, c.LTe.width(), c.LTe.height());
  d.EditTe = Place(t(2 * H) + d.LTe.Right(), d.EditFe.Top, r(34 * H), hEdit);
  // The sampling fields get their places in either case; the option only decides whether the panel
  // must reach below them or just below the vernier bar. It is never lower than 275 units of V.
  const int hauteurTemps =
      c.optionAffichageTeFe ? r(std::max(275 * V, d.EditTe.Bottom() + 1.0 + t(3 * V)))
                            : r(std::max(275 * V, d.TBDecalBAL.Bottom() + 1.0 + t(6 * V)));
  d.PanelTemps_ = Place(pm.Left, pm.Bottom() + 1, pm.Width, hauteurTemps);
  // The spectrum panel has exactly the rectangle of the time panel, so the two are alternatives in
  // one place.
  d.PanelSpectre_ = d.PanelTemps_;

  // Trigger panel.
  const int cwD = pm.Width;
  d.LTypeSynchro = Place(t(2 * H) + 3, c.LSynchro.height() / 3, c.LTypeSynchro.width(),
                         c.LTypeSynchro.height());
  const int h19 = r(19 * V);
  d.SBSynchroAuto = Place(t(2 * H) + 3, d.LTypeSynchro.Bottom() + 1, r(54 * H), h19);
  d.SBSynchroSeuil = Place(d.SBSynchroAuto.Left, d.SBSynchroAuto.Bottom() + 1, r(54 * H), h19);
  d.SBSynchroExt = Place(d.SBSynchroAuto.Left, d.SBSynchroSeuil.Bottom() + 1, r(54 * H), h19);
  d.LSens = Place(5, t(5 * V) + d.SBSynchroExt.Bottom(), c.LSens.width(), c.LSens.height());
  d.SBMontant = Place(5, d.LSens.Bottom(), r(62 * H), h19);
  d.SBDescendant = Place(5, d.SBMontant.Bottom() + 1, r(62 * H), h19);
  d.LVoieSynchro = Place(5, t(5 * V) + d.SBDescendant.Bottom(), c.LVoieSynchro.width(),
                         c.LVoieSynchro.height());
  const int wv = r(29 * H);
  for (int v = 0; v < 4; ++v)
    d.SBVoiesSynchro[v] = Place(t(2 * H) + v * (wv + 2) + 3, d.LVoieSynchro.Bottom(), wv, h19);
  d.LPreAcq = Place(5, t(5 * V) + d.SBVoiesSynchro[0].Bottom(), c.LPreAcq.width(),
                    c.LPreAcq.height());
  d.EditUSeuilDecl = Place(t(92 * H - 1), r(38 * V), r(56 * H), r(22 * V));
  d.EditPreTrig = Place(d.LPreAcq.Left, d.LPreAcq.Bottom(), r(47 * H), r(20 * V));
  d.thumbSeuil = r(15 * V);
  const int wSeuil = r(std::max(r(34 * H), 24));
  const int eSeuil = d.EditUSeuilDecl.Right();
  // Centred in what is left to the right of the threshold edit: with the edit ending at 147, a
  // panel of 211 and a bar of 34, it starts at 147 + 30 / 2 = 162.
  d.TBUSeuilX = Place(eSeuil + (cwD - eSeuil - wSeuil) / 2, r(11 * V), wSeuil, r(172 * V));
  const int s = r(14 * V);
  const TPlace& tbs = d.TBUSeuilX;
  d.bbSeuilCentre = Place(tbs.Left - s - t(7 * H), tbs.Top + tbs.Height / 2 - s / 2, s, s);
  d.bbSeuil10DPlus = Place(d.bbSeuilCentre.Left, d.bbSeuilCentre.Top - s - 2, s, s);
  d.bbSeuil10DMoins = Place(d.bbSeuilCentre.Left, d.bbSeuilCentre.Bottom() + 2, s, s);
  d.bbSeuil01DPlus = Place(d.bbSeuilCentre.Left - s - 2, d.bbSeuilCentre.Top - s - 2, s, s);
  d.bbSeuil01DMoins = Place(d.bbSeuil01DPlus.Left, d.bbSeuilCentre.Bottom() + 2, s, s);
  d.thumbPretrig = r(12 * V);
  const int hPre = r(std::max(t(d.thumbPretrig * 2.2), 20));
  const int T2 = d.EditPreTrig.Top + (d.EditPreTrig.Height - hPre) / 2;
  // T2 centres the bar on its edit, T1 comes from the former top. The higher of the two is kept,
  // but not above the caption's bottom, and montee is then taken off: T1 = 180, T2 = 176, a
  // caption ending at 178 and a rise of 5 give 173.
  const int T1 = c.ancienTopPretrig + (hPre - d.EditPreTrig.Height) / 2;
  // The bar may rise into the caption's line only where the caption ends before it.
  const int gaucheBarre = r(63 * H);
  const int montee = d.LPreAcq.Right() > gaucheBarre ? 0 : r(5 * V);
  d.TBPretrig = Place(gaucheBarre, std::max(std::min(T1, T2), d.LPreAcq.Bottom()) - montee, r(125 * H), hPre);
  d.LTrig = Place(r(63 * H), r(22 * V), c.LTrig.width(), c.LTrig.height());
  d.LSeuil = Place(r(99 * H), r(20 * V), 0, 0);
  const double hDecl = std::max({d.TBPretrig.Bottom() + t(2 * V) + 2.0,
                                 d.EditPreTrig.Bottom() + t(2 * V) + 2.0, 197 * V});
  d.PanelDeclenchement = Place(pm.Left, d.PanelTemps_.Bottom() + 1, pm.Width, r(hDecl));
  // Covers the time and trigger panels together, down to the same bottom, so the measurement panel
  // under them keeps its place in every mode.
  d.PanelBode = Place(pm.Left, pm.Bottom() + 1, pm.Width,
                      d.PanelDeclenchement.Bottom() - (pm.Bottom() + 1));
  const int topGM = d.PanelDeclenchement.Bottom() + 1;
  d.PanelGestionMesures = Place(pm.Left, topGM, pm.Width, c.clientHauteurColonne - topGM - t(2 * V));

  // Settings history at the top of the mode panel.
  const int wh = r(static_cast<double>(std::min(t(20 * H), 20)));
  d.SBReglageSuivant = Place(pm.Width - wh - t(3 * H) - 1, t(4 * V), wh, wh);
  d.SBReglagePrecedent = Place(d.SBReglageSuivant.Left - wh - t(3 * H), t(4 * V), wh, wh);
  d.LREGLAGES = Place(d.SBReglagePrecedent.Left - c.LREGLAGES.width() - t(5 * H),
                      CentreSur(d.SBReglagePrecedent, c.LREGLAGES.height()), c.LREGLAGES.width(),
                      c.LREGLAGES.height());

  // Measurement buttons.
  d.SBMemoriser = Place(r(7 * H), r(17 * V), r(70 * H), r(19 * V));
  d.SBAjouterCourbes_ =
      Place(d.SBMemoriser.Right() + 2, d.SBMemoriser.Top, t(100 * H), d.SBMemoriser.Height);
  d.SBCurseurs = Place(d.SBMemoriser.Left, r(1 * V) + d.SBMemoriser.Bottom(), d.SBMemoriser.Width,
                       r(25 * V));
  d.SBGererMesures = Place(d.SBAjouterCourbes_.Left, d.SBCurseurs.Top, d.SBAjouterCourbes_.Width,
                           d.SBCurseurs.Height);

  // Mode panel.
  d.SBBalayage = Place(r(3 * H), r(20 * V), r(59 * H), r(21 * V));
  const TPlace& bal = d.SBBalayage;
  d.SBSpectre = Place(t(3 * H) + bal.Right(), bal.Top, bal.Width, bal.Height);
  d.SBXY = Place(bal.Left, t(2 * V) + bal.Bottom(), r(36 * H), bal.Height);
  d.SBZ = Place(d.SBSpectre.Right() - d.SBXY.Width, d.SBXY.Top, d.SBXY.Width, d.SBXY.Height);
  const int dxy = d.SBXY.Right();
  // Centred between its two neighbours: with H = 1, SBXY ends at 39 and SBZ starts at 88, so a
  // width of 36 gives 39 + 13 / 2 = 45.
  d.SBBode = Place(dxy + (d.SBZ.Left - dxy - d.SBXY.Width) / 2, d.SBXY.Top, d.SBXY.Width,
                   d.SBXY.Height);
  d.LAbscisse = Place(d.SBXY.Left, t(5 * V) + d.SBXY.Bottom(), c.LAbscisse.width(),
                      c.LAbscisse.height());
  const int wa = r(30 * H);
  for (int i = 0; i < 4; ++i)
    d.SBVoiesAbs_[i] = Place(t(10 * H) + d.LAbscisse.Right() + i * (t(2 * H) + wa),
                             t(5 * V) + d.SBXY.Bottom(), wa, r(17 * V));
  d.SBModePermanent =
      Place(d.SBXY.Left, t(7 * V) + d.SBVoiesAbs_[0].Bottom(), r(102 * H), r(21 * V));
  d.SBMonocoup = Place(t(3 * H) + d.SBModePermanent.Right(), d.SBModePermanent.Top, t(65 * H),
                       d.SBModePermanent.Height);
  d.LAffichageSpectre = Place(d.SBXY.Left, t(10 * V) + d.SBXY.Bottom(),
                              c.LAffichageSpectre.width(), c.LAffichageSpectre.height());
  d.SBSpectreMonoVoieCourbe = Place(r(H) + d.LAffichageSpectre.Right(),
                                    CentreSur(d.LAffichageSpectre, r(19 * V)), r(38 * H), r(19 * V));
  d.SBSpectreMonoVoieBarres = Place(t(2 * H) + d.SBSpectreMonoVoieCourbe.Right(),
                                    d.SBSpectreMonoVoieCourbe.Top, r(38 * H), r(19 * V));
  const int J = d.SBMonocoup.Top - d.SBReglagePrecedent.Bottom() - r(3 * V);
  // Three equal buttons with four gaps fill the free height J, without exceeding nine tenths of a
  // mode button's height. With V = 1, J = 85 and mode buttons of 21, O is min(27, 18) = 18 and G
  // is (85 - 54) / 4 = 7.
  const int O = r(static_cast<double>(std::min((J - r(2 * V)) / 3, bal.Height * 9 / 10)));
  const int G = (J - 3 * O) / 4;
  const int gaucheDroite =
      r(static_cast<double>(std::max(d.SBSpectre.Right(), d.SBSpectreMonoVoieBarres.Right()))) +
      t(4 * H);
  d.SBRecherchePeriode = Place(gaucheDroite, d.SBReglagePrecedent.Bottom() + G, r(58 * H), O);
  d.SBNormeCOM = Place(gaucheDroite, d.SBRecherchePeriode.Bottom() + G, r(58 * H), O);
  d.SBEnvoiSpectreGBF = Place(gaucheDroite, d.SBNormeCOM.Bottom() + G, r(58 * H), O);
  // The rows of Bode and impedance diagram buttons, in the row of the abscissa buttons.
  const int hr = r(19 * V);
  const int topRangee = CentreSur(d.SBVoiesAbs_[0], hr);
  const int wg = r(45 * H);
  const int q = r((pm.Width - 4 * wg) / 5.0);
  d.SBBodeGain = Place(bal.Left, topRangee, wg, hr);
  d.SBBodePhase = Place(d.SBBodeGain.Right() + q, topRangee, wg, hr);
  d.SBBodeNyquist = Place(d.SBBodePhase.Right() + q, topRangee, wg, hr);
  d.SBBodeBlack = Place(d.SBBodeNyquist.Right() + q, topRangee, wg, hr);
  const int wz = r(36 * H);
  // The gap stays a double, and the last three buttons are placed from the first with a multiple
  // of it, so the rounding errors do not add up along the row.
  const double a = (pm.Width - 2 * d.SBXY.Left - 5 * wz) / 6.0;
  d.SBZReZ = Place(bal.Left, topRangee, wz, hr);
  d.SBZImZ = Place(d.SBZReZ.Right() + r(a), topRangee, wz, hr);
  d.SBZModZ = Place(d.SBZReZ.Left + r(2 * wz + 2 * a), topRangee, wz, hr);
  d.SBZPhiZ = Place(d.SBZReZ.Left + r(3 * wz + 3 * a), topRangee, wz, hr);
  d.SBZNyquist = Place(d.SBZReZ.Left + r(4 * wz + 4 * a), topRangee, wz, hr);
  return d;
}

// Lays out the Bode and impedance panels, which share the frequency part. Below it each has its
// own chain of captions and buttons, so a change in one chain does not move the other, while the
// edit heights passed in b affect both.
TDispositionBodeZ DispositionBodeZ(const TEchelles& e, const TEntreeBodeZ& b) {
  const double H = e.H, V = e.V;
  TDispositionBodeZ d;
  const int CW = b.clientLargeur;
  const int hl = b.hauteurLabel;
  // A caption without a measured size gets width 0 and the common height, so the controls chained
  // under it still have a bottom to start from.
  const auto label = [hl](int l, int tp, QSize s = QSize()) {
    return s.isEmpty() ? Place(l, tp, 0, hl) : Place(l, tp, s.width(), s.height());
  };
  // Frequency part.
  d.hauteurPartieFreq = r(135 * V);
  d.LFreqBode = Place((CW - b.LFreqBode.width()) / 2, 0, b.LFreqBode.width(), b.LFreqBode.height());
  d.LBodeEchelleFreq = Place(t(3 * H), t(4 * V) + b.LFreqBode.height(), b.LBodeEchelleFreq.width(),
                             b.LBodeEchelleFreq.height());
  const int h19 = r(19 * V), w47 = r(47 * H);
  const int topEch = d.LBodeEchelleFreq.Top - (h19 - b.LBodeEchelleFreq.height()) / 2;
  d.SBBodeEchFreqLog = Place(CW / 2 - w47 - r(3 * H), topEch, w47, h19);
  d.SBBodeEchFreqLin = Place(CW / 2 + r(3 * H), topEch, w47, h19);
  d.LBodeEtendueFreq = Place(r(3 * H), r(8 * V) + d.SBBodeEchFreqLog.Bottom(),
                             b.LBodeEtendueFreq.width(), b.LBodeEtendueFreq.height());
  d.IPosFreqBode = Place(r(5 * H), r(9 * V) + d.LBodeEtendueFreq.Bottom(), CW - r(10 * H), r(40 * V));
  // The zoom: its title level with the range's, the edit centred on it, the two buttons at the
  // range image's right edge just above and just below the edit's middle.
  const int hz = r(14 * V);
  const int gaucheZoom = d.IPosFreqBode.Right() - hz;
  // Left is provisional: the edit needs this caption's height to centre itself, and the caption
  // needs the edit's left edge, so it is set a few lines further down.
  d.LZoomFreq = Place(0, d.LBodeEtendueFreq.Top, b.LZoomFreq.width(), b.LZoomFreq.height());
  const int wz = t(25 * H), hez = b.hauteurEditZoom > 0 ? b.hauteurEditZoom : r(20 * V);
  d.EditZoomFreq = Place(gaucheZoom - wz - r(static_cast<double>(std::max(t(H), 1))),
                         CentreSur(d.LZoomFreq, hez), wz, hez);
  // The two buttons meet at the edit's middle: an edit at 60 with height 20 and buttons of 14 put
  // them at 56 and 70.
  d.SBZoomFreqBodeZPlus = Place(gaucheZoom, d.EditZoomFreq.Top + hez / 2 - hz, hz, hz);
  d.SBZoomFreqBodeZMoins = Place(gaucheZoom, d.EditZoomFreq.Top + hez / 2, hz, hz);
  d.LZoomFreq.Left = d.EditZoomFreq.Left - d.LZoomFreq.Width - t(3 * H);
  const int wf = t(57 * H), hEdit = b.hauteurEditFreq > 0 ? b.hauteurEditFreq : r(20 * V);
  d.EditBodeFreqmax = Place(d.IPosFreqBode.Right() - wf, r(5 * V) + d.IPosFreqBode.Bottom(), wf, hEdit);
  // MIN and MAX centred on the edits; the minimum's edit right of its title.
  d.Lfg1 = Place(d.LBodeEchelleFreq.Left, CentreSur(d.EditBodeFreqmax, b.Lfg1.height()),
                 b.Lfg1.width(), b.Lfg1.height());
  d.EditBodeFreqMin = Place(t(3 * H) + d.Lfg1.Right(), d.EditBodeFreqmax.Top, wf, hEdit);
  d.Lfg2 = Place(d.EditBodeFreqmax.Left - t(6 * H) - b.Lfg1.width(),
                 CentreSur(d.EditBodeFreqmax, b.Lfg2.height()), b.Lfg2.width(), b.Lfg2.height());
  // Bode panel, pairs of buttons either side of the middle.
  const auto paire = [&](TPlace& gauche, TPlace& droite, int top, int w) {
    gauche = Place(CW / 2 - w - r(3 * H), top, w, h19);
    droite = Place(CW / 2 + r(3 * H), top, w, h19);
  };
  d.LBodeDiagrammeGain = label(r(5 * H), r(15 * V) + d.EditBodeFreqMin.Bottom(), b.LBodeDiagrammeGain);
  paire(d.SBBodeGaindB, d.SBBodeGainT, r(5 * V) + d.LBodeDiagrammeGain.Bottom(), w47);
  d.LUnitePhase = label(r(5 * H), r(11 * V) + d.SBBodeGaindB.Bottom(), b.LUnitePhase);
  paire(d.SBBodePhaseRadian, d.SBBodePhaseDegre, r(5 * V) + d.LUnitePhase.Bottom(), w47);
  d.LNyquistPtCritique = label(r(5 * H), r(11 * V) + d.SBBodePhaseRadian.Bottom(), b.LNyquistPtCritique);
  paire(d.SBBodeNyquistPtCritique, d.SBBodeNyquistOrtho, r(5 * V) + d.LNyquistPtCritique.Bottom(),
        r(70 * H));
  d.LUe = label(r(5 * H), r(12 * V) + d.SBBodeNyquistPtCritique.Bottom(), b.LUe);
  const int wv = r(29 * H);
  // The four buttons are centred as one group, each taking its width plus 2 pixels.
  for (int i = 0; i < 4; ++i)
    d.SBBodeVoiesEn[i] = Place((CW - 4 * (wv + 2)) / 2 + i * (wv + 2), r(5 * V) + d.LUe.Bottom(), wv, h19);
  d.LLImitationUe = label(r(5 * H), t(10 * V) + d.SBBodeVoiesEn[0].Bottom(), b.LLImitationUe);
  d.EditLimitationUe = Place(d.LLImitationUe.Left, d.LLImitationUe.Bottom(), r(38 * H), r(20 * V));
  const int hLim = r(std::max(t(r(12 * V) * 2.2), 20));
  d.TBLimitationUe = Place(r(63 * H), CentreSur(d.EditLimitationUe, hLim), r(125 * H), hLim);
  // Without the limitation option this caption moves up under the channel buttons, so the hidden
  // row leaves no hole, and all that follows moves with it.
  d.LBodeAcqsPrecedentes = label(r(5 * H), b.optionLimitationUe
                                               ? t(10 * V) + d.TBLimitationUe.Bottom()
                                               : t(10 * V) + d.SBBodeVoiesEn[0].Bottom(),
                                 b.LBodeAcqsPrecedentes);
  const int w80 = r(80 * H);
  const int topEff = t(6 * V) + d.LBodeAcqsPrecedentes.Bottom();
  d.SBBodeEffDernAcq = Place(CW / 2 - w80 - t(4 * H), topEff, w80, h19);
  d.SBBodeEffToutesAcq = Place(CW / 2 + t(4 * H), topEff, w80, h19);
  const int w85 = r(85 * H);
  d.SBBodeBranchements = Place((CW - w85) / 2, t(12 * V) + d.SBBodeEffToutesAcq.Bottom(), w85, h19);
  // Impedance panel, under the same frequency part.
  d.LZDiagrammeZ = Place(r(5 * H), t(3 * V) + d.hauteurPartieFreq, b.LZDiagrammeZ.width(), t(15 * V));
  const int w42 = r(42 * H);
  d.SBZZLog = Place(CW / 2 - t(2 * H) - w42, t(2 * V) + d.LZDiagrammeZ.Bottom(), w42, h19);
  d.SBZZLin = Place(CW / 2 + t(2 * H), d.SBZZLog.Top, w42, h19);
  d.LZUnitePhase = label(r(5 * H), r(4 * V) + d.SBZZLin.Bottom(), b.LZUnitePhase);
  const int w45 = t(45 * H);
  d.SBZPhaseRadian = Place(r(3 * H), r(2 * V) + d.LZUnitePhase.Bottom(), w45, h19);
  d.SBZPhaseDegre = Place(r(3 * H) + w45 + r(3 * H), d.SBZPhaseRadian.Top, w45, h19);
  d.LZNyquistOrtho = label(r(120 * H), r(4 * V) + d.SBZZLin.Bottom(), b.LZNyquistOrtho);
  d.SBZNyquistOrtho = Place(d.LZNyquistOrtho.Left, d.SBZPhaseRadian.Top, t(60 * H), h19);
  // With the option on, the wiring image moves right, as the limitation controls stand along the
  // left edge.
  d.xPanelMontageZ = b.optionLimitationUe ? t(15 * H) : 0;
  d.PanelMontageZ = Place(0, t(45 * V) + d.SBZZLog.Bottom(), CW, t(180 * V));
  const int wm = t(105 * H);
  d.iMontageZ = Place(t(40 * H) + d.xPanelMontageZ, t(18 * V + 2 * V * 15), wm, wm);
  // From the image to the limitation bar, positions count from the top of PanelMontageZ;
  // LZAcqsPrecedentes returns to the outer panel's coordinates.
  d.LBranchementsZ = Place(r(5 * H) - 1, 0, b.LBranchementsZ.width(), b.LBranchementsZ.height());
  // Under the second output button (r(15V) high, t(57V + Height + 1) from the top).
  const int hSortie = r(15 * V);
  d.LLimitationUeZ = Place(t(3 * H), t(3 * V) + t(57 * V + hSortie + 1) + hSortie, b.LLimitationUeZ.width(),
                           b.LLimitationUeZ.height());
  d.EditLimitationUeZ = Place(t(3 * H), t(2 * V) + d.LLimitationUeZ.Bottom(), t(35 * H), hEdit);
  d.TBLimitationUeZ = Place(d.EditLimitationUeZ.Right(), d.LLimitationUeZ.Top, t(25 * H), t(76 * V));
  d.LZAcqsPrecedentes = label(0, t(1 * V) + d.PanelMontageZ.Bottom(), b.LZAcqsPrecedentes);
  // Centred afterwards, because only label knows which width was kept; with width 0 the caption
  // starts at the middle.
  d.LZAcqsPrecedentes.Left = (CW - d.LZAcqsPrecedentes.Width) / 2;
  d.SBZEffDernAcq = Place(CW / 2 - w80 - t(4 * H), t(3 * V) + d.LZAcqsPrecedentes.Bottom(), w80, h19);
  d.SBZEffToutesAcq = Place(CW / 2 + t(4 * H), d.SBZEffDernAcq.Top, w80, h19);
  d.SBZBranchements = Place((CW - w85) / 2, t(8 * H) + d.SBZEffDernAcq.Bottom(), w85, h19);
  return d;
}
