#pragma once
// The value labels of the OpenGL Bode and impedance axes, computed per graduation.
#include <QString>
#include <vector>

#include "foundation/numbers.h"

// The label of a graduation: two digits in mode 6, a "+" before positive values, no trailing
// zeros after the separator.
inline QString TexteValeurGL(double v) {
  QString s = FormateNombre(2, 6, v);
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  if (s != QStringLiteral("0") && !s.startsWith(QLatin1Char('-'))) s.prepend(QLatin1Char('+'));
  if (s.contains(SeparateurDecimal)) {
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(SeparateurDecimal)) s.chop(1);
  }
  return s;
}

// Pads every label but "0" to the length of the longest one with the separator and zeros.
inline void CompleteTextesGL(std::vector<QString>& textes) {
  qsizetype M = 0;
  for (const QString& s : textes) M = std::max(M, s.size());
  for (QString& s : textes) {
    if (s == QStringLiteral("0") || s.size() >= M) continue;
    if (!s.contains(SeparateurDecimal) && s.size() < M - 1) s.append(SeparateurDecimal);
    if (s.contains(SeparateurDecimal))
      while (s.size() < M) s.append(QLatin1Char('0'));
  }
}
