#pragma once
// How the recording hosts write an exit code in their journals ("code 9"): the hosts and the
// tests that read the journals both go through JournalCode, so that a test names the code it
// expects (JournalCode(TCodeSortie::SensDecl)) instead of writing its number.
#include <QString>
#include <string>

#include "shell/loop_exit_codes.h"

namespace testing_support {

inline std::string JournalCode(TCodeSortie code) { return "code " + std::to_string(static_cast<int>(code)); }
inline QString JournalCodeQ(TCodeSortie code) { return QString::fromStdString(JournalCode(code)); }

}  // namespace testing_support
