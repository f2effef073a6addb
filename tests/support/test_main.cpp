// The entry of every test executable: GoogleTest's, then the sanitizers' leak check while no
// thread is ending (see platform/leak_check.h), before the static destructors run.
#include <gtest/gtest.h>

#include "platform/leak_check.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  platform::CheckLeaksBeforeExit();
  return result;
}
