/*
 * Builds the start-up log, a read-only text over a close button that the start-up enables at its
 * end, and gives its text back line by line.
 */
#include "shell/startup_log_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"

TFicheInfoDem::TFicheInfoDem(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FicheInfoDem"));
  setWindowTitle(TexteAnnexe(TAnnexe::SuiviDemarrage));
  M = new QPlainTextEdit(this);
  M->setReadOnly(true);
  BFermer = new QPushButton(TextesUI[281], this);
  BFermer->setEnabled(false);
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(M, 1);
  colonne->addWidget(BFermer, 0, Qt::AlignHCenter);
  connect(BFermer, &QPushButton::clicked, this, [this] { BFermerClick(); });
  const QScreen* ecran = QGuiApplication::primaryScreen();
  const int hauteurEcran = ecran != nullptr ? ecran->geometry().height() : 768;
  // On a screen 768 high the top is at 418 and the bottom at 718, leaving 50 pixels below.
  setGeometry(0, hauteurEcran - 350, 700, 300);
}

QStringList TFicheInfoDem::Lignes() const {
  QStringList lignes = M->toPlainText().split(QLatin1Char('\n'));
  // Splitting an empty text gives one empty string, which must not count as a line.
  if (lignes.size() == 1 && lignes.first().isEmpty()) lignes.clear();
  return lignes;
}
