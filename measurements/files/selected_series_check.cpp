#include "measurements/files/selected_series_check.h"

#include "foundation/text_template.h"

bool VerifieSerieSelectionnee(const TDonnees& dm, QString& avertissement) {
  int nombre = 0;
  QString suite;
  switch (dm.modeGeneral) {
    case 0:
    case 1: nombre = dm.nbVD, suite = QStringLiteral("série"); break;
    case 2: nombre = dm.nbCDS, suite = QStringLiteral("série de spectre"); break;
    case 3: nombre = dm.nbCDB, suite = QStringLiteral("série acquise"); break;
    case 4: nombre = dm.nbCDZ, suite = QStringLiteral("série acquise"); break;
    default: return true;
  }
  if (nombre > 0) return true;
  avertissement = FormateTexte(QStringLiteral("Aucune série sélectionnée. %0:sVeuillez sélectionner au moins une ") + suite +
                                   QStringLiteral(" !"),
                               {QStringLiteral("\r\n")});
  return false;
}
