#pragma once
// The grid of the scope's OpenGL screen read off a screenshot. The scene is lit: a colour varies
// a little over the screen, and the grid's lines are smoothed over two pixels. A grid line is a
// column (row) whose pixels stand out from those three pixels away on both sides over most of
// the screen's middle half (the frame's bevel does too, and the grid's outer lines run into it);
// the grid is the longest evenly spaced run of such lines.
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace testing_support {

// How far apart two colours are: the sum of their channels' differences.
inline int EcartRVB(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

struct TGrilleGL {
  int gauche = 0, droite = 0, haut = 0, bas = 0, nbDivH = 0, nbDivV = 0;
  double ppdH() const { return static_cast<double>(droite - gauche) / nbDivH; }
  double ppdV() const { return static_cast<double>(bas - haut) / nbDivV; }
};

struct TLignesGL {
  int premiere = 0, derniere = 0, nbDivisions = 0;
};

inline std::optional<TLignesGL> LignesGL(const QImage& e, bool colonnes) {
  const int n = colonnes ? e.width() : e.height(), l = colonnes ? e.height() : e.width();
  auto pixel = [&](int i, int j) { return colonnes ? e.pixel(i, j) : e.pixel(j, i); };
  std::vector<int> lignes;
  int debut = -1;
  for (int i = 3; i <= n - 3; ++i) {
    bool saillante = false;
    if (i < n - 3) {
      int k = 0, total = 0;
      for (int j = l / 4; j < l * 3 / 4; ++j, ++total)
        k += EcartRVB(pixel(i, j), pixel(i - 3, j)) > 12 && EcartRVB(pixel(i, j), pixel(i + 3, j)) > 12;
      saillante = k * 100 >= total * 85;
    }
    if (saillante && debut < 0) debut = i;
    if (!saillante && debut >= 0) {
      // A long run is the frame's bevel with the grid's outer line on its inner side.
      const bool bord = i - debut > 3;
      lignes.push_back(bord && debut < n / 2 ? i - 1 : debut);
      debut = -1;
    }
  }
  if (lignes.size() < 5) return std::nullopt;
  std::vector<int> ecarts;
  for (std::size_t k = 1; k < lignes.size(); ++k) ecarts.push_back(lignes[k] - lignes[k - 1]);
  std::vector<int> tries = ecarts;
  std::sort(tries.begin(), tries.end());
  const int pas = tries[tries.size() / 2];
  if (pas < 10) return std::nullopt;
  std::optional<TLignesGL> meilleure;
  for (std::size_t a = 0; a < lignes.size(); ++a) {
    std::size_t b = a;
    while (b + 1 < lignes.size() && std::abs(lignes[b + 1] - lignes[b] - pas) <= 3) ++b;
    if (!meilleure || static_cast<int>(b - a) > meilleure->nbDivisions)
      meilleure = TLignesGL{lignes[a], lignes[b], static_cast<int>(b - a)};
  }
  if (!meilleure || meilleure->nbDivisions < 4) return std::nullopt;
  return meilleure;
}

inline std::optional<TGrilleGL> GrilleGL(const QImage& e) {
  const auto h = LignesGL(e, false), v = LignesGL(e, true);
  if (!h || !v) return std::nullopt;
  return TGrilleGL{v->premiere, v->derniere, h->premiere, h->derniere, v->nbDivisions, h->nbDivisions};
}

}  // namespace testing_support
