// A Fourier series measured by the scope, taken as the output's composed signal (the scope's
// button that sends the spectrum to a generator).
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "generator/generator_window.h"
#include "platform/numerics.h"

namespace {

// Harmonics below this share of the largest are left out of a sent spectrum.
constexpr float kPartHarmoniqueMin = 0.02f;
// A measured phase this close to a whole turn is sent as 0.
constexpr double kPhaseTourComplet = 6.2517693806;

}  // namespace

bool TFicheGBF_QL7::EmetSerieFourier(const TSerieFourierMesuree& s) {
  const int n = numGBF;
  TuPer* p = QL7 != nullptr ? QL7->uPer[n].get() : nullptr;
  if (p == nullptr) return false;
  if (QL7->modeEmissionPm[n] == TCentrale::kEmissionArret) {
    // A stopped output is switched on with the spectrum, as the window then shows.
    {
      const TBlocageGBF b(*this);
      SBtMarcheArret->setDown(true);
    }
    QL7->emissionUtilisateur[n] = true;
    QL7->SAactive[n] = true;
    activeSB(true);
  }
  // The waveform.
  p->dureeG = s.dureeSpectre;
  p->nbPtsG = s.nbPts;
  p->freq = s.FreqFond;
  p->per = 1.0L / s.FreqFond;
  p->CC = s.amplF.empty() ? 0.0L : static_cast<long double>(s.amplF[0]);
  prepareTBHarmoniques(s.nbF);
  // The harmonics relative to the largest; the small ones left out.
  for (int i = 0; i < p->nbH; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double ampl = k + 1 < s.amplF.size() ? s.amplF[k + 1] : 0.0;
    const double phi = k + 1 < s.phiF.size() ? s.phiF[k + 1] : 0.0;
    p->A[k] = static_cast<float>(ampl / s.amplFMax);
    if (p->A[k] >= kPartHarmoniqueMin) {
      p->phiH[k] = phi > kPhaseTourComplet ? 0.0f : static_cast<float>(phi);
    } else {
      p->A[k] = 0.0f;
      p->phiH[k] = 0.0f;
    }
  }
  // The sum normalised; its amplitude from the measured extremes around the offset.
  p->detMaxMin(static_cast<float>(p->dureeG), p->nbPtsG);
  if (s.min && s.max) {
    const long double cc = p->CC;
    p->Ampl = std::max(std::fabs(*s.min - cc), std::fabs(*s.max - cc));
  }
  // The window's columns, with its own handlers quiet.
  {
    const TBlocageGBF b(*this);
    UDNbHarmoniques->setValue(p->nbH);
    for (int j = 0; j < nbTBH_; ++j) {
      const auto k = static_cast<std::size_t>(j);
      const bool emise = j < p->nbH;
      const float a = emise ? p->A[k] : 0.0f;
      const float phi = emise ? p->phiH[k] : 0.0f;
      lbFreq[k]->setText(FormateNombre(4, 4, (j + 1) * p->freq) + QStringLiteral("Hz"));
      TTrackBarWidget* tbA = TBAX[k];
      tbA->setValue(tbA->maximum() - platform::Round32(tbA->maximum() * static_cast<double>(a)));
      lbA[k]->setText(QString::number(platform::Round32(a * 100.0)) + QStringLiteral(" %"));
      TTrackBarWidget* tbP = TBPhi[k];
      tbP->setValue(tbP->maximum() - platform::Round32(tbP->maximum() * static_cast<double>(phi) / (2 * M_PI)));
      PrepareEditPhi(lbPhi[k], phi);
    }
  }
  // The composed periodic signal.
  prepareTBHarmoniques(p->nbH);
  redimensionnementHarmoniques();
  bloqueReglages = false;
  setModeEmission(TCentrale::kEmissionPeriodique, true);
  {
    const TBlocageGBF b(*this);
    SBUPer->setDown(true);
    SBSIGNALCompose->setDown(true);
  }
  Changements(SBSIGNALCompose);
  prepareParametresFreq();
  prepareParametresAmpl();
  prepareParametresCC();
  return true;
}
