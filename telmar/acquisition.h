#pragma once
// Acquisitions of the Telmar board: the settings of an acquisition checked and turned into board
// commands, the sampling period brought onto the board's grid, the acquired samples read from the
// link, the conversions between raw codes and physical values for the inputs and the sensors, and
// the samples of a generator output.
//
// The order of use is: prepare, start, read until the frame is complete, stop (a board command).
#include <cstdint>
#include <string>
#include <vector>

#include "telmar/telmar_board.h"

namespace telmar {

// Trigger source given by the caller.
enum TSourceDeclenchement : std::uint8_t {
  _SOURCE_AUCUNE = 0,
  _SOURCE_EXTERNE = 1,
  _SOURCE_EA1 = 2,  // inputs 0 to 3
  _SOURCE_EA2 = 3,
  _SOURCE_EA3 = 4,
  _SOURCE_EA4 = 5,
  _SOURCE_CAPTEUR1 = 6,  // sensors 4 to 7
  _SOURCE_CAPTEUR2 = 7,
  _SOURCE_CAPTEUR3 = 8,
  _SOURCE_CAPTEUR4 = 9,
};

// Trigger direction.
enum TSensDeclenchement : std::uint8_t { _SEUIL = 0, _MONTANT = 1, _DESCENDANT = 2 };

class TAcquisition {
 public:
  TAcquisition() = delete;

  static constexpr int kNombrePointMin = 10;
  static constexpr int kNombrePointMax = 4'000;
  static constexpr double kTeMin = 1e-7;
  static constexpr double kTeMax = 86'400.0;
  static constexpr double kTeMinCarteInconnue = 1e-5;
  static constexpr double kTeParDefaut = 0.001;
  static constexpr int kNombrePointParDefaut = 1'000;
  static constexpr int kCodeMax = 4'095;
  static constexpr int kEchantillonsParEnvoi = 100;

  // --- Acquisition ---------------------------------------------------------------------------

  static constexpr int kNombreVoiesActivesMax = 6;

  // Checks the settings and sends them to the board: channel list, points, period, trigger,
  // pretrigger. 0 when sent and acknowledged; -2 (no active channel, or more than the six the
  // board takes) or -3 (points or period out of range, the value corrected) with nothing sent;
  // -4 when the trigger level could not be converted (an input that is not calibrated, or a
  // channel that is neither an input nor a sensor): a trigger on a level then stops before the
  // trigger command, while a trigger without a level (none, external) is still sent; -6 when a
  // setting was not acknowledged by the board. The message is a French text. Only a preparation
  // that sent and got acknowledged every setting may be started.
  static int PrepareAcquisition(const TOrdreVoie& listeVoieActive, double& aTe, int& aNombreDePoint,
                                int typeSynchro, int voieSynchro, double seuil,
                                int pourcentagePretrig, bool bModePermanent, std::string& message);
  // Sends the start command of the acquisition type decided by the last preparation. Always 0.
  static int DemarreAcquisition(std::string& strMessageErreur);
  // The last preparation sent every setting and the board acknowledged them all.
  static bool PreparationComplete();
  // The board's settings can no longer be vouched for (the link was closed).
  static void OubliePreparation();
  static TTypeAcquisition DetermineTypeAcquisition(const TOrdreVoie& listeVoieActive,
                                                   double aTempsEchantillonnage,
                                                   bool bModePermanent);
  // Trigger type of the board command (0 none, 1 external, 2 rising, 3 falling, 4 threshold).
  static int DonneCodeSynchro(int source, int sens);
  static int DonneNombreNbVoieActive(const TOrdreVoie& aTabOrdreVoieFenra);
  static int DonneNombreVoieCapteur(const TOrdreVoie& aTabOrdreVoieFenra);
  static void DonneIntervalleNbPoint(const TOrdreVoie& liste, int& aValeurMin, int& aValeurMax);
  static void DonneIntervalleTe(const TOrdreVoie& liste, double& aValeurMin, double& aValeurMax);
  // The acquisition type kept by the last successful preparation (TA_HightFast at load).
  static TTypeAcquisition TypeAcquisitionPrepare();

  // --- Sampling period -----------------------------------------------------------------------

  // The period the board will use for a request: the request truncated onto the board's grid,
  // the shortest period for a request at or below it or an unrecognised board. The request is
  // sent to the board; its answer does not enter the result.
  static double CalibreTe(double aTeSeconde, const TOrdreVoie& aTabOrdreVoieFenra);
  static double CalibreTe(double aTeSeconde, int aNombreDeVoieActive, int aNbSortie);
  // The grid alone: the request truncated to the step of its decade.
  static double TronqueSurGrille(double aTeSeconde);

  // --- Samples -------------------------------------------------------------------------------

  // Samples waiting on the link (two bytes each), at most the number expected.
  static int DonneNombreDonneeDisponible(int iNombreDonneeAttendue);
  // Reads up to iNombreDonneeALire samples into the array, one per integer, then writes a 0 after
  // the last one; the array must hold one entry more than asked. Returns how many were read, or
  // -1 (and only the 0 in the first entry) when the stream is out of step: a value above 12 bits,
  // or a single frame that goes on beyond its last sample. No sample of that read is handed over.
  static int LitDonneeNumerique(int iNombreDonneeALire, std::int32_t* ptTableauInt);

  // --- Conversions ---------------------------------------------------------------------------

  // Inputs 0 to 3, with the coefficients of the calibre last selected. Code to volts: another
  // channel gives 0. Volts to code: -1 for another channel, -2 for an uncalibrated slot (gain 0).
  static double ConvertiDonneeEntreeNumeriqueEnAnalogique(int aValeur, int aNumeroVoie);
  static int ConvertiDonneeEntreeAnalogiqueEnNumerique(double aValeurAnalogique, int aNumeroVoie);
  // Sensors 4 to 7, with the sensor's use mode and user segment. Code to value: another channel
  // gives 0. Value to code: -1 for another channel, -2 when the mode's amplification is 0.
  static double ConvertiDonneeCapteurNumeriqueEnAnalogique(int aValeur, int aNumeroVoie);
  static int ConvertiDonneeCapteurAnalogiqueEnNumerique(double aValeurAnalogique, int aNumeroVoie);
  // The parameter-block slot of an input's calibre, for each direction.
  static int SlotCodeVersVolts(int calibre);
  static int SlotVoltsVersCode(int calibre);

  // --- Generator samples ---------------------------------------------------------------------

  // Sends the samples (volts) of output 16 or 17: their count ("dF"), then their codes, 100 per
  // "dS". Returns the reply of the last command sent; empty for another output or no list.
  static std::string TransfereEchantillonSortie(int codeSortieDac,
                                                const std::vector<double>* listeEchantillon);
  // Sends codes to output 16 or 17: their count ("dF"), then the codes (limited to 12 bits), 100
  // per "dS". Returns the reply of the last command sent; empty for another output.
  static std::string AffecteSortie(int codeSortieDac, const std::vector<int>& codes);
  // The code of a sample of output 1 or 2 from its coefficients (±10 V over 12 bits).
  static int CodeEchantillonSortie(double volts, const TCoefficients& coefficients);
};

// The kept acquisition type back to its value at load.
void ReinitialiseAcquisition();

}  // namespace telmar
