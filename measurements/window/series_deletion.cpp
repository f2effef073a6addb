/*
 * Removes a stored series or flips its drawn tick, and keeps what refers to it by number in step.
 * SupprimeVM and BasculeCoche pick the vectors, counts and lists of the general mode in force,
 * bundle them in a TSeriesMode, and give them to one template that does the work for the four
 * kinds of series. After a success they call MAJidxVoies, then set the abscissa's legend item,
 * then renumber the shown legends, which depend on that item. The remaining functions recompute
 * what is derived from the surviving series: the spectra's common amplitude scale and the Bode and
 * impedance ranges.
 */
#include "measurements/window/series_deletion.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "measurements/window/general_modes.h"
#include "scope/acquisition/impedance_extremes.h"
#include "scope/analysis/impedance_ranges.h"

namespace {

// A step that cannot be carried out: the number of the step.
struct TEchecEtape : std::runtime_error {
  explicit TEchecEtape(int e) : std::runtime_error("step"), etape(e) {}
  int etape;
};

// The parts of a record that one general mode's series live in.
template <typename TSerie>
struct TSeriesMode {
  std::vector<TSerie>& series;
  std::int32_t& nb;
  TArrayOfInteger& D;
  std::int32_t& nbD;
  std::int32_t TSerie::*place;
  std::vector<std::vector<TElementListe>*> listes;  // the image window's lists of this mode
};

template <typename TSerie>
void RecalculePlaces(std::vector<TSerie>& series, const TArrayOfInteger& D, std::int32_t TSerie::*place) {
  // Series absent from D keep -1. D = {0, 2} gives the places 0, -1, 1 to series 0, 1, 2. The
  // entries index without a check, so D must have been verified first.
  for (TSerie& s : series) s.*place = -1;
  for (std::size_t i = 0; i < D.size(); ++i) series[static_cast<std::size_t>(D[i])].*place = static_cast<std::int32_t>(i);
}

// The drawn-series list with every entry checked against the series count.
TArrayOfInteger ListeVerifiee(const TArrayOfInteger& D, int nbD, int n, int etape) {
  // Entries past nbD are ignored; a count larger than the list, or an entry outside 0..n-1, stops
  // the operation under the caller's step number.
  if (nbD < 0 || nbD > static_cast<int>(D.size())) throw TEchecEtape(etape);
  TArrayOfInteger r(D.begin(), D.begin() + nbD);
  for (const int e : r)
    if (e < 0 || e >= n) throw TEchecEtape(etape);
  return r;
}

template <typename TSerie>
std::optional<int> SupprimeDuMode(TDonnees& dm, TSeriesMode<TSerie> m, int k, bool balayage, bool spectre) {
  // Raised as the steps go on, so that an exception from a library call, a failed allocation for
  // example, is reported under the step it interrupted.
  int etape = 0;
  try {
    const int n = std::min<int>(m.nb, static_cast<int>(m.series.size()));
    if (k < 0 || k >= n) throw TEchecEtape(0);
    etape = 1;
    std::vector<TSerie> series(m.series.begin(), m.series.begin() + n);
    TArrayOfInteger D = ListeVerifiee(m.D, m.nbD, n, 1);
    etape = 3;
    std::int32_t abscisse = dm.VoieAbsDo;
    if (balayage) {
      // The abscissa is a series number too: removing 2 turns abscissa 3 into 2, and removing the
      // abscissa itself leaves -1, none.
      if (abscisse == k) abscisse = -1;
      else if (abscisse > k) --abscisse;
    }
    etape = 5;
    series.erase(series.begin() + k);  // every field, the legends included, moves down
    std::vector<bool> ssd = dm.SSD_;
    if (spectre && k < static_cast<int>(ssd.size())) ssd.erase(ssd.begin() + k);
    etape = 7;
    // Numbers above the hole move down by one: with k = 2, D = {0, 2, 3} becomes {0, 3}, then {0,
    // 2}. Erasing comes first, or the old 3 would become 2 and be erased as well.
    std::erase(D, k);
    for (int& e : D)
      if (e > k) --e;
    etape = 10;
    RecalculePlaces(series, D, m.place);
    etape = 11;
    std::vector<std::vector<TElementListe>> listes;
    for (const auto* l : m.listes) {
      std::vector<TElementListe> nouvelle;
      for (TElementListe e : *l) {
        // The sweep's item has series -1 and goes through both tests untouched, since k is at
        // least 0.
        if (e.serie == k) continue;
        if (e.serie > k) --e.serie;
        nouvelle.push_back(std::move(e));
      }
      listes.push_back(std::move(nouvelle));
    }
    // Every step done: the record takes the new state.
    m.series = std::move(series);
    m.nb = n - 1;
    m.D = std::move(D);
    m.nbD = static_cast<std::int32_t>(m.D.size());
    for (std::size_t i = 0; i < listes.size(); ++i) *m.listes[i] = std::move(listes[i]);
    if (balayage) dm.VoieAbsDo = abscisse;
    if (spectre) dm.SSD_ = std::move(ssd);
    return std::nullopt;
  } catch (const TEchecEtape& e) {
    return e.etape;
  } catch (const std::exception&) {
    return etape;
  }
}

// Sweep and XY: the abscissa's legend item has no legend in XY.
void ActiveLegendeAbscisse(TDonnees& dm, TListesEnr& l) {
  if (dm.nbVD < 2) return;
  for (TElementListe& e : l.CLBEnrLegendes)
    if (e.serie == dm.VoieAbsDo) e.actif = dm.modeGeneral != 1;
}

template <typename TSerie>
bool Bascule(TSeriesMode<TSerie> m, int k, const QString& nom, int decalageListe0) {
  const int n = std::min<int>(m.nb, static_cast<int>(m.series.size()));
  if (k < 0 || k >= n) return false;
  TArrayOfInteger D;
  try {
    D = ListeVerifiee(m.D, m.nbD, n, 0);
  } catch (const TEchecEtape&) {
    return false;
  }
  TSerie& s = m.series[static_cast<std::size_t>(k)];
  // Presence in D decides whether k is drawn, not the dessinee flag, which is then set to match.
  const auto p = std::find(D.begin(), D.end(), k);
  if (p != D.end()) {
    s.dessinee = false;
    D.erase(p);
    for (auto* l : m.listes) std::erase_if(*l, [k](const TElementListe& e) { return e.serie == k; });
  } else {
    s.dessinee = true;
    // Insertion point that keeps D ascending: with D = {0, 3} and k = 2 it is place 1, giving {0,
    // 2, 3}. The place is taken as a number before the insertion, which invalidates the iterator.
    const auto ou = std::find_if(D.begin(), D.end(), [k](int e) { return e >= k; });
    const auto place = ou - D.begin();
    D.insert(ou, k);
    for (std::size_t i = 0; i < m.listes.size(); ++i) {
      auto& l = *m.listes[i];
      // The first list of the sweep modes starts with the sweep's own item, hence its offset of 1:
      // place 1 in D is position 2 there. The minimum keeps the position inside a list shorter
      // than D.
      const auto pos = std::min<std::ptrdiff_t>(place + (i == 0 ? decalageListe0 : 0), std::ssize(l));
      l.insert(l.begin() + pos, {nom, true, true, k});
    }
  }
  m.D = std::move(D);
  m.nbD = static_cast<std::int32_t>(m.D.size());
  RecalculePlaces(m.series, m.D, m.place);
  return true;
}

}  // namespace

std::optional<int> SupprimeVM(TDonnees& dm, TListesEnr& l, int k) {
  std::optional<int> r;
  switch (dm.modeGeneral) {
    case 0:
    case 1:
      r = SupprimeDuMode(dm, TSeriesMode<TVoieMesuree>{dm.VM, dm.nbVM, dm.VD, dm.nbVD, &TVoieMesuree::posVD, {&l.CLBEnrSensBalX, &l.CLBEnrLegendes}},
                   k, true, false);
      break;
    case 2:
      r = SupprimeDuMode(dm, TSeriesMode<TVoieMesureeSpectre>{dm.VMS, dm.nbVMS, dm.CDS, dm.nbCDS, &TVoieMesureeSpectre::posVD,
                                                        {&l.CLBEnrSensSpectreX, &l.CLBEnrLegendesSpectre}},
                   k, false, true);
      // The ticks have moved down with the spectra, and a ticked one may be gone.
      if (!r) MAJSignauxSpectres(dm);
      break;
    case 3:
      r = SupprimeDuMode(dm, TSeriesMode<TSerieBode>{dm.CMB, dm.nbCourbesBode, dm.CDB, dm.nbCDB, &TSerieBode::posCDB, {&l.CLBEnrLegendesBode}},
                   k, false, false);
      break;
    case 4:
      r = SupprimeDuMode(dm, TSeriesMode<TSerieZ>{dm.CMZ, dm.nbCourbesZ, dm.CDZ, dm.nbCDZ, &TSerieZ::posCDZ, {&l.CLBEnrLegendesZ}}, k,
                   false, false);
      break;
    default: return 0;
  }
  if (r) return r;
  MAJidxVoies(dm);
  if (dm.modeGeneral <= 1) ActiveLegendeAbscisse(dm, l);
  MAJLD(dm, l);
  return std::nullopt;
}

bool BasculeCoche(TDonnees& dm, TListesEnr& l, int k) {
  bool fait = false;
  switch (dm.modeGeneral) {
    case 0:
    case 1: {
      // The bounds are tested here because the name is read before Bascule checks k; with k out of
      // range the empty name goes unused, as Bascule refuses.
      const QString nom = k >= 0 && k < static_cast<int>(dm.VM.size()) ? dm.VM[static_cast<std::size_t>(k)].sEnteteVMX : QString();
      fait = Bascule(TSeriesMode<TVoieMesuree>{dm.VM, dm.nbVM, dm.VD, dm.nbVD, &TVoieMesuree::posVD, {&l.CLBEnrSensBalX, &l.CLBEnrLegendes}},
                     k, nom, 1);
      break;
    }
    case 2: {
      const QString nom = k >= 0 && k < static_cast<int>(dm.VMS.size()) ? dm.VMS[static_cast<std::size_t>(k)].sEnteteVMS : QString();
      fait = Bascule(TSeriesMode<TVoieMesureeSpectre>{dm.VMS, dm.nbVMS, dm.CDS, dm.nbCDS, &TVoieMesureeSpectre::posVD,
                                                          {&l.CLBEnrSensSpectreX, &l.CLBEnrLegendesSpectre}},
                     k, nom, 0);
      break;
    }
    case 3: {
      const QString nom = k >= 0 && k < static_cast<int>(dm.CMB.size()) ? dm.CMB[static_cast<std::size_t>(k)].sEnteteCMB : QString();
      fait = Bascule(TSeriesMode<TSerieBode>{dm.CMB, dm.nbCourbesBode, dm.CDB, dm.nbCDB, &TSerieBode::posCDB, {&l.CLBEnrLegendesBode}},
                     k, nom, 0);
      break;
    }
    case 4: {
      const QString nom = k >= 0 && k < static_cast<int>(dm.CMZ.size()) ? dm.CMZ[static_cast<std::size_t>(k)].sEnteteCMZ : QString();
      fait = Bascule(TSeriesMode<TSerieZ>{dm.CMZ, dm.nbCourbesZ, dm.CDZ, dm.nbCDZ, &TSerieZ::posCDZ, {&l.CLBEnrLegendesZ}}, k, nom, 0);
      break;
    }
    default: return false;
  }
  if (!fait) return false;
  MAJidxVoies(dm);
  if (dm.modeGeneral <= 1) {
    // The sweep item of the sensitivities list stays first and enabled only in sweep mode.
    ActiveLegendeAbscisse(dm, l);
  }
  MAJLD(dm, l);
  return true;
}

void MAJSignauxSpectres(TDonnees& dm) {
  dm.nbSSD = 0;
  float norme = 0;
  const int n = std::min<int>(dm.nbVMS, static_cast<int>(dm.VMS.size()));
  for (int i = 0; i < n && i < static_cast<int>(dm.SSD_.size()); ++i)
    if (dm.SSD_[static_cast<std::size_t>(i)]) {
      ++dm.nbSSD;
      norme = std::max(norme, dm.VMS[static_cast<std::size_t>(i)].normeC);
    }
  // Two ticked spectra of norms 0.5 and 2 share the scale 2. Ticked spectra whose norms are all 0
  // still give ModeSpectre 1, with a scale of 1.
  if (dm.nbSSD > 0 && norme > 0) {
    dm.ModeSpectre = 1;
    dm.normeCComDo = norme;
  } else {
    dm.ModeSpectre = dm.nbSSD > 0 ? 1 : 0;
    dm.normeCComDo = 1;  // never a scale of 0
  }
}

void BasculeSignalSpectre(TDonnees& dm, int k) {
  if (k < 0 || k >= std::min<int>(dm.nbVMS, static_cast<int>(dm.VMS.size()))) return;
  // A tick list shorter than the spectra is extended with unticked entries, so that index k
  // exists.
  if (static_cast<int>(dm.SSD_.size()) < dm.nbVMS) dm.SSD_.resize(static_cast<std::size_t>(dm.nbVMS), false);
  dm.SSD_[static_cast<std::size_t>(k)] = !dm.SSD_[static_cast<std::size_t>(k)];
  MAJSignauxSpectres(dm);
}

void PlagesBodeApresSuppression(const TDonnees& dm, TEcranOscillo& e) {
  constexpr float kPhase = 0.15707964f;
  // For the real and imaginary parts and the phase, the starting values are the smallest range
  // handed to the screen: a real part reaching only 0.02 leaves reMax at 0.05, one reaching 0.8
  // raises it to 0.8.
  float imMax = 0.05f, imMin = -0.05f, reMax = 0.05f, reMin = -0.05f, trMax = 0.1f, trMin = 10, phMax = kPhase, phMin = -kPhase;
  const int n = std::min<int>(dm.nbCourbesBode, static_cast<int>(dm.CMB.size()));
  for (int i = 0; i < n; ++i) {
    const TSerieBode& s = dm.CMB[static_cast<std::size_t>(i)];
    imMax = std::max(imMax, s.TrImMaxVM);
    imMin = std::min(imMin, s.TrImMinVM);
    reMax = std::max(reMax, s.TrReMaxVM);
    reMin = std::min(reMin, s.TrReMinVM);
    trMax = std::max(trMax, s.trMaxVM);
    trMin = std::min(trMin, s.trMinVM);
    phMax = std::max(phMax, s.phiMaxVM);
    phMin = std::min(phMin, s.phiMinVM);
  }
  // The critical point of a Nyquist plot is at -1, so the real axis must reach a little beyond it:
  // -0.4 becomes -1.05, while -3 stays.
  if (dm.voirPointCritiqueX) reMin = std::min(reMin, -1.05f);
  e.prepareQuadBodeNyquist(reMin, reMax, imMin, imMax);
  e.PrepareQuadBodeHTrGain(trMin, trMax, phMin, phMax, 0.5f, dm.typeEchBodeGain);
}

void PlagesZApresSuppression(TDonnees& dm, TEcranOscillo& e) {
  ExtremesZ1DesSeries(dm);
  analyse_bodez::PrepareZZExtremes(dm, 1);
  dm.ImagNyqMax2 = dm.ImagNyqMax1;
  dm.ImagNyqMin2 = dm.ImagNyqMin1;
  dm.ReNyqMax2 = dm.ReNyqMax1;
  dm.ReNyqMin2 = dm.ReNyqMin1;
  dm.GGMax2 = dm.GGMax1;
  dm.GGMin2 = dm.GGmin1;
  dm.TrMax2 = dm.TrMax1;
  dm.TrMin2 = dm.TrMin1;
  dm.phiMax2 = dm.phiMax1;
  dm.PhiMin2 = dm.PhiMin1;
  CopieExtremesZ1VersZ2(dm);
  dm.ZZUtMax2 = dm.ZZUtMax1;
  dm.ZZUtMin2 = dm.ZZUtMin1;
  dm.LogZUtMax2 = dm.LogZUtMax1;
  dm.LogZUtMin2 = dm.LogZUtMin1;
  // Each display range is stretched to contain 0: a real part from 20 to 50 gives 0 to 50, one
  // from -30 to -5 gives -30 to 0.
  dm.ZReMin = std::min(dm.ReZMin2, 0.0f);
  dm.ZReMax = std::max(dm.ReZMax2, 0.0f);
  dm.ZImMin = std::min(dm.ImZMin2, 0.0f);
  dm.ZImMax = std::max(dm.ImZMax2, 0.0f);
  analyse_bodez::LargeurMinimaleNyquistZ(dm.ZReMin, dm.ZReMax, dm.ZImMin, dm.ZImMax);
  dm.ZUtMin = std::min(dm.ZZUtMin2, 0.0f);
  dm.ZUtMax = std::max(dm.ZZUtMax2, 0.0f);
  dm.LogZUtMin = std::min(dm.LogZUtMin2, 0.0f);
  dm.LogZUtMax = std::max(dm.LogZUtMax2, 0.0f);
  dm.PhiZMin = std::min(dm.PhiZMin2, 0.0f);
  dm.PhiZMax = std::max(dm.PhiZMax2, 0.0f);
  e.prepareQuadZNyq(dm.ZReMin, dm.ZReMax, dm.ZImMin, dm.ZImMax);
  e.PrepareQuadZHorZ(dm.ZUtMin, dm.ZUtMax, dm.LogZUtMin, dm.LogZUtMax, dm.PhiZMin, dm.PhiZMax, 0.5f, dm.typeEchZZ);
  e.dimensionnementZ();
}
