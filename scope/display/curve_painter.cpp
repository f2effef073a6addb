// The curve painter of the sweep and XY modes, and the choice between traces and envelopes.
#include <QDebug>
#include <algorithm>
#include <cmath>
#include <exception>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/scope_display.h"

namespace {

// The drawn range of one series of frame t: from `premier` to the last index that the record
// counts and the series holds (-1 when none).
struct PlageTrace {
  std::int64_t premier = 0;
  std::int64_t dernier = -1;
};

std::int64_t DernierCompte(const TDonnees& DM, int t, const TVoieMesuree& v) {
  const auto tt = static_cast<std::size_t>(t);
  std::int64_t d = std::min<std::int64_t>(DM.nbPtsTrame1[tt] - 1, DM.nbPtsDo[tt] - 1);
  return std::min<std::int64_t>(d, static_cast<std::int64_t>(v.tvA[tt].size()) - 1);
}

bool Fini(float u) { return std::isfinite(u); }

// The pixel column of sample i.
int XEchantillon(std::int64_t i, const TEcranOscillo& ecran, const TDonnees& DM) {
  return xeOsc(static_cast<float>(static_cast<double>(i) * DM.dtDo), ecran, DM);
}

void DessineTraceBalayage(platform::TCanvas& canvas, const TEcranOscillo& ecran, const TDonnees& DM,
                          const TVoieMesuree& v, PlageTrace plage) {
  const auto& ech = v.tvA[static_cast<std::size_t>(DM.trameADess)];
  bool enLigne = false;
  for (std::int64_t i = plage.premier; i <= plage.dernier; ++i) {
    const float u = ech[static_cast<std::size_t>(i)];
    if (!Fini(u)) {  // a gap in the trace
      enLigne = false;
      continue;
    }
    const int x = XEchantillon(i, ecran, DM);
    const int y = yeOsc(u, v, ecran);
    if (enLigne) {
      canvas.LineTo(x, y);
    } else {
      canvas.MoveTo(x, y);
      enLigne = true;
    }
  }
}

}  // namespace

void TAffichageOscillo::setModeDessinVMO(TEcranOscillo& ecran, const TDonnees& DM, int trame1,
                                         bool modeGL1) {
  if (trame1 != 0 && trame1 != 1) return;
  const std::int64_t nbPts = DM.nbPtsDo[static_cast<std::size_t>(trame1)];
  if (DM.nbVM == 0 || nbPts == 0 || DM.VM.empty() || etat.modePE) return;
  if (modeGL1) {
    const float r = static_cast<float>(nbPts) /
                    (static_cast<float>(ecran.nbDivHO) * etat.echAAA * etat.coPEGL);
    modeDessinVMO = r <= 2.999f ? 1 : 0;  // a division without a number gives envelopes
    return;
  }
  const float t1 = trOsc(static_cast<float>(ecran.mGauO), ecran, DM);
  const float tR = trOsc(static_cast<float>(ecran.mGauO + ecran.larGO), ecran, DM);
  const double tFin = MinReel(tR, DM.dureeTotaleDo);
  const std::int64_t lo = platform::Trunc(1.0000005L * t1 / DM.dtDo);
  const std::int64_t hi = std::min<std::int64_t>(platform::Trunc(1.0000005L * tFin / DM.dtDo) + 1, nbPts - 1);
  if (hi < lo) return;
  const int xl = xeOsc(t1, ecran, DM);
  const int xr = xeOsc(static_cast<float>(tFin), ecran, DM);
  if (xr == xl)
    ecran.nbPPPO = 100;
  else
    ecran.nbPPPO = static_cast<float>(static_cast<double>(hi - lo) /
                                      (static_cast<double>(xr - xl) * etat.CoPE) * ecran.zoomO);
  modeDessinVMO = ecran.nbPPPO / ecran.zoomO < 2.9999f ? 1 : 0;
}

void TAffichageOscillo::DessineCourbesO(int trame1, platform::TCanvas& canvas1) {
  DessineCourbesO(trame1, canvas1, EcranO, DM1, pdOX, 1);
}

void TAffichageOscillo::DessineCourbesO(int /*trame1: the frame drawn is DM.trameADess*/,
                                        platform::TCanvas& canvas1, TEcranOscillo& ecran, TDonnees& DM,
                                        const TParamDessinOsc& pDessin, int option) {
  canvas1.SelectClipRgn(ecran.rgnEcran);
  canvas1.Pen.Style = platform::psSolid;
  canvas1.Pen.Width = pDessin.epCourbes;
  canvas1.Brush.SetStyle(platform::bsSolid);
  try {
    const int t = DM.trameADess;
    auto couleurSerie = [&](std::int32_t v) {
      return v >= 0 && static_cast<std::size_t>(v) < pDessin.clsDBXY.size()
                 ? pDessin.clsDBXY[static_cast<std::size_t>(v)]
                 : platform::clWhite;
    };
    // The drawn series that exist.
    std::vector<std::int32_t> dessinees;
    const std::int32_t nbVD = std::min<std::int32_t>(DM.nbVD, static_cast<std::int32_t>(DM.VD.size()));
    for (std::int32_t k = 0; k < nbVD; ++k) {
      const std::int32_t v = DM.VD[static_cast<std::size_t>(k)];
      if (v >= 0 && v < DM.nbVM && static_cast<std::size_t>(v) < DM.VM.size()) dessinees.push_back(v);
    }
    if ((t == 0 || t == 1) && DM.modeGeneral == mgBalayage && DM.nbVM > 0 && !dessinees.empty() &&
        DM.dtDo > 0) {
      setModeDessinVMO(ecran, DM, t, false);
      std::int64_t premier = 0;
      std::int64_t dernierZoom = std::numeric_limits<std::int64_t>::max();
      if (ecran.ZoomIndexO != 100) {
        const float tGauche = trOsc(static_cast<float>(ecran.mGauO + ecran.posXO), ecran, DM);
        const float tDroite = trOsc(static_cast<float>(ecran.mGauO + ecran.posXO + ecran.larGO), ecran, DM);
        premier = std::max<std::int64_t>(0, platform::Trunc(tGauche / DM.dtDo));
        dernierZoom = platform::Trunc(tDroite / DM.dtDo);
      }
      for (std::int32_t v : dessinees) {
        TVoieMesuree& voie = DM.VM[static_cast<std::size_t>(v)];
        const PlageTrace plage{premier, std::min(dernierZoom, DernierCompte(DM, t, voie))};
        if (plage.dernier <= plage.premier) continue;  // a single point draws nothing
        const auto& ech = voie.tvA[static_cast<std::size_t>(t)];
        const platform::TColor cl = couleurSerie(v);
        if (modeDessinVMO != 0) {
          canvas1.Pen.Color = cl;
          DessineTraceBalayage(canvas1, ecran, DM, voie, plage);
          continue;
        }
        if (option != 0 && option != 1) continue;
        // One vertical segment per pixel column, from the column's smallest to its largest
        // sample; the sample that closes a column opens the next, so columns overlap by one
        // sample and leave no gaps. The last column is never closed.
        const float demiHauteur = static_cast<float>(EcranO.hauGO) / 2.0f - 1.0f;
        int xCur = XEchantillon(plage.premier, ecran, DM);
        voie.UMaxSegVM1 = ech[static_cast<std::size_t>(plage.premier)];
        voie.UMinSegVM1 = voie.UMaxSegVM1;
        bool colonneVide = !Fini(voie.UMaxSegVM1);
        for (std::int64_t i = plage.premier + 1; i <= plage.dernier; ++i) {
          const float u = ech[static_cast<std::size_t>(i)];
          const int x = XEchantillon(i, ecran, DM);
          if (Fini(u)) {
            if (colonneVide) {
              voie.UMaxSegVM1 = u;
              voie.UMinSegVM1 = u;
              colonneVide = false;
            } else {
              voie.UMaxSegVM1 = std::max(voie.UMaxSegVM1, u);
              voie.UMinSegVM1 = std::min(voie.UMinSegVM1, u);
            }
          }
          if (x != xCur + 1) continue;
          if (!colonneVide) {
            const int yMax = yeOsc(voie.UMaxSegVM1, voie, ecran);
            const int yMin = yeOsc(voie.UMinSegVM1, voie, ecran);
            platform::TColor c = cl;
            if (option == 1) {
              const float p = std::min(40.0f / ecran.zoomO / demiHauteur *
                                           static_cast<float>(std::abs(yMin - yMax)), 80.0f);
              c = EclaircitCouleur(c, static_cast<float>(platform::Round32(p)));
            }
            if (yMax == yMin) {
              for (int r = 0; r < pDessin.epCourbes; ++r) canvas1.SetPixel(xCur, yMax + r, c);
            } else if (pDessin.epCourbes <= 1) {
              // The one-pixel line from yMax to yMin, its end left out, as one filled run.
              canvas1.Brush.SetColor(c);
              if (yMax < yMin)
                canvas1.FillRect(xCur, yMax, xCur + 1, yMin);
              else
                canvas1.FillRect(xCur, yMin + 1, xCur + 1, yMax + 1);
            } else {
              canvas1.Pen.Color = c;
              canvas1.MoveTo(xCur, yMax);
              canvas1.LineTo(xCur, yMin);
            }
          }
          voie.UMaxSegVM1 = u;
          voie.UMinSegVM1 = u;
          colonneVide = !Fini(u);
          xCur = x;
        }
      }
    } else if ((t == 0 || t == 1) && DM.modeGeneral == mgXY && DM.nbVM > 0 && DM.nbVD >= 2 &&
               DM.VD.size() != 1 && DM.VoieAbsDo >= 0 &&
               static_cast<std::size_t>(DM.VoieAbsDo) < DM.VM.size()) {
      const TVoieMesuree& abs = DM.VM[static_cast<std::size_t>(DM.VoieAbsDo)];
      const auto& ea = abs.tvA[static_cast<std::size_t>(t)];
      const std::int64_t nbPts = static_cast<std::int32_t>(DM.nbPtsDo[static_cast<std::size_t>(t)] & 0xFFFFFFFF);
      for (std::int32_t v : dessinees) {
        if (v == DM.VoieAbsDo) continue;
        const TVoieMesuree& voie = DM.VM[static_cast<std::size_t>(v)];
        const auto& ev = voie.tvA[static_cast<std::size_t>(t)];
        const std::int64_t dernier =
            std::min({nbPts - 1, static_cast<std::int64_t>(ev.size()) - 1, static_cast<std::int64_t>(ea.size()) - 1});
        if (dernier < 0) continue;
        // Lines or points: the length of the first 21 steps against the figure's extent.
        double s = 0;
        for (std::int64_t i = 0; i < std::min<std::int64_t>(21, dernier); ++i) {
          const auto a = static_cast<std::size_t>(i);
          const double d = std::hypot(static_cast<double>(ev[a + 1]) - ev[a], static_cast<double>(ea[a + 1]) - ea[a]);
          if (std::isfinite(d)) s += d;
        }
        const double diag = std::hypot(static_cast<double>(voie.max) - voie.min, static_cast<double>(abs.max) - abs.min);
        modeDessinVMXYO = diag < s ? 1 : 0;
        const platform::TColor cl = couleurSerie(v);
        canvas1.Pen.Style = platform::psSolid;
        canvas1.Pen.Color = cl;
        canvas1.Brush.SetColor(cl);
        bool enLigne = false;
        for (std::int64_t i = 0; i <= dernier; ++i) {
          const auto a = static_cast<std::size_t>(i);
          if (!Fini(ev[a]) || !Fini(ea[a])) {
            enLigne = false;
            continue;
          }
          const int x = xeOscXY(ea[a], abs, ecran);
          const int y = yeOsc(ev[a], voie, ecran);
          if (modeDessinVMXYO == 1) {
            canvas1.FillRect(x + 1, y, x + 1 + pDessin.epCourbes, y + pDessin.epCourbes);
          } else if (enLigne) {
            canvas1.LineTo(x, y);
          } else {
            canvas1.MoveTo(x, y);
            enLigne = true;
          }
        }
      }
    }
  } catch (const std::exception& e) {
    qWarning() << "curve drawing failed:" << e.what();
  }
  canvas1.SelectClipRgn(std::nullopt);
}
