#pragma once
// The measurement window's image and print previews read off the screen of a program session,
// and the file dialogs of its commands answered by typing a path.
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "tests/support/program_session.h"

namespace testing_support {

// Colours of a picture, counted once each.
inline std::set<QRgb> Couleurs(const QImage& image) {
  std::set<QRgb> c;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) c.insert(image.pixel(x, y) & 0xFFFFFF);
  return c;
}

// The first legend box of an image or print preview: a white box on the screen's background,
// which is the commonest colour of the preview. Its bounds, found from its top-left white pixel;
// `cache` is the part of the preview that a side window covers.
inline std::optional<QRect> BoiteLegende(const QImage& apercu, const QRect& cache) {
  std::map<QRgb, int> nombres;
  for (int y = 0; y < apercu.height(); ++y)
    for (int x = 0; x < apercu.width(); ++x)
      if (!cache.contains(x, y)) ++nombres[apercu.pixel(x, y) & 0xFFFFFF];
  if (nombres.empty()) return std::nullopt;
  const QRgb fond =
      std::max_element(nombres.begin(), nombres.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
  QRect ecran;
  for (int y = 0; y < apercu.height(); ++y)
    for (int x = 0; x < apercu.width(); ++x)
      if (!cache.contains(x, y) && (apercu.pixel(x, y) & 0xFFFFFF) == fond) ecran |= QRect(x, y, 1, 1);
  auto blanc = [&](int x, int y) {
    const QRgb c = apercu.pixel(x, y);
    return qRed(c) >= 250 && qGreen(c) >= 250 && qBlue(c) >= 250;
  };
  for (int y = ecran.top() + 2; y < ecran.bottom() - 2; ++y)
    for (int x = ecran.left() + 2; x < ecran.right() - 2; ++x) {
      if (cache.contains(x, y) || !blanc(x, y)) continue;
      int droite = x, bas = y;
      while (droite + 1 < ecran.right() && blanc(droite + 1, y + 2)) ++droite;
      while (bas + 1 < ecran.bottom() && blanc(x + 2, bas + 1)) ++bas;
      const QRect boite(QPoint(x, y), QPoint(droite, bas));
      if (boite.width() > 20 && boite.height() > 10 && !boite.intersects(cache)) return boite;
    }
  return std::nullopt;
}

// The legend boxes of a preview: white areas closed by a dark outline, of a box's size (the
// title strip and the page's margins are wider or higher). Each box's white inside.
inline std::vector<QRect> BoitesLegendes(const QImage& apercu) {
  const int L = apercu.width(), H = apercu.height();
  auto blanc = [&](int x, int y) {
    const QRgb c = apercu.pixel(x, y);
    return qRed(c) >= 245 && qGreen(c) >= 245 && qBlue(c) >= 245;
  };
  auto sombre = [&](int x, int y) { return apercu.rect().contains(x, y) && qGray(apercu.pixel(x, y)) < 160; };
  std::vector<char> vu(static_cast<std::size_t>(L) * H, 0);
  std::vector<QRect> boites;
  std::vector<QPoint> pile;
  for (int y0 = 0; y0 < H; ++y0)
    for (int x0 = 0; x0 < L; ++x0) {
      if (vu[static_cast<std::size_t>(y0) * L + x0] || !blanc(x0, y0)) continue;
      QRect r(x0, y0, 1, 1);
      int n = 0;
      pile.assign(1, QPoint(x0, y0));
      vu[static_cast<std::size_t>(y0) * L + x0] = 1;
      while (!pile.empty()) {
        const QPoint p = pile.back();
        pile.pop_back();
        ++n;
        r |= QRect(p, QSize(1, 1));
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          if (!apercu.rect().contains(q) || vu[static_cast<std::size_t>(q.y()) * L + q.x()] || !blanc(q.x(), q.y())) continue;
          vu[static_cast<std::size_t>(q.y()) * L + q.x()] = 1;
          pile.push_back(q);
        }
      }
      const bool taille = r.width() >= 16 && r.width() <= 220 && r.height() >= 8 && r.height() <= 60;
      const bool plein = n * 2 >= r.width() * r.height();
      const bool cerne = sombre(r.center().x(), r.top() - 1) && sombre(r.center().x(), r.bottom() + 1) &&
                         sombre(r.left() - 1, r.center().y()) && sombre(r.right() + 1, r.center().y());
      if (taille && plein && cerne) boites.push_back(r);
    }
  return boites;
}

// The share of a picture's pixels in `zone` equal to the pixels of `modele` (of the zone's size).
inline double PartIdentique(const QImage& image, const QRect& zone, const QImage& modele) {
  int egaux = 0, tous = 0;
  for (int y = 0; y < zone.height(); ++y)
    for (int x = 0; x < zone.width(); ++x) {
      const QPoint p = zone.topLeft() + QPoint(x, y);
      if (!image.rect().contains(p)) continue;
      egaux += (image.pixel(p) & 0xFFFFFF) == (modele.pixel(x, y) & 0xFFFFFF);
      ++tous;
    }
  return tous > 0 ? static_cast<double>(egaux) / tous : 0;
}

// The share of white pixels of a rectangle of a picture.
inline double PartBlanche(const QImage& image, const QRect& r) {
  int blancs = 0, tous = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      if (!image.rect().contains(x, y)) continue;
      const QRgb c = image.pixel(x, y);
      blancs += qRed(c) >= 250 && qGreen(c) >= 250 && qBlue(c) >= 250;
      ++tous;
    }
  return tous > 0 ? static_cast<double>(blancs) / tous : 0;
}

// A radio button clicked on its round box (the rest of its width does not toggle it); true once
// the box changed on the screen.
inline bool CocheRadio(TSessionProgramme& session, int attenteMs, const QString& nom) {
  const TInventaire inventaire = session.Inventaire();
  const TWidgetProgramme* b = inventaire.Visible(nom);
  if (b == nullptr) return false;
  const QRect rond(b->rect.left(), b->rect.top(), 16, b->rect.height());
  const QImage avant = session.Zone(rond);
  session.X().Clique(QPoint(b->rect.left() + 7, b->rect.center().y()));
  return session.AttendsInventaire([&](const TInventaire&) { return session.Zone(rond) != avant; }, attenteMs).has_value();
}

// The file dialog of a command once it shows: the path typed into its name and confirmed. True
// once the dialog has gone.
inline bool TapeDansLeDialogue(TSessionProgramme& session, int attenteMs, const QString& dialogue, const QString& chemin) {
  const auto ouvert = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("fileNameEdit")) != nullptr; }, attenteMs);
  if (!ouvert.has_value() || ouvert->Visible(dialogue) == nullptr) return false;
  const QRect nom = ouvert->Visible(QStringLiteral("fileNameEdit"))->rect;
  for (int essai = 0; essai < 4; ++essai) {
    if (!session.CliqueEtAttendsClavier(nom.center(), QStringLiteral("fileNameEdit"), attenteMs)) return false;
    session.X().Touche(QStringLiteral("ctrl+a"));
    session.X().Tape(chemin, 20);
    const auto tape = session.AttendsInventaire(
        [&](const TInventaire& i) {
          const TWidgetProgramme* edit = i.Visible(QStringLiteral("fileNameEdit"));
          return edit != nullptr && edit->texte == chemin;
        },
        4000);
    if (tape.has_value()) break;
  }
  session.X().Touche(QStringLiteral("Return"));
  return session
      .AttendsInventaire([&](const TInventaire& i) { return i.Visible(dialogue) == nullptr; }, attenteMs)
      .has_value();
}

// A file command of the tool bar: its file dialog, the path typed into the dialog's name and
// confirmed. True once the dialog has gone.
inline bool ChoisitFichier(TSessionProgramme& session, int attenteMs, const QString& bouton, const QString& dialogue, const QString& chemin) {
  session.Clique(bouton);
  return TapeDansLeDialogue(session, attenteMs, dialogue, chemin);
}

// A message box of the measurement window (object name `boite`: "BoiteInformation" after an
// opening that leaves series of other modes, "BoiteQuestion" before a save that leaves them out):
// its text once it shows, then answered with its button `bouton` ("BOui", "BNon"), or with the
// Return key when empty; empty when no box came.
inline QString RepondBoite(TSessionProgramme& session, int attenteMs, const QString& boite, const QString& bouton = {}) {
  const auto vue = session.AttendsInventaire(
      [&](const TInventaire& i) { return i.Visible(boite) != nullptr && i.Visible(QStringLiteral("qt_msgbox_label")) != nullptr; },
      attenteMs);
  if (!vue.has_value()) return {};
  const QString texte = vue->Visible(QStringLiteral("qt_msgbox_label"))->texte;
  if (!bouton.isEmpty()) {
    session.Clique(bouton);
  } else {
    if (!session.AttendsClavierDansLaFenetreDe(boite, attenteMs)) return {};
    session.X().Touche(QStringLiteral("Return"));
  }
  session.AttendsInventaire([&](const TInventaire& i) { return i.Visible(boite) == nullptr; }, attenteMs);
  return texte;
}

// The bytes of a file once it exists (a file is written while the test polls the screen).
inline QByteArray AttendsFichier(TSessionProgramme& session, int attenteMs, const QString& chemin) {
  const auto ecrit =
      session.AttendsInventaire([&](const TInventaire&) { return QFile::exists(chemin); }, attenteMs);
  QFile f(chemin);
  if (!ecrit.has_value() || !f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace testing_support
