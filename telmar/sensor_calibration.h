#pragma once
// Adjustment and calibration of a smart sensor: its adjustable elements (potentiometers, gains,
// offsets, reference, address, I2C type), measurements during an adjustment, the adjustment of a
// potentiometer by successive approximation toward a target given as a short formula, and the
// writing of the result into the sensor's memory. Sensors are addressed by their index 0 to 3.
//
// A parametrisation usually runs: InitialiseParametrage, measurements into the table, adjustments,
// then Etalonne. The working segment and the measurement table stay until the next one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "telmar/sensor_info.h"

namespace telmar {

// The adjustable elements of a sensor connector.
enum TypeElement : std::uint8_t {
  _POTENTIOMETRE_0 = 0,
  _POTENTIOMETRE_1,
  _POTENTIOMETRE_2,
  _POTENTIOMETRE_3,
  _POTENTIOMETRE_4,
  _POTENTIOMETRE_5,
  _POTENTIOMETRE_6,
  _POTENTIOMETRE_7,
  _AMPLIFICATION_0 = 8,  // gain of use mode 0 to 3
  _AMPLIFICATION_1,
  _AMPLIFICATION_2,
  _AMPLIFICATION_3,
  _OFFSET_0 = 12,  // offset of use mode 0 to 3
  _OFFSET_1,
  _OFFSET_2,
  _OFFSET_3,
  _REFERENCE = 16,
  _ADRESSE = 17,
  _CAPTEUR_I2C = 18,
};

// Which side of the target an adjustment keeps.
enum TypeSAR : std::uint8_t { _PLUS_PRES = 0, _INFERIEURE = 1, _SUPERIEUR = 2 };

class TEtalonnageCapteur {
 public:
  TEtalonnageCapteur() = delete;

  static constexpr int kTailleTableMesures = 9;
  static constexpr int kLecturesParMesure = 50;
  static constexpr std::int64_t kPasAttenteMs = 100;
  static constexpr int kPotentiometreMaxSegment = 63;

  // Sets one element of the connector. Always 0.
  static int AffecteValeurElement(int i_indiceCapteur, int elementARegler, double d_valeur);
  // Reads one element of the connector's description into d_valeur and returns it.
  static double LectureValeurElement(int i_indiceCapteur, int elementALire, double& d_valeur);
  // Loads the sensor's user segment ("01") into the working segment.
  static void InitialiseParametrage(int indiceCapteur);
  // Measures the sensor and stores the value at that index of the measurement table (an index
  // outside the table stores nothing).
  static double ExecuteAcquitionDeParametrage(int i_numeroCapteur, int indiceTableauValeur);
  // Successive approximation of an element on eight bits toward the formula's value; returns the
  // value kept, or -1 (nothing done) when the formula gives no finite target.
  static int ExecuteParametrageSAR(int indiceCapteur, int elementARegler, int sensDeReglage,
                                   int iTempsEtablissement, const std::string& strFormuleMath,
                                   int typeSAR);
  // Evaluates the formula into the working segment; a formula without a finite value changes
  // nothing.
  static void ModifieParametreSegment(int indiceCapteur, int elementARegler,
                                      const std::string& strFormuleMath, int iTempsEtablissement);
  // Writes the connector's segments into the sensor: mode 2 the factory segment (with the user
  // segment's potentiometers, gains and offsets), mode 1 the user segment, others nothing. The
  // connector is marked as calibrated in every mode.
  static void Etalonne(int indiceCapteur, int modeEtalonage);

  // The value of a formula (a comma counts as the point); 0 for an unknown formula; nothing when
  // the value is not finite.
  static std::optional<double> EvalueFormule(const std::string& strFormuleMath);
  // The mean of 50 readings of the sensor, each counted as 2 x (reading - 2048).
  static double MesureCapteur(int indiceCapteur);
  // Lets the application run and sleeps in steps of 100 ms until the time has passed.
  static void AttendEtablissement(std::int64_t dureeMs);

  static const std::array<double, kTailleTableMesures>& TableMesures();
  static TSegmentUtilisateur& SegmentDeTravail();
};

// The working segment and the measurement table back to their state at load.
void ReinitialiseEtalonnageCapteur();

}  // namespace telmar
