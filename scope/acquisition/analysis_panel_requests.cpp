// The rows of the front-panel dispatcher for the spectrum, Bode and impedance panels. Most of
// them only change how the measurement is shown and act at once in both branches; a few change
// the acquisition and are handed to the loop; some act only when idle, since the next run reads
// them when it starts.
#include <array>

#include "platform/numerics.h"
#include "scope/acquisition/front_panel_requests.h"

namespace {

using AP = TControleAnalyse;

// The order is a contract: a diagram's position here is its index in ModesBode and its argument
// position in setModesBode. Moving an entry would switch the wrong diagram.
constexpr std::array<AP, 4> kDiagrammesBode{AP::SBBodeGain, AP::SBBodePhase, AP::SBBodeNyquist, AP::SBBodeBlack};
// The same contract holds with ModesZ and the five arguments of setModesZ.
constexpr std::array<AP, 5> kDiagrammesZ{AP::SBZReZ, AP::SBZImZ, AP::SBZModZ, AP::SBZPhiZ, AP::SBZNyquist};

// Returns the position, or -1 when the control is not in the table, which callers also use to tell
// the Bode diagrams from the impedance ones.
template <std::size_t N>
int IndiceDiagramme(const std::array<AP, N>& tableau, AP c) {
  for (std::size_t k = 0; k < N; ++k)
    if (tableau[k] == c) return static_cast<int>(k);
  return -1;
}

// The steps of the zoom buttons: from the zoom rounded to the nearest half, half a step.
float ZoomVoisinBodeZ(float zoom, bool plus) {
  // Rounding twice the zoom counts it in halves: 1.5 becomes 3, so plus gives 4 / 2 = 2.0 and
  // minus gives 2 / 2 = 1.0. A zoom off the grid such as 1.3 also counts as 3 and comes back onto
  // the half steps.
  return static_cast<float>(platform::Round32(2.0L * zoom) + (plus ? 1 : -1)) / 2.0f;
}

}  // namespace

// Gives the diagram to show when the switched one would leave none. The result always differs from
// the argument: gain falls back to phase and the other Bode diagrams to gain; modulus falls back
// to phase and the other impedance diagrams to modulus.
TControleAnalyse DiagrammeDeRepli(TControleAnalyse interrupteur) {
  if (IndiceDiagramme(kDiagrammesBode, interrupteur) >= 0)
    return interrupteur == AP::SBBodeGain ? AP::SBBodePhase : AP::SBBodeGain;
  if (IndiceDiagramme(kDiagrammesZ, interrupteur) >= 0)
    return interrupteur == AP::SBZModZ ? AP::SBZPhiZ : AP::SBZModZ;
  return AP::Aucun;
}

// Switches one diagram while keeping at least one shown. With only gain shown, {1,0,0,0},
// releasing gain finds no other diagram, so phase is added, {1,1,0,0}, and its button pressed; the
// clicked flag is then cleared in a copy and setModesBode receives {0,1,0,0}.
void TDispatcheurChangements::interrupteurDiagramme(const TDemandeControle& d) {
  TDonnees& dm = m_.DM1;
  const int kBode = IndiceDiagramme(kDiagrammesBode, d.analyse);
  if (kBode >= 0) {
    std::array<bool, 4> modes = dm.ModesBode;
    bool autres = false;
    for (std::size_t j = 0; j < modes.size(); ++j)
      if (static_cast<int>(j) != kBode) autres = autres || modes[j];
    // At least one diagram stays shown.
    if (!autres) {
      const AP repli = DiagrammeDeRepli(d.analyse);
      dm.ModesBode[static_cast<std::size_t>(IndiceDiagramme(kDiagrammesBode, repli))] = true;
      h_.enfonceDiagramme(repli);
    }
    // Copied again because the fallback may just have been added to dm.ModesBode; the first copy
    // lacks it. The clicked flag changes only in this copy, and setModesBode receives the full
    // set.
    modes = dm.ModesBode;
    modes[static_cast<std::size_t>(kBode)] = d.enfonce;
    h_.setModesBode(modes[0], modes[1], modes[2], modes[3]);
  } else {
    const int kZ = IndiceDiagramme(kDiagrammesZ, d.analyse);
    // A control that is in neither table changes nothing and saves nothing.
    if (kZ < 0) return;
    bool autres = false;
    for (std::size_t j = 0; j < dm.ModesZ.size(); ++j)
      if (static_cast<int>(j) != kZ) autres = autres || dm.ModesZ[j];
    if (!autres) {
      const AP repli = DiagrammeDeRepli(d.analyse);
      dm.ModesZ[static_cast<std::size_t>(IndiceDiagramme(kDiagrammesZ, repli))] = true;
      h_.enfonceDiagramme(repli);
    }
    // Taken after the fallback step for the same reason as in the Bode branch.
    std::array<bool, 5> modes = dm.ModesZ;
    modes[static_cast<std::size_t>(kZ)] = d.enfonce;
    h_.setModesZ(modes[0], modes[1], modes[2], modes[3], modes[4]);
  }
  h_.MemoriserReglages();
}

// Carries out one request according to d.analyse. Where a change concerns the acquisition loop,
// the running branch leaves the value in the protocol and posts a code or lowers sortieBoucleX,
// while the idle branch calls the operation directly. Display changes act at once in both.
void TDispatcheurChangements::ligneAnalyse(const TDemandeControle& d, bool enAcquisition) {
  TProtocoleSortie& p = m_.protocole;
  TDonnees& dm = m_.DM1;
  const bool gl = h_.modeGL();
  switch (d.analyse) {
    // ---- Spectrum
    case AP::SBResSpec:
      if (enAcquisition) {
        // The value is stored before the code is posted: the code carries no index, so the loop
        // has to find it in MPResSpectre.
        p.MPResSpectre = d.index;
        p.PosteCode(TCodeSortie::DureeSpectre);
      } else {
        h_.setIdxNouvResSpectre(d.index);
        h_.setBalayageX(d.index);
        h_.MemoriserReglages();
      }
      return;
    case AP::SBEchtSpec:
      h_.setEchtSpectre(d.index, true);
      // The OpenGL scene draws its time axis from the new scale at its next render, stopped or
      // not: the signals' list follows it at once.
      if (gl) h_.PrepareGLLspectreC();
      if (enAcquisition) h_.dessinNormalEcran(false);
      h_.MemoriserReglages();
      return;
    case AP::SBSpectreSignaux:
      p.MPVoie = d.index;
      h_.setSignauxAffSpec(d.index, d.enfonce);
      h_.setModeSpectreAvecSansSIGNAUX(true);
      h_.MemoriserReglages();
      return;
    case AP::SBSpecEchFreqLin:
    case AP::SBSpecEchFreqLog: {
      // Both branches set the same type, 0 linear and 1 logarithmic, through different operations:
      // the idle one only stores it in the window and the screen. The redraw below then serves
      // both.
      const int type = d.analyse == AP::SBSpecEchFreqLin ? 0 : 1;
      if (enAcquisition) h_.SetTypeEchelleFreqSPEC(type);
      else h_.typeEchelleFreqSpectre(type);
      h_.MAJActivationComposantsSpectre();
      h_.dessinNormalEcran(true);
      return;
    }
    case AP::SBNormeCOM:
      // The sense is inverted: button down means mode 0, up means 1.
      dm.ModeNormeCourbe = d.enfonce ? 0 : 1;
      h_.setModeSpectreAvecSansSIGNAUX(true);
      if (enAcquisition) p.sortieBoucleX = false;
      h_.MemoriserReglages();
      return;
    case AP::SBRecherchePeriode:
      p.MPTypeSpectre = d.enfonce ? 1 : 0;
      // The bars and curve buttons are usable only while the period search is off, so they take
      // the opposite of its state.
      h_.activeBoutonsDessinSpectre(!d.enfonce);
      if (enAcquisition) p.PosteCode(TCodeSortie::TypeSpectre);
      else h_.changeTypeSpectre(p.MPTypeSpectre);
      return;
    case AP::SBEnvoiSpectreGBF:
      if (enAcquisition) p.PosteCode(TCodeSortie::EnvoiSpectreGBF);
      else h_.EnvoiSpectreSurGBF();
      return;
    case AP::SBSpecEtCourbeX:
      dm.ModeSpectre = d.enfonce ? 1 : 0;
      // SSD_ can still be empty at this point; it gets its four entries first, as writing entry 0
      // of an empty vector would be out of bounds.
      if (dm.SSD_.empty()) dm.SSD_.assign(4, false);
      dm.SSD_[0] = d.enfonce;
      if (enAcquisition) p.PosteCode(TCodeSortie::SpectreAvecSignaux);
      else h_.setModeSpectreAvecSansSIGNAUX(true);
      return;
    case AP::SBSpectreMonoVoieCourbe:
    case AP::SBSpectreMonoVoieBarres:
      dm.ModeDessinSpectre = d.analyse == AP::SBSpectreMonoVoieCourbe ? 1 : 0;
      // The OpenGL curves are rebuilt from the new drawing mode before the screen is drawn.
      if (gl) h_.MAJCourbesGL();
      h_.dessinNormalEcran(false);
      if (enAcquisition) h_.MemoriserReglages();
      return;
    case AP::LPositionFrequence:
      h_.centrageFrequenceSpectre();
      h_.MemoriserReglages();
      return;
    case AP::TBPosFreqSPEC:
      // While this flag is up, a movement of the bar is dropped before the protocol or the display
      // sees it.
      if (bloqueTBPosFreqSPEC) return;
      p.MPPositionFreq = d.position;
      h_.setPosFrequenceSPEC(p.MPPositionFreq);
      h_.dessinNormalEcran(false);
      if (enAcquisition) p.sortieBoucleX = false;
      return;
    case AP::TBPosTSpec:
      if (bloqueTBPostSpec) return;
      // Only a running acquisition records the position in MPPosTSpec; when idle it goes straight
      // to changePostSpec.
      if (enAcquisition) {
        p.MPPosTSpec = d.position;
        h_.changePostSpec(p.MPPosTSpec);
        p.sortieBoucleX = false;
      } else {
        h_.changePostSpec(d.position);
      }
      return;
    // ---- Diagrams and scales of the analysers (also during a run: they act on its curves)
    case AP::SBBodeGain:
    case AP::SBBodePhase:
    case AP::SBBodeNyquist:
    case AP::SBBodeBlack:
    case AP::SBZReZ:
    case AP::SBZImZ:
    case AP::SBZModZ:
    case AP::SBZPhiZ:
    case AP::SBZNyquist:
      interrupteurDiagramme(d);
      return;
    case AP::SBBodeGaindB:
    case AP::SBBodeGainT:
      // The current frequency scale is passed back unchanged, so only the gain scale moves: 1 for
      // decibels, 0 for the plain ratio.
      h_.setBodeTypeEch(dm.typeEchBodeZFreq, d.analyse == AP::SBBodeGaindB ? 1 : 0);
      h_.MemoriserReglages();
      return;
    case AP::SBZZLog:
    case AP::SBZZLin:
      h_.setZTypeEch(dm.typeEchBodeZFreq, d.analyse == AP::SBZZLog ? 1 : 0);
      h_.MemoriserReglages();
      return;
    case AP::SBBodeEchFreqLog:
    case AP::SBBodeEchFreqLin: {
      const int type = d.analyse == AP::SBBodeEchFreqLog ? 1 : 0;
      // These buttons serve both analysers, so the general mode decides which one takes the new
      // frequency scale; each keeps its own vertical scale. In another mode only the settings are
      // saved.
      if (dm.modeGeneral == 3) h_.setBodeTypeEch(type, dm.typeEchBodeGain);
      else if (dm.modeGeneral == 4) h_.setZTypeEch(type, dm.typeEchZZ);
      h_.MemoriserReglages();
      return;
    }
    case AP::SBBodePhaseRadian:
    case AP::SBBodePhaseDegre:
    case AP::SBZPhaseRadian:
    case AP::SBZPhaseDegre: {
      // The impedance panel's buttons act during a run as their Bode twins do.
      const bool bode = d.analyse == AP::SBBodePhaseRadian || d.analyse == AP::SBBodePhaseDegre;
      // One unit, 0 for radians and 1 for degrees, is set for both panels. It comes first because
      // the curves, then the cursors, are updated from it before anything is drawn.
      h_.SetUnitePhase(d.analyse == AP::SBBodePhaseRadian || d.analyse == AP::SBZPhaseRadian ? 0 : 1);
      if (bode) h_.MAJBode();
      else h_.MAJZ();
      h_.MAJCurseurs(true);
      if (gl) {
        h_.MAJCourbesGL();
        h_.dessineGL();
      } else if (bode) {
        h_.dessineBode();
      } else {
        h_.DessineZ();
      }
      h_.MemoriserReglages();
      return;
    }
    case AP::SBBodeNyquistPtCritique:
      h_.changePointCritique(d.enfonce);
      h_.redessineBode();
      h_.MemoriserReglages();
      return;
    case AP::SBBodeNyquistOrtho:
      dm.NyquistOrtho = d.enfonce;
      // The flag is held by the data and by the screen, and both must change before the redraw;
      // false selects the screen's Bode flag, true its impedance one.
      h_.setNyquistOrthoEcran(false, d.enfonce);
      h_.redessineBode();
      h_.MemoriserReglages();
      return;
    case AP::SBZNyquistOrtho:
      dm.ZNyquistOrtho = d.enfonce;
      h_.setNyquistOrthoEcran(true, d.enfonce);
      h_.MAJZ();
      h_.MAJCurseurs(true);
      if (gl) {
        h_.MAJCourbesGL();
        h_.dessineGL();
      } else {
        h_.DessineZ();
      }
      h_.MemoriserReglages();
      return;
    case AP::SBZoomFreqBodeZMoins:
    case AP::SBZoomFreqBodeZPlus:
      // Starts from the window's present zoom, so repeated clicks advance by half a step each.
      h_.setZoomFreqBodeZ(ZoomVoisinBodeZ(h_.zoomEchFIBZ(), d.analyse == AP::SBZoomFreqBodeZPlus));
      h_.MemoriserReglages();
      return;
    // ---- Choices that the next run reads: only when idle
    case AP::SBBodeVoiesEn:
      if (enAcquisition) return;
      h_.changeVoieEntreeBode(d.index);
      h_.MemoriserReglages();
      return;
    case AP::SBZEAiZ:
    case AP::SBZEAiR:
      if (enAcquisition) return;
      // The choice is kept in the protocol field of its own input, and ChangeVoieZ is told which
      // one by number: 1 for SBZEAiZ, 2 for SBZEAiR, and 3 for SBZSAi below.
      if (d.analyse == AP::SBZEAiZ) p.MPVoieZRZ = d.index;
      else p.MPVoieZR = d.index;
      h_.ChangeVoieZ(d.analyse == AP::SBZEAiZ ? 1 : 2, d.index);
      // Follows ChangeVoieZ because it switches channels on or off from the window's two measuring
      // channels.
      h_.activeVoiesZ();
      h_.MemoriserReglages();
      return;
    case AP::SBZSAi:
      if (enAcquisition) return;
      p.MPVoieZSA = d.index;
      h_.ChangeVoieZ(3, d.index);
      h_.MemoriserReglages();
      return;
    // ---- The window's own arithmetic (reference resistor, erase choice, amplitude limit) and
    // the wiring help.
    case AP::SBBodeBranchements:
    case AP::SBZBranchements:
    case AP::SBBodeEffDernAcq:
    case AP::SBBodeEffToutesAcq:
    case AP::SBZEffDernAcq:
    case AP::SBZEffToutesAcq:
    case AP::SBZChxResA:
    case AP::SBZChxResMult:
    case AP::TBLimitationUe:
    case AP::TBLimitationUeZ:
      // The running state is passed along instead of being tested here, because the Bode wiring
      // help still opens during a sweep.
      h_.controleAnalyse(d, enAcquisition);
      return;
    case AP::Aucun:
      return;
  }
}
