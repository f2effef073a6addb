#pragma once
// The wait of a video grabber's streaming thread for the UI thread's change of a frame.
//
// A probe watches the buffers that cross one pad of the grabber. While the grabber asks for it
// (its change procedure is to be applied to the stream), the streaming thread makes the buffer
// its own, hands a sample of it to the UI thread and waits; the UI thread serves the frame and
// gives back the changed bytes, which the streaming thread writes into the same buffer before it
// goes downstream. The wait never holds the stream for ever: it ends, and the frame goes on as
// it came, when the graph is being paused or stopped (Suspend), when the block lets go (Lache),
// after a bounded time, and it never starts when the streaming thread is the UI thread.
//
// A buffer handed over this way carries a mark, so the grabber's own hand-over does not deliver
// the same frame a second time (EstServi).
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

typedef struct _GstPad GstPad;
typedef struct _GstSample GstSample;

namespace media {

class AttenteModification {
 public:
  static constexpr int kDelaiMaxMs = 1000;

  // veutModifier runs on the streaming thread (it reads only atomic flags): true when the frame
  // is to be changed. modifie runs on the UI thread with the frame: true with the changed bytes
  // (in the engine's layout) to write back, false when nothing is to be written.
  AttenteModification(std::function<bool()> veutModifier,
                      std::function<bool(GstSample*, std::vector<std::uint8_t>&)> modifie,
                      int delaiMaxMs = kDelaiMaxMs);
  ~AttenteModification();
  AttenteModification(const AttenteModification&) = delete;
  AttenteModification& operator=(const AttenteModification&) = delete;

  // Watches the buffers crossing this pad (a previous pad is let go).
  void Branche(GstPad* pad);
  // Ends a wait in progress (the frame goes on unchanged) and watches no more.
  void Lache();
  // The graph is about to pause or stop: a waiting frame goes on unchanged, later frames do not
  // wait until Reprend.
  void Suspend();
  void Reprend();

  // For code that drives a graph step by step (tests): blocks the calling thread until a frame
  // waits for its change, at most delaiMaxMs of real time; then Sert serves it on the calling
  // thread (true when one was served). The posted service does the same on the UI thread.
  bool Attend(int delaiMaxMs);
  bool Sert();
  // The bound of one wait (tests make it long, to show that the wait ends without it).
  void FixeDelaiMax(int delaiMaxMs) { delaiMaxMs_.store(delaiMaxMs); }

  // True when the sample's buffer was handed to the UI thread by this wait (it is not to be
  // delivered again); clears the mark.
  bool EstServi(GstSample* echantillon);

  struct Etat;
  // Used by the probe (streaming thread) under the state's lock.
  bool VeutModifier() const { return veutModifier_ && veutModifier_(); }
  void Poste();
  int DelaiMaxMs() const { return delaiMaxMs_.load(); }

 private:
  std::function<bool()> veutModifier_;
  std::function<bool(GstSample*, std::vector<std::uint8_t>&)> modifie_;
  std::atomic<int> delaiMaxMs_;
  QObject relais_;  // lives on the UI thread; receives the posted services
  std::shared_ptr<Etat> etat_;
};

}  // namespace media
