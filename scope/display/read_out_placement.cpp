#include "scope/display/read_out_placement.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// ---- Counts of pixels ----------------------------------------------------------------------------

namespace {

std::vector<std::uint8_t> Marques(int largeur, int hauteur, const std::function<bool(int x, int y)>& marque) {
  std::vector<std::uint8_t> m(static_cast<std::size_t>(std::max(largeur, 0)) * static_cast<std::size_t>(std::max(hauteur, 0)), 0);
  for (int y = 0; y < hauteur; ++y)
    for (int x = 0; x < largeur; ++x)
      m[static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) + static_cast<std::size_t>(x)] = marque(x, y) ? 1 : 0;
  return m;
}

// The rectangles' pixels of a picture of the given size, marked.
void MarqueRectangles(std::vector<std::uint8_t>& m, QSize taille, const std::vector<QRect>& rectangles) {
  const QRect image(QPoint(0, 0), taille);
  for (const QRect& r : rectangles) {
    const QRect dedans = r.intersected(image);
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
      std::fill_n(m.begin() + static_cast<std::ptrdiff_t>(y) * taille.width() + dedans.left(), dedans.width(), std::uint8_t{1});
  }
}

}  // namespace

TComptePixels::TComptePixels(int largeur, int hauteur, const std::function<bool(int x, int y)>& marque)
    : TComptePixels(largeur, hauteur, Marques(largeur, hauteur, marque)) {}

TComptePixels::TComptePixels(int largeur, int hauteur, const std::vector<std::uint8_t>& marques)
    : largeur_(std::max(largeur, 0)), hauteur_(std::max(hauteur, 0)) {
  const std::size_t pas = static_cast<std::size_t>(largeur_) + 1;
  sommes_.assign(pas * (static_cast<std::size_t>(hauteur_) + 1), 0);
  if (marques.size() < static_cast<std::size_t>(largeur_) * static_cast<std::size_t>(hauteur_)) return;
  for (int y = 0; y < hauteur_; ++y) {
    const std::uint8_t* m = marques.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur_);
    const int* dessus = sommes_.data() + static_cast<std::size_t>(y) * pas;
    int* ici = sommes_.data() + (static_cast<std::size_t>(y) + 1) * pas;
    int ligne = 0;
    for (int x = 0; x < largeur_; ++x) {
      ligne += m[x] != 0 ? 1 : 0;
      ici[x + 1] = dessus[x + 1] + ligne;
    }
  }
}

TComptePixels TComptePixels::DeRectangles(QSize taille, const std::vector<QRect>& rectangles) {
  std::vector<std::uint8_t> m(static_cast<std::size_t>(std::max(taille.width(), 0)) * static_cast<std::size_t>(std::max(taille.height(), 0)), 0);
  MarqueRectangles(m, taille, rectangles);
  return TComptePixels(taille.width(), taille.height(), m);
}

TComptePixels TComptePixels::DesDifferences(const QImage& a, const QImage& b, const std::vector<QRect>& rectangles) {
  const QSize taille = b.size();
  const int w = taille.width(), h = taille.height();
  std::vector<std::uint8_t> m(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)), 0);
  if (a.size() == taille && !a.isNull()) {
    // Pictures of 24 bits compared as they are, others in 32 bits without their unused byte.
    const bool rgb888 = a.format() == QImage::Format_RGB888 && b.format() == QImage::Format_RGB888;
    const QImage a2 = rgb888 ? a : a.convertToFormat(QImage::Format_RGB32);
    const QImage b2 = rgb888 ? b : b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
      std::uint8_t* lm = m.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
      if (rgb888) {
        const uchar* la = a2.constScanLine(y);
        const uchar* lb = b2.constScanLine(y);
        for (int x = 0; x < w; ++x, la += 3, lb += 3) lm[x] = (la[0] != lb[0] || la[1] != lb[1] || la[2] != lb[2]) ? 1 : 0;
      } else {
        const auto* la = reinterpret_cast<const QRgb*>(a2.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b2.constScanLine(y));
        for (int x = 0; x < w; ++x) lm[x] = ((la[x] ^ lb[x]) & 0xFFFFFFu) != 0 ? 1 : 0;
      }
    }
  }
  MarqueRectangles(m, taille, rectangles);
  return TComptePixels(w, h, m);
}

int TComptePixels::Compte(const QRect& r) const {
  const QRect dedans = r.intersected(QRect(0, 0, largeur_, hauteur_));
  if (dedans.isEmpty()) return 0;
  const std::size_t pas = static_cast<std::size_t>(largeur_) + 1;
  const auto s = [&](int x, int y) { return sommes_[static_cast<std::size_t>(y) * pas + static_cast<std::size_t>(x)]; };
  const int x1 = dedans.left(), y1 = dedans.top(), x2 = dedans.right() + 1, y2 = dedans.bottom() + 1;
  return s(x2, y2) - s(x1, y2) - s(x2, y1) + s(x1, y1);
}

// ---- The panels' places ------------------------------------------------------------------------

namespace {

enum class Coin { HautDroit, HautGauche, BasDroit, BasGauche };
constexpr Coin kCoins[] = {Coin::HautDroit, Coin::HautGauche, Coin::BasDroit, Coin::BasGauche};

// A rectangle of the given size in a corner of the zone, kEcartPanneaux inside it.
QRect DansLeCoin(const QRect& zone, Coin c, QSize taille) {
  const QRect r = zone.adjusted(kEcartPanneaux, kEcartPanneaux, -kEcartPanneaux, -kEcartPanneaux);
  const bool droite = c == Coin::HautDroit || c == Coin::BasDroit, haut = c == Coin::HautDroit || c == Coin::HautGauche;
  const int x = droite ? r.right() + 1 - taille.width() : r.left();
  const int y = haut ? r.top() : r.bottom() + 1 - taille.height();
  return QRect(QPoint(x, y), taille);
}

// The two panels in a corner of the zone: side by side (Y right of X) or one over the other
// (Y above X), the one nearer the corner in it.
TPlacesPanneaux Paire(const QRect& zone, Coin c, QSize tailleX, QSize tailleY, bool cote) {
  const bool droite = c == Coin::HautDroit || c == Coin::BasDroit, haut = c == Coin::HautDroit || c == Coin::HautGauche;
  constexpr int e = kEcartPanneaux;
  if (cote) {
    if (droite) {
      const QRect y = DansLeCoin(zone, c, tailleY);
      const QRect x(QPoint(y.left() - e - tailleX.width(), haut ? y.top() : y.bottom() + 1 - tailleX.height()), tailleX);
      return {x, y};
    }
    const QRect x = DansLeCoin(zone, c, tailleX);
    const QRect y(QPoint(x.right() + 1 + e, haut ? x.top() : x.bottom() + 1 - tailleY.height()), tailleY);
    return {x, y};
  }
  if (haut) {
    const QRect y = DansLeCoin(zone, c, tailleY);
    const QRect x(QPoint(droite ? y.right() + 1 - tailleX.width() : y.left(), y.bottom() + 1 + e), tailleX);
    return {x, y};
  }
  const QRect x = DansLeCoin(zone, c, tailleX);
  const QRect y(QPoint(droite ? x.right() + 1 - tailleY.width() : x.left(), x.top() - e - tailleY.height()), tailleY);
  return {x, y};
}

}  // namespace

std::optional<TPlacesPanneaux> PlacesPanneaux(const TEcranPourPanneaux& ecran, QSize tailleX, QSize tailleY,
                                              const std::optional<TPlacesPanneaux>& actuelles) {
  // The zones as far as the picture shows them.
  const QRect image(QPoint(0, 0), ecran.traces.Taille());
  std::vector<QRect> zones;
  for (const QRect& z : ecran.zones)
    if (const QRect r = image.isEmpty() ? z : z.intersected(image); !r.isEmpty()) zones.push_back(r);
  const auto dansUneZone = [&](const QRect& r) {
    return std::any_of(zones.begin(), zones.end(), [&](const QRect& z) { return z.contains(r); });
  };
  // A place for both: within the zones, over no text, the panels apart. Its cost: the traces
  // covered.
  const auto cout = [&](const TPlacesPanneaux& p) -> std::optional<long long> {
    if (!dansUneZone(p.x) || !dansUneZone(p.y) || p.x.intersects(p.y)) return std::nullopt;
    if (ecran.textes.Compte(p.x) > 0 || ecran.textes.Compte(p.y) > 0) return std::nullopt;
    return static_cast<long long>(ecran.traces.Compte(p.x)) + ecran.traces.Compte(p.y);
  };
  std::optional<TPlacesPanneaux> meilleure;
  long long meilleurCout = std::numeric_limits<long long>::max();
  const auto essaie = [&](const TPlacesPanneaux& p) {
    const std::optional<long long> c = cout(p);
    if (c && *c < meilleurCout) meilleure = p, meilleurCout = *c;
  };
  // Together in a corner of a zone, then each in a corner of its own.
  for (const QRect& zone : zones)
    for (const Coin c : kCoins)
      for (const bool cote : {true, false}) essaie(Paire(zone, c, tailleX, tailleY, cote));
  for (const QRect& zoneX : zones)
    for (const Coin cx : kCoins)
      for (const QRect& zoneY : zones)
        for (const Coin cy : kCoins) essaie({DansLeCoin(zoneX, cx, tailleX), DansLeCoin(zoneY, cy, tailleY)});
  if (!meilleure) return std::nullopt;
  if (actuelles && actuelles->x.size() == tailleX && actuelles->y.size() == tailleY) {
    if (const std::optional<long long> c = cout(*actuelles); c && *c <= meilleurCout) return actuelles;
  }
  return meilleure;
}

int PixelsDifferents(const QImage& a, const QImage& b, const QRect& r) {
  if (a.size() != b.size() || a.isNull()) return 0;
  const QRect dedans = r.intersected(a.rect());
  const int octets = a.depth() / 8;
  if (dedans.isEmpty()) return 0;
  int n = 0;
  if (a.format() != b.format() || octets <= 0) {
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
      for (int x = dedans.left(); x <= dedans.right(); ++x) n += ((a.pixel(x, y) ^ b.pixel(x, y)) & 0xFFFFFFu) != 0;
    return n;
  }
  for (int y = dedans.top(); y <= dedans.bottom(); ++y) {
    const uchar* la = a.constScanLine(y) + static_cast<std::ptrdiff_t>(dedans.left()) * octets;
    const uchar* lb = b.constScanLine(y) + static_cast<std::ptrdiff_t>(dedans.left()) * octets;
    for (int x = 0; x < dedans.width(); ++x, la += octets, lb += octets) n += std::memcmp(la, lb, static_cast<std::size_t>(octets)) != 0;
  }
  return n;
}

bool PlacesToujoursBonnes(const TPlacesPanneaux& places, const std::vector<QRect>& zones, const std::vector<QRect>& textes,
                          const std::function<int(const QRect&)>& traces) {
  for (const QRect& p : {places.x, places.y}) {
    if (std::none_of(zones.begin(), zones.end(), [&](const QRect& z) { return z.contains(p); })) return false;
    if (std::any_of(textes.begin(), textes.end(), [&](const QRect& t) { return t.intersects(p); })) return false;
    if (traces(p) > 0) return false;
  }
  return !places.x.intersects(places.y);
}

// ---- The plotting areas --------------------------------------------------------------------------

namespace {

// The inside of a diagram x1..x2 by y1..y2 within its margins (left, top, right, bottom).
QRect Interieur(int x1, int y1, int x2, int y2, int gauche, int haut, int droite, int bas) {
  const QRect r(QPoint(x1 + gauche, y1 + haut), QPoint(x2 - droite, y2 - bas));
  return r.isValid() ? r : QRect();
}

}  // namespace

std::vector<QRect> ZonesTracesGDI(const TEcranOscillo& e, int modeGeneral, int modeSpectre) {
  std::vector<QRect> zones;
  const auto ajoute = [&](const QRect& r) {
    if (!r.isEmpty()) zones.push_back(r.translated(e.posXO, e.posYO));
  };
  const int x1 = e.xeBodeGainPhaseZ1, x2 = e.xeBodeGainPhaseZ2;
  switch (modeGeneral) {
    case mgSpectre:
      if (modeSpectre == 1) {
        ajoute(QRect(QPoint(e.x1eO_SpecSpec, e.y1eO_SpecSpec), QPoint(e.x2eO_SpecSpec, e.y2eO_SpecSpec)));
        ajoute(QRect(QPoint(e.x1eO_SpecCourbe, e.y1eO_SpecCourbe), QPoint(e.x2eO_SpecCourbe, e.y2eO_SpecCourbe)));
      } else {
        ajoute(QRect(QPoint(e.x1eO_SpecSpecSC, e.y1eO_SpecSpecSC), QPoint(e.x2eO_SpecSpecSC, e.y2eO_SpecSpecSC)));
      }
      break;
    case mgBode:
      if (e.modeGainE)
        ajoute(Interieur(x1, e.yeBodeGain1, x2, e.yeBodeGain2, e.mGauBodeGain, e.mSupBodeGain, e.mDroBodeGain, e.mInfBodeGain));
      if (e.modePhaseE)
        ajoute(Interieur(x1, e.yeBodePhase1, x2, e.yeBodePhase2, e.mGauBodePhase, e.mSupBodePhase, e.mDroBodePhase,
                         e.mInfBodePhase));
      if (e.modeNyquistE)
        ajoute(Interieur(e.xeBodeNyq1, e.yeBodeNyq1, e.xeBodeNyq2, e.yeBodeNyq2, e.mGauBodeNyq, e.mSupBodeNyq, e.mDroBodeNyq,
                         e.mInfBodeNyq));
      if (e.modeBlackE)
        ajoute(Interieur(e.xeBodeBlack1, e.yeBodeBlack1, e.xeBodeBlack2, e.yeBodeBlack2, e.mGauBodeBlack, e.mSupBodeBlack,
                         e.mDroBodeBlack, e.mInfBodeBlack));
      break;
    case mgZ:
      if (e.modeZReZE || e.modeZImZE || e.modeZModZE)
        ajoute(Interieur(x1, e.yeZZ1, x2, e.yeZZ2, e.mGauZZ, e.mSupZZ, e.mDroZZ, e.mInfZZ));
      if (e.modeZPhiZE) ajoute(Interieur(x1, e.yeZPhi1, x2, e.yeZPhi2, e.mGauZPhi, e.mSupZPhi, e.mDroZPhi, e.mInfZPhi));
      if (e.modeZNyquistE)
        ajoute(Interieur(e.xeZNyq1, e.yeZNyq1, e.xeZNyq2, e.yeZNyq2, e.mGauZNyq, e.mSupZNyq, e.mDroZNyq, e.mInfZNyq));
      break;
    default:
      break;
  }
  return zones;
}

std::vector<QRect> ZonesTracesGL(const TEcranOscillo& e, int modeGeneral, int modeSpectre,
                                 const std::function<QPoint(float y, float z)>& pixel) {
  std::vector<QRect> zones;
  // A rectangle of the scene between its left (y grows to the left) and right edges and its
  // bottom and top ones.
  const auto ajoute = [&](float gauche, float droite, float bas, float haut) {
    if (!(gauche > droite) || !(haut > bas)) return;
    const QRect r(pixel(gauche, haut), pixel(droite, bas));
    if (r.isValid() && !r.isEmpty()) zones.push_back(r);
  };
  const float g = e.yBodeZGLGainPhase2, d = e.yBodeZGLGainPhase1;
  switch (modeGeneral) {
    case mgSpectre: {
      const float gSpec = e.yOriSpecSpecGLLin, dSpec = gSpec - static_cast<float>(e.nbDivSpec_h) * e.dvSpecSpecGLLin;
      if (modeSpectre == 1) {
        ajoute(gSpec, dSpec, e.zOriSpecSpecGL, e.zOriSpecSpecGL + e.hauSpecSGL);
        ajoute(e.yOriSpecCourbeGL, e.yOriSpecCourbeGL - static_cast<float>(e.nbDivHO) * e.dvSpecCourbeGL,
               e.zOriSpecCourbeGL - e.dvsCGL, e.zOriSpecCourbeGL + e.dvsCGL);
      } else {
        ajoute(gSpec, dSpec, e.zOriSpecSpecGL, e.zOriSpecSpecGL + e.hauSpecGL);
      }
      break;
    }
    case mgBode:
      if (e.modeGainE)
        ajoute(g - e.mGauBodeGLGain, d + e.mDroBodeGLGain, e.zBodeGLGain1 + e.mInfBodeGLGain, e.zBodeGLGain2 - e.mSupBodeGLGain);
      if (e.modePhaseE)
        ajoute(g - e.mGauBodeGLPhase, d + e.mDroBodeGLPhase, e.zBodeGLPhase1 + e.mInfBodeGLPhase,
               e.zBodeGLPhase2 - e.mSupBodeGLPhase);
      if (e.modeNyquistE)
        ajoute(e.yBodeGLNyq2 - e.mGauBodeGLNyq, e.yBodeGLNyq1 + e.mDroBodeGLNyq, e.zBodeGLNyq1 + e.mInfBodeGLNyq,
               e.zBodeGLNyq2 - e.mSupBodeGLNyq);
      if (e.modeBlackE)
        ajoute(e.yBodeGLBlack2 - e.mGauBodeGLBlack, e.yBodeGLBlack1 + e.mDroBodeGLBlack, e.zBodeGLBlack1 + e.mInfBodeGLBlack,
               e.zBodeGLBlack2 - e.mSupBodeGLBlack);
      break;
    case mgZ:
      if (e.modeZReZE || e.modeZImZE || e.modeZModZE)
        ajoute(g - e.mGauZGLZ, d + e.mDroZGLZ, e.zZGLZ1 + e.mInfZGLZ, e.zZGLZ2 - e.mSupZGLZ);
      if (e.modeZPhiZE) ajoute(g - e.mGauZGLPhi, d + e.mDroZGLPhi, e.zZGLPhi1 + e.mInfZGLPhi, e.zZGLPhi2 - e.mSupZGLPhi);
      if (e.modeZNyquistE)
        ajoute(e.yZGLNyq2 - e.mGauZGLNyq, e.yZGLNyq1 + e.mDroZGLNyq, e.zZGLNyq1 + e.mInfZGLNyq, e.zZGLNyq2 - e.mSupZGLNyq);
      break;
    default:
      break;
  }
  return zones;
}
