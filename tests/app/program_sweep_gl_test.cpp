// The real program on the simulated QL7, driven as a user drives it: real clicks (xdotool) on
// the scope window's buttons and on the control bar, screenshots of the X server's screen.
// Where the buttons are comes from a copy of the scope window built in the test process over
// the same simulated unit and the same screen: the layout is computed from the window's size,
// which the test checks against the program's window first.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

#include "devices/ql7/ql7_driver.h"
#include "devices/unit/active_unit.h"
#include "foundation/catalogue.h"
#include "platform/settings_store.h"
#include "scope/window/scope_window.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

const QString kBin = QStringLiteral(PELMORAX_BINARY_DIR "/bin");
constexpr int kAttenteMaxMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// Polls a condition every 100 ms, for at most maxMs of real time (a real program runs beside
// the test; a screenshot alone takes a while under the sanitizers).
bool Attends(const std::function<bool()>& condition, int maxMs = kAttenteMaxMs) {
  QElapsedTimer chrono;
  chrono.start();
  while (chrono.elapsed() < maxMs) {
    if (condition()) return true;
    QThread::msleep(100);
  }
  return condition();
}

QString Xdotool(const QStringList& arguments) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), arguments);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A window of the program as the X server places it.
struct TFenetreX {
  QString id;
  QRect rect;
};

class ProgrammeOscillo : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    InitialiseTextesUI();
    ASSERT_TRUE(dossier.isValid());
    for (const char* nom : {"pelmorax", "libql7sim.so", "libftd2xx-k4.so", "pelmorax.ENG"}) {
      const QString source = QDir(kBin).filePath(QString::fromLatin1(nom));
      ASSERT_TRUE(QFile::copy(source, dossier.filePath(QString::fromLatin1(nom)))) << nom;
    }
    QFile::setPermissions(dossier.filePath(QStringLiteral("pelmorax")),
                          QFile::permissions(QDir(kBin).filePath(QStringLiteral("pelmorax"))));
    QDir(dossier.path()).mkdir(QStringLiteral("config"));
    QDir(dossier.path()).mkdir(QStringLiteral("run"));
    QFile::setPermissions(dossier.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(QStringLiteral(PELMORAX_BINARY_DIR "/test-output"));
  }

  void TearDown() override {
    if (programme.state() != QProcess::NotRunning) {
      programme.kill();
      programme.waitForFinished(10000);
    }
    copie.reset();
    PublieReferenceCentraleActive(nullptr);
    if (unite != nullptr) unite->free(true);
    unite = nullptr;
  }

  void Demarre() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dossier.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("PELMORAX_SIMULATED_UNITS"));
    env.insert(QStringLiteral("PELMORAX_SIMULATED_MICROPHONES"), QStringLiteral("none"));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    programme.setProcessEnvironment(env);
    programme.setWorkingDirectory(dossier.path());
    programme.start(dossier.filePath(QStringLiteral("pelmorax")), {});
    ASSERT_TRUE(programme.waitForStarted(10000));
  }

  // The program's visible windows.
  std::vector<TFenetreX> Fenetres() {
    std::vector<TFenetreX> fenetres;
    const QStringList ids =
        Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(programme.processId())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
      int x = 0, y = 0, l = 0, h = 0;
      for (const QString& ligne :
           Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id.trimmed()})
               .split(QLatin1Char('\n'))) {
        const QString valeur = ligne.section(QLatin1Char('='), 1);
        if (ligne.startsWith(QStringLiteral("X="))) x = valeur.toInt();
        if (ligne.startsWith(QStringLiteral("Y="))) y = valeur.toInt();
        if (ligne.startsWith(QStringLiteral("WIDTH="))) l = valeur.toInt();
        if (ligne.startsWith(QStringLiteral("HEIGHT="))) h = valeur.toInt();
      }
      fenetres.push_back({id.trimmed(), QRect(x, y, l, h)});
    }
    return fenetres;
  }

  // Waits for the control bar (along the top of the screen) and the scope window (the largest
  // window of the program), then builds the copy of the scope window's layout.
  void AttendsLesFenetres() {
    const bool vues = Attends([&] {
      if (programme.state() == QProcess::NotRunning) return true;
      barre = oscillo = TFenetreX{};
      for (const TFenetreX& f : Fenetres()) {
        if (f.rect.top() == 0 && f.rect.width() == Ecran().width()) barre = f;
        else if (f.rect.width() * f.rect.height() > oscillo.rect.width() * oscillo.rect.height()) oscillo = f;
      }
      return !barre.id.isEmpty() && !oscillo.id.isEmpty();
    });
    ASSERT_TRUE(vues) << "the control bar and the scope window did not appear";
    // The start-up ends with the title window gone; until then the front panel ignores clicks.
    const QRgb titre = qRgb(0xEB, 0xFF, 0xB9);
    ASSERT_TRUE(Attends([&] {
      const QImage e = Ecran();
      return e.pixel(e.width() / 2, e.height() / 2) != titre || programme.state() == QProcess::NotRunning;
    }));
    QThread::msleep(2000);
    ASSERT_EQ(programme.state(), QProcess::Running) << programme.readAllStandardError().toStdString();
    CopieDeLaFenetre();
  }

  void CopieDeLaFenetre() {
    unite = new TQL7(QDir(kBin).filePath(QStringLiteral("libql7sim.so")), 0);
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
    store = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("copie.ini")));
    TLienBarreOscillo lien;
    lien.reglages = store.get();
    lien.barre = &reglagesBarre;
    QScreen* ecran = QGuiApplication::primaryScreen();
    lien.larScr = ecran->geometry().width();
    lien.hauScr = ecran->geometry().height();
    lien.RectWorkArea = ecran->availableGeometry();
    lien.hauteurBarre = barre.rect.height();
    copie = std::make_unique<TFicheOscillo_QL7_001>(unite, lien);
    ASSERT_EQ(copie->size(), oscillo.rect.size()) << "the copy of the scope window is not laid out as the program's";
  }

  // Where a control of the scope window is on the screen.
  QRect SurLEcran(const QWidget* controle) const {
    const QPoint origine = controle->mapTo(copie.get(), QPoint(0, 0)) + oscillo.rect.topLeft();
    return QRect(origine, controle->size());
  }

  static void CliqueA(const QPoint& p) {
    Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
             QStringLiteral("click"), QStringLiteral("1")});
  }
  // A click, then the time a user leaves before the next one (the sanitizer build is slow).
  void Clique(const QWidget* controle) const {
    CliqueA(SurLEcran(controle).center());
    QThread::msleep(1500);
  }

  static QImage Ecran() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The scope's screen as the X server shows it now.
  QImage EcranOscillo() const { return Ecran().copy(SurLEcran(copie->iEcran)); }

  static QRgb Couleur(platform::TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
  // The rows of the screen's grid where a channel's trace is drawn.
  std::vector<int> LignesDeLaTrace(const QImage& image, QRgb couleur) const {
    const TEcranOscillo& e = *copie->EcranO;
    std::vector<int> lignes;
    for (int y = std::max(0, e.posYO + e.y1eO_); y <= std::min(image.height() - 1, e.posYO + e.y2eO_); ++y) {
      for (int x = std::max(0, e.posXO + e.x1eO_); x <= std::min(image.width() - 1, e.posXO + e.x2eO_); ++x) {
        if (image.pixel(x, y) == couleur) {
          lignes.push_back(y);
          break;
        }
      }
    }
    return lignes;
  }
  static int Differences(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
      for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }

  QTemporaryDir dossier;
  QProcess programme;
  TFenetreX barre, oscillo;
  TCentrale* unite = nullptr;
  TCentrale* champCentrale = nullptr;
  std::unique_ptr<platform::SettingsStore> store;
  TReglagesBarreOscillo reglagesBarre;
  std::unique_ptr<TFicheOscillo_QL7_001> copie;
};

// The sweep as a user sees it. Input EA2 of the simulated QL7 carries a sine of 1 V at 200 Hz:
// the user switches channel 2 on at 500 mV a division, without a trigger, and starts the
// continuous sweep: the traces move, and channel 2 spans two divisions above and below the
// screen's middle. Stopped, a single shot draws one frame
// and the screen then stays as it is. The control bar's quit button during a sweep ends the
// program cleanly.
//
// Disabled until it is finished: the layout copy, the clicks and the quit work, but in the
// program the traces are not drawn in the channel's colour set (clsV) that the copy reports
// (channel 2 shows white), and the state the program starts in (continuous mode chosen, no
// channel on) makes the first clicks start a sweep before the settings are made. What is left:
// find the trace by its difference from the grid alone, and wait for each click's effect.
TEST_F(ProgrammeOscillo, DISABLED_BalayagePermanentMonocoupEtFermetureEnCoursDeBalayage) {
  Demarre();
  AttendsLesFenetres();
  const QString sorties = QStringLiteral(PELMORAX_BINARY_DIR "/test-output/");
  TFicheOscillo_QL7_001& f = *copie;
  // The window starts with continuous mode chosen; it is switched off to set the channels.
  if (f.SBModePermanent->Down()) Clique(f.SBModePermanent);
  {
    const int c = 2;
    const auto k = static_cast<std::size_t>(c);
    Clique(f.SBVoiesActives[k]);
    TSpeedButtonWidget* sens = nullptr;
    for (TSpeedButtonWidget* b : f.sbSens[k])
      if (b != nullptr && b->Caption.simplified() == QStringLiteral("500 mV")) sens = b;
    ASSERT_NE(sens, nullptr) << "no 500 mV button on channel " << c;
    Clique(sens);
  }
  if (f.SBSynchroSeuil->Down()) Clique(f.SBSynchroSeuil);
  if (f.SBSynchroAuto->Down()) Clique(f.SBSynchroAuto);
  if (f.SBSynchroExt->Down()) Clique(f.SBSynchroExt);
  Ecran().save(sorties + QStringLiteral("program_sweep_ready.png"));

  // The continuous sweep.
  const QRgb trace2 = Couleur(f.clsV[2]);
  Clique(f.SBModePermanent);
  QImage premier;
  ASSERT_TRUE(Attends([&] {
    premier = EcranOscillo();
    return LignesDeLaTrace(premier, trace2).size() > 20;
  }, 60000)) << "no trace of channel 2 on the screen";
  QThread::msleep(1000);
  const QImage second = EcranOscillo();
  premier.save(sorties + QStringLiteral("program_sweep_1.png"));
  second.save(sorties + QStringLiteral("program_sweep_2.png"));
  EXPECT_GT(Differences(premier, second), 200) << "the traces did not move in a second";
  // 1 V at 500 mV a division: two divisions either side of the middle row.
  const TEcranOscillo& e = *f.EcranO;
  const double milieu = e.posYO + e.yOriO;
  const double deuxDivisions = 2.0 * e.ppdOv;
  for (const QImage* image : {static_cast<const QImage*>(&premier), &second}) {
    const std::vector<int> lignes = LignesDeLaTrace(*image, trace2);
    ASSERT_FALSE(lignes.empty());
    EXPECT_NEAR(lignes.front(), milieu - deuxDivisions, 4.0);
    EXPECT_NEAR(lignes.back(), milieu + deuxDivisions, 4.0);
  }

  // Stopped, then one single shot: one new frame, then the screen stays.
  Clique(f.SBModePermanent);
  QImage arrete;
  ASSERT_TRUE(Attends([&] {
    arrete = EcranOscillo();
    QThread::msleep(500);
    return Differences(arrete, EcranOscillo()) == 0;
  }, 60000)) << "the sweep did not stop";
  Clique(f.SBMonocoup);
  QImage monocoup;
  ASSERT_TRUE(Attends([&] {
    monocoup = EcranOscillo();
    return Differences(arrete, monocoup) > 200;
  }, 60000)) << "the single shot drew no new frame";
  QThread::msleep(1000);
  const QImage apres = EcranOscillo();
  apres.save(sorties + QStringLiteral("program_single_shot.png"));
  EXPECT_EQ(Differences(monocoup, apres), 0) << "the screen still changes after the single shot";
  EXPECT_GT(LignesDeLaTrace(apres, trace2).size(), 20u);

  // The continuous sweep again, and the control bar's quit button while it runs.
  Clique(f.SBModePermanent);
  ASSERT_TRUE(Attends([&] {
    const QImage a = EcranOscillo();
    QThread::msleep(300);
    return Differences(a, EcranOscillo()) > 200;
  }, 60000)) << "the sweep did not start again";
  CliqueA(QPoint(barre.rect.right() - 40, barre.rect.top() + barre.rect.height() * 2 / 3));
  ASSERT_TRUE(programme.waitForFinished(kAttenteMaxMs)) << "the program did not end";
  const QString erreurs = QString::fromUtf8(programme.readAllStandardError());
  EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit) << erreurs.toStdString();
  EXPECT_EQ(programme.exitCode(), 0) << erreurs.toStdString();
  EXPECT_FALSE(erreurs.contains(QStringLiteral("Sanitizer"))) << erreurs.toStdString();
}

}  // namespace
