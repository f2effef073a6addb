#pragma once
// The six-significant-digit number text of the measurement file, the exports, the table and the
// zoom label.
#include <QChar>
#include <QString>

// x in the general form with 6 significant digits (an exponent, when used, of at least two
// digits), written with the caller's decimal separator; nothing process-wide is changed.
QString reelVersTexte(float x, QChar separateur);
