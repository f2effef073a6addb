#include "platform/bus/local_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <cerrno>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include "platform/time_seam.h"

namespace platform {
namespace {

constexpr int kAttenteConnexionMs = 1000;
// A handle has this many numbers per process id: pid × 64 + k.
constexpr std::int32_t kNumerosParProcessus = 64;

// The endpoints of this process, by their socket's path.
QHash<QString, PointBus*>& PointsDuProcessus() {
  static QHash<QString, PointBus*> points;
  return points;
}

// Writes everything that the socket holds, within the time given.
bool EcritTout(QLocalSocket& socket, const QByteArray& octets, QDeadlineTimer limite) {
  if (socket.write(octets) != octets.size()) return false;
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(static_cast<int>(limite.remainingTime()))) return false;
  }
  return true;
}

}  // namespace

QString PointBus::DossierParDefaut() {
  const QString execution = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return execution.isEmpty() ? QString() : QDir(execution).filePath(QStringLiteral("pelmorax-bus"));
}

PointBus::PointBus(QString dossier) : dossier_(std::move(dossier)) {
  reception_.surTrame = [this](const TrameBus& trame, std::uint64_t connexion) { TrameRecue(trame, connexion); };
  surveillance_.setInterval(kPeriodeSurveillanceMs);
  connect(&surveillance_, &QTimer::timeout, this, [this] { Surveille(); });
}

PointBus::~PointBus() {
  if (!Ouvert()) return;
  PointsDuProcessus().remove(Chemin(poignee_));
  serveur_->close();  // removes the socket's file
  delete serveur_;
}

QString PointBus::Chemin(std::int32_t poignee) const {
  return QDir(dossier_).filePath(QString::number(poignee));
}

bool PointBus::PrepareDossier() const {
  if (dossier_.isEmpty()) return false;
  const QByteArray chemin = QFile::encodeName(dossier_);
  const QFileInfo parent(dossier_);
  if (!QDir().mkpath(parent.absolutePath())) return false;
  if (::mkdir(chemin.constData(), S_IRWXU) != 0 && errno != EEXIST) return false;
  // The folder is the user's own and no one else's: another user's folder, or a link to one,
  // is never joined.
  struct stat infos {};
  if (::lstat(chemin.constData(), &infos) != 0 || !S_ISDIR(infos.st_mode) || infos.st_uid != ::getuid()) return false;
  if ((infos.st_mode & (S_IRWXG | S_IRWXO)) == 0) return true;
  // It was open to others: closed first, then emptied of everything that is not the user's
  // (a socket planted there would receive the user's frames).
  if (::chmod(chemin.constData(), S_IRWXU) != 0) return false;
  const QFileInfoList entrees =
      QDir(dossier_).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& e : entrees) {
    struct stat f {};
    const QByteArray nom = QFile::encodeName(e.absoluteFilePath());
    if (::lstat(nom.constData(), &f) != 0) continue;
    if (f.st_uid == ::getuid()) continue;
    if (S_ISDIR(f.st_mode) ? !QDir(e.absoluteFilePath()).removeRecursively() : ::unlink(nom.constData()) != 0)
      return false;
  }
  return true;
}

bool PointBus::Ouvre() {
  if (Ouvert()) return true;
  if (!PrepareDossier()) return false;
  auto* serveur = new QLocalServer;
  const std::int32_t base = static_cast<std::int32_t>(::getpid()) * kNumerosParProcessus;
  for (std::int32_t k = 0; k < kNumerosParProcessus; ++k) {
    const std::int32_t poignee = base + k;
    // 65535 addresses every endpoint in the messaging component's calls.
    if (poignee <= 0 || poignee == 65535) continue;
    // An endpoint left behind by a process that ended without closing it keeps its number:
    // the peers that list it would take a newcomer under that number for the one they knew.
    if (QFileInfo::exists(Chemin(poignee))) continue;
    if (!serveur->listen(Chemin(poignee))) continue;
    serveur_ = serveur;
    serveur_->setParent(nullptr);
    poignee_ = poignee;
    PointsDuProcessus().insert(Chemin(poignee_), this);
    connect(serveur_, &QLocalServer::newConnection, this, [this] { NouvelleConnexion(); });
    surveillance_.start();
    return true;
  }
  delete serveur;
  return false;
}

void PointBus::NouvelleConnexion() {
  while (QLocalSocket* socket = serveur_->nextPendingConnection()) reception_.Accueille(socket);
}

void PointBus::TrameRecue(const TrameBus& trame, std::uint64_t connexion) {
  if (trame.genre == GenreTrame::Donnees) {
    reception_.Repond(connexion, EncodeReponse(Recoit(trame)));
  } else if (surTramePostee) {
    surTramePostee(trame);
  }
}

std::int32_t PointBus::Recoit(const TrameBus& trame) { return surDonnees ? surDonnees(trame) : -1; }

void PointBus::Surveille() {
  reception_.Surveille();
  envois_.Surveille();
}

bool PointBus::EnService(std::int32_t poignee) const {
  if (poignee <= 0) return false;
  const QString chemin = Chemin(poignee);
  return PointsDuProcessus().contains(chemin) || QFileInfo::exists(chemin);
}

bool PointBus::Poste(std::int32_t destinataire, const TrameBus& trame) {
  if (!Ouvert()) return false;
  const QString chemin = Chemin(destinataire);
  if (PointBus* voisin = PointsDuProcessus().value(chemin, nullptr)) {
    // Handled later by this process's own event loop, as a posted frame from outside is; a
    // receiver destroyed meanwhile receives nothing.
    QMetaObject::invokeMethod(
        voisin, [voisin, trame] { if (voisin->surTramePostee) voisin->surTramePostee(trame); },
        Qt::QueuedConnection);
    return true;
  }
  // An endpoint that is not there costs one look at the folder, nothing more.
  if (!QFileInfo::exists(chemin)) return false;
  return envois_.Poste(chemin, EncodeTrame(trame));
}

void PointBus::PosteATous(const TrameBus& trame) {
  if (!Ouvert()) return;
  const QFileInfoList entrees = QDir(dossier_).entryInfoList(QDir::System | QDir::Files | QDir::Hidden, QDir::Name);
  for (const QFileInfo& e : entrees) {
    bool nombre = false;
    const std::int32_t poignee = e.fileName().toInt(&nombre);
    if (!nombre || e.fileName() != QString::number(poignee) || poignee == poignee_) continue;
    if (e.ownerId() != ::getuid()) continue;  // never the user's frames to another user's socket
    Poste(poignee, trame);
  }
}

std::optional<std::int32_t> PointBus::Envoie(std::int32_t destinataire, const TrameBus& trame) {
  if (!Ouvert()) return std::nullopt;
  const QString chemin = Chemin(destinataire);
  if (PointBus* voisin = PointsDuProcessus().value(chemin, nullptr)) return voisin->Recoit(trame);
  QLocalSocket socket;
  socket.connectToServer(chemin);
  if (!socket.waitForConnected(kAttenteConnexionMs)) return std::nullopt;
  const QDeadlineTimer limite(kAttenteReponseMs);
  if (!EcritTout(socket, EncodeTrame(trame), limite)) return std::nullopt;
  QByteArray reponse;
  while (reponse.size() < kTailleReponse) {
    if (limite.hasExpired()) return std::nullopt;
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(limite.remainingTime())))
      return std::nullopt;
    reponse += socket.read(kTailleReponse - reponse.size());
  }
  std::int32_t resultat = 0;
  if (!DecodeReponse(reponse, resultat)) return std::nullopt;
  return resultat;
}

}  // namespace platform
