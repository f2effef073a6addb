/*
 * Maps frequencies to pixels on a logarithmic track, draws the chosen range there and turns mouse
 * drags into new ranges. The two drawing methods compute the scale (iibEch1), the x of both ends
 * and the press zones, and the mouse methods then read them, so a drawing must come before a press
 * or a move. MouseDown picks a state and stores anchors, MouseMove turns the pointer's x back into
 * frequencies, and MouseUpGauche ends the drag or scrolls. EtendueFreqArrondie works apart from
 * that state and brings an asked range to rounded, ordered ends.
 */
#include "scope/analysis/frequency_range_slider.h"

#include <QPoint>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "foundation/scientific_labels.h"
#include "platform/numerics.h"

namespace analyse_bodez {

namespace {

using platform::TCanvas;

// Greys with three equal channels: the outline of handles and arrows, the fill of the arrows, then
// the track.
constexpr platform::TColor kClPoignee = 0x9B9B9B;
constexpr platform::TColor kClFleche = 0x646464;
constexpr platform::TColor kClPiste = 0xDCDCDC;

// log10 of a frequency as a single, as the mapping keeps it.
float LogSimple(float f) { return static_cast<float>(std::log10(static_cast<long double>(f))); }

// An end rounded on its step of the decade (a c-th), then to two digits.
float ArrondiBorne(float f, int c, bool versLeHaut) {
  // The step is the power of ten under f divided by c. For f = 237 and c = 20 it is 100 / 20 = 5.
  // The factor 1.0001 lets 999.99, a float just short of its decade, count as 1000.
  const long double pas =
      PuissanceDix(static_cast<long double>(platform::Trunc(std::log10(1.0001L * f)))) / c;
  // Truncation takes the last whole step: 237 / 5 = 47.4 gives 47, hence 235, and the call below
  // then brings it to two digits in the direction asked.
  float v = static_cast<float>(static_cast<long double>(platform::Trunc(f / pas * 1.0001L)) * pas);
  ArrondiNChiffres(v, 2, versLeHaut);
  return v;
}

// Uses the pen as it stands, so the colour must be set before the call.
void Ligne(TCanvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

void Triangle(TCanvas& c, QPoint a, QPoint b, QPoint d) {
  const std::array<QPoint, 3> p{a, b, d};
  c.Polygon(p);
}

// Sets pen and brush together. Later code often changes only Pen.Color and relies on the solid
// style and the width of 1 left here.
void Couleurs(TCanvas& c, platform::TColor stylo, platform::TColor fond) {
  c.Pen.Color = stylo;
  c.Pen.Style = platform::psSolid;
  c.Pen.Width = 1;
  c.Brush.SetColor(fond);
}

}  // namespace

// Works in a fixed order: limit both ends, round them, limit them again, then separate ends that
// meet or cross.
TEtendueFreq EtendueFreqArrondie(float fmin1, float fmax1, float fbMinAbs) {
  TEtendueFreq e;
  e.fMin = static_cast<float>(ArrondiMax(fmin1, fbMinAbs));
  e.fMax = static_cast<float>(ArrondiMin(fmax1, kFreqMaxBodeZ));
  // Ends asked outside the track are brought onto it before they are rounded.
  e.fMin = std::min(e.fMin, kFreqMaxBodeZ);
  e.fMax = std::max(e.fMax, std::ceil(fbMinAbs));
  // The ratio is taken from the asked ends, not the limited ones. 100 to 900 gives 9 and the finer
  // twentieths, 100 to 1000 gives 10 and tenths. The bound of 9.9999 keeps a full decade with a
  // small float error on the coarse side.
  const int c = fmax1 / fmin1 <= 9.9999f ? 20 : 10;
  e.fMax = ArrondiBorne(e.fMax, c, true);
  e.fMin = ArrondiBorne(e.fMin, c, false);
  // Rounding can carry an end past its limit, the lower one downwards for instance, so both limits
  // are applied once more.
  e.fMax = std::min(e.fMax, kFreqMaxBodeZ);
  e.fMin = std::max(e.fMin, fbMinAbs);
  // Crossed or equal ends: the upper end goes to the next two-digit value above the lower one
  // (the lower end comes down one such step at the top of the track).
  if (!(e.fMin < e.fMax)) {
    // One unit of the second significant digit: 230 gives 10, 500000 gives 10000.
    const auto pas = [](float f) {
      return static_cast<float>(PuissanceDix(std::floor(std::log10(static_cast<long double>(f))) - 1));
    };
    if (e.fMin + pas(e.fMin) <= kFreqMaxBodeZ) {
      e.fMax = e.fMin + pas(e.fMin);
    } else {
      e.fMax = kFreqMaxBodeZ;
      // With the track's top at 500000 the lower end becomes 490000.
      e.fMin = kFreqMaxBodeZ - pas(kFreqMaxBodeZ);
    }
  }
  return e;
}

// Reads fMinAIBZ and iibEch1 as the last drawing left them. With a start of 10 Hz, 100 pixels per
// decade, the track at x = 20 and no scroll, 1000 Hz lies at 2 * 100 + 20 = 220.
int TCurseurFreqBodeZ::xeFrIBZ(float fr) const {
  const long double d = static_cast<long double>(LogSimple(fr)) - std::log10(static_cast<long double>(fMinAIBZ));
  // A frequency with no place on the scale (none set yet: 0 Hz, whose logarithm is -inf) lies
  // far off the track, but within a range where the zones around it are worked out in integers.
  constexpr long double kHorsPiste = 1e6L;
  // The clamp must come before the rounding, since an infinite value has no integer form. A
  // negative frequency gives NaN, which is placed at the start of the scale.
  const long double x = d * iibEch1;
  const long double borne = std::isnan(x) ? 0.0L : std::clamp(x, -kHorsPiste, kHorsPiste);
  return platform::Round32(borne) + m.iiBZx01 - posFIBZ;
}

// Inverse of xeFrIBZ, up to the rounding to whole pixels. The result is not limited to the track,
// so MouseMove applies the limits itself.
float TCurseurFreqBodeZ::frXeIBZ(int xe1) const {
  const long double e = std::log10(static_cast<long double>(fMinAIBZ)) +
                        static_cast<long double>(xe1 - m.iiBZx01 + posFIBZ) / iibEch1;
  return static_cast<float>(PuissanceDix(e));
}

// Expects iibxfbMin and iibxfbMax to be up to date. The parameter a is the half-width of the area
// around a handle; bounds are included, hence the offsets of 1 between neighbours.
void TCurseurFreqBodeZ::zones(int a, bool balayage) {
  const int haut = 2, bas = m.iiBZHau - 2;
  if (balayage) {
    rectPosF = {iibxfbMin + a + 1, haut, iibxfbMax - a - 1, bas};
    rectfMin = {iibxfbMin - a, haut, iibxfbMin + a, bas};
    rectfMax = {iibxfbMax - a, haut, iibxfbMax + a, bas};
    return;
  }
  // A narrow range keeps its inside for moving the whole, and the end zones give way. With a = 6
  // and ends at 100 and 108 the middle covers 101 to 107, the lower zone 94 to 100 and the upper
  // one 108 to 114. With ends at 100 and 200 the middle covers 107 to 195.
  const int milieu = (iibxfbMin + iibxfbMax) / 2;
  rectPosF.Left = std::max(std::min(milieu - a, iibxfbMin + a) + 1, iibxfbMin + 1);
  rectPosF.Right = std::min(std::max(milieu + a, iibxfbMax - a) + 1, iibxfbMax - 1);
  rectPosF.Top = haut;
  rectPosF.Bottom = bas;
  // Cut against rectPosF, which must therefore be computed first. When both ends share one x the
  // middle is empty and the two end zones share that pixel.
  rectfMin = {iibxfbMin - a, haut, std::min(iibxfbMin + a, rectPosF.Left - 1), bas};
  rectfMax = {std::max(rectPosF.Right + 1, iibxfbMax - a), haut, iibxfbMax + a, bas};
}

// Leaves the outermost pixels for the frame, which the two drawing methods add afterwards.
void TCurseurFreqBodeZ::fondEtRelief(TCanvas& c, const TCouleursIBZ& cl) const {
  const int W = Width, H = m.iiBZHau;
  const platform::TColor fond = AssombritCouleur(cl.JCLFd2, 10);
  Couleurs(c, fond, fond);
  c.Rectangle(1, 1, W - 1, H - 1);
  // The threshold just above 1 keeps a zoom that differs from 1 only by a rounding error from
  // showing arrows.
  if (zoomEchFIBZ > 1.002f) {
    // The track goes on beyond both ends.
    const int t = platform::Trunc32(3.0L * coDimH);
    Couleurs(c, kClPoignee, kClFleche);
    Triangle(c, {m.iiBZx01 - t, t}, {2, H / 2}, {m.iiBZx01 - t, H - t});
    Triangle(c, {m.iiBZx02 + t, t}, {W - t, H / 2}, {m.iiBZx02 + t, H - t});
  }
}

void TCurseurFreqBodeZ::graduationDecade(TCanvas& c, int x, int n, bool borne, int& finEtiquette) const {
  c.Pen.Color = platform::clBlack;
  Ligne(c, x, m.iiBZy02 + m.iiBZhDiv, x, m.iiBZy02);
  // The width of "100" stands for the width of the label, and is used both to centre it and to
  // find its right end.
  const int w = c.TextWidth(QStringLiteral("100"));
  int xl = x;
  // Shifts a label inwards so that it stays over the track. The inner max keeps the upper bound
  // from falling below the lower one on a track narrower than a label, which std::clamp does not
  // allow.
  if (borne) xl = std::clamp(x, m.iiBZx01 + w / 2, std::max(m.iiBZx01 + w / 2, m.iiBZx02 - w / 2));
  // On a narrow slider the labels would run together ("10¹10²"): one that would come within a
  // digit's width of the previous one is left out, its tick kept.
  if (xl - w / 2 < finEtiquette + c.TextWidth(QStringLiteral("0"))) return;
  EcritEtiquette(c, xl - w / 2, m.iiBZy03, 0, 0, 0, 0, platform::clBlack, kSansCouleur - 2,
                 kSansCouleur - 2, QStringLiteral("10(%1)").arg(n));
  // Reached only when a label was written, so one left out does not hold back the next.
  finEtiquette = xl - w / 2 + w;
}

// Stores the range and the scale first, because xeFrIBZ needs the scale and zones needs the x
// values it returns.
void TCurseurFreqBodeZ::dessine(TCanvas& c, float fMin1, float fMax1, const TCouleursIBZ& cl) {
  const int W = Width, H = m.iiBZHau, A = m.iiBZA;
  fMin1IBZ = fMin1;
  fMax1IBZ = fMax1;
  fMinAIBZ = fbMinAbs;
  fMaxAIBZ = kFreqMaxBodeZ;
  // Pixels per decade: a track from 20 to 490 at zoom 1, from 10 Hz to 500 kHz, gives 469 / 4.699,
  // about 99.8.
  iibEch1 = static_cast<float>(static_cast<long double>(m.iiBZx02 - m.iiBZx01 - 1) * zoomEchFIBZ /
                               (static_cast<long double>(LogSimple(fMaxAIBZ)) -
                                std::log10(static_cast<long double>(fMinAIBZ))));
  iibxfbMin = xeFrIBZ(fMin1IBZ);
  iibxfbMax = xeFrIBZ(fMax1IBZ);
  zones(3 * A, false);

  fondEtRelief(c, cl);
  // Relief: a white frame, a dark line inside along the top and the left.
  c.Pen.Color = platform::clWhite;
  c.MoveTo(0, H - 1);
  c.LineTo(0, 0);
  c.LineTo(W - 1, 0);
  c.LineTo(W - 1, H - 1);
  c.LineTo(0, H - 1);
  c.Pen.Color = AssombritCouleur(cl.JCLFd2, 60);
  c.MoveTo(1, H - 2);
  c.LineTo(1, 1);
  c.LineTo(W - 1, 1);
  // Track and range.
  Couleurs(c, kClPiste, kClPiste);
  c.Rectangle(m.iiBZx01, 3, m.iiBZx02, H - 2);
  // Only the part of the range that the scrolled track shows is painted; nothing is painted when
  // it lies wholly outside.
  const int g = std::max(iibxfbMin, m.iiBZx01), d = std::min(iibxfbMax, m.iiBZx02);
  if (g < d) {
    Couleurs(c, platform::clWhite, platform::clWhite);
    c.Rectangle(g, 3, d, H - 2);
  }
  // Handles, with their arrows where there is room.
  Couleurs(c, kClPoignee, kClFleche);
  const int y1 = m.iiBZy01;
  // A handle scrolled off the track is not drawn. Its outward arrow needs 3 * A pixels of track
  // beside it, and the inward arrows appear only when the ends are more than 6 * A apart, so that
  // the two do not overlap.
  if (m.iiBZx01 <= iibxfbMin && iibxfbMin < m.iiBZx02 - 1) {
    const int x = iibxfbMin;
    Ligne(c, x, 3, x, H - 2);
    if (m.iiBZx01 + 3 * A < x) Triangle(c, {x - A, y1 - 2 * A}, {x - 3 * A, y1}, {x - A, y1 + 2 * A});
    if (iibxfbMax - iibxfbMin > 6 * A) Triangle(c, {x + A, y1 - 2 * A}, {x + 3 * A, y1}, {x + A, y1 + 2 * A});
  }
  if (m.iiBZx01 < iibxfbMax && iibxfbMax <= m.iiBZx02) {
    const int x = iibxfbMax;
    Ligne(c, x, 3, x, H - 2);
    if (x < m.iiBZx02 - 1 - 3 * A) Triangle(c, {x + A, y1 - 2 * A}, {x + 3 * A, y1}, {x + A, y1 + 2 * A});
    if (iibxfbMax - iibxfbMin > 6 * A) Triangle(c, {x - A, y1 - 2 * A}, {x - 3 * A, y1}, {x - A, y1 + 2 * A});
  }
  c.Pen.Color = platform::clBlack;
  Ligne(c, m.iiBZx01, m.iiBZy02, m.iiBZx02, m.iiBZy02);
  // From a zoom of about 2 on, shorter ticks mark 2, 4, 6 and 8 times each decade, such as 20, 40,
  // 60 and 80.
  if (zoomEchFIBZ > 1.999f) {
    const int haut = m.iiBZy02 + m.iiBZhDiv - platform::Trunc32(2.0L * coDimV);
    for (float dec : {10.0f, 100.0f, 1000.0f, 1e4f, 1e5f})
      for (int k = 1; k <= 4; ++k) {
        const int x = xeFrIBZ(2.0f * static_cast<float>(k) * dec);
        if (x >= m.iiBZx01 && x <= m.iiBZx02) Ligne(c, x, haut, x, m.iiBZy02);
      }
  }
  // Starts far to the left so that the first label is never held back.
  int finEtiquette = std::numeric_limits<int>::min() / 2;
  for (int n = 1; n <= 5; ++n) {
    const int x = xeFrIBZ(static_cast<float>(PuissanceDix(n)));
    if (x >= m.iiBZx01 && x <= m.iiBZx02) graduationDecade(c, x, n, true, finEtiquette);
  }
}

// Uses its own mapping, without zoom or scroll, and overwrites iibEch1, both end positions and the
// zones. The idle slider must be drawn again before xeFrIBZ or frXeIBZ are used with a zoomed
// track.
void TCurseurFreqBodeZ::dessineBalayage(TCanvas& c, float fBMin, float fBMax,
                                        std::optional<float> freq, const TCouleursIBZ& cl) {
  const int W = Width, H = m.iiBZHau;
  const long double logMin = std::log10(static_cast<long double>(fbMinAbs));
  iibEch1 = static_cast<float>(static_cast<long double>(m.iiBZx02 - m.iiBZx01 - 1) /
                               (std::log10(static_cast<long double>(kFreqMaxBodeZ)) - logMin));
  const auto x = [&](float f) {
    return platform::Round32((static_cast<long double>(LogSimple(f)) - logMin) * iibEch1) + m.iiBZx01;
  };
  iibxfbMin = x(fBMin);
  iibxfbMax = x(fBMax);
  zones(3 * m.iiBZA, true);

  const float zoom = zoomEchFIBZ;
  // fondEtRelief reads the zoom from the member, so it is set to 1 for that call and put back
  // right after.
  zoomEchFIBZ = 1;  // no arrows in this form
  fondEtRelief(c, cl);
  zoomEchFIBZ = zoom;
  c.Pen.Color = platform::clWhite;
  c.MoveTo(0, H - 1);
  c.LineTo(0, 0);
  c.LineTo(W - 1, 0);
  c.LineTo(W - 1, H - 1);
  c.LineTo(0, H - 1);
  c.Pen.Color = AssombritCouleur(cl.JCLFd2, 60);
  c.MoveTo(1, H - 2);
  c.LineTo(1, 1);
  c.LineTo(W - 1, 1);
  Couleurs(c, kClPiste, kClPiste);
  c.Rectangle(m.iiBZx01, 3, m.iiBZx02, H - 2);
  // Progress up to the current point, then the rest of the range.
  const int u = freq.has_value() ? x(*freq) : x(fBMin);
  Couleurs(c, cl.JCLBoutonDown, cl.JCLBoutonDown);
  c.Rectangle(iibxfbMin, 3, u, H - 2);
  Couleurs(c, platform::clWhite, platform::clWhite);
  c.Rectangle(u + 1, 3, iibxfbMax, H - 2);
  c.Pen.Color = kClPoignee;
  Ligne(c, iibxfbMin, 3, iibxfbMin, H - 2);
  Ligne(c, iibxfbMax, 3, iibxfbMax, H - 2);
  c.Pen.Color = platform::clBlack;
  Ligne(c, m.iiBZx01, m.iiBZy02, m.iiBZx02, m.iiBZy02);
  int finEtiquette = std::numeric_limits<int>::min() / 2;
  // The logarithm of 10^n is n itself, so no power is computed here. Labels stay centred on their
  // ticks.
  for (int n = 1; n <= 5; ++n)
    graduationDecade(c, platform::Round32((n - logMin) * iibEch1) + m.iiBZx01, n, false, finEtiquette);
}

void TCurseurFreqBodeZ::MouseDown(int X, int Y, bool runEnCours, float fBMin, float fBMax,
                                  int& modeSouris) {
  if (runEnCours) return;
  // Presses beside the track only set a state; the scroll itself happens in MouseUpGauche.
  if (X < m.iiBZx01) {
    modeSouris = kSourisIBZAGauche;
    return;
  }
  if (X > m.iiBZx02) {
    modeSouris = kSourisIBZADroite;
    return;
  }
  // Keeps the ends and the pointer's x at the press, so that a move shifts an end by the pointer's
  // travel instead of jumping it to the pointer.
  const auto debut = [&](int mode) {
    modeSouris = mode;
    iibxfbMinAnc = iibxfbMin;
    iibxfbMaxAnc = iibxfbMax;
    x0Souris = X;
  };
  // The middle is tested first, then the upper end, so the upper end wins a pixel shared by both
  // handles.
  if (rectPosF.Contient(X, Y)) {
    debut(kSourisIBZEtendue);
    // A fixed ratio is a fixed width on a logarithmic track, so the range keeps its length in
    // pixels while it moves.
    iibxdfi = fBMax / fBMin;
  } else if (rectfMax.Contient(X, Y)) {
    debut(kSourisIBZHaute);
  } else if (rectfMin.Contient(X, Y)) {
    debut(kSourisIBZBasse);
  }
}

std::optional<TEtendueFreq> TCurseurFreqBodeZ::MouseMove(int X, int modeSouris, float fBMin,
                                                         float fBMax, int optionDecades) {
  TEtendueFreq e{fBMin, fBMax};
  switch (modeSouris) {
    case kSourisIBZBasse:
      // An end at 100 pressed at x = 103 and moved to 120 goes to 117.
      iibxfbMin = X - x0Souris + iibxfbMinAnc;
      e.fMin = std::max(frXeIBZ(iibxfbMin), fbMinAbs);
      // Option 0 keeps at least a decade between the ends. Option 1 keeps the smaller of 10 % and
      // 100 Hz: an upper end of 500 allows 450, one of 5000 allows 4900.
      if (optionDecades == 0) e.fMin = std::min(e.fMin, fBMax / 10);
      else if (optionDecades == 1) e.fMin = std::min(e.fMin, std::max(0.9f * fBMax, fBMax - 100));
      break;
    case kSourisIBZHaute:
      iibxfbMax = X - x0Souris + iibxfbMaxAnc;
      e.fMax = std::min(frXeIBZ(iibxfbMax), kFreqMaxBodeZ);
      if (optionDecades == 0) e.fMax = std::max(e.fMax, 10 * fBMin);
      else if (optionDecades == 1) e.fMax = std::max(e.fMax, std::min(1.1f * fBMin, fBMin + 100));
      break;
    case kSourisIBZEtendue:
      iibxfbMin = X - x0Souris + iibxfbMinAnc;
      // The upper limit is divided by the ratio so that fMax stays on the track: with a ratio of
      // 10, fMin stops at 50000.
      e.fMin = std::min(std::max(frXeIBZ(iibxfbMin), fbMinAbs), kFreqMaxBodeZ / iibxdfi);
      e.fMax = e.fMin * iibxdfi;
      if (optionDecades == 0) {
        ArrondiUnChiffre(e.fMin, false);
        ArrondiUnChiffre(e.fMax, false);
      } else if (optionDecades == 1) {
        ArrondiDeuxChiffres(e.fMin, false);
        ArrondiDeuxChiffres(e.fMax, false);
      }
      break;
    default:
      return std::nullopt;
  }
  return e;
}

bool TCurseurFreqBodeZ::MouseUpGauche(int& modeSouris) {
  // A scroll moves by a tenth of the margin, but at most half the track: a margin of 1000 on a
  // track of 471 pixels gives 100.
  const int s = std::min(margeIBZ / 10, (m.iiBZx02 - m.iiBZx01 + 1) / 2);
  switch (modeSouris) {
    case kSourisIBZBasse:
    case kSourisIBZHaute:
    case kSourisIBZEtendue:
      modeSouris = 0;
      return true;
    case kSourisIBZAGauche:
      posFIBZ = std::max(0, posFIBZ - s);
      return true;
    case kSourisIBZADroite:
      // Never below 0: at zoom 1 the margin is 0 and there is nothing to scroll.
      posFIBZ = std::max(0, std::min(posFIBZ + s, margeIBZ - 1));
      return true;
    default:
      return false;
  }
}

}  // namespace analyse_bodez
