// Conversions of sensor values: raw code to sensor value, sensor value to physical value.
#include <algorithm>
#include <cmath>

#include "telmar/smart_sensors.h"

namespace telmar {

namespace {

// c[0] + c[1]·x + c[2]·x² + ...
template <std::size_t N>
double Polynome(const double (&c)[N], double x) {
  // Horner's scheme, from the highest coefficient down: with c = {1, 2, 3} and x = 2 the value
  // goes 3, 8, 17. The loop tests i before decreasing it, so the unsigned index stops after 0.
  double valeur = 0.0;
  for (std::size_t i = N; i-- > 0;) valeur = valeur * x + c[i];
  return valeur;
}

// Sound level in dB of a sensor giving 5 at the top of its range of `pleineEchelle` dB; values
// below 0.0012 count as 0.0012.
double NiveauSonore(double pleineEchelle, double x) {
  // x = 5 gives the full scale and each factor of ten below it takes off 20 dB, so 0.5 on the 120
  // dB range is 100 dB. The floor keeps the logarithm away from zero and negative values; it stops
  // that range at about 47.6 dB.
  return pleineEchelle - 20.0 * std::log10(5.0 / std::max(x, 0.0012));
}

double Signe(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

// Catalogue identifier of the TMS-083 pH mode: 83 + 768 for mode 0.
constexpr int kIdentifiantPHMetre = 851;
constexpr double kCodeMaxPHMetre = 4'095.0;
constexpr double kPHMax = 14.0;

}  // namespace

// A straight line: code 10 with amplification 0.5 and offset -1 gives 4.
double TCapteur::ConvertitValeurNumeriqueEnAnalogique(double valeurNumerique, float amplification,
                                                      float offset) {
  return valeurNumerique * static_cast<double>(amplification) + static_cast<double>(offset);
}

double TCapteur::FormateValeurCapteur(int i_identifiantCapteur, double d_MesureAnalogique) {
  const double x = d_MesureAnalogique;
  switch (i_identifiantCapteur) {
    case 801:
    case 1057: {
      static constexpr double kConductivite[] = {-0.162760416666951, 2.19587053571627,
                                                 -0.962611607147102, 0.743876791791561,
                                                 -0.187145330071817, 0.0199135776760651};
      return Polynome(kConductivite, x);
    }
    case 823: {
      static constexpr double kEthanol[] = {-22.687, 37.69, -26.294, 9.1234, -1.5471, 0.103};
      // The polynomial gives the base-10 logarithm of the content. The cap at 20 is the upper end
      // of the catalogue range for 823.
      return std::min(std::pow(10.0, Polynome(kEthanol, x)), 20.0);
    }
    case 826: {
      static constexpr double kCO2[] = {0.0,
                                        0.306482639593414,
                                        -0.288169416926836,
                                        0.191347523838957,
                                        -0.0456256065314952,
                                        0.00488620346480596};
      return Polynome(kCO2, x);
    }
    case 827:
      // The root is taken on the magnitude and the sign put back afterwards, so reverse flow stays
      // negative: 0.5 gives about 2.08 and -0.5 about -2.08.
      return Signe(x) * (5.0 / 12.0) * std::sqrt(std::fabs(50.0 * x));
    case kIdentifiantPHMetre:
      // Here the input is a code from 0 to 4095 rather than a voltage: 2047.5 gives pH 7.
      return x * kPHMax / kCodeMaxPHMetre;
    case 1349:
      return NiveauSonore(120.0, x);
    case 1605:
      return NiveauSonore(90.0, x);
    default:
      // Sensors without a case here need no curve: their value is returned unchanged.
      return x;
  }
}

// Turns a pH back into a code for 851, undoing FormateValeurCapteur: 7 gives 2047.5. Values of
// other identifiers pass through unchanged.
double TCapteur::CalculeFonctionConversionInverse(int i_identifiantCapteur,
                                                  double d_MesureAnalogique) {
  if (i_identifiantCapteur == kIdentifiantPHMetre) {
    return d_MesureAnalogique * kCodeMaxPHMetre / kPHMax;
  }
  return d_MesureAnalogique;
}

}  // namespace telmar
