#pragma once
// The measuring cursors and their read-out panels on the OpenGL screen of the real program. The
// panels' texts are bitmaps: each character is the glyph the program compiles for its font
// (GlypheGL), and a run of text is laid glyph after glyph at whole-pixel pen steps from the
// place where the run starts, in white. So a run of a candidate text, laid the same way in the
// test, matches the screen's white points one for one wherever the program wrote it; the line is
// read as the candidate whose run matches best. The cursor lines are read by what they change on
// a picture taken without them: long, thin runs of changed points (the panels change wide areas).
#include <QImage>
#include <QPoint>
#include <QString>
#include <cmath>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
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
// cut to their box (empty without points).
inline TEncre EncreRunGL(const QString& run, const QString& police, int taille) {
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
  QImage image(droite - gauche, bas - haut, QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 0));
  for (const TPose& p : poses)
    for (int y = 0; y < p.g->points.height(); ++y)
      for (int x = 0; x < p.g->points.width(); ++x)
        if (p.g->points.pixelIndex(x, y) != 0) image.setPixel(p.x - gauche + x, p.g->coin.y() - haut + y, qRgb(255, 255, 255));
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

// The share of a run's points that fall on white points when its top-left corner is laid at
// (x0, y0); 0 once more than `manques` do not.
inline double PartPosee(const TBlancs& ecran, const std::vector<QPoint>& points, int x0, int y0, int manques) {
  int hors = 0;
  for (const QPoint& p : points)
    if (!ecran.at(x0 + p.x(), y0 + p.y()) && ++hors > manques) return 0;
  return 1.0 - static_cast<double>(hors) / static_cast<double>(points.size());
}

// The share of alike points of a run's points laid with their top-left corner at (x0, y0) over
// the screen's white points, within the run's box; 0 once more than `manques` differ.
inline double AccordEn(const TBlancs& ecran, const TEncre& run, int x0, int y0, int manques) {
  int differents = 0;
  for (int y = 0; y < run.hauteur; ++y)
    for (int x = 0; x < run.largeur; ++x)
      if (run.at(x, y) != ecran.at(x0 + x, y0 + y) && ++differents > manques) return 0;
  return 1.0 - static_cast<double>(differents) / (run.largeur * run.hauteur);
}

// The run of a read-out line that holds its value: the text from " = " up to the next change of
// font or level (the value and, when the unit is written in the main font, the rest).
inline QString RunDeValeur(const QString& texte) {
  QString code = texte;
  CodeChaineScientifique(code);
  for (const SegmentScientifique& s : SegmentsScientifiques(code))
    if (s.police == 1 && s.etat == EtatScript::Normal && s.texte.contains(QStringLiteral(" = "))) return s.texte;
  return QString();
}

// The heights the panels' main font may have.
constexpr int kHauteurMinPanneauGL = 8, kHauteurMaxPanneauGL = 40;

// Reads a read-out line of the OpenGL panels on a picture of the screen: among the candidate
// texts (CandidatsLecture), the one whose value run matches the white points best, laid where
// the expected text's run matches them best (the places within a fifth of its points of it,
// at the panels' font height whose run matches best). Nothing when no candidate matches within
// 1.5 % of its points.
inline std::optional<TLecture> LitLigneGL(const QImage& ecran, const QString& prefixe, const QString& unite, double attendue,
                                          double pixel, double etendue = 4, double incertitudeMin = 0,
                                          std::string* trace = nullptr) {
  const TBlancs blancs(ecran);
  const std::map<QString, double> candidats = CandidatsLecture(prefixe, unite, attendue, pixel, etendue, incertitudeMin);
  QString attendu;
  {
    const TSeparateurDuSysteme separateur;
    attendu = prefixe + FormateValeurIncertitude(unite, attendue,
                                                 static_cast<float>(std::pow(10.0, std::floor(std::log10(std::max(pixel, incertitudeMin))))));
  }
  const QString police = QStringLiteral("Arial");
  // Where the expected run lies: the places where its first point falls on a white point of a
  // text (not on a long white line, as the screen's frame is) and four fifths of its points on
  // white points.
  std::vector<QPoint> departs;
  for (int y = 0; y < blancs.hauteur; ++y)
    for (int x = 0; x < blancs.largeur; ++x) {
      if (!blancs.at(x, y)) continue;
      int g = x, d = x;
      while (blancs.at(g - 1, y) && x - g < 40) --g;
      while (blancs.at(d + 1, y) && d - x < 40) ++d;
      if (d - g < 40) departs.emplace_back(x, y);
    }
  struct TPlace {
    int x, y, taille;
    double accord;
  };
  std::vector<TPlace> places;
  for (int taille = kHauteurMinPanneauGL; taille <= kHauteurMaxPanneauGL; ++taille) {
    const TEncre run = EncreRunGL(RunDeValeur(attendu), police, taille);
    if (run.vide()) continue;
    std::vector<QPoint> points;
    for (int y = 0; y < run.hauteur; ++y)
      for (int x = 0; x < run.largeur; ++x)
        if (run.at(x, y)) points.emplace_back(x, y);
    const QPoint premier = points.front();
    const int manques = static_cast<int>(points.size()) / 5;
    for (const QPoint& d : departs) {
      const double a = PartPosee(blancs, points, d.x() - premier.x(), d.y() - premier.y(), manques);
      if (a > 0) places.push_back({d.x() - premier.x(), d.y() - premier.y(), taille, a});
    }
  }
  if (places.empty()) {
    if (trace != nullptr) *trace = "the run of " + attendu.toStdString() + " is nowhere on the screen";
    return std::nullopt;
  }
  std::sort(places.begin(), places.end(), [](const TPlace& a, const TPlace& b) { return a.accord > b.accord; });
  // The best eight places, each at least a few pixels from the better ones.
  std::vector<TPlace> retenues;
  for (const TPlace& p : places) {
    if (retenues.size() == 8) break;
    if (std::none_of(retenues.begin(), retenues.end(),
                     [&](const TPlace& r) { return std::abs(r.x - p.x) <= 4 && std::abs(r.y - p.y) <= 4; }))
      retenues.push_back(p);
  }
  places = retenues;
  double meilleur = 0;
  std::optional<TLecture> lu;
  for (const auto& [texte, valeur] : candidats)
    for (const TPlace& p : places) {
      const TEncre run = EncreRunGL(RunDeValeur(texte), police, p.taille);
      if (run.vide()) continue;
      // A candidate's run starts where the expected one's does (both start with " = "), its
      // first point possibly a pixel or two aside.
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const double a = AccordEn(blancs, run, p.x + dx, p.y + dy, run.largeur * run.hauteur / 20);
          if (a > meilleur) meilleur = a, lu = TLecture{texte, valeur};
        }
    }
  if (trace != nullptr)
    *trace = "best " + (lu ? lu->texte.toStdString() : std::string("none")) + " at " + std::to_string(meilleur) + " among " +
             std::to_string(candidats.size()) + " candidates around " + attendu.toStdString() + ", expected run at " +
             std::to_string(places.front().x) + "," + std::to_string(places.front().y) + " height " +
             std::to_string(places.front().taille) + " (" + std::to_string(places.front().accord) + ")";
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

}  // namespace testing_support
