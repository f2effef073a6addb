#pragma once
// Polling the unit's FIFO: how one LireFifo result is classified, and what an empty read does
// (RetourFIFOZero sleeps the unit's polling period, counts the time waited and turns a wait
// that has lasted too long into an exit code). It never reads the unit and never pumps events;
// the frame routines do that around each call.
#include <cstdint>

class TCentrale;
class TProtocoleSortie;

// What a frame routine does with one LireFifo result, tested in this order.
enum class TClasseLecture {
  FluxInterrompu,       // -50: FluxAudioInterrompu, end of frame
  PasDeDeclenchement,   // -51: PasDEchantillons, end of frame, leave the loop
  ErreurUnite,          // -10 or less, or more words than the buffer holds: end of frame
  Fin,                  // the unit stopped or the loop is to be left: end of frame
  Donnees,              // n > 0 words to convert
  Vide,                 // 0: RetourFIFOZero
  Transitoire,          // -1 .. -9: read again without sleeping (time is counted, events pumped)
};

// The FIFO buffer holds 256 words; a larger count is a unit error.
inline constexpr int kTailleFifo = 256;

TClasseLecture ClasseLectureFifo(int n, bool acqPeriodiqueEnCours, bool sortieBoucleX);

// The durations that the time-outs depend on.
struct TDureesAttente {
  int modeGeneral = 0;          // 0 sweep, 1 XY, 2 spectrum, 3 Bode, 4 impedance
  int TypeDecl = 0;             // 0 none, 1 threshold, 2 external, 3 automatic
  double dureeTotaleDo = 0;     // sweep and XY frame, s
  double dureeTotaleDoSX = 0;   // spectrum frame, s
};

class TAttenteFifo {
 public:
  static constexpr long double kTrancheBodeZMs = 10.0L;
  // Seconds waited without data; reset by the frame routine when it triggers the unit and on
  // every read that brings samples.
  long double dtAttente = 0;
  // Bode and impedance point: planned acquisition time (s), tick count when it was triggered,
  // time since then (ms).
  long double tBodeZ = 0;
  std::int64_t tDeclBodeZ = 0;
  std::int64_t dtAttenteDeclBodeZ = 0;

  // A Bode or impedance point's read brought samples: the second without data counts from now.
  void DonneesRecuesBodeZ();

  // Called after a read that returned 0. In the Bode and impedance modes it sleeps a short
  // slice (a third of the acquisition, at most kTrancheBodeZMs) and posts PointBodeZ once a
  // second has passed since the trigger request or the last read that brought samples: a slow
  // point keeps streaming its samples for longer than that.
  void RetourFIFOZero(const TDureesAttente& durees, TCentrale& unite, TProtocoleSortie& protocole);

  // Transient results (-1 .. -9): the time since the first of a run of them is measured on the
  // clock; once it exceeds the no-samples limit the unit is taken as failed (PasDEchantillons).
  // Returns true when the code was posted.
  bool LectureTransitoire(TCentrale& unite, TProtocoleSortie& protocole);
  // Any other result ends a run of transient results.
  void FinTransitoires() { debutTransitoiresMs_ = -1; }

  // The limits, for the tests and the read-outs.
  static float AllocationTrame(const TDureesAttente& durees);
  static double LimiteSynchroAuto(const TDureesAttente& durees, const TCentrale& unite);
  static double LimiteSansEchantillons(const TCentrale& unite);

 private:
  std::int64_t debutTransitoiresMs_ = -1;
};
