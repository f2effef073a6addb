#pragma once
// Simulated microphones: audio inputs made by the media engine itself, so that the sound card can
// be used and tested on a machine without any sound hardware. They are chosen by configuration,
// the way the simulated units are:
//   * PELMORAX_SIMULATED_MICROPHONES=1 gives one stereo microphone "Simulated microphone 0" playing a
//     440 Hz sine of amplitude 0.5 (full scale 1), in real time;
//   * PELMORAX_SIMULATED_MICROPHONES=<entry>;<entry>... gives one microphone per entry, an entry
//     being shape:frequency:amplitude[:start offset in seconds], shape "sine" or "square"
//     (for example "sine:1000:0.8;square:50:0.3:0.01");
//   * PELMORAX_SIMULATED_MICROPHONES=none gives no microphone at all, whatever the system has;
//   * an entry "unplugged" keeps its place (and so the numbers of the microphones after it) but
//     gives no microphone: the device of that place is unplugged;
//   * PELMORAX_SIMULATED_MICROPHONES=@<file> reads the entries from that file each time the
//     microphones are listed, so that they can be plugged in and out while the program runs.
// Tests configure them in code (ConfigureMicrophonesSimules); that configuration wins over the
// environment until RetireMicrophonesSimules.
//
// A simulated microphone is paced in one of three ways: in real time (the program), free running
// (as fast as the graph takes its buffers), or scripted: it then gives a buffer only when asked
// (PousseTamponSimule), so that a test decides exactly which buffers the graph sees.
#include <QString>
#include <vector>

typedef struct _GstElement GstElement;

namespace media {

enum class FormeSimulee { Sinus, Carre };
enum class RythmeSimule { TempsReel, Libre, Script };

struct MicrophoneSimule {
  QString nom;  // empty: "Simulated microphone <n>"
  FormeSimulee forme = FormeSimulee::Sinus;
  double frequence = 440.0;      // Hz
  double amplitude = 0.5;        // fraction of full scale
  double decalageDebut = 0.0;    // seconds: the stream of this device starts that much later
  int canaux = 2;                // 1 or 2; the same signal on every channel
  RythmeSimule rythme = RythmeSimule::TempsReel;
  bool branche = true;  // false: unplugged, listed nowhere, its number kept
};

// Sampling rate of every simulated microphone.
inline constexpr int kFreqMicrophoneSimule = 44100;

// Uses these microphones from now on (an empty list: no microphone at all).
void ConfigureMicrophonesSimules(std::vector<MicrophoneSimule> micros);
// Back to the environment's choice.
void RetireMicrophonesSimules();
// True when simulated microphones replace the system's (configuration or environment).
bool MicrophonesSimulesActifs();
// The simulated microphones in use, in list order, the unplugged ones included (microphone n
// keeps its number n while those before it come and go).
std::vector<MicrophoneSimule> MicrophonesSimules();
// Identifier of simulated microphone n in the device lists.
QString IdMicrophoneSimule(int n);
// Display name of simulated microphone n.
QString NomMicrophoneSimule(int n);

// A new source element for the simulated microphone of that identifier, producing 16-bit samples
// at 44100 Hz; nullptr when the identifier names none.
GstElement* CreeSourceMicrophoneSimule(const QString& id);

// Scripted microphones: hands the next nbEch samples per channel of its signal (continuing the
// stream) to the graph; false when the microphone has no source in a graph. A count below the
// usual buffer length gives a short buffer, a count of 0 an empty one.
bool PousseTamponSimule(const QString& id, int nbEch);
// Ends the stream of that scripted microphone (no buffer follows); false without a source.
bool FinTamponsSimules(const QString& id);
// Samples per channel handed out so far by that scripted microphone's current source.
long long EchantillonsPousses(const QString& id);

// Value of sample k (0-based, counted from the start of the device's stream) of simulated
// microphone n, as the signed 16-bit sample it produces.
int EchantillonSimule(const MicrophoneSimule& micro, long long k);

}  // namespace media
