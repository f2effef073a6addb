// The scope window's memorised settings: capturing the present state into a TReglagesO and
// applying one back through the window's own setters (mode, channels, sensitivities, time
// base, trigger, pretrigger, positions), and applying a settings text.
#include "scope/window/scope_settings_record.h"

#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "platform/numerics.h"
#include "scope/acquisition/bode_z_analysis.h"
#include "scope/acquisition/channel_panel.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/scope_window_look.h"
#include "scope/window/scope_settings_text.h"
#include "scope/window/scope_window.h"
#include "scope/window/time_base.h"
#include "scope/window/trigger_settings.h"
#include "scope/window/vertical_position.h"
#include "shell/options_file.h"

namespace {

bool AvecBodeZReglages(int typeCentrale) {
  return typeCentrale == 1 || typeCentrale == 3 || typeCentrale == 4;
}

bool CanalReglage(int c) { return c >= 0 && c < 4; }

// Marks the application of a record, for the window and for the front-panel requests, also when
// an exception passes; the handlers do nothing meanwhile.
class TApplicationEnCours {
 public:
  explicit TApplicationEnCours(TFicheOscillo_QL7_001& f) : f_(f) { Marque(true); }
  ~TApplicationEnCours() { Marque(false); }
  TApplicationEnCours(const TApplicationEnCours&) = delete;
  TApplicationEnCours& operator=(const TApplicationEnCours&) = delete;

 private:
  void Marque(bool enCours) {
    f_.reglagesEnCours = enCours;
    if (f_.acquisitionX != nullptr) f_.acquisitionX->dispatcheur.reglagesEnCours = enCours;
  }
  TFicheOscillo_QL7_001& f_;
};

void EnfonceReglage(TSpeedButtonWidget* b, bool bas) {
  if (b != nullptr) b->setDown(bas);
}

void ActiveReglage(QWidget* w, bool actif) {
  if (w != nullptr) w->setEnabled(actif);
}

// A track bar moved by the program: its change handler is not called.
void PlaceTrackBar(TTrackBarWidget* tb, int position) {
  if (tb == nullptr) return;
  const QSignalBlocker bloque(tb);
  tb->setPosition(std::clamp(position, tb->Min(), tb->Max()));
}

}  // namespace

TUniteTexteReglages TFicheOscillo_QL7_001::UniteTexteReglages() const {
  TUniteTexteReglages u;
  if (QL7 != nullptr) {
    u.typeCentrale = QL7->typeCentrale;
    u.nbCanauxUt = QL7->nbCanauxUt;
    u.fbMaxAbs = QL7->fbMaxAbs;
    // The shortest sensitivity table of the channels bounds a stored sensitivity index.
    for (int c = 0; c < std::min(QL7->nbCanauxUt, 4); ++c) {
      const auto n = static_cast<std::size_t>(c) < QL7->SensibsUt.size()
                         ? static_cast<int>(QL7->SensibsUt[static_cast<std::size_t>(c)].size())
                         : 0;
      u.nbSensibilites = c == 0 ? n : std::min(u.nbSensibilites, n);
    }
  }
  return u;
}

QString TFicheOscillo_QL7_001::conversionConfigV1V2(const QString& sR1) const {
  TContexteConversionV1 contexte;
  contexte.niveauFonctions = NiveauFonctions();
  contexte.optionLimitationUe = optionLimitationUe;
  contexte.texteDefaut = TexteOscilloDefaut(QL7 != nullptr ? QL7->typeCentrale : 4);
  return ::conversionConfigV1V2(sR1, UniteTexteReglages(), contexte);
}

void TFicheOscillo_QL7_001::memoriseUnReglageO(TReglagesO& r) const {
  const int type = QL7 != nullptr ? QL7->typeCentrale : 4;
  const int nbCanaux = QL7 != nullptr ? QL7->nbCanauxUt : 4;
  r.RModeGeneral = DM1.modeGeneral;
  r.RModePermanent = ModePermanent;
  for (std::size_t c = 0; c < 4; ++c) {
    if (type == 2 && static_cast<int>(c) >= nbCanaux) {
      // The K4 stores zeros for the channels it does not have.
      r.RVAOscX[c] = false;
      r.RPosVertX[c] = 0;
      r.RIdxSensVAOsc[c] = 0;
      r.RInversion[c] = 0;
      r.RCanauxDiff[c] = false;
      r.RFiltre[c] = 0;
      r.RDecalSens[c] = 0;
      r.RDecalSensActif[c] = false;
      continue;
    }
    r.RVAOscX[c] = CAOsc[c];
    r.RPosVertX[c] = posVertX[c];
    r.RIdxSensVAOsc[c] = idxSensCAOsc[c];
    r.RInversion[c] = inversion[c];
    r.RCanauxDiff[c] = QL7 != nullptr && c < QL7->canauxDiff.size() && QL7->canauxDiff[c];
    r.RFiltre[c] = filtre[c];
    r.RDecalSens[c] = decalSens_[c];
    r.RDecalSensActif[c] = decalSensActif[c];
  }
  r.RVoieAbsPhys = CanalAbsPhys;
  r.RIdxBalayageDo = DM1.idxBalayageDo;
  r.RDecalBal = decalBal;
  r.RDecalBalActif = DecalBalActif;
  r.RSensDecl = declenchement.sensDecl;
  r.RTypeDecl = TypeDecl;
  r.RUseuilDEcl = QL7 != nullptr ? QL7->USeuilDecl : 0.0f;
  r.RCanalSynchro = declenchement.canalSynchro;
  r.RTauxPretrig = tauxPretrigApp;
  r.RCurseursVisibles = curseursVisibles;
  r.RVoieQuadrilleeBALPhys = quadrillage.canalQuadrilleeBalPhys;
  r.RVoieQuadrilleeXYPhys = quadrillage.canalQuadrilleeXYPhys;
  r.RModeSpectre = DM1.ModeSpectre;
  r.RModeSpectre2 = DM1.modeSpectre2;
  r.RTypeSpectre = DM1.TypeSpectre;
  r.RModeDessinSpectre = DM1.ModeDessinSpectre;
  r.RModeNormeCourbe = DM1.ModeNormeCourbe;
  r.RVASPectreMono = DM1.CASpectreMono;
  r.RPosDivFreqDoLIN = DM1.posDivFreqSPEC_LIN_Do;
  r.RPosDivtSpecDo = DM1.posDivtSpecDo;
  r.RVoieQuadrilleeSpectrePhys = CanalQuadrilleeSpectrePhys;
  r.RIdxEchFreqSpecDoLIN = DM1.idxEchFreqSPEC_LIN_Do;
  r.RIdxResSpectreDo = DM1.idxResSpectreDo;
  r.RIdxEchtSpectreDo = DM1.idxEchtSpectreDo;
  r.RNbSSD = DM1.nbSSD;
  for (std::size_t c = 0; c < 4; ++c) {
    r.RIdxSensibVASpec[c] = idxSensCASpectre[c];
    r.RZoomOSpec[c] = zoomOSpec[c];
    r.RPosVertSpec[c] = posVertSpec[c];
    r.RVASpectre[c] = CASpectre[c];
    r.RSignauxAffSpec[c] = SignauxAffSpec[c];
  }
  r.RPosDivFreqDoLOG = DM1.idxFreqSPEC_LOG_Aff1_Do_;
  r.RIdxEchFreqSpecDoLOG = DM1.idxEchFreqSPEC_LOG_Do;
  if (!AvecBodeZReglages(type)) return;  // the K4 and the sound card keep the analysers' fields
  r.RModeGain = DM1.ModesBode[0];
  r.RModePhase = DM1.ModesBode[1];
  r.RModeNyquist = DM1.ModesBode[2];
  r.RModeBlack = DM1.ModesBode[3];
  // A Bode run is in progress while the loop runs in the Bode mode.
  r.RAcquisitionBodeEnCours = aec && DM1.modeGeneral == 3;
  r.RTypeEchBodeGain = DM1.typeEchBodeGain;
  r.RTypeEchBodeFreq = DM1.typeEchBodeZFreq;
  r.RVoirPointCritique = DM1.voirPointCritiqueX;
  r.RUnitePhase = DM1.UnitePhase;
  r.RfBMin = DM1.fBMin;
  r.RfBMax = DM1.fBMax;
  r.RVoieEntreeBode_Phys = voieEntreeBode_Phys;
  r.RVABode = VABode;
  r.REffacementAcqsBode = EffacementAcqsBode;
  r.RModeSourisBode = DM1.modeSourisBode;
  r.RNyquistOrtho = DM1.NyquistOrtho;
  r.RModeZReZ = DM1.ModesZ[0];
  r.RModeZImZ = DM1.ModesZ[1];
  r.RModeZModZ = DM1.ModesZ[2];
  r.RModeZPhiZ = DM1.ModesZ[3];
  r.RModeZNyquist = DM1.ModesZ[4];
  r.RTypeEchZZ = DM1.typeEchZZ;
  r.RRModeZ = RModeZ;
  r.RIdxZResA = idxZResA;
  r.RIdxZResMult = idxZResMult;
  r.RVoieZZR = VoieZZR;
  r.RVoieZR = VoieZR;
  r.RVoieZSA = VoieZSA_;
  r.REffacementAcqsZ = EffacementAcqsZ;
  r.RModeSourisZ = DM1.modeSourisZ;
  r.RZNyquistOrtho = DM1.ZNyquistOrtho;
  r.ROptionLimitationUe = optionLimitationUe;
  r.RUeMaxBodeZ = UeMaxBodeZ;
  r.ROptionDecades = optionDecades;
  r.RIntMinFreq = intMinFreq;
  r.RZoomEchFIBZ = zoomEchFIBZ;
  r.RPosFIBZ = platform::Round32(posFIBZ);
}

void TFicheOscillo_QL7_001::reglageOscillo(const TReglagesO& r) {
  if (QL7 == nullptr) return;
  TCentrale& u = *QL7;
  const int type = u.typeCentrale;
  const int niveau = NiveauFonctions();
  const int nbCanaux = std::min(u.nbCanauxUt, 4);
  const bool bodeZ = AvecBodeZReglages(type) && niveau >= 2;
  TApplicationEnCours enCours(*this);
  DM1.ancModeGeneral = -1;

  // Continuous mode.
  ModePermanent = AModepermanent = r.RModePermanent;
  u.acquisitionUtilisateur = ModePermanent;

  // The general mode the record is applied in: the analysers need feature level 2; a mode
  // outside the five keeps the present one.
  int mode = r.RModeGeneral >= 0 && r.RModeGeneral <= 4 ? r.RModeGeneral : DM1.modeGeneral;
  if (niveau < 2 && (mode == 3 || mode == 4)) mode = 0;

  // Channels: the per-channel settings. Indexes outside the unit's tables keep the present ones.
  for (std::size_t c = 0; c < 4; ++c) {
    CAOsc[c] = static_cast<int>(c) < nbCanaux && r.RVAOscX[c];
    if (std::isfinite(r.RPosVertX[c])) posVertX[c] = r.RPosVertX[c];
    const auto nbSens = c < u.SensibsUt.size() ? static_cast<int>(u.SensibsUt[c].size()) : 0;
    if (r.RIdxSensVAOsc[c] >= 0 && r.RIdxSensVAOsc[c] < nbSens) idxSensCAOsc[c] = r.RIdxSensVAOsc[c];
    // The sensitivity the trigger level's limits are taken from below.
    if (idxSensCAOsc[c] >= 0 && idxSensCAOsc[c] < nbSens)
      sensX[c] = u.SensibsUt[c][static_cast<std::size_t>(idxSensCAOsc[c])];
    if (r.RIdxSensibVASpec[c] >= 0 && r.RIdxSensibVASpec[c] < nbSens)
      idxSensCASpectre[c] = r.RIdxSensibVASpec[c];
    inversion[c] = r.RInversion[c] == -1 ? -1 : 1;
    if (r.RFiltre[c] >= 0 && r.RFiltre[c] < 4) {
      TFiltreVoie f{filtre[c], rc1[c], dernCC[c]};
      if (ChoisitFiltre(f, r.RFiltre[c])) {
        filtre[c] = f.filtre;
        rc1[c] = f.rc1;
        dernCC[c] = f.dernCC;
      }
    }
    if (std::isfinite(r.RDecalSens[c]) && r.RDecalSens[c] > 0) decalSens_[c] = r.RDecalSens[c];
    decalSensActif[c] = r.RDecalSensActif[c];
    coDecalSens[c] = decalSensActif[c] ? decalSens_[c] : 1.0f;
    if (static_cast<int>(c) < nbCanaux && c < u.canauxDiff.size() && u.canauxDiff[c] != r.RCanauxDiff[c] &&
        u.SelectionModeDiffPossible(static_cast<std::uint8_t>(c)))
      activationModeDiff(static_cast<int>(c), r.RCanauxDiff[c]);
  }
  if (CanalReglage(r.RVoieAbsPhys) && r.RVoieAbsPhys < nbCanaux) CanalAbsPhys = r.RVoieAbsPhys;

  // Time base and horizontal expansion.
  // A time base faster than the unit offers becomes the fastest it offers.
  if (r.RIdxBalayageDo >= 0 && r.RIdxBalayageDo < static_cast<int>(TableBalayages.size())) {
    DM1.idxBalayageDo = IndexBalayageOffert(r.RIdxBalayageDo, nbBals);
    DM1.balayageDo = TableBalayages[static_cast<std::size_t>(DM1.idxBalayageDo)];
  }
  if (std::isfinite(r.RDecalBal) && r.RDecalBal > 0) decalBal = r.RDecalBal;
  DecalBalActif = r.RDecalBalActif;
  DM1.decalBalDo = DecalBalActif ? decalBal : 1.0;

  // Trigger edge and type, then the trigger channel before its level: the level is held within
  // the limits of the channel it was stored on, at the sensitivity stored, and the mode entered
  // below keeps it there.
  changeSensDecl(r.RSensDecl == 1 ? 1 : 0);
  const int typeDecl = r.RTypeDecl >= 0 && r.RTypeDecl <= 3 ? r.RTypeDecl : TypeDecl;
  TypeDecl = declenchement.TypeDecl = typeDecl;
  if (CanalSynchroValide(r.RCanalSynchro, nbCanaux)) {
    declenchement.canalSynchro = r.RCanalSynchro;
    const auto k = static_cast<std::size_t>(r.RCanalSynchro);
    u.voieSynchro = k < u.VoiesRDesCanaux.size() ? u.VoiesRDesCanaux[k] : r.RCanalSynchro;
  }
  if (std::isfinite(r.RUseuilDEcl)) AppliqueSeuil(u, r.RUseuilDEcl);
  if (type != 2) MAJTBUSeuil();
  // Pretrigger, cursors and grid channels.
  if (std::isfinite(r.RTauxPretrig)) tauxPretrigApp = BornePretrig(r.RTauxPretrig);
  curseursVisibles = r.RCurseursVisibles;
  if (CanalReglage(r.RVoieQuadrilleeBALPhys)) quadrillage.canalQuadrilleeBalPhys = r.RVoieQuadrilleeBALPhys;
  if (CanalReglage(r.RVoieQuadrilleeXYPhys)) quadrillage.canalQuadrilleeXYPhys = r.RVoieQuadrilleeXYPhys;

  // Spectrum.
  DM1.ModeSpectre = r.RModeSpectre;
  DM1.modeSpectre2 = niveau >= 2 ? r.RModeSpectre2 : 0;
  barre().options.optionModeSpectre2 = DM1.modeSpectre2;
  DM1.TypeSpectre = r.RTypeSpectre;
  DM1.ModeDessinSpectre = r.RModeDessinSpectre;
  DM1.ModeNormeCourbe = r.RModeNormeCourbe;
  if (CanalReglage(r.RVASPectreMono)) DM1.CASpectreMono = r.RVASPectreMono;
  DM1.posDivFreqSPEC_LIN_Do = r.RPosDivFreqDoLIN;
  if (type != 2) DM1.idxFreqSPEC_LOG_Aff1_Do_ = r.RPosDivFreqDoLOG;
  DM1.posDivtSpecDo = r.RPosDivtSpecDo;
  if (CanalReglage(r.RVoieQuadrilleeSpectrePhys)) CanalQuadrilleeSpectrePhys = r.RVoieQuadrilleeSpectrePhys;
  DM1.idxEchFreqSPEC_LIN_Do = r.RIdxEchFreqSpecDoLIN;
  DM1.idxEchFreqSPEC_LOG_Do = r.RIdxEchFreqSpecDoLOG;
  if (r.RIdxResSpectreDo >= 0 && r.RIdxResSpectreDo < static_cast<int>(TableResolutionsSpectre.size()))
    DM1.idxResSpectreDo = r.RIdxResSpectreDo;
  DM1.idxEchtSpectreDo = r.RIdxEchtSpectreDo;
  DM1.nbSSD = r.RNbSSD;
  bool premierSpectre = true;
  for (std::size_t c = 0; c < 4; ++c) {
    bool actif = static_cast<int>(c) < nbCanaux && r.RVASpectre[c];
    // One spectrum channel only below feature level 2: the first one flagged.
    if (niveau < 2 && actif) {
      actif = premierSpectre;
      premierSpectre = false;
    }
    CASpectre[c] = actif;
    if (std::isfinite(r.RZoomOSpec[c]) && r.RZoomOSpec[c] > 0) zoomOSpec[c] = r.RZoomOSpec[c];
    if (std::isfinite(r.RPosVertSpec[c])) posVertSpec[c] = r.RPosVertSpec[c];
    SignauxAffSpec[c] = r.RSignauxAffSpec[c];
  }

  // The analysers.
  if (bodeZ) {
    DM1.ModesBode = {r.RModeGain, r.RModePhase, r.RModeNyquist, r.RModeBlack};
    DM1.typeEchBodeGain = r.RTypeEchBodeGain;
    DM1.typeEchBodeZFreq = r.RTypeEchBodeFreq;
    DM1.voirPointCritiqueX = r.RVoirPointCritique;
    SetUnitePhase(r.RUnitePhase);
    if (std::isfinite(r.RfBMin)) DM1.fBMin = r.RfBMin;
    if (std::isfinite(r.RfBMax)) DM1.fBMax = u.fbMaxAbs > 0 ? std::min(r.RfBMax, u.fbMaxAbs) : r.RfBMax;
    if (CanalReglage(r.RVoieEntreeBode_Phys)) voieEntreeBode_Phys = r.RVoieEntreeBode_Phys;
    VABode = r.RVABode;
    EffacementAcqsBode = r.REffacementAcqsBode;
    DM1.modeSourisBode = r.RModeSourisBode;
    DM1.NyquistOrtho = r.RNyquistOrtho;
    if (EcranO != nullptr) EcranO->NyquistOrtho = r.RNyquistOrtho;
    DM1.ModesZ = {r.RModeZReZ, r.RModeZImZ, r.RModeZModZ, r.RModeZPhiZ, r.RModeZNyquist};
    DM1.typeEchZZ = r.RTypeEchZZ;
    if (std::isfinite(r.RRModeZ)) RModeZ = r.RRModeZ;
    idxZResA = r.RIdxZResA;
    idxZResMult = r.RIdxZResMult;
    VoieZZR = r.RVoieZZR;
    VoieZR = r.RVoieZR;
    VoieZSA_ = r.RVoieZSA;
    EffacementAcqsZ = r.REffacementAcqsZ;
    DM1.modeSourisZ = r.RModeSourisZ;
    DM1.ZNyquistOrtho = r.RZNyquistOrtho;
    // The lower parts of the Bode and impedance panels follow the limitation option; the mode
    // entered below draws the analyser's strip and sketch again.
    const bool limitationChangee = optionLimitationUe != r.ROptionLimitationUe;
    optionLimitationUe = r.ROptionLimitationUe;
    if (limitationChangee) RepositionneCompLimitationUe(*this);
    if (std::isfinite(r.RUeMaxBodeZ)) UeMaxBodeZ = r.RUeMaxBodeZ;
    optionDecades = r.ROptionDecades;
    if (std::isfinite(r.RZoomEchFIBZ) && r.RZoomEchFIBZ > 0) zoomEchFIBZ = r.RZoomEchFIBZ;
    if (std::isfinite(r.RIntMinFreq)) intMinFreq = r.RIntMinFreq;
    posFIBZ = static_cast<float>(r.RPosFIBZ);
  }

  // A Bode setting's diagrams laid out before its mode is entered, as their buttons lay them
  // out: the cursors keep their values on the diagrams the setting brings back (entering the
  // mode takes them from where they stand). The impedance's mode entry does the same itself.
  if (bodeZ && mode == mgBode && analyseBodeZ != nullptr) {
    const std::array<bool, 4> diagrammes = DM1.ModesBode;
    DM1.ModesBode[0] = !diagrammes[0];
    analyseBodeZ->setModesBodeSansDessin(diagrammes[0], diagrammes[1], diagrammes[2], diagrammes[3]);
  }

  // The mode, then every channel of the mode through the activation setters (which hand the
  // inputs to the unit and rebuild the channel lists), the sensitivities and the time base.
  setModeGeneral(mode, mode != DM1.modeGeneral);
  if (mode == 0 || mode == 1) {
    for (int c = 0; c < nbCanaux; ++c) activationCanalX(c, CAOsc[static_cast<std::size_t>(c)], false);
  } else if (mode == 2) {
    const TDrapeauxCanaux voulus = CASpectre;
    for (int c = 0; c < nbCanaux; ++c)
      if (!voulus[static_cast<std::size_t>(c)]) activationCanalX(c, false, false);
    for (int c = 0; c < nbCanaux; ++c)
      if (voulus[static_cast<std::size_t>(c)]) activationCanalX(c, true, false);
  }
  if (CanalReglage(r.RVoieAbsPhys) && r.RVoieAbsPhys < nbCanaux) CanalAbsPhys = r.RVoieAbsPhys;
  for (int c = 0; c < nbCanaux; ++c)
    setSensibilite(c, mode == 2 ? idxSensCASpectre[static_cast<std::size_t>(c)]
                                : idxSensCAOsc[static_cast<std::size_t>(c)]);
  if (mode <= 2) MAJActivationVoie();
  changePretrig(tauxPretrigApp);

  // Controls that show the channel settings.
  for (std::size_t c = 0; c < 4; ++c) {
    EnfonceReglage(SBVoiesActives[c], mode == 2 ? CASpectre[c] : CAOsc[c]);
    EnfonceReglage(SBInversion[c], inversion[c] == -1);
    EnfonceReglage(SBModeDiff[c], c < u.canauxDiff.size() && u.canauxDiff[c]);
    EnfonceReglage(SBDecal[c], decalSensActif[c]);
    ActiveReglage(TBdecal[c], decalSensActif[c]);
    if (filtre[c] >= 0 && filtre[c] < 4) EnfonceReglage(SBFiltre[c][static_cast<std::size_t>(filtre[c])], true);
    const int s = mode == 2 ? idxSensCASpectre[c] : idxSensCAOsc[c];
    if (s >= 0 && static_cast<std::size_t>(s) < sbSens[c].size()) EnfonceReglage(sbSens[c][static_cast<std::size_t>(s)], true);
    PlaceTrackBar(TBPosition[c], -platform::Round32(static_cast<long double>(mode == 2 ? posVertSpec[c] : posVertX[c]) *
                                                     kPasParDivision));
    PlaceTrackBar(TBdecal[c], platform::Round32(350.0L - 100.0L * decalSens_[c]));
  }
  if (DM1.idxBalayageDo >= 0 && static_cast<std::size_t>(DM1.idxBalayageDo) < SBBals1.size())
    EnfonceReglage(SBBals1[static_cast<std::size_t>(DM1.idxBalayageDo)], true);
  EnfonceReglage(SBDecalBal, DecalBalActif);
  ActiveReglage(TBDecalBAL, DecalBalActif);
  EnfonceReglage(SBMontant, declenchement.sensDecl == 0);
  EnfonceReglage(SBDescendant, declenchement.sensDecl == 1);
  EnfonceReglage(SBModePermanent, ModePermanent);
  ActiveReglage(SBMonocoup, !ModePermanent);

  // Spectrum signals shown with their spectra.
  DM1.SSD_.assign(4, false);
  if (niveau >= 2 && type != 2) {
    for (int k = 0; k < std::min(DM1.nbVMS, 4); ++k) {
      const int c = CnxActifsSpectre[static_cast<std::size_t>(k)];
      if (CanalReglage(c)) DM1.SSD_[static_cast<std::size_t>(k)] = SignauxAffSpec[static_cast<std::size_t>(c)];
    }
  } else {
    SignauxAffSpec.fill(false);
    DM1.SSD_[0] = DM1.ModeSpectre == 1;
    for (std::size_t c = 0; c < 4; ++c) {
      if (!CASpectre[c]) continue;
      SignauxAffSpec[c] = DM1.SSD_[0];
      break;
    }
  }

  // Cursors, trigger type and channel. The cursors are shown or hidden as their button does it,
  // read-out panels and the screen's menu item with them.
  EnfonceReglage(SBCurseurs, curseursVisibles);
  setCurseursVisibles(curseursVisibles, false);
  EnfonceReglage(SBSynchroSeuil, typeDecl == 1);
  EnfonceReglage(SBSynchroExt, typeDecl == 2);
  EnfonceReglage(SBSynchroAuto, typeDecl == 3);
  changeTypeDecl(typeDecl);
  if (CanalSynchroValide(r.RCanalSynchro, nbCanaux)) changeCanalSynchro(r.RCanalSynchro);
  if (acquisitionX != nullptr) {
    acquisitionX->moteur.SeuilChange = false;
    acquisitionX->moteur.PretrigChange = false;
    acquisitionX->moteur.TypeDecl = TypeDecl;
  }
  prepareIDXTraitt();
  prepareTV1();
  prepareEntetesVoies();
  // The handlers that ran above leave the continuous mode as the record has it.
  ModePermanent = AModepermanent = r.RModePermanent;
}

void TFicheOscillo_QL7_001::reglageOscillo(const QString& s1) {
  MemoriserReglages();
  TReglagesO& courant = historiqueO.reglagesO[0];
  SVersTRV2(s1, courant, UniteTexteReglages());
  const TReglagesO lu = courant;
  reglageOscillo(lu);
}
