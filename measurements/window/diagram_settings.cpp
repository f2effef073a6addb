/*
 * Carries changes of the Bode and impedance diagrams, of their scales and ranges, and of the XY
 * abscissa into the measurement record, then onto the graph screen and the registered extra
 * screens. The setters of diagrams and scales compare with the record first and return early when
 * nothing differs; otherwise they store, prepare graduations, size the diagrams, and last have the
 * host restore the zoom and draw. The graph screen's limits are the reference the other screens
 * receive. Free functions build combo lists from the record and find the points inside the drawn
 * frequency range.
 */
#include "measurements/window/diagram_settings.h"

#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "measurements/window/general_modes.h"
#include "measurements/window/series_table_model.h"
#include "scope/analysis/impedance_ranges.h"

namespace {

template <typename T>
bool IndexDans(const std::vector<T>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size());
}

QString ItemAxe(const QString& entete, float sensibiliteParDivision) {
  return EnteteSansPrefixe(entete) + QStringLiteral(" - ") + FormateNombre(4, 4, sensibiliteParDivision) + QStringLiteral("V/div");
}

// Expects points in ascending frequency. For 10, 100 and 1000 with a range of 50 to 500, kMin and
// kMax are both 1. When no point lies inside, kMin exceeds kMax: 200 to 500 gives 2 and 1, and an
// empty series gives 0 and -1, so a loop from kMin to kMax does nothing.
template <typename TPoint>
void Limites(const std::vector<TPoint>& points, int nb, float f1, float f2, std::int32_t& kMin, std::int32_t& kMax) {
  // The recorded count may exceed the points held; the smaller of the two bounds both scans.
  nb = std::min<int>(nb, static_cast<int>(points.size()));
  // Both loop conditions are negated comparisons, so a NaN frequency is passed over instead of
  // being taken as a limit.
  int k = 0;
  while (k < nb && !(points[static_cast<std::size_t>(k)].fr2 >= f1)) ++k;
  kMin = k;
  k = nb - 1;
  while (k >= 0 && !(points[static_cast<std::size_t>(k)].fr2 <= f2)) --k;
  kMax = k;
}

}  // namespace

// Only the first separator counts: "a//b//c" gives "b//c", and a text without one comes back
// whole.
QString TexteItemAbscisse(const QString& texte) {
  const auto i = texte.indexOf(QStringLiteral("//"));
  return i >= 0 ? texte.mid(i + 2) : texte;
}

TListeCombo ListeVoiesAbscisse(const TDonnees& dm) {
  TListeCombo l;
  for (int i = 0; i < dm.nbVD && i < static_cast<int>(dm.VD.size()); ++i) {
    const int k = dm.VD[static_cast<std::size_t>(i)];
    // A drawn index without a channel is skipped in both lists, which keeps items and voies
    // parallel.
    if (!IndexDans(dm.VM, k)) continue;
    l.items.push_back(dm.VM[static_cast<std::size_t>(k)].sEnteteVMX);
    l.voies.push_back(k);
    // The selection is a position in the list, not i: after a skipped entry the two differ.
    if (k == dm.VoieAbsDo) l.selection = static_cast<int>(l.items.size()) - 1;
  }
  return l;
}

TListeCombo ListeAxes(const TDonnees& dm) {
  TListeCombo l;
  if (dm.modeGeneral <= 1) {
    for (int i = 0; i < dm.nbVD && i < static_cast<int>(dm.VD.size()); ++i) {
      const int k = dm.VD[static_cast<std::size_t>(i)];
      if (!IndexDans(dm.VM, k) || (dm.modeGeneral == 1 && k == dm.VoieAbsDo)) continue;
      const TVoieMesuree& v = dm.VM[static_cast<std::size_t>(k)];
      // decalVM divides the sensitivity, so 2 with a decalVM of 4 is listed as 0.5; zero would
      // divide by zero and leaves the sensitivity as it is.
      l.items.push_back(ItemAxe(v.sEnteteVMX, v.decalVM != 0 ? v.sensVM / v.decalVM : v.sensVM));
      l.voies.push_back(k);
      // Only mode 0 preselects an axis here; in mode 1 the selection stays at -1.
      if (dm.modeGeneral == 0 && k == dm.voieQuadrilleeBal) l.selection = static_cast<int>(l.items.size()) - 1;
    }
  } else if (dm.modeGeneral == 2) {
    for (int i = 0; i < dm.nbCDS && i < static_cast<int>(dm.CDS.size()); ++i) {
      const int k = dm.CDS[static_cast<std::size_t>(i)];
      if (!IndexDans(dm.VMS, k)) continue;
      const TVoieMesureeSpectre& v = dm.VMS[static_cast<std::size_t>(k)];
      l.items.push_back(ItemAxe(v.sEnteteVMS, v.zoomOSpecVMS != 0 ? v.sensVMS / v.zoomOSpecVMS : v.sensVMS));
      l.voies.push_back(k);
      if (k == dm.voieQuadrilleeSpectre_X) l.selection = static_cast<int>(l.items.size()) - 1;
    }
  }
  return l;
}

// Outside modes 3 and 4 no series is touched, so earlier limits remain.
void rechercheLimitesFreqDessinees(TDonnees& dm, const TEcranOscillo& e) {
  if (dm.modeGeneral == 3)
    for (int i = 0; i < dm.nbCourbesBode && i < static_cast<int>(dm.CMB.size()); ++i) {
      TSerieBode& s = dm.CMB[static_cast<std::size_t>(i)];
      Limites(s.VBode, s.nbVBode, e.fg1BodeZ, e.fg2BodeZ, s.kMinB, s.kMaxB);
    }
  else if (dm.modeGeneral == 4)
    for (int i = 0; i < dm.nbCourbesZ && i < static_cast<int>(dm.CMZ.size()); ++i) {
      TSerieZ& s = dm.CMZ[static_cast<std::size_t>(i)];
      Limites(s.VZ, s.nbVZ, e.fg1BodeZ, e.fg2BodeZ, s.kMinB, s.kMaxB_);
    }
}

// The graph screen comes first and null entries are dropped, so callers can use each pointer
// directly.
std::vector<TEcranOscillo*> TReglagesDiagrammes::Ecrans() {
  std::vector<TEcranOscillo*> r{&graphe_};
  for (TEcranOscillo* e : autresEcrans)
    if (e != nullptr) r.push_back(e);
  return r;
}

bool TReglagesDiagrammes::setModesBodeExp(const std::array<bool, 4>& modes) {
  if (modes == dm_.ModesBode) return false;
  dm_.ModesBode = modes;
  if (std::none_of(modes.begin(), modes.end(), [](bool b) { return b; })) {
    // At least one Bode diagram is always shown.
    dm_.ModesBode[0] = true;
    // The host is told about the forced diagram so that its button agrees with the record.
    hote_.presseSBBodeGain();
  }
  const auto& m = dm_.ModesBode;
  for (TEcranOscillo* e : Ecrans()) {
    e->PrepareQuadBodeZV(graphe_.fg1BodeZ, graphe_.fg2BodeZ);
    e->dimensionnementBode(m[0], m[1], m[2], m[3], dm_.typeEchBodeGain, dm_.typeEchBodeZFreq);
  }
  hote_.OscilloSetZoomCourant();
  hote_.Dessine();
  hote_.setModeFenetreMesures(dm_.modeGeneral);
  return true;
}

bool TReglagesDiagrammes::setBodeTypeEchExp(int typeFreq, int typeGain) {
  if (typeFreq == dm_.typeEchBodeZFreq && typeGain == dm_.typeEchBodeGain) return false;
  dm_.typeEchBodeZFreq = typeFreq;
  dm_.typeEchBodeGain = typeGain;
  // Packs both scales into one number: with values 0 or 1, frequency 1 and gain 1 give 3, and each
  // pair has its own code.
  dm_.typeEchBodeGlobal = typeFreq + 2 * typeGain;
  // Bode and impedance share one frequency scale in the record, so both screen fields change
  // together.
  for (TEcranOscillo* e : Ecrans()) e->typeEchBodeFreqE = e->typeEchZFreqE = typeFreq;
  const auto& m = dm_.ModesBode;
  graphe_.PrepareQuadBodeZV(graphe_.fg1BodeZ, graphe_.fg2BodeZ);
  graphe_.PrepareQuadBodeHTrGain(graphe_.Trg1, graphe_.Trg2, graphe_.phaseG1, graphe_.phaseG2, graphe_.propGainPhase, typeGain);
  graphe_.prepareQuadBodeNyquist(graphe_.ReNyqG1Ut, graphe_.ReNyqG2Ut, graphe_.ImagNyqG1Ut, graphe_.ImagNyqG2Ut);
  for (TEcranOscillo* e : Ecrans()) {
    if (e != &graphe_) e->PrepareQuadBodeZV(graphe_.fg1BodeZ, graphe_.fg2BodeZ);
    // The gain scale goes before the frequency scale here, the reverse of this method's
    // parameters; dimensionnementZ takes the frequency first.
    e->dimensionnementBode(m[0], m[1], m[2], m[3], typeGain, typeFreq);
  }
  hote_.OscilloSetZoomCourant();
  hote_.Dessine();
  return true;
}

bool TReglagesDiagrammes::setModesZExp(const std::array<bool, 5>& modes) {
  if (modes == dm_.ModesZ) return false;
  dm_.ModesZ = modes;
  if (std::none_of(modes.begin(), modes.end(), [](bool b) { return b; })) {
    dm_.ModesZ[2] = true;
    hote_.presseSBZModZ();
  }
  analyse_bodez::MAJTousExtremesZ2(dm_);
  analyse_bodez::PrepareZZExtremes(dm_, 2);
  // Raising this flag makes calibragesZ reload the modulus and phase limits from the extremes just
  // computed.
  dm_.recalibrerZZ = true;
  calibragesZ();
  const auto& m = dm_.ModesZ;
  const TEcranOscillo& g = graphe_;
  graphe_.PrepareQuadBodeZV(g.fg1BodeZ, g.fg2BodeZ);
  // Copied by value because the loop starts with the graph screen itself: all screens then get the
  // same limits even if that call changes its members.
  const float Z1 = g.Z1Ut, Z2 = g.Z2Ut, L1 = g.LogZ1Ut, L2 = g.LogZ2Ut, P1 = g.PhiZ1, P2 = g.PhiZ2, prop = g.propZZ_Phase;
  for (TEcranOscillo* e : Ecrans()) {
    if (e != &graphe_) e->PrepareQuadBodeZV(g.fg1BodeZ, g.fg2BodeZ);
    e->PrepareQuadZHorZ(Z1, Z2, L1, L2, P1, P2, prop, dm_.typeEchZZ);
    e->dimensionnementZ(m[0], m[1], m[2], m[3], m[4], dm_.typeEchBodeZFreq, dm_.typeEchZZ);
  }
  hote_.OscilloSetZoomCourant();
  hote_.Dessine();
  hote_.setModeFenetreMesures(dm_.modeGeneral);
  return true;
}

void TReglagesDiagrammes::calibragesZ() {
  TDonnees& d = dm_;
  if (d.recalibrerNyqZ) {
    d.ZReMin = d.ReZMin2;
    d.ZReMax = d.ReZMax2;
    d.ZImMin = d.ImZMin2;
    d.ZImMax = d.ImZMax2;
    analyse_bodez::LargeurMinimaleNyquistZ(d.ZReMin, d.ZReMax, d.ZImMin, d.ZImMax);
    for (TEcranOscillo* e : Ecrans()) e->prepareQuadZNyq(d.ZReMin, d.ZReMax, d.ZImMin, d.ZImMax);
  }
  // Either flag reloads modulus and phase together, since a single call hands both ranges to a
  // screen.
  if (d.recalibrerZZ || d.recalibrerPhiZ) {
    d.ZUtMin = d.ZZUtMin2;
    d.ZUtMax = d.ZZUtMax2;
    d.LogZUtMin = d.LogZUtMin2;
    d.LogZUtMax = d.LogZUtMax2;
    d.PhiZMin = d.PhiZMin2;
    d.PhiZMax = d.PhiZMax2;
    for (TEcranOscillo* e : Ecrans())
      e->PrepareQuadZHorZ(d.ZUtMin, d.ZUtMax, d.LogZUtMin, d.LogZUtMax, d.PhiZMin, d.PhiZMax, 0.5f, d.typeEchZZ);
  }
  if (!d.recalibrerNyqZ && !d.recalibrerZZ && !d.recalibrerPhiZ) return;
  const auto& m = d.ModesZ;
  for (TEcranOscillo* e : Ecrans()) e->dimensionnementZ(m[0], m[1], m[2], m[3], m[4], d.typeEchBodeZFreq, d.typeEchZZ);
}

bool TReglagesDiagrammes::setZTypeEchExp(int typeFreq, int typeZZ) {
  if (typeFreq == dm_.typeEchBodeZFreq && typeZZ == dm_.typeEchZZ) return false;
  dm_.typeEchBodeZFreq = typeFreq;
  dm_.typeEchZZ = typeZZ;
  dm_.typeEchZGlobal = typeFreq + 2 * typeZZ;
  for (TEcranOscillo* e : Ecrans()) e->typeEchBodeFreqE = e->typeEchZFreqE = typeFreq;
  graphe_.typeEchZZE = typeZZ;
  const auto& m = dm_.ModesZ;
  const TEcranOscillo& g = graphe_;
  graphe_.PrepareQuadBodeZV(g.fg1BodeZ, g.fg2BodeZ);
  graphe_.PrepareQuadZHorZ(g.Z1Ut, g.Z2Ut, g.LogZ1Ut, g.LogZ2Ut, g.PhiZ1, g.PhiZ2, g.propZZ_Phase, typeZZ);
  for (TEcranOscillo* e : Ecrans()) {
    if (e != &graphe_) e->PrepareQuadBodeZV(g.fg1BodeZ, g.fg2BodeZ);
    e->dimensionnementZ(m[0], m[1], m[2], m[3], m[4], typeFreq, typeZZ);
  }
  hote_.OscilloSetZoomCourant();
  hote_.Dessine();
  return true;
}

void TReglagesDiagrammes::MAJLimitesFrequences() {
  // The limits start inverted, so without a series fmin stays above fmax and the test below
  // detects it.
  float fmin = 1e9f, fmax = 1e-9f;
  for (int i = 0; i < dm_.nbCourbesZ && i < static_cast<int>(dm_.CMZ.size()); ++i) {
    const TSerieZ& s = dm_.CMZ[static_cast<std::size_t>(i)];
    fmin = std::min(fmin, s.frMinVM);
    fmax = std::max(fmax, s.frMaxVM);
  }
  // No series: the range drawn stays. One frequency: a range of a decade around it.
  if (!(fmin < fmax)) {
    // A single frequency of 1000 becomes about 316 to 3162. Zero or a negative value cannot be
    // widened by a ratio, so the range is kept.
    if (!(fmin == fmax && fmin > 0)) return;
    fmin /= std::sqrt(10.0f);
    fmax *= std::sqrt(10.0f);
  }
  graphe_.fg1BodeZ = fmin;
  graphe_.fg2BodeZ = fmax;
  for (TEcranOscillo* e : Ecrans()) e->PrepareQuadBodeZV(fmin, fmax);
}

// The window comes to the front even when the channel is refused. A change needs at least two
// drawn channels and an index within both the recorded count and the stored channels.
void TReglagesDiagrammes::setVoieAbscisse(int voie, TListesEnr& listes) {
  hote_.fenetreSousModeAuPremierPlan();
  if (dm_.nbVD <= 1 || voie < 0 || voie >= std::min<int>(dm_.nbVM, static_cast<int>(dm_.VM.size()))) return;
  // Kept so that the legend entry of the former abscissa can be enabled again below.
  AncVoieAbsDo = dm_.VoieAbsDo;
  dm_.VoieAbsDo = voie;
  MAJidxVoies(dm_);
  // Must follow the change of VoieAbsDo, because ListeAxes leaves out the current abscissa.
  hote_.MAJCbAxes();
  for (TElementListe& e : listes.CLBEnrLegendes) {
    // If the channel was already the abscissa, both tests match and the second wins: its entry
    // ends disabled.
    if (e.serie == AncVoieAbsDo) e.actif = true;
    if (e.serie == dm_.VoieAbsDo) e.actif = false;
  }
  MAJLD(dm_, listes);
  hote_.OscilloSetZoomCourant();
  hote_.Dessine();
}
