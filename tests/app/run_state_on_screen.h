#pragma once
// What the scope shows of its acquisition, read off the screen of a program session: the faces
// of the continuous and single-shot buttons and the trigger light; and whether the numbered
// message window is drawn (not a black box: its text and its buttons on the screen).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/program_session.h"

namespace testing_support {

// Waits of the sessions: the sanitizer build starts slowly on a loaded machine; a state that the
// program shows after an action.
inline constexpr int kDemarrageSessionMs = 90000;
inline constexpr int kEtatAfficheMs = 30000;

enum class TLumiereEcran { Eteinte, Allumee, Inconnue };

inline const char* NomLumiere(TLumiereEcran l) {
  switch (l) {
    case TLumiereEcran::Eteinte: return "off";
    case TLumiereEcran::Allumee: return "lit";
    default: return "unknown";
  }
}

// The light in the middle of ILedTrig: lit in a strong colour (green, red or yellow), off in
// grey.
inline TLumiereEcran LumiereAffichee(const TSessionProgramme& session, const TInventaire& inventaire) {
  const TWidgetProgramme* led = inventaire.Visible(QStringLiteral("ILedTrig"));
  if (led == nullptr || led->rect.width() < 4) return TLumiereEcran::Inconnue;
  const QImage zone = session.Zone(*led);
  const QColor c = zone.pixelColor(zone.width() / 2, zone.height() / 2);
  const int haut = std::max({c.red(), c.green(), c.blue()});
  const int bas = std::min({c.red(), c.green(), c.blue()});
  if (haut - bas >= 100) return TLumiereEcran::Allumee;
  if (haut - bas <= 30 && haut < 140) return TLumiereEcran::Eteinte;
  return TLumiereEcran::Inconnue;
}

// The acquisition as the front panel shows it.
struct TEtatMarche {
  TFace permanent = TFace::Inconnue;
  TFace monocoup = TFace::Inconnue;
  TLumiereEcran lumiere = TLumiereEcran::Inconnue;
  bool operator==(const TEtatMarche& o) const {
    return permanent == o.permanent && monocoup == o.monocoup && lumiere == o.lumiere;
  }
};

inline std::string Decrit(const TEtatMarche& e) {
  return std::string("continuous ") + NomFace(e.permanent) + ", single shot " + NomFace(e.monocoup) +
         ", light " + NomLumiere(e.lumiere);
}

// Continuous mode running: its button down, the single shot not offered, the light lit.
inline TEtatMarche EnMarche() { return {TFace::Bas, TFace::Desactive, TLumiereEcran::Allumee}; }
// Stopped: both buttons up and offered, the light off.
inline TEtatMarche Arrete() { return {TFace::Haut, TFace::Haut, TLumiereEcran::Eteinte}; }

inline TEtatMarche EtatAffiche(TSessionProgramme& session) {
  TEtatMarche e;
  e.permanent = session.FaceAffichee(QStringLiteral("SBModePermanent"));
  e.monocoup = session.FaceAffichee(QStringLiteral("SBMonocoup"));
  e.lumiere = LumiereAffichee(session, session.Inventaire());
  return e;
}

// Waits until the front panel shows the state; what it showed last.
inline TEtatMarche AttendsEtat(TSessionProgramme& session, const TEtatMarche& attendu, int maxMs) {
  QElapsedTimer chrono;
  chrono.start();
  TEtatMarche vu;
  do {
    vu = EtatAffiche(session);
    if (vu == attendu || session.Fini()) break;
    QThread::msleep(100);
  } while (chrono.elapsed() < maxMs);
  return vu;
}

// The unit whose windows are shown, by the caption of the first trigger-channel button ("EA0"
// for the QL7, "V1" for the Telmar unit).
inline QString PremiereVoie(const TInventaire& inventaire) {
  const TWidgetProgramme* b = inventaire.Visible(QStringLiteral("SBVoiesSynchro[0]"));
  return b != nullptr ? b->texte : QString();
}

// Share of pixels of a picture that are (nearly) black, and that are dark on a light ground.
inline double PartNoire(const QImage& image) {
  if (image.isNull()) return 1.0;
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += qRed(p) < 16 && qGreen(p) < 16 && qBlue(p) < 16;
    }
  return static_cast<double>(n) / (image.width() * image.height());
}
inline int PixelsSombres(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 100;
  return n;
}

// Pixels of exactly one colour (a trace drawn in its channel's colour).
inline int PixelsDeCouleur(const QImage& image, QRgb couleur) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xFF000000u) == (couleur | 0xFF000000u);
  return n;
}

// The visible message window with its text and its OK and Abandonner buttons, drawn: not a
// black box, and the text and the captions painted (dark pixels on a light ground).
inline bool MessageDessine(const TSessionProgramme& session, const TInventaire& inventaire, std::string* pourquoi) {
  const TWidgetProgramme* fenetre = inventaire.Visible(QStringLiteral("FicheMessageNonConnexion"));
  const TWidgetProgramme* texte = inventaire.Visible(QStringLiteral("Label1"));
  const TWidgetProgramme* ok = inventaire.Visible(QStringLiteral("BOK"));
  const TWidgetProgramme* abandon = inventaire.Visible(QStringLiteral("BAbandonner"));
  if (fenetre == nullptr || texte == nullptr || ok == nullptr || abandon == nullptr) {
    *pourquoi = "the message, its text or its buttons are not shown";
    return false;
  }
  // Read back from the screen's geometry: no button over the icon, the text or the other button.
  std::vector<const TWidgetProgramme*> parties = {texte, ok, abandon};
  if (const TWidgetProgramme* icone = inventaire.Visible(QStringLiteral("Image1"))) parties.push_back(icone);
  for (std::size_t a = 0; a < parties.size(); ++a) {
    for (std::size_t b = a + 1; b < parties.size(); ++b) {
      if (parties[a]->rect.intersects(parties[b]->rect)) {
        *pourquoi = parties[a]->nom.toStdString() + " overlaps " + parties[b]->nom.toStdString();
        return false;
      }
    }
  }
  const QImage image = session.Zone(*fenetre);
  const double noir = PartNoire(image);
  if (noir > 0.05) {
    *pourquoi = "the message is black (" + std::to_string(static_cast<int>(noir * 100)) + " % black pixels)";
    return false;
  }
  for (const TWidgetProgramme* w : {texte, ok, abandon}) {
    const QImage zone = session.Zone(*w);
    const int sombres = PixelsSombres(zone);
    if (sombres < 10 || sombres > zone.width() * zone.height() / 2) {
      *pourquoi = w->nom.toStdString() + " shows no text (" + std::to_string(sombres) + " dark pixels)";
      return false;
    }
  }
  return true;
}

}  // namespace testing_support
