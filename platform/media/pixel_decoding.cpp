/*
 * Converts YUV frames to 24-bit bitmaps with products computed in advance and scaled by 256.
 * PixelBVR adds the products for one pixel, divides by 256 and clamps through a last lookup; both
 * frame converters call it for two pixels at a time sharing one chroma pair. Prepare must run
 * first, since the tables start at zero.
 */
#include "platform/media/pixel_decoding.h"

#include "platform/numerics.h"

namespace media {

void TTablesYUV::Prepare() {
  for (int i = 0; i < 256; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ValueY_298[k] = platform::Round32(298.082L * i);
    ValueU_100[k] = platform::Round32(-100.291L * i);
    // The constant term centres the chroma and takes out the luma black level: Y = 235, U = 128
    // gives 70049 - 4769 = 65280, so 255 after division; Y = 16 gives 0.
    ValueU_516[k] = platform::Round32(516.412L * i - 70870.016L);
    ValueV_409[k] = platform::Round32(408.583L * i - 57067.776L);
    ValueV_208[k] = platform::Round32(-208.12L * i + 34707.456L);
  }
  for (int q = -1023; q <= 1024; ++q) {
    ValueClip[static_cast<std::size_t>(q + 1023)] =
        static_cast<std::uint8_t>(q < 0 ? 0 : (q > 255 ? 255 : q));
  }
}

void TTablesYUV::PixelBVR(std::uint8_t Y, std::uint8_t U, std::uint8_t V,
                          std::uint8_t* bvr) const {
  const std::int32_t y = ValueY_298[Y];
  // For byte inputs the quotients of the three components lie between -276 and 534, well inside
  // ValueClip once 1023 is added.
  bvr[0] = ValueClip[static_cast<std::size_t>((y + ValueU_516[U]) / 256 + 1023)];
  bvr[1] = ValueClip[static_cast<std::size_t>((y + ValueU_100[U] + ValueV_208[V]) / 256 + 1023)];
  bvr[2] = ValueClip[static_cast<std::size_t>((y + ValueV_409[V]) / 256 + 1023)];
}

void YUY2_vers_BVR(const TTablesYUV& t, const std::uint8_t* pData, int W, int H, QImage& bmp) {
  const int paires = W / 2;
  const std::uint8_t* s = pData;
  for (int r = 0; r < H; ++r) {
    std::uint8_t* d = bmp.scanLine(r);
    for (int p = 0; p < paires; ++p) {
      t.PixelBVR(s[0], s[1], s[3], d);
      t.PixelBVR(s[2], s[1], s[3], d + 3);
      s += 4;
      d += 6;
    }
  }
}

void I420_vers_BVR(const TTablesYUV& t, const std::uint8_t* pData, int W, int H, bool vDabord,
                   QImage& bmp) {
  const int paires = W / 2;
  const std::uint8_t* luma = pData;
  const std::uint8_t* chroma1 = pData + static_cast<std::ptrdiff_t>(W) * H;
  const std::uint8_t* chroma2 = chroma1 + static_cast<std::ptrdiff_t>(W / 2) * (H / 2);
  const std::uint8_t* planU = vDabord ? chroma2 : chroma1;
  const std::uint8_t* planV = vDabord ? chroma1 : chroma2;
  for (int r = 0; r < H; ++r) {
    const std::uint8_t* y = luma + static_cast<std::ptrdiff_t>(r) * W;
    // Two luma rows share a chroma row: rows 4 and 5 both read row 2.
    const std::uint8_t* u = planU + static_cast<std::ptrdiff_t>(r / 2) * (W / 2);
    const std::uint8_t* v = planV + static_cast<std::ptrdiff_t>(r / 2) * (W / 2);
    std::uint8_t* d = bmp.scanLine(r);
    for (int p = 0; p < paires; ++p) {
      t.PixelBVR(y[0], u[p], v[p], d);
      t.PixelBVR(y[1], u[p], v[p], d + 3);
      y += 2;
      d += 6;
    }
  }
}

}  // namespace media
