#include "scope/acquisition/measurement_window_link.h"

namespace {
TLienFenetreMesures* fenetreMesures = nullptr;
}  // namespace

TLienFenetreMesures* FenetreMesures() { return fenetreMesures; }

void LieFenetreMesures(TLienFenetreMesures* fenetre) { fenetreMesures = fenetre; }
