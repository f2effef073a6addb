#pragma once
// The value rows of a channel's legend read off the screen of a program session: the legend's
// boxes found by their colour, and each box's text read by drawing the texts the program may
// show there with its own canvas and number formatter and matching them with the screen's
// pixels.
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "foundation/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/font_mapping.h"

namespace testing_support::legendes {

inline int Ecart(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

inline QRgb Opaque(QRgb c) { return c | 0xFF000000u; }

// ---- Texts in the legend's value boxes -------------------------------------------------------

// The ink of a text on a plain background: the pixels that differ from it, cut to their box.
struct TEncre {
  QImage image;  // the ink box's pixels
  QPoint coin;   // the ink box's top left corner in the picture it was cut from
  bool vide() const { return image.isNull(); }
};

inline TEncre Encre(const QImage& zone, QRgb fond) {
  int x1 = zone.width(), y1 = zone.height(), x2 = -1, y2 = -1;
  const QImage image = zone.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (Ecart(ligne[x], fond) > 40) {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
      }
  }
  if (x2 < 0) return {};
  return {image.copy(x1, y1, x2 - x1 + 1, y2 - y1 + 1), QPoint(x1, y1)};
}

// A text as the legends draw it: the program's canvas, its default face at that pixel height,
// in the colour of the values, on the box's colour; the pen starts at (PlumeX(hauteur), 0).
inline int PlumeX(int hauteur) { return hauteur / 2; }

inline TEncre EncreDuTexte(const QString& texte, int hauteur, QRgb fond, platform::TColor couleur) {
  QImage image(hauteur * static_cast<int>(texte.size() + 2), hauteur * 2, QImage::Format_RGB32);
  image.fill(fond);
  {
    platform::TCanvas c(&image);
    c.Font.Height = -hauteur;
    c.Font.Color = couleur;
    c.Brush.SetStyle(platform::bsClear);
    c.TextOut(PlumeX(hauteur), 0, texte);
  }
  return Encre(image, Opaque(fond));
}

// The share of the pixels of two inks of one size that are alike (0 when the sizes differ).
inline double Accord(const TEncre& a, const TEncre& b) {
  if (a.vide() || b.vide() || a.image.size() != b.image.size()) return 0.0;
  int egaux = 0;
  for (int y = 0; y < a.image.height(); ++y) {
    const auto* la = reinterpret_cast<const QRgb*>(a.image.constScanLine(y));
    const auto* lb = reinterpret_cast<const QRgb*>(b.image.constScanLine(y));
    for (int x = 0; x < a.image.width(); ++x) egaux += Ecart(la[x], lb[x]) <= 24;
  }
  return static_cast<double>(egaux) / (a.image.width() * a.image.height());
}

// One value box of a legend on the screen: its inside (box colour) and the ink of its text.
struct TBoite {
  QRect interieur;
  QRgb couleur = 0;
  TEncre texte;
};

// The value boxes of a legend image, top to bottom: the bands of rows that its box colour (the
// most frequent colour of its right part, the group's colour aside) fills for a good part (a row
// through a wide value's text keeps a tenth of it; the box's relief and the gaps none).
inline std::vector<TBoite> Boites(const QImage& legende) {
  const int xg = legende.width() * 2 / 5, xd = legende.width() - 4;
  const QRgb groupe = Opaque(legende.pixel(1, 1));
  std::map<QRgb, int> comptes;
  for (int y = 0; y < legende.height(); ++y)
    for (int x = xg; x < xd; ++x)
      if (Opaque(legende.pixel(x, y)) != groupe) ++comptes[Opaque(legende.pixel(x, y))];
  if (comptes.empty()) return {};
  const QRgb boite =
      std::max_element(comptes.begin(), comptes.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  std::vector<TBoite> boites;
  int debut = -1;
  for (int y = 0; y <= legende.height(); ++y) {
    int n = 0;
    if (y < legende.height())
      for (int x = xg; x < xd; ++x) n += Opaque(legende.pixel(x, y)) == boite;
    const bool plein = n * 10 >= (xd - xg);
    if (plein && debut < 0) debut = y;
    if (!plein && debut >= 0) {
      // The box's columns: where its colour lies in the band.
      int x1 = legende.width(), x2 = -1;
      for (int yy = debut; yy < y; ++yy)
        for (int x = 0; x < legende.width(); ++x)
          if (Opaque(legende.pixel(x, yy)) == boite) {
            x1 = std::min(x1, x);
            x2 = std::max(x2, x);
          }
      TBoite b;
      b.interieur = QRect(QPoint(x1, debut), QPoint(x2, y - 1));
      b.couleur = boite;
      b.texte = Encre(legende.copy(b.interieur), boite);
      if (b.interieur.height() >= 6) boites.push_back(b);
      debut = -1;
    }
  }
  return boites;
}

// The share of alike pixels of two inks laid with their bottom right corners together, over
// the columns [x1, x2) of the first one (all columns when x2 <= x1).
inline double AccordColonnes(const TEncre& a, const TEncre& b, int x1 = 0, int x2 = 0) {
  if (a.vide() || b.vide()) return 0.0;
  const int dx = b.image.width() - a.image.width(), dy = b.image.height() - a.image.height();
  if (x2 <= x1) {
    x1 = 0;
    x2 = a.image.width();
  }
  int egaux = 0, total = 0;
  for (int y = std::max(0, -dy); y < a.image.height(); ++y)
    for (int x = std::max(x1, -dx); x < std::min(x2, a.image.width()); ++x) {
      if (x + dx >= b.image.width()) continue;
      ++total;
      egaux += Ecart(a.image.pixel(x, y), b.image.pixel(x + dx, y + dy)) <= 24;
    }
  return total > 0 ? static_cast<double>(egaux) / total : 0.0;
}

inline bool EstChiffre(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Reads a box's text among the texts the program may show there. Few candidates: each one of
// the ink's size is drawn and matched pixel by pixel, at every height the legends may use. Many
// candidates (numbers of every size): the texts are grouped by their shape (digits aside), the
// shapes whose ink and unit match are kept, and their digits are read one by one, each in its own
// columns; the text so read must be a candidate and match whole. The rows' height is the largest
// read so far; a value too wide for its box at that height is written smaller, so the heights
// below it are tried too.
class TLecteurLegende {
 public:
  explicit TLecteurLegende(platform::TColor couleurTexte) : couleur_(couleurTexte) {}

  std::optional<QString> Lit(const TBoite& boite, const std::vector<QString>& candidats) {
    if (boite.texte.vide()) return std::nullopt;
    if (hauteur_ > 0 && candidats.size() > 500) {
      for (int h = hauteur_; h >= std::max(kHauteurMin, hauteur_ - 8); --h)
        if (auto lu = ParChiffres(boite, candidats, h)) return lu;
      return std::nullopt;
    }
    return ParCandidats(boite, candidats);
  }

 private:
  static constexpr int kHauteurMin = 6, kHauteurMax = 20;

  TEncre Dessine(const QString& texte, int h, QRgb fond) const { return EncreDuTexte(texte, h, fond, couleur_); }

  std::optional<QString> ParCandidats(const TBoite& boite, const std::vector<QString>& candidats) {
    const QSize taille = boite.texte.image.size();
    double meilleur = 0.0;
    QString lu;
    int hauteurLue = 0;
    for (int h = kHauteurMin; h <= kHauteurMax; ++h) {
      platform::TFont police;
      police.Height = -h;
      const QFontMetrics mesures(platform::ResolveFont(police));
      for (const QString& t : candidats) {
        // The ink's size first (the glyphs' outlines), the drawing only when it may match.
        const QRect r = mesures.tightBoundingRect(t);
        if (std::abs(r.width() - taille.width()) > 3 || std::abs(r.height() - taille.height()) > 3) continue;
        const double a = Accord(boite.texte, EncreDuTexte(t, h, boite.couleur, couleur_));
        if (a > meilleur) {
          meilleur = a;
          lu = t;
          hauteurLue = h;
        }
      }
    }
    if (meilleur < 0.97) return std::nullopt;
    hauteur_ = std::max(hauteur_, hauteurLue);
    return lu;
  }

  std::optional<QString> ParChiffres(const TBoite& boite, const std::vector<QString>& candidats, int h) {
    const TEncre& ecran = boite.texte;
    const QSet<QString> permis(candidats.begin(), candidats.end());
    std::set<QString> formes;
    for (const QString& t : candidats) {
      QString forme = t;
      for (QChar& c : forme)
        if (EstChiffre(c)) c = QLatin1Char('0');
      formes.insert(forme);
    }
    platform::TFont police;
    police.Height = -h;
    const QFontMetrics mesures(platform::ResolveFont(police));
    double meilleur = 0.0;
    QString lu;
    for (const QString& forme : formes) {
      const TEncre dessin = Dessine(forme, h, boite.couleur);
      if (std::abs(dessin.image.width() - ecran.image.width()) > 3 || std::abs(dessin.image.height() - ecran.image.height()) > 2)
        continue;
      // Where each character's pen span lies in the screen's ink (bottom right corners together).
      auto colonnes = [&](const TEncre& d, int i) {
        const int decalage = ecran.image.width() - d.image.width();
        const int x = PlumeX(h) + mesures.horizontalAdvance(forme.left(i)) - d.coin.x() + decalage;
        return std::pair<int, int>(x + 1, x + mesures.horizontalAdvance(forme.at(i)) - 1);
      };
      // The unit after the last digit.
      int dernier = -1;
      for (int i = 0; i < forme.size(); ++i)
        if (EstChiffre(forme.at(i))) dernier = i;
      if (dernier < 0 || AccordColonnes(ecran, dessin, colonnes(dessin, dernier + 1).first, ecran.image.width()) < 0.95)
        continue;
      QString texte = forme;
      for (int i = 0; i <= dernier; ++i) {
        if (!EstChiffre(forme.at(i))) continue;
        double meilleurChiffre = -1.0;
        QChar chiffre = QLatin1Char('0');
        for (char d = '0'; d <= '9'; ++d) {
          texte[i] = QLatin1Char(d);
          const TEncre e = Dessine(texte, h, boite.couleur);
          const auto [x1, x2] = colonnes(e, i);
          const double a = AccordColonnes(ecran, e, x1, x2);
          if (a > meilleurChiffre) {
            meilleurChiffre = a;
            chiffre = QLatin1Char(d);
          }
        }
        texte[i] = chiffre;
      }
      if (!permis.contains(texte)) continue;
      const double a = Accord(ecran, Dessine(texte, h, boite.couleur));
      if (a > meilleur) {
        meilleur = a;
        lu = texte;
      }
    }
    if (meilleur < 0.97) return std::nullopt;
    return lu;
  }

  platform::TColor couleur_;
  int hauteur_ = 0;
};

// The texts a value may take, as the program formats them (digits, mode 4, with its unit),
// for values from bas to haut.
inline std::vector<QString> Candidats(double bas, double haut, int chiffres, const QString& unite) {
  std::vector<QString> textes;
  QSet<QString> vus;
  auto ajoute = [&](double v) {
    const QString t = FormateNombre(chiffres, 4, v) + unite;
    if (!vus.contains(t)) {
      vus.insert(t);
      textes.push_back(t);
    }
  };
  // Every value of `chiffres` significant digits within the range, down to 1e-12 in size.
  const double pas0 = std::pow(10.0, -(chiffres - 1));
  const int eMin = bas <= 0 && haut >= 0 ? -12 : static_cast<int>(std::floor(std::log10(std::min(std::abs(bas), std::abs(haut)))));
  const int eMax = static_cast<int>(std::floor(std::log10(std::max(std::abs(bas), std::abs(haut)))));
  for (int e = eMin; e <= eMax; ++e) {
    const double decade = std::pow(10.0, e);
    for (double m = 1.0; m < 10.0 - pas0 / 2; m += pas0) {
      for (double signe : {1.0, -1.0}) {
        const double v = signe * m * decade;
        if (v >= bas && v <= haut) ajoute(v);
      }
    }
  }
  if (bas <= 0 && haut >= 0) ajoute(0.0);
  return textes;
}

// The number a formatted text stands for ("707 mV" → 0.707).
inline double ValeurDuTexte(QString texte, const QString& unite) {
  texte = texte.simplified().remove(QLatin1Char(' '));
  texte.chop(unite.size());
  double facteur = 1.0;
  const std::map<QChar, double> prefixes = {{QChar(u'p'), 1e-12}, {QChar(u'n'), 1e-9}, {QChar(u'µ'), 1e-6},
                                            {QChar(u'm'), 1e-3},  {QChar(u'k'), 1e3},  {QChar(u'M'), 1e6}};
  if (!texte.isEmpty() && prefixes.count(texte.back()) > 0) {
    facteur = prefixes.at(texte.back());
    texte.chop(1);
  }
  return texte.replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * facteur;
}

}  // namespace testing_support::legendes
