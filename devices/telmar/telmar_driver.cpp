/*
 * Builds the driver's state around the Telmar library, answers whether the board is there, and
 * shuts everything down again. The constructor loads and binds the library first, because the
 * set-up steps that follow already call it; it then sizes the per-input tables before activeVoieA,
 * setVoieSynchro and the sweep methods use them. DLL_Chargee is the shared guard: the methods that
 * call the library check it, since the function pointers are bound only while it is true. free()
 * goes the opposite way, sending the last commands to the board before the pointers are cleared
 * and the library closed.
 */
#include "devices/telmar/telmar_driver.h"

#include <QFileInfo>
#include <algorithm>

#include "devices/ql7/library_load_error.h"
#include "devices/unit/unit_names.h"
#include "devices/telmar/telmar_text.h"

namespace {

constexpr int kNbEntreesTelmar = 4;
// ReseteSortie takes the library's channel numbers: the two outputs are 16 and 17, apart from 0 to
// 3 for the inputs and 4 to 7 for the sensors.
constexpr int kCanalSortie1 = 16;
constexpr int kCanalSortie2 = 17;

}  // namespace

TTORVATELMAR::TTORVATELMAR(int logiUti1) : TTORVATELMAR(QString(), logiUti1) {}

TTORVATELMAR::TTORVATELMAR(const QString& sDLL, int logiUti1) : TCentrale(sDLL, logiUti1) {
  calibrageFait = false;
  VersionPmMax = 2;
  typeCentrale = kTypeCentraleTelmar;
  nomCentrale = NomCentraleDuType(typeCentrale);
  CentraleInstallee = false;
  CentralePretePourAcq = false;
  LaCentraleGereDesCapteurs = true;
  BodeZPossible = true;
  nbPtsPourBODEZ = 800;
  nbMAxDeBals = 20;
  synchroExterneDispo = true;
  detectionCapteurPdtAcqPossible = false;
  ChoixCanalAUDIOPossible = false;
  tRemanence = 0.15;
  idxCanauxAUDIOUtilises = {0, 1, 2, 3};
  DLL_Chargee = false;
  FNomDLL = sDLL;

  int statusChargement = 0;
  // ChargeDLL reports a missing or unusable library by throwing, so the exception leaves the
  // constructor and no half-built driver exists.
  HandleDLL = ChargeDLL(sDLL, statusChargement);
  if (!DLL_Chargee) return;

  TypeCentraleTelmar = TexteTelmar(fonctions.MetAJourTypeCentrale());
  CentraleInstallee = true;

  // Converters and channel counts.
  coTailleiTitre = 1.0f;
  ResoCAN = 4096;
  ResoCNA = 4096;
  nbEAU = kNbEntreesTelmar;
  nbCanaux_ = kNbEntreesTelmar;
  nbCanauxUt = kNbEntreesTelmar;
  nbCalEA = 4;
  nbCalCap = 4;
  nbCalEAME = 4;
  TeCAN = 1e-7;
  TeCNA = 1e-7;
  coFreqC = 1.0;
  CoNbSensibs = 100.0f;
  calibresDispo = {30, 15, 10, 1, -1, -1, -1, -1};
  calibresEAStandard = {30.0f, 15.0f, 10.0f, 1.0f};
  ChxModeDiff = 2;
  chxSensDeclExterne = false;

  const auto nbEntrees = static_cast<std::size_t>(nbEAU);
  const auto nbCanaux = static_cast<std::size_t>(nbCanaux_);
  a1.assign(nbEntrees, std::vector<double>(static_cast<std::size_t>(nbCalEA), 0.0));
  b1.assign(nbEntrees, std::vector<double>(static_cast<std::size_t>(nbCalEA), 0.0));
  b1diff.assign(nbEntrees, std::vector<double>(static_cast<std::size_t>(nbCalEA), 0.0));
  VoiesX.assign(nbEntrees, TVoie{});
  IntitulesVoies.assign(nbEntrees, QString());
  VoiesActivesX.assign(nbEntrees + 1, -1);
  VoiesActivesSignaux.assign(nbEntrees + 1, -1);
  OrdreTraitt.assign(nbEntrees, -1);
  OrdreRecup.assign(nbEntrees, -1);
  idxTraitME.assign(nbEntrees, -1);
  idxTraitt.assign(nbEntrees, -1);
  canauxDiff.assign(nbCanaux, false);
  capteurs.assign(nbCanaux, 0);
  ACapteurs.assign(nbCanaux, 0);
  IntitulesVoiesCapteurs.assign(nbCanaux, std::vector<QString>(2));
  VoiesDesCanaux.assign(nbCanaux, 0);
  VoiesRDesCanaux.assign(nbCanaux, 0);
  for (std::size_t i = 0; i < nbCanaux; ++i) VoiesRDesCanaux[i] = static_cast<int>(i);

  // Sensitivities.
  nbMaxDeSensibs = 9;
  // Ten values for nine texts: the closing 0 has no caption, and nbMaxDeSensibs counts the nine.
  SensibsNorm = {10.0f, 5.0f, 2.0f, 1.0f, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f, 0.0f};
  sSensibsNorm = {QStringLiteral("10 V"),   QStringLiteral("5 V"),    QStringLiteral("2 V"),
                  QStringLiteral("1 V"),    QStringLiteral("500 mV"), QStringLiteral("200 mV"),
                  QStringLiteral("100 mV"), QStringLiteral("50 mV"),  QStringLiteral("20 mV")};
  SensibsUt.assign(nbCanaux, SensibsNorm);
  sSensibsUt.assign(nbCanaux, sSensibsNorm);

  // Outputs and memory.
  nbSA = 2;
  a1S.assign(2, 0.0);
  b1S.assign(2, 0.0);
  FreqMaxGBF = 200000.0f;
  maxUSA = 10.0f;
  coCalculSalve = 2000;
  coPretrigCache = 0.0;
  nbPts0XMax = 4000;
  taRAMAcqMax = 16000;
  taRAMEmiMax = 2000;
  taRAMEmiMaxSA[1] = 2000;
  taRAMEmiMaxSA[2] = 2000;
  nbPtsMaxBalXY = 4000;
  nComproBalXYParDefaut = 5.0f;
  MAJCoNbPPP();
  // Block size to which prepareTousPRX rounds the number of values of a sweep; zero would switch
  // the rounding off.
  NbPtsFifo = 180;

  // Inputs: the plain voltage input on every calibre.
  for (int v = 0; v < nbEAU; ++v) {
    TVoie& voie = VoiesX[static_cast<std::size_t>(v)];
    voie.active = false;
    voie.idxCalibreEA = 0;
    voie.idxCalibreUt = 0;
    voie.CalsVoie = {30, 15, 10, 1, -1, -1, -1, -1};
    for (std::size_t k = 0; k < 8; ++k) voie.calsVoieR[k] = static_cast<float>(voie.CalsVoie[k]);
    voie.calibreR = 30.0f;
    voie.cap.CodeCapteur = 0;
    DecritTension(voie.cap, QStringLiteral("u[%1M]").arg(v));
    voie.cap.nbGrPhyX = 1;
  }
  tSkipAcq = 1e-7;
  FeAcq = 1e7;
  // activeVoieA below already runs prepareTousPRX, which reads the period and the number of
  // points, so both need values before setDurees chooses the sweep.
  dt0X = 0.1;
  dtAX = 0.1;
  dureeTotale0X = 0.1;
  nbPts0X = 1001;
  nbPtsAffX = 1001;
  nbPtsAX = 0;
  nbPtsFifoMin = 1;
  ptTableauInt.assign(266, 0);
  MAJTailleRAMAcq();

  // The starting set-up: V1 active, trigger on V1, a 0.1 s sweep without pretrigger.
  activeVoieA(0, false);
  setVoieSynchro(0, false);
  setDurees(0.1, 1001, false);
  setPretrig(0, false);
  tAttenteMaxDecl = 0.25f;
  // In mode 0 prepareTousPRX asks for no trigger source; the synchro input set above serves as
  // source only in mode 1.
  modeDecl = 0;
  sensDeclSeuil = 0;
  sensDeclEchelon = 0;
  acquisitionFaite = false;
  acqPeriodiqueEnCours = false;
  monocoupSA[1] = false;
  monocoupSA[2] = false;
  SAactive[1] = false;
  SAactive[2] = false;
  MAJFreqMaxGBF();

  for (int n = 1; n <= 2; ++n) {
    uPer[n] = std::make_unique<TuPer>();
    uSalve[n] = std::make_unique<TuSalve>(std::min(FreqMaxGBF, 40000.0f));
    uImp[n] = std::make_unique<TuImpulsion>();
    uPorteuse[n] = std::make_unique<TuPer>();
    uContinue[n] = 2.5f;
    IdxUContinue[n] = 0;
  }
  UBodeZ = std::make_unique<TuPer>();

  idxEchantillonSpectreMAX = -1;
  idxDureeTotaleMinME = 0;
  idxDureeTotaleMaxME = 29;
  idxNbPointsMinME = 0;
  idxNbPointsMaxME = 7;
  GBCanauxCaption.clear();
  for (int v = 0; v < nbEAU; ++v) GBCanauxCaption.push_back(QStringLiteral("V%1").arg(v + 1));
  sCalibres = {QStringLiteral("-30V/+30V"), QStringLiteral("-15V/+15V"),
               QStringLiteral("-10V/+10V"), QStringLiteral("-1V/+1V")};
  sEntrees = {QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3"),
              QStringLiteral("V4")};
  const std::vector<QString> textesCalibres = {QStringLiteral(" +30.0 "), QStringLiteral(" +15.00 "),
                                               QStringLiteral(" +10.00 "), QStringLiteral(" +1.00 ")};
  twCals_.clear();
  // LogiUtilisateur 0 or 1 gets the captions, another value gets none. Both counts are 4, the
  // number of texts above, and a larger one would read past them.
  const int nbTextes = LogiUtilisateur == 0 ? nbCalEA : (LogiUtilisateur == 1 ? nbCalEAME : 0);
  for (int k = 0; k < nbTextes; ++k) twCals_.push_back(textesCalibres[static_cast<std::size_t>(k)]);
  dureeMin = 1e-6;
  nbPtsMax01 = 4000;
  nbPtsMin01 = 11;
  trMaxAbs = 600.0f;
  trMinAbs = 0.0016f;
  dBMaxAbs = 55.0f;
  dBMinAbs = -56.0f;
  AmpMinBodeZ = 0.005f;
  ITeHINT = QStringLiteral(
      "Intervalle de temps entre deux points de mesures: \n\rvous ne pouvez pas le modifier. Il "
      "s'agit\n\rd'un multiple entier de 100 ns.");
  capteurs_TELMAR_Actives.assign(4, false);
  // Whether the board answers now, as the other units record it when they are created: left
  // false, the first presence check after a stop would take the board for one plugged in again
  // and reset it, throwing away the frame on the screen before it can be stored.
  CentralePresente = Presente();
}

// Sends nothing to the board itself: the outputs are stopped and the USB link is closed in free().
TTORVATELMAR::~TTORVATELMAR() = default;

// Sets status1 to 0 once the file is open, -1 for an empty path or a missing file, -2 when the
// file cannot be opened. The last two, like a missing export, also throw, so a normal return means
// that the exports are bound.
std::intptr_t TTORVATELMAR::ChargeDLL(const QString& fileName, int& status1) {
  if (fileName.isEmpty() || !QFileInfo::exists(fileName)) {
    HandleDLL = 0;
    status1 = -1;
    throw EChargementBibliotheque(QStringLiteral("Erreur DLL %1 inexistante").arg(fileName));
  }
  if (!bibliotheque_.open(fileName)) {
    HandleDLL = 0;
    status1 = -2;
    throw EChargementBibliotheque(
        QStringLiteral("Erreur de Chargement de la DLL \r%1").arg(fileName));
  }
  status1 = 0;
  // The loader keeps the real handle; a non-zero HandleDLL tells that a library is loaded.
  HandleDLL = 1;
  DLL_Chargee = true;
  const auto lie = [this, &fileName](auto& fonction, const char* nom) {
    if (bibliotheque_.bind(fonction, nom)) return;
    // A half-bound library is never used.
    fonctions = TFonctionsTelmar{};
    // The pointers are emptied before the close, so none is left pointing into an unloaded
    // library.
    bibliotheque_.close();
    HandleDLL = 0;
    DLL_Chargee = false;
    throw EChargementBibliotheque(
        QStringLiteral("Erreur de Chargement de la fonction %1 \r dans la DLL \r%2")
            .arg(QString::fromLatin1(nom), fileName));
  };
// The field name doubles as the export's name, so a field of TFonctionsTelmar must be spelt
// exactly like the library's symbol.
#define TELMAR_LIE(nom) lie(fonctions.nom, #nom);
  TELMAR_ORDRE_LIAISON(TELMAR_LIE)
#undef TELMAR_LIE
  return HandleDLL;
}

void TTORVATELMAR::free(bool libererDLL) {
  for (int n = 1; n <= 2; ++n) {
    uPer[n].reset();
    uSalve[n].reset();
    uImp[n].reset();
    uPorteuse[n].reset();
  }
  UBodeZ.reset();
  // These calls need the bound pointers and the open link, so they come before the unloading.
  // After it DLL_Chargee is false, and a second call skips this part.
  if (DLL_Chargee) {
    arretSorties();
    for (int v = 0; v < nbEAU; ++v) LED(v, LED_BLEU);
    fonctions.FermeConnectionUSB();
  }
  RAMAcq.clear();
  ptTableauInt1.clear();
  ptTableauInt.clear();
  // The library is unloaded whatever libererDLL says.
  if (HandleDLL > 0) {
    fonctions = TFonctionsTelmar{};
    bibliotheque_.close();
    HandleDLL = 0;
    DLL_Chargee = false;
  }
  TCentrale::free(libererDLL);
}

void TTORVATELMAR::Reset() {
  TCentrale::Reset();
  arretSorties();
}

void TTORVATELMAR::arretSorties() {
  if (!DLL_Chargee) return;
  (void)fonctions.ReseteSortie(kCanalSortie1);
  (void)fonctions.ReseteSortie(kCanalSortie2);
}

// A board counts as present when the library returns a non-empty serial number. The call also
// refreshes numeroSerie, which RecupereCalibration compares with its own reading.
bool TTORVATELMAR::Presente() {
  if (!DLL_Chargee) {
    numeroSerie.clear();
    return false;
  }
  numeroSerie = TexteTelmar(fonctions.DonneNumeroSerieCentrale());
  return !numeroSerie.isEmpty();
}

bool TTORVATELMAR::CompteeConnectee() {
  return Presente() && TypeCentraleTelmar == QStringLiteral("TELMAR");
}

// Returns 255 without a library, otherwise the library's own result.
int TTORVATELMAR::LED(int voie, TEtatLED etat) {
  if (!DLL_Chargee) return 255;
  return fonctions.CommandeLed(voie, etat);
}

void TTORVATELMAR::MAJFreqMaxGBF() { FreqMaxGBF = 200000.0f; }
