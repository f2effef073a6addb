/*
 * Starts GStreamer and gives the media code null-checked access to its elements and their
 * properties.
 */
#include "platform/media/media_engine.h"

#include <gst/gst.h>

#include <mutex>

namespace media {

bool InitialiseMoteurMedia() {
  static std::once_flag once;
  static bool demarre = false;
  // Concurrent first callers wait here for the single attempt; its result is kept, so a failed
  // start is not retried.
  std::call_once(once, [] { demarre = gst_init_check(nullptr, nullptr, nullptr) != FALSE; });
  return demarre;
}

GstElement* CreeElement(const char* fabrique, const QString& nom) {
  if (!InitialiseMoteurMedia()) return nullptr;
  const QByteArray n = nom.toUtf8();
  return gst_element_factory_make(fabrique, nom.isEmpty() ? nullptr : n.constData());
}

bool AProprietee(GstElement* element, const char* propriete) {
  return element != nullptr &&
         g_object_class_find_property(G_OBJECT_GET_CLASS(element), propriete) != nullptr;
}

}  // namespace media
