// The spectrum frame: the whole frame of every active channel is gathered (a progress bar shows
// how much has come), nothing is drawn meanwhile; once complete, the frame is measured, its
// spectrum computed and the screen drawn again.
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "platform/numerics.h"
#include "scope/acquisition/acquisition_engine.h"
#include "scope/acquisition/channel_buffers.h"
#include "scope/acquisition/spectrum_calculations.h"

namespace {

void StockeSpectre(TVoieMesureeSpectre& vms, int trame, std::int64_t k, float v) {
  auto& tv = vms.tvA[static_cast<std::size_t>(trame)];
  if (k < 0 || k >= static_cast<std::int64_t>(tv.size())) return;
  tv[static_cast<std::size_t>(k)] = v;
}

}  // namespace

void TMoteurAcquisition::finTrameSpectre(bool complete, bool gl) {
  TCentrale& u = *unite;
  u.arreteAcq();
  const int t = DM1.trame;
  const auto ft = static_cast<std::size_t>(t);
  const std::size_t nbSlots = std::min(CnxActifsSpectre.size(), DM1.VMS.size());
  // A frame shorter than the transform window leaves the window's tail at zero.
  const std::int64_t utiles = u.nbPts0X - nbPtsPC;
  if (complete && utiles < DM1.nbEchDo) {
    for (std::size_t i = 0; i < nbSlots; ++i) {
      auto& tv = DM1.VMS[i].tvA[ft];
      const std::int64_t fin = std::min<std::int64_t>(DM1.nbEchDo, static_cast<std::int64_t>(tv.size()));
      for (std::int64_t k = std::max<std::int64_t>(utiles, 0); k < fin; ++k) tv[static_cast<std::size_t>(k)] = 0.0f;
    }
  }
  hote.progressionSpectre(0);
  DM1.nbPtsTrame1[ft] = static_cast<std::int32_t>(std::min<std::int64_t>(DM1.nbPtsDoS, DM1.nbPtsTrame1[ft]));
  // The frame drawn and memorised changes only with a complete frame: a frame left early keeps
  // the previous signals with the previous spectrum.
  if (complete) {
    DM1.trameADess = t;
    DM1.trameAMemo = t;
  }
  retiensDernCC(CnxActifsSpectre);
  if (complete) {
    DM1.normeCComDo = 0;
    for (std::size_t i = 0; i < nbSlots; ++i) {
      const int c = CnxActifsSpectre[i];
      if (c < 0 || c >= 4) continue;
      const auto sc = static_cast<std::size_t>(c);
      TVoieMesureeSpectre& vms = DM1.VMS[i];
      vms.idxSensibVMS = idxSensCASpectre[sc];
      vms.zoomOSpecVMS = zoomOSpec[sc];
      vms.posVertVMS = posVertSpecUt_[sc];
      // A frame that counted no sample (all of it before the first kept point) has no extremes.
      const bool extremes = std::isfinite(vms.VMS1Max) && std::isfinite(vms.VMS1Min);
      vms.max = extremes ? vms.VMS1Max : 0.0f;
      vms.min = extremes ? vms.VMS1Min : 0.0f;
      normesCSpec[sc] = std::max(std::fabs(vms.max), std::fabs(vms.min));
      vms.normeC = normesCSpec[sc];
      if (SignauxAffSpec[sc]) DM1.normeCComDo = std::max(DM1.normeCComDo, vms.normeC);
    }
    hote.litContexteMesures(contexteMesures);
    contexteMesures.nbCnxActifsSpec = static_cast<std::int32_t>(nbSlots);
    contexteMesures.nbPts0XMax = u.nbPts0XMax;
    contexteMesures.dt0X = u.dt0X;
    CalculeSpectre(DM1, contexteMesures);
    DessinerCourbesModeSpectre = true;
    if (gl) hote.dessinSpectreGL();
    else hote.dessinNormalEcran(false);
    // Whether a Fourier series is there to send to a free generator output.
    hote.PrepareSBEnvoiSpectreGBF();
  }
  hote.activeSBMemoriser(DM1.spectreDispoDo);
  if (complete) seriesSpectreMemorisees = false;
}

void TMoteurAcquisition::monocoupSpectre() { trameSpectre(false); }

void TMoteurAcquisition::monocoupSpectreGL() { trameSpectre(true); }

// Both spectrum frames: the OpenGL one waits for the window's fade-in before each read and shows
// the complete frame through the OpenGL scene's spectrum and signal lists.
void TMoteurAcquisition::trameSpectre(bool gl) {
  TCentrale& u = *unite;
  TransfertEstCommence = false;
  AllumeLEDTrig(TypeDecl != 0 && u.synchroDisponible() ? 2 : 0);
  for (TVoieMesureeSpectre& vms : DM1.VMS) InitialiseExtremes(vms);
  trameComplete = false;
  int lecturesAvecDonnees = 0;
  std::int64_t ptDeb = 0;
  attente.dtAttente = 0;
  attente.FinTransitoires();
  u.declencheAcq();
  u.attenteDeclenchement = true;
  r = 0;
  protocole.sortieBoucleX = false;
  std::int64_t total = 0;  // samples per channel received
  bool premierPointFait = false;
  const int m = static_cast<int>(CnxActifsSpectre.size());
  if (m == 0 || static_cast<std::size_t>(m) > DM1.VMS.size() ||
      (u.modeDecl != 0 && u.modeDecl != 1 && u.modeDecl != 2)) {
    finTrameSpectre(false, gl);
    return;
  }
  const bool seuil = u.modeDecl == 1;
  for (;;) {
    if (gl) hote.apparition();
    int n = 0;
    // In the plain form -51 is a unit error like the others.
    const TIssueLecture issue = litFifo(n, lecturesAvecDonnees, TReglesLecture{true, seuil});
    if (issue == TIssueLecture::FinTrame) {
      finTrameSpectre(trameComplete, gl);
      return;
    }
    if (issue == TIssueLecture::Donnees) {
      attente.dtAttente = 0;
      apd = false;
      const auto lisibles = emplacementsLisibles(CnxActifsSpectre);
      TConversionsEmplacements conversions;
      prepareConversions(CnxActifsSpectre, lisibles, conversions);
      const std::int64_t s = ajouteMots(n, m);
      total += s;
      if (lecturesAvecDonnees == 0) {
        u.attenteDeclenchement = false;
        TransfertEstCommence = true;
        DM1.trameAMemo = DM1.trame;
        inverseTrame();
        EffaceTrame(DM1, DM1.trame);
        if (TypeDecl != 0 && u.synchroDisponible()) AllumeLEDTrig(!seuil && trame0SynchroAuto ? 3 : 1);
        u.getDTPretrig();
        DM1.dtPretrigDo = u.dtPretrig;
        DM1.nbPtsTrame1[static_cast<std::size_t>(DM1.trame)] = 0;
        ptDeb = 0;
      }
      const int t = DM1.trame;
      std::int64_t jDebut = ptDeb;
      if (!premierPointFait && s > 0) {
        // Sample 0 starts the filter and is stored without interpolation.
        premierPointFait = true;
        const std::int64_t k0 = std::max<std::int64_t>(0, seuil ? -nbPtsPC - 1 : -nbPtsPC);
        for (int i = 0; i < m; ++i) {
          const auto si = static_cast<std::size_t>(i);
          if (!lisibles[si]) continue;
          const float v = convertitCode(conversions[si], tab1[static_cast<std::size_t>(u.idxTraitt[si])], true, DM1.dtDoS);
          TVoieMesureeSpectre& vms = DM1.VMS[si];
          StockeSpectre(vms, t, k0, v);
          if (nbPtsPC <= 0) MAJExtremes(vms, v);
        }
        jDebut = 1;
      }
      const std::int64_t jFin = std::min<std::int64_t>(ptDeb + s - 1, u.nbPts0X - 1);
      for (std::int64_t j = jDebut; j <= jFin; ++j) {
        for (int i = 0; i < m; ++i) {
          const auto si = static_cast<std::size_t>(i);
          if (!lisibles[si]) continue;
          const auto pos = static_cast<std::size_t>((j - ptDeb) * m + u.idxTraitt[si]);
          const float v = convertitCode(conversions[si], tab1[pos], false, DM1.dtDoS);
          TVoieMesureeSpectre& vms = DM1.VMS[si];
          // The samples before the first kept point all land on index 0, each over the
          // previous one; only the kept ones count in the extremes.
          if (seuil) {
            // The samples are kept as converted, not moved to the trigger instant: the
            // transform's amplitudes do not see a shift of less than a sample, while a value
            // read between two samples lowers the lines towards half the sampling frequency and
            // puts a step's edge halfway (a square's RMS then falls short).
            const float w = v;
            const std::int64_t k = j - nbPtsPC - 1;
            StockeSpectre(vms, t, std::max<std::int64_t>(0, k), w);
            if (k >= 0) MAJExtremes(vms, w);
            // The last sample of a read holds its own value until the next read moves it.
            if (j == jFin && k >= 0) {
              StockeSpectre(vms, t, k + 1, v);
              MAJExtremes(vms, v);
            }
          } else {
            const std::int64_t k = j - nbPtsPC;
            StockeSpectre(vms, t, std::max<std::int64_t>(0, k), v);
            if (k >= 0) MAJExtremes(vms, v);
          }
        }
      }
      const auto ft = static_cast<std::size_t>(t);
      DM1.nbPtsTrame1[ft] = static_cast<std::int32_t>(std::max<std::int64_t>(0, ptDeb + s - nbPtsPC));
      trameComplete = total >= u.nbPts0X;
      if (!trameComplete) {
        reporteMots(s, m);
        ptDeb += s;
      }
      ++lecturesAvecDonnees;
      if (u.nbPts0X > 0)
        hote.progressionSpectre(platform::Round32(static_cast<long double>(total) / u.nbPts0X * 100.0L));
      pompe();
      if (!u.acqPeriodiqueEnCours) {
        finTrameSpectre(trameComplete, gl);
        return;
      }
    }
    if ((TransfertEstCommence && trameComplete) || protocole.sortieBoucleX) {
      finTrameSpectre(trameComplete, gl);
      return;
    }
  }
}
