/*
 * Chooses the DVD navigator and the volume that the DVD block gets. Both choices sit in one record
 * guarded by a mutex: an installed factory wins over the machine's navigator, and a path set by
 * the program wins over the environment, then over a fixed default. A change counts for later
 * calls; a navigator already handed out stays as it is.
 */
#include "platform/media/dvd_navigator.h"

#include <mutex>

#include "platform/media/dvd_engine_navigator.h"

namespace media {

namespace {

// No navigator on this machine: the chain is never built and every command is refused.
class NavigateurAbsent final : public INavigateurDVD {
 public:
  int RenderDvdVideoVolume(const QString&) override { return kDvdAucunNavigateur; }
  void SetVideoClippingWindow(QWidget*) override {}
  HRESULT SetVideoPosition(const QRect&) override { return E_FAIL; }
  HRESULT Run() override { return E_FAIL; }
  HRESULT PlayForwards(double) override { return E_FAIL; }
  HRESULT PlayTitle(int) override { return E_FAIL; }
  HRESULT PlayChapterInTitle(int, int) override { return E_FAIL; }
  HRESULT Stop() override { return E_FAIL; }
  HRESULT ShowMenu(int, bool) override { return E_FAIL; }
  HRESULT Pause() override { return E_FAIL; }
  int TitreCourant() override { return -1; }
  int ChapitreCourant() override { return -1; }
  int NombreTitres() override { return -1; }
  int EtatLecture() override { return 0; }
};

struct ConfigurationDVD {
  std::mutex verrou;
  FabriqueNavigateurDVD fabrique;
  QString volume;
};

// Built at first use, so the constructor of another static object may already call in here.
ConfigurationDVD& configuration() {
  static ConfigurationDVD c;
  return c;
}

}  // namespace

std::unique_ptr<INavigateurDVD> NavigateurDVDSysteme() {
  if (NavigateurDVDMoteur::Disponible()) return std::make_unique<NavigateurDVDMoteur>();
  return std::make_unique<NavigateurAbsent>();
}

void InstalleFabriqueNavigateurDVD(FabriqueNavigateurDVD fabrique) {
  std::lock_guard<std::mutex> g(configuration().verrou);
  configuration().fabrique = std::move(fabrique);
}

std::unique_ptr<INavigateurDVD> NouveauNavigateurDVD() {
  // The factory is copied under the lock and run once it is released: a factory that calls
  // VolumeDVD would otherwise lock the same non-recursive mutex twice.
  FabriqueNavigateurDVD f;
  {
    std::lock_guard<std::mutex> g(configuration().verrou);
    f = configuration().fabrique;
  }
  return f ? f() : NavigateurDVDSysteme();
}

QString VolumeDVD() {
  {
    std::lock_guard<std::mutex> g(configuration().verrou);
    if (!configuration().volume.isEmpty()) return configuration().volume;
  }
  // Blanks around the value are dropped: " /mnt/dvd " gives "/mnt/dvd", and a value of blanks
  // alone gives the default.
  const QString env = qEnvironmentVariable("PELMORAX_DVD_VOLUME").trimmed();
  return env.isEmpty() ? QStringLiteral("/media/cdrom/VIDEO_TS") : env;
}

void SetVolumeDVD(const QString& chemin) {
  std::lock_guard<std::mutex> g(configuration().verrou);
  configuration().volume = chemin;
}

}  // namespace media
