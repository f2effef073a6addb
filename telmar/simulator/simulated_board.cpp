#include "telmar/simulator/simulated_board.h"

#include <algorithm>

#include "platform/d2xx/status.h"
#include "platform/time_seam.h"

namespace telmar::simulator {

namespace {

constexpr std::size_t kLongueurIdentification = 12;
constexpr std::size_t kLongueurNumeroSerie = 19;
constexpr const char* kFinReponse = "@\n\r";

std::string AjusteA(std::string texte, std::size_t longueur, char remplissage) {
  texte.resize(longueur, remplissage);
  return texte;
}

}  // namespace

SimulatedTelmarBoard::SimulatedTelmarBoard(ModeleCarte modele, std::string numeroSerie)
    : SimulatedDevice(modele == ModeleCarte::TelmarVardo ? "Torva Telmar Vardo" : "Torva Telmar",
                      numeroSerie),
      modele_(modele),
      numeroSerie_(std::move(numeroSerie)) {
  setIdentification(modele == ModeleCarte::TelmarVardo ? "TELMAR VARDO" : "TELMAR");
}

void SimulatedTelmarBoard::setIdentification(const std::string& texte) {
  identification_ = AjusteA(texte, kLongueurIdentification, ' ');
}

void SimulatedTelmarBoard::setReplyPace(std::size_t octets, std::int64_t intervalleMs) {
  octetsParPas_ = octets;
  intervalleMs_ = std::max<std::int64_t>(intervalleMs, 0);
}

void SimulatedTelmarBoard::replaceReplies(int nombre, std::string reponse) {
  reponsesRemplacees_ = nombre;
  reponseDeRemplacement_ = std::move(reponse);
}

void SimulatedTelmarBoard::receive(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c != '\n') {
      questionEnCours_.push_back(c);
      continue;
    }
    std::string question;
    question.swap(questionEnCours_);
    questions_.push_back(question);
    if (questionsIgnorees_ > 0) {
      --questionsIgnorees_;
      continue;
    }
    std::string reponse = reponseA(question);
    if (reponsesRemplacees_ > 0) {
      --reponsesRemplacees_;
      reponse = reponseDeRemplacement_;
    }
    repond(std::move(reponse));
  }
}

std::string SimulatedTelmarBoard::reponseA(const std::string& question) {
  if (question == "I") return "I:" + identification_ + kFinReponse;
  if (question == "2") {
    return "2:NS=" + AjusteA(numeroSerie_, kLongueurNumeroSerie, '\xFF') + kFinReponse;
  }
  if (question == "%") {
    ++arrets_;
    return "%";
  }
  return {};
}

void SimulatedTelmarBoard::repond(std::string reponse) {
  if (reponse.empty()) return;
  if (octetsParPas_ == 0) {
    send(reponse);
    return;
  }
  if (enAttente_.empty()) prochainPas_ = platform::GetTickCount() + intervalleMs_;
  enAttente_ += reponse;
}

void SimulatedTelmarBoard::poll() {
  const std::int64_t maintenant = platform::GetTickCount();
  while (!enAttente_.empty() && maintenant >= prochainPas_) {
    const std::size_t n = std::min(octetsParPas_, enAttente_.size());
    send(std::string_view(enAttente_).substr(0, n));
    enAttente_.erase(0, n);
    prochainPas_ += intervalleMs_;
  }
}

void SimulatedTelmarBoard::purged(std::uint32_t mask) {
  if ((mask & platform::d2xx::kPurgeReceive) != 0) ++purgesReception_;
}

}  // namespace telmar::simulator
