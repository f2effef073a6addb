/*
 * Simulates an acquisition board on the far side of a D2XX link. The bytes written by the host are
 * gathered into questions ended by a newline; reponseA carries each one out and builds its reply.
 * Replies go through repond, which sends them at once or queues them for paced output; acquisition
 * samples wait until that queue is empty. Both then pass through emet, which applies the faults
 * planned by byte number, and place, which gives each byte an arrival time. Paced and delayed
 * bytes move on when poll is called.
 */
#include "telmar/simulator/simulated_board.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/d2xx/status.h"
#include "platform/time_seam.h"

namespace telmar::simulator {

namespace {

// Fixed field widths: AjusteA pads a shorter text and cuts a longer one, so the replies to "I" and
// "2" keep a constant length.
constexpr std::size_t kLongueurIdentification = 12;
constexpr std::size_t kLongueurNumeroSerie = 19;
// Ends the longer replies. The two-letter acknowledgements end without the "@", and the replies to
// "%", "D" and "M" have no ending at all.
constexpr const char* kFinReponse = "@\n\r";

// 208 is 0xD0, the length that the "Y00D0" question announces.
constexpr std::size_t kTailleBloc = 208;

std::string AjusteA(std::string texte, std::size_t longueur, char remplissage) {
  texte.resize(longueur, remplissage);
  return texte;
}

std::string Hexa(unsigned long valeur, int chiffres) {
  // The width is a minimum: a larger value is not cut, so callers that need exactly two digits
  // mask it first. The buffer has room for the 16 digits of a 64-bit value.
  char texte[24];
  std::snprintf(texte, sizeof texte, "%0*lX", chiffres, valeur);
  return texte;
}

// The upper bound also serves as a range check: EstChiffre(c, '3') accepts 0 to 3.
bool EstChiffre(char c, char max = '9') { return c >= '0' && c <= max; }

// Accepts upper-case digits only. An empty text passes, so callers that need digits check the
// length as well.
bool EstHexa(std::string_view texte) {
  return std::all_of(texte.begin(), texte.end(),
                     [](char c) { return EstChiffre(c) || (c >= 'A' && c <= 'F'); });
}

// Assumes a text already accepted by EstHexa; other characters would give a meaningless value.
unsigned long LitHexa(std::string_view texte) {
  unsigned long valeur = 0;
  for (char c : texte)
    valeur = valeur * 16 + static_cast<unsigned long>(EstChiffre(c) ? c - '0' : c - 'A' + 10);
  return valeur;
}

// A period text: an optional "-", whole seconds, one separator character (the library writes
// the locale's), the fraction. Read digit by digit, whatever the process's locale.
std::optional<double> LitPeriode(const std::string& texte) {
  // Reading "0,0005" sets valeur to 0, meets the separator, then adds each digit at a scale ten
  // times smaller, ending with 5 * 0.0001.
  double valeur = 0.0, echelle = 1.0;
  bool negatif = false, separateur = false, chiffres = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (EstChiffre(c)) {
      chiffres = true;
      if (separateur) {
        echelle /= 10.0;
        valeur += (c - '0') * echelle;
      } else {
        valeur = valeur * 10.0 + (c - '0');
      }
    } else if (c == '-' && i == 0) {
      negatif = true;
    } else if (!separateur && chiffres) {
      // One character that is not a digit is taken as the separator, provided a digit came before
      // it; a second one makes the text unreadable.
      separateur = true;
    } else {
      return std::nullopt;
    }
  }
  // Rejects an empty text and a lone "-".
  if (!chiffres) return std::nullopt;
  return negatif ? -valeur : valeur;
}

// The reply of the two-letter commands.
std::string Acquittement(const std::string& question, bool accepte) {
  // Repeats the first two characters of the question: "dR1" is answered "dROK".
  return question.substr(0, 2) + (accepte ? "OK" : "NO") + "\n\r";
}

}  // namespace

// The base class receives numeroSerie as it stands, and the text is moved into the member
// afterwards; the body must therefore use numeroSerie_.
SimulatedTelmarBoard::SimulatedTelmarBoard(ModeleCarte modele, std::string numeroSerie)
    : SimulatedDevice(modele == ModeleCarte::TelmarVardo ? "Torva Telmar Vardo" : "Torva Telmar",
                      numeroSerie),
      modele_(modele),
      numeroSerie_(std::move(numeroSerie)) {
  setIdentification(modele == ModeleCarte::TelmarVardo ? "TELMAR VARDO" : "TELMAR");
  // The parameter block starts with 16 bytes of serial number, filled up with zeros, then a
  // ten-character text from byte 16. The rest is zero, including the calibration, so codeTension
  // returns its middle code until a calibration is written.
  std::string bloc = numeroSerie_.substr(0, 16);
  bloc.resize(16, '\0');
  bloc += "2026-01-15";
  setParametres(std::move(bloc));
}

void SimulatedTelmarBoard::setParametres(std::string octets) {
  // The block has a fixed size, whatever the caller gives, because the calibration code addresses
  // it by position.
  octets.resize(kTailleBloc, '\0');
  parametres_ = std::move(octets);
}

// Writes a gain and an offset for four inputs with four ranges each. The pair for an input and a
// slot starts at 32 + 40 * input + 8 * slot: input 1 on the 10 V range is at byte 80. Each input
// uses 32 of its 40 bytes; the other 8 are left alone.
void SimulatedTelmarBoard::setCalibrationNominale() {
  constexpr std::array<float, 4> kCalibres = {1.0f, 10.0f, 15.0f, 30.0f};
  // Stores the bits of the float low byte first, using shifts so that the result does not depend
  // on the byte order of the machine.
  const auto ecrit = [this](std::size_t position, float valeur) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &valeur, sizeof bits);
    for (std::size_t i = 0; i < 4; ++i) {
      parametres_[position + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
  };
  for (std::size_t entree = 0; entree < 4; ++entree) {
    for (std::size_t slot = 0; slot < kCalibres.size(); ++slot) {
      const std::size_t position = 32 + 40 * entree + 8 * slot;
      // 4096 codes span the range from minus to plus the rating: for 10 V the gain is about
      // 0.00488 and the offset -10, so code 2048 is 0 V.
      ecrit(position, 2.0f * kCalibres[slot] / 4096.0f);
      ecrit(position + 4, -kCalibres[slot]);
    }
  }
}

// The inverse of the calibration: finds the 12-bit code that the host will convert back to the
// given voltage, using the range last set by the "C" command. Without a usable channel or
// calibration it returns 2048.
std::uint16_t SimulatedTelmarBoard::codeTension(int voie, double volts) const {
  constexpr std::uint16_t kMilieu = 2048;
  if (voie < 0 || voie >= static_cast<int>(codesCalibre_.size())) return kMilieu;
  const int code = codesCalibre_[static_cast<std::size_t>(voie)];
  // Range codes 1 to 3 select the first three slots; any other code falls on the last one.
  const std::size_t slot = code >= 1 && code <= 3 ? static_cast<std::size_t>(code - 1) : 3;
  const auto lit = [this](std::size_t position) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
      bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(parametres_[position + i])) << (8 * i);
    float valeur = 0;
    std::memcpy(&valeur, &bits, sizeof valeur);
    return static_cast<double>(valeur);
  };
  const std::size_t position = 32 + 40 * static_cast<std::size_t>(voie) + 8 * slot;
  if (parametres_.size() < position + 8) return kMilieu;
  const double gain = lit(position), offset = lit(position + 4);
  // A block without calibration has zero gains; this avoids dividing by them.
  if (gain == 0.0) return kMilieu;
  // On the nominal 10 V range, 5 V gives (5 + 10) / 0.0048828125 = 3072. The top of the range
  // gives 4096, which the clamp brings back to 4095.
  const double code12 = std::round((volts - offset) / gain);
  return static_cast<std::uint16_t>(std::clamp(code12, 0.0, 4095.0));
}

void SimulatedTelmarBoard::setIdentification(const std::string& texte) {
  identification_ = AjusteA(texte, kLongueurIdentification, ' ');
}

// A step of 0 bytes means that replies leave in one go. A negative interval counts as 0.
void SimulatedTelmarBoard::setReplyPace(std::size_t octets, std::int64_t intervalleMs) {
  octetsParPas_ = octets;
  intervalleMs_ = std::max<std::int64_t>(intervalleMs, 0);
}

// The same text stands in for the next `nombre` replies; an empty text makes the board stay mute
// for them.
void SimulatedTelmarBoard::replaceReplies(int nombre, std::string reponse) {
  reponsesRemplacees_ = nombre;
  reponseDeRemplacement_ = std::move(reponse);
}

// A question may arrive in several writes: characters stay in questionEnCours_ until the newline,
// which is not part of the question.
void SimulatedTelmarBoard::receive(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c != '\n') {
      questionEnCours_.push_back(c);
      continue;
    }
    std::string question;
    question.swap(questionEnCours_);
    // Recorded before the ignore test, so ignored questions also appear in the log. They are then
    // neither carried out nor answered.
    questions_.push_back(question);
    if (questionsIgnorees_ > 0) {
      --questionsIgnorees_;
      continue;
    }
    // The question is carried out even when its reply is about to be replaced, so its effect on
    // the board remains.
    std::string reponse = reponseA(question);
    if (reponsesRemplacees_ > 0) {
      --reponsesRemplacees_;
      reponse = reponseDeRemplacement_;
    }
    repond(std::move(reponse));
  }
  // Runs after the replies have been handed over, so the samples of an acquisition just started
  // come behind the reply to its start.
  avanceFlux();
}

// Carries out one question and returns its reply; an empty text means no reply. Most malformed
// questions are met with silence, while "C", "$l" and the "d" family answer with a refusal.
std::string SimulatedTelmarBoard::reponseA(const std::string& question) {
  if (question == "I") return "I:" + identification_ + kFinReponse;
  if (question == "2") {
    return "2:NS=" + AjusteA(numeroSerie_, kLongueurNumeroSerie, '\xFF') + kFinReponse;
  }
  if (question == "%") {
    ++arrets_;
    acquisitionEnCours_ = false;
    // Drops the samples not yet emitted; bytes already on their way still arrive.
    flux_.clear();
    return "%";
  }
  if (question.empty()) return {};
  const std::string parametres = question.substr(1);
  switch (question[0]) {
    case 'V':
      // Twelve digits name six channels on two digits each. The reply repeats each on four digits,
      // so "01" comes back as "0001".
      if (parametres.size() != 12 || !EstHexa(parametres)) return {};
      {
        std::string valeur;
        for (std::size_t i = 0; i < 12; i += 2) {
          slotsVoies_[i / 2] = static_cast<int>(LitHexa(parametres.substr(i, 2)));
          valeur += Hexa(LitHexa(parametres.substr(i, 2)), 4);
        }
        return "V:" + valeur + kFinReponse;
      }
    case 'N':
    case 'O':
      if (parametres.size() < 4 || !EstHexa(parametres)) return {};
      if (question[0] == 'N') nombrePoints_ = static_cast<int>(LitHexa(parametres));
      if (question[0] == 'O') pointsPretrig_ = static_cast<int>(LitHexa(parametres));
      // "N0064" sets 100 points and is answered with "N:00000064" and the usual ending.
      return question.substr(0, 1) + ":" + Hexa(LitHexa(parametres), 8) + kFinReponse;
    case 'E':
      if (parametres.size() != 7) return {};
      // The reply below is the same whether or not the trigger was understood; an unknown one
      // leaves the board without a trigger.
      retientDeclenchement(parametres);
      return "E" + parametres + ":" + parametres + kFinReponse;
    case 'P':
      // An unreadable period leaves the current one in place, yet the text is still echoed, cut or
      // padded to 26 characters.
      periodeEchantillonnage_ = LitPeriode(parametres).value_or(periodeEchantillonnage_);
      return "P:" + AjusteA(parametres, 26, ' ') + kFinReponse;
    case 'D':
    case 'M':
      if (!parametres.empty()) return {};
      ++demarrages_;
      // "D" takes a single frame, "M" streams until "%" or another start.
      demarreAcquisition(question[0] == 'M');
      return question + ":";
    case 'J': {
      if (question != "J") return {};
      std::string liste;
      for (const auto& e : enregistrements_)
        liste += Hexa(static_cast<unsigned>(e.reference) & 0xFF, 2);
      return "J:" + liste + kFinReponse;
    }
    case 'W':
      return question == "W" ? "W:" + version_ + kFinReponse : std::string();
    case '0':
      return question == "0" ? "0:" + parametres_ + kFinReponse : std::string();
    case 'Y':
      return reponseBloc(question);
    case 'C':
      if (parametres.size() == 2 && EstChiffre(parametres[0], '3') &&
          EstChiffre(parametres[1], '4')) {
        // The channel is 0 to 3 and the range code 0 to 4. "C12" puts channel 1 on code 2, so
        // codeTension uses its second slot.
        codesCalibre_[parametres[0] - '0'] = parametres[1] - '0';
        return "C:" + parametres + "OK" + kFinReponse;
      }
      return std::string("C:NONE") + kFinReponse;
    case '$':
      if (!question.starts_with("$l")) return {};
      if (question.size() == 4 && EstChiffre(question[2], '3') && EstChiffre(question[3], '3')) {
        leds_[question[2] - '0'] = question[3] - '0';
        return Acquittement(question, true);
      }
      return Acquittement(question, false);
    case 'd':
      return reponseSortie(question);
    case '5':
      // A reply fixed in advance bypasses the simulated sensors altogether. When no sensor
      // answers, the text is empty and the host still gets "5:" with the ending.
      return "5:" + (reponseCapteur_ ? *reponseCapteur_ : reponseCapteurs(parametres)) +
             kFinReponse;
    case 'e':
      return reponseEnregistrement(question);
    case 'A':
      // The channel is the last character, 0 to 7.
      if (parametres.size() < 2 || !EstChiffre(parametres.back(), '7')) return {};
      return "A:" + Hexa(valeursVoies_[parametres.back() - '0'], 4) + kFinReponse;
    case 'a':
      if (parametres.size() < 2 || !EstChiffre(parametres[0], '3')) return {};
      // Digits 0 to 3 read values 4 to 7, and this reply has neither the colon nor the "@".
      return "a" + Hexa(valeursVoies_[4 + parametres[0] - '0'], 4) + "\n\r";
    default:
      return {};
  }
}

// Checks the syntax of the output commands without keeping any state. A question that is too short
// or has an unknown letter gets silence; a known letter with wrong parameters gets "NO".
std::string SimulatedTelmarBoard::reponseSortie(const std::string& question) {
  if (question.size() < 3) return {};
  const char commande = question[1];
  if (std::string_view("RGTFS").find(commande) == std::string_view::npos) return {};
  const char sortie = question[2];
  const std::string parametres = question.substr(3);
  // Output 0 is accepted with "G" alone; the other commands need 1 to 3.
  bool accepte = EstChiffre(sortie, '3') && (sortie != '0' || commande == 'G');
  switch (commande) {
    case 'R':
    case 'G':
      accepte = accepte && parametres.empty();
      break;
    case 'T':
      accepte =
          accepte && parametres.size() == 2 && EstHexa(parametres) && LitHexa(parametres) <= 15;
      break;
    case 'F':
      accepte = accepte && parametres.size() == 4 && EstHexa(parametres);
      break;
    case 'S':
      // Takes groups of four digits, from none up to 100 groups.
      accepte =
          accepte && parametres.size() % 4 == 0 && parametres.size() <= 400 && EstHexa(parametres);
      break;
  }
  return Acquittement(question, accepte);
}

// Replaces the parameter block. The question must be exactly 421 characters: the letter, "00D0"
// and 416 digits. Anything else is dropped without a reply and leaves the block unchanged.
std::string SimulatedTelmarBoard::reponseBloc(const std::string& question) {
  if (question.size() != 1 + 4 + 2 * kTailleBloc || question.compare(1, 4, "00D0") != 0 ||
      !EstHexa(std::string_view(question).substr(5))) {
    return {};
  }
  std::string bloc;
  for (std::size_t i = 0; i < kTailleBloc; ++i) {
    bloc.push_back(static_cast<char>(LitHexa(std::string_view(question).substr(5 + 2 * i, 2))));
  }
  ++ecrituresBloc_;
  if (ecrituresCorrompues_ > 0) {
    --ecrituresCorrompues_;
    // The first byte is inverted before storing, so both the echo and a later "0" question show
    // the corrupted block.
    bloc[0] = static_cast<char>(~bloc[0]);
  }
  parametres_ = bloc;
  return "Y00D0:" + parametres_ + kFinReponse;
}

void SimulatedTelmarBoard::setListeCapteurs(std::uint32_t liste) {
  for (std::size_t i = 0; i < enregistrements_.size(); ++i) {
    // The highest byte belongs to connector 0: 0x21222324 gives it reference 0x21 and gives
    // connector 3 reference 0x24.
    enregistrements_[i].reference = static_cast<int>((liste >> (8 * (3 - i))) & 0xFF);
  }
}

// Fills the connector's record as well as the sensor itself, so "J" lists it at once. A connector
// out of range makes at() throw. The record is filled first, because the sensor is moved away at
// the end.
void SimulatedTelmarBoard::plugCapteur(int connecteur, CapteurSimule capteur) {
  EnregistrementConnecteur& e = enregistrements_.at(connecteur);
  e.reference = capteur.reference;
  e.adresse = Hexa(capteur.adresse, 8);
  e.typeI2C = capteur.typeI2C;
  capteurs_.at(connecteur) = std::move(capteur);
}

std::string SimulatedTelmarBoard::reponseEnregistrement(const std::string& question) {
  // "eW", connector, "3", reference (2), address (8), type (2), 116 zeros.
  constexpr std::size_t kLongueur = 2 + 1 + 1 + 2 + 8 + 2 + 116;
  // The length is tested first: the character accesses and the substr after it rely on it.
  if (question.size() != kLongueur || !question.starts_with("eW") ||
      !EstChiffre(question[2], '3') || question[3] != '3' ||
      !EstHexa(std::string_view(question).substr(4, 12)) ||
      question.find_first_not_of('0', 16) != std::string::npos) {
    return {};
  }
  EnregistrementConnecteur& e = enregistrements_[question[2] - '0'];
  // Updates the connector's record alone; a sensor plugged there keeps its own address and type.
  e.reference = static_cast<int>(LitHexa(std::string_view(question).substr(4, 2)));
  e.adresse = question.substr(6, 8);
  e.typeI2C = static_cast<int>(LitHexa(std::string_view(question).substr(14, 2)));
  ++e.ecritures;
  return "eDATA WRITTEN\n\r";
}

// Answers a sensor command: address on 8 digits, function on 2, argument on 2, then data. The
// reply is a table with one column per connector, sent row by row, so the bytes of the four
// sensors are interleaved. With only connector 1 answering a measurement of 0x0123, the rows are
// FF09FFFF, FF01FFFF, FF23FFFF and FF00FFFF.
std::string SimulatedTelmarBoard::reponseCapteurs(const std::string& commande) {
  if (commande.size() < 12 || !EstHexa(commande)) return {};
  const std::string adresse = commande.substr(0, 8);
  const std::string fonction = commande.substr(8, 2);
  const std::string argument = commande.substr(10, 2);
  const std::string donnees = commande.substr(12);
  const bool diffusion = adresse == "FFFFFFFF";

  // Zero doubles as "not a valid command". The sizes count the function row, the data and, where
  // there is one, a closing row: 1 + 4 + 1 for a scan, 1 + 64 + 1 for a segment, 1 + 2 + 1 for a
  // measurement.
  std::size_t nombreRangees = 0;
  if (fonction == "01" && argument == "00" && donnees.empty()) nombreRangees = 6;
  if (fonction == "04" && argument == "02" && (donnees == "00" || donnees == "01")) {
    nombreRangees = 66;
  }
  if (fonction == "03" && argument == "82" && donnees.size() == 2 + 128 &&
      (donnees.starts_with("00") || donnees.starts_with("01"))) {
    nombreRangees = 1;
  }
  if (fonction == "05" && argument == "04" && donnees.size() == 4) nombreRangees = 1;
  if (fonction == "11" && argument == "01" && donnees.size() == 1 && EstChiffre(donnees[0], '3')) {
    nombreRangees = 1;
  }
  if (fonction == "09" && argument == "00" && donnees.empty()) nombreRangees = 4;
  // Only the scan goes to every sensor.
  if (nombreRangees == 0 || diffusion != (fonction == "01")) return {};

  std::vector<std::array<std::string, 4>> rangees(nombreRangees);
  // Columns of absent, mute or unaddressed sensors keep this filling.
  for (auto& r : rangees) r.fill("FF");
  bool reponse = false;
  for (std::size_t i = 0; i < capteurs_.size(); ++i) {
    if (!capteurs_[i] || !capteurs_[i]->repond) continue;
    CapteurSimule& capteur = *capteurs_[i];
    if (!diffusion && adresse != Hexa(capteur.adresse, 8)) continue;
    reponse = true;
    rangees.front()[i] = fonction;
    // The address goes out low byte first: 0x12345678 fills rows 1 to 4 with 78, 56, 34 and 12.
    if (fonction == "01") {
      for (std::size_t k = 0; k < 4; ++k)
        rangees[1 + k][i] = Hexa((capteur.adresse >> (8 * k)) & 0xFF, 2);
      rangees.back()[i] = "00";
    } else if (fonction == "04") {
      const auto& segment = donnees == "00" ? capteur.segmentUsine : capteur.segmentUtilisateur;
      for (std::size_t k = 0; k < segment.size(); ++k) rangees[1 + k][i] = Hexa(segment[k], 2);
      rangees.back()[i] = "00";
    } else if (fonction == "03") {
      auto& segment = donnees.starts_with("00") ? capteur.segmentUsine : capteur.segmentUtilisateur;
      for (std::size_t k = 0; k < segment.size(); ++k) {
        // The first two digits of the data choose the segment, hence the shift of 2.
        segment[k] =
            static_cast<std::uint8_t>(LitHexa(std::string_view(donnees).substr(2 + 2 * k, 2)));
      }
      ++capteur.ecrituresSegment;
    } else if (fonction == "05") {
      capteur.potentiometres.emplace_back(static_cast<int>(LitHexa(donnees.substr(0, 2))),
                                          static_cast<int>(LitHexa(donnees.substr(2, 2))));
    } else if (fonction == "11") {
      capteur.mode = donnees[0] - '0';
    } else if (fonction == "09") {
      // High byte first, unlike the address in the scan.
      rangees[1][i] = Hexa(capteur.mesure >> 8, 2);
      rangees[2][i] = Hexa(capteur.mesure & 0xFF, 2);
      rangees[3][i] = "00";
    }
  }
  if (!reponse) return {};
  std::string valeur;
  for (const auto& r : rangees) {
    for (const auto& champ : r) valeur += champ;
  }
  return valeur;
}

// The rank counts from the next byte the board emits, which is 0. Faults are stored under the
// absolute byte number, so a second fault planned for the same byte replaces the first.
void SimulatedTelmarBoard::delayByte(std::size_t rang, std::int64_t retardMs) {
  pannes_[octetsEmis_ + rang] = {TypePanne::Retard, std::max<std::int64_t>(retardMs, 0), 0};
}

void SimulatedTelmarBoard::dropByte(std::size_t rang) {
  pannes_[octetsEmis_ + rang] = {TypePanne::Perte, 0, 0};
}

void SimulatedTelmarBoard::duplicateByte(std::size_t rang) {
  pannes_[octetsEmis_ + rang] = {TypePanne::Doublon, 0, 0};
}

void SimulatedTelmarBoard::insertByte(std::size_t rang, std::uint8_t octet) {
  pannes_[octetsEmis_ + rang] = {TypePanne::Insertion, 0, octet};
}

void SimulatedTelmarBoard::cutReadBefore(std::size_t rang) {
  pannes_[octetsEmis_ + rang] = {TypePanne::LectureCourte, 0, 0};
}

void SimulatedTelmarBoard::emet(std::string_view octets) {
  for (char c : octets) {
    const std::uint64_t numero = octetsEmis_++;
    // A silent board still numbers its bytes, so the ranks of faults planned for later bytes stay
    // right.
    if (silencieuse_) continue;
    const auto octet = static_cast<std::uint8_t>(c);
    const auto panne = pannes_.find(numero);
    if (panne == pannes_.end()) {
      place(octet, 0);
      continue;
    }
    // Copied before the erase, which destroys the entry. A fault therefore acts once.
    const Panne p = panne->second;
    pannes_.erase(panne);
    switch (p.type) {
      case TypePanne::Perte:
        break;
      case TypePanne::Doublon:
        place(octet, 0);
        place(octet, 0);
        break;
      case TypePanne::Insertion:
        place(p.octet, 0);
        place(octet, 0);
        break;
      case TypePanne::Retard:
        place(octet, p.retardMs);
        break;
      case TypePanne::LectureCourte:
        // It reaches the host after every byte on its way.
        coupures_.push_back(octetsVersHote_ + enVol_.size());
        // The position of the cut was taken before this call, so it counts the bytes ahead of this
        // one and not the byte itself.
        place(octet, 0);
        break;
    }
  }
  livre();
}

void SimulatedTelmarBoard::place(std::uint8_t octet, std::int64_t retardMs) {
  const std::int64_t maintenant = platform::GetTickCount();
  // A byte may not arrive before the previous one, so delaying one byte also holds back those
  // behind it. With the last arrival at 100, a gap of 2 ms and a delay of 50, this byte arrives at
  // 152 and the next at 154.
  std::int64_t arrivee = std::max(maintenant, derniereArrivee_);
  if (filetMs_ > 0) arrivee = std::max(arrivee, derniereArrivee_ + filetMs_);
  arrivee += retardMs;
  derniereArrivee_ = arrivee;
  // A byte that is due and has nobody ahead of it goes out at once.
  if (arrivee <= maintenant && enVol_.empty()) {
    send(&octet, 1);
    ++octetsVersHote_;
  } else {
    enVol_.emplace_back(arrivee, octet);
  }
}

void SimulatedTelmarBoard::livre() {
  const std::int64_t maintenant = platform::GetTickCount();
  // Arrival times do not decrease along the queue, so the loop can stop at the first byte that is
  // not due.
  while (!enVol_.empty() && enVol_.front().first <= maintenant) {
    send(&enVol_.front().second, 1);
    ++octetsVersHote_;
    enVol_.pop_front();
  }
}

void SimulatedTelmarBoard::repond(std::string reponse) {
  if (reponse.empty()) return;
  if (octetsParPas_ == 0) {
    emet(reponse);
    return;
  }
  // The clock starts when the queue was empty, so the first piece leaves one interval later. A
  // reply added behind others follows the pace already running.
  if (enAttente_.empty()) prochainPas_ = platform::GetTickCount() + intervalleMs_;
  enAttente_ += reponse;
}

// Bytes in flight that are due go first, then the queued replies, then the stream, which
// avanceFlux holds back while replies remain.
void SimulatedTelmarBoard::poll() {
  livre();
  const std::int64_t maintenant = platform::GetTickCount();
  while (!enAttente_.empty() && maintenant >= prochainPas_) {
    const std::size_t n = std::min(octetsParPas_, enAttente_.size());
    emet(std::string_view(enAttente_).substr(0, n));
    enAttente_.erase(0, n);
    // Advances from the planned time, not from now, so a late poll catches up: with 3 bytes each
    // 10 ms, a poll after 25 ms sends two pieces.
    prochainPas_ += intervalleMs_;
  }
  avanceFlux();
}

// Counts samples, not bytes; 0 sends what is left of a frame at once.
void SimulatedTelmarBoard::setStreamPace(std::size_t valeurs, std::int64_t intervalleMs) {
  valeursParPas_ = valeurs;
  intervalleFluxMs_ = std::max<std::int64_t>(intervalleMs, 0);
}

void SimulatedTelmarBoard::retientDeclenchement(const std::string& parametre) {
  // The old trigger is cleared first, so a parameter that is not understood leaves none. "2018003"
  // gives type 2, code 0x800 and channel 3.
  declenchement_ = {};
  const int type = parametre[0] - '0';
  // A trigger on a channel: type, "01", the level's code (hex3), the channel.
  if (type < 2 || type > 4 || !EstHexa(parametre.substr(3, 3)) || !EstChiffre(parametre[6], '7')) {
    return;
  }
  declenchement_.type = type;
  declenchement_.code = static_cast<int>(LitHexa(parametre.substr(3, 3)));
  declenchement_.voie = parametre[6] - '0';
}

std::uint16_t SimulatedTelmarBoard::valeur(int voie, int point) const {
  // The signal function, when set, replaces the fixed channel values; the mask keeps samples to 12
  // bits.
  return (signal_ ? signal_(voie, point) : valeursVoies_[static_cast<std::size_t>(voie)]) & 0x0FFF;
}

// Finds the point where a frame must begin so that the trigger falls after its pretrigger points.
// With 11 pretrigger points and no shift, avant is 10: a crossing at point 50 starts the frame at
// 40.
int SimulatedTelmarBoard::debutTrame() const {
  // Without a signal function the values are constant and cannot cross the level, so no search is
  // needed.
  if (declenchement_.type == 0 || !signal_) return 0;
  const int seuil = declenchement_.code;
  // The pretrigger counts the trigger point: the points of the frame before it.
  const int avant = std::max(pointsPretrig_ - 1 + decalageDeclenchement_, 0);
  // At least 1, because each point is compared with the one before it.
  const int premier = std::max(avant, 1);
  int precedente = valeur(declenchement_.voie, premier - 1);
  for (int p = premier; p < avant + kRechercheDeclenchement; ++p) {
    const int courante = valeur(declenchement_.voie, p);
    // Reaching the level counts as crossing it, but a signal that stays on the level does not
    // trigger again.
    const bool montant = precedente < seuil && courante >= seuil;
    const bool descendant = precedente > seuil && courante <= seuil;
    const bool franchi = declenchement_.type == 2   ? montant
                         : declenchement_.type == 3 ? descendant
                                                    : montant || descendant;
    if (franchi) return p - avant;
    precedente = courante;
  }
  // No crossing within the search window: the frame starts at point 0 instead of waiting.
  return 0;
}

void SimulatedTelmarBoard::demarreAcquisition(bool permanente) {
  acquisitionEnCours_ = true;
  permanente_ = permanente;
  // A permanent acquisition streams without a trigger.
  point_ = permanente ? 0 : debutTrame();
  pointDebutTrame_ = point_;
  // The whole first frame is computed now; avanceFlux then only cuts it into pieces.
  flux_ = trame();
  prochainPasFlux_ = platform::GetTickCount() + intervalleFluxMs_;
}

// Builds one frame, interleaving the channels point by point, high byte first. 100 points on two
// channels make 400 bytes. point_ is not reset here, so successive frames of a permanent
// acquisition continue the signal.
std::string SimulatedTelmarBoard::trame() {
  ++trames_;
  std::string octets;
  for (int p = 0; p < nombrePoints_; ++p, ++point_) {
    for (int voie : slotsVoies_) {
      // Slots with a number outside the channels contribute no bytes, so the frame gets shorter.
      if (voie < 0 || voie >= static_cast<int>(valeursVoies_.size())) continue;
      const std::uint16_t code = valeur(voie, point_);
      octets.push_back(static_cast<char>(code >> 8));
      octets.push_back(static_cast<char>(code & 0xFF));
    }
  }
  return octets;
}

void SimulatedTelmarBoard::avanceFlux() {
  // The samples follow the reply to the start.
  if (!acquisitionEnCours_ || !enAttente_.empty()) return;
  // A permanent acquisition prepares its next frame once the host has read everything and nothing
  // is in flight, so unread data does not pile up.
  if (flux_.empty() && permanente_ && waitingForHost() == 0 && enVol_.empty()) flux_ = trame();
  if (valeursParPas_ == 0) {
    emet(flux_);
    flux_.clear();
  } else {
    const std::int64_t maintenant = platform::GetTickCount();
    while (!flux_.empty() && maintenant >= prochainPasFlux_) {
      // Two bytes per sample, so a paced step does not split a sample.
      const std::size_t n = std::min(2 * valeursParPas_, flux_.size());
      emet(std::string_view(flux_).substr(0, n));
      flux_.erase(0, n);
      prochainPasFlux_ += intervalleFluxMs_;
    }
  }
  // A single acquisition ends as soon as its last sample is emitted; a permanent one goes on.
  if (flux_.empty() && !permanente_) acquisitionEnCours_ = false;
}

void SimulatedTelmarBoard::purged(std::uint32_t mask) {
  if ((mask & platform::d2xx::kPurgeReceive) != 0) ++purgesReception_;
}

// Shortens a read so that it stops just before a byte marked by cutReadBefore. With a cut at 20
// and 15 bytes already taken, a request for 10 is limited to 5; the next read finds the cut spent
// and gets its full count.
std::uint32_t SimulatedTelmarBoard::readLimit(std::uint32_t count) {
  // Bytes the host has taken (or purged) so far; a cut already reached is spent.
  const std::uint64_t lus = octetsVersHote_ - waitingForHost();
  while (!coupures_.empty() && coupures_.front() <= lus) coupures_.pop_front();
  if (coupures_.empty()) return count;
  // At least 1, since cuts at or below lus were removed above, so a cut does not turn into an
  // empty read.
  const std::uint64_t avant = coupures_.front() - lus;
  return avant < count ? static_cast<std::uint32_t>(avant) : count;
}

}  // namespace telmar::simulator
