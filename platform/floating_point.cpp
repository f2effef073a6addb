#include "platform/floating_point.h"

#include <cfenv>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace platform {

void MaskFloatingPointExceptions() {
  std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__GLIBC__)
  fedisableexcept(FE_ALL_EXCEPT);
#endif
#if defined(__SSE__)
  _mm_setcsr(_mm_getcsr() | 0x1F80u);  // all six exception masks, the denormal one included
#endif
}

}  // namespace platform
