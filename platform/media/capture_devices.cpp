/*
 * Lists the audio and video inputs present now, and turns a stored identifier back into a source
 * element or a device. Each search of the system's devices opens its own monitor and closes it
 * again, so no device list is kept between calls. Listing and finding compute the identifier with
 * the same function, and a lookup compares it trimmed and upper-cased. Simulated devices, when
 * active, are answered before the system is searched, except in the lookup by class, which goes
 * straight to the monitor.
 */
#include "platform/media/capture_devices.h"

#include <gst/gst.h>

#include "platform/media/media_engine.h"
#include "platform/media/simulated_microphones.h"
#include "platform/media/video_devices.h"

namespace media {

namespace peripheriques {

// The identifier of a device: the first of the engine's address properties that it has, else
// its display name.
QString identifiant(GstDevice* d) {
  // The order of the keys decides: a device with both "node.name" and "device.id" is known by its
  // "node.name". A property that is missing, empty or not a string is passed over.
  QString id;
  if (GstStructure* p = gst_device_get_properties(d)) {
    for (const char* cle : {"api.alsa.path", "device.path", "object.path", "node.name",
                            "device.string", "udev-id", "device.id"}) {
      if (const gchar* v = gst_structure_get_string(p, cle); v != nullptr && *v != 0) {
        // The text belongs to the structure, so it is copied before the structure is freed.
        id = QString::fromUtf8(v);
        break;
      }
    }
    gst_structure_free(p);
  }
  if (id.isEmpty()) {
    gchar* nom = gst_device_get_display_name(d);
    id = QString::fromUtf8(nom);
    g_free(nom);
  }
  return id;
}

// Runs fn on every device of the class, in the engine's order, until it answers true.
template <class Fn>
void parcours(const char* classe, Fn fn) {
  // Without the engine fn never runs, so callers end with an empty list or nullptr.
  if (!InitialiseMoteurMedia()) return;
  GstDeviceMonitor* moniteur = gst_device_monitor_new();
  gst_device_monitor_add_filter(moniteur, classe, nullptr);
  gst_device_monitor_start(moniteur);
  GList* liste = gst_device_monitor_get_devices(moniteur);
  for (GList* i = liste; i != nullptr; i = i->next)
    if (fn(GST_DEVICE(i->data))) break;
  // This drops the list's reference on each device; an fn that keeps a device must take its own.
  g_list_free_full(liste, gst_object_unref);
  gst_device_monitor_stop(moniteur);
  gst_object_unref(moniteur);
}

std::vector<PeripheriqueCapture> liste(const char* classe) {
  std::vector<PeripheriqueCapture> resultat;
  parcours(classe, [&](GstDevice* d) {
    gchar* nom = gst_device_get_display_name(d);
    resultat.push_back({QString::fromUtf8(nom).trimmed(), identifiant(d)});
    g_free(nom);
    return false;
  });
  return resultat;
}

}  // namespace peripheriques

std::vector<PeripheriqueCapture> ListeMicrophones() {
  if (MicrophonesSimulesActifs()) {
    std::vector<PeripheriqueCapture> resultat;
    const auto micros = MicrophonesSimules();
    // The index counts unplugged microphones too, so with 0 and 2 plugged in, the third keeps
    // number 2 in its name and identifier.
    for (int i = 0; i < static_cast<int>(micros.size()); ++i)
      if (micros[static_cast<std::size_t>(i)].branche)
        resultat.push_back({NomMicrophoneSimule(i), IdMicrophoneSimule(i)});
    return resultat;
  }
  return peripheriques::liste("Audio/Source");
}

std::vector<PeripheriqueCapture> ListeCameras() {
  if (CamerasSimuleesActives()) {
    std::vector<PeripheriqueCapture> resultat;
    const int n = static_cast<int>(CamerasSimulees().size());
    for (int i = 0; i < n; ++i) resultat.push_back({NomCameraSimulee(i), IdCameraSimulee(i)});
    return resultat;
  }
  return peripheriques::liste("Video/Source");
}

GstElement* CreeSourceMicrophone(const QString& id, QString& nom) {
  const QString cherche = id.trimmed().toUpper();
  if (MicrophonesSimulesActifs()) {
    const auto micros = MicrophonesSimules();
    for (int i = 0; i < static_cast<int>(micros.size()); ++i) {
      if (!micros[static_cast<std::size_t>(i)].branche || IdMicrophoneSimule(i).toUpper() != cherche)
        continue;
      nom = NomMicrophoneSimule(i);
      return CreeSourceMicrophoneSimule(IdMicrophoneSimule(i));
    }
    // No fallback to the system's inputs while the simulation is active.
    return nullptr;
  }
  GstElement* source = nullptr;
  peripheriques::parcours("Audio/Source", [&](GstDevice* d) {
    if (peripheriques::identifiant(d).trimmed().toUpper() != cherche) return false;
    gchar* n = gst_device_get_display_name(d);
    nom = QString::fromUtf8(n).trimmed();
    g_free(n);
    source = gst_device_create_element(d, nullptr);
    // If the element cannot be created the search goes on, so nom may have been changed even when
    // nullptr is returned.
    return source != nullptr;
  });
  return source;
}

GstDevice* TrouvePeripherique(const char* classe, const QString& id) {
  const QString cherche = id.trimmed().toUpper();
  GstDevice* trouve = nullptr;
  peripheriques::parcours(classe, [&](GstDevice* d) {
    if (peripheriques::identifiant(d).trimmed().toUpper() != cherche) return false;
    trouve = GST_DEVICE(gst_object_ref(d));
    return true;
  });
  return trouve;
}

}  // namespace media
