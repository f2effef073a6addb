// Linked into every *_gl test executable: their tests draw under X, so the one Qt application of
// the process is made on the xcb platform unless the environment names another (CTest names
// xcb for them). Without it the platform would be chosen by whichever test makes the
// application first: one that does not ask for X would leave the whole process offscreen, where
// an OpenGL window never reaches the display that a later test reads.
#include <cstdlib>

namespace {

const bool plateformeXChoisie = [] {
  setenv("QT_QPA_PLATFORM", "xcb", 0);
  return true;
}();

}  // namespace
