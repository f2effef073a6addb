#pragma once
// What the page layout tests share: the page engine over its own record, text metrics fixed in
// proportion to the font, the rounding their expectations use, and a record sized for a number of
// series in every mode.
#include <QString>
#include <cstddef>

#include "measurements/render/page_drawing.h"
#include "measurements/render/text_metrics.h"
#include "platform/numerics.h"
#include "scope/acquisition/measurement_record.h"

namespace page_test {

// A record, its screens, the drawing presets in 24 bits and the page drawing over them, with the
// image options and the page they lay out.
struct MoteurPage {
  TDonnees dm;
  TEcranOscillo ecran, ecranOExp;
  int bits = 24;
  TPresetsDessin presets{dm, ecranOExp, bits};
  TDessinPage dessin{dm, presets};
  TOptionsImage options;
  TMiseEnPage page;
};

// Every text is as high as the font; each character is half the font height wide.
class MesuresFixes final : public TMesuresTexte {
 public:
  int h = 0;
  void hauteurPolice(int hauteur) override { h = hauteur; }
  int hauteur(const QString&) override { return h; }
  int largeur(const QString& t) override { return static_cast<int>(t.size()) * h / 2; }
  int largeurScientifique(const QString& t) override { return largeur(t); }
};

inline int Arrondi(double x) { return platform::Round32(static_cast<long double>(x)); }

// `series` measured channels, spectra, Bode curves and impedance curves, each counted.
inline void DimensionneSeries(TDonnees& dm, int series) {
  const auto n = static_cast<std::size_t>(series);
  dm.VM.resize(n);
  dm.nbVM = series;
  dm.VMS.resize(n);
  dm.nbVMS = series;
  dm.CMB.resize(n);
  dm.nbCourbesBode = series;
  dm.CMZ.resize(n);
  dm.nbCourbesZ = series;
}

}  // namespace page_test
