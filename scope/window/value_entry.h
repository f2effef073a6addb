#pragma once
// What the scope does with a value the user types into one of its edit boxes (the trigger level,
// the pretrigger, the reference resistor of the impedance set-up, the two ends of the Bode and
// impedance sweeps): the limits and the choices that follow from the value. The window's edit
// handlers (value_entry.cpp) apply them.

// The reference resistor for a typed value: limited to 10..50000 Ω. A value within 1e-4 of one
// of the twelve values of the buttons (10, 20, 50 times 1, 10, 100, 1000) presses those two
// buttons; any other value leaves every resistor button up.
struct TResistanceSaisie {
  float RModeZ = 0;
  bool standard = false;
  int idxZResA = 0;     // 10, 20, 50
  int idxZResMult = 0;  // ×1, ×10, ×100, ×1000
};
TResistanceSaisie ResistanceSaisie(double v);

// The sweeps' frequency range after a typed end. The lowest frequency (maximum false) stays
// within fbMinAbs..fBMax / 10; the highest (maximum true) within 10 × fBMin..500000 Hz. The
// other end: at least the present highest and 10 × the present lowest, at most the present
// lowest and the present highest / 10.
inline constexpr float kFreqMaxSaisieBodeZ = 500000;
struct TEtendueBodeSaisie {
  float fMin = 0, fMax = 0;
};
TEtendueBodeSaisie EtendueBodeSaisie(bool maximum, double v, float fBMin, float fBMax, float fbMinAbs);
