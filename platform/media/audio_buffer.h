#pragma once
// One capture buffer as the audio grabber hands it to its user procedures: the media type and
// wave format of the stream, and the samples split into one row per channel.
#include <QString>
#include <cstdint>
#include <vector>

// The media type of a connection: "audio/x-raw" with its sample format ("S16LE", ...).
struct TTypeMedia {
  QString typeMajeur;
  QString sousType;
  bool EstAudioPCM() const {
    return typeMajeur == QLatin1String("audio/x-raw") && !sousType.isEmpty();
  }
};

// The wave format of a PCM stream.
struct TWaveFormatEx {
  std::uint16_t wFormatTag = 0;  // 1 PCM
  std::uint16_t nChannels = 0;
  std::uint32_t nSamplesPerSec = 0;
  std::uint32_t nAvgBytesPerSec = 0;
  std::uint16_t nBlockAlign = 0;
  std::uint16_t wBitsPerSample = 0;
  std::uint16_t cbSize = 0;
};

struct TDonneesAudio {
  long double tDebut = 0;     // the graph's stream position (s) when the buffer was handed over
  std::int64_t nbEch = 0;     // samples per channel
  // Buffers of this stream were dropped since the previous one handed over: its samples do not
  // follow on from those of the previous buffer.
  bool suiteRompue = false;
  double DureeTamponDA = 0;   // nbEch / sampling rate, seconds
  QString NomExtracteur;      // the grabber block's name
  std::vector<int> numeroVoiePourOSCILLO;  // global channel number of each channel
  // One row per channel; only the rows of the stream's width are filled.
  std::vector<std::vector<std::uint8_t>> D8b;
  std::vector<std::vector<std::int16_t>> D16b;
  std::vector<std::vector<std::int32_t>> D32b;
};

// The raw copy of the last buffer.
struct TDonneesBRUTESExtraitsAudio {
  long double tDebut = 0;
  std::int64_t TailleDonnees = 0;  // bytes of the last buffer
  std::vector<std::uint8_t> donnees;  // grows to the longest buffer seen, never shrinks
};
