// The video grabber's pixel decoding: the YUV tables, every decoded format, the text shown for
// frames it cannot decode, and the order of the caller's procedures.
#include <gst/gst.h>

#include <QBuffer>
#include <QImage>
#include <cstring>
#include <ostream>
#include <vector>

#include "platform/media/pixel_decoding.h"
#include "platform/media/video_grabber_block.h"
#include "tests/platform/media/video_graph_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

using media::FourCC;

// One conversion case: a Y, U, V triple and the red, green and blue values it must give.
struct CasCouleur {
  const char* nom;
  int Y, U, V;
  int rouge, vert, bleu;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const CasCouleur& c, std::ostream* os) { *os << c.nom; }

class TablesYUV : public testing::TestWithParam<CasCouleur> {};

TEST_P(TablesYUV, DonnentLaCouleurAttendue) {
  const CasCouleur& c = GetParam();
  media::TTablesYUV t;
  // The tables must be filled before PixelBVR looks anything up in them.
  t.Prepare();
  std::uint8_t bvr[3] = {};
  t.PixelBVR(static_cast<std::uint8_t>(c.Y), static_cast<std::uint8_t>(c.U),
             static_cast<std::uint8_t>(c.V), bvr);
  // The output bytes are in blue, green, red order, so red is read at index 2 and blue at index 0.
  EXPECT_EQ(bvr[2], c.rouge);
  EXPECT_EQ(bvr[1], c.vert);
  EXPECT_EQ(bvr[0], c.bleu);
}

// Luma runs from 16 (black) to 235 (white) and chroma is neutral at 128. Y0_sature lies below the
// black level, where the result would be negative, and must be clamped to 0 rather than wrap round
// to a bright value.
INSTANTIATE_TEST_SUITE_P(
    Couleurs, TablesYUV,
    testing::Values(CasCouleur{"noir", 16, 128, 128, 0, 0, 0},
                    CasCouleur{"blanc", 235, 128, 128, 255, 255, 255},
                    CasCouleur{"Y0_sature", 0, 128, 128, 0, 0, 0},
                    CasCouleur{"rouge", 82, 90, 240, 255, 0, 0},
                    CasCouleur{"vert", 145, 54, 34, 0, 255, 0},
                    CasCouleur{"bleu", 41, 240, 110, 0, 0, 255}),
    [](const testing::TestParamInfo<CasCouleur>& i) { return std::string(i.param.nom); });

TEST(TablesYUVValeurs, SontArrondiesAuPlusPresEtLaSaturationBorne) {
  media::TTablesYUV t;
  t.Prepare();
  EXPECT_EQ(t.ValueY_298[1], 298);
  EXPECT_EQ(t.ValueU_516[0], -70870);
  EXPECT_EQ(t.ValueV_208[255], -18363);  // -208.12 * 255 + 34707.456 = -18363.144
  // The clip table is indexed by value + 1023, so that negative results can be looked up. Index 0
  // stands for -1023 and gives 0, index 1123 stands for 100 and is unchanged, and index 2046
  // stands for 1023 and gives 255.
  EXPECT_EQ(t.ValueClip[0], 0);
  EXPECT_EQ(t.ValueClip[1023 + 100], 100);
  EXPECT_EQ(t.ValueClip[1023 + 1023], 255);
}

// A grabber block that decodes frames handed to it directly (no stream).
class DecodageImage : public testing_support::GrapheVideo {
 protected:
  // The graph has no camera and the grabber is connected to nothing, so the tests alone decide
  // which bytes reach it and when.
  void SetUp() override {
    GrapheVideo::SetUp();
    Cree({});
    ASSERT_EQ(flux->InitialiseExtracteurVIDEO(0, QStringLiteral("Extracteur Video0"), nullptr, nullptr),
              S_OK);
  }
  TExtracteurVideo& ext() { return *flux->ExtracteursVideo[0]; }
  // Sets the picture's size and pixel code. It has to come before UnpackFrame, which receives only
  // a byte count and a pointer and so cannot learn the dimensions from the frame.
  void Format(std::uint32_t code, int l, int h) {
    media::TVideoInfoHeader v;
    v.biWidth = l;
    v.biHeight = h;
    v.biCompression = code;
    ext().PrendFormat(v);
  }
  static std::array<int, 3> Rvb(const QImage& im, int x, int y) {
    const QRgb p = im.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
  }
  // True when the top-left corner shows text (dark and light pixels together).
  static bool MontreDuTexte(const QImage& im) {
    // Sorts the pixels of a corner of at most 120 by 30 into dark (grey below 100) and light. A
    // uniform picture puts them all in one count and fails, since both counts must exceed 20.
    int sombres = 0;
    int clairs = 0;
    for (int y = 0; y < std::min(im.height(), 30); ++y)
      for (int x = 0; x < std::min(im.width(), 120); ++x)
        (qGray(im.pixel(x, y)) < 100 ? sombres : clairs) += 1;
    return sombres > 20 && clairs > 20;
  }
};

TEST_F(DecodageImage, UneTrameYUY2SeDecodeParPaires) {
  // Two bytes per pixel make 4 * 2 * 2 = 16 bytes. Each group of four is Y0, U, Y1, V: 82, 90, 82,
  // 240 gives two red pixels that share U = 90 and V = 240.
  Format(FourCC('Y', 'U', 'Y', '2'), 4, 2);
  // Row 0: red pair, green pair; row 1: blue pair, white pair.
  const std::vector<std::uint8_t> trame{82, 90, 82, 240, 145, 54, 145, 34,
                                        41, 240, 41, 110, 235, 128, 235, 128};
  ext().UnpackFrame(static_cast<std::int64_t>(trame.size()), trame.data());
  const QImage& b = ext().fBitmap;
  EXPECT_EQ(Rvb(b, 0, 0), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Rvb(b, 1, 0), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Rvb(b, 2, 0), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(Rvb(b, 0, 1), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(Rvb(b, 3, 1), (std::array<int, 3>{255, 255, 255}));
  EXPECT_TRUE(ext().fImageUnpacked);
}

// A planar format code, with vDabord true when the V plane comes before the U plane in the frame.
struct CasPlanaire {
  const char* nom;
  std::uint32_t code;
  bool vDabord;
};
void PrintTo(const CasPlanaire& c, std::ostream* os) { *os << c.nom; }

class DecodagePlanaire : public DecodageImage, public testing::WithParamInterface<CasPlanaire> {};

TEST_P(DecodagePlanaire, LesPlansDeChrominanceSontLusDansLeurOrdre) {
  // A 4 by 2 frame takes 12 bytes: 8 of luma, then two planes of 2, because one chroma sample
  // covers a block of 2 by 2 pixels.
  Format(GetParam().code, 4, 2);
  // Luma: all 82 on the left pair, 41 on the right pair; chroma: red on the left, blue on the right.
  std::vector<std::uint8_t> trame{82, 82, 41, 41, 82, 82, 41, 41};
  const std::vector<std::uint8_t> u{90, 240};
  const std::vector<std::uint8_t> v{240, 110};
  // Only the order of the two planes changes between the codes, while the expected colours stay
  // the same. A decoder that read them in the wrong order would swap U and V and miss both red and
  // blue.
  const auto& premier = GetParam().vDabord ? v : u;
  const auto& second = GetParam().vDabord ? u : v;
  trame.insert(trame.end(), premier.begin(), premier.end());
  trame.insert(trame.end(), second.begin(), second.end());
  ext().UnpackFrame(static_cast<std::int64_t>(trame.size()), trame.data());
  // This pixel is on the second row, so it also checks that both rows of a block use the same
  // chroma sample.
  EXPECT_EQ(Rvb(ext().fBitmap, 0, 1), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Rvb(ext().fBitmap, 3, 0), (std::array<int, 3>{0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Codes, DecodagePlanaire,
                         testing::Values(CasPlanaire{"I420", FourCC('I', '4', '2', '0'), false},
                                         CasPlanaire{"IYUV", FourCC('I', 'Y', 'U', 'V'), false},
                                         CasPlanaire{"YV12", FourCC('Y', 'V', '1', '2'), true}),
                         [](const testing::TestParamInfo<CasPlanaire>& i) {
                           return std::string(i.param.nom);
                         });

TEST_F(DecodageImage, UneTrameRVBSeLitDepuisLaLigneDuBas) {
  // Code 0 is plain RGB with 3 bytes per pixel. A row of 4 pixels takes 12 bytes, already a
  // multiple of 4, so no padding is needed here.
  Format(0, 4, 2);
  std::vector<std::uint8_t> trame(4 * 2 * 3, 0);
  // First row of the buffer (the bottom row of the picture): blue, green, red bytes of pure red.
  trame[0] = 0;
  trame[1] = 0;
  trame[2] = 255;
  ext().UnpackFrame(static_cast<std::int64_t>(trame.size()), trame.data());
  EXPECT_EQ(Rvb(ext().fBitmap, 0, 1), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Rvb(ext().fBitmap, 0, 0), (std::array<int, 3>{0, 0, 0}));
  // Written back, the frame is the same again.
  std::vector<std::uint8_t> copie(trame.size(), 7);
  // The copy starts out filled with 7, a value the frame does not contain, so a byte that
  // PackFrame left unwritten would make the comparison fail.
  ext().PackFrame(static_cast<std::int64_t>(copie.size()), copie.data());
  EXPECT_EQ(copie, trame);
}

TEST_F(DecodageImage, UneTrameMJPGSeDecode) {
  QImage source(16, 8, QImage::Format_RGB32);
  source.fill(QColor(0, 0, 255));
  QByteArray jpeg;
  QBuffer tampon(&jpeg);
  tampon.open(QIODevice::WriteOnly);
  ASSERT_TRUE(source.save(&tampon, "JPG", 95));
  Format(FourCC('M', 'J', 'P', 'G'), 16, 8);
  // The size passed is that of the compressed data, which does not follow from the width and
  // height as it does for the raw formats.
  ext().UnpackFrame(jpeg.size(), reinterpret_cast<const std::uint8_t*>(jpeg.constData()));
  const auto p = Rvb(ext().fBitmap, 8, 4);
  // JPEG is lossy, so the blue is checked within bounds instead of exactly.
  EXPECT_LT(p[0], 20);
  EXPECT_GT(p[2], 230);
}

// A frame that cannot be decoded. taille is given separately from the dimensions because it may
// disagree with them.
struct CasIllisible {
  const char* nom;
  std::uint32_t code;
  int largeur, hauteur;
  std::int64_t taille;
  const char* ligne;  // the second line of text
};
void PrintTo(const CasIllisible& c, std::ostream* os) { *os << c.nom; }

class TrameIllisible : public DecodageImage, public testing::WithParamInterface<CasIllisible> {};

TEST_P(TrameIllisible, MontreLesDeuxLignesDeTexte) {
  const CasIllisible& c = GetParam();
  testing_support::qtApp();
  Format(c.code, c.largeur, c.hauteur);
  // Starting from black means that any light pixels found afterwards were put there by
  // UnpackFrame.
  ext().fBitmap.fill(Qt::black);
  std::vector<std::uint8_t> trame(static_cast<std::size_t>(c.taille), 128);
  ext().UnpackFrame(c.taille, trame.data());
  EXPECT_TRUE(MontreDuTexte(ext().fBitmap));
  // The frame counts as unpacked even though its pixels could not be decoded.
  EXPECT_TRUE(ext().fImageUnpacked);
  // The expected line is put together here from the byte count and TexteFourCC, which must turn
  // code 0 into RGB.
  EXPECT_EQ(QStringLiteral("DataSize: %1  FourCC: %2").arg(c.taille).arg(media::TexteFourCC(c.code)),
            QString::fromLatin1(c.ligne));
}

// The first case has a known code but 100 bytes instead of 160 * 120 * 2 = 38400. The second has
// the right size for its format, but a code that is not decoded. The third has 58080 bytes where
// unpadded rows would give 161 * 3 * 120 = 57960.
INSTANTIATE_TEST_SUITE_P(
    Cas, TrameIllisible,
    testing::Values(
        CasIllisible{"YUY2_de_mauvaise_taille", FourCC('Y', 'U', 'Y', '2'), 160, 120, 100,
                     "DataSize: 100  FourCC: YUY2"},
        CasIllisible{"code_inconnu", FourCC('N', 'V', '1', '2'), 160, 120, 160 * 120 * 3 / 2,
                     "DataSize: 28800  FourCC: NV12"},
        // 161 pixels of 3 bytes make rows of 483 bytes, padded to 484.
        CasIllisible{"RVB_a_lignes_completees", 0, 161, 120, 484 * 120,
                     "DataSize: 58080  FourCC: RGB"}),
    [](const testing::TestParamInfo<CasIllisible>& i) { return std::string(i.param.nom); });

TEST_F(DecodageImage, PackFrameApresUneTrameYUVLaisseLaTrameTelleQuelle) {
  Format(FourCC('Y', 'U', 'Y', '2'), 4, 2);
  std::vector<std::uint8_t> trame{82, 90, 82, 240, 145, 54, 145, 34, 41, 240, 41, 110, 235, 128, 235, 128};
  const auto avant = trame;
  ext().UnpackFrame(static_cast<std::int64_t>(trame.size()), trame.data());
  ext().fBitmap.fill(Qt::white);  // a change procedure painted the picture
  // The picture is now white, but PackFrame does not convert it back to YUY2, so the caller's
  // bytes stay as they were.
  ext().PackFrame(static_cast<std::int64_t>(trame.size()), trame.data());
  EXPECT_EQ(trame, avant);
}

// A frame of the engine, as the grabber's sink would hand it over.
GstSample* EchantillonYUY2(int l, int h, std::uint8_t y) {
  // YUY2 takes two bytes per pixel, so an 8 by 4 frame needs 64 bytes.
  GstBuffer* b = gst_buffer_new_allocate(nullptr, static_cast<gsize>(l * h * 2), nullptr);
  GstMapInfo carte;
  gst_buffer_map(b, &carte, GST_MAP_WRITE);
  for (gsize i = 0; i < carte.size; i += 2) {
    carte.data[i] = y;
    // Neutral chroma makes the frame grey, so y alone sets its brightness: 235 gives white and 16
    // gives black.
    carte.data[i + 1] = 128;
  }
  gst_buffer_unmap(b, &carte);
  GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "YUY2", "width",
                                      G_TYPE_INT, l, "height", G_TYPE_INT, h, "framerate",
                                      GST_TYPE_FRACTION, 25, 1, nullptr);
  GstSample* s = gst_sample_new(b, caps, nullptr, nullptr);
  // The sample holds its own references to the caps and the buffer, so the local ones are released
  // here. The caller gets the only reference to the sample.
  gst_caps_unref(caps);
  gst_buffer_unref(b);
  return s;
}

TEST_F(DecodageImage, LOrdreDesProceduresSuitModifierExtrait) {
  // Each pass initialises block 0 again with new procedures. The count of 1 checked after the loop
  // shows that this replaces the block's setup instead of adding another grabber.
  for (bool modifier : {false, true}) {
    std::vector<QString> ordre;
    ASSERT_EQ(flux->InitialiseExtracteurVIDEO(
                  0, QStringLiteral("Extracteur Video0"),
                  [&](QImage&) { ordre.push_back(QStringLiteral("utilisation")); },
                  [&](const media::TVideoInfoHeader* vih, QImage&, std::int64_t) {
                    ASSERT_NE(vih, nullptr);
                    EXPECT_EQ(vih->biWidth, 8);
                    ordre.push_back(QStringLiteral("traitement"));
                  }),
              S_OK);
    ASSERT_EQ(flux->SetModifierExtraitVIDEO(0, modifier), S_OK);
    // Recoit only leaves the frame waiting. The procedures run inside Sert, on the calling thread,
    // so ordre can be read without a lock as soon as Sert returns.
    ext().Remise().Recoit(EchantillonYUY2(8, 4, 235));
    ASSERT_TRUE(ext().Remise().Sert());
    // With ModifierExtrait set, the processing procedure comes first, so the using procedure sees
    // the picture after any change. Without it the order is reversed.
    const std::vector<QString> attendu =
        modifier ? std::vector<QString>{QStringLiteral("traitement"), QStringLiteral("utilisation")}
                 : std::vector<QString>{QStringLiteral("utilisation"), QStringLiteral("traitement")};
    EXPECT_EQ(ordre, attendu) << "ModifierExtrait " << modifier;
  }
  EXPECT_EQ(flux->nbExtracteursVideo, 1);
  // The rate comes from the caps of the sample, 25/1.
  EXPECT_DOUBLE_EQ(flux->freqImFX, 25.0);
}

TEST_F(DecodageImage, UneTrameArriveePendantLeTraitementEstCompteeEtNonDecodee) {
  int appels = 0;
  ASSERT_EQ(flux->InitialiseExtracteurVIDEO(0, QStringLiteral("Extracteur Video0"),
                                            [&](QImage&) {
                                              ++appels;
                                              // A second frame (black) arrives meanwhile.
                                              ext().Remise().Recoit(EchantillonYUY2(8, 4, 16));
                                            },
                                            nullptr),
            S_OK);
  ext().Remise().Recoit(EchantillonYUY2(8, 4, 235));
  // The block is busy from the moment a frame is received, before it is served, and becomes free
  // only once Sert has finished.
  EXPECT_TRUE(ext().fBusy);
  ASSERT_TRUE(ext().Remise().Sert());
  EXPECT_EQ(ext().fSkipCnt, 1);
  EXPECT_EQ(ext().FrameCnt, 1);
  EXPECT_EQ(appels, 1);
  EXPECT_FALSE(ext().fBusy);
  EXPECT_FALSE(ext().Remise().Sert());  // nothing waits: the second frame was dropped
  // White shows that the picture still comes from the first frame, as the black one was never
  // decoded.
  EXPECT_EQ(Rvb(ext().fBitmap, 0, 0), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(DecodageImage, GetBitmapHorsLivraisonRendLaDerniereImage) {
  ext().Remise().Recoit(EchantillonYUY2(8, 4, 235));
  ASSERT_TRUE(ext().Remise().Sert());
  EXPECT_EQ(ext().fImagePtr, nullptr);  // the frame's bytes are gone with its delivery
  // Clearing the flag makes the picture look not yet decoded. With no frame bytes left to decode,
  // GetBitmap must fall back on the last picture.
  ext().fImageUnpacked = false;
  QImage copie;
  ext().GetBitmap(copie);
  ASSERT_EQ(copie.size(), QSize(8, 4));
  EXPECT_EQ(Rvb(copie, 7, 3), (std::array<int, 3>{255, 255, 255}));
}

}  // namespace
