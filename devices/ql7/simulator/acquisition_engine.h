#pragma once
// The acquisition side of the simulated unit: one frame (or an endless stream in continuous
// mode) of samples taken at the sample period, started by the trigger, with a pretrigger,
// delivered through the FIFO interleaved by input.
//
// The settings are latched when the acquisition starts. Samples become available as simulated
// time passes (AvanceJusqua); nothing is delivered before the trigger instant, then the frame
// holds the `nbPretrig` instants before the trigger instant followed by the trigger instant and
// the ones after it, `nbPts` instants in all.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace ql7sim {

enum class ModeDeclenchement { Aucun, Seuil, Externe };

struct ReglagesAcquisition {
  std::vector<int> ordre;               // inputs of one sampling instant, in FIFO order
  std::int64_t periodeTicks = 8;        // sample period
  std::int64_t nbPts = 0;               // instants per frame
  std::int64_t nbPretrig = 0;           // instants kept before the trigger instant
  ModeDeclenchement mode = ModeDeclenchement::Aucun;
  int source = 0;                       // threshold: input compared
  bool montant = true;                  // threshold: rising (true) or falling crossing
  int seuil = 2048;                     // threshold code
  int hysteresis = 0;                   // codes the signal must clear before a crossing counts
  std::int64_t retardExterneTicks = -1; // external: step after arming (-1: never)
  bool continu = false;                 // continuous: the frame never ends
};

class AcquisitionEngine {
 public:
  // Code (0..4095) of an input at an instant; the engine multiplies it by 16 for the FIFO.
  using Echantillonneur = std::function<std::uint16_t(int entree, std::int64_t tick)>;
  static constexpr std::size_t kCapaciteFifo = std::size_t{1} << 20;
  // Sampling instants that one trigger search may examine.
  static constexpr std::int64_t kInstantsRechercheMax = 1'000'000;

  explicit AcquisitionEngine(Echantillonneur echantillonneur);

  void Demarre(const ReglagesAcquisition& reglages, std::int64_t maintenant);
  // Stops taking samples; the FIFO and the trigger results stay readable.
  void Arrete() { enCours_ = false; }
  // Back to rest (reset or power-on): stopped, FIFO empty, no overflow, and no trigger results
  // left over from an earlier acquisition.
  void Repos();
  // Started, not stopped, and the frame not yet complete.
  bool Actif() const { return enCours_ && !termine_; }

  // Takes every sample due by `tick` (the unit's state is taken as constant until then).
  void AvanceJusqua(std::int64_t tick);
  // On-demand time: the moment at which `bloc` values will wait in the FIFO (or the frame
  // ends), searching for the trigger if needed. Without a trigger within the search budget,
  // the moment of the last instant examined; `maintenant` when nothing can come.
  std::int64_t EcheanceBloc(std::int64_t maintenant, std::size_t bloc);

  // Moves at most `bloc` values into `destination`: a whole block, or what is left once the
  // acquisition has ended. Returns the number moved.
  std::int32_t Lit(std::uint16_t* destination, std::size_t bloc);
  void Vide() { fifo_.clear(); }
  std::size_t EnAttente() const { return fifo_.size(); }
  bool Deborde() const { return deborde_; }

  // Trigger results (valid once the trigger instant is reached): the samples just before and
  // at the trigger instant on the threshold input (code × 16), and the delay between the
  // external step and the trigger instant, in ticks.
  bool Declenche() const { return declenche_; }
  std::uint16_t MotPre() const { return motPre_; }
  std::uint16_t MotPost() const { return motPost_; }
  std::int64_t RetardExterne() const { return retardExterne_; }

 private:
  std::int64_t Instant(std::int64_t k) const { return debut_ + k * r_.periodeTicks; }
  // Looks for the threshold crossing among the instants up to `limite`, examining at most
  // `budget` of them. True when found (indexDecl_ is then set).
  bool ChercheSeuil(std::int64_t limite, std::int64_t budget);
  void Preleve(std::int64_t tick);
  // Clears the arming, the trigger results, the delivery position and the overflow.
  void OublieTrame();

  Echantillonneur echantillonneur_;
  ReglagesAcquisition r_;
  std::int64_t debut_ = 0;
  bool enCours_ = false;
  bool termine_ = false;
  // Trigger search.
  std::int64_t prochainExamen_ = 0;
  bool arme_ = false;
  std::optional<std::int64_t> indexDecl_;
  bool declenche_ = false;
  std::uint16_t motPre_ = 0;
  std::uint16_t motPost_ = 0;
  std::int64_t retardExterne_ = 0;
  // Delivery.
  std::int64_t prochainInstantTrame_ = 0;
  std::deque<std::uint16_t> fifo_;
  bool deborde_ = false;
};

}  // namespace ql7sim
