/*
 * Sends a question to the board over the USB link and collects the reply, recovering and trying
 * again when the reply is rejected. A command enters at ExecuteCommande, and Echange picks one of
 * three ways of reading, all built on Ecrit and Lit. A wrong reply leads to draining the receive
 * queue, and silence to a reconnection, which is where the shared handle gets its value. The
 * exchanges share that handle and the buffers with no lock here, so they must not overlap.
 */
#include "telmar/telmar_board.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/time_seam.h"
#include "telmar/ftdi_link.h"

namespace telmar {

namespace {

FT_HANDLE handleCarte = nullptr;
std::vector<char> tamponEmission(TCarteTelmar::kTailleTamponEmission);
std::vector<std::uint8_t> tamponReception(TCarteTelmar::kTailleTamponReception);
std::array<std::uint8_t, TCarteTelmar::kTailleTamponLectureUnique> tamponLectureUnique{};

// The board's handle when it is still the open link; a handle that the link has closed since is
// never handed to the D2XX library again, and counts as no handle.
FT_HANDLE HandleUtilisable() {
  return handleCarte != nullptr && handleCarte == HandleLienUSB() ? handleCarte : nullptr;
}

// Gives 0 for a missing link as for silence, so the waiting loops simply run on to their time-out.
std::uint32_t Lit(std::uint8_t* tampon, std::size_t taille) {
  FT_HANDLE handle = HandleUtilisable();
  std::uint32_t lus = 0;
  if (handle == nullptr || taille == 0) return 0;
  // Only the count matters: a failed read reports none.
  FT_Read(handle, tampon, static_cast<std::uint32_t>(taille), &lus);
  // The cap keeps the subtraction from restant in ExecuteQuestionReponse from wrapping below zero.
  return std::min<std::uint32_t>(lus, static_cast<std::uint32_t>(taille));
}

// Appends by count, so a zero byte stays in the reply instead of ending it.
void Ajoute(std::string& texte, const std::uint8_t* octets, std::uint32_t nombre) {
  texte.append(reinterpret_cast<const char*>(octets), nombre);
}

// Writes the question once; false when the write is refused.
bool Ecrit(const std::string& question) {
  FT_HANDLE handle = HandleUtilisable();
  if (handle == nullptr) return false;
  // Grows for a long question: 500 characters need 501 places. The final zero is not counted in
  // what FT_Write sends.
  if (tamponEmission.size() < question.size() + 1) tamponEmission.resize(question.size() + 1);
  std::copy(question.begin(), question.end(), tamponEmission.begin());
  tamponEmission[question.size()] = '\0';
  std::uint32_t ecrits = 0;
  return FT_Write(handle, tamponEmission.data(), static_cast<std::uint32_t>(question.size()),
                  &ecrits) == FT_OK;
}

bool TempsEcoule(std::int64_t debut, std::int64_t dureeMs) {
  return platform::GetTickCount() - debut >= dureeMs;
}

}  // namespace

std::string TCarteTelmar::ExecuteQuestionReponse(const std::string& strQuestion, int iTailleReponse,
                                                 std::uint32_t timeOutMs) {
  const std::int64_t debut = platform::GetTickCount();
  std::string reponse;
  if (!Ecrit(strQuestion)) return reponse;
  std::size_t restant = std::min<std::size_t>(static_cast<std::size_t>(std::max(iTailleReponse, 0)),
                                              kTailleTamponReception);
  // Each turn reads before it checks the clock, so even a time-out of 0 gets one read. A short
  // reply is returned as it stands, for the caller to judge.
  while (restant > 0) {
    const std::uint32_t lus = Lit(tamponReception.data(), restant);
    Ajoute(reponse, tamponReception.data(), lus);
    restant -= lus;
    if (restant > 0) platform::Sleep(kPauseLectureMs);
    if (TempsEcoule(debut, timeOutMs)) break;
  }
  return reponse;
}

std::string TCarteTelmar::EcritEtAttendDonnees(const std::string& question,
                                               std::uint32_t timeOutMs) {
  const std::int64_t debut = platform::GetTickCount();
  std::string reponse;
  if (!Ecrit(question)) return reponse;
  for (;;) {
    const std::uint32_t lus = Lit(tamponReception.data(), kTailleTamponLectureUnique);
    Ajoute(reponse, tamponReception.data(), lus);
    // Leaves at the first bytes without waiting for more, so a reply that arrives in pieces gives
    // only its first piece.
    if (lus > 0) break;
    platform::Sleep(kPauseLectureMs);
    if (TempsEcoule(debut, timeOutMs)) break;
  }
  return reponse;
}

std::string TCarteTelmar::EcritEtLitUneFois(const std::string& question) {
  std::string reponse;
  if (!Ecrit(question)) return reponse;
  const std::uint32_t lus = Lit(tamponLectureUnique.data(), tamponLectureUnique.size());
  Ajoute(reponse, tamponLectureUnique.data(), lus);
  return reponse;
}

std::string TCarteTelmar::AttendReponse(int iTailleReponse) {
  std::fill(tamponReception.begin(), tamponReception.end(), 0);
  const std::size_t taille = std::min<std::size_t>(
      static_cast<std::size_t>(std::max(iTailleReponse, 0)), kTailleTamponReception);
  std::string reponse;
  Ajoute(reponse, tamponReception.data(), Lit(tamponReception.data(), taille));
  return reponse;
}

int TCarteTelmar::DonneNombreOctetDisponible() {
  FT_HANDLE handle = HandleUtilisable();
  std::uint32_t enAttente = 0;
  if (handle == nullptr || FT_GetQueueStatus(handle, &enAttente) != FT_OK) return 0;
  return static_cast<int>(std::min<std::uint32_t>(enAttente, 0x7FFFFFFF));
}

void TCarteTelmar::VideReception() {
  const std::int64_t debut = platform::GetTickCount();
  std::uint32_t lus = 0;
  // Without the time limit, a board that keeps sending would hold this loop forever.
  do {
    lus = Lit(tamponReception.data(), kTailleTamponReception - 1);
  } while (lus > 0 && !TempsEcoule(debut, kDureeMaxVidageMs));
}

FT_HANDLE TCarteTelmar::RepriseCommunication(int longueurReponse) {
  if (longueurReponse != 0) {
    VideReception();
  } else {
    // After a failed reconnection the null handle makes the next write fail, and that empty reply
    // leads back to this branch.
    handleCarte = ReconnecteCentraleUSB() == 0 ? HandleLienUSB() : nullptr;
  }
  return handleCarte;
}

std::string TCarteTelmar::Echange(const CommandeCarte& commande) {
  switch (commande.echange) {
    case TEchange::Attente:
      return EcritEtAttendDonnees(commande.question, commande.timeOutMs);
    case TEchange::UneFois:
      return EcritEtLitUneFois(commande.question);
    case TEchange::Standard:
      break;
  }
  return ExecuteQuestionReponse(commande.question, commande.tailleReponse, commande.timeOutMs);
}

std::string TCarteTelmar::ExecuteCommande(const CommandeCarte& commande) {
  // At load with three tries, the first write is refused for want of a handle, the empty reply
  // triggers a reconnection, and the second try is the first that can reach the board. Recovery
  // follows the last rejected try too.
  for (int essai = 0; essai < commande.essais; ++essai) {
    std::string reponse = Echange(commande);
    // The letters are tested first, so accepteReponse sees only replies that begin as expected.
    const bool acceptee = reponse.starts_with(commande.lettres) &&
                          (!commande.accepteReponse || commande.accepteReponse(reponse));
    if (acceptee) return reponse;
    const int longueur = static_cast<int>(reponse.size());
    reponse.clear();
    if (RepriseCommunication(longueur) == nullptr && commande.abandonneSansLien) break;
  }
  return {};
}

FT_HANDLE TCarteTelmar::HandleCarte() { return handleCarte; }

void TCarteTelmar::Reinitialise() {
  handleCarte = nullptr;
  ReinitialiseEtatCommandes();
}

// In "X:0A1B@" the marks are at 1 and 6, so the value is the 4 characters from position 2, "0A1B".
std::string ValeurReponse(const std::string& reponse) {
  const std::size_t debut = reponse.find(':');
  const std::size_t fin = reponse.find('@');
  if (debut == std::string::npos || fin == std::string::npos || fin < debut) return {};
  return reponse.substr(debut + 1, fin - debut - 1);
}

}  // namespace telmar
