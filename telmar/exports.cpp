// The exported functions of libtelmar.so (declared in telmar/telmar_exports.h). Each checks its
// channel number and the status byte, converts between the flat types of the interface and the
// library's own, and forwards to the board, acquisition, sensor and calibration classes. No
// exception leaves the library: a failure inside a call gives the call's neutral result.
// Pelmorax's Telmar driver binds 53 of them and calls 18; the others serve outside programs (the
// maker's calibration and production tools, for example), and each says so.
#include <QDebug>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "platform/windows1252.h"
#include "telmar/acquisition.h"
#include "telmar/board_calibration.h"
#include "telmar/board_parameters.h"
#include "telmar/channel_numbers.h"
#include "telmar/export_state.h"
#include "telmar/ftdi_link.h"
#include "telmar/sensor_calibration.h"
#include "telmar/smart_sensors.h"
#include "telmar/telmar_board.h"
#include "telmar/telmar_exports.h"
#include "telmar/unit_status.h"
#include "telmar/wire_format.h"

using namespace telmar;

namespace {

// The library's text handed to the caller: valid until the next call.
std::u16string& TexteRendu() {
  static std::u16string texte;
  return texte;
}

const char16_t* Rend(const QString& texte) {
  TexteRendu() = texte.toStdU16String();
  return TexteRendu().c_str();
}

// A text of the board (8-bit, one character per byte).
const char16_t* RendTexteCarte(const std::string& octets) {
  return Rend(platform::fromWindows1252(QByteArray::fromStdString(octets)));
}

// A message of the library (written in UTF-8 in its source).
const char16_t* RendMessage(const std::string& message) {
  return Rend(QString::fromStdString(message));
}

const char16_t* RendVide() { return Rend(QString()); }

// A caller's text as the 8-bit text that the board and the library work with.
std::string TexteAppelant(const char16_t* texte) {
  if (texte == nullptr) return {};
  return platform::toWindows1252(QString::fromUtf16(texte)).toStdString();
}

TOrdreVoie OrdreVoie(const std::int32_t* liste) {
  TOrdreVoie ordre;
  ordre.fill(-1);
  if (liste == nullptr) return ordre;
  for (std::size_t k = 0; k < ordre.size(); ++k) ordre[k] = liste[k];
  return ordre;
}

bool EstSortie(int code) { return code == 16 || code == 17; }

// The wire code of the outputs 16, 17 and both (33): 1, 2, 3; -1 for another code.
int CodeSortie(int code) {
  switch (code) {
    case 16:
      return 1;
    case 17:
      return 2;
    case 33:
      return 3;
    default:
      return -1;
  }
}

// Runs the body of an export; an exception gives the neutral result.
template <typename Resultat, typename Corps>
Resultat Garde(Resultat neutre, Corps corps) noexcept {
  try {
    return corps();
  } catch (...) {
    return neutre;
  }
}

template <typename Corps>
void Garde(Corps corps) noexcept {
  try {
    corps();
  } catch (...) {
  }
}

const char16_t* GardeTexte(auto corps) noexcept {
  try {
    return corps();
  } catch (...) {
    try {
      return RendVide();
    } catch (...) {
      return u"";
    }
  }
}

// The identification shared by the two exports that run it.
TModeleCarte Identifie() {
  const TModeleCarte modele =
      TCarteTelmar::EvalueTypeDeCarte(TCarteTelmar::DonneIdentificationCarte());
  EtatExports& etat = EtatDesExports();
  switch (modele) {
    case _MC_TELMAR:
      etat.typeCentrale = "TELMAR";
      break;
    case _MC_TELMAR_VARDO:
      etat.typeCentrale = "TELMAR-B";
      break;
    default:
      etat.typeCentrale.clear();
      InfoParametrageCarte().NumeroSerie.fill('\0');
      break;
  }
  StatusApresIdentification(modele != _MC_INCONNU);
  return modele;
}

// The stop of an acquisition: "communicating" while it runs, then as its reply says.
std::string ArreteAcquisition() {
  StatusPendantArret();
  std::string reponse = TCarteTelmar::StoppeAcquisition();
  StatusApresArret(reponse);
  EtatDesExports().reponseArret = reponse;
  return reponse;
}

}  // namespace

extern "C" {

// --- Unit and link -------------------------------------------------------------------------------

const char16_t* MetAJourTypeCentrale(void) {
  return GardeTexte([] {
    Identifie();
    return RendTexteCarte(EtatDesExports().typeCentrale);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t MetAJourCodeTypeCentrale(void) {
  return Garde<int32_t>(0, [] { return static_cast<int32_t>(Identifie()); });
}

// For outside programs: Pelmorax binds it but never calls it.
const char16_t* DonneTypeCentrale(void) {
  return GardeTexte([] { return RendTexteCarte(EtatDesExports().typeCentrale); });
}

const char16_t* DonneNumeroSerieCentrale(void) {
  return GardeTexte([] {
    const std::string numero = TCarteTelmar::DonneNumeroSerie();
    StatusApresNumeroSerie(numero);
    return RendTexteCarte(numero);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
const char16_t* DonneVersionCentrale(void) {
  return GardeTexte([] { return RendTexteCarte(TCarteTelmar::DonneVersionCentrale()); });
}

// For outside programs: Pelmorax binds it but never calls it.
const char16_t* DonneVersionD2XXDll(void) {
  return GardeTexte([] {
    std::uint32_t version = 0;
    if (FT_GetLibraryVersion(&version) != FT_OK) return RendVide();
    return RendTexteCarte(Hexa(version, 1));
  });
}

// For outside programs: Pelmorax does not even bind it.
const char16_t* DonneInformationPeripheriqueConnecte(void) {
  return GardeTexte([] { return RendTexteCarte(DonneDescriptionPremierPeripherique()); });
}

// For outside programs: Pelmorax binds it but never calls it.
bool TesteCentraleActive(void) {
  return Garde(false, [] {
    if (HandleLienUSB() != nullptr) return true;
    EtatDesExports().referencesCapteurs.fill(0);
    InfoParametrageCarte().NumeroSerie.fill('\0');
    return false;
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t DonneStatusCentrale(void) { return StatusCentrale(); }

// For outside programs: Pelmorax does not even bind it.
int32_t DonneStatusCentrale2(void) { return StatusCentrale(); }

// For outside programs: Pelmorax binds it but never calls it.
void MetCentraleEnVeille(void) {}

int32_t FermeConnectionUSB(void) {
  return Garde<int32_t>(1, [] {
    const FT_STATUS resultat = FermeCentraleUSB();
    StatusApresFermeture();
    TAcquisition::OubliePreparation();
    return static_cast<int32_t>(resultat);
  });
}

int32_t CommandeLed(int32_t indiceDeVoie, uint8_t etatLed) {
  return Garde<int32_t>(-2, [&] {
    if (!EstEntree(indiceDeVoie)) return -1;
    const std::string reponse =
        TCarteTelmar::CommandeLed(indiceDeVoie, static_cast<TEtatLED>(etatLed));
    return reponse.empty() ? -2 : 0;
  });
}

// --- Acquisition ---------------------------------------------------------------------------------

// For outside programs: Pelmorax binds it but never calls it.
void DonneIntervalleNbPoint(const int32_t* aTabOrdreVoieFenra, int32_t* aValeurMin,
                            int32_t* aValeurMax) {
  Garde([&] {
    int minimum = 0;
    int maximum = 0;
    TAcquisition::DonneIntervalleNbPoint(OrdreVoie(aTabOrdreVoieFenra), minimum, maximum);
    if (aValeurMin != nullptr) *aValeurMin = minimum;
    if (aValeurMax != nullptr) *aValeurMax = maximum;
  });
}

// For outside programs: Pelmorax binds it but never calls it.
void DonneIntervalleTe(const int32_t* aTabOrdreVoieFenra, double* aValeurMin, double* aValeurMax) {
  Garde([&] {
    double minimum = 0.0;
    double maximum = 0.0;
    TAcquisition::DonneIntervalleTe(OrdreVoie(aTabOrdreVoieFenra), minimum, maximum);
    if (aValeurMin != nullptr) *aValeurMin = minimum;
    if (aValeurMax != nullptr) *aValeurMax = maximum;
  });
}

double CalibreTe(double aTeSeconde, const int32_t* aTabOrdreVoieFenra) {
  return Garde(aTeSeconde, [&] {
    if (StatusCentrale() == TS_ACQUISITION_EN_COURS) return aTeSeconde;
    return TAcquisition::CalibreTe(aTeSeconde, OrdreVoie(aTabOrdreVoieFenra));
  });
}

int32_t PrepareAcquisition(const int32_t* aTabOrdreVoieFenra, double* aTe, int32_t* aNombreDePoint,
                           uint8_t aSourceTrigger, uint8_t sensDeclenchement, double aSeuil,
                           int32_t aPreTrig, bool aModePermanent,
                           const char16_t** strMessageErreur) {
  return Garde<int32_t>(-5, [&] {
    if (StatusCentrale() != TS_PRETE) return -5;
    double te = aTe != nullptr ? *aTe : -1.0;
    int points = aNombreDePoint != nullptr ? *aNombreDePoint : -1;
    const int type = TAcquisition::DonneCodeSynchro(aSourceTrigger, sensDeclenchement);
    const int voie = aSourceTrigger >= _SOURCE_EA1 && aSourceTrigger <= _SOURCE_CAPTEUR4
                         ? aSourceTrigger - 2
                         : 0;
    std::string message;
    const int resultat =
        TAcquisition::PrepareAcquisition(OrdreVoie(aTabOrdreVoieFenra), te, points, type, voie,
                                         aSeuil, aPreTrig, aModePermanent, message);
    if (aTe != nullptr) *aTe = te;
    if (aNombreDePoint != nullptr) *aNombreDePoint = points;
    const char16_t* texte = RendMessage(message);
    if (strMessageErreur != nullptr) *strMessageErreur = texte;
    return resultat;
  });
}

int32_t DemarreAcquisition(const char16_t** strMessageErreur) {
  return Garde<int32_t>(-1, [&] {
    std::string message;
    int resultat = -1;
    // Only settings that the board acknowledged are started on.
    if (TAcquisition::PreparationComplete()) {
      StatusAcquisitionDemarree();
      resultat = TAcquisition::DemarreAcquisition(message);
    } else {
      message = "Aucune acquisition préparée.";
    }
    const char16_t* texte = RendMessage(message);
    if (strMessageErreur != nullptr) *strMessageErreur = texte;
    return resultat;
  });
}

int32_t LitDonneeNumerique(int32_t iNombreDonneeALire, int32_t* ptTableauInt) {
  return Garde<int32_t>(0, [&] {
    if (StatusCentrale() != TS_ACQUISITION_EN_COURS) return 0;
    if (ptTableauInt == nullptr) return 0;
    // The caller's array holds iNombreDonneeALire samples and the 0 after them: the read writes
    // no more than that.
    const int lus = TAcquisition::LitDonneeNumerique(iNombreDonneeALire, ptTableauInt);
    if (lus < 0) {
      // The stream is out of step: no later sample can be trusted. The acquisition ends here.
      ArreteAcquisition();
      return -1;
    }
    return lus;
  });
}

const char16_t* StoppeAcquisition(void) {
  return GardeTexte([] { return RendTexteCarte(ArreteAcquisition()); });
}

double ConvertiDonneeEntreeNumeriqueEnAnalogique(int32_t aValeur, int32_t aNumeroVoie) {
  return Garde(0.0, [&] {
    return TAcquisition::ConvertiDonneeEntreeNumeriqueEnAnalogique(aValeur, aNumeroVoie);
  });
}

const char16_t* SelectionneCalibre(int32_t numeroDevoie, int32_t valeurCalibre) {
  return GardeTexte([&] {
    if (EstEntree(numeroDevoie)) {
      return RendTexteCarte(TCarteTelmar::SelectionneCalibre(numeroDevoie, valeurCalibre));
    }
    if (EstVoieCapteur(numeroDevoie)) {
      const int capteur = numeroDevoie - kPremiereVoieCapteur;
      return RendTexteCarte(TCapteur::SelectionneModeCapteur(
          capteur, TCapteur::InfoCapteurConnecte(capteur).adresseCapteur, valeurCalibre));
    }
    return RendVide();
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t DonneCalibreAnalogiqueVoie(int32_t indiceVoie, double* calibreMin, double* calibreMax) {
  return Garde<int32_t>(-1, [&] {
    double minimum = calibreMin != nullptr ? *calibreMin : 0.0;
    double maximum = calibreMax != nullptr ? *calibreMax : 0.0;
    if (EstEntree(indiceVoie)) {
      double etendue = 0.0;
      switch (TCarteTelmar::CalibreSelectionne(indiceVoie)) {
        case 0:
        case 30:
          etendue = 30.0;
          break;
        case 1:
          etendue = 1.0;
          break;
        case 10:
          etendue = 10.0;
          break;
        case 15:
          etendue = 15.0;
          break;
        default:
          break;
      }
      if (etendue != 0.0) {
        minimum = -etendue;
        maximum = etendue;
      }
    } else if (EstVoieCapteur(indiceVoie)) {
      const TInfoCapteur& info =
          TCapteur::InfoCapteurConnecte(indiceVoie - kPremiereVoieCapteur).InfoCapteur;
      minimum = info.valeurMinimale;
      maximum = info.valeurMaximale;
    } else if (EstSortie(indiceVoie)) {
      minimum = -10.0;
      maximum = 10.0;
    } else {
      return -1;
    }
    if (calibreMin != nullptr) *calibreMin = minimum;
    if (calibreMax != nullptr) *calibreMax = maximum;
    return 0;
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t DonneUniteVoie(int32_t indiceVoie, const char16_t** str_Unite) {
  return Garde<int32_t>(-1, [&] {
    const char16_t* unite = nullptr;
    if (EstEntree(indiceVoie) || EstSortie(indiceVoie)) {
      unite = u"V";
    } else if (EstVoieCapteur(indiceVoie)) {
      unite =
          TCapteur::InfoCapteurConnecte(indiceVoie - kPremiereVoieCapteur).InfoCapteur.str_unite;
      if (unite == nullptr) unite = u"";
    } else {
      return -1;
    }
    if (str_Unite != nullptr) *str_Unite = unite;
    return 0;
  });
}

const char16_t* DonneNomVoie(int32_t indiceVoie, bool bModeConnecte) {
  return GardeTexte([&]() -> const char16_t* {
    static constexpr std::array<const char16_t*, 8> kNoms{u"EA1",  u"EA2",  u"EA3",  u"EA4",
                                                          u"CPT1", u"CPT2", u"CPT3", u"CPT4"};
    if (EstVoieCapteur(indiceVoie) && bModeConnecte) {
      const TInfoCapteur& info =
          TCapteur::InfoCapteurConnecte(indiceVoie - kPremiereVoieCapteur).InfoCapteur;
      if (info.i_IdentifiantCapteur != -1) {
        return info.str_nomCourbe != nullptr ? info.str_nomCourbe : u"";
      }
    }
    if (indiceVoie >= 0 && indiceVoie < static_cast<int>(kNoms.size())) return kNoms[indiceVoie];
    if (indiceVoie == 16) return u"S1";
    if (indiceVoie == 17) return u"S2";
    return u"";
  });
}

int32_t LitValeurVoie(int32_t indiceDeVoie) {
  return Garde<int32_t>(-1, [&] {
    if (!EstEntree(indiceDeVoie) && !EstVoieCapteur(indiceDeVoie)) return -1;
    return TCarteTelmar::LitValeurVoie(indiceDeVoie);
  });
}

// --- Generator outputs ---------------------------------------------------------------------------

const char16_t* ReseteSortie(int32_t codeSortieDac) {
  return GardeTexte([&] {
    const int code = CodeSortie(codeSortieDac);
    return code < 0 ? RendVide() : RendTexteCarte(TCarteTelmar::ReseteSortie(code));
  });
}

const char16_t* DemarreSortie(int32_t codeSortieDac) {
  return GardeTexte([&] {
    const int code = codeSortieDac == 0 ? 0 : CodeSortie(codeSortieDac);
    return code < 0 ? RendVide() : RendTexteCarte(TCarteTelmar::DemarreSortie(code));
  });
}

const char16_t* ConfigureTempsSortie(int32_t codeSortieDac, uint8_t codeTemporisation) {
  return GardeTexte([&] {
    const int code = CodeSortie(codeSortieDac);
    if (code < 0) return RendVide();
    return RendTexteCarte(TCarteTelmar::ConfigureTempsSortie(
        code, static_cast<TTemporisationSortie>(codeTemporisation)));
  });
}

const char16_t* TransfereEchantillonSortie(int32_t codeSortieDac,
                                           const TListeReels* listeEchantillon) {
  return GardeTexte([&] {
    if (!EstSortie(codeSortieDac) || listeEchantillon == nullptr || listeEchantillon->nombre < 0 ||
        (listeEchantillon->nombre > 0 && listeEchantillon->valeurs == nullptr)) {
      return RendVide();
    }
    const std::vector<double> echantillons(listeEchantillon->valeurs,
                                           listeEchantillon->valeurs + listeEchantillon->nombre);
    return RendTexteCarte(TAcquisition::TransfereEchantillonSortie(codeSortieDac, &echantillons));
  });
}

// For outside programs: Pelmorax binds it but never calls it.
const char16_t* AffecteSortie(int32_t codeSortieDac, const TListeEntiers* codeTemporisation) {
  return GardeTexte([&] {
    const TListeEntiers* liste = codeTemporisation;
    if (!EstSortie(codeSortieDac) || liste == nullptr || liste->nombre < 0 ||
        (liste->nombre > 0 && liste->valeurs == nullptr)) {
      return RendVide();
    }
    const std::vector<int> codes(liste->valeurs, liste->valeurs + liste->nombre);
    return RendTexteCarte(TAcquisition::AffecteSortie(codeSortieDac, codes));
  });
}

// --- Sensors -------------------------------------------------------------------------------------

int32_t DonneReferenceCapteur(int32_t numeroVoieCapteur) {
  return Garde<int32_t>(-1, [&] {
    if (!EstVoieCapteur(numeroVoieCapteur)) return 0;
    return TCapteur::MetAJourReferenceCapteur(numeroVoieCapteur - kPremiereVoieCapteur);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t DetecteChangementCapteur(void) {
  return Garde<int32_t>(-4, [] { return DetecteChangementReferences(); });
}

// For outside programs: Pelmorax binds it but never calls it.
const TListeInfoCapteur* CreeListeInfoCapteur(void) {
  return Garde<const TListeInfoCapteur*>(nullptr, [] {
    static TListeInfoCapteur liste{};
    const std::vector<TInfoCapteur>& catalogue = TCapteur::CreeListeInfoCapteur();
    liste.nombre = static_cast<int32_t>(catalogue.size());
    liste.elements = catalogue.data();
    return &liste;
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t DonneInfoCapteur(int32_t i_referenceCapteur, TInfoCapteur* infoCapteur) {
  return Garde<int32_t>(-1, [&] {
    TInfoCapteur info{};
    const int resultat = TCapteur::DonneInfoCapteur(i_referenceCapteur, info);
    if (infoCapteur != nullptr) *infoCapteur = info;
    return resultat;
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t DonneInfoCapteurConnecte(int32_t numeroDeVoie, TInfoCapteur* infoCapteur) {
  return Garde<int32_t>(-1, [&] {
    if (!EstVoieCapteur(numeroDeVoie)) return -1;
    TInfoCapteur info{};
    const int resultat =
        TCapteur::DonneInfoCapteurConnecte(numeroDeVoie - kPremiereVoieCapteur, info);
    if (infoCapteur != nullptr) *infoCapteur = info;
    return resultat;
  });
}

// For outside programs: Pelmorax binds it but never calls it.
void InitialiseInformationCapteur(int32_t aNumeroVoie, int32_t aIdentifiantCapteur) {
  Garde([&] {
    if (!EstVoieCapteur(aNumeroVoie)) return;
    TCapteur::InitialiseInformationCapteur(aNumeroVoie - kPremiereVoieCapteur, aIdentifiantCapteur);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t DonneIdentifiantCapteur(int32_t referenceCapteur, int32_t modeCapteur) {
  return Garde<int32_t>(
      -1, [&] { return TCapteur::DonneIdentifiantCapteur(referenceCapteur, modeCapteur); });
}

// For outside programs: Pelmorax binds it but never calls it.
const char16_t* DonneAdresseCapteur(int32_t numeroDeVoie) {
  return GardeTexte([&] {
    if (!EstVoieCapteur(numeroDeVoie) || !DebutScanAdresse()) return RendTexteCarte("00000000");
    std::string adresse;
    try {
      adresse = TCapteur::MetAJourAdresseCapteur(numeroDeVoie - kPremiereVoieCapteur);
    } catch (...) {
      FinScanAdresse();
      throw;
    }
    FinScanAdresse();
    return RendTexteCarte(adresse);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t AffecteReferenceCapteur(int32_t indiceDevoie, int32_t referenceCapteur) {
  return Garde<int32_t>(-1, [&] {
    if (!EstVoieCapteur(indiceDevoie)) return -1;
    return TCapteur::AffecteReferenceCapteur(indiceDevoie - kPremiereVoieCapteur, referenceCapteur);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
TELMAR_APPEL_REGISTRE bool TesteTypeCapteurI2C(int32_t aNumeroDeVoie) {
  return Garde(false, [&] {
    return EstVoieCapteur(aNumeroDeVoie) &&
           TCapteur::TesteTypeCapteurI2CConnecte(aNumeroDeVoie - kPremiereVoieCapteur);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t FaitAcquisitionCapteur(int32_t indiceDeCapteur, const char16_t* adresseCapteur) {
  return Garde<int32_t>(-1, [&] {
    return TCapteur::FaitAcquisitionCapteur(indiceDeCapteur, TexteAppelant(adresseCapteur));
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t LitValeurVoieCapteurI2C(int32_t indiceDeVoie, int32_t calibreMode) {
  return Garde<int32_t>(-1, [&] {
    if (!EstVoieCapteur(indiceDeVoie)) return -1;
    return TCarteTelmar::LitValeurVoieCapteurI2C(indiceDeVoie - kPremiereVoieCapteur, calibreMode);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
double ConvertiDonneeCapteurNumeriqueEnAnalogique(int32_t aValeur, int32_t aIndiceDeVoie) {
  return Garde(0.0, [&] {
    return TAcquisition::ConvertiDonneeCapteurNumeriqueEnAnalogique(aValeur, aIndiceDeVoie);
  });
}

// --- Calibration ---------------------------------------------------------------------------------

// For outside programs: Pelmorax binds it but never calls it.
void InitialiseParametrage(int32_t indiceCapteur) {
  Garde([&] { TEtalonnageCapteur::InitialiseParametrage(indiceCapteur); });
}

// For outside programs: Pelmorax binds it but never calls it.
double ExecuteAcquitionDeParametrage(int32_t i_numeroCapteur, int32_t indiceTableauValeur) {
  return Garde(0.0, [&] {
    return TEtalonnageCapteur::ExecuteAcquitionDeParametrage(i_numeroCapteur, indiceTableauValeur);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t ExecuteParametrageSAR(int32_t i_numeroCapteur, uint8_t elementARegler,
                              int32_t sensDeReglage, int32_t iTempsEtablissement,
                              const char16_t* strFormuleMath, uint8_t typeSAR) {
  return Garde<int32_t>(-1, [&] {
    return TEtalonnageCapteur::ExecuteParametrageSAR(i_numeroCapteur, elementARegler, sensDeReglage,
                                                     iTempsEtablissement,
                                                     TexteAppelant(strFormuleMath), typeSAR);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
void ModifieParametreSegment(int32_t indiceCapteur, uint8_t elementARegler,
                             const char16_t* strFormuleMath, int32_t iTempsEtablissement) {
  Garde([&] {
    TEtalonnageCapteur::ModifieParametreSegment(indiceCapteur, elementARegler,
                                                TexteAppelant(strFormuleMath), iTempsEtablissement);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t AffecteValeurElement(int32_t i_indiceCapteur, uint8_t elementARegler, double d_valeur) {
  return Garde<int32_t>(-1, [&] {
    if (!EstVoieCapteur(i_indiceCapteur)) return -1;
    return TEtalonnageCapteur::AffecteValeurElement(i_indiceCapteur - kPremiereVoieCapteur,
                                                    elementARegler, d_valeur);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
double LectureValeurElement(int32_t numeroDeVoieCapteur, uint8_t elementALire, double* d_valeur) {
  return Garde(-1.0, [&] {
    if (!EstVoieCapteur(numeroDeVoieCapteur)) return -1.0;
    double valeur = 0.0;
    TEtalonnageCapteur::LectureValeurElement(numeroDeVoieCapteur - kPremiereVoieCapteur,
                                             elementALire, valeur);
    if (d_valeur != nullptr) *d_valeur = valeur;
    return valeur;
  });
}

// For outside programs: Pelmorax binds it but never calls it.
void Etalonne(int32_t indiceCapteur, int32_t modeEtalonage) {
  Garde([&] {
    if (!EstVoieCapteur(indiceCapteur)) return;
    TEtalonnageCapteur::Etalonne(indiceCapteur - kPremiereVoieCapteur, modeEtalonage);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t LectureValeurElementCentrale(int32_t elementALire, int32_t indiceNumeroEntree,
                                     int32_t calibreVoie, const char16_t** valeurElement) {
  return Garde<int32_t>(-1, [&] {
    std::string valeur;
    const int resultat = TEtalonnageCarte::LectureValeurElement(elementALire, indiceNumeroEntree,
                                                                calibreVoie, valeur);
    if (resultat == 0 && valeurElement != nullptr) {
      // Another element leaves the caller's text as it is.
      const bool element = elementALire >= TEtalonnageCarte::kGainEntree &&
                           elementALire <= TEtalonnageCarte::kOffsetSortie;
      if (element) *valeurElement = RendTexteCarte(valeur);
    }
    return resultat;
  });
}

// For outside programs: Pelmorax binds it but never calls it.
int32_t AffecteValeurElementCentrale(const char16_t* valeurElement, int32_t elementAEcrire,
                                     int32_t indiceNumeroEntree, int32_t calibreVoie) {
  return Garde<int32_t>(-1, [&] {
    return TEtalonnageCarte::AffecteValeurElement(TexteAppelant(valeurElement), elementAEcrire,
                                                  indiceNumeroEntree, calibreVoie);
  });
}

// For outside programs: Pelmorax binds it but never calls it.
void CalibreEntree(void) {
  Garde([] { TEtalonnageCarte::CalibreEntree(); });
}

// For outside programs: Pelmorax binds it but never calls it.
void ProgrammeFTDIVierge(const char16_t* strTypeCentrale) {
  Garde([&] {
    std::string message;
    if (TEtalonnageCarte::ProgrammeFTDIVierge(TexteAppelant(strTypeCentrale), message) != 0) {
      // The function has no result: the production tool's operator reads the failure in the log.
      qWarning().noquote() << QString::fromStdString(message);
    }
  });
}

}  // extern "C"
