#include "shell/single_instance.h"

#include <QDir>
#include <QStandardPaths>

TInstanceUnique::TInstanceUnique() : TInstanceUnique(CheminVerrouParDefaut()) {}

TInstanceUnique::TInstanceUnique(const QString& cheminVerrou) : chemin_(cheminVerrou) {}

QString TInstanceUnique::CheminVerrouParDefaut() {
  QString dossier = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (dossier.isEmpty() || !QDir(dossier).exists()) dossier = QDir::tempPath();
  return QDir(dossier).filePath(QStringLiteral("pelmorax.lock"));
}

bool TInstanceUnique::Verrouille() {
  verrou_ = std::make_unique<QLockFile>(chemin_);
  // Never stale by age while its instance runs; a lock whose process is gone is taken over.
  verrou_->setStaleLockTime(0);
  return verrou_->tryLock(0);
}
