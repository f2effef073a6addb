/*
 * Maps a unit type to its library file, the paths to try and a new driver object, and releases
 * such objects. Paths are built from the file name, so a type without a name has no path. Creation
 * hands the path it is given to the driver class without checking it.
 */
#include "shell/unit_factory.h"

#include <QDir>
#include <QFileInfo>

#include "devices/audio/soundcard_unit.h"
#include "devices/k4/k4_driver.h"
#include "devices/ql7/ql7_driver.h"
#include "devices/telmar/telmar_driver.h"
#include "devices/unit/unit_names.h"

QString NomBibliothequeCentrale(int typeCentrale) {
  switch (typeCentrale) {
    case kTypeCentraleQL7:
      return QString::fromLatin1(ql7::kNomBibliotheque);
    case kTypeCentraleK4:
      return QStringLiteral("libftd2xx-k4.so");
    case kTypeCentraleTelmar:
      return QStringLiteral("libtelmar.so");
    case kTypeCentraleSimulationQL7:
      return QString::fromLatin1(ql7::kNomBibliothequeSimulateur);
    default:
      return QString();
  }
}

QStringList CheminsPilote(int typeCentrale, const TDossiersPilotes& dossiers) {
  const QString nom = NomBibliothequeCentrale(typeCentrale);
  if (nom.isEmpty()) return {};
  if (typeCentrale == kTypeCentraleTelmar) return {QDir(dossiers.premier).filePath(nom)};
  return {QDir(dossiers.premier).filePath(nom), QDir(dossiers.second).filePath(nom)};
}

// The file looked for is the K4's own, so its name and folders are defined in one place.
bool BibliothequeD2XXPresente(const TDossiersPilotes& dossiers) {
  for (const QString& chemin : CheminsPilote(kTypeCentraleK4, dossiers)) {
    if (QFileInfo(chemin).isFile()) return true;
  }
  return false;
}

TCentrale* TFabriqueCentralesPilotes::CreeCentrale(int typeCentrale, const QString& chemin) {
  switch (typeCentrale) {
    // The QL7 and its simulator share one class; only the library path tells them apart here.
    case kTypeCentraleQL7:
    case kTypeCentraleSimulationQL7:
      return new TQL7(chemin, 0);
    case kTypeCentraleK4:
      return new TTORVAK4(chemin, 0);
    case kTypeCentraleTelmar:
      return new TTORVATELMAR(chemin, 0);
    case kTypeCentraleAudio:
      return new TPmAUDIO(chemin, 0);
    default:
      return nullptr;
  }
}

void LibereCentrale(TCentrale*& centrale) {
  if (centrale == nullptr) return;
  TCentrale* c = centrale;
  // The caller's pointer is cleared first, so code running during free() no longer finds the
  // object through it.
  centrale = nullptr;
  c->free(true);
}
