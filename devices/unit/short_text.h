#pragma once
// A text field of bounded length, as the sensor descriptions hold them: whatever is assigned is
// cut to at most N characters (never in the middle of a surrogate pair).
#include <QString>

template <int N>
class TTexteCourt {
 public:
  static constexpr int kLongueurMax = N;

  TTexteCourt() = default;
  TTexteCourt(const QString& texte) { *this = texte; }  // NOLINT: assigned like a text
  TTexteCourt(const char* texte) { *this = QString::fromUtf8(texte); }  // NOLINT

  TTexteCourt& operator=(const QString& texte) {
    qsizetype longueur = texte.size() <= N ? texte.size() : N;
    if (longueur < texte.size() && longueur > 0 && texte.at(longueur - 1).isHighSurrogate()) {
      --longueur;
    }
    texte_ = texte.left(longueur);
    return *this;
  }

  const QString& texte() const { return texte_; }
  operator const QString&() const { return texte_; }  // NOLINT: read like a text

  friend bool operator==(const TTexteCourt& a, const TTexteCourt& b) {
    return a.texte_ == b.texte_;
  }

 private:
  QString texte_;
};
