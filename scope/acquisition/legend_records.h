#pragma once
// The legend of one stored curve: a label with an arrow pointing at the curve, as the
// measurement window places it on its graph, on saved images and on printed pages.
#include <QString>
#include <array>
#include <cstdint>

#include "foundation/geometry.h"

// Legend of one channel curve (sweep, XY or spectrum). "Arrow" is the end of the arrow on the
// curve, "label" the text box. Times in seconds, values in the series' unit.
struct TLegende {
  QString s0L;  // first line of the text
  QString s1L;  // second line
  double tFL = 0;    // time of the arrow point (sweep and spectrum)
  double tCL = 0;    // time of the label
  double tFLXY = 0;  // time of the arrow point in XY
  float UFL = 0;     // value of the arrow point
  float UCL = 0;     // value of the label
  float UFLXYx = 0;  // XY abscissa of the arrow point
  float UFLXYy = 0;  // XY ordinate of the arrow point
  float UCLXYx = 0;  // XY abscissa of the label
  float UCLXYy = 0;  // XY ordinate of the label
  std::int32_t numPtL = 0;    // sample the arrow points at
  std::int32_t numPtLXY = 0;  // the same in XY
  float xCOscmm = 0;  // label position in millimetres (page rendering)
  float yCOscmm = 0;
  float xFOscmm = 0;  // arrow position in millimetres
  float yFOscmm = 0;
  std::int32_t xCeOsc = 0;  // label position in pixels of the rendered oscillogram
  std::int32_t yCeOsc = 0;
  std::int32_t xFeOsc = 0;  // arrow position in pixels
  std::int32_t yFeOsc = 0;
  std::int32_t twLX = 0;  // text width in pixels
  std::int32_t thL = 0;   // text height in pixels
  TRect rectBMEI;      // whole legend on the saved image's bitmap
  TRect rectBMAp0;     // whole legend on the image preview
  TRect rectBMEILeg;   // label on the saved image's bitmap
  TRect rectBMApLeg0;  // label on the image preview
  TRect rectBMEIFle;   // arrow on the saved image's bitmap
  TRect rectBMApFle0;  // arrow on the image preview
  TRect rectImp;       // legend on the printed page
  TRect rectImpF;      // arrow on the printed page
  std::int32_t posLD = 0;  // position in the record's list of drawn legends (LDX or LDS)
};

// Legend of one Bode or impedance series in one diagram. The point and position arrays have
// fixed widths (32 bytes for the arrow point, 16 bytes for the label and the point index); the
// measurement window's legend placement decides how it uses their entries.
struct TLegendeB {
  QString s0L;
  QString s1L;
  std::array<double, 4> xFL{};        // arrow point data
  std::array<double, 4> yFL{};
  std::array<float, 4> xCL{};         // label position data
  std::array<float, 4> yCL{};
  std::array<std::int32_t, 4> numPtL{};  // frequency point data of the arrow
  float xCOscmm = 0;
  float yCOscmm = 0;
  float xFOscmm = 0;
  float yFOscmm = 0;
  std::int32_t xCeOsc = 0;
  std::int32_t yCeOsc = 0;
  std::int32_t xFeOsc = 0;
  std::int32_t yFeOsc = 0;
  std::int32_t twLX = 0;
  std::int32_t thL = 0;
  TRect rectBMEI;
  TRect rectBMAp0;
  TRect rectBMEILeg;
  TRect rectBMApLeg0;
  TRect rectBMEIFle;
  TRect rectBMApFle0;
  TRect rectImp;
  TRect rectImpF;
  std::int32_t posLD = 0;  // position in LDB or LDZ
};

static_assert(sizeof(TLegendeB::xFL) == 32 && sizeof(TLegendeB::xCL) == 16 &&
              sizeof(TLegendeB::numPtL) == 16);
