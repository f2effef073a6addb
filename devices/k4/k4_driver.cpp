#include "devices/k4/k4_driver.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "devices/k4/k4_conversion_functions.h"
#include "devices/unit/unit_names.h"
#include "platform/numerics.h"
#include "platform/windows1252.h"

namespace {

constexpr int kNbEntrees = 3;
constexpr int kCodeMax = 4095;

// Captions of the channels: three inputs, the current input that the K4 lacks, four sensors.
const std::array<const char*, 8> kIntitulesVoies = {"EA1",     "EA2",     "EA3",     "I",
                                                    "Capt. 1", "Capt. 2", "Capt. 3", "Capt. 4"};

// Position in a TPaire of the coefficients of quantity id (0 or 1); 0 when there is none.
int PositionQuantite(int id) { return id == 0 || id == 1 ? id + 1 : 0; }

}  // namespace

QString NumeroSerieCalibrage(const TCalibrageK4& bloc) {
  const auto* debut = reinterpret_cast<const char*>(bloc.NumeroSerie);
  const std::size_t taille = sizeof(bloc.NumeroSerie);
  std::size_t longueur = 0;
  while (longueur < taille && debut[longueur] != 0) ++longueur;
  return platform::fromWindows1252(QByteArray(debut, static_cast<qsizetype>(longueur)));
}

TTORVAK4::TTORVAK4(int logiUti1) : TTORVAK4(QString(), logiUti1) {}

TTORVAK4::TTORVAK4(const QString& sDLL, int logiUti1) : TCentrale(sDLL, logiUti1) {
  VersionPmMax = 1;
  typeCentrale = kTypeCentraleK4;
  nomCentrale = NomCentraleDuType(typeCentrale);
  K4TrouveeAuMoinsUneFois = false;
  FNomDLL = sDLL;

  // The unit: presence, calibration, identification.
  lien().setCheminBibliotheque(FNomDLL);
  if (lien().Open_K4()) {
    CentralePresente = Presente();
    RecupereCalibration();
    Echange(QStringLiteral("I"));
    numeroSerie = Echange(QStringLiteral("2"));
  } else {
    CentralePresente = false;
    numeroSerie = QString::fromLatin1(kSerieAbsente);
  }
  CentraleInstallee = lien().bibliothequeLiee();

  // Converters and counts.
  ResoCAN = 4096;
  ResoCNA = 4096;
  CoNbSensibs = 20.0f;
  TeCAN = 1e-5;
  TeCNA = 1e-5;
  coFreqC = 0.025;
  NbPtsFifo = 256;
  nbPtsFifoMin = 1;
  nbEAU = kNbEntrees;
  nbCanaux_ = kNbEntrees;
  nbCanauxUt = kNbEntrees;
  nbCalEA = 1;
  nbCalEAME = 4;
  calibresEAStandard = {25.0f, 10.0f, 5.0f, 1.0f};
  ChxModeDiff = 2;
  chxSensDeclExterne = false;

  // Arrays by input and by channel.
  const auto nbEntrees = static_cast<std::size_t>(nbEAU);
  const auto nbCanaux = static_cast<std::size_t>(nbCanaux_);
  a1.assign(nbEntrees, std::vector<double>(static_cast<std::size_t>(nbCalEA), 0.0));
  b1.assign(nbEntrees, std::vector<double>(static_cast<std::size_t>(nbCalEA), 0.0));
  b1diff.assign(nbEntrees, std::vector<double>(static_cast<std::size_t>(nbCalEA), 0.0));
  VoiesX.assign(nbEntrees, TVoie{});
  VoiesActivesX.assign(nbEntrees, 0);
  VoiesActivesSignaux.assign(nbEntrees, 0);
  OrdreTraitt.assign(nbEntrees, 0);
  OrdreRecup.assign(nbEntrees, 0);
  idxTraitME.assign(nbEntrees, 0);
  idxTraitt.assign(nbEntrees, 0);
  canauxDiff.assign(nbCanaux, false);
  ACapteurs.assign(nbCanaux, 0);
  capteurs.assign(nbCanaux, 0);
  IntitulesVoies.assign(nbCanaux, QString());
  IntitulesVoiesCapteurs.assign(nbCanaux, std::vector<QString>(2));
  VoiesDesCanaux.assign(nbCanaux, 0);
  VoiesRDesCanaux.assign(nbCanaux, 0);

  // Sensitivities.
  nbMaxDeSensibs = 4;
  SensibsNorm = {25.0f, 10.0f, 5.0f, 1.0f, 0.2f};
  sSensibsNorm = {QStringLiteral("-25/+25 V"), QStringLiteral("-10/+10 V"),
                  QStringLiteral("-5/+5 V"), QStringLiteral("-1/+1 V"), QStringLiteral("200 mV")};
  // What the scope offers each of its four channels, as the other units do: the channel
  // buttons show these texts and the scope takes the values.
  SensibsUt.assign(4, SensibsNorm);
  sSensibsUt.assign(4, sSensibsNorm);
  // Scope channel i shows input i (the scope's titles read the inputs through this map).
  for (std::size_t i = 0; i < idxCanauxAUDIOUtilises.size(); ++i)
    idxCanauxAUDIOUtilises[i] = static_cast<int>(i);

  for (std::size_t k = 0; k < 4; ++k) {
    calibresDispo[k] = 25;
    calibresDispo[k + 4] = -1;
  }
  for (std::size_t i = 0; i < nbCanaux; ++i) {
    VoiesDesCanaux[i] = 0;
    VoiesRDesCanaux[i] = static_cast<int>(i);
  }

  // The output.
  nbSA = 1;
  a1S.assign(1, 0.0);
  b1S.assign(1, 0.0);
  maxUSA = 5.0f;

  MAJCalibrage();

  // Memory.
  taRAMAcqMax = 50001;
  taRAMEmiMax = 212143;
  taRAMEmiMaxSA[1] = 212043;
  taRAMEmiMaxSA[2] = 100;
  // The scope sizes its sweeps from this count (a unit without it would be asked for no point at
  // all and keep its first sweep): the reference count; the driver's timing rule decides the
  // points it takes.
  nbPtsMaxBalXY = 20000;
  MAJCoNbPPP();

  ccP_TempsEchMod = true;
  ccV_VoiesAAcqMod = true;
  ccA_VoieMod = true;
  ccN_NbPointsMod = true;
  ccE_SynchroMod = true;
  ccO_PretrigMod = true;
  coPretrigCache = 0.0;
  acqPeriodiqueContinueEnCours = false;
  acqPeriodiqueEnCours = false;
  avecCapteurs = false;
  carDecl = QLatin1Char(' ');

  for (int v = 0; v < nbEAU; ++v) CapDefaut(v);
  for (std::size_t i = 0; i < nbCanaux; ++i) VoiesDesCanaux[i] = 0;

  // Time base and the first settings.
  dt0X = 0.1;
  dtAX = 0.1;
  nbPts0X = 1001;
  nbPtsR = 1002;
  nbPtsAX = 0;
  activeVoieA(0, false);
  setVoieSynchro(0, false);
  setModeDeclenchement(0, false);
  VNESeuilDecl = 2048;
  setDurees(0.1, 1001, false);
  setPretrig(0, false);
  idxPretrig = 0;
  tAttenteMaxDecl = 0.5f;
  modeDecl = 0;
  sensDeclSeuil = 0;

  for (int v = 0; v < nbEAU; ++v) {
    CapDefaut(v);
    TVoie& voie = VoiesX[static_cast<std::size_t>(v)];
    voie.nbGUCapX = 1;
    voie.gUt = 0;
    voie.grCap.fill(&k4::FcIdentite);
    voie.sensConv = 1;
    voie.FcUUp = &k4::FcDoubletIdentite;
  }
  capteurs0.fill(-10000);
  AcqEmiK4EnCours = false;

  // Output 1's waveforms.
  MAJFreqMaxGBF();
  uPer[1] = std::make_unique<TuPer>();
  uSalve[1] = std::make_unique<TuSalve>(FreqMaxGBF < 40000.0f ? FreqMaxGBF : 40000.0f);
  uImp[1] = std::make_unique<TuImpulsion>();
  uPorteuse[1] = std::make_unique<TuPer>();
  uContinue[1] = 2.5f;
  IdxUContinue[1] = 0;
  UBodeZ = std::make_unique<TuPer>();

  // Limits of the measurement window.
  idxDureeTotaleMinME = 0;
  idxDureeTotaleMaxME = 29;
  idxNbPointsMinME = 0;
  idxNbPointsMaxME = 10;

  GBCanauxCaption.clear();
  for (int i = 0; i < nbCanaux_; ++i) GBCanauxCaption.push_back(QStringLiteral("EA %1").arg(i + 1));
  sCalibres = {QStringLiteral("-25/+25 V"), QStringLiteral("-10/+10 V"), QStringLiteral("-5/+5 V"),
               QStringLiteral("-1/+1 V")};
  sEntrees = {QStringLiteral("EA1"), QStringLiteral("EA2"), QStringLiteral("EA3")};
  twCals_.clear();
  if (LogiUtilisateur == 0) {
    twCals_ = {QStringLiteral(" +10.0 ")};
  } else if (LogiUtilisateur == 1) {
    twCals_ = {QStringLiteral(" +10.0 "), QStringLiteral(" +5.00 "), QStringLiteral(" +1.00 "),
               QStringLiteral(" +0.200 ")};
  }
  calibresDispo[0] = 25;
  for (std::size_t k = 1; k < calibresDispo.size(); ++k) calibresDispo[k] = -1;

  dureeMin = 1e-6;
  nbPtsMax01 = 32768;
  nbPtsMin01 = 11;

  ITeHINT = QString::fromUtf8(
      "Intervalle de temps entre deux points de mesures : \n\r"
      "vous ne pouvez pas le modifier. \n\r"
      "- Lorsque la durée totale est supérieure ou égale à 1s, \n\r"
      "il s'agit d'un multiple entier de 1 ms. \n\r"
      "- Lorsque la durée totale est inférieure à 1s, il s'agit \n\r"
      "d'un multiple entier de 10 µs X le nombre de voies activées.");
}

// The link is closed by free; the destructor makes no call into the library.
TTORVAK4::~TTORVAK4() = default;

// ---- Presence and calibration ----------------------------------------------------------------

bool TTORVAK4::Presente() {
  const bool ouverte = lien().Open_K4();
  CentraleInstallee = lien().bibliothequeLiee();
  if (!ouverte) return false;
  lien().EcrireUnCaractere(QChar(k4::kESC));
  CentralePresente = lien().AttendreUnCaractereTimeOut(QChar(k4::kESC), kAttentePresenceMs);
  if (CentralePresente) {
    K4TrouveeAuMoinsUneFois = true;
    RecupereCalibration();
  }
  return CentralePresente;
}

bool TTORVAK4::LitBlocCalibrage(TCalibrageK4& bloc) {
  k4::LiaisonK4& l = lien();
  if (!l.liaisonOuverte()) return false;
  l.EcrireUnCaractere(QLatin1Char('0'));
  if (!l.AttendreCaractere(QLatin1Char('0')) || !l.AttendreCaractere(QLatin1Char(':'))) {
    return false;
  }
  std::array<std::uint8_t, sizeof(TCalibrageK4)> octets{};
  for (std::uint8_t& octet : octets) {
    QChar c;
    if (!l.LireUnCaractereTimeOut(c, k4::kAttenteCaractereMaxMs)) return false;
    octet = static_cast<std::uint8_t>(c.unicode() & 0xFF);
  }
  // The block has no check of its own: it is taken only when "@" follows its 128th byte at
  // once, so that a byte lost or added on the way does not give a shifted block.
  QChar fin;
  if (!l.LireUnCaractereTimeOut(fin, k4::kAttenteCaractereMaxMs) || fin != QLatin1Char('@') ||
      !l.AttendreCaractere(QChar(k4::kLF)) || !l.AttendreCaractere(QChar(k4::kCR))) {
    return false;
  }
  std::memcpy(&bloc, octets.data(), sizeof(bloc));
  return true;
}

void TTORVAK4::RecupereCalibration() {
  TCalibrageK4 bloc{};
  if (!LitBlocCalibrage(bloc)) return;
  CalibrageK4 = bloc;
  calibrageLu_ = true;
  numeroSerie = NumeroSerieCalibrage(CalibrageK4);
}

void TTORVAK4::MAJCalibrage() {
  const std::size_t entrees = std::min({a1.size(), b1.size(), VoiesX.size()});
  for (std::size_t i = 0; i < entrees && i < 4; ++i) {
    if (!a1[i].empty()) a1[i][0] = CalibrageK4.AmpliCan[i];
    if (!b1[i].empty()) b1[i][0] = CalibrageK4.OffsetCan[i];
  }
  if (!a1S.empty()) a1S[0] = CalibrageK4.AmpliDac;
  if (!b1S.empty()) b1S[0] = CalibrageK4.OffsetDac;
  // A unit whose block was never read keeps the serial number it gave, or is named absent.
  if (calibrageLu_) {
    numeroSerie = NumeroSerieCalibrage(CalibrageK4);
  } else if (numeroSerie.isEmpty()) {
    numeroSerie = QString::fromLatin1(kSerieAbsente);
  }
  for (std::size_t i = 0; i < entrees; ++i) {
    if (a1[i].empty() || b1[i].empty()) continue;
    TVoie& voie = VoiesX[i];
    voie.ca[1] = static_cast<float>(a1[i][0]);
    voie.ca[2] = static_cast<float>(a1[i][0]);
    voie.cb[1] = static_cast<float>(b1[i][0]);
    voie.cb[2] = static_cast<float>(b1[i][0]);
  }
}

void TTORVAK4::Reset() {
  Echange(QStringLiteral("I"));
  ccP_TempsEchMod = true;
  ccV_VoiesAAcqMod = true;
  ccA_VoieMod = true;
  ccN_NbPointsMod = true;
  ccE_SynchroMod = true;
  ccO_PretrigMod = true;
}

// ---- Value conversions -----------------------------------------------------------------------

double TTORVAK4::Ux(int voieX, int vNum) { return Ux(voieX, vNum, 0); }

int TTORVAK4::ValUx(int voieX, float U1) { return ValUx(voieX, U1, 0); }

double TTORVAK4::Ux(int voie1, int vNum, int id) { return ConversionEntree(voie1, id)(vNum); }

TConversionEntree TTORVAK4::ConversionEntree(int voieX) { return ConversionEntree(voieX, 0); }

TConversionEntree TTORVAK4::ConversionEntree(int voie1, int id) {
  const int position = PositionQuantite(id);
  if (voie1 < 0 || voie1 >= static_cast<int>(VoiesX.size()) || position == 0)
    return TConversionEntree::Nulle();
  const TVoie& voie = VoiesX[static_cast<std::size_t>(voie1)];
  return TConversionEntree::Etendue(voie.ca[position], voie.cb[position]);
}

int TTORVAK4::ValUx(int voie1, float U1, int id) {
  const int position = PositionQuantite(id);
  if (voie1 < 0 || voie1 >= static_cast<int>(VoiesX.size()) || position == 0) return 0;
  const TVoie& voie = VoiesX[static_cast<std::size_t>(voie1)];
  const long double code = (static_cast<long double>(U1) - voie.cb[position]) / voie.ca[position];
  // A zero gain gives an infinity (limited like any value out of range) or, at the offset
  // itself, no number at all.
  if (std::isnan(code)) return 0;
  if (code >= kCodeMax) return kCodeMax;
  if (code <= 0) return 0;
  return platform::Round32(code);
}

// ---- Channels and captions -------------------------------------------------------------------

void TTORVAK4::CapDefaut(int voieA) {
  // Channels 3 to 7 have a record only when VoiesX holds one for them.
  if (voieA < 0 || voieA > 7 || voieA >= static_cast<int>(VoiesX.size())) return;
  const auto v = static_cast<std::size_t>(voieA);
  TVoie& voie = VoiesX[v];
  voie.bloqueeParCapteur = false;
  voie.cap.CodeCapteur = 0;
  if (voieA < kNbEntrees) {
    const float gain = a1.size() > v && !a1[v].empty() ? static_cast<float>(a1[v][0]) : 0.0f;
    const float offset = b1.size() > v && !b1[v].empty() ? static_cast<float>(b1[v][0]) : 0.0f;
    voie.ca[1] = gain;
    voie.ca[2] = gain;
    voie.cb[1] = offset;
    voie.cb[2] = offset;
  }
  DecritTension(voie.cap, QStringLiteral("u[%1]").arg(voieA + 1));
  voie.cap.ValMinCapteur = -25.0f;
  voie.cap.ValMaxCapteur = 25.0f;
  voie.cap.ResolutionsCapteur = {25.0f * 2.0f / 4000.0f, 0.0f};
  voie.cap.calNominal = 0;
  voie.cap.ValMinUt = -25.0f;
  voie.cap.ValMaxUt = 25.0f;
  voie.cap.nbGrPhyX = 1;
  voie.nbGUCapX = 1;
  voie.gUt = 0;
  voie.cap.GrAEtalonner_ = -1;
  voie.cap.etalonne = true;
  voie.sensConv = 1;
  voie.cap.codeEtalonnage = 0;
  voie.cap.parProp = 1.0f;
  voie.cap.ns = QStringLiteral("00000000");
  if (voieA >= kNbEntrees) CapDefautCapteur(voieA);
}

QString TTORVAK4::getIntituleVoie(int numV) {
  if (numV < 0 || numV >= static_cast<int>(kIntitulesVoies.size())) return QString();
  return QString::fromLatin1(kIntitulesVoies[static_cast<std::size_t>(numV)]);
}

// The inputs' names are short already: the shorter captions are the same, and the inputs are
// numbered from 1 as they are named.
QString TTORVAK4::getIntituleVoieSimplifie(int numV) { return getIntituleVoie(numV); }

QString TTORVAK4::getIntituleVoieTresSimplifie(int numV) { return getIntituleVoie(numV); }

int TTORVAK4::idxAffVoies(int numV) { return numV + 1; }

QString TTORVAK4::GetCapU(int /*numV*/) { return QStringLiteral("u"); }

QString TTORVAK4::GetCapUInd(int numV) { return QString::number(numV + 1); }

QString TTORVAK4::getCapVM(int numV) {
  return QStringLiteral("u[") + GetCapUInd(numV) + QStringLiteral("]");
}

QString TTORVAK4::getCapEA(int numV) { return QStringLiteral("EA") + QString::number(numV + 1); }

std::uint8_t TTORVAK4::Capteur(std::uint8_t /*canal*/) { return 0; }

bool TTORVAK4::SelectionModeDiffPossible(std::uint8_t /*canal*/) { return true; }

// ---- Destruction -----------------------------------------------------------------------------

void TTORVAK4::free(bool libererDLL) {
  if (CentraleInstallee) lien().FermeEtLibereFTDI();
  uPer[1].reset();
  uSalve[1].reset();
  uPorteuse[1].reset();
  uImp[1].reset();
  UBodeZ.reset();
  TCentrale::free(libererDLL);
}
