/*
 * Turns one sampled frame of each spectrum series into its FFT amplitudes and phases, then, as the
 * display options ask, into peaks, a fundamental, decibels and a Fourier series. CalculeSpectre
 * runs the chain, and each stage leaves its results in the record for the next: the maxima come
 * from the FFT amplitudes, the fundamental search needs both, and the harmonics need the period
 * found. The order of the stages therefore matters. The harmonic functions at the end also take an
 * ordinary sweep series.
 */
#include "scope/acquisition/spectrum_calculations.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/measures/fundamental_search.h"
#include "scope/measures/harmonic.h"
#include "scope/measures/spectrum.h"

namespace {

// A view into the record's buffer, not a copy, so it must not outlive a resize of tvA. Every frame
// number other than 1 selects buffer 0.
std::span<const float> TrameSpectre(const TVoieMesureeSpectre& v, int trame) {
  return v.tvA[static_cast<std::size_t>(trame == 1 ? 1 : 0)];
}

// The announced count is bounded by the array, so the loops below can index VMS directly; a
// negative count gives no series.
int NbSeriesSpectre(const TDonnees& DM) {
  return std::clamp<int>(DM.nbVMS, 0, static_cast<int>(DM.VMS.size()));
}

}  // namespace

void AlgoFFTDMVMS(TDonnees& DM) {
  TTransformeeSpectre fft;
  // A size the transform refuses leaves amplitudes, phases and signeCC as they were.
  if (!fft.prepare(DM.nbEchDo)) return;
  for (int i = 0; i < NbSeriesSpectre(DM); ++i) {
    TVoieMesureeSpectre& v = DM.VMS[static_cast<std::size_t>(i)];
    v.signeCC = fft.calcule(TrameSpectre(v, DM.trame), v.SPAmpl, v.SPPhiX);
  }
}

void rechercheMaxAmplVMS(TDonnees& DM1) {
  for (int i = 0; i < NbSeriesSpectre(DM1); ++i) {
    TVoieMesureeSpectre& v = DM1.VMS[static_cast<std::size_t>(i)];
    v.SPAmplMax = MaxAmplitudeSpectre(v.SPAmpl);
  }
}

void calculeAmpldBVMS(TDonnees& DM1) {
  for (int i = 0; i < NbSeriesSpectre(DM1); ++i) {
    TVoieMesureeSpectre& v = DM1.VMS[static_cast<std::size_t>(i)];
    AmplitudesEnDecibels(v.SPAmpl, v.SPAmplMax, v.signeCC, true, v.SPAmpldB);
  }
}

// Works on the FFT bins like calculeAmpldBVMS and differs from it only in the flag passed.
void calculeAmpldBFourrier(TDonnees& DM1) {
  for (int i = 0; i < NbSeriesSpectre(DM1); ++i) {
    TVoieMesureeSpectre& v = DM1.VMS[static_cast<std::size_t>(i)];
    AmplitudesEnDecibels(v.SPAmpl, v.SPAmplMax, v.signeCC, false, v.SPAmpldB);
  }
}

void rechercheFondamentauxVMS(TDonnees& DM1, const TContexteMesures& ctx) {
  // Points covered by the frame's duration, capped by the context: 0.1 s sampled every 0.0001 s
  // gives 1000, or 800 if nbPts0XMax is 800.
  DM1.nbPtsUtPrCalculsVMS = platform::Round32(
      std::min<double>(DM1.dureeSpecDo_ / DM1.dtDoS, static_cast<double>(ctx.nbPts0XMax)));
  for (int i = 0; i < NbSeriesSpectre(DM1); ++i) {
    TVoieMesureeSpectre& v = DM1.VMS[static_cast<std::size_t>(i)];
    v.periodique = true;
    TDonneesFondamental d;
    d.ampl = v.SPAmpl;
    d.aMax = v.SPAmplMax;
    d.y = TrameSpectre(v, DM1.trame);
    d.nbPts = DM1.nbPtsDoS;
    d.pasF = DM1.pasFDo;
    d.dt = DM1.dtDoS;
    d.duree = DM1.dureeSpecDo_;
    d.nbPtsUt = DM1.nbPtsUtPrCalculsVMS;
    const TResultatFondamental res = RechercheFondamental(d);

    // Peaks of this frame only: a spectrum that stops before the peak search has none.
    v.Pics.clear();
    for (const TPicSpectre& p : res.pics) v.Pics.push_back({p.bin * DM1.pasFDo, p.ampl});
    v.nbPics = static_cast<std::int32_t>(v.Pics.size());

    if (res.trouve()) {
      // perR is in seconds, perP in sample points.
      v.perR = static_cast<float>(res.periode.perR);
      v.perP = static_cast<float>(res.periode.perP);
      v.nbPerEntieresVMS = res.periode.nbPerEntieres;
      // The record holds a single fundamental, hence the condition of a single series. With perP =
      // 200 points and dtDoS = 0.0001 s, PerFond is 0.02 s and FreqFond 50 Hz.
      if (ctx.optionTypeSpectre == 1 && DM1.nbVMS == 1) {
        DM1.TypeSpectre = 1;
        DM1.perPts = v.perP;
        DM1.PerFond = static_cast<float>(static_cast<double>(v.perP) * DM1.dtDoS);
        DM1.FreqFond = 1.0f / DM1.PerFond;
      } else {
        DM1.TypeSpectre = 0;
      }
      v.ErreurRP = 0;
      v.sPerR = TexteCourt8(FormateNombre(4, 4, v.perR));
      v.sVCA[3] = FormateNombre(4, 4, 1.0L / v.perR) + QStringLiteral("Hz");
    } else {
      v.periodique = false;
      DM1.TypeSpectre = 0;
      // The record-wide period follows series 0; a later series without a period leaves it alone.
      if (i == 0) {
        DM1.perPts = -1;
        DM1.PerFond = -1;
        DM1.FreqFond = -1;
      }
      v.perR = -1;
      v.perP = -1;
      v.nbPerEntieresVMS = -1;
      v.ErreurRP = 10;
      v.sPerR = QStringLiteral("P.N.D.");
      v.sVCA[3].clear();
    }
  }
}

// Starts at harmonic 1, so the mean in amplF[0] does not count; without harmonics the maximum
// stays at -100.
void rechercheMaxAmplF(TDonnees& DM1) {
  DM1.amplFMax = -100;
  for (int n = 1; n <= DM1.nbF && n < static_cast<int>(DM1.amplF.size()); ++n)
    DM1.amplFMax =
        std::max(DM1.amplFMax, static_cast<float>(DM1.amplF[static_cast<std::size_t>(n)]));
}

// Needs the positive FreqFond set by rechercheFondamentauxVMS, since it divides by it. Harmonics
// go up to half the sampling frequency: at 10000 Hz with a 60 Hz fundamental, 83.3 truncates to
// 83, and the arrays take 84 entries because index 0 holds the mean.
void calculeSerieFourier(TDonnees& DM1) {
  const double f = DM1.FreqFond;
  DM1.nbF = std::max<std::int32_t>(0, platform::Trunc32(DM1.freqEchDo / 2.0 / f));
  const auto taille = static_cast<std::size_t>(DM1.nbF) + 1;
  DM1.amplF.resize(taille, 0.0);
  DM1.amplFdB.resize(taille, 0.0);
  DM1.phiF.resize(taille, 0.0);
  // One period fewer than the whole ones in the frame: 0.11 s at 60 Hz is 6.6 periods, so the
  // limit is 5.
  const std::int32_t periodes = platform::Trunc32(DM1.dureeSpecDo_ * f) - 1;
  if (NbSeriesSpectre(DM1) > 0) {
    for (int n = 0; n <= DM1.nbF; ++n) {
      calculeHarmoniqueN(DM1, DM1.trame, DM1.VMS[0], n, periodes,
                         DM1.amplF[static_cast<std::size_t>(n)],
                         DM1.phiF[static_cast<std::size_t>(n)]);
    }
  }
  DM1.amplF[0] /= 2.0;  // the absolute mean
  DM1.phiF[0] = 0.0;
  rechercheMaxAmplF(DM1);
}

void CalculeSpectre(TDonnees& DM1, const TContexteMesures& ctx) {
  int ordre = 0, erreur = 0;
  DetermineOrdreFFT(DM1.nbEchDo, ordre, erreur);
  // An FFT size outside the table leaves the previous spectra, arrays included, in place.
  if (erreur == 0 && !DM1.VMS.empty() &&
      DM1.VMS[0].SPAmpl.size() != static_cast<std::size_t>(DM1.nbEchDo)) {
    // The size of series 0 decides for all the active ones; the buffers are resized before the FFT
    // writes into them.
    const auto n = static_cast<std::size_t>(DM1.nbEchDo);
    const int actifs = std::clamp<int>(ctx.nbCnxActifsSpec, 0, static_cast<int>(DM1.VMS.size()));
    for (int i = 0; i < actifs; ++i) {
      DM1.VMS[static_cast<std::size_t>(i)].SPAmpl.resize(n);
      DM1.VMS[static_cast<std::size_t>(i)].SPPhiX.resize(n);
    }
  }
  AlgoFFTDMVMS(DM1);
  const bool fourierChoisie = ctx.optionTypeSpectre == 1 && ctx.nbCnxActifsSpec == 1;
  // When neither the Fourier series nor a reading is shown, the search is skipped and the series
  // keep their earlier maxima and periods.
  if (fourierChoisie || ctx.uneLectureAffichee()) {
    rechercheMaxAmplVMS(DM1);
    rechercheFondamentauxVMS(DM1, ctx);
  }
  // The Fourier series is that of this frame: a frame without one leaves none to send to a
  // generator (an older series would reproduce a signal no longer measured).
  DM1.fourierDispoDo = false;
  if (fourierChoisie) {
    // The search just run sets TypeSpectre; without a fundamental, no series is computed and
    // fourierDispoDo stays false.
    if (DM1.TypeSpectre == 1) {
      calculeSerieFourier(DM1);
      DM1.fourierDispoDo = true;
      if (ctx.optionAffAmplSpec == 1) calculeAmpldBFourrier(DM1);
    }
  } else if (ctx.uneLectureAffichee()) {
    if (ctx.optionAffAmplSpec == 1) calculeAmpldBVMS(DM1);
  } else {
    // No search ran for this frame, so a type left by an earlier one must not persist.
    DM1.TypeSpectre = 0;
  }
  DM1.spectreDispoDo = true;
}

namespace {

// Common end of both overloads; a1 and phi1 are written even when the result is false.
bool HarmoniqueSerie(std::span<const float> y, double perP, double perR, int nbPerEntieres,
                     double dt, int numH1, int nbMax, double& a1, double& phi1) {
  const THarmonique h = CalculeHarmonique(y, {perP, perR, nbPerEntieres}, dt, numH1, nbMax);
  a1 = h.a;
  phi1 = h.phi;
  return h.calculee;
}

}  // namespace

bool calculeHarmoniqueN(const TDonnees& DM1, int trame1, const TVoieMesuree& VM1, int numH1,
                        int nbMaxPerPourCalcul1, double& a1, double& phi1) {
  // Also catches a negative period, which yields zeros and false instead of reaching the
  // computation.
  if (VM1.perR < 1e-9f) {
    a1 = 0.0;
    phi1 = 0.0;
    return false;
  }
  return HarmoniqueSerie(VM1.tvA[static_cast<std::size_t>(trame1 == 1 ? 1 : 0)], VM1.perP, VM1.perR,
                         VM1.nbPerEntieresVM, DM1.dtDo, numH1, nbMaxPerPourCalcul1, a1, phi1);
}

// Unlike the sweep overload it does not test the period, so the caller must have a fundamental
// found for this series.
bool calculeHarmoniqueN(const TDonnees& DM1, int trame1, const TVoieMesureeSpectre& VMS1, int numH1,
                        int nbMaxPerPourCalcul1, double& a1, double& phi1) {
  return HarmoniqueSerie(TrameSpectre(VMS1, trame1), VMS1.perP, VMS1.perR, VMS1.nbPerEntieresVMS,
                         DM1.dtDoS, numH1, nbMaxPerPourCalcul1, a1, phi1);
}
