/*
 * Carries out the bar's commands. Mosaic, configuration and start-up clicks act at once through
 * OutilAuRepos or, during an acquisition, post an exit code that ServirCodeBarre later turns into
 * the same action. The mosaic actions share one TMosaique made on first use, and the generator
 * buttons update its states before a window is shown or hidden. Mouse events on the title picture
 * and caption are relayed to the bar's own handlers, which drag it by global positions. A language
 * change loads the file first, then refreshes the windows' texts.
 */
#include "shell/bar_commands.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "foundation/text_template.h"
#include "shell/control_bar.h"
#include "shell/dialogs_window.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/qt_translations.h"
#include "shell/title_window.h"

namespace {

QRect ZoneTravail() {
  const QScreen* ecran = QGuiApplication::primaryScreen();
  return ecran != nullptr ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// True from either source: a periodic acquisition running in the unit, or the scope being in
// continuous mode, even without a unit object.
bool TPelmorax::Acquiert() const {
  return (QL7 != nullptr && QL7->acqPeriodiqueEnCours) || contexte_.fenetres.EtatAcquisitionOscillo().modePermanent;
}

void TPelmorax::Aide(int sujet) {
  // Topics of 0 or less open nothing, which eventFilter relies on for buttons whose Tag carries no
  // topic.
  if (sujet > 0 && !FichierAideCHM.isEmpty() && ouvreAide) ouvreAide(FichierAideCHM, sujet);
}

void TPelmorax::SBTGererMesuresXClick(QToolButton* b) {
  if (b == nullptr) return;
  TFenetresInstrument& f = contexte_.fenetres;
  const bool acquiert = Acquiert();
  const auto code = [&](TCodeSortie c) { f.PosteCodeSortieOscillo(c); };
  if (b == SBTMosaique) {
    if (acquiert) code(TCodeSortie::Mosaique);
    else Mosaique();
    // Set from modeMosaique in both branches, so the button shows the mode and not the mere click.
    SBTMosaique->setChecked(modeMosaique);
  } else if (b == SBTConfig) {
    if (acquiert) code(TCodeSortie::Configurations);
    else OutilAuRepos(TCodeSortie::Configurations);
  } else if (b == SBTNouveau) {
    if (acquiert) code(TCodeSortie::ReglagesDemarrage);
    else OutilAuRepos(TCodeSortie::ReglagesDemarrage);
  } else if (b == SBTOptions) {
    TFicheDialoguesX* d = FicheDialoguesX();
    if (d != nullptr && d->isVisible()) {
      d->done(3);
      return;
    }
    f.PrepareOptionsOscillo();
    // Tests modePermanent alone, not Acquiert(): a periodic acquisition outside continuous mode
    // still opens the options at once.
    if (f.EtatAcquisitionOscillo().modePermanent) code(TCodeSortie::Options);
    else f.OptionsOscillo();
  } else if (b == SBTCaptureEcran) {
    const TEtatAcquisitionOscillo e = f.EtatAcquisitionOscillo();
    // With aec set, sweep mode 1 puts the capture off to the end of the frame; mode 0, or aec
    // clear, opens the capture dialog now.
    if (!e.aec || e.modeBalayage == 0) gestionCaptureEcran();
    else if (e.modeBalayage == 1) f.CaptureEnFinDeTrame();
  } else if (b == SBTQuitter) {
    Quitter();
  } else if (b == SBTGererMesuresX) {
    f.GererMesuresOscillo();
  } else if (b == SBTAide) {
    Aide(kAideGenerale);
  } else if (b == SBTInfo) {
    BasculeInfo();
  }
}

void TPelmorax::gestionCaptureEcran() {
  TFicheDialoguesX* d = FicheDialoguesX();
  if (d == nullptr) return;
  d->prepareDLG(1);
  if (d->exec() != kResultatCapture) return;
  captureEcran1(d->RGCaptureEcranAppareilX->checkedId(), d->RGCaptureEcranDestination->checkedId());
}

void TPelmorax::captureEcran1(int appareil, int destination) {
  const TFicheDialoguesX* d = FicheDialoguesX();
  TFenetresInstrument& f = contexte_.fenetres;
  captureEcran->captureEcran1(f.FenetresCapture(), appareil, destination,
                              d != nullptr ? d->nomfichierCapture : QString(), f.DossierDocuments());
}

// Runs a command directly, from a click at rest or from ServirCodeBarre for the codes it does not
// treat itself. A code without a case, Quitter among them, does nothing here.
void TPelmorax::OutilAuRepos(TCodeSortie code) {
  TFenetresInstrument& f = contexte_.fenetres;
  switch (code) {
    case TCodeSortie::Mosaique:
      Mosaique();
      SBTMosaique->setChecked(modeMosaique);
      break;
    case TCodeSortie::Configurations:
      // A configuration applied in continuous mode starts its sweep, as the start-up settings
      // do: the mode would be shown chosen with no acquisition running.
      if (OuvreConfigurations() == 1 && f.EtatAcquisitionOscillo().modePermanent) f.LanceAcquisitionOscillo();
      break;
    case TCodeSortie::ReglagesDemarrage: {
      // Only generators that exist receive their start-up text; the sweep is started last so that
      // it runs with the settings in place.
      if (f.GBFExiste(1)) AppliqueTexteDemarrageGBF(1);
      if (f.GBFExiste(2)) AppliqueTexteDemarrageGBF(2);
      AppliqueTexteDemarrageOscillo();
      SBTNouveau->setDown(false);
      if (f.EtatAcquisitionOscillo().modePermanent) f.LanceAcquisitionOscillo();
      break;
    }
    case TCodeSortie::Options:
      f.OptionsOscillo();
      break;
    case TCodeSortie::Capture:
      gestionCaptureEcran();
      break;
    default:
      break;
  }
}

// The two codes treated here are those for which OutilAuRepos may call LanceAcquisitionOscillo;
// passing them on would start an acquisition beside the loop.
void TPelmorax::ServirCodeBarre(TCodeSortie code) {
  TFenetresInstrument& f = contexte_.fenetres;
  switch (code) {
    case TCodeSortie::ReglagesDemarrage:
      // The loop goes on by itself in continuous mode: only the settings are applied.
      if (f.GBFExiste(1)) AppliqueTexteDemarrageGBF(1);
      if (f.GBFExiste(2)) AppliqueTexteDemarrageGBF(2);
      AppliqueTexteDemarrageOscillo();
      SBTNouveau->setDown(false);
      break;
    case TCodeSortie::Configurations:
      // The loop goes on by itself after the configuration.
      OuvreConfigurations();
      break;
    default:
      OutilAuRepos(code);
      break;
  }
}

int TPelmorax::OuvreConfigurations() {
  TFicheDialoguesX* d = FicheDialoguesX();
  // Differs from 1, so without the dialogs window OutilAuRepos does not start the acquisition.
  if (d == nullptr) return 2;
  d->prepareDLG(6);
  return d->exec();
}

// The way out depends on the general mode m. Below 3 during an acquisition the loop is asked to
// quit; at 3 or 4 with bodeZEnCours only that run stops; otherwise the question is asked here. For
// example, m = 1 in sweep mode 1 waits for the frame's end, but with attenteDeclenchement set, or
// with m = 2, the code is posted at once.
void TPelmorax::Quitter() {
  TFenetresInstrument& f = contexte_.fenetres;
  const TEtatAcquisitionOscillo e = f.EtatAcquisitionOscillo();
  const int m = f.ModeGeneralOscillo();
  const bool attente = QL7 != nullptr && QL7->attenteDeclenchement;
  if (Acquiert() && m < 3) {
    // A fast sweep frame being recorded ends first; the loop then quits.
    if (m <= 1 && e.modeBalayage == 1 && !attente) f.QuitterEnFinDeTrame();
    else f.PosteCodeSortieOscillo(TCodeSortie::Quitter);
    return;
  }
  if ((m == 3 || m == 4) && e.bodeZEnCours) {
    // Only the run stops; the confirmation comes at the next press.
    f.PosteCodeSortieOscillo(TCodeSortie::Quitter);
    return;
  }
  // The dialog's exec() runs an event loop in which timers would go on firing, so the scope's are
  // suspended first. They are resumed only on refusal.
  f.SuspendMinuteriesOscillo(true);
  if (ConfirmeQuitter()) {
    eteindre();
    return;
  }
  f.SuspendMinuteriesOscillo(false);
}

bool TPelmorax::ConfirmeQuitter() {
  TFicheDialoguesX* d = FicheDialoguesX();
  // Without its window the question cannot be asked: the program is not ended by mistake.
  if (d == nullptr) return false;
  d->prepareDLG(9);
  return d->exec() == 1;
}

void TPelmorax::eteindre() { close(); }

void TPelmorax::BasculeInfo() {
  TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre;
  if (titre == nullptr) return;
  titre->PCAPropos->setCurrentWidget(titre->TSApropos);
  if (titre->isVisible()) {
    titre->hide();
    return;
  }
  if (Programme().EffetsFenetres) titre->DemarreFondu(0);
  titre->show();
  titre->raise();
}

// ---- Visibility -------------------------------------------------------------------------------

TMosaique* TPelmorax::MosaiqueFenetres() {
  TFenetresMosaique* fm = contexte_.fenetres.FenetresMosaique();
  if (fm == nullptr) return nullptr;
  // Built once and kept, bound to the windows object of the first call. Callers must test for
  // null, returned when FenetresMosaique() gives nothing to tile.
  if (mosaique_ == nullptr) mosaique_ = std::make_unique<TMosaique>(*fm, reglagesBarre.mosaique);
  return mosaique_.get();
}

void TPelmorax::Mosaique() {
  TMosaique* m = MosaiqueFenetres();
  if (m == nullptr) return;
  // Qt stacks override cursors and each one needs its restore, so no return may come between here
  // and the end.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QRect zone = ZoneMosaique(ZoneTravail(), frameGeometry());
  m->Mosaique(zone.width(), zone.height(), registre.modeGL, zone.top());
  // Must follow the tiling, so that the tip matches the value modeMosaique then has: text 673 when
  // on, 674 when off.
  SBTMosaique->setToolTip(FormateTexte(TextesUI[modeMosaique ? 673 : 674], {QStringLiteral("\r\n")}));
  QApplication::restoreOverrideCursor();
}

void TPelmorax::MosaiqueTerminee() {
  modeMosaique = false;
  SBTMosaique->setChecked(false);
  SBTMosaique->setToolTip(FormateTexte(TextesUI[674], {QStringLiteral("\r\n")}));
}

void TPelmorax::MAJMosaique(bool OscVisible, bool GBF1Visible, bool GBF2Visible) {
  TMosaique* m = MosaiqueFenetres();
  if (m == nullptr) return;
  const QRect zone = ZoneMosaique(ZoneTravail(), frameGeometry());
  m->MAJMosaique(zone.width(), zone.height(), OscVisible, GBF1Visible, GBF2Visible, zone.top());
}

void TPelmorax::Retuile(bool oscVisible) {
  if (!modeMosaique) return;
  TMosaique* m = MosaiqueFenetres();
  if (m == nullptr) return;
  const TFenetresInstrument& f = contexte_.fenetres;
  // AVisible announces that the scope is to be shown, while oscVisible tells whether it is visible
  // yet: false before the fade-in, true when it is only brought forward.
  m->etats[0].AVisible = true;
  MAJMosaique(oscVisible, f.GBFVisible(1), f.GBFVisible(2));
}

void TPelmorax::SBVoirOscilloClick(QToolButton* b) {
  TFenetresInstrument& f = contexte_.fenetres;
  if (b == SBVoirOscillo) {
    if (f.EtatAcquisitionOscillo().modePE) {
      f.AmeneEcranPleinEcranDevant();
      SBVoirOscillo->setChecked(true);
    } else if (f.OscilloVisible()) {
      SBVoirOscillo->setChecked(true);
      Retuile(true);
      f.AmeneOscilloDevant();
    } else {
      if (registre.modeGL) f.MontreFicheEcranOscillo(false);
      Retuile(false);
      f.MontreOscilloAvecFondu();
      SBVoirOscillo->setChecked(true);
    }
  } else if (b == SBCacherOscillo) {
    SBVoirOscillo->setChecked(false);
    SBCacherOscillo->setChecked(false);
    f.CacheOscilloAvecFondu();
  } else if (b == SBVoirGBF1 || b == SBVoirGBF2) {
    MontreGBFCommande(b == SBVoirGBF1 ? 1 : 2);
  } else if (b == SBCacherGBF1 || b == SBCacherGBF2) {
    CacheGBFCommande(b == SBCacherGBF1 ? 1 : 2);
  }
  // Showing or bringing forward an instrument window can cover the bar, so the bar is raised last.
  raise();
}

void TPelmorax::MontreGBFCommande(int n) {
  TFenetresInstrument& f = contexte_.fenetres;
  QToolButton* voir = n == 1 ? SBVoirGBF1 : SBVoirGBF2;
  if (!f.GBFVisible(n)) {
    // The tiling is updated before the window is shown. For n = 1, etats[1].AVisible says it is
    // coming while MAJMosaique gets false for it, as it is not visible yet, and the real state of
    // the second generator.
    if (modeMosaique) {
      if (TMosaique* m = MosaiqueFenetres()) {
        m->etats[static_cast<std::size_t>(n)].AVisible = true;
        MAJMosaique(f.OscilloVisible(), n == 1 ? false : f.GBFVisible(1), n == 2 ? false : f.GBFVisible(2));
      }
    }
    f.MontreGBF(n);
  } else {
    f.AmeneGBFDevant(n);
  }
  voir->setChecked(true);
  voir->update();
}

void TPelmorax::CacheGBFCommande(int n) {
  TFenetresInstrument& f = contexte_.fenetres;
  if (modeMosaique) {
    if (TMosaique* m = MosaiqueFenetres()) {
      m->etats[static_cast<std::size_t>(n)].AVisible = false;
      // Generator n is passed as hidden although its fade-out starts only below: GBFVisible(n)
      // could still be true here.
      MAJMosaique(f.OscilloVisible(), n == 1 ? false : f.GBFVisible(1), n == 2 ? false : f.GBFVisible(2));
    }
  }
  (n == 1 ? SBVoirGBF1 : SBVoirGBF2)->setChecked(false);
  (n == 1 ? SBCacherGBF1 : SBCacherGBF2)->setChecked(false);
  f.CacheGBFAvecFondu(n);
}

// ---- Help, dragging, stay on top ----------------------------------------------------------------

bool TPelmorax::eventFilter(QObject* objet, QEvent* event) {
  const auto* souris = dynamic_cast<QMouseEvent*>(event);
  if (objet == ITitreBarre || objet == PanneauControle1) {
    // The title picture and the caption drag the bar as its background does.
    if (souris != nullptr) {
      // Local positions are relative to the child, so the event is rebuilt in the bar's
      // coordinates. Returning true after the handler keeps the child from receiving it too.
      QMouseEvent relais(event->type(), mapFromGlobal(souris->globalPosition()), souris->globalPosition(),
                         souris->button(), souris->buttons(), souris->modifiers());
      switch (event->type()) {
        case QEvent::MouseButtonPress: mousePressEvent(&relais); return true;
        case QEvent::MouseMove: mouseMoveEvent(&relais); return true;
        case QEvent::MouseButtonRelease: mouseReleaseEvent(&relais); return true;
        default: break;
      }
    }
    return QWidget::eventFilter(objet, event);
  }
  if (event->type() == QEvent::MouseButtonRelease && souris != nullptr && souris->button() == Qt::RightButton) {
    if (auto* b = qobject_cast<QToolButton*>(objet)) {
      // The topic is the Tag without its last four digits: 120003 gives 12, and a Tag below 10000
      // gives 0. The release is consumed either way.
      Aide(b->property("Tag").toInt() / 10000);
      return true;
    }
  }
  return QWidget::eventFilter(objet, event);
}

void TPelmorax::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    modeSourisBarre = 1;
    // Global positions are kept because the bar moves under the mouse, which shifts the local
    // ones.
    const QPoint g = event->globalPosition().toPoint();
    x0SourisBarre = g.x();
    y0SourisBarre = g.y();
    left0Barre = x();
    top0Barre = y();
  }
  QWidget::mousePressEvent(event);
}

void TPelmorax::mouseMoveEvent(QMouseEvent* event) {
  const QPoint g = event->globalPosition().toPoint();
  // Pressed at (500, 300) with the bar at (100, 20), a move to (510, 305) puts it at (110, 25).
  // The origin is then taken anew from x() and y(), so the next step starts from the bar's actual
  // place.
  if (modeSourisBarre == 1 && (g.x() != x0SourisBarre || g.y() != y0SourisBarre)) {
    move(g.x() + left0Barre - x0SourisBarre, g.y() + top0Barre - y0SourisBarre);
    x0SourisBarre = g.x();
    y0SourisBarre = g.y();
    left0Barre = x();
    top0Barre = y();
  }
  QWidget::mouseMoveEvent(event);
}

void TPelmorax::mouseReleaseEvent(QMouseEvent* event) {
  modeSourisBarre = 0;
  update();
  if (event->button() == Qt::RightButton) Aide(kAideBarre);
  QWidget::mouseReleaseEvent(event);
}

// ---- Language and the unit ------------------------------------------------------------------------

void TPelmorax::SwitchLanguage(int /*idxLangue*/) {
  if (!chargeFichierLangue) return;
  // A file that is missing or not a language file has changed nothing.
  const int r = chargeFichierLangue(Programme().CodeLangue);
  if (r == FichierLangueAbsent || r == EnteteLangueInvalide) return;
  // Qt's own translations are installed before the texts are refreshed; windows that do not exist
  // are skipped.
  InstalleTraductionsQt(Programme().CodeLangue);
  MAJTextes();
  if (TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre) titre->MAJTextes();
  MAJTextes();
  if (TFicheDialoguesX* d = FicheDialoguesX()) d->MAJTextes();
  if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) m->MAJTextes();
  contexte_.fenetres.MAJTextesFenetres();
}

void TPelmorax::PartageRAMTorva() {
  // Nothing is shared without a unit or once renonce is set.
  if (QL7 == nullptr || renonce) return;
  QL7->PartageRAMTorva(contexte_.fenetres.ModeGeneralOscillo(), contexte_.fenetres.VoieZSAOscillo());
}
