// The emission sequence: every timing first (and the settings sent), then every table; the
// re-emission that wraps it between a stop and a start; the sine of a Bode or impedance point;
// and the sharing of the QL7 and K4 memory between the acquisition and the outputs.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "devices/waveforms/output_tables.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"

namespace sorties {

namespace {

constexpr long double kDeuxPiBode = 2.0L * std::numbers::pi_v<long double>;
constexpr int kTailleAcqBodeZ = 8192;
constexpr int kPauseBodeMs = 50;

bool EstModulee(int mode) {
  return mode == TCentrale::kEmissionModAmpl || mode == TCentrale::kEmissionModFreq;
}

// Minimum points per period of a Bode sine of amplitude ampEm: the code steps covered by its
// steepest slope in one period.
std::int64_t PointsPenteSinus(long double ampEm) {
  // The steepest slope of a sine of amplitude A and period T is 2πA/T, so at that slope one period
  // would cross 2πA volts; dividing by the code step gives the count, rounded down.
  return platform::Trunc(kDeuxPiBode * ampEm / static_cast<long double>(kPasCode));
}

}  // namespace

// ---- Sharing of the memory ---------------------------------------------------------------------

void TTablesSortie::PartageRAMTorva(int mg9, int SAUt) {
  if (genre_ == GenreUnite::Telmar) return;
  // Each share is raised to kPartMin, so a small or negative remainder still leaves a usable
  // share; the two shares may then add up to more than b.
  const auto partage = [this](int b, int p1, int p2) {
    u_.taRAMEmiMax = b;
    u_.taRAMEmiMaxSA[1] = std::max(p1, kPartMin);
    u_.taRAMEmiMaxSA[2] = std::max(p2, kPartMin);
  };
  const int memoire = static_cast<int>(kTailleMemoire);
  if (genre_ == GenreUnite::K4) {
    int b = 0;
    if (mg9 == 0 || mg9 == 1) {
      b = memoire - u_.taRAMAcqMaxBalXY;
    } else if (mg9 == 2) {
      b = memoire - u_.taRAMAcqMaxSpectre;
    } else if (mg9 == 3 || mg9 == 4) {
      u_.taRAMAcqMaxBodeZ = kTailleAcqBodeZ;
      b = memoire - kTailleAcqBodeZ;
    } else {
      // An unknown mg9 keeps the shares of the previous call.
      return;
    }
    partage(b, b - 256, 256);
    return;
  }
  if (mg9 == 3 || mg9 == 4) {
    u_.taRAMAcqMaxBodeZ = kTailleAcqBodeZ;
    const int b = memoire - kTailleAcqBodeZ;
    // Set before the output is chosen, so the total is right even when the number is neither 1 nor
    // 2 and the two shares stay as they were.
    u_.taRAMEmiMax = b;
    const int sortie = mg9 == 3 ? u_.SABodeUtilisee : SAUt;
    if (sortie == 1) partage(b, b - 256, 256);
    if (sortie == 2) partage(b, 256, b - 256);
    return;
  }
  if (mg9 != 0 && mg9 != 1 && mg9 != 2) return;
  const int b = memoire - (mg9 == 2 ? u_.taRAMAcqMaxSpectre : u_.taRAMAcqMaxBalXY);
  const int h = b / 2;
  const int m1 = u_.modeEmissionPm[1];
  const int m2 = u_.modeEmissionPm[2];
  const bool arret1 = m1 == TCentrale::kEmissionArret;
  const bool arret2 = m2 == TCentrale::kEmissionArret;
  // A modulated output gets nearly all the memory only if the other is stopped and does not carry
  // the modulating signal; otherwise both need room for a table and get half each. Output 1 is
  // tested first, but two modulated outputs also end with equal halves.
  if (EstModulee(m1) && arret2 && !u_.ModSurGBFBis_[1]) {
    partage(b, b - 256, 256);
  } else if (EstModulee(m1)) {
    partage(b, h, h);
  } else if (EstModulee(m2) && arret1 && !u_.ModSurGBFBis_[2]) {
    partage(b, 256, b - 256);
  } else if (EstModulee(m2)) {
    partage(b, h, h);
  } else if (!arret1 && arret2) {
    partage(b, b - 256, 256);
  } else if (arret1 && !arret2) {
    if (mg9 == 2) {
      partage(b, 256, b - 256);
    } else {
      partage(b, 512, b - 512);
    }
  } else {
    partage(b, h, h);
  }
}

// ---- The emission sequence ---------------------------------------------------------------------

void TTablesSortie::ReprepareUneSortie(int SA, bool donnees) {
  const int autre = 3 - SA;
  // Both references are bound whatever the mode, so uPer and uPorteuse must exist for this output
  // even when it plays a constant voltage.
  TuPer& uPer = *u_.uPer[SA];
  TuPer& uPorteuse = *u_.uPorteuse[SA];
  const bool paire = genre_ != GenreUnite::K4 && u_.ModSurGBFBis_[SA];
  switch (u_.modeEmissionPm[SA]) {
    case TCentrale::kEmissionContinu:
    case TCentrale::kEmissionArret: {
      const float U =
          u_.modeEmissionPm[SA] == TCentrale::kEmissionContinu ? u_.uContinue[SA] : 0.0f;
      if (donnees) {
        prepareDATA_UContinue(U, SA);
      } else {
        u_.prepareParTemp_UContinue(U, SA);
      }
      break;
    }
    case TCentrale::kEmissionPeriodique:
      if (donnees) {
        u_.prepareDATA_UPer(uPer, SA, 0);
      } else {
        u_.PrepareParTemp_UPer(uPer, SA, 0);
      }
      break;
    case TCentrale::kEmissionSalves:
      if (donnees) {
        u_.prepareDATA_Salves(*u_.uSalve[SA], SA);
      } else {
        // Must come before the timing: it bounds the burst period and derives the number of
        // carrier periods from it. With a 10 ms period, a share of 0.3 and a 1 kHz carrier, the
        // burst lasts 3 ms and holds 3 carrier periods.
        u_.PrepareParametresPeriode_Salve(SA);
        u_.prepareParTemp_Salves(*u_.uSalve[SA], SA);
      }
      break;
    case TCentrale::kEmissionModAmpl:
    case TCentrale::kEmissionModFreq: {
      const bool fm = u_.modeEmissionPm[SA] == TCentrale::kEmissionModFreq;
      if (donnees) {
        if (fm) {
          u_.prepareDATA_ModFreq(uPer, uPorteuse, SA);
        } else {
          u_.prepareDATA_ModAmpl(uPer, uPorteuse, SA);
        }
        // The other output plays the modulating signal with the same table timing.
        if (paire) u_.prepareDATA_UPer(uPer, autre, 1);
      } else {
        if (fm) {
          u_.prepareParTemp_ModFreq(uPer, uPorteuse, SA);
        } else {
          u_.prepareParTemp_ModAmpl(uPer, uPorteuse, SA);
        }
        if (paire) {
          if (genre_ == GenreUnite::Telmar) {
            // Reuses the duration and point count held by the modulating signal, so this must
            // follow the timing of the modulated output above.
            u_.setDureesSA(autre, uPer.dureeG, uPer.nbPtsG, false);
          } else {
            u_.PrepareParTemp_UPer(uPer, autre, 1);
          }
          // Output numbers 1 and 2 also serve as mask bits: 1 | 2 gives 3, both outputs. Without
          // this bit the paired output would not be started with the modulated one.
          u_.SAx |= autre;
        }
      }
      break;
    }
    case TCentrale::kEmissionImpulsions:
      if (donnees) {
        u_.prepareDATA_Impulsion(*u_.uImp[SA], SA);
      } else {
        u_.prepareParTemp_Impulsion(*u_.uImp[SA], SA);
      }
      break;
    default:
      break;
  }
}

void TTablesSortie::ReprepareEmission(int mg9, int SAUt) {
  // SAx collects the outputs prepared in this pass; starting from 0 keeps an output of an earlier
  // pass from being started again.
  u_.SAx = 0;
  if (genre_ == GenreUnite::K4) {
    u_.PartageRAMTorva(mg9, 1);
    u_.SAx = 1;
    const bool arret = u_.modeEmissionPm[1] == TCentrale::kEmissionArret;
    // Off: no table at all.
    if (arret) {
      u_.emissionUtilisateur[1] = false;
    } else {
      ReprepareUneSortie(1, false);
    }
    u_.prepareTousPRXSA(1, true);
    if (!arret) ReprepareUneSortie(1, true);
    return;
  }
  // An output that carries the other's modulating signal is not prepared from its own settings.
  const auto porteModulante = [this](int autre) {
    return EstModulee(u_.modeEmissionPm[autre]) && u_.ModSurGBFBis_[autre];
  };
  // Each flag looks at the opposite output. If output 1 is modulated and paired, prepare2 is
  // false, and preparing output 1 handles output 2 and brings SAx from 1 to 3.
  const bool prepare1 = !porteModulante(2);
  const bool prepare2 = !porteModulante(1);
  // The sharing comes first because the timings are fitted to each output's share.
  u_.PartageRAMTorva(mg9, SAUt);
  if (prepare1) {
    u_.SAx |= 1;
    ReprepareUneSortie(1, false);
  }
  if (prepare2) {
    u_.SAx |= 2;
    ReprepareUneSortie(2, false);
  }
  // Mask 3 covers both outputs. The tables wait until both timings are settled, since their sample
  // counts and durations come from them.
  u_.prepareTousPRXSA(3, true);
  if (prepare1) ReprepareUneSortie(1, true);
  if (prepare2) ReprepareUneSortie(2, true);
}

void TTablesSortie::MAJEmissionQL7(int mg1, int voie1, int contexte) {
  if (genre_ == GenreUnite::K4) return;
  // Contexts outside 1 to 8 and 10 to 17, 9 among them, leave the running emission untouched.
  if (!((contexte >= 1 && contexte <= 8) || (contexte >= 10 && contexte <= 17))) return;
  u_.arreteSA(3);
  u_.ReprepareEmission(mg1, voie1);
  // Both outputs were stopped, but only those that the preparation put in SAx start again. A
  // stopped mode counts among them and plays a 0 V table.
  u_.declencheSA(u_.SAx);
}

// ---- Bode and impedance sine -------------------------------------------------------------------

void TTablesSortie::EmissionFrequenceBodeZ(long double& perEm, long double& freqEm,
                                           long double ampEm, int SAUt) {
  if (genre_ == GenreUnite::K4 || (SAUt != 1 && SAUt != 2) || u_.UBodeZ == nullptr) return;
  TuPer& sinus = *u_.UBodeZ;
  u_.arreteSA(SAUt);
  sinus.per = perEm;
  sinus.freq = freqEm;
  sinus.Ampl = ampEm;
  const std::int64_t pente = PointsPenteSinus(ampEm);
  std::int64_t nbPtsMin = 0;
  if (genre_ == GenreUnite::Telmar) {
    // At least 500 points, but never more than the share: a slope count of 300 gives 500, and one
    // of 9000 with a share of 4096 gives 4096.
    nbPtsMin = std::min<std::int64_t>(std::max<std::int64_t>(pente, 500), Part(SAUt));
  } else {
    nbPtsMin = std::max<std::int64_t>(pente, 20000);
  }
  // Fills nbPtsG and dureeG, which the timing, the sample step and the table below all use.
  prepareParamPts_Uper(SAUt, static_cast<double>(perEm), static_cast<int>(nbPtsMin), sinus.nbPtsG,
                       sinus.dureeG);
  u_.setDureesSA(SAUt, sinus.dureeG, sinus.nbPtsG, true);
  const std::int64_t n = sinus.nbPtsG;
  long double dt = sinus.dureeG / static_cast<long double>(n);
  if (genre_ == GenreUnite::Telmar) {
    // The period and frequency that the output really emits go back to the caller.
    perEm = u_.dureeTotaleSA[SAUt] / u_.nbPerDansDureeEmission[SAUt];
    // The real period is the total duration divided by the periods it holds: 20 ms with 4 periods
    // gives 5 ms, hence 200 Hz. On the other units the caller's values stay unchanged.
    freqEm = 1.0L / perEm;
    sinus.per = perEm;
    sinus.freq = freqEm;
    dt = u_.dureeTotaleSA[SAUt] / static_cast<long double>(n);
  }
  if (n > 0) {
    rempl_->Ouvre(SAUt, n);
    // Samples run from 0 to n - 1, so the last one falls one step before the end and the first is
    // not doubled when the table repeats.
    for (std::int64_t j = 0; j < n; ++j) rempl_->Ajoute(static_cast<double>(sinus.uSinus(j * dt)));
    rempl_->Ferme();
  }
  // One pause before the start and one after it, so the caller is held for about 100 ms at each
  // frequency.
  platform::Sleep(kPauseBodeMs);
  u_.declencheSA(SAUt);
  platform::Sleep(kPauseBodeMs);
}

}  // namespace sorties
