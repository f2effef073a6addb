// The session helper itself, on the real program: it starts on its own X server, the unit is
// chosen at start-up as a user chooses it, the inventory lists the scope window's controls at
// their places on the screen, and the faces read off the screen follow the clicks. A program
// of the desktop speaking the programs' bus (the stand-in Fenra) sees it come and go. Then the
// control bar's tools as a new user tries them: the advice page of a first start, the mosaic on
// and off, the scope hidden and shown again while tiled, full screen in and out, the bar dragged
// by its caption, a hint bubble near the screen's corner, the preferences (another colour set
// and the OpenGL screen), a configuration saved and applied back after the time base changed,
// and quitting with "Non" then "Oui"; started again, the configuration is still there.
// Before them, the capture button takes the scope window to a BMP file while the start-up's
// sweep runs at 1 ms a division, then, the sweep stopped, to a BMP file, to the clipboard and to
// the image editor (the clipboard and a word saying so while the desktop has none).
#include <gtest/gtest.h>

#include <QFile>

#include <QDir>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/language_file.h"
#include "tests/app/capture_on_screen.h"
#include "tests/app/run_state_on_screen.h"
#include "tests/shell/bus_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

namespace {

using testing_support::TFace;
using testing_support::TSessionProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

using testing_support::TInventaire;
using testing_support::TWidgetProgramme;

QRect Rect(const TInventaire& i, const char* nom) {
  const TWidgetProgramme* w = i.Visible(QString::fromLatin1(nom));
  return w != nullptr ? w->rect : QRect();
}

// The advice page of a first start, in the middle of the work area; "Fermer" puts it away.
void PageConseils(TSessionProgramme& session) {
  // The advice page of a first start, in the middle of the work area; "Fermer" puts it away.
  const auto conseils = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BFermerConseils")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(conseils.has_value()) << "no advice page at the first start";
  const TWidgetProgramme* texte = conseils->Visible(QStringLiteral("LConseils"));
  ASSERT_NE(texte, nullptr);
  EXPECT_FALSE(texte->texte.isEmpty());
  session.Capture(QStringLiteral("bar_advice.png"));
  const QRect page = Rect(*conseils, "FicheDialoguesX");
  const QSize ecran = testing_support::TOptionsSession().ecran;
  EXPECT_NEAR(page.center().x(), ecran.width() / 2, 20);
  session.Clique(QStringLiteral("BFermerConseils"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheDialoguesX")) == nullptr; }, kAttenteMs));
}

// The capture for the image editor, which no editor can show: a box tells where the picture is,
// on the clipboard (which holds it) and in a file (which holds it too).
void CaptureSansEditeur(TSessionProgramme& session, const QImage& attendue, const char* capture) {
  // The clipboard emptied of the previous capture: a new picture must come.
  {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-display"), session.X().Affichage(), QStringLiteral("-selection"),
                                          QStringLiteral("clipboard"), QStringLiteral("-i"), QStringLiteral("/dev/null")});
    ASSERT_TRUE(xclip.waitForFinished(20000));
  }
  testing_support::PageDeCapture(session, "RGCaptureEcranDestination[2]", kAttenteMs);
  const auto boite = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("qt_msgbox_label")) != nullptr; }, kAttenteMs);
  session.Capture(QString::fromLatin1(capture));
  ASSERT_TRUE(boite.has_value()) << "no word about where the capture went";
  InitialiseTextesUI();
  ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax"));
  const QString modele = TexteAnnexe(TAnnexe::CaptureDansFichierEtPressePapiers);
  InitialiseTextesUI();
  const QString avant = modele.section(QStringLiteral("%0:s"), 0, 0), apres = modele.section(QStringLiteral("%0:s"), 1);
  const QString texte = boite->Visible(QStringLiteral("qt_msgbox_label"))->texte;
  ASSERT_TRUE(texte.startsWith(avant) && texte.endsWith(apres)) << texte.toStdString();
  const QString fichier = texte.mid(avant.size(), texte.size() - avant.size() - apres.size());
  const QImage dansLeFichier(fichier);
  ASSERT_FALSE(dansLeFichier.isNull()) << "the box names a file without the picture: " << fichier.toStdString();
  EXPECT_EQ(dansLeFichier.convertToFormat(QImage::Format_RGB32), attendue.convertToFormat(QImage::Format_RGB32));
  const QImage presse = testing_support::PressePapiers(session);
  ASSERT_FALSE(presse.isNull()) << "the box says the capture is on the clipboard, which holds none";
  EXPECT_EQ(presse.convertToFormat(QImage::Format_RGB32), attendue.convertToFormat(QImage::Format_RGB32));
  for (const TWidgetProgramme& w : boite->Widgets())
    if (w.visible && w.parent == QStringLiteral("qt_msgbox_buttonbox") && w.classe == QStringLiteral("QPushButton"))
      session.X().Clique(w.rect.center());
  ASSERT_TRUE(session
                  .AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("qt_msgbox_label")) == nullptr; },
                                     kAttenteMs)
                  .has_value())
      << "the box did not close";
}

// The capture for the image editor. With no editor registered on the desktop, or one registered
// whose program is not installed, the picture goes on the clipboard and in a file and a box says
// where; with one registered for BMP pictures, the picture is opened in it (a stand-in editor
// that keeps a copy of the file it is given).
void CapturePourLEditeur(TSessionProgramme& session, const QImage& attendue) {
  ASSERT_NO_FATAL_FAILURE(CaptureSansEditeur(session, attendue, "bar_capture_editor_missing.png"));

  // The default application for BMP pictures, an editor that was uninstalled since.
  {
    ASSERT_TRUE(QDir().mkpath(session.Chemin(QStringLiteral("config/applications"))));
    QFile entree(session.Chemin(QStringLiteral("config/applications/editeur-images.desktop")));
    ASSERT_TRUE(entree.open(QIODevice::WriteOnly));
    entree.write("[Desktop Entry]\nType=Application\nName=Editeur\nExec=/nulle/part/editeur-desinstalle %f\nMimeType=image/bmp;\n");
    QFile defauts(session.Chemin(QStringLiteral("config/mimeapps.list")));
    ASSERT_TRUE(defauts.open(QIODevice::WriteOnly));
    defauts.write("[Default Applications]\nimage/bmp=editeur-images.desktop\n");
  }
  ASSERT_NO_FATAL_FAILURE(CaptureSansEditeur(session, attendue, "bar_capture_editor_uninstalled.png"));

  // An editor registered for BMP pictures among the user's applications, the default one.
  const QString copie = session.Chemin(QStringLiteral("ouvert-par-l-editeur.bmp"));
  const QString script = session.Chemin(QStringLiteral("editeur.sh"));
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ncp \"$1\" \"" + copie.toUtf8() + "\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    ASSERT_TRUE(QDir().mkpath(session.Chemin(QStringLiteral("config/applications"))));
    QFile entree(session.Chemin(QStringLiteral("config/applications/editeur-images.desktop")));
    ASSERT_TRUE(entree.open(QIODevice::WriteOnly));
    entree.write("[Desktop Entry]\nType=Application\nName=Editeur\nExec=" + script.toUtf8() + " %f\nMimeType=image/bmp;\n");
    QFile defauts(session.Chemin(QStringLiteral("config/mimeapps.list")));
    ASSERT_TRUE(defauts.open(QIODevice::WriteOnly));
    defauts.write("[Default Applications]\nimage/bmp=editeur-images.desktop\n");
  }
  testing_support::PageDeCapture(session, "RGCaptureEcranDestination[2]", kAttenteMs);
  const auto ouvert = session.AttendsInventaire(
      [&](const TInventaire& i) { return i.Visible(QStringLiteral("FicheDialoguesX")) == nullptr && QFileInfo(copie).size() > 0; },
      kAttenteMs);
  session.Capture(QStringLiteral("bar_capture_editor.png"));
  ASSERT_TRUE(ouvert.has_value()) << "the editor was not given the capture";
  EXPECT_EQ(ouvert->Visible(QStringLiteral("qt_msgbox_label")), nullptr) << "a box although the editor opened the capture";
  QImage vue;
  session.AttendsInventaire(
      [&](const TInventaire&) {
        vue = QImage(copie);
        return !vue.isNull();
      },
      kAttenteMs);
  ASSERT_FALSE(vue.isNull());
  EXPECT_EQ(vue.convertToFormat(QImage::Format_RGB32), attendue.convertToFormat(QImage::Format_RGB32));
}

// The scope window captured through the bar's button to a BMP file and to the clipboard: both
// pictures are the same, and they show the scope's screen as the display shows it.
void CaptureParLaBarre(TSessionProgramme& session) {
  const QString fichier = session.Chemin(QStringLiteral("capture-oscillo.bmp"));
  testing_support::PageDeCapture(session, "RGCaptureEcranDestination[1]", kAttenteMs);
  session.Capture(QStringLiteral("bar_capture_page.png"));
  ASSERT_NO_FATAL_FAILURE(testing_support::NommeLeFichier(session, fichier, kAttenteMs));
  const auto fini = testing_support::AttendsFichierCapture(session, fichier, kAttenteMs);
  ASSERT_TRUE(fini.has_value()) << "the capture file was not written";
  const QImage bmp(fichier);
  ASSERT_FALSE(bmp.isNull());
  const TWidgetProgramme* fenetre = fini->Visible(QStringLiteral("FicheOscillo_QL7_001"));
  const TWidgetProgramme* ecran = fini->Visible(QStringLiteral("iEcran"));
  ASSERT_NE(fenetre, nullptr);
  ASSERT_NE(ecran, nullptr);
  EXPECT_EQ(bmp.size(), fenetre->rect.size());

  // The screen in the picture is the screen on the display (once the page has gone from it).
  const QImage dansLaCapture =
      bmp.copy(ecran->rect.translated(-fenetre->rect.topLeft())).convertToFormat(QImage::Format_RGB32);
  const auto pareil = session.AttendsInventaire(
      [&](const TInventaire&) { return session.Zone(ecran->rect).convertToFormat(QImage::Format_RGB32) == dansLaCapture; },
      kAttenteMs);
  session.Capture(QStringLiteral("bar_capture_done.png"));
  bmp.save(testing_support::DossierSortiesTests() + QStringLiteral("/bar_capture_window.png"));
  EXPECT_TRUE(pareil.has_value()) << "the captured screen differs from the screen shown";

  // The same picture on the clipboard.
  testing_support::PageDeCapture(session, "RGCaptureEcranDestination[0]", kAttenteMs);
  const QImage presse = testing_support::AttendsPressePapiers(session, kAttenteMs);
  ASSERT_FALSE(presse.isNull()) << "nothing on the clipboard";
  EXPECT_EQ(presse.convertToFormat(QImage::Format_RGB32), bmp.convertToFormat(QImage::Format_RGB32));
  ASSERT_NO_FATAL_FAILURE(CapturePourLEditeur(session, bmp));
}

// The time-base button of that caption.
QString BoutonBase(const TInventaire& i, const QString& legende) {
  const TWidgetProgramme* w = i.VisibleDeTexte(QStringLiteral("SBBals1["), legende);
  return w != nullptr ? w->nom : QString();
}

// The share of the pixels that differ between two pictures of the same size.
double PartDifferente(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 1.0;
  qint64 n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return static_cast<double>(n) / (static_cast<double>(a.width()) * a.height());
}

// The XY abscissa row of the scope's mode panel in the time sweep: its title and a button for
// each of the simulated QL7's four channels, all greyed (the abscissa is chosen in XY only).
void RangeeAbscisseEnBalayage(TSessionProgramme& session, const TInventaire& inventaire) {
  EXPECT_NE(inventaire.Visible(QStringLiteral("LAbscisse")), nullptr) << "no abscissa title in the sweep";
  for (int c = 0; c < 4; ++c) {
    const QString nom = QStringLiteral("SBVoiesAbs_[%1]").arg(c);
    const TWidgetProgramme* b = inventaire.Visible(nom);
    ASSERT_NE(b, nullptr) << nom.toStdString() << " is not shown in the sweep";
    EXPECT_FALSE(b->actif) << nom.toStdString();
    EXPECT_EQ(session.FaceAffichee(nom), TFace::Desactive) << nom.toStdString();
  }
}

// The trace colours of EA0 and EA2 on the screen (entries 0 and 2 of the channel colour table);
// the simulated unit loops generator output 1, on at start-up, onto EA0.
constexpr QRgb kTraceEA0 = qRgb(0xFF, 0xFF, 0xAA);
constexpr QRgb kTraceEA2 = qRgb(0xFF, 0xC3, 0x85);

// EA0's trace on a picture of the scope screen.
testing_support::TMesureTrace TraceEA0(const QImage& ecran) {
  const testing_support::TGrilleEcran grille = testing_support::LitGrille(ecran);
  if (!grille.valide) return {};
  return testing_support::MesureTrace(ecran, grille, kTraceEA0);
}

// The capture asked for while the start-up's continuous sweep runs at 1 ms a division (the fast
// sweep, each frame drawn whole at its end): the page comes once the frame under way is
// complete, the scope window goes to a BMP file with EA0's trace across its screen, and the
// sweep goes on afterwards.
void CaptureDuBalayageRapide(TSessionProgramme& session) {
  const QString base1ms = BoutonBase(session.Inventaire(), QStringLiteral("1 ms"));
  ASSERT_FALSE(base1ms.isEmpty());
  if (session.FaceAffichee(base1ms) != TFace::Bas) session.CliqueEtAttendsFace(base1ms, TFace::Bas, kAttenteMs);
  ASSERT_EQ(testing_support::AttendsEtat(session, testing_support::EnMarche(), testing_support::kEtatAfficheMs),
            testing_support::EnMarche())
      << "the continuous sweep does not run";
  {
    // The sweep draws EA0's frames.
    QElapsedTimer chrono;
    chrono.start();
    bool complete = false;
    const auto traceComplete = [&] {
      const TWidgetProgramme* ecran = session.Inventaire().Visible(QStringLiteral("iEcran"));
      return ecran != nullptr && TraceEA0(session.Zone(*ecran)).complete();
    };
    while (!(complete = traceComplete()) && chrono.elapsed() < testing_support::kEtatAfficheMs) QThread::msleep(100);
    ASSERT_TRUE(complete) << "no frame of EA0 on the screen";
  }
  session.Capture(QStringLiteral("bar_capture_sweep_running.png"));

  const QString fichier = session.Chemin(QStringLiteral("capture-balayage.bmp"));
  ASSERT_NO_FATAL_FAILURE(
      testing_support::PageDeCapture(session, "RGCaptureEcranDestination[1]", testing_support::kEtatAfficheMs));
  session.Capture(QStringLiteral("bar_capture_sweep_page.png"));
  ASSERT_NO_FATAL_FAILURE(testing_support::NommeLeFichier(session, fichier, kAttenteMs));
  const auto fini = testing_support::AttendsFichierCapture(session, fichier, kAttenteMs);
  ASSERT_TRUE(fini.has_value()) << "the capture file was not written";
  const QImage bmp(fichier);
  ASSERT_FALSE(bmp.isNull());
  bmp.save(testing_support::DossierSortiesTests() + QStringLiteral("/bar_capture_sweep_window.png"));
  const TWidgetProgramme* fenetre = fini->Visible(QStringLiteral("FicheOscillo_QL7_001"));
  const TWidgetProgramme* ecran = fini->Visible(QStringLiteral("iEcran"));
  ASSERT_NE(fenetre, nullptr);
  ASSERT_NE(ecran, nullptr);
  EXPECT_EQ(bmp.size(), fenetre->rect.size());
  // The picture's screen: its grid, and EA0's frame drawn across it.
  const QImage ecranCapture =
      bmp.copy(ecran->rect.translated(-fenetre->rect.topLeft())).convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(testing_support::LitGrille(ecranCapture).valide) << "no grid in the captured screen";
  EXPECT_TRUE(TraceEA0(ecranCapture).complete()) << "no complete frame of EA0 in the captured screen";

  // The sweep goes on: the front panel shows it running, and EA2 switched on now (a slower sine
  // of the simulated unit) comes on the screen; it is switched off again.
  EXPECT_EQ(testing_support::AttendsEtat(session, testing_support::EnMarche(), testing_support::kEtatAfficheMs),
            testing_support::EnMarche())
      << "the sweep did not go on after the capture";
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[2]"), TFace::Bas, testing_support::kEtatAfficheMs);
  {
    QElapsedTimer chrono;
    chrono.start();
    int pixels = 0;
    do {
      const TWidgetProgramme* ecranVu = session.Inventaire().Visible(QStringLiteral("iEcran"));
      pixels = ecranVu != nullptr ? testing_support::PixelsDeCouleur(session.Zone(*ecranVu), kTraceEA2) : 0;
      if (pixels < 300) QThread::msleep(100);
    } while (pixels < 300 && chrono.elapsed() < testing_support::kEtatAfficheMs);
    session.Capture(QStringLiteral("bar_capture_sweep_after.png"));
    EXPECT_GE(pixels, 300) << "no frame with EA2 after the capture: the sweep did not go on";
  }
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[2]"), TFace::Haut, testing_support::kEtatAfficheMs);
}

// The preferences as a new user tries them: on the display page another colour set for the
// scope and the OpenGL screen, applied.
void PreferencesAffichage(TSessionProgramme& session) {
  const TInventaire avant = session.Inventaire();
  // The first channel's box, painted in the scope's colour set.
  const QRect voie = Rect(avant, "gbVoies[0]");
  ASSERT_FALSE(voie.isEmpty());
  const QImage voieAvant = session.Zone(voie);
  const QRect ecranOscillo = Rect(avant, "pEcran2");
  ASSERT_FALSE(ecranOscillo.isEmpty());
  const QImage ecranAvant = session.Zone(ecranOscillo);
  session.Clique(QStringLiteral("SBTOptions"));
  const auto options = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(options.has_value()) << "no preferences";
  session.Capture(QStringLiteral("preferences_first_page.png"));
  // The office suite page names the suite that the desktop has (LibreOffice, from its entry).
  {
    QStringList pages;
    for (const TWidgetProgramme& w : options->Widgets())
      if (w.visible && w.nom == QStringLiteral("qt_tabwidget_tabbar") && w.texte.count(QLatin1Char('\n')) == 7)
        pages = w.texte.split(QLatin1Char('\n'));
    ASSERT_EQ(pages.size(), 8) << "the preferences' pages";
    EXPECT_EQ(pages[5], QStringLiteral("Transfer to Libre Office Calc"));
  }
  // The display page: the first tab taken, then six tabs to the right with the keyboard.
  const QRect onglets = Rect(*options, "qt_tabwidget_tabbar");
  ASSERT_FALSE(onglets.isEmpty());
  ASSERT_TRUE(session.CliqueEtAttendsClavier(QPoint(onglets.left() + 12, onglets.center().y()),
                                             QStringLiteral("qt_tabwidget_tabbar"), kAttenteMs))
      << "the tab bar did not take the click";
  for (int k = 0; k < 6; ++k) session.X().Touche(QStringLiteral("Right"));
  const auto affichage = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("CBJeuCl")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(affichage.has_value()) << "the display page did not come";
  const QString jeuAvant = affichage->Visible(QStringLiteral("CBJeuCl"))->texte;
  // Another colour set from the combo's list, and OpenGL.
  ASSERT_TRUE(session.CliqueEtAttendsLaListe(affichage->Visible(QStringLiteral("CBJeuCl"))->rect.center(), kAttenteMs))
      << "the colour sets' list did not open";
  for (int k = 0; k < 3; ++k) session.X().Touche(QStringLiteral("Down"));
  session.X().Touche(QStringLiteral("Return"));
  const auto jeu = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* c = i.Visible(QStringLiteral("CBJeuCl"));
        return c != nullptr && c->texte != jeuAvant;
      },
      kAttenteMs);
  ASSERT_TRUE(jeu.has_value()) << "no other colour set chosen";
  // A radio button answers on its mark and its caption, at its left.
  const QRect opengl = Rect(*jeu, "RBModeGL[1]");
  ASSERT_FALSE(opengl.isEmpty());
  session.X().Clique(QPoint(opengl.left() + 8, opengl.center().y()));
  // Choosing OpenGL enables the passage effect.
  const auto choisis = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* e = i.Visible(QStringLiteral("CBEffetPassageOGL"));
        return e != nullptr && e->actif;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("preferences_display_page.png"));
  ASSERT_TRUE(choisis.has_value()) << "the colour set or OpenGL was not chosen";
  session.Clique(QStringLiteral("BAppliquerOptions"));
  const auto appliquees = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("PCPreferences")) == nullptr &&
               i.Visible(QStringLiteral("conteneurGLEcran")) != nullptr &&
               i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("preferences_applied.png"));
  ASSERT_TRUE(appliquees.has_value()) << "the OpenGL screen did not come";
  // The channel's box is painted in the new set.
  const QRect voieApres = Rect(*appliquees, "gbVoies[0]");
  ASSERT_EQ(voieApres.size(), voie.size());
  EXPECT_GT(PartDifferente(voieAvant, session.Zone(voieApres)), 0.3);
  // So is the screen, drawn by OpenGL now.
  EXPECT_GT(PartDifferente(ecranAvant, session.Zone(Rect(*appliquees, "pEcran2"))), 0.5);
}

// "Configuration n°1" saved, the time base changed, the configuration applied back: the time
// base of the configuration is down again.
void Configurations(TSessionProgramme& session, bool enregistrer) {
  const TInventaire avant = session.Inventaire();
  const QString base1ms = BoutonBase(avant, QStringLiteral("1 ms"));
  const QString base10ms = BoutonBase(avant, QStringLiteral("10 ms"));
  ASSERT_FALSE(base1ms.isEmpty());
  ASSERT_FALSE(base10ms.isEmpty());
  const auto panneau = [&] {
    session.Clique(QStringLiteral("SBTConfig"));
    return session.AttendsInventaire(
        [](const TInventaire& i) { return i.Visible(QStringLiteral("LBConfig")) != nullptr; }, kAttenteMs);
  };
  if (enregistrer) {
    if (session.FaceAffichee(base1ms) != TFace::Bas) session.CliqueEtAttendsFace(base1ms, TFace::Bas, kAttenteMs);
    const auto ouvert = panneau();
    ASSERT_TRUE(ouvert.has_value()) << "no configurations panel";
    EXPECT_EQ(ouvert->Visible(QStringLiteral("ENomConfiguration"))->texte, QStringLiteral("Configuration n°1"));
    session.Clique(QStringLiteral("BEnregistrerConfig"));
    const auto enregistree = session.AttendsInventaire(
        [](const TInventaire& i) {
          const TWidgetProgramme* l = i.Visible(QStringLiteral("LBConfig"));
          return l != nullptr && l->texte == QStringLiteral("Configuration n°1");
        },
        kAttenteMs);
    session.Capture(QStringLiteral("configurations_saved.png"));
    ASSERT_TRUE(enregistree.has_value()) << "the configuration is not listed";
    // Another name is proposed (the numbered name of the language's catalogue not yet listed).
    const QString propose = enregistree->Visible(QStringLiteral("ENomConfiguration"))->texte;
    EXPECT_FALSE(propose.isEmpty());
    EXPECT_NE(propose, QStringLiteral("Configuration n°1"));
    session.Clique(QStringLiteral("BFermerConfig"));
    ASSERT_TRUE(session.AttendsInventaire(
        [](const TInventaire& i) { return i.Visible(QStringLiteral("LBConfig")) == nullptr; }, kAttenteMs));
  }
  // Another time base, then the configuration applied back.
  session.CliqueEtAttendsFace(base10ms, TFace::Bas, kAttenteMs);
  EXPECT_NE(session.FaceAffichee(base1ms), TFace::Bas);
  const auto ouvert = panneau();
  ASSERT_TRUE(ouvert.has_value()) << "no configurations panel";
  const TWidgetProgramme* liste = ouvert->Visible(QStringLiteral("LBConfig"));
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(liste->texte, QStringLiteral("Configuration n°1"));
  session.X().Clique(liste->rect.topLeft() + QPoint(30, 10));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) {
        const TWidgetProgramme* b = i.Visible(QStringLiteral("BAppliquerConfig"));
        return b != nullptr && b->actif;
      },
      kAttenteMs))
      << "selecting the configuration did not enable Appliquer";
  session.Capture(enregistrer ? QStringLiteral("configurations_selected.png")
                              : QStringLiteral("configurations_after_restart.png"));
  session.Clique(QStringLiteral("BAppliquerConfig"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("LBConfig")) == nullptr; }, kAttenteMs));
  EXPECT_TRUE(session.AttendsFace(base1ms, TFace::Bas, kAttenteMs)) << "the configuration's time base is not back";
  EXPECT_NE(session.FaceAffichee(base10ms), TFace::Bas);
  session.Capture(enregistrer ? QStringLiteral("configurations_applied.png")
                              : QStringLiteral("configurations_applied_after_restart.png"));
  RangeeAbscisseEnBalayage(session, session.Inventaire());
  // The settings saved had the continuous sweep of the start-up: it runs again; stopped here.
  if (session.FaceAffichee(QStringLiteral("SBModePermanent")) == TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
}

// The bar's tools, on a scope that does not acquire.
void OutilsDeLaBarre(TSessionProgramme& session) {
  const QSize ecran = testing_support::TOptionsSession().ecran;
  // Both generator windows up, then the mosaic: the scope at the left edge, the generators
  // beside it, one at the top and one at the bottom, none overlapping.
  session.Clique(QStringLiteral("SBVoirGBF1"));
  session.Clique(QStringLiteral("SBVoirGBF2"));
  const auto deux = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheGBF_QL7")) != nullptr && i.Visible(QStringLiteral("FicheGBF_QL7_2")) != nullptr;
      },
      kAttenteMs);
  ASSERT_TRUE(deux.has_value()) << "the generator windows did not come up";
  const QRect oscilloAvant = Rect(*deux, "FicheOscillo_QL7_001");
  const QRect gbf1Avant = Rect(*deux, "FicheGBF_QL7");
  session.Clique(QStringLiteral("SBTMosaique"));
  const auto tuiles = session.AttendsInventaire(
      [](const TInventaire& i) {
        const QRect o = Rect(i, "FicheOscillo_QL7_001"), g1 = Rect(i, "FicheGBF_QL7"), g2 = Rect(i, "FicheGBF_QL7_2");
        return !o.isEmpty() && !g1.isEmpty() && !g2.isEmpty() && o.left() <= 1 + 10 && g1.left() >= o.right() - 10 &&
               g2.left() == g1.left() && !g1.intersects(g2);
      },
      kAttenteMs);
  session.Capture(QStringLiteral("bar_mosaic_on.png"));
  ASSERT_TRUE(tuiles.has_value()) << "the windows were not tiled";
  const QRect gbf1Tuile = Rect(*tuiles, "FicheGBF_QL7");
  const QRect gbf2Tuile = Rect(*tuiles, "FicheGBF_QL7_2");

  // The scope hidden: the generators stay where they are; shown again: tiled with them.
  session.Clique(QStringLiteral("SBCacherOscillo"));
  const auto cache = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) == nullptr; }, kAttenteMs);
  ASSERT_TRUE(cache.has_value()) << "the scope did not hide";
  session.Capture(QStringLiteral("bar_mosaic_scope_hidden.png"));
  EXPECT_EQ(Rect(*cache, "FicheGBF_QL7"), gbf1Tuile);
  EXPECT_EQ(Rect(*cache, "FicheGBF_QL7_2"), gbf2Tuile);
  session.Clique(QStringLiteral("SBVoirOscillo"));
  const auto revu = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(revu.has_value()) << "the scope did not come back";
  session.Capture(QStringLiteral("bar_mosaic_scope_shown.png"));
  EXPECT_LE(Rect(*revu, "FicheOscillo_QL7_001").left(), 11);

  // The mosaic off: each window back where and as large as it was.
  session.Clique(QStringLiteral("SBTMosaique"));
  const auto rendu = session.AttendsInventaire(
      [&](const TInventaire& i) {
        // The same place; the scope's size laid out again from the same option (its title strip's
        // height, which the layout reads, may differ by a pixel).
        const QRect o = Rect(i, "FicheOscillo_QL7_001");
        return o.topLeft() == oscilloAvant.topLeft() && std::abs(o.width() - oscilloAvant.width()) <= 2 &&
               std::abs(o.height() - oscilloAvant.height()) <= 2 && Rect(i, "FicheGBF_QL7") == gbf1Avant;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("bar_mosaic_off.png"));
  if (!rendu.has_value()) {
    const TInventaire i = session.Inventaire();
    const auto texte = [](QRect r) {
      return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    ADD_FAILURE() << "the windows did not go back: scope " << texte(Rect(i, "FicheOscillo_QL7_001")) << " (was "
                  << texte(oscilloAvant) << "), generator 1 " << texte(Rect(i, "FicheGBF_QL7")) << " (was "
                  << texte(gbf1Avant) << ")";
  }

  // Full screen in and out.
  session.Clique(QStringLiteral("SBpleinEcran"));
  const auto plein = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
        return e != nullptr && e->rect.size() == ecran && i.Visible(QStringLiteral("FicheOscillo_QL7_001")) == nullptr;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("bar_full_screen.png"));
  EXPECT_TRUE(plein.has_value()) << "the screen did not cover the display";
  // The bar stays above the full screen, its button showing its down face.
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBpleinEcran"), TFace::Bas, kAttenteMs))
      << "shown: " << testing_support::NomFace(session.FaceAffichee(QStringLiteral("SBpleinEcran")));
  session.Clique(QStringLiteral("SBpleinEcran"));
  EXPECT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr; }, kAttenteMs))
      << "the scope window did not come back";
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBpleinEcran"), TFace::Haut, kAttenteMs))
      << "shown: " << testing_support::NomFace(session.FaceAffichee(QStringLiteral("SBpleinEcran")));

  // The bar dragged by its caption toward the bottom-right corner.
  const TInventaire avantGlisse = session.Inventaire();
  const QRect barre = Rect(avantGlisse, "Pelmorax");
  const QRect legende = Rect(avantGlisse, "PanneauControle1");
  ASSERT_FALSE(legende.isEmpty());
  const QPoint prise = legende.topLeft() + QPoint(20, legende.height() / 2);
  const QPoint but(ecran.width() - barre.width() - 2, ecran.height() - barre.height() - 2);
  session.X().Glisse(prise, prise + (but - barre.topLeft()), 10);
  const auto glissee = session.AttendsInventaire(
      [&](const TInventaire& i) { return Rect(i, "Pelmorax").topLeft() == but; }, kAttenteMs);
  session.Capture(QStringLiteral("bar_dragged.png"));
  ASSERT_TRUE(glissee.has_value()) << "the bar did not follow its caption";

  // A hint over the quit button, near the screen's bottom-right corner: the bubble stays on the
  // screen.
  const QRect quitter = Rect(*glissee, "SBTQuitter");
  ASSERT_FALSE(quitter.isEmpty());
  session.X().Deplace(quitter.center());
  QThread::msleep(200);
  session.X().Deplace(quitter.center() + QPoint(1, 0));
  const auto bulle = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("InfoBulle")) != nullptr; }, kAttenteMs);
  session.Capture(QStringLiteral("bar_hint_bubble.png"));
  ASSERT_TRUE(bulle.has_value()) << "no hint bubble";
  const QRect b = Rect(*bulle, "InfoBulle");
  EXPECT_TRUE(QRect(QPoint(0, 0), ecran).contains(b)) << b.x() << "," << b.y() << " " << b.width() << "x" << b.height();
  EXPECT_GE(b.height(), 41);

  // The preferences and the configurations.
  PreferencesAffichage(session);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  Configurations(session, true);
  ASSERT_FALSE(testing::Test::HasFatalFailure());

  // Quit through the bar: "Non" keeps the program, "Oui" ends it cleanly.
  session.Clique(QStringLiteral("SBTQuitter"));
  const auto question = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BNon")) != nullptr; }, kAttenteMs);
  session.Capture(QStringLiteral("bar_quit_question.png"));
  ASSERT_TRUE(question.has_value()) << "no quit question";
  session.Clique(QStringLiteral("BNon"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BNon")) == nullptr; }, kAttenteMs));
  EXPECT_FALSE(session.Fini());
  session.Clique(QStringLiteral("SBTQuitter"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BOui")) != nullptr; }, kAttenteMs));
  session.Clique(QStringLiteral("BOui"));
  ASSERT_TRUE(session.Processus().waitForFinished(kAttenteMs)) << "the program did not end";
  EXPECT_EQ(session.Processus().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(session.Processus().exitCode(), 0) << session.Erreurs().toStdString();
}

TEST(ProgramSession, StartsOnItsOwnScreenListsItsControlsAndReadsTheirFaces) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.garderConseils = true;
  TSessionProgramme session(options);
  // The desktop has LibreOffice's spreadsheet: its entry among the user's applications.
  ASSERT_TRUE(QDir().mkpath(session.Chemin(QStringLiteral("config/applications"))));
  {
    QFile entree(session.Chemin(QStringLiteral("config/applications/libreoffice-calc.desktop")));
    ASSERT_TRUE(entree.open(QIODevice::WriteOnly));
    entree.write("[Desktop Entry]\nType=Application\nName=LibreOffice Calc\nExec=/bin/true %U\n");
  }
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  // Fenra, started beside it with the Telmar unit's driver, lists the program: the control bar's
  // instance and the measurement window's own, under the executable's name.
  bus_testing::PairFenraExterne fenra(session.Chemin(QStringLiteral("run")),
                                      {QStringLiteral("--bibliotheque"), QStringLiteral("TORVATELMAR.DLL")});
  ASSERT_TRUE(fenra.Demarre());
  EXPECT_TRUE(bus_testing::AttendsQue(
      [&] {
        for (const QString& l : fenra.Lignes())
          if (l.startsWith(QStringLiteral("liste ")) && l.contains(QStringLiteral(" : Pelmorax / ")) &&
              l.contains(QStringLiteral(" : pelmorax / ")) && l.count(QLatin1Char('|')) == 2)
            return true;
        return false;
      },
      kAttenteMs))
      << "Fenra does not list both: " << fenra.Lignes().join(QLatin1Char('\n')).toStdString();
  PageConseils(session);
  const testing_support::TInventaire inventaire = session.Inventaire();
  const testing_support::TWidgetProgramme* fenetre = inventaire.Visible(QStringLiteral("FicheOscillo_QL7_001"));
  ASSERT_NE(fenetre, nullptr);
  const testing_support::TWidgetProgramme* bouton = inventaire.Visible(QStringLiteral("SBModePermanent"));
  ASSERT_NE(bouton, nullptr);
  EXPECT_TRUE(fenetre->rect.contains(bouton->rect));
  EXPECT_EQ(bouton->texte, QStringLiteral("Continuous mode"));
  // The control bar, on top, covers nothing of the scope window but the top of its title strip,
  // and leaves the rest of the strip to the right of it.
  const testing_support::TWidgetProgramme* barre = inventaire.Visible(QStringLiteral("Pelmorax"));
  const testing_support::TWidgetProgramme* titre = inventaire.Visible(QStringLiteral("PanelTitreOscilloX"));
  ASSERT_NE(barre, nullptr);
  ASSERT_NE(titre, nullptr);
  const QRect couvert = barre->rect.intersected(fenetre->rect);
  EXPECT_TRUE(couvert.isEmpty() || titre->rect.contains(couvert))
      << "the bar covers the scope window beyond its title strip: " << couvert.y() << " to " << couvert.bottom();
  EXPECT_LT(couvert.height(), titre->rect.height());
  EXPECT_LT(barre->rect.right(), titre->rect.right());
  session.Capture(QStringLiteral("program_session_start.png"));
  RangeeAbscisseEnBalayage(session, inventaire);

  // The start-up runs the continuous mode: its button down, the single shot disabled; a click
  // stops it and offers the single shot.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBMonocoup")), TFace::Desactive);
  // The capture while that sweep runs, at 1 ms a division.
  ASSERT_NO_FATAL_FAILURE(CaptureDuBalayageRapide(session));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs));
  // The capture, then the bar's other tools; the program ends through the bar's quit.
  CaptureParLaBarre(session);
  OutilsDeLaBarre(session);
  // The program said goodbye: Fenra's list is empty again. It drives another unit than Fenra's,
  // so Fenra was never asked to release its unit; at the end it is told it may take it back.
  EXPECT_TRUE(bus_testing::AttendsQue([&] { return fenra.Lignes().contains(QStringLiteral("liste ")); }, kAttenteMs));
  const QStringList lignes = fenra.Lignes();
  QStringList listes, donnees;
  for (const QString& l : lignes) {
    if (l.startsWith(QStringLiteral("liste "))) listes << l;
    if (l.startsWith(QStringLiteral("donnees "))) donnees << l.section(QLatin1Char(' '), 0, 2);
  }
  ASSERT_FALSE(listes.isEmpty());
  EXPECT_EQ(listes.last(), QStringLiteral("liste "));
  EXPECT_EQ(donnees, QStringList{"donnees 2 Pelmorax"});
  EXPECT_TRUE(fenra.Termine());

  // Started again: the configuration saved before is still listed and applies.
  ASSERT_FALSE(testing::Test::HasFailure());
  session.Redemarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  PageConseils(session);
  if (session.FaceAffichee(QStringLiteral("SBModePermanent")) == TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  Configurations(session, false);
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// A termination request (what a logout or `kill` sends) while the program waits on the choice of
// the unit at its start gives the choice up, and the program ends as its quit button ends it.
TEST(ProgramSession, ATerminationRequestDuringTheUnitChoiceEndsTheProgram) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  const auto choix = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("pChoixCentrale")) != nullptr &&
               i.Visible(QStringLiteral("BAbandonner")) != nullptr;
      },
      kAttenteMs);
  ASSERT_TRUE(choix.has_value()) << "no choice of the unit at the start; " << session.Erreurs().toStdString();
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << "the program did not end; " << session.Erreurs().toStdString();
}

// A program that dies (a crash, a sanitizer's report) is seen dead at once by the session's
// waits, which run no event loop: they do not wait out their time for its answers.
TEST(ProgramSession, AProgramThatDiedIsSeenEndedWithoutAnEventLoop) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.programme = QStringLiteral("/bin/false");
  TSessionProgramme session(options);
  session.Demarre();
  ASSERT_FALSE(HasFatalFailure());
  // The child has exited once waitid sees it (left unreaped for the process object), or once
  // it has been reaped already.
  siginfo_t info{};
  const pid_t pid = static_cast<pid_t>(session.Processus().processId());
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  EXPECT_TRUE(session.Fini());
  EXPECT_TRUE(session.Inventaire().Widgets().empty());
}

}  // namespace
