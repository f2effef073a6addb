#pragma once
// The time base of the scope: the one place where the sweep duration, the choice of the slow or
// the fast sweep, the sampling, the FIFO block size, the blocks per frame and the spectrum
// sample count are decided from the selected time setting. The scope window holds one
// TBaseDeTemps and calls AppliqueBalayage after every change that can affect them; the window
// then does its own follow-ups (channel buffers, generator outputs, read-outs, drawing).
#include <array>
#include <cstdint>

#include "scope/window/pretrigger_settings.h"

class TCentrale;
struct TDonnees;

// Seconds per division of the sweep, index 0 the slowest.
inline constexpr std::array<double, 21> TableBalayages = {
    1,    0.5,    0.2,    0.1,  0.05, 0.02, 0.01, 0.005, 0.002, 0.001, 0.0005,
    2e-4, 1e-4,   5e-5,   2e-5, 1e-5, 5e-6, 2e-6, 1e-6,  5e-7,  2e-7};
// Frequency resolutions of the spectrum, Hz.
inline constexpr std::array<double, 13> TableResolutionsSpectre = {
    0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000};

// A spectrum record longer than this is acquired as a slow spectrum.
inline constexpr double kDureeSpectreLent = 0.2;
// The spectrum progress bar shows for records longer than this.
inline constexpr double kDureeBarreProgressionSpectre = 0.15;
// The smallest spectrum sample count the search goes down to.
inline constexpr int kNbEchSpectreMin = 256;
// FIFO blocks hold 5 to 256 values; a frame is drawn in at most this many OpenGL segments.
inline constexpr int kBlocFifoMin = 5;
inline constexpr int kBlocFifoMax = 256;
inline constexpr int kSegmentsGLMax = 5000;

// What the time base needs of the screen and of the scope's settings.
struct TContexteBalayage {
  int nbDivHO = 10;             // horizontal divisions
  float ppdOh = 50.0f;          // pixels per horizontal division
  float coDimH = 1.0f;          // window width / 1020
  float nComproBalXY = 2.0f;    // points compression of the sweep
  int coEchantillonSpectre = 1; // spectrum oversampling: 1, 2, 4 or 8
  int nbCnxActifsSpec = 0;      // active channels of the spectrum mode
};

// The slow sweep is chosen above 0.999 × the unit's persistence time / expansion.
bool BalayageLent(long double tBalayage, double tRemanence, double decalBalDo);
// The sweep index the unit serves: a unit offers its first nbBals time bases (one button each);
// a slower request stays, a faster one gets the fastest the unit offers. Without buttons yet
// (nbBals <= 0) the index is only kept inside the sweep table.
int IndexBalayageOffert(int index, int nbBals);
// The FIFO block of the slow sweep, 5..256 values.
int TailleBlocFifoLent(int nbDivHO, double tRemanence, int nbVoiesActivesX, std::int64_t nbPts0X,
                       double dureeTotale0X, long double tBalayage);
// Blocks per frame; 0 when the block is empty (no signal channel), and then no frame is taken.
int NbToursTrame(std::int64_t nbPtsTrame, int nbVoiesSignaux, int nbPtsFifo);
// Points per OpenGL curve segment, so that a frame takes at most kSegmentsGLMax segments.
int NbPtsGLLC(std::int64_t nbPtsTrame, int nbToursTrame, int nbPtsFifo, int nbVoiesSignaux);

// The result of the spectrum sample search.
struct TEchantillonnageSpectre {
  int nbEchDo = 0;
  double pasTDo = 0;       // real sampling period
  double pasFDo = 0;       // real frequency step
  double dureeSpecDo = 0;  // real record duration
  float freqEchDo = 0;     // sampling frequency shown
};
// Halves the sample count from BaseNbPtsSpectre × coEchantillonSpectre until the unit's
// quantised period gives a frequency step within 20 % of pasF1, or 256 samples are reached.
TEchantillonnageSpectre ChercheEchantillonsSpectre(TCentrale& u, double pasF1,
                                                   int coEchantillonSpectre);

// The time read-outs of the two vertical cursors of the sweep.
struct TLecturesTemps {
  long double t0O = 0, tFinO = 0, DeltaTO = 0, UnSurDeltaTO = 0;
  float incertTEch = 0, incertTPix = 0, incertT = 0, incert1surDeltaT = 0;
};
// t0O and tFinO as read back from the cursors, kept within the displayed sweep.
TLecturesTemps LecturesTemps(long double t0O, long double tFinO, int nbDivHO, double balayageDo,
                             double decalBalDo, float ppdOh);

class TBaseDeTemps {
 public:
  // ---- State, read by the acquisition loop and the drawing ------------------------------------
  long double tBalayage = 0;  // displayed sweep duration
  std::int32_t modeBalayage = 1;  // 0 slow sweep, 1 fast sweep
  float pppTotBaseX = 0;
  std::int32_t nbToursTrame = 0;  // FIFO blocks per frame; 0: no frame can be taken
  std::int32_t nbPtsGLLC = 1;
  std::int32_t GLLCFin = -1;
  std::int32_t nbTramesAcq = 0;
  std::int32_t idxNouvResSpectre = 0;
  double pasF1 = 0, dureeSpec1 = 0;
  bool barreProgressionSpectre = false;  // PBAcqSpectre shown
  TPretrigger pretrig;

  // Re-applies the current index of the mode (none in the Bode and impedance modes).
  bool AppliqueBalayage(TCentrale& u, TDonnees& DM1, const TContexteBalayage& ctx);
  // Applies a sweep index (sweep, XY) or a resolution index (spectrum). False, and nothing
  // changed, when the unit does not answer or in the Bode and impedance modes.
  bool AppliqueBalayage(TCentrale& u, TDonnees& DM1, const TContexteBalayage& ctx, int index);

  // A frame can be taken: the block is not empty.
  bool TrameAcquerable() const { return nbToursTrame > 0; }

 private:
  void Balayage(TCentrale& u, TDonnees& DM1, const TContexteBalayage& ctx, int index);
  void Spectre(TCentrale& u, TDonnees& DM1, const TContexteBalayage& ctx, int index);
  void RemiseTrames(TDonnees& DM1);
};
