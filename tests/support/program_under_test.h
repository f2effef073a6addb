#pragma once
// The real pelmorax, started as a user starts it, for the tests that drive the program under the
// test run's X server. Each run gets a copy of the program and of the libraries it loads beside
// it in a folder of its own (the options file is written beside the program), and its own
// config and runtime folders, so that the tests never touch the user's settings. The X side:
// the program's visible windows as the server places them, clicks, and screenshots.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <functional>
#include <vector>

#include "tests/support/build_folders.h"
#include "tests/support/program_session.h"

namespace testing_support {

// Where the build puts the program and its libraries.
inline QString DossierDuProgramme() { return CheminConstruction("/bin"); }

// Polls a condition every stepMs of real time (the program runs beside the test), for at most
// maxMs; true as soon as it holds.
inline bool AttendsEnTempsReel(const std::function<bool()>& condition, int maxMs, int stepMs = 50) {
  QElapsedTimer chrono;
  chrono.start();
  while (chrono.elapsed() < maxMs) {
    if (condition()) return true;
    QThread::msleep(static_cast<unsigned long>(stepMs));
  }
  return condition();
}

// The number of pixels whose colour differs between two pictures (all of them when the sizes
// differ); the alpha of a screen capture is not compared.
inline int PixelsDifferents(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  const QImage pa = a.convertToFormat(QImage::Format_RGB32), pb = b.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* la = reinterpret_cast<const QRgb*>(pa.constScanLine(y));
    const auto* lb = reinterpret_cast<const QRgb*>(pb.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) n += (la[x] & 0xFFFFFF) != (lb[x] & 0xFFFFFF);
  }
  return n;
}

// The number an edit shows ("500,0 Hz", "2,00 V", "1,000 kHz"), its SI prefix (m, k, M) applied;
// NaN when the text does not start with a number.
inline double NombreDeLEdit(const QString& texte) {
  static const QRegularExpression forme(QStringLiteral("^\\s*(-?[0-9]+(?:[.,][0-9]*)?)\\s*([munkM]?)"));
  const auto m = forme.match(texte);
  if (!m.hasMatch()) return std::nan("");
  double v = QString(m.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
  const QString prefixe = m.captured(2);
  if (prefixe == QStringLiteral("m")) v *= 1e-3;
  if (prefixe == QStringLiteral("k")) v *= 1e3;
  if (prefixe == QStringLiteral("M")) v *= 1e6;
  return v;
}

// The test run's own X server (DISPLAY), reached through the test's connection: the windows
// the program shows there, clicks and screenshots. Fails the calling test (fatally) when it
// cannot be reached.
inline const TServeurXPrive& ServeurXDuTest() {
  static TServeurXPrive x;
  static QString erreur;
  static const bool joint = x.Rejoint(QString::fromLocal8Bit(qgetenv("DISPLAY")), &erreur);
  EXPECT_TRUE(joint) << erreur.toStdString();
  return x;
}

// A window of the program as the X server places it.
struct TFenetreX {
  QString id;
  QRect rect;
};

// The visible windows of process pid.
inline std::vector<TFenetreX> FenetresVisibles(qint64 pid) {
  std::vector<TFenetreX> fenetres;
  for (const auto& [id, place] : ServeurXDuTest().FenetresDuProcessus(pid))
    fenetres.push_back({QString::number(id), place});
  return fenetres;
}

// A left click at a point of the screen.
inline void CliqueEcranX(const QPoint& p) { ServeurXDuTest().Clique(p); }

// The whole screen as the X server shows it now.
inline QImage CaptureEcranX() { return ServeurXDuTest().Capture(); }

// A copy of the program in a temporary folder, and how to start it there.
class ProgrammeIsole {
 public:
  // Puts the program, the simulated QL7 and K4 libraries (LieOuCopie) and the language file in
  // the folder; fails the calling test (fatally) when a file is missing.
  void Prepare() {
    ASSERT_TRUE(dossier_.isValid());
    for (const char* nom : {"pelmorax", "libql7sim.so", "libftd2xx-k4.so"}) {
      const QString source = QDir(DossierDuProgramme()).filePath(QString::fromLatin1(nom));
      ASSERT_TRUE(LieOuCopie(source, Chemin(QString::fromLatin1(nom)))) << nom;
    }
    ASSERT_TRUE(QFile::copy(QDir(DossierDuProgramme()).filePath(QStringLiteral("pelmorax.ENG")),
                            Chemin(QStringLiteral("pelmorax.ENG"))));
    QFile::setPermissions(Chemin(QStringLiteral("pelmorax")),
                          QFile::permissions(QDir(DossierDuProgramme()).filePath(QStringLiteral("pelmorax"))));
    QDir(dossier_.path()).mkdir(QStringLiteral("config"));
    QDir(dossier_.path()).mkdir(QStringLiteral("run"));
    QFile::setPermissions(Chemin(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }

  // The X display the program is started on (":n"); empty: the test run's own.
  QString affichage;

  // The environment of a user's start on the simulated QL7: the test's own config and runtime
  // folders, the X server, no simulated units chosen by the test run, no sound card (the
  // machine's own microphones would add a sound-card entry, and with it the choice).
  QProcessEnvironment Environnement() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Chemin(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Chemin(QStringLiteral("run")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("PELMORAX_SIMULATED_UNITS"));
    env.insert(QStringLiteral("PELMORAX_SIMULATED_MICROPHONES"), QStringLiteral("none"));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    if (!affichage.isEmpty()) env.insert(QStringLiteral("DISPLAY"), affichage);
    return env;
  }

  // Starts the copy in its folder; fails the calling test when it does not start.
  void Demarre(QProcess& p, const QStringList& arguments = {}) const {
    p.setProcessEnvironment(Environnement());
    p.setWorkingDirectory(dossier_.path());
    p.start(Chemin(QStringLiteral("pelmorax")), arguments);
    ASSERT_TRUE(p.waitForStarted(10000));
  }

 private:
  QTemporaryDir dossier_;
};

}  // namespace testing_support
