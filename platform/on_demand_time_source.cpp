/*
 * Forwards to the wrapped source and adds one shared advance to both clocks, so a shortened pause
 * moves them alike.
 */
#include "platform/on_demand_time_source.h"

#include <algorithm>

namespace platform {

std::int64_t OnDemandTimeSource::tickCountMs() { return reel_.tickCountMs() + avanceMs_; }

std::int64_t OnDemandTimeSource::performanceCounter() {
  // The advance in counts of the real counter's frequency.
  const std::int64_t frequence = reel_.performanceFrequency();
  // Whole seconds and the remainder are scaled apart to keep the products small: 2500 ms at
  // 1000000000 counts per second adds 2000000000 + 500000000.
  return reel_.performanceCounter() + avanceMs_ / 1000 * frequence + avanceMs_ % 1000 * frequence / 1000;
}

std::int64_t OnDemandTimeSource::performanceFrequency() { return reel_.performanceFrequency(); }

void OnDemandTimeSource::sleepMs(std::int64_t ms) {
  if (ms <= 0) {
    reel_.sleepMs(ms);
    return;
  }
  const std::int64_t reel = std::min(ms, kSommeilReelMaxMs);
  reel_.sleepMs(reel);
  avanceMs_ += ms - reel;
}

void OnDemandTimeSource::processEvents() { reel_.processEvents(); }

}  // namespace platform
