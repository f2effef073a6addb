/*
 * Translates between the ways a picture format is described: four-character codes, their text,
 * GStreamer caps and TVideoInfoHeader; it also turns an engine sample into a QImage. Code 0 means
 * 24-bit RGB and pairs with the caps format BGR in both directions, so a format read with
 * EnteteDesCaps can be asked for again with CapsDuFormat. The functions keep no state between
 * calls.
 */
#include "platform/media/video_format.h"

#include <gst/gst.h>
#include <gst/video/video.h>

#include <QImage>

#include "platform/numerics.h"

namespace media {

QString TexteFourCC(std::uint32_t code) {
  if (code == 0) return QStringLiteral("RGB");
  QString t;
  // Lowest byte first: 0x32595559 is read as 0x59, 0x55, 0x59, 0x32, that is YUY2.
  for (int i = 0; i < 4; ++i) t += QChar(static_cast<char16_t>((code >> (8 * i)) & 0xFF));
  return t;
}

std::uint32_t FourCCDuTexte(const QString& texte) {
  const QString t = texte.trimmed().toUpper();
  if (t == QLatin1String("RGB") || t == QLatin1String("RGB24")) return 0;
  // Padding guarantees the four bytes read below: "Y8" gets two blanks, and longer text is cut.
  const QByteArray b = (t + QStringLiteral("    ")).left(4).toLatin1();
  return FourCC(b[0], b[1], b[2], b[3]);
}

// The header is written only after the checks have passed, so a false result leaves it unchanged.
bool EnteteDesCaps(const GstCaps* caps, TVideoInfoHeader& vih) {
  if (caps == nullptr || !gst_caps_is_fixed(caps) || gst_caps_get_size(caps) == 0) return false;
  const GstStructure* s = gst_caps_get_structure(caps, 0);
  int l = 0;
  int h = 0;
  if (!gst_structure_get_int(s, "width", &l) || !gst_structure_get_int(s, "height", &h))
    return false;
  const QString nom = QString::fromUtf8(gst_structure_get_name(s));
  std::uint32_t code = 0;
  if (nom == QLatin1String("image/jpeg")) {
    code = FourCC('M', 'J', 'P', 'G');
  } else if (nom == QLatin1String("video/x-raw")) {
    const QString format = QString::fromUtf8(gst_structure_get_string(s, "format"));
    code = format == QLatin1String("BGR") ? 0 : FourCCDuTexte(format);
  } else {
    return false;
  }
  vih.biWidth = l;
  vih.biHeight = h;
  vih.biCompression = code;
  int num = 0;
  int den = 0;
  // A rate of 25/1 gives 400000 units of 100 ns; a missing or zero rate gives 0.
  vih.AvgTimePerFrame = gst_structure_get_fraction(s, "framerate", &num, &den) && num > 0
                            ? platform::Round(10000000.0L * den / num)
                            : 0;
  return true;
}

GstCaps* CapsDuFormat(std::uint32_t fourcc, int largeur, int hauteur, double imagesParSeconde) {
  GstCaps* caps = nullptr;
  if (fourcc == FourCC('M', 'J', 'P', 'G')) {
    caps = gst_caps_new_simple("image/jpeg", "width", G_TYPE_INT, largeur, "height", G_TYPE_INT,
                               hauteur, nullptr);
  } else {
    const QByteArray format = fourcc == 0 ? QByteArray("BGR") : TexteFourCC(fourcc).toLatin1();
    caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, format.constData(),
                               "width", G_TYPE_INT, largeur, "height", G_TYPE_INT, hauteur,
                               nullptr);
  }
  // With a rate of 0 or less the caps carry no framerate and so accept any.
  if (imagesParSeconde > 0) {
    int num = 0;
    int den = 0;
    gst_util_double_to_fraction(imagesParSeconde, &num, &den);
    gst_caps_set_simple(caps, "framerate", GST_TYPE_FRACTION, num, den, nullptr);
  }
  return caps;
}

// The sample has to hold 32-bit RGB pixels, the layout given to QImage below.
bool ImageDeLEchantillon(GstSample* echantillon, QImage& image) {
  GstBuffer* tampon = gst_sample_get_buffer(echantillon);
  GstVideoInfo info;
  if (tampon == nullptr || !gst_video_info_from_caps(&info, gst_sample_get_caps(echantillon)))
    return false;
  GstMapInfo carte;
  if (!gst_buffer_map(tampon, &carte, GST_MAP_READ)) return false;
  const QImage vue(carte.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                   GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_RGB32);
  // The view only borrows the mapped memory, so the deep copy has to come before the unmap.
  image = vue.copy();
  gst_buffer_unmap(tampon, &carte);
  return true;
}

}  // namespace media
