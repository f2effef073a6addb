#pragma once
// The GL driver's life in the process.

namespace platform {

// Under the leak checker, keeps the loaded GL driver in the process to its end. Closing the
// display unloads the driver before the checker runs, and the driver's own allocations would
// then be reported from an unknown module that no suppression can name. Does nothing in a
// build without the checker.
void GardePiloteGLCharge();

}  // namespace platform
