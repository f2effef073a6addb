#pragma once
// The unit models by type code, and the name under which each is shown (`nomCentrale`).
#include <QString>

constexpr int kTypeCentraleQL7 = 1;
constexpr int kTypeCentraleK4 = 2;
constexpr int kTypeCentraleTelmar = 3;
constexpr int kTypeCentraleSimulationQL7 = 4;
constexpr int kTypeCentraleAudio = 5;

// 1 "TORVA QL7", 2 "TORVA K4", 3 "TORVA TELMAR", 4 "SIMULATION QL7", 5 "AUDIO"; an empty text
// for any other code.
QString NomCentraleDuType(int typeCentrale);
