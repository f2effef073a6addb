#pragma once
// What part of the spectrum the scope shows: the window along the frequency axis (linear, in
// hertz per division, or logarithmic, in decades), its centring on the largest peak or on the
// fundamental, and the window along the time axis of the signals shown with the spectra. The
// window settings are computed here; the scope window applies them to its record, its track
// bars and its screen (spectrum_display_settings.cpp).
#include <QString>
#include <array>
#include <vector>

struct TVoieMesureeSpectre;

// Decades shown by the logarithmic scales 0..7.
inline constexpr std::array<int, 8> kDecadesSpectreLog{1, 2, 3, 4, 5, 6, 7, 8};

// The linear frequency window: nbDivAxe divisions of hzParDiv on the whole axis, nbDivEcran on
// the screen. When the axis is longer than the screen the window can move over maxPos
// divisions; re-centred on freqCentrale, or left where it is, it is kept within 0..maxPos.
// Otherwise the window starts at 0 and its track bar is not in use.
struct TFenetreFreqLin {
  int maxPos = 0;
  int position = 0;
  float aff1 = 0, aff2 = 0;  // frequencies at the left and right edges
  bool barreActive = false;
};
TFenetreFreqLin FenetreFreqLin(int nbDivAxe, int nbDivEcran, float hzParDiv, int positionActuelle,
                               bool recentre, float freqCentrale);

// The logarithmic window of a scale over the acquired indexes idxAcc1..idxAcc2 (9 per decade):
// from the lowest acquired frequency over the scale's decades, its end limited to the highest
// acquired frequency and to fMax. The track bar runs from idxAcc1 to idxAcc1 + maxPos; not in
// use when the scale covers the whole acquisition.
struct TFenetreFreqLog {
  int decades = 1;
  int idxAff1 = 0, idxAff2 = 0;
  float freqAff1 = 0, freqAff2 = 0;
  int nbDivAcc = 0;  // indexes the acquisition covers
  int maxPos = 0;
  bool barreActive = false;
};
TFenetreFreqLog FenetreFreqLog(int idxEchLog, int idxAcc1, int idxAcc2, double freqAcc2, double fMax);
// The end of a logarithmic window that starts at index debut.
void FinFenetreFreqLog(int debut, int decades, double freqAcc2, int& idxFin, float& freqFin);

// The time window of the signals shown with the spectra: a record of `duree` at tParDiv
// seconds per division spans nbDiv divisions; nbDivEcran are shown.
struct TFenetreTemps {
  float echTemps = 0;  // pixels per second
  int nbDiv = 0;
  int maxPos = 0;
  int position = 0;
  float tDeb = 0, tFin = 0;
  bool barreActive = false;
};
TFenetreTemps FenetreTempsSpectre(int larGSpec, int nbDivEcran, float tParDiv, float duree,
                                  bool recentre, float tCentral, int positionActuelle);

// The largest amplitude of a spectrum, from index 1 to nbEch div 2 - 1 (the DC term skipped);
// the first of equal peaks wins; 0 when none is above 0.
int IndicePicMax(const std::vector<double>& SPAmpl, int nbEch);
// The window position that centres frequency freqM (FFT), resp. puts the fundamental one
// division from the left edge (Fourier series), within 0..maxPos.
int PositionCentragePic(double freqM, float hzParDiv, int nbDivEcran, int maxPos);
int PositionCentrageFondamental(float freqFond, float hzParDiv, int maxPos);

// The common norm of the signals shown with the spectra: the largest normeC of the spectrum
// records whose channel shows its signal; 0 when none does.
float NormeCommune(const std::vector<TVoieMesureeSpectre>& VMS, int nbVMS,
                   const std::array<int, 4>& CnxActifsSpectre,
                   const std::array<bool, 4>& SignauxAffSpec);

// The hint of the centring label: the largest peak for the FFT (0), the fundamental for the
// Fourier series.
QString BulleCentrageSpectre(int typeSpectre);
