/*
 * Supplies simulated audio inputs from a list set in code or, failing that, parsed from the
 * environment at each request. CreeSourceMicrophoneSimule turns an identifier into an engine
 * source: a test source followed by a format filter, or an appsrc for a scripted microphone.
 * Scripted sources are entered in a table by identifier, through which PousseTamponSimule and
 * FinTamponsSimules reach them until the engine destroys them. One mutex guards both the list set
 * in code and that table.
 */
#include "platform/media/simulated_microphones.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <QFile>
#include <QStringList>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>

#include "platform/media/media_engine.h"
#include "platform/numerics.h"

namespace media {

namespace simulation {

// Not recursive: oublieSource takes it when an appsrc dies, so the last reference to such a source
// must not be released while holding it.
std::mutex& verrou() {
  static std::mutex m;
  return m;
}

// No value means that the environment decides; an empty list is a real choice and means no
// microphone.
std::optional<std::vector<MicrophoneSimule>>& configurationCode() {
  static std::optional<std::vector<MicrophoneSimule>> c;
  return c;
}

// The scripted sources alive now, by identifier, with the samples already pushed.
struct SourceScriptee {
  // Borrowed pointer without a reference: oublieSource removes the entry when the element dies.
  GstElement* appsrc = nullptr;
  MicrophoneSimule micro;
  long long pousses = 0;
};
std::map<QString, SourceScriptee>& sourcesScriptees() {
  static std::map<QString, SourceScriptee> s;
  return s;
}

std::vector<MicrophoneSimule> depuisTexte(const QString& valeur) {
  std::vector<MicrophoneSimule> micros;
  if (valeur.isEmpty() || valeur == QLatin1String("0")) return micros;
  if (valeur == QLatin1String("1")) {
    micros.push_back(MicrophoneSimule{});
    return micros;
  }
  // Without this test the word would be read as an entry and give a default sine, since a shape
  // other than "square" counts as sine.
  if (valeur.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) return micros;
  for (const QString& entree : valeur.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList champs = entree.trimmed().split(QLatin1Char(':'));
    MicrophoneSimule m;
    if (champs.value(0).trimmed().compare(QLatin1String("unplugged"), Qt::CaseInsensitive) == 0) {
      // The place is kept because identifiers are positions in this list: in
      // "unplugged;sine:1000:0.8" the sine stays sim:1.
      m.branche = false;
      micros.push_back(m);
      continue;
    }
    m.forme = champs.value(0).trimmed().compare(QLatin1String("square"), Qt::CaseInsensitive) == 0
                  ? FormeSimulee::Carre
                  : FormeSimulee::Sinus;
    bool ok = false;
    // A missing or unreadable field leaves its default, as value() gives an empty text past the
    // end. "square:50:1.5" thus gives 50 Hz, an amplitude clamped to 1.0 and no offset.
    if (double f = champs.value(1).toDouble(&ok); ok && f > 0) m.frequence = f;
    if (double a = champs.value(2).toDouble(&ok); ok) m.amplitude = std::clamp(a, 0.0, 1.0);
    if (double d = champs.value(3).toDouble(&ok); ok && d >= 0) m.decalageDebut = d;
    micros.push_back(m);
  }
  return micros;
}

// The environment's text, or with "@<file>" that file's text as it is now (none when the file
// cannot be read).
QString texteEnvironnement() {
  const QString valeur = qEnvironmentVariable("PELMORAX_SIMULATED_MICROPHONES").trimmed();
  if (!valeur.startsWith(QLatin1Char('@'))) return valeur;
  QFile fichier(valeur.mid(1));
  if (!fichier.open(QIODevice::ReadOnly | QIODevice::Text)) return QStringLiteral("none");
  // One entry a line, or entries separated as in the variable.
  const QString texte = QString::fromUtf8(fichier.readAll())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                            .join(QLatin1Char(';'))
                            .trimmed();
  return texte.isEmpty() ? QStringLiteral("none") : texte;
}

std::vector<MicrophoneSimule> depuisEnvironnement() { return depuisTexte(texteEnvironnement()); }

// A scripted source that the engine destroys leaves the table (unless a newer source of the
// same microphone already took its place).
void oublieSource(gpointer id, GObject* mort) {
  auto* cle = static_cast<QString*>(id);
  {
    std::lock_guard<std::mutex> g(verrou());
    auto it = sourcesScriptees().find(*cle);
    if (it != sourcesScriptees().end() && G_OBJECT(it->second.appsrc) == mort)
      sourcesScriptees().erase(it);
  }
  // The key is the heap copy made when the weak reference was set, so it is freed whether or not
  // an entry was erased.
  delete cle;
}

// Fixes the whole format so that downstream elements have nothing to choose; mask 0x3 names the
// front left and front right channels, and mono carries no position.
GstCaps* capsSimulees(int canaux) {
  return gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout",
                             G_TYPE_STRING, "interleaved", "rate", G_TYPE_INT,
                             kFreqMicrophoneSimule, "channels", G_TYPE_INT, canaux, "channel-mask",
                             GST_TYPE_BITMASK, canaux == 2 ? guint64{0x3} : guint64{0}, nullptr);
}

}  // namespace simulation

void ConfigureMicrophonesSimules(std::vector<MicrophoneSimule> micros) {
  std::lock_guard<std::mutex> g(simulation::verrou());
  simulation::configurationCode() = std::move(micros);
}

void RetireMicrophonesSimules() {
  std::lock_guard<std::mutex> g(simulation::verrou());
  simulation::configurationCode().reset();
}

bool MicrophonesSimulesActifs() {
  {
    std::lock_guard<std::mutex> g(simulation::verrou());
    if (simulation::configurationCode()) return true;
  }
  const QString valeur = qEnvironmentVariable("PELMORAX_SIMULATED_MICROPHONES").trimmed();
  // The raw variable is tested, not the parsed list: "none" or an "@" path answers true even when
  // it yields no microphone.
  return !valeur.isEmpty() && valeur != QLatin1String("0");
}

std::vector<MicrophoneSimule> MicrophonesSimules() {
  {
    std::lock_guard<std::mutex> g(simulation::verrou());
    // Returns a copy, so callers work on the list without holding the lock.
    if (simulation::configurationCode()) return *simulation::configurationCode();
  }
  return simulation::depuisEnvironnement();
}

QString IdMicrophoneSimule(int n) { return QStringLiteral("sim:%1").arg(n); }

QString NomMicrophoneSimule(int n) {
  const auto micros = MicrophonesSimules();
  if (n >= 0 && n < static_cast<int>(micros.size()) && !micros[static_cast<std::size_t>(n)].nom.isEmpty())
    return micros[static_cast<std::size_t>(n)].nom;
  return QStringLiteral("Simulated microphone %1").arg(n);
}

// Computes a sample from its index alone, so buffers of different lengths join without a break.
// With the defaults, k = 25 falls near the first crest of the 440 Hz sine and gives 16383.
int EchantillonSimule(const MicrophoneSimule& micro, long long k) {
  const long double t =
      static_cast<long double>(k) / kFreqMicrophoneSimule + micro.decalageDebut;
  const long double phase = 2.0L * std::numbers::pi_v<long double> * micro.frequence * t;
  long double v = std::sin(phase);
  // A sine of exactly zero counts as the high half; at amplitude 1 the square alternates between
  // 32767 and -32767.
  if (micro.forme == FormeSimulee::Carre) v = v >= 0 ? 1.0L : -1.0L;
  return static_cast<int>(std::clamp<std::int64_t>(
      platform::Round(v * micro.amplitude * 32767.0L), -32768, 32767));
}

GstElement* CreeSourceMicrophoneSimule(const QString& id) {
  const auto micros = MicrophonesSimules();
  int n = -1;
  for (int i = 0; i < static_cast<int>(micros.size()); ++i)
    if (IdMicrophoneSimule(i) == id) n = i;
  // An unplugged microphone is refused like an unknown identifier.
  if (n < 0 || !micros[static_cast<std::size_t>(n)].branche) return nullptr;
  const MicrophoneSimule& m = micros[static_cast<std::size_t>(n)];
  const int canaux = std::clamp(m.canaux, 1, 2);
  if (m.rythme == RythmeSimule::Script) {
    GstElement* src = CreeElement("appsrc");
    if (src == nullptr) return nullptr;
    GstCaps* caps = simulation::capsSimulees(canaux);
    // Time format because the pushed buffers carry timestamps; with block off, a push does not
    // wait for room in the queue.
    g_object_set(src, "caps", caps, "format", GST_FORMAT_TIME, "is-live", FALSE, "block", FALSE,
                 nullptr);
    gst_caps_unref(caps);
    {
      std::lock_guard<std::mutex> g(simulation::verrou());
      // A new source for the same identifier replaces the entry and restarts its count at 0. The
      // older element's later death leaves this entry alone, since oublieSource compares pointers.
      simulation::sourcesScriptees()[id] = simulation::SourceScriptee{src, m, 0};
    }
    g_object_weak_ref(G_OBJECT(src), simulation::oublieSource, new QString(id));
    return src;
  }
  GstElement* src = CreeElement("audiotestsrc");
  if (src == nullptr) return nullptr;
  // For audiotestsrc, wave 1 is a square and 0 a sine. The start offset shifts the timestamps, in
  // nanoseconds: 0.01 s becomes 10000000.
  g_object_set(src, "wave", m.forme == FormeSimulee::Carre ? 1 : 0, "freq", m.frequence, "volume",
               m.amplitude, "is-live", m.rythme == RythmeSimule::TempsReel ? TRUE : FALSE,
               "timestamp-offset",
               static_cast<gint64>(platform::Round(m.decalageDebut * GST_SECOND)), nullptr);
  // The engine's test source gives its samples in the format fixed just after it.
  GstElement* bin = gst_bin_new(nullptr);
  GstElement* filtre = CreeElement("capsfilter");
  GstCaps* caps = simulation::capsSimulees(canaux);
  g_object_set(filtre, "caps", caps, nullptr);
  gst_caps_unref(caps);
  gst_bin_add_many(GST_BIN(bin), src, filtre, nullptr);
  gst_element_link(src, filtre);
  GstPad* pad = gst_element_get_static_pad(filtre, "src");
  // The filter's output becomes the bin's own "src" pad, so callers link the pair like a single
  // source element.
  gst_element_add_pad(bin, gst_ghost_pad_new("src", pad));
  gst_object_unref(pad);
  return bin;
}

bool PousseTamponSimule(const QString& id, int nbEch) {
  GstElement* src = nullptr;
  MicrophoneSimule m;
  long long debut = 0;
  {
    std::lock_guard<std::mutex> g(simulation::verrou());
    auto it = simulation::sourcesScriptees().find(id);
    if (it == simulation::sourcesScriptees().end() || nbEch < 0) return false;
    // This extra reference keeps the element alive after the lock is released, even if the graph
    // drops it meanwhile.
    src = GST_ELEMENT(gst_object_ref(it->second.appsrc));
    m = it->second.micro;
    debut = it->second.pousses;
    // The range is reserved under the lock, before the buffer is filled, so two calls cannot take
    // the same samples.
    it->second.pousses += nbEch;
  }
  const int canaux = std::clamp(m.canaux, 1, 2);
  GstBuffer* tampon =
      gst_buffer_new_allocate(nullptr, static_cast<gsize>(nbEch) * canaux * 2, nullptr);
  GstMapInfo carte;
  gst_buffer_map(tampon, &carte, GST_MAP_WRITE);
  auto* ech = reinterpret_cast<gint16*>(carte.data);
  for (int k = 0; k < nbEch; ++k) {
    const auto v = static_cast<gint16>(EchantillonSimule(m, debut + k));
    for (int c = 0; c < canaux; ++c) ech[k * canaux + c] = v;
  }
  gst_buffer_unmap(tampon, &carte);
  // Times derive from the running sample count instead of summed durations, so rounding does not
  // build up: a buffer starting at sample 44100 is stamped exactly 1 s.
  GST_BUFFER_PTS(tampon) = gst_util_uint64_scale(static_cast<guint64>(debut), GST_SECOND,
                                                 kFreqMicrophoneSimule);
  GST_BUFFER_DURATION(tampon) = gst_util_uint64_scale(static_cast<guint64>(nbEch), GST_SECOND,
                                                      kFreqMicrophoneSimule);
  // The push takes over the buffer, which is why there is no unref of tampon here.
  const bool ok = gst_app_src_push_buffer(GST_APP_SRC(src), tampon) == GST_FLOW_OK;
  // Done outside the lock: if this is the last reference, oublieSource runs at once and locks the
  // same mutex.
  gst_object_unref(src);
  return ok;
}

// The table entry survives the end of stream, so EchantillonsPousses still answers, while later
// pushes are refused by the appsrc and return false.
bool FinTamponsSimules(const QString& id) {
  GstElement* src = nullptr;
  {
    std::lock_guard<std::mutex> g(simulation::verrou());
    auto it = simulation::sourcesScriptees().find(id);
    if (it == simulation::sourcesScriptees().end()) return false;
    src = GST_ELEMENT(gst_object_ref(it->second.appsrc));
  }
  const bool ok = gst_app_src_end_of_stream(GST_APP_SRC(src)) == GST_FLOW_OK;
  gst_object_unref(src);
  return ok;
}

long long EchantillonsPousses(const QString& id) {
  std::lock_guard<std::mutex> g(simulation::verrou());
  auto it = simulation::sourcesScriptees().find(id);
  // 0 stands both for an identifier without a source and for a source that has pushed nothing yet.
  return it == simulation::sourcesScriptees().end() ? 0 : it->second.pousses;
}

}  // namespace media
