// GDI drawing of the spectrum base: background, grid of the spectrum area (linear or
// logarithmic frequency axis) with its labels, and the grid of the curves strip above it.
#include <cmath>

#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/screen/drawing_helpers.h"
#include "scope/screen/scope_screen.h"

using ecran_detail::ExposantDecade;
using ecran_detail::kGraduationsMax;
using ecran_detail::Ligne;
using ecran_detail::TexteDecade;
using platform::Round32;
using platform::TCanvas;
using platform::Trunc32;

// Draws one pass of the logarithmic grid: with bandes false the one-pixel shadow of each line,
// with bandes true the full-width lines and then the labels. dessineBaseSpecX calls it twice,
// shadows first, so that the lines end up on top. It sets its own pen colour, which the caller has
// to replace afterwards, but no clip region.
void TEcranOscillo::grilleLogSpectre(TCanvas& canvas1, int y1, int y2, bool bandes,
                                     const TParamDessinOsc& pdessin) {
  const double f1 = fg1SPECLog, f2 = fg2SPECLog;
  if (!(std::isfinite(f1) && std::isfinite(f2) && f1 > 0 && f2 > f1)) return;
  const int c = std::max(ArrondiMax(pdessin.epQuad * zoomO, 1), 1);
  // A line of c pixels runs over the offsets -(c - d) to d - 1, which makes c of them: c = 3 gives
  // d = 2 and offsets -1, 0, 1; c = 4 gives d = 3 and offsets -1 to 2. Offset d is the first pixel
  // beyond the line, where its shadow goes.
  const int d = c / 2 + 1;
  const int R8 = Round32(0.08L * ppdOv * zoomO);
  const int yA = y2 + R8;
  const int yB = std::min(y1, y2 - R8);
  auto x = [&](double f) {
    // f1 falls on xOriSpecSpecLOG and each factor of ten adds zoomO * echSPECFreqLog pixels; posXO
    // is left out, so callers add it before drawing.
    return xOriSpecSpecLOG + Round32(std::log10(f / f1) * zoomO * echSPECFreqLog);
  };
  auto principale = [&](double f) {
    const int xf = posXO + x(f);
    if (!bandes) {
      Ligne(canvas1, xf + d, posYO + yA, xf + d, posYO + yB);
      return;
    }
    for (int i = -(c - d); i <= d - 1; ++i) Ligne(canvas1, xf + i, posYO + yA, xf + i, posYO + yB);
  };
  auto sousTick = [&](double f) {
    const int xf = posXO + x(f);
    if (!bandes) {
      Ligne(canvas1, xf + d, posYO + y2 - R8, xf + d, posYO + y2 + R8 + 1);
      return;
    }
    for (int i = -(c - d); i <= d - 1; ++i)
      Ligne(canvas1, xf + i, posYO + y2 - R8, xf + i, posYO + y2 + R8 + 1);
  };
  canvas1.Pen.Width = 1;
  canvas1.Pen.Style = platform::psSolid;
  canvas1.Pen.Color = pdessin.couleur(bandes ? kClDBQuad : kClDBOmbre);

  const int nGrad = std::clamp(nbGradParDecadeSPEC, 0, 9);
  const int nDec = std::clamp(nbDecadesEntSPEC, 0, 30);
  const double D0 = f1DecEntSPEC / 10.0;
  principale(f1);
  // D0 is the step of the partial decade before f1DecEntSPEC. With f1 = 20 and f1DecEntSPEC = 100,
  // D0 is 10 and l0 is 2, so the lines start at 20. The factor 1.00001 keeps a quotient that comes
  // out just under 2 from being cut to 1; a D0 of zero or less skips the loop.
  const int l0 = D0 > 0 ? Trunc32(f1 / D0 * 1.00001) : nGrad + 1;
  for (int l = l0; l <= nGrad; ++l) {
    // l0 can lie below the start: f1 = 25 gives l0 = 2, so 20, 22 and 24 are refused and 26 is the
    // first tick. The 0.9999 still lets a graduation equal to f1 through.
    if (l * D0 > 0.9999 * f1) principale(l * D0);
    for (int q = 1; q <= 4; ++q)
      if ((l + 0.2 * q) * D0 > 0.9999 * f1) sousTick((l + 0.2 * q) * D0);
  }
  double D = f1DecEntSPEC;
  for (int n = 0; n < nDec; ++n, D *= 10)
    for (int j = 1; j <= nGrad; ++j) {
      principale(j * D);
      for (int q = 1; q <= 4; ++q) sousTick((j + 0.2 * q) * D);
    }
  const double N = f1DecEntSPEC * std::pow(10.0, nDec);
  // N starts the last, partial decade. With f2 = 20000 and N = 10000 the quotient is 1 and compte
  // 2, for lines at 10000 and 20000; f2 = 25000 also gives 2. When f2 is below N the count is 1,
  // and the test on 1.0001 * f2 refuses that line.
  const int compte = N > 0 ? std::min(Trunc32((f2 - N) / N * 1.00001) + 1, 10) : 0;
  for (int i = 1; i <= compte; ++i) {
    if (i * N < 1.0001 * f2) principale(i * N);
    for (int q = 1; q <= 4; ++q)
      if ((i + 0.2 * q) * N < 1.0001 * f2) sousTick((i + 0.2 * q) * N);
  }
  principale(f2);
  if (!bandes) return;

  // Labels.
  canvas1.Brush.SetStyle(platform::bsClear);
  canvas1.Font.Color = pdessin.couleur(kClDBTexte);
  canvas1.Font.Style = platform::TFontStyles{};
  canvas1.Font.Height =
      Round32(static_cast<long double>(hauGO) * zoomO * codivE * 0.25L / std::max(nbDivVO, 1));
  const int xMin = posXO + xOriSpecSpecLOG;
  auto ecrit = [&](const QString& s, int centre) {
    const int w = canvas1.TextWidth(s);
    // A label centred on the axis start would stick out to the left, so its left edge is held at
    // xMin.
    canvas1.TextOut(std::max(posXO + centre - w / 2, xMin), posYO + yA, s);
  };
  int e = ExposantDecade(f1DecEntSPEC / 10.0);
  double P = -100;
  bool referenceVue = false;
  // First partial decade, from the top down.
  if (l0 < nGrad && D0 > 0) {
    P = x(f1DecEntSPEC);
    for (int j = nGrad; j >= l0; --j) {
      if (!(j * D0 > 0.9999 * f1)) continue;
      const QString s = TexteDecade(j, e);
      const int xf = x(j * D0);
      // Going down from the first whole decade, a label is written only with 1.1 widths free to
      // the graduation above. P moves even when a label is left out, so the gap is measured
      // between neighbouring graduations, not between written labels.
      if (xf < P - 1.1 * canvas1.TextWidth(s)) ecrit(s, xf);
      P = xf;
      referenceVue = true;
    }
  }
  // Whole decades.
  D = f1DecEntSPEC;
  for (int n = 0; n < nDec; ++n, D *= 10) {
    ++e;
    double Pd = -100;
    for (int j = 1; j <= nGrad; ++j) {
      const QString s = TexteDecade(j, e);
      const int xf = x(j * D);
      ecrit(s, xf);
      P = xf;
      referenceVue = true;
      // The label just written decides whether the next is tried: it must stand at least 1.7
      // widths from the previous one, otherwise the decade's labels end here. With nGrad = 9 the
      // last possible figure is 8.
      if (!(j + 1 < nGrad && xf >= Pd + 1.7 * canvas1.TextWidth(s))) break;
      Pd = xf;
    }
  }
  if (!referenceVue) P = -100;
  // End of the axis.
  ++e;
  auto xlim = [&](int w) {
    return fzmbX(static_cast<float>(x2eO_SpecSpec - mDroSpecSpecLOG / 8)) - w / 2;
  };
  // A range that ends on a whole decade has no partial decade to label: with f2 = N, a single
  // power of ten is placed at the end, if it clears the last label at P by 1.6 widths.
  if (N >= f2) {
    const QString s = TexteDecade(1, e);
    const int w = canvas1.TextWidth(s);
    const int centre = std::min(x(f2), xlim(w));
    if (centre > P + 1.6 * w) ecrit(s, centre);
  } else {
    double Pf = -100;
    for (int j = 1; j <= compte - 1; ++j) {
      const QString s = TexteDecade(j, e);
      const int w = canvas1.TextWidth(s);
      const int centre = std::min(x(j * N), xlim(w));
      if (!(centre > Pf + 1.7 * w)) break;
      ecrit(s, centre);
      Pf = centre;
    }
    const QString s = TexteDecade(compte, e);
    const int w = canvas1.TextWidth(s);
    const int centre = std::min(x(compte * N), xlim(w));
    if (centre > Pf + 1.6 * w) ecrit(s, centre);
  }
}

void TEcranOscillo::etiquettesLinSpectre(TCanvas& canvas1, const TParamDessinOsc& pdessin) {
  canvas1.Brush.SetStyle(platform::bsClear);
  canvas1.Font.Name = QStringLiteral("arial");
  canvas1.Font.Height = Round32(static_cast<long double>(zoomO) * 0.7L * mInfSpecC);
  canvas1.Font.Color = pdessin.couleur(kClDBTexte);
  canvas1.Font.Style = platform::TFontStyles{};
  const int n = std::max(nbDivSpec_h, 1);
  // Labels go on every division below 9 divisions, on every second one from 9 to 19 and on every
  // fifth from 20.
  const int p = n >= 20 ? 5 : (n < 9 ? 1 : 2);
  const float df = (fg2SPECLin - fg1SPECLin) / n;
  const float S = p * df;
  if (!(std::isfinite(S) && S > 0)) return;
  // First multiple of S at the start or after it, to within a thousandth: with fg1SPECLin = 1000
  // and S = 500, floor(1.998 + 1) gives 2 and the labels start at 1000; with 1200 it gives 3 and
  // they start at 1500.
  const double premier = fg1SPECLin < 1 ? 0.0 : S * std::floor(0.999 * fg1SPECLin / S + 1);
  for (int g = 0; g < kGraduationsMax; ++g) {
    const double v = premier + g * static_cast<double>(S);
    if (!(v < 1.0001 * fg2SPECLin)) break;
    const QString s = PrepChS3(static_cast<float>(v));
    const int w = canvas1.TextWidth(s);
    int x = posXO + x1eO_SpecSpecSC +
            Round32(static_cast<long double>(ppdSPEC_HoriSPEC) * zoomO * (v - fg1SPECLin) / df) -
            w / 2;
    // Only at this zoom index are labels pushed back inside the spectrum area; the right limit is
    // applied last and wins if a label is wider than the area.
    if (ZoomIndexO == 100)
      x = std::min(posXO + x1eO_SpecSpec + larGSpec - w, std::max(posXO + x1eO_SpecSpec, x));
    canvas1.TextOut(x, posYO + yOriSpecX, s);
  }
}

// Paints from back to front: border and contour, background, shadows, then the lines and labels
// over them. Mode 0 draws the spectrum grid alone, mode 1 adds the curves strip, and any other
// mode leaves just the background.
void TEcranOscillo::dessineBaseSpecX(TCanvas& canvas1, TParamDessinOsc pdessin, int ModeSpectre1,
                                     bool optionBordureExt) {
  const int c = std::max(ArrondiMax(pdessin.epQuad * zoomO, 1), 1);
  const int d = c / 2 + 1;
  const long double z = zoomO;
  const int nh = std::clamp(nbDivSpec_h, 1, kGraduationsMax);
  const int L = std::max(posXO, posXO + xOriSpecSpecLIN);
  const int R = std::min(posXO + x2eO_SpecSpecSC,
                         posXO + xOriSpecSpecLIN + Round32(nbDivSpec_h * z * ppdSPEC_HoriSPEC));
  const int Lc = std::max(posXO, posXO + xOriSpecCourbeX);
  const int Rc = std::min(posXO + x2eO_SpecCourbe,
                          posXO + xOriSpecCourbeX + Round32(nbDivSpec_h * z * ppdSPEC_HoriCOURBE)) +
                 1;
  const platform::TColor ombre = pdessin.couleur(kClDBOmbre);
  const platform::TColor trait = pdessin.couleur(kClDBQuad);
  const bool lineaire = typeEchSPECFreqE == 0;

  canvas1.SelectClipRgn(std::nullopt);
  dessineBordureExterieureO(canvas1, pdessin.couleur(kClDBEntourage), optionBordureExt);
  dessineContourO(canvas1, pdessin);

  canvas1.Pen.Width = 1;
  canvas1.Pen.Style = platform::psSolid;
  canvas1.Pen.Color = platform::clBlack;
  canvas1.Brush.SetColor(pdessin.couleur(kClDBEcran));
  canvas1.Rectangle(posXO + x1eO_, posYO + y1eO_, posXO + x2eO_ + 1, posYO + y2eO_ + 1);
  canvas1.Pen.Color = ombre;
  canvas1.Brush.SetColor(ombre);
  canvas1.Rectangle(L, posYO + yOriSpecX, R, posYO + y2eO_);

  // Covers the strips beside a grid narrower than its area. It leaves the pen black and the brush
  // changed, so the pen colour has to be set again after each call.
  auto margesLaterales = [&] {
    canvas1.Pen.Color = platform::clBlack;
    canvas1.Brush.SetColor(pdessin.couleur(kClDBEcran));
    if (x1eO_SpecSpecSC < xOriSpecSpecLIN)
      canvas1.Rectangle(posXO + x1eO_SpecSpecSC + 1, posYO + y1eO_SpecSpecSC + 1, L,
                        posYO + y2eO_SpecSpecSC);
    if (R < posXO + x2eO_SpecSpecSC)
      canvas1.Rectangle(R, posYO + y1eO_SpecSpecSC + 1, posXO + x2eO_SpecSpecSC,
                        posYO + y2eO_SpecSpecSC);
  };
  auto xLin = [&](int k) { return Round32(k * z * ppdSPEC_HoriSPEC) + posXO + xOriSpecSpecLIN; };
  auto xCourbe = [&](int k) {
    return Round32(k * z * ppdSPEC_HoriCOURBE) + posXO + xOriSpecCourbeX;
  };

  if (ModeSpectre1 == 0) {
    const int nv = std::clamp(nbDivSpec_v, 0, kGraduationsMax);
    margesLaterales();
    canvas1.Pen.Color = ombre;
    for (int k = 0; k <= nv; ++k) {
      const int y = posYO + yOriSpecX + d - Round32(k * ppdSPEC_VertSansC * z);
      Ligne(canvas1, L, y, R + d + 1, y);
    }
    if (lineaire) {
      // This clip stays in force for the lines and labels that follow, until the end of the method
      // removes it; the logarithmic branch sets none.
      canvas1.SelectClipRgn(rgnEcranSpecSpecSC);
      for (int k = 0; k <= nh; ++k)
        Ligne(canvas1, xLin(k) + d, posYO + y1eO_SpecSpecSC + 1, xLin(k) + d, posYO + yOriSpecX);
    } else {
      grilleLogSpectre(canvas1, y1eO_SpecSpecSC, y2eO_SpecSpecSC, false, pdessin);
    }
    // The horizontal shadows run to R + d + 1, past the grid, so the side strips are painted a
    // second time to cover what was left there.
    margesLaterales();
    canvas1.Pen.Color = trait;
    for (int k = 0; k <= nv; ++k)
      for (int i = -(c - d); i <= d - 1; ++i) {
        const int y = posYO + yOriSpecX + i - Round32(k * ppdSPEC_VertSansC * z);
        Ligne(canvas1, L, y, R + d + 1, y);
      }
    if (lineaire) {
      for (int k = 0; k <= nh; ++k)
        for (int i = -(c - d); i <= d - 1; ++i) {
          const int x = Round32(k * z * ppdSPEC_HoriSPEC + i) + posXO + xOriSpecSpecLIN;
          Ligne(canvas1, x, posYO + y1eO_SpecSpecSC + 1, x, posYO + yOriSpecX + d);
        }
      etiquettesLinSpectre(canvas1, pdessin);
    } else {
      grilleLogSpectre(canvas1, y1eO_SpecSpecSC, y2eO_SpecSpecSC, true, pdessin);
    }
  } else if (ModeSpectre1 == 1) {
    const int h = Round32(hauGSpecc * z / 2);
    const int hs = Round32(hauGSpecs * z);
    const int nvS = std::clamp(nbDivSpec_vS, 0, kGraduationsMax);
    const int yC = posYO + yOriSpecC;
    // Curves strip: relief.
    canvas1.Pen.Color = ombre;
    for (int k = 0; k <= nh; ++k)
      Ligne(canvas1, xCourbe(k) + d, yC - h, xCourbe(k) + d, h + yC + d + 1);
    Ligne(canvas1, Lc, yC + d, Rc + 1, yC + d);
    Ligne(canvas1, Lc, yC + d + h + 1, Rc + 1, yC + d + h + 1);
    Ligne(canvas1, Lc, yC + d - h, Rc + 1, yC + d - h);
    // Spectrum vertical lines.
    if (lineaire) {
      canvas1.Pen.Color = ombre;
      for (int k = 0; k <= nh; ++k)
        Ligne(canvas1, xLin(k) + d, posYO + yOriSpecS - hs, xLin(k) + d, posYO + yOriSpecS);
      canvas1.Pen.Color = trait;
      for (int k = 0; k <= nh; ++k)
        for (int i = -(c - d); i <= d - 1; ++i)
          Ligne(canvas1, xLin(k) + i, posYO + yOriSpecS - hs, xLin(k) + i, posYO + yOriSpecS);
    } else {
      grilleLogSpectre(canvas1, y1eO_SpecSpec, y2eO_SpecSpec, false, pdessin);
    }
    canvas1.Pen.Color = ombre;
    for (int k = 0; k <= nvS; ++k) {
      const int y = posYO + yOriSpecS + d - Round32(k * ppdSPEC_VertSPEC * z);
      Ligne(canvas1, L, y, R + 1, y);
    }
    // Curves strip: bands.
    canvas1.Pen.Color = trait;
    for (int k = 0; k <= nh; ++k)
      for (int i = -(c - d); i <= d - 1; ++i)
        Ligne(canvas1, xCourbe(k) + i, yC - h, xCourbe(k) + i, h + yC + d + 1);
    for (int i = -(c - d); i <= d - 1; ++i) {
      Ligne(canvas1, Lc, yC + i, Rc + d + 1, yC + i);
      Ligne(canvas1, Lc, yC + i + h + 1, Rc + d + 1, yC + i + h + 1);
      Ligne(canvas1, Lc, yC + i - h, Rc + d + 1, yC + i - h);
    }
    if (lineaire) {
      // The shadows of the horizontal lines have just crossed the vertical ones, so these are
      // drawn once more on top.
      for (int k = 0; k <= nh; ++k)
        for (int i = -(c - d); i <= d - 1; ++i)
          Ligne(canvas1, xLin(k) + i, posYO + yOriSpecS - hs, xLin(k) + i, posYO + yOriSpecS);
      etiquettesLinSpectre(canvas1, pdessin);
    } else {
      grilleLogSpectre(canvas1, y1eO_SpecSpec, y2eO_SpecSpec, true, pdessin);
    }
    canvas1.Pen.Color = trait;
    for (int k = 0; k <= nvS; ++k)
      for (int i = -(c - d); i <= d - 1; ++i) {
        const int y = posYO + yOriSpecS + i - Round32(k * ppdSPEC_VertSPEC * z);
        Ligne(canvas1, L, y, R + d + 1, y);
      }
  }
  xeCentre = Round32(nbDivSpec_h / 2.0L * ppdSPEC_HoriSPEC) + posXO + mGauO + mGauSpecSpecLIN;
  yeCentre = posYO + mSupO + hauGSpec / 2;
  canvas1.SelectClipRgn(std::nullopt);
}
