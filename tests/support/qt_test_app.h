#pragma once
// Tests that create widgets or fonts need one QApplication; call this at the start of such a
// test (it creates the application once, on the offscreen platform unless told otherwise).
class QApplication;

namespace testing_support {
QApplication& qtApp();
}
