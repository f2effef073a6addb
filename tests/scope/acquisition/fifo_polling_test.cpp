/*
 * Checks how one read of the unit's FIFO is classed and how long reads without data may go on
 * before the loop has to leave. ClasseLectureFifo judges the returned count; TAttenteFifo sleeps
 * or measures elapsed time, and at a time-out puts its code into the TProtocoleSortie it is given.
 * A scripted unit supplies the sleep length, remanence and trigger state, while FakeTimeGuard
 * stands in for the clock, so waits of seconds take no real time. The waiting tests create the
 * guard first, so that stored start ticks and later readings come from the same clock.
 */
#include "scope/acquisition/fifo_polling.h"

#include <gtest/gtest.h>

#include "scope/acquisition/exit_protocol.h"
#include "tests/scope/acquisition/scripted_unit.h"
#include "tests/support/fake_time.h"

namespace {

using testing_support::FakeTimeGuard;
using testing_support::TCentraleScriptee;

// One read and its expected class: n is the count or negative code returned, enCours tells whether
// the unit still runs, sortie whether an exit was asked for.
struct CasClasse {
  const char* nom;
  int n;
  bool enCours;
  bool sortie;
  TClasseLecture attendu;
};

class ClassementLecture : public ::testing::TestWithParam<CasClasse> {};

// Order matters when several conditions hold at once. -50 wins over a stopped unit and a requested
// exit, and -200 stays an error although the unit is stopped. A stopped unit comes next, so 12 and
// -3 both give Fin. While it runs with no exit asked, 256, 0 and -1 give Donnees, Vide and
// Transitoire; 257 exceeds the buffer and is an error.
TEST_P(ClassementLecture, SuitLOrdreDesCas) {
  const CasClasse& c = GetParam();
  EXPECT_EQ(ClasseLectureFifo(c.n, c.enCours, c.sortie), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassementLecture,
    ::testing::Values(
        CasClasse{"FluxInterrompuAvantTout", -50, false, true, TClasseLecture::FluxInterrompu},
        CasClasse{"PasDeDeclenchement", -51, true, false, TClasseLecture::PasDeDeclenchement},
        CasClasse{"ErreurMoins10", -10, true, false, TClasseLecture::ErreurUnite},
        CasClasse{"ErreurMoins200", -200, false, false, TClasseLecture::ErreurUnite},
        CasClasse{"CompteAuDelaDuTampon", 257, true, false, TClasseLecture::ErreurUnite},
        CasClasse{"TamponPlein", 256, true, false, TClasseLecture::Donnees},
        CasClasse{"UniteArretee", 12, false, false, TClasseLecture::Fin},
        CasClasse{"SortieDemandee", 0, true, true, TClasseLecture::Fin},
        CasClasse{"TransitoireUniteArretee", -3, false, false, TClasseLecture::Fin},
        CasClasse{"Vide", 0, true, false, TClasseLecture::Vide},
        CasClasse{"Moins1", -1, true, false, TClasseLecture::Transitoire},
        CasClasse{"Moins9", -9, true, false, TClasseLecture::Transitoire}),
    [](const auto& info) { return std::string(info.param.nom); });

// Empty reads until a code comes; returns the code and the time counted.
struct Resultat {
  TCodeSortie code;
  // Seconds waited, taken from dtAttente; in CasClasse the same name holds the expected class.
  long double attendu;
  int sommeils;
};

// The cap on passes keeps a limit that is never reached from hanging the test: the code stays
// Aucun and the comparison fails. At 10 ms a pass it allows 1000 s.
Resultat AttendJusquAuCode(TCentraleScriptee& u, const TDureesAttente& d) {
  FakeTimeGuard temps;
  TAttenteFifo attente;
  TProtocoleSortie p;
  for (int i = 0; i < 100000 && p.typeSortieMP == TCodeSortie::Aucun; ++i) attente.RetourFIFOZero(d, u, p);
  return {p.typeSortieMP, attente.dtAttente, temps.clock.sleepCalls()};
}

struct CasLimite {
  const char* nom;
  int mode;
  int typeDecl;
  double duree;    // dureeTotaleDo (modes 0, 1) or dureeTotaleDoSX (mode 2)
  double remanence;
  // Selects the time-out under test: true leads to one of the two trigger codes, depending on
  // typeDecl, false to PasDEchantillons.
  bool enAttente;  // the unit waits for its trigger
  // Counts when no trigger is awaited: the limit is two unit durations but at least 1 s, so 0.2
  // gives 1.0 and 0.8 gives 1.6.
  double dureeUnite;
  TCodeSortie code;
  double limite;
};

class LimitesAttente : public ::testing::TestWithParam<CasLimite> {};

TEST_P(LimitesAttente, CodeApresLaLimiteStricte) {
  const CasLimite& c = GetParam();
  TCentraleScriptee u;
  u.tSleepFifo = 10;
  u.tRemanence = c.remanence;
  u.attenteDeclenchement = c.enAttente;
  u.dureeTotale0X = c.dureeUnite;
  TDureesAttente d;
  d.modeGeneral = c.mode;
  d.TypeDecl = c.typeDecl;
  // The spectrum mode has its own duration. If the 100 s decoy were used instead, the wait would
  // run far past the expected 2.05 s.
  if (c.mode == 2) {
    d.dureeTotaleDoSX = c.duree;
    d.dureeTotaleDo = 100;  // must not be used
  } else {
    d.dureeTotaleDo = c.duree;
  }
  const Resultat r = AttendJusquAuCode(u, d);
  EXPECT_EQ(r.code, c.code);
  EXPECT_GT(r.attendu, c.limite - 1e-9);
  // The code may come up to one 10 ms sleep late, so a limit of 0.5 allows about 0.51. The tiny
  // margins absorb rounding, since 0.01 has no exact binary form.
  EXPECT_LE(r.attendu, c.limite + 0.0100001);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LimitesAttente,
    ::testing::Values(
        CasLimite{"Seuil100msDonne70Apres05s", 0, 1, 0.1, 0.15, true, 0, TCodeSortie::PasDeDeclenchement, 0.5},
        CasLimite{"Auto2sDonne29Apres2s", 0, 3, 2.0, 0.15, true, 0, TCodeSortie::SynchroAutoSansDeclenchement, 2.0},
        CasLimite{"Auto10msRemanence015Donne29Apres05s", 0, 3, 0.01, 0.15, true, 0, TCodeSortie::SynchroAutoSansDeclenchement, 0.5},
        CasLimite{"AutoRemanenceLongue", 1, 3, 0.01, 1.2, true, 0, TCodeSortie::SynchroAutoSansDeclenchement, 1.2},
        CasLimite{"SpectreUtiliseSaPropreDuree", 2, 1, 1.0, 0.15, true, 0, TCodeSortie::PasDeDeclenchement, 2.05},
        CasLimite{"SansEchantillonsUneSeconde", 0, 1, 0.1, 0.15, false, 0.2, TCodeSortie::PasDEchantillons, 1.0},
        CasLimite{"SansEchantillonsDeuxTrames", 0, 1, 0.1, 0.15, false, 0.8, TCodeSortie::PasDEchantillons, 1.6}),
    [](const auto& info) { return std::string(info.param.nom); });

// Waiting exactly the limit is not yet a time-out: the code comes with the next sleep. Each case
// starts one sleep below the limit, with a sleep whose sum lands exactly on it.
struct CasStrict {
  const char* nom;
  int typeDecl;
  double duree;       // dureeTotaleDo
  double remanence;
  long double depart;  // dtAttente before the first empty read
  TCodeSortie code;
};

class LimiteStricte : public ::testing::TestWithParam<CasStrict> {};

// Sleeps of 250 ms add 0.25, which is exact in binary, so equality can be tested. For Seuil05s
// dtAttente goes from 0.25 to 0.5, which equals the limit and gives no code, then to 0.75, which
// does.
TEST_P(LimiteStricte, PasDeCodeALaLimiteExacte) {
  const CasStrict& c = GetParam();
  FakeTimeGuard temps;
  TCentraleScriptee u;
  u.tSleepFifo = 250;
  u.tRemanence = c.remanence;
  u.attenteDeclenchement = true;
  TDureesAttente d;
  d.TypeDecl = c.typeDecl;
  d.dureeTotaleDo = c.duree;
  TAttenteFifo attente;
  attente.dtAttente = c.depart;
  TProtocoleSortie p;
  attente.RetourFIFOZero(d, u, p);
  EXPECT_EQ(attente.dtAttente, c.depart + 0.25L);
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::Aucun) << "at the limit itself";
  EXPECT_FALSE(p.sortieBoucleX);
  attente.RetourFIFOZero(d, u, p);
  EXPECT_EQ(p.typeSortieMP, c.code);
  EXPECT_TRUE(p.sortieBoucleX);
  // Both calls slept: in a trigger wait the sleep is added before the comparison, so the call that
  // sets the code has slept too.
  EXPECT_EQ(temps.clock.sleptMs(), 500);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LimiteStricte,
    ::testing::Values(CasStrict{"Seuil05s", 1, 0.1, 0.15, 0.25L, TCodeSortie::PasDeDeclenchement},
                      CasStrict{"Externe05s", 2, 0.2, 0.15, 0.25L, TCodeSortie::PasDeDeclenchement},
                      CasStrict{"Auto2s", 3, 2.0, 0.15, 1.75L, TCodeSortie::SynchroAutoSansDeclenchement},
                      CasStrict{"AutoRemanence075s", 3, 0.01, 0.75, 0.5L, TCodeSortie::SynchroAutoSansDeclenchement}),
    [](const auto& info) { return std::string(info.param.nom); });

// Without a trigger wait the comparison comes before the sleep. At 1.0 the first call finds the
// limit not exceeded and sleeps 10 ms; the second finds 1.01 and leaves at once.
TEST(AttenteFifo, LeDernierControleSansEchantillonsNeDortPas) {
  FakeTimeGuard temps;
  TCentraleScriptee u;
  u.attenteDeclenchement = false;
  u.dureeTotale0X = 0.1;
  TAttenteFifo attente;
  TProtocoleSortie p;
  attente.dtAttente = 1.0;  // exactly the limit: not yet
  attente.RetourFIFOZero({}, u, p);
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::Aucun);
  EXPECT_EQ(temps.clock.sleptMs(), 10);
  attente.RetourFIFOZero({}, u, p);
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::PasDEchantillons);
  EXPECT_TRUE(p.sortieBoucleX);
  EXPECT_EQ(temps.clock.sleptMs(), 10);  // the call that set the code did not sleep
}

// A third of the 30 ms point is 10 ms, slept on each call. The limit here is in milliseconds of
// clock time since tDeclBodeZ, and reaching 1000 is enough, unlike the strict limits above.
TEST(AttenteFifo, PointBodeZDortUnTiersEtSArreteAUneSeconde) {
  FakeTimeGuard temps;
  TCentraleScriptee u;
  TAttenteFifo attente;
  TProtocoleSortie p;
  attente.tBodeZ = 0.030L;
  attente.tDeclBodeZ = platform::GetTickCount();
  TDureesAttente d;
  d.modeGeneral = 3;
  int appels = 0;
  while (p.typeSortieMP == TCodeSortie::Aucun && appels < 1000) {
    attente.RetourFIFOZero(d, u, p);
    ++appels;
  }
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::PointBodeZ);
  EXPECT_EQ(attente.dtAttenteDeclBodeZ, 1000);
  EXPECT_EQ(temps.clock.sleptMs(), 10 * appels);
}

// A third of 1.3 s would be about 433 ms, so the sleep has to be capped at kTrancheBodeZMs to keep
// each call short.
TEST(AttenteFifo, UnPointBodeZLentDortUneTrancheCourteEtCompteLaSecondeDepuisLesDernieresDonnees) {
  FakeTimeGuard temps;
  TCentraleScriptee u;
  TAttenteFifo attente;
  TProtocoleSortie p;
  // A point at 10 Hz: 13 periods, 1.3 s of samples streaming in.
  attente.tBodeZ = 1.3L;
  attente.tDeclBodeZ = platform::GetTickCount();
  TDureesAttente d;
  d.modeGeneral = 4;
  // Samples keep coming every 0.5 s for 3 s: no "no data" meanwhile.
  for (int i = 0; i < 6; ++i) {
    const std::int64_t debut = platform::GetTickCount();
    while (platform::GetTickCount() - debut < 500) {
      const std::int64_t avant = temps.clock.sleptMs();
      attente.RetourFIFOZero(d, u, p);
      EXPECT_LE(temps.clock.sleptMs() - avant, static_cast<std::int64_t>(TAttenteFifo::kTrancheBodeZMs));
    }
    // Restarts the one-second count. Without it the code would come during the 3 s of streaming,
    // although data arrive every half second or so.
    attente.DonneesRecuesBodeZ();
  }
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::Aucun);
  // Then nothing: a second after the last samples the point has no data.
  const std::int64_t derniere = platform::GetTickCount();
  while (p.typeSortieMP == TCodeSortie::Aucun && platform::GetTickCount() - derniere < 5000) attente.RetourFIFOZero(d, u, p);
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::PointBodeZ);
  EXPECT_GE(platform::GetTickCount() - derniere, 1000);
  // The second can run out in the middle of a sleep, so the code may be late by one slice at most.
  EXPECT_LE(platform::GetTickCount() - derniere, 1000 + static_cast<std::int64_t>(TAttenteFifo::kTrancheBodeZMs));
}

// Transient results are timed by the clock and not by dtAttente: the first call starts the run,
// 1000 ms later it is still tolerated, and at 1001 ms the method returns true and sets the code.
TEST(AttenteFifo, UnResultatTransitoireNeDortNiNeCompteDtAttente) {
  FakeTimeGuard temps;
  TCentraleScriptee u;
  TAttenteFifo attente;
  TProtocoleSortie p;
  attente.dtAttente = 0.25L;
  EXPECT_FALSE(attente.LectureTransitoire(u, p));
  EXPECT_EQ(attente.dtAttente, 0.25L);
  EXPECT_EQ(temps.clock.sleepCalls(), 0);
  // A run of them that lasts past the no-samples limit is a failed unit.
  temps.clock.advanceMs(1000);
  EXPECT_FALSE(attente.LectureTransitoire(u, p));
  temps.clock.advanceMs(1);
  EXPECT_TRUE(attente.LectureTransitoire(u, p));
  EXPECT_EQ(p.typeSortieMP, TCodeSortie::PasDEchantillons);
}

}  // namespace
