#pragma once
// A hostile client of the bus for the tests: a raw connection that writes what the test gives
// it and hangs up when told, and an endpoint that listens but never accepts.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QLocalSocket>
#include <cerrno>
#include <cstring>

#include "tests/shell/bus_fixture.h"

namespace bus_testing {

// A client of the test's own: connects, writes, and hangs up when told.
class ClientHostile {
 public:
  explicit ClientHostile(const QString& chemin) {
    socket.connectToServer(chemin);
    connecte = socket.waitForConnected(5000);
  }
  void Ecrit(const QByteArray& octets) {
    // The endpoint reads in this same thread: the events run while the bytes go out.
    socket.write(octets);
    socket.flush();
    AttendsQue([&] { return socket.bytesToWrite() == 0 || socket.state() != QLocalSocket::ConnectedState; }, 30000);
  }
  // True once the endpoint has hung up on it.
  bool Raccroche() {
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1);
    return socket.state() == QLocalSocket::UnconnectedState;
  }
  QLocalSocket socket;
  bool connecte = false;
};

// An endpoint that listens but never accepts: its one place of waiting is taken, so that any
// other connection to it waits without end.
class PointSourd {
 public:
  explicit PointSourd(const QString& chemin) : chemin_(chemin) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::strncpy(adresse.sun_path, QFile::encodeName(chemin).constData(), sizeof adresse.sun_path - 1);
    ecoute_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    pret = ::bind(ecoute_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 && ::listen(ecoute_, 0) == 0;
    remplissage_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    pret = pret && ::connect(remplissage_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    // A second connection finds no room.
    const int essai = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    pret = pret && ::connect(essai, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 && errno == EAGAIN;
    ::close(essai);
  }
  ~PointSourd() {
    ::close(remplissage_);
    ::close(ecoute_);
    QFile::remove(chemin_);
  }
  bool pret = false;

 private:
  QString chemin_;
  int ecoute_ = -1;
  int remplissage_ = -1;
};

}  // namespace bus_testing
