#pragma once
// The cursors' read-out panels of the scope screen as a program session reads them: the texts
// and the curves of the screen read off its picture taken with the cursors off, the panels found
// with them on (the classic screen's panel windows; on the OpenGL screen, the wide rectangles the
// cursors' button changes), and what the panels cover.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"

namespace testing_support {

// A light point: the screens write their texts in white or a light grey.
inline bool Clair(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}) >= 150; }
// A point of a curve: the analysers' and the signals' curves are yellow, yellow-green or green,
// far less blue than red or green (the screens' backgrounds, grids and texts are grey or blue).
inline bool DeCourbe(QRgb p) {
  const int vif = std::max(qRed(p), qGreen(p));
  return vif > 100 && qBlue(p) < vif - 30;
}

// The boxes of the texts of a picture: groups of light points at least 3 wide and 5 high with a
// white one among them, once the long straight lines (grid, frames, a front) are taken out; a
// grid's ticks, one point wide, are no text.
inline std::vector<QRect> BlocsDeTexte(const QImage& image) {
  const int W = image.width(), H = image.height();
  std::vector<std::uint8_t> clair(static_cast<std::size_t>(W) * H, 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) clair[static_cast<std::size_t>(y) * W + x] = Clair(image.pixel(x, y)) ? 1 : 0;
  const auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < W && y < H && clair[static_cast<std::size_t>(y) * W + x] != 0; };
  std::vector<std::uint8_t> ligne(clair.size(), 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W;) {
      if (!at(x, y)) { ++x; continue; }
      int f = x;
      while (at(f, y)) ++f;
      if (f - x >= 12)
        for (int k = x; k < f; ++k) ligne[static_cast<std::size_t>(y) * W + k] = 1;
      x = f;
    }
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < H;) {
      if (!at(x, y)) { ++y; continue; }
      int f = y;
      while (at(x, f)) ++f;
      if (f - y >= 12)
        for (int k = y; k < f; ++k) ligne[static_cast<std::size_t>(k) * W + x] = 1;
      y = f;
    }
  std::vector<std::uint8_t> vu(clair.size(), 0);
  std::vector<QRect> blocs;
  for (int y0 = 0; y0 < H; ++y0)
    for (int x0 = 0; x0 < W; ++x0) {
      const std::size_t i0 = static_cast<std::size_t>(y0) * W + x0;
      if (!clair[i0] || ligne[i0] || vu[i0]) continue;
      QRect boite;
      bool blanc = false;
      std::vector<QPoint> pile{{x0, y0}};
      vu[i0] = 1;
      while (!pile.empty()) {
        const QPoint p = pile.back();
        pile.pop_back();
        boite |= QRect(p, QSize(1, 1));
        const QRgb c = image.pixel(p);
        blanc = blanc || std::min({qRed(c), qGreen(c), qBlue(c)}) >= 200;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = p.x() + dx, y = p.y() + dy;
            if (!at(x, y)) continue;
            const std::size_t i = static_cast<std::size_t>(y) * W + x;
            if (ligne[i] || vu[i]) continue;
            vu[i] = 1;
            pile.push_back({x, y});
          }
      }
      if (blanc && boite.width() >= 3 && boite.height() >= 5 && boite.height() <= 40) blocs.push_back(boite);
    }
  return blocs;
}

inline int PointsDeCourbe(const QImage& image, const QRect& r) {
  int n = 0;
  const QRect dedans = r.intersected(image.rect());
  for (int y = dedans.top(); y <= dedans.bottom(); ++y)
    for (int x = dedans.left(); x <= dedans.right(); ++x) n += DeCourbe(image.pixel(x, y));
  return n;
}

// The screen's picture once two in a row are alike.
inline QImage Stable(TSessionProgramme& s, const QString& ecran, int attenteMs) {
  QImage avant, vue;
  AttendsEnTempsReel(
      [&] {
        const TInventaire i = s.Inventaire();
        const TWidgetProgramme* w = i.Visible(ecran);
        if (w == nullptr) return false;
        vue = s.Zone(*w);
        const bool pareil = !avant.isNull() && vue == avant;
        avant = vue;
        return pareil;
      },
      attenteMs, 150);
  return vue;
}

// The rectangles a picture with the cursors changes over wide areas on the picture without
// them (the OpenGL screen's panels; the cursor lines are thin): the bounding boxes of the
// changed points' groups at least 60 x 30, without the rows and columns of a line crossing out
// of them.
inline std::vector<QRect> PanneauxGL(const QImage& avec, const QImage& sans) {
  const int W = avec.width(), H = avec.height();
  std::vector<QRect> panneaux;
  if (sans.size() != avec.size()) return panneaux;
  std::vector<std::uint8_t> change(static_cast<std::size_t>(W) * H, 0), vu(change.size(), 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      change[static_cast<std::size_t>(y) * W + x] = (avec.pixel(x, y) & 0xFFFFFF) != (sans.pixel(x, y) & 0xFFFFFF);
  for (int y0 = 0; y0 < H; ++y0)
    for (int x0 = 0; x0 < W; ++x0) {
      const std::size_t i0 = static_cast<std::size_t>(y0) * W + x0;
      if (!change[i0] || vu[i0]) continue;
      std::vector<QPoint> groupe, pile{{x0, y0}};
      vu[i0] = 1;
      while (!pile.empty()) {
        const QPoint p = pile.back();
        pile.pop_back();
        groupe.push_back(p);
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          if (q.x() < 0 || q.y() < 0 || q.x() >= W || q.y() >= H) continue;
          const std::size_t i = static_cast<std::size_t>(q.y()) * W + q.x();
          if (!change[i] || vu[i]) continue;
          vu[i] = 1;
          pile.push_back(q);
        }
      }
      QRect boite;
      for (const QPoint& p : groupe) boite |= QRect(p, QSize(1, 1));
      if (boite.width() < 60 || boite.height() < 30) continue;
      // The rows and columns that the group fills at least half of.
      std::vector<int> rangees(static_cast<std::size_t>(boite.height()), 0), colonnes(static_cast<std::size_t>(boite.width()), 0);
      for (const QPoint& p : groupe) ++rangees[static_cast<std::size_t>(p.y() - boite.top())], ++colonnes[static_cast<std::size_t>(p.x() - boite.left())];
      int haut = 0, bas = boite.height() - 1, gauche = 0, droite = boite.width() - 1;
      while (haut < bas && rangees[static_cast<std::size_t>(haut)] * 2 < boite.width()) ++haut;
      while (bas > haut && rangees[static_cast<std::size_t>(bas)] * 2 < boite.width()) --bas;
      while (gauche < droite && colonnes[static_cast<std::size_t>(gauche)] * 2 < boite.height()) ++gauche;
      while (droite > gauche && colonnes[static_cast<std::size_t>(droite)] * 2 < boite.height()) --droite;
      panneaux.push_back(QRect(QPoint(boite.left() + gauche, boite.top() + haut), QPoint(boite.left() + droite, boite.top() + bas)));
    }
  return panneaux;
}

// The panels cover none of the texts the screen writes and, with `sansCourbe`, none of its
// curves' points: the screen is read with the cursors off, the panels with them on (on the
// OpenGL screen, where the cursors change wide rectangles; on the classic screen, the panels'
// windows). `quoi` names the screen in the failures; the panels' rectangles are given back (in
// the screen's picture), and the picture without the cursors in `dessous`.
inline std::vector<QRect> PanneauxDegages(TSessionProgramme& s, bool gl, bool sansCourbe, const char* quoi, const QString& capture,
                                          int attenteMs, QImage* dessous = nullptr) {
  SCOPED_TRACE(quoi);
  const QString ecran = gl ? QStringLiteral("conteneurGLEcran") : QStringLiteral("iEcran");
  if (s.FaceAffichee(QStringLiteral("SBCurseurs")) == TFace::Bas) s.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Haut, attenteMs);
  if (!gl)
    EXPECT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("FichePanneauX")) == nullptr; }, attenteMs)
                    .has_value());
  const QImage sous = Stable(s, ecran, attenteMs);
  if (dessous != nullptr) *dessous = sous;
  s.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, attenteMs);
  std::vector<QRect> panneaux;
  if (gl) {
    AttendsEnTempsReel([&] { return (panneaux = PanneauxGL(Stable(s, ecran, attenteMs), sous)).size() == 2; }, attenteMs, 150);
  } else {
    const auto montres = s.AttendsInventaire(
        [](const TInventaire& i) { return i.Visible(QStringLiteral("FichePanneauX")) != nullptr && i.Visible(QStringLiteral("FichePanneauY")) != nullptr; },
        attenteMs);
    if (montres) {
      Stable(s, ecran, attenteMs);
      const TInventaire i = s.Inventaire();
      const TWidgetProgramme* e = i.Visible(ecran);
      for (const char* nom : {"FichePanneauX", "FichePanneauY"})
        if (const TWidgetProgramme* p = i.Visible(QString::fromLatin1(nom)); p != nullptr && e != nullptr)
          panneaux.push_back(p->rect.translated(-e->rect.topLeft()));
    }
  }
  s.Capture(capture);
  EXPECT_EQ(panneaux.size(), 2u) << "the two panels were not found";
  for (const QRect& p : panneaux) {
    // The texts around the panel (a line needs some room around to be told from a text).
    const QRect autour = p.adjusted(-20, -20, 20, 20).intersected(sous.rect());
    std::vector<QRect> textes = BlocsDeTexte(sous.copy(autour));
    for (QRect& t : textes) t.translate(autour.topLeft());
    for (const QRect& t : textes)
      EXPECT_FALSE(p.adjusted(-1, -1, 1, 1).intersects(t))
          << "a panel at " << p.x() << "," << p.y() << " " << p.width() << "x" << p.height() << " over a text at " << t.x() << "," << t.y()
          << " " << t.width() << "x" << t.height();
    if (sansCourbe) EXPECT_EQ(PointsDeCourbe(sous, p), 0) << "a panel at " << p.x() << "," << p.y() << " over a curve";
  }
  if (panneaux.size() == 2) EXPECT_FALSE(panneaux[0].intersects(panneaux[1])) << "the panels overlap";
  return panneaux;
}

}  // namespace testing_support
