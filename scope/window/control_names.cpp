/*
 * Gives Qt object names to the window and its controls, so that a lookup by name finds them. Three
 * macros turn a field into the object and its own spelling, for single controls, for arrays and
 * for the labelsBodeZ group, and two templates set the names. The naming has to run once the
 * controls exist, since a pointer that is still null is passed over and its control stays unnamed.
 */
#include "scope/window/scope_window.h"

#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>

#include "scope/controls/front_panel_widgets.h"
#include "scope/window/read_out_panel.h"

// Every control of the window is named after its field, so that a list of the window's widgets
// (the program's inventory for the tests that drive it from outside) says which is which.
namespace {

template <class T>
void Nomme(T* w, const QString& nom) {
  if (w != nullptr) w->setObjectName(nom);
}

// Works on containers that have size() and an index: element 2 of gbVoies becomes gbVoies[2].
// Positions count from 0, and a null element leaves a gap without shifting the names after it.
template <class Tableau>
void NommeTableau(const Tableau& tableau, const QString& nom) {
  for (std::size_t i = 0; i < tableau.size(); ++i) Nomme(tableau[i], nom + QStringLiteral("[%1]").arg(i));
}

}  // namespace

void TFicheOscillo_QL7_001::NommeComposants() {
  setObjectName(QStringLiteral("FicheOscillo_QL7_001"));
// The # operator makes the name from the very word that designates the field, so renaming a field
// changes its object name too, and code that looks it up by the old text must follow. A field that
// no longer exists stops the build, but a new one has to be added by hand.
#define NOMME(champ) Nomme(champ, QStringLiteral(#champ))
  NOMME(FichePanneauX);
  NOMME(FichePanneauY);
  NOMME(ficheEcran);
  NOMME(PPPMEcran);
  NOMME(MICPanneauControle);
  NOMME(MICModePleinEcran);
  NOMME(MICCurseurs);
  NOMME(MICOptionsEcran);
  NOMME(MICAide);
  NOMME(PanelTitreOscilloX);
  NOMME(pEcran2);
  NOMME(iEcran);
  NOMME(SBVoies);
  NOMME(PanelSensibilites);
  NOMME(PanelMode);
  // The closing underscore belongs to the field, so the object name carries it as well.
  NOMME(PanelTemps_);
  NOMME(PanelDeclenchement);
  NOMME(PanelGestionMesures);
  NOMME(PanelSpectre_);
  NOMME(PanelBode);
  NOMME(PanelZ);
  NOMME(PanelMontageZ);
  NOMME(ILedTrig);
  NOMME(LREGLAGES);
  NOMME(LTitreTempsX_);
  NOMME(LSpectreEchelleTemps);
  NOMME(LModeX);
  NOMME(LAbscisse);
  NOMME(LSynchro);
  NOMME(LTypeSynchro);
  NOMME(LSens);
  NOMME(LVoieSynchro);
  NOMME(LPreAcq);
  NOMME(LTrig);
  NOMME(LDECALBalX1);
  NOMME(LDECALBalX25);
  NOMME(LFe);
  NOMME(LTe);
  NOMME(LTitreSpectre);
  NOMME(LPositiontSpecX);
  NOMME(LEchelleFrequenceSpectre);
  NOMME(LPositionFrequence);
  NOMME(LResolutionSpectreX);
  NOMME(LAffichageSpectre);
  NOMME(LEchelleVerticaleSpec);
  NOMME(LSeuil);
  NOMME(LMesures);
  NOMME(LFreqBode);
  NOMME(LBodeEchelleFreq);
  NOMME(LBodeEtendueFreq);
  NOMME(LZoomFreq);
  NOMME(LZResUnite);
  // The order of these lines has no effect: each sets one name on one control.
  NOMME(EditFe);
  NOMME(EditTe);
  NOMME(EditUSeuilDecl);
  NOMME(EditPreTrig);
  NOMME(EditBodeFreqMin);
  NOMME(EditBodeFreqmax);
  NOMME(EditZResA);
  NOMME(PBAcqSpectre);
  NOMME(bbSeuilCentre);
  NOMME(bbSeuil10DPlus);
  NOMME(bbSeuil10DMoins);
  NOMME(bbSeuil01DPlus);
  NOMME(bbSeuil01DMoins);
  NOMME(SBDecalBal);
  NOMME(SBSpecEchFreqLin);
  NOMME(SBSpecEchFreqLog);
  NOMME(SBSensSpecEchdB);
  NOMME(SBSensSpecEchVolt);
  NOMME(SBReglageSuivant);
  NOMME(SBReglagePrecedent);
  NOMME(SBSynchroAuto);
  NOMME(SBSynchroSeuil);
  NOMME(SBSynchroExt);
  NOMME(SBMontant);
  NOMME(SBDescendant);
  NOMME(SBBalayage);
  NOMME(SBXY);
  NOMME(SBSpectre);
  NOMME(SBBode);
  NOMME(SBZ);
  NOMME(SBModePermanent);
  NOMME(SBMonocoup);
  NOMME(SBRecherchePeriode);
  NOMME(SBEnvoiSpectreGBF);
  NOMME(SBSpectreMonoVoieCourbe);
  NOMME(SBSpectreMonoVoieBarres);
  NOMME(SBNormeCOM);
  NOMME(SBSpecEtCourbeX);
  NOMME(SBBodeGain);
  NOMME(SBBodePhase);
  NOMME(SBBodeNyquist);
  NOMME(SBBodeBlack);
  NOMME(SBBodeEchFreqLog);
  NOMME(SBBodeEchFreqLin);
  NOMME(SBZoomFreqBodeZPlus);
  NOMME(SBZoomFreqBodeZMoins);
  NOMME(SBBodeGaindB);
  NOMME(SBBodeGainT);
  NOMME(SBBodePhaseRadian);
  NOMME(SBBodePhaseDegre);
  NOMME(SBBodeNyquistPtCritique);
  NOMME(SBBodeNyquistOrtho);
  NOMME(SBBodeEffDernAcq);
  NOMME(SBBodeEffToutesAcq);
  NOMME(SBBodeBranchements);
  NOMME(SBZReZ);
  NOMME(SBZImZ);
  NOMME(SBZModZ);
  NOMME(SBZPhiZ);
  NOMME(SBZNyquist);
  NOMME(SBZZLog);
  NOMME(SBZZLin);
  NOMME(SBZPhaseRadian);
  NOMME(SBZPhaseDegre);
  NOMME(SBZNyquistOrtho);
  NOMME(SBZEffDernAcq);
  NOMME(SBZEffToutesAcq);
  NOMME(SBZBranchements);
  NOMME(SBMemoriser);
  NOMME(SBAjouterCourbes_);
  NOMME(SBCurseurs);
  NOMME(SBGererMesures);
  NOMME(IPosFreqBode);
  NOMME(iMontageZ);
  NOMME(TBDecalBAL);
  NOMME(TBUSeuilX);
  NOMME(TBPretrig);
  NOMME(TBPosFreqSPEC);
  NOMME(TBPosTSpec);
  NOMME(TBLimitationUe);
  NOMME(TBLimitationUeZ);
#undef NOMME
// Arrays take their own macro because the field is passed as a container and not as a pointer.
#define NOMME_TABLEAU(champ) NommeTableau(champ, QStringLiteral(#champ))
  NOMME_TABLEAU(gbVoies);
  NOMME_TABLEAU(iTitreGBVoies);
  NOMME_TABLEAU(SBChangerSourceAudio);
  NOMME_TABLEAU(SBModeDiff);
  NOMME_TABLEAU(SBDecal);
  NOMME_TABLEAU(SBVoiesActives);
  NOMME_TABLEAU(SBInversion);
  NOMME_TABLEAU(SB_CAP_1);
  NOMME_TABLEAU(SB_CAP_2);
  NOMME_TABLEAU(LbSens);
  NOMME_TABLEAU(TBdecal);
  NOMME_TABLEAU(TBPosition);
  NOMME_TABLEAU(bbPosCentrage);
  NOMME_TABLEAU(bbPos1DH);
  NOMME_TABLEAU(bbPos1DB);
  NOMME_TABLEAU(bbPos02DH);
  NOMME_TABLEAU(bbPos02DB);
  NOMME_TABLEAU(LPosVert);
  NOMME_TABLEAU(iLegendes);
  NOMME_TABLEAU(LDecalSensX1);
  NOMME_TABLEAU(LdecalSensX25);
  NOMME_TABLEAU(SBSpectreSignaux);
  NOMME_TABLEAU(SBVoiesSynchro);
  NOMME_TABLEAU(SBVoiesAbs_);
  NOMME_TABLEAU(SBBodeVoiesEn);
  NOMME_TABLEAU(SBZEAiZ);
  NOMME_TABLEAU(SBZEAiR);
  NOMME_TABLEAU(SBZSAi);
  NOMME_TABLEAU(SBZChxResA);
  NOMME_TABLEAU(SBZChxResMult);
  NOMME_TABLEAU(SBBals1);
  NOMME_TABLEAU(SBDureesXY);
  NOMME_TABLEAU(SBEchtSpec);
  NOMME_TABLEAU(SBEchFreqSpecLin);
  NOMME_TABLEAU(SBEchFreqSpecLog);
  NOMME_TABLEAU(SBResSpec);
#undef NOMME_TABLEAU
  // These are arrays of arrays: the outer index goes into the name first and NommeTableau adds the
  // inner one, so row 1, element 0 of SBFiltre is named SBFiltre[1][0].
  for (std::size_t i = 0; i < SBFiltre.size(); ++i) NommeTableau(SBFiltre[i], QStringLiteral("SBFiltre[%1]").arg(i));
  for (std::size_t i = 0; i < sbSens.size(); ++i) NommeTableau(sbSens[i], QStringLiteral("sbSens[%1]").arg(i));
// The name leaves out the labelsBodeZ prefix, so the field LUe is found as LUe. These names
// therefore share one space with those of the window's own fields and must differ from them for a
// lookup to give a single answer.
#define NOMME_BZ(champ) Nomme(labelsBodeZ.champ, QStringLiteral(#champ))
  NOMME_BZ(LBodeDiagrammeGain);
  NOMME_BZ(LUnitePhase);
  NOMME_BZ(LNyquistPtCritique);
  NOMME_BZ(LUe);
  NOMME_BZ(LLImitationUe);
  NOMME_BZ(LBodeAcqsPrecedentes);
  NOMME_BZ(Lfg1);
  NOMME_BZ(Lfg2);
  NOMME_BZ(EditLimitationUe);
  NOMME_BZ(EditZoomFreq);
  NOMME_BZ(LZDiagrammeZ);
  NOMME_BZ(LZUnitePhase);
  NOMME_BZ(LZNyquistOrtho);
  NOMME_BZ(LZAcqsPrecedentes);
  NOMME_BZ(LBranchementsZ);
  NOMME_BZ(LLimitationUeZ);
  NOMME_BZ(EditLimitationUeZ);
#undef NOMME_BZ
}
