/*
 * Decides which legends a general mode shows and where they stand by default.
 * PrepareCLBDesLegendes rebuilds the image window's check lists from the drawn series, keeping
 * marks already set; MAJLD turns the checked and enabled items into the record's shown-legend
 * lists, and relies on an item's position in its list being the series' position in the
 * drawn-series list. PreparePosLegendesX is independent of both: it goes through the stored
 * series, drawn or not, picks a point of the curve to aim at and offsets the label from it. In the
 * positions, F fields hold that point and C fields the label.
 */
#include "measurements/window/series_legends.h"

#include <algorithm>
#include <cmath>

#include "measurements/window/legend_spacing.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/scope_tables.h"

namespace {

template <typename T>
int Taille(const std::vector<T>& v) {
  return static_cast<int>(v.size());
}

int Signe(float x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// One list rebuilt for the given series (in drawing order), keeping each series' check mark.
void Reconstruit(std::vector<TElementListe>& liste, const std::vector<std::pair<int, QString>>& series, int debut) {
  // Only the items from debut on are rebuilt; those before it, such as the sweep's own item, stay
  // as they are.
  std::vector<TElementListe> ancienne(liste.begin() + std::min<std::ptrdiff_t>(debut, std::ssize(liste)), liste.end());
  liste.resize(static_cast<std::size_t>(std::min<std::ptrdiff_t>(debut, std::ssize(liste))));
  for (const auto& [serie, nom] : series) {
    const int k = serie;
    // Matched by series number, not by position or name, so a mark survives a change of order or
    // of name; a series that had no item starts checked.
    const auto it = std::find_if(ancienne.begin(), ancienne.end(), [k](const TElementListe& e) { return e.serie == k; });
    liste.push_back({nom, it != ancienne.end() ? it->coche : true, true, k});
  }
}

template <typename TSerie, typename F>
std::vector<std::pair<int, QString>> Dessinees(const std::vector<int>& liste, int nb, const std::vector<TSerie>& series, F nom) {
  std::vector<std::pair<int, QString>> r;
  for (int i = 0; i < nb && i < Taille(liste); ++i) {
    const int k = liste[static_cast<std::size_t>(i)];
    if (k >= 0 && k < Taille(series)) r.emplace_back(k, nom(series[static_cast<std::size_t>(k)]));
  }
  return r;
}

// The positions of the items checked and enabled; each numbers the legend of its series.
template <typename F>
void Montrees(const std::vector<TElementListe>& liste, int nbDessinees, std::vector<int>& LD, std::int32_t& nbLD, F legende) {
  LD.clear();
  for (int i = 0; i < Taille(liste) && i < nbDessinees; ++i) {
    const TElementListe& e = liste[static_cast<std::size_t>(i)];
    if (!e.coche || !e.actif) continue;
    // posLD is the rank among the shown legends, while LD holds positions in the list: with three
    // items and the second unchecked, LD = {0, 2} and the third series gets rank 1. A series not
    // shown keeps its old posLD.
    if (std::int32_t* pos = legende(i)) *pos = static_cast<std::int32_t>(LD.size());
    LD.push_back(i);
  }
  nbLD = static_cast<std::int32_t>(LD.size());
}

bool DansGraphe(const TEcranOscillo& e, int x, int y) {
  return x >= e.mGauO && x <= e.mGauO + e.larGO && y >= e.mSupO && y <= e.mSupO + e.hauGO;
}

// Forward then backward search from `depart` for a point inside the plot; -1 when none.
template <typename Test>
std::int64_t Cherche(std::int64_t depart, std::int64_t N, Test dedans) {
  // depart must already lie in 0..N-1, since it is tested before any bound. From 5 with N = 10 the
  // order is 5 to 9, then 4 down to 0, so a point on the right wins even when one on the left is
  // nearer.
  std::int64_t k = depart;
  if (dedans(k)) return k;
  while (k < N - 1) {
    ++k;
    if (dedans(k)) return k;
  }
  k = depart;
  while (k > 0) {
    --k;
    if (dedans(k)) return k;
  }
  return -1;
}

void PlaceBalayage(TDonnees& dm, const TEcranOscillo& e) {
  const double D = dm.dureeTotaleDo, dt = dm.dtDo;
  const int n = std::min<int>(dm.nbVM, Taille(dm.VM));
  const std::int64_t N = dm.nbPtsDo[0];
  if (n <= 0 || N <= 0 || !(dt > 0)) return;
  // The anchors are spread from the left at a step that is capped by the number of divisions and
  // shrinks with many channels. With D = 10 and nbDivHO = 10, the cap is 10 / 15.4 = 0.65 and
  // holds for 2 channels; 20 channels give 10 / 21 = 0.48.
  const double pas = std::min(D / ((e.nbDivHO + 1) * 1.4), D / (n + 1));
  std::vector<int> placees;
  for (int i = 0; i < n; ++i) {
    TVoieMesuree& v = dm.VM[static_cast<std::size_t>(i)];
    const auto& ech = v.tvA[0];
    const std::int64_t dernier = std::min<std::int64_t>(N, std::ssize(ech)) - 1;
    if (dernier < 0) continue;
    TLegende& l = v.legende;
    l.tFL = pas / 3 + (i + 1) * pas;
    const std::int64_t k0 = std::clamp<std::int64_t>(platform::Round(l.tFL / dt), 0, dernier);
    const std::int64_t k = Cherche(k0, dernier + 1, [&](std::int64_t j) {
      return DansGraphe(e, xeOsc(static_cast<float>(j * dt), e, dm), yeOsc(ech[static_cast<std::size_t>(j)], v, e));
    });
    l.numPtL = static_cast<std::int32_t>(k >= 0 ? k : (k0 > 0 ? 0 : k0));
    // When another point was taken, the time follows it; otherwise tFL keeps the value computed
    // above, not rounded to a sample. With no point in the plot, both number and time fall back to
    // 0.
    if (k != k0) l.tFL = static_cast<double>(l.numPtL) * dt;
    if (k < 0) continue;
    l.UFL = ech[static_cast<std::size_t>(k)];
    // Half a division away from zero: with a sensVM of 1, a sample of 2 puts the label at 2.5 and
    // one of -2 at -2.5.
    l.UCL = l.UFL + static_cast<float>(Signe(l.UFL)) * v.sensVM / 2;
    l.tCL = l.tFL + TempsParDivision(dm.idxBalayageDo);
    placees.push_back(i);
  }
  EcarteBoitesBalayage(dm, e, placees);
  // XY: the labels a whole division up and half a division across, away from zero.
  if (dm.VoieAbsDo < 0 || dm.VoieAbsDo >= n || n < 2) return;
  const TVoieMesuree& abs = dm.VM[static_cast<std::size_t>(dm.VoieAbsDo)];
  const double pasXY = D / (n + 1);
  for (int i = 0; i < n; ++i) {
    TVoieMesuree& v = dm.VM[static_cast<std::size_t>(i)];
    // An XY point pairs samples of the same index, so the search stops at the end of the shorter
    // of the two channels.
    const std::int64_t dernier = std::min({N, std::ssize(v.tvA[0]), std::ssize(abs.tvA[0])}) - 1;
    if (dernier < 0) continue;
    TLegende& l = v.legende;
    l.tFLXY = (i + 1) * pasXY;
    const std::int64_t k0 = std::clamp<std::int64_t>(platform::Round(l.tFLXY / dt), 0, dernier);
    const std::int64_t k = Cherche(k0, dernier + 1, [&](std::int64_t j) {
      const auto s = static_cast<std::size_t>(j);
      return DansGraphe(e, xeOscXY(abs.tvA[0][s], abs, e), yeOsc(v.tvA[0][s], v, e));
    });
    l.numPtLXY = static_cast<std::int32_t>(k >= 0 ? k : (k0 > 0 ? 0 : k0));
    if (k < 0) continue;
    l.UFLXYy = v.tvA[0][static_cast<std::size_t>(k)];
    l.UFLXYx = abs.tvA[0][static_cast<std::size_t>(k)];
    l.UCLXYx = l.UFLXYx + static_cast<float>(Signe(l.UFLXYx)) * abs.sensVM / 2;
    l.UCLXYy = l.UFLXYy + static_cast<float>(Signe(l.UFLXYy)) * v.sensVM;
  }
}

void PlaceSpectre(TDonnees& dm, const TEcranOscillo& e) {
  if (dm.TypeSpectre != 0) return;
  const int n = std::min<int>(dm.nbVMS, Taille(dm.VMS));
  if (n <= 0) return;
  const double K = dm.kF2Spec - dm.kF1Spec;
  const double pas = std::min(K / ((e.nbDivSpec_h + 1) * 1.4), K / (n + 1));
  for (int i = 0; i < n; ++i) {
    TVoieMesureeSpectre& v = dm.VMS[static_cast<std::size_t>(i)];
    TLegende& l = v.legende;
    const int num = dm.kF1Spec + platform::Trunc32((i + 1.0 / 3) * pas);
    if (num < 0 || num >= Taille(v.SPAmpl)) continue;
    l.numPtL = num;
    l.tFL = (num - dm.kF1Spec) * dm.pasFDo + dm.freqSPEC_LIN_Aff1_Do;
    l.UFL = static_cast<float>(v.SPAmpl[static_cast<std::size_t>(num)]);
    l.UCL = l.UFL + static_cast<float>(Signe(l.UFL)) * v.sensVMS / 2;
    l.tCL = l.tFL + dm.FreqParDivSPEC_LIN_Do;
  }
}

// The first point from kMinB up whose frequency is at least fT (a frequency that is not a
// number counts as below), the last point at most.
template <typename TPoint>
int PointVise(const std::vector<TPoint>& points, int nb, int kMinB, double fT) {
  int j = std::max(kMinB, 0);
  while (j < nb - 1 && !(points[static_cast<std::size_t>(j)].fr2 >= fT)) ++j;
  return j;
}

// One slice of the frequency range: fT is its centre, s its width, in decades from TrancheLog but
// in frequency units from TrancheLin.
struct TTranche {
  double s = 0;
  double fT = 0;
};
TTranche TrancheLog(double f1, double f2, int m, int i) {
  const double s = std::log10(f2 / f1) / m;
  // From 10 to 1000000 in 5 slices, s is 1 decade; slice 0 aims at 10 * 10^0.5 = 31.6 and slice 4
  // at 316228.
  return {s, f1 * std::pow(10.0, (i + 0.5) * s)};
}
TTranche TrancheLin(double f1, double f2, int m, int i) {
  const double s = (f2 - f1) / m;
  return {s, f1 + (i + 0.5) * s};
}

void PlaceBode(TDonnees& dm, const TEcranOscillo& e) {
  const int n = std::min<int>(dm.nbCourbesBode, Taille(dm.CMB));
  // At least five slices: with 2 curves the legends take the first two fifths of the range rather
  // than a half each.
  const int m = std::max(n, 5);
  const double f1 = e.fg1BodeZ, f2 = e.fg2BodeZ;
  for (int i = 0; i < n; ++i) {
    TSerieBode& s = dm.CMB[static_cast<std::size_t>(i)];
    const int nb = std::min<int>(s.nbVBode, Taille(s.VBode));
    if (nb <= 0) continue;  // no point to aim at
    auto& gain = s.legendes[0];
    auto& phase = s.legendes[1];
    // f1 > 0 is needed by the logarithm. A series failing the test keeps its former frequency
    // legends, but still gets the Nyquist and Black ones below.
    if (s.kMinB < s.kMaxB && f1 > 0 && f2 > f1) {
      for (int logarithmique = 0; logarithmique <= 1; ++logarithmique) {
        const TTranche t = logarithmique ? TrancheLog(f1, f2, m, i) : TrancheLin(f1, f2, m, i);
        const int j = PointVise(s.VBode, nb, s.kMinB, t.fT);
        const TEBode& p = s.VBode[static_cast<std::size_t>(j)];
        // A legend keeps separate places per axis type, and both are filled here: slots 0 and 2
        // for the linear frequency axis, 1 and 3 for the logarithmic one.
        const int a = logarithmique ? 1 : 0, b = logarithmique ? 3 : 2;  // transmittance, dB
        // A quarter slice to the right, which is a factor on the logarithmic axis: with s = 1
        // decade, a point at 1000 puts the label at 1778.
        const float xC = logarithmique ? static_cast<float>(std::pow(10.0, t.s / 4) * p.fr2)
                                       : static_cast<float>(p.fr2 + t.s / 4);
        gain.numPtL[a] = gain.numPtL[b] = j;
        gain.xFL[a] = gain.xFL[b] = p.fr2;
        gain.xCL[a] = gain.xCL[b] = xC;
        gain.yFL[a] = p.tr;
        gain.yCL[a] = static_cast<float>(gain.yFL[a] + (e.Trg2 - e.Trg1) / 10);
        gain.yFL[b] = p.db;
        gain.yCL[b] = static_cast<float>(gain.yFL[b] + (e.gg2 - e.gg1) / 10);
        phase.numPtL[a] = j;
        phase.xFL[a] = p.fr2;
        phase.yFL[a] = p.phi;
        phase.xCL[a] = xC;
        phase.yCL[a] = static_cast<float>(phase.yFL[a] + (e.phaseG2 - e.phaseG1) / 10);
      }
    }
    // The Nyquist and Black diagrams have no frequency axis to slice, so the legend takes point
    // 10, or the last one of a shorter series.
    const int j = std::min(nb - 1, 10);
    const TEBode& p = s.VBode[static_cast<std::size_t>(j)];
    auto& nyq = s.legendes[2];
    nyq.numPtL[0] = j;
    nyq.xFL[0] = p.TrRe;
    nyq.yFL[0] = p.TrIm;
    nyq.xCL[0] = static_cast<float>(nyq.xFL[0] + (e.ReNyqG2 - e.ReNyqG1) / 5);
    nyq.yCL[0] = static_cast<float>(nyq.yFL[0] + (e.ImagNyqG2 - e.ImagNyqG1) / 5);
    auto& black = s.legendes[3];
    black.numPtL[0] = j;
    black.xFL[0] = p.phi;
    black.yFL[0] = p.db;
    black.xCL[0] = static_cast<float>(black.xFL[0] + (e.phaseG2 - e.phaseG1) / 5);
    black.yCL[0] = static_cast<float>(black.yFL[0] + (e.gg2 - e.gg1) / 5);
  }
}

// The value an impedance point shows in diagram d (real part, imaginary part, modulus) on the
// logarithmic |Z| axis, as its curve is drawn there: the decimal logarithm of the absolute value; a
// part of zero, which has none, at the axis's bottom `bas`.
float LogValeurZ(const TEZ& p, int d, float bas) {
  const float v = d == 0 ? p.LogAbsReZ : d == 1 ? p.LogAbsImZ : p.LogZZ;
  return std::isfinite(v) ? v : bas;
}

void PlaceZ(TDonnees& dm, const TEcranOscillo& e) {
  const int n = std::min<int>(dm.nbCourbesZ, Taille(dm.CMZ));
  const int m = std::max(n, 5);
  const double f1 = e.fg1BodeZ, f2 = e.fg2BodeZ;
  std::vector<int> frequence, nyquist;
  for (int i = 0; i < n; ++i) {
    TSerieZ& s = dm.CMZ[static_cast<std::size_t>(i)];
    const int nb = std::min<int>(s.nbVZ, Taille(s.VZ));
    if (nb <= 0) continue;
    nyquist.push_back(i);
    if (s.kMinB < s.kMaxB_ && f1 > 0 && f2 > f1) {
      frequence.push_back(i);
      for (int logarithmique = 0; logarithmique <= 1; ++logarithmique) {
        const int a = logarithmique ? 1 : 0, b = logarithmique ? 3 : 2;
        auto tranche = [&](int nombre, int rang) {
          return logarithmique ? TrancheLog(f1, f2, nombre, rang) : TrancheLin(f1, f2, nombre, rang);
        };
        // The label a quarter of its slice right of the point the slice aims at.
        auto abscisse = [&](const TTranche& t, const TEZ& p) {
          return logarithmique ? static_cast<float>(std::pow(10.0, t.s / 4) * p.fr2) : static_cast<float>(p.fr2 + t.s / 4);
        };
        const float dZ = (e.Z2Ut - e.Z1Ut) / 10;
        const float dLogZ = (e.LogZ2Ut - e.LogZ1Ut) / 10;
        // The value diagram's modulus, real-part and imaginary-part legends each in its own third
        // of the range, in the order of the diagram's legend strip, the series side by side in
        // each third: the three labels of a series would otherwise stand in one column.
        for (const int d : {2, 0, 1}) {
          // Modulus, real and imaginary parts take thirds 0, 1 and 2. With 2 series, m = 5 makes
          // 15 slices, and series 1 uses slices 1, 6 and 11.
          const int tiers = d == 2 ? 0 : d + 1;
          const TTranche t = tranche(3 * m, tiers * m + i);
          const int j = PointVise(s.VZ, nb, s.kMinB, t.fT);
          const TEZ& p = s.VZ[static_cast<std::size_t>(j)];
          const float valeurs[3] = {p.ReZ, p.ImZ, p.ZZ};
          TLegendeB& l = s.legendes[static_cast<std::size_t>(d)];
          l.numPtL[a] = l.numPtL[b] = j;
          l.xFL[a] = l.xFL[b] = p.fr2;
          l.xCL[a] = l.xCL[b] = abscisse(t, p);
          l.yFL[a] = valeurs[d];
          l.yCL[a] = static_cast<float>(l.yFL[a] + dZ);
          // On the logarithmic axis each legend points at its own curve.
          l.yFL[b] = LogValeurZ(p, d, e.LogZ1Ut);
          l.yCL[b] = static_cast<float>(l.yFL[b] + dLogZ);
        }
        const TTranche t = tranche(m, i);
        const int j = PointVise(s.VZ, nb, s.kMinB, t.fT);
        const TEZ& p = s.VZ[static_cast<std::size_t>(j)];
        TLegendeB& phi = s.legendes[3];
        phi.numPtL[a] = j;
        phi.xFL[a] = p.fr2;
        phi.yFL[a] = p.PhiZ;
        phi.xCL[a] = abscisse(t, p);
        phi.yCL[a] = static_cast<float>(phi.yFL[a] + (e.PhiZ2 - e.PhiZ1) / 10);
      }
    }
    const int j = std::min(nb - 1, 10);
    const TEZ& p = s.VZ[static_cast<std::size_t>(j)];
    TLegendeB& nyq = s.legendes[4];
    nyq.numPtL[0] = j;
    nyq.xFL[0] = p.ReZ;
    nyq.yFL[0] = p.ImZ;
    nyq.xCL[0] = static_cast<float>(nyq.xFL[0] + (e.ReZ2 - e.ReZ1) / 5);
    nyq.yCL[0] = static_cast<float>(nyq.yFL[0] + (e.ImZ2 - e.ImZ1) / 5);
  }
  // frequence lists the series whose frequency legends were placed above, nyquist those having at
  // least one point; the call must come after the positions are set.
  EcarteBoitesZ(dm, e, frequence, nyquist);
}

}  // namespace

void PrepareCLBDesLegendes(const TDonnees& dm, TListesEnr& l) {
  const auto voies = Dessinees(dm.VD, dm.nbVD, dm.VM, [](const TVoieMesuree& v) { return v.sEnteteVMX; });
  // The sweep's own item stays first.
  if (l.CLBEnrSensBalX.empty()) l.CLBEnrSensBalX.push_back({QString(), true, true, -1});
  Reconstruit(l.CLBEnrSensBalX, voies, 1);
  l.CLBEnrSensBalX[0].actif = dm.modeGeneral == 0;
  Reconstruit(l.CLBEnrLegendes, voies, 0);
  // Disabled rather than unchecked: MAJLD skips the item in XY, and its mark is still there on
  // return to the sweep.
  for (TElementListe& e : l.CLBEnrLegendes) e.actif = !(dm.modeGeneral == 1 && e.serie == dm.VoieAbsDo);

  const bool multi = dm.TypeSpectre == 0 && dm.modeSpectre2 == 1;
  const auto spectres = Dessinees(dm.CDS, dm.nbCDS, dm.VMS, [](const TVoieMesureeSpectre& v) { return v.sEnteteVMS; });
  if (multi) {
    Reconstruit(l.CLBEnrSensSpectreX, spectres, 0);
    Reconstruit(l.CLBEnrLegendesSpectre, spectres, 0);
  } else {
    // Outside the several-spectra display the list holds just spectrum 0, checked anew each time,
    // and the marks set before are dropped.
    l.CLBEnrSensSpectreX.clear();
    if (!dm.VMS.empty()) l.CLBEnrSensSpectreX.push_back({dm.VMS[0].sEnteteVMS, true, true, 0});
    l.CLBEnrLegendesSpectre.clear();
  }
  l.CLBEnrLegendesSpectreVisible = multi;
  Reconstruit(l.CLBEnrLegendesBode, Dessinees(dm.CDB, dm.nbCDB, dm.CMB, [](const TSerieBode& s) { return s.sEnteteCMB; }), 0);
  Reconstruit(l.CLBEnrLegendesZ, Dessinees(dm.CDZ, dm.nbCDZ, dm.CMZ, [](const TSerieZ& s) { return s.sEnteteCMZ; }), 0);
}

void MAJLD(TDonnees& dm, const TListesEnr& l) {
  // Leads from a list position to the rank field of the series drawn there; null when either index
  // is out of range, and Montrees then lists the legend without writing a rank.
  auto place = [](const std::vector<int>& D, int i, auto& series) -> std::int32_t* {
    if (i >= static_cast<int>(D.size())) return nullptr;
    const int k = D[static_cast<std::size_t>(i)];
    if (k < 0 || k >= static_cast<int>(series.size())) return nullptr;
    auto& s = series[static_cast<std::size_t>(k)];
    // Bode and impedance series have an array of legends but a single rank, kept in the first.
    if constexpr (requires { s.legende; }) return &s.legende.posLD;
    else return &s.legendes[0].posLD;
  };
  switch (dm.modeGeneral) {
    case 0:
    case 1: Montrees(l.CLBEnrLegendes, dm.nbVD, dm.LDX, dm.nbLDX, [&](int i) { return place(dm.VD, i, dm.VM); }); break;
    case 2:
      if (dm.TypeSpectre != 0 || dm.modeSpectre2 != 1) {
        dm.nbLDS = 0;
        dm.LDS.clear();
        if (!dm.VMS.empty()) dm.VMS[0].legende.posLD = 0;
      } else {
        Montrees(l.CLBEnrLegendesSpectre, dm.nbCDS, dm.LDS, dm.nbLDS, [&](int i) { return place(dm.CDS, i, dm.VMS); });
      }
      break;
    case 3: Montrees(l.CLBEnrLegendesBode, dm.nbCDB, dm.LDB, dm.nbLDB, [&](int i) { return place(dm.CDB, i, dm.CMB); }); break;
    case 4: Montrees(l.CLBEnrLegendesZ, dm.nbCDZ, dm.LDZ, dm.nbLDZ, [&](int i) { return place(dm.CDZ, i, dm.CMZ); }); break;
    default: break;
  }
}

void PreparePosLegendesX(TDonnees& dm, const TEcranOscillo& e) {
  switch (dm.modeGeneral) {
    case 0:
    case 1: PlaceBalayage(dm, e); break;
    case 2: PlaceSpectre(dm, e); break;
    case 3: PlaceBode(dm, e); break;
    case 4: PlaceZ(dm, e); break;
    default: break;
  }
}
