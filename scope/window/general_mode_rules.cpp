/*
 * Works out, from plain numbers and mode values, what the scope window has to do for a general
 * mode, without touching a widget or the unit. SortieMode turns a pair of modes into the list of
 * things to undo and takes the transition number from ContexteEmission, while BarresVoie and
 * AidesMode turn the present mode into track bar settings and help tags. The remaining functions
 * give the title, the division counts, the limit and tick spacing of the trigger level and the
 * time uncertainties. No state is kept here between calls: the caller passes in what is needed and
 * applies the result.
 */
#include "scope/window/general_mode_rules.h"

#include <algorithm>
#include <cmath>

#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/scope_settings_store.h"

namespace {

bool ModeValide(int m) { return m >= mgBalayage && m <= mgZ; }
bool BalayageOuXY(int m) { return m == mgBalayage || m == mgXY; }
bool Analyseur(int m) { return m == mgBode || m == mgZ; }

}  // namespace

QString TitreFenetreMode(int mode) {
  switch (mode) {
    case 3: return QStringLiteral("Bode");
    case 4: return TexteAnnexe(TAnnexe::DiagrammeZ);
    default: return QStringLiteral("Oscilloscope");
  }
}

int ContexteEmission(int de, int vers) {
  if (de == mgBode && vers == mgZ) return 1;
  if (de == mgZ && vers == mgBode) return 2;
  // Past this test de is an analyser and vers is 0, 1 or 2, so the formula below stays within 3 to
  // 8. An analyser asked for itself also stops here, its number being above mgSpectre.
  if (!Analyseur(de) || vers < mgBalayage || vers > mgSpectre) return 0;
  // Sweep 3/4, XY 5/6, spectrum 7/8: Bode first, impedance second.
  return 3 + 2 * vers + (de == mgZ ? 1 : 0);
}

TSortieMode SortieMode(int de, int vers) {
  TSortieMode s;
  if (de == vers || !ModeValide(de) || !ModeValide(vers)) return s;
  // Between the sweep and XY neither inner branch applies, so the defaults are returned and
  // nothing is undone.
  if (BalayageOuXY(de)) {
    if (vers == mgSpectre) {
      s.voies = TVoiesQuittees::Utilisees;
      s.cacheAbscisse = true;
    } else if (vers == mgBode) {
      s.calibrage = TEchangeCalibrage::VersBodeZ;
    } else if (vers == mgZ) {
      s.voies = TVoiesQuittees::Quatre;
      s.cacheAbscisse = true;
      s.calibrage = TEchangeCalibrage::VersBodeZ;
    }
  } else if (de == mgSpectre) {
    s.cacheSpectre = true;
    if (BalayageOuXY(vers)) {
      s.voies = TVoiesQuittees::Utilisees;
      s.cacheEchellesFreqSpectre = vers == mgBalayage;
    } else {
      s.calibrage = TEchangeCalibrage::VersBodeZ;
    }
  } else if (vers <= mgSpectre) {
    // An analyser for the sweep, XY or spectrum.
    s.arreteGenerateurs = true;
    s.contexteEmission = ContexteEmission(de, vers);
    s.voies = TVoiesQuittees::Quatre;
    s.cachePanelBode = s.cachePanelZ = true;
    s.cacheDiagrammesBode = de == mgBode;
    s.cacheDiagrammesZ = de == mgZ;
    s.restaureGenerateurs = true;
    s.restaureDeclenchement = true;
    s.calibrage = TEchangeCalibrage::VersBalayage;
  } else if (de == mgBode) {
    // Bode to impedance.
    s.contexteEmission = ContexteEmission(de, vers);
    s.voies = TVoiesQuittees::Utilisees;
    s.cachePanelBode = true;
    s.cacheDiagrammesBode = true;
  } else {
    // Impedance to Bode.
    s.arreteGenerateurs = true;
    s.contexteEmission = ContexteEmission(de, vers);
    s.voies = TVoiesQuittees::Quatre;
    s.cacheDiagrammesZ = true;
  }
  return s;
}

TBarresVoie BarresVoie(const TEntreeBarresVoie& e) {
  TBarresVoie b;
  const auto rnd = [](long double x) { return platform::Round32(x); };
  b.libelleX1 = QStringLiteral("X 1.0");
  b.libelleX2 = QStringLiteral("X 2.5");
  b.posMin = -10 * e.nbDivVO;
  b.posMax = 10 * e.nbDivVO;
  // Twenty bar units make one division, with the sign reversed: 1.5 divisions give -30. With 10
  // divisions the range of -100 to 100 covers 5 divisions each way.
  b.posPosition = -rnd(20.0L * e.posVertX);
  if (BalayageOuXY(e.mode)) {
    b.decalActif = e.sbDecalBas;
    // The bar runs against the factor: 1.0 gives 250 and 2.5 gives 100, the two ends of the
    // default range.
    b.decalPosition = rnd((3.5L - e.decalSens) * 100);
    b.sbDecalActif = true;
    b.posTick = e.mode == mgBalayage ? 20 : 10;
    b.posActif = true;
  } else if (e.mode == mgSpectre) {
    b.decalMax = 1000;
    b.decalTick = 100;
    b.decalAide = e.niveau == 2 ? 20251 : 20250;
    b.decalActif = true;
    // The same reversal over 100 to 1000: zoom 1 gives 1000 and zoom 10 gives 100.
    b.decalPosition = rnd((11.0L - e.zoomOSpec) * 100);
    b.libelleX1 = QStringLiteral("X 1");
    b.libelleX2 = QStringLiteral("X 10");
    b.sbDecalChange = false;
    if (e.niveau == 2) {
      b.posMin = -20 * e.nbDivVO;
      b.posMax = 0;
      b.posTick = 20;
      b.posActif = true;
      b.posPosition = -rnd(20.0L * e.posVertSpec);
    } else {
      // Below level 2 the caller leaves the range and the position of the bar alone, so the
      // position worked out above is not applied.
      b.posActif = false;
      b.posPlageChangee = false;
    }
  } else {
    // Bode and impedance: shown, not in use.
    b.decalActif = false;
    b.decalPosition = 100;
    b.sbDecalActif = false;
    b.posTick = 10;
    b.posActif = false;
  }
  return b;
}

TAidesMode AidesMode(int mode, int modeSpectre2) {
  TAidesMode a;
  a.SBMonocoup = mode == mgBode ? 200100000 : mode == mgZ ? 213000000 : 290000;
  if (mode == mgBalayage) a.baseTemps = 110400;
  if (mode == mgXY) a.baseTemps = 380400;
  if (mode == mgSpectre) {
    const bool plusieurs = modeSpectre2 == 1;
    a.SBSpectreMonoVoieCourbe = plusieurs ? 202410000 : 202400000;
    a.SBSpectreMonoVoieBarres = plusieurs ? 202310000 : 202300000;
    a.TBPosFreqSPEC = plusieurs ? 20211 : 20210;
    a.TBPosTSpec = plusieurs ? 20213 : 20212;
    a.SBEchtSpec = 202021900;
    a.LPositionFrequence = plusieurs ? 202170000 : 202160000;
  }
  if (mode == mgBode) {
    a.SBBodeEchFreqLog = 201040000;
    a.SBBodeEchFreqLin = 201050000;
  } else if (mode == mgZ) {
    a.SBBodeEchFreqLog = 206040000;
    a.SBBodeEchFreqLin = 206050000;
  }
  return a;
}

TDivisionsEcran DivisionsEcran(int index) {
  TDivisionsEcran d;
  // An index of 9 becomes 3, which gives 20 divisions, a factor of 2.5 and an eye distance of 50.
  d.index = std::clamp(index, 0, 3);
  d.nbDiv = kNbDivEcran[static_cast<std::size_t>(d.index)];
  d.coDiv = static_cast<float>(d.nbDiv) / 8.0f;
  d.dOeilX = 20.0f * d.coDiv;
  return d;
}

float BorneAvecSigne(float valeur, float max) {
  // With max 2, a value of 5 gives 2 and -5 gives -2. A value that is not a number fails both
  // comparisons below and comes out as 0.
  const float m = std::min(std::abs(valeur), max);
  return valeur < 0 ? -m : (valeur > 0 ? m : 0.0f);
}

int GraduationSeuil(int tbMin, int tbMax) {
  return platform::Round32(static_cast<long double>(tbMax - tbMin) / 4.0L);
}

bool IncertitudesTemps(double dtDo, double balayageDo, float ppdOh, TIncertitudesTemps& i) {
  // Written as a negation so that an interval that is not a number is refused too.
  if (!(dtDo > 1e-9)) return false;
  i.incertTEch = static_cast<float>(dtDo);
  // At 1e-3 s per division over 50 pixels a pixel is worth 2e-5 s, more than a sample interval of
  // 1e-6 s, so the pixel decides. Without a pixel count its share is 0 and the sample interval
  // decides.
  i.incertTPix = ppdOh > 0 ? static_cast<float>(balayageDo / ppdOh) : 0.0f;
  i.incertT = static_cast<float>(MaxReel(i.incertTPix, i.incertTEch));
  ArrondiIncertitude(i.incertT);
  return true;
}
