// The display list of the Bode and impedance diagrams: frames, frequency axes (linear, under a
// decade, or by decades), value axes with their graduations, labels and titles, the dashed
// multiples of pi/2, the critical point of the Nyquist diagram and the legend of the impedance
// curves.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/screen/drawing_helpers.h"
#include "scope/screen/gl_grid_helpers.h"
#include "scope/screen/gl_log_axis.h"
#include "scope/screen/gl_value_labels.h"
#include "scope/screen/scope_screen.h"

namespace {

using gl_grille::Ligne;
using platform::Round;
using platform::Trunc32;

// The phase axes compare this with their own bounds, so those bounds and steps must be in radians;
// only the labels go through a coefficient.
constexpr double kDemiPi = std::numbers::pi / 2;
// Half the length of a tick, in scene units. It is not divided by the pixel scale, so ticks grow
// with the zoom while text offsets, given in pixels, do not.
constexpr float kTickGL = 0.08f;

// A value axis: range, step, scale and origin, and where its lines run.
struct AxeValeurGL {
  // GenListQuadBodeZ fills this struct by position in braces, so moving or inserting a field here
  // shifts the values of each axis it builds.
  double bas = 0, haut = 0, pas = 0;
  // Scene units per unit of value, and the scene position of value 0. Vertical axes add the scaled
  // value to the origin, horizontal ones subtract it.
  float echelle = 0, origine = 0;
  float a1 = 0, a2 = 0;  // vertical axis: right and left ends in y; horizontal: bottom and top in z
  float m1 = 0, m2 = 0;  // vertical axis: right and left margins; horizontal: bottom and top
  float tick = 0;        // y (vertical axis) or z (horizontal axis) of the tick line
  // Reaches the labels alone, through Textes; lines and ticks are placed from the unscaled values.
  double coefficient = 1;
  // Adds the dashed lines at multiples of pi/2, as the phase axes ask.
  bool pi2 = false;
  QString titre;
};

// Gives -1, 0 or 1. The 0 means that a bound of exactly 0 gets no tolerance below.
int SigneGL(double x) { return (x > 0) - (x < 0); }

// First and last multiples of the step inside the range, with a tolerance of 0.1 %.
std::pair<int, int> NumerosGraduation(double bas, double haut, double pas) {
  // An empty pair, first above last, so that the callers' loops do not run. The negated test also
  // catches a NaN step.
  if (!(pas > 0)) return {1, 0};
  // Truncation goes toward zero, so a positive lower bound needs one more. With step 5, a bound of
  // 12 gives 2 + 1 = 3 (15), a bound of 10 gives 1.998, so 1 + 1 = 2 (10 itself is kept), and -12
  // gives -2 (-10) with nothing added.
  const int i1 = Trunc32((1 - 0.001 * SigneGL(bas)) * bas / pas) + (bas > 0 ? 1 : 0);
  // The mirror case: a negative upper bound needs one less. With step 5, -10 gives -1.998, so -1 -
  // 1 = -2 and -10 is kept.
  const int i2 = Trunc32((1 + 0.001 * SigneGL(haut)) * haut / pas) - (haut < 0 ? 1 : 0);
  // The cap bounds the number of lines and labels when the step is tiny against the range.
  return {i1, std::min(i2, i1 + 2000)};
}

// Draws the parts of the diagrams into the list that GenListQuadBodeZ has open. In this scene y
// grows to the left and z upward, so "further right" is a smaller y throughout. Lengths given in
// pixels are divided by ech_. Each method that writes text does so after glEnd, with colour
// material off, and closes with FinTextes so that the next part can draw lines again.
class PeintreBodeGL {
 public:
  // The screen and the fonts are held by reference and must outlive the painter. ech1 is a divisor
  // nearly everywhere, so the caller makes sure it is positive.
  PeintreBodeGL(TEcranOscillo& e, const TPoliceGL& p1, const TPoliceGL& p2, float ech1)
      : e_(e), p1_(p1), p2_(p2), ech_(ech1) {}

  // A line strip does not close itself, hence the first corner given again at the end. gauche is
  // the larger y.
  void Cadre(float gauche, float droite, float bas, float haut) {
    glBegin(GL_LINE_STRIP);
    gl_grille::Sommet(gauche, bas);
    gl_grille::Sommet(gauche, haut);
    gl_grille::Sommet(droite, haut);
    gl_grille::Sommet(droite, bas);
    gl_grille::Sommet(gauche, bas);
    glEnd();
  }

  void AxeVertical(const AxeValeurGL& a) {
    // The origin is where value 0 falls: with scale 0.5 and origin 1, value 4 stands at z = 3.
    auto z = [&](double v) { return static_cast<float>(v * a.echelle + a.origine); };
    // As y grows leftward, the right margin is added and the left one subtracted to move inside
    // the frame.
    const float yR = a.a1, yL = a.a2, mD = a.m1, mG = a.m2;
    const auto [i1, i2] = NumerosGraduation(a.bas, a.haut, a.pas);
    glBegin(GL_LINES);
    Ligne(yR + mD, z(a.bas), yL - mG, z(a.bas));
    // Graduations run half a margin further left than the two bounds: with the left end at 10 and
    // a margin of 2, bounds stop at 8 and graduations at 9.
    for (int i = i1; i <= i2; ++i) Ligne(yR + mD, z(i * a.pas), yL - mG / 2, z(i * a.pas));
    Ligne(yR + mD, z(a.haut), yL - mG, z(a.haut));
    // The fifths are numbered on their own instead of from the graduations, so ticks also fill the
    // partial steps at both ends. From 12 to 33 by 5, graduations go from 15 to 30 but ticks from
    // 12 to 33.
    const auto [j1, j2] = NumerosGraduation(a.bas, a.haut, a.pas / 5);
    for (int j = j1; j <= j2; ++j)
      Ligne(a.tick - kTickGL, z(j * a.pas / 5), a.tick + kTickGL, z(j * a.pas / 5));
    glEnd();
    if (a.pi2) {
      AppliqueMateriau(e_.materiauGradPi);
      const auto [m1, m2] = NumerosGraduation(a.bas, a.haut, kDemiPi);
      glBegin(GL_LINES);
      for (int m = m1; m <= m2; ++m) {
        // Zero is a multiple of the axis step as well, so it already has its solid line.
        if (m == 0) continue;
        // Dashes of 5 pixels every 9, converted to scene units, so they keep their pixel size at
        // the scale the list is built for.
        for (float y = yR + mD; y < yL - mG; y += 9 / ech_)
          Ligne(y, z(m * kDemiPi), y + 5 / ech_, z(m * kDemiPi));
      }
      glEnd();
      AppliqueMateriau(e_.materiauGrad);
    }
    // OpenGL refuses glDisable between glBegin and glEnd, so the texts have to wait until the
    // lines are closed.
    glDisable(GL_COLOR_MATERIAL);
    if (!a.titre.isEmpty())
      e_.tscGL.ecritFormuleG(gl_grille::kProfondeurTexte, yL - mG - 12 / ech_, z(a.haut) + 2 / ech_,
                             ech_, 3, 0, p1_, p2_, a.titre);
    // One text per graduation, the first for i1; the loops below rely on it when they index by i -
    // i1.
    const std::vector<QString> textes = Textes(a, i1, i2);
    // Right-justified beside the graduations on the widths the font draws; an axis whose widest
    // label would pass the diagram's left edge (where the screen's border cuts it) has its labels
    // moved right until that one starts 2 pixels inside the edge.
    std::vector<float> largeurs;
    // The simplified form is measured, while the full text with its markup is what gets written.
    for (const QString& t : textes)
      largeurs.push_back(static_cast<float>(p1_.LargeurPixels(TPoliceGL::simplifie(t))) / ech_);
    // Without graduations max_element would return the end iterator, which must not be read.
    const float plusLarge = largeurs.empty() ? 0 : *std::max_element(largeurs.begin(), largeurs.end());
    // The smaller y is the one further right. With yL = 10, a margin of 1 and 100 pixels per unit,
    // labels normally end at 9.03; a widest label of 1.2 brings that to 8.78, so it starts at
    // 9.98, 2 pixels inside.
    const float droite = std::min(yL - mG + 3 / ech_, yL - 2 / ech_ - plusLarge);
    for (int i = i1; i <= i2; ++i) {
      const auto k = static_cast<std::size_t>(i - i1);
      // The text is left-justified but starts its own width left of the common edge, which makes
      // all labels end there.
      p1_.EcritFormuleG(gl_grille::kProfondeurTexte, droite + largeurs[k], z(i * a.pas) + 2 / ech_,
                        ech_, TAlignment::taLeftJustify, textes[k]);
    }
    gl_grille::FinTextes(e_.materiauGrad);
  }

  void AxeHorizontal(const AxeValeurGL& a) {
    // The minus sign makes values grow to the right: with origin 3 and scale 2, value 1 stands at
    // y = 1.
    auto y = [&](double v) { return static_cast<float>(a.origine - v * a.echelle); };
    const float zB = a.a1, zH = a.a2, mI = a.m1, mS = a.m2;
    const auto [i1, i2] = NumerosGraduation(a.bas, a.haut, a.pas);
    glBegin(GL_LINES);
    Ligne(y(a.bas), zB + mI, y(a.bas), zH - mS);
    // Unlike on the vertical axis, graduations and bounds have the same length here.
    for (int i = i1; i <= i2; ++i) Ligne(y(i * a.pas), zB + mI, y(i * a.pas), zH - mS);
    Ligne(y(a.haut), zB + mI, y(a.haut), zH - mS);
    const auto [j1, j2] = NumerosGraduation(a.bas, a.haut, a.pas / 5);
    for (int j = j1; j <= j2; ++j)
      Ligne(y(j * a.pas / 5), a.tick - kTickGL, y(j * a.pas / 5), a.tick + kTickGL);
    glEnd();
    if (a.pi2) {
      AppliqueMateriau(e_.materiauGradPi);
      const auto [m1, m2] = NumerosGraduation(a.bas, a.haut, kDemiPi);
      glBegin(GL_LINES);
      for (int m = m1; m <= m2; ++m) {
        if (m == 0) continue;
        for (float zz = zB + mI; zz < zH - mS; zz += 9 / ech_)
          Ligne(y(m * kDemiPi), zz, y(m * kDemiPi), zz + 5 / ech_);
      }
      glEnd();
      AppliqueMateriau(e_.materiauGrad);
    }
    glDisable(GL_COLOR_MATERIAL);
    if (!a.titre.isEmpty())
      e_.tscGL.ecritFormuleG(gl_grille::kProfondeurTexte, y(a.haut), zB + mI + 2 / ech_, ech_, 2, 0,
                             p1_, p2_, a.titre);
    const std::vector<QString> textes = Textes(a, i1, i2);
    // The font size in scene units, the base of the vertical and horizontal label offsets.
    const float t = static_cast<float>(p1_.taille) / ech_;
    for (int i = i1; i <= i2; ++i) {
      const QString& s = textes[static_cast<std::size_t>(i - i1)];
      const float w = p1_.LongueurTexteGL(ech_, s);
      // Centring is estimated at a fifth of the font size per character: 4 characters at size 0.1
      // start 0.08 left of the graduation. The other term keeps the start at least a full width
      // left of the upper bound, so the last labels do not run past it.
      const auto Y = static_cast<float>(
          MaxReel(y(a.haut) + w, y(i * a.pas) + static_cast<float>(s.size()) * t / 5));
      p1_.EcritFormuleG(gl_grille::kProfondeurTexte, Y, zB + mI - 1.2f * t + 2 / ech_, ech_,
                        TAlignment::taLeftJustify, s);
    }
    gl_grille::FinTextes(e_.materiauGrad);
  }

  // Frequency axis of a diagram against frequency, ticks at zS, lines from zBas to zHaut.
  void AxeFrequence(int typeEch, float zS, float zBas, float zHaut) {
    // Type 0 is linear; any other value is drawn as logarithmic.
    if (typeEch == 0)
      FrequenceLineaire(zS, zBas, zHaut);
    else
      FrequenceLog(zS, zBas, zHaut);
  }

  void PointCritique() {
    const float r = 0.1f * e_.codivE;
    // The point -1 + 0i of the Nyquist plane. The real axis subtracts the scaled value, so -1
    // lands one scale length to the left of the origin, at the height of imaginary 0.
    const float yc = e_.yOriBodeGLNyq + e_.echBodeGLNyqReel, zc = e_.zOriBodeGLNyq;
    AppliqueMateriau(e_.materiauGrad);
    glBegin(GL_QUADS);
    gl_grille::Sommet(yc, zc + r);
    gl_grille::Sommet(yc + r, zc);
    gl_grille::Sommet(yc, zc - r);
    gl_grille::Sommet(yc - r, zc);
    glEnd();
  }

  // Writes the names of the shown impedance curves in a row, each followed by a sample of its
  // line. g is the cursor, the left end of the current item; the lambdas capture it by reference,
  // and it moves right, so down in value, only through suivant.
  void Legende() {
    // One unit is 1/800 of the diagram width, so the legend's spacing follows the diagram, whereas
    // the text widths follow the font.
    const float u = e_.larBodeZGL / 800;
    float g = e_.yBodeZGLGainPhase2 - e_.mGauZGLZ - 12 / ech_;
    const float zl = e_.Z2Ut * e_.echZGLZLin + e_.zOriZGLZLin;
    const bool log = e_.typeEchZZE == 1;
    AppliqueMateriau(p1_.materiauP);
    glDisable(GL_COLOR_MATERIAL);
    // The width of a text as a font draws it, in scene units.
    auto largeur = [&](const TPoliceGL& p, const QString& s) {
      return static_cast<float>(p.LargeurPixels(TPoliceGL::simplifie(s))) / ech_;
    };
    // The name at g and its unit after it: at the usual offset, or right after the name where
    // the name is wider, so that the unit's "(" never stands under the name's last stroke.
    // Returns how far right of g the texts end.
    auto texte = [&](const QString& s, float decalageUnite) {
      p1_.EcritFormuleG(gl_grille::kProfondeurTexte, g, zl + 2 * u, ech_, TAlignment::taLeftJustify,
                        s);
      const float nom = largeur(p1_, s);
      // The logarithmic names carry no unit, so the name alone sets the end.
      if (log) return nom;
      const QString unite = QStringLiteral("((W))");
      // With u = 0.01 and a usual offset of 12, the unit starts at 0.12; a name 0.15 wide pushes
      // it to 0.15.
      const float decalage = std::max(decalageUnite * u, nom);
      p2_.EcritFormuleG(gl_grille::kProfondeurTexte, g - decalage, zl + 2 * u, ech_,
                        TAlignment::taLeftJustify, unite);
      return decalage + largeur(p2_, unite);
    };
    // A mark's start: at the usual offset, or 3 units right of the texts that end `fin` right of g.
    auto debut = [&](float usuel, float fin) { return std::max(usuel * u, fin + 3 * u); };
    auto tirets = [&](float depart, int nb, float periode, float longueur) {
      AppliqueMateriau(p1_.materiauP);
      glBegin(GL_LINES);
      for (int n = 0; n < nb; ++n) {
        const float y0 = g - depart - static_cast<float>(n) * periode;
        Ligne(y0, zl + 5 * u, y0 - longueur, zl + 5 * u);
      }
      glEnd();
      // The end of the last dash, without the gap after it: a start of 45, 6 dashes, period 10 and
      // length 6 give 45 + 50 + 6 = 101.
      return depart + static_cast<float>(nb - 1) * periode + longueur;
    };
    // The next item 110 units further, or 20 units right of a mark pushed further.
    auto suivant = [&](float finMarque) { g -= std::max(110 * u, finMarque + 20 * u); };
    // Items appear in the order modulus, real part, imaginary part. A hidden curve leaves g alone,
    // so no gap stands in its place.
    if (e_.modeZModZE) {
      const float fin = texte(log ? QStringLiteral("Log|Z|") : QStringLiteral("|Z|"), 12);
      const float depart = debut(35, fin);
      // The solid sample is drawn only when another curve must be told apart from the modulus.
      if (e_.modeZReZE || e_.modeZImZE) {
        AppliqueMateriau(p1_.materiauP);
        glBegin(GL_LINES);
        Ligne(g - depart, zl + 5 * u, g - depart - 55 * u, zl + 5 * u);
        glEnd();
      }
      // In the usual layout the mark ends at 35 + 55 = 90, and 20 more is exactly the normal
      // advance of 110. A mark pushed to 60 ends at 115 and advances 135.
      suivant(depart + 55 * u);
    }
    if (e_.modeZReZE) {
      const float fin = texte(log ? QStringLiteral("Log|Re[[Z]]|") : QStringLiteral("Re[[Z]]"), 24);
      // The dashes are drawn from the current g before suivant moves it, as the argument is
      // evaluated first. The number of dashes, 6 here and 4 for the imaginary part, goes with the
      // different patterns.
      suivant(tirets(debut(45, fin), 6, e_.ppReZGL, e_.lpReZGL));
    }
    if (e_.modeZImZE) {
      const float fin = texte(log ? QStringLiteral("Log|Im[[Z]]|") : QStringLiteral("Im[[Z]]"), 24);
      suivant(tirets(debut(45, fin), 4, e_.ppImZGL, e_.lpImZGL));
    }
    gl_grille::FinTextes(e_.materiauGrad);
  }

 private:
  std::vector<QString> Textes(const AxeValeurGL& a, int i1, int i2) const {
    return TextesAxeValeurs(i1, i2, a.pas, a.coefficient);
  }

  // fg1BodeZ falls on the origin and higher frequencies lie to its right. The difference is taken
  // in double before the cast, which keeps close high frequencies distinct.
  float yFreqLin(double f) const {
    return e_.yOriBodeZGLdBTr - static_cast<float>(f - e_.fg1BodeZ) * e_.echBodeZFreqLinGL;
  }
  // One decade moves the position by echBodeZFreqLogGL. Both frequencies must be positive;
  // FrequenceLog checks the lower bound before using this.
  float yFreqLog(double f) const {
    return e_.yOriBodeZGLdBTr -
           static_cast<float>(std::log10(f / e_.fg1BodeZ)) * e_.echBodeZFreqLogGL;
  }

  // Rounds to whole hertz before formatting, so a label shows no fraction.
  static QString TexteHz(double v) {
    return FormateNombre(1, 6, static_cast<long double>(Round(v))) + QStringLiteral(" Hz");
  }

  // Labels on every second graduation of a step, centred, never past the right end.
  template <typename Y>
  void EtiquettesPas(double st, float zL, Y y) {
    if (!(st > 0)) return;
    glDisable(GL_COLOR_MATERIAL);
    const double f1 = e_.fg1BodeZ, f2 = e_.fg2BodeZ;
    // First multiple of the double step from f1 on. For a step of 250, f1 = 1100 gives (2 + 1) *
    // 500 = 1500; f1 = 1000 gives 1.99998, so (1 + 1) * 500 = 1000, the factor just under 1
    // keeping a label that falls on f1.
    double v = static_cast<double>(Round(2 * (Trunc32(0.99999 * f1 / (2 * st)) + 1) * st));
    // Rounding to whole hertz can bring the value back under f1.
    if (v < f1) v += 2 * st;
    const float z = zL - 1.2f * static_cast<float>(p1_.taille) / ech_;
    // The slight excess over f2 lets a label on the end itself through; the counter limits the
    // loop to 1000 labels.
    for (int garde = 0; v < 1.000001 * f2 && garde < 1000; ++garde) {
      const QString s = TexteHz(v);
      const float w = p1_.LongueurTexteGL(ech_, s);
      // Holding the centre half a width from the right end stops the text there: for an end at 0
      // and a width of 0.4, the centre is at least 0.2.
      const auto c = static_cast<float>(MaxReel(y(v), e_.yBodeZGLGainPhase1 + w / 2));
      p1_.EcritFormuleG(gl_grille::kProfondeurGrille, c + w / 2, z, ech_, TAlignment::taLeftJustify,
                        s);
      v = static_cast<double>(Round(v)) + 2 * st;
    }
    gl_grille::FinTextes(e_.materiauGrad);
  }

  void FrequenceLineaire(float zS, float zBas, float zHaut) {
    const double st = e_.dfDivLinBodeZ, f1 = e_.fg1BodeZ, f2 = e_.fg2BodeZ;
    if (!(st > 0) || !(f2 > f1)) return;
    // Full lines reach at least as far as the ticks, even where the tick line lies at or beyond
    // the edge of the lines.
    const float zL = std::min(zBas, zS - kTickGL), zU = std::max(zHaut, zS + kTickGL);
    auto y = [&](double f) { return yFreqLin(f); };
    glBegin(GL_LINES);
    Ligne(e_.yOriBodeZGLdBTr, zBas, e_.yOriBodeZGLdBTr, zHaut);
    // First graduation from f1 on: with step 250, f1 = 1100 gives (4 + 1) * 250 = 1250.
    double t = static_cast<double>(Round((Trunc32(0.99999 * f1 / st) + 1) * st));
    // Goes back by fifths to fill the space before the first graduation: from 1250 down to 1100
    // this draws 1200 and 1150.
    for (int k = 1; t - k * st / 5 > f1 && k < 5; ++k)
      Ligne(y(t - k * st / 5), zS - kTickGL, y(t - k * st / 5), zS + kTickGL);
    // f2 is left out here and drawn once after the loop, whether or not it is a multiple of the
    // step.
    for (int garde = 0; t < f2 && garde < 1000; ++garde, t += st) {
      Ligne(y(t), zL, y(t), zU);
      for (int k = 1; k <= 4; ++k)
        if (t + k * st / 5 < f2)
          Ligne(y(t + k * st / 5), zS - kTickGL, y(t + k * st / 5), zS + kTickGL);
    }
    Ligne(y(f2), zL, y(f2), zU);
    glEnd();
    // Labels come after glEnd because they change OpenGL state.
    EtiquettesPas(st, zL, y);
  }

  void FrequenceLog(float zS, float zBas, float zHaut) {
    const double f1 = e_.fg1BodeZ, f2 = e_.fg2BodeZ;
    // The position divides by f1 and takes a logarithm, so a zero or negative start draws nothing.
    if (!(f1 > 0) || !(f2 > f1)) return;
    const float zL = std::min(zBas, zS - kTickGL), zU = std::max(zHaut, zS + kTickGL);
    auto y = [&](double f) { return yFreqLog(f); };
    // Mode 1 graduates by a constant step in hertz, for ranges under a decade; otherwise the axis
    // goes by decades through gl_axe_log.
    if (e_.modeDessinDecadesBodeZ == 1) {
      const double st = e_.dfDivLogBodeZ;
      if (!(st > 0)) return;
      glBegin(GL_LINES);
      Ligne(y(f1), zL, y(f1), zU);
      // Starts from the multiple before f1, with no + 1 as in the linear case, so that the loop
      // also yields the ticks between f1 and the first graduation. With step 250, f1 = 1100 starts
      // at 1000, whose own line is filtered out while 1100, 1150 and 1200 are drawn.
      const double t0 = static_cast<double>(Round(Trunc32(0.99999 * f1 / st) * st));
      for (int k = 1; t0 - k * st / 5 > 0.999 * f1 && k < 5; ++k)
        Ligne(y(t0 - k * st / 5), zS - kTickGL, y(t0 - k * st / 5), zS + kTickGL);
      int garde = 0;
      for (double t = t0; t < 0.999 * f2 && garde < 1000; t += st, ++garde) {
        if (t > 0.999 * f1) Ligne(y(t), zL, y(t), zU);
        for (int k = 1; k <= 4; ++k) {
          const double f = t + k * st / 5;
          // The 0.1 % margins keep ticks that fall on the bounds despite rounding.
          if (f > 0.999 * f1 && f < 1.001 * f2) Ligne(y(f), zS - kTickGL, y(f), zS + kTickGL);
        }
      }
      Ligne(y(f2), zL, y(f2), zU);
      glEnd();
      EtiquettesPas(st, zL, y);
      return;
    }
    gl_axe_log::Axe axe;
    // The function captures this painter, so the axis must not outlive it.
    axe.y = y;
    axe.fg1 = f1;
    axe.fg2 = f2;
    axe.f1DecEnt = e_.f1DecEntBodeZ;
    axe.nbDecades = e_.nbDecadesEntBodeZ;
    axe.nbGradParDecade = e_.nbGradParDecadeBodeZ;
    axe.zS = zS;
    axe.zBas = zBas;
    axe.zHaut = zHaut;
    gl_axe_log::Lignes(axe);
    glDisable(GL_COLOR_MATERIAL);
    gl_axe_log::Etiquettes et;
    et.texte = [](double f) {
      // The small addition keeps an exact power of ten in its own decade if its logarithm comes
      // out just short. 3000 gives exponent 3 and digit 3, hence "3 kHz".
      const int ex = static_cast<int>(std::floor(std::log10(f) + 1e-9));
      const int j = static_cast<int>(Round(f / std::pow(10.0, ex)));
      return ecran_detail::TexteDecade(j, ex);
    };
    // The decade before the first whole one: for 1000 it is 100, exponent 2, written "100 Hz".
    const int e0 = ecran_detail::ExposantDecade(static_cast<double>(Round(e_.f1DecEntBodeZ / 10)));
    et.texteGardeB = ecran_detail::TexteDecade(1, e0);
    et.yDroite = e_.yBodeZGLGainPhase1;
    et.yGauche = e_.yBodeZGLGainPhase2;
    et.dernierPartiel = e_.nbGradParDecadeBodeZ - 1;
    // The end of the last whole decade: 100 with 2 decades gives 10000, written "10 kHz".
    const double N = e_.f1DecEntBodeZ * std::pow(10.0, e_.nbDecadesEntBodeZ);
    et.texteFinDecade = ecran_detail::TexteDecade(1, ecran_detail::ExposantDecade(N));
    et.x = gl_grille::kProfondeurTexte;
    et.z = zL - 1.2f * static_cast<float>(p1_.taille) / ech_;
    gl_axe_log::Ecrit(axe, et, p1_, ech_);
    gl_grille::FinTextes(e_.materiauGrad);
  }

  TEcranOscillo& e_;
  const TPoliceGL& p1_;
  const TPoliceGL& p2_;
  float ech_;
};

}  // namespace

// Builds the list of one window, Bode or impedance, from the screen's current geometry. Frames,
// axes and texts are drawn per active diagram, all between one glNewList and glEndList.
void TEcranOscillo::GenListQuadBodeZ(const TPoliceGL& Police1, const TPoliceGL& police2, float ech1,
                                     int mg1) {
  const int liste = mg1 == mgBode ? GLLQuadBodeVert : (mg1 == mgZ ? GLLQuadZVert : 0);
  // Zero is no valid list name. Leaving before glNewList keeps the existing list as it was.
  if (liste == 0 || !(ech1 > 0)) return;
  PeintreBodeGL p(*this, Police1, police2, ech1);
  // Not named again: it acts through its lifetime, which must cover all the texts drawn below.
  const TReleveTextesGL releve(mg1 == mgBode ? textesQuadBodeGL : textesQuadZGL);
  const QString titrePhase = QStringLiteral("Phase //2f//1 ((") + sUPhaseE + QStringLiteral("))");
  // GL_COMPILE records without drawing, and the coordinates are computed now, so a change of
  // range, scale or font shows only after the list is built again. No return may come before
  // glEndList.
  glNewList(static_cast<GLuint>(liste), GL_COMPILE);
  gl_grille::Debut(materiauGrad);
  const float yG = yBodeZGLGainPhase2, yD = yBodeZGLGainPhase1;
  if (mg1 == mgBode) {
    if (modeGainE) p.Cadre(yG, yD, zBodeGLGain1, zBodeGLGain2);
    if (modePhaseE) p.Cadre(yG, yD, zBodeGLPhase1, zBodeGLPhase2);
    if (modeNyquistE) p.Cadre(yBodeGLNyq2, yBodeGLNyq1, zBodeGLNyq1, zBodeGLNyq2);
    if (modeBlackE) p.Cadre(yBodeGLBlack2, yBodeGLBlack1, zBodeGLBlack1, zBodeGLBlack2);
    if (modeGainE)
      p.AxeFrequence(typeEchBodeFreqE, zSousGradGainV, zBodeGLGain1 + mInfBodeGLGain,
                     zBodeGLGain2 - mSupBodeGLGain);
    if (modePhaseE)
      p.AxeFrequence(typeEchBodeFreqE, zSousGradGLPhaseV, zBodeGLPhase1 + mInfBodeGLPhase,
                     zBodeGLPhase2 - mSupBodeGLPhase);
    if (modeGainE) {
      AxeValeurGL a;
      // Type 0 shows the plain ratio; otherwise the axis is in decibels, with its own range, step,
      // scale and origin but the same frame and margins.
      if (typeEchBodeGainE == 0) {
        a = {Trg1,
             Trg2,
             dtrDiv,
             echBodeGLTr,
             zOriBodeGLTr,
             yD,
             yG,
             mDroBodeGLGain,
             mGauBodeGLGain,
             yOriBodeZGLdBTr,
             1,
             false,
             QStringLiteral("|H|")};
      } else {
        a = {gg1,
             gg2,
             dggDiv,
             echBodeGLdB,
             zOriBodeGLdB,
             yD,
             yG,
             mDroBodeGLGain,
             mGauBodeGLGain,
             yOriBodeZGLdBTr,
             1,
             false,
             QStringLiteral("Gain((dB))")};
      }
      p.AxeVertical(a);
    }
    // The side margins are those of the gain diagram, since both share the same frequency
    // positions and horizontal ends.
    if (modePhaseE)
      p.AxeVertical({phaseG1, phaseG2, dPhaseDiv, echBodeGLPhase, zOriBodeGLPhase, yD, yG,
                     mDroBodeGLGain, mGauBodeGLGain, yOriBodeZGLdBTr, coPhaseE, true, titrePhase});
    if (modeNyquistE) {
      p.AxeVertical({ImagNyqG1Ut, ImagNyqG2Ut, dImagNyqDiv, echBodeGLNyqImag, zOriBodeGLNyq,
                     yBodeGLNyq1, yBodeGLNyq2, mDroBodeGLNyq, mGauBodeGLNyq, yOriBodeGLNyq, 1,
                     false, QStringLiteral("Im[[H]]")});
      if (voirPointCritiqueE) p.PointCritique();
      p.AxeHorizontal({ReNyqG1Ut, ReNyqG2Ut, dReNyqDiv, echBodeGLNyqReel, yOriBodeGLNyq,
                       zBodeGLNyq1, zBodeGLNyq2, mInfBodeGLNyq, mSupBodeGLNyq, zOriBodeGLNyq, 1,
                       false, QStringLiteral("Re[[H]]")});
    }
    // Gain is in decibels here whatever scale the gain diagram uses, over the same gg1 to gg2
    // range but with its own step and scale.
    if (modeBlackE) {
      p.AxeVertical({gg1, gg2, dgBlackDiv, echBodeGLBlackdB, zOriBodeGLBlack, yBodeGLBlack1,
                     yBodeGLBlack2, mDroBodeGLBlack, mGauBodeGLBlack, yOriBodeGLBlack, 1, false,
                     QStringLiteral("Gain((dB))")});
      p.AxeHorizontal({phaseG1, phaseG2, dPhaseBlackDiv, echBodeGLBlackPhase, yOriBodeGLBlack,
                       zBodeGLBlack1, zBodeGLBlack2, mInfBodeGLBlack, mSupBodeGLBlack,
                       zOriBodeGLBlack, coPhaseE, true, titrePhase});
    }
  } else {
    // Modulus, real and imaginary parts share one frame and one value axis. That axis has no
    // title, and Legende names the curves instead.
    if (UnModeZZActif()) {
      p.Cadre(yG, yD, zZGLZ1, zZGLZ2);
      p.AxeFrequence(typeEchZFreqE, zSousGradZGLZV, zZGLZ1 + mInfZGLZ, zZGLZ2 - mSupZGLZ);
      if (typeEchZZE == 0)
        p.AxeVertical({Z1Ut, Z2Ut, dZUtDiv, echZGLZLin, zOriZGLZLin, yD, yG, mDroZGLZ, mGauZGLZ,
                       yOriBodeZGLdBTr, 1, false, QString()});
      else
        p.AxeVertical({LogZ1Ut, LogZ2Ut, dLogZUtDiv, echZGLZLog, zOriZGLZLog, yD, yG, mDroZGLZ,
                       mGauZGLZ, yOriBodeZGLdBTr, 1, false, QString()});
      p.Legende();
    }
    if (modeZPhiZE) {
      p.Cadre(yG, yD, zZGLPhi1, zZGLPhi2);
      p.AxeFrequence(typeEchZFreqE, zSousGradZGLPhiV, zZGLPhi1 + mInfZGLPhi, zZGLPhi2 - mSupZGLPhi);
      p.AxeVertical({PhiZ1, PhiZ2, dZPhiDiv, echZGLPhi, zOriZGLPhi, yD, yG, mDroZGLPhi, mGauZGLPhi,
                     yOriBodeZGLdBTr, coPhaseE, true, titrePhase});
    }
    if (modeZNyquistE) {
      p.Cadre(yZGLNyq2, yZGLNyq1, zZGLNyq1, zZGLNyq2);
      p.AxeHorizontal({ReNyqZ1Ut, ReNyqZ2Ut, dZReNyqDiv, echZGLNyqRe, yOriZGLNyq, zZGLNyq1,
                       zZGLNyq2, mInfZGLNyq, mSupZGLNyq, zOriZGLNyq, 1, false,
                       QStringLiteral("Re[[Z]]//2((W))")});
      p.AxeVertical({ImNyqZ1Ut, ImNyqZ2Ut, dZImNyqDiv, echZGLNyqIm, zOriZGLNyq, yZGLNyq1, yZGLNyq2,
                     mDroZGLNyq, mGauZGLNyq, yOriZGLNyq, 1, false,
                     QStringLiteral("Im[[Z]]//2((W))")});
    }
  }
  // Closes what Debut opened and must itself be recorded, so it comes before glEndList.
  gl_grille::Fin();
  glEndList();
}
