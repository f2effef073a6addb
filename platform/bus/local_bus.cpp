#include "platform/bus/local_bus.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr char kMarqueTrame[] = "PMXB";
constexpr char kMarqueReponse[] = "PMXA";
constexpr qsizetype kEntete = 8;  // the mark and the length
constexpr int kAttenteConnexionMs = 1000;
// A handle has this many numbers per process id: pid × 64 + k.
constexpr std::int32_t kNumerosParProcessus = 64;

// The endpoints of this process, by their socket's path.
QHash<QString, PointBus*>& PointsDuProcessus() {
  static QHash<QString, PointBus*> points;
  return points;
}

template <typename T>
void Ajoute(QByteArray& octets, T valeur) {
  char tampon[sizeof(T)];
  qToBigEndian(valeur, tampon);
  octets.append(tampon, static_cast<qsizetype>(sizeof(T)));
}

// A reader that never goes past the end of its bytes.
class Lecteur {
 public:
  Lecteur(const char* debut, qsizetype taille) : p_(debut), reste_(taille) {}
  template <typename T>
  bool Lit(T& valeur) {
    if (reste_ < static_cast<qsizetype>(sizeof(T))) return false;
    valeur = qFromBigEndian<T>(p_);
    p_ += sizeof(T);
    reste_ -= static_cast<qsizetype>(sizeof(T));
    return true;
  }
  bool LitOctets(qsizetype n, QByteArray& octets) {
    if (n < 0 || reste_ < n) return false;
    octets = QByteArray(p_, n);
    p_ += n;
    reste_ -= n;
    return true;
  }
  qsizetype Reste() const { return reste_; }

 private:
  const char* p_;
  qsizetype reste_;
};

// Writes everything that the socket holds, within the time given.
bool EcritTout(QLocalSocket& socket, const QByteArray& octets, QDeadlineTimer limite) {
  if (socket.write(octets) != octets.size()) return false;
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(static_cast<int>(limite.remainingTime()))) return false;
  }
  return true;
}

}  // namespace

QByteArray EncodeTrame(const TrameBus& trame) {
  const QString nom = trame.nom.left(kLongueurMaxNom);
  QByteArray corps;
  Ajoute<std::uint8_t>(corps, static_cast<std::uint8_t>(trame.genre));
  Ajoute<std::int32_t>(corps, trame.expediteur);
  Ajoute<std::uint16_t>(corps, static_cast<std::uint16_t>(nom.size()));
  for (const QChar c : nom) Ajoute<std::uint16_t>(corps, c.unicode());
  Ajoute<std::int32_t>(corps, trame.typeDonnees);
  Ajoute<std::uint32_t>(corps, static_cast<std::uint32_t>(trame.octets.size()));
  corps.append(trame.octets);
  QByteArray trameEcrite(kMarqueTrame, 4);
  Ajoute<std::uint32_t>(trameEcrite, static_cast<std::uint32_t>(corps.size()));
  trameEcrite.append(corps);
  return trameEcrite;
}

EtatDecodage DecodeTrame(const QByteArray& tampon, TrameBus& trame, qsizetype& lus) {
  const qsizetype marque = std::min<qsizetype>(tampon.size(), 4);
  if (std::memcmp(tampon.constData(), kMarqueTrame, static_cast<std::size_t>(marque)) != 0)
    return EtatDecodage::Invalide;
  if (tampon.size() < kEntete) return EtatDecodage::Incomplete;
  const std::uint32_t longueur = qFromBigEndian<std::uint32_t>(tampon.constData() + 4);
  if (longueur > kTailleMaxTrame) return EtatDecodage::Invalide;
  if (tampon.size() - kEntete < static_cast<qsizetype>(longueur)) return EtatDecodage::Incomplete;

  Lecteur l(tampon.constData() + kEntete, static_cast<qsizetype>(longueur));
  std::uint8_t genre = 0;
  std::uint16_t longueurNom = 0;
  std::uint32_t nbOctets = 0;
  TrameBus t;
  if (!l.Lit(genre) || genre < 1 || genre > 4) return EtatDecodage::Invalide;
  t.genre = static_cast<GenreTrame>(genre);
  if (!l.Lit(t.expediteur) || !l.Lit(longueurNom)) return EtatDecodage::Invalide;
  if (longueurNom > kLongueurMaxNom) return EtatDecodage::Invalide;
  for (int i = 0; i < longueurNom; ++i) {
    std::uint16_t c = 0;
    if (!l.Lit(c)) return EtatDecodage::Invalide;
    t.nom.append(QChar(c));
  }
  if (!l.Lit(t.typeDonnees) || !l.Lit(nbOctets)) return EtatDecodage::Invalide;
  if (!l.LitOctets(static_cast<qsizetype>(nbOctets), t.octets) || l.Reste() != 0)
    return EtatDecodage::Invalide;
  trame = std::move(t);
  lus = kEntete + static_cast<qsizetype>(longueur);
  return EtatDecodage::Complete;
}

QString PointBus::DossierParDefaut() {
  const QString execution = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return execution.isEmpty() ? QString() : QDir(execution).filePath(QStringLiteral("pelmorax-bus"));
}

PointBus::PointBus(QString dossier) : dossier_(std::move(dossier)) {}

PointBus::~PointBus() {
  if (!Ouvert()) return;
  PointsDuProcessus().remove(Chemin(poignee_));
  serveur_->close();  // removes the socket's file
  delete serveur_;
}

QString PointBus::Chemin(std::int32_t poignee) const {
  return QDir(dossier_).filePath(QString::number(poignee));
}

bool PointBus::Ouvre() {
  if (Ouvert()) return true;
  if (dossier_.isEmpty() || !QDir().mkpath(dossier_)) return false;
  // The folder is the user's own and no one else's: another user's folder is never joined.
  const QFileInfo infos(dossier_);
  if (infos.ownerId() != ::getuid()) return false;
  QFile::setPermissions(dossier_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
    return true;
  }
  delete serveur;
  return false;
}

void PointBus::NouvelleConnexion() {
  while (QLocalSocket* socket = serveur_->nextPendingConnection()) {
    socket->setParent(this);
    socket->setReadBufferSize(0);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Lit(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->bytesAvailable() > 0) Lit(socket);
  }
}

void PointBus::Lit(QLocalSocket* socket) {
  QPointer<QLocalSocket> garde(socket);
  QByteArray tampon = socket->property("tampon").toByteArray() + socket->readAll();
  for (;;) {
    TrameBus trame;
    qsizetype lus = 0;
    const EtatDecodage etat = DecodeTrame(tampon, trame, lus);
    if (etat == EtatDecodage::Invalide) {
      // A sender that does not speak the bus, or a frame too large: its connection is dropped.
      socket->abort();
      socket->deleteLater();
      return;
    }
    if (etat == EtatDecodage::Incomplete) break;
    tampon.remove(0, lus);
    socket->setProperty("tampon", tampon);
    if (trame.genre == GenreTrame::Donnees) {
      const std::int32_t reponse = Recoit(trame);
      if (garde.isNull()) return;
      QByteArray r(kMarqueReponse, 4);
      Ajoute<std::int32_t>(r, reponse);
      socket->write(r);
      socket->flush();
    } else if (surTramePostee) {
      surTramePostee(trame);
      if (garde.isNull()) return;
    }
    tampon = socket->property("tampon").toByteArray();
  }
  socket->setProperty("tampon", tampon);
}

std::int32_t PointBus::Recoit(const TrameBus& trame) { return surDonnees ? surDonnees(trame) : -1; }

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
  QLocalSocket socket;
  socket.connectToServer(chemin);
  if (!socket.waitForConnected(kAttenteConnexionMs)) return false;
  const bool ecrit = EcritTout(socket, EncodeTrame(trame), QDeadlineTimer(kAttenteReponseMs));
  socket.disconnectFromServer();
  return ecrit;
}

void PointBus::PosteATous(const TrameBus& trame) {
  if (!Ouvert()) return;
  const QStringList noms = QDir(dossier_).entryList(QDir::System | QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& nom : noms) {
    bool nombre = false;
    const std::int32_t poignee = nom.toInt(&nombre);
    if (!nombre || nom != QString::number(poignee) || poignee == poignee_) continue;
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
  while (reponse.size() < 8) {
    if (limite.hasExpired()) return std::nullopt;
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(limite.remainingTime())))
      return std::nullopt;
    reponse += socket.read(8 - reponse.size());
  }
  if (std::memcmp(reponse.constData(), kMarqueReponse, 4) != 0) return std::nullopt;
  return qFromBigEndian<std::int32_t>(reponse.constData() + 4);
}

}  // namespace platform
