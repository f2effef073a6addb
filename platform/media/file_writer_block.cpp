#include "platform/media/file_writer_block.h"

#include <gst/gst.h>

#include <QFile>

#include "platform/media/avi_headers.h"
#include "platform/media/media_engine.h"

namespace {

constexpr int kNbEntrees = 4;

// An upstream block was linked to one of the writer's inputs: the input becomes a new video or
// audio stream of the file, after what the block upstream gives.
void EntreeReliee(GstPad* entree, GstPad* pair, gpointer mux) {
  if (gst_ghost_pad_get_target(GST_GHOST_PAD(entree)) != nullptr) return;
  GstCaps* caps = gst_pad_query_caps(pair, nullptr);
  bool audio = false;
  if (caps != nullptr && gst_caps_get_size(caps) > 0)
    audio = g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "audio/");
  if (caps != nullptr) gst_caps_unref(caps);
  GstPad* cible = gst_element_request_pad_simple(GST_ELEMENT(mux), audio ? "audio_%u" : "video_%u");
  if (cible == nullptr) return;
  gst_ghost_pad_set_target(GST_GHOST_PAD(entree), cible);
  gst_object_unref(cible);
}

}  // namespace

TMuxFichier::TMuxFichier(TFlux* pGG1, int num1, const QString& nom1, int idBF1,
                         const QString& nomfichierTamponMF1,
                         const QString& nomFichierEnregistrementProvMF1)
    : TBlocFiltre(pGG1, num1, nom1, idBF1) {
  nomfichierTamponMF = nomfichierTamponMF1;
  nomFichierEnregistrementProvMF = nomFichierEnregistrementProvMF1;
  PrepareFiltres();
  filtreDeConnexion = Bin();
  Cree = Bin() != nullptr;
}

TMuxFichier::~TMuxFichier() { RetireBin(); }

HRESULT TMuxFichier::PrepareFiltres() {
  GstElement* mux = media::CreeElement("avimux", QStringLiteral("AVI Mux"));
  GstElement* ecrivain = media::CreeElement("filesink", QStringLiteral("File Writer"));
  if (mux == nullptr || ecrivain == nullptr) {
    for (GstElement* e : {mux, ecrivain})
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    return E_FAIL;
  }
  g_object_set(ecrivain, "async", FALSE, "sync", FALSE, nullptr);
  GstElement* bin = gst_bin_new(nullptr);
  gst_bin_add_many(GST_BIN(bin), mux, ecrivain, nullptr);
  for (int i = 0; i < kNbEntrees; ++i) {
    const QByteArray nom = QStringLiteral("entree_%1").arg(i).toLatin1();
    GstPad* entree = gst_ghost_pad_new_no_target(nom.constData(), GST_PAD_SINK);
    g_signal_connect(entree, "linked", G_CALLBACK(EntreeReliee), mux);
    gst_element_add_pad(bin, entree);
  }
  pIBFAviMux = mux;
  pIBFFileWriter = ecrivain;
  setNomFichierTampon(nomfichierTamponMF);
  if (!PlaceBin(bin, nomBloc)) return E_FAIL;
  return RePrepareFiltres();
}

HRESULT TMuxFichier::RePrepareFiltres() {
  HRESULT r = E_FAIL;
  if (pIBFAviMux != nullptr && pIBFFileWriter != nullptr) {
    GstPad* sortie = gst_element_get_static_pad(pIBFAviMux, "src");
    GstPad* entree = gst_element_get_static_pad(pIBFFileWriter, "sink");
    r = gst_pad_is_linked(sortie) || gst_pad_link(sortie, entree) == GST_PAD_LINK_OK ? S_OK : E_FAIL;
    gst_object_unref(entree);
    gst_object_unref(sortie);
  }
  FiltresPrets = true;
  filtreDeConnexion = Bin();
  return r;
}

void TMuxFichier::setNomFichierTampon(const QString& nom) {
  nomfichierTamponMF = nom;
  if (pIBFFileWriter != nullptr)
    g_object_set(pIBFFileWriter, "location", nom.toLocal8Bit().constData(), nullptr);
}

void TMuxFichier::setNomFichierEnregistrementProv(const QString& nom) {
  nomFichierEnregistrementProvMF = nom;
}

void TMuxFichier::SetNomFichierEnregistrement(const QString& nom) {
  nomFichierEnregistrementMF = nom;
}

HRESULT TMuxFichier::setFluxMaitre(int numFluxMaitre1) {
  // The engine's multiplexer writes each stream with its own timing; the master stream is
  // applied to the complete file when the buffer file is copied (Action(10)).
  if (numFluxMaitre1 < -1 || numFluxMaitre1 >= kNbEntrees) return E_INVALIDARG;
  fluxMaitre = numFluxMaitre1;
  return S_OK;
}

HRESULT TMuxFichier::setModeEntrelacement(int modeEntrelacement1) {
  if (modeEntrelacement1 < INTERLEAVE_NONE || modeEntrelacement1 > INTERLEAVE_NONE_BUFFERED)
    return E_INVALIDARG;
  // The engine's multiplexer always interleaves the streams' chunks in time order: the two
  // interleaved modes are what it does, the modes that write each stream apart are not offered.
  if (modeEntrelacement1 != INTERLEAVE_CAPTURE && modeEntrelacement1 != INTERLEAVE_FULL)
    return E_NOTIMPL;
  modeEntrelacement = modeEntrelacement1;
  return S_OK;
}

HRESULT TMuxFichier::CopieFichier(const QString& source, const QString& destination) {
  if (source.isEmpty() || destination.isEmpty() || !QFile::exists(source)) return E_FAIL;
  if (source == destination) return S_OK;
  const QString temporaire = destination + QStringLiteral(".copie");
  QFile::remove(temporaire);
  if (!QFile::copy(source, temporaire)) return E_FAIL;
  // The old file is replaced only once the copy is complete.
  QFile::remove(destination);
  return QFile::rename(temporaire, destination) ? S_OK : E_FAIL;
}

HRESULT TMuxFichier::Action(int typeAction) {
  if (typeAction == kActionAvalDeconnecte) AvalReConnecte = false;
  if (typeAction == kActionFiltresARePreparer) FiltresPrets = false;
  if (typeAction == kActionCopieTampon) {
    const HRESULT r = CopieFichier(nomfichierTamponMF, nomFichierEnregistrementProvMF);
    if (r != S_OK || fluxMaitre < 0) return r;
    // The other streams are fitted to the master stream's duration in the copy.
    const HRESULT m = media::AppliqueFluxMaitre(nomFichierEnregistrementProvMF, fluxMaitre);
    return m < 0 ? m : S_OK;
  }
  return S_OK;
}

HRESULT TMuxFichier::EnregistreFichierFinal() {
  return CopieFichier(nomFichierEnregistrementProvMF, nomFichierEnregistrementMF);
}
