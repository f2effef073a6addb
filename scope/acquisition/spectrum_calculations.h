#pragma once
// The spectrum step after each frame of the spectrum mode: the FFT of every spectrum series with
// its decibel values, largest amplitude, peaks and period, and the Fourier series of a single
// channel. The FFT of a whole record also serves a record read from a file.
#include "scope/acquisition/measurement_context.h"
#include "scope/acquisition/measurement_record.h"

// The whole step on the scope's record, in order: FFT, largest amplitudes and fundamentals when
// they are needed, then the Fourier series (one channel, Fourier chosen, fundamental found) or
// the decibel values, and spectreDispoDo. The window then redraws its spectrum curves.
void CalculeSpectre(TDonnees& DM1, const TContexteMesures& ctx);

// FFT of every spectrum series of DM (frame DM.trame) into SPAmpl, SPPhiX and signeCC. An
// nbEchDo that is not a transform size (2 .. 131072, powers of two) leaves every array as it is.
void AlgoFFTDMVMS(TDonnees& DM);

// SPAmplMax of every spectrum series: the largest of bins 1 to N - 1.
void rechercheMaxAmplVMS(TDonnees& DM1);
// Peaks and period of every spectrum series, and the fundamental of the record.
void rechercheFondamentauxVMS(TDonnees& DM1, const TContexteMesures& ctx);
// SPAmpldB of every spectrum series: bins 0 to N - 1, resp. 1 to N - 1 (bin 0 kept).
void calculeAmpldBVMS(TDonnees& DM1);
void calculeAmpldBFourrier(TDonnees& DM1);
// The Fourier series of spectrum series 0 at the fundamental FreqFond: nbF, amplF, phiF, amplFMax.
void calculeSerieFourier(TDonnees& DM1);
// amplFMax: the largest of amplF[1] .. amplF[nbF], never below -100.
void rechercheMaxAmplF(TDonnees& DM1);

// Amplitude a1 and phase phi1 of harmonic numH1 of a series, over at most nbMaxPerPourCalcul1 of
// its whole periods in frame trame1 (sample interval dtDo, resp. dtDoS, of DM1). A sweep series
// whose period is below 1e-9 s gives zeros. Returns false (a1 = phi1 = 0) when no whole period
// lies in the frame.
bool calculeHarmoniqueN(const TDonnees& DM1, int trame1, const TVoieMesuree& VM1, int numH1,
                        int nbMaxPerPourCalcul1, double& a1, double& phi1);
bool calculeHarmoniqueN(const TDonnees& DM1, int trame1, const TVoieMesureeSpectre& VMS1, int numH1,
                        int nbMaxPerPourCalcul1, double& a1, double& phi1);
