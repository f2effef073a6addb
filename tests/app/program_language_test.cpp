// The language of the real program: chosen at start-up from the user's locale when none is
// stored, switched in the preferences (every visible text at once) and kept after a restart.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "tests/app/capture_on_screen.h"
#include "tests/app/image_preview_on_screen.h"
#include "tests/app/run_state_on_screen.h"
#include "tests/app/texts_on_screen.h"
#include "platform/settings_store.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

// A namespace of its own: the folder's test files are compiled together.
namespace langue_programme {

using testing_support::TInventaire;
using testing_support::TOptionsSession;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;   // the sanitizer build starts slowly on a loaded machine
constexpr int kReactionMs = 20000;  // a click's effect on a busy machine

QString TexteDe(const TInventaire& i, const char* nom) {
  const TWidgetProgramme* w = i.Visible(QString::fromLatin1(nom));
  return w != nullptr ? w->texte : QStringLiteral("<not shown>");
}

// The user's locale as the environment gives it, the locale categories that would override it
// emptied.
TOptionsSession OptionsLocale(const QString& lang) {
  TOptionsSession options;
  options.environnement = {{QStringLiteral("LC_ALL"), QString()},
                           {QStringLiteral("LC_NUMERIC"), QString()},
                           {QStringLiteral("LC_MESSAGES"), QString()},
                           {QStringLiteral("LANG"), lang}};
  return options;
}

// The visible windows' widgets that show a text of the other language.
std::vector<QString> TextesDeLAutreLangue(const TInventaire& inventaire, const std::map<QString, int>& traduits) {
  std::set<QString> fenetres;
  for (const TWidgetProgramme& w : inventaire.Widgets())
    if (w.visible) fenetres.insert(w.fenetre);
  std::vector<QString> trouves;
  for (const QString& f : fenetres) {
    const auto textes = testing_support::TextesFrancais(testing_support::WidgetsDeLaFenetre(inventaire, f), traduits);
    trouves.insert(trouves.end(), textes.begin(), textes.end());
  }
  return trouves;
}

// The preferences opened from the bar, the language page shown (the last tab), the language
// list moved by `fleche` and the choice applied. The inventory once the bar's Quit shows
// `quitter`; fails the test when a step does not come.
std::optional<TInventaire> ChangeDeLangue(TSessionProgramme& s, const QString& fleche, const QString& langue,
                                          const QString& quitter) {
  // The bar's tools are offered once the start-up is through: a click before goes nowhere.
  const bool offert = s.AttendsInventaire(
                           [](const TInventaire& i) {
                             const TWidgetProgramme* b = i.Visible(QStringLiteral("SBTOptions"));
                             return b != nullptr && b->actif;
                           },
                           kAttenteMs)
                          .has_value();
  EXPECT_TRUE(offert) << "the preferences' button is not offered";
  if (!offert) return std::nullopt;
  // In continuous mode the button asks the sweep's loop for the preferences: a request made
  // before the loop runs (the first moments after a start) is not served.
  const bool enMarche = testing_support::AttendsEtat(s, testing_support::EnMarche(), testing_support::kEtatAfficheMs) ==
                        testing_support::EnMarche();
  EXPECT_TRUE(enMarche) << "the scope does not sweep";
  if (!enMarche) return std::nullopt;
  s.Clique(QStringLiteral("SBTOptions"));
  const auto options = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) != nullptr; }, kAttenteMs);
  EXPECT_TRUE(options.has_value()) << "no preferences";
  if (!options.has_value()) return std::nullopt;
  const TWidgetProgramme* onglets = options->Visible(QStringLiteral("qt_tabwidget_tabbar"));
  EXPECT_NE(onglets, nullptr);
  if (onglets == nullptr) return std::nullopt;
  const bool ongletPris = s.CliqueEtAttendsClavier(QPoint(onglets->rect.left() + 12, onglets->rect.center().y()),
                                                   QStringLiteral("qt_tabwidget_tabbar"), kReactionMs);
  EXPECT_TRUE(ongletPris) << "the tab bar did not take the click";
  if (!ongletPris) return std::nullopt;
  for (int k = 0; k < 7; ++k) s.X().Touche(QStringLiteral("Right"));
  const auto page = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("CbBxLangues")) != nullptr; }, kReactionMs);
  EXPECT_TRUE(page.has_value()) << "the language page did not come";
  if (!page.has_value()) return std::nullopt;
  // Every tab whole, in the language shown: no scroll arrows.
  for (const TWidgetProgramme& w : page->Widgets())
    EXPECT_FALSE(w.parent == QStringLiteral("qt_tabwidget_tabbar") && w.visible)
        << "the tab bar shows its scroll arrow " << w.nom.toStdString();
  // Both languages offered: the list can be used.
  EXPECT_TRUE(page->Visible(QStringLiteral("CbBxLangues"))->actif) << "the language list is disabled";
  const bool listePrise =
      s.CliqueEtAttendsLaListe(page->Visible(QStringLiteral("CbBxLangues"))->rect.center(), kReactionMs);
  EXPECT_TRUE(listePrise) << "the language list did not open";
  if (!listePrise) return std::nullopt;
  s.X().Touche(fleche);
  s.X().Touche(QStringLiteral("Return"));
  const auto choisie = s.AttendsInventaire(
      [&](const TInventaire& i) { return TexteDe(i, "CbBxLangues") == langue; }, kReactionMs);
  EXPECT_TRUE(choisie.has_value()) << "the list shows " << TexteDe(s.Inventaire(), "CbBxLangues").toStdString();
  if (!choisie.has_value()) return std::nullopt;
  s.Capture(QStringLiteral("program_language_choice_%1.png").arg(langue == QStringLiteral("English") ? "en" : "fr"));
  s.Clique(QStringLiteral("BAppliquerOptions"));
  const auto appliquee = s.AttendsInventaire(
      [&](const TInventaire& i) {
        return i.Visible(QStringLiteral("PCPreferences")) == nullptr &&
               i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr && TexteDe(i, "SBTQuitter") == quitter;
      },
      kReactionMs);
  EXPECT_TRUE(appliquee.has_value()) << "the bar's quit shows " << TexteDe(s.Inventaire(), "SBTQuitter").toStdString();
  return appliquee;
}

// The start-up sweep stopped on a frame, which is memorised; the measurement window opened.
std::optional<TInventaire> OuvreLaFenetreDesMesures(TSessionProgramme& s) {
  using testing_support::TFace;
  if (!s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs)) return std::nullopt;
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  if (!s.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) return std::nullopt;
  s.Clique(QStringLiteral("SBMemoriser"));
  if (!s.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, kAttenteMs)) return std::nullopt;
  s.Clique(QStringLiteral("SBGererMesures"));
  return s.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheOscillo_QL7_GestionMesures")) != nullptr &&
               i.Visible(QStringLiteral("SGExp")) != nullptr;
      },
      kAttenteMs);
}

// ---- Qt's own dialogs and the scope's captions ---------------------------------------------------

// Qt's text for a source text of its own: French through Qt's French translation when one is
// given, else the English source.
QString TexteQt(const QTranslator* francais, const char* contexte, const char* source) {
  const QString t = francais != nullptr ? francais->translate(contexte, source) : QString();
  return t.isEmpty() ? QString::fromLatin1(source) : t;
}

// The texts of the buttons of a button box (a dialog's or a message box's), sorted.
QStringList TextesDesBoutons(const TInventaire& i, const QString& boite) {
  QStringList textes;
  for (const TWidgetProgramme& w : i.Widgets())
    if (w.visible && w.parent == boite && w.classe == QStringLiteral("QPushButton")) textes << w.texte;
  textes.sort();
  return textes;
}

// Qt's own dialogs of the measurement window, open on a memorised frame, in the language of
// `francais` (English without it): the dialog that opens a file (its labels and buttons), then the
// image saved over a file that exists, whose question offers Qt's Yes and No; No keeps the file.
void DialoguesDeQt(TSessionProgramme& s, const QTranslator* francais, const QString& capture) {
  s.Clique(QStringLiteral("SBOuvrirPm"));
  const auto dialogue = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("fileNameEdit")) != nullptr; }, kReactionMs);
  ASSERT_TRUE(dialogue.has_value()) << "no open dialog";
  struct TLibelle {
    const char* nom;
    const char* source;
  };
  for (const TLibelle& l : {TLibelle{"fileNameLabel", "File &name:"}, TLibelle{"lookInLabel", "Look in:"},
                            TLibelle{"fileTypeLabel", "Files of type:"}}) {
    const QString attendu = TexteQt(francais, "QFileDialog", l.source);
    if (francais != nullptr) ASSERT_NE(attendu, QString::fromLatin1(l.source)) << "Qt's French translation lacks " << l.source;
    EXPECT_EQ(TexteDe(*dialogue, l.nom), attendu) << l.nom;
  }
  QStringList boutons{TexteQt(francais, "QFileDialog", "&Open"), TexteQt(francais, "QPlatformTheme", "Cancel")};
  boutons.sort();
  EXPECT_EQ(TextesDesBoutons(*dialogue, QStringLiteral("buttonBox")), boutons);
  ASSERT_TRUE(s.AttendsClavierDansLaFenetreDe(QStringLiteral("fileNameEdit"), kReactionMs)) << "the dialog has not the keyboard";
  // On the screen, in front: its name field's pixels are the field's (a light ground), not the
  // measurement window's below it.
  {
    const QRect champ = dialogue->Visible(QStringLiteral("fileNameEdit"))->rect;
    const bool devant = s.AttendsInventaire(
                             [&](const TInventaire&) {
                               const QImage vue = s.Zone(champ.adjusted(4, 4, -4, -4));
                               return !vue.isNull() && qGray(vue.pixel(vue.width() - 2, vue.height() / 2)) > 200 &&
                                      qGray(vue.pixel(vue.width() / 2, 1)) > 200;
                             },
                             kReactionMs)
                             .has_value();
    s.Capture(capture + QStringLiteral("_open_dialog.png"));
    EXPECT_TRUE(devant) << "the open dialog is not on the screen";
  }
  s.X().Touche(QStringLiteral("Escape"));
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("fileNameEdit")) == nullptr; },
                                  kReactionMs)
                  .has_value());

  // The image saved over a file that is there: Qt's question, answered No.
  const QString fenetreImage = QStringLiteral("FicheOscillo_QL7_enregistrerI");
  s.Clique(QStringLiteral("SBenregistrerImage"));
  ASSERT_TRUE(s.AttendsInventaire([&](const TInventaire& i) { return i.Visible(fenetreImage) != nullptr; }, kAttenteMs)
                  .has_value())
      << "no image-saving window";
  const QString existant = s.Chemin(QStringLiteral("existant.bmp"));
  {
    QFile f(existant);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("avant");
  }
  ASSERT_TRUE(testing_support::ChoisitFichier(s, kAttenteMs, QStringLiteral("BEnrEnregistrer"), QStringLiteral("SD"), existant));
  const auto question = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("qt_msgbox_buttonbox")) != nullptr; }, kAttenteMs);
  s.Capture(capture + QStringLiteral("_replace_question.png"));
  ASSERT_TRUE(question.has_value()) << "no question before the file is replaced";
  QStringList ouiNon{TexteQt(francais, "QPlatformTheme", "&Yes"), TexteQt(francais, "QPlatformTheme", "&No")};
  ouiNon.sort();
  EXPECT_EQ(TextesDesBoutons(*question, QStringLiteral("qt_msgbox_buttonbox")), ouiNon);
  const QString non = TexteQt(francais, "QPlatformTheme", "&No");
  for (const TWidgetProgramme& w : question->Widgets())
    if (w.visible && w.parent == QStringLiteral("qt_msgbox_buttonbox") && w.texte == non) s.X().Clique(w.rect.center());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) { return i.Visible(QStringLiteral("qt_msgbox_buttonbox")) == nullptr; }, kAttenteMs)
                  .has_value())
      << "the question stays";
  QFile f(existant);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("avant")) << "No replaced the file";
  // Back to the table: the image sub-mode closed by its button while it stays.
  const auto surLeTableau = [&](const TInventaire& i) {
    return i.Visible(fenetreImage) == nullptr && i.Visible(QStringLiteral("SGExp")) != nullptr;
  };
  for (int essai = 0; essai < 4 && !s.AttendsInventaire(surLeTableau, 3000).has_value(); ++essai) {
    const TInventaire i = s.Inventaire();
    if (const TWidgetProgramme* fermer = i.Visible(QStringLiteral("BEnrFermer"))) s.X().Clique(fermer->rect.center());
  }
  ASSERT_TRUE(s.AttendsInventaire(surLeTableau, kAttenteMs).has_value()) << "the image sub-mode did not close";
}

// The scope window's captions that the language switch sizes again, where they are shown.
std::map<QString, TWidgetProgramme> LegendesDuPanneau(const TInventaire& i) {
  std::map<QString, TWidgetProgramme> legendes;
  for (const char* nom : {"LModeX", "LREGLAGES", "LAbscisse", "LTitreTempsX_", "LSynchro", "LTypeSynchro", "LSeuil",
                          "LSens", "LVoieSynchro", "LPreAcq", "LMesures"})
    if (const TWidgetProgramme* w = i.Visible(QString::fromLatin1(nom))) legendes.emplace(w->nom, *w);
  return legendes;
}

// The pretrigger bar clear of its caption.
void PreAcquisitionDegagee(const TInventaire& i, const char* quand) {
  const TWidgetProgramme* legende = i.Visible(QStringLiteral("LPreAcq"));
  const TWidgetProgramme* barre = i.Visible(QStringLiteral("TBPretrig"));
  ASSERT_TRUE(legende != nullptr && barre != nullptr) << quand;
  EXPECT_FALSE(legende->rect.intersects(barre->rect)) << quand << ": the pretrigger bar covers \"" << legende->texte.toStdString() << "\"";
}

// The measurement window closed by its close box: the scope is back.
void FermeLaFenetreDesMesures(TSessionProgramme& s, const TInventaire& mesures) {
  const TWidgetProgramme* fenetre = mesures.Visible(QStringLiteral("FicheOscillo_QL7_GestionMesures"));
  ASSERT_NE(fenetre, nullptr);
  ASSERT_TRUE(s.X().DemandeFermeture(fenetre->rect.center()));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) {
                     return i.Visible(QStringLiteral("FicheOscillo_QL7_GestionMesures")) == nullptr &&
                            i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr;
                   },
                   kAttenteMs)
                  .has_value());
}

// ---- The locale at a first start ------------------------------------------------------------------

struct CasLocale {
  const char* nom;
  const char* lang;
  const char* quitter;    // the bar's quit button
  const char* permanent;  // the scope's continuous-mode button
  const char* code;       // its language file
  bool deuxiemeDemarrage;  // started again afterwards
};

// A text of the catalogue (or of the program's own) in a language, as the advice writes it.
QString TexteDansLaLangue(const QString& code, const std::function<QString()>& texte) {
  InitialiseTextesUI();
  if (code != QStringLiteral("FRA"))
    ChargeFichierLangue(code, testing_support::CheminConstruction("/bin/pelmorax"));
  const QString t = texte().simplified();
  InitialiseTextesUI();
  return t;
}

// The advice page of a start: without a help file beside the program, the bar's book is off on
// the screen and the advice sends the user to no help; at a first start it says last that the
// next start changes the look (the classic screen now, OpenGL then), and only then. The page is
// closed afterwards.
void ConseilsSansAide(TSessionProgramme& s, const QString& code, bool premierDemarrage) {
  const auto conseils = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("LConseils")) != nullptr; }, kAttenteMs);
  s.Capture(QStringLiteral("program_language_advice_%1_%2.png").arg(code).arg(premierDemarrage ? 1 : 2));
  ASSERT_TRUE(conseils.has_value()) << "no advice page";
  const QString texte = TexteDe(*conseils, "LConseils").simplified();
  const QString livre = TexteDansLaLangue(code, [] { return FormateTexte(TextesUI[294], {QStringLiteral("\r\n")}); });
  const QString aspect = TexteDansLaLangue(
      code, [] { return FormateTexte(TexteAnnexe(TAnnexe::ConseilAspectProchainDemarrage), {QStringLiteral("\r\n")}); });
  const QString debut = TexteDansLaLangue(code, [] { return FormateTexte(TextesUI[290], {QStringLiteral("\r\n")}); });
  EXPECT_TRUE(texte.startsWith(debut)) << "not the advice of this language: " << texte.toStdString();
  EXPECT_FALSE(texte.contains(livre)) << "the advice sends the user to the book, which opens nothing";
  EXPECT_EQ(texte.endsWith(aspect), premierDemarrage) << texte.toStdString();
  EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBTAide")), testing_support::TFace::Desactive)
      << "the book is offered without a help file";
  s.Clique(QStringLiteral("BFermerConseils"));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) { return i.Visible(QStringLiteral("LConseils")) == nullptr; }, kAttenteMs)
                  .has_value());
}

void PrintTo(const CasLocale& c, std::ostream* os) { *os << c.nom; }

class LangueDuSysteme : public ::testing::TestWithParam<CasLocale> {};

TEST_P(LangueDuSysteme, WithNoStoredLanguageTheLocaleChoosesIt) {
  testing_support::qtApp();
  const CasLocale& c = GetParam();
  TOptionsSession options = OptionsLocale(QString::fromLatin1(c.lang));
  options.garderConseils = true;
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  const QString code = QString::fromLatin1(c.code);
  ASSERT_NO_FATAL_FAILURE(ConseilsSansAide(s, code, true));
  // The classic screen at the first start.
  EXPECT_NE(s.Inventaire().Visible(QStringLiteral("iEcran")), nullptr);
  const auto pret = s.AttendsInventaire(
      [&](const TInventaire& i) { return TexteDe(i, "SBModePermanent") == QString::fromUtf8(c.permanent); }, kAttenteMs);
  s.Capture(QStringLiteral("program_language_%1.png").arg(QString::fromLatin1(c.nom)));
  ASSERT_TRUE(pret.has_value()) << "the continuous mode shows " << TexteDe(s.Inventaire(), "SBModePermanent").toStdString();
  EXPECT_EQ(TexteDe(*pret, "SBTQuitter"), QString::fromUtf8(c.quitter));
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
  if (!c.deuxiemeDemarrage) return;
  // Started again: the look the advice announced, the OpenGL screen drawn, and no word of it any
  // more.
  s.Redemarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NO_FATAL_FAILURE(ConseilsSansAide(s, code, false));
  const auto dessine = s.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* gl = i.Visible(QStringLiteral("conteneurGLEcran"));
        if (gl == nullptr || i.Visible(QStringLiteral("iEcran")) != nullptr) return false;
        std::set<QRgb> couleurs;
        const QImage vue = s.Zone(*gl);
        for (int y = 0; y < vue.height(); y += 4)
          for (int x = 0; x < vue.width(); x += 4) couleurs.insert(vue.pixel(x, y) & 0xFFFFFF);
        return couleurs.size() > 10;
      },
      kAttenteMs);
  s.Capture(QStringLiteral("program_language_second_start_%1.png").arg(code));
  EXPECT_TRUE(dessine.has_value()) << "the second start does not draw the OpenGL screen";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, LangueDuSysteme,
                         ::testing::Values(CasLocale{"French", "fr_FR.UTF-8", "Quitter", "Mode permanent", "FRA", false},
                                           CasLocale{"English", "en_US.UTF-8", "Quit", "Continuous mode", "ENG", true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- The switch in the preferences ----------------------------------------------------------------

TEST(LangueDesPreferences, SwitchedAtOnceEverywhereAndKeptAfterARestart) {
  testing_support::qtApp();
  const std::map<QString, int> anglais = testing_support::TextesTraduits(QStringLiteral("ENG"), QStringLiteral("FRA"));
  const std::map<QString, int> francais = testing_support::TextesFrancaisTraduits();
  ASSERT_GT(anglais.size(), 500u) << "the language files were not read";
  // An English locale: the program starts in English.
  TSessionProgramme s(OptionsLocale(QStringLiteral("en_US.UTF-8")));
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(TexteDe(s.Inventaire(), "SBTQuitter"), QStringLiteral("Quit"));

  // French chosen (the list holds English, then Français): every visible text is French at once.
  const auto enFrancais = ChangeDeLangue(s, QStringLiteral("Down"), QStringLiteral("Français"), QStringLiteral("Quitter"));
  ASSERT_TRUE(enFrancais.has_value());
  s.Capture(QStringLiteral("program_language_switched_fr.png"));
  EXPECT_EQ(TexteDe(*enFrancais, "SBModePermanent"), QStringLiteral("Mode permanent"));
  {
    const auto restes = TextesDeLAutreLangue(*enFrancais, anglais);
    EXPECT_TRUE(restes.empty()) << testing_support::Liste(restes);
  }
  // The captions laid out for their French texts, the pretrigger bar clear of its own.
  const std::map<QString, TWidgetProgramme> legendesBasculees = LegendesDuPanneau(*enFrancais);
  EXPECT_GE(legendesBasculees.size(), 4u);
  PreAcquisitionDegagee(*enFrancais, "after the switch to French");
  // Qt's own dialogs in French.
  QTranslator qtFrancais;
  ASSERT_TRUE(qtFrancais.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      << "no French translation of Qt's own texts";
  // The measurement window, hidden at the switch, opens in French too.
  {
    const auto mesures = OuvreLaFenetreDesMesures(s);
    ASSERT_TRUE(mesures.has_value()) << "the measurement window did not open";
    s.Capture(QStringLiteral("program_language_measurement_window_fr.png"));
    const auto restes = TextesDeLAutreLangue(*mesures, anglais);
    EXPECT_TRUE(restes.empty()) << testing_support::Liste(restes);
    ASSERT_NO_FATAL_FAILURE(DialoguesDeQt(s, &qtFrancais, QStringLiteral("program_language_fr")));
    ASSERT_NO_FATAL_FAILURE(FermeLaFenetreDesMesures(s, s.Inventaire()));
  }

  // Kept: the next start, still under the English locale, is French.
  ASSERT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
  s.Redemarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  const auto redemarre = s.AttendsInventaire(
      [](const TInventaire& i) { return TexteDe(i, "SBModePermanent") == QStringLiteral("Mode permanent"); }, kAttenteMs);
  s.Capture(QStringLiteral("program_language_restarted_fr.png"));
  ASSERT_TRUE(redemarre.has_value()) << "the restart shows " << TexteDe(s.Inventaire(), "SBModePermanent").toStdString();
  EXPECT_EQ(TexteDe(*redemarre, "SBTQuitter"), QStringLiteral("Quitter"));
  // The switch gave every caption the room a French start gives it.
  {
    const std::map<QString, TWidgetProgramme> auDemarrage = LegendesDuPanneau(*redemarre);
    EXPECT_EQ(auDemarrage.size(), legendesBasculees.size());
    for (const auto& [nom, w] : auDemarrage) {
      const auto bascule = legendesBasculees.find(nom);
      if (bascule == legendesBasculees.end()) continue;
      EXPECT_EQ(bascule->second.texte, w.texte) << nom.toStdString();
      EXPECT_GE(bascule->second.rect.width(), w.rect.width())
          << nom.toStdString() << " \"" << w.texte.toStdString() << "\" is cut after the switch";
    }
    PreAcquisitionDegagee(*redemarre, "at a French start");
  }

  // And back to English, at once again.
  const auto enAnglais = ChangeDeLangue(s, QStringLiteral("Up"), QStringLiteral("English"), QStringLiteral("Quit"));
  ASSERT_TRUE(enAnglais.has_value());
  s.Capture(QStringLiteral("program_language_switched_en.png"));
  EXPECT_EQ(TexteDe(*enAnglais, "SBModePermanent"), QStringLiteral("Continuous mode"));
  {
    const auto restes = TextesDeLAutreLangue(*enAnglais, francais);
    EXPECT_TRUE(restes.empty()) << testing_support::Liste(restes);
  }
  // Qt's own dialogs back in English.
  {
    const auto mesures = OuvreLaFenetreDesMesures(s);
    ASSERT_TRUE(mesures.has_value()) << "the measurement window did not open";
    ASSERT_NO_FATAL_FAILURE(DialoguesDeQt(s, nullptr, QStringLiteral("program_language_en")));
    ASSERT_NO_FATAL_FAILURE(FermeLaFenetreDesMesures(s, s.Inventaire()));
  }
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// The capture for the image editor on a desktop that has none, the program in French and in
// English, on either screen, with a window manager or without: a box on top of the windows says,
// in the program's language, that the picture is on the clipboard and in the file it names,
// which holds it.
TEST(CaptureSansEditeurDansLaLangue, ABoxSaysWhereThePictureWentInEitherLanguage) {
  testing_support::qtApp();
  struct Cas {
    const char* lang;
    const char* code;
    bool openGL, gestionnaire;
  };
  for (const Cas& c : {Cas{"fr_FR.UTF-8", "FRA", false, false}, Cas{"fr_FR.UTF-8", "FRA", true, false},
                       Cas{"en_US.UTF-8", "ENG", false, true}}) {
    const QString nom = QStringLiteral("%1%2%3").arg(QString::fromLatin1(c.code), c.openGL ? QStringLiteral("_gl") : QString(),
                                                      c.gestionnaire ? QStringLiteral("_wm") : QString());
    SCOPED_TRACE(nom.toStdString());
    TOptionsSession options = OptionsLocale(QString::fromLatin1(c.lang));
    options.gestionnaireFenetres = c.gestionnaire;
    options.reglages = [&](platform::SettingsStore& r) { testing_support::ChoixDEcran(r, c.openGL); };
    TSessionProgramme s(options);
    s.Demarre();
    s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
    ASSERT_FALSE(HasFatalFailure());
    s.AttendsLOscilloscope(kAttenteMs);
    testing_support::PageDeCapture(s, "RGCaptureEcranDestination[2]", kAttenteMs);
    const auto boite = s.AttendsInventaire(
        [](const TInventaire& i) { return i.Visible(QStringLiteral("qt_msgbox_label")) != nullptr; }, kReactionMs);
    s.Capture(QStringLiteral("capture_without_editor_%1.png").arg(nom));
    ASSERT_TRUE(boite.has_value()) << "no word about where the capture went";
    const QString modele =
        TexteDansLaLangue(QString::fromLatin1(c.code), [] { return TexteAnnexe(TAnnexe::CaptureDansFichierEtPressePapiers); });
    const QString avant = modele.section(QStringLiteral("%0:s"), 0, 0), apres = modele.section(QStringLiteral("%0:s"), 1);
    const TWidgetProgramme& etiquette = *boite->Visible(QStringLiteral("qt_msgbox_label"));
    const QString texte = etiquette.texte.simplified();
    ASSERT_TRUE(texte.startsWith(avant) && texte.endsWith(apres)) << texte.toStdString();
    const QString fichier = texte.mid(avant.size(), texte.size() - avant.size() - apres.size());
    EXPECT_FALSE(QImage(fichier).isNull()) << "the box names a file without the picture: " << fichier.toStdString();
    // On top: its text shows on the box's light background, not under another window.
    const QImage vue = s.Zone(etiquette.rect);
    int clairs = 0;
    for (int y = 0; y < vue.height(); ++y)
      for (int x = 0; x < vue.width(); ++x) clairs += qGray(vue.pixel(x, y)) > 200;
    EXPECT_GT(2 * clairs, vue.width() * vue.height()) << "the box is hidden";
  }
}

}  // namespace langue_programme

namespace langue_programme {

// The sound card's channels switched to French with the rest: the sides in the channels' titles
// and the input buttons' caption.
TEST(LangueDesPreferences, TheSoundCardsChannelsFollowTheSwitch) {
  testing_support::qtApp();
  TOptionsSession options = OptionsLocale(QStringLiteral("en_US.UTF-8"));
  options.microphones = QStringLiteral("sine:1000:0.8");
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("AUDIO"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  const auto anglais = s.AttendsInventaire(
      [](const TInventaire& i) { return TexteDe(i, "iTitreGBVoies[1]").contains(QStringLiteral("\nRight")); },
      kAttenteMs);
  ASSERT_TRUE(anglais.has_value()) << "the second channel shows " << TexteDe(s.Inventaire(), "iTitreGBVoies[1]").toStdString();
  const auto francais = ChangeDeLangue(s, QStringLiteral("Down"), QStringLiteral("Français"), QStringLiteral("Quitter"));
  ASSERT_TRUE(francais.has_value());
  s.Capture(QStringLiteral("program_language_sound_card_fr.png"));
  EXPECT_TRUE(TexteDe(*francais, "iTitreGBVoies[0]").contains(QStringLiteral("\nGauche")))
      << TexteDe(*francais, "iTitreGBVoies[0]").toStdString();
  EXPECT_TRUE(TexteDe(*francais, "iTitreGBVoies[1]").contains(QStringLiteral("\nDroit")))
      << TexteDe(*francais, "iTitreGBVoies[1]").toStdString();
  EXPECT_EQ(TexteDe(*francais, "SBChangerSourceAudio[0]"), QStringLiteral("Changer"));
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace langue_programme
