#pragma once
// The measuring cursors and their read-out panels read off the screen of the real program: the
// cursor lines found by their colour, the panels' lines told apart by their bright ink and read
// by drawing the texts they may hold with the program's own scientific-text writer, in the
// read-outs' colour and showing through the panel as the program shows it, and matching their ink
// with the screen's.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "foundation/scientific_text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"
#include "scope/cursors/bode_z_readouts.h"
#include "scope/display/scope_display.h"
#include "scope/window/read_out_panel.h"
#include "tests/support/picture_buffers.h"
#include "tests/support/screen_ink.h"

namespace testing_support {

// One cursor line on the screen: its place across and its extent along.
struct LigneCurseur {
  int place = 0, debut = 0, fin = 0;
};

inline int EcartCouleur(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A cursor pixel as it shows under a read-out panel: the panel's background (the screen's) over
// it at 200/255.
inline QRgb SousPanneau(QRgb curseur, QRgb fond) {
  auto m = [](int p, int d) { return (p * 200 + d * 55 + 127) / 255; };
  return qRgb(m(qRed(fond), qRed(curseur)), m(qGreen(fond), qGreen(curseur)), m(qBlue(fond), qBlue(curseur)));
}

// The gap between two dots of a dotted pen, in pixels.
constexpr int kTrouPointille = 3;

// The cursor lines of one direction in a picture: the columns (or rows) where the cursor colour
// covers at least 1/part of the picture's height (or width); the lines are dotted, and show
// through the read-out panels, dimmed. A line starts with its handle; where it ends, its last
// dot may fall up to a gap short of the end: the gap's background pixels count as the line's.
inline std::vector<LigneCurseur> LignesCurseur(const QImage& picture, bool verticales, int part = 5) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb couleur = platform::ToQColor(kClCurseur).rgb() & 0xFFFFFF;
  const QRgb fond = CouleurFond(image);
  const QRgb attenuee = SousPanneau(couleur, fond);
  const int n = verticales ? image.width() : image.height();
  const int long_ = verticales ? image.height() : image.width();
  const auto point = [&](int i, int j) {
    return (reinterpret_cast<const QRgb*>(image.constScanLine(verticales ? j : i))[verticales ? i : j]) & 0xFFFFFF;
  };
  // The longest dotted run of each line (gaps of at most 4 pixels): other marks of that colour
  // may lie further along. The picture is walked row by row, each column (or row) keeping its
  // own count.
  struct TRun {
    int compte = 0, debut = -1, fin = -1, meilleur = 0, debutRun = -1, dernier = -10, compteRun = 0;
  };
  std::vector<TRun> runs(static_cast<std::size_t>(n));
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = ligne[x] & 0xFFFFFF;
      if (p != couleur && EcartCouleur(p, attenuee) > 2) continue;
      const int i = verticales ? x : y, j = verticales ? y : x;
      TRun& r = runs[static_cast<std::size_t>(i)];
      ++r.compte;
      if (j - r.dernier > 5) r.debutRun = j, r.compteRun = 0;
      ++r.compteRun;
      r.dernier = j;
      if (r.compteRun > r.meilleur) r.meilleur = r.compteRun, r.debut = r.debutRun, r.fin = j;
    }
  }
  std::vector<LigneCurseur> lignes;
  for (int i = 0; i < n; ++i) {
    const TRun& r = runs[static_cast<std::size_t>(i)];
    if (r.compte * part < long_) continue;
    int fin = r.fin;
    for (int k = 0; k < kTrouPointille && fin + 1 < long_; ++k) {
      if (point(i, fin + 1) != fond) break;
      ++fin;
    }
    lignes.push_back({i, r.debut, fin});
  }
  return lignes;
}

// A read-out line as the panel shows it over the screen's background: the program's writer
// (main and symbol fonts, of one height unless told), the read-outs' colour, then the panel's
// see-through.
// The same line comes out the same each time: a read draws each candidate once per session (the
// ink given stays as long as the process).
inline const TEncre& EncreLigne(const QString& texte, int hauteurPolice, QRgb fond, int hauteurSymbole = 0) {
  static std::map<std::tuple<QString, int, QRgb, int>, TEncre> dessinees;
  const auto cle = std::make_tuple(texte, hauteurPolice, fond, hauteurSymbole);
  if (const auto it = dessinees.find(cle); it != dessinees.end()) return it->second;
  // The drawings' buffers are used again from one candidate to the next.
  QImage image = ImageReutilisable(QSize(hauteurPolice * static_cast<int>(texte.size() + 4), hauteurPolice * 3));
  image.fill(fond);
  {
    platform::TCanvas canvas(&image);
    TTexteScientifique tsc;
    tsc.setParametres(0, 1, EclaircitCouleur(kClCurseur, 70), -2001, platform::clBlack, QStringLiteral("arial"),
                      QStringLiteral("symbol"), hauteurPolice, hauteurSymbole > 0 ? hauteurSymbole : hauteurPolice);
    tsc.ecritFormuleG(canvas, hauteurPolice, hauteurPolice / 2, texte);
  }
  // The panel's see-through takes each point alone, and a point of the background stays far
  // from ink through it: only the box of what the writer drew goes through it.
  // A row of the background alone is told at once; in a row with ink, its first and last
  // points are found from either end.
  const int largeur = image.width();
  const std::vector<QRgb> rangeeFond(static_cast<std::size_t>(largeur), fond | 0xFF000000u);
  const auto estFond = [fond](QRgb p) { return (p & 0xFFFFFF) == (fond & 0xFFFFFF); };
  int gauche = largeur, droite = -1, haut = image.height(), bas = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (std::memcmp(ligne, rangeeFond.data(), rangeeFond.size() * sizeof(QRgb)) == 0) continue;
    int x1 = 0, x2 = largeur - 1;
    while (x1 < largeur && estFond(ligne[x1])) ++x1;
    if (x1 == largeur) continue;
    while (estFond(ligne[x2])) --x2;
    gauche = std::min(gauche, x1), droite = std::max(droite, x2);
    haut = std::min(haut, y), bas = y;
  }
  if (droite < 0) return dessinees.emplace(cle, TEncre{}).first->second;
  const QImage dessin(image.constScanLine(haut) + static_cast<std::ptrdiff_t>(gauche) * 4, droite - gauche + 1, bas - haut + 1,
                      image.bytesPerLine(), QImage::Format_RGB32);
  QImage vu = ImageReutilisable(dessin.size());
  vu.fill(fond);
  {
    QPainter p(&vu);
    p.drawImage(0, 0, ImageVisiblePanneau(dessin));
  }
  return dessinees.emplace(cle, Encre(vu, fond)).first->second;
}

// The lines of a panel on the screen, top to bottom: the bands of rows holding bright ink, at
// least 5 rows high (the frame and the title's separator are left out). A band runs from just
// inside the frame's left edge: a line starts where the panel's height puts it, as close as a
// pixel or two to the frame.
inline std::vector<QRect> BandesLignes(const QImage& panneau, QRgb fond) {
  const QRect dedans = panneau.rect().adjusted(4, 4, -4, -4);
  const int gauche = std::min(1, panneau.width() - 1);
  std::vector<QRect> bandes;
  int debut = -1;
  for (int y = dedans.top(); y <= dedans.bottom() + 1; ++y) {
    int n = 0;
    if (y <= dedans.bottom())
      for (int x = dedans.left(); x <= dedans.right(); ++x) n += Brillant(panneau.pixel(x, y), fond);
    const bool encre = n > 0 && n < dedans.width() * 3 / 4;  // not a line across the panel
    if (encre && debut < 0) debut = y;
    if (!encre && debut >= 0) {
      if (y - debut >= 5) bandes.push_back(QRect(gauche, debut, dedans.right() - gauche + 1, y - debut));
      debut = -1;
    }
  }
  return bandes;
}

// The points of an ink, or of the ink without its first or last row.
inline QRect Entiere(const TEncre& e) { return QRect(0, 0, e.largeur, e.hauteur); }
inline QRect SansRangee(const TEncre& e, bool premiere) {
  if (e.hauteur < 2) return Entiere(e);
  return QRect(0, premiere ? 1 : 0, e.largeur, e.hauteur - 1);
}

// The points of an ink without its first or last column.
inline QRect SansColonne(const TEncre& e, bool premiere) {
  if (e.largeur < 2) return Entiere(e);
  return QRect(premiere ? 1 : 0, 0, e.largeur - 1, e.hauteur);
}

// The accord of a line's ink on the screen with a candidate's, forgiving a stray row of bright
// points above or below the text (a mark of the screen showing through the panel where it
// touches a glyph), and a first or last column of the glyphs' ink that such a mark darkens.
// An ink cut by a row or a column is only compared where its size lets the accord be more than
// none.
inline double AccordLigne(const TEncre& ecran, const TEncre& candidat) {
  const auto comparables = [](int l1, int h1, int l2, int h2) { return std::abs(l1 - l2) <= 1 && std::abs(h1 - h2) <= 1; };
  double a = Accord(ecran, candidat);
  if (ecran.hauteur > candidat.hauteur &&
      comparables(ecran.largeur, ecran.hauteur < 2 ? ecran.hauteur : ecran.hauteur - 1, candidat.largeur, candidat.hauteur))
    a = std::max({a, Accord(ecran, SansRangee(ecran, true), candidat, Entiere(candidat)),
                  Accord(ecran, SansRangee(ecran, false), candidat, Entiere(candidat))});
  if (ecran.largeur < candidat.largeur &&
      comparables(ecran.largeur, ecran.hauteur, candidat.largeur < 2 ? candidat.largeur : candidat.largeur - 1, candidat.hauteur))
    a = std::max({a, Accord(ecran, Entiere(ecran), candidat, SansColonne(candidat, true)),
                  Accord(ecran, Entiere(ecran), candidat, SansColonne(candidat, false))});
  return a;
}

// One read of a read-out line: its text and value.
struct TLecture {
  QString texte;
  double valeur = 0;
};

// While it lives, numbers are written with the decimal separator the program takes from the
// system, as the program does at its start.
struct TSeparateurDuSysteme {
  QChar ancien = SeparateurDecimal;
  TSeparateurDuSysteme() { InitialiseSeparateurDecimal(); }
  ~TSeparateurDuSysteme() { SeparateurDecimal = ancien; }
  TSeparateurDuSysteme(const TSeparateurDuSysteme&) = delete;
  TSeparateurDuSysteme& operator=(const TSeparateurDuSysteme&) = delete;
};

// A read-out's value ± uncertainty in its unit, as the program writes it: the decibels, the
// decades and the values without a unit (the real and imaginary parts of H) as plain decimals,
// the other units with their prefix.
inline QString TexteLecture(const QString& unite, double v, double u) {
  if (unite.isEmpty() || unite == QStringLiteral("dB") || unite.startsWith(QStringLiteral("dec")))
    return TexteDecimales(v, static_cast<float>(u), unite);
  return FormateValeurIncertitude(unite, v, static_cast<float>(u));
}

// The texts a read-out line may hold: `prefixe` + value ± uncertainty + `unite` for the values
// within `etendue` pixels' worth of the expected one (a pixel's worth is `pixel`), with
// uncertainties of one digit at the pixel's worth's decade (or at the decade of
// `incertitudeMin`, when larger), each with its value.
inline std::map<QString, double> CandidatsLecture(const QString& prefixe, const QString& unite, double attendue, double pixel,
                                                  double etendue, double incertitudeMin) {
  const TSeparateurDuSysteme separateur;
  const int e = static_cast<int>(std::floor(std::log10(std::max(pixel, incertitudeMin))));
  const double pas = std::pow(10.0, e);
  std::map<QString, double> candidats;
  std::vector<double> incertitudes;
  for (int d = 1; d <= 9; ++d) incertitudes.push_back(d * pas);
  incertitudes.push_back(10 * pas);
  for (const double u : incertitudes) {
    const double p = u < 10 * pas ? pas : 10 * pas;
    const long long k0 = std::llround(attendue / p);
    const long long n = static_cast<long long>(std::ceil(etendue * pixel / p));
    // A value on a step may be written otherwise than the values just past it (1000 and
    // 1000.3 take different prefixes): both forms of each step.
    for (long long k = k0 - n; k <= k0 + n; ++k)
      for (const double v : {k * p, k * p + std::copysign(p / 4, static_cast<double>(k))})
        candidats.emplace(prefixe + TexteLecture(unite, v, u), k * p);
  }
  return candidats;
}

// Reads the line `prefixe` + value ± uncertainty + `unite` of a panel among the candidates
// above; the panel's symbol font is `rapportSymbole` times as high as its main font.
inline std::optional<TLecture> LitLigneValeur(const QImage& panneau, const QRect& bande, QRgb fond, const QString& prefixe,
                                              const QString& unite, double attendue, double pixel, double etendue = 4,
                                              double incertitudeMin = 0, double rapportSymbole = 1,
                                              std::string* trace = nullptr) {
  // The program rounds each font's height from the window's scale on its own: a main font h
  // high leaves the symbol font any height that a scale giving h gives it.
  const auto hauteursSymbole = [rapportSymbole](int h) {
    if (rapportSymbole == 1) return std::vector<int>{h};
    std::vector<int> s;
    for (long k = std::lround((h - 0.5) * rapportSymbole); k <= std::lround((h + 0.5) * rapportSymbole); ++k)
      s.push_back(static_cast<int>(k));
    return s;
  };
  const auto encre = [&](const QString& texte, int h, int hs) -> const TEncre& { return EncreLigne(texte, h, fond, hs); };
  const TEncre ecran = Encre(panneau, fond, bande);
  if (ecran.vide()) return std::nullopt;
  const std::map<QString, double> candidats = CandidatsLecture(prefixe, unite, attendue, pixel, etendue, incertitudeMin);
  // The font heights whose ink has the line's height (the text may be longer or shorter than
  // the expected one's), and the next ones.
  QString forme;
  {
    const TSeparateurDuSysteme separateur;
    const double pas = std::pow(10.0, std::floor(std::log10(std::max(pixel, incertitudeMin))));
    forme = prefixe + TexteLecture(unite, attendue, pas);
  }
  std::vector<int> hauteurs;
  for (int h = 8; h <= 48; ++h)
    if (std::abs(encre(forme, h, static_cast<int>(std::lround(h * rapportSymbole))).hauteur - ecran.hauteur) <= 1) {
      if (hauteurs.empty() || hauteurs.back() != h) hauteurs.push_back(h);
      hauteurs.push_back(h + 1);
    }
  hauteurs.erase(std::unique(hauteurs.begin(), hauteurs.end()), hauteurs.end());
  if (hauteurs.empty()) {
    if (trace != nullptr) *trace = "no font height gives ink " + std::to_string(ecran.largeur) + "x" + std::to_string(ecran.hauteur);
    return std::nullopt;
  }
  // The first candidate whose ink is the line's, point for point, is the best: none after it can
  // do better, and they are not drawn.
  double meilleur = 0;
  std::optional<TLecture> lu;
  for (const int h : hauteurs)
    for (const int hs : hauteursSymbole(h))
      for (const auto& [texte, valeur] : candidats) {
        if (meilleur >= 1) break;
        const double a = AccordLigne(ecran, encre(texte, h, hs));
        if (a > meilleur) meilleur = a, lu = TLecture{texte, valeur};
      }
  if (trace != nullptr && lu)
    *trace = "best " + lu->texte.toStdString() + " at " + std::to_string(meilleur) + ", heights from " + std::to_string(hauteurs.front()) +
             " from " + forme.toStdString() + ", " + std::to_string(candidats.size()) + " candidates";
  if (meilleur < 0.97) return std::nullopt;
  return lu;
}

}  // namespace testing_support
