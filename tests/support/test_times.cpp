/*
 * Reads a process's CPU time and the monotonic clock in seconds, and appends text lines to files
 * in a folder named by the environment. Both CPU readers go through Usage, which answers zeros
 * when getrusage fails. NoteLesTemps returns silently when its folder or file can't be had, so a
 * timing problem does not fail a test.
 */
#include "tests/support/test_times.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace testing_support {
namespace {

TTempsCPU Usage(int qui) {
  rusage u{};
  if (::getrusage(qui, &u) != 0) return {};
  const auto secondes = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return {secondes(u.ru_utime), secondes(u.ru_stime)};
}

}  // namespace

TTempsCPU CPUDuProcessus() { return Usage(RUSAGE_SELF); }
TTempsCPU CPUDesEnfants() { return Usage(RUSAGE_CHILDREN); }

double Secondes() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string EntreeCTest() {
  const char* entree = std::getenv("PELMORAX_TEST_ENTRY");
  return entree != nullptr && *entree != '\0' ? entree : "-";
}

void NoteLesTemps(const char* fichier, const std::string& ligne) {
  const char* dossier = std::getenv("PELMORAX_TEST_TIMES");
  if (dossier == nullptr || *dossier == '\0') return;
  // Processes running side by side may race to create the folder: EEXIST means it is already
  // there. mkdir makes one level, so the parent must exist.
  if (::mkdir(dossier, 0755) != 0 && errno != EEXIST) return;
  const std::string chemin = std::string(dossier) + "/" + fichier;
  // One write of the whole line to a file opened for appending: the lines of the processes that
  // run side by side do not mix.
  const int fd = ::open(chemin.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string complete = ligne + "\n";
  [[maybe_unused]] const auto ecrits = ::write(fd, complete.data(), complete.size());
  ::close(fd);
}

}  // namespace testing_support
