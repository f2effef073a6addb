/*
 * Moves the measurement window between kinds of stored data, writing the mode and the series
 * indices in the shared record and asking the host for the screen work. A button click reaches
 * CBModeGeneralChange, which raises a preview flag, lets pending messages run, then calls
 * setModeGeneral or passes a new view or scale to the host. At an opening, PrepareExploitation
 * completes the lists from the marks left by the previous one and moves the marks afterwards, an
 * order that has to stay. The free functions work on the record or on a list and need no window.
 */
#include "measurements/window/general_modes.h"

#include <algorithm>

#include "platform/numerics.h"
#include "platform/time_seam.h"

namespace {

// Whether series i of the list is drawn (it has a place in the drawn list).
template <typename TSeries>
bool SerieDessinee(const TSeries& series, int n, int i) {
  // The index is tested against both the declared count and the vector's real size before the
  // element is read, so -1 or a stale index gives false.
  return i >= 0 && i < n && i < static_cast<int>(series.size()) && series[static_cast<std::size_t>(i)].posVD >= 0;
}

int PremierDessine(const TArrayOfInteger& liste, int nb, int rang, int defaut) {
  return rang < nb && rang < static_cast<int>(liste.size()) ? liste[static_cast<std::size_t>(rang)] : defaut;
}

// Repairs the indices after the drawn set has changed, keeping a choice that is still drawn. The
// drawn count is capped by the size of VD, so a larger count does not lead past its end.
void MAJidxVoiesBalayage(TDonnees& dm) {
  const int n = dm.nbVM;
  const int d = std::min<int>(dm.nbVD, static_cast<int>(dm.VD.size()));
  if (n <= 0) return;
  if (n == 1) {
    dm.VoieAbsDo = -1;
    dm.voieQuadrilleeBal = 0;
    dm.voieQuadrilleeXY = 0;
    return;
  }
  const int vd0 = PremierDessine(dm.VD, d, 0, 0);
  if (dm.voieQuadrilleeBal > n - 1 || !SerieDessinee(dm.VM, n, dm.voieQuadrilleeBal)) dm.voieQuadrilleeBal = vd0;
  if (d >= 2) {
    const int vd1 = dm.VD[1];
    if (SerieDessinee(dm.VM, n, dm.VoieAbsDo)) {
      const int q = dm.voieQuadrilleeXY;
      // The XY series must be drawn and differ from the abscissa. With VD = {2, 5}, abscissa 2 and
      // q = 2, q becomes 5; with abscissa 5 and q = 5 it becomes 2.
      const bool garde = q != dm.VoieAbsDo && q != -1 && q < n && SerieDessinee(dm.VM, n, q);
      if (!garde) dm.voieQuadrilleeXY = dm.VoieAbsDo == vd0 ? vd1 : vd0;
    } else {
      dm.VoieAbsDo = vd0;
      dm.voieQuadrilleeXY = vd1;
    }
  } else if (d == 1) {
    dm.VoieAbsDo = vd0;
    // The one drawn series is the abscissa, so the gridded one is series 0, or 1 when the abscissa
    // is 0. Both exist, since n is at least 2 here.
    dm.voieQuadrilleeXY = dm.VoieAbsDo == 0 ? 1 : 0;
  } else {
    dm.VoieAbsDo = 0;
    dm.voieQuadrilleeXY = 1;
  }
}

void MAJidxVoiesSpectre(TDonnees& dm) {
  const int n = dm.nbVMS;
  const int d = std::min<int>(dm.nbCDS, static_cast<int>(dm.CDS.size()));
  if (n < 2) {
    if (dm.nbCDS == 1) dm.voieQuadrilleeSpectre_X = 0;
    return;
  }
  const int cds0 = PremierDessine(dm.CDS, d, 0, 0);
  int& q = dm.voieQuadrilleeSpectre_X;
  if (q > n - 1 || !SerieDessinee(dm.VMS, n, q)) q = cds0;
  // With no series drawn, or a single one, there is no choice left: these two lines override an
  // index kept above.
  if (dm.nbCDS == 0) q = 0;
  if (dm.nbCDS == 1) q = cds0;
}

}  // namespace

// The marks are last indices, not counts: 3 series give 2, and an empty list gives -1, which
// CompleteListeLegendes takes as a fresh start.
void MarqueSeriesListees(TDonnees& dm) {
  dm.dernVMMAJ = dm.nbVM - 1;
  dm.dernVDMAJ = dm.nbVD - 1;
  dm.dernVMSMAJ = dm.nbVMS - 1;
  dm.dernCDSMAJ = dm.nbCDS - 1;
  dm.dernCMBMAJ = dm.nbCourbesBode - 1;
  dm.dernCDBMAJ = dm.nbCDB - 1;
  dm.dernCMZMAJ = dm.nbCourbesZ - 1;
  dm.dernCDZMAJ = dm.nbCDZ - 1;
}

void MAJidxVoies(TDonnees& dm) {
  if (dm.modeGeneral <= 1)
    MAJidxVoiesBalayage(dm);
  else if (dm.modeGeneral == 2)
    MAJidxVoiesSpectre(dm);
}

TEtatBoutonsModes EtatBoutonsModes(const TDonnees& dm) {
  TEtatBoutonsModes e;
  e.actif = {dm.BalXYDispoDo, dm.BalXYDispoDo && dm.nbVM > 1, dm.spectreDispoDo, dm.BodeDispoDo, dm.ZDispoDo};
  e.modeEnfonce = dm.modeGeneral;
  e.vuesBode = dm.ModesBode;
  e.SBGAinDB = dm.typeEchBodeGain == 1;
  e.SBH = dm.typeEchBodeGain == 0;
  // Bode and impedance share one frequency scale, so both pairs of buttons show the same value.
  e.SBFreqLog = e.SBFreqLogZ = dm.typeEchBodeZFreq == 1;
  e.SBFreqLin = e.SBFreqLinZ = dm.typeEchBodeZFreq == 0;
  e.vuesZ = dm.ModesZ;
  e.SBZLogZ = dm.typeEchZZ == 1;
  e.SBZZ = dm.typeEchZZ == 0;
  return e;
}

// Sweep and XY count as one family: 0 to 1 gives false, 1 to 2 and 4 to 3 give true, and staying
// in a mode gives false.
bool ChangeFamilleTableau(int aMg, int mg1) {
  return (aMg <= 1 && mg1 >= 2) || (aMg == 2 && mg1 != 2) || (aMg == 3 && mg1 != 3) || (aMg == 4 && mg1 < 4);
}

// Ticks on the items up to the mark are kept, since just actif is set there. With marque = 2 and
// five names, items 0 to 2 are enabled and names 3 and 4 are appended; with marque = -1 the list
// is rebuilt from all the names.
void CompleteListeLegendes(std::vector<TElementListe>& liste, int marque, const std::vector<QString>& noms) {
  if (marque < 0) liste.clear();
  for (int i = 0; i <= marque && i < static_cast<int>(liste.size()); ++i)
    liste[static_cast<std::size_t>(i)].actif = true;
  for (std::size_t i = static_cast<std::size_t>(std::max(marque + 1, 0)); i < noms.size(); ++i)
    liste.push_back({noms[i], true, true});
}

TModesGeneraux::TModesGeneraux(TDonnees& dm, TSousModes& sousModes, THoteModesGeneraux& hote, TDrapeauxApercu& drapeaux)
    : dm_(dm), sousModes_(sousModes), hote_(hote), drapeaux_(drapeaux) {}

void TModesGeneraux::setModeGeneral(int mg1, int oCurseurs) {
  hote_.setModeGeneralEcrans(mg1);
  drapeaux_.abandonApercu = false;
  hote_.debutPassageModeGeneral();
  // The old mode is saved before the record takes the new one; the family test at the end compares
  // the two.
  aMg = dm_.modeGeneral;
  dm_.modeGeneral = mg1;
  hote_.redimensionnementEcran();
  if (sousModes_.modeExpGeneral != meTableau) hote_.fenetreSousModeAuPremierPlan();
  drapeaux_.redessinerApercu = false;
  MAJTableauFaite = false;
  hote_.MAJTableau(true);
  TEtatBoutonsModes boutons = EtatBoutonsModes(dm_);
  switch (mg1) {
    case 0:
    case 1:
      sousModes_.setModeExp(sousModes_.modeExpGeneral);
      hote_.OscilloSetZoomCourant();
      hote_.MAJCurseursExp(oCurseurs);
      // The indices are made consistent before the host updates the gridded series and the
      // abscissa list.
      MAJidxVoies(dm_);
      hote_.OscilloMAJVoieQuadrillee();
      hote_.MAJLD();
      hote_.MAJCbAxes();
      hote_.MAJCBVoiesAbscisse();
      hote_.prepareComposantsGenerauxExp();
      hote_.repeint();
      hote_.afficheMesuresT();
      hote_.afficheMesuresUY();
      if (mg1 == 1) hote_.afficheMesuresUX();
      sousModes_.EditMessageA = MessageNombreSeries(dm_.nbVM);
      break;
    case 2:
      sousModes_.CBVoieAbscisseActif = false;
      sousModes_.setModeExp(sousModes_.modeExpGeneral);
      hote_.OscilloSetZoomCourant();
      hote_.MAJCurseursExp(oCurseurs);
      hote_.MAJLD();
      hote_.MAJCbAxes();
      hote_.prepareComposantsGenerauxExp();
      hote_.afficheMesuresUY();
      hote_.afficheMesuresF();
      hote_.repeint();
      sousModes_.EditMessageA = MessageNombreSeries(dm_.nbVMS);
      break;
    case 3:
    case 4:
      hote_.prepareComposantsGenerauxExp();
      sousModes_.setModeExp(sousModes_.modeExpGeneral);
      hote_.OscilloSetZoomCourant();
      if (mg1 == 3)
        hote_.MAJExtremitesGradBode();
      else
        hote_.MAJExtremitesGradZ();
      hote_.MAJCurseursExp(oCurseurs);
      sousModes_.EditMessageA = MessageNombreSeries(mg1 == 3 ? dm_.nbCourbesBode : dm_.nbCourbesZ);
      if (mg1 == 3)
        hote_.afficheMesuresBODE();
      else
        hote_.afficheMesuresZ();
      break;
    default: break;
  }
  boutons.modeEnfonce = mg1;
  hote_.montreBoutons(boutons);
  // The table was already updated above with true. It is updated again, with false, when the
  // switch crosses families, as from 1 to 2.
  if (ChangeFamilleTableau(aMg, mg1)) {
    MAJTableauFaite = false;
    hote_.MAJTableau(false);
  }
  hote_.setModeFenetreMesures(mg1);
}

void TModesGeneraux::prepareBtnModeGeneralExp() {
  const TEtatBoutonsModes e = EtatBoutonsModes(dm_);
  hote_.montreBoutons(e);
  if (dm_.modeGeneral == 3) {
    hote_.setModesBodeExp(dm_.ModesBode);
    hote_.setBodeTypeEchExp(dm_.typeEchBodeZFreq, dm_.typeEchBodeGain);
  } else if (dm_.modeGeneral == 4) {
    hote_.setModesZExp(dm_.ModesZ);
    hote_.setZTypeEchExp(dm_.typeEchBodeZFreq, dm_.typeEchZZ);
  }
  // dernVMMAJ still holds the previous mark here: a mark of 1 with 3 series gives 1 < 2 and
  // refreshes the list.
  if (dm_.dernVMMAJ < dm_.nbVM - 1) hote_.MAJCBVoiesAbscisse();
}

void TModesGeneraux::PrepareExploitation() {
  prepareBtnModeGeneralExp();
  if (dm_.BalXYDispoDo || dm_.spectreDispoDo) hote_.PrepareCLBDesLegendes();
  if (dm_.BodeDispoDo || dm_.ZDispoDo) hote_.centreDiagrammes();
  if (dm_.BodeDispoDo) {
    std::vector<QString> noms;
    for (int i = 0; i < dm_.nbCDB && i < static_cast<int>(dm_.CDB.size()); ++i) {
      const int k = dm_.CDB[static_cast<std::size_t>(i)];
      // A curve index outside CMB gives an empty name rather than no name, so positions in noms
      // stay those of CDB, by which the mark counts.
      noms.push_back(k >= 0 && k < static_cast<int>(dm_.CMB.size()) ? dm_.CMB[static_cast<std::size_t>(k)].sEnteteCMB
                                                                    : QString());
    }
    CompleteListeLegendes(CLBEnrLegendesBode, dm_.dernCDBMAJ, noms);
  }
  if (dm_.ZDispoDo) {
    std::vector<QString> noms;
    for (int i = 0; i < dm_.nbCDZ && i < static_cast<int>(dm_.CDZ.size()); ++i) {
      const int k = dm_.CDZ[static_cast<std::size_t>(i)];
      noms.push_back(k >= 0 && k < static_cast<int>(dm_.CMZ.size()) ? dm_.CMZ[static_cast<std::size_t>(k)].sEnteteCMZ
                                                                    : QString());
    }
    CompleteListeLegendes(CLBEnrLegendesZ, dm_.dernCDZMAJ, noms);
  }
  hote_.rechercheLimitesFreqDessinees();
  hote_.prepareComposantsGenerauxExp();
  hote_.MAJLD();
  hote_.MAJCbAxes();
  hote_.MAJLongEntetes();
  hote_.MAJTitreImage();
  // The marks move once the lists have used them; any earlier, new series would count as already
  // listed.
  MarqueSeriesListees(dm_);
  enregistrerX = true;
  drapeaux_.abandonApercu = false;
  sousModes_.setModeExp(meTableau);
  hote_.Dessine();
}

void TModesGeneraux::CBModeGeneralChange(TBoutonOutil bouton, bool enfonce) {
  if (bouton >= SBModeBalayage && bouton <= SBModeZ) {
    if (bloqueCBModeGeneralChange) return;
    // The flag goes up before the messages run, so that a preview being drawn can see it;
    // setModeGeneral lowers it again.
    drapeaux_.abandonApercu = true;
    platform::ProcessMessages();
    // The mode is the button's distance from SBModeBalayage, so the mode buttons must stay
    // consecutive and in mode order.
    setModeGeneral(bouton - SBModeBalayage, 2);
    hote_.Dessine();
    return;
  }
  if (bouton < SBBodeGain) return;
  drapeaux_.redessinerApercu = true;
  platform::ProcessMessages();
  switch (bouton) {
    case SBBodeGain:
    case SBBodePhase:
    case SBBodeNyquist:
    case SBBodeBlack: {
      // The click changes one view in a copy, and the host receives the whole set to apply.
      std::array<bool, 4> modes = dm_.ModesBode;
      modes[static_cast<std::size_t>(bouton - SBBodeGain)] = enfonce;
      hote_.setModesBodeExp(modes);
      break;
    }
    case SBGAinDB:
    case SBH:
      hote_.setBodeTypeEchExp(dm_.typeEchBodeZFreq, bouton == SBGAinDB ? 1 : 0);
      if (hote_.fenetreMesuresVisible()) {
        hote_.setModeFenetreMesures(dm_.modeGeneral);
        hote_.afficheMesuresBODE();
      }
      break;
    case SBFreqLog:
    case SBFreqLin: hote_.setBodeTypeEchExp(bouton == SBFreqLog ? 1 : 0, dm_.typeEchBodeGain); break;
    case SBZReZ:
    case SBZImZ:
    case SBZModZ:
    case SBZPhiZ:
    case SBZNyquist: {
      std::array<bool, 5> modes = dm_.ModesZ;
      modes[static_cast<std::size_t>(bouton - SBZReZ)] = enfonce;
      hote_.setModesZExp(modes);
      break;
    }
    case SBZLogZ:
    case SBZZ:
      hote_.setZTypeEchExp(dm_.typeEchBodeZFreq, bouton == SBZLogZ ? 1 : 0);
      if (hote_.fenetreMesuresVisible()) {
        hote_.setModeFenetreMesures(dm_.modeGeneral);
        hote_.afficheMesuresZ();
      }
      break;
    case SBFreqLogZ:
    case SBFreqLinZ: hote_.setZTypeEchExp(bouton == SBFreqLogZ ? 1 : 0, dm_.typeEchZZ); break;
    default: break;
  }
}

// itemIndex is a place in the drawn list, not a series number: with VD = {1, 4}, item 1 selects
// series 4. An index out of range selects nothing, though the abandon flag is still raised.
void TModesGeneraux::CBVoieAbscisseChange(int itemIndex) {
  drapeaux_.abandonApercu = true;
  platform::ProcessMessages();
  if (itemIndex >= 0 && itemIndex < dm_.nbVD && itemIndex < static_cast<int>(dm_.VD.size()))
    hote_.setVoieAbscisse(dm_.VD[static_cast<std::size_t>(itemIndex)]);
}

void TModesGeneraux::CBCourbeXChange(bool coche) {
  if (sousModes_.modeExpGeneral >= meMesures) {
    drapeaux_.abandonApercu = true;
    platform::ProcessMessages();
    hote_.fenetreSousModeAuPremierPlan();
  }
  dm_.ModeSpectre = coche ? 1 : 0;
  if (!dm_.SSD_.empty()) dm_.SSD_[0] = coche;
  hote_.MAJCurseursExp(2);
  hote_.Dessine();
}
