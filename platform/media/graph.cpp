/*
 * Owns a GStreamer pipeline and the blocks placed in it, and drives them: creation, running,
 * seeking, relinking and teardown. registre_ or camerasHorsRegistre_ owns each block, while the
 * typed lists only point to blocks so that callers can reach them by number. Create must succeed
 * first, since blocks put their bins into its pipeline. Positions are kept in images and in
 * seconds, one worked out from the other according to idxFormatTemps. Frame waits are suspended
 * before the stream pauses or stops, because a streaming thread waiting for the UI thread would
 * block the state change that the UI thread asks for.
 */
#include "platform/media/graph.h"

#include <gst/gst.h>

#include <algorithm>

#include "platform/media/audio_grabber_block.h"
#include "platform/media/audio_renderer_block.h"
#include "platform/media/camera_block.h"
#include "platform/media/compressor_block.h"
#include "platform/media/file_source_blocks.h"
#include "platform/media/file_writer_block.h"
#include "platform/media/tee_block.h"
#include "platform/media/dvd_player_block.h"
#include "platform/media/video_grabber_block.h"
#include "platform/media/video_renderer_blocks.h"
#include "platform/media/graph_manager.h"
#include "platform/media/media_engine.h"
#include "platform/media/microphone_block.h"
#include "platform/media/null_renderer_block.h"
#include "platform/numerics.h"

namespace {

// The initialiser pattern shared by every kind of block (see graph.h).
template <class Bloc, class Fabrique, class Reinitialise>
HRESULT InitialiseBloc(TFlux& flux, std::array<Bloc*, TFlux::kMaxBlocsParType>& liste, int& nb,
                       int num1, Fabrique fabrique, Reinitialise reinitialise,
                       const std::function<bool(std::unique_ptr<TBlocFiltre>)>& enregistre) {
  // A number past the end means append. With nb = 2, a num1 of 7 becomes 2 and makes a new block,
  // while 1 makes block 1 again in place; a negative number is refused.
  num1 = std::min(num1, nb);
  if (num1 < 0) return S_FALSE;
  if (num1 < nb) {
    reinitialise(*liste[static_cast<std::size_t>(num1)]);
    return S_OK;
  }
  // Two limits apply: the one of this kind of block and the one of the whole registry. Both are
  // tested before an identifier is used up.
  if (nb >= TFlux::kMaxBlocsParType || flux.nbFiltres >= TFlux::kMaxFiltres) return S_FALSE;
  // The identifier is not given back when the creation fails, so identifiers can have gaps but do
  // not repeat until Create resets the count.
  flux.idRef += 1;
  std::unique_ptr<Bloc> bloc = fabrique(flux.idRef, num1);
  if (!bloc || !bloc->Cree) return S_FALSE;  // freed here, never counted
  // Ownership moves into enregistre on the next line, so the plain pointer for the typed list has
  // to be taken first.
  Bloc* b = bloc.get();
  if (!enregistre(std::move(bloc))) return S_FALSE;
  liste[static_cast<std::size_t>(nb)] = b;
  nb += 1;
  return S_OK;
}

// One unit is 100 ns: 2.5 s is 25,000,000 units, and the seeks multiply by 100 to give GStreamer
// 2,500,000,000 ns.
constexpr long double kUnitesMediaParSeconde = 1e7L;

}  // namespace

TFlux::TFlux(TGestionGraph* pGG1, const QString& nom1) { Create(pGG1, nom1); }

TFlux::~TFlux() { Libere(); }

// Can be called again on a live graph, since it first frees the blocks and the pipeline. If the
// engine or the pipeline cannot be had, cree stays false and pipeline_ null, a case the running
// and seeking methods test for.
void TFlux::Create(TGestionGraph* pGG1, const QString& nom1) {
  Libere();
  nomFlux = nom1;
  pGG = pGG1;
  cree = false;
  etat = TEtat::MOVIE_NOTOPENED;
  idRef = 0;
  nbVOIES_AUDIO_MICRO = 0;
  nbVOIES_AUDIO_Micro_Traces = 0;
  positionAtteinte_.reset();
  Position_I = 0;
  Position_S = 0;
  if (!media::InitialiseMoteurMedia()) return;
  pipeline_ = gst_pipeline_new(nom1.toUtf8().constData());
  if (pipeline_ == nullptr) return;
  // Turns the floating reference into our own, which Libere gives back.
  gst_object_ref_sink(pipeline_);
  CreeFiltresDeGraph();
  idxFormatTemps = kFormatTempsMedia;
  dureesDefinies = false;
  cree = true;
}

HRESULT TFlux::CreeFiltresDeGraph() { return pipeline_ != nullptr ? S_OK : S_FALSE; }

// The blocks go before the pipeline, because each block's destructor takes its bin out of the
// pipeline.
void TFlux::Libere() {
  DeconstruitTout();
  if (pipeline_ != nullptr) {
    SuspendAttentesImages(true);
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
  }
  cree = false;
}

TBlocFiltre* TFlux::pFiltres(int k) const {
  return k >= 0 && k < nbFiltres ? registre_[static_cast<std::size_t>(k)].get() : nullptr;
}

// The block is taken by value, so a refused block is freed on return and the caller must drop its
// plain pointer.
bool TFlux::Enregistre(std::unique_ptr<TBlocFiltre> bloc) {
  if (nbFiltres >= kMaxFiltres) return false;
  registre_[static_cast<std::size_t>(nbFiltres)] = std::move(bloc);
  nbFiltres += 1;
  return true;
}

// Also called on an empty graph, where it returns at once. The order is fixed: release waiting
// frames, pause, bring the pipeline to NULL, free the blocks, then clear the lists and counters
// that refer to them.
void TFlux::DeconstruitTout() {
  if (pipeline_ == nullptr && nbFiltres == 0 && camerasHorsRegistre_.empty()) return;
  // Comes before the pause: a streaming thread held by a frame wait could not follow the change of
  // state.
  SuspendAttentesImages(true);
  PauseFlux();
  // The streaming threads stop before any block goes, so none of them reaches a freed block.
  if (pipeline_ != nullptr) gst_element_set_state(pipeline_, GST_STATE_NULL);
  for (int k = 0; k < nbFiltres; ++k) registre_[static_cast<std::size_t>(k)].reset();
  camerasHorsRegistre_.clear();
  nbFiltres = 0;
  // The typed lists do not own their blocks, which have just been freed, so each entry is nulled
  // and each counter below goes back to 0. The next block of each kind starts again at number 0.
  MicrophonesActifs.fill(nullptr);
  ExtracteursAudio.fill(nullptr);
  NullRenderers.fill(nullptr);
  CamerasActivees.fill(nullptr);
  ExtracteursVideo.fill(nullptr);
  EVRs.fill(nullptr);
  VMR9s.fill(nullptr);
  LDVD = nullptr;
  FichiersSourceVideoAVI.fill(nullptr);
  FichiersSourceAUDIO.fill(nullptr);
  CompresseursActifs.fill(nullptr);
  SortiesAudio.fill(nullptr);
  InfiniteTees.fill(nullptr);
  MuxFich.fill(nullptr);
  nbFichiersSourceVideoAVI = 0;
  nbFichiersSourceAUDIO = 0;
  nbCompresseursActifs = 0;
  nbSortiesAudio = 0;
  nbInfiniteTees = 0;
  nbMF = 0;
  nbCamerasActivees = 0;
  nbExtracteursVideo = 0;
  nbEVR = 0;
  nbVMR9 = 0;
  nbMicrophonesActifs = 0;
  nbExtracteursAudio = 0;
  nbNullRenderers = 0;
  nbVOIES_AUDIO_MICRO = 0;
  nbVOIES_AUDIO_Micro_Traces = 0;
}

// ---- Running -------------------------------------------------------------------------------

HRESULT TFlux::LectureFlux() {
  if (pipeline_ == nullptr) return S_FALSE;
  // etat records the state asked for, even when the change fails or is still under way.
  // GetEtatFlux is what asks the engine and corrects it.
  etat = TEtat::MOVIE_PLAYING;
  // A new run can end again, so the end remembered from the previous one must not satisfy
  // AttendFinDeFlux.
  finDeFlux_ = false;
  SuspendAttentesImages(false);
  // A change that goes on asynchronously is not a failure and gives S_OK, so the stream may not be
  // running yet on return.
  return gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ? E_FAIL
                                                                                         : S_OK;
}

HRESULT TFlux::PauseFlux() {
  if (pipeline_ == nullptr) return S_FALSE;
  if (etat == TEtat::MOVIE_PAUSED) return S_OK;
  // Set before the seek below: SeekToPosition comes back here through AppliquePosition when the
  // stream is not playing, and the test above then ends that second call instead of looping.
  etat = TEtat::MOVIE_PAUSED;
  SuspendAttentesImages(true);
  const HRESULT r =
      gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE ? E_FAIL
                                                                                      : S_OK;
  // Once the durations are known, a pause also moves one image forward: paused at image 40, the
  // graph seeks to 41 with a flush. PauseFluxAuDebut is the variant without this step.
  if (dureesDefinies) {
    GetPositionCourante();
    SeekToPosition(Position_I + 1, true);
  }
  return r;
}

// Brings the graph to the paused state without reading or moving the position, so a graph just
// opened stays on its first image.
HRESULT TFlux::PauseFluxAuDebut() {
  if (pipeline_ == nullptr) return S_FALSE;
  if (etat == TEtat::MOVIE_PAUSED) return S_OK;
  etat = TEtat::MOVIE_PAUSED;
  SuspendAttentesImages(true);
  return gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE ? E_FAIL
                                                                                        : S_OK;
}

HRESULT TFlux::StopFlux() {
  // A second stop changes nothing and returns S_FALSE. The comparison is with the recorded state,
  // not with the state of the engine.
  if (etat == TEtat::MOVIE_STOPPED) return S_FALSE;
  if (pipeline_ == nullptr) return S_FALSE;
  SuspendAttentesImages(true);  // the files' ends must be able to pass the grabbers
  // Has to run while the pipeline is still playing or paused, since the end of stream must travel
  // through the elements to reach the file writers. Going to READY first would discard it.
  TermineFichiers();
  etat = TEtat::MOVIE_STOPPED;
  const HRESULT r =
      gst_element_set_state(pipeline_, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE ? E_FAIL
                                                                                     : S_OK;
  // A stopped stream starts again from its beginning.
  if (positionAtteinte_) positionAtteinte_ = 0.0L;
  return r;
}

// Passes the order to each video grabber. Suspending lets a frame held for the UI thread go on
// unchanged and keeps later frames from waiting; LectureFlux lifts it again.
void TFlux::SuspendAttentesImages(bool suspendre) {
  for (int k = 0; k < nbExtracteursVideo; ++k) {
    TExtracteurVideo* e = ExtracteursVideo[static_cast<std::size_t>(k)];
    if (e == nullptr) continue;
    if (suspendre) {
      e->SuspendAttente();
    } else {
      e->ReprendAttente();
    }
  }
}

int TFlux::GetEtatFlux() {
  if (pipeline_ == nullptr) return State_Stopped;
  GstState actuel = GST_STATE_NULL;
  // Waits without a time limit for a pending change of state to finish, so the answer is a settled
  // state. READY and NULL both count as stopped.
  gst_element_get_state(pipeline_, &actuel, nullptr, GST_CLOCK_TIME_NONE);
  switch (actuel) {
    case GST_STATE_PLAYING:
      etat = TEtat::MOVIE_PLAYING;
      return State_Running;
    case GST_STATE_PAUSED:
      etat = TEtat::MOVIE_PAUSED;
      return State_Paused;
    default:
      etat = TEtat::MOVIE_STOPPED;
      return State_Stopped;
  }
}

// ---- Positions -------------------------------------------------------------------------------

void TFlux::NotePositionAtteinte(long double positionS) {
  // The position only moves forward here: 2.0 s followed by 1.5 s leaves 2.0 s. Moving back is the
  // work of AppliquePosition and StopFlux, which overwrite the value. The first call creates it,
  // and from then on GetPositionCourante prefers it to the engine's answer.
  positionAtteinte_ = std::max(positionAtteinte_.value_or(0.0L), positionS);
}

// Takes the position from positionAtteinte_ when there is one, otherwise from the pipeline, then
// sets Position_I and Position_S from it. One of the two is the measure and the other is derived
// through the durations or, when those are unknown, through freqImFX.
void TFlux::GetPositionCourante() {
  long double secondes = 0;
  std::int64_t images = 0;
  if (positionAtteinte_) {
    secondes = *positionAtteinte_;
    // With 250 images in 10 s, a position of 2 s gives 250 * 2 / 10 = image 50. Without durations,
    // 2 s at 25 images per second also gives 50.
    images = dureesDefinies && Duree_S > 0
                 ? platform::Round(Duree_I * secondes / Duree_S)
                 : platform::Round(secondes * freqImFX);
  } else {
    if (pipeline_ == nullptr) return;
    gint64 v = 0;
    const GstFormat format = idxFormatTemps == kFormatTempsImages ? GST_FORMAT_DEFAULT
                                                                  : GST_FORMAT_TIME;
    // When the pipeline cannot answer, Position_I and Position_S keep their last values. Callers
    // such as SeekToSuivante then step from those.
    if (!gst_element_query_position(pipeline_, format, &v) || v < 0) return;
    if (format == GST_FORMAT_TIME) {
      secondes = static_cast<long double>(v) / GST_SECOND;
      images = platform::Round(secondes * freqImFX);
    } else {
      images = v;
      secondes = dureesDefinies && Duree_I > 0 ? images * Duree_S / Duree_I : 0;
    }
  }
  // Without durations the ratio between images and seconds is unknown, so the seconds are the
  // measure and the image number follows from the rate, whatever the time format is.
  if (!dureesDefinies) {
    Position_S = secondes;
    Position_I = platform::Round(Position_S * freqImFX);
  } else if (idxFormatTemps == kFormatTempsImages) {
    Position_I = images;
    // The seconds are recomputed from the image number, so the two fields agree: image 50 of 250
    // in 10 s gives 2 s. A duration of 0 gives 0 instead of a division by zero.
    Position_S = Duree_I > 0 ? Position_I * Duree_S / Duree_I : 0;
  } else {
    Position_S = secondes;
    Position_I = Duree_S > 0 ? platform::Round(Duree_I * Position_S / Duree_S) : 0;
  }
}

void TFlux::GetDurees() {
  if (pipeline_ == nullptr) return;
  dureesDefinies = true;
  gint64 ns = 0;
  gint64 images = 0;
  // Both durations are needed, because the conversions use their ratio. If either query fails,
  // dureesDefinies goes back to false while Duree_S and Duree_I keep their previous values.
  if (!gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &ns) || ns < 0 ||
      !gst_element_query_duration(pipeline_, GST_FORMAT_DEFAULT, &images) || images < 0) {
    dureesDefinies = false;
    return;
  }
  Duree_S = static_cast<long double>(ns) / GST_SECOND;
  Duree_I = images;
}

// Reads the playback rate from the current segment of the pipeline; accelerateur keeps its value
// when no element answers the query.
void TFlux::GetAccelerateur() {
  if (pipeline_ == nullptr) return;
  GstQuery* q = gst_query_new_segment(GST_FORMAT_TIME);
  if (gst_element_query(pipeline_, q)) {
    gdouble taux = 1.0;
    gst_query_parse_segment(q, &taux, nullptr, nullptr, nullptr);
    accelerateur = taux;
  }
  gst_query_unref(q);
}

// Asks the pipeline to turn seconds into an image number. The time is first rounded to 100 ns
// units: 0.04 s becomes 400,000 units, then 40,000,000 ns. TempsD_i is left untouched when the
// pipeline is missing or cannot convert, so the caller should give it a value beforehand.
void TFlux::ConversionFormatTemps(long double TempsS_s, std::int64_t& TempsD_i) {
  if (pipeline_ == nullptr) return;
  gint64 sortie = 0;
  if (gst_element_query_convert(pipeline_, GST_FORMAT_TIME,
                                platform::Round(TempsS_s * kUnitesMediaParSeconde) * 100,
                                GST_FORMAT_DEFAULT, &sortie))
    TempsD_i = sortie;
}

void TFlux::ConversionFormatTemps(std::int64_t TempsS_i, long double& TempsD_s) {
  if (pipeline_ == nullptr) return;
  gint64 ns = 0;
  if (gst_element_query_convert(pipeline_, GST_FORMAT_DEFAULT, TempsS_i, GST_FORMAT_TIME, &ns))
    TempsD_s = static_cast<long double>(ns) / GST_SECOND;
}

// The common end of the seeks. valeur is an image number or a count of 100 ns units, according to
// format, and the return value tells whether the pipeline accepted the seek.
bool TFlux::AppliquePosition(std::int64_t valeur, int format, bool bFlushData) {
  if (pipeline_ == nullptr) return false;
  GstState actuel = GST_STATE_NULL;
  // Gives a pending change of state up to 100 ms to settle. The state found before the seek
  // decides below whether the graph has to be paused again.
  gst_element_get_state(pipeline_, &actuel, nullptr, 100 * GST_MSECOND);
  // The accurate flag asks for the exact position rather than a nearby key frame, at the price of
  // more decoding. The flush flag throws away the data already queued, so the new position shows
  // at once.
  auto drapeaux = static_cast<GstSeekFlags>(GST_SEEK_FLAG_ACCURATE |
                                            (bFlushData ? GST_SEEK_FLAG_FLUSH : 0));
  bool ok = false;
  long double secondes = 0;
  if (format == kFormatTempsImages) {
    ok = gst_element_seek_simple(pipeline_, GST_FORMAT_DEFAULT, drapeaux, valeur);
    // The image number is turned into seconds through the durations, or through the rate when they
    // are unknown: image 50 at 25 images per second is 2 s. With neither, it counts as 0.
    secondes = dureesDefinies && Duree_I > 0 ? valeur * Duree_S / Duree_I
               : freqImFX > 0                ? valeur / static_cast<long double>(freqImFX)
                                             : 0;
  } else {
    ok = gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, drapeaux, valeur * 100);
    secondes = valeur / kUnitesMediaParSeconde;
  }
  // Overwrites the position instead of taking the larger one, so that a seek backwards counts.
  // Without an audio grabber in the graph the value is left alone.
  if (ok && nbExtracteursAudio > 0) positionAtteinte_ = secondes;
  // After a flushing seek on a graph that is not playing, the pipeline goes to the paused state
  // and the call waits until it gets there, so the data of the new position has arrived at the
  // sinks on return. A playing graph just carries on from the new position.
  if (actuel != GST_STATE_PLAYING && bFlushData) {
    PauseFlux();
    gst_element_get_state(pipeline_, nullptr, nullptr, GST_CLOCK_TIME_NONE);
  }
  return ok;
}

// rt is already in the unit of idxFormatTemps and is only rounded. Unlike the two overloads below,
// this one does not set Position_I and Position_S itself.
bool TFlux::SeekToPosition(double rt, bool bFlushData) {
  return AppliquePosition(platform::Round(rt), idxFormatTemps, bFlushData);
}

// Seeks to an image number. In the media time format, image 50 of 250 in 10 s becomes 2 s and then
// 20,000,000 units. When Duree_I is 0 the time comes out as 0, so the seek goes to the beginning.
bool TFlux::SeekToPosition(std::int64_t Instant_I, bool bFlushData) {
  Position_I = Instant_I;
  Position_S = Duree_I > 0 ? Instant_I * Duree_S / Duree_I : 0;
  if (idxFormatTemps == kFormatTempsImages) return AppliquePosition(Instant_I, idxFormatTemps, bFlushData);
  if (idxFormatTemps == kFormatTempsMedia)
    return AppliquePosition(platform::Round(Position_S * kUnitesMediaParSeconde), idxFormatTemps,
                            bFlushData);
  // For a time format that is neither images nor media time, the seek goes to the beginning.
  return AppliquePosition(0, kFormatTempsMedia, bFlushData);
}

// The mirror of the overload above, starting from seconds: 2 s in a file of 250 images and 10 s
// gives image 50. The type of the argument chooses the overload, so a call with a plain double
// reaches the raw version instead.
bool TFlux::SeekToPosition(long double Instant_S, bool bFlushData) {
  Position_S = Instant_S;
  Position_I = Duree_S > 0 ? platform::Round(Duree_I * Instant_S / Duree_S) : 0;
  if (idxFormatTemps == kFormatTempsImages) return AppliquePosition(Position_I, idxFormatTemps, bFlushData);
  if (idxFormatTemps == kFormatTempsMedia)
    return AppliquePosition(platform::Round(Position_S * kUnitesMediaParSeconde), idxFormatTemps,
                            bFlushData);
  return AppliquePosition(0, kFormatTempsMedia, bFlushData);
}

bool TFlux::SeekToSuivante(bool bFlushData) {
  // Reads the position again first, since the stream may have moved since Position_I was last set.
  GetPositionCourante();
  return SeekToPosition(Position_I + 1, bFlushData);
}

bool TFlux::SeekToPrecedente(bool bFlushData) {
  GetPositionCourante();
  return SeekToPosition(Position_I - 1, bFlushData);
}

bool TFlux::SeekToPositionSuivante2(bool bFlushData) {
  // An absolute position, not a step from the current one: image 1 in the image format, 100 ns
  // from the start in the media format.
  return AppliquePosition(1, idxFormatTemps, bFlushData);
}

// ---- Names ---------------------------------------------------------------------------------

void TFlux::DetacheNomID(const QString& caption1, QString& sSourceSelectionnee1,
                         QString& sIdentifiantSource1) {
  // Splits a list entry of the form name[[id]]: "Micro[[abc]]" gives "Micro" and "abc". The cut is
  // at the first pair of opening brackets, and the entry must end with the closing pair, because
  // the last two characters are dropped without a test. Without brackets the whole text is the
  // name and the identifier is empty.
  const qsizetype p = caption1.indexOf(QLatin1String("[["));
  if (p < 0) {
    sSourceSelectionnee1 = caption1;
    sIdentifiantSource1.clear();
    return;
  }
  sSourceSelectionnee1 = caption1.left(p);
  QString reste = caption1.mid(p + 2);
  reste.chop(2);
  sIdentifiantSource1 = reste;
}

// ---- Whole-graph operations ----------------------------------------------------------------

HRESULT TFlux::ActionActions(int typeAction) {
  // The action enters the graph at its cameras, AVI file sources and microphones. The audio file
  // sources are not reached from here; ActionFichierSourceAUDIO addresses them one by one. The
  // answers of the file sources and microphones are not kept.
  HRESULT r = S_OK;
  for (int k = 0; k < nbCamerasActivees; ++k) {
    const HRESULT rc = CamerasActivees[static_cast<std::size_t>(k)]->Action(typeAction);
    if (rc != S_OK) r = rc;
  }
  for (int k = 0; k < nbFichiersSourceVideoAVI; ++k)
    FichiersSourceVideoAVI[static_cast<std::size_t>(k)]->Action(typeAction);
  for (int k = 0; k < nbMicrophonesActifs; ++k)
    MicrophonesActifs[static_cast<std::size_t>(k)]->Action(typeAction);
  return r;  // the last non-zero answer of the cameras
}

// First step of a rebuild. The stream stops before a link is cut, and the action goes out only
// after the sources have been disconnected, so the blocks learn of a state that is already true.
HRESULT TFlux::DeconnecteTout() {
  StopFlux();
  for (int k = 0; k < nbCamerasActivees; ++k)
    CamerasActivees[static_cast<std::size_t>(k)]->DeconnecteTousFiltresEnAval();
  for (int k = 0; k < nbFichiersSourceVideoAVI; ++k)
    FichiersSourceVideoAVI[static_cast<std::size_t>(k)]->DeconnecteTousFiltresEnAval();
  for (int k = 0; k < nbMicrophonesActifs; ++k)
    MicrophonesActifs[static_cast<std::size_t>(k)]->DeconnecteTousFiltresEnAval();
  ActionActions(TBlocFiltre::kActionAvalDeconnecte);
  return S_OK;
}

// Second step of a rebuild, between DeconnecteTout and ReConnecteTout. It returns S_OK whatever
// the blocks answer.
HRESULT TFlux::RePrepareTousFiltres() {
  for (int k = 0; k < nbCamerasActivees; ++k)
    CamerasActivees[static_cast<std::size_t>(k)]->RePrepareFiltres();
  for (int k = 0; k < nbFichiersSourceVideoAVI; ++k)
    FichiersSourceVideoAVI[static_cast<std::size_t>(k)]->RePrepareFiltres();
  for (int k = 0; k < nbMicrophonesActifs; ++k)
    MicrophonesActifs[static_cast<std::size_t>(k)]->RePrepareFiltres();
  return S_OK;
}

// Last step of a rebuild: the sources link their outputs to the blocks downstream again. The
// blocks must have prepared their elements first, and their answers are not passed on.
HRESULT TFlux::ReConnecteTout() {
  for (int k = 0; k < nbCamerasActivees; ++k)
    CamerasActivees[static_cast<std::size_t>(k)]->ReConnecteAuxBlocsEnAval();
  for (int k = 0; k < nbFichiersSourceVideoAVI; ++k)
    FichiersSourceVideoAVI[static_cast<std::size_t>(k)]->ReConnecteAuxBlocsEnAval();
  for (int k = 0; k < nbMicrophonesActifs; ++k)
    MicrophonesActifs[static_cast<std::size_t>(k)]->ReConnecteAuxBlocsEnAval();
  return S_OK;
}

namespace {

// The pipeline's top-level elements in the order they were added.
std::vector<GstElement*> ElementsDuGraphe(GstElement* pipeline) {
  // The bin keeps its newest child at the head of the list, so inserting at the front restores the
  // order of adding. The result is a copy, which lets a caller remove elements while it goes
  // through it, but it holds no references: each pointer is valid only while something else keeps
  // the element.
  std::vector<GstElement*> elements;
  if (pipeline == nullptr) return elements;
  for (GList* l = GST_BIN_CHILDREN(GST_BIN(pipeline)); l != nullptr; l = l->next)
    elements.insert(elements.begin(), GST_ELEMENT(l->data));
  return elements;
}

QString NomElement(GstElement* e) {
  gchar* n = gst_element_get_name(e);
  // Names are cut to 128 characters. The engine hands out a copy of the name, which has to be
  // freed here.
  QString nom = QString::fromUtf8(n).left(128);
  g_free(n);
  return nom;
}

}  // namespace

void TFlux::GetListeFiltres() {
  SLListeFiltres.clear();
  for (GstElement* e : ElementsDuGraphe(pipeline_)) SLListeFiltres << NomElement(e);
}

void TFlux::aj(int niveau1, const QString& s1) {
  // Five spaces per level after a first one: level 0 is indented by 1, level 2 by 11.
  SLStructureFiltres << QString(5 * niveau1 + 1, QLatin1Char(' ')) + s1;
}

void TFlux::GetStructureFiltres(GstElement* IBF) {
  SLStructureFiltres.clear();
  // The recursion adds 1 before it writes a line, so starting from -1 puts IBF itself at level 0.
  niveauPFLX = -1;
  GetStructureFiltresEnAval(IBF);
}

// Writes the element, then goes down through each linked output. The caller takes back the level
// that the nested call added, so all branches of one element start at the same depth. An element
// reached by two branches is listed twice.
void TFlux::GetStructureFiltresEnAval(GstElement* IBF) {
  if (IBF == nullptr) return;
  niveauPFLX += 1;
  aj(niveauPFLX, NomElement(IBF));
  // Works on a referenced copy of the output pads, so a change to the element's own list during
  // the descent does no harm.
  for (GstPad* pad : [&] {
         std::vector<GstPad*> v;
         for (GList* l = IBF->srcpads; l != nullptr; l = l->next)
           v.push_back(GST_PAD(gst_object_ref(l->data)));
         return v;
       }()) {
    if (GstPad* pair = gst_pad_get_peer(pad)) {
      if (GstElement* aval = gst_pad_get_parent_element(pair)) {
        GetStructureFiltresEnAval(aval);
        niveauPFLX -= 1;
        gst_object_unref(aval);
      }
      gst_object_unref(pair);
    }
    gst_object_unref(pad);
  }
}

// Removes the top-level elements that have no linked pad, which includes an element without pads.
// A block whose bin is removed here still holds its own reference, so its pointer stays valid
// although the bin has left the pipeline. Call it only once the graph is linked again, or it
// removes blocks that were about to be connected.
void TFlux::SupprimeFiltresDeconnectes() {
  for (GstElement* e : ElementsDuGraphe(pipeline_)) {
    bool relie = false;
    for (GList* l = e->pads; l != nullptr && !relie; l = l->next)
      relie = gst_pad_is_linked(GST_PAD(l->data));
    if (!relie) {
      gst_element_set_state(e, GST_STATE_NULL);
      gst_bin_remove(GST_BIN(pipeline_), e);
    }
  }
}

void TFlux::transfere(const QStringList& source, QStringList& Dest) { Dest << source; }

// ---- Microphones, grabbers, null renderers ---------------------------------------------------

HRESULT TFlux::ActiveMicrophone(int /*numMicro1*/, int numMicrophoneChoisi1) {
  if (pGG == nullptr || numMicrophoneChoisi1 < 0 ||
      numMicrophoneChoisi1 >= pGG->SLListeMicrophonesDispo.size())
    return S_FALSE;
  QString nom;
  QString id;
  DetacheNomID(pGG->SLListeMicrophonesDispo[numMicrophoneChoisi1], nom, id);
  // Taking the current count as the number makes InitialiseBloc append, so the empty
  // re-initialiser below does not run and asking twice for one microphone gives two blocks.
  const int index = nbMicrophonesActifs;
  return InitialiseBloc(
      *this, MicrophonesActifs, nbMicrophonesActifs, index,
      [&](int idBF, int num) { return std::make_unique<TMicrophone>(this, id, nom, num, idBF); },
      [](TMicrophone&) {},
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::SetDureeTamponMicrophone(int NumMicrophone1, double DureeTampon1) {
  if (NumMicrophone1 < 0 || NumMicrophone1 >= nbMicrophonesActifs) return S_FALSE;
  MicrophonesActifs[static_cast<std::size_t>(NumMicrophone1)]->setDureeTamponMicrophone(
      DureeTampon1);
  return S_OK;
}

HRESULT TFlux::SetParametresMicrophoneParVal(int NumMicrophone1, int nbCanaux1, int FreqEchant1,
                                             int Reso1) {
  if (NumMicrophone1 < 0 || NumMicrophone1 >= nbMicrophonesActifs) return S_FALSE;
  return MicrophonesActifs[static_cast<std::size_t>(NumMicrophone1)]->SetParametresParVal(
      nbCanaux1, FreqEchant1, Reso1);
}

HRESULT TFlux::ConnexionSortieMicrophone(int Microphone1, TBlocFiltre* pBloc1) {
  if (Microphone1 < 0 || Microphone1 >= nbMicrophonesActifs || pBloc1 == nullptr) return S_FALSE;
  return MicrophonesActifs[static_cast<std::size_t>(Microphone1)]->ConnexionSortieMicrophone(
      pBloc1);
}

HRESULT TFlux::ActionMicrophone(int numMicrophone1, int typeAction) {
  if (numMicrophone1 < 0 || numMicrophone1 >= nbMicrophonesActifs) return S_FALSE;
  return MicrophonesActifs[static_cast<std::size_t>(numMicrophone1)]->Action(typeAction);
}

HRESULT TFlux::InitialiseExtracteurAUDIO(int num, const QString& nom,
                                         TProcUtilisationExtraitAUDIO ProcUtilisationExtraitAUDIO1,
                                         TProcTraitementExtraitAUDIO ProcTraitementExtraitAUDIO1) {
  // A new number makes a grabber with these two procedures; an existing number gives the same
  // block new ones. The -1 is not a positive identifier, which create() takes as an order to keep
  // the present one. The other initialisers that pass -1 rely on the same rule.
  return InitialiseBloc(
      *this, ExtracteursAudio, nbExtracteursAudio, num,
      [&](int idBF, int n) {
        return std::make_unique<TExtracteurAudio>(this, n, nom, idBF, ProcUtilisationExtraitAUDIO1,
                                                  ProcTraitementExtraitAUDIO1);
      },
      [&](TExtracteurAudio& b) {
        b.Reinitialise(this, b.numero, nom, -1, ProcUtilisationExtraitAUDIO1,
                       ProcTraitementExtraitAUDIO1);
      },
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::ConnecteSortieExtracteursAUDIO(int num, TBlocFiltre* pBloc1) {
  if (num < 0 || num >= nbExtracteursAudio || pBloc1 == nullptr) return S_FALSE;
  return ExtracteursAudio[static_cast<std::size_t>(num)]->ConnexionSortieExtracteurAudio(pBloc1);
}

HRESULT TFlux::InitialiseNullRenderer(int num, const QString& nom) {
  return InitialiseBloc(
      *this, NullRenderers, nbNullRenderers, num,
      [&](int idBF, int n) { return std::make_unique<TNullRenderer>(this, n, nom, idBF); },
      [&](TNullRenderer& b) { b.Reinitialise(this, b.numero, nom, -1); },
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

// ---- Cameras ---------------------------------------------------------------------------------

HRESULT TFlux::ActiveCamera(int numCamera1, int numCameraChoisie1) {
  if (pGG == nullptr || numCameraChoisie1 < 0 || numCameraChoisie1 >= pGG->SLListeCamerasDispo.size())
    return S_FALSE;
  QString nom;
  QString id;
  DetacheNomID(pGG->SLListeCamerasDispo[numCameraChoisie1], nom, id);
  (void)numCamera1;  // the block goes at the end of the list
  // The block is added at the end whatever numCamera1 says, so callers address it later by its
  // place in CamerasActivees.
  return InitialiseBloc(
      *this, CamerasActivees, nbCamerasActivees, nbCamerasActivees,
      [&](int idBF, int num) { return std::make_unique<TWebCam>(this, id, nom, num, idBF); },
      [](TWebCam&) {},
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::ActiveCamera(int numCamera1, const QString& sId1) {
  // numCamera1 is only checked against the number of available cameras; it chooses neither the
  // device, which comes from sId1, nor the place in the list.
  if (pGG == nullptr || numCamera1 < 0 || numCamera1 >= pGG->nbCamerasDispo) return S_FALSE;
  QString nom;
  QString id;
  DetacheNomID(sId1, nom, id);
  // Kept out of the registry, so the graph owns it through a registry of its own.
  return InitialiseBloc(
      *this, CamerasActivees, nbCamerasActivees, nbCamerasActivees,
      [&](int idBF, int num) { return std::make_unique<TWebCam>(this, id, nom, num, idBF); },
      [](TWebCam&) {},
      [this](std::unique_ptr<TBlocFiltre> b) {
        // The block does not count in nbFiltres and pFiltres cannot return it, but it is in
        // CamerasActivees like the others. DeconstruitTout frees it after the registry's blocks.
        camerasHorsRegistre_.push_back(std::move(b));
        return true;
      });
}

HRESULT TFlux::ConnexionSortieCamera(int Categorie1, int camera1, TBlocFiltre* pBloc1) {
  if (camera1 < 0 || camera1 >= nbCamerasActivees) return S_FALSE;
  return CamerasActivees[static_cast<std::size_t>(camera1)]->ConnexionSortieCamera(Categorie1,
                                                                                   pBloc1);
}

HRESULT TFlux::ActionCamera(int numCamera1, int typeAction) {
  if (numCamera1 < 0 || numCamera1 >= nbCamerasActivees) return S_FALSE;
  return CamerasActivees[static_cast<std::size_t>(numCamera1)]->Action(typeAction);
}

HRESULT TFlux::SetPreviewCapture(int numCamera1, bool preview1, bool capture1) {
  if (numCamera1 < 0 || numCamera1 >= nbCamerasActivees) return S_FALSE;
  CamerasActivees[static_cast<std::size_t>(numCamera1)]->SetPreviewCapture(preview1, capture1);
  return S_OK;
}

// Changes the format with the whole graph taken apart: stop, unlink, change, prepare, link again,
// then tell the renderers to adapt their size. The graph is left stopped, so the caller has to
// start it again.
HRESULT TFlux::changeResolutionCamera(int numCamera1, int idxResolution1) {
  if (numCamera1 < 0 || numCamera1 >= nbCamerasActivees) return S_FALSE;
  StopFlux();
  DeconnecteTout();
  CamerasActivees[static_cast<std::size_t>(numCamera1)]->ChangeResolution(idxResolution1);
  if (RePrepareTousFiltres() < 0) return S_OK;
  const HRESULT r = ReConnecteTout();
  ActionActions(TRenduVideo::kActionMAJDimensionnement);
  // Has to come last. Before ReConnecteTout, blocks still waiting for their links would look
  // unused and be removed.
  SupprimeFiltresDeconnectes();
  return r;
}

HRESULT TFlux::ChangeFreqImageCamera(int numCamera1, float freqImage1) {
  if (numCamera1 < 0 || numCamera1 >= nbCamerasActivees) return S_FALSE;
  StopFlux();
  TWebCam* c = CamerasActivees[static_cast<std::size_t>(numCamera1)];
  const HRESULT r = c->ChangeFreqImages(freqImage1);
  // Taken from the block after the change rather than from the argument, so the image and time
  // conversions use the rate that the camera really holds, even when the change was refused.
  freqImFX = c->FrequenceImages;
  return r;
}

// Applies the preview and capture choices made through SetPreviewCapture. The stream is stopped
// while the cameras are switched over, and it runs again only if at least one of them has preview
// or capture set; otherwise the graph stays stopped and the answer is S_OK.
HRESULT TFlux::ActivationCameras() {
  StopFlux();
  bool actives = false;
  for (int k = 0; k < nbCamerasActivees; ++k) {
    TWebCam* c = CamerasActivees[static_cast<std::size_t>(k)];
    // A camera with AncCapture set and capture cleared is told to end its capture before
    // StandByCapture runs on it.
    if (c->AncCapture && !c->capture) c->Action(TWebCam::kActionFinCapture);
    c->StandByCapture();
    actives = actives || c->preview || c->capture;
  }
  if (!actives) return S_OK;
  // The capture starts with the run: opened before the stream flows, no frame of the run is lost.
  for (int k = 0; k < nbCamerasActivees; ++k) {
    TWebCam* c = CamerasActivees[static_cast<std::size_t>(k)];
    if (c->capture) c->LanceCapture();
  }
  return LectureFlux();
}

// ---- Video grabbers and renderers ------------------------------------------------------------

HRESULT TFlux::InitialiseExtracteurVIDEO(int num, const QString& nom,
                                         TProcUtilisationExtraitVideo ProcUtilisationExtraitVIDEO1,
                                         TProcTraitementExtraitVIDEO ProcTraitementExtraitVIDEO1) {
  return InitialiseBloc(
      *this, ExtracteursVideo, nbExtracteursVideo, num,
      [&](int idBF, int n) {
        return std::make_unique<TExtracteurVideo>(this, n, nom, idBF, ProcUtilisationExtraitVIDEO1,
                                                  ProcTraitementExtraitVIDEO1);
      },
      [&](TExtracteurVideo& b) {
        b.Reinitialise(this, b.numero, nom, -1, ProcUtilisationExtraitVIDEO1,
                       ProcTraitementExtraitVIDEO1);
      },
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::ConnecteSortieExtracteursVideo(int num, TBlocFiltre* pBloc1) {
  if (num < 0 || num >= nbExtracteursVideo || pBloc1 == nullptr) return S_FALSE;
  return ExtracteursVideo[static_cast<std::size_t>(num)]->ConnexionSortieExtracteurVideo(pBloc1);
}

HRESULT TFlux::SetModifierExtraitVIDEO(int num1, bool etat1) {
  if (num1 < 0 || num1 >= nbExtracteursVideo) return S_FALSE;
  ExtracteursVideo[static_cast<std::size_t>(num1)]->ModifierExtrait = etat1;
  return S_OK;
}

HRESULT TFlux::InitialiseEVR(int num, const QString& nom, int lar1, int hau1,
                             QWidget* parentFicheEcran, int typeControleEcran1) {
  // For an existing number only the geometry changes: the surface takes the new size and the
  // picture fills it, from (0, 0) to (1, 1). The parent widget, the control type and the name
  // given in this call are then ignored.
  return InitialiseBloc(
      *this, EVRs, nbEVR, num,
      [&](int idBF, int n) {
        return std::make_unique<TEVR>(this, n, nom, idBF, lar1, hau1, parentFicheEcran,
                                      typeControleEcran1);
      },
      [&](TEVR& b) {
        b.PositionneCompoEtSufaceRendu(0, 0, lar1, hau1, 0, 0, lar1, hau1);
        b.DimensionneRendu(0, 0, 1, 1);
      },
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

namespace {
// Returns null for a number outside 0 to nb - 1, which the callers below turn into S_FALSE. The
// count is tested rather than the array size, as the entries past nb are unused.
template <class Bloc, std::size_t N>
Bloc* BlocDeRang(const std::array<Bloc*, N>& liste, int nb, int num) {
  return num >= 0 && num < nb ? liste[static_cast<std::size_t>(num)] : nullptr;
}
}  // namespace

HRESULT TFlux::PositionneCompoEtSurfaceRenduEVR(int num, int x1, int y1, int lar1, int hau1,
                                                int xCompo1, int yCompo1, int larCompo1,
                                                int hauCompo1) {
  TEVR* b = BlocDeRang(EVRs, nbEVR, num);
  return b != nullptr ? b->PositionneCompoEtSufaceRendu(x1, y1, lar1, hau1, xCompo1, yCompo1,
                                                        larCompo1, hauCompo1)
                      : S_FALSE;
}

HRESULT TFlux::PositionneSurfaceRenduEVR(int num, int x1, int y1) {
  TEVR* b = BlocDeRang(EVRs, nbEVR, num);
  return b != nullptr ? b->PositionneSufaceRendu(x1, y1) : S_FALSE;
}

HRESULT TFlux::DimensionneRenduEVR(int num, float x1, float y1, float x2, float y2) {
  TEVR* b = BlocDeRang(EVRs, nbEVR, num);
  return b != nullptr ? b->DimensionneRendu(x1, y1, x2, y2) : S_FALSE;
}

HRESULT TFlux::DimensionneEcranEVR(int num, int option, int x1, int y1, int x2, int y2) {
  TEVR* b = BlocDeRang(EVRs, nbEVR, num);
  return b != nullptr ? b->DimensionneEcran(option, x1, y1, x2, y2) : S_FALSE;
}

HRESULT TFlux::InitialiseVMR(int num, const QString& nom, int lar1, int hau1, QWidget* Parent1,
                             int typeControleEcran1, int nbFluxs1) {
  // An existing renderer only takes the new number of streams; its size, its parent and its name
  // stay as they were.
  return InitialiseBloc(
      *this, VMR9s, nbVMR9, num,
      [&](int idBF, int n) {
        return std::make_unique<TVMR9>(this, n, nom, idBF, lar1, hau1, Parent1, typeControleEcran1,
                                       nbFluxs1);
      },
      [&](TVMR9& b) { b.nbFluxs = nbFluxs1; },
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::PositionneCompoEtSurfaceRenduVMR(int num, int x1, int y1, int lar1, int hau1,
                                                int xCompo1, int yCompo1, int larCompo1,
                                                int hauCompo1) {
  TVMR9* b = BlocDeRang(VMR9s, nbVMR9, num);
  return b != nullptr ? b->PositionneCompoEtSufaceRendu(x1, y1, lar1, hau1, xCompo1, yCompo1,
                                                        larCompo1, hauCompo1)
                      : S_FALSE;
}

HRESULT TFlux::PositionneSurfaceRenduVMR(int num, int x1, int y1) {
  TVMR9* b = BlocDeRang(VMR9s, nbVMR9, num);
  return b != nullptr ? b->PositionneSufaceRendu(x1, y1) : S_FALSE;
}

HRESULT TFlux::DimensionneEcranVMR(int num, int option, int x1, int y1, int x2, int y2) {
  TVMR9* b = BlocDeRang(VMR9s, nbVMR9, num);
  return b != nullptr ? b->DimensionneEcran(option, x1, y1, x2, y2) : S_FALSE;
}

// ---- DVD -------------------------------------------------------------------------------------

HRESULT TFlux::InitialiseLecteurDVD(const QString& nom1, QWidget* hSurfaceRendu1,
                                    QWidget* hFichePrincipale1) {
  // The player has no numbered list, so InitialiseBloc is not used. A second call adds another
  // block and LDVD then points to the newest, while the earlier one stays in the registry until
  // the graph is torn down.
  if (nbFiltres >= kMaxFiltres) return S_FALSE;
  idRef += 1;
  auto bloc = std::make_unique<TLecteurDVD>(this, nom1, idRef, hSurfaceRendu1, hFichePrincipale1);
  if (!bloc->Cree) return S_FALSE;
  TLecteurDVD* b = bloc.get();
  if (!Enregistre(std::move(bloc))) return S_FALSE;
  LDVD = b;
  return S_OK;
}

// ---- Files, tee, compressor, writer, audio renderer -----------------------------------------

HRESULT TFlux::InitialiseFichierSourceAVI(int num1, const QString& nom1) {
  return InitialiseBloc(
      *this, FichiersSourceVideoAVI, nbFichiersSourceVideoAVI, num1,
      [&](int idBF, int n) { return std::make_unique<TFichierSourceVideoAVI>(this, n, nom1, idBF); },
      [&](TFichierSourceVideoAVI& b) { b.Reinitialise(this, b.numero, nom1, -1); },
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::setNomFichierSourceAVI(int num1, const QString& nomFichier1) {
  TFichierSourceVideoAVI* b = BlocDeRang(FichiersSourceVideoAVI, nbFichiersSourceVideoAVI, num1);
  return b != nullptr ? b->SetNomFichierSource(nomFichier1) : S_FALSE;
}

HRESULT TFlux::ConnexionSortieFichierSourceAVI(int num1, TBlocFiltre* pBloc1) {
  TFichierSourceVideoAVI* b = BlocDeRang(FichiersSourceVideoAVI, nbFichiersSourceVideoAVI, num1);
  return b != nullptr ? b->ConnexionSortieFichierSourceVideo(pBloc1) : S_FALSE;
}

HRESULT TFlux::ConnexionSortieFichierSourceAVI(int num1, int numSortie1, TBlocFiltre* pBloc1) {
  TFichierSourceVideoAVI* b = BlocDeRang(FichiersSourceVideoAVI, nbFichiersSourceVideoAVI, num1);
  return b != nullptr ? b->ConnexionSortieFichierSourceVideo(numSortie1, pBloc1) : S_FALSE;
}

HRESULT TFlux::ConnexionSortieFichierSourceAVI(int num1, TBlocFiltre* pBlocVideo,
                                               TBlocFiltre* pBlocAudio) {
  TFichierSourceVideoAVI* b = BlocDeRang(FichiersSourceVideoAVI, nbFichiersSourceVideoAVI, num1);
  return b != nullptr ? b->ConnexionSortieFichierSourceVideo(pBlocVideo, pBlocAudio) : S_FALSE;
}

HRESULT TFlux::ActionFichierSourceAVI(int num1, int typeAction) {
  TFichierSourceVideoAVI* b = BlocDeRang(FichiersSourceVideoAVI, nbFichiersSourceVideoAVI, num1);
  return b != nullptr ? b->Action(typeAction) : S_FALSE;
}

HRESULT TFlux::InitialiseFichierSourceAUDIO(int num1, const QString& nom1) {
  return InitialiseBloc(
      *this, FichiersSourceAUDIO, nbFichiersSourceAUDIO, num1,
      [&](int idBF, int n) { return std::make_unique<TFichierSourceAUDIO>(this, n, nom1, idBF); },
      // Made again in place, the block takes the graph's last identifier.
      [&](TFichierSourceAUDIO& b) { b.Reinitialise(this, b.numero, nom1, idRef); },
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::setNomFichierSourceAUDIO(int num1, const QString& nomFichier1) {
  TFichierSourceAUDIO* b = BlocDeRang(FichiersSourceAUDIO, nbFichiersSourceAUDIO, num1);
  return b != nullptr ? b->SetNomFichierSourceAUDIO(nomFichier1) : S_FALSE;
}

HRESULT TFlux::ConnexionSortieFichierSourceAUDIO(int num1, TBlocFiltre* pBloc1) {
  TFichierSourceAUDIO* b = BlocDeRang(FichiersSourceAUDIO, nbFichiersSourceAUDIO, num1);
  return b != nullptr ? b->ConnexionSortieFichierSourceAUDIO(pBloc1) : S_FALSE;
}

HRESULT TFlux::ActionFichierSourceAUDIO(int num1, int typeAction) {
  TFichierSourceAUDIO* b = BlocDeRang(FichiersSourceAUDIO, nbFichiersSourceAUDIO, num1);
  return b != nullptr ? b->Action(typeAction) : S_FALSE;
}

HRESULT TFlux::InitialiseCompresseur(int numCompresseur1, int idxTypeCompresseur) {
  if (pGG == nullptr) return S_FALSE;
  const QStringList& liste = pGG->SLListeCompresseursDispo;
  // The number is bounded here in the same way as in InitialiseBloc, because the choice of the
  // list entry depends on whether the block exists. With two compressors, the call (1, 5) makes
  // block 1 again from entry 1, while (2, 5) adds a block from entry 5.
  const int num = std::min(numCompresseur1, nbCompresseursActifs);
  // A block made again in place takes the entry of its own number.
  const int entree = num < nbCompresseursActifs ? numCompresseur1 : idxTypeCompresseur;
  if (entree < 0 || entree >= liste.size()) return S_FALSE;
  const QString ligne = liste[entree];
  return InitialiseBloc(
      *this, CompresseursActifs, nbCompresseursActifs, num,
      [&](int idBF, int n) { return std::make_unique<TCompresseurVideo>(this, ligne, n, idBF); },
      [&](TCompresseurVideo& b) { b.Reinitialise(this, ligne, num, -1); },
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::ConnexionSortieCompresseur(int num1, TBlocFiltre* pBloc1) {
  TCompresseurVideo* b = BlocDeRang(CompresseursActifs, nbCompresseursActifs, num1);
  return b != nullptr ? b->ConnexionSortieCompresseur(pBloc1) : S_FALSE;
}

HRESULT TFlux::InitialiseSortieAudio(int num, const QString& nom) {
  // An existing number gives S_OK and leaves the renderer as it is, including its name.
  return InitialiseBloc(
      *this, SortiesAudio, nbSortiesAudio, num,
      [&](int idBF, int n) { return std::make_unique<TAudioRenderer>(this, n, nom, idBF); },
      [](TAudioRenderer&) {},
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::Volume(int num, int VdB1) {
  TAudioRenderer* b = BlocDeRang(SortiesAudio, nbSortiesAudio, num);
  return b != nullptr ? b->Volume(VdB1) : S_FALSE;
}

HRESULT TFlux::InitialiseInfiniteTee(int num, const QString& nom) {
  return InitialiseBloc(
      *this, InfiniteTees, nbInfiniteTees, num,
      [&](int idBF, int n) { return std::make_unique<TInfiniteTee>(this, n, nom, idBF); },
      [&](TInfiniteTee& b) { b.Reinitialise(this, b.numero, nom, -1); },
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::ConnecteSortieInfiniteTee(int num, TBlocFiltre* pBloc1) {
  TInfiniteTee* b = BlocDeRang(InfiniteTees, nbInfiniteTees, num);
  return b != nullptr ? b->ConnexionSortieInfiniteTee(pBloc1) : S_FALSE;
}

HRESULT TFlux::InitialiseMixFichier(int num, const QString& nomFichierTamponMF1,
                                    const QString& nomFichierEnregistrementProvMF1,
                                    const QString& nom1) {
  // On an existing writer only the two file names change; its name, its master stream and its
  // interleaving mode are kept.
  return InitialiseBloc(
      *this, MuxFich, nbMF, num,
      [&](int idBF, int n) {
        return std::make_unique<TMuxFichier>(this, n, nom1, idBF, nomFichierTamponMF1,
                                             nomFichierEnregistrementProvMF1);
      },
      [&](TMuxFichier& b) {
        b.setNomFichierTampon(nomFichierTamponMF1);
        b.setNomFichierEnregistrementProv(nomFichierEnregistrementProvMF1);
      },
      [this](std::unique_ptr<TBlocFiltre> b) { return Enregistre(std::move(b)); });
}

HRESULT TFlux::SetNomFichierTampon(int num, const QString& nom) {
  TMuxFichier* b = BlocDeRang(MuxFich, nbMF, num);
  if (b == nullptr) return S_FALSE;
  b->setNomFichierTampon(nom);
  return S_OK;
}

HRESULT TFlux::SetNomFichierEnregistrement(int num, const QString& nom) {
  TMuxFichier* b = BlocDeRang(MuxFich, nbMF, num);
  if (b == nullptr) return S_FALSE;
  b->SetNomFichierEnregistrement(nom);
  return S_OK;
}

HRESULT TFlux::SetNomFichierEnregistrementProv(int num, const QString& nom) {
  TMuxFichier* b = BlocDeRang(MuxFich, nbMF, num);
  if (b == nullptr) return S_FALSE;
  b->setNomFichierEnregistrementProv(nom);
  return S_OK;
}

HRESULT TFlux::SetFluxMaitreMuxFichier(int num, int numFluxMaitre1) {
  TMuxFichier* b = BlocDeRang(MuxFich, nbMF, num);
  return b != nullptr ? b->setFluxMaitre(numFluxMaitre1) : S_FALSE;
}

HRESULT TFlux::setModeEntrelacement(int num, int modeEntrelacement1) {
  TMuxFichier* b = BlocDeRang(MuxFich, nbMF, num);
  return b != nullptr ? b->setModeEntrelacement(modeEntrelacement1) : S_FALSE;
}

// Copies the provisional file of each writer onto its final file. A failure does not keep the
// other writers from being tried, and the last failure is the answer. The provisional files must
// have been filled before, by action 10 of the writers.
HRESULT TFlux::EnregistrerFichiersAviMux() {
  HRESULT r = S_OK;
  for (int k = 0; k < nbMF; ++k) {
    const HRESULT rk = MuxFich[static_cast<std::size_t>(k)]->EnregistreFichierFinal();
    if (rk != S_OK) r = rk;
  }
  return r;
}

void TFlux::GetTailleVideo() {
  for (int k = 0; k < nbFichiersSourceVideoAVI; ++k) {
    GstPad* video = FichiersSourceVideoAVI[static_cast<std::size_t>(k)]->SortieVideo();
    GstCaps* caps = video != nullptr ? gst_pad_get_current_caps(video) : nullptr;
    // A pad has caps only once its format has been negotiated, so the graph normally has to be
    // paused or playing. A source without them is passed over.
    if (caps == nullptr) continue;
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    int l = 0;
    int h = 0;
    // Both sizes are needed, otherwise the previous ones stay. The first source that has caps ends
    // the search in either case, so later files do not change the result.
    if (gst_structure_get_int(s, "width", &l) && gst_structure_get_int(s, "height", &h)) {
      larViFX = l;
      hauViFX = h;
    }
    gst_caps_unref(caps);
    return;
  }
}

// The first AVI source that knows its length in images gives nbImages; if none does, the previous
// value stays.
void TFlux::GetNbImages() {
  for (int k = 0; k < nbFichiersSourceVideoAVI; ++k) {
    GstPad* video = FichiersSourceVideoAVI[static_cast<std::size_t>(k)]->SortieVideo();
    gint64 images = 0;
    if (video != nullptr && gst_pad_query_duration(video, GST_FORMAT_DEFAULT, &images) && images >= 0) {
      nbImages = images;
      return;
    }
  }
}

bool TFlux::AttendFinDeFlux(int delaiMaxMs) {
  if (pipeline_ == nullptr) return false;
  // The end message leaves the bus when it is read and would not be found a second time, so the
  // flag remembers it until LectureFlux starts a new run.
  if (finDeFlux_) return true;
  GstBus* bus = gst_element_get_bus(pipeline_);
  // Blocks the calling thread for at most delaiMaxMs. An error message also ends the wait but
  // gives false, like a timeout. Messages of other kinds met on the way are taken off the bus and
  // dropped.
  GstMessage* m = gst_bus_timed_pop_filtered(
      bus, static_cast<GstClockTime>(delaiMaxMs) * GST_MSECOND,
      static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  gst_object_unref(bus);
  const bool fin = m != nullptr && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
  if (m != nullptr) gst_message_unref(m);
  finDeFlux_ = fin;
  return fin;
}

// Lets the file writers complete their files before the stream stops. Nothing is done without a
// writer, or when the stream has already reached its end, since the writers have then received it.
void TFlux::TermineFichiers() {
  if (nbMF == 0 || pipeline_ == nullptr || finDeFlux_) return;
  GstState actuel = GST_STATE_NULL;
  // A timeout of 0 only reads the current state. Below the paused state no data flows and an end
  // of stream would go nowhere, so there is nothing to wait for.
  gst_element_get_state(pipeline_, &actuel, nullptr, 0);
  if (actuel != GST_STATE_PLAYING && actuel != GST_STATE_PAUSED) return;
  // The sources end their streams; the writers complete their files (index and header) when
  // the end reaches them. A stream that does not end within a few seconds is cut.
  gst_element_send_event(pipeline_, gst_event_new_eos());
  // The answer is not used: after 5,000 ms at most, StopFlux goes on with the stop whether or not
  // the end has arrived.
  AttendFinDeFlux(5000);
}
