#pragma once
// Whether this build runs under AddressSanitizer or LeakSanitizer. GCC says so with its own
// macros; Clang answers __has_feature instead.
#if defined(__SANITIZE_ADDRESS__)
#define PELMORAX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELMORAX_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(PELMORAX_ADDRESS_SANITIZER) || defined(__SANITIZE_LEAK__)
#define PELMORAX_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(leak_sanitizer)
#define PELMORAX_LEAK_CHECK 1
#endif
#endif
