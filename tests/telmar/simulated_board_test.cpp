// The simulated Telmar board: its listing and the exact bytes of its replies.
#include "telmar/simulator/simulated_board.h"

#include <gtest/gtest.h>

#include "telmar/telmar_board.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar_testing::ModeleCarte;
using telmar_testing::SimulatedTelmarBoard;
using telmar_testing::TelmarLinkTest;

// Checks the simulated board's description and its replies to identification, serial number and
// stop questions, terminators included. A parameterised test builds a board from the model and
// serial number of a case, plugs it before the link is opened, sends the question as written and
// compares the reply. The remaining tests read the description of each model, change the
// identification, or split a question over two writes. A question ends at its line feed, and until
// then the board stays silent.
struct EchangeCarte {
  const char* nom;
  ModeleCarte modele;
  std::string numeroSerie;
  std::string question;
  std::string reponse;  // every byte, terminators included
};

void PrintTo(const EchangeCarte& c, std::ostream* os) { *os << c.nom; }

class SimulatedBoardReplyTest : public TelmarLinkTest,
                                public ::testing::WithParamInterface<EchangeCarte> {};

TEST_P(SimulatedBoardReplyTest, AnswersWithTheExactBytes) {
  const EchangeCarte& e = GetParam();
  auto board = std::make_shared<SimulatedTelmarBoard>(e.modele, e.numeroSerie);
  units->plug(board);
  ASSERT_EQ(OuvreCentraleUSB(), 0);
  TCarteTelmar::RepriseCommunication(0);  // the board takes the link's handle
  EXPECT_EQ(TCarteTelmar::ExecuteQuestionReponse(e.question, 64, 100), e.reponse);
}

// The identification is filled with spaces to 12 characters and the serial number with FF bytes to
// 19, or cut there: TM000042 gets 11 FF bytes, the 23-letter one stops at S. Two questions in one
// write are answered in order.
const EchangeCarte kEchangesCarte[] = {
    {"PlainIdentification", ModeleCarte::Telmar, "TM000001", "I\n", "I:TELMAR      @\n\r"},
    {"VardoIdentification", ModeleCarte::TelmarVardo, "TM000001", "I\n", "I:TELMAR VARDO@\n\r"},
    {"Serial", ModeleCarte::Telmar, "TM000042", "2\n",
     "2:NS=TM000042" + std::string(11, '\xFF') + "@\n\r"},
    {"LongSerialIsCut", ModeleCarte::Telmar, "ABCDEFGHIJKLMNOPQRSTUVW", "2\n",
     "2:NS=ABCDEFGHIJKLMNOPQRS@\n\r"},
    {"Stop", ModeleCarte::Telmar, "TM000001", "%\n", "%"},
    {"UnknownQuestion", ModeleCarte::Telmar, "TM000001", "Z\n", ""},
    {"QuestionWithoutLineFeed", ModeleCarte::Telmar, "TM000001", "I", ""},
    {"TwoQuestionsInOneWrite", ModeleCarte::Telmar, "TM000001", "%\nI\n", "%I:TELMAR      @\n\r"},
};

INSTANTIATE_TEST_SUITE_P(Questions, SimulatedBoardReplyTest, ::testing::ValuesIn(kEchangesCarte),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(TelmarLinkTest, SimulatedBoardIsListedUnderItsModelsDescription) {
  SimulatedTelmarBoard plain(ModeleCarte::Telmar);
  SimulatedTelmarBoard vardo(ModeleCarte::TelmarVardo);
  EXPECT_EQ(plain.description(), "Torva Telmar");
  EXPECT_EQ(vardo.description(), "Torva Telmar Vardo");
  EXPECT_EQ(plain.serialNumber(), "TM000001");
}

TEST_F(TelmarLinkTest, SimulatedBoardIdentificationCanBeChanged) {
  auto board = plugBoard();
  board->setIdentification("QL7 UNKNOWN BOARD");
  EXPECT_EQ(board->identification(), "QL7 UNKNOWN ");
  ASSERT_EQ(OuvreCentraleUSB(), 0);
  TCarteTelmar::RepriseCommunication(0);
  // 17 bytes are the whole reply: 2 for I:, 12 of identification and 3 of terminator.
  EXPECT_EQ(TCarteTelmar::ExecuteQuestionReponse("I\n", 17, 100), "I:QL7 UNKNOWN @\n\r");
}

TEST_F(TelmarLinkTest, SimulatedBoardQuestionSplitOverWrites) {
  auto board = plugBoard();
  ASSERT_EQ(OuvreCentraleUSB(), 0);
  TCarteTelmar::RepriseCommunication(0);
  EXPECT_EQ(TCarteTelmar::ExecuteQuestionReponse("2", 27, 30), "");
  // The lone line feed completes the 2 sent before. Only 5 bytes are asked for, hence just the
  // reply's start.
  EXPECT_EQ(TCarteTelmar::ExecuteQuestionReponse("\n", 5, 30), "2:NS=");
  EXPECT_EQ(board->questions(), std::vector<std::string>{"2"});
}

}  // namespace
