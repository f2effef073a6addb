#pragma once
// How GoogleTest prints Qt values in failure messages: texts in quotes, as UTF-8.
#include <QString>
#include <ostream>
#include "tests/support/qt_printers.h"

void PrintTo(const QString& s, std::ostream* os);
