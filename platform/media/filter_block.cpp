/*
 * Ties each block's GStreamer bin to the graph's pipeline and provides the pad searches and
 * downstream walks used to link and unlink blocks. The block holds its own reference on the bin
 * from PlaceBin until RetireBin, so the bin survives being taken out of the pipeline by a walk.
 * The pad searches work on a referenced snapshot of an element's pads, and the four disconnect
 * operations are one recursive walk with two switches: remove the elements or keep them, go all
 * the way down or one level.
 */
#include "platform/media/filter_block.h"

#include <gst/gst.h>

#include "platform/media/graph.h"

TBlocFiltre::TBlocFiltre(TFlux* pFlux1, int num1, const QString& nom1, int idBF1) {
  create(pFlux1, num1, nom1, idBF1);
}

TBlocFiltre::~TBlocFiltre() { RetireBin(); }

// Resets the fields only. A bin placed earlier stays in the pipeline until PlaceBin or RetireBin
// runs.
void TBlocFiltre::create(TFlux* pFlux1, int num1, const QString& nom1, int idBF1) {
  Cree = false;
  if (idBF1 > 0) idBF = idBF1;
  pflx = pFlux1;
  nomBloc = nom1;
  numero = num1;
  filtreDeConnexion = nullptr;
  niveau = -1;
}

HRESULT TBlocFiltre::PrepareFiltres() { return S_OK; }
HRESULT TBlocFiltre::RePrepareFiltres() {
  FiltresPrets = true;
  return S_OK;
}
HRESULT TBlocFiltre::ReConnecteAuxBlocsEnAval() {
  AvalReConnecte = true;
  return S_OK;
}
HRESULT TBlocFiltre::Action(int /*typeAction*/) { return S_OK; }
void TBlocFiltre::TransmetNumVoieAUDIO_1(int /*numVoieAUDIO111*/) {}

// False does not mean that the block holds nothing: without a pipeline, or when the add fails,
// bin_ keeps the new bin until the next PlaceBin or the destructor.
bool TBlocFiltre::PlaceBin(GstElement* bin, const QString& nom) {
  RetireBin();
  if (bin == nullptr) return false;
  // A new element has a floating reference. Sinking it makes it ours, so the pipeline takes a
  // second one and gst_bin_remove cannot free the bin under us.
  bin_ = GST_ELEMENT(gst_object_ref_sink(bin));
  GstElement* pipeline = pflx != nullptr ? pflx->Pipeline() : nullptr;
  if (pipeline == nullptr) return false;
  // Element names are unique within a pipeline: a second block of the same name gets a suffix.
  QString unique = nom;
  // With "tee" and "tee #2" already present, a third "tee" tries both and ends as "tee #3". The
  // search also looks inside the bins of other blocks.
  for (int n = 2;; ++n) {
    GstElement* existant = gst_bin_get_by_name(GST_BIN(pipeline), unique.toUtf8().constData());
    if (existant == nullptr) break;
    gst_object_unref(existant);
    unique = nom + QStringLiteral(" #%1").arg(n);
  }
  // GStreamer refuses to rename an element that has a parent, so the name comes before the add.
  gst_object_set_name(GST_OBJECT(bin_), unique.toUtf8().constData());
  if (!gst_bin_add(GST_BIN(pipeline), bin_)) return false;
  // Without this, a bin added to a running pipeline would stay in the NULL state and pass no data.
  gst_element_sync_state_with_parent(bin_);
  return true;
}

void TBlocFiltre::RetireBin() {
  if (bin_ == nullptr) return;
  // An element must be back in the NULL state before its last reference goes.
  gst_element_set_state(bin_, GST_STATE_NULL);
  if (GstObject* parent = gst_element_get_parent(bin_)) {
    gst_bin_remove(GST_BIN(parent), bin_);
    gst_object_unref(parent);
  }
  gst_object_unref(bin_);
  bin_ = nullptr;
  filtreDeConnexion = nullptr;
}

namespace {

GstPadDirection DirectionGst(TBlocFiltre::TSensPin sens) {
  return sens == TBlocFiltre::TSensPin::Entree ? GST_PAD_SINK : GST_PAD_SRC;
}

// The pads of an element in the direction, each with a reference.
std::vector<GstPad*> PadsDansLeSens(GstElement* e, GstPadDirection sens) {
  std::vector<GstPad*> pads;
  GstIterator* it = gst_element_iterate_pads(e);
  GValue v = G_VALUE_INIT;
  bool fini = false;
  while (!fini) {
    switch (gst_iterator_next(it, &v)) {
      case GST_ITERATOR_OK: {
        auto* pad = GST_PAD(g_value_get_object(&v));
        if (gst_pad_get_direction(pad) == sens) pads.push_back(GST_PAD(gst_object_ref(pad)));
        g_value_reset(&v);
        break;
      }
      // The pads changed during the iteration, which starts over; the pads gathered so far are
      // released first, or they would be listed twice.
      case GST_ITERATOR_RESYNC:
        for (GstPad* p : pads) gst_object_unref(p);
        pads.clear();
        gst_iterator_resync(it);
        break;
      default:
        fini = true;
    }
  }
  g_value_unset(&v);
  gst_iterator_free(it);
  return pads;
}

}  // namespace

HRESULT TBlocFiltre::getPin(GstElement* pFilter, TSensPin RequestedDir, GstPad*& pPin) {
  return getIthPin(pFilter, RequestedDir, 1, pPin);
}

HRESULT TBlocFiltre::getIthPin(GstElement* pFilter, TSensPin RequestedDir, int num,
                               GstPad*& pPin) {
  pPin = nullptr;
  if (pFilter == nullptr) return E_ABORT;
  auto pads = PadsDansLeSens(pFilter, DirectionGst(RequestedDir));
  HRESULT r = E_FAIL;
  // The loop does not stop at the match, because every other pad still holds a reference to
  // release.
  for (int i = 0; i < static_cast<int>(pads.size()); ++i) {
    if (i + 1 == num) {
      pPin = pads[static_cast<std::size_t>(i)];
      r = S_OK;
    } else {
      gst_object_unref(pads[static_cast<std::size_t>(i)]);
    }
  }
  return r;
}

HRESULT TBlocFiltre::getNextUnconnectedPin(GstElement* pFilter, TSensPin RequestedDir,
                                           GstPad*& pPin) {
  pPin = nullptr;
  if (pFilter == nullptr) return E_ABORT;
  HRESULT r = S_FALSE;
  for (GstPad* p : PadsDansLeSens(pFilter, DirectionGst(RequestedDir))) {
    if (r == S_FALSE && !gst_pad_is_linked(p)) {
      pPin = p;
      r = S_OK;
    } else {
      gst_object_unref(p);
    }
  }
  return r;
}

void TBlocFiltre::LiberePin(GstPad* pPin) {
  if (pPin != nullptr) gst_object_unref(pPin);
}

// Each nested call adds a level and its caller takes it back. From niveauPFLX = -1, a chain of
// three elements gets levels 0, 1 and 2; niveau ends at 2 and niveauPFLX at 0.
void TBlocFiltre::walk(GstElement* IBF, bool liberer, bool recursif) {
  if (IBF == nullptr) return;
  if (!liberer && recursif && pflx != nullptr) {
    pflx->niveauPFLX += 1;
    niveau = pflx->niveauPFLX;
  }
  for (GstPad* sortie : PadsDansLeSens(IBF, GST_PAD_SRC)) {
    GstPad* entree = gst_pad_get_peer(sortie);
    if (entree != nullptr) {
      GstElement* aval = gst_pad_get_parent_element(entree);
      if (aval != nullptr && recursif) {
        walk(aval, liberer, recursif);
        if (!liberer && pflx != nullptr) pflx->niveauPFLX -= 1;
      }
      gst_pad_unlink(sortie, entree);
      if (liberer && aval != nullptr) {
        gst_element_set_state(aval, GST_STATE_NULL);
        if (GstObject* parent = gst_element_get_parent(aval)) {
          gst_bin_remove(GST_BIN(parent), aval);
          gst_object_unref(parent);
        }
      }
      if (aval != nullptr) gst_object_unref(aval);
      gst_object_unref(entree);
    }
    gst_object_unref(sortie);
  }
  if (liberer) AvalReConnecte = false;
}

void TBlocFiltre::DeconnecteEtLibereFiltresEnAval(GstElement* IBF) { walk(IBF, true, true); }
void TBlocFiltre::DeconnecteFiltresEnAval(GstElement* IBF) { walk(IBF, false, true); }
void TBlocFiltre::DeconnecteEtLibereFiltresEnAval1(GstElement* IBF) { walk(IBF, true, false); }
void TBlocFiltre::DeconnecteFiltresEnAval1(GstElement* IBF) { walk(IBF, false, false); }
