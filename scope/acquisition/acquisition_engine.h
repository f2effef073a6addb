#pragma once
// The acquisition engine of the scope window: the acquisition loop and its change-request
// protocol, the fast sweep frame, the ends of an acquisition and the trigger LED, and the
// window's timers. It runs on the user-interface thread: there is no worker thread and no
// timer per frame; the loop lets the window system run through the time seam's event pump
// while it polls the FIFO and between frames, and the handlers that run then post requests
// (exit_protocol.h) instead of calling the loop again.
//
// The window owns one engine and implements THoteAcquisition for it; the engine reaches the
// active unit through `unite` and the current measurement record through `DM1`.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "devices/unit/input_conversion.h"
#include "devices/unit/unit_records.h"
#include "scope/acquisition/acquisition_host.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/acquisition/fifo_polling.h"
#include "scope/acquisition/input_law.h"
#include "scope/acquisition/measurement_context.h"
#include "scope/acquisition/measurement_record.h"

class TCentrale;

// Frames that end on a unit error (-10 or less, or an impossible count) in a row before the
// unit is taken as failed (PasDEchantillons: presence check, message 2 when it is gone).
inline constexpr int kErreursUniteMax = 3;

// Steps of the software filter per sample in the slow XY frames: with a sample period longer
// than a twentieth of the time constant, the integer part of dtDo / (rc1 / 20) plus one, so
// that each step stays below rc1 / 20; otherwise one step.
int NbPasFiltre(double dtDo, float rc1);
// The threshold form's value of a sample: the previous sample of the slot (uPrec) moved
// towards this one by the fraction of a sample period between the last sample before the
// trigger and the trigger instant; uPrec then takes this sample.
float InterpoleSeuil(float& uPrec, float u, double fraction);

// The automatic trigger level in the channel's own unit (optionSynchroAuto 0..3).
float NiveauSynchroAuto(int optionSynchroAuto, float max, float min, float sens, float k,
                        float premierEchantillon);
// The unit in which a series is shown, chosen by its signed maximum: |max| < 0.001 "µV"
// (1000000), max >= 1 "V" (1), otherwise "mV" (1000).
void UniteAffichageSerie(float max, float& mult, QString& unite);
// "dd MMM yy - hh'h' mm'mn'", with the locale's abbreviated month; with seconds the seconds
// without a leading zero and "s" follow.
QString TexteDateAcquisition(const QDateTime& date, bool avecSecondes, const QLocale& locale);

class TMoteurAcquisition {
 public:
  TMoteurAcquisition(TDonnees& dm1, THoteAcquisition& hote);

  TDonnees& DM1;
  THoteAcquisition& hote;
  TCentrale* unite = nullptr;
  TProtocoleSortie protocole;
  TAttenteFifo attente;

  // ---- loop state
  bool aec = false;        // an acquisition call is active
  bool aecAuDeb_ = false;  // restart the acquisition when the unit answers again
  bool apd = true;         // no sample of a frame has arrived yet since the window was created
  bool ModePermanent = false;
  bool AModepermanent = false;
  bool MPAvantBode = false;
  bool trame0SynchroAuto = false;
  int nbTramesAcq = 0;
  bool TransfertEstCommence = false;
  bool trameComplete = false;
  bool captureDispo = false;
  bool memoriserReglageO = false;
  bool SeuilChange = false, PretrigChange = false;
  bool AjouterLesCourbesBALXY = false;
  bool seriesBalXYMemorisees = false;
  bool TESTSX = false;
  bool modePE = false;
  bool optionAffichageV_Moy = false, optionAffichageV_Eff = false;
  bool optionAffichagePhase = false, optionAffichageFrequence = false;
  int optionSynchroAuto = 0;

  // ---- trigger and time base (kept in line by the window core)
  int TypeDecl = 0;      // 0 none, 1 threshold, 2 external, 3 automatic
  int modeBalayage = 1;  // 0 slow, 1 fast
  int canalSynchro = 0, canalSynchroVA = 0;
  int nbPtsPC = 0;
  int VoieZSA_ = 0;  // generator output of the impedance set-up

  // ---- channels: the active slots of the sweep and XY modes, per-channel input settings and
  // the software filter's state (carried from frame to frame)
  std::vector<int> CnxActifsBalXY;
  std::array<int, 4> filtre{};
  std::array<float, 4> rc1{0.03183099f, 0.03183099f, 0.03183099f, 0.03183099f};
  std::array<int, 4> inversion{1, 1, 1, 1};
  std::array<float, 4> ue0{}, ue1{}, us0{}, us1{}, dernCC{};
  std::array<std::vector<float>, 4> tvcc;  // filter-1 track, by stored index

  // ---- spectrum mode: its active slots and the per-channel display settings that a complete
  // frame copies into its series (kept in line by the window core)
  std::vector<int> CnxActifsSpectre;
  std::array<int, 4> idxSensCASpectre{};
  std::array<float, 4> zoomOSpec{1, 1, 1, 1};
  std::array<float, 4> posVertSpecUt_{};
  std::array<float, 4> normesCSpec{1, 1, 1, 1};  // written: the norm of each channel's signal
  std::array<bool, 4> SignauxAffSpec{};          // the signal is shown with the spectrum
  bool seriesSpectreMemorisees = false;
  bool progressionSpectreVisible = false;        // PBAcqSpectre shown
  // The spectrum curves are drawn: a channel switched on or off during a spectrum acquisition
  // hides the former ones (they belong to the former channels) until the next complete frame's
  // spectrum is computed.
  bool DessinerCourbesModeSpectre = true;
  TContexteMesures contexteMesures;              // what the spectrum calculation reads

  // ---- FIFO buffers
  TFifoQL7 FifoQL7{};
  std::array<std::uint16_t, kTailleFifo + 8> tab1{};
  int r = 0;  // words of an incomplete group carried over to the next read
  int erreursUniteConsecutives = 0;

  // ---- LED
  int clLEDTrig = 0;

  // ---- timers
  std::array<bool, kNbMinuteries> minuteries{};
  std::array<bool, kNbMinuteries> minuteriesSauvees{};
  bool TimersEnStandBy = false;
  int AlphaBlendValue = 255;
  bool AlphaBlend = false;
  int sensFondu = 0;  // 1 fade in, -1 fade out, 0 none
  bool fondusActifs = false;

  // ---- the loop
  // Runs the acquisition until it ends (single shot done, continuous mode left, unit lost,
  // quit). A call while one is active returns at once. Exceptions leave it with the windows
  // enabled again and go on to the caller.
  void acquisition();
  // The program is closing (its main window was closed, or it was asked to end) while the
  // loop may be running inside one of its event pumps: the loop leaves as after a confirmed
  // quit, without asking and without closing the program a second time, and no loop starts
  // any more.
  void FermetureProgramme();
  // The end of an acquisition call, however it ends: a unit still waiting for its trigger is
  // stopped, the trigger light goes out, and with continuous mode off the host releases the
  // acquisition buttons.
  void FinAppel();
  bool fermetureProgramme() const { return fermetureProgramme_; }
  // The fast sweep frame (GDI): triggers, polls, converts, draws at the end.
  void monocoupRapide();
  // The slow sweep frame (GDI): the trace is drawn read by read behind a front line.
  void monocoupLent();
  // The XY frames (GDI): fast, drawn once by the screen refresh at every end of the frame;
  // slow, the whole figure drawn again after each read.
  void monocoupRapideXY();
  void monocoupLentXY();
  // The spectrum frame (GDI): the whole frame is gathered with a progress bar, then the
  // spectrum is computed and shown.
  void monocoupSpectre();
  // The OpenGL twins of the five frames: the same trigger, reads and conversions, drawn into
  // the OpenGL scene's display lists (the fast frames once at their end, the slow frames piece
  // by piece after each read, the spectrum once complete), each rendered at once.
  void monocoupRapideGL();
  void monocoupLentGL();
  void monocoupRapideXYGL();
  void monocoupLentXYGL();
  void monocoupSpectreGL();
  // Serves the pending exit codes of the loop, one after the other. True when the
  // unit was found absent (the code then stays set and the call ends). `trameCommencee`: a
  // frame was taken before them, whose buffer the continuous loops give up.
  bool ServirCodes(TBoucle boucle, bool trameCommencee = true);
  // Serves every raised end-of-frame flag of the loop, in chain order, then clears them all.
  // True when one of them asks for the settings to be memorised.
  bool ServirDrapeaux(TBoucle boucle);
  // The automatic trigger level after a complete frame (continuous loops).
  void NiveauAutomatique();
  // Starts (MiseEnRouteGBF, or its end-of-frame flag) or stops (ArretGBF, or its flag)
  // generator output MPGBF: the unit's SAx is read into one flag per output, the flag of that
  // output alone is changed and SAx written back before the time base and the emission are
  // applied again.
  void ServirGenerateur(bool miseEnRoute, TBoucle boucle);

  // ---- ends of an acquisition and LED
  void AllumeLEDTrig(int cl);
  // Continuous mode left: a slow sweep shows and memorises its last complete frame (the frame
  // in progress when none is complete yet). The memorise button keeps its state: a store with
  // nothing acquired says so.
  void SortieNormaleMPX();
  void SortieNormaleMonocoup();
  void SortieDebranchement();
  // Headers, display units and dates of the record after a frame (sweep and XY, spectrum).
  void CompleteEnregistrement(const QDateTime& maintenant);

  // ---- timers
  void ActiveMinuterie(TMinuterie minuterie, bool active);
  bool MinuterieActive(TMinuterie minuterie) const {
    return minuteries[static_cast<std::size_t>(minuterie)];
  }
  void StandByTimers(bool enStandby);
  // The handler shared by the start timer, the presence watchdog and the sensor poll.
  void TimerPresenceQL7XTimer(TMinuterie emetteur);
  // The start timer's work before the first loop: the unit reset, the outputs prepared and
  // started as their windows show them (nothing is emitted while the program starts), the
  // sweep set.
  void PrepareDemarrage();
  void TimerABTimer();

  // The durations the FIFO time-outs use.
  TDureesAttente DureesAttente() const;

 private:
  // Lets the window system run (user actions, timers), then the host catches up.
  void pompe();
  void boucleModes012();
  // The request that ended a Bode or impedance run, served once the run has given its
  // controls back: a unit change, or a general mode chosen during the run.
  void servirApresRunBodeZ();
  void bouclePermanente(TBoucle boucle);
  void boucleMonocoup(TBoucle boucle);
  void trame(TBoucle boucle);
  void entreTrames(TBoucle boucle);
  void detectionCapteursEntreTrames(TBoucle boucle);
  bool servirCode(TCodeSortie code, TBoucle boucle, bool& memoriser);
  // The requests made while a loop prepared the unit (the preparation may let the window
  // system run), served before its first frame. True when the unit was found absent.
  bool servirRequetesDeLaPreparation(TBoucle boucle);
  // Whether the curves memorised from this loop are appended to the stored ones.
  void prepareAjoutCourbes(TBoucle boucle);
  bool servirDrapeau(TDrapeauEFDT drapeau, TBoucle boucle);
  // Before the capture page: a fast sweep frame cut by the capture's code was drawn as far as
  // it came, a fast XY frame so cut (OpenGL) not at all while the record already points at it;
  // the last complete frame is shown again, so that the capture takes a whole frame and the
  // screen keeps it after the capture.
  void montreDerniereTrameComplete(TBoucle boucle);
  void inverseTrame() { DM1.trame = 1 - DM1.trame; }
  void EffaceTrameBalayage(int trame1);
  // The end of a fast frame; with corrige false (the fast OpenGL XY frame) the stored curve
  // keeps its values (no filter-1 correction) and its extremes (widened during the frame).
  void finTrameRapide(int lecturesAvecDonnees, bool corrige = true);
  void dessinFinalRapide();
  // The fast sweep and fast XY frames, GDI or OpenGL.
  void trameRapide(bool gl);
  void trameRapideXY(bool gl);
  static constexpr int kNbEmplacements = 8;
  // With premierUneFois (the OpenGL frames) the first point of the frame goes through the
  // conversion once, as the initial point only; with elargit each stored value widens its
  // series' extremes at once.
  void traiteLectureRapide(int n, int& lecturesAvecDonnees, std::int64_t& P, bool seuil,
                           bool& premierPointFait, bool premierUneFois = false, bool elargit = false);
  // What converting the codes of one slot needs, taken once for a read: the slot's channel,
  // the unit's conversion of the slot's input, the channel's inversion and sensor law.
  struct TConversionEmplacement {
    int canal = 0;
    TConversionEntree volts;
    double inversion = 1.0;
    TLoiEntree loi;
  };
  using TConversionsEmplacements = std::array<TConversionEmplacement, kNbEmplacements>;
  // The conversions of the readable slots of a list (the others are left as they are).
  void prepareConversions(const std::vector<int>& listeCanaux, const std::array<bool, kNbEmplacements>& lisibles,
                          TConversionsEmplacements& conversions);
  float convertit(const TConversionEmplacement& e, int code, bool initial, std::int64_t kStocke);
  // Slot i of a group of FIFO words can be read: the unit's tables place it inside the group.
  bool emplacementPrepare(int i) const;
  bool avertiEmplacements_ = false;
  // ---- shared by the frame routines (frame_reading.cpp)
  enum class TIssueLecture { Donnees, Relire, FinTrame };
  struct TReglesLecture {
    bool pompeAvantAttente = true;  // an empty read pumps events before RetourFIFOZero too
    bool seuilSansDeclenchement = true;  // -51 posts PasDEchantillons; otherwise a unit error
    bool chronoAChaqueLecture = false;   // the trigger wait timed on every read, empty or not
  };
  // One FIFO read and everything but the samples: FluxAudioInterrompu and PasDEchantillons,
  // unit errors (PasDEchantillons once they repeat), the unit's stop, empty and transient reads
  // with their pumps and checks.
  // Donnees: n words in FifoQL7; Relire: read again; FinTrame: the frame is to end.
  TIssueLecture litFifo(int& n, int lecturesAvecDonnees, TReglesLecture regles);
  // The last FinTrame of litFifo came from an empty read (the wait and its time-outs).
  bool finSurLectureVide_ = false;
  // The frame was ended by a wait for samples that the loop's exit flag left (a time-out, a
  // request), the unit still acquiring: for the OpenGL fast frames, the end of their loop.
  bool SortieSurAttente() const;
  // The words of a read appended to tab1 after the r words kept; the complete groups of m
  // words (s) returned, r the words left over.
  std::int64_t ajouteMots(int n, int m);
  // The r words of the incomplete group moved to the start of tab1.
  void reporteMots(std::int64_t s, int m);
  // The slots of a list that the unit's tables place inside the group of words.
  std::array<bool, kNbEmplacements> emplacementsLisibles(const std::vector<int>& listeCanaux);
  // A code of a slot to a stored value: the unit's calibration, the inversion, the channel's
  // filter (state carried in ue0 .. us1; nbPas steps of dt / nbPas per sample, the initial
  // point of a frame starting the filter) and the sensor's law.
  float convertitCode(const TConversionEmplacement& e, int code, bool initial, double dt, int nbPas = 1);
  // The filter offset carried to the next frame by the channels of a list.
  void retiensDernCC(const std::vector<int>& listeCanaux);
  void traiteLectureLente(int n, int& lecturesAvecDonnees, std::int64_t& P, bool seuil,
                          bool& premierPointFait, const std::array<int, 4>& nbPasFiltre,
                          std::int64_t& premier, std::int64_t& dernier);
  void finTrameLente(bool gl);
  void trameLente(bool xy, bool gl);
  void finTrameSpectre(bool complete, bool gl);
  void trameSpectre(bool gl);
  void stocke(int i, std::int64_t k, float u);
  // The frame buffer of the last sweep frame read to its end since the record was prepared
  // (-1: none).
  int derniereTrameComplete_ = -1;
  // The frame of a slow sweep that a continuous frame left half-way gives way to: the last
  // complete frame while its buffer still holds it whole, otherwise the frame in progress (all
  // there is to show).
  int trameCompleteOuEnCours() const;
  // A continuous loop runs: its frames stay continuous ones when the stop of the sweep has
  // already switched continuous mode off.
  bool bouclePermanenteEnCours_ = false;
  bool modeChangeParRequete_ = false;
  bool fermetureProgramme_ = false;
  bool memoriserCodes_ = false;  // a served code asked for the settings to be memorised
};
