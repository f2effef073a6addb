#pragma once
// The video input devices that the camera block opens: a device offers capture formats
// (capabilities), has a current format and frame interval, may offer image settings (family 0:
// brightness, contrast, hue, saturation, sharpness, gamma, colour, white balance, backlight
// compensation, gain) and camera settings (family 1: pan, tilt, roll, zoom, exposure, iris,
// focus), and makes the engine's source element that produces its current format.
//
// Devices are the machine's cameras (Video4Linux), or simulated cameras chosen by configuration,
// the way the simulated microphones are:
//   * PELMORAX_SIMULATED_CAMERAS=1 gives one camera "Caméra simulée 0" offering YUY2 in
//     640 x 480, 320 x 240 and 160 x 120, then I420, YV12, RGB24 and MJPG in 640 x 480, at 5 to
//     30 frames per second; its first format is the current one;
//   * PELMORAX_SIMULATED_CAMERAS=<camera>;<camera>... gives one camera per entry, an entry being
//     a comma-separated list of formats CODE:WIDTHxHEIGHT (CODE one of YUY2, I420, YV12, RGB24,
//     MJPG), the first being the current one (for example "I420:320x240;MJPG:640x480,YUY2:640x480").
// A simulated camera is the engine's test picture (colour bars), with its image settings
// brightness, contrast, hue and saturation working on the picture; MJPG frames are compressed by
// the engine's JPEG encoder.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/media/capture_devices.h"
#include "platform/media/media_result.h"

typedef struct _GstElement GstElement;

namespace media {

struct CapaciteVideo {
  std::uint32_t fourcc = 0;  // 0: 24-bit RGB
  int largeur = 0;
  int hauteur = 0;
  std::uint32_t tailleEchantillon = 0;  // bytes per frame
  std::int64_t minFrameInt = 333333;    // 100 ns units
  std::int64_t maxFrameInt = 2000000;
};

// Range and value of a setting; flags 1 automatic, 2 manual.
struct PlageReglage {
  long Min = 0;
  long Max = 0;
  long Pas = 0;
  long Defaut = 0;
  long Flags = 0;
};

inline constexpr int kFamilleImage = 0;
inline constexpr int kFamilleCamera = 1;
inline constexpr long kReglageAuto = 1;
inline constexpr long kReglageManuel = 2;
// A setting the device has no control for.
inline constexpr HRESULT E_PROP_ID_UNSUPPORTED = static_cast<HRESULT>(0x80070490u);

class IPeripheriqueVideo {
 public:
  virtual ~IPeripheriqueVideo() = default;
  virtual QString Nom() const = 0;
  virtual std::vector<CapaciteVideo> Capacites() const = 0;
  // The current capability and frame interval; false when they cannot be read.
  virtual bool FormatCourant(int& capacite, std::int64_t& intervalle) const = 0;
  virtual HRESULT SetFormat(int capacite, std::int64_t intervalle) = 0;
  // True when the device has that family of settings at all.
  virtual bool AFamille(int famille) const = 0;
  // Setting `propriete` of the family (0 to 9, or 0 to 6); E_PROP_ID_UNSUPPORTED without control.
  virtual HRESULT GetRange(int famille, int propriete, PlageReglage& plage) = 0;
  virtual HRESULT Get(int famille, int propriete, long& valeur, long& flags) = 0;
  virtual HRESULT Set(int famille, int propriete, long valeur, long flags) = 0;
  // A new source element (a bin) that produces the current format at the current rate.
  virtual GstElement* CreeSource() = 0;
};

// The Video4Linux control of a setting and the control that switches it to automatic (0: none);
// false when no control serves that setting (the roll has none).
bool ControleV4L2(int famille, int propriete, std::uint32_t& cid, std::uint32_t& cidAuto);

// Bytes per frame of a format.
std::uint32_t TailleImage(std::uint32_t fourcc, int largeur, int hauteur);

struct CameraSimulee {
  QString nom;  // empty: "Caméra simulée <n>"
  std::vector<CapaciteVideo> formats;  // empty: the formats of the default camera
  bool tempsReel = true;  // paced in real time (else as fast as the graph takes the frames)
  int nbImagesMax = -1;   // the stream ends after that many frames (-1: never)
};

// The formats of the default simulated camera.
std::vector<CapaciteVideo> FormatsCameraSimuleeParDefaut();
// Uses these cameras from now on (an empty list: no camera at all); wins over the environment.
void ConfigureCamerasSimulees(std::vector<CameraSimulee> cameras);
void RetireCamerasSimulees();
bool CamerasSimuleesActives();
std::vector<CameraSimulee> CamerasSimulees();
QString IdCameraSimulee(int n);

// Display name of simulated camera n.
QString NomCameraSimulee(int n);
// The device of that identifier (compared trimmed and without case); nullptr when absent now.
std::unique_ptr<IPeripheriqueVideo> OuvreCamera(const QString& id);

}  // namespace media
