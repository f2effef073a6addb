#pragma once
// The 1-2-5 sequence of graduation steps, 2e-5 to 1e7, and the searches on it.
#include <array>

inline constexpr std::array<double, 36> TablePas125 = {
    2e-5, 5e-5, 1e-4, 2e-4, 5e-4, 1e-3, 2e-3, 5e-3, 1e-2, 2e-2, 5e-2, 0.1,
    0.2,  0.5,  1,    2,    5,    10,   20,   50,   100,  200,  500,  1e3,
    2e3,  5e3,  1e4,  2e4,  5e4,  1e5,  2e5,  5e5,  1e6,  2e6,  5e6,  1e7};

// Index of the entries 1 and 0.0005, where the searches start.
inline constexpr int kIndexPas1 = 14;
inline constexpr int kIndexPas5em4 = 4;

// The first entry from 1 upward that is not smaller than v (the last entry for larger values
// and for NaN; 1 for anything up to 1).
double ArrondiPasSuperieur125(double v);

// The graduation step of a value axis of span `span` drawn at `echelle` pixels per unit: from
// the entry 0.0005, the next entry is taken while more than 6.5 steps fit in the span and the
// step is either below `guess` or closer than k × ppd pixels once the scale is divided by the
// window's size coefficient `codiv`. Bounded by the last entry.
double PasGraduationAxe(double span, double echelle, double codiv, double k, double ppd,
                        double guess);
