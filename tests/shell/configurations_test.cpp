// The configurations of a unit type: the file with its header markers, its line format and its
// faults, and the dialogs window's configurations panel that saves, replaces, deletes and
// applies them.
#include <gtest/gtest.h>

#include <optional>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "platform/windows1252.h"
#include "shell/configurations_file.h"
#include "shell/configurations_panel.h"
#include "shell/dialogs_window.h"
#include "tests/shell/shell_fixture.h"

namespace configurations_test {

// Splitting "a\r\nb\r\n" gives "a", "b" and an empty last piece, which is dropped once, so further
// blank lines at the end of a file still show. A file that cannot be opened gives the same empty
// list as an empty one, which is why callers check the size or use value(0) before indexing.
QStringList LignesFichier(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList l = platform::fromWindows1252(f.readAll()).split(QStringLiteral("\r\n"));
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

// The first of lignes is the header when a test wants a readable file. The last line is also
// closed with CR LF, so even an empty list writes one blank line; the zero-byte case further down
// therefore writes its file itself.
void EcritFichier(const QString& chemin, const QStringList& lignes) {
  QFile f(chemin);
  // A fatal assertion leaves only this helper, not the test that called it.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(platform::toWindows1252(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

QString Ligne(const QString& nom, const QString& o, const QString& g1 = QStringLiteral("RNM"),
              const QString& g2 = QStringLiteral("RNM")) {
  return nom + QStringLiteral("({[]})") + o + QStringLiteral("|\\") + g1 + QStringLiteral("|\\") + g2 +
         QStringLiteral("|\\");
}

// The older scope text turned into the present one by the fake conversion.
QString ConversionFactice(const QString& v1) { return QStringLiteral("V2:") + v1 + QStringLiteral("|"); }

const QString kVersion = QStringLiteral("Pelmorax - Version 3.0.0");

TEST(ConfigurationsFileTest, EachHeaderMarkerIsReadAsItsFormatSays) {
  struct Cas {
    const char* entete;
    TEtatFichierConfigurations etat;
    bool converti;
  };
  // The first two headers carry different titles and are both read as the present format: the
  // marker in braces decides, not the version text before it.
  const Cas cas[] = {
      {"Pelmorax - Version 2 {CECB8B7D-791C-48ED-8E22-00708D4AA74D}", TEtatFichierConfigurations::Lu, false},
      // The marker is read without its blanks.
      {"Pelmorax {50D8BE5E-4D2D- 449D-AB3F-C52B9EDDE752 }", TEtatFichierConfigurations::Lu, false},
      {"Pelmorax - Version 1 {643EE72A-1E56-4B7E-9919-EC6D7EFDCD5D}", TEtatFichierConfigurations::Converti, true},
      {"Pelmorax - Version 1 {00000000-0000-0000-0000-000000000000}", TEtatFichierConfigurations::Illisible, false},
      {"no marker at all", TEtatFichierConfigurations::Illisible, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.entete);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Pelmorax.cfg"));
    // The lines are written in the reverse of the order expected from Noms(), so a list kept in
    // file order would fail.
    const QStringList lignes{Ligne(QStringLiteral("zèbre"), QStringLiteral("1|2")),
                             Ligne(QStringLiteral("Alpha"), QStringLiteral("3|4"), QStringLiteral("g|h"))};
    EcritFichier(chemin, QStringList{QString::fromUtf8(c.entete)} + lignes);
    TFichierConfigurations f;
    EXPECT_EQ(f.Lecture(chemin, ConversionFactice, kVersion), c.etat);
    if (c.etat == TEtatFichierConfigurations::Illisible) {
      EXPECT_EQ(f.Nombre(), 0);
      // An unreadable file also locks the object: Ecriture must refuse and return false, otherwise
      // it would replace contents that were never understood with an empty list.
      EXPECT_FALSE(f.Ecriture(chemin, kVersion));
      EXPECT_EQ(LignesFichier(chemin).value(0), QString::fromUtf8(c.entete));  // left as it was
      continue;
    }
    // Sorted without regard to case: "Alpha" before "zèbre".
    EXPECT_EQ(f.Noms(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("zèbre")}));
    ASSERT_EQ(f.Lignes().size(), 2);
    const TConfiguration alpha = DecoupeLigneConfiguration(f.Lignes()[0]);
    // The fake conversion turns "3|4" into "V2:3|4|". In the line that last bar merges with the
    // "|\" separator, so the text read back is "V2:3|4", hence chopped(1). The generator texts
    // below are expected without "V2:", as only the scope's text is converted.
    EXPECT_EQ(alpha.oscillo, c.converti ? ConversionFactice(QStringLiteral("3|4")).chopped(1) : QStringLiteral("3|4"));
    // A bar alone does not end a part, only the pair "|\" does: "g|h" must come back in one piece.
    EXPECT_EQ(alpha.gbf1, QStringLiteral("g|h"));
    EXPECT_EQ(alpha.gbf2, QStringLiteral("RNM"));
    // Ecriture has not been called on this path, so whatever the file holds now is the work of
    // Lecture alone.
    const QStringList ecrit = LignesFichier(chemin);
    if (c.converti) {
      // Written back at once, in the present format, with the same names.
      ASSERT_EQ(ecrit.size(), 3);
      EXPECT_EQ(ecrit[0], kVersion + QStringLiteral(" {CECB8B7D-791C-48ED-8E22-00708D4AA74D}"));
      EXPECT_EQ(ecrit.mid(1), f.Lignes());
      // A second reading must find the present format. If the old marker had stayed in the file,
      // each start would convert the scope texts again and they would gain another "V2:".
      TFichierConfigurations relu;
      EXPECT_EQ(relu.Lecture(chemin, ConversionFactice, kVersion), TEtatFichierConfigurations::Lu);
      EXPECT_EQ(relu.Noms(), f.Noms());
    } else {
      EXPECT_EQ(ecrit.value(0), QString::fromUtf8(c.entete));  // reading writes nothing
    }
  }
}

TEST(ConfigurationsFileTest, AMissingOrEmptyFileIsAnEmptyListThatTheFirstSaveCreates) {
  struct Cas {
    const char* nom;
    // The optional keeps a file of zero bytes apart from no file at all, though both are expected
    // to read as Absent.
    std::optional<QByteArray> contenu;  // none: no file
    TEtatFichierConfigurations etat;
  };
  const Cas cas[] = {
      {"missing", std::nullopt, TEtatFichierConfigurations::Absent},
      // An empty file holds no configuration: a new one starts in its place.
      {"empty", QByteArray(), TEtatFichierConfigurations::Absent},
      // Blank lines are not an empty file: what they are is not known, they are kept.
      {"blankLines", QByteArray("\r\n\r\n"), TEtatFichierConfigurations::Illisible},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("PmAudio.cfg"));
    // The QFile lives only in this block: its destructor closes it, so the bytes are on disk
    // before Lecture opens the same path.
    if (c.contenu) {
      QFile fichier(chemin);
      ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
      ASSERT_EQ(fichier.write(*c.contenu), c.contenu->size());
    }
    TFichierConfigurations f;
    EXPECT_EQ(f.Lecture(chemin, ConversionFactice, kVersion), c.etat);
    EXPECT_EQ(f.Protege(), c.etat == TEtatFichierConfigurations::Illisible);
    // Done in the protected case too, so that Ecriture is refused even after a configuration was
    // offered to the list.
    f.Ajoute(Ligne(QStringLiteral("un"), QStringLiteral("1")));
    if (c.etat == TEtatFichierConfigurations::Illisible) {
      EXPECT_FALSE(f.Ecriture(chemin, kVersion));
      QFile fichier(chemin);
      ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
      // Compared as raw bytes, because LignesFichier removes the last line end and would hide a
      // change there.
      EXPECT_EQ(fichier.readAll(), *c.contenu);  // left as it was
      continue;
    }
    ASSERT_TRUE(f.Ecriture(chemin, kVersion));
    ASSERT_EQ(f.Lignes().size(), 1);
    EXPECT_EQ(LignesFichier(chemin), (QStringList{TFichierConfigurations::Entete(kVersion), f.Lignes()[0]}));
  }
}

TEST(ConfigurationsFileTest, AnEmptyListIsWrittenAsTheHeaderAlone) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Pelmorax.cfg"));
  EcritFichier(chemin, {TFichierConfigurations::Entete(kVersion), Ligne(QStringLiteral("seule"), QStringLiteral("1"))});
  TFichierConfigurations f;
  f.Lecture(chemin, ConversionFactice, kVersion);
  // IndexNom finds "seule" from "SEULE": names are looked up without regard to case, the same rule
  // that makes the panel ask before replacing one.
  f.Supprime(f.IndexNom(QStringLiteral("SEULE")));
  ASSERT_TRUE(f.Ecriture(chemin, kVersion));
  EXPECT_EQ(LignesFichier(chemin), QStringList{TFichierConfigurations::Entete(kVersion)});
  TFichierConfigurations relu;
  // A header with no line under it reads as Lu, not Absent: deleting the last configuration leaves
  // a valid file behind.
  EXPECT_EQ(relu.Lecture(chemin, ConversionFactice, kVersion), TEtatFichierConfigurations::Lu);
  EXPECT_EQ(relu.Nombre(), 0);
}

TEST(ConfigurationsFileTest, NamesThatWouldBreakTheLineAreRefused) {
  // A name must hold something other than blanks, though leading blanks are allowed. It may not
  // contain the whole "({[]})", which would end the name early, nor a backslash, which belongs to
  // the "|\" separator, nor a line end, which would cut the line in two. The partial "({[" passes:
  // in "({[({[]})" the first full separator still starts after the name.
  const struct {
    const char* nom;
    bool valide;
  } cas[] = {{"Configuration n°1", true}, {"  décalé", true}, {"", false},    {"   ", false},
             {"a({[]})b", false},          {"a\\b", false},    {"a\nb", false}, {"a\rb", false},
             {"({[", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(NomConfigurationValide(QString::fromUtf8(c.nom)), c.valide);
  }
}

TEST(ConfigurationsFileTest, ALineKeepsItsPartsAndItsEmptyGeneratorsAreWrittenRNM) {
  const TConfiguration c{QStringLiteral("Nom"), QStringLiteral("a|b|"), QString(), QStringLiteral("x|")};
  const QString ligne = LigneConfiguration(c);
  EXPECT_EQ(ligne, Ligne(QStringLiteral("Nom"), QStringLiteral("a|b"), QStringLiteral("RNM"), QStringLiteral("x")));
  const TConfiguration lu = DecoupeLigneConfiguration(ligne);
  EXPECT_EQ(lu.nom, c.nom);
  EXPECT_EQ(lu.oscillo, QStringLiteral("a|b"));
  EXPECT_EQ(lu.gbf1, QStringLiteral("RNM"));
  EXPECT_EQ(lu.gbf2, QStringLiteral("x"));
}

// ---- The panel --------------------------------------------------------------------------------

class ConfigurationsPanelTest : public ::testing::Test {
 protected:
  shell_testing::EtatShellGuard etat;
  QTemporaryDir dossier;
  QString chemin;
  std::unique_ptr<TFicheDialoguesX> d;
  // Built on *d by Cree and never deleted by the fixture. Once d is replaced, Cree must run again
  // before this pointer is used.
  TPanneauConfigurations* panneau = nullptr;
  QString texteOscillo = QStringLiteral("osc|1|");
  QString texteGBF1 = QStringLiteral("gbf1|");
  QString texteGBF2;  // generator 2 holds nothing
  bool modifiable = true;
  QStringList informations;
  QStringList appliques;  // "G1:..", "G2:..", "O:.." in their order
  QList<bool> drapeaux;   // the bar's flag as each application saw it, then its last state
  bool drapeau = false;
  int repreparations = 0;
  // Makes the fake generator throw after it has noted the call, so a failed attempt still appears
  // in appliques.
  bool echecGBF = false;

  void SetUp() override {
    chemin = dossier.filePath(QStringLiteral("PelmoraxSIMQL7.cfg"));
    d = std::make_unique<TFicheDialoguesX>(TFicheDialoguesX::TServices{});
  }
  // Kept apart from SetUp because the panel has read its file by the time this returns: a test
  // must write the file first. The services read the fixture's fields through this at each call,
  // so texts, rights and failures may still be changed afterwards.
  void Cree() {
    TServicesConfigurations s;
    s.chemin = [this] { return chemin; };
    s.peutModifier = [this] { return modifiable; };
    s.titreVersion = [] { return kVersion; };
    s.texteOscillo = [this] { return texteOscillo; };
    s.texteGBF = [this](int n) { return n == 1 ? texteGBF1 : texteGBF2; };
    s.configurationEnCours = [this](bool e) { drapeau = e; };
    s.appliqueGBF = [this](int n, const QString& t) {
      drapeaux << drapeau;
      appliques << QStringLiteral("G%1:").arg(n) + t;
      if (echecGBF) throw std::runtime_error("malformed");
    };
    s.appliqueOscillo = [this](const QString& t) {
      drapeaux << drapeau;
      appliques << QStringLiteral("O:") + t;
    };
    s.reprepareCentrale = [this] { ++repreparations; };
    // The fake scope reads every text but "illisible".
    s.oscilloLisible = [](const QString& t) { return t != QStringLiteral("illisible"); };
    s.conversionV1 = ConversionFactice;
    s.informe = [this](const QString& m) { informations << m; };
    panneau = new TPanneauConfigurations(*d, s);
    d->configurations = panneau;
  }
  // The exact match matters for names such as "A" and "A B", where a looser search would find
  // both. Requiring a single match also guards the access to trouves[0].
  void Choisit(const QString& nom) {
    const auto trouves = panneau->LBConfig->findItems(nom, Qt::MatchExactly);
    ASSERT_EQ(trouves.size(), 1);
    panneau->LBConfig->setCurrentItem(trouves[0]);
  }
};

TEST_F(ConfigurationsPanelTest, SavingAnExistingNameInOtherCasesAsksAndOuiLeavesOneLine) {
  EcritFichier(chemin, {TFichierConfigurations::Entete(kVersion), Ligne(QStringLiteral("Réglage A"), QStringLiteral("ancien"))});
  Cree();
  panneau->ENomConfiguration->setText(QStringLiteral("RÉGLAGE a"));
  ASSERT_TRUE(panneau->BEnregistrerConfig->isEnabled());
  panneau->BEnregistrerConfig->click();
  EXPECT_FALSE(panneau->PQuestion->isHidden());
  EXPECT_EQ(panneau->LQuestion->text(), TextesUI[323]);
  EXPECT_EQ(panneau->modeQuestion, 1);
  // While the question waits, none of the three actions can be started, so the answer can only
  // concern the save that asked it.
  for (QPushButton* b : {panneau->BEnregistrerConfig, panneau->BAppliquerConfig, panneau->BSupprimerConfig})
    EXPECT_FALSE(b->isEnabled());
  panneau->BOuiQuestion->click();
  EXPECT_TRUE(panneau->PQuestion->isHidden());
  const QStringList ecrit = LignesFichier(chemin);
  ASSERT_EQ(ecrit.size(), 2);
  // The new line takes the name as just typed, not the old spelling, and the empty generator 2 is
  // stored as RNM.
  EXPECT_EQ(ecrit[1], LigneConfiguration({QStringLiteral("RÉGLAGE a"), texteOscillo, texteGBF1, texteGBF2}));
  EXPECT_EQ(panneau->LBConfig->count(), 1);
  // The next name proposed is the first numbered one not in the list.
  EXPECT_EQ(panneau->ENomConfiguration->text(), TextesUI[319] + QStringLiteral("1"));
}

TEST_F(ConfigurationsPanelTest, NonKeepsTheExistingConfiguration) {
  const QString ancienne = Ligne(QStringLiteral("A"), QStringLiteral("ancien"));
  EcritFichier(chemin, {TFichierConfigurations::Entete(kVersion), ancienne});
  Cree();
  panneau->ENomConfiguration->setText(QStringLiteral("a"));
  // Called directly instead of through the button; the question must come up all the same, as "a"
  // and "A" are one name.
  panneau->Enregistrer();
  panneau->BNonQuestion->click();
  EXPECT_EQ(LignesFichier(chemin).mid(1), QStringList{ancienne});
  EXPECT_TRUE(panneau->BEnregistrerConfig->isEnabled());
}

TEST_F(ConfigurationsPanelTest, SavingNeedsANameThatTheLineFormatCanHold) {
  Cree();
  // The valid name has to stay last: its save creates the file, and every later case would then
  // find it existing.
  const struct {
    const char* nom;
    bool actif;
  } cas[] = {{"   ", false}, {"", false}, {"a\\b", false}, {"x({[]})y", false}, {" ok", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    panneau->ENomConfiguration->setText(QString::fromUtf8(c.nom));
    EXPECT_EQ(panneau->BEnregistrerConfig->isEnabled(), c.actif);
    // Called even while the button is disabled, so Enregistrer must check the name itself and not
    // rely on the button's state.
    panneau->Enregistrer();
    EXPECT_EQ(QFile::exists(chemin), c.actif);
  }
}

TEST_F(ConfigurationsPanelTest, NamesOneOfWhichPrefixesTheOtherEachApplyAndDeleteThemselves) {
  // "A" and "A B": the lines sort "A B(" before "A(" (a blank is below "("), the names "A" first.
  EcritFichier(chemin, {TFichierConfigurations::Entete(kVersion), Ligne(QStringLiteral("A"), QStringLiteral("oA"), QStringLiteral("gA")),
                        Ligne(QStringLiteral("A B"), QStringLiteral("oAB"), QStringLiteral("gAB"), QStringLiteral("hAB"))});
  Cree();
  for (const QString& nom : {QStringLiteral("A"), QStringLiteral("A B")}) {
    SCOPED_TRACE(nom.toStdString());
    appliques.clear();
    Choisit(nom);
    ASSERT_TRUE(panneau->BAppliquerConfig->isEnabled());
    panneau->BAppliquerConfig->click();
    EXPECT_EQ(d->result(), 1);
    // The order is generator 1, generator 2, then the scope. "A" has RNM for generator 2, so no G2
    // entry is expected.
    const QStringList attendus = nom == QStringLiteral("A")
                                     ? QStringList{QStringLiteral("G1:gA"), QStringLiteral("O:oA")}
                                     : QStringList{QStringLiteral("G1:gAB"), QStringLiteral("G2:hAB"), QStringLiteral("O:oAB")};
    EXPECT_EQ(appliques, attendus);
  }
  for (const QString& nom : {QStringLiteral("A B"), QStringLiteral("A")}) {
    Choisit(nom);
    panneau->BSupprimerConfig->click();
    EXPECT_EQ(panneau->LQuestion->text(), FormateTexte(TextesUI[324], {nom}));
    panneau->BOuiQuestion->click();
    EXPECT_TRUE(panneau->LBConfig->findItems(nom, Qt::MatchExactly).isEmpty());
    // Checks the file as well as the list; mid(1) skips the header, which has no configuration
    // name.
    for (const QString& l : LignesFichier(chemin).mid(1)) EXPECT_NE(NomLigneConfiguration(l), nom);
  }
  // The last one deleted does not come back.
  panneau->LectureFichiersConfigurations();
  EXPECT_EQ(panneau->LBConfig->count(), 0);
}

TEST_F(ConfigurationsPanelTest, ApplyingLeavesRNMGeneratorsAloneAndPreparesTheUnitAgain) {
  EcritFichier(chemin, {TFichierConfigurations::Entete(kVersion), Ligne(QStringLiteral("seul"), QStringLiteral("o|1"))});
  Cree();
  Choisit(QStringLiteral("seul"));
  panneau->Appliquer();
  EXPECT_EQ(appliques, QStringList{QStringLiteral("O:o|1")});
  // One entry only, because the scope's text is the single one applied here; the generators' RNM
  // calls nothing.
  EXPECT_EQ(drapeaux, QList<bool>{true});  // the bar's flag raised while applying
  EXPECT_FALSE(drapeau);                   // and lowered after
  EXPECT_EQ(repreparations, 1);
  EXPECT_EQ(d->result(), 1);
}

TEST_F(ConfigurationsPanelTest, AFailedApplicationLowersTheFlagAndSaysSo) {
  EcritFichier(chemin, {TFichierConfigurations::Entete(kVersion), Ligne(QStringLiteral("cassée"), QStringLiteral("o"), QStringLiteral("mauvais"))});
  echecGBF = true;  // the generator's text cannot be applied
  Cree();
  Choisit(QStringLiteral("cassée"));
  panneau->Appliquer();
  // The exception must not leave Appliquer, and the flag has to come down on this path too, or the
  // bar would go on believing that a configuration is being applied.
  EXPECT_FALSE(drapeau);
  ASSERT_EQ(informations.size(), 1);
  EXPECT_TRUE(informations[0].contains(QStringLiteral("cassée")));
  EXPECT_EQ(appliques, QStringList{QStringLiteral("G1:mauvais")});  // the scope's text not reached
  // Unlike a line refused before anything was applied, a failure during the application still
  // closes the window with result 1.
  EXPECT_EQ(d->result(), 1);
}

// A line that cannot be read stays listed and in the file; applying it applies nothing of it and
// says so, and the window stays open on the list.
TEST_F(ConfigurationsPanelTest, ALineThatCannotBeReadIsNotAppliedAndSaysSo) {
  // Three kinds of fault: no name separator, a line cut before its first "|\", and a well-formed
  // line whose scope text oscilloLisible refuses. The last has a usable generator text, which must
  // not be applied either.
  const QStringList lignes{TFichierConfigurations::Entete(kVersion),
                           QStringLiteral("ceci n'est pas une configuration"),
                           QStringLiteral("coupée({[]})o|1|FALSE"),
                           Ligne(QStringLiteral("dérangée"), QStringLiteral("illisible"), QStringLiteral("g1")),
                           Ligne(QStringLiteral("bonne"), QStringLiteral("o|1"), QStringLiteral("g1"))};
  EcritFichier(chemin, lignes);
  Cree();
  ASSERT_EQ(panneau->LBConfig->count(), 4);
  // Without a separator the whole line serves as the name, so it can still be selected and named
  // in the message.
  for (const char* nom : {"ceci n'est pas une configuration", "coupée", "dérangée"}) {
    SCOPED_TRACE(nom);
    informations.clear();
    Choisit(QString::fromUtf8(nom));
    // Reset on each pass, so that the 0 expected below belongs to this click.
    d->setResult(0);
    panneau->BAppliquerConfig->click();
    ASSERT_EQ(informations.size(), 1);
    EXPECT_EQ(informations[0], FormateTexte(TexteAnnexe(TAnnexe::ConfigurationIllisible), {QString::fromUtf8(nom)}));
    // For "dérangée" this shows that the scope's text is checked before the first application:
    // generator 1 comes first in the order and would otherwise already be changed.
    EXPECT_TRUE(appliques.isEmpty()) << appliques.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(repreparations, 0);
    EXPECT_FALSE(drapeau);
    EXPECT_EQ(d->result(), 0) << "the window closed";
  }
  EXPECT_EQ(LignesFichier(chemin), lignes) << "the file was written";
  EXPECT_EQ(panneau->LBConfig->count(), 4);
  // The readable one is applied.
  informations.clear();
  Choisit(QStringLiteral("bonne"));
  panneau->BAppliquerConfig->click();
  EXPECT_TRUE(informations.isEmpty());
  EXPECT_EQ(appliques, (QStringList{QStringLiteral("G1:g1"), QStringLiteral("O:o|1")}));
  EXPECT_EQ(d->result(), 1);
}

TEST_F(ConfigurationsPanelTest, AFileThatCouldNotBeReadIsNeverSavedOver) {
  const QStringList illisible{QStringLiteral("autre programme {1234}"), Ligne(QStringLiteral("précieuse"), QStringLiteral("o"))};
  EcritFichier(chemin, illisible);
  Cree();
  EXPECT_EQ(panneau->LBConfig->count(), 0);
  panneau->ENomConfiguration->setText(QStringLiteral("nouvelle"));
  // The name is valid, so only the protected file stops this save; the user is told once, with the
  // file's name.
  panneau->Enregistrer();
  EXPECT_EQ(LignesFichier(chemin), illisible);
  ASSERT_EQ(informations.size(), 1);
  EXPECT_TRUE(informations[0].contains(QStringLiteral("PelmoraxSIMQL7.cfg")));
}

TEST_F(ConfigurationsPanelTest, RightsAndSelectionSetTheButtonsWhenShown) {
  EcritFichier(chemin, {TFichierConfigurations::Entete(kVersion), Ligne(QStringLiteral("une"), QStringLiteral("o"))});
  for (const bool droit : {true, false}) {
    SCOPED_TRACE(droit);
    modifiable = droit;
    // Each pass needs a new window, and so a new panel from Cree, to start with nothing selected.
    d = std::make_unique<TFicheDialoguesX>(TFicheDialoguesX::TServices{});
    Cree();
    d->prepareDLG(6);
    d->show();
    EXPECT_EQ(panneau->GBEnregistrer->isEnabled(), droit);
    EXPECT_FALSE(panneau->BAppliquerConfig->isEnabled());
    EXPECT_FALSE(panneau->BSupprimerConfig->isEnabled());
    EXPECT_EQ(panneau->LBConfig->currentRow(), -1);
    Choisit(QStringLiteral("une"));
    EXPECT_TRUE(panneau->BAppliquerConfig->isEnabled());
    // Applying needs only a selection, deleting needs the right to modify as well, because it
    // rewrites the file.
    EXPECT_EQ(panneau->BSupprimerConfig->isEnabled(), droit);
    d->hide();
  }
}

}  // namespace configurations_test
