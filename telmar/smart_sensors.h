#pragma once
// The smart sensors of the four sensor connectors (sensor index 0 to 3, channels 4 to 7 of the
// unit): identification, the connectors' descriptions, the sensors' memory segments, their mode
// and potentiometers, single measurements, value conversions, and the catalogue of known sensors.
//
// Sensor commands travel inside the board command "5": the sensor's address (eight hexadecimal
// digits, "FFFFFFFF" for all), a two-digit function, a two-digit argument, then data. The reply's
// value comes in rows of eight characters, one two-digit field per connector (connector i at
// characters 2i and 2i + 1 of each row, counting from 0).
#include <cstdint>
#include <string>
#include <vector>

#include "telmar/sensor_info.h"

namespace telmar {

inline constexpr int kNombreConnecteursCapteur = 4;
inline constexpr int kTailleSegmentCapteur = 64;   // bytes
inline constexpr int kLongueurTexteSegment = 128;  // hexadecimal characters
inline constexpr const char* kAdresseCapteurInconnue = "FFFFFFFF";
inline constexpr const char* kSegmentUsine = "00";
inline constexpr const char* kSegmentUtilisateur = "01";

class TCapteur {
 public:
  TCapteur() = delete;

  // --- The catalogue -------------------------------------------------------------------------

  // The catalogue of known sensors, built on the first request and kept while the library is
  // loaded.
  static const std::vector<TInfoCapteur>& CreeListeInfoCapteur();
  // The catalogue row with that identifier (the last one when several match) copied into
  // infoCapteur; returns its index. No match gives the default description and -1; the row of
  // "no sensor" (identifier -1) gives the default description and 0.
  static int DonneInfoCapteur(int i_IdentifiantCapteur, TInfoCapteur& infoCapteur);
  // Replaces the row with that identifier by the new description, appended at the end; returns
  // the number of rows. The texts are copied into the library.
  static int MetAJourInfoCapteur(int i_IdentifiantReferenceCapteur,
                                 const TInfoCapteur& nouvelleInfoCapteur);
  // No sensor: reference and identifier -1, empty texts, range 0 to 4,095, not calibratable.
  static TInfoCapteur DescriptionParDefaut();
  // reference + 768 + 256 x mode; -1 when the reference is not above 0.
  static int DonneIdentifiantCapteur(int referenceCapteur, int modeCapteur);

  // --- Segments --------------------------------------------------------------------------------

  // A segment record from its 128 hexadecimal characters; any other text gives the record of an
  // unprogrammed sensor (serial number 0xFFFFFFFF, potentiometers 255, gains -1, offsets 0).
  static TSegmentUsine AnalyseSegmentUsine(const std::string& Segment);
  static TSegmentUtilisateur AnalyseSegmentUtilisateur(const std::string& Segment);
  // The 128 hexadecimal characters of a segment record.
  static std::string FormateSegmentUsine(const TSegmentUsine& segmentSource);
  static std::string FormateSegmentUtilisateur(const TSegmentUtilisateur& segmentSource);
  // Gain and offset of a use mode 0 to 3 (another mode: -1 and 0, as in an unprogrammed segment).
  static float DonneParametreAmplification(int modeCapteur,
                                           const TSegmentUtilisateur& segmentUtilisateur);
  static float DonneParametreOffset(int modeCapteur, const TSegmentUtilisateur& segmentUtilisateur);

  // --- Values ----------------------------------------------------------------------------------

  // valeur x amplification + offset.
  static double ConvertitValeurNumeriqueEnAnalogique(double valeurNumerique, float amplification,
                                                     float offset);
  // The physical value of a sensor value (after gain and offset), per identifier.
  static double FormateValeurCapteur(int i_identifiantCapteur, double d_MesureAnalogique);
  // The inverse of FormateValeurCapteur where there is one; the value unchanged otherwise.
  static double CalculeFonctionConversionInverse(int i_identifiantCapteur,
                                                 double d_MesureAnalogique);

  // --- Sensor commands ("5") -------------------------------------------------------------------

  // Scans the connector's address; stores and returns it ("FFFFFFFF" when no sensor answers).
  static std::string MetAJourAdresseCapteur(int indiceDeCapteur);
  // The 128 characters of a segment ("00" factory, "01" user); empty when the sensor does not
  // give them.
  static std::string DonneSegmentCapteur(int indiceDeVoie, const std::string& adresseCapteur,
                                         const std::string& adresseSegment);
  // Writes a segment; returns the reply's value as it came.
  static std::string EcritSegmentCapteur(int indiceDeVoie, const std::string& adresseCapteur,
                                         const std::string& adresseSegment,
                                         const std::string& valeurSegment);
  // Sets a potentiometer (two hexadecimal digits each); the acknowledgement, or empty.
  static std::string AffectePotentiometreCapteur(int indiceDeVoie,
                                                 const std::string& adresseCapteur,
                                                 const std::string& indexHexaPotentiometre,
                                                 const std::string& valeurHexaPotentiometre);
  // Sets the sensor's timer from its four hexadecimal digits (the low byte is sent).
  static std::string AffecteTimerCapteur(int indiceDeVoie, const std::string& adresseCapteur,
                                         const std::string& valeurHexaTimer);
  // Selects a mode on the sensor; "11" when acknowledged, empty otherwise.
  static std::string SelectionneModeCapteur(int indiceDeVoie, const std::string& adresseCapteur,
                                            int modeCapteur);
  // One raw measurement; -1 when the sensor does not give one.
  static int FaitAcquisitionCapteur(int indiceDeCapteur, const std::string& adresseCapteur);

  // --- The board's record of a connector ("eW") ------------------------------------------------

  // Each writes the board's record of the connector and stores the new field when the board
  // acknowledges it. Results: the new value, -1 when refused or not acknowledged.
  static int AffecteReferenceCapteur(int indiceVoieCapteur, int i_reference);
  static void AffecteAdresseCapteur(int indiceDeCapteur, const std::string& strAdresseCapteur);
  static int AffecteTypeCapteurI2C(int indiceVoieCapteur, int typeCapteurI2C);

  // --- References and descriptions ------------------------------------------------------------

  // Reads the sensor list ("J"): each connector's reference, all -1 when the board does not
  // answer. Returns the list's value.
  static std::string MetAJourListeReferenceCapteur();
  // Reads the sensor list and stores and returns one connector's reference (-1: none).
  static int MetAJourReferenceCapteur(int indiceVoieCapteur);
  // Puts the connector's sensor in the mode of the identifier: selects the mode on the sensor and
  // sets potentiometers "00" and "01" from the user segment. 0; -1 (nothing done) for the
  // identifier -1 (no sensor).
  static int AffecteIdentifiantCapteur(int indiceDevoie, int identifiantCapteur);
  // The use mode (potentiometer pair, gain and offset) and the mode selected on the sensor for an
  // identifier.
  static int ModeUtilisationIdentifiant(int identifiantCapteur);
  static int ModeSelectionneIdentifiant(int identifiantCapteur);
  // Describes the connector's sensor from the catalogue, reads its address, reads its segments
  // when the sensor changed, and puts it in the mode of the identifier.
  static void InitialiseInformationCapteur(int indiceDeVoie, int aIdentifiantCapteur);
  // Copies the connector's description; returns its identifier (-1 for another index).
  static int DonneInfoCapteurConnecte(int indiceDeVoie, TInfoCapteur& infoCapteur);
  // The sensor's initial use mode (-1 for another index).
  static int DonneModeInitialCapteurConnecte(int indiceDeVoie);
  // The sensor is an I2C sensor.
  static bool TesteTypeCapteurI2CConnecte(int indiceDeVoie);

  // The library's record of a connector 0 to 3.
  static TInfoCapteurConnecte& InfoCapteurConnecte(int indiceDeVoie);
};

// The connectors back to their state at load and the catalogue not built yet.
void ReinitialiseCapteurs();
// The catalogue alone back to "not built yet" (texts given to it stay valid).
void ReinitialiseCatalogueCapteurs();

}  // namespace telmar
