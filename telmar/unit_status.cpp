/*
 * Keeps one process-wide status and moves it as link, acquisition and scan events are reported.
 * Losing the unit resets it from any state.
 */
#include "telmar/unit_status.h"

namespace telmar {

namespace {
TStatusCentrale status = TS_NON_CONNECTE;

// Leaves 2 and 3 alone, so asking for the serial number mid-acquisition keeps that state.
void RaiseToReady() {
  if (status == TS_NON_CONNECTE) status = TS_PRETE;
}
}  // namespace

TStatusCentrale StatusCentrale() { return status; }

void StatusApresNumeroSerie(std::string_view numeroSerie) {
  if (numeroSerie.empty()) {
    status = TS_NON_CONNECTE;
  } else {
    RaiseToReady();
  }
}

void StatusApresIdentification(bool modeleConnu) {
  if (modeleConnu) {
    RaiseToReady();
  } else {
    status = TS_NON_CONNECTE;
  }
}

void StatusAcquisitionDemarree() { status = TS_ACQUISITION_EN_COURS; }

void StatusPendantArret() { status = TS_COMMUNICATION_EN_COURS; }

void StatusApresArret(std::string_view reponse) {
  if (reponse.empty()) {
    status = TS_NON_CONNECTE;
  } else if (reponse == "%") {
    status = TS_PRETE;
  }
}

bool DebutScanAdresse() {
  if (status != TS_PRETE) return false;
  status = TS_COMMUNICATION_EN_COURS;
  return true;
}

// Sets ready unconditionally, so call it only after DebutScanAdresse returned true.
void FinScanAdresse() { status = TS_PRETE; }

void StatusApresFermeture() { status = TS_NON_CONNECTE; }

void ReinitialiseStatusCentrale() { status = TS_NON_CONNECTE; }

}  // namespace telmar
