#pragma once
// The sound-card unit (`TPmAUDIO`, unit type 5): any audio input of the computer used as a slow
// scope of up to four inputs, each fed by one microphone channel. No generator output, no
// sensor, one calibre of ±1 (full scale, shown as volts), a software trigger.
//
// The unit reads the sound card through a capture graph of the media framework
// (platform/media): for every audio input of the system a microphone block, an audio grabber
// and a null renderer. The graph runs for the unit's whole life; its buffers reach the unit on
// the UI thread through RappelEchantillonsAudio, which writes them in stream order into a raw
// ring and resamples them onto the sweep's time grid (every sweep point is interpolated between
// its two neighbouring capture samples). LireFifo then hands the resampled values out in
// 256-word blocks, paced so that they appear no faster than a hardware unit sampling at dt0X
// would deliver them, with the FIFO protocol of every unit (n, 0, kFifoFluxInterrompu).
//
// This header holds the fields; soundcard_unit.cpp the creation, the graph, the inputs and the
// value scale; soundcard_timing.cpp the timing solver and the frame buffers;
// soundcard_capture.cpp the capture, the trigger and the FIFO.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue_annex.h"
#include "platform/media/audio_buffer.h"

class TGestionGraph;
class TFlux;

class TPmAUDIO : public TCentrale {
 public:
  // Builds the unit and its capture graph and runs the graph; sDLL is ignored.
  TPmAUDIO(const QString& sDLL, int logiUti1);
  ~TPmAUDIO() override;

  // ---- Fields of the set-up ------------------------------------------------------------------
  std::array<int, 4> cGainX{};  // 1, 8, 64, 512; nothing reads it
  std::unique_ptr<TGestionGraph> gg;  // nullptr when no microphone exists
  std::unique_ptr<TFlux> pFLUXAudio;  // the capture graph; nullptr when there is none
  QStringList AncSLListeMicrophonesDispo;
  std::int64_t nbPtsAUDIO_TramePm = 0;

  // ---- Fields of the capture -----------------------------------------------------------------
  long double DureeTAMPON_FLUX = 0.05L;
  int NbEch_TAMPON_FLUX = 2205;
  int FreqEchTAMPON_FLUX = 44100;
  long double dt_FLUX_Audio = 1.0L / 44100;
  std::vector<std::vector<std::int16_t>> DonneesTrameAUDIO;  // raw ring, one row per channel
  std::vector<std::vector<std::int64_t>> DonneesTrameExp;    // resampled ring, one row per input
  int TailleTamponAcq = 0;
  int TailleTamponAcq2 = 0;
  // Stream samples received since the start of the acquisition: the next buffer is written
  // from here, and every sample before it is in the raw ring.
  std::int64_t idxAcq = 0;
  int idxAcq2 = 0;  // the last sweep point computed
  int idxExp = 0;   // the next sweep point to hand out
  std::int64_t jPrec = 0;  // left-neighbour sample of the last point computed
  // Sweep points computed since the start: the progress mark of the resampling.
  std::int64_t nbPointsCalcules = 0;
  bool AcqTrameAudioEnCours = false;
  bool attenteTrameAudio = false;
  bool interruptionFlux = false;
  // Samples were lost in the middle of a frame already partly handed out: the points computed
  // before the loss are given, and from the first point lost (premierPointPerdu, -1 when none)
  // nothing more, so that the frame never shows as a whole one over the gap (until the next
  // start). trameRompue is set once a read reaches the lost points.
  std::int64_t premierPointPerdu = -1;
  bool trameRompue = false;
  // A graph built again by RebrancheMicrophone that the sensor poll has not reported yet.
  bool grapheRebranche = false;
  std::int64_t derniereRechercheMicrophones = -1;  // ms of the time seam
  std::int64_t numTrameAudio = -1;
  long double position_S_DebutFluxAcq = 0;
  int nbSousTramesNonTraitees = 0;
  std::int64_t NbTramesPm = 0;
  bool pretrigDepasse = false;
  bool seuilDepasse = false;
  bool recupPretrigEnCours = false;
  int idxAcq2Pretrig = 0;
  int idxAcq2TestSeuil = 0;
  int idxAcq2Seuil = 0;
  // The unit's own pretrigger count (prepareTousPRX, setPretrig, getNbPtsPretrig); the
  // inherited TCentrale::nbPtsPretrig is a different field that the sound card leaves alone.
  int nbPtsPretrig = 0;

  // ---- Set-up ----------------------------------------------------------------------------------
  // (Re)builds the capture graph over every available microphone and runs it.
  void prepareGraphAudio();
  // Without a graph (every microphone unplugged, or none at the start), looks at most once a
  // second whether a microphone is plugged in again, and then builds the graph over it; the
  // next sensor poll reports the change, so that the window takes the new inputs.
  void RebrancheMicrophone();
  void DimensionneTableauxEntrees();
  void PreparationDonneesTramePm();

  // ---- The buffer procedure --------------------------------------------------------------------
  // Receives one buffer of the graph flux; acts only when the active unit is the sound-card
  // unit that owns that graph and an acquisition runs.
  static void RappelEchantillonsAudio(TFlux* flux, const TTypeMedia& mt, const TWaveFormatEx& pWFE,
                                      const TDonneesAudio& DEA);

  // ---- Operations outside the virtual table --------------------------------------------------
  int LireRegistre() const { return 0; }
  int UxSA() const { return 0; }
  float tx(std::int64_t pt1) const { return static_cast<float>(pt1 * dt0X); }

  // ---- Virtual operations ----------------------------------------------------------------------
  void MAJCalibrage() override;
  void prepareTMemoCalibrage(TMemoCalibrage& memoCalibrage1) override;
  void free(bool libererDLL) override;
  QString getIntituleVoie(int numV) override;
  QString getIntituleVoieSimplifie(int numV) override;
  QString getIntituleVoieTresSimplifie(int numV) override;
  int idxAffVoies(int numV) override;
  void activeVoieA(std::uint8_t numV, bool applique) override;
  void desactiveVoieA(std::uint8_t numV, bool applique) override;
  void setCal(std::uint8_t numV, int cal1, bool applique) override;
  void prepareCalibreAdapte(int voie1, float v1max) override;
  double Ux(int voieX, int vNum) override;
  TConversionEntree ConversionEntree(int voieX) override;
  void setModeDiff(int canal1, bool mode1, bool applique) override;
  int ValUx(int voieX, float U1) override;
  void prepareTousPRX(bool applique) override;
  bool prepareInterfacePourAcq(bool forceK4) override;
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
  void setDurees(bool applique) override;
  void setDurees1(double dureeTotale1, std::int64_t nbPts1, bool applique) override;
  void setDureesSpectrePm(double dureeTotale1, std::int64_t nbPts1, bool applique) override;
  void MAJCoNbPPP() override;
  bool memesParametresTemporels() override;
  void memoriseParametresTemporels() override;
  int setVoieSynchro(int voie1, bool applique) override;
  void setSensDeclSeuil(int sensDecl1, bool applique) override;
  void setSensDeclEchelon(int sensDecl1, bool applique) override;
  void setPretrig(float tauxPretrig1, bool applique) override;
  void setPretrigPmSpectre(float tauxPretrig1, bool applique) override;
  void setPretrig(int idxPretrig1, bool applique) override;
  void getNbPtsPretrig() override;
  void setModeDeclenchement(int modeDecl1, bool applique) override;
  void setSeuilDecl(float ValSeuilDecl1) override;
  void getDTPretrig() override;
  void declencheAcq() override;
  void arreteAcq() override;
  void PrepareIdxTraitPm(const std::vector<int>& cnxActifs, std::vector<int>& idxTraitt1) override;
  void determine_tSkipEmission() override;
  int ValUxSA(int SA, float U1) override;
  void MAJFreqMaxGBF() override;
  bool detectionCapteursBAse(bool TestModif) override;
  std::uint8_t Capteur(std::uint8_t canal) override;
  void prepareIntitulesVoies() override;
  void MAJChangementCapteur(std::vector<TBoutonCapteur>& SBCapteurs1,
                            std::vector<TBoutonCapteur>& SBCapteurs2,
                            std::vector<std::vector<float>>& SensibsUt1,
                            std::vector<std::vector<QString>>& sSensibsUt1) override;
  bool SelectionModeDiffPossible(std::uint8_t canal) override;
  bool Presente() override;
  int LireFifo(TPtrFifoQL7 aPtrFifoQL7) override;
  int presentePendantAcq() override;

 private:
  // One buffer of an acquisition that concerns this unit (steps after the ownership check).
  void RecoitTampon(const TWaveFormatEx& pWFE, const TDonneesAudio& DEA);
  // Samples were lost before any point of the frame was handed out: the capture of the frame
  // starts again, as at its start.
  void RecommenceLaCapture();
  // Computes every sweep point whose right-neighbour sample has arrived and whose place in the
  // resampled ring is free (the point TailleTamponAcq2 before it is no longer needed).
  void Reechantillonne();
  // The first point still needed: the next one to hand out, or, while the trigger is looked
  // for, the first one the search or the pretrigger may still use.
  std::int64_t PremierPointAGarder() const;
  // Whether a buffer of nbEch samples written now would overwrite samples that points not yet
  // computed need.
  bool EcraseDesEchantillonsAttendus(std::int64_t nbEch) const;
  // The copy step of LireFifo.
  int CopieFifo(TPtrFifoQL7 aPtrFifoQL7);
  // The threshold search of LireFifo.
  void RechercheSeuil();
  // Point k of input v as its 16-bit FIFO word.
  std::uint16_t MotDuPoint(int v, std::int64_t k) const;
  std::int64_t nbEchLot_ = 0;  // samples per channel of the batch being gathered
  // The side of each input (left, right or mono), so that its caption follows the language.
  std::vector<TAnnexe> cotesEntrees_;
};
