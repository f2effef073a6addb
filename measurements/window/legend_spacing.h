#pragma once
// The label boxes of the legends kept apart when they are first placed: the labels of curves that
// run alike (channels of one signal; a resistor's real part and modulus, an inductor's imaginary
// part and modulus, a part about zero beside a small modulus; series of one circuit in the
// Nyquist diagram) would otherwise stand on one another.
#include <vector>

#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// The sweep's channels `voies` (indexes into VM, in that order) on the graph screen `ecran`.
void EcarteBoitesBalayage(TDonnees& dm, const TEcranOscillo& ecran, const std::vector<int>& voies);

// The impedance series `frequence` (placed in the frequency diagrams) and `nyquist` (placed in the
// Nyquist diagram), indexes into CMZ in that order, on the graph screen `ecran`: in the value
// diagram the modulus, real-part and imaginary-part labels of every series, in the phase diagram
// and in the Nyquist diagram their own labels, each scale of the axes on its own.
void EcarteBoitesZ(TDonnees& dm, const TEcranOscillo& ecran, const std::vector<int>& frequence,
                   const std::vector<int>& nyquist);
