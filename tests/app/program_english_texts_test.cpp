// The English texts walk, continued past the bar and the scope window (program_controls_test):
// the preferences dialog page by page, a generator window, the measurement window with its
// floating measurements window, its image-saving window and its status line, a spreadsheet
// transfer that cannot write its file, and the sound card's channels and choice line. No widget
// shows a French text that the English file translates; the image's default title and file name
// follow the count of saved images.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "tests/app/image_preview_on_screen.h"
#include "tests/app/run_state_on_screen.h"
#include "tests/app/texts_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

// A namespace of its own: the folder's test files are compiled together.
namespace textes_anglais {

using testing_support::Liste;
using testing_support::TextesFrancais;
using testing_support::TextesFrancaisTraduits;
using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TOptionsSession;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;
using testing_support::WidgetsDeLaFenetre;

constexpr int kAttenteMs = 90000;   // the sanitizer build starts slowly on a loaded machine
constexpr int kReactionMs = 20000;  // a click's effect on a busy machine

const QString kFenetreMesures = QStringLiteral("FicheOscillo_QL7_GestionMesures");
const QString kFenetreImage = QStringLiteral("FicheOscillo_QL7_enregistrerI");
const QString kFenetreMesuresEcran = QStringLiteral("FicheOscillo_QL7_MesuresEcran");
const QString kFenetreDialogues = QStringLiteral("FicheDialoguesX");
const QString kFenetreGenerateur = QStringLiteral("FicheGBF_QL7");

QString TexteDe(const TWidgetProgramme* w) { return w != nullptr ? w->texte : QStringLiteral("<not shown>"); }

QString TexteDe(const TInventaire& i, const QString& nom) { return TexteDe(i.Visible(nom)); }

// The French texts shown by the visible widgets of a window; more than `auMoins` widgets shown.
void SansFrancais(const TInventaire& inventaire, const QString& fenetre, const std::map<QString, int>& traduits,
                  std::size_t auMoins, const char* quand) {
  SCOPED_TRACE(quand);
  const auto widgets = WidgetsDeLaFenetre(inventaire, fenetre);
  EXPECT_GT(widgets.size(), auMoins) << fenetre.toStdString() << " shows too little";
  const auto francais = TextesFrancais(widgets, traduits);
  EXPECT_TRUE(francais.empty()) << Liste(francais);
  const auto accentues = testing_support::TextesAccentues(widgets);
  EXPECT_TRUE(accentues.empty()) << Liste(accentues);
}

// The preferences' page widgets whose rectangle leaves their page (cut at its edge), and the tab
// bar's scroll arrows when they are shown (the tabs do not fit).
std::vector<QString> CoupesDansLaPage(const TInventaire& inventaire, const QString& page) {
  std::vector<QString> coupes;
  const TWidgetProgramme* p = inventaire.Visible(page);
  if (p == nullptr) return {page + QStringLiteral(" is not shown")};
  // The page's widgets: the page's children, theirs, and so on (listed after their parent; an
  // unnamed one is taken, not its children).
  std::set<QString> descendants{page};
  for (const TWidgetProgramme& w : inventaire.Widgets()) {
    if (w.fenetre != p->fenetre || descendants.count(w.parent) == 0 || w.nom == page) continue;
    if (!w.nom.isEmpty()) descendants.insert(w.nom);
    if (w.visible && !w.texte.isEmpty() && !p->rect.contains(w.rect))
      coupes.push_back(QStringLiteral("%1 (\"%2\") leaves the page").arg(w.nom, w.texte.simplified()));
  }
  for (const TWidgetProgramme& w : inventaire.Widgets())
    if (w.parent == QStringLiteral("qt_tabwidget_tabbar") && w.visible)
      coupes.push_back(QStringLiteral("the tab bar shows its scroll arrow %1").arg(w.nom));
  return coupes;
}

// The preferences opened from the bar and walked page by page with the keyboard; closed again
// with Annuler.
void PagesDesPreferences(TSessionProgramme& s, const std::map<QString, int>& traduits) {
  // While the scope sweeps, the button asks the sweep's loop for the preferences: it is clicked
  // once the loop runs, which takes the request.
  ASSERT_EQ(testing_support::AttendsEtat(s, testing_support::EnMarche(), testing_support::kEtatAfficheMs),
            testing_support::EnMarche());
  s.Clique(QStringLiteral("SBTOptions"));
  const auto options = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) != nullptr; }, kAttenteMs);
  if (!options.has_value()) s.Capture(QStringLiteral("english_texts_no_preferences.png"));
  ASSERT_TRUE(options.has_value()) << "no preferences";
  const TWidgetProgramme* onglets = options->Visible(QStringLiteral("qt_tabwidget_tabbar"));
  ASSERT_NE(onglets, nullptr);
  ASSERT_TRUE(s.CliqueEtAttendsClavier(QPoint(onglets->rect.left() + 12, onglets->rect.center().y()),
                                       QStringLiteral("qt_tabwidget_tabbar"), kReactionMs))
      << "the tab bar did not take the click";
  for (int page = 0; page < 8; ++page) {
    const QString nom = QStringLiteral("TSPreferences%1").arg(page);
    if (page > 0) s.X().Touche(QStringLiteral("Right"));
    const auto montree =
        s.AttendsInventaire([&](const TInventaire& i) { return i.Visible(nom) != nullptr; }, kReactionMs);
    ASSERT_TRUE(montree.has_value()) << "page " << page << " did not come";
    s.Capture(QStringLiteral("english_texts_preferences_%1.png").arg(page));
    const std::string quand = "preferences page " + std::to_string(page);
    SansFrancais(*montree, kFenetreDialogues, traduits, 5, quand.c_str());
    const auto coupes = CoupesDansLaPage(*montree, nom);
    EXPECT_TRUE(coupes.empty()) << quand << ":\n" << Liste(coupes);
    if (page == 6) {
      // The colour sets by the English file's names (the first set at a first start), the styles
      // in English.
      EXPECT_EQ(TexteDe(*montree, QStringLiteral("CBJeuCl")), QStringLiteral("Blue theme - blue screen"));
      EXPECT_EQ(TexteDe(*montree, QStringLiteral("CBJeuClGBF1")), QStringLiteral("Blue theme"));
      EXPECT_EQ(TexteDe(*montree, QStringLiteral("RBStyle[102]")), QStringLiteral("framed pastel"));
    }
  }
  s.Clique(QStringLiteral("BAnnulerOptions"));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) == nullptr; }, kReactionMs)
                  .has_value());
}

// The measurement window opened from the scope (its record kept from before).
std::optional<TInventaire> OuvreDeNouveau(TSessionProgramme& s) {
  s.Clique(QStringLiteral("SBGererMesures"));
  return s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(kFenetreMesures) != nullptr && i.Visible(QStringLiteral("SGExp")) != nullptr; },
      kAttenteMs);
}

// The start-up sweep stopped on a frame, which is memorised; the measurement window opened.
std::optional<TInventaire> OuvreLaFenetreDesMesures(TSessionProgramme& s) {
  if (!s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs)) return std::nullopt;
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  if (!s.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) return std::nullopt;
  s.Clique(QStringLiteral("SBMemoriser"));
  if (!s.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, kAttenteMs)) return std::nullopt;
  return OuvreDeNouveau(s);
}

// The image sub-mode entered: the image-saving window's inventory.
std::optional<TInventaire> EnImage(TSessionProgramme& s) {
  s.Clique(QStringLiteral("SBenregistrerImage"));
  return s.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(kFenetreImage) != nullptr && i.Visible(QStringLiteral("EditEnrTitreX")) != nullptr;
      },
      kAttenteMs);
}

// The measurement window closed by its close box: the scope is back.
bool FermeLaFenetreDesMesures(TSessionProgramme& s, const TInventaire& i) {
  const TWidgetProgramme* f = i.Visible(kFenetreMesures);
  if (f == nullptr || !s.X().DemandeFermeture(f->rect.center())) return false;
  return s.AttendsInventaire(
              [](const TInventaire& j) {
                return j.Visible(kFenetreMesures) == nullptr && j.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr;
              },
              kAttenteMs)
      .has_value();
}

// The desktop's Documents folder lies under a file: a transfer cannot write there.
void DocumentsSousUnFichier(TSessionProgramme& s) {
  QDir().mkpath(s.Chemin(QStringLiteral("config")));
  QFile bloque(s.Chemin(QStringLiteral("bloque")));
  ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
  QFile dossiers(s.Chemin(QStringLiteral("config/user-dirs.dirs")));
  ASSERT_TRUE(dossiers.open(QIODevice::WriteOnly));
  dossiers.write("XDG_DOCUMENTS_DIR=\"" + s.Chemin(QStringLiteral("bloque/Documents")).toUtf8() + "\"\n");
}

// The measurement window's dialog that opens a measurement file, titled in English; cancelled.
void DialogueDOuverture(TSessionProgramme& s, const std::map<QString, int>& traduits) {
  s.Clique(QStringLiteral("SBOuvrirPm"));
  const auto dialogue = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("fileNameEdit")) != nullptr; }, kReactionMs);
  ASSERT_TRUE(dialogue.has_value()) << "no open dialog";
  s.Capture(QStringLiteral("english_texts_open_dialog.png"));
  const TWidgetProgramme* nom = dialogue->Visible(QStringLiteral("fileNameEdit"));
  const auto widgets = testing_support::WidgetsDeLaFenetre(*dialogue, nom->fenetre);
  const auto francais = TextesFrancais(widgets, traduits);
  EXPECT_TRUE(francais.empty()) << Liste(francais);
  const auto titre = std::find_if(widgets.begin(), widgets.end(),
                                  [](const TWidgetProgramme& w) { return w.classe == QStringLiteral("QFileDialog"); });
  ASSERT_NE(titre, widgets.end());
  EXPECT_EQ(titre->texte, QStringLiteral("Opening a Pelmorax file"));
  ASSERT_TRUE(s.AttendsClavierDansLaFenetreDe(QStringLiteral("fileNameEdit"), kReactionMs)) << "the dialog has not the keyboard";
  s.X().Touche(QStringLiteral("Escape"));
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("fileNameEdit")) == nullptr; },
                                  kReactionMs)
                  .has_value());
}

// Generator window 1, shown from the bar and hidden again.
void FenetreDuGenerateur(TSessionProgramme& s, const std::map<QString, int>& traduits) {
  s.Clique(QStringLiteral("SBVoirGBF1"));
  const auto gbf = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(kFenetreGenerateur) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(gbf.has_value()) << "no generator window";
  s.Capture(QStringLiteral("english_texts_generator_window.png"));
  SansFrancais(*gbf, kFenetreGenerateur, traduits, 10, "generator window");
  s.Clique(QStringLiteral("SBCacherGBF1"));
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(kFenetreGenerateur) == nullptr; },
                                  kReactionMs)
                  .has_value());
}

TEST(EnglishTexts, PreferencesMeasurementAndImageWindowsAndTheImageTitleThatCounts) {
  testing_support::qtApp();
  const std::map<QString, int> traduits = TextesFrancaisTraduits();
  ASSERT_GT(traduits.size(), 500u) << "the English file was not read";
  TSessionProgramme s;
  QDir().mkpath(s.Chemin(QStringLiteral("Documents")));
  ASSERT_NO_FATAL_FAILURE(DocumentsSousUnFichier(s));
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NO_FATAL_FAILURE(PagesDesPreferences(s, traduits));
  ASSERT_NO_FATAL_FAILURE(FenetreDuGenerateur(s, traduits));
  // The start-up log's window, kept for the detection's lines, has its English title.
  const TInventaire depart = s.Inventaire();
  EXPECT_EQ(TexteDe(depart.Trouve(QStringLiteral("FicheInfoDem"))), QStringLiteral("Start-up log"));

  const auto mesures = OuvreLaFenetreDesMesures(s);
  ASSERT_TRUE(mesures.has_value()) << "the measurement window did not open";
  s.Capture(QStringLiteral("english_texts_measurement_window.png"));
  SansFrancais(*mesures, kFenetreMesures, traduits, 10, "measurement window");
  // The floating measurements window.
  s.Clique(QStringLiteral("SBMesuresEcran"));
  const auto flottante = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(kFenetreMesuresEcran) != nullptr; }, kReactionMs);
  ASSERT_TRUE(flottante.has_value()) << "no floating measurements window";
  s.Capture(QStringLiteral("english_texts_measures_window.png"));
  SansFrancais(*flottante, kFenetreMesuresEcran, traduits, 3, "floating measurements window");
  s.Clique(QStringLiteral("SBMesuresEcran"));
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(kFenetreMesuresEcran) == nullptr; },
                                  kReactionMs)
                  .has_value());
  ASSERT_NO_FATAL_FAILURE(DialogueDOuverture(s, traduits));

  // The image-saving window, its default title the first oscillogram's, in English.
  const auto image = EnImage(s);
  ASSERT_TRUE(image.has_value()) << "no image-saving window";
  s.Capture(QStringLiteral("english_texts_image_window.png"));
  SansFrancais(*image, kFenetreImage, traduits, 10, "image-saving window");
  // The measurement window's status line says how the preview is reduced.
  SansFrancais(*image, kFenetreMesures, traduits, 3, "measurement window in the image sub-mode");
  EXPECT_FALSE(TexteDe(*image, QStringLiteral("EditMessageA")).isEmpty());
  EXPECT_EQ(TexteDe(*image, QStringLiteral("EditEnrTitreX")), QStringLiteral("Oscillogram no. 1"));
  // Saved: the dialog proposes the title as the file's name.
  s.Clique(QStringLiteral("BEnrEnregistrer"));
  const auto dialogue = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("fileNameEdit")) != nullptr; }, kReactionMs);
  ASSERT_TRUE(dialogue.has_value()) << "no save dialog";
  EXPECT_EQ(TexteDe(*dialogue, QStringLiteral("fileNameEdit")), QStringLiteral("Oscillogram no. 1"));
  const QString chemin = QDir(s.Chemin(QStringLiteral("Documents"))).filePath(QStringLiteral("first.bmp"));
  const QRect nom = dialogue->Visible(QStringLiteral("fileNameEdit"))->rect;
  ASSERT_TRUE(s.CliqueEtAttendsClavier(nom.center(), QStringLiteral("fileNameEdit"), kReactionMs))
      << "the file name field did not take the click";
  s.X().Touche(QStringLiteral("ctrl+a"));
  s.X().Tape(chemin, 20);
  ASSERT_TRUE(s.AttendsInventaire([&](const TInventaire& i) { return TexteDe(i, QStringLiteral("fileNameEdit")) == chemin; },
                                  kReactionMs)
                  .has_value());
  s.X().Touche(QStringLiteral("Return"));
  ASSERT_FALSE(testing_support::AttendsFichier(s, kAttenteMs, chemin).isEmpty()) << "the image was not saved";
  const auto tableau = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(kFenetreImage) == nullptr && i.Visible(QStringLiteral("SGExp")) != nullptr; },
      kAttenteMs);
  ASSERT_TRUE(tableau.has_value()) << "the save did not return to the table";

  // Opened again, the window proposes the second oscillogram's title.
  ASSERT_TRUE(FermeLaFenetreDesMesures(s, *tableau)) << "the scope did not come back";
  ASSERT_TRUE(OuvreDeNouveau(s).has_value()) << "the measurement window did not open again";
  const auto image2 = EnImage(s);
  ASSERT_TRUE(image2.has_value()) << "no image-saving window the second time";
  s.Capture(QStringLiteral("english_texts_image_window_second.png"));
  EXPECT_EQ(TexteDe(*image2, QStringLiteral("EditEnrTitreX")), QStringLiteral("Oscillogram no. 2"));

  // Back to the table, the spreadsheet transfer cannot write into Documents: its message.
  s.Clique(QStringLiteral("BEnrFermer"));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) {
                     return i.Visible(kFenetreImage) == nullptr && i.Visible(QStringLiteral("SBTransfertExcel")) != nullptr;
                   },
                   kAttenteMs)
                  .has_value())
      << "the image sub-mode did not close";
  s.Clique(QStringLiteral("SBTransfertExcel"));
  const auto boite = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("qt_msgbox_label")) != nullptr; }, kAttenteMs);
  s.Capture(QStringLiteral("english_texts_transfer_error.png"));
  ASSERT_TRUE(boite.has_value()) << "the transfer said nothing";
  const TWidgetProgramme* texte = boite->Visible(QStringLiteral("qt_msgbox_label"));
  const auto accentues = testing_support::TextesAccentues({*texte});
  EXPECT_TRUE(accentues.empty()) << Liste(accentues);
  EXPECT_FALSE(texte->texte.isEmpty());
  ASSERT_TRUE(s.AttendsClavierDansLaFenetreDe(QStringLiteral("qt_msgbox_label"), kReactionMs))
      << "the message has not the keyboard";
  s.X().Touche(QStringLiteral("Return"));
  EXPECT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) { return i.Visible(QStringLiteral("qt_msgbox_label")) == nullptr; }, kAttenteMs)
                  .has_value());
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// The sound card, offered beside the units with its line in English, taken, its channels titled
// with their sides in English and their input buttons captioned in English.
TEST(EnglishTexts, TheSoundCardsChoiceLineChannelsAndInputButtons) {
  testing_support::qtApp();
  const std::map<QString, int> traduits = TextesFrancaisTraduits();
  ASSERT_GT(traduits.size(), 500u) << "the English file was not read";
  TOptionsSession options;
  options.microphones = QStringLiteral("sine:1000:0.8");
  TSessionProgramme s(options);
  s.Demarre();
  const auto choix = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("pChoixCentrale")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(choix.has_value()) << s.Erreurs().toStdString();
  s.Capture(QStringLiteral("english_texts_choice_sound_card.png"));
  SansFrancais(*choix, QStringLiteral("FicheMessageNonConnexion"), traduits, 5, "unit choice");
  const TWidgetProgramme* ligne = choix->Visible(QStringLiteral("LCentrales[4]"));
  ASSERT_NE(ligne, nullptr) << "the sound card is not offered";
  EXPECT_TRUE(ligne->texte.startsWith(QStringLiteral("USB microphones"))) << ligne->texte.toStdString();

  s.ChoisitLUniteAuDemarrage(QStringLiteral("AUDIO"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  const auto scope = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("iTitreGBVoies[1]")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(scope.has_value()) << "no channel titles";
  s.Capture(QStringLiteral("english_texts_sound_card.png"));
  SansFrancais(*scope, QStringLiteral("FicheOscillo_QL7_001"), traduits, 10, "sound card's scope window");
  // The stereo microphone's two channels: left, then right.
  const QString titre0 = TexteDe(*scope, QStringLiteral("iTitreGBVoies[0]"));
  const QString titre1 = TexteDe(*scope, QStringLiteral("iTitreGBVoies[1]"));
  EXPECT_TRUE(titre0.contains(QStringLiteral("\nLeft"))) << titre0.toStdString();
  EXPECT_TRUE(titre1.contains(QStringLiteral("\nRight"))) << titre1.toStdString();
  for (const QString& t : {titre0, titre1})
    EXPECT_FALSE(t.contains(QStringLiteral("Gauche")) || t.contains(QStringLiteral("Droit"))) << t.toStdString();
  for (const char* nom : {"SBChangerSourceAudio[0]", "SBChangerSourceAudio[1]"})
    EXPECT_EQ(TexteDe(*scope, QString::fromLatin1(nom)), QStringLiteral("Change")) << nom;
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace textes_anglais
