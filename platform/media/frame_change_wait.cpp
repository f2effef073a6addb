/*
 * Lets a streaming thread stop on a frame until the UI thread has changed it, without risking a
 * deadlock between the two. The probe builds a request, posts Sert to the UI thread and sleeps on
 * the condition variable; Sert takes the sample, calls the change procedure without the lock and
 * hands the bytes back. Each request moves through its phases under the lock of the shared state,
 * so a result that comes after a timeout or a cancellation is dropped. The probe holds the state
 * by shared pointer and can therefore finish after the block has let go.
 */
#include "platform/media/frame_change_wait.h"

#include <gst/gst.h>

#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace media {

// EnAttente becomes EnService when Sert takes the sample, then Faite when the bytes are ready.
// Either of the first two can become Annulee, after which the frame passes unchanged.
struct RemiseSynchrone {
  enum class Phase { EnAttente, EnService, Faite, Annulee };
  Phase phase = Phase::EnAttente;
  GstSample* echantillon = nullptr;  // until the UI thread takes it
  std::vector<std::uint8_t> octets;
  bool aEcrire = false;
};

struct AttenteModification::Etat {
  std::mutex verrou;
  std::condition_variable signal;
  AttenteModification* proprio = nullptr;  // cleared when the block lets go
  QThread* threadUI = nullptr;
  bool suspendue = false;
  std::shared_ptr<RemiseSynchrone> demande;  // the frame that waits, if any
  GstPad* pad = nullptr;                     // a reference of our own
  gulong sonde = 0;
};

namespace {

using EtatAttente = AttenteModification::Etat;
using Phase = RemiseSynchrone::Phase;

// The mark's value is the address of the owner, so one grabber does not take another's mark for
// its own.
GQuark MarqueServi() {
  static const GQuark q = g_quark_from_static_string("pelmorax-frame-served-for-change");
  return q;
}

// Ends the frame's wait: it goes on as it came (the caller holds the lock).
void AnnuleSousVerrou(EtatAttente& etat) {
  if (etat.demande && (etat.demande->phase == Phase::EnAttente ||
                       etat.demande->phase == Phase::EnService))
    etat.demande->phase = Phase::Annulee;
  etat.signal.notify_all();
}

GstPadProbeReturn SondeModification(GstPad* pad, GstPadProbeInfo* info, gpointer donnees) {
  // A copy, not a reference: Lache may remove the probe and free its data while this call still
  // waits.
  const std::shared_ptr<EtatAttente> etat = *static_cast<std::shared_ptr<EtatAttente>*>(donnees);
  GstBuffer* tampon = GST_PAD_PROBE_INFO_BUFFER(info);
  if (tampon == nullptr) return GST_PAD_PROBE_OK;
  std::unique_lock<std::mutex> garde(etat->verrou);
  // The order matters: proprio is tested before it is used, and VeutModifier runs last, under the
  // lock. Lache clears proprio under the same lock, so the block cannot let go in the middle of
  // the call.
  const bool attendre = etat->proprio != nullptr && !etat->suspendue && !etat->demande &&
                        QThread::currentThread() != etat->threadUI &&
                        etat->proprio->VeutModifier();
  if (!attendre) {
    // A buffer of a pool may come back with an old mark.
    if (gst_mini_object_get_qdata(GST_MINI_OBJECT_CAST(tampon), MarqueServi()) != nullptr)
      gst_mini_object_set_qdata(GST_MINI_OBJECT_CAST(tampon), MarqueServi(), nullptr, nullptr);
    return GST_PAD_PROBE_OK;
  }
  // This may return a copy and drop the original, so the probe info must be pointed at the result.
  tampon = gst_buffer_make_writable(tampon);
  GST_PAD_PROBE_INFO_DATA(info) = tampon;
  gst_mini_object_set_qdata(GST_MINI_OBJECT_CAST(tampon), MarqueServi(), etat->proprio, nullptr);
  GstCaps* caps = gst_pad_get_current_caps(pad);
  auto demande = std::make_shared<RemiseSynchrone>();
  // The sample holds a second reference on the buffer, which stays unwritable until the sample is
  // released.
  demande->echantillon = gst_sample_new(tampon, caps, nullptr, nullptr);
  if (caps != nullptr) gst_caps_unref(caps);
  etat->demande = demande;
  etat->proprio->Poste();
  etat->signal.notify_all();
  // The wait releases the lock, which lets Sert in. proprio may be null afterwards and is not used
  // again.
  etat->signal.wait_for(garde, std::chrono::milliseconds(etat->proprio->DelaiMaxMs()), [&] {
    return demande->phase == Phase::Faite || demande->phase == Phase::Annulee;
  });
  if (demande->phase != Phase::Faite) {
    if (demande->phase == Phase::EnAttente)  // never taken: the hand-over may still show it
      gst_mini_object_set_qdata(GST_MINI_OBJECT_CAST(tampon), MarqueServi(), nullptr, nullptr);
    // Tells a Sert still at work that nobody waits any more: it finds the phase changed and drops
    // its bytes.
    demande->phase = Phase::Annulee;
  }
  if (etat->demande == demande) etat->demande.reset();
  if (demande->echantillon != nullptr) gst_sample_unref(demande->echantillon);
  demande->echantillon = nullptr;
  std::vector<std::uint8_t> octets;
  if (demande->phase == Phase::Faite && demande->aEcrire) octets.swap(demande->octets);
  // The copy into the buffer needs no lock. Bytes whose count differs from the buffer's size are
  // ignored and the frame goes on as it came.
  garde.unlock();
  // The UI thread let go of its sample before it finished, so the buffer is ours alone again.
  if (!octets.empty() && octets.size() == gst_buffer_get_size(tampon) &&
      gst_buffer_is_writable(tampon))
    gst_buffer_fill(tampon, 0, octets.data(), octets.size());
  return GST_PAD_PROBE_OK;
}

void LibereDonneesSonde(gpointer donnees) { delete static_cast<std::shared_ptr<EtatAttente>*>(donnees); }

}  // namespace

AttenteModification::AttenteModification(
    std::function<bool()> veutModifier,
    std::function<bool(GstSample*, std::vector<std::uint8_t>&)> modifie, int delaiMaxMs)
    : veutModifier_(std::move(veutModifier)), modifie_(std::move(modifie)), delaiMaxMs_(delaiMaxMs) {}

AttenteModification::~AttenteModification() { Lache(); }

// With a null pad the state still exists, but no probe feeds it, so Attend runs to its timeout and
// Sert returns false.
void AttenteModification::Branche(GstPad* pad) {
  Lache();
  etat_ = std::make_shared<Etat>();
  etat_->proprio = this;
  etat_->threadUI = relais_.thread();
  if (pad == nullptr) return;
  etat_->pad = GST_PAD_CAST(gst_object_ref(pad));
  etat_->sonde = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, SondeModification,
                                   new std::shared_ptr<Etat>(etat_), LibereDonneesSonde);
}

// The waiting thread is released first, and the probe is removed after the lock is dropped, so our
// lock is not held while GStreamer works on the pad.
void AttenteModification::Lache() {
  if (!etat_) return;
  GstPad* pad = nullptr;
  gulong sonde = 0;
  {
    std::lock_guard<std::mutex> garde(etat_->verrou);
    etat_->proprio = nullptr;
    AnnuleSousVerrou(*etat_);
    pad = etat_->pad;
    sonde = etat_->sonde;
    etat_->pad = nullptr;
    etat_->sonde = 0;
  }
  if (pad != nullptr) {
    if (sonde != 0) gst_pad_remove_probe(pad, sonde);
    gst_object_unref(pad);
  }
  etat_.reset();
}

void AttenteModification::Suspend() {
  if (!etat_) return;
  std::lock_guard<std::mutex> garde(etat_->verrou);
  etat_->suspendue = true;
  AnnuleSousVerrou(*etat_);
}

void AttenteModification::Reprend() {
  if (!etat_) return;
  std::lock_guard<std::mutex> garde(etat_->verrou);
  etat_->suspendue = false;
}

// Queued even when called on the UI thread. Qt drops the call if relais_ is destroyed before it
// runs.
void AttenteModification::Poste() {
  QMetaObject::invokeMethod(&relais_, [this] { Sert(); }, Qt::QueuedConnection);
}

bool AttenteModification::Attend(int delaiMaxMs) {
  if (!etat_) return false;
  std::unique_lock<std::mutex> garde(etat_->verrou);
  return etat_->signal.wait_for(garde, std::chrono::milliseconds(delaiMaxMs), [this] {
    return etat_->demande && etat_->demande->phase == Phase::EnAttente;
  });
}

bool AttenteModification::Sert() {
  if (!etat_) return false;
  // The change procedure may lead to Lache, which resets etat_; this copy keeps the lock and the
  // request alive to the end.
  const std::shared_ptr<Etat> etat = etat_;
  std::shared_ptr<RemiseSynchrone> demande;
  GstSample* echantillon = nullptr;
  {
    std::lock_guard<std::mutex> garde(etat->verrou);
    demande = etat->demande;
    // The posted call and a direct call may both come for one frame; the second finds the phase
    // moved on and returns false.
    if (!demande || demande->phase != Phase::EnAttente) return false;
    demande->phase = Phase::EnService;
    echantillon = demande->echantillon;
    demande->echantillon = nullptr;
  }
  std::vector<std::uint8_t> octets;
  bool aEcrire = false;
  try {
    if (modifie_) aEcrire = modifie_(echantillon, octets);
  } catch (...) {
    aEcrire = false;  // a failing procedure loses the change; the frame goes on as it came
  }
  // Released before the phase becomes Faite, because the streaming thread can write only once it
  // holds the sole reference.
  gst_sample_unref(echantillon);
  std::lock_guard<std::mutex> garde(etat->verrou);
  if (demande->phase == Phase::EnService) {
    demande->phase = Phase::Faite;
    demande->octets = std::move(octets);
    demande->aEcrire = aEcrire;
  }
  etat->signal.notify_all();
  return true;
}

bool AttenteModification::EstServi(GstSample* echantillon) {
  GstBuffer* tampon = echantillon != nullptr ? gst_sample_get_buffer(echantillon) : nullptr;
  if (tampon == nullptr) return false;
  if (gst_mini_object_get_qdata(GST_MINI_OBJECT_CAST(tampon), MarqueServi()) != this)
    return false;
  gst_mini_object_set_qdata(GST_MINI_OBJECT_CAST(tampon), MarqueServi(), nullptr, nullptr);
  return true;
}

}  // namespace media
