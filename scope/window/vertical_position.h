#pragma once
// Vertical position, fine vertical factor (vernier) and spectrum zoom of a channel, as their
// track bars set them, and the steps of the position buttons. A vertical position track bar
// counts 20 steps per division and is upside down: position p is -p / 20 divisions.
#include <cstdint>

inline constexpr int kPasParDivision = 20;

// Divisions from the centre line for track-bar position p.
float PositionVertDepuisTB(int p);
// The track-bar position that shows posVert divisions, as the vernier re-applies it:
// -Round(posVert × 20), whatever the number of vertical divisions (the track bar counts 20
// steps per division on every screen).
int PositionTBDepuisPositionVert(float posVert);
// Vernier factor of track-bar position p: (350 - p) / 100, so 250 is 1, 150 is 2, 300 is 0.5.
float FacteurDecal(int p);
// Spectrum zoom of track-bar position p: (1100 - p) / 100.
float ZoomSpectre(int p);

// The position buttons of a channel.
enum class TBoutonPosition { Centrage, UneDivHaut, UneDivBas, CinquiemeHaut, CinquiemeBas };
// The new track-bar position from the present one P: the next whole division (or fifth of a
// division) up or down, or 0; the offset 5000 keeps the truncated argument positive.
int NouvellePositionBouton(TBoutonPosition b, int P);
// The same, limited to the track bar's range as the track bar limits what is written into it.
int NouvellePositionBouton(TBoutonPosition b, int P, int tbMin, int tbMax);
