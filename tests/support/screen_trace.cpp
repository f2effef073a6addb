#include "tests/support/screen_trace.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace testing_support {
namespace {

QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// The colours of a picture, the most frequent first, counted on every fourth row (an upright
// line of one pixel is still met on each of them).
std::vector<QRgb> CouleursParFrequence(const QImage& image) {
  QHash<QRgb, int> compte;
  for (int y = 0; y < image.height(); y += 4) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) ++compte[ligne[x] & 0xFFFFFF];
  }
  std::vector<std::pair<int, QRgb>> liste;
  for (auto it = compte.cbegin(); it != compte.cend(); ++it) liste.emplace_back(it.value(), it.key());
  std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<QRgb> couleurs;
  for (const auto& [n, c] : liste) couleurs.push_back(c);
  return couleurs;
}

// The lines among n positions whose counts reach the threshold: runs of one to three
// positions, each taken at its first position.
std::vector<int> Lignes(const std::vector<int>& comptes, int seuil) {
  std::vector<int> lignes;
  const int n = static_cast<int>(comptes.size());
  for (int i = 0; i < n;) {
    if (comptes[static_cast<std::size_t>(i)] < seuil) {
      ++i;
      continue;
    }
    int fin = i;
    while (fin + 1 < n && comptes[static_cast<std::size_t>(fin + 1)] >= seuil) ++fin;
    if (fin - i + 1 <= 3) lignes.push_back(i);
    i = fin + 1;
  }
  return lignes;
}

// Evenly spaced lines, the ones hidden under a curve put back: the smallest gap is the spacing
// when every gap is a whole number of it (within two pixels). The spacing, or 0.
double CompleteLignes(std::vector<int>& lignes) {
  if (lignes.size() < 3) return 0;
  int plusPetit = std::numeric_limits<int>::max();
  for (std::size_t i = 1; i < lignes.size(); ++i) plusPetit = std::min(plusPetit, lignes[i] - lignes[i - 1]);
  if (plusPetit < 4) return 0;
  std::vector<int> completes{lignes.front()};
  for (std::size_t i = 1; i < lignes.size(); ++i) {
    const int ecart = lignes[i] - lignes[i - 1];
    const int n = static_cast<int>(std::lround(static_cast<double>(ecart) / plusPetit));
    if (n < 1 || std::abs(ecart - n * plusPetit) > 2 * n) return 0;
    for (int k = 1; k < n; ++k)
      completes.push_back(lignes[i - 1] + static_cast<int>(std::lround(static_cast<double>(ecart) * k / n)));
    completes.push_back(lignes[i]);
  }
  lignes = completes;
  return static_cast<double>(lignes.back() - lignes.front()) / (lignes.size() - 1);
}

// The longest run of a colour along a line of pixels (gaps of up to three pixels, where a curve
// crosses, bridged): its first and last positions, or (-1, -1).
std::pair<int, int> PlusLongTrait(const QImage& image, bool ligne, int indice, QRgb couleur) {
  const int n = ligne ? image.width() : image.height();
  std::pair<int, int> meilleur{-1, -1};
  int debut = -1, dernier = -1;
  for (int i = 0; i <= n; ++i) {
    const bool est = i < n && Rgb(image, ligne ? i : indice, ligne ? indice : i) == couleur;
    if (!est) {
      if (i < n && dernier >= 0 && i - dernier <= 3) continue;
      if (debut >= 0 && dernier - debut > meilleur.second - meilleur.first) meilleur = {debut, dernier};
      if (i < n) debut = dernier = -1;
      continue;
    }
    if (debut < 0) debut = i;
    dernier = i;
  }
  return meilleur;
}

// The outer lines hidden under a mark along the edge of the grid (the pretrigger ruler at time
// 0) or merged with the bezel: the lines of the other direction run from the first to the last
// line of this one, so their ends give the outer lines back.
void CompleteBords(std::vector<int>& lignes, double pas, const QImage& image, bool ligne,
                   const std::vector<int>& traverses, QRgb couleur) {
  if (lignes.empty() || traverses.empty() || pas <= 0) return;
  std::vector<int> debuts, fins;
  for (int t : traverses) {
    const auto [d, f] = PlusLongTrait(image, !ligne, t, couleur);
    if (d < 0) continue;
    debuts.push_back(d);
    fins.push_back(f);
  }
  if (debuts.empty()) return;
  std::sort(debuts.begin(), debuts.end());
  std::sort(fins.begin(), fins.end());
  const int debut = debuts[debuts.size() / 2], fin = fins[fins.size() / 2];
  // A mark may hide the first pixels of the lines too: up to a quarter of a division.
  const double marge = std::max(3.0, pas / 4);
  const auto proche = [marge](double ligne, double bout) { return bout >= ligne - 3 && bout <= ligne + marge; };
  while (proche(lignes.front() - pas, debut))
    lignes.insert(lignes.begin(), static_cast<int>(std::lround(lignes.front() - pas)));
  while (proche(-(lignes.back() + pas), -fin))
    lignes.push_back(static_cast<int>(std::lround(lignes.back() + pas)));
}

}  // namespace

TGrilleEcran LitGrille(const QImage& ecran) {
  TGrilleEcran meilleure;
  if (ecran.width() < 8 || ecran.height() < 8) return meilleure;
  // The background is the most frequent colour; the grid's is, among the next ones (the bezel
  // and the border around it may come first), the one that draws the most evenly spaced lines.
  const std::vector<QRgb> couleurs = CouleursParFrequence(ecran);
  const std::size_t nbCandidates = std::min<std::size_t>(couleurs.size(), 9);
  // Each candidate's pixels by column and by row, in one pass.
  const auto W = static_cast<std::size_t>(ecran.width()), H = static_cast<std::size_t>(ecran.height());
  std::vector<std::vector<int>> parColonnes(nbCandidates, std::vector<int>(W, 0));
  std::vector<std::vector<int>> parLignes(nbCandidates, std::vector<int>(H, 0));
  for (std::size_t y = 0; y < H; ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(ecran.constScanLine(static_cast<int>(y)));
    for (std::size_t x = 0; x < W; ++x) {
      const QRgb c = ligne[x] & 0xFFFFFF;
      for (std::size_t k = 1; k < nbCandidates; ++k) {
        if (couleurs[k] != c) continue;
        ++parColonnes[k][x];
        ++parLignes[k][y];
        break;
      }
    }
  }
  for (std::size_t k = 1; k < nbCandidates; ++k) {
    const QRgb grille = couleurs[k];
    const std::vector<int>& parColonne = parColonnes[k];
    const std::vector<int>& parLigne = parLignes[k];
    TGrilleEcran g;
    g.colonnes = Lignes(parColonne, ecran.height() * 6 / 10);
    g.lignes = Lignes(parLigne, ecran.width() * 6 / 10);
    g.pxParDivH = CompleteLignes(g.colonnes);
    g.pxParDivV = CompleteLignes(g.lignes);
    if (g.pxParDivH > 0 && g.pxParDivV > 0) {
      const std::vector<int> colonnes = g.colonnes, lignes = g.lignes;
      CompleteBords(g.colonnes, g.pxParDivH, ecran, false, lignes, grille);
      CompleteBords(g.lignes, g.pxParDivV, ecran, true, colonnes, grille);
    }
    g.valide = g.pxParDivH > 0 && g.pxParDivV > 0;
    if (!g.valide) continue;
    if (meilleure.valide &&
        g.colonnes.size() + g.lignes.size() <= meilleure.colonnes.size() + meilleure.lignes.size())
      continue;
    const std::size_t n = g.lignes.size();
    g.ligneMilieu = n % 2 == 1 ? g.lignes[n / 2] : (g.lignes[n / 2 - 1] + g.lignes[n / 2]) / 2.0;
    meilleure = g;
  }
  return meilleure;
}

int PixelsDeCouleur(const QImage& ecran, const TGrilleEcran& grille, QRgb couleur) {
  if (!grille.valide) return 0;
  int n = 0;
  for (int y = grille.lignes.front(); y <= grille.lignes.back(); ++y)
    for (int x = grille.colonnes.front(); x <= grille.colonnes.back(); ++x)
      n += Rgb(ecran, x, y) == (couleur & 0xFFFFFF);
  return n;
}

TMesureTrace MesureTrace(const QImage& ecran, const TGrilleEcran& grille, QRgb couleur) {
  TMesureTrace m;
  if (!grille.valide) return m;
  couleur &= 0xFFFFFF;
  const int x0 = grille.colonnes.front(), x1 = grille.colonnes.back();
  const int y0 = grille.lignes.front(), y1 = grille.lignes.back();
  m.colonnesGrille = x1 - x0 + 1;
  // Rows that a level mark of the trace's colour crosses.
  std::vector<bool> marque(static_cast<std::size_t>(y1 - y0 + 1), false);
  for (int y = y0; y <= y1; ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(ecran.constScanLine(y));
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += (ligne[x] & 0xFFFFFF) == couleur;
    marque[static_cast<std::size_t>(y - y0)] = n * 2 > m.colonnesGrille;
  }
  // The trace's highest and lowest pixel in each column, then its middle there.
  const auto largeur = static_cast<std::size_t>(m.colonnesGrille);
  std::vector<int> yMin(largeur, std::numeric_limits<int>::max());
  std::vector<int> yMax(largeur, std::numeric_limits<int>::min());
  for (int y = y0; y <= y1; ++y) {
    if (marque[static_cast<std::size_t>(y - y0)]) continue;
    const auto* ligne = reinterpret_cast<const QRgb*>(ecran.constScanLine(y));
    for (int x = x0; x <= x1; ++x) {
      if ((ligne[x] & 0xFFFFFF) != couleur) continue;
      const auto i = static_cast<std::size_t>(x - x0);
      yMin[i] = std::min(yMin[i], y);
      yMax[i] = std::max(yMax[i], y);
    }
  }
  std::vector<double> centres(largeur, std::numeric_limits<double>::quiet_NaN());
  int haut = std::numeric_limits<int>::max(), bas = std::numeric_limits<int>::min();
  for (std::size_t i = 0; i < largeur; ++i) {
    if (yMin[i] > yMax[i]) continue;
    ++m.colonnes;
    centres[i] = (yMin[i] + yMax[i]) / 2.0;
    haut = std::min(haut, yMin[i]);
    bas = std::max(bas, yMax[i]);
  }
  if (m.colonnes == 0) return m;
  // The grid is drawn over the curves: where a line of it crosses the trace (an upright line, or
  // a level line along a flat stretch) a few columns show none of the trace. A gap of at most a
  // quarter of a division between columns of the trace counts as drawn.
  const int trouMax = std::max(2, static_cast<int>(grille.pxParDivH / 4));
  int precedente = -1;
  for (int i = 0; i < m.colonnesGrille; ++i) {
    if (std::isnan(centres[static_cast<std::size_t>(i)])) continue;
    if (precedente >= 0 && i - precedente - 1 <= trouMax) m.colonnes += i - precedente - 1;
    precedente = i;
  }
  m.crete = bas - haut;
  m.milieu = (haut + bas) / 2.0;
  // Rising crossings of the middle (up on the screen is a smaller y), with a hysteresis of a
  // quarter of the height so that a flat stretch near the middle counts once.
  const double marge = m.crete / 4;
  enum class Etat { Inconnu, Bas, Haut } etat = Etat::Inconnu;
  std::vector<double> montees;
  double precedent = std::numeric_limits<double>::quiet_NaN();
  double xPrecedent = 0;
  for (int i = 0; i < m.colonnesGrille; ++i) {
    const double c = centres[static_cast<std::size_t>(i)];
    if (std::isnan(c)) continue;
    if (etat == Etat::Bas && c <= m.milieu && !std::isnan(precedent) && precedent > m.milieu) {
      montees.push_back(xPrecedent + (i - xPrecedent) * (precedent - m.milieu) / (precedent - c));
      etat = Etat::Inconnu;
    }
    if (c > m.milieu + marge) etat = Etat::Bas;
    if (c < m.milieu - marge) etat = Etat::Haut;
    precedent = c;
    xPrecedent = i;
  }
  m.montees = static_cast<int>(montees.size());
  if (montees.size() >= 2) m.periode = (montees.back() - montees.front()) / (montees.size() - 1);
  return m;
}

}  // namespace testing_support
