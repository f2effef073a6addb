#include "measurements/window/measurement_cursor_hosts.h"

#include "measurements/window/measurement_window.h"
#include "scope/screen/label_texts.h"

namespace {

QString Entete(QString s) {
  SupprimeJusquaBarre(s);
  return s;
}

bool Indice(int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }

}  // namespace

QStringList ListeVoiesMesurees(const TDonnees& dm) {
  QStringList items;
  switch (dm.modeGeneral) {
    case mgBalayage:
    case mgXY:
      for (int k = 0; k < dm.nbVD && Indice(k, dm.VD.size()); ++k) {
        const int c = dm.VD[static_cast<std::size_t>(k)];
        if (!Indice(c, dm.VM.size()) || (dm.modeGeneral == mgXY && c == dm.VoieAbsDo)) continue;
        items << Entete(dm.VM[static_cast<std::size_t>(c)].sEnteteVMX);
      }
      break;
    case mgSpectre:
      for (int k = 0; k < dm.nbCDS && Indice(k, dm.CDS.size()); ++k) {
        const int s = dm.CDS[static_cast<std::size_t>(k)];
        if (Indice(s, dm.VMS.size())) items << Entete(dm.VMS[static_cast<std::size_t>(s)].sEnteteVMS);
      }
      break;
    default: break;
  }
  return items;
}

void TCurseursFenetre::setModeFenetreMesures() {
  if (fenetre == nullptr) return;
  fenetre->setMode(f_.DM2, f_.zone.modeSourisBodeEXP, f_.zone.modeSourisZEXP);
  if (f_.DM2.modeGeneral <= mgSpectre) fenetre->setVoies(ListeVoiesMesurees(f_.DM2), -1);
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
  if (!voie) return;
  fenetre->afficheMesuresY({l.sUMinYExp, l.sUMaxYExp, QString(), l.sDeltaUYExp});
  if (mg == mgBalayage && Indice(dm.voieQuadrilleeBal, dm.VM.size()))
    fenetre->setItemVoie(dm.VM[static_cast<std::size_t>(dm.voieQuadrilleeBal)].posVD);
  else if (mg == mgXY)
    fenetre->setItemVoie(ItemVoieXY(dm.voieQuadrilleeXY, dm.VoieAbsDo));
}

void TCurseursFenetre::afficheMesuresBODE() {
  if (fenetre == nullptr || f_.DM2.nbCourbesBode == 0) return;
  const TEtatCurseurs& c = f_.curseurs.bz;
  const std::vector<QString> frequences{c.sfMinO, c.sfMaxO, c.sDeltafO, c.sDeltaFODec};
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
  f_.dessin.OscilloDessineRCu(f_.c.iGrapheE->Bitmap());
  f_.c.iGrapheE->repaint();
}

void TCurseursFenetre::dessineGraphe() { f_.Dessine(); }

void TCurseursFenetre::barresDeplacees() { f_.MAJControlesZoom(); }

void TCurseursFenetre::voieChoisie(int item) {
  TDonnees& dm = f_.DM2;
  switch (dm.modeGeneral) {
    case mgBalayage:
      if (!Indice(item, dm.VD.size()) || item >= dm.nbVD) return;
      dm.voieQuadrilleeBal = dm.VD[static_cast<std::size_t>(item)];
      break;
    case mgXY: {
      const int k = item >= dm.VoieAbsDo ? item + 1 : item;
      if (!Indice(k, dm.VD.size()) || k >= dm.nbVD) return;
      dm.voieQuadrilleeXY = dm.VD[static_cast<std::size_t>(k)];
      break;
    }
    case mgSpectre:
      if (!Indice(item, dm.CDS.size()) || item >= dm.nbCDS) return;
      dm.voieQuadrilleeSpectre_X = dm.CDS[static_cast<std::size_t>(item)];
      break;
    default: return;
  }
  static_cast<THoteModesGeneraux&>(f_.hotesOutils).OscilloMAJVoieQuadrillee();
  f_.curseurs.prepareIncertitudesX();
  f_.curseurs.MAJCurseursExp(2);
  afficheMesures();
  f_.Dessine();
}

void TCurseursFenetre::fenetreCachee() {
  if (f_.outils == nullptr) return;
  f_.outils->sousModes.FenetreLateraleCachee(meMesures);
  f_.outils->MontreEtat();
}
