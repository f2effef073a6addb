/*
 * Computes where the spectrum panel's controls and the sampling fields go, from scale factors,
 * label sizes and a few state values. It touches no widget: both functions fill a structure and
 * return it. In each, the places form a chain, most controls being set from the Right() or
 * Bottom() of one placed before, so the order of the statements matters and moving one control
 * shifts those after it.
 */
#include "scope/display/spectrum_panel_layout.h"

#include <algorithm>

#include "scope/display/layout_formulas.h"

using disposition::r;
using disposition::t;

namespace {

// A label of size s at (l, tp).
TPlace LabelEn(int l, int tp, QSize s) { return TPlace{l, tp, s.width(), s.height()}; }

// Top of a control of height h centred on a label.
int CentreSurLabel(const TPlace& label, int h) { return label.Top + (label.Height - h) / 2; }

}  // namespace

TDispositionSpectre DispositionSpectre(const TEchelles& e, const TEntreeSpectre& s) {
  const double H = e.H, V = e.V;
  TDispositionSpectre d;
  const int CW = s.clientLargeur;
  const int hb = r(19 * V), wb = r(35 * H);
  d.LTitreSpectre = LabelEn((CW - s.LTitreSpectre.width()) / 2, 1, s.LTitreSpectre);
  // The position bars.
  d.thumbPos = r(10 * V);
  const int hPos = r(std::max(r(12 * H), 12));
  const int wPos = r(116 * H);
  // Signal time scales in two rows under their title (placed only with the signals shown).
  d.LSpectreEchelleTemps = LabelEn(3, s.LTitreSpectre.height(), s.LSpectreEchelleTemps);
  // Clamped because m also indexes SBEchtSpec below.
  const int m = std::clamp(s.idxMin, 0, 15);
  for (int k = 0; k < 16; ++k) {
    // Scales below m collapse onto the first cell. The others fill columns of two: with m = 3, k =
    // 6 gives L = 3, hence second column, lower row.
    const int L = std::max(k - m, 0);
    d.SBEchtSpec[static_cast<std::size_t>(k)] =
        TPlace{(L / 2) * (wb + 1) + 3, (L % 2) * (hb + 1) + d.LSpectreEchelleTemps.Bottom() + 2, wb, hb};
  }
  // Scale m has L = 0, so it is in the upper row and both rows can be measured from it.
  const TPlace& premier = d.SBEchtSpec[static_cast<std::size_t>(m)];
  // The half difference cancels the one in CentreSurLabel, so the bar's top lands exactly 5 pixels
  // below the two button heights, whatever the label's height.
  d.LPositiontSpecX = LabelEn(3, premier.Top + 2 * premier.Height +
                                     (hPos - s.LPositiontSpecX.height()) / 2 + 5,
                              s.LPositiontSpecX);
  d.TBPosTSpec = TPlace{r(5 * H) + d.LPositiontSpecX.Right(), CentreSurLabel(d.LPositiontSpecX, hPos),
                        wPos, hPos};
  // Frequency scales.
  d.LEchelleFrequenceSpectre =
      LabelEn(3, s.ModeSpectre == 1 ? r(90 * V) : r(27 * V), s.LEchelleFrequenceSpectre);
  const int ws = r(33 * H), hs = r(17 * V);
  d.SBSpecEchFreqLin = TPlace{r(3 * H) + d.LEchelleFrequenceSpectre.Right(),
                              d.LEchelleFrequenceSpectre.Top - r(2 * H), ws, hs};
  d.SBSpecEchFreqLog = TPlace{r(2 * H) + d.SBSpecEchFreqLin.Right(), d.SBSpecEchFreqLin.Top, ws, hs};
  for (int i = 0; i < 10; ++i)
    d.SBEchFreqSpecLin[static_cast<std::size_t>(i)] =
        TPlace{(i / 2) * (wb + 1) + 3,
               r(3 * V) + d.LEchelleFrequenceSpectre.Bottom() + (i % 2) * (hb + 1), wb, hb};
  // Button 1 is in the lower row, so its bottom clears both rows.
  d.LPositionFrequence = LabelEn(3, r(3 * V) + d.SBEchFreqSpecLin[1].Bottom(), s.LPositionFrequence);
  d.TBPosFreqSPEC = TPlace{r(5 * H) + d.LPositionFrequence.Right(),
                           CentreSurLabel(d.LPositionFrequence, hPos), wPos, hPos};
  // Resolution: under the position bar with the signals shown, else a third of the way down
  // the room left for it.
  const int topRes = s.ModeSpectre != 0
                         ? r(2 * V) + d.TBPosFreqSPEC.Bottom()
                         : d.LPositionFrequence.Bottom() +
                               (s.hauteurPanneau - d.LPositionFrequence.Bottom() - 2 * hb) / 3;
  d.LResolutionSpectreX = LabelEn(3, topRes, s.LResolutionSpectreX);
  // At least one pixel, even when the label's size is empty.
  const int hPB = std::max(d.LResolutionSpectreX.Height, 1);
  d.PBAcqSpectre = TPlace{r(5 * H) + d.LResolutionSpectreX.Right(),
                          CentreSurLabel(d.LResolutionSpectreX, hPB), r(83 * H), hPB};
  // Four columns share the width: CW = 206 gives wr = 47, with columns at 6, 54, 102 and 150.
  const int wr = (CW - 6) / 4 - 3;
  const int nbRes = std::clamp(s.nbResSpec, 0, 16);
  // At least three places are made, since SBResSpec[2] is read just below; the vector can
  // therefore be longer than nbResSpec.
  for (int j = 0; j < std::max(nbRes, 3); ++j)
    d.SBResSpec.push_back(
        TPlace{(j / 3) * (wr + 1) + 6, (j % 3) * (hb + 1) + d.LResolutionSpectreX.Bottom(), wr, hb});
  // The vertical scale (kept hidden), under the third row of resolutions.
  d.LEchelleVerticaleSpec =
      LabelEn(d.LResolutionSpectreX.Left, r(3 * V) + d.SBResSpec[2].Bottom(), s.LEchelleVerticaleSpec);
  const int wv = r(35 * H), hv = r(17 * V);
  d.SBSensSpecEchdB = TPlace{CW / 2 - wv - t(3 * H), d.LEchelleVerticaleSpec.Bottom() + 1, wv, hv};
  d.SBSensSpecEchVolt = TPlace{CW / 2 + t(3 * H), d.SBSensSpecEchdB.Top, wv, hv};
  return d;
}

TDispositionEchantillonnage DispositionEchantillonnage(const TEchelles& e,
                                                        const TEntreeEchantillonnage& s) {
  const double H = e.H, V = e.V;
  TDispositionEchantillonnage d;
  // Tested before the mode, so hiding the fields yields a height in every mode.
  if (!s.optionAffichageTeFe) {
    d.change = true;
    d.visibles = false;
    d.hauteurPanneaux = r(std::max(275 * V, static_cast<double>(t(6 * V) + s.basDecalBal + 1)));
    return d;
  }
  // Here visibles is false too, but only by default: read change first.
  if (s.modeGeneral != 0 && s.modeGeneral != 1 && s.modeGeneral != 2) return d;  // unchanged
  const bool spectre = s.modeGeneral == 2;
  d.change = true;
  d.visibles = true;
  d.LFe = LabelEn(t(2 * H), t(6 * V) + (spectre ? s.basResSpec2 : s.basDecalBal), s.LFe);
  const int hEdit = r(20 * V);
  d.EditFe = TPlace{t(2 * H) + d.LFe.Right(), d.LFe.Top + (d.LFe.Height - hEdit) / 2,
                    spectre ? r(50 * H) : r(44 * H), hEdit};
  d.LTe = LabelEn((spectre ? r(2 * H) : r(4 * H)) + d.EditFe.Right(), d.LFe.Top, s.LTe);
  d.EditTe = TPlace{t(2 * H) + d.LTe.Right(), d.EditFe.Top, spectre ? r(40 * H) : r(34 * H), hEdit};
  // The panel keeps a minimum of 275 * V and grows only when the fields reach lower.
  d.hauteurPanneaux = r(std::max(275 * V, static_cast<double>(t(3 * V) + d.EditTe.Bottom() + 1)));
  return d;
}
