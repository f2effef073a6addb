/*
 * Brings one frequency to an accepted measurement by repeated attempts. MesureFrequence resets the
 * flags and loops over Essai, which picks the reference range, emits, waits, acquires and hands
 * over to Controle. Controle supplies the fits to Decide, which writes new ranges, a new amplitude
 * or a verdict into TEtatPoint for the next attempt. The samples and their scale stay in ech_
 * between acquisition and fit. DebutRun must come before the first frequency, since amplitude,
 * limit state and ranges carry over from one frequency to the next.
 */
#include "scope/analysis/frequency_point.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/acquisition/fifo_polling.h"

namespace analyse_bodez {

namespace {
// Attempts at one frequency.
constexpr int kEssaisMax = 20;
// The range indexes: 0 the largest, 3 the most sensitive.
constexpr int kCalibreSensible = 3;
// The longest sleep of the settling wait between two turns of the window system, ms.
constexpr long double kTrancheStabilisationMs = 10.0L;
}  // namespace

// Only references are kept, so the three objects must outlive the point.
TPointBodeZ::TPointBodeZ(TCentrale& unite, TProtocoleSortie& protocole, TAttenteFifo& attente)
    : unite_(unite), protocole_(protocole), attente_(attente) {}

void TPointBodeZ::MajQuantum(TEtatPoint& etat, int c) const {
  const auto idx = static_cast<std::size_t>(std::clamp(etat.cal[static_cast<std::size_t>(c)], 0,
                                                       kCalibreSensible));
  const float pleineEchelle =
      idx < unite_.calibresEAStandard.size() ? unite_.calibresEAStandard[idx] : 0.0f;
  // A full scale of 10 V gives 20 / 4096, about 4.9 mV. This has to be recomputed whenever cal
  // changes.
  etat.quantum[static_cast<std::size_t>(c)] = 2.0f * pleineEchelle / 4096.0f;
}

void TPointBodeZ::DebutRun(const TRolesPoint& roles, TEtatPoint& etat) const {
  etat = TEtatPoint{};
  etat.X = std::min(static_cast<long double>(roles.UeMaxBodeZ), 0.9L);
  for (int c = 0; c < kNbVoies; ++c) MajQuantum(etat, c);
}

// ---- Acquisition -----------------------------------------------------------------------------

int TPointBodeZ::Acquiert(const TRolesPoint& roles, const TEtatPoint& etat, long double T,
                          double fNominale, double fEmise, int P) {
  TCentrale& u = unite_;
  const int nbVoies = static_cast<int>(roles.voiesActives.size());
  for (const int c : roles.voiesActives)
    u.setCal(static_cast<std::uint8_t>(c), etat.cal[static_cast<std::size_t>(c)], false);
  // The frame lasts P periods of the unit's UBodeZ record when there is one, otherwise P periods
  // of T.
  const long double per = u.UBodeZ != nullptr ? u.UBodeZ->per : T;
  attente_.tBodeZ = static_cast<long double>(P) * per;
  std::int64_t n = roles.nbEchantillons;
  std::int64_t pointsTrame = 0;
  const bool avecPretrig = (roles.impedance ? fEmise : fNominale) > 9999.0;
  bool refus = false;
  if (!avecPretrig) {
    ech_.epsPC = 0;
    // A negative total duration after this call means that the unit refused the request. Otherwise
    // n is read back from the unit, whose count replaces the one asked for.
    u.setDurees(static_cast<double>(attente_.tBodeZ), n + (roles.EchantillonEnPlus() ? 1 : 0),
                false);
    refus = u.dureeTotale0X < 0;
    if (!refus) {
      ech_.nbPtsPC = 0;
      u.nbPtsPretrig = 0;
      u.tPretrig = 0;
      u.tauxPretrig = 0;
      n = u.nbPts0X;
      pointsTrame = n;
    }
  } else {
    // 40 % of a frame 1.4 times longer comes before the trigger and is discarded.
    ech_.epsPC = 1;
    ech_.nbPtsPC = static_cast<int>(platform::Trunc(0.4L * static_cast<long double>(n)));
    u.setDurees(static_cast<double>(1.4L * attente_.tBodeZ),
                platform::Round(1.4L * static_cast<long double>(n)), false);
    refus = u.dureeTotale0X < 0;
    if (!refus) {
      const std::int64_t m = u.nbPts0X;
      // The split is redone on the count the unit settled on: with m = 1500, 428 points come
      // before the trigger and n becomes 1072.
      ech_.nbPtsPC =
          static_cast<int>(platform::Trunc(static_cast<long double>(m) / 1.4L * 0.4L));
      n = m - ech_.nbPtsPC;
      u.nbPtsPretrig = ech_.nbPtsPC;
      u.tPretrig = static_cast<float>(ech_.nbPtsPC * u.dt0X);
      u.tauxPretrig = static_cast<float>(u.tPretrig / u.dureeTotale0X * 100.0);
      pointsTrame = m;
    }
  }
  if (refus) {
    dureesRefusees_ = true;
    protocole_.PosteCode(TCodeSortie::PointBodeZ);
    return 2;
  }
  u.NbPtsFifo = ArrondiMin(static_cast<float>(n * nbVoies), 256.0f);
  const std::int64_t parTour = std::max(u.NbPtsFifo, 1);
  // Division rounded up: 1000 words at 256 a turn make 4 turns. The lower bound of 1 on parTour
  // prevents a division by zero.
  ech_.nbToursTrame =
      static_cast<int>((ArrondiMax(static_cast<float>(nbVoies), 1.0f) * n - 1) / parTour + 1);
  ech_.n = n;
  ech_.P = P;
  ech_.dt0X = u.dt0X;
  // Scale for the fit: samples per period, angle per sample, and the samples in the first P - 1
  // periods. With 100 samples a period and P = 5, N is 400.
  ech_.spp = static_cast<float>(T / static_cast<long double>(u.dt0X));
  ech_.delta = static_cast<float>(2.0 * std::numbers::pi / static_cast<double>(ech_.spp));
  ech_.N = static_cast<float>(P - 1) * ech_.spp;
  // The buffers only grow, so the tail may still hold samples of an earlier, longer frame. Readers
  // must stop at ech_.n and not at the size of the vector.
  for (auto& tv : ech_.tvBodeZ) {
    const auto taille = static_cast<std::size_t>(std::max<std::int64_t>(pointsTrame, 0) + 6);
    if (tv.size() < taille) tv.resize(taille, 0.0f);
  }

  u.setPretrig(static_cast<float>(u.tauxPretrig), false);
  u.prepareTousPRX(false);
  u.prepareInterfacePourAcq(true);
  u.TailleTransfertFifo(u.NbPtsFifo);
  // The FIFO is emptied before the trigger so that words left in it are not counted as the start
  // of this frame.
  u.ViderFifo();
  ech_.nbPtsTrame1 = 0;
  u.CentralePretePourAcq = false;
  if (protocole_.sortieBoucleX || protocole_.typeSortieMP != TCodeSortie::Aucun) return 0;

  u.attenteDeclenchement = true;
  u.declencheAcq();
  attente_.tDeclBodeZ = platform::GetTickCount();
  TDureesAttente durees;
  durees.modeGeneral = roles.impedance ? 4 : 3;

  // Staging: the words of the current read after the incomplete sample set of the previous one.
  TFifoQL7 fifo{};
  std::vector<std::uint16_t> tampon(static_cast<std::size_t>(256 + std::max(nbVoies, 1)));
  int reste = 0;
  std::int64_t stockes = 0;
  bool recu = false;
  bool complet = false;
  const int diviseur = std::max(nbVoies, 1);
  while (true) {
    const int r = u.LireFifo(&fifo);
    // A count beyond the buffer would overrun the staging words: a unit error.
    if (r <= -10 || r > kTailleFifo || protocole_.sortieBoucleX) {
      u.attenteDeclenchement = false;
      u.arreteAcq();
      return 1;
    }
    if (r > 0) {
      u.attenteDeclenchement = false;
      attente_.dtAttente = 0;
      attente_.DonneesRecuesBodeZ();
      recu = true;
      // New words go behind the `reste` words carried over from the previous read, and the shift
      // drops the low four bits of each.
      for (int k = 0; k < r; ++k)
        tampon[static_cast<std::size_t>(reste + k)] = static_cast<std::uint16_t>(fifo[static_cast<std::size_t>(k)] >> 4);
      const int total = r + reste;
      // Words arrive interleaved, one per active channel. With 3 channels, a first read of 256
      // words gives 85 full sets and leaves 1 word for the next turn.
      const std::int64_t c = total / diviseur;
      reste = total % diviseur;
      // The last read may bring more sets than the frame holds; this bound keeps the surplus out
      // of the buffers.
      const std::int64_t dernier = std::min<std::int64_t>(stockes + c - 1, u.nbPts0X - 1);
      for (int b = 0; b < nbVoies; ++b) {
        const int voie = roles.voiesActives[static_cast<std::size_t>(b)];
        std::vector<float>& tv = ech_.tvBodeZ[static_cast<std::size_t>(voie)];
        for (std::int64_t i = stockes; i <= dernier; ++i) {
          const std::uint16_t mot = tampon[static_cast<std::size_t>((i - stockes) * nbVoies + b)];
          // Samples before the trigger all land on index 0, each overwriting the one before, until
          // sample nbPtsPC takes that place as the first one kept.
          const std::int64_t index = std::max<std::int64_t>(i - ech_.nbPtsPC, 0);
          tv[static_cast<std::size_t>(index)] = static_cast<float>(u.Ux(voie, mot));
        }
      }
      ech_.nbPtsTrame1 = std::max<std::int64_t>(stockes + c - ech_.nbPtsPC, 0);
      complet = ech_.nbPtsTrame1 >= n;
      if (!complet) {
        // The words of the incomplete set move to the front, where the next read continues them.
        // Without this the channels would shift against each other.
        std::copy_n(tampon.begin() + static_cast<std::ptrdiff_t>(c * nbVoies), reste,
                    tampon.begin());
      }
      stockes += c;
      platform::ProcessMessages();
    } else {
      // Counts from -9 to 0 are no error, only a turn without data. The running flag is tested
      // again after each step, because message handlers or the wait may have changed it, and the
      // unit is stopped before leaving.
      platform::ProcessMessages();
      if (!u.acqPeriodiqueEnCours) {
        u.arreteAcq();
        return 0;
      }
      attente_.RetourFIFOZero(durees, u, protocole_);
      if (!u.acqPeriodiqueEnCours) {
        u.arreteAcq();
        return 0;
      }
      platform::ProcessMessages();
      if (!u.acqPeriodiqueEnCours) {
        u.arreteAcq();
        return 0;
      }
    }
    if ((recu && complet) || uniteAbsente_ || protocole_.sortieBoucleX) break;
  }
  u.arreteAcq();
  // The Bode point leaves out its last sample.
  const std::int64_t fin = roles.impedance ? n : n - 1;
  for (const int voie : roles.voiesActives) {
    const auto v = static_cast<std::size_t>(voie);
    // The start values are crossed so that the first sample replaces both, provided it lies within
    // ±120 V.
    float maximum = -120.0f, minimum = 120.0f;
    for (std::int64_t i = 0; i < fin; ++i) {
      maximum = std::max(maximum, ech_.tvBodeZ[v][static_cast<std::size_t>(i)]);
      minimum = std::min(minimum, ech_.tvBodeZ[v][static_cast<std::size_t>(i)]);
    }
    ech_.tvBodeZMax[v] = maximum;
    ech_.tvBodeZMin[v] = minimum;
    ech_.tvBodeZMaxAbs[v] = std::max(std::fabs(maximum), std::fabs(minimum));
  }
  return 0;
}

// ---- Range and amplitude ---------------------------------------------------------------------

void TPointBodeZ::ChoisitCalibreEntree(const TRolesPoint& roles, TEtatPoint& etat) const {
  const auto in = static_cast<std::size_t>(roles.voieEntree);
  // The search goes from the most sensitive range toward the largest and stops at 0 even if that
  // one is too small. An amplitude of 0.9 V needs a full scale of at least 0.945 V.
  int i = kCalibreSensible;
  while (i > 0 && unite_.calibresEAStandard[static_cast<std::size_t>(i)] < 1.05L * etat.X) --i;
  etat.cal[in] = i;
  MajQuantum(etat, roles.voieEntree);
}

void TPointBodeZ::LimiteBasse(TEtatPoint& etat) const {
  const long double minimum = unite_.AmpMinBodeZ;
  // The margin of 0.1 % makes an amplitude just above the minimum count as clamped too. In the
  // other case the state returns to 0, which also cancels an earlier 1 at the upper limit.
  if (etat.X < 1.001L * minimum) {
    etat.X = minimum;
    etat.niveau = -1;
  } else {
    etat.niveau = 0;
  }
}

void TPointBodeZ::ResultatAjustement(TEtatPoint& etat, int c, const TResultatAjustement& r) const {
  const auto v = static_cast<std::size_t>(c);
  etat.A[v] = r.A;
  etat.phi[v] = r.phi;
  etat.u[v] = r.u;
  etat.code[v] = r.code;
}

void TPointBodeZ::Controle(const TRolesPoint& roles, TEtatPoint& etat, bool premiereFrequence) {
  // The fit is passed as a function so that Decide does not depend on the sample store, and so
  // that a channel already known to be on a wrong range is not fitted at all.
  const Ajusteur ajuste = [this](int voie) -> std::optional<TResultatAjustement> {
    const auto v = static_cast<std::size_t>(voie);
    TDonneesAjustement d;
    d.x = ech_.tvBodeZ[v].data();
    // Only the samples after the trigger are the frame's.
    d.nbEchantillons = std::min(ech_.n, static_cast<std::int64_t>(ech_.tvBodeZ[v].size()));
    d.spp = ech_.spp;
    d.delta = ech_.delta;
    d.N = ech_.N;
    d.P = ech_.P;
    d.dt0X = ech_.dt0X;
    d.tvMax = ech_.tvBodeZMax[v];
    d.tvMin = ech_.tvBodeZMin[v];
    d.tvMaxAbs = ech_.tvBodeZMaxAbs[v];
    d.AmpMinBodeZ = unite_.AmpMinBodeZ;
    if (!AjustementPossible(d)) return std::nullopt;
    return AjusteSinus(d);
  };
  Decide(roles, etat, ech_.tvBodeZMaxAbs, premiereFrequence, ajuste);
}

// Works in three stages: the reference fit, which can end the attempt alone, then a state for each
// output channel, then a single correction chosen by priority. It only ever clears `accepte`, so
// the caller must set it to true beforehand.
void TPointBodeZ::Decide(const TRolesPoint& roles, TEtatPoint& etat, const ParVoie<float>& maxAbs,
                         bool premiereFrequence, const Ajusteur& ajuste) const {
  const std::vector<float>& R = unite_.calibresEAStandard;
  const float ampMin = unite_.AmpMinBodeZ;
  const int in = roles.voieEntree;
  const auto vin = static_cast<std::size_t>(in);
  // Only the flags of one attempt are cleared here. entreeEcretee, diminutionFaite, abandon and
  // the unstable counts must survive until DebutFrequence resets them.
  etat.e.fill(kVoieCorrecte);
  etat.augmenter = etat.diminuer = etat.mesurerEncore = etat.accepteSature = false;

  // The reference channel first.
  const std::optional<TResultatAjustement> fitEntree = ajuste(in);
  if (!fitEntree) {
    // Fewer than 3 samples a period: nothing can be fitted at this frequency.
    etat.e[vin] = kVoieNonMesurable;
    etat.abandon = true;
    etat.accepte = false;
    return;
  }
  ResultatAjustement(etat, in, *fitEntree);
  switch (fitEntree->code) {
    case kSignalEcrete:
      etat.e[vin] = kEntreeEcretee;
      etat.entreeEcretee = true;
      etat.accepte = false;
      // A clipped reference makes every gain meaningless, so the amplitude drops by 10 % and the
      // output channels are not examined.
      etat.X *= 0.9L;
      LimiteBasse(etat);
      etat.emettre = true;
      return;
    case kAmplitudeTropFaible:
    case kAmplitudeInstable:
    case kAjustementDouteux:
      // The reference is not usable: the attempt failed and is measured again (the outputs
      // would otherwise be stored against an earlier fit).
      if (fitEntree->code == kAjustementDouteux) etat.e[vin] = kEntreeDouteuse;
      etat.accepte = false;
      etat.mesurerEncore = true;
      etat.emettre = false;
      return;
    default: break;
  }

  for (const int c : roles.voiesActives) {
    if (c == in) continue;
    const auto v = static_cast<std::size_t>(c);
    const float M = maxAbs[v];
    const int cal = etat.cal[v];
    int e = kVoieCorrecte;
    // This case has to come first: the test on cal + 1 further down would index past the most
    // sensitive range.
    if (cal == kCalibreSensible) {
      if (M < 2.0f * ampMin) {
        if (etat.niveau < 1) {
          // The amplitude is raised by the same factor as after a fit too small.
          e = kVoieAAmplifier;
          etat.augmenter = true;
          etat.F = 1.2f;
          etat.accepte = false;
        } else {
          // With the amplitude already at its upper limit nothing is left to raise, so the channel
          // gets the smallest amplitude and phase 0 in place of a fit, and the point can still be
          // accepted.
          e = kVoieAuPlancher;
          etat.A[v] = ampMin;
          etat.phi[v] = 0.0f;
        }
      } else if (M > 0.9f * R[kCalibreSensible]) {
        e = kVoieTropGrande;
        etat.accepte = false;
      }
    } else if (M < 0.85f * R[static_cast<std::size_t>(cal + 1)]) {
      // The two thresholds leave a gap that stops a channel from swinging between ranges: for a
      // range of 1 V, it enters below 0.85 V and leaves again above 0.9 V.
      e = kVoieTropPetite;
      etat.accepte = false;
    } else if (cal == 0 && M > 0.995f * R[0]) {
      // There is no larger range to go to, so only a smaller generator amplitude can help.
      e = kVoieSature;
      etat.diminuer = true;
      etat.F = 0.8f;
      etat.accepte = false;
    } else if (cal > 0 && M > 0.9f * R[static_cast<std::size_t>(cal)]) {
      e = kVoieTropGrande;
      etat.accepte = false;
    }
    if (e == kVoieCorrecte) {
      const std::optional<TResultatAjustement> fit = ajuste(c);
      if (!fit) {
        e = kVoieNonMesurable;
      } else {
        ResultatAjustement(etat, c, *fit);
        switch (fit->code) {
          case kAjustementBon: {
            // The reference was fitted before this loop, so its amplitude belongs to the same
            // acquisition as the channel's.
            etat.G = static_cast<float>(20.0 * std::log10(etat.A[v] / etat.A[vin]));
            if (etat.G > 15.0f && etat.ePrec[v] != kVoieAuPlancher && etat.A[v] > 5.01f) {
              e = kVoieEcretee;
              etat.augmenter = false;
              etat.diminuer = true;
              // Aims the output at 95 % of 5.01 V: an amplitude of 8 V gives F of about 0.595.
              etat.F = 0.95f * 5.01f / etat.A[v];
              // If lowering would bring the reference down to ten times the smallest amplitude or
              // less, the point is kept as measured.
              if (etat.A[vin] * etat.F <= 10.0f * ampMin) {
                e = kVoieCorrecte;
                etat.accepteSature = true;
              } else {
                etat.accepte = false;
              }
            }
            break;
          }
          case kSignalEcrete:
            // At the smallest amplitude nothing can be lowered, so the channel keeps the fit it
            // has.
            if (etat.niveau > -1) {
              e = kVoieEcretee;
              etat.diminuer = true;
              etat.F = 0.8f;
              etat.accepte = false;
            }
            break;
          case kAmplitudeTropFaible:
            etat.accepte = false;
            if (etat.niveau == 1) {
              e = kVoieNonMesurable;
            } else {
              e = kVoieAuPlancher;
              etat.augmenter = true;
              etat.F = 1.2f;
            }
            break;
          case kAmplitudeInstable:
            // The count runs over all attempts at this frequency: the first two unstable fits ask
            // for a new measurement, the third gives the channel up.
            if (++etat.instables[v] < 3) {
              etat.accepte = false;
              etat.mesurerEncore = true;
              etat.emettre = false;
            } else {
              e = kVoieNonMesurable;
            }
            break;
          default: break;
        }
      }
    }
    etat.e[v] = e;
  }
  // One channel that cannot be measured is enough to give up the whole frequency.
  for (const int c : roles.voiesActives) {
    if (etat.e[static_cast<std::size_t>(c)] == kVoieNonMesurable) etat.abandon = true;
  }
  if (etat.abandon) etat.accepte = false;

  const auto changeCalibres = [&](int sens) {
    // sens +1: the channels found too small go one range more sensitive; -1: those too large
    // one range less sensitive; 0: both.
    for (const int c : roles.voiesActives) {
      // The reference is skipped because ChoisitCalibreEntree sets its range from the amplitude at
      // the next attempt.
      if (c == in) continue;
      const auto v = static_cast<std::size_t>(c);
      if (etat.e[v] == kVoieTropPetite && sens >= 0) ++etat.cal[v];
      if (etat.e[v] == kVoieTropGrande && sens <= 0) --etat.cal[v];
      etat.cal[v] = std::clamp(etat.cal[v], 0, kCalibreSensible);
      MajQuantum(etat, c);
    }
  };

  if (etat.accepteSature || etat.abandon) return;
  // A repeated measurement must run under the same conditions, so amplitude and ranges stay
  // untouched.
  if (etat.mesurerEncore) return;
  if (etat.diminuer && etat.augmenter) {
    etat.diminutionFaite = true;
    return;
  }
  if (etat.diminuer) {
    etat.diminutionFaite = true;
    etat.accepte = false;
    etat.X *= etat.F;
    LimiteBasse(etat);
    etat.emettre = true;
    // Only the channels found too small change range here; for those found too large, the lower
    // amplitude may already be enough.
    changeCalibres(+1);
    return;
  }
  // Once lowered at a frequency, the amplitude is not raised again there.
  if (etat.augmenter && !etat.entreeEcretee && !etat.diminutionFaite) {
    etat.accepte = false;
    // The first frequency starts from a low amplitude and doubles it to get near the goal quickly;
    // later ones start from the previous amplitude and need smaller steps.
    etat.X = premiereFrequence ? 2.0L * etat.X : etat.F * etat.X;
    // With a limit of 10 V, 8.4 V raised by 1.2 gives 10.08 V, which is set to 10 V and marked as
    // the upper limit.
    if (etat.X > 0.995L * roles.UeMaxBodeZ) {
      etat.X = roles.UeMaxBodeZ;
      etat.niveau = 1;
    } else {
      etat.niveau = 0;
    }
    etat.emettre = true;
    changeCalibres(-1);
    return;
  }
  float maxA = 0.0f;
  bool calibresEtablis = true;
  for (const int c : roles.voiesActives) {
    const auto v = static_cast<std::size_t>(c);
    if (etat.e[v] == kVoieTropGrande || etat.e[v] == kVoieTropPetite) {
      calibresEtablis = false;
    } else {
      maxA = std::max(maxA, etat.A[v]);
    }
  }
  // Even a point with good fits is measured again while the amplitude can still grow. The loop
  // ends when a channel nears 5 V, the gain is high with at least 1 V present, or the limit is
  // reached.
  if (maxA < 4.995f && (etat.G < 15.0f || maxA < 1.0f) && !etat.diminutionFaite &&
      calibresEtablis && etat.niveau != 1) {
    etat.accepte = false;
    // The largest amplitude respects the user's limit and what the output can give.
    const long double plafond = std::min<long double>(
        {9.8L, roles.UeMaxBodeZ, unite_.maxUSA > 0 ? unite_.maxUSA : 9.8L});
    const long double k = premiereFrequence ? 2.0L : 1.2L;
    // The last term keeps the largest channel from passing 9.5 V; it only matters when doubling
    // with maxA above 4.75 V. The floor of 1e-6 avoids a division by zero.
    etat.X = std::min({plafond, etat.X * k, 9.5L * etat.X / std::max(maxA, 1e-6f)});
    if (etat.X > 9.5L || etat.X >= plafond) {
      etat.niveau = 1;
      etat.X = plafond;
    }
    etat.emettre = true;
    return;
  }
  if (!calibresEtablis) {
    etat.accepte = false;
    // The amplitude needs no change at this point, so ranges may move in both directions at once.
    changeCalibres(0);
  }
}

// ---- Attempts --------------------------------------------------------------------------------

void TPointBodeZ::Stabilise(const TRolesPoint& roles, long double W) {
  // The window system runs at least every slice; the wait sleeps between.
  const auto attend = [&](long double secondes) {
    while (!protocole_.sortieBoucleX && protocole_.typeSortieMP == TCodeSortie::Aucun) {
      const long double resteMs =
          secondes * 1000.0L - static_cast<long double>(platform::GetTickCount() - tEmission_);
      if (resteMs <= 0) break;
      platform::ProcessMessages();
      // Rounding up makes a remainder below 1 ms still sleep instead of spinning through the loop.
      platform::Sleep(static_cast<std::int64_t>(std::ceil(std::min(resteMs, kTrancheStabilisationMs))));
    }
  };
  // Both waits count from the same tick, so the total is the longer of the two and not their sum:
  // 0.5 s and 0.2 s end after 0.5 s.
  attend(roles.dureeTempoBodeZ);
  attend(W);
}

bool TPointBodeZ::Essai(const TRolesPoint& roles, TEtatPoint& etat, double f, long double T,
                        int P, bool premiereFrequence) {
  etat.accepte = true;
  uniteAbsente_ = false;
  dureesRefusees_ = false;
  // The range must follow the amplitude that Decide may have changed, before the sine is emitted
  // and sampled.
  ChoisitCalibreEntree(roles, etat);
  if (etat.emettre) {
    TEmis_ = T;
    fEmise_ = f;
    unite_.EmissionFrequenceBodeZ(TEmis_, fEmise_, etat.X, roles.sortieGBF);
  }
  // The tick is taken even when nothing new was emitted, so a repeated measurement waits the full
  // settling time again.
  tEmission_ = platform::GetTickCount();
  Stabilise(roles, static_cast<long double>(P) * T);
  bool fait = false;
  // A read error is tried again up to the limit of the run; refused durations end the loop, since
  // the same request would be repeated.
  for (int essai = 0; essai < roles.EssaisAcquisition() && !fait; ++essai) {
    if (!unite_.Presente()) {
      uniteAbsente_ = true;
      break;
    }
    const int r = Acquiert(roles, etat, TEmis_, f, static_cast<double>(fEmise_), P);
    if (r == 0) fait = true;
    if (r == 2 || protocole_.sortieBoucleX) break;
  }
  if (!fait && !protocole_.sortieBoucleX) protocole_.PosteCode(TCodeSortie::PointBodeZ);
  // Messages run before the exit test so that a request raised by a handler is seen before any
  // fit.
  platform::ProcessMessages();
  if (uniteAbsente_ || protocole_.sortieBoucleX) return false;
  Controle(roles, etat, premiereFrequence);
  return true;
}

// Amplitude, limit state and ranges are deliberately not reset: the values that suited the
// previous frequency are the starting point for this one.
void TPointBodeZ::DebutFrequence(TEtatPoint& etat) const {
  etat.emettre = true;
  etat.entreeEcretee = false;
  etat.diminutionFaite = false;
  etat.accepteSature = false;
  etat.abandon = false;
  etat.accepte = true;
  etat.ePrec.fill(kVoieCorrecte);
  etat.instables.fill(0);
}

TIssueFrequence TPointBodeZ::MesureFrequence(const TRolesPoint& roles, TEtatPoint& etat,
                                             double f, long double T, int P,
                                             bool premiereFrequence) {
  DebutFrequence(etat);
  essais_ = 0;
  while (essais_ < kEssaisMax) {
    ++essais_;
    if (!Essai(roles, etat, f, T, P, premiereFrequence)) return TIssueFrequence::Sortie;
    // The next attempt needs these states: a channel that was at its floor is exempt from the
    // reduction for high gain.
    etat.ePrec = etat.e;
    if (etat.accepte || etat.abandon) break;
  }
  if (etat.abandon) return TIssueFrequence::Abandonnee;
  if (etat.accepte) return TIssueFrequence::Acceptee;
  return TIssueFrequence::NonMesuree;
}

}  // namespace analyse_bodez
