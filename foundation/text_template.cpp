/*
 * One left-to-right pass copies the template into a separate result, so a percent sign brought in
 * by an argument is never read as a placeholder. Each candidate is parsed ahead with j and k
 * before anything is written, and i moves past it only once an argument has filled it.
 */
#include "foundation/text_template.h"

#include <vector>

bool TArgumentTexte::entier(std::int64_t& valeur) const {
  if (estEntier_) {
    valeur = entier_;
    return true;
  }
  // valeur is written only on success; a number too large for 64 bits fails like text that is no
  // number.
  bool ok = false;
  const qlonglong lu = texte_.trimmed().toLongLong(&ok);
  if (ok) valeur = lu;
  return ok;
}

namespace {

bool EstChiffre(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QString FormateTexte(const QString& modele, std::initializer_list<TArgumentTexte> arguments) {
  const std::vector<TArgumentTexte> args(arguments);
  QString resultat;
  resultat.reserve(modele.size() + 16);
  std::size_t suivant = 0;  // argument of a placeholder without an index
  qsizetype i = 0;
  const qsizetype n = modele.size();
  while (i < n) {
    const QChar c = modele[i];
    if (c != u'%') {
      resultat += c;
      ++i;
      continue;
    }
    if (i + 1 < n && modele[i + 1] == u'%') {
      resultat += u'%';
      i += 2;
      continue;
    }
    // "%" [digits ":"] letter
    qsizetype j = i + 1;
    std::size_t index = suivant;
    bool indexe = false;
    qsizetype k = j;
    std::size_t lu = 0;
    // The bound ends the loop once lu reaches 1,000,000, so lu cannot overflow however many digits
    // follow.
    while (k < n && EstChiffre(modele[k]) && lu < 1'000'000) {
      lu = lu * 10 + static_cast<std::size_t>(modele[k].unicode() - u'0');
      ++k;
    }
    if (k > j && k < n && modele[k] == u':') {
      index = lu;
      indexe = true;
      j = k + 1;
    }
    const QChar lettre = j < n ? modele[j].toLower() : QChar();
    bool rempli = false;
    if ((lettre == u's' || lettre == u'd') && (indexe || k == j) && index < args.size()) {
      const TArgumentTexte& argument = args[index];
      if (lettre == u's') {
        resultat += argument.texte();
        rempli = true;
      } else {
        std::int64_t valeur = 0;
        if (argument.entier(valeur)) {
          resultat += QString::number(valeur);
          rempli = true;
        }
      }
    }
    if (rempli) {
      // An indexed placeholder moves the sequence too: in "%1:s %s" the second one takes argument
      // 2.
      suivant = index + 1;
      i = j + 1;
    } else {
      // Not a placeholder that can be filled: the "%" stands for itself and the characters
      // after it are copied as ordinary text.
      resultat += u'%';
      ++i;
    }
  }
  return resultat;
}
