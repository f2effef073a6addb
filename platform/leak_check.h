#pragma once
// The leak check of sanitizer builds, run by main itself before the process ends.
//
// LeakSanitizer's own check runs at exit, after the static destructors, while threads that
// libraries stop at exit (Qt's thread pool, Mesa's, GLib's) may still be ending: its tracer then
// reads a stack that is being unmapped and dies ("Tracer caught signal 11"), and the run fails
// even though no leak was found. Run at the end of main, once Qt's pool threads are joined, the
// check sees only threads that are waiting, and reports what it would have reported at exit.
namespace platform {

// Joins the threads of Qt's global thread pool, then, in a build with AddressSanitizer or
// LeakSanitizer and leak detection on, checks for leaks: a leak ends the process with the
// sanitizer's report and exit code, as the check at exit would. The check runs once per process
// (the one at exit is then skipped). Without a sanitizer only the threads are joined.
void CheckLeaksBeforeExit();

}  // namespace platform
