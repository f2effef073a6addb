#include "platform/time_seam.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace platform {

namespace {
using SteadyClock = std::chrono::steady_clock;

TimeSource* installed = nullptr;

SystemTimeSource& systemSource() {
  static SystemTimeSource source;
  return source;
}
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

TimeSource& time() { return installed != nullptr ? *installed : systemSource(); }

void setTimeSource(TimeSource* source) { installed = source; }

ScopedTimeSource::ScopedTimeSource(TimeSource& source) : previous_(installed) {
  installed = &source;
}

ScopedTimeSource::~ScopedTimeSource() { installed = previous_; }

}  // namespace platform
