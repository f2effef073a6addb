#pragma once
// The conversions every part of the generator window uses: a scaled design length truncated or
// rounded to pixels, and a colour value as Qt's colour.
#include <QColor>

#include "platform/canvas/colour.h"
#include "platform/canvas/font_mapping.h"
#include "platform/numerics.h"

namespace gbf {

inline int t(double x) { return platform::Trunc32(x); }
inline int r(double x) { return platform::Round32(x); }
inline QColor Couleur(platform::TColor c) { return platform::ToQColor(c); }

}  // namespace gbf
