/*
 * Keeps a list of peers up to date from frames received on the local bus, and sends them data.
 * Posted frames enter through TramePostee, which adds and removes peers; data frames enter through
 * Donnees, whose result is the answer given to the sender. Handles and names sit in two parallel
 * lists, so each addition or removal must touch both at the same index. Outgoing data passes
 * through Livre, which turns a list index into a handle. Handlers may let events run and so change
 * the lists during a call, which is why indexes are looked up again afterwards.
 */
#include "shell/broadcast.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/time_seam.h"

// Both callbacks capture this, so the endpoint must not outlive the object.
TBroadCast::TBroadCast(QObject* Aowner, QString dossierBus)
    : QObject(Aowner), point_(std::make_unique<platform::PointBus>(std::move(dossierBus))) {
  point_->surTramePostee = [this](const platform::TrameBus& t) { TramePostee(t); };
  point_->surDonnees = [this](const platform::TrameBus& t) { return Donnees(t); };
}

TBroadCast::~TBroadCast() {
  // The closing frame needs the endpoint, so it goes out before the reset. Resetting here closes
  // the endpoint while the members its callbacks use still exist.
  if (fVisible) Poste(platform::GenreTrame::Fermeture, kTousLesPoints);
  point_.reset();
}

void TBroadCast::Loaded() {
  if (!point_->Ouvert()) point_->Ouvre();  // a bus that cannot be joined is not reported
  // The handle is read after opening and before the first frame, because Poste stamps it on each
  // frame as the sender and peers list the instance under it.
  FWinHandle = point_->Poignee();
  if (fVisible) SendIndentite(kTousLesPoints);
  DemandeIndentite();
}

void TBroadCast::Poste(platform::GenreTrame genre, int aDestinataire) {
  platform::TrameBus trame;
  trame.genre = genre;
  trame.expediteur = FWinHandle;
  trame.nom = NomApplication();
  if (aDestinataire == kTousLesPoints)
    point_->PosteATous(trame);
  else
    point_->Poste(aDestinataire, trame);
}

void TBroadCast::SendIndentite(int aDestinataire) {
  if (fVisible) Poste(platform::GenreTrame::Identite, aDestinataire);
}

void TBroadCast::DemandeIndentite() {
  Poste(platform::GenreTrame::DemandeIdentite, kTousLesPoints);
  // The caller is held for about 100 ms, during which this object's own handlers can be called.
  for (int i = 0; i < 10; ++i) {
    platform::Sleep(10);
    platform::ProcessMessages();
  }
}

QString TBroadCast::NomApplication() const {
  if (!FNomApplication.isEmpty()) return FNomApplication;
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void TBroadCast::setNomApplication(const QString& nom) {
  if (nom == FNomApplication) return;
  // The order matters: peers ignore an identity from a handle they already list, so without the
  // closing first they would keep the old name. An empty new name brings back the executable's
  // file name.
  if (fVisible) Poste(platform::GenreTrame::Fermeture, kTousLesPoints);
  FNomApplication = nom;
  if (fVisible) SendIndentite(kTousLesPoints);
}

void TBroadCast::setVisible(bool visible) {
  if (visible == fVisible) return;
  if (fVisible) Poste(platform::GenreTrame::Fermeture, kTousLesPoints);
  // The goodbye is posted while the instance still counts as visible, and the flag changes before
  // SendIndentite, which sends nothing when it is false.
  fVisible = visible;
  if (fVisible) SendIndentite(kTousLesPoints);
}

QString TBroadCast::ListeClient() const {
  // One pass over the pattern: a name is written as it is, never read as a pattern itself.
  QString liste;
  for (int i = 0; i < FListeHandle.Count(); ++i)
    liste += QStringLiteral("%1 : %2 / %3")
                 .arg(QString::number(i), FListeNomApplication[i], QString::number(FListeHandle.GetItem(i))) +
             QChar(13);
  return liste;
}

QString TBroadCast::Identite() const {
  return QStringLiteral("%1 / %2").arg(NomApplication(), QString::number(FWinHandle));
}

int TBroadCast::Destinataire(int index) const {
  // An index outside the list, including the -1 of IndexDuNom, yields the own handle, which Livre
  // takes as "no recipient".
  return index >= 0 && index < FListeHandle.Count() ? FListeHandle.GetItem(index) : FWinHandle;
}

int TBroadCast::IndexDuNom(const QString& nom) const {
  // When several peers share a name the first listed one wins; the others can be reached only by
  // index.
  for (int i = 0; i < FListeNomApplication.size(); ++i)
    if (QString::compare(FListeNomApplication[i], nom, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int TBroadCast::Envoie(const QByteArray& octets, int aTypeData, int aDestinataire) {
  // A peer that ended without saying goodbye stays listed; sending to it fails quietly.
  return Livre(octets, aTypeData, aDestinataire).value_or(0);
}

std::optional<int> TBroadCast::Livre(const QByteArray& octets, int aTypeData, int aDestinataire) {
  const int cible = Destinataire(aDestinataire);
  // Nothing is returned both when there is no recipient and when the recipient gave no answer;
  // Envoie turns both into 0.
  if (cible == FWinHandle) return std::nullopt;
  platform::TrameBus trame;
  trame.genre = platform::GenreTrame::Donnees;
  trame.expediteur = FWinHandle;
  trame.nom = NomApplication();
  trame.typeDonnees = aTypeData;
  trame.octets = octets;
  const std::optional<std::int32_t> reponse = point_->Envoie(cible, trame);
  if (!reponse) return std::nullopt;
  return static_cast<int>(*reponse);
}

int TBroadCast::Send_Custum(const QByteArray& aData, int aTypeData, int aDestinataire) {
  return Envoie(aData, aTypeData, aDestinataire);
}

int TBroadCast::Send_Custum(const QByteArray& aData, int aTypeData, const QString& aDestinataire) {
  return Envoie(aData, aTypeData, IndexDuNom(aDestinataire));
}

int TBroadCast::Send_Custum(const void* aBuffer, int aSize, int aTypeData, int aDestinataire) {
  // A null buffer or a size of zero or less sends an empty block instead of reading memory.
  const QByteArray copie(static_cast<const char*>(aBuffer), aBuffer != nullptr && aSize > 0 ? aSize : 0);
  return Envoie(copie, aTypeData, aDestinataire);
}

std::optional<int> TBroadCast::EnvoieDonnees(const QByteArray& aData, int aTypeData, const QString& aDestinataire) {
  // Donnees also answers 0 to data it takes, so the 0 of Send_Custum cannot prove a delivery; here
  // an empty result means none and 0 is a real answer.
  const int index = IndexDuNom(aDestinataire);
  if (index < 0) return std::nullopt;
  return Livre(aData, aTypeData, index);
}

int TBroadCast::Send_Custum(const void* aBuffer, int aSize, int aTypeData, const QString& aDestinataire) {
  return Send_Custum(aBuffer, aSize, aTypeData, IndexDuNom(aDestinataire));
}

namespace {
// Each character is written low byte first, whatever the machine's byte order, then two zero
// bytes: "A" gives 41 00 00 00 in hexadecimal. TexteDesOctets reads the same order.
QByteArray OctetsDuTexte(const QString& texte) {
  QByteArray octets;
  octets.reserve(2 * (texte.size() + 1));
  for (const QChar c : texte) {
    octets.append(static_cast<char>(c.unicode() & 0xFF));
    octets.append(static_cast<char>(c.unicode() >> 8));
  }
  octets.append(2, '\0');
  return octets;
}
}  // namespace

int TBroadCast::Send_String(const QString& aText, int aDestinataire) {
  return Envoie(OctetsDuTexte(aText), kTypeTexte, aDestinataire);
}

int TBroadCast::Send_String(const QString& aText, const QString& aDestinataire) {
  return Send_String(aText, IndexDuNom(aDestinataire));
}

QString TBroadCast::TexteDesOctets(const QByteArray& octets) {
  QString texte;
  // Never past the bytes received, whether or not they hold a zero character.
  for (qsizetype i = 0; i + 1 < octets.size(); i += 2) {
    // The unsigned casts prevent sign extension: a low byte of E9 would otherwise become negative
    // and overwrite the high byte in the "or". An odd last byte is left out by the loop's
    // condition.
    const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(octets[i]) |
                                             (static_cast<unsigned char>(octets[i + 1]) << 8));
    if (c == 0) break;
    texte.append(QChar(c));
  }
  return texte;
}

void TBroadCast::TramePostee(const platform::TrameBus& trame) {
  // An instance ignores its own broadcasts.
  if (trame.expediteur == FWinHandle) return;
  const int i = FListeHandle.IndexOf(trame.expediteur);
  switch (trame.genre) {
    case platform::GenreTrame::Identite: {
      // A repeated identity changes nothing, not even the name; a peer is renamed by a closing
      // followed by a new identity.
      if (i >= 0) return;
      // Only programs that run are listed, and no more than kPairsMax of them.
      if (!point_->EnService(trame.expediteur) || !PlacePourUnPair()) return;
      // Without a handler the peer is accepted; a handler refuses it by clearing the flag.
      bool accepte = true;
      if (OnReceiveIdentity) OnReceiveIdentity(this, trame.nom, trame.expediteur, accepte);
      // The handler may have let events run: the peer may be listed meanwhile.
      if (!accepte || FListeHandle.IndexOf(trame.expediteur) >= 0) return;
      FListeHandle.Add(trame.expediteur);
      FListeNomApplication.append(trame.nom);
      if (OnMAJListeClient) OnMAJListeClient(this, ListeClient());
      return;
    }
    case platform::GenreTrame::Fermeture: {
      if (i < 0) return;
      if (OnReceiveFermeture) OnReceiveFermeture(this, FListeNomApplication[i], trame.expediteur);
      // The handler may have changed the list, so the index found earlier can be stale and is
      // searched again before deleting.
      const int j = FListeHandle.IndexOf(trame.expediteur);
      if (j < 0) return;
      FListeHandle.Delete(j);
      FListeNomApplication.removeAt(j);
      if (OnMAJListeClient) OnMAJListeClient(this, ListeClient());
      return;
    }
    case platform::GenreTrame::DemandeIdentite: {
      // The asker need not be listed, in which case the handler gets an empty name. Asking does
      // not list it, and the reply goes to it alone, provided this instance is visible.
      const QString nom = i >= 0 ? FListeNomApplication[i] : QString();
      bool accepte = true;
      if (OnDemandeIdentity) OnDemandeIdentity(this, nom, trame.expediteur, accepte);
      if (accepte) SendIndentite(trame.expediteur);
      return;
    }
    case platform::GenreTrame::Donnees:
      return;  // data is never posted
  }
}

bool TBroadCast::PlacePourUnPair() {
  if (FListeHandle.Count() < kPairsMax) return true;
  // A full list first lets go of the peers that ended without saying goodbye, at most once a
  // second, so that a flood costs one look at the folder, not one per frame.
  const std::int64_t maintenant = platform::GetTickCount();
  // After a look at tick 5000, an identity arriving at 5400 on a full list is refused without
  // another look; one at 6000 triggers it.
  if (derniereRevue_.has_value() && maintenant - *derniereRevue_ < kRevueMinMs) return false;
  derniereRevue_ = maintenant;
  bool retire = false;
  // Going backwards, a deletion does not shift the entries still to be visited.
  for (int j = FListeHandle.Count() - 1; j >= 0; --j) {
    if (point_->EnService(FListeHandle.GetItem(j))) continue;
    FListeHandle.Delete(j);
    FListeNomApplication.removeAt(j);
    retire = true;
  }
  if (retire && OnMAJListeClient) OnMAJListeClient(this, ListeClient());
  return FListeHandle.Count() < kPairsMax;
}

std::int32_t TBroadCast::Donnees(const platform::TrameBus& trame) {
  if (trame.expediteur == FWinHandle) return -1;
  const int i = FListeHandle.IndexOf(trame.expediteur);
  // The data is dropped, but the sender still receives 0, the same answer as for data that was
  // handled.
  if (i < 0 && fAcceptOnlyVisible) return 0;
  const QString nom = i >= 0 ? FListeNomApplication[i] : QString();
  // A text goes only to OnReceiveString; without that handler it is not passed on to
  // OnReceiveData.
  if (trame.typeDonnees == kTypeTexte) {
    if (OnReceiveString) OnReceiveString(this, nom, trame.expediteur, TexteDesOctets(trame.octets));
  } else if (OnReceiveData) {
    OnReceiveData(this, nom, trame.expediteur, trame.octets, trame.typeDonnees);
  }
  return 0;
}
