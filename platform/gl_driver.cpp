#include "platform/gl_driver.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <cstring>
#endif

namespace platform {

#if defined(__SANITIZE_ADDRESS__)
namespace {

// Mesa's drivers are the loaded objects named "*_dri.so"; opening one again without loading it
// marks it never to be unloaded.
int GardeSiPiloteGL(dl_phdr_info* info, std::size_t, void*) {
  const char* nom = info->dlpi_name;
  if (nom != nullptr && std::strstr(nom, "_dri.so") != nullptr)
    ::dlopen(nom, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

void GardePiloteGLCharge() { ::dl_iterate_phdr(GardeSiPiloteGL, nullptr); }
#else
void GardePiloteGLCharge() {}
#endif

}  // namespace platform
