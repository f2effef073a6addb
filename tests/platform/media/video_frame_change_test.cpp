// The video grabber's changed frames travel downstream: with ModifierExtrait the streaming thread
// waits for the UI thread's change procedure, and the wait ends when the graph stops or pauses
// or the block lets go; without it the stream goes on as delivered.
#include <gst/gst.h>

#include <QColor>
#include <QImage>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <vector>

#include "platform/media/camera_block.h"
#include "platform/media/null_renderer_block.h"
#include "platform/media/video_grabber_block.h"
#include "tests/platform/media/video_graph_fixture.h"

namespace {

constexpr int kLargeur = 160;
constexpr int kHauteur = 120;
const QColor kPeinture(10, 200, 30);

// The first frame that reaches the block downstream (a probe on its sink).
class PremiereImageEnAval {
 public:
  explicit PremiereImageEnAval(GstElement* puits) {
    pad_ = gst_element_get_static_pad(puits, "sink");
    sonde_ = gst_pad_add_probe(pad_, GST_PAD_PROBE_TYPE_BUFFER, &PremiereImageEnAval::Sonde, this,
                               nullptr);
  }
  ~PremiereImageEnAval() {
    gst_pad_remove_probe(pad_, sonde_);
    gst_object_unref(pad_);
  }
  // Blocks until the first frame arrived (a generous guard of real time against a hang).
  bool Attend() {
    std::unique_lock<std::mutex> garde(verrou_);
    return signal_.wait_for(garde, std::chrono::seconds(20), [this] { return recue_; });
  }
  // The blue, green, red bytes of pixel (x, y), rows from the top.
  std::array<int, 3> Pixel(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kLargeur + static_cast<std::size_t>(x)) * 3;
    if (i + 2 >= octets_.size()) return {-1, -1, -1};
    return {octets_[i], octets_[i + 1], octets_[i + 2]};
  }

 private:
  static GstPadProbeReturn Sonde(GstPad*, GstPadProbeInfo* info, gpointer d) {
    auto* moi = static_cast<PremiereImageEnAval*>(d);
    GstBuffer* tampon = GST_PAD_PROBE_INFO_BUFFER(info);
    std::lock_guard<std::mutex> garde(moi->verrou_);
    if (moi->recue_ || tampon == nullptr) return GST_PAD_PROBE_OK;
    GstMapInfo carte;
    if (gst_buffer_map(tampon, &carte, GST_MAP_READ)) {
      moi->octets_.assign(carte.data, carte.data + carte.size);
      gst_buffer_unmap(tampon, &carte);
    }
    moi->recue_ = true;
    moi->signal_.notify_all();
    return GST_PAD_PROBE_OK;
  }

  GstPad* pad_ = nullptr;
  gulong sonde_ = 0;
  std::mutex verrou_;
  std::condition_variable signal_;
  bool recue_ = false;
  std::vector<std::uint8_t> octets_;
};

// A simulated camera in RGB24 -> grabber (whose change procedure paints the frame) -> null
// renderer. The graph is built but not run.
class ChangementEnAval : public testing_support::GrapheVideo {
 protected:
  void Construit(bool modifier, TExtracteurVideo::TProcTraitementExtraitVIDEO traitement) {
    Cree({testing_support::CameraLibre({testing_support::FormatSimule(0, kLargeur, kHauteur)})});
    ASSERT_EQ(flux->ActiveCamera(0, 0), S_OK);
    ASSERT_EQ(flux->InitialiseExtracteurVIDEO(0, QStringLiteral("Extracteur Video0"), nullptr,
                                              std::move(traitement)),
              S_OK);
    ASSERT_EQ(flux->InitialiseNullRenderer(0, QStringLiteral("Aval")), S_OK);
    ext = flux->ExtracteursVideo[0];
    ASSERT_EQ(flux->ConnexionSortieCamera(TWebCam::kCategoriePreview, 0, ext), S_OK);
    ASSERT_EQ(flux->ConnecteSortieExtracteursVideo(0, flux->NullRenderers[0]), S_OK);
    ASSERT_EQ(flux->SetModifierExtraitVIDEO(0, modifier), S_OK);
    aval = std::make_unique<PremiereImageEnAval>(flux->NullRenderers[0]->Bin());
  }
  void Lance() {
    flux->CamerasActivees[0]->SetPreviewCapture(true, false);
    ASSERT_EQ(flux->ActivationCameras(), S_OK);
  }
  void TearDown() override {
    if (flux) flux->StopFlux();
    aval.reset();
    GrapheVideo::TearDown();
  }
  static void Peint(const media::TVideoInfoHeader*, QImage& im, std::int64_t) {
    im.fill(kPeinture);
  }
  static constexpr std::array<int, 3> kPeintureBVR{30, 200, 10};  // blue, green, red
  TExtracteurVideo* ext = nullptr;
  std::unique_ptr<PremiereImageEnAval> aval;
};

TEST_F(ChangementEnAval, LeChangementDuFluxPartEnAval) {
  Construit(true, &ChangementEnAval::Peint);
  Lance();
  ASSERT_TRUE(ext->AttenteChangement().Attend(20000)) << "no frame waited for its change";
  ASSERT_TRUE(ext->AttenteChangement().Sert());
  ASSERT_TRUE(aval->Attend());
  EXPECT_EQ(aval->Pixel(0, 0), kPeintureBVR);
  EXPECT_EQ(aval->Pixel(kLargeur / 2, kHauteur / 2), kPeintureBVR);
  EXPECT_EQ(aval->Pixel(kLargeur - 1, kHauteur - 1), kPeintureBVR);
  EXPECT_EQ(ext->FrameCnt, 1);
  EXPECT_EQ(ext->Remise().Sert(), false) << "the changed frame was handed over a second time";
}

TEST_F(ChangementEnAval, SansModifierExtraitLImagePartCommeLivree) {
  Construit(false, &ChangementEnAval::Peint);
  Lance();
  ASSERT_TRUE(aval->Attend());
  // The simulated camera's first bar is white, as the camera gave it.
  const std::array<int, 3> p = aval->Pixel(10, 30);
  EXPECT_GT(p[0], 230);
  EXPECT_GT(p[1], 230);
  EXPECT_GT(p[2], 230);
  // The grabber still gets the frame and paints its own copy.
  ASSERT_TRUE(ext->Remise().Attend(20000));
  ASSERT_TRUE(ext->Remise().Sert());
  EXPECT_EQ(ext->fBitmap.pixelColor(10, 30), kPeinture);
  EXPECT_FALSE(ext->AttenteChangement().Sert());  // no frame ever waited
}

// What the UI thread does while a frame waits for its change.
struct CasInterruption {
  const char* nom;
  bool dansLaProcedure;                         // from inside the change procedure
  void (*action)(TFlux&, TExtracteurVideo&);
  bool avalSansChangement;                      // the waiting frame reaches downstream unchanged
};
void PrintTo(const CasInterruption& c, std::ostream* os) { *os << c.nom; }

class InterruptionDeLAttente : public ChangementEnAval,
                               public testing::WithParamInterface<CasInterruption> {};

// The wait's own bound is made far longer than the guard: only the interruption can end it.
TEST_P(InterruptionDeLAttente, RendLaMainSansAttendreLeDelai) {
  const CasInterruption& cas = GetParam();
  bool appele = false;
  Construit(true, [&](const media::TVideoInfoHeader*, QImage& im, std::int64_t) {
    im.fill(kPeinture);
    if (cas.dansLaProcedure) cas.action(*flux, *ext);
    appele = true;
  });
  ext->AttenteChangement().FixeDelaiMax(10 * 60 * 1000);
  Lance();
  ASSERT_TRUE(ext->AttenteChangement().Attend(20000));
  const auto debut = std::chrono::steady_clock::now();
  if (cas.dansLaProcedure) {
    ASSERT_TRUE(ext->AttenteChangement().Sert());
    EXPECT_TRUE(appele);
  } else {
    cas.action(*flux, *ext);
  }
  if (cas.avalSansChangement) {
    ASSERT_TRUE(aval->Attend());
    EXPECT_NE(aval->Pixel(10, 30), kPeintureBVR);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(60));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, InterruptionDeLAttente,
    testing::Values(
        CasInterruption{"ArretDansLaProcedure", true,
                        [](TFlux& f, TExtracteurVideo&) { EXPECT_EQ(f.StopFlux(), S_OK); }, false},
        CasInterruption{"PauseDansLaProcedure", true,
                        [](TFlux& f, TExtracteurVideo&) { EXPECT_EQ(f.PauseFlux(), S_OK); }, false},
        CasInterruption{"Arret", false,
                        [](TFlux& f, TExtracteurVideo&) { EXPECT_EQ(f.StopFlux(), S_OK); }, false},
        CasInterruption{"BlocQuiLache", false,
                        [](TFlux&, TExtracteurVideo& e) { e.AttenteChangement().Lache(); }, true}),
    [](const testing::TestParamInfo<CasInterruption>& i) { return std::string(i.param.nom); });

}  // namespace
