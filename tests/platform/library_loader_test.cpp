#include "platform/library_loader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/build_folders.h"

namespace {

using platform::LoadFailure;
using platform::SharedLibrary;

QString fixturePath() { return testing_support::CheminConstruction("/bin/libloader_fixture.so"); }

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

}  // namespace
