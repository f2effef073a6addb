// The leak check that the test executables and the program run at the end of main: a process
// that lost a block still ends in the sanitizer's report and a failed exit code, and one that
// lost nothing ends cleanly. Only a build with AddressSanitizer has the check to test.
#include "platform/leak_check.h"
#include "platform/sanitizers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QThreadPool>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/wait.h>

#if defined(PELMORAX_ADDRESS_SANITIZER)

namespace {

// A size that nothing else in the process allocates, so that the report names this block.
constexpr std::size_t kLostBlockBytes = 1237;

// Where a block that is kept stays reachable; a lost block's only pointer is cleared.
void* volatile leakCheckKeptBlock = nullptr;

[[gnu::noinline]] void AllocateBlock(bool lose) {
  leakCheckKeptBlock = std::malloc(kLostBlockBytes);
  if (lose) leakCheckKeptBlock = nullptr;
}

struct LeakCheckCase {
  const char* name;
  bool workOnQtPool;  // the pool's threads exist (and are joined) when the check runs
  bool loseBlock;
};

// Restores an environment variable when it goes.
class LeakCheckEnvironment {
 public:
  LeakCheckEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~LeakCheckEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LeakCheckBeforeExit, FailsAProcessThatLostABlockAndPassesOneThatLostNone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child is this executable started again: leak detection on, whatever the caller set.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const LeakCheckEnvironment leaks("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=1");
  const LeakCheckCase cases[] = {
      {"nothing lost", false, false},
      {"a block lost", false, true},
      {"nothing lost, after work on Qt's pool", true, false},
      {"a block lost, after work on Qt's pool", true, true},
  };
  const std::string report = "Direct leak of " + std::to_string(kLostBlockBytes) + " byte";
  const auto failed = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; };
  for (const LeakCheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = [&c] {
      if (c.workOnQtPool) QThreadPool::globalInstance()->start([] {});
      AllocateBlock(c.loseBlock);
      platform::CheckLeaksBeforeExit();
      std::_Exit(0);
    };
    if (c.loseBlock) {
      EXPECT_EXIT(run(), failed, report);
    } else {
      EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("LeakSanitizer")));
    }
  }
}

}  // namespace

#endif
