#pragma once
// The running processes, read from a proc file system (normally /proc): for each process its
// executable (the /proc/<pid>/exe link) and its own name (/proc/<pid>/comm), and the files
// it has mapped (/proc/<pid>/maps: its executable and shared libraries).
//
// Processes come and go while the table is read: a process that has exited, or whose files
// cannot be read, simply gives nothing, and the walks go on with the next one.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace system_queries {

// What the system shows of one process's executable.
struct ExecutableProcessus {
  QString chemin;  // the executable's full path; empty when the system does not show it
  QByteArray nom;  // the process's own name (comm), at most 15 bytes (longer names are cut)
};

class TableProcessus {
 public:
  explicit TableProcessus(QString racine = QStringLiteral("/proc"));

  // The ids of the processes present now, in increasing order.
  std::vector<int> Identifiants() const;
  // Nothing when the process has gone or neither of its names can be read.
  std::optional<ExecutableProcessus> Executable(int pid) const;
  // The paths of the files the process has mapped, each once, in map order; nothing when its
  // map cannot be read.
  std::optional<QStringList> Modules(int pid) const;

  // The first process (in id order) that runs the executable of that file name ("a" to "z"
  // compared without case), and what the system shows of it: the executable's full path when
  // its file name matches, otherwise the process's own name when that matches (a process may
  // name itself after what it runs: a script, a program under an emulator). When the
  // executable is unknown, an own name that the system cut after 15 bytes matches the longer
  // names that start with it.
  std::optional<QString> ChercheExecutable(const QString& nomFichier) const;
  // True when some process has mapped a file of that file name ("a" to "z" without case).
  bool ChercheModule(const QString& nomFichier) const;
  // The same for several file names in one walk over the processes: for each name, in order,
  // whether some process has mapped it.
  std::vector<bool> ChercheModules(const QStringList& nomsFichiers) const;

 private:
  QString Chemin(int pid, const char* fichier) const;
  QString racine_;
};

// True when `candidat` (a file name or a path) has the file name of `nomFichier`, "a" to "z"
// compared without case.
bool MemeNomFichier(const QString& candidat, const QString& nomFichier);

}  // namespace system_queries
