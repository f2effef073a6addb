#pragma once
// The state of one analog input of a unit (`TVoie`) and the description of the sensor that may
// be connected to it (`TCapteur`).
#include <QString>
#include <array>
#include <cstdint>

#include "devices/unit/output_pair.h"
#include "devices/unit/short_text.h"

// A conversion between a sensor's raw quantity and a shown quantity: k is the quantity's
// proportionality parameter, x the value.
using TFcConversion = float (*)(float k, float x);
// The two physical quantities of a channel, and a function from one pair to another.
using TDoubletReels = std::array<double, 2>;
using TFcUUp = TDoubletReels (*)(const TDoubletReels& u);

struct TCapteur {
  std::array<double, 2> a{};  // quantity = a × volts + b, per quantity
  std::array<double, 2> b{};
  std::int32_t CodeCapteur = 0;  // 0: no sensor
  float ValMinCapteur = 0.0f;
  float ValMaxCapteur = 0.0f;
  float ValMinUt = 0.0f;  // range in the current calibre
  float ValMaxUt = 0.0f;
  float U1et = 0.0f;  // calibration points
  float U2et = 0.0f;
  float gp1et = 0.0f;
  float gp2et = 0.0f;
  std::array<float, 2> ResolutionsCapteur{};
  std::array<float, 2> incertitudes{};
  TTexteCourt<100> sDesignation;
  TTexteCourt<30> sSymboleGrandeur;
  TTexteCourt<50> sTypeGrandeur;
  TTexteCourt<20> sUnite;
  TTexteCourt<50> sGrandeur;
  std::int32_t calNominal = 0;
  std::int32_t nbGrPhyX = 0;  // number of physical quantities
  std::array<float, 4> calCAPMin{};
  std::array<float, 4> calCAPMax{};
  std::int32_t GrAEtalonner_ = 0;
  bool etalonne = false;
  std::int32_t codeEtalonnage = 0;
  float parProp = 0.0f;
  TTexteCourt<11> ns;  // such as "00000000"
  float calCapteur = 0.0f;
  float a1Capteur = 0.0f;
  float b1Capteur = 0.0f;
};

// Makes cap the record of a plain voltage input shown as quantity grandeur ("u[EA0_M]"):
// volts one for one, quantity type "Tension", symbol "u", unit "V".
inline void DecritTension(TCapteur& cap, const QString& grandeur) {
  cap.a = {1.0, 1.0};
  cap.b = {0.0, 0.0};
  cap.sTypeGrandeur = QStringLiteral("Tension");
  cap.sSymboleGrandeur = QStringLiteral("u");
  cap.sGrandeur = grandeur;
  cap.sUnite = QStringLiteral("V");
}

struct TVoie {
  std::array<std::int32_t, 8> CalsVoie{};  // calibres rounded to volts, -1 unused
  std::array<float, 8> calsVoieR{};        // calibres in volts, -1.0 unused
  std::int32_t idxCalibreUt = 0;           // calibre chosen by the user
  std::int32_t idxCalibreEA = 0;           // calibre index applied to the input
  std::int32_t idxCalibreCap = 0;
  float calibreR = 0.0f;  // calibre in volts
  bool active = false;
  float echVoie = 0.0f;
  bool bloqueeParCapteur = false;  // the input is taken by a sensor
  std::uint16_t mesDir = 0;        // last direct measurement code
  float mesDirR = 0.0f;            // its value
  TCapteur cap;
  bool capDouble = false;
  // Drawing memory of the scope.
  std::int32_t xeAnc = 0;
  std::int32_t yeAnc = 0;
  float tAnc = 0.0f;
  float uAnc = 0.0f;
  float tPrec = 0.0f;
  float uPrecC = 0.0f;
  float uPrecG = 0.0f;
  // Sensor-channel conversions (the K4 driver's sensor channels).
  TPaire<float> ca;
  TPaire<float> cb;
  std::int32_t gUt = 0;
  std::int32_t nbGUCapX = 0;
  std::array<TFcConversion, 4> grCap{};
  std::int32_t sensConv = 0;
  TFcUUp FcUUp = nullptr;
};
