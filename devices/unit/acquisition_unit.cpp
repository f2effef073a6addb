#include "devices/unit/acquisition_unit.h"

TCentrale::TCentrale(const QString& /*sDLL*/, int logiUti1) {
  LogiUtilisateur = logiUti1;
  emissionUtilisateur[1] = false;
  emissionUtilisateur[2] = false;
  acquisitionUtilisateur = false;
  VersionPmMax = 0;
  coPretrigCache = 0.0;
  coCalculSalve = 40;
  coTailleiTitre = 1.0f;
  chronometre = std::make_unique<TChronometreTicks>();
  tAcqRecup = -1.0;
  CentralePCI = false;
  pretrigDispo = true;
  tAttenteMaxDecl = 3.15576e10f;  // a thousand years of 365.25 days: no time-out in effect
  LaCentraleGereDesCapteurs = false;
  BodeZPossible = false;
  nbMAxDeBals = 5;
  synchroExterneDispo = false;
  detectionCapteurPdtAcqPossible = false;
  BloqueConstructionGraphe = false;
}

TCentrale::TCentrale(int logiUti1) : TCentrale(QString(), logiUti1) {}

TCentrale::~TCentrale() = default;

// ---- Base behaviours, in slot order ------------------------------------------------------------

void TCentrale::Reset() {}
void TCentrale::RecupereCalibration() {}
void TCentrale::MAJCalibrage() {}
void TCentrale::prepareTMemoCalibrage(TMemoCalibrage& /*memoCalibrage1*/) {}
void TCentrale::MemoriseCalibrage(TMemoCalibrage& /*memoCalibrage1*/) {}
void TCentrale::RestitueCalibrage(const TMemoCalibrage& /*memoCalibrage1*/) {}

void TCentrale::free(bool /*libererDLL*/) { delete this; }

QString TCentrale::getIntituleVoie(int /*numV*/) { return QString(); }
QString TCentrale::getIntituleVoieSimplifie(int /*numV*/) { return QString(); }
QString TCentrale::getIntituleVoieTresSimplifie(int /*numV*/) { return QString(); }
int TCentrale::idxAffVoies(int /*numV*/) { return 0; }
void TCentrale::activeVoieA(std::uint8_t /*numV*/, bool /*applique*/) {}
void TCentrale::desactiveVoieA(std::uint8_t /*numV*/, bool /*applique*/) {}
void TCentrale::setVoieCanal(std::uint8_t /*canal1*/, std::uint8_t /*voieCanal1*/,
                             bool /*applique*/) {}
void TCentrale::setCal(std::uint8_t /*numV*/, int /*cal1*/, bool /*applique*/) {}
void TCentrale::prepareCalibreAdapte(int /*voie1*/, float /*v1max*/) {}
double TCentrale::Ux(int /*voieX*/, int /*vNum*/) { return 0.0; }
TConversionEntree TCentrale::ConversionEntree(int voieX) { return TConversionEntree::ParUnite(*this, voieX); }
void TCentrale::setModeDiff(int /*canal1*/, bool /*mode1*/, bool /*applique*/) {}
int TCentrale::ValUx(int /*voieX*/, float /*U1*/) { return 0; }
void TCentrale::prepareTousPRX(bool /*applique*/) {}
bool TCentrale::prepareInterfacePourAcq(bool /*forceK4*/) { return false; }
void TCentrale::determine_tSkipAcquisition() {}
int TCentrale::filtreNbPts(int nbPts1) { return nbPts1; }
float TCentrale::filtreUSeuilAuto() { return 0.2f; }
void TCentrale::SetNdt(double dt1) { SetNdt(dt1, tSkipAcq, ndt); }
void TCentrale::SetNdt(double /*dt1*/, double /*tSkipAcq1*/, std::int64_t& /*ndt1*/) {}
void TCentrale::DetermineNBPt0XMAx(int /*nbVA2*/, std::int64_t& /*nbPts0XMax2*/) {}
void TCentrale::setDureesGeneriques(double& /*dureeTotale1*/, double& /*dt1*/,
                                    std::int64_t& /*nbPts1*/, std::int64_t& /*nbPtsAff1*/,
                                    std::int64_t& /*nbPts0XMax1*/, std::int64_t& /*ndt1*/,
                                    double /*tSkipAcq1*/) {}
void TCentrale::setDurees(double /*dureeTotale1*/, std::int64_t /*nbPts1*/, bool /*applique*/) {
  modeAcq = -1;
}
void TCentrale::setDurees(bool /*applique*/) {}
void TCentrale::setDurees1(double /*dureeTotale1*/, std::int64_t /*nbPts1*/, bool /*applique*/) {}
void TCentrale::setDureesSpectrePm(double /*dureeTotale1*/, std::int64_t /*nbPts1*/,
                                   bool /*applique*/) {
  modeAcq = -1;
}
void TCentrale::MAJCoNbPPP() {}
bool TCentrale::ElimineAliasing() { return false; }
bool TCentrale::memesParametresTemporels() { return false; }
void TCentrale::memoriseParametresTemporels() {}
int TCentrale::setVoieSynchro(int /*voie1*/, bool /*applique*/) { return 0; }
void TCentrale::setSensDeclSeuil(int /*sensDecl1*/, bool /*applique*/) {}
void TCentrale::setSensDeclEchelon(int /*sensDecl1*/, bool /*applique*/) {}
void TCentrale::setPretrig(float /*tauxPretrig1*/, bool /*applique*/) {}
void TCentrale::setPretrigPmSpectre(float /*tauxPretrig1*/, bool /*applique*/) {}
void TCentrale::setPretrig(int /*idxPretrig1*/, bool /*applique*/) {}
void TCentrale::getNbPtsPretrig() {}
void TCentrale::setModeDeclenchement(int /*modeDecl1*/, bool /*applique*/) {}
void TCentrale::setSeuilDecl(float /*ValSeuilDecl1*/) {}
void TCentrale::getDTPretrig() {}
bool TCentrale::synchroDisponible() { return true; }
void TCentrale::declencheAcq() {}
void TCentrale::arreteAcq() {}
void TCentrale::declencheAcqContinue() {}
void TCentrale::arreteAcqContinue() {}
void TCentrale::MesureDirecte() {}
void TCentrale::PrepareIdxTraitPm(const std::vector<int>& /*cnxActifs*/,
                                  std::vector<int>& /*idxTraitt1*/) {}
void TCentrale::PrepareIdxTraitME() {}
void TCentrale::determine_tSkipEmission() {}
void TCentrale::prepareTousPRXSA(int /*SA*/, bool /*applique*/) {}
void TCentrale::prepareInterfaceSA(int /*SA*/) {}
void TCentrale::setDureesSA(int /*SA*/, double& /*dureeTotale1*/, std::int64_t& /*nbPts1*/,
                            bool /*applique*/) {}
void TCentrale::PrepRemplissageRAM(int /*deb*/, int /*nbPts1*/) {}
void TCentrale::FinRemplissageRAM() {}
void TCentrale::setMonocoupSA(int /*SA*/, bool /*monocoupSA0*/) {}
int TCentrale::ValUxSA(int /*SA*/, float /*U1*/) { return 0; }
void TCentrale::declencheSA(int /*SA*/) {}
void TCentrale::arreteSA(int /*SA*/) {}
void TCentrale::MAJFreqMaxGBF() {}
bool TCentrale::detectionCapteursBAse(bool /*TestModif*/) { return false; }
std::uint8_t TCentrale::CapteurBase(std::uint8_t /*canal*/) { return 0; }
std::uint8_t TCentrale::Capteur(std::uint8_t canal) { return CapteurBase(canal); }
void TCentrale::CapDefaut(int /*voieA*/) {}
void TCentrale::prepareIntitulesVoies() {}
void TCentrale::MAJChangementCapteur(std::vector<TBoutonCapteur>& /*SBCapteurs1*/,
                                     std::vector<TBoutonCapteur>& /*SBCapteurs2*/,
                                     std::vector<std::vector<float>>& /*SensibsUt1*/,
                                     std::vector<std::vector<QString>>& /*sSensibsUt1*/) {}
bool TCentrale::SelectionModeDiffPossible(std::uint8_t /*canal*/) { return false; }
bool TCentrale::Presente() { return false; }
int TCentrale::LireFifoBASE(TPtrFifoQL7 /*aPtrFifoQL7*/) { return 0; }
int TCentrale::LireFifo(TPtrFifoQL7 /*aPtrFifoQL7*/) { return 0; }
void TCentrale::EcrireFifo(TPtrFifoQL7 /*aPtrFifoQL7*/, int /*aSize*/) {}
int TCentrale::TailleTransfertFifo(int /*aTaille*/) { return 0; }
void TCentrale::ViderFifo() {}
std::uint8_t TCentrale::GetRegistre(std::uint8_t /*aAdr*/) { return 0; }
void TCentrale::SetRegistre(std::uint8_t /*aAdr*/, std::uint8_t /*Value*/) {}
std::uint8_t TCentrale::registre1(std::uint8_t /*aAdr*/) { return 0; }
bool TCentrale::RisqueAliasing() { return false; }
int TCentrale::presentePendantAcq() { return 0; }
void TCentrale::PrepareParTemp_UPer(TuPer& /*uPer1*/, int /*SA*/, int /*option*/) {}
void TCentrale::prepareParamPts_Uper(int /*SA*/, double /*per1*/, int /*nbPtsMin1*/,
                                     std::int64_t& /*nbPtsG1*/, double& /*dureeG1*/) {}
void TCentrale::prepareDATA_UPer(TuPer& /*uPer1*/, int /*SA*/, int /*option*/) {}
void TCentrale::prepareParTemp_UContinue(float /*uContinue1*/, int /*SA*/) {}
void TCentrale::prepareParTemp_ModAmpl(TuPer& /*uMod*/, TuPer& /*uPor1*/, int /*SA*/) {}
void TCentrale::prepareDATA_ModAmpl(TuPer& /*uMod*/, TuPer& /*uPor1*/, int /*SA*/) {}
void TCentrale::prepareParTemp_ModFreq(TuPer& /*uMod*/, TuPer& /*uPor1*/, int /*SA*/) {}
void TCentrale::prepareDATA_ModFreq(TuPer& /*uMod*/, TuPer& /*uPor1*/, int /*SA*/) {}
void TCentrale::prepareParTemp_Salves(TuSalve& /*USalve1*/, int /*SA*/) {}
void TCentrale::prepareDATA_Salves(TuSalve& /*USalve1*/, int /*SA*/) {}
void TCentrale::prepareParTemp_Impulsion(TuImpulsion& /*uImp1*/, int /*SA*/) {}
void TCentrale::prepareDATA_Impulsion(TuImpulsion& /*uImp1*/, int /*SA*/) {}
void TCentrale::EmissionFrequenceBodeZ(long double& /*perEm*/, long double& /*freqEm*/,
                                       long double /*ampEm*/, int /*SAUt*/) {}
void TCentrale::MAJEmissionQL7(int /*mg1*/, int /*voie1*/, int /*contexte*/) {}
void TCentrale::ReprepareEmission(int /*mg9*/, int /*SAUt*/) {}
void TCentrale::PartageRAMTorva(int /*mg9*/, int /*SAUt*/) {}
void TCentrale::PrepareParametresPeriode_Salve(int /*numSA*/) {}
QString TCentrale::GetCapU(int /*numV*/) { return QString(); }
QString TCentrale::GetCapUInd(int /*numV*/) { return QString(); }
QString TCentrale::getCapEA(int /*numV*/) { return QString(); }
QString TCentrale::getCapVM(int /*numV*/) { return QString(); }

void TCentrale::prepareDATA_UContinue(float /*uContinue1*/, int /*SA*/) {}

double TConversionEntree::UxDeLUnite(int code) const { return unite_->Ux(entree_, code); }
