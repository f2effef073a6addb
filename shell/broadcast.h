#pragma once
// TBroadCast: lets cooperating programs of one desktop find each other and exchange data
// without a server. Each instance owns one endpoint of the local bus (platform/bus); instances
// announce themselves, ask each other for their identity and say goodbye to every endpoint, and
// send data to one peer, waiting for its answer. Each instance keeps the list of the other
// instances it has heard of (its peers), each known by its handle (its endpoint's number) and
// its application name.
//
// Identity, identity requests and closings are handled later by the event loop; only a data
// send waits. Every event is called on the user-interface thread.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/integer_list.h"
#include "platform/bus/local_bus.h"

class TBroadCast : public QObject {
 public:
  using TReceiveIdentity = std::function<void(TBroadCast* Sender, const QString& aNomApplication, int aHandle, bool& Accept)>;
  using TDemandeIdentity = TReceiveIdentity;
  using TReceiveFermetureEvent = std::function<void(TBroadCast* Sender, const QString& aNomApplication, int aHandle)>;
  using TMAJListeClient = std::function<void(TBroadCast* Sender, const QString& aListeClient)>;
  using TReceiveString = std::function<void(TBroadCast* Sender, const QString& aNomApplication, int aHandle, const QString& aData)>;
  // The bytes are a copy, valid after the handler returns.
  using TReceiveData = std::function<void(TBroadCast* Sender, const QString& aNomApplication, int aHandle,
                                          const QByteArray& aMemoryStream, int aTypeData)>;

  // The handle that addresses every endpoint (SendIndentite).
  static constexpr int kTousLesPoints = 65535;
  // The data type of a text.
  static constexpr int kTypeTexte = -1;
  // The most peers listed; an identity from a program whose endpoint is not open is not listed.
  static constexpr int kPairsMax = 256;
  static constexpr std::int64_t kRevueMinMs = 1000;

  // The endpoint lives in `dossierBus` (the user's bus folder by default); it is opened by Loaded.
  explicit TBroadCast(QObject* Aowner = nullptr, QString dossierBus = platform::PointBus::DossierParDefaut());
  // Says goodbye to the peers (when visible), then closes the endpoint.
  ~TBroadCast() override;

  // Joins the bus: opens the endpoint, announces the instance (when visible), then asks every
  // instance for its identity.
  void Loaded();
  // When visible: the identity to one endpoint, or to all of them with kTousLesPoints.
  void SendIndentite(int aDestinataire);
  // Asks every instance for its identity (visible or not), then lets the events run 10 times
  // 10 ms, so that the replies that came meanwhile are listed on return.
  void DemandeIndentite();

  // Data of a type to the peer at an index of the list, or to the first peer of a name
  // (without regard to case). A peer that is not listed receives nothing and the result is 0,
  // as it is when the peer does not answer (it has ended); otherwise the receiver's answer.
  int Send_Custum(const QByteArray& aData, int aTypeData, int aDestinataire);
  int Send_Custum(const QByteArray& aData, int aTypeData, const QString& aDestinataire);
  int Send_Custum(const void* aBuffer, int aSize, int aTypeData, int aDestinataire);
  int Send_Custum(const void* aBuffer, int aSize, int aTypeData, const QString& aDestinataire);
  // The same to the first peer of a name, telling a delivery apart from none: nothing when the
  // peer is not listed or did not answer, otherwise the receiver's answer.
  std::optional<int> EnvoieDonnees(const QByteArray& aData, int aTypeData, const QString& aDestinataire);
  // A text, as UTF-16 characters followed by one zero character.
  int Send_String(const QString& aText, int aDestinataire);
  int Send_String(const QString& aText, const QString& aDestinataire);

  // "%d : %s / %d" for each peer (index, name, handle), each ended by one carriage return.
  QString ListeClient() const;
  // "%s / %d": the application name and the own handle.
  QString Identite() const;

  // The configured name, or the executable's file name when none is.
  QString NomApplication() const;
  // A new name: the peers remove the instance and add it again under that name.
  void setNomApplication(const QString& nom);
  bool Visible() const { return fVisible; }
  void setVisible(bool visible);
  bool AcceptOnlyVisible() const { return fAcceptOnlyVisible; }
  void setAcceptOnlyVisible(bool accepte) { fAcceptOnlyVisible = accepte; }

  // The endpoint on the bus.
  const platform::PointBus& Point() const { return *point_; }
  // The own handle (0 until Loaded).
  int Handle() const { return FWinHandle; }
  // The peers: handles and names, in the same order.
  const TIntegerList& ListeHandle() const { return FListeHandle; }
  const QStringList& ListeNomApplication() const { return FListeNomApplication; }

  TReceiveFermetureEvent OnReceiveFermeture;
  TDemandeIdentity OnDemandeIdentity;
  TReceiveIdentity OnReceiveIdentity;
  TMAJListeClient OnMAJListeClient;
  TReceiveString OnReceiveString;
  TReceiveData OnReceiveData;

  // The text of a text message's bytes: up to its zero character, within the bytes received.
  static QString TexteDesOctets(const QByteArray& octets);

 private:
  // The peer's handle at an index of the list, or the own handle (sends nothing).
  int Destinataire(int index) const;
  int IndexDuNom(const QString& nom) const;
  int Envoie(const QByteArray& octets, int aTypeData, int aDestinataire);
  std::optional<int> Livre(const QByteArray& octets, int aTypeData, int aDestinataire);
  void Poste(platform::GenreTrame genre, int aDestinataire);
  void TramePostee(const platform::TrameBus& trame);
  std::int32_t Donnees(const platform::TrameBus& trame);
  // Room for one more peer, once the peers that ended are let go.
  bool PlacePourUnPair();

  int FWinHandle = 0;
  TIntegerList FListeHandle;
  QStringList FListeNomApplication;
  QString FNomApplication;
  bool fVisible = true;
  bool fAcceptOnlyVisible = false;
  std::unique_ptr<platform::PointBus> point_;
  std::optional<std::int64_t> derniereRevue_;
};
