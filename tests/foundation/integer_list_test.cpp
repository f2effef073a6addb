/*
 * Pins down TIntegerList: editing by index, searching by value, and walking with a cursor.
 * Fposition is -1 until a read places it, then holds the index that GetNext will read, so GetFirst
 * leaves it at 1. Failures raise EListError instead of returning false. The tests compare contents
 * through contenu, which reads by index and leaves the cursor alone.
 */
#include "foundation/integer_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

std::vector<std::int32_t> contenu(const TIntegerList& l) {
  std::vector<std::int32_t> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l.GetItem(i));
  return v;
}

class TIntegerListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::int32_t v : {10, 20, 30, 20}) liste.Add(v);
  }
  TIntegerList liste;
};

TEST_F(TIntegerListTest, AddInsertPutDeleteClear) {
  EXPECT_EQ(liste.Add(40), 4);
  liste.Insert(0, 5);
  // Inserting at Count(), 6 at this point, is allowed and appends; one position further raises, as
  // the InsertPastEnd case shows.
  liste.Insert(liste.Count(), 50);
  liste.PutItem(1, 11);
  EXPECT_EQ(contenu(liste), (std::vector<std::int32_t>{5, 11, 20, 30, 20, 40, 50}));
  liste.Delete(0);
  EXPECT_EQ(contenu(liste), (std::vector<std::int32_t>{11, 20, 30, 20, 40, 50}));
  liste.Clear();
  EXPECT_EQ(liste.Count(), 0);
}

// IndexOf reports a missing value as -1, but Remove raises for one. Remove returns the index where
// the value was, 1 here, and takes out only that occurrence: the second 20 stays and moves from
// index 3 to 2.
TEST_F(TIntegerListTest, IndexOfGivesTheFirstOccurrence) {
  EXPECT_EQ(liste.IndexOf(20), 1);
  EXPECT_EQ(liste.IndexOf(30), 2);
  EXPECT_EQ(liste.IndexOf(99), -1);
  EXPECT_EQ(TIntegerList().IndexOf(0), -1);
  EXPECT_EQ(liste.Remove(20), 1);
  EXPECT_EQ(contenu(liste), (std::vector<std::int32_t>{10, 30, 20}));
}

// GetNext gives the index of the item it read, not the new cursor. From cursor 1 the loop reads
// indexes 1, 2 and 3, and stops when the cursor reaches 4, the count.
TEST_F(TIntegerListTest, CursorWalksTheList) {
  std::int32_t sample = 0;
  int index = -7;
  EXPECT_TRUE(liste.GetFirst(sample));
  EXPECT_EQ(sample, 10);
  EXPECT_EQ(liste.Fposition(), 1);
  std::vector<std::pair<std::int32_t, int>> lus;
  while (liste.Fposition() < liste.Count()) {
    EXPECT_TRUE(liste.GetNext(sample, index));
    lus.emplace_back(sample, index);
  }
  EXPECT_EQ(lus, (std::vector<std::pair<std::int32_t, int>>{{20, 1}, {30, 2}, {20, 3}}));
  EXPECT_TRUE(liste.GetLast(sample));
  EXPECT_EQ(sample, 20);
}

// The list has an item, yet GetNext fails because the cursor is still -1: GetFirst has to come
// first. The 42s show that a failed call writes to neither output.
TEST(TIntegerList, GetNextRightAfterCreationFails) {
  TIntegerList liste;
  liste.Add(1);
  std::int32_t sample = 42;
  int index = 42;
  EXPECT_THROW(liste.GetNext(sample, index), EListError);
  EXPECT_EQ(sample, 42);
  EXPECT_EQ(index, 42);
  EXPECT_EQ(liste.Fposition(), -1);
}

// Every operation that reaches outside the list raises and leaves the list and cursor as they were.
struct CasErreur {
  const char* nom;
  std::function<void(TIntegerList&)> operation;
};

void PrintTo(const CasErreur& c, std::ostream* os) { *os << c.nom; }

class ErreurIndex : public ::testing::TestWithParam<CasErreur> {};

TEST_P(ErreurIndex, RaisesAndLeavesTheListUnchanged) {
  TIntegerList liste;
  for (std::int32_t v : {7, 8, 9}) liste.Add(v);
  std::int32_t s;
  // Moves the cursor to 1, away from its initial -1, so that an operation which reset it on
  // failure would be noticed.
  ASSERT_TRUE(liste.GetFirst(s));
  EXPECT_THROW(GetParam().operation(liste), EListError);
  EXPECT_EQ(contenu(liste), (std::vector<std::int32_t>{7, 8, 9}));
  EXPECT_EQ(liste.Fposition(), 1);
}

// With three items, 3 is the first bad index for GetItem, PutItem and Delete, but Insert accepts 3
// and fails from 4. The names become part of the test names, so they must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    TIntegerList, ErreurIndex,
    ::testing::Values(CasErreur{"GetItemNegative", [](TIntegerList& l) { l.GetItem(-1); }},
                      CasErreur{"GetItemPastEnd", [](TIntegerList& l) { l.GetItem(3); }},
                      CasErreur{"PutItemPastEnd", [](TIntegerList& l) { l.PutItem(3, 0); }},
                      CasErreur{"DeletePastEnd", [](TIntegerList& l) { l.Delete(3); }},
                      CasErreur{"DeleteNegative", [](TIntegerList& l) { l.Delete(-1); }},
                      CasErreur{"InsertPastEnd", [](TIntegerList& l) { l.Insert(4, 0); }},
                      CasErreur{"RemoveAbsent", [](TIntegerList& l) { l.Remove(99); }}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(TIntegerList, EmptyListCursorOperationsFail) {
  TIntegerList liste;
  std::int32_t sample = 5;
  EXPECT_THROW(liste.GetFirst(sample), EListError);
  EXPECT_EQ(liste.Fposition(), -1);
  EXPECT_THROW(liste.GetLast(sample), EListError);
  EXPECT_EQ(sample, 5);
}

// With a single item, GetFirst already brings the cursor to 1, the count, so nothing is left to
// read.
TEST(TIntegerList, GetNextPastTheEndFailsAndKeepsTheCursor) {
  TIntegerList liste;
  liste.Add(1);
  std::int32_t sample;
  int index;
  liste.GetFirst(sample);
  EXPECT_THROW(liste.GetNext(sample, index), EListError);
  EXPECT_EQ(liste.Fposition(), 1);
}

}  // namespace
