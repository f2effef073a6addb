#include "platform/library_loader.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

#include "tests/support/build_folders.h"

namespace {

using platform::LoadFailure;
using platform::SharedLibrary;

QString fixturePath() { return testing_support::CheminConstruction("/bin/libloader_fixture.so"); }
// A library whose initialisation unmasks the exceptions of division by zero, invalid operation
// and overflow.
QString unmaskingFixturePath() { return testing_support::CheminConstruction("/bin/libfpe_fixture.so"); }

// A division by zero and an invalid operation, as the measurements meet them (a period of no
// samples, a ratio of two empty spectra): true when they give an infinity and a NaN.
bool DividesByZeroQuietly() {
  volatile double zero = 0.0;
  volatile double infinite = 1.0 / zero;
  volatile double invalid = zero / zero;
  return std::isinf(infinite) && std::isnan(invalid);
}

TEST(SharedLibrary, OpensAndBindsAFunctionByName) {
  SharedLibrary lib;
  ASSERT_TRUE(lib.open(fixturePath())) << lib.errorText().toStdString();
  int (*answer)(int) = nullptr;
  ASSERT_TRUE(lib.bind(answer, "FixtureAnswer"));
  EXPECT_EQ(answer(20), 41);
  EXPECT_EQ(lib.failure(), LoadFailure::None);
}

TEST(SharedLibrary, NamesTheMissingSymbol) {
  SharedLibrary lib;
  ASSERT_TRUE(lib.open(fixturePath()));
  void (*absent)() = nullptr;
  EXPECT_FALSE(lib.bind(absent, "LireFifo"));
  EXPECT_EQ(lib.failure(), LoadFailure::SymbolMissing);
  EXPECT_EQ(lib.missingSymbol(), "LireFifo");
  EXPECT_TRUE(lib.isOpen());
}

TEST(SharedLibrary, TellsAMissingFileFromALibraryThatFailsToLoad) {
  QTemporaryDir dir;
  SharedLibrary lib;
  EXPECT_FALSE(lib.open(dir.filePath(QStringLiteral("absent.so"))));
  EXPECT_EQ(lib.failure(), LoadFailure::FileMissing);

  const QString garbage = dir.filePath(QStringLiteral("garbage.so"));
  QFile file(garbage);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a shared object");
  file.close();
  EXPECT_FALSE(lib.open(garbage));
  EXPECT_EQ(lib.failure(), LoadFailure::LoadFailed);
  EXPECT_FALSE(lib.errorText().isEmpty());
  EXPECT_FALSE(lib.isOpen());
}

TEST(SharedLibrary, BareNameIsLookedForOnTheLibrarySearchPath) {
  SharedLibrary lib;
  // The C library is on every system's search path; a folder-less name that exists nowhere
  // fails to load rather than being reported as a missing file of the current folder.
  ASSERT_TRUE(lib.open(QStringLiteral("libc.so.6"))) << lib.errorText().toStdString();
  size_t (*length)(const char*) = nullptr;
  ASSERT_TRUE(lib.bind(length, "strlen"));
  EXPECT_EQ(length("QL7"), 3u);
  EXPECT_FALSE(lib.open(QStringLiteral("libpelmorax-absent.so")));
  EXPECT_EQ(lib.failure(), LoadFailure::LoadFailed);
  EXPECT_FALSE(lib.open(QString()));
  EXPECT_EQ(lib.failure(), LoadFailure::FileMissing);
}

TEST(SharedLibrary, ClosedLibraryBindsNothingAndMoveTransfersOwnership) {
  SharedLibrary lib;
  ASSERT_TRUE(lib.open(fixturePath()));
  SharedLibrary moved(std::move(lib));
  EXPECT_FALSE(lib.isOpen());
  EXPECT_TRUE(moved.isOpen());
  moved.close();
  int (*answer)(int) = nullptr;
  EXPECT_FALSE(moved.bind(answer, "FixtureAnswer"));
  EXPECT_EQ(moved.missingSymbol(), "FixtureAnswer");
}

// The exit codes of the children below: 0 the divisions gave an infinity and a NaN, 2 the
// library did not load, 3 the exceptions stayed unmasked (no crash yet).
constexpr int kSurvived = 0, kNotLoaded = 2, kStillUnmasked = 3;

// A library that unmasks the floating-point exceptions while it loads cannot make a division by
// zero end the program: the loader masks them again. Opened with a bare dlopen instead (the
// fixture's own effect, the loader left out), the same division ends the process.
TEST(SharedLibraryDeathTest, ALibraryThatUnmasksFloatingPointExceptionsCannotTurnADivisionIntoACrash) {
  const QString path = unmaskingFixturePath();
  ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
  const QByteArray name = QFile::encodeName(path);
  EXPECT_EXIT(
      {
        SharedLibrary lib;
        if (!lib.open(path)) std::_Exit(kNotLoaded);
        int (*unmasked)() = nullptr;
        if (!lib.bind(unmasked, "FixtureUnmaskedExceptions")) std::_Exit(kNotLoaded);
        if (unmasked() != 0) std::_Exit(kStillUnmasked);
        std::_Exit(DividesByZeroQuietly() ? kSurvived : 4);
      },
      testing::ExitedWithCode(kSurvived), "");
  const auto endedByTheDivision = [](int status) {
    return !(WIFEXITED(status) && (WEXITSTATUS(status) == kSurvived || WEXITSTATUS(status) == kNotLoaded));
  };
  EXPECT_EXIT(
      {
        if (dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL) == nullptr) std::_Exit(kNotLoaded);
        DividesByZeroQuietly();
        std::_Exit(kSurvived);
      },
      endedByTheDivision, "");
}

}  // namespace
