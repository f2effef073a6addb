#pragma once
// The driver of the K4 unit: three analog inputs "EA1" to "EA3" (±25 V, 12-bit codes) and one
// generator output (at most 5 V), reached over the module's K4 link (k4_link.h).
//
// This file holds the driver's fields, its construction and every default it sets, the
// presence check, the calibration block read from the unit and its conversion into
// coefficients, the value conversions of the inputs, the captions and destruction.
//
// Every driver object works on the one link of the module (k4::liaisonK4()): the program keeps
// at most one K4 driver alive at a time. CentraleInstallee always follows whether that link has
// its D2XX library loaded and bound.
#include <QChar>
#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "devices/k4/k4_link.h"
#include "devices/unit/acquisition_unit.h"

// The 128-byte calibration block that the unit sends after the "0" command, little-endian and
// without padding, copied byte for byte.
#pragma pack(push, 1)
struct TCalibrageK4 {
  float AmpliCan[4];             // gain of inputs 0..3, volts per code
  float OffsetCan[4];            // offset of inputs 0..3, volts
  float AmpliDac;                // gain of the output, codes per volt
  float OffsetDac;               // offset of the output, codes
  std::uint16_t ReglageZeroDAc;  // not used
  std::uint32_t ST_NS;           // not used
  std::uint8_t ST_OK;            // not used
  std::uint8_t Dummy2[17];
  std::uint8_t NumeroSerie[16];  // 8-bit characters, zero-terminated when shorter than 16
  std::uint8_t DateCalibration[16];
  std::uint8_t Dummy[32];
};
#pragma pack(pop)
static_assert(sizeof(TCalibrageK4) == 128, "the calibration block is 128 bytes");
static_assert(std::endian::native == std::endian::little,
              "the calibration block is copied as it comes, little-endian");

// Timing memo of the K4 driver (not used).
struct TReglagesTemporelsK4 {
  float RTK4DureeTotale = 0.0f;
  std::int64_t RTK4nbPts = 0;
};

class TTORVAK4 : public TCentrale {
 public:
  // Serial number kept by a unit whose calibration block was never read.
  static constexpr const char* kSerieAbsente = "K4Absente";
  // Echo wait of the presence check.
  static constexpr std::uint32_t kAttentePresenceMs = 200;

  // Loads the D2XX library at sDLL (full path), opens the unit, checks its presence, reads its
  // calibration and sets every default. A library that cannot be loaded leaves the unit not
  // installed; an absent unit leaves it not present; the object stays usable for settings.
  TTORVAK4(const QString& sDLL, int logiUti1);
  explicit TTORVAK4(int logiUti1);
  ~TTORVAK4() override;

  // ---- Fields, in their declared order -------------------------------------------------------

  bool avecCapteurs = false;   // a sensor channel is active; false in normal use
  TCalibrageK4 CalibrageK4{};  // last block read from the unit; all zero until read
  // "Changed" flags of the command texts: true means the text must be sent again before the
  // next start. All true after creation and after Reset.
  bool ccP_TempsEchMod = false;
  bool ccV_VoiesAAcqMod = false;
  bool ccA_VoieMod = false;
  bool ccN_NbPointsMod = false;
  bool ccE_SynchroMod = false;
  bool ccO_PretrigMod = false;
  QChar carDecl = QLatin1Char(' ');      // start character: 'F' fast mode, 'G' slow mode
  bool K4TrouveeAuMoinsUneFois = false;  // the unit answered a presence check at least once
  int codeFinAcq = 0;
  int NVModeAcq = 0;
  std::array<int, 8> idxVoiesActivesVMX{};
  std::array<std::array<int, 2>, 16> idxGrActives{};
  int nbSeriesActives = 0;
  double dureeTotaleR = 0.0;
  double NVDureeTotale = 0.0;
  double NVdt = 0.0;
  int NVNbPts = 0;
  int idxgrSynchro = 0;
  int GrPhysSynchroX = 0;
  int NVModeDecl = 0;
  std::uint8_t Hysteresis = 0;  // not used
  float VSeuilDeclNom = 0.0f;   // trigger threshold, volts
  int VNESeuilDecl = 0;         // trigger threshold, input code
  float NVTauxPretrig = 0.0f;
  float NVTPretrig = 0.0f;
  int NVNbPtsPretrig = 0;
  int NVIdxPretrig = 0;
  TReglagesTemporelsK4 AcqPerPrec;  // not used
  int nbPtsMax = 0;                 // not used
  int nbValClinOeil = 0;            // not used
  std::uint32_t tcLimite = 0;
  std::array<int, 4> capteurs0{};  // last sensor identifiers read; -10000 after creation
  bool entrelacementTCM_K4 = false;
  QString codeNS;
  std::vector<std::uint8_t> chaineDAC1;
  TFifoQL7 fifo{};  // not used
  int TailleFifo = 0;
  int posChaineDACTransfertSA = 0;
  std::int64_t idxValfront = 0;
  std::int64_t idxValFinX = 0;
  std::int64_t NBValTrame = 0;
  // The sample buffer and its length are the base fields RAMAcq and tailleRAMAcq: one buffer,
  // seen alike through the driver and through TCentrale.
  int nbValLues = 0;
  int nbValLuesPretrig = 0;
  bool stop = false;  // not used
  int nbVoiesActivesES = 0;
  int coDecalPtsRecup = 0;
  int coDecalPtsFifo = 0;
  int pretrigCache = 0;
  int etapeAcq = 0;
  int idxFinPretrigRenvoi = 0;
  int idxFrontPretrigRenvoi = 0;

  // ---- Operations of the unit ----------------------------------------------------------------

  // "I" to the unit (answer ignored); every command text is marked for resending.
  void Reset() override;
  // Reads the calibration block and takes the serial number from it. A block that does not
  // come whole and well framed is not taken: the previous block and serial number stay.
  void RecupereCalibration() override;
  // Input and output coefficients from CalibrageK4, and the serial number from its text (a unit
  // whose block was never read keeps the one it gave, or "K4Absente").
  void MAJCalibrage() override;
  // Closes the link and unloads the library whatever libererDLL is, frees the waveforms and
  // destroys the object.
  void free(bool libererDLL) override;
  // "EA1", "EA2", "EA3", "I", "Capt. 1" .. "Capt. 4"; an empty text for any other number.
  QString getIntituleVoie(int numV) override;
  // The same captions; the display number of input numV is numV + 1 ("EA1" is channel Y1).
  QString getIntituleVoieSimplifie(int numV) override;
  QString getIntituleVoieTresSimplifie(int numV) override;
  int idxAffVoies(int numV) override;
  QString GetCapU(int numV) override;     // "u"
  QString GetCapUInd(int numV) override;  // numV + 1
  QString getCapVM(int numV) override;    // "u[" numV + 1 "]"
  QString getCapEA(int numV) override;    // "EA" numV + 1
  std::uint8_t Capteur(std::uint8_t canal) override;
  bool SelectionModeDiffPossible(std::uint8_t canal) override;
  // Reopens the link, writes ESC and waits 200 ms for its echo; a present unit has its
  // calibration block read again.
  bool Presente() override;
  double Ux(int voieX, int vNum) override;
  TConversionEntree ConversionEntree(int voieX) override;
  int ValUx(int voieX, float U1) override;
  // Default record of input voie1 (0..2): a voltage of ±25 V with the input's coefficients;
  // channels 3 to 7 as in CapDefautCapteur.
  void CapDefaut(int voieA) override;

  // ---- Value conversions ---------------------------------------------------------------------

  // Volts of code vNum on input voie1 with the coefficients of quantity id (0 or 1):
  // vNum × ca + cb. 0 for an input or quantity that does not exist.
  double Ux(int voie1, int vNum, int id);
  TConversionEntree ConversionEntree(int voie1, int id);
  // Input code of U1 volts: (U1 − cb) / ca rounded (halves to even) and limited to 0 .. 4095.
  // A zero gain gives 4095 above the offset and 0 at or below it; an input or quantity that
  // does not exist gives 0.
  int ValUx(int voie1, float U1, int id);

  // ---- Time base, inputs and calibres --------------------------------------------------------
  //
  // A sweep asked as a duration and a point count becomes a sampling period that is a whole
  // multiple of the unit's base step (10 µs per value taken at each instant, 100 µs with sensor
  // channels), a point count and the sample buffer. Under the timing rule of creating software 0
  // every sweep runs in slow mode (the unit streams each sample, periods in whole milliseconds);
  // the rule of creating software 1 uses the fast mode below one second.

  using TCentrale::SetNdt;

  // nbVoiesEmission, nbVoiesActivesES, tSkipAcq, tSkipSA and FeAcq from the active inputs and
  // whether the generator output takes part in the acquisition.
  void determine_tSkipAcquisition() override;
  // ndt1 := the nearest whole multiple (at least 1) of the base step tSkipAcq in dt1; the
  // argument tSkipAcq1 is not used.
  void SetNdt(double dt1, double tSkipAcq1, std::int64_t& ndt1) override;
  // 30000 values shared by the active inputs, plus one point.
  void DetermineNBPt0XMAx(int nbVA2, std::int64_t& nbPts0XMax2) override;
  // Solves a sweep: duration limited to 0.0001 .. 36000 s, period, point counts, mode of
  // acquisition and multiple of the base step, by the timing rule of LogiUtilisateur.
  void setDureesGeneriques(double& dureeTotale1, double& dt1, std::int64_t& nbPts1,
                           std::int64_t& nbPtsAff1, std::int64_t& nbPts0XMax1, std::int64_t& ndt1,
                           double tSkipAcq1) override;
  // Applies a sweep: a duration below 1e-10 s (or not a number) or fewer than 3 points is
  // ignored. Otherwise solves it, keeps the pretrigger fraction, rebuilds the command texts
  // (sent at once with applique) and reallocates the sample buffer.
  void setDurees(double dureeTotale1, std::int64_t nbPts1, bool applique) override;
  // The current sweep again.
  void setDurees(bool applique) override;
  // Spectrum point base: smaller when the generator output takes part in the acquisition.
  void MAJCoNbPPP() override;
  // Switch an input on or off, recount the active inputs and re-solve the sweep (with the last
  // asked point count when switching on, the last computed one when switching off). A number
  // that is not an input of the unit changes nothing.
  void activeVoieA(std::uint8_t numV, bool applique) override;
  void desactiveVoieA(std::uint8_t numV, bool applique) override;
  // The inputs have one range (±25 V): the calibre index is always 0 and nothing is sent. The
  // creating software 1 chooses among four ranges per channel (the current input and the
  // sensor channels included); nothing is sent either.
  void setCal(std::uint8_t numV, int cal1, bool applique) override;
  void prepareCalibreAdapte(int voie1, float v1max) override;
  // The inputs are always differential; nothing is sent.
  void setModeDiff(int canal1, bool mode1, bool applique) override;
  // Processing order of the leading connected entries (those ≥ 0) of cnxActifs.
  void PrepareIdxTraitPm(const std::vector<int>& cnxActifs, std::vector<int>& idxTraitt1) override;
  // The measurement window processes the signal inputs in order.
  void PrepareIdxTraitME() override;

  // ---- Trigger, pretrigger and acquisition commands ------------------------------------------
  //
  // The unit is set before each start by five texts: V inputs, P sampling period, N point count,
  // E trigger, O pretrigger. Every setting change rebuilds them (prepareTousPRX) and marks those
  // that changed; prepareInterfacePourAcq sends the marked ones.

  // Trigger source voie1 with its first physical quantity. An input that is not active gives
  // way to the first active one; the retained input is returned. The texts are rebuilt and
  // sent whatever applique is.
  int setVoieSynchro(int voie1, bool applique) override;
  // The same with the physical quantity grPhys1 (limited to 0 .. 1).
  int setVoieSynchro(int voie1, int grPhys1, bool applique);
  // 0 no trigger, 1 threshold on an input, 2 external; re-solves the sweep.
  void setModeDeclenchement(int modeDecl1, bool applique) override;
  // 1 falling edge, any other value rising.
  void setSensDeclSeuil(int sensDecl1, bool applique) override;
  void setSensDeclEchelon(int sensDecl1, bool applique) override;  // nothing
  // Threshold in volts on the trigger input, limited to ±95 % of its range, and its input code.
  // An input carrying a sensor, or a number that is not an input, changes nothing; on a sensor
  // channel (4 to 7) the threshold is the sensor's (setSeuilDeclCapteur).
  void setSeuilDecl(float ValSeuilDecl1) override;
  // Pretrigger of 25 % per index; the index is limited to 0 .. 4.
  void setPretrig(int idxPretrig1, bool applique) override;
  // Pretrigger in percent, limited to 0 .. 100 (not a number: 0); a value close to 0, 25, 50,
  // 75 or 100 takes that value and its index, any other keeps index -1.
  void setPretrig(float tauxPretrig1, bool applique) override;
  void getDTPretrig() override;  // nothing: the sample reader sets dtPretrig
  // No trigger while the generator output takes part in the acquisition.
  bool synchroDisponible() override;
  // Rebuilds the five texts, the transfer sizes and the signal inputs; with applique sends them
  // all and marks the unit ready.
  void prepareTousPRX(bool applique) override;
  // Sends the marked texts (all with forceK4) in the order V, P, N, E, O. False at the first of
  // V, P, N or O left unanswered: it and the later texts stay marked.
  bool prepareInterfacePourAcq(bool forceK4) override;
  // The V text from the active inputs and the generator output.
  void prepareVAAQ();
  // The E text of the trigger settings (threshold, external or none).
  QString TexteDeclenchement() const;
  // Frames kept before the pretrigger, in which the sample reader finds the trigger instant
  // itself: 4 with a trigger (modes 1 and 2), none without.
  void setPretrigCache();

  // ---- Acquisition run and sample reader ----
  //
  // A start writes 'F' (fast mode: the unit records the sweep, then sends it on "D") or 'G'
  // (slow mode: the unit streams every frame when it is taken). The unit first sends a notice
  // ":" text "@" LF CR; with a threshold trigger the driver finds the crossing itself in the
  // first frames received and moves the data so that the pretrigger has the asked length.

  // LireFifo's error result: the stream went out of step (a sample byte lost or a code above
  // 4095), the unit's notice was garbled, or the start was refused because a setting of the
  // sweep had not been acknowledged by the unit. The run is stopped on the unit.
  static constexpr int kFifoErreurK4 = -10;
  // The longest wait of one LireFifo call.
  static constexpr std::int64_t kAttenteAppelMaxMs = 10000;

  // Stops a run still marked as started, sets the polling periods, sends the generator table
  // when the output takes part and starts. No start (and LireFifo's error result) when the
  // unit did not take the table or did not acknowledge every setting text.
  void declencheAcq() override;
  // Stops an acknowledged run.
  void arreteAcq() override;
  // Up to NbPtsFifo values (code × 16, frame after frame, one value per active input) at the
  // start of the buffer; 0 while nothing is ready, after a failed exchange and once the whole
  // sweep has been handed over.
  int LireFifo(TPtrFifoQL7 aPtrFifoQL7) override;
  // One reading of each active input ("A" + twice its number); an answer that is not a
  // 12-bit code in three hexadecimal digits ends the readings (the unit is brought back to a
  // known state), later inputs keep their old ones.
  void MesureDirecte() override;
  // Records the block size (the unit is not told) and returns it.
  int TailleTransfertFifo(int aTaille) override;
  void ViderFifo() override;  // nothing: the reader takes every byte
  // Writes carDecl when the unit is ready, every setting text acknowledged and no run marked;
  // the run is marked only when the unit echoes it within 100 ms.
  void declencheTout();
  // ESC to a present unit that runs an acquisition (waiting 100 ms for the echo), then every
  // run flag is cleared.
  void arreteTout();

  // ---- Sensor channels and conversion functions ----
  //
  // Channels 4 to 7 ("Capt. 1" to "Capt. 4") carry the smart sensors that the unit identifies by
  // a code; their description comes from the driver's sensor catalogue (k4::CatalogueCapteursK4).
  // Channel 3 is the current input, absent on the K4. These channels have a record only when
  // VoiesX holds one for them (the K4 object is made with its three inputs): an operation on a
  // channel without record changes nothing.

  // Reads the four sensor codes ("J": code × 64 as four hexadecimal digits per connector) into
  // TableauIDF, after stopping a running acquisition. An answer that is not 16 characters long
  // or not hexadecimal counts as no sensor at all. When the codes differ from the last ones
  // (capteurs0), the serial numbers are read ("5FFFFFFFF0100"), each changed channel gets its
  // sensor's description from the catalogue (calibre 0), or, when its sensor is gone, its
  // default record and is switched off. A code without catalogue entry (above 69) counts as no
  // sensor on its channel but is remembered. Nothing in the program calls it: the K4 object
  // keeps its three inputs and its sensor channels are never switched on.
  void litCapteurs(std::array<int, 4>& TableauIDF);
  // Shown quantity gu of channel numV (0 the measured one, 1 the converted one, 2 both) with its
  // conversion functions; the input is switched on without re-solving the sweep.
  void activeVoieA(std::uint8_t numV, std::uint8_t gu, bool applique);

 private:
  // The sensor-channel part of CapDefaut: channel 3 is a current input of ±0.1 A, channels 4 to
  // 7 an empty sensor connector of range -1 .. 1.
  void CapDefautCapteur(int voieA);
  // Threshold on sensor channel voieSynchro: converted to the nominal quantity, limited to the
  // calibre's range less 3 % at each end, then converted back for the shown value.
  void setSeuilDeclCapteur(float ValSeuilDecl1);

 public:

  // ---- Complementary operations: the K4 as a unit of eight channels ----
  //
  // A host may treat the unit as eight channels: the three inputs, the current input (3) and the
  // four sensor channels (4 to 7), each channel giving one or two series of physical quantities.
  // The first of these operations sizes the channel arrays for the eight channels. Besides, a
  // set of timing values can be prepared apart (the NV fields) and values read directly from
  // the stream. Every wait here is bounded; a unit that lets one expire is taken as absent.
  // They are the driver's interface for such a host: nothing in the program calls them.

  // Switches channel numV (0 .. 7) on or off, rebuilds the active channels, the series list
  // and, when switching on, re-solves the sweep; then sends the sensor-interleave text.
  void activeVoieACompl(std::uint8_t numV, bool applique);
  void desactiveVoieACompl(std::uint8_t numV, bool applique);  // not called in the program
  // Sweep of the eight-channel host: at most 32768 values shared by the active channels, the
  // slow mode for a period above 1 ms per channel (always with interleaved sensors); the
  // command texts are rebuilt (sent with applique). Needs an active channel, a duration of at
  // least 1e-10 s and 3 points.
  void setDureesCOMPL(double dureeTotale1, std::int64_t nbPts1, bool applique);
  // The same rule into the prepared NV fields (at least 10 points); dt0X takes the period.
  void setDureesNV(double dureeTotale1, std::int64_t nbPts1);
  void setDureesNV();
  // The current timing and trigger settings into the NV fields.
  void MAJ_NV();
  // The prepared trigger mode and pretrigger index; not called in the program.
  void setModeDeclenchementNV(int modeDecl1);
  void setPretrigNV(int idxPretrig1);
  // The V text of the eight channels: per slot, the input's digit and the sensor channel's
  // first digit. Stored in ccV_VoiesAAcq (marked when it changed).
  void prepareVAAQCOMPL();
  // The five texts of the eight-channel host (marked when they changed); with applique sent at
  // once.
  void prepareTousPRXCOMPL(bool applique);
  // Presence, then the marked texts and the sensor-interleave text. False (and the unit not
  // ready) when the unit is absent or left V, P, N, E or O unacknowledged.
  bool prepareInterfacePourAcqCOMPL();
  // One value of the stream, low byte first: the first byte until the tick count passes
  // tcLimite (looked at every 2000 empty polls), the second within k4::kAttenteCaractereMaxMs.
  // -1 when a byte does not come; a missing second byte also marks the unit absent.
  int litValeur();
  // The same with the first byte awaited aTimeOut ms; false (valeur 0) when a byte is missing.
  bool litValeurTimeOut(std::uint32_t aTimeOut, int& valeur);
  // nbPtsAttendus values of one round into tvTamponK4 (made large enough): the first within
  // fifty sampling periods, the others by litValeur. nbPtsAttendus, or -1 when one is missing.
  using TtvTamponK4 = std::vector<int>;
  int LireTamponTourK4TimeOut(int nbPtsAttendus, float dt00, TtvTamponK4& tvTamponK4);
  // The end of an acquisition: one character, then LF and CR. codeFinAcq 0 when it was "@", 1
  // otherwise; a character that does not come gives 1 and marks the unit absent.
  void FinAcquisition();

 private:
  // The channel arrays sized for the eight channels; the new channels get their default
  // records.
  void DimensionneHuitVoies();
  // Active channels 0 .. 7 in increasing order into VoiesActivesX, and their count.
  void ListeVoiesActivesCompl();
  // avecCapteurs, nbSeriesActives, idxVoiesActivesVMX and idxGrActives from the active
  // channels and the quantity each shows.
  void MAJListeSeries();
  // entrelacementTCM_K4 and its "L" texts: "L1" + the serial number of each active sensor of
  // code 33, or "L000000000".
  void ModeCapteursEntrelaces();
  // The calibre choice of the creating software 1 (four ranges per channel).
  void setCalRegle1(std::uint8_t numV, int cal1);
  // The timing rule of the eight-channel host: D, dt, N and the mode from a duration, a point
  // count and a base step.
  void ResoutDureesCompl(double& d, double& dt, std::int64_t& n, int& mode, double pas,
                         std::int64_t nbPts1);
  // The second byte of a value; false (and the unit absent) when it does not come in time.
  bool LitSecondOctet(std::uint8_t& octet);

 public:
  // ---- Generator output transport ----
  //
  // The output plays one code of chaineDAC1 (2 bytes each, low byte first) per sampling instant,
  // in its slot of every frame: it runs at the acquisition's period and point count. The table
  // is filled by PrepRemplissageRAM, EcrireFifo (blocks of at most 256 codes) and
  // FinRemplissageRAM, and transmitted by declencheAcq before each start.

  // Re-solves the sweep with the output counted in the frame; the unit must be set again.
  void determine_tSkipEmission() override;
  // 10000 Hz shared by the active inputs (at least one) and the output.
  void MAJFreqMaxGBF() override;
  // The output takes the acquisition's duration, point count and period, which replace the
  // asked ones; a duration below 1e-10 s (or not a number) changes nothing. With applique the
  // command texts are rebuilt and sent.
  void setDureesSA(int SA, double& dureeTotale1, std::int64_t& nbPts1, bool applique) override;
  void prepareTousPRXSA(int SA, bool applique) override;  // prepareTousPRX
  void prepareInterfaceSA(int SA) override;                // every command text sent
  void setMonocoupSA(int SA, bool monocoupSA0) override;   // nothing
  // A table of min(nbPts0X, nbPts1) codes (none when negative), filled from its first code.
  void PrepRemplissageRAM(int deb, int nbPts1) override;
  // Appends aSize codes (at most the 256 of the buffer); codes past the end of the table are
  // dropped.
  void EcrireFifo(TPtrFifoQL7 aPtrFifoQL7, int aSize) override;
  // Back to the first code; the table goes to the unit at the next start.
  void FinRemplissageRAM() override;
  // Output code of U1 volts: a1S × U1 + b1S rounded (halves to even), limited to 0 .. 4095.
  int ValUxSA(int SA, float U1) override;
  // Output on or off for the next acquisition, as the user has it; nothing is sent.
  void declencheSA(int SA) override;
  // Output off, and the acquisition stopped.
  void arreteSA(int SA) override;
  // "K" and its echo, the table without echo, then ":" "@" LF CR. False when a character does
  // not come (each awaited at most k4::kAttenteCaractereMaxMs); without the "K" echo the table
  // is not sent.
  bool transmissionRAMEmission();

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
  void PartageRAMTorva(int mg9, int SAUt) override;
  void PrepareParametresPeriode_Salve(int numSA) override;

 private:
  // Reads the rest of the frame being received into RAMAcq at idxValfront: 1 when the frame is
  // complete, 0 when a value has not come by the call's deadline (the values of a frame already
  // read are kept and the frame goes on at the next call, so that a late value never shifts the
  // inputs of later frames), -1 when the stream is out of step (a byte lost, a code above 4095).
  int LitTrame();
  // The steps of the reader, within the deadline of the current call.
  int LireFifoEtape(TPtrFifoQL7 aPtrFifoQL7);
  // Ends the run on an error of the stream: the unit is stopped and brought back to a known
  // state; LireFifo gives kFifoErreurK4 until the next start.
  int ErreurFlux();
  // ESC (its echo awaited 100 ms) and a purge of both directions: the unit leaves whatever
  // command or table it was taking.
  void RetablitUnite();
  // Every setting text has been acknowledged by the unit since it was last rebuilt.
  bool ReglagesConfirmes() const;
  // A command exchange: the unit is brought back first when a failed exchange left it in an
  // unknown state, and bytes that came before the command (a late reply of an earlier one) are
  // dropped, so that the answer is this command's.
  QString Echange(const QString& texte);
  // A command exchange of the settings, acknowledged when the unit answers with the text
  // itself; a failed one brings the unit back to a known state at once.
  bool EchangeReglage(const QString& texte);
  std::int64_t echeanceAppel_ = 0;
  // End of the wait before the pretrigger frames, -1 when it has not begun.
  std::int64_t finAttentePretrig_ = -1;
  // A failed table exchange left the unit possibly taking bytes: it is brought back before the
  // next exchange.
  bool uniteAReprendre_ = false;
  // Waits n ms in sleeps of at most 20 ms, pumping the window messages around each; false as
  // soon as acqPeriodiqueEnCours has fallen.
  bool AttenteAvecMessages(std::int64_t n);
  // Step 1: the unit's notice (and in fast mode the "D" exchange).
  int LitAvisDeclenchement(TPtrFifoQL7 aPtrFifoQL7);
  // Step 2: the pretrigger frames and the trigger instant.
  int ChercheDeclenchement(TPtrFifoQL7 aPtrFifoQL7);
  // Step 3: the pretrigger block, NbPtsFifo values at a time at most.
  int RenvoieBlocPretrig(TPtrFifoQL7 aPtrFifoQL7);
  // Step 4: the stream.
  int LitFlux(TPtrFifoQL7 aPtrFifoQL7);
  int RenvoieBlocFifo(TPtrFifoQL7 aPtrFifoQL7);
  // Values of the current frame already read (the output value included).
  int positionTrame_ = 0;

 protected:
  // The module's link, shared by every K4 driver object.
  static k4::LiaisonK4& lien() { return k4::liaisonK4(); }

 private:
  // Takes the 128 bytes of the block after "0" and its framing; false when anything is missing.
  bool LitBlocCalibrage(TCalibrageK4& bloc);
  // The calibration block has been read from the unit at least once.
  bool calibrageLu_ = false;
};

// The serial text of a calibration block: its characters up to the first zero byte, at most 16.
QString NumeroSerieCalibrage(const TCalibrageK4& bloc);

// ---- Sensor channels and conversion functions ----

namespace k4 {

// Number of entries of the sensor catalogue: sensor codes 0 to 69.
inline constexpr int kNbCapteursCatalogue = 70;

// One entry of the sensor catalogue. The number texts hold two values joined by "|" for a
// sensor with two quantities (the first for quantity 1), with the decimal separator of the
// catalogue.
struct TEntreeCatalogueCapteurK4 {
  QString designation;  // shown after "Dovantrix - "
  QString symbole;
  QString grandeur;
  QString unite;
  QString resolution;
  QString a;  // gain
  QString b;  // offset
  QString min;
  QString max;
  QString incertitude;
  int aEtalonner = -1;  // quantity to calibrate, -1 none
};

struct TCatalogueCapteursK4 {
  QChar separateur = QLatin1Char('.');
  std::array<TEntreeCatalogueCapteurK4, kNbCapteursCatalogue> entrees;
};

// The catalogue with its decimal points written as separateur.
TCatalogueCapteursK4 ConstruitCatalogueCapteursK4(QChar separateur);
// The module's catalogue, written with the locale's decimal separator (SeparateurDecimal) as it
// is at first use.
const TCatalogueCapteursK4& CatalogueCapteursK4();
// Loads the catalogue entry of sensor code (0 .. 69) into a channel record: description, range,
// coefficients, calibre ranges and conversion functions. Any other code changes nothing.
void ChargeCapteurCatalogue(TVoie& voie, int code);
// Four calibre ranges from a sensor's range [vmin, vmax], widest first.
void CalibresCapteur(std::array<float, 4>& calMin, std::array<float, 4>& calMax, float vmax,
                     float vmin);
// x to three significant figures, then the 1-2-5 series below it. A value that is not positive
// fills the four calibres with itself.
void EchelleCalibres125(std::array<float, 4>& cal, float x);
// From a down to 2 × b, the two middle calibres evenly between, rounded at the scale of the step.
void EchelleCalibresAjustee(std::array<float, 4>& cal, float a, float b);

}  // namespace k4
