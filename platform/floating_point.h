#pragma once
// The processor's floating-point exceptions, kept masked for the whole program.

namespace platform {

// Masks every floating-point exception (invalid operation, denormal, division by zero,
// overflow, underflow, precision) of the calling thread and clears their flags: a division by
// zero gives an infinity and an invalid operation a NaN instead of a signal that ends the
// program. A library may unmask them while it is loaded; the library loader masks them again
// after every load.
void MaskFloatingPointExceptions();

}  // namespace platform
