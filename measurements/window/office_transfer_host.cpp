#include "measurements/window/office_transfer_host.h"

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
    const int gauche = message->x() + message->width() + espace;
    g->setGeometry(gauche, message->y(), info->width() - (message->x() + message->width() + 2 * espace), message->height());
    g->setValue(std::clamp(progression, 0, 100));
    g->show();
  } else {
    g->setValue(0);
    g->hide();
    message->resize(info->width() - 2 * espace, message->height());
  }
  g->repaint();
}

void THoteTransfertTableurFenetre::sablier(bool actif) { f_.hotesOutils.sablier(actif); }

int THoteTransfertTableurFenetre::choixCible(bool classeur) {
  QDialog d(&f_);
  d.setObjectName(QStringLiteral("FicheDialoguesX"));
  d.setWindowTitle(TextesUI[classeur ? 314 : 315]);
  auto* l = new QVBoxLayout(&d);
  auto* nouveau = new QRadioButton(TextesUI[350], &d);
  nouveau->setObjectName(classeur ? QStringLiteral("RBNouveauClasseur") : QStringLiteral("RBNouveauClasseurOO"));
  auto* precedent = new QRadioButton(classeur ? TextesUI[286] : TextesUI[522], &d);
  precedent->setObjectName(classeur ? QStringLiteral("RBNouvelleFeuilleCTPX") : QStringLiteral("RBNouvelleFeuilleOOCTPX"));
  l->addWidget(nouveau);
  l->addWidget(precedent);
  // What becomes of a previous file that the spreadsheet program has open.
  auto* ouvert = new QLabel(TexteAnnexe(TAnnexe::PrecedentOuvert), &d);
  ouvert->setObjectName(QStringLiteral("LPrecedentOuvert"));
  ouvert->setWordWrap(true);
  ouvert->setContentsMargins(20, 0, 0, 0);
  l->addWidget(ouvert);
  if (classeur) {
    // No workbook that the user has open can be reached: the choice is shown, not offered.
    auto* actif = new QRadioButton(TextesUI[287], &d);
    actif->setObjectName(QStringLiteral("RBNouvelleFeuilleCA"));
    actif->setEnabled(false);
    l->addWidget(actif);
  }
  auto* boutons = new QDialogButtonBox(&d);
  QPushButton* ok = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(classeur ? QStringLiteral("BChoixTEOK") : QStringLiteral("BChoixTOOOK"));
  ok->setEnabled(false);
  QPushButton* annuler = boutons->addButton(TextesUI[282], QDialogButtonBox::RejectRole);
  annuler->setObjectName(classeur ? QStringLiteral("BChoixTEAnnuler") : QStringLiteral("BChoixTOOAnnuler"));
  l->addWidget(boutons);
  for (QRadioButton* b : {nouveau, precedent}) QObject::connect(b, &QRadioButton::toggled, ok, [ok] { ok->setEnabled(true); });
  QObject::connect(boutons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(boutons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  f_.hotesOutils.normaliseFenetresDessus();
  const int resultat = d.exec();
  f_.hotesOutils.restaureFenetresDessus();
  if (resultat != QDialog::Accepted) return -1;
  return precedent->isChecked() ? 1 : 0;
}

bool THoteTransfertTableurFenetre::ouvre(const QString& chemin) {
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
  f_.transfertsTableur.TransfertOOLOCalcPP(f_.DM2, Contexte(), f_.optionTransfertOOoX, f_.logiciels.officeLibreUtilise);
}

void THotesOutilsFenetre::TransfertExcelPP() { f_.hoteTableur.TransfertExcelPP(); }

void THotesOutilsFenetre::TransfertOOLOCalcPP() { f_.hoteTableur.TransfertOOLOCalcPP(); }
