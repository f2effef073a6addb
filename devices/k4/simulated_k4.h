#pragma once
// A simulated K4 unit: a model of the unit's serial command protocol behind a simulated FTDI
// device named "Torva-K4", so that the K4 driver and the program run without hardware. It is
// plugged into the D2XX library's registry of simulated units (see
// platform/d2xx/library/simulation_access.h).
//
// What the model does:
//  * Every command character is echoed. Commands of fixed length end with their last
//    character: "I", "2", "0", "J", "F", "G", "D", "K" and ESC alone, "V" + 10, "E" + 7,
//    "L" + 9, "5" + 12. The commands whose length varies ("P", "N", "O" + hexadecimal digits,
//    "A" + a decimal number) end when the host has written nothing more for
//    kSilenceFinCommandeMs; the host waits far longer for the answer.
//  * Answers come as ":" text "@" LF CR: "I" the unit's name, "2" the serial number, "A" + 2n
//    the hexadecimal code of input n now, "J" the four sensor identifiers (code × 64, four
//    hexadecimal digits each), "5FFFFFFFF0100" the sensors' type and serial codes, and "V",
//    "P", "N", "E", "O", "L" the command text itself as a confirmation. "0" gives "0" back,
//    ":", the 128-byte calibration block, "@", LF, CR. "K" is echoed, then the generator table
//    is taken without echo until the host stops writing, then ":@" LF CR.
//  * Acquisition: the V, P, N, E and O settings in force give the frame (an optional output
//    value, then one value per input slot), the frame period ("F" fast mode: (65536 - P) / 2e7
//    s per value; "G" slow mode: P + 1 ms per frame), the frame count N, the trigger (none,
//    threshold on an input with its code and edge, or external, which the model takes as
//    coming at once) and the O pretrigger frames. "F" or "G" is echoed and starts; the sweep
//    starts O frames before the trigger frame (the first one that crossed the threshold) and
//    has N frames. Fast mode: once the sweep is recorded the unit sends the notice ":OK@" LF CR
//    and, on "D", echoes it and sends ":" and the N frames at once (the link's transfer time is
//    not modelled). Slow mode: at the trigger the unit sends the notice, then ":", then every
//    frame when its time has come. ESC stops the acquisition and is echoed. While an
//    acquisition runs, every other byte is dropped without echo.
//  * Samples: input values come from a signal per input (volts as a function of the time since
//    the start), converted with the calibration block; the output value is the code of the
//    generator table played one code per frame.
//  * A silent unit (setMuette) neither echoes nor answers; a command letter that the unit does
//    not know is echoed and not answered.
//  * Faults (ajoutePanne), as worn cables and busy hubs make a real unit misbehave: a chosen byte
//    that the unit sends (echo, answer or sample alike, counted from the first byte sent after
//    the fault was added) comes late together with every byte after it, is lost, comes twice,
//    has a stray byte before it, or starts a silence or a slow trickle of the bytes.
#include <array>
#include <cstdint>
#include <deque>
#include <string_view>
#include <utility>
#include <functional>
#include <string>
#include <vector>

#include "platform/d2xx/simulated_device.h"

namespace k4 {

inline constexpr std::int64_t kSilenceFinCommandeMs = 20;

// A fault of the bytes that the unit sends.
struct PanneK4 {
  enum class Type {
    Retard,     // the byte and every byte after it come dureeMs later
    Perte,      // the byte is lost
    Doublon,    // the byte comes twice
    Insertion,  // the stray byte `valeur` comes before it
    Silence,    // from this byte on nothing comes
    Goutte,     // from this byte on the bytes come dureeMs apart
  };
  Type type = Type::Perte;
  std::int64_t octet = 0;  // which byte, counted from the first sent after the fault was added
  std::int64_t dureeMs = 0;
  std::uint8_t valeur = 0;
};

class SimulatedK4 final : public platform::d2xx::SimulatedDevice {
 public:
  using Signal = std::function<double(double secondes)>;

  explicit SimulatedK4(std::string serialNumber = "K4000017");

  // The 128-byte calibration block that "0" sends. The default one: inputs 50/4096 V per code
  // from -25 V, output 409.6 codes per volt from code 2048, the serial number given above.
  const std::array<std::uint8_t, 128>& blocCalibrage() const { return calibrage_; }
  void setBlocCalibrage(const std::array<std::uint8_t, 128>& bloc) { calibrage_ = bloc; }
  // Volts of input 0..2 as a function of the time since the start (0 V by default).
  void setSignal(int entree, Signal signal);
  // Code of a sensor on connector 0..3 (0: none) and its 8-character serial text.
  void setCapteur(int connecteur, int code, const std::string& numeroSerie = "00000000");
  void setMuette(bool muette) { muette_ = muette; }
  // Holds back the sample bytes of an acquisition after the first `octets` of them (-1: none
  // held); the held bytes go out once the limit is raised.
  void setLimiteOctetsEchantillons(std::int64_t octets) { limiteOctets_ = octets; }

  // Adds a fault on the bytes sent from now on; effacePannes() takes every fault away (bytes
  // already delayed still come when due).
  void ajoutePanne(PanneK4 panne);
  void effacePannes();
  // Bytes sent since the unit was made (before the faults act on them).
  std::int64_t octetsEmis() const { return octetsEmis_; }

  // Input code of a voltage through the calibration block (0 .. 4095).
  int codeEntree(int entree, double volts) const;

  // What the host did: every complete command (the generator table not included), the last
  // generator table received, and whether an acquisition runs.
  const std::vector<std::string>& commandes() const { return commandes_; }
  const std::vector<std::uint16_t>& tableSortie() const { return tableSortie_; }
  bool acquisitionEnCours() const { return etat_ != Etat::Repos; }
  // The settings texts in force ('V', 'P', 'N', 'E', 'O').
  const std::string& texteEnVigueur(char lettre) const;

 protected:
  void receive(const std::uint8_t* data, std::size_t size) override;
  void poll() override;
  void closed() override;

 private:
  enum class Etat { Repos, AttenteDeclenchement, Enregistrement, AttenteD, Flux };

  struct Reglages {
    std::vector<int> emplacements;  // per frame value: -1 output, 0..2 input, 3 mid-scale
    double periodeTrame = 0.001;    // seconds
    bool modeRapide = false;
    std::int64_t nbTrames = 0;
    int declenchement = 0;  // 0 none, 1 threshold, 2 external
    bool montant = true;
    int codeSeuil = 0;
    int entreeSeuil = 0;
    std::int64_t pretrig = 0;
  };

  void octetRecu(std::uint8_t octet);
  void finCommande();
  void repond(const std::string& texte);
  void demarre(bool rapide);
  void arrete();
  Reglages reglagesEnVigueur(bool rapide) const;
  double secondesDepuisDebut() const;
  int codeTrame(std::int64_t trame, int emplacement) const;
  void envoieTrames(std::int64_t jusqua);
  void chercheDeclenchement();
  std::string reponseCapteurs() const;
  std::string reponseNumerosCapteurs() const;
  void envoieEchantillons();
  // Every byte the unit sends goes through the faults.
  void emet(const std::uint8_t* data, std::size_t size);
  void emet(std::string_view octets);
  void emetOctet(std::uint8_t octet);
  void libereOctetsDus();

  std::array<std::uint8_t, 128> calibrage_{};
  std::array<Signal, 3> signaux_;
  std::array<int, 4> codesCapteurs_{};
  std::array<std::string, 4> seriesCapteurs_;
  bool muette_ = false;

  // Command being received.
  std::string commande_;
  std::int64_t dernierOctetMs_ = 0;
  bool receptionTable_ = false;
  std::vector<std::uint8_t> table_;

  // Settings texts in force.
  std::string texteV_ = "V000F0F0F0F";
  std::string texteP_ = "P0000";
  std::string texteN_ = "N03F3";
  std::string texteE_ = "E0000000";
  std::string texteO_ = "O0000";

  // Acquisition.
  Etat etat_ = Etat::Repos;
  Reglages acq_;
  std::int64_t debutMs_ = 0;
  std::int64_t trameDeclenchement_ = -1;  // frame that crossed the threshold
  std::int64_t trameExaminee_ = 0;        // next frame the trigger search looks at
  std::int64_t tramesEnvoyees_ = 0;
  std::int64_t limiteOctets_ = -1;
  std::int64_t octetsEchantillonsEnvoyes_ = 0;
  std::string echantillonsRetenus_;

  // Faults, and the bytes on their way with the tick count at which they come.
  struct Panne {
    PanneK4 panne;
    std::int64_t octetAbsolu = 0;
  };
  std::vector<Panne> pannes_;
  std::int64_t octetsEmis_ = 0;
  std::deque<std::pair<std::int64_t, std::uint8_t>> enRoute_;
  std::int64_t retardMs_ = 0;
  std::int64_t intervalleGoutteMs_ = 0;
  bool silence_ = false;

  std::vector<std::string> commandes_;
  std::vector<std::uint16_t> tableSortie_;
};

}  // namespace k4
