#pragma once
// The measurements of each channel after a complete frame: period and frequency (sweep and XY;
// the spectrum mode takes its period from the fundamental search), mean and RMS, absolute phase
// and phase relative to the reference channel, each with its text.
#include "scope/acquisition/measurement_context.h"
#include "scope/acquisition/measurement_record.h"

// Period of every sweep series VM[0 .. nbVM - 1] in frame DM1.trame: perP, perR, ErreurRP,
// nbPerEntieresVM, sPerR ("P.N.D." when none) and the frequency text sVCA[3] ("N.D." when none).
void recherchePeriodesVM(TDonnees& DM1, const TContexteMesures& ctx);

// Mean and RMS of every series of the current mode (VM in sweep and XY, VMS in spectrum) with
// their texts sVCA[1] and sVCA[0]; nothing in the Bode and impedance modes.
void calculeMoyenneEtEfficace(TDonnees& DM1);

// Equal-period flags and absolute phases (first harmonic over at most 3 periods of frame
// trame1) of the series of the current mode.
void calculePhasesBrutes(TDonnees& DM1, const TContexteMesures& ctx, int trame1);

// Phases relative to the reference channel of the current mode, with their texts sVCA[2]. Also
// called alone when the reference channel changes.
void calculePhasesRelatives(TDonnees& DM1, const TContexteMesures& ctx);
