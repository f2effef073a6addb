#pragma once
// What the tests of the programs' bus share: a fake clock whose event pumping also lets Qt
// deliver what the bus posted (the frames between instances of the test process), a private
// bus folder, a stand-in for Fenra's process table, and the stand-in Fenra program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <map>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "platform/bus/local_bus.h"
#include "platform/time_seam.h"
#include "shell/broadcast.h"
#include "shell/fenra_coordination.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_test_app.h"

namespace bus_testing {

// The fake clock, with Qt's events delivered at every pump.
class HorlogeBus final : public platform::TimeSource {
 public:
  testing_support::FakeTimeSource faux;
  std::int64_t tickCountMs() override { return faux.tickCountMs(); }
  std::int64_t performanceCounter() override { return faux.performanceCounter(); }
  std::int64_t performanceFrequency() override { return faux.performanceFrequency(); }
  void sleepMs(std::int64_t ms) override { faux.sleepMs(ms); }
  void processEvents() override {
    faux.processEvents();
    QCoreApplication::processEvents();
  }
};

class HorlogeBusGuard {
 public:
  HorlogeBusGuard() : guard_(horloge) { testing_support::qtApp(); }
  HorlogeBus horloge;

 private:
  platform::ScopedTimeSource guard_;
};

// A bus folder of the test's own.
class DossierBus {
 public:
  QTemporaryDir racine;
  QString Chemin() const { return QDir(racine.path()).filePath(QStringLiteral("pelmorax-bus")); }
};

// A process table in which Fenra runs or not, with the libraries the test names (loaded from
// the moment the fake clock reaches their time).
class ProcessusFactices : public TRequetesProcessus {
 public:
  bool fenraEnCours = false;
  std::map<QString, std::int64_t> bibliotheques;  // upper-case file name -> loaded from (ms)
  std::function<void()> surRequete;              // called at every query
  int requetesProcessus = 0;
  int requetesModules = 0;

  bool ProcessusEnCours(const QString& nom) override {
    ++requetesProcessus;
    if (surRequete) surRequete();
    return fenraEnCours && nom.compare(QStringLiteral("FENRAPRO.EXE"), Qt::CaseInsensitive) == 0;
  }
  std::vector<bool> ModulesEnCours(const QStringList& noms) override {
    ++requetesModules;
    if (surRequete) surRequete();
    std::vector<bool> chargees;
    for (const QString& nom : noms) {
      const auto it = bibliotheques.find(nom.toUpper());
      chargees.push_back(it != bibliotheques.end() && platform::time().tickCountMs() >= it->second);
    }
    return chargees;
  }
};

// One data message as a peer received it.
struct MessageRecu {
  QString nom;
  int handle = 0;
  int type = 0;
  QByteArray octets;
};

// An instance that keeps what it receives.
class PairEnregistreur {
 public:
  explicit PairEnregistreur(const QString& dossier, const QString& nom = QString(), bool visible = true)
      : bus(nullptr, dossier) {
    if (!nom.isEmpty()) bus.setNomApplication(nom);
    bus.setVisible(visible);
    bus.OnReceiveData = [this](TBroadCast*, const QString& n, int h, const QByteArray& o, int t) {
      messages.push_back({n, h, t, o});
    };
    bus.OnReceiveString = [this](TBroadCast*, const QString& n, int h, const QString& texte) {
      textes.push_back({n, h, TBroadCast::kTypeTexte, texte.toUtf8()});
    };
    bus.OnMAJListeClient = [this](TBroadCast*, const QString& l) { listes << l; };
  }
  TBroadCast bus;
  std::vector<MessageRecu> messages;
  std::vector<MessageRecu> textes;
  QStringList listes;
};

// Waits in real time, letting Qt deliver, until the condition holds or the time is up.
inline bool AttendsQue(const std::function<bool()>& condition, int maxMs = 30000) {
  const QDeadlineTimer limite(maxMs);
  while (!condition()) {
    if (limite.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

// Lets the fake time pass, 10 ms a step with the events delivered, until the coordination's
// wait for Fenra's driver ends (20 s at most); the time it ended.
inline std::int64_t LaisseFiniLAttente(TCoordinationFenra& fenra) {
  const std::int64_t limite = platform::GetTickCount() + 20000;
  while (fenra.AttenteEnCours() && platform::GetTickCount() < limite) {
    platform::Sleep(10);
    fenra.AttenteFenra.Verifie();
    platform::ProcessMessages();
  }
  return platform::GetTickCount();
}

// A frame's wire form.
inline QByteArray Trame(platform::GenreTrame genre, std::int32_t expediteur, const QString& nom = QString(),
                        const QByteArray& octets = QByteArray(), std::int32_t type = 0) {
  platform::TrameBus t;
  t.genre = genre;
  t.expediteur = expediteur;
  t.nom = nom;
  t.typeDonnees = type;
  t.octets = octets;
  return platform::EncodeTrame(t);
}

// The stand-in Fenra program, started with its own runtime folder (its bus is the folder's
// "pelmorax-bus"), ended by a termination request when the test ends.
class PairFenraExterne {
 public:
  PairFenraExterne(const QString& dossierExecution, const QStringList& arguments) {
    enregistrement_ = QDir(dossierExecution).filePath(QStringLiteral("fenra-%1.txt").arg(++numero_));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossierExecution);
    processus_.setProcessEnvironment(env);
    processus_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processus_.start(testing_support::CheminConstruction("/bin/PelmoraxFenraPeer"),
                     QStringList{QStringLiteral("--enregistrement"), enregistrement_} + arguments);
  }
  ~PairFenraExterne() { Termine(); }
  bool Demarre() { return processus_.waitForStarted(30000); }
  // Ends it as a user closes it; true once it has ended normally.
  bool Termine() {
    if (processus_.state() == QProcess::NotRunning) return processus_.exitStatus() == QProcess::NormalExit;
    processus_.terminate();
    return processus_.waitForFinished(30000) && processus_.exitStatus() == QProcess::NormalExit;
  }
  QStringList Lignes() const {
    QFile f(enregistrement_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // The first line that starts with the prefix, once it is written.
  QString AttendsLigne(const QString& prefixe, int maxMs = 30000) const {
    QString trouvee;
    AttendsQue(
        [&] {
          for (const QString& l : Lignes())
            if (l.startsWith(prefixe)) {
              trouvee = l;
              return true;
            }
          return false;
        },
        maxMs);
    return trouvee;
  }

 private:
  static inline int numero_ = 0;
  QProcess processus_;
  QString enregistrement_;
};

}  // namespace bus_testing
