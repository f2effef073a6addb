#pragma once
// The board's channel numbers: the inputs 0 to 3, then the sensor connectors 4 to 7.
#include "telmar/board_parameters.h"
#include "telmar/smart_sensors.h"

namespace telmar {

inline constexpr int kPremiereVoieCapteur = TInfoParametrage::kNombreEntrees;
inline constexpr int kDerniereVoieCapteur = kPremiereVoieCapteur + kNombreConnecteursCapteur - 1;

constexpr bool EstEntree(int voie) { return voie >= 0 && voie < TInfoParametrage::kNombreEntrees; }

constexpr bool EstVoieCapteur(int voie) {
  return voie >= kPremiereVoieCapteur && voie <= kDerniereVoieCapteur;
}

}  // namespace telmar
