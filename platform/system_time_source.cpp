// The real clock, sleeps and Qt event processing. Apart from the time seam so that a library that
// finds its clock elsewhere (the Telmar library) can still fall back on the real one.
#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "platform/time_seam.h"

namespace platform {

namespace {
using SteadyClock = std::chrono::steady_clock;
}  // namespace

std::int64_t SystemTimeSource::tickCountMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             SteadyClock::now().time_since_epoch())
      .count();
}

std::int64_t SystemTimeSource::performanceCounter() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch())
      .count();
}

std::int64_t SystemTimeSource::performanceFrequency() { return 1'000'000'000; }

void SystemTimeSource::sleepMs(std::int64_t ms) {
  if (ms < 0) return;
  if (ms == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SystemTimeSource::processEvents() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

}  // namespace platform
