// The K4 link over the real D2XX library: opening and link settings, the command exchange with
// its time-outs and framing faults, raw byte and sample reading, and an unplugged unit.
#include <QString>
#include <string>
#include <vector>

#include "tests/devices/k4/k4_link_fixture.h"
#include "tests/support/case_printers.h"

namespace {

using k4::LiaisonK4;
using k4_testing::LiaisonK4Test;
using k4_testing::UniteScriptee;

// Plugs scripted units into the simulated registry, opens the link on them and compares what the
// link returns with what the unit received. A command goes out one character at a time, each
// waiting for its echo; the answer is then read from a colon to an at sign, followed by a line
// feed and a carriage return. A unit schedules its reply when the command's last byte arrives, so
// its script must be set before sending. Time-outs are measured on the fake clock, which lets the
// tests put tight bounds on waits of several seconds.
TEST_F(LiaisonK4Test, OpensTheUnitByDescriptionWithTheLinkSettingsAndPurges) {
  auto unite = std::make_shared<UniteScriptee>();
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  EXPECT_TRUE(liaison.bibliothequeLiee());
  EXPECT_TRUE(liaison.liaisonOuverte());
  EXPECT_TRUE(unite->isOpen());
  const auto& s = unite->lineSettings();
  EXPECT_EQ(s.baudRate, 1'250'000u);
  EXPECT_EQ(s.wordLength, 8);
  EXPECT_EQ(s.stopBits, 0);
  EXPECT_EQ(s.parity, 0);
  EXPECT_EQ(s.flowControl, 0x0100);
  EXPECT_EQ(s.xon, 0x11);
  EXPECT_EQ(s.xoff, 0x13);
  EXPECT_FALSE(s.eventCharEnabled);
  EXPECT_FALSE(s.errorCharEnabled);
  EXPECT_EQ(s.readTimeoutMs, 100u);
  EXPECT_EQ(s.writeTimeoutMs, 1000u);
  EXPECT_TRUE(s.rts);
  EXPECT_EQ(unite->purges, (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(LiaisonK4Test, EveryOpeningClosesAndReopensTheHandle) {
  auto unite = std::make_shared<UniteScriptee>();
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  // These bytes wait unread in the link's queue, so the zero count below shows that the second
  // opening emptied it.
  unite->envoie("stale");
  ASSERT_TRUE(liaison.Open_K4());  // would fail if the first handle were still open
  EXPECT_EQ(unite->ouvertures, 2);
  EXPECT_EQ(liaison.OctetsEnAttenteFTDI(), 0u);  // purged
  liaison.FermeEtLibereFTDI();
  EXPECT_FALSE(unite->isOpen());
  EXPECT_FALSE(liaison.bibliothequeLiee());
  EXPECT_FALSE(liaison.liaisonOuverte());
}

TEST_F(LiaisonK4Test, NoUnitAttachedLeavesTheLinkClosedAndEveryOperationInert) {
  // A unit is present but has another description, so the opening fails on the name and not on an
  // empty list.
  Branche(std::make_shared<UniteScriptee>("Torva Telmar"));
  EXPECT_FALSE(liaison.Open_K4());
  EXPECT_TRUE(liaison.bibliothequeLiee());
  EXPECT_FALSE(liaison.liaisonOuverte());
  QChar c;
  EXPECT_FALSE(liaison.LireUnCaractere(c));
  liaison.EcrireUnCaractere(QLatin1Char('I'));
  const std::int64_t debut = Maintenant();
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("I")), QString());
  // Only the echo wait of the first character ran.
  EXPECT_GE(Maintenant() - debut, 1000);
  // The two spare milliseconds leave room for a wait to overshoot its limit slightly; a further
  // wait for the answer would exceed this bound.
  EXPECT_LE(Maintenant() - debut, 1002);
}

struct CasDescription {
  int longueurUnite;
  int longueurDemandee;
  bool ouvre;
};

void PrintTo(const CasDescription& c, std::ostream* os) {
  testing_support::PrintFields(os, "longueurUnite", c.longueurUnite,
                               "longueurDemandee", c.longueurDemandee, "ouvre", c.ouvre);
}

class DescriptionTest : public LiaisonK4Test,
                        public ::testing::WithParamInterface<CasDescription> {};

TEST_P(DescriptionTest, TheDescriptionIsCutTo49Characters) {
  const CasDescription cas = GetParam();
  Branche(std::make_shared<UniteScriptee>(std::string(cas.longueurUnite, 'x')));
  // OuvreFTDIParDescription is called directly here, without Open_K4, so the library has to be
  // loaded first.
  ASSERT_TRUE(liaison.ChargeFTDI(false));
  const FT_STATUS statut =
      liaison.OuvreFTDIParDescription(QString(cas.longueurDemandee, QLatin1Char('x')));
  EXPECT_EQ(statut == FT_OK, cas.ouvre);
  EXPECT_EQ(liaison.liaisonOuverte(), cas.ouvre);
}

// A request for 60 characters is cut to 49 and matches the 49-character unit. A 50-character unit
// cannot be reached, since the request is cut below its length, and the 48-character unit shows
// that a mere prefix does not match.
INSTANTIATE_TEST_SUITE_P(Longueurs, DescriptionTest,
                         ::testing::Values(CasDescription{49, 49, true},
                                           CasDescription{49, 60, true},
                                           CasDescription{50, 50, false},
                                           CasDescription{48, 49, false}));

// A one-character command "I" and what the unit sends after its echo.
struct CasReponse {
  const char* nom;
  // Delays count from the arrival of the command, not from the previous part.
  std::vector<std::pair<std::int64_t, std::string>> reponse;
  // An empty answer and a failed exchange both compare equal to QString(), so these cases do not
  // tell them apart.
  QString attendue;
};

void PrintTo(const CasReponse& c, std::ostream* os) { *os << c.nom; }

class ReponseTest : public LiaisonK4Test, public ::testing::WithParamInterface<CasReponse> {};

TEST_P(ReponseTest, SendK4ReturnsTheTextBetweenColonAndAt) {
  auto unite = std::make_shared<UniteScriptee>();
  unite->reponse = GetParam().reponse;
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("I")), GetParam().attendue);
}

// The waits for the line feed and the carriage return drop other characters. In ":A@B@\n\r" the
// second "B@" is skipped and "A" is returned; in ":OK@\r\n" the carriage return is dropped while
// waiting for the line feed, and none follows, so the answer is lost. The timed cases bracket the
// limits: a colon is accepted at 900 ms but not at 1100, a reply character at 4900 ms but not at
// 5100. Text of 64 characters is kept, 65 is refused.
INSTANTIATE_TEST_SUITE_P(
    Trames, ReponseTest,
    ::testing::Values(
        CasReponse{"Complete", {{0, ":TORVA K4@\n\r"}}, QStringLiteral("TORVA K4")},
        CasReponse{"BytesBeforeTheColonAreDropped", {{0, "\x1b?I:OK@\n\r"}}, QStringLiteral("OK")},
        CasReponse{"EmptyText", {{0, ":@\n\r"}}, QString()},
        CasReponse{"NoLineFeedAfterAt", {{0, ":OK@\r"}}, QString()},
        CasReponse{"CarriageReturnBeforeLineFeed", {{0, ":OK@\r\n"}}, QString()},
        CasReponse{"NoColon", {{0, "OK@\n\r"}}, QString()},
        CasReponse{"TextEndsAtTheFirstAt", {{0, ":A@B@\n\r"}}, QStringLiteral("A")},
        CasReponse{"ColonAfter900Ms", {{900, ":OK@\n\r"}}, QStringLiteral("OK")},
        CasReponse{"ColonAfter1100Ms", {{1100, ":OK@\n\r"}}, QString()},
        CasReponse{
            "ReplyCharacterAfter4900Ms", {{0, ":O"}, {4900, "K@\n\r"}}, QStringLiteral("OK")},
        CasReponse{"ReplyCharacterAfter5100Ms", {{0, ":O"}, {5100, "K@\n\r"}}, QString()},
        CasReponse{"LineFeedAfter1100Ms", {{0, ":OK@"}, {1100, "\n\r"}}, QString()},
        CasReponse{"CarriageReturnAfter1100Ms", {{0, ":OK@\n"}, {1100, "\r"}}, QString()},
        CasReponse{"HighBytesAreLatin1", {{0, ":\xb5V@\n\r"}}, QString::fromUtf8("\xc2\xb5V")},
        CasReponse{"LongestAnswer", {{0, ":" + std::string(64, 'A') + "@\n\r"}},
                   QString(64, QLatin1Char('A'))},
        CasReponse{"NoiseIsNoAnswer", {{0, ":" + std::string(65, 'A') + "@\n\r"}}, QString()}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(LiaisonK4Test, AMissingEchoEndsTheExchangeBeforeTheRestIsSent) {
  auto unite = std::make_shared<UniteScriptee>();
  // The index counts from 0: "P" is echoed, "1" is not, and "2" must never be sent.
  unite->echoManquant = 1;
  // The reply is tied to the third byte, so it is never scheduled in this exchange.
  unite->longueurCommande = 3;
  unite->reponse = {{0, ":OK@\n\r"}};
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  const std::int64_t debut = Maintenant();
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("P12")), QString());
  EXPECT_EQ(unite->recu, "P1");
  EXPECT_GE(Maintenant() - debut, 1000);
  EXPECT_LE(Maintenant() - debut, 1002);
}

TEST_F(LiaisonK4Test, CharactersBeforeAnEchoAreDropped) {
  auto unite = std::make_shared<UniteScriptee>();
  // The unit sends "zzN" for "N" and "zzz" for "z". The first "z" of the second group already
  // passes for the echo; the two left over are dropped in the wait for the colon.
  unite->avantEcho = "zz";
  unite->longueurCommande = 2;
  unite->reponse = {{0, ":OK@\n\r"}};
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("Nz")), QStringLiteral("OK"));
  EXPECT_EQ(unite->recu, "Nz");
}

TEST_F(LiaisonK4Test, AnEmptyCommandOnlyReadsAnAnswer) {
  auto unite = std::make_shared<UniteScriptee>();
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  // Sent after the opening, because the opening's purge would discard it.
  unite->envoie(":notice@\n\r");
  EXPECT_EQ(liaison.Send_K4(QString()), QStringLiteral("notice"));
  EXPECT_EQ(unite->recu, "");
}

TEST_F(LiaisonK4Test, ACommandCharacterIsWrittenAsItsLowByte) {
  auto unite = std::make_shared<UniteScriptee>();
  unite->reponse = {{0, ":OK@\n\r"}};
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  // The low byte of 0x0141 is 0x41, and that is also what the unit echoes. The answer is reached
  // only if the echo is compared with the byte sent, not with the full character.
  EXPECT_EQ(liaison.Send_K4(QString(QChar(0x0141))), QStringLiteral("OK"));
  EXPECT_EQ(unite->recu, "\x41");
}

TEST_F(LiaisonK4Test, TimedReadsAndWaitsEndAtTheirLimits) {
  auto unite = std::make_shared<UniteScriptee>();
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  QChar c;
  std::int64_t debut = Maintenant();
  EXPECT_FALSE(liaison.LireUnCaractereTimeOut(c, 200));
  // Strictly greater: the read gives up once the limit has been passed, not when it is reached.
  EXPECT_GT(Maintenant() - debut, 200);
  EXPECT_LE(Maintenant() - debut, 202);

  unite->envoie("abc");
  debut = Maintenant();
  EXPECT_FALSE(liaison.AttendreUnCaractereTimeOut(QLatin1Char('x'), 100));
  EXPECT_EQ(liaison.OctetsEnAttenteFTDI(), 0u);  // the other characters were dropped
  EXPECT_GT(Maintenant() - debut, 100);

  unite->envoie("ab@c");
  EXPECT_TRUE(liaison.AttendreCaractere(QLatin1Char('@')));
  // The wait consumed everything up to and including the at sign, leaving "c". A limit of 0 still
  // returns a byte that is already there.
  ASSERT_TRUE(liaison.LireUnCaractereTimeOut(c, 0));
  EXPECT_EQ(c, QLatin1Char('c'));

  // The waits without a limit in the protocol are bounded here.
  debut = Maintenant();
  EXPECT_FALSE(liaison.AttendreCaractere(QLatin1Char(':')));
  EXPECT_GT(Maintenant() - debut, static_cast<std::int64_t>(k4::kAttenteCaractereMaxMs));
  EXPECT_LE(Maintenant() - debut, static_cast<std::int64_t>(k4::kAttenteCaractereMaxMs) + 2);
}

TEST_F(LiaisonK4Test, NonBlockingReadsTakeOneByteOnlyWhenOneIsWaiting) {
  auto unite = std::make_shared<UniteScriptee>();
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  std::uint8_t o = 0;
  const std::int64_t debut = Maintenant();
  EXPECT_FALSE(liaison.LireUnOctet(o));
  // The clock has not moved, so the read did not sit through the 100 ms read time-out set at the
  // opening.
  EXPECT_EQ(Maintenant(), debut);
  unite->envoie("\xff");
  ASSERT_TRUE(liaison.LireUnOctet(o));
  EXPECT_EQ(o, 0xFF);
  unite->envoie("\xe9");
  QChar c;
  ASSERT_TRUE(liaison.LireUnCaractere(c));
  // The byte is widened without its sign: 0xE9 must not become 0xFFE9.
  EXPECT_EQ(c.unicode(), 0xE9);
}

struct CasValeur {
  const char* nom;
  // Built with an explicit length where needed, since a zero byte would otherwise end the string.
  std::string octets;
  // Counted from the reading 1'000'000 of the fake clock, not from the call that reads the sample.
  std::int64_t secondOctetApresMs;  // -1: the second part never comes
  std::string suite;
  // A real sample is made of two bytes and cannot be negative, which leaves -1 free to mean
  // failure.
  int attendue;
};

void PrintTo(const CasValeur& c, std::ostream* os) { *os << c.nom; }

class ValeurBruteTest : public LiaisonK4Test, public ::testing::WithParamInterface<CasValeur> {};

TEST_P(ValeurBruteTest, ASampleIsLowByteThenHighByte) {
  const CasValeur cas = GetParam();
  auto unite = std::make_shared<UniteScriptee>();
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  unite->envoie(cas.octets);
  if (cas.secondOctetApresMs >= 0) {
    // The hook runs when the fake clock sleeps, so the late byte arrives from inside
    // LitValeurBrute's own wait. The captured flag keeps its value between calls and makes the
    // delivery happen once.
    temps.clock.onSleep([&, envoye = false](std::int64_t) mutable {
      if (!envoye && temps.clock.tickCountMs() >= 1'000'000 + cas.secondOctetApresMs) {
        unite->envoie(cas.suite);
        envoye = true;
      }
    });
  }
  EXPECT_EQ(liaison.LitValeurBrute(), cas.attendue);
}

// In HighByteLate, 0xFF comes first and 0x07 after 9000 ms, within the 10000 ms of tries: 0x07 *
// 256 + 0xFF gives 0x07FF.
INSTANTIATE_TEST_SUITE_P(
    Octets, ValeurBruteTest,
    ::testing::Values(CasValeur{"BothWaiting", std::string("\x34\x0f", 2), -1, "", 0x0F34},
                      CasValeur{"Zero", std::string("\x00\x00", 2), -1, "", 0},
                      CasValeur{"HighByteLate", std::string("\xff", 1), 9'000, "\x07", 0x07FF},
                      CasValeur{"HighByteMissing", std::string("\xff", 1), -1, "", -1},
                      CasValeur{"NothingComes", "", -1, "", -1}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(LiaisonK4Test, AMissingSampleByteIsTried100Times100MsApart) {
  auto unite = std::make_shared<UniteScriptee>();
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  const std::int64_t debut = Maintenant();
  EXPECT_EQ(liaison.LitValeurBrute(), -1);
  // The exact total shows that the last try is also followed by its pause, and that a missing low
  // byte ends the read: a second series for the high byte would double the time.
  EXPECT_EQ(Maintenant() - debut, 100 * 100);
}

TEST_F(LiaisonK4Test, BulkBytesGoInBlocksOf1024WithoutEcho) {
  auto unite = std::make_shared<UniteScriptee>();
  unite->longueurCommande = 0;
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  // 2500 bytes make two full blocks and one of 452.
  std::vector<std::uint8_t> octets(2500);
  for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<std::uint8_t>(i * 7);
  liaison.EcrireNOctets(octets);
  ASSERT_EQ(unite->recu.size(), octets.size());
  // The cast matters where char is signed: a byte above 0x7F would otherwise compare as a negative
  // number.
  EXPECT_TRUE(std::equal(octets.begin(), octets.end(), unite->recu.begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
}

TEST_F(LiaisonK4Test, AnUnpluggedUnitGivesEmptyAnswersAndComesBackThroughTheWriteRetry) {
  auto unite = std::make_shared<k4::SimulatedK4>();
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  ASSERT_EQ(liaison.Send_K4(QStringLiteral("I")), QStringLiteral("TORVA K4"));

  unites->unplug(*unite);
  const std::int64_t debut = Maintenant();
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("I")), QString());
  // The write failed, the reopening failed: the link is closed, and the echo wait ran out.
  EXPECT_FALSE(liaison.liaisonOuverte());
  EXPECT_EQ(liaison.dernierStatut(), static_cast<FT_STATUS>(FT_IO_ERROR));
  EXPECT_GE(Maintenant() - debut, 1000);
  EXPECT_LE(Maintenant() - debut, 1002);
  std::uint8_t o = 0;
  EXPECT_FALSE(liaison.LireUnOctet(o));

  // Plugged back: a presence check reopens the link.
  Branche(unite);
  // The failed retry left the link closed, so recovery here goes through Open_K4 and not through a
  // write.
  ASSERT_TRUE(liaison.Open_K4());
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("I")), QStringLiteral("TORVA K4"));
}

TEST_F(LiaisonK4Test, TheUnitIsFoundAndTakenBackWhereverTheMachineListsIt) {
  // Other FTDI devices plugged in before the K4: the unit is opened by its description, not as
  // the first device, both at the first opening and when the write retry takes it back.
  Branche(std::make_shared<UniteScriptee>("Torva Telmar"));
  Branche(std::make_shared<UniteScriptee>("FT232R USB UART"));
  auto unite = std::make_shared<UniteScriptee>();
  unite->reponse = {{0, ":OK@\n\r"}};
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  EXPECT_EQ(unite->ouvertures, 1);

  // Unplugged and plugged back behind another adapter: the dead handle's write reopens it.
  unites->unplug(*unite);
  // This adapter is plugged in first, so the K4 comes back behind one more device than before.
  Branche(std::make_shared<UniteScriptee>("USB <-> Serial"));
  Branche(unite);
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("I")), QStringLiteral("OK"));
  EXPECT_EQ(unite->ouvertures, 2);
  EXPECT_EQ(unite->recu, "I");
}

TEST_F(LiaisonK4Test, AWriteOnAHandleLostToAPortResetReopensAndWritesAgain) {
  auto unite = std::make_shared<UniteScriptee>();
  unite->reponse = {{0, ":OK@\n\r"}};
  Branche(unite);
  ASSERT_TRUE(liaison.Open_K4());
  // The unit leaves and comes back while the link is open: the old handle is dead.
  unites->unplug(*unite);
  Branche(unite);
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("I")), QStringLiteral("OK"));
  EXPECT_EQ(unite->ouvertures, 2);
  // The second pair belongs to the reopening and comes before the repeated write, so it cannot
  // discard that write's echo or answer.
  EXPECT_EQ(unite->purges, (std::vector<std::uint32_t>{1, 2, 1, 2}));
  EXPECT_EQ(unite->recu, "I");  // written once, by the second attempt
}

}  // namespace
