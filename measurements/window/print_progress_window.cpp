/*
 * Shows what is being printed while a job is prepared: three read-only fields, a status line and a
 * close button laid out in a grid. montre fills and shows the window, setStatut changes the status
 * line, and demarreMinuterie starts the delay after which Timer1Timer hides it; the button takes
 * the same path at once.
 */
#include "measurements/window/print_progress_window.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

#include "foundation/catalogue.h"

namespace {

// The minimum width leaves room for a title or printer name; the grid may widen the field.
QLineEdit* ChampSuivi(QWidget* parent, const char* nom) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(nom));
  e->setReadOnly(true);
  e->setMinimumWidth(260);
  return e;
}

QLabel* EtiquetteSuivi(QWidget* parent, const char* nom) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(nom));
  return l;
}

}  // namespace

TFicheOscillo_QL7_MessageImpression::TFicheOscillo_QL7_MessageImpression(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FicheOscillo_QL7_MessageImpression"));
  setWindowTitle(QStringLiteral("Impression..."));
  LTitreMessageImpression = EtiquetteSuivi(this, "LTitreMessageImpression");
  LNbCopies = EtiquetteSuivi(this, "LNbCopies");
  LImprimante = EtiquetteSuivi(this, "LImprimante");
  EditSuiviImpTitre = ChampSuivi(this, "EditSuiviImpTitre");
  EditSuiviImpNbCopies = ChampSuivi(this, "EditSuiviImpNbCopies");
  EditSuiviImpImprimante = ChampSuivi(this, "EditSuiviImpImprimante");
  LabelPagePreparee = EtiquetteSuivi(this, "LabelPagePreparee");
  BSuiviImpFermer = new QPushButton(TextesUI[281], this);
  BSuiviImpFermer->setObjectName(QStringLiteral("BSuiviImpFermer"));
  auto* grille = new QGridLayout(this);
  grille->addWidget(LTitreMessageImpression, 0, 0);
  grille->addWidget(EditSuiviImpTitre, 0, 1);
  grille->addWidget(LNbCopies, 1, 0);
  grille->addWidget(EditSuiviImpNbCopies, 1, 1);
  grille->addWidget(LImprimante, 2, 0);
  grille->addWidget(EditSuiviImpImprimante, 2, 1);
  grille->addWidget(LabelPagePreparee, 3, 0, 1, 2);
  grille->addWidget(BSuiviImpFermer, 4, 1, Qt::AlignRight);
  // The interval is in milliseconds. Timer and button share Timer1Timer, so pressing the button
  // also cancels a pending delay.
  Timer1 = new TMinuterieSeam(5000, this);
  Timer1->setHandler([this] { Timer1Timer(); });
  connect(BSuiviImpFermer, &QPushButton::clicked, this, [this] { Timer1Timer(); });
  MAJTextes();
}

void TFicheOscillo_QL7_MessageImpression::MAJTextes() {
  LTitreMessageImpression->setText(TextesUI[585]);
  LNbCopies->setText(TextesUI[641]);
  LImprimante->setText(TextesUI[640]);
  BSuiviImpFermer->setText(TextesUI[281]);
}

void TFicheOscillo_QL7_MessageImpression::montre(const QString& caption, const QString& titre, int copies,
                                                 const QString& imprimante, const QString& statut) {
  setWindowTitle(caption);
  EditSuiviImpTitre->setText(titre);
  EditSuiviImpNbCopies->setText(QString::number(copies));
  EditSuiviImpImprimante->setText(imprimante);
  LabelPagePreparee->setText(statut);
  // The size must be settled before the move, since centring uses width() and height(). Without a
  // primary screen the window stays where it is.
  adjustSize();
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect r = ecran->geometry();
    move(r.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  // Paints immediately, so the texts appear even if the caller goes on working without returning
  // to the event loop.
  repaint();
}

void TFicheOscillo_QL7_MessageImpression::setStatut(const QString& statut) {
  LabelPagePreparee->setText(statut);
  // As in montre, the new status is painted without waiting for the event loop.
  LabelPagePreparee->repaint();
}

void TFicheOscillo_QL7_MessageImpression::demarreMinuterie() { Timer1->Demarre(); }

void TFicheOscillo_QL7_MessageImpression::Timer1Timer() {
  Timer1->Arrete();
  hide();
}
