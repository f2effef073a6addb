// The control bar's settings as every window of the real program reads them, on the simulated
// QL7: the style of the button faces (the bar's, which the scope paints too), an OpenGL screen
// that cannot be set up (the classic one chosen from then on), the sizes chosen in the
// preferences while the windows are tiled (given to the windows when the tiling ends, and kept)
// and the Regressi program chosen in the preferences (the one the measurement window starts).
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "platform/settings_store.h"
#include "tests/app/image_preview_on_screen.h"
#include "tests/app/memorised_frame_on_screen.h"
#include "tests/app/preferences_on_screen.h"
#include "tests/support/build_folders.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace reglages_barre {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr int kReactionMs = 30000;

// ---- The style of the faces ----------------------------------------------------------------------

// A lit face of style 3 is a rounded button rendered in relief: its four corners take the colour
// around the button. The faces of the other styles (the bevel of style 0, the pastel faces) are
// rectangles painted up to their corners. `zone`: the button with one pixel around it.
int CoinsArrondis(const QImage& zone) {
  const int W = zone.width(), H = zone.height();
  if (W < 4 || H < 4) return 0;
  const QPoint coins[4][2] = {{{1, 1}, {0, 0}}, {{W - 2, 1}, {W - 1, 0}}, {{1, H - 2}, {0, H - 1}}, {{W - 2, H - 2}, {W - 1, H - 1}}};
  int n = 0;
  for (const auto& [coin, autour] : coins) {
    const QColor a(zone.pixel(coin)), b(zone.pixel(autour));
    n += std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())}) <= 8;
  }
  return n;
}

// The rounded corners of the bar's scope buttons and of three of the scope's mode buttons, as the
// screen shows them.
struct TFacesVues {
  std::vector<std::pair<QString, int>> barre, oscillo;
};

TFacesVues LitFaces(TSessionProgramme& s) {
  const TInventaire i = s.Inventaire();
  TFacesVues v;
  const auto lit = [&](const char* nom) {
    const TWidgetProgramme* w = i.Visible(QString::fromLatin1(nom));
    return std::pair{QString::fromLatin1(nom), w != nullptr ? CoinsArrondis(s.Zone(w->rect.adjusted(-1, -1, 1, 1))) : -1};
  };
  for (const char* nom : {"SBVoirOscillo", "SBCacherOscillo"}) v.barre.push_back(lit(nom));
  for (const char* nom : {"SBBalayage", "SBXY", "SBModePermanent"}) v.oscillo.push_back(lit(nom));
  return v;
}

::testing::AssertionResult Faces(const std::vector<std::pair<QString, int>>& faces, bool relief) {
  for (const auto& [nom, coins] : faces)
    if (coins < 0 || (coins >= 3) != relief)
      return ::testing::AssertionFailure() << nom.toStdString() << " shows " << coins << " rounded corners"
                                           << (relief ? ", a flat face" : ", a face in relief");
  return ::testing::AssertionSuccess();
}

// A first start on a computer stores that the style of the lit faces is to be tried; the second
// start takes style 3 by itself: the bar and the scope both show lit faces in relief (the scope
// renders them for the bar). A style chosen in the preferences then goes to both.
TEST(ReglagesDeLaBarre, TheSecondStartShowsTheBarAndTheScopeInReliefAndThePreferencesStyleGoesToBoth) {
  testing_support::qtApp();
  TSessionProgramme s;
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  const TFacesVues premier = LitFaces(s);
  s.Capture(QStringLiteral("bar_settings_style_first_start.png"));
  EXPECT_TRUE(Faces(premier.barre, false)) << "the bar at the first start";
  EXPECT_TRUE(Faces(premier.oscillo, false)) << "the scope at the first start";

  ASSERT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
  s.Redemarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  const TFacesVues second = LitFaces(s);
  s.Capture(QStringLiteral("bar_settings_style_second_start.png"));
  EXPECT_TRUE(Faces(second.barre, true)) << "the bar at the second start";
  EXPECT_TRUE(Faces(second.oscillo, true)) << "the scope at the second start";

  // The pastel faces chosen in the preferences: flat on the bar and on the scope.
  const auto page = testing_support::OuvreLesPreferences(s, QStringLiteral("RBStyle[101]"), kReactionMs);
  ASSERT_TRUE(page.has_value());
  const QRect pastel = page->Visible(QStringLiteral("RBStyle[101]"))->rect;
  s.X().Clique(QPoint(pastel.left() + 8, pastel.center().y()));
  ASSERT_TRUE(testing_support::AppliqueLesPreferences(s, kReactionMs)) << "the preferences did not close";
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kReactionMs));
  const TFacesVues pastels = LitFaces(s);
  s.Capture(QStringLiteral("bar_settings_style_pastel.png"));
  EXPECT_TRUE(Faces(pastels.barre, false)) << "the bar in pastel";
  EXPECT_TRUE(Faces(pastels.oscillo, false)) << "the scope in pastel";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// ---- A computer without OpenGL -------------------------------------------------------------------

// The OpenGL screen chosen on a screen without OpenGL: the first start says once that OpenGL could
// not be set up and shows the classic screen; the failure is remembered, so that the next start
// shows the classic screen at once, without the message.
TEST(ReglagesDeLaBarre, AnOpenGLScreenThatCannotBeSetUpIsToldOnceAndTheNextStartIsClassic) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.sansOpenGL = true;
  options.unitesSimulees = false;  // the simulated QL7 alone: no choice of unit
  options.reglages = [](platform::SettingsStore& st) { testing_support::ChoixDEcran(st, true); };
  TSessionProgramme s(options);
  s.Demarre();
  const auto message = [](const TInventaire& i) {
    const TWidgetProgramme* m = i.Visible(QStringLiteral("qt_msgbox_label"));
    return m != nullptr && m->texte.contains(QStringLiteral("OPEN GL"));
  };
  const auto ecranClassique = [](const TInventaire& i) {
    return i.Visible(QStringLiteral("iEcran")) != nullptr && i.Visible(QStringLiteral("conteneurGLEcran")) == nullptr;
  };

  // First start: the message, answered.
  const auto dite = s.AttendsInventaire(message, kAttenteMs);
  s.Capture(QStringLiteral("bar_settings_no_opengl_message.png"));
  ASSERT_TRUE(dite.has_value()) << "no message on the failed OpenGL set-up; " << s.Erreurs().toStdString();
  ASSERT_TRUE(s.AttendsClavierDansLaFenetreDe(QStringLiteral("qt_msgbox_label"), kReactionMs));
  s.X().Touche(QStringLiteral("Return"));
  const TInventaire premier = s.AttendsLOscilloscope(kAttenteMs);
  EXPECT_TRUE(ecranClassique(premier)) << "the first start does not show the classic screen";
  ASSERT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();

  // Second start: every inventory until the end of the start-up is looked at for the message.
  s.Redemarre();
  bool messageVu = false;
  const auto pret = s.AttendsInventaire(
      [&](const TInventaire& i) {
        messageVu = messageVu || message(i);
        const TWidgetProgramme* outil = i.Visible(QStringLiteral("SBTOptions"));
        return messageVu || (i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr && outil != nullptr && outil->actif);
      },
      kAttenteMs);
  s.Capture(QStringLiteral("bar_settings_no_opengl_second_start.png"));
  ASSERT_TRUE(pret.has_value()) << "the second start did not end; " << s.Erreurs().toStdString();
  EXPECT_FALSE(messageVu) << "the second start told the OpenGL failure again";
  if (messageVu) {
    ASSERT_TRUE(s.AttendsClavierDansLaFenetreDe(QStringLiteral("qt_msgbox_label"), kReactionMs));
    s.X().Touche(QStringLiteral("Return"));
  }
  const TInventaire second = s.AttendsLOscilloscope(kAttenteMs);
  EXPECT_TRUE(ecranClassique(second)) << "the second start does not show the classic screen";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// ---- Sizes chosen while the windows are tiled ------------------------------------------------------

// The widths of the scope window and of generator window 1 on the screen.
struct TLargeurs {
  int oscillo = 0, gbf1 = 0;
};

TLargeurs Largeurs(const TInventaire& i) {
  const TWidgetProgramme* o = i.Visible(QStringLiteral("FicheOscillo_QL7_001"));
  const TWidgetProgramme* g = i.Visible(QStringLiteral("FicheGBF_QL7"));
  return {o != nullptr ? o->rect.width() : 0, g != nullptr ? g->rect.width() : 0};
}

// Both generator windows brought up with the bar's show buttons; the inventory once they are.
std::optional<TInventaire> MontreLesGenerateurs(TSessionProgramme& s) {
  s.Clique(QStringLiteral("SBVoirGBF1"));
  s.Clique(QStringLiteral("SBVoirGBF2"));
  return s.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheGBF_QL7")) != nullptr && i.Visible(QStringLiteral("FicheGBF_QL7_2")) != nullptr;
      },
      kReactionMs);
}

// A slider of the preferences given the keyboard and moved with it: to its end, then `pages`
// page steps back (its start instead when `pages` is negative).
void DeplaceGlissiere(TSessionProgramme& s, const TInventaire& page, const QString& nom, int pages) {
  const TWidgetProgramme* g = page.Visible(nom);
  ASSERT_NE(g, nullptr) << nom.toStdString();
  ASSERT_TRUE(s.CliqueEtAttendsClavier(g->rect.center(), nom, kReactionMs)) << nom.toStdString();
  if (pages < 0) {
    s.X().Touche(QStringLiteral("Home"));
    return;
  }
  s.X().Touche(QStringLiteral("End"));
  for (int k = 0; k < pages; ++k) s.X().Touche(QStringLiteral("Page_Down"));
}

// With both generator windows shown and tiled, the scope's size 80 % and generator 1's 60 % chosen
// in the preferences: the tiled windows keep their places and sizes, the end of the tiling gives
// them the sizes chosen, and the next start shows them so.
TEST(ReglagesDeLaBarre, SizesChosenWhileTiledComeWithTheEndOfTheTilingAndStay) {
  testing_support::qtApp();
  TSessionProgramme s;
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  const auto montres = MontreLesGenerateurs(s);
  ASSERT_TRUE(montres.has_value()) << "the generator windows did not come";
  const TLargeurs avant = Largeurs(*montres);
  ASSERT_GT(avant.oscillo, 0);
  ASSERT_GT(avant.gbf1, 0);

  // Tiled: the scope narrower, beside the generator windows.
  s.CliqueEtAttendsFace(QStringLiteral("SBTMosaique"), TFace::Bas, kReactionMs);
  const auto tuiles = s.AttendsInventaire(
      [&](const TInventaire& i) { return Largeurs(i).oscillo > 0 && Largeurs(i).oscillo < avant.oscillo && Largeurs(i).gbf1 > 0; },
      kReactionMs);
  ASSERT_TRUE(tuiles.has_value()) << "the windows were not tiled";
  const TLargeurs enMosaique = Largeurs(*tuiles);

  const auto page = testing_support::OuvreLesPreferences(s, QStringLiteral("TBTailleOscilloscope"), kReactionMs);
  ASSERT_TRUE(page.has_value());
  ASSERT_NO_FATAL_FAILURE(DeplaceGlissiere(s, *page, QStringLiteral("TBTailleOscilloscope"), 2));  // 80 %
  ASSERT_NO_FATAL_FAILURE(DeplaceGlissiere(s, *page, QStringLiteral("TBTailleGBF1"), -1));         // 60 %
  s.Capture(QStringLiteral("bar_settings_tiled_preferences.png"));
  ASSERT_TRUE(testing_support::AppliqueLesPreferences(s, kReactionMs)) << "the preferences did not close";
  const auto appliquees = s.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr && i.Visible(QStringLiteral("FicheGBF_QL7")) != nullptr;
      },
      kReactionMs);
  ASSERT_TRUE(appliquees.has_value());
  s.Capture(QStringLiteral("bar_settings_tiled_applied.png"));
  EXPECT_EQ(Largeurs(*appliquees).oscillo, enMosaique.oscillo) << "the tiled scope was resized over the tiling";
  EXPECT_EQ(Largeurs(*appliquees).gbf1, enMosaique.gbf1) << "the tiled generator window was resized over the tiling";

  // The tiling ended: the sizes chosen, smaller than before the tiling.
  s.CliqueEtAttendsFace(QStringLiteral("SBTMosaique"), TFace::Haut, kReactionMs);
  const auto finies = s.AttendsInventaire(
      [&](const TInventaire& i) {
        const TLargeurs l = Largeurs(i);
        return l.oscillo > 0 && l.gbf1 > 0 && l.oscillo != enMosaique.oscillo;
      },
      kReactionMs);
  s.Capture(QStringLiteral("bar_settings_tiling_ended.png"));
  ASSERT_TRUE(finies.has_value()) << "the tiling did not end";
  const TLargeurs apres = Largeurs(*finies);
  EXPECT_LT(apres.oscillo, avant.oscillo) << "the scope came back at its size from before the tiling";
  EXPECT_LT(apres.gbf1, avant.gbf1) << "generator window 1 came back at its size from before the tiling";

  // Started again: the same sizes.
  ASSERT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
  s.Redemarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  const auto remontres = MontreLesGenerateurs(s);
  ASSERT_TRUE(remontres.has_value()) << "the generator windows did not come after the restart";
  s.Capture(QStringLiteral("bar_settings_sizes_restarted.png"));
  EXPECT_EQ(Largeurs(*remontres).oscillo, apres.oscillo) << "the scope's size was not kept";
  EXPECT_EQ(Largeurs(*remontres).gbf1, apres.gbf1) << "generator window 1's size was not kept";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// ---- The Regressi program --------------------------------------------------------------------------

// What the stand-in of the data-processing program wrote down when it was started: the file, the
// folder and its process id (empty when it was not started). Each start is ended at once, so that
// the next transfer starts the program again.
QStringList AttendsRegressi(TSessionProgramme& s, const QString& enregistrement) {
  QStringList recu;
  s.AttendsInventaire(
      [&](const TInventaire&) {
        QFile f(enregistrement);
        recu = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
        return recu.size() >= 3;
      },
      kReactionMs);
  if (recu.size() >= 3) ::kill(static_cast<pid_t>(recu[2].mid(4).toLongLong()), SIGTERM);
  QFile::remove(enregistrement);
  return recu;
}

// The measurement window's transfer to Regressi clicked, on the measurement window opened over the
// memorised frame.
void OuvreLesMesures(TSessionProgramme& s) {
  s.Clique(QStringLiteral("SBGererMesures"));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) {
                     return i.Visible(QStringLiteral("FicheOscillo_QL7_GestionMesures")) != nullptr &&
                            i.Visible(QStringLiteral("SBTransfertDirectREG")) != nullptr;
                   },
                   kAttenteMs)
                  .has_value())
      << "the measurement window did not open";
}

void FermeLesMesures(TSessionProgramme& s) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* f = i.Visible(QStringLiteral("FicheOscillo_QL7_GestionMesures"));
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(s.X().DemandeFermeture(f->rect.center()));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) {
                     const TWidgetProgramme* outil = i.Visible(QStringLiteral("SBTOptions"));
                     return i.Visible(QStringLiteral("FicheOscillo_QL7_GestionMesures")) == nullptr && outil != nullptr &&
                            outil->actif;
                   },
                   kAttenteMs)
                  .has_value())
      << "the measurement window did not close";
}

// The program chosen with the preferences' "Change" button, applied.
void ChoisitRegressiDansLesPreferences(TSessionProgramme& s, const QString& programme) {
  const auto page = testing_support::OuvreLesPreferences(s, QStringLiteral("BChangerRegressi"), kReactionMs);
  ASSERT_TRUE(page.has_value());
  ASSERT_TRUE(page->Visible(QStringLiteral("BChangerRegressi"))->actif) << "the Regressi program cannot be changed";
  s.Clique(QStringLiteral("BChangerRegressi"));
  const auto dialogue = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("fileNameEdit")) != nullptr; }, kReactionMs);
  ASSERT_TRUE(dialogue.has_value()) << "no file dialog";
  ASSERT_TRUE(testing_support::TapeDansLeDialogue(s, kReactionMs, dialogue->Visible(QStringLiteral("fileNameEdit"))->fenetre,
                                                  programme));
  ASSERT_TRUE(s.AttendsInventaire(
                   [&](const TInventaire& i) {
                     const TWidgetProgramme* e = i.Visible(QStringLiteral("EditCheminREGRESSI"));
                     return e != nullptr && e->texte == programme;
                   },
                   kReactionMs)
                  .has_value())
      << "the preferences do not show the program chosen";
  ASSERT_TRUE(testing_support::AppliqueLesPreferences(s, kReactionMs)) << "the preferences did not close";
}

// The preferences' Regressi program as their page shows it, closed again without applying.
QString RegressiDesPreferences(TSessionProgramme& s) {
  const auto page = testing_support::OuvreLesPreferences(s, QStringLiteral("EditCheminREGRESSI"), kReactionMs);
  if (!page.has_value()) return QStringLiteral("(no preferences)");
  const QString chemin = page->Visible(QStringLiteral("EditCheminREGRESSI"))->texte;
  s.X().Touche(QStringLiteral("Escape"));
  s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) == nullptr; }, kReactionMs);
  return chemin;
}

// One Regressi program for the measurement window and the preferences: the program that a transfer
// had the user find is the preferences' one; a program that does not start blocks the transfers
// until another is chosen in the preferences, which the next transfer starts with its file.
TEST(ReglagesDeLaBarre, TheRegressiProgramOfThePreferencesIsTheOneTheTransferStarts) {
  testing_support::qtApp();
  QTemporaryDir travail;
  const QString enregistrement = QDir(travail.path()).filePath(QStringLiteral("regressi.txt"));
  // The stand-in is not on the search path: only the program chosen starts.
  const QString regressi = testing_support::CheminConstruction("/bin/regressi_stand_in/REGRESSI.exe");
  const QString faux = QDir(travail.path()).filePath(QStringLiteral("REGRESSI.exe"));
  {
    QFile f(faux);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a program\n");
  }
  testing_support::TOptionsSession options;
  options.environnement = {{QStringLiteral("PELMORAX_REGRESSI_ENREGISTREMENT"), enregistrement}};
  TSessionProgramme s(options);
  s.Demarre();
  const QString documents = s.Chemin(QStringLiteral("Documents"));
  ASSERT_NO_FATAL_FAILURE(testing_support::MemoriseUneTrame(s, kAttenteMs));

  // No program known: the transfer asks for it, and the one she finds starts with the file; the
  // preferences then show it.
  ASSERT_NO_FATAL_FAILURE(OuvreLesMesures(s));
  ASSERT_TRUE(testing_support::ChoisitFichier(s, kReactionMs, QStringLiteral("SBTransfertDirectREG"), QStringLiteral("OD"), regressi))
      << "the transfer did not ask for the program";
  QStringList recu = AttendsRegressi(s, enregistrement);
  ASSERT_EQ(recu.size(), 3) << "the program found was not started: " << s.Erreurs().toStdString();
  ASSERT_NO_FATAL_FAILURE(FermeLesMesures(s));
  EXPECT_EQ(RegressiDesPreferences(s), regressi) << "the program the transfer found is not the preferences'";

  // A file that is no program chosen in the preferences: the transfer cannot start it, asks, cannot
  // start the same again, says so and turns its button off.
  ASSERT_NO_FATAL_FAILURE(ChoisitRegressiDansLesPreferences(s, faux));
  ASSERT_NO_FATAL_FAILURE(OuvreLesMesures(s));
  ASSERT_TRUE(testing_support::ChoisitFichier(s, kReactionMs, QStringLiteral("SBTransfertDirectREG"), QStringLiteral("OD"), faux))
      << "the transfer did not ask for the program";
  const QString echec = testing_support::RepondBoite(s, kReactionMs, QStringLiteral("BoiteInformation"));
  EXPECT_TRUE(echec.contains(QStringLiteral("does not work"))) << echec.toStdString();
  EXPECT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) {
                     const TWidgetProgramme* b = i.Visible(QStringLiteral("SBTransfertDirectREG"));
                     return b != nullptr && !b->actif;
                   },
                   kReactionMs)
                  .has_value())
      << "the transfer button stayed on";
  ASSERT_NO_FATAL_FAILURE(FermeLesMesures(s));

  // The working program chosen in the preferences: the button is on again, and the transfer starts
  // that program with its file, without asking.
  ASSERT_NO_FATAL_FAILURE(ChoisitRegressiDansLesPreferences(s, regressi));
  ASSERT_NO_FATAL_FAILURE(OuvreLesMesures(s));
  const TInventaire ouverte = s.Inventaire();
  const TWidgetProgramme* transfert = ouverte.Visible(QStringLiteral("SBTransfertDirectREG"));
  ASSERT_NE(transfert, nullptr);
  ASSERT_TRUE(transfert->actif) << "the transfer stays blocked after another program was chosen";
  s.Clique(QStringLiteral("SBTransfertDirectREG"));
  recu = AttendsRegressi(s, enregistrement);
  s.Capture(QStringLiteral("bar_settings_regressi_chosen.png"));
  ASSERT_EQ(recu.size(), 3) << "the program chosen was not started: " << s.Erreurs().toStdString();
  const QStringList ecrits = QDir(documents).entryList({QStringLiteral("*.rw3")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(ecrits.isEmpty());
  EXPECT_TRUE(recu[0].startsWith(QStringLiteral("fichier ") + documents)) << recu[0].toStdString();
  EXPECT_TRUE(recu[0].endsWith(QStringLiteral(".rw3"))) << recu[0].toStdString();
  EXPECT_EQ(s.Inventaire().Visible(QStringLiteral("OD")), nullptr) << "the transfer asked for the program";
  ASSERT_NO_FATAL_FAILURE(FermeLesMesures(s));
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace reglages_barre
