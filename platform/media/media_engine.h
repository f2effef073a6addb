#pragma once
// The media engine under the graph framework (GStreamer). Every graph, block and device list
// calls InitialiseMoteurMedia first; it starts the engine once per process.
#include <QString>

typedef struct _GstElement GstElement;

namespace media {

// Starts the engine once; false when it cannot start (every graph then reports itself not created).
bool InitialiseMoteurMedia();

// A new element of the engine's factory, or nullptr when the plug-in is missing.
GstElement* CreeElement(const char* fabrique, const QString& nom = QString());

// True when the element has a property of that name.
bool AProprietee(GstElement* element, const char* propriete);

}  // namespace media
