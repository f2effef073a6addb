#include "foundation/numeric_edit_filter.h"

#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "foundation/number_parsing.h"
#include "foundation/numbers.h"
#include "foundation/string_helpers.h"

bool FiltreEnCours = false;

namespace {

constexpr QChar kMoins = QLatin1Char('-');
constexpr QChar kE = QLatin1Char('E');
constexpr QChar kBlanc = QLatin1Char(' ');
constexpr QChar kMicro = QChar(0x00B5);


// Clears the flag however the write-back ends.
class DrapeauFiltre {
 public:
  DrapeauFiltre() { FiltreEnCours = true; }
  ~DrapeauFiltre() { FiltreEnCours = false; }
  DrapeauFiltre(const DrapeauFiltre&) = delete;
  DrapeauFiltre& operator=(const DrapeauFiltre&) = delete;
};

// The cleaning itself, on a working copy of the box's text.
class Nettoyage {
 public:
  Nettoyage(QString texte, QChar separateur, const QString& prefixes)
      : s_(std::move(texte)), sep_(separateur), prefixes_(prefixes) {}

  QString resultat(bool separateurInterdit, int chiffresExposant, int chiffresMantisse,
                   bool positifSeulement, const QString& unite) {
    s_.removeIf([](QChar c) { return c.isSpace(); });
    coupeALUnite(unite);
    // Keyboards have no µ key: a "u" typed where micro is allowed stands for it.
    if (estPrefixe(kMicro) && !estPrefixe(QLatin1Char('u'))) s_.replace(QLatin1Char('u'), kMicro);
    if (sep_ == QLatin1Char('.')) separateursDeMilliers();
    premierSeparateur();
    marqueurPuissanceDix();
    gardeCaracteresPermis(separateurInterdit);
    s_.replace(QLatin1Char('e'), kE);
    gardePremier(kE);
    if (positifSeulement && s_.startsWith(kMoins)) s_.remove(0, 1);
    retireMoinsInterieurs();
    coupeApresPrefixes();
    const qsizetype e = s_.indexOf(kE);
    const qsizetype premierSep = s_.indexOf(sep_);
    if (e >= 0 && premierSep > e) s_.remove(premierSep, 1);
    gardePremier(sep_);
    if (s_.startsWith(sep_)) s_.prepend(QLatin1Char('0'));
    retirePrefixeDeLExposant();
    retireMoinsApresSigne();
    limiteExposant(chiffresExposant);
    limiteMantisse(chiffresMantisse);
    // The power-of-ten marker being typed stays at the number's end until its "10" comes.
    if (!marqueurEnCours_.isEmpty() && !s_.isEmpty() && !s_.contains(kE) && !estPrefixe(s_.back()))
      s_.append(marqueurEnCours_);
    // So do the thousands being typed.
    if (!milliersEnCours_.isEmpty()) {
      if (s_.isEmpty() || s_ == QString(kMoins)) s_.append(QLatin1Char('0'));
      s_.append(milliersEnCours_);
    }
    finNombre_ = s_.size();
    if (!s_.isEmpty()) {
      if (estPrefixe(s_.back())) {
        s_.insert(s_.size() - 1, kBlanc);
        ++finNombre_;
      } else {
        s_.append(kBlanc);
      }
    }
    s_.append(unite);
    if (s_.endsWith(kBlanc)) s_.chop(1);
    return s_;
  }

 private:
  bool estPrefixe(QChar c) const { return prefixes_.contains(c); }

  // The first "," or "." typed is the decimal separator, whichever the language's is: a "."
  // typed on the numeric keypad where the separator is "," ("2.5k" is 2,5 k, not 25 k), a ","
  // typed where it is "." ("1,5" is 1.5, not 15). One after it is no separator any more.
  void premierSeparateur() {
    const qsizetype i = PremierSeparateurTape(s_);
    if (i >= 0) s_[i] = sep_;
  }

  static qsizetype PremierSeparateurTape(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i)
      if (s[i] == QLatin1Char(',') || s[i] == QLatin1Char('.')) return i;
    return -1;
  }

  // Where "." is the decimal separator (the English interface), a "," followed by three digits
  // and then anything but a digit goes: it separates thousands ("1,000k" is 1000 k). A "," still
  // being typed at the end of the number, followed by three digits at most (and the thousands
  // before it), stays as typed until what follows decides: a fourth digit makes it the decimal
  // separator, a prefix or an exponent a thousands separator; the value read at Enter takes
  // "1,000" for a thousand and "1,5" for 1.5.
  void separateursDeMilliers() {
    const qsizetype derniere = s_.lastIndexOf(QLatin1Char(','));
    bool enCours = derniere >= 0 && s_.size() - derniere - 1 <= 3;
    for (qsizetype i = derniere + 1; enCours && i < s_.size(); ++i) enCours = EstChiffreAscii(s_[i]);
    for (qsizetype i = 0; enCours && i < derniere; ++i)
      enCours = s_[i] != QLatin1Char('.') && s_[i] != kE && s_[i] != QLatin1Char('e') && !estPrefixe(s_[i]);
    if (enCours) {
      // With the thousands separators right before it: "1,000,00" waits whole.
      qsizetype debut = derniere;
      const auto groupe = [&](qsizetype virgule) {
        if (virgule < 1 || s_[virgule] != QLatin1Char(',') || !EstChiffreAscii(s_[virgule - 1])) return false;
        for (qsizetype k = 1; k <= 3; ++k)
          if (!EstChiffreAscii(s_[virgule + k])) return false;
        return true;
      };
      while (debut >= 4 && groupe(debut - 4)) debut -= 4;
      milliersEnCours_ = s_.mid(debut);
      s_.truncate(debut);
    }
    const std::vector<qsizetype> groupes = SeparateursDeMilliers(s_);
    for (auto i = groupes.rbegin(); i != groupes.rend(); ++i) s_.remove(*i, 1);
  }

  // After the decimal separator, ".10" is "times ten to the power", as the program writes it
  // ("2,5.10-1" is 2,5E-1): it becomes the exponent's "E". While only "." or ".1" of it is
  // typed, at the number's end, it is put aside and given back after the cleaning. Any other
  // "." after the separator goes with the other characters that are not the separator.
  void marqueurPuissanceDix() {
    const qsizetype separateur = s_.indexOf(sep_);
    if (separateur < 0) return;
    const qsizetype point = s_.indexOf(QLatin1Char('.'), separateur + 1);
    if (point < 0) return;
    const QString suite = s_.mid(point + 1);
    const bool exposant = s_.contains(kE) || s_.contains(QLatin1Char('e'));
    if (suite.startsWith(QLatin1String("10")) && !exposant) {
      s_.replace(point, 3, kE);
    } else if ((suite.isEmpty() || suite == QLatin1String("1")) && !exposant) {
      marqueurEnCours_ = s_.mid(point);
      s_.truncate(point);
    }
  }

  // The unit and everything after it go (a character typed after the unit is lost).
  void coupeALUnite(const QString& unite) {
    if (s_.isEmpty() || unite.isEmpty()) return;
    const qsizetype i = s_.indexOf(unite);
    if (i >= 0) s_.truncate(i);
  }

  void gardeCaracteresPermis(bool separateurInterdit) {
    s_.removeIf([&](QChar c) {
      const bool permis = c == kMoins || EstChiffreAscii(c) || c == kE || c == QLatin1Char('e') ||
                          (c == sep_ && !separateurInterdit) || estPrefixe(c);
      return !permis;
    });
  }

  // Every occurrence of c after the first is removed.
  void gardePremier(QChar c) {
    const qsizetype premier = s_.indexOf(c);
    if (premier < 0) return;
    for (qsizetype i = s_.size() - 1; i > premier; --i)
      if (s_[i] == c) s_.remove(i, 1);
  }

  // A "-" that neither starts the text nor follows the "E" is removed, until the first "-"
  // is one of those.
  void retireMoinsInterieurs() {
    for (;;) {
      const qsizetype i = s_.indexOf(kMoins);
      if (i < 1 || s_[i - 1] == kE) return;
      s_.remove(i, 1);
    }
  }

  // For each accepted prefix letter, in the order given, what follows its first occurrence goes.
  void coupeApresPrefixes() {
    for (QChar lettre : prefixes_) {
      const qsizetype i = s_.indexOf(lettre);
      if (i >= 0) s_.truncate(i + 1);
    }
  }

  void retirePrefixeDeLExposant() {
    const qsizetype e = s_.indexOf(kE);
    if (e < 0 || e + 1 >= s_.size()) return;
    if (estPrefixe(s_[e + 1])) {
      s_.remove(e + 1, 1);
    } else if (s_[e + 1] == kMoins && e + 2 < s_.size() && estPrefixe(s_[e + 2])) {
      s_.remove(e + 2, 1);
    }
  }

  // Only one "-" may stand first, and one right after the "E".
  void retireMoinsApresSigne() {
    const qsizetype e = s_.indexOf(kE);
    const qsizetype debut = e >= 0 ? e + 2 : 1;
    for (qsizetype i = s_.size() - 1; i >= debut; --i)
      if (s_[i] == kMoins) s_.remove(i, 1);
  }

  // An exponent longer than allowed loses its last character and everything after it (the
  // prefix): a fourth digit typed is refused.
  void limiteExposant(int chiffresExposant) {
    const qsizetype e = s_.indexOf(kE);
    if (e < 0) return;
    qsizetype n = 0;
    while (e + 1 + n < s_.size() && !estPrefixe(s_[e + 1 + n])) ++n;
    qsizetype permis = chiffresExposant;
    if (e + 1 < s_.size() && s_[e + 1] == kMoins) ++permis;
    if (n > 0 && n > permis) s_.truncate(e + n);
  }

  // At most chiffresMantisse characters from the first significant one (the separator not
  // counted when it stands after it, a leading "-" counted), but never fewer than the integer
  // part; the exponent and the prefix are kept.
  void limiteMantisse(int chiffresMantisse) {
    if (s_.isEmpty()) return;
    const qsizetype dernier = s_.size() - 1;
    const qsizetype e = s_.indexOf(kE);
    qsizetype finMantisse;  // index of the last mantissa character
    if (e >= 0)
      finMantisse = e - 1;
    else if (estPrefixe(s_.back()))
      finMantisse = dernier - 1;
    else
      finMantisse = dernier;
    // A leading "-" is passed over to find the first significant digit ("-0,0001" keeps its
    // digit), but it still takes one of the places ("-123456" keeps four digits).
    const qsizetype signe = s_.front() == kMoins ? 1 : 0;
    qsizetype significatif = signe;
    while (significatif < dernier &&
           (s_[significatif] == QLatin1Char('0') || s_[significatif] == sep_))
      ++significatif;
    if (finMantisse <= significatif) return;
    const qsizetype sep = s_.indexOf(sep_);
    // Only decimals go: a digit of the integer part dropped would leave a number ten times
    // smaller ("123456" is not 12345); the range of the value then says what is too large.
    if (sep < 0 || sep > finMantisse) return;
    const qsizetype garde = std::max(
        significatif + chiffresMantisse - (sep > significatif ? 0 : 1) - signe, sep);
    if (garde < finMantisse) s_.remove(garde + 1, finMantisse - garde);
  }

  QString s_;
  QChar sep_;
  const QString& prefixes_;
  qsizetype finNombre_ = 0;
  QString marqueurEnCours_;  // "." or ".1" of a ".10" being typed
  QString milliersEnCours_;  // ",", ",1", ",10" or ",100" (and the thousands before) being typed

 public:
  // Where the number (with its prefix letter) ends in the cleaned text: before the blank and
  // the unit.
  qsizetype finNombre() const { return finNombre_; }
};

}  // namespace

void FiltreSaisieNumerique(QLineEdit* edit, int separateurInterdit, int chiffresExposant,
                           int chiffresMantisse, int positifSeulement,
                           const QString& lettresPrefixes, const QString& unite) {
  if (FiltreEnCours || edit == nullptr) return;
  const int curseur = edit->cursorPosition();
  const QString texte = edit->text();
  Nettoyage nettoyage(texte, SeparateurDecimal, lettresPrefixes);
  const QString s = nettoyage.resultat(separateurInterdit != 0, chiffresExposant, chiffresMantisse,
                                       positifSeulement != 0, unite);
  DrapeauFiltre drapeau;
  if (s != texte) edit->setText(s);
  // The caret stays within the number: put back behind the unit (a refused sign typed over
  // the whole text leaves only the unit), it would lose every character typed next.
  const qsizetype place = std::min<qsizetype>(curseur < 0 ? 0 : curseur, nettoyage.finNombre());
  edit->setCursorPosition(static_cast<int>(place));
}
