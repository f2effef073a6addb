/*
 * Pushes the cursors' read-outs, as ready-made strings, into the floating window, and carries that
 * window's and the pointer's requests back to the measurement window. The general mode picks which
 * groups of read-outs are sent; in Bode and impedance the live diagram then picks the quantities.
 * The list in `axes` is shared by both directions, turning channels into items and items into
 * channels, so it has to be made again before either is used on a changed set of channels. Without
 * a floating window the pushes do nothing, while cursor values are still computed.
 */
#include "measurements/window/measurement_cursor_hosts.h"

#include "measurements/window/measurement_window.h"

namespace {

// The sign is tested before the cast, so a "no selection" of -1 is refused; with n = 0 every index
// is.
bool Indice(int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }

}  // namespace

void TCurseursFenetre::setModeFenetreMesures() {
  if (fenetre == nullptr) return;
  fenetre->setMode(f_.DM2, f_.zone.modeSourisBodeEXP, f_.zone.modeSourisZEXP);
}

void TCurseursFenetre::MAJCbAxes() {
  axes = ListeAxes(f_.DM2);
  if (fenetre != nullptr) {
    fenetre->setVoies({}, -1);
    setModeFenetreMesures();
    QStringList items;
    for (const QString& item : axes.items) items << item;
    // In XY the list starts with nothing selected, because OscilloMAJVoieQuadrillee below selects
    // the item from the record.
    fenetre->setVoies(items, f_.DM2.modeGeneral == mgXY ? -1 : axes.selection);
  }
  if (f_.DM2.modeGeneral == mgXY) {
    OscilloMAJVoieQuadrillee();
    afficheMesuresUY();
  }
}

void TCurseursFenetre::OscilloMAJVoieQuadrillee() {
  // This runs before the null test because the cursor values are needed even with no floating
  // window.
  f_.MAJCurseursExp(2);
  if (fenetre == nullptr) return;
  const TDonnees& dm = f_.DM2;
  switch (dm.modeGeneral) {
    case mgBalayage: fenetre->setItemVoie(ItemAxe(dm.voieQuadrilleeBal)); break;
    case mgXY:
      // With fewer than two channels the selection is left as it stands.
      if (dm.nbVD >= 2) fenetre->setItemVoie(ItemAxe(dm.voieQuadrilleeXY));
      break;
    case mgSpectre: fenetre->setItemVoie(ItemAxe(dm.voieQuadrilleeSpectre_X)); break;
    default: break;
  }
}

// Inverse of the lookup in voieChoisie: with `voies` = {0, 2}, channel 2 gives item 1 and channel
// 1 gives -1.
int TCurseursFenetre::ItemAxe(int voie) const {
  for (std::size_t i = 0; i < axes.voies.size(); ++i)
    if (axes.voies[i] == voie) return static_cast<int>(i);
  return -1;
}

void TCurseursFenetre::afficheMesures() {
  switch (f_.DM2.modeGeneral) {
    case mgBalayage:
      afficheMesuresT();
      afficheMesuresUY();
      break;
    case mgXY:
      afficheMesuresUX();
      afficheMesuresUY();
      break;
    case mgSpectre:
      afficheMesuresF();
      afficheMesuresUY();
      break;
    case mgBode: afficheMesuresBODE(); break;
    case mgZ: afficheMesuresZ(); break;
    default: break;
  }
}

void TCurseursFenetre::afficheMesuresT() {
  if (fenetre == nullptr) return;
  const TLecturesCurseurs& l = f_.curseurs.l;
  fenetre->afficheMesuresX({l.st0Exp, l.stFinExp, l.sDeltaTExp_, l.sUnSurDeltaTExp_});
}

void TCurseursFenetre::afficheMesuresUX() {
  if (fenetre == nullptr) return;
  const TLecturesCurseurs& l = f_.curseurs.l;
  // Without an abscissa channel, empty strings replace the values of an earlier one.
  if (f_.DM2.VoieAbsDo < 0) fenetre->afficheMesuresX({QString(), QString(), QString()});
  else fenetre->afficheMesuresX({l.sUMinXExp, l.sUmaxXExp, l.sDeltaUXExp});
}

void TCurseursFenetre::afficheMesuresF() {
  if (fenetre == nullptr) return;
  const TLecturesCurseurs& l = f_.curseurs.l;
  fenetre->afficheMesuresX({l.sfMinExp, l.sfMaxExp, l.sDeltafExp});
}

void TCurseursFenetre::afficheMesuresUY() {
  if (fenetre == nullptr) return;
  const TDonnees& dm = f_.DM2;
  const TLecturesCurseurs& l = f_.curseurs.l;
  const int mg = dm.modeGeneral;
  const bool voie = (mg == mgBalayage && dm.voieQuadrilleeBal >= 0) || (mg == mgXY && dm.voieQuadrilleeXY >= 0) ||
                    mg == mgSpectre;
  // With no graduated channel nothing is sent, so the Y values already pushed are not replaced.
  if (!voie) return;
  // The blank third string keeps the difference in fourth place.
  fenetre->afficheMesuresY({l.sUMinYExp, l.sUMaxYExp, QString(), l.sDeltaUYExp});
  // The item of the graduated channel in the list as it was made (the abscissa left out in XY).
  if (mg == mgBalayage) fenetre->setItemVoie(ItemAxe(dm.voieQuadrilleeBal));
  else if (mg == mgXY) fenetre->setItemVoie(ItemAxe(dm.voieQuadrilleeXY));
}

void TCurseursFenetre::afficheMesuresBODE() {
  if (fenetre == nullptr || f_.DM2.nbCourbesBode == 0) return;
  const TEtatCurseurs& c = f_.curseurs.bz;
  const std::vector<QString> frequences{c.sfMinO, c.sfMaxO, c.sDeltafO, c.sDeltaFODec};
  // The frequencies are the X group of diagrams 0 and 1 only; 2 sets imaginary against real part,
  // and 3 sets decibels against phase.
  switch (f_.zone.modeSourisBodeEXP) {
    case 0:
      fenetre->afficheMesuresX(frequences);
      if (f_.DM2.typeEchBodeGain == 0) fenetre->afficheMesuresY({c.sTrMinO, c.sTrMaxO, c.sDeltaTr});
      else if (f_.DM2.typeEchBodeGain == 1) fenetre->afficheMesuresY({c.sdBMinO, c.sdBMaxO, c.sDeltadB});
      break;
    case 1:
      fenetre->afficheMesuresX(frequences);
      fenetre->afficheMesuresY({c.sPhaseMinO, c.sPhaseMaxO, c.sDeltaPhase});
      break;
    case 2:
      fenetre->afficheMesuresX({c.sReMinO, c.sReMaxO, c.sDeltaRe});
      fenetre->afficheMesuresY({c.sImMinO, c.sImMaxO, c.sDeltaIm});
      break;
    case 3:
      fenetre->afficheMesuresX({c.sPhaseMinO, c.sPhaseMaxO, c.sDeltaPhase});
      fenetre->afficheMesuresY({c.sdBMinO, c.sdBMaxO, c.sDeltadB});
      break;
    default: break;
  }
}

void TCurseursFenetre::afficheMesuresZ() {
  if (fenetre == nullptr || f_.DM2.nbCourbesZ == 0) return;
  const TEtatCurseurs& c = f_.curseurs.bz;
  const std::vector<QString> frequences{c.sfMinO, c.sfMaxO, c.sDeltafO, c.sDeltaFODec};
  switch (f_.zone.modeSourisZEXP) {
    case 0:
      fenetre->afficheMesuresX(frequences);
      // A scale type other than 0 or 1 updates the frequencies but sends no Y values.
      if (f_.DM2.typeEchZZ == 0) fenetre->afficheMesuresY({c.sZZMinO, c.sZZMaxO, c.sDeltaZZ});
      else if (f_.DM2.typeEchZZ == 1) fenetre->afficheMesuresY({c.sZLogZMinO, c.sZlogZMaxO, c.sDeltaZlogZ});
      break;
    case 3:
      fenetre->afficheMesuresX(frequences);
      fenetre->afficheMesuresY({c.sZPhiZMinO, c.sZPhiZMaxO, c.sDeltaZPhiZ});
      break;
    case 4:
      fenetre->afficheMesuresX({c.sZReZMinO, c.sZReZMaxO, c.sDeltaZReZ});
      fenetre->afficheMesuresY({c.sZImZMinO, c.sZImZMaxO, c.sDeltaZImZ});
      break;
    default: break;
  }
}

void TCurseursFenetre::fenetreMesuresAuPremierPlan() {
  if (fenetre != nullptr && fenetre->isVisible()) fenetre->auPremierPlan();
}

void TCurseursFenetre::aide(int sujet) { static_cast<THoteCommandes&>(f_.hotesOutils).aide(sujet); }

void TCurseursFenetre::MAJTableau() { static_cast<THoteModesGeneraux&>(f_.hotesOutils).MAJTableau(false); }

void TCurseursFenetre::dessineCurseurs() {
  // Only the cursors are drawn again into the existing bitmap; repaint shows them at once, without
  // waiting for the event loop.
  f_.dessin.OscilloDessineRCu(f_.c.iGrapheE->Bitmap());
  f_.c.iGrapheE->repaint();
}

void TCurseursFenetre::dessineGraphe() { f_.Dessine(); }

void TCurseursFenetre::barresDeplacees() { f_.MAJControlesZoom(); }

void TCurseursFenetre::voieChoisie(int item) {
  TDonnees& dm = f_.DM2;
  // The item names its channel through the list as it was made, whatever its position in VD.
  if (!Indice(item, axes.voies.size())) return;
  const int voie = axes.voies[static_cast<std::size_t>(item)];
  switch (dm.modeGeneral) {
    case mgBalayage: dm.voieQuadrilleeBal = voie; break;
    case mgXY: dm.voieQuadrilleeXY = voie; break;
    case mgSpectre: dm.voieQuadrilleeSpectre_X = voie; break;
    // Bode and impedance have no graduated channel to change, so nothing is computed or redrawn.
    default: return;
  }
  OscilloMAJVoieQuadrillee();
  f_.curseurs.prepareIncertitudesX();
  // The values are made a second time because the pass inside OscilloMAJVoieQuadrillee ran before
  // the uncertainties were prepared; afficheMesures then sends the result.
  f_.curseurs.MAJCurseursExp(2);
  afficheMesures();
  f_.Dessine();
}

void TCurseursFenetre::fenetreCachee() {
  // The tools are created late in the window's constructor, so a hide can come before they exist.
  if (f_.outils == nullptr) return;
  f_.outils->sousModes.FenetreLateraleCachee(meMesures);
  f_.outils->MontreEtat();
}
