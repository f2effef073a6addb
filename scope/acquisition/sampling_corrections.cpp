/*
 * Carries the unit's corrected sampling into the record and the scope window, and derives the
 * spectrum's frequency axes from the record's sampling frequency. corrigeAliasing fills the frame
 * other than DM1.trame: interval and point count come first, because the pretrigger, FIFO size,
 * reads per frame and curve list size are computed from them. prepareAxeFreqSPEC changes only the
 * record, taking half the sampling frequency as the upper limit of the logarithmic axis.
 */
#include "scope/acquisition/sampling_corrections.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"

namespace {

constexpr std::array<float, 11> kFreqParDivLin = {50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
constexpr std::array<float, 13> kFreqDebutLog = {0.2f, 0.5f, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000};

// An index outside the table takes the nearest end: 12 in the 11-entry linear table gives 100000.
template <class T, std::size_t N>
T EntreeBornee(const std::array<T, N>& table, int idx) {
  return table[static_cast<std::size_t>(std::clamp(idx, 0, static_cast<int>(N) - 1))];
}

}  // namespace

void corrigeAliasing(TCentrale& U, TDonnees& DM1, TTrameBalayage& w) {
  if ((DM1.modeGeneral == 0 || DM1.modeGeneral == 1) && U.ElimineAliasing()) {
    const int f = 1 - (DM1.trame == 1 ? 1 : 0);
    const auto ff = static_cast<std::size_t>(f);
    DM1.dtDo = U.dt0X;
    const long long voies = std::max(U.nbVoiesSignaux, 1);
    if (w.modeBalayage == 0) {
      DM1.nbPtsDo[ff] = U.nbPts0X;
      DM1.dureeTotaleDo = U.dureeTotale0X;
      // The factor just below 1 makes an exact result fall to the point before: 50 % of 1000
      // points gives 499.995, so 499.
      const std::int64_t n = platform::Trunc(static_cast<long double>(w.tauxPretrigApp) / 100 *
                                             static_cast<long double>(DM1.nbPtsDo[ff]) * 0.99999L);
      w.nbPtsPA = n;
      w.tPretrigApp = static_cast<float>(static_cast<double>(n) * U.dt0X);
      w.nbPtsPC = 0;
      U.nbPtsPretrig = static_cast<int>(n);
      U.tPretrig = static_cast<float>(static_cast<double>(n) * U.dt0X);
      U.tauxPretrig = static_cast<float>(U.tPretrig / U.dureeTotale0X * 100);
      // Points of all channels during tRemanence: 1000 points in 1 s on 2 channels with 0.04 s
      // give 80. The lower bound of 5 also keeps the nbToursTrame division from meeting zero.
      const std::int64_t fifo = platform::Round(static_cast<long double>(U.nbPts0X) * U.tRemanence *
                                                U.nbVoiesSignaux / U.dureeTotale0X);
      U.NbPtsFifo = static_cast<int>(std::clamp<std::int64_t>(fifo, 5, 256));
      U.taRAMAcqMaxBalXY = static_cast<int>(std::max<std::int64_t>(U.nbVoiesSignaux * DM1.nbPtsDo[ff], 256));
      w.nbToursTrame = (DM1.nbPtsDo[ff] * voies - 1) / U.NbPtsFifo + 1;
      w.GLLCFin = -1;
      DM1.ptFront = 0;
    } else {
      // The + 1 counts both ends of the sweep: 1 ms at 1 microsecond gives 999 + 1 = 1000 points,
      // spanning 999 intervals.
      const std::int64_t n = std::min<std::int64_t>(
          U.nbPts0X, platform::Trunc(static_cast<long double>(w.tBalayage) / U.dt0X * 0.999999L) + 1);
      DM1.nbPtsDo[ff] = n;
      DM1.dureeTotaleDo = static_cast<double>(n - 1) * U.dt0X;
      if (w.MAJValeursPretrig) w.MAJValeursPretrig(f);
      U.taRAMAcqMaxBalXY = std::max(U.nbVoiesSignaux * U.nbPtsR, 256);
      U.NbPtsFifo = static_cast<int>(std::min<std::int64_t>(U.nbPts0X * U.nbVoiesSignaux, 256));
      w.nbToursTrame = U.NbPtsFifo > 0 ? (n * voies - 1) / U.NbPtsFifo + 1 : 0;
      w.GLLCFin = -1;
      DM1.ptFront = static_cast<std::int32_t>(n);
    }
    if (w.optionAffichageTeFe == 1) {
      w.texteTe = FormateNombre(U.dt0X <= 9.9999999e-5 ? 3 : 4, 5, U.dt0X) + QStringLiteral("s");
      w.texteFe = FormateNombre(3, 5, 1.0L / U.dt0X) + QStringLiteral("Hz");
    }
    if (w.MAJTV1) w.MAJTV1();
    // Beyond 5000 reads the list size is rounded up so that 5000 lists hold the frame: 12000
    // points give 3 per list.
    w.nbPtsGLLC = w.nbToursTrame <= 5000 ? U.NbPtsFifo / voies : (DM1.nbPtsDo[ff] - 1) / 5000 + 1;
    U.prepareTousPRX(true);
  }
  // Runs without a correction too; after a corrected slow sweep the rate is the one recomputed
  // from the truncated point count.
  U.setPretrig(U.tauxPretrig, false);
}

void prepareAxeFreqSPEC(TDonnees& DM1, int nbDivSpec_h) {
  DM1.freqSPEC_LIN_Acc1_Do_ = 0;
  const float fN = ArrondiTolerance(DM1.freqEchDo / 2, 5);
  DM1.FreqParDivSPEC_LIN_Do = EntreeBornee(kFreqParDivLin, DM1.idxEchFreqSPEC_LIN_Do);
  // One division more than the whole ones below fN: 50000 at 10000 per division gives 6, unless
  // the screen has more.
  DM1.nbDivFreq_SPEC_LIN_ACC_Do =
      std::max(platform::ToInt32(std::floor(fN / DM1.FreqParDivSPEC_LIN_Do * 1.001)) + 1, nbDivSpec_h);
  DM1.freqSPEC_LIN_Acc2_Do_ = static_cast<float>(DM1.nbDivFreq_SPEC_LIN_ACC_Do) * DM1.FreqParDivSPEC_LIN_Do;
  DM1.freqSPEC_LOG_Acc1_Do_ = EntreeBornee(kFreqDebutLog, DM1.idxResSpectreDo);
  const int idx1 = freqSpecVersIdx(DM1.freqSPEC_LOG_Acc1_Do_);
  DM1.idxFreqSPEC_LOG_Acc1_Do_ = idx1;
  DM1.freqSPEC_LOG_Acc2_Do_ = fN;
  const int idx2 = fN > 0 ? freqSpecVersIdx(fN) : idx1;
  DM1.idxFreqSPEC_LOG_Acc2_Do_ = idx2;
  DM1.nbDecadesFreqSPEC_ACC_Do_ = static_cast<float>(idx2 - idx1 + 1) / 9.0f;
  DM1.idxFreqSPEC_LOG_Aff1_Do_ = idx1;
  DM1.freqSPEC_LOG_Aff1_Do_ = static_cast<float>(IndexSpecVersFreq(idx1));
  DM1.nbDecadesFreqSPEC_OFF_Do_ = DM1.idxEchFreqSPEC_LOG_Do + 1;
  // Multiplying by 9 undoes the division above, so idx is idx2 + 1; fN then caps the frequency
  // shown.
  const int idx = platform::Round32(static_cast<long double>(DM1.nbDecadesFreqSPEC_ACC_Do_) * 9) + idx1;
  DM1.freqSPEC_LOG_Aff2_Do_ = static_cast<float>(std::min<double>(fN, IndexSpecVersFreq(idx)));
  DM1.idxFreqSPEC_LOG_Aff2_Do_ = DM1.freqSPEC_LOG_Aff2_Do_ > 0 ? freqSpecVersIdx(DM1.freqSPEC_LOG_Aff2_Do_) : idx1;
}
