/*
 * Turns a pretrigger percentage into point counts, then into the time and percentage the unit
 * works with. AppliquePretrig clamps the request, MAJValeursPretrig adds the hidden points to
 * those found by MAJTPretrigApp, and the unit receives the result.
 */
#include "scope/window/pretrigger_settings.h"

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "platform/numerics.h"
#include "scope/acquisition/measurement_record.h"

float BornePretrig(float taux) {
  if (!(taux == taux)) return 0.0f;  // NaN
  return std::max(0.0f, std::min(taux, 100.0f));
}

namespace {

// The point count the displayed pretrigger refers to; -1 in the modes without a pretrigger.
std::int64_t PointsDeReference(const TDonnees& DM1, int trame1) {
  // Any trame1 other than 1 reads frame 0.
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1)
    return DM1.nbPtsDo[static_cast<std::size_t>(trame1 == 1 ? 1 : 0)];
  if (DM1.modeGeneral == 2) return DM1.nbPtsDoS;
  return -1;
}

}  // namespace

void MAJTPretrigApp(TPretrigger& p, const TCentrale& u, const TDonnees& DM1, int trame1,
                    float tauxPretrigApp1) {
  p.tauxPretrigApp = tauxPretrigApp1;
  const std::int64_t n = PointsDeReference(DM1, trame1);
  if (n < 0) return;
  // The factor just below 1 keeps the count under n even at 100 %: for 1000 points, 100 % gives
  // 999 and 50 % gives 499.
  p.nbPtsPA = platform::Trunc32(static_cast<long double>(tauxPretrigApp1) / 100.0L *
                                static_cast<long double>(n) * 0.99999L);
  p.tPretrigApp = static_cast<float>(p.nbPtsPA * u.dt0X);
}

void MAJValeursPretrig(TPretrigger& p, TCentrale& u, const TDonnees& DM1, int trame1,
                       float tauxPretrigApp1) {
  MAJTPretrigApp(p, u, DM1, trame1, tauxPretrigApp1);
  const std::int64_t n = PointsDeReference(DM1, trame1);
  if (n < 0) return;
  // With nbPtsAffX 1200, n 1000 and epsPC 1, 200 points are hidden; a negative difference gives 0.
  p.nbPtsPC = static_cast<std::int32_t>(
      std::max<std::int64_t>(0, (u.nbPtsAffX - n) * p.epsPC));
  u.nbPtsPretrig = p.nbPtsPA + p.nbPtsPC;
  u.tPretrig = static_cast<float>(u.nbPtsPretrig * u.dt0X);
  // This share refers to the unit's whole duration, so it can differ from the displayed one.
  u.tauxPretrig = u.dureeTotale0X > 0.0
                      ? static_cast<float>(u.tPretrig / u.dureeTotale0X * 100.0)
                      : 0.0f;
}

void AppliquePretrig(TPretrigger& p, TCentrale& u, const TDonnees& DM1, float taux,
                     bool applique) {
  MAJValeursPretrig(p, u, DM1, DM1.trame, BornePretrig(taux));
  // In modes without a pretrigger, tauxPretrig is passed on unchanged.
  u.setPretrig(u.tauxPretrig, applique);
}
