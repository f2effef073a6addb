/*
 * Takes a Bode run from its checks to its finished series. Prepare settles the channels, has
 * BilanSeries make room in the record for one series per output, and leaves the run's bounds in
 * run_. ApresFrequence files the outcome of each frequency in those series and widens what the
 * screen may show, and Termine names the series or removes them. Both rely on run_ and limites_ as
 * Prepare left them, so they have no meaning before it has returned true.
 */
#include "scope/analysis/bode_sweep.h"

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/analysis/bode_ranges.h"
#include "scope/analysis/series_records.h"

namespace analyse_bodez {

namespace {
// The run's front leaves the axis at its end: below any frequency shown.
constexpr float kFrequenceHorsAxeBode = 1e-6f;
}  // namespace

// Writes the bounds of the run through references into the host and the record, and returns the
// choice after its fallbacks. Example with 3 series stored, the last run starting at 1, and 2
// outputs: choice 0 gives series 0 to 1, choice 1 gives 1 to 2, choice 2 gives 3 to 4.
int TBalayageBode::BilanSeries(int nbSorties) {
  TDonnees& DM = h_.DM1();
  int& premier = h_.numPremCMB();
  // 0 a new measurement, 1 the last run's series measured again, 2 series added; a choice the
  // buttons never give (a stored settings text's) adds series too.
  const int choix = reglages_.EffacementAcqsBode;
  int effacement = choix == 0 || choix == 1 ? choix : 2;
  // Without an earlier run there is no last series to replace: the run starts afresh.
  const bool derniere = DM.nbCourbesBode > 0 && premier >= 0 && premier < DM.nbCourbesBode;
  if (effacement == 1 && !derniere) effacement = 0;
  switch (effacement) {
    case 0:
      premier = 0;
      DM.nbCourbesBode = nbSorties;
      // While this flag is false, changePointCritique takes fixed left limits for the Nyquist
      // range instead of those held in the record.
      h_.PremierCalibrageNyqFait() = false;
      break;
    case 1:
      // The count may shrink here: if the last run held 3 series from index 1 and this one has 1
      // output, the count goes from 4 to 2 and the resize below drops the tail.
      DM.nbCourbesBode = premier + nbSorties;
      break;
    default:
      // The start must be read before the count grows, or the new series would begin past their
      // own slots.
      premier = DM.nbCourbesBode;
      DM.nbCourbesBode += nbSorties;
      break;
  }
  h_.numDernCMB() = DM.nbCourbesBode - 1;
  DM.CMB.resize(static_cast<std::size_t>(DM.nbCourbesBode));
  DM.CDB.resize(static_cast<std::size_t>(DM.nbCourbesBode));
  // Every entry is rewritten, those of earlier runs too, so CDB returns to the identity order.
  for (int i = 0; i < DM.nbCourbesBode; ++i) DM.CDB[static_cast<std::size_t>(i)] = i;
  return effacement;
}

// Each refusal comes before BilanSeries, the step that resizes the series list for the run. Moving
// a check below it would let a refused run discard or add series.
bool TBalayageBode::Prepare() {
  TDonnees& DM = h_.DM1();
  TCentrale& u = h_.unite();
  TEtatBalayageBodeZ& b = h_.balayage();
  const int nbActives = std::clamp(reglages_.nbVoiesActivesBODE, 0, 4);
  // A response needs an input and at least one output, hence two active channels or more.
  if (nbActives <= 1) return false;
  if (!PrepareFrequences()) return false;
  const int entree = reglages_.voieEntreeBode_Phys;

  // The channels: every active one in acquisition order; the outputs without the input.
  roles_ = TRolesPoint{};
  for (int i = 0; i < nbActives; ++i) roles_.voiesActives.push_back(reglages_.voiesActivesBode[static_cast<std::size_t>(i)]);
  std::sort(roles_.voiesActives.begin(), roles_.voiesActives.end());
  b.voiesActivesBodeSE.clear();
  for (const int c : roles_.voiesActives)
    if (c != entree) b.voiesActivesBodeSE.push_back(c);
  const int nbSorties = static_cast<int>(b.voiesActivesBodeSE.size());
  if (nbSorties == 0) return false;

  roles_.impedance = false;
  roles_.voieEntree = entree;
  roles_.sortieGBF = u.SABodeUtilisee;
  roles_.UeMaxBodeZ = reglages_.UeMaxBodeZ;
  roles_.dureeTempoBodeZ = reglages_.dureeTempoBodeZ;
  // The base class reads the channels and settling time through Roles(), so they are filled in
  // before this call; the sample count is added to them after it.
  PreparePoint();
  roles_.nbEchantillons = taille_.Total();
  if (roles_.nbEchantillons <= 0) return false;

  const int effacement = BilanSeries(nbSorties);
  const int premier = h_.numPremCMB();
  // Maps a physical channel to its series, -1 for a channel without one. With outputs 1 and 3 and
  // a run starting at series 2, channel 1 maps to 2 and channel 3 to 3.
  b.voiesDansCMB.fill(-1);
  for (int i = 0; i < nbSorties; ++i)
    b.voiesDansCMB[static_cast<std::size_t>(b.voiesActivesBodeSE[static_cast<std::size_t>(i)])] = premier + i;


  DM.nbFreqBodeAAcq = static_cast<int>(b.frequences.size());
  DM.nbFreqBodeDo = 0;
  // Starts at the run's first series, so the points of earlier runs stay untouched. The offset k -
  // premier finds the same channel as the map above.
  for (int k = premier; k < DM.nbCourbesBode; ++k) {
    TSerieBode& s = DM.CMB[static_cast<std::size_t>(k)];
    CreeSerieBode(s, DM.nbFreqBodeAAcq, h_.couleurSerie(k), b.voiesActivesBodeSE[static_cast<std::size_t>(k - premier)]);
    s.memorisee = false;
    s.kMinB = s.kMaxR = s.kMinR = -1;
    s.zonePhaseVM = 0;
    s.CourbePhaseDessinee = false;
    s.PhaseIncertaine = true;
  }
  DM.nbCDB = DM.nbCourbesBode;
  h_.prepareSeries();

  limites_ = LimitesUnite();
  // Takes the choice returned by BilanSeries, not the raw setting, which may ask to replace a run
  // that does not exist.
  PlagesDebutRunBode(DM, effacement, limites_, h_.ecranPlages());
  PrepareDeclenchement(entree);
  // Depends on the start index, not on the choice: measuring a first run again also passes here.
  if (premier == 0) h_.dimensionnePremiereSerie(3, {-1.0f, 1.0f, -1.0f, 1.0f});

  run_ = TSeriesRunBode{premier, h_.numDernCMB(), b.voiesActivesBodeSE, entree};
  stockage_ = TEtatStockageBode{};
  return true;
}

void TBalayageBode::MontreEssai(const QString& base) {
  TBalayageBodeZ::MontreEssai(base);
  // A long settling shows that the point is being acquired.
  if (reglages_.dureeTempoBodeZ > 0.5) TBalayageBodeZ::MontreEssai(base + QStringLiteral("(Acquisition)"));
}

// An abandoned frequency is marked with 100 and a rejected one with 2, while an accepted one is
// stored. DebutFrequence runs for all three, because the fields of stockage_ are read below even
// when no point was stored.
void TBalayageBode::ApresFrequence(TIssueFrequence issue, bool abandon) {
  TDonnees& DM = h_.DM1();
  TEtatBalayageBodeZ& b = h_.balayage();
  const bool accepte = !abandon && issue == TIssueFrequence::Acceptee;
  stockage_.DebutFrequence();
  if (abandon) {
    if (b.numFrequenceBodeZ >= 0) MarqueFrequenceNonMesureeBode(DM, run_, b.numFrequenceBodeZ, 100);
  } else if (accepte) {
    StockePointBode(DM, run_, b.frequences, b.numFrequenceBodeZ, b.ancNumFrequenceBodeZ, etatPoint_,
                    limites_, reglages_.intMinFreq, stockage_);
  } else if (b.numFrequenceBodeZ >= 0) {
    MarqueFrequenceNonMesureeBode(DM, run_, b.numFrequenceBodeZ, 2);
  }
  inserees_ = stockage_.frequencesInserees;
  const int k = b.numFrequenceBodeZ;
  const bool arret = h_.protocole().sortieBoucleX;
  // A stop also updates the ranges without an accepted point, provided the index has reached 1.
  if (accepte || (arret && k >= 1)) {
    MAJPlagesBode(DM, run_,
                  TFrequencePlagesBode{k, arret, run_.numPremCMB == 0, stockage_.pointValide,
                                       stockage_.decalageChange},
                  limites_, h_.ecranPlages());
  }
  // Index 4 accepted means 5 frequencies done; index 4 rejected means 4. An index of -1 gives 0.
  DM.nbFreqBodeDo = std::max(accepte ? k + 1 : k, 0);
  finRun_ = arret || k >= DM.nbFreqBodeAAcq - 1;
  for (int s = run_.numPremCMB; s <= run_.numDernCMB; ++s) {
    TSerieBode& serie = DM.CMB[static_cast<std::size_t>(s)];
    // The whole measured part counts as visible during the run, since MAJBode leaves these limits
    // alone while a sweep is active. With no point done the last index is -1, an empty range.
    serie.kMinB = serie.kMinR = 0;
    serie.kMaxB = serie.kMaxR = DM.nbFreqBodeDo - 1;
  }
  // A first run is shown from its third point on; when earlier series exist there is something to
  // show at once.
  DM.BodeDispoDo = DM.nbFreqBodeDo >= 3 || run_.numPremCMB > 0;
  RedessineFrequence(accepte, DM.BodeDispoDo);
}

void TBalayageBode::Termine() {
  TDonnees& DM = h_.DM1();
  const TReglagesBalayage& r = reglages_;
  FinMesures();
  const int premier = run_.numPremCMB;
  if (DM.nbFreqBodeDo < 3) {
    // Too few points: the run's series go.
    h_.numDernCMB() = premier;
    DM.nbCourbesBode = premier;
    // The run's series lie at the end, so cutting at premier keeps exactly the earlier ones.
    // Series that this run replaced do not come back.
    DM.CMB.resize(static_cast<std::size_t>(premier));
    DM.CDB.resize(static_cast<std::size_t>(premier));
    DM.nbCDB = premier;
    DM.BodeDispoDo = premier > 0;
  } else {
    // The number advances only for a run that is kept, so a dropped run leaves no gap in the
    // names.
    const int n = ++h_.numAcquisitionBodeZ();
    static const QString kLettres = QStringLiteral("abc");
    for (int k = premier; k <= run_.numDernCMB; ++k) {
      TSerieBode& s = DM.CMB[static_cast<std::size_t>(k)];
      s.nbVBode = DM.nbFreqBodeDo;
      // Cuts the series to the frequencies done before front() and back() are read. A run of 20
      // planned frequencies stopped after 12 keeps 12 points, and the check above guarantees at
      // least 3.
      s.VBode.resize(static_cast<std::size_t>(s.nbVBode));
      s.nbVBodeCorrX = static_cast<std::int32_t>(
          std::count_if(s.VBode.begin(), s.VBode.end(), [](const TEBode& p) { return p.err == 0; }));
      s.frMinVM = s.VBode.front().fr2;
      s.frMaxVM = s.VBode.back().fr2;
      s.memorisee = false;
      s.sEnteteBase = QStringLiteral("Acq") + QString::number(n);
      // Letters are needed only when a run has several outputs: run 4 with three active channels
      // gives Acq4a and Acq4b, with two active channels just Acq4.
      if (r.nbVoiesActivesBODE > 2) s.sEnteteBase += kLettres.at((k - premier) % kLettres.size());
      s.sEnteteCMB = s.sEnteteBase;
      s.PhaseIncertaine = false;
    }
    h_.frontBodeZ_() = false;
    DM.BodeDispoDo = true;
    h_.seriesMemorisees(3) = false;
  }
  h_.prepareCBAjouterCourbes();
  FrontHorsVue(kFrequenceHorsAxeBode);
}

bool TBalayageBode::Dispo() { return h_.DM1().BodeDispoDo; }
// True when the latest run starts behind at least one earlier series.
bool TBalayageBode::Effacables() { return h_.numPremCMB() >= 1; }

}  // namespace analyse_bodez
