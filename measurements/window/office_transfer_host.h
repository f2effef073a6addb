#pragma once
// The spreadsheet transfers as the measurement window runs them: its status line and gauge,
// its message boxes, the target-choice dialog, and the opening of the written file with the
// desktop's default application (a seam that tests replace).
#include <QString>
#include <functional>

#include "measurements/files/office_transfer.h"

class TFicheOscillo_QL7_GestionMesures;

class THoteTransfertTableurFenetre : public THoteTransfertTableur {
 public:
  explicit THoteTransfertTableurFenetre(TFicheOscillo_QL7_GestionMesures& fenetre) : f_(fenetre) {}

  bool VerifieSerieSelectionnee() override;
  void information(const QString& texte) override;
  void avertissement(const QString& texte) override;
  void etat(const QString& texte) override;
  void jauge(bool visible, int progression) override;
  void sablier(bool actif) override;
  int choixCible(bool classeur) override;
  bool ouvre(const QString& chemin) override;
  void passageVersPP(const QByteArray& enregistrements) override;

  // Opens a written file; the desktop's default application when not set.
  std::function<bool(const QString&)> ouvreur;

  // The two transfers with the window's record, time span, graph scales and options.
  void TransfertExcelPP();
  void TransfertOOLOCalcPP();

 private:
  TContexteClasseur Contexte() const;
  TFicheOscillo_QL7_GestionMesures& f_;
};
