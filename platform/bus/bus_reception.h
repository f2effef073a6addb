#pragma once
// The connections that peers open to an endpoint: each frame is read straight into a buffer
// of its announced size, and every frame held, unfinished or waiting for the event loop, counts
// against one budget shared by all connections. A connection that announces more than what is
// left of the budget, that sends what is not a frame, or that stalls is dropped; so is a new
// connection beyond kConnexionsMax.
//
// The frames read are handed over later, from the event loop, never inside a socket's signal,
// so that what a handler does (even letting events run) cannot meet a socket in the middle of
// its own signal. A connection is forgotten as soon as its peer hangs up: an answer to a frame
// of a connection that is gone is not written.
#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/bus/bus_frame.h"

class QLocalSocket;

namespace platform {

class ReceptionBus : public QObject {
 public:
  // All frames held together: unfinished ones and those waiting to be handed over. One
  // connection takes at most one frame of kTailleMaxTrame: what is left serves the others.
  static constexpr std::int64_t kOctetsEnAttenteMax = 48LL * 1024 * 1024;
  static constexpr int kConnexionsMax = 32;
  static constexpr std::size_t kTramesEnAttenteMax = 4096;
  // A connection that sends nothing for this long, while no answer is owed to it, is dropped.
  static constexpr std::int64_t kInactiviteMaxMs = 5000;
  // What Qt reads ahead on one connection: one block, that Qt keeps and fills again rather than
  // taking new memory for every read.
  static constexpr qint64 kTamponSocket = 16 * 1024;

  ReceptionBus();
  ~ReceptionBus() override;
  ReceptionBus(const ReceptionBus&) = delete;
  ReceptionBus& operator=(const ReceptionBus&) = delete;

  // Takes over a connection that a peer opened.
  void Accueille(QLocalSocket* socket);
  // Drops the connections that stalled (the time seam's clock).
  void Surveille();
  // The answer to a data frame, on the connection it came from (nothing when it is gone).
  void Repond(std::uint64_t connexion, const QByteArray& octets);

  // A frame read whole, with the number of its connection (the event loop calls it).
  std::function<void(const TrameBus&, std::uint64_t connexion)> surTrame;

  std::int64_t OctetsEnAttente() const { return reserves_; }
  int Connexions() const { return static_cast<int>(connexions_.size()); }

 private:
  struct Connexion;
  struct TrameRecue {
    TrameBus trame;
    std::uint64_t connexion = 0;
    std::int64_t taille = 0;
  };
  Connexion* Trouve(std::uint64_t numero) const;
  void Lit(Connexion& c);
  // Reads what the frame under way still lacks; false when the connection was dropped.
  bool LitTrame(Connexion& c);
  void Abandonne(Connexion& c);
  void Oublie(std::uint64_t numero);
  void PrevoitRemise();
  void Remet();

  std::vector<std::unique_ptr<Connexion>> connexions_;
  std::deque<TrameRecue> recues_;
  std::int64_t reserves_ = 0;
  std::uint64_t prochainNumero_ = 1;
  bool remisePrevue_ = false;
  bool remiseEnCours_ = false;
};

}  // namespace platform
