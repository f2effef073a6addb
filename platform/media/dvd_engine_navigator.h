#pragma once
// The machine's DVD navigator, over the engine's DVD player bin (`rsndvdbin`: libdvdnav and
// libdvdread). It opens a DVD volume (a VIDEO_TS folder, the folder above it, or a drive's
// device), decodes the disc's video into the window it is given and its sound into the machine's
// sound output (the sink that plays nothing when TAudioRenderer's output is silenced), and obeys
// the title, chapter, menu, run, pause and stop commands.
//
// The chain is built and brought to pause (first picture decoded) when the volume is rendered;
// a volume that cannot be opened leaves no chain: the render reports VFW_E_DVD_RENDERFAIL with
// the engine's message, and every later command answers VFW_E_DVD_GRAPHNOTREADY. Title and
// chapter jumps and menus act on the disc's navigator directly, so they take effect before the
// command returns; while paused, the picture of the new place is shown. Stop closes the disc;
// the next command opens it again from its start.
//
// Pictures cross from the engine's streaming thread to the UI thread through the hand-over
// (sample_handover.h); a picture that arrives while the previous one waits is dropped.
#include <QPointer>
#include <QString>
#include <atomic>
#include <mutex>

#include "platform/media/dvd_navigator.h"
#include "platform/media/sample_handover.h"

typedef struct _GstElement GstElement;
typedef struct _GstSample GstSample;
typedef struct _GstPad GstPad;
typedef struct _GstBus GstBus;
typedef struct _GstMessage GstMessage;
class TSurfaceVideo;

namespace media {

class NavigateurDVDMoteur final : public INavigateurDVD {
 public:
  // True when the engine has its DVD elements.
  static bool Disponible();

  NavigateurDVDMoteur();
  ~NavigateurDVDMoteur() override;

  int RenderDvdVideoVolume(const QString& volume) override;
  void SetVideoClippingWindow(QWidget* fenetre) override;
  HRESULT SetVideoPosition(const QRect& destination) override;
  HRESULT Run() override;
  HRESULT Pause() override;
  // Only the normal forward speed (1.0) is offered; it resumes playback.
  HRESULT PlayForwards(double vitesse) override;
  HRESULT PlayTitle(int numTitre) override;
  HRESULT PlayChapterInTitle(int numTitre, int numChapitre) override;
  HRESULT Stop() override;
  // Menus 2 title, 3 root, 4 sub-picture, 5 audio, 6 angle, 7 chapter; a disc without that
  // menu answers VFW_E_DVD_INVALIDDOMAIN.
  HRESULT ShowMenu(int menu, bool flush) override;
  int TitreCourant() override;
  int ChapitreCourant() override;
  int NombreTitres() override;
  int EtatLecture() override;

  // The engine's last error message (why the volume could not be rendered).
  QString MessageErreur() const;
  // The surface that shows the pictures inside the clipping window (nullptr without a window).
  TSurfaceVideo* Surface() const;
  // The hand-over of the pictures (code that drives playback step by step serves it itself).
  RemiseImages& Remise() { return remise_; }
  int ImagesMontrees() const { return imagesMontrees_; }

 private:
  // The chain paused with its first picture: S_OK, else the failure (the chain is taken down).
  HRESULT MetEnPause();
  // Builds the chain for volume_ and pauses it: S_OK or VFW_E_DVD_RENDERFAIL (kDvdAucunNavigateur
  // without the engine's DVD elements).
  int Construit();
  void MontreImageDePause();
  HRESULT Seek(const char* format, int valeur);
  int Interroge(const char* format, bool duree);
  void Demonte();
  void Sert(GstSample* echantillon);
  static void PadAjoute(GstElement* element, GstPad* pad, void* donnees);
  static int MessageDuBus(GstBus* bus, GstMessage* message, void* donnees);

  QString volume_;
  bool arrete_ = false;  // stopped by Stop: the next command opens the disc again
  GstElement* pipeline_ = nullptr;
  GstElement* lecteur_ = nullptr;  // the DVD bin, inside the pipeline
  GstElement* puitsVideo_ = nullptr;  // the pictures' sink, inside the pipeline
  GstElement* entreeVideo_ = nullptr;
  GstElement* entreeAudio_ = nullptr;
  QPointer<TSurfaceVideo> surface_;
  QRect destination_;
  mutable std::mutex verrouErreur_;
  QString erreur_;
  std::atomic<bool> occupe_{false};
  std::atomic<int> rejets_{0};
  int imagesMontrees_ = 0;
  RemiseImages remise_;
};

}  // namespace media
