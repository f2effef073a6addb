/*
 * Passes frames through a one-place slot that moves from Vide to EnAttente when a frame is parked,
 * to EnService while it is served, and back to Vide. The slot is a separate heap object shared by
 * the block and the sink, and its lock guards the phase, the parked sample and both ownership
 * marks. Either side may leave first: proprio becomes null when the block goes, partiDuPuits true
 * when the sink goes, and whichever leaves last deletes the slot.
 */
#include "platform/media/sample_handover.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace media {

struct RemiseImages::Etat {
  enum class Phase { Vide, EnAttente, EnService };
  std::mutex verrou;
  std::condition_variable signal;
  RemiseImages* proprio = nullptr;  // cleared when the block lets go of the slot
  Phase phase = Phase::Vide;
  GstSample* attente = nullptr;
  bool partiDuPuits = false;
};

namespace {

using EtatRemise = RemiseImages::Etat;

// Returns GST_FLOW_OK for dropped frames too, so that a busy or abandoned slot does not stop the
// stream.
GstFlowReturn NouvelleImage(GstAppSink* puits, gpointer donnees) {
  auto* etat = static_cast<EtatRemise*>(donnees);
  GstSample* echantillon = gst_app_sink_pull_sample(puits);
  if (echantillon == nullptr) return GST_FLOW_OK;
  // The block lets go of the slot under this lock, so an owner seen here stays alive until the
  // frame is parked or dropped.
  std::lock_guard<std::mutex> garde(etat->verrou);
  if (etat->proprio == nullptr) {
    gst_sample_unref(echantillon);
  } else {
    etat->proprio->DeposeSousVerrou(echantillon);
  }
  return GST_FLOW_OK;
}

// Destroy notification given to the sink together with the callbacks; it ends the sink's hold on
// the slot.
void LibereEtat(gpointer donnees) {
  auto* etat = static_cast<EtatRemise*>(donnees);
  bool supprime = false;
  {
    std::lock_guard<std::mutex> garde(etat->verrou);
    etat->partiDuPuits = true;
    if (etat->attente != nullptr) gst_sample_unref(etat->attente);
    etat->attente = nullptr;
    supprime = etat->proprio == nullptr;
  }
  // Deleting must wait until the guard's scope has closed, because the mutex lives inside the
  // slot.
  if (supprime) delete etat;
}

}  // namespace

RemiseImages::RemiseImages(std::function<void(GstSample*)> service, std::atomic<bool>& occupe,
                           std::atomic<int>& rejets)
    : service_(std::move(service)), occupe_(occupe), rejets_(rejets) {
  etat_ = new Etat;
  etat_->proprio = this;
  etat_->partiDuPuits = true;  // no sink holds it yet
}

RemiseImages::~RemiseImages() { Lache(); }

void RemiseImages::Lache() {
  if (etat_ == nullptr) return;
  bool supprime = false;
  {
    std::lock_guard<std::mutex> garde(etat_->verrou);
    etat_->proprio = nullptr;
    if (etat_->attente != nullptr) gst_sample_unref(etat_->attente);
    etat_->attente = nullptr;
    etat_->phase = Etat::Phase::Vide;
    etat_->signal.notify_all();
    supprime = etat_->partiDuPuits;
  }
  if (supprime) delete etat_;
  etat_ = nullptr;
  occupe_ = false;
}

void RemiseImages::Branche(GstElement* appsink) {
  Lache();
  // partiDuPuits stays false here: from the next calls on, the sink holds the slot until
  // LibereEtat runs.
  etat_ = new Etat;
  etat_->proprio = this;
  GstAppSinkCallbacks rappels{};
  rappels.new_sample = NouvelleImage;
  gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &rappels, etat_, LibereEtat);
}

void RemiseImages::Recoit(GstSample* echantillon) {
  if (echantillon == nullptr) return;
  if (etat_ == nullptr) {
    gst_sample_unref(echantillon);
    return;
  }
  std::lock_guard<std::mutex> garde(etat_->verrou);
  DeposeSousVerrou(echantillon);
}

void RemiseImages::DeposeSousVerrou(GstSample* echantillon) {
  if (dejaServi_ && dejaServi_(echantillon)) {
    gst_sample_unref(echantillon);
    return;
  }
  if (etat_->phase != Etat::Phase::Vide) {
    rejets_.fetch_add(1);
    gst_sample_unref(echantillon);
  } else {
    etat_->attente = echantillon;
    etat_->phase = Etat::Phase::EnAttente;
    occupe_ = true;
    // The call is queued on relais_, so Qt discards it if this object is destroyed first. If a
    // direct Sert() has already served the frame, the queued call finds nothing waiting and
    // returns false.
    QMetaObject::invokeMethod(&relais_, [this] { Sert(); }, Qt::QueuedConnection);
  }
  etat_->signal.notify_all();
}

bool RemiseImages::Sert() {
  if (etat_ == nullptr) return false;
  GstSample* echantillon = nullptr;
  {
    std::lock_guard<std::mutex> garde(etat_->verrou);
    if (etat_->phase != Etat::Phase::EnAttente) return false;
    etat_->phase = Etat::Phase::EnService;
    echantillon = etat_->attente;
    // The reference moves from the slot to this call, so a Lache() made during the service cannot
    // release the sample a second time. The lock is then dropped, which lets the streaming thread
    // reject frames while the service runs.
    etat_->attente = nullptr;
  }
  Etat* etat = etat_;
  try {
    if (service_) service_(echantillon);
  } catch (...) {
    // A failing user procedure loses this frame; the slot is ready for the next one.
  }
  gst_sample_unref(echantillon);
  // The service may itself have called Lache(); etat_ is then null and the old slot must not be
  // touched.
  if (etat == etat_ && etat_ != nullptr) {
    std::lock_guard<std::mutex> garde(etat_->verrou);
    etat_->phase = Etat::Phase::Vide;
    occupe_ = false;
    etat_->signal.notify_all();
  }
  return true;
}

bool RemiseImages::EnService() const {
  if (etat_ == nullptr) return false;
  std::lock_guard<std::mutex> garde(etat_->verrou);
  return etat_->phase == Etat::Phase::EnService;
}

bool RemiseImages::Attend(int delaiMaxMs) {
  if (etat_ == nullptr) return false;
  std::unique_lock<std::mutex> garde(etat_->verrou);
  // Drops and finished services also signal, hence the test of the phase at each wake-up; a
  // timeout gives false.
  return etat_->signal.wait_for(garde, std::chrono::milliseconds(delaiMaxMs),
                                [this] { return etat_->phase == Etat::Phase::EnAttente; });
}

}  // namespace media
