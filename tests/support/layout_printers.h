#pragma once
// Printers for the layout's rectangles, found by argument-dependent lookup (the type lives in the
// global namespace), so that a failed comparison of places shows their numbers.
#include <ostream>

#include "scope/display/front_panel_layout.h"

inline void PrintTo(const TPlace& p, std::ostream* os) {
  *os << "(" << p.Left << ", " << p.Top << ", " << p.Width << ", " << p.Height << ")";
}
