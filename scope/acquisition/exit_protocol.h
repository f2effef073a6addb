#pragma once
// The change-request protocol between the controls and the acquisition loop. While the loop
// runs, no control changes an acquisition setting itself: it stores the requested value in a
// pending MP* field and either posts an exit code (the frame loop leaves at once and serves it)
// or raises an end-of-frame flag (the loop serves it once the frame being recorded is
// complete). Nothing is posted to the window system; the loop reads these fields.
//
// Two requests made in one pump both survive: a second code waits behind the first instead of
// replacing it, raising a flag never clears a code that another control posted, and the loop
// serves every raised flag, in chain order.
#include <array>
#include <cstddef>
#include <deque>

#include "scope/acquisition/pending_values.h"
#include "shell/loop_exit_codes.h"

// The end-of-frame flags, in the order in which the continuous loops test them.
enum class TDrapeauEFDT {
  ChangeChoixVoieAudio,
  ChangeVoieCap,
  ChangeSensibilite,
  changeInversion,
  changeActiveDecalSens,
  changeDecalSens,
  Capture,
  changeSeuil,
  changePretrig,
  changeTypeDecl,
  changeSensDecl,
  changeCanalSynchro,
  changePositionVert,
  Quitter,
  MiseEnRouteGBF,
  ArretGBF,
  sortieNormaleMP,
  changePE,
  memorise,
};
inline constexpr std::size_t kNbDrapeauxEFDT = 19;

// The six frame loops of the sweep, XY and spectrum modes.
enum class TBoucle {
  BalayagePermanent,
  BalayageMonocoup,
  XYPermanent,
  XYMonocoup,
  SpectrePermanent,
  SpectreMonocoup,
};
inline constexpr std::size_t kNbBoucles = 6;
bool BouclePermanente(TBoucle boucle);
const char* NomBoucle(TBoucle boucle);
const char* NomDrapeau(TDrapeauEFDT drapeau);

// True when the loop serves the code; a code that a loop does not serve only has the effect of
// the exit flag that came with it.
bool CodeServiDansBoucle(TCodeSortie code, TBoucle boucle);
// True when the flag has an effect in the loop (the others are dropped without a message).
bool DrapeauServiDansBoucle(TDrapeauEFDT drapeau, TBoucle boucle);
// The chain of flags that the loop walks after a frame, in order.
const std::array<TDrapeauEFDT, kNbDrapeauxEFDT>& ChaineDrapeaux(TBoucle boucle);
// The unit did not deliver (no trigger, no samples): the unit's presence decides what follows.
inline bool CodeDePresence(TCodeSortie code) {
  return code == TCodeSortie::SynchroAutoSansDeclenchement ||
         code == TCodeSortie::PasDeDeclenchement || code == TCodeSortie::PasDEchantillons;
}

// The pending values of the requests (MPVoie, MPSensibilite ...) are its base.
class TProtocoleSortie : public TValeursEnAttente {
 public:
  // Pending exit code and the exit flag.
  TCodeSortie typeSortieMP = TCodeSortie::Aucun;
  bool sortieBoucleX = false;

  // Posts an exit code and makes the frame loop leave. A different code already pending is
  // kept: the new one waits behind it and is served next.
  void PosteCode(TCodeSortie code);
  // Raises an end-of-frame flag. The frame goes on unless a code is pending; a code that
  // another request posted is never cleared.
  void LeveDrapeau(TDrapeauEFDT drapeau);
  // Raises the memorise flag, which leaves the exit flag as it is.
  void LeveDrapeauMemorise();
  // Withdraws a flag (a request that is posted as a code after all).
  void BaisseDrapeau(TDrapeauEFDT drapeau) { drapeaux_[Index(drapeau)] = false; }
  bool Drapeau(TDrapeauEFDT drapeau) const { return drapeaux_[Index(drapeau)]; }
  bool UnDrapeauLeve() const;
  // Clears every end-of-frame flag.
  void RAZDrapeauxEFDT() { drapeaux_.fill(false); }

  // The code that waits behind typeSortieMP, if any: it becomes typeSortieMP (true), or
  // typeSortieMP becomes Aucun (false).
  bool PasseAuCodeSuivant();
  // Clears the pending code and every code waiting behind it.
  void EffaceCodes();
  std::size_t CodesEnAttente() const { return suivants_.size(); }

 private:
  static std::size_t Index(TDrapeauEFDT drapeau) { return static_cast<std::size_t>(drapeau); }
  std::array<bool, kNbDrapeauxEFDT> drapeaux_{};
  std::deque<TCodeSortie> suivants_;
};
