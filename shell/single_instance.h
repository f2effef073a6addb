#pragma once
// One running Pelmorax per user: the first instance holds a lock file in the user's runtime
// folder for its whole run; a second start finds it held.
#include <QLockFile>
#include <QString>
#include <memory>

class TInstanceUnique {
 public:
  // The lock "pelmorax.lock" in the runtime folder ($XDG_RUNTIME_DIR, else the temporary one).
  TInstanceUnique();
  explicit TInstanceUnique(const QString& cheminVerrou);

  // True when this is the only instance (the lock is now held until destruction).
  bool Verrouille();
  const QString& CheminVerrou() const { return chemin_; }
  static QString CheminVerrouParDefaut();

 private:
  QString chemin_;
  std::unique_ptr<QLockFile> verrou_;
};
