#pragma once
// Tests that create widgets or fonts need one QApplication; call this at the start of such a
// test (it creates the application once, on the offscreen platform unless told otherwise: the
// *_gl executables tell xcb from the start, tests/support/x_platform.cpp). A message box that a
// test leaves unanswered fails the test and is closed.
class QApplication;

namespace testing_support {
QApplication& qtApp();

// Whether an OpenGL context can be made here (the offscreen platform makes one only through an
// X display): an offscreen test of the OpenGL screen skips itself without one.
bool OpenGLDisponible();
}
