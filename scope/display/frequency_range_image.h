#pragma once
// The measures of the frequency-range image of the Bode and impedance panels (IPosFreqBode),
// which the range slider's drawing reads: the image's height, the columns where the strip
// starts and ends, the height of the division marks and of the arrows, and three rows.
#include "scope/display/front_panel_layout.h"
#include "scope/display/layout_formulas.h"

struct TMesuresIPosFreqBode {
  int iiBZHau = 0;   // image height
  int iiBZx01 = 0;   // image width div 15
  int iiBZx02 = 0;   // image width - iiBZx01 + 1
  int iiBZhDiv = 0;  // t(4V)
  int iiBZA = 0;     // t(4V)
  int iiBZy01 = 0;   // image height div 4
  int iiBZy02 = 0;   // image height div 2
  int iiBZy03 = 0;   // iiBZy02 + iiBZhDiv + 1

  bool operator==(const TMesuresIPosFreqBode&) const = default;
};

inline TMesuresIPosFreqBode MesuresIPosFreqBode(const TPlace& image, const TEchelles& e) {
  TMesuresIPosFreqBode m;
  m.iiBZHau = image.Height;
  m.iiBZx01 = image.Width / 15;
  m.iiBZx02 = image.Width - m.iiBZx01 + 1;
  m.iiBZhDiv = disposition::t(4 * e.V);
  m.iiBZA = m.iiBZhDiv;
  m.iiBZy01 = image.Height / 4;
  m.iiBZy02 = image.Height / 2;
  m.iiBZy03 = m.iiBZy02 + m.iiBZhDiv + 1;
  return m;
}
