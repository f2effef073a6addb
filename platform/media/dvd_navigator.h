#pragma once
// The DVD navigator that the DVD block drives: it reads a DVD volume, shows its video in a
// window and obeys the play, title, chapter, menu and stop commands. The block never reaches the
// disc itself; the navigator in use comes from a factory, so that another navigator (a simulated
// one in the tests) can take the place of the machine's.
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "platform/media/media_result.h"

class QWidget;

namespace media {

class INavigateurDVD {
 public:
  virtual ~INavigateurDVD() = default;
  // Opens the volume (a VIDEO_TS folder) and builds the playback chain; the status of the build.
  virtual int RenderDvdVideoVolume(const QString& volume) = 0;
  // The window that shows the video and receives the navigator's events.
  virtual void SetVideoClippingWindow(QWidget* fenetre) = 0;
  virtual HRESULT SetVideoPosition(const QRect& destination) = 0;
  virtual HRESULT Run() = 0;
  virtual HRESULT PlayForwards(double vitesse) = 0;
  virtual HRESULT PlayTitle(int numTitre) = 0;
  virtual HRESULT PlayChapterInTitle(int numTitre, int numChapitre) = 0;
  virtual HRESULT Stop() = 0;
  // The menu of that identifier (2: the title menu); flush drops what is queued.
  virtual HRESULT ShowMenu(int menu, bool flush) = 0;

  // Where the navigator is, for whoever shows it: the current title (0 in a menu), the current
  // chapter, the number of titles of the disc; -1 when it cannot tell (no disc).
  virtual int TitreCourant() = 0;
  virtual int ChapitreCourant() = 0;
  virtual int NombreTitres() = 0;
  // The playback state: 0 stopped, 1 paused, 2 running.
  virtual int EtatLecture() = 0;
  virtual HRESULT Pause() = 0;
};

// Status of a build without any navigator: nothing was rendered.
inline constexpr int kDvdAucunNavigateur = -1;

using FabriqueNavigateurDVD = std::function<std::unique_ptr<INavigateurDVD>()>;

// The navigator of this machine: the engine's DVD elements (dvd_engine_navigator.h); when the
// engine has none, a navigator that builds nothing and refuses every command with E_FAIL.
std::unique_ptr<INavigateurDVD> NavigateurDVDSysteme();
// Replaces the factory (an empty one goes back to the machine's navigator).
void InstalleFabriqueNavigateurDVD(FabriqueNavigateurDVD fabrique);
std::unique_ptr<INavigateurDVD> NouveauNavigateurDVD();

// The DVD volume read by the DVD block: the configuration PELMORAX_DVD_VOLUME, else
// "/media/cdrom/VIDEO_TS"; a path set here wins until it is set back to empty.
QString VolumeDVD();
void SetVolumeDVD(const QString& chemin);

}  // namespace media
