// Timing of the Telmar driver: the grid of sampling periods, the sweep solver, the pretrigger
// and the correction of a period that aliases a generator output.
#include <algorithm>
#include <cmath>

#include "devices/telmar/telmar_driver.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"

namespace {

constexpr double kDureeMin = 1e-6;
constexpr double kDureeMax = 3600.0;
// Counted per channel: it bounds the frame and also sizes the acquisition memory for each active
// channel.
constexpr std::int64_t kNbPtsMaxTelmar = 4000;
// The fewest points of a frame that the library's preparation accepts.
constexpr std::int64_t kNbPtsMinBibliotheque = 10;
// The reduction and aliasing loops stop after this many steps whatever happens: far more than
// the grid has values between 100 ns and an hour.
constexpr int kPasMax = 10000;

// n nanoseconds on the grid; `plus` 1 gives the next grid value.
double GrilleNs(double n, bool dessousMicro, int plus) {
  // Below 1 µs one leading digit is kept, and from 1 µs on two. 230 ns becomes 279.999999, is
  // reduced to 2.79 with c at 100, and gives 200 ns. 12340 ns becomes 12390, is reduced to 12.39
  // with c at 1000, and gives 12000 ns.
  long double x = dessousMicro ? n + 49.999999L : n + 50.0L;
  const long double limite = dessousMicro ? 10.0L : 100.0L;
  long double c = 1.0L;
  while (x > limite) {
    x /= 10.0L;
    c *= 10.0L;
  }
  // Adding to the kept digits moves by one grid step: 200 ns is followed by 300 ns, and 12000 ns
  // by 13000 ns.
  long double r = static_cast<long double>(platform::Trunc(x) + plus) * c;
  // 100 ns is the shortest period of the grid; a request of 10 ns would otherwise give 50.
  if (dessousMicro) r = std::max(r, 100.0L);
  return static_cast<double>(r) * 1e-9;
}

}  // namespace

double GrilleTe(double te) { return GrilleNs(te * 1e9, te < 1e-6, 0); }

// The limit lies just under 1 µs so that a 1 µs period stored slightly low still uses the
// two-digit grid. It is then followed by 1.1 µs; the one-digit grid would jump to 2 µs.
double GrilleTeSuivante(double te) { return GrilleNs(te * 1e9, te < 9.99999999e-7, 1); }

double TTORVATELMAR::CalibreTe1(double Te1, const TOrdreVoie& ordre) {
  // The library is told of the request; its answer is not used here.
  if (DLL_Chargee) (void)fonctions.CalibreTe(Te1, ordre.data());
  return GrilleTe(Te1);
}

double TTORVATELMAR::TeSuperieurSuivant(double Te1) { return GrilleTeSuivante(Te1); }

double TTORVATELMAR::CalibreTeBibliotheque(double te) {
  // A board that identified itself as neither model answers with the smallest period: the
  // request itself is then kept, so that the loops that enlarge the period still progress.
  if (!DLL_Chargee) return te;
  // Taking the larger value means the library can lengthen a period but not shorten it, which the
  // enlarging loops rely on.
  return std::max(te, fonctions.CalibreTe(te, aTabOrdreVoies1.data()));
}

// Expresses the period as a whole number of base ticks: 2 µs with a tick of 100 ns gives 20. The
// floor of 1 keeps setDurees1, which rebuilds the period from this count, from getting a zero
// period.
void TTORVATELMAR::SetNdt(double dt1, double tSkipAcq1, std::int64_t& ndt1) {
  const auto periode = static_cast<float>(CalibreTe1(dt1, aTabOrdreVoies1));
  ndt1 = std::max<std::int64_t>(1, platform::Round(periode / tSkipAcq1));
}

// The limit is per channel, so the number of active channels does not change it.
void TTORVATELMAR::DetermineNBPt0XMAx(int /*nbVA2*/, std::int64_t& nbPts0XMax2) {
  nbPts0XMax2 = kNbPtsMaxTelmar;
}

// ptDePlus is the point acquired beyond the displayed ones in mode 1. epsNbPts is what to subtract
// from the points to get the intervals: normally n points span n - 1 periods, but outside mode 1 a
// full 4000 points span 4000 periods. The point and duration calculations read both, so this must
// run before them.
void TTORVATELMAR::FacteursModeDeclenchement(std::int64_t nbPtsAff) {
  if (modeDecl == 1) {
    ptDePlus = 1;
    epsNbPts = 1;
  } else {
    ptDePlus = 0;
    epsNbPts = nbPtsAff == kNbPtsMaxTelmar ? 0 : 1;
  }
}

// Gives the library the pretrigger as a percentage of all acquired points, extra ones included. It
// reads the counts set by PointsPretrig and must come after it. With no extra points, 1000 out of
// 4000 gives 25.00025, rounded to 25.
int TTORVATELMAR::PretrigBibliotheque(std::int64_t P) const {
  return platform::Round32(static_cast<long double>(nbPtsPretrig + psc1) * 100.001L /
                           static_cast<long double>(P + psc1 + psc2));
}

void TTORVATELMAR::PointsPretrig(std::int64_t& N, double periode) {
  const auto pretrig = [this, periode](std::int64_t n, double facteur) {
    // Example: a rate of 25 with 1001 points and epsNbPts at 1 gives 249.9975, rounded to 250.
    nbPtsPretrig = platform::Round32(tauxPretrig * facteur * static_cast<double>(n - epsNbPts) /
                                     100.0);
    nbValPretrig = static_cast<std::int64_t>(nbPtsPretrig) * nbVoiesActivesX;
    tPretrig = static_cast<float>(nbPtsPretrig * periode);
  };
  const auto supplements = [this](std::int64_t n) {
    psc1 = ArrondiMax(static_cast<float>(n) * tauxPreTrigSupp / 100.0f,
                      static_cast<float>(pscMin));
    psc2 = psc1;
  };
  pretrig(N, 0.99999);
  // These modes acquire no extra points and get a zero pretrigger duration, but nbPtsPretrig keeps
  // the count computed just above.
  if (modeDecl == 0 || modeDecl == 2) {
    psc1 = 0;
    psc2 = 0;
    tPretrig = 0.0f;
  } else if (tauxPretrig >= 0.01f) {
    supplements(N);
    // The frame and its extra points must fit together in nbPts0XMax. The pretrigger and the extra
    // points depend on N, so they are recomputed for each point removed, and the caller receives
    // the reduced N.
    for (int pas = 0; pas < kPasMax && N + ptDePlus + psc1 + psc2 > nbPts0XMax && N > 1; ++pas) {
      --N;
      pretrig(N, 0.9999);
      supplements(N);
    }
  } else {
    psc1 = 0;
    psc2 = 0;
  }
}

// Solves a sweep request: duration and points give a period, the grid adjusts it, and points and
// duration are then recomputed from the adjusted period. Results come back through the arguments,
// but pretrigger counts, NBValTrame and nbPts0XMax are written in the unit as well.
void TTORVATELMAR::setDureesGeneriques(double& dureeTotale1, double& dt1, std::int64_t& nbPts1,
                                       std::int64_t& nbPtsAff1, std::int64_t& nbPts0XMax1,
                                       std::int64_t& ndt1, double tSkipAcq1) {
  if (dureeTotale1 < 1e-10 || nbPts1 < 11) return;
  // A duration of -1 is the signal for an absent unit. It is given before any sweep member is
  // changed, so setDurees can keep the former sweep.
  if (!Presente()) {
    dureeTotale1 = -1.0;
    return;
  }
  if (LogiUtilisateur != 0 && LogiUtilisateur != 1) return;
  std::int64_t A = std::min(kNbPtsMaxTelmar, nbPtsAff1);
  FacteursModeDeclenchement(A);
  double D = std::clamp(dureeTotale1, kDureeMin, kDureeMax);
  std::int64_t M = 0;
  DetermineNBPt0XMAx(nbVoiesActivesX, M);
  nbPts0XMax1 = M;
  // PointsPretrig reads this member and not the argument, so it must be set before that call.
  nbPts0XMax = static_cast<int>(M);
  if (A <= 1) A = 1;
  A = std::min(A, M);
  if (A < 11) A = 11;
  // Leaves room for the extra point of mode 1, where 4000 displayed points become 3999.
  A = std::min<std::int64_t>(A, kNbPtsMaxTelmar - ptDePlus);

  // Example outside mode 1: 10 ms over 801 points is 800 intervals of 12.5 µs. The grid gives 12
  // µs, the next lines count 833 + 1 = 834 points, and the final duration is 833 × 12 µs = 9.996
  // ms.
  double periode = D / static_cast<double>(A - epsNbPts);
  periode = CalibreTe1(periode, aTabOrdreVoies1);
  A = platform::Round(D / periode) + epsNbPts;
  // Going down to the grid can add too many points: 50 ms over 4000 points asks for 12.5 µs, gets
  // 12 µs and needs 4167. The next grid value, 13 µs, needs 3846 if the library does not lengthen
  // it further. Stopping strictly below M keeps a place for the extra point of mode 1.
  if (A + ptDePlus > M) {
    for (int pas = 0; pas < kPasMax; ++pas) {
      periode = TeSuperieurSuivant(periode);
      periode = CalibreTeBibliotheque(periode);
      A = platform::Round(D / periode) + epsNbPts;
      if (A < M) break;
    }
  }
  PointsPretrig(A, periode);
  nbPts1 = A + ptDePlus;
  NBValTrame = nbPts1 * nbVoiesActivesX;
  // PointsPretrig may have removed points, so the duration follows the final count.
  D = static_cast<double>(A - epsNbPts) * periode;
  aPreTrig1 = PretrigBibliotheque(A + ptDePlus);
  nbPts1 = modeDecl == 1 ? A + 1 : A;
  nbPtsAff1 = A;
  dureeTotale1 = D;
  dt1 = periode;
  SetNdt(periode, tSkipAcq1, ndt1);
}

void TTORVATELMAR::setDurees(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  if (dureeTotale1 < 1e-10 || nbPts1 <= 10) return;
  // Works on copies, so that the current sweep is replaced only once a unit has answered.
  double D = dureeTotale1;
  double dt = dt0X;
  std::int64_t n = nbPts1;
  std::int64_t aff = nbPts1;
  std::int64_t M = nbPts0XMax;
  std::int64_t ndt1 = ndt;
  setDureesGeneriques(D, dt, n, aff, M, ndt1, tSkipAcq);
  if (D < 0.0) {
    // No unit answered: the sweep the user chose stays as it was.
    uniteAbsente = true;
    return;
  }
  uniteAbsente = false;
  dureeTotale0X = D;
  dt0X = dt;
  nbPts0X = n;
  nbPtsAffX = aff;
  nbPts0XMax = static_cast<int>(M);
  ndt = ndt1;
  modeRecuperation = tRemanence >= dureeTotale0X ? 1 : 0;
  // Comes after the new sweep is stored, because both functions read dt0X. MAJDurees then recounts
  // points and pretrigger for the period they leave.
  if (traiterAliasing && RisqueAliasing()) ElimineAliasing();
  MAJDurees(applique);
}

void TTORVATELMAR::setDurees(bool applique) { setDurees(dureeTotale0X, nbPtsAffX, applique); }

// Here the requested number of points has priority and the duration follows. The extra points psc1
// and psc2 are taken as the last pretrigger calculation left them.
void TTORVATELMAR::setDurees1(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  if (dureeTotale1 < 1e-10) return;
  dureeTotale0X = std::clamp(dureeTotale1, kDureeMin, kDureeMax);
  // The board acquires the frame's points and the extra ones around the pretrigger, between 10
  // and 4000 in all: the library refuses any other count whole, and nothing would be acquired.
  const std::int64_t plancher =
      std::max<std::int64_t>(1, kNbPtsMinBibliotheque - psc1 - psc2);
  // Example: with psc1 and psc2 at 20 and both limits at 4000, the bounds are 1 and 3960. Using
  // the floor as a minimum keeps the bounds in order, which std::clamp requires.
  const std::int64_t plafond = std::max<std::int64_t>(
      plancher, std::min<std::int64_t>(taRAMAcqMax, nbPts0XMax) - psc1 - psc2);
  nbPts0X = std::clamp(nbPts1, plancher, plafond);
  dt0X = dureeTotale0X / static_cast<double>(nbPts0X);
  dt0X = CalibreTe1(dt0X, aTabOrdreVoies1);
  SetNdt(dt0X);
  // Rebuilt from the tick count so that the stored period is an exact multiple of tSkipAcq, and
  // the duration an exact multiple of that period.
  dt0X = static_cast<double>(ndt) * tSkipAcq;
  dureeTotale0X = static_cast<double>(nbPts0X) * dt0X;
  // The displayed points follow, so that the frame memory keeps this count.
  nbPtsAffX = modeDecl == 1 ? nbPts0X - 1 : nbPts0X;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
  modeAcq = -1;
  MAJTailleRAMAcq();
}

// Uses duration over points as the period without passing it through the grid, unlike the other
// sweep settings. When memory runs short, points are dropped and the period is kept.
void TTORVATELMAR::setDureesSpectrePm(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  if (dureeTotale1 < 1e-10 || nbPts1 <= 10) return;
  const std::int64_t M = nbPts0XMax;
  const std::int64_t a = std::min(M, nbPts1);
  FacteursModeDeclenchement(a);
  // Here n points span n periods. This must follow FacteursModeDeclenchement, which may have just
  // set it to 1.
  epsNbPts = 0;
  std::int64_t N = std::min(M - ptDePlus, a);
  const double periode = dureeTotale1 / static_cast<double>(nbPts1);
  PointsPretrig(N, periode);
  N += ptDePlus;
  NBValTrame = N * nbVoiesActivesX;
  aPreTrig1 = PretrigBibliotheque(nbPts1);
  dt0X = periode;
  nbPts0X = N;
  dureeTotale0X = static_cast<double>(N) * periode;
  prepareTousPRX(applique);
  nbPtsAffX = nbPts0X - ptDePlus;
  CentralePretePourAcq = applique;
  modeAcq = -1;
  MAJTailleRAMAcq();
}

void TTORVATELMAR::MAJDurees(bool applique) {
  nbPtsAffX = platform::Round(dureeTotale0X / dt0X + epsNbPts);
  nbPts0X = modeDecl == 1 ? nbPtsAffX + 1 : nbPtsAffX;
  dureeTotale0X = static_cast<double>(nbPtsAffX - epsNbPts) * dt0X;
  // setPretrig may lengthen the period and change the points again. It is called with false, which
  // leaves the choice of applying the settings to the call below.
  setPretrig(tauxPretrig, false);
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
  modeAcq = -1;
  MAJTailleRAMAcq();
}

void TTORVATELMAR::MAJTailleRAMAcq() {
  nbPts0X = modeDecl == 1 ? nbPtsAffX + 1 : nbPtsAffX;
  // Sized for the largest frame, not the current one, with 100 spare values added. The assignments
  // below also zero both buffers, so a change of sweep discards the samples they held.
  tailleRAMAcq = nbVoiesActivesX * static_cast<int>(kNbPtsMaxTelmar);
  RAMAcq.assign(static_cast<std::size_t>(tailleRAMAcq) + 100, 0);
  ptTableauInt1.assign(static_cast<std::size_t>(tailleRAMAcq) + 100, 0);
}

void TTORVATELMAR::MAJCoNbPPP() {
  coNbPPP = 7.19f;
  BaseNbPtsSpectre = 4096;
}

void TTORVATELMAR::determine_tSkipAcquisition() {
  // Tick and frequency are reciprocals, 100 ns and 10 MHz, and must change together. The tick has
  // to be set before setDurees, which divides by it to get ndt.
  tSkipAcq = 1e-7;
  FeAcq = 1e7;
  setDurees(dureeTotale0X, nbPtsAffX, false);
  // setDurees can return early without touching this flag, so it is cleared here in every case.
  CentralePretePourAcq = false;
}

int TTORVATELMAR::filtreNbPts(int /*nbPts1*/) { return static_cast<int>(kNbPtsMaxTelmar); }

float TTORVATELMAR::filtreUSeuilAuto() { return 0.15f; }

bool TTORVATELMAR::memesParametresTemporels() {
  return acqPerPrec.RTnbPts * acqPerPrec.RTndt == nbPts0X * ndt;
}

void TTORVATELMAR::memoriseParametresTemporels() {
  acqPerPrec.RTnbPts = nbPts0X;
  acqPerPrec.RTndt = ndt;
  acqPerPrec.RTmodeTe = 0;
}

namespace {

int IndexPretrig(float taux) {
  // Zero has its own absolute test because the relative one would divide by zero. The others
  // accept a gap under 0.5 %: 25.1 gives index 1, while 25.2 matches nothing and gives -1.
  if (std::fabs(taux) < 0.5f) return 0;
  for (int i = 1; i <= 4; ++i) {
    const float cible = 25.0f * static_cast<float>(i);
    if (std::fabs(taux - cible) / cible < 0.005f) return i;
  }
  return -1;
}

}  // namespace

// Applies a new pretrigger rate to the current sweep. The period is kept unless the points exceed
// the memory, in which case it is lengthened as in setDureesGeneriques. The trigger factors are
// refreshed first because the count below uses epsNbPts.
void TTORVATELMAR::setPretrig(float tauxPretrig1, bool applique) {
  FacteursModeDeclenchement(nbPtsAffX);
  idxPretrig = IndexPretrig(tauxPretrig1);
  tauxPretrig = tauxPretrig1;
  nbPtsAffX = platform::Round(dureeTotale0X / dt0X) + epsNbPts;
  if (nbPtsAffX > nbPts0XMax) {
    for (int pas = 0; pas < kPasMax; ++pas) {
      dt0X = TeSuperieurSuivant(dt0X);
      dt0X = CalibreTeBibliotheque(dt0X);
      nbPtsAffX = platform::Round(dureeTotale0X / dt0X) + epsNbPts;
      if (nbPtsAffX < nbPts0XMax) break;
    }
  }
  PointsPretrig(nbPtsAffX, dt0X);
  nbPts0X = ptDePlus + nbPtsAffX;
  NBValTrame = nbPts0X * nbVoiesActivesX;
  dureeTotale0X = static_cast<double>(nbPtsAffX - epsNbPts) * dt0X;
  aPreTrig1 = PretrigBibliotheque(nbPts0X);
  MAJTailleRAMAcq();
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

// Indexes go in steps of 25 %, so 2 means 50 %. The index given by the caller replaces the one
// deduced from the rate.
void TTORVATELMAR::setPretrig(int idxPretrig1, bool applique) {
  const float taux = 25.0f * static_cast<float>(idxPretrig1);
  setPretrig(taux, applique);
  idxPretrig = idxPretrig1;
  // By index, the modes without extra points keep the pretrigger duration.
  if (modeDecl == 0 || modeDecl == 2) tPretrig = static_cast<float>(nbPtsPretrig * dt0X);
}

void TTORVATELMAR::setPretrigPmSpectre(float tauxPretrig1, bool applique) {
  FacteursModeDeclenchement(nbPtsAffX);
  epsNbPts = 0;
  idxPretrig = IndexPretrig(tauxPretrig1);
  tauxPretrig = tauxPretrig1;
  // The sweep is asked again as it was asked first: its displayed points over their duration.
  // Asking for the acquired points would add the trigger's extra point at every change.
  setDureesSpectrePm(static_cast<double>(nbPtsAffX) * dt0X, nbPtsAffX, applique);
}

void TTORVATELMAR::getDTPretrig() {
  if (modeDecl == 0) dtPretrig = 0.0;
}

bool TTORVATELMAR::RisqueAliasing() {
  for (int sa = 1; sa <= 2; ++sa) {
    if (!SAactive[sa]) continue;
    const auto x = static_cast<float>(dt0X * FreqSAi[sa]);
    const auto r = static_cast<float>(platform::Round(x));
    // x is the number of output periods in one sampling period. When it is close to a whole
    // number, successive samples fall at the same phase and the signal looks constant: 10 µs at
    // 100 kHz gives 1. Requiring x to reach 0.995 also keeps r at 1 or more, so the division is
    // valid.
    if (x >= 0.995f && std::fabs(x - r) / r < 1e-5f) return true;
  }
  return false;
}

// Shifts the period just enough to leave the multiple, shortening it when the memory has room and
// lengthening it otherwise. dt0X stays unchanged until the end because ecart measures the shift
// from it.
bool TTORVATELMAR::ElimineAliasing() {
  if (!traiterAliasing) return false;
  const std::int64_t M = nbPts0XMax;
  auto T = static_cast<float>(dt0X);
  auto D = static_cast<float>(dureeTotale0X);
  double t = dt0X;
  std::int64_t n = nbPts0X;
  const auto ecart = [this](double te) { return std::fabs((te - dt0X) / dt0X); };
  const auto pas = [&](float facteur) {
    // T accumulates the factor because one pass may not leave the current grid value. From 12 µs,
    // one shortening pass gives 11.94 µs and the grid answers 11 µs, but lengthening takes 16
    // passes to reach 13 µs.
    T *= facteur;
    t = CalibreTe1(T, aTabOrdreVoies1);
    n = platform::Round(D / t);
  };
  // Shortening adds points, so it needs a margin of about 0.5 %: with M at 4000 the count must be
  // below 3980. The period must also be above 100 ns, the bottom of the grid.
  if (nbPts0X < platform::Trunc(static_cast<long double>(M) / 1.005L) && dt0X > 1.01e-7) {
    int k = 0;
    do pas(0.995f);
    while (ecart(t) <= 0.001 && n <= M && ++k < kPasMax);
    // The shorter period needs more points than the memory holds, so the search starts again from
    // the original period, this time lengthening it.
    if (n > M) {
      T = static_cast<float>(dt0X);
      k = 0;
      do pas(1.005f);
      while (ecart(t) <= 0.001 && n >= M && ++k < kPasMax);
    }
  } else {
    int k = 0;
    do pas(1.005f);
    while (ecart(t) <= 0.0001 && n > 11 && ++k < kPasMax);
  }
  // The duration is taken from the new period and count, and ndt must be recomputed from that
  // period too.
  D = static_cast<float>(n * t);
  dureeTotale0X = D;
  nbPts0X = n;
  dt0X = t;
  SetNdt(dt0X, tSkipAcq, ndt);
  MAJTailleRAMAcq();
  prepareTousPRX(true);
  return true;
}
