/*
 * Specialises the Bode sweep for impedance: it takes a series slot in the record, fills it
 * frequency by frequency and closes it. Prepare checks the settings, chooses the slot and fixes
 * run_, limites_ and stockage_, which ApresFrequence then uses to store or mark a point, update
 * the ranges and decide whether the run ends. Termine trims the series, or drops it when too
 * little was measured. Prepare must have returned true before the other two run, since they index
 * the series through run_.
 */
#include "scope/analysis/impedance_sweep.h"

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/analysis/impedance_ranges.h"
#include "scope/analysis/series_records.h"

namespace analyse_bodez {

namespace {
// The run's front leaves the axis at its end: below any frequency shown.
constexpr float kFrequenceHorsAxeZ = 0.01f;
}  // namespace

bool TBalayageZ::Prepare() {
  TDonnees& DM = h_.DM1();
  TEtatBalayageBodeZ& b = h_.balayage();
  const TReglagesBalayage& r = reglages_;
  // Two distinct channels of the four (a stored settings text may hold others): else nothing
  // to measure.
  const auto voieValide = [](int v) { return v >= 0 && v < kNbVoies; };
  if (!voieValide(r.VoieZZR) || !voieValide(r.VoieZR) || r.VoieZZR == r.VoieZR) return false;
  if (!PrepareFrequences()) return false;

  roles_ = TRolesPoint{};
  roles_.impedance = true;
  // Active channels are listed in ascending order, while the input role keeps its own channel: 3
  // and 1 give {1, 3} with input 3.
  roles_.voiesActives = {std::min(r.VoieZZR, r.VoieZR), std::max(r.VoieZZR, r.VoieZR)};
  roles_.voieEntree = r.VoieZZR;
  roles_.sortieGBF = r.VoieZSA_;
  roles_.UeMaxBodeZ = r.UeMaxBodeZ;
  roles_.dureeTempoBodeZ = r.dureeTempoBodeZ;
  PreparePoint();
  roles_.nbEchantillons = taille_.Total();
  // The last refusal: the series slot is taken only below, so a run that cannot start does not use
  // one up.
  if (roles_.nbEchantillons <= 0) return false;

  // The run's series slot: 0 a new measurement, 1 the last series measured again, 2 a series
  // added. A choice the buttons never give (a stored settings text's) adds a series, as in the
  // Bode run; without a series to measure again, the run starts afresh.
  int& premier = h_.numPremCMZ();
  int effacement = r.EffacementAcqsZ == 0 || r.EffacementAcqsZ == 1 ? r.EffacementAcqsZ : 2;
  const bool derniere = DM.nbCourbesZ > 0 && premier >= 0 && premier < DM.nbCourbesZ;
  // Measuring again needs an existing series at the current index.
  if (effacement == 1 && !derniere) effacement = 0;
  if (effacement == 0) {
    premier = 0;
    DM.nbCourbesZ = 1;
    h_.PremierCalibrageNyqFait() = false;
  } else if (effacement == 1) {
    // Series after the slot are dropped: index 1 of 3 leaves 2. The count is lowered first so that
    // the extremes below ignore them.
    DM.nbCourbesZ = premier + 1;
    MAJTousExtremesZ2(DM);
    PrepareZZExtremes(DM, 2);
  } else {
    // premier refers to the host's own index, so this also moves it: with 2 series the new slot is
    // 2 and the count 3.
    premier = std::max(DM.nbCourbesZ, 0);
    DM.nbCourbesZ = premier + 1;
  }
  DM.CMZ.resize(static_cast<std::size_t>(DM.nbCourbesZ));
  DM.CDZ.resize(static_cast<std::size_t>(DM.nbCourbesZ));
  for (int i = 0; i < DM.nbCourbesZ; ++i) DM.CDZ[static_cast<std::size_t>(i)] = i;

  DM.nbFreqZAAcq = static_cast<int>(b.frequences.size());
  DM.nbFreqZDo = 0;
  TSerieZ& s = DM.CMZ[static_cast<std::size_t>(premier)];
  CreeSerieZ(s, DM.nbFreqZAAcq, h_.couleurSerie(premier), r.VoieZZR);
  s.memorisee = false;
  s.kMinB = s.kMaxR = s.kMinR = -1;
  s.zonePhaseVM = 0;
  s.CourbePhaseDessinee = false;
  s.PhaseIncertaine = true;
  DM.nbCDZ = DM.nbCourbesZ;
  h_.prepareSeries();

  limites_ = LimitesUnite();
  // Uses the corrected choice, not the raw setting, and needs the resized series and limites_ in
  // place.
  ExtremesDebutRunZ(DM, effacement, limites_, h_.ecranPlages());
  PrepareDeclenchement(r.VoieZZR);
  if (premier == 0) {
    const float R = r.RModeZ;
    // The first series opens on twice the reference resistance each way: 100 Ω gives −200 to 200.
    h_.dimensionnePremiereSerie(4, {-2 * R, 2 * R, -2 * R, 2 * R});
  }
  run_ = TRunZ{premier, r.VoieZZR, r.VoieZR, r.RModeZ};
  // Clears the phase tracking, so that neither Δφ nor a gap from an earlier run carries over.
  stockage_ = TEtatStockageZ{};
  return true;
}

void TBalayageZ::MontreEssai(const QString& base) {
  TBalayageBodeZ::MontreEssai(reglages_.dureeTempoBodeZ > 0.5 ? base + QStringLiteral("(Temporisation)") : base);
}

void TBalayageZ::ApresFrequence(TIssueFrequence issue, bool abandon) {
  TDonnees& DM = h_.DM1();
  TEtatBalayageBodeZ& b = h_.balayage();
  const bool accepte = !abandon && issue == TIssueFrequence::Acceptee;
  // The marks are cleared before storage, because StockePointZ raises them for this frequency
  // only.
  stockage_.DebutFrequence();
  if (abandon) {
    if (b.numFrequenceBodeZ >= 0) MarqueFrequenceNonMesureeZ(DM, run_, b.frequences, b.numFrequenceBodeZ, 100);
  } else if (accepte) {
    StockePointZ(DM, run_, b.frequences, b.numFrequenceBodeZ, etatPoint_, limites_, reglages_.intMinFreq, stockage_);
  } else if (b.numFrequenceBodeZ >= 0) {
    MarqueFrequenceNonMesureeZ(DM, run_, b.frequences, b.numFrequenceBodeZ, 2);
  }
  inserees_ = stockage_.frequencesInserees;
  // Read after storage, since StockePointZ may step the index back when it lays in frequencies.
  const int k = b.numFrequenceBodeZ;
  const bool arret = h_.protocole().sortieBoucleX;
  // An exit request also updates the ranges without an accepted point, which lets the axes narrow
  // at the end.
  if (accepte || (arret && k >= 1)) {
    MAJPlagesApresFrequenceZ(DM, run_,
                             TFrequencePlagesZ{k, arret, run_.numPremCMZ == 0, stockage_.pointValide,
                                               stockage_.phaseCorrigee},
                             h_.ecranPlages());
  }
  // An accepted entry counts itself, a refused one does not: at k = 5 this gives 6 or 5. An index
  // of −1 gives 0.
  DM.nbFreqZDo = std::max(accepte ? k + 1 : k, 0);
  finRun_ = arret || k >= DM.nbFreqZAAcq - 1;
  TSerieZ& s = DM.CMZ[static_cast<std::size_t>(run_.numPremCMZ)];
  s.kMinB = s.kMinR = 0;
  s.kMaxB_ = s.kMaxR = DM.nbFreqZDo - 1;
  // Three points make the series displayable; an earlier series in the record is enough by itself.
  DM.ZDispoDo = DM.nbFreqZDo >= 3 || run_.numPremCMZ >= 1;
  RedessineFrequence(accepte, DM.ZDispoDo);
}

void TBalayageZ::Termine() {
  TDonnees& DM = h_.DM1();
  FinMesures();
  const int premier = run_.numPremCMZ;
  if (DM.nbFreqZDo < 3) {
    // Too few points: the run's series goes, and the record keeps the series it had before
    // the run's slot.
    DM.nbCourbesZ = premier;
    DM.CMZ.resize(static_cast<std::size_t>(premier));
    DM.CDZ.resize(static_cast<std::size_t>(premier));
    DM.nbCDZ = premier;
    // The index falls back to the last series kept: dropping slot 2 gives 1, and dropping slot 0
    // gives 0 with no series left.
    h_.numPremCMZ() = std::max(premier - 1, 0);
    DM.ZDispoDo = DM.nbCourbesZ > 0;
  } else {
    const int n = ++h_.numAcquisitionBodeZ();
    TSerieZ& s = DM.CMZ[static_cast<std::size_t>(premier)];
    s.nbVZ = DM.nbFreqZDo;
    // Cuts the entries of frequencies the run did not reach. Marked entries inside the series
    // remain, and the count below takes only those with err at 0.
    s.VZ.resize(static_cast<std::size_t>(s.nbVZ));
    s.nbVZCorrX = static_cast<std::int32_t>(
        std::count_if(s.VZ.begin(), s.VZ.end(), [](const TEZ& p) { return p.err == 0; }));
    const std::array<float, 2> axe = h_.axeFrequences();
    s.frMinVM = axe[0];
    s.frMaxVM = axe[1];
    s.memorisee = false;
    s.sEnteteBase = QStringLiteral("Acq") + QString::number(n);
    s.sEnteteCMZ = s.sEnteteBase;
    s.PhaseIncertaine = false;
    h_.frontBodeZ_() = false;
    DM.ZDispoDo = true;
    h_.seriesMemorisees(4) = false;
  }
  h_.prepareCBAjouterCourbes();
  FrontHorsVue(kFrequenceHorsAxeZ);
}

bool TBalayageZ::Dispo() { return h_.DM1().ZDispoDo; }
// Reads the host's live index, not run_, so it follows a slot dropped by Termine.
bool TBalayageZ::Effacables() { return h_.numPremCMZ() >= 1; }

}  // namespace analyse_bodez
