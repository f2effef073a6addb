// A stand-in for Fenra beside the program under test: it joins the programs' bus under a name
// ("FenraPro" unless told otherwise), names its process "FENRAPRO.EXE", maps a file named like
// a unit driver library after a chosen delay (what the process table shows of a loaded
// library), and writes down, one line each, what it receives:
//   pret <handle>                 joined the bus
//   liste <peers>                 its peer list changed ("|" in place of each carriage return)
//   donnees <type> <name> <hex>   a data message
//   texte <name> <text>           a text message
//   bibliotheque <path>           the driver library is mapped
// It ends on SIGTERM or SIGINT, saying goodbye on the bus first.
//
//   fenra_peer --enregistrement FILE [--nom NAME] [--bibliotheque FILE_NAME --delai MS]
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "shell/broadcast.h"

namespace {

int tubeArret[2] = {-1, -1};

void SignalArret(int) {
  const char octet = 1;
  [[maybe_unused]] const auto n = ::write(tubeArret[1], &octet, 1);
}

QString Argument(const QStringList& args, const QString& nom, const QString& defaut = QString()) {
  const qsizetype i = args.indexOf(nom);
  return i >= 0 && i + 1 < args.size() ? args[i + 1] : defaut;
}

}  // namespace

int main(int argc, char* argv[]) {
  ::prctl(PR_SET_NAME, "FENRAPRO.EXE", 0, 0, 0);
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QFile enregistrement(Argument(args, QStringLiteral("--enregistrement")));
  if (!enregistrement.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return 2;
  const auto note = [&](const QString& ligne) {
    enregistrement.write((ligne + QLatin1Char('\n')).toUtf8());
    enregistrement.flush();
  };

  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, tubeArret) != 0) return 2;
  QSocketNotifier arret(tubeArret[0], QSocketNotifier::Read);
  QObject::connect(&arret, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
  struct sigaction action = {};
  action.sa_handler = SignalArret;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  auto bus = std::make_unique<TBroadCast>();
  bus->setNomApplication(Argument(args, QStringLiteral("--nom"), QStringLiteral("FenraPro")));
  bus->OnMAJListeClient = [&](TBroadCast*, const QString& liste) {
    note(QStringLiteral("liste ") + QString(liste).replace(QChar(13), QLatin1Char('|')));
  };
  bus->OnReceiveData = [&](TBroadCast*, const QString& nom, int, const QByteArray& octets, int type) {
    note(QStringLiteral("donnees %1 %2 %3").arg(type).arg(nom.isEmpty() ? QStringLiteral("-") : nom,
                                                       QString::fromLatin1(octets.toHex())));
  };
  bus->OnReceiveString = [&](TBroadCast*, const QString& nom, int, const QString& texte) {
    note(QStringLiteral("texte %1 %2").arg(nom.isEmpty() ? QStringLiteral("-") : nom, texte));
  };
  bus->Loaded();
  note(QStringLiteral("pret %1").arg(bus->Handle()));

  // The driver library, mapped as the loader maps a library.
  QTemporaryDir dossier;
  void* carte = MAP_FAILED;
  const QString bibliotheque = Argument(args, QStringLiteral("--bibliotheque"));
  if (!bibliotheque.isEmpty()) {
    QTimer::singleShot(Argument(args, QStringLiteral("--delai"), QStringLiteral("0")).toInt(), &app, [&] {
      const QString chemin = dossier.filePath(bibliotheque);
      QFile f(chemin);
      if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(4096, '\x7f')) != 4096) return;
      f.close();
      const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return;
      carte = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE, fd, 0);
      ::close(fd);
      if (carte != MAP_FAILED) note(QStringLiteral("bibliotheque ") + chemin);
    });
  }

  const int code = app.exec();
  bus.reset();
  if (carte != MAP_FAILED) ::munmap(carte, 4096);
  note(QStringLiteral("fin"));
  return code;
}
