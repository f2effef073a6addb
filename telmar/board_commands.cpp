// The command set of the Telmar board: one method per command, each with its question, its
// exchange, its reply length, time-out and tries, what it accepts and what it returns.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/numerics.h"
#include "telmar/channel_numbers.h"
#include "telmar/ftdi_link.h"
#include "telmar/telmar_board.h"
#include "telmar/wire_format.h"

namespace telmar {

namespace {

constexpr int kNombreEntrees = TInfoParametrage::kNombreEntrees;
// The "V" command carries six slots whatever the number of active channels; those left free hold
// 15.
constexpr int kNombreSlotsListe = 6;
constexpr std::uint8_t kSlotSansVoie = 15;
// Line feed comes before carriage return. These three characters are counted in the reply lengths
// given below.
const std::string kFinReponse = "@\n\r";
const std::string kFinLigne = "\n\r";

// The calibre last asked for on each input, kept for the whole process. SelectionneCalibre records
// it without waiting for the board's answer.
std::array<int, kNombreEntrees> calibres{};
// The trigger type last sent by ConfigureSynchro. ConfigurePretrig depends on it, so the trigger
// has to be configured before the pretrigger.
int typeSynchro = 0;

std::string Question(const std::string& texte) { return texte + "\n"; }

// A command of the standard exchange, accepted on its letters alone.
CommandeCarte Standard(const std::string& lettres, const std::string& parametres, int taille,
                       std::uint32_t timeOutMs, int essais) {
  return {Question(lettres + parametres), lettres, taille, timeOutMs, essais, {}, false};
}

bool FinitParTerminateur(const std::string& reponse) { return reponse.ends_with(kFinReponse); }

// A setting of the acquisition: accepted only as a whole reply, its full length closed by the
// terminator, so that a reply that lost or gained a byte on the way is not taken for an
// acknowledgement.
CommandeCarte Reglage(const std::string& lettres, const std::string& parametres, int taille) {
  CommandeCarte commande = Standard(lettres, parametres, taille, 30, 5);
  // The length is captured by value because the lambda leaves this function inside the returned
  // command.
  commande.accepteReponse = [taille](const std::string& r) {
    return r.size() == static_cast<std::size_t>(taille) && FinitParTerminateur(r);
  };
  return commande;
}

// The acknowledgement of the two-letter commands: the letters, then "OK".
CommandeCarte Acquittee(const std::string& lettres, const std::string& parametres,
                        std::uint32_t timeOutMs, int essais) {
  // Six characters are expected, but four are enough for acceptance, since "OK" sits at positions
  // 2 and 3. The size test comes first because compare throws when its start lies beyond the end
  // of the string.
  CommandeCarte commande = Standard(lettres, parametres, 6, timeOutMs, essais);
  commande.accepteReponse = [](const std::string& r) {
    return r.size() >= 4 && r.compare(2, 2, "OK") == 0;
  };
  return commande;
}

std::string Valeur(const CommandeCarte& commande) {
  return ValeurReponse(TCarteTelmar::ExecuteCommande(commande));
}

// The serial number and identification texts: without the terminator, characters 255 as
// blanks, the text after the separator, trimmed of blanks.
std::string TexteNettoye(std::string reponse, char separateur) {
  // An empty reply means that the command failed. Otherwise the removal of three characters relies
  // on the caller having accepted only replies that end with the terminator; on a shorter text the
  // size would wrap round.
  if (reponse.empty()) return {};
  reponse.resize(reponse.size() - kFinReponse.size());
  std::replace(reponse.begin(), reponse.end(), '\xFF', ' ');
  const std::size_t position = reponse.find(separateur);
  // Without a separator the whole text is kept. With '=', the reply "2=", two characters 255, "42"
  // and the terminator becomes "2=  42", then "  42", and finally "42".
  std::string texte = position == std::string::npos ? reponse : reponse.substr(position + 1);
  const std::size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  return texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
}

// The digit the board expects is not the slot number of the parameter block: 10 V is digit 2 here
// but slot 1 there.
std::optional<char> CodeCalibre(int valeurCalibre) {
  switch (valeurCalibre) {
    case 0:
      return '0';
    case 1:
      return '1';
    case 10:
      return '2';
    case 15:
      return '3';
    case 30:
      return '4';
    default:
      return std::nullopt;
  }
}

// The loop of the single channel reads: a reply with the wrong letter or without a hexadecimal
// value gives -1 for this try and a reconnection before the next one. The converter's codes have
// 12 bits, at most four digits: a longer or larger value is a damaged reply, not a reading.
constexpr std::int32_t kCodeVoieMax = 4'095;
constexpr std::size_t kChiffresVoieMax = 4;

// Works on Echange and counts the tries itself, because a reply with the right letter can still
// hold an unusable value and must then be asked for again. valeurDe cuts the digits out of the
// reply, and douzeBits applies the converter's limits.
template <typename Extraction>
int LectureVoie(const CommandeCarte& commande, Extraction valeurDe, bool douzeBits) {
  for (int essai = 0; essai < commande.essais; ++essai) {
    const std::string reponse = TCarteTelmar::Echange(commande);
    if (reponse.starts_with(commande.lettres)) {
      const std::string texte = valeurDe(reponse);
      const std::optional<std::int32_t> valeur = LitHexa(texte);
      // "0FFF" gives 4095 and is accepted; "1000" is 4096 and is refused; "0001F" is only 31 but
      // has five digits, so it is refused too.
      if (valeur && (!douzeBits || (*valeur <= kCodeVoieMax && texte.size() <= kChiffresVoieMax))) {
        return *valeur;
      }
    }
    // Also runs after the last failed try, before -1 is returned.
    TCarteTelmar::RepriseCommunication(0);
  }
  return -1;
}

}  // namespace

// Packs the active channels to the front in list order. The list 0, -1, 4 is sent as 0, 4, 15, 15,
// 15, 15.
std::string TCarteTelmar::ConfigureListeVoieActive(const TOrdreVoie& listeVoieActive) {
  std::array<std::uint8_t, kNombreSlotsListe> slots;
  slots.fill(kSlotSansVoie);
  std::size_t n = 0;
  for (int voie : listeVoieActive) {
    // A negative entry is an unused position of the list and takes no slot.
    if (voie < 0) continue;
    // A seventh channel is dropped without notice here; the limit of six is to be checked before
    // the call.
    if (n == slots.size()) break;
    slots[n++] = static_cast<std::uint8_t>(voie);
  }
  std::string parametres;
  for (std::uint8_t slot : slots) parametres += Hexa(slot, 2);
  return Valeur(Reglage("V", parametres, 29));
}

std::string TCarteTelmar::ConfigureNombrePointAcquisition(int i_nombreDePoint) {
  return Valeur(Reglage("N", Hexa(i_nombreDePoint, 4), 13));
}

std::string TCarteTelmar::ConfigurePretrig(int aPourcentagePretrig, int aNombreDePoint) {
  // The pretrigger as a point number counted from 1: 25 % of 1000 points gives 251. The product is
  // made in 64 bits so that it cannot overflow an int.
  const double p =
      static_cast<double>(static_cast<std::int64_t>(aPourcentagePretrig) * aNombreDePoint) / 100.0 +
      1.0;
  double q = 0.0;
  // Without a trigger, 0 is sent whatever the percentage. With one, the result stays between 1 and
  // the number of points: 0 % gives 1, and 100 % of 1000 gives 1001, brought back to 1000.
  if (typeSynchro != 0) {
    q = p <= 1.0 ? 1.0 : p;
    if (aNombreDePoint < q) q = aNombreDePoint;
  }
  return Valeur(Reglage("O", Hexa(platform::Round(q), 4), 13));
}

std::string TCarteTelmar::ConfigureSynchro(int type, int source, int seuil) {
  // Kept before the exchange, so the pretrigger follows the type requested even if the board does
  // not acknowledge it.
  typeSynchro = type;
  std::string parametre;
  switch (type) {
    case 0:
      parametre = "0000000";
      break;
    case 1:
      parametre = "1020000";
      break;
    case 2:
    case 3:
    case 4:
      // Seven characters, as in the fixed texts above: type, "01", threshold code on three
      // hexadecimal digits, source. A rising trigger on source 0 at code 2048 gives "2018000".
      parametre = Decimal(type) + "01" + Hexa(seuil, 3) + Decimal(source);
      break;
    default:
      break;
  }
  // Valeur is not used because the part wanted here lies before the colon, between the command
  // letter and the separator.
  const std::string reponse = ExecuteCommande(Reglage("E", parametre, 19));
  const std::size_t deuxPoints = reponse.find(':');
  if (reponse.empty() || deuxPoints == std::string::npos) return {};
  return reponse.substr(1, deuxPoints - 1);
}

std::string TCarteTelmar::ConfigureTempsEchantillonnage(double aTeSeconde) {
  return Valeur(Reglage("P", FormatePeriode(aTeSeconde, SeparateurDecimalLocal()), 31));
}

std::string TCarteTelmar::DemarreAcquisition(int aTypeAcquisition) {
  // The continuous type has its own start letter, "M", and its branch leaves the reception as it
  // is.
  if (aTypeAcquisition == TA_Continue) return ExecuteQuestionReponse(Question("M"), 2, 1'000);
  // The samples arrive on the same link as the replies, so bytes left from before would be taken
  // for the start of the frame. The clearing must come before the question, or it could discard
  // the answer itself.
  VideReception();
  return ExecuteQuestionReponse(Question("D"), 2, 1'000);
}

std::string TCarteTelmar::StoppeAcquisition() {
  const int enAttente = DonneNombreOctetDisponible();
  // Called only when bytes are waiting, and for three at most: 2 waiting asks for 2, 500 waiting
  // asks for 3.
  if (enAttente > 0) AttendReponse(std::min(enAttente, 3));
  CommandeCarte arret = Standard("%", "", 1, 1'000, 10);
  arret.abandonneSansLien = true;
  return ExecuteCommande(arret);
}

std::string TCarteTelmar::DonneListeCapteur() {
  CommandeCarte commande = Standard("J", "", 13, 100, 2);
  commande.accepteReponse = [](const std::string& r) { return r.size() == 13; };
  return Valeur(commande);
}

std::string TCarteTelmar::DonneNumeroSerie() {
  CommandeCarte commande = Standard("2", "", 27, 300, 2);
  commande.accepteReponse = FinitParTerminateur;
  return TexteNettoye(ExecuteCommande(commande), '=');
}

std::string TCarteTelmar::DonneIdentificationCarte() {
  CommandeCarte commande = Standard("I", "", 17, 300, 2);
  commande.accepteReponse = FinitParTerminateur;
  return TexteNettoye(ExecuteCommande(commande), ':');
}

// The version has no fixed length, hence the size of 0 and an acceptance based on the position of
// the terminator. "W=1.2" followed by the terminator has 8 characters, of which 8 - 2 - 3 = 3 are
// kept: "1.2".
std::string TCarteTelmar::DonneVersionCentrale() {
  CommandeCarte commande = Standard("W", "", 0, 25, 4);
  commande.echange = TEchange::UneFois;
  // The first terminator closes the reply: nothing may follow it.
  commande.accepteReponse = [](const std::string& r) {
    const std::size_t fin = r.find(kFinReponse);
    return fin != std::string::npos && fin >= 1 && fin + kFinReponse.size() == r.size();
  };
  const std::string reponse = ExecuteCommande(commande);
  // The acceptance lets through a reply with a single character before the terminator; without
  // this test the subtraction below would wrap round.
  if (reponse.size() < 2 + kFinReponse.size()) return {};
  return reponse.substr(2, reponse.size() - 2 - kFinReponse.size());
}

// Accepted on its exact length, because the block is made of raw bytes in which the terminator's
// characters can occur as data. The caller's structure is replaced only after a full reply; a
// failure leaves it untouched and returns an empty text.
std::string TCarteTelmar::InitialiseParametreCarte(TInfoParametrage& infoParametrage) {
  constexpr int kTailleReponse = 2 + TInfoParametrage::kTaille + 3;  // 213
  CommandeCarte commande = Standard("0", "", kTailleReponse, 300, 5);
  commande.accepteReponse = [](const std::string& r) { return r.size() == kTailleReponse; };
  const std::string reponse = ExecuteCommande(commande);
  if (reponse.empty()) return {};
  const std::string bloc = reponse.substr(2, TInfoParametrage::kTaille);
  infoParametrage = TInfoParametrage::DepuisOctets(bloc);
  return bloc;
}

// The block goes out as its length and two hexadecimal digits per byte, and comes back as raw
// bytes after a head of six characters. The method has its own loop because a write counts only
// when this echo equals what was sent; after five tries without a match the result is empty.
std::string TCarteTelmar::EcritParametreCarte(const TInfoParametrage& infoParametrage) {
  constexpr int kTailleReponse = 6 + TInfoParametrage::kTaille + 3;  // 217
  const std::string bloc = infoParametrage.EnOctets();
  std::string parametres = Hexa(TInfoParametrage::kTaille, 4);
  for (char octet : bloc) parametres += Hexa(static_cast<std::uint8_t>(octet), 2);
  CommandeCarte commande = Standard("Y", parametres, kTailleReponse, 1'000, 5);
  for (int essai = 0; essai < commande.essais; ++essai) {
    const std::string reponse = Echange(commande);
    if (reponse.starts_with(commande.lettres) && reponse.size() == kTailleReponse) {
      const std::string echo = reponse.substr(6, TInfoParametrage::kTaille);
      if (echo == bloc) return echo;
      // A complete reply whose echo differs: nothing is left to drain, write again.
      continue;
    }
    // A wrong letter or length leaves the exchange out of step, so communication is restored, with
    // the number of bytes received, before the next try.
    RepriseCommunication(static_cast<int>(reponse.size()));
  }
  return {};
}

std::string TCarteTelmar::SelectionneCalibre(int numeroDevoie, int valeurCalibre) {
  // Recorded before the exchange and whatever its outcome. Other channels are still sent to the
  // board, but CalibreSelectionne gives 0 for them.
  if (EstEntree(numeroDevoie)) calibres[numeroDevoie] = valeurCalibre;
  const std::optional<char> code = CodeCalibre(valeurCalibre);
  // Input 2 at 10 V gives "C22": the channel, then the calibre digit. A calibre without a digit
  // sends the letter alone.
  const std::string parametres = code ? Decimal(numeroDevoie) + *code : std::string();
  return Valeur(Standard("C", parametres, 9, 100, 5));
}

// Like the output commands that follow, this returns the whole reply, letters and "OK" included,
// not an extracted value.
std::string TCarteTelmar::CommandeLed(int indiceDeVoie, TEtatLED etatLed) {
  return ExecuteCommande(Acquittee("$l", Decimal(indiceDeVoie) + Decimal(etatLed), 300, 3));
}

std::string TCarteTelmar::ReseteSortie(int codeSortieDac) {
  return ExecuteCommande(Acquittee("dR", Decimal(codeSortieDac), 300, 3));
}

std::string TCarteTelmar::DemarreSortie(int codeSortieDac) {
  return ExecuteCommande(Acquittee("dG", Decimal(codeSortieDac), 300, 3));
}

std::string TCarteTelmar::ConfigureTempsSortie(int codeSortieDac,
                                               TTemporisationSortie codeTemporisation) {
  // What is sent is the numeric value of the enumerator on two hexadecimal digits, not a duration.
  return ExecuteCommande(
      Acquittee("dT", Decimal(codeSortieDac) + Hexa(codeTemporisation, 2), 300, 3));
}

std::string TCarteTelmar::ConfigureNombreEchantillonsSortie(int codeSortieDac,
                                                            int nombreEchantillon) {
  return ExecuteCommande(
      Acquittee("dF", Decimal(codeSortieDac) + Hexa(nombreEchantillon, 4), 300, 3));
}

std::string TCarteTelmar::EcritDonneeSortie(int codeSortieDac, const std::string& donneeSortie) {
  // Data that is too long is refused before anything is sent, so the caller has to cut its samples
  // into blocks. The empty result is the same as for a failed exchange.
  if (donneeSortie.size() > kTailleMaxDonneesSortie) return {};
  return ExecuteCommande(Acquittee("dS", Decimal(codeSortieDac) + donneeSortie, 500, 5));
}

std::string TCarteTelmar::CommandeCapteur(const std::string& strCommandeCapteur) {
  CommandeCarte commande = Standard("5", strCommandeCapteur, 0, 100, 5);
  commande.echange = TEchange::Attente;
  return Valeur(commande);
}

int TCarteTelmar::LitValeurVoie(int indiceDeVoie) {
  // The leading 0 stands where the other overload puts the calibre or mode: channel 3 gives "A03".
  std::string voie(1, '0');
  voie += Decimal(indiceDeVoie);
  CommandeCarte commande = Standard("A", voie, 0, 100, 5);
  commande.echange = TEchange::Attente;
  return LectureVoie(commande, ValeurReponse, true);
}

int TCarteTelmar::LitValeurVoie(int indiceDeVoie, int calibreMode) {
  CommandeCarte commande = Standard("A", Decimal(calibreMode) + Decimal(indiceDeVoie), 0, 25, 5);
  commande.echange = TEchange::UneFois;
  return LectureVoie(commande, ValeurReponse, true);
}

int TCarteTelmar::LitValeurVoieCapteurI2C(int indiceDeVoie, int calibreMode) {
  // The channel comes before the mode here, the reverse of the "A" command: channel 5 in mode 1
  // gives "a51" against "A15".
  CommandeCarte commande = Standard("a", Decimal(indiceDeVoie) + Decimal(calibreMode), 0, 25, 5);
  commande.echange = TEchange::UneFois;
  // The value runs from the "a" to the first line feed and carriage return.
  return LectureVoie(commande, [](const std::string& r) -> std::string {
    // "a1F4" followed by the line ending has its end at position 4, so three characters are kept:
    // 1F4, or 500. The 12-bit limits are not applied to these values.
    const std::size_t fin = r.find(kFinLigne);
    if (fin == std::string::npos) return {};
    return r.substr(1, fin - 1);
  }, false);
}

TModeleCarte TCarteTelmar::EvalueTypeDeCarte() {
  const std::string& description = DescriptionCentraleUSB();
  if (description == kDescriptionTelmarVardo) return _MC_TELMAR_VARDO;
  if (description == kDescriptionTelmar) return _MC_TELMAR;
  return _MC_INCONNU;
}

TModeleCarte TCarteTelmar::EvalueTypeDeCarte(const std::string& chaineIdentifiant) {
  // The name is looked for at the start or at position 6. The length test protects the second
  // comparison, which would throw on a text shorter than six characters.
  const bool telmar =
      chaineIdentifiant.compare(0, 6, "TELMAR") == 0 ||
      (chaineIdentifiant.size() >= 12 && chaineIdentifiant.compare(6, 6, "TELMAR") == 0);
  if (!telmar) return _MC_INCONNU;
  // The identifier only tells that the board is a Telmar; the variant comes from the USB
  // description.
  return DescriptionCentraleUSB() == kDescriptionTelmarVardo ? _MC_TELMAR_VARDO : _MC_TELMAR;
}

int TCarteTelmar::CalibreSelectionne(int numeroDevoie) {
  // 0 is also the value of an input whose calibre has not been selected since the last reset.
  return EstEntree(numeroDevoie) ? calibres[numeroDevoie] : 0;
}

int TCarteTelmar::TypeSynchroEnvoye() { return typeSynchro; }

// After this, ConfigurePretrig sends 0 until a trigger is configured again. Nothing is sent to the
// board.
void ReinitialiseEtatCommandes() {
  calibres.fill(0);
  typeSynchro = 0;
}

}  // namespace telmar
