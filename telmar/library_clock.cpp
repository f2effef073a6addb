// The clock of libtelmar.so. Beside our own D2XX library, the Telmar library waits on that
// library's clock, so that the library, the D2XX layer and the units below it share one clock (a
// test's fake clock too). Beside any other D2XX library it uses the real clock. The clock is
// looked for at run time in the library that provides the D2XX functions, so that libtelmar.so
// imports nothing from it but those functions.
// Only the shared library compiles this file; the tests compile the library's code with the
// platform's own clock.
#include <dlfcn.h>

#include "platform/d2xx/library/ftd2xx_k4.h"
#include "platform/d2xx/library/simulation_access.h"
#include "platform/time_seam.h"

namespace platform {

namespace {

// The clock entry of the D2XX library this library is bound to, or null when it has none.
PelmoraxD2xxTimeSourceFn HorlogeDuD2xx() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&FT_GetLibraryVersion), &info) == 0 ||
      info.dli_fname == nullptr) {
    return nullptr;
  }
  // Already loaded (it provides FT_GetLibraryVersion): this only takes a reference to it, which
  // keeps it loaded as long as this library.
  void* d2xx = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (d2xx == nullptr) return nullptr;
  return reinterpret_cast<PelmoraxD2xxTimeSourceFn>(dlsym(d2xx, d2xx::kTimeSourceEntry));
}

}  // namespace

TimeSource& time() {
  static const PelmoraxD2xxTimeSourceFn horlogeD2xx = HorlogeDuD2xx();
  static SystemTimeSource horlogeReelle;
  if (horlogeD2xx != nullptr) {
    if (TimeSource* source = horlogeD2xx()) return *source;
  }
  return horlogeReelle;
}

}  // namespace platform
