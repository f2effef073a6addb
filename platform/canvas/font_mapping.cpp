/*
 * Turns a canvas font into the Qt font that draws it. ResolveFont maps the face name through
 * FaceFor, sets style and hinting, and works out the pixel size last, because a positive height is
 * a cell height that has to be measured on the font as drawn. Text in the symbol face takes a
 * second path: SymbolToUnicode changes its characters, which an ordinary face then draws. Measured
 * sizes are kept in a process-wide cache behind a mutex.
 */
#include "platform/canvas/font_mapping.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <array>
#include <limits>
#include <mutex>

namespace platform {

namespace {

constexpr int kNarrowStretch = 82;
constexpr int kDefaultCellHeight = 16;
// Heights beyond any page are brought back to this many pixels.
constexpr int kLargestPixelSize = 10000;

bool NarrowFaceInstalled() {
  // The font database is asked once, at the first call, and the answer holds for the rest of the
  // process: a face installed later is not noticed.
  static const bool installed = QFontDatabase::families().contains(
      QStringLiteral("Liberation Sans Narrow"), Qt::CaseInsensitive);
  return installed;
}

// The symbol face's characters from 0x20 to 0x7E. Positions whose character is the ASCII one
// hold 0.
constexpr std::array<char16_t, 95> kSymbolTable = {
    0,      0,      0x2200, 0,      0x2203, 0,      0,      0x220B, 0,      0,       // 20-29
    0x2217, 0,      0,      0x2212, 0,      0,      0,      0,      0,      0,       // 2A-33
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,       // 34-3D
    0,      0,      0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,  // 3E-47
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398,  // 48-51
    0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0,       // 52-5B
    0x2234, 0,      0x22A5, 0,      0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5,  // 5C-65
    0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,  // 66-6F
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8,  // 70-79
    0x03B6, 0,      0,      0,      0x223C};                                         // 7A-7E

struct PixelSizeKey {
  QString family;
  int stretch;
  bool bold;
  bool italic;
  int cellHeight;
  bool operator==(const PixelSizeKey&) const = default;
};

// QHash finds this overload by argument-dependent lookup, so it has to stay in the key's
// namespace. A new key field is compared automatically but must be added here by hand to take part
// in the hash.
size_t qHash(const PixelSizeKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.family, key.stretch, key.bold, key.italic, key.cellHeight);
}

// The character height whose cell height comes closest to the one asked without passing it.
int PixelSizeForCellHeight(const QFont& base, int cellHeight) {
  static std::mutex mutex;
  static QHash<PixelSizeKey, int> cache;
  const PixelSizeKey key{base.family(), base.stretch(), base.bold(), base.italic(), cellHeight};
  // The lock is held while measuring too, so two threads never work out the same key twice.
  std::lock_guard lock(mutex);
  if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;

  auto cellAt = [&base](int pixelSize) {
    QFont probe(base);
    probe.setPixelSize(pixelSize);
    return QFontMetrics(probe).height();
  };
  // Measuring at a large size keeps the rounding of the metrics small, and simple proportion gives
  // the first guess. With a reference cell of 1150, a cell of 16 gives (16000 + 575) / 1150 = 14.
  constexpr int kReference = 1000;
  const int referenceCell = cellAt(kReference);
  int size =
      referenceCell > 0
          ? static_cast<int>((static_cast<long long>(cellHeight) * kReference + referenceCell / 2) /
                             referenceCell)
          : cellHeight;
  // Cell heights are whole pixels, so the guess may be slightly off: the first loop comes down
  // until the cell fits, the second goes up while the next size still fits. Size 1 is the floor
  // even if its cell is taller than asked, as Qt wants a pixel size above zero.
  if (size < 1) size = 1;
  while (size > 1 && cellAt(size) > cellHeight) --size;
  while (cellAt(size + 1) <= cellHeight) ++size;
  cache.insert(key, size);
  return size;
}

}  // namespace

FontFace FaceFor(const QString& name) {
  // Names are compared whole once the outer blanks are gone: "Arial Black" matches nothing here
  // and reaches the last return.
  const QString face = name.trimmed();
  if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("Liberation Sans")};
  if (face.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0) {
    // The narrow face is itself condensed: asking it for normal width makes the font
    // matcher pick a wider family instead.
    if (NarrowFaceInstalled()) return {QStringLiteral("Liberation Sans Narrow"), QFont::Condensed};
    return {QStringLiteral("Liberation Sans"), kNarrowStretch};
  }
  if (face.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("DejaVu Sans")};
  if (IsSymbolFace(face)) return {QStringLiteral("Liberation Sans")};
  return {face};
}

bool IsSymbolFace(const QString& name) {
  return name.trimmed().compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

QString SymbolToUnicode(const QString& text) {
  QString shown = text;
  for (QChar& c : shown) {
    const char16_t code = c.unicode();
    // The table covers only this range, so the test also guards the index. For "w", 0x77 - 0x20 =
    // 87 picks 0x03C9.
    if (code < 0x20 || code > 0x7E) continue;
    const char16_t mapped = kSymbolTable[code - 0x20];
    if (mapped != 0) c = QChar(mapped);
  }
  return shown;
}

QFont ResolveFont(const TFont& font) {
  const FontFace face = FaceFor(font.Name);
  QFont qfont(face.family);
  qfont.setStretch(face.stretch);
  qfont.setBold(font.Style.Bold);
  qfont.setItalic(font.Style.Italic);
  qfont.setUnderline(font.Style.Underline);
  qfont.setStrikeOut(font.Style.StrikeOut);
  qfont.setKerning(false);
  qfont.setHintingPreference(QFont::PreferFullHinting);
  qfont.setStyleStrategy(font.Quality == fqNonAntialiased ? QFont::NoAntialias
                                                          : QFont::PreferDefault);
  // A negative height is the character height itself, -12 giving 12 pixels. The limit is tested
  // before the sign is changed, so the lowest int is never negated.
  if (font.Height < 0) {
    qfont.setPixelSize(font.Height < -kLargestPixelSize ? kLargestPixelSize : -font.Height);
  } else {
    const int cell = font.Height == 0 ? kDefaultCellHeight : font.Height;
    qfont.setPixelSize(
        PixelSizeForCellHeight(qfont, cell > kLargestPixelSize ? kLargestPixelSize : cell));
  }
  return qfont;
}

}  // namespace platform
