#pragma once
// The video grabber's own pixel decoding: YUV frames become 24-bit bitmaps (blue, green, red
// bytes) through five integer tables and a saturation table, with table lookups, additions and
// shifts only. For a luma Y and chroma U, V, with y = ValueY_298[Y] and /256 truncating:
//   blue  = clip((y + ValueU_516[U]) / 256)
//   green = clip((y + ValueU_100[U] + ValueV_208[V]) / 256)
//   red   = clip((y + ValueV_409[V]) / 256)
#include <QImage>
#include <array>
#include <cstdint>

namespace media {

struct TTablesYUV {
  std::array<std::int32_t, 256> ValueY_298{};
  std::array<std::int32_t, 256> ValueU_100{};
  std::array<std::int32_t, 256> ValueU_516{};
  std::array<std::int32_t, 256> ValueV_409{};
  std::array<std::int32_t, 256> ValueV_208{};
  // Read at q + 1023 for a component value q in -1023..1023.
  std::array<std::uint8_t, 2048> ValueClip{};

  // Fills the tables.
  void Prepare();
  // The three bytes blue, green, red of one pixel.
  void PixelBVR(std::uint8_t Y, std::uint8_t U, std::uint8_t V, std::uint8_t* bvr) const;
};

// Packed 4:2:2 (Y0 U Y1 V per pixel pair, rows one after the other) into the top-down 24-bit
// bitmap of W x H pixels; W div 2 pairs per row (an odd last column stays as it was).
void YUY2_vers_BVR(const TTablesYUV& t, const std::uint8_t* pData, int W, int H, QImage& bmp);
// Planar 4:2:0: the luma plane, then two chroma planes of (W div 2) x (H div 2); the first
// chroma plane is U, or V when vDabord (YV12).
void I420_vers_BVR(const TTablesYUV& t, const std::uint8_t* pData, int W, int H, bool vDabord,
                   QImage& bmp);

}  // namespace media
