#pragma once
// A simulated Telmar board: it speaks the board's question-and-reply protocol over the byte stream
// of a simulated D2XX unit, so the Telmar library runs without hardware.
//
// It lives in the static library telmar_simulator, not in libtelmar.so: the program (or a test)
// creates a board and plugs it into the registry of simulated units of the D2XX library that
// libtelmar.so is linked against (PelmoraxD2xxSimulatedUnits, see
// platform/d2xx/library/simulation_access.h), with simulation on. The board is then listed under
// its description, "Torva Telmar" or "Torva Telmar Vardo", and the library opens it like a real
// one.
//
// Questions end with a line feed; complete replies end with "@", line feed, carriage return. The
// board answers:
//   "I"  identification: "I:" + 12 characters + "@\n\r" (17 bytes)
//   "2"  serial number:   "2:NS=" + the serial number padded with characters 255 to 19
//                         characters + "@\n\r" (27 bytes)
//   "%"  stop:            "%" (1 byte)
// and says nothing to any other question. For tests of a troubled link it can answer in pieces over
// time, keep silent, answer something else, or send bytes nobody asked for.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d2xx/simulated_device.h"

namespace telmar::simulator {

enum class ModeleCarte { Telmar, TelmarVardo };

class SimulatedTelmarBoard : public platform::d2xx::SimulatedDevice {
 public:
  explicit SimulatedTelmarBoard(ModeleCarte modele = ModeleCarte::Telmar,
                                std::string numeroSerie = "TM000001");

  ModeleCarte modele() const { return modele_; }

  // The 12 characters that follow "I:" (cut or padded with blanks to 12).
  void setIdentification(const std::string& texte);
  const std::string& identification() const { return identification_; }
  // The serial number that the board gives (at most 19 characters are sent).
  void setNumeroSerieCarte(std::string numero) { numeroSerie_ = std::move(numero); }

  // The replies leave the board in pieces of `octets` bytes, one piece every `intervalleMs` (the
  // first one `intervalleMs` after the question). 0 bytes: whole replies at once.
  void setReplyPace(std::size_t octets, std::int64_t intervalleMs);
  // The next `nombre` questions get no reply.
  void ignoreQuestions(int nombre) { questionsIgnorees_ = nombre; }
  // The next `nombre` replies are replaced by `reponse` (sent as it is).
  void replaceReplies(int nombre, std::string reponse);
  // Bytes that arrive at once, unasked (a late reply of an earlier command, line noise).
  void sendUnasked(const std::string& octets) { send(octets); }

  // Every question received, without its line feed, in order.
  const std::vector<std::string>& questions() const { return questions_; }
  // Receive purges asked by the host.
  int receivePurges() const { return purgesReception_; }
  int stops() const { return arrets_; }

 protected:
  void receive(const std::uint8_t* data, std::size_t size) override;
  void poll() override;
  void purged(std::uint32_t mask) override;

 private:
  std::string reponseA(const std::string& question);
  void repond(std::string reponse);

  ModeleCarte modele_;
  std::string identification_;
  std::string numeroSerie_;
  std::string questionEnCours_;
  std::vector<std::string> questions_;
  int questionsIgnorees_ = 0;
  int reponsesRemplacees_ = 0;
  std::string reponseDeRemplacement_;
  std::size_t octetsParPas_ = 0;
  std::int64_t intervalleMs_ = 0;
  std::string enAttente_;
  std::int64_t prochainPas_ = 0;
  int purgesReception_ = 0;
  int arrets_ = 0;
};

}  // namespace telmar::simulator
