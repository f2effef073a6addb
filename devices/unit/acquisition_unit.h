#pragma once
// The abstract acquisition unit. The control bar, the scope window, the generator windows, the
// Bode and impedance analysis and the measurement window reach a unit only through this class:
// its public fields and its virtual operations. Each unit model has a driver that derives from
// it (QL7 and its simulator, K4, Telmar, sound card).
//
// Contract for the drivers:
//  * Construction. A driver's constructor takes (sDLL, logiUti1) and runs this base constructor
//    first. A constructor without library, (logiUti1), is the same with an empty library name.
//    The base constructor does not keep sDLL; a driver that uses a library keeps it in FNomDLL.
//  * Destruction. free(libererDLL) ends the unit's life: a driver overrides it, does its own
//    release first (with libererDLL true: also reset the unit and unload its library) and calls
//    TCentrale::free last, which destroys the object. Units are therefore created with new.
//    The C++ destructor frees what the unit owns (the stopwatch, the waveform objects).
//  * Operations. Every operation below is virtual and has a base behaviour, so that a driver
//    overrides only what its unit does; an operation that a driver does not override returns a
//    neutral value (0, false, 0.0, empty text). Overloaded operations (SetNdt, setDurees,
//    setPretrig) hide each other in a driver that overrides only one form: such a driver adds
//    `using TCentrale::<name>;`.
//  * Settings. Every setter takes `applique`: true sends the new settings to the unit at once;
//    a setter that does not send clears CentralePretePourAcq, and prepareInterfacePourAcq sends
//    the settings before the next start only while that flag is false, then sets it.
//  * Acquisition cycle: setters, prepareTousPRX, prepareInterfacePourAcq, TailleTransfertFifo
//    and ViderFifo, declencheAcq, repeated LireFifo, arreteAcq.
//
// LireFifo results: n > 0 new values in the buffer (interleaved by signal input in the order of
// idxTraitt / idxTraitME); 0 nothing yet; kFifoFluxInterrompu the stream was interrupted;
// kFifoPasDeDeclenchement no trigger within tAttenteMaxDecl; any other value below -9 an error.
//
// Output numbering: outputs 1 and 2 (parameter SA); 3 means both in the start, stop and
// settings operations; per-output fields are TPaire, indexed 1 and 2.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "devices/unit/input_channel.h"
#include "devices/unit/input_conversion.h"
#include "devices/unit/output_pair.h"
#include "devices/unit/sensor_button.h"
#include "devices/unit/unit_records.h"
#include "devices/waveforms/burst_waveform.h"
#include "devices/waveforms/periodic_waveform.h"
#include "devices/waveforms/pulse_waveform.h"
#include "foundation/stopwatch.h"

static_assert(sizeof(int) == 4, "the unit's Integer fields are 32-bit");

class TCentrale {
 public:
  // Emission modes of an output (modeEmissionPm).
  static constexpr int kEmissionArret = -1;
  static constexpr int kEmissionContinu = 0;
  static constexpr int kEmissionPeriodique = 1;
  static constexpr int kEmissionSalves = 2;
  static constexpr int kEmissionModAmpl = 3;
  static constexpr int kEmissionModFreq = 4;
  static constexpr int kEmissionImpulsions = 5;
  // Special LireFifo results.
  static constexpr int kFifoFluxInterrompu = -50;
  static constexpr int kFifoPasDeDeclenchement = -51;

  // Common defaults; every field not named here starts at zero, false, empty.
  TCentrale(const QString& sDLL, int logiUti1);
  explicit TCentrale(int logiUti1);
  virtual ~TCentrale();
  TCentrale(const TCentrale&) = delete;
  TCentrale& operator=(const TCentrale&) = delete;

  // ---- Fields, in their declared order -------------------------------------------------------

  QString numeroSerie;
  QString nomCentrale;
  int typeCentrale = 0;  // 1 QL7, 2 K4, 3 Telmar, 4 QL7 simulator, 5 sound card
  bool CentralePCI = false;
  bool ChoixCanalAUDIOPossible = false;
  double tRemanence = 0.0;
  QString TypeCentraleTelmar;
  std::array<int, 4> idxCanauxAUDIOUtilises{};
  QString FNomDLL;
  int HB1 = 0;
  int HB2 = 0;
  int HB3 = 0;
  int HB4 = 0;
  std::intptr_t HandleDLL = 0;  // 0 when no driver library is loaded
  int NbProcessus = 0;
  double coFreqC = 0.0;
  int nbEAU = 0;
  int nbCanaux_ = 0;
  int nbCanauxUt = 0;
  int nbCalEA = 0;
  int nbCalCap = 0;
  int nbCalEAME = 0;
  std::vector<float> calibresEAStandard;
  int ChxModeDiff = 0;
  bool chxSensDeclExterne = false;
  std::vector<std::vector<double>> a1;  // value = a1[input][calibre] × code + offset
  std::vector<std::vector<double>> b1;
  std::vector<std::vector<double>> b1diff;
  std::vector<bool> canauxDiff;
  int nbSA = 0;
  std::vector<double> a1S;  // code = a1S × volts + b1S (index 0 = output 1)
  std::vector<double> b1S;
  double TeCAN = 0.0;
  double TeCNA = 0.0;
  int ResoCAN = 0;
  int ResoCNA = 0;
  float FreqMaxGBF = 0.0f;
  float CoNbSensibs = 0.0f;
  std::vector<TVoie> VoiesX;
  std::vector<int> VoiesActivesX;        // active inputs, then -1
  std::vector<int> VoiesActivesSignaux;  // active inputs that deliver samples, then -1
  std::vector<std::vector<float>> SensibsUt;
  std::vector<std::vector<QString>> sSensibsUt;
  double tSkipAcq = 0.0;
  double FeAcq = 0.0;
  double dt0X = 0.0;
  double dtAX = 0.0;
  double dureeTotale0X = 0.0;
  double dureeTotaleAX = 0.0;
  std::int64_t nbPts0X = 0;
  std::int64_t nbPtsAffX = 0;
  std::int64_t nbPtsAX = 0;
  int tSleepFifo = 0;
  int tSleepTrame = 0;
  int modeRecuperation = 0;
  std::vector<int> idxTraitt;
  std::vector<int> idxTraitME;
  int nbVoiesActivesX = 0;
  int nbVoiesSignaux = 0;
  int nbMaxDeSensibs = 0;
  std::vector<float> SensibsNorm;
  std::vector<QString> sSensibsNorm;
  std::array<int, 8> calibresDispo{};
  bool synchroExterneDispo = false;
  bool detectionCapteurPdtAcqPossible = false;
  int nbPtsPourBODEZ = 0;
  bool attenteDeclenchement = false;
  float USeuilDecl = 0.0f;
  float vSeuilDecl = 0.0f;
  QString unitevSeuil;
  int voieSynchro = 0;
  int voieSynchroVA = 0;
  int modeDecl = 0;  // 0 free run, 1 threshold on an input, 2 external trigger
  int sensDeclSeuil = 0;
  int sensDeclEchelon = 0;
  bool pretrigDispo = false;
  float tauxPretrig = 0.0f;
  float tPretrig = 0.0f;
  int nbPtsPretrig = 0;
  int nbPtsR = 0;
  std::int64_t ndt = 0;
  double dtPretrig = 0.0;
  std::uint16_t vPre = 0;
  std::uint16_t vPost = 0;
  float uPre = 0.0f;
  float uPost = 0.0f;
  int idxPretrig = 0;
  int nbPtsFifoMin = 0;
  float tAttenteMaxDecl = 0.0f;  // seconds
  int nbVoiesEmission = 0;
  TPaire<bool> emissionUtilisateur;
  bool acquisitionUtilisateur = false;
  bool acqPeriodiqueEnCours = false;
  bool acqPeriodiqueContinueEnCours = false;
  bool acquisitionFaite = false;
  int modeAcq = 0;
  int NbPtsFifo = 0;
  bool CentraleInstallee = false;
  bool CentralePresente = false;
  bool CentralePretePourAcq = false;
  TPaire<double> dtSA;
  TPaire<double> dureeTotaleSA;
  TPaire<std::int64_t> ndtSA;
  double tSkipSA = 0.0;
  TPaire<std::int64_t> nbPtsSA;
  TPaire<bool> SAactive;
  TPaire<bool> monocoupSA;
  TPaire<float> FreqSAi;
  int nbPtsACQ = 0;
  int nbPtsMaxEMI = 0;
  int taRAMAcqMax = 0;
  int taRAMEmiMax = 0;
  TPaire<int> taRAMEmiMaxSA;
  TPaire<double> nbPerDansDureeEmission;
  std::vector<int> VoiesDesCanaux;
  std::vector<int> VoiesRDesCanaux;
  std::vector<std::vector<QString>> IntitulesVoiesCapteurs;
  std::vector<QString> IntitulesVoies;
  std::vector<int> OrdreTraitt;
  std::vector<int> OrdreRecup;
  QString sOrdreTraitt;
  QString sOrdreRecup;
  double tDerniereDetectionCapteurs = 0.0;  // date-time
  double tAttenteDetectionCapteurs = 0.0;
  std::vector<int> capteurs;
  std::vector<int> ACapteurs;
  bool LaCentraleGereDesCapteurs = false;
  bool BodeZPossible = false;
  int nbMAxDeBals = 0;
  float fbMaxAbs = 0.0f;
  float trMaxAbs = 0.0f;
  float trMinAbs = 0.0f;
  float dBMaxAbs = 0.0f;
  float dBMinAbs = 0.0f;
  float AmpMinBodeZ = 0.0f;
  // The waveform objects: a driver with outputs creates them; a unit without outputs leaves
  // them empty. Owned: destroyed with the unit.
  TPaire<std::unique_ptr<TuPer>> uPer;
  TPaire<std::unique_ptr<TuSalve>> uSalve;
  TPaire<std::unique_ptr<TuPer>> uPorteuse;
  TPaire<float> uContinue;
  TPaire<int> IdxUContinue;
  TPaire<std::unique_ptr<TuImpulsion>> uImp;
  std::unique_ptr<TuPer> UBodeZ;
  TPaire<int> modeEmissionPm;  // kEmissionArret .. kEmissionImpulsions
  TPaire<int> modeEmissionPmAvantArret;
  TPaire<float> incertRelFreqSABode;
  TPaire<int> taRAMTorvaUt;
  TPaire<int> nbCyclesPor;
  int SAx = 0;  // bit set: 1 output 1, 2 output 2
  TPaire<bool> ModSurGBFBis_;
  int taRAMAcqMaxBalXY = 0;
  int taRAMAcqMaxSpectre = 0;
  int taRAMAcqMaxBodeZ = 0;
  int SABodeUtilisee = 0;
  float coNbPPP = 0.0f;
  int coCalculSalve = 0;
  int BaseNbPtsSpectre = 0;
  int VersionPmMax = 0;
  double coPretrigCache = 0.0;
  float coTailleiTitre = 0.0f;
  bool AcqEmiK4EnCours = false;
  QString ccP_TempsEch;
  QString ccV_VoiesAAcq;
  QString ccA_Voie;
  QString ccN_NbPoints;
  QString ccE_Synchro;
  QString ccO_Pretrig;
  float maxUSA = 0.0f;
  std::vector<std::uint16_t> RAMAcq;
  int nbPts0XMax = 0;
  int tailleRAMAcq = 0;
  std::unique_ptr<TChronometreTicks> chronometre;
  double tAcqAttDecl = 0.0;  // milliseconds
  double tAcqAttDecl1 = 0.0;
  double tAcqRecup = 0.0;
  double tAcqRecup1 = 0.0;
  double tAcqTotal = 0.0;
  double tAcqTotal1 = 0.0;
  int idxEchantillonSpectreMAX = 0;
  int nbPtsMaxBalXY = 0;
  float nComproBalXYParDefaut = 0.0f;
  bool traiterAliasing = false;
  int LogiUtilisateur = 0;
  bool trameTerminee = false;
  int idxDureeTotaleMinME = 0;
  int idxDureeTotaleMaxME = 0;
  int idxNbPointsMinME = 0;
  int idxNbPointsMaxME = 0;
  std::vector<QString> GBCanauxCaption;
  std::vector<QString> sCalibres;
  std::vector<QString> sEntrees;
  std::vector<QString> twCals_;
  TReglagesTemporels acqPerPrec;
  double dureeMin = 0.0;
  int nbPtsMax01 = 0;
  int nbPtsMin01 = 0;
  int nbValTVx = 0;
  int tAttenteTELMARAuDeclX = 0;
  QString ITeHINT;
  std::vector<bool> capteurs_TELMAR_Actives;
  bool BloqueConstructionGraphe = false;
  std::vector<TVoieDeMicro> LVoiesDeMicro;
  std::array<TReglagesVoiesAudioPm, 4> LReglagesVoiesAudioPm{};
  QStringList SLSuivi;

  // ---- Virtual operations, in slot order -----------------------------------------------------
  // (The two constructors come first in the slot order.) Every unit provides the whole list;
  // the few operations that nothing in the program calls say so below.

  virtual void Reset();
  virtual void RecupereCalibration();
  virtual void MAJCalibrage();
  virtual void prepareTMemoCalibrage(TMemoCalibrage& memoCalibrage1);
  virtual void MemoriseCalibrage(TMemoCalibrage& memoCalibrage1);
  virtual void RestitueCalibrage(const TMemoCalibrage& memoCalibrage1);
  // Ends the unit's life (see the contract above). Base: destroys the object.
  virtual void free(bool libererDLL);
  virtual QString getIntituleVoie(int numV);
  virtual QString getIntituleVoieSimplifie(int numV);
  virtual QString getIntituleVoieTresSimplifie(int numV);
  virtual int idxAffVoies(int numV);
  virtual void activeVoieA(std::uint8_t numV, bool applique);
  virtual void desactiveVoieA(std::uint8_t numV, bool applique);
  virtual void setVoieCanal(std::uint8_t canal1, std::uint8_t voieCanal1, bool applique);
  virtual void setCal(std::uint8_t numV, int cal1, bool applique);
  virtual void prepareCalibreAdapte(int voie1, float v1max);
  virtual double Ux(int voieX, int vNum);
  // The conversion that Ux applies to the codes of input voieX, as the calibration stands now.
  // Base: Ux asked code by code.
  virtual TConversionEntree ConversionEntree(int voieX);
  virtual void setModeDiff(int canal1, bool mode1, bool applique);
  virtual int ValUx(int voieX, float U1);
  virtual void prepareTousPRX(bool applique);
  virtual bool prepareInterfacePourAcq(bool forceK4);
  virtual void determine_tSkipAcquisition();
  virtual int filtreNbPts(int nbPts1);
  virtual float filtreUSeuilAuto();
  // Base: SetNdt(dt1, tSkipAcq, ndt).
  virtual void SetNdt(double dt1);
  virtual void SetNdt(double dt1, double tSkipAcq1, std::int64_t& ndt1);
  virtual void DetermineNBPt0XMAx(int nbVA2, std::int64_t& nbPts0XMax2);
  virtual void setDureesGeneriques(double& dureeTotale1, double& dt1, std::int64_t& nbPts1,
                                   std::int64_t& nbPtsAff1, std::int64_t& nbPts0XMax1,
                                   std::int64_t& ndt1, double tSkipAcq1);
  // Base: modeAcq := -1.
  virtual void setDurees(double dureeTotale1, std::int64_t nbPts1, bool applique);
  virtual void setDurees(bool applique);
  // A sweep without the displayed-point bookkeeping; not called in the program.
  virtual void setDurees1(double dureeTotale1, std::int64_t nbPts1, bool applique);
  // Base: modeAcq := -1.
  virtual void setDureesSpectrePm(double dureeTotale1, std::int64_t nbPts1, bool applique);
  virtual void MAJCoNbPPP();
  virtual bool ElimineAliasing();
  // Base: false, so that a unit which cannot compare its timing never lets new curves join
  // curves that may come from another sweep.
  virtual bool memesParametresTemporels();
  virtual void memoriseParametresTemporels();
  virtual int setVoieSynchro(int voie1, bool applique);
  virtual void setSensDeclSeuil(int sensDecl1, bool applique);
  virtual void setSensDeclEchelon(int sensDecl1, bool applique);
  virtual void setPretrig(float tauxPretrig1, bool applique);
  virtual void setPretrigPmSpectre(float tauxPretrig1, bool applique);
  virtual void setPretrig(int idxPretrig1, bool applique);
  virtual void getNbPtsPretrig();  // reads the pretrigger back; not called in the program
  virtual void setModeDeclenchement(int modeDecl1, bool applique);
  virtual void setSeuilDecl(float ValSeuilDecl1);
  virtual void getDTPretrig();
  virtual bool synchroDisponible();
  virtual void declencheAcq();
  virtual void arreteAcq();
  // The unit's continuous acquisition: the scope repeats single acquisitions instead, so nothing
  // in the program starts or stops one.
  virtual void declencheAcqContinue();
  virtual void arreteAcqContinue();
  // One direct reading of every signal input into VoiesX[].mesDir; not called in the program.
  virtual void MesureDirecte();
  virtual void PrepareIdxTraitPm(const std::vector<int>& cnxActifs, std::vector<int>& idxTraitt1);
  virtual void PrepareIdxTraitME();
  virtual void determine_tSkipEmission();
  virtual void prepareTousPRXSA(int SA, bool applique);
  virtual void prepareInterfaceSA(int SA);
  virtual void setDureesSA(int SA, double& dureeTotale1, std::int64_t& nbPts1, bool applique);
  virtual void PrepRemplissageRAM(int deb, int nbPts1);
  virtual void FinRemplissageRAM();
  virtual void setMonocoupSA(int SA, bool monocoupSA0);
  virtual int ValUxSA(int SA, float U1);
  virtual void declencheSA(int SA);
  virtual void arreteSA(int SA);
  virtual void MAJFreqMaxGBF();
  virtual bool detectionCapteursBAse(bool TestModif);
  virtual std::uint8_t CapteurBase(std::uint8_t canal);
  // Base: CapteurBase(canal).
  virtual std::uint8_t Capteur(std::uint8_t canal);
  virtual void CapDefaut(int voieA);
  // Builds IntitulesVoies; not called in the program (the scope window writes the captions).
  virtual void prepareIntitulesVoies();
  // The scope window passes the states of its sensor buttons (button 1 and button 2 of each
  // channel) and its sensitivity lists; the unit rewrites them after a sensor change.
  virtual void MAJChangementCapteur(std::vector<TBoutonCapteur>& SBCapteurs1,
                                    std::vector<TBoutonCapteur>& SBCapteurs2,
                                    std::vector<std::vector<float>>& SensibsUt1,
                                    std::vector<std::vector<QString>>& sSensibsUt1);
  virtual bool SelectionModeDiffPossible(std::uint8_t canal);
  virtual bool Presente();
  virtual int LireFifoBASE(TPtrFifoQL7 aPtrFifoQL7);
  virtual int LireFifo(TPtrFifoQL7 aPtrFifoQL7);
  virtual void EcrireFifo(TPtrFifoQL7 aPtrFifoQL7, int aSize);
  virtual int TailleTransfertFifo(int aTaille);
  virtual void ViderFifo();
  virtual std::uint8_t GetRegistre(std::uint8_t aAdr);
  virtual void SetRegistre(std::uint8_t aAdr, std::uint8_t Value);
  virtual std::uint8_t registre1(std::uint8_t aAdr);  // as GetRegistre; not called
  virtual bool RisqueAliasing();
  // 1 present, -1 absent; base 0. Not called in the program: the scope window and its loops
  // look for the unit with Presente.
  virtual int presentePendantAcq();
  virtual void PrepareParTemp_UPer(TuPer& uPer1, int SA, int option);
  virtual void prepareParamPts_Uper(int SA, double per1, int nbPtsMin1, std::int64_t& nbPtsG1,
                                    double& dureeG1);
  virtual void prepareDATA_UPer(TuPer& uPer1, int SA, int option);
  virtual void prepareParTemp_UContinue(float uContinue1, int SA);
  virtual void prepareParTemp_ModAmpl(TuPer& uMod, TuPer& uPor1, int SA);
  virtual void prepareDATA_ModAmpl(TuPer& uMod, TuPer& uPor1, int SA);
  virtual void prepareParTemp_ModFreq(TuPer& uMod, TuPer& uPor1, int SA);
  virtual void prepareDATA_ModFreq(TuPer& uMod, TuPer& uPor1, int SA);
  virtual void prepareParTemp_Salves(TuSalve& USalve1, int SA);
  virtual void prepareDATA_Salves(TuSalve& USalve1, int SA);
  virtual void prepareParTemp_Impulsion(TuImpulsion& uImp1, int SA);
  virtual void prepareDATA_Impulsion(TuImpulsion& uImp1, int SA);
  virtual void EmissionFrequenceBodeZ(long double& perEm, long double& freqEm, long double ampEm,
                                      int SAUt);
  virtual void MAJEmissionQL7(int mg1, int voie1, int contexte);
  virtual void ReprepareEmission(int mg9, int SAUt);
  virtual void PartageRAMTorva(int mg9, int SAUt);
  virtual void PrepareParametresPeriode_Salve(int numSA);
  virtual QString GetCapU(int numV);
  virtual QString GetCapUInd(int numV);
  // The input's name ("EA1") and its formula variable ("u[1]"); not called in the program.
  virtual QString getCapEA(int numV);
  virtual QString getCapVM(int numV);

  // ---- Ordinary operation ---------------------------------------------------------------------

  // Sample table of a DC level; nothing in the base class.
  void prepareDATA_UContinue(float uContinue1, int SA);
};
