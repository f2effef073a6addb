#pragma once
// The element types that the measurement records are built of: dynamic arrays indexed from 0
// and the date-time value (days and fractions of a day). The general modes (TModeGeneral) come
// with the screen model.
#include <cstdint>
#include <vector>

using TArrayOfInteger = std::vector<std::int32_t>;
using TArrayOfSingle = std::vector<float>;
using TArrayOfDouble = std::vector<double>;
using TDateTime = double;

