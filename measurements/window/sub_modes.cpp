/*
 * Moves the window from one sub-mode to another: setModeExp records the new state, asks the host
 * to lay the screen out again, hides the side windows that do not belong and shows the one that
 * does. Its position comes from two pure functions, the first placing it against the table, the
 * second moving it off the preview. The hide handler closes the loop: a window hidden with its
 * bloqueHide clear calls back and the sub-mode returns to 0. The order inside each switch branch
 * therefore matters, since a hide can re-enter setModeExp.
 */
#include "measurements/window/sub_modes.h"

#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "platform/numerics.h"

QPoint PlaceFenetreLaterale(const QRect& tableau, QSize fenetre, int largeurEcran, const QRect& zoneTravail) {
  // The right edge within the screen and the work area (a panel of the desktop on its right).
  const int droite = zoneTravail.isEmpty() ? largeurEcran : std::min(largeurEcran, zoneTravail.right() + 1);
  // Table left at 1700, window 400 wide, right limit 1920: min(1700, 1520) opens it at 1520.
  int gauche = std::min(tableau.left(), droite - fenetre.width());
  int haut = std::min(zoneTravail.top() + zoneTravail.height() - fenetre.height(),
                      tableau.top() + (tableau.height() - fenetre.height()) / 2);
  // A window larger than the room left would start off the screen: its corner stays visible.
  gauche = std::max(gauche, zoneTravail.left());
  haut = std::max(haut, zoneTravail.top());
  return {gauche, haut};
}

QPoint PlaceHorsApercu(QPoint place, QSize fenetre, const QRect& apercu, const QRect& outils,
                       const QRect& zoneTravail) {
  // Without a preview or a work area there is nothing to weigh, and the place is returned as it
  // came, not clamped.
  if (apercu.isEmpty() || zoneTravail.isEmpty()) return place;
  const auto dansLaZone = [&](QPoint p) {
    return QPoint(std::max(std::min(p.x(), zoneTravail.right() + 1 - fenetre.width()), zoneTravail.left()),
                  std::max(std::min(p.y(), zoneTravail.bottom() + 1 - fenetre.height()), zoneTravail.top()));
  };
  // The tool bar covered counts before any part of the preview.
  const auto couvert = [&](QPoint p) {
    const QRect r = QRect(p, fenetre).intersected(apercu);
    // 1 << 40 exceeds the pixel area of a real screen (4000 x 3000 is 12 million), so one touch of
    // the tool bar outweighs a fully hidden preview. The sum needs 64 bits.
    const long long surOutils = QRect(p, fenetre).intersects(outils) ? 1LL << 40 : 0;
    return surOutils + (r.isEmpty() ? 0LL : static_cast<long long>(r.width()) * r.height());
  };
  const int gauche = zoneTravail.left(), droite = zoneTravail.right() + 1 - fenetre.width();
  const int haut = zoneTravail.top(), bas = zoneTravail.bottom() + 1 - fenetre.height();
  const QPoint candidats[] = {
      place,
      {place.x(), apercu.bottom() + 1}, {place.x(), apercu.top() - fenetre.height()},
      {apercu.right() + 1, place.y()},  {apercu.left() - fenetre.width(), place.y()},
      {gauche, bas},                    {droite, bas},
      {gauche, haut},                   {droite, haut},
  };
  QPoint meilleure = dansLaZone(place);
  long long moins = couvert(meilleure);
  // Each candidate is measured after clamping, which can push it back over the preview. Work area
  // 1000 x 800 at 0,0, preview 800 x 400 at 100,100, window 300 x 250 at 100,200: it hides 75000
  // pixels there, none at 100,500 just under the preview, and goes there if the tool bar is clear.
  for (const QPoint& c : candidats) {
    const QPoint p = dansLaZone(c);
    const long long n = couvert(p);
    // The strict comparison keeps the earlier candidate on a tie, so the list runs from the most
    // to the least wanted place.
    if (n < moins) {
      moins = n;
      meilleure = p;
    }
  }
  return meilleure;
}

QString MessageNombreSeries(int nombre) { return nombre == 1 ? TextesUI[140] : FormateTexte(TextesUI[141], {nombre}); }

TDispositionInfo DispositionPanneauInfo(QSize PBInfo, int E, float codimH) {
  // With codimH 1.5 and a panel 24 high: min(27, 20) gives 20, the top is 2 and the font 13.
  const int hauteur = platform::Round32(std::min(platform::Trunc32(18 * codimH), PBInfo.height() - 4));
  TDispositionInfo d;
  d.EditMessageA = QRect(E, (PBInfo.height() - hauteur) / 2, PBInfo.width() - 2 * E, hauteur);
  d.hauteurPolice = hauteur * 2 / 3;
  return d;
}

// Both references are kept, so the record and the host must outlive this object.
TSousModes::TSousModes(TDonnees& dm, THoteSousModes& hote) : dm_(dm), hote_(hote) {}

// The pointer is stored without taking ownership; an index outside 0 to 3 throws from at().
void TSousModes::setFenetre(int sousMode, TFenetreLaterale* fenetre) {
  fenetres_.at(static_cast<std::size_t>(sousMode)) = fenetre;
}

TFenetreLaterale* TSousModes::fenetre(int sousMode) const {
  if (sousMode < meMesures || sousMode > meImpression) return nullptr;
  return fenetres_[static_cast<std::size_t>(sousMode)];
}

void TSousModes::cache(int sousMode, bool bloque) {
  TFenetreLaterale* f = fenetre(sousMode);
  if (f == nullptr || !f->visible()) return;
  // With bloque the hide handler stays silent, so a switch under way is not turned back to
  // sub-mode 0. The earlier flag is put back afterwards, so that a later hide by the user is still
  // reported.
  const bool avant = f->bloqueHide;
  if (bloque) f->bloqueHide = true;
  f->cacher();
  f->bloqueHide = avant;
}

void TSousModes::placeEtMontre(int sousMode) {
  TFenetreLaterale* f = fenetre(sousMode);
  if (f == nullptr) return;
  QPoint place = PlaceFenetreLaterale(hote_.rectangleTableau(), f->taille(), hote_.largeurEcran(), hote_.zoneTravail());
  // The image-saving and print-options windows leave the page's preview in sight, where they can.
  if (sousMode == meImage || sousMode == meImpression)
    place = PlaceHorsApercu(place, f->taille(), hote_.rectangleApercu(), hote_.rectangleOutils(), hote_.zoneTravail());
  f->montrer(place);
}

void TSousModes::setModeExp(int modeExp1) {
  // Refused before anything is written: the sub-mode, the button and the windows stay as they
  // were.
  if (modeExp1 == meImpression && statutImprimante != kImprimanteUtilisable) return;
  modeExpGeneral = modeExp1;
  bouton91 = modeExp1 >= meMesures && modeExp1 <= meImpression ? modeExp1 : 0;
  CBVoieAbscisseActif = dm_.modeGeneral == 1;
  // All four preview drawings are blocked first; the image and print branch then releases its own
  // Osc flag, and only if its window exists.
  bloqueDessineApercuImpOsc = bloqueDessineApercuEnrOsc = true;
  bloqueDessineApercuImpGr = bloqueDessineApercuEnrGr = true;
  if (statutImprimante == kImprimanteUtilisable) hintSBImprimer = TextesUI[448];
  hintSBenregistrerImage = TextesUI[449];
  hote_.ActiverZooms();
  switch (modeExp1) {
    case meTableau:
      hote_.prendFocus();
      splitterDirect = true;
      panneauxDefilementVisibles = true;
      hote_.redimensionnementEcran();
      // Each hide handler asks for sub-mode 0 again, which then finds nothing left to hide.
      cache(meImpression, false);
      cache(meImage, false);
      cache(meMesures, false);
      Caption = TextesUI[469];
      hote_.OscilloSetZoomCourant();
      if (dm_.modeGeneral <= 1) EditMessageA = MessageNombreSeries(dm_.nbVM);
      hote_.Dessine();
      break;
    case meMesures:
      splitterDirect = true;
      panneauxDefilementVisibles = true;
      hote_.redimensionnementEcran();
      hote_.prepareIncertitudesX();
      hote_.afficheMesures();
      hote_.afficheMesuresT();
      cache(meImpression, true);
      cache(meImage, true);
      hote_.OscilloSetZoomCourant();
      if (TFenetreLaterale* f = fenetre(meMesures)) f->setCaption(TextesUI[470]);
      placeEtMontre(meMesures);
      break;
    case meImage:
    case meImpression: {
      panneauxDefilementVisibles = false;
      splitterDirect = false;
      hote_.redimensionnementEcran();
      cache(modeExp1 == meImage ? meImpression : meImage, true);
      cache(meMesures, true);
      if (TFenetreLaterale* f = fenetre(modeExp1)) {
        if (modeExp1 == meImage)
          bloqueDessineApercuEnrOsc = false;
        else
          bloqueDessineApercuImpOsc = false;
        // prepare() lays the window out, so it comes before placeEtMontre, which relies on
        // taille().
        f->prepare();
        f->auPremierPlan();
      }
      placeEtMontre(modeExp1);
      break;
    }
    default: break;
  }
}

void TSousModes::FenetreLateraleCachee(int sousMode) {
  if (bouton91 == sousMode) bouton91 = 0;
  setModeExp(meTableau);
  if (sousMode == meImage) hote_.Dessine();
}
