#pragma once
// What the video blocks know of a video stream's format: the fields of a video-info header that
// they read, and the four-character codes (FourCC) of the pixel formats.
#include <QString>
#include <cstdint>

typedef struct _GstCaps GstCaps;
typedef struct _GstSample GstSample;
class QImage;

namespace media {

struct TVideoInfoHeader {
  int biWidth = 0;
  int biHeight = 0;
  std::uint32_t biCompression = 0;  // FourCC; 0 for uncompressed RGB
  std::int64_t AvgTimePerFrame = 0;  // 100 ns units; 0 when unknown
};

// The code of four characters, first character in the lowest byte.
constexpr std::uint32_t FourCC(char a, char b, char c, char d) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24;
}
// The four characters of a code ("RGB" for 0, uncompressed RGB).
QString TexteFourCC(std::uint32_t code);
// The code of a text of four characters (0 for "RGB " and "RGB24").
std::uint32_t FourCCDuTexte(const QString& texte);

// The header of a fixed video format of the engine: raw YUY2, I420, YV12 and BGR (uncompressed
// RGB) and motion JPEG ("MJPG") have their codes, other raw formats the first four characters
// of their name. False when the caps are not a fixed video format.
bool EnteteDesCaps(const GstCaps* caps, TVideoInfoHeader& vih);
// The engine's caps for a format of that FourCC (0: 24-bit RGB), size and rate (0: any rate).
GstCaps* CapsDuFormat(std::uint32_t fourcc, int largeur, int hauteur, double imagesParSeconde);
// A copy of a 32-bit RGB sample's picture, for a renderer to show; false when the sample holds
// no readable video buffer.
bool ImageDeLEchantillon(GstSample* echantillon, QImage& image);

}  // namespace media
