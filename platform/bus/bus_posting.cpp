/*
 * Sends frames to local sockets without blocking, over one connection per destination path that
 * closes once all is written. Poste queues a frame, Avance writes what waits, and Retire drops the
 * connection. Entries are found by number, not by pointer, because a socket call can emit a signal
 * that removes them. Surveille has no timer here and must be called regularly to drop slow
 * destinations.
 */
#include "platform/bus/bus_posting.h"

#include <QLocalSocket>
#include <algorithm>

#include "platform/time_seam.h"

namespace platform {

struct EnvoisBus::Envoi {
  std::uint64_t numero = 0;
  QString chemin;
  QLocalSocket* socket = nullptr;
  std::vector<QByteArray> enAttente;  // frames not yet given to the socket
  int trames = 0;                     // frames taken for this destination
  std::int64_t debut = 0;
};

EnvoisBus::EnvoisBus() = default;

// The signals are cut first: deleting an open socket could otherwise call Retire and erase from
// the list being walked.
EnvoisBus::~EnvoisBus() {
  for (auto& e : envois_) {
    e->socket->disconnect(this);
    delete e->socket;
  }
}

EnvoisBus::Envoi* EnvoisBus::Trouve(std::uint64_t numero) const {
  for (const auto& e : envois_)
    if (e->numero == numero) return e.get();
  return nullptr;
}

// True means that the frame was taken, not that it arrived.
bool EnvoisBus::Poste(const QString& chemin, const QByteArray& octets) {
  // Frames to a destination still being served follow the ones before them.
  for (const auto& e : envois_) {
    if (e->chemin != chemin) continue;
    // Counts all frames taken since the connection began, written or not.
    if (e->trames >= kTramesParEnvoiMax) return false;
    ++e->trames;
    e->enAttente.push_back(octets);
    Avance(e->numero);
    return true;
  }
  if (static_cast<int>(envois_.size()) >= kEnvoisMax) return false;
  auto e = std::make_unique<Envoi>();
  e->numero = prochainNumero_++;
  e->chemin = chemin;
  e->socket = new QLocalSocket(this);
  e->enAttente.push_back(octets);
  e->trames = 1;
  e->debut = GetTickCount();
  // Copied because `e` is moved into the list next, and the entry may vanish during
  // connectToServer.
  const std::uint64_t numero = e->numero;
  QLocalSocket* socket = e->socket;
  envois_.push_back(std::move(e));
  connect(socket, &QLocalSocket::connected, this, [this, numero] { Avance(numero); });
  connect(socket, &QLocalSocket::bytesWritten, this, [this, numero] { Avance(numero); });
  connect(socket, &QLocalSocket::errorOccurred, this, [this, numero] {
    if (numero == enConnexion_) refusAussitot_ = true;
    Retire(numero);
  });
  connect(socket, &QLocalSocket::disconnected, this, [this, numero] { Retire(numero); });
  // The connection may succeed or fail inside the call; a success may even write everything.
  enConnexion_ = numero;
  refusAussitot_ = false;
  socket->connectToServer(chemin);
  enConnexion_ = 0;
  if (refusAussitot_) return false;  // nobody listens there
  Avance(numero);
  return true;
}

void EnvoisBus::Avance(std::uint64_t numero) {
  Envoi* e = Trouve(numero);
  if (e == nullptr || e->socket->state() != QLocalSocket::ConnectedState) return;
  for (const QByteArray& octets : e->enAttente) e->socket->write(octets);
  e->enAttente.clear();
  e->socket->flush();
  // The write and the flush can re-enter this method or end the connection, so the entry is looked
  // up again before `e` is used.
  if (Trouve(numero) == nullptr || e->socket->bytesToWrite() > 0) return;
  // Everything is with the receiver: the connection ends.
  e->socket->disconnect(this);
  e->socket->disconnectFromServer();
  Retire(numero);
}

// May run inside a signal of the very socket it drops, hence the deferred deletion. An unknown
// number is ignored.
void EnvoisBus::Retire(std::uint64_t numero) {
  const auto it = std::find_if(envois_.begin(), envois_.end(), [numero](const auto& e) { return e->numero == numero; });
  if (it == envois_.end()) return;
  (*it)->socket->disconnect(this);
  (*it)->socket->abort();
  (*it)->socket->deleteLater();
  envois_.erase(it);
}

void EnvoisBus::Surveille() {
  const std::int64_t maintenant = GetTickCount();
  // Collected first, since Retire erases from the list. Age runs from the first frame; later ones
  // do not extend it.
  std::vector<std::uint64_t> lents;
  for (const auto& e : envois_)
    if (maintenant - e->debut >= kAttenteAcceptationMs) lents.push_back(e->numero);
  for (const std::uint64_t n : lents) Retire(n);
}

}  // namespace platform
