// The library over a worn link: the simulated board delays, loses, doubles or inserts bytes, goes
// silent or trickles. Settings that did not arrive are never started on, samples out of step are
// never handed over, delays alone never change a value, and no call waits beyond its bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "telmar/acquisition.h"
#include "telmar/board_parameters.h"
#include "telmar/load_state.h"
#include "telmar/smart_sensors.h"
#include "telmar/telmar_board.h"
#include "telmar/telmar_exports.h"
#include "telmar/unit_status.h"
#include "telmar/wire_format.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar::simulator::CapteurSimule;
using telmar_testing::SimulatedTelmarBoard;
using telmar_testing::TelmarLinkTest;

using telmar_testing::X;
const std::int32_t kOrdreDeuxEntrees[9]{0, X, 2, X, X, X, X, X, X};
constexpr int kPoints = 50;
constexpr int kEchantillons = 2 * kPoints;

// Every sample of the frame: a high byte of at most 4 bits and a low byte of at least 0x10, so that
// a byte out of place always shows as a value beyond 12 bits within two samples.
std::uint16_t SignalVerifiable(int voie, int point) {
  return static_cast<std::uint16_t>(((point + voie) % 16) << 8 |
                                    (0x10 + (point * 7 + voie * 3) % 0xF0));
}

std::int32_t Attendu(int indice) {
  const int point = indice / 2;
  return SignalVerifiable(indice % 2 == 0 ? 0 : 2, point);
}

class LinkFaultsTest : public TelmarLinkTest {
 protected:
  // A calibrated board whose inputs 0 and 2 carry the signal, identified through the exports.
  std::shared_ptr<SimulatedTelmarBoard> carteIdentifiee() {
    auto carte = plugBoard();
    TInfoParametrage bloc;
    bloc.SetNumeroSerie("TM000001");
    for (auto& entree : bloc.parametreEntreeCentrale) {
      for (auto& slot : entree) slot = {0.01f, -20.0f};
    }
    carte->setParametres(bloc.EnOctets());
    carte->setSignal(SignalVerifiable);
    EXPECT_EQ(std::u16string(MetAJourTypeCentrale()), u"TELMAR");
    return carte;
  }

  int prepare() {
    double te = 0.001;
    std::int32_t points = kPoints;
    const char16_t* message = nullptr;
    return PrepareAcquisition(kOrdreDeuxEntrees, &te, &points, 0, 0, 0.0, 0, false, &message);
  }

  // Reads the frame as the program's loop does, 10 ms apart, until it is complete, an error ends
  // it or two seconds passed. Returns the samples read, and the last result.
  std::vector<std::int32_t> litTrame(int& dernier) {
    std::vector<std::int32_t> lus;
    std::vector<std::int32_t> tableau(kEchantillons + 1);
    const std::int64_t debut = now();
    dernier = 0;
    while (static_cast<int>(lus.size()) < kEchantillons && now() - debut < 2'000) {
      dernier = LitDonneeNumerique(kEchantillons - static_cast<int>(lus.size()), tableau.data());
      if (dernier < 0) break;
      lus.insert(lus.end(), tableau.begin(), tableau.begin() + dernier);
      time.clock.advanceMs(10);
    }
    return lus;
  }

  static int compte(const SimulatedTelmarBoard& carte, char lettre) {
    return static_cast<int>(
        std::count_if(carte.questions().begin(), carte.questions().end(),
                      [&](const std::string& q) { return q.starts_with(lettre); }));
  }
};

// --- Settings that did not arrive ----------------------------------------------------------------

struct CasReglage {
  const char* nom;
  std::function<void(SimulatedTelmarBoard&)> panne;
  int resultat;
};

class SettingsFaultTest : public LinkFaultsTest,
                          public ::testing::WithParamInterface<CasReglage> {};

TEST_P(SettingsFaultTest, StartsOnlyOnAcknowledgedSettings) {
  auto carte = carteIdentifiee();
  GetParam().panne(*carte);
  EXPECT_EQ(prepare(), GetParam().resultat);
  const char16_t* message = nullptr;
  const int demarrage = DemarreAcquisition(&message);
  if (GetParam().resultat == 0) {
    EXPECT_EQ(demarrage, 0);
    EXPECT_EQ(StatusCentrale(), TS_ACQUISITION_EN_COURS);
    // The board holds what was sent.
    EXPECT_EQ(carte->slotsVoies(), (std::array<int, 6>{0, 2, 15, 15, 15, 15}));
    EXPECT_EQ(carte->nombrePoints(), kPoints);
  } else {
    EXPECT_EQ(demarrage, -1);
    EXPECT_EQ(std::u16string(message), u"Aucune acquisition préparée.");
    EXPECT_EQ(compte(*carte, 'D'), 0);
    EXPECT_EQ(StatusCentrale(), TS_PRETE);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pannes, SettingsFaultTest,
    ::testing::Values(
        CasReglage{"NoFault", [](SimulatedTelmarBoard&) {}, 0},
        // The block's reply, then the channel list's reply: one byte two seconds late.
        CasReglage{"LateByteInTheChannelListReply",
                   [](SimulatedTelmarBoard& c) { c.delayByte(213 + 10, 100); }, 0},
        // Every later byte waits behind it, beyond the tries of the channel list.
        CasReglage{"ByteLateBeyondEveryTry",
                   [](SimulatedTelmarBoard& c) { c.delayByte(213 + 10, 2'000); }, -6},
        CasReglage{"LostByteInThePointsReply",
                   [](SimulatedTelmarBoard& c) { c.dropByte(213 + 29 + 5); }, 0},
        CasReglage{"DoubledByteInThePeriodReply",
                   [](SimulatedTelmarBoard& c) { c.duplicateByte(213 + 29 + 13 + 20); }, 0},
        CasReglage{"ForeignByteBeforeTheTriggerReply",
                   [](SimulatedTelmarBoard& c) { c.insertByte(213 + 29 + 13 + 31, 'E'); }, 0},
        CasReglage{"TrickleOfAByteEveryTwoMilliseconds",
                   [](SimulatedTelmarBoard& c) { c.trickle(2); }, -6},
        CasReglage{"BoardDeafToTenQuestions",
                   [](SimulatedTelmarBoard& c) { c.ignoreQuestions(10); }, -6},
        CasReglage{"BoardSilent", [](SimulatedTelmarBoard& c) { c.goSilent(); }, -6}),
    [](const ::testing::TestParamInfo<CasReglage>& info) { return info.param.nom; });

TEST_F(LinkFaultsTest, MoreThanSixChannelsAreRefusedBeforeAnythingIsSent) {
  auto carte = carteIdentifiee();
  const std::size_t avant = carte->questions().size();
  const std::int32_t sept[9]{0, 1, 2, 3, 4, 5, 6, X, X};
  double te = 0.001;
  std::int32_t points = kPoints;
  const char16_t* message = nullptr;
  EXPECT_EQ(PrepareAcquisition(sept, &te, &points, 0, 0, 0.0, 0, false, &message), -2);
  EXPECT_EQ(std::u16string(message), u"Trop de voies actives (6 au maximum).");
  // Only the parameter block was read.
  ASSERT_EQ(carte->questions().size(), avant + 1);
  EXPECT_EQ(carte->questions().back(), "0");
  EXPECT_EQ(DemarreAcquisition(&message), -1);
}

TEST_F(LinkFaultsTest, ATriggerOnAChannelWithoutLevelSendsNoTriggerCommand) {
  auto carte = carteIdentifiee();
  double te = 0.001;
  int points = kPoints;
  std::string message;
  // A level on channel 9: neither an input nor a sensor.
  TOrdreVoie liste{0, X, X, X, X, X, X, X, X};
  EXPECT_EQ(TAcquisition::PrepareAcquisition(liste, te, points, 2, 9, 1.0, 10, false, message), -4);
  EXPECT_EQ(compte(*carte, 'E'), 0);
  EXPECT_EQ(compte(*carte, 'O'), 0);
  EXPECT_FALSE(TAcquisition::PreparationComplete());
}

// --- Samples -------------------------------------------------------------------------------------

struct CasFlux {
  const char* nom;
  std::function<void(SimulatedTelmarBoard&)> panne;  // armed on the frame (after "D:")
  bool horsPas;                                      // the stream goes out of step
};

class SampleStreamFaultTest : public LinkFaultsTest,
                              public ::testing::WithParamInterface<CasFlux> {};

TEST_P(SampleStreamFaultTest, NeverHandsOverShiftedSamples) {
  auto carte = carteIdentifiee();
  ASSERT_EQ(prepare(), 0);
  GetParam().panne(*carte);
  const char16_t* message = nullptr;
  ASSERT_EQ(DemarreAcquisition(&message), 0);
  int dernier = 0;
  const std::vector<std::int32_t> lus = litTrame(dernier);
  for (std::int32_t valeur : lus) EXPECT_LE(valeur, 4'095);
  if (GetParam().horsPas) {
    EXPECT_EQ(dernier, -1);
    EXPECT_LT(lus.size(), static_cast<std::size_t>(kEchantillons));
    // The acquisition was ended: the board got the stop, and nothing more is read.
    EXPECT_EQ(StatusCentrale(), TS_PRETE);
    EXPECT_EQ(carte->stops(), 1);
    std::int32_t tableau[4]{};
    EXPECT_EQ(LitDonneeNumerique(3, tableau), 0);
  } else {
    ASSERT_EQ(lus.size(), static_cast<std::size_t>(kEchantillons));
    for (int i = 0; i < kEchantillons; ++i) EXPECT_EQ(lus[i], Attendu(i)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pannes, SampleStreamFaultTest,
    ::testing::Values(
        CasFlux{"NoFault", [](SimulatedTelmarBoard&) {}, false},
        CasFlux{"HighByteLate", [](SimulatedTelmarBoard& c) { c.delayByte(2 + 40, 1'500); }, false},
        CasFlux{"LowByteLate", [](SimulatedTelmarBoard& c) { c.delayByte(2 + 41, 700); }, false},
        CasFlux{"SlowTrickle", [](SimulatedTelmarBoard& c) { c.trickle(7); }, false},
        CasFlux{"HighByteLost", [](SimulatedTelmarBoard& c) { c.dropByte(2 + 40); }, true},
        CasFlux{"LowByteLost", [](SimulatedTelmarBoard& c) { c.dropByte(2 + 41); }, true},
        CasFlux{"HighByteDoubled", [](SimulatedTelmarBoard& c) { c.duplicateByte(2 + 60); }, true},
        CasFlux{"LowByteDoubled", [](SimulatedTelmarBoard& c) { c.duplicateByte(2 + 61); }, true},
        CasFlux{"ByteInserted", [](SimulatedTelmarBoard& c) { c.insertByte(2 + 20, 0x03); }, true},
        // At the end of the frame no later sample shows the shift: the frame's length does.
        CasFlux{"LastHighByteDoubled",
                [](SimulatedTelmarBoard& c) { c.duplicateByte(2 + 2 * kEchantillons - 2); }, true},
        CasFlux{"ByteInsertedBeforeTheLastSample",
                [](SimulatedTelmarBoard& c) { c.insertByte(2 + 2 * kEchantillons - 2, 0x01); },
                true},
        CasFlux{"LastLowByteLate",
                [](SimulatedTelmarBoard& c) { c.delayByte(2 + 2 * kEchantillons - 1, 900); },
                false},
        // A read that returns one byte fewer than the queue held: the last high byte waits for
        // the next read, where it and the one new byte make the last sample.
        CasFlux{"ShortReadBeforeTheLastLowByte",
                [](SimulatedTelmarBoard& c) { c.cutReadBefore(2 + 2 * kEchantillons - 1); },
                false}),
    [](const ::testing::TestParamInfo<CasFlux>& info) { return info.param.nom; });

// --- Sensors -------------------------------------------------------------------------------------

TEST_F(LinkFaultsTest, AnIdentifierBelowMinusOnePutsTheSensorInModeZero) {
  auto carte = carteIdentifiee();
  CapteurSimule capteur;
  capteur.adresse = 0x00A1B2C3;
  carte->plugCapteur(1, capteur);
  TInfoCapteurConnecte& connecteur = TCapteur::InfoCapteurConnecte(1);
  connecteur.adresseCapteur = "00A1B2C3";
  connecteur.modeUtilisation = 3;
  connecteur.segmentUtilisateur.potentiometre[0] = 0x21;
  connecteur.segmentUtilisateur.potentiometre[1] = 0x22;
  EXPECT_EQ(TCapteur::AffecteIdentifiantCapteur(1, -5), 0);
  EXPECT_EQ(connecteur.modeUtilisation, 0);
  EXPECT_EQ(carte->capteur(1)->mode, 0);
  EXPECT_EQ(carte->capteur(1)->potentiometres,
            (std::vector<std::pair<int, int>>{{0, 0x21}, {1, 0x22}}));
  // "No sensor" alone leaves it as it is.
  EXPECT_EQ(TCapteur::AffecteIdentifiantCapteur(1, -1), -1);
  EXPECT_EQ(carte->capteur(1)->potentiometres.size(), 2u);
}

// --- The simulated board's faults ----------------------------------------------------------------

struct CasPanneCarte {
  const char* nom;
  std::function<void(SimulatedTelmarBoard&)> panne;
  std::int64_t attenteMs;  // the clock moves this much before the read
  std::string recu;
};

class SimulatedBoardFaultTest : public TelmarLinkTest,
                                public ::testing::WithParamInterface<CasPanneCarte> {};

TEST_P(SimulatedBoardFaultTest, SpoilsTheBytesItSends) {
  auto carte = plugBoard();
  ASSERT_EQ(TCarteTelmar::DonneVersionCentrale(), "TELMAR V1.07");
  GetParam().panne(*carte);
  // "W:TELMAR V1.07@\n\r" asked once (nothing read), then read after the wait.
  TCarteTelmar::ExecuteQuestionReponse("W\n", 0, 0);
  time.clock.advanceMs(GetParam().attenteMs);
  std::string recu = TCarteTelmar::AttendReponse(64);
  recu += TCarteTelmar::AttendReponse(64);
  EXPECT_EQ(recu, GetParam().recu);
}

TEST_F(LinkFaultsTest, TrickledBytesComeOneByOne) {
  auto carte = plugBoard();
  ASSERT_EQ(TCarteTelmar::DonneVersionCentrale(), "TELMAR V1.07");
  carte->trickle(100);
  TCarteTelmar::ExecuteQuestionReponse("W\n", 0, 0);
  time.clock.advanceMs(350);
  const std::string debut = TCarteTelmar::AttendReponse(64);
  EXPECT_GE(debut.size(), 3u);
  EXPECT_LE(debut.size(), 5u);
  EXPECT_EQ(carte->bytesInFlight(), 17u - debut.size());
  time.clock.advanceMs(2'000);
  EXPECT_EQ(debut + TCarteTelmar::AttendReponse(64), "W:TELMAR V1.07@\n\r");
}

INSTANTIATE_TEST_SUITE_P(
    Pannes, SimulatedBoardFaultTest,
    ::testing::Values(
        CasPanneCarte{"None", [](SimulatedTelmarBoard&) {}, 0, "W:TELMAR V1.07@\n\r"},
        CasPanneCarte{"LostByte", [](SimulatedTelmarBoard& c) { c.dropByte(2); }, 0,
                      "W:ELMAR V1.07@\n\r"},
        CasPanneCarte{"DoubledByte", [](SimulatedTelmarBoard& c) { c.duplicateByte(0); }, 0,
                      "WW:TELMAR V1.07@\n\r"},
        CasPanneCarte{"InsertedByte", [](SimulatedTelmarBoard& c) { c.insertByte(1, '#'); }, 0,
                      "W#:TELMAR V1.07@\n\r"},
        // The late byte holds back those behind it.
        CasPanneCarte{"LateByteNotYetThere", [](SimulatedTelmarBoard& c) { c.delayByte(3, 500); },
                      400, "W:T"},
        CasPanneCarte{"LateByteArrived", [](SimulatedTelmarBoard& c) { c.delayByte(3, 500); }, 600,
                      "W:TELMAR V1.07@\n\r"},
        CasPanneCarte{"Silent", [](SimulatedTelmarBoard& c) { c.goSilent(); }, 1'000, ""}),
    [](const ::testing::TestParamInfo<CasPanneCarte>& info) { return info.param.nom; });

// --- Seeded rounds -------------------------------------------------------------------------------

// The longest that each call may wait: its commands' tries, each at most its time-out, the
// pause and the read time-out of the last poll, and a drain of the receive queue (300 ms and a
// read) before the next try.
constexpr std::int64_t Essais(int essais, std::int64_t timeOutMs) {
  return essais * (timeOutMs + 20 + 25 + 300 + 25);
}
constexpr std::int64_t kBorneIdentification = Essais(2, 300);
constexpr std::int64_t kBorneNumeroSerie = Essais(2, 300);
constexpr std::int64_t kBornePreparation = Essais(5, 300) + 5 * Essais(5, 30);
constexpr std::int64_t kBorneDemarrage = 325 + 1'000 + 45;
constexpr std::int64_t kBorneArret = 25 + Essais(10, 1'000);
// A read takes what waits; when it finds the stream out of step it also stops the acquisition.
constexpr std::int64_t kBorneLecture = 25 + kBorneArret;

// A fault of a round.
void ArmePanneAuHasard(std::mt19937& hasard, SimulatedTelmarBoard& carte, std::size_t octets) {
  carte.clearFaults();
  std::uniform_int_distribution<int> choix(0, 6);
  std::uniform_int_distribution<std::size_t> rang(0, octets - 1);
  std::uniform_int_distribution<std::int64_t> retard(1, 3'000);
  std::uniform_int_distribution<int> octet(0, 255);
  switch (choix(hasard)) {
    case 0:
      carte.delayByte(rang(hasard), retard(hasard));
      break;
    case 1:
      carte.dropByte(rang(hasard));
      break;
    case 2:
      carte.duplicateByte(rang(hasard));
      break;
    case 3:
      carte.insertByte(rang(hasard), static_cast<std::uint8_t>(octet(hasard)));
      break;
    case 4:
      carte.ignoreQuestions(std::uniform_int_distribution<int>(1, 6)(hasard));
      break;
    default:
      break;  // no fault this time
  }
}

TEST_F(LinkFaultsTest, SeededRoundsOfFaultsGiveRightValuesOrErrors) {
  constexpr int kTours = 200;
  constexpr int kOctetsTrame = 2 * kEchantillons;
  int demarrees = 0;
  int completes = 0;
  int erreurs = 0;
  for (int tour = 0; tour < kTours; ++tour) {
    SCOPED_TRACE("round " + std::to_string(tour));
    std::mt19937 hasard(20'261'212u + static_cast<unsigned>(tour));
    FermeConnectionUSB();
    units->unplugAll();
    RetablitEtatDeChargement();
    auto carte = plugBoard();
    TInfoParametrage bloc;
    bloc.SetNumeroSerie("TM000001");
    for (auto& entree : bloc.parametreEntreeCentrale) {
      for (auto& slot : entree) slot = {0.01f, -20.0f};
    }
    carte->setParametres(bloc.EnOctets());
    carte->setSignal(SignalVerifiable);
    if (std::uniform_int_distribution<int>(0, 4)(hasard) == 0) {
      carte->trickle(std::uniform_int_distribution<std::int64_t>(1, 30)(hasard));
    }

    auto borne = [&](std::int64_t limite, auto appel) {
      const std::int64_t debut = now();
      auto resultat = appel();
      EXPECT_LE(now() - debut, limite);
      return resultat;
    };

    // Detection: a fault somewhere in the replies of "I" and "2".
    ArmePanneAuHasard(hasard, *carte, 17 + 27);
    borne(kBorneIdentification, [] { return MetAJourTypeCentrale(); });
    borne(kBorneNumeroSerie, [] { return DonneNumeroSerieCentrale(); });
    if (StatusCentrale() != TS_PRETE) continue;

    // Settings: a fault in the replies of the block and the five settings.
    ArmePanneAuHasard(hasard, *carte, 213 + 29 + 13 + 31 + 19 + 13);
    const int preparation = borne(kBornePreparation, [&] { return prepare(); });
    const std::size_t questionsAvantDemarrage = carte->questions().size();
    const char16_t* message = nullptr;
    // A fault anywhere in the start's reply and the frame.
    carte->clearFaults();
    if (std::uniform_int_distribution<int>(0, 1)(hasard) == 0) {
      ArmePanneAuHasard(hasard, *carte, 2 + kOctetsTrame);
    }
    const int demarrage = borne(kBorneDemarrage, [&] { return DemarreAcquisition(&message); });
    if (demarrage != 0) {
      EXPECT_NE(preparation, 0);
      EXPECT_EQ(carte->questions().size(), questionsAvantDemarrage);
      continue;
    }
    ++demarrees;
    // No start on settings the board did not get (-4: a block that did not come leaves the
    // unused trigger level without a code; everything was still sent and acknowledged).
    EXPECT_TRUE(preparation == 0 || preparation == -4) << preparation;
    EXPECT_EQ(carte->slotsVoies(), (std::array<int, 6>{0, 2, 15, 15, 15, 15}));
    EXPECT_EQ(carte->nombrePoints(), kPoints);

    std::vector<std::int32_t> lus;
    std::vector<std::int32_t> tableau(kEchantillons + 1);
    int dernier = 0;
    const std::int64_t debut = now();
    while (static_cast<int>(lus.size()) < kEchantillons && now() - debut < 5'000) {
      dernier = borne(kBorneLecture, [&] {
        return LitDonneeNumerique(kEchantillons - static_cast<int>(lus.size()), tableau.data());
      });
      if (dernier < 0) break;
      for (int i = 0; i < dernier; ++i) {
        EXPECT_GE(tableau[i], 0);
        EXPECT_LE(tableau[i], 4'095);
      }
      lus.insert(lus.end(), tableau.begin(), tableau.begin() + dernier);
      time.clock.advanceMs(10);
    }
    if (dernier < 0) {
      ++erreurs;
    } else if (static_cast<int>(lus.size()) == kEchantillons) {
      // A frame that ends complete carries the signal: a byte lost, doubled or inserted shows as
      // a value beyond 12 bits within two samples, or at the end as a frame that goes on beyond
      // its last sample (a byte lost there leaves the frame incomplete).
      ++completes;
      for (int i = 0; i < kEchantillons; ++i) EXPECT_EQ(lus[i], Attendu(i)) << i;
    }
    borne(kBorneArret, [] { return StoppeAcquisition(); });
  }
  // The rounds did run acquisitions, complete and broken.
  EXPECT_GT(demarrees, kTours / 3);
  EXPECT_GT(completes, 0);
  EXPECT_GT(erreurs, 0);
}

}  // namespace
