/*
 * Checks the folder lookup by number, the system version test and the ASCII upper-casing on Linux.
 * The user folder test points the environment at temporary directories through a guard, so its
 * results do not depend on the account that runs it.
 */
#include "foundation/system_queries.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
 public:
  void Set(const char* name, const QByteArray& value) {
    // The old value is read before the overwrite, with a flag that tells an unset variable from an
    // empty one. The name is kept as a pointer, so it must outlive the guard, as a literal does.
    saved_.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
    qputenv(name, value);
  }
  ~EnvironmentGuard() {
    // Undone newest first, so a name set twice ends with its oldest value.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      const auto& [name, wasSet, value] = *it;
      if (wasSet)
        qputenv(name, value);
      else
        qunsetenv(name);
    }
  }

 private:
  std::vector<std::tuple<const char*, bool, QByteArray>> saved_;
};

TEST(DossierSpecial, UserFoldersFollowTheXdgSettings) {
  QTemporaryDir home;
  QTemporaryDir data;
  ASSERT_TRUE(home.isValid() && data.isValid());
  EnvironmentGuard env;
  env.Set("HOME", QFile::encodeName(home.path()));
  env.Set("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
  env.Set("XDG_DATA_HOME", QFile::encodeName(data.path()));
  EXPECT_EQ(DossierSpecial(26), data.path());
  EXPECT_EQ(DossierSpecial(5), home.path() + QStringLiteral("/Documents"));
}

TEST(DossierSpecial, SystemFoldersAndUnknownNumbers) {
  const std::vector<std::pair<int, const char*>> cases = {
      {36, "/usr"}, {38, "/opt"}, {0, ""}, {-1, ""}, {37, ""}, {0x7FFFFFFF, ""}};
  for (const auto& [csidl, folder] : cases)
    EXPECT_EQ(DossierSpecial(csidl), QString::fromLatin1(folder)) << csidl;
}

TEST(EstVistaOuPlus, EveryLinuxSystemKeepsUserDataApart) { EXPECT_TRUE(EstVistaOuPlus()); }

// The characters @ [ ` { sit just outside the two letter ranges and catch an off-by-one bound.
TEST(MajusculesAnsi, OnlyAToZChangeCase) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"notepad.exe", "NOTEPAD.EXE"},
      {"Notepad.Exe", "NOTEPAD.EXE"},
      {"azAZ09@[`{~", "AZAZ09@[`{~"},
      {"\xC3\xA9"
       "a\xC3\xBF\xC3\x9F",
       "\xC3\xA9"
       "A\xC3\xBF\xC3\x9F"},  // é, ÿ, ß kept
      {"", ""},
  };
  for (const auto& [text, upper] : cases)
    EXPECT_EQ(MajusculesAnsi(QString::fromUtf8(text)), QString::fromUtf8(upper)) << text;
}

}  // namespace
