/*
 * Builds paths by appending a suffix as it stands to the source or build folder, both fixed at
 * compile time by macros.
 */
#include "tests/support/build_folders.h"

namespace testing_support {

QString DossierSources() { return QStringLiteral(PELMORAX_SOURCE_DIR); }
QString DossierConstruction() { return QStringLiteral(PELMORAX_BINARY_DIR); }
QString CheminSources(const char* suite) { return DossierSources() + QString::fromUtf8(suite); }
QString CheminConstruction(const char* suite) { return DossierConstruction() + QString::fromUtf8(suite); }

}  // namespace testing_support
