#pragma once
// Where a test run's time goes. In a run of scripts/run-tests.sh (PELMORAX_TEST_TIMES names a
// folder), each test process appends to that folder's files what it took, and each program
// session what its steps took; scripts/test-times.py sums them up at the end of the run. CTest
// gives each entry its name (PELMORAX_TEST_ENTRY). Run by hand, nothing is written.
#include <string>

namespace testing_support {

// CPU seconds, in user space and in the kernel.
struct TTempsCPU {
  double utilisateur = 0.0;
  double systeme = 0.0;
};

// This process's CPU time so far, and its ended children's (those it has waited for, with the
// children they waited for).
TTempsCPU CPUDuProcessus();
TTempsCPU CPUDesEnfants();
// Seconds on the monotonic clock.
double Secondes();

// The CTest entry this process runs ("app[3/12]"), "-" outside CTest.
std::string EntreeCTest();
// Appends a line (its fields separated by tabs, without the line's end) to that file of the
// run's folder; nothing outside such a run.
void NoteLesTemps(const char* fichier, const std::string& ligne);

}  // namespace testing_support
