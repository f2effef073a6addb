/*
 * Builds the AVI and audio file sources on GStreamer. Each source is a bin holding a file reader
 * and a parser, whose outputs are created empty so that blocks can be linked before the file is
 * read; the parser's pads are put behind them as they appear. Naming a file builds the bin; naming
 * another one removes it, builds a new one and feeds the listed blocks again. The lists of
 * downstream blocks therefore outlive the bin, and the AVI source also remembers output names,
 * since pads go with their bin.
 */
#include "platform/media/file_source_blocks.h"

#include <gst/audio/audio.h>
#include <gst/gst.h>

#include "platform/media/block_links.h"
#include "platform/media/graph.h"
#include "platform/media/media_engine.h"

namespace {

// The demultiplexer found a stream: the bin's output of that kind shows it.
void FluxTrouve(GstElement* /*demux*/, GstPad* pad, gpointer bin) {
  // The pad's name carries its kind: "video_0" goes to the output "video" and "audio_0" to
  // "audio". Any other name asks for "src", and a bin without that output ignores the stream.
  gchar* nom = gst_pad_get_name(pad);
  const char* sortie = g_str_has_prefix(nom, "video") ? "video"
                       : g_str_has_prefix(nom, "audio") ? "audio"
                                                        : "src";
  g_free(nom);
  GstPad* fantome = gst_element_get_static_pad(GST_ELEMENT(bin), sortie);
  if (fantome == nullptr) return;
  GstPad* cible = gst_ghost_pad_get_target(GST_GHOST_PAD(fantome));
  // The first stream of a kind wins: once "video_0" is behind the output, "video_1" finds a target
  // and changes nothing.
  if (cible == nullptr) {
    gst_ghost_pad_set_target(GST_GHOST_PAD(fantome), pad);
  } else {
    gst_object_unref(cible);  // a second stream of the same kind stays unused
  }
  gst_object_unref(fantome);
}

// A bin reading a file through the parser into outputs named after the streams it finds.
GstElement* BinDeLecture(const QString& fichier, const char* parseur,
                         std::initializer_list<const char*> sorties) {
  GstElement* source = media::CreeElement("filesrc");
  GstElement* analyse = media::CreeElement(parseur);
  if (source == nullptr || analyse == nullptr) {
    // New elements carry a floating reference that no bin has taken yet; sinking it first makes it
    // an ordinary one, and dropping that frees the element.
    for (GstElement* e : {source, analyse})
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    return nullptr;
  }
  // The property copies the string, so the temporary byte array may end with this statement.
  // Setting the location does not open the file.
  g_object_set(source, "location", fichier.toLocal8Bit().constData(), nullptr);
  GstElement* bin = gst_bin_new(nullptr);
  gst_bin_add_many(GST_BIN(bin), source, analyse, nullptr);
  gst_element_link(source, analyse);
  // The outputs have no target yet, because the demultiplexer only knows its streams after reading
  // the file's header. They can be linked downstream all the same.
  for (const char* nom : sorties) gst_element_add_pad(bin, gst_ghost_pad_new_no_target(nom, GST_PAD_SRC));
  g_signal_connect(analyse, "pad-added", G_CALLBACK(FluxTrouve), bin);
  return bin;
}

// The argument must be a source pad, as gst_pad_unlink takes the source side first. A null or
// unlinked pad is left alone, so callers need not check before linking again.
void Delie(GstPad* sortie) {
  if (sortie == nullptr) return;
  if (GstPad* pair = gst_pad_get_peer(sortie)) {
    gst_pad_unlink(sortie, pair);
    gst_object_unref(pair);
  }
}

}  // namespace

// ---- AVI source ------------------------------------------------------------------------------

TFichierSourceVideoAVI::TFichierSourceVideoAVI(TFlux* pGG1, int num1, const QString& nomBloc1,
                                               int idBF1)
    : TBlocFiltre(pGG1, num1, nomBloc1, idBF1) {
  // Nothing is built yet: the first SetNomFichierSource finds this flag true and builds the bin
  // without any earlier one to remove.
  constructionInitiale = true;
  Cree = true;
}

TFichierSourceVideoAVI::~TFichierSourceVideoAVI() { RetireTousFiltres(); }

void TFichierSourceVideoAVI::Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1,
                                          int idBF1) {
  RetireTousFiltres();
  create(pGG1, num1, nomBloc1, idBF1);
  // An empty name lets the same file be opened again afterwards; SetNomFichierSource would
  // otherwise take it for the current one and do nothing.
  nomfichierSource.clear();
  constructionInitiale = true;
  // Both lists are emptied together because entry k of one describes entry k of the other.
  pBlocsEnAval.clear();
  sortiesDesBlocs_.clear();
  nbBlocsEnAval = 0;
  Cree = true;
}

HRESULT TFichierSourceVideoAVI::SetNomFichierSource(const QString& nomFichierSource1) {
  if (nomFichierSource1 == nomfichierSource) return S_OK;
  HRESULT r = S_OK;
  // The old bin goes before the new one is placed, while pBlocsEnAval is kept: it tells
  // ReConnecteAuxBlocsEnAval which blocks to feed from the new file.
  if (!constructionInitiale) RetireTousFiltres();
  nomfichierSource = nomFichierSource1;
  if (constructionInitiale) {
    r = PrepareFiltres();
    constructionInitiale = false;
  } else {
    // The new bin must exist before the blocks are linked again, since the outputs are looked up
    // in it. On this path the status returned is that of the reconnection.
    PrepareFiltres();
    r = ReConnecteAuxBlocsEnAval();
  }
  return r;
}

HRESULT TFichierSourceVideoAVI::PrepareFiltres() {
  GstElement* bin = BinDeLecture(nomfichierSource, "avidemux", {"video", "audio"});
  if (bin == nullptr || !PlaceBin(bin, nomBloc)) return E_FAIL;
  HRESULT r = S_OK;
  // The blocks downstream rebuild their own filters too; the status returned is the last block's,
  // or S_OK when none is listed.
  for (TBlocFiltre* b : pBlocsEnAval) r = b->PrepareFiltres();
  return r;
}

HRESULT TFichierSourceVideoAVI::RePrepareFiltres() {
  HRESULT r = S_OK;
  for (TBlocFiltre* b : pBlocsEnAval) r = b->RePrepareFiltres();
  FiltresPrets = true;
  return r;
}

GstPad* TFichierSourceVideoAVI::SortieVideo() const {
  if (Bin() == nullptr) return nullptr;
  GstPad* p = gst_element_get_static_pad(Bin(), "video");
  // The caller receives a borrowed pointer and must not release it. It is valid only as long as
  // the bin, so it has to be asked for again after another file is opened.
  if (p != nullptr) gst_object_unref(p);  // the bin keeps it
  return p;
}

HRESULT TFichierSourceVideoAVI::Connecte(GstPad* sortie, TBlocFiltre* pBloc1) {
  if (sortie == nullptr || pBloc1 == nullptr) return E_FAIL;
  const HRESULT r = media::LieAuBloc(sortie, pBloc1->filtreDeConnexion);
  if (r == S_OK) {
    // The block and the name of its output are added together, and only after a successful link.
    // With the video linked first and the audio second, sortiesDesBlocs_ holds "video", "audio".
    // The name is stored, not the pad, because a new bin has new pads.
    pBlocsEnAval.push_back(pBloc1);
    gchar* nom = gst_pad_get_name(sortie);
    sortiesDesBlocs_.emplace_back(nom);
    g_free(nom);
    nbBlocsEnAval = static_cast<int>(pBlocsEnAval.size());
  }
  return r;
}

void TFichierSourceVideoAVI::LitFormat(TBlocFiltre* pBloc1) {
  GstCaps* caps = media::CapsDeLEntree(pBloc1->filtreDeConnexion);
  // Without caps the formats of the previous connection are kept.
  if (caps == nullptr) return;
  media::TVideoInfoHeader vih;
  GstAudioInfo info;
  if (media::EnteteDesCaps(caps, vih)) {
    // Video is tried first; the audio reading needs fixed caps, so ranges or lists of formats are
    // turned away before it.
    pVih = vih;
  } else if (gst_caps_is_fixed(caps) && gst_audio_info_from_caps(&info, caps)) {
    TWaveFormatEx f;
    f.wFormatTag = 1;
    f.nChannels = static_cast<std::uint16_t>(GST_AUDIO_INFO_CHANNELS(&info));
    f.nSamplesPerSec = static_cast<std::uint32_t>(GST_AUDIO_INFO_RATE(&info));
    // The width is the size of a sample as stored, so 24-bit samples held in 32 bits count as 32.
    f.wBitsPerSample = static_cast<std::uint16_t>(GST_AUDIO_INFO_WIDTH(&info));
    // Bytes per frame over all channels: 2 channels of 16 bits give 4, and at 44100 Hz the next
    // line gives 176400 bytes per second.
    f.nBlockAlign = static_cast<std::uint16_t>(f.nChannels * f.wBitsPerSample / 8);
    f.nAvgBytesPerSec = f.nBlockAlign * f.nSamplesPerSec;
    pWFE = f;
  }
  gst_caps_unref(caps);
}

HRESULT TFichierSourceVideoAVI::ConnexionSortieFichierSourceVideo(TBlocFiltre* pBloc1) {
  GstPad* sortie = nullptr;
  if (getNextUnconnectedPin(Bin(), TSensPin::Sortie, sortie) != S_OK) return E_FAIL;
  // The reference is given back at once; the pointer stays usable for the link because the bin
  // still holds the pad.
  LiberePin(sortie);  // the bin keeps it
  const HRESULT r = Connecte(sortie, pBloc1);
  if (r != S_OK) return r;
  // The format reaches the block once the file is read.
  LitFormat(pBloc1);
  return S_OK;
}

HRESULT TFichierSourceVideoAVI::ConnexionSortieFichierSourceVideo(int, TBlocFiltre*) { return S_OK; }

HRESULT TFichierSourceVideoAVI::ConnexionSortieFichierSourceVideo(TBlocFiltre* pBlocVideo,
                                                                  TBlocFiltre* pBlocAudio) {
  if (pBlocVideo == nullptr && pBlocAudio == nullptr) return S_OK;
  if (Bin() == nullptr) return E_FAIL;
  GstPad* video = gst_element_get_static_pad(Bin(), "video");
  GstPad* audio = gst_element_get_static_pad(Bin(), "audio");
  HRESULT r = S_OK;
  if (pBlocVideo != nullptr) {
    r = Connecte(video, pBlocVideo);
  } else {
    // The file's video stream needs a sink of its own.
    GstElement* puits = media::CreeElement("fakesink");
    GstElement* nul = gst_bin_new(QStringLiteral("Null Renderer  %1").arg(nomBloc).toUtf8().constData());
    // Without sync the pictures are thrown away as fast as they come instead of waiting for the
    // clock; without async the pipeline can reach pause even if no picture ever gets here.
    g_object_set(puits, "sync", FALSE, "async", FALSE, nullptr);
    gst_bin_add(GST_BIN(nul), puits);
    GstPad* e = gst_element_get_static_pad(puits, "sink");
    // The bin offers the sink's pad as its own, as elements outside can only be linked to a pad of
    // the bin. The ghost pad keeps its own reference, so the local one can go.
    gst_element_add_pad(nul, gst_ghost_pad_new("sink", e));
    gst_object_unref(e);
    if (pflx != nullptr && pflx->Pipeline() != nullptr &&
        gst_bin_add(GST_BIN(pflx->Pipeline()), nul)) {
      // The pipeline owns the renderer; this plain pointer serves to relink it and to remove it in
      // RetireTousFiltres.
      pIBFNullrenderer_ = nul;
      r = media::LieAuBloc(video, nul);
    } else {
      gst_object_unref(gst_object_ref_sink(nul));
      r = E_FAIL;
    }
  }
  if (pBlocAudio != nullptr) r = Connecte(audio, pBlocAudio);
  if (video != nullptr) gst_object_unref(video);
  if (audio != nullptr) gst_object_unref(audio);
  return r;
}

HRESULT TFichierSourceVideoAVI::ReConnexionSortie(TBlocFiltre* pBloc1) {
  if (Bin() == nullptr || pBloc1 == nullptr) return E_FAIL;
  // The position in the list gives the name of the output that fed the block, looked up in the
  // current bin. A block that was never connected gives E_FAIL.
  for (std::size_t k = 0; k < pBlocsEnAval.size(); ++k) {
    if (pBlocsEnAval[k] != pBloc1) continue;
    GstPad* sortie = gst_element_get_static_pad(Bin(), sortiesDesBlocs_[k].constData());
    if (sortie == nullptr) return E_FAIL;
    // A pad has a single peer, so the old link must be undone before the new one is made.
    Delie(sortie);
    const HRESULT r = media::LieAuBloc(sortie, pBloc1->filtreDeConnexion);
    gst_object_unref(sortie);
    return r;
  }
  return E_FAIL;
}

HRESULT TFichierSourceVideoAVI::ReConnecteAuxBlocsEnAval() {
  // Each listed block is fed again from the output of the same name.
  HRESULT r = S_OK;
  for (std::size_t k = 0; k < pBlocsEnAval.size(); ++k) {
    ReConnexionSortie(pBlocsEnAval[k]);
    // Each block then feeds its own followers again, so the reconnection runs down the whole
    // branch.
    r = pBlocsEnAval[k]->ReConnecteAuxBlocsEnAval();
  }
  // The null renderer is not a listed block, so the loop above does not reach it.
  if (pIBFNullrenderer_ != nullptr && Bin() != nullptr) {
    GstPad* video = gst_element_get_static_pad(Bin(), "video");
    Delie(video);
    media::LieAuBloc(video, pIBFNullrenderer_);
    gst_object_unref(video);
  }
  AvalReConnecte = true;
  return r;
}

HRESULT TFichierSourceVideoAVI::Action(int typeAction) {
  if (typeAction == kActionAvalDeconnecte) AvalReConnecte = false;
  if (typeAction == kActionFiltresARePreparer) FiltresPrets = false;
  HRESULT r = S_OK;
  for (TBlocFiltre* b : pBlocsEnAval) {
    const HRESULT rb = b->Action(typeAction);
    // A failure does not stop the round, and a later success does not hide it: S_OK, E_FAIL, S_OK
    // gives E_FAIL.
    if (rb != S_OK) r = rb;
  }
  return r;
}

HRESULT TFichierSourceVideoAVI::DeconnecteTousFiltresEnAval() {
  if (pflx != nullptr) pflx->niveauPFLX = -1;
  // Neither the bin nor the lists are removed here, so the blocks can be connected again later.
  DeconnecteFiltresEnAval(Bin());
  return S_OK;
}

void TFichierSourceVideoAVI::RetireTousFiltres() {
  // The listed blocks belong to the graph; the null renderer of the block's own goes with it.
  DeconnecteFiltresEnAval1(Bin());
  RetireBin();
  if (pIBFNullrenderer_ != nullptr) {
    // An element must be in the NULL state before its last reference goes, and the removal below
    // may drop that one.
    gst_element_set_state(pIBFNullrenderer_, GST_STATE_NULL);
    // The parent comes with a reference of its own, released after the removal.
    if (GstObject* parent = gst_element_get_parent(pIBFNullrenderer_)) {
      gst_bin_remove(GST_BIN(parent), pIBFNullrenderer_);
      gst_object_unref(parent);
    }
    // The pointer may dangle from here on, and a second call must find nothing to remove.
    pIBFNullrenderer_ = nullptr;
  }
}

// ---- Audio source ----------------------------------------------------------------------------

TFichierSourceAUDIO::TFichierSourceAUDIO(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1)
    : TBlocFiltre(pGG1, num1, nomBloc1, idBF1) {
  constructionInitiale = true;
  Cree = true;
}

TFichierSourceAUDIO::~TFichierSourceAUDIO() { RetireTousFiltres(); }

void TFichierSourceAUDIO::Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1) {
  RetireTousFiltres();
  create(pGG1, num1, nomBloc1, idBF1);
  nomfichierSourceAUDIO.clear();
  constructionInitiale = true;
  pBlocsEnAval.clear();
  nbBlocsEnAval = 0;
  Cree = true;
}

HRESULT TFichierSourceAUDIO::SetNomFichierSourceAUDIO(const QString& nom) {
  if (nom == nomfichierSourceAUDIO) return S_OK;
  HRESULT r = S_OK;
  // Same sequence as for the AVI source: remove, rebuild, then feed again from the kept list.
  if (!constructionInitiale) RetireTousFiltres();
  nomfichierSourceAUDIO = nom;
  if (constructionInitiale) {
    r = PrepareFiltres();
    constructionInitiale = false;
  } else {
    PrepareFiltres();
    r = ReConnecteAuxBlocsEnAval();
  }
  return r;
}

HRESULT TFichierSourceAUDIO::PrepareFiltres() {
  GstElement* bin = BinDeLecture(nomfichierSourceAUDIO, "wavparse", {"src"});
  if (bin == nullptr || !PlaceBin(bin, nomBloc)) return E_FAIL;
  HRESULT r = S_OK;
  for (TBlocFiltre* b : pBlocsEnAval) r = b->PrepareFiltres();
  return r;
}

HRESULT TFichierSourceAUDIO::RePrepareFiltres() {
  // This source has a single output, so only the first listed block is followed, here as in the
  // reconnection and in Action.
  const HRESULT r = pBlocsEnAval.empty() ? S_OK : pBlocsEnAval.front()->RePrepareFiltres();
  FiltresPrets = true;
  return r;
}

HRESULT TFichierSourceAUDIO::ReConnexionSortie(TBlocFiltre* pBloc1) {
  if (Bin() == nullptr || pBloc1 == nullptr) return E_FAIL;
  GstPad* sortie = gst_element_get_static_pad(Bin(), "src");
  // Unlike the AVI source, the list is not searched: any block given takes the output over from
  // whatever was linked to it. That lets the first connection below use this method too.
  Delie(sortie);
  const HRESULT r = media::LieAuBloc(sortie, pBloc1->filtreDeConnexion);
  gst_object_unref(sortie);
  return r;
}

HRESULT TFichierSourceAUDIO::ConnexionSortieFichierSourceAUDIO(TBlocFiltre* pBloc1) {
  const HRESULT r = ReConnexionSortie(pBloc1);
  if (r != S_OK) return r;
  // The block is listed only after its link succeeded.
  pBlocsEnAval.push_back(pBloc1);
  nbBlocsEnAval = static_cast<int>(pBlocsEnAval.size());
  return S_OK;
}

HRESULT TFichierSourceAUDIO::ReConnecteAuxBlocsEnAval() {
  HRESULT r = S_OK;
  if (!pBlocsEnAval.empty()) {
    ReConnexionSortie(pBlocsEnAval.front());
    r = pBlocsEnAval.front()->ReConnecteAuxBlocsEnAval();
  }
  AvalReConnecte = true;
  return r;
}

HRESULT TFichierSourceAUDIO::Action(int typeAction) {
  if (typeAction == kActionAvalDeconnecte) AvalReConnecte = false;
  if (typeAction == kActionFiltresARePreparer) FiltresPrets = false;
  return pBlocsEnAval.empty() ? S_OK : pBlocsEnAval.front()->Action(typeAction);
}

HRESULT TFichierSourceAUDIO::DeconnecteTousFiltresEnAval() {
  if (pflx != nullptr) pflx->niveauPFLX = -1;
  DeconnecteFiltresEnAval(Bin());
  return S_OK;
}

void TFichierSourceAUDIO::RetireTousFiltres() {
  // The downstream side is taken apart from the bin's outputs, so this has to come before the bin
  // is removed.
  DeconnecteFiltresEnAval1(Bin());
  RetireBin();
}
