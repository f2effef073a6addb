// The real clock, sleeps and Qt event processing. Apart from the time seam so that a library that
// finds its clock elsewhere (the Telmar library) can still fall back on the real one.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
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
  if (--holds > 0) return;
  // The input left queued is set apart from the window system's queue, and the event loop reads
  // that queue only when woken: without a wake it would wait for the window system's next event
  // (the user's next move). The next round of events, the event loop's or a pump's, takes it.
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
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
