#pragma once
// The printing-progress window: the title, the number of copies and the printer of the job being
// prepared, with a status line. It is shown (not modal) when a job starts and hides itself 5 s
// after the job, or when its Fermer button is pressed. Its timer stops once it has hidden the
// window, so that a later job's window is not hidden while it is prepared.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "shell/seam_timer.h"

class TFicheOscillo_QL7_MessageImpression : public QWidget {
 public:
  explicit TFicheOscillo_QL7_MessageImpression(QWidget* parent = nullptr);

  // Captions from the catalogue (at creation and after a language switch).
  void MAJTextes();
  // A job starts: its caption, fields and first status; the window shows centred on the screen.
  void montre(const QString& caption, const QString& titre, int copies, const QString& imprimante,
              const QString& statut);
  void setStatut(const QString& statut);
  // The job is over: the window hides itself one timer interval later.
  void demarreMinuterie();
  // The timer and the Fermer button: the window is hidden and the timer stopped.
  void Timer1Timer();

  QLabel* LTitreMessageImpression = nullptr;
  QLabel* LNbCopies = nullptr;
  QLabel* LImprimante = nullptr;
  QLineEdit* EditSuiviImpTitre = nullptr;
  QLineEdit* EditSuiviImpNbCopies = nullptr;
  QLineEdit* EditSuiviImpImprimante = nullptr;
  QLabel* LabelPagePreparee = nullptr;
  QPushButton* BSuiviImpFermer = nullptr;
  TMinuterieSeam* Timer1 = nullptr;
};
