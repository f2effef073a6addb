/*
 * Wraps a single fakesink in a bin and exposes its sink pad as a ghost pad, so the block links
 * like a chain element while its buffers are thrown away.
 */
#include "platform/media/null_renderer_block.h"

#include <gst/gst.h>

#include "platform/media/media_engine.h"

TNullRenderer::TNullRenderer(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1)
    : TBlocFiltre(pGG1, num1, nomBloc1, idBF1) {
  PrepareFiltres();
  Cree = Bin() != nullptr;
}

void TNullRenderer::Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1) {
  create(pGG1, num1, nomBloc1, idBF1);
  PrepareFiltres();
  Cree = Bin() != nullptr;
}

HRESULT TNullRenderer::PrepareFiltres() {
  GstElement* puits = media::CreeElement("fakesink");
  if (puits == nullptr) return E_FAIL;
  // Without sync, buffers are dropped as they arrive instead of at their clock time; without
  // async, this sink does not hold up the pipeline's state change until a first buffer comes.
  g_object_set(puits, "sync", FALSE, "async", FALSE, nullptr);
  GstElement* bin = gst_bin_new(nullptr);
  gst_bin_add(GST_BIN(bin), puits);
  GstPad* entree = gst_element_get_static_pad(puits, "sink");
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", entree));
  gst_object_unref(entree);
  pIBFNullrenderer = puits;
  if (!PlaceBin(bin, QStringLiteral("Null Renderer  ") + nomBloc)) {
    pIBFNullrenderer = nullptr;
    return E_FAIL;
  }
  return RePrepareFiltres();
}

HRESULT TNullRenderer::RePrepareFiltres() {
  filtreDeConnexion = Bin();
  FiltresPrets = true;
  return S_OK;
}
