// The board commands against the simulated board: the questions they send, how they decode the
// replies, and what they do with the replies they reject.
#include <gtest/gtest.h>

#include <functional>

#include "telmar/ftdi_link.h"
#include "telmar/load_state.h"
#include "telmar/telmar_board.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar_testing::ModeleCarte;
using telmar_testing::SimulatedTelmarBoard;
using telmar_testing::TelmarLinkTest;

using telmar_testing::kFin;
// An order with no channel in it: -1 marks an unused place.
const TOrdreVoie kSansVoie{-1, -1, -1, -1, -1, -1, -1, -1, -1};

class BoardCommandsTest : public TelmarLinkTest {
 protected:
  // A board whose link the first command has opened.
  std::shared_ptr<SimulatedTelmarBoard> connectedBoard(ModeleCarte modele = ModeleCarte::Telmar) {
    // Opening the link is part of the first command, so the identification is asked here. Counts
    // of questions and purges that a test takes afterwards then leave the opening out.
    auto board = plugBoard(modele);
    EXPECT_NE(TCarteTelmar::DonneIdentificationCarte(), "");
    return board;
  }

  static std::string lastQuestion(const SimulatedTelmarBoard& board) {
    // The guard matters because back() on an empty container is undefined.
    return board.questions().empty() ? std::string() : board.questions().back();
  }
};

// The command is stored as a function because the tables are built before a board exists; it runs
// only inside the test, once the link is open.
struct CasCommande {
  const char* nom;
  std::function<std::string()> commande;
  std::string question;  // the last question the board received, without its line feed
  std::string resultat;
};

// Found by the test library through the argument's type. Without it, a failing case would be shown
// as the raw bytes of the structure.
void PrintTo(const CasCommande& c, std::ostream* os) { *os << c.nom; }

class CommandTableTest : public BoardCommandsTest,
                         public ::testing::WithParamInterface<CasCommande> {};

TEST_P(CommandTableTest, SendsItsQuestionAndDecodesTheReply) {
  auto board = connectedBoard();
  // These two settings serve only the SensorList and SensorCommand rows; the other commands do not
  // depend on them.
  board->setListeCapteurs(0xA1);
  board->setReponseCapteur("0102030405060708");
  EXPECT_EQ(GetParam().commande(), GetParam().resultat);
  EXPECT_EQ(lastQuestion(*board), GetParam().question);
}

std::string Codes(int nombre) {
  std::string texte;
  // Each code must be exactly four characters, because the limit on output data counts them that
  // way. The modulo keeps the number between 100 and 999: Codes(2) is "01000101", and Codes(100)
  // has 400 characters.
  for (int i = 0; i < nombre; ++i) texte += "0" + std::to_string(100 + i % 900);
  return texte;
}

// Numbers go out in hexadecimal, padded to a minimum width that larger values may exceed: 1000 is
// 03E8, while 70000 takes five digits, 11170. A trigger question is the type, two digits of mode,
// three of threshold and one of channel, so (2, 1, 0x7FF) gives 2 01 7FF 1; types 0 and 1 send
// zeros for threshold and channel. Calibre 5 has no code, so a bare C is sent. Output 0 may be
// started but not reset. Refused commands still reach the board and give the empty text.
const CasCommande kCommandes[] = {
    {"ChannelList",
     [] {
       // Unused places are squeezed out, not sent where they stand: channels 0 and 2 come first,
       // then 0F fills up to six. The reply repeats the list with four digits a channel.
       return TCarteTelmar::ConfigureListeVoieActive({0, -1, 2, -1, -1, -1, -1, -1, -1});
     },
     "V00020F0F0F0F", "00000002000F000F000F000F"},
    {"ChannelListKeepsTheFirstSix",
     [] {
       // Eight channels are given, but the question has room for six; 6 and 7 are dropped without
       // an error.
       return TCarteTelmar::ConfigureListeVoieActive({0, 1, 2, 3, 4, 5, 6, 7, -1});
     },
     "V000102030405", "000000010002000300040005"},
    {"EmptyChannelList", [] { return TCarteTelmar::ConfigureListeVoieActive(kSansVoie); },
     "V0F0F0F0F0F0F", "000F000F000F000F000F000F"},
    {"Points", [] { return TCarteTelmar::ConfigureNombrePointAcquisition(1000); }, "N03E8",
     "000003E8"},
    {"PointsBeyondFourDigits", [] { return TCarteTelmar::ConfigureNombrePointAcquisition(70000); },
     "N11170", "00011170"},
    {"NoTrigger", [] { return TCarteTelmar::ConfigureSynchro(0, 3, 100); }, "E0000000", "0000000"},
    {"ExternalTrigger", [] { return TCarteTelmar::ConfigureSynchro(1, 3, 100); }, "E1020000",
     "1020000"},
    {"RisingEdge", [] { return TCarteTelmar::ConfigureSynchro(2, 1, 0x7FF); }, "E2017FF1",
     "2017FF1"},
    {"FallingEdge", [] { return TCarteTelmar::ConfigureSynchro(3, 0, 5); }, "E3010050", "3010050"},
    {"Threshold", [] { return TCarteTelmar::ConfigureSynchro(4, 3, 0xFFF); }, "E401FFF3",
     "401FFF3"},
    {"Period", [] { return TCarteTelmar::ConfigureTempsEchantillonnage(0.001); }, "P00000.0010000",
     "00000.0010000" + std::string(13, ' ')},
    {"Calibre10V", [] { return TCarteTelmar::SelectionneCalibre(2, 10); }, "C22", "22OK"},
    {"SensorCalibre", [] { return TCarteTelmar::SelectionneCalibre(3, 0); }, "C30", "30OK"},
    {"CalibreWithoutCode", [] { return TCarteTelmar::SelectionneCalibre(0, 5); }, "C", "NONE"},
    {"Led", [] { return TCarteTelmar::CommandeLed(1, _LED_ROUGE); }, "$l12", "$lOK\n\r"},
    {"LedRefused", [] { return TCarteTelmar::CommandeLed(4, _LED_BLEU); }, "$l41", ""},
    {"ResetOutputs", [] { return TCarteTelmar::ReseteSortie(3); }, "dR3", "dROK\n\r"},
    {"StartOutputZero", [] { return TCarteTelmar::DemarreSortie(0); }, "dG0", "dGOK\n\r"},
    {"ResetOutputZeroRefused", [] { return TCarteTelmar::ReseteSortie(0); }, "dR0", ""},
    {"OutputPeriod", [] { return TCarteTelmar::ConfigureTempsSortie(1, _1MILLIS); }, "dT109",
     "dTOK\n\r"},
    {"OutputPeriodOneSecond", [] { return TCarteTelmar::ConfigureTempsSortie(2, _1S); }, "dT20F",
     "dTOK\n\r"},
    {"OutputSamples", [] { return TCarteTelmar::ConfigureNombreEchantillonsSortie(2, 500); },
     "dF201F4", "dFOK\n\r"},
    {"HundredOutputCodes", [] { return TCarteTelmar::EcritDonneeSortie(1, Codes(100)); },
     "dS1" + Codes(100), "dSOK\n\r"},
    {"SensorList", [] { return TCarteTelmar::DonneListeCapteur(); }, "J", "000000A1"},
    {"SerialNumber", [] { return TCarteTelmar::DonneNumeroSerie(); }, "2", "TM000001"},
    {"Identification", [] { return TCarteTelmar::DonneIdentificationCarte(); }, "I", "TELMAR"},
    {"Version", [] { return TCarteTelmar::DonneVersionCentrale(); }, "W", "TELMAR V1.07"},
    {"SensorCommand", [] { return TCarteTelmar::CommandeCapteur("0000001A0102"); }, "50000001A0102",
     "0102030405060708"},
};

// The test library accepts only letters, digits and underscores in these names, and they must be
// unique within the table.
INSTANTIATE_TEST_SUITE_P(Commands, CommandTableTest, ::testing::ValuesIn(kCommandes),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(BoardCommandsTest, AHundredAndOneOutputCodesAreNotSent) {
  auto board = connectedBoard();
  const auto avant = board->questions().size();
  EXPECT_EQ(TCarteTelmar::EcritDonneeSortie(1, Codes(101)), "");
  // 401 characters, just one past the limit. The unchanged question count shows that the length is
  // checked before anything is sent.
  EXPECT_EQ(TCarteTelmar::EcritDonneeSortie(1, Codes(100) + "0"), "");
  EXPECT_EQ(board->questions().size(), avant);
}

// The pretrigger depends on the trigger type sent before it, so each case has both.
struct CasPretrig {
  const char* nom;
  int typeSynchro;
  int pourcentage;
  int points;
  std::string question;
};

void PrintTo(const CasPretrig& c, std::ostream* os) { *os << c.nom; }

class PretriggerTest : public BoardCommandsTest,
                       public ::testing::WithParamInterface<CasPretrig> {};

TEST_P(PretriggerTest, SendsThePointsBeforeTheTrigger) {
  auto board = connectedBoard();
  const CasPretrig& c = GetParam();
  // Must come before ConfigurePretrig, which takes the trigger type from what this call remembered
  // and not from an argument.
  ASSERT_NE(TCarteTelmar::ConfigureSynchro(c.typeSynchro, 0, 0x800), "");
  EXPECT_EQ(TCarteTelmar::TypeSynchroEnvoye(), c.typeSynchro);
  EXPECT_NE(TCarteTelmar::ConfigurePretrig(c.pourcentage, c.points), "");
  EXPECT_EQ(lastQuestion(*board), c.question);
}

// With a trigger, the value is points * percentage / 100 + 1, rounded half to even, raised to at
// least 1, then lowered to the number of points. Half of 1000 gives 501, or 01F5. The rounding
// comes after the addition: half of 7 plus 1 is 4.5, which gives 4, whereas rounding 3.5 first
// would give 5. The upper bound is applied last, so zero points give 0 and not 1. Type 0 sends
// zero whatever the percentage.
const CasPretrig kPretrigs[] = {
    {"NoTriggerAlwaysZero", 0, 50, 1000, "O0000"},
    {"NoTriggerFullFrame", 0, 100, 1000, "O0000"},
    {"ZeroPercent", 2, 0, 1000, "O0001"},
    {"FullFrameLoweredToThePoints", 2, 100, 1000, "O03E8"},
    {"Half", 3, 50, 1000, "O01F5"},
    {"External", 1, 25, 1000, "O00FB"},
    {"FractionRounded", 4, 25, 3, "O0002"},
    {"HalfGoesToEven", 4, 50, 7, "O0004"},
    {"HalfGoesToEvenUp", 4, 50, 3, "O0002"},
    {"NegativeRaisedToOne", 2, -10, 100, "O0001"},
    {"NoPointsLoweredToZero", 2, 50, 0, "O0000"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PretriggerTest, ::testing::ValuesIn(kPretrigs),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(BoardCommandsTest, AnUnknownTriggerTypeIsRememberedAndSendsNoParameter) {
  auto board = connectedBoard();
  // The type is remembered even though the call returns the empty text, so an empty result does
  // not mean that the earlier type still holds.
  EXPECT_EQ(TCarteTelmar::ConfigureSynchro(7, 1, 0x100), "");
  EXPECT_EQ(TCarteTelmar::TypeSynchroEnvoye(), 7);
  EXPECT_EQ(lastQuestion(*board), "E");
  // A trigger of some kind: the pretrigger is counted.
  EXPECT_NE(TCarteTelmar::ConfigurePretrig(0, 100), "");
  EXPECT_EQ(lastQuestion(*board), "O0001");
}

TEST_F(BoardCommandsTest, TriggerResultIsTheTextBeforeTheFirstColon) {
  auto board = connectedBoard();
  // The letter is removed first and the rest is cut at the first colon, so the later fields never
  // reach the caller.
  board->replaceReplies(1, "E12:34:567890123@\n\r");
  EXPECT_EQ(TCarteTelmar::ConfigureSynchro(0, 0, 0), "12");
}

TEST_F(BoardCommandsTest, CalibresAreRememberedPerInputEvenWithoutACode) {
  auto board = connectedBoard();
  EXPECT_EQ(TCarteTelmar::SelectionneCalibre(1, 10), "12OK");
  EXPECT_EQ(board->codeCalibre(1), 2);
  // What is remembered is the calibre asked for, not the one in force: after this call the program
  // holds 5 while the board still uses the code of 10 V.
  EXPECT_EQ(TCarteTelmar::SelectionneCalibre(1, 5), "NONE");
  EXPECT_EQ(TCarteTelmar::CalibreSelectionne(1), 5);
  // The board kept its calibre: the question carried none.
  EXPECT_EQ(board->codeCalibre(1), 2);
  EXPECT_EQ(TCarteTelmar::CalibreSelectionne(0), 0);
  // A channel that is not an input is sent but not remembered.
  EXPECT_EQ(TCarteTelmar::SelectionneCalibre(7, 30), "NONE");
  EXPECT_EQ(lastQuestion(*board), "C74");
  // A channel that is not an input reads as 0, the same value as an input never set, and a
  // negative one must not index the table.
  EXPECT_EQ(TCarteTelmar::CalibreSelectionne(7), 0);
  EXPECT_EQ(TCarteTelmar::CalibreSelectionne(-1), 0);
}

TEST_F(BoardCommandsTest, CalibresAndTriggerAreForgottenAtLoad) {
  auto board = connectedBoard();
  TCarteTelmar::SelectionneCalibre(3, 15);
  TCarteTelmar::ConfigureSynchro(2, 0, 0);
  // The trigger type and calibres live in static state that outlasts a call, so going back to the
  // state at load has to clear them explicitly.
  RetablitEtatDeChargement();
  EXPECT_EQ(TCarteTelmar::CalibreSelectionne(3), 0);
  EXPECT_EQ(TCarteTelmar::TypeSynchroEnvoye(), 0);
}

TEST_F(BoardCommandsTest, PaddedSerialNumberIsTrimmed) {
  auto board = connectedBoard();
  // Only the outer spaces go; the one inside the number stays.
  board->setNumeroSerieCarte("  TM 42  ");
  EXPECT_EQ(TCarteTelmar::DonneNumeroSerie(), "TM 42");
  // An empty number gives the same text as a rejected reply, so the result alone does not tell
  // them apart.
  board->setNumeroSerieCarte("");
  EXPECT_EQ(TCarteTelmar::DonneNumeroSerie(), "");
}

struct CasTexte {
  const char* nom;
  std::function<std::string()> commande;
  std::string reponse;  // on both tries
};

void PrintTo(const CasTexte& c, std::ostream* os) { *os << c.nom; }

class RejectedTextTest : public BoardCommandsTest,
                         public ::testing::WithParamInterface<CasTexte> {};

TEST_P(RejectedTextTest, GivesTheEmptyTextAfterBothTries) {
  auto board = connectedBoard();
  const auto avant = board->questions().size();
  // Both tries have to be spoiled: with only one, the second would get the board's real reply and
  // succeed. The question count below also shows that there is no third try.
  board->replaceReplies(2, GetParam().reponse);
  EXPECT_EQ(GetParam().commande(), "");
  EXPECT_EQ(board->questions().size() - avant, 2u);
}

// The terminator is @, line feed, carriage return, in that order; the first row swaps the last two
// and is refused. The sensor list must have its full eight digits, so four are refused even though
// they are valid hexadecimal.
const CasTexte kTextesRejetes[] = {
    {"SerialWithoutTerminator", [] { return TCarteTelmar::DonneNumeroSerie(); },
     "2:NS=TM000001" + std::string(11, '\xFF') + "@\r\n"},
    {"SerialOtherLetter", [] { return TCarteTelmar::DonneNumeroSerie(); },
     "3:NS=TM000001" + std::string(11, '\xFF') + kFin},
    {"IdentificationWithoutTerminator", [] { return TCarteTelmar::DonneIdentificationCarte(); },
     "I:TELMAR       ..."},
    {"SensorListTooShort", [] { return TCarteTelmar::DonneListeCapteur(); }, "J:00A1@\n\r"},
    {"SensorListOtherLetter", [] { return TCarteTelmar::DonneListeCapteur(); }, "K:000000A1@\n\r"},
};

INSTANTIATE_TEST_SUITE_P(Replies, RejectedTextTest, ::testing::ValuesIn(kTextesRejetes),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasVersion {
  const char* nom;
  std::string reponse;
  std::string version;  // "" : rejected
};

void PrintTo(const CasVersion& c, std::ostream* os) { *os << c.nom; }

class VersionTest : public BoardCommandsTest, public ::testing::WithParamInterface<CasVersion> {};

TEST_P(VersionTest, KeepsTheTextBetweenTheLetterAndTheTerminator) {
  auto board = connectedBoard();
  // Spoils as many replies as the version has tries. A fifth try would receive the real version
  // and make the rejected rows fail.
  board->replaceReplies(4, GetParam().reponse);
  EXPECT_EQ(TCarteTelmar::DonneVersionCentrale(), GetParam().version);
}

// The terminator has to be the very end of the reply: a valid reply received twice in a row is
// refused rather than cut after the first.
const CasVersion kVersions[] = {
    {"Plain", "W:V2.00@\n\r", "V2.00"},
    {"EmptyVersion", "W:@\n\r", ""},
    {"SomethingAfterTheTerminator", "W:V2.00@\n\rW:V2.00@\n\r", ""},
    {"NoTerminator", "W:V2.00", ""},
    {"OtherLetter", "X:V2.00@\n\r", ""},
};

INSTANTIATE_TEST_SUITE_P(Replies, VersionTest, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(BoardCommandsTest, VersionIsAskedAgainAfterARejectedReply) {
  auto board = connectedBoard();
  // Three bad replies leave the last of the four tries, which gets the real version.
  board->replaceReplies(3, "W:V2.00@\n\rjunk");
  EXPECT_EQ(TCarteTelmar::DonneVersionCentrale(), "TELMAR V1.07");
}

TEST_F(BoardCommandsTest, StopDropsUpToThreeWaitingBytesFirst) {
  auto board = connectedBoard();
  auto avant = board->questions().size();
  // Exactly as many bytes as are dropped before the question, so the first try already finds its
  // own reply and one question is enough.
  board->sendUnasked("xyz");
  EXPECT_EQ(TCarteTelmar::StoppeAcquisition(), "%");
  EXPECT_EQ(board->questions().size() - avant, 1u);

  // Two bytes more than the three dropped: the first try reads one of them and is rejected.
  avant = board->questions().size();
  board->sendUnasked("abcde");
  EXPECT_EQ(TCarteTelmar::StoppeAcquisition(), "%");
  EXPECT_EQ(board->questions().size() - avant, 2u);
  // Nothing is left of the late bytes or of the reply to the first try, so the next command starts
  // on an empty queue.
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 0);
}

TEST_F(BoardCommandsTest, StartDrainsBeforeDAndNotBeforeM) {
  auto board = connectedBoard();
  // Four waiting bytes; getting "D:" rather than "la" shows that they were removed before the
  // question.
  board->sendUnasked("late");
  EXPECT_EQ(TCarteTelmar::DemarreAcquisition(0), "D:");
  EXPECT_EQ(lastQuestion(*board), "D");
  // Two bytes, as many as in the "D:" reply, so they are taken whole as the answer to M. A caller
  // cannot rely on this text to know that the start was heard; the count of acquisitions below
  // shows that it was.
  board->sendUnasked("la");
  // The permanent acquisition starts at once: what waited is taken as its reply, unchecked.
  EXPECT_EQ(TCarteTelmar::DemarreAcquisition(TA_Continue), "la");
  EXPECT_EQ(lastQuestion(*board), "M");
  EXPECT_EQ(board->acquisitionsDemarrees(), 2);
}

TEST_F(BoardCommandsTest, StartIsSentOnceWhateverTheReply) {
  auto board = connectedBoard();
  const auto avant = board->questions().size();
  // Only the first question goes unanswered, so a repeated start would succeed and show up as a
  // second question. The empty text comes back instead.
  board->ignoreQuestions(1);
  EXPECT_EQ(TCarteTelmar::DemarreAcquisition(1), "");
  EXPECT_EQ(board->questions().size() - avant, 1u);
}

// The parameter block.

std::string BlocExemple() {
  // The layout is 16 bytes of serial number, 16 of date, then 22 gain and offset pairs (4 inputs
  // of 5 slots, and 2 outputs) of 8 bytes each: 32 + 176 = 208.
  std::string bloc = "TM000777";
  // Resizing pads with zeros, which puts the next field at its fixed offset whatever the length of
  // the text before it.
  bloc.resize(16, '\0');
  bloc += "2025-12-24";
  bloc.resize(32, '\0');
  // Bytes that look like the reply's own framing and the ends of the byte range.
  for (int i = 32; i < 208; ++i) bloc.push_back(static_cast<char>((i * 37) % 256));
  // These three bytes are the reply's terminator. A reader that stopped at the first one would
  // keep 40 bytes of the block, so the end has to be found by length.
  bloc[40] = '@';
  bloc[41] = '\n';
  bloc[42] = '\r';
  bloc[43] = ':';
  bloc[44] = '\xFF';
  // A zero inside the block catches any passage through a C string.
  bloc[45] = '\0';
  return bloc;
}

TEST_F(BoardCommandsTest, ParameterBlockIsReadIntoTheRecord) {
  auto board = connectedBoard();
  board->setParametres(BlocExemple());
  TInfoParametrage info;
  EXPECT_EQ(TCarteTelmar::InitialiseParametreCarte(info), BlocExemple());
  // Compared as bytes because the filler need not make ordinary numbers, and a NaN is not equal to
  // itself.
  EXPECT_EQ(info.EnOctets(), BlocExemple());
  EXPECT_EQ(info.TexteNumeroSerie(), "TM000777");
  EXPECT_EQ(info.TexteDateCalibration(), "2025-12-24");
  EXPECT_EQ(lastQuestion(*board), "0");
}

TEST_F(BoardCommandsTest, ParameterBlockOfTheWrongLengthLeavesTheRecordAlone) {
  auto board = connectedBoard();
  const auto avant = board->questions().size();
  // One byte short, with the right letter and terminator, so the length alone causes the refusal.
  // All five tries get it.
  board->replaceReplies(5, "0:" + std::string(207, 'x') + kFin);
  TInfoParametrage info;
  // A value set beforehand shows that a failed read neither clears the record nor fills part of
  // it.
  info.SetNumeroSerie("KEPT");
  EXPECT_EQ(TCarteTelmar::InitialiseParametreCarte(info), "");
  EXPECT_EQ(info.TexteNumeroSerie(), "KEPT");
  EXPECT_EQ(board->questions().size() - avant, 5u);
}

TInfoParametrage RecordExemple() {
  TInfoParametrage info;
  info.SetNumeroSerie("TM000123");
  info.SetDateCalibration("2026-12-12");
  info.parametreEntreeCentrale[2][SLOT_CALIBRE_15V] = {1.5f, -0.25f};
  // 0.001 has no exact binary form. It survives the round trip because the bits of the float are
  // sent, not a decimal text.
  info.parametreSortieCentrale[1] = {-2.0f, 0.001f};
  return info;
}

TEST_F(BoardCommandsTest, ParameterBlockIsWrittenAsHexadecimalAndCheckedOnItsEcho) {
  auto board = connectedBoard();
  const TInfoParametrage info = RecordExemple();
  EXPECT_EQ(TCarteTelmar::EcritParametreCarte(info), info.EnOctets());
  EXPECT_EQ(board->parametres(), info.EnOctets());
  const std::string question = lastQuestion(*board);
  // Y, then the length 00D0, which is 208, then two digits a byte: 1 + 4 + 416 = 421.
  ASSERT_EQ(question.size(), 421u);                            // 422 with the line feed
  EXPECT_EQ(question.substr(0, 21), "Y00D0544D303030313233");  // "TM000123" in hex2
  EXPECT_EQ(board->blockWrites(), 1);

  // Read back, the block makes the same record.
  TInfoParametrage relu;
  EXPECT_NE(TCarteTelmar::InitialiseParametreCarte(relu), "");
  EXPECT_EQ(relu, info);
}

// How many writes in a row come back altered, and how many are expected in all.
struct CasEcho {
  const char* nom;
  int ecrituresCorrompues;
  bool reussit;
  int ecritures;
};

void PrintTo(const CasEcho& c, std::ostream* os) { *os << c.nom; }

class BlockEchoTest : public BoardCommandsTest, public ::testing::WithParamInterface<CasEcho> {};

TEST_P(BlockEchoTest, AWrongEchoIsWrittenAgainWithoutRecovery) {
  auto board = connectedBoard();
  const TInfoParametrage info = RecordExemple();
  board->corruptBlockWrites(GetParam().ecrituresCorrompues);
  // Both marks are taken after the link is open and just before the write, so they cover nothing
  // but the write and its retries.
  const int purges = board->receivePurges();
  const std::int64_t debut = now();
  // A success returns the block's bytes; when no echo matches, the result is the empty text.
  EXPECT_EQ(TCarteTelmar::EcritParametreCarte(info), GetParam().reussit ? info.EnOctets() : "");
  EXPECT_EQ(board->blockWrites(), GetParam().ecritures);
  // Never reconnected (a reopening purges the receive queue) nor drained (a drain of an empty
  // queue waits one read time-out of 25 ms).
  EXPECT_EQ(board->receivePurges(), purges);
  EXPECT_LT(now() - debut, 25);
  EXPECT_TRUE(board->isOpen());
}

// At most five writes: four wrong echoes still leave one that can succeed, five exhaust them.
const CasEcho kEchos[] = {
    {"FirstEchoRight", 0, true, 1},
    {"SecondEchoRight", 1, true, 2},
    {"LastEchoRight", 4, true, 5},
    {"NoEchoRight", 5, false, 5},
};

INSTANTIATE_TEST_SUITE_P(Echoes, BlockEchoTest, ::testing::ValuesIn(kEchos),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(BoardCommandsTest, ParameterBlockWriteRecoversFromAMissingReply) {
  auto board = connectedBoard();
  // Silence is handled differently from a wrong echo: it is the only one of the two that reopens
  // the link before trying again.
  board->ignoreQuestions(1);
  const int purges = board->receivePurges();
  EXPECT_EQ(TCarteTelmar::EcritParametreCarte(RecordExemple()), RecordExemple().EnOctets());
  // No reply at all: reconnected (the reopening purges the receive queue).
  EXPECT_EQ(board->receivePurges(), purges + 1);
}

// Single reads of a channel.

TEST_F(BoardCommandsTest, SingleReadsOfAChannel) {
  auto board = connectedBoard();
  board->setValeurVoie(2, 0x0ABC);
  board->setValeurVoie(5, 0x0123);
  EXPECT_EQ(TCarteTelmar::LitValeurVoie(2), 0xABC);
  EXPECT_EQ(lastQuestion(*board), "A02");
  // The optional second argument becomes the digit after A: 0 by default, 1 here. The channel
  // follows it.
  EXPECT_EQ(TCarteTelmar::LitValeurVoie(2, 1), 0xABC);
  EXPECT_EQ(lastQuestion(*board), "A12");
  // The simulated board answers this pair with the value set on channel 5; the pair (0, 2) used
  // further down gets that of channel 4.
  EXPECT_EQ(TCarteTelmar::LitValeurVoieCapteurI2C(1, 3), 0x123);
  EXPECT_EQ(lastQuestion(*board), "a13");
}

// The number of spoiled replies, then the value and number of questions expected once the retries
// are over.
struct CasLectureReponse {
  const char* nom;
  std::function<int()> lecture;
  std::string reponse;
  int remplacees;
  int valeur;
  std::size_t questions;
};

void PrintTo(const CasLectureReponse& c, std::ostream* os) { *os << c.nom; }

class ChannelReadTest : public BoardCommandsTest,
                        public ::testing::WithParamInterface<CasLectureReponse> {};

TEST_P(ChannelReadTest, ABadReplyGivesMinusOneAndAReconnection) {
  auto board = connectedBoard();
  // Channel 2 serves the two A reads and channel 4 the I2C read; their values differ, so a
  // recovered read also proves which channel it came from.
  board->setValeurVoie(2, 0x0ABC);
  board->setValeurVoie(4, 0x0321);
  const CasLectureReponse& c = GetParam();
  const auto avant = board->questions().size();
  const int purges = board->receivePurges();
  board->replaceReplies(c.remplacees, c.reponse);
  EXPECT_EQ(c.lecture(), c.valeur);
  EXPECT_EQ(board->questions().size() - avant, c.questions);
  // Every rejected try reopened the link.
  EXPECT_EQ(board->receivePurges() - purges, c.remplacees);
}

// Three fixed calls, so that a table row can name its kind of read: A with digit 0, A with digit
// 1, and the I2C one.
int LitA0() { return TCarteTelmar::LitValeurVoie(2); }
int LitA() { return TCarteTelmar::LitValeurVoie(2, 1); }
int LitI2C() { return TCarteTelmar::LitValeurVoieCapteurI2C(0, 2); }

// A read has five tries, so n spoiled replies take n + 1 questions, or five and -1 when all are
// spoiled. The digits are counted as well as the value: 00ABC is refused although ABC would fit.
// An I2C reply has neither colon nor @, so one framed like an A reply is refused.
const CasLectureReponse kLecturesReponse[] = {
    {"A0WrongLetter", LitA0, "B:0123@\n\r", 1, 0xABC, 2},
    {"A0NotHexadecimal", LitA0, "A:01G3@\n\r", 2, 0xABC, 3},
    {"A0NoValue", LitA0, "A:@\n\r", 5, -1, 5},
    {"A0Unterminated", LitA0, "A:0123", 5, -1, 5},
    // A 12-bit converter gives at most four digits and 4095: anything else is a damaged reply.
    {"A0BeyondTwelveBits", LitA0, "A:E000@\n\r", 1, 0xABC, 2},
    {"A0JustBeyondTwelveBits", LitA0, "A:1000@\n\r", 5, -1, 5},
    {"A0DoubledDigit", LitA0, "A:00ABC@\n\r", 2, 0xABC, 3},
    {"ABeyondTwelveBits", LitA, "A:FFFF@\n\r", 1, 0xABC, 2},
    {"AWrongLetter", LitA, "a:0123@\n\r", 4, 0xABC, 5},
    {"ANotHexadecimal", LitA, "A:XYZ@\n\r", 5, -1, 5},
    {"I2CWrongLetter", LitI2C, "A0123\n\r", 1, 0x321, 2},
    {"I2CWithoutLineEnd", LitI2C, "a0123", 5, -1, 5},
    {"I2CNotHexadecimal", LitI2C, "a:0123@\n\r", 5, -1, 5},
};

INSTANTIATE_TEST_SUITE_P(Replies, ChannelReadTest, ::testing::ValuesIn(kLecturesReponse),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(BoardCommandsTest, ChannelReadWithoutAUnitIsMinusOne) {
  auto board = connectedBoard();
  // The link was open and its unit disappears. The result is the same -1 as for a damaged reply,
  // so callers have a single failure value to test.
  units->unplug(*board);
  EXPECT_EQ(TCarteTelmar::LitValeurVoie(0), -1);
  EXPECT_EQ(TCarteTelmar::LitValeurVoie(0, 1), -1);
  EXPECT_EQ(TCarteTelmar::LitValeurVoieCapteurI2C(0, 1), -1);
}

// The board model.

TEST_F(BoardCommandsTest, ModelFromTheDescriptionOpened) {
  // No link has been opened yet, so there is no description to judge by.
  EXPECT_EQ(TCarteTelmar::EvalueTypeDeCarte(), _MC_INCONNU);
  auto plain = connectedBoard();
  EXPECT_EQ(TCarteTelmar::EvalueTypeDeCarte(), _MC_TELMAR);
  // The plain unit has to go first, so that the next command opens the Vardo and not the same
  // board again.
  units->unplug(*plain);
  auto vardo = plugBoard(ModeleCarte::TelmarVardo);
  EXPECT_NE(TCarteTelmar::DonneIdentificationCarte(), "");
  EXPECT_EQ(TCarteTelmar::EvalueTypeDeCarte(), _MC_TELMAR_VARDO);
}

// The same text is judged with each of the two units open, hence two expected models.
struct CasModele {
  const char* nom;
  std::string identifiant;
  TModeleCarte simple;  // opened as the plain unit
  TModeleCarte vardo;   // opened as the Vardo unit
};

void PrintTo(const CasModele& c, std::ostream* os) { *os << c.nom; }

class ModelFromIdentificationTest : public BoardCommandsTest,
                                    public ::testing::WithParamInterface<CasModele> {};

TEST_P(ModelFromIdentificationTest, NeedsTelmarAtOneOfItsTwoPlaces) {
  const CasModele& c = GetParam();
  auto plain = connectedBoard();
  EXPECT_EQ(TCarteTelmar::EvalueTypeDeCarte(c.identifiant), c.simple);
  // The model below must come from the Vardo's description, so the first unit may not stay
  // available.
  units->unplug(*plain);
  auto vardo = connectedBoard(ModeleCarte::TelmarVardo);
  EXPECT_EQ(TCarteTelmar::EvalueTypeDeCarte(c.identifiant), c.vardo);
}

// TELMAR must stand at the start or at offset 6, just after "TORVA "; at offset 2 it does not
// count. The text only decides between known and unknown. Which model it is comes from the unit
// opened, so "TELMAR VARDO" on a plain unit is still the plain model. Texts too short for either
// place, the empty one included, are unknown.
const CasModele kModeles[] = {
    {"Plain", "TELMAR", _MC_TELMAR, _MC_TELMAR_VARDO},
    {"Vardo", "TELMAR VARDO", _MC_TELMAR, _MC_TELMAR_VARDO},
    {"SecondPlace", "TORVA TELMAR", _MC_TELMAR, _MC_TELMAR_VARDO},
    {"SecondPlaceCut", "TORVA TELMA", _MC_INCONNU, _MC_INCONNU},
    {"ElsewhereIsNot", "X TELMAR", _MC_INCONNU, _MC_INCONNU},
    {"LowerCase", "telmar", _MC_INCONNU, _MC_INCONNU},
    {"Short", "TELMA", _MC_INCONNU, _MC_INCONNU},
    {"Empty", "", _MC_INCONNU, _MC_INCONNU},
};

INSTANTIATE_TEST_SUITE_P(Texts, ModelFromIdentificationTest, ::testing::ValuesIn(kModeles),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
