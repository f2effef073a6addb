/*
 * Builds a playback bin in which sound passes a volume element, a converter, a resampler and then
 * a sink. The constructor runs PrepareFiltres at once, and Cree tells whether a bin came out of
 * it. The sink is chosen only while the bin is being built, so muting has to be requested before
 * construction. Volume turns a 0 to 100 value into hundredths of a decibel, and put_Volume turns
 * those into the linear gain that Gain reads back.
 */
#include "platform/media/audio_renderer_block.h"

#include <gst/gst.h>

#include <atomic>
#include <cmath>

#include "platform/media/media_engine.h"
#include "platform/numerics.h"

namespace {

// The local static is initialised on the first call, so the flag can be used from other static
// initialisers; being atomic, it can be set and read from different threads.
std::atomic<bool>& SortieMuetteDemandee() {
  static std::atomic<bool> muette{false};
  return muette;
}

bool SortieMuette() {
  // Either source is enough to mute. The environment is read on each call, and blanks and letter
  // case are ignored, so " None " mutes too.
  return SortieMuetteDemandee() ||
         qEnvironmentVariable("PELMORAX_AUDIO_OUTPUT").trimmed().compare(
             QLatin1String("none"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void TAudioRenderer::SetSortieAudioMuette(bool muette) { SortieMuetteDemandee() = muette; }

bool TAudioRenderer::SortieAudioMuette() { return SortieMuette(); }

TAudioRenderer::TAudioRenderer(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1)
    : TBlocFiltre(pGG1, num1, nomBloc1, idBF1) {
  PrepareFiltres();
  Cree = Bin() != nullptr;
}

TAudioRenderer::~TAudioRenderer() { RetireBin(); }

HRESULT TAudioRenderer::PrepareFiltres() {
  GstElement* volume = media::CreeElement("volume");
  GstElement* convertisseur = media::CreeElement("audioconvert");
  GstElement* reechantillonneur = media::CreeElement("audioresample");
  GstElement* sortie = media::CreeElement(SortieMuette() ? "fakesink" : "autoaudiosink");
  if (volume == nullptr || convertisseur == nullptr || reechantillonneur == nullptr ||
      sortie == nullptr) {
    // Elements not yet in a bin have no owner, so sinking and then dropping the reference frees
    // those that were created.
    for (GstElement* e : {volume, convertisseur, reechantillonneur, sortie})
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    return E_FAIL;
  }
  GstElement* bin = gst_bin_new(nullptr);
  gst_bin_add_many(GST_BIN(bin), volume, convertisseur, reechantillonneur, sortie, nullptr);
  gst_element_link_many(volume, convertisseur, reechantillonneur, sortie, nullptr);
  // The bin shows the volume element's input as its own "sink" pad, which lets upstream blocks
  // link to the bin as if it were one element.
  GstPad* entree = gst_element_get_static_pad(volume, "sink");
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", entree));
  gst_object_unref(entree);
  volume_ = volume;
  if (!PlaceBin(bin, nomBloc)) return E_FAIL;
  RePrepareFiltres();
  return S_OK;
}

HRESULT TAudioRenderer::RePrepareFiltres() {
  filtreDeConnexion = Bin();
  FiltresPrets = true;
  return S_OK;
}

HRESULT TAudioRenderer::Action(int typeAction) {
  if (typeAction == kActionAvalDeconnecte) AvalReConnecte = false;
  if (typeAction == kActionFiltresARePreparer) FiltresPrets = false;
  return S_OK;
}

HRESULT TAudioRenderer::put_Volume(int lVolume) {
  if (lVolume > 0 || lVolume < -10000) return E_INVALIDARG;
  if (volume_ == nullptr) return E_FAIL;
  // The scale is logarithmic: -2000 (-20 dB) gives 0.1 and 0 gives 1. The formula would still give
  // 0.00001 at -10000, so that end is set to exact silence.
  const double gain = lVolume <= -10000 ? 0.0 : std::pow(10.0, lVolume / 2000.0);
  g_object_set(volume_, "volume", gain, nullptr);
  return S_OK;
}

HRESULT TAudioRenderer::Volume(int VdB1) {
  VdB = static_cast<float>(VdB1);
  // 100 gives 0 and 50 gives -5000, a gain of about 0.003.
  LVolume = platform::Round32(static_cast<long double>(VdB1) * 100 - 10000);
  return put_Volume(LVolume);
}

double TAudioRenderer::Gain() const {
  gdouble g = 0;
  if (volume_ != nullptr) g_object_get(volume_, "volume", &g, nullptr);
  return g;
}
