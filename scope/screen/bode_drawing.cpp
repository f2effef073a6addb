// GDI drawing of the Bode diagrams (gain, phase, Nyquist, Black) and of the impedance diagrams
// (value diagram of the real part, imaginary part and modulus, phase, Nyquist): engraved
// grids with their relief, graduations, value labels, axis titles and frames.
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/screen/drawing_helpers.h"
#include "scope/screen/gl_value_labels.h"
#include "scope/screen/scope_screen.h"

using ecran_detail::ExposantDecade;
using ecran_detail::kGraduationsMax;
using ecran_detail::Ligne;
using ecran_detail::TexteDecade;
using platform::Round32;
using platform::TCanvas;
using platform::TColor;
using platform::Trunc32;

namespace {

// A text with ascenders and descenders whose height places the frequency labels.
const QString kTexteEchantillon = QStringLiteral("Hg");

int Signe(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Pascal's div on small integers: the quotient truncated toward zero.
int DivTronque(int a, int b) { return a / b; }

// The graduation numbers of the multiples of d inside low..high, with a tolerance of 0.1 %;
// empty when the step or the range is not usable or too many graduations would follow.
bool Graduations(double bas, double haut, double d, int& premier, int& dernier) {
  if (!(std::isfinite(bas) && std::isfinite(haut) && std::isfinite(d) && d > 0)) return false;
  const int s = Signe(bas);
  const int t = Signe(haut);
  premier = Trunc32((1 - 0.001 * s) * bas / d) + DivTronque(s + 1, 2);
  dernier = Trunc32((1 + 0.001 * t) * haut / d) + DivTronque(t - 1, 2);
  return static_cast<long long>(dernier) - premier <= kGraduationsMax;
}

// One value axis of a diagram.
struct Axe {
  double bas = 0, haut = 0;  // range
  double pas = 0;            // graduation step
  double ech = 0;            // pixels per unit
  int origine = 0;           // position of the value 0 (y for a vertical axis, x otherwise)
  int ticks = 0;             // column (vertical axis) or row (horizontal axis) of the ticks
  QString titre;             // empty: none
  double facteur = 1;        // stored value to shown value
  bool phase = false;        // dotted lines at the multiples of pi/2
};

// A diagram's edges and inner margins.
struct Cadre {
  int gauche = 0, droite = 0, haut = 0, bas = 0;
  int mG = 0, mD = 0, mS = 0, mI = 0;
};

class PeintreQuadrants {
 public:
  PeintreQuadrants(TEcranOscillo& e, TCanvas& c, const TParamDessinOsc& p, const TPolice& texte,
                   const TPolice& symbole)
      : e_(e), c_(c), p_(p), texte_(texte), symbole_(symbole) {
    H_ = Round32(static_cast<long double>(e.hauGO) * e.zoomO * e.codivE * 0.25L /
                 std::max(e.nbDivVO, 1));
    w_ = ArrondiMax(static_cast<float>(Round32(0.08L * e.ppdOh * e.zoomO)), 2);
  }

  // ---- Passes -------------------------------------------------------------------------------

  void ombre() {
    passePrincipale_ = false;
    c_.Pen.Color = p_.couleur(kClDBOmbre);
  }
  void principal() {
    passePrincipale_ = true;
    c_.Pen.Color = p_.couleur(kClDBQuad);
  }

  // A vertical line at x from y1 to y2: the shadow one pixel line at x + pw1_, the band at
  // x - pw2_ .. x + pw1_ - 1.
  void verticale(int x, int y1, int y2) {
    if (!passePrincipale_) {
      Ligne(c_, x + e_.pw1_, y1, x + e_.pw1_, y2);
      return;
    }
    for (int o = -e_.pw2_; o <= e_.pw1_ - 1; ++o) Ligne(c_, x + o, y1, x + o, y2);
  }
  void horizontale(int y, int x1, int x2) {
    if (!passePrincipale_) {
      Ligne(c_, x1, y + e_.pw1_, x2, y + e_.pw1_);
      return;
    }
    for (int o = -e_.pw2_; o <= e_.pw1_ - 1; ++o) Ligne(c_, x1, y + o, x2, y + o);
  }

  // ---- Value grids --------------------------------------------------------------------------

  // Value grid along the vertical axis; x1..x2 is the column of the diagram.
  void grilleV(const Axe& a, const Cadre& k, int x1, int x2) {
    const int X0 = e_.posXO;
    auto y = [&](double v) { return e_.posYO + a.origine - Round32(v * e_.zoomO * a.ech); };
    const int xa = X0 + e_.fzmbX(static_cast<float>(x1 + k.mG));
    const int xb = X0 + e_.fzmbX(static_cast<float>(x2 - k.mD));
    horizontale(y(a.bas), xa, xb);
    horizontale(y(a.haut), xa, xb);
    int premier = 0, dernier = -1;
    if (Graduations(a.bas, a.haut, a.pas, premier, dernier)) {
      const int xDemi = X0 + e_.fzmbX(static_cast<float>(x1 + k.mG / 2));
      for (int n = premier; n <= dernier; ++n) horizontale(y(n * a.pas), xDemi, xb);
    }
    int p5 = 0, d5 = -1;
    if (Graduations(a.bas, a.haut, a.pas / 5, p5, d5))
      for (int n = p5; n <= d5; ++n)
        horizontale(y(n * a.pas / 5), X0 + a.ticks - w_, X0 + a.ticks + w_);
    if (a.phase) pointilles(a, [&](double v) { horizontale(y(v), xa, xb); });
    if (!passePrincipale_) return;
    if (!a.titre.isEmpty())
      titre(a.titre, X0 + e_.fzmbX(static_cast<float>(x1 + k.mG + 6)),
            e_.posYO + e_.fzmbY(static_cast<float>(k.haut)), 0);
    if (premier > dernier) return;
    policeEtiquettes();
    const std::vector<QString> textes = TextesAxeValeurs(premier, dernier, a.pas, a.facteur);
    const int xDroite =
        X0 + e_.fzmbX(static_cast<float>(x1 + k.mG - 2)) - Round32(a.pas * 0.1 * e_.zoomO * a.ech);
    for (int n = premier; n <= dernier; ++n) {
      const QString& s = textes[static_cast<std::size_t>(n - premier)];
      c_.TextOut(xDroite - c_.TextWidth(s), y(n * a.pas) - c_.TextHeight(s) + 2, s);
    }
  }

  // Value grid along the horizontal axis.
  void grilleH(const Axe& a, const Cadre& k) {
    const int Y0 = e_.posYO;
    auto x = [&](double v) { return e_.posXO + a.origine + Round32(v * e_.zoomO * a.ech); };
    const int ya = Y0 + e_.fzmbY(static_cast<float>(k.haut + k.mS));
    const int yb = Y0 + e_.fzmbY(static_cast<float>(k.bas - k.mI));
    verticale(x(a.bas), ya, yb);
    verticale(x(a.haut), ya, yb);
    int premier = 0, dernier = -1;
    if (Graduations(a.bas, a.haut, a.pas, premier, dernier))
      for (int n = premier; n <= dernier; ++n) verticale(x(n * a.pas), ya, yb);
    int p5 = 0, d5 = -1;
    if (Graduations(a.bas, a.haut, a.pas / 5, p5, d5))
      for (int n = p5; n <= d5; ++n)
        verticale(x(n * a.pas / 5), Y0 + a.ticks - w_, Y0 + a.ticks + w_);
    if (a.phase) pointilles(a, [&](double v) { verticale(x(v), ya, yb); });
    if (!passePrincipale_) return;
    if (!a.titre.isEmpty()) titre(a.titre, x(a.haut), yb, 2);
    if (premier > dernier) return;
    policeEtiquettes();
    const std::vector<QString> textes = TextesAxeValeurs(premier, dernier, a.pas, a.facteur);
    const int h = c_.TextHeight(kTexteEchantillon);
    const int haut = yb + Round32((k.mI * static_cast<long double>(e_.zoomO) - h) / 2);
    for (int n = premier; n <= dernier; ++n) {
      const QString& s = textes[static_cast<std::size_t>(n - premier)];
      const int w = c_.TextWidth(s);
      const long double centre =
          std::min(a.origine + n * a.pas * e_.zoomO * a.ech,
                   a.origine + (a.haut + 0.1 * a.pas) * e_.zoomO * a.ech - w / 2.0);
      c_.TextOut(e_.posXO + Round32(centre) - w / 2, haut, s);
    }
  }

  // Dotted lines at every multiple of pi/2 of the stored phase inside the range, zero aside.
  template <typename F>
  void pointilles(const Axe& a, F ligne) {
    int premier = 0, dernier = -1;
    if (!Graduations(a.bas, a.haut, std::numbers::pi / 2, premier, dernier)) return;
    c_.Pen.Style = platform::psDot;
    for (int n = premier; n <= dernier; ++n)
      if (n != 0) ligne(n * std::numbers::pi / 2);
    c_.Pen.Style = platform::psSolid;
  }

  void titre(const QString& s, int x, int y, int option) {
    e_.tsc.ecritFormuleG(c_, x, y, option, 0, p_.couleur(kClDBTexte), kSansCouleur, kSansCouleur,
                         texte_.nom, symbole_.nom, H_, H_, s);
    c_.Brush.SetStyle(platform::bsClear);
  }

  void policeEtiquettes() {
    c_.Font.Name = texte_.nom;
    c_.Font.Height = H_;
    c_.Font.Color = p_.couleur(kClDBTexte);
    c_.Brush.SetStyle(platform::bsClear);
  }

  // ---- Frequency grid -----------------------------------------------------------------------

  // The frequency grid of a diagram of the frequency column: graduation line `ligne`, inner
  // edges from the frame; labels in the main pass.
  void grilleFreq(const Cadre& k, int ligne, int typeEchFreq) {
    const double F1 = e_.fg1BodeZ, F2 = e_.fg2BodeZ;
    if (!(std::isfinite(F1) && std::isfinite(F2) && F1 > 0 && F2 > F1)) return;
    const bool lin = typeEchFreq == 0;
    const int a = e_.posYO + ligne;
    const int r = Round32(0.08L * e_.ppdOv * e_.zoomO);
    const int cBas = std::max(e_.posYO + e_.fzmbY(static_cast<float>(k.bas - k.mI)), a + r);
    const int gHaut = std::min(e_.posYO + e_.fzmbY(static_cast<float>(k.haut + k.mS)), a - r);
    auto xf = [&](double f) {
      if (lin) return e_.xOriBodeDbTrZ + Round32(e_.zoomO * e_.echBodeZFreqLin * (f - F1));
      return e_.xOriBodeDbTrZ + Round32(std::log10(f / F1) * e_.zoomO * e_.echBodeZFreqLog);
    };
    auto pleine = [&](double f) { verticale(e_.posXO + xf(f), cBas, gHaut); };
    auto tick = [&](double f) { verticale(e_.posXO + xf(f), a - r, a + r); };

    pleine(F1);
    if (lin || e_.modeDessinDecadesBodeZ == 1) {
      const double D = lin ? e_.dfDivLinBodeZ : e_.dfDivLogBodeZ;
      if (!(std::isfinite(D) && D > 0) || (F2 - F1) / D > kGraduationsMax) return;
      if (lin) {
        const double o = Round32((Trunc32(0.99999 * F1 / D) + 1) * D);
        for (int i = 1; o - i * D / 5 > F1 && i <= 5; ++i) tick(o - i * D / 5);
        for (double f = o; f < F2; f += D) {
          pleine(f);
          for (int i = 1; i <= 4; ++i) tick(f + i * 0.2 * D);
        }
      } else {
        const double o = Round32(Trunc32(0.99999 * F1 / D) * D);
        for (int i = 1; o - i * D / 5 > F1 && i <= 5; ++i) tick(o - i * D / 5);
        for (double f = o; f < F2; f += D) {
          if (F1 * 0.999 < f && f < F2 * 1.0001) {
            pleine(f);
            for (int i = 1; i <= 4; ++i) tick(f + i * 0.2 * D);
          }
        }
      }
      pleine(F2);
      if (passePrincipale_) etiquettesFreqLin(D, F1, F2, cBas, xf);
      return;
    }
    const double E = e_.f1DecEntBodeZ;
    const int N = std::clamp(e_.nbGradParDecadeBodeZ, 0, 9);
    const int nDec = std::clamp(e_.nbDecadesEntBodeZ, 0, 30);
    const int l0 = E > 0 ? Trunc32(F1 / (E / 10) * 1.00001) : N + 1;
    for (int l = std::max(l0, 0); l <= N; ++l) {
      const double f = l * E / 10;
      if (f > 0.9999 * F1) {
        pleine(f);
        for (int i = 1; i <= 4; ++i) tick((l + 0.2 * i) * E / 10);
      }
    }
    double G = E;
    for (int n = 0; n < nDec; ++n, G *= 10)
      for (int l = 1; l <= N; ++l) {
        pleine(l * G);
        for (int i = 1; i <= 4; ++i) tick((l + 0.2 * i) * G);
      }
    const int J = G > 0 ? std::min(Trunc32((F2 - G) / G * 1.00001) + 1, 10) : 0;
    for (int l = 1; l <= J; ++l) {
      if (l * G < F2 * 1.0001) pleine(l * G);
      for (int i = 1; i <= 4; ++i)
        if ((l + 0.2 * i) * G < F2 * 1.0001) tick((l + 0.2 * i) * G);
    }
    pleine(F2);
    if (passePrincipale_) etiquettesFreqDecades(E, N, nDec, l0, G, F1, F2, cBas, xf);
  }

  // One label every second graduation, in the current canvas font.
  template <typename X>
  void etiquettesFreqLin(double D, double F1, double F2, int cBas, X xf) {
    c_.Brush.SetStyle(platform::bsClear);
    const int h = c_.TextHeight(kTexteEchantillon);
    const int haut = cBas + Round32((e_.mInfBodeGain * static_cast<long double>(e_.zoomO) - h) / 2);
    double s = Round32(2 * D * (Trunc32(0.99999 * F1 / (2 * D)) + 1));
    if (s < F1) s += 2 * D;
    const int limite = e_.fzmbX(static_cast<float>(e_.xeBodeGainPhaseZ2 - e_.mDroBodeGain / 8));
    for (int n = 0; s < F2 * 1.000001 && n < kGraduationsMax; ++n) {
      const QString t = FormateNombre(1, 6, Round32(s)) + QStringLiteral("Hz");
      const int w = c_.TextWidth(t);
      const int centre = e_.posXO + std::min(xf(s), limite - w / 2);
      c_.TextOut(centre - w / 2, haut, t);
      s = Round32(s) + 2 * D;
    }
  }

  // The labels of the decades. Positions are compared only with labels drawn (a first label has
  // none before it, at whatever column it stands), and a label that would run into the last one
  // drawn (its centre less than 1.1 of its widths right of it) is left out: a decade's first label
  // then waits for the next decade, a later one ends its decade.
  template <typename PositionX>
  void etiquettesFreqDecades(double E, int N, int nDec, int l0, double G, double F1, double F2,
                             int cBas, PositionX xf) {
    c_.Brush.SetStyle(platform::bsClear);
    c_.Font.Color = p_.couleur(kClDBTexte);
    c_.Font.Height = H_;
    const int h = c_.TextHeight(kTexteEchantillon);
    const int haut = cBas + h / 2;
    // The centre of the rightmost label drawn so far.
    std::optional<double> dernier;
    auto ecrit = [&](const QString& s, int centre) {
      c_.TextOut(e_.posXO + centre - c_.TextWidth(s) / 2, haut, s);
      dernier = std::max(dernier.value_or(centre), static_cast<double>(centre));
    };
    // Whether a label centred at x stands at least `largeurs` of its widths right of `avant`
    // (always when there is no label before it).
    auto apres = [&](const std::optional<double>& avant, double x, double largeurs, const QString& s) {
      return !avant || x >= *avant + largeurs * c_.TextWidth(s);
    };
    auto libre = [&](double x, const QString& s) { return apres(dernier, x, 1.1, s); };
    int k = ExposantDecade(E / 10);
    // The partial decade below the first whole one, from right to left: a label where its
    // graduation lies 1.1 of its widths left of the graduation after it.
    if (l0 < N && E > 0) {
      double P = xf(E);
      for (int l = N; l >= l0; --l) {
        const double f = l * E / 10;
        if (!(f > 0.9999 * F1)) continue;
        const QString s = TexteDecade(l, k);
        const int x = xf(f);
        if (x < P - 1.1 * c_.TextWidth(s)) ecrit(s, x);
        P = x;
      }
    }
    double decade = E;
    for (int n = 0; n < nDec; ++n, decade *= 10) {
      ++k;
      // Each label of the decade in turn while the one before it stood 1.7 of its widths right of
      // its own predecessor in the decade; up to the one before the decade's last graduation.
      std::optional<double> precedent;
      for (int l = 1; l <= N; ++l) {
        const QString s = TexteDecade(l, k);
        const int x = xf(l * decade);
        if (!libre(x, s)) break;
        ecrit(s, x);
        if (!(l + 1 < N && apres(precedent, x, 1.7, s))) break;
        precedent = x;
      }
    }
    ++k;
    const int X = e_.fzmbX(static_cast<float>(e_.xeBodeGainPhaseZ2 - e_.mDroBodeGain / 8));
    if (G >= F2) {
      const QString s = TexteDecade(1, k);
      const int w = c_.TextWidth(s);
      const int centre = std::min(xf(F2), X - w / 2);
      if (!dernier || centre > *dernier + 1.6 * w) ecrit(s, centre);
      return;
    }
    const int J = std::min(Trunc32((F2 - G) / G * 1.00001) + 1, 10);
    std::optional<double> dansLaDecade;
    for (int l = 1; l <= J - 1; ++l) {
      const QString s = TexteDecade(l, k);
      const int w = c_.TextWidth(s);
      const int centre = std::min(xf(l * G), X - w / 2);
      if ((dansLaDecade && !(centre > *dansLaDecade + 1.7 * w)) || !libre(centre, s)) break;
      ecrit(s, centre);
      dansLaDecade = centre;
    }
    const QString s = TexteDecade(J, k);
    const int w = c_.TextWidth(s);
    const int centre = std::min(xf(J * G), X - w / 2);
    if ((!dansLaDecade || centre > *dansLaDecade + 1.6 * w) && libre(centre, s)) ecrit(s, centre);
  }

  // ---- Frame and legend ---------------------------------------------------------------------

  void cadre(const Cadre& k) {
    const int A = e_.posXO + e_.fzmbX(static_cast<float>(k.gauche));
    const int B = e_.posXO + e_.fzmbX(static_cast<float>(k.droite));
    const int C = e_.posYO + e_.fzmbY(static_cast<float>(k.haut));
    const int D = e_.posYO + e_.fzmbY(static_cast<float>(k.bas));
    const int p = e_.pw1_;
    ombre();
    c_.MoveTo(A + p, C + p);
    c_.LineTo(B + p, C + p);
    c_.LineTo(B + p, D + p);
    c_.LineTo(A + p, D + p);
    c_.LineTo(A + p, C + p);
    principal();
    c_.Pen.Color = p_.couleur(kClDBOmbre);
    verticale(A, C, D);
    horizontale(D, A + p, B + p);
    verticale(B, C, D);
    c_.Pen.Color = p_.couleur(kClDBQuad);
    verticale(A, C, D);
    verticale(B, C, D);
    horizontale(C, A + p, B + p);
    horizontale(D, A + p, B + p);
  }

  void legendeZ() {
    const long double u = e_.larGBodeZ * static_cast<long double>(e_.zoomO) / 800;
    const int x0 = e_.posXO + e_.fzmbX(static_cast<float>(e_.xeBodeGainPhaseZ1 + e_.mGauZZ + 6));
    int x = x0;
    int y = e_.posYO + e_.fzmbY(static_cast<float>(e_.yeZZ1));
    const TColor cl = p_.couleur(kClDBTexte);
    c_.Pen.Style = platform::psSolid;
    c_.Pen.Color = cl;
    c_.Font.Color = cl;
    c_.Font.Style = platform::TFontStyles{};
    c_.Brush.SetStyle(platform::bsClear);
    const long double h4 = static_cast<long double>(e_.hauGO) * e_.zoomO * e_.codivE * 0.25L /
                           std::max(e_.nbDivVO, 1) / 4;
    const int m = ArrondiMax(
        static_cast<float>(ArrondiMin(static_cast<float>(h4), p_.epCourbes * e_.zoomO)), 1);
    const int km = m / 2 + 1;
    auto marque = [&](long double xa, long double xb) {
      const int yMarque = y + Round32(7 * u);
      for (int o = -(m - km); o <= km - 1; ++o)
        Ligne(c_, Round32(xa), yMarque + o, Round32(xb), yMarque + o);
    };
    auto largeur = [&](const QString& s, const QString& police) {
      c_.Font.Name = police;
      c_.Font.Height = H_;
      return c_.TextWidth(s);
    };
    auto ecrit = [&](const QString& s, const QString& police) {
      const int w = largeur(s, police);
      c_.TextOut(x, y, s);
      x += w;
    };
    const bool lin = e_.typeEchZZE == 0;
    const QString ohm = QStringLiteral("(W)");
    auto largeurNom = [&](const QString& nom) {
      return largeur(nom, texte_.nom) + (lin ? largeur(ohm, symbole_.nom) : 0);
    };
    const QString nomZ = lin ? QStringLiteral("|Z|") : QStringLiteral("Log|Z|");
    const QString nomRe = lin ? QStringLiteral("Re[Z]") : QStringLiteral("Log|Re[Z]|");
    const QString nomIm = lin ? QStringLiteral("Im[Z]") : QStringLiteral("Log|Im[Z]|");
    const long double marquesRe = 3 * u + 5 * e_.ppReZe + e_.lpReZe;
    const long double marquesIm = 3 * u + 3 * e_.ppImZe + e_.lpImZe;
    // The gaps between the items, 150 units of a screen 800 wide, narrowed so that the legend
    // stays inside the value diagram when the Nyquist diagram takes the rest of the screen (to
    // whole pixels, so that the rounding of the advances does not push the last item onto a
    // second row); a gap keeps room for the marks drawn in it.
    const int intervalles = (e_.modeZModZE && (e_.modeZReZE || e_.modeZImZE) ? 1 : 0) +
                            (e_.modeZReZE && e_.modeZImZE ? 1 : 0);
    long double fixe = 0;
    if (e_.modeZModZE) fixe += largeurNom(nomZ);
    if (e_.modeZReZE) fixe += largeurNom(nomRe) + (e_.modeZImZE ? 0 : marquesRe);
    if (e_.modeZImZE) fixe += largeurNom(nomIm) + marquesIm;
    const int droite = e_.posXO + e_.fzmbX(static_cast<float>(e_.xeBodeGainPhaseZ2 - e_.mDroZZ));
    long double intervalle = 150 * u;
    if (intervalles > 0 && x + fixe + intervalles * intervalle > droite)
      intervalle = std::max(std::floor((droite - x - fixe) / intervalles),
                            (e_.modeZReZE ? marquesRe : 3 * u) + 4 * u);
    if (e_.modeZModZE) {
      ecrit(nomZ, texte_.nom);
      if (lin) ecrit(ohm, symbole_.nom);
      if (e_.modeZReZE || e_.modeZImZE) {
        marque(x + 3 * u, x + intervalle * 2 / 3);
        x += Round32(intervalle);
      }
    }
    // An item that still does not fit goes to the next row, from the legend's left end.
    const int rangee = largeur(nomZ, texte_.nom) > 0 ? c_.TextHeight(nomZ) + Round32(4 * u) : H_;
    auto place = [&](long double longueur) {
      if (x > x0 && x + longueur > droite) {
        x = x0;
        y += rangee;
      }
    };
    if (e_.modeZReZE) {
      place(largeurNom(nomRe) + marquesRe);
      ecrit(nomRe, texte_.nom);
      if (lin) ecrit(ohm, symbole_.nom);
      for (int t = 0; t <= 5; ++t)
        marque(x + 3 * u + t * e_.ppReZe, x + 3 * u + t * e_.ppReZe + e_.lpReZe);
      x += Round32(intervalle);
    }
    if (e_.modeZImZE) {
      place(largeurNom(nomIm) + marquesIm);
      ecrit(nomIm, texte_.nom);
      if (lin) ecrit(ohm, symbole_.nom);
      for (int t = 0; t <= 3; ++t)
        marque(x + 3 * u + t * e_.ppImZe, x + 3 * u + t * e_.ppImZe + e_.lpImZe);
    }
    c_.Font.Name = texte_.nom;
    c_.Font.Height = H_;
  }

 private:
  TEcranOscillo& e_;
  TCanvas& c_;
  const TParamDessinOsc& p_;
  const TPolice& texte_;
  const TPolice& symbole_;
  int H_ = 0;  // height of labels and titles
  int w_ = 2;  // half-length of the value ticks
  bool passePrincipale_ = false;
};

QString TitrePhase(const QString& unite) {
  return QStringLiteral("Phase //2f//1((") + unite + QStringLiteral("))");
}

}  // namespace

void TEcranOscillo::DessineQuadBodeZ(TCanvas& canvas1, TParamDessinOsc pdessin, int mg1,
                                     const TPolice& police1, const TPolice& police2,
                                     const TPolice& /*police3*/) {
  rgnEcran =
      platform::CreateRectRgn(posXO + x1eO_, posYO + y1eO_, posXO + x2eO_ + 1, posYO + y2eO_ + 1);
  canvas1.SelectClipRgn(rgnEcran);
  if (mg1 != mgBode && mg1 != mgZ) return;
  pw_ = ArrondiMax(pdessin.epQuad * zoomO, 1);
  pw1_ = ArrondiMax(static_cast<float>(pw_ / 2 + 1), 1);
  pw2_ = pw_ - pw1_;
  canvas1.Pen.Style = platform::psSolid;
  canvas1.Pen.Width = 1;
  canvas1.Brush.SetStyle(platform::bsClear);
  PeintreQuadrants q(*this, canvas1, pdessin, police1, police2);
  const QString titrePhase = TitrePhase(sUPhaseE);

  // A diagram of the frequency column: frequency grid, value grid, frame.
  auto diagrammeFreq = [&](const Cadre& k, int ligne, int typeFreq, const Axe& a, bool legende) {
    q.ombre();
    q.grilleFreq(k, ligne, typeFreq);
    q.grilleV(a, k, xeBodeGainPhaseZ1, xeBodeGainPhaseZ2);
    q.principal();
    q.grilleFreq(k, ligne, typeFreq);
    q.grilleV(a, k, xeBodeGainPhaseZ1, xeBodeGainPhaseZ2);
    if (legende) q.legendeZ();
    q.cadre(k);
  };
  // A diagram with two value axes: vertical, horizontal, frame.
  auto diagrammeXY = [&](const Cadre& k, const Axe& v, const Axe& h, bool pointCritique) {
    q.ombre();
    q.grilleV(v, k, k.gauche, k.droite);
    q.grilleH(h, k);
    q.principal();
    q.grilleV(v, k, k.gauche, k.droite);
    q.grilleH(h, k);
    if (pointCritique) dessinePointCritique(canvas1, pdessin);
    q.cadre(k);
  };

  if (mg1 == mgBode) {
    if (modeGainE) {
      const Cadre k{xeBodeGainPhaseZ1, xeBodeGainPhaseZ2, yeBodeGain1,  yeBodeGain2,
                    mGauBodeGain,      mDroBodeGain,      mSupBodeGain, mInfBodeGain};
      Axe a;
      if (typeEchBodeGainE == 0)
        a = {Trg1, Trg2, dtrDiv, echBodeTr, yOriBodeGainTr, xOriBodeDbTrZ, QStringLiteral("|H|")};
      else
        a = {gg1,
             gg2,
             dggDiv_,
             echBodedB,
             yOriBodeGaindb,
             xOriBodeDbTrZ,
             QStringLiteral("Gain((dB))")};
      diagrammeFreq(k, ySousGradGainV, typeEchBodeFreqE, a, false);
    }
    if (modePhaseE) {
      const Cadre k{xeBodeGainPhaseZ1, xeBodeGainPhaseZ2, yeBodePhase1,  yeBodePhase2,
                    mGauBodePhase,     mDroBodePhase,     mSupBodePhase, mInfBodePhase};
      const Axe ph{phaseG1,       phaseG2,    dPhaseDiv, echBodePhase, yOriBodePhase,
                   xOriBodePhase, titrePhase, coPhaseE,  true};
      diagrammeFreq(k, ySousGradPhaseV, typeEchBodeFreqE, ph, false);
    }
    if (modeNyquistE) {
      const Cadre k{xeBodeNyq1,  xeBodeNyq2,  yeBodeNyq1,  yeBodeNyq2,
                    mGauBodeNyq, mDroBodeNyq, mSupBodeNyq, mInfBodeNyq};
      const Axe v{ImagNyqG1Ut,
                  ImagNyqG2Ut,
                  dImagNyqDiv,
                  echBodeNyqImag,
                  yOriBodeNyq,
                  xOriBodeNyq,
                  QStringLiteral("Im[[H]]")};
      const Axe h{ReNyqG1Ut,
                  ReNyqG2Ut,
                  dReNyqDiv,
                  echBodeNyqReel,
                  xOriBodeNyq,
                  yOriBodeNyq,
                  QStringLiteral("Re[[H]]")};
      diagrammeXY(k, v, h, voirPointCritiqueE);
    }
    if (modeBlackE) {
      const Cadre k{xeBodeBlack1,  xeBodeBlack2,  yeBodeBlack1,  yeBodeBlack2,
                    mGauBodeBlack, mDroBodeBlack, mSupBodeBlack, mInfBodeBlack};
      const Axe v{gg1,
                  gg2,
                  dgBlackDiv,
                  echBodeBlackDB,
                  yOriBodeBlack,
                  xOriBodeBlack,
                  QStringLiteral("Gain((dB))")};
      const Axe h{phaseG1,           phaseG2,       dPhaseBlackDiv,
                  echBodeBlackPhase, xOriBodeBlack, yOriBodeBlack,
                  titrePhase,        coPhaseE,      true};
      diagrammeXY(k, v, h, false);
    }
  } else {
    if (modeZReZE || modeZImZE || modeZModZE) {
      const Cadre k{
          xeBodeGainPhaseZ1, xeBodeGainPhaseZ2, yeZZ1, yeZZ2, mGauZZ, mDroZZ, mSupZZ, mInfZZ};
      Axe a;
      if (typeEchZZE == 0)
        a = {Z1Ut, Z2Ut, dZUtDiv, echZZLin, yOriZZLin, xOriZZ, {}};
      else
        a = {LogZ1Ut, LogZ2Ut, dLogZUtDiv, echZZLog, yOriZZLog, xOriZZ, {}};
      diagrammeFreq(k, ySousGradZZV, typeEchZFreqE, a, true);
    }
    if (modeZPhiZE) {
      const Cadre k{xeBodeGainPhaseZ1, xeBodeGainPhaseZ2, yeZPhi1,  yeZPhi2,
                    mGauZPhi,          mDroZPhi,          mSupZPhi, mInfZPhi};
      const Axe a{PhiZ1, PhiZ2, dZPhiDiv, echZPhi, yOriZPhi, xOriZPhi, titrePhase, coPhaseE, true};
      diagrammeFreq(k, ySousGradZPhiV, typeEchZFreqE, a, false);
    }
    if (modeZNyquistE) {
      const Cadre k{xeZNyq1, xeZNyq2, yeZNyq1, yeZNyq2, mGauZNyq, mDroZNyq, mSupZNyq, mInfZNyq};
      const Axe v{ImNyqZ1Ut,
                  ImNyqZ2Ut,
                  dZImNyqDiv,
                  echZNyqIm,
                  yOriZNyq,
                  xOriZNyq,
                  QStringLiteral("Im[[Z]]((//2W//1))")};
      const Axe h{ReNyqZ1Ut,
                  ReNyqZ2Ut,
                  dZReNyqDiv,
                  echZNyqRe,
                  xOriZNyq,
                  yOriZNyq,
                  QStringLiteral("Re[[Z]]((//2W//1))")};
      diagrammeXY(k, v, h, false);
    }
  }
  canvas1.SelectClipRgn(std::nullopt);
}

void TEcranOscillo::dessinePointCritique(TCanvas& canvas1, TParamDessinOsc pDessin) {
  if (!modeNyquistE) return;
  const TColor c = pDessin.couleur(kClDBQuad);
  canvas1.Pen.Color = c;
  // The brush takes the colour but keeps its style: clear inside the quadrant drawing, so that
  // only the outline shows there.
  const platform::TBrushStyle style = canvas1.Brush.Style();
  canvas1.Brush.SetColor(c);
  canvas1.Brush.SetStyle(style);
  const int x = posXO + xOriBodeNyq + Round32(-static_cast<long double>(zoomO) * echBodeNyqReel);
  const int y = posYO + yOriBodeNyq;
  const int a = Trunc32(0.08L * zoomO * ppdOh);
  const int b = Trunc32(0.08L * zoomO * ppdOv);
  canvas1.Ellipse(x - a, y - b, x + a, y + b);
}
