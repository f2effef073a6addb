/*
 * Works out the place, size and scale factors of the scope window, its title text and the offset
 * of a floating panel. CalculeTailleFenetre fixes the size first and then calls CalculeFacteurs,
 * which reads it.
 */
#include "scope/display/layout_formulas.h"

#include <algorithm>

#include "platform/numerics.h"

namespace disposition {
int r(double x) { return platform::Round32(x); }
int t(double x) { return platform::Trunc32(x); }
}  // namespace disposition


void CalculeFacteurs(TTailleFenetre& f) {
  using disposition::r;
  using disposition::t;
  f.coDimH = static_cast<float>(f.larfiche) / 1020.0f;
  f.coDimV = static_cast<float>(f.haufiche) / 708.0f;
  f.codimMax = f.coDimH > f.coDimV ? f.coDimH : f.coDimV;
  const double H = f.coDimH, V = f.coDimV;
  f.rlfB3 = std::min(t(3 * H), 7);
  f.rlfB4 = std::min(t(4 * H), 7);
  f.rlfB5 = std::min(t(5 * H), 7);
  f.espHorBtn = std::max(t(1.5 * H), 1);
  f.wiLed = t(14 * H);
  f.larPann = r(240 * H);
  f.hauPann = r(95 * V);
}

TTailleFenetre CalculeTailleFenetre(const TEntreeTailleFenetre& e) {
  using disposition::r;
  TTailleFenetre f;
  const double option = e.optionTaille;
  f.larfiche = r((e.larScr - 580) / 100.0 * option + 576);
  f.haufiche = r((e.hauScr - e.hauteurBarre - 403) / 100.0 * option + 403);
  // At option 100 on a 1920 x 1080 screen with a bar of 60, the size is 1916 x 1020; 1916 exceeds
  // 1.8 x 1020, so the width becomes 1836.
  if (f.larfiche > 1.8 * f.haufiche)
    f.larfiche = r(1.8 * f.haufiche);
  else if (f.haufiche > f.larfiche / 1.25)
    f.haufiche = r(f.larfiche / 1.25);
  f.Left = e.zoneTravailLeft + 2;
  // Below the control bar, title and all: the bar stays on top and would hide what it covers.
  f.Top = e.zoneTravailTop + e.hauteurBarre;
  // Must follow the aspect limits, or the factors would describe another size.
  CalculeFacteurs(f);
  return f;
}

QString TitreCentre(const QString& titreApplication, const QString& mot, int largeurPanel,
                    const std::function<int(const QString&)>& largeur) {
  QString s = QStringLiteral("  ") + titreApplication;
  const QString demiMot = mot.left(mot.length() / 2);
  // A bound on the blanks keeps a zero-width font from looping for ever.
  for (int n = 0; n < 10000; ++n) {
    s += u' ';
    if (largeur(s + demiMot) >= largeurPanel / 2.0) break;
  }
  return s + mot;
}

int PositionPanneauFlottant(int pos, int ancienDebut, float co, int debut, int fin, int taille) {
  int p = disposition::t((pos - ancienDebut) * static_cast<double>(co)) + debut;
  // The far limit is applied last and wins: a panel of 120 in an area from 0 to 100 lands at -20.
  p = std::max(p, debut);
  return std::min(p, fin - taille);
}
