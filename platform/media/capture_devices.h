#pragma once
// The capture devices of the system, as the graph manager lists them and the capture blocks find
// them again: each device has a display name and an identifier that stays the same while the
// device is plugged in. When simulated microphones are configured (simulated_microphones.h) they
// replace the system's audio inputs.
#include <QString>
#include <vector>

typedef struct _GstElement GstElement;
typedef struct _GstDevice GstDevice;

namespace media {

struct PeripheriqueCapture {
  QString nom;
  QString id;
};

// Audio inputs, in the engine's order.
std::vector<PeripheriqueCapture> ListeMicrophones();
// Video inputs, in the engine's order (the simulated cameras when configured, video_devices.h).
std::vector<PeripheriqueCapture> ListeCameras();

// A new source element for the audio input of that identifier, and its display name; nullptr
// when no such device is present now.
GstElement* CreeSourceMicrophone(const QString& id, QString& nom);

// The device of that class ("Video/Source", "Audio/Source") and identifier, with a reference
// of the caller's; nullptr when absent now.
GstDevice* TrouvePeripherique(const char* classe, const QString& id);

}  // namespace media
