#pragma once
// The simulated QL7 unit: its registers, the acquisition engine, the two generator outputs
// playing from the output memory, port B, the sensor connectors and the direct measurement,
// all on simulated time. The exported library functions call this object.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "devices/ql7/ql7_library_interface.h"
#include "devices/ql7/simulator/acquisition_engine.h"
#include "devices/ql7/simulator/input_signals.h"
#include "devices/ql7/simulator/output_memory.h"
#include "devices/ql7/simulator/register_file.h"
#include "devices/ql7/simulator/simulated_circuit.h"
#include "devices/ql7/simulator/ql7_simulator_exports.h"

namespace ql7sim {

class SimulatedUnit {
 public:
  static constexpr std::size_t kTailleJournalMax = std::size_t{1} << 20;

  SimulatedUnit();

  // ---- The driver library's interface ----
  void Reset();
  bool Present() const { return branche_; }
  std::uint8_t LireRegistre(std::int32_t adresse);
  void EcrireRegistre(std::int32_t adresse, std::int32_t valeur);
  void EcrireFifo(const std::uint16_t* tampon, std::int32_t nombre);
  void RecupereCalibration(TCalibrageQL7* calibrage) const;
  std::int32_t LireFifo(std::uint16_t* tampon);
  void ViderFifo();
  std::int32_t TailleTransfertFifo(std::int32_t taille);
  void AfficheInfos() { ++affichagesInfos_; }

  // ---- Test controls ----
  void Reinitialise();
  const std::vector<QL7SimEvenement>& Journal() const { return journal_; }
  void EffaceJournal() { journal_.clear(); }
  void FixeCodeCapteur(std::int32_t connecteur, std::int32_t code);
  void Branche(bool branche);
  // How simulated time moves: on demand (a read that finds less than a block moves it to the
  // moment the block is complete), manually (only AvanceJusqua moves it), or with the wall
  // clock (every call first brings it to the clock's time; a read gives what is due by then).
  enum class ModeTemps { ADemande, Manuel, Reel };
  void FixeModeTemps(ModeTemps mode);
  std::int64_t Maintenant();
  // Moves simulated time forward to `tick` (never backward), taking the samples due.
  void AvanceJusqua(std::int64_t tick);
  void FixeSignal(std::int32_t entree, std::int32_t forme, double amplitude, double frequence,
                  double phase, double decalage);
  // A circuit driven by output `sortie` on input `entree` (genre 0 gives the input its default
  // signal back); false when refused.
  bool FixeCircuit(std::int32_t entree, std::int32_t genre, std::int32_t sortie,
                   double resistance, double valeur);
  // The frequency that an output plays: the periods of its table over the table's duration
  // (0 when it is stopped).
  double FrequenceSortie(int sortie);
  double TensionEntree(int entree) { return TensionEntree(entree, Maintenant()); }
  double TensionSortie(int sortie) { return TensionSortie(sortie, Maintenant()); }
  void FixeRetardExterne(std::int64_t ticks) { retardExterneTicks_ = ticks; }
  const OutputMemory& MemoireSortie() const { return memoire_; }
  void FixeEntreesPortB(std::uint8_t valeur) { entreesPortB_ = valeur; }
  std::uint8_t BrochesPortB() const;
  std::size_t ValeursEnFifo();
  bool DebordementFifo();
  std::int32_t AffichagesInfos() const { return affichagesInfos_; }

 private:
  struct EtatSortie {
    bool enMarche = false;
    std::int64_t depart = 0;
  };

  void Journalise(QL7SimTypeEvenement type, std::int32_t adresse, std::int32_t valeur);
  // Registers 0, nothing running, FIFO empty, no trigger results; the output memory too.
  void MiseSousTension();
  // The same, but the output memory keeps its words (what Reset does).
  void RetourAuRepos();
  void EcritControle(std::uint8_t ancien, std::uint8_t nouveau);
  ReglagesAcquisition ReglagesDepuisRegistres() const;
  int IndexCalibreEntree(int entree) const;
  bool EntreeDifferentielle(int entree) const;
  // True while a circuit is wired: the bench then stands for a real one, and every input's
  // converter dithers its conversions (see TramageEntree). Without a circuit the codes are
  // the plain nearest ones.
  bool BancCable() const;
  std::uint16_t CodeEntree(int entree, std::int64_t tick) const;
  // Codes of an input at `nombre` instants from `tick`, `periode` ticks apart.
  void CodesEntree(int entree, std::int64_t tick, std::int64_t periode, std::size_t nombre,
                   std::uint16_t* codes) const;
  // The lowest and highest codes an input can give while the state stays as it is, if known.
  std::optional<std::pair<int, int>> BornesCodes(int entree) const;
  bool BornesTension(int entree, double& minimum, double& maximum) const;
  double TensionEntree(int entree, std::int64_t tick) const;
  void TensionsEntree(int entree, std::int64_t tick, std::int64_t periode, std::size_t nombre,
                      double* volts) const;
  double TensionSortie(int sortie, std::int64_t tick) const;  // sortie 1 or 2
  void TensionsSortie(int sortie, std::int64_t tick, std::int64_t periode, std::size_t nombre,
                      double* volts) const;
  // The table an output plays, in volts, into `table` (its storage used again), with its
  // sample period and whether it plays once.
  void TableSortie(int sortie, std::vector<double>& table, std::int64_t& periodeTicks,
                   bool& monocoup) const;
  // The circuits driven by an output follow its start or stop at the present moment.
  void SuitSortie(int sortie, bool demarre);
  // The circuit wired by PELMORAX_QL7SIM_CIRCUIT, if any.
  void CircuitDeLEnvironnement();
  // The sensors PELMORAX_QL7SIM_CAPTEURS plugs in, if any.
  void CapteursDeLEnvironnement();
  // With the wall clock: simulated time brought to the clock's time.
  void Rattrape();

  TCalibrageQL7 calibrage_;
  RegisterFile registres_;
  OutputMemory memoire_;
  InputSignals signaux_;
  AcquisitionEngine acquisition_;
  std::array<EtatSortie, 2> sorties_{};
  std::array<SimulatedCircuit, 8> circuits_{};
  std::array<std::uint8_t, 4> capteurs_{};
  std::uint8_t entreesPortB_ = 0;
  std::int64_t retardExterneTicks_ = 0;
  std::size_t tailleBloc_ = 256;
  bool branche_ = true;
  ModeTemps modeTemps_ = ModeTemps::ADemande;
  // With the wall clock: the simulated time and the clock's time when it began following it.
  std::int64_t origineSimulee_ = 0;
  std::int64_t origineHorlogeNs_ = 0;
  std::int64_t maintenant_ = 0;
  std::vector<QL7SimEvenement> journal_;
  std::int32_t affichagesInfos_ = 0;
  // An output's table in volts, built again at each start: a full memory's table is 2 MB, and
  // a sweep starts its outputs at every frequency.
  std::vector<double> tableSortie_;
};

// The one simulated unit of the process.
SimulatedUnit& Unite();

}  // namespace ql7sim
