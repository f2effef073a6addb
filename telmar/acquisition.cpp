// Preparation and start of an acquisition, its speed class and trigger type, the sampling period
// grid, and the reading of the acquired samples.
#include "telmar/acquisition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/numerics.h"
#include "telmar/board_parameters.h"
#include "telmar/channel_numbers.h"

namespace telmar {

namespace {

TTypeAcquisition typeAcquisition = TA_HightFast;
bool preparationComplete = false;
// A high byte read without its low byte, kept for the next read.
std::optional<std::uint8_t> octetFortEnAttente;
// The samples of one frame (0: frames follow each other without end), and those read since the
// start.
int echantillonsTrame = 0;
int echantillonsLus = 0;


std::string Formate(const char* format, int a) {
  char texte[128];
  std::snprintf(texte, sizeof texte, format, a);
  return texte;
}

std::string Formate(const char* format, int a, int b) {
  char texte[128];
  std::snprintf(texte, sizeof texte, format, a, b);
  return texte;
}

// The truncation step of each decade of requests, the first matching row winning.
struct PasDecade {
  double minimum;
  double pas;
};
constexpr PasDecade kPasDecades[] = {
    {1.0, 0.1},   {0.1, 0.01},  {0.01, 0.001}, {0.001, 0.0001},
    {1e-4, 1e-5}, {1e-5, 1e-6}, {1e-6, 1e-7},  {1e-7, 1e-7},
};

}  // namespace

int TAcquisition::PrepareAcquisition(const TOrdreVoie& listeVoieActive, double& aTe,
                                     int& aNombreDePoint, int typeSynchro, int voieSynchro,
                                     double seuil, int pourcentagePretrig, bool bModePermanent,
                                     std::string& message) {
  message.clear();
  preparationComplete = false;
  TCarteTelmar::InitialiseParametreCarte(InfoParametrageCarte());

  const int voiesActives = DonneNombreNbVoieActive(listeVoieActive);
  if (voiesActives == 0) {
    message = "Aucune voie active";
    return -2;
  }
  // The board's list has six slots: a seventh channel would be dropped without a word.
  if (voiesActives > kNombreVoiesActivesMax) {
    message = Formate("Trop de voies actives (%d au maximum).", kNombreVoiesActivesMax);
    return -2;
  }

  if (aNombreDePoint == -1 && aTe == -1.0) {
    aTe = kTeParDefaut;
    aNombreDePoint = kNombrePointParDefaut;
  } else {
    if (aNombreDePoint < kNombrePointMin || aNombreDePoint > kNombrePointMax) {
      message =
          Formate("Nombre de points hors intervalle [%d;%d].", kNombrePointMin, kNombrePointMax);
      aNombreDePoint = std::clamp(aNombreDePoint, kNombrePointMin, kNombrePointMax);
      return -3;
    }
    int resultat = 0;
    // A period that is not a number would pass both bounds and reach the board: it counts as too
    // short.
    if (aTe < kTeMin || std::isnan(aTe)) {
      message = Formate("Acquisition trop rapide. Te minimum de %d ns.",
                        static_cast<int>(platform::Round(kTeMin * 1e9L)));
      aTe = kTeMin;
      resultat = -3;
    }
    if (aTe > kTeMax) {
      message = "Acquisition trop lente. Te maximum de 1440 min.";
      aTe = kTeMax;
      resultat = -3;
    }
    if (resultat == -3) return resultat;
  }

  bool acquittee = !TCarteTelmar::ConfigureListeVoieActive(listeVoieActive).empty();
  acquittee = !TCarteTelmar::ConfigureNombrePointAcquisition(aNombreDePoint).empty() && acquittee;
  typeAcquisition = DetermineTypeAcquisition(listeVoieActive, aTe, bModePermanent);
  acquittee = !TCarteTelmar::ConfigureTempsEchantillonnage(aTe).empty() && acquittee;

  int resultat = 0;
  int codeSeuil = ConvertiDonneeEntreeAnalogiqueEnNumerique(seuil, voieSynchro);
  if (codeSeuil == -1) codeSeuil = ConvertiDonneeCapteurAnalogiqueEnNumerique(seuil, voieSynchro);
  if (codeSeuil < 0) {
    message = "Problème de calibration de la centrale.";
    resultat = -4;
    // A level that has no code cannot go into the trigger command: a trigger on a level stops
    // here, before anything malformed reaches the board, and the acquisition is not started.
    if (typeSynchro >= 2 && typeSynchro <= 4) return resultat;
  }
  acquittee =
      !TCarteTelmar::ConfigureSynchro(typeSynchro, voieSynchro, codeSeuil).empty() && acquittee;
  acquittee =
      !TCarteTelmar::ConfigurePretrig(pourcentagePretrig, aNombreDePoint).empty() && acquittee;
  if (!acquittee) {
    message = "La centrale n'a pas reçu tous les réglages.";
    return -6;
  }
  preparationComplete = true;
  echantillonsTrame = bModePermanent ? 0 : aNombreDePoint * voiesActives;
  return resultat;
}

int TAcquisition::DemarreAcquisition(std::string& strMessageErreur) {
  strMessageErreur.clear();
  octetFortEnAttente.reset();
  echantillonsLus = 0;
  TCarteTelmar::DemarreAcquisition(typeAcquisition);
  return 0;
}

bool TAcquisition::PreparationComplete() { return preparationComplete; }

void TAcquisition::OubliePreparation() { preparationComplete = false; }

TTypeAcquisition TAcquisition::DetermineTypeAcquisition(const TOrdreVoie& listeVoieActive,
                                                        double aTempsEchantillonnage,
                                                        bool bModePermanent) {
  if (bModePermanent) return TA_Continue;
  if (DonneNombreVoieCapteur(listeVoieActive) > 0) {
    return aTempsEchantillonnage < 0.001 ? TA_Medium : TA_Slow;
  }
  // Without an active channel the time per channel is the period itself.
  const int voies = std::max(DonneNombreNbVoieActive(listeVoieActive), 1);
  const double t = aTempsEchantillonnage / voies;
  if (t < 1e-5) return TA_HightFast;
  if (t < 0.001) return TA_Fast;
  return TA_Slow;
}

int TAcquisition::DonneCodeSynchro(int source, int sens) {
  if (source == _SOURCE_AUCUNE) return 0;
  if (source == _SOURCE_EXTERNE) return 1;
  if (source < _SOURCE_EA1 || source > _SOURCE_CAPTEUR4) return 0;
  switch (sens) {
    case _SEUIL:
      return 4;
    case _MONTANT:
      return 2;
    case _DESCENDANT:
      return 3;
    default:
      return 0;
  }
}

int TAcquisition::DonneNombreNbVoieActive(const TOrdreVoie& aTabOrdreVoieFenra) {
  return static_cast<int>(std::count_if(aTabOrdreVoieFenra.begin(), aTabOrdreVoieFenra.end(),
                                        [](int voie) { return voie >= 0; }));
}

int TAcquisition::DonneNombreVoieCapteur(const TOrdreVoie& aTabOrdreVoieFenra) {
  return static_cast<int>(std::count_if(
      aTabOrdreVoieFenra.begin(), aTabOrdreVoieFenra.end(),
      EstVoieCapteur));
}

void TAcquisition::DonneIntervalleNbPoint(const TOrdreVoie&, int& aValeurMin, int& aValeurMax) {
  aValeurMin = kNombrePointMin;
  aValeurMax = kNombrePointMax;
}

void TAcquisition::DonneIntervalleTe(const TOrdreVoie&, double& aValeurMin, double& aValeurMax) {
  aValeurMin = kTeMin;
  aValeurMax = kTeMax;
}

TTypeAcquisition TAcquisition::TypeAcquisitionPrepare() { return typeAcquisition; }

double TAcquisition::CalibreTe(double aTeSeconde, const TOrdreVoie&) {
  const TModeleCarte modele = TCarteTelmar::EvalueTypeDeCarte();
  const double minimum =
      modele == _MC_TELMAR || modele == _MC_TELMAR_VARDO ? kTeMin : kTeMinCarteInconnue;
  // A request that is not a number is not above the minimum either.
  if (!(aTeSeconde > minimum) || modele == _MC_INCONNU) return minimum;
  // The board's answer does not change the grid.
  TCarteTelmar::ConfigureTempsEchantillonnage(aTeSeconde);
  return TronqueSurGrille(aTeSeconde);
}

double TAcquisition::CalibreTe(double aTeSeconde, int, int) {
  return CalibreTe(aTeSeconde, TOrdreVoie{-1, -1, -1, -1, -1, -1, -1, -1, -1});
}

double TAcquisition::TronqueSurGrille(double aTeSeconde) {
  for (const PasDecade& decade : kPasDecades) {
    if (aTeSeconde >= decade.minimum) {
      // The integer part is read as the quotient's decimal text would show it, so that a request
      // already on the grid keeps its value (0.29 / 0.01 is 28.999... in binary).
      long double quotient = static_cast<long double>(aTeSeconde) / decade.pas;
      if (quotient < 1e15L) quotient = platform::Round(quotient * 1e9L) / 1e9L;
      return static_cast<double>(std::trunc(quotient) * static_cast<long double>(decade.pas));
    }
  }
  return aTeSeconde;
}

int TAcquisition::DonneNombreDonneeDisponible(int iNombreDonneeAttendue) {
  const int disponibles = TCarteTelmar::DonneNombreOctetDisponible() / 2;
  return std::clamp(disponibles, 0, std::max(iNombreDonneeAttendue, 0));
}

int TAcquisition::LitDonneeNumerique(int iNombreDonneeALire, std::int32_t* ptTableauInt) {
  if (ptTableauInt == nullptr || iNombreDonneeALire < 0) return 0;
  const int enAttente = octetFortEnAttente ? 1 : 0;
  const int octetsDisponibles = TCarteTelmar::DonneNombreOctetDisponible();
  const int n = std::clamp((octetsDisponibles + enAttente) / 2, 0, iNombreDonneeALire);
  std::string octets;
  if (n > 0) {
    if (octetFortEnAttente) octets.push_back(static_cast<char>(*octetFortEnAttente));
    octetFortEnAttente.reset();
    octets += TCarteTelmar::AttendReponse(2 * n - enAttente);
  }
  const int m = std::min(n, static_cast<int>(octets.size() / 2));
  // A byte without its partner waits for the next read rather than shifting every later sample.
  if (octets.size() % 2 != 0 && static_cast<int>(octets.size() / 2) == m) {
    octetFortEnAttente = static_cast<std::uint8_t>(octets.back());
  }
  for (int i = 0; i < m; ++i) {
    const auto fort = static_cast<std::uint8_t>(octets[2 * i]);
    const auto faible = static_cast<std::uint8_t>(octets[2 * i + 1]);
    const int valeur = fort * 256 + faible;
    if (valeur > kCodeMax) {
      // Only a lost or an extra byte makes a 12-bit stream give more: from here on the samples
      // are out of step, and none of this read is handed over.
      octetFortEnAttente.reset();
      ptTableauInt[0] = 0;
      return -1;
    }
    ptTableauInt[i] = valeur;
  }
  if (echantillonsTrame > 0) {
    // A single frame ends with its last sample: a byte beyond it means that a byte was doubled or
    // inserted, and the last samples are out of step.
    echantillonsLus += m;
    const bool reste =
        octetFortEnAttente.has_value() || TCarteTelmar::DonneNombreOctetDisponible() > 0;
    if (echantillonsLus > echantillonsTrame || (echantillonsLus == echantillonsTrame && reste)) {
      octetFortEnAttente.reset();
      ptTableauInt[0] = 0;
      return -1;
    }
  }
  ptTableauInt[m] = 0;
  return m;
}

void ReinitialiseAcquisition() {
  typeAcquisition = TA_HightFast;
  preparationComplete = false;
  octetFortEnAttente.reset();
  echantillonsTrame = 0;
  echantillonsLus = 0;
}

}  // namespace telmar
