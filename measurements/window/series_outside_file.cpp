/*
 * Builds the texts that tell which stored series belong to kinds other than the current mode's.
 * SeriesDesAutresModes gathers the headers by kind, leaving out the current kind and those without
 * series. Message wraps the resulting lines in a template, and the two public message functions
 * differ only in the template they choose. The record is only read.
 */
#include "measurements/window/series_outside_file.h"

#include <vector>

#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "measurements/window/series_table_model.h"

namespace {

const QString kFinLigneSeries = QStringLiteral("\r\n");

// The family of a general mode: 0 sweep and XY, 1 spectrum, 2 Bode, 3 impedance.
int Famille(int modeGeneral) { return modeGeneral <= 1 ? 0 : modeGeneral - 1; }

template <typename TSeries, typename TChamp>
QStringList Noms(const std::vector<TSeries>& series, int n, TChamp entete) {
  // The count and the vector's size both bound the loop, so a count larger than the vector reads
  // nothing past its end.
  QStringList noms;
  for (int i = 0; i < n && i < static_cast<int>(series.size()); ++i)
    noms << EnteteTexteSimple(series[static_cast<std::size_t>(i)].*entete);
  return noms;
}

QString Message(TAnnexe texte, const TDonnees& dm) {
  const QStringList lignes = SeriesDesAutresModes(dm, dm.modeGeneral);
  if (lignes.isEmpty()) return {};
  return FormateTexte(TexteAnnexe(texte),
                      {FamilleSeries(dm.modeGeneral), kFinLigneSeries, lignes.join(kFinLigneSeries)});
}

}  // namespace

QString FamilleSeries(int modeGeneral) {
  switch (Famille(modeGeneral)) {
    case 0: return TexteAnnexe(TAnnexe::FamilleBalayageXY);
    case 1: return TexteAnnexe(TAnnexe::FamilleSpectre);
    case 2: return TexteAnnexe(TAnnexe::FamilleBode);
    default: return TexteAnnexe(TAnnexe::FamilleImpedance);
  }
}

QStringList SeriesDesAutresModes(const TDonnees& dm, int modeGeneral) {
  const QStringList parFamille[4] = {Noms(dm.VM, dm.nbVM, &TVoieMesuree::sEnteteVMX),
                                     Noms(dm.VMS, dm.nbVMS, &TVoieMesureeSpectre::sEnteteVMS),
                                     Noms(dm.CMB, dm.nbCourbesBode, &TSerieBode::sEnteteCMB),
                                     Noms(dm.CMZ, dm.nbCourbesZ, &TSerieZ::sEnteteCMZ)};
  QStringList lignes;
  for (int f = 0; f < 4; ++f) {
    if (f == Famille(modeGeneral) || parFamille[f].isEmpty()) continue;
    // Turns the family number back into a general mode for FamilleSeries: family 2 gives mode 3,
    // which Famille maps to 2 again, while family 0 stands for both sweep and XY.
    lignes << FormateTexte(TexteAnnexe(TAnnexe::PmLigneSeries),
                           {FamilleSeries(f == 0 ? 0 : f + 1), parFamille[f].join(QStringLiteral(", "))});
  }
  return lignes;
}

QString QuestionSeriesNonEnregistrees(const TDonnees& dm) { return Message(TAnnexe::PmSeriesNonEnregistrees, dm); }

QString AvisSeriesAutresModes(const TDonnees& dm) { return Message(TAnnexe::PmSeriesAutresModes, dm); }
