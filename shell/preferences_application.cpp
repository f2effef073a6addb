/*
 * Turns the differences between pending and live options into a plan of flags, touching no window
 * and keeping no state. PlanPreferences fills the plan, taking the scope's size ratio from
 * RapportTailleOscillo, and Marque sums up its redrawing marks. The remaining functions are
 * independent calculations for the Bode and spectrum settings.
 */
#include "shell/preferences_application.h"

#include <algorithm>
#include <cmath>

bool TPlanPreferences::Marque() const {
  return redimOscillo || dessineBoutons || redimGBF[0] || redimGBF[1] || dessineGBF[0] || dessineGBF[1] ||
         signauxGBF;
}

float RapportTailleOscillo(int nouvelle, int ancienne, int larScr) {
  const float marge = static_cast<float>(larScr - 576);
  const float avant = static_cast<float>(ancienne) / 100.0f * marge + 576.0f;
  const float apres = static_cast<float>(nouvelle) / 100.0f * marge + 576.0f;
  // Going from 100 to 50 on a 1920 pixel area gives 1248 / 1920 = 0.65.
  return avant > 0 ? apres / avant : 1.0f;
}

float IntervalleMinFrequences(int option) {
  switch (option) {
    case 1: return 1.0f;
    case 2: return 0.5f;
    case 3: return 0.1f;
    default: return 2.0f;
  }
}

bool IntervalleAuMoinsUneDecade(float& fMin, float& fMax) {
  const bool comparable = std::isfinite(fMin) && std::isfinite(fMax) && fMin > 0;
  if (comparable && fMax / fMin >= 10.01f) return false;
  const float maxi = std::fmax(fMax, 10.0f * fMin);
  // A ratio of exactly 10 gets past the test above but needs no change: 20 to 200 returns false,
  // while 20 to 100 becomes 20 to 200.
  if (maxi == fMax) return false;
  fMax = maxi;
  return true;
}

int TailleAcquisitionSpectre(int baseNbPts, int idxEchantillonSpectre, int nbCanauxSpectre) {
  // Indexes 0 and 1 both give a factor of 1 and index 4 gives 8; the max keeps the shift from
  // being negative.
  const int co = 1 << std::max(0, idxEchantillonSpectre - 1);
  return baseNbPts * co * nbCanauxSpectre;
}

TPlanPreferences PlanPreferences(const TOptionsPreferences& n, const TOptionsPreferences& a,
                                 const TContexteApplicationPreferences& c) {
  TPlanPreferences p;
  p.controleOptions = c.accesAdminPm;
  p.changeModeGL = n.modeGL != a.modeGL;
  p.changeNbDiv = n.idxNbDivEcran != a.idxNbDivEcran;
  // Sizes.
  const int ancienne = c.modeMosaique ? c.AoptionTailleOscilloscope : a.optionTailleOscilloscopeXX;
  if (n.optionTailleOscilloscopeXX != ancienne) {
    p.coChTaille = RapportTailleOscillo(n.optionTailleOscilloscopeXX, ancienne, c.larScr);
    p.changeTailleOscillo = true;
    // While tiled, the new size is recorded as changed but the window is not marked for re-sizing.
    if (!c.modeMosaique) {
      p.redimOscillo = true;
      p.dessineBoutons = true;
    }
  }
  for (std::size_t g = 0; g < 2; ++g) {
    if (static_cast<int>(g) >= c.nbSA) continue;
    const int avant = c.modeMosaique ? c.AoptionTailleGBF[g] : a.optionTailleGBF[g];
    if (n.optionTailleGBF[g] == avant) continue;
    p.changeTailleGBF[g] = true;
    if (!c.modeMosaique) {
      p.redimGBF[g] = true;
      p.dessineGBF[g] = true;
    }
  }
  if (n.style != a.style) {
    p.changeStyle = true;
    p.dessineBoutons = true;
    p.dessineGBF = {true, true};
  }
  if (n.idxJeuCl != a.idxJeuCl) {
    p.changeJeuCl = true;
    p.dessineBoutons = true;
    p.signauxGBF = true;
  }
  for (std::size_t g = 0; g < 2; ++g) {
    if (static_cast<int>(g) < c.nbSA && n.idxJeuClGBF[g] != a.idxJeuClGBF[g]) {
      p.changeJeuClGBF[g] = true;
      p.dessineGBF[g] = true;
    }
  }
  p.changeCompro = n.nCompro1 != a.nCompro1;
  // A live index of 0 rules the change out, whatever is pending.
  p.changeResolutionSpectre = a.idxEchantillonSpectre > 0 && n.idxEchantillonSpectre != a.idxEchantillonSpectre;
  p.changeSynchroAuto = n.optionSynchroAuto != a.optionSynchroAuto;
  p.changeHistoriqueOSC = n.nbReglagesOSCMax != a.nbReglagesOSCMax;
  p.changeHistoriqueGBF = n.nbReglagesGBFMax != a.nbReglagesGBFMax;
  p.changeModeSpectre = n.OptionModeSpectre2 != a.OptionModeSpectre2;
  p.changeIntMinFreq = n.optionIntMinFreq != a.optionIntMinFreq;
  p.changeDecades = n.optionDecades != a.optionDecades;
  p.changeLimitationUe = n.optionLimitationUe != a.optionLimitationUe;
  // The right is read from the live options, so ticking the control option in the same pass does
  // not grant it yet.
  p.configurationDemarrage = n.configurationDemarrage && (a.optionControleOptions == 1 || c.accesAdminPm);
  p.changeSaisieManuelle = n.optionSaisieManuelle != a.optionSaisieManuelle;
  p.optionsAdministrateur = c.accesAdminPm;
  // The language is compared with the context's, not with the live option set's.
  if (n.idxLangue != c.idxLangue) {
    p.changeLangue = true;
    p.dessineBoutons = true;
    p.dessineGBF = {true, true};
  }
  return p;
}
