/*
 * Plays the K4 unit's side of the dialogue: it echoes the host's bytes, gathers them into
 * commands, answers them, and makes up acquisitions from signal functions timed by the platform's
 * tick count. receive feeds octetRecu, which hands complete commands to finCommande; setting texts
 * are only stored there, and reglagesEnVigueur decodes them when F or G starts an acquisition.
 * poll does what depends on time: ending variable-length commands and the output table, searching
 * for the trigger, streaming samples and releasing delayed bytes, so it has to be called
 * regularly. etat_ holds the stage of the acquisition and decides how incoming bytes are taken.
 * Outgoing bytes pass through emetOctet, where the faults act.
 */
#include "devices/k4/simulated_k4.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "devices/k4/k4_link.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"

namespace k4 {

namespace {

// Byte offsets in the 128-byte calibration block. The two input tables hold four 4-byte singles
// each, so input i is found at the table's offset plus 4 * i.
constexpr std::size_t kOffsetAmpliCan = 0;
constexpr std::size_t kOffsetOffsetCan = 16;
constexpr std::size_t kOffsetAmpliDac = 32;
constexpr std::size_t kOffsetOffsetDac = 36;
constexpr std::size_t kOffsetNumeroSerie = 64;
constexpr std::size_t kOffsetDateCalibration = 80;
// Input digit of the trigger input in the E text, by input number.
constexpr char kChiffresEntrees[] = "02461357";
const char* const kNotice = ":OK@\n\r";

// The shifts store the low byte first whatever the host's byte order; litSingle reads it back the
// same way.
void ecritSingle(std::array<std::uint8_t, 128>& bloc, std::size_t offset, float valeur) {
  const auto bits = std::bit_cast<std::uint32_t>(valeur);
  for (int i = 0; i < 4; ++i) bloc[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

float litSingle(const std::array<std::uint8_t, 128>& bloc, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= std::uint32_t{bloc[offset + i]} << (8 * i);
  return std::bit_cast<float>(bits);
}

// Copies at most 16 bytes and writes no terminator, so a reader has to stop at 16 bytes as well as
// at a zero.
void ecritTexte(std::array<std::uint8_t, 128>& bloc, std::size_t offset, const std::string& t) {
  for (std::size_t i = 0; i < 16 && i < t.size(); ++i) bloc[offset + i] = std::uint8_t(t[i]);
}

// Upper-case hexadecimal with at least `chiffres` digits.
std::string hexa(std::uint32_t valeur, int chiffres) {
  static const char kChiffres[] = "0123456789ABCDEF";
  std::string t;
  // The body runs at least once so that 0 still gives one digit before padding.
  do {
    t.insert(t.begin(), kChiffres[valeur & 0xF]);
    valeur >>= 4;
  } while (valeur != 0);
  while (static_cast<int>(t.size()) < chiffres) t.insert(t.begin(), '0');
  return t;
}

// The hexadecimal number of text (no sign, no prefix); false when it is not one.
bool litHexa(const std::string& texte, std::uint32_t& valeur) {
  // Eight digits fill 32 bits, so a longer text is refused before it can overflow. valeur is left
  // untouched by this refusal, which lets callers that ignore the result keep their preset 0.
  if (texte.empty() || texte.size() > 8) return false;
  valeur = 0;
  for (char c : texte) {
    int chiffre = -1;
    if (c >= '0' && c <= '9') chiffre = c - '0';
    if (c >= 'A' && c <= 'F') chiffre = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') chiffre = c - 'a' + 10;
    if (chiffre < 0) return false;
    valeur = valeur * 16 + static_cast<std::uint32_t>(chiffre);
  }
  return true;
}

// Length of the commands that end with their last character; 0 when the length varies.
std::size_t longueurFixe(char lettre) {
  // Lengths count the letter itself: "V0F0F0F0F0F" is 11 characters.
  switch (lettre) {
    case 'V':
      return 11;
    case 'E':
      return 8;
    case 'L':
      return 10;
    case '5':
      return 13;
    default:
      return 0;
  }
}

// Nothing in these commands marks their end; poll closes them after kSilenceFinCommandeMs without
// a byte.
bool longueurVariable(char lettre) {
  return lettre == 'P' || lettre == 'N' || lettre == 'O' || lettre == 'A';
}

}  // namespace

SimulatedK4::SimulatedK4(std::string serialNumber) : SimulatedDevice(kDescriptionK4, serialNumber) {
  for (int i = 0; i < 4; ++i) {
    // 4096 codes span 50 V from -25 V, so 0 V reads (0 + 25) * 4096 / 50 = 2048, the middle of the
    // scale.
    ecritSingle(calibrage_, kOffsetAmpliCan + 4 * i, 50.0f / 4096.0f);
    ecritSingle(calibrage_, kOffsetOffsetCan + 4 * i, -25.0f);
  }
  ecritSingle(calibrage_, kOffsetAmpliDac, 409.6f);
  ecritSingle(calibrage_, kOffsetOffsetDac, 2048.0f);
  ecritTexte(calibrage_, kOffsetNumeroSerie, serialNumber);
  ecritTexte(calibrage_, kOffsetDateCalibration, "2026-01-15");
}

void SimulatedK4::setSignal(int entree, Signal signal) {
  if (entree >= 0 && entree < static_cast<int>(signaux_.size())) {
    signaux_[static_cast<std::size_t>(entree)] = std::move(signal);
  }
}

// Connectors outside 0 .. 3 are ignored. The serial is cut or padded on the right to exactly 8
// characters, "123" becoming "12300000", because reponseNumerosCapteurs reads four pairs from it
// without checking.
void SimulatedK4::setCapteur(int connecteur, int code, const std::string& numeroSerie) {
  if (connecteur < 0 || connecteur > 3) return;
  codesCapteurs_[static_cast<std::size_t>(connecteur)] = code;
  std::string serie = numeroSerie.substr(0, 8);
  serie.resize(8, '0');
  seriesCapteurs_[static_cast<std::size_t>(connecteur)] = serie;
}

// Inverts the calibration the host reads with command 0: volts = code * ampli + offset. The result
// is limited to 12 bits, so +25 V, which computes to 4096, gives 4095.
int SimulatedK4::codeEntree(int entree, double volts) const {
  if (entree < 0 || entree > 3) return 2048;
  const double ampli =
      litSingle(calibrage_, kOffsetAmpliCan + 4 * static_cast<std::size_t>(entree));
  const double offset =
      litSingle(calibrage_, kOffsetOffsetCan + 4 * static_cast<std::size_t>(entree));
  // A zero or non-finite gain would make the division meaningless, so it yields code 0.
  if (ampli == 0.0 || !std::isfinite(ampli)) return 0;
  return static_cast<int>(
      std::clamp<std::int64_t>(platform::Round((volts - offset) / ampli), 0, 4095));
}

// ---- Bytes from the host
// -------------------------------------------------------------------------

void SimulatedK4::receive(const std::uint8_t* data, std::size_t size) {
  if (muette_) return;
  // Restarts the silence that poll measures; one time for the whole block is enough.
  dernierOctetMs_ = platform::GetTickCount();
  for (std::size_t i = 0; i < size; ++i) octetRecu(data[i]);
}

void SimulatedK4::octetRecu(std::uint8_t octet) {
  const char c = static_cast<char>(octet);
  // Table bytes are raw binary: they are not echoed, and even an ESC value is data. Only poll's
  // silence or closed ends this state.
  if (receptionTable_) {
    table_.push_back(octet);
    return;
  }
  // During an acquisition only ESC is obeyed, plus D once a fast recording is complete.
  if (etat_ != Etat::Repos) {
    if (c == kESC) {
      arrete();
      emet(&octet, 1);
    } else if (etat_ == Etat::AttenteD && c == 'D') {
      emet(&octet, 1);
      emet(":");
      // The bound is the last frame of the recording, so the whole memory is sent in one go.
      envoieTrames(trameDeclenchement_ - acq_.pretrig + acq_.nbTrames - 1);
      etat_ = Etat::Repos;
    }
    return;  // anything else is dropped while an acquisition runs
  }
  emet(&octet, 1);  // the echo
  if (c == kESC) {
    commande_.clear();
    return;
  }
  commande_.push_back(c);
  const char lettre = commande_.front();
  if (commande_.size() == 1 && (longueurFixe(lettre) != 0 || longueurVariable(lettre))) return;
  if (commande_.size() < longueurFixe(lettre)) return;
  if (longueurVariable(lettre)) return;  // ends on the host's silence
  finCommande();
}

void SimulatedK4::finCommande() {
  // The buffer is emptied before the command is handled, so the next byte starts a new one.
  const std::string commande = std::exchange(commande_, {});
  if (commande.empty()) return;
  commandes_.push_back(commande);
  const std::string parametre = commande.substr(1);
  switch (commande.front()) {
    case 'I':
      repond("TORVA K4");
      break;
    case '2': {
      // A serial of 16 characters fills its field and leaves no zero, hence the bounded search.
      const auto* debut = calibrage_.data() + kOffsetNumeroSerie;
      repond(std::string(debut, std::find(debut, debut + 16, 0)));
      break;
    }
    case '0':
      emet(":");
      emet(calibrage_.data(), calibrage_.size());
      emet("@\n\r");
      break;
    case 'J':
      repond(reponseCapteurs());
      break;
    case '5':
      repond(reponseNumerosCapteurs());
      break;
    case 'V':
      // Settings are kept as text and sent back unchanged; the driver's EchangeReglage takes only
      // an identical answer as acknowledgement.
      texteV_ = commande;
      repond(commande);
      break;
    case 'P':
      texteP_ = commande;
      repond(commande);
      break;
    case 'N':
      texteN_ = commande;
      repond(commande);
      break;
    case 'E':
      texteE_ = commande;
      repond(commande);
      break;
    case 'O':
      texteO_ = commande;
      repond(commande);
      break;
    case 'L':
      repond(commande);
      break;
    case 'A': {
      // "A" + twice the input number, in decimal.
      if (parametre.empty() || parametre.size() > 3 ||
          !std::all_of(parametre.begin(), parametre.end(),
                       [](char d) { return d >= '0' && d <= '9'; })) {
        break;
      }
      // "A4" reads input 2. The parameter has at most three digits, so stoi cannot overflow, and a
      // malformed one gets only its echo.
      const int entree = std::stoi(parametre) / 2;
      const double t = static_cast<double>(platform::GetTickCount() - debutMs_) / 1000.0;
      const auto& signal = entree < 3 ? signaux_[static_cast<std::size_t>(entree)] : Signal{};
      repond(hexa(static_cast<std::uint32_t>(codeEntree(entree, signal ? signal(t) : 0.0)), 3));
      break;
    }
    case 'F':
    case 'G':
      demarre(commande.front() == 'F');
      break;
    case 'K':
      // The answer to K comes from poll, once the table has been followed by silence.
      receptionTable_ = true;
      table_.clear();
      break;
    default:
      break;  // not a command of the unit: echoed only
  }
}

void SimulatedK4::repond(const std::string& texte) { emet(":" + texte + "@\n\r"); }

// ---- Faults ------------------------------------------------------------------------------------

void SimulatedK4::ajoutePanne(PanneK4 panne) {
  // panne.octet counts from the next byte to be sent: 0 strikes that byte. Negative values are
  // taken as 0.
  pannes_.push_back({panne, octetsEmis_ + std::max<std::int64_t>(panne.octet, 0)});
}

// Bytes already queued in enRoute_ are kept and still leave at their due time.
void SimulatedK4::effacePannes() {
  pannes_.clear();
  retardMs_ = 0;
  intervalleGoutteMs_ = 0;
  silence_ = false;
}

const std::string& SimulatedK4::texteEnVigueur(char lettre) const {
  switch (lettre) {
    case 'V':
      return texteV_;
    case 'P':
      return texteP_;
    case 'N':
      return texteN_;
    case 'E':
      return texteE_;
    default:
      return texteO_;
  }
}

void SimulatedK4::emet(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) emetOctet(data[i]);
  libereOctetsDus();
}

void SimulatedK4::emet(std::string_view octets) {
  for (char c : octets) emetOctet(static_cast<std::uint8_t>(c));
  libereOctetsDus();
}

// Numbers each outgoing byte, applies the faults due at that number, then sends the byte or queues
// it with a due time. Lost and silenced bytes are numbered too, so later faults keep their place.
void SimulatedK4::emetOctet(std::uint8_t octet) {
  const std::int64_t numero = octetsEmis_++;
  // The direct path requires an empty queue; otherwise a new byte would overtake delayed ones.
  if (pannes_.empty() && enRoute_.empty() && !silence_) {
    SimulatedDevice::send(&octet, 1);
    return;
  }
  int copies = 1;
  for (const Panne& p : pannes_) {
    if (p.octetAbsolu != numero) continue;
    switch (p.panne.type) {
      case PanneK4::Type::Retard:
        // The delay adds up and stays for all following bytes, until effacePannes.
        retardMs_ += p.panne.dureeMs;
        break;
      case PanneK4::Type::Perte:
        copies = 0;
        break;
      case PanneK4::Type::Doublon:
        copies = 2;
        break;
      case PanneK4::Type::Insertion:
        // Time 0 marks the stray byte as not yet dated; it is queued ahead of the byte being sent
        // and dated below.
        enRoute_.emplace_back(0, p.panne.valeur);
        break;
      case PanneK4::Type::Silence:
        silence_ = true;
        break;
      case PanneK4::Type::Goutte:
        intervalleGoutteMs_ = std::max<std::int64_t>(p.panne.dureeMs, 1);
        break;
    }
  }
  if (silence_) return;
  const std::int64_t maintenant = platform::GetTickCount();
  for (auto& e : enRoute_) {
    if (e.first == 0) e.first = maintenant + retardMs_;  // a stray byte just queued
  }
  for (int i = 0; i < copies; ++i) {
    std::int64_t du = maintenant + retardMs_;
    if (!enRoute_.empty()) {
      // Bytes keep their order; a trickle spaces them out.
      du = std::max(du, enRoute_.back().first + intervalleGoutteMs_);
    } else if (intervalleGoutteMs_ > 0) {
      // With a 5 ms trickle, three bytes emitted together at 100 ms on an empty queue are due at
      // 105, 110 and 115 ms.
      du = std::max(du, maintenant + intervalleGoutteMs_);
    }
    enRoute_.emplace_back(du, octet);
  }
}

// Stops at the first byte not yet due, which preserves the order of the queue.
void SimulatedK4::libereOctetsDus() {
  const std::int64_t maintenant = platform::GetTickCount();
  while (!enRoute_.empty() && enRoute_.front().first <= maintenant) {
    const std::uint8_t octet = enRoute_.front().second;
    enRoute_.pop_front();
    SimulatedDevice::send(&octet, 1);
  }
}

// Drops a half-received command or table; the stored settings are kept.
void SimulatedK4::closed() {
  commande_.clear();
  receptionTable_ = false;
}

// ---- Acquisition
// ---------------------------------------------------------------------------------

SimulatedK4::Reglages SimulatedK4::reglagesEnVigueur(bool rapide) const {
  Reglages r;
  r.modeRapide = rapide;
  if (texteV_.size() >= 11) {
    for (std::size_t k = 0; k < 5; ++k) {
      // Slot k's digit is character 2 + 2 * k of the V text; F marks an unused slot. The order of
      // the slots is the order of the values within a frame.
      const char d = texteV_[2 + 2 * k];
      if (d == 'F') continue;
      // Only the first slot can carry the output, noted as -1; codeTrame turns that into table
      // values.
      if (k == 0 && d == '8') {
        r.emplacements.push_back(-1);
      } else if (d == '0' || d == '2' || d == '4') {
        r.emplacements.push_back((d - '0') / 2);
      } else {
        r.emplacements.push_back(3);  // an input this unit does not have: mid-scale
      }
    }
  }
  const double nbValeurs = static_cast<double>(std::max<std::size_t>(r.emplacements.size(), 1));
  std::uint32_t p = 0;
  litHexa(texteP_.substr(1), p);
  if (rapide) {
    // P counts up to 65536 in 50 ns steps for each value: PFF38 leaves 200 steps, 10 µs per value,
    // so 20 µs per frame with two slots.
    r.periodeTrame = (65536.0 - static_cast<std::int32_t>(p)) / 2e7 * nbValeurs;
  } else {
    // The text holds the milliseconds minus one: P0001 is a 2 ms frame.
    r.periodeTrame = (static_cast<double>(p) + 1.0) / 1000.0;
  }
  // The period is a divisor when counting elapsed frames, so it must stay above zero.
  if (!(r.periodeTrame >= 1e-5)) r.periodeTrame = 1e-5;
  std::uint32_t n = 0;
  litHexa(texteN_.substr(1), n);
  r.nbTrames = std::max<std::int64_t>(n, 1);
  if (texteE_.size() >= 8) {
    switch (texteE_[1]) {
      case '1':
        r.declenchement = 2;
        break;
      case '2':
      case '3': {
        r.declenchement = 1;
        r.montant = texteE_[1] == '2';
        std::uint32_t seuil = 0;
        litHexa(texteE_.substr(4, 3), seuil);
        r.codeSeuil = static_cast<int>(seuil);
        const char* chiffre = std::strchr(kChiffresEntrees, texteE_[7]);
        // strchr also matches the string's closing zero, so a zero character is excluded. The
        // position is the input number: '4' gives input 2.
        r.entreeSeuil = chiffre != nullptr && texteE_[7] != 0
                            ? static_cast<int>(chiffre - kChiffresEntrees)
                            : 0;
        break;
      }
      default:
        break;
    }
  }
  std::uint32_t o = 0;
  litHexa(texteO_.substr(1), o);
  r.pretrig = o;
  return r;
}

void SimulatedK4::demarre(bool rapide) {
  acq_ = reglagesEnVigueur(rapide);
  debutMs_ = platform::GetTickCount();
  tramesEnvoyees_ = 0;
  octetsEchantillonsEnvoyes_ = 0;
  echantillonsRetenus_.clear();
  // The search starts where a full pretrigger exists, so the first frame sent is never negative,
  // and at 1 at least because each test looks at the frame before.
  trameExaminee_ = std::max<std::int64_t>(acq_.pretrig, 1);
  trameDeclenchement_ = -1;
  etat_ = Etat::AttenteDeclenchement;
  // Without a threshold the trigger is placed at the pretrigger, which makes frame 0 the first one
  // sent.
  if (acq_.declenchement != 1) trameDeclenchement_ = acq_.pretrig;
  // An acquisition without threshold leaves the waiting state at once instead of at the next poll.
  poll();
}

void SimulatedK4::arrete() {
  etat_ = Etat::Repos;
  trameDeclenchement_ = -1;
}

double SimulatedK4::secondesDepuisDebut() const {
  return static_cast<double>(platform::GetTickCount() - debutMs_) / 1000.0;
}

// The value depends on the frame number, not on the time of the call, so irregular polling does
// not distort the signal.
int SimulatedK4::codeTrame(std::int64_t trame, int emplacement) const {
  if (emplacement < 0) {
    if (!tableSortie_.empty()) {
      // The table repeats for as long as the acquisition lasts.
      return tableSortie_[static_cast<std::size_t>(trame) % tableSortie_.size()];
    }
    const double code = litSingle(calibrage_, kOffsetOffsetDac);
    return std::isfinite(code)
               ? static_cast<int>(std::clamp<std::int64_t>(platform::Round(code), 0, 4095))
               : 0;
  }
  if (emplacement > 2) return 2048;
  const auto& signal = signaux_[static_cast<std::size_t>(emplacement)];
  const double t = static_cast<double>(trame) * acq_.periodeTrame;
  return codeEntree(emplacement, signal ? signal(t) : 0.0);
}

// Sends the frames not yet sent up to jusqua, included. tramesEnvoyees_ remembers the position
// between calls, so the slow stream resumes where it stopped.
void SimulatedK4::envoieTrames(std::int64_t jusqua) {
  const std::int64_t premiere = trameDeclenchement_ - acq_.pretrig;
  while (tramesEnvoyees_ < acq_.nbTrames && premiere + tramesEnvoyees_ <= jusqua) {
    const std::int64_t trame = premiere + tramesEnvoyees_;
    for (int emplacement : acq_.emplacements) {
      const int code = codeTrame(trame, emplacement);
      // Low byte first, two bytes per value.
      echantillonsRetenus_.push_back(static_cast<char>(code & 0xFF));
      echantillonsRetenus_.push_back(static_cast<char>(code >> 8));
    }
    ++tramesEnvoyees_;
  }
  envoieEchantillons();
}

void SimulatedK4::envoieEchantillons() {
  std::size_t n = echantillonsRetenus_.size();
  // A negative limit means none. Otherwise the excess stays in echantillonsRetenus_ and poll tries
  // again; the max keeps an already exceeded limit from wrapping to a huge size.
  if (limiteOctets_ >= 0) {
    n = std::min<std::size_t>(
        n, static_cast<std::size_t>(
               std::max<std::int64_t>(limiteOctets_ - octetsEchantillonsEnvoyes_, 0)));
  }
  if (n == 0) return;
  emet(std::string_view(echantillonsRetenus_).substr(0, n));
  echantillonsRetenus_.erase(0, n);
  octetsEchantillonsEnvoyes_ += static_cast<std::int64_t>(n);
}

// Examines every frame elapsed since the last call, so a crossing between two polls is still found
// at its exact frame.
void SimulatedK4::chercheDeclenchement() {
  const std::int64_t dues =
      static_cast<std::int64_t>(std::floor(secondesDepuisDebut() / acq_.periodeTrame));
  const int entree = acq_.entreeSeuil;
  auto code = [&](std::int64_t trame) {
    if (entree > 2) return 2048;
    const auto& signal = signaux_[static_cast<std::size_t>(entree)];
    return codeEntree(entree,
                      signal ? signal(static_cast<double>(trame) * acq_.periodeTrame) : 0.0);
  };
  for (; trameExaminee_ <= dues; ++trameExaminee_) {
    const int avant = code(trameExaminee_ - 1);
    const int apres = code(trameExaminee_);
    // A crossing needs both sides: rising at 2048, codes 2047 then 2048 trigger, while a signal
    // already above must first drop below.
    const bool franchi = acq_.montant ? (avant < acq_.codeSeuil && apres >= acq_.codeSeuil)
                                      : (avant > acq_.codeSeuil && apres <= acq_.codeSeuil);
    if (franchi) {
      trameDeclenchement_ = trameExaminee_;
      return;
    }
  }
}

void SimulatedK4::poll() {
  libereOctetsDus();
  if (muette_) return;
  envoieEchantillons();
  const std::int64_t maintenant = platform::GetTickCount();
  // Runs before the command check. Bytes pair up low byte first, and an odd last byte is dropped.
  if (receptionTable_ && maintenant - dernierOctetMs_ >= kSilenceFinCommandeMs) {
    receptionTable_ = false;
    tableSortie_.clear();
    for (std::size_t i = 0; i + 1 < table_.size(); i += 2) {
      tableSortie_.push_back(static_cast<std::uint16_t>(table_[i] | (table_[i + 1] << 8)));
    }
    emet(":@\n\r");
  }
  if (!commande_.empty() && longueurVariable(commande_.front()) &&
      maintenant - dernierOctetMs_ >= kSilenceFinCommandeMs) {
    finCommande();
  }
  if (etat_ == Etat::AttenteDeclenchement) {
    if (trameDeclenchement_ < 0) chercheDeclenchement();
    if (trameDeclenchement_ < 0) return;
    // Fast mode records silently and announces only when full; slow mode announces the trigger and
    // streams from then on. Control continues below, so one poll can pass through several stages.
    if (acq_.modeRapide) {
      etat_ = Etat::Enregistrement;
    } else {
      emet(kNotice);
      emet(":");
      etat_ = Etat::Flux;
    }
  }
  // With the trigger at frame 10, a pretrigger of 4 and 20 frames, frames 6 to 25 are sent.
  const std::int64_t derniere = trameDeclenchement_ - acq_.pretrig + acq_.nbTrames - 1;
  const std::int64_t dues =
      static_cast<std::int64_t>(std::floor(secondesDepuisDebut() / acq_.periodeTrame));
  if (etat_ == Etat::Enregistrement && dues >= derniere) {
    emet(kNotice);
    etat_ = Etat::AttenteD;
  }
  if (etat_ == Etat::Flux) {
    envoieTrames(std::min(dues, derniere));
    if (tramesEnvoyees_ >= acq_.nbTrames) etat_ = Etat::Repos;
  }
}

std::string SimulatedK4::reponseCapteurs() const {
  std::string t;
  // Each code takes four digits and is multiplied by 64: code 5 gives "0140".
  for (int code : codesCapteurs_) t += hexa(static_cast<std::uint32_t>(code) * 64 & 0xFFFF, 4);
  return t;
}

std::string SimulatedK4::reponseNumerosCapteurs() const {
  if (std::all_of(codesCapteurs_.begin(), codesCapteurs_.end(), [](int c) { return c == 0; })) {
    return std::string(16, '0');
  }
  std::string t(48, '0');
  // Positions below are counted from 1, as the driver reads them; each takes two characters.
  auto place = [&t](int position, const char* deux) {
    t[static_cast<std::size_t>(position - 1)] = deux[0];
    t[static_cast<std::size_t>(position)] = deux[1];
  };
  for (int i = 0; i < 4; ++i) {
    if (codesCapteurs_[static_cast<std::size_t>(i)] == 0) continue;
    place(2 * i + 1, "01");
    // A serial number has its 8 digits (setCapteur pads it).
    const char* s = seriesCapteurs_[static_cast<std::size_t>(i)].data();
    // The serial's pairs are spread over four blocks, last pair first: for connector 0, "12345678"
    // puts "78" at 17, "56" at 25, "34" at 33 and "12" at 41. Connector 3 ends at position 48, the
    // length of the text.
    place(41 + 2 * i, s);
    place(33 + 2 * i, s + 2);
    place(25 + 2 * i, s + 4);
    place(17 + 2 * i, s + 6);
  }
  return t;
}

}  // namespace k4
