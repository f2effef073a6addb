/*
 * Joins two blocks through their pads, and reads the format arriving at an element's input; each
 * pad obtained from TBlocFiltre is given back with LiberePin whatever the result.
 */
#include "platform/media/block_links.h"

#include <gst/gst.h>

#include "platform/media/filter_block.h"

namespace media {

HRESULT LieAuBloc(GstPad* sortie, GstElement* aval) {
  if (sortie == nullptr || aval == nullptr) return E_FAIL;
  GstPad* entree = nullptr;
  if (TBlocFiltre::getNextUnconnectedPin(aval, TBlocFiltre::TSensPin::Entree, entree) != S_OK)
    return E_FAIL;
  const HRESULT r = gst_pad_link(sortie, entree) == GST_PAD_LINK_OK ? S_OK : E_FAIL;
  TBlocFiltre::LiberePin(entree);
  return r;
}

GstCaps* CapsDeLEntree(GstElement* e) {
  if (e == nullptr) return nullptr;
  GstPad* entree = nullptr;
  if (TBlocFiltre::getPin(e, TBlocFiltre::TSensPin::Entree, entree) != S_OK) return nullptr;
  // Negotiated caps come first because they are the format really in use; the peer's answer is
  // only what it could send.
  GstCaps* caps = gst_pad_get_current_caps(entree);
  if (caps == nullptr) caps = gst_pad_peer_query_caps(entree, nullptr);
  TBlocFiltre::LiberePin(entree);
  return caps;
}

}  // namespace media
