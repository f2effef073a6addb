#pragma once
// One frequency point of a Bode or impedance run: the generator emits a sine, the circuit
// settles, one acquisition records whole periods of every active channel, a sine is fitted to
// each channel, and the input ranges and the generator amplitude move until one attempt
// changes nothing.
//
// Both runs share this code; what differs is carried by TRolesPoint: which channel is the
// reference of the gain (the Bode input, or the u(Z+R) channel), which output emits, how many
// samples are asked and how many acquisitions an attempt may try.
//
// Every wait goes through the time seam and lets window messages through. Requests reach a
// point only through the exit protocol (sortieBoucleX, typeSortieMP).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "scope/analysis/sine_fit.h"

class TCentrale;
class TProtocoleSortie;
class TAttenteFifo;

namespace analyse_bodez {

inline constexpr int kNbVoies = 4;
template <typename T>
using ParVoie = std::array<T, kNbVoies>;

// The roles of the channels and the differences between the runs.
struct TRolesPoint {
  bool impedance = false;
  std::vector<int> voiesActives;  // physical channels 0..3 in acquisition order, reference included
  int voieEntree = 0;             // reference of the gain: Bode input, or u(Z+R)
  int sortieGBF = 1;              // generator output that emits
  std::int64_t nbEchantillons = 0;  // samples per channel of the run
  float UeMaxBodeZ = 10.0f;       // the user's limit of the generator amplitude, V
  double dureeTempoBodeZ = 0.0;   // settling time after an emission, s

  // A Bode point asks one sample more than it uses and takes its extremes one sample short;
  // the impedance point asks and uses the same number.
  bool EchantillonEnPlus() const { return !impedance; }
  // A Bode attempt tries up to six acquisitions, an impedance attempt one.
  int EssaisAcquisition() const { return impedance ? 1 : 6; }
};

// Channel states of the range and amplitude control.
enum EtatVoie : std::int32_t {
  kVoieCorrecte = 0,
  kVoieTropGrande = 1,      // next less sensitive range
  kVoieTropPetite = -1,     // next more sensitive range
  kVoieAAmplifier = 2,      // too small on the most sensitive range: raise the amplitude
  kVoieAuPlancher = -3,     // too small and nothing left to raise (range), or fit code 2
  kVoieSature = 3,          // saturates the largest range: lower the amplitude
  kVoieEcretee = -2,        // clipped, or too large with a high gain: lower the amplitude
  kEntreeEcretee = 4,       // the reference channel is clipped: lower the amplitude by 10 %
  kEntreeDouteuse = 5,      // the reference channel's fit is poor or implausible
  kVoieNonMesurable = 100,  // give the frequency up
};

// The working state of a run, kept from attempt to attempt and from frequency to frequency.
struct TEtatPoint {
  long double X = 0.9L;         // generator amplitude, V
  int niveau = 0;               // -1 clamped at the smallest amplitude, 1 at the largest
  ParVoie<int> cal{};           // range index (0 the largest)
  ParVoie<float> quantum{};     // 2 × full scale / 4096
  // Per attempt.
  ParVoie<int> e{};
  ParVoie<int> ePrec{};
  ParVoie<int> instables{};     // unstable fits at this frequency
  float F = 1.0f;
  bool emettre = true;
  bool entreeEcretee = false;   // for the whole frequency
  bool augmenter = false;
  bool diminuer = false;
  bool diminutionFaite = false;  // for the whole frequency
  bool mesurerEncore = false;
  bool accepteSature = false;
  bool abandon = false;
  bool accepte = false;
  float G = 0.0f;               // gain of the last well-fitted output channel, dB
  // Fit results.
  ParVoie<float> A{};
  ParVoie<float> phi{};
  ParVoie<float> u{};
  ParVoie<std::int32_t> code{};
};

// The sample store of a point: the samples in volts per physical channel from the trigger on,
// and their extremes.
struct TEchantillonsPoint {
  ParVoie<std::vector<float>> tvBodeZ;
  ParVoie<float> tvBodeZMax{};
  ParVoie<float> tvBodeZMin{};
  ParVoie<float> tvBodeZMaxAbs{};
  std::int64_t n = 0;  // samples after the trigger
  int epsPC = 0;
  int nbPtsPC = 0;
  int nbToursTrame = 0;
  std::int64_t nbPtsTrame1 = 0;
  // For the fit.
  float spp = 0;
  float delta = 0;
  float N = 0;
  int P = 0;
  double dt0X = 0;
};

// What became of one frequency.
enum class TIssueFrequence {
  Acceptee,   // the point can be stored
  Abandonnee,  // a channel was not measurable (err 100)
  NonMesuree,  // 20 attempts without an accepted point (err 2)
  Sortie,      // an exit request or the unit ended the frequency
};

class TPointBodeZ {
 public:
  TPointBodeZ(TCentrale& unite, TProtocoleSortie& protocole, TAttenteFifo& attente);

  // The working state at the start of a run: amplitude min(UeMaxBodeZ, 0.9 V), every range 0.
  void DebutRun(const TRolesPoint& roles, TEtatPoint& etat) const;

  // One acquisition of P periods of the emitted period T. `fNominale` is the list frequency,
  // `fEmise` the emitted one (the Bode point chooses its frame by the first, the impedance
  // point by the second). 0 done, 1 read error or exit while reading, 2 durations refused
  // (PointBodeZ posted).
  int Acquiert(const TRolesPoint& roles, const TEtatPoint& etat, long double T, double fNominale,
               double fEmise, int P);

  // The range of the reference channel for the present amplitude: the most sensitive whose
  // full scale is at least 1.05·X.
  void ChoisitCalibreEntree(const TRolesPoint& roles, TEtatPoint& etat) const;
  // Fits the channels of the last acquisition and decides (ranges, amplitude, accepted, given
  // up, measure again).
  void Controle(const TRolesPoint& roles, TEtatPoint& etat, bool premiereFrequence);
  // The same decision with the fits given by `ajuste` (channel -> fit; none when the channel
  // cannot be fitted) and the channels' extremes.
  using Ajusteur = std::function<std::optional<TResultatAjustement>(int voie)>;
  void Decide(const TRolesPoint& roles, TEtatPoint& etat, const ParVoie<float>& maxAbs,
              bool premiereFrequence, const Ajusteur& ajuste) const;

  // One attempt: range of the reference, emission when asked, settling, acquisition, control.
  // False when the attempt ended by an exit request or the unit (the caller serves the code).
  bool Essai(const TRolesPoint& roles, TEtatPoint& etat, double f, long double T, int P,
             bool premiereFrequence);
  // The flags of a new frequency: emit, nothing clipped or lowered yet, accepted until an
  // attempt says otherwise, no earlier channel states, no unstable fits.
  void DebutFrequence(TEtatPoint& etat) const;
  // Up to 20 attempts at a frequency of the list (f, T), P periods.
  TIssueFrequence MesureFrequence(const TRolesPoint& roles, TEtatPoint& etat, double f,
                                  long double T, int P, bool premiereFrequence);

  const TEchantillonsPoint& Echantillons() const { return ech_; }
  // What the last emission really emitted.
  long double PeriodeEmise() const { return TEmis_; }
  long double FrequenceEmise() const { return fEmise_; }
  // Tick count just after the last emission.
  std::int64_t TickEmission() const { return tEmission_; }
  bool UniteAbsente() const { return uniteAbsente_; }
  // The last attempt's acquisition was refused its durations by the unit.
  bool DureesRefusees() const { return dureesRefusees_; }
  int EssaisFaits() const { return essais_; }

 private:
  void ResultatAjustement(TEtatPoint& etat, int c, const TResultatAjustement& r) const;
  // The amplitude clamped at the unit's smallest one, with its limit state.
  void LimiteBasse(TEtatPoint& etat) const;
  void MajQuantum(TEtatPoint& etat, int c) const;
  void Stabilise(const TRolesPoint& roles, long double W);

  TCentrale& unite_;
  TProtocoleSortie& protocole_;
  TAttenteFifo& attente_;
  TEchantillonsPoint ech_;
  long double TEmis_ = 0;
  long double fEmise_ = 0;
  std::int64_t tEmission_ = 0;
  bool uniteAbsente_ = false;
  bool dureesRefusees_ = false;
  int essais_ = 0;
};

}  // namespace analyse_bodez
