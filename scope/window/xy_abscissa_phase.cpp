/*
 * Keeps the XY abscissa channel, the phase reference channel and the phase unit consistent with
 * the active channels. The free functions settle a request without touching the window; the
 * window's methods store the result, then update what depends on it. For the abscissa, setVoieAbs
 * calls CorrigeCanalAbs, which calls corrigeAbscisse and then sets the current mode's grid channel
 * again; only after that are the cursor read-outs computed. The phase reference is followed by new
 * relative phases and redrawn legends.
 */
#include "scope/window/xy_abscissa_phase.h"

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "scope/acquisition/channel_measurements.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/scope_window_look.h"
#include "scope/display/window_legends.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/scope_window.h"

// VoieAbsDo is the rank in the active list, not the channel number: with active channels 1 and 3,
// a request for 3 gives CanalAbsPhys 3 and VoieAbsDo 1. A request for 2 is not in the list and
// falls back to channel 1. Without a signal or active channel the result keeps its defaults.
TAbscisseXY CorrigeAbscisse(int voiePhys, int nbVoiesSignaux, const std::array<int, 4>& CnxActifs,
                            int nbCnxActifs) {
  TAbscisseXY a;
  // Keeps the end of the search inside the four-entry array whatever count is passed.
  const int nb = std::clamp(nbCnxActifs, 0, 4);
  if (nbVoiesSignaux < 1 || nb < 1) return a;
  const auto fin = CnxActifs.begin() + nb;
  const auto trouve = std::find(CnxActifs.begin(), fin, voiePhys);
  if (trouve != fin) {
    a.CanalAbsPhys = voiePhys;
    a.VoieAbsDo = static_cast<int>(trouve - CnxActifs.begin());
  } else {
    a.CanalAbsPhys = CnxActifs[0];
  }
  return a;
}

// An inactive request is replaced by the first active channel; with no active channel it is
// returned unchanged.
int CanalReferencePhase(int numCanal, const std::array<int, 4>& CnxActifs, int nbCnxActifs) {
  const int nb = std::clamp(nbCnxActifs, 0, 4);
  if (nb < 1) return numCanal;
  const auto fin = CnxActifs.begin() + nb;
  return std::find(CnxActifs.begin(), fin, numCanal) != fin ? numCanal : CnxActifs[0];
}

// The factor 57.29578 is 180 / π, from radians to degrees. An unknown code returns the present
// unit, so the caller can store the result without a test.
TUnitePhase UnitePhaseDe(int unitePhase, const TUnitePhase& actuelle) {
  if (unitePhase == 0) return TUnitePhase{0, 1.0f, QStringLiteral("rad")};
  if (unitePhase == 1) return TUnitePhase{1, 57.29578f, QStringLiteral("°")};
  return actuelle;
}

// ---- The window ---------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::CorrigeCanalAbs(int voiePhys1) {
  corrigeAbscisse(voiePhys1);
  switch (DM1.modeGeneral) {
    case mgBalayage:
      setCanalQuadrille(quadrillage.canalQuadrilleeBalPhys);
      break;
    case mgXY:
      setCanalQuadrille(quadrillage.canalQuadrilleeXYPhys);
      break;
    case mgSpectre:
      setCanalQuadrille(CanalQuadrilleeSpectrePhys);
      break;
    default:
      break;
  }
}

void TFicheOscillo_QL7_001::corrigeAbscisse(int voiePhys1) {
  const TAbscisseXY a = CorrigeAbscisse(voiePhys1, QL7 != nullptr ? QL7->nbVoiesSignaux : 0,
                                        CnxActifsBalXY, nbCnxActifsBalXY);
  CanalAbsPhys = a.CanalAbsPhys;
  DM1.VoieAbsDo = a.VoieAbsDo;
  // Without a unit all four buttons are still visited, though CorrigeAbscisse was then given 0
  // signal channels and chose none.
  const int n = QL7 != nullptr ? std::clamp(QL7->nbCanauxUt, 0, 4) : 4;
  for (int c = 0; c < n; ++c) {
    TSpeedButtonWidget* b = SBVoiesAbs_[static_cast<std::size_t>(c)];
    // An abscissa button is usable only for an active channel, and only in XY mode.
    if (b != nullptr) b->setEnabled(CAOsc[static_cast<std::size_t>(c)] && DM1.modeGeneral == mgXY);
  }
  if (CanalAbsPhys >= 0 && CanalAbsPhys < 4 && SBVoiesAbs_[static_cast<std::size_t>(CanalAbsPhys)] != nullptr)
    SBVoiesAbs_[static_cast<std::size_t>(CanalAbsPhys)]->setDown(true);
}

void TFicheOscillo_QL7_001::setVoieAbs(int voiePhys1) {
  // Has to come first: the conversions and uncertainties below use the corrected CanalAbsPhys,
  // which may differ from voiePhys1.
  CorrigeCanalAbs(voiePhys1);
  if (EcranO != nullptr) {
    // The XY cursors stay where they are and read the new abscissa's scale (and the grid
    // channel's), on the screen that is live; without a channel they span -1..1 V.
    const int g = quadrillage.canalQuadrilleeXYPhys;
    if (nbCnxActifsBalXY >= 1) {
      // The cursors are indexed by the XY mode itself, not by the current mode, so their values
      // are also updated while another mode is displayed.
      constexpr auto xy = static_cast<std::size_t>(mgXY);
      if (EcranEnOpenGL(*this)) {
        const TConvertisseursGL gl = ConvertisseursGL();
        UMinOX = gl.UGLXY(yCurVMinGL[xy]);
        UMaxOX = gl.UGLXY(yCurVMaxGL[xy]);
        UMinOY = gl.uGL(zCurHMinGL[xy], g);
        UMaxOY = gl.uGL(zCurHMaxGL[xy], g);
      } else {
        const TTransformationsOscillo t = Transformations();
        UMinOX = t.U1rOscXY(xCurVMin[xy]);
        UMaxOX = t.U1rOscXY(xCurVMax[xy]);
        UMinOY = t.U1rOsc(yCurHMin[xy], g);
        UMaxOY = t.U1rOsc(yCurHMax[xy], g);
      }
    } else {
      UMinOX = UMinOY = -1;
      UMaxOX = UMaxOY = 1;
    }
    DeltaUOX = UMaxOX - UMinOX;
    DeltaUOY = UMaxOY - UMinOY;
    // A channel outside 0..3 has no entry in incert and counts as an uncertainty of 0.
    const float iX = CanalAbsPhys >= 0 && CanalAbsPhys < 4 ? incert[static_cast<std::size_t>(CanalAbsPhys)] : 0.0f;
    const float iY = g >= 0 && g < 4 ? incert[static_cast<std::size_t>(g)] : 0.0f;
    const QString uX = QStringLiteral("V");
    sUMinOX = FormateValeurIncertitude(uX, UMinOX, iX);
    sUmaxOX = FormateValeurIncertitude(uX, UMaxOX, iX);
    // A difference carries the uncertainty of both cursors: 0.01 V on each reading gives 0.02 V
    // here.
    sDeltaUOX = FormateValeurIncertitude(uX, DeltaUOX, 2 * iX);
    sUMinOY = FormateValeurIncertitude(quadrillage.uniteCursH, UMinOY, iY);
    sUMaxOY = FormateValeurIncertitude(quadrillage.uniteCursH, UMaxOY, iY);
    sDeltaUOY = FormateValeurIncertitude(quadrillage.uniteCursH, DeltaUOY, 2 * iY);
  }
  // The display's copy of the cursors, which each refresh takes from the window.
  CurseursVersAffichage();
  prepareEntetesVoies();
  MAJHints(*this);
}

// Sweep and XY share one reference, the spectrum has its own, and other modes change nothing. The
// request is stored before the active count is tested, so with no active channel it is kept as
// given and no phase is computed.
void TFicheOscillo_QL7_001::setcanalRefPhase(int numCanal1) {
  const int m = DM1.modeGeneral;
  TContexteMesures ctx;
  if (m == mgBalayage || m == mgXY) {
    canalRefPhaseBalXY = numCanal1;
    if (nbCnxActifsBalXY < 1) return;
    canalRefPhaseBalXY = CanalReferencePhase(numCanal1, CnxActifsBalXY, nbCnxActifsBalXY);
  } else if (m == mgSpectre) {
    canalRefPhaseSpectre = numCanal1;
    if (nbCnxActifsSpec < 1) return;
    canalRefPhaseSpectre = CanalReferencePhase(numCanal1, CnxActifsSpectre, nbCnxActifsSpec);
  } else {
    return;
  }
  // The context is filled only once the reference is corrected, because calculePhasesRelatives
  // receives the reference through it; the legends are redrawn after the phases.
  ctx.CnxDansVM = CnxDansVM;
  ctx.CnxDansVMS = CnxDansVMS;
  ctx.canalRefPhaseBalXY = canalRefPhaseBalXY;
  ctx.canalRefPhaseSpectre = canalRefPhaseSpectre;
  ctx.nbCnxActifsSpec = nbCnxActifsSpec;
  calculePhasesRelatives(DM1, ctx);
  dessineLegendesO(*this);
}

// The present unit is passed as the fallback, so an unknown code writes back the same values. The
// screen holds its own copy of the factor and unit text, which must change together with those in
// DM1.
void TFicheOscillo_QL7_001::SetUnitePhase(int unitePhase1) {
  const TUnitePhase u =
      UnitePhaseDe(unitePhase1, TUnitePhase{DM1.UnitePhase, DM1.coPhaseDo, DM1.sUPhase});
  DM1.UnitePhase = u.UnitePhase;
  DM1.coPhaseDo = u.coPhaseDo;
  DM1.sUPhase = u.sUPhase;
  if (EcranO != nullptr) {
    EcranO->coPhaseE = DM1.coPhaseDo;
    EcranO->sUPhaseE = DM1.sUPhase;
  }
}
