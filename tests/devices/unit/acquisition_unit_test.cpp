/*
 * Checks what the abstract acquisition unit does by itself and what it asks of a driver built on
 * it. A subclass that overrides nothing pins the starting values and the neutral results of the
 * base operations. Small subclasses then override a few operations each, to show how base calls
 * reach them, how free ends a unit, how a unit owns its waveforms, and how the setters and
 * CentralePretePourAcq decide when settings are sent. Tests that build a unit install a
 * FakeTimeGuard first, because the constructor creates a stopwatch, which then runs on the fake
 * clock.
 */
#include "devices/unit/acquisition_unit.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/numbers.h"
#include "tests/support/fake_time.h"

namespace {

using testing_support::FakeTimeGuard;

// A unit that overrides nothing: every operation is the base one.
class TCentraleNue : public TCentrale {
 public:
  using TCentrale::TCentrale;
};

// Values a driver inherits unless its own constructor changes them. The second argument lands in
// LogiUtilisateur, and the output arrays are read from index 1.
TEST(TCentrale, BaseConstructorSetsTheCommonDefaults) {
  FakeTimeGuard temps;
  const TCentraleNue u(QStringLiteral("/opt/unit/driver.so"), 1);
  EXPECT_EQ(u.LogiUtilisateur, 1);
  EXPECT_FALSE(u.emissionUtilisateur[1]);
  EXPECT_FALSE(u.emissionUtilisateur[2]);
  EXPECT_FALSE(u.acquisitionUtilisateur);
  EXPECT_EQ(u.VersionPmMax, 0);
  EXPECT_EQ(u.coPretrigCache, 0.0);
  EXPECT_EQ(u.coCalculSalve, 40);
  EXPECT_EQ(u.coTailleiTitre, 1.0f);
  ASSERT_NE(u.chronometre, nullptr);
  EXPECT_EQ(u.tAcqRecup, -1.0);
  EXPECT_FALSE(u.CentralePCI);
  EXPECT_TRUE(u.pretrigDispo);
  EXPECT_EQ(u.tAttenteMaxDecl, 3.15576e10f);
  EXPECT_FALSE(u.LaCentraleGereDesCapteurs);
  EXPECT_FALSE(u.BodeZPossible);
  EXPECT_EQ(u.nbMAxDeBals, 5);
  EXPECT_FALSE(u.synchroExterneDispo);
  EXPECT_FALSE(u.detectionCapteurPdtAcqPossible);
  EXPECT_FALSE(u.BloqueConstructionGraphe);
}

// With no outputs declared, nbSA is 0 and the waveform pointers are null: a driver has to create
// them before anything uses them.
TEST(TCentrale, OtherFieldsStartEmpty) {
  FakeTimeGuard temps;
  const TCentraleNue u(QStringLiteral("driver.so"), 0);
  EXPECT_TRUE(u.FNomDLL.isEmpty());  // the base does not keep the library name
  EXPECT_TRUE(u.numeroSerie.isEmpty());
  EXPECT_EQ(u.typeCentrale, 0);
  EXPECT_EQ(u.HandleDLL, 0);
  EXPECT_FALSE(u.CentraleInstallee);
  EXPECT_FALSE(u.CentralePresente);
  EXPECT_FALSE(u.CentralePretePourAcq);
  EXPECT_EQ(u.modeAcq, 0);
  EXPECT_EQ(u.nbSA, 0);
  EXPECT_EQ(u.tAcqTotal, 0.0);
  EXPECT_TRUE(u.VoiesX.empty());
  EXPECT_TRUE(u.a1.empty());
  EXPECT_EQ(u.uPer[1], nullptr);
  EXPECT_EQ(u.uSalve[2], nullptr);
  EXPECT_EQ(u.uImp[1], nullptr);
  EXPECT_EQ(u.UBodeZ, nullptr);
  EXPECT_EQ(u.IdxUContinue[1], 0);
  EXPECT_EQ(u.modeEmissionPm[2], 0);
  EXPECT_EQ(u.acqPerPrec.RTnbPts, 0);
  EXPECT_TRUE(u.SLSuivi.isEmpty());
}

// Compared field by field. The stopwatch is checked for presence only, as each unit makes its own.
TEST(TCentrale, ConstructorWithoutLibraryIsTheOneWithAnEmptyName) {
  FakeTimeGuard temps;
  const TCentraleNue sans(1);
  const TCentraleNue avec(QString(), 1);
  EXPECT_EQ(sans.LogiUtilisateur, avec.LogiUtilisateur);
  EXPECT_EQ(sans.tAttenteMaxDecl, avec.tAttenteMaxDecl);
  EXPECT_EQ(sans.tAcqRecup, avec.tAcqRecup);
  EXPECT_EQ(sans.coCalculSalve, avec.coCalculSalve);
  EXPECT_EQ(sans.nbMAxDeBals, avec.nbMAxDeBals);
  EXPECT_EQ(sans.pretrigDispo, avec.pretrigDispo);
  EXPECT_EQ(sans.FNomDLL, avec.FNomDLL);
  EXPECT_NE(sans.chronometre, nullptr);
}

// The stopwatch counts in milliseconds and follows the guard's clock, so the test moves time by
// hand instead of waiting.
TEST(TCentrale, StopwatchMeasuresOnTheUnitsClock) {
  FakeTimeGuard temps;
  TCentraleNue u(0);
  u.chronometre->Declenche();
  temps.clock.advanceMs(40);
  EXPECT_NEAR(static_cast<double>(u.chronometre->Mesure()), 40.0, 1e-6);
}

class TCentraleBase : public testing::Test {
 protected:
  // Declared before the unit, so the fake clock is in place when the unit is built and is removed
  // after the unit is gone.
  FakeTimeGuard temps_;
  TCentraleNue u_{0};
};

// The base applies no limit, not even to zero or a negative count; any restriction is the driver's
// business.
TEST_F(TCentraleBase, PointCountPassesThrough) {
  for (int n : {0, 11, 1001, 50001, -3}) EXPECT_EQ(u_.filtreNbPts(n), n);
}

TEST_F(TCentraleBase, AutomaticThresholdIsTwoTenthsOfAVolt) {
  EXPECT_EQ(u_.filtreUSeuilAuto(), 0.2f);
}

TEST_F(TCentraleBase, TriggeringIsAlwaysAvailable) { EXPECT_TRUE(u_.synchroDisponible()); }

// These two setters put modeAcq at -1 whether or not applique is set. The starting values 3 and 2
// serve merely to differ from -1.
TEST_F(TCentraleBase, SweepSettersResetTheAcquisitionMode) {
  u_.modeAcq = 3;
  u_.setDurees(0.1, 1001, true);
  EXPECT_EQ(u_.modeAcq, -1);
  u_.modeAcq = 2;
  u_.setDureesSpectrePm(0.2, 2048, false);
  EXPECT_EQ(u_.modeAcq, -1);
  // The other sweep forms leave it.
  u_.modeAcq = 2;
  u_.setDurees(true);
  u_.setDurees1(0.1, 1001, true);
  EXPECT_EQ(u_.modeAcq, 2);
}

// A driver can leave out what its hardware lacks: the base answers with false, zero or an empty
// text. A caller therefore cannot tell a missing operation from one that really gives zero.
TEST_F(TCentraleBase, OperationsWithoutOverrideGiveNeutralValues) {
  TFifoQL7 fifo{};
  EXPECT_FALSE(u_.Presente());
  EXPECT_EQ(u_.presentePendantAcq(), 0);
  EXPECT_EQ(u_.LireFifo(&fifo), 0);
  EXPECT_EQ(u_.LireFifoBASE(&fifo), 0);
  EXPECT_EQ(u_.TailleTransfertFifo(256), 0);
  EXPECT_FALSE(u_.ElimineAliasing());
  EXPECT_FALSE(u_.RisqueAliasing());
  EXPECT_FALSE(u_.memesParametresTemporels());
  EXPECT_FALSE(u_.detectionCapteursBAse(true));
  EXPECT_FALSE(u_.SelectionModeDiffPossible(0));
  EXPECT_FALSE(u_.prepareInterfacePourAcq(true));
  EXPECT_EQ(u_.Ux(0, 2048), 0.0);
  EXPECT_EQ(u_.ValUx(0, 1.0f), 0);
  EXPECT_EQ(u_.ValUxSA(1, 1.0f), 0);
  EXPECT_EQ(u_.setVoieSynchro(2, true), 0);
  EXPECT_EQ(u_.idxAffVoies(3), 0);
  EXPECT_EQ(u_.GetRegistre(0x24), 0);
  EXPECT_EQ(u_.registre1(0x24), 0);
  EXPECT_EQ(u_.Capteur(1), 0);
  EXPECT_TRUE(u_.getIntituleVoie(0).isEmpty());
  EXPECT_TRUE(u_.getIntituleVoieSimplifie(0).isEmpty());
  EXPECT_TRUE(u_.getIntituleVoieTresSimplifie(0).isEmpty());
  EXPECT_TRUE(u_.GetCapU(0).isEmpty());
  EXPECT_TRUE(u_.GetCapUInd(0).isEmpty());
  EXPECT_TRUE(u_.getCapEA(0).isEmpty());
  EXPECT_TRUE(u_.getCapVM(0).isEmpty());
  // Operations without a result leave the unit's state alone.
  u_.declencheAcq();
  EXPECT_FALSE(u_.acqPeriodiqueEnCours);
  // Even with applique true the base does not mark the unit ready; that is left to the driver.
  u_.prepareTousPRX(true);
  EXPECT_FALSE(u_.CentralePretePourAcq);
}

TEST_F(TCentraleBase, BaseWaveformOperationsLeaveTheWaveformAlone) {
  TuPer per;
  TuPer porteuse;
  TuSalve salve(40000.0f);
  TuImpulsion imp;
  u_.PrepareParTemp_UPer(per, 1, 0);
  u_.prepareDATA_UPer(per, 1, 0);
  u_.prepareParTemp_ModAmpl(per, porteuse, 1);
  u_.prepareParTemp_Salves(salve, 2);
  u_.prepareParTemp_Impulsion(imp, 1);
  u_.prepareDATA_UContinue(2.5f, 1);
  // Passed by reference, since a driver writes back the period and frequency it really emits. The
  // base must leave both as they were.
  long double perEm = 0.001L;
  long double freqEm = 1000.0L;
  u_.EmissionFrequenceBodeZ(perEm, freqEm, 1.0L, 1);
  EXPECT_EQ(per.nbPtsG, 0);
  EXPECT_EQ(per.freq, 500.0L);
  EXPECT_EQ(perEm, 0.001L);
  EXPECT_EQ(freqEm, 1000.0L);
}

// A unit that knows only its raw sensor codes.
class TCentraleACapteurs : public TCentrale {
 public:
  using TCentrale::TCentrale;
  std::uint8_t CapteurBase(std::uint8_t canal) override {
    return static_cast<std::uint8_t>(40 + canal);
  }
};

// Capteur is not overridden here, so the base version asks CapteurBase, which the unit does
// override: channel 3 gives 40 + 3 = 43. The call goes through a TCentrale reference, as callers
// make it.
TEST(TCentrale, SensorCodeIsTheRawCodeWithoutOverride) {
  FakeTimeGuard temps;
  TCentraleACapteurs u(0);
  TCentrale& centrale = u;
  EXPECT_EQ(centrale.Capteur(0), 40);
  EXPECT_EQ(centrale.Capteur(3), 43);
}

// A unit that overrides only the general form of SetNdt.
class TCentraleNdt : public TCentrale {
 public:
  using TCentrale::TCentrale;
  using TCentrale::SetNdt;
  // Declaring this form would hide the one-argument SetNdt for calls on this type, hence the using
  // declaration with it. Adding 0.5 before the cast rounds to the nearest step, so a quotient
  // slightly under 1000 still gives 1000.
  void SetNdt(double dt1, double tSkipAcq1, std::int64_t& ndt1) override {
    pasRecu = tSkipAcq1;
    ndt1 = static_cast<std::int64_t>(dt1 / tSkipAcq1 + 0.5);
  }
  double pasRecu = 0.0;
};

// The short form supplies the unit's own tSkipAcq as the step and stores the result in ndt: 1e-4 /
// 1e-7 = 1000.
TEST(TCentrale, SetNdtOfAPeriodUsesTheUnitsStepAndMultiple) {
  FakeTimeGuard temps;
  TCentraleNdt u(0);
  u.tSkipAcq = 1e-7;
  TCentrale& centrale = u;
  centrale.SetNdt(1e-4);
  EXPECT_EQ(u.pasRecu, 1e-7);
  EXPECT_EQ(u.ndt, 1000);
}

// A unit whose life can be watched: free ends it.
class TCentraleSuivie : public TCentrale {
 public:
  // Keeps references to the caller's flags, which must outlive the unit because the destructor
  // writes to one of them.
  TCentraleSuivie(bool& detruite, bool& libererDLLRecu)
      : TCentrale(QString(), 0), detruite_(detruite), libererDLLRecu_(libererDLLRecu) {}
  ~TCentraleSuivie() override { detruite_ = true; }
  // The base call destroys the object, so no member may be touched after it; anything the driver
  // has to release goes before.
  void free(bool libererDLL) override {
    libererDLLRecu_ = libererDLL;  // the driver's own release comes first
    TCentrale::free(libererDLL);   // the base comes last
  }

 private:
  bool& detruite_;
  bool& libererDLLRecu_;
};

TEST(TCentrale, FreeEndsTheUnitAndItsStopwatch) {
  FakeTimeGuard temps;
  for (bool libererDLL : {false, true}) {
    bool detruite = false;
    // Starts at the opposite value, so the comparison below holds only if free really passed its
    // argument on.
    bool recu = !libererDLL;
    TCentrale* unite = new TCentraleSuivie(detruite, recu);
    unite->free(libererDLL);  // the leak checker reports a stopwatch left behind
    EXPECT_TRUE(detruite);
    EXPECT_EQ(recu, libererDLL);
  }
}

// A unit with outputs creates its waveforms; they live and die with it.
class TCentraleAvecSorties : public TCentrale {
 public:
  // Shows what a driver with outputs must set up: the frequency limit, the number of outputs, then
  // a waveform of each kind per output. The unit owns them through unique_ptr, so ending the unit
  // releases them.
  explicit TCentraleAvecSorties(int logiUti1) : TCentrale(QString(), logiUti1) {
    FreqMaxGBF = 200000.0f;
    nbSA = 2;
    // Outputs are numbered from 1, and the arrays refuse index 0.
    for (int n = 1; n <= 2; ++n) {
      uPer[n] = std::make_unique<TuPer>();
      // The burst frequency is capped at 40 kHz: here the smaller of 200000 and 40000 is 40000.
      uSalve[n] = std::make_unique<TuSalve>(static_cast<float>(MinReel(FreqMaxGBF, 40000.0)));
      uImp[n] = std::make_unique<TuImpulsion>();
      uPorteuse[n] = std::make_unique<TuPer>();
      uContinue[n] = 2.5f;
      IdxUContinue[n] = 0;
    }
    UBodeZ = std::make_unique<TuPer>();
  }
};

// Each output has its own objects: changing the amplitude of output 2 leaves output 1 at its
// default of 2.
TEST(TCentrale, WaveformsOfEachOutputAreReachedByOutputNumber) {
  FakeTimeGuard temps;
  TCentrale* unite = new TCentraleAvecSorties(0);
  unite->uPer[2]->Ampl = 1.5L;
  EXPECT_EQ(unite->uPer[1]->Ampl, 2.0L);
  EXPECT_EQ(unite->uPer[2]->Ampl, 1.5L);
  EXPECT_EQ(unite->uSalve[1]->nbPerPor, 100);
  EXPECT_EQ(unite->uContinue[2], 2.5f);
  ASSERT_NE(unite->UBodeZ, nullptr);
  unite->free(true);  // the leak checker reports any waveform left behind
}

// The per-output arrays check their index and throw, even on a read, instead of reaching a
// neighbouring field. A write to output 2 leaves output 1 at zero.
TEST(TCentrale, OutputNumbersOutsideOneAndTwoAreRefused) {
  FakeTimeGuard temps;
  TCentraleNue u(0);
  EXPECT_THROW(u.dtSA[0], std::out_of_range);
  EXPECT_THROW(u.dtSA[3], std::out_of_range);
  EXPECT_THROW(u.uPer[-1], std::out_of_range);
  u.dtSA[2] = 2e-7;
  EXPECT_EQ(u.dtSA[2], 2e-7);
  EXPECT_EQ(u.dtSA[1], 0.0);
}

// The limit acts on assignment and silently drops the end: the 12 characters of the prefix and 200
// more are cut to 100 in all.
TEST(TCentrale, SensorTextsKeepTheirLengthLimits) {
  FakeTimeGuard temps;
  TCentraleNue u(0);
  u.VoiesX.resize(1);
  TCapteur& cap = u.VoiesX[0].cap;
  cap.sDesignation = QStringLiteral("Dovantrix - ") + QString(200, QLatin1Char('x'));
  cap.sUnite = QStringLiteral("V");
  cap.ns = QStringLiteral("000000000000000");
  EXPECT_EQ(cap.sDesignation.texte().size(), 100);
  EXPECT_TRUE(cap.sDesignation.texte().startsWith(QStringLiteral("Dovantrix - x")));
  EXPECT_EQ(static_cast<const QString&>(cap.sUnite), QStringLiteral("V"));
  EXPECT_EQ(cap.ns.texte(), QStringLiteral("00000000000"));
}

TEST(TCentrale, ShortTextIsNotCutInsideASurrogatePair) {
  // 19 letters then a character outside the basic plane (two UTF-16 units) at positions 19-20:
  // a limit of 20 keeps the 19 letters only.
  TTexteCourt<20> unite;
  // A plain cut at 20 units would keep the first half of the pair alone, which is not valid
  // UTF-16. The final letter goes as well, since what is kept is a prefix.
  unite = QString(19, QLatin1Char('a')) + QString::fromUcs4(U"\U0001D4B1") + QStringLiteral("b");
  EXPECT_EQ(unite.texte(), QString(19, QLatin1Char('a')));
}

// A small unit that follows the setter protocol: a setter with applique sends at once, one
// without clears CentralePretePourAcq, and prepareInterfacePourAcq sends only while that flag
// is false.
class TCentraleProtocole : public TCentrale {
 public:
  using TCentrale::TCentrale;

  // The new value is stored before termineReglage runs, so an immediate sending carries it.
  void setModeDeclenchement(int modeDecl1, bool applique) override {
    modeDecl = modeDecl1;
    termineReglage(applique);
  }
  void setSensDeclSeuil(int sensDecl1, bool applique) override {
    sensDeclSeuil = sensDecl1;
    termineReglage(applique);
  }
  void prepareTousPRX(bool applique) override {
    ++calculs;
    if (applique) {
      // The flag has to be cleared first, because prepareInterfacePourAcq sends nothing while it
      // is true. Without this line a second applied setting would never reach the unit.
      CentralePretePourAcq = false;
      prepareInterfacePourAcq(false);
    }
  }
  // Records both settings together and marks the unit ready. The argument is ignored here, so it
  // cannot force a second sending.
  bool prepareInterfacePourAcq(bool /*forceK4*/) override {
    if (CentralePretePourAcq) return true;
    envoyes.push_back({modeDecl, sensDeclSeuil});
    CentralePretePourAcq = true;
    return true;
  }

  struct Envoi {
    int modeDecl;
    int sensDeclSeuil;
    // Lets the tests compare a whole sending at once.
    bool operator==(const Envoi&) const = default;
  };
  std::vector<Envoi> envoyes;  // the settings as the unit received them
  int calculs = 0;

 private:
  void termineReglage(bool applique) {
    prepareTousPRX(applique);
    // Set after the calculation. With applique false this marks the change as pending, so the next
    // preparation sends it.
    CentralePretePourAcq = applique;
  }
};

class ProtocoleReglages : public testing::Test {
 protected:
  FakeTimeGuard temps_;
  TCentraleProtocole unite_{0};
  // Bound to the member declared just above. The tests act through it and look at unite_ for what
  // was sent.
  TCentrale& centrale_ = unite_;  // callers see only the abstract unit
};

// The sending holds every setting and not just the changed one: mode 1 with the threshold
// direction still at its default 0.
TEST_F(ProtocoleReglages, SetterThatAppliesSendsAtOnce) {
  centrale_.setModeDeclenchement(1, true);
  ASSERT_EQ(unite_.envoyes.size(), 1u);
  EXPECT_EQ(unite_.envoyes[0], (TCentraleProtocole::Envoi{1, 0}));
  EXPECT_TRUE(centrale_.CentralePretePourAcq);
  // Nothing left to send before the start.
  centrale_.prepareInterfacePourAcq(false);
  EXPECT_EQ(unite_.envoyes.size(), 1u);
}

// The second setter changes the stored direction but sends nothing; the cleared flag is the sole
// trace that the unit is behind.
TEST_F(ProtocoleReglages, SetterThatDoesNotApplyOnlyClearsTheReadyFlag) {
  centrale_.setModeDeclenchement(1, true);
  centrale_.setSensDeclSeuil(1, false);
  EXPECT_EQ(unite_.envoyes.size(), 1u);
  EXPECT_FALSE(centrale_.CentralePretePourAcq);
  centrale_.setModeDeclenchement(2, false);
  EXPECT_EQ(unite_.envoyes.size(), 1u);
}

// Several pending changes go out as one sending with the final values, {2, 1}. A further
// preparation sends nothing, and a later change of mode goes out with the direction kept from
// before, {0, 1}.
TEST_F(ProtocoleReglages, PreparationBeforeTheStartSendsOnlyWhileNotReady) {
  centrale_.setModeDeclenchement(2, false);
  centrale_.setSensDeclSeuil(1, false);
  centrale_.prepareTousPRX(false);
  centrale_.prepareInterfacePourAcq(false);
  ASSERT_EQ(unite_.envoyes.size(), 1u);
  EXPECT_EQ(unite_.envoyes[0], (TCentraleProtocole::Envoi{2, 1}));  // the latest settings
  EXPECT_TRUE(centrale_.CentralePretePourAcq);
  centrale_.prepareInterfacePourAcq(true);
  EXPECT_EQ(unite_.envoyes.size(), 1u);
  // A later change is sent at the next start.
  centrale_.setModeDeclenchement(0, false);
  centrale_.prepareInterfacePourAcq(false);
  ASSERT_EQ(unite_.envoyes.size(), 2u);
  EXPECT_EQ(unite_.envoyes[1], (TCentraleProtocole::Envoi{0, 1}));
}

}  // namespace
