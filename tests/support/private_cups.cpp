/*
 * Runs a CUPS server of the test's own, with a queue that prints to PDF files in a private folder.
 * The constructor does all the work through demarre(): it checks the prerequisites, writes the
 * configurations, starts cupsd, waits until it answers, then adds the queue. A failed step leaves
 * its explanation in raison_ and pret_ false instead of throwing. Clients find the server through
 * CUPS_SERVER, set by Active() for this process or by Environnement() for a child. After printing,
 * AttendPdf() collects the files, and the destructor stops the server.
 */
#include "tests/support/private_cups.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace testing_support {

namespace {

constexpr const char* kBackendPdf = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* kPpdPdf = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// CUPS-PDF reads the configuration named after the device URI from here.
constexpr const char* kConfigurationsPdf = "/etc/cups";

bool Ecrit(const QString& chemin, const QString& texte) {
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream(&f) << texte;
  return true;
}

}  // namespace

// The process id keeps test processes that run at the same time apart: "essai" in process 4321
// becomes "essai-4321". That one name serves for the queue, the device URI and the CUPS-PDF
// configuration file.
TCupsPrive::TCupsPrive(const QString& file)
    : file_(file + QStringLiteral("-") + QString::number(QCoreApplication::applicationPid())) {
  pret_ = demarre();
}

TCupsPrive::~TCupsPrive() {
  // A polite stop first, which lets the server end its own helpers; it is killed only if it is
  // still running after ten seconds.
  if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
    cupsd_->terminate();
    if (!cupsd_->waitForFinished(10000)) {
      cupsd_->kill();
      cupsd_->waitForFinished(5000);
    }
  }
  // This file lies in /etc/cups, outside the private folder, so it has to be removed by name.
  if (!confPdf_.isEmpty()) QFile::remove(confPdf_);
}

QString TCupsPrive::Socket() const { return dossier_.filePath(QStringLiteral("cups.sock")); }
QString TCupsPrive::DossierPdf() const { return dossier_.filePath(QStringLiteral("pdf")); }

// Changes the environment of the whole process, so children started later with the inherited
// environment use the private server too.
void TCupsPrive::Active() const { qputenv("CUPS_SERVER", Socket().toLocal8Bit()); }

void TCupsPrive::Environnement(QProcessEnvironment& env) const { env.insert(QStringLiteral("CUPS_SERVER"), Socket()); }

QString TCupsPrive::commande(const QString& programme, const QStringList& arguments, int* code) const {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  Environnement(env);
  p.setProcessEnvironment(env);
  // Error output is merged in, so the returned text can explain a failure, as in raison_ when
  // lpadmin fails.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programme, arguments);
  const bool fini = p.waitForFinished(30000);
  // -1 stands for a program that did not start, crashed or outlasted the thirty seconds; 0
  // therefore means that it really ran and succeeded.
  if (code != nullptr) *code = fini && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromLocal8Bit(p.readAll());
}

bool TCupsPrive::demarre() {
  const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
  if (cupsd.isEmpty()) {
    raison_ = QStringLiteral(
        "cupsd is not installed (package cups-daemon; "
        "scripts/deps.sh installs it)");
    return false;
  }
  if (!QFileInfo::exists(QString::fromLatin1(kBackendPdf)) || !QFileInfo::exists(QString::fromLatin1(kPpdPdf))) {
    raison_ = QStringLiteral(
        "the CUPS-PDF backend is not installed (package "
        "printer-driver-cups-pdf)");
    return false;
  }
  // Tested before anything is written, since a configuration goes into /etc/cups further down.
  if (::geteuid() != 0) {
    raison_ = QStringLiteral("cupsd must start as root to run the CUPS-PDF backend");
    return false;
  }
  if (!dossier_.isValid()) {
    raison_ = QStringLiteral("no private folder for cupsd");
    return false;
  }
  const QDir d(dossier_.path());
  // mkpath creates the parents as well, so "etc/ppd" also provides the etc folder that receives
  // the two server configurations.
  for (const char* sous : {"etc/ppd", "spool/tmp", "cache", "state", "log", "pdf"}) d.mkpath(QString::fromLatin1(sous));
  // The server's helpers run as lp: they must reach the folders.
  for (const QString& chemin : {d.path(), d.filePath(QStringLiteral("etc")), d.filePath(QStringLiteral("log")),
                                d.filePath(QStringLiteral("pdf"))})
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
  const QString conf = d.filePath(QStringLiteral("etc/cupsd.conf"));
  const QString fichiers = d.filePath(QStringLiteral("etc/cups-files.conf"));
  // The server listens on a socket file in the private folder and on no network port, so it does
  // not compete with a system server for one.
  const bool ecrit = Ecrit(conf, QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nWebInterface "
                                                "No\nDefaultAuthType None\n"
                                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                "<Location /admin>\n  Order allow,deny\n  Allow "
                                                "all\n</Location>\n"
                                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  "
                                                "</Limit>\n</Policy>\n")
                                     .arg(Socket())) &&
                     Ecrit(fichiers, QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir "
                                                    "%1/spool/tmp\nCacheDir %1/cache\n"
                                                    "StateDir %1/state\nErrorLog "
                                                    "%1/log/error_log\nAccessLog %1/log/access_log\n"
                                                    "PageLog %1/log/page_log\nServerBin "
                                                    "/usr/lib/cups\nDataDir /usr/share/cups\n"
                                                    "FatalErrors none\nSandboxing Relaxed\n")
                                         .arg(d.path()));
  // The name has to match the device URI given to lpadmin below: cups-pdf:/essai-4321 goes with
  // cups-pdf-essai-4321.conf. The member is set before the file is written, so the destructor also
  // removes a file left by a later failure.
  confPdf_ = QStringLiteral("%1/cups-pdf-%2.conf").arg(QString::fromLatin1(kConfigurationsPdf), file_);
  if (!ecrit || !Ecrit(confPdf_, QStringLiteral("Out %1\nAnonDirName %1\nGrp root\n").arg(DossierPdf()))) {
    raison_ = QStringLiteral("cannot write the server's or CUPS-PDF's configuration (%1)").arg(confPdf_);
    return false;
  }
  cupsd_ = std::make_unique<QProcess>();
  cupsd_->setProcessChannelMode(QProcess::MergedChannels);
  // The server ends with the test even when the test dies without its destructor.
  cupsd_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // -f keeps cupsd in the foreground. Otherwise it would detach, and the QProcess would no longer
  // follow the real server when its state is read or it is terminated.
  cupsd_->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), conf, QStringLiteral("-s"), fichiers});
  if (!cupsd_->waitForStarted(10000)) {
    raison_ = QStringLiteral("cupsd did not start");
    return false;
  }
  // The server answers once its socket exists and lpstat reaches it.
  const QDeadlineTimer limite(20000);
  // Stays -1 until lpstat has run, so a server that exits early or never creates its socket ends
  // in the failure branch after the loop.
  int code = -1;
  while (!limite.hasExpired() && cupsd_->state() == QProcess::Running) {
    if (QFileInfo::exists(Socket())) {
      commande(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &code);
      if (code == 0) break;
    }
    // Serves as a pause of 200 ms between attempts, cut short if the server exits.
    cupsd_->waitForFinished(200);
  }
  if (code != 0) {
    raison_ = QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(cupsd_->readAll());
    return false;
  }
  // The place of -E matters: after -p it enables the queue and makes it accept jobs, while before
  // it would ask for encryption.
  const QString sortie =
      commande(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), file_, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("cups-pdf:/") + file_, QStringLiteral("-P"), QString::fromLatin1(kPpdPdf)},
               &code);
  if (code != 0) {
    raison_ = QStringLiteral("lpadmin could not add the queue: ") + sortie;
    return false;
  }
  // Makes the queue the server's default, so a job sent without a printer name arrives there too.
  commande(QStringLiteral("lpadmin"), {QStringLiteral("-d"), file_});
  return true;
}

// Polls until the deadline and returns full paths sorted by file name. When time runs out, it
// returns what the last poll saw, possibly nothing; with 0 seconds it returns an empty list
// without looking.
QStringList TCupsPrive::AttendPdf(int secondes) {
  const QDeadlineTimer limite(secondes * 1000);
  QStringList pdf;
  while (!limite.hasExpired()) {
    const QString restants = commande(QStringLiteral("lpstat"), {QStringLiteral("-o"), file_});
    pdf = QDir(DossierPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    // Both conditions are needed: an empty queue may mean that no job has arrived yet, and a PDF
    // may be there while jobs are still waiting or being written.
    if (restants.trimmed().isEmpty() && !pdf.isEmpty()) break;
    // Waits 250 ms between polls, or less if the server ends meanwhile.
    if (cupsd_) cupsd_->waitForFinished(250);
  }
  for (QString& f : pdf) f = QDir(DossierPdf()).filePath(f);
  return pdf;
}

}  // namespace testing_support
