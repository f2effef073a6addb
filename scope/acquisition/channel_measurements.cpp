/*
 * Turns the samples of a frame into periods, mean and RMS values and phases, with the texts shown
 * for them. The steps share fields of the series: the period search fills ErreurRP, perP and the
 * whole-period count, which the mean and RMS step and the absolute phases read, and the relative
 * phases read the absolute ones. In sweep and XY the functions therefore run in the order period,
 * mean and RMS, absolute phases, relative phases. In spectrum mode the period fields are only read
 * here and must be filled beforehand.
 */
#include "scope/acquisition/channel_measurements.h"

#include <algorithm>
#include <limits>
#include <span>

#include "foundation/numbers.h"
#include "scope/acquisition/spectrum_calculations.h"
#include "scope/measures/mean_rms.h"
#include "scope/measures/period_search.h"
#include "scope/measures/phases.h"

namespace {

constexpr int kPeriodesPourPhase = 3;
constexpr double kTolerancePeriodesEgales = 0.01;

std::span<const float> Trame(const std::array<TArrayOfSingle, 2>& tvA, int trame) {
  // Any frame number other than 1 selects frame 0, so the index stays within the two frames.
  return tvA[static_cast<std::size_t>(trame == 1 ? 1 : 0)];
}

// The count is bounded by the vector, so loops up to it cannot index past the end: nbVM = 5 with 2
// series gives 2, and a negative count gives 0.
int NbVM(const TDonnees& DM) { return std::clamp<int>(DM.nbVM, 0, static_cast<int>(DM.VM.size())); }
int NbVMS(const TDonnees& DM) {
  return std::clamp<int>(DM.nbVMS, 0, static_cast<int>(DM.VMS.size()));
}

// The series index of a channel number, -1 when the channel has no series.
int SerieDuCanal(const std::array<std::int32_t, 4>& table, int canal, int nbSeries) {
  // With the table {0, -1, 1, -1} and 2 series, channel 2 gives 1, while channels 1 and 4 give -1.
  // With only 1 series, channel 2 also gives -1, because its index is no longer in use.
  if (canal < 0 || canal >= static_cast<int>(table.size())) return -1;
  const int i = table[static_cast<std::size_t>(canal)];
  return i >= 0 && i < nbSeries ? i : -1;
}

QString TexteVolts(double v) { return FormateNombre(3, 4, v) + QStringLiteral("V"); }

// Mean and RMS of one series into its fields and texts.
template <typename Voie>
void AffecteMoyenneEfficace(Voie& v, const TMoyenneEfficace& r, const QString& texteSansValeur) {
  // The numbers are stored even when the result is not valid; only the texts tell the two cases
  // apart.
  v.UMoyPer = static_cast<float>(r.moyenne);
  v.Ueff = static_cast<float>(r.efficace);
  if (r.valide) {
    v.sVCA[1] = TexteVolts(v.UMoyPer);
    v.sVCA[0] = TexteVolts(v.Ueff);
  } else {
    v.sVCA[1] = texteSansValeur;
    v.sVCA[0] = texteSansValeur;
  }
}

// Equal periods and absolute phases of a set of series (sweep or spectrum) against the
// reference series ref (-1: none).
template <typename Voie>
void PhasesBrutes(const TDonnees& DM1, std::vector<Voie>& series, int nb, int ref, double tolerance,
                  int trame1) {
  // The test ref >= 0 must come first, since -1 would index outside the vector. Without a periodic
  // reference no series gets an equal-period flag, and so none gets an absolute phase, the
  // reference included.
  const bool refPeriodique = ref >= 0 && series[static_cast<std::size_t>(ref)].ErreurRP == 0;
  for (int i = 0; i < nb; ++i) {
    Voie& v = series[static_cast<std::size_t>(i)];
    if (!refPeriodique) {
      v.PerEgaleRef = false;
    } else if (i == ref) {
      v.PerEgaleRef = true;
    } else {
      v.PerEgaleRef = PeriodesEgales(v.perP, series[static_cast<std::size_t>(ref)].perP, tolerance);
    }
  }
  for (int i = 0; i < nb; ++i) {
    Voie& v = series[static_cast<std::size_t>(i)];
    // Cleared before the calculation, so that a series without a period, with a different period
    // or with a failed harmonic does not pass off the phaseAbs of an earlier frame as current.
    v.phaseAbsConnue = false;
    if (v.ErreurRP == 0 && v.PerEgaleRef) {
      double a = 0, phi = 0;
      if (calculeHarmoniqueN(DM1, trame1, v, 1, kPeriodesPourPhase, a, phi)) {
        v.phaseAbs = static_cast<float>(phi);
        v.phaseAbsConnue = true;
      }
    }
  }
}

// Relative phases of a set of series; returns, per series, whether its relative phase is known.
template <typename Voie>
void PhasesRelatives(std::vector<Voie>& series, int nb, int ref, bool& (*connue)(Voie&),
                     const QString& texteInconnue) {
  // With ref = -1 the flag is false and no index equals ref, so each series gets the unknown text.
  // The same happens when the reference exists but has no absolute phase.
  const bool refConnue = ref >= 0 && series[static_cast<std::size_t>(ref)].phaseAbsConnue;
  for (int i = 0; i < nb; ++i) {
    Voie& v = series[static_cast<std::size_t>(i)];
    if (!refConnue) {
      connue(v) = false;
    } else if (i == ref) {
      v.phaseRel = 0;
      connue(v) = true;
    } else if (v.phaseAbsConnue) {
      v.phaseRel = static_cast<float>(
          PhaseRelative(v.phaseAbs, series[static_cast<std::size_t>(ref)].phaseAbs));
      connue(v) = true;
    } else {
      connue(v) = false;
    }
    if (i == ref) {
      v.sVCA[2] = connue(v) ? QStringLiteral("0 (REF)") : texteInconnue;
    } else {
      v.sVCA[2] =
          connue(v) ? FormateNombre(3, 4, v.phaseRel) + QStringLiteral("rad") : texteInconnue;
    }
  }
}

// The two record types spell this flag differently, so the shared template reaches it through one
// of these accessors.
bool& RelConnueVM(TVoieMesuree& v) { return v.phaseRelConnue; }
bool& RelConnueVMS(TVoieMesureeSpectre& v) { return v.PhaseRelConnue; }

}  // namespace

void recherchePeriodesVM(TDonnees& DM1, const TContexteMesures& ctx) {
  const int trame = DM1.trame == 1 ? 1 : 0;
  const std::int64_t nbPts = DM1.nbPtsDo[static_cast<std::size_t>(trame)];
  // The smaller of the two counts is bounded before the narrowing to 32 bits: a limit of 5000 with
  // 8000 samples gives 5000, and a negative count gives 0.
  DM1.nbPtsUtPrCalculsVM = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      std::min(ctx.nbPts0XMax, nbPts), 0, std::numeric_limits<std::int32_t>::max()));
  for (int i = 0; i < NbVM(DM1); ++i) {
    TVoieMesuree& v = DM1.VM[static_cast<std::size_t>(i)];
    TDonneesPeriode d;
    d.y = Trame(v.tvA, trame);
    d.nbPts = nbPts;
    d.nbPtsMax = ctx.nbPts0XMax;
    d.sensibilite = v.sensVM;
    d.dt = DM1.dtDo;
    d.max = v.max;
    d.min = v.min;
    const TResultatPeriode r = RecherchePeriode(d);
    if (r.trouvee()) {
      v.perP = static_cast<float>(r.perP);
      // A period of 200 samples with dt0X = 0.00001 s gives 0.002 s, hence a frequency text for
      // 500 Hz.
      v.perR = static_cast<float>(r.perP * ctx.dt0X);
      v.ErreurRP = 0;
      v.nbPerEntieresVM = r.nbPerEntieres;
      v.sPerR = TexteCourt8(FormateNombre(4, 4, v.perR));
      v.sVCA[3] = FormateNombre(4, 4, 1.0L / v.perR) + QStringLiteral("Hz");
    } else {
      // perR is not reset here, so ErreurRP has to be tested before the period in seconds is used.
      v.perP = 0;
      v.nbPerEntieresVM = 0;
      v.ErreurRP = 10;
      v.sPerR = QStringLiteral("P.N.D.");
      v.sVCA[3] = QStringLiteral("N.D.");
    }
  }
}

void calculeMoyenneEtEfficace(TDonnees& DM1) {
  const int trame = DM1.trame == 1 ? 1 : 0;
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) {
    const std::int64_t nbPts = DM1.nbPtsDo[static_cast<std::size_t>(trame)];
    for (int i = 0; i < NbVM(DM1); ++i) {
      TVoieMesuree& v = DM1.VM[static_cast<std::size_t>(i)];
      const std::span<const float> y = Trame(v.tvA, trame);
      // A newly created series has ErreurRP = 0 and perP = 0, so without a prior period search it
      // would take this branch with no real period. When the search failed, the average is taken
      // over the frame instead of whole periods.
      if (v.ErreurRP == 0) {
        AffecteMoyenneEfficace(
            v,
            MoyenneEfficaceSurPeriodes(y, nbPts, v.nbPerEntieresVM, v.perP, TModeMesure::Balayage),
            QString());
      } else {
        AffecteMoyenneEfficace(v, MoyenneEfficaceTrame(y, nbPts, DM1.dtDo, DM1.dureeTotaleDo),
                               QString());
      }
    }
  } else if (DM1.modeGeneral == 2) {
    // A frame of 1025 elements leaves at most 1024 samples for the averages, even if nbPtsDoS is
    // larger.
    for (int i = 0; i < NbVMS(DM1); ++i) {
      TVoieMesureeSpectre& v = DM1.VMS[static_cast<std::size_t>(i)];
      const std::span<const float> y = Trame(v.tvA, trame);
      // The acquired samples; the last element of a frame is not one of them.
      const std::int64_t nbUtiles =
          std::min<std::int64_t>(DM1.nbPtsDoS, static_cast<std::int64_t>(y.size()) - 1);
      if (v.ErreurRP == 0) {
        AffecteMoyenneEfficace(v,
                               MoyenneEfficaceSurPeriodes(y, nbUtiles, v.nbPerEntieresVMS, v.perP,
                                                          TModeMesure::Spectre),
                               QStringLiteral("N.D."));
      } else {
        AffecteMoyenneEfficace(v, MoyenneEfficaceTrame(y, nbUtiles, DM1.dtDoS, DM1.dureeTotaleDoSX),
                               QString());
      }
    }
  }
}

void calculePhasesBrutes(TDonnees& DM1, const TContexteMesures& ctx, int trame1) {
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) {
    const int nb = NbVM(DM1);
    // A phase needs a second series to compare with, so a lone series has its phase text and flags
    // cleared.
    if (nb <= 1) {
      if (nb == 1) {
        DM1.VM[0].sVCA[2].clear();
        DM1.VM[0].phaseAbsConnue = false;
        DM1.VM[0].PerEgaleRef = false;
      }
      return;
    }
    const int ref = SerieDuCanal(ctx.CnxDansVM, ctx.canalRefPhaseBalXY, nb);
    PhasesBrutes(DM1, DM1.VM, nb, ref, kTolerancePeriodesEgales, trame1);
  } else if (DM1.modeGeneral == 2) {
    // With any other option value the phase fields and texts keep what they held before the call.
    if (ctx.optionModeSpectre2 != 1) return;
    const int nb = NbVMS(DM1);
    if (nb <= 1) {
      if (nb == 1) {
        DM1.VMS[0].sVCA[2].clear();
        DM1.VMS[0].phaseAbsConnue = false;
        DM1.VMS[0].PerEgaleRef = false;
      }
      return;
    }
    const int ref = SerieDuCanal(ctx.CnxDansVMS, ctx.canalRefPhaseSpectre, nb);
    double tolerance = kTolerancePeriodesEgales;
    if (ref >= 0) {
      const double c = PeriodesObserveesSpectre(static_cast<double>(DM1.nbPtsDoS),
                                                DM1.VMS[static_cast<std::size_t>(ref)].perP,
                                                DM1.tDebSpecDo, DM1.tFinSpecDo, DM1.dtDoS);
      // The tolerance shrinks as more periods are observed, because a small difference in period
      // adds up to a larger phase drift over a longer record. With c = 10 it falls from 0.01 to
      // 0.001.
      tolerance = kTolerancePeriodesEgales / c;
    }
    PhasesBrutes(DM1, DM1.VMS, nb, ref, tolerance, trame1);
  }
}

// Works only from the stored absolute phases and reads no samples, which is why it can run alone
// after a change of reference. The new reference is usable only if the last calculePhasesBrutes
// gave it an absolute phase.
void calculePhasesRelatives(TDonnees& DM1, const TContexteMesures& ctx) {
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) {
    const int nb = NbVM(DM1);
    if (nb <= 1) {
      if (nb == 1) {
        DM1.VM[0].sVCA[2].clear();
        DM1.VM[0].phaseRelConnue = false;
      }
      return;
    }
    PhasesRelatives(DM1.VM, nb, SerieDuCanal(ctx.CnxDansVM, ctx.canalRefPhaseBalXY, nb),
                    &RelConnueVM, QStringLiteral("N.D."));
  } else if (DM1.modeGeneral == 2) {
    const int nb = NbVMS(DM1);
    if (nb <= 1) {
      if (nb == 1) {
        DM1.VMS[0].sVCA[2].clear();
        DM1.VMS[0].PhaseRelConnue = false;
      }
      return;
    }
    PhasesRelatives(DM1.VMS, nb, SerieDuCanal(ctx.CnxDansVMS, ctx.canalRefPhaseSpectre, nb),
                    &RelConnueVMS, QString());
  }
}
