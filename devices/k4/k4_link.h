#pragma once
// The USB serial link of the K4 unit: the FTDI D2XX library loaded at run time by path and
// bound by function name, the unit's FTDI device opened by its description, the byte
// primitives, and the command exchange Send_K4.
//
// The unit echoes every command character that the host writes; a command's answer comes
// framed as ":" text "@" LF CR; calibration data, generator tables and samples travel as raw
// bytes (samples two bytes each, low byte first).
//
// The link state is held once for the whole module (liaisonK4()): the program keeps at most one
// K4 driver alive at a time and every driver object works on that one link. The class can also
// be instantiated on its own (the tests do).
//
// Waits: every timed wait reads the clock through platform::GetTickCount(); while nothing has
// been received a wait gives the processor away for 1 ms (platform::Sleep) before it polls the
// receive queue again. None of these waits pumps window messages.
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/d2xx/library/ftd2xx_k4.h"
#include "platform/library_loader.h"
#include "platform/time_seam.h"

namespace k4 {

// FTDI description of the unit's USB bridge.
inline constexpr const char* kDescriptionK4 = "Torva-K4";
// Link settings made at every opening.
inline constexpr std::uint32_t kVitesseLiaison = 1'250'000;
inline constexpr std::uint8_t kXON = 0x11;
inline constexpr std::uint8_t kXOFF = 0x13;
inline constexpr std::uint32_t kTimeOutLectureMs = 100;
inline constexpr std::uint32_t kTimeOutEcritureMs = 1000;
// Buffers of the link.
inline constexpr std::size_t kTailleTamponReception = 64 * 1024;
inline constexpr std::size_t kTailleTamponEmission = 1024;
// Longest description given to FT_OpenEx (a 50-byte zero-terminated buffer).
inline constexpr int kLongueurMaxDescription = 49;
// Limits of the command exchange.
inline constexpr std::uint32_t kAttenteEchoMs = 1000;
inline constexpr std::uint32_t kAttenteDebutReponseMs = 1000;
inline constexpr std::uint32_t kAttenteCaractereReponseMs = 5000;
inline constexpr std::uint32_t kAttenteFinReponseMs = 1000;
// Longest answer text: the unit's longest answer has 48 characters; a longer one is noise, and
// the exchange ends there.
inline constexpr int kLongueurMaxReponse = 64;
// Bound of AttendreCaractere: the calibration and generator-table exchanges wait this long for
// each awaited character, so that a unit that stops answering cannot hold the program.
inline constexpr std::uint32_t kAttenteCaractereMaxMs = 5000;
// Reading one sample byte: tries, and the sleep after each failed try.
inline constexpr int kEssaisOctetEchantillon = 100;
inline constexpr std::int64_t kPauseOctetEchantillonMs = 100;

inline constexpr char kESC = 27;
inline constexpr char kLF = 10;
inline constexpr char kCR = 13;

// The 12 D2XX entry points that the link binds, in binding order.
struct FonctionsFTDI {
  decltype(&::FT_OpenEx) FT_OpenEx = nullptr;
  decltype(&::FT_Close) FT_Close = nullptr;
  decltype(&::FT_Read) FT_Read = nullptr;
  decltype(&::FT_Write) FT_Write = nullptr;
  decltype(&::FT_SetBaudRate) FT_SetBaudRate = nullptr;
  decltype(&::FT_SetDataCharacteristics) FT_SetDataCharacteristics = nullptr;
  decltype(&::FT_SetFlowControl) FT_SetFlowControl = nullptr;
  decltype(&::FT_SetRts) FT_SetRts = nullptr;
  decltype(&::FT_SetChars) FT_SetChars = nullptr;
  decltype(&::FT_Purge) FT_Purge = nullptr;
  decltype(&::FT_SetTimeouts) FT_SetTimeouts = nullptr;
  decltype(&::FT_GetQueueStatus) FT_GetQueueStatus = nullptr;
};

class LiaisonK4 {
 public:
  LiaisonK4();
  ~LiaisonK4();
  LiaisonK4(const LiaisonK4&) = delete;
  LiaisonK4& operator=(const LiaisonK4&) = delete;

  // Full path of the D2XX library file, loaded by the next ChargeFTDI(false) (the driver's
  // FNomDLL).
  void setCheminBibliotheque(const QString& chemin) { cheminBibliotheque_ = chemin; }
  const QString& cheminBibliotheque() const { return cheminBibliotheque_; }

  // ---- Library ---------------------------------------------------------------------------------

  // liberer true: closes the link if open and unloads the library; returns true. liberer
  // false: loads the library (when none is loaded) and binds its 12 entry points; returns
  // whether the library is loaded and bound. A library that lacks one of the entry points is
  // refused (unloaded, false), so that no call can go through a missing function. The driver's
  // CentraleInstallee follows the result.
  bool ChargeFTDI(bool liberer);
  // (Re)opens the link: binds the library when needed, closes an open handle, opens the device
  // "Torva-K4", makes the link settings and purges both buffers. True when the device is open.
  bool Open_K4();
  // Closes the link and unloads the library.
  void FermeEtLibereFTDI();

  // ---- One-line wrappers of the entry points ------------------------------------------------

  // Opens by description (cut to 49 characters); the link-open flag follows the status.
  FT_STATUS OuvreFTDIParDescription(const QString& description);
  void FermeFTDI();
  // Reads up to n bytes into the receive buffer; returns how many came.
  std::uint32_t LitOctetsFTDI(std::uint32_t n);
  // Writes the first n bytes of the transmit buffer; a write failing with status 1 (invalid
  // handle) or 4 (I/O error) reopens the link and, when it opened again, writes once more.
  // Returns the bytes written.
  std::uint32_t EcritOctetsFTDI(std::uint32_t n);
  void PurgeReceptionFTDI();
  void PurgeEmissionFTDI();
  // Bytes waiting in the receive queue (0 when the query fails).
  std::uint32_t OctetsEnAttenteFTDI();

  // ---- Byte primitives
  // ---------------------------------------------------------------------------

  // Writes the low byte of the character; nothing when the link is closed.
  void EcrireUnCaractere(QChar aCaractere);
  // Writes the bytes in blocks of at most 1024, without echo; nothing when the link is closed.
  void EcrireNOctets(std::span<const std::uint8_t> Caracteres);
  // Take one byte when one is waiting; never wait.
  bool LireUnCaractere(QChar& aCaractere);
  bool LireUnOctet(std::uint8_t& aOctet);
  // One byte within aTimeOut ms.
  bool LireUnCaractereTimeOut(QChar& aCaractere, std::uint32_t aTimeOut);
  // Reads until the character arrives, dropping every other one; false when it has not come
  // within kAttenteCaractereMaxMs.
  bool AttendreCaractere(QChar aCaractere);
  // Reads until the character arrives or aTimeOut ms have passed, dropping every other one.
  bool AttendreUnCaractereTimeOut(QChar aCaractere, std::uint32_t aTimeOut);
  // One sample value: the low byte, then the high byte, each with up to 100 tries 100 ms apart;
  // high × 256 + low, or -1 when a byte does not come. When it was the high byte that did not
  // come, the low byte is gone with it and the stream may be out of step: valeurPerdue() tells.
  int LitValeurBrute();
  bool valeurPerdue() const { return valeurPerdue_; }

  // One sample value of a stream read over several calls: the low byte, then the high byte.
  // Waits until `echeance` (tick count) at most, in sleeps of at most 100 ms, pumping the window
  // messages around each and giving up as soon as `continuer` says no. A low byte that came by
  // then is kept for the next call, so that a value split by the deadline is never lost.
  // Returns the value, kValeurAbsente (nothing more by the deadline, or the wait was ended), or
  // kValeurPerdue when the high byte has not come within 10 s of its low byte (the low byte is
  // dropped: what follows may be out of step).
  static constexpr int kValeurAbsente = -1;
  static constexpr int kValeurPerdue = -2;
  template <typename Continuer>
  int LitValeurEchantillon(std::int64_t echeance, Continuer continuer);
  // Forgets a low byte kept from an earlier call (a new run, a purge).
  void OublieValeurEnCours() { octetBasEnAttente_ = false; }
  // Reads and drops every byte waiting in the receive queue.
  void ViderReception();

  // ---- Command exchange
  // --------------------------------------------------------------------------

  // Sends the command character by character, each awaiting its echo, and returns the text of
  // the unit's answer (between ":" and "@", followed by LF and CR), or the empty text on any
  // missing echo or delimiter, or an answer longer than kLongueurMaxReponse. An empty command
  // only reads an answer.
  QString Send_K4(const QString& aTexte);

  // ---- State -----------------------------------------------------------------------------------

  bool bibliothequeLiee() const { return bibliothequeLiee_; }
  bool liaisonOuverte() const { return liaisonOuverte_; }
  FT_HANDLE handle() const { return handle_; }
  FT_STATUS dernierStatut() const { return dernierStatut_; }
  std::uint32_t nbOctetsEnAttente() const { return nbOctetsEnAttente_; }
  const std::vector<std::uint8_t>& tamponReception() const { return tamponReception_; }
  // Why the last ChargeFTDI(false) failed (empty after a success).
  const QString& erreurChargement() const { return erreurChargement_; }

 private:
  std::uint32_t ecritTampon(std::uint32_t n);
  // The waiting part of LitValeurEchantillon: false when the wait must end now.
  bool AttenteOctetEchantillon(std::int64_t echeance);

  bool valeurPerdue_ = false;
  bool octetBasEnAttente_ = false;
  std::uint8_t octetBas_ = 0;
  std::int64_t instantOctetBas_ = 0;

  QString cheminBibliotheque_;
  platform::SharedLibrary bibliotheque_;
  FonctionsFTDI ft_;
  bool bibliothequeLiee_ = false;
  bool liaisonOuverte_ = false;
  FT_HANDLE handle_ = nullptr;
  FT_STATUS dernierStatut_ = FT_OK;
  std::uint32_t nbOctetsEnAttente_ = 0;
  std::vector<std::uint8_t> tamponReception_;
  std::array<std::uint8_t, kTailleTamponEmission> tamponEmission_{};
  QString erreurChargement_;
};

// The link of the module, shared by every K4 driver object.
LiaisonK4& liaisonK4();

template <typename Continuer>
int LiaisonK4::LitValeurEchantillon(std::int64_t echeance, Continuer continuer) {
  for (;;) {
    std::uint8_t octet = 0;
    while (LireUnOctet(octet)) {
      if (!octetBasEnAttente_) {
        octetBas_ = octet;
        octetBasEnAttente_ = true;
        instantOctetBas_ = platform::GetTickCount();
        continue;
      }
      octetBasEnAttente_ = false;
      return octet * 256 + octetBas_;
    }
    if (octetBasEnAttente_ && platform::GetTickCount() - instantOctetBas_ >=
                                  kEssaisOctetEchantillon * kPauseOctetEchantillonMs) {
      octetBasEnAttente_ = false;
      return kValeurPerdue;
    }
    if (!continuer() || !AttenteOctetEchantillon(echeance)) return kValeurAbsente;
  }
}

}  // namespace k4
