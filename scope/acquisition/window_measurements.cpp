// The measurements that the scope window shows in its channel legends, computed after each
// complete frame for the values on display (periods and frequencies, means and RMS values,
// phases), and the legends drawn again with them.
#include "scope/acquisition/window_measurements.h"

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/channel_measurements.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/window_legends.h"
#include "scope/window/scope_window.h"

namespace {

// The phase reference of a mode: the chosen channel while it has a series, else the first
// channel that has one (the reference always names a measured channel).
int ReferencePhase(int choisi, const std::array<int, 4>& serieDuCanal, const std::array<int, 4>& actifs,
                   int nbActifs) {
  if (choisi >= 0 && choisi < 4 && serieDuCanal[static_cast<std::size_t>(choisi)] >= 0) return choisi;
  for (int i = 0; i < std::clamp(nbActifs, 0, 4); ++i) {
    const int c = actifs[static_cast<std::size_t>(i)];
    if (c >= 0 && c < 4 && serieDuCanal[static_cast<std::size_t>(c)] >= 0) return c;
  }
  return choisi;
}

}  // namespace

TContexteMesures ContexteMesures(TFicheOscillo_QL7_001& f) {
  TContexteMesures ctx;
  ctx.optionTypeSpectre = f.reglages.optionTypeSpectre;
  ctx.nbCnxActifsSpec = f.nbCnxActifsSpec;
  ctx.optionAffichageV_Moy = f.reglages.optionAffichageV_Moy;
  ctx.optionAffichageV_Eff = f.reglages.optionAffichageV_Eff;
  ctx.optionAffichagePhase = f.reglages.optionAffichagePhase;
  ctx.optionAffichageFrequence = f.reglages.optionAffichageFrequence;
  ctx.optionAffAmplSpec = f.optionAffAmplSpec;
  ctx.CnxDansVM = f.CnxDansVM;
  ctx.CnxDansVMS = f.CnxDansVMS;
  ctx.canalRefPhaseBalXY = ReferencePhase(f.canalRefPhaseBalXY, f.CnxDansVM, f.CnxActifsBalXY, f.nbCnxActifsBalXY);
  ctx.canalRefPhaseSpectre =
      ReferencePhase(f.canalRefPhaseSpectre, f.CnxDansVMS, f.CnxActifsSpectre, f.nbCnxActifsSpec);
  ctx.optionModeSpectre2 = f.barre().options.optionModeSpectre2;
  if (f.QL7 != nullptr) {
    ctx.nbPts0XMax = f.QL7->nbPts0XMax;
    ctx.dt0X = f.QL7->dt0X;
  }
  return ctx;
}

void CalculeMesuresAffichees(TDonnees& DM1, const TContexteMesures& ctx, bool spectre) {
  if (!ctx.uneLectureAffichee()) return;
  // In the spectrum the periods come from the spectrum's own fundamental search.
  if (!spectre) recherchePeriodesVM(DM1, ctx);
  if (ctx.optionAffichageV_Moy || ctx.optionAffichageV_Eff) calculeMoyenneEtEfficace(DM1);
  if (ctx.optionAffichagePhase) {
    calculePhasesBrutes(DM1, ctx, DM1.trame);
    calculePhasesRelatives(DM1, ctx);
  }
}

void TAcquisitionFenetre::calculeMesures(bool spectre) {
  const TContexteMesures ctx = ContexteMesures(f_);
  if (!ctx.uneLectureAffichee()) return;
  CalculeMesuresAffichees(f_.DM1, ctx, spectre);
  dessineLegendesO();
}

void TAcquisitionFenetre::litContexteMesures(TContexteMesures& ctx) { ctx = ContexteMesures(f_); }

void TAcquisitionFenetre::dessineLegendesO() { ::dessineLegendesO(f_); }

void EffaceValeursAffichees(TFicheOscillo_QL7_001& f) {
  for (TVoieMesuree& v : f.DM1.VM)
    for (QString& t : v.sVCA) t.clear();
  for (TVoieMesureeSpectre& v : f.DM1.VMS)
    for (QString& t : v.sVCA) t.clear();
  ::dessineLegendesO(f);
}

void TAcquisitionFenetre::effaceValeursAffichees() { EffaceValeursAffichees(f_); }
