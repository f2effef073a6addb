// A stand-in for the outside data-processing program, built under its executable name: it
// writes down, one line each, the file it was started with, the folder it was started in and
// its process id into the file named by PELMORAX_REGRESSI_ENREGISTREMENT, then runs until it is
// asked to end (and at most one minute, so that it never outlives a test run).
//   fichier <path>
//   dossier <folder>
//   pid <id>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
void Fin(int) { _exit(0); }
}  // namespace

int main(int argc, char* argv[]) {
  const char* chemin = std::getenv("PELMORAX_REGRESSI_ENREGISTREMENT");
  if (chemin == nullptr) return 2;
  signal(SIGTERM, Fin);
  signal(SIGALRM, Fin);
  alarm(60);
  std::string dossier(4096, '\0');
  if (getcwd(dossier.data(), dossier.size()) == nullptr) dossier.clear();
  dossier.resize(dossier.find('\0') == std::string::npos ? dossier.size() : dossier.find('\0'));
  FILE* f = std::fopen(chemin, "a");
  if (f == nullptr) return 2;
  std::fprintf(f, "fichier %s\ndossier %s\npid %d\n", argc > 1 ? argv[1] : "", dossier.c_str(), static_cast<int>(getpid()));
  std::fclose(f);
  for (;;) pause();
}
