// One setting of the output as a record: taken from the output and the window, applied to
// them, kept in the settings history and applied from its text.
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "generator/generator_window.h"
#include "platform/numerics.h"

namespace {

// A frequency that the output can emit: a stored value that is not a positive number (or one
// beyond the unit) is limited before anything divides by it.
long double FrequenceLimitee(long double f, float freqMax) {
  const long double haut = freqMax > 0.1f ? static_cast<long double>(freqMax) : 0.1L;
  if (!std::isfinite(static_cast<double>(f)) || f < 0.1L) return 0.1L;
  return std::min(f, haut);
}

}  // namespace

void TFicheGBF_QL7::memoriseUnReglageGBF(TReglagesGBF& r) const {
  if (QL7 == nullptr) return;
  const int n = numGBF;
  r.R_Marche = SBtMarcheArret->Down();
  r.R_ModeEmission = QL7->modeEmissionPm[n];
  r.R_MarcheGBFBis = MarcheGBFBis;
  if (const TuPer* p = QL7->uPer[n].get()) {
    r.R_Forme = p->forme;
    r.R_Freq = VersSimple(p->freq);
    r.R_Ampl = VersSimple(p->Ampl);
    r.R_Phi = VersSimple(p->phi);
    r.R_CC = VersSimple(p->CC);
    r.R_RC = VersSimple(p->RC);
    r.R_nbH = p->nbH;
    const auto nb = static_cast<std::size_t>(std::max(0, p->nbH));
    r.R_A.assign(nb, 0.0f);
    r.R_phiH.assign(nb, 0.0f);
    for (std::size_t i = 0; i < nb; ++i) {
      if (i < p->A.size()) r.R_A[i] = p->A[i];
      if (i < p->phiH.size()) r.R_phiH[i] = p->phiH[i];
    }
  }
  if (const TuSalve* s = QL7->uSalve[n].get()) {
    r.R_FreqSalve = VersSimple(s->freq);
    r.R_DureeSalve = VersSimple(s->duree);
    r.R_PeriodeSalve = VersSimple(s->periode);
    r.R_AmplSalve = VersSimple(s->Ampl);
  }
  if (const TuPer* p = QL7->uPorteuse[n].get()) {
    r.R_FreqPor = VersSimple(p->freq);
    r.R_AmplPor = VersSimple(p->Ampl);
    r.R_ExcursionMFX = p->ExcursionMFX;
  }
  r.R_ModSurGBFBis = SBModSurGBFBis->Down();
  r.R_uContinue = QL7->uContinue[n];
  if (const TuImpulsion* i = QL7->uImp[n].get()) {
    r.R_FreqImp = VersSimple(i->freq);
    r.R_NiveauImp = VersSimple(i->Niveau);
    r.R_DureeImp = VersSimple(i->Duree);
  }
}

void TFicheGBF_QL7::MemoriserReglagesGBF() {
  TReglagesGBF courants;
  memoriseUnReglageGBF(courants);
  historique.MemoriserReglages(courants);
  SBReglagePrecedentGBF->setEnabled(historique.reglagePrecedentActif);
  SBReglageSuivantGBF->setEnabled(historique.reglageSuivantActif);
}

void TFicheGBF_QL7::ActiveBoutonsHistorique(bool actifs) {
  const int i = idxReglagesCourantsGBF, N = nbReglagesMemorisesGBF;
  SBReglageSuivantGBF->setEnabled(actifs && i > 0);
  SBReglagePrecedentGBF->setEnabled(actifs && i < N - 1);
}

void TFicheGBF_QL7::NavigueReglages(bool precedent) {
  const int N = nbReglagesMemorisesGBF;
  if (N <= 0) return;
  int& i = idxReglagesCourantsGBF;
  i = precedent ? std::min(i + 1, N - 1) : std::max(i - 1, 0);
  ActiveBoutonsHistorique(true);
  // A copy: applying an entry with another harmonic count pushes the history.
  const TReglagesGBF entree = reglagesGBF[static_cast<std::size_t>(i)];
  reglageGBF(entree);
  Hote().MAJEmission(16);
}

void TFicheGBF_QL7::reglageGBF(const TReglagesGBF& r) {
  if (QL7 == nullptr) return;
  const int n = numGBF;
  // 1. On/off and mode.
  const bool ancienBloque = bloqueReglages;
  bloqueReglages = true;
  SBtMarcheArret->setDown(r.R_Marche);
  bloqueReglages = ancienBloque;
  QL7->modeEmissionPm[n] = std::clamp<int>(r.R_ModeEmission, TCentrale::kEmissionArret,
                                           TCentrale::kEmissionImpulsions);
  MarcheGBFBis = r.R_MarcheGBFBis;
  QL7->SAactive[n] = r.R_Marche;
  QL7->emissionUtilisateur[n] = r.R_Marche;
  // 2. The periodic signal; the frequency limited before the period is taken from it.
  if (TuPer* p = QL7->uPer[n].get()) {
    p->forme = std::clamp<int>(r.R_Forme, TuPer::kSinus, TuPer::kComposee);
    p->freq = FrequenceLimitee(r.R_Freq, QL7->FreqMaxGBF);
    p->per = 1.0L / p->freq;
    if (p->forme == TuPer::kCreneau) p->ajustePerSurtSkip(QL7->tSkipSA);
    p->Ampl = r.R_Ampl;
    p->phi = r.R_Phi;
    p->CC = r.R_CC;
    p->RC = r.R_RC;
    p->setNbHarmoniques(r.R_nbH);
    for (std::size_t i = 0; i < p->A.size(); ++i) {
      p->A[i] = i < r.R_A.size() ? r.R_A[i] : 0.0f;
      p->phiH[i] = i < r.R_phiH.size() ? r.R_phiH[i] : 0.0f;
    }
  }
  // 3. Bursts; the burst's share of the period is kept with its length.
  if (TuSalve* s = QL7->uSalve[n].get()) {
    s->freq = static_cast<double>(FrequenceLimitee(r.R_FreqSalve, 1.05f * QL7->FreqMaxGBF));
    s->duree = r.R_DureeSalve;
    s->periode = r.R_PeriodeSalve;
    s->Ampl = r.R_AmplSalve;
    const double nbPer = s->perPor > 0 ? s->duree / s->perPor : 1.0;
    s->nbPerPor = std::max(1, std::isfinite(nbPer) && nbPer < 1e9 ? platform::Round32(nbPer) : 1);
    if (s->periode > 0) s->dSurp = s->duree / s->periode;
  }
  // 4. Carrier, DC, pulses.
  if (TuPer* p = QL7->uPorteuse[n].get()) {
    p->freq = FrequenceLimitee(r.R_FreqPor, QL7->FreqMaxGBF);
    p->Ampl = r.R_AmplPor;
    p->per = 1.0L / p->freq;
    p->ExcursionMFX = r.R_ExcursionMFX;
  }
  bloqueReglages = true;
  SBModSurGBFBis->setDown(r.R_ModSurGBFBis);
  bloqueReglages = ancienBloque;
  MarcheGBFBis = r.R_MarcheGBFBis;
  QL7->uContinue[n] = r.R_uContinue;
  if (TuImpulsion* i = QL7->uImp[n].get()) {
    i->freq = FrequenceLimitee(r.R_FreqImp, QL7->FreqMaxGBF);
    i->Niveau = r.R_NiveauImp;
    i->per = 1.0L / i->freq;
    i->Duree = r.R_DureeImp;
  }
  // 5. The controls from the objects.
  prepareForme();
  prepareParametresFreq();
  prepareParametresAmpl();
  prepareParametresCC();
  prepareParametresRC();
  prepareParametresPhi();
  prepareParametresFreqSalve(QL7);
  prepareParametresAmplSalve();
  PrepareParametresPeriodeSalve();
  if (TuPer* p = QL7->uPer[n].get()) {
    const int avant = UDNbHarmoniques->value();
    bloqueReglages = true;
    bloqueChangeNbH = true;
    UDNbHarmoniques->setValue(p->nbH);
    bloqueChangeEdit = true;
    EditNbHarmo->setText(QString::number(p->nbH));
    bloqueChangeEdit = false;
    bloqueChangeNbH = false;
    bloqueReglages = ancienBloque;
    // Another harmonic count: the outputs are sent again and the settings being applied
    // become the newest entry.
    if (avant != p->nbH) {
      Hote().MAJEmission(16);
      MemoriserReglagesGBF();
    }
    prepareColonnesHarmoniques();
  }
  // 6. The mode and its panel, then the mode that switching on resumes.
  setModeEmission(QL7->modeEmissionPm[n], false);
  QL7->modeEmissionPmAvantArret[n] = TCentrale::kEmissionPeriodique;
  activeSB(SBtMarcheArret->Down());
}

void TFicheGBF_QL7::reglageGBF(const QString& s1) {
  if (QL7 == nullptr) return;
  MemoriserReglagesGBF();
  if (s1 == kTexteSansReglagesGBF) {
    // Nothing stored: the DC panel, the output off.
    setModeEmission(TCentrale::kEmissionContinu, false);
    const bool ancienBloque = bloqueReglages;
    bloqueReglages = true;
    SBtMarcheArret->setDown(false);
    bloqueReglages = ancienBloque;
    QL7->SAactive[numGBF] = false;
    QL7->emissionUtilisateur[numGBF] = false;
    activeSB(false);
    return;
  }
  TReglagesGBF& entree = reglagesGBF[0];
  SVersTR(s1, entree);  // a failure leaves the rest as memorised just above
  if (entree.R_Marche) {
    hide();
    Hote().montreBoutonGBF(numGBF);
  }
  const TReglagesGBF applique = entree;
  reglageGBF(applique);
}
