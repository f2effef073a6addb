// The real program, sweeping on the simulated QL7, under a hostile client of the same user on
// the programs' bus: an identity "FenraPro" from a sender that hangs up at once, identity
// requests naming an endpoint that never accepts, an identity flood, and unfinished frames on
// six connections. Between them the program answers a probe on the bus, goes on sweeping, and
// its memory stays within bounds.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QtEndian>
#include <algorithm>
#include <memory>

#include "platform/bus/local_bus.h"
#include "shell/fenra_coordination.h"
#include "tests/app/run_state_on_screen.h"
#include "tests/shell/bus_fixture.h"
#include "tests/shell/bus_hostile_client.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/shared_program.h"
#include "tests/support/shared_suites.h"

namespace {

using bus_testing::AttendsQue;
using bus_testing::ClientHostile;
using bus_testing::PointSourd;
using bus_testing::Trame;
using testing_support::TSessionProgramme;

// The program's resident memory now, in bytes (0 when it cannot be read).
std::int64_t MemoireResidente(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& ligne : f.readAll().split('\n'))
    if (ligne.startsWith("VmRSS:")) return ligne.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return 0;
}

const bool kBusEnUnSeulShard = testing_support::SuiteEnUnSeulShard("ProgramBus");

// The cases share one program: each leaves it sweeping (checked at the end of every case), and
// the last one's quit is checked once they have all run. A case that finds the program gone (a
// crash already reported by the case before) starts a new one.
// The program's sanitizer hands freed blocks back to the allocator after 16 MiB of later frees
// rather than its default 256 MiB: the memory measured is then what the program holds, not what
// its sweep freed while the frames came.
testing_support::TOptionsSession OptionsDuBus() {
  testing_support::TOptionsSession options;
  options.environnement.emplace_back(
      QStringLiteral("ASAN_OPTIONS"),
      qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":quarantine_size_mb=16"));
  return options;
}

struct ProgrammeSurLeBus {
  TSessionProgramme session{OptionsDuBus()};
  bool demarre = false;
  QString dossierBus;
  std::unique_ptr<platform::PointBus> point;
  QList<int> pointsProgramme;  // the program's endpoints, found once it had started
};

class ProgramBus : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { partage_.Quitte(30000); }
  void SetUp() override {
    testing_support::qtApp();
    if (!partage_->demarre) {
      partage_->demarre = true;
      session.Demarre();
      session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), testing_support::kDemarrageSessionMs);
      // The generator window the start-up brings up is hidden, as the scope's sessions do: its
      // drawing is no part of what the bus costs.
      session.CacheLesGenerateurs(testing_support::kEtatAfficheMs);
    }
    ASSERT_EQ(testing_support::AttendsEtat(session, testing_support::EnMarche(), testing_support::kEtatAfficheMs),
              testing_support::EnMarche());
    if (point == nullptr) {
      partage_->dossierBus =
          QDir(session.Chemin(QStringLiteral("run"))).filePath(QStringLiteral("pelmorax-bus"));
      // The program's endpoints: the control bar's and the measurement window's.
      ASSERT_TRUE(AttendsQue([&] { return PointsDuDossier().size() == 2; }, 30000)) << PointsDuDossier().size();
      partage_->pointsProgramme = PointsDuDossier();
      partage_->point = std::make_unique<platform::PointBus>(dossierBus);
      ASSERT_TRUE(partage_->point->Ouvre());
    }
  }
  void TearDown() override { ToujoursEnMarche("at the end of the case"); }
  QList<int> PointsDuDossier() const {
    QList<int> p;
    for (const QString& nom : QDir(dossierBus).entryList(QDir::System | QDir::Files, QDir::Name))
      if (point == nullptr || nom.toInt() != point->Poignee()) p << nom.toInt();
    return p;
  }
  QList<int> Points() const { return partage_->pointsProgramme; }
  QString Chemin(int poignee) const { return QDir(dossierBus).filePath(QString::number(poignee)); }
  // A data frame to the endpoint on a connection of its own, then the time until the answer
  // (-1 when none came within maxMs).
  qint64 Sonde(int poignee, int maxMs, ClientHostile* client = nullptr) {
    std::unique_ptr<ClientHostile> propre;
    if (client == nullptr) {
      propre = std::make_unique<ClientHostile>(Chemin(poignee));
      client = propre.get();
    }
    QElapsedTimer t;
    t.start();
    client->Ecrit(Trame(platform::GenreTrame::Donnees, point->Poignee(), QStringLiteral("Sonde"), "?", 77));
    const bool repondu = AttendsQue([&] { return client->socket.bytesAvailable() >= 8; }, maxMs);
    const qint64 ms = t.elapsed();
    return repondu && client->socket.read(8).startsWith("PMXA") ? ms : -1;
  }
  void ToujoursEnMarche(const char* quand) {
    EXPECT_FALSE(session.Fini()) << quand << ": " << session.Erreurs().toStdString();
    EXPECT_EQ(testing_support::AttendsEtat(session, testing_support::EnMarche(), testing_support::kEtatAfficheMs),
              testing_support::EnMarche())
        << quand;
  }

  static inline testing_support::TProgrammePartage<ProgrammeSurLeBus> partage_;
  // The shared program's parts, under the names the cases use.
  TSessionProgramme& session = partage_.Etat().session;
  const QString& dossierBus = partage_->dossierBus;
  const std::unique_ptr<platform::PointBus>& point = partage_->point;
};

TEST_F(ProgramBus, SurvivesAFenraIdentityFromASenderThatHangsUpAndAnswersAfterItsWaitForFenrasDriver) {
  const QList<int> points = Points();
  // As the harness sent it, from a sender that is nowhere; then from one that runs.
  for (const int expediteur : {point->Poignee() + 1, point->Poignee()})
    for (const int p : points) {
      ClientHostile client(Chemin(p));
      ASSERT_TRUE(client.connecte);
      client.Ecrit(Trame(platform::GenreTrame::Identite, expediteur, QStringLiteral("FenraPro")));
      client.socket.abort();
    }
  // The bar waits for Fenra's driver, which never shows: 30 tries, each 500 ms after the
  // previous one ended, run from the event loop. The program answers a probe at every moment of
  // the wait (a probe every quarter of a second, each answered within its bound) and after the
  // tries' intervals are over; a wait that held the event loop leaves a probe unanswered.
  constexpr int kSondeMs = 10000;  // on two cores busy with other work a probe took up to 2.7 s
  const qint64 intervallesMs = (TCoordinationFenra::kEssais + 1) * TCoordinationFenra::kAttenteEssaiMs;
  QElapsedTimer t;
  t.start();
  int sondes = 0;
  qint64 pireMs = 0;
  while (t.elapsed() < intervallesMs + 2000) {
    const qint64 ms = Sonde(points[0], kSondeMs);
    ASSERT_GE(ms, 0) << "no answer within " << kSondeMs << " ms, " << t.elapsed()
                     << " ms after the frame: " << session.Erreurs().toStdString();
    pireMs = std::max(pireMs, ms);
    ++sondes;
    ASSERT_FALSE(AttendsQue([&] { return session.Fini(); }, 250))
        << t.elapsed() << " ms after the frame: " << session.Erreurs().toStdString();
  }
  RecordProperty("probes", sondes);
  RecordProperty("slowest_probe_ms", static_cast<int>(pireMs));
  ToujoursEnMarche("after the wait for Fenra's driver");
  session.Capture(QStringLiteral("bus_after_fenra_identity.png"));
}

TEST_F(ProgramBus, AnswersAProbeWithinASecondAndAHalfAfterIdentityRequestsNamingAPeerThatNeverAccepts) {
  const QList<int> points = Points();
  PointSourd sourd(Chemin(point->Poignee() + 1));
  ASSERT_TRUE(sourd.pret);
  ClientHostile client(Chemin(points[0]));
  ASSERT_TRUE(client.connecte);
  for (int i = 0; i < 5; ++i) client.Ecrit(Trame(platform::GenreTrame::DemandeIdentite, point->Poignee() + 1));
  const qint64 ms = Sonde(points[0], 1500);
  RecordProperty("probe_ms", static_cast<int>(ms));
  EXPECT_GE(ms, 0) << "no answer within 1.5 s";
  ToujoursEnMarche("after the requests");
}

TEST_F(ProgramBus, TakesAnIdentityFloodOfTenThousandPeersInLessThanASecond) {
  const QList<int> points = Points();
  QByteArray flot;
  for (int i = 0; i < 10000; ++i)
    flot += Trame(platform::GenreTrame::Identite, 1'000'000 + i, QStringLiteral("Pair %1").arg(i));
  // The probe follows the flood on its connection: its answer comes once the flood is handled.
  ClientHostile client(Chemin(points[0]));
  ASSERT_TRUE(client.connecte);
  QElapsedTimer t;
  t.start();
  client.socket.write(flot);
  const qint64 ms = Sonde(points[0], 1000, &client);
  RecordProperty("flood_and_probe_ms", static_cast<int>(ms));
  EXPECT_GE(ms, 0) << "the flood and the probe were not handled within 1 s (" << t.elapsed() << " ms)";
  ToujoursEnMarche("after the flood");
}

// The memory is measured on a program of its own: the cases before leave the allocator's
// quarantine and caches of the shared one in a state of their own.
class ProgramBusSeul : public ProgramBus {
 protected:
  static void SetUpTestSuite() { TearDownTestSuite(); }
};

TEST_F(ProgramBusSeul, SixUnfinishedFramesOf32MiBRaiseItsMemoryByLessThan64MiB) {
  const QList<int> points = Points();
  const qint64 pid = session.Processus().processId();
  // The measure settles before the frames.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 2000);
  const std::int64_t avant = MemoireResidente(pid);
  ASSERT_GT(avant, 0);
  constexpr std::uint32_t kLongueur = 32u * 1024 * 1024 - 8;  // a whole frame of 32 MiB
  QByteArray trame("PMXB");
  trame.resize(8);
  qToBigEndian(kLongueur, trame.data() + 4);
  trame.append(QByteArray(static_cast<qsizetype>(kLongueur) - 1, '\x04'));  // one byte short
  std::vector<std::unique_ptr<ClientHostile>> clients;
  for (int i = 0; i < 6; ++i) {
    clients.push_back(std::make_unique<ClientHostile>(Chemin(points[0])));
    ASSERT_TRUE(clients.back()->connecte);
    clients.back()->socket.write(trame);
  }
  // Every byte is either with the program or refused with its connection.
  std::int64_t pic = avant;
  const bool fini = AttendsQue(
      [&] {
        pic = std::max(pic, MemoireResidente(pid));
        for (auto& c : clients)
          if (c->socket.state() == QLocalSocket::ConnectedState && c->socket.bytesToWrite() > 0) return false;
        return true;
      },
      60000);
  EXPECT_TRUE(fini);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
  pic = std::max(pic, MemoireResidente(pid));
  RecordProperty("memory_rise_MiB", static_cast<int>((pic - avant) / 1048576));
  EXPECT_LT(pic - avant, 64LL * 1024 * 1024) << "from " << avant / 1048576 << " MiB to " << pic / 1048576 << " MiB";
  EXPECT_GE(Sonde(points[0], 1500), 0);
  // The unfinished frames stall: their connections are dropped.
  EXPECT_TRUE(AttendsQue(
      [&] {
        for (auto& c : clients)
          if (!c->Raccroche()) return false;
        return true;
      },
      30000));
  ToujoursEnMarche("after the unfinished frames");
  session.Capture(QStringLiteral("bus_after_unfinished_frames.png"));
}

}  // namespace
