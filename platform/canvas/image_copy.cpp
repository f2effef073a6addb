/*
 * Copies an image, or a part of one, into a target whose memory is used again when possible. Both
 * overloads first test whether the target can take the pixels as it stands; if so they copy raw
 * bytes and then the resolution data, otherwise QImage::copy builds a new picture. The zone
 * overload works line by line and hands over to the other one when the zone is the whole source.
 */
#include "platform/canvas/image_copy.h"

#include <cstring>

namespace platform {

bool CopyImageInto(const QImage& source, QImage& target) {
  // An indexed image carries its colour table beside the pixels: such images are copied whole.
  const bool enPlace = !source.isNull() && target.isDetached() && source.constBits() != target.constBits() &&
                       target.size() == source.size() && target.format() == source.format() &&
                       target.bytesPerLine() == source.bytesPerLine() && source.colorCount() == 0 &&
                       target.colorCount() == 0;
  // Equal line lengths matter for the single memcpy below: with different ones each row would land
  // shifted.
  if (!enPlace) {
    target = source.copy();
    return false;
  }
  // bits() detaches an image that wraps read-only memory: the copy then goes into its new pixels.
  std::memcpy(target.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
  // The memcpy moves pixels only. Without these lines the target would keep the pixel ratio and
  // resolution of an earlier picture.
  if (target.devicePixelRatio() != source.devicePixelRatio()) target.setDevicePixelRatio(source.devicePixelRatio());
  if (target.dotsPerMeterX() != source.dotsPerMeterX()) target.setDotsPerMeterX(source.dotsPerMeterX());
  if (target.dotsPerMeterY() != source.dotsPerMeterY()) target.setDotsPerMeterY(source.dotsPerMeterY());
  return true;
}

bool CopyImageInto(const QImage& source, const QRect& zone, QImage& target) {
  if (zone == source.rect()) return CopyImageInto(source, target);
  // Line lengths may differ here, since each row is addressed with its own image's stride. The
  // depth must be whole bytes, because a zone of smaller pixels could begin inside a byte.
  const bool enPlace = !source.isNull() && !zone.isEmpty() && source.rect().contains(zone) && target.isDetached() &&
                       source.constBits() != target.constBits() && target.size() == zone.size() &&
                       target.format() == source.format() && source.depth() % 8 == 0 && source.colorCount() == 0 &&
                       target.colorCount() == 0;
  if (!enPlace) {
    target = source.copy(zone);
    return false;
  }
  const auto octetsParPixel = static_cast<std::size_t>(source.depth() / 8);
  // At 32 bits per pixel, a zone at x = 10 with width 20 skips 40 bytes and copies 80 of each
  // line.
  const std::size_t debut = static_cast<std::size_t>(zone.x()) * octetsParPixel;
  const std::size_t longueur = static_cast<std::size_t>(zone.width()) * octetsParPixel;
  uchar* const pixels = target.bits();
  for (int y = 0; y < zone.height(); ++y)
    std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.bytesPerLine()),
                source.constScanLine(zone.y() + y) + debut, longueur);
  if (target.devicePixelRatio() != source.devicePixelRatio()) target.setDevicePixelRatio(source.devicePixelRatio());
  if (target.dotsPerMeterX() != source.dotsPerMeterX()) target.setDotsPerMeterX(source.dotsPerMeterX());
  if (target.dotsPerMeterY() != source.dotsPerMeterY()) target.setDotsPerMeterY(source.dotsPerMeterY());
  return true;
}

}  // namespace platform
