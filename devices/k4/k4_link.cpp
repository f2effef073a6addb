/*
 * Drives the K4's serial link through the D2XX library, from loading the library up to exchanging
 * text commands. The calls are bound at run time, the device is opened by its description and
 * configured, and the byte, character and command routines are built on the thin wrappers around
 * those calls. Received bytes pass through one shared buffer and sent bytes through another, so a
 * buffer's content lasts until the next transfer in that direction. The wrappers test the open
 * flag before touching the handle, and waiting is done by polling the receive queue against the
 * tick count.
 */
#include "devices/k4/k4_link.h"

#include <algorithm>
#include <cstring>

#include "platform/time_seam.h"

namespace k4 {

namespace {

// An empty poll of the receive queue gives the processor away for this long.
constexpr std::int64_t kPauseSondageMs = 1;

// The tick count has passed start by more than limit.
bool depasse(std::int64_t debut, std::uint32_t limite) {
  // The comparison is strict: with a limit of 5, an elapsed count of 5 still goes on and 6 stops.
  return platform::GetTickCount() - debut > static_cast<std::int64_t>(limite);
}

}  // namespace

LiaisonK4::LiaisonK4() : tamponReception_(kTailleTamponReception, 0) {}

// The driver closes the link with FermeEtLibereFTDI. The destructor makes no call into the
// library: at program exit the library's own state may already be gone.
LiaisonK4::~LiaisonK4() = default;

LiaisonK4& liaisonK4() {
  static LiaisonK4 liaison;
  return liaison;
}

// ---- Library ---------------------------------------------------------------------------------

bool LiaisonK4::ChargeFTDI(bool liberer) {
  if (liberer) {
    // The device is closed while the library is still loaded, because the close call itself lives
    // in the library.
    if (liaisonOuverte_) FermeFTDI();
    bibliotheque_.close();
    ft_ = FonctionsFTDI{};
    bibliothequeLiee_ = false;
    return true;
  }
  if (bibliothequeLiee_) return true;
  erreurChargement_.clear();
  if (!bibliotheque_.isOpen() && !bibliotheque_.open(cheminBibliotheque_)) {
    erreurChargement_ = bibliotheque_.errorText();
    return false;
  }
  // The calls are bound into a local table and copied to the member once all are found, so a
  // failed load leaves no half-filled table behind.
  FonctionsFTDI f;
  const bool complet =
      bibliotheque_.bind(f.FT_OpenEx, "FT_OpenEx") && bibliotheque_.bind(f.FT_Close, "FT_Close") &&
      bibliotheque_.bind(f.FT_Read, "FT_Read") && bibliotheque_.bind(f.FT_Write, "FT_Write") &&
      bibliotheque_.bind(f.FT_SetBaudRate, "FT_SetBaudRate") &&
      bibliotheque_.bind(f.FT_SetDataCharacteristics, "FT_SetDataCharacteristics") &&
      bibliotheque_.bind(f.FT_SetFlowControl, "FT_SetFlowControl") &&
      bibliotheque_.bind(f.FT_SetRts, "FT_SetRts") &&
      bibliotheque_.bind(f.FT_SetChars, "FT_SetChars") &&
      bibliotheque_.bind(f.FT_Purge, "FT_Purge") &&
      bibliotheque_.bind(f.FT_SetTimeouts, "FT_SetTimeouts") &&
      bibliotheque_.bind(f.FT_GetQueueStatus, "FT_GetQueueStatus");
  if (!complet) {
    // A library without one of the calls is not a usable D2XX library.
    erreurChargement_ = QString::fromStdString(bibliotheque_.missingSymbol());
    bibliotheque_.close();
    return false;
  }
  ft_ = f;
  bibliothequeLiee_ = true;
  return true;
}

bool LiaisonK4::Open_K4() {
  if (!bibliothequeLiee_ && !ChargeFTDI(false)) return false;
  // An open link is closed first, otherwise its handle would be overwritten and the device would
  // stay held.
  if (liaisonOuverte_) FermeFTDI();
  if (OuvreFTDIParDescription(QString::fromLatin1(kDescriptionK4)) != FT_OK) return false;
  ft_.FT_SetBaudRate(handle_, kVitesseLiaison);
  ft_.FT_SetDataCharacteristics(handle_, FT_BITS_8, FT_STOP_BITS_1, FT_PARITY_NONE);
  ft_.FT_SetFlowControl(handle_, FT_FLOW_RTS_CTS, kXON, kXOFF);
  ft_.FT_SetChars(handle_, 0, 0, 0, 0);
  ft_.FT_SetTimeouts(handle_, kTimeOutLectureMs, kTimeOutEcritureMs);
  ft_.FT_SetRts(handle_);
  PurgeReceptionFTDI();
  PurgeEmissionFTDI();
  return true;
}

void LiaisonK4::FermeEtLibereFTDI() {
  if (liaisonOuverte_) FermeFTDI();
  ChargeFTDI(true);
  bibliothequeLiee_ = false;
  liaisonOuverte_ = false;
}

// ---- Wrappers ----------------------------------------------------------------------------------

FT_STATUS LiaisonK4::OuvreFTDIParDescription(const QString& description) {
  if (!bibliothequeLiee_) {
    liaisonOuverte_ = false;
    handle_ = nullptr;
    return FT_DEVICE_NOT_OPENED;
  }
  // The array is zero-filled and one byte longer than the longest text copied, so the description
  // always ends with a null byte.
  char texte[kLongueurMaxDescription + 1] = {};
  const QByteArray octets = description.left(kLongueurMaxDescription).toLatin1();
  std::memcpy(texte, octets.constData(), static_cast<std::size_t>(octets.size()));
  FT_HANDLE h = nullptr;
  const FT_STATUS statut = ft_.FT_OpenEx(texte, FT_OPEN_BY_DESCRIPTION, &h);
  // The flag and the handle change together: a failed opening leaves the link closed with a null
  // handle.
  liaisonOuverte_ = statut == FT_OK;
  handle_ = liaisonOuverte_ ? h : nullptr;
  return statut;
}

void LiaisonK4::FermeFTDI() {
  if (handle_ != nullptr) ft_.FT_Close(handle_);
  // A closed handle is never used again: the library may give its value to another device.
  handle_ = nullptr;
  liaisonOuverte_ = false;
}

std::uint32_t LiaisonK4::LitOctetsFTDI(std::uint32_t n) {
  if (!liaisonOuverte_) return 0;
  // The request is cut to the buffer size, so a caller asking for more gets the rest by calling
  // again.
  n = std::min<std::uint32_t>(n, kTailleTamponReception);
  std::uint32_t recus = 0;
  dernierStatut_ = ft_.FT_Read(handle_, tamponReception_.data(), n, &recus);
  return recus;
}

std::uint32_t LiaisonK4::ecritTampon(std::uint32_t n) {
  std::uint32_t ecrits = 0;
  if (!liaisonOuverte_) return 0;
  dernierStatut_ = ft_.FT_Write(handle_, tamponEmission_.data(), n, &ecrits);
  return ecrits;
}

std::uint32_t LiaisonK4::EcritOctetsFTDI(std::uint32_t n) {
  n = std::min<std::uint32_t>(n, kTailleTamponEmission);
  std::uint32_t ecrits = ecritTampon(n);
  // The second write needs no new copy of the data, since reopening does not touch the send
  // buffer. Other error statuses are not retried.
  if (dernierStatut_ == FT_INVALID_HANDLE || dernierStatut_ == FT_IO_ERROR) {
    // The unit went away and may be back: reopen (settings, purges) and write once more. When
    // the reopening fails there is no handle to write to.
    if (Open_K4()) ecrits = ecritTampon(n);
  }
  return ecrits;
}

void LiaisonK4::PurgeReceptionFTDI() {
  octetBasEnAttente_ = false;
  if (liaisonOuverte_) ft_.FT_Purge(handle_, FT_PURGE_RX);
}

void LiaisonK4::PurgeEmissionFTDI() {
  if (liaisonOuverte_) ft_.FT_Purge(handle_, FT_PURGE_TX);
}

std::uint32_t LiaisonK4::OctetsEnAttenteFTDI() {
  std::uint32_t n = 0;
  // A failed query counts as an empty queue, so polling callers simply keep waiting until their
  // own limit.
  if (!liaisonOuverte_ || ft_.FT_GetQueueStatus(handle_, &n) != FT_OK) n = 0;
  nbOctetsEnAttente_ = n;
  return n;
}

// ---- Byte primitives ---------------------------------------------------------------------------

void LiaisonK4::EcrireUnCaractere(QChar aCaractere) {
  if (!liaisonOuverte_) return;
  tamponEmission_[0] = static_cast<std::uint8_t>(aCaractere.unicode() & 0xFF);
  EcritOctetsFTDI(1);
}

void LiaisonK4::EcrireNOctets(std::span<const std::uint8_t> Caracteres) {
  if (!liaisonOuverte_) return;
  std::size_t pos = 0;
  while (pos < Caracteres.size()) {
    // Longer data goes out in buffer-sized pieces: twice the buffer size plus one byte takes three
    // writes.
    const std::size_t n = std::min(Caracteres.size() - pos, kTailleTamponEmission);
    std::copy_n(Caracteres.begin() + static_cast<std::ptrdiff_t>(pos), n, tamponEmission_.begin());
    EcritOctetsFTDI(static_cast<std::uint32_t>(n));
    pos += n;
    // A write that reopened the link and failed again leaves it closed: stop there.
    if (!liaisonOuverte_) return;
  }
}

bool LiaisonK4::LireUnOctet(std::uint8_t& aOctet) {
  if (!liaisonOuverte_) return false;
  // The queue is checked first because a read of a byte that has not arrived would block until the
  // library's read timeout.
  if (OctetsEnAttenteFTDI() == 0) return false;
  if (LitOctetsFTDI(1) != 1) return false;
  aOctet = tamponReception_[0];
  return true;
}

bool LiaisonK4::LireUnCaractere(QChar& aCaractere) {
  std::uint8_t octet = 0;
  if (!LireUnOctet(octet)) return false;
  aCaractere = QChar(static_cast<char16_t>(octet));
  return true;
}

bool LiaisonK4::LireUnCaractereTimeOut(QChar& aCaractere, std::uint32_t aTimeOut) {
  const std::int64_t debut = platform::GetTickCount();
  // The queue is tried before the clock, so even a limit of 0 gives one attempt.
  for (;;) {
    if (LireUnCaractere(aCaractere)) return true;
    if (depasse(debut, aTimeOut)) return false;
    platform::Sleep(kPauseSondageMs);
  }
}

bool LiaisonK4::AttendreUnCaractereTimeOut(QChar aCaractere, std::uint32_t aTimeOut) {
  const std::int64_t debut = platform::GetTickCount();
  for (;;) {
    QChar c;
    const bool lu = LireUnCaractere(c);
    if (lu && c == aCaractere) return true;
    // The limit covers the whole wait and is also checked after a dropped character, so a steady
    // flow of other characters cannot prolong it indefinitely.
    if (depasse(debut, aTimeOut)) return false;
    // A character other than the awaited one is dropped and the next one looked at at once.
    if (!lu) platform::Sleep(kPauseSondageMs);
  }
}

bool LiaisonK4::AttendreCaractere(QChar aCaractere) {
  return AttendreUnCaractereTimeOut(aCaractere, kAttenteCaractereMaxMs);
}

// Reads one 16-bit value, low byte first: 0x34 then 0x12 gives 18 * 256 + 52 = 4660. Results lie
// in 0 to 65535, which leaves -1 free to mean that no complete value came.
int LiaisonK4::LitValeurBrute() {
  auto octet = [this](std::uint8_t& o) {
    for (int essai = 0; essai < kEssaisOctetEchantillon; ++essai) {
      if (LireUnOctet(o)) return true;
      platform::Sleep(kPauseOctetEchantillonMs);
    }
    return false;
  };
  std::uint8_t bas = 0;
  std::uint8_t haut = 0;
  valeurPerdue_ = false;
  if (!octet(bas)) return -1;
  if (!octet(haut)) {
    // The low byte has already left the queue here, so this flag tells a half-read value from one
    // that never started.
    valeurPerdue_ = true;
    return -1;
  }
  return haut * 256 + bas;
}

bool LiaisonK4::AttenteOctetEchantillon(std::int64_t echeance) {
  const std::int64_t reste = echeance - platform::GetTickCount();
  if (reste <= 0) return false;
  platform::ProcessMessages();
  // The sleep is cut to the time left, so it does not aim past the deadline.
  platform::Sleep(std::min(reste, kPauseOctetEchantillonMs));
  platform::ProcessMessages();
  return true;
}

void LiaisonK4::ViderReception() {
  // The count is asked again after each read, which picks up bytes beyond the buffer size and
  // those arriving meanwhile. A read that yields nothing ends the loop, so a failing link cannot
  // hold it.
  for (std::uint32_t n = OctetsEnAttenteFTDI(); n > 0; n = OctetsEnAttenteFTDI()) {
    if (LitOctetsFTDI(n) == 0) return;
  }
}

// ---- Command exchange
// ----------------------------------------------------------------------------

QString LiaisonK4::Send_K4(const QString& aTexte) {
  // Characters go out one at a time, each waiting for its echo, so a missing echo stops the
  // command before the next character is sent.
  for (QChar c : aTexte) {
    EcrireUnCaractere(c);
    // The unit echoes the low byte of what was written.
    if (!AttendreUnCaractereTimeOut(QChar(c.unicode() & 0xFF), kAttenteEchoMs)) return {};
  }
  if (!AttendreUnCaractereTimeOut(QLatin1Char(':'), kAttenteDebutReponseMs)) return {};
  QString reponse;
  QChar c;
  do {
    // The limit applies to each character, so a long answer may take longer in total.
    if (!LireUnCaractereTimeOut(c, kAttenteCaractereReponseMs)) return {};
    reponse.append(c);
    // With a limit of 10, ten characters followed by "@" are accepted, while an eleventh other
    // character gives up.
    if (c != QLatin1Char('@') && reponse.size() > kLongueurMaxReponse) return {};
  } while (c != QLatin1Char('@'));
  // The closing line feed and carriage return are consumed here so that they do not stay queued
  // ahead of the next exchange.
  if (!AttendreUnCaractereTimeOut(QChar(kLF), kAttenteFinReponseMs)) return {};
  if (!AttendreUnCaractereTimeOut(QChar(kCR), kAttenteFinReponseMs)) return {};
  // Removes the final "@". An answer with nothing before it is therefore an empty string, as is
  // the result of a failed exchange.
  reponse.chop(1);
  return reponse;
}

}  // namespace k4
