/*
 * Hands every caller the same static flags, built at first use.
 */
#include "measurements/render/preview_flags.h"

TDrapeauxApercu& DrapeauxApercu() {
  static TDrapeauxApercu drapeaux;
  return drapeaux;
}
