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

// The RC low-pass's gain in dB, and its slope in dB a decade, at f for the cut-off fc.
inline double GainRC(double f, double fc) { return -10 * std::log10(1 + (f / fc) * (f / fc)); }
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
