#pragma once
// What the Bode and impedance runs share: the window they reach through THoteBalayageBodeZ, the
// state a run shows while it measures, the size of its acquisitions, its progress text, and the
// frame of a frequency: attempts of one point until it is accepted, given up or cut short by a
// request, with the requests a run serves itself (quit, capture, stop, an unplugged unit, an
// output that gives no data) and the pause between frequencies.
//
// Everything runs on the user-interface thread; every wait goes through the time seam and lets
// the window's events through, which is how the buttons reach a running sweep.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "scope/acquisition/measurement_record.h"
#include "scope/analysis/extremes_rules.h"
#include "scope/analysis/bode_point_storage.h"
#include "scope/analysis/frequency_lists.h"
#include "scope/analysis/frequency_point.h"
#include "shell/loop_exit_codes.h"

class TCentrale;
class TProtocoleSortie;
class TAttenteFifo;

namespace analyse_bodez {

class TEcranPlagesBodeZ;

// The settings a run reads when it starts.
struct TReglagesBalayage {
  int EffacementAcqsBode = 0;   // earlier series: 0 erase all, 1 replace the last run's, 2 keep
  int EffacementAcqsZ = 0;
  float UeMaxBodeZ = 10.0f;     // the user's limit of the generator amplitude, V
  double dureeTempoBodeZ = 0;   // settling time after each emission, s
  float intMinFreq = 1.0f;      // smallest step of the refinement, Hz
  int nbInitialFrequencesBode = 1;
  // Bode: the active channels, the input among them.
  int nbVoiesActivesBODE = 0;
  std::array<int, 4> voiesActivesBode{};
  int voieEntreeBode_Phys = 0;
  // Impedance: the two channels, the output and the reference resistor.
  int VoieZZR = 0, VoieZR = 1, VoieZSA_ = 1;
  float RModeZ = 100.0f;
};

// The state of the run under way, which the display reads and the window keeps.
struct TEtatBalayageBodeZ {
  bool AcquisitionBodeEnCours = false, AcquisitionZEnCours = false;
  bool AcquisitionFequenceEnCours = false;
  int numFrequenceBodeZ = -1, ancNumFrequenceBodeZ = -1;
  QString sInfoAcqBodeZ0;
  bool bloqueSuite = false;  // pauses the run after the current frequency
  std::vector<TEFreqBodeZAcq> frequences;
  // Bode: the channel each of the run's series measures, and the series of each channel.
  std::vector<int> voiesActivesBodeSE;
  std::array<int, 4> voiesDansCMB{-1, -1, -1, -1};
};

// What the runs reach of the scope window.
class THoteBalayageBodeZ {
 public:
  virtual ~THoteBalayageBodeZ() = default;

  // ---- the record, the unit, the loop's requests and FIFO wait, the run's state
  virtual TDonnees& DM1() = 0;
  virtual TCentrale& unite() = 0;
  virtual TProtocoleSortie& protocole() = 0;
  virtual TAttenteFifo& attente() = 0;
  virtual TEcranPlagesBodeZ& ecranPlages() = 0;
  virtual TEtatBalayageBodeZ& balayage() = 0;
  virtual TReglagesBalayage reglages() = 0;
  // The window's fields that outlive a run.
  virtual int& numPremCMB() = 0;
  virtual int& numDernCMB() = 0;
  virtual int& numPremCMZ() = 0;
  virtual int& numAcquisitionBodeZ() = 0;
  virtual bool& PremierCalibrageNyqFait() = 0;
  virtual bool& frontBodeZ_() = 0;
  virtual bool& seriesMemorisees(int mg) = 0;
  virtual platform::TColor couleurSerie(int k) = 0;  // clsBode[k mod 7]
  // The lowest and highest frequency of the screen's frequency axis (fg1BodeZ, fg2BodeZ).
  virtual std::array<float, 2> axeFrequences() = 0;
  // Lets the window's events through (and the requests they post reach the protocol).
  virtual void pompe() = 0;

  // ---- controls
  // The run starts: caption of mode mg, memorise and measurement-window buttons off (the latter
  // remembered), and the controls that would change the run's series or wiring off.
  virtual void boutonsDebutRun(int mg) = 0;
  // Every way out: memorise as dispo, the measurement-window button as it was, the other
  // controls back, the series-deletion buttons as `effacer`, single shot up and the unit's
  // user acquisition over.
  virtual void boutonsFinRun(int mg, bool dispo, bool effacer) = 0;
  virtual void captionBarre(const QString& texte) = 0;

  // ---- screen
  virtual bool modeGL() = 0;
  // The series buffers and the drawing parameters for the record's series.
  virtual void prepareSeries() = 0;
  virtual void prepareCBAjouterCourbes() = 0;
  // The first series of a measurement: the quadrants laid out for mode mg (OpenGL: the curve
  // list cleared, the Nyquist quadrant at nyquist[0..3], the lists generated).
  virtual void dimensionnePremiereSerie(int mg, const std::array<float, 4>& nyquist) = 0;
  // The sweep's front at frequency f (GDI x or OpenGL y by the frequency scale; OpenGL list).
  virtual void placeFront(float f) = 0;
  virtual void infoAcq(const QString& texte, int mg) = 0;  // the information text placed
  virtual void dessineIntervalleFreq(std::optional<float> f) = 0;  // the slider
  virtual void MAJSpots(int mg) = 0;                      // OpenGL spots of the current point
  virtual void MAJCourbesGL() = 0;
  virtual void dessine(int mg) = 0;  // the screen of mode mg: OpenGL frame or GDI diagrams

  // ---- the requests a run serves
  virtual bool unitePresente() = 0;
  // The unit is lost: trigger lamp off, message 2, restart wanted, presence timer on.
  virtual void uniteDebranchee() = 0;
  // The modeless message's answer while it is shown (mrAbandon 3 once given up).
  virtual int resultatMessage() = 0;
  // Message 203 (modal): the unit's output not wired; its answer.
  virtual int messageSortieNonBranchee(int sortie) = 0;
  // Quit confirmation (timers suspended meanwhile); true when confirmed.
  virtual bool confirmeQuitter() = 0;
  // The program ends once the run has returned.
  virtual void quitterApresRun() = 0;
  // The control bar's screen capture (its page, then the picture); the run goes on after it.
  virtual void captureEcran() = 0;
};

// The acquisition size of a run: samples per period and periods, fixed for the run.
struct TTailleAcquisition {
  std::int64_t echantillonsParPeriode = 0;
  std::int64_t periodes = 0;
  std::int64_t Total() const { return echantillonsParPeriode * periodes; }
};
// P = 13 periods when fBMin ≤ 1 kHz, else 25; s = min(Round(10⁶/fBMin), Round(budget/P)); then
// P = Trunc(budget/s). A budget or frequency that gives no sample is 0 × 0.
TTailleAcquisition TailleAcquisition(double fBMin, std::int64_t nbPtsPourBODEZ);

// Periods of one frequency: 13 up to 1 kHz, else 25.
inline int PeriodesFrequence(double f) { return f <= 1000.0 ? 13 : 25; }

// "<frequency text> (<k + 1><separator><attempt + 1>)", the separator the catalogue's initial
// calibration text at the first frequency, else "-".
QString TexteProgression(const QString& texteFrequence, int k, int essai);
// The frequency as the progress text writes it.
QString TexteFrequence(double f);

// What an exit request made of the frequency in progress.
struct TIssueSortie {
  bool abandon = false;     // the frequency is given up (err 100)
  bool uniteePerdue = false;  // the unit is lost: the run ends and keeps none of its series
};

// The frame both runs share: the attempts of a frequency, the requests, the pause.
class TBalayageBodeZ {
 public:
  TBalayageBodeZ(THoteBalayageBodeZ& hote, int mg);
  virtual ~TBalayageBodeZ() = default;
  TBalayageBodeZ(const TBalayageBodeZ&) = delete;
  TBalayageBodeZ& operator=(const TBalayageBodeZ&) = delete;

  // One run. A run already under way (re-entry through the events it lets through) is left
  // alone.
  void Execute();

  const TTailleAcquisition& Taille() const { return taille_; }

 protected:
  // The run's own part: set-up (false: nothing to measure, straight to the end), what a
  // frequency's outcome does to the series (it sets finRun_ and inserees_), the end of a run
  // that measured.
  virtual bool Prepare() = 0;
  virtual void ApresFrequence(TIssueFrequence issue, bool abandon) = 0;
  virtual void Termine() = 0;
  virtual const TRolesPoint& Roles() const = 0;
  // The code of the single-shot button's stop, and the run's flag.
  virtual TCodeSortie codeArret() const = 0;
  virtual bool& enCours() = 0;
  // What the buttons show afterwards: data to memorise, series that may be deleted.
  virtual bool Dispo() = 0;
  virtual bool Effacables() = 0;
  // The information text of an attempt shown (with its screen).
  virtual void MontreEssai(const QString& base);

  // Shared steps of the set-ups and the ends.
  // The frequency list of the record's range (false: no list, nothing to measure).
  bool PrepareFrequences();
  // The acquisition size, the amplitude and ranges of the first point, the state to restore.
  void PreparePoint();
  // Threshold trigger at 0 V, rising, on the reference channel.
  void PrepareDeclenchement(int voie);
  TLimitesGain LimitesUnite();
  // After a frequency: the front at the current frequency, spots and curves when the point was
  // stored and the data are shown, the screen.
  void RedessineFrequence(bool accepte, bool dispo);
  // The end of a run that measured: the index back to the last frequency, outputs off.
  void FinMesures();
  // The front out of view at frequency f (below the axis), the curves and the screen.
  void FrontHorsVue(float f);

  THoteBalayageBodeZ& h_;
  const int mg_;
  TReglagesBalayage reglages_;
  TTailleAcquisition taille_;
  TPointBodeZ point_;
  TEtatPoint etatPoint_;
  TRepriseBodeZ reprise_;
  bool finRun_ = false;
  bool uniteePerdue_ = false;
  bool inserees_ = false;  // frequencies were laid into the list after this frequency
  int essai_ = -1;

 private:
  void Frequences();
  TIssueFrequence MesureFrequence(double f, long double T, bool& abandon);
  TIssueSortie ServirSortie();
  void Pause();
};

}  // namespace analyse_bodez
