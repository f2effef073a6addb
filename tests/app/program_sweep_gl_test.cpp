// The real program on the simulated QL7, driven as a user drives it: real clicks (XTest) on
// the scope window's buttons and on the control bar, screenshots of the X server's screen.
// Where the buttons are comes from a copy of the scope window built in the test process over
// the same simulated unit and the same screen: the layout is computed from the window's size,
// which the test checks against the program's window first. The copy also tells what a button
// looks like up, down and disabled, so that the test reads the program's state off the screen
// and waits for each click's effect before the next one.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QScreen>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "devices/ql7/ql7_driver.h"
#include "devices/unit/active_unit.h"
#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "platform/settings_store.h"
#include "scope/window/scope_window.h"
#include "shell/bar_look.h"
#include "shell/dialogs_window.h"
#include "tests/support/build_folders.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

using testing_support::AttendsEnTempsReel;
using testing_support::CaptureEcranX;
using testing_support::TFenetreX;

constexpr int kAttenteMaxMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// The faces of a speed button, as it paints them.
enum class TFace { Inconnue = -1, Haut = 0, Desactive = 1, Bas = 3 };

const char* NomFace(TFace f) {
  switch (f) {
    case TFace::Haut: return "up";
    case TFace::Desactive: return "disabled";
    case TFace::Bas: return "down";
    default: return "unknown";
  }
}

class ProgrammeOscillo : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    InitialiseTextesUI();
    installation.Prepare();
    {
      // A first start as before (the screen drawn by the window itself), without the advice
      // page, which would cover the middle of the screen where the traces are read.
      platform::SettingsStore premier(installation.Chemin(QStringLiteral("config/Pelmorax/settings.ini")));
      ASSERT_TRUE(premier.openKey(QStringLiteral("Software\\Pelmorax"), true));
      premier.writeBool(QStringLiteral("Affichage OPENGL"), false);
      premier.writeBool(QStringLiteral("StyleOGLTeste"), true);
      premier.writeBool(QStringLiteral("Tips"), false);
      premier.closeKey();
    }
    QDir().mkpath(testing_support::CheminConstruction("/test-output"));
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

  // Seen without an event loop (see TSessionProgramme::Fini).
  bool Fini() {
    if (programme.state() != QProcess::NotRunning) programme.waitForFinished(0);
    return programme.state() == QProcess::NotRunning;
  }

  // The bar and the scope window as they are now.
  bool LisLesFenetres() {
    barre = oscillo = TFenetreX{};
    for (const TFenetreX& f : testing_support::FenetresVisibles(programme.processId())) {
      if (f.rect.topLeft() == QPoint(0, 0) && f.rect.height() < CaptureEcranX().height() / 4) barre = f;
      else if (f.rect.width() * f.rect.height() > oscillo.rect.width() * oscillo.rect.height()) oscillo = f;
    }
    return !barre.id.isEmpty() && !oscillo.id.isEmpty();
  }

  // Waits for the control bar (in the top left corner of the screen, above the scope window's
  // title strip) and the scope window (the largest window of the program), then for the end of
  // the start-up (the title window gone), and builds the copy of the scope window's layout.
  void AttendsLesFenetres() {
    const bool vues = AttendsEnTempsReel([&] { return Fini() || LisLesFenetres(); },
        kAttenteMaxMs, 100);
    ASSERT_TRUE(vues) << "the control bar and the scope window did not appear";
    const QRgb titre = qRgb(0xEB, 0xFF, 0xB9);
    ASSERT_TRUE(AttendsEnTempsReel(
        [&] {
          const QImage e = CaptureEcranX();
          return e.pixel(e.width() / 2, e.height() / 2) != titre || Fini();
        },
        kAttenteMaxMs, 100));
    ASSERT_FALSE(Fini()) << programme.readAllStandardError().toStdString();
    // The bar grows while the units are detected: its final size, the same on two reads.
    ASSERT_TRUE(AttendsEnTempsReel(
        [&] {
          const QRect avant = barre.rect;
          QThread::msleep(300);
          return Fini() || (LisLesFenetres() && barre.rect == avant);
        },
        kAttenteMaxMs, 100))
        << "the control bar did not settle";
    ASSERT_FALSE(Fini()) << programme.readAllStandardError().toStdString();
    CopieDeLaFenetre();
  }

  void CopieDeLaFenetre() {
    unite = new TQL7(QDir(testing_support::DossierDuProgramme()).filePath(QStringLiteral("libql7sim.so")), 0);
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
    store = std::make_unique<platform::SettingsStore>(installation.Chemin(QStringLiteral("copie.ini")));
    // The copy paints its faces in the style the program read from its settings (a first start
    // in the platform's look, a later one in relief).
    {
      platform::SettingsStore duProgramme(installation.Chemin(QStringLiteral("config/Pelmorax/settings.ini")));
      TOptionsRegistreBarre lu;
      lu.Lecture(duProgramme);
      reglagesBarre.registre.style = lu.style;
    }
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

  // The face that the program shows for a button: the copy paints the button up, down and
  // disabled, and the face whose borders (the caption, in the middle, may be in another
  // language) match the screen's is the one shown.
  TFace FaceAffichee(TSpeedButtonWidget* b, const QImage& ecran) const {
    const QImage vue = ecran.copy(SurLEcran(b));
    const bool bas = b->Down();
    const bool actif = b->isEnabled();
    TFace meilleure = TFace::Inconnue;
    double meilleurePart = 0.8;  // at least 80 % of the border pixels alike
    for (TFace face : {TFace::Haut, TFace::Bas, TFace::Desactive}) {
      b->setEnabled(face != TFace::Desactive);
      b->setDown(face == TFace::Bas);
      const QImage modele = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
      int egaux = 0, total = 0;
      for (int y = 0; y < std::min(vue.height(), modele.height()); ++y) {
        for (int x = 0; x < std::min(vue.width(), modele.width()); ++x) {
          if (x >= 7 && x < modele.width() - 7) continue;
          ++total;
          egaux += (vue.pixel(x, y) & 0xFFFFFF) == (modele.pixel(x, y) & 0xFFFFFF);
        }
      }
      const double part = total > 0 ? static_cast<double>(egaux) / total : 0.0;
      if (part > meilleurePart) {
        meilleurePart = part;
        meilleure = face;
      }
    }
    b->setEnabled(actif);
    b->setDown(bas);
    return meilleure;
  }

  // Waits until the program shows the button with that face.
  bool AttendsFace(TSpeedButtonWidget* b, TFace face) {
    return AttendsEnTempsReel([&] { return Fini() || FaceAffichee(b, CaptureEcranX()) == face; }, kAttenteMaxMs,
                              100) &&
           !Fini();
  }

  // A click on a button, then the wait for the face it then shows (the program serves a click
  // during a sweep through its acquisition loop, which may take a while under the sanitizers).
  void CliqueEtAttends(TSpeedButtonWidget* b, TFace face, const char* quoi) {
    testing_support::CliqueEcranX(SurLEcran(b).center());
    ASSERT_TRUE(AttendsFace(b, face)) << quoi << ": the button did not turn " << NomFace(face)
                                      << " (it shows " << NomFace(FaceAffichee(b, CaptureEcranX())) << ")";
  }

  // The scope's screen as the X server shows it now.
  QImage EcranOscillo() const { return CaptureEcranX().copy(SurLEcran(copie->iEcran)); }

  // The pixels of a channel's trace: the channel's colour, lightened by up to 80 % where the
  // painter draws a tall column.
  static std::set<QRgb> TeintesDuCanal(platform::TColor c) {
    std::set<QRgb> teintes;
    for (int p = 0; p <= 80; ++p) {
      const platform::TColor t = EclaircitCouleur(c, static_cast<float>(p));
      teintes.insert(qRgb(RougeDe(t), VertDe(t), BleuDe(t)));
    }
    return teintes;
  }
  // The rows of the screen's grid where the trace has a pixel, between columns x1 and x2 of the
  // grid (all of it by default).
  std::vector<int> LignesDeLaTrace(const QImage& image, const std::set<QRgb>& teintes, int x1 = -1,
                                   int x2 = -1) const {
    const TEcranOscillo& e = *copie->EcranO;
    const int gauche = std::max(0, e.posXO + (x1 < 0 ? e.x1eO_ : x1));
    const int droite = std::min(image.width() - 1, e.posXO + (x2 < 0 ? e.x2eO_ : x2));
    std::vector<int> lignes;
    for (int y = std::max(0, e.posYO + e.y1eO_); y <= std::min(image.height() - 1, e.posYO + e.y2eO_); ++y) {
      for (int x = gauche; x <= droite; ++x) {
        if (teintes.count(image.pixel(x, y) | 0xFF000000u) > 0) {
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
  // The pixels of the trigger LED that are lit in a colour: red (waiting), green (triggered).
  int PixelsLED(bool rouge) const {
    const QImage led = CaptureEcranX().copy(SurLEcran(copie->ILedTrig));
    int n = 0;
    for (int y = 0; y < led.height(); ++y) {
      for (int x = 0; x < led.width(); ++x) {
        const QRgb p = led.pixel(x, y);
        const int fort = rouge ? qRed(p) : qGreen(p);
        const int faible = rouge ? qGreen(p) : qRed(p);
        n += fort > 180 && faible < 90 && qBlue(p) < 90;
      }
    }
    return n;
  }

  testing_support::ProgrammeIsole installation;
  QProcess programme;
  TFenetreX barre, oscillo;
  TCentrale* unite = nullptr;
  TCentrale* champCentrale = nullptr;
  std::unique_ptr<platform::SettingsStore> store;
  TReglagesBarre reglagesBarre = ReglagesBarreSansBarre();
  std::unique_ptr<TFicheOscillo_QL7_001> copie;
};

// The sweep as a user sees it. The program starts in continuous mode on its start-up settings
// (channels 1 and 2 on, the level trigger on EA0, whose loopback carries nothing while no
// generator runs, so the unit waits for its trigger). Input EA2 of the simulated QL7 carries a
// sine of 1 V at 200 Hz: the user switches channel 2 on at 500 mV a division, releases the
// trigger type (free run): the traces move, and channel 2 spans two divisions above and below the
// screen's middle. Stopped, a single shot draws one new frame and the screen then stays as it
// is. The control bar's quit button during a sweep asks first; "Oui" ends the program cleanly.
TEST_F(ProgrammeOscillo, BalayagePermanentMonocoupEtFermetureEnCoursDeBalayage) {
  installation.Demarre(programme);
  ASSERT_NO_FATAL_FAILURE(AttendsLesFenetres());
  const QString sorties = testing_support::CheminConstruction("/test-output/");
  TFicheOscillo_QL7_001& f = *copie;
  const int c = 2;
  const auto k = static_cast<std::size_t>(c);

  // The start-up started the continuous acquisition: it waits for its trigger.
  ASSERT_TRUE(AttendsEnTempsReel([&] { return Fini() || PixelsLED(true) > 10; }, kAttenteMaxMs, 100) && !Fini())
      << "the continuous acquisition did not start (the trigger LED is not red)";
  EXPECT_EQ(FaceAffichee(f.SBModePermanent, CaptureEcranX()), TFace::Bas);
  EXPECT_EQ(FaceAffichee(f.SBMonocoup, CaptureEcranX()), TFace::Desactive);

  // Channel 2 on at 500 mV, the trigger on its input, then free run; every click served by the
  // running loop.
  CliqueEtAttends(f.SBVoiesActives[k], TFace::Bas, "channel 2 on");
  TSpeedButtonWidget* sens = nullptr;
  for (TSpeedButtonWidget* b : f.sbSens[k])
    if (b != nullptr && b->Caption.simplified() == QStringLiteral("500 mV")) sens = b;
  ASSERT_NE(sens, nullptr) << "no 500 mV button on channel " << c;
  ASSERT_TRUE(AttendsFace(sens, TFace::Haut)) << "the sensitivities of channel 2 did not become available";
  CliqueEtAttends(sens, TFace::Bas, "500 mV");
  ASSERT_TRUE(AttendsFace(f.SBVoiesSynchro[k], TFace::Haut)) << "EA2 cannot be chosen for the trigger";
  CliqueEtAttends(f.SBVoiesSynchro[k], TFace::Bas, "trigger on EA2");
  ASSERT_EQ(FaceAffichee(f.SBSynchroSeuil, CaptureEcranX()), TFace::Bas) << "the start-up trigger is not the level";
  CliqueEtAttends(f.SBSynchroSeuil, TFace::Haut, "free run");
  CaptureEcranX().save(sorties + QStringLiteral("program_sweep_ready.png"));

  // The continuous sweep: channel 2 drawn in its colour, moving.
  const std::set<QRgb> trace2 = TeintesDuCanal(f.clsV[k]);
  QImage premier;
  ASSERT_TRUE(AttendsEnTempsReel(
      [&] {
        premier = EcranOscillo();
        return LignesDeLaTrace(premier, trace2).size() > 20;
      },
      kAttenteMaxMs, 100))
      << "no trace of channel 2 on the screen";
  // The traces move: a later screen differs (read until it does).
  QImage second;
  const bool bouge = AttendsEnTempsReel(
      [&] {
        second = EcranOscillo();
        return Differences(premier, second) > 200;
      },
      kAttenteMaxMs, 100);
  premier.save(sorties + QStringLiteral("program_sweep_1.png"));
  second.save(sorties + QStringLiteral("program_sweep_2.png"));
  EXPECT_TRUE(bouge) << "the traces did not move";
  // 1 V at 500 mV a division: two divisions either side of the middle row.
  const TEcranOscillo& e = *f.EcranO;
  const double milieu = e.posYO + e.yOriO;
  const double deuxDivisions = 2.0 * e.ppdOv;
  for (const QImage* image : {&premier, &second}) {
    const std::vector<int> lignes = LignesDeLaTrace(*image, trace2);
    ASSERT_FALSE(lignes.empty());
    EXPECT_NEAR(lignes.front(), milieu - deuxDivisions, 4.0);
    EXPECT_NEAR(lignes.back(), milieu + deuxDivisions, 4.0);
  }

  // Stopped: the single shot is offered, the screen stays.
  CliqueEtAttends(f.SBModePermanent, TFace::Haut, "continuous off");
  ASSERT_TRUE(AttendsFace(f.SBMonocoup, TFace::Haut)) << "the single shot is not offered once stopped";
  QImage arrete;
  ASSERT_TRUE(AttendsEnTempsReel(
      [&] {
        arrete = EcranOscillo();
        QThread::msleep(500);
        return Differences(arrete, EcranOscillo()) == 0;
      },
      kAttenteMaxMs, 100))
      << "the sweep did not stop";

  // One single shot, still in free run: one new frame (the sine at another phase), then the
  // screen stays.
  testing_support::CliqueEcranX(SurLEcran(f.SBMonocoup).center());
  QImage monocoup;
  const bool nouvelle = AttendsEnTempsReel(
      [&] {
        monocoup = EcranOscillo();
        return Fini() || Differences(arrete, monocoup) > 200;
      },
      kAttenteMaxMs, 100);
  monocoup.save(sorties + QStringLiteral("program_single_shot.png"));
  ASSERT_TRUE(nouvelle && !Fini()) << "the single shot drew no new frame";
  QThread::msleep(1000);
  const QImage apres = EcranOscillo();
  EXPECT_EQ(Differences(monocoup, apres), 0) << "the screen still changes after the single shot";
  EXPECT_GT(LignesDeLaTrace(apres, trace2).size(), 20u);
  EXPECT_EQ(FaceAffichee(f.SBModePermanent, CaptureEcranX()), TFace::Haut);
  EXPECT_EQ(FaceAffichee(f.SBMonocoup, CaptureEcranX()), TFace::Haut);

  // The continuous sweep again, and the control bar's quit button while it runs.
  CliqueEtAttends(f.SBModePermanent, TFace::Bas, "continuous on");
  ASSERT_TRUE(AttendsFace(f.SBMonocoup, TFace::Desactive)) << "the single shot stays offered during the sweep";
  ASSERT_TRUE(AttendsEnTempsReel(
      [&] {
        const QImage a = EcranOscillo();
        QThread::msleep(300);
        return Fini() || Differences(a, EcranOscillo()) > 200;
      },
      kAttenteMaxMs, 100) &&
              !Fini())
      << "the sweep did not start again";
  // The quit button where the bar's layout puts it: the QL7's two generator outputs, and as many
  // unit buttons as give the bar's width on the screen.
  std::optional<TDispositionBarre> disposition;
  for (int n = 0; n <= 8 && !disposition; ++n)
    if (DispositionBarre(n, 2).largeurBarre == barre.rect.width()) disposition = DispositionBarre(n, 2);
  ASSERT_TRUE(disposition.has_value()) << "no layout of the bar is " << barre.rect.width() << " pixels wide";
  const QPoint quitter = barre.rect.topLeft() + disposition->POutils.topLeft() +
                         QPoint(disposition->outilsLeft[8] + 18, 2 + 16);
  testing_support::CliqueEcranX(quitter);
  // The bar asks first: the dialogs window's quit question, found on the screen as the
  // program's new window of the question's size; "Oui" where the question's layout puts it.
  TFicheDialoguesX question(TFicheDialoguesX::TServices{});
  question.prepareDLG(9);
  TFenetreX fenetre;
  const bool posee = AttendsEnTempsReel(
      [&] {
        for (const TFenetreX& w : testing_support::FenetresVisibles(programme.processId()))
          if (w.id != barre.id && w.id != oscillo.id && w.rect.size() == question.size()) fenetre = w;
        return Fini() || !fenetre.id.isEmpty();
      },
      kAttenteMaxMs, 100);
  CaptureEcranX().save(sorties + QStringLiteral("program_sweep_quit_question.png"));
  ASSERT_TRUE(posee && !Fini()) << "the quit question did not show";
  // The question drawn: where the question's layout puts "Oui", the screen shows a button (its
  // frame apart from the window's background beside it) with a caption's dark ink (its text is
  // the language file's).
  const QRect oui(fenetre.rect.topLeft() + question.BOui->geometry().topLeft(), question.BOui->size());
  const auto bouton = [&] {
    const QImage e = CaptureEcranX();
    const QRgb fond = e.pixel(oui.left() - 3, oui.center().y()) & 0xFFFFFF;
    bool cadre = false;
    for (int dx = 0; dx < 2; ++dx) cadre |= (e.pixel(oui.left() + dx, oui.center().y()) & 0xFFFFFF) != fond;
    int encre = 0;
    for (int y = oui.top() + 4; y < oui.bottom() - 3; ++y)
      for (int x = oui.left() + 4; x < oui.right() - 3; ++x) encre += qGray(e.pixel(x, y)) < 100;
    return cadre && encre >= 5;
  };
  ASSERT_TRUE(AttendsEnTempsReel([&] { return Fini() || bouton(); }, kAttenteMaxMs, 100) && !Fini())
      << "the quit question's \"Oui\" is not on the screen";
  testing_support::CliqueEcranX(oui.center());
  ASSERT_TRUE(programme.waitForFinished(kAttenteMaxMs)) << "the program did not end";
  const QString erreurs = QString::fromUtf8(programme.readAllStandardError());
  EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit) << erreurs.toStdString();
  EXPECT_EQ(programme.exitCode(), 0) << erreurs.toStdString();
  EXPECT_FALSE(erreurs.contains(QStringLiteral("Sanitizer"))) << erreurs.toStdString();
  EXPECT_FALSE(erreurs.contains(QStringLiteral("runtime error"))) << erreurs.toStdString();
}

}  // namespace
