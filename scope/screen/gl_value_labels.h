#pragma once
// The value labels of the Bode and impedance axes (GDI and OpenGL), computed per graduation.
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/numbers.h"

// The index of the SI prefix that two digits in mode 6 give a magnitude m (not zero).
inline int IndexPrefixeAxe(long double m) {
  int p = 0;
  if (m > 999.999999L) {
    do {
      m /= 1000;
      ++p;
    } while (m > 999.9999L && p < kIndexPrefixeMax);
  } else if (m < 0.00999999L) {
    do {
      m *= 1000;
      --p;
    } while (m < 0.0999999999L && p > kIndexPrefixeMin);
  }
  return p;
}

// The label of a graduation: two digits in mode 6, a "+" before positive values, no trailing
// zeros after the separator. With a prefix index, the value is written in that prefix.
inline QString TexteValeurGL(double v, std::optional<int> prefixe = std::nullopt) {
  QString s;
  if (prefixe && std::fabs(static_cast<long double>(v)) >= 1e-15L) {
    // Six digits of the magnitude in that prefix, padded to two digits as mode 6 pads.
    QString m = FormeGenerale(std::fabs(static_cast<long double>(v)) / FacteurPrefixe(*prefixe), 6, 0);
    if (!m.contains(SeparateurDecimal) && m.size() < 2) m.append(SeparateurDecimal);
    if (m.contains(SeparateurDecimal))
      while (m.size() < 3) m.append(QLatin1Char('0'));
    s = (v < 0 ? QStringLiteral("-") : QString()) + m + QLatin1Char(' ') + PrefixeSI(*prefixe);
  } else {
    s = FormateNombre(2, 6, v);
  }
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

// The labels of the graduations first..last of an axis of step `pas` (stored values times
// `facteur` are shown), padded so that all show the same number of decimals. One SI prefix for
// the whole axis, that of its largest value, so that "-500" and "-1,0 k" never stand on the same
// axis ("-0,5 k" and "-1,0 k" do).
inline std::vector<QString> TextesAxeValeurs(int premier, int dernier, double pas, double facteur) {
  long double plusGrand = 0;
  for (int k : {premier, dernier})
    plusGrand = std::max(plusGrand, std::fabs(static_cast<long double>(k) * pas * facteur));
  const int prefixe = plusGrand >= 1e-15L ? IndexPrefixeAxe(plusGrand) : 0;
  std::vector<QString> textes;
  for (int k = premier; k <= dernier; ++k) textes.push_back(TexteValeurGL(k * pas * facteur, prefixe));
  CompleteTextesGL(textes);
  return textes;
}
