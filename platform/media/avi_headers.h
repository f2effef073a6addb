#pragma once
// The headers of a written AVI file: the main header, each stream's header (its type, time scale,
// rate and length) and the order of the data chunks of its `movi` list. The AVI writer uses them
// to fit the streams to its master stream once the file is complete.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/media/media_result.h"

namespace media {

struct FluxAVI {
  QByteArray fccType;  // "vids", "auds", ...
  std::uint32_t dwScale = 0;
  std::uint32_t dwRate = 0;
  std::uint32_t dwLength = 0;  // in units of dwScale / dwRate seconds
  qint64 positionStrh = -1;    // offset of the stream header's data in the file
  // The stream's duration in seconds (0 when its rate is 0).
  double Duree() const;
};

struct EnTetesAVI {
  std::uint32_t dwMicroSecPerFrame = 0;
  qint64 positionAvih = -1;
  std::vector<FluxAVI> flux;
  std::vector<QByteArray> blocsMovi;  // the identifiers of the movi list's chunks, in file order
};

// Reads the headers of the file's first RIFF list; false when it is no AVI file.
bool LitEnTetesAVI(const QString& chemin, EnTetesAVI& entetes);

// The file's streams other than the master stream (index in the file, from 0) take rates that
// make them last as long as the master stream; a video stream also gives the main header its
// frame duration. S_OK, S_FALSE when there is no master (negative index) or nothing to fit,
// E_INVALIDARG for a stream the file does not have, E_FAIL when the file cannot be read or written.
HRESULT AppliqueFluxMaitre(const QString& chemin, int fluxMaitre);

}  // namespace media
