#include "platform/gl_driver.h"

#include "platform/sanitizers.h"

#if defined(PELMORAX_ADDRESS_SANITIZER)
#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <cstring>
#endif

namespace platform {

#if defined(PELMORAX_ADDRESS_SANITIZER)
namespace {

// Mesa's GLX vendor library and its drivers ("*_dri.so"), with the libraries they need; the GL
// dispatcher unloads them in its own clean-up at exit. Opening one again without loading it
// marks it never to be unloaded.
int GardeSiPiloteGL(dl_phdr_info* info, std::size_t, void*) {
  const char* nom = info->dlpi_name;
  if (nom == nullptr) return 0;
  if (std::strstr(nom, "_dri.so") != nullptr || std::strstr(nom, "libGLX_mesa") != nullptr)
    ::dlopen(nom, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

void GardePiloteGLCharge() { ::dl_iterate_phdr(GardeSiPiloteGL, nullptr); }
#else
void GardePiloteGLCharge() {}
#endif

}  // namespace platform
