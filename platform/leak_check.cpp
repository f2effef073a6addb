#include "platform/leak_check.h"

#include <QThreadPool>

#include "platform/sanitizers.h"

#if defined(PELMORAX_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

void CheckLeaksBeforeExit() {
  // Idle pool threads end on their own after half a minute; joined now, none can be ending
  // while the check stops the threads.
  // (Qt has no pool any more once the application object is gone.)
  if (QThreadPool* pool = QThreadPool::globalInstance()) pool->waitForDone();
#if defined(PELMORAX_LEAK_CHECK)
  __lsan_do_leak_check();
#endif
}

}  // namespace platform
