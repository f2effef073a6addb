#pragma once
// The diagrams of the Bode and impedance screens read off a screenshot of the real program.
//
// The grid lines are the rows and columns that a colour other than the screen's background
// covers for the most part (each with its shadow beside it: a line is the first of a group of
// neighbouring ones). The frequency axis is the pair of columns that the frequency range of the
// edits maps onto the grid's columns; the value axis is read from the labels left of the
// graduation rows, drawn again in the test with the program's canvas and matched with the
// screen's ink.
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/canvas/brush.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"
#include "tests/support/picture_buffers.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/screen_ink.h"

namespace testing_support {

inline QString TexteDeWidget(const TInventaire& inventaire, const QString& nom) {
  const TWidgetProgramme* w = inventaire.Trouve(nom);
  return w != nullptr ? w->texte : QString();
}

// The frequency an edit shows ("   1,20kHz"): number, decimal comma, SI prefix, "Hz".
inline double FrequenceEdit(const QString& texte) {
  static const QRegularExpression forme(QStringLiteral("([0-9]+(?:[.,][0-9]*)?)\\s*([kM]?)Hz"));
  const QRegularExpressionMatch m = forme.match(texte);
  if (!m.hasMatch()) return std::nan("");
  QString nombre = m.captured(1);
  nombre.replace(QLatin1Char(','), QLatin1Char('.'));
  const double prefixe = m.captured(2) == QStringLiteral("k") ? 1e3 : m.captured(2) == QStringLiteral("M") ? 1e6 : 1;
  return nombre.toDouble() * prefixe;
}

// The lines across a stretch of the picture: columns (verticales) covered over at least half of
// the rows d..f, or rows covered over at least half of the columns d..f; the first of each group.
// Where `caches` (rectangles of the picture, such as read-out panels lying over it) hide part of a
// line, the line is judged on the part that shows, as the eye sees it: covered over at least half
// of it, where at least a quarter of the stretch shows.
inline std::vector<int> LignesGrille(const QImage& image, QRgb fond, bool verticales, int d, int f,
                                     const std::vector<QRect>& caches = {}) {
  const int n = verticales ? image.width() : image.height();
  std::vector<int> lignes;
  int dernier = -10;
  for (int i = 0; i < n; ++i) {
    int couvert = 0, vus = 0;
    for (int j = d; j <= f; ++j) {
      const QPoint p = verticales ? QPoint(i, j) : QPoint(j, i);
      if (std::any_of(caches.begin(), caches.end(), [&](const QRect& r) { return r.contains(p); })) continue;
      ++vus;
      couvert += (image.pixel(p) & 0xFFFFFF) != fond;
    }
    if (4 * vus < f - d + 1 || 2 * couvert < vus) continue;
    if (i - dernier > 2) lignes.push_back(i);
    dernier = i;
  }
  return lignes;
}

// A label as the diagram writes it: the program's canvas, its label font, bright on the screen's
// background.
inline TEncre EncreEtiquette(const QString& texte, int hauteurPolice, QRgb fond, QRgb encre) {
  // Drawn once for a text, its height and colours: each label is compared with every candidate at
  // every height, and a session reads the labels of each screen it checks.
  static std::map<std::tuple<QString, int, QRgb, QRgb>, TEncre> dessinees;
  const auto cle = std::make_tuple(texte, hauteurPolice, fond, encre);
  if (const auto deja = dessinees.find(cle); deja != dessinees.end()) return deja->second;
  QImage image = ImageReutilisable(QSize(hauteurPolice * static_cast<int>(texte.size() + 2), hauteurPolice * 3));
  image.fill(fond);
  {
    platform::TCanvas canvas(&image);
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = hauteurPolice;
    canvas.Font.Color = platform::FromQColor(QColor(encre));
    canvas.TextOut(hauteurPolice / 2, hauteurPolice / 2, texte);
  }
  return dessinees.emplace(cle, Encre(image, fond)).first->second;
}

// Waits until the condition holds for as long as a sweep moves on: true once it holds; false when
// the picture of the given widget (the screen) stayed the same for maxSansProgresMs, or the
// program ended. A sweep's length follows the machine's load; its progress does not stall.
inline bool AttendsPendantLeBalayage(TSessionProgramme& s, const std::function<bool()>& condition, const QString& ecran,
                                     int maxSansProgresMs) {
  QImage dernier;
  QElapsedTimer depuis;
  depuis.start();
  for (;;) {
    if (AttendsEnTempsReel(condition, 2000, 100)) return true;
    if (s.Fini()) return false;
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* w = i.Visible(ecran);
    const QImage vue = w != nullptr ? s.Zone(*w) : QImage();
    if (vue != dernier) {
      dernier = vue;
      depuis.restart();
    } else if (depuis.elapsed() > maxSansProgresMs) {
      return false;
    }
  }
}

// The end of a sweep: its button up again.
inline bool AttendsFinDuBalayage(TSessionProgramme& s, const QString& bouton, const QString& ecran, int maxSansProgresMs) {
  return AttendsPendantLeBalayage(s, [&] { return s.FaceAffichee(bouton) == TFace::Haut; }, ecran, maxSansProgresMs);
}

// One text a value label may show, and the value it stands for.
struct TEtiquettePossible {
  QString texte;
  double valeur = 0;
};

// The whole numbers lo..hi as the gain labels write them ("-20", "0").
inline std::vector<TEtiquettePossible> EtiquettesEntieres(int lo, int hi) {
  std::vector<TEtiquettePossible> e;
  for (int v = lo; v <= hi; ++v) e.push_back({QString::number(v), static_cast<double>(v)});
  return e;
}

// The value of a label: the candidate whose drawing matches the screen's ink best, at the font
// height whose digits have the ink's height.
inline std::optional<double> LitEtiquette(const QImage& ecran, const QRect& zone, QRgb fond,
                                          const std::vector<TEtiquettePossible>& possibles, std::string* trace = nullptr) {
  const TEncre lue = Encre(ecran, fond, zone);
  if (lue.vide()) return std::nullopt;
  // The labels' colour: the brightest of their ink.
  QRgb encre = fond;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    for (int x = zone.left(); x <= zone.right(); ++x)
      if (qGray(ecran.pixel(x, y)) > qGray(encre)) encre = ecran.pixel(x, y);
  double meilleur = 0;
  std::optional<double> valeur;
  QString texte;
  for (int h = 8; h <= 40; ++h) {
    if (std::abs(EncreEtiquette(QStringLiteral("0"), h, fond, encre).hauteur - lue.hauteur) > 1) continue;
    for (const TEtiquettePossible& p : possibles) {
      const double a = Accord(lue, EncreEtiquette(p.texte, h, fond, encre));
      if (a > meilleur) meilleur = a, valeur = p.valeur, texte = p.texte;
    }
  }
  if (trace != nullptr)
    *trace += " [" + std::to_string(zone.top()) + " ink " + std::to_string(lue.largeur) + "x" + std::to_string(lue.hauteur) + " best " +
              texte.toStdString() + " at " + std::to_string(meilleur) + " colour " + std::to_string(qGray(encre)) + "]";
  if (meilleur < 0.9) return std::nullopt;
  return valeur;
}

// A diagram of the frequency column on the screen: the columns of the two ends of the frequency
// range (logarithmic axis), and the rows of two graduations with their values.
struct TDiagrammeFrequence {
  int xF1 = 0, xF2 = 0;
  int y1 = 0, y2 = 0;
  double v1 = 0, v2 = 0;
  double X(double f, double F1, double F2) const {
    return xF1 + (xF2 - xF1) * std::log10(f / F1) / std::log10(F2 / F1);
  }
  double Y(double v) const { return y1 + (y2 - y1) * (v - v1) / (v2 - v1); }
  // The value at a row.
  double V(double y) const { return v1 + (y - y1) * (v2 - v1) / (y2 - y1); }
};

// The columns of the two ends of the frequency range F1..F2 among the grid's columns covered over
// half of the rows d..f, off the rectangles `caches` that lie over the screen.
inline std::optional<std::pair<int, int>> ColonnesFrequence(const QImage& ecran, double F1, double F2, int d0, int f0,
                                                           std::string& pourquoi, const std::vector<QRect>& caches = {}) {
  const QRgb fond = CouleurFond(ecran);
  const std::vector<int> colonnes = LignesGrille(ecran, fond, true, d0, f0, caches);
  // The frequency ends: the pair of columns onto which every graduation of the range (1 to 9
  // times a power of ten) falls within a pixel of a column.
  std::vector<double> graduations;
  for (double p = std::pow(10.0, std::floor(std::log10(F1))); p <= F2; p *= 10)
    for (int l = 1; l <= 9; ++l)
      if (l * p > F1 * 1.001 && l * p < F2 * 0.999) graduations.push_back(l * p);
  TDiagrammeFrequence d;
  bool trouve = false;
  for (std::size_t a = 0; a < colonnes.size() && !trouve; ++a)
    for (std::size_t b = a + 1; b < colonnes.size() && !trouve; ++b) {
      d.xF1 = colonnes[a], d.xF2 = colonnes[b];
      trouve = std::all_of(graduations.begin(), graduations.end(), [&](double f) {
        const double x = d.X(f, F1, F2);
        return std::any_of(colonnes.begin(), colonnes.end(), [&](int c) { return std::abs(c - x) <= 1.0; });
      });
    }
  if (!trouve || graduations.empty()) {
    pourquoi = "no frequency grid fits the range among " + std::to_string(colonnes.size()) + " columns";
    return std::nullopt;
  }
  return std::pair{d.xF1, d.xF2};
}

// The one diagram of the frequency column that the screen shows, its value axis read from the
// labels among the candidates.
inline std::optional<TDiagrammeFrequence> LitDiagrammeFrequence(const QImage& ecran, double F1, double F2,
                                                                const std::vector<TEtiquettePossible>& possibles,
                                                                std::string& pourquoi) {
  const QRgb fond = CouleurFond(ecran);
  const std::optional<std::pair<int, int>> bouts = ColonnesFrequence(ecran, F1, F2, 0, ecran.height() - 1, pourquoi);
  if (!bouts) return std::nullopt;
  TDiagrammeFrequence d;
  std::tie(d.xF1, d.xF2) = *bouts;
  // The value graduations: rows across the range's columns with a label left of the range.
  const std::vector<int> rangees = LignesGrille(ecran, fond, false, d.xF1 + 2, d.xF2 - 2);
  // The labels lie between the diagram's frame (the last column left of the range) and the range.
  int gauche = 0;
  for (int x = d.xF1 - 3; x > 0 && gauche == 0; --x) {
    int couvert = 0;
    for (int y = 0; y < ecran.height(); ++y) couvert += (ecran.pixel(x, y) & 0xFFFFFF) != fond;
    if (2 * couvert >= ecran.height()) gauche = x + 2;
  }
  std::vector<std::pair<int, double>> lues;
  for (const int y : rangees) {
    const QRect zone(gauche, std::max(y - 30, 0), d.xF1 - 2 - gauche, std::min(y + 3, ecran.height()) - std::max(y - 30, 0));
    // A label belongs to the first row under it (the frame's row below a graduation sees it too).
    if (const std::optional<double> v = LitEtiquette(ecran, zone, fond, possibles, &pourquoi))
      if (lues.empty() || lues.back().second != *v) lues.push_back({y, *v});
  }
  if (lues.size() < 2) {
    pourquoi = "fewer than two value labels read among " + std::to_string(rangees.size()) + " rows left of " +
               std::to_string(d.xF1) + " from " + std::to_string(gauche) + ":" + pourquoi;
    return std::nullopt;
  }
  d.y1 = lues.front().first, d.v1 = lues.front().second;
  d.y2 = lues.back().first, d.v2 = lues.back().second;
  // The labels read must lie on one scale: each row where the first and last put it.
  for (const auto& [y, v] : lues)
    if (std::abs(d.Y(v) - y) > 1.5) {
      pourquoi += "\nthe value labels are not on one scale:";
      for (const auto& [yy, vv] : lues) pourquoi += " " + std::to_string(vv) + " at " + std::to_string(yy);
      return std::nullopt;
    }
  return d;
}

}  // namespace testing_support
