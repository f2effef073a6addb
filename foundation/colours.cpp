#include "foundation/colours.h"

#include "foundation/numbers.h"
#include "platform/numerics.h"

namespace {

long double bornePourcentage(float p) {
  return static_cast<long double>(MinReel(MaxReel(p, 0.0), 100.0));
}

// Per channel, the distance times the percentage is formed before dividing by 100: when the
// exact result is a whole number or a half (255 × 100 / 100, 15 × 50 / 100) it comes out
// exactly, so that truncation and halves-to-even act on the true value.
template <typename Canal>
TColor parCanal(TColor a, TColor b, Canal canal) {
  return CouleurRVB(canal(RougeDe(a), RougeDe(b)), canal(VertDe(a), VertDe(b)),
                    canal(BleuDe(a), BleuDe(b)));
}

}  // namespace

int NiveauGris(TColor couleur) {
  const long double somme = RougeDe(couleur) + VertDe(couleur) + BleuDe(couleur);
  return platform::Round32(somme / 3.0L);
}

TColor EclaircitCouleur(TColor couleur, float pourcentage) {
  const long double p = bornePourcentage(pourcentage);
  return parCanal(couleur, couleur,
                  [p](int x, int) { return platform::Trunc32((255.0L - x) * p / 100.0L + x); });
}

TColor MelangeCouleurs(TColor a, TColor b, float pourcentage) {
  const long double p = bornePourcentage(pourcentage);
  return parCanal(a, b, [p](int x, int y) {
    return platform::Round32(static_cast<long double>(y - x) * p / 100.0L + x);
  });
}

TColor AssombritCouleur(TColor couleur, float pourcentage) {
  const long double p = bornePourcentage(pourcentage);
  return parCanal(couleur, couleur, [p](int x, int) {
    return platform::Round32(x - static_cast<long double>(x) * p / 100.0L);
  });
}
