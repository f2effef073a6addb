#include "foundation/system/process_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "foundation/system_queries.h"

namespace system_queries {
namespace {

// The kernel keeps 15 bytes of a process's own name.
constexpr qsizetype kLongueurNomProcessus = 15;

QByteArray MajusculesOctets(QByteArray octets) {
  for (char& c : octets)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return octets;
}

// The whole content of a proc file, or nothing when it cannot be opened or read (the process
// has gone, access is refused, it is not a file).
std::optional<QByteArray> LitFichier(const QString& chemin) {
  const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  QByteArray contenu;
  char tampon[16384];
  for (;;) {
    const ssize_t lus = ::read(fd, tampon, sizeof tampon);
    if (lus < 0 && errno == EINTR) continue;
    if (lus < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (lus == 0) break;
    contenu.append(tampon, static_cast<qsizetype>(lus));
  }
  ::close(fd);
  return contenu;
}

std::optional<QByteArray> LitLien(const QString& chemin) {
  char cible[PATH_MAX];
  const ssize_t taille = ::readlink(QFile::encodeName(chemin).constData(), cible, sizeof cible);
  if (taille <= 0 || static_cast<std::size_t>(taille) >= sizeof cible) return std::nullopt;
  return QByteArray(cible, static_cast<qsizetype>(taille));
}

// A file replaced or removed while mapped shows with this mark after its path.
QByteArray SansMarqueSupprime(QByteArray chemin) {
  static const QByteArray kMarque(" (deleted)");
  if (chemin.endsWith(kMarque)) chemin.chop(kMarque.size());
  return chemin;
}

// The path of one line of a map ("start-end perms offset dev inode   path"); empty for an
// anonymous mapping or a pseudo-file such as [heap].
QByteArray CheminLigneCarte(const QByteArray& ligne) {
  qsizetype i = 0;
  for (int champ = 0; champ < 5; ++champ) {
    while (i < ligne.size() && ligne[i] == ' ') ++i;
    while (i < ligne.size() && ligne[i] != ' ') ++i;
  }
  while (i < ligne.size() && ligne[i] == ' ') ++i;
  if (i >= ligne.size() || ligne[i] != '/') return {};
  return SansMarqueSupprime(ligne.mid(i));
}

// The process's own name against a wanted file name. When the executable is unknown, a name
// that the system cut at 15 bytes matches the longer names that start with it.
bool NomProcessusCorrespond(const QByteArray& nom, const QString& nomFichier, bool nomCoupeAdmis) {
  if (nom.isEmpty()) return false;
  const QByteArray cherche = MajusculesOctets(QFile::encodeName(QFileInfo(nomFichier).fileName()));
  const QByteArray propre = MajusculesOctets(nom);
  if (propre == cherche) return true;
  return nomCoupeAdmis && propre.size() == kLongueurNomProcessus &&
         cherche.size() > kLongueurNomProcessus && cherche.startsWith(propre);
}

// True when the own name is the executable's file name cut by the system.
bool EstNomCoupe(const QByteArray& nom, const QString& chemin) {
  const QByteArray nomExecutable = QFile::encodeName(QFileInfo(chemin).fileName());
  return nom.size() == kLongueurNomProcessus && nomExecutable.size() > kLongueurNomProcessus &&
         nomExecutable.startsWith(nom);
}

}  // namespace

bool MemeNomFichier(const QString& candidat, const QString& nomFichier) {
  const QString nom = QFileInfo(nomFichier).fileName();
  return !nom.isEmpty() && MajusculesAnsi(QFileInfo(candidat).fileName()) == MajusculesAnsi(nom);
}

TableProcessus::TableProcessus(QString racine) : racine_(std::move(racine)) {}

QString TableProcessus::Chemin(int pid, const char* fichier) const {
  return racine_ + u'/' + QString::number(pid) + u'/' + QLatin1String(fichier);
}

std::vector<int> TableProcessus::Identifiants() const {
  std::vector<int> ids;
  const QStringList noms = QDir(racine_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& nom : noms) {
    bool nombre = false;
    const int pid = nom.toInt(&nombre);
    if (nombre && pid > 0 && nom == QString::number(pid)) ids.push_back(pid);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::optional<ExecutableProcessus> TableProcessus::Executable(int pid) const {
  ExecutableProcessus executable;
  if (const std::optional<QByteArray> lien = LitLien(Chemin(pid, "exe")))
    executable.chemin = QFile::decodeName(SansMarqueSupprime(*lien));
  if (std::optional<QByteArray> nom = LitFichier(Chemin(pid, "comm"))) {
    if (nom->endsWith('\n')) nom->chop(1);
    executable.nom = nom->left(kLongueurNomProcessus);
  }
  if (executable.chemin.isEmpty() && executable.nom.isEmpty()) return std::nullopt;
  return executable;
}

std::optional<QStringList> TableProcessus::Modules(int pid) const {
  const std::optional<QByteArray> carte = LitFichier(Chemin(pid, "maps"));
  if (!carte) return std::nullopt;
  // A library is mapped several times (code, data, ...): each path is kept once.
  QStringList modules;
  QSet<QByteArray> vus;
  for (const QByteArray& ligne : carte->split('\n')) {
    const QByteArray chemin = CheminLigneCarte(ligne);
    if (chemin.isEmpty() || vus.contains(chemin)) continue;
    vus.insert(chemin);
    modules.append(QFile::decodeName(chemin));
  }
  return modules;
}

std::optional<QString> TableProcessus::ChercheExecutable(const QString& nomFichier) const {
  if (QFileInfo(nomFichier).fileName().isEmpty()) return std::nullopt;
  for (const int pid : Identifiants()) {
    const std::optional<ExecutableProcessus> executable = Executable(pid);
    if (!executable) continue;  // gone since the listing, or unreadable
    const bool cheminConnu = !executable->chemin.isEmpty();
    if (cheminConnu && MemeNomFichier(executable->chemin, nomFichier)) return executable->chemin;
    // A process may name itself after what it runs (a script, a program under an emulator);
    // an own name that is only its executable's name cut short names nothing else.
    if (NomProcessusCorrespond(executable->nom, nomFichier, !cheminConnu) &&
        !(cheminConnu && EstNomCoupe(executable->nom, executable->chemin)))
      return QFile::decodeName(executable->nom);
  }
  return std::nullopt;
}

bool TableProcessus::ChercheModule(const QString& nomFichier) const {
  return ChercheModules({nomFichier}).front();
}

std::vector<bool> TableProcessus::ChercheModules(const QStringList& nomsFichiers) const {
  // The wanted file names as the maps write them, "a" to "z" in upper case; a name that names
  // no file is found nowhere.
  std::vector<QByteArray> cherches;
  for (const QString& nom : nomsFichiers)
    cherches.push_back(MajusculesOctets(QFile::encodeName(QFileInfo(nom).fileName())));
  std::vector<bool> trouves(cherches.size(), false);
  std::size_t restants = static_cast<std::size_t>(
      std::count_if(cherches.begin(), cherches.end(), [](const QByteArray& c) { return !c.isEmpty(); }));
  // One walk over the processes for all the names: each map is read once and its lines only
  // compared, whatever the number of processes and names.
  for (const int pid : Identifiants()) {
    if (restants == 0) break;
    const std::optional<QByteArray> carte = LitFichier(Chemin(pid, "maps"));
    if (!carte) continue;  // gone since the listing, or its map is not ours to read
    for (const QByteArray& ligne : carte->split('\n')) {
      const QByteArray chemin = CheminLigneCarte(ligne);
      if (chemin.isEmpty()) continue;
      const QByteArray fichier = MajusculesOctets(chemin.mid(chemin.lastIndexOf('/') + 1));
      for (std::size_t i = 0; i < cherches.size(); ++i) {
        if (trouves[i] || cherches[i].isEmpty() || fichier != cherches[i]) continue;
        trouves[i] = true;
        --restants;
      }
    }
  }
  return trouves;
}

}  // namespace system_queries
