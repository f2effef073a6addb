/*
 * Picks the count of selected series that belongs to the general mode and, when it is not
 * positive, builds the warning from a common text and a hint that depends on the mode.
 */
#include "measurements/files/selected_series_check.h"

#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"

bool VerifieSerieSelectionnee(const TDonnees& dm, QString& avertissement) {
  int nombre = 0;
  TAnnexe suite = TAnnexe::SerieATicker;
  switch (dm.modeGeneral) {
    case 0:
    case 1: nombre = dm.nbVD, suite = TAnnexe::SerieATicker; break;
    case 2: nombre = dm.nbCDS, suite = TAnnexe::SerieDeSpectre; break;
    case 3: nombre = dm.nbCDB, suite = TAnnexe::SerieAcquise; break;
    case 4: nombre = dm.nbCDZ, suite = TAnnexe::SerieAcquise; break;
    default: return true;
  }
  // On success the caller's warning text stays untouched.
  if (nombre > 0) return true;
  avertissement = FormateTexte(TexteAnnexe(TAnnexe::AucuneSerieSelectionnee), {QStringLiteral("\r\n"), TexteAnnexe(suite)});
  return false;
}
