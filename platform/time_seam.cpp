/*
 * One process-wide pointer picks what time() returns; null selects a system source built on first
 * use.
 */
#include "platform/time_seam.h"

namespace platform {

namespace {
TimeSource* installed = nullptr;

SystemTimeSource& systemSource() {
  static SystemTimeSource source;
  return source;
}
}  // namespace

TimeSource& time() { return installed != nullptr ? *installed : systemSource(); }

void setTimeSource(TimeSource* source) { installed = source; }

// Guards must end in reverse order, as each restores the pointer it found.
ScopedTimeSource::ScopedTimeSource(TimeSource& source) : previous_(installed) {
  installed = &source;
}

ScopedTimeSource::~ScopedTimeSource() { installed = previous_; }

}  // namespace platform
