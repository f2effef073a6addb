/*
 * Loads the QL7 library at run time, binds its functions by name and wraps each of them for the
 * rest of the driver. The constructor picks the library, tests for the unit, reads its
 * calibration, sizes the tables and only then calls the setters, which index those tables.
 * Calibration travels from the library into the block fCalibrageQL7, from there into the gain and
 * offset tables through MAJCalibrage, and between those tables and a memo on request. The wrappers
 * share one rule: without an installed library they do nothing or return a neutral value, and with
 * one they go through Lie, which raises if the function is not bound.
 */
#include "devices/ql7/ql7_driver.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <vector>

#include "devices/ql7/library_load_error.h"
#include "devices/ql7/ql7_registers.h"
#include "devices/unit/unit_names.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "platform/windows1252.h"

namespace {

const QString kNomSimulateur = QString::fromLatin1(ql7::kNomBibliothequeSimulateur);
const QString kNomReel = QString::fromLatin1(ql7::kNomBibliotheque);
const QString kSerieSimulateur = QStringLiteral("QLSIMUL");
const QString kSerieAbsente = QStringLiteral("QL7Absente");

// Strips the directories, so a full path and a bare file name select the same kind of unit.
QString NomDeFichier(const QString& chemin) { return QFileInfo(chemin).fileName(); }

// Libraries of units freed without unloading them: they stay loaded for the whole process, as
// the caller asked, even though the unit object is gone.
std::vector<std::unique_ptr<platform::SharedLibrary>>& BibliothequesConservees() {
  // Built on first use and only ever added to, by free(false). Holding the libraries here is what
  // lets them outlive the TQL7 that opened them.
  static std::vector<std::unique_ptr<platform::SharedLibrary>> conservees;
  return conservees;
}

}  // namespace

TQL7::TQL7(int logiUti1) : TQL7(QString(), logiUti1) {}

// The order of the steps matters: FNomDLL before ChargeDLL, which opens it; the calibration block
// before MAJCalibrage, which copies it; the tables before MAJCalibrage and the setters, which
// index them. Virtual calls made here run the TQL7 versions, even if a derived class overrides
// them. A library that lacks a function makes ChargeDLL raise, and then no object is built.
TQL7::TQL7(const QString& sDLL, int logiUti1) : TCentrale(sDLL, logiUti1) {
  // Capabilities of the unit.
  VersionPmMax = 2;
  LaCentraleGereDesCapteurs = true;
  BodeZPossible = true;
  nbPtsPourBODEZ = 3600;
  synchroExterneDispo = true;
  detectionCapteurPdtAcqPossible = true;
  nbMaxDeSensibs = 9;
  nbMAxDeBals = 20;
  coTailleiTitre = 1.0f;
  pretrigDispo = true;
  ChoixCanalAUDIOPossible = false;
  for (int i = 0; i < 4; ++i) idxCanauxAUDIOUtilises[static_cast<std::size_t>(i)] = i;
  tRemanence = 0.15;
  ChxModeDiff = 1;

  // The library and the unit type, from the file name of the path (case-sensitive). Any other
  // name means the real unit's library, found by its bare name.
  const QString nomFichier = NomDeFichier(sDLL);
  if (nomFichier == kNomSimulateur) {
    typeCentrale = kTypeCentraleSimulationQL7;
    // The whole path is kept, not just the file name, because ChargeDLL opens exactly this string.
    FNomDLL = sDLL;
  } else if (nomFichier == kNomReel) {
    typeCentrale = kTypeCentraleQL7;
    FNomDLL = sDLL;
  } else {
    typeCentrale = kTypeCentraleQL7;
    FNomDLL = kNomReel;
  }
  nomCentrale = NomCentraleDuType(typeCentrale);

  CentraleInstallee = false;
  CentralePretePourAcq = false;
  HandleDLL = 0;
  // A library that does not open is not an error: the unit stays not installed and the rest of the
  // constructor still runs, so the tables exist in both cases.
  if (ChargeDLL()) {
    if (Presente()) {
      RecupereCalibration();
      CentralePresente = Presente();
    }
    // Installed means that the library is loaded and bound. Whether a unit answers is kept apart,
    // in CentralePresente.
    CentraleInstallee = true;
  }

  ResoCAN = 4096;
  ResoCNA = 4096;
  TeCAN = 1e-7;
  TeCNA = 2e-7;
  coFreqC = 1.0;
  CoNbSensibs = 100;
  nbEAU = 8;
  nbCanaux_ = 4;
  nbCanauxUt = 4;
  nbCalEA = 4;
  nbCalCap = 4;
  nbCalEAME = nbCalEA;

  // Widest calibre first: index 0 is 10 V and index 3 is 0.2 V. prepareCalibreAdapte relies on
  // this order when it searches from index 3 down to 1 and falls back on 0. The caption lists
  // sCalibres and textesCalibres below follow the same order.
  calibresEAStandard = {10.0f, 5.0f, 1.0f, 0.2f};
  // Eight inputs by four calibres. MAJCalibrage writes into these rows without checking their
  // size, so they must exist before it is called.
  a1.assign(8, std::vector<double>(4, 0.0));
  b1.assign(8, std::vector<double>(4, 0.0));
  b1diff.assign(8, std::vector<double>(4, 0.0));
  // ChangeActivation and setCal return without effect for an input beyond the size of VoiesX, so
  // the activation of input 0 further down needs this line first.
  VoiesX.assign(8, TVoie{});
  IntitulesVoies.assign(8, QString());
  VoiesActivesX.assign(8, 0);
  VoiesActivesSignaux.assign(8, 0);
  VoiesDesCanaux.assign(8, 0);
  VoiesRDesCanaux.assign(8, 0);
  OrdreTraitt.assign(8, 0);
  OrdreRecup.assign(8, 0);
  idxTraitME.assign(8, 0);
  idxTraitt.assign(8, 0);
  // One flag per channel. setModeDiff ignores a channel beyond this size.
  canauxDiff.assign(4, false);
  capteurs.assign(4, 0);
  ACapteurs.assign(4, 0);
  IntitulesVoiesCapteurs.assign(4, std::vector<QString>(2));

  // Available calibres rounded to whole volts (0.2 V rounds to 0), then unused entries.
  std::array<int, 4> calibresArrondis{};
  for (int k = 0; k < 4; ++k) {
    // Gives 10, 5, 1 and 0, so the whole-volt lists cannot tell the 0.2 V calibre from zero; the
    // exact values are in calibresEAStandard and calsVoieR.
    calibresArrondis[static_cast<std::size_t>(k)] = static_cast<int>(
        platform::Round32(calibresEAStandard[static_cast<std::size_t>(k)]));
    calibresDispo[static_cast<std::size_t>(k)] = calibresArrondis[static_cast<std::size_t>(k)];
    calibresDispo[static_cast<std::size_t>(k + 4)] = -1;
  }
  for (int k = 0; k < 8; ++k) {
    VoiesDesCanaux[static_cast<std::size_t>(k)] = 0;
    VoiesRDesCanaux[static_cast<std::size_t>(k)] = k;
  }

  // The standard sensitivity scale: nine entries and an empty tenth.
  const std::array<float, 9> sensibs = {5, 2, 1, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f, 0.01f};
  const std::array<const char*, 9> textes = {"5 V",    "2 V",    "1 V",   "500 mV", "200 mV",
                                             "100 mV", "50 mV", "20 mV", "10 mV"};
  // Ten places for nine values: the last one keeps 0 and an empty text.
  SensibsNorm.assign(static_cast<std::size_t>(nbMaxDeSensibs + 1), 0.0f);
  sSensibsNorm.assign(static_cast<std::size_t>(nbMaxDeSensibs + 1), QString());
  for (std::size_t i = 0; i < sensibs.size(); ++i) {
    SensibsNorm[i] = sensibs[i];
    sSensibsNorm[i] = QString::fromUtf8(textes[i]);
  }
  // Each of the four channels gets its own copy of the scale, so one can change without touching
  // the others or the standard scale.
  SensibsUt.assign(4, SensibsNorm);
  sSensibsUt.assign(4, sSensibsNorm);

  nbSA = 2;
  a1S.assign(2, 0.0);
  b1S.assign(2, 0.0);
  FreqMaxGBF = 200000.0f;
  maxUSA = 10.0f;
  coCalculSalve = 40;
  // Copies whatever the calibration block holds, including its initial content when no calibration
  // was read above.
  MAJCalibrage();

  coPretrigCache = 40.0;
  taRAMAcqMax = 50001;
  taRAMEmiMax = 212143;
  taRAMEmiMaxSA[1] = 212143 / 2;
  // The division drops a remainder, which goes to output 2: 106071 places for output 1 and 106072
  // for output 2, together exactly 212143.
  taRAMEmiMaxSA[2] = 212143 - 212143 / 2;
  MAJCoNbPPP();
  nbPtsMaxBalXY = 20000;
  nComproBalXYParDefaut = 2.0f;
  NbPtsFifo = 256;

  for (int l = 0; l < 8; ++l) {
    TVoie& voie = VoiesX[static_cast<std::size_t>(l)];
    voie.active = false;
    voie.idxCalibreEA = 0;
    voie.idxCalibreUt = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      voie.CalsVoie[k] = calibresArrondis[k];
      voie.calsVoieR[k] = calibresEAStandard[k];
      voie.CalsVoie[k + 4] = -1;
      voie.calsVoieR[k + 4] = -1.0f;
    }
    // Index 0, so each input starts on the 10 V calibre.
    voie.calibreR = voie.calsVoieR[static_cast<std::size_t>(voie.idxCalibreUt)];
    voie.cap.CodeCapteur = 0;
    DecritTension(voie.cap, QStringLiteral("u[%1M]").arg(l));
    voie.cap.nbGrPhyX = 1;
    // Shifts by three bits per input: 1 for input 0, 8 for input 1, 64 for input 2, up to 2097152
    // for input 7. The eight codes therefore never overlap in the calibre word.
    cGainX[static_cast<std::size_t>(l)] = 1 << (3 * l);
  }

  tSkipAcq = 1e-7;
  dt0X = 0.1;
  dtAX = 0.1;
  nbPts0X = 1001;
  nbPtsAX = 0;
  nbPtsFifoMin = 1;

  // These setters are called with applique false, which also leaves CentralePretePourAcq false:
  // the settings are prepared, but the unit is not declared ready for an acquisition.
  activeVoieA(0, false);
  setVoieSynchro(0, false);
  setDurees(0.1, 1001, false);
  setPretrig(0, false);

  tAttenteMaxDecl = 0.5f;
  // Goes through the setter rather than the flags, which are already false, so that the sampling
  // step and the registers are worked out again for single-ended channels.
  for (int l = 0; l < nbCanauxUt; ++l) setModeDiff(l, false, false);
  modeDecl = 0;
  sensDeclSeuil = 0;
  sensDeclEchelon = 0;
  acquisitionFaite = false;
  acqPeriodiqueEnCours = false;
  monocoupSA[1] = false;
  monocoupSA[2] = false;
  SAactive[1] = false;
  SAactive[2] = false;
  SensPLB0_3 = 0;
  SensPLB4_7 = 0;
  capteurs0.fill(-10000);
  MAJFreqMaxGBF();

  for (int sa = 1; sa <= 2; ++sa) {
    // Outputs are numbered from 1, so place 0 of these pairs is not used. free releases the same
    // objects.
    uPer[sa] = std::make_unique<TuPer>();
    // Passes the smaller of FreqMaxGBF and 40000. The loop therefore comes after MAJFreqMaxGBF.
    uSalve[sa] = std::make_unique<TuSalve>(FreqMaxGBF < 40000.0f ? FreqMaxGBF : 40000.0f);
    uImp[sa] = std::make_unique<TuImpulsion>();
    uPorteuse[sa] = std::make_unique<TuPer>();
    uContinue[sa] = 2.5f;
    IdxUContinue[sa] = 0;
  }
  UBodeZ = std::make_unique<TuPer>();

  idxEchantillonSpectreMAX = 4;
  idxDureeTotaleMinME = 0;
  idxDureeTotaleMaxME = 29;
  idxNbPointsMinME = 0;
  idxNbPointsMaxME = 10;

  GBCanauxCaption.clear();
  for (int l = 0; l < 4; ++l) GBCanauxCaption.push_back(QStringLiteral("Canal %1").arg(l));
  sCalibres = {QStringLiteral("-10V/+10V"), QStringLiteral("-5V/+5V"), QStringLiteral("-1V/+1V"),
               QStringLiteral("-0,2V/+0,2V")};
  sEntrees.clear();
  // The input captions are built from these names; NomEntree gives an empty text for an input that
  // has none.
  for (int l = 0; l < 8; ++l) sEntrees.push_back(QStringLiteral("EA%1").arg(l));

  const std::array<QString, 4> textesCalibres = {
      QStringLiteral(" +10.0 "), QStringLiteral(" +5.00 "), QStringLiteral(" +1.00 "),
      QStringLiteral(" +0.200 ")};
  twCals_.clear();
  // The values 0 and 1 of LogiUtilisateur both give four texts here, since nbCalEAME was set equal
  // to nbCalEA. Any other value leaves twCals_ empty.
  const int nbTextesCalibres = LogiUtilisateur == 0   ? nbCalEA
                               : LogiUtilisateur == 1 ? nbCalEAME
                                                      : 0;
  for (int k = 0; k < nbTextesCalibres && k < 4; ++k)
    twCals_.push_back(textesCalibres[static_cast<std::size_t>(k)]);

  dureeMin = 1e-6;
  nbPtsMax01 = 50001;
  nbPtsMin01 = 11;
  trMaxAbs = 200;
  trMinAbs = 0.0003f;
  dBMaxAbs = 46;
  dBMinAbs = -70;
  AmpMinBodeZ = 0.001f;

  ITeHINT = QString::fromUtf8(
      "Intervalle de temps entre deux points de mesures: \n\r"
      "vous ne pouvez pas le modifier. Il s'agit\n\r"
      "d'un multiple entier de 100 ns si l'une seule\n\r"
      "des voies d'un canal est utilisée ou si le mode\n\r"
      "différentiel est utilisé. Il suffit que les \n\r"
      "deux voies d'un seul canal soient activées\n\r"
      "en mode non différentiel pour que l'intervalle\n\r"
      "soit un multiple de 2µs");

  determine_tSkipEmission();
  capteurs_TELMAR_Actives.assign(4, false);
}

TQL7::~TQL7() = default;

// ---- Library binding -------------------------------------------------------------------------

bool TQL7::EstSimulateur() const { return NomDeFichier(FNomDLL) == kNomSimulateur; }

// Clears the pointers because they lead into the library's code and must not survive its
// unloading; Lie then raises instead of jumping to a stale address. It does not close the library
// itself: callers do that first.
void TQL7::OublieBibliotheque() {
  HandleDLL = 0;
  QL7_Reset = nullptr;
  QL7_Present = nullptr;
  QL7_LireRegistre = nullptr;
  QL7_EcrireRegistre = nullptr;
  QL7_ViderFifo = nullptr;
  QL7_TailleTransfertFifo = nullptr;
  QL7_EcrireFifo = nullptr;
  QL7_RecupereCalibration = nullptr;
  QL7_LireFifo = nullptr;
  QL7_AfficheInfos = nullptr;
}

// Does nothing when a library is already loaded, so Presente can call it each time. After a
// failure HandleDLL is 0, and the next call tries again. Two failures are told apart: a library
// that does not open returns false, while a missing function raises.
bool TQL7::ChargeDLL() {
  if (HandleDLL != 0) return true;
  if (!bibliotheque_.open(FNomDLL)) {
    OublieBibliotheque();
    CentraleInstallee = false;
    return false;
  }
  // The loader keeps the real handle; HandleDLL only tells that a library is loaded.
  HandleDLL = 1;
  CentraleInstallee = true;
  const auto lie = [this](auto& fonction, const char* nom) {
    if (!bibliotheque_.bind(fonction, nom)) {
      // A half-bound library is never used: the unit is left not installed, so that no
      // wrapper can reach a missing function and a later presence test tries again.
      bibliotheque_.close();
      OublieBibliotheque();
      CentraleInstallee = false;
      throw EChargementBibliotheque(QStringLiteral("Erreur lors du chargement de ") +
                                    QString::fromLatin1(nom));
    }
  };
  lie(QL7_Reset, "Reset");
  lie(QL7_Present, "Present");
  lie(QL7_LireRegistre, "LireRegistre");
  lie(QL7_EcrireRegistre, "EcrireRegistre");
  lie(QL7_EcrireFifo, "EcrireFifo");
  lie(QL7_RecupereCalibration, "RecupereCalibration");
  lie(QL7_LireFifo, "LireFifo");
  lie(QL7_ViderFifo, "ViderFifo");
  lie(QL7_TailleTransfertFifo, "TailleTransfertFifo");
  // Asked of the simulator only, since a missing function raises and would make a real unit's
  // library unusable.
  if (EstSimulateur()) lie(QL7_AfficheInfos, "AfficheInfos");
  return true;
}

// ---- Wrappers around the library functions ---------------------------------------------------

void TQL7::Reset() {
  if (!CentraleInstallee) return;
  Lie(QL7_Reset)();
}

std::uint8_t TQL7::GetRegistre(std::uint8_t aAdr) {
  // A caller cannot tell this 0 from a register that really holds 0.
  if (!CentraleInstallee) return 0;
  return Lie(QL7_LireRegistre)(aAdr);
}

std::uint8_t TQL7::registre1(std::uint8_t aAdr) { return GetRegistre(aAdr); }

void TQL7::SetRegistre(std::uint8_t aAdr, std::uint8_t Value) {
  if (!CentraleInstallee) return;
  Lie(QL7_EcrireRegistre)(aAdr, Value);
}

void TQL7::EcrireFifo(TPtrFifoQL7 aPtrFifoQL7, int aSize) {
  if (!CentraleInstallee) return;
  // Checked before the arguments, so an unbound function raises even when there would be nothing
  // to send.
  const auto fonction = Lie(QL7_EcrireFifo);
  // The library reads aSize words from the buffer: never more than the buffer holds.
  if (aPtrFifoQL7 == nullptr || aSize <= 0) return;
  // The smaller of the request and the buffer: if the buffer holds 256 words, a request for 300
  // sends 256.
  const int taille =
      aSize < static_cast<int>(aPtrFifoQL7->size()) ? aSize : static_cast<int>(aPtrFifoQL7->size());
  fonction(aPtrFifoQL7->data(), taille);
}

void TQL7::ViderFifo() {
  if (!CentraleInstallee) return;
  Lie(QL7_ViderFifo)();
}

int TQL7::TailleTransfertFifo(int aTaille) {
  if (!CentraleInstallee) return 0;
  return Lie(QL7_TailleTransfertFifo)(aTaille);
}

int TQL7::LireFifoBASE(TPtrFifoQL7 aPtrFifoQL7) {
  if (!CentraleInstallee) return 0;
  const auto fonction = Lie(QL7_LireFifo);
  // The presence test queries the library at every read, so a unit that stops answering yields 0
  // rather than a read. The library is given no size: the buffer has to be large enough for
  // whatever it writes.
  if (aPtrFifoQL7 == nullptr || !Presente()) return 0;
  return fonction(aPtrFifoQL7->data());
}

int TQL7::LireFifo(TPtrFifoQL7 aPtrFifoQL7) { return LireFifoBASE(aPtrFifoQL7); }

void TQL7::AfficheInfos() {
  // The serial is set by RecupereCalibration, so nothing is shown until the simulator's
  // calibration has been read.
  if (!CentraleInstallee || numeroSerie != kSerieSimulateur) return;
  // Only the simulator's library has this function; a real unit never shows the window.
  if (QL7_AfficheInfos == nullptr) return;
  Lie(QL7_AfficheInfos)();
}

// ---- Presence and calibration ----------------------------------------------------------------

bool TQL7::Presente() {
  // Loads the library if needed, so a presence test can bring an uninstalled unit into use, and
  // can raise if the library lacks a function.
  if (!ChargeDLL()) return false;
  return Lie(QL7_Present)();
}

// Gives 1 or -1, never 0, so the result must not be tested as a boolean.
int TQL7::presentePendantAcq() { return Presente() ? 1 : -1; }

// Only fills the block and the serial; the gain and offset tables change when MAJCalibrage runs.
// When the unit is absent, the serial says so and the block keeps its earlier content.
void TQL7::RecupereCalibration() {
  if (!CentraleInstallee) {
    numeroSerie = kSerieAbsente;
    return;
  }
  // The simulator reports its calibration even when it says no unit answers.
  if (!Presente() && !EstSimulateur()) {
    numeroSerie = kSerieAbsente;
    return;
  }
  Lie(QL7_RecupereCalibration)(&fCalibrageQL7);
  // The serial is stored as a length-prefixed string in Windows-1252 and becomes a QString here.
  numeroSerie = platform::fromWindows1252(
      QByteArray::fromStdString(ql7::LitChaineCourte(fCalibrageQL7.NumeroSerie)));
}

void TQL7::MAJCalibrage() {
  // The block is packed: its fields are read by value, never through references.
  for (std::size_t c = 0; c < 4; ++c) {
    for (std::size_t k = 0; k < 4; ++k) {
      // The flat table holds four calibres per channel: channel 2 with calibre 1 reads place 9,
      // which goes to a1[2][1] and a1[6][1].
      const double gain = fCalibrageQL7.Ampli_EA[4 * c + k];
      a1[c][k] = gain;
      a1[c + 4][k] = gain;  // the two inputs of a channel share the gain
      // Only rows 0 to 3 are filled. A differential measurement is delivered by input c alone, so
      // rows 4 to 7 keep their zeros.
      b1diff[c][k] = fCalibrageQL7.Offset_EADiff[4 * c + k];
    }
  }
  for (std::size_t i = 0; i < 8; ++i) {
    // Unlike the gain, the offset belongs to each input: input 6 with calibre 3 reads place 27.
    for (std::size_t k = 0; k < 4; ++k) b1[i][k] = fCalibrageQL7.Offset_EA[4 * i + k];
  }
  for (std::size_t s = 0; s < 2; ++s) {
    a1S[s] = fCalibrageQL7.Ampli_SA[s];
    b1S[s] = fCalibrageQL7.Offset_SA[s];
  }
}

void TQL7::prepareTMemoCalibrage(TMemoCalibrage& memoCalibrage1) {
  const auto lignes = static_cast<std::size_t>(nbEAU > 0 ? nbEAU : 0);
  // Two columns more than the unit has calibres: 8 rows of 6 here. A negative size would become
  // huge once unsigned, hence the floor at 0.
  const auto colonnes = static_cast<std::size_t>(nbCalEA + 2 > 0 ? nbCalEA + 2 : 0);
  memoCalibrage1.a1m.assign(lignes, std::vector<float>(colonnes, 0.0f));
  memoCalibrage1.b1m.assign(lignes, std::vector<float>(colonnes, 0.0f));
  memoCalibrage1.b1diffm.assign(lignes, std::vector<float>(colonnes, 0.0f));
  memoCalibrage1.a1mCorr.assign(lignes, std::vector<bool>(colonnes, false));
  memoCalibrage1.b1mCorr.assign(lignes, std::vector<bool>(colonnes, false));
  memoCalibrage1.b1diffmCorr.assign(lignes, std::vector<bool>(colonnes, false));
}

namespace {
// Rows and columns that both sides hold, within the unit's inputs and calibres: a memo that
// was not prepared for this unit is copied as far as it goes, never beyond.
template <typename A, typename B>
std::size_t Commun(const A& a, const B& b, int limite) {
  // The smallest of the two sizes and the limit: a memo row of 6, a unit row of 4 and 4 calibres
  // give 4.
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  return limite < 0 ? 0
                    : (n < static_cast<std::size_t>(limite) ? n : static_cast<std::size_t>(limite));
}

// Rows of the three tables of a memo that the unit's gain table also holds.
std::size_t LignesCommunes(const TMemoCalibrage& memo, const std::vector<std::vector<double>>& a1,
                           int nbEAU) {
  // Only a1 is measured on the unit's side, because b1 and b1diff are created with the same number
  // of rows. All three must keep equal row counts.
  return std::min({Commun(memo.a1m, a1, nbEAU), memo.b1m.size(), memo.b1diffm.size()});
}

// Copies one row of a calibration table into the matching row of another, converted.
template <typename Source, typename Cible, typename Conversion>
void CopieLigne(const Source& source, Cible& cible, int nbCalEA, Conversion convertit) {
  // Places beyond the common part are left as they were, such as the two extra columns of a memo.
  for (std::size_t k = 0; k < Commun(cible, source, nbCalEA); ++k) cible[k] = convertit(source[k]);
}
}  // namespace

// Narrows the values to float, so a later RestitueCalibrage gives them back in single precision.
// The output gains and offsets are not part of the memo.
void TQL7::MemoriseCalibrage(TMemoCalibrage& memo) {
  const auto simple = [](double v) { return VersSimple(v); };
  const std::size_t lignes = LignesCommunes(memo, a1, nbEAU);
  for (std::size_t i = 0; i < lignes; ++i) {
    CopieLigne(a1[i], memo.a1m[i], nbCalEA, simple);
    CopieLigne(b1[i], memo.b1m[i], nbCalEA, simple);
    CopieLigne(b1diff[i], memo.b1diffm[i], nbCalEA, simple);
  }
}

// Writes to the tables but not to fCalibrageQL7, so a later MAJCalibrage replaces the restored
// values with those of the block.
void TQL7::RestitueCalibrage(const TMemoCalibrage& memo) {
  const auto enDouble = [](float v) { return static_cast<double>(v); };
  const std::size_t lignes = LignesCommunes(memo, a1, nbEAU);
  for (std::size_t i = 0; i < lignes; ++i) {
    CopieLigne(memo.a1m[i], a1[i], nbCalEA, enDouble);
    CopieLigne(memo.b1m[i], b1[i], nbCalEA, enDouble);
    CopieLigne(memo.b1diffm[i], b1diff[i], nbCalEA, enDouble);
  }
}

// ---- Destruction and diagnostics -------------------------------------------------------------

void TQL7::free(bool libererDLL) {
  if (libererDLL) {
    // Must precede the closing, as it calls a function of the library.
    Reset();
    bibliotheque_.close();
    OublieBibliotheque();
  } else if (bibliotheque_.isOpen()) {
    // Moving the library into the kept list takes it away from this object, whose end can then no
    // longer unload it.
    BibliothequesConservees().push_back(
        std::make_unique<platform::SharedLibrary>(std::move(bibliotheque_)));
  }
  for (int sa = 1; sa <= 2; ++sa) {
    uPer[sa].reset();
    uSalve[sa].reset();
    uImp[sa].reset();
    uPorteuse[sa].reset();
  }
  UBodeZ.reset();
  // Comes last because it ends the object's life: no member may be touched after it.
  TCentrale::free(libererDLL);
}

void TQL7::decodeRegistre(QStringList& SLReg, QStringList& SLPR) {
  SLReg.clear();
  SLPR.clear();
  // Reads 0 when no library is installed; the line then names no running part.
  const std::uint8_t valeur = GetRegistre(ql7::reg::Controle);
  QString ligne = QStringLiteral("%1 - %2 Marche: ")
                      .arg(QStringLiteral("%1")
                               .arg(static_cast<int>(ql7::reg::Controle), 3, 16, QLatin1Char('0'))
                               .toUpper())
                      .arg(static_cast<int>(valeur));
  // The bits are tested independently, so an acquisition with both outputs running reads "Osc SA1
  // SA2".
  if ((valeur & ql7::controle::Acquisition) != 0) ligne += QStringLiteral("Osc");
  if ((valeur & ql7::controle::SA1) != 0) ligne += QStringLiteral(" SA1");
  if ((valeur & ql7::controle::SA2) != 0) ligne += QStringLiteral(" SA2");
  SLReg.append(ligne);
}
