// Sensor connectors (the sound sensor) and the transport side of the two generator outputs of
// the Telmar driver.
#include <algorithm>

#include "devices/telmar/telmar_driver.h"
#include "devices/waveforms/output_tables.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"

namespace {

constexpr int kReferenceSon = 69;
constexpr int kIdentifiantSonMode3 = 837;   // mode 3 × 256 + 69
constexpr int kIdentifiantSonMode4 = 1093;  // mode 4 × 256 + 69
constexpr float kCalibreSon = 2.5f;

// The rows of the unit's sensor table that the driver reads: 0 (no sensor) and 69 (sound).
struct LigneCapteurTelmar {
  const char* designation;
  const char* symbole;
  const char* grandeur;
  const char* unite;
  double resolution;
  double gain;
  double offset;
  double minimum;
  double maximum;
  double incertitude;
};
constexpr LigneCapteurTelmar kLigneSon = {"SON", "u[SON]", "tension", "V", 0.001,
                                          1.0,   0.0,      -2.5,      2.5, 0.5};

// Lets one DemarreSortie or ReseteSortie call act on both outputs when SA is 3. A single output is
// addressed as SA + 15, so 16 or 17.
constexpr int kCodeDeuxSorties = 33;
// 24 × 3600 × 1000: turns the millisecond tick count into days.
constexpr double kMsParJour = 86400000.0;

}  // namespace

std::uint8_t TTORVATELMAR::CapteurBase(std::uint8_t canal) {
  // The same 255 as for a missing answer, so callers have a single value for "nothing read".
  // Capteur leaves the sensor record alone when it gets it.
  if (!DLL_Chargee) return 255;
  // -1 (no answer) reads as 255.
  return static_cast<std::uint8_t>(fonctions.DonneReferenceCapteur(canal + 4) & 0xFF);
}

// Updates the channel's sensor record only when the reading differs from ACapteurs, so the caller
// must have put the previous reading there first, as detectionCapteursBAse does. A reference other
// than 0 and 69 is returned but changes no record.
std::uint8_t TTORVATELMAR::Capteur(std::uint8_t canal) {
  const std::uint8_t r = CapteurBase(canal);
  // The bound is tested first because ACapteurs and VoiesX are indexed with canal just after.
  if (canal >= nbEAU || r == ACapteurs[canal]) return r;
  TVoie& voie = VoiesX[canal];
  if (r == 0) {
    // A channel whose CodeCapteur is negative keeps its record even when its connector reads
    // empty.
    if (voie.cap.CodeCapteur >= 0) CapDefaut(canal);
  } else if (r == kReferenceSon) {
    TCapteur& cap = voie.cap;
    cap.calNominal = 1;
    const LigneCapteurTelmar& l = kLigneSon;
    voie.bloqueeParCapteur = true;
    cap.CodeCapteur = r;
    cap.a = {l.gain, l.gain};
    cap.b = {l.offset, l.offset};
    cap.ValMinCapteur = static_cast<float>(l.minimum);
    cap.ValMaxCapteur = static_cast<float>(l.maximum);
    cap.sDesignation = QStringLiteral("Dovantrix - ") + QString::fromLatin1(l.designation);
    cap.sSymboleGrandeur = QString::fromLatin1(l.symbole);
    cap.sTypeGrandeur = QString::fromLatin1(l.grandeur);
    cap.sUnite = QString::fromLatin1(l.unite);
    cap.ResolutionsCapteur[0] = static_cast<float>(l.resolution);
    cap.incertitudes = {static_cast<float>(l.incertitude), 0.0f};
    cap.sGrandeur = QString::fromLatin1(l.symbole);
    // Copied from the sensor's own limits, so these two lines must stay after the assignments of
    // ValMinCapteur and ValMaxCapteur.
    cap.ValMinUt = cap.ValMinCapteur;
    cap.ValMaxUt = cap.ValMaxCapteur;
    cap.nbGrPhyX = 1;
    cap.GrAEtalonner_ = -1;
    cap.codeEtalonnage = 0;
  }
  return r;
}

// Returns the channel to a plain voltage input of -30 to 30 V and lifts the block that Capteur
// sets for the sound sensor. An index outside the analogue inputs is ignored.
void TTORVATELMAR::CapDefaut(int voieA) {
  if (voieA < 0 || voieA >= nbEAU) return;
  TVoie& voie = VoiesX[static_cast<std::size_t>(voieA)];
  TCapteur& cap = voie.cap;
  voie.idxCalibreEA = 0;
  voie.idxCalibreUt = 0;
  voie.bloqueeParCapteur = false;
  cap.CodeCapteur = 0;
  cap.a = {1.0, 1.0};
  cap.b = {0.0, 0.0};
  cap.sDesignation = QStringLiteral("Aucun capteur");
  cap.sTypeGrandeur = QStringLiteral("tension");
  cap.sSymboleGrandeur = QStringLiteral("u");
  cap.sGrandeur = GetCapU(voieA);
  cap.sUnite = QStringLiteral("V");
  cap.ValMinCapteur = -30.0f;
  cap.ValMinUt = -30.0f;
  cap.ValMaxCapteur = 30.0f;
  cap.ValMaxUt = 30.0f;
  // The 60 V span divided into 4000 steps: 30 × 2 / 4000 = 0.015 V.
  cap.ResolutionsCapteur = {30.0f * 2.0f / 4000.0f, -1.0f};
  cap.calNominal = 0;
  cap.codeEtalonnage = 0;
  cap.calCAPMin.fill(0.0f);
  cap.calCAPMax.fill(0.0f);
}

bool TTORVATELMAR::detectionCapteursBAse(bool TestModif) {
  for (std::size_t i = 0; i < 4 && i < capteurs.size(); ++i) {
    // The old reading is saved before the new one because Capteur compares against it.
    // MAJChangementCapteur compares the same two arrays later, so it has to run before the next
    // detection, which overwrites the difference.
    ACapteurs[i] = capteurs[i];
    capteurs[i] = Capteur(static_cast<std::uint8_t>(i));
  }
  tDerniereDetectionCapteurs = static_cast<double>(platform::GetTickCount()) / kMsParJour;
  tAttenteDetectionCapteurs = 0.0;
  // The readings and sensor records are already up to date at this point; TestModif only decides
  // whether a change is reported.
  if (!TestModif) return false;
  for (std::size_t i = 0; i < 4 && i < capteurs.size(); ++i) {
    if (capteurs[i] != ACapteurs[i]) return true;
  }
  return false;
}

// Acts only on connectors whose last two readings differ; the buttons, titles and calibres of the
// others stay as they are.
void TTORVATELMAR::MAJChangementCapteur(std::vector<TBoutonCapteur>& SBCapteurs1,
                                        std::vector<TBoutonCapteur>& SBCapteurs2,
                                        std::vector<std::vector<float>>& SensibsUt1,
                                        std::vector<std::vector<QString>>& sSensibsUt1) {
  // Restores the first n default sensitivities of row i, numbers and texts separately, each copy
  // stopping at the shorter of its source and target.
  const auto remetSensibs = [&](std::size_t i, std::size_t n) {
    if (i >= SensibsUt1.size() || i >= sSensibsUt1.size()) return;
    for (std::size_t j = 0; j < n && j < SensibsUt1[i].size() && j < SensibsNorm.size(); ++j) {
      SensibsUt1[i][j] = SensibsNorm[j];
    }
    for (std::size_t j = 0; j < n && j < sSensibsUt1[i].size() && j < sSensibsNorm.size(); ++j) {
      sSensibsUt1[i][j] = sSensibsNorm[j];
    }
  };
  const std::size_t nbEntrees = SensibsUt1.empty() ? 0 : SensibsUt1[0].size();
  for (std::size_t i = 0; i < 4 && i < capteurs.size(); ++i) {
    if (capteurs[i] == ACapteurs[i]) continue;
    if (i >= SBCapteurs1.size() || i >= SBCapteurs2.size()) continue;
    const QString entree = QStringLiteral("V%1").arg(i + 1);
    if (capteurs[i] == 0) {
      IntitulesVoiesCapteurs[i] = {entree, entree};
      SBCapteurs1[i].Visible = false;
      SBCapteurs2[i].Visible = false;
      VoiesDesCanaux[i] = 0;
      VoiesRDesCanaux[i] = static_cast<int>(i);
      remetSensibs(i, nbEntrees);
    } else if (capteurs[i] == kReferenceSon) {
      TVoie& voie = VoiesX[i];
      IntitulesVoiesCapteurs[i] = {entree, voie.cap.sSymboleGrandeur};
      SBCapteurs1[i].Visible = true;
      SBCapteurs1[i].Down = true;
      SBCapteurs1[i].Hint = FormateTexte(TexteAnnexe(TAnnexe::HintEntreeAnalogique),
                                         {getIntituleVoieSimplifie(static_cast<int>(i))});
      SBCapteurs2[i].Hint =
          FormateTexte(TexteAnnexe(TAnnexe::HintUtilisationCapteur), {voie.cap.sDesignation.texte()});
      SBCapteurs2[i].Visible = true;
      VoiesDesCanaux[i] = 0;
      VoiesRDesCanaux[i] = static_cast<int>(i);
      // The first four places keep the ordinary calibres and the last four hold sensor
      // identifiers, whose range is given at the same index in calsVoieR: index 4 is 837 here and
      // 2.5 there. The two lists must stay aligned, and idxCalibreCap points to the first sensor
      // place.
      voie.CalsVoie = {30, 15, 10, 1, kIdentifiantSonMode3, kIdentifiantSonMode4,
                       kIdentifiantSonMode4, kIdentifiantSonMode4};
      voie.calsVoieR = {30.0f, 15.0f, 10.0f, 1.0f, kCalibreSon, kCalibreSon, kCalibreSon,
                        kCalibreSon};
      voie.idxCalibreCap = 4;
      voie.cap.calCapteur = kCalibreSon;
      // Slope and offset of a 12-bit scale: code 0 gives -2.5 and code 4095 gives 4095 × 5 / 4095
      // - 2.5 = 2.5.
      voie.cap.a1Capteur = kCalibreSon * 2.0f / 4095.0f;
      voie.cap.b1Capteur = -kCalibreSon;
      voie.cap.a = {1.0, 1.0};
      voie.cap.b = {0.0, 0.0};
      // The last sensitivity of the row is left as it is. The test for zero matters because the
      // count is unsigned and 0 - 1 would wrap to a huge value.
      remetSensibs(i, nbEntrees > 0 ? nbEntrees - 1 : 0);
    } else {
      // Reached for another reference or for 255: the buttons are hidden, while titles and
      // sensitivities keep their previous content.
      SBCapteurs1[i].Visible = false;
      SBCapteurs2[i].Visible = false;
    }
  }
}

void TTORVATELMAR::determine_tSkipEmission() { tSkipSA = 5e-8; }

// Chooses a period from the output table, then derives the points and the duration from it. The
// results are stored in the unit's arrays; the two reference arguments are read but not written
// back.
void TTORVATELMAR::setDureesSA(int SA, double& dureeTotale1, std::int64_t& nbPts1,
                               bool applique) {
  if (SA != 1 && SA != 2) return;
  if (dureeTotale1 < 1e-10) return;
  const std::int64_t maxi = taRAMEmiMaxSA[SA];
  dureeTotaleSA[SA] = std::clamp(dureeTotale1, 1e-6, 3600.0);
  // The floor of 6 is applied after the clamp, so a request for 2 points gives 6. The memory size
  // must be at least 1 for the clamp to be valid.
  nbPtsSA[SA] = std::max<std::int64_t>(std::clamp<std::int64_t>(nbPts1, 1, maxi), 6);
  dtSA[SA] = dureeTotaleSA[SA] / static_cast<double>(nbPtsSA[SA]);
  // Looks for the first table period that is not shorter than the wanted one, which relies on the
  // table being in increasing order. The factor 0.999999 accepts a period that equals dtSA but for
  // rounding. If none is long enough, i stops at 15 and the last period examined is used.
  int i = 0;
  const auto& periodes = sorties::PeriodesEchSortieTelmar;
  while (i < 15 && periodes[static_cast<std::size_t>(i)] < 0.999999 * dtSA[SA]) ++i;
  dtSA[SA] = periodes[static_cast<std::size_t>(i)];
  idxCodeTemporisationSA[SA] = i;
  // The period may have grown, so the points are counted again: 1 s at 0.3 ms gives 3333 points.
  nbPtsSA[SA] = std::max<std::int64_t>(platform::Round(dureeTotaleSA[SA] / dtSA[SA]), 6);
  // The output's list holds no more samples than its memory: a duration too long for the
  // longest period is shortened to fit.
  nbPtsSA[SA] = std::min(nbPtsSA[SA], maxi);
  // Computed last, from the final count and period, so that the three values agree: 3333 points of
  // 0.3 ms last 0.9999 s.
  dureeTotaleSA[SA] = static_cast<double>(nbPtsSA[SA]) * dtSA[SA];
  if (applique) prepareTousPRXSA(SA, true);
}

void TTORVATELMAR::prepareTousPRXSA(int SA, bool applique) {
  for (int n = 1; n <= 2; ++n) {
    // setDureesSA changes the index only; the code sent by prepareInterfaceSA is copied from it
    // here. Skipping this step would send the previous period. SA 3 updates both outputs.
    if (SA == n || SA == 3) {
      codeTemporisationSA[n] = static_cast<std::uint8_t>(idxCodeTemporisationSA[n]);
    }
  }
  if (applique) prepareInterfaceSA(SA);
}

void TTORVATELMAR::prepareInterfaceSA(int SA) {
  if (!DLL_Chargee) return;
  // The period is set output by output, so SA 3 takes two calls, unlike starting and resetting.
  if (SA == 1 || SA == 2) {
    (void)fonctions.ConfigureTempsSortie(SA + 15, codeTemporisationSA[SA]);
  } else if (SA == 3) {
    (void)fonctions.ConfigureTempsSortie(16, codeTemporisationSA[1]);
    (void)fonctions.ConfigureTempsSortie(17, codeTemporisationSA[2]);
  }
}

// Gives the 12-bit code of a voltage on the output's calibration line. A voltage out of range
// saturates at 0 or 4095 instead of wrapping. An unknown output or missing coefficients give 0,
// and b1S must be as long as a1S.
int TTORVATELMAR::ValUxSA(int SA, float U1) {
  if (SA < 1 || SA > 2 || a1S.size() < 2) return 0;
  const auto i = static_cast<std::size_t>(SA - 1);
  const std::int64_t code = platform::Round(a1S[i] * U1 + b1S[i]);
  return static_cast<int>(std::clamp<std::int64_t>(code, 0, 4095));
}

void TTORVATELMAR::PrepRemplissageRAM(int /*deb*/, int /*nbPts1*/) {
  if (SA_RemplissageRAM == 1 || SA_RemplissageRAM == 2) RAM_SAi[SA_RemplissageRAM].clear();
}

void TTORVATELMAR::FinRemplissageRAM() {
  if (!DLL_Chargee || (SA_RemplissageRAM != 1 && SA_RemplissageRAM != 2)) return;
  const std::vector<double>& liste = RAM_SAi[SA_RemplissageRAM];
  // Points into the list without copying it, so the list must not change while the call runs.
  const TListeReels echantillons{static_cast<std::int32_t>(liste.size()), liste.data()};
  (void)fonctions.TransfereEchantillonSortie(SA_RemplissageRAM + 15, &echantillons);
}

void TTORVATELMAR::declencheSA(int SA) {
  if (DLL_Chargee) {
    if (SA == 1 || SA == 2) (void)fonctions.DemarreSortie(SA + 15);
    if (SA == 3) (void)fonctions.DemarreSortie(kCodeDeuxSorties);
  }
  // Done for any SA, with or without the library, and after the outputs have been started.
  prepareInterfacePourAcq(false);
}

void TTORVATELMAR::arreteSA(int SA) {
  if (!DLL_Chargee) return;
  if (SA == 1 || SA == 2) (void)fonctions.ReseteSortie(SA + 15);
  if (SA == 3) (void)fonctions.ReseteSortie(kCodeDeuxSorties);
}

void TTORVATELMAR::PartageRAMTorva(int /*mg9*/, int /*SAUt*/) {}
