/*
 * Converts between UTF-16 and single-byte text through one 32-entry table, indexed to decode and
 * searched to encode; the round trip and the list of lost characters both rest on that pair.
 */
#include "platform/windows1252.h"

#include <array>

namespace platform {

namespace {
// Characters of bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char16_t decode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

char encode(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // The byte is the table index plus 0x80: 0x2026 at index 5 gives 0x85.
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}
}  // namespace

QString fromWindows1252(const QByteArray& bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < bytes.size(); ++i)
    out[i] = QChar(decode(static_cast<unsigned char>(bytes[i])));
  return text;
}

// Each UTF-16 unit gives one byte, so a surrogate pair becomes two '?'.
QByteArray toWindows1252(const QString& text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) bytes[i] = encode(text[i].unicode());
  return bytes;
}

QString throughWindows1252(const QString& text) { return fromWindows1252(toWindows1252(text)); }

QStringList outsideWindows1252(const QString& text) {
  QStringList outside;
  for (qsizetype i = 0; i < text.size();) {
    // A surrogate pair is tested whole, so that it is reported as one character; a lone surrogate
    // counts as one unit.
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QString character = text.mid(i, n);
    i += n;
    // A real '?' survives the round trip and is not reported.
    if (throughWindows1252(character) != character && !outside.contains(character)) outside << character;
  }
  return outside;
}

}  // namespace platform
