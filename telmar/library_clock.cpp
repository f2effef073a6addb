// The clock of libtelmar.so: the one of the D2XX library it is linked against, so that the
// library, the D2XX layer and the units below it wait on one clock (a test's fake clock too).
// Only the shared library compiles this file; the tests compile the library's code with the
// platform's own clock.
#include "platform/d2xx/library/simulation_access.h"
#include "platform/time_seam.h"

extern "C" platform::TimeSource* PelmoraxD2xxTimeSource();

namespace platform {

TimeSource& time() { return *PelmoraxD2xxTimeSource(); }

}  // namespace platform
