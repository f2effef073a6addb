// The sensor connectors: identification of the sensors, their commands through the board, and
// the library's record of each connector.
#include "telmar/smart_sensors.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "telmar/telmar_board.h"
#include "telmar/wire_format.h"

namespace telmar {

namespace {

// Four connectors of two characters each make a row, and the offsets in Champ depend on it.
constexpr std::size_t kLongueurRangee = 8;
constexpr std::size_t kLongueurAdresse = 8;

// Sensor functions and their arguments.
constexpr const char* kFonctionScan = "01";
constexpr const char* kFonctionEcritureSegment = "03";
constexpr const char* kFonctionLectureSegment = "04";
constexpr const char* kFonctionPotentiometre = "05";
constexpr const char* kFonctionAcquisition = "09";
constexpr const char* kFonctionMode = "11";

// Rows of the replies.
constexpr std::size_t kRangeesScan = 6;
// One row before and one row after the 64 rows of data, one byte per connector in each, so the
// whole value has 66 x 8 = 528 characters.
constexpr std::size_t kRangeesSegment = 66;
constexpr std::size_t kRangeesAcquittement = 1;
constexpr std::size_t kRangeesAcquisition = 4;

// The board's record of a connector ("eW").
constexpr std::size_t kZerosEnregistrement = 116;
// This is the exact length of kEnregistrementEcrit. A smaller number would cut the reply and fail
// the comparison, and a larger one would wait for the time-out each time.
constexpr int kTailleReponseEnregistrement = 15;
constexpr std::uint32_t kDelaiEnregistrementMs = 100;
constexpr const char* kEnregistrementEcrit = "eDATA WRITTEN\n\r";

TInfoCapteurConnecte ConnecteurAuChargement() {
  TInfoCapteurConnecte connecteur;
  // Zero, except that the texts are empty texts rather than no texts.
  connecteur.InfoCapteur.str_Reference = u"";
  connecteur.InfoCapteur.str_Description = u"";
  connecteur.InfoCapteur.str_nomCourbe = u"";
  connecteur.InfoCapteur.str_unite = u"";
  return connecteur;
}

// Built on the first call, so it does not depend on the order in which other globals are
// initialised. Callers get the shared records themselves, not copies.
std::array<TInfoCapteurConnecte, kNombreConnecteursCapteur>& Connecteurs() {
  static std::array<TInfoCapteurConnecte, kNombreConnecteursCapteur> connecteurs = [] {
    std::array<TInfoCapteurConnecte, kNombreConnecteursCapteur> c;
    c.fill(ConnecteurAuChargement());
    return c;
  }();
  return connecteurs;
}

// Checked before a record or a reply field is used: a wrong index would make InfoCapteurConnecte
// throw, or Champ read another row.
bool EstConnecteur(int indice) { return indice >= 0 && indice < kNombreConnecteursCapteur; }

// An empty text passes, so callers check the length as well.
bool EstHexa(std::string_view texte) {
  return std::all_of(texte.begin(), texte.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  });
}

// The broadcast address "FFFFFFFF" also passes this test.
bool EstAdresse(std::string_view adresse) {
  return adresse.size() == kLongueurAdresse && EstHexa(adresse);
}

bool EstOctet(int valeur) { return valeur >= 0 && valeur <= 0xFF; }

// The two characters of a connector in a row (rows counted from 1).
std::string Champ(const std::string& valeur, std::size_t rangee, int connecteur) {
  // Row 2 of connector 1 starts at (2 - 1) x 8 + 2 = 10, so the field is characters 10 and 11. The
  // caller checks the length with ARangees first, since substr throws when the start lies past the
  // end.
  return valeur.substr((rangee - 1) * kLongueurRangee + 2 * static_cast<std::size_t>(connecteur),
                       2);
}

// The length has to match exactly, so the empty value of a failed command is refused too.
bool ARangees(const std::string& valeur, std::size_t rangees) {
  return valeur.size() == rangees * kLongueurRangee;
}

// A reply of one row that the connector's sensor acknowledged with the function's code.
bool EstAcquitte(const std::string& valeur, int connecteur, const char* fonction) {
  // The order of the tests matters: Champ runs only once the index and the length are known to be
  // good. For function "05" on connector 2, characters 4 and 5 must be "05".
  return EstConnecteur(connecteur) && ARangees(valeur, kRangeesAcquittement) &&
         Champ(valeur, 1, connecteur) == fonction;
}

// Joins the parts without separators, so each must have its fixed width: the scan of all sensors
// goes out as "FFFFFFFF0100".
std::string CommandeCapteur(const std::string& adresse, const char* fonction, const char* argument,
                            const std::string& donnees) {
  return TCarteTelmar::CommandeCapteur(adresse + fonction + argument + donnees);
}

// Writes the board's record of a connector; true when the board acknowledges it.
bool EcritEnregistrementConnecteur(int connecteur, int reference, const std::string& adresse,
                                   int typeI2C) {
  // The whole record is rewritten each time, so callers also pass the fields they do not change.
  // After the "3" come 2 + 8 + 2 + 116 = 128 digits; the masks hold the reference and the type to
  // two digits each.
  const std::string question = "eW" + Decimal(connecteur) + "3" + Hexa(reference & 0xFF, 2) +
                               adresse + Hexa(typeI2C & 0xFF, 2) +
                               std::string(kZerosEnregistrement, '0') + "\n";
  // Calls the exchange directly rather than the command loop, so there is one try and no recovery,
  // and anything but the exact text counts as a failure.
  return TCarteTelmar::ExecuteQuestionReponse(question, kTailleReponseEnregistrement,
                                              kDelaiEnregistrementMs) == kEnregistrementEcrit;
}

// The address written in the board's record: the stored one when it is a valid address.
std::string AdresseEnregistree(const TInfoCapteurConnecte& connecteur) {
  // A text of another length would shift the type and the zeros that follow it in the record.
  return EstAdresse(connecteur.adresseCapteur) ? connecteur.adresseCapteur
                                               : kAdresseCapteurInconnue;
}

// A connector's reference in the sensor list's value; -1 when it is not there.
int ReferenceDansListe(const std::string& liste, int connecteur) {
  // Connector 3 needs all eight characters. In "00001D00", connector 2 reads characters 4 and 5,
  // "1D", which gives 29.
  if (liste.size() < 2 * static_cast<std::size_t>(connecteur) + 2) return -1;
  return LitHexa(std::string_view(liste).substr(2 * connecteur, 2)).value_or(-1);
}

}  // namespace

// An index outside 0 to 3 throws std::out_of_range, a negative one included because the cast makes
// it huge. The other methods test the index first and return an error value instead.
TInfoCapteurConnecte& TCapteur::InfoCapteurConnecte(int indiceDeVoie) {
  return Connecteurs().at(static_cast<std::size_t>(indiceDeVoie));
}

// Overwrites the records in place, so references taken earlier stay valid but now show the state
// at load.
void ReinitialiseCapteurs() {
  Connecteurs().fill(ConnecteurAuChargement());
  ReinitialiseCatalogueCapteurs();
}

// --- Sensor commands -----------------------------------------------------------------------------

std::string TCapteur::MetAJourAdresseCapteur(int indiceDeCapteur) {
  if (!EstConnecteur(indiceDeCapteur)) return kAdresseCapteurInconnue;
  // The scan goes to all sensors because the address is what is being looked for; each connector's
  // answer is then picked from its own column.
  const std::string valeur = CommandeCapteur(kAdresseCapteurInconnue, kFonctionScan, "00", "");
  std::string adresse = kAdresseCapteurInconnue;
  if (ARangees(valeur, kRangeesScan)) {
    adresse.clear();
    // The address comes with its last byte first, so the rows are read backwards: 78, 56, 34, 12
    // in rows 2 to 5 give "12345678".
    for (std::size_t rangee = 5; rangee >= 2; --rangee) {
      adresse += Champ(valeur, rangee, indiceDeCapteur);
    }
  }
  // Stored after a failed scan too, so an earlier address does not outlive the sensor it came
  // from.
  InfoCapteurConnecte(indiceDeCapteur).adresseCapteur = adresse;
  return adresse;
}

std::string TCapteur::DonneSegmentCapteur(int indiceDeVoie, const std::string& adresseCapteur,
                                          const std::string& adresseSegment) {
  if (!EstConnecteur(indiceDeVoie)) return {};
  const std::string valeur =
      CommandeCapteur(adresseCapteur, kFonctionLectureSegment, "02", adresseSegment);
  // The empty text is also what the segment parsers turn into an unprogrammed sensor's record.
  if (!ARangees(valeur, kRangeesSegment)) return {};
  std::string segment;
  // Rows 2 to 65 are 64 bytes of two digits, the 128 characters that the parsers expect.
  for (std::size_t rangee = 2; rangee <= kRangeesSegment - 1; ++rangee) {
    segment += Champ(valeur, rangee, indiceDeVoie);
  }
  return segment;
}

// The address alone decides which sensor is written, and "FFFFFFFF" means all of them. The
// acknowledgement is not examined here, so the caller has to look at the returned value.
std::string TCapteur::EcritSegmentCapteur(int /*indiceDeVoie*/, const std::string& adresseCapteur,
                                          const std::string& adresseSegment,
                                          const std::string& valeurSegment) {
  // A partial segment would shift every field of the sensor's memory: only whole ones are sent.
  if (valeurSegment.size() != static_cast<std::size_t>(kLongueurTexteSegment) ||
      !EstHexa(valeurSegment)) {
    return {};
  }
  return CommandeCapteur(adresseCapteur, kFonctionEcritureSegment, "82",
                         adresseSegment + valeurSegment);
}

std::string TCapteur::AffectePotentiometreCapteur(int indiceDeVoie,
                                                  const std::string& adresseCapteur,
                                                  const std::string& indexHexaPotentiometre,
                                                  const std::string& valeurHexaPotentiometre) {
  if (!EstConnecteur(indiceDeVoie)) return {};
  // Index and value are sent as given, and their two-digit width is up to the caller: index "01"
  // with value "80" sends "0180".
  const std::string valeur = CommandeCapteur(adresseCapteur, kFonctionPotentiometre, "04",
                                             indexHexaPotentiometre + valeurHexaPotentiometre);
  return EstAcquitte(valeur, indiceDeVoie, kFonctionPotentiometre) ? valeur : std::string();
}

// The timer is sent as potentiometer "01", the same one that AffecteIdentifiantCapteur sets, so
// whichever is called last decides its value. From "01F4" only "F4" is sent.
std::string TCapteur::AffecteTimerCapteur(int indiceDeVoie, const std::string& adresseCapteur,
                                          const std::string& valeurHexaTimer) {
  if (valeurHexaTimer.size() < 4) return {};
  return AffectePotentiometreCapteur(indiceDeVoie, adresseCapteur, "01",
                                     valeurHexaTimer.substr(2, 2));
}

std::string TCapteur::SelectionneModeCapteur(int indiceDeVoie, const std::string& adresseCapteur,
                                             int modeCapteur) {
  if (!EstConnecteur(indiceDeVoie)) return {};
  const std::string valeur =
      CommandeCapteur(adresseCapteur, kFonctionMode, "01", Decimal(modeCapteur));
  // Returns the function code rather than the reply, so callers need only test for an empty text.
  return EstAcquitte(valeur, indiceDeVoie, kFonctionMode) ? kFonctionMode : std::string();
}

int TCapteur::FaitAcquisitionCapteur(int indiceDeCapteur, const std::string& adresseCapteur) {
  if (!EstConnecteur(indiceDeCapteur)) return -1;
  const std::string valeur = CommandeCapteur(adresseCapteur, kFonctionAcquisition, "00", "");
  if (!ARangees(valeur, kRangeesAcquisition)) return -1;
  const std::optional<std::int32_t> fort = LitHexa(Champ(valeur, 2, indiceDeCapteur));
  const std::optional<std::int32_t> faible = LitHexa(Champ(valeur, 3, indiceDeCapteur));
  // A field that is not readable as hexadecimal makes the whole measurement fail rather than count
  // as zero.
  if (!fort || !faible) return -1;
  // High byte first: "01" and "2C" give 1 x 256 + 44 = 300. Results run from 0 to 65,535, so -1
  // cannot be mistaken for a measurement.
  return *fort * 256 + *faible;
}

// --- The board's record of a connector ---------------------------------------------------------

int TCapteur::AffecteReferenceCapteur(int indiceVoieCapteur, int i_reference) {
  if (!EstConnecteur(indiceVoieCapteur) || !EstOctet(i_reference)) return -1;
  TInfoCapteurConnecte& connecteur = InfoCapteurConnecte(indiceVoieCapteur);
  // The address and the type come from the library's record, so the board keeps them while the
  // reference changes.
  if (!EcritEnregistrementConnecteur(indiceVoieCapteur, i_reference, AdresseEnregistree(connecteur),
                                     connecteur.segmentUsine.Config_I2C)) {
    return -1;
  }
  // Stored only after the acknowledgement, so that a refused write leaves the library's record as
  // it was.
  connecteur.InfoCapteur.i_ReferenceCapteur = i_reference;
  return i_reference;
}

// Nothing is returned, so a caller learns the outcome only by reading the connector's record
// afterwards.
void TCapteur::AffecteAdresseCapteur(int indiceDeCapteur, const std::string& strAdresseCapteur) {
  if (!EstConnecteur(indiceDeCapteur) || !EstAdresse(strAdresseCapteur)) return;
  TInfoCapteurConnecte& connecteur = InfoCapteurConnecte(indiceDeCapteur);
  // A stored reference of -1 (no sensor) goes out as "FF" after the mask.
  if (EcritEnregistrementConnecteur(indiceDeCapteur, connecteur.InfoCapteur.i_ReferenceCapteur,
                                    strAdresseCapteur, connecteur.segmentUsine.Config_I2C)) {
    connecteur.adresseCapteur = strAdresseCapteur;
  }
}

int TCapteur::AffecteTypeCapteurI2C(int indiceVoieCapteur, int typeCapteurI2C) {
  if (!EstConnecteur(indiceVoieCapteur) || !EstOctet(typeCapteurI2C)) return -1;
  TInfoCapteurConnecte& connecteur = InfoCapteurConnecte(indiceVoieCapteur);
  if (!EcritEnregistrementConnecteur(indiceVoieCapteur, connecteur.InfoCapteur.i_ReferenceCapteur,
                                     AdresseEnregistree(connecteur), typeCapteurI2C)) {
    return -1;
  }
  // Changes the library's copy of the factory segment, not the sensor's memory; the next reading
  // of that segment replaces it.
  connecteur.segmentUsine.Config_I2C = static_cast<std::uint8_t>(typeCapteurI2C);
  return typeCapteurI2C;
}

// --- References and descriptions --------------------------------------------------------------

std::string TCapteur::MetAJourListeReferenceCapteur() {
  const std::string liste = TCarteTelmar::DonneListeCapteur();
  // Updates the references alone; identifiers, texts and segments wait for
  // InitialiseInformationCapteur.
  for (int i = 0; i < kNombreConnecteursCapteur; ++i) {
    InfoCapteurConnecte(i).InfoCapteur.i_ReferenceCapteur =
        liste.empty() ? -1 : ReferenceDansListe(liste, i);
  }
  return liste;
}

// Asks for the full list but stores one entry, leaving the other connectors' references as they
// were.
int TCapteur::MetAJourReferenceCapteur(int indiceVoieCapteur) {
  if (!EstConnecteur(indiceVoieCapteur)) return -1;
  const int reference = ReferenceDansListe(TCarteTelmar::DonneListeCapteur(), indiceVoieCapteur);
  InfoCapteurConnecte(indiceVoieCapteur).InfoCapteur.i_ReferenceCapteur = reference;
  return reference;
}

int TCapteur::ModeUtilisationIdentifiant(int identifiantCapteur) {
  switch (identifiantCapteur) {
    case 809:
    case 824:
      return 0;
    case 1065:
    case 1076:
    case 1080:
      return 1;
    case 1332:
    case 1363:
      return 2;
    default:
      // An identifier is reference + 768 + 256 x mode, so 1,065 = 41 + 768 + 256 belongs to mode
      // 1. Negative identifiers fall into mode 0 and everything above 1,536 into mode 3, which
      // keeps the potentiometer indexes between 0 and 7.
      if (identifiantCapteur < 1'024) return 0;
      if (identifiantCapteur < 1'280) return 1;
      if (identifiantCapteur <= 1'536) return 2;
      return 3;
  }
}

int TCapteur::ModeSelectionneIdentifiant(int identifiantCapteur) {
  // The dissolved-CO2 probes use their third potentiometer pair with the sensor in mode 1.
  if (identifiantCapteur == 1332 || identifiantCapteur == 1363) return 1;
  return ModeUtilisationIdentifiant(identifiantCapteur);
}

int TCapteur::AffecteIdentifiantCapteur(int indiceDevoie, int identifiantCapteur) {
  // Only "no sensor" (-1) leaves the sensor as it is; every other identifier, negative ones
  // included, puts it in a mode.
  if (!EstConnecteur(indiceDevoie) || identifiantCapteur == -1) return -1;
  // The address and the user segment must already be in the record, since everything sent below
  // comes from them.
  TInfoCapteurConnecte& connecteur = InfoCapteurConnecte(indiceDevoie);
  const int mode = ModeUtilisationIdentifiant(identifiantCapteur);
  // Recorded before the sensor is asked, so it holds the mode wanted, whether or not the sensor
  // acknowledges it.
  connecteur.modeUtilisation = mode;
  const std::string adresse = connecteur.adresseCapteur;
  SelectionneModeCapteur(indiceDevoie, adresse, ModeSelectionneIdentifiant(identifiantCapteur));
  // The pair follows the use mode, not the mode selected on the sensor: identifier 1,332 sends
  // entries 4 and 5 although the sensor is put in mode 1.
  const auto& potentiometres = connecteur.segmentUtilisateur.potentiometre;
  AffectePotentiometreCapteur(indiceDevoie, adresse, "00", Hexa(potentiometres[2 * mode], 2));
  AffectePotentiometreCapteur(indiceDevoie, adresse, "01", Hexa(potentiometres[2 * mode + 1], 2));
  // Says that the steps were run, not that the sensor acknowledged them.
  return 0;
}

void TCapteur::InitialiseInformationCapteur(int indiceDeVoie, int aIdentifiantCapteur) {
  if (!EstConnecteur(indiceDeVoie)) return;
  TInfoCapteurConnecte& connecteur = InfoCapteurConnecte(indiceDeVoie);
  // Copied before the description is replaced, so that the comparison below is between the
  // characters of the old and new texts.
  const std::u16string modeleAvant =
      connecteur.InfoCapteur.str_Reference ? connecteur.InfoCapteur.str_Reference : u"";
  const std::string adresseAvant = connecteur.adresseCapteur;

  TInfoCapteur info{};
  // The identifier -1 also succeeds here, with 0, so an empty connector takes the default
  // description instead of keeping its old texts.
  if (DonneInfoCapteur(aIdentifiantCapteur, info) >= 0) {
    connecteur.InfoCapteur = info;
  } else {
    // An unknown sensor keeps the texts it had; only its range goes back to the raw codes'.
    const TInfoCapteur defaut = DescriptionParDefaut();
    connecteur.InfoCapteur.valeurMinimale = defaut.valeurMinimale;
    connecteur.InfoCapteur.valeurMaximale = defaut.valeurMaximale;
  }

  const std::string adresse = MetAJourAdresseCapteur(indiceDeVoie);
  const std::u16string modele = connecteur.InfoCapteur.str_Reference;
  // The segments belong to the sensor itself: read again when the model or the sensor changed.
  if (modele != modeleAvant || adresse != adresseAvant) {
    if (adresse == kAdresseCapteurInconnue) {
      // Nobody answered the scan: nothing to read, the segments of an unprogrammed sensor.
      connecteur.segmentUtilisateur = AnalyseSegmentUtilisateur({});
      connecteur.segmentUsine = AnalyseSegmentUsine({});
    } else {
      connecteur.segmentUtilisateur = AnalyseSegmentUtilisateur(
          DonneSegmentCapteur(indiceDeVoie, adresse, kSegmentUtilisateur));
      connecteur.segmentUsine =
          AnalyseSegmentUsine(DonneSegmentCapteur(indiceDeVoie, adresse, kSegmentUsine));
    }
  }
  // Comes last because it uses the address and the potentiometers obtained above.
  AffecteIdentifiantCapteur(indiceDeVoie, aIdentifiantCapteur);
}

int TCapteur::DonneInfoCapteurConnecte(int indiceDeVoie, TInfoCapteur& infoCapteur) {
  // infoCapteur is left untouched for a wrong index. A connector described as "no sensor" returns
  // -1 as well, but with its description copied.
  if (!EstConnecteur(indiceDeVoie)) return -1;
  infoCapteur = InfoCapteurConnecte(indiceDeVoie).InfoCapteur;
  return infoCapteur.i_IdentifiantCapteur;
}

// Answers from the factory segment last stored and asks the sensor nothing.
int TCapteur::DonneModeInitialCapteurConnecte(int indiceDeVoie) {
  if (!EstConnecteur(indiceDeVoie)) return -1;
  return InfoCapteurConnecte(indiceDeVoie).segmentUsine.Mode_Acq_Init;
}

bool TCapteur::TesteTypeCapteurI2CConnecte(int indiceDeVoie) {
  return EstConnecteur(indiceDeVoie) &&
         InfoCapteurConnecte(indiceDeVoie).segmentUsine.Config_I2C != 0;
}

}  // namespace telmar
