#pragma once
// The driver of the QL7 unit and of its simulator. It reaches the unit only through the QL7
// driver library (the maker's libql7.so, or libql7sim.so for the simulator), loaded at run time
// by path and bound by function name; nothing links against it.
//
// This file holds the driver's own fields, its construction and destruction, the binding of the
// library and the thin wrappers around its functions, presence, calibration, the calibration
// memo and the value conversion of the inputs.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "devices/ql7/library_load_error.h"
#include "devices/ql7/ql7_library_interface.h"
#include "devices/unit/acquisition_unit.h"
#include "platform/library_loader.h"

class TQL7 : public TCentrale {
 public:
  // Binds the library named by sDLL (its file name chooses the real unit or the simulator),
  // detects the unit and reads its calibration. A library that cannot be loaded leaves the
  // unit not installed; a library that lacks a function raises EChargementBibliotheque.
  TQL7(const QString& sDLL, int logiUti1);
  explicit TQL7(int logiUti1);
  ~TQL7() override;

  // ---- Fields, in their declared order -------------------------------------------------------

  TCalibrageQL7 fCalibrageQL7{};
  // Weight of the 3-bit calibre code of input i in the calibre word: 8 to the power i.
  std::array<int, 8> cGainX{};
  // The bound library functions; empty until bound.
  ql7::FnReset QL7_Reset = nullptr;
  ql7::FnPresent QL7_Present = nullptr;
  ql7::FnLireRegistre QL7_LireRegistre = nullptr;
  ql7::FnEcrireRegistre QL7_EcrireRegistre = nullptr;
  ql7::FnViderFifo QL7_ViderFifo = nullptr;
  ql7::FnTailleTransfertFifo QL7_TailleTransfertFifo = nullptr;
  ql7::FnEcrireFifo QL7_EcrireFifo = nullptr;
  ql7::FnRecupereCalibration QL7_RecupereCalibration = nullptr;
  ql7::FnLireFifo QL7_LireFifo = nullptr;
  ql7::FnAfficheInfos QL7_AfficheInfos = nullptr;
  // Shadow registers of the acquisition side.
  std::uint8_t PR_VoiesAA00 = 0;
  std::uint8_t PR_CalEA01 = 0;
  std::uint8_t PR_CalEA02 = 0;
  std::uint8_t PR_CalEA03 = 0;
  std::uint8_t PR_skip04 = 0;
  std::uint8_t PR_skip05 = 0;
  std::uint8_t PR_skip06 = 0;
  std::uint8_t PR_skip07 = 0;
  std::uint8_t PR_skip08 = 0;
  std::uint8_t PR_nbpts09 = 0;
  std::uint8_t PR_nbpts0A = 0;
  std::uint8_t PR_nbpts0B = 0;
  std::uint8_t PR_ModeDiff0C = 0;
  std::uint8_t PR_SA1nbPts0D = 0;
  std::uint8_t PR_SA1nbPts0E = 0;
  std::uint8_t PR_SA1nbPts0F = 0;
  std::uint8_t PR_SA2nbPts10 = 0;
  std::uint8_t PR_SA2nbPts11 = 0;
  std::uint8_t PR_SA2nbPts12 = 0;
  std::uint8_t PR_SA1skip13 = 0;
  std::uint8_t PR_SA1skip14 = 0;
  std::uint8_t PR_SA1skip15 = 0;
  std::uint8_t PR_SA1skip16 = 0;
  std::uint8_t PR_SA1skip17 = 0;
  std::uint8_t PR_SA2skip18 = 0;
  std::uint8_t PR_SA2skip19 = 0;
  std::uint8_t PR_SA2skip1A = 0;
  std::uint8_t PR_SA2skip1B = 0;
  std::uint8_t PR_SA2skip1C = 0;
  std::uint8_t PR_DeclenchementG1D = 0;
  std::uint8_t PR_SeuilTrig1E = 0;
  std::uint8_t PR_SeuilTrig1F = 0;
  std::uint8_t PR_NbPtsPreTrig20 = 0;
  std::uint8_t PR_NbPtsPreTrig21 = 0;
  std::uint8_t PR_NbPtsPreTrig22 = 0;
  std::uint8_t PR_HysteresisTrig23 = 0;
  std::uint8_t PR_DataPreTrig6B = 0;
  std::uint8_t PR_DataPreTrig6C = 0;
  std::uint8_t PR_DataPostTrig6D = 0;
  std::uint8_t PR_DataPostTrig6E = 0;
  std::uint8_t PR_DTrigExt6F = 0;
  std::uint8_t PR_DTrigExt70 = 0;
  std::uint8_t PR_DTrigExt71 = 0;
  std::uint8_t PR_DTrigExt72 = 0;
  int modeTe = 0;  // 0: sampling step 100 ns; 1: 2 µs
  std::uint8_t Hysteresis = 0;  // not used
  // Acquisitions started and not yet stopped (the driver's own counter; hides the base field).
  int NbProcessus = 0;
  int NbPtsTampon = 0;  // not used
  // Shadow registers of the generator outputs.
  std::uint8_t PR_SAMonocoup4C = 0;
  std::uint8_t PR_SAActive45 = 0;
  std::uint8_t PR_SADebutRam46 = 0;
  std::uint8_t PR_SADebutRam47 = 0;
  std::uint8_t PR_SADebutRam48 = 0;
  std::uint8_t PR_SAFinRam49 = 0;
  std::uint8_t PR_SAFinRam4A = 0;
  std::uint8_t PR_SAFinRam4B = 0;
  // Output value tables of the direct output programming operations.
  TPaire<std::vector<float>> us;
  int SensPLB0_3 = 0;  // port B halves: 1 output, 0 input
  int SensPLB4_7 = 0;
  std::array<std::uint8_t, 8> vpb{};  // port B bit values
  std::uint8_t PR_Port_B_Sens = 0;
  std::uint8_t PR_Port_B_Valeur = 0;
  std::uint8_t PR_Capteur_00 = 0;  // not used
  std::uint8_t PR_Capteur_01 = 0;
  std::uint8_t PR_Capteur_02 = 0;
  std::uint8_t PR_Capteur_03 = 0;
  // Last sensor code seen on each sensor connector; -10000 at creation.
  std::array<int, 4> capteurs0{};

  // ---- Operations of the unit ----------------------------------------------------------------

  void Reset() override;
  void RecupereCalibration() override;
  void MAJCalibrage() override;
  void prepareTMemoCalibrage(TMemoCalibrage& memoCalibrage1) override;
  void MemoriseCalibrage(TMemoCalibrage& memoCalibrage1) override;
  void RestitueCalibrage(const TMemoCalibrage& memoCalibrage1) override;
  // With libererDLL: resets the unit and unloads the library. Without: the library stays loaded
  // for the rest of the process and the unit is left as it is. Destroys the object.
  void free(bool libererDLL) override;
  double Ux(int voieX, int vNum) override;
  TConversionEntree ConversionEntree(int voieX) override;
  int ValUx(int voieX, float U1) override;
  bool Presente() override;
  int LireFifoBASE(TPtrFifoQL7 aPtrFifoQL7) override;
  int LireFifo(TPtrFifoQL7 aPtrFifoQL7) override;
  void EcrireFifo(TPtrFifoQL7 aPtrFifoQL7, int aSize) override;
  int TailleTransfertFifo(int aTaille) override;
  void ViderFifo() override;
  std::uint8_t GetRegistre(std::uint8_t aAdr) override;
  void SetRegistre(std::uint8_t aAdr, std::uint8_t Value) override;
  std::uint8_t registre1(std::uint8_t aAdr) override;
  int presentePendantAcq() override;

  // ---- Channels, calibres, timing, trigger and acquisition ----
  // Every setter that takes `applique` ends with prepareTousPRX(applique), then
  // CentralePretePourAcq := applique.

  // Captions of the inputs: "u[EA0_M]", "u[EA2_EA6]" (channel 2 differential), "u[EA5]".
  QString getIntituleVoie(int numV) override;
  QString getIntituleVoieSimplifie(int numV) override;
  QString getIntituleVoieTresSimplifie(int numV) override;
  int idxAffVoies(int numV) override;
  QString GetCapU(int numV) override;
  QString GetCapUInd(int numV) override;
  QString getCapEA(int numV) override;
  QString getCapVM(int numV) override;
  // Inputs, channels and calibres.
  void activeVoieA(std::uint8_t numV, bool applique) override;
  void desactiveVoieA(std::uint8_t numV, bool applique) override;
  void setModeDiff(int canal1, bool mode1, bool applique) override;
  bool SelectionModeDiffPossible(std::uint8_t canal) override;
  void setCal(std::uint8_t numV, int cal1, bool applique) override;
  void prepareCalibreAdapte(int voie1, float v1max) override;
  // Time of point pt1 of the sweep: pt1 × dt0X.
  float tx(int pt1);
  // Timing: the sampling step (100 ns, or 2 µs when both inputs of a single-ended channel are
  // acquired), the period multiple and the sweep solver.
  void determine_tSkipAcquisition() override;
  int filtreNbPts(int nbPts1) override;
  float filtreUSeuilAuto() override;
  using TCentrale::SetNdt;
  void SetNdt(double dt1, double tSkipAcq1, std::int64_t& ndt1) override;
  void DetermineNBPt0XMAx(int nbVA2, std::int64_t& nbPts0XMax2) override;
  void setDureesGeneriques(double& dureeTotale1, double& dt1, std::int64_t& nbPts1,
                           std::int64_t& nbPtsAff1, std::int64_t& nbPts0XMax1, std::int64_t& ndt1,
                           double tSkipAcq1) override;
  void setDurees(double dureeTotale1, std::int64_t nbPts1, bool applique) override;
  // Re-applies the current sweep: its duration and its displayed point count.
  void setDurees(bool applique) override;
  void setDurees1(double dureeTotale1, std::int64_t nbPts1, bool applique) override;
  void setDureesSpectrePm(double dureeTotale1, std::int64_t nbPts1, bool applique) override;
  void MAJCoNbPPP() override;
  bool memesParametresTemporels() override;
  void memoriseParametresTemporels() override;
  // Trigger and pretrigger.
  int setVoieSynchro(int voie1, bool applique) override;
  void setSensDeclSeuil(int sensDecl1, bool applique) override;
  void setSensDeclEchelon(int sensDecl1, bool applique) override;
  void setModeDeclenchement(int modeDecl1, bool applique) override;
  void setSeuilDecl(float ValSeuilDecl1) override;
  void setPretrig(float tauxPretrig1, bool applique) override;
  void setPretrigPmSpectre(float tauxPretrig1, bool applique) override;
  void setPretrig(int idxPretrig1, bool applique) override;
  void getNbPtsPretrig() override;
  void getDTPretrig() override;
  // Registers and acquisition.
  void prepareTousPRX(bool applique) override;
  bool prepareInterfacePourAcq(bool forceK4) override;
  void declencheAcq() override;
  void arreteAcq() override;
  void declencheAcqContinue() override;
  void arreteAcqContinue() override;
  void MesureDirecte() override;
  void PrepareIdxTraitPm(const std::vector<int>& cnxActifs, std::vector<int>& idxTraitt1) override;
  void PrepareIdxTraitME() override;
  // One direct reading of input voie1 into mesure1: 0, or 1 (and 0 in mesure1) when the input
  // is not active. Nothing in the program calls it (a host reading one input directly would).
  int Acquisition1Voie(int voie1, std::uint16_t& mesure1);

  // ---- Ordinary operations -------------------------------------------------------------------
  // Nothing in the program calls these two: they serve whoever looks into the unit by hand.

  // Shows the simulator's information window; only for the unit whose serial is "QLSIMUL".
  void AfficheInfos();
  // One line describing the control register into SLReg; SLPR stays empty.
  void decodeRegistre(QStringList& SLReg, QStringList& SLPR);

  // ---- Generator outputs, port B and sensors ----
  // Each output plays a table of 12-bit codes from the unit's output memory (262144 places):
  // output 1's table starts at 0, output 2's ends at the top. Outputs are numbered 1 and 2;
  // 3 means both in the start, stop and settings operations.

  // Output timing and memory (the emission operations of the waveforms use these).
  void determine_tSkipEmission() override;
  void MAJFreqMaxGBF() override;
  void setDureesSA(int SA, double& dureeTotale1, std::int64_t& nbPts1, bool applique) override;
  void prepareTousPRXSA(int SA, bool applique) override;
  void prepareInterfaceSA(int SA) override;
  void PrepRemplissageRAM(int deb, int nbPts1) override;
  void FinRemplissageRAM() override;
  void setMonocoupSA(int SA, bool monocoupSA0) override;
  // Code of the voltage U1 on output SA, limited to 0..4095; UxSA is the inverse, in ±10 V.
  int ValUxSA(int SA, float U1) override;
  double UxSA(int SA, int vNum);  // not called in the program
  // Start and stop. SAactive of an output follows the last start or stop request naming it.
  void declencheSA(int SA) override;
  void arreteSA(int SA) override;

  // Direct output programming (outputs other than 1 and 2 are taken as output 1, except that
  // DeclencheEmission(3) starts both). These belong to the driver's public interface for a
  // host that programs the outputs itself: nothing in the program calls them, the scope and
  // the generator windows go through the emission operations of the waveforms.
  void declencheSAetAcq(int SA);  // starts the acquisition and the outputs named; not called
  void ArreteSAetAcq();           // stops them all; not called in the program
  void EmissionUContinue(int SAi, float U1);     // a DC level in volts; not called
  void EmissionValContinue(int SAi, int vNum);   // a DC level as a raw code; not called
  void ExempleEmissionX(int SA);                 // a demonstration sawtooth; not called
  // The sample period and count of a value table filled with PlaceValeur and sent with
  // TransmetValeurs; none of the three is called in the program.
  void ParametreEmission(int SAi, float deltat, std::int64_t nbVal);
  void PlaceValeur(int SAi, int position, float valeur);  // one value of the table; not called
  void TransmetValeurs(int SAi);  // the settings, then the table in blocks of 256; not called
  void DeclencheEmission(int SAi);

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
  void PartageRAMTorva(int mg9, int SAUt) override;
  void PrepareParametresPeriode_Salve(int numSA) override;

  // Port B: eight bits in two halves, each with its own direction (1 output, 0 input), made an
  // output or an input automatically by the operations that write or read it. The port is part
  // of the driver's public interface: nothing in the program reads or writes it.
  void configureSensPLB0_3(int ES);
  void configureSensPLB4_7(int ES);
  void EmetPLB0_3();  // bits 0..3 from vpb; not called in the program
  void EmetPLB4_7();  // bits 4..7 from vpb; not called in the program
  void litPLB0_3();   // bits 0..3 into vpb; not called in the program
  void litPLB4_7();   // bits 4..7 into vpb; not called in the program
  void emetPLB(std::uint8_t numBit, std::uint8_t val1);  // one bit; not called in the program
  std::uint8_t litPLB(std::uint8_t numBit);              // one bit; not called in the program

  // Sensors on the four sensor connectors (connector: first input, second input): 0: 0, 1;
  // 1: 5, 4; 2: 2, 3; 3: 7, 6. Connectors 2p and 2p+1 serve display channels 2p and 2p+1.
  void setVoieCanal(std::uint8_t canal1, std::uint8_t voieCanal1, bool applique) override;
  bool detectionCapteursBAse(bool TestModif) override;
  std::uint8_t CapteurBase(std::uint8_t canal) override;
  std::uint8_t Capteur(std::uint8_t canal) override;
  void CapDefaut(int voieA) override;
  void prepareIntitulesVoies() override;
  void MAJChangementCapteur(std::vector<TBoutonCapteur>& SBCapteurs1,
                            std::vector<TBoutonCapteur>& SBCapteurs2,
                            std::vector<std::vector<float>>& SensibsUt1,
                            std::vector<std::vector<QString>>& sSensibsUt1) override;

 private:
  // Loads and binds the library; true when it is bound.
  virtual bool ChargeDLL();
  // The function, after checking that the library is loaded and the function bound; raises
  // FNomDLL + " n'est pas chargé" otherwise.
  template <typename Fn>
  Fn Lie(Fn fonction) const;
  void OublieBibliotheque();
  bool EstSimulateur() const;

  platform::SharedLibrary bibliotheque_;
};

template <typename Fn>
Fn TQL7::Lie(Fn fonction) const {
  if (HandleDLL == 0 || fonction == nullptr || !bibliotheque_.isOpen()) {
    throw EChargementBibliotheque(FNomDLL + QStringLiteral(" n'est pas chargé"));
  }
  return fonction;
}
