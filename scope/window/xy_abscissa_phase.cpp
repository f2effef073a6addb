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

TAbscisseXY CorrigeAbscisse(int voiePhys, int nbVoiesSignaux, const std::array<int, 4>& CnxActifs,
                            int nbCnxActifs) {
  TAbscisseXY a;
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

int CanalReferencePhase(int numCanal, const std::array<int, 4>& CnxActifs, int nbCnxActifs) {
  const int nb = std::clamp(nbCnxActifs, 0, 4);
  if (nb < 1) return numCanal;
  const auto fin = CnxActifs.begin() + nb;
  return std::find(CnxActifs.begin(), fin, numCanal) != fin ? numCanal : CnxActifs[0];
}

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
  const int n = QL7 != nullptr ? std::clamp(QL7->nbCanauxUt, 0, 4) : 4;
  for (int c = 0; c < n; ++c) {
    TSpeedButtonWidget* b = SBVoiesAbs_[static_cast<std::size_t>(c)];
    if (b != nullptr) b->setEnabled(CAOsc[static_cast<std::size_t>(c)] && DM1.modeGeneral == mgXY);
  }
  if (CanalAbsPhys >= 0 && CanalAbsPhys < 4 && SBVoiesAbs_[static_cast<std::size_t>(CanalAbsPhys)] != nullptr)
    SBVoiesAbs_[static_cast<std::size_t>(CanalAbsPhys)]->setDown(true);
}

void TFicheOscillo_QL7_001::setVoieAbs(int voiePhys1) {
  CorrigeCanalAbs(voiePhys1);
  if (rafraichissementO == nullptr) preparePDessinO();
  if (rafraichissementO != nullptr) {
    TCurseursOscillo& cur = rafraichissementO->affichage.curseurs;
    cur.CanalAbsPhys = CanalAbsPhys;
    const int g = quadrillage.canalQuadrilleeXYPhys;
    const int rX = DM1.VoieAbsDo;
    const int rY = g >= 0 && g < 4 ? CnxDansVM[static_cast<std::size_t>(g)] : -1;
    const auto serie = [this](int r) { return r >= 0 && static_cast<std::size_t>(r) < DM1.VM.size(); };
    if (nbCnxActifsBalXY >= 1 && EcranO != nullptr && serie(rX) && serie(rY)) {
      // The values under the cursors of the XY screen, on the abscissa's and the grid
      // channel's scales.
      const TVoieMesuree& vx = DM1.VM[static_cast<std::size_t>(rX)];
      const TVoieMesuree& vy = DM1.VM[static_cast<std::size_t>(rY)];
      cur.UMinOX = U1rOscXY(cur.xCurVMin[mgXY], vx, *EcranO);
      cur.UMaxOX = U1rOscXY(cur.xCurVMax[mgXY], vx, *EcranO);
      cur.UMinOY = U1rOsc(cur.yCurHMin[mgXY], vy, *EcranO);
      cur.UMaxOY = U1rOsc(cur.yCurHMax[mgXY], vy, *EcranO);
    } else {
      cur.UMinOX = -1;
      cur.UMaxOX = 1;
      cur.UMinOY = -1;
      cur.UMaxOY = 1;
    }
    const float iX = CanalAbsPhys >= 0 && CanalAbsPhys < 4 ? incert[static_cast<std::size_t>(CanalAbsPhys)] : 0.0f;
    const float iY = g >= 0 && g < 4 ? incert[static_cast<std::size_t>(g)] : 0.0f;
    const QString uX = QStringLiteral("V");
    cur.sUMinOX = FormateValeurIncertitude(uX, cur.UMinOX, iX);
    cur.sUmaxOX = FormateValeurIncertitude(uX, cur.UMaxOX, iX);
    cur.sDeltaUOX = FormateValeurIncertitude(uX, cur.UMaxOX - cur.UMinOX, 2 * iX);
    cur.sUMinOY = FormateValeurIncertitude(quadrillage.uniteCursH, cur.UMinOY, iY);
    cur.sUMaxOY = FormateValeurIncertitude(quadrillage.uniteCursH, cur.UMaxOY, iY);
    cur.sDeltaUOY = FormateValeurIncertitude(quadrillage.uniteCursH, cur.UMaxOY - cur.UMinOY, 2 * iY);
  }
  prepareEntetesVoies();
  MAJHints(*this);
}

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
  ctx.CnxDansVM = CnxDansVM;
  ctx.CnxDansVMS = CnxDansVMS;
  ctx.canalRefPhaseBalXY = canalRefPhaseBalXY;
  ctx.canalRefPhaseSpectre = canalRefPhaseSpectre;
  ctx.nbCnxActifsSpec = nbCnxActifsSpec;
  calculePhasesRelatives(DM1, ctx);
  dessineLegendesO(*this);
}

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
