#pragma once
// Links between blocks: a block's output pad to the first free input of the block downstream.
#include "platform/media/media_result.h"

typedef struct _GstCaps GstCaps;
typedef struct _GstElement GstElement;
typedef struct _GstPad GstPad;

namespace media {

// Links sortie to the first unlinked input pad of aval: S_OK, or E_FAIL (no free input, or the
// engine refused the link).
HRESULT LieAuBloc(GstPad* sortie, GstElement* aval);
// The element's input pad's negotiated caps, else what its peer offers; nullptr when none
// (a reference of the caller's).
GstCaps* CapsDeLEntree(GstElement* e);

}  // namespace media
