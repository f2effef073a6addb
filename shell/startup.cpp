/*
 * Runs the program from the first check to the last release. ExecutePelmorax takes the lock, picks
 * the language, builds the windows around the control bar, runs the message loop, then frees
 * everything. The windows find each other through the shared state behind Programme(), so the
 * order of creation matters: the title and log windows come first because later steps write to
 * them, and the bar must exist before the dialogs window, whose callbacks refer to it. The same
 * release helpers serve the normal end and the exception path.
 */
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/language_choice.h"
#include "foundation/language_file.h"
#include "foundation/text_template.h"
#include "platform/time_seam.h"
#include "shell/control_bar.h"
#include "shell/dialogs_window.h"
#include "shell/configurations_panel.h"
#include "shell/hint_bubble.h"
#include "shell/preferences_dialog.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/qt_translations.h"
#include "shell/single_instance.h"
#include "shell/startup_log_window.h"
#include "shell/title_window.h"

namespace {

// The dialogs window: centred in the work area, help through the bar; its configurations panel
// and its preferences reach the bar and the instrument windows.
TFicheDialoguesX* CreeFicheDialogues(TPelmorax& barre, TFenetresInstrument& fenetres) {
  // The callbacks below hold references to the bar and the instrument windows and read them at the
  // time of the call, not now. Both must therefore outlive the dialogs window, which is why the
  // shutdown frees it before the bar.
  TFicheDialoguesX::TServices services;
  services.zoneTravail = [] {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // With no screen reported, a 1024 by 768 area at the origin stands in, so the window can still
    // be placed.
    return ecran != nullptr ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
  };
  services.ouvreAide = [](int sujet) {
    if (TPelmorax* b = Programme().BarrePelmorax) b->Aide(sujet);
  };
  // Only the call that ends a lowering acts here, and only on a visible bar: it comes back to the
  // front. A call with true changes nothing.
  services.fenetresDessus = [](bool abaisse) {
    if (TPelmorax* b = Programme().BarrePelmorax; b != nullptr && !abaisse && b->isVisible()) b->raise();
  };
  services.aideDisponible = [&barre] { return !barre.FichierAideCHM.isEmpty(); };
  auto* fiche = new TFicheDialoguesX(std::move(services));
  // The window gets the address of the bar's own option, not a copy, so both work on the same
  // value. The pointer is valid only as long as the bar lives.
  fiche->optionTips = &barre.registre.optionTips;
  fiche->dossierDocuments = fenetres.DossierDocuments();
  // A first start draws the classic look; the next one turns to OpenGL (the settings' first
  // reading): the advice says so.
  fiche->MAJTexteConseils(barre.typeCentraleActive, !barre.registre.StyleOGLteste);

  TServicesConfigurations configurations;
  configurations.chemin = [&barre] { return barre.NomfichierDDA_; };
  // Administrator access always allows changes; without it, they are allowed only while
  // optionConfigurations_ is 0.
  configurations.peutModifier = [&barre] { return barre.accesAdminPm || barre.options.optionConfigurations_ == 0; };
  configurations.titreVersion = [] { return Programme().TitreVersion; };
  configurations.texteOscillo = [&fenetres] { return fenetres.TexteReglagesOscillo(); };
  configurations.texteGBF = [&fenetres](int n) { return fenetres.TexteReglagesGBF(n); };
  configurations.configurationEnCours = [&barre](bool e) { barre.configurationEnCours = e; };
  // A configuration may carry settings for a generator that the present unit lacks; they are
  // dropped here instead of reaching a window that does not exist.
  configurations.appliqueGBF = [&fenetres](int n, const QString& t) {
    if (fenetres.GBFExiste(n)) fenetres.AppliqueReglageGBF(n, t);
  };
  configurations.appliqueOscillo = [&fenetres](const QString& t) { fenetres.AppliqueConfigurationOscillo(t); };
  configurations.reprepareCentrale = [&fenetres] { fenetres.ReprepareCentraleConfiguration(); };
  configurations.conversionV1 = [&fenetres](const QString& t) { return fenetres.ConversionConfigV1V2(t); };
  configurations.oscilloLisible = [&fenetres](const QString& t) { return fenetres.ConfigurationOscilloLisible(t); };
  // fiche is captured by value because it is a local pointer: a reference to it would dangle once
  // this function returns.
  configurations.informe = [fiche](const QString& m) { QMessageBox::information(fiche, fiche->windowTitle(), m); };
  fiche->configurations = new TPanneauConfigurations(*fiche, std::move(configurations));

  TServicesPreferences preferences;
  // Builds a fresh snapshot at each call from the bar's registry options, its other options and
  // the program state. The instrument windows get the structure last, to add their own part, so
  // anything they write replaces what was set above.
  preferences.options = [&barre, &fenetres] {
    TOptionsPreferences o;
    const TOptionsRegistreBarre& r = barre.registre;
    o.modeGL = r.modeGL;
    o.EffetPassageOGL = r.EffetPassageOGL;
    o.style = r.style;
    o.optionTips = r.optionTips;
    o.optionConseils = r.OptionConseils;
    o.optionSaisieManuelle = r.optionSaisieManuelle;
    o.OptionModeSpectre2 = barre.options.optionModeSpectre2;
    o.optionConfigurations = barre.options.optionConfigurations_;
    o.optionControleOptions = barre.options.optionControleOptions;
    o.cheminRegressi = barre.options.cheminREGRESSI;
    o.idxLangue = Programme().IdxLangue;
    fenetres.OptionsPreferences(o);
    return o;
  };
  preferences.contexte = [&barre, &fenetres] {
    TContextePreferences c;
    // Without a unit the count is 0, so the preferences can be opened with nothing connected.
    c.nbSA = barre.QL7 != nullptr ? barre.QL7->nbSA : 0;
    c.accesAdminPm = barre.accesAdminPm;
    c.optionControleOptions = barre.options.optionControleOptions;
    c.bodeEnCours = fenetres.EtatAcquisitionOscillo().bodeZEnCours;
    c.langues = Programme().NomsLangues;
    fenetres.ContextePreferences(c);
    return c;
  };
  preferences.choisitRegressi = [fiche](const QString& titre, const QString& filtre) {
    return QFileDialog::getOpenFileName(fiche, titre, QString(), filtre);
  };
  preferences.informe = [fiche](const QString& m) { QMessageBox::information(fiche, fiche->windowTitle(), m); };
  preferences.jeuCouleurs = [&fenetres](int idx, int numGBF) { return fenetres.JeuCouleursApercu(idx, numGBF); };
  fiche->preferences = new TDialoguePreferences(*fiche, std::move(preferences));
  return fiche;
}

// The shared pointer is cleared before the delete, so that code running during the destruction
// finds no window instead of one half destroyed. Calling this when the window was never created is
// harmless, which the exception path relies on.
void LibereFicheDialogues() {
  TFicheDialoguesX* fiche = FicheDialoguesX();
  FicheDialoguesX() = nullptr;
  delete fiche;
}

// The windows created without an owner, freed in this order at the end.
void LibereFenetresSansProprietaire() {
  // Each pointer is cleared before its window is deleted, as for the dialogs window. Null pointers
  // are accepted, since an exception may come before some of these windows exist. After this,
  // Etape does nothing, as it finds no title window.
  TEtatProgramme& p = Programme();
  TFicheMessageNonConnexion* message = p.FicheMessageNonConnexion;
  p.FicheMessageNonConnexion = nullptr;
  delete message;
  TFicheOscillo_QL7_Titre* titre = p.FicheOscillo_QL7_Titre;
  p.FicheOscillo_QL7_Titre = nullptr;
  delete titre;
  TFicheInfoDem* log = p.FicheInfoDem;
  p.FicheInfoDem = nullptr;
  delete log;
  p.NomsLangues.clear();
  p.ExtensionsLangues.clear();
}

// The start-up log's line on a settings file that was found damaged and repaired.
QString LigneReparationReglages(const platform::SettingsFileRepair& r) {
  // An empty copy name selects the text that names the settings file alone; otherwise the line
  // names both the file and its copy.
  if (r.copy.isEmpty()) return FormateTexte(TexteAnnexe(TAnnexe::ReglagesNonCopies), {r.file});
  return FormateTexte(TexteAnnexe(TAnnexe::ReglagesRepares), {r.file, r.copy});
}

// Shows a start-up step on the title window, and does nothing when that window does not exist.
void Etape(const QString& texte) {
  if (TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre) {
    titre->EtapeProgression(texte);
  }
}

// The printer's metrics after the measurement window is created. Without a usable printer the
// program runs on without printing: the print button says why, or a box says the printer failed.
void LitImprimante(TFenetresInstrument& fenetres) {
  // The result chooses among three cases: 0 creates the print windows, 1 hands over the text that
  // explains the missing printer, and any other value is reported as a failure in a box.
  switch (fenetres.LectureParametresImprimante()) {
    case 0:
      Etape(TextesUI[7]);
      fenetres.CreeFenetresImpression();
      break;
    case 1: fenetres.ImprimanteAbsente(TextesUI[8]); break;
    default: {
      TEtatProgramme& p = Programme();
      // The title window stays on top of the others, so it is hidden first; otherwise it could
      // cover the box that waits for an answer.
      if (p.FicheOscillo_QL7_Titre != nullptr) p.FicheOscillo_QL7_Titre->hide();
      QMessageBox::information(nullptr, p.TitreLogiciel, FormateTexte(TextesUI[9], {QStringLiteral("\n")}),
                               QMessageBox::Ok);
      break;
    }
  }
}

}  // namespace

// Finds the language files by their name: the program's base name followed by a three-character
// extension. For a program named pelmorax, the file pelmorax.fra gives the code FRA and the name
// Français, while pelmorax.cfg is skipped. Both lists are emptied first, so a second call does not
// add duplicates.
void ListeLangues(const QString& cheminExecutable) {
  TEtatProgramme& p = Programme();
  p.NomsLangues.clear();
  p.ExtensionsLangues.clear();
  const QFileInfo programme(cheminExecutable);
  const QStringList fichiers = programme.dir().entryList(
      QStringList{programme.completeBaseName() + QStringLiteral(".???")}, QDir::Files, QDir::Name);
  for (const QString& fichier : fichiers) {
    // Upper case makes the comparisons below independent of how the extension is written on disk.
    const QString code = QFileInfo(fichier).suffix().toUpper();
    if (code == QStringLiteral("OPT") || code == QStringLiteral("CFG")) continue;
    // The code and the name are appended together, so one index serves both lists; IdxLangue
    // depends on this.
    p.ExtensionsLangues << code;
    p.NomsLangues << (code == QStringLiteral("FRA")   ? QStringLiteral("Français")
                      : code == QStringLiteral("ENG") ? QStringLiteral("English")
                                                      : code);
  }
}

int ExecutePelmorax(QApplication& app, const TParametresDemarrage& parametres) {
  TEtatProgramme& p = Programme();
  QApplication::setApplicationName(QStringLiteral("Pelmorax"));
  InitialiseIdentiteProgramme(parametres.cheminExecutable);
  p.EffetsFenetres = true;

  // The lock belongs to this local object, so it is held until the function returns, after all the
  // windows have been freed.
  TInstanceUnique instance(parametres.cheminVerrou);
  // A second start ends here with exit code 0, before any window of the program is created. The
  // text also goes to the error stream, so that it can be read from a terminal.
  if (!instance.Verrouille()) {
    const QString texte = FormateTexte(TextesUI[14], {QStringLiteral("\n")});
    std::fprintf(stderr, "%s\n", qPrintable(texte));
    QMessageBox::warning(nullptr, p.TitreLogiciel, texte, QMessageBox::Ok);
    return 0;
  }

  p.DemarrageEnCours = true;
  // Relative paths used from here on are resolved from the program's folder, whatever folder it
  // was started from.
  QDir::setCurrent(p.DossierProgramme);

  // The language, before any window exists.
  ListeLangues(p.CheminFichiersLangue());
  const TChoixLangue choix = ChoisitLangueDemarrage(*parametres.reglages, p.CheminFichiersLangue(),
                                                    parametres.langueSystemeFrancaise);
  p.CodeLangue = choix.CodeLangue;
  // indexOf gives -1 when the chosen code has no file in the list, so users of IdxLangue must
  // accept that value.
  p.IdxLangue = p.ExtensionsLangues.indexOf(p.CodeLangue);
  // Qt's own dialogs speak the catalogue's language (French when no language file was loaded).
  InstalleTraductionsQt(choix.Resultat.has_value() ? p.CodeLangue : QStringLiteral("FRA"));

  int code = 0;
  // Every hint of the program in the rounded bubble.
  TServiceBulles bulles;
  // Declared outside the try block so that both the exception path and the normal shutdown can
  // release it. It stays null until the title and message windows exist.
  std::unique_ptr<TPelmorax> barre;
  try {
    p.FicheOscillo_QL7_Titre = new TFicheOscillo_QL7_Titre;
    p.FicheInfoDem = new TFicheInfoDem;
    TFicheOscillo_QL7_Titre* titre = p.FicheOscillo_QL7_Titre;
    // The fade starts fully transparent, before the window is shown, so it does not flash at full
    // opacity. It sets SensFondu, which the wait further down watches.
    if (p.EffetsFenetres) titre->DemarreFondu(0);
    titre->setVisible(titre->FTV_);

    Etape(TextesUI[4]);
    p.FicheMessageNonConnexion = new TFicheMessageNonConnexion;

    Etape(TextesUI[2]);
    barre = std::make_unique<TPelmorax>(TContexteBarre{*parametres.reglages, *parametres.fabrique,
                                                       parametres.dossiers, *parametres.fenetres,
                                                       parametres.dossierBus, parametres.requetesProcessus});
    // Captures the smart pointer itself, not the bar, which does not exist until the line above
    // has run. While the pointer is null the hints are on; then they follow the user's option.
    bulles.conseilsActifs = [&barre] { return barre == nullptr || barre->registre.OptionConseils; };
    // After the unit detection, which starts the log afresh.
    if (const auto& reparation = parametres.reglages->repair()) {
      p.FicheInfoDem->Ajoute(LigneReparationReglages(*reparation));
    }
    barre->GestionFENRAauDemarrage();
    barre->initialiseCentrale();
    if (barre->QL7 != nullptr) {
      p.FicheMessageNonConnexion->typeCentraleActive = barre->typeCentraleActive;
      p.FicheMessageNonConnexion->nomCentraleActive = barre->QL7->nomCentrale;
    }
    // Stays true while the windows are built and the start-up settings are applied, and is cleared
    // once the title window is hidden.
    barre->configurationEnCours = true;
    barre->repaint();

    Etape(TextesUI[3]);
    if (p.EffetsFenetres) {
      platform::ProcessMessages();
      titre->TimerAB->Verifie();
      // Waits for the fade to finish: SensFondu returns to 0 when the last tick reaches full
      // opacity. The timer is checked by hand at each turn because the application's main loop is
      // not running yet. Closing the title window only hides it and leaves the timer running, so
      // the wait still ends.
      while (p.SensFondu != 0) {
        platform::Sleep(1);
        platform::ProcessMessages();
        titre->TimerAB->Verifie();
      }
    }

    Etape(TextesUI[5]);
    titre->AjoutePoints(QStringLiteral("..."));
    barre->prepareFichesPourCentrales();
    barre->MAJTextes();
    barre->DimensionnementGeneral(true);
    parametres.fenetres->MontreOscilloscope();
    barre->show();
    barre->repaint();

    titre->AjoutePoints(QStringLiteral("..."));
    // Stored in the shared pointer at once, because the advice step below and the release helper
    // both reach the window through it.
    FicheDialoguesX() = CreeFicheDialogues(*barre, *parametres.fenetres);
    Etape(TextesUI[10]);
    parametres.fenetres->CreeFenetresSecondaires();
    LitImprimante(*parametres.fenetres);
    parametres.fenetres->CreeFenetresMesuresEtImage();

    Etape(TextesUI[13]);
    titre->AjoutePoints(QStringLiteral(".."));
    // Settings are applied only when a unit exists and the choice was not abandoned. The second
    // generator also needs nbSA of at least 2: with 1, only the text of generator 1 is applied.
    if (!barre->renonce && barre->QL7 != nullptr) {
      barre->PartageRAMTorva();
      barre->AppliqueTexteDemarrageGBF(1);
      if (barre->QL7->nbSA >= 2) barre->AppliqueTexteDemarrageGBF(2);
      barre->AppliqueTexteDemarrageOscillo();
      barre->QL7->acqPeriodiqueEnCours = false;
    } else {
      parametres.fenetres->ActiveFenetres(false);
    }

    titre->hide();
    titre->LChargement->setVisible(false);
    titre->LPreparations->setVisible(false);
    // From here on, the title window's close button acts as that of an ordinary window: it hides
    // the window and raises the bar, and no longer cancels the display of the start-up.
    titre->FTInitialisation = false;
    barre->configurationEnCours = false;
    barre->raise();
    // Advice at first use, shown without waiting.
    if (barre->registre.optionTips && barre->QL7 != nullptr && barre->QL7->CentraleInstallee) {
      FicheDialoguesX()->prepareDLG(8);
      FicheDialoguesX()->MAJConseilsInitiaux(p.CodeLangue, barre->typeCentraleActive);
      FicheDialoguesX()->show();
    }
    titre->BFermerTitre->setVisible(true);

    // An inactive program (no unit, or the choice abandoned) offers help, information and quit.
    const bool inactif = barre->renonce || barre->QL7 == nullptr;
    barre->ActiveBoutons(!inactif, !inactif, true);
    if (inactif) {
      // These two are set after ActiveBoutons, which was given false for an inactive program. Help
      // still depends on a help file having been found.
      barre->SBTAide->setEnabled(!barre->FichierAideCHM.isEmpty());
      barre->SBTInfo->setEnabled(true);
    }
    parametres.fenetres->ActiveFenetres(!inactif);
    p.FicheInfoDem->BFermer->setEnabled(true);
    if (barre->QL7 != nullptr) barre->QL7->BloqueConstructionGraphe = false;
    p.FicheMessageNonConnexion->ModalResult = -1;
    parametres.fenetres->FinDemarrage(inactif);
    p.DemarrageEnCours = false;
    if (!inactif) barre->MontreGBFEnfonces();

    code = parametres.boucle ? parametres.boucle() : app.exec();
  } catch (...) {
    // An exception can come at any step, so the bar is tested before each use and the helpers
    // accept windows that were never created. The order is that of the normal shutdown below; keep
    // the two in step. The exception is then passed on unchanged.
    p.DemarrageEnCours = false;
    if (barre != nullptr) barre->FinBoucleMessages();
    LibereFenetresSansProprietaire();
    parametres.fenetres->LibereFenetresSecondaires();
    LibereFicheDialogues();
    if (barre != nullptr) barre->LibereFichesFinProgramme();
    barre.reset();
    throw;
  }

  barre->FinBoucleMessages();
  // Shutdown: the windows without owner, then the others in the reverse order of creation, the
  // control bar last (it saves its options and frees the unit).
  LibereFenetresSansProprietaire();
  parametres.fenetres->LibereFenetresSecondaires();
  // Must come before the bar is released, since the callbacks and the optionTips pointer of this
  // window lead into the bar.
  LibereFicheDialogues();
  barre->LibereFichesFinProgramme();
  barre.reset();
  return code;
}
