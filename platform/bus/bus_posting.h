#pragma once
// The frames an endpoint posts to others, handed over without ever waiting: each destination
// gets a connection of its own that connects and writes as the event loop lets it, holding at
// most kTramesParEnvoiMax frames, and at most kEnvoisMax destinations are served at once. A
// destination that has not taken everything within kAttenteAcceptationMs (it does not accept
// connections) is dropped with what was waiting for it.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QLocalSocket;

namespace platform {

class EnvoisBus : public QObject {
 public:
  static constexpr int kEnvoisMax = 32;
  static constexpr int kTramesParEnvoiMax = 16;
  static constexpr std::int64_t kAttenteAcceptationMs = 1000;

  EnvoisBus();
  ~EnvoisBus() override;
  EnvoisBus(const EnvoisBus&) = delete;
  EnvoisBus& operator=(const EnvoisBus&) = delete;

  // Hands the bytes over to the endpoint of that path; false when they cannot be (nobody
  // listens there, or too much waits already).
  bool Poste(const QString& chemin, const QByteArray& octets);
  // Drops the destinations that did not take their frames in time (the time seam's clock).
  void Surveille();
  // Destinations with frames not yet written.
  int EnCours() const { return static_cast<int>(envois_.size()); }

 private:
  struct Envoi;
  Envoi* Trouve(std::uint64_t numero) const;
  void Avance(std::uint64_t numero);
  void Retire(std::uint64_t numero);

  std::vector<std::unique_ptr<Envoi>> envois_;
  std::uint64_t prochainNumero_ = 1;
  std::uint64_t enConnexion_ = 0;  // the destination whose connection is being opened
  bool refusAussitot_ = false;     // and whether it was refused within the call
};

}  // namespace platform
