/*
 * Makes video sources for the media graph from two kinds of camera behind one interface: simulated
 * ones drawn by videotestsrc, and Video4Linux ones found by the engine. OuvreCamera picks the
 * kind, and simulated cameras, once active, hide the real ones altogether. An opened camera keeps
 * a list of formats, an index into it and a frame interval; SetFormat changes the last two, and
 * CreeSource reads them to build a new bin. Settings go to the colour balance element or, through
 * ioctl calls, to the device. The simulated configuration is shared by the whole process and
 * guarded by a mutex.
 */
#include "platform/media/video_devices.h"

#include <fcntl.h>
#include <gst/gst.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QStringList>
#include <array>
#include <mutex>
#include <optional>

#include "platform/media/media_engine.h"
#include "platform/media/video_format.h"
#include "platform/numerics.h"

namespace media {

// For 640 x 480, the packed 4:2:2 codes give 614400 bytes, the 4:2:0 codes 460800 and the rest
// 921600.
std::uint32_t TailleImage(std::uint32_t fourcc, int largeur, int hauteur) {
  const auto pixels = static_cast<std::uint32_t>(largeur) * static_cast<std::uint32_t>(hauteur);
  if (fourcc == FourCC('Y', 'U', 'Y', '2') || fourcc == FourCC('Y', 'U', 'Y', 'V') ||
      fourcc == FourCC('U', 'Y', 'V', 'Y'))
    return pixels * 2;
  if (fourcc == FourCC('I', '4', '2', '0') || fourcc == FourCC('Y', 'V', '1', '2') ||
      fourcc == FourCC('I', 'Y', 'U', 'V') || fourcc == FourCC('N', 'V', '1', '2'))
    return pixels * 3 / 2;
  return pixels * 3;  // 24-bit RGB, and the largest frame a compressed format is given
}

// The setting number is the index in the table of its family, so the rows must keep their order.
// Family 1 with setting 4 gives the absolute exposure and its automatic switch; the roll, an
// unknown family or a number out of range leave both outputs at 0.
bool ControleV4L2(int famille, int propriete, std::uint32_t& cid, std::uint32_t& cidAuto) {
  struct Lien {
    std::uint32_t cid;
    std::uint32_t cidAuto;
  };
  static const std::array<Lien, 10> image{{
      {V4L2_CID_BRIGHTNESS, 0},
      {V4L2_CID_CONTRAST, 0},
      {V4L2_CID_HUE, V4L2_CID_HUE_AUTO},
      {V4L2_CID_SATURATION, 0},
      {V4L2_CID_SHARPNESS, 0},
      {V4L2_CID_GAMMA, 0},
      {V4L2_CID_COLORFX, 0},
      {V4L2_CID_WHITE_BALANCE_TEMPERATURE, V4L2_CID_AUTO_WHITE_BALANCE},
      {V4L2_CID_BACKLIGHT_COMPENSATION, 0},
      {V4L2_CID_GAIN, V4L2_CID_AUTOGAIN},
  }};
  static const std::array<Lien, 7> camera{{
      {V4L2_CID_PAN_ABSOLUTE, 0},
      {V4L2_CID_TILT_ABSOLUTE, 0},
      {0, 0},  // roll: no control
      {V4L2_CID_ZOOM_ABSOLUTE, 0},
      {V4L2_CID_EXPOSURE_ABSOLUTE, V4L2_CID_EXPOSURE_AUTO},
      {V4L2_CID_IRIS_ABSOLUTE, 0},
      {V4L2_CID_FOCUS_ABSOLUTE, V4L2_CID_FOCUS_AUTO},
  }};
  Lien l{0, 0};
  if (famille == kFamilleImage && propriete >= 0 && propriete < 10)
    l = image[static_cast<std::size_t>(propriete)];
  if (famille == kFamilleCamera && propriete >= 0 && propriete < 7)
    l = camera[static_cast<std::size_t>(propriete)];
  cid = l.cid;
  cidAuto = l.cidAuto;
  return l.cid != 0;
}

namespace {

// ---- Simulated cameras ---------------------------------------------------------------------

struct ConfigurationCameras {
  std::mutex verrou;
  // Without a value the environment decides. This differs from a list of zero cameras, which still
  // counts as simulation and so hides the real ones.
  std::optional<std::vector<CameraSimulee>> code;
};

// A function-local static is built on the first call, so it is ready even when used while other
// statics are being initialised.
ConfigurationCameras& configuration() {
  static ConfigurationCameras c;
  return c;
}

CapaciteVideo Capacite(std::uint32_t fourcc, int l, int h) {
  CapaciteVideo c;
  c.fourcc = fourcc;
  c.largeur = l;
  c.hauteur = h;
  c.tailleEchantillon = TailleImage(fourcc, l, h);
  c.minFrameInt = 333333;   // 30 frames per second
  c.maxFrameInt = 2000000;  // 5 frames per second
  return c;
}

// Cameras are numbered by their position among the non-empty entries:
// "I420:320x240;MJPG:640x480,YUY2:640x480" gives camera 0 one format and camera 1 two.
std::vector<CameraSimulee> CamerasDeLEnvironnement() {
  const QString valeur = qEnvironmentVariable("PELMORAX_SIMULATED_CAMERAS").trimmed();
  std::vector<CameraSimulee> cameras;
  if (valeur.isEmpty() || valeur == QLatin1String("0")) return cameras;
  if (valeur == QLatin1String("1")) {
    // Left without formats here; OuvreCamera substitutes the default list.
    cameras.push_back(CameraSimulee{});
    return cameras;
  }
  for (const QString& entree : valeur.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    CameraSimulee c;
    for (const QString& format : entree.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const QStringList champs = format.split(QLatin1Char(':'));
      const QStringList taille = champs.value(1).split(QLatin1Char('x'));
      bool okL = false;
      bool okH = false;
      const int l = taille.value(0).toInt(&okL);
      const int h = taille.value(1).toInt(&okH);
      // A missing part reads as an empty string, so "I420" or "I420:320" fails the conversion and
      // is skipped. An entry whose formats are all skipped still counts as a camera and gets the
      // default formats when opened.
      if (!okL || !okH || l <= 0 || h <= 0) continue;
      c.formats.push_back(Capacite(FourCCDuTexte(champs.value(0)), l, h));
    }
    cameras.push_back(c);
  }
  return cameras;
}

// The four image settings of a simulated camera and how each drives the colour balance.
struct ReglageSimule {
  const char* propriete;  // of the engine's colour balance
  long min, max, defaut;
  double echelle;  // balance value = setting * echelle
};
// Rows follow settings 0 to 3, and valeurs_ uses the same index. Contrast 100 * 0.01 gives 1.0,
// the neutral value of the balance element, and hue 90 / 180 gives 0.5.
constexpr std::array<ReglageSimule, 4> kReglagesSimules{{
    {"brightness", -100, 100, 0, 0.01},
    {"contrast", 0, 200, 100, 0.01},
    {"hue", -180, 180, 0, 1.0 / 180.0},
    {"saturation", 0, 200, 100, 0.01},
}};

class CameraSimuleeActive final : public IPeripheriqueVideo {
 public:
  CameraSimuleeActive(QString nom, std::vector<CapaciteVideo> formats, bool tempsReel,
                      int nbImagesMax)
      : nom_(std::move(nom)),
        formats_(std::move(formats)),
        tempsReel_(tempsReel),
        nbImagesMax_(nbImagesMax) {
    for (std::size_t i = 0; i < kReglagesSimules.size(); ++i) valeurs_[i] = kReglagesSimules[i].defaut;
    // The shortest interval, that is the highest rate, of the first format.
    if (!formats_.empty()) intervalle_ = formats_.front().minFrameInt;
  }
  ~CameraSimuleeActive() override {
    if (balance_ != nullptr) gst_object_unref(balance_);
  }

  QString Nom() const override { return nom_; }
  std::vector<CapaciteVideo> Capacites() const override { return formats_; }
  bool FormatCourant(int& capacite, std::int64_t& intervalle) const override {
    if (formats_.empty()) return false;
    capacite = courant_;
    intervalle = intervalle_;
    return true;
  }
  // The index check is what lets CreeSource read formats_[courant_] directly. A bin already made
  // keeps its caps; the new format shows in the next one.
  HRESULT SetFormat(int capacite, std::int64_t intervalle) override {
    if (capacite < 0 || capacite >= static_cast<int>(formats_.size()) || intervalle <= 0)
      return E_FAIL;
    courant_ = capacite;
    intervalle_ = intervalle;
    return S_OK;
  }
  bool AFamille(int famille) const override { return famille == kFamilleImage; }
  HRESULT GetRange(int famille, int propriete, PlageReglage& plage) override {
    const ReglageSimule* r = Reglage(famille, propriete);
    if (r == nullptr) return E_PROP_ID_UNSUPPORTED;
    plage = PlageReglage{r->min, r->max, 1, r->defaut, kReglageManuel};
    return S_OK;
  }
  HRESULT Get(int famille, int propriete, long& valeur, long& flags) override {
    if (Reglage(famille, propriete) == nullptr) return E_PROP_ID_UNSUPPORTED;
    valeur = valeurs_[static_cast<std::size_t>(propriete)];
    flags = kReglageManuel;
    return S_OK;
  }
  HRESULT Set(int famille, int propriete, long valeur, long /*flags*/) override {
    const ReglageSimule* r = Reglage(famille, propriete);
    if (r == nullptr) return E_PROP_ID_UNSUPPORTED;
    // A refused value changes neither the stored setting nor the picture.
    if (valeur < r->min || valeur > r->max) return E_INVALIDARG;
    valeurs_[static_cast<std::size_t>(propriete)] = valeur;
    AppliqueReglages();
    return S_OK;
  }
  GstElement* CreeSource() override;

 private:
  // Gate for the setting methods: a non-null result also means that propriete is a valid index of
  // valeurs_. The bound 4 has to follow the size of the table.
  static const ReglageSimule* Reglage(int famille, int propriete) {
    if (famille != kFamilleImage || propriete < 0 || propriete >= 4) return nullptr;
    return &kReglagesSimules[static_cast<std::size_t>(propriete)];
  }
  // Sends all four settings, whichever changed, so the same call also sets up a new source. The
  // products are doubles, as these properties need: g_object_set takes variable arguments and
  // would misread an integer.
  void AppliqueReglages() {
    if (balance_ == nullptr) return;
    for (std::size_t i = 0; i < kReglagesSimules.size(); ++i)
      g_object_set(balance_, kReglagesSimules[i].propriete,
                   valeurs_[i] * kReglagesSimules[i].echelle, nullptr);
  }

  QString nom_;
  std::vector<CapaciteVideo> formats_;
  bool tempsReel_ = true;
  int nbImagesMax_ = -1;
  int courant_ = 0;
  std::int64_t intervalle_ = 333333;
  std::array<long, 4> valeurs_{};
  GstElement* balance_ = nullptr;  // the colour balance of the last source made
};

// Chains the test picture, the balance, a caps filter and, for MJPG, a JPEG encoder, then shows
// the last output as the bin's "src" pad. The bin is returned with its floating reference, for the
// caller to take.
GstElement* CameraSimuleeActive::CreeSource() {
  if (formats_.empty()) return nullptr;
  const CapaciteVideo& f = formats_[static_cast<std::size_t>(courant_)];
  const bool jpeg = f.fourcc == FourCC('M', 'J', 'P', 'G');
  // Converts 100 ns units to a rate: an interval of 400000 gives 25 frames per second.
  const double ips = intervalle_ > 0 ? 1e7 / static_cast<double>(intervalle_) : 30.0;
  GstElement* bin = gst_bin_new(nullptr);
  GstElement* mire = CreeElement("videotestsrc");
  GstElement* balance = CreeElement("videobalance");
  GstElement* filtre = CreeElement("capsfilter");
  GstElement* encodeur = jpeg ? CreeElement("jpegenc") : nullptr;
  if (mire == nullptr || balance == nullptr || filtre == nullptr || (jpeg && encodeur == nullptr)) {
    // Nothing owns these elements yet; sinking the floating reference and then dropping it is what
    // frees them.
    for (GstElement* e : {mire, balance, filtre, encodeur})
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    gst_object_unref(gst_object_ref_sink(bin));
    return nullptr;
  }
  g_object_set(mire, "is-live", tempsReel_ ? TRUE : FALSE, "num-buffers", nbImagesMax_, nullptr);
  // For MJPG the filter asks for raw I420, because compression comes after it.
  GstCaps* caps = CapsDuFormat(jpeg ? FourCC('I', '4', '2', '0') : f.fourcc, f.largeur, f.hauteur,
                               ips);
  g_object_set(filtre, "caps", caps, nullptr);
  gst_caps_unref(caps);
  // Elements have to be in the same bin before they are linked; the bin owns them from here on.
  gst_bin_add_many(GST_BIN(bin), mire, balance, filtre, nullptr);
  gst_element_link_many(mire, balance, filtre, nullptr);
  GstElement* fin = filtre;
  if (jpeg) {
    gst_bin_add(GST_BIN(bin), encodeur);
    gst_element_link(filtre, encodeur);
    fin = encodeur;
  }
  GstPad* sortie = gst_element_get_static_pad(fin, "src");
  gst_element_add_pad(bin, gst_ghost_pad_new("src", sortie));
  gst_object_unref(sortie);
  if (balance_ != nullptr) gst_object_unref(balance_);
  // An extra reference, so that Set can reach the element even after the graph has dropped the
  // bin.
  balance_ = GST_ELEMENT(gst_object_ref(balance));
  // Settings changed before this source existed take effect here.
  AppliqueReglages();
  return bin;
}

// ---- Video4Linux cameras ---------------------------------------------------------------------

// Shortest and longest frame interval of a structure's frame rates (100 ns units).
void Intervalles(const GstStructure* s, std::int64_t& minInt, std::int64_t& maxInt) {
  double lent = 0;
  double rapide = 0;
  const auto note = [&](int num, int den) {
    // Skips 0/1, which stands for a variable rate and would give an endless interval.
    if (num <= 0 || den <= 0) return;
    const double ips = static_cast<double>(num) / den;
    if (rapide == 0 || ips > rapide) rapide = ips;
    if (lent == 0 || ips < lent) lent = ips;
  };
  const GValue* v = gst_structure_get_value(s, "framerate");
  if (v != nullptr && GST_VALUE_HOLDS_FRACTION(v)) {
    note(gst_value_get_fraction_numerator(v), gst_value_get_fraction_denominator(v));
  } else if (v != nullptr && GST_VALUE_HOLDS_LIST(v)) {
    for (guint i = 0; i < gst_value_list_get_size(v); ++i) {
      const GValue* f = gst_value_list_get_value(v, i);
      if (GST_VALUE_HOLDS_FRACTION(f))
        note(gst_value_get_fraction_numerator(f), gst_value_get_fraction_denominator(f));
    }
  } else if (v != nullptr && GST_VALUE_HOLDS_FRACTION_RANGE(v)) {
    // A range counts by its two ends: 5/1 to 25/1 gives 400000 and 2000000, while 0/1 to 25/1
    // keeps only the 25 and gives 400000 twice.
    const GValue* a = gst_value_get_fraction_range_min(v);
    const GValue* b = gst_value_get_fraction_range_max(v);
    note(gst_value_get_fraction_numerator(a), gst_value_get_fraction_denominator(a));
    note(gst_value_get_fraction_numerator(b), gst_value_get_fraction_denominator(b));
  }
  // With no usable rate both ends become 30 frames per second, which also avoids dividing by zero.
  if (rapide <= 0) rapide = lent = 30.0;
  minInt = platform::Round(1e7L / rapide);
  maxInt = platform::Round(1e7L / lent);
}

class CameraV4L2 final : public IPeripheriqueVideo {
 public:
  // Takes over the reference to the device that it is given; the destructor drops it.
  explicit CameraV4L2(GstDevice* d) : device_(d) {
    gchar* n = gst_device_get_display_name(d);
    nom_ = QString::fromUtf8(n).trimmed();
    g_free(n);
    if (GstStructure* p = gst_device_get_properties(d)) {
      // The path is copied before the structure is freed. Without a path Ioctl fails, so the
      // camera offers no settings but can still make a source.
      if (const gchar* chemin = gst_structure_get_string(p, "device.path")) chemin_ = chemin;
      gst_structure_free(p);
    }
    if (GstCaps* caps = gst_device_get_caps(d)) {
      for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure* s = gst_caps_get_structure(caps, i);
        int l = 0;
        int h = 0;
        // Only sizes given as single integers become formats; a structure with a range or list of
        // widths or heights is left out.
        if (!gst_structure_get_int(s, "width", &l) || !gst_structure_get_int(s, "height", &h))
          continue;
        std::uint32_t code = 0;
        const QString type = QString::fromUtf8(gst_structure_get_name(s));
        if (type == QLatin1String("image/jpeg")) {
          code = FourCC('M', 'J', 'P', 'G');
        } else if (type == QLatin1String("video/x-raw")) {
          const gchar* f = gst_structure_get_string(s, "format");
          if (f == nullptr) continue;
          // The engine's BGR is code 0 here, the same pairing that CapsDuFormat uses on the way
          // back.
          code = QString::fromUtf8(f) == QLatin1String("BGR") ? 0 : FourCCDuTexte(QString::fromUtf8(f));
        } else {
          continue;
        }
        CapaciteVideo c;
        c.fourcc = code;
        c.largeur = l;
        c.hauteur = h;
        c.tailleEchantillon = TailleImage(code, l, h);
        Intervalles(s, c.minFrameInt, c.maxFrameInt);
        formats_.push_back(c);
      }
      gst_caps_unref(caps);
    }
    if (!formats_.empty()) intervalle_ = formats_.front().minFrameInt;
  }
  ~CameraV4L2() override { gst_object_unref(device_); }

  QString Nom() const override { return nom_; }
  std::vector<CapaciteVideo> Capacites() const override { return formats_; }
  bool FormatCourant(int& capacite, std::int64_t& intervalle) const override {
    if (formats_.empty()) return false;
    capacite = courant_;
    intervalle = intervalle_;
    return true;
  }
  HRESULT SetFormat(int capacite, std::int64_t intervalle) override {
    if (capacite < 0 || capacite >= static_cast<int>(formats_.size()) || intervalle <= 0)
      return E_FAIL;
    courant_ = capacite;
    intervalle_ = intervalle;
    return S_OK;
  }
  // Tries the settings in turn and stops at the first one the driver answers for. The const_cast
  // is needed because GetRange is not const in the interface; this one changes no member.
  bool AFamille(int famille) const override {
    for (int p = 0; p < (famille == kFamilleImage ? 10 : 7); ++p) {
      PlageReglage r;
      if (const_cast<CameraV4L2*>(this)->GetRange(famille, p, r) == S_OK) return true;
    }
    return false;
  }
  HRESULT GetRange(int famille, int propriete, PlageReglage& plage) override {
    std::uint32_t cid = 0;
    std::uint32_t cidAuto = 0;
    if (!ControleV4L2(famille, propriete, cid, cidAuto)) return E_PROP_ID_UNSUPPORTED;
    v4l2_queryctrl q{};
    q.id = cid;
    // A control that the driver knows but marks as disabled counts as absent.
    if (!Ioctl(VIDIOC_QUERYCTRL, &q) || (q.flags & V4L2_CTRL_FLAG_DISABLED) != 0)
      return E_PROP_ID_UNSUPPORTED;
    plage = PlageReglage{q.minimum, q.maximum, q.step, q.default_value,
                         cidAuto != 0 ? kReglageAuto | kReglageManuel : kReglageManuel};
    return S_OK;
  }
  HRESULT Get(int famille, int propriete, long& valeur, long& flags) override {
    std::uint32_t cid = 0;
    std::uint32_t cidAuto = 0;
    if (!ControleV4L2(famille, propriete, cid, cidAuto)) return E_PROP_ID_UNSUPPORTED;
    v4l2_control c{};
    c.id = cid;
    if (!Ioctl(VIDIOC_G_CTRL, &c)) return E_FAIL;
    valeur = c.value;
    flags = kReglageManuel;
    v4l2_control a{};
    a.id = cidAuto;
    // When the automatic switch cannot be read, the setting is reported as manual.
    if (cidAuto != 0 && Ioctl(VIDIOC_G_CTRL, &a) && EstAuto(cidAuto, a.value)) flags = kReglageAuto;
    return S_OK;
  }
  HRESULT Set(int famille, int propriete, long valeur, long flags) override {
    std::uint32_t cid = 0;
    std::uint32_t cidAuto = 0;
    if (!ControleV4L2(famille, propriete, cid, cidAuto)) return E_PROP_ID_UNSUPPORTED;
    // Only the exact value 1 asks for automatic; both flags together (3) mean manual.
    const bool automatique = flags == kReglageAuto;
    // The switch goes first, since a driver may refuse or ignore a value while its control is
    // automatic. In automatic mode the value is then not written; a setting without a switch takes
    // the value whatever the flags.
    if (cidAuto != 0) {
      v4l2_control a{};
      a.id = cidAuto;
      a.value = cidAuto == V4L2_CID_EXPOSURE_AUTO
                    ? (automatique ? V4L2_EXPOSURE_APERTURE_PRIORITY : V4L2_EXPOSURE_MANUAL)
                    : (automatique ? 1 : 0);
      if (!Ioctl(VIDIOC_S_CTRL, &a)) return E_FAIL;
    }
    if (automatique && cidAuto != 0) return S_OK;
    v4l2_control c{};
    c.id = cid;
    c.value = static_cast<int>(valeur);
    return Ioctl(VIDIOC_S_CTRL, &c) ? S_OK : E_FAIL;
  }
  // The filter after the source holds the camera to the chosen size, format and rate, instead of
  // whatever the graph would negotiate.
  GstElement* CreeSource() override {
    if (formats_.empty()) return nullptr;
    GstElement* source = gst_device_create_element(device_, nullptr);
    GstElement* filtre = CreeElement("capsfilter");
    if (source == nullptr || filtre == nullptr) {
      for (GstElement* e : {source, filtre})
        if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
      return nullptr;
    }
    const CapaciteVideo& f = formats_[static_cast<std::size_t>(courant_)];
    GstCaps* caps = CapsDuFormat(f.fourcc, f.largeur, f.hauteur, 1e7 / static_cast<double>(intervalle_));
    g_object_set(filtre, "caps", caps, nullptr);
    gst_caps_unref(caps);
    GstElement* bin = gst_bin_new(nullptr);
    gst_bin_add_many(GST_BIN(bin), source, filtre, nullptr);
    gst_element_link(source, filtre);
    GstPad* sortie = gst_element_get_static_pad(filtre, "src");
    gst_element_add_pad(bin, gst_ghost_pad_new("src", sortie));
    gst_object_unref(sortie);
    return bin;
  }

 private:
  // The exposure control is a menu in which manual is 1 and 0 is automatic, so 0 means automatic
  // there but off for the focus, gain, hue and white balance switches.
  static bool EstAuto(std::uint32_t cidAuto, int valeur) {
    return cidAuto == V4L2_CID_EXPOSURE_AUTO ? valeur != V4L2_EXPOSURE_MANUAL : valeur != 0;
  }
  // Opens the device for one request and closes it again, so no descriptor is held between calls.
  // False covers a missing path, a failed open and a refused request alike.
  bool Ioctl(unsigned long requete, void* arg) const {
    if (chemin_.isEmpty()) return false;
    const int fd = ::open(chemin_.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
    if (fd < 0) return false;
    const bool ok = ::ioctl(fd, requete, arg) == 0;
    ::close(fd);
    return ok;
  }

  GstDevice* device_;
  QString nom_;
  QString chemin_;
  std::vector<CapaciteVideo> formats_;
  int courant_ = 0;
  std::int64_t intervalle_ = 333333;
};

}  // namespace

// The position is the capability number that SetFormat takes: 0 is YUY2 in 640 x 480 and 6 is
// MJPG.
std::vector<CapaciteVideo> FormatsCameraSimuleeParDefaut() {
  const auto yuy2 = FourCC('Y', 'U', 'Y', '2');
  return {Capacite(yuy2, 640, 480),
          Capacite(yuy2, 320, 240),
          Capacite(yuy2, 160, 120),
          Capacite(FourCC('I', '4', '2', '0'), 640, 480),
          Capacite(FourCC('Y', 'V', '1', '2'), 640, 480),
          Capacite(0, 640, 480),
          Capacite(FourCC('M', 'J', 'P', 'G'), 640, 480)};
}

// Cameras already open keep their own copy of the formats; only later calls see the new list.
void ConfigureCamerasSimulees(std::vector<CameraSimulee> cameras) {
  std::lock_guard<std::mutex> g(configuration().verrou);
  configuration().code = std::move(cameras);
}

void RetireCamerasSimulees() {
  std::lock_guard<std::mutex> g(configuration().verrou);
  configuration().code.reset();
}

// A list set by code, even one with no camera, answers before the environment is looked at.
bool CamerasSimuleesActives() {
  {
    std::lock_guard<std::mutex> g(configuration().verrou);
    if (configuration().code) return true;
  }
  const QString valeur = qEnvironmentVariable("PELMORAX_SIMULATED_CAMERAS").trimmed();
  return !valeur.isEmpty() && valeur != QLatin1String("0");
}

// Returns a copy made under the lock, so a caller can walk it while another thread changes the
// configuration. The environment is parsed again at each call that needs it.
std::vector<CameraSimulee> CamerasSimulees() {
  {
    std::lock_guard<std::mutex> g(configuration().verrou);
    if (configuration().code) return *configuration().code;
  }
  return CamerasDeLEnvironnement();
}

QString IdCameraSimulee(int n) { return QStringLiteral("simcam:%1").arg(n); }

// A number outside the list gets the default name too, such as "Caméra simulée 7".
QString NomCameraSimulee(int n) {
  const auto cameras = CamerasSimulees();
  if (n >= 0 && n < static_cast<int>(cameras.size()) &&
      !cameras[static_cast<std::size_t>(n)].nom.isEmpty())
    return cameras[static_cast<std::size_t>(n)].nom;
  return QStringLiteral("Caméra simulée %1").arg(n);
}

// Simulated identifiers are compared in upper case on both sides, so " SIMCAM:1 " opens the second
// camera.
std::unique_ptr<IPeripheriqueVideo> OuvreCamera(const QString& id) {
  const QString cherche = id.trimmed().toUpper();
  if (CamerasSimuleesActives()) {
    const auto cameras = CamerasSimulees();
    for (int i = 0; i < static_cast<int>(cameras.size()); ++i) {
      if (IdCameraSimulee(i).toUpper() != cherche) continue;
      const CameraSimulee& c = cameras[static_cast<std::size_t>(i)];
      return std::make_unique<CameraSimuleeActive>(
          NomCameraSimulee(i), c.formats.empty() ? FormatsCameraSimuleeParDefaut() : c.formats,
          c.tempsReel, c.nbImagesMax);
    }
    // An unknown identifier does not fall through to the real cameras while simulation is active.
    return nullptr;
  }
  if (!InitialiseMoteurMedia()) return nullptr;
  GstDevice* d = TrouvePeripherique("Video/Source", id);
  if (d == nullptr) return nullptr;
  // The reference held by d passes to the camera object.
  return std::make_unique<CameraV4L2>(d);
}

}  // namespace media
