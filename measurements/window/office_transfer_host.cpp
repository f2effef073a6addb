/*
 * Connects the spreadsheet transfers to the measurement window, in both directions. A request
 * enters through the tools host at the end, passes to the transfer host, and reaches
 * `transfertsTableur` with the record `DM2`, a freshly built context and the option for the
 * target. The overrides carry messages, status text, gauge and hourglass to the window's own
 * widgets and tools host. The target choice runs a modal dialog, and its result is reduced to one
 * integer.
 */
#include "measurements/window/office_transfer_host.h"

#include "shell/dialogs_window.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "measurements/files/sylk_clipboard.h"
#include "measurements/window/measurement_window.h"
#include "shell/program_state.h"

bool THoteTransfertTableurFenetre::VerifieSerieSelectionnee() { return f_.hotesOutils.VerifieSerieSelectionnee(); }

void THoteTransfertTableurFenetre::information(const QString& texte) { f_.hotesOutils.information(texte); }

void THoteTransfertTableurFenetre::avertissement(const QString& texte) { f_.hotesOutils.erreur(texte); }

void THoteTransfertTableurFenetre::etat(const QString& texte) {
  // `repaint` draws at once, so the text appears without waiting for a return to the event loop.
  f_.c.EditMessageA->setText(texte);
  f_.c.EditMessageA->repaint();
}

void THoteTransfertTableurFenetre::jauge(bool visible, int progression) {
  QWidget* info = f_.c.PBInfo;
  QLineEdit* message = f_.c.EditMessageA;
  QProgressBar* g = f_.c.GTransfertA;
  const int espace = f_.espaBtn;
  if (visible) {
    // The status line takes three quarters of the panel, the gauge the rest.
    message->resize((3 * (info->width() - 2 * espace)) / 4, message->height());
    // The gauge starts one gap after the resized message, so the message must be resized first.
    // With a panel 420 wide, a gap of 10 and the message at x = 10, the message gets 300, and the
    // gauge starts at 320 with width 90, ending one gap before the edge.
    const int gauche = message->x() + message->width() + espace;
    g->setGeometry(gauche, message->y(), info->width() - (message->x() + message->width() + 2 * espace), message->height());
    g->setValue(std::clamp(progression, 0, 100));
    g->show();
  } else {
    g->setValue(0);
    g->hide();
    // The status line takes back the gauge's share of the width.
    message->resize(info->width() - 2 * espace, message->height());
  }
  g->repaint();
}

void THoteTransfertTableurFenetre::sablier(bool actif) { f_.hotesOutils.sablier(actif); }

// Returns -1 when there is no dialog or it closes with a result other than the one expected for
// this target, 1 when button 1 is checked, otherwise 0.
int THoteTransfertTableurFenetre::choixCible(bool classeur) {
  // The program's dialogs window, on its Excel or Calc page; the choice made there stays for the
  // next showing.
  TFicheDialoguesX* d = FicheDialoguesX();
  if (d == nullptr) return -1;
  const std::size_t t = classeur ? 0 : 1;
  QButtonGroup* choix = d->choixTransfert[t];
  if (classeur) {
    // No workbook that the user has open can be reached: that choice is shown, not offered.
    if (QAbstractButton* actif = choix->button(2)) {
      actif->setEnabled(false);
      if (actif->isChecked()) {
        // An exclusive group refuses to leave its checked button unchecked, so exclusivity is
        // lifted for the moment of clearing.
        choix->setExclusive(false);
        actif->setChecked(false);
        choix->setExclusive(true);
      }
    }
  }
  // Clearing button 2 can leave nothing selected, so OK starts disabled in that case.
  d->BOKTransfert[t]->setEnabled(choix->checkedButton() != nullptr);
  d->prepareDLG(classeur ? 2 : 3);
  // This call and the restoring one must stay paired around the modal `exec`.
  f_.hotesOutils.normaliseFenetresDessus();
  const int resultat = d->exec();
  f_.hotesOutils.restaureFenetresDessus();
  if (resultat != (classeur ? kResultatExcel : kResultatCalc)) return -1;
  return choix->checkedId() == 1 ? 1 : 0;
}

bool THoteTransfertTableurFenetre::ouvre(const QString& chemin) {
  // An empty `ouvreur` tests false, which selects the default application.
  return ouvreur ? ouvreur(chemin) : OuvreAvecApplicationParDefaut(chemin);
}

TContexteClasseur THoteTransfertTableurFenetre::Contexte() const {
  TContexteClasseur c;
  c.exportation.t0 = f_.zone.t0;
  c.exportation.tFin = f_.zone.tFin;
  c.exportation.separateurDecimal = SeparateurDecimal;
  c.exportation.titreEtVersion = Programme().TitreVersion;
  c.exportation.cheminProgramme = QCoreApplication::applicationFilePath();
  c.nbDivSpec_h = f_.ecranOExp.nbDivSpec_h;
  c.fg1BodeZ = f_.ecranOExp.fg1BodeZ;
  c.fg2BodeZ = f_.ecranOExp.fg2BodeZ;
  c.f1DecEntBodeZ = f_.ecranOExp.f1DecEntBodeZ;
  return c;
}

void THoteTransfertTableurFenetre::passageVersPP(const QByteArray& enregistrements) { PassageVersPP(enregistrements); }

void THoteTransfertTableurFenetre::TransfertExcelPP() {
  f_.transfertsTableur.TransfertExcelPP(f_.DM2, Contexte(), f_.optionTransfertEXCEL);
}

void THoteTransfertTableurFenetre::TransfertOOLOCalcPP() {
  // Without a suite found the sheet is still written, for either suite.
  const int suite = f_.logiciels.officeLibreUtilise == -1 ? 2 : f_.logiciels.officeLibreUtilise;
  f_.transfertsTableur.TransfertOOLOCalcPP(f_.DM2, Contexte(), f_.optionTransfertOOoX, suite);
}

void THotesOutilsFenetre::TransfertExcelPP() { f_.hoteTableur.TransfertExcelPP(); }

void THotesOutilsFenetre::TransfertOOLOCalcPP() { f_.hoteTableur.TransfertOOLOCalcPP(); }
