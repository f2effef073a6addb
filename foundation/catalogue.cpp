#include "foundation/catalogue.h"

#include <initializer_list>

#include "foundation/catalogue_defaults.h"
#include "platform/windows1252.h"

const TTextesUI TextesUI;

namespace {

std::array<QString, kNombreTextesUI>& Textes() {
  static std::array<QString, kNombreTextesUI> textes;
  return textes;
}

TTextesUIAnsi& ListesAnsi() {
  static TTextesUIAnsi listes;
  return listes;
}

// The position whose French text also serves position 865.
constexpr int kPositionAmplitudeMax = 864;
constexpr int kPositionAmplitudeMaxCopie = 865;

void Remplit(std::vector<QByteArray>& liste, std::initializer_list<int> positions) {
  liste.clear();
  liste.reserve(positions.size());
  for (int position : positions) liste.push_back(platform::toWindows1252(TextesUI[position]));
}

}  // namespace

const QString& TTextesUI::operator[](int n) const {
  static const QString vide;
  if (n < 0 || n >= kNombreTextesUI) return vide;
  return Textes()[static_cast<std::size_t>(n)];
}

void InitialiseTextesUI() {
  for (int n = 0; n < kNombreTextesUI; ++n) catalogue_detail::AffecteTexteUI(n, TexteUIParDefaut(n));
  catalogue_detail::AffecteTexteUI(kPositionAmplitudeMaxCopie, TextesUI[kPositionAmplitudeMax]);
  MAJTextesUIAnsi();
}

const TTextesUIAnsi& TextesUIAnsi() { return ListesAnsi(); }

void MAJTextesUIAnsi() {
  TTextesUIAnsi& listes = ListesAnsi();
  // Colour sets 4 to 6 have one name for both lists; sets 7 to 12 only get names from a
  // language file.
  Remplit(listes.NomsJeuxCouleurs,
          {173, 174, 175, 176, 177, 178, 179, 782, 783, 784, 785, 786, 787});
  Remplit(listes.NomsJeuxCouleursCourts,
          {188, 189, 190, 191, 177, 178, 179, 782, 783, 784, 785, 786, 787});
  Remplit(listes.NomsFormesGBF, {193, 194, 195, 196});
  Remplit(listes.NomsFeuillesExcel, {427, 428, 429, 430, 741, 742, 840, 841});
  Remplit(listes.NomsFeuillesCalc, {431, 432, 433, 434, 838, 839, 842, 843});
}

namespace catalogue_detail {
void AffecteTexteUI(int n, const QString& texte) {
  if (n < 0 || n >= kNombreTextesUI) return;
  Textes()[static_cast<std::size_t>(n)] = texte;
}
}  // namespace catalogue_detail
