// The board exchange: question and reply with the reply's length and a time-out, the other
// exchanges, the recovery after a bad reply and the loop that every board command runs.
#include "telmar/telmar_board.h"

#include <gtest/gtest.h>

#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar_testing::ModeleCarte;
using telmar_testing::TelmarLinkTest;

using telmar_testing::kFin;
const std::string kReponseI = "I:TELMAR      " + kFin;  // 17 bytes

bool FinitParTerminateur(const std::string& r) { return r.ends_with(kFin); }

CommandeCarte Identification() { return {"I\n", "I", 17, 300, 2, FinitParTerminateur, false}; }
CommandeCarte NumeroSerie() { return {"2\n", "2", 27, 300, 2, FinitParTerminateur, false}; }
CommandeCarte Arret() { return {"%\n", "%", 1, 1'000, 10, {}, true}; }

class TelmarBoardTest : public TelmarLinkTest {
 protected:
  // Opens the link through a first command, as the library does after loading.
  std::shared_ptr<telmar_testing::SimulatedTelmarBoard> connectedBoard() {
    auto board = plugBoard();
    EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), kReponseI);
    return board;
  }
};

TEST_F(TelmarBoardTest, FirstCommandAfterLoadingOpensTheLinkOnItsSecondTry) {
  auto board = plugBoard();
  EXPECT_EQ(TCarteTelmar::HandleCarte(), nullptr);
  EXPECT_FALSE(board->isOpen());
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), kReponseI);
  EXPECT_TRUE(board->isOpen());
  EXPECT_NE(TCarteTelmar::HandleCarte(), nullptr);
  EXPECT_EQ(TCarteTelmar::HandleCarte(), HandleLienUSB());
  // The first try never reached the board.
  EXPECT_EQ(board->questions(), std::vector<std::string>{"I"});
}

TEST_F(TelmarBoardTest, WithAnotherDeviceListedFirstTheBoardStillAnswers) {
  auto other = plugOther();
  auto board = plugBoard();
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), kReponseI);
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Arret()), "%");
  EXPECT_TRUE(board->isOpen());
  EXPECT_EQ(TCarteTelmar::HandleCarte(), HandleLienUSB());
  // The other device was never written to.
  EXPECT_EQ(other->received, 0);
}

TEST_F(TelmarBoardTest, WithoutABoardAmongTheDevicesEveryCommandIsEmpty) {
  auto other = plugOther();
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), "");
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Arret()), "");
  EXPECT_EQ(TCarteTelmar::HandleCarte(), nullptr);
  EXPECT_EQ(other->received, 0);
}

TEST_F(TelmarBoardTest, RepliesOfTheBoardCommands) {
  auto board = plugBoard();
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(NumeroSerie()),
            "2:NS=TM000001" + std::string(11, '\xFF') + kFin);
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Arret()), "%");
  EXPECT_EQ(board->stops(), 1);
}

TEST_F(TelmarBoardTest, AReplyInPiecesIsAssembled) {
  auto board = connectedBoard();
  board->setReplyPace(5, 30);  // 17 bytes in four pieces, the last after 120 ms
  const std::int64_t debut = now();
  EXPECT_EQ(TCarteTelmar::ExecuteQuestionReponse("I\n", 17, 300), kReponseI);
  EXPECT_GE(now() - debut, 120);
  EXPECT_LT(now() - debut, 300);
}

TEST_F(TelmarBoardTest, AReplyTooSlowIsCutAtTheTimeOut) {
  auto board = connectedBoard();
  board->setReplyPace(1, 40);
  const std::int64_t debut = now();
  const std::string reponse = TCarteTelmar::ExecuteQuestionReponse("I\n", 17, 300);
  const std::int64_t duree = now() - debut;
  EXPECT_GE(duree, 300);
  EXPECT_LT(duree, 300 + 50);  // one read time-out and one pause at most past it
  ASSERT_GT(reponse.size(), 0u);
  EXPECT_LT(reponse.size(), 17u);
  EXPECT_EQ(reponse, kReponseI.substr(0, reponse.size()));
}

TEST_F(TelmarBoardTest, ASilentBoardGivesAnEmptyReplyAfterTheTimeOut) {
  auto board = connectedBoard();
  board->ignoreQuestions(1);
  const std::int64_t debut = now();
  EXPECT_EQ(TCarteTelmar::ExecuteQuestionReponse("I\n", 17, 300), "");
  EXPECT_GE(now() - debut, 300);
  EXPECT_LT(now() - debut, 350);
}

TEST_F(TelmarBoardTest, ALongerReplyIsCutAndItsRestDrainedByTheNextRecovery) {
  auto board = connectedBoard();
  board->replaceReplies(1, kReponseI + "XYZ");
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), kReponseI);
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 3);
  // The next command reads the rest first, rejects it, drains, and succeeds on its second try.
  const auto avant = board->questions().size();
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), kReponseI);
  EXPECT_EQ(board->questions().size() - avant, 2u);
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 0);
}

TEST_F(TelmarBoardTest, ForeignBytesAreRejectedAndDrained) {
  auto board = connectedBoard();
  board->sendUnasked("N:0010@\n\r");
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(NumeroSerie()),
            "2:NS=TM000001" + std::string(11, '\xFF') + kFin);
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 0);
  // Drained, not reconnected: the link stayed open.
  EXPECT_EQ(board->receivePurges(), 1);
}

struct MauvaiseReponse {
  const char* nom;
  std::string reponse;  // what the board says instead, on every try
};

void PrintTo(const MauvaiseReponse& c, std::ostream* os) { *os << c.nom; }

class BadReplyTest : public TelmarBoardTest,
                     public ::testing::WithParamInterface<MauvaiseReponse> {};

TEST_P(BadReplyTest, IsRejectedOnEveryTryAndGivesTheEmptyText) {
  auto board = connectedBoard();
  const auto avant = board->questions().size();
  board->replaceReplies(2, GetParam().reponse);
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), "");
  EXPECT_EQ(board->questions().size() - avant, 2u);
  // A reply that came was drained, and the link kept: the next command needs one try.
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 0);
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), kReponseI);
  EXPECT_EQ(board->questions().size() - avant, 3u);
}

const MauvaiseReponse kMauvaisesReponses[] = {
    {"WrongLetter", "J:TELMAR      @\n\r"},
    {"Lowercase", "i:TELMAR      @\n\r"},
    {"NoTerminator", "I:TELMAR       \n\r"},
    {"TerminatorInWrongOrder", "I:TELMAR      @\r\n"},
    {"CutShort", "I:TELMAR  "},
    {"LineNoise", std::string(17, '\0')},
};

INSTANTIATE_TEST_SUITE_P(Replies, BadReplyTest, ::testing::ValuesIn(kMauvaisesReponses),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(TelmarBoardTest, NoReplyReconnects) {
  auto board = connectedBoard();
  board->ignoreQuestions(1);
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), kReponseI);
  EXPECT_NE(TCarteTelmar::HandleCarte(), nullptr);
  EXPECT_EQ(TCarteTelmar::HandleCarte(), HandleLienUSB());
  // The link was closed and opened again: a second purge at the new open.
  EXPECT_EQ(board->receivePurges(), 2);
}

TEST_F(TelmarBoardTest, AfterClosingTheLinkTheNextCommandReopensIt) {
  auto board = connectedBoard();
  EXPECT_EQ(FermeCentraleUSB(), static_cast<FT_STATUS>(FT_OK));
  EXPECT_FALSE(board->isOpen());
  // The board still holds the handle it had; the first try is refused and reconnects.
  EXPECT_NE(TCarteTelmar::HandleCarte(), nullptr);
  const auto avant = board->questions().size();
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), kReponseI);
  EXPECT_EQ(board->questions().size() - avant, 1u);
  EXPECT_TRUE(board->isOpen());
}

TEST_F(TelmarBoardTest, UnpluggedUnitFailsEveryTryAtOnceThenComesBack) {
  auto board = connectedBoard();
  units->unplug(*board);
  const std::int64_t debut = now();
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), "");
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(NumeroSerie()), "");
  // Refused writes: no time-out was waited.
  EXPECT_EQ(now() - debut, 0);
  EXPECT_EQ(TCarteTelmar::HandleCarte(), nullptr);
  EXPECT_EQ(HandleLienUSB(), nullptr);

  units->plug(board);
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), kReponseI);
  EXPECT_TRUE(board->isOpen());
}

TEST_F(TelmarBoardTest, UnplugDuringAReplyEndsInTheEmptyText) {
  auto board = connectedBoard();
  board->setReplyPace(1, 20);
  const FT_HANDLE handle = TCarteTelmar::HandleCarte();
  ASSERT_NE(handle, nullptr);
  // The unit leaves after its first bytes: the rest of the reply never comes.
  std::string partielle = TCarteTelmar::ExecuteQuestionReponse("I\n", 3, 300);
  EXPECT_EQ(partielle, "I:T");
  units->unplug(*board);
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), "");
  EXPECT_EQ(TCarteTelmar::HandleCarte(), nullptr);
}

TEST_F(TelmarBoardTest, StopGivesUpWhenTheLinkIsGone) {
  auto board = connectedBoard();
  units->unplug(*board);
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Arret()), "");
  // One refused try, one failed reconnection, and no more of the ten tries.
  EXPECT_EQ(board->stops(), 0);
  units->plug(board);
  // Without a usable link at the start the stop still makes its first recovery.
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Arret()), "%");
  EXPECT_EQ(board->stops(), 1);
}

TEST_F(TelmarBoardTest, StopKeepsTryingWhileTheLinkHolds) {
  auto board = connectedBoard();
  board->replaceReplies(9, "N");
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Arret()), "%");
  EXPECT_EQ(board->stops(), 10);
}

TEST_F(TelmarBoardTest, RecoveryDrainsWhenSomethingCameAndReconnectsWhenNothingDid) {
  auto board = connectedBoard();
  const FT_HANDLE ouvert = TCarteTelmar::HandleCarte();
  board->sendUnasked("garbage");
  EXPECT_EQ(TCarteTelmar::RepriseCommunication(7), ouvert);
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 0);
  EXPECT_EQ(board->receivePurges(), 1);

  EXPECT_NE(TCarteTelmar::RepriseCommunication(0), nullptr);
  EXPECT_EQ(board->receivePurges(), 2);

  units->unplug(*board);
  EXPECT_EQ(TCarteTelmar::RepriseCommunication(0), nullptr);
}

TEST_F(TelmarBoardTest, DrainingStopsAfter300MsOfAStream) {
  auto board = connectedBoard();
  // A question that sets the board streaming one byte a millisecond.
  board->setReplyPace(1, 1);
  board->replaceReplies(1, std::string(5'000, 'x'));
  TCarteTelmar::ExecuteQuestionReponse("?\n", 0, 0);
  const std::int64_t debut = now();
  TCarteTelmar::VideReception();
  EXPECT_GE(now() - debut, 300);
  EXPECT_LT(now() - debut, 300 + 30);
  time.clock.advanceMs(10);
  EXPECT_GT(TCarteTelmar::DonneNombreOctetDisponible(), 0);
}

TEST_F(TelmarBoardTest, DrainingEndsAtTheFirstEmptyRead) {
  auto board = connectedBoard();
  board->sendUnasked(std::string(40'000, 'x'));  // more than one read takes
  const std::int64_t debut = now();
  TCarteTelmar::VideReception();
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 0);
  // Two full reads, then one that waits its 25 ms read time-out for nothing.
  EXPECT_LE(now() - debut, 3 * 25);
}

TEST_F(TelmarBoardTest, WaitingForAReplyOfUnknownLengthKeepsTheFirstRead) {
  auto board = connectedBoard();
  board->setReplyPace(4, 60);
  // The first piece comes after 60 ms; the read that brings it ends the exchange.
  EXPECT_EQ(TCarteTelmar::EcritEtAttendDonnees("I\n", 100), "I:TE");
  time.clock.advanceMs(300);
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 13);
  TCarteTelmar::VideReception();
  // Nothing comes: the exchange ends at its time-out.
  board->ignoreQuestions(1);
  const std::int64_t debut = now();
  EXPECT_EQ(TCarteTelmar::EcritEtAttendDonnees("2\n", 100), "");
  EXPECT_GE(now() - debut, 100);
  EXPECT_LT(now() - debut, 150);
}

TEST_F(TelmarBoardTest, SingleReadTakesWhatComesWithinTheReadTimeOut) {
  auto board = connectedBoard();
  EXPECT_EQ(TCarteTelmar::EcritEtLitUneFois("I\n"), kReponseI);
  board->setReplyPace(17, 40);  // after the 25 ms read time-out
  EXPECT_EQ(TCarteTelmar::EcritEtLitUneFois("I\n"), "");
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 0);
}

TEST_F(TelmarBoardTest, ReadingWhatWaitsSendsNothing) {
  auto board = connectedBoard();
  const auto avant = board->questions().size();
  board->sendUnasked(std::string("\x01\x02\xff\x80", 4));
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 4);
  // Every byte becomes the character of the same code.
  EXPECT_EQ(TCarteTelmar::AttendReponse(3), std::string("\x01\x02\xff", 3));
  EXPECT_EQ(TCarteTelmar::AttendReponse(10), std::string("\x80", 1));
  EXPECT_EQ(TCarteTelmar::AttendReponse(-1), "");
  EXPECT_EQ(board->questions().size(), avant);
}

TEST_F(TelmarBoardTest, WithoutALinkNothingIsReadOrWaiting) {
  auto board = plugBoard();
  board->sendUnasked("abc");
  EXPECT_EQ(TCarteTelmar::DonneNombreOctetDisponible(), 0);
  EXPECT_EQ(TCarteTelmar::AttendReponse(3), "");
  EXPECT_EQ(TCarteTelmar::EcritEtLitUneFois("I\n"), "");
  EXPECT_EQ(TCarteTelmar::EcritEtAttendDonnees("I\n", 100), "");
  EXPECT_TRUE(board->questions().empty());
}

TEST_F(TelmarBoardTest, LongQuestionsGoOutWhole) {
  auto board = connectedBoard();
  const std::string question = "Y" + std::string(420, 'A') + "\n";  // 422 characters
  TCarteTelmar::ExecuteQuestionReponse(question, 0, 10);
  TCarteTelmar::ExecuteQuestionReponse(std::string(600, 'B') + "\n", 0, 10);
  ASSERT_GE(board->questions().size(), 3u);
  EXPECT_EQ(board->questions()[1], question.substr(0, 421));
  EXPECT_EQ(board->questions()[2], std::string(600, 'B'));
}

struct Valeur {
  const char* nom;
  std::string reponse;
  std::string valeur;
};

void PrintTo(const Valeur& c, std::ostream* os) { *os << c.nom; }

class ReplyValueTest : public ::testing::TestWithParam<Valeur> {};

TEST_P(ReplyValueTest, IsTheTextBetweenTheFirstColonAndTheFirstAt) {
  EXPECT_EQ(ValeurReponse(GetParam().reponse), GetParam().valeur);
}

const Valeur kValeurs[] = {
    {"Plain", "N:0010@\n\r", "0010"},
    {"Empty", "C:@\n\r", ""},
    {"SecondColonKept", "E:1:2@\n\r", "1:2"},
    {"FirstAtEnds", "V:12@34@\n\r", "12"},
    {"NoColon", "N0010@\n\r", ""},
    {"NoAt", "N:0010\n\r", ""},
    {"AtBeforeColon", "N@:0010\n\r", ""},
    {"EmptyReply", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Replies, ReplyValueTest, ::testing::ValuesIn(kValeurs),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(TelmarBoardTest, VardoBoardIsReachedThroughTheSecondEntry) {
  auto board = plugBoard(ModeleCarte::TelmarVardo);
  EXPECT_EQ(TCarteTelmar::ExecuteCommande(Identification()), "I:TELMAR VARDO" + kFin);
  EXPECT_EQ(DescriptionCentraleUSB(), "Torva Telmar Vardo");
}

}  // namespace
