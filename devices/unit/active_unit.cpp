/*
 * Stores only the address of the field and dereferences it at each call, so the field must outlive
 * its publication.
 */
#include "devices/unit/active_unit.h"

namespace {
TCentrale** gChampCentraleActive = nullptr;
}  // namespace

void PublieReferenceCentraleActive(TCentrale** champCentrale) {
  gChampCentraleActive = champCentrale;
}

bool ReferenceCentraleActivePubliee() { return gChampCentraleActive != nullptr; }

TCentrale* CentraleActive() {
  return gChampCentraleActive != nullptr ? *gChampCentraleActive : nullptr;
}
