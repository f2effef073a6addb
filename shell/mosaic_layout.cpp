#include "shell/mosaic_layout.h"

#include <algorithm>

#include "platform/numerics.h"

namespace {

using platform::Round32;

int Borne(long double p) { return std::clamp(Round32(p), 0, 100); }

}  // namespace

QRect ZoneMosaique(const QRect& zone, const QRect& barre) {
  // The bar stays in front: the windows are tiled in the larger part of the work area above or
  // below it, where it covers none of them.
  const int dessus = std::clamp(barre.top() - zone.top(), 0, zone.height());
  const int dessous = std::clamp(zone.bottom() - barre.bottom(), 0, zone.height());
  if (dessous >= dessus) return QRect(zone.left(), zone.bottom() + 1 - dessous, zone.width(), dessous);
  return QRect(zone.left(), zone.top(), zone.width(), dessus);
}

int TailleOscilloMosaique(int larScr, int largeurGBF) {
  // Below the fixed part and its margin nothing can be scaled: the smallest scope.
  if (larScr <= kLargeurFixeOscillo + 4) return 0;
  return Borne(static_cast<long double>(larScr - largeurGBF - kLargeurFixeOscillo) * 100 /
               (larScr - kLargeurFixeOscillo - 4));
}

void TMosaique::TailleGBF(int n, long double p) {
  const int t = std::min(Borne(p), 100);
  if (t != f_.OptionTaille(n)) f_.SetOptionTaille(n, t);
}

void TMosaique::TailleOscillo(int p) {
  if (p != f_.OptionTaille(0)) f_.SetOptionTaille(0, p);
}

void TMosaique::AjusteGBF(int n, QSize place) {
  // A window larger at its size option than its mode's nominal size (the pulses mode's window 1)
  // would run past the work area: the largest size option under its own at which it fits the
  // place the tiling leaves it, as far as the window shrinks.
  const auto tient = [&] {
    const QSize t = f_.Taille(n);
    return t.width() <= place.width() && t.height() <= place.height();
  };
  if (tient()) return;
  const int p = f_.OptionTaille(n);
  const QSize t = f_.Taille(n);
  const long double r = std::min(static_cast<long double>(place.width()) / std::max(t.width(), 1),
                                 static_cast<long double>(place.height()) / std::max(t.height(), 1));
  // The window may keep another option than the one asked (its own limits): then it stays so.
  const auto essaie = [&](int q) {
    f_.SetOptionTaille(n, q);
    return f_.OptionTaille(n) == q;
  };
  int q = std::clamp(platform::Trunc32(p * std::max(r, 0.0L)), 1, std::max(p - 1, 1));
  if (!essaie(q)) return;
  while (q > 1 && !tient()) {
    if (!essaie(--q)) return;
  }
  while (q + 1 < p) {
    if (!essaie(q + 1)) return;
    if (!tient()) {
      essaie(q);
      return;
    }
    ++q;
  }
}

QPoint TMosaique::DansLaZone(int w, QPoint position, int larScr, int hauScr, int haut) const {
  // Whatever its size, a window's top-left corner keeps it inside the area where it fits.
  const QSize t = f_.Taille(w);
  return {std::max(std::min(position.x(), larScr - t.width()), 0),
          std::max(std::min(position.y(), haut + hauScr - t.height()), haut)};
}

void TMosaique::PlaceOscillo(int hauScr, int haut) {
  f_.Place(0, QPoint(1, haut + (hauScr - f_.Taille(0).height()) / 2));
}

void TMosaique::MAJMosaique(int larScr, int hauScr, bool OscVisible, bool GBF1Visible, bool GBF2Visible,
                            int haut) {
  const int nbSorties = f_.NbSorties();
  if (nbSorties <= 0) return;
  const auto largeur = [&](int n) { return kLargeursGBF[static_cast<std::size_t>(std::clamp(f_.ModeEmission(n), 0, 5))]; };
  const auto hauteur = [&](int n) { return kHauteursGBF[static_cast<std::size_t>(std::clamp(f_.ModeEmission(n), 0, 5))]; };
  const bool osc = etats[0].AVisible;
  const bool g1 = etats[1].AVisible && f_.Existe(1);
  const bool g2 = nbSorties >= 2 && etats[2].AVisible && f_.Existe(2);
  for (int n = 1; n <= std::min(nbSorties, 2); ++n)
    if (f_.Existe(n)) f_.SetVisible(n, false);
  f_.SetVisible(0, false);

  // The scope beside one generator window n.
  const auto aCote = [&](int n) {
    const int w = largeur(n);
    const int t = std::min(Round32(static_cast<long double>(w) * larScr / (w + kLargeurFixeOscillo)), w);
    TailleGBF(n, static_cast<long double>(t) * 100 / w);
    TailleOscillo(TailleOscilloMosaique(larScr, t));
    PlaceOscillo(hauScr, haut);
    const int x = f_.Position(0).x() + f_.Taille(0).width();
    AjusteGBF(n, QSize(larScr - x, hauScr));
    f_.Place(n, DansLaZone(n, QPoint(x, haut + (hauScr - f_.Taille(n).height()) / 2), larScr, hauScr, haut));
  };

  if (nbSorties >= 2 && osc && g1 && g2) {
    const int w1 = largeur(1), h1 = hauteur(1), w2 = largeur(2), h2 = hauteur(2);
    const int o = std::max(w1, w2);
    int a = 0;
    if (hauScr < h1 + h2) {
      // One above the other they would not fit: both scaled by the same ratio of their heights.
      const long double r = static_cast<long double>(hauScr) / (h1 + h2);
      TailleGBF(1, static_cast<long double>(Round32(r * h1)) * 100 / h1);
      TailleGBF(2, static_cast<long double>(Round32(r * h2)) * 100 / h2);
      a = std::max(f_.Taille(1).width(), f_.Taille(2).width());
    } else {
      a = std::min(Round32(static_cast<long double>(o) * larScr / (o + kLargeurFixeOscillo)), o);
      TailleGBF(1, static_cast<long double>(a) * 100 / w1);
      TailleGBF(2, static_cast<long double>(a) * 100 / w2);
    }
    TailleOscillo(TailleOscilloMosaique(larScr, a));
    PlaceOscillo(hauScr, haut);
    const int x = f_.Position(0).x() + f_.Taille(0).width();
    AjusteGBF(1, QSize(larScr - x, hauScr - f_.Taille(2).height()));
    AjusteGBF(2, QSize(larScr - x, hauScr - f_.Taille(1).height()));
    f_.Place(1, DansLaZone(1, QPoint(x, haut + 1), larScr, hauScr, haut));
    f_.Place(2, DansLaZone(2, QPoint(f_.Position(1).x(), haut + hauScr - f_.Taille(2).height()), larScr, hauScr, haut));
    f_.RepeintGBF(1);
    f_.RepeintGBF(2);
  } else if (osc && (g1 || g2)) {
    aCote(g1 ? 1 : 2);
  } else if (osc) {
    TailleOscillo(100);
    PlaceOscillo(hauScr, haut);
  }

  if (f_.Existe(1)) f_.SetVisible(1, GBF1Visible);
  if (nbSorties >= 2 && f_.Existe(2)) f_.SetVisible(2, GBF2Visible);
  if (f_.PleinEcran()) {
    f_.SetVisible(0, false);
    f_.ActiveEcranPleinEcran();
  } else {
    f_.SetVisible(0, OscVisible);
  }
}

void TMosaique::Mosaique(int larScr, int hauScr, bool modeGL, int haut) {
  const int nbSorties = std::clamp(f_.NbSorties(), 0, 2);
  const auto sauve = [&](int w) {
    etats[static_cast<std::size_t>(w)] = {f_.Visible(w), f_.Position(w), f_.OptionTaille(w)};
  };
  if (!modeMosaique) {
    sauve(0);
    for (int n = 1; n <= nbSorties; ++n)
      if (f_.Existe(n)) sauve(n);
    for (int n = nbSorties + 1; n <= 2; ++n) etats[static_cast<std::size_t>(n)].AVisible = false;
    MAJMosaique(larScr, hauScr, etats[0].AVisible, nbSorties >= 1 && etats[1].AVisible,
                nbSorties >= 2 && etats[2].AVisible, haut);
    modeMosaique = true;
    f_.MontreFicheEcran(modeGL);
    return;
  }
  for (int n = 1; n <= 2; ++n)
    if (f_.Existe(n)) etats[static_cast<std::size_t>(n)].AVisible = f_.Visible(n);
  etats[0].AVisible = f_.Visible(0);
  f_.SetVisible(0, false);
  for (int n = 1; n <= 2; ++n) {
    if (!f_.Existe(n)) continue;
    const TEtatFenetre& e = etats[static_cast<std::size_t>(n)];
    f_.SetVisible(n, false);
    f_.SetOptionTaille(n, e.AoptionTaille);
    f_.Place(n, e.APosition);
  }
  f_.SetOptionTaille(0, etats[0].AoptionTaille);
  for (int n = 1; n <= 2; ++n)
    if (f_.Existe(n)) f_.DessineBoutonsGBF(n);
  f_.Place(0, etats[0].APosition);
  modeMosaique = false;
  for (int n = 1; n <= 2; ++n)
    if (f_.Existe(n)) f_.SetVisible(n, etats[static_cast<std::size_t>(n)].AVisible);
  f_.SetVisible(0, etats[0].AVisible);
  f_.MontreFicheEcran(modeGL);
}
