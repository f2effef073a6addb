#pragma once
// The XY mode's abscissa channel and the phase reference channel, kept on active channels as
// channels come and go, and the unit in which phases are shown.
#include <QString>
#include <array>

// The abscissa asked for when it is active, else the first active channel; channel 0 without
// any active channel. VoieAbsDo is its place in the list of active channels.
struct TAbscisseXY {
  int CanalAbsPhys = 0;
  int VoieAbsDo = 0;
};
TAbscisseXY CorrigeAbscisse(int voiePhys, int nbVoiesSignaux, const std::array<int, 4>& CnxActifs,
                            int nbCnxActifs);

// The phase reference asked for when it is active, else the first active channel; without any
// active channel the number asked for.
int CanalReferencePhase(int numCanal, const std::array<int, 4>& CnxActifs, int nbCnxActifs);

// The phase unit: 0 radian (factor 1, "rad"), 1 degree (57.29578, "°"); any other value keeps
// the unit in use.
struct TUnitePhase {
  int UnitePhase = 0;
  float coPhaseDo = 1;
  QString sUPhase = QStringLiteral("rad");
};
TUnitePhase UnitePhaseDe(int unitePhase, const TUnitePhase& actuelle);
