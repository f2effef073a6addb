#pragma once
// What the Bode and impedance sessions share, whichever screen draws the diagrams: the range's
// edits read, the simulator's RC low-pass for the expectations, a log frequency axis laid over
// columns, and the steps of a session with the measuring cursors: drags of cursor lines one after
// the other, and reads of read-out lines.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <optional>
#include <vector>

#include "devices/ql7/simulator/simulated_circuits_table.h"
#include "tests/app/analysis_diagrams_on_screen.h"
#include "tests/app/cursor_readouts_on_screen.h"
#include "tests/support/program_session.h"

namespace testing_support {

// The frequency at a column of a log axis whose ends F1 and F2 lie on the columns x1 and x2
// (the columns may grow either way), and the frequency one pixel spans there.
inline double FrequenceColonne(double x, double x1, double x2, double F1, double F2) {
  return F1 * std::pow(F2 / F1, (x - x1) / (x2 - x1));
}
inline double PixelFrequence(double f, double x1, double x2, double F1, double F2) {
  return f * std::log(F2 / F1) / std::abs(x2 - x1);
}
inline double ColonneFrequence(double f, double x1, double x2, double F1, double F2) {
  return x1 + (x2 - x1) * std::log10(f / F1) / std::log10(F2 / F1);
}

// A logarithmic frequency axis read off the grid a screen draws: the vertical lines at 1..9 ×
// 10^k strictly within [F1, F2] found on the rows [haut, bas] of a picture near the columns an
// estimate (x1, x2 for F1, F2) puts them, and the least-squares line through their centres
// (a line two pixels wide centred between its columns). A line is lighter than the columns two
// pixels either side on three quarters of the rows, so that curves crossing it leave it found.
struct TAxeDeGrille {
  int lignes = 0, decades = 0;
  double origine = 0, pente = 0;  // the column of log10 f
  double Frequence(double x) const { return std::pow(10.0, (x - origine) / pente); }
  double Pixel(double f) const { return f * std::log(10.0) / std::abs(pente); }
};
inline std::optional<TAxeDeGrille> AxeDeGrille(const QImage& image, int haut, int bas, int gauche, int droite, double x1,
                                               double x2, double F1, double F2) {
  const auto clair = [&](int x, int y) { return qGray(image.pixel(x, y)); };
  std::vector<std::pair<int, int>> lignes;  // (first column, width)
  haut = std::max(haut, 0), bas = std::min(bas, image.height() - 1);
  for (int x = std::max(gauche, 2); x <= std::min(droite, image.width() - 3); ++x) {
    int n = 0;
    for (int y = haut; y <= bas; ++y) n += clair(x, y) > std::min(clair(x - 2, y), clair(x + 2, y)) + 10;
    if (n <= (bas - haut + 1) * 3 / 4) continue;
    if (!lignes.empty() && lignes.back().first + lignes.back().second == x) ++lignes.back().second;
    else lignes.push_back({x, 1});
  }
  TAxeDeGrille a;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (double d = 1; d <= 1e7; d *= 10)
    for (int k = 1; k <= 9; ++k) {
      const double f = k * d;
      if (f <= F1 * 1.001 || f >= F2 * 0.999) continue;
      const double attendue = ColonneFrequence(f, x1, x2, F1, F2);
      const std::pair<int, int>* proche = nullptr;
      const auto centre = [](const std::pair<int, int>& l) { return l.first + l.second / 2.0; };
      for (const auto& l : lignes)
        if (proche == nullptr || std::abs(centre(l) - attendue) < std::abs(centre(*proche) - attendue)) proche = &l;
      if (proche == nullptr || std::abs(centre(*proche) - attendue) > 3 || proche->second > 2) continue;
      const double l = std::log10(f), x = centre(*proche);
      sx += l, sy += x, sxx += l * l, sxy += l * x;
      ++a.lignes;
      a.decades += k == 1;
    }
  if (a.lignes < 6 || a.decades < 1) return std::nullopt;
  const double n = a.lignes;
  a.pente = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  a.origine = (sy - a.pente * sx) / n;
  return a;
}

// The uncertainty a frequency read-out states ("985  Hz ± 8  Hz", "1,23 kHz ± 0,01 kHz"), in the
// unit without prefix; nothing without one.
inline std::optional<double> IncertitudeLue(const QString& texte) {
  const int pm = texte.indexOf(QChar(0xB1));
  if (pm < 0) return std::nullopt;
  const QStringList mots = texte.mid(pm + 1).simplified().split(QLatin1Char(' '));
  if (mots.size() < 2) return std::nullopt;
  bool ok = false;
  const double v = QString(mots[0]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (!ok) return std::nullopt;
  const QChar p = mots[1].size() > 1 ? mots[1].front() : QChar();
  const double facteur = p == QLatin1Char('k') ? 1e3 : p == QLatin1Char('M') ? 1e6 : p == QLatin1Char('m') ? 1e-3 : 1;
  return v * facteur;
}

// The simulated RC low-pass's gain in dB (from the table of the simulated circuits), and its
// slope in dB a decade, at f for the cut-off fc.
inline double GainRC(double f, double fc) {
  const double r = 1000.0, c = 1.0 / (2.0 * std::numbers::pi * fc * r);
  return 20.0 * std::log10(std::abs(ql7sim::TransfertCircuitSimule(
                      static_cast<std::int32_t>(ql7sim::GenreCircuit::PasseBas), f, r, c)));
}
inline double PenteGainRC(double f, double fc) {
  const double x2 = (f / fc) * (f / fc);
  return -20 * x2 / (1 + x2);
}

// The four cursor lines of a diagram: vertical (frequency) ones left to right, horizontal ones
// top to bottom.
struct LignesDesCurseurs {
  std::vector<LigneCurseur> v, h;
  bool Completes() const { return v.size() == 2 && h.size() == 2; }
};

// One drag of a cursor line: the vertical or horizontal one of that index among the lines the
// previous drag left, to a column or a row of the screen.
struct TGlisse {
  bool verticale;
  std::size_t indice;
  int cible;
  const char* quoi;
};

// The drags one after the other on a screen that drags one line (GlisseCurseur(line, vertical,
// target) gives the lines once the dragged one stands there); the lines after the last, or none
// when a line did not follow the pointer (the test fails with its name).
template <typename Ecran>
std::optional<LignesDesCurseurs> GlisseCurseurs(Ecran& ecran, LignesDesCurseurs c, std::initializer_list<TGlisse> glisses) {
  for (const TGlisse& g : glisses) {
    const std::vector<LigneCurseur>& lignes = g.verticale ? c.v : c.h;
    if (g.indice >= lignes.size()) {
      ADD_FAILURE() << g.quoi << ": no such line";
      return std::nullopt;
    }
    const std::optional<LignesDesCurseurs> apres = ecran.GlisseCurseur(lignes[g.indice], g.verticale, g.cible);
    if (!apres) {
      ADD_FAILURE() << g.quoi << " did not follow the pointer to " << g.cible;
      return std::nullopt;
    }
    c = *apres;
  }
  return c;
}

// One line of a read-out panel to read: the panel, the line's number, its text around the value,
// the value expected, what one pixel of its axis is worth, and within how many pixels' worth the
// value read must come.
struct TLigneALire {
  QString panneau;
  int k;
  QString prefixe, unite;
  double attendue, pixel;
  double pixelsTolerance = 1.5;
};

// The lines read on a screen that reads one (LitPanneau(panel, k, prefix, unit, expected,
// pixel)); each within its tolerance of its expectation. All read, or none.
template <typename Ecran>
std::optional<std::vector<TLecture>> LitEtVerifie(Ecran& ecran, std::initializer_list<TLigneALire> lignes) {
  std::vector<TLecture> lues;
  for (const TLigneALire& l : lignes) {
    const std::optional<TLecture> lu = ecran.LitPanneau(l.panneau, l.k, l.prefixe, l.unite, l.attendue, l.pixel);
    if (!lu) {
      ADD_FAILURE() << l.panneau.toStdString() << " line " << l.k << " (" << l.prefixe.toStdString() << ") was not read";
      return std::nullopt;
    }
    EXPECT_NEAR(lu->valeur, l.attendue, l.pixelsTolerance * l.pixel) << lu->texte.toStdString();
    lues.push_back(*lu);
  }
  return lues;
}

}  // namespace testing_support
