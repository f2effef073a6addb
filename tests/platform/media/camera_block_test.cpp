// The camera block: its format and frame-rate lists, its settings, and simulated cameras giving
// frames of every format to a grabber.
#include <gst/gst.h>

#include <QStringList>
#include <map>
#include <ostream>

#include "platform/media/camera_block.h"
#include "platform/numerics.h"
#include "platform/media/video_grabber_block.h"
#include "tests/platform/media/video_graph_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

using media::FourCC;
using testing_support::FormatSimule;

// A device described by the test: its formats, the settings it has controls for.
class CameraDeTest final : public media::IPeripheriqueVideo {
 public:
  // The formats stay in the order given, which is the device's own order. The block sorts its
  // list, so an index in that list and an index sent to SetFormat can differ.
  explicit CameraDeTest(std::vector<media::CapaciteVideo> formats) : formats_(std::move(formats)) {}
  // The surrounding spaces are there for the block to strip; the first test expects the name
  // without them.
  QString Nom() const override { return QStringLiteral("  Caméra de test  "); }
  std::vector<media::CapaciteVideo> Capacites() const override { return formats_; }
  // With no format there is no current one, and both outputs are left untouched.
  bool FormatCourant(int& c, std::int64_t& i) const override {
    if (formats_.empty()) return false;
    c = courant;
    i = intervalle;
    return true;
  }
  // Records the request without checking the index. The counter lets a test show that a refused
  // change never reached the device.
  HRESULT SetFormat(int c, std::int64_t i) override {
    courant = c;
    intervalle = i;
    ++changementsDeFormat;
    return S_OK;
  }
  // A family exists as soon as the map holds one control of it, so a camera built with no controls
  // has neither settings interface.
  bool AFamille(int f) const override {
    for (const auto& [cle, v] : controles)
      if (cle.first == f) return true;
    return false;
  }
  // Each control that exists has the same range: -10 to 10 in steps of 1, default 3, with
  // automatic and manual modes.
  HRESULT GetRange(int f, int p, media::PlageReglage& plage) override {
    auto it = controles.find({f, p});
    if (it == controles.end()) return media::E_PROP_ID_UNSUPPORTED;
    plage = media::PlageReglage{-10, 10, 1, 3, media::kReglageAuto | media::kReglageManuel};
    return S_OK;
  }
  HRESULT Get(int f, int p, long& v, long& flags) override {
    auto it = controles.find({f, p});
    if (it == controles.end()) return media::E_PROP_ID_UNSUPPORTED;
    v = it->second.first;
    flags = it->second.second;
    return S_OK;
  }
  // Replaces value and flags together and does not check the range. An unknown control is refused
  // rather than added, since a new entry would also make its family exist.
  HRESULT Set(int f, int p, long v, long flags) override {
    auto it = controles.find({f, p});
    if (it == controles.end()) return media::E_PROP_ID_UNSUPPORTED;
    it->second = {v, flags};
    return S_OK;
  }
  GstElement* CreeSource() override {
    GstElement* bin = gst_bin_new(nullptr);
    GstElement* src = gst_element_factory_make("videotestsrc", nullptr);
    // The bin takes over the element's floating reference, so src needs no release of its own.
    gst_bin_add(GST_BIN(bin), src);
    GstPad* p = gst_element_get_static_pad(src, "src");
    gst_element_add_pad(bin, gst_ghost_pad_new("src", p));
    // gst_element_get_static_pad returned a reference that belongs to this function. The ghost pad
    // holds its own on the target, so this one has to be given back or the pad would leak.
    gst_object_unref(p);
    return bin;
  }

  std::vector<media::CapaciteVideo> formats_;
  int courant = 0;
  // In units of 100 ns: 10,000,000 / 333333 is about 30 images per second.
  std::int64_t intervalle = 333333;
  int changementsDeFormat = 0;
  // Keyed by family and by the setting's number within it, so {kFamilleCamera, 3} is the zoom.
  std::map<std::pair<int, int>, std::pair<long, long>> controles;  // value, flags
};

// Fixture that puts one camera block, built around a CameraDeTest, on a graph created with no
// camera of its own. The block owns the device; `device` is a plain pointer to it for reading what
// the block sent, and is valid while `camera` lives.
class BlocCamera : public testing_support::GrapheVideo {
 protected:
  void SetUp() override {
    GrapheVideo::SetUp();
    Cree({});
  }
  TWebCam& Camera(std::vector<media::CapaciteVideo> formats,
                  std::map<std::pair<int, int>, std::pair<long, long>> controles = {}) {
    auto dev = std::make_unique<CameraDeTest>(std::move(formats));
    // The controls have to be in place before the block is built, because it finds out which
    // settings are available during construction.
    dev->controles = std::move(controles);
    // Taken before the move below, after which dev is empty.
    device = dev.get();
    camera = std::make_unique<TWebCam>(flux.get(), std::move(dev), QStringLiteral("test"),
                                       QStringLiteral("Camera0"), 0, 1);
    return *camera;
  }
  static std::vector<QString> Tailles(const TWebCam& c) {
    std::vector<QString> t;
    for (const auto& f : c.ListeResolutions) t.push_back(QStringLiteral("%1x%2").arg(f.Width).arg(f.Height));
    return t;
  }
  void TearDown() override {
    // The block was given a raw pointer to the graph, so it is destroyed before the base class
    // takes its turn.
    camera.reset();
    GrapheVideo::TearDown();
  }
  CameraDeTest* device = nullptr;
  std::unique_ptr<TWebCam> camera;
};

constexpr std::uint32_t kYUY2 = FourCC('Y', 'U', 'Y', '2');

TEST_F(BlocCamera, LaListeGardeLesFormatsDeDeuxOctetsTriesParLargeurPuisHauteur) {
  TWebCam& c = Camera({FormatSimule(kYUY2, 640, 480), FormatSimule(0, 320, 240),
                       FormatSimule(kYUY2, 320, 240), FormatSimule(FourCC('M', 'J', 'P', 'G'), 160, 120),
                       FormatSimule(kYUY2, 640, 360), FormatSimule(kYUY2, 160, 120)});
  ASSERT_TRUE(c.Cree);
  EXPECT_EQ(c.nom, QStringLiteral("Caméra de test"));
  // Of the six formats, the one with code 0 and the MJPG one are left out. The two of width 640
  // are ordered by height, 360 before 480.
  EXPECT_EQ(Tailles(c), (std::vector<QString>{QStringLiteral("160x120"), QStringLiteral("320x240"),
                                              QStringLiteral("640x360"), QStringLiteral("640x480")}));
  EXPECT_EQ(c.nbResolutions, 4);
  // The device's first format went to the last place.
  EXPECT_EQ(c.idxReso640x480, 3);
  // The selection follows its format through the sort: the device's current format 0, 640x480, is
  // now entry 3, and OIndex leads back to 0.
  EXPECT_EQ(c.idxResolution, 3);
  EXPECT_EQ(c.ListeResolutions[3].OIndex, 0);
  EXPECT_EQ(c.ListeResolutions[0].FourCC, QStringLiteral("YUY2"));
  QStringList lignes;
  c.PrepareSLResolutions(lignes);
  EXPECT_EQ(lignes.first(), QStringLiteral("160 × 120"));
  EXPECT_EQ(c.LarViCAM, 640);
  EXPECT_EQ(c.FourCCCAM, kYUY2);
}

TEST_F(BlocCamera, SansFormatDeDeuxOctetsLaListeEstVide) {
  TWebCam& c = Camera({FormatSimule(0, 640, 480), FormatSimule(FourCC('M', 'J', 'P', 'G'), 640, 480),
                       FormatSimule(FourCC('I', '4', '2', '0'), 320, 240)});
  ASSERT_TRUE(c.Cree);
  EXPECT_TRUE(c.ListeResolutions.empty());
  EXPECT_EQ(c.nbResolutions, 0);
  // An empty list also leaves 0 here, so this index means nothing until nbResolutions has been
  // checked.
  EXPECT_EQ(c.idxReso640x480, 0);
}

TEST_F(BlocCamera, UnIndexHorsDeLaListeRendUnEtNeChangeRien) {
  TWebCam& c = Camera({FormatSimule(kYUY2, 640, 480), FormatSimule(kYUY2, 320, 240)});
  // Read once the block is built, so that a format set during construction does not count as a
  // change made by the refused calls.
  const int avant = device->changementsDeFormat;
  // The list has two entries, so -1 and 2 are the nearest indexes outside it on either side.
  for (int index : {-1, 2}) {
    EXPECT_EQ(c.SetResolutionParIndexDeListe(index), S_FALSE) << index;
    EXPECT_EQ(c.ChangeResolution(index), S_FALSE) << index;
  }
  EXPECT_EQ(device->changementsDeFormat, avant);
  EXPECT_EQ(c.idxResolution, 1);
}

TEST_F(BlocCamera, ChangerDeFormatDonneSaTailleAuGraphe) {
  TWebCam& c = Camera({FormatSimule(kYUY2, 640, 480), FormatSimule(kYUY2, 320, 240)});
  ASSERT_EQ(c.ChangeResolution(0), S_OK);
  // List entry 0 is 320x240, which the device holds as its format 1: the block must send the
  // device's index, not the position in the sorted list.
  EXPECT_EQ(device->courant, 1);
  EXPECT_EQ(c.LarViCAM, 320);
  EXPECT_EQ(flux->larViFX, 320);
  EXPECT_EQ(flux->hauViFX, 240);
}

// The bounds are intervals in units of 100 ns, so minFrameInt gives the highest rate and
// maxFrameInt the lowest. `precedent` is the rate in force before the format is set, `choisi` the
// one that the block then settles on.
struct CasDebits {
  const char* nom;
  std::int64_t minFrameInt, maxFrameInt;
  float precedent;
  std::vector<float> liste;
  float choisi;
};
void PrintTo(const CasDebits& c, std::ostream* os) { *os << c.nom; }

class ListeDesDebits : public BlocCamera, public testing::WithParamInterface<CasDebits> {};

// Includes b when the steps land on it, which holds here because the whole numbers used are exact
// in a float.
std::vector<float> DeA(float a, float b, float pas = 1) {
  std::vector<float> v;
  for (float x = a; x <= b; x += pas) v.push_back(x);
  return v;
}
std::vector<float> Joint(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_P(ListeDesDebits, SuitLesBornesDuFormat) {
  const CasDebits& cas = GetParam();
  media::CapaciteVideo f = FormatSimule(kYUY2, 320, 240);
  f.minFrameInt = cas.minFrameInt;
  f.maxFrameInt = cas.maxFrameInt;
  TWebCam& c = Camera({f});
  // Must be set before the format is chosen, since the new rate is picked from the list according
  // to this one.
  c.FrequenceImages = cas.precedent;
  ASSERT_EQ(c.SetResolutionParIndexDeListe(0), S_OK);
  EXPECT_EQ(c.ListeFreqImages, cas.liste);
  EXPECT_FLOAT_EQ(c.FrequenceImages, cas.choisi);
  EXPECT_DOUBLE_EQ(flux->freqImFX, static_cast<double>(cas.choisi));
  // The device receives the interval of the chosen rate and not a bound of the format: 25 images
  // per second give 10,000,000 / 25 = 400000.
  EXPECT_EQ(device->intervalle, platform::Round(1e7L / cas.choisi));
}

// Rates go up by 1 as far as 30, then by 5, and the highest rate is added when the steps miss it:
// 10,000,000 / 161290 is about 62, which follows 60. A previous rate of 61 lies halfway between
// those two and takes the lower one. A previous rate above the list, such as 40 with a maximum of
// 30, takes the last entry.
INSTANTIATE_TEST_SUITE_P(
    Cas, ListeDesDebits,
    testing::Values(
        // 7.5 rounds to 8, which is not below 0.995 x 7.5.
        CasDebits{"de_7v5_a_30", 333333, 1333333, 25.0f, DeA(8, 30), 25.0f},
        CasDebits{"de_5_a_60", 166667, 2000000, 25.0f, Joint(DeA(5, 29), DeA(30, 60, 5)), 25.0f},
        CasDebits{"de_1_a_62", 161290, 10000000, 61.0f, Joint(DeA(1, 29), Joint(DeA(30, 60, 5), {62})),
                  60.0f},
        // A previous rate within 0.1 % keeps that rate exactly.
        CasDebits{"precedent_a_un_millieme", 333333, 2000000, 14.99f, DeA(5, 30), 15.0f},
        CasDebits{"precedent_entre_deux", 333333, 2000000, 40.0f, DeA(5, 30), 30.0f},
        CasDebits{"une_seule_valeur", 400000, 400000, 10.0f, {25.0f}, 25.0f}),
    [](const testing::TestParamInfo<CasDebits>& i) { return std::string(i.param.nom); });

TEST_F(BlocCamera, LesDebitsSEcriventAvecTroisChiffres) {
  media::CapaciteVideo f = FormatSimule(kYUY2, 320, 240);
  f.minFrameInt = 333333;
  f.maxFrameInt = 1333333;
  TWebCam& c = Camera({f});
  // Replaced by hand to have fractions to write, since the bounds above give whole rates from 8 to
  // 30.
  c.ListeFreqImages = {7.5f, 30.0f, 12.345f};
  QStringList lignes;
  c.PrepareSLFreqImages(lignes);
  // Three significant digits without trailing zeros: 12.345 becomes 12.3 and 30.0 becomes 30.
  EXPECT_EQ(lignes, (QStringList{QStringLiteral("7.5"), QStringLiteral("30"), QStringLiteral("12.3")}));
}

TEST_F(BlocCamera, UnDebitNulEstRefuse) {
  TWebCam& c = Camera({FormatSimule(kYUY2, 320, 240)});
  const std::int64_t avant = device->intervalle;
  // The result is negative, a failure code and not S_FALSE. The refusal has to come before the
  // interval is worked out, as 10,000,000 would be divided by zero.
  EXPECT_LT(c.ChangeFreqImages(0.0f), 0);
  EXPECT_EQ(device->intervalle, avant);
}

TEST_F(BlocCamera, LesReglagesVontAuxControlesAvecLeursModes) {
  TWebCam& c = Camera({FormatSimule(kYUY2, 320, 240)},
                      {{{media::kFamilleImage, 0}, {5, media::kReglageManuel}},
                       {{media::kFamilleCamera, 3}, {2, media::kReglageAuto}}});
  EXPECT_TRUE(c.pIAMVideoProcAmp);
  EXPECT_TRUE(c.pIAMCameraControl);
  EXPECT_TRUE(c.ProprietesDispo[VP_Brightness]);
  EXPECT_TRUE(c.ProprietesDispo[CP_Zoom]);
  EXPECT_FALSE(c.ProprietesDispo[VP_Contrast]);
  long mn = 0, mx = 0, pas = 0, dft = 0, val = 0;
  bool autoMode = false;
  ASSERT_EQ(c.GetDonneesdUnePropriete(VP_Brightness, mn, mx, pas, dft, val, autoMode), S_OK);
  // The first four numbers come from CameraDeTest::GetRange, the last from the control's entry in
  // the map.
  EXPECT_EQ(std::vector<long>({mn, mx, pas, dft, val}), std::vector<long>({-10, 10, 1, 3, 5}));
  EXPECT_FALSE(autoMode);
  ASSERT_EQ(c.GetDonneesdUnePropriete(CP_Zoom, mn, mx, pas, dft, val, autoMode), S_OK);
  EXPECT_TRUE(autoMode);
  // The last argument chooses the mode. The zoom started as automatic, so false has to change its
  // flag to manual as well as store the 7.
  ASSERT_EQ(c.SetValeurPropriete(CP_Zoom, 7, false), S_OK);
  const std::pair<long, long> zoom = device->controles[std::make_pair(media::kFamilleCamera, 3)];
  EXPECT_EQ(zoom, (std::pair<long, long>{7, media::kReglageManuel}));
  // Automatic mode still sends the value: -4 is stored along with the flag, and is read back
  // below.
  ASSERT_EQ(c.SetValeurPropriete(VP_Brightness, -4, true), S_OK);
  EXPECT_EQ(device->controles[std::make_pair(media::kFamilleImage, 0)].second, media::kReglageAuto);
  long lu = 0;
  ASSERT_EQ(c.GetValeurPropriete(VP_Brightness, lu), S_OK);
  EXPECT_EQ(lu, -4);
}

TEST_F(BlocCamera, UnReglageSansControleRendUnEtLesValeursParDefaut) {
  // Every control of both families, the roll having none.
  std::map<std::pair<int, int>, std::pair<long, long>> tous;
  for (int p = 0; p < 10; ++p) tous[{media::kFamilleImage, p}] = {1, media::kReglageManuel};
  // Number 2, the roll, is left out. Ten image settings and these six make 16 of the 17 positions.
  for (int p : {0, 1, 3, 4, 5, 6}) tous[{media::kFamilleCamera, p}] = {1, media::kReglageManuel};
  TWebCam& c = Camera({FormatSimule(kYUY2, 320, 240)}, tous);
  for (int pc = 0; pc < kNbProprietesCamera; ++pc)
    EXPECT_EQ(c.ProprietesDispo[static_cast<std::size_t>(pc)], pc != CP_Roll) << pc;
  // The nines show that the outputs are overwritten even when the result is S_FALSE: both bounds
  // become -1, the other three 0, and the mode automatic.
  long mn = 9, mx = 9, pas = 9, dft = 9, val = 9;
  bool autoMode = false;
  EXPECT_EQ(c.GetDonneesdUnePropriete(CP_Roll, mn, mx, pas, dft, val, autoMode), S_FALSE);
  EXPECT_EQ(std::vector<long>({mn, mx, pas, dft, val}), std::vector<long>({-1, -1, 0, 0, 0}));
  EXPECT_TRUE(autoMode);
  EXPECT_EQ(c.SetValeurPropriete(CP_Roll, 1, false), S_FALSE);
  long lu = 0;
  EXPECT_EQ(c.GetValeurPropriete(CP_Roll, lu), S_FALSE);
}

TEST_F(BlocCamera, SansInterfaceDeReglagesToutRendUn) {
  TWebCam& c = Camera({FormatSimule(kYUY2, 320, 240)});
  EXPECT_FALSE(c.pIAMVideoProcAmp);
  EXPECT_FALSE(c.pIAMCameraControl);
  // Both ends of each family are tried, then 17 and -1, just outside positions 0 to 16. An invalid
  // position must give the same answer as a setting without a control.
  for (int pc : {int{VP_Brightness}, int{VP_Gain}, int{CP_Pan}, int{CP_Focus}, 17, -1}) {
    long mn = 9, mx = 9, pas = 9, dft = 9, val = 9;
    bool autoMode = false;
    EXPECT_EQ(c.GetDonneesdUnePropriete(pc, mn, mx, pas, dft, val, autoMode), S_FALSE) << pc;
    EXPECT_EQ(std::vector<long>({mn, mx, pas, dft, val}), std::vector<long>({-1, -1, 0, 0, 0}));
    EXPECT_TRUE(autoMode);
  }
}

// One position, the result expected from each family's function, and the setting's number within
// the family that accepts it. Positions 0 to 9 belong to the image family and 10 to 16 to the
// camera family, whose numbers start again at 0.
struct CasIntitule {
  int pc;
  HRESULT video, camera;
  int propriete;
};
void PrintTo(const CasIntitule& c, std::ostream* os) { *os << "PC" << c.pc; }
class IntitulesDesReglages : public testing::TestWithParam<CasIntitule> {};
TEST_P(IntitulesDesReglages, ChaqueFamilleAccepteSesPositions) {
  const CasIntitule& c = GetParam();
  int v = -1;
  int k = -1;
  EXPECT_EQ(TWebCam::IntituleProprieteVideo(c.pc, v), c.video);
  EXPECT_EQ(TWebCam::IntituleProprieteCamera(c.pc, k), c.camera);
  // The number is read from the family that accepted the position. For 17 neither does, and k
  // keeps its initial -1, so a refusal must leave the output alone.
  EXPECT_EQ(c.video == S_OK ? v : k, c.propriete);
}
INSTANTIATE_TEST_SUITE_P(Positions, IntitulesDesReglages,
                         testing::Values(CasIntitule{VP_Brightness, S_OK, S_FALSE, 0},
                                         CasIntitule{VP_Gain, S_OK, S_FALSE, 9},
                                         CasIntitule{CP_Pan, S_FALSE, S_OK, 0},
                                         CasIntitule{CP_Focus, S_FALSE, S_OK, 6},
                                         CasIntitule{17, S_FALSE, S_FALSE, -1}));

// The Video4Linux controls of the 17 settings, with the controls that switch them to automatic.
TEST(ControlesV4L2, ChaqueReglageASonControleSaufLeRoulis) {
  std::uint32_t cid = 0;
  std::uint32_t cidAuto = 0;
  ASSERT_TRUE(media::ControleV4L2(media::kFamilleImage, 0, cid, cidAuto));
  EXPECT_EQ(cid, 0x00980900u);  // the brightness control
  ASSERT_TRUE(media::ControleV4L2(media::kFamilleImage, 9, cid, cidAuto));
  EXPECT_NE(cidAuto, 0u);  // the gain has its automatic switch
  ASSERT_TRUE(media::ControleV4L2(media::kFamilleCamera, 4, cid, cidAuto));
  EXPECT_NE(cidAuto, 0u);  // so has the exposure
  // Number 2 of the camera family is the roll.
  EXPECT_FALSE(media::ControleV4L2(media::kFamilleCamera, 2, cid, cidAuto));
  int servis = 0;
  // Each true adds 1: ten image settings and seven camera settings, less the roll, make 16.
  for (int p = 0; p < 10; ++p) servis += media::ControleV4L2(media::kFamilleImage, p, cid, cidAuto);
  for (int p = 0; p < 7; ++p) servis += media::ControleV4L2(media::kFamilleCamera, p, cid, cidAuto);
  EXPECT_EQ(servis, 16);
  // The focus, number 6, is the last of its family, so 7 is the first number past the end.
  EXPECT_FALSE(media::ControleV4L2(media::kFamilleCamera, 7, cid, cidAuto));
}

// ---- Simulated cameras in a running graph ----------------------------------------------------

class CameraSimuleeEnFlux : public testing_support::GrapheVideo {};

TEST_F(CameraSimuleeEnFlux, LaListeDesCamerasDonneLesCamerasSimulees) {
  Cree({testing_support::CameraLibre(), testing_support::CameraLibre()});
  ASSERT_EQ(gestion->nbCamerasDispo, 2);
  // The list entry is the name followed by the identifier in double brackets; the activated block
  // below carries the name alone.
  EXPECT_EQ(gestion->SLListeCamerasDispo[1], QStringLiteral("Caméra simulée 1[[simcam:1]]"));
  ASSERT_EQ(flux->ActiveCamera(0, 1), S_OK);
  // Index 2 is one past the two cameras. The count below must stay at 1 after this refusal.
  EXPECT_EQ(flux->ActiveCamera(0, 2), S_FALSE);
  ASSERT_EQ(flux->nbCamerasActivees, 1);
  TWebCam& c = *flux->CamerasActivees[0];
  EXPECT_EQ(c.nom, QStringLiteral("Caméra simulée 1"));
  EXPECT_EQ(c.nbResolutions, 3);  // the three YUY2 formats of the default camera
  EXPECT_EQ(c.idxReso640x480, 2);
  EXPECT_TRUE(c.ProprietesDispo[VP_Brightness]);
  EXPECT_FALSE(c.ProprietesDispo[VP_Gain]);
  EXPECT_FLOAT_EQ(c.FrequenceImages, 25.0f);
  // Compares addresses: the graph's filter list has to hold this very block and not another one
  // for the same camera.
  EXPECT_EQ(flux->pFiltres(0), &c);
}

TEST_F(CameraSimuleeEnFlux, LaConfigurationDeLEnvironnementDecritLesCameras) {
  // A semicolon separates cameras and a comma separates the formats of one camera, so this
  // describes a first camera with one format and a second with two.
  qputenv("PELMORAX_SIMULATED_CAMERAS", "I420:320x240;MJPG:640x480,YUY2:160x120");
  const auto cameras = media::CamerasSimulees();
  // Cleared before the assertions, because one that fails leaves the test at once and the variable
  // would then stay set for the tests that follow.
  qunsetenv("PELMORAX_SIMULATED_CAMERAS");
  ASSERT_EQ(cameras.size(), 2u);
  ASSERT_EQ(cameras[1].formats.size(), 2u);
  EXPECT_EQ(cameras[0].formats[0].fourcc, FourCC('I', '4', '2', '0'));
  // I420 takes 12 bits per pixel, here 115200 bytes; YUY2 takes 16, so 160x120 makes 38400 bytes.
  EXPECT_EQ(cameras[0].formats[0].tailleEchantillon, 320u * 240u * 3u / 2u);
  EXPECT_EQ(cameras[1].formats[1].largeur, 160);
  EXPECT_EQ(cameras[1].formats[1].tailleEchantillon, 160u * 120u * 2u);
}

// The code is 0 for RGB24, which the block reports in the same way through FourCCCAM.
struct CasFormatFlux {
  const char* nom;
  std::uint32_t code;
};
void PrintTo(const CasFormatFlux& c, std::ostream* os) { *os << c.nom; }

class ImagesDesFormats : public testing_support::GrapheVideo,
                         public testing::WithParamInterface<CasFormatFlux> {};

// The simulated camera's colour bars reach the grabber and decode: the first bar is white, the
// second yellow, the third cyan.
TEST_P(ImagesDesFormats, LaMireSeDecode) {
  Cree({testing_support::CameraLibre({testing_support::FormatSimule(GetParam().code, 160, 120)})});
  ASSERT_EQ(flux->ActiveCamera(0, 0), S_OK);
  TWebCam& c = *flux->CamerasActivees[0];
  EXPECT_EQ(c.FourCCCAM, GetParam().code);
  ASSERT_EQ(flux->InitialiseExtracteurVIDEO(0, QStringLiteral("Extracteur Video0"), nullptr, nullptr),
            S_OK);
  TExtracteurVideo& e = *flux->ExtracteursVideo[0];
  ASSERT_EQ(flux->ConnexionSortieCamera(TWebCam::kCategoriePreview, 0, &e), S_OK);
  c.SetPreviewCapture(true, false);
  ASSERT_EQ(flux->ActivationCameras(), S_OK);
  // An image has to arrive before it can be served: Attend waits up to ten seconds for one, and
  // Sert then has it handled, which fills fBitmap.
  ASSERT_TRUE(e.Remise().Attend(10000));
  ASSERT_TRUE(e.Remise().Sert());
  // Stopped before the checks, so that they look at a picture the running cameras no longer feed.
  flux->StopFlux();
  EXPECT_EQ(e.fFourCC, GetParam().code);
  ASSERT_EQ(e.fBitmap.size(), QSize(160, 120));
  // Allows a difference of up to 23 per channel, because conversion between YUV and RGB, and JPEG
  // compression, do not give back exact colours.
  const auto proche = [&](int x, int r, int g, int b) {
    const QRgb p = e.fBitmap.pixel(x, 30);
    return std::abs(qRed(p) - r) < 24 && std::abs(qGreen(p) - g) < 24 && std::abs(qBlue(p) - b) < 24;
  };
  EXPECT_TRUE(proche(10, 255, 255, 255)) << std::hex << e.fBitmap.pixel(10, 30);
  EXPECT_TRUE(proche(33, 255, 255, 0)) << std::hex << e.fBitmap.pixel(33, 30);
  EXPECT_TRUE(proche(56, 0, 255, 255)) << std::hex << e.fBitmap.pixel(56, 30);
  EXPECT_GE(e.FrameCnt, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImagesDesFormats,
                         testing::Values(CasFormatFlux{"YUY2", FourCC('Y', 'U', 'Y', '2')},
                                         CasFormatFlux{"I420", FourCC('I', '4', '2', '0')},
                                         CasFormatFlux{"YV12", FourCC('Y', 'V', '1', '2')},
                                         CasFormatFlux{"RGB24", 0},
                                         CasFormatFlux{"MJPG", FourCC('M', 'J', 'P', 'G')}),
                         [](const testing::TestParamInfo<CasFormatFlux>& i) {
                           return std::string(i.param.nom);
                         });

TEST_F(CameraSimuleeEnFlux, LaLuminositeDeLaCameraSimuleeAgitSurLImage) {
  Cree({testing_support::CameraLibre({testing_support::FormatSimule(kYUY2, 160, 120)})});
  ASSERT_EQ(flux->ActiveCamera(0, 0), S_OK);
  TWebCam& c = *flux->CamerasActivees[0];
  // Set before the cameras start, so that the image served below was produced with this
  // brightness.
  ASSERT_EQ(c.SetValeurPropriete(VP_Brightness, -100, false), S_OK);
  ASSERT_EQ(flux->InitialiseExtracteurVIDEO(0, QStringLiteral("Extracteur Video0"), nullptr, nullptr),
            S_OK);
  TExtracteurVideo& e = *flux->ExtracteursVideo[0];
  ASSERT_EQ(flux->ConnexionSortieCamera(TWebCam::kCategoriePreview, 0, &e), S_OK);
  c.SetPreviewCapture(true, false);
  ASSERT_EQ(flux->ActivationCameras(), S_OK);
  ASSERT_TRUE(e.Remise().Attend(10000));
  ASSERT_TRUE(e.Remise().Sert());
  flux->StopFlux();
  EXPECT_LT(qGray(e.fBitmap.pixel(10, 30)), 40);  // the white bar went dark
}

TEST_F(CameraSimuleeEnFlux, ChangerLeFormatReconstruitLaChaine) {
  Cree({testing_support::CameraLibre()});
  ASSERT_EQ(flux->ActiveCamera(0, 0), S_OK);
  TWebCam& c = *flux->CamerasActivees[0];
  ASSERT_EQ(flux->InitialiseExtracteurVIDEO(0, QStringLiteral("Extracteur Video0"), nullptr, nullptr),
            S_OK);
  TExtracteurVideo& e = *flux->ExtracteursVideo[0];
  ASSERT_EQ(flux->ConnexionSortieCamera(TWebCam::kCategoriePreview, 0, &e), S_OK);
  // The format changes once the grabber is already connected, so the new size has to reach it
  // through the existing link, with no second call to ConnexionSortieCamera.
  ASSERT_EQ(flux->changeResolutionCamera(0, 0), S_OK);  // 160 x 120
  EXPECT_EQ(c.LarViCAM, 160);
  c.SetPreviewCapture(true, false);
  ASSERT_EQ(flux->ActivationCameras(), S_OK);
  ASSERT_TRUE(e.Remise().Attend(10000));
  ASSERT_TRUE(e.Remise().Sert());
  flux->StopFlux();
  // Read from the grabber's picture, because LarViCAM could be right while the chain still
  // delivered the earlier size.
  EXPECT_EQ(e.fBitmap.size(), QSize(160, 120));
}

}  // namespace
