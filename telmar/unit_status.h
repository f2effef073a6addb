#pragma once
// The library's status byte: what the library knows of the unit. It is 0 when the library is loaded
// and only the exported functions move it, each by one of the steps below.
#include <cstdint>
#include <string_view>

namespace telmar {

enum TStatusCentrale : std::uint8_t {
  TS_NON_CONNECTE = 0,            // no unit known
  TS_PRETE = 1,                   // unit identified and idle
  TS_COMMUNICATION_EN_COURS = 2,  // a stop or a sensor-address scan is under way
  TS_ACQUISITION_EN_COURS = 3,    // an acquisition was started
};

TStatusCentrale StatusCentrale();

// A serial number was asked: none means no unit; one raises "not connected" to "ready".
void StatusApresNumeroSerie(std::string_view numeroSerie);
// The board identified itself: a known model raises "not connected" to "ready"; an unknown model
// (or no answer) means no unit.
void StatusApresIdentification(bool modeleConnu);
// An acquisition was started.
void StatusAcquisitionDemarree();
// A stop is being sent.
void StatusPendantArret();
// The stop's reply: none at all means no unit; "%" is a confirmed stop; anything else leaves the
// stop unconfirmed ("communicating").
void StatusApresArret(std::string_view reponse);
// A sensor-address scan may only start on a ready unit: true (and "communicating") when it may,
// false (status untouched) otherwise. FinScanAdresse returns to "ready".
bool DebutScanAdresse();
void FinScanAdresse();
// The link was closed.
void StatusApresFermeture();

// Back to the value at load.
void ReinitialiseStatusCentrale();

}  // namespace telmar
