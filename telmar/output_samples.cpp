// The samples of a generator output: volts turned into the codes of the output's converter and
// sent to the board in commands of 100 codes.
#include <algorithm>

#include "platform/numerics.h"
#include "telmar/acquisition.h"
#include "telmar/board_parameters.h"
#include "telmar/wire_format.h"

namespace telmar {

std::string TAcquisition::AffecteSortie(int codeSortieDac, const std::vector<int>& codes) {
  if (codeSortieDac != 16 && codeSortieDac != 17) return {};
  const int sortie = codeSortieDac - 15;
  std::string reponse =
      TCarteTelmar::ConfigureNombreEchantillonsSortie(sortie, static_cast<int>(codes.size()));
  std::string texte;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i % kEchantillonsParEnvoi == 0 && !texte.empty()) {
      reponse = TCarteTelmar::EcritDonneeSortie(sortie, texte);
      texte.clear();
    }
    // A code outside the converter's range would take more than four digits and shift the rest.
    texte += Hexa(std::clamp(codes[i], 0, kCodeMax), 4);
  }
  if (!texte.empty()) reponse = TCarteTelmar::EcritDonneeSortie(sortie, texte);
  return reponse;
}

int TAcquisition::CodeEchantillonSortie(double volts, const TCoefficients& coefficients) {
  const long double v = static_cast<long double>(volts) * coefficients.gain + coefficients.offset;
  return static_cast<int>(
      std::clamp<std::int64_t>(platform::Round(v * 204.75L + 2'047.5L), 0, kCodeMax));
}

std::string TAcquisition::TransfereEchantillonSortie(int codeSortieDac,
                                                     const std::vector<double>* listeEchantillon) {
  if ((codeSortieDac != 16 && codeSortieDac != 17) || listeEchantillon == nullptr) return {};
  const int sortie = codeSortieDac - 15;
  const int nombre = static_cast<int>(listeEchantillon->size());
  std::string reponse = TCarteTelmar::ConfigureNombreEchantillonsSortie(sortie, nombre);
  // An output without calibration makes the library read the block again, once per transfer:
  // a board that does not give it would otherwise be asked again for every sample.
  bool blocRelu = false;
  std::string codes;
  for (int i = 0; i < nombre; ++i) {
    if (i % kEchantillonsParEnvoi == 0 && !codes.empty()) {
      reponse = TCarteTelmar::EcritDonneeSortie(sortie, codes);
      codes.clear();
    }
    TInfoParametrage& parametres = InfoParametrageCarte();
    if (parametres.parametreSortieCentrale[sortie - 1].gain == 0.0f && !blocRelu) {
      TCarteTelmar::InitialiseParametreCarte(parametres);
      blocRelu = true;
    }
    codes += Hexa(CodeEchantillonSortie((*listeEchantillon)[i],
                                        parametres.parametreSortieCentrale[sortie - 1]),
                  4);
  }
  if (!codes.empty()) reponse = TCarteTelmar::EcritDonneeSortie(sortie, codes);
  return reponse;
}

}  // namespace telmar
