#pragma once
// The sample tables that the generator outputs play, and their timing.
//
// For every emission mode a unit computes two things from its waveform objects: the table's
// timing (sample period and number of samples, sent as the output's settings) and the table's
// content. All timings of a preparation are settled before any table is loaded, so every timing
// member runs before the data member of the same output.
//
// The rules are the same on every unit with outputs; the differences are gathered here under
// the unit's kind:
//  * QL7: one memory of 262144 samples for both outputs, shared by PartageRAMTorva; a table of
//    output 1 starts at 0, a table of output 2 ends at the top of the memory. 12-bit codes.
//  * K4: one output, which plays one code per acquisition instant: its setDureesSA imposes the
//    acquisition's duration and count (and writes them back), so its tables always span the
//    acquisition window.
//  * Telmar: a list of at most 2000 volts per output, converted by the Telmar library (no
//    ValUxSA); its sample period is one of 16 fixed periods.
// The drivers override the emission operations of TCentrale with calls into TTablesSortie.
#include <array>
#include <cstdint>
#include <memory>

#include "devices/unit/acquisition_unit.h"

namespace sorties {

// One code step of the output converter: a 20 V span over 4096 codes (on every unit).
inline constexpr double kPasCode = 20.0 / 4096.0;
// The QL7 and K4 memory that the acquisition and the outputs share.
inline constexpr std::int64_t kTailleMemoire = 262144;
// No output's share is ever below this many samples (an output that is off plays 256).
inline constexpr int kPartMin = 256;

// The sample periods of a Telmar output, by period code (index 0 .. 15).
inline constexpr std::array<double, 16> PeriodesEchSortieTelmar = {
    5e-8, 1e-7, 2e-7, 1e-6, 2e-6, 1e-5, 2e-5, 1e-4, 2e-4, 1e-3, 2e-3, 0.01, 0.02, 0.1, 0.2, 1.0};

enum class GenreUnite { QL7, K4, Telmar };

// Where a table's values go: a unit's output memory (codes) or its list of volts.
class TRemplissageSortie {
 public:
  virtual ~TRemplissageSortie() = default;
  // Starts the table of n samples of output SA.
  virtual void Ouvre(int SA, std::int64_t n) = 0;
  virtual void Ajoute(double U) = 0;
  // Ends the table: what is still held goes to the unit.
  virtual void Ferme() = 0;
};

// The QL7 and K4 way: codes from ValUxSA, sent in blocks of 256 between PrepRemplissageRAM
// (at 0 for output 1, ending at the top of the memory for output 2) and FinRemplissageRAM.
class TRemplissageCodes final : public TRemplissageSortie {
 public:
  explicit TRemplissageCodes(TCentrale& unite) : unite_(unite) {}
  void Ouvre(int SA, std::int64_t n) override;
  void Ajoute(double U) override;
  void Ferme() override;

 private:
  void Envoie();
  TCentrale& unite_;
  int SA_ = 1;
  TFifoQL7 bloc_{};
  int nbDansBloc_ = 0;
};

// The emission operations of one unit. It keeps no state between calls: everything lives in
// the unit's fields and in the waveform objects.
class TTablesSortie {
 public:
  TTablesSortie(TCentrale& unite, GenreUnite genre, std::unique_ptr<TRemplissageSortie> rempl);

  // Periodic and DC.
  void PrepareParTemp_UPer(TuPer& uPer1, int SA, int option);
  void prepareParamPts_Uper(int SA, double per1, int nbPtsMin1, std::int64_t& nbPtsG1,
                            double& dureeG1);
  void prepareDATA_UPer(TuPer& uPer1, int SA);
  void prepareParTemp_UContinue(float uContinue1, int SA);
  void prepareDATA_UContinue(float uContinue1, int SA);
  // Amplitude and frequency modulation.
  void prepareParTemp_Modulation(TuPer& uMod, TuPer& uPor1, int SA, bool frequence);
  void prepareDATA_Modulation(TuPer& uMod, TuPer& uPor1, int SA, bool frequence);
  // Bursts and pulses.
  void PrepareParametresPeriode_Salve(int numSA);
  void prepareParTemp_Salves(TuSalve& USalve1, int SA);
  void prepareDATA_Salves(TuSalve& USalve1, int SA);
  void prepareParTemp_Impulsion(TuImpulsion& uImp1, int SA);
  void prepareDATA_Impulsion(TuImpulsion& uImp1, int SA);
  // The emission sequence, the Bode and impedance sine, the sharing of the memory.
  void ReprepareEmission(int mg9, int SAUt);
  void MAJEmissionQL7(int mg1, int voie1, int contexte);
  void EmissionFrequenceBodeZ(long double& perEm, long double& freqEm, long double ampEm, int SAUt);
  void PartageRAMTorva(int mg9, int SAUt);

  // Minimum points per period of a periodic shape: the code steps that its steepest slope
  // covers in one period, with the shape's floor (a square: 256).
  static int NbPtsMinParPeriode(const TuPer& uPer1);
  // The one test of a composed shape, after detMaxMin, for both its timing and its content:
  // true when its peak is not above one code step (it then plays the idle table at CC).
  static bool ComposeeSansSignal(const TuPer& uPer1);
  // Shift of a square or pulse pattern from its four entries around the wrap.
  static int Rotation(int pAvantDernier, int pDernier, int pPremier, int pSecond);

 private:
  // K4: always output 1.
  int Sortie(int SA) const { return genre_ == GenreUnite::K4 ? 1 : SA; }
  // The output's share of the memory, never below kPartMin.
  std::int64_t Part(int SA) const;
  // The idle timing (2.56 s, 256 samples; the K4 the acquisition's).
  void TempsRepos(int SA, bool applique);
  // A table of the output's current sample count at one voltage.
  void TableConstante(int SA, std::int64_t n, double U);
  // setDureesSA with a count lowered by `pas` until the table fits the share; bounded, with
  // the largest table that fits as fallback.
  void AjusteALaPart(int SA, double& duree, std::int64_t& m, std::int64_t pas);
  void choisitEchantillonnageTelmar(TuPer& uPer1, int SA);
  void PasDuCreneau(TuPer& uPer1, int SA);
  // The modulation table's duration (in uMod.dureeG) and the final count of its fitting loop.
  std::int64_t chercheDureeModulation(TuPer& uMod, const TuPer& uPor1, int SA);
  void ReprepareUneSortie(int SA, bool donnees);

  TCentrale& u_;
  GenreUnite genre_;
  std::unique_ptr<TRemplissageSortie> rempl_;
};

}  // namespace sorties
