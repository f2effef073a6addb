#pragma once
// The hand-over of the video blocks: how a frame crosses from the engine's streaming thread to
// the UI thread without the streaming thread ever waiting for the UI thread.
//
// The sink's callback (streaming thread) parks the frame in a slot and posts its service to the
// UI thread, then returns at once. A frame that arrives while the slot is taken (a frame waits,
// or is being served) is dropped and counted. The UI thread serves the parked frame
// (the posted call, or Sert() called directly by code that drives a graph step by step) and then
// frees the slot. The slot belongs to the sink, so a stream that outlives its block finds the
// slot let go and drops its frames.
#include <QObject>
#include <atomic>
#include <functional>

typedef struct _GstElement GstElement;
typedef struct _GstSample GstSample;

namespace media {

class RemiseImages {
 public:
  // service runs on the UI thread with the parked frame (the slot keeps its reference).
  // occupe and rejets are the block's own flags: a frame is in the slot; frames dropped.
  RemiseImages(std::function<void(GstSample*)> service, std::atomic<bool>& occupe,
               std::atomic<int>& rejets);
  ~RemiseImages();
  RemiseImages(const RemiseImages&) = delete;
  RemiseImages& operator=(const RemiseImages&) = delete;

  // Gives the frames of this application sink to the slot (a previous sink's slot is let go).
  void Branche(GstElement* appsink);
  // Frames for which dejaServi is true are let through without being parked or counted (it runs
  // on the streaming thread, under the slot's lock).
  void IgnoreSi(std::function<bool(GstSample*)> dejaServi) { dejaServi_ = std::move(dejaServi); }
  // Lets go of the slot: a parked frame is released, later frames are dropped.
  void Lache();

  // What the sink's callback does with each frame (it is the streaming thread's only way in);
  // takes over the sample's reference.
  void Recoit(GstSample* echantillon);
  // Parks the frame or drops and counts it; the slot's lock is held by the caller.
  void DeposeSousVerrou(GstSample* echantillon);
  // Serves the parked frame on the calling (UI) thread: true when one was served.
  bool Sert();
  // True while a frame is being served.
  bool EnService() const;
  // For code that drives a graph step by step (tests): blocks the calling thread until a frame
  // waits in the slot, at most delaiMaxMs of real time.
  bool Attend(int delaiMaxMs);

  struct Etat;

 private:
  std::function<void(GstSample*)> service_;
  std::atomic<bool>& occupe_;
  std::atomic<int>& rejets_;
  std::function<bool(GstSample*)> dejaServi_;
  QObject relais_;  // lives on the UI thread; receives the posted services
  Etat* etat_ = nullptr;  // the slot: owned by the sink (freed with it)
};

}  // namespace media
