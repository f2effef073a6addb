// The programs' bus against a hostile client of the same user: frames from a sender that hangs
// up at once, identity requests naming an endpoint that never accepts, identity floods,
// unfinished frames that would hold memory, names written as patterns, and a bus folder that
// was open to other users.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <fcntl.h>

#include <functional>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include "platform/bus/local_bus.h"
#include "shell/broadcast.h"
#include "shell/fenra_coordination.h"
#include "tests/shell/bus_fixture.h"
#include "tests/shell/bus_hostile_client.h"

namespace {

using bus_testing::AttendsQue;
using bus_testing::PairEnregistreur;

using bus_testing::Trame;
using bus_testing::ClientHostile;
using bus_testing::PointSourd;

class HostilePeer : public ::testing::Test {
 protected:
  bus_testing::HorlogeBusGuard temps;
  bus_testing::DossierBus dossier;
  QString Bus() const { return dossier.Chemin(); }
  QString Chemin(int poignee) const { return QDir(Bus()).filePath(QString::number(poignee)); }
  void Avance(std::int64_t ms) { temps.horloge.faux.advanceMs(ms); }
};

// ---- A frame read, then its sender gone ------------------------------------------------------------

TEST_F(HostilePeer, AFenraIdentityFromASenderThatHangsUpIsHandledFromTheEventLoopAndItsWaitRunsThere) {
  PairEnregistreur pelmorax(Bus(), QStringLiteral("Pelmorax"));
  bus_testing::ProcessusFactices processus;
  TCoordinationFenra fenra(pelmorax.bus, processus, [] { return 1; });
  std::int64_t attenteDansLaListe = -1;
  pelmorax.bus.OnMAJListeClient = [&](TBroadCast*, const QString& liste) {
    const std::int64_t avant = temps.horloge.faux.sleptMs();
    fenra.BroadCast1MAJListeClient(liste);
    attenteDansLaListe = temps.horloge.faux.sleptMs() - avant;
  };
  pelmorax.bus.Loaded();
  // The sender names an endpoint that runs (another of the test's), writes and hangs up.
  platform::PointBus leurre(Bus());
  ASSERT_TRUE(leurre.Ouvre());
  {
    ClientHostile client(Chemin(pelmorax.bus.Handle()));
    ASSERT_TRUE(client.connecte);
    client.Ecrit(Trame(platform::GenreTrame::Identite, leurre.Poignee(), QStringLiteral("FenraPro")));
    client.socket.abort();
  }
  ASSERT_TRUE(AttendsQue([&] { return pelmorax.bus.ListeHandle().Count() == 1; }, 10000));
  EXPECT_EQ(pelmorax.bus.ListeNomApplication(), QStringList{"FenraPro"});
  // The list change returned at once: nothing waited while the frame was being read.
  EXPECT_EQ(attenteDansLaListe, 0);
  EXPECT_TRUE(fenra.AttenteEnCours());
  // The wait runs from the event loop to its end, the sender long gone; no driver shows.
  bus_testing::LaisseFiniLAttente(fenra);
  EXPECT_FALSE(fenra.AttenteEnCours());
  EXPECT_EQ(fenra.essaisDetection, TCoordinationFenra::kEssais);
}

TEST_F(HostilePeer, ADataFrameWhoseSenderHangsUpWhileItIsHandledIsNotAnswered) {
  PairEnregistreur a(Bus(), QStringLiteral("A"));
  a.bus.Loaded();
  int recus = 0;
  a.bus.OnReceiveData = [&](TBroadCast*, const QString&, int, const QByteArray&, int) {
    ++recus;
    // The handler lets the events run long enough for the hang-up to be seen.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  {
    ClientHostile client(Chemin(a.bus.Handle()));
    ASSERT_TRUE(client.connecte);
    client.Ecrit(Trame(platform::GenreTrame::Donnees, 4242, QString(), QByteArray("x"), 3));
    client.socket.abort();
  }
  ASSERT_TRUE(AttendsQue([&] { return recus == 1; }, 10000));
  EXPECT_TRUE(AttendsQue([&] { return a.bus.Point().Reception().Connexions() == 0; }, 10000));
  // The endpoint goes on serving.
  PairEnregistreur b(Bus(), QStringLiteral("B"));
  b.bus.Loaded();
  EXPECT_EQ(b.bus.Send_String(QStringLiteral("encore"), QStringLiteral("A")), 0);
  EXPECT_EQ(a.textes.size(), 1u);
}

// ---- Posting to an endpoint that never accepts -----------------------------------------------------

TEST_F(HostilePeer, PostsToAnEndpointThatNeverAcceptsAreTakenAtOnceBoundedAndDroppedAfterTheirTime) {
  platform::PointBus point(Bus());
  ASSERT_TRUE(point.Ouvre());
  const int sourde = point.Poignee() + 1;
  PointSourd sourd(Chemin(sourde));
  ASSERT_TRUE(sourd.pret);
  platform::TrameBus identite;
  identite.expediteur = point.Poignee();
  // Every frame is taken without waiting for the endpoint, up to the bound of one destination.
  for (int i = 0; i < platform::EnvoisBus::kTramesParEnvoiMax; ++i) EXPECT_TRUE(point.Poste(sourde, identite)) << i;
  EXPECT_FALSE(point.Poste(sourde, identite));
  EXPECT_EQ(point.Envois().EnCours(), 1);
  // Nobody listens: refused at once, nothing kept.
  EXPECT_FALSE(point.Poste(sourde + 1, identite));
  EXPECT_EQ(point.Envois().EnCours(), 1);
  QFile orphelin(Chemin(sourde + 2));
  ASSERT_TRUE(orphelin.open(QIODevice::WriteOnly));
  EXPECT_FALSE(point.Poste(sourde + 2, identite));
  // An endpoint that accepts takes its frame at once.
  QLocalServer ecoute;
  ASSERT_TRUE(ecoute.listen(Chemin(sourde + 3)));
  EXPECT_TRUE(point.Poste(sourde + 3, identite));
  EXPECT_EQ(point.Envois().EnCours(), 1);
  ASSERT_TRUE(AttendsQue([&] { return ecoute.hasPendingConnections(); }, 5000));
  QLocalSocket* recu = ecoute.nextPendingConnection();
  ASSERT_TRUE(AttendsQue([&] { return recu->bytesAvailable() >= platform::EncodeTrame(identite).size(); }, 5000));
  EXPECT_EQ(recu->readAll(), platform::EncodeTrame(identite));
  // Not taken within its time: the destination is dropped with its frames.
  Avance(platform::EnvoisBus::kAttenteAcceptationMs - 1);
  point.Surveille();
  EXPECT_EQ(point.Envois().EnCours(), 1);
  Avance(1);
  point.Surveille();
  EXPECT_EQ(point.Envois().EnCours(), 0);
}

TEST_F(HostilePeer, IdentityRequestsNamingAnEndpointThatNeverAcceptsLeaveTheInstanceServing) {
  PairEnregistreur a(Bus(), QStringLiteral("A"));
  a.bus.Loaded();
  const int sourde = a.bus.Handle() + 1;
  PointSourd sourd(Chemin(sourde));
  ASSERT_TRUE(sourd.pret);
  int demandes = 0;
  a.bus.OnDemandeIdentity = [&](TBroadCast*, const QString&, int h, bool&) { demandes += h == sourde; };
  ClientHostile client(Chemin(a.bus.Handle()));
  ASSERT_TRUE(client.connecte);
  for (int i = 0; i < 5; ++i) client.Ecrit(Trame(platform::GenreTrame::DemandeIdentite, sourde));
  ASSERT_TRUE(AttendsQue([&] { return demandes == 5; }, 10000));
  // The five answers wait for the one destination, which the instance did not wait for.
  EXPECT_EQ(a.bus.Point().Envois().EnCours(), 1);
  PairEnregistreur b(Bus(), QStringLiteral("B"));
  b.bus.Loaded();
  EXPECT_EQ(b.bus.Send_String(QStringLiteral("sonde"), QStringLiteral("A")), 0);
  ASSERT_EQ(a.textes.size(), 1u);
  Avance(platform::EnvoisBus::kAttenteAcceptationMs);
  platform::ProcessMessages();
  const_cast<platform::PointBus&>(a.bus.Point()).Surveille();
  EXPECT_EQ(a.bus.Point().Envois().EnCours(), 0);
}

// ---- Identity floods --------------------------------------------------------------------------------

TEST_F(HostilePeer, AnIdentityFloodListsOnlyProgramsThatRunAndNoMoreThanTheBound) {
  PairEnregistreur a(Bus(), QStringLiteral("A"));
  a.bus.Loaded();
  platform::PointBus leurre(Bus());
  ASSERT_TRUE(leurre.Ouvre());
  ClientHostile client(Chemin(a.bus.Handle()));
  ASSERT_TRUE(client.connecte);
  // 10,000 identities of programs that do not run, then one that does.
  QByteArray flot;
  for (int i = 0; i < 10000; ++i)
    flot += Trame(platform::GenreTrame::Identite, 1'000'000 + i, QStringLiteral("P%1").arg(i));
  flot += Trame(platform::GenreTrame::Identite, leurre.Poignee(), QStringLiteral("Vivant"));
  client.Ecrit(flot);
  ASSERT_TRUE(AttendsQue([&] { return a.bus.ListeHandle().Count() >= 1; }, 30000));
  EXPECT_EQ(a.bus.ListeNomApplication(), QStringList{"Vivant"});
  EXPECT_EQ(a.listes.size(), 1);

  // Endpoints that look like running programs, more than the bound.
  const int base = 2'000'000;
  const int nombre = TBroadCast::kPairsMax + 10;
  QByteArray vivants;
  for (int i = 0; i < nombre; ++i) {
    QFile f(Chemin(base + i));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    vivants += Trame(platform::GenreTrame::Identite, base + i, QStringLiteral("V%1").arg(i));
  }
  client.Ecrit(vivants);
  ASSERT_TRUE(AttendsQue([&] { return a.bus.ListeHandle().Count() == TBroadCast::kPairsMax; }, 30000));
  QCoreApplication::processEvents();
  EXPECT_EQ(a.bus.ListeHandle().Count(), TBroadCast::kPairsMax);
  EXPECT_EQ(a.listes.size(), TBroadCast::kPairsMax);

  // Ten of them end without a goodbye: once a second has passed, a newcomer takes their room.
  for (int i = 0; i < 10; ++i) QFile::remove(Chemin(base + i));
  Avance(TBroadCast::kRevueMinMs);
  client.Ecrit(Trame(platform::GenreTrame::Identite, base + nombre - 1, QStringLiteral("Dernier")));
  ASSERT_TRUE(AttendsQue([&] { return a.bus.ListeNomApplication().contains(QStringLiteral("Dernier")); }, 10000));
  EXPECT_EQ(a.bus.ListeHandle().Count(), TBroadCast::kPairsMax - 10 + 1);
  EXPECT_EQ(a.bus.ListeHandle().IndexOf(base), -1);
  for (int i = 0; i < nombre; ++i) QFile::remove(Chemin(base + i));
}

// ---- Unfinished frames --------------------------------------------------------------------------------

TEST_F(HostilePeer, UnfinishedFramesOnSixConnectionsHoldNoMoreThanTheBudgetAndAStalledOneIsDropped) {
  platform::PointBus point(Bus());
  ASSERT_TRUE(point.Ouvre());
  int recues = 0;
  point.surDonnees = [&](const platform::TrameBus&) { return ++recues; };
  // Each announces a 30 MiB frame and sends its first mebibyte.
  constexpr std::uint32_t kLongueur = 30u * 1024 * 1024;
  QByteArray debut("PMXB");
  debut.resize(8);
  qToBigEndian(kLongueur, debut.data() + 4);
  debut.append(QByteArray(1024 * 1024, '\x04'));
  std::vector<std::unique_ptr<ClientHostile>> clients;
  for (int i = 0; i < 6; ++i) {
    clients.push_back(std::make_unique<ClientHostile>(Chemin(point.Poignee())));
    ASSERT_TRUE(clients.back()->connecte);
    clients.back()->Ecrit(debut);
  }
  const auto raccroches = [&] {
    int n = 0;
    for (auto& c : clients) n += c->Raccroche();
    return n;
  };
  // One frame fits the budget with room to spare; the connections that would pass it are
  // dropped.
  ASSERT_TRUE(AttendsQue([&] { return raccroches() == 5; }, 15000)) << raccroches();
  EXPECT_EQ(point.Reception().Connexions(), 1);
  EXPECT_EQ(point.Reception().OctetsEnAttente(), 8 + static_cast<std::int64_t>(kLongueur));
  EXPECT_LE(point.Reception().OctetsEnAttente(), platform::ReceptionBus::kOctetsEnAttenteMax);
  // The room left serves a whole frame of another peer, answered at once.
  platform::PointBus autre(Bus());
  ASSERT_TRUE(autre.Ouvre());
  const auto sonde = [&] {
    ClientHostile honnete(Chemin(point.Poignee()));
    if (!honnete.connecte) return QByteArray();
    honnete.Ecrit(Trame(platform::GenreTrame::Donnees, autre.Poignee(), QStringLiteral("X"), QByteArray(4096, 'y'), 9));
    AttendsQue([&] { return honnete.socket.bytesAvailable() >= 8; }, 10000);
    return honnete.socket.read(8);
  };
  EXPECT_EQ(sonde(), platform::EncodeReponse(1));
  // The one left stalls: it is dropped once its time has passed.
  Avance(platform::ReceptionBus::kInactiviteMaxMs);
  point.Surveille();
  EXPECT_EQ(point.Reception().Connexions(), 0);
  EXPECT_EQ(point.Reception().OctetsEnAttente(), 0);
  EXPECT_TRUE(AttendsQue([&] { return raccroches() == 6; }, 10000));
  EXPECT_EQ(sonde(), platform::EncodeReponse(2));
}

TEST_F(HostilePeer, AConnectionOwedAnAnswerIsKeptWhileASlowHandlerRunsPastTheIdleTime) {
  platform::PointBus point(Bus());
  ASSERT_TRUE(point.Ouvre());
  platform::PointBus autre(Bus());
  ASSERT_TRUE(autre.Ouvre());
  int connexionsPendantLeTraitement = -1;
  point.surDonnees = [&](const platform::TrameBus&) {
    // The handler takes longer than the idle time; the watch runs meanwhile, as its timer would.
    Avance(2 * platform::ReceptionBus::kInactiviteMaxMs);
    point.Surveille();
    connexionsPendantLeTraitement = point.Reception().Connexions();
    return 7;
  };
  ClientHostile client(Chemin(point.Poignee()));
  ASSERT_TRUE(client.connecte);
  client.Ecrit(Trame(platform::GenreTrame::Donnees, autre.Poignee(), QStringLiteral("X"), QByteArray("lent"), 5));
  ASSERT_TRUE(AttendsQue([&] { return client.socket.bytesAvailable() >= 8; }, 10000));
  EXPECT_EQ(connexionsPendantLeTraitement, 1);
  EXPECT_EQ(client.socket.read(8), platform::EncodeReponse(7));
}

// ---- Names ---------------------------------------------------------------------------------------------

TEST_F(HostilePeer, PeerNamesAreListedAsTheyAreNeverReadAsPatterns) {
  PairEnregistreur a(Bus(), QStringLiteral("A%3B"));
  a.bus.Loaded();
  PairEnregistreur b(Bus(), QStringLiteral("%1%2"));
  b.bus.Loaded();
  PairEnregistreur c(Bus(), QStringLiteral("%L1 %%"));
  c.bus.Loaded();
  platform::ProcessMessages();
  EXPECT_EQ(c.bus.ListeClient(), QStringLiteral("0 : A%3B / ") + QString::number(a.bus.Handle()) + QChar(13) +
                                     QStringLiteral("1 : %1%2 / ") + QString::number(b.bus.Handle()) + QChar(13));
  EXPECT_EQ(b.bus.Identite(), QStringLiteral("%1%2 / ") + QString::number(b.bus.Handle()));
}

// ---- The folder ---------------------------------------------------------------------------------------

TEST_F(HostilePeer, AFolderThatWasOpenToOthersIsClosedAndEmptiedOfWhatTheyPutThere) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to be made";
  ASSERT_TRUE(QDir().mkpath(Bus()));
  ASSERT_EQ(::chmod(QFile::encodeName(Bus()).constData(), 0777), 0);
  // Another user's socket, listening, named like an endpoint; and one of the user's own.
  QLocalServer plantee;
  ASSERT_TRUE(plantee.listen(Chemin(77)));
  ASSERT_EQ(::chown(QFile::encodeName(Chemin(77)).constData(), 65534, 65534), 0);
  QLocalServer notre;
  ASSERT_TRUE(notre.listen(Chemin(78)));
  PairEnregistreur a(Bus(), QStringLiteral("A"));
  a.bus.Loaded();
  EXPECT_EQ(QFileInfo(Bus()).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  EXPECT_FALSE(QFileInfo::exists(Chemin(77)));
  EXPECT_TRUE(QFileInfo::exists(Chemin(78)));
  // The user's own socket received the announcement; the planted one nothing.
  EXPECT_TRUE(AttendsQue([&] { return notre.hasPendingConnections(); }, 5000));
  EXPECT_FALSE(plantee.hasPendingConnections());
}

// A bus folder that is not the user's own is never joined: nothing is listened on in it, and
// what is there is left as it is.
struct DossierEtranger {
  const char* nom;
  bool besoinRoot;
  // Makes the bus folder at `bus` out of the test's `racine`.
  std::function<bool(const QString& bus, const QString& racine)> prepare;
};
void PrintTo(const DossierEtranger& c, std::ostream* os) { *os << c.nom; }

class ForeignBusFolder : public ::testing::TestWithParam<DossierEtranger> {
 protected:
  bus_testing::HorlogeBusGuard temps;
  bus_testing::DossierBus dossier;
};

TEST_P(ForeignBusFolder, IsNeverJoined) {
  const DossierEtranger& cas = GetParam();
  if (cas.besoinRoot && ::geteuid() != 0) GTEST_SKIP() << "a folder of another user needs root to be made";
  const QString bus = dossier.Chemin();
  ASSERT_TRUE(cas.prepare(bus, dossier.racine.path()));
  const QStringList avant = QDir(bus).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
  platform::PointBus point(bus);
  EXPECT_FALSE(point.Ouvre());
  EXPECT_FALSE(point.Ouvert());
  EXPECT_EQ(QDir(bus).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), avant);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ForeignBusFolder,
    ::testing::Values(
        DossierEtranger{"AnotherUsersPrivateFolder", true,
                        [](const QString& bus, const QString&) {
                          const QByteArray c = QFile::encodeName(bus);
                          return ::mkdir(c.constData(), 0700) == 0 && ::chown(c.constData(), 65534, 65534) == 0;
                        }},
        DossierEtranger{"ALinkToAFolderOfTheUsersOwn", false,
                        [](const QString& bus, const QString& racine) {
                          const QString cible = QDir(racine).filePath(QStringLiteral("elsewhere"));
                          return ::mkdir(QFile::encodeName(cible).constData(), 0700) == 0 &&
                                 QFile::link(cible, bus);
                        }}),
    [](const ::testing::TestParamInfo<DossierEtranger>& info) { return std::string(info.param.nom); });

TEST_F(HostilePeer, AnotherUsersSocketInThePrivateFolderReceivesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to be made";
  PairEnregistreur a(Bus(), QStringLiteral("A"));
  a.bus.Loaded();
  QLocalServer plantee;
  ASSERT_TRUE(plantee.listen(Chemin(79)));
  ASSERT_EQ(::chown(QFile::encodeName(Chemin(79)).constData(), 65534, 65534), 0);
  QLocalServer notre;
  ASSERT_TRUE(notre.listen(Chemin(80)));
  a.bus.SendIndentite(TBroadCast::kTousLesPoints);
  EXPECT_TRUE(AttendsQue([&] { return notre.hasPendingConnections(); }, 5000));
  EXPECT_FALSE(plantee.hasPendingConnections());
}

}  // namespace
