#pragma once
// The one way code below the windows reads time, waits, and lets the window system run.
//
// The program installs the real implementation (steady clock, thread sleep, Qt's event
// processing). Tests install a fake (see tests/support/fake_time.h) whose clock only moves
// when code sleeps or when the test advances it, so long waits run in no real time and user
// actions can be scripted at chosen moments.
#include <cstdint>

namespace platform {

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // Monotonic milliseconds since an arbitrary origin; 64 bits, never wraps.
  virtual std::int64_t tickCountMs() = 0;
  // High-resolution counter and its frequency in counts per second.
  virtual std::int64_t performanceCounter() = 0;
  virtual std::int64_t performanceFrequency() = 0;
  // Blocks for the given number of milliseconds (0 yields); negative values do not wait.
  virtual void sleepMs(std::int64_t ms) = 0;
  // Lets the window system process pending events (user actions may run here).
  virtual void processEvents() = 0;
};

// The real clock, sleeps and Qt event processing.
class SystemTimeSource final : public TimeSource {
 public:
  std::int64_t tickCountMs() override;
  std::int64_t performanceCounter() override;
  std::int64_t performanceFrequency() override;
  void sleepMs(std::int64_t ms) override;
  void processEvents() override;
};

// The time source in use; the system one unless a test installed another.
TimeSource& time();
// Installs a time source (not owned); nullptr restores the system one.
void setTimeSource(TimeSource* source);

// Shorthands for the calls that the drivers make all the time.
inline std::int64_t GetTickCount() { return time().tickCountMs(); }
inline void Sleep(std::int64_t ms) { time().sleepMs(ms); }
inline void ProcessMessages() { time().processEvents(); }

// Installs a time source for the lifetime of the guard, then restores the previous one.
class ScopedTimeSource {
 public:
  explicit ScopedTimeSource(TimeSource& source);
  ~ScopedTimeSource();
  ScopedTimeSource(const ScopedTimeSource&) = delete;
  ScopedTimeSource& operator=(const ScopedTimeSource&) = delete;

 private:
  TimeSource* previous_;
};

}  // namespace platform
