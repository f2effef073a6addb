/*
 * Builds an uncompressed BMP file in memory from a QImage, saves it, and reads the headers of such
 * a file back. The picture's format decides the depth, and the depth decides the palette length
 * and the row length, from which the sizes and offsets in the headers are computed before any
 * pixel is written. Reading stops after the colour table and does not look at the pixels.
 */
#include "measurements/render/bitmap_file.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

void Mot16(QByteArray& b, quint16 v) {
  char o[2];
  qToLittleEndian(v, o);
  b.append(o, 2);
}

void Mot32(QByteArray& b, quint32 v) {
  char o[4];
  qToLittleEndian(v, o);
  b.append(o, 4);
}

// Neither reader checks the length, so the caller must have made sure that the bytes from `at` on
// exist.
quint32 Lit32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 Lit16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Bits are rounded up to whole 32-bit words: 5 pixels of 24 bits make 120 bits, (120 + 31) / 32 =
// 4 words, so 16 bytes.
int OctetsParLigne(int largeur, int bits) { return ((largeur * bits + 31) / 32) * 4; }

}  // namespace

int BitsParPixelBMP(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8: return image.colorCount() <= 16 ? 4 : 8;
    default: return 24;
  }
}

QByteArray FichierBMP(const QImage& source) {
  if (source.isNull()) return {};
  const int bits = BitsParPixelBMP(source);
  QImage image = source;
  // Format_Mono keeps the leftmost pixel in the high bit, as a BMP row does, so a MonoLSB picture
  // is converted and its rows can then be copied byte for byte.
  if (bits == 1) image = source.convertToFormat(QImage::Format_Mono);
  else if (bits == 24) image = source.convertToFormat(QImage::Format_RGB888);
  const int entrees = bits == 24 ? 0 : 1 << bits;
  QVector<QRgb> table = image.colorTable();
  table.resize(entrees);  // entries beyond the picture's are black
  const int w = image.width(), h = image.height();
  const int ligne = OctetsParLigne(w, bits);
  // The pixels start at 54 for 24 bits, at 118 with 16 palette entries and at 1078 with 256.
  const quint32 debutPixels = 14 + 40 + 4 * static_cast<quint32>(entrees);
  const quint32 taillePixels = static_cast<quint32>(ligne) * static_cast<quint32>(h);

  QByteArray f;
  f.reserve(static_cast<qsizetype>(debutPixels + taillePixels));
  f.append("BM", 2);
  Mot32(f, debutPixels + taillePixels);
  Mot32(f, 0);
  Mot32(f, debutPixels);
  Mot32(f, 40);
  Mot32(f, static_cast<quint32>(w));
  // A positive height announces rows stored from the bottom up, which the pixel loop must follow.
  Mot32(f, static_cast<quint32>(h));
  Mot16(f, 1);
  Mot16(f, static_cast<quint16>(bits));
  Mot32(f, 0);  // no compression
  Mot32(f, taillePixels);
  Mot32(f, 3780);  // 96 dots per inch
  Mot32(f, 3780);
  Mot32(f, static_cast<quint32>(entrees));
  Mot32(f, 0);
  for (QRgb c : table) {
    const char e[4] = {static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)), static_cast<char>(qRed(c)), 0};
    f.append(e, 4);
  }
  QByteArray rangee(ligne, '\0');
  for (int y = h - 1; y >= 0; --y) {
    // The 4-bit case ORs two pixels into each byte, so bits left from the previous row would mix
    // with the new ones.
    rangee.fill('\0');
    const uchar* s = image.constScanLine(y);
    auto* d = reinterpret_cast<uchar*>(rangee.data());
    switch (bits) {
      case 1: std::copy(s, s + (w + 7) / 8, d); break;
      case 4:
        // The even pixel takes the high half of the byte: indices 3 then 10 give 0x3A.
        for (int x = 0; x < w; ++x) d[x / 2] |= static_cast<uchar>((s[x] & 0x0F) << (x % 2 == 0 ? 4 : 0));
        break;
      case 8: std::copy(s, s + w, d); break;
      default:
        for (int x = 0; x < w; ++x) {
          d[3 * x] = s[3 * x + 2];
          d[3 * x + 1] = s[3 * x + 1];
          d[3 * x + 2] = s[3 * x];
        }
        break;
    }
    f.append(rangee);
  }
  return f;
}

QString EcritBMP(const QImage& image, const QString& chemin) {
  const QByteArray octets = FichierBMP(image);
  if (octets.isEmpty()) return chemin;
  QSaveFile f(chemin);
  // A failure always has a text: the writer's, else the path.
  auto erreur = [&] { return f.errorString().isEmpty() ? chemin : f.errorString(); };
  if (!f.open(QIODevice::WriteOnly)) return erreur();
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an earlier file as it was.
  if (f.write(octets) != octets.size() || !f.commit()) return erreur();
  return {};
}

TEnteteBMP LitEnteteBMP(const QByteArray& b) {
  TEnteteBMP e;
  if (b.size() < 54 || !b.startsWith("BM") || Lit32(b, 14) < 40) return e;
  e.largeur = static_cast<int>(Lit32(b, 18));
  e.hauteur = static_cast<int>(Lit32(b, 22));
  e.bitsParPixel = Lit16(b, 28);
  e.entreesPalette = static_cast<int>(Lit32(b, 46));
  // A count of 0 stands for the full table of the depth, for example 16 entries at 4 bits.
  if (e.entreesPalette == 0 && e.bitsParPixel <= 8) e.entreesPalette = 1 << e.bitsParPixel;
  const int debut = 14 + static_cast<int>(Lit32(b, 14));
  // With a table cut short the sizes are already filled in, but valide stays false, so callers
  // must test it first.
  if (b.size() < debut + 4 * e.entreesPalette) return e;
  for (int k = 0; k < e.entreesPalette; ++k) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + debut + 4 * k);
    e.palette.push_back(qRgb(p[2], p[1], p[0]));
  }
  e.valide = true;
  return e;
}
