// Adjustment and calibration of the smart sensors: elements, measurements, formulas, the
// successive approximation and the writing of the segments.
#include "telmar/sensor_calibration.h"

#include <algorithm>
#include <cmath>

#include "platform/numerics.h"
#include "platform/time_seam.h"
#include "telmar/smart_sensors.h"
#include "telmar/wire_format.h"

namespace telmar {

namespace {

// The table and the working segment below are shared by all four sensors, so only one
// parametrisation can be under way at a time. InitialiseParametrage replaces the segment but
// leaves the table: old measurements stay until they are overwritten or
// ReinitialiseEtalonnageCapteur runs.
std::array<double, TEtalonnageCapteur::kTailleTableMesures> tableMesures{};
TSegmentUtilisateur segmentDeTravail;

bool EstIndiceCapteur(int indice) { return indice >= 0 && indice < kNombreConnecteursCapteur; }

// Potentiometer elements start at 0, so they index the segment's array directly; gains and offsets
// need their first element subtracted.
bool EstPotentiometre(int element) {
  return element >= _POTENTIOMETRE_0 && element <= _POTENTIOMETRE_7;
}
bool EstAmplification(int element) {
  return element >= _AMPLIFICATION_0 && element <= _AMPLIFICATION_3;
}
bool EstOffset(int element) { return element >= _OFFSET_0 && element <= _OFFSET_3; }

// The smallest difference that the oxygen formula divides by, with the sign of the difference.
constexpr double kEcartMinimal = 1e-6;

}  // namespace

// Potentiometers, reference, address and I2C type go to the sensor at once. Gains and offsets only
// change the connector's description and reach the sensor when Etalonne writes a segment. The
// result is 0 even for an index outside 0 to 3 or an unknown element, where nothing is done.
int TEtalonnageCapteur::AffecteValeurElement(int i_indiceCapteur, int elementARegler,
                                             double d_valeur) {
  if (!EstIndiceCapteur(i_indiceCapteur)) return 0;
  TInfoCapteurConnecte& connecteur = TCapteur::InfoCapteurConnecte(i_indiceCapteur);
  const std::int64_t v = platform::Round(d_valeur);
  if (EstPotentiometre(elementARegler)) {
    // The value that reaches the sensor is the one the segment keeps, so that a later calibration
    // writes what the sensor is really set to.
    const auto envoye = static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
    // Only the parity of the element goes into the command: elements 0, 2, 4 and 6 send 0, the odd
    // ones send 1. The segment keeps all eight apart.
    TCapteur::AffectePotentiometreCapteur(i_indiceCapteur, connecteur.adresseCapteur,
                                          Hexa(elementARegler % 2, 2), Hexa(envoye, 2));
    connecteur.segmentUtilisateur.potentiometre[elementARegler] = envoye;
  } else if (EstAmplification(elementARegler)) {
    connecteur.segmentUtilisateur.amplification[elementARegler - _AMPLIFICATION_0] =
        static_cast<float>(d_valeur);
  } else if (EstOffset(elementARegler)) {
    connecteur.segmentUtilisateur.offset[elementARegler - _OFFSET_0] = static_cast<float>(d_valeur);
  } else if (elementARegler == _REFERENCE) {
    const std::int32_t reference = platform::Round32(d_valeur);
    connecteur.InfoCapteur.i_ReferenceCapteur = reference;
    TCapteur::AffecteReferenceCapteur(i_indiceCapteur, reference);
  } else if (elementARegler == _ADRESSE) {
    // The mask keeps the low 32 bits, which fit eight hexadecimal digits: -1 gives FFFFFFFF and
    // 4294967297 gives 1.
    const std::string adresse = Hexa(static_cast<std::uint32_t>(v & 0xFFFFFFFF), 8);
    connecteur.adresseCapteur = adresse;
    TCapteur::AffecteAdresseCapteur(i_indiceCapteur, adresse);
  } else if (elementARegler == _CAPTEUR_I2C) {
    // The test is on the rounded value, so 0.4 counts as 0.
    const int type = v != 0 ? 1 : 0;
    connecteur.segmentUsine.Config_I2C = static_cast<std::uint8_t>(type);
    TCapteur::AffecteTypeCapteurI2C(i_indiceCapteur, type);
  }
  return 0;
}

// Reads the description held in memory without asking the sensor. The reference and the address
// have no branch here and give 0, as do an unknown element and a bad index.
double TEtalonnageCapteur::LectureValeurElement(int i_indiceCapteur, int elementALire,
                                                double& d_valeur) {
  d_valeur = 0.0;
  if (EstIndiceCapteur(i_indiceCapteur)) {
    const TInfoCapteurConnecte& connecteur = TCapteur::InfoCapteurConnecte(i_indiceCapteur);
    const TSegmentUtilisateur& segment = connecteur.segmentUtilisateur;
    if (EstPotentiometre(elementALire)) {
      d_valeur = segment.potentiometre[elementALire];
    } else if (EstAmplification(elementALire)) {
      d_valeur = segment.amplification[elementALire - _AMPLIFICATION_0];
    } else if (EstOffset(elementALire)) {
      d_valeur = segment.offset[elementALire - _OFFSET_0];
    } else if (elementALire == _CAPTEUR_I2C) {
      d_valeur = connecteur.segmentUsine.Config_I2C;
    }
  }
  return d_valeur;
}

// Reads the segment from the sensor itself, so values set on the connector but not yet written by
// Etalonne are not in the working copy.
void TEtalonnageCapteur::InitialiseParametrage(int indiceCapteur) {
  if (!EstIndiceCapteur(indiceCapteur)) return;
  const std::string& adresse = TCapteur::InfoCapteurConnecte(indiceCapteur).adresseCapteur;
  segmentDeTravail = TCapteur::AnalyseSegmentUtilisateur(
      TCapteur::DonneSegmentCapteur(indiceCapteur, adresse, kSegmentUtilisateur));
}

// Readings are centred on 2048 and doubled: 2148 counts as 200 and 1948 as -200. An index outside
// 0 to 3 still takes the readings, under the unknown-sensor address.
double TEtalonnageCapteur::MesureCapteur(int indiceCapteur) {
  const std::string adresse = EstIndiceCapteur(indiceCapteur)
                                  ? TCapteur::InfoCapteurConnecte(indiceCapteur).adresseCapteur
                                  : std::string(kAdresseCapteurInconnue);
  double somme = 0.0;
  for (int i = 0; i < kLecturesParMesure; ++i) {
    const int lecture = TCapteur::FaitAcquisitionCapteur(indiceCapteur, adresse);
    somme += 2.0 * (lecture - 2'048);
  }
  return somme / kLecturesParMesure;
}

// Formulas read only entries 0 (ECH0) and 1 (ECH1), so these must be filled before a formula that
// names them is evaluated.
double TEtalonnageCapteur::ExecuteAcquitionDeParametrage(int i_numeroCapteur,
                                                         int indiceTableauValeur) {
  const double mesure = MesureCapteur(i_numeroCapteur);
  if (indiceTableauValeur >= 0 && indiceTableauValeur < kTailleTableMesures) {
    tableMesures[indiceTableauValeur] = mesure;
  }
  return mesure;
}

// Formulas are matched as whole texts, not parsed: an added space makes one unknown. An unknown
// formula gives 0, which is finite, so ExecuteParametrageSAR would adjust toward 0 instead of
// refusing.
std::optional<double> TEtalonnageCapteur::EvalueFormule(const std::string& strFormuleMath) {
  std::string formule = strFormuleMath;
  std::replace(formule.begin(), formule.end(), ',', '.');
  const double ech0 = tableMesures[0];
  const double ech1 = tableMesures[1];
  const double a0 = segmentDeTravail.amplification[0];
  const double a1 = segmentDeTravail.amplification[1];
  const double b1 = segmentDeTravail.offset[1];
  double valeur = 0.0;
  if (formule == "3") {
    valeur = 3.0;
  } else if (formule == "509") {
    valeur = 509.0;
  } else if (formule == "2048") {
    valeur = 2'048.0;
  } else if (formule == "512") {
    valeur = 512.0;
  } else if (formule == "-A0*ECH0") {
    valeur = -a0 * ech0;
  } else if (formule == "-A1*ECH0") {
    valeur = -a1 * ech0;
  } else if (formule == "20.9/(ECH1-ECH0)") {
    // With equal measurements the divisor becomes 1e-6 and the result 20,900,000, which is finite
    // and so is returned.
    double ecart = ech1 - ech0;
    // Too small a difference is brought to the smallest one, on its own side of zero.
    if (std::fabs(ecart) < kEcartMinimal)
      ecart = std::signbit(ecart) ? -kEcartMinimal : kEcartMinimal;
    valeur = 20.9 / ecart;
  } else if (formule == "(20/42)*A1") {
    valeur = (20.0 / 42.0) * a1;
  } else if (formule == "(20/42)*B1") {
    valeur = (20.0 / 42.0) * b1;
  } else if (formule == "2.50223/ECH0") {
    valeur = 2.50223 / ech0;
  }
  // A division by a zero measurement (or an overflow) is no target: it must not reach the sensor.
  if (!std::isfinite(valeur)) return std::nullopt;
  return valeur;
}

// The time is checked between whole steps, so a wait can overrun: 250 ms takes three sleeps, about
// 300 ms. Zero or less returns at once.
void TEtalonnageCapteur::AttendEtablissement(std::int64_t dureeMs) {
  const std::int64_t debut = platform::GetTickCount();
  while (platform::GetTickCount() - debut < dureeMs) {
    platform::ProcessMessages();
    platform::Sleep(kPasAttenteMs);
  }
}

int TEtalonnageCapteur::ExecuteParametrageSAR(int indiceCapteur, int elementARegler,
                                              int sensDeReglage, int iTempsEtablissement,
                                              const std::string& strFormuleMath, int typeSAR) {
  // The formula depends on the measurement table and the working segment only, which the
  // adjustment does not change: a formula without a finite value refuses the adjustment at once.
  const std::optional<double> cible = EvalueFormule(strFormuleMath);
  if (!cible) return -1;
  // A positive direction means that the measurement rises with the element's value; zero counts as
  // negative.
  const bool sensPositif = sensDeReglage > 0;
  int v = 0;
  double erreur = 0.0;
  for (int bit = 7; bit >= 0; --bit) {
    v += 1 << bit;
    // The previous bit is judged here, from its own measurement, and dropped in the same write
    // that sets the next one. If the target is reached from 100 upward in the positive direction,
    // the values tried are 128, 64, 96, 112, 104, 100, 98 and 99. The first pass has no earlier
    // bit to judge.
    if ((erreur < 0) != sensPositif && bit < 7) v ^= 1 << (bit + 1);
    AffecteValeurElement(indiceCapteur, elementARegler, v);
    // Large steps get more time to settle: with 600 ms, bit 7 waits 600, bit 6 waits 300 and the
    // others 200.
    AttendEtablissement(iTempsEtablissement / std::clamp(8 - bit, 1, 3));
    erreur = MesureCapteur(indiceCapteur) - *cible;
  }

  // From here erreur belongs to this value and erreurPas to the neighbour tried next; the choice
  // below compares the two.
  const int meilleur = v;
  const int pas = (erreur < 0) != sensPositif ? v + 1 : v - 1;
  AffecteValeurElement(indiceCapteur, elementARegler, pas);
  AttendEtablissement(iTempsEtablissement / 3);
  const double erreurPas = MesureCapteur(indiceCapteur) - *cible;

  // An unknown typeSAR keeps the neighbour.
  bool gardePas = true;
  switch (typeSAR) {
    case _PLUS_PRES:
      gardePas = std::fabs(erreurPas) <= std::fabs(erreur);
      break;
    case _INFERIEURE:
      // The neighbour must not be above the target, and must be at least as close unless the first
      // value was above: errors +3 then -5 keep it, -2 then -5 do not.
      gardePas = erreurPas <= 0 && (std::fabs(erreurPas) <= std::fabs(erreur) || erreur > 0);
      break;
    case _SUPERIEUR:
      // An error of exactly 0 does not count as above, so errors 0 then +4 keep the neighbour.
      gardePas = erreurPas > 0 && !(erreur > 0 && std::fabs(erreur) < std::fabs(erreurPas));
      break;
    default:
      break;
  }
  const int resultat = gardePas ? pas : meilleur;
  // The sensor still holds the neighbour at this point, so the first value has to be sent again.
  if (!gardePas) AffecteValeurElement(indiceCapteur, elementARegler, meilleur);
  if (EstPotentiometre(elementARegler)) {
    segmentDeTravail.potentiometre[elementARegler] =
        static_cast<std::uint8_t>(std::clamp(resultat, 0, kPotentiometreMaxSegment));
  }
  return resultat;
}

// Formulas read the working segment as it stands, so order matters. With ECH0 = 100 and ECH1 =
// 518, setting gain 1 by 20.9/(ECH1-ECH0) gives 0.05, and then -A1*ECH0 gives -5. Etalonne writes
// the connector's segments, not this one.
void TEtalonnageCapteur::ModifieParametreSegment(int /*indiceCapteur*/, int elementARegler,
                                                 const std::string& strFormuleMath,
                                                 int /*iTempsEtablissement*/) {
  const std::optional<double> valeur = EvalueFormule(strFormuleMath);
  if (!valeur) return;
  if (EstPotentiometre(elementARegler)) {
    segmentDeTravail.potentiometre[elementARegler] = static_cast<std::uint8_t>(
        std::clamp<std::int64_t>(platform::Round(*valeur), 0, kPotentiometreMaxSegment));
  } else if (EstAmplification(elementARegler)) {
    segmentDeTravail.amplification[elementARegler - _AMPLIFICATION_0] = static_cast<float>(*valeur);
  } else if (EstOffset(elementARegler)) {
    segmentDeTravail.offset[elementARegler - _OFFSET_0] = static_cast<float>(*valeur);
  }
}

void TEtalonnageCapteur::Etalonne(int indiceCapteur, int modeEtalonage) {
  if (!EstIndiceCapteur(indiceCapteur)) return;
  TInfoCapteurConnecte& connecteur = TCapteur::InfoCapteurConnecte(indiceCapteur);
  if (modeEtalonage == 2) {
    // Only these three groups are copied; the other factory fields, such as Config_I2C, are
    // written as the connector holds them.
    connecteur.segmentUsine.potentiometre = connecteur.segmentUtilisateur.potentiometre;
    connecteur.segmentUsine.amplification = connecteur.segmentUtilisateur.amplification;
    connecteur.segmentUsine.offset = connecteur.segmentUtilisateur.offset;
    TCapteur::EcritSegmentCapteur(indiceCapteur, connecteur.adresseCapteur, kSegmentUsine,
                                  TCapteur::FormateSegmentUsine(connecteur.segmentUsine));
  } else if (modeEtalonage == 1) {
    TCapteur::EcritSegmentCapteur(
        indiceCapteur, connecteur.adresseCapteur, kSegmentUtilisateur,
        TCapteur::FormateSegmentUtilisateur(connecteur.segmentUtilisateur));
  }
  connecteur.bEtalonne = true;
}

const std::array<double, TEtalonnageCapteur::kTailleTableMesures>&
TEtalonnageCapteur::TableMesures() {
  return tableMesures;
}

// The reference is writable: a change made through it affects the next formula that uses A0, A1 or
// B1.
TSegmentUtilisateur& TEtalonnageCapteur::SegmentDeTravail() { return segmentDeTravail; }

void ReinitialiseEtalonnageCapteur() {
  tableMesures.fill(0.0);
  segmentDeTravail = TSegmentUtilisateur{};
}

}  // namespace telmar
