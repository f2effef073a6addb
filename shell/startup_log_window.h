#pragma once
// The start-up log window "Suivi de démarrage": a record of the unit detection. The start-up
// never shows it.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class TFicheInfoDem : public QWidget {
 public:
  explicit TFicheInfoDem(QWidget* parent = nullptr);

  void Ajoute(const QString& ligne) { M->appendPlainText(ligne); }
  void Efface() { M->clear(); }
  QStringList Lignes() const;
  void BFermerClick() { hide(); }

  QPlainTextEdit* M;
  QPushButton* BFermer;
};
