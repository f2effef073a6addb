#pragma once
// The acquisition side of the simulated unit: one frame (or an endless stream in continuous
// mode) of samples taken at the sample period, started by the trigger, with a pretrigger,
// delivered through the FIFO interleaved by input.
//
// The settings are latched when the acquisition starts. Samples become due as simulated time
// passes (AvanceJusqua); nothing is delivered before the trigger instant, then the frame holds
// the `nbPretrig` instants before the trigger instant followed by the trigger instant and the
// ones after it, `nbPts` instants in all.
//
// The FIFO counts the instants that are due, but their values are computed only when the FIFO
// is read, a block of instants at a time, input by input. A value depends on the unit's state
// (calibres, signals, outputs), which the unit keeps constant between its calls: before the
// state changes, the unit has every due value computed (Calcule), so that each value is the
// one of the state at its instant.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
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
  // Codes (0..4095) of an input at `nombre` instants from `tick`, `periode` ticks apart; the
  // engine multiplies them by 16 for the FIFO.
  using Echantillonneur = std::function<void(int entree, std::int64_t tick, std::int64_t periode,
                                             std::size_t nombre, std::uint16_t* codes)>;
  // The lowest and highest codes that an input can give while the unit's state stays as it
  // is, when they are known.
  using BornesCodes = std::function<std::optional<std::pair<int, int>>(int entree)>;
  static constexpr std::size_t kCapaciteFifo = std::size_t{1} << 20;
  // Sampling instants that one trigger search may examine.
  static constexpr std::int64_t kInstantsRechercheMax = 1'000'000;

  AcquisitionEngine(Echantillonneur echantillonneur, BornesCodes bornes);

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
  void Vide();
  std::size_t EnAttente() const { return mots_.size() - lus_ + instantsEnAttente_ * r_.ordre.size(); }
  bool Deborde() const { return deborde_; }
  // Computes the values of every instant due: the unit's state is about to change.
  void Calcule();

  // Trigger results (valid once the trigger instant is reached): the samples just before and
  // at the trigger instant on the threshold input (code × 16), and the delay between the
  // external step and the trigger instant, in ticks.
  bool Declenche() const { return declenche_; }
  std::uint16_t MotPre() const { return motPre_; }
  std::uint16_t MotPost() const { return motPost_; }
  std::int64_t RetardExterne() const { return retardExterne_; }

 private:
  // Instants due whose values are not computed yet: `nombre` instants from `tick`.
  struct Instants {
    std::int64_t tick = 0;
    std::int64_t nombre = 0;
  };

  std::int64_t Instant(std::int64_t k) const { return debut_ + k * r_.periodeTicks; }
  // Looks for the threshold crossing among the instants up to `limite`, examining at most
  // `budget` of them. True when found (indexDecl_ is then set).
  bool ChercheSeuil(std::int64_t limite, std::int64_t budget);
  // True when the source's codes, whatever they are within their bounds, cannot trigger
  // within `nombre` instants and change the arming in a known way: the search then passes
  // over them without computing them.
  bool PasseSansCroiser(std::int64_t nombre);
  void Preleve(std::int64_t tick);
  // Computes at least `instants` due instants (fewer when fewer are due) into mots_.
  void CalculeInstants(std::int64_t instants);
  // Clears the arming, the trigger results, the delivery position and the overflow.
  void OublieTrame();

  Echantillonneur echantillonneur_;
  BornesCodes bornes_;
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
  // Delivery: the values computed (mots_ from lus_ on), then the instants due after them.
  std::int64_t prochainInstantTrame_ = 0;
  std::vector<std::uint16_t> mots_;
  std::size_t lus_ = 0;
  std::deque<Instants> instantsDus_;
  std::size_t instantsEnAttente_ = 0;
  bool deborde_ = false;
  // Codes of one input for a block of instants.
  std::vector<std::uint16_t> codes_;
};

}  // namespace ql7sim
