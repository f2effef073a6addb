// The scope window and the generator windows as the configurations panel and the preferences
// reach them through the shell's instrument windows.
#include <QApplication>
#include <exception>

#include "devices/unit/acquisition_unit.h"
#include "scope/window/scope_instrument_windows.h"
#include "scope/window/scope_preferences.h"
#include "scope/window/scope_settings_text.h"
#include "shell/control_bar.h"
#include "shell/dialogs_window.h"
#include "shell/preferences_dialog.h"
#include "shell/configurations_panel.h"
#include "shell/program_state.h"

// With no window the text is empty. Otherwise it comes from entry 0 of the settings history or,
// while nothing is memorised, from the present settings captured into a local record, which leaves
// the history as it is.
QString TFenetresOscillo::TexteReglagesOscillo() const {
  if (fenetre_ == nullptr) return {};
  const TFicheOscillo_QL7_001& f = *fenetre_;
  QString texte;
  // Both the count and the list are tested, because entry 0 is read below.
  if (f.historiqueO.nbReglagesMemorisesO <= 0 || f.historiqueO.reglagesO.empty()) {
    TReglagesO courants;
    f.memoriseUnReglageO(courants);
    TRVersS(courants, f.UniteTexteReglages(), texte);
    return texte;
  }
  TRVersS(f.historiqueO.reglagesO[0], f.UniteTexteReglages(), texte);
  return texte;
}

QString TFenetresOscillo::TexteReglagesGBF(int n) const {
  const TFenetreGBFOscillo* g = GBF(n);
  return g != nullptr ? g->TexteDernierReglage() : QString();
}

void TFenetresOscillo::AppliqueConfigurationOscillo(const QString& texte) {
  if (fenetre_ == nullptr) return;
  // A unit type whose settings have no text form keeps its settings.
  if (fenetre_->QL7 != nullptr && NbChampsTexteReglages(fenetre_->QL7->typeCentrale) == 0) return;
  fenetre_->reglageOscillo(texte);
}

void TFenetresOscillo::ReprepareCentraleConfiguration() {
  if (fenetre_ == nullptr || fenetre_->QL7 == nullptr) return;
  TCentrale& u = *fenetre_->QL7;
  // The reset comes first, so that it cannot undo the set-up that follows; declencheSA comes last,
  // once the interface and the emission are prepared again.
  u.Reset();
  u.prepareTousPRX(false);
  u.prepareTousPRXSA(u.SAx, false);
  u.prepareInterfacePourAcq(true);
  u.prepareInterfaceSA(u.SAx);
  u.ReprepareEmission(fenetre_->DM1.modeGeneral, fenetre_->VoieZSA_);
  u.declencheSA(u.SAx);
}

// With no window to convert it, the text comes back unchanged.
QString TFenetresOscillo::ConversionConfigV1V2(const QString& texte) const {
  return fenetre_ != nullptr ? fenetre_->conversionConfigV1V2(texte) : texte;
}

bool TFenetresOscillo::ConfigurationOscilloLisible(const QString& texte) const {
  // Without a unit there is nothing to apply the text to, nor to read it against.
  if (fenetre_ == nullptr || fenetre_->QL7 == nullptr) return true;
  return TexteReglagesLisible(texte, fenetre_->QL7->typeCentrale);
}

void TFenetresOscillo::OptionsPreferences(TOptionsPreferences& options) const {
  // The leading :: is needed: inside the class, the plain name finds the member OptionsOscillo(),
  // which takes no arguments and hides the free function.
  if (fenetre_ != nullptr) ::OptionsOscillo(*fenetre_, {GBF(1), GBF(2)}, options);
}

void TFenetresOscillo::OptionsOscillo() {
  TFicheDialoguesX* d = FicheDialoguesX();
  if (fenetre_ == nullptr || d == nullptr || d->preferences == nullptr) return;
  TPelmorax* barre = Programme().BarrePelmorax;
  // Without a bar the std::function members stay empty, and calling an empty one throws, so each
  // must be tested before use.
  TBarrePreferences b;
  if (barre != nullptr) {
    b.accesAdminPm = barre->accesAdminPm;
    b.typeCentrale = barre->typeCentraleActive;
    b.prepareJeuCl = [barre](int idx) {
      barre->prepareJeuCl(idx);
      barre->RePrepareCouleurs();
    };
    b.dessineTousSB = [barre] { barre->dessineTousSB(); };
    b.determineDDA = [barre](bool relire) {
      barre->determineDDA();
      TFicheDialoguesX* dialogues = FicheDialoguesX();
      // With relire false only the place is determined; the panel keeps the configurations it has
      // already read.
      if (!relire || dialogues == nullptr || dialogues->configurations == nullptr) return;
      dialogues->configurations->LectureFichiersConfigurations();
      dialogues->configurations->ProposeNom();
      dialogues->configurations->PrepareAffichage();
    };
    b.switchLanguage = [barre](int idx) {
      TEtatProgramme& p = Programme();
      p.IdxLangue = idx;
      // An index with no entry in ExtensionsLangues keeps the present code, although IdxLangue has
      // already taken the new index. Both are set before SwitchLanguage, and the start-up advice
      // below is then given the resulting code.
      p.CodeLangue = p.ExtensionsLangues.value(idx, p.CodeLangue);
      barre->SwitchLanguage(idx);
      if (TFicheDialoguesX* dialogues = FicheDialoguesX()) dialogues->MAJConseilsInitiaux(p.CodeLangue, barre->typeCentraleActive);
      barre->setFichierAide();
    };
    b.relachePleinEcran = [barre] {
      if (barre->SBpleinEcran != nullptr) barre->SBpleinEcran->setChecked(false);
    };
  }
  // Read from the program's state, so it is filled in even when there is no bar.
  b.idxLangue = Programme().IdxLangue;
  TApplicationPreferences application(*fenetre_, {GBF(1), GBF(2)}, b);
  // This must precede exec(), since it records which windows are visible, and Termine relies on
  // that to show them again.
  application.Prepare();
  d->prepareDLG(7);
  const int resultat = d->exec();
  // Called whatever the result, because the windows have to be shown and enabled again after a
  // cancel too. The pending options are compared with those loaded in the dialog, and only the
  // differences are applied.
  application.Termine(resultat, d->preferences->enAttente, d->preferences->chargees);
}
