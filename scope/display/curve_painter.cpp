// The curve painter of the sweep and XY modes, and the choice between traces and envelopes.
#include <QDebug>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/bode_z_painter.h"
#include "scope/display/scope_display.h"
#include "scope/display/spectrum_painter.h"
#include "scope/display/sweep_columns.h"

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

bool ValeurFinie(float u) { return std::isfinite(u); }

// The pixel column of sample i.
int XEchantillon(std::int64_t i, const TEcranOscillo& ecran, const TDonnees& DM) {
  return xeOsc(static_cast<float>(static_cast<double>(i) * DM.dtDo), ecran, DM);
}

// The trace of one series: a line through its samples, broken where a sample is not finite.
// With a one-pixel pen each unbroken run is one polyline; the pen ends on the last point drawn,
// where a chain of LineTo calls leaves it.
void DessineTraceBalayage(platform::TCanvas& canvas, const TEcranOscillo& ecran, const TDonnees& DM,
                          const TVoieMesuree& v, PlageTrace plage, std::vector<QPoint>& points) {
  const auto& ech = v.tvA[static_cast<std::size_t>(DM.trameADess)];
  if (canvas.Pen.Width > 1) {
    bool enLigne = false;
    for (std::int64_t i = plage.premier; i <= plage.dernier; ++i) {
      const float u = ech[static_cast<std::size_t>(i)];
      if (!ValeurFinie(u)) {  // a gap in the trace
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
    return;
  }
  std::optional<QPoint> fin;
  const auto traceLaSuite = [&] {
    if (points.size() >= 2) canvas.Polyline(points);
    if (!points.empty()) fin = points.back();
    points.clear();
  };
  points.clear();
  for (std::int64_t i = plage.premier; i <= plage.dernier; ++i) {
    const float u = ech[static_cast<std::size_t>(i)];
    if (!ValeurFinie(u)) {  // a gap in the trace
      traceLaSuite();
      continue;
    }
    points.emplace_back(XEchantillon(i, ecran, DM), yeOsc(u, v, ecran));
  }
  traceLaSuite();
  if (fin) canvas.MoveTo(fin->x(), fin->y());
}

// The envelope of one series: one upright run per closed column, from the column's largest to
// its smallest finite sample (a column without a finite sample stays empty). The series keeps
// in its working extremes what the last, open column gathered.
void DessineEnveloppeSerie(TEcritureColonnes& ecriture, const TColonnesBalayage& colonnes,
                           TTeintesColonnes& teintes, TVoieMesuree& voie, const std::vector<float>& ech,
                           std::int64_t dernier, const TEcranOscillo& ecran) {
  const float* s = ech.data();
  const auto& bornes = colonnes.bornes;
  std::size_t k = 0;
  for (; k + 1 < bornes.size() && bornes[k + 1] <= dernier; ++k) {
    float plusGrand = 0, plusPetit = 0;
    if (!ExtremesFinis(s, bornes[k], bornes[k + 1], plusGrand, plusPetit)) continue;
    const int yMax = yeOsc(plusGrand, voie, ecran);
    const int yMin = yeOsc(plusPetit, voie, ecran);
    const std::int64_t hauteur = std::abs(static_cast<std::int64_t>(yMin) - yMax);
    ecriture.Colonne(colonnes.x0 + static_cast<int>(k), yMax, yMin, teintes.Teinte(hauteur));
  }
  const std::int64_t ouverte = bornes[k];
  if (!ExtremesFinis(s, ouverte, dernier, voie.UMaxSegVM1, voie.UMinSegVM1)) {
    voie.UMaxSegVM1 = s[ouverte];
    voie.UMinSegVM1 = s[ouverte];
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
    // The spectrum, Bode and impedance diagrams have painters of their own.
    if (DM.modeGeneral == mgSpectre) DessineSpectreO(*this, canvas1, ecran, DM, pDessin);
    if (DM.modeGeneral == mgBode || DM.modeGeneral == mgZ) DessineBodeZO(*this, canvas1, ecran, DM, pDessin);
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
      const auto plageDe = [&](const TVoieMesuree& voie) {
        return PlageTrace{premier, std::min(dernierZoom, DernierCompte(DM, t, voie))};
      };
      if (modeDessinVMO != 0) {
        for (std::int32_t v : dessinees) {
          const TVoieMesuree& voie = DM.VM[static_cast<std::size_t>(v)];
          const PlageTrace plage = plageDe(voie);
          if (plage.dernier <= plage.premier) continue;  // a single point draws nothing
          canvas1.Pen.Color = couleurSerie(v);
          DessineTraceBalayage(canvas1, ecran, DM, voie, plage, pointsTrace_);
        }
      } else if (option == 0 || option == 1) {
        // One upright run per pixel column, from the column's smallest to its largest sample;
        // the columns are the same for every series, found once over the longest range.
        std::int64_t dernierMax = premier;
        for (std::int32_t v : dessinees)
          dernierMax = std::max(dernierMax, plageDe(DM.VM[static_cast<std::size_t>(v)]).dernier);
        if (dernierMax > premier) colonnesBalayage_.Calcule(ecran, DM, premier, dernierMax);
        const float demiHauteur = static_cast<float>(EcranO.hauGO) / 2.0f - 1.0f;
        const float parRangee = 40.0f / ecran.zoomO / demiHauteur;
        TEcritureColonnes ecriture(canvas1, pDessin.epCourbes);
        if (teintesColonnes_.size() < dessinees.size()) teintesColonnes_.resize(dessinees.size());
        for (std::size_t n = 0; n < dessinees.size(); ++n) {
          const std::int32_t v = dessinees[n];
          TVoieMesuree& voie = DM.VM[static_cast<std::size_t>(v)];
          const PlageTrace plage = plageDe(voie);
          if (plage.dernier <= plage.premier) continue;  // a single point draws nothing
          TTeintesColonnes& teintes = teintesColonnes_[n];
          teintes.Prepare(couleurSerie(v), option == 1, parRangee);
          DessineEnveloppeSerie(ecriture, colonnesBalayage_, teintes, voie,
                                voie.tvA[static_cast<std::size_t>(t)], plage.dernier, ecran);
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
          if (!ValeurFinie(ev[a]) || !ValeurFinie(ea[a])) {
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
