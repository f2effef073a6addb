#include "foundation/catalogue.h"

#include <array>
#include <cstddef>

#include "foundation/catalogue_annex.h"
#include "foundation/catalogue_defaults.h"
#include "platform/windows1252.h"

const TTextesUI TextesUI;

namespace {

std::array<QString, kNombreTextesUI>& Textes() {
  static std::array<QString, kNombreTextesUI> textes;
  return textes;
}

// The source positions of each derived list, in element order. Colour sets 4 to 6 have one
// name for both colour lists; sets 7 to 12 only get names from a language file.
constexpr std::array<int, 13> kSourcesJeuxCouleurs = {173, 174, 175, 176, 177, 178, 179,
                                                      782, 783, 784, 785, 786, 787};
constexpr std::array<int, 13> kSourcesJeuxCouleursCourts = {188, 189, 190, 191, 177, 178, 179,
                                                            782, 783, 784, 785, 786, 787};
constexpr std::array<int, 4> kSourcesFormesGBF = {193, 194, 195, 196};
constexpr std::array<int, 8> kSourcesFeuillesExcel = {427, 428, 429, 430, 741, 742, 840, 841};
constexpr std::array<int, 8> kSourcesFeuillesCalc = {431, 432, 433, 434, 838, 839, 842, 843};

// The lists hold all their elements from the start (empty until the catalogue is filled), so a
// reader never indexes past the end.
TTextesUIAnsi& ListesAnsi() {
  static TTextesUIAnsi listes{
      std::vector<QByteArray>(kSourcesJeuxCouleurs.size()),
      std::vector<QByteArray>(kSourcesJeuxCouleursCourts.size()),
      std::vector<QByteArray>(kSourcesFormesGBF.size()),
      std::vector<QByteArray>(kSourcesFeuillesExcel.size()),
      std::vector<QByteArray>(kSourcesFeuillesCalc.size()),
  };
  return listes;
}

// The position whose French text also serves position 865.
constexpr int kPositionAmplitudeMax = 864;
constexpr int kPositionAmplitudeMaxCopie = 865;

template <std::size_t N>
void Remplit(std::vector<QByteArray>& liste, const std::array<int, N>& positions) {
  liste.assign(N, QByteArray());
  for (std::size_t k = 0; k < N; ++k) liste[k] = platform::toWindows1252(TextesUI[positions[k]]);
}

}  // namespace

const QString& TTextesUI::operator[](int n) const {
  static const QString vide;
  if (n < 0 || n >= kNombreTextesUI) return vide;
  return Textes()[static_cast<std::size_t>(n)];
}

void InitialiseTextesUI() {
  for (int n = 0; n < kNombreTextesUI; ++n)
    catalogue_detail::AffecteTexteUI(n, TexteUIParDefaut(n));
  catalogue_detail::AffecteTexteUI(kPositionAmplitudeMaxCopie, TextesUI[kPositionAmplitudeMax]);
  MAJTextesUIAnsi();
  InitialiseTextesAnnexes();
}

const TTextesUIAnsi& TextesUIAnsi() { return ListesAnsi(); }

void MAJTextesUIAnsi() {
  TTextesUIAnsi& listes = ListesAnsi();
  Remplit(listes.NomsJeuxCouleurs, kSourcesJeuxCouleurs);
  Remplit(listes.NomsJeuxCouleursCourts, kSourcesJeuxCouleursCourts);
  Remplit(listes.NomsFormesGBF, kSourcesFormesGBF);
  Remplit(listes.NomsFeuillesExcel, kSourcesFeuillesExcel);
  Remplit(listes.NomsFeuillesCalc, kSourcesFeuillesCalc);
}

namespace catalogue_detail {
void AffecteTexteUI(int n, const QString& texte) {
  if (n < 0 || n >= kNombreTextesUI) return;
  Textes()[static_cast<std::size_t>(n)] = texte;
}
}  // namespace catalogue_detail
