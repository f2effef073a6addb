// The catalogue of known sensors: one description per sensor model and use mode.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "telmar/smart_sensors.h"

namespace telmar {

namespace {

// Rows in catalogue order. Rows 1 to 4 are the reference voltages used to calibrate; row 0 is
// "no sensor". The rows describing the modes of one sensor share its model code.
const TInfoCapteur kRangeesCatalogue[] = {
    {-1, -1, u"", u"", u" ", u"", 0, 4095, false},
    {32, 800, u"DEBUG", u"ref 5V", u"Etalonnage 5", u"V", 0, 5, false},
    {32, 1056, u"DEBUG", u"ref 2.5V", u"Etalonnage 2.5", u"V", 0, 5, false},
    {32, 1312, u"DEBUG", u"ref DC", u"Etalonnage DC", u"V", 0, 5, false},
    {32, 1568, u"DEBUG", u"ref 0V", u"Etalonnage 0", u"V", 0, 5, false},
    {33, 801, u"TMS-033", u"Conductimètre", u"Conductance ", u"mS", 0, 25, true},
    {33, 1057, u"TMS-033", u"Conductimètre", u"Conductivite ", u"mS/cm", 0, 25, true},
    {36, 804, u"TMS-036", u"Capteur de force", u"Force ", u"N", 0, 5, true},
    {37, 805, u"TMS-037", u"Luxmètre", u"Light ", u"lx", -500, 10500, false},
    {38, 806, u"TMS-038", u"Comptage Optique", u"Volume ", u"L", 0, 0.02, true},
    {39, 807, u"TMS-039", u"Sismographe", u"Acceleration ", u"g", -10, 10, false},
    {40, 808, u"TMS-040", u"Colorimètre transmittance", u"transmitance ", u"%", 0, 125, true},
    {40, 1064, u"TMS-040", u"Colorimètre absorbance", u"absorbance ", u"", 0, 3, false},
    {41, 1065, u"TMS-041", u"Sonde O2 dissous", u"O2 ", u"mg/L", 0, 20, true},
    {41, 809, u"TMS-041", u"Sonde O2 (%)", u"O2 ", u"%", 0, 42, true},
    {42, 810, u"TMS-042", u"Sonde de température", u"Temperature ", u"°C", -25, 125, false},
    {43, 811, u"TMS-043", u"Amplificateur Son (114 dB)", u"Sound 114", u"dB", 0, 114, false},
    {43, 1067, u"TMS-043", u"Amplificateur Son (94 dB)", u"Sound 94", u"dB", 0, 94, false},
    {44, 812, u"TMS-044", u"Teslamètre (50mT)", u"Bx ", u"T", -0.05, 0.05, false},
    {48, 816, u"TMS-048", u"Tensiomètre (Tension artérielle)", u"Blood pressure ", u"mmHg", 0, 200,
     false},
    {50, 818, u"TMS-050", u"Pression absolue 2000 hPa", u"Pressure ", u"hPa", 0, 2000, false},
    {51, 819, u"TMS-051", u"Pression relative 0 à 100 hPa", u"Pressure ", u"hPa", 0, 100, false},
    {52, 820, u"TMS-052", u"pH-mètre", u"pH", u"", 0, 14, true},
    {52, 1076, u"TMS-052", u"Redox-mètre", u"ORP ", u"mV", -2000, 2000, true},
    {52, 1332, u"TMS-052", u"Sonde CO2 dissous", u"CO2 ", u"UA", -2, 2, true},
    {53, 821, u"TMS-053", u"Hygromètre (0 - 100%)", u"Humidity ", u"%", 0, 100, false},
    {54, 822, u"TMS-054", u"Thermocouple (-200°C 1000°C)", u"Temperature ", u"°C", -200, 1000,
     false},
    {55, 823, u"TMS-055", u"Sonde éthanol (g/L Eau)", u"Ethanol ", u"g/L", -1, 20, false},
    {55, 1079, u"TMS-055", u"Sonde éthanol (% Air)", u"Ethanol ", u"%", -0.1, 2.5, false},
    {56, 1080, u"TMS-056", u"Electrocardiogramme", u"EKG ", u"µV", -1100, 1100, false},
    {56, 824, u"TMS-056", u"Electrophysiologie", u"EMG ", u"V", -5, 5, false},
    {58, 826, u"TMS-058", u"Sonde CO2", u"CO2 ", u"%", 0, 5, false},
    {59, 827, u"TMS-059", u"Débitmètre", u"Flow rate ", u"L/s", -8.5, 8.5, true},
    {64, 832, u"TMS-064", u"Capteur de force", u"Strength ", u"kg", 0, 500, false},
    {65, 833, u"TMS-065", u"Accéléromètre 5G", u"Acceleration ", u"G", -6, 6, false},
    {66, 834, u"TMS-066", u"Capteur de rythme cardiaque", u"Heart rate ", u"pulse", 0, 240, false},
    {67, 835, u"TMS-067", u"Ampèremètre +/- 5A", u"Current 5", u"A", -5, 5, false},
    {67, 1091, u"TMS-067", u"Ampèremètre +/- 1A", u"Current 1", u"A", -1, 1, false},
    {67, 1347, u"TMS-067", u"Ampèremètre +/- 200mA", u"Current 0.2", u"A", -0.2, 0.2, false},
    {67, 1603, u"TMS-067", u"Ampèremètre +/- 40mA", u"Current 0.04", u"A", -0.04, 0.04, false},
    {68, 836, u"TMS-068", u"Accéléromètre 50G", u"Acceleration ", u"G", -50, 50, false},
    {69, 1349, u"TMS-069", u"Son 0-120dB", u"intensité Son", u"dB", 0, 120, false},
    {69, 837, u"TMS-069", u"son +/- 2.5V", u"Amplitude son", u"V", -2.5, 2.5, false},
    {69, 1605, u"TMS-069", u"Son 0-90dB", u"intensité Son", u"dB", 0, 90, false},
    {70, 1094, u"TMS-070", u"Oxymètre Optique dissous", u"O2 ", u"mg/l", 0, 20, false},
    {70, 838, u"TMS-070", u"Oxymètre Optique gazeux", u"O2 ", u"%", 0, 42, false},
    {71, 839, u"TMS-071", u"Luxmètre", u"Light ", u"lx", 0, 250000, false},
    {71, 1095, u"TMS-071", u"Luxmètre", u"Light ", u"lx", 0, 25000, false},
    {72, 840, u"TMS-072", u"Accéléromètre 2G", u"Acceleration ", u"G", -2, 2, false},
    {72, 1096, u"TMS-072", u"Accéléromètre 8G", u"Acceleration ", u"G", -8, 8, false},
    {72, 1352, u"TMS-072", u"Accéléromètre", u"valeur numerique ", u"", 0, 4095, false},
    {72, 1608, u"TMS-072", u"Accéléromètre", u"valeur tension ", u"V", 0, 5, false},
    {73, 841, u"TMS-073", u"Pendule", u"pendule ", u"°", -90, 90, false},
    {78, 846, u"TMS-078", u"Pendule", u"pendule ", u"°", -180, 180, false},
    {74, 842, u"TMS-074", u"Teslamètre (50mT) axe X", u"Bx ", u"T", -0.05, 0.05, false},
    {74, 1098, u"TMS-074", u"Teslamètre (50mT) axe Z", u"Bz ", u"T", -0.05, 0.05, false},
    {75, 843, u"TMS-075", u"Emetteur Ultrason", u"Emission ", u"V", -2.5, 2.5, false},
    {76, 844, u"TMS-076", u"Recepteur Ultrason", u"Reception ", u"V", -2.5, 2.5, false},
    {77, 845, u"TMS-077", u"capteur I2C mode 0", u"I2C-0 ", u" ", 0, 4095, true},
    {77, 1101, u"TMS-077", u"capteur I2C mode 1", u"I2C-1 ", u" ", 0, 4095, true},
    {77, 1357, u"TMS-077", u"capteur I2C mode 2", u"I2C-2 ", u" ", 0, 4095, true},
    {77, 1613, u"TMS-077", u"capteur I2C mode 3", u"I2C-3 ", u" ", 0, 4095, true},
    {79, 847, u"TMS-079", u"Colorimètre", u"Transmittance ", u"%", 0, 100, true},
    {80, 848, u"TMS-080", u"Voltmètre", u"Tension ", u"V", -30, 30, false},
    {80, 1104, u"TMS-080", u"Voltmètre", u"Tension ", u"V", -10, 10, false},
    {80, 1360, u"TMS-080", u"Voltmètre", u"Tension ", u"V", -2, 2, false},
    {82, 850, u"TMS-082", u"Teslamètre (100mT) axe X", u"Bx ", u"T", -0.1, 0.1, false},
    {82, 1106, u"TMS-082", u"Teslamètre (100mT) axe Z", u"Bz ", u"T", -0.1, 0.1, false},
    {82, 1618, u"TMS-082", u"Teslamètre (10mT) axe X", u"Bx ", u"T", -0.01, 0.01, false},
    {82, 1362, u"TMS-082", u"Teslamètre (10mT) axe Z", u"Bz ", u"T", -0.01, 0.01, false},
    {83, 851, u"TMS-083", u"pH-mètre", u"pH", u"", 0, 14, true},
    {83, 1107, u"TMS-083", u"Redox-mètre", u"ORP ", u"mV", -2000, 2000, true},
    {83, 1363, u"TMS-083", u"Sonde CO2 dissous", u"CO2 ", u"UA", -2, 2, true},
    {84, 852, u"TMS-084", u"Accéléromètre XYZ 6G", u"Accélération ", u"G", -6, 6, true},
    {84, 1108, u"TMS-084", u"Accéléromètre XYZ 2G", u"Accélération ", u"G", -2, 2, true},
    {85, 853, u"TMS-085", u"radiomètre", u"\?\?\?\? ", u"lx", 0, 2000, false},
    {85, 1109, u"TMS-085", u"radiomètre", u"\?\?\?\? ", u"lx", 0, 200, false},
    {86, 854, u"TMS-086", u"Sonde CO2 (%)", u"CO2 ", u"%", 0, 5, false},
    {87, 855, u"TMS-087", u"UV (W/m²)", u"UVA ", u"W/m²", 0, 1, false},
    {88, 856, u"TMS-088", u"UV indice UV", u"indice UV ", u"", 0, 20, false},
};

// The static pointer is created on the first call, so the catalogue does not depend on the
// start-up order of other globals. Null means "not built yet" or "reset". The pointer itself is
// returned by reference, so that CreeListeInfoCapteur can fill it and
// ReinitialiseCatalogueCapteurs can empty it.
std::unique_ptr<std::vector<TInfoCapteur>>& Catalogue() {
  static std::unique_ptr<std::vector<TInfoCapteur>> catalogue;
  return catalogue;
}

// Texts of descriptions that callers gave the catalogue, copied so that they outlive the caller's
// memory. Node-based: a text keeps its address while the library is loaded.
const char16_t* TexteConserve(const char16_t* texte) {
  // Equal texts share one entry, so giving the same description again takes no more memory.
  // Entries are not removed, because descriptions already handed out may still point to them.
  static std::set<std::u16string> textes;
  // A null text becomes an empty literal, so the rows of the catalogue can be read without a null
  // check.
  if (texte == nullptr) return u"";
  // When the text is already present, emplace returns the existing element, so the pointer is the
  // same for equal texts. A vector of strings would not do here: growing it could move short
  // strings and break pointers given out earlier.
  return textes.emplace(texte).first->c_str();
}

}  // namespace

// What DonneInfoCapteur hands back when it has no real sensor to describe. It has the identifiers
// and the range of row 0, but its texts are all empty, where row 0 has a single space as its fifth
// field.
TInfoCapteur TCapteur::DescriptionParDefaut() {
  return TInfoCapteur{-1, -1, u"", u"", u"", u"", 0.0, 4'095.0, false};
}

// Builds the identifier that keys the catalogue from a model code and a use mode. Model 67 in mode
// 1 gives 67 + 768 + 256 = 1091, the +/- 1A row; in mode 3 it gives 1603, the +/- 40mA row.
int TCapteur::DonneIdentifiantCapteur(int referenceCapteur, int modeCapteur) {
  // -1 is also the identifier of row 0, so an absent sensor leads to the "no sensor" description
  // instead of an unrelated row.
  if (referenceCapteur <= 0) return -1;
  // 768 is 3 * 256, so for a model code below 256 the low byte of the identifier is the model code
  // and the rest is the mode plus 3. The mode is not checked here: one without a row gives an
  // identifier that the lookup does not find.
  return referenceCapteur + 768 + 256 * modeCapteur;
}

// Builds the catalogue on first use and returns the same vector afterwards, with the changes made
// by MetAJourInfoCapteur. The reference holds until ReinitialiseCatalogueCapteurs; references to
// single rows may already break at an update, which erases and appends.
const std::vector<TInfoCapteur>& TCapteur::CreeListeInfoCapteur() {
  auto& catalogue = Catalogue();
  if (!catalogue) {
    // The constant rows are copied so that updates leave them intact for a later rebuild. Copying
    // the text pointers is enough, since they point to literals that last as long as the library.
    catalogue = std::make_unique<std::vector<TInfoCapteur>>(std::begin(kRangeesCatalogue),
                                                            std::end(kRangeesCatalogue));
  }
  return *catalogue;
}

// Looks an identifier up and returns its row index, or -1 when there is none. In a freshly built
// catalogue, 801 gives 5. The index is a position at the time of the call: an update can shift it.
int TCapteur::DonneInfoCapteur(int i_IdentifiantCapteur, TInfoCapteur& infoCapteur) {
  const std::vector<TInfoCapteur>& catalogue = CreeListeInfoCapteur();
  int resultat = -1;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    // The scan goes on after a match, so the last matching row wins. This matters after an update
    // whose new description carries the identifier of another row: the appended row takes
    // precedence.
    if (catalogue[i].i_IdentifiantCapteur != i_IdentifiantCapteur) continue;
    infoCapteur = catalogue[i];
    resultat = static_cast<int>(i);
    // A match on the first row ends the search with result 0, which the test below treats like
    // "not found".
    if (i == 0) break;
  }
  // Covers both -1 and 0, so infoCapteur is filled on each path and the caller does not keep old
  // contents. Looking up -1 in a fresh catalogue returns 0 together with the default description.
  if (resultat <= 0) infoCapteur = DescriptionParDefaut();
  return resultat;
}

// Replaces a description by erasing the rows with the given identifier and appending the new one
// at the end. An identifier that is not in the catalogue erases nothing, so the call then simply
// adds a row.
int TCapteur::MetAJourInfoCapteur(int i_IdentifiantReferenceCapteur,
                                  const TInfoCapteur& nouvelleInfoCapteur) {
  // Called for its effect: it makes sure the pointer dereferenced on the next line is not null.
  CreeListeInfoCapteur();
  std::vector<TInfoCapteur>& catalogue = *Catalogue();
  // The rows after an erased one move down by one place, so indexes obtained earlier from
  // DonneInfoCapteur must be looked up again.
  std::erase_if(catalogue, [&](const TInfoCapteur& info) {
    return info.i_IdentifiantCapteur == i_IdentifiantReferenceCapteur;
  });
  // The numbers and the flag are taken as they are; the four text pointers are then redirected to
  // kept copies, because the caller may free its own texts after the call.
  TInfoCapteur copie = nouvelleInfoCapteur;
  copie.str_Reference = TexteConserve(nouvelleInfoCapteur.str_Reference);
  copie.str_Description = TexteConserve(nouvelleInfoCapteur.str_Description);
  copie.str_nomCourbe = TexteConserve(nouvelleInfoCapteur.str_nomCourbe);
  copie.str_unite = TexteConserve(nouvelleInfoCapteur.str_unite);
  catalogue.push_back(copie);
  // This is the number of rows, not an index: the new row sits at the returned value minus one.
  return static_cast<int>(catalogue.size());
}

// Drops the rows together with their updates; the next access rebuilds them from the constant
// table. References to the old vector become invalid, but descriptions copied out of it keep valid
// texts, since those live in literals or in the set of TexteConserve.
void ReinitialiseCatalogueCapteurs() { Catalogue().reset(); }

}  // namespace telmar
