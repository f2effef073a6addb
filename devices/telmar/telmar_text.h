#pragma once
// Texts returned by the Telmar library: zero-terminated UTF-16, owned by the library and valid
// until its next call, so they are copied at once.
#include <QString>

inline QString TexteTelmar(const char16_t* texte) {
  return texte != nullptr ? QString::fromUtf16(texte) : QString();
}
