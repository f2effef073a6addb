#include "platform/bus/bus_reception.h"

#include <QLocalSocket>
#include <algorithm>

#include "platform/time_seam.h"

namespace platform {

struct ReceptionBus::Connexion {
  std::uint64_t numero = 0;
  QLocalSocket* socket = nullptr;
  QByteArray tampon;           // the frame under way, read up to its announced size
  std::int64_t reserve = 0;    // the part of the budget it holds
  std::int64_t derniere = 0;   // when it last sent something
  int reponsesDues = 0;        // data frames not answered yet
};

ReceptionBus::ReceptionBus() = default;

ReceptionBus::~ReceptionBus() {
  for (auto& c : connexions_) {
    c->socket->disconnect(this);
    c->socket->abort();
    delete c->socket;
  }
}

ReceptionBus::Connexion* ReceptionBus::Trouve(std::uint64_t numero) const {
  for (const auto& c : connexions_)
    if (c->numero == numero) return c.get();
  return nullptr;
}

void ReceptionBus::Accueille(QLocalSocket* socket) {
  if (static_cast<int>(connexions_.size()) >= kConnexionsMax) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  auto c = std::make_unique<Connexion>();
  c->numero = prochainNumero_++;
  c->socket = socket;
  c->derniere = GetTickCount();
  socket->setParent(this);
  // What Qt holds for a connection before it is read stays small: the peer waits meanwhile.
  socket->setReadBufferSize(kTamponSocket);
  const std::uint64_t numero = c->numero;
  connect(socket, &QLocalSocket::readyRead, this, [this, numero] {
    if (Connexion* x = Trouve(numero)) Lit(*x);
  });
  // What the peer wrote before hanging up is read; then the socket is forgotten.
  connect(socket, &QLocalSocket::disconnected, this, [this, numero] {
    if (Connexion* x = Trouve(numero)) {
      if (x->socket->bytesAvailable() > 0) Lit(*x);
      Oublie(numero);
    }
  });
  connexions_.push_back(std::move(c));
  if (socket->bytesAvailable() > 0) Lit(*connexions_.back());
}

void ReceptionBus::Lit(Connexion& c) {
  c.derniere = GetTickCount();
  for (qint64 disponibles = c.socket->bytesAvailable(); disponibles > 0;) {
    // While too many frames wait for the event loop, the rest stays with the peer.
    if (recues_.size() >= kTramesEnAttenteMax) return;
    if (!LitTrame(c)) return;
    const qint64 restants = c.socket->bytesAvailable();
    if (restants >= disponibles) return;  // nothing could be read
    disponibles = restants;
  }
}

bool ReceptionBus::LitTrame(Connexion& c) {
  // The header first, then the rest up to the announced size, each byte read once.
  if (c.tampon.size() < kEnteteTrame) {
    const qsizetype avant = c.tampon.size();
    c.tampon.resize(kEnteteTrame);
    const qint64 n = c.socket->read(c.tampon.data() + avant, kEnteteTrame - avant);
    c.tampon.resize(avant + std::max<qint64>(n, 0));
    const std::int64_t taille = TailleAnnoncee(c.tampon);
    if (taille < 0) {
      Abandonne(c);
      return false;
    }
    if (taille == 0) return true;
    // The whole frame's room is taken from the budget at once: a connection that announces
    // more than what is left is dropped before anything more is held for it.
    if (reserves_ + taille > kOctetsEnAttenteMax) {
      Abandonne(c);
      return false;
    }
    reserves_ += taille;
    c.reserve = taille;
    c.tampon.reserve(static_cast<qsizetype>(taille));
  }
  const qsizetype avant = c.tampon.size();
  const qsizetype manque = static_cast<qsizetype>(c.reserve) - avant;
  if (manque > 0) {
    const qsizetype n = static_cast<qsizetype>(std::min<qint64>(manque, c.socket->bytesAvailable()));
    c.tampon.resize(avant + n);
    const qint64 lus = c.socket->read(c.tampon.data() + avant, n);
    c.tampon.resize(avant + std::max<qint64>(lus, 0));
    if (c.tampon.size() < c.reserve) return true;
  }
  TrameRecue recue;
  qsizetype lus = 0;
  if (DecodeTrame(c.tampon, recue.trame, lus) != EtatDecodage::Complete) {
    Abandonne(c);
    return false;
  }
  // The frame's room stays taken until it is handed over.
  recue.connexion = c.numero;
  recue.taille = c.reserve;
  if (recue.trame.genre == GenreTrame::Donnees) ++c.reponsesDues;
  c.reserve = 0;
  c.tampon = QByteArray();
  recues_.push_back(std::move(recue));
  PrevoitRemise();
  return true;
}

void ReceptionBus::Abandonne(Connexion& c) {
  QLocalSocket* socket = c.socket;
  Oublie(c.numero);
  socket->abort();
}

void ReceptionBus::Oublie(std::uint64_t numero) {
  const auto it = std::find_if(connexions_.begin(), connexions_.end(),
                               [numero](const auto& c) { return c->numero == numero; });
  if (it == connexions_.end()) return;
  reserves_ -= (*it)->reserve;
  (*it)->socket->disconnect(this);
  (*it)->socket->deleteLater();
  connexions_.erase(it);
}

void ReceptionBus::Surveille() {
  const std::int64_t maintenant = GetTickCount();
  std::vector<std::uint64_t> bloquees;
  for (const auto& c : connexions_)
    if (c->reponsesDues == 0 && maintenant - c->derniere >= kInactiviteMaxMs) bloquees.push_back(c->numero);
  for (const std::uint64_t n : bloquees)
    if (Connexion* c = Trouve(n)) Abandonne(*c);
}

void ReceptionBus::Repond(std::uint64_t connexion, const QByteArray& octets) {
  Connexion* c = Trouve(connexion);
  if (c == nullptr) return;
  c->reponsesDues = std::max(0, c->reponsesDues - 1);
  c->derniere = GetTickCount();
  if (c->socket->state() != QLocalSocket::ConnectedState) return;
  c->socket->write(octets);
  c->socket->flush();
}

void ReceptionBus::PrevoitRemise() {
  if (remisePrevue_) return;
  remisePrevue_ = true;
  QMetaObject::invokeMethod(this, [this] { Remet(); }, Qt::QueuedConnection);
}

void ReceptionBus::Remet() {
  remisePrevue_ = false;
  // A handler that lets events run does not hand over the next frames from inside itself:
  // they wait for its return, in their order.
  if (remiseEnCours_) return;
  remiseEnCours_ = true;
  while (!recues_.empty()) {
    TrameRecue recue = std::move(recues_.front());
    recues_.pop_front();
    reserves_ -= recue.taille;
    if (surTrame) surTrame(recue.trame, recue.connexion);
  }
  remiseEnCours_ = false;
  // The connections that waited for room go on.
  std::vector<std::uint64_t> enAttente;
  for (const auto& c : connexions_)
    if (c->socket->bytesAvailable() > 0) enAttente.push_back(c->numero);
  for (const std::uint64_t n : enAttente)
    if (Connexion* c = Trouve(n)) Lit(*c);
}

}  // namespace platform
