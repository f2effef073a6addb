/*
 * Turns what GStreamer reports into the text lists from which graphs pick their devices, and
 * makes, remakes and frees graphs held in the caller's unique_ptr. The constructor starts the
 * engine, then fills the three lists. Each search also asks for the engine itself and clears its
 * list first, so it can be repeated alone to refresh that list.
 */
#include "platform/media/graph_manager.h"

#include <gst/gst.h>

#include "platform/media/capture_devices.h"
#include "platform/media/graph.h"
#include "platform/media/media_engine.h"

TGestionGraph::TGestionGraph() {
  media::InitialiseMoteurMedia();
  RechercheListeCameras();
  RechercheListeMicrophones();
  RechercheListeCompresseurs();
}

TGestionGraph::~TGestionGraph() = default;

void TGestionGraph::InitialiseFlux(std::unique_ptr<TFlux>& pFlux1, const QString& nomFlux1) {
  if (pFlux1) {
    pFlux1->Create(this, nomFlux1);
  } else {
    pFlux1 = std::make_unique<TFlux>(this, nomFlux1);
  }
  // Checked after both branches: a failed re-creation also drops the graph the caller already
  // held.
  if (!pFlux1->cree) pFlux1.reset();
}

void TGestionGraph::DeconstruitFlux(std::unique_ptr<TFlux>& pFlux1) {
  if (pFlux1) pFlux1->DeconstruitTout();
  pFlux1.reset();
}

namespace {

QStringList EntreesPeripheriques(const std::vector<media::PeripheriqueCapture>& liste) {
  QStringList entrees;
  // A device "Mic" with identifier "hw:0" becomes "Mic[[hw:0]]", the form that TFlux::DetacheNomID
  // splits.
  for (const auto& p : liste) entrees << p.nom + QStringLiteral("[[") + p.id + QStringLiteral("]]");
  return entrees;
}

}  // namespace

HRESULT TGestionGraph::RechercheListeCameras() {
  SLListeCamerasDispo.clear();
  if (!media::InitialiseMoteurMedia()) return S_FALSE;
  SLListeCamerasDispo = EntreesPeripheriques(media::ListeCameras());
  nbCamerasDispo = static_cast<int>(SLListeCamerasDispo.size());
  return S_OK;
}

HRESULT TGestionGraph::RechercheListeMicrophones() {
  SLListeMicrophonesDispo.clear();
  nbMicrophonesDispo = 0;
  if (!media::InitialiseMoteurMedia()) return S_FALSE;
  SLListeMicrophonesDispo = EntreesPeripheriques(media::ListeMicrophones());
  nbMicrophonesDispo = static_cast<int>(SLListeMicrophonesDispo.size());
  return S_OK;
}

HRESULT TGestionGraph::RechercheListeCompresseurs() {
  SLListeCompresseursDispo.clear();
  NbCompresseursDispo = 0;
  if (!media::InitialiseMoteurMedia()) return S_FALSE;
  // Encoders ranked below marginal are left out.
  GList* fabriques = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_VIDEO_ENCODER,
                                                           GST_RANK_MARGINAL);
  for (GList* l = fabriques; l != nullptr; l = l->next) {
    auto* f = GST_ELEMENT_FACTORY(l->data);
    const gchar* nomLong = gst_element_factory_get_metadata(f, GST_ELEMENT_METADATA_LONGNAME);
    // fromUtf8 copies both strings, so the entries outlive the factories released after the loop.
    SLListeCompresseursDispo << QString::fromUtf8(nomLong) + QStringLiteral("GUID") +
                                    QString::fromUtf8(gst_plugin_feature_get_name(f));
  }
  // Frees the list together with the reference it holds on each factory.
  gst_plugin_feature_list_free(fabriques);
  NbCompresseursDispo = static_cast<int>(SLListeCompresseursDispo.size());
  return S_OK;
}
