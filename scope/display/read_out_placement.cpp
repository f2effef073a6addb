#include "scope/display/read_out_placement.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <tuple>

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

// The step of the places tried across a zone, in pixels.
constexpr int kPasGlissement = 4;

struct TPlaceCoutee {
  QRect place;
  long long cout = 0;  // the cursors and traces it covers (Couvre)
  int pres = 0;        // the traces within kEcartPanneaux around it: the fewer, the more air
};

// What a panel there covers: a cursor's pixel weighs more than every trace of the screen.
long long Couvre(const TEcranPourPanneaux& ecran, const QRect& p) {
  const QSize t = ecran.traces.Taille();
  const long long poidsCurseur = static_cast<long long>(t.width()) * t.height() + 1;
  return poidsCurseur * ecran.curseurs.Compte(p) + ecran.traces.Compte(p);
}

// The places of a panel of that size in the zones (kEcartPanneaux inside them, every
// kPasGlissement pixels and against each edge) over no text, the fewest traces first, then those
// with the fewest traces close around (not flush against a curve); among equals the upper ones
// first, and right before left.
std::vector<TPlaceCoutee> PlacesLibres(const std::vector<QRect>& zones, const TEcranPourPanneaux& ecran, QSize taille) {
  std::vector<TPlaceCoutee> places;
  const auto pas = [](int debut, int fin) {
    std::vector<int> v;
    for (int p = debut; p < fin; p += kPasGlissement) v.push_back(p);
    if (fin >= debut) v.push_back(fin);
    return v;
  };
  for (const QRect& zone : zones) {
    const QRect r = zone.adjusted(kEcartPanneaux, kEcartPanneaux, -kEcartPanneaux, -kEcartPanneaux);
    const std::vector<int> ys = pas(r.top(), r.bottom() + 1 - taille.height());
    std::vector<int> xs = pas(r.left(), r.right() + 1 - taille.width());
    std::reverse(xs.begin(), xs.end());
    for (const int y : ys)
      for (const int x : xs) {
        const QRect p(QPoint(x, y), taille);
        constexpr int e = kEcartPanneaux;
        if (ecran.textes.Compte(p) == 0) places.push_back({p, Couvre(ecran, p), ecran.traces.Compte(p.adjusted(-e, -e, e, e))});
      }
  }
  std::stable_sort(places.begin(), places.end(),
                   [](const TPlaceCoutee& a, const TPlaceCoutee& b) { return std::tie(a.cout, a.pres) < std::tie(b.cout, b.pres); });
  return places;
}

}  // namespace

namespace {

bool DansUneZone(const std::vector<QRect>& zones, const QRect& r) {
  return std::any_of(zones.begin(), zones.end(), [&](const QRect& z) { return z.contains(r); });
}

// The best places of the panels with the X panel in zonesX and the Y panel in zonesY, and the
// traces they cover.
struct TRecherche {
  std::optional<TPlacesPanneaux> places;
  long long cout = std::numeric_limits<long long>::max();
};

// The cost of a place for both: none outside the zones, over a text or with the panels on one
// another; else the cursors and traces covered.
std::optional<long long> Cout(const TEcranPourPanneaux& ecran, const std::vector<QRect>& zonesX, const std::vector<QRect>& zonesY,
                              const TPlacesPanneaux& p) {
  if (!DansUneZone(zonesX, p.x) || !DansUneZone(zonesY, p.y) || p.x.intersects(p.y)) return std::nullopt;
  if (ecran.textes.Compte(p.x) > 0 || ecran.textes.Compte(p.y) > 0) return std::nullopt;
  return Couvre(ecran, p.x) + Couvre(ecran, p.y);
}

TRecherche Cherche(const TEcranPourPanneaux& ecran, const std::vector<QRect>& zonesX, const std::vector<QRect>& zonesY,
                   QSize tailleX, QSize tailleY) {
  TRecherche r;
  const auto essaie = [&](const TPlacesPanneaux& p) {
    const std::optional<long long> c = Cout(ecran, zonesX, zonesY, p);
    if (c && *c < r.cout) r.places = p, r.cout = *c;
  };
  // Together in a corner of a zone, then each in a corner of its own.
  for (const QRect& zone : zonesY)
    for (const Coin c : kCoins)
      for (const bool cote : {true, false}) essaie(Paire(zone, c, tailleX, tailleY, cote));
  for (const QRect& zoneX : zonesX)
    for (const Coin cx : kCoins)
      for (const QRect& zoneY : zonesY)
        for (const Coin cy : kCoins) essaie({DansLeCoin(zoneX, cx, tailleX), DansLeCoin(zoneY, cy, tailleY)});
  // Every corner over some trace: the panels slid anywhere in the zones, where they cover the
  // fewest, the top-right places first among equals.
  if (r.cout > 0) {
    // The Y panel first, so that it takes the upper right place and the X panel the next one.
    const std::vector<TPlaceCoutee> lesX = PlacesLibres(zonesX, ecran, tailleX), lesY = PlacesLibres(zonesY, ecran, tailleY);
    for (const TPlaceCoutee& y : lesY) {
      if (lesX.empty() || y.cout + lesX.front().cout >= r.cout) break;
      const QRect autour = y.place.adjusted(-kEcartPanneaux, -kEcartPanneaux, kEcartPanneaux, kEcartPanneaux);
      for (const TPlaceCoutee& x : lesX) {
        if (x.cout + y.cout >= r.cout) break;
        if (autour.intersects(x.place)) continue;
        r.places = TPlacesPanneaux{x.place, y.place};
        r.cout = x.cout + y.cout;
        break;
      }
    }
  }
  return r;
}

// Whether a zone holds both panels apart, side by side or one over the other.
bool TiennentEnsemble(const std::vector<QRect>& zones, QSize tailleX, QSize tailleY) {
  constexpr int e = kEcartPanneaux;
  return std::any_of(zones.begin(), zones.end(), [&](const QRect& z) {
    const int l = z.width() - 2 * e, h = z.height() - 2 * e;
    const bool cote = l >= tailleX.width() + e + tailleY.width() && h >= std::max(tailleX.height(), tailleY.height());
    const bool dessus = h >= tailleX.height() + e + tailleY.height() && l >= std::max(tailleX.width(), tailleY.width());
    return cote || dessus;
  });
}

}  // namespace

std::vector<QRect> ZonesDansLImage(const std::vector<QRect>& zones, QSize taille) {
  const QRect image(QPoint(0, 0), taille);
  std::vector<QRect> dedans;
  for (const QRect& z : zones)
    if (const QRect r = image.isEmpty() ? z : z.intersected(image); !r.isEmpty()) dedans.push_back(r);
  return dedans;
}

std::optional<TPlacesPanneaux> PlacesPanneaux(const TEcranPourPanneaux& ecran, QSize tailleX, QSize tailleY,
                                              const std::optional<TPlacesPanneaux>& actuelles) {
  const QSize image = ecran.traces.Taille();
  const std::vector<QRect> zones = ZonesDansLImage(ecran.zones, image);
  const std::vector<QRect> voisines = ZonesDansLImage(ecran.voisines, image), autres = ZonesDansLImage(ecran.autres, image);
  const auto plus = [](std::vector<QRect> a, const std::vector<QRect>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Both in the zones; where they cannot be there off the traces, the X panel in the diagram
  // that shares its abscissa, then in the others; then the Y panel too, into the other diagrams
  // (the X panel in the zones or that diagram first), then into any: each step taken only where
  // it covers fewer traces. The Y panel goes into the diagram of the same abscissa last, where it
  // would read as that diagram's quantity.
  const std::vector<QRect> zonesEtVoisines = plus(zones, voisines), toutesPourX = plus(zonesEtVoisines, autres),
                           zonesEtAutres = plus(zones, autres), toutesPourY = plus(zonesEtAutres, voisines);
  const std::vector<std::pair<std::vector<QRect>, std::vector<QRect>>> etapes = {
      {zones, zones},
      {zonesEtVoisines, zones},
      {toutesPourX, zones},
      {zonesEtVoisines, zonesEtAutres},
      {toutesPourX, toutesPourY}};
  TRecherche r;
  const std::pair<std::vector<QRect>, std::vector<QRect>>* retenue = &etapes.front();
  for (const auto& etape : etapes) {
    if (r.places && r.cout == 0) break;
    if (TRecherche t = Cherche(ecran, etape.first, etape.second, tailleX, tailleY); t.places && t.cout < r.cout) r = t, retenue = &etape;
  }
  if (!r.places) return std::nullopt;
  if (actuelles && actuelles->x.size() == tailleX && actuelles->y.size() == tailleY) {
    if (const std::optional<long long> c = Cout(ecran, retenue->first, retenue->second, *actuelles); c && *c <= r.cout)
      return actuelles;
  }
  return r.places;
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
                          const std::function<int(const QRect&)>& traces, const std::vector<QRect>& voisines,
                          const std::vector<QRect>& curseurs) {
  // The X panel in the diagram that shares its abscissa only when the zones cannot hold both.
  std::vector<QRect> zonesDeX = zones;
  if (!TiennentEnsemble(zones, places.x.size(), places.y.size())) zonesDeX.insert(zonesDeX.end(), voisines.begin(), voisines.end());
  if (!DansUneZone(zonesDeX, places.x) || !DansUneZone(zones, places.y)) return false;
  for (const QRect& p : {places.x, places.y}) {
    const auto sur = [&](const std::vector<QRect>& v) { return std::any_of(v.begin(), v.end(), [&](const QRect& t) { return t.intersects(p); }); };
    if (sur(textes) || sur(curseurs)) return false;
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

// The zones of the diagrams shown, each with the diagrams it stands for; those of `diagramme`
// only (all without one, or when it is not shown).
class TZonesDiagrammes {
 public:
  explicit TZonesDiagrammes(int diagramme) : diagramme_(diagramme) {}
  void ajoute(const QRect& r, std::initializer_list<int> diagrammes) {
    if (r.isEmpty()) return;
    toutes_.push_back(r);
    if (std::find(diagrammes.begin(), diagrammes.end(), diagramme_) != diagrammes.end()) siennes_.push_back(r);
  }
  std::vector<QRect> zones() const { return diagramme_ < 0 ? toutes_ : siennes_; }

 private:
  int diagramme_;
  std::vector<QRect> toutes_, siennes_;
};

}  // namespace

int DiagrammeVoisin(const TDonnees& dm) {
  const int d = DiagrammeDesPanneaux(dm);
  switch (dm.modeGeneral) {
    case mgBode: return d == 0 ? 1 : d == 1 ? 0 : -1;
    case mgZ: return d >= 0 && d <= 2 ? 3 : d == 3 ? 0 : -1;
    default: return -1;
  }
}

TZonesPanneaux ZonesPanneaux(const TDonnees& dm, const std::function<std::vector<QRect>(int diagramme)>& zonesDe) {
  TZonesPanneaux z;
  z.zones = zonesDe(DiagrammeDesPanneaux(dm));
  // A diagram not shown: any of those shown.
  if (z.zones.empty()) z.zones = zonesDe(-1);
  const int voisin = DiagrammeVoisin(dm);
  if (voisin >= 0) z.voisines = zonesDe(voisin);
  for (const QRect& r : zonesDe(-1))
    if (std::find(z.zones.begin(), z.zones.end(), r) == z.zones.end() && std::find(z.voisines.begin(), z.voisines.end(), r) == z.voisines.end())
      z.autres.push_back(r);
  return z;
}

int DiagrammeDesPanneaux(const TDonnees& dm) {
  switch (dm.modeGeneral) {
    case mgBode: return dm.modeSourisBode;
    case mgZ: return dm.modeSourisZ;
    case mgXY:
    case mgSpectre: return 0;
    default: return -1;
  }
}

std::vector<QRect> ZonesTracesGDI(const TEcranOscillo& e, int modeGeneral, int modeSpectre, int diagramme) {
  TZonesDiagrammes zones(diagramme);
  const auto ajoute = [&](const QRect& r, std::initializer_list<int> diagrammes) {
    zones.ajoute(r.isEmpty() ? r : r.translated(e.posXO, e.posYO), diagrammes);
  };
  const int x1 = e.xeBodeGainPhaseZ1, x2 = e.xeBodeGainPhaseZ2;
  switch (modeGeneral) {
    case mgXY:
      // The whole grid: the panels' room from its edges counted in.
      ajoute(QRect(QPoint(e.x1eO_, e.y1eO_), QPoint(e.x2eO_, e.y2eO_))
                 .adjusted(-kEcartPanneaux, -kEcartPanneaux, kEcartPanneaux, kEcartPanneaux),
             {0});
      break;
    case mgSpectre:
      if (modeSpectre == 1) {
        ajoute(QRect(QPoint(e.x1eO_SpecSpec, e.y1eO_SpecSpec), QPoint(e.x2eO_SpecSpec, e.y2eO_SpecSpec)), {0});
        ajoute(QRect(QPoint(e.x1eO_SpecCourbe, e.y1eO_SpecCourbe), QPoint(e.x2eO_SpecCourbe, e.y2eO_SpecCourbe)), {1});
      } else {
        ajoute(QRect(QPoint(e.x1eO_SpecSpecSC, e.y1eO_SpecSpecSC), QPoint(e.x2eO_SpecSpecSC, e.y2eO_SpecSpecSC)), {0});
      }
      break;
    case mgBode:
      if (e.modeGainE)
        ajoute(Interieur(x1, e.yeBodeGain1, x2, e.yeBodeGain2, e.mGauBodeGain, e.mSupBodeGain, e.mDroBodeGain, e.mInfBodeGain), {0});
      if (e.modePhaseE)
        ajoute(Interieur(x1, e.yeBodePhase1, x2, e.yeBodePhase2, e.mGauBodePhase, e.mSupBodePhase, e.mDroBodePhase,
                         e.mInfBodePhase),
               {1});
      if (e.modeNyquistE)
        ajoute(Interieur(e.xeBodeNyq1, e.yeBodeNyq1, e.xeBodeNyq2, e.yeBodeNyq2, e.mGauBodeNyq, e.mSupBodeNyq, e.mDroBodeNyq,
                         e.mInfBodeNyq),
               {2});
      if (e.modeBlackE)
        ajoute(Interieur(e.xeBodeBlack1, e.yeBodeBlack1, e.xeBodeBlack2, e.yeBodeBlack2, e.mGauBodeBlack, e.mSupBodeBlack,
                         e.mDroBodeBlack, e.mInfBodeBlack),
               {3});
      break;
    case mgZ:
      if (e.modeZReZE || e.modeZImZE || e.modeZModZE)
        ajoute(Interieur(x1, e.yeZZ1, x2, e.yeZZ2, e.mGauZZ, e.mSupZZ, e.mDroZZ, e.mInfZZ), {0, 1, 2});
      if (e.modeZPhiZE) ajoute(Interieur(x1, e.yeZPhi1, x2, e.yeZPhi2, e.mGauZPhi, e.mSupZPhi, e.mDroZPhi, e.mInfZPhi), {3});
      if (e.modeZNyquistE)
        ajoute(Interieur(e.xeZNyq1, e.yeZNyq1, e.xeZNyq2, e.yeZNyq2, e.mGauZNyq, e.mSupZNyq, e.mDroZNyq, e.mInfZNyq), {4});
      break;
    default:
      break;
  }
  return zones.zones();
}

std::vector<QRect> ZonesTracesGL(const TEcranOscillo& e, int modeGeneral, int modeSpectre,
                                 const std::function<QPoint(float y, float z)>& pixel, int diagramme) {
  TZonesDiagrammes zones(diagramme);
  // A rectangle of the scene between its left (y grows to the left) and right edges and its
  // bottom and top ones.
  const auto ajoute = [&](float gauche, float droite, float bas, float haut, std::initializer_list<int> diagrammes) {
    if (!(gauche > droite) || !(haut > bas)) return;
    const QRect r(pixel(gauche, haut), pixel(droite, bas));
    if (r.isValid()) zones.ajoute(r, diagrammes);
  };
  const float g = e.yBodeZGLGainPhase2, d = e.yBodeZGLGainPhase1;
  switch (modeGeneral) {
    case mgXY: {
      // The grid within 0.2 division of its edges, where the cursors' handles stand, as the
      // layout places the panels there; the panels' room from its edges counted in.
      const float h = static_cast<float>(e.nbDivHO) / 2 - 0.2f, v = static_cast<float>(e.nbDivVO) / 2 - 0.2f;
      const QRect r(pixel(h, v), pixel(-h, -v));
      if (r.isValid()) zones.ajoute(r.adjusted(-kEcartPanneaux, -kEcartPanneaux, kEcartPanneaux, kEcartPanneaux), {0});
      break;
    }
    case mgSpectre: {
      const float gSpec = e.yOriSpecSpecGLLin, dSpec = gSpec - static_cast<float>(e.nbDivSpec_h) * e.dvSpecSpecGLLin;
      if (modeSpectre == 1) {
        ajoute(gSpec, dSpec, e.zOriSpecSpecGL, e.zOriSpecSpecGL + e.hauSpecSGL, {0});
        ajoute(e.yOriSpecCourbeGL, e.yOriSpecCourbeGL - static_cast<float>(e.nbDivHO) * e.dvSpecCourbeGL,
               e.zOriSpecCourbeGL - e.dvsCGL, e.zOriSpecCourbeGL + e.dvsCGL, {1});
      } else {
        ajoute(gSpec, dSpec, e.zOriSpecSpecGL, e.zOriSpecSpecGL + e.hauSpecGL, {0});
      }
      break;
    }
    case mgBode:
      if (e.modeGainE)
        ajoute(g - e.mGauBodeGLGain, d + e.mDroBodeGLGain, e.zBodeGLGain1 + e.mInfBodeGLGain, e.zBodeGLGain2 - e.mSupBodeGLGain,
               {0});
      if (e.modePhaseE)
        ajoute(g - e.mGauBodeGLPhase, d + e.mDroBodeGLPhase, e.zBodeGLPhase1 + e.mInfBodeGLPhase,
               e.zBodeGLPhase2 - e.mSupBodeGLPhase, {1});
      if (e.modeNyquistE)
        ajoute(e.yBodeGLNyq2 - e.mGauBodeGLNyq, e.yBodeGLNyq1 + e.mDroBodeGLNyq, e.zBodeGLNyq1 + e.mInfBodeGLNyq,
               e.zBodeGLNyq2 - e.mSupBodeGLNyq, {2});
      if (e.modeBlackE)
        ajoute(e.yBodeGLBlack2 - e.mGauBodeGLBlack, e.yBodeGLBlack1 + e.mDroBodeGLBlack, e.zBodeGLBlack1 + e.mInfBodeGLBlack,
               e.zBodeGLBlack2 - e.mSupBodeGLBlack, {3});
      break;
    case mgZ:
      if (e.modeZReZE || e.modeZImZE || e.modeZModZE)
        ajoute(g - e.mGauZGLZ, d + e.mDroZGLZ, e.zZGLZ1 + e.mInfZGLZ, e.zZGLZ2 - e.mSupZGLZ, {0, 1, 2});
      if (e.modeZPhiZE) ajoute(g - e.mGauZGLPhi, d + e.mDroZGLPhi, e.zZGLPhi1 + e.mInfZGLPhi, e.zZGLPhi2 - e.mSupZGLPhi, {3});
      if (e.modeZNyquistE)
        ajoute(e.yZGLNyq2 - e.mGauZGLNyq, e.yZGLNyq1 + e.mDroZGLNyq, e.zZGLNyq1 + e.mInfZGLNyq, e.zZGLNyq2 - e.mSupZGLNyq, {4});
      break;
    default:
      break;
  }
  return zones.zones();
}
