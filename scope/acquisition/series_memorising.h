#pragma once
// Memorising: the curves of the current acquisition (the scope's record DM1) copied into the
// measurement window's record DM2, replacing what it holds or appended behind it, with the
// screen settings with which the measurement window draws them as the scope showed them.
// What is stored follows the general mode: the channel series of the sweep and XY, the
// spectrum series with their FFT or Fourier-series results, the Bode or impedance series.
//
// DM2 always owns copies: nothing stored shares memory with DM1.
#include <QString>
#include <array>

#include "scope/acquisition/measurement_record.h"
#include "scope/acquisition/measurement_window_link.h"
#include "scope/screen/scope_screen.h"

// What the scope gives the stored series besides its record: per physical channel 0..3 its
// settings, the active channels of the sweep and XY (resp. spectrum) in series order, the unit.
struct TSourceMemorisation {
  template <class T>
  using ParCanal = std::array<T, 4>;
  TDateTime maintenant = 0;
  int typeCentrale = 0;
  QString nomCentrale;
  double dtPretrig = 0;
  ParCanal<float> calibre{};  // the unit's standard input range of each channel's input
  // Sweep and XY.
  ParCanal<int> CnxActifsBalXY{}, CnxDansVM{};
  ParCanal<float> posVertX{}, sensX{}, incertEch{}, decalSens_{};
  ParCanal<int> idxSensibX{};
  ParCanal<QString> sSens{};
  ParCanal<bool> decalSensActif{};
  int CanalAbsPhys = 0, canalQuadrilleeBalPhys = 0, canalQuadrilleeXYPhys = 0;
  // Spectrum.
  ParCanal<int> CnxActifsSpectre{}, idxSensCASpectre{};
  ParCanal<float> sensSpec{}, incertUSpec_{};
  ParCanal<QString> sSensSpec{};
  float incertTEch = 0, incertFreqSpecEchX = 0;
  int idxNbDivEcran = 1;
};

// The scope's appending choices and its "memorised" flags, read and written by memorising.
struct TDrapeauxMemorisation {
  bool AjouterLesCourbesBALXY = false, AjouterLesCourbesSpec_ = false,
       AjouterLesCourbesBode = false, AjouterLesCourbesZ = false;
  bool seriesBalXYMemorisees = false, seriesSpectreMemorisees = false,
       seriesBodeMemorisees = false, seriesZMemorisees = false;
  int numAcqSpectreMemorisee = 0;
};

// What memorising asks of the scope besides the data: the impedance ranges of a record (the
// analysis's), and the controls once the curves are stored.
class THoteMemorisation {
 public:
  virtual ~THoteMemorisation() = default;
  // The display ranges of the impedance diagrams of `dm` from its extremes (level 1 from the
  // first set, 2 from the second); all impedance extremes of `dm` from its series.
  virtual void PrepareZZExtremes(TDonnees& dm, int niveau) = 0;
  virtual void MAJTousExtremesZ2(TDonnees& dm) = 0;
  // AGererMesures and the control bar's measurement button enabled, SBMemoriser disabled.
  virtual void courbesMemorisees() = 0;
  // Nothing was stored: the mode's record holds no acquired data; the scope says so.
  virtual void rienAMemoriser() = 0;
};

// Whether the record holds acquired data of its general mode: a sweep or XY frame with samples
// converted in it (a frame that never triggered has none), a spectrum, a Bode or impedance sweep.
bool DonneesAMemoriser(const TDonnees& dm);

// The unit in which the measurement window shows a stored series: sweep and XY by the series'
// maximum (|max| below 0.001 or not a number: "µV", else at least 1: "V", else "mV"), spectrum
// by its norm (from 0.001 on: "V" from 1, "mV" below; "µV" below 0.001 or not a number).
void UniteSerieBalXY(float max, float& mult, QString& unite);
void UniteSerieSpectre(float normeC, float& mult, QString& unite);

class TMemorisationSeries {
 public:
  TMemorisationSeries(TDonnees& dm1, const TEcranOscillo& ecranO, const TSourceMemorisation& source,
                      TDrapeauxMemorisation& drapeaux, TLienFenetreMesures& fenetre,
                      THoteMemorisation& hote);

  // The curves stored; with no acquired data nothing is stored (the stored curves and the
  // measurement window stay as they are) and the host is told.
  void MEMORISESERIES();

 private:
  void balayageXY();
  void spectre();
  void bode();
  void impedance();
  // The measurement screen's ranges of the Bode (impedance false) or impedance diagrams.
  void plagesBodeZ(bool impedance, bool ajout);
  void preselections(int mode, int premier);
  void finCommune();

  TDonnees& DM1;
  TDonnees& DM2;
  const TEcranOscillo& EcranO;
  const TSourceMemorisation& s_;
  TDrapeauxMemorisation& d_;
  TLienFenetreMesures& f_;
  THoteMemorisation& h_;
};
