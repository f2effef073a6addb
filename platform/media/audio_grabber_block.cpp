/*
 * Builds a GStreamer bin in which a tee splits the PCM stream between the block downstream and an
 * appsink, and carries the appsink's buffers over to the thread of relais_. A buffer goes from
 * NouvelEchantillon through the shared Passage to ServeTamponEnAttente, then to Sert, which reads
 * the format, splits the samples and calls the user procedures. Both threads work on the Passage
 * under its own lock, and it belongs to the appsink, so it lasts as long as the callback that uses
 * it. PrepareFiltres has to build the bin before ConnexionSortieExtracteurAudio can link it, and
 * LachePassage has to cut the block off before the old sink is released.
 */
#include "platform/media/audio_grabber_block.h"

#include <gst/app/gstappsink.h>
#include <gst/audio/audio.h>
#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/media/media_engine.h"

// A slot for one buffer, going from Vide to EnAttente when parked, to EnService when taken, and
// back to Vide once served. LachePassage puts it back to Vide from whatever state it is in. verrou
// guards the other members, and signal is notified after a state change the waiting methods may be
// interested in.
struct TExtracteurAudio::Passage {
  enum class Etat { Vide, EnAttente, EnService };
  std::mutex verrou;
  std::condition_variable signal;
  TExtracteurAudio* proprio = nullptr;  // cleared when the block lets go of this slot
  Etat etat = Etat::Vide;
  // An owned reference, held only in the EnAttente state; whoever takes it out must unref it and
  // set the pointer to null.
  GstSample* attente = nullptr;
};

namespace {

// The media type and wave format of a PCM stream; false for anything else.
bool FormatDesCaps(const GstCaps* caps, TTypeMedia& type, TWaveFormatEx& format) {
  // Caps that still offer a choice, such as a range of rates, describe no single format and are
  // refused.
  if (caps == nullptr || !gst_caps_is_fixed(caps)) return false;
  GstAudioInfo info;
  if (!gst_audio_info_from_caps(&info, caps)) return false;
  // Floating-point samples such as F32LE stop here, since the rows of TDonneesAudio hold integers.
  if (!GST_AUDIO_INFO_IS_INTEGER(&info)) return false;
  type.typeMajeur = QStringLiteral("audio/x-raw");
  type.sousType = QString::fromUtf8(gst_audio_format_to_string(GST_AUDIO_INFO_FORMAT(&info)));
  format.wFormatTag = 1;
  format.nChannels = static_cast<std::uint16_t>(GST_AUDIO_INFO_CHANNELS(&info));
  format.nSamplesPerSec = static_cast<std::uint32_t>(GST_AUDIO_INFO_RATE(&info));
  // The width is the storage size, not the number of significant bits: S24_32LE gives 32, which is
  // what the byte offsets in UnpackFrameAUDIO need.
  format.wBitsPerSample = static_cast<std::uint16_t>(GST_AUDIO_INFO_WIDTH(&info));
  format.nBlockAlign = static_cast<std::uint16_t>(format.nChannels * format.wBitsPerSample / 8);
  format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
  format.cbSize = 0;
  return true;
}

// Streaming thread: parks the buffer in the slot and posts its service to the UI thread.
GstFlowReturn NouvelEchantillon(GstAppSink* puits, gpointer donnees) {
  auto* p = static_cast<TExtracteurAudio::Passage*>(donnees);
  GstSample* echantillon = gst_app_sink_pull_sample(puits);
  if (echantillon == nullptr) return GST_FLOW_OK;
  GstBuffer* tampon = gst_sample_get_buffer(echantillon);
  if (tampon == nullptr || gst_buffer_get_size(tampon) == 0) {
    gst_sample_unref(echantillon);
    return GST_FLOW_OK;
  }
  // The lock is held until the end, PosteService included: LachePassage needs the same lock to
  // clear proprio, so the block cannot go away while bloc is in use here.
  std::lock_guard<std::mutex> garde(p->verrou);
  TExtracteurAudio* bloc = p->proprio;
  if (bloc == nullptr) {
    gst_sample_unref(echantillon);
  } else if (p->etat != TExtracteurAudio::Passage::Etat::Vide) {
    bloc->fSkipCnt.fetch_add(1);
    gst_sample_unref(echantillon);
  } else {
    // The reference obtained from the pull passes to the slot, so this branch does not unref it.
    p->attente = echantillon;
    p->etat = TExtracteurAudio::Passage::Etat::EnAttente;
    bloc->fBusy = true;
    bloc->PosteService();
  }
  p->signal.notify_all();
  return GST_FLOW_OK;
}

// Destroy notification of the appsink's callbacks: it runs when the sink drops them, at the latest
// when the sink is freed. It is the one place where a Passage is deleted.
void LiberePassage(gpointer donnees) {
  auto* p = static_cast<TExtracteurAudio::Passage*>(donnees);
  if (p->attente != nullptr) gst_sample_unref(p->attente);
  delete p;
}

}  // namespace

TExtracteurAudio::TExtracteurAudio(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1,
                                   TFlux::TProcUtilisationExtraitAUDIO ProcUtilisationExtraitAUDIO1,
                                   TFlux::TProcTraitementExtraitAUDIO ProcTraitementExtraitAUDIO1)
    : TBlocFiltre(pGG1, num1, nomBloc1, idBF1) {
  Construit(pGG1, num1, nomBloc1, idBF1, std::move(ProcUtilisationExtraitAUDIO1),
            std::move(ProcTraitementExtraitAUDIO1));
}

void TExtracteurAudio::Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1,
                                    TFlux::TProcUtilisationExtraitAUDIO ProcUtilisationExtraitAUDIO1,
                                    TFlux::TProcTraitementExtraitAUDIO ProcTraitementExtraitAUDIO1) {
  // Construit calls PrepareFiltres, which lets go of the current slot and makes a new one;
  // fSkipCnt, rejetsVus_ and FrameCnt are not reset and run on.
  create(pGG1, num1, nomBloc1, idBF1);
  Construit(pGG1, num1, nomBloc1, idBF1, std::move(ProcUtilisationExtraitAUDIO1),
            std::move(ProcTraitementExtraitAUDIO1));
}

TExtracteurAudio::~TExtracteurAudio() {
  // The order matters: the streaming thread is cut off from the block before the bin is taken out,
  // and the reference on the sink goes last because it keeps the slot and its mutex alive.
  LachePassage();
  RetireBin();
  if (puits_ != nullptr) gst_object_unref(puits_);
}

// Cuts the link between block and slot without deleting the slot, which the sink may still pass to
// NouvelEchantillon; that callback then finds proprio null and releases its buffer. The caller
// must still hold puits_, because the mutex locked here is freed with the sink.
void TExtracteurAudio::LachePassage() {
  if (passage_ == nullptr) return;
  std::lock_guard<std::mutex> garde(passage_->verrou);
  passage_->proprio = nullptr;
  if (passage_->attente != nullptr) {
    gst_sample_unref(passage_->attente);
    passage_->attente = nullptr;
  }
  passage_->etat = Passage::Etat::Vide;
  passage_->signal.notify_all();
  fBusy = false;
  passage_ = nullptr;
}

void TExtracteurAudio::Construit(TFlux* /*pGG1*/, int /*num1*/, const QString& /*nomBloc1*/,
                                 int /*idBF1*/,
                                 TFlux::TProcUtilisationExtraitAUDIO ProcUtilisationExtraitAUDIO1,
                                 TFlux::TProcTraitementExtraitAUDIO ProcTraitementExtraitAUDIO1) {
  ModifierExtrait = false;
  // In the constructor this virtual call resolves to this class's own version, even for a derived
  // object.
  PrepareFiltres();
  ProcUtilisationExtraitAUDIO = std::move(ProcUtilisationExtraitAUDIO1);
  ProcTraitementExtraitAUDIO = std::move(ProcTraitementExtraitAUDIO1);
  Cree = Bin() != nullptr;
}

HRESULT TExtracteurAudio::PrepareFiltres() {
  LachePassage();
  if (puits_ != nullptr) {
    gst_object_unref(puits_);
    puits_ = nullptr;
  }
  GstElement* bin = gst_bin_new(nullptr);
  GstElement* tee = media::CreeElement("tee");
  GstElement* puits = media::CreeElement("appsink");
  if (tee == nullptr || puits == nullptr) {
    // New elements carry a floating reference; ref_sink turns it into a normal one, so that the
    // unref really frees them.
    for (GstElement* e : {tee, puits})
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    gst_object_unref(gst_object_ref_sink(bin));
    return E_FAIL;
  }
  // Lets the tee go on feeding the appsink while no block is linked downstream, instead of
  // stopping the stream with a not-linked error.
  g_object_set(tee, "allow-not-linked", TRUE, nullptr);
  GstCaps* pcm = gst_caps_from_string("audio/x-raw");
  // With sync off, buffers are handed over as they come, without waiting for the clock; with async
  // off, the sink does not hold up the change to paused until a first buffer arrives. Without a
  // last sample, the sink keeps no extra reference to a buffer.
  g_object_set(puits, "caps", pcm, "sync", FALSE, "async", FALSE, "enable-last-sample", FALSE,
               nullptr);
  gst_caps_unref(pcm);
  // The block's own reference keeps the sink, and with it the slot, alive even after the bin is
  // gone, until LachePassage has run.
  puits_ = GST_ELEMENT(gst_object_ref(puits));
  passage_ = new Passage;
  passage_->proprio = this;
  GstAppSinkCallbacks rappels{};
  rappels.new_sample = NouvelEchantillon;
  gst_app_sink_set_callbacks(GST_APP_SINK(puits), &rappels, passage_, LiberePassage);
  gst_bin_add_many(GST_BIN(bin), tee, puits, nullptr);
  GstPad* versPuits = gst_element_request_pad_simple(tee, "src_%u");
  GstPad* entreePuits = gst_element_get_static_pad(puits, "sink");
  gst_pad_link(versPuits, entreePuits);
  gst_object_unref(entreePuits);
  gst_object_unref(versPuits);
  GstPad* entree = gst_element_get_static_pad(tee, "sink");
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", entree));
  gst_object_unref(entree);
  // A second tee pad, exposed as the bin's src, carries the stream to the block downstream; the
  // first one feeds the appsink.
  GstPad* versAval = gst_element_request_pad_simple(tee, "src_%u");
  gst_element_add_pad(bin, gst_ghost_pad_new("src", versAval));
  gst_object_unref(versAval);
  if (!PlaceBin(bin, nomBloc)) return E_FAIL;
  filtreDeConnexion = Bin();
  return S_OK;
}

void TExtracteurAudio::PosteService() {
  // With relais_ as context, Qt runs the call on that object's thread and discards it if the
  // object is destroyed first. LachePassage does not cancel a call already queued;
  // ServeTamponEnAttente returns false if nothing is waiting by then.
  QMetaObject::invokeMethod(&relais_, [this] { ServeTamponEnAttente(); }, Qt::QueuedConnection);
}

void TExtracteurAudio::LitFormat(const TTypeMedia& type, const TWaveFormatEx& format) {
  mt = type;
  pWFE = format;
}

HRESULT TExtracteurAudio::ConnexionSortieExtracteurAudio(TBlocFiltre* pBloc1) {
  if (Bin() == nullptr || pBloc1 == nullptr || pBloc1->filtreDeConnexion == nullptr) return E_FAIL;
  GstPad* sortie = nullptr;
  if (getNextUnconnectedPin(Bin(), TSensPin::Sortie, sortie) != S_OK) return E_FAIL;
  GstPad* entree = nullptr;
  if (getNextUnconnectedPin(pBloc1->filtreDeConnexion, TSensPin::Entree, entree) != S_OK) {
    LiberePin(sortie);
    return E_FAIL;
  }
  const bool lie = gst_pad_link(sortie, entree) == GST_PAD_LINK_OK;
  LiberePin(sortie);
  LiberePin(entree);
  if (!lie) return E_FAIL;
  pBlocEnAval = pBloc1;
  // The format comes from the block upstream, whose format filter fixes it.
  GstPad* notreEntree = gst_element_get_static_pad(Bin(), "sink");
  // If the caps upstream are not fixed yet, FormatDesCaps refuses them and mt and pWFE stay as
  // they are; Sert reads the format again from each buffer.
  GstCaps* caps = notreEntree != nullptr ? gst_pad_peer_query_caps(notreEntree, nullptr) : nullptr;
  TTypeMedia type;
  TWaveFormatEx format;
  if (caps != nullptr && FormatDesCaps(caps, type, format)) LitFormat(type, format);
  if (caps != nullptr) gst_caps_unref(caps);
  if (notreEntree != nullptr) gst_object_unref(notreEntree);
  return S_OK;
}

void TExtracteurAudio::TransmetNumVoieAUDIO_1(int numVoieAUDIO111) {
  const int c = pWFE.nChannels;
  // The channel count comes from LitFormat, so the numbers can be handed out only once a format is
  // known; before that, nothing is passed downstream either.
  if (c <= 0) return;
  DEA.numeroVoiePourOSCILLO.resize(static_cast<std::size_t>(c));
  // Channels are numbered consecutively: a stereo stream with first number 3 gets 3 and 4. The
  // block downstream is given the same 3, as it receives the same channels.
  for (int i = 0; i < c; ++i) DEA.numeroVoiePourOSCILLO[static_cast<std::size_t>(i)] = numVoieAUDIO111 + i;
  if (pBlocEnAval != nullptr) pBlocEnAval->TransmetNumVoieAUDIO_1(numVoieAUDIO111);
}

HRESULT TExtracteurAudio::Action(int typeAction) {
  // The two flags cleared here are set again by ReConnecteAuxBlocsEnAval and RePrepareFiltres
  // respectively.
  if (typeAction == kActionAvalDeconnecte) AvalReConnecte = false;
  if (typeAction == kActionFiltresARePreparer) FiltresPrets = false;
  return pBlocEnAval != nullptr ? pBlocEnAval->Action(typeAction) : S_OK;
}

HRESULT TExtracteurAudio::RePrepareFiltres() {
  const HRESULT r = pBlocEnAval != nullptr ? pBlocEnAval->RePrepareFiltres() : S_OK;
  FiltresPrets = true;
  return r;
}

HRESULT TExtracteurAudio::ReConnecteAuxBlocsEnAval() {
  if (pBlocEnAval != nullptr) {
    ConnexionSortieExtracteurAudio(pBlocEnAval);
    pBlocEnAval->ReConnecteAuxBlocsEnAval();
  }
  AvalReConnecte = true;
  return S_OK;
}

void TExtracteurAudio::UnpackFrameAUDIO(std::int64_t Size, const std::uint8_t* pData) {
  const int canaux = pWFE.nChannels;
  const int octets = pWFE.wBitsPerSample / 8;
  if (pData == nullptr || Size <= 0 || (canaux != 1 && canaux != 2) ||
      (octets != 1 && octets != 2 && octets != 4))
    return;
  // The integer division leaves out an incomplete last frame: 10 bytes of 16-bit stereo give 10 /
  // 4 = 2 samples per channel.
  const std::int64_t nbEch = Size / (canaux * octets);
  DEA.nbEch = nbEch;
  DEA.DureeTamponDA = pWFE.nSamplesPerSec > 0 ? static_cast<double>(nbEch) / pWFE.nSamplesPerSec : 0;
  // exemple only carries the sample type, from which T is deduced; its value is not used.
  const auto ligne = [&](auto& rangees, auto exemple) {
    using T = decltype(exemple);
    rangees.resize(static_cast<std::size_t>(canaux));
    for (int c = 0; c < canaux; ++c) {
      auto& r = rangees[static_cast<std::size_t>(c)];
      r.resize(static_cast<std::size_t>(nbEch));
      for (std::int64_t k = 0; k < nbEch; ++k) {
        T v;
        // In 16-bit stereo, sample k = 3 of channel c = 1 lies at byte (3 * 2 + 1) * 2 = 14.
        // memcpy is used because pData need not be aligned for T.
        std::memcpy(&v, pData + (k * canaux + c) * static_cast<std::int64_t>(sizeof(T)), sizeof(T));
        r[static_cast<std::size_t>(k)] = v;
      }
    }
  };
  if (octets == 1) ligne(DEA.D8b, std::uint8_t{});
  if (octets == 2) ligne(DEA.D16b, std::int16_t{});
  if (octets == 4) ligne(DEA.D32b, std::int32_t{});
}

void TExtracteurAudio::PackFrameAUDIO(std::int64_t /*Size*/, std::uint8_t* /*pData*/) {}

bool TExtracteurAudio::ServeTamponEnAttente() {
  if (passage_ == nullptr) return false;
  GstSample* echantillon = nullptr;
  {
    std::lock_guard<std::mutex> garde(passage_->verrou);
    // The posted call ends here when code driving the graph has already served the buffer, as does
    // a nested call made from a user procedure, since the state is then EnService.
    if (passage_->etat != Passage::Etat::EnAttente) return false;
    passage_->etat = Passage::Etat::EnService;
    echantillon = passage_->attente;
    passage_->attente = nullptr;
  }
  // The lock is not held during Sert, so the streaming thread can drop a buffer at once instead of
  // waiting for the user procedures.
  Passage* passage = passage_;
  try {
    Sert(echantillon);
  } catch (...) {
    // A failing user procedure leaves the block ready for the next buffer.
  }
  gst_sample_unref(echantillon);
  // A user procedure may have rebuilt the filters and so replaced the slot; the new one has its
  // own state, which must not be reset here.
  if (passage == passage_ && passage_ != nullptr) {
    std::lock_guard<std::mutex> garde(passage_->verrou);
    passage_->etat = Passage::Etat::Vide;
    fBusy = false;
    passage_->signal.notify_all();
  }
  return true;
}

void TExtracteurAudio::Sert(GstSample* echantillon) {
  GstBuffer* tampon = gst_sample_get_buffer(echantillon);
  TTypeMedia type;
  TWaveFormatEx format;
  if (tampon == nullptr || !FormatDesCaps(gst_sample_get_caps(echantillon), type, format)) return;
  LitFormat(type, format);
  GstMapInfo carte;
  if (!gst_buffer_map(tampon, &carte, GST_MAP_READ)) return;
  const auto taille = static_cast<std::int64_t>(carte.size);
  // The array only grows, so its size may exceed the current buffer; TailleDonnees gives the
  // number of valid bytes.
  if (DEABrut.donnees.size() < carte.size) DEABrut.donnees.resize(carte.size);
  std::memcpy(DEABrut.donnees.data(), carte.data, carte.size);
  gst_buffer_unmap(tampon, &carte);
  DEABrut.TailleDonnees = taille;
  DEA.NomExtracteur = nomBloc;
  UnpackFrameAUDIO(taille, DEABrut.donnees.data());
  const int rejets = fSkipCnt.load();
  DEA.suiteRompue = rejets != rejetsVus_;
  rejetsVus_ = rejets;
  // The graph's position: the stream time that this buffer brings it to.
  if (pflx != nullptr) {
    const long double duree = pWFE.nSamplesPerSec > 0
                                  ? static_cast<long double>(DEA.nbEch) / pWFE.nSamplesPerSec
                                  : 0;
    // Timestamps are in nanoseconds: 1980000000 with 960 samples at 48000 Hz gives 1.98 + 0.02 =
    // 2.0 s, the end of the buffer. Without a timestamp, the duration is added to the current
    // position instead.
    if (GST_BUFFER_PTS_IS_VALID(tampon)) {
      pflx->NotePositionAtteinte(static_cast<long double>(GST_BUFFER_PTS(tampon)) / GST_SECOND +
                                 duree);
    } else {
      pflx->GetPositionCourante();
      pflx->NotePositionAtteinte(pflx->Position_S + duree);
    }
    pflx->GetPositionCourante();
    DEA.tDebut = pflx->Position_S;
    DEABrut.tDebut = DEA.tDebut;
  }
  FrameCnt += 1;
  if (ModifierExtrait) {
    if (ProcTraitementExtraitAUDIO) {
      ProcTraitementExtraitAUDIO(pflx, mt, pWFE, DEA);
      PackFrameAUDIO(taille, DEABrut.donnees.data());
    }
    if (ProcUtilisationExtraitAUDIO) ProcUtilisationExtraitAUDIO(mt, pWFE, DEA);
  } else {
    if (ProcUtilisationExtraitAUDIO) ProcUtilisationExtraitAUDIO(mt, pWFE, DEA);
    if (ProcTraitementExtraitAUDIO) {
      ProcTraitementExtraitAUDIO(pflx, mt, pWFE, DEA);
      PackFrameAUDIO(taille, DEABrut.donnees.data());
    }
  }
}

bool TExtracteurAudio::AttendTampon(int delaiMaxMs) {
  if (passage_ == nullptr) return false;
  std::unique_lock<std::mutex> garde(passage_->verrou);
  // The condition is tested before sleeping, so a buffer parked earlier counts at once. The buffer
  // is not taken: ServeTamponEnAttente still has to be called.
  return passage_->signal.wait_for(garde, std::chrono::milliseconds(delaiMaxMs), [this] {
    return passage_->etat == Passage::Etat::EnAttente;
  });
}

bool TExtracteurAudio::AttendRejets(int n, int delaiMaxMs) {
  if (passage_ == nullptr) return false;
  std::unique_lock<std::mutex> garde(passage_->verrou);
  // fSkipCnt is raised with the slot's lock held, so no drop can slip by between the test and the
  // sleep. The counter is a running total: after 5 drops, waiting for two more means n = 7.
  return passage_->signal.wait_for(garde, std::chrono::milliseconds(delaiMaxMs),
                                   [this, n] { return fSkipCnt.load() >= n; });
}
