#pragma once
// A small message bus between the programs of one user's desktop, without a server: every
// program that joins owns one endpoint, a local socket in the bus folder, named by its number
// (the endpoint's handle). A frame posted to one endpoint or to all of them is delivered later
// by the receiver's event loop; a data frame sent to one endpoint waits for the receiver's
// answer. Endpoints of the same process reach each other directly, never through their sockets,
// so that a program that sends to itself cannot wait on itself.
//
// Nothing that another program writes is trusted: a frame is read within its declared length,
// a frame above kTailleMaxTrame is refused and its connection dropped.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace platform {

enum class GenreTrame : std::uint8_t { Identite = 1, DemandeIdentite = 2, Fermeture = 3, Donnees = 4 };

struct TrameBus {
  GenreTrame genre = GenreTrame::Identite;
  std::int32_t expediteur = 0;  // the sender's handle
  QString nom;                  // the sender's application name (at most kLongueurMaxNom)
  std::int32_t typeDonnees = 0;
  QByteArray octets;
};

// The largest frame accepted (a curve transfer stays far below it).
inline constexpr std::int64_t kTailleMaxTrame = 64LL * 1024 * 1024;
// Names are cut to this many characters when written and when read.
inline constexpr int kLongueurMaxNom = 255;

// Wire form of a frame: "PMXB", the length of the rest (unsigned 32 bits), the kind (8 bits),
// the sender (32 bits), the name's UTF-16 length (16 bits) and units, the data type (32 bits),
// the byte count (32 bits) and the bytes; integers big-endian.
QByteArray EncodeTrame(const TrameBus& trame);
enum class EtatDecodage { Complete, Incomplete, Invalide };
// Reads one frame from the start of `tampon`; on Complete, `lus` is the number of bytes it took.
EtatDecodage DecodeTrame(const QByteArray& tampon, TrameBus& trame, qsizetype& lus);

class PointBus : public QObject {
 public:
  // The folder is created (private to the user) when the endpoint opens.
  explicit PointBus(QString dossier = DossierParDefaut());
  ~PointBus() override;
  PointBus(const PointBus&) = delete;
  PointBus& operator=(const PointBus&) = delete;

  // Takes a free number in the folder and listens on it; false when the folder cannot be used.
  bool Ouvre();
  bool Ouvert() const { return poignee_ != 0; }
  // 0 until the endpoint is open.
  std::int32_t Poignee() const { return poignee_; }
  const QString& Dossier() const { return dossier_; }

  // Delivers a frame later to one endpoint; false when it could not be handed over (the
  // endpoint is gone, or never existed). Nothing is retried.
  bool Poste(std::int32_t destinataire, const TrameBus& trame);
  // The same to every endpoint of the folder but this one.
  void PosteATous(const TrameBus& trame);
  // Delivers a data frame now and returns the receiver's answer; nothing when it could not be
  // delivered or no answer came within kAttenteReponseMs.
  std::optional<std::int32_t> Envoie(std::int32_t destinataire, const TrameBus& trame);

  // What arrives: posted frames, and data frames, whose handler's result is the answer.
  std::function<void(const TrameBus&)> surTramePostee;
  std::function<std::int32_t(const TrameBus&)> surDonnees;

  // The user's bus folder: "pelmorax-bus" in the runtime folder ($XDG_RUNTIME_DIR, or the
  // private folder that Qt makes in its place).
  static QString DossierParDefaut();
  static constexpr int kAttenteReponseMs = 5000;

 private:
  QString Chemin(std::int32_t poignee) const;
  void NouvelleConnexion();
  void Lit(QLocalSocket* socket);
  std::int32_t Recoit(const TrameBus& trame);

  QString dossier_;
  std::int32_t poignee_ = 0;
  QLocalServer* serveur_ = nullptr;
};

}  // namespace platform
