/*
 * Builds a GStreamer bin around one tee element, so that the stream entering the bin goes out
 * again to each connected block. The constructor and Reinitialise create the bin;
 * ConnexionSortieInfiniteTee then links a block and lists it in pBlocsEnAval. That list drives the
 * later passes: preparing again, reconnecting and actions go to the blocks in the order they were
 * connected. The list holds plain pointers and does not own the blocks, so a listed block must
 * stay alive as long as these passes can run.
 */
#include "platform/media/tee_block.h"

#include <gst/gst.h>

#include "platform/media/block_links.h"
#include "platform/media/media_engine.h"

TInfiniteTee::TInfiniteTee(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1)
    : TBlocFiltre(pGG1, num1, nomBloc1, idBF1) {
  PrepareFiltres();
  Cree = Bin() != nullptr;
}

TInfiniteTee::~TInfiniteTee() { RetireBin(); }

void TInfiniteTee::Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1) {
  create(pGG1, num1, nomBloc1, idBF1);
  // Emptied before PrepareFiltres, whose last step calls RePrepareFiltres on each listed block.
  pBlocsEnAval.clear();
  nbBlocsEnAval = 0;
  PrepareFiltres();
  Cree = Bin() != nullptr;
}

HRESULT TInfiniteTee::PrepareFiltres() {
  GstElement* tee = media::CreeElement("tee");
  if (tee == nullptr) return E_FAIL;
  // Without this the tee returns a not-linked error upstream as long as no output is connected.
  g_object_set(tee, "allow-not-linked", TRUE, nullptr);
  GstElement* bin = gst_bin_new(nullptr);
  gst_bin_add(GST_BIN(bin), tee);
  GstPad* entree = gst_element_get_static_pad(tee, "sink");
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", entree));
  gst_object_unref(entree);
  pBFInfiniteTee = tee;
  if (!PlaceBin(bin, nomBloc)) return E_FAIL;
  return RePrepareFiltres();
}

HRESULT TInfiniteTee::RePrepareFiltres() {
  filtreDeConnexion = Bin();
  for (TBlocFiltre* b : pBlocsEnAval) b->RePrepareFiltres();
  FiltresPrets = true;
  return S_OK;
}

HRESULT TInfiniteTee::ReConnexionSortie(TBlocFiltre* pBloc1) {
  if (Bin() == nullptr || pBFInfiniteTee == nullptr || pBloc1 == nullptr) return E_FAIL;
  // An output left free by a disconnection, else a new output of the tee shown on the bin.
  GstPad* libre = nullptr;
  if (getNextUnconnectedPin(Bin(), TSensPin::Sortie, libre) == S_OK) {
    const HRESULT r = media::LieAuBloc(libre, pBloc1->filtreDeConnexion);
    LiberePin(libre);
    return r;
  }
  GstPad* sortieTee = gst_element_request_pad_simple(pBFInfiniteTee, "src_%u");
  GstPad* fantome = gst_ghost_pad_new(nullptr, sortieTee);
  gst_object_unref(sortieTee);
  gst_pad_set_active(fantome, TRUE);
  gst_element_add_pad(Bin(), fantome);
  const HRESULT r = media::LieAuBloc(fantome, pBloc1->filtreDeConnexion);
  if (r != S_OK) {
    // The target is fetched, with its own reference, before the ghost pad goes away, because it is
    // the tee's request pad that has to be released afterwards.
    GstPad* cible = gst_ghost_pad_get_target(GST_GHOST_PAD(fantome));
    gst_element_remove_pad(Bin(), fantome);
    if (cible != nullptr) {
      gst_element_release_request_pad(pBFInfiniteTee, cible);
      gst_object_unref(cible);
    }
  }
  return r;
}

HRESULT TInfiniteTee::ConnexionSortieInfiniteTee(TBlocFiltre* pBloc1) {
  if (GstCaps* caps = media::CapsDeLEntree(Bin())) {
    media::TVideoInfoHeader vih;
    if (media::EnteteDesCaps(caps, vih)) pVih = vih;
    gst_caps_unref(caps);
  }
  const HRESULT r = ReConnexionSortie(pBloc1);
  if (r == S_OK) {
    pBlocsEnAval.push_back(pBloc1);
    nbBlocsEnAval = static_cast<int>(pBlocsEnAval.size());
  }
  return r;
}

HRESULT TInfiniteTee::ReConnecteAuxBlocsEnAval() {
  HRESULT r = S_OK;
  for (TBlocFiltre* b : pBlocsEnAval) {
    ReConnexionSortie(b);
    r = b->ReConnecteAuxBlocsEnAval();
  }
  AvalReConnecte = true;
  return r;
}

HRESULT TInfiniteTee::Action(int typeAction) {
  if (typeAction == kActionAvalDeconnecte) AvalReConnecte = false;
  if (typeAction == kActionFiltresARePreparer) FiltresPrets = false;
  HRESULT r = S_OK;
  for (TBlocFiltre* b : pBlocsEnAval) {
    const HRESULT rb = b->Action(typeAction);
    // Keeps the last result other than S_OK while still reaching the remaining blocks: E_FAIL then
    // S_OK returns E_FAIL.
    if (rb != S_OK) r = rb;
  }
  return r;
}
