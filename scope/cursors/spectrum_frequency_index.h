#pragma once
// The frequency index of the spectrum's logarithmic frequency axis: the sequence 0.1, 0.2, ...
// 0.9, 1, 2, ... 9, 10, 20, ... Hz, nine steps a decade, index 0 = 0.1 Hz, 9 = 1 Hz, 18 = 10 Hz.

// floor(f × 1.000001 ÷ 10^a) + 9a + 8 with a = floor(log10 f); the small factor keeps a
// frequency computed a hair below a step on that step. A frequency that is not positive (or
// not finite) has no logarithm: it gives index 0.
int freqSpecVersIdx(long double freq1);

// 10^(idx1 div 9 − 1) × (idx1 mod 9 + 1), division and remainder truncated toward zero (so a
// negative index does not invert freqSpecVersIdx).
long double IndexSpecVersFreq(int idx1);
