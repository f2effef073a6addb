// The spectrum lists of the OpenGL scope screen: the spectrum (bars, lines, curves, Fourier
// lines) in the first curve list and the analysed time signals in the second.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "platform/numerics.h"
#include "scope/display/gl_draw_helpers.h"
#include "scope/display/gl_scene.h"

using namespace gl_scene;

namespace {

// The parabola through p, q, r at 0, 1, 2 (L) and at -1, 0, 1 (M), at u.
double ParaboleL(double p, double q, double r, double u) {
  // The weights give p at u = 0, q at u = 1 and r at u = 2. For p, q, r = 0, 1, 4 and u = 0.5 the
  // terms are 0 + 0.75 - 0.5 = 0.25, the square of 0.5, as a parabola through those points must
  // give.
  return p * (u - 1) * (u - 2) / 2 + q * u * (2 - u) + r * u * (u - 1) / 2;
}
double ParaboleM(double p, double q, double r, double u) {
  // Here u = 0 falls on q and u = 1 on r. Called as M(am, a0, a1, u) and L(a0, a1, a2, u), both
  // functions therefore cover the same interval from a0 to a1 and agree at its two ends.
  return p * u * (u - 1) / 2 + q * (1 - u * u) + r * u * (u + 1) / 2;
}

}  // namespace

// Sets the vertical limits of the spectrum band and the range of bins in DM1, then hands over to
// one drawing method. Those methods read zBabaX, zDeba, kF1Spec and kF2Spec from shared state, so
// these must be set first.
void TSceneGLOscillo::PrepareGLLspectreS() {
  if (!DM1.spectreDispoDo || canaux.nbCnxActifsSpec == 0 || gllCourbes.empty() || DM1.VMS.empty()) return;
  ListeCompilee liste(gllCourbes[0], prepareGLL);
  glLineWidth(1);
  // zBabaX is the foot of the band and zDeba its top: the foot plus the division height times the
  // number of divisions, which depends on the mode. In other modes both keep their earlier values.
  if (DM1.ModeSpectre == 0 || DM1.ModeSpectre == 1) {
    zBabaX = EcranO.zOriSpecSpecGL;
    zDeba = EcranO.zOriSpecSpecGL +
            EcranO.dvSpecSpecGLLin * static_cast<float>(DM1.ModeSpectre == 0 ? EcranO.nbDivSpec_v : EcranO.nbDivSpec_vS);
  }
  // Only the linear frequency scale draws a spectrum.
  if (aff.spectre.TypeEchFreqSPEC != 0) return;
  // Comes after zBabaX and zDeba are set, since the cover spans exactly that height.
  AuDelaDeLEchantillonnageGL();
  const int c0 = std::clamp(canaux.CnxActifsSpectre[0], 0, 3);
  if (DM1.TypeSpectre == 0) {
    // Written as a negation so that a NaN step is turned away as well as zero, before the
    // divisions below.
    if (!(DM1.pasFDo > 0)) return;
    DM1.kF1Spec = platform::Trunc32(DM1.freqSPEC_LIN_Aff1_Do / DM1.pasFDo);
    // The last bin is one past the right end of the axis, so a curve runs up to the edge, capped
    // by half the sample count and by the last stored amplitude. With 10 Hz bins, an axis ending
    // at 995 Hz, 1000 samples and 501 amplitudes, it is min(99 + 1, 500, 500) = 100. The size is
    // converted before 1 is subtracted, so an empty vector gives -1 and not a huge unsigned
    // number.
    DM1.kF2Spec = platform::Round32(std::min<long double>(
        {static_cast<long double>(platform::Trunc(DM1.freqSPEC_LIN_Aff2_Do / DM1.pasFDo)) + 1,
         static_cast<long double>(DM1.nbEchDo / 2), static_cast<long double>(DM1.VMS[0].SPAmpl.size()) - 1}));
    DM1.kF1Spec = std::max(DM1.kF1Spec, 0);
    // Bars are for a single channel only; several channels go to the curves even in bar mode. Both
    // methods may change kF1Spec or kF2Spec in DM1, which is harmless here because the two are
    // worked out again on each pass.
    if (DM1.nbVMS == 1 && DM1.ModeDessinSpectre == 0) DessineBarresSpectre(c0);
    else DessineCourbesSpectre();
  } else if (DM1.TypeSpectre == 1) {
    DessineRaiesFourier(c0);
  }
}

void TSceneGLOscillo::AuDelaDeLEchantillonnageGL() {
  // Beyond half the sampling frequency the transform holds no line of its own (its upper bins
  // mirror the lower ones): where the axis drawn goes past it, that part of the screen is
  // covered with the screen's background, in front of the grid, and holds the text that says
  // where the sampling ends.
  const double fN = DM1.freqEchDo / 2.0;
  // An axis that stops at or before half the sampling frequency needs no cover; a NaN frequency
  // also ends here.
  if (!(fN > 0.0) || !(DM1.freqSPEC_LIN_Aff2_Do > fN)) return;
  const TConvertisseursGL cv = Convertisseurs();
  // When the whole axis lies beyond that limit, the cover starts at the left end of the axis and
  // not outside it.
  const float yN = cv.yGLSpecSLIN(static_cast<float>(std::max<double>(fN, DM1.freqSPEC_LIN_Aff1_Do)));
  const float yFin = cv.yGLSpecSLIN(DM1.freqSPEC_LIN_Aff2_Do);
  const float px = 1.0f / echAAA;
  // y falls as the frequency rises, so yN is the larger of the two. A strip of one pixel or less
  // is not worth covering.
  if (!Finis(yN, yFin) || yN - yFin <= px) return;
  // Colour tracking off, as the grid's labels are written; the spectrum screen has it on.
  SuiviCouleur(false);
  Materiau(EcranO.materiauFondEcran);
  glBegin(GL_QUADS);
  glNormal3f(-1, 0, 0);
  glVertex3f(kProfondeurMasque, yN, zBabaX);
  glVertex3f(kProfondeurMasque, yFin, zBabaX);
  glVertex3f(kProfondeurMasque, yFin, zDeba);
  glVertex3f(kProfondeurMasque, yN, zDeba);
  glEnd();
  if (policeSpectreGL != nullptr) {
    const QString texte = FormateTexte(TexteAnnexe(TAnnexe::NonEchantillonne),
                                       {FormateNombre(4, 4, fN) + QStringLiteral("Hz")});
    // The width is turned from pixels into scene units. With yN = 10, yFin = 2 and a width of 4,
    // the text starts at 10 - (8 - 4) / 2 = 8 and ends at 4, leaving 2 free on either side.
    const float largeur = static_cast<float>(policeSpectreGL->LargeurPixels(texte)) * px;
    // In the empty part when it is wide enough, else ending at the right end of the axis.
    const float y = largeur + 8 * px <= yN - yFin ? yN - (yN - yFin - largeur) / 2 : yFin + largeur + 4 * px;
    const float z = (zBabaX + zDeba) / 2 - static_cast<float>(policeSpectreGL->taille) * px / 3;
    policeSpectreGL->EcritFormuleG(kProfondeurTexteMasque, y, z, echAAA, TAlignment::taLeftJustify,
                                   policeSpectreGL->materiauP, texte);
  }
  // The early returns all come before tracking is switched off, so every path leaves it on for the
  // spectrum drawn next.
  SuiviCouleur(true);
}

// Draws one vertical line per harmonic, at i times the fundamental, from the foot of the band up
// to its amplitude and cut off at zDeba.
void TSceneGLOscillo::DessineRaiesFourier(int c) {
  const TConvertisseursGL cv = Convertisseurs();
  if (!(DM1.FreqFond > 0) || DM1.amplF.empty()) return;
  // The range takes in the harmonic at or just left of the axis start and one past its end. For a
  // 50 Hz fundamental and an axis from 120 to 480 Hz, i runs from 2 (100 Hz) to 10 (500 Hz), if
  // that many amplitudes exist.
  const int i1 = std::max(0, platform::Trunc32(DM1.freqSPEC_LIN_Aff1_Do / DM1.FreqFond));
  const int i2 = platform::Round32(std::min<long double>(static_cast<long double>(DM1.amplF.size()) - 1,
                                                         platform::Trunc(DM1.freqSPEC_LIN_Aff2_Do / DM1.FreqFond) + 1));
  // The height of the line at zero frequency cannot show a sign, so the colour does; a sign of 0
  // counts as negative.
  const bool ccNegatif = DM1.VMS[0].signeCC <= 0;
  glBegin(GL_LINES);
  for (int i = i1; i <= i2; ++i) {
    // The material is set for the DC line and once more at the first harmonic drawn; the later
    // lines keep it.
    if (i == 0) Materiau(ccNegatif ? matCCNegative : matCourbes[static_cast<std::size_t>(c)]);
    else if (i == std::max(1, i1)) Materiau(matCourbes[static_cast<std::size_t>(c)]);
    const float y = cv.yGLSpecSLIN(static_cast<float>(i) * DM1.FreqFond);
    const float z = std::min(cv.zGLSpecS(static_cast<float>(DM1.amplF[static_cast<std::size_t>(i)]), c), zDeba);
    if (!Finis(y, z)) continue;
    Sommet(2.0f, y, z);
    Sommet(2.0f, y, zBabaX);
  }
  glEnd();
}

// Draws the bins of one channel as plain lines when they are close together and as bevelled bars
// when there is room. Bin 0, the DC component, is drawn apart at half its stored value and in a
// colour that tells its sign.
void TSceneGLOscillo::DessineBarresSpectre(int c) {
  const TConvertisseursGL cv = Convertisseurs();
  const TVoieMesureeSpectre& vms = DM1.VMS[0];
  const auto& A = vms.SPAmpl;
  if (A.empty()) return;
  // Screen pixels from one bin to the next. With 10 Hz bins, 1000 Hz per division and 100 pixels
  // per division it is 1, which gives lines; at 200 Hz per division it is 5, which gives bars.
  const double pasPixels = DM1.pasFDo / DM1.FreqParDivSPEC_LIN_Do * EcranO.dvSpecSpecGLLin * echAAA;
  const bool ccNegatif = vms.signeCC <= 0;
  const int k2 = std::min(DM1.kF2Spec, static_cast<int>(A.size()) - 1);
  auto haut = [&](double a) { return std::min(cv.zGLSpecS(static_cast<float>(a), c), zDeba); };
  if (!(pasPixels > 2)) {
    glBegin(GL_LINES);
    if (DM1.kF1Spec == 0) {
      Materiau(ccNegatif ? matCCNegative : matCourbes[static_cast<std::size_t>(c)]);
      const float y = cv.yGLSpecSLIN(0), z = haut(A[0] / 2);
      if (Finis(y, z)) {
        Sommet(2.0f, y, z);
        Sommet(2.0f, y, zBabaX);
      }
      // Bin 0 is done, so the loop below must not draw it again at full height in the ordinary
      // colour.
      DM1.kF1Spec = 1;
    }
    Materiau(matCourbes[static_cast<std::size_t>(c)]);
    for (int k = DM1.kF1Spec; k <= k2; ++k) {
      const float y = cv.yGLSpecSLIN(static_cast<float>(k * DM1.pasFDo)), z = haut(A[static_cast<std::size_t>(k)]);
      if (!Finis(y, z)) continue;
      Sommet(2.0f, y, z);
      Sommet(2.0f, y, zBabaX);
    }
    glEnd();
    return;
  }
  // Bevelled bars: four edges, three quads, each vertex with its edge's normal.
  static constexpr std::array<float, 4> kDecalage{-0.45f, -0.25f, 0.25f, 0.45f};
  // The offsets above are in bins: bin 10 at 10 Hz per bin has its edges at 95.5, 97.5, 102.5 and
  // 104.5 Hz, so a tenth of the spacing stays free between bars. The inner edges lie at a slightly
  // different depth from the outer ones, which forms the bevel.
  static constexpr std::array<float, 4> kProfondeur{2.0f, 1.99f, 1.99f, 2.0f};
  static constexpr std::array<std::array<float, 3>, 4> kNormale{{{0, 1, 0}, {-1, 0, 0}, {-1, 0, 0}, {0, -1, 0}}};
  auto barre = [&](int k, double a) {
    const float z = haut(a);
    if (!EstFini(z)) return;
    // All four edges are worked out before glBegin, so a value that is not finite drops the whole
    // bar without leaving a primitive open.
    std::array<float, 4> y{};
    for (std::size_t e = 0; e < 4; ++e) {
      y[e] = cv.yGLSpecSLIN(static_cast<float>((k + kDecalage[e]) * DM1.pasFDo));
      if (!EstFini(y[e])) return;
    }
    glBegin(GL_QUADS);
    for (std::size_t e = 0; e < 3; ++e) {
      // The corners go round the quad: down one edge, across the foot and up the next. GL_QUADS
      // needs this order; a zigzag would cross the quad over itself.
      for (auto [bord, zz] : {std::pair{e, z}, std::pair{e, zBabaX}, std::pair{e + 1, zBabaX}, std::pair{e + 1, z}}) {
        glNormal3fv(kNormale[bord].data());
        glVertex3f(kProfondeur[bord], y[bord], zz);
      }
    }
    glEnd();
  };
  if (DM1.kF1Spec == 0) {
    Materiau(ccNegatif ? matCCNegative : matSpectre[static_cast<std::size_t>(c)]);
    barre(0, A[0] / 2);
    DM1.kF1Spec = 1;
  }
  Materiau(matSpectre[static_cast<std::size_t>(c)]);
  for (int k = DM1.kF1Spec; k <= k2; ++k) barre(k, A[static_cast<std::size_t>(k)]);
}

// Draws up to four channels in one of three ways, chosen by w, the number of bins per pixel: a
// smooth parabolic curve up to 0.5, a line from bin to bin up to 2.999, and a min/max envelope
// above that.
void TSceneGLOscillo::DessineCourbesSpectre() {
  const TConvertisseursGL cv = Convertisseurs();
  // Bins in range divided by the screen width in pixels. With 300 bins over 10 divisions of 100
  // pixels, w is 0.3 and the parabolic curve is chosen.
  const double w = (DM1.kF2Spec - DM1.kF1Spec) /
                   (static_cast<double>(EcranO.nbDivHO) * EcranO.dvSpecSpecGLLin * echAAA);
  const float px = 1 / echAAA;
  const int nbSpectres = std::min({canaux.nbCnxActifsSpec, static_cast<int>(DM1.VMS.size()), 4});
  auto y = [&](double k) { return cv.yGLSpecSLIN(static_cast<float>(k * DM1.pasFDo)); };
  if (w <= 0.5) {
    // Parabolic curve.
    const int a = std::max(2, platform::Round32(1 / w));
    // The highest index the loops read is kF2Spec itself, as j + 2 with j = kF2Spec - 2. The cap
    // is taken from the first channel, so each channel's own size is tested again below.
    DM1.kF2Spec = platform::Round32(std::min<long double>(static_cast<long double>(DM1.VMS[0].SPAmpl.size()) - 3, DM1.kF2Spec));
    // The first parabola needs the three bins kF1Spec, kF1Spec + 1 and kF1Spec + 2.
    if (DM1.kF2Spec < DM1.kF1Spec + 2) return;
    for (int i = 0; i < nbSpectres; ++i) {
      const int c = std::clamp(canaux.CnxActifsSpectre[static_cast<std::size_t>(i)], 0, 3);
      const auto& A = DM1.VMS[static_cast<std::size_t>(i)].SPAmpl;
      if (static_cast<int>(A.size()) < DM1.kF2Spec + 2) continue;
      // A parabola can dip below zero between two positive amplitudes, so the value is raised to 0
      // before conversion.
      auto Z = [&](double v) { return std::min(cv.zGLSpecS(static_cast<float>(std::max(v, 0.0)), c), zDeba); };
      auto point = [&](double k, double v) {
        const float yy = y(k), zz = Z(v);
        if (Finis(yy, zz)) Sommet(2.0f, yy, zz);
      };
      const int k0 = DM1.kF1Spec;
      const bool cc = k0 == 0;
      Materiau(cc && DM1.VMS[static_cast<std::size_t>(i)].signeCC <= 0 ? matCCNegative
                                                                          : matCourbes[static_cast<std::size_t>(c)]);
      glBegin(GL_LINE_STRIP);
      // Starting the strip at amplitude 0 adds a vertical stroke at zero frequency, as high as the
      // DC component.
      if (cc) point(0, 0);
      const double A0 = cc ? A[0] / 2 : A[static_cast<std::size_t>(k0)];
      // The first interval has no bin on its left, so only ParaboleL can serve. n includes a, so
      // this strip ends exactly on bin k0 + 1, where the next one begins.
      for (int n = 0; n <= a; ++n) {
        const double u = static_cast<double>(n) / a;
        point(k0 + u, ParaboleL(A0, A[static_cast<std::size_t>(k0 + 1)], A[static_cast<std::size_t>(k0 + 2)], u));
      }
      glEnd();
      Materiau(matCourbes[static_cast<std::size_t>(c)]);
      glBegin(GL_LINE_STRIP);
      for (int j = k0 + 1; j <= DM1.kF2Spec - 2; ++j) {
        const double am = A[static_cast<std::size_t>(j - 1)], a0 = A[static_cast<std::size_t>(j)],
                     a1 = A[static_cast<std::size_t>(j + 1)], a2 = A[static_cast<std::size_t>(j + 2)];
        for (int n = 0; n < a; ++n) {
          const double u = static_cast<double>(n) / a;
          // Normally the two parabolas are blended, from all ParaboleM at n = 0 to all ParaboleL
          // at n = a - 1; with a = 3 the weights of ParaboleM are 1, 0.5 and 0. Keeping a at 2 or
          // more avoids a division by zero.
          double v;
          // Beside a step more than five times steeper, the parabola that takes in the steep side
          // would swing the wrong way, so only the other is used. For 1, 1, 2, 10 at u = 0.5,
          // ParaboleL gives 0.625, below both ends of the interval, while ParaboleM gives 1.375.
          // The next test is the mirror case, just after a steep fall.
          if (a1 > a0 && a2 > a1 && a2 - a1 > 5 * (a1 - a0)) v = ParaboleM(am, a0, a1, u);
          else if (a0 < am && a1 < a0 && 5 * (a0 - a1) < am - a0) v = ParaboleL(a0, a1, a2, u);
          else
            v = (a - 1.0 - n) / (a - 1.0) * ParaboleM(am, a0, a1, u) + n / (a - 1.0) * ParaboleL(a0, a1, a2, u);
          point(j + u, v);
        }
      }
      glEnd();
    }
    return;
  }
  for (int i = 0; i < nbSpectres; ++i) {
    const int c = std::clamp(canaux.CnxActifsSpectre[static_cast<std::size_t>(i)], 0, 3);
    TVoieMesureeSpectre& vms = DM1.VMS[static_cast<std::size_t>(i)];
    const auto& A = vms.SPAmpl;
    const int k2 = std::min(DM1.kF2Spec, static_cast<int>(A.size()) - 1);
    if (k2 < DM1.kF1Spec || A.empty()) continue;
    auto Z = [&](double v) { return std::min(cv.zGLSpecS(static_cast<float>(v), c), zDeba); };
    const TMateriau& matCC = vms.signeCC <= 0 ? matCCNegative : matCourbes[static_cast<std::size_t>(c)];
    if (w <= 2.999) {
      int k = DM1.kF1Spec;
      if (k == 0) {
        Materiau(matCC);
        glBegin(GL_LINE_STRIP);
        // The DC stroke gets a strip of its own, because the line that follows has another colour
        // and must not be joined to it.
        const float y0 = y(0), z1 = Z(A[0] / 2), z0 = cv.zGLSpecS(0, c);
        if (Finis(y0, z1) && EstFini(z0)) {
          Sommet(2.0f, y0, z1);
          Sommet(2.0f, y0, z0);
        }
        glEnd();
        // Only the local k moves on; kF1Spec stays 0, so that the next channel draws its DC
        // component too.
        k = 1;
      }
      Materiau(matCourbes[static_cast<std::size_t>(c)]);
      glBegin(GL_LINE_STRIP);
      for (; k <= k2; ++k) {
        const float yy = y(k), zz = Z(A[static_cast<std::size_t>(k)]);
        if (Finis(yy, zz)) Sommet(2.0f, yy, zz);
      }
      glEnd();
      continue;
    }
    // Envelope: one column per half pixel.
    const float h = 1.5f * canaux.sensSpec[static_cast<std::size_t>(c)] / echAAA;
    glBegin(GL_LINES);
    // yPrev is where the current column began; the column is drawn there once a bin lies more than
    // half a pixel further right.
    float yPrev;
    if (DM1.kF1Spec == 0) {
      const double cc = A[0] / 2;
      Materiau(matCC);
      const float y0 = y(0);
      // h is the amplitude that one and a half pixels stand for. A smaller DC component is drawn
      // from zero down to -h, so that it stays visible.
      if (std::abs(cc) < h) {
        const float z1 = std::min(cv.zGLSpecS(0, c), zDeba), z2 = cv.zGLSpecS(-h, c);
        if (Finis(y0, z1) && EstFini(z2)) {
          Sommet(2.0f, y0, z1);
          Sommet(2.0f, y0, z2);
        }
      } else {
        // A DC component taller than the minimum height: drawn as the trace draws it.
        const float z1 = Z(cc), z0 = cv.zGLSpecS(0, c);
        if (Finis(y0, z1) && EstFini(z0)) {
          Sommet(2.0f, y0, z1);
          Sommet(2.0f, y0, z0);
        }
      }
      // With the DC component alone there is nothing for the envelope, but the primitive must
      // still be closed before going on.
      if (A.size() < 2) {
        glEnd();
        continue;
      }
      // The running extremes start from bin 1, which keeps the DC component, often much larger,
      // out of the first column.
      vms.spAmplMaxSeg = vms.spAmplMinSeg = static_cast<float>(A[1]);
      yPrev = y0 + 0.5f * px;
    } else {
      vms.spAmplMaxSeg = vms.spAmplMinSeg = static_cast<float>(A[static_cast<std::size_t>(DM1.kF1Spec)]);
      yPrev = y(DM1.kF1Spec);
    }
    Materiau(matSpectre[static_cast<std::size_t>(c)]);
    // Each bin widens the extremes until its column is closed. At 5 bins per pixel y falls by 0.2
    // pixel per bin, so the third bin, at 0.6, closes it.
    for (int k = DM1.kF1Spec + 1; k <= k2; ++k) {
      const float v = static_cast<float>(A[static_cast<std::size_t>(k)]);
      if (std::isfinite(v)) {
        vms.spAmplMaxSeg = std::max(vms.spAmplMaxSeg, v);
        vms.spAmplMinSeg = std::min(vms.spAmplMinSeg, v);
      }
      const float yk = y(k);
      if (yk < yPrev - 0.5f * px) {
        const float zmax = Z(vms.spAmplMaxSeg);
        // A column flatter than h is extended downwards to h, but not below amplitude 0, so a
        // steady level does not vanish.
        const float zmin = vms.spAmplMaxSeg - vms.spAmplMinSeg < h
                               ? cv.zGLSpecS(std::max(vms.spAmplMaxSeg - h, 0.0f), c)
                               : Z(vms.spAmplMinSeg);
        if (Finis(zmax, zmin) && EstFini(yPrev)) {
          Sommet(2.0f, yPrev, zmax);
          Sommet(2.0f, yPrev, zmin);
        }
        // The bin that closes a column also opens the next, so the next column takes that value in
        // as well.
        if (std::isfinite(v)) vms.spAmplMaxSeg = vms.spAmplMinSeg = v;
        yPrev = yk;
      }
    }
    glEnd();
  }
}

// Draws the analysed time signals over the window from tDebSpecDo to tFinSpecDo, as a line from
// sample to sample or, when samples are dense, as a min/max envelope.
void TSceneGLOscillo::PrepareGLLspectreC() {
  if (canaux.nbCnxActifsSpec == 0 || gllCourbes.size() < 2 || DM1.VMS.empty() || !(DM1.dtDoS > 0)) return;
  const TConvertisseursGL cv = Convertisseurs();
  const int trame = std::clamp(DM1.trameADess, 0, 1);
  const int s0 = platform::Round32(DM1.tDebSpecDo / DM1.dtDoS);
  // The last sample is held to the window's end, the sample count and the first channel's data.
  // With a step of 1 ms, an end at 0.5 s and 400 samples, it is min(500, 399, ...), at most 399.
  const int s1 = platform::Round32(std::min<long double>(
      {static_cast<long double>(platform::Trunc(DM1.tFinSpecDo / DM1.dtDoS)), static_cast<long double>(DM1.nbEchDo) - 1,
       static_cast<long double>(DM1.VMS[0].tvA[static_cast<std::size_t>(trame)].size()) - 1}));
  const double u = (s1 - s0) / (static_cast<double>(EcranO.nbDivHO) * EcranO.dvSpecCourbeGL * echAAA);
  // One choice for all channels, from the number of samples per pixel: 0 is the envelope, 1 the
  // line.
  aff.spectre.modeDessinCourbeSpec = u > 2.999 ? 0 : 1;
  const float px = 1 / echAAA;
  ListeCompilee liste(gllCourbes[1], prepareGLL);
  glLineWidth(1);
  for (int i = 0; i < std::min({canaux.nbCnxActifsSpec, static_cast<int>(DM1.VMS.size()), 4}); ++i) {
    const int c = std::clamp(canaux.CnxActifsSpectre[static_cast<std::size_t>(i)], 0, 3);
    // The display flags are indexed by channel number c, but the measured data by position i in
    // the active list; the two must not be swapped.
    if (!canaux.SignauxAffSpec[static_cast<std::size_t>(c)]) continue;
    TVoieMesureeSpectre& vms = DM1.VMS[static_cast<std::size_t>(i)];
    const auto& U = vms.tvA[static_cast<std::size_t>(trame)];
    // s1 was capped by the first channel only, so a channel with fewer samples is left out and not
    // read past its end.
    if (s0 < 0 || s1 >= static_cast<int>(U.size()) || s1 < s0) continue;
    // Mode 0 puts every channel on one scale and mode 1 uses the channel's own. Any other mode, or
    // a result that is not finite, returns false and the point is skipped.
    auto z = [&](float v, float& r) {
      if (DM1.ModeNormeCourbe == 0) r = cv.zGLSpecC(v);
      else if (DM1.ModeNormeCourbe == 1) r = cv.zGLSpecC(v, c);
      else return false;
      return EstFini(r);
    };
    auto t = [&](int s) { return cv.yGLSpecC(static_cast<float>(s * DM1.dtDoS)); };
    if (aff.spectre.modeDessinCourbeSpec == 1) {
      Materiau(matSpectre[static_cast<std::size_t>(c)]);
      glBegin(GL_LINE_STRIP);
      for (int s = s0; s <= s1; ++s) {
        float zz = 0;
        const float yy = t(s);
        if (z(U[static_cast<std::size_t>(s)], zz) && EstFini(yy)) Sommet(2.0f, yy, zz);
      }
      glEnd();
      continue;
    }
    vms.UMaxSegVM0 = vms.UMinSegVM0 = U[static_cast<std::size_t>(s0)];
    float yPrev = t(s0);
    Materiau(matCourbes[static_cast<std::size_t>(c)]);
    glBegin(GL_LINES);
    for (int s = s0 + 1; s <= s1; ++s) {
      const float v = U[static_cast<std::size_t>(s)];
      if (std::isfinite(v)) {
        vms.UMaxSegVM0 = std::max(vms.UMaxSegVM0, v);
        vms.UMinSegVM0 = std::min(vms.UMinSegVM0, v);
      }
      const float yy = t(s);
      // The column stands at the sample that closes it. Its least height of 1.5 pixels is applied
      // in scene units and has no floor at zero, as a signal may be negative.
      if (yy < yPrev - 0.5f * px) {
        float zmax = 0, zmin = 0;
        if (z(vms.UMaxSegVM0, zmax) && z(vms.UMinSegVM0, zmin)) {
          Sommet(2.0f, yy, zmax);
          Sommet(2.0f, yy, std::min(zmax - 1.5f * px, zmin));
        }
        if (std::isfinite(v)) vms.UMaxSegVM0 = vms.UMinSegVM0 = v;
        yPrev = yy;
      }
    }
    glEnd();
  }
}
