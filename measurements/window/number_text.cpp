/*
 * Fixes the general format at 6 significant digits, 2 exponent digits.
 */
#include "measurements/window/number_text.h"

#include "foundation/numbers.h"

QString reelVersTexte(float x, QChar separateur) { return FormeGenerale(x, 6, 2, separateur); }
