#pragma once
// Fills the placeholders of a catalogue text with the arguments of the window that shows it.
//
//   "%0:s" .. "%9:s"   argument n as text (an integer argument is written in decimal)
//   "%0:d" .. "%9:d"   argument n as a decimal integer
//   "%s", "%d"         the argument after the one used last (the first one at the start)
//   "%%"               one percent sign
//
// The letter may be upper case. Anything else that starts with "%" is not a placeholder and is
// copied as it stands: a lone "%", "%:s", "%:0s", a placeholder whose argument is missing, or
// "%d" on a text that is not an integer. Filling never throws, whatever the text holds: texts
// come from language files that the program does not control.
#include <QChar>
#include <QString>
#include <concepts>
#include <cstdint>
#include <initializer_list>

class TArgumentTexte {
 public:
  TArgumentTexte(const QString& texte) : texte_(texte) {}
  TArgumentTexte(const char* texte) : texte_(QString::fromUtf8(texte)) {}
  TArgumentTexte(QChar caractere) : texte_(caractere) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  TArgumentTexte(T valeur)
      : texte_(QString::number(static_cast<std::int64_t>(valeur))),
        entier_(static_cast<std::int64_t>(valeur)),
        estEntier_(true) {}

  const QString& texte() const { return texte_; }
  // The integer that the argument holds or spells ("-12"); false when it holds none.
  bool entier(std::int64_t& valeur) const;

 private:
  QString texte_;
  std::int64_t entier_ = 0;
  bool estEntier_ = false;
};

QString FormateTexte(const QString& modele, std::initializer_list<TArgumentTexte> arguments);
