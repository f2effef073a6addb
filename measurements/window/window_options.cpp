/*
 * Settles whether Fenra is recent enough, which modal result closing gives, and which slot of
 * Regressi's list receives the program.
 */
#include "measurements/window/window_options.h"

namespace {
const QString kCleRegressi = QStringLiteral("Software\\Regressi\\Acquisition");
constexpr int kPlacesRegressi = 6;
}  // namespace

bool FenraUtilisable(const QString& versionZeroPadded) {
  // Text order matches version order only because the groups have fixed widths; an empty text
  // sorts below and gives false.
  return QString::compare(versionZeroPadded, QLatin1String(kVersionFenraMinimale), Qt::CaseSensitive) >= 0;
}

int ResultatFermeture(const TDonnees& dm) {
  const bool series = dm.nbVM != 0 || dm.nbVMS != 0 || dm.nbCourbesBode != 0 || dm.nbCourbesZ != 0;
  return series ? kResultatSeries : kResultatVide;
}

int EnregistreDansRegressi(platform::SettingsStore& store, const QString& cheminProgramme) {
  if (!store.openKey(kCleRegressi, false)) return -1;
  int libre = -1;
  for (int i = 0; i < kPlacesRegressi; ++i) {
    const QString valeur = store.readString(QString::number(i)).value_or(QString());
    if (valeur.compare(cheminProgramme, Qt::CaseInsensitive) == 0) {
      store.closeKey();
      return -1;
    }
    // Only noted here: with slot 1 empty and the program in slot 4, nothing must be written. A
    // missing value counts as empty.
    if (valeur.isEmpty() && libre < 0) libre = i;
  }
  if (libre >= 0) store.writeString(QString::number(libre), cheminProgramme);
  store.closeKey();
  return libre;
}
