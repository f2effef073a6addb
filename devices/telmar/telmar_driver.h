#pragma once
// The driver of the Telmar unit (unit-type code 3). It never talks to the board itself: the
// Telmar driver library (libtelmar.so, telmar/telmar_exports.h) owns the USB link and the
// board's command set. The driver loads the library at run time, binds its exports by name and
// turns every unit operation into calls of them.
//
// Four analog inputs V1 to V4 (index 0 to 3) with four calibres each (±30, ±15, ±10, ±1 V), a
// 12-bit converter, two generator outputs, four sensor connectors (library channels 4 to 7).
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "devices/telmar/telmar_library_interface.h"
#include "devices/unit/acquisition_unit.h"
#include "platform/library_loader.h"

// Library unit status (DonneStatusCentrale).
enum TStatusCentrale : std::uint8_t {
  TS_NON_CONNECTE = 0,
  TS_PRETE = 1,
  TS_COMMUNICATION_EN_COURS = 2,
  TS_ACQUISITION_EN_COURS = 3,
};

enum TSourceDeclenchement : std::uint8_t {
  _SOURCE_AUCUNE = 0,
  _SOURCE_EXTERNE = 1,
  _SOURCE_EA1 = 2,
  _SOURCE_EA2 = 3,
  _SOURCE_EA3 = 4,
  _SOURCE_EA4 = 5,
};

enum TSensDeclenchement : std::uint8_t { _SEUIL = 0, _MONTANT = 1, _DESCENDANT = 2 };

enum TEtatLED : std::uint8_t { LED_ETEINT = 0, LED_BLEU = 1, LED_ROUGE = 2, LED_MAUVE = 3 };

// The channel list given to the library: entry k holds channel k when acquired, else -1.
using TOrdreVoie = std::array<std::int32_t, TELMAR_TAILLE_ORDRE_VOIE>;

// Calibration of the unit as the driver keeps it: volts = Ampli_EA × code + Offset_EA per input
// and calibre index; code = Ampli_SA × volts + Offset_SA per output.
struct TCalibrageTELMAR {
  std::array<std::array<float, 4>, 4> Ampli_EA{};
  std::array<std::array<float, 4>, 4> Offset_EA{};
  std::array<std::array<bool, 4>, 4> Interdit{};  // rejected calibration: calibre not used
  std::array<float, 2> Ampli_SA{};
  std::array<float, 2> Offset_SA{};
};

// The verdict on one measured calibre: the gain and offset to use, and whether the measurement
// was rejected. u1 and u2 are the library's values of codes 500 and 3500, calibre in volts.
struct TCalibreMesure {
  float gain = 0.0f;
  float offset = 0.0f;
  bool interdit = false;
};
TCalibreMesure EvalueCalibre(float u1, float u2, double calibre);

// The unit's grid of sampling periods, in seconds: two significant digits of nanoseconds from
// 1 µs up, one below, never under 100 ns.
double GrilleTe(double te);
// The next larger period of the grid.
double GrilleTeSuivante(double te);

class TTORVATELMAR : public TCentrale {
 public:
  TTORVATELMAR(const QString& sDLL, int logiUti1);
  explicit TTORVATELMAR(int logiUti1);
  ~TTORVATELMAR() override;

  using TCentrale::setDurees;
  using TCentrale::setPretrig;
  using TCentrale::SetNdt;

  // ---- Fields ----------------------------------------------------------------------------------
  bool calibrageFait = false;
  TStatusCentrale status = TS_NON_CONNECTE;  // declared, not maintained by the driver
  bool DLL_Chargee = false;
  TCalibrageTELMAR calibrageTELMAR;
  TOrdreVoie aTabOrdreVoies1{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  double aTe1 = 0.0;
  std::int32_t aNombreDePoint1 = 0;
  TSourceDeclenchement aSourceTrigger1 = _SOURCE_AUCUNE;
  TSensDeclenchement asensDeclenchement1 = _SEUIL;
  double aSeuil1 = 0.0;
  std::int32_t aPreTrig1 = 0;
  bool aModePermanent1 = false;
  QString aStrMessageErreur1;
  std::array<std::uint16_t, 256> fifo{};  // not used by this driver
  int TailleFifo = 0;
  bool recupCommencee = false;
  bool recupTerminee = false;
  std::vector<std::int32_t> ptTableauInt;
  std::vector<std::int32_t> ptTableauInt1;
  QString MSGErreurAcq;
  std::int64_t NBValTrame = 0;
  std::int64_t nbValPretrig = 0;
  float tauxPreTrigSupp = 1.0f;
  int psc1 = 0;
  int psc2 = 0;
  int pscMin = 4;
  int ptDePlus = 0;
  int epsNbPts = 0;
  int nbptsNper = 0;
  int t1Attente = 0;
  // Reading state of the frame.
  std::int64_t idxValfront = 0;
  std::int64_t idxValFin = 0;
  int nbValFifo = 0;
  int nbValLuesFifoEnCours = 0;
  int nbTotalValRestantes = 0;
  int nbValTotalLues = 0;
  int nbValRestantATransmettre = 0;
  int nbDonneesRenvoyees = 0;
  int nbDonneesALire = 0;
  int nbValpretrigALire = 0;
  int nbValPretrigLues = 0;
  int etapeAcq = 0;
  int idxFinPretrigRenvoi = 0;
  int idxFrontPretrigRenvoi = 0;
  bool premierPassageICI = false;
  // Generator outputs: sample-period code and its index in the output period table, the
  // output whose sample list is being filled, the lists themselves (volts).
  TPaire<std::uint8_t> codeTemporisationSA;
  TPaire<int> idxCodeTemporisationSA;
  int SA_RemplissageRAM = 1;
  TPaire<std::vector<double>> RAM_SAi;
  // The library found the sample stream out of step and ended the acquisition: nothing more of
  // this frame can be trusted, and the reading ends in error (kFifoErreurTelmar) until the next
  // start. It is a unit error, not the sound card's interrupted stream: the loop then takes the
  // frame again, and checks the unit's presence when the errors go on.
  bool fluxRompu = false;
  static constexpr int kFifoErreurTelmar = -10;
  // The last sweep request found no unit on the link (the sweep itself is kept).
  bool uniteAbsente = false;
  TFonctionsTelmar fonctions;

  // ---- Binding, construction, presence ---------------------------------------------------------
  // Loads and binds the library; throws EChargementBibliotheque with the user's message.
  std::intptr_t ChargeDLL(const QString& fileName, int& status1);
  void free(bool libererDLL) override;
  void Reset() override;
  void arretSorties();
  bool Presente() override;
  // The control bar counts the unit as connected only for the plain board.
  bool CompteeConnectee();

  // ---- Inputs, calibres, calibration ----------------------------------------------------------
  void RecupereCalibration() override;
  void MAJCalibrage() override;
  double Ux(int voieX, int vNum) override;
  TConversionEntree ConversionEntree(int voieX) override;
  void activeVoieA(std::uint8_t numV, bool applique) override;
  void desactiveVoieA(std::uint8_t numV, bool applique) override;
  void setVoieCanal(std::uint8_t canal1, std::uint8_t voieCanal1, bool applique) override;
  void setCal(std::uint8_t numV, int cal1, bool applique) override;
  void prepareCalibreAdapte(int voie1, float v1max) override;
  bool SelectionModeDiffPossible(std::uint8_t canal) override;
  int setVoieSynchro(int voie1, bool applique) override;
  QString getIntituleVoie(int numV) override;
  QString getIntituleVoieSimplifie(int numV) override;
  QString getIntituleVoieTresSimplifie(int numV) override;
  int idxAffVoies(int numV) override;
  QString GetCapU(int numV) override;
  QString GetCapUInd(int numV) override;
  QString getCapEA(int numV) override;
  QString getCapVM(int numV) override;
  void attente(int dureems);
  // Name of sensor connector numV as the library gives it.
  QString NomVoie(int numV);
  void PrepareIdxTraitPm(const std::vector<int>& cnxActifs, std::vector<int>& idxTraitt1) override;
  void PrepareIdxTraitME() override;

  // ---- Timing, pretrigger ------------------------------------------------------------------------
  double CalibreTe1(double Te1, const TOrdreVoie& ordre);
  double TeSuperieurSuivant(double Te1);
  void SetNdt(double dt1, double tSkipAcq1, std::int64_t& ndt1) override;
  void DetermineNBPt0XMAx(int nbVA2, std::int64_t& nbPts0XMax2) override;
  void setDureesGeneriques(double& dureeTotale1, double& dt1, std::int64_t& nbPts1,
                           std::int64_t& nbPtsAff1, std::int64_t& nbPts0XMax1, std::int64_t& ndt1,
                           double tSkipAcq1) override;
  void setDurees(double dureeTotale1, std::int64_t nbPts1, bool applique) override;
  void setDurees(bool applique) override;
  // A sweep as asked, without the displayed-point and pretrigger bookkeeping.
  void setDurees1(double dureeTotale1, std::int64_t nbPts1, bool applique) override;
  // The sweep of a spectrum: the period is the duration over the points, not a grid value.
  void setDureesSpectrePm(double dureeTotale1, std::int64_t nbPts1, bool applique) override;
  void MAJDurees(bool applique);
  void MAJTailleRAMAcq();
  void MAJCoNbPPP() override;
  void determine_tSkipAcquisition() override;
  int filtreNbPts(int nbPts1) override;
  float filtreUSeuilAuto() override;
  bool memesParametresTemporels() override;
  void memoriseParametresTemporels() override;
  void setPretrig(float tauxPretrig1, bool applique) override;
  void setPretrig(int idxPretrig1, bool applique) override;
  void setPretrigPmSpectre(float tauxPretrig1, bool applique) override;
  // Without a trigger the first sample is the start; otherwise the reading placed it already.
  void getDTPretrig() override;
  bool RisqueAliasing() override;
  bool ElimineAliasing() override;

  // ---- Acquisition settings ----------------------------------------------------------------------
  void prepareTousPRX(bool applique) override;
  bool prepareInterfacePourAcq(bool forceK4) override;
  void MAJFreqMaxGBF() override;
  // ---- Sensors and generator outputs ---------------------------------------------------------
  std::uint8_t CapteurBase(std::uint8_t canal) override;
  std::uint8_t Capteur(std::uint8_t canal) override;
  void CapDefaut(int voieA) override;
  bool detectionCapteursBAse(bool TestModif) override;
  void MAJChangementCapteur(std::vector<TBoutonCapteur>& SBCapteurs1,
                            std::vector<TBoutonCapteur>& SBCapteurs2,
                            std::vector<std::vector<float>>& SensibsUt1,
                            std::vector<std::vector<QString>>& sSensibsUt1) override;
  void determine_tSkipEmission() override;
  void setDureesSA(int SA, double& dureeTotale1, std::int64_t& nbPts1, bool applique) override;
  void prepareTousPRXSA(int SA, bool applique) override;
  void prepareInterfaceSA(int SA) override;
  int ValUxSA(int SA, float U1) override;
  void PrepRemplissageRAM(int deb, int nbPts1) override;
  void FinRemplissageRAM() override;
  void declencheSA(int SA) override;
  void arreteSA(int SA) override;
  void PartageRAMTorva(int mg9, int SAUt) override;

  // ---- Output tables (devices/waveforms/output_tables.h) ----
  void PrepareParTemp_UPer(TuPer& uPer1, int SA, int option) override;
  void prepareParamPts_Uper(int SA, double per1, int nbPtsMin1, std::int64_t& nbPtsG1,
                            double& dureeG1) override;
  void prepareDATA_UPer(TuPer& uPer1, int SA, int option) override;
  void prepareParTemp_UContinue(float uContinue1, int SA) override;
  void prepareDATA_UContinue(float uContinue1, int SA);
  void prepareParTemp_ModAmpl(TuPer& uMod, TuPer& uPor1, int SA) override;
  void prepareDATA_ModAmpl(TuPer& uMod, TuPer& uPor1, int SA) override;
  void prepareParTemp_ModFreq(TuPer& uMod, TuPer& uPor1, int SA) override;
  void prepareDATA_ModFreq(TuPer& uMod, TuPer& uPor1, int SA) override;
  void prepareParTemp_Salves(TuSalve& USalve1, int SA) override;
  void prepareDATA_Salves(TuSalve& USalve1, int SA) override;
  void prepareParTemp_Impulsion(TuImpulsion& uImp1, int SA) override;
  void prepareDATA_Impulsion(TuImpulsion& uImp1, int SA) override;
  void ReprepareEmission(int mg9, int SAUt) override;
  void MAJEmissionQL7(int mg1, int voie1, int contexte) override;
  void EmissionFrequenceBodeZ(long double& perEm, long double& freqEm, long double ampEm,
                              int SAUt) override;

  void setModeDeclenchement(int modeDecl1, bool applique) override;
  void setSensDeclSeuil(int sensDecl1, bool applique) override;
  void setSensDeclEchelon(int sensDecl1, bool applique) override;
  void setSeuilDecl(float ValSeuilDecl1) override;
  void declencheAcq() override;
  void arreteAcq() override;
  int TailleTransfertFifo(int aTaille) override;
  int LireFifo(TPtrFifoQL7 aPtrFifoQL7) override;
  void MesureDirecte() override;

 private:
  void FacteursModeDeclenchement(std::int64_t nbPtsAff);
  // The pretrigger points for N displayed points (N may be lowered to make room for the extra
  // points in trigger mode 1).
  void PointsPretrig(std::int64_t& N, double periode);
  int PretrigBibliotheque(std::int64_t P) const;
  // The library's period for a request, never below the request itself.
  double CalibreTeBibliotheque(double te);
  int LED(int voie, TEtatLED etat);
  // FIFO reading (one function per stage of the frame's reading).
  int LitBibliotheque(int demande, std::vector<std::int32_t>& tampon, bool apresDeclenchement);
  int RemetBloc(TPtrFifoQL7 fifo1);
  bool DelaiDepasse(double debutMs, int facteur);
  void PauseEntreLectures();
  int AttenteDeclenchement(TPtrFifoQL7 fifo1);
  int LitPretrig(TPtrFifoQL7 fifo1);
  int RemetPretrig(TPtrFifoQL7 fifo1);
  int LitSuiteTrame(TPtrFifoQL7 fifo1);
  int RemetTrame(TPtrFifoQL7 fifo1);
  void PlaceDeclenchement();
  void InterpoleDeclenchement(int p);
  double uSynchro(std::int64_t echantillon);
  bool SchemaTrame() const { return modeRecuperation == 1; }

  platform::SharedLibrary bibliotheque_;
};

// The name the program's other parts use for the Telmar driver.
using TTelmar = TTORVATELMAR;
