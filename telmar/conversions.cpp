// Conversions between the raw 12-bit codes of the board and physical values: volts for the
// inputs, the sensor's quantity for the sensor connectors.
#include <algorithm>

#include "platform/numerics.h"
#include "telmar/acquisition.h"
#include "telmar/board_parameters.h"
#include "telmar/channel_numbers.h"
#include "telmar/smart_sensors.h"

namespace telmar {

namespace {

// Takes 64 bits so that a value far out of range is limited before it is narrowed to int.
int LimiteCode(std::int64_t code) {
  return static_cast<int>(std::clamp<std::int64_t>(code, 0, TAcquisition::kCodeMax));
}

}  // namespace

// Picks the coefficients for turning codes into volts; a range other than 1, 10 or 15, including
// 0, takes the 30 V slot.
int TAcquisition::SlotCodeVersVolts(int calibre) {
  switch (calibre) {
    case 1:
      return SLOT_CALIBRE_1V;
    case 10:
      return SLOT_CALIBRE_10V;
    case 15:
      return SLOT_CALIBRE_15V;
    default:
      return SLOT_CALIBRE_30V;
  }
}

int TAcquisition::SlotVoltsVersCode(int calibre) {
  switch (calibre) {
    case 10:
      return SLOT_CALIBRE_10V;
    case 15:
      return SLOT_CALIBRE_15V;
    case 30:
      return SLOT_CALIBRE_30V;
    default:
      return SLOT_CALIBRE_1V;
  }
}

// Limits the code, then applies gain and offset: with gain 0.01 and offset -20, code 2500 gives 5
// V, and a negative code counts as 0 and gives -20 V. The shared copy is used as it stands, so
// zero coefficients give 0 V.
double TAcquisition::ConvertiDonneeEntreeNumeriqueEnAnalogique(int aValeur, int aNumeroVoie) {
  if (!EstEntree(aNumeroVoie)) return 0.0;
  const int slot = SlotCodeVersVolts(TCarteTelmar::CalibreSelectionne(aNumeroVoie));
  const TCoefficients& c = InfoParametrageCarte().parametreEntreeCentrale[aNumeroVoie][slot];
  return LimiteCode(aValeur) * static_cast<double>(c.gain) + static_cast<double>(c.offset);
}

// Solves volts = code x gain + offset for the code. Results are limited to 0 or more, so the
// negative values stay free for errors: -1 for a channel that is not an input, -2 for a zero gain,
// which cannot be divided by.
int TAcquisition::ConvertiDonneeEntreeAnalogiqueEnNumerique(double aValeurAnalogique,
                                                            int aNumeroVoie) {
  if (!EstEntree(aNumeroVoie)) return -1;
  const int slot = SlotVoltsVersCode(TCarteTelmar::CalibreSelectionne(aNumeroVoie));
  const TCoefficients& c = InfoParametrageCarte().parametreEntreeCentrale[aNumeroVoie][slot];
  if (c.gain == 0.0f) return -2;
  return LimiteCode(platform::Round((static_cast<long double>(aValeurAnalogique) - c.offset) /
                                    static_cast<long double>(c.gain)));
}

double TAcquisition::ConvertiDonneeCapteurNumeriqueEnAnalogique(int aValeur, int aNumeroVoie) {
  TInfoParametrage& parametres = InfoParametrageCarte();
  // This must come before the coefficients are used below; it runs even when the channel number is
  // then refused.
  if (parametres.TexteNumeroSerie().empty()) TCarteTelmar::InitialiseParametreCarte(parametres);
  if (!EstVoieCapteur(aNumeroVoie)) return 0.0;
  const int capteur = aNumeroVoie - kPremiereVoieCapteur;
  const TInfoCapteurConnecte& connecteur = TCapteur::InfoCapteurConnecte(capteur);
  double code = aValeur;
  if (!TCapteur::TesteTypeCapteurI2CConnecte(capteur)) {
    // An analog sensor is read through its connector's input: back to the 0 to 5 V scale.
    const TCoefficients& c = parametres.parametreEntreeCentrale[capteur][SLOT_CAPTEUR_ANALOGIQUE];
    // The slot's coefficients turn the raw code into volts, which are then rescaled so that 5 V
    // matches kCodeMax: 2.5 V gives half of it, rounded. The result is not limited, so a voltage
    // outside 0 to 5 V gives a code outside the range.
    const long double volts = code * static_cast<long double>(c.gain) + c.offset;
    code = static_cast<double>(platform::Round(volts * TAcquisition::kCodeMax / 5.0L));
  }
  const int mode = connecteur.modeUtilisation;
  const double valeur = TCapteur::ConvertitValeurNumeriqueEnAnalogique(
      code, TCapteur::DonneParametreAmplification(mode, connecteur.segmentUtilisateur),
      TCapteur::DonneParametreOffset(mode, connecteur.segmentUtilisateur));
  return TCapteur::FormateValeurCapteur(connecteur.InfoCapteur.i_IdentifiantCapteur, valeur);
}

int TAcquisition::ConvertiDonneeCapteurAnalogiqueEnNumerique(double aValeurAnalogique,
                                                             int aNumeroVoie) {
  if (!EstVoieCapteur(aNumeroVoie)) return -1;
  const TInfoCapteurConnecte& connecteur =
      TCapteur::InfoCapteurConnecte(aNumeroVoie - kPremiereVoieCapteur);
  const int mode = connecteur.modeUtilisation;
  const float amplification =
      TCapteur::DonneParametreAmplification(mode, connecteur.segmentUtilisateur);
  // A mode without amplification cannot be inverted: like an uncalibrated input.
  if (amplification == 0.0f) return -2;
  // The sensor's own function is undone first, then the segment's offset and amplification: if x
  // is 12, an offset of 2 and an amplification of 0.5 give code 20.
  const double x = TCapteur::CalculeFonctionConversionInverse(
      connecteur.InfoCapteur.i_IdentifiantCapteur, aValeurAnalogique);
  const float offset = TCapteur::DonneParametreOffset(mode, connecteur.segmentUtilisateur);
  return LimiteCode(platform::Round((static_cast<long double>(x) - offset) / amplification));
}

}  // namespace telmar
