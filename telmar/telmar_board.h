#pragma once
// The board layer of the Telmar library: the exchange of a question with its reply over the link,
// the recovery after a bad reply and the loop that every board command runs.
//
// Questions go out as 8-bit text; every received byte becomes one character of the reply with the
// same code (0 to 255). The board keeps its own copy of the device handle, refreshed only by the
// recovery step: it is null at load, so the first command's first try is refused and its recovery
// opens the link.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/d2xx/library/ftd2xx_k4.h"

namespace telmar {

// One board command as the standard loop runs it.
struct CommandeCarte {
  std::string question;   // letters, parameters, line feed
  std::string lettres;    // what an accepted reply starts with
  int tailleReponse = 0;  // bytes of the reply
  std::uint32_t timeOutMs = 0;
  int essais = 1;
  // Further checks of a reply that starts with the letters (exact length, ending...); none when
  // empty.
  std::function<bool(const std::string&)> accepteReponse;
  // Give up as soon as a recovery leaves no usable link (the stop command).
  bool abandonneSansLien = false;
};

class TCarteTelmar {
 public:
  TCarteTelmar() = delete;

  static constexpr std::size_t kTailleTamponReception = 32'768;
  static constexpr std::size_t kTailleTamponLectureUnique = 1'024;
  static constexpr std::size_t kTailleTamponEmission = 423;  // 422 characters and a zero
  static constexpr std::int64_t kPauseLectureMs = 20;
  static constexpr std::int64_t kDureeMaxVidageMs = 300;

  // The standard exchange: writes the question once, then collects the reply until it has
  // iTailleReponse bytes or timeOutMs have passed. The reply may be shorter than asked; it is empty
  // when the write is refused.
  static std::string ExecuteQuestionReponse(const std::string& strQuestion, int iTailleReponse,
                                            std::uint32_t timeOutMs);
  // Exchange whose reply length is not known: the first read that brings bytes is the reply.
  static std::string EcritEtAttendDonnees(const std::string& question, std::uint32_t timeOutMs);
  // Exchange answered at once: a single read (the link's 25 ms read time-out at most).
  static std::string EcritEtLitUneFois(const std::string& question);
  // One read of what is waiting, without sending.
  static std::string AttendReponse(int iTailleReponse);
  // Bytes waiting in the receive queue; 0 when the query fails.
  static int DonneNombreOctetDisponible();
  // Drains the receive queue (for 300 ms at most).
  static void VideReception();
  // Recovery after a rejected reply of longueurReponse bytes: a reply that came but was wrong is
  // drained; no reply at all reconnects the link. Returns the board's handle (null: no usable
  // link).
  static FT_HANDLE RepriseCommunication(int longueurReponse);

  // The standard command loop: exchanges the question, and on a rejected reply recovers and tries
  // again, up to the command's number of tries. Returns the accepted reply, or the empty text when
  // every try was rejected.
  static std::string ExecuteCommande(const CommandeCarte& commande);

  // The handle every exchange uses.
  static FT_HANDLE HandleCarte();
  // Back to the state at load (no handle). Does not close anything.
  static void Reinitialise();
};

// The value of a reply: the text between its first ":" and its first "@". Empty when either is
// missing or the "@" comes first.
std::string ValeurReponse(const std::string& reponse);

}  // namespace telmar
