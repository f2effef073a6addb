#pragma once
// A small message bus between the programs of one user's desktop, without a server: every
// program that joins owns one endpoint, a local socket in the bus folder, named by its number
// (the endpoint's handle). A frame posted to one endpoint or to all of them is delivered later
// by the receiver's event loop; a data frame sent to one endpoint waits for the receiver's
// answer. Endpoints of the same process reach each other directly, never through their sockets,
// so that a program that sends to itself cannot wait on itself.
//
// Nothing that another program writes is trusted: a frame is read within its declared length,
// a frame above kTailleMaxTrame is refused and its connection dropped, and all the frames being
// received hold a bounded memory together (platform/bus/bus_reception.h). Posting never waits
// (platform/bus/bus_posting.h). The bus folder is the user's own: a folder that was open to
// other users is emptied of what they may have put in it before it is joined.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/bus/bus_frame.h"
#include "platform/bus/bus_posting.h"
#include "platform/bus/bus_reception.h"

class QLocalServer;

namespace platform {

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

  // Delivers a frame later to one endpoint, without waiting; false when it could not be handed
  // over (the endpoint is gone, never existed, or too much waits for it). Nothing is retried.
  bool Poste(std::int32_t destinataire, const TrameBus& trame);
  // The same to every endpoint of the folder but this one.
  void PosteATous(const TrameBus& trame);
  // Delivers a data frame now and returns the receiver's answer; nothing when it could not be
  // delivered or no answer came within kAttenteReponseMs.
  std::optional<std::int32_t> Envoie(std::int32_t destinataire, const TrameBus& trame);

  // What arrives: posted frames, and data frames, whose handler's result is the answer.
  std::function<void(const TrameBus&)> surTramePostee;
  std::function<std::int32_t(const TrameBus&)> surDonnees;

  // Whether an endpoint of that handle is open in the folder (a program that ended cleanly
  // leaves none).
  bool EnService(std::int32_t poignee) const;
  // Drops the connections that stalled and the posts that were not taken in time; the event
  // loop calls it every kPeriodeSurveillanceMs.
  void Surveille();
  static constexpr int kPeriodeSurveillanceMs = 250;
  const ReceptionBus& Reception() const { return reception_; }
  const EnvoisBus& Envois() const { return envois_; }

  // The user's bus folder: "pelmorax-bus" in the runtime folder ($XDG_RUNTIME_DIR, or the
  // private folder that Qt makes in its place).
  static QString DossierParDefaut();
  static constexpr int kAttenteReponseMs = 5000;

 private:
  QString Chemin(std::int32_t poignee) const;
  void NouvelleConnexion();
  void TrameRecue(const TrameBus& trame, std::uint64_t connexion);
  std::int32_t Recoit(const TrameBus& trame);
  // Makes the folder private; false when it is not the user's, or holds what others put there.
  bool PrepareDossier() const;

  QString dossier_;
  std::int32_t poignee_ = 0;
  QLocalServer* serveur_ = nullptr;
  ReceptionBus reception_;
  EnvoisBus envois_;
  QTimer surveillance_;
};

}  // namespace platform
