/*
 * Saves, replaces, deletes and applies named sets of settings from one page of the dialogs window.
 * The lines held in `fichier` are the reference: a change is made there first, then ListeNoms
 * rebuilds the visible list, then EnregistrerConfigurations writes the disk. Replacing and
 * deleting wait for a question shown inside the page; modeQuestion, numConfig and nomConfig carry
 * the pending request until ReponseQuestion finishes it. The settings themselves are read and
 * applied through the services, and MAJBoutons works out which buttons can be pressed.
 */
#include "shell/configurations_panel.h"

#include <QDir>
#include <exception>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "shell/dialogs_window.h"
#include "shell/panel_widgets.h"

namespace {

constexpr int kAideConfigurations = 7000;


// The bar's flag raised for the time of an application, lowered even when it fails.
class TGardeConfiguration {
 public:
  explicit TGardeConfiguration(const std::function<void(bool)>& drapeau) : drapeau_(drapeau) {
    if (drapeau_) drapeau_(true);
  }
  ~TGardeConfiguration() {
    if (drapeau_) drapeau_(false);
  }
  TGardeConfiguration(const TGardeConfiguration&) = delete;
  TGardeConfiguration& operator=(const TGardeConfiguration&) = delete;

 private:
  // Held by reference, so the function must outlive the guard; the one caller passes a member of
  // services_, which does.
  const std::function<void(bool)>& drapeau_;
};

QPushButton* Bouton(QWidget* parent, const char* nom, QRect place) {
  auto* b = CreeWidget<QPushButton>(parent, nom, place);
  // In a dialog, Enter presses an auto-default button: typing a name and pressing Enter would
  // otherwise set off a button the user did not choose.
  b->setAutoDefault(false);
  return b;
}

QLabel* Etiquette(QWidget* parent, const char* nom, QRect place) {
  auto* l = CreeWidget<QLabel>(parent, nom, place);
  l->setWordWrap(true);
  return l;
}

}  // namespace

TPanneauConfigurations::TPanneauConfigurations(TFicheDialoguesX& fiche, TServicesConfigurations services)
    : QObject(&fiche), fiche_(fiche), services_(std::move(services)) {
  setObjectName(QStringLiteral("PanneauConfigurations"));
  // Services that are called without a test get a harmless default here. Those used by Appliquer
  // may stay empty and are tested at each call, so a new service needs one or the other.
  if (!services_.chemin) services_.chemin = [] { return QString(); };
  if (!services_.peutModifier) services_.peutModifier = [] { return true; };
  if (!services_.titreVersion) services_.titreVersion = [] { return QStringLiteral("Pelmorax"); };
  if (!services_.texteOscillo) services_.texteOscillo = [] { return QString(); };
  if (!services_.texteGBF) services_.texteGBF = [](int) { return QString(); };
  if (!services_.informe) services_.informe = [](const QString&) {};
  QWidget* p = fiche.Panneau(6);

  GBEnregistrer = CreeWidget<QGroupBox>(p, "GBEnregistrerConfig", {8, 8, 544, 96});
  LNommer = Etiquette(GBEnregistrer, "LNommerConfig", {8, 22, 528, 20});
  ENomConfiguration = CreeWidget<QLineEdit>(GBEnregistrer, "ENomConfiguration", {8, 50, 412, 28});
  BEnregistrerConfig = Bouton(GBEnregistrer, "BEnregistrerConfig", {428, 48, 108, 30});

  GBSelection = CreeWidget<QGroupBox>(p, "GBSelectionConfig", {8, 112, 544, 254});
  LSelectionner = Etiquette(GBSelection, "LSelectionnerConfig", {8, 22, 528, 20});
  LBConfig = CreeWidget<QListWidget>(GBSelection, "LBConfig", {8, 48, 412, 196});
  BAppliquerConfig = Bouton(GBSelection, "BAppliquerConfig", {428, 48, 108, 30});
  BSupprimerConfig = Bouton(GBSelection, "BSupprimerConfig", {428, 86, 108, 30});

  // The question is a plain child widget, not a modal window: the code that asks returns at once,
  // and the rest of the work is done in ReponseQuestion. It is created after the two groups, which
  // it overlaps.
  PQuestion = CreeWidget<QWidget>(p, "PQuestion", {60, 150, 440, 120});
  PQuestion->setAutoFillBackground(true);
  QPalette couleurs = PQuestion->palette();
  couleurs.setColor(QPalette::Window, QColor(255, 255, 225));
  PQuestion->setPalette(couleurs);
  LQuestion = Etiquette(PQuestion, "LQuestion", {8, 8, 424, 60});
  BOuiQuestion = Bouton(PQuestion, "BOuiQuestion", {220, 80, 96, 30});
  BNonQuestion = Bouton(PQuestion, "BNonQuestion", {324, 80, 96, 30});
  PQuestion->hide();

  BAideConfig = Bouton(p, "BAideConfig", {344, 380, 96, 30});
  BFermerConfig = Bouton(p, "BFermerConfig", {448, 380, 104, 30});

  connect(ENomConfiguration, &QLineEdit::textChanged, this, [this] { MAJBoutons(); });
  connect(BEnregistrerConfig, &QPushButton::clicked, this, [this] { Enregistrer(); });
  connect(BAppliquerConfig, &QPushButton::clicked, this, [this] { Appliquer(); });
  connect(BSupprimerConfig, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(BOuiQuestion, &QPushButton::clicked, this, [this] { ReponseQuestion(true); });
  connect(BNonQuestion, &QPushButton::clicked, this, [this] { ReponseQuestion(false); });
  connect(LBConfig, &QListWidget::currentRowChanged, this, [this] { MAJBoutons(); });
  connect(LBConfig, &QListWidget::itemSelectionChanged, this, [this] { MAJBoutons(); });
  // Closing gives the result 2 where Appliquer gives 1, so that the two ways out can be told
  // apart.
  connect(BFermerConfig, &QPushButton::clicked, &fiche_, [this] { fiche_.done(2); });
  connect(BAideConfig, &QPushButton::clicked, &fiche_, [this] { fiche_.OuvreAide(kAideConfigurations); });

  // The controls and their connections must exist by now: each of these three calls ends up in
  // MAJBoutons, which reads the list and the name edit.
  LectureFichiersConfigurations();
  MAJTextes();
  PrepareAffichage();
}

void TPanneauConfigurations::MAJTextes() {
  GBEnregistrer->setTitle(TextesUI[394]);
  LNommer->setText(TextesUI[395]);
  BEnregistrerConfig->setText(TextesUI[284]);
  GBSelection->setTitle(TextesUI[649]);
  LSelectionner->setText(TextesUI[650]);
  BAppliquerConfig->setText(TextesUI[283]);
  BSupprimerConfig->setText(TextesUI[648]);
  BOuiQuestion->setText(TextesUI[278]);
  BNonQuestion->setText(TextesUI[279]);
  BFermerConfig->setText(TextesUI[281]);
  BAideConfig->setText(TextesUI[280]);
  sNomConfigDFT = TextesUI[297];
  ENomConfiguration->setText(sNomConfigDFT);
}

void TPanneauConfigurations::LectureFichiersConfigurations() {
  // The result is not tested here; the state stays in `fichier`, and Protege() is asked before a
  // write.
  fichier.Lecture(services_.chemin(), services_.conversionV1, services_.titreVersion());
  ListeNoms();
}

void TPanneauConfigurations::ListeNoms() {
  // Clearing and filling the list would emit row changes and run MAJBoutons on a half-built list.
  // The signals are held back and the buttons are updated once, at the end.
  const QSignalBlocker bloque(LBConfig);
  LBConfig->clear();
  LBConfig->addItems(fichier.Noms());
  LBConfig->setCurrentRow(-1);
  LBConfig->clearSelection();
  MAJBoutons();
}

bool TPanneauConfigurations::EnregistrerConfigurations() {
  const QString chemin = services_.chemin();
  // The refusal comes before any write, so a file that could not be understood keeps its contents.
  if (fichier.Protege()) {
    services_.informe(FormateTexte(TexteAnnexe(TAnnexe::ConfigurationsIlisibles), {QDir::toNativeSeparators(chemin)}));
    return false;
  }
  fiche_.setWindowTitle(FormateTexte(TexteAnnexe(TAnnexe::TitreConfigurations), {QDir::toNativeSeparators(chemin)}));
  if (!fichier.Ecriture(chemin, services_.titreVersion())) {
    services_.informe(FormateTexte(TexteAnnexe(TAnnexe::ConfigurationsNonEcrites), {QDir::toNativeSeparators(chemin)}));
    return false;
  }
  return true;
}

void TPanneauConfigurations::PrepareAffichage() {
  PQuestion->hide();
  // Must be zero before MAJBoutons below, which returns at once while a question is pending.
  modeQuestion = 0;
  const bool modifiable = services_.peutModifier();
  // Disabling the group disables the name edit and the save button inside it, even if MAJBoutons
  // later enables that button for a valid name.
  GBEnregistrer->setEnabled(modifiable);
  BAideConfig->setEnabled(fiche_.AideDisponible());
  const QSignalBlocker bloque(LBConfig);
  LBConfig->setCurrentRow(-1);
  LBConfig->clearSelection();
  MAJBoutons();
}

void TPanneauConfigurations::MAJBoutons() {
  // The name edit stays usable during a question, and each keystroke arrives here: without this
  // test it would enable the buttons that MontreQuestion has just turned off.
  if (modeQuestion != 0) return;
  // A list can keep a current row with nothing selected, so both are required before a line can be
  // applied or deleted.
  const bool selection = LBConfig->currentRow() >= 0 && !LBConfig->selectedItems().isEmpty();
  BAppliquerConfig->setEnabled(selection);
  BSupprimerConfig->setEnabled(selection && services_.peutModifier());
  BEnregistrerConfig->setEnabled(NomConfigurationValide(ENomConfiguration->text()));
}

// The caller sets modeQuestion, and what the answer needs, before the call; ReponseQuestion reads
// them.
void TPanneauConfigurations::MontreQuestion(const QString& question) {
  LQuestion->setText(question);
  BAppliquerConfig->setEnabled(false);
  BSupprimerConfig->setEnabled(false);
  BEnregistrerConfig->setEnabled(false);
  PQuestion->raise();
  PQuestion->show();
}

void TPanneauConfigurations::Enregistrer() {
  // The name is copied now and the answer works on the copy: text typed while the question is open
  // does not change what gets saved.
  nomConfig = ENomConfiguration->text();
  if (!NomConfigurationValide(nomConfig)) {
    // A blank name is ignored in silence; a name with text in it that would break the line format
    // gets a message.
    if (NomConfigurationNonVide(nomConfig)) services_.informe(TexteAnnexe(TAnnexe::NomConfigurationRefuse));
    return;
  }
  // Called for its message alone: with a protected file it writes nothing, and the new line is not
  // added to the list either.
  if (fichier.Protege()) {
    EnregistrerConfigurations();
    return;
  }
  const int existant = fichier.IndexNom(nomConfig);
  if (existant >= 0) {
    numConfig = existant;
    modeQuestion = 1;
    MontreQuestion(TextesUI[323]);
    return;
  }
  EnregistreLigne();
}

void TPanneauConfigurations::EnregistreLigne() {
  TConfiguration c;
  c.nom = nomConfig;
  c.oscillo = services_.texteOscillo();
  c.gbf1 = services_.texteGBF(1);
  c.gbf2 = services_.texteGBF(2);
  fichier.Ajoute(LigneConfiguration(c));
  ListeNoms();
  EnregistrerConfigurations();
  // Proposes the first free number: with 1, 2 and 4 taken, the loop stops at 3. It ends because
  // the list is finite.
  for (int i = 1;; ++i) {
    const QString nom = TextesUI[319] + QString::number(i);
    if (fichier.IndexNom(nom) < 0) {
      sNomConfigDFT = nom;
      break;
    }
  }
  ENomConfiguration->setText(sNomConfigDFT);
  MAJBoutons();
}

void TPanneauConfigurations::Supprimer() {
  const int i = LBConfig->currentRow();
  if (i < 0 || i >= fichier.Nombre() || !services_.peutModifier()) return;
  numConfig = i;
  nomConfig = fichier.Noms()[i];
  modeQuestion = 2;
  MontreQuestion(FormateTexte(TextesUI[324], {nomConfig}));
}

void TPanneauConfigurations::ReponseQuestion(bool oui) {
  const int mode = modeQuestion;
  // Cleared before the list is rebuilt, otherwise MAJBoutons would still see a pending question
  // and leave the buttons off. The local copy decides what follows.
  modeQuestion = 0;
  PQuestion->hide();
  // "No" falls through to the button update alone. Replacing is a deletion followed by an ordinary
  // save, so the new line finds its sorted place again.
  if (oui && numConfig >= 0 && numConfig < fichier.Nombre()) {
    fichier.Supprime(numConfig);
    ListeNoms();
    if (mode == 1) {
      EnregistreLigne();
    } else if (mode == 2) {
      // An empty list is written too (the header alone): the configuration deleted last must
      // not come back at the next reading.
      EnregistrerConfigurations();
    }
  }
  MAJBoutons();
}

void TPanneauConfigurations::Appliquer() {
  const int i = LBConfig->currentRow();
  if (i < 0 || i >= fichier.Nombre()) return;
  const TConfiguration c = DecoupeLigneConfiguration(fichier.Lignes()[i]);
  // A line that cannot be read is applied in no part: the user is told, and the window stays
  // open on the list (the line stays in the file, where it can be deleted).
  if (!c.lisible || (services_.oscilloLisible && !services_.oscilloLisible(c.oscillo))) {
    services_.informe(FormateTexte(TexteAnnexe(TAnnexe::ConfigurationIllisible), {c.nom}));
    return;
  }
  try {
    // Its scope is the try block: if a service throws, the flag is lowered before the handler
    // shows its message, and in both cases before the unit is prepared again.
    const TGardeConfiguration garde(services_.configurationEnCours);
    // The generators come first, then the scope. An empty text or "RNM" leaves that generator as
    // it is. An exception skips the remaining texts, while those applied before it stay in force.
    if (services_.appliqueGBF) {
      if (!c.gbf1.isEmpty() && c.gbf1 != kSansReglageConfiguration) services_.appliqueGBF(1, c.gbf1);
      if (!c.gbf2.isEmpty() && c.gbf2 != kSansReglageConfiguration) services_.appliqueGBF(2, c.gbf2);
    }
    if (services_.appliqueOscillo) services_.appliqueOscillo(c.oscillo);
  } catch (const std::exception&) {
    services_.informe(FormateTexte(TexteAnnexe(TAnnexe::ConfigurationNonAppliquee), {c.nom}));
  }
  // Reached after a failure too, since part of the settings may already have changed. The window
  // then closes with the same result as a success.
  if (services_.reprepareCentrale) services_.reprepareCentrale();
  fiche_.done(1);
}
