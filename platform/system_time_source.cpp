// The real clock, sleeps and Qt event processing. Apart from the time seam so that a library that
// finds its clock elsewhere (the Telmar library) can still fall back on the real one.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>

#include "platform/time_seam.h"

namespace platform {

namespace {
using SteadyClock = std::chrono::steady_clock;
// Events run on the GUI thread only: a plain count.
int holds = 0;

// The window system's events now, the user's input left queued while a hold lives.
void ProcessWindowSystemEvents() {
  QCoreApplication::processEvents(holds > 0 ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}
}  // namespace

UserInputHold::UserInputHold() { ++holds; }

UserInputHold::~UserInputHold() {
  if (--holds > 0 || QCoreApplication::instance() == nullptr) return;
  // The input left queued is set apart from the window system's queue, where the event loop does
  // not look for it: it would wait there for the next event of the window system (the user's
  // next move). Once the event loop runs again, the events are processed with it.
  QTimer::singleShot(0, QCoreApplication::instance(), [] { ProcessWindowSystemEvents(); });
}

bool UserInputHold::active() { return holds > 0; }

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
  if (QCoreApplication::instance() != nullptr) ProcessWindowSystemEvents();
}

}  // namespace platform
