// The simulated K4 unit driven through the K4 link and the real D2XX library: presence,
// identification, calibration block, settings, direct readings, sensors, generator table, and
// acquisitions in slow and fast mode with and without a threshold trigger.
#include <QString>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/numerics.h"
#include "tests/devices/k4/k4_link_fixture.h"

namespace {

using k4_testing::LiaisonK4Test;

// Exercises the simulated unit as a host program would, one byte exchange at a time over the open
// link. SetUp plugs the shared unit in and opens the link, so each test starts with a connected
// unit at rest. Tests set input signals or sensors directly on the unit, send commands through the
// link, then compare the replies with values computed from the unit's own calibration. An
// acquisition follows a fixed path: settings, then G or F and its echo, then a notice, then ':'
// and the values, which in fast mode are sent only after D.
class SimulatedK4Test : public LiaisonK4Test {
 protected:
  // The unit has to be plugged in before Open_K4 looks for it. A failed ASSERT here makes
  // GoogleTest skip the test body, so no test runs on a closed link.
  void SetUp() override {
    LiaisonK4Test::SetUp();
    Branche(unite);
    ASSERT_TRUE(liaison.Open_K4());
  }

  // The presence check: ESC echoed within 200 ms.
  bool Presente() {
    // The echo is the same character as the one sent, so a unit that stays silent shows up only as
    // a timeout and a false result.
    liaison.EcrireUnCaractere(QChar(k4::kESC));
    return liaison.AttendreUnCaractereTimeOut(QChar(k4::kESC), 200);
  }

  // Reads a notice ":" text "@" LF CR.
  bool LitNotice() {
    // The ':' may take up to 5 s because the notice can depend on a trigger. Once it has begun,
    // each following character gets only 100 ms. The text itself is dropped, and a timeout at any
    // step returns false.
    QChar c;
    if (!liaison.AttendreUnCaractereTimeOut(QLatin1Char(':'), 5000)) return false;
    do {
      if (!liaison.LireUnCaractereTimeOut(c, 100)) return false;
    } while (c != QLatin1Char('@'));
    // The && keeps the order: CR is waited for only after LF has come.
    return liaison.AttendreUnCaractereTimeOut(QChar(k4::kLF), 100) &&
           liaison.AttendreUnCaractereTimeOut(QChar(k4::kCR), 100);
  }

  // Sends the settings in the given order and expects each one back unchanged. A failed ASSERT
  // leaves only this helper, so the calling test still goes on to its next statement.
  void Regle(const std::vector<QString>& textes) {
    for (const QString& t : textes) ASSERT_EQ(liaison.Send_K4(t), t);
  }

  // `n` counts values, not frames: 8 frames of 3 inputs need 24. Values come in the order sent,
  // interleaved by input within a frame.
  std::vector<int> LitValeurs(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(liaison.LitValeurBrute());
    return v;
  }

  // Shared with the simulated library once plugged in; the test keeps its own reference to set
  // signals and to inspect the unit's state during a run.
  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>();
};

TEST_F(SimulatedK4Test, AnswersThePresenceCheckUnlessSilent) {
  EXPECT_TRUE(Presente());
  // A mute unit stays connected but no longer echoes, so the check must wait out its whole delay.
  // The elapsed time below proves that it did not give up early.
  unite->setMuette(true);
  const std::int64_t debut = Maintenant();
  EXPECT_FALSE(Presente());
  EXPECT_GT(Maintenant() - debut, 200);
}

TEST_F(SimulatedK4Test, IdentifiesItselfAndGivesItsSerialNumber) {
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("I")), QStringLiteral("TORVA K4"));
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("2")), QStringLiteral("K4000017"));
  // The whole log is compared, so this also shows that opening the link in SetUp left no command
  // in it.
  EXPECT_EQ(unite->commandes(), (std::vector<std::string>{"I", "2"}));
}

TEST_F(SimulatedK4Test, SendsItsCalibrationBlockAfterZero) {
  // Sent as a single character rather than through Send_K4, because the answer holds raw bytes
  // instead of text.
  liaison.EcrireUnCaractere(QLatin1Char('0'));
  ASSERT_TRUE(liaison.AttendreCaractere(QLatin1Char('0')));
  ASSERT_TRUE(liaison.AttendreCaractere(QLatin1Char(':')));
  // The block is read by count, not up to '@': a binary byte may have any value, including that of
  // the terminator. The '@', LF and CR that follow prove that exactly 128 bytes were sent.
  std::array<std::uint8_t, 128> bloc{};
  for (auto& o : bloc) {
    QChar c;
    ASSERT_TRUE(liaison.LireUnCaractereTimeOut(c, 100));
    o = static_cast<std::uint8_t>(c.unicode());
  }
  EXPECT_TRUE(liaison.AttendreCaractere(QLatin1Char('@')));
  EXPECT_TRUE(liaison.AttendreCaractere(QChar(k4::kLF)));
  EXPECT_TRUE(liaison.AttendreCaractere(QChar(k4::kCR)));
  EXPECT_EQ(bloc, unite->blocCalibrage());
  // Gain and offset of input 1, output gain, serial text.
  float ampli = 0;
  float offset = 0;
  float ampliDac = 0;
  // memcpy takes each float out of the byte array without an aliasing or alignment problem.
  std::memcpy(&ampli, &bloc[4], 4);
  std::memcpy(&offset, &bloc[20], 4);
  std::memcpy(&ampliDac, &bloc[32], 4);
  // With these two constants volts = code × 50 / 4096 - 25, so code 0 is -25 V and code 0x800
  // (2048) is 0 V.
  EXPECT_FLOAT_EQ(ampli, 50.0f / 4096.0f);
  EXPECT_FLOAT_EQ(offset, -25.0f);
  EXPECT_FLOAT_EQ(ampliDac, 409.6f);
  // The string is built up to the first zero byte, so the block must hold a terminator right after
  // the eight characters.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bloc[64])), "K4000017");
}

// `nom` becomes the suffix of the test name, so it must be unique and hold only letters, digits or
// underscores.
struct CasCommande {
  const char* nom;
  QString commande;
  QString reponse;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const CasCommande& c, std::ostream* os) { *os << c.nom; }

class CommandeTest : public SimulatedK4Test, public ::testing::WithParamInterface<CasCommande> {};

TEST_P(CommandeTest, AnswersTheCommand) {
  // Only the direct readings depend on these signals. -25 V is the bottom of the range and gives
  // code 0. Input 1 is given no signal and reads 0x800, which is 0 V.
  unite->setSignal(0, [](double) { return 5.0; });
  unite->setSignal(2, [](double) { return -25.0; });
  EXPECT_EQ(liaison.Send_K4(GetParam().commande), GetParam().reponse);
}

// The first six cases are settings, whose reply is the command itself; Regle relies on that. The
// digit after A is twice the input number, so A4 reads input 2. An unknown command yields an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CommandeTest,
    ::testing::Values(
        CasCommande{"Inputs", QStringLiteral("V0800040F0F"), QStringLiteral("V0800040F0F")},
        CasCommande{"SlowPeriod", QStringLiteral("P0002"), QStringLiteral("P0002")},
        CasCommande{"LongPointCount", QStringLiteral("N2255107"), QStringLiteral("N2255107")},
        CasCommande{"Trigger", QStringLiteral("E2028004"), QStringLiteral("E2028004")},
        CasCommande{"Pretrigger", QStringLiteral("O00FE"), QStringLiteral("O00FE")},
        CasCommande{"Interleave", QStringLiteral("L000000000"), QStringLiteral("L000000000")},
        // 5 V on input 0: (5 + 25) / (50 / 4096) = 2457.6, code 2458 = 0x99A.
        CasCommande{"DirectReadingInput0", QStringLiteral("A0"), QStringLiteral("99A")},
        CasCommande{"DirectReadingInput1", QStringLiteral("A2"), QStringLiteral("800")},
        CasCommande{"DirectReadingInput2", QStringLiteral("A4"), QStringLiteral("000")},
        CasCommande{"NoSensors", QStringLiteral("J"), QStringLiteral("0000000000000000")},
        CasCommande{"NoSensorCodes", QStringLiteral("5FFFFFFFF0100"),
                    QStringLiteral("0000000000000000")},
        CasCommande{"UnknownCommand", QStringLiteral("X"), QString()}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(SimulatedK4Test, ReportsItsSensorsAndTheirSerialCodes) {
  unite->setCapteur(0, 33, "12345678");
  unite->setCapteur(2, 42, "ABCDEF01");
  // Four hex digits per input, holding the type shifted left by 6: 33 << 6 = 0x0840 and 42 << 6 =
  // 0x0A80. Inputs 1 and 3 have no sensor and give 0000.
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("J")), QStringLiteral("084000000A800000"));
  const QString ns = liaison.Send_K4(QStringLiteral("5FFFFFFFF0100"));
  ASSERT_EQ(ns.size(), 48);
  // The driver's reading: type "01" at 2i + 1, serial groups at 41, 33, 25, 17 (+ 2i).
  auto serie = [&](int i) {
    // mid() counts from 0, hence 40 for position 41. Each group of 8 digits holds one pair per
    // input and the groups run backwards: for input 0, "12" is at 40, "34" at 32, "56" at 24 and
    // "78" at 16.
    return ns.mid(40 + 2 * i, 2) + ns.mid(32 + 2 * i, 2) + ns.mid(24 + 2 * i, 2) +
           ns.mid(16 + 2 * i, 2);
  };
  EXPECT_EQ(ns.mid(0, 2), QStringLiteral("01"));
  EXPECT_EQ(ns.mid(2, 2), QStringLiteral("00"));
  EXPECT_EQ(ns.mid(4, 2), QStringLiteral("01"));
  EXPECT_EQ(serie(0), QStringLiteral("12345678"));
  EXPECT_EQ(serie(2), QStringLiteral("ABCDEF01"));
  EXPECT_EQ(serie(1), QStringLiteral("00000000"));
}

TEST_F(SimulatedK4Test, TakesTheGeneratorTableWithoutEcho) {
  liaison.EcrireUnCaractere(QLatin1Char('K'));
  ASSERT_TRUE(liaison.AttendreCaractere(QLatin1Char('K')));
  std::vector<std::uint8_t> table;
  for (int i = 0; i < 1500; ++i) {
    // The codes wrap to stay within 12 bits: entry 1366 would be 4098 and becomes 2.
    const int code = (i * 3) % 4096;
    // Low byte first. Entry 1 is sent as 03 00, and reading it back as 3 below confirms the byte
    // order.
    table.push_back(static_cast<std::uint8_t>(code & 0xFF));
    table.push_back(static_cast<std::uint8_t>(code >> 8));
  }
  liaison.EcrireNOctets(table);
  EXPECT_EQ(liaison.OctetsEnAttenteFTDI(), 0u);  // no echo
  EXPECT_TRUE(liaison.AttendreCaractere(QLatin1Char(':')));
  QChar c;
  ASSERT_TRUE(liaison.LireUnCaractereTimeOut(c, 100));
  EXPECT_EQ(c, QLatin1Char('@'));
  EXPECT_TRUE(liaison.AttendreCaractere(QChar(k4::kLF)));
  EXPECT_TRUE(liaison.AttendreCaractere(QChar(k4::kCR)));
  ASSERT_EQ(unite->tableSortie().size(), 1500u);
  EXPECT_EQ(unite->tableSortie()[1], 3);
  // 4497 wraps to 401 (0x191), which needs both bytes, so the last entry also shows that no byte
  // was lost on the way.
  EXPECT_EQ(unite->tableSortie()[1499], (1499 * 3) % 4096);
}

TEST_F(SimulatedK4Test, SlowModeStreamsOneFramePerPeriodAfterItsNotice) {
  // Input 0 ramps by 1 V per ms from -10 V.
  auto volts = [](double t) { return -10.0 + 1000.0 * t; };
  unite->setSignal(0, volts);
  Regle({"V000F0F0F0F", "P0001", "N000E", "E0000000", "O0000"});
  liaison.EcrireUnCaractere(QLatin1Char('G'));
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char('G'), 100));
  EXPECT_TRUE(unite->acquisitionEnCours());
  ASSERT_TRUE(LitNotice());
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char(':'), 100));
  const std::int64_t debut = Maintenant();
  const std::vector<int> valeurs = LitValeurs(14);
  // 14 frames 2 ms apart: the last one comes 26 ms after the first.
  EXPECT_GE(Maintenant() - debut, 26 - 1);
  for (int k = 0; k < 14; ++k) {
    // Exact equality holds only if frame k was sampled k × 2 ms after the start: frame 13 is taken
    // at 26 ms, where the ramp is at 16 V.
    EXPECT_EQ(valeurs[static_cast<std::size_t>(k)], unite->codeEntree(0, volts(k * 0.002)))
        << "frame " << k;
  }
  EXPECT_FALSE(unite->acquisitionEnCours());
  // 50 ms is 25 periods, long enough for an extra frame to show up if the unit went on past its
  // 14.
  temps.clock.advanceMs(50);
  EXPECT_EQ(liaison.OctetsEnAttenteFTDI(), 0u);  // the sweep is over
}

TEST_F(SimulatedK4Test, EscapeStopsASlowStream) {
  // 0x0100 asks for 256 frames, far more than 5 ms can deliver, so the stream is still running
  // when ESC is sent.
  Regle({"V000F0F0F0F", "P0000", "N0100", "E0000000", "O0000"});
  liaison.EcrireUnCaractere(QLatin1Char('G'));
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char('G'), 100));
  temps.clock.advanceMs(5);
  liaison.EcrireUnCaractere(QChar(k4::kESC));
  EXPECT_TRUE(liaison.AttendreUnCaractereTimeOut(QChar(k4::kESC), 100));
  EXPECT_FALSE(unite->acquisitionEnCours());
  // A stream still alive would leave bytes waiting after these 100 ms.
  temps.clock.advanceMs(100);
  EXPECT_EQ(liaison.OctetsEnAttenteFTDI(), 0u);
  // The unit listens to commands again.
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("I")), QStringLiteral("TORVA K4"));
}

TEST_F(SimulatedK4Test, CommandsOtherThanEscapeAreIgnoredWhileAnAcquisitionRuns) {
  // Input 0 has no signal and rests at 0 V, whose code 0x800 equals the threshold. Resting on the
  // threshold is not a crossing, so the unit keeps waiting and the run stays active.
  Regle({"V000F0F0F0F", "P0000", "N0100", "E2028000", "O0004"});  // a threshold never crossed
  liaison.EcrireUnCaractere(QLatin1Char('G'));
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char('G'), 100));
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("I")), QString());
  EXPECT_TRUE(unite->acquisitionEnCours());
}

TEST_F(SimulatedK4Test, FastModeRecordsTheSweepAroundTheTriggerAndSendsItOnD) {
  // Input 0 crosses 0 V (code 0x800) rising at 1 ms; the output plays a table of 8 codes.
  auto volts = [](double t) { return (t - 0.001) * 1000.0; };
  unite->setSignal(0, volts);
  liaison.EcrireUnCaractere(QLatin1Char('K'));
  ASSERT_TRUE(liaison.AttendreCaractere(QLatin1Char('K')));
  std::vector<std::uint8_t> table;
  for (int i = 0; i < 8; ++i) {
    // Entry i is 0x100 + 0x10 × i, sent low byte first, so the table runs from 0x100 to 0x170.
    table.push_back(static_cast<std::uint8_t>(0x10 * i));
    table.push_back(0x01);
  }
  liaison.EcrireNOctets(table);
  // Reading up to the CR consumes the notice that closes the table, which would otherwise stand
  // ahead of the replies to the settings.
  ASSERT_TRUE(liaison.AttendreCaractere(QChar(k4::kCR)));
  // Output then input 0; 10 µs per value (65536 - 200 = 0xFF38), so 20 µs per frame; 20 frames,
  // 4 of them before the trigger frame.
  Regle({"V08000F0F0F", "PFF38", "N0014", "E2028000", "O0004"});
  liaison.EcrireUnCaractere(QLatin1Char('F'));
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char('F'), 100));
  EXPECT_EQ(liaison.OctetsEnAttenteFTDI(), 0u);  // still recording
  ASSERT_TRUE(LitNotice());
  // The trigger frame is 50 (1 ms / 20 µs); the sweep ends with frame 46 + 19 = 65 at 1.3 ms.
  liaison.EcrireUnCaractere(QLatin1Char('D'));
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char('D'), 100));
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char(':'), 100));
  // 20 frames of two values each, the output code first and input 0 second.
  const std::vector<int> valeurs = LitValeurs(40);
  for (int k = 0; k < 20; ++k) {
    // The trigger frame 50 less the 4 frames kept before it. The output had been playing since the
    // start, so frame 46 holds entry 46 % 8 = 6, code 0x160.
    const int trame = 46 + k;
    EXPECT_EQ(valeurs[2 * static_cast<std::size_t>(k)], 0x100 + 0x10 * (trame % 8)) << k;
    EXPECT_EQ(valeurs[2 * static_cast<std::size_t>(k) + 1],
              unite->codeEntree(0, volts(trame * 20e-6)))
        << k;
  }
  // Frame 49, at 0.98 ms, is still at -0.02 V; the next one is the trigger frame, at 0 V.
  EXPECT_LT(valeurs[2 * 3 + 1], 0x800);
  EXPECT_GE(valeurs[2 * 4 + 1], 0x800);
  EXPECT_FALSE(unite->acquisitionEnCours());
  EXPECT_EQ(liaison.OctetsEnAttenteFTDI(), 0u);
}

TEST_F(SimulatedK4Test, AFallingThresholdOnInput2WaitsForTheCrossing) {
  // Input 2 falls through 10 V (code 0xB33 with this calibration's 3 first hex digits) at 50 ms.
  auto volts = [](double t) { return t < 0.050 ? 12.0 : 8.0; };
  // The signal jumps from 12 V to 8 V and never equals 10 V, so the trigger must detect the
  // passage and not the value.
  unite->setSignal(2, volts);
  // (10 + 25) / (50 / 4096) = 2867.2, code 2867 = 0xB33.
  const int seuil = unite->codeEntree(2, 10.0);
  const QString e =
      QStringLiteral("E302") + QString::number(seuil, 16).toUpper() + QStringLiteral("4");
  // E3 asks for a falling edge where the other tests use E2, and the last digit 4 is input 2.
  // number() does not pad with zeros, so a code below 0x100 would make the command too short.
  ASSERT_EQ(e, QStringLiteral("E302B334"));
  Regle({"V0002040F0F", "P0001", "N0008", e, "O0002"});
  liaison.EcrireUnCaractere(QLatin1Char('G'));
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char('G'), 100));
  const std::int64_t debut = Maintenant();
  ASSERT_TRUE(LitNotice());
  EXPECT_GE(Maintenant() - debut, 48);  // the notice comes at the crossing
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char(':'), 100));
  const std::vector<int> valeurs = LitValeurs(3 * 8);
  // Frames of 2 ms: the crossing frame is 25, the sweep starts 2 frames before.
  for (int k = 0; k < 8; ++k) {
    // Input 2 is the third value of each frame. Frames 23 and 24, at 46 and 48 ms, still hold 12
    // V; from frame 25 on it is 8 V.
    EXPECT_EQ(valeurs[3 * static_cast<std::size_t>(k) + 2],
              unite->codeEntree(2, volts((23 + k) * 0.002)))
        << k;
  }
}

TEST_F(SimulatedK4Test, AnExternalTriggerComesAtOnce) {
  // No trigger event is simulated: with E1 the unit sends its notice and its four frames of one
  // input without waiting for a signal.
  Regle({"V000F0F0F0F", "P0000", "N0004", "E1020000", "O0000"});
  liaison.EcrireUnCaractere(QLatin1Char('G'));
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char('G'), 100));
  ASSERT_TRUE(LitNotice());
  ASSERT_TRUE(liaison.AttendreUnCaractereTimeOut(QLatin1Char(':'), 100));
  const std::vector<int> valeurs = LitValeurs(4);
  for (int v : valeurs) EXPECT_EQ(v, 0x800);  // 0 V
}

}  // namespace
