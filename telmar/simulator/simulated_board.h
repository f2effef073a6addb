#pragma once
// A simulated Telmar board: it speaks the board's question-and-reply protocol over the byte stream
// of a simulated D2XX unit, so the Telmar library runs without hardware.
//
// It lives in the static library telmar_simulator and in the D2XX library, not in libtelmar.so:
// a test creates a board and plugs it into the registry of simulated units of the D2XX library
// that libtelmar.so is linked against (PelmoraxD2xxSimulatedUnits, see
// platform/d2xx/library/simulation_access.h), with simulation on; in the simulation mode the D2XX
// library plugs one in by itself (simulation_board.h). The board is then listed under its
// description, "Torva Telmar" or "Torva Telmar Vardo", and the library opens it like a real one.
//
// Questions end with a line feed; complete replies end with "@", line feed, carriage return. The
// board answers (hexN: upper-case hexadecimal on N digits):
//   "I"  identification: "I:" + 12 characters + "@\n\r" (17 bytes)
//   "2"  serial number:   "2:NS=" + the serial number padded with characters 255 to 19
//                         characters + "@\n\r" (27 bytes)
//   "%"  stop:            "%" (1 byte)
//   "V" + six hex2 slots          "V:" + the six slots as hex4 + "@\n\r" (29 bytes)
//   "N" + hex4 points             "N:" + hex8(points) + "@\n\r" (13 bytes)
//   "O" + hex4 pretrigger points  "O:" + hex8(points) + "@\n\r" (13 bytes)
//   "E" + 7-character trigger     "E" + the trigger + ":" + the trigger + "@\n\r" (19 bytes)
//   "P" + period text             "P:" + the period text padded with blanks to 26 + "@\n\r" (31)
//   "D", "M"                      "D:", "M:" (2 bytes), then the samples (below)
//   "J"                           "J:" + hex8(sensors present) + "@\n\r" (13 bytes)
//   "W"                           "W:" + the version text + "@\n\r"
//   "0"                           "0:" + the 208 bytes of the parameter block + "@\n\r" (213)
//   "Y00D0" + 208 hex2 bytes      stores the block; "Y00D0:" + the block as stored + "@\n\r" (217)
//   "C" + input 0-3 + code 0-4    "C:" + input + code + "OK" + "@\n\r" (9 bytes); any other "C":
//                                 "C:NONE@\n\r", and nothing changes
//   "$l" + input 0-3 + colour 0-3 "$lOK\n\r" (6 bytes); other parameters "$lNO\n\r"
//   "dR", "dG", "dT", "dF", "dS"  + output code (1 to 3; "dG" also 0) + parameters: "dXOK\n\r"
//                                 (6 bytes), or "dXNO\n\r" for a bad code or parameter ("dT" a
//                                 hex2 period code 0 to 15, "dF" hex4, "dS" hex4 codes, at most
//                                 100)
//   "5" + sensor command          "5:" + the reply of the sensors (below), or the reply set by
//                                 the test, + "@\n\r"
//   "eW" + connector 0-3 + "3" + hex2 reference + address (8) + hex2 I2C type + 116 "0"
//                                 stores the board's record of the connector (the sensor list
//                                 gives its reference); "eDATA WRITTEN\n\r" (15 bytes)
//   "A" + mode + channel 0-7      "A:" + hex4(the channel's raw value) + "@\n\r"
//   "a" + sensor 0-3 + mode       "a" + hex4(the raw value of channel 4 + sensor) + "\n\r"
// and says nothing to any other question.
//
// Sensor commands: address (eight hexadecimal digits, "FFFFFFFF" for all) + function (2) +
// argument (2) + data. The sensors whose address matches answer; the reply is rows of eight
// characters, one two-digit field per connector (connector i at characters 2i and 2i + 1), "FF"
// for a connector whose sensor does not answer; no sensor answering gives an empty reply.
//   "01" + "00" (to all)          6 rows: "01", the address bytes least significant first, "00"
//   "04" + "02" + segment         66 rows: "04", the 64 bytes of segment "00" or "01", "00"
//   "03" + "82" + segment + 128 hexadecimal characters
//                                 stores the segment; 1 row: "03"
//   "05" + "04" + index (2) + value (2)
//                                 sets that potentiometer; 1 row: "05"
//   "11" + "01" + dec(mode)       selects the mode; 1 row: "11"
//   "09" + "00"                   4 rows: "09", high byte, low byte of the measurement, "00"
//
// Acquisition: after the reply to "D" the board sends one frame, after "M" frames one after the
// other (the next one once the host has read everything), until "%". A frame is the number of
// points of the last "N", each point one value per channel of the last "V" (slots other than 15,
// in slot order); each value is a 12-bit code sent as two bytes, high byte first. The values come
// from the signal set by the test, else from the channel's raw value. "%" drops what has not left
// yet.
//
// Trigger: with a trigger on a channel (the last "E": 2 rising, 3 falling, 4 either edge, the
// level's code and the channel) and a signal, a frame of "D" starts where the trigger point
// (the first sample at or beyond the level after the crossing) sits at the pretrigger's end: the
// last "O" counts the pretrigger points, the trigger point the last of them, so a pretrigger of q
// points puts it at point q - 1 of the frame. The signal is searched from the point that leaves
// room for the pretrigger on; a frame whose level is not crossed within kRechercheDeclenchement
// points starts at once, as one without a trigger does. The frames of "M" stream without a
// trigger. A board whose trigger is not exact (setDecalageDeclenchement) puts the trigger point
// that many points away from the pretrigger's end.
//
// For tests of a troubled link it can answer in pieces over time, keep silent, answer something
// else, or send bytes nobody asked for. Like a worn cable or a busy hub, it can also spoil the
// bytes it sends (replies and samples alike): one byte late by a given time (the bytes after it
// wait behind it, as on a serial line), one byte lost, doubled or preceded by a foreign byte, all
// bytes lost from a moment on (silence), or every byte trickling out some time after the last.
// All of it runs on the clock of the time seam, so a test's fake clock drives it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/d2xx/simulated_device.h"

namespace telmar::simulator {

enum class ModeleCarte { Telmar, TelmarVardo };

// A smart sensor on one of the board's sensor connectors.
struct CapteurSimule {
  static constexpr std::size_t kTailleSegment = 64;
  using Segment = std::array<std::uint8_t, kTailleSegment>;

  int reference = 0;             // what the board's sensor list gives for its connector
  std::uint32_t adresse = 0;     // its I2C address
  std::uint8_t typeI2C = 0;      // the board's record of it
  Segment segmentUsine{};        // "00"
  Segment segmentUtilisateur{};  // "01"
  std::uint16_t mesure = 0;      // what a measurement gives
  bool repond = true;            // false: it stays silent on the bus

  // What the commands did to it.
  int mode = -1;                                    // the mode last selected, -1 before any
  std::vector<std::pair<int, int>> potentiometres;  // (index, value) in the order received
  int ecrituresSegment = 0;
};

// The board's own record of a sensor connector, written with "eW".
struct EnregistrementConnecteur {
  int reference = 0;
  std::string adresse = "FFFFFFFF";
  int typeI2C = 0;
  int ecritures = 0;
};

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

  // The 208 bytes of the parameter block that the board holds (a shorter text is zero-padded).
  void setParametres(std::string octets);
  const std::string& parametres() const { return parametres_; }
  // Gives every input calibre of the block (slots 1, 10, 15 and 30 V at byte 32 + 40 × input +
  // 8 × slot, gain then offset as little-endian floats) its nominal coefficients:
  // volts = 2 C / 4096 × code - C.
  void setCalibrationNominale();
  // The next `nombre` writes of the block store it with its first byte inverted.
  void corruptBlockWrites(int nombre) { ecrituresCorrompues_ = nombre; }
  int blockWrites() const { return ecrituresBloc_; }
  void setVersion(std::string version) { version_ = std::move(version); }
  // The sensor list: two hexadecimal digits per connector, connector 0 first (the references of
  // the connectors' records).
  void setListeCapteurs(std::uint32_t liste);
  // The value of the reply to every sensor command, in place of the sensors' replies.
  void setReponseCapteur(std::string valeur) { reponseCapteur_ = std::move(valeur); }
  // A sensor on connector 0 to 3: its reference, address and type become the connector's record.
  void plugCapteur(int connecteur, CapteurSimule capteur);
  void unplugCapteur(int connecteur) { capteurs_.at(connecteur).reset(); }
  // The sensor on a connector (null: none).
  CapteurSimule* capteur(int connecteur) {
    auto& c = capteurs_.at(connecteur);
    return c ? &*c : nullptr;
  }
  const EnregistrementConnecteur& enregistrement(int connecteur) const {
    return enregistrements_.at(connecteur);
  }
  // Raw value of a channel 0 to 7 for the single reads.
  void setValeurVoie(int voie, std::uint16_t valeur) { valeursVoies_.at(voie) = valeur; }
  // Calibre code (0 to 4) last selected on each input, and the LED colours.
  int codeCalibre(int voie) const { return codesCalibre_.at(voie); }
  int led(int voie) const { return leds_.at(voie); }
  int acquisitionsDemarrees() const { return demarrages_; }

  // Sampling period of the last "P", in seconds (0 before the first one).
  double periodeEchantillonnage() const { return periodeEchantillonnage_; }
  // The code that input 0 to 3 gives to a voltage: the board's coefficients (volts = gain × code
  // + offset) of the calibre last selected on it (code 1: 1 V, 2: 10 V, 3: 15 V, any other: the
  // 30 V calibre), limited to 0 .. 4095. 2048 for any other channel or a zero gain.
  std::uint16_t codeTension(int voie, double volts) const;

  // The value of a channel at a point of the acquisition (points counted from the start, across
  // the frames of a permanent acquisition); only its low 12 bits are sent.
  using Signal = std::function<std::uint16_t(int voie, int point)>;
  void setSignal(Signal signal) { signal_ = std::move(signal); }
  // The samples leave in pieces of `valeurs` values, one piece every `intervalleMs` (the first
  // one `intervalleMs` after the start). 0 values: each frame at once.
  void setStreamPace(std::size_t valeurs, std::int64_t intervalleMs);
  // An acquisition was started and has not ended (a single frame ends when it has left).
  bool acquisitionEnCours() const { return acquisitionEnCours_; }
  // Frames begun since the board was created.
  int tramesEnvoyees() const { return trames_; }
  // The channels of the last "V" (slot 15: none) and the points of the last "N".
  const std::array<int, 6>& slotsVoies() const { return slotsVoies_; }
  int nombrePoints() const { return nombrePoints_; }
  // The points of the signal searched for a crossing of the trigger level.
  static constexpr int kRechercheDeclenchement = 20'000;
  // The trigger point sits `points` points after the pretrigger's end (negative: before it; 0:
  // at its end), at the earliest at the frame's first point.
  void setDecalageDeclenchement(int points) { decalageDeclenchement_ = points; }
  // The point of the signal at which the last frame of "D" started (0 without a trigger).
  int pointDebutTrame() const { return pointDebutTrame_; }

  // The replies leave the board in pieces of `octets` bytes, one piece every `intervalleMs` (the
  // first one `intervalleMs` after the question). 0 bytes: whole replies at once.
  void setReplyPace(std::size_t octets, std::int64_t intervalleMs);
  // The next `nombre` questions get no reply.
  void ignoreQuestions(int nombre) { questionsIgnorees_ = nombre; }
  // The next `nombre` replies are replaced by `reponse` (sent as it is).
  void replaceReplies(int nombre, std::string reponse);
  // Bytes that arrive at once, unasked (a late reply of an earlier command, line noise).
  void sendUnasked(const std::string& octets) {
    send(octets);
    octetsVersHote_ += octets.size();
  }

  // Faults of the bytes that the board sends. A fault is armed for the byte `rang` places after
  // the next byte to be sent (0: the next one); bytes are counted whatever they carry.
  void delayByte(std::size_t rang, std::int64_t retardMs);
  void dropByte(std::size_t rang);
  void duplicateByte(std::size_t rang);
  void insertByte(std::size_t rang, std::uint8_t octet);
  // The read that would take this byte returns just before it, though the queue reported it (a
  // short read); the next read takes it.
  void cutReadBefore(std::size_t rang);
  // Forgets the faults armed and not met yet.
  void clearFaults() {
    pannes_.clear();
    coupures_.clear();
  }
  // From now on every byte that the board would send is lost (questions are still taken),
  // until speakAgain().
  void goSilent() { silencieuse_ = true; }
  void speakAgain() { silencieuse_ = false; }
  // Each byte leaves `intervalleMs` after the one before it (0: as soon as it is sent).
  void trickle(std::int64_t intervalleMs) { filetMs_ = std::max<std::int64_t>(intervalleMs, 0); }
  // Bytes sent since the board was created, and those on their way (late or trickling).
  std::uint64_t bytesSent() const { return octetsEmis_; }
  std::size_t bytesInFlight() const { return enVol_.size(); }

  // Every question received, without its line feed, in order.
  const std::vector<std::string>& questions() const { return questions_; }
  // Receive purges asked by the host.
  int receivePurges() const { return purgesReception_; }
  int stops() const { return arrets_; }

 protected:
  void receive(const std::uint8_t* data, std::size_t size) override;
  void poll() override;
  void purged(std::uint32_t mask) override;
  std::uint32_t readLimit(std::uint32_t count) override;

 private:
  std::string reponseA(const std::string& question);
  std::string reponseSortie(const std::string& question);
  std::string reponseBloc(const std::string& question);
  std::string reponseEnregistrement(const std::string& question);
  std::string reponseCapteurs(const std::string& commande);
  void repond(std::string reponse);
  void retientDeclenchement(const std::string& parametre);
  // The 12-bit code of a channel at a point of the signal.
  std::uint16_t valeur(int voie, int point) const;
  // The point of the signal at which a frame of "D" starts.
  int debutTrame() const;
  void demarreAcquisition(bool permanente);
  // Every byte the board sends goes through here: the faults, then the line.
  void emet(std::string_view octets);
  void place(std::uint8_t octet, std::int64_t retardMs);
  void livre();
  std::string trame();
  void avanceFlux();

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
  std::string parametres_;
  int ecrituresCorrompues_ = 0;
  int ecrituresBloc_ = 0;
  std::string version_ = "TELMAR V1.07";
  std::optional<std::string> reponseCapteur_;
  std::array<std::optional<CapteurSimule>, 4> capteurs_;
  std::array<EnregistrementConnecteur, 4> enregistrements_{};
  std::array<std::uint16_t, 8> valeursVoies_{};
  std::array<int, 4> codesCalibre_{};
  std::array<int, 4> leds_{};
  int demarrages_ = 0;
  std::array<int, 6> slotsVoies_{15, 15, 15, 15, 15, 15};
  int nombrePoints_ = 0;
  double periodeEchantillonnage_ = 0.0;
  int pointsPretrig_ = 0;
  int decalageDeclenchement_ = 0;
  int pointDebutTrame_ = 0;
  struct Declenchement {
    int type = 0;  // 0: none on a channel
    int code = 0;
    int voie = 0;
  };
  Declenchement declenchement_;
  Signal signal_;
  std::size_t valeursParPas_ = 0;
  std::int64_t intervalleFluxMs_ = 0;
  std::int64_t prochainPasFlux_ = 0;
  bool acquisitionEnCours_ = false;
  bool permanente_ = false;
  std::string flux_;  // bytes of the current frame not sent yet
  int point_ = 0;
  int trames_ = 0;

  enum class TypePanne { Retard, Perte, Doublon, Insertion, LectureCourte };
  struct Panne {
    TypePanne type;
    std::int64_t retardMs = 0;
    std::uint8_t octet = 0;
  };
  std::map<std::uint64_t, Panne> pannes_;  // by the number of the byte they spoil
  std::uint64_t octetsEmis_ = 0;
  // Bytes handed to the host's queue, and where short reads end (counted the same way).
  std::uint64_t octetsVersHote_ = 0;
  std::deque<std::uint64_t> coupures_;
  bool silencieuse_ = false;
  std::int64_t filetMs_ = 0;
  // Bytes on their way with the time they arrive, in order.
  std::deque<std::pair<std::int64_t, std::uint8_t>> enVol_;
  std::int64_t derniereArrivee_ = 0;
};

}  // namespace telmar::simulator
