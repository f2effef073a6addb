/*
 * Drives a run from start to end: Execute brackets it, Frequences walks the list, MesureFrequence
 * repeats attempts at one frequency, and ServirSortie answers the request that interrupted an
 * attempt. Derived runs plug in through Prepare, ApresFrequence and Termine. The current index and
 * the list live in the host's TEtatBalayageBodeZ, where the derived run and the window can reach
 * them between frequencies. PreparePoint has to run before the loop, since it sets the index to −1
 * and saves the first state to restore.
 */
#include "scope/analysis/sweep_run.h"

#include <algorithm>
#include <exception>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/acquisition/fifo_polling.h"

namespace analyse_bodez {

namespace {
constexpr int kEssaisMax = 20;
constexpr int kAbandonMessage = 3;
constexpr int kRetenterMessage = 20967;
}  // namespace

TTailleAcquisition TailleAcquisition(double fBMin, std::int64_t nbPtsPourBODEZ) {
  TTailleAcquisition t;
  if (!(fBMin > 0) || nbPtsPourBODEZ <= 0) return t;
  const std::int64_t P0 = fBMin <= 1000.0 ? 13 : 25;
  // The smaller of two limits wins, and the period count follows from it. With a budget of 100000,
  // 100 Hz gives min(10000, 7692) = 7692 samples and 13 periods; 1000 Hz gives min(1000, 7692) =
  // 1000 samples and 100 periods.
  const std::int64_t s = std::min(platform::Round(1.0e6 / fBMin),
                                  platform::Round(static_cast<double>(nbPtsPourBODEZ) /
                                                  static_cast<double>(P0)));
  // Above 2 MHz the first quotient rounds to zero, which would otherwise divide the budget below.
  if (s <= 0) return t;
  t.echantillonsParPeriode = s;
  t.periodes = platform::Trunc(static_cast<long double>(nbPtsPourBODEZ) / static_cast<long double>(s));
  return t;
}

QString TexteFrequence(double f) {
  return FormateNombre(4, 4, static_cast<long double>(f)) + QStringLiteral("Hz");
}

QString TexteProgression(const QString& texteFrequence, int k, int essai) {
  const QString separateur = k == 0 ? TextesUI[719] : QStringLiteral("-");
  return texteFrequence + QStringLiteral(" (") + QString::number(k + 1) + separateur +
         QString::number(essai + 1) + QStringLiteral(")");
}

TBalayageBodeZ::TBalayageBodeZ(THoteBalayageBodeZ& hote, int mg)
    : h_(hote), mg_(mg), point_(hote.unite(), hote.protocole(), hote.attente()) {}

void TBalayageBodeZ::Execute() {
  TEtatBalayageBodeZ& b = h_.balayage();
  // Tested before the guard object exists, so a refused re-entry does not clear the flags or
  // buttons of the run under way.
  if (b.AcquisitionBodeEnCours || b.AcquisitionZEnCours) return;
  // A copy taken once: settings changed in the window meanwhile wait for the next run.
  reglages_ = h_.reglages();
  // Every way out, an exception included, gives the controls back and ends the run's state.
  struct TFin {
    TBalayageBodeZ& r;
    ~TFin() {
      r.enCours() = false;
      r.h_.balayage().AcquisitionFequenceEnCours = false;
      r.h_.dessineIntervalleFreq(std::nullopt);
      // Comes last, so Dispo and Effacables are evaluated with the run's flag already down.
      r.h_.boutonsFinRun(r.mg_, r.Dispo(), r.Effacables());
    }
  } fin{*this};
  enCours() = true;
  h_.boutonsDebutRun(mg_);
  h_.unite().Reset();
  try {
    // A false return skips Termine, as does an exception; the guard object still restores the
    // controls.
    if (!Prepare()) return;
    Frequences();
    Termine();
  } catch (const std::exception&) {
    h_.captionBarre(TexteAnnexe(TAnnexe::ErreurBarre));
  }
}

void TBalayageBodeZ::Frequences() {
  TEtatBalayageBodeZ& b = h_.balayage();
  finRun_ = false;
  uniteePerdue_ = false;
  inserees_ = false;
  while (!finRun_) {
    b.AcquisitionFequenceEnCours = true;
    b.ancNumFrequenceBodeZ = b.numFrequenceBodeZ;
    // Advanced before use, so the starting −1 leads to entry 0. The list is read afresh on each
    // pass because ApresFrequence may lengthen it.
    ++b.numFrequenceBodeZ;
    const int k = b.numFrequenceBodeZ;
    if (k < 0 || static_cast<std::size_t>(k) >= b.frequences.size()) break;
    const double f = b.frequences[static_cast<std::size_t>(k)].fr2;
    const long double T = static_cast<long double>(b.frequences[static_cast<std::size_t>(k)].per2);
    h_.dessineIntervalleFreq(static_cast<float>(f));
    // After an insertion the new entries come before a frequency already measured, so the state
    // saved before that measurement is put back; the save at the end of the loop was skipped to
    // preserve it.
    if (inserees_) reprise_.Restaure(etatPoint_);
    bool abandon = false;
    const TIssueFrequence issue = MesureFrequence(f, T, abandon);
    b.AcquisitionFequenceEnCours = false;
    // Reset before ApresFrequence, which therefore sees index 0 when the unit is lost.
    if (uniteePerdue_) b.numFrequenceBodeZ = 0;
    inserees_ = false;
    ApresFrequence(issue, abandon);
    // Set after ApresFrequence so that a lost unit ends the run whatever that method decided.
    if (uniteePerdue_) finRun_ = true;
    Pause();
    if (!inserees_) reprise_.Sauve(etatPoint_);
  }
}

TIssueFrequence TBalayageBodeZ::MesureFrequence(double f, long double T, bool& abandon) {
  TEtatBalayageBodeZ& b = h_.balayage();
  const int k = b.numFrequenceBodeZ;
  const int P = PeriodesFrequence(f);
  const QString texte = TexteFrequence(f);
  point_.DebutFrequence(etatPoint_);
  for (essai_ = 0; essai_ < kEssaisMax; ++essai_) {
    b.sInfoAcqBodeZ0 = TexteProgression(texte, k, essai_);
    // The front stays at the previous frequency while this one is measured; the first has no
    // predecessor and uses its own.
    h_.placeFront(static_cast<float>(b.frequences[static_cast<std::size_t>(std::max(k - 1, 0))].fr2));
    MontreEssai(b.sInfoAcqBodeZ0);
    try {
      if (!point_.Essai(Roles(), etatPoint_, f, T, P, k == 0)) {
        // Nothing was fitted: the point of this frequency is not one to store.
        etatPoint_.accepte = false;
        const TIssueSortie s = ServirSortie();
        if (s.uniteePerdue) uniteePerdue_ = true;
        if (s.abandon) abandon = true;
        return abandon ? TIssueFrequence::Abandonnee : TIssueFrequence::Sortie;
      }
    } catch (const std::exception&) {
      h_.captionBarre(TexteAnnexe(TAnnexe::ErreurBarre));
      // An exception counts as a failed attempt: unless the point is marked abandoned, the loop
      // tries again.
      etatPoint_.accepte = false;
    }
    // Keeps this attempt's e for the next attempt to compare with or start from.
    etatPoint_.ePrec = etatPoint_.e;
    if (etatPoint_.abandon) {
      abandon = true;
      return TIssueFrequence::Abandonnee;
    }
    if (etatPoint_.accepte) return TIssueFrequence::Acceptee;
  }
  // The loop leaves essai_ at 20; this returns it to the index of the last attempt, 19.
  essai_ = kEssaisMax - 1;
  return TIssueFrequence::NonMesuree;
}

// Turns the pending code into two answers, whether the frequency is given up and whether the unit
// is lost, and sets sortieBoucleX when the run has to stop. Codes that are fully served are
// cleared through effaceCode; the others stay pending for whoever called the run.
TIssueSortie TBalayageBodeZ::ServirSortie() {
  TIssueSortie s;
  TProtocoleSortie& p = h_.protocole();
  TEtatBalayageBodeZ& b = h_.balayage();
  // A code served here makes way for one that waits behind it, which then ends the run.
  const auto effaceCode = [&p] { p.sortieBoucleX = p.PasseAuCodeSuivant(); };
  if (p.typeSortieMP == TCodeSortie::Aucun) return s;
  const TCodeSortie code = p.typeSortieMP;
  if (code == TCodeSortie::PointBodeZ) {
    if (point_.DureesRefusees() && !point_.UniteAbsente()) {
      // The unit cannot take this frequency's durations: the frequency is given up quietly.
      effaceCode();
      s.abandon = true;
      return s;
    }
    if (!h_.unitePresente()) {
      h_.uniteDebranchee();
      while (true) {
        const int r = h_.resultatMessage();
        h_.pompe();
        platform::Sleep(20);
        // Either event ends the wait, but the run is lost in both cases: a unit that comes back
        // does not resume it.
        if (h_.unitePresente() || r == kAbandonMessage) break;
      }
      s.abandon = true;
      s.uniteePerdue = true;
      return s;
    }
    const int r = h_.messageSortieNonBranchee(Roles().sortieGBF);
    if (r == kAbandonMessage) {
      p.sortieBoucleX = true;
      s.abandon = true;
    } else if (r == kRetenterMessage) {
      // The wait's start time is renewed and the request cleared, so the next frequency does not
      // inherit an expired wait. The current one is still given up.
      h_.attente().tDeclBodeZ = platform::GetTickCount();
      effaceCode();
      s.abandon = true;
    }
    h_.pompe();
    return s;
  }
  // Compared outside the switch because the stop code comes from a virtual call and cannot be a
  // case label.
  if (code == codeArret()) {
    p.sortieBoucleX = true;
    --b.numFrequenceBodeZ;
    return s;
  }
  switch (code) {
    case TCodeSortie::ModeGeneral:
    case TCodeSortie::ChangementCentrale:
      // The run ends and leaves the code to the acquisition call that started it.
      p.sortieBoucleX = true;
      break;
    case TCodeSortie::Capture:
      h_.captureEcran();
      effaceCode();
      break;
    case TCodeSortie::Quitter:
      if (h_.confirmeQuitter()) {
        p.sortieBoucleX = true;
        h_.quitterApresRun();
      } else {
        effaceCode();
      }
      break;
    default:
      break;
  }
  return s;
}

void TBalayageBodeZ::Pause() {
  // Nothing in the loop clears bloqueSuite, so the events must be pumped for the window to release
  // it.
  while (h_.balayage().bloqueSuite) {
    h_.pompe();
    platform::Sleep(100);
  }
}

bool TBalayageBodeZ::PrepareFrequences() {
  const TDonnees& DM = h_.DM1();
  TParametresListe p;
  p.fBMin = DM.fBMin;
  p.fBMax = DM.fBMax;
  p.nbInitialFrequencesBode = reglages_.nbInitialFrequencesBode;
  p.intMinFreq = reglages_.intMinFreq;
  p.modeDessinDecadesBodeZ = ModeDessinDecades(DM.fBMin, DM.fBMax);
  p.nbDecadesEntBodeZ = NbDecadesEntieres(DM.fBMin, DM.fBMax);
  // A list reported as prepared but empty is refused too.
  return prepareFrequencesBodeZ(p, h_.balayage().frequences) && !h_.balayage().frequences.empty();
}

void TBalayageBodeZ::PreparePoint() {
  taille_ = TailleAcquisition(h_.DM1().fBMin, h_.unite().nbPtsPourBODEZ);
  point_.DebutRun(Roles(), etatPoint_);
  // Saved right after DebutRun, so a restore has a valid state even before the first frequency is
  // complete.
  reprise_.Sauve(etatPoint_);
  TEtatBalayageBodeZ& b = h_.balayage();
  b.numFrequenceBodeZ = b.ancNumFrequenceBodeZ = -1;
  b.bloqueSuite = false;
}

void TBalayageBodeZ::PrepareDeclenchement(int voie) {
  TCentrale& u = h_.unite();
  u.setModeDeclenchement(1, false);
  u.setVoieSynchro(voie, false);
  u.setSensDeclSeuil(0, false);
  u.setSeuilDecl(0.0f);
}

TLimitesGain TBalayageBodeZ::LimitesUnite() {
  const TCentrale& u = h_.unite();
  return TLimitesGain{u.trMinAbs, u.trMaxAbs, u.dBMinAbs, u.dBMaxAbs};
}

void TBalayageBodeZ::RedessineFrequence(bool accepte, bool dispo) {
  const TEtatBalayageBodeZ& b = h_.balayage();
  // The index can be −1 or one past the end here. The inner max keeps the upper bound at 0 for an
  // empty list, as std::clamp requires bounds in order.
  const int k = std::clamp(b.numFrequenceBodeZ, 0, std::max(static_cast<int>(b.frequences.size()) - 1, 0));
  if (!b.frequences.empty()) h_.placeFront(static_cast<float>(b.frequences[static_cast<std::size_t>(k)].fr2));
  if (accepte && dispo && h_.modeGL()) {
    h_.MAJSpots(mg_);
    h_.MAJCourbesGL();
  }
  h_.dessine(mg_);
}

void TBalayageBodeZ::FinMesures() {
  // When the list is exhausted the index is one past the end: with 30 entries the loop stops at 30
  // and this brings it back to 29.
  --h_.balayage().numFrequenceBodeZ;
  h_.unite().arreteSA(3);
  // Lowered here already, ahead of the guard in Execute, so whatever Termine does next sees the
  // run as finished.
  enCours() = false;
}

void TBalayageBodeZ::FrontHorsVue(float f) {
  h_.placeFront(f);
  if (h_.modeGL()) h_.MAJCourbesGL();
  h_.dessine(mg_);
}

void TBalayageBodeZ::MontreEssai(const QString& base) {
  h_.infoAcq(base, mg_);
  h_.dessine(mg_);
}

}  // namespace analyse_bodez
