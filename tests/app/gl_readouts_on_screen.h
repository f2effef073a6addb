#pragma once
// The measuring cursors and their read-out panels on the OpenGL screen of the real program. The
// panels' texts are bitmaps: each character is the glyph the program compiles for its font
// (GlypheGL), and a run of text is laid glyph after glyph at whole-pixel pen steps from the
// place where the run starts, in white. So a run of a candidate text, laid the same way in the
// test, matches the screen's white points one for one wherever the program wrote it; the line is
// read as the candidate whose run matches best where a line's equals sign stands. The cursor
// lines are read by what they change on a picture taken without them: long, thin runs of
// changed points (the panels change wide areas).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cmath>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/scientific_text.h"
#include "scope/screen/gl_font.h"
#include "tests/app/bode_session_on_screen.h"
#include "tests/app/cursor_readouts_on_screen.h"
#include "tests/support/screen_ink.h"

namespace testing_support {

// A white point: the panels' texts (the font's material is white and lit to full brightness).
inline bool BlancGL(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}) >= 200; }

// The points of a run of text as the OpenGL screen lays it with a font of that face and height,
// cut to their box (empty without points); `coin`, when given, receives the box's top-left
// corner from the pen's start on the base line (y down).
inline TEncre EncreRunGL(const QString& run, const QString& police, int taille, QPoint* coin = nullptr) {
  static std::map<std::tuple<QString, int, int>, TGlypheGL> glyphes;
  struct TPose {
    const TGlypheGL* g;
    int x;
  };
  std::vector<TPose> poses;
  int plume = 0, gauche = 0, droite = 0, haut = 0, bas = 0;
  bool premier = true;
  for (const char octet : run.toLatin1()) {
    const int code = static_cast<unsigned char>(octet);
    if (code < kPremierCodePoliceGL) continue;
    const auto cle = std::make_tuple(police, taille, code);
    auto it = glyphes.find(cle);
    if (it == glyphes.end()) it = glyphes.emplace(cle, GlypheGL(police, taille, code)).first;
    const TGlypheGL& g = it->second;
    if (!g.points.isNull()) {
      const int x = plume + g.coin.x();
      if (premier) gauche = x, droite = x + g.points.width(), haut = g.coin.y(), bas = g.coin.y() + g.points.height();
      gauche = std::min(gauche, x), droite = std::max(droite, x + g.points.width());
      haut = std::min(haut, g.coin.y()), bas = std::max(bas, g.coin.y() + g.points.height());
      premier = false;
      poses.push_back({&g, x});
    }
    plume += g.avance;
  }
  if (poses.empty()) return {};
  QImage image(droite - gauche + 2, bas - haut + 2, QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 0));
  for (const TPose& p : poses)
    for (int y = 0; y < p.g->points.height(); ++y)
      for (int x = 0; x < p.g->points.width(); ++x)
        if (p.g->points.pixelIndex(x, y) != 0) image.setPixel(p.x - gauche + x, p.g->coin.y() - haut + y, qRgb(255, 255, 255));
  // The glyphs' boxes hold a blank border: the ink's own box within them.
  int xMin = image.width(), yMin = image.height();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(0, 0, 0)) xMin = std::min(xMin, x), yMin = std::min(yMin, y);
  if (coin != nullptr) *coin = QPoint(gauche + xMin, haut + yMin);
  return Encre(image, qRgb(0, 0, 0));
}

// The white points of a picture.
struct TBlancs {
  int largeur = 0, hauteur = 0;
  std::vector<bool> points;
  explicit TBlancs(const QImage& image) : largeur(image.width()), hauteur(image.height()) {
    points.resize(static_cast<std::size_t>(largeur * hauteur));
    for (int y = 0; y < hauteur; ++y)
      for (int x = 0; x < largeur; ++x) points[static_cast<std::size_t>(y * largeur + x)] = BlancGL(image.pixel(x, y));
  }
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < largeur && y < hauteur && points[static_cast<std::size_t>(y * largeur + x)];
  }
};

// The share of alike points of a run's points laid with their top-left corner at (x0, y0) over
// the screen's white points, within the run's box; 0 once more than `manques` differ.
inline double AccordEn(const TBlancs& ecran, const TEncre& run, int x0, int y0, int manques) {
  int differents = 0;
  for (int y = 0; y < run.hauteur; ++y)
    for (int x = 0; x < run.largeur; ++x)
      if (run.at(x, y) != ecran.at(x0 + x, y0 + y) && ++differents > manques) return 0;
  return 1.0 - static_cast<double>(differents) / (run.largeur * run.hauteur);
}

// The part of a read-out line that holds its value: from the " = " of its run up to the next
// change of font or level (the value and, when the unit is written in the main font, the rest).
// Glyphs advance the pen by whole pixels, so the part lies within the run as laid alone.
inline QString RunDeValeur(const QString& texte) {
  QString code = texte;
  CodeChaineScientifique(code);
  for (const SegmentScientifique& s : SegmentsScientifiques(code)) {
    const int egal = static_cast<int>(s.texte.indexOf(QStringLiteral(" = ")));
    if (s.police == 1 && s.etat == EtatScript::Normal && egal >= 0) return s.texte.mid(egal);
  }
  return QString();
}

// The heights the panels' main font may have.
constexpr int kHauteurMinPanneauGL = 8, kHauteurMaxPanneauGL = 40;

// Reads a read-out line of the OpenGL panels on a picture of the screen: among the candidate
// texts (CandidatsLecture), the one whose value run matches the white points best, laid from an
// equals sign of the panels' font (each line has one, where its value run starts). Nothing when
// no candidate matches within 1.5 % of its points.
inline std::optional<TLecture> LitLigneGL(const QImage& ecran, const QString& prefixe, const QString& unite, double attendue,
                                          double pixel, double etendue = 4, double incertitudeMin = 0,
                                          std::string* trace = nullptr) {
  const TBlancs blancs(ecran);
  const std::map<QString, double> candidats = CandidatsLecture(prefixe, unite, attendue, pixel, etendue, incertitudeMin);
  QString attendu;
  {
    const TSeparateurDuSysteme separateur;
    attendu = prefixe + TexteLecture(unite, attendue, std::pow(10.0, std::floor(std::log10(std::max(pixel, incertitudeMin)))));
  }
  const QString police = QStringLiteral("Arial");
  // Where the runs lie: every run of a read-out line starts with " = "; the places where the
  // equals sign of one of the font heights shows, its points on white points and the points
  // around them not (its box and a pixel around it alike).
  std::vector<QPoint> departs;
  for (int y = 0; y < blancs.hauteur; ++y)
    for (int x = 0; x < blancs.largeur; ++x)
      if (blancs.at(x, y) && !blancs.at(x - 1, y) && !blancs.at(x, y - 1)) departs.emplace_back(x, y);
  struct TPlace {
    int x, y, taille;  // where the equals sign's box starts
    QPoint coinEgal;   // the sign's box from the pen's start
    double accord;
  };
  std::vector<TPlace> places;
  for (int taille = kHauteurMinPanneauGL; taille <= kHauteurMaxPanneauGL; ++taille) {
    QPoint coinEgal;
    const TEncre egal = EncreRunGL(QStringLiteral(" ="), police, taille, &coinEgal);
    if (egal.vide()) continue;
    int premierX = 0;
    while (premierX < egal.largeur && !egal.at(premierX, 0)) ++premierX;
    TEncre cadre;  // the sign with a blank pixel around it
    cadre.largeur = egal.largeur + 2, cadre.hauteur = egal.hauteur + 2;
    cadre.points.assign(static_cast<std::size_t>(cadre.largeur * cadre.hauteur), false);
    for (int y = 0; y < egal.hauteur; ++y)
      for (int x = 0; x < egal.largeur; ++x) cadre.points[static_cast<std::size_t>((y + 1) * cadre.largeur + x + 1)] = egal.at(x, y);
    for (const QPoint& d : departs) {
      const int x0 = d.x() - premierX, y0 = d.y();
      const double a = AccordEn(blancs, cadre, x0 - 1, y0 - 1, 0);
      if (a > 0) places.push_back({x0, y0, taille, coinEgal, a});
    }
  }
  if (places.empty()) {
    if (trace != nullptr) *trace = "no equals sign of the panels' font on the screen";
    return std::nullopt;
  }
  double meilleur = 0;
  std::optional<TLecture> lu;
  for (const auto& [texte, valeur] : candidats)
    for (const TPlace& p : places) {
      QPoint coin;
      const TEncre run = EncreRunGL(RunDeValeur(texte), police, p.taille, &coin);
      if (run.vide()) continue;
      // The run's box from the sign's, both from the same pen's start.
      const QPoint o = QPoint(p.x, p.y) + coin - p.coinEgal;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const double a = AccordEn(blancs, run, o.x() + dx, o.y() + dy, run.largeur * run.hauteur / 20);
          if (a > meilleur) meilleur = a, lu = TLecture{texte, valeur};
        }
    }
  if (trace != nullptr)
    *trace = "best " + (lu ? lu->texte.toStdString() : std::string("none")) + " at " + std::to_string(meilleur) + " among " +
             std::to_string(candidats.size()) + " candidates around " + attendu.toStdString() + " at " +
             std::to_string(places.size()) + " equals signs";
  if (meilleur < 0.985) return std::nullopt;
  return lu;
}

// The points of a line i (a column when verticales, else a row) of a picture that differ from
// the picture without cursors while the points three pixels aside on both sides do not (a panel
// changes all of them): where a cursor line shows outside the panels.
inline std::vector<int> PointsDeLigneGL(const QImage& image, const QImage& sansCurseurs, bool verticales, int i) {
  std::vector<int> points;
  if (image.size() != sansCurseurs.size()) return points;
  const int n = verticales ? image.width() : image.height(), l = verticales ? image.height() : image.width();
  const auto change = [&](int a, int j) {
    if (a < 0 || a >= n) return false;
    const int x = verticales ? a : j, y = verticales ? j : a;
    return (image.pixel(x, y) & 0xFFFFFF) != (sansCurseurs.pixel(x, y) & 0xFFFFFF);
  };
  for (int j = 0; j < l; ++j)
    if (change(i, j) && !change(i - 3, j) && !change(i + 3, j)) points.push_back(j);
  return points;
}

// The cursor lines of one direction on a picture of the screen: the columns (verticales) or rows
// with at least `longueurMin` such points; the first of each group of neighbours, with the
// stretch along it of those points.
inline std::vector<LigneCurseur> LignesCurseurGL(const QImage& image, const QImage& sansCurseurs, bool verticales, int longueurMin) {
  std::vector<LigneCurseur> lignes;
  const int n = verticales ? image.width() : image.height();
  int derniere = -10;
  for (int i = 0; i < n; ++i) {
    const std::vector<int> points = PointsDeLigneGL(image, sansCurseurs, verticales, i);
    if (static_cast<int>(points.size()) < longueurMin) continue;
    if (i - derniere > 1) lignes.push_back({i, points.front(), points.back()});
    derniere = i;
  }
  return lignes;
}

// The numbers of an OpenGL analyser diagram's axes, in white in the same font as the panels: a
// value axis read as the rows (or columns) of its grid lines and the numbers written beside them.
// The numbers left of the plot stand just above their grid rows; those below it, about their grid
// columns. A grid line is lighter than the background three pixels either side of it over most of
// the plot.
struct TAxeLuGL {
  double origine = 0, pente = 0;  // the value at a row (column) y: origine + pente * y
  std::vector<std::pair<int, double>> graduations;
  double Valeur(double y) const { return origine + pente * y; }
  double Pixel() const { return std::abs(pente); }
};

// The texts an axis number may be: multiples of a twentieth up to ten, with no, one or two
// decimals, a '+' before positive values or not, either separator.
inline const std::vector<std::pair<QString, double>>& NombresDAxeGL() {
  static const std::vector<std::pair<QString, double>> nombres = [] {
    std::vector<std::pair<QString, double>> n;
    for (int k = -200; k <= 200; ++k) {
      const double v = k / 20.0;
      for (int d = 0; d <= 2; ++d) {
        if (std::abs(v * std::pow(10.0, d) - std::round(v * std::pow(10.0, d))) > 1e-9) continue;
        const QString chiffres = QString::number(std::abs(v), 'f', d);
        for (const QChar separateur : {QLatin1Char('.'), QLatin1Char(',')})
          for (const bool plus : {false, true}) {
            if (plus && v <= 0) continue;
            QString t = chiffres;
            t.replace(QLatin1Char('.'), separateur);
            n.push_back({(v < 0 ? QStringLiteral("-") : plus ? QStringLiteral("+") : QString()) + t, v});
          }
      }
    }
    return n;
  }();
  return nombres;
}

// The value of a group of white points among the axis numbers: the best match of the font's runs
// at the heights whose digits are as high as the group.
inline std::optional<double> LitNombreGL(const TEncre& lue) {
  double meilleur = 0;
  std::optional<double> valeur;
  for (int taille = kHauteurMinPanneauGL; taille <= kHauteurMaxPanneauGL; ++taille) {
    if (std::abs(EncreRunGL(QStringLiteral("0"), QStringLiteral("Arial"), taille).hauteur - lue.hauteur) > 1) continue;
    for (const auto& [texte, v] : NombresDAxeGL()) {
      const double a = Accord(lue, EncreRunGL(texte, QStringLiteral("Arial"), taille));
      if (a > meilleur) meilleur = a, valeur = v;
    }
  }
  if (meilleur < 0.97) return std::nullopt;
  return valeur;
}

// The groups of white points within a zone: bands of rows apart from each other, each cut where
// more than six columns stay blank (the gaps between a number's characters are narrower).
inline std::vector<QRect> GroupesBlancsGL(const TBlancs& blancs, const QRect& zone) {
  std::vector<QRect> groupes;
  const auto ligneBlanche = [&](int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
      if (blancs.at(x, y)) return true;
    return false;
  };
  const auto colonneBlanche = [&](int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      if (blancs.at(x, y)) return true;
    return false;
  };
  for (int y = zone.top(); y <= zone.bottom(); ++y) {
    if (!ligneBlanche(y, zone.left(), zone.right())) continue;
    const int haut = y;
    while (y + 1 <= zone.bottom() && ligneBlanche(y + 1, zone.left(), zone.right())) ++y;
    const int bas = y;
    for (int x = zone.left(); x <= zone.right(); ++x) {
      if (!colonneBlanche(x, haut, bas)) continue;
      int fin = x, vides = 0;
      for (int k = x + 1; k <= zone.right() && vides <= 6; ++k)
        if (colonneBlanche(k, haut, bas)) fin = k, vides = 0;
        else ++vides;
      groupes.emplace_back(QPoint(x, haut), QPoint(fin, bas));
      x = fin;
    }
  }
  return groupes;
}

// The grid lines across a plot: rows (or columns, `colonnes`) lighter than the points three
// pixels either side over at least half of the plot.
inline std::vector<int> LignesGrilleGL(const QImage& image, const QRect& graphe, bool colonnes) {
  std::vector<int> lignes;
  const int n0 = colonnes ? graphe.left() : graphe.top(), n1 = colonnes ? graphe.right() : graphe.bottom();
  const int l0 = colonnes ? graphe.top() : graphe.left(), l1 = colonnes ? graphe.bottom() : graphe.right();
  const auto rouge = [&](int i, int j) { return qRed(colonnes ? image.pixel(i, j) : image.pixel(j, i)); };
  for (int i = std::max(n0, 3); i <= std::min(n1, (colonnes ? image.width() : image.height()) - 4); ++i) {
    int couvert = 0;
    for (int j = l0; j <= l1; ++j) couvert += rouge(i, j) >= rouge(i - 3, j) + 15 && rouge(i, j) >= rouge(i + 3, j) + 15;
    if (2 * couvert >= l1 - l0 + 1) lignes.push_back(i);
  }
  return lignes;
}

// The two value axes of a diagram whose plot is `graphe`: the vertical one from the numbers
// beside the plot (each on the grid row just under it), the horizontal one from those below the
// plot (each on the grid column nearest its middle). Nothing for an axis with fewer than two numbers read, or whose numbers are not on one
// scale (within a pixel and a half).
inline std::pair<std::optional<TAxeLuGL>, std::optional<TAxeLuGL>> AxesLusGL(const QImage& image, const QRect& graphe,
                                                                          std::string* trace = nullptr) {
  const TBlancs blancs(image);
  const std::vector<int> rangees = LignesGrilleGL(image, graphe, false), colonnes = LignesGrilleGL(image, graphe, true);
  TAxeLuGL vertical, horizontal;
  const QRect zone = graphe.adjusted(-10, -10, 10, 30).intersected(image.rect());
  for (const QRect& g : GroupesBlancsGL(blancs, zone)) {
    TEncre lue;
    lue.largeur = g.width(), lue.hauteur = g.height();
    for (int y = g.top(); y <= g.bottom(); ++y)
      for (int x = g.left(); x <= g.right(); ++x) lue.points.push_back(blancs.at(x, y));
    const std::optional<double> v = LitNombreGL(lue);
    if (!v) continue;
    if (g.bottom() <= graphe.bottom()) {
      for (const int r : rangees)
        if (r > g.bottom() && r - g.bottom() <= 6) {
          vertical.graduations.push_back({r, *v});
          break;
        }
    } else {
      const double centre = (g.left() + g.right()) / 2.0;
      int meilleure = -1;
      for (const int c : colonnes)
        if (std::abs(c - centre) <= g.width() / 2.0 + 4 && (meilleure < 0 || std::abs(c - centre) < std::abs(meilleure - centre)))
          meilleure = c;
      if (meilleure >= 0) horizontal.graduations.push_back({meilleure, *v});
    }
  }
  std::string pourquoi;
  const auto echelle = [&](TAxeLuGL& a, const char* nom) -> std::optional<TAxeLuGL> {
    pourquoi += std::string(nom) + ":";
    for (const auto& [p, v] : a.graduations) pourquoi += " " + std::to_string(v) + " at " + std::to_string(p);
    pourquoi += "; ";
    if (a.graduations.size() < 2) return std::nullopt;
    const auto [p1, v1] = a.graduations.front();
    const auto [p2, v2] = a.graduations.back();
    if (p1 == p2) return std::nullopt;
    a.pente = (v2 - v1) / (p2 - p1), a.origine = v1 - a.pente * p1;
    for (const auto& [p, v] : a.graduations)
      if (std::abs((v - a.origine) / a.pente - p) > 1.5) return std::nullopt;
    return a;
  };
  auto r = std::make_pair(echelle(vertical, "vertical"), echelle(horizontal, "horizontal"));
  if (trace != nullptr)
    *trace = pourquoi + std::to_string(rangees.size()) + " grid rows, " + std::to_string(colonnes.size()) + " grid columns";
  return r;
}

}  // namespace testing_support
