#pragma once
// The board layer of the Telmar library: the exchange of a question with its reply over the link,
// the recovery after a bad reply and the loop that every board command runs.
//
// Questions go out as 8-bit text; every received byte becomes one character of the reply with the
// same code (0 to 255). The board keeps its own copy of the device handle, refreshed only by the
// recovery step: it is null at load, so the first command's first try is refused and its recovery
// opens the link.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/d2xx/library/ftd2xx_k4.h"
#include "telmar/board_parameters.h"

namespace telmar {

// How a question is exchanged with its reply.
enum class TEchange {
  Standard,  // ExecuteQuestionReponse with the reply's length and time-out
  Attente,   // EcritEtAttendDonnees with the time-out: the first read that brings bytes
  UneFois,   // EcritEtLitUneFois: one read, answered at once
};

// Board model, told by the description under which the unit was opened.
enum TModeleCarte : std::uint8_t { _MC_INCONNU = 0, _MC_TELMAR = 1, _MC_TELMAR_VARDO = 2 };

// Colour of an input's LED.
enum TEtatLED : std::uint8_t { _LED_ETEINT = 0, _LED_BLEU = 1, _LED_ROUGE = 2, _LED_MAUVE = 3 };

// Period of a generator output's samples.
enum TTemporisationSortie : std::uint8_t {
  _50NS = 0,
  _100NS = 1,
  _200NS = 2,
  _1MICROS = 3,
  _2MICROS = 4,
  _10MICROS = 5,
  _20MICROS = 6,
  _100MICROS = 7,
  _200MICROS = 8,
  _1MILLIS = 9,
  _2MILLIS = 10,
  _10MILLIS = 11,
  _20MILLIS = 12,
  _100MILLIS = 13,
  _200MILLIS = 14,
  _1S = 15,
};

// A channel list: channel numbers (0 to 3 inputs, 4 to 7 sensors); negative entries are unused.
using TOrdreVoie = std::array<int, 9>;

// Speed class of an acquisition; a permanent one (TA_Continue) starts with the question "M".
enum TTypeAcquisition : int {
  TA_HightFast = 0,
  TA_Fast = 1,
  TA_Medium = 2,
  TA_Slow = 3,
  TA_Continue = 4,
};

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
  TEchange echange = TEchange::Standard;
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

  // Exchanges a command's question once, the way the command says (TEchange).
  static std::string Echange(const CommandeCarte& commande);

  // The standard command loop: exchanges the question, and on a rejected reply recovers and tries
  // again, up to the command's number of tries. Returns the accepted reply, or the empty text when
  // every try was rejected.
  static std::string ExecuteCommande(const CommandeCarte& commande);

  // The board commands. Each builds its question, runs it through the command loop with its own
  // reply length, time-out and number of tries, and returns the value of the accepted reply, or
  // the empty text when every try was rejected (the channel reads: -1).

  // Active channels: the first six non-negative entries of the list, in list order ("V").
  static std::string ConfigureListeVoieActive(const TOrdreVoie& listeVoieActive);
  // Points per frame ("N").
  static std::string ConfigureNombrePointAcquisition(int i_nombreDePoint);
  // Pretrigger points from a percentage of the frame, within the frame; none without a trigger
  // ("O").
  static std::string ConfigurePretrig(int aPourcentagePretrig, int aNombreDePoint);
  // Trigger type (0 none, 1 external, 2 rising, 3 falling, 4 threshold), source channel and the
  // 12-bit code of the level ("E"). The type is remembered for the pretrigger. Returns the text
  // between the reply's "E" and its first ":".
  static std::string ConfigureSynchro(int type, int source, int seuil);
  // Sampling period in seconds ("P").
  static std::string ConfigureTempsEchantillonnage(double aTeSeconde);
  // Starts an acquisition: "M" for a permanent one, else "D" after draining. The two-byte reply is
  // returned as it came.
  static std::string DemarreAcquisition(int aTypeAcquisition);
  // Stops the acquisition ("%"): drops what waits, then tries while the link holds. Returns the
  // whole reply.
  static std::string StoppeAcquisition();
  // Sensors present, as eight hexadecimal digits ("J").
  static std::string DonneListeCapteur();
  // The board's serial number ("2") and identification ("I"), without padding.
  static std::string DonneNumeroSerie();
  static std::string DonneIdentificationCarte();
  // Firmware version ("W").
  static std::string DonneVersionCentrale();
  // Reads the parameter block into the record ("0"); returns its 208 bytes. The record is left
  // alone when no reply is accepted.
  static std::string InitialiseParametreCarte(TInfoParametrage& infoParametrage);
  // Writes the parameter block ("Y"); returns the 208 bytes that the board echoes when they match
  // the record.
  static std::string EcritParametreCarte(const TInfoParametrage& infoParametrage);
  // Selects the calibre of an input (0, 1, 10, 15 or 30) and remembers it, even one the board has
  // no code for ("C").
  static std::string SelectionneCalibre(int numeroDevoie, int valeurCalibre);
  // LED of an input ("$l"); returns the whole reply.
  static std::string CommandeLed(int indiceDeVoie, TEtatLED etatLed);
  // Generator outputs (code 1, 2, or 3 for both; "dG" also 0); each returns the whole reply.
  static std::string ReseteSortie(int codeSortieDac);
  static std::string DemarreSortie(int codeSortieDac);
  static std::string ConfigureTempsSortie(int codeSortieDac,
                                          TTemporisationSortie codeTemporisation);
  static std::string ConfigureNombreEchantillonsSortie(int codeSortieDac, int nombreEchantillon);
  // Output samples as text (at most kTailleMaxDonneesSortie characters; longer data is not sent).
  static std::string EcritDonneeSortie(int codeSortieDac, const std::string& donneeSortie);
  // A command for the smart sensors ("5").
  static std::string CommandeCapteur(const std::string& strCommandeCapteur);
  // One raw reading of a channel ("A0", "A"), and of an I2C sensor ("a", sensor index 0 to 3);
  // -1 when no valid reply comes.
  static int LitValeurVoie(int indiceDeVoie);
  static int LitValeurVoie(int indiceDeVoie, int calibreMode);
  static int LitValeurVoieCapteurI2C(int indiceDeVoie, int calibreMode);

  // Board model from the description under which the unit was opened.
  static TModeleCarte EvalueTypeDeCarte();
  // Board model from an identification text: unknown unless characters 1 to 6 or 7 to 12 are
  // "TELMAR".
  static TModeleCarte EvalueTypeDeCarte(const std::string& chaineIdentifiant);

  static constexpr std::size_t kTailleMaxDonneesSortie = 400;

  // The calibre last selected for an input 0 to 3 (0 at load and for other channels).
  static int CalibreSelectionne(int numeroDevoie);
  // The trigger type last sent (0 at load).
  static int TypeSynchroEnvoye();

  // The handle every exchange uses.
  static FT_HANDLE HandleCarte();
  // Back to the state at load (no handle, no calibre, no trigger). Does not close anything.
  static void Reinitialise();
};

// The commands' memory (calibres, trigger type) back to its state at load.
void ReinitialiseEtatCommandes();

// The value of a reply: the text between its first ":" and its first "@". Empty when either is
// missing or the "@" comes first.
std::string ValeurReponse(const std::string& reponse);

}  // namespace telmar
