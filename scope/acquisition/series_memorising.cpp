/*
 * Copies the series just acquired from the source record DM1 into the measurement window's record
 * DM2, replacing the curves held there or appending to them. MEMORISESERIES checks that there is
 * something to store, passes on the settings common to the modes, hands over to one method per
 * mode and ends with finCommune. Each mode method moves the counts on first, because the index of
 * the first new series, the vector sizes and the drawn lists derive from them. Display ranges and
 * preselections follow once the series are in place, since they are worked out from the stored
 * data.
 */
#include "scope/acquisition/series_memorising.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "scope/acquisition/acquisition_engine.h"
#include "scope/acquisition/impedance_extremes.h"

namespace {

// Half-width in radians of the smallest phase range that an appending store gives the screen:
// about 0.157, or 9 degrees on either side of zero.
constexpr float kPiSur20 = static_cast<float>(std::numbers::pi / 20);

// A negative argument wraps to a huge index, so a value that may be negative needs a clamp or a
// sign test before it gets here.
std::size_t Idx(std::int64_t i) { return static_cast<std::size_t>(i); }

// The elements 0 .. n-1 of `source` into `cible` sized n (missing source elements give zeros).
template <class T>
void CopiePrefixe(std::vector<T>& cible, const std::vector<T>& source, std::int64_t n) {
  // A negative n counts as zero. With n = 5 and three source elements, the target gets those three
  // and then two zeros. The two vectors must be distinct, because assign wipes the target before
  // the copy reads the source.
  const std::size_t taille = Idx(std::max<std::int64_t>(n, 0));
  cible.assign(taille, T{});
  std::copy_n(source.begin(), std::min(taille, source.size()), cible.begin());
}

// The series index of a physical channel in the new block: its place among the stored series,
// or the first new series when the channel is none, inactive or out of the block.
int IndexDansBloc(const std::array<int, 4>& CnxDansVM, int canal, int n, int premier) {
  // With premier = 4, n = 2 and CnxDansVM[2] = 1, channel 2 gives 5, while channel -1 gives 4. The
  // test against n keeps a stale place from pointing beyond the block.
  int k = 0;
  if (canal >= 0 && canal < 4) {
    const int place = CnxDansVM[Idx(canal)];
    if (place >= 0 && place < n) k = place;
  }
  return premier + k;
}

// A bound that a value that is not a number leaves as it is.
float PlusPetit(float borne, float v) { return std::isnan(v) || !(v < borne) ? borne : v; }
// The test is written so that a bound which is itself not a number stays too, comparisons with it
// being false. The same holds for PlusPetit.
float PlusGrand(float borne, float v) { return std::isnan(v) || !(v > borne) ? borne : v; }

// One display range of the Bode and impedance screens: the screen's fields and the series'
// extremes it is folded from, with the starting values of the fold.
template <class Serie>
struct TPlage {
  // Pointers to members let one loop serve every row and both series types. Swapping a low and a
  // high field here still compiles, as they have the same type.
  float TEcranOscillo::*bas;
  float TEcranOscillo::*haut;
  float Serie::*min;
  float Serie::*max;
  // Starting values with the low one above the high one are replaced by the first valid series.
  // Starting values in natural order, such as -0.05 and 0.05, act instead as a minimum range that
  // the series can only widen.
  float departBas, departHaut;
};

// Folds the series' extremes row by row, then widens the result with the bounds of ecranO and
// writes it into e. The former bounds of e play no part, so repeating the call with the same input
// gives the same ranges.
template <class Serie, std::size_t N>
void PlagesDesSeries(TEcranOscillo& e, const TEcranOscillo& ecranO, const std::vector<Serie>& series,
                     int nbSeries, const std::array<TPlage<Serie>, N>& plages) {
  // The count is held to the vector's real size, so a count that is too large or negative cannot
  // lead outside it.
  const std::size_t n = std::min(series.size(), Idx(std::max(nbSeries, 0)));
  for (const TPlage<Serie>& p : plages) {
    float bas = p.departBas, haut = p.departHaut;
    for (std::size_t i = 0; i < n; ++i) {
      bas = PlusPetit(bas, series[i].*p.min);
      haut = PlusGrand(haut, series[i].*p.max);
    }
    // With series minima of 20 and 50 and a screen bound of 10, the low bound becomes 10; with a
    // screen bound of 100 it becomes 20.
    e.*p.bas = PlusPetit(ecranO.*p.bas, bas);
    e.*p.haut = PlusGrand(ecranO.*p.haut, haut);
  }
}

// Lists the ranges that Bode and impedance series have in common. The flag changes only the
// starting values of the Trg row, which are crossed in both cases.
template <class Serie>
std::array<TPlage<Serie>, 6> PlagesCommunes(bool impedance) {
  using E = TEcranOscillo;
  // The frequency, gain and Trg rows start crossed and so take their extent from the series; the
  // phase and the two Nyquist rows start as minimum ranges around zero.
  return {{{&E::fg1BodeZ, &E::fg2BodeZ, &Serie::frMinVM, &Serie::frMaxVM, 1e9f, 1e-9f},
           {&E::gg1, &E::gg2, &Serie::dbMinVM, &Serie::dbMaxVM, 10, -10},
           {&E::Trg1, &E::Trg2, &Serie::trMinVM, &Serie::trMaxVM, impedance ? 1e9f : 10.0f,
            impedance ? -1.0f : 0.1f},
           {&E::phaseG1, &E::phaseG2, &Serie::phiMinVM, &Serie::phiMaxVM, -kPiSur20, kPiSur20},
           {&E::ReNyqG1, &E::ReNyqG2, &Serie::TrReMinVM, &Serie::TrReMaxVM, -0.05f, 0.05f},
           {&E::ImagNyqG1, &E::ImagNyqG2, &Serie::TrImMinVM, &Serie::TrImMaxVM, -0.05f, 0.05f}}};
}

// The screen fields of the ranges: those of both analysers, then the impedance's own.
using ChampEcran = float TEcranOscillo::*;
constexpr std::array<ChampEcran, 12> kPlagesBode = {
    &TEcranOscillo::fg1BodeZ, &TEcranOscillo::fg2BodeZ, &TEcranOscillo::gg1,     &TEcranOscillo::gg2,
    &TEcranOscillo::Trg1,     &TEcranOscillo::Trg2,     &TEcranOscillo::phaseG1, &TEcranOscillo::phaseG2,
    &TEcranOscillo::ReNyqG1,  &TEcranOscillo::ReNyqG2,  &TEcranOscillo::ImagNyqG1,
    &TEcranOscillo::ImagNyqG2};
// The order matters: low and high bounds alternate, and plagesBodeZ pairs row r of its extremes
// with elements 2r and 2r + 1. A new pair here needs a row at the same place there.
constexpr std::array<ChampEcran, 14> kPlagesZ = {
    &TEcranOscillo::Z1Ut,      &TEcranOscillo::Z2Ut,      &TEcranOscillo::ReZ1,    &TEcranOscillo::ReZ2,
    &TEcranOscillo::ImZ1,      &TEcranOscillo::ImZ2,      &TEcranOscillo::LogZ1Ut, &TEcranOscillo::LogZ2Ut,
    &TEcranOscillo::PhiZ1,     &TEcranOscillo::PhiZ2,     &TEcranOscillo::ReNyqZ1Ut,
    &TEcranOscillo::ReNyqZ2Ut, &TEcranOscillo::ImNyqZ1Ut, &TEcranOscillo::ImNyqZ2Ut};

template <std::size_t N>
void CopieChamps(TEcranOscillo& cible, const TEcranOscillo& source, const std::array<ChampEcran, N>& champs) {
  for (ChampEcran c : champs) cible.*c = source.*c;
}

// The counts of one family for a replacing or appending memorising of k series.
struct TComptes {
  // References into the record, so Compte updates it directly. All six have the same type and are
  // filled by position, which means that a wrong order in a caller's braces compiles without
  // complaint.
  std::int32_t& nb;
  std::int32_t& ancNb;
  std::int32_t& nbDessinees;
  std::int32_t& ancNbDessinees;
  std::int32_t& dernMAJ;
  std::int32_t& dernDessineeMAJ;
};

// Appending k = 2 to nb = 3 gives ancNb = 3 and nb = 5, so the new series occupy 3 and 4;
// replacing gives 0 and 2. In both cases ancNb is the index of the first new series, which callers
// read afterwards. The two last-updated indexes are reset only when replacing, since the series
// they refer to otherwise stay in place.
void Compte(TComptes c, bool ajout, int k) {
  if (ajout) {
    c.ancNb = c.nb;
    c.nb += k;
    c.ancNbDessinees = c.nbDessinees;
    c.nbDessinees += k;
  } else {
    c.ancNb = 0;
    c.nb = k;
    c.ancNbDessinees = 0;
    c.nbDessinees = k;
    c.dernMAJ = -1;
    c.dernDessineeMAJ = -1;
  }
}

// The fields of a Bode or impedance series that memorising copies, the points aside.
template <class Serie>
void CopieExtremes(Serie& t, const Serie& s) {
  t.frMaxVM = s.frMaxVM;
  t.frMinVM = s.frMinVM;
  t.trMaxVM = s.trMaxVM;
  t.trMinVM = s.trMinVM;
  t.dbMaxVM = s.dbMaxVM;
  t.dbMinVM = s.dbMinVM;
  t.phiMaxVM = s.phiMaxVM;
  t.phiMinVM = s.phiMinVM;
  t.TrReMinVM = s.TrReMinVM;
  t.TrReMaxVM = s.TrReMaxVM;
  t.TrImMinVM = s.TrImMinVM;
  t.TrImMaxVM = s.TrImMaxVM;
  t.CourbePhaseDessinee = s.CourbePhaseDessinee;
}

const QString kPrefixeMemorisee = QStringLiteral("NM//");

// The first n series of a Bode or impedance family memorised: all when the memorising replaces,
// those not memorised yet when it appends. The record's counts move on (Compte), and each copy
// goes behind the series it holds already and behind its drawn ones: drawn, under the memorised
// name prefix, with its whole index range; the source is marked memorised. `copie(c, s, d)`
// copies what the family holds of its own (count, points, extremes, colour, name of its
// diagrams) and d, its drawn place.
template <class Serie, class Copie>
void MemoriseSeries(std::vector<Serie>& source, std::size_t n, bool ajout, TComptes comptes,
                    std::vector<Serie>& cible, TArrayOfInteger& dessinees, Copie copie) {
  // Counting takes a pass of its own because the vectors must have their final size before
  // references into them are taken. When appending three series of which the first is already
  // memorised, k is 2.
  int k = 0;
  for (std::size_t i = 0; i < n; ++i) k += (!ajout || !source[i].memorisee) ? 1 : 0;
  Compte(comptes, ajout, k);
  // When appending, resize keeps the earlier series. When replacing, it does not reset the
  // elements it reuses, so a field set neither below nor by copie keeps the value of the former
  // curve.
  cible.resize(Idx(comptes.nb));
  dessinees.resize(Idx(comptes.nbDessinees));
  int m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Serie& s = source[i];
    if (ajout && s.memorisee) continue;
    // Series index and drawn place are counted separately, as a record may hold more series than
    // it draws. With ancNb = 5 and ancNbDessinees = 3, the first new series is number 5 at drawn
    // place 3.
    const int t = comptes.ancNb + m;
    const int d = comptes.ancNbDessinees + m;
    Serie& c = cible[Idx(t)];
    c.kMinB = 0;
    c.kMinR = 0;
    c.dessinee = true;
    // Must come before copie, which takes the displayed name from this prefixed base name.
    c.sEnteteBase = kPrefixeMemorisee + s.sEnteteBase;
    copie(c, s, d);
    dessinees[Idx(d)] = t;
    // A later appending store skips this series, which prevents duplicates; a replacing store
    // ignores the mark and takes it again.
    s.memorisee = true;
    ++m;
  }
}

}  // namespace

// A maximum that is not a number is dealt with first and gets the microvolt scale, so
// UniteAffichageSerie receives only real numbers.
void UniteSerieBalXY(float max, float& mult, QString& unite) {
  if (std::isnan(max)) {
    mult = 1000000;
    unite = QStringLiteral("µV");
    return;
  }
  UniteAffichageSerie(max, mult, unite);
}

// A norm of 2.5 is shown in V with factor 1, 0.02 in mV with factor 1000 and 0.0005 in µV with
// factor 1000000. Zero and a value that is not a number fail both comparisons and end in µV.
void UniteSerieSpectre(float normeC, float& mult, QString& unite) {
  if (normeC >= 0.001f && normeC >= 1) {
    mult = 1;
    unite = QStringLiteral("V");
  } else if (normeC >= 0.001f) {
    mult = 1000;
    unite = QStringLiteral("mV");
  } else {
    mult = 1000000;
    unite = QStringLiteral("µV");
  }
}

TMemorisationSeries::TMemorisationSeries(TDonnees& dm1, const TEcranOscillo& ecranO,
                                         const TSourceMemorisation& source,
                                         TDrapeauxMemorisation& drapeaux, TLienFenetreMesures& fenetre,
                                         THoteMemorisation& hote)
    : DM1(dm1), DM2(fenetre.DM2()), EcranO(ecranO), s_(source), d_(drapeaux), f_(fenetre), h_(hote) {}

// Decides whether a store may touch the record at all. Sweep and XY need points in the chosen
// frame as well as their flag; the other modes go by the flag alone, and an unlisted mode has
// nothing to store.
bool DonneesAMemoriser(const TDonnees& dm) {
  switch (dm.modeGeneral) {
    case mgBalayage:
    case mgXY: {
      const int f = dm.trameAMemo == 1 ? 1 : 0;
      return dm.BalXYDispoDo && dm.nbPtsTrame1[static_cast<std::size_t>(f)] > 0;
    }
    case mgSpectre:
      return dm.spectreDispoDo;
    case mgBode:
      return dm.BodeDispoDo;
    case mgZ:
      return dm.ZDispoDo;
    default:
      return false;
  }
}

// Entry point of a store. The check comes before any write, so a refused store leaves both records
// and the screens as they were and merely tells the host.
void TMemorisationSeries::MEMORISESERIES() {
  // Without acquired data a store would put zeros, or nothing but cleared flags, over the
  // stored curves.
  if (!DonneesAMemoriser(DM1)) {
    h_.rienAMemoriser();
    return;
  }
  DM1.heureAcq = s_.maintenant;
  DM2.heureAcq = s_.maintenant;
  DM2.typeCentraleDo = s_.typeCentrale;
  DM2.nomCentraleDo = s_.nomCentrale;
  for (TEcranOscillo* e : {&f_.ecranOExp(), &f_.ecranEnrI(), &f_.ecranImpAp()}) {
    e->clEcranO = EcranO.clEcranO;
    // A scope screen not yet laid out as a diagram has no size coefficient: the screen keeps its own.
    if (EcranO.codivE > 0) e->codivE = EcranO.codivE;
  }
  DM2.modeGeneral = DM1.modeGeneral;
  DM2.sDateAcq0 = DM1.sDateAcq0;
  DM2.sDateAcqs = DM1.sDateAcqs;
  // The bounded index is both stored and used to look up the number of vertical divisions, so the
  // two fields agree even if the scope screen's own index is out of range.
  const int index = IndexNbDivBorne(EcranO.indexNbDivV_BalXY);
  // The screen from ecranOExp is left out here: balayageXY and bode set its divisions through
  // setNbDiv_BalXY, impedance does so when appending, and spectre uses setNbDiv_Spec for all three
  // screens.
  for (TEcranOscillo* e : {&f_.ecranImpAp(), &f_.ecranEnrI()}) {
    e->indexNbDivV_BalXY = index;
    e->nbDivVO = kNbDivVerticales[Idx(index)];
    e->nbDivHO = EcranO.nbDivHO;
  }
  switch (DM1.modeGeneral) {
    case mgBalayage:
    case mgXY:
      balayageXY();
      break;
    case mgSpectre:
      spectre();
      break;
    case mgBode:
      bode();
      break;
    case mgZ:
      impedance();
      break;
    default:
      break;
  }
  finCommune();
}

void TMemorisationSeries::balayageXY() {
  if (!DM1.BalXYDispoDo) return;
  // The announced count is limited to the series that exist: nbVM = 3 with two elements in VM
  // stores two.
  const int n = std::clamp<int>(DM1.nbVM, 0, static_cast<int>(DM1.VM.size()));
  TEcranOscillo& ecranOExp = f_.ecranOExp();
  ecranOExp.setNbDiv_BalXY(EcranO.indexNbDivV_BalXY, EcranO.nbDivHO);
  DM2.BalXYDispoDo = true;
  const bool ajout = d_.AjouterLesCourbesBALXY;
  // From here nbVM and nbVD are the new totals, and ANbVM and AnbVD the places where the new block
  // begins.
  Compte({DM2.nbVM, DM2.ANbVM, DM2.nbVD, DM2.AnbVD, DM2.dernVMMAJ, DM2.dernVDMAJ}, ajout, n);
  if (!ajout) {
    ecranOExp.ZoomIndexO = 100;
    ecranOExp.zoomO = 1.0f;
    DM2.voieQuadrilleeBal = 0;
    DM2.voieQuadrilleeXY = 0;
  }
  DM1.dtPretrigDo = s_.dtPretrig;
  // Completes the source series with their unit and the settings of their channels. This has to
  // precede the copy into DM2 below, which reads these fields from DM1.
  for (int i = 0; i < n; ++i) {
    TVoieMesuree& v = DM1.VM[Idx(i)];
    UniteSerieBalXY(v.max, v.multVM, v.sUniteVM);
    // A series beyond the fourth, or one without a valid channel, skips the lookup and keeps the
    // settings it already had.
    const int c = i < 4 ? s_.CnxActifsBalXY[Idx(i)] : -1;
    if (c < 0 || c >= 4) continue;
    const std::size_t k = Idx(c);
    v.posVertVM = s_.posVertX[k];
    v.idxSensibVM = s_.idxSensibX[k];
    v.sensVM = s_.sensX[k];
    v.sSensVM = s_.sSens[k];
    v.calVM = s_.calibre[k];
    v.incertEchVM = s_.incertEch[k];
    v.decalVM = s_.decalSensActif[k] ? s_.decalSens_[k] : 1.0f;
  }
  const int premier = DM2.ANbVM;
  // The former choice has to be saved before the next line overwrites it.
  f_.etat().AncVoieAbsDo = DM2.VoieAbsDo;
  DM2.VoieAbsDo = IndexDansBloc(s_.CnxDansVM, s_.CanalAbsPhys, n, premier);

  // Only the chosen frame is stored, and it becomes frame 0 of the record whatever its number in
  // the source. Hence the zero count for frame 1, trameADess = 0 and the emptied second table.
  const std::size_t f = Idx(std::clamp(DM1.trameAMemo, 0, 1));
  const std::int64_t nbPts = std::max<std::int64_t>(DM1.nbPtsDo[f], 0);
  DM2.nbPtsDo = {nbPts, 0};
  // Index of the last point: 1000 points give 999, and no points give -1.
  DM2.ptFront = static_cast<std::int32_t>(nbPts - 1);
  DM2.dureeTotaleDo = DM1.dureeTotaleDo;
  DM2.dtDo = DM1.dtDo;
  DM2.ndtDo = DM1.ndtDo;
  DM2.dtPretrigDo = DM1.dtPretrigDo;
  DM2.idxBalayageDo = DM1.idxBalayageDo;
  DM2.balayageDo = DM1.balayageDo;
  DM2.decalBalDo = DM1.decalBalDo;
  DM2.incertTEch = DM1.incertTEch;
  DM2.voieQuadrilleeBal = IndexDansBloc(s_.CnxDansVM, s_.canalQuadrilleeBalPhys, n, premier);
  DM2.voieQuadrilleeXY = IndexDansBloc(s_.CnxDansVM, s_.canalQuadrilleeXYPhys, n, premier);
  DM2.trameADess = 0;
  DM2.nbPtsTrame1 = {static_cast<std::int32_t>(nbPts), 0};

  DM2.VM.resize(Idx(DM2.nbVM));
  for (int k = 0; k < n; ++k) {
    const TVoieMesuree& s = DM1.VM[Idx(k)];
    TVoieMesuree& t = DM2.VM[Idx(premier + k)];
    t.idxSensibVM = s.idxSensibVM;
    t.multVM = s.multVM;
    t.max = s.max;
    t.min = s.min;
    t.sUniteVM = s.sUniteVM;
    t.clVMO = s.clVMO;
    t.clVMG = s.clVMG;
    t.idxClVM = s.idxClVM;
    t.sensVM = s.sensVM;
    t.sSensVM = s.sSensVM;
    t.calVM = s.calVM;
    t.posVertVM = s.posVertVM;
    t.inversionVM = s.inversionVM;
    t.incertEchVM = s.incertEchVM;
    t.decalVM = s.decalVM;
    t.sEnteteVMX = s.sEnteteVMX;
    // The base name comes from the source's sEnteteVMX, not from its sEnteteBase, so both names of
    // the copy start out equal.
    t.sEnteteBase = s.sEnteteVMX;
    t.dessinee = true;
    // Placeholder until the loop over VD below gives the series its drawn place.
    t.posVD = -1;
    CopiePrefixe(t.tvA[0], s.tvA[f], nbPts);
    t.tvA[1].clear();
  }
  // VD leads from drawn place to series and posVD back again, so the two must be written together.
  // With AnbVD = 2 and premier = 3, the first new series gives VD[2] = 3 and VM[3].posVD = 2.
  DM2.VD.resize(Idx(DM2.nbVD));
  for (int k = 0; k < n; ++k) {
    DM2.VD[Idx(DM2.AnbVD + k)] = premier + k;
    DM2.VM[Idx(premier + k)].posVD = DM2.AnbVD + k;
  }
  preselections(0, premier);
  f_.MAJEntetesX(premier);
  d_.seriesBalXYMemorisees = true;
}

void TMemorisationSeries::spectre() {
  // The flag is copied even when it is false, so the record then also says that it has no
  // spectrum.
  DM2.spectreDispoDo = DM1.spectreDispoDo;
  if (!DM1.spectreDispoDo) return;
  const int n = std::clamp<int>(DM1.nbVMS, 0, static_cast<int>(DM1.VMS.size()));
  TEcranOscillo& ecranOExp = f_.ecranOExp();
  for (TEcranOscillo* e : {&ecranOExp, &f_.ecranEnrI(), &f_.ecranImpAp()})
    e->setNbDiv_Spec(s_.idxNbDivEcran, EcranO.nbDivHO);
  // Numbers the acquisitions held in the record: an appending store counts on, a replacing one
  // starts again at 1.
  d_.numAcqSpectreMemorisee = d_.AjouterLesCourbesSpec_ ? d_.numAcqSpectreMemorisee + 1 : 1;
  DM1.incertTEch = s_.incertTEch;
  DM1.incertFreqSpecEch = s_.incertFreqSpecEchX;
  for (int i = 0; i < n; ++i) {
    TVoieMesureeSpectre& v = DM1.VMS[Idx(i)];
    UniteSerieSpectre(v.normeC, v.multVMS, v.sUniteVMS);
    const int c = i < 4 ? s_.CnxActifsSpectre[Idx(i)] : -1;
    if (c < 0 || c >= 4) continue;
    const std::size_t k = Idx(c);
    v.idxSensibVMS = s_.idxSensCASpectre[k];
    v.sensVMS = s_.sensSpec[k];
    v.sSensVMS = s_.sSensSpec[k];
    v.calVMS = s_.calibre[k];
    v.incertEchVMS = s_.incertUSpec_[k];
  }
  // Appending needs modeSpectre2 equal to 1 as well as the flag; with any other value the store
  // replaces the former spectra.
  const bool ajout = DM1.modeSpectre2 == 1 && d_.AjouterLesCourbesSpec_;
  // Compte takes references to 32-bit integers, so these two indexes pass through local copies and
  // are written back right after the call.
  std::int32_t dernVMS = DM2.dernVMSMAJ, dernCDS = DM2.dernCDSMAJ;
  Compte({DM2.nbVMS, DM2.ANbVMS, DM2.nbCDS, DM2.AnbCDS, dernVMS, dernCDS}, ajout, n);
  DM2.dernVMSMAJ = dernVMS;
  DM2.dernCDSMAJ = dernCDS;
  if (ajout) {
    DM2.nbSSD += n;
  } else {
    DM2.nbSSD = n;
    ecranOExp.ZoomIndexO = 100;
    ecranOExp.zoomO = 1.0f;
    DM2.voieQuadrilleeSpectre_X = 0;
  }
  DM2.ModeSpectre = DM1.ModeSpectre;
  DM2.modeSpectre2 = DM1.modeSpectre2;
  // Drawing mode 0 is kept only for a single series. The test uses the total after Compte, so
  // appending one spectrum to a record that holds one gives 2 and switches to mode 1.
  DM2.ModeDessinSpectre = DM1.ModeDessinSpectre == 0 && DM2.nbVMS >= 2 ? 1 : DM1.ModeDessinSpectre;

  DM2.freqSPEC_LIN_Aff1_Do = DM1.freqSPEC_LIN_Aff1_Do;
  DM2.freqSPEC_LIN_Aff2_Do = DM1.freqSPEC_LIN_Aff2_Do;
  DM2.freqSPEC_LOG_Aff1_Do_ = DM1.freqSPEC_LOG_Aff1_Do_;
  DM2.freqSPEC_LOG_Aff2_Do_ = DM1.freqSPEC_LOG_Aff2_Do_;
  DM2.idxFreqSPEC_LOG_Aff1_Do_ = DM1.idxFreqSPEC_LOG_Aff1_Do_;
  DM2.idxFreqSPEC_LOG_Aff2_Do_ = DM1.idxFreqSPEC_LOG_Aff2_Do_;
  // The three screens take their frequency bounds from the record, which must therefore have
  // received them just above.
  for (TEcranOscillo* e : {&ecranOExp, &f_.ecranEnrI(), &f_.ecranImpAp()}) {
    e->fg1SPECLin = DM2.freqSPEC_LIN_Aff1_Do;
    e->fg2SPECLin = DM2.freqSPEC_LIN_Aff2_Do;
    e->fg1SPECLog = DM2.freqSPEC_LOG_Aff1_Do_;
    e->fg2SPECLog = DM2.freqSPEC_LOG_Aff2_Do_;
    e->nbDecadesSPEC = EcranO.nbDecadesSPEC;
    e->f1DecEntSPEC = EcranO.f1DecEntSPEC;
    e->nbDecadesEntSPEC = EcranO.nbDecadesEntSPEC;
    e->nbGradParDecadeSPEC = EcranO.nbGradParDecadeSPEC;
  }
  DM2.TypeSpectre = DM1.TypeSpectre;
  DM2.nbPtsDoS = DM1.nbPtsDoS;
  DM2.dureeTotaleDoSX = DM1.dureeTotaleDoSX;
  DM2.dtDoS = DM1.dtDoS;
  DM2.ndtDoS = DM1.ndtDoS;
  DM2.sDateAcq0S = DM1.sDateAcq0S;
  DM2.sDateAcqsS = DM1.sDateAcqsS;
  DM2.posDivFreqSPEC_LIN_Do = DM1.posDivFreqSPEC_LIN_Do;
  DM2.echTempsSpecDo = DM1.echTempsSpecDo;
  DM2.posDivtSpecDo = DM1.posDivtSpecDo;
  DM2.tParDivSpecDo = DM1.tParDivSpecDo;
  DM2.tDebSpecDo = DM1.tDebSpecDo;
  DM2.tFinSpecDo = DM1.tFinSpecDo;
  DM2.kF1Spec = DM1.kF1Spec;
  DM2.kF2Spec = DM1.kF2Spec;

  const int premier = DM2.ANbVMS;
  const std::size_t f = Idx(std::clamp(DM1.trameAMemo, 0, 1));
  DM2.VMS.resize(Idx(DM2.nbVMS));
  // One flag per series, in step with VMS; the flags of earlier series survive an append.
  DM2.SSD_.resize(Idx(DM2.nbVMS));
  for (int j = 0; j < n; ++j) {
    const TVoieMesureeSpectre& s = DM1.VMS[Idx(j)];
    TVoieMesureeSpectre& t = DM2.VMS[Idx(premier + j)];
    t.idxSensibVMS = s.idxSensibVMS;
    t.multVMS = s.multVMS;
    t.normeC = s.normeC;
    t.sUniteVMS = s.sUniteVMS;
    t.clVMO = s.clVMO;
    t.clVMG = s.clVMG;
    t.idxClVMS = s.idxClVMS;
    t.sensVMS = s.sensVMS;
    t.sSensVMS = s.sSensVMS;
    t.calVMS = s.calVMS;
    t.VMS1Max = s.VMS1Max;
    t.VMS1Min = s.VMS1Min;
    t.incertEchVMS = s.incertEchVMS;
    t.zoomOSpecVMS = s.zoomOSpecVMS;
    t.posVertVMS = s.posVertVMS;
    t.signeCC = s.signeCC;
    t.sEnteteVMS = s.sEnteteVMS;
    t.sEnteteBase = s.sEnteteVMS;
    t.dessinee = true;
    CopiePrefixe(t.tvA[0], s.tvA[f], DM1.nbPtsDoS);
    t.tvA[1].clear();
    // A source series without a flag of its own counts as not set, as SSD_ may be shorter than
    // VMS.
    DM2.SSD_[Idx(premier + j)] = Idx(j) < DM1.SSD_.size() && DM1.SSD_[Idx(j)];
  }
  // Provisional, like ModeSpectre above: both are worked out again at the end from the drawn
  // series, which may include earlier ones.
  DM2.normeCComDo = DM1.normeCComDo;
  DM2.FreqParDivSPEC_LIN_Do = DM1.FreqParDivSPEC_LIN_Do;
  DM2.idxResSpectreDo = DM1.idxResSpectreDo;
  DM2.idxEchFreqSPEC_LIN_Do = DM1.idxEchFreqSPEC_LIN_Do;
  DM2.idxEchFreqSPEC_LOG_Do = DM1.idxEchFreqSPEC_LOG_Do;
  DM2.nbEchDo = DM1.nbEchDo;
  DM2.freqEchDo = DM1.freqEchDo;
  DM2.dureeSpecDo_ = DM1.dureeSpecDo_;
  DM2.pasTDo = DM1.pasTDo;
  DM2.pasFDo = DM1.pasFDo;
  DM2.nbF = DM1.nbF;
  DM2.FreqFond = DM1.FreqFond;
  DM2.PerFond = DM1.PerFond;
  DM2.perPts = DM1.perPts;
  DM2.incertFreqSpecEch = DM1.incertFreqSpecEch;

  // Type 0 keeps amplitude and phase per series, type 1 in tables shared by the record, and the
  // form not in use is emptied for the new data. The lengths are read from DM2, so nbEchDo and nbF
  // must have been copied before.
  if (DM2.TypeSpectre == 0) {
    for (int j = 0; j < n; ++j) {
      const TVoieMesureeSpectre& s = DM1.VMS[Idx(j)];
      TVoieMesureeSpectre& t = DM2.VMS[Idx(premier + j)];
      CopiePrefixe(t.SPAmpl, s.SPAmpl, DM2.nbEchDo);
      CopiePrefixe(t.SPPhiX, s.SPPhiX, DM2.nbEchDo);
    }
    DM2.amplF.clear();
    DM2.amplFdB.clear();
    DM2.phiF.clear();
  } else if (DM2.TypeSpectre == 1) {
    for (int j = 0; j < n; ++j) {
      TVoieMesureeSpectre& t = DM2.VMS[Idx(premier + j)];
      t.SPAmpl.clear();
      t.SPPhiX.clear();
    }
    CopiePrefixe(DM2.amplF, DM1.amplF, DM2.nbF);
    CopiePrefixe(DM2.phiF, DM1.phiF, DM2.nbF);
    DM2.amplFdB.resize(Idx(std::max(DM2.nbF, 0)));
  }

  DM2.CDS.resize(Idx(DM2.nbCDS));
  for (int j = 0; j < n; ++j) DM2.CDS[Idx(DM2.AnbCDS + j)] = premier + j;
  // The drawn places are rebuilt for the whole record, so a series missing from CDS ends with -1
  // instead of an outdated place.
  for (TVoieMesureeSpectre& v : DM2.VMS) v.posVD = -1;
  // Finds the common norm of the drawn series whose SSD_ flag is set. With norms 0.5 (flag set)
  // and 2 (not set), the result is 0.5.
  bool uneSSD = false;
  float normeMax = 0;
  for (int m = 0; m < DM2.nbCDS; ++m) {
    const int v = DM2.CDS[Idx(m)];
    // CDS may hold entries from earlier stores, so an index outside VMS is passed over.
    if (v < 0 || Idx(v) >= DM2.VMS.size()) continue;
    DM2.VMS[Idx(v)].posVD = m;
    if (Idx(v) < DM2.SSD_.size() && DM2.SSD_[Idx(v)]) {
      uneSSD = true;
      normeMax = std::max(normeMax, DM2.VMS[Idx(v)].normeC);
    }
  }
  DM2.ModeSpectre = uneSSD ? 1 : 0;
  DM2.normeCComDo = DM2.nbSSD == 0 ? 1.0f : normeMax;
  preselections(2, premier);
  f_.MAJEntetesX(premier);
  d_.seriesSpectreMemorisees = true;
}

// Stores the Bode curves, then derives the screen ranges from them. The ranges are set first on
// the screen from ecranOExp and copied from there to the other two.
void TMemorisationSeries::bode() {
  if (!DM1.BodeDispoDo) {
    DM2.BodeDispoDo = false;
    return;
  }
  TEcranOscillo& ecranOExp = f_.ecranOExp();
  ecranOExp.setNbDiv_BalXY(EcranO.indexNbDivV_BalXY, EcranO.nbDivHO);
  DM2.BodeDispoDo = true;
  // Packs two choices into one number: with each at 0 or 1, the pairs give 0 to 3. Frequency 1 and
  // gain 1 give 3, frequency 0 and gain 1 give 2.
  DM1.typeEchBodeGlobal = DM1.typeEchBodeZFreq + 2 * DM1.typeEchBodeGain;
  DM2.typeEchBodeGlobal = DM1.typeEchBodeGlobal;

  const bool ajout = d_.AjouterLesCourbesBode;
  const std::size_t nSource = std::min(DM1.CMB.size(), Idx(std::max(DM1.nbCourbesBode, 0)));
  if (!ajout) {
    ecranOExp.ZoomIndexO = 100;
    ecranOExp.zoomO = 1.0f;
  }
  // What a copy takes of its own.
  const auto copie = [](TSerieBode& c, const TSerieBode& s, int dessinee) {
    c.nbVBode = s.nbVBode;
    c.nbVBodeCorrX = s.nbVBodeCorrX;
    CopiePrefixe(c.VBode, s.VBode, s.nbVBode);
    CopieExtremes(c, s);
    c.clCMBO = s.clCMBO;
    // Last valid index, completing the zero start set by MemoriseSeries. A series without points
    // gets -1, below that start, and so an empty range.
    c.kMaxB = s.nbVBode - 1;
    c.kMaxR = s.nbVBode - 1;
    // Reads the name from the copy and not from the source, because the copy's base name already
    // carries the memorised prefix.
    c.sEnteteCMB = c.sEnteteBase;
    c.posCDB = dessinee;
  };
  // The counts go in by position in the order of TComptes: series, former series, drawn, former
  // drawn, then the two last-updated indexes.
  MemoriseSeries(DM1.CMB, nSource, ajout,
                 {DM2.nbCourbesBode, DM2.ANBCourbesBode, DM2.nbCDB, DM2.ANbCDB, DM2.dernCMBMAJ, DM2.dernCDBMAJ},
                 DM2.CMB, DM2.CDB, copie);
  DM2.ModesBode = DM1.ModesBode;
  DM2.fBMin = DM1.fBMin;
  DM2.fBMax = DM1.fBMax;
  DM2.trMin = DM1.trMin;
  DM2.trMax = DM1.trMax;
  DM2.dbMin = DM1.dbMin;
  DM2.dbMax = DM1.dbMax;
  DM2.phaseMax = DM1.phaseMax;
  DM2.phaseMin = DM1.phaseMin;
  DM2.ImagNyqMax = DM1.ImagNyqMax;
  DM2.ImagNyqMin = DM1.ImagNyqMin;
  DM2.ReNyqMax = DM1.ReNyqMax;
  DM2.ReNyqMin = DM1.ReNyqMin;
  DM2.typeEchBodeGain = DM1.typeEchBodeGain;
  DM2.typeEchBodeZFreq = DM1.typeEchBodeZFreq;
  DM2.UnitePhase = DM1.UnitePhase;
  DM2.coPhaseDo = DM1.coPhaseDo;
  DM2.sUPhase = DM1.sUPhase;
  DM2.NyquistOrtho = DM1.NyquistOrtho;
  DM2.voirPointCritiqueX = DM1.voirPointCritiqueX;
  ecranOExp.NyquistOrtho = DM2.NyquistOrtho;
  ecranOExp.voirPointCritiqueE = DM2.voirPointCritiqueX;

  // Needs the series and their new count in DM2, and must run before the bounds are read for the
  // window state and the other screens.
  plagesBodeZ(false, ajout);

  f_.etat().fMinBodeOExpGain = ecranOExp.fg1BodeZ;
  f_.etat().fMaxBodeOExpGain = ecranOExp.fg2BodeZ;
  for (TEcranOscillo* e : {&ecranOExp, &f_.ecranEnrI(), &f_.ecranImpAp()}) {
    e->coPhaseE = DM2.coPhaseDo;
    e->sUPhaseE = DM2.sUPhase;
    e->voirPointCritiqueE = DM2.voirPointCritiqueX;
  }
  // Copied after the fold, so that the three screens show the same ranges.
  for (TEcranOscillo* e : {&f_.ecranEnrI(), &f_.ecranImpAp()}) CopieChamps(*e, ecranOExp, kPlagesBode);
  const auto& mb = DM2.ModesBode;
  ecranOExp.dimensionnementBode(mb[0], mb[1], mb[2], mb[3], DM2.typeEchBodeGain, DM2.typeEchBodeZFreq);
  // Works with the frequency bounds that plagesBodeZ has just set.
  ecranOExp.PrepareQuadBodeZV(ecranOExp.fg1BodeZ, ecranOExp.fg2BodeZ);
  ecranOExp.dimensionnementBode(mb[0], mb[1], mb[2], mb[3], DM2.typeEchBodeGain, DM2.typeEchBodeZFreq);
  preselections(3, DM2.ANBCourbesBode);
  d_.seriesBodeMemorisees = true;
}

// Follows the same path as bode, with two additions: the impedance extremes of the record are
// prepared before an appending store computes its ranges, and they are brought up to date again
// after the screens are filled.
void TMemorisationSeries::impedance() {
  if (!DM1.ZDispoDo) {
    DM2.ZDispoDo = false;
    return;
  }
  TEcranOscillo& ecranOExp = f_.ecranOExp();
  DM2.ZDispoDo = true;
  // The same packing as for Bode, with typeEchZZ as the part worth 2.
  DM1.typeEchZGlobal = DM1.typeEchBodeZFreq + 2 * DM1.typeEchZZ;
  DM2.typeEchZGlobal = DM1.typeEchZGlobal;

  const bool ajout = d_.AjouterLesCourbesZ;
  const std::size_t nSource = std::min(DM1.CMZ.size(), Idx(std::max(DM1.nbCourbesZ, 0)));
  if (!ajout) {
    ecranOExp.ZoomIndexO = 100;
    ecranOExp.zoomO = 1.0f;
  }
  // What a copy takes of its own.
  const auto copie = [](TSerieZ& c, const TSerieZ& s, int dessinee) {
    c.nbVZ = s.nbVZ;
    c.nbVZCorrX = s.nbVZCorrX;
    CopiePrefixe(c.VZ, s.VZ, s.nbVZ);
    CopieExtremes(c, s);
    // These extremes exist only for impedance series; CopieExtremes covers those shared with Bode.
    c.ZZMaxVM = s.ZZMaxVM;
    c.ZZMinVM = s.ZZMinVM;
    c.ReZMaxVM = s.ReZMaxVM;
    c.ReZMinVM = s.ReZMinVM;
    c.ImZMaxVM = s.ImZMaxVM;
    c.ImZMinVM = s.ImZMinVM;
    c.LogZMinVM = s.LogZMinVM;
    c.LogZMaxVM = s.LogZMaxVM;
    c.LogAbsReZMinVM = s.LogAbsReZMinVM;
    c.LogAbsReZMaxVM = s.LogAbsReZMaxVM;
    c.LogAbsImZMinVM = s.LogAbsImZMinVM;
    c.LogAbsImZMaxVM = s.LogAbsImZMaxVM;
    c.PhiZMinVM = s.PhiZMinVM;
    c.PhiZMaxVM = s.PhiZMaxVM;
    c.clCMZO = s.clCMZO;
    c.kMaxB_ = s.nbVZ - 1;
    c.kMaxR = s.nbVZ - 1;
    c.sEnteteCMZ = c.sEnteteBase;
    c.posCDZ = dessinee;
  };
  MemoriseSeries(DM1.CMZ, nSource, ajout,
                 {DM2.nbCourbesZ, DM2.ANbCourbesZ, DM2.nbCDZ, DM2.ANbCDZ, DM2.dernCMZMAJ, DM2.dernCDZMAJ},
                 DM2.CMZ, DM2.CDZ, copie);
  DM2.ModesZ = DM1.ModesZ;
  DM2.fZMin = DM1.fZMin;
  DM2.fZMax = DM1.fZMax;
  DM2.typeEchZZ = DM1.typeEchZZ;
  DM2.typeEchBodeZFreq = DM1.typeEchBodeZFreq;
  DM2.UnitePhase = DM1.UnitePhase;
  DM2.coPhaseDo = DM1.coPhaseDo;
  DM2.sUPhase = DM1.sUPhase;
  DM2.ZNyquistOrtho = DM1.ZNyquistOrtho;
  ecranOExp.NyquistZOrtho = DM2.ZNyquistOrtho;

  // When appending, plagesBodeZ reads the record's extremes whose names end in 2. They must first
  // be computed over all series in the first set and then copied across, in this order. A
  // replacing store takes these ranges from the scope screen and does without.
  if (ajout) {
    ExtremesZ1DesSeries(DM2);
    h_.PrepareZZExtremes(DM2, 1);
    CopieExtremesZ1VersZ2(DM2);
    ecranOExp.setNbDiv_BalXY(EcranO.indexNbDivV_BalXY, EcranO.nbDivHO);
  }

  plagesBodeZ(true, ajout);

  f_.etat().fMinZOExp = ecranOExp.fg1BodeZ;
  f_.etat().fMaxZOExp = ecranOExp.fg2BodeZ;
  for (TEcranOscillo* e : {&ecranOExp, &f_.ecranEnrI(), &f_.ecranImpAp()}) {
    e->coPhaseE = DM2.coPhaseDo;
    e->sUPhaseE = DM2.sUPhase;
  }
  for (TEcranOscillo* e : {&f_.ecranEnrI(), &f_.ecranImpAp()}) {
    // Overrides the division counts that MEMORISESERIES gave these two screens, so that they match
    // the one their ranges come from.
    e->nbDivVO = ecranOExp.nbDivVO;
    e->nbDivHO = ecranOExp.nbDivHO;
    CopieChamps(*e, ecranOExp, kPlagesBode);
    CopieChamps(*e, ecranOExp, kPlagesZ);
  }
  // Comes after the ranges are fixed: what these calls change in the record no longer moves the
  // screen bounds copied above.
  h_.MAJTousExtremesZ2(DM2);
  h_.PrepareZZExtremes(DM2, 1);
  h_.PrepareZZExtremes(DM2, 2);
  const auto& mz = DM2.ModesZ;
  ecranOExp.dimensionnementZ(mz[0], mz[1], mz[2], mz[3], mz[4], DM2.typeEchBodeZFreq, DM2.typeEchZZ);
  ecranOExp.PrepareQuadBodeZV(ecranOExp.fg1BodeZ, ecranOExp.fg2BodeZ);
  ecranOExp.dimensionnementZ(mz[0], mz[1], mz[2], mz[3], mz[4], DM2.typeEchBodeZFreq, DM2.typeEchZZ);
  preselections(4, DM2.ANbCourbesZ);
  d_.seriesZMemorisees = true;
}

// Sets the ranges of the screen from ecranOExp in one of two ways. A replacing store starts again
// from the scope screen and widens only the frequency range; an appending one folds over all
// series of the record, earlier ones included.
void TMemorisationSeries::plagesBodeZ(bool impedance, bool ajout) {
  TEcranOscillo& e = f_.ecranOExp();
  if (!ajout) {
    CopieChamps(e, EcranO, kPlagesBode);
    if (impedance) CopieChamps(e, EcranO, kPlagesZ);
    // Crossed starting values: without a valid series they leave ordinary screen bounds unchanged.
    // Series from 20 to 20000 on a screen set to 100 to 10000 give 20 to 20000.
    float fMin = 1e9f, fMax = 1e-9f;
    auto plie = [&](const auto& series, int nb) {
      const std::size_t n = std::min(series.size(), Idx(std::max(nb, 0)));
      for (std::size_t i = 0; i < n; ++i) {
        fMin = PlusPetit(fMin, series[i].frMinVM);
        fMax = PlusGrand(fMax, series[i].frMaxVM);
      }
    };
    // DM1 is enough here, because a replacing store takes all of its series and the record holds
    // no others.
    if (impedance) plie(DM1.CMZ, DM1.nbCourbesZ);
    else plie(DM1.CMB, DM1.nbCourbesBode);
    e.fg1BodeZ = PlusPetit(EcranO.fg1BodeZ, fMin);
    e.fg2BodeZ = PlusGrand(EcranO.fg2BodeZ, fMax);
    return;
  }
  if (impedance) {
    PlagesDesSeries(e, EcranO, DM2.CMZ, DM2.nbCourbesZ, PlagesCommunes<TSerieZ>(true));
    // The impedance rows come from the record's extremes, widened by the screen's own bounds.
    const std::array<std::array<float, 2>, 7> bornes = {{{DM2.ZZMin2, DM2.ZZMax2},
                                                        {DM2.ReZMin2, DM2.ReZMax2},
                                                        {DM2.ImZMin2, DM2.ImZMax2},
                                                        {DM2.LogZUtMin2, DM2.LogZUtMax2},
                                                        {DM2.PhiZMin2, DM2.PhiZMax2},
                                                        {DM2.ReZMin2, DM2.ReZMax2},
                                                        {DM2.ImZMin2, DM2.ImZMax2}}};
    // Row 1, for instance, widens ReZ1 and ReZ2. The last two rows use the real and imaginary
    // extremes again for the Nyquist fields. The widening starts from the bounds this screen
    // already has, so they can only grow from one append to the next, until a replacing store
    // copies the scope's bounds over them.
    for (std::size_t r = 0; r < bornes.size(); ++r) {
      e.*kPlagesZ[2 * r] = PlusPetit(e.*kPlagesZ[2 * r], bornes[r][0]);
      e.*kPlagesZ[2 * r + 1] = PlusGrand(e.*kPlagesZ[2 * r + 1], bornes[r][1]);
    }
  } else {
    PlagesDesSeries(e, EcranO, DM2.CMB, DM2.nbCourbesBode, PlagesCommunes<TSerieBode>(false));
  }
}

// Points the window's four preselections at the first series of the new block. The mode is 0 for
// sweep and XY, 2 for spectrum, 3 for Bode and 4 for impedance; the counts and drawn lists must be
// complete by then.
void TMemorisationSeries::preselections(int mode, int premier) {
  f_.preparePDOEnrC(1, 1, mode, premier, true);
  f_.preparePDOExpX(mode, premier, true);
  f_.preparePDOIni(mode, premier, true);
  f_.preparePDOImpCAp(1, 1, 1, mode, premier, true);
}

// Closes the store for every mode, after the mode's own method.
void TMemorisationSeries::finCommune() {
  for (TEcranOscillo* e : {&f_.ecranOExp(), &f_.ecranEnrI(), &f_.ecranImpAp()}) {
    e->clEcranO = EcranO.clEcranO;
    e->fraclpReZ = 0.4f;
    e->fraclpImZ = 0.65f;
  }
  f_.MAJLongEntetes();
  f_.PreparePosLegendesX();
  f_.etat().MAJTableauFaite = false;
  // The host is told once the record and the screens are filled, so it can read the new curves
  // from this call.
  h_.courbesMemorisees();
  f_.etat().idxClX = 0;
}
